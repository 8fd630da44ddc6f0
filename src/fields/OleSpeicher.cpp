/*
 * Reads and builds compound files in memory and keeps an embedded object as one block: a short
 * header with mark, aspect and length, then the compound file. TCompoundFile::Open must succeed
 * first; it loads the sector table, the directory and the mini stream, on which StreamNames and
 * Stream then work. BaueCompoundFile and BaueOlePraesentation write the layouts that Open and
 * LeseOlePraesentation read. TOleObjekt joins both: its presentation is parsed from the block on
 * first request and cached until the block changes. Damaged input yields false, an empty optional
 * or an unfilled presentation; only TOleObjekt::Read and Write throw.
 */
#include "fields/OleSpeicher.h"

#include "base/Exceptions.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace opv {

namespace {

// The three marks lie above every index a table can have. Kette therefore ends only at EndOfChain
// and takes a FreeSect or FatSect inside a chain for damage.
constexpr uint32_t FreeSect = 0xFFFFFFFF;
constexpr uint32_t EndOfChain = 0xFFFFFFFE;
constexpr uint32_t FatSect = 0xFFFFFFFD;
// Same bits as FreeSect, but used for the links between directory entries: no sibling or no child.
constexpr uint32_t NoStream = 0xFFFFFFFF;
// The list starts at byte 76 of the header and fills it exactly: 76 + 109 * 4 = 512.
constexpr int HeaderDifatCount = 109;
constexpr int DirEntrySize = 128;
constexpr uint8_t TypStream = 2;
constexpr uint8_t TypRoot = 5;
const char Signatur[8] = {char(0xD0), char(0xCF), char(0x11), char(0xE0),
                          char(0xA1), char(0xB1), char(0x1A), char(0xE1)};

// Clipboard formats of a presentation.
constexpr uint32_t CfMetafilePict = 3;
constexpr uint32_t CfDib = 8;
constexpr uint32_t CfEnhMetafile = 14;

// Does no range check: the caller must know that Pos + 4 bytes exist. Pos need not be aligned.
uint32_t Le32(const QByteArray &B, qsizetype Pos)
{
    return qFromLittleEndian<uint32_t>(B.constData() + Pos);
}

uint16_t Le16(const QByteArray &B, qsizetype Pos)
{
    return qFromLittleEndian<uint16_t>(B.constData() + Pos);
}

// Overwrites bytes that must already exist, so B has to be sized beforehand; Append32 is the one
// that grows the array.
void Put32(QByteArray &B, qsizetype Pos, uint32_t Value)
{
    qToLittleEndian<uint32_t>(Value, B.data() + Pos);
}

void Put16(QByteArray &B, qsizetype Pos, uint16_t Value)
{
    qToLittleEndian<uint16_t>(Value, B.data() + Pos);
}

void Append32(QByteArray &B, uint32_t Value)
{
    char bytes[4];
    qToLittleEndian<uint32_t>(Value, bytes);
    B.append(bytes, 4);
}

// Being noreturn, it lets Read carry on after a failed check without a return of its own.
[[noreturn]] void Ungueltig()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

} // namespace

// ----- compound file -----

bool TCompoundFile::Fail(QString *Fehler)
{
    if (Fehler)
        *Fehler = QStringLiteral("Die Objektdaten sind beschädigt.");
    // Everything read so far is dropped, so that a half-read file cannot answer later calls. Open
    // also uses this as its reset, passing no text pointer.
    FOffen = false;
    FFat.clear();
    FMiniFat.clear();
    FMiniStream.clear();
    FEintraege.clear();
    FBytes.clear();
    return false;
}

