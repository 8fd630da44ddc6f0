/*
 * Makes test data: files on disk, small pictures assembled byte by byte, and noise that is the
 * same for the same seed. The picture builders write their header fields by hand, so a test can
 * declare sizes that the data does not back up. PythonInflate hands packed bytes to a separate
 * process to check them with another decoder.
 */
#include "support/TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace opv::test {

// The ASSERT macros return from this function only, so the calling test runs on after a failure
// unless it checks for one.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// The low byte goes first: "A" gives FF FE 41 00. A character beyond U+FFFF is two QChars and so
// takes four bytes.
QByteArray Utf16File(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

namespace {

// The CRC-32 of PNG chunks (reflected polynomial EDB88320), bit by bit.
uint32_t PngCrc(const QByteArray &bytes)
{
    // The register starts with all bits set and is inverted at the end. In the inner loop 0 - (crc
    // & 1) is all ones when the lowest bit is set and zero otherwise, so the polynomial is applied
    // without a branch.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// The highest byte comes first: 800 gives 00 00 03 20.
QByteArray BigEndian32(uint32_t value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// The length counts the data alone, while the checksum covers type and data. An empty chunk
// therefore takes 12 bytes.
QByteArray PngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return BigEndian32(uint32_t(data.size())) + typed + BigEndian32(PngCrc(typed));
}

} // namespace

// Without a comment the file has 8 + 25 + 12 + 12 = 57 bytes. A comment adds commentBytes + 20,
// for the chunk's frame and the keyword with its zero byte.
QByteArray PngHeaderOnly(int width, int height, int bitDepth, int colourType, int commentBytes)
{
    QByteArray header = BigEndian32(uint32_t(width)) + BigEndian32(uint32_t(height));
    header += char(bitDepth);
    header += char(colourType);
    header += QByteArray(3, '\0'); // deflate, adaptive filters, no interlace
    // The reader stops at the first data chunk, which may be empty, to report the header.
    QByteArray comment;
    if (commentBytes > 0)
        comment = PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(commentBytes, ' '));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + comment
        + PngChunk("IDAT", QByteArray()) + PngChunk("IEND", QByteArray());
}

QByteArray GifDotsOnCanvas(uint16_t width, uint16_t height, int frames)
{
    const auto le16 = [](uint16_t value) {
        return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char(value >> 8));
    };
    QByteArray gif("GIF89a");
    gif += le16(width) + le16(height);
    gif += QByteArray("\x80\x00\x00"
                      "\x11\x22\x33"
                      "\xEE\x00\x00",
                      9); // two colours
    // The frame number is also the dot's x position, so frames should not exceed width. The three
    // codes of the pixel data take three bits each, packed from the low end: 4 + (1 << 3) + (5 <<
    // 6) = 0x14C, stored as 4C 01.
    for (int frame = 0; frame < frames; ++frame) {
        gif += QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // a tenth of a second
        gif += QByteArray("\x2C", 1) + le16(uint16_t(frame)) + le16(0) + le16(1) + le16(1);
        gif += QByteArray(1, '\0');
        // LZW with 2-bit codes: clear (4), index 1, end (5).
        gif += QByteArray("\x02\x02\x4C\x01\x00", 5);
    }
    gif += QByteArray("\x3B", 1);
    return gif;
}

QByteArray BmpFile(int32_t width,
                   int32_t height,
                   uint16_t bitsPerPixel,
                   uint32_t compression,
                   const QByteArray &pixels)
{
    // Writes the low byte first, in as many bytes as the field has.
    const auto le = [](uint32_t value, int bytes) {
        QByteArray field;
        for (int i = 0; i < bytes; ++i)
            field += char((value >> (8 * i)) & 0xFF);
        return field;
    };
    QByteArray palette;
    // Spreads the greys evenly from black to white: at 4 bits entry 1 is 17 and entry 15 is 255.
    // The factor 0x010101 copies the value to all three colours.
    if (bitsPerPixel <= 8)
        for (uint32_t entry = 0; entry < (1u << bitsPerPixel); ++entry)
            palette += le(entry * 255 / ((1u << bitsPerPixel) - 1) * 0x010101u, 4);
    // With 8 bits the palette takes 1024 bytes and the pixels start at 1078, with 24 bits at 54.
    // Row padding is up to the caller.
    const uint32_t offset = uint32_t(14 + 40 + palette.size());
    QByteArray bmp("BM");
    bmp += le(offset + uint32_t(pixels.size()), 4) + le(0, 4) + le(offset, 4);
    // A negative height keeps its bit pattern in the cast, which is how BMP marks rows stored from
    // the top.
    bmp += le(40, 4) + le(uint32_t(width), 4) + le(uint32_t(height), 4) + le(1, 2);
    bmp += le(bitsPerPixel, 2) + le(compression, 4) + le(compression == 0 ? 0 : pixels.size(), 4);
    bmp += le(3780, 4) + le(3780, 4) + le(0, 4) + le(0, 4); // 96 dots per inch
    return bmp + palette + pixels;
}

QByteArray SmallJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Red grows to the right and green downwards, with blue constant.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QByteArray Noise(int size, uint32_t seed)
{
    QByteArray result(size, '\0');
    for (char &c : result) {
        // The product wraps at 32 bits by design. The top byte is taken because the low bits of
        // such a generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return result;
}

QString FixturePath(const QString &relative)
{
    return QStringLiteral(OPV_FIXTURES_DIR "/") + relative;
}

QByteArray PythonInflate(const QByteArray &packed)
{
    QProcess python;
    python.start(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, zlib; "
                        "sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))")});
    if (!python.waitForStarted())
        return QByteArray("python3 missing");
    python.write(packed);
    // Python reads to the end of its input, so it would wait forever if the channel stayed open.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    if (python.exitCode() != 0)
        return QByteArray("python3 failed: ") + python.readAllStandardError();
    return python.readAllStandardOutput();
}

} // namespace opv::test
