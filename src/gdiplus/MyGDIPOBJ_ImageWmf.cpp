// The Windows metafile player: records are read one by one from the bytes and drawn through the
// painter in the metafile's own logical coordinates, mapped as the playing device context would.
#include "gdiplus/MyGDIPOBJ_ImageWmf.h"

#include "base/AnsiCodec.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_ImageNative.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <variant>
#include <vector>

namespace opv {

namespace {

// Plays the records of a Windows metafile onto a QPainter. PlayWmf checks the headers, builds the
// picture-to-device transform and hands the record bytes to TWmfPlayer::Play, which cuts them into
// records and passes each to PlayRecord. State records change FState or the object table, and
// drawing records read both, so the order of the records matters. Drawing happens inside a
// TDrawScope, which applies the clip and the current mapping and then gives the painter back
// unchanged. A record too short for its kind ends playback, and what was drawn before it stays.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr qsizetype PlaceableSize = 22;

// Record functions: the low byte names the record, the high byte its usual parameter words.
enum : uint16_t {
    WmfEof = 0x0000,
    WmfSaveDc = 0x001E,
    WmfCreatePalette = 0x00F7,
    WmfSetBkMode = 0x0102,
    WmfSetMapMode = 0x0103,
    WmfSetRop2 = 0x0104,
    WmfSetPolyFillMode = 0x0106,
    WmfSetStretchBltMode = 0x0107,
    WmfRestoreDc = 0x0127,
    WmfPaintRegion = 0x012B,
    WmfSelectClipRegion = 0x012C,
    WmfSelectObject = 0x012D,
    WmfSetTextAlign = 0x012E,
    WmfDibCreatePatternBrush = 0x0142,
    WmfDeleteObject = 0x01F0,
    WmfCreatePatternBrush = 0x01F9,
    WmfSetBkColor = 0x0201,
    WmfSetTextColor = 0x0209,
    WmfSetWindowOrg = 0x020B,
    WmfSetWindowExt = 0x020C,
    WmfSetViewportOrg = 0x020D,
    WmfSetViewportExt = 0x020E,
    WmfOffsetWindowOrg = 0x020F,
    WmfOffsetViewportOrg = 0x0211,
    WmfLineTo = 0x0213,
    WmfMoveTo = 0x0214,
    WmfOffsetClipRgn = 0x0220,
    WmfFillRegion = 0x0228,
    WmfSelectPalette = 0x0234,
    WmfCreatePenIndirect = 0x02FA,
    WmfCreateFontIndirect = 0x02FB,
    WmfCreateBrushIndirect = 0x02FC,
    WmfPolygon = 0x0324,
    WmfPolyline = 0x0325,
    WmfScaleWindowExt = 0x0410,
    WmfScaleViewportExt = 0x0412,
    WmfExcludeClipRect = 0x0415,
    WmfIntersectClipRect = 0x0416,
    WmfEllipse = 0x0418,
    WmfRectangle = 0x041B,
    WmfSetPixel = 0x041F,
    WmfTextOut = 0x0521,
    WmfPolyPolygon = 0x0538,
    WmfRoundRect = 0x061C,
    WmfPatBlt = 0x061D,
    WmfCreateRegion = 0x06FF,
    WmfArc = 0x0817,
    WmfPie = 0x081A,
    WmfChord = 0x0830,
    // PlayBlit takes the fixed length of the four block transfers from the high byte of these
    // values: 0x0922 and 0x0940 give 9 words, 0x0B23 and 0x0B41 give 11. Changing a value would
    // change how a record without a picture is recognised.
    WmfBitBlt = 0x0922,
    WmfDibBitBlt = 0x0940,
    WmfExtTextOut = 0x0A32,
    WmfStretchBlt = 0x0B23,
    WmfDibStretchBlt = 0x0B41,
    WmfStretchDib = 0x0F43,
};

// Map modes.
enum : uint16_t {
    MmText = 1,
    MmLoMetric = 2,
    MmHiMetric = 3,
    MmLoEnglish = 4,
    MmHiEnglish = 5,
    MmTwips = 6,
    MmIsotropic = 7,
    MmAnisotropic = 8,
};

constexpr uint16_t BkTransparent = 1;
constexpr uint16_t BkOpaque = 2;
constexpr uint16_t FillAlternate = 1;
constexpr uint16_t FillWinding = 2;
constexpr uint16_t StretchHalftone = 4;

// Modes not named here draw as plain copies through the default branch of MixedColor, and R2Nop is
// tested in DrawShape before anything is painted.
constexpr uint16_t R2Black = 1;
constexpr uint16_t R2NotCopyPen = 4;
constexpr uint16_t R2Nop = 11;
constexpr uint16_t R2CopyPen = 13;
constexpr uint16_t R2White = 16;

constexpr uint16_t PsNull = 5;
constexpr uint16_t PsInsideFrame = 6;

constexpr uint16_t BsSolid = 0;
constexpr uint16_t BsNull = 1;
constexpr uint16_t BsHatched = 2;

constexpr uint16_t TaUpdateCp = 1;
// TaHorizontal and TaVertical are masks, not single flags. TaCenter has both bits of its mask set
// and so contains TaRight, which is why DrawText compares the whole masked value instead of
// testing bits.
constexpr uint16_t TaHorizontal = 6;
constexpr uint16_t TaRight = 2;
constexpr uint16_t TaCenter = 6;
constexpr uint16_t TaVertical = 24;
constexpr uint16_t TaBottom = 8;
constexpr uint16_t TaBaseline = 24;

constexpr uint16_t EtoOpaque = 2;
constexpr uint16_t EtoClipped = 4;

constexpr uint8_t SymbolCharset = 2;

// These are compared as whole 32-bit values. A code that is not listed falls to the default:
// DrawBitmap then copies the picture, while PatternFill draws nothing.
constexpr uint32_t RopSrcCopy = 0x00CC0020;
constexpr uint32_t RopSrcPaint = 0x00EE0086;
constexpr uint32_t RopSrcAnd = 0x008800C6;
constexpr uint32_t RopSrcInvert = 0x00660046;
constexpr uint32_t RopNotSrcCopy = 0x00330008;
constexpr uint32_t RopPatCopy = 0x00F00021;
constexpr uint32_t RopBlackness = 0x00000042;
constexpr uint32_t RopWhiteness = 0x00FF0062;

// Far more than any clip art uses; bounds the memory a damaged file can make the player hold.
constexpr size_t MaxObjects = 65535;
// Each saved state is a full copy of TWmfState, so the depth is bounded; SaveState ignores saves
// beyond it.
constexpr size_t MaxSavedStates = 4096;
// Combining paths costs more the more elements they have. ChangeClip stops refining a clip above
// the first limit, and ReadRegion stops adding rectangles at the second.
constexpr int MaxClipElements = 2000;
constexpr int MaxRegionRects = 4000;
// Far beyond what 16-bit coordinates need between window and viewport.
constexpr double MaxScale = 1e5;
// Bitmaps inside the metafile are refused above the sizes a played metafile may have.
constexpr int64_t MaxBitmapSide = 8192;
// The product is formed in 64 bits and compared before an image is allocated. Two sides of 8192
// would pass the side limit but give 67108864 pixels, twice what is allowed here.
constexpr int64_t MaxBitmapPixels = int64_t(32) * 1024 * 1024;

// The parameters of one record; every read is checked against its length.
class TWmfParams
{
public:
    // Only a view: the bytes are not copied, so they must outlive this object and whatever From
    // returns.
    TWmfParams(const char *data, qsizetype size)
        : FData(reinterpret_cast<const uchar *>(data))
        , FSize(size)
    {
    }

