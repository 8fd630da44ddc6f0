/*
 * Builds a metafile in memory through chained calls, each of which appends one record to FRecords.
 * The drawing methods arrange their arguments in file order and pass them to Words or Record,
 * which put the size and function in front and track the largest record. Methods that make a pen,
 * brush, font or palette also raise FObjects. Bytes comes last: it puts the headers before the
 * records, because their size fields and counts are known only then. The order of calls is the
 * order of playback, except for Placeable, which may be called at any point before Bytes.
 */
#pragma once
// Windows metafiles written record by record for the tests, in the published layout: an
// optional placeable header (key, bounds, units per inch, checksum), the 18-byte header, then
// records of a 32-bit size in words, the function and the parameter words.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace opv::test {

// A colour as the metafile stores it: red in the low byte.
constexpr uint32_t WmfRgb(int red, int green, int blue)
{
    // Each part must lie within 0 to 255, or it runs into the next one. WmfRgb(255, 128, 0) gives
    // 0x000080FF.
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}

struct TWmfPoint
{
    int x;
    int y;
};

class TWmfWriter
{
public:
    TWmfWriter &Placeable(int left, int top, int right, int bottom, int unitsPerInch)
    {
        FPlaceable = true;
        FBounds = {left, top, right, bottom};
        FUnitsPerInch = unitsPerInch;
        return *this;
    }

    // A record from its parameter bytes as they stand in the file (padded to whole words).
    TWmfWriter &Record(uint16_t function, QByteArray params)
    {
        // Sizes are counted in 16-bit words, so an odd byte would put the following records out of
        // step.
        if (params.size() % 2)
            params.append('\0');
        // The 3 stands for the record's own head, two words of size and one of function: 5
        // parameter bytes are padded to 6 and give 3 + 3 = 6 words.
        const uint32_t words = uint32_t(3 + params.size() / 2);
        Put32(FRecords, words);
        Put16(FRecords, function);
        FRecords.append(params);
        FMaxRecord = std::max(FMaxRecord, words);
        return *this;
    }

    // A record from its parameter words in file order (most records store their arguments
    // last to first).
    TWmfWriter &Words(uint16_t function, std::initializer_list<int> words)
    {
        QByteArray params;
        // The cast keeps the low 16 bits, so negative coordinates come out in two's complement: -1
        // is stored as 0xFFFF.
        for (int word : words)
            Put16(params, uint16_t(word));
        return Record(function, params);
    }

    // The raw bytes of a record whose size field may lie.
    TWmfWriter &Raw(const QByteArray &bytes)
    {
        // These bytes count towards the file size in the header, but neither towards the largest
        // record nor towards the objects.
        FRecords.append(bytes);
        return *this;
    }

    // ----- state -----
    TWmfWriter &MapMode(int mode) { return Words(0x0103, {mode}); }
    // The arguments go in last to first, so y precedes x here and in the other point records.
    TWmfWriter &WindowOrg(int x, int y) { return Words(0x020B, {y, x}); }
    TWmfWriter &WindowExt(int x, int y) { return Words(0x020C, {y, x}); }
    TWmfWriter &ViewportOrg(int x, int y) { return Words(0x020D, {y, x}); }
    TWmfWriter &ViewportExt(int x, int y) { return Words(0x020E, {y, x}); }
    TWmfWriter &BkMode(int mode) { return Words(0x0102, {mode}); }
    // A colour takes two words, the low one first: 0x000080FF is stored as 0x80FF, 0x0000.
    TWmfWriter &BkColor(uint32_t colour) { return Words(0x0201, {Low(colour), High(colour)}); }
    TWmfWriter &TextColor(uint32_t colour) { return Words(0x0209, {Low(colour), High(colour)}); }
    TWmfWriter &TextAlign(int align) { return Words(0x012E, {align}); }
    TWmfWriter &PolyFillMode(int mode) { return Words(0x0106, {mode}); }
    TWmfWriter &Rop2(int mode) { return Words(0x0104, {mode}); }
    TWmfWriter &SaveDC() { return Words(0x001E, {}); }
    TWmfWriter &RestoreDC(int which) { return Words(0x0127, {which}); }
    TWmfWriter &IntersectClipRect(int l, int t, int r, int b)
    {
        return Words(0x0416, {b, r, t, l});
    }
    TWmfWriter &ExcludeClipRect(int l, int t, int r, int b) { return Words(0x0415, {b, r, t, l}); }
    TWmfWriter &SelectClipRegion(int index) { return Words(0x012C, {index}); }

