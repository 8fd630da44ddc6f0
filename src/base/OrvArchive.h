#pragma once
#include "base/Exceptions.h"
#include "base/ZipCompress.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace opv {

// --- Errors of the archiver --------------------------------------------------------------------

class EYC : public Exception
{
public:
    using Exception::Exception;
};

class EYCCannotCreateTemp : public EYC
{
public:
    EYCCannotCreateTemp();
};

// A write into the temporary file of a file being packed was refused (a full temporary folder).
class EYCCannotWriteTemp : public EYC
{
public:
    explicit EYCCannotWriteTemp(const QString &reason);
};

class EYCCouldNotOpenFile : public EYC
{
public:
    explicit EYCCouldNotOpenFile(const QString &fileName);
    QString FileName;

protected:
    EYCCouldNotOpenFile(const QString &message, const QString &fileName);
};

class EYCCouldNotOpenCompressedFile : public EYCCouldNotOpenFile
{
public:
    explicit EYCCouldNotOpenCompressedFile(const QString &fileName);
};

// A source path the archive cannot hold in full: it would be cut short in the header.
class EYCPathTooLong : public EYCCouldNotOpenFile
{
public:
    explicit EYCPathTooLong(const QString &fileName);
};

// A volume of a set that is not found, also after asking for its disk.
class EYCVolumeMissing : public EYCCouldNotOpenFile
{
public:
    EYCVolumeMissing(int32_t volume, const QString &fileName);
};

class EYCCouldNotCreateFile : public EYC
{
public:
    explicit EYCCouldNotCreateFile(const QString &fileName);
    QString FileName;

protected:
    EYCCouldNotCreateFile(const QString &message, const QString &fileName);
};

// A file whose bytes did not all reach the medium.
class EYCCouldNotWriteFile : public EYCCouldNotCreateFile
{
public:
    explicit EYCCouldNotWriteFile(const QString &fileName);
};

class EYCDiskFull : public EYC
{
public:
    EYCDiskFull();
};

class EYCStop : public EYC
{
public:
    EYCStop();
};

class EYCNewDiskEventNotAssigned : public EYC
{
public:
    EYCNewDiskEventNotAssigned();
};

class EYCNotEnoughSpace : public EYC
{
public:
    EYCNotEnoughSpace();
};

class EYCWrongDecompressedSize : public EYC
{
public:
    explicit EYCWrongDecompressedSize(const QString &fileName);
    QString FileName;
};

// A file or an archive beyond the 2 GiB that the format's 32-bit fields can describe.
class EYCTooLarge : public EYC
{
public:
    explicit EYCTooLarge(const QString &fileName);
    QString FileName;
};

// An entry whose path would lead out of the extract folder.
class EYCUnsafePath : public EYC
{
public:
    explicit EYCUnsafePath(const QString &fileName);
    QString FileName;
};

class EYCFH : public EYC
{
public:
    using EYC::EYC;
};

class EYCFHInvalidNewFileHeader : public EYCFH
{
public:
    EYCFHInvalidNewFileHeader();
};

class EYCFHFileNotInArchive : public EYCFH
{
public:
    explicit EYCFHFileNotInArchive(const QString &fileName);
    QString FileName;
};

class EYCFHCannotReadHeaders : public EYCFH
{
public:
    EYCFHCannotReadHeaders();

protected:
    using EYCFH::EYCFH;
};

// The headers or the data they point to do not fit the archive: it is cut short or damaged.
class EYCFHArchiveDamaged : public EYCFHCannotReadHeaders
{
public:
    explicit EYCFHArchiveDamaged(const QString &fileName);
    QString FileName;
};

class EYCFHCannotWriteHeaders : public EYCFH
{
public:
    EYCFHCannotWriteHeaders();
};

class EYCFHCannotReadHeaderCount : public EYCFH
{
public:
    EYCFHCannotReadHeaderCount();
};

// --- Format --------------------------------------------------------------------------------------

enum TlzhCommand { lzcOverwrite, lzcOnlyAdd };
enum TlzhAction { acNone, acAdd, acExtract };
enum TOverwriteType { owAlways, owNever, owDate };

// The 168-byte header in front of every file's data.
struct TlzhFileHeader
{
    static constexpr int Size = 168;
    static constexpr int MaxNameLength = 103;

    int32_t AddedOrder = 0;
    double Date = 0.0;
    int32_t EndDisk = 0;
    int32_t EndOffset = 0;
    QByteArray FileName; // 8-bit path, at most 103 bytes
    int32_t NextHeaderOffset = 0;
    int32_t NormalSize = 0;
    int32_t StartOffset = 0;
    int32_t PackedSize = 0;
    int32_t StartDisk = 0;

    QByteArray ToBytes() const;
    static TlzhFileHeader FromBytes(const char *bytes);
    QString Path() const;
};

// The statistics handed to the events.
struct TlzhFileStats
{
    uint8_t IFCompletion = 0;
    int32_t IFBytesProcessed = 0;
    QString IFName;
    int32_t IFPackedSize = 0;
    uint8_t IFRatio = 0;
    int32_t IFSize = 0;
    TlzhFileHeader IFHeader;
    bool Last = false;
    uint8_t TotalCompletion = 0;
    int32_t TotalBytesProcessed = 0;
    int32_t TotalPackedSize = 0;
    uint8_t TotalRatio = 0;
    int32_t TotalSize = 0;
};

