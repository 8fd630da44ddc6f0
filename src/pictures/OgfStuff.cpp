#include "pictures/OgfStuff.h"

#include "base/Exceptions.h"
#include "base/ZipCompress.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "platform/CheckedSaveFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace opv {

namespace {

// The constants of both generators. They are part of the format: changing any of them makes
// every file written so far unreadable (a test pins the first key bytes).
constexpr double KeyBase = 7.0;
constexpr long double KeyLog2Base = 2.807354922057604107441969317231830809L; // log2(7)
constexpr long double KeyLn2 = 0.693147180559945309417232121458176568L;
constexpr long double KeyOffset = 3.3183L;
constexpr long double KeyDivisor = 65539.0L;
constexpr long double KeyFactor = 4093.7L;
// The second generator keeps this many decimals of each power.
constexpr double KeyDecimalScale = 1e9;

// 2 raised to j/256 for j = 0..255, computed while the program is built by the exponential series
// in the 80-bit format: only the basic operations, so every system gets the same table.
template<class T> constexpr std::array<T, 256> PowerTable()
{
    std::array<T, 256> table {};
    for (int j = 0; j < 256; ++j) {
        const long double z = (long double)j / 256.0L * KeyLn2;
        long double term = 1.0L;
        long double sum = 1.0L;
        for (int n = 1; n < 40; ++n) {
            term = term * z / n;
            sum += term;
        }
        table[size_t(j)] = T(sum);
    }
    return table;
}

constexpr std::array<long double, 256> PowerTable1 = PowerTable<long double>();

// The base raised to State + KeyOffset in the precision of T: 2 to the power split into its whole
// part (exact), a table step of 1/256, and the rest by the first terms of the series. The first
// generator keeps every bit of its 80-bit state, so no call of the maths library may decide one:
// this way the keystream cannot change with the library, and it is several times faster than
// the library's 80-bit power.
template<class T> T KeyPower(T State, const std::array<T, 256> &Table)
{
    const T y = (State + T(KeyOffset)) * T(KeyLog2Base);
    const T whole = std::floor(y);
    const T fraction = y - whole;
    const int step = int(fraction * 256);
    const T z = (fraction - T(step) / 256) * T(KeyLn2);
    // exp(z) for 0 <= z < ln 2 / 256 by the terms of its series up to z^6 / 6!, by Horner's rule.
    T series = T(1) / 720;
    for (const T coefficient : {T(1) / 120, T(1) / 24, T(1) / 6, T(1) / 2, T(1), T(1)})
        series = coefficient + z * series;
    return std::ldexp(Table[size_t(step)] * series, int(whole));
}

const char *const OgfVersionRefused = "Eine OGF-Datei der Version %d kann nicht gelesen werden!";
const char *const OgfDamaged = "Die OGF-Datei ist beschädigt oder unvollständig.";
const char *const OgfNoPicture = "Die OGF-Datei enthält kein lesbares Bild.";
const char *const OgfNotWritten = "Das Bild kann nicht im OGF-Format gespeichert werden.";

[[noreturn]] void Damaged()
{
    throw EReadError(QString::fromUtf8(OgfDamaged));
}

// Reads exactly Count bytes in pieces, so that a stored length far beyond the bytes present
// never allocates more than what is really there.
QByteArray ReadExact(QIODevice &Stream, qint64 Count)
{
    constexpr qint64 Piece = 1 << 20;
    QByteArray bytes;
    if (!Stream.isSequential()) {
        if (Count > Stream.size() - Stream.pos())
            Damaged();
        bytes.resize(qsizetype(Count));
        if (Stream.read(bytes.data(), Count) != Count)
            Damaged();
        return bytes;
    }
    while (bytes.size() < Count) {
        const qint64 want = std::min(Piece, Count - bytes.size());
        const QByteArray piece = Stream.read(want);
        if (piece.isEmpty())
            Damaged();
        bytes.append(piece);
    }
    return bytes;
}

uint16_t Word(const char *Bytes)
{
    return uint16_t(uint8_t(Bytes[0]) | (uint8_t(Bytes[1]) << 8));
}

uint32_t DWord(const char *Bytes)
{
    return uint32_t(Word(Bytes)) | (uint32_t(Word(Bytes + 2)) << 16);
}

void PutWord(QByteArray &Bytes, uint16_t Value)
{
    Bytes.append(char(Value & 0xFF));
    Bytes.append(char(Value >> 8));
}

void PutDWord(QByteArray &Bytes, uint32_t Value)
{
    PutWord(Bytes, uint16_t(Value & 0xFFFF));
    PutWord(Bytes, uint16_t(Value >> 16));
}

// The parsed, descrambled header.
struct THeader
{
    QString Notice;
    uint32_t PayloadLength = 0;
};

// Parses a descrambled header; false when its stored lengths do not fit inside it.
bool ParseHeader(const QByteArray &Header, THeader &Result, bool Exact)
{
    const qsizetype size = Header.size();
    const char *bytes = Header.constData();
    if (size < 2)
        return false;
    const qsizetype noticeBytes = Word(bytes);
    qsizetype at = 2;
    if (size - at < noticeBytes + 2)
        return false;
    QString notice(noticeBytes, QChar(0));
    std::memcpy(notice.data(), bytes + at, size_t(noticeBytes));
    // The text travels as UTF-16LE; on a big-endian host the filled characters are turned.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (QChar &c : notice)
            c = QChar(qFromLittleEndian(c.unicode()));
    }
    at += noticeBytes;
    const qsizetype skipped = Word(bytes + at);
    at += 2;
    if (size - at < skipped + 4)
        return false;
    at += skipped;
    Result.PayloadLength = DWord(bytes + at);
    at += 4;
    if (Exact && at != size)
        return false;
    Result.Notice = notice;
    return true;
}