    // ----- objects -----
    TWmfWriter &Pen(int style, int width, uint32_t colour)
    {
        ++FObjects;
        // The width is stored as a point, of which the second word is written as 0.
        return Words(0x02FA, {style, width, 0, Low(colour), High(colour)});
    }
    TWmfWriter &Brush(int style, uint32_t colour, int hatch = 0)
    {
        ++FObjects;
        return Words(0x02FC, {style, Low(colour), High(colour), hatch});
    }
    TWmfWriter &Font(int height,
                     const QByteArray &face,
                     int weight = 400,
                     int escapement = 0,
                     bool italic = false,
                     int width = 0)
    {
        ++FObjects;
        QByteArray params;
        // The escapement is written twice because the font record has a second angle, the
        // orientation, after it.
        for (int word : {height, width, escapement, escapement, weight})
            Put16(params, uint16_t(word));
        params.append(char(italic ? 1 : 0)); // italic
        params.append(char(0)); // underline
        params.append(char(0)); // strike-out
        params.append(char(0)); // ANSI character set
        params.append(4, char(0)); // precision, clipping, quality, pitch and family
        params.append(face);
        // The face name ends with a zero byte. "Arial" gives 10 + 8 + 6 = 24 parameter bytes; a
        // name that leads to an odd total is padded by Record.
        params.append(char(0));
        return Record(0x02FB, params);
    }
    TWmfWriter &Palette(const std::vector<uint32_t> &colours)
    {
        ++FObjects;
        QByteArray params;
        Put16(params, 0x0300);
        Put16(params, uint16_t(colours.size()));
        // An entry is red, green, blue and a flag byte, which is just how a WmfRgb value falls out
        // in little-endian order.
        for (uint32_t colour : colours)
            Put32(params, colour);
        return Record(0x00F7, params);
    }
    // The index is a slot in the player's object table, where a new object takes the lowest free
    // slot: after Delete(0) the next object made is number 0 again.
    TWmfWriter &Select(int index) { return Words(0x012D, {index}); }
    TWmfWriter &Delete(int index) { return Words(0x01F0, {index}); }

    // ----- figures -----
    TWmfWriter &MoveTo(int x, int y) { return Words(0x0214, {y, x}); }
    TWmfWriter &LineTo(int x, int y) { return Words(0x0213, {y, x}); }
    TWmfWriter &Rectangle(int l, int t, int r, int b) { return Words(0x041B, {b, r, t, l}); }
    TWmfWriter &Ellipse(int l, int t, int r, int b) { return Words(0x0418, {b, r, t, l}); }
    TWmfWriter &RoundRect(int l, int t, int r, int b, int w, int h)
    {
        return Words(0x061C, {h, w, b, r, t, l});
    }
    // Arc 0x0817, pie 0x081A, chord 0x0830.
    TWmfWriter &
    ArcLike(uint16_t function, int l, int t, int r, int b, TWmfPoint start, TWmfPoint end)
    {
        // Fully reversed: the end point, the start point and then the rectangle from bottom to
        // left.
        return Words(function, {end.y, end.x, start.y, start.x, b, r, t, l});
    }
    TWmfWriter &Poly(uint16_t function, const std::vector<TWmfPoint> &points)
    {
        QByteArray params;
        Put16(params, uint16_t(points.size()));
        // Unlike the single-point records, point lists run forwards, with x before y.
        for (const TWmfPoint &point : points) {
            Put16(params, uint16_t(point.x));
            Put16(params, uint16_t(point.y));
        }
        return Record(function, params);
    }
    TWmfWriter &Polygon(const std::vector<TWmfPoint> &points) { return Poly(0x0324, points); }
    TWmfWriter &Polyline(const std::vector<TWmfPoint> &points) { return Poly(0x0325, points); }
    TWmfWriter &PolyPolygon(const std::vector<std::vector<TWmfPoint>> &polygons)
    {
        QByteArray params;
        Put16(params, uint16_t(polygons.size()));
        // All the point counts come before the first point. A triangle and a square give 2, 3, 4
        // and then 7 points, which is 1 + 2 + 14 = 17 parameter words.
        for (const auto &polygon : polygons)
            Put16(params, uint16_t(polygon.size()));
        for (const auto &polygon : polygons)
            for (const TWmfPoint &point : polygon) {
                Put16(params, uint16_t(point.x));
                Put16(params, uint16_t(point.y));
            }
        return Record(0x0538, params);
    }

