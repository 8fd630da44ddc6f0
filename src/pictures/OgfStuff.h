#pragma once
// The program's own picture format "Orvak's Grafik Format" (.ogf), in which the pictures of the
// online gallery come: a scrambled header with a notice text and a zlib-packed BMP picture.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

class QIODevice;

namespace opv {

// The extension and description under which the format is known to file dialogs.
inline const QString OgfExtension = QStringLiteral("OGF");
inline const QString OgfDescription = QStringLiteral("Orvak's Grafik Format");

// The largest BMP a file may unpack to by default; more is refused as damaged.
inline constexpr qint64 OgfMaxInflatedBytes = qint64(400) * 1024 * 1024;

// The version new pictures are written in.
inline constexpr uint8_t OgfCurrentVersion = 2;

// The keystream that scrambles a file's header and payload; version 1 files use the first
// generator (80-bit state), every other version the second (64-bit state, each power cut to a
// fixed number of decimals). Each object holds its own state, so readers never share one.
class TOgfKeyStream
{
public:
    // Seeds the generator of the version with the low 16 bits of the seed.
    TOgfKeyStream(uint8_t Version, uint32_t Seed);

    uint8_t NextByte();
    // Replaces each byte by its exclusive-or with the next key byte; the same call descrambles.
    void Apply(char *Buffer, qsizetype Length);
    void Apply(QByteArray &Buffer) { Apply(Buffer.data(), Buffer.size()); }

private:
    bool FFirstGenerator;
    long double FState1 = 0;
    double FState2 = 0;
};

// A picture of the own format: once loaded a plain picture. Reading refuses damaged files with a
// German message (EReadError) and then leaves the picture as it was.
class TOGFImage
{
public:
    TOGFImage(); // empty, version 2, the fixed notice text

    const QImage &Image() const { return FImage; }
    void SetImage(const QImage &Image) { FImage = Image; }

    const QString &Copyright() const { return FCopyright; }
    void SetCopyright(const QString &Copyright) { FCopyright = Copyright; }
    uint8_t Version() const { return FVersion; }
    void SetVersion(uint8_t Version) { FVersion = Version; }

    // Reads from the stream's position; on success the stream stands after the payload. A
    // picture that unpacks to more than MaxInflatedBytes is refused as damaged.
    void LoadFromStream(QIODevice &Stream, qint64 MaxInflatedBytes = OgfMaxInflatedBytes);
    void SaveToStream(QIODevice &Stream) const;
    void LoadFromFile(const QString &FileName);
    void SaveToFile(const QString &FileName) const;

private:
    QImage FImage;
    QString FCopyright;
    uint8_t FVersion = OgfCurrentVersion;
};

// True when the bytes begin like a readable file of the own format: a known version, a header
// that fits its stored length and a payload that starts as a zlib stream. Used to recognise the
// format by content without claiming other formats' files.
bool LooksLikeOgf(const QByteArray &Head, qint64 TotalSize);
// How many leading bytes LooksLikeOgf needs at most.
inline constexpr qint64 OgfSniffBytes = 9 + 65535 + 2 + 65535 + 2;

} // namespace opv