// One file's header, read from an archive or made from a source file.
class TFileHeader
{
public:
    bool ReadInfo = false;
    TlzhFileHeader Data;

    bool Valid() const;
    // From an entry of the file list: the path before the first ";". A path too long for the
    // header is refused (EYCPathTooLong), never cut short. The bytes come from source when it
    // is given, else from the path itself.
    void ReadFileInformation(const QString &entry, const QString &source = {});
    void ProcessFileStatistics(TlzhFileStats &stats) const;
    void ReadHeaderInformation(QIODevice &stream);
    void WriteHeaderInformation(QIODevice &stream) const;
};

// The headers of an archive.
class TFileHeaders
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    bool MultiPartition = false;

    void Clear();
    void AddFileHeader(std::unique_ptr<TFileHeader> header);
    // Sources maps a stored path to the file it is read from (see TYsflCompress::SourceFiles).
    void CreateHeaderInformation(const QStringList &names,
                                 bool append,
                                 const QHash<QString, QString> *sources = nullptr);
    int IndexOf(const QString &name) const;
    TFileHeader &FindFileHeader(const QString &name);
    void GetFileIndexes(QStringList &names) const;
    TFileHeader &FileHeaders(int index);
    const TFileHeader &FileHeaders(int index) const;
    int64_t ProcessTotalStatistics() const;
    int64_t ProcessDecompressSize() const;
    // Count, flag and headers at offset; every header checked against the archive's size.
    void ReadHeaderInformation(QFile &file, int64_t offset);
    // Count, flag and all headers one after the other at the file's position.
    void WriteHeaderInformation(QIODevice &stream) const;

private:
    std::vector<std::unique_ptr<TFileHeader>> FItems;
};

// Writes, lists, extracts and copies archives of the program's own format. Progress goes to
// OnStatus; the dialog that shows it sets Abort to stop at the next block.
class TYsflCompress
{
public:
    using TNotifyEvent = std::function<void(TYsflCompress &)>;
    using TlzhFileStatsEvent = std::function<void(TYsflCompress &, const TlzhFileStats &)>;
    using TlzhNewDiskEvent
        = std::function<void(TYsflCompress &, int32_t diskNumber, QString &path, bool again)>;

    TYsflCompress();
    ~TYsflCompress();

    bool Abort = false;
    TCompressionLevel CompressionLevel = colMax;
    QString ExtractDirectory;
    QString FileSuffix = QStringLiteral("QRZ");
    int32_t Offset = 0;
    TOverwriteType Overwrite = owAlways;
    QString ExtractName;
    bool SkipFile = false;
    int32_t SubDirs = 0;
    // Most bytes a volume of CopyToDisk takes (0: as many as the medium takes).
    int64_t VolumeSize = 0;
    // Where Add reads an entry's bytes when the stored path is not the file itself, so that a
    // file is kept under a short name relative to its folder ("Daten/ETermine.pvd3"). Emptied
    // with the list of files after each Add.
    QHash<QString, QString> SourceFiles;

    TNotifyEvent OnAborted;
    TNotifyEvent OnFullDisk;
    TlzhFileStatsEvent OnAfterAdding;
    TlzhFileStatsEvent OnBeforeAdding;
    TlzhFileStatsEvent OnAfterExtracting;
    TlzhFileStatsEvent OnBeforeExtracting;
    TlzhFileStatsEvent OnListing;
    TlzhFileStatsEvent OnReplace;
    TlzhFileStatsEvent OnStatus;
    TlzhNewDiskEvent OnNewDisk;

    const QString &CompressedFile() const { return FCompressedFile; }
    void SetCompressedFile(const QString &fileName);
    const QStringList &FilesToProcess() const { return FFilesToProcess; }
    void SetFilesToProcess(const QStringList &files);
    int32_t FileCount();
    const TFileHeaders &FileHeaders() const { return FHeaders; }
    int32_t WriteSize() const { return FWriteSize; }

    void Add(TlzhCommand command);
    void Extract(int32_t fromFile, int32_t files);
    void List();
    TlzhFileStats GetFiles(int32_t index);
    int32_t FindFile(const QString &name, bool onlyFilename);
    void CopyToDisk(const QString &path, const QString &fileName);
    void Copy(const QString &sourcePath, const QString &destPath);
    void ReadInformation();
    void WriteCompressedInfo(int32_t sd, int32_t so, int32_t ed, int32_t eo, QIODevice &destStream);

protected:
    virtual void DoFullDisk();

private:
    void LoadHeaders();
    void AddFiles(QFile &archive);
    void FinishAdd(QFile &archive);
    void AddStatus(QFile &source, QFile *packed, bool last);
    void ExtractOne(int index);
    QString ExtractTarget(const TlzhFileHeader &header);
    bool MayReplace(const QString &target, double storedDate);
    QString VolumeName(int32_t volume) const;
    std::unique_ptr<QFile> OpenVolume(int32_t volume);
    void Status();

    TlzhAction FAction = acNone;
    QString FCompressedFile;
    QStringList FFilesToProcess;
    TFileHeaders FHeaders;
    bool FHeadersLoaded = false;
    int32_t FWriteSize = 0;
    int32_t FVolume = 0;
    TlzhFileStats FStats;
};

// The last-write time of a file as the archive keeps it: local time to the file system's two
// seconds.
double ArchiveFileDate(const QString &fileName);

} // namespace opv