    qsizetype Size() const { return FSize; }
    qsizetype Words() const { return FSize / 2; }
    // Unlike the reading methods this does no check, so a caller must have proved the range with
    // Holds or a word count first.
    const uchar *At(qsizetype offset) const { return FData + offset; }
    // The count is compared with what is left after offset instead of adding the two, so a huge
    // count taken from a damaged file cannot overflow the sum. A count of zero exactly at the end
    // is accepted.
    bool Holds(qsizetype offset, qsizetype count) const
    {
        return offset >= 0 && count >= 0 && offset <= FSize && count <= FSize - offset;
    }
    // Reads beyond the end give 0 instead of failing. Callers that must tell a missing value from
    // a stored zero have to test the length themselves.
    uint16_t U16(qsizetype offset) const
    {
        return Holds(offset, 2) ? qFromLittleEndian<uint16_t>(FData + offset) : 0;
    }
    int16_t S16(qsizetype offset) const { return int16_t(U16(offset)); }
    uint32_t U32(qsizetype offset) const
    {
        return Holds(offset, 4) ? qFromLittleEndian<uint32_t>(FData + offset) : 0;
    }
    // The word at index; the parameters of most records stand in reverse order.
    int16_t Word(qsizetype index) const { return S16(index * 2); }
    // The offset is clamped to the record, so a start beyond the end yields an empty view, which
    // the bitmap decoders then reject through their header checks.
    TWmfParams From(qsizetype offset) const
    {
        const qsizetype start = std::clamp<qsizetype>(offset, 0, FSize);
        return TWmfParams(reinterpret_cast<const char *>(FData) + start, FSize - start);
    }

private:
    const uchar *FData;
    qsizetype FSize;
};

struct TWmfPen
{
    // The low four bits hold the line style, bits 8 to 11 the cap and bits 12 to 15 the join;
    // Stroke masks them apart.
    uint16_t Style = 0;
    int16_t Width = 0;
    uint32_t Color = 0; // as stored: RGB, or an index into the selected palette
};

struct TWmfBrush
{
    // Values other than solid, null and hatched lead Fill to the pattern image. ReadBrush never
    // lets such a value through; the two pattern brush records set it themselves.
    uint16_t Style = BsSolid;
    uint32_t Color = 0xFFFFFF;
    uint16_t Hatch = 0;
    QImage Pattern; // pattern brushes
};

struct TWmfFont
{
    // The sign chooses the meaning: negative gives the em height, positive the height of the whole
    // cell (ascent plus descent), and zero asks for the default size. DrawText resolves it.
    int16_t Height = 0;
    int16_t Width = 0; // average character width; 0: the face's own
    // Tenths of a degree, counter-clockwise on the device: 900 makes the text run upwards.
    int16_t Escapement = 0;
    int16_t Weight = 0;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    uint8_t CharSet = 0;
    uint8_t PitchAndFamily = 0;
    QString Face;
    // Resolved on first use and shared by the copies a selection or a saved state makes.
    std::shared_ptr<const TGPFontFamily> Family;
};

using TWmfPalette = std::shared_ptr<const std::vector<QRgb>>;

// A wrapper of its own, so that a region is a distinct alternative in TWmfObject. The area is
// mapped when it is used, so the same region lands elsewhere after the mapping changes.
struct TWmfRegion
{
    QPainterPath Area; // logical coordinates
};

using TWmfObject = std::variant<TWmfPen, TWmfBrush, TWmfFont, TWmfPalette, TWmfRegion>;

// What SaveDC keeps and RestoreDC brings back.
struct TWmfState
{
    // Pen, brush and font are copies of the selected objects, not indexes into the object table,
    // so deleting or replacing an object leaves the selection as it was.
    TWmfPen Pen;
    TWmfBrush Brush;
    TWmfFont Font;
    TWmfPalette Palette;
    uint32_t BkColor = 0xFFFFFF;
    uint32_t TextColor = 0;
    uint16_t BkMode = BkOpaque;
    uint16_t TextAlign = 0;
    uint16_t PolyFillMode = FillAlternate;
    uint16_t Rop2 = R2CopyPen;
    // Starting in this mode lets a metafile that sets only its window extent be scaled. In MmText
    // the extents would be ignored and the scale would stay 1.
    uint16_t MapMode = MmAnisotropic;
    uint16_t StretchMode = 1; // pixels are dropped or repeated; only halftone mixes them
    QPointF WindowOrg;
    QPointF WindowExt {1, 1};
    QPointF ViewportOrg;
    QPointF ViewportExt {1, 1};
    QPointF Position;
    std::optional<QPainterPath> Clip; // picture coordinates; none: the whole picture
};

// Logical units in one inch for the fixed map modes. MmLoMetric counts tenths of a millimetre,
// hence 254; MmTwips takes the default, 1440. LogicalToPicture divides the resolution by this, so
// 96 dpi in MmLoEnglish gives 0.96 pixels per unit.
double UnitsPerInch(uint16_t mapMode)
{
    switch (mapMode) {
    case MmLoMetric:
        return 254.0;
    case MmHiMetric:
        return 2540.0;
    case MmLoEnglish:
        return 100.0;
    case MmHiEnglish:
        return 1000.0;
    default:
        return 1440.0;
    }
}

// Takes the bytes in the order bitmaps store them, blue first, so that callers can pass
// consecutive bytes straight through.
QRgb Bgr(uint8_t blue, uint8_t green, uint8_t red)
{
    return qRgb(red, green, blue);
}

// A device-independent bitmap: info header, colour table, rows of pixels. Null when the bytes
// do not hold what the header claims or the kind is not one we draw.
QImage DecodeDib(const TWmfParams &dib, bool paletteIndices, const TWmfPalette &palette)
{
    const uint32_t headerSize = dib.U32(0);
    int64_t width = 0;
    int64_t height = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
    qsizetype entrySize = 4;
    // The short header has 16-bit sizes, no compression or colour count field, and colour entries
    // of three bytes instead of four.
    if (headerSize == 12 && dib.Holds(0, 12)) {
        width = dib.U16(4);
        height = dib.S16(6);
        bitCount = dib.U16(10);
        entrySize = 3;
    } else if (headerSize >= 40 && dib.Holds(0, headerSize)) {
        // Width and height are signed here, so a negative width is caught by the range check below
        // instead of turning into a huge one.
        width = int32_t(dib.U32(4));
        height = int32_t(dib.U32(8));
        bitCount = dib.U16(14);
        compression = dib.U32(16);
        colorsUsed = dib.U32(32);
    } else {
        return {};
    }
    // A negative height marks rows stored from the top down. The sign is noted before the absolute
    // value replaces it.
    const bool topDown = height < 0;
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > MaxBitmapSide || height > MaxBitmapSide
        || width * height > MaxBitmapPixels || compression != 0)
        return {};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24
        && bitCount != 32)
        return {};
    // With palette indices the table holds 16-bit positions in the selected palette in place of
    // colours, whichever header was used.
    if (paletteIndices)
        entrySize = 2;
    int64_t entries = 0;
    // Zero used colours means the full table, 2 for 1 bit, 16 for 4 bits and 256 for 8 bits. A
    // larger claim is cut to that count, since no pixel could address the rest.
    if (bitCount <= 8)
        entries = colorsUsed != 0 ? std::min<int64_t>(colorsUsed, int64_t(1) << bitCount)
                                  : int64_t(1) << bitCount;
    else
        entries = colorsUsed; // present but not needed for direct colours
    const qsizetype tableStart = qsizetype(headerSize);
    // Tested before the table is allocated and filled, because the loop below reads its entries
    // through the unchecked At.
    if (!dib.Holds(tableStart, qsizetype(entries * entrySize)))
        return {};
    // Entries start as black and stay so when an index lies outside the palette or no palette is
    // selected. For direct colours the table remains empty.
    std::vector<QRgb> table(size_t(bitCount <= 8 ? entries : 0), qRgb(0, 0, 0));
    for (size_t i = 0; i < table.size(); ++i) {
        const qsizetype at = tableStart + qsizetype(i) * entrySize;
        if (paletteIndices) {
            const uint16_t index = dib.U16(at);
            if (palette && index < palette->size())
                table[i] = (*palette)[index];
        } else {
            table[i] = Bgr(*dib.At(at), *dib.At(at + 1), *dib.At(at + 2));
        }
    }
    // Rows are padded to a multiple of four bytes. Five pixels of 24 bits are 120 bits, so (120 +
    // 31) / 32 is 4 units and the stride is 16 bytes for 15 bytes of colour.
    const int64_t stride = (width * bitCount + 31) / 32 * 4;
    const qsizetype bitsStart = tableStart + qsizetype(entries * entrySize);
    // This one test covers the unchecked row access in the loop below, as stride times height is
    // the farthest byte read.
    if (!dib.Holds(bitsStart, qsizetype(stride * height)))
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int64_t row = 0; row < height; ++row) {
        const uchar *line = dib.At(bitsStart + qsizetype(stride * row));
        // Bottom-up pictures store their last row first: with a height of 10, stored row 0 goes to
        // image row 9.
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(topDown ? row : height - 1 - row)));
        for (int64_t x = 0; x < width; ++x) {
            QRgb colour = qRgb(0, 0, 0);
            if (bitCount <= 8) {
                const int64_t bit = x * bitCount;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, pixel 0 is
                // shifted by 4 and pixel 1 by 0; at 1 bit, pixel 0 is shifted by 7.
                const int shift = 8 - bitCount - int(bit % 8);
                const size_t index = (line[bit / 8] >> shift) & ((1 << bitCount) - 1);
                // A table shorter than the bit depth allows can be addressed beyond its end; such
                // pixels stay black.
                if (index < table.size())
                    colour = table[index];
            } else if (bitCount == 16) {
                const uint16_t value = qFromLittleEndian<uint16_t>(line + x * 2);
                // Five bits per channel are stretched to eight so that 31 becomes 255 and full
                // white is reached; 16 becomes 131.
                colour = qRgb(((value >> 10) & 31) * 255 / 31, ((value >> 5) & 31) * 255 / 31,
                              (value & 31) * 255 / 31);
            } else {
                // At 32 bits the step is four bytes and the fourth byte is ignored, as the image
                // has no alpha.
                const uchar *pixel = line + x * (bitCount / 8);
                colour = Bgr(pixel[0], pixel[1], pixel[2]);
            }
            out[x] = colour;
        }
    }
    return image;
}

