#pragma once
// Embedded objects of other programs as the document keeps them: the container form (a head
// "BDOC", the aspect and the length, then the object's compound file) held byte for byte, and a
// reader of compound files that finds the object's stored presentation, a metafile or a DIB.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QIODevice;

namespace opv {

// The head of the container form, "BDOC" read as a little-endian 32-bit number.
inline constexpr uint32_t OleContainerKennung = 0x434F4442;
// Head, aspect and length.
inline constexpr int OleContainerKopf = 12;

// A compound file (structured storage) read from memory. Every sector chain and directory entry is
// checked against the bytes: loops, sectors out of range and lengths beyond the chain make the
// file unreadable rather than read past the end.
class TCompoundFile
{
public:
    // False, with a German reason, when the bytes are no readable compound file.
    bool Open(const QByteArray &Bytes, QString *Fehler = nullptr);
    bool IsOpen() const { return FOffen; }
    // The names of all streams, storages left out, in directory order.
    QStringList StreamNames() const;
    // The bytes of the first stream of that name (names compare as the format says: without
    // regard to case), none when it is missing or cannot be read.
    std::optional<QByteArray> Stream(const QString &Name) const;

private:
    struct TEintrag
    {
        QString Name;
        uint8_t Typ = 0;
        uint32_t Links = 0xFFFFFFFF;
        uint32_t Rechts = 0xFFFFFFFF;
        uint32_t Kind = 0xFFFFFFFF;
        uint32_t Start = 0;
        uint64_t Groesse = 0;
    };
    bool Fail(QString *Fehler);
    std::optional<std::vector<uint32_t>> Kette(const std::vector<uint32_t> &Tabelle,
                                               uint32_t Start) const;
    std::optional<QByteArray> LeseKette(uint32_t Start, uint64_t Groesse) const;
    std::optional<QByteArray> LeseMiniKette(uint32_t Start, uint64_t Groesse) const;
    // The entries of a storage's children, in directory order.
    std::vector<size_t> Kinder(size_t Speicher) const;

    bool FOffen = false;
    QByteArray FBytes;
    uint32_t FSektorGroesse = 512;
    uint32_t FMiniSektorGroesse = 64;
    uint32_t FMiniGrenze = 4096;
    std::vector<uint32_t> FFat;
    std::vector<uint32_t> FMiniFat;
    QByteArray FMiniStream;
    std::vector<TEintrag> FEintraege;
};

// A stored presentation of an object: its picture as a metafile or a DIB, and its extent in
// hundredths of a millimetre (0 when not stated).
struct TOlePraesentation
{
    enum TArt { paKeine, paWmf, paEmf, paDib };
    TArt Art = paKeine;
    QByteArray Daten;
    QSizeF Ausdehnung;
};

// The name of the stream holding an object's first stored presentation.
inline const QString OlePraesentationName = QStringLiteral("\u0002OlePres000");

// Reads a presentation stream; paKeine when it is damaged or of another kind.
TOlePraesentation LeseOlePraesentation(const QByteArray &Stream);
// Builds a presentation stream of a metafile or DIB with its extent (hundredths of a millimetre).
QByteArray BaueOlePraesentation(const TOlePraesentation &Praesentation);

// Builds a compound file (version 3, 512-byte sectors) of streams in its root storage; streams
// below 4096 bytes go into the mini stream as the format asks. For objects made by the program
// (samples, tests) and never for rewriting a stored one: those stay byte for byte.
QByteArray BaueCompoundFile(const std::vector<std::pair<QString, QByteArray>> &Streams);

// An object in its container form, kept byte for byte so that it is written back unchanged.
class TOleObjekt
{
public:
    bool Empty() const { return FDaten.isEmpty(); }
    void Clear();
    // The whole container form: head, aspect, length and compound file.
    const QByteArray &Daten() const { return FDaten; }
    uint32_t Aspekt() const;
    // The compound file inside.
    QByteArray Speicher() const;

    // Takes a whole container form; false (nothing changed) when the head or the length does not
    // fit the bytes.
    bool SetDaten(const QByteArray &Daten);
    // Builds the container form around a compound file.
    void SetSpeicher(uint32_t Aspekt, const QByteArray &Speicher);

    // Reads one container form from a stream, the length checked against the bytes left; raises
    // the read error of an invalid value for a damaged one and then leaves the object unchanged.
    void Read(QIODevice &Stream);
    void Write(QIODevice &Stream) const;

    // The stored presentation, read once from the compound file.
    const TOlePraesentation &Praesentation() const;

private:
    QByteArray FDaten;
    mutable std::optional<TOlePraesentation> FPraesentation;
};

} // namespace opv
