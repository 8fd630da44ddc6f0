/*
 * Paints rectangles and paths with a blend, a texture, a hatch, a list of solid colours or a
 * random colour, and stores the choice with its settings in a stream. The colour list is held
 * twice, as values and as solid brushes at the same index, and whatever changes one list must
 * change the other. When the list is painted without a brush from the caller, a cursor picks the
 * colour and usually moves on, so the order of painting decides which area gets which colour.
 * Callers that draw in rows steer this cursor through a second index, that of the row's first
 * colour.
 */
#include "shapes/PatternFills.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/Rounding.h"
#include "base/TypedStream.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPEffects.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "shapes/FillTypes.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace opv {

namespace {

constexpr ARGB Orchid = 0xFFBA55D3u;
constexpr ARGB LightRose = 0xFFFFE4E1u;
// Alpha 0 stands for no colour: the answer for an empty list or an index outside it.
constexpr ARGB TransparentWhite = 0x00FFFFFFu;

// The caption lies on top of the fill it names, hence black letters with a white glow, which stand
// out on dark and light grounds alike.
void DrawInfoCaption(TMyGraphics &Graphics, const QString &Text, const TGPRectF &Rect)
{
    // The alignment is set on a copy, because the generic default format is shared.
    std::unique_ptr<TGPStringFormat> format(TGPStringFormat::GenericDefault()->Clone());
    format->SetAlignment(StringAlignmentCenter);
    format->SetLineAlignment(StringAlignmentCenter);
    DrawGlowString(Graphics, Text, ArialFamily(), FontStyleBold, 12, Rect, format.get(),
                   0xFF000000u, 0xFFFFFFFFu, 6);
}

void DrawInfoText(TMyGraphics &Graphics, const QString &Text, const TGPRectF &Rect, int32_t Points)
{
    std::unique_ptr<TGPFont> font(Graphics.CreateFont(QStringLiteral("Arial"), float(Points), 0));
    Graphics.DrawString(Text, font.get(), 0xFF000000u, Rect, StringAlignmentCenter,
                        StringAlignmentCenter);
}

} // namespace

QString RandomColorRangeName(TRandomColorRange Range)
{
    switch (Range) {
    case rcrVeryBright:
        return QStringLiteral("Sehr helle Farben");
    case rcrBright:
        return QStringLiteral("Helle Farben");
    case rcrMiddle:
        return QStringLiteral("Mitelhelle Farben");
    case rcrDark:
        return QStringLiteral("Dunkle Farben");
    case rcrVeryDark:
        return QStringLiteral("Sehr dunkle Farben");
    // rcrAll ends here, and so does a value outside the named ranges.
    default:
        return QStringLiteral("Alle Farben");
    }
}

// ---------------------------------------------------------------------------------------------
// Construction and streams

TPatternFill::TPatternFill()
    : FTexture(EmptyTexture())
    , FFillColors {Orchid, LightRose}
{
    CreateBrushes();
}

// One plain colour is a colour list of length one: the cursor wraps from 0 back to 0, so each fill
// gets the same colour.
TPatternFill::TPatternFill(ARGB Color)
    : FFillType(pftMultiColor)
    , FTexture(EmptyTexture())
    , FFillColors {Color}
{
    CreateBrushes();
}

// The two colours given belong to the blend alone. The colour list is separate and gets the same
// start colours as in the default constructor.
TPatternFill::TPatternFill(TBlendFillType Fill, ARGB Color1, ARGB Color2)
    : FBlendInfo(Fill, Color1, Color2)
    , FTexture(EmptyTexture())
    , FFillColors {Orchid, LightRose}
{
    CreateBrushes();
}

// Brushes are owned by one fill and cannot be copied, so new ones are made from the copied
// colours. The cursors are not taken over from Source.
TPatternFill::TPatternFill(const TPatternFill &Source)
    : FFillType(Source.FFillType)
    , FBlendInfo(Source.FBlendInfo)
    , FTexture(Source.FTexture)
    , FHatchInfo(Source.FHatchInfo)
    , FRandomColors(Source.FRandomColors)
    , FLineByLine(Source.FLineByLine)
    , FTilt(Source.FTilt)
    , FColorRange(Source.FColorRange)
    , FGrayAllowed(Source.FGrayAllowed)
    , FFillColors(Source.FFillColors)
{
    CreateBrushes();
}