// The older device-dependent bitmap: monochrome (set bits in the background colour, clear bits
// in the text colour, as a monochrome bitmap lands on a colour device) or 24/32-bit rows.
QImage DecodeBitmap16(const TWmfParams &bitmap, QRgb foreground, QRgb background)
{
    // Ten bytes of header come first: sizes and stride as 16-bit words, then one byte each for
    // planes and bits per pixel. The rows follow directly, which the pattern brush record relies
    // on when it joins its two pieces.
    if (!bitmap.Holds(0, 10))
        return {};
    const int64_t width = bitmap.S16(2);
    const int64_t height = bitmap.S16(4);
    const int64_t stride = bitmap.S16(6);
    const uint8_t planes = *bitmap.At(8);
    const uint8_t bitsPixel = *bitmap.At(9);
    if (width <= 0 || height <= 0 || planes != 1 || width * height > MaxBitmapPixels)
        return {};
    if (bitsPixel != 1 && bitsPixel != 24 && bitsPixel != 32)
        return {};
    // The stride comes from the file, so it must be shown to cover a row of pixels; otherwise the
    // loop would read past the range tested below. Since width is positive here, this also rejects
    // a zero or negative stride.
    if (stride * 8 < width * bitsPixel)
        return {};
    const qsizetype bitsStart = 10;
    if (!bitmap.Holds(bitsStart, qsizetype(stride * height)))
        return {};
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int64_t row = 0; row < height; ++row) {
        const uchar *line = bitmap.At(bitsStart + qsizetype(stride * row));
        // Rows are stored from the top down, so they are not flipped as in DecodeDib.
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(int(row)));
        for (int64_t x = 0; x < width; ++x) {
            if (bitsPixel == 1) {
                out[x] = (line[x / 8] >> (7 - x % 8)) & 1 ? background : foreground;
            } else {
                const uchar *pixel = line + x * (bitsPixel / 8);
                out[x] = Bgr(pixel[0], pixel[1], pixel[2]);
            }
        }
    }
    return image;
}

class TWmfPlayer
{
public:
    TWmfPlayer(QPainter &painter,
               const QTransform &pictureToDevice,
               const QRectF &frame,
               double dpiX,
               double dpiY)
        : FPainter(painter)
        , FDevice(pictureToDevice * painter.worldTransform())
        , FDpiX(dpiX > 0 ? dpiX : 96.0)
        , FDpiY(dpiY > 0 ? dpiY : 96.0)
    {
        // The playing context starts with the picture's bounds as window and viewport, so that
        // a metafile setting only its window origin and extent fills its bounds.
        if (!frame.isEmpty()) {
            // With window and viewport equal the mapping starts as the identity. If a record then
            // sets a window extent of 4000 on a frame 800 wide, the scale becomes 0.2 and the
            // picture still fills the frame.
            FState.WindowOrg = FState.ViewportOrg = frame.topLeft();
            FState.WindowExt = FState.ViewportExt = QPointF(frame.width(), frame.height());
        }
    }

    // Walks the records from offset, which must point just past the file headers. A record starts
    // with its length in words as 32 bits, including these three header words, followed by the
    // 16-bit function. A length of 5 words thus means 10 bytes, 4 of them parameters.
    void Play(const QByteArray &bytes, qsizetype offset)
    {
        while (offset + 6 <= bytes.size()) {
            const uint32_t words = Le32(bytes, offset);
            const uint16_t function = Le16(bytes, offset + 4);
            // A length below 3 could not cover the header, and zero would keep the loop on the
            // same record for ever. Comparing in words against half the remaining bytes avoids
            // doubling an unchecked length.
            if (words < 3 || qsizetype(words) > (bytes.size() - offset) / 2)
                return;
            if (function == WmfEof)
                return;
            const TWmfParams params(bytes.constData() + offset + 6, qsizetype(words) * 2 - 6);
            if (!PlayRecord(function, params))
                return;
            offset += qsizetype(words) * 2;
        }
    }

private:
    // Draws with the record's clip and the logical-to-device transform; undone when it ends.
    class TDrawScope
    {
    public:
        explicit TDrawScope(TWmfPlayer &player)
            : FPainter(player.FPainter)
        {
            // Saving first lets the destructor undo the transform, clip, render hints and
            // composition mode together, also on an early return.
            FPainter.save();
            // The clip is kept in picture coordinates, so it must be set under the device
            // transform alone, before the logical mapping is installed. Intersecting keeps the
            // destination clip of PlayWmf in force.
            if (player.FState.Clip) {
                FPainter.setWorldTransform(player.FDevice);
                FPainter.setClipPath(*player.FState.Clip, Qt::IntersectClip);
            }
            FPainter.setWorldTransform(player.LogicalToPicture() * player.FDevice);
        }
        ~TDrawScope() { FPainter.restore(); }
        TDrawScope(const TDrawScope &) = delete;
        TDrawScope &operator=(const TDrawScope &) = delete;

    private:
        QPainter &FPainter;
    };

    bool PlayRecord(uint16_t function, const TWmfParams &p);

    // ----- coordinates -----

    QTransform LogicalToPicture() const
    {
        const TWmfState &s = FState;
        double scaleX = 1.0;
        double scaleY = 1.0;
        switch (s.MapMode) {
        case MmText:
            break;
        case MmIsotropic:
        case MmAnisotropic:
            // The extents cannot be zero: the records that set or scale them refuse such values.
            // Opposite signs give a negative scale, which mirrors the axis.
            scaleX = s.ViewportExt.x() / s.WindowExt.x();
            scaleY = s.ViewportExt.y() / s.WindowExt.y();
            if (s.MapMode == MmIsotropic) {
                // Both axes take the smaller size while each keeps its own direction. Scales of
                // 0.2 and -0.4 become 0.2 and -0.2, so circles stay round and the picture still
                // fits.
                const double scale = std::min(std::abs(scaleX), std::abs(scaleY));
                scaleX = std::copysign(scale, scaleX);
                scaleY = std::copysign(scale, scaleY);
            }
            break;
        default:
            // The fixed modes measure y upwards.
            scaleX = FDpiX / UnitsPerInch(s.MapMode);
            scaleY = -FDpiY / UnitsPerInch(s.MapMode);
            break;
        }
        // Extents may range from 1e-6 to 1e9 after repeated scaling, so their quotient can reach
        // 1e15; it is held to values the painter can work with.
        auto bounded = [](double scale) {
            return std::isfinite(scale) ? std::clamp(scale, -MaxScale, MaxScale) : 1.0;
        };
        scaleX = bounded(scaleX);
        scaleY = bounded(scaleY);
        return QTransform(scaleX, 0, 0, scaleY, s.ViewportOrg.x() - s.WindowOrg.x() * scaleX,
                          s.ViewportOrg.y() - s.WindowOrg.y() * scaleY);
    }

    // Corners may come in either order; normalizing keeps width and height from being negative.
    static QRectF Box(int left, int top, int right, int bottom)
    {
        return QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    }

    // ----- colours, pens and brushes -----

    QRgb ColorOf(uint32_t colorRef) const
    {
        if ((colorRef >> 24) == 1) {
            const uint16_t index = uint16_t(colorRef & 0xFFFF);
            if (FState.Palette && index < FState.Palette->size())
                return (*FState.Palette)[index];
            return qRgb(0, 0, 0);
        }
        return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
    }

