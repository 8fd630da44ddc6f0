/*
 * Loads, saves, measures and draws alphabets of character pictures and sets text with them. A
 * layout turns each character into a slot, scales that slot's picture to the wanted letter height
 * and adds a placed entry, which later draws itself or gives its corners for overlap tests.
 * Picture bytes stay with the character, while decoded pictures live in a shared, bounded cache
 * that is asked through CharImage and may drop them at any time. Placed entries point to
 * characters owned by the font, so the font and its slots must outlive them. The font pool
 * therefore keeps replaced fonts alive.
 */
#include "fields/GraphicFonts.h"

#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "platform/CheckedSaveFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace opv {

namespace {

// The position in this string is the slot number. Font files store slots by position without
// naming the character, so a changed order would give the pictures of saved fonts other letters.
const QString &SlotChars()
{
    static const QString chars
        = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C4\u00D6\u00DC@0123456789()"
                         "abcdefghijklmnopqrstuvwxyz\u00E4\u00F6\u00FC\u00DF"
                         "!\"#$%&*+,-./:;<=>?");
    return chars;
}

// Capitals and their small letters lie this many readSlots apart.
constexpr int32_t CaseDistance = 42;
// Slots 0 to 28 are A to Z and the three capital umlauts, 42 to 70 their small letters: "A" is 0
// and "a" 42, the last umlaut 28 and 70.
constexpr int32_t LastCapitalSlot = 28;
constexpr int32_t FirstSmallSlot = 42;
constexpr int32_t LastSmallWithCapitalSlot = 70;

const QString FileHeader = QStringLiteral("@@OIF@@");
const QString FileEnd = QStringLiteral("@@EOF@@");
constexpr int32_t FileVersion = 1;

// An unset value means the common folder. The function-local static exists from the first call on,
// whichever code asks first.
std::optional<QString> &FolderOverride()
{
    static std::optional<QString> folder;
    return folder;
}

// A name that can only ever be a file of the graphic-fonts folder.
bool PlainFontName(const QString &Name)
{
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    return std::none_of(Name.begin(), Name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32;
    });
}