TPatternFill::TPatternFill(TReader &Reader)
    : FTexture(EmptyTexture())
{
    Read(Reader);
}

TPatternFill::~TPatternFill() = default;

// Needed whenever FFillColors has been replaced as a whole. It destroys the old brushes, so a
// pointer obtained earlier from CurrentBrush must not be used afterwards.
void TPatternFill::CreateBrushes()
{
    FFillBrushes.clear();
    for (ARGB colour : FFillColors)
        FFillBrushes.push_back(std::make_unique<TGPSolidBrush>(colour));
}

// Reads in the order in which Write stores. Everything goes into locals first, and the members are
// set only after the last value has arrived, so a read that throws leaves the fill as it was.
void TPatternFill::Read(TReader &Reader)
{
    const int32_t storedType = Reader.ReadInteger();
    // Checked before the cast, since a value outside the enumeration would match none of the fill
    // kinds when painting.
    if (storedType < pftNone || storedType > pftRandomColors)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    const auto fillType = TPatternFillType(storedType);
    TBlendInfo blend;
    blend.Read(Reader);
    TGPTexture *texture = ReadTextureIdent(Reader);
    TGPHatchInfo hatch;
    hatch.ReadV13(Reader);
    const int32_t count = Reader.ReadInteger();
    // Each colour takes at least two bytes; a count beyond what is left is a damaged stream.
    const qint64 left = Reader.BytesLeft();
    // For example, 100 colours need at least 200 bytes, so with 150 left the stream is refused
    // before memory is reserved. A negative BytesLeft means the length is unknown, and only the
    // sign of the count can be checked.
    if (count < 0 || (left >= 0 && qint64(count) * 2 > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    std::vector<ARGB> colours;
    // Of a stream of unknown length the list grows with the colours that really arrive.
    if (left >= 0)
        colours.reserve(size_t(count));
    // Only the low 32 bits count, so 4290401747 and -4565549 both give 0xFFBA55D3.
    for (int32_t i = 0; i < count; ++i)
        colours.push_back(ARGB(uint64_t(Reader.ReadInt64())));
    const bool randomColors = Reader.ReadBoolean();
    const bool lineByLine = Reader.ReadBoolean();
    const bool tilt = Reader.ReadBoolean();
    TRandomColorRange range = rcrAll;
    bool grayAllowed = false;
    // Streams up to version 28 end before these two values; they keep all colours without grey.
    if (LeseDateiVersion() > 28) {
        const int32_t storedRange = Reader.ReadInteger();
        // Unlike an unknown fill type, an unknown range is no error and becomes rcrAll.
        range = storedRange >= rcrAll && storedRange <= rcrVeryDark ? TRandomColorRange(storedRange)
                                                                    : rcrAll;
        grayAllowed = Reader.ReadBoolean();
    }
    FFillType = fillType;
    FBlendInfo = blend;
    FTexture = texture ? texture : EmptyTexture();
    FHatchInfo = hatch;
    FFillColors = std::move(colours);
    FRandomColors = randomColors;
    FLineByLine = lineByLine;
    FTilt = tilt;
    FColorRange = range;
    FGrayAllowed = grayAllowed;
    // The old cursors may lie beyond the end of the new list.
    FColorIdx = 0;
    FLineIdx = 0;
    CreateBrushes();
}

// The last two values are written in every case, while Read expects them only above version 28, so
// the reading side must be set to such a version.
void TPatternFill::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FFillType));
    FBlendInfo.Write(Writer);
    WriteTextureIdent(Writer, FTexture);
    FHatchInfo.Write(Writer);
    Writer.WriteInteger(int32_t(FFillColors.size()));
    // Widened to 64 bits so that a colour with a high alpha stays a positive number.
    for (ARGB colour : FFillColors)
        Writer.WriteInteger(int64_t(colour));
    Writer.WriteBoolean(FRandomColors);
    Writer.WriteBoolean(FLineByLine);
    Writer.WriteBoolean(FTilt);
    Writer.WriteInteger(int32_t(FColorRange));
    Writer.WriteBoolean(FGrayAllowed);
}

// ---------------------------------------------------------------------------------------------
// Painting