    // Only copying the pen and leaving the picture alone have a painter equivalent; the
    // constant modes and the inverted pen change the colour; the mixing modes draw as copies.
    QRgb MixedColor(QRgb colour) const
    {
        switch (FState.Rop2) {
        case R2Black:
            return qRgb(0, 0, 0);
        case R2White:
            return qRgb(255, 255, 255);
        case R2NotCopyPen:
            return qRgb(255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour));
        default:
            return colour;
        }
    }

    // The square root of the area factor: scales of 0.5 and 2 give 1. It reads the painter's
    // current transform, so it means the mapping of the record only while a TDrawScope is active.
    double DeviceScale() const
    {
        return std::sqrt(std::abs(FPainter.worldTransform().determinant()));
    }

    // Draws the outline with the selected pen. It must run inside a TDrawScope, since both the pen
    // width and the thin test depend on the logical mapping.
    void Stroke(const QPainterPath &path)
    {
        const TWmfPen &pen = FState.Pen;
        const uint16_t style = pen.Style & 0x0F;
        if (style == PsNull)
            return;
        QPen qpen(QColor(MixedColor(ColorOf(pen.Color))));
        const double width = std::abs(double(pen.Width));
        // A pen that would be at most one device pixel wide becomes a one pixel cosmetic pen, so
        // that lines do not fade away in a reduced picture. A width of 20 at a scale of 0.04 is
        // 0.8 pixels and counts as thin, as does width 0.
        const bool thin = width * DeviceScale() <= 1.0;
        if (thin) {
            qpen.setCosmetic(true);
            qpen.setWidthF(1.0);
        } else {
            qpen.setWidthF(width);
        }
        switch (pen.Style & 0x0F00) {
        case 0x0100:
            qpen.setCapStyle(Qt::SquareCap);
            break;
        case 0x0200:
            qpen.setCapStyle(Qt::FlatCap);
            break;
        default:
            qpen.setCapStyle(Qt::RoundCap);
            break;
        }
        switch (pen.Style & 0xF000) {
        case 0x1000:
            qpen.setJoinStyle(Qt::BevelJoin);
            break;
        case 0x2000:
            qpen.setJoinStyle(Qt::MiterJoin);
            break;
        default:
            qpen.setJoinStyle(Qt::RoundJoin);
            break;
        }
        // Dashes exist for thin pens only; their gaps take the background colour when opaque.
        static constexpr Qt::PenStyle dashes[]
            = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
        // Styles 1 to 4 index the table above. The inside-frame style lies outside that range and
        // is drawn solid.
        if (thin && style >= 1 && style <= 4) {
            if (FState.BkMode == BkOpaque) {
                // The copy is taken before the dash style is set, so the gaps are first painted as
                // a solid line and the dashes then go on top.
                QPen gaps = qpen;
                gaps.setColor(QColor(ColorOf(FState.BkColor)));
                FPainter.strokePath(path, gaps);
            }
            qpen.setStyle(dashes[style]);
        }
        FPainter.strokePath(path, qpen);
    }

    // Fills with the given brush, which need not be the selected one: FillRegion passes a brush
    // from the object table. The caller must have a TDrawScope open, because patterns are scaled
    // by the painter's current transform.
    void Fill(const QPainterPath &path, const TWmfBrush &brush)
    {
        const QColor colour(MixedColor(ColorOf(brush.Color)));
        if (brush.Style == BsNull)
            return;
        if (brush.Style == BsSolid) {
            FPainter.fillPath(path, colour);
        } else if (brush.Style == BsHatched) {
            static constexpr Qt::BrushStyle hatches[]
                = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                   Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            // Hatch lines leave the rest of the figure untouched, so an opaque background has to
            // be painted before them.
            if (FState.BkMode == BkOpaque)
                FPainter.fillPath(path, QColor(ColorOf(FState.BkColor)));
            // Hatch numbers above 5 come unchecked from the file and are held to the last entry of
            // the table.
            FPainter.fillPath(path, QBrush(colour, hatches[std::min<uint16_t>(brush.Hatch, 5)]));
        } else if (!brush.Pattern.isNull()) {
            // Pattern brushes repeat in device pixels, whatever the mapping.
            QBrush texture(brush.Pattern);
            const QTransform world = FPainter.worldTransform();
            // The texture is scaled by the inverse of the mapping. At a world scale of 0.25 it is
            // enlarged four times, so one pattern pixel covers one device pixel. Zero factors are
            // skipped to avoid dividing by them.
            if (world.m11() != 0 && world.m22() != 0)
                texture.setTransform(QTransform::fromScale(1.0 / std::abs(world.m11()),
                                                           1.0 / std::abs(world.m22())));
            FPainter.fillPath(path, texture);
        } else {
            // Reached by a pattern brush whose picture could not be decoded; it fills with the
            // brush colour, white unless set otherwise.
            FPainter.fillPath(path, colour);
        }
    }

    // Common end of the figure records. The path is taken by value because its fill rule is set
    // here from the current state. The fill comes before the stroke so that the outline is not
    // covered by it.
    void DrawShape(QPainterPath path, bool filled)
    {
        if (FState.Rop2 == R2Nop)
            return;
        path.setFillRule(FState.PolyFillMode == FillWinding ? Qt::WindingFill : Qt::OddEvenFill);
        TDrawScope scope(*this);
        if (filled)
            Fill(path, FState.Brush);
        Stroke(path);
    }

    // The box of a closed figure; an inside-frame pen keeps its whole width inside it.
    QRectF ShapeBox(int left, int top, int right, int bottom) const
    {
        QRectF box = Box(left, top, right, bottom);
        // A stroke lies half on each side of its path. With a pen 10 wide, a box from 0 to 100
        // shrinks to 5 to 95, and the outer edge of the line meets 0 and 100 again. Pens up to 1
        // wide, and boxes too small to shrink, stay as they are.
        const double half = std::abs(double(FState.Pen.Width)) / 2;
        if ((FState.Pen.Style & 0x0F) == PsInsideFrame && half > 0.5 && box.width() > 2 * half
            && box.height() > 2 * half)
            box.adjust(half, half, -half, -half);
        return box;
    }

    // ----- objects -----

    void AddObject(TWmfObject object)
    {
        for (auto &slot : FObjects) {
            if (!slot) {
                slot = std::move(object);
                return;
            }
        }
        if (FObjects.size() < MaxObjects)
            FObjects.emplace_back(std::move(object));
    }

    // The pointer leads into FObjects and holds only until an object is added or deleted, so
    // callers copy what they want to keep. Unknown numbers and emptied slots give null.
    const TWmfObject *ObjectAt(uint16_t index) const
    {
        if (index >= FObjects.size() || !FObjects[index])
            return nullptr;
        return &*FObjects[index];
    }

    void SelectObject(uint16_t index)
    {
        const TWmfObject *object = ObjectAt(index);
        if (!object)
            return;
        // The object is copied into the state. Palettes are not handled here, as they have their
        // own select record; a region becomes the clip.
        if (const auto *pen = std::get_if<TWmfPen>(object))
            FState.Pen = *pen;
        else if (const auto *brush = std::get_if<TWmfBrush>(object))
            FState.Brush = *brush;
        else if (const auto *font = std::get_if<TWmfFont>(object))
            FState.Font = *font;
        else if (const auto *region = std::get_if<TWmfRegion>(object))
            SelectClip(region);
    }

    // Null removes the clip. Otherwise the area is fixed in picture coordinates with the mapping
    // of this moment, so later window or viewport records do not move it.
    void SelectClip(const TWmfRegion *region)
    {
        if (!region) {
            FState.Clip.reset();
            return;
        }
        const QPainterPath area = LogicalToPicture().map(region->Area);
        FState.Clip = area;
    }

    void ChangeClip(const QRectF &logicalRect, bool exclude)
    {
        const QRectF rect = LogicalToPicture().mapRect(logicalRect);
        QPainterPath box;
        box.addRect(rect);
        // An overly complex clip is left as it is rather than combined further.
        if (FState.Clip && FState.Clip->elementCount() > MaxClipElements)
            return;
        if (exclude) {
            QPainterPath all;
            if (FState.Clip) {
                all = *FState.Clip;
            } else {
                // Without a clip there is no shape to cut the rectangle from, so a square far
                // larger than any mapped 16-bit picture at ordinary scales stands for the whole
                // plane.
                constexpr double far = 1e9;
                all.addRect(QRectF(-far, -far, 2 * far, 2 * far));
            }
            FState.Clip = all.subtracted(box);
        } else {
            FState.Clip = FState.Clip ? FState.Clip->intersected(box) : box;
        }
    }

    // The width is stored as a point: its x part is read, the y part at byte 4 is skipped, and the
    // colour follows at byte 6.
    static TWmfPen ReadPen(const TWmfParams &p)
    {
        TWmfPen pen;
        pen.Style = p.U16(0);
        pen.Width = p.S16(2);
        pen.Color = p.U32(6);
        return pen;
    }

    static TWmfBrush ReadBrush(const TWmfParams &p)
    {
        TWmfBrush brush;
        brush.Style = p.U16(0);
        brush.Color = p.U32(2);
        brush.Hatch = p.U16(6);
        // This record carries no picture, so a style that would need one is turned into a solid
        // brush of the stored colour.
        if (brush.Style != BsSolid && brush.Style != BsNull && brush.Style != BsHatched)
            brush.Style = BsSolid;
        return brush;
    }

    // Needs at least 18 bytes, which the caller ensures by asking for 9 words, because the byte
    // fields are read through the unchecked At. The face name after them may be missing or
    // shortened.
    static TWmfFont ReadFont(const TWmfParams &p)
    {
        TWmfFont font;
        font.Height = p.S16(0);
        font.Width = p.S16(2);
        font.Escapement = p.S16(4);
        font.Weight = p.S16(8);
        font.Italic = *p.At(10) != 0;
        font.Underline = *p.At(11) != 0;
        font.StrikeOut = *p.At(12) != 0;
        font.CharSet = *p.At(13);
        font.PitchAndFamily = *p.At(17);
        QByteArray name;
        // The name ends at a zero byte, at 32 bytes or at the end of the record, whichever comes
        // first.
        for (qsizetype i = 18; i < p.Size() && i < 18 + 32 && *p.At(i) != 0; ++i)
            name.append(char(*p.At(i)));
        font.Face = AnsiToString(name);
        return font;
    }

    // Each scan is a band from top to bottom with a list of x values taken in pairs. Values 10,
    // 20, 30, 40 give one rectangle from 10 to 20 and another from 30 to 40. The area stays in
    // logical coordinates.
    TWmfRegion ReadRegion(const TWmfParams &p) const
    {
        TWmfRegion region;
        const int scans = p.U16(10);
        qsizetype at = 22;
        int rects = 0;
        for (int scan = 0; scan < scans && p.Holds(at, 6); ++scan) {
            const int count = p.U16(at);
            const int top = p.S16(at + 2);
            const int bottom = p.S16(at + 4);
            at += 6;
            // A scan holds count words and one closing word after its three leading ones, hence
            // count * 2 + 2. A cut-off scan ends the reading, and the bands already gathered are
            // kept.
            if (!p.Holds(at, qsizetype(count) * 2 + 2))
                break;
            for (int i = 0; i + 1 < count && rects < MaxRegionRects; i += 2, ++rects)
                region.Area.addRect(Box(p.S16(at + i * 2), top, p.S16(at + i * 2 + 2), bottom));
            at += qsizetype(count) * 2 + 2;
        }
        // With no scans the bounding box in the header stands for the region.
        if (scans == 0)
            region.Area.addRect(Box(p.S16(14), p.S16(16), p.S16(18), p.S16(20)));
        // Overlapping rectangles stay filled under this rule; under the odd-even rule their common
        // part would become a hole.
        region.Area.setFillRule(Qt::WindingFill);
        return region;
    }

    // ----- state -----

    void SaveState()
    {
        if (FSaved.size() < MaxSavedStates)
            FSaved.push_back(FState);
    }

    // With three saved states, -1 picks index 2, the latest, and 2 picks index 1. Zero and numbers
    // out of range change nothing. The chosen state and those saved after it are then dropped, so
    // it cannot be restored twice.
    void RestoreState(int16_t which)
    {
        // Negative: that many states back; positive: the state saved as number which.
        const qsizetype saved = qsizetype(FSaved.size());
        const qsizetype index = which < 0 ? saved + which : qsizetype(which) - 1;
        if (which == 0 || index < 0 || index >= saved)
            return;
        FState = FSaved[size_t(index)];
        FSaved.resize(size_t(index));
    }

    // ----- text -----

    const TGPFontFamily *FamilyOf(TWmfFont &font)
    {
        const QString key = font.Face + QChar(font.PitchAndFamily);
        if (!font.Family) {
            const auto known = FFamilies.find(key);
            if (known != FFamilies.end())
                font.Family = known->second;
        }
        if (!font.Family) {
            auto named = std::make_shared<TGPFontFamily>(font.Face);
            if (!font.Face.trimmed().isEmpty() && named->IsAvailable()) {
                font.Family = named;
            } else {
                // Unknown faces take the generic family of their kind.
                TGPFontFamily *generic = TGPFontFamily::GenericSansSerif();
                const uint8_t family = font.PitchAndFamily & 0xF0;
                // The family bits are examined before the pitch, so a serif family stays serif
                // even when it is marked as fixed pitch.
                if (family == 0x10)
                    generic = TGPFontFamily::GenericSerif();
                else if (family == 0x30 || (font.PitchAndFamily & 0x03) == 1)
                    generic = TGPFontFamily::GenericMonospace();
                // The deleter does nothing because the generic families are not owned here; the
                // shared pointer only gives them the same type as the named ones.
                font.Family
                    = std::shared_ptr<const TGPFontFamily>(generic, [](const TGPFontFamily *) {});
            }
            FFamilies.emplace(key, font.Family);
        }
        return font.Family.get();
    }

    QString DecodeText(const QByteArray &bytes) const
    {
        // Symbol faces use the bytes as glyph codes, so each byte becomes the character of the
        // same number instead of passing through the ANSI code page.
        if (FState.Font.CharSet == SymbolCharset)
            return QString::fromLatin1(bytes);
        return AnsiToString(bytes);
    }

    // Lays the text out in logical units, measuring before painting because alignment and
    // background need the total width. Explicit advances in dx replace those of the face for as
    // many characters as there are entries. Reference is ignored when the text uses the current
    // position.
    void DrawText(QPointF reference,
                  const QByteArray &bytes,
                  const std::vector<int16_t> &dx,
                  uint16_t options,
                  const std::optional<QRectF> &rect)
    {
        TWmfFont &font = FState.Font;
        const TGPFontFamily *family = FamilyOf(font);
        int32_t style = FontStyleRegular;
        if (font.Weight >= 600)
            style |= FontStyleBold;
        if (font.Italic)
            style |= FontStyleItalic;
        const TGPFontFace *face = family ? family->Face(style) : nullptr;
        if (!face || !face->IsValid())
            return;
        const QTransform logical = LogicalToPicture();
        const double scaleX = std::abs(logical.m11());
        const double scaleY = std::abs(logical.m22());
        if (scaleX == 0 || scaleY == 0)
            return;
        const double cell = double(face->cellAscent) + face->cellDescent;
        // For a positive height, 20 units on a face with 2048 units per em and a cell of 2560 give
        // an em of 16. A height of 0 at 96 dpi gives 16 pixels, divided by the vertical scale to
        // get back to logical units.
        double em = 0;
        if (font.Height < 0)
            em = -double(font.Height);
        else if (font.Height > 0 && cell > 0)
            em = font.Height * face->emHeight / cell;
        else
            em = 12.0 * FDpiY / 72.0 / scaleY; // the context's default: 12 points
        // Logical units per design unit of the face; all metrics and outlines below are multiplied
        // by it.
        const double k = em / face->emHeight;
        // A given average width stretches the face against the average its OS/2 table states.
        double stretch = 1.0;
        if (font.Width > 0) {
            // The average width is the big-endian word at byte 2 of the table. If it is 1024 and k
            // is 1/128, the natural average is 8 units, so a requested width of 4 gives a stretch
            // of 0.5. Without a usable table the face keeps its own width.
            const QByteArray os2 = face->designFont.fontTable("OS/2");
            const int16_t average
                = os2.size() >= 4 ? qFromBigEndian<int16_t>(os2.constData() + 2) : 0;
            if (average > 0)
                stretch = font.Width / (average * k);
        }
        const double ascent = face->cellAscent * k;
        const double descent = face->cellDescent * k;

        const QString text = DecodeText(bytes);
        std::vector<quint32> glyphs;
        std::vector<double> advances;
        double width = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const quint32 glyph = face->GlyphOf(text.at(i).unicode());
            const double advance = size_t(i) < dx.size() ? double(dx[size_t(i)])
                                                         : face->DesignAdvance(glyph) * k * stretch;
            glyphs.push_back(glyph);
            advances.push_back(advance);
            width += advance;
        }

        // The current position replaces the point in the record, so consecutive text records can
        // continue one another.
        if (FState.TextAlign & TaUpdateCp)
            reference = FState.Position;
        double left = 0;
        switch (FState.TextAlign & TaHorizontal) {
        case TaRight:
            left = -width;
            break;
        case TaCenter:
            left = -width / 2;
            break;
        default:
            break;
        }
        // Measured downwards from the reference point. By default that point is the top of the
        // cell, so the baseline lies one ascent below it; for bottom alignment it lies one descent
        // above.
        double baseline = ascent;
        switch (FState.TextAlign & TaVertical) {
        case TaBottom:
            baseline = -descent;
            break;
        case TaBaseline:
            baseline = 0;
            break;
        default:
            break;
        }

        TDrawScope scope(*this);
        // The rectangle is in plain logical coordinates, so it is filled and clipped before the
        // transform is replaced by the upright one of the text.
        if (rect && (options & EtoOpaque))
            FPainter.fillRect(*rect, QColor(ColorOf(FState.BkColor)));
        if (rect && (options & EtoClipped))
            FPainter.setClipRect(*rect, Qt::IntersectClip);
        // Text stands upright on the device and turns by its escapement there, its size in
        // logical units.
        const QPointF origin = logical.map(reference);
        QTransform local;
        // Qt applies these to a point in reverse order: scaled first, then turned, then moved to
        // the origin. The absolute scales keep letters from being mirrored when y runs upwards,
        // and the minus sign turns Qt's clockwise angle into a counter-clockwise one.
        local.translate(origin.x(), origin.y());
        local.rotate(-font.Escapement / 10.0);
        local.scale(scaleX, scaleY);
        FPainter.setWorldTransform(local * FDevice);
        // The background covers the advance widths by the full cell height and must be painted
        // before the glyphs. As it uses the text transform, it turns with the text.
        if (FState.BkMode == BkOpaque && width > 0)
            FPainter.fillRect(QRectF(left, baseline - ascent, width, ascent + descent),
                              QColor(ColorOf(FState.BkColor)));
        QPainterPath outline;
        // Overlapping contours, such as an underline crossing a descender, stay filled with this
        // rule.
        outline.setFillRule(Qt::WindingFill);
        double x = left;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const QPainterPath glyph = face->DesignOutline(glyphs[i]);
            outline.addPath(QTransform(k * stretch, 0, 0, k, x, baseline).map(glyph));
            x += advances[i];
        }
        // The line positions count upwards from the baseline, so they are subtracted. The
        // thickness is at least one design unit, in case the face states none.
        if (font.Underline) {
            const double thickness = std::max(1.0, double(face->underlineThickness)) * k;
            outline.addRect(QRectF(left, baseline - face->underlinePosition * k, width, thickness));
        }
        if (font.StrikeOut) {
            const double thickness = std::max(1.0, double(face->strikeoutSize)) * k;
            outline.addRect(QRectF(left, baseline - face->strikeoutPosition * k, width, thickness));
        }
        FPainter.fillPath(outline, QColor(ColorOf(FState.TextColor)));
        // The text ran to the right on the picture, which means towards smaller logical x when the
        // mapping mirrors that axis.
        if (FState.TextAlign & TaUpdateCp)
            FState.Position.rx() += logical.m11() < 0 ? -width : width;
    }

    // The length comes first, then the string padded to an even size, then y and x. For 5
    // characters the padded size is 6, so y is at byte 8 and x at byte 10.
    bool PlayTextOut(const TWmfParams &p)
    {
        const qsizetype length = p.U16(0);
        const qsizetype padded = (length + 1) / 2 * 2;
        if (!p.Holds(2, padded + 4))
            return false;
        const QByteArray bytes(reinterpret_cast<const char *>(p.At(2)), length);
        const QPointF reference(p.S16(2 + padded + 2), p.S16(2 + padded));
        DrawText(reference, bytes, {}, 0, std::nullopt);
        return true;
    }

    bool PlayExtTextOut(const TWmfParams &p)
    {
        if (!p.Holds(0, 8))
            return false;
        const QPointF reference(p.S16(2), p.S16(0));
        const qsizetype length = p.U16(4);
        const uint16_t options = p.U16(6);
        qsizetype at = 8;
        std::optional<QRectF> rect;
        // The rectangle is present only when one of these options is set; otherwise the string
        // starts at byte 8 already.
        if (options & (EtoOpaque | EtoClipped)) {
            if (!p.Holds(at, 8))
                return false;
            rect = Box(p.S16(at), p.S16(at + 2), p.S16(at + 4), p.S16(at + 6));
            at += 8;
        }
        if (!p.Holds(at, length))
            return false;
        const QByteArray bytes(reinterpret_cast<const char *>(p.At(at)), length);
        at += (length + 1) / 2 * 2;
        std::vector<int16_t> dx;
        // The advances are optional. They are taken only when the record holds one for each byte
        // of the string; otherwise DrawText uses those of the face.
        if (p.Holds(at, length * 2)) {
            for (qsizetype i = 0; i < length; ++i)
                dx.push_back(p.S16(at + i * 2));
        }
        DrawText(reference, bytes, dx, options, rect);
        return true;
    }

    // ----- bitmaps -----

    void DrawBitmap(const QImage &image, QRectF source, const QRectF &destination, uint32_t rop)
    {
        if (image.isNull() || source.width() == 0 || source.height() == 0
            || destination.width() == 0 || destination.height() == 0)
            return;
        source = source.normalized();
        const double scaleX = destination.width() / source.width();
        const double scaleY = destination.height() / source.height();
        // Takes source pixels to logical units. A source at 0, 0 of size 10 and a destination at
        // 100, 100 of size 20 give a scale of 2 and an offset of 100.
        const QTransform place(scaleX, 0, 0, scaleY, destination.x() - source.x() * scaleX,
                               destination.y() - source.y() * scaleY);
        // Only the part that lies inside the image is drawn. The placement was computed from the
        // full source, so that part still lands where it belongs and the rest of the destination
        // is untouched.
        const QRectF part = source.intersected(QRectF(image.rect()));
        if (part.isEmpty())
            return;
        QImage pixels = image;
        TDrawScope scope(*this);
        // Multiplied in front of the mapping that the scope has just set, so a pixel passes to
        // logical units and then to the device.
        FPainter.setWorldTransform(place * FPainter.worldTransform());
        FPainter.setRenderHint(QPainter::SmoothPixmapTransform,
                               FState.StretchMode == StretchHalftone);
        // The mask operations need raster operations on the target; elsewhere the picture is
        // drawn over, and a mask alone is left out.
        const bool raster = FPainter.paintEngine()
            && FPainter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
        switch (rop) {
        case RopSrcPaint:
            if (raster)
                FPainter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            break;
        case RopSrcAnd:
            if (!raster)
                return;
            FPainter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            break;
        case RopSrcInvert:
            if (raster)
                FPainter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            break;
        case RopNotSrcCopy:
            // Works on the local copy, which leaves the caller's image as it was.
            pixels.invertPixels();
            break;
        case RopSrcCopy:
        default:
            break;
        }
        FPainter.drawImage(part, pixels, part);
    }

    // A block transfer without a source picture fills with the brush or a constant colour.
    void PatternFill(const QRectF &destination, uint32_t rop)
    {
        QPainterPath path;
        path.addRect(destination.normalized());
        TDrawScope scope(*this);
        // Codes other than these three leave the picture unchanged.
        if (rop == RopPatCopy)
            Fill(path, FState.Brush);
        else if (rop == RopBlackness)
            FPainter.fillPath(path, QColor(Qt::black));
        else if (rop == RopWhiteness)
            FPainter.fillPath(path, QColor(Qt::white));
    }

    // Reads x, y, width and height backwards from the last word. A transfer without a picture has
    // one additional word before the height, so counting from the end gives the right place for
    // both record lengths.
    static QRectF DestinationFromEnd(const TWmfParams &p)
    {
        const qsizetype last = p.Words() - 1;
        return QRectF(p.Word(last), p.Word(last - 1), p.Word(last - 2), p.Word(last - 3));
    }

    // The block transfer records: with a picture (device-independent, or the older device
    // bitmap) or, when the record is only as long as its fixed part, without one.
    bool PlayBlit(uint16_t function, const TWmfParams &p)
    {
        const bool stretch = function == WmfDibStretchBlt || function == WmfStretchBlt;
        const qsizetype fixedWords = function >> 8;
        if (p.Words() < fixedWords)
            return false;
        const uint32_t rop = p.U32(0);
        // With a picture the fixed part is one word shorter, 8 or 10 words, but the bitmap header
        // that follows makes the record longer than 9 or 11. An equal length therefore means that
        // no picture is present.
        if (p.Words() == fixedWords) {
            PatternFill(DestinationFromEnd(p), rop);
            return true;
        }
        QRectF source;
        QRectF destination;
        qsizetype bitmapAt = 0;
        if (stretch) {
            source = QRectF(p.Word(5), p.Word(4), p.Word(3), p.Word(2));
            destination = QRectF(p.Word(9), p.Word(8), p.Word(7), p.Word(6));
            bitmapAt = 20;
        } else {
            destination = QRectF(p.Word(7), p.Word(6), p.Word(5), p.Word(4));
            // The plain transfer does not scale, so the source takes its size from the
            // destination.
            source = QRectF(p.Word(3), p.Word(2), destination.width(), destination.height());
            bitmapAt = 16;
        }
        QImage image;
        if (function == WmfDibStretchBlt || function == WmfDibBitBlt)
            image = DecodeDib(p.From(bitmapAt), false, FState.Palette);
        else
            image = DecodeBitmap16(p.From(bitmapAt), ColorOf(FState.TextColor),
                                   ColorOf(FState.BkColor));
        // A picture that cannot be decoded is skipped and playback goes on; only a record that is
        // too short ends it.
        if (image.isNull())
            return true;
        DrawBitmap(image, source, destination, rop);
        return true;
    }

    // The fixed part is 11 words: the operation, the colour usage, then source and destination in
    // reverse order. The bitmap header therefore starts at byte 22.
    bool PlayStretchDib(const TWmfParams &p)
    {
        if (p.Words() < 11)
            return false;
        const uint32_t rop = p.U32(0);
        const bool paletteIndices = p.U16(4) == 1;
        const QImage image = DecodeDib(p.From(22), paletteIndices, FState.Palette);
        if (image.isNull())
            return true;
        QRectF source(p.Word(6), p.Word(5), p.Word(4), p.Word(3));
        // The source of a bottom-up picture is counted from its bottom row.
        if (int32_t(p.U32(22 + 8)) > 0)
            source.moveTop(image.height() - source.y() - source.height());
        DrawBitmap(image, source, QRectF(p.Word(10), p.Word(9), p.Word(8), p.Word(7)), rop);
        return true;
    }

    // ----- figures -----

    // The figure through count points stored from at, as x, y pairs.
    static QPainterPath PathThrough(const TWmfParams &p, qsizetype at, qsizetype count, bool closed)
    {
        QPolygonF polygon;
        polygon.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            polygon.append(QPointF(p.S16(at + i * 4), p.S16(at + i * 4 + 2)));
        QPainterPath path;
        path.addPolygon(polygon);
        if (closed && count > 0)
            path.closeSubpath();
        return path;
    }

    // Arc, chord and pie: counter-clockwise on the device from the radial through the start
    // point to the radial through the end point.
    bool PlayArc(uint16_t function, const TWmfParams &p)
    {
        if (p.Words() < 8)
            return false;
        const QRectF box = ShapeBox(p.Word(7), p.Word(6), p.Word(5), p.Word(4));
        if (box.width() <= 0 || box.height() <= 0)
            return true;
        const QPointF centre = box.center();
        const double rx = box.width() / 2;
        const double ry = box.height() / 2;
        // The painter's angles are the ellipse's parameter, counter-clockwise with y downwards.
        auto angleOf = [&](double x, double y) {
            // Dividing by the radii turns the ellipse into a circle first, so the radial meets the
            // curve where the point indicates even when the box is not square.
            return std::atan2(-(y - centre.y()) / ry, (x - centre.x()) / rx) * 180.0
                / std::numbers::pi;
        };
        const double start = angleOf(p.Word(3), p.Word(2));
        const double end = angleOf(p.Word(1), p.Word(0));
        double sweep = end - start;
        // A mapping that turns y upwards mirrors the figure, so the device direction is the
        // other way round in logical coordinates.
        if (LogicalToPicture().determinant() >= 0) {
            // From 0 to 90 degrees the sweep is 90; from 90 to 0 it is -90 and becomes 270. Equal
            // angles give 360, the whole ellipse.
            if (sweep <= 0)
                sweep += 360;
        } else if (sweep >= 0) {
            // In a mirrored mapping the same 0 to 90 degrees becomes -270.
            sweep -= 360;
        }
        QPainterPath path;
        if (function == WmfPie) {
            // Starting at the centre makes arcTo add the first radius by itself, and closing the
            // subpath draws the second.
            path.moveTo(centre);
            path.arcTo(box, start, sweep);
            path.closeSubpath();
        } else {
            path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
            if (function == WmfChord)
                path.closeSubpath();
        }
        DrawShape(path, function != WmfArc);
        return true;
    }

    // All point counts come first, then the points of the polygons one after another. With counts
    // 3 and 4 the points start at byte 6 and the second polygon at byte 18. The total is checked
    // before any point is read.
    bool PlayPolyPolygon(const TWmfParams &p)
    {
        const qsizetype polygons = p.U16(0);
        if (!p.Holds(2, polygons * 2))
            return false;
        qsizetype total = 0;
        for (qsizetype i = 0; i < polygons; ++i)
            total += p.U16(2 + i * 2);
        const qsizetype pointsAt = 2 + polygons * 2;
        if (!p.Holds(pointsAt, total * 4))
            return false;
        QPainterPath path;
        qsizetype at = pointsAt;
        for (qsizetype i = 0; i < polygons; ++i) {
            const qsizetype count = p.U16(2 + i * 2);
            // The polygons are joined in one path and drawn together, so the fill rule decides
            // whether one inside another makes a hole.
            path.addPath(PathThrough(p, at, count, true));
            at += count * 4;
        }
        DrawShape(path, true);
        return true;
    }

    // The region is drawn under the current mapping, unlike a clip, which is fixed when it is
    // selected. Numbers that are not regions are ignored.
    void FillRegion(uint16_t regionIndex, const TWmfBrush &brush)
    {
        const TWmfObject *object = ObjectAt(regionIndex);
        const auto *region = object ? std::get_if<TWmfRegion>(object) : nullptr;
        if (!region)
            return;
        TDrawScope scope(*this);
        Fill(region->Area, brush);
    }

    QPainter &FPainter;
    const QTransform FDevice; // picture coordinates to the painter's device
    const double FDpiX;
    const double FDpiY;
    // The mutable side of the player: the current state, the saved ones, the object table and the
    // fonts found so far. The object table is not part of a saved state, so restoring does not
    // bring back deleted objects.
    TWmfState FState;
    std::vector<TWmfState> FSaved;
    // The position is the object's number in the file, so slots are emptied but never removed.
    std::vector<std::optional<TWmfObject>> FObjects;
    std::map<QString, std::shared_ptr<const TGPFontFamily>> FFamilies;
};

