/*
 * Packs files as zlib streams into one archive, lists and extracts them, and spreads an archive
 * over several volumes. An archive begins with a four-byte count and a one-byte volume flag; in a
 * single file each header stands right before its data, while a volume set has all its headers at
 * the start of volume 1. TFileHeaders reads and checks this layout; TYsflCompress loads it when
 * first needed and does the work, reporting through FStats and its handlers. Setting Abort stops a
 * run: Add, Extract and CopyToDisk then clean up, call OnAborted and return normally.
 */
#include "base/OrvArchive.h"

#include "base/Basics.h"

#include "base/AnsiCodec.h"
#include "base/DateTime.h"
#include "platform/CheckedSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtEndian>

#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include <unistd.h>

namespace opv {

namespace {

// Sizes and offsets are stored as signed 32-bit numbers, which limits files and archives to
// 2147483647 bytes.
constexpr int64_t MaxFormatSize = std::numeric_limits<int32_t>::max();
constexpr int CopyBlock = 8192;
constexpr int InputBlock = 65536;
constexpr int OutputBlock = 65536;

// The result has to fit a byte: 30 of 10 would be 300 and gives 255. A whole of 0, as with an
// empty file, gives 0 instead of a division by zero.
uint8_t Percent(double part, double whole)
{
    if (whole <= 0.0)
        return 0;
    const double value = std::nearbyint(part / whole * 100.0);
    // The negated comparison also catches a value that is not a number.
    if (!(value >= 0.0))
        return 0;
    return static_cast<uint8_t>(std::min(value, 255.0));
}

// Splits at both kinds of slash and drops empty parts, so "/a//b.txt" gives "a" and "b.txt" and a
// leading root disappears.
QStringList PathParts(const QString &path)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return path.split(separators, Qt::SkipEmptyParts);
}

// The last part of a path as stored in an archive, where "\\" may separate the folders.
QString StoredFileName(const QString &path)
{
    const QStringList parts = PathParts(path);
    return parts.isEmpty() ? QString() : parts.last();
}

bool IsDrive(const QString &part)
{
    return part.size() == 2 && part[1] == QLatin1Char(':') && part[0].isLetter();
}

// Replaces the last extension only; the new one must bring its own dot. "x/a.b.c" with ".2"
// becomes "x/a.b.2".
QString ChangeFileExt(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    // A name such as ".abc" has nothing before its last dot; it is kept whole, so that the result
    // does not consist of the extension alone.
    const QString base
        = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString folder = info.path();
    // QFileInfo reports "." as the folder of a bare name. Without this test "a.b" would turn into
    // "./a.2", which no longer compares equal to names formed without a folder.
    return (folder == QLatin1String(".") && !fileName.startsWith(QLatin1String("./"))
                ? QString()
                : folder + QLatin1Char('/'))
        + base + extension;
}

void WriteExactly(QIODevice &stream, const char *bytes, qint64 count)
{
    if (stream.write(bytes, count) != count)
        throw EYCFHCannotWriteHeaders();
}

// Lets waiting events run, so that a handler can set Abort in the middle of long work. Without an
// application object there is nothing to run.
void ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Puts a file's date on it, as the archive stores it. A date that is no day of the years 100 to
// 9999 (a damaged header) leaves the file's own date, so the entries after it are still
// extracted.
bool SetFileDate(const QString &fileName, double date)
{
    constexpr double FirstDay = -657434.0; // 1 January 100
    constexpr double DayAfterLast = 2958466.0; // 1 January 10000
    // Negated, so that a date that is not a number counts as out of range too.
    if (!(date >= FirstDay && date < DayAfterLast))
        return true;
    // setFileTime needs an open file.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.setFileTime(DateTimeToQDateTime(date), QFileDevice::FileModificationTime);
}

} // namespace

// --- Errors ------------------------------------------------------------------------------------

EYCCannotCreateTemp::EYCCannotCreateTemp()
    : EYC(QStringLiteral("Die temporäre Datei zum Packen kann nicht angelegt werden."))
{
}

EYCCannotWriteTemp::EYCCannotWriteTemp(const QString &reason)
    : EYC(QStringLiteral("Die temporäre Datei zum Packen kann nicht geschrieben werden: ") + reason)
{
}

EYCCouldNotOpenFile::EYCCouldNotOpenFile(const QString &fileName)
    : EYCCouldNotOpenFile(QStringLiteral("Die Datei kann nicht geöffnet werden: ") + fileName,
                          fileName)
{
}

// Takes a finished message, so that derived errors such as EYCVolumeMissing can word their own
// while FileName still holds the bare path.
EYCCouldNotOpenFile::EYCCouldNotOpenFile(const QString &message, const QString &fileName)
    : EYC(message)
    , FileName(fileName)
{
}

EYCCouldNotOpenCompressedFile::EYCCouldNotOpenCompressedFile(const QString &fileName)
    : EYCCouldNotOpenFile(QStringLiteral("Die Archivdatei kann nicht geöffnet werden: ") + fileName,
                          fileName)
{
}

// The 103 characters are the bytes 21 to 123 of a stored header, between the name's length byte
// and the next field.
EYCPathTooLong::EYCPathTooLong(const QString &fileName)
    : EYCCouldNotOpenFile(QStringLiteral("Der Pfad der Datei ist zu lang für das Archiv (höchstens "
                                         "103 Zeichen des Windows-Zeichensatzes): ")
                              + fileName,
                          fileName)
{
}

EYCVolumeMissing::EYCVolumeMissing(int32_t volume, const QString &fileName)
    : EYCCouldNotOpenFile(QStringLiteral("Teil %1 des Archivs wurde nicht gefunden: ").arg(volume)
                              + fileName,
                          fileName)
{
}

EYCCouldNotCreateFile::EYCCouldNotCreateFile(const QString &fileName)
    : EYCCouldNotCreateFile(QStringLiteral("Die Datei kann nicht angelegt werden: ") + fileName,
                            fileName)
{
}

// Lets EYCCouldNotWriteFile bring its own message; handlers for EYCCouldNotCreateFile catch that
// error as well.
EYCCouldNotCreateFile::EYCCouldNotCreateFile(const QString &message, const QString &fileName)
    : EYC(message)
    , FileName(fileName)
{
}

EYCCouldNotWriteFile::EYCCouldNotWriteFile(const QString &fileName)
    : EYCCouldNotCreateFile(QStringLiteral("Die Datei kann nicht vollständig geschrieben werden: ")
                                + fileName,
                            fileName)
{
}

EYCDiskFull::EYCDiskFull()
    : EYC(QStringLiteral("Der Datenträger ist voll."))
{
}

EYCStop::EYCStop()
    : EYC(QStringLiteral("Vom Anwender abgebrochen."))
{
}

EYCNewDiskEventNotAssigned::EYCNewDiskEventNotAssigned()
    : EYC(QStringLiteral("Es kann kein weiterer Datenträger angefordert werden."))
{
}

EYCNotEnoughSpace::EYCNotEnoughSpace()
    : EYC(QStringLiteral("Auf dem Datenträger ist nicht genug Platz."))
{
}

EYCWrongDecompressedSize::EYCWrongDecompressedSize(const QString &fileName)
    : EYC(QStringLiteral("Die entpackte Datei hat nicht die im Archiv angegebene Größe: ")
          + fileName)
    , FileName(fileName)
{
}

EYCTooLarge::EYCTooLarge(const QString &fileName)
    : EYC(QStringLiteral("Die Datei ist zu groß für das Archiv (höchstens 2 GB): ") + fileName)
    , FileName(fileName)
{
}