void TPatternFill::Fill(TMyGraphics *Graphics,
                        const TGPRectF &OutRect,
                        bool CanRotate,
                        TGPBrush *FillBrush)
{
    switch (FFillType) {
    case pftBlending:
        BlendFillRectInfo(Graphics, OutRect, FBlendInfo);
        break;
    case pftTexture:
        FillWithTexture(FTexture, Graphics, OutRect, FTilt);
        break;
    case pftHatched:
        FillRectHatchInfo(Graphics, OutRect, FHatchInfo, CanRotate, FTilt);
        break;
    case pftMultiColor:
        // A brush from the caller takes precedence and leaves the cursor where it is. With an
        // empty list there is no brush, and nothing is painted.
        if (TGPBrush *brush = FillBrush ? FillBrush : CurrentBrush())
            Graphics->FillRectangle(brush, OutRect);
        break;
    case pftRandomColors:
        // The shared brush is recoloured right before use, so each call paints in a newly drawn
        // colour.
        SharedBrush()->SetColor(ColorToGPColor(RandomColorInRange(FColorRange, FGrayAllowed)));
        Graphics->FillRectangle(SharedBrush(), OutRect);
        break;
    default:
        break;
    }
}

void TPatternFill::Fill(TMyGraphics *Graphics,
                        const TGPRectF &OutRect,
                        const TGPGraphicsPath *Path,
                        bool CanRotate,
                        TGPBrush *FillBrush)
{
    // Only the blend uses OutRect; the other kinds follow the path alone.
    switch (FFillType) {
    case pftBlending:
        BlendFillPath(Graphics, Path, OutRect, FBlendInfo);
        break;
    case pftTexture:
        FillPathWithTexture(FTexture, Graphics, Path, FTilt);
        break;
    case pftHatched:
        FillPathHatchInfo(Graphics, Path, FHatchInfo, CanRotate, FTilt);
        break;
    case pftMultiColor:
        if (TGPBrush *brush = FillBrush ? FillBrush : CurrentBrush())
            Graphics->FillPath(brush, Path);
        break;
    case pftRandomColors:
        SharedBrush()->SetColor(ColorToGPColor(RandomColorInRange(FColorRange, FGrayAllowed)));
        Graphics->FillPath(SharedBrush(), Path);
        break;
    default:
        break;
    }
}

void TPatternFill::Fill(TMyGraphics *Graphics,
                        const TGPGraphicsPath *Path,
                        bool CanRotate,
                        TGPBrush *FillBrush)
{
    // Measuring the path is spared where the rectangle is not used, and it stays empty there.
    TGPRectF bounds {0, 0, 0, 0};
    if (FFillType == pftBlending)
        PathOutlineBounds(Path, bounds);
    Fill(Graphics, bounds, Path, CanRotate, FillBrush);
}

void TPatternFill::Fill(TMyGraphics *Graphics,
                        const TGPGraphicsPath *Path,
                        const TGPPointF &Pos,
                        bool CanRotate,
                        TGPBrush *FillBrush)
{
    // The copy is moved instead of the surface, so the caller's path stays unchanged and a blend
    // takes its bounds at the new place.
    std::unique_ptr<TGPGraphicsPath> moved
        = const_cast<TGPGraphicsPath *>(Path)->Clone(); // Clone only reads the path
    TGPMatrix shift;
    shift.Translate(Pos.X, Pos.Y);
    moved->Transform(&shift);
    Fill(Graphics, moved.get(), CanRotate, FillBrush);
}

// ---------------------------------------------------------------------------------------------
// Colour cursor

int32_t TPatternFill::RandomIndex() const
{
    // Not to be called with an empty list; TakeColorIdx rules that out first.
    return TRandom::Next(int32_t(FFillColors.size()));
}

// Returns the index to paint with and then advances the cursor. With three colours and the cursor
// at 2 it returns 2, and the cursor wraps to 0. Line by line the cursor stays, so a whole row
// keeps one colour until NextLineIdx. In random order the cursor is neither read nor moved. An
// empty list gives -1, which the callers must check.
int32_t TPatternFill::TakeColorIdx()
{
    const int32_t count = ColorCount();
    if (count == 0)
        return -1;
    if (FRandomColors)
        return RandomIndex();
    if (FColorIdx < 0 || FColorIdx >= count)
        FColorIdx = 0;
    const int32_t index = FColorIdx;
    if (!FLineByLine && ++FColorIdx >= count)
        FColorIdx = 0;
    return index;
}

