// Pixel formats of the picture classes: their Qt stand-ins, default palettes, and the copies in
// and out of locked memory in the published layouts.
#include "gdiplus/MyGDIPOBJ_ImageNative.h"

#include <QColor>
#include <QImageReader>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace opv {

// Qt keeps one limit for the whole process, so the first call from any thread sets it and later
// calls do nothing. It has to run before a reader decodes a large picture.
void EnsureImageAllocationLimit()
{
    // Qt refuses pictures above 128 MB of pixels. Photos from current cameras (50 megapixels and
    // more, 16 bits per channel in TIFF) need several times that; 1 GB still keeps a damaged or
    // hostile header from reserving arbitrary memory.
    static std::once_flag once;
    // Qt takes the limit in megabytes, and the shift by 20 turns bytes into them: 1073741824 >> 20
    // is 1024.
    std::call_once(once, [] { QImageReader::setAllocationLimit(int(MaxImageBytes >> 20)); });
}

int64_t ImageByteLimit()
{
    return MaxImageBytes;
}

// StorageFormatOf answers ARGB32 for a format it does not list, so only this test tells an unknown
// format from a real 32-bit one. A format added here needs its case there too, unless ARGB32 suits
// it.
bool IsKnownPixelFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppGrayScale:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case PixelFormat48bppRGB:
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB:
        return true;
    default:
        return false;
    }
}

QImage::Format StorageFormatOf(PixelFormat format)
{
    switch (format) {
    case PixelFormat1bppIndexed:
        return QImage::Format_Mono;
    case PixelFormat4bppIndexed:
    // 4-bit pixels are held one to a byte, and ReadPixels and WritePixels pack and unpack the half
    // bytes at the border to the caller's memory.
    case PixelFormat8bppIndexed:
        return QImage::Format_Indexed8;
    case PixelFormat16bppGrayScale:
        return QImage::Format_Grayscale16;
    case PixelFormat16bppRGB555:
        return QImage::Format_RGB555;
    case PixelFormat16bppRGB565:
        return QImage::Format_RGB16;
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
        return QImage::Format_RGB32;
    case PixelFormat32bppPARGB:
        return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat48bppRGB:
        return QImage::Format_RGBX64;
    case PixelFormat64bppARGB:
        return QImage::Format_RGBA64;
    case PixelFormat64bppPARGB:
        return QImage::Format_RGBA64_Premultiplied;
    // ToStorage and WritePixels keep 1555 pixels in ARGB32 as expanded five-bit channels with an
    // alpha of 0 or 255.
    case PixelFormat16bppARGB1555:
    case PixelFormat32bppARGB:
    default:
        return QImage::Format_ARGB32;
    }
}

// The position of an entry is the pixel value that selects it, so the order matters as much as the
// colours. A format without a palette gets an empty list.
std::vector<ARGB> DefaultPalette(PixelFormat format)
{
    // The sixteen colours of the standard system palette.
    static constexpr std::array<ARGB, 16> system16
        = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
           0xFF008080, 0xFF808080, 0xFFC0C0C0, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
           0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    std::vector<ARGB> palette;
    if (format == PixelFormat1bppIndexed) {
        palette = {0xFF000000, 0xFFFFFFFF};
    } else if (format == PixelFormat4bppIndexed) {
        palette.assign(system16.begin(), system16.end());
    } else if (format == PixelFormat8bppIndexed) {
        // The halftone palette: the system colours, the 6 x 6 x 6 colour cube, black for the rest.
        palette.assign(system16.begin(), system16.end());
        // Steps of 51 reach from 0 to 255 in six levels. The entry for a cube colour is 16 + 36 *
        // red + 6 * green + blue, so pure red (5, 0, 0) is entry 196.
        for (int red = 0; red < 6; ++red)
            for (int green = 0; green < 6; ++green)
                for (int blue = 0; blue < 6; ++blue)
                    palette.push_back(0xFF000000u | uint32_t(red * 51) << 16
                                      | uint32_t(green * 51) << 8 | uint32_t(blue * 51));
        // 16 system colours and 216 cube colours make 232 entries; the last 24 are filled with
        // black so that every byte value has a colour.
        palette.resize(256, 0xFF000000);
    }
    return palette;
}

// Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which round up to 4
// words or 16 bytes. The product is formed in 64 bits so that a large width does not overflow
// before the division.
int32_t StrideOf(int32_t width, PixelFormat format)
{
    const int64_t bits = int64_t(width) * GetPixelFormatSize(format);
    return int32_t((bits + 31) / 32 * 4);
}

namespace {

QList<QRgb> ColorTableOf(const std::vector<ARGB> &palette)
{
    return QList<QRgb>(palette.begin(), palette.end());
}

// An indexed copy that keeps every colour exactly; null when there are more than maxColors.
QImage ExactIndexed(const QImage &image, int maxColors)
{
    // An indexed picture that fits keeps its table as it is, including the order and any unused or
    // repeated entries.
    if (image.format() == QImage::Format_Indexed8 && image.colorCount() <= maxColors)
        return image;
    // Colours are compared with their alpha, so two pixels that differ in nothing but alpha take
    // two entries.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> table;
    // Maps a colour to its position in table. Positions are given out in the order in which
    // colours first appear, row by row from the top.
    QHash<QRgb, int> index;
    QImage result(source.size(), QImage::Format_Indexed8);
    if (result.isNull())
        return {};
    // Runs of one colour (a large canvas around a small picture) are looked up once.
    QRgb lastColor = 0;
    uchar lastIndex = 0;
    // lastColor starts as 0, which is also the real colour transparent black. Without this flag a
    // first pixel of that colour would be given index 0 and never enter the table.
    bool haveLast = false;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *target = result.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            if (haveLast && row[x] == lastColor) {
                target[x] = lastIndex;
                continue;
            }
            auto found = index.constFind(row[x]);
            if (found == index.constEnd()) {
                // One colour too many ends the attempt at once; ToStorage then falls back to the
                // default palette.
                if (table.size() >= maxColors)
                    return {};
                found = index.insert(row[x], int(table.size()));
                table.push_back(row[x]);
            }
            lastColor = row[x];
            lastIndex = uchar(found.value());
            haveLast = true;
            target[x] = lastIndex;
        }
    }
    result.setColorTable(table);
    return result;
}

// Repeats the top three bits in the low ones, so that 0 stays 0 and 31 becomes 255; 16 becomes
// 132. Shifting the result right by 3 gives the five bits back, so repeated conversions do not
// drift.
uint8_t Expand5(uint32_t value)
{
    return uint8_t((value << 3) | (value >> 2));
}

} // namespace

namespace {

// RGB32 pixels of area get the fourth byte Qt reads them by: 0xFF.
void MakeOpaque(QImage &image, const QRect &area)
{
    // The bottom and right of a QRect are the last row and column inside it, hence the inclusive
    // comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            row[x] |= 0xFF000000u;
    }
}

// Reads through constScanLine, which never detaches the picture, and stops at the first pixel that
// is not opaque. The picture must have 32-bit pixels.
bool IsOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