// Lists the sectors of a chain in order: the table {1, 2, EndOfChain} with Start 0 gives 0, 1, 2.
// A Start of EndOfChain gives an empty list, which is no failure.
std::optional<std::vector<uint32_t>> TCompoundFile::Kette(const std::vector<uint32_t> &Tabelle,
                                                          uint32_t Start) const
{
    std::vector<uint32_t> kette;
    std::vector<bool> besucht(Tabelle.size(), false);
    uint32_t s = Start;
    while (s != EndOfChain) {
        // A sector outside the table or met twice is a damaged file, never an endless loop.
        if (s >= Tabelle.size() || besucht[s])
            return std::nullopt;
        besucht[s] = true;
        kette.push_back(s);
        s = Tabelle[s];
    }
    return kette;
}

// Takes Groesse bytes from a chain of ordinary sectors. A chain longer than needed is accepted, a
// shorter one fails: 700 bytes need two sectors of 512, of which 512 and 188 bytes are taken. With
// size 0 the start sector is not looked at.
std::optional<QByteArray> TCompoundFile::LeseKette(uint32_t Start, uint64_t Groesse) const
{
    QByteArray daten;
    if (Groesse == 0)
        return daten;
    const auto kette = Kette(FFat, Start);
    if (!kette || uint64_t(kette->size()) * FSektorGroesse < Groesse)
        return std::nullopt;
    // Reserved only after the chain was found long enough. As a chain cannot be longer than the
    // table, a huge stored size fails above instead of claiming memory.
    daten.reserve(qsizetype(Groesse));
    for (uint32_t s : *kette) {
        if (uint64_t(daten.size()) >= Groesse)
            break;
        // The header takes the place of one whole sector, hence the + 1: with 512-byte sectors,
        // sector 3 starts at byte 2048.
        const qint64 pos = (qint64(s) + 1) * FSektorGroesse;
        const qint64 anzahl = std::min<qint64>(FSektorGroesse, qint64(Groesse) - daten.size());
        // The last sector of a file may be cut short after the stream's end.
        if (pos + anzahl > FBytes.size())
            return std::nullopt;
        daten.append(FBytes.constData() + pos, anzahl);
    }
    return daten;
}

// The counterpart of LeseKette for small streams: the chain comes from the mini table and the
// bytes from FMiniStream, so both must be loaded.
std::optional<QByteArray> TCompoundFile::LeseMiniKette(uint32_t Start, uint64_t Groesse) const
{
    QByteArray daten;
    if (Groesse == 0)
        return daten;
    const auto kette = Kette(FMiniFat, Start);
    if (!kette || uint64_t(kette->size()) * FMiniSektorGroesse < Groesse)
        return std::nullopt;
    for (uint32_t s : *kette) {
        if (uint64_t(daten.size()) >= Groesse)
            break;
        // The mini stream has no header in front, so there is no + 1 here: mini sector 2 starts at
        // byte 128.
        const qint64 pos = qint64(s) * FMiniSektorGroesse;
        const qint64 anzahl = std::min<qint64>(FMiniSektorGroesse, qint64(Groesse) - daten.size());
        if (pos + anzahl > FMiniStream.size())
            return std::nullopt;
        daten.append(FMiniStream.constData() + pos, anzahl);
    }
    return daten;
}

