#include "platform/CheckedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace opv {

namespace {

// What follows the file's name in the name of its temporary, before the random part.
const char *const TempMarker = ".opv-";
constexpr int RandomLength = 6;
const QString RandomCharacters
    = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

// Temporaries this process is creating: between their creation and their lock a sweep must not
// take them for leftovers.
std::mutex &CreatingMutex()
{
    static std::mutex mutex;
    return mutex;
}

QSet<QString> &Creating()
{
    static QSet<QString> names;
    return names;
}

// From the system's generator: a process started by fork from another draws other names.
QString RandomPart()
{
    quint64 random = QRandomGenerator::system()->generate64();
    QString part;
    for (int i = 0; i < RandomLength; ++i) {
        part += RandomCharacters.at(int(random % quint64(RandomCharacters.size())));
        random /= quint64(RandomCharacters.size());
    }
    return part;
}

// The file a link names, followed as far as it goes (a missing file keeps its name).
QString FollowLinks(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? fileName : info.filePath();
}

QByteArray Native(const QString &fileName)
{
    return QFile::encodeName(fileName);
}

// Renames without replacing a file of the new name (errno EEXIST then), also where the file
// system knows no such rename: a hard link cannot replace either.
bool RenameNoReplace(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

// Removes the file when it is one of the program's temporaries that nobody holds.
void RemoveIfStale(const QString &path)
{
    {
        const std::lock_guard<std::mutex> guard(CreatingMutex());
        if (Creating().contains(path))
            return;
    }
    // A link named like a temporary is none of the program's.
    const int handle = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return;
    struct stat status
    {
    };
    if (::fstat(handle, &status) == 0 && S_ISREG(status.st_mode)
        && ::flock(handle, LOCK_EX | LOCK_NB) == 0)
        ::unlink(Native(path).constData());
    ::close(handle);
}

void RemoveMatching(const QString &folder, const QRegularExpression &pattern)
{
    const QDir dir(folder);
    for (const QString &name :
         dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (pattern.match(name).hasMatch())
            RemoveIfStale(dir.filePath(name));
    }
}

} // namespace

QString FileErrorReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case EFBIG:
        return QStringLiteral("Die Datei wird größer, als sie werden darf.");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

void RemoveStaleTemporaries(const QString &fileName)
{
    const QFileInfo target(FollowLinks(fileName));
    const QRegularExpression pattern(QStringLiteral("^\\.")
                                     + QRegularExpression::escape(target.fileName())
                                     + QRegularExpression::escape(QLatin1String(TempMarker))
                                     + QStringLiteral("[A-Za-z0-9]{%1}$").arg(RandomLength));
    RemoveMatching(target.absolutePath(), pattern);
}

void RemoveStaleTemporariesIn(const QString &folder)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+")
                                            + QRegularExpression::escape(QLatin1String(TempMarker))
                                            + QStringLiteral("[A-Za-z0-9]{%1}$").arg(RandomLength));
    RemoveMatching(folder, pattern);
}

// --- TTemporaryBeside ----------------------------------------------------------------------------

TTemporaryBeside::TTemporaryBeside(const QString &fileName)
    : FTarget(FollowLinks(fileName))
{
}

TTemporaryBeside::~TTemporaryBeside()
{
    Remove();
}