    // ----- text -----
    TWmfWriter &TextOut(int x, int y, const QByteArray &text)
    {
        QByteArray params;
        // The count is the true length without the padding byte. "abc" is stored as 3, four text
        // bytes, y and x, so that y starts on a whole word.
        Put16(params, uint16_t(text.size()));
        params.append(text);
        if (text.size() % 2)
            params.append('\0');
        Put16(params, uint16_t(y));
        Put16(params, uint16_t(x));
        return Record(0x0521, params);
    }
    TWmfWriter &ExtTextOut(int x,
                           int y,
                           int options,
                           std::initializer_list<int> rect,
                           const QByteArray &text,
                           const std::vector<int> &dx = {})
    {
        QByteArray params;
        Put16(params, uint16_t(y));
        Put16(params, uint16_t(x));
        Put16(params, uint16_t(text.size()));
        Put16(params, uint16_t(options));
        // The rectangle is written just as given, so the list must be empty unless the options
        // announce one; otherwise its values would be read as text.
        for (int value : rect) // left, top, right, bottom
            Put16(params, uint16_t(value));
        params.append(text);
        if (text.size() % 2)
            params.append('\0');
        // The advances start on a word boundary after the padded text, one for each value given.
        for (int advance : dx)
            Put16(params, uint16_t(advance));
        return Record(0x0A32, params);
    }

    // ----- bitmaps -----
    // A device-independent bitmap of BGR colours given row by row from the top: 1, 4 and 8 bits
    // through a colour table of the distinct colours, 24 and 32 bits directly; bottom-up unless
    // topDown.
    static QByteArray
    Dib(const std::vector<std::vector<uint32_t>> &rows, int bitCount, bool topDown)
    {
        // There must be at least one row, and no row may be shorter than the first, whose length
        // sets the width.
        const int height = int(rows.size());
        const int width = int(rows.front().size());
        std::vector<uint32_t> table;
        // Colours enter the table in order of first appearance. There may be no more of them than
        // the depth can number (2, 16 or 256), or an index would spill into the neighbouring
        // pixel.
        if (bitCount <= 8)
            for (const auto &row : rows)
                for (uint32_t colour : row)
                    if (std::find(table.begin(), table.end(), colour) == table.end())
                        table.push_back(colour);
        QByteArray dib;
        Put32(dib, 40);
        Put32(dib, uint32_t(width));
        // A negative height is how the format marks rows stored from the top.
        Put32(dib, uint32_t(topDown ? -height : height));
        Put16(dib, 1);
        Put16(dib, uint16_t(bitCount));
        Put32(dib, 0); // uncompressed
        Put32(dib, 0);
        Put32(dib, 2835);
        Put32(dib, 2835);
        // For 24 and 32 bits the table is empty, so the count is 0 and the pixels follow the
        // header directly.
        Put32(dib, uint32_t(table.size()));
        Put32(dib, 0);
        for (uint32_t colour : table) {
            // Colour table entries are blue, green, red, reserved.
            dib.append(char((colour >> 16) & 0xFF));
            dib.append(char((colour >> 8) & 0xFF));
            dib.append(char(colour & 0xFF));
            dib.append('\0');
        }
        // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, and (72 + 31) /
        // 32 * 4 = 12 bytes.
        const int stride = (width * bitCount + 31) / 32 * 4;
        for (int i = 0; i < height; ++i) {
            const auto &row = rows[size_t(topDown ? i : height - 1 - i)];
            QByteArray line(stride, '\0');
            for (int x = 0; x < width; ++x) {
                const uint32_t colour = row[size_t(x)];
                if (bitCount <= 8) {
                    const int index
                        = int(std::find(table.begin(), table.end(), colour) - table.begin());
                    const int bit = x * bitCount;
                    // The leftmost pixel takes the highest bits of its byte. At 4 bits, pixel 0 is
                    // shifted by 8 - 4 - 0 = 4 and pixel 1 by 8 - 4 - 4 = 0.
                    line[bit / 8] = char(uchar(line[bit / 8]) | index << (8 - bitCount - bit % 8));
                } else {
                    // Three bytes are set per pixel, blue first; at 32 bits the fourth keeps the 0
                    // the line was filled with.
                    const int at = x * bitCount / 8;
                    line[at] = char((colour >> 16) & 0xFF);
                    line[at + 1] = char((colour >> 8) & 0xFF);
                    line[at + 2] = char(colour & 0xFF);
                }
            }
            dib.append(line);
        }
        return dib;
    }
    TWmfWriter &DibStretchBlt(int x,
                              int y,
                              int w,
                              int h,
                              int srcX,
                              int srcY,
                              int srcW,
                              int srcH,
                              const QByteArray &dib,
                              uint32_t rop = 0x00CC0020)
    {
        // The source size and origin come before the target's, each pair with the vertical value
        // first.
        return Blit(0x0B41, rop, {srcH, srcW, srcY, srcX, h, w, y, x}, dib);
    }
    TWmfWriter &StretchDib(
        int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH, const QByteArray &dib)
    {
        // The first word after the raster operation says the colours are RGB.
        return Blit(0x0F43, 0x00CC0020, {0, srcH, srcW, srcY, srcX, h, w, y, x}, dib);
    }
    TWmfWriter &DibBitBlt(int x, int y, int w, int h, int srcX, int srcY, const QByteArray &dib)
    {
        return Blit(0x0940, 0x00CC0020, {srcY, srcX, h, w, y, x}, dib);
    }
    // A block transfer: the raster operation, the words in file order, the picture.
    TWmfWriter &Blit(uint16_t function,
                     uint32_t rop,
                     std::initializer_list<int> words,
                     const QByteArray &picture)
    {
        QByteArray params;
        // The raster operation takes two words ahead of the arguments, so DibBitBlt has 3 + 2 + 6
        // = 11 words before its picture.
        Put32(params, rop);
        for (int word : words)
            Put16(params, uint16_t(word));
        return Record(function, params + picture);
    }