EYCUnsafePath::EYCUnsafePath(const QString &fileName)
    : EYC(QStringLiteral("Das Archiv enthält einen Pfad, der aus dem Zielordner hinausführt, und "
                         "wird nicht entpackt: ")
          + fileName)
    , FileName(fileName)
{
}

EYCFHInvalidNewFileHeader::EYCFHInvalidNewFileHeader()
    : EYCFH(QStringLiteral("Ein ungültiger Dateikopf kann nicht in das Archiv aufgenommen werden."))
{
}

EYCFHFileNotInArchive::EYCFHFileNotInArchive(const QString &fileName)
    : EYCFH(QStringLiteral("Die Datei ist nicht im Archiv enthalten: ") + fileName)
    , FileName(fileName)
{
}

EYCFHCannotReadHeaders::EYCFHCannotReadHeaders()
    : EYCFH(QStringLiteral("Die Dateiköpfe des Archivs können nicht gelesen werden; das Archiv ist "
                           "vermutlich beschädigt."))
{
}

// Derived from EYCFHCannotReadHeaders, so code that catches the general error gets this one too,
// here with the archive's name.
EYCFHArchiveDamaged::EYCFHArchiveDamaged(const QString &fileName)
    : EYCFHCannotReadHeaders(QStringLiteral("Das Archiv ist unvollständig oder beschädigt: ")
                             + fileName)
    , FileName(fileName)
{
}

EYCFHCannotWriteHeaders::EYCFHCannotWriteHeaders()
    : EYCFH(QStringLiteral("Die Dateiköpfe des Archivs können nicht geschrieben werden."))
{
}

EYCFHCannotReadHeaderCount::EYCFHCannotReadHeaderCount()
    : EYCFH(QStringLiteral("Die Anzahl der Dateien im Archiv kann nicht gelesen werden."))
{
}

// --- Headers -----------------------------------------------------------------------------------

QByteArray TlzhFileHeader::ToBytes() const
{
    // Filled with zeros first: the unused end of the name field and the bytes behind the last
    // field, from 144 on, are thus written as 0 and not as chance memory.
    QByteArray bytes(Size, '\0');
    char *p = bytes.data();
    qToLittleEndian<int32_t>(AddedOrder, p + 0);
    qToLittleEndian<double>(Date, p + 4);
    qToLittleEndian<int32_t>(EndDisk, p + 12);
    qToLittleEndian<int32_t>(EndOffset, p + 16);
    // The name is stored as a length byte at 20 with its characters behind it. The limit keeps the
    // copy out of the field at 124; ReadFileInformation refuses longer names before they get here.
    const qsizetype nameLength = std::min<qsizetype>(FileName.size(), MaxNameLength);
    p[20] = static_cast<char>(nameLength);
    std::memcpy(p + 21, FileName.constData(), static_cast<size_t>(nameLength));
    qToLittleEndian<int32_t>(NextHeaderOffset, p + 124);
    qToLittleEndian<int32_t>(NormalSize, p + 128);
    qToLittleEndian<int32_t>(StartOffset, p + 132);
    qToLittleEndian<int32_t>(PackedSize, p + 136);
    qToLittleEndian<int32_t>(StartDisk, p + 140);
    return bytes;
}

// The caller must supply a whole header of Size bytes. The numbers are taken as they stand;
// TFileHeaders::ReadHeaderInformation checks them against the file.
TlzhFileHeader TlzhFileHeader::FromBytes(const char *p)
{
    TlzhFileHeader header;
    header.AddedOrder = qFromLittleEndian<int32_t>(p + 0);
    header.Date = qFromLittleEndian<double>(p + 4);
    header.EndDisk = qFromLittleEndian<int32_t>(p + 12);
    header.EndOffset = qFromLittleEndian<int32_t>(p + 16);
    // Read as unsigned, since a length byte of 200 would otherwise be -56 where char is signed.
    // Lengths above the limit are cut so that the name does not run into the next field.
    const int nameLength = std::min<int>(static_cast<uint8_t>(p[20]), MaxNameLength);
    header.FileName = QByteArray(p + 21, nameLength);
    header.NextHeaderOffset = qFromLittleEndian<int32_t>(p + 124);
    header.NormalSize = qFromLittleEndian<int32_t>(p + 128);
    header.StartOffset = qFromLittleEndian<int32_t>(p + 132);
    header.PackedSize = qFromLittleEndian<int32_t>(p + 136);
    header.StartDisk = qFromLittleEndian<int32_t>(p + 140);
    return header;
}

QString TlzhFileHeader::Path() const
{
    return AnsiToString(FileName);
}

// Drops milliseconds and rounds the seconds down to an even number: 12:30:45.7 becomes 12:30:44.
// Stored dates and those of files on disk both pass through here, so that they can be compared.
double ArchiveFileDate(const QString &fileName)
{
    QDateTime time = QFileInfo(fileName).lastModified();
    time.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second() / 2 * 2));
    return QDateTimeToDateTime(time);
}

bool TFileHeader::Valid() const
{
    return !Data.FileName.trimmed().isEmpty();
}

// The entry's part before the first ";" becomes the stored name. The contents come from source if
// that is given, so a file can be packed under another name than its own.
void TFileHeader::ReadFileInformation(const QString &entry, const QString &source)
{
    const QString path = entry.section(QLatin1Char(';'), 0, 0);
    const QString sourcePath = source.isEmpty() ? path : source;
    const QByteArray name = StringToAnsi(path);
    // A cut or substituted path would name another file: refuse it instead.
    if (name.size() > TlzhFileHeader::MaxNameLength || AnsiToString(name) != path)
        throw EYCPathTooLong(path);
    Data.FileName = name;
    // Opened here although only its size is needed: a file that cannot be read shows up before Add
    // has changed the archive.
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EYCCouldNotOpenFile(sourcePath);
    if (file.size() > MaxFormatSize)
        throw EYCTooLarge(sourcePath);
    Data.NormalSize = static_cast<int32_t>(file.size());
    Data.Date = ArchiveFileDate(sourcePath);
}

// Sets the values of one file and leaves the totals alone, so the same statistics can be carried
// from file to file.
void TFileHeader::ProcessFileStatistics(TlzhFileStats &stats) const
{
    stats.IFName = Data.Path();
    stats.IFSize = Data.NormalSize;
    stats.IFPackedSize = Data.PackedSize;
    stats.IFRatio = Percent(Data.PackedSize, Data.NormalSize);
    stats.IFHeader = Data;
    stats.IFBytesProcessed = 0;
    stats.IFCompletion = 0;
    stats.Last = false;
}

void TFileHeader::ReadHeaderInformation(QIODevice &stream)
{
    char bytes[TlzhFileHeader::Size];
    if (stream.read(bytes, TlzhFileHeader::Size) != TlzhFileHeader::Size)
        throw EYCFHCannotReadHeaders();
    Data = TlzhFileHeader::FromBytes(bytes);
    // Marks an entry that is already in the archive. AddFiles skips such entries, and the rollback
    // in Add counts them to restore the old number.
    ReadInfo = true;
}

void TFileHeader::WriteHeaderInformation(QIODevice &stream) const
{
    const QByteArray bytes = Data.ToBytes();
    WriteExactly(stream, bytes.constData(), bytes.size());
}

void TFileHeaders::Clear()
{
    FItems.clear();
    MultiPartition = false;
}