// A zlib stream begins with deflate, a window of at most 32 KB and a check sum over both bytes.
bool ZlibStart(uint8_t Cmf, uint8_t Flags)
{
    return (Cmf & 0x0F) == 8 && (Cmf >> 4) <= 7 && ((Cmf << 8) | Flags) % 31 == 0;
}

QImage DecodeBmp(const QByteArray &Bmp)
{
    QBuffer buffer;
    buffer.setData(Bmp);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoTransform(false);
    // A bitmap header that declares more pixels than the unpacked bytes hold.
    if (PictureFill(Bmp, "bmp", reader.size()).BeyondItsBytes())
        throw EReadError(QString::fromUtf8(OgfNoPicture));
    QImage image = reader.read();
    if (image.isNull())
        throw EReadError(QString::fromUtf8(OgfNoPicture));
    return image;
}

// A picture with transparency as a 32-bit BMP whose header names the alpha mask, which Qt's
// reader and the platform's both take; Qt's own writer would drop the alpha channel.
QByteArray EncodeAlphaBmp(const QImage &Image)
{
    const QImage argb = Image.convertToFormat(QImage::Format_ARGB32);
    const qint64 width = argb.width();
    const qint64 height = argb.height();
    constexpr uint32_t FileHeaderBytes = 14;
    constexpr uint32_t InfoHeaderBytes = 108;
    const qint64 pixelBytes = width * height * 4;
    if (pixelBytes > OgfMaxInflatedBytes)
        throw EWriteError(QString::fromUtf8(OgfNotWritten));
    QByteArray bmp;
    bmp.reserve(qsizetype(FileHeaderBytes + InfoHeaderBytes + pixelBytes));
    bmp.append("BM");
    PutDWord(bmp, uint32_t(FileHeaderBytes + InfoHeaderBytes + pixelBytes));
    PutDWord(bmp, 0);
    PutDWord(bmp, FileHeaderBytes + InfoHeaderBytes);
    PutDWord(bmp, InfoHeaderBytes);
    PutDWord(bmp, uint32_t(width));
    PutDWord(bmp, uint32_t(height));
    PutWord(bmp, 1);
    PutWord(bmp, 32);
    PutDWord(bmp, 3); // bit fields
    PutDWord(bmp, uint32_t(pixelBytes));
    PutDWord(bmp, uint32_t(std::max(0, argb.dotsPerMeterX())));
    PutDWord(bmp, uint32_t(std::max(0, argb.dotsPerMeterY())));
    PutDWord(bmp, 0);
    PutDWord(bmp, 0);
    for (const uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        PutDWord(bmp, mask);
    PutDWord(bmp, 0x73524742); // sRGB
    bmp.append(QByteArray(48, '\0'));
    // Rows bottom up, each pixel B, G, R, A.
    for (qint64 y = height - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(int(y)));
        for (qint64 x = 0; x < width; ++x)
            PutDWord(bmp, line[x]);
    }
    return bmp;
}

QByteArray EncodeBmp(const QImage &Image)
{
    if (!Image.isNull() && Image.hasAlphaChannel())
        return EncodeAlphaBmp(Image);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (Image.isNull() || !writer.write(Image))
        throw EWriteError(QString::fromUtf8(OgfNotWritten));
    return bmp;
}

} // namespace

TOgfKeyStream::TOgfKeyStream(uint8_t Version, uint32_t Seed)
    : FFirstGenerator(Version == 1)
{
    const uint32_t low = Seed & 0xFFFF;
    if (FFirstGenerator)
        FState1 = (long double)low / KeyDivisor;
    else
        FState2 = double((long double)low / KeyDivisor);
}

uint8_t TOgfKeyStream::NextByte()
{
    if (FFirstGenerator) {
        const long double power = KeyPower(FState1, PowerTable1);
        FState1 = power - std::trunc(power);
        return uint8_t(uint64_t(FState1 * KeyFactor) & 0xFF);
    }
    // The general power of the maths library is the fastest way here; cutting it to a few
    // decimals leaves its last bits out of the keystream.
    double power = std::pow(KeyBase, FState2 + double(KeyOffset));
    power = std::trunc(power * KeyDecimalScale) / KeyDecimalScale;
    FState2 = power - std::trunc(power);
    return uint8_t(uint64_t(FState2 * double(KeyFactor)) & 0xFF);
}