bool TCompoundFile::Open(const QByteArray &Bytes, QString *Fehler)
{
    // Clears an earlier file, so one object can be opened repeatedly. FOffen becomes true only at
    // the very end.
    Fail(nullptr);
    FBytes = Bytes;
    // The 512 bytes cover every fixed header field and all 109 table slots, so the header reads
    // below need no further checks.
    if (FBytes.size() < 512 || std::memcmp(FBytes.constData(), Signatur, 8) != 0)
        return Fail(Fehler);
    if (Le16(FBytes, 28) != 0xFFFE)
        return Fail(Fehler);
    // Sizes are stored as powers of two: 9 means 512 bytes, 12 means 4096, and 6 means mini
    // sectors of 64.
    const uint16_t sektorShift = Le16(FBytes, 30);
    const uint16_t miniShift = Le16(FBytes, 32);
    if ((sektorShift != 9 && sektorShift != 12) || miniShift != 6)
        return Fail(Fehler);
    FSektorGroesse = 1u << sektorShift;
    FMiniSektorGroesse = 1u << miniShift;
    FMiniGrenze = Le32(FBytes, 56);
    const uint32_t anzFat = Le32(FBytes, 44);
    const uint32_t ersterDir = Le32(FBytes, 48);
    const uint32_t ersterMiniFat = Le32(FBytes, 60);
    const uint32_t anzMiniFat = Le32(FBytes, 64);
    uint32_t difat = Le32(FBytes, 68);
    const uint32_t anzDifat = Le32(FBytes, 72);
    // Whole sectors after the header; every index is checked against this.
    const uint64_t anzSektoren
        = uint64_t(FBytes.size()) / FSektorGroesse - 1 + (FBytes.size() % FSektorGroesse ? 1 : 0);
    // A partial last sector counts: 2000 bytes with 512-byte sectors give 3 - 1 + 1 = 3. A
    // 512-byte file with 4096-byte sectors gives 0 - 1 + 1 = 0, as the unsigned arithmetic wraps
    // back. Limiting the counts by this keeps the tables below in proportion to the file.
    if (anzFat > anzSektoren || anzMiniFat > anzSektoren || anzDifat > anzSektoren)
        return Fail(Fehler);

    // The sectors of the allocation table: 109 in the header, the rest in a chain of sectors.
    std::vector<uint32_t> fatSektoren;
    for (int i = 0; i < HeaderDifatCount && fatSektoren.size() < anzFat; ++i)
        fatSektoren.push_back(Le32(FBytes, 76 + 4 * i));
    // The last four bytes of such a sector name the next one, which leaves 127 entries in a sector
    // of 512 bytes.
    const uint32_t proDifat = FSektorGroesse / 4 - 1;
    std::vector<bool> difatBesucht(anzSektoren, false);
    // Runs until anzFat entries are collected, not by anzDifat. The visited marks stop a chain
    // that leads back to itself.
    while (fatSektoren.size() < anzFat) {
        if (difat >= anzSektoren || difatBesucht[difat])
            return Fail(Fehler);
        difatBesucht[difat] = true;
        const qint64 pos = (qint64(difat) + 1) * FSektorGroesse;
        if (pos + FSektorGroesse > FBytes.size())
            return Fail(Fehler);
        for (uint32_t i = 0; i < proDifat && fatSektoren.size() < anzFat; ++i)
            fatSektoren.push_back(Le32(FBytes, pos + 4 * i));
        difat = Le32(FBytes, pos + 4 * proDifat);
    }
    const uint32_t proSektor = FSektorGroesse / 4;
    FFat.reserve(size_t(anzFat) * proSektor);
    // Table sectors are joined in list order, since the position of an entry in FFat is the number
    // of the sector it describes. Each must be present in full; only a data stream may end in a
    // cut sector.
    for (uint32_t s : fatSektoren) {
        if (s >= anzSektoren)
            return Fail(Fehler);
        const qint64 pos = (qint64(s) + 1) * FSektorGroesse;
        if (pos + FSektorGroesse > FBytes.size())
            return Fail(Fehler);
        for (uint32_t i = 0; i < proSektor; ++i)
            FFat.push_back(Le32(FBytes, pos + 4 * i));
    }
    // Entries naming sectors beyond the file end nowhere.
    if (FFat.size() > anzSektoren)
        FFat.resize(anzSektoren);

    // The directory's length is taken from its chain: two sectors of 512 bytes make 1024 bytes, or
    // eight entries. This and the reads below need the finished FFat.
    const auto dirKette = Kette(FFat, ersterDir);
    if (!dirKette || dirKette->empty())
        return Fail(Fehler);
    const auto dir = LeseKette(ersterDir, uint64_t(dirKette->size()) * FSektorGroesse);
    if (!dir)
        return Fail(Fehler);
    for (qsizetype pos = 0; pos + DirEntrySize <= dir->size(); pos += DirEntrySize) {
        TEintrag e;
        // The length counts bytes including the closing zero: 22 gives the ten characters of "Root
        // Entry". Both 0 and 2 give an empty name.
        const uint16_t namenLaenge = Le16(*dir, pos + 64);
        if (namenLaenge > 64 || namenLaenge % 2 != 0)
            return Fail(Fehler);
        const int zeichen = std::max(0, namenLaenge / 2 - 1);
        QString name;
        for (int i = 0; i < zeichen; ++i)
            name.append(QChar(Le16(*dir, pos + 2 * i)));
        e.Name = name;
        e.Typ = uint8_t((*dir)[pos + 66]);
        e.Links = Le32(*dir, pos + 68);
        e.Rechts = Le32(*dir, pos + 72);
        e.Kind = Le32(*dir, pos + 76);
        e.Start = Le32(*dir, pos + 116);
        e.Groesse = qFromLittleEndian<uint64_t>(dir->constData() + pos + 120);
        // In version 3 files only the low half of the size counts; the high half may hold
        // leftovers.
        if (Le16(FBytes, 26) == 3)
            e.Groesse &= 0xFFFFFFFFu;
        // Unused entries are kept too, because sibling and child links are positions in this list.
        FEintraege.push_back(e);
    }
    // The root must be entry 0: Kinder(0) starts from it, and its start and size describe the mini
    // stream.
    if (FEintraege.empty() || FEintraege[0].Typ != TypRoot)
        return Fail(Fehler);

    if (anzMiniFat > 0) {
        const auto miniFat = LeseKette(ersterMiniFat, uint64_t(anzMiniFat) * FSektorGroesse);
        if (!miniFat)
            return Fail(Fehler);
        for (qsizetype pos = 0; pos + 4 <= miniFat->size(); pos += 4)
            FMiniFat.push_back(Le32(*miniFat, pos));
        const TEintrag &root = FEintraege[0];
        const auto mini = LeseKette(root.Start, root.Groesse);
        if (!mini)
            return Fail(Fehler);
        FMiniStream = *mini;
    }
    FOffen = true;
    return true;
}