// Carries out one record. False stops playback altogether, so it is kept for records that are too
// short; values that make no sense, unknown objects and unknown functions return true and are
// passed over.
bool TWmfPlayer::PlayRecord(uint16_t function, const TWmfParams &p)
{
    // Records shorter than their kind needs end the playback.
    auto needs = [&](qsizetype words) {
        return p.Words() >= words;
    };
    switch (function) {
    case WmfSetBkMode:
        if (!needs(1))
            return false;
        if (p.U16(0) == BkTransparent || p.U16(0) == BkOpaque)
            FState.BkMode = p.U16(0);
        return true;
    case WmfSetMapMode:
        if (!needs(1))
            return false;
        if (p.U16(0) >= MmText && p.U16(0) <= MmAnisotropic)
            FState.MapMode = p.U16(0);
        return true;
    case WmfSetRop2:
        if (!needs(1))
            return false;
        FState.Rop2 = p.U16(0);
        return true;
    case WmfSetPolyFillMode:
        if (!needs(1))
            return false;
        if (p.U16(0) == FillAlternate || p.U16(0) == FillWinding)
            FState.PolyFillMode = p.U16(0);
        return true;
    case WmfSetStretchBltMode:
        if (!needs(1))
            return false;
        FState.StretchMode = p.U16(0);
        return true;
    case WmfSetTextAlign:
        if (!needs(1))
            return false;
        FState.TextAlign = p.U16(0);
        return true;
    case WmfSetBkColor:
    case WmfSetTextColor:
        if (!needs(2))
            return false;
        (function == WmfSetBkColor ? FState.BkColor : FState.TextColor) = p.U32(0);
        return true;
    case WmfSetWindowOrg:
    case WmfSetViewportOrg:
    case WmfOffsetWindowOrg:
    case WmfOffsetViewportOrg: {
        if (!needs(2))
            return false;
        // Parameters stand in reverse order, so y is word 0 and x is word 1, here as in the other
        // point records.
        const QPointF value(p.Word(1), p.Word(0));
        const bool window = function == WmfSetWindowOrg || function == WmfOffsetWindowOrg;
        QPointF &origin = window ? FState.WindowOrg : FState.ViewportOrg;
        if (function == WmfSetWindowOrg || function == WmfSetViewportOrg)
            origin = value;
        else
            origin += value;
        return true;
    }
    case WmfSetWindowExt:
    case WmfSetViewportExt: {
        if (!needs(2))
            return false;
        // A zero extent would collapse the mapping; the context refuses it.
        if (p.Word(0) != 0 && p.Word(1) != 0)
            (function == WmfSetWindowExt ? FState.WindowExt : FState.ViewportExt)
                = QPointF(p.Word(1), p.Word(0));
        return true;
    }
    case WmfScaleWindowExt:
    case WmfScaleViewportExt: {
        if (!needs(4))
            return false;
        const int yDenominator = p.Word(0);
        const int yNumerator = p.Word(1);
        const int xDenominator = p.Word(2);
        const int xNumerator = p.Word(3);
        QPointF &extent = function == WmfScaleWindowExt ? FState.WindowExt : FState.ViewportExt;
        if (xDenominator == 0 || yDenominator == 0)
            return true;
        // Multiplied before dividing, in floating point, so 1000 scaled by 1/3 keeps its fraction
        // for the next scaling.
        const QPointF scaled(extent.x() * xNumerator / xDenominator,
                             extent.y() * yNumerator / yDenominator);
        // Repeated scaling must not wear an extent down to nothing or blow it up.
        auto usable = [](double value) {
            return std::abs(value) >= 1e-6 && std::abs(value) <= 1e9;
        };
        if (usable(scaled.x()) && usable(scaled.y()))
            extent = scaled;
        return true;
    }
    case WmfSaveDc:
        SaveState();
        return true;
    case WmfRestoreDc:
        if (!needs(1))
            return false;
        RestoreState(p.Word(0));
        return true;
    case WmfCreatePenIndirect:
        if (!needs(5))
            return false;
        AddObject(ReadPen(p));
        return true;
    case WmfCreateBrushIndirect:
        if (!needs(4))
            return false;
        AddObject(ReadBrush(p));
        return true;
    case WmfCreateFontIndirect:
        if (!needs(9))
            return false;
        AddObject(ReadFont(p));
        return true;
    case WmfCreatePalette: {
        // The entry count is at byte 2, after a word that is skipped. Each entry takes four bytes,
        // of which the first three are red, green and blue.
        const qsizetype count = p.U16(2);
        if (!p.Holds(4, count * 4))
            return false;
        auto colours = std::make_shared<std::vector<QRgb>>();
        for (qsizetype i = 0; i < count; ++i) {
            const uchar *entry = p.At(4 + i * 4);
            colours->push_back(qRgb(entry[0], entry[1], entry[2]));
        }
        AddObject(TWmfPalette(std::move(colours)));
        return true;
    }
    case WmfCreateRegion:
        if (!needs(11))
            return false;
        AddObject(ReadRegion(p));
        return true;
    case WmfDibCreatePatternBrush: {
        if (!needs(2))
            return false;
        TWmfBrush brush;
        // A style outside solid, null and hatched sends Fill to the pattern. The brush is added
        // even when the picture is null, so that the object numbers stay in step.
        brush.Style = 3;
        brush.Pattern = DecodeDib(p.From(4), p.U16(2) == 1, FState.Palette);
        AddObject(brush);
        return true;
    }
    case WmfCreatePatternBrush: {
        // The older bitmap's header with its unused bits pointer, 18 unused bytes, the bits.
        TWmfBrush brush;
        brush.Style = 3;
        // The bits start at byte 32: 10 bytes of header, a 4-byte pointer and 18 unused bytes.
        // DecodeBitmap16 expects them right after the header, so the two pieces are joined.
        if (p.Holds(0, 32)) {
            QByteArray joined(reinterpret_cast<const char *>(p.At(0)), 10);
            joined.append(reinterpret_cast<const char *>(p.At(32)), p.Size() - 32);
            brush.Pattern = DecodeBitmap16(TWmfParams(joined.constData(), joined.size()),
                                           qRgb(0, 0, 0), qRgb(255, 255, 255));
        }
        AddObject(brush);
        return true;
    }
    case WmfSelectObject:
        if (!needs(1))
            return false;
        SelectObject(p.U16(0));
        return true;
    case WmfSelectPalette: {
        if (!needs(1))
            return false;
        const TWmfObject *object = ObjectAt(p.U16(0));
        // The state shares the colours, so they live on when the palette object is deleted.
        if (const auto *palette = object ? std::get_if<TWmfPalette>(object) : nullptr)
            FState.Palette = *palette;
        return true;
    }
    case WmfDeleteObject:
        if (!needs(1))
            return false;
        // The slot is emptied in place: the other objects keep their numbers, and AddObject uses
        // the gap for the next new object.
        if (p.U16(0) < FObjects.size())
            FObjects[p.U16(0)].reset();
        return true;
    case WmfSelectClipRegion: {
        if (!needs(1))
            return false;
        const TWmfObject *object = ObjectAt(p.U16(0));
        // A number that is not a region passes null, which removes the clip and shows the whole
        // picture again.
        SelectClip(object ? std::get_if<TWmfRegion>(object) : nullptr);
        return true;
    }
    case WmfIntersectClipRect:
    case WmfExcludeClipRect:
        if (!needs(4))
            return false;
        ChangeClip(Box(p.Word(3), p.Word(2), p.Word(1), p.Word(0)), function == WmfExcludeClipRect);
        return true;
    case WmfOffsetClipRgn: {
        if (!needs(2))
            return false;
        if (FState.Clip) {
            // The offset is a distance, so only the scales apply and the origins do not: 20 units
            // at a scale of 0.5 move the clip by 10.
            const QTransform logical = LogicalToPicture();
            FState.Clip->translate(p.Word(1) * logical.m11(), p.Word(0) * logical.m22());
        }
        return true;
    }
    case WmfMoveTo:
        if (!needs(2))
            return false;
        FState.Position = QPointF(p.Word(1), p.Word(0));
        return true;
    case WmfLineTo: {
        if (!needs(2))
            return false;
        const QPointF to(p.Word(1), p.Word(0));
        QPainterPath path(FState.Position);
        path.lineTo(to);
        DrawShape(path, false);
        // The position moves even when the pen or the drawing mode left nothing visible, so a
        // chain of lines stays connected.
        FState.Position = to;
        return true;
    }
    case WmfPolyline:
    case WmfPolygon: {
        if (!needs(1))
            return false;
        const qsizetype count = p.U16(0);
        if (!p.Holds(2, count * 4))
            return false;
        // Only the polygon is closed and filled; the polyline is just stroked.
        DrawShape(PathThrough(p, 2, count, function == WmfPolygon), function == WmfPolygon);
        return true;
    }
    case WmfPolyPolygon:
        return needs(1) && PlayPolyPolygon(p);
    case WmfRectangle:
    case WmfEllipse: {
        if (!needs(4))
            return false;
        QPainterPath path;
        const QRectF box = ShapeBox(p.Word(3), p.Word(2), p.Word(1), p.Word(0));
        if (function == WmfRectangle)
            path.addRect(box);
        else
            path.addEllipse(box);
        DrawShape(path, true);
        return true;
    }
    case WmfRoundRect: {
        if (!needs(6))
            return false;
        QPainterPath path;
        // The record gives the full height and width of the corner ellipse in words 0 and 1, while
        // Qt expects radii, hence the halves.
        path.addRoundedRect(ShapeBox(p.Word(5), p.Word(4), p.Word(3), p.Word(2)),
                            std::abs(p.Word(1)) / 2.0, std::abs(p.Word(0)) / 2.0);
        DrawShape(path, true);
        return true;
    }
    case WmfArc:
    case WmfChord:
    case WmfPie:
        return PlayArc(function, p);
    case WmfSetPixel: {
        if (!needs(4))
            return false;
        TDrawScope scope(*this);
        // The pixel is a square of one logical unit, so its size on the device follows the
        // mapping. The colour takes words 0 and 1.
        FPainter.fillRect(QRectF(p.Word(3), p.Word(2), 1, 1), QColor(ColorOf(p.U32(0))));
        return true;
    }
    case WmfPatBlt:
        if (!needs(6))
            return false;
        PatternFill(QRectF(p.Word(5), p.Word(4), p.Word(3), p.Word(2)), p.U32(0));
        return true;
    case WmfPaintRegion:
        if (!needs(1))
            return false;
        FillRegion(p.U16(0), FState.Brush);
        return true;
    case WmfFillRegion: {
        if (!needs(2))
            return false;
        // The region number is in the first word and the brush number in the second. The brush is
        // used for this fill alone and the selected one stays.
        const TWmfObject *object = ObjectAt(p.U16(2));
        if (const auto *brush = object ? std::get_if<TWmfBrush>(object) : nullptr)
            FillRegion(p.U16(0), *brush);
        return true;
    }
    case WmfTextOut:
        return needs(1) && PlayTextOut(p);
    case WmfExtTextOut:
        return PlayExtTextOut(p);
    case WmfDibStretchBlt:
    case WmfDibBitBlt:
    case WmfStretchBlt:
    case WmfBitBlt:
        return PlayBlit(function, p);
    case WmfStretchDib:
        return PlayStretchDib(p);
    default:
        // Palettes being animated, escapes, stretch modes and the like change nothing drawn.
        return true;
    }
}

} // namespace