// The picture is taken by value so that the cases below can move it into the conversion, where Qt
// may reuse pixels that nobody else holds. Indexed formats first try to keep the exact colours and
// only then map them to the default palette.
QImage ToStorage(QImage image, PixelFormat format)
{
    if (image.isNull())
        return {};
    // Read before image is moved from. The picture built by ExactIndexed starts with a resolution
    // of its own, so the values are set again on the result at the end.
    const int dotsPerMeterX = image.dotsPerMeterX();
    const int dotsPerMeterY = image.dotsPerMeterY();
    QImage result;
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed: {
        // 2, 16 or 256 colours for 1, 4 and 8 bits.
        const int maxColors = 1 << GetPixelFormatSize(format);
        QImage exact = ExactIndexed(image, maxColors);
        if (exact.isNull()) {
            exact = image.convertToFormat(QImage::Format_Indexed8,
                                          ColorTableOf(DefaultPalette(format)),
                                          Qt::ThresholdDither | Qt::AvoidDither);
        }
        // The conversion uses the table of the indexed picture itself, so a picture of two
        // arbitrary colours keeps them instead of becoming black and white.
        result = format == PixelFormat1bppIndexed
            ? exact.convertToFormat(QImage::Format_Mono, exact.colorTable())
            : exact;
        break;
    }
    case PixelFormat16bppARGB1555: {
        result = std::move(image).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < result.height(); ++y) {
            QRgb *row = reinterpret_cast<QRgb *>(result.scanLine(y));
            for (int x = 0; x < result.width(); ++x) {
                const QRgb pixel = row[x];
                // Rounds each pixel to what 1555 can hold, so that reading it back later loses
                // nothing more: red 200 becomes 25 in five bits and 206 when expanded. Alpha 127
                // turns into 0 and 128 into 255.
                row[x] = qRgba(
                    Expand5(uint32_t(qRed(pixel)) >> 3), Expand5(uint32_t(qGreen(pixel)) >> 3),
                    Expand5(uint32_t(qBlue(pixel)) >> 3), qAlpha(pixel) >= 128 ? 255 : 0);
            }
        }
        break;
    }
    case PixelFormat24bppRGB: {
        // Qt leaves RGB32 as it is, and pixels of 32-bit RGB from the caller's memory may carry
        // any fourth byte: 24-bit pixels are drawn as they are stored, so they must be opaque.
        // A picture handed over as the only holder of its pixels is made opaque in place.
        const bool rgb32 = image.format() == QImage::Format_RGB32;
        result = std::move(image).convertToFormat(QImage::Format_RGB32);
        // The test comes first because writing through scanLine would copy pixels that another
        // picture still shares, even when there is nothing to change.
        if (rgb32 && !IsOpaque(result))
            MakeOpaque(result, result.rect());
        break;
    }
    default:
        result = std::move(image).convertToFormat(StorageFormatOf(format));
        break;
    }
    result.setDotsPerMeterX(dotsPerMeterX);
    result.setDotsPerMeterY(dotsPerMeterY);
    return result;
}

namespace {

// The 16-bit formats of the published list hold linear light in 0 to 8192.
struct TLinearTables
{
    // Indexed by an 8-bit channel value, with a gamma of 2.2: 0 gives 0, 128 gives 1798 and 255
    // gives 8192.
    std::array<uint16_t, 256> ToLinear {};
    TLinearTables()
    {
        for (int value = 0; value < 256; ++value)
            ToLinear[size_t(value)]
                = uint16_t(std::nearbyint(std::pow(value / 255.0, 2.2) * 8192.0));
    }
    // The inverse of the table: 1798 gives 128 again. Sixteen bits can hold values above 8192, and
    // these are cut to 255, as the result would not fit a byte.
    static uint8_t FromLinear(uint32_t linear)
    {
        if (linear >= 8192)
            return 255;
        return uint8_t(std::nearbyint(std::pow(linear / 8192.0, 1.0 / 2.2) * 255.0));
    }
};

// The tables are built on the first call; the language makes that safe when several threads arrive
// together.
const TLinearTables &LinearTables()
{
    static const TLinearTables tables;
    return tables;
}

// Writes byte by byte, so the target needs no alignment and the byte order of the machine does not
// matter.
void PutLE16(uint8_t *target, uint16_t value)
{
    target[0] = uint8_t(value);
    target[1] = uint8_t(value >> 8);
}

uint16_t GetLE16(const uint8_t *source)
{
    return uint16_t(source[0] | source[1] << 8);
}

// The Qt format whose memory layout is the published one, or Invalid where none exists.
QImage::Format SameLayoutFormat(PixelFormat format)
{
    // This differs from StorageFormatOf for 24 bits: the published layout is three bytes with blue
    // first, while the storage has four. Formats that end as Invalid are packed by hand in
    // ReadPixels and WritePixels.
    switch (format) {
    case PixelFormat1bppIndexed:
        return QImage::Format_Mono;
    case PixelFormat8bppIndexed:
        return QImage::Format_Indexed8;
    case PixelFormat16bppGrayScale:
        return QImage::Format_Grayscale16;
    case PixelFormat16bppRGB555:
        return QImage::Format_RGB555;
    case PixelFormat16bppRGB565:
        return QImage::Format_RGB16;
    case PixelFormat24bppRGB:
        return QImage::Format_BGR888;
    case PixelFormat32bppRGB:
        return QImage::Format_RGB32;
    case PixelFormat32bppARGB:
        return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return QImage::Format_Invalid;
    }
}

// The bytes that pixels really occupy, without the padding of the stride: 5 pixels of 4 bits need
// 3 bytes.
int BytesOfRow(int width, PixelFormat format)
{
    return int((int64_t(width) * GetPixelFormatSize(format) + 7) / 8);
}

} // namespace