// Walks the sibling tree with a stack of its own instead of recursion, so a deep tree cannot
// exhaust the call stack. A link out of range is skipped, not treated as a failure.
std::vector<size_t> TCompoundFile::Kinder(size_t Speicher) const
{
    // The children of a storage form a tree of siblings; a damaged one may point in circles.
    std::vector<size_t> kinder;
    std::vector<bool> besucht(FEintraege.size(), false);
    std::vector<uint32_t> offen {FEintraege[Speicher].Kind};
    while (!offen.empty()) {
        const uint32_t i = offen.back();
        offen.pop_back();
        if (i == NoStream || i >= FEintraege.size() || besucht[i])
            continue;
        besucht[i] = true;
        kinder.push_back(i);
        offen.push_back(FEintraege[i].Rechts);
        offen.push_back(FEintraege[i].Links);
    }
    // Gives directory order instead of tree order; for a file from BaueCompoundFile that is the
    // order in which the streams were passed.
    std::sort(kinder.begin(), kinder.end());
    return kinder;
}

// Only streams directly below the root are listed; storages and what lies inside them are left
// out.
QStringList TCompoundFile::StreamNames() const
{
    QStringList namen;
    if (!FOffen)
        return namen;
    for (size_t i : Kinder(0))
        if (FEintraege[i].Typ == TypStream)
            namen.append(FEintraege[i].Name);
    return namen;
}