// Draws the part sourcePixels of the picture into destination. InvalidParameter is returned only
// for a header that does not fit; records that break off later still give Ok with what was drawn
// up to there.
Status PlayWmf(const QByteArray &bytes,
               const TMetafileHeader &header,
               QPainter &painter,
               const QRectF &destination,
               const QRectF &sourcePixels)
{
    // The placeable header is optional and stands in front of the standard one, so all further
    // offsets depend on its presence.
    const qsizetype offset
        = bytes.size() >= PlaceableSize && Le32(bytes, 0) == PlaceableKey ? PlaceableSize : 0;
    // The standard header has 18 bytes and states its own size as 9 words at byte 2, which serves
    // as the check that this is a metafile.
    if (bytes.size() < offset + 18 || Le16(bytes, offset + 2) != 9)
        return InvalidParameter;
    if (sourcePixels.width() == 0 || sourcePixels.height() == 0)
        return Ok;
    const QRectF frame(header.X, header.Y, header.Width, header.Height);
    const double scaleX = destination.width() / sourcePixels.width();
    const double scaleY = destination.height() / sourcePixels.height();
    // Maps sourcePixels onto destination. A source of 200 by 100 at 0, 0 drawn to 100 by 50 at 10,
    // 10 gives a scale of 0.5 and an offset of 10 on both axes.
    const QTransform pictureToDevice(scaleX, 0, 0, scaleY,
                                     destination.x() - sourcePixels.x() * scaleX,
                                     destination.y() - sourcePixels.y() * scaleY);
    painter.save();
    // Set before playing, since the player only intersects with it: nothing a record draws can
    // reach beyond the destination. Normalizing handles a mirrored destination of negative size.
    painter.setClipRect(destination.normalized(), Qt::IntersectClip);
    TWmfPlayer player(painter, pictureToDevice, frame, header.DpiX, header.DpiY);
    player.Play(bytes, offset + 18);
    painter.restore();
    return Ok;
}

} // namespace opv