// Asking already uses up a colour: with colours in sequence, CurrentBrush followed by CurrentColor
// gives two neighbouring entries, not the same one twice. The brush still belongs to the fill.
TGPBrush *TPatternFill::CurrentBrush()
{
    const int32_t index = TakeColorIdx();
    return index < 0 ? nullptr : FFillBrushes[size_t(index)].get();
}

ARGB TPatternFill::CurrentColor()
{
    const int32_t index = TakeColorIdx();
    return index < 0 ? TransparentWhite : FFillColors[size_t(index)];
}

void TPatternFill::ResetColorIdx(int32_t StartIdx)
{
    // For an empty list the upper limit would be -1, below the lower one, which std::clamp does
    // not allow; hence the inner maximum. With three colours a start of 7 becomes 2.
    FColorIdx = std::clamp(StartIdx, 0, std::max(0, ColorCount() - 1));
}

void TPatternFill::ResetLineIdx()
{
    FLineIdx = 0;
    FColorIdx = 0;
}

void TPatternFill::NextLineIdx(int32_t Delta)
{
    // With no colours there is no index to wrap to; the cursors stay at 0.
    if (FFillColors.empty()) {
        ResetLineIdx();
        return;
    }
    // A step beyond either end lands on the opposite end, however far it overshoots: with three
    // colours, row index 2 and a Delta of 2 give 0, not 1, and index 0 with -1 gives 2.
    FLineIdx += Delta;
    if (Delta > 0) {
        if (FLineIdx > ColorCount() - 1)
            FLineIdx = 0;
    } else if (FLineIdx < 0) {
        FLineIdx = ColorCount() - 1;
    }
    // The new row begins with its own colour. Where the cursor moves within a row, the sequence is
    // thereby shifted from row to row.
    FColorIdx = FLineIdx;
}

void TPatternFill::SameLineIdx()
{
    // Back to the first colour of the current row, so that a further pass repeats its sequence,
    // unless the order is random.
    FColorIdx = FLineIdx;
}

int32_t TPatternFill::Repeats() const
{
    // The number of fills after which the sequence begins again. An empty colour list gives 0, so
    // a caller must not divide by it unchecked.
    return FFillType == pftMultiColor ? ColorCount() : 1;
}

// ---------------------------------------------------------------------------------------------
// Colour list

ARGB TPatternFill::GetFillColors(int32_t Index) const
{
    // Reading outside the list is tolerated, whereas inserting, deleting and moving raise an
    // error.
    if (Index < 0 || Index >= ColorCount())
        return TransparentWhite;
    return FFillColors[size_t(Index)];
}

void TPatternFill::SetFillColors(int32_t Index, ARGB Value)
{
    if (Index < 0 || Index >= ColorCount() || FFillColors[size_t(Index)] == Value)
        return;
    FFillColors[size_t(Index)] = Value;
    // The brush is recoloured in place, so pointers to it stay valid and paint in the new colour.
    FFillBrushes[size_t(Index)]->SetColor(Value);
}

void TPatternFill::AddColor(ARGB Color)
{
    FFillColors.push_back(Color);
    FFillBrushes.push_back(std::make_unique<TGPSolidBrush>(Color));
}

void TPatternFill::InsertColor(int32_t Index, ARGB Color)
{
    // An index equal to the count is allowed and appends the colour.
    if (Index < 0 || Index > ColorCount())
        RaiseListIndexError(Index);
    FFillColors.insert(FFillColors.begin() + Index, Color);
    FFillBrushes.insert(FFillBrushes.begin() + Index, std::make_unique<TGPSolidBrush>(Color));
}

void TPatternFill::DeleteColor(int32_t Index)
{
    if (Index < 0 || Index >= ColorCount())
        RaiseListIndexError(Index);
    FFillColors.erase(FFillColors.begin() + Index);
    FFillBrushes.erase(FFillBrushes.begin() + Index);
    // Either cursor may have stood on the removed last entry.
    FColorIdx = 0;
    FLineIdx = 0;
}