// The first match in directory order counts, whatever its case. Nothing is returned for a file
// that is not open, an unknown name or a damaged chain.
std::optional<QByteArray> TCompoundFile::Stream(const QString &Name) const
{
    if (!FOffen)
        return std::nullopt;
    for (size_t i : Kinder(0)) {
        const TEintrag &e = FEintraege[i];
        if (e.Typ != TypStream || e.Name.compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        // The size alone decides where the bytes lie: with a limit of 4096, a stream of 4095 bytes
        // is in the mini stream and one of 4096 in ordinary sectors.
        if (e.Groesse < FMiniGrenze)
            return LeseMiniKette(e.Start, e.Groesse);
        return LeseKette(e.Start, e.Groesse);
    }
    return std::nullopt;
}

// ----- building a compound file -----

QByteArray BaueCompoundFile(const std::vector<std::pair<QString, QByteArray>> &Streams)
{
    // These three must agree with the shifts 9 and 6 and the limit written into the header below,
    // from which a reader derives the layout.
    constexpr uint32_t sektor = 512;
    constexpr uint32_t mini = 64;
    constexpr uint32_t grenze = 4096;
    // Mini stream and mini table.
    QByteArray miniStream;
    std::vector<uint32_t> miniFat;
    // An empty stream keeps EndOfChain as its start, since it gets no sector.
    std::vector<uint32_t> starts(Streams.size(), EndOfChain);
    std::vector<QByteArray> grosse;
    for (size_t i = 0; i < Streams.size(); ++i) {
        const QByteArray &daten = Streams[i].second;
        if (daten.isEmpty() || daten.size() >= grenze)
            continue;
        const uint32_t erster = uint32_t(miniFat.size());
        // A stream of 100 bytes takes two mini sectors: the first entry points to the second,
        // which ends the chain, and 28 zero bytes fill up the rest. The filling keeps mini sector
        // k at byte k * 64.
        const uint32_t anzahl = uint32_t((daten.size() + mini - 1) / mini);
        for (uint32_t k = 0; k < anzahl; ++k)
            miniFat.push_back(k + 1 < anzahl ? erster + k + 1 : EndOfChain);
        QByteArray teil = daten;
        teil.append(QByteArray(qsizetype(anzahl * mini) - daten.size(), '\0'));
        miniStream.append(teil);
        starts[i] = erster;
    }
    // Sectors in order: directory, mini table, mini stream, large streams, then the table.
    std::vector<QByteArray> sektoren;
    std::vector<uint32_t> fat;
    // Stores data as consecutive sectors and returns the first. sektoren and fat must grow
    // together, as they share their index: 1000 bytes stored at index 4 fill sectors 4 and 5,
    // entry 4 says 5, entry 5 ends the chain.
    auto Kette = [&](const QByteArray &Daten) -> uint32_t {
        if (Daten.isEmpty())
            return EndOfChain;
        const uint32_t erster = uint32_t(sektoren.size());
        const uint32_t anzahl = uint32_t((Daten.size() + sektor - 1) / sektor);
        for (uint32_t k = 0; k < anzahl; ++k) {
            QByteArray s = Daten.mid(qsizetype(k * sektor), sektor);
            s.append(QByteArray(sektor - s.size(), '\0'));
            sektoren.push_back(s);
            fat.push_back(k + 1 < anzahl ? erster + k + 1 : EndOfChain);
        }
        return erster;
    };
    const size_t anzEintraege = Streams.size() + 1;
    // Only the size is settled here; the sectors are stored as zeros, because the stream starts
    // are not known yet. Four streams and the root need 640 bytes, rounded up to 1024.
    QByteArray dir(qsizetype((anzEintraege * DirEntrySize + sektor - 1) / sektor * sektor), '\0');
    const uint32_t dirStart = Kette(dir);
    QByteArray miniFatBytes;
    for (uint32_t v : miniFat)
        Append32(miniFatBytes, v);
    const uint32_t miniFatStart = Kette(miniFatBytes);
    const uint32_t miniStreamStart = Kette(miniStream);
    for (size_t i = 0; i < Streams.size(); ++i)
        if (Streams[i].second.size() >= grenze)
            starts[i] = Kette(Streams[i].second);
    // The table covers itself: grow it until its own sectors fit.
    uint32_t anzFat = 1;
    // One table sector holds 128 entries, including its own: 127 other sectors fit with one, 128
    // need a second.
    while ((sektoren.size() + anzFat) > anzFat * (sektor / 4))
        ++anzFat;
    const uint32_t fatStart = uint32_t(sektoren.size());
    for (uint32_t k = 0; k < anzFat; ++k)
        fat.push_back(FatSect);
    fat.resize(size_t(anzFat) * (sektor / 4), FreeSect);

    // Directory: the root, then the streams; the siblings are linked in the format's order
    // (shorter names first, then by upper case) as a chain of right siblings.
    std::vector<size_t> ordnung(Streams.size());
    for (size_t i = 0; i < ordnung.size(); ++i)
        ordnung[i] = i;
    // Names are compared as they will be stored, cut to 31 characters, which leaves room for the
    // closing zero in the 64-byte name field.
    std::sort(ordnung.begin(), ordnung.end(), [&](size_t A, size_t B) {
        const QString a = Streams[A].first.left(31);
        const QString b = Streams[B].first.left(31);
        if (a.size() != b.size())
            return a.size() < b.size();
        return a.toUpper() < b.toUpper();
    });
    std::vector<uint32_t> rechts(Streams.size(), NoStream);
    // Stream i is directory entry i + 1, as the root is entry 0. For the streams "bb" and "a" the
    // root's child is entry 2, whose right sibling is entry 1.
    for (size_t k = 0; k + 1 < ordnung.size(); ++k)
        rechts[ordnung[k]] = uint32_t(ordnung[k + 1] + 1);
    // Fills one entry at the offsets Open reads. The closing zero of the name and the high half of
    // the size are already there, since dir was created zeroed.
    auto Eintrag = [&](size_t Index, const QString &Name, uint8_t Typ, uint32_t Rechts,
                       uint32_t Kind, uint32_t Start, uint64_t Groesse) {
        const qsizetype pos = qsizetype(Index * DirEntrySize);
        const QString name = Name.left(31);
        for (int i = 0; i < name.size(); ++i)
            Put16(dir, pos + 2 * i, name[i].unicode());
        Put16(dir, pos + 64, uint16_t((name.size() + 1) * 2));
        dir[pos + 66] = char(Typ);
        dir[pos + 67] = 1; // black
        Put32(dir, pos + 68, NoStream);
        Put32(dir, pos + 72, Rechts);
        Put32(dir, pos + 76, Kind);
        Put32(dir, pos + 116, Start);
        Put32(dir, pos + 120, uint32_t(Groesse));
    };
    Eintrag(0, QStringLiteral("Root Entry"), TypRoot, NoStream,
            Streams.empty() ? NoStream : uint32_t(ordnung.front() + 1),
            miniStream.isEmpty() ? EndOfChain : miniStreamStart, uint64_t(miniStream.size()));
    for (size_t i = 0; i < Streams.size(); ++i)
        Eintrag(i + 1, Streams[i].first, TypStream, rechts[i], NoStream, starts[i],
                uint64_t(Streams[i].second.size()));
    // The spare entries of the last directory sector need explicit marks, because a link of zero
    // would name the root.
    for (size_t i = anzEintraege; i < size_t(dir.size()) / DirEntrySize; ++i) {
        const qsizetype pos = qsizetype(i * DirEntrySize);
        Put32(dir, pos + 68, NoStream);
        Put32(dir, pos + 72, NoStream);
        Put32(dir, pos + 76, NoStream);
    }
    // Puts the finished directory in place of the zeroed sectors. Its length has not changed, so
    // the chain made for it still holds.
    for (qsizetype k = 0; k * sektor < dir.size(); ++k)
        sektoren[dirStart + size_t(k)] = dir.mid(k * sektor, sektor);
    QByteArray fatBytes;
    for (uint32_t v : fat)
        Append32(fatBytes, v);
    // The table goes last, at the indexes from fatStart on. Nothing may be added to sektoren
    // between the computing of fatStart and this point.
    for (uint32_t k = 0; k < anzFat; ++k)
        sektoren.push_back(fatBytes.mid(qsizetype(k * sektor), sektor));

    QByteArray kopf(sektor, '\0');
    std::memcpy(kopf.data(), Signatur, 8);
    Put16(kopf, 24, 0x003E);
    Put16(kopf, 26, 3);
    Put16(kopf, 28, 0xFFFE);
    Put16(kopf, 30, 9);
    Put16(kopf, 32, 6);
    Put32(kopf, 44, anzFat);
    Put32(kopf, 48, dirStart);
    Put32(kopf, 56, grenze);
    Put32(kopf, 60, miniFat.empty() ? EndOfChain : miniFatStart);
    Put32(kopf, 64, uint32_t((miniFatBytes.size() + sektor - 1) / sektor));
    Put32(kopf, 68, EndOfChain);
    Put32(kopf, 72, 0);
    for (int i = 0; i < HeaderDifatCount; ++i)
        Put32(kopf, 76 + 4 * i, uint32_t(i) < anzFat ? fatStart + uint32_t(i) : FreeSect);
    QByteArray datei = kopf;
    for (const QByteArray &s : sektoren)
        datei.append(s);
    return datei;
}

// ----- presentation -----

TOlePraesentation LeseOlePraesentation(const QByteArray &Stream)
{
    // Stays as constructed on each early exit. Art and Daten are set only once all fields were
    // read and the format is known.
    TOlePraesentation p;
    qsizetype pos = 0;
    // Returns false without moving when fewer than four bytes are left, so the checks can be
    // chained.
    auto Lese32 = [&](uint32_t &Wert) {
        if (pos + 4 > Stream.size())
            return false;
        Wert = Le32(Stream, pos);
        pos += 4;
        return true;
    };
    uint32_t marke = 0;
    uint32_t format = 0;
    if (!Lese32(marke))
        return p;
    if (marke == 0xFFFFFFFF || marke == 0xFFFFFFFE) {
        if (!Lese32(format))
            return p;
    } else {
        // A named format is none that can be drawn.
        return p;
    }
    // The size of the device block includes its own four bytes: 4 means no device, 20 skips
    // another 16 bytes.
    uint32_t geraet = 0;
    if (!Lese32(geraet) || geraet < 4 || geraet - 4 > uint32_t(Stream.size() - pos))
        return p;
    pos += qsizetype(geraet - 4);
    uint32_t aspekt = 0, lindex = 0, advf = 0, reserviert = 0, breite = 0, hoehe = 0, groesse = 0;
    if (!Lese32(aspekt) || !Lese32(lindex) || !Lese32(advf) || !Lese32(reserviert)
        || !Lese32(breite) || !Lese32(hoehe) || !Lese32(groesse))
        return p;
    if (groesse == 0 || groesse > uint32_t(Stream.size() - pos))
        return p;
    const QByteArray daten = Stream.mid(pos, qsizetype(groesse));
    switch (format) {
    case CfMetafilePict:
        p.Art = TOlePraesentation::paWmf;
        break;
    case CfEnhMetafile:
        p.Art = TOlePraesentation::paEmf;
        break;
    case CfDib:
        p.Art = TOlePraesentation::paDib;
        break;
    default:
        return p;
    }
    p.Daten = daten;
    // Negative extents come from damaged files; they state nothing.
    const auto b = int32_t(breite);
    const auto h = int32_t(hoehe);
    // Both must be positive, or the extent stays unset while the picture is still returned: a
    // stored 0xFFFFFFFF becomes -1 here.
    if (b > 0 && h > 0)
        p.Ausdehnung = QSizeF(b, h);
    return p;
}

// Writes the fields in the order LeseOlePraesentation expects. Every Art other than paWmf and
// paEmf is written as CfDib.
QByteArray BaueOlePraesentation(const TOlePraesentation &Praesentation)
{
    QByteArray s;
    Append32(s, 0xFFFFFFFF);
    uint32_t format = CfDib;
    if (Praesentation.Art == TOlePraesentation::paWmf)
        format = CfMetafilePict;
    else if (Praesentation.Art == TOlePraesentation::paEmf)
        format = CfEnhMetafile;
    Append32(s, format);
    Append32(s, 4); // no target device
    Append32(s, 1); // content aspect
    Append32(s, 0xFFFFFFFF); // all pieces
    Append32(s, 0);
    Append32(s, 0);
    Append32(s, uint32_t(qRound(Praesentation.Ausdehnung.width())));
    Append32(s, uint32_t(qRound(Praesentation.Ausdehnung.height())));
    Append32(s, uint32_t(Praesentation.Daten.size()));
    s.append(Praesentation.Daten);
    return s;
}

// ----- container form -----

void TOleObjekt::Clear()
{
    FDaten.clear();
    FPraesentation.reset();
}

// Returns 0 while no object is held.
uint32_t TOleObjekt::Aspekt() const
{
    return FDaten.size() >= OleContainerKopf ? Le32(FDaten, 4) : 0;
}

QByteArray TOleObjekt::Speicher() const
{
    return FDaten.mid(OleContainerKopf);
}

// Takes a whole block only if the mark fits and the stored length matches the remaining bytes
// exactly; otherwise the old object stays. The size is tested first, so that the header fields can
// be read. The compound file itself is not opened here.
bool TOleObjekt::SetDaten(const QByteArray &Daten)
{
    if (Daten.size() < OleContainerKopf || Le32(Daten, 0) != OleContainerKennung
        || Le32(Daten, 8) != uint32_t(Daten.size() - OleContainerKopf))
        return false;
    FDaten = Daten;
    FPraesentation.reset();
    return true;
}

void TOleObjekt::SetSpeicher(uint32_t Aspekt, const QByteArray &Speicher)
{
    QByteArray daten;
    Append32(daten, OleContainerKennung);
    Append32(daten, Aspekt);
    Append32(daten, uint32_t(Speicher.size()));
    daten.append(Speicher);
    FDaten = daten;
    // The cached presentation belongs to the old block; without the reset Praesentation would go
    // on returning it.
    FPraesentation.reset();
}

// FDaten is assigned only after all checks, so a failed read leaves the object as it was, though
// the stream has moved on. A sequential device cannot tell its size, so there only the number of
// bytes received is checked.
void TOleObjekt::Read(QIODevice &Stream)
{
    const QByteArray kopf = Stream.read(OleContainerKopf);
    if (kopf.size() != OleContainerKopf || Le32(kopf, 0) != OleContainerKennung)
        Ungueltig();
    const uint32_t laenge = Le32(kopf, 8);
    // The length is checked against the bytes left before anything is allocated.
    if (!Stream.isSequential() && qint64(laenge) > Stream.size() - Stream.pos())
        Ungueltig();
    const QByteArray speicher = Stream.read(qint64(laenge));
    if (speicher.size() != qsizetype(laenge))
        Ungueltig();
    FDaten = kopf + speicher;
    FPraesentation.reset();
}

// The block goes out as it is held, header included; an object without data writes nothing.
void TOleObjekt::Write(QIODevice &Stream) const
{
    if (Stream.write(FDaten) != FDaten.size())
        throw EWriteError(QStringLiteral("Die Objektdaten konnten nicht geschrieben werden."));
}

const TOlePraesentation &TOleObjekt::Praesentation() const
{
    if (!FPraesentation) {
        // An unfilled presentation is cached first, so data that cannot be read are not parsed
        // again on each call. The returned reference points into this cache and ends with the next
        // Clear, SetDaten, SetSpeicher or successful Read.
        FPraesentation = TOlePraesentation();
        TCompoundFile datei;
        if (!FDaten.isEmpty() && datei.Open(Speicher())) {
            if (const auto stream = datei.Stream(OlePraesentationName))
                FPraesentation = LeseOlePraesentation(*stream);
        }
    }
    return *FPraesentation;
}

} // namespace opv