// Tries the cheapest way first: a direct row copy, then a conversion by Qt to the same layout,
// then packing by hand. The area must lie inside the picture. Row y starts at scan0 + y * stride,
// so a negative stride runs towards lower addresses.
void ReadPixels(
    const QImage &storage, const QRect &area, PixelFormat format, uint8_t *scan0, int32_t stride)
{
    // A picture stored in the locked layout is copied row by row, with no whole-picture copy.
    const QImage::Format same = SameLayoutFormat(format);
    // Indexed formats are left out because 1-bit rows cannot be addressed in whole bytes: the
    // depth of 1 divided by 8 would give a pixel size of 0.
    if (same != QImage::Format_Invalid && same == storage.format()
        && !IsIndexedPixelFormat(format)) {
        const int pixelBytes = storage.depth() / 8;
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(scan0 + int64_t(y) * stride,
                        storage.constScanLine(area.y() + y) + area.x() * pixelBytes,
                        size_t(area.width() * pixelBytes));
        return;
    }
    // The copy moves the area to the origin, so the first pixel of a 1-bit row starts at a byte
    // boundary whatever the x of the area was.
    const QImage part = storage.copy(area);
    const int width = area.width();
    const int height = area.height();
    if (same != QImage::Format_Invalid) {
        QImage converted = part.format() == same ? part
            : IsIndexedPixelFormat(format)       ? part.convertToFormat(same, part.colorTable())
                                                 : part.convertToFormat(same);
        // Only the bytes of the pixels are written; the padding up to the stride keeps what the
        // caller had there.
        const int rowBytes = BytesOfRow(width, format);
        for (int y = 0; y < height; ++y)
            std::memcpy(scan0 + int64_t(y) * stride, converted.constScanLine(y), size_t(rowBytes));
        return;
    }
    if (format == PixelFormat4bppIndexed) {
        const QImage indexed = part.format() == QImage::Format_Indexed8
            ? part
            : part.convertToFormat(QImage::Format_Indexed8, part.colorTable());
        for (int y = 0; y < height; ++y) {
            uint8_t *row = scan0 + int64_t(y) * stride;
            // The half bytes are joined in with OR below, so the row must start at zero.
            std::memset(row, 0, size_t(BytesOfRow(width, format)));
            const uchar *source = indexed.constScanLine(y);
            // The left pixel of each pair goes to the high half: pixel 2 is the high and pixel 3
            // the low half of byte 1.
            for (int x = 0; x < width; ++x)
                row[x / 2] |= uint8_t((source[x] & 0x0F) << (x % 2 == 0 ? 4 : 0));
        }
        return;
    }
    if (format == PixelFormat16bppARGB1555) {
        const QImage argb = part.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            uint8_t *row = scan0 + int64_t(y) * stride;
            const QRgb *source = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = source[x];
                // Alpha is the top bit, followed by five bits each of red, green and blue: opaque
                // pure red is 0x8000 | 31 << 10, or 0xFC00.
                const uint16_t value
                    = uint16_t((qAlpha(pixel) >= 128 ? 0x8000 : 0) | (qRed(pixel) >> 3) << 10
                               | (qGreen(pixel) >> 3) << 5 | (qBlue(pixel) >> 3));
                PutLE16(row + x * 2, value);
            }
        }
        return;
    }
    // 48 and 64 bits: blue, green, red (, alpha) as linear 16-bit values.
    const bool premultiplied = format == PixelFormat64bppPARGB;
    const bool hasAlpha = format != PixelFormat48bppRGB;
    // For the premultiplied format the colours are multiplied by alpha first, and the products
    // then go through the linear table.
    const QImage argb = part.convertToFormat(premultiplied ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_ARGB32);
    const auto &toLinear = LinearTables().ToLinear;
    const int pixelBytes = hasAlpha ? 8 : 6;
    for (int y = 0; y < height; ++y) {
        uint8_t *row = scan0 + int64_t(y) * stride;
        const QRgb *source = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = source[x];
            uint8_t *target = row + x * pixelBytes;
            PutLE16(target, toLinear[size_t(qBlue(pixel))]);
            PutLE16(target + 2, toLinear[size_t(qGreen(pixel))]);
            PutLE16(target + 4, toLinear[size_t(qRed(pixel))]);
            // Alpha is scaled evenly, without the gamma of the colours, and rounded by the 127:
            // 255 gives 8192 and 128 gives 4112.
            if (hasAlpha)
                PutLE16(target + 6, uint16_t((qAlpha(pixel) * 8192 + 127) / 255));
        }
    }
}