// ToIndex is the place in the finished list. Moving 0 to 2 in A B C D first leaves B C D and then
// gives B C A D.
void TPatternFill::MoveColor(int32_t FromIndex, int32_t ToIndex)
{
    if (FromIndex < 0 || FromIndex >= ColorCount())
        RaiseListIndexError(FromIndex);
    if (ToIndex < 0 || ToIndex >= ColorCount())
        RaiseListIndexError(ToIndex);
    const ARGB colour = FFillColors[size_t(FromIndex)];
    // Taken out before the erase, which would otherwise destroy the brush.
    auto brush = std::move(FFillBrushes[size_t(FromIndex)]);
    FFillColors.erase(FFillColors.begin() + FromIndex);
    FFillBrushes.erase(FFillBrushes.begin() + FromIndex);
    FFillColors.insert(FFillColors.begin() + ToIndex, colour);
    FFillBrushes.insert(FFillBrushes.begin() + ToIndex, std::move(brush));
}

// ---------------------------------------------------------------------------------------------
// Queries and preview

bool TPatternFill::IsSolidFill() const
{
    // Only blends and hatches are asked for their settings. The alpha of the listed colours is not
    // looked at, and no fill at all counts as not solid.
    switch (FFillType) {
    case pftBlending:
        return FBlendInfo.IsSolidFill();
    case pftHatched:
        return FHatchInfo.IsSolidFill();
    case pftTexture:
    case pftMultiColor:
    case pftRandomColors:
        return true;
    default:
        return false;
    }
}

bool TPatternFill::CanTilt() const
{
    return FFillType == pftTexture || FFillType == pftHatched;
}

bool TPatternFill::HasRandom() const
{
    // Means the random order of the colour list; pftRandomColors answers false here.
    return FFillType == pftMultiColor && FRandomColors;
}

// Draws a preview without moving the colour cursor: the bands take their brushes directly by
// index, so later painting is not affected.
void TPatternFill::DrawInfoBox(QPainter *Canvas, const QRect &OutRect)
{
    TMyGraphics graphics(Canvas, false, true);
    const TGPRectF box {float(OutRect.left()), float(OutRect.top()), float(OutRect.width()),
                        float(OutRect.height())};
    switch (FFillType) {
    case pftNone:
        graphics.FillRectangle(SharedWhiteBrush(), box);
        DrawInfoText(graphics, QStringLiteral("Keine Füllung"), box, 12);
        break;
    case pftBlending:
        BlendFillRectInfo(&graphics, box, FBlendInfo);
        // The number of the blend is an index into the table of names, so one outside it gets no
        // caption.
        if (FBlendInfo.Fill >= 0 && FBlendInfo.Fill < BlendFillTypeCount)
            DrawInfoCaption(graphics, BlendFillNames[FBlendInfo.Fill], box);
        break;
    case pftTexture:
        FillWithTexture(FTexture, &graphics, box, FTilt);
        break;
    case pftHatched:
        FillRectHatchInfo(&graphics, box, FHatchInfo, false, false);
        break;
    case pftMultiColor: {
        // An empty list has no band to draw, and its width would be a division by zero.
        const int32_t count = ColorCount();
        if (count > 0) {
            // Bands are at least 10 wide, so a long list is cut off: 30 colours in a width of 200
            // would get 6 each, are given 10, and only the first 20 appear.
            const int32_t bandWidth = std::max(10, OutRect.width() / count);
            const int32_t bands
                = std::min(count, int32_t(Round(double(OutRect.width()) / bandWidth)));
            for (int32_t i = 0; i < bands; ++i)
                graphics.FillRectangle(
                    FFillBrushes[size_t(i)].get(),
                    TGPRectF {box.X + float(i * bandWidth), box.Y, float(bandWidth), box.Height});
        }
        if (FRandomColors)
            DrawInfoCaption(graphics, QStringLiteral("(zufällig)"), box);
        break;
    }
    case pftRandomColors:
        graphics.FillRectangle(SharedWhiteBrush(), box);
        DrawInfoText(graphics, QStringLiteral("Zufällig: ") + RandomColorRangeName(FColorRange),
                     box, 10);
        break;
    }
    graphics.Flush();
}

} // namespace opv