// Metrics read from a file may be huge or not a number; such a result becomes 0, so that it cannot
// carry a line's positions off to infinity.
float Finite(double Value)
{
    const auto value = float(Value);
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

QChar GraphicFontSlotChar(int32_t Slot)
{
    return Slot >= 0 && Slot < GraphicFontSlots ? SlotChars()[Slot] : QChar();
}

QString GraphicFontsFolder()
{
    if (FolderOverride())
        return *FolderOverride();
    return CommonDataFolder() + QStringLiteral("Grafik-Schriften/");
}

// GraphicsFontsPool reads its folder only once, on first use, so a folder meant for the pool must
// be set before that.
void SetGraphicFontsFolder(const QString &Folder)
{
    if (Folder.isEmpty())
        FolderOverride().reset();
    else
        FolderOverride() = Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
}

// ----- TGFCharInfo -----

TGFCharInfo::TGFCharInfo() = default;

// The decoded picture, the measured sizes and the failure mark are not taken over. The cache knows
// its entries by the address of the character, so the copy decodes its picture for itself when
// needed.
TGFCharInfo::TGFCharInfo(const TGFCharInfo &Source)
    : FBaseLine(Source.FBaseLine)
    , FLOffset(Source.FLOffset)
    , FROffset(Source.FROffset)
    , FStream(Source.FStream)
    , FFilename(Source.FFilename)
{
}

TGFCharInfo::TGFCharInfo(const QByteArray &ImageBytes)
    : FStream(ImageBytes)
{
}

TGFCharInfo::TGFCharInfo(TReader &Reader)
{
    Read(Reader);
}

// The cache holds a bare pointer to this object. An entry left behind would hand this picture to a
// later character created at the same address. An expired reference means that no entry exists,
// since an entry would keep the picture alive.
TGFCharInfo::~TGFCharInfo()
{
    if (!FImage.expired())
        GFCharPool().Remove(*this);
}

// All values are read into locals first, so an exception midway leaves the character unchanged.
// The order must match Write: path, baseline, left and right bearing, byte count, bytes.
void TGFCharInfo::Read(TReader &Reader)
{
    // The path is only remembered: a font file never makes the program open another file.
    QString filename = Reader.ReadString();
    const float baseLine = float(Reader.ReadFloat());
    const float lOffset = float(Reader.ReadFloat());
    const float rOffset = float(Reader.ReadFloat());
    const int64_t count = Reader.ReadInt64();
    QByteArray bytes = Reader.ReadBytes(count);
    FFilename = std::move(filename);
    FBaseLine = baseLine;
    FLOffset = lOffset;
    FROffset = rOffset;
    FStream = std::move(bytes);
    // The failure mark and the picture sizes belong to the former bytes.
    FDecodeFailed = false;
    FImgHeight = 0;
    FImgWidth = 0;
}

void TGFCharInfo::Write(TWriter &Writer) const
{
    Writer.WriteString(FFilename);
    Writer.WriteFloat(FBaseLine);
    Writer.WriteFloat(FLOffset);
    Writer.WriteFloat(FROffset);
    Writer.WriteInteger(int64_t(FStream.size()));
    Writer.Write(FStream.constData(), FStream.size());
}

void TGFCharInfo::SetFilename(const QString &Value)
{
    FFilename = Value;
    if (!FStream.isEmpty())
        return;
    const QFileInfo info(Value);
    if (!info.isFile())
        return;
    QFile file(Value);
    if (file.open(QIODevice::ReadOnly))
        FStream = file.readAll();
}

// A picture still held by the cache or by a caller is returned directly. Bytes that failed to
// decode once are not tried again, which spares a layout from decoding a broken picture for each
// use.
std::shared_ptr<TGPBitmap> TGFCharInfo::CharImage()
{
    if (std::shared_ptr<TGPBitmap> image = FImage.lock())
        return image;
    if (FDecodeFailed)
        return nullptr;
    return GFCharPool().GetImage(*this);
}

// CharImage is called for its side effect: GetImage stores the sizes when it decodes. They stay
// after the cache has dropped the picture, so measuring again needs no decoding.
void TGFCharInfo::Decode()
{
    if (FImgWidth == 0 || FImgHeight == 0)
        CharImage();
}

float TGFCharInfo::GetImgHeight()
{
    if (FImgHeight == 0)
        Decode();
    return FImgHeight;
}

float TGFCharInfo::GetImgWidth()
{
    if (FImgWidth == 0)
        Decode();
    return FImgWidth;
}

// The baseline is a percentage of the height measured from the foot: a picture 200 high with a
// baseline of 25 gives 150. Without a positive baseline the whole height counts.
float TGFCharInfo::GetCharHeight()
{
    const float height = GetImgHeight();
    if (FBaseLine <= 0)
        return height;
    return height - FBaseLine * height / 100;
}

// MeasureChar divides by the picture's height and by 100 minus the baseline, and relies on this
// check having passed. Undecodable bytes leave the sizes at 0 and fail here.
bool TGFCharInfo::Drawable()
{
    // A baseline at or below the picture's foot would make the picture endlessly high.
    return GetImgWidth() > 0 && GetImgHeight() > 0 && std::isfinite(FBaseLine) && FBaseLine < 100
        && std::isfinite(FLOffset) && std::isfinite(FROffset);
}

// ----- TGraphicTextChar -----

TGraphicTextChar::TGraphicTextChar(TGFCharInfo *CharInfo, float CenterX, float CenterY)
    : FCharInfo(CharInfo)
    , FCenterX(CenterX)
    , FCenterY(CenterY)
    , FOutRect {-CharInfo->OutWidth() / 2, -CharInfo->OutHeight() / 2, CharInfo->OutWidth(),
                CharInfo->OutHeight()}
{
}

void TGraphicTextChar::SetCenter(float X, float Y)
{
    FCenterX = X;
    FCenterY = Y;
}

void TGraphicTextChar::MoveAndRotate(const TGPRectF &OutRect, const TGPPointF &CharPos, float Angle)
{
    FCenterX = CharPos.X - OutRect.X;
    FCenterY = CharPos.Y - OutRect.Y;
    FRotate = Angle;
}

// The corners run round the picture from top left over top right, so that neighbours in the array
// form an edge; AddPolygon and ConvexPolygonsOverlap need that order. The angle is negated as in
// DrawChar: at 90 the top left corner (-10, -5) lands at (-5, 10) from the centre, a turn to the
// left on screen.
std::array<TGPPointF, 4> TGraphicTextChar::Corners(const TGPRectF &OutRect) const
{
    const double cx = double(OutRect.X) + FCenterX;
    const double cy = double(OutRect.Y) + FCenterY;
    const double radians = -double(FRotate) * M_PI / 180.0;
    const double c = FRotate == 0 ? 1.0 : std::cos(radians);
    const double s = FRotate == 0 ? 0.0 : std::sin(radians);
    const double l = FOutRect.X;
    const double t = FOutRect.Y;
    const double r = double(FOutRect.X) + FOutRect.Width;
    const double b = double(FOutRect.Y) + FOutRect.Height;
    const double xs[4] = {l, r, r, l};
    const double ys[4] = {t, t, b, b};
    std::array<TGPPointF, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = {float(cx + xs[i] * c - ys[i] * s), float(cy + xs[i] * s + ys[i] * c)};
    return corners;
}

void TGraphicTextChar::AddChar(TGPGraphicsPath &Path, const TGPRectF &OutRect) const
{
    if (FRotate == 0) {
        Path.AddRectangle(TGPRectF {OutRect.X + FCenterX - FOutRect.Width / 2,
                                    OutRect.Y + FCenterY - FOutRect.Height / 2, FOutRect.Width,
                                    FOutRect.Height});
        return;
    }
    const std::array<TGPPointF, 4> corners = Corners(OutRect);
    Path.AddPolygon(corners.data(), 4);
}

void TGraphicTextChar::DrawChar(TGPGraphics *Graphics, const TGPRectF &OutRect) const
{
    // This reference keeps the picture alive until it is drawn, even if the cache drops it
    // meanwhile.
    const std::shared_ptr<TGPBitmap> image = FCharInfo->CharImage();
    if (!image)
        return;
    const GraphicsState state = Graphics->Save();
    // FOutRect lies centred on the origin, so with the origin moved to the character's centre the
    // rotation turns the picture about its own middle. The saved state is restored so that the
    // next character starts from the caller's transform.
    Graphics->TranslateTransform(OutRect.X + FCenterX, OutRect.Y + FCenterY);
    if (FRotate != 0)
        Graphics->RotateTransform(-FRotate);
    Graphics->DrawImage(image.get(), FOutRect);
    Graphics->Restore(state);
}

bool ConvexPolygonsOverlap(const std::array<TGPPointF, 4> &A, const std::array<TGPPointF, 4> &B)
{
    // Separating axes: the polygons share no area when the projections onto the normal of
    // some edge of either do not overlap (touching counts as apart).
    const auto separated
        = [](const std::array<TGPPointF, 4> &P, const std::array<TGPPointF, 4> &Q) {
              for (size_t i = 0; i < P.size(); ++i) {
                  const TGPPointF &p1 = P[i];
                  const TGPPointF &p2 = P[(i + 1) % P.size()];
                  const double nx = double(p2.Y) - p1.Y;
                  const double ny = double(p1.X) - p2.X;
                  // An edge of length 0 has no normal. All projections onto it would be 0, and the
                  // test below would take the polygons for separated.
                  if (nx == 0 && ny == 0)
                      continue;
                  double minP = INFINITY, maxP = -INFINITY, minQ = INFINITY, maxQ = -INFINITY;
                  for (const TGPPointF &p : P) {
                      const double d = p.X * nx + p.Y * ny;
                      minP = std::min(minP, d);
                      maxP = std::max(maxP, d);
                  }
                  for (const TGPPointF &q : Q) {
                      const double d = q.X * nx + q.Y * ny;
                      minQ = std::min(minQ, d);
                      maxQ = std::max(maxQ, d);
                  }
                  // For squares from 0 to 10 and from 10 to 20 side by side, the shared edge gives
                  // the projections 0 to 100 and 100 to 200, which count as apart. The normal's
                  // length scales both sides alike and needs no normalising.
                  if (maxP <= minQ || maxQ <= minP)
                      return true;
              }
              return false;
          };
    // Without area (a glyph of size 0, or values that are not numbers) nothing is shared.
    const auto area = [](const std::array<TGPPointF, 4> &P) {
        // The shoelace sum gives twice the area, with a sign that depends on the direction of the
        // corners; the absolute value removes it.
        double twice = 0;
        for (size_t i = 0; i < P.size(); ++i) {
            const TGPPointF &p = P[i];
            const TGPPointF &q = P[(i + 1) % P.size()];
            twice += double(p.X) * q.Y - double(q.X) * p.Y;
        }
        return std::abs(twice) / 2;
    };
    // Written as a negated comparison so that an area that is not a number is turned away too.
    if (!(area(A) > 0) || !(area(B) > 0))
        return false;
    // Both calls are needed, since the dividing axis may belong to only one polygon. A square from
    // 0 to 10 and a diamond around (14, 14) with half-diagonal 6 overlap in x and in y; only the
    // diamond's slanted edge parts them, with x + y at most 20 against at least 22.
    return !separated(A, B) && !separated(B, A);
}

// ----- TGraphicFont -----

TGraphicFont::TGraphicFont() = default;

// The result of loading is not reported here; after a failure the font has its name but may have
// no characters.
TGraphicFont::TGraphicFont(const QString &Fontname)
{
    LoadFromFile(Fontname);
}

TGraphicFont::~TGraphicFont() = default;

bool TGraphicFont::LoadFromFile(const QString &Fontname)
{
    FFilename = Fontname;
    bool ok = false;
    if (PlainFontName(Fontname)) {
        QFile file(GraphicFontsFolder() + Fontname + QStringLiteral(".oif"));
        if (file.open(QIODevice::ReadOnly))
            ok = ReadFromStream(file);
    }
    UpdateNoCharIdx();
    return ok;
}

void TGraphicFont::SaveToFile()
{
    if (!PlainFontName(FFilename))
        throw EWriteError(
            QStringLiteral("Ungültiger Name der Grafikschrift: \"%1\"").arg(FFilename));
    // WriteToStream stores the average width and the height as they stand, so they must be current
    // before it runs.
    UpdateFontMetrics();
    QDir().mkpath(GraphicFontsFolder());
    QString grund;
    if (!SaveFileChecked(
            GraphicFontsFolder() + FFilename + QStringLiteral(".oif"),
            [this](QIODevice &file) { WriteToStream(file); }, &grund))
        throw EWriteError(
            QStringLiteral("Die Grafikschrift \"%1\" kann nicht gespeichert werden.\nGrund: %2")
                .arg(FFilename, grund));
}

bool TGraphicFont::ReadFromStream(QIODevice &Stream)
{
    // Everything is read aside first, so that a damaged file leaves the font as it was.
    std::array<std::unique_ptr<TGFCharInfo>, GraphicFontSlots> readSlots;
    float avgWidth = 0, maxHeight = 0, spaceSize = 0, charSpace = 0;
    bool endFound = false;
    try {
        TReader reader(Stream, DataStreamBufferSize);
        if (reader.ReadString() != FileHeader)
            return false;
        // Files of a newer version are refused; lower version numbers are read in the present
        // form.
        if (reader.ReadInteger() > FileVersion)
            return false;
        avgWidth = float(reader.ReadFloat());
        maxHeight = float(reader.ReadFloat());
        spaceSize = float(reader.ReadFloat());
        charSpace = float(reader.ReadFloat());
        // Each slot starts with a flag, and a character record follows only when it is set. The
        // order of the slots in the file is that of SlotChars.
        for (std::unique_ptr<TGFCharInfo> &slot : readSlots)
            if (reader.ReadBoolean())
                slot = std::make_unique<TGFCharInfo>(reader);
        // A marker that reads but differs still lets the slots be taken over below, with false as
        // the result. A stream that breaks off raises an exception instead and changes nothing.
        endFound = reader.ReadString() == FileEnd;
    } catch (const Exception &) {
        return false;
    }
    FAvgWidth = avgWidth;
    FMaxHeight = maxHeight;
    FSpaceSize = spaceSize;
    FCharSpace = charSpace;
    // This frees the former characters. Text entries laid out with them hold bare pointers to them
    // and must not be used afterwards.
    FCharInfos = std::move(readSlots);
    UpdateNoCharIdx();
    return endFound;
}

void TGraphicFont::WriteToStream(QIODevice &Stream)
{
    TWriter writer(Stream, DataStreamBufferSize);
    writer.WriteString(FileHeader);
    writer.WriteInteger(FileVersion);
    writer.WriteFloat(FAvgWidth);
    writer.WriteFloat(FMaxHeight);
    writer.WriteFloat(FSpaceSize);
    writer.WriteFloat(FCharSpace);
    for (const std::unique_ptr<TGFCharInfo> &slot : FCharInfos) {
        writer.WriteBoolean(bool(slot));
        if (slot)
            slot->Write(writer);
    }
    writer.WriteString(FileEnd);
    // Pushes out what the writer still buffers, so that the stream is complete on return.
    writer.FlushBuffer();
}

// Asking for the sizes decodes each picture not yet measured. A filled slot whose picture cannot
// be decoded counts with width 0; widths of 60 and 90 give an average of 75.
void TGraphicFont::UpdateFontMetrics()
{
    // A font without any character has no metrics (the mean would divide by zero).
    float maxHeight = 0;
    double widths = 0;
    int32_t filled = 0;
    for (const std::unique_ptr<TGFCharInfo> &slot : FCharInfos) {
        if (!slot)
            continue;
        maxHeight = std::max(maxHeight, slot->GetCharHeight());
        widths += slot->GetImgWidth();
        ++filled;
    }
    FMaxHeight = maxHeight;
    FAvgWidth = filled ? float(widths / filled) : 0.0f;
}

// Must run after each change of the slots, because GetIdxOfChar trusts FNoCharIdx without looking
// at the slot again.
void TGraphicFont::UpdateNoCharIdx()
{
    FNoCharIdx = FCharInfos[GraphicFontNoCharSlot] ? GraphicFontNoCharSlot : -1;
}

// The character's own slot comes first, then its other case, then "?". If "b" (43) is empty, "B"
// (1) is taken. A character not in SlotChars, such as a blank, gives -1 and not "?", which makes
// the layout treat it as a space.
int32_t TGraphicFont::GetIdxOfChar(QChar Ch) const
{
    const int32_t slot = int32_t(SlotChars().indexOf(Ch));
    if (slot < 0)
        return -1;
    if (FCharInfos[slot])
        return slot;
    // The upper limit leaves out the sharp s in slot 71, which has no capital here: 42 slots
    // before it lies "@".
    if (slot >= FirstSmallSlot && slot <= LastSmallWithCapitalSlot
        && FCharInfos[slot - CaseDistance])
        return slot - CaseDistance;
    if (slot <= LastCapitalSlot && FCharInfos[slot + CaseDistance])
        return slot + CaseDistance;
    return FNoCharIdx;
}

TGFCharInfo *TGraphicFont::GetFirstChar() const
{
    for (const std::unique_ptr<TGFCharInfo> &slot : FCharInfos)
        if (slot)
            return slot.get();
    return nullptr;
}

// Accepts the -1 of GetIdxOfChar and answers with null, so callers can pass that result on
// unchecked.
TGFCharInfo *TGraphicFont::CharInfo(int32_t Slot) const
{
    return Slot >= 0 && Slot < GraphicFontSlots ? FCharInfos[Slot].get() : nullptr;
}

void TGraphicFont::SetCharInfo(int32_t Slot, std::unique_ptr<TGFCharInfo> Info)
{
    if (Slot < 0 || Slot >= GraphicFontSlots)
        return;
    // The former character is destroyed here, so text entries that point to it must be gone.
    FCharInfos[Slot] = std::move(Info);
    UpdateNoCharIdx();
}

// Size is the wanted height above the baseline, not that of the picture. With Size 90, baseline 10
// and a picture of 80 by 200, the output is 100 high and 40 wide. Bearings of 5 and 10 percent
// then put the left side at 2, the right at 36 and the width between them at 34. The character
// must have passed Drawable.
void TGraphicFont::MeasureChar(TGFCharInfo &CharInfo, float Size)
{
    const float w = CharInfo.GetImgWidth();
    const float h = CharInfo.GetImgHeight();
    CharInfo.FCharHeight = Size;
    CharInfo.FOutHeight = Size / (100 - CharInfo.FBaseLine) * 100;
    CharInfo.FOutWidth = CharInfo.FOutHeight * (w / h);
    CharInfo.FCharLeft = CharInfo.FOutWidth * CharInfo.FLOffset / 100;
    CharInfo.FCharRight = CharInfo.FOutWidth - CharInfo.FOutWidth * CharInfo.FROffset / 100;
    CharInfo.FCharWidth = CharInfo.FCharRight - CharInfo.FCharLeft;
    // The first character measured sets the scale for the spaces of the whole line. In the example
    // k is 100 / 200 = 0.5, so an average width of 75 with FSpaceSize 40 gives a space of 15.
    if (FSpaceWidth == 0) {
        const float k = CharInfo.FOutHeight / h;
        FSpaceWidth = Finite(double(FAvgWidth) * FSpaceSize / 100 * k);
        FSpacing = Finite(k * (double(FAvgWidth) * FCharSpace / 100));
    }
}

void TGraphicFont::LayoutLine(TGraphicTextChars &List,
                              const TGPRectF &TextRect,
                              int32_t HAlignment,
                              float Size,
                              const QString &Line,
                              float Top)
{
    if (Line.isEmpty())
        return;
    // Null entries are spaces: characters without a slot or without a usable picture.
    std::vector<TGFCharInfo *> chars;
    chars.reserve(size_t(Line.size()));
    for (const QChar ch : Line) {
        TGFCharInfo *info = CharInfo(GetIdxOfChar(ch));
        chars.push_back(info && info->Drawable() ? info : nullptr);
    }
    // The zeros make MeasureChar work out the spacing afresh for this line. All characters are
    // measured before any width is added up, since a leading space needs the scale of a later
    // letter. A line without a drawable character keeps 0 for both.
    FSpaceWidth = 0;
    FSpacing = 0;
    for (TGFCharInfo *info : chars)
        if (info)
            MeasureChar(*info, Size);

    const size_t n = chars.size();
    const TGFCharInfo *first = chars.front();
    // The first character counts up to its right bearing, the middle ones with their inner width,
    // the last without its left bearing, with one spacing between neighbours. Three characters
    // with the measures 2, 36, 34 and 40 and spacing 1.5 give 36 + 1.5 + 35.5 + 38 = 111.
    double width = first ? first->FCharRight : FSpaceWidth;
    const float firstLeft = first ? first->FCharLeft : 0;
    if (n > 1) {
        width += FSpacing;
        for (size_t i = 1; i + 1 < n; ++i)
            width += (chars[i] ? chars[i]->FCharWidth : FSpaceWidth) + FSpacing;
        const TGFCharInfo *last = chars.back();
        width += last ? last->FOutWidth - last->FCharLeft : FSpaceWidth;
    }
    // A width of 111 centred in 211 starts at 50. A line wider than the rectangle gets a negative
    // start and sticks out; values other than 1 and 2 align to the left.
    double x = 0;
    if (HAlignment == 1)
        x = (TextRect.Width - width) / 2;
    else if (HAlignment == 2)
        x = TextRect.Width - width;
    x += firstLeft;
    for (TGFCharInfo *info : chars) {
        // A space only moves the position and adds no entry, so indexes in the list do not match
        // positions in the text.
        if (!info) {
            x += double(FSpaceWidth) + FSpacing;
            continue;
        }
        // The entry copies the output size now, because the next layout may measure the same
        // character with another size.
        List.push_back(std::make_unique<TGraphicTextChar>(info, float(x + info->FOutWidth / 2),
                                                          Top + info->FOutHeight / 2));
        x += double(info->FCharWidth) + FSpacing;
    }
}

std::unique_ptr<TGraphicTextChars> TGraphicFont::CreateTextChars(const TGPRectF &TextRect,
                                                                 const QString &Text,
                                                                 float LineSpace,
                                                                 int32_t VAlignment,
                                                                 int32_t HAlignment,
                                                                 float Size)
{
    auto list = std::make_unique<TGraphicTextChars>();
    QString text = Text;
    // The pair must be replaced first, or each would turn into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    const double gap = double(Size) * LineSpace / 100;
    // A gap lies only between lines. Three lines of Size 50 with LineSpace 20 have gaps of 10 and
    // a total of 170; centred in a height of 270 they start at 50, 110 and 170. Empty lines add no
    // entries but still take their height.
    const double total = double(Size) * lines.size() + gap * double(lines.size() - 1);
    double top = 0;
    if (VAlignment == 1)
        top = (TextRect.Height - total) / 2;
    else if (VAlignment == 2)
        top = TextRect.Height - total;
    for (const QString &line : lines) {
        LayoutLine(*list, TextRect, HAlignment, Size, line, float(top));
        top += Size + gap;
    }
    return list;
}

void TGraphicFont::DrawChars(TGPGraphics *Graphics, const TGPRectF &OutRect)
{
    constexpr float Tile = 40;
    constexpr float Step = 44;
    float x = 4;
    float y = 4;
    bool firstTile = true;
    for (const std::unique_ptr<TGFCharInfo> &slot : FCharInfos) {
        if (!slot)
            continue;
        if (!firstTile) {
            // 84 is one step plus one tile, the room that the next tile needs. In a width of 100
            // the second tile fits at x = 48 and the third starts a new row. Drawing ends when no
            // further row fits, while the first tile is not checked.
            if (OutRect.X + OutRect.Width < x + 84) {
                if (OutRect.Y + OutRect.Height < y + 84)
                    return;
                x = 4;
                y += Step;
            } else {
                x += Step;
            }
        }
        firstTile = false;
        const std::shared_ptr<TGPBitmap> image = slot->CharImage();
        const float w = slot->GetImgWidth();
        const float h = slot->GetImgHeight();
        if (!image || w <= 0 || h <= 0)
            continue;
        // The smaller factor fits the picture into the tile, enlarging small ones too: 80 by 200
        // is scaled by 0.2 to 16 by 40 and moved 12 to the right.
        const float scale = std::min(Tile / w, Tile / h);
        const float dw = w * scale;
        const float dh = h * scale;
        Graphics->DrawImage(
            image.get(),
            TGPRectF {OutRect.X + x + (Tile - dw) / 2, OutRect.Y + y + (Tile - dh) / 2, dw, dh});
    }
}

void TGraphicFont::DrawListItem(QPainter &Canvas, const QRect &OutRect, bool Selected) const
{
    const QPalette palette = QApplication::palette();
    Canvas.save();
    Canvas.fillRect(OutRect, palette.color(Selected ? QPalette::Highlight : QPalette::Base));
    const int side = OutRect.height();
    if (const TGFCharInfo *first = GetFirstChar()) {
        // Decoded straight from the bytes for Qt's painter, without using the glyph cache.
        const QImage picture = FillableImageFromData(first->Stream());
        const QRect square
            = QRect(OutRect.left(), OutRect.top(), side, side).adjusted(2, 2, -2, -2);
        // The inset of 2 on each side leaves nothing of the square in an item up to 4 pixels high;
        // then, as with a font without characters, only the name is drawn.
        if (!picture.isNull() && square.width() > 0 && square.height() > 0) {
            const QSize fitted = picture.size().scaled(square.size(), Qt::KeepAspectRatio);
            const QRect target(square.left() + (square.width() - fitted.width()) / 2,
                               square.top() + (square.height() - fitted.height()) / 2,
                               fitted.width(), fitted.height());
            Canvas.setRenderHint(QPainter::SmoothPixmapTransform);
            Canvas.drawImage(target, picture);
        }
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    Canvas.setFont(font);
    Canvas.setPen(palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = OutRect.adjusted(side, 0, 0, 0).adjusted(2, 2, -2, -2);
    Canvas.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FFilename);
    Canvas.restore();
}

// ----- TGraphicsFontsPool -----

bool TGraphicsFontsPool::TLess::operator()(const QString &A, const QString &B) const
{
    return QString::compare(A, B, Qt::CaseInsensitive) < 0;
}

TGraphicsFontsPool::TGraphicsFontsPool() = default;
TGraphicsFontsPool::~TGraphicsFontsPool() = default;

void TGraphicsFontsPool::LoadFolder(const QString &Folder)
{
    const QDir dir(Folder);
    const QFileInfoList files
        = dir.entryInfoList({QStringLiteral("*.oif")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : files) {
        // Names are compared without regard to case, so a font already held is kept, and of two
        // files differing only in case the first listed wins.
        if (!info.isFile() || FindFont(info.completeBaseName()))
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto font = std::make_unique<TGraphicFont>();
        // The font file does not contain the font's name, so it comes from the file's name. It
        // must be set before AddNewFont, which uses it as the key.
        font->SetFilename(info.completeBaseName());
        // A file that reads only in part still shows what it holds.
        font->ReadFromStream(file);
        AddNewFont(std::move(font));
    }
}

void TGraphicsFontsPool::AddNewFont(std::unique_ptr<TGraphicFont> GraphicFont)
{
    if (!GraphicFont)
        return;
    const QString name = GraphicFont->Filename();
    std::unique_ptr<TGraphicFont> &slot = FFonts[name];
    if (slot)
        FReplaced.push_back(std::move(slot));
    slot = std::move(GraphicFont);
}

// The list gets bare pointers; the pool goes on owning the fonts.
void TGraphicsFontsPool::FillStrings(TStrings &Strings) const
{
    Strings.Clear();
    for (const auto &[name, font] : FFonts)
        Strings.AddObject(name, font.get());
}

TGraphicFont *TGraphicsFontsPool::FindFont(const QString &Fontname) const
{
    const auto found = FFonts.find(Fontname);
    return found == FFonts.end() ? nullptr : found->second.get();
}

TGraphicFont *TGraphicsFontsPool::First() const
{
    return FFonts.empty() ? nullptr : FFonts.begin()->second.get();
}

TGraphicsFontsPool &GraphicsFontsPool()
{
    // The glyph cache is made first, so that it outlives the fonts whose pictures it holds.
    GFCharPool();
    static TGraphicsFontsPool pool;
    // The initialiser of a local static runs once and other threads wait for it, so no caller gets
    // a half-filled pool.
    static const bool loaded = [] {
        pool.LoadFolder(GraphicFontsFolder());
        return true;
    }();
    (void)loaded;
    return pool;
}

// ----- TGFCharPool -----

std::shared_ptr<TGPBitmap> TGFCharPool::GetImage(TGFCharInfo &CharInfo)
{
    // The lock is held while decoding as well, so two threads cannot enter the same character
    // twice.
    const std::lock_guard lock(FLock);
    const auto found = std::find_if(FImagePool.begin(), FImagePool.end(),
                                    [&](const TEntry &e) { return e.CharInfo == &CharInfo; });
    if (found != FImagePool.end()) {
        // CharImage returns a held picture without coming here, so drawing does not normally move
        // an entry to the front, and the list stays in order of decoding.
        FImagePool.splice(FImagePool.begin(), FImagePool, found);
        return found->Image;
    }
    // Decoded as a picture file, so that transparent pixels stay transparent.
    QByteArray bytes = CharInfo.FStream;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto image = std::make_shared<TGPBitmap>(&buffer);
    const uint32_t width = image->GetLastStatus() == Ok ? image->GetWidth() : 0;
    const uint32_t height = width ? image->GetHeight() : 0;
    if (width == 0 || height == 0) {
        // Tells CharImage not to try these bytes again.
        CharInfo.FDecodeFailed = true;
        return nullptr;
    }
    CharInfo.FImgWidth = float(width);
    CharInfo.FImgHeight = float(height);
    // The character keeps only a weak reference; a strong one would keep each picture alive past
    // the limit of the cache.
    CharInfo.FImage = image;
    FImagePool.push_front({&CharInfo, image});
    // The entries decoded longest ago go first. A caller still holding such a picture keeps it,
    // and CharImage can find it again through the weak reference.
    while (FImagePool.size() > MaxImages)
        FImagePool.pop_back();
    return image;
}

void TGFCharPool::Remove(const TGFCharInfo &CharInfo)
{
    const std::lock_guard lock(FLock);
    FImagePool.remove_if([&](const TEntry &e) { return e.CharInfo == &CharInfo; });
}

size_t TGFCharPool::Count() const
{
    const std::lock_guard lock(FLock);
    return FImagePool.size();
}

// Characters keep their picture sizes, so layouts still work without decoding; the next drawing
// decodes again what no caller holds.
void TGFCharPool::Clear()
{
    const std::lock_guard lock(FLock);
    FImagePool.clear();
}

TGFCharPool &GFCharPool()
{
    static TGFCharPool pool;
    return pool;
}

} // namespace opv