// The reverse of ReadPixels: matching layouts are copied directly, others are first gathered in a
// picture of the area's size and then converted to the storage format. The palette of the storage
// is never changed.
void WritePixels(
    QImage &storage, const QRect &area, PixelFormat format, const uint8_t *scan0, int32_t stride)
{
    const int width = area.width();
    const int height = area.height();
    const QImage::Format same = SameLayoutFormat(format);
    if (same != QImage::Format_Invalid && same == storage.format()
        && !IsIndexedPixelFormat(format)) {
        const int pixelBytes = storage.depth() / 8;
        for (int y = 0; y < height; ++y)
            std::memcpy(storage.scanLine(area.y() + y) + area.x() * pixelBytes,
                        scan0 + int64_t(y) * stride, size_t(width * pixelBytes));
        // The caller's fourth byte is no alpha; Qt reads RGB32 as opaque only where it is 0xFF.
        if (storage.format() == QImage::Format_RGB32)
            MakeOpaque(storage, area);
        return;
    }
    // Holds the caller's pixels at the origin. If it cannot be allocated, the function returns
    // with the storage untouched, and the caller is not told.
    QImage incoming;
    if (same != QImage::Format_Invalid) {
        incoming = QImage(width, height, same);
        if (incoming.isNull())
            return;
        // The caller's indexes refer to the palette of the stored picture, so the gathered picture
        // needs the same table before any conversion.
        if (IsIndexedPixelFormat(format))
            incoming.setColorTable(storage.colorTable());
        const int rowBytes = BytesOfRow(width, format);
        for (int y = 0; y < height; ++y)
            std::memcpy(incoming.scanLine(y), scan0 + int64_t(y) * stride, size_t(rowBytes));
    } else if (format == PixelFormat4bppIndexed) {
        incoming = QImage(width, height, QImage::Format_Indexed8);
        if (incoming.isNull())
            return;
        incoming.setColorTable(storage.colorTable());
        for (int y = 0; y < height; ++y) {
            const uint8_t *row = scan0 + int64_t(y) * stride;
            uchar *target = incoming.scanLine(y);
            for (int x = 0; x < width; ++x)
                target[x] = uchar(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        }
    } else if (format == PixelFormat16bppARGB1555) {
        incoming = QImage(width, height, QImage::Format_ARGB32);
        if (incoming.isNull())
            return;
        for (int y = 0; y < height; ++y) {
            const uint8_t *row = scan0 + int64_t(y) * stride;
            QRgb *target = reinterpret_cast<QRgb *>(incoming.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uint16_t value = GetLE16(row + x * 2);
                // Undoes the packing in ReadPixels: 0xFC00 gives red 31, expanded to 255, no green
                // or blue, and an alpha of 255.
                target[x] = qRgba(Expand5((value >> 10) & 0x1F), Expand5((value >> 5) & 0x1F),
                                  Expand5(value & 0x1F), (value & 0x8000) ? 255 : 0);
            }
        }
    } else {
        const bool premultiplied = format == PixelFormat64bppPARGB;
        const bool hasAlpha = format != PixelFormat48bppRGB;
        incoming
            = QImage(width, height,
                     premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
        if (incoming.isNull())
            return;
        const int pixelBytes = hasAlpha ? 8 : 6;
        for (int y = 0; y < height; ++y) {
            const uint8_t *row = scan0 + int64_t(y) * stride;
            QRgb *target = reinterpret_cast<QRgb *>(incoming.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uint8_t *source = row + x * pixelBytes;
                // Adding half of 8192 rounds to the nearest value: 4112 gives 128 again. Values
                // above 8192 are cut to 255, and 48-bit pixels are opaque.
                const int alpha
                    = hasAlpha ? std::min(255, (GetLE16(source + 6) * 255 + 4096) / 8192) : 255;
                int blue = TLinearTables::FromLinear(GetLE16(source));
                int green = TLinearTables::FromLinear(GetLE16(source + 2));
                int red = TLinearTables::FromLinear(GetLE16(source + 4));
                // Qt expects no premultiplied channel to exceed its alpha. Colour and alpha are
                // converted by different curves here, so the limit has to be applied again.
                if (premultiplied) {
                    red = std::min(red, alpha);
                    green = std::min(green, alpha);
                    blue = std::min(blue, alpha);
                }
                target[x] = qRgba(red, green, blue, alpha);
            }
        }
    }

    // Eight pixels share a byte and the area may start inside one, so the bits are set one by one
    // instead of by a row copy that would overwrite neighbours. The mask keeps the index at 0 or
    // 1.
    if (storage.format() == QImage::Format_Mono || storage.format() == QImage::Format_MonoLSB) {
        const QImage indexed = incoming.format() == QImage::Format_Indexed8
            ? incoming
            : incoming.convertToFormat(QImage::Format_Indexed8, storage.colorTable());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                storage.setPixel(area.x() + x, area.y() + y, indexed.pixelIndex(x, y) & 1);
        return;
    }
    // For an indexed storage the colours are matched to its present palette without dithering;
    // pixels that arrive as 8-bit indexes are stored unchanged.
    const QImage converted = incoming.format() == storage.format() ? incoming
        : storage.format() == QImage::Format_Indexed8              ? incoming.convertToFormat(
                           QImage::Format_Indexed8, storage.colorTable(), Qt::ThresholdDither | Qt::AvoidDither)
                                                      : incoming.convertToFormat(storage.format());
    const int pixelBytes = storage.depth() / 8;
    for (int y = 0; y < height; ++y)
        std::memcpy(storage.scanLine(area.y() + y) + area.x() * pixelBytes,
                    converted.constScanLine(y), size_t(width * pixelBytes));
}

namespace {

// A large block together with its size, which is needed again to free it and to find out whether
// it fits another picture.
struct TPixelBlock
{
    void *Data;
    size_t Bytes;
};

// The memory kept while keepers live; pictures may go in any thread.
struct TKeptPixels
{
    // Guards both the count and the block below.
    std::mutex Lock;
    // The number of living TPixelMemoryKeeper objects; at 0 nothing is kept.
    int32_t Keepers = 0;
    // At most one block waits here, and null data means none. The slot owns its memory until
    // ZeroedBlock takes it or it is swapped out to be freed.
    TPixelBlock Block {nullptr, 0};
};

// Never destroyed: a picture may be freed after the program's statics are gone.
TKeptPixels &KeptPixels()
{
    static TKeptPixels *const kept = new TKeptPixels;
    return *kept;
}

// Qt calls this when the last QImage sharing the pixels goes away. While a keeper lives, the block
// changes places with the kept one, so the latest block stays and the earlier one is freed.
void FreePixelBlock(void *info)
{
    auto *block = static_cast<TPixelBlock *>(info);
    // The values are copied out so that the small record can be deleted at once; the memory itself
    // may live on in the slot.
    TPixelBlock freed = *block;
    delete block;
    {
        TKeptPixels &kept = KeptPixels();
        const std::lock_guard<std::mutex> lock(kept.Lock);
        if (kept.Keepers > 0)
            std::swap(freed, kept.Block);
    }
    // Done after the lock is released, so that giving back many megabytes does not hold up other
    // threads. It gets null and 0 when the block went into an empty slot.
    TLargeBlock::Free(freed.Data, freed.Bytes);
}

// Memory of that many bytes, all zero: the kept memory when it has that size.
void *ZeroedBlock(size_t bytes)
{
    void *data = nullptr;
    {
        TKeptPixels &kept = KeptPixels();
        const std::lock_guard<std::mutex> lock(kept.Lock);
        // Only an exact match is taken, so the size recorded for the new picture stays true.
        // Emptying the slot under the lock keeps two threads from getting the same memory.
        if (kept.Block.Data && kept.Block.Bytes == bytes)
            data = std::exchange(kept.Block, TPixelBlock {nullptr, 0}).Data;
    }
    if (!data)
        return TLargeBlock::Allocate(bytes);
    // Kept memory still holds the pixels of its previous picture. The block already belongs to
    // this call alone, so it is cleared outside the lock.
    std::memset(data, 0, bytes);
    return data;
}

} // namespace

// Keepers may overlap or nest, as they are merely counted. While one lives, pictures of equal byte
// size made one after the other reuse a single block.
TPixelMemoryKeeper::TPixelMemoryKeeper()
{
    TKeptPixels &kept = KeptPixels();
    const std::lock_guard<std::mutex> lock(kept.Lock);
    ++kept.Keepers;
}

// The last keeper to go takes the waiting block out under the lock and frees it afterwards;
// earlier ones only lower the count.
TPixelMemoryKeeper::~TPixelMemoryKeeper()
{
    TPixelBlock freed {nullptr, 0};
    {
        TKeptPixels &kept = KeptPixels();
        const std::lock_guard<std::mutex> lock(kept.Lock);
        if (--kept.Keepers == 0)
            std::swap(freed, kept.Block);
    }
    TLargeBlock::Free(freed.Data, freed.Bytes);
}

QImage ZeroedPixels(int32_t width, int32_t height, PixelFormat format)
{
    const QImage::Format storage = StorageFormatOf(format);
    // Rows as Qt lays them out: whole 32-bit words.
    const qsizetype rowBytes
        = (qsizetype(width) * QImage::toPixelFormat(storage).bitsPerPixel() + 31) / 32 * 4;
    const size_t bytes = size_t(rowBytes) * size_t(height);
    QImage pixels;
    if (TLargeBlock::ComesZeroed(bytes)) {
        // A page-sized picture (150 MB at 600 dpi) filled page by page cost more than painting
        // it; a large block comes zeroed and faulted in by one call.
        auto *block = new TPixelBlock {nullptr, bytes};
        block->Data = ZeroedBlock(bytes);
        if (!block->Data) {
            delete block;
            return {};
        }
        // The picture uses the block without a copy, and FreePixelBlock gets both the memory and
        // its record once the last sharer is gone.
        pixels = QImage(static_cast<uchar *>(block->Data), width, height, rowBytes, storage,
                        FreePixelBlock, block);
        // A null picture has not taken over the block, so it is released here by the same route.
        if (pixels.isNull()) {
            FreePixelBlock(block);
            return {};
        }
    } else {
        pixels = QImage(width, height, storage);
        if (pixels.isNull())
            return {};
        // Qt leaves the pixels of a new picture uninitialised.
        pixels.fill(0);
    }
    // Entry 0 of each default palette is black, so an indexed picture starts out black.
    if (IsIndexedPixelFormat(format))
        pixels.setColorTable(ColorTableOf(DefaultPalette(format)));
    return pixels;
}

// When shared comes back true, the picture and every QImage copied from it point into scan0, so
// that memory must outlive them all. When it is false, the picture owns its pixels.
QImage ImageOverMemory(
    int32_t width, int32_t height, int32_t stride, PixelFormat format, uint8_t *scan0, bool &shared)
{
    const QImage::Format same = SameLayoutFormat(format);
    // The storage of 24-bit pictures is 32-bit, except over the caller's memory, which must stay
    // shared with the caller.
    if (same != QImage::Format_Invalid && stride > 0 && !IsIndexedPixelFormat(format)) {
        shared = true;
        QImage image(scan0, width, height, stride, same);
        return image;
    }
    if (same != QImage::Format_Invalid && stride > 0) {
        // The indexes lie in the caller's memory, but the colour table belongs to the QImage.
        shared = true;
        QImage image(scan0, width, height, stride, same);
        image.setColorTable(ColorTableOf(DefaultPalette(format)));
        return image;
    }
    // Bottom-up rows and layouts Qt has no format for: a copy.
    shared = false;
    QImage storage(width, height, StorageFormatOf(format));
    if (storage.isNull())
        return {};
    if (IsIndexedPixelFormat(format))
        storage.setColorTable(ColorTableOf(DefaultPalette(format)));
    // With a negative stride scan0 is the top row and the next ones lie below it in memory;
    // WritePixels follows the sign, so the stored copy has its rows from top to bottom.
    WritePixels(storage, QRect(0, 0, width, height), format, scan0, stride);
    return storage;
}

QImage DrawablePixels(const TGPNativeImage &image)
{
    if (image.Pixels.isNull())
        return {};
    // A plain QImage copy would still point into the caller's memory, so foreign pixels are copied
    // in full. Pixels of our own are shared, and Qt separates them when either side writes.
    if (image.Pixels.format() == QImage::Format_ARGB32_Premultiplied)
        return image.ForeignMemory ? image.Pixels.copy() : image.Pixels;
    return image.Pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace opv