// Takes ownership of the header. A null pointer or a blank name is refused, since an entry without
// a name could not be found or extracted.
void TFileHeaders::AddFileHeader(std::unique_ptr<TFileHeader> header)
{
    if (!header || !header->Valid())
        throw EYCFHInvalidNewFileHeader();
    FItems.push_back(std::move(header));
}

// With append the new headers go behind those already read; otherwise the list is emptied first. A
// name that throws leaves the headers before it in the list, which Add clears in FinishAdd.
void TFileHeaders::CreateHeaderInformation(const QStringList &names,
                                           bool append,
                                           const QHash<QString, QString> *sources)
{
    if (!append)
        Clear();
    int32_t order = 0;
    for (const QString &name : names) {
        auto header = std::make_unique<TFileHeader>();
        const QString path = name.section(QLatin1Char(';'), 0, 0);
        // A path missing from sources yields an empty text, which ReadFileInformation takes as the
        // order to read the path itself.
        header->ReadFileInformation(name, sources ? sources->value(path) : QString());
        header->Data.AddedOrder = ++order;
        AddFileHeader(std::move(header));
    }
}

// Ignores upper and lower case and whatever follows a ";". When several entries have the same
// name, the first one is found.
int TFileHeaders::IndexOf(const QString &name) const
{
    const QString wanted = name.section(QLatin1Char(';'), 0, 0);
    for (int i = 0; i < Count(); ++i) {
        if (FItems[i]->Data.Path().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TFileHeader &TFileHeaders::FindFileHeader(const QString &name)
{
    const int index = IndexOf(name);
    if (index < 0)
        throw EYCFHFileNotInArchive(name);
    return *FItems[index];
}

// Replaces each name in the caller's list by its index as text. If one is missing, the names
// before it have already been replaced when the error is thrown.
void TFileHeaders::GetFileIndexes(QStringList &names) const
{
    for (QString &name : names) {
        const int index = IndexOf(name);
        if (index < 0)
            throw EYCFHFileNotInArchive(name);
        name = QString::number(index);
    }
}

TFileHeader &TFileHeaders::FileHeaders(int index)
{
    if (index < 0 || index >= Count())
        throw Exception(
            QStringLiteral("Das Archiv hat keinen Eintrag mit der Nummer %1.").arg(index));
    return *FItems[index];
}

// Shares the range check of the other overload, which changes nothing in the list.
const TFileHeader &TFileHeaders::FileHeaders(int index) const
{
    return const_cast<TFileHeaders *>(this)->FileHeaders(index);
}

// Added up in 64 bits, because a few files near the 2 GB limit together exceed a 32-bit number.
int64_t TFileHeaders::ProcessTotalStatistics() const
{
    int64_t sum = 0;
    for (const auto &item : FItems)
        sum += item->Data.NormalSize;
    return sum;
}

// Adds up the packed sizes, not the unpacked ones; CopyToDisk uses the sum as the amount it has to
// copy.
int64_t TFileHeaders::ProcessDecompressSize() const
{
    int64_t sum = 0;
    for (const auto &item : FItems)
        sum += item->Data.PackedSize;
    return sum;
}

// Follows the chain of headers from offset, to which all stored positions are relative. The
// entries are collected in a local list that replaces FItems only after the last one has passed,
// so a damaged archive leaves the former headers in place.
void TFileHeaders::ReadHeaderInformation(QFile &file, int64_t offset)
{
    const QString name = file.fileName();
    const int64_t fileSize = file.size();
    char head[5];
    if (!file.seek(offset) || file.read(head, 5) != 5)
        throw EYCFHArchiveDamaged(name);
    const int32_t count = qFromLittleEndian<int32_t>(head);
    const bool multi = head[4] != 0;
    // Every header takes 168 bytes, so the count cannot exceed what the file holds.
    if (count < 0 || int64_t(count) * TlzhFileHeader::Size > fileSize - offset - 5
        || (head[4] != 0 && head[4] != 1))
        throw EYCFHArchiveDamaged(name);
    std::vector<std::unique_ptr<TFileHeader>> items;
    int64_t position = offset + 5;
    for (int32_t i = 0; i < count; ++i) {
        auto header = std::make_unique<TFileHeader>();
        if (!file.seek(position))
            throw EYCFHArchiveDamaged(name);
        try {
            header->ReadHeaderInformation(file);
        } catch (const EYCFHCannotReadHeaders &) {
            throw EYCFHArchiveDamaged(name);
        }
        const TlzhFileHeader &d = header->Data;
        const int64_t headerEnd = position + TlzhFileHeader::Size;
        // Even an empty file packs to a few bytes, so a packed size of 0 is an error. The next
        // header must lie behind this one, which keeps the chain moving forward and the loop from
        // reading one header repeatedly.
        bool sound = d.NormalSize >= 0 && d.PackedSize > 0 && d.StartOffset >= 0
            && offset + d.NextHeaderOffset >= headerEnd;
        // Only the first volume is at hand here, so start offsets are compared with the file's
        // size just for entries that begin on disk 1.
        if (multi) {
            // A file that goes on on a later disk ends at an offset of that disk, which may lie
            // before its start on the first one.
            sound = sound && d.StartDisk >= 1 && d.EndDisk >= d.StartDisk
                && d.EndOffset >= (d.EndDisk > d.StartDisk ? -1 : d.StartOffset - 1)
                && (d.StartDisk > 1 || offset + d.StartOffset >= headerEnd)
                && (d.StartDisk > 1 || offset + d.StartOffset <= fileSize);
        } else {
            // All data lies in this file, right behind its header.
            sound = sound && d.StartDisk == 0 && d.EndDisk == 0
                && offset + d.StartOffset == headerEnd
                && int64_t(d.EndOffset) - d.StartOffset + 1 == d.PackedSize
                && offset + d.EndOffset < fileSize;
        }
        if (!sound)
            throw EYCFHArchiveDamaged(name);
        // In a single file this leads past the entry's data, in a volume set straight to the
        // following header.
        position = offset + d.NextHeaderOffset;
        items.push_back(std::move(header));
    }
    FItems = std::move(items);
    MultiPartition = multi;
}

// Writes the head and all headers in one piece from the stream's present position, the layout of a
// volume set. The length depends only on the count, so a second writing covers the first exactly.
void TFileHeaders::WriteHeaderInformation(QIODevice &stream) const
{
    char head[5];
    qToLittleEndian<int32_t>(Count(), head);
    head[4] = MultiPartition ? 1 : 0;
    WriteExactly(stream, head, 5);
    for (const auto &item : FItems)
        item->WriteHeaderInformation(stream);
}

// --- The archiver --------------------------------------------------------------------------------

TYsflCompress::TYsflCompress() = default;
TYsflCompress::~TYsflCompress() = default;

// Another file makes the loaded headers useless, unless it is a further volume of the same set:
// going from "a.2" to "a.3" keeps them, because the names differ in the extension alone and the
// headers stand on volume 1 only.
void TYsflCompress::SetCompressedFile(const QString &fileName)
{
    if (fileName.compare(FCompressedFile, Qt::CaseInsensitive) != 0) {
        const bool sameSet = FHeaders.MultiPartition
            && ChangeFileExt(fileName, QString())
                    .compare(ChangeFileExt(FCompressedFile, QString()), Qt::CaseInsensitive)
                == 0;
        if (!sameSet) {
            FHeaders.Clear();
            FHeadersLoaded = false;
        }
    }
    FCompressedFile = fileName;
}

void TYsflCompress::SetFilesToProcess(const QStringList &files)
{
    FFilesToProcess.clear();
    for (const QString &file : files) {
        if (!file.trimmed().isEmpty())
            FFilesToProcess.append(file);
    }
}

void TYsflCompress::LoadHeaders()
{
    if (!FHeadersLoaded)
        ReadInformation();
}

int32_t TYsflCompress::FileCount()
{
    // While adding, the list describes the archive being written; reading it from disk would
    // replace the new entries.
    if (FAction != acAdd)
        LoadHeaders();
    return FHeaders.Count();
}

void TYsflCompress::ReadInformation()
{
    QFile file(FCompressedFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        throw EYCCouldNotOpenCompressedFile(FCompressedFile);
    // Cleared before reading, so that after a failed read the next LoadHeaders tries again instead
    // of using old entries.
    FHeadersLoaded = false;
    FHeaders.ReadHeaderInformation(file, Offset);
    FHeadersLoaded = true;
}

// Without a handler a full disk ends the work with an error. With one, control comes back to the
// caller unless the handler throws.
void TYsflCompress::DoFullDisk()
{
    if (OnFullDisk)
        OnFullDisk(*this);
    else
        throw EYCDiskFull();
}

void TYsflCompress::Status()
{
    if (OnStatus)
        OnStatus(*this, FStats);
}

// Runs from the compressor's progress and once more at the end of each file, and is the place
// where Abort stops a running Add: the EYCStop passes through the compressor up to Add.
void TYsflCompress::AddStatus(QFile &source, QFile *packed, bool last)
{
    if (!packed)
        throw Exception(QStringLiteral("Die gepackte Datei fehlt."));
    if (Abort)
        throw EYCStop();
    ProcessMessages();
    const int32_t position = static_cast<int32_t>(source.pos());
    // Adds just the progress since the last call: a position of 100000 after 65536 raises the
    // total by 34464.
    FStats.TotalBytesProcessed += position - FStats.IFBytesProcessed;
    FStats.IFBytesProcessed = position;
    FStats.IFPackedSize = static_cast<int32_t>(std::min<int64_t>(packed->size(), MaxFormatSize));
    FStats.IFCompletion = Percent(FStats.IFBytesProcessed, FStats.IFSize);
    FStats.TotalCompletion = Percent(FStats.TotalBytesProcessed, FStats.TotalSize);
    FStats.Last = last;
    Status();
}

// Collects the headers, writes the entries through AddFiles and calls FinishAdd on each way out. A
// stop by the user returns normally after OnAborted, while other errors are thrown on with Abort
// set.
void TYsflCompress::Add(TlzhCommand command)
{
    Abort = false;
    FAction = acAdd;
    FHeaders.MultiPartition = false;
    Offset = 0;
    FWriteSize = 0;
    QDir().mkpath(QFileInfo(FCompressedFile).absolutePath());

    QFile archive(FCompressedFile);
    // Only lzcOnlyAdd on an archive that exists extends it; in all other cases a new archive is
    // written over whatever is there.
    const bool append = command == lzcOnlyAdd && archive.exists();
    int64_t oldSize = 0;
    // Stays false until the archive may have been changed. A failure before that, such as an
    // unreadable source, must not remove or cut the file.
    bool written = false;
    // On any way out the archive is left as it was before: removed when it was new, cut back to
    // its old files otherwise. A count that promises files that never arrived is never left.
    auto rollBack = [&]() {
        if (!written)
            return;
        if (!append) {
            archive.close();
            archive.remove();
            return;
        }
        archive.resize(oldSize);
        // AddFiles writes the new count before the data. With three old entries and two new ones
        // the head says 5 and is set back to 3 here.
        int32_t oldCount = 0;
        for (int i = 0; i < FHeaders.Count(); ++i)
            oldCount += FHeaders.FileHeaders(i).ReadInfo ? 1 : 0;
        char count[4];
        qToLittleEndian<int32_t>(oldCount, count);
        if (archive.seek(0))
            archive.write(count, 4);
    };
    try {
        try {
            if (append) {
                if (!archive.open(QIODevice::ReadWrite))
                    throw EYCCouldNotCreateFile(FCompressedFile);
                FHeaders.ReadHeaderInformation(archive, 0);
                // A volume set has its headers packed together at the front, so there is no room
                // to add another one.
                if (FHeaders.MultiPartition)
                    throw EYCFHArchiveDamaged(FCompressedFile);
                oldSize = archive.size();
                FHeaders.CreateHeaderInformation(FFilesToProcess, true, &SourceFiles);
            } else {
                // The headers come first, because opening with Truncate would empty an existing
                // archive before a missing source file is noticed.
                FHeaders.CreateHeaderInformation(FFilesToProcess, false, &SourceFiles);
                if (!archive.open(QIODevice::ReadWrite | QIODevice::Truncate))
                    throw EYCCouldNotCreateFile(FCompressedFile);
            }
            written = true;
            AddFiles(archive);
        } catch (...) {
            rollBack();
            throw;
        }
    } catch (const EYCStop &) {
        // Runs before OnAborted, so that the handler finds the archive closed and the object idle.
        FinishAdd(archive);
        if (OnAborted)
            OnAborted(*this);
        return;
    } catch (...) {
        Abort = true;
        FinishAdd(archive);
        throw;
    }
    FinishAdd(archive);
}

// Drops the headers, so the next access reads them from the finished file. The file lists are
// dropped as well, as they apply to one run of Add only.
void TYsflCompress::FinishAdd(QFile &archive)
{
    FHeaders.Clear();
    FHeadersLoaded = false;
    archive.close();
    SourceFiles.clear();
    // Looked up after closing, when the size on disk is final. If the rollback removed the
    // archive, the written size is 0.
    const QFileInfo info(FCompressedFile);
    FWriteSize
        = info.exists() ? static_cast<int32_t>(std::min<int64_t>(info.size(), MaxFormatSize)) : 0;
    FFilesToProcess.clear();
    FAction = acNone;
}

// Works in two passes over the archive for each new entry: a provisional header and the packed
// data first, then the header again with its final values. Old entries are neither moved nor
// rewritten.
void TYsflCompress::AddFiles(QFile &archive)
{
    char head[5];
    qToLittleEndian<int32_t>(FHeaders.Count(), head);
    head[4] = 0;
    if (!archive.seek(0) || archive.write(head, 5) != 5)
        throw EYCFHCannotWriteHeaders();
    // New entries go behind the present end, which in a new archive is byte 5, right after the
    // head.
    archive.seek(archive.size());

    FStats = TlzhFileStats();
    int64_t totalSize = 0;
    for (int i = 0; i < FHeaders.Count(); ++i) {
        // The total covers the new files alone, as the old ones are not packed again.
        if (!FHeaders.FileHeaders(i).ReadInfo)
            totalSize += FHeaders.FileHeaders(i).Data.NormalSize;
    }
    FStats.TotalSize = static_cast<int32_t>(std::min<int64_t>(totalSize, MaxFormatSize));

    for (int i = 0; i < FHeaders.Count(); ++i) {
        TFileHeader &header = FHeaders.FileHeaders(i);
        if (header.ReadInfo)
            continue;
        // The lookup by the stored path works because ReadFileInformation has refused names that
        // change on the way to the Windows character set and back.
        const QString path = SourceFiles.value(header.Data.Path(), header.Data.Path());
        // Packing into a temporary file first gives the packed size before the archive grows, so
        // the limit can be checked while the archive is still without this entry.
        QTemporaryFile packedFile(QDir::tempPath() + QStringLiteral("/lzhXXXXXX"));
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            throw EYCCouldNotOpenFile(path);
        // Unbuffered, so that every write is checked where it happens: a full temporary folder
        // would refuse the last buffered block only when it is flushed, after the entry was
        // taken for whole.
        QFile packed;
        // Both objects share one handle. DontCloseHandle leaves the closing to packedFile, which
        // also deletes the file when the entry is done.
        if (!packedFile.open()
            || !packed.open(packedFile.handle(), QIODevice::ReadWrite | QIODevice::Unbuffered,
                            QFileDevice::DontCloseHandle))
            throw EYCCannotCreateTemp();
        // Has to be called right after the refused operation, as errno may be overwritten by later
        // calls.
        const auto packedRefused = [&packed] {
            return EYCCannotWriteTemp(
                FileErrorReason(packed.error() == QFileDevice::ResourceError ? ENOSPC : errno));
        };

        header.ProcessFileStatistics(FStats);
        if (OnBeforeAdding)
            OnBeforeAdding(*this, FStats);
        int64_t bytesIn = 0;
        try {
            TYsflNormalHandleStream target(packed);
            TCompressionStream compressor(CompressionLevel, target);
            compressor.OnProgress = [&]() {
                AddStatus(source, &packed, false);
            };
            QByteArray block(InputBlock, '\0');
            for (;;) {
                const qint64 got = source.read(block.data(), block.size());
                if (got < 0)
                    throw EYCCouldNotOpenFile(path);
                if (got == 0)
                    break;
                bytesIn += got;
                // The file may have grown since its size was taken.
                if (bytesIn > MaxFormatSize)
                    throw EYCTooLarge(path);
                compressor.Write(block.constData(), static_cast<int32_t>(got));
            }
            // Writes what the compressor still holds. It stands inside the try block so that a
            // refusal of these last bytes is reported as a temporary file error too.
            compressor.Finish();
        } catch (const EWriteError &) {
            throw packedRefused();
        }
        // Replaces the size taken earlier by the number of bytes really read, because ExtractOne
        // accepts no other length than the stored one.
        header.Data.NormalSize = static_cast<int32_t>(bytesIn);
        FStats.IFSize = header.Data.NormalSize;
        AddStatus(source, &packed, true);
        const int64_t packedSize = packed.size();
        FStats.IFRatio = Percent(packedSize, header.Data.NormalSize);

        const int64_t headerPos = archive.pos();
        // Checked with the size the archive will have after this entry, so that none of the
        // offsets below can overflow.
        if (headerPos + TlzhFileHeader::Size + packedSize > MaxFormatSize)
            throw EYCTooLarge(FCompressedFile);
        header.Data.StartOffset = static_cast<int32_t>(headerPos + TlzhFileHeader::Size - Offset);
        // Only holds the place for now: the end of the data and the next header's position are
        // known after copying. The first entry of a new archive has its header at 5 and its data
        // from 173.
        header.WriteHeaderInformation(archive);

        int64_t copied = 0;
        bool failed = false;
        if (!packed.seek(0))
            throw packedRefused();
        QByteArray block(InputBlock, '\0');
        for (;;) {
            const qint64 got = packed.read(block.data(), block.size());
            if (got <= 0)
                break;
            const qint64 put = archive.write(block.constData(), got);
            if (put > 0)
                copied += put;
            if (put != got) {
                failed = true;
                break;
            }
        }
        if (failed || copied < packedSize)
            DoFullDisk();

        FStats.TotalPackedSize += static_cast<int32_t>(packedSize);
        const int64_t end = archive.pos();
        // The end is inclusive: 100 packed bytes from 173 on end at 272, and the next header
        // starts at 273. ReadHeaderInformation checks just this relation.
        header.Data.EndOffset = static_cast<int32_t>(end - 1 - Offset);
        header.Data.NextHeaderOffset = static_cast<int32_t>(end - Offset);
        header.Data.PackedSize = static_cast<int32_t>(packedSize);
        if (!archive.seek(headerPos))
            throw EYCFHCannotWriteHeaders();
        header.WriteHeaderInformation(archive);
        // Back behind the data, where the next entry's header begins.
        archive.seek(end);
        FStats.IFHeader = header.Data;
        FStats.TotalRatio = Percent(FStats.TotalPackedSize, FStats.TotalBytesProcessed);
        if (OnAfterAdding)
            OnAfterAdding(*this, FStats);
    }
    // Blocks still buffered can meet a full disk here. Being inside Add's try block, an error
    // thrown now still rolls the archive back.
    if (!archive.flush())
        DoFullDisk();
}

// --- Extracting ----------------------------------------------------------------------------------

QString TYsflCompress::VolumeName(int32_t volume) const
{
    // Builds the name from the base alone, whichever volume is the current file: volume 1 has the
    // suffix of archives, and volume 2 of "a" is "a.2".
    if (!FHeaders.MultiPartition)
        return FCompressedFile;
    if (volume <= 1)
        return ChangeFileExt(FCompressedFile, QLatin1Char('.') + FileSuffix);
    return ChangeFileExt(FCompressedFile, QLatin1Char('.') + QString::number(volume));
}

// Opens a volume and notes it in FVolume, by which ExtractOne knows the disk it is reading.
// Headers of a single archive carry disk 0, which leads to the archive file itself.
std::unique_ptr<QFile> TYsflCompress::OpenVolume(int32_t volume)
{
    const bool again = volume == 0;
    const int32_t number = std::max(volume, FHeaders.MultiPartition ? 1 : 0);
    QString name = VolumeName(number);
    int attempts = 0;
    while (!QFileInfo::exists(name)) {
        // After four questions without the file turning up, or without a handler to ask, the
        // volume counts as missing.
        if (!OnNewDisk || attempts >= 4)
            throw EYCVolumeMissing(number, name);
        QString folder = QFileInfo(name).absolutePath();
        OnNewDisk(*this, number, folder, again && attempts == 0);
        // A cancelled question ends the asking.
        if (Abort)
            throw EYCStop();
        // The handler may name another folder; the file's name stays the same and is looked for
        // there.
        name = IncludeTrailingPathDelimiter(folder) + QFileInfo(name).fileName();
        ++attempts;
    }
    auto file = std::make_unique<QFile>(name);
    if (!file->open(QIODevice::ReadOnly))
        throw EYCCouldNotOpenCompressedFile(name);
    FVolume = number;
    return file;
}

// Joins ExtractDirectory, the last SubDirs folders of the stored path and ExtractName. With
// SubDirs 1, "C:\a\b\c.txt" goes to "b/c.txt" below the target folder, and with 0 straight into
// it.
QString TYsflCompress::ExtractTarget(const TlzhFileHeader &header)
{
    QStringList folders = PathParts(header.Path());
    if (!folders.isEmpty())
        folders.removeLast();
    // A drive or the root never becomes part of the target.
    if (!folders.isEmpty() && IsDrive(folders.first()))
        folders.removeFirst();
    folders.removeAll(QStringLiteral("."));
    QString sub;
    if (SubDirs > 0) {
        const qsizetype first = std::max<qsizetype>(0, folders.size() - SubDirs);
        for (qsizetype i = first; i < folders.size(); ++i)
            sub += folders[i] + QLatin1Char('/');
    }
    const QString name = StoredFileName(ExtractName);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || PathParts(sub).contains(QStringLiteral("..")))
        throw EYCUnsafePath(header.Path());
    const QString folder = QDir::cleanPath(QDir(ExtractDirectory).absolutePath());
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + sub + name);
    // Compared with the separator at the end, so that "/out2/x" does not pass for a path inside
    // "/out".
    if (!target.startsWith(IncludeTrailingPathDelimiter(folder)))
        throw EYCUnsafePath(header.Path());
    return target;
}

bool TYsflCompress::MayReplace(const QString &target, double storedDate)
{
    if (!QFileInfo::exists(target))
        return true;
    switch (Overwrite) {
    case owAlways:
        return true;
    case owNever:
        return false;
    case owDate:
        // An existing file gives way only to a newer one; with equal dates it stays. Its own time
        // is rounded first: 12:00:05 counts as 12:00:04.
        return ArchiveFileDate(target) < storedDate;
    }
    throw Exception(QStringLiteral("Unbekannte Art des Überschreibens."));
}

// A negative number of files means all from fromFile to the end. Errors leave Abort set and are
// thrown on, whereas a stop by the user ends in OnAborted.
void TYsflCompress::Extract(int32_t fromFile, int32_t files)
{
    Abort = false;
    FAction = acExtract;
    try {
        LoadHeaders();
        FVolume = 0;
        const int32_t count = FHeaders.Count();
        const int32_t first = std::max(fromFile, 0);
        // Of ten entries, fromFile 3 and files 4 give 3 to 6; files 0 gives none. The sum is
        // formed in 64 bits, so large arguments do not overflow.
        const int32_t last
            = files < 0 ? count - 1 : std::min<int64_t>(count - 1, int64_t(first) + files - 1);
        // An archive with a path leading upwards is refused as a whole, before anything is
        // written.
        for (int32_t i = first; i <= last; ++i) {
            if (PathParts(FHeaders.FileHeaders(i).Data.Path()).contains(QStringLiteral("..")))
                throw EYCUnsafePath(FHeaders.FileHeaders(i).Data.Path());
        }
        FStats = TlzhFileStats();
        FStats.TotalSize = static_cast<int32_t>(
            std::min<int64_t>(FHeaders.ProcessTotalStatistics(), MaxFormatSize));
        FStats.TotalPackedSize = static_cast<int32_t>(
            std::min<int64_t>(FHeaders.ProcessDecompressSize(), MaxFormatSize));
        for (int32_t i = first; i <= last; ++i)
            ExtractOne(i);
    } catch (const EYCStop &) {
        FFilesToProcess.clear();
        ExtractName.clear();
        FAction = acNone;
        if (OnAborted)
            OnAborted(*this);
        return;
    } catch (...) {
        Abort = true;
        FFilesToProcess.clear();
        ExtractName.clear();
        FAction = acNone;
        throw;
    }
    FFilesToProcess.clear();
    // A name set by the caller holds for one run only; left in place, it would rename the first
    // file of the next one.
    ExtractName.clear();
    FAction = acNone;
}

void TYsflCompress::ExtractOne(int index)
{
    // A copy, because the handlers called below get this object and a change of the archive file
    // would clear the header list.
    const TlzhFileHeader header = FHeaders.FileHeaders(index).Data;
    FHeaders.FileHeaders(index).ProcessFileStatistics(FStats);
    if (ExtractName.trimmed().isEmpty())
        ExtractName = StoredFileName(header.Path());
    if (OnBeforeExtracting)
        OnBeforeExtracting(*this, FStats);
    // Worked out after OnBeforeExtracting, so that a name the handler sets in ExtractName is used.
    QString target = ExtractTarget(header);
    ExtractName = StoredFileName(ExtractName);
    if (QFileInfo::exists(target)) {
        if (!MayReplace(target, header.Date)) {
            ExtractName.clear();
            return;
        }
        if (OnReplace) {
            OnReplace(*this, FStats);
            // After OnReplace the target is formed anew without the stored folders, so the file
            // goes directly into ExtractDirectory. SubDirs gets its value back for the following
            // entries.
            const int32_t keep = SubDirs;
            SubDirs = 0;
            target = ExtractTarget(header);
            SubDirs = keep;
        }
    }
    // Not reset here: it holds for the following entries as well until a handler or the caller
    // changes it.
    if (SkipFile) {
        ExtractName.clear();
        return;
    }
    const QString folder = QFileInfo(target).absolutePath();
    const QString root = QDir(ExtractDirectory).absolutePath();
    // The target folder must exist before the comparison below, as canonicalFilePath returns an
    // empty text for a missing one.
    QDir().mkpath(root);
    if (!QDir().mkpath(folder))
        throw EYCCouldNotCreateFile(target);
    // A link placed in the folder must not carry the file elsewhere.
    const QString realRoot = IncludeTrailingPathDelimiter(QFileInfo(root).canonicalFilePath());
    if (!IncludeTrailingPathDelimiter(QFileInfo(folder).canonicalFilePath()).startsWith(realRoot)
        || QFileInfo(target).isSymLink())
        throw EYCUnsafePath(header.Path());

    std::unique_ptr<QFile> volume = OpenVolume(header.StartDisk);
    // The contents take the target's place at Commit; leaving by an error or a stop before that
    // drops them.
    TCheckedSaveFile out(target);
    if (!out.Open())
        throw EYCCouldNotCreateFile(target);
    if (!volume->seek(int64_t(Offset) + header.StartOffset))
        throw EYCFHArchiveDamaged(volume->fileName());

    z_stream z {};
    if (inflateInit(&z) != Z_OK)
        throw EDecompressionError(
            QStringLiteral("Fehler beim Entpacken [Error-Code: %1]").arg(Z_MEM_ERROR));
    // Releases the zlib state on each way out of the method, exceptions included.
    struct ZEnd
    {
        z_stream &Z;
        ~ZEnd() { inflateEnd(&Z); }
    } zEnd {z};

    QByteArray input(InputBlock, '\0');
    QByteArray output(OutputBlock, '\0');
    int64_t written = 0;
    bool ended = false;
    const int64_t endPosition = int64_t(Offset) + header.EndOffset; // inclusive, on EndDisk
    // Each round refills the input once it is used up, unpacks at most one output block and writes
    // it. The loop ends with the zlib stream, not with the end of the input.
    while (!ended) {
        if (z.avail_in == 0) {
            int64_t wanted = InputBlock;
            const bool onEndDisk = FVolume == header.EndDisk || !FHeaders.MultiPartition;
            // Reads no further than the entry's last byte, so that the next header is not taken
            // for data: at position 173 with the end at 272, 100 bytes are left.
            if (onEndDisk)
                wanted = std::min<int64_t>(wanted, endPosition + 1 - volume->pos());
            qint64 got = wanted > 0 ? volume->read(input.data(), wanted) : 0;
            // This volume is used up before the entry's end; the data goes on at the first byte of
            // the next one.
            if (got <= 0 && !onEndDisk) {
                volume = OpenVolume(FVolume + 1);
                continue;
            }
            // The entry's bytes are all read, but its stream has not ended.
            if (got <= 0)
                throw EYCFHArchiveDamaged(FCompressedFile);
            z.next_in = reinterpret_cast<Bytef *>(input.data());
            z.avail_in = static_cast<uInt>(got);
        }
        z.next_out = reinterpret_cast<Bytef *>(output.data());
        z.avail_out = OutputBlock;
        const int result = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR only says that nothing could be done with the present input; the next round
        // brings more.
        if (result == Z_STREAM_END)
            ended = true;
        else if (result != Z_OK && result != Z_BUF_ERROR)
            throw EDecompressionError(
                QStringLiteral("Fehler beim Entpacken [Error-Code: %1]").arg(result));
        const qint64 produced = OutputBlock - z.avail_out;
        if (produced == 0 && !ended)
            continue;
        if (Abort)
            throw EYCStop();
        ProcessMessages();
        // Never more than the header promises: damaged data must not fill the disk.
        if (written + produced > header.NormalSize)
            throw EYCWrongDecompressedSize(header.Path());
        if (out.write(output.constData(), produced) != produced)
            DoFullDisk();
        written += produced;
        FStats.IFBytesProcessed = static_cast<int32_t>(written);
        FStats.TotalBytesProcessed += static_cast<int32_t>(produced);
        FStats.IFCompletion = Percent(written, header.NormalSize);
        FStats.TotalCompletion = Percent(FStats.TotalBytesProcessed, FStats.TotalSize);
        Status();
    }
    FStats.Last = true;
    Status();
    // Catches a stream that ends too early; one that is too long has been refused in the loop. It
    // stands before Commit, so a file of the wrong length does not reach its place.
    if (written != header.NormalSize)
        throw EYCWrongDecompressedSize(header.Path());
    if (!out.Commit())
        DoFullDisk();
    // Set after Commit, because the target has its new contents only from then on.
    if (!SetFileDate(target, header.Date))
        throw Exception(QStringLiteral("Das Datum der entpackten Datei kann nicht gesetzt werden: ")
                        + target);
    if (OnAfterExtracting)
        OnAfterExtracting(*this, FStats);
    // Cleared so that the next entry starts with its own stored name.
    ExtractName.clear();
}

// --- Listing -------------------------------------------------------------------------------------

void TYsflCompress::List()
{
    LoadHeaders();
    for (int i = 0; i < FHeaders.Count(); ++i) {
        // Each entry gets statistics of its own, so listing leaves FStats unchanged.
        TlzhFileStats stats = GetFiles(i);
        if (OnListing)
            OnListing(*this, stats);
    }
}

TlzhFileStats TYsflCompress::GetFiles(int32_t index)
{
    if (FAction != acAdd)
        LoadHeaders();
    if (index < 0 || index >= FHeaders.Count())
        throw Exception(
            QStringLiteral("Das Archiv hat keinen Eintrag mit der Nummer %1.").arg(index));
    TlzhFileStats stats;
    FHeaders.FileHeaders(index).ProcessFileStatistics(stats);
    return stats;
}

// With onlyFilename the stored folders are ignored: "c.txt" finds "a\C.txt". The first match
// counts, and -1 means there is none.
int32_t TYsflCompress::FindFile(const QString &name, bool onlyFilename)
{
    for (int32_t i = 0; i < FileCount(); ++i) {
        const QString path = FHeaders.FileHeaders(i).Data.Path();
        const QString compared = onlyFilename ? StoredFileName(path) : path;
        if (compared.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// --- Volumes and copies --------------------------------------------------------------------------

void TYsflCompress::CopyToDisk(const QString &path, const QString &fileName)
{
    // Runs in four steps: provisional headers on volume 1, the packed data spread over the
    // volumes, the headers again with their final places, and last the change to the real names.
    Abort = false;
    // Every volume is written under a hidden name beside its place and takes its name only once
    // the whole set is written: a set already on the media stays whole until then, whatever
    // stops this one (a cancelled disk change, a full medium, a write error). On every other way
    // out the hidden files go again.
    struct TVolume
    {
        int32_t Number = 0;
        QString Folder;
        QString Name;
        std::unique_ptr<TTemporaryBeside> Temp;
        QString Target() const { return IncludeTrailingPathDelimiter(Folder) + Name; }
    };
    std::vector<TVolume> volumes;
    // Each caller makes sure beforehand that OnNewDisk is set.
    const auto askDisk = [this](int32_t disk, QString &folder, bool again) {
        OnNewDisk(*this, disk, folder, again);
        if (Abort)
            throw EYCStop();
    };
    try {
        LoadHeaders();
        QFile archive(FCompressedFile);
        if (!archive.open(QIODevice::ReadOnly))
            throw EYCCouldNotOpenCompressedFile(FCompressedFile);
        // The set gets its own copy of the headers: those loaded keep describing the archive.
        TFileHeaders set;
        for (int i = 0; i < FHeaders.Count(); ++i) {
            auto header = std::make_unique<TFileHeader>(FHeaders.FileHeaders(i));
            set.AddFileHeader(std::move(header));
        }
        set.MultiPartition = true;
        const QString baseName
            = ChangeFileExt(StoredFileName(fileName), QLatin1Char('.') + FileSuffix);
        QString folder = path;
        // Unbuffered, so that a write the medium refuses shows at once and not when closing.
        const auto openVolume = [&](int32_t number) {
            TVolume next;
            next.Number = number;
            next.Folder = folder;
            next.Name = number == 1
                ? baseName
                : ChangeFileExt(baseName, QLatin1Char('.') + QString::number(number));
            next.Temp = std::make_unique<TTemporaryBeside>(next.Target());
            if (!next.Temp->Create())
                throw EYCCouldNotCreateFile(next.Target());
            // The medium must be free to go at the next disk change.
            next.Temp->CloseHandle();
            auto file = std::make_unique<QFile>(next.Temp->Name());
            // The list takes over the hidden file before it is opened. From here on next is empty,
            // so the error below asks the list for the target.
            volumes.push_back(std::move(next));
            if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                throw EYCCouldNotCreateFile(volumes.back().Target());
            return file;
        };
        // What was written stands on the medium before the volume counts as written. A write
        // the full medium refused is no error of the volume: the rest went onto the next disk.
        const auto closeVolume = [](QFile &file, const QString &target) {
            file.unsetError();
            const bool synced = fsync(file.handle()) == 0;
            file.close();
            if (!synced || file.error() != QFileDevice::NoError)
                throw EYCCouldNotWriteFile(target);
        };
        // The volume's hidden file is at hand, else its disk is asked for again.
        const auto reachable = [&](const TVolume &volume) {
            int attempts = 0;
            while (!QFileInfo::exists(volume.Temp->Name())) {
                if (!OnNewDisk || attempts >= 4)
                    throw EYCVolumeMissing(volume.Number, volume.Target());
                QString asked = volume.Folder;
                askDisk(volume.Number, asked, true);
                ++attempts;
            }
        };

        int32_t volumeNumber = 1;
        if (OnNewDisk)
            askDisk(1, folder, false);
        std::unique_ptr<QFile> volume = openVolume(1);
        for (int i = 0; i < set.Count(); ++i) {
            TlzhFileHeader &d = set.FileHeaders(i).Data;
            // In a set the headers follow one another without data between them: the first points
            // to 173, the second to 341.
            d.NextHeaderOffset = 5 + (i + 1) * TlzhFileHeader::Size;
        }
        // All headers must fit on the first volume: three files need 5 + 3 * 168 = 509 bytes.
        if (VolumeSize > 0 && 5 + int64_t(set.Count()) * TlzhFileHeader::Size > VolumeSize)
            throw EYCNotEnoughSpace();
        // Reserves the room in front of the data. Disks and offsets are not yet right and are
        // written over at the end with the same length.
        set.WriteHeaderInformation(*volume);

        // A VolumeSize of 0 sets no limit; then only the medium itself ends a volume.
        auto room = [&]() -> int64_t {
            return VolumeSize > 0 ? VolumeSize - volume->pos()
                                  : std::numeric_limits<int64_t>::max();
        };
        // Returns how many bytes found room, and 0 for a refused write too. The loop below takes a
        // smaller number than asked for as the sign to change disks.
        auto put = [&](const char *bytes, int64_t count) -> int64_t {
            const int64_t allowed = std::min(count, room());
            if (allowed <= 0)
                return 0;
            const qint64 done = volume->write(bytes, allowed);
            return done < 0 ? 0 : done;
        };
        const int64_t totalPacked = set.ProcessDecompressSize();
        int64_t copiedTotal = 0;
        FStats = TlzhFileStats();
        FStats.TotalSize = static_cast<int32_t>(std::min<int64_t>(totalPacked, MaxFormatSize));
        QByteArray block(CopyBlock, '\0');
        for (int i = 0; i < set.Count(); ++i) {
            TlzhFileHeader &d = set.FileHeaders(i).Data;
            set.FileHeaders(i).ProcessFileStatistics(FStats);
            // StartOffset still means the source archive here; the lines below replace it by the
            // place in the set.
            if (!archive.seek(int64_t(Offset) + d.StartOffset))
                throw EYCFHArchiveDamaged(FCompressedFile);
            // If the volume is exactly full, this is its end and the first byte lands on the next
            // disk. ExtractOne copes with that: it reads nothing here and opens the following
            // volume.
            d.StartOffset = static_cast<int32_t>(volume->pos());
            d.StartDisk = volumeNumber;
            int64_t left = d.PackedSize;
            int64_t copied = 0;
            while (left > 0) {
                if (Abort)
                    throw EYCStop();
                ProcessMessages();
                const qint64 got = archive.read(block.data(), std::min<int64_t>(left, CopyBlock));
                if (got <= 0)
                    throw EYCFHArchiveDamaged(FCompressedFile);
                int64_t done = put(block.constData(), got);
                if (done < got) {
                    // The medium is full: the rest goes onto the next disk.
                    closeVolume(*volume, volumes.back().Target());
                    ++volumeNumber;
                    if (!OnNewDisk)
                        throw EYCNewDiskEventNotAssigned();
                    askDisk(volumeNumber, folder, false);
                    volume = openVolume(volumeNumber);
                    // With room for 3000 bytes of a block of 8192, the other 5192 go here. They
                    // must fit on the fresh disk in one piece, or the copying ends.
                    const int64_t rest = put(block.constData() + done, got - done);
                    if (rest < got - done)
                        throw EYCNotEnoughSpace();
                    done += rest;
                }
                left -= got;
                copied += got;
                copiedTotal += got;
                FStats.IFBytesProcessed = static_cast<int32_t>(copied);
                FStats.IFCompletion = Percent(copied, d.PackedSize);
                FStats.TotalBytesProcessed = static_cast<int32_t>(copiedTotal);
                FStats.TotalCompletion = Percent(copiedTotal, totalPacked);
                Status();
            }
            // Counted on the disk where the data ends, so it can be smaller than StartOffset when
            // the entry spans several.
            d.EndOffset = static_cast<int32_t>(volume->pos() - 1);
            d.EndDisk = volumeNumber;
        }
        closeVolume(*volume, volumes.back().Target());
        volume.reset();

        // The first volume's headers now name every file's disks and offsets.
        const TVolume &first = volumes.front();
        // After several disk changes the first medium may no longer be inserted.
        reachable(first);
        {
            QFile headers(first.Temp->Name());
            if (!headers.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
                throw EYCCouldNotOpenCompressedFile(first.Target());
            set.WriteHeaderInformation(headers);
            closeVolume(headers, first.Target());
        }
        // The further volumes take their places first and the first one last, so that the set
        // is found only once all of it is there.
        for (auto it = volumes.rbegin(); it != volumes.rend(); ++it) {
            reachable(*it);
            if (!it->Temp->Replace())
                throw EYCCouldNotWriteFile(it->Target());
        }
    } catch (const EYCStop &) {
        // The method returns normally; Abort stays true and tells the caller that no set was made.
        if (OnAborted)
            OnAborted(*this);
    } catch (...) {
        Abort = true;
        throw;
    }
}

// Copies the packed bytes as they are, without unpacking. From disk 1, offset 900 to disk 2,
// offset 99 it takes volume 1 from byte 900 to its end and the first 100 bytes of volume 2.
void TYsflCompress::WriteCompressedInfo(
    int32_t sd, int32_t so, int32_t ed, int32_t eo, QIODevice &destStream)
{
    LoadHeaders();
    QByteArray block(CopyBlock, '\0');
    for (int32_t i = sd; i <= ed; ++i) {
        std::unique_ptr<QFile> volume = OpenVolume(i);
        if (!volume->seek(i == sd ? so : 0))
            throw EYCFHArchiveDamaged(volume->fileName());
        const int64_t end = i == ed ? int64_t(eo) + 1 : volume->size();
        while (volume->pos() < end) {
            const qint64 got
                = volume->read(block.data(), std::min<int64_t>(CopyBlock, end - volume->pos()));
            if (got <= 0)
                throw EYCFHArchiveDamaged(volume->fileName());
            if (destStream.write(block.constData(), got) != got)
                DoFullDisk();
        }
    }
}

// Copies a file unpacked, but under the same overwrite rules and with the same handlers as
// extraction.
void TYsflCompress::Copy(const QString &sourcePath, const QString &destPath)
{
    // Stored in the members so that OnReplace can see and change the target; they keep their
    // values after the copy.
    ExtractDirectory = QFileInfo(destPath).absolutePath();
    ExtractName = QFileInfo(destPath).fileName();
    QString target = IncludeTrailingPathDelimiter(ExtractDirectory) + ExtractName;
    const double sourceDate = ArchiveFileDate(sourcePath);
    FStats = TlzhFileStats();
    FStats.IFName = sourcePath;
    if (QFileInfo::exists(target)) {
        if (Overwrite != owAlways && Overwrite != owNever && Overwrite != owDate)
            throw Exception(QStringLiteral("Unbekannte Art des Überschreibens."));
        if (!MayReplace(target, sourceDate))
            return;
        if (OnReplace) {
            OnReplace(*this, FStats);
            // Only the last part of the handler's name is used, so folders in it have no effect.
            target = IncludeTrailingPathDelimiter(ExtractDirectory) + StoredFileName(ExtractName);
        }
    }
    if (SkipFile)
        return;
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        throw EYCCouldNotOpenFile(sourcePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    TCheckedSaveFile out(target);
    if (!out.Open())
        throw EYCCouldNotCreateFile(target);
    FStats.IFSize = static_cast<int32_t>(std::min<int64_t>(source.size(), MaxFormatSize));
    FStats.TotalSize = FStats.IFSize;
    QByteArray block(CopyBlock, '\0');
    int64_t copied = 0;
    for (;;) {
        if (Abort)
            return; // the unfinished copy is dropped with the save file
        ProcessMessages();
        const qint64 got = source.read(block.data(), CopyBlock);
        if (got < 0)
            throw EYCCouldNotOpenFile(sourcePath);
        if (got > 0 && out.write(block.constData(), got) != got)
            DoFullDisk();
        copied += std::max<qint64>(got, 0);
        FStats.IFBytesProcessed = FStats.TotalBytesProcessed
            = static_cast<int32_t>(std::min<int64_t>(copied, MaxFormatSize));
        FStats.IFCompletion = FStats.TotalCompletion = Percent(copied, source.size());
        Status();
        // A short read is taken as the end. A file of exactly 8192 bytes needs a second round,
        // which reads 0 bytes and writes nothing.
        if (got < CopyBlock)
            break;
    }
    if (!out.Commit())
        DoFullDisk();
    // Unlike in ExtractOne, a date that cannot be set does not make the copy fail.
    SetFileDate(target, sourceDate);
    FStats.Last = true;
    Status();
}

} // namespace opv