    // The older device bitmap in one bit per pixel, rows from the top; true is a set bit.
    static QByteArray MonoBitmap16(const std::vector<std::vector<bool>> &rows)
    {
        const int width = int(rows.front().size());
        // Rows of this older format are padded to 16 bits, not 32: 17 pixels take (17 + 15) / 16 *
        // 2 = 4 bytes.
        const int stride = (width + 15) / 16 * 2;
        QByteArray bitmap;
        for (int word : {0, width, int(rows.size()), stride})
            Put16(bitmap, uint16_t(word));
        bitmap.append(char(1)); // planes
        bitmap.append(char(1)); // bits per pixel
        for (const auto &row : rows) {
            QByteArray line(stride, '\0');
            // The leftmost pixel is the top bit, so pixel 9 sets 0x40 in the second byte.
            for (int x = 0; x < width; ++x)
                if (row[size_t(x)])
                    line[x / 8] = char(uchar(line[x / 8]) | 0x80 >> (x % 8));
            bitmap.append(line);
        }
        return bitmap;
    }
    TWmfWriter &StretchBlt(int x,
                           int y,
                           int w,
                           int h,
                           int srcX,
                           int srcY,
                           int srcW,
                           int srcH,
                           const QByteArray &bitmap16)
    {
        return Blit(0x0B23, 0x00CC0020, {srcH, srcW, srcY, srcX, h, w, y, x}, bitmap16);
    }
    TWmfWriter &DibPatternBrush(const QByteArray &dib)
    {
        ++FObjects;
        QByteArray params;
        Put16(params, 5); // a device-independent pattern
        Put16(params, 0); // colours are RGB
        return Record(0x0142, params + dib);
    }

    // The whole file; with the end record unless told otherwise.
    QByteArray Bytes(bool withEof = true) const
    {
        // Works on a copy, so Bytes can be called repeatedly, and more records can be added
        // afterwards.
        QByteArray records = FRecords;
        if (withEof) {
            // The end record is a bare head: 3 words, function 0.
            Put32(records, 3);
            Put16(records, 0);
        }
        QByteArray file;
        if (FPlaceable) {
            QByteArray placeable;
            Put32(placeable, 0x9AC6CDD7);
            Put16(placeable, 0);
            for (int value : FBounds)
                Put16(placeable, uint16_t(value));
            Put16(placeable, uint16_t(FUnitsPerInch));
            Put32(placeable, 0);
            // The checksum is the exclusive or of the ten words before it, so it has to be worked
            // out after the bounds and units are in place.
            uint16_t checksum = 0;
            for (int i = 0; i < 10; ++i)
                checksum ^= qFromLittleEndian<uint16_t>(placeable.constData() + i * 2);
            Put16(placeable, checksum);
            file.append(placeable);
        }
        Put16(file, 1); // in memory
        Put16(file, 9);
        Put16(file, 0x0300);
        // Counted in words from this 9-word header on, without the placeable one. A writer without
        // records gives 9 + 3 = 12 with the end record.
        Put32(file, uint32_t(9 + records.size() / 2));
        Put16(file, uint16_t(FObjects));
        // The end record bypasses Record, so its 3 words are the lower bound here.
        Put32(file, std::max<uint32_t>(FMaxRecord, 3));
        Put16(file, 0);
        file.append(records);
        return file;
    }

    static void Put16(QByteArray &bytes, uint16_t value)
    {
        // Low byte first, whatever the host's byte order: 0x1234 becomes 34 12.
        bytes.append(char(value & 0xFF));
        bytes.append(char(value >> 8));
    }
    static void Put32(QByteArray &bytes, uint32_t value)
    {
        Put16(bytes, uint16_t(value & 0xFFFF));
        Put16(bytes, uint16_t(value >> 16));
    }

private:
    static int Low(uint32_t value) { return int(value & 0xFFFF); }
    static int High(uint32_t value) { return int(value >> 16); }

    bool FPlaceable = false;
    std::vector<int> FBounds {0, 0, 0, 0};
    int FUnitsPerInch = 1440;
    QByteArray FRecords;
    uint32_t FMaxRecord = 0;
    // Counts objects made, and Delete does not lower it, so for objects made through the methods
    // above it is an upper bound on those alive at once.
    int FObjects = 0;
};

} // namespace opv::test
