/*
 * Keeps a font description together with four flags that mark which of its values override a
 * parent's, and carries it between streams, platform fonts and other descriptions. Overrides are
 * applied in two directions: one constructor builds a merged font from a parent, while
 * UpdateFontInfo pushes flagged values into an existing target. Code that writes the fields
 * directly calls UpdateFamily afterwards, whereas Update and UpdateFontInfo go through the
 * setters.
 */
#include "text/FontInfo.h"

#include "base/LeseVersion.h"
#include "base/Rounding.h"
#include "gdiplus/MyGDIPAPI.h"

#include <cmath>
#include <limits>

namespace opv {

TFontInfo::TFontInfo() = default;

TFontInfo::TFontInfo(const TFontInfo &Source)
    : TGPFontInfo(Source)
    , FUseName(Source.FUseName)
    , FUseSize(Source.FUseSize)
    , FUseStyle(Source.FUseStyle)
    , FUseColor(Source.FUseColor)
{
}

TFontInfo::TFontInfo(const TFontInfo &Current, const TGPFontInfo &Parent)
{
    // Has to come first, as it overwrites all four values and flags. With a parent of Arial 10 and
    // a Current of 12 points that sets only its size flag, the result is Arial 12.
    Assign(Parent);
    if (Current.FUseName)
        FName = Current.FName;
    if (Current.FUseSize)
        FSize = Current.FSize;
    if (Current.FUseStyle)
        FStyle = Current.FStyle;
    if (Current.FUseColor)
        FColor = Current.FColor;
    UpdateFamily();
}

void TFontInfo::Assign(const TGPFontInfo &FontInfo)
{
    TGPFontInfo::Assign(FontInfo);
    // The run-time type decides, so a TFontInfo passed as its base class still hands over its
    // flags.
    if (const auto *source = dynamic_cast<const TFontInfo *>(&FontInfo)) {
        FUseName = source->FUseName;
        FUseSize = source->FUseSize;
        FUseStyle = source->FUseStyle;
        FUseColor = source->FUseColor;
    } else {
        FUseName = FUseSize = FUseStyle = FUseColor = false;
    }
}

void TFontInfo::SetDefault()
{
    TGPFontInfo::SetDefault();
    FUseName = FUseSize = FUseStyle = FUseColor = false;
}

void TFontInfo::Read(TReader &Reader)
{
    // Everything goes into locals first; the fields are assigned only after the last flag has been
    // read, so a read that throws partway changes nothing.
    const QString name = Reader.ReadString();
    float size = 0;
    TFontStyles style;
    uint32_t color = 0;
    if (LeseDateiVersion() < 13) {
        size = float(Reader.ReadInteger());
        style = ReadFontStyle(Reader);
        color = ColorToGPColor(Reader.ReadInteger());
    } else {
        size = float(Reader.ReadFloat());
        style = ReadFontStyle(Reader);
        // Only the low 32 bits are kept, so 4278190080 and -16777216 both give 0xFF000000, opaque
        // black.
        color = uint32_t(uint64_t(Reader.ReadInt64()));
    }
    const bool useName = Reader.ReadBoolean();
    const bool useSize = Reader.ReadBoolean();
    const bool useStyle = Reader.ReadBoolean();
    const bool useColor = Reader.ReadBoolean();
    FName = name;
    FSize = size;
    FStyle = style;
    FColor = color;
    FUseName = useName;
    FUseSize = useSize;
    FUseStyle = useStyle;
    FUseColor = useColor;
    UpdateFamily();
}

void TFontInfo::ReadAsFont(TReader &Reader)
{
    // Here the colour precedes the style, the reverse of Read, and the four flags keep their
    // values.
    const QString name = Reader.ReadString();
    const int32_t size = Reader.ReadInteger();
    const TColor color = Reader.ReadInteger();
    const TFontStyles style = ReadFontStyle(Reader);
    FName = name;
    FSize = float(size);
    FColor = ColorToGPColor(color);
    UpdateFamily();
    SetStyle(style);
}

void TFontInfo::Write(TWriter &Writer) const
{
    // The order and types must match the branch of Read for versions from 13 on; the older layout
    // is never written.
    Writer.WriteString(FName);
    Writer.WriteFloat(FSize);
    WriteFontStyle(Writer, FStyle);
    Writer.WriteInteger(int64_t(FColor));
    Writer.WriteBoolean(FUseName);
    Writer.WriteBoolean(FUseSize);
    Writer.WriteBoolean(FUseStyle);
    Writer.WriteBoolean(FUseColor);
}

float TFontInfo::GetOldLineHeight() const
{
    // Internal leading over the cell height, as the text metrics of the font would give them.
    const float height = CellHeight();
    // Guards the division; otherwise a leading of 3 in a cell height of 15 gives 1.2.
    if (height <= 0)
        return 1.0f;
    return IntLeading() / height + 1.0f;
}

void TFontInfo::Update(const QFont &Font, TColor FontColor)
{
    SetName(Font.family());
    SetSize(float(Font.pointSize() > 0 ? Font.pointSize() : Round(Font.pointSizeF())));
    TFontStyles style;
    style.Set(fsBold, Font.bold());
    style.Set(fsItalic, Font.italic());
    style.Set(fsUnderline, Font.underline());
    style.Set(fsStrikeOut, Font.strikeOut());
    SetStyle(style);
    SetColor(ColorToGPColor(FontColor));
}

void TFontInfo::UpdateFont(QFont &Font, TColor &FontColor) const
{
    Font.setFamily(FName);
    // A size from a damaged file that is no point size leaves the font's own.
    const double pointSize = std::nearbyint(double(FSize));
    // NaN fails the first comparison, and the upper bound keeps the cast to int defined. Under the
    // default rounding mode halves go to the even number, so 10.5 becomes 10 and 11.5 becomes 12.
    if (pointSize >= 1 && pointSize <= double(std::numeric_limits<int>::max()))
        Font.setPointSize(int(pointSize));
    Font.setBold(FStyle.Contains(fsBold));
    Font.setItalic(FStyle.Contains(fsItalic));
    Font.setUnderline(FStyle.Contains(fsUnderline));
    Font.setStrikeOut(FStyle.Contains(fsStrikeOut));
    FontColor = GPColorToColor(FColor);
}

void TFontInfo::UpdateFontInfo(TGPFontInfo &FontInfo) const
{
    // This font's own flags decide, not the target's; values without a flag are left alone in the
    // target.
    if (FUseName)
        FontInfo.SetName(FName);
    if (FUseSize)
        FontInfo.SetSize(FSize);
    if (FUseStyle)
        FontInfo.SetStyle(FStyle);
    if (FUseColor)
        FontInfo.SetColor(FColor);
}

} // namespace opv