void TOgfKeyStream::Apply(char *Buffer, qsizetype Length)
{
    for (qsizetype i = 0; i < Length; ++i)
        Buffer[i] = char(uint8_t(Buffer[i]) ^ NextByte());
}

TOGFImage::TOGFImage()
    : FCopyright(QStringLiteral("Orvak's Grafik Format – Bild aus der Orvak-Bildergalerie"))
{
}

void TOGFImage::LoadFromStream(QIODevice &Stream, qint64 MaxInflatedBytes)
{
    const QByteArray start = ReadExact(Stream, 9);
    const uint8_t version = uint8_t(start[0]);
    if (version > 2)
        throw EReadError(QString::asprintf(OgfVersionRefused, int(version)));
    const uint32_t seed = DWord(start.constData() + 1);
    ReadExact(Stream, Word(start.constData() + 7));
    const QByteArray headerLength = ReadExact(Stream, 2);
    QByteArray header = ReadExact(Stream, Word(headerLength.constData()));

    TOgfKeyStream key(version, seed);
    key.Apply(header);
    THeader parsed;
    if (!ParseHeader(header, parsed, false) || parsed.PayloadLength < 2)
        Damaged();
    QByteArray payload = ReadExact(Stream, parsed.PayloadLength);
    key.Apply(payload);

    QByteArray bmp;
    try {
        bmp = InflateBuffer(payload.constData(), payload.size(), 0, MaxInflatedBytes);
    } catch (const EZlibError &) {
        Damaged();
    }
    QImage image = DecodeBmp(bmp);

    FImage = std::move(image);
    FCopyright = parsed.Notice;
    FVersion = version;
}

void TOGFImage::SaveToStream(QIODevice &Stream) const
{
    // A version no reader takes would make a file that cannot be opened again.
    if (FVersion > 2)
        throw EWriteError(QString::asprintf(OgfVersionRefused, int(FVersion)));
    const QByteArray payload = DeflateBuffer(EncodeBmp(FImage));
    if (payload.size() > qsizetype(UINT32_MAX))
        throw EWriteError(QString::fromUtf8(OgfNotWritten));

    // The header's length is 16 bits, which bounds the notice text.
    const qsizetype noticeBytes = std::min<qsizetype>(FCopyright.size(), 65535 - 8);
    QByteArray header;
    PutWord(header, uint16_t(noticeBytes));
    QByteArray utf16(reinterpret_cast<const char *>(FCopyright.utf16()), FCopyright.size() * 2);
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
            std::swap(utf16[i], utf16[i + 1]);
    }
    header.append(utf16.left(noticeBytes));
    PutWord(header, 0);
    PutDWord(header, uint32_t(payload.size()));

    const uint32_t seed = uint32_t(header.size()) + uint32_t(payload.size());
    TOgfKeyStream key(FVersion, seed);
    key.Apply(header);
    QByteArray scrambled = payload;
    key.Apply(scrambled);

    QByteArray out;
    out.append(char(FVersion));
    PutDWord(out, seed);
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, uint16_t(header.size()));
    out.append(header);
    out.append(scrambled);
    if (Stream.write(out) != out.size())
        throw EWriteError(QString::fromUtf8(ErrorTexts::StreamWrite));
}

void TOGFImage::LoadFromFile(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(
            QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(FileName));
    LoadFromStream(file);
}

void TOGFImage::SaveToFile(const QString &FileName) const
{
    QString grund;
    if (!SaveFileChecked(
            FileName, [this](QIODevice &file) { SaveToStream(file); }, &grund))
        throw EWriteError(
            QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.\nGrund: %2")
                .arg(FileName, grund));
}

bool LooksLikeOgf(const QByteArray &Head, qint64 TotalSize)
{
    const qsizetype size = Head.size();
    if (size < 11 || uint8_t(Head[0]) > 2)
        return false;
    const char *bytes = Head.constData();
    const qsizetype skipped = Word(bytes + 7);
    if (Word(bytes + 5) != 0 || size < 9 + skipped + 2)
        return false;
    const qsizetype headerLength = Word(bytes + 9 + skipped);
    const qsizetype headerAt = 11 + skipped;
    if (size < headerAt + headerLength + 2)
        return false;
    QByteArray header = Head.mid(headerAt, headerLength);
    TOgfKeyStream key(uint8_t(Head[0]), DWord(bytes + 1));
    key.Apply(header);
    THeader parsed;
    if (!ParseHeader(header, parsed, true) || parsed.PayloadLength < 2)
        return false;
    if (TotalSize >= 0 && qint64(parsed.PayloadLength) > TotalSize - (headerAt + headerLength))
        return false;
    QByteArray zlibStart = Head.mid(headerAt + headerLength, 2);
    key.Apply(zlibStart);
    return ZlibStart(uint8_t(zlibStart[0]), uint8_t(zlibStart[1]));
}

} // namespace opv
