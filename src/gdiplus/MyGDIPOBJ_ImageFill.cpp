// How many pixels the bytes of a picture file can fill, by its format and compression: a header
// that declares more comes from a damaged or hostile file and is refused before decoding.
#include "gdiplus/MyGDIPOBJ_ImageNative.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <optional>

namespace opv {

namespace {

constexpr int64_t NoBound = -1;

// Deflate (PNG, MNG, the zlib of TIFF) unpacks at most 1032 bytes from each of its bytes: a match
// of 258 bytes in two bits at best.
constexpr int64_t DeflateBytesPerByte = 1032;
// TIFF's LZW: codes of 9 bits at least, each standing for at most 4096 bytes.
constexpr int64_t TiffLzwBytesPerByte = 4096 * 8 / 9 + 1;
// PackBits: a run of 128 bytes in two.
constexpr int64_t PackBitsBytesPerByte = 64;
// Huffman-coded JPEG: each data unit of 8 x 8 samples costs a bit at least (its DC difference),
// and the components together have a data unit for every 128 pixels at least (a component sampled
// at the full rate across and the other down has one for every 64 or 128 pixels).
constexpr int64_t JpegPixelsPerByte = 128 * 8;
// Run-length BMP: a run of 255 pixels in two bytes. The pixels its escapes pass over (end of line,
// end of picture, delta) are not filled by the file, as a GIF's canvas outside its frames is not.
constexpr int64_t BmpRlePixelsPerByte = 255 / 2 + 1;
// Targa's run-length packets: up to 128 pixels in a header byte and one value of a byte at least.
constexpr int64_t TgaPixelsPerByte = 64;
// Formats that store their pixels plainly, in bits or in text (XBM, XPM, PBM, PGM, PPM, WBMP):
// eight pixels to a byte at most.
constexpr int64_t PlainPixelsPerByte = 8;

// A product that saturates instead of overflowing; both factors are not negative.
int64_t Times(int64_t A, int64_t B)
{
    if (A == 0 || B == 0)
        return 0;
    if (A > std::numeric_limits<int64_t>::max() / B)
        return std::numeric_limits<int64_t>::max();
    return A * B;
}

int64_t BmpFillable(const QByteArray &Bytes)
{
    const uint32_t headerBytes = Le32(Bytes, 14);
    // The oldest header (12 bytes) knows no compression.
    const int bitsPerPixel = headerBytes == 12 ? Le16(Bytes, 24) : Le16(Bytes, 28);
    const uint32_t compression = headerBytes == 12 ? 0 : Le32(Bytes, 30);
    switch (compression) {
    case 0: // plain
    case 3: // bit fields
    case 6: // bit fields with alpha
        return Times(Bytes.size(), 8) / std::max(1, bitsPerPixel);
    case 1: // 8-bit runs
    case 2: // 4-bit runs
        return Times(Bytes.size(), BmpRlePixelsPerByte);
    default:
        return NoBound;
    }
}

// The coding of the JPEG's frame: its start-of-frame marker, or 0 when the markers before the
// first scan hold none.
int JpegFrameMarker(const QByteArray &Bytes)
{
    qsizetype at = 2;
    while (at + 4 <= Bytes.size()) {
        if (uint8_t(Bytes[at]) != 0xFF)
            return 0;
        while (at < Bytes.size() && uint8_t(Bytes[at]) == 0xFF)
            ++at;
        if (at >= Bytes.size())
            return 0;
        const int marker = uint8_t(Bytes[at++]);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        if (marker == 0xDA || marker == 0xD9)
            return 0;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue;
        at += Be16(Bytes, at);
    }
    return 0;
}

int64_t JpegFillable(const QByteArray &Bytes)
{
    const int marker = JpegFrameMarker(Bytes);
    // Arithmetic coding (the frames from C9 on) can spend far less than a bit on a data unit:
    // its bytes set no bound a picture could not reach.
    if (marker == 0 || marker >= 0xC9)
        return NoBound;
    return Times(Bytes.size(), JpegPixelsPerByte);
}

// The compression of a TIFF page, from the page's directory (1, none, when it names none); 0 when
// the page or its directory lies outside the bytes.
uint32_t TiffCompression(const QByteArray &Bytes, int Page)
{
    const bool little = Bytes.startsWith("II");
    const auto u16 = [&](qsizetype At) {
        return little ? Le16(Bytes, At) : Be16(Bytes, At);
    };
    const auto u32 = [&](qsizetype At) {
        return little ? Le32(Bytes, At) : Be32(Bytes, At);
    };
    qsizetype directory = u32(4);
    for (int page = 0; page < Page && directory > 0; ++page)
        directory = u32(directory + 2 + 12 * qsizetype(u16(directory)));
    if (directory <= 0 || directory + 2 > Bytes.size())
        return 0;
    const int entries = u16(directory);
    for (int i = 0; i < entries; ++i) {
        const qsizetype entry = directory + 2 + 12 * qsizetype(i);
        if (entry + 12 > Bytes.size())
            return 0;
        if (u16(entry) != 259)
            continue;
        switch (u16(entry + 2)) {
        case 3:
            return u16(entry + 8);
        case 4:
            return u32(entry + 8);
        default:
            return 0;
        }
    }
    return 1;
}

int64_t TiffFillable(const QByteArray &Bytes, const QSize &Declared, int Page)
{
    const int64_t bits = Times(Bytes.size(), 8);
    switch (TiffCompression(Bytes, Page)) {
    case 1: // none: a pixel takes a bit at least
        return bits;
    case 2: // CCITT modified Huffman
    case 3: // CCITT group 3
    case 4: // CCITT group 4
    case 32771: // CCITT modified Huffman, word-aligned
        // A row as its predecessor costs a bit in the two-dimensional codings.
        return Times(bits, std::max(1, Declared.width()));
    case 5: // LZW
        return Times(bits, TiffLzwBytesPerByte);
    case 6: // JPEG of the first kind
    case 7: // JPEG
        return Times(Bytes.size(), JpegPixelsPerByte);
    case 8: // deflate
    case 32946: // deflate, the older code
        return Times(bits, DeflateBytesPerByte);
    case 32773: // PackBits
        return Times(bits, PackBitsBytesPerByte);
    default: // a page outside the bytes, or a coding without a bound of its own
        return NoBound;
    }
}

} // namespace

int64_t GifFillablePixels(int64_t FileBytes)
{
    return std::max<int64_t>(0, FileBytes) * 4 * 4096;
}

namespace {

// The first image descriptor (left, top, width, height), walking the blocks before it as Qt's GIF
// decoder does: a graphic control or application extension first takes a block of the size its
// first byte gives (even of none), then sub-blocks until one of no bytes, as every other
// extension does. Nothing when the bytes end first or hold a block Qt stops at.
std::optional<QRect> GifFirstFrame(const QByteArray &Bytes)
{
    const uint8_t flags = uint8_t(Bytes[10]);
    qsizetype at = 13;
    if (flags & 0x80)
        at += 3 * (qsizetype(2) << (flags & 0x07));
    while (at < Bytes.size()) {
        const uint8_t introducer = uint8_t(Bytes[at++]);
        if (introducer == 0x2C) {
            // Qt takes the frame once its nine bytes, flags included, are read.
            if (at + 9 > Bytes.size())
                return std::nullopt;
            return QRect(Le16(Bytes, at), Le16(Bytes, at + 2), Le16(Bytes, at + 4),
                         Le16(Bytes, at + 6));
        }
        if (introducer != 0x21 || at >= Bytes.size())
            return std::nullopt;
        const uint8_t label = uint8_t(Bytes[at++]);
        if (label == 0xF9 || label == 0xFF) {
            if (at >= Bytes.size())
                return std::nullopt;
            at += 1 + qsizetype(uint8_t(Bytes[at]));
        }
        for (;;) {
            if (at >= Bytes.size())
                return std::nullopt;
            const qsizetype block = uint8_t(Bytes[at++]);
            if (block == 0)
                break;
            at += block;
        }
    }
    return std::nullopt;
}

} // namespace

QSize GifCanvasSize(const QByteArray &Bytes)
{
    if (!Bytes.startsWith("GIF87a") && !Bytes.startsWith("GIF89a"))
        return {};
    if (Bytes.size() < 13)
        return {};
    QSize canvas(Le16(Bytes, 6), Le16(Bytes, 8));
    // Qt's decoder makes a side of 0 as large as the first frame reaches (Qt 6.4: also a side
    // above ten times the frame's and above 163840, which a side of 16 bits never is; its size()
    // answers with a lower threshold, 200, but the decoded canvas is the logical screen).
    if (canvas.width() == 0 || canvas.height() == 0) {
        if (const std::optional<QRect> frame = GifFirstFrame(Bytes)) {
            if (canvas.width() == 0)
                canvas.setWidth(frame->left() + frame->width());
            if (canvas.height() == 0)
                canvas.setHeight(frame->top() + frame->height());
        }
    }
    return canvas;
}

bool GifCanvasBeyondItsBytes(const QByteArray &Bytes)
{
    const QSize canvas = GifCanvasSize(Bytes);
    return canvas.isValid()
        && int64_t(canvas.width()) * canvas.height() > GifFillablePixels(Bytes.size());
}

bool TPictureFill::BeyondItsBytes() const
{
    return Fillable >= 0 && Declared.isValid()
        && int64_t(Declared.width()) * Declared.height() > Fillable;
}

TPictureFill
PictureFill(const QByteArray &Bytes, const QByteArray &QtFormat, const QSize &Declared, int Page)
{
    TPictureFill fill;
    fill.Declared = Declared;
    fill.Bytes = Bytes.size();
    const QByteArray format = QtFormat.toLower();
    if (format == "gif") {
        // Every frame is composed on the canvas, whatever size Qt's reader reports.
        fill.Declared = GifCanvasSize(Bytes);
        fill.Fillable = GifFillablePixels(Bytes.size());
    } else if (format == "bmp") {
        fill.Fillable = BmpFillable(Bytes);
    } else if (format == "jpeg" || format == "jpg") {
        fill.Fillable = JpegFillable(Bytes);
    } else if (format == "tiff" || format == "tif") {
        fill.Fillable = TiffFillable(Bytes, Declared, Page);
    } else if (format == "png" || format == "mng" || format == "ico" || format == "cur") {
        // Icons hold PNG pictures or plain bitmaps, the plain ones filling fewer pixels.
        fill.Fillable = Times(Bytes.size(), DeflateBytesPerByte * 8);
    } else if (format == "tga") {
        fill.Fillable = Times(Bytes.size(), TgaPixelsPerByte);
    } else if (format == "xbm" || format == "xpm" || format == "pbm" || format == "pgm"
               || format == "ppm" || format == "pbmraw" || format == "pgmraw" || format == "ppmraw"
               || format == "wbmp") {
        fill.Fillable = Times(Bytes.size(), PlainPixelsPerByte);
    }
    // Vector pictures (SVG), WebP (whose lossless coding may spend no bit on a pixel), icon sets
    // of fixed sizes and the program's own format (its bitmap is checked once unpacked) have no
    // bound from their bytes.
    return fill;
}

TPictureFill PictureFill(const QByteArray &Bytes)
{
    EnsureImageAllocationLimit();
    // Each question to a reader of its own: Qt's handlers leave the device wherever their last
    // question left it.
    const auto reader = [&Bytes](const QByteArray &Format, auto &&Ask) {
        QBuffer buffer;
        buffer.setData(Bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader imageReader(&buffer, Format);
        imageReader.setAutoTransform(false);
        return Ask(imageReader);
    };
    const QByteArray format = reader(
        {}, [](QImageReader &Reader) { return Reader.canRead() ? Reader.format() : QByteArray(); });
    if (format.isEmpty()) {
        TPictureFill fill;
        fill.Bytes = Bytes.size();
        return fill;
    }
    const QSize size = reader(format, [](QImageReader &Reader) { return Reader.size(); });
    return PictureFill(Bytes, format, size);
}

QImage FillableImageFromData(const QByteArray &Bytes, const char *Format)
{
    if (PictureFill(Bytes).BeyondItsBytes())
        return {};
    return QImage::fromData(Bytes, Format);
}

} // namespace opv