bool TTemporaryBeside::Create()
{
    Remove();
    FReason.clear();
    const QFileInfo target(FTarget);
    if (target.isDir()) {
        FReason = FileErrorReason(EISDIR);
        return false;
    }
    // A file the user made read-only stays as it is.
    if (target.exists() && !target.isWritable()) {
        FReason = FileErrorReason(EACCES);
        return false;
    }
    RemoveStaleTemporaries(FTarget);
    const QString prefix = target.absolutePath() + QStringLiteral("/.") + target.fileName()
        + QLatin1String(TempMarker);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = prefix + RandomPart();
        {
            const std::lock_guard<std::mutex> guard(CreatingMutex());
            Creating().insert(name);
        }
        // The system takes the umask off, as for every file the program writes.
        const int handle
            = ::open(Native(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const int error = errno;
        if (handle >= 0)
            ::flock(handle, LOCK_EX | LOCK_NB);
        {
            const std::lock_guard<std::mutex> guard(CreatingMutex());
            Creating().remove(name);
        }
        if (handle >= 0) {
            FHandle = handle;
            FName = name;
            return true;
        }
        if (error != EEXIST) {
            FReason = FileErrorReason(error);
            return false;
        }
    }
    FReason = FileErrorReason(EEXIST);
    return false;
}

bool TTemporaryBeside::Replace()
{
    return PutInPlace(true);
}

bool TTemporaryBeside::PlaceNew()
{
    return PutInPlace(false);
}

bool TTemporaryBeside::PutInPlace(bool replace)
{
    if (FName.isEmpty()) {
        if (FReason.isEmpty())
            FReason = QStringLiteral("Die Datei ist nicht geöffnet.");
        return false;
    }
    if (FHandle < 0) {
        FHandle = ::open(Native(FName).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (FHandle < 0) {
            FReason = FileErrorReason(errno);
            FName.clear();
            return false;
        }
    }
    // The file replaced keeps what it allowed; a new one keeps what the umask gave.
    struct stat previous
    {
    };
    if (::stat(Native(FTarget).constData(), &previous) == 0 && S_ISREG(previous.st_mode))
        ::fchmod(FHandle, previous.st_mode & 07777);
    // A disk that takes the bytes into its cache may still refuse them here; a file system
    // without sync says so with EINVAL, which is no failure.
    if (::fsync(FHandle) != 0 && errno != EINVAL) {
        FReason = FileErrorReason(errno);
        Remove();
        return false;
    }
    if (!(replace ? ::rename(Native(FName).constData(), Native(FTarget).constData()) == 0
                  : RenameNoReplace(Native(FName), Native(FTarget)))) {
        FReason = FileErrorReason(errno);
        Remove();
        return false;
    }
    FName.clear();
    CloseHandle();
    return true;
}

void TTemporaryBeside::Remove()
{
    if (!FName.isEmpty())
        ::unlink(Native(FName).constData());
    FName.clear();
    CloseHandle();
}

void TTemporaryBeside::CloseHandle()
{
    if (FHandle >= 0)
        ::close(FHandle);
    FHandle = -1;
}

// --- TCheckedSaveFile ----------------------------------------------------------------------------

TCheckedSaveFile::TCheckedSaveFile(const QString &fileName)
    : FFileName(fileName)
    , FTemp(fileName)
{
}

TCheckedSaveFile::~TCheckedSaveFile()
{
    Cancel();
}

bool TCheckedSaveFile::Open()
{
    FFailed = false;
    FReason.clear();
    if (!FTemp.Create()) {
        FReason = FTemp.Reason();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool TCheckedSaveFile::Commit()
{
    return Finish(true);
}

bool TCheckedSaveFile::CommitNew()
{
    return Finish(false);
}

bool TCheckedSaveFile::Finish(bool replace)
{
    if (FTemp.Handle() < 0) {
        if (FReason.isEmpty())
            FReason = QStringLiteral("Die Datei ist nicht geöffnet.");
        return false;
    }
    if (FFailed) {
        Cancel();
        return false;
    }
    QIODevice::close();
    if (!(replace ? FTemp.Replace() : FTemp.PlaceNew())) {
        FFailed = true;
        FReason = FTemp.Reason();
        return false;
    }
    return true;
}

void TCheckedSaveFile::Cancel()
{
    QIODevice::close();
    FTemp.Remove();
}

bool TCheckedSaveFile::seek(qint64 position)
{
    return FTemp.Handle() >= 0 && ::lseek(FTemp.Handle(), position, SEEK_SET) == position
        && QIODevice::seek(position);
}

qint64 TCheckedSaveFile::size() const
{
    struct stat status
    {
    };
    return FTemp.Handle() >= 0 && ::fstat(FTemp.Handle(), &status) == 0 ? status.st_size : 0;
}

qint64 TCheckedSaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 TCheckedSaveFile::writeData(const char *data, qint64 size)
{
    if (FFailed || FTemp.Handle() < 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::write(FTemp.Handle(), data + done, size_t(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of no byte at all is a full disk as well.
            Fail(FileErrorReason(written < 0 ? errno : ENOSPC));
            return -1;
        }
        done += written;
    }
    return done;
}

void TCheckedSaveFile::Fail(const QString &reason)
{
    if (!FFailed)
        FReason = reason;
    FFailed = true;
}

bool SaveFileChecked(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    return SaveFileChecked(
        fileName, [&bytes](QIODevice &device) { device.write(bytes); }, reason);
}

bool SaveFileChecked(const QString &fileName,
                     const std::function<void(QIODevice &)> &writer,
                     QString *reason)
{
    TCheckedSaveFile file(fileName);
    bool ok = file.Open();
    if (ok) {
        try {
            writer(file);
        } catch (...) {
            // The writer gave up on a refused write: the file knows why.
            if (!file.Failed())
                throw;
        }
        ok = file.Commit();
    }
    if (!ok && reason)
        *reason = file.Reason();
    return ok;
}

} // namespace opv
