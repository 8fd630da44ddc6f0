#include "platform/CheckedSaveFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace opv {

namespace {

// The German text of a system error number where the program has its own, else the system's.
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

} // namespace

TCheckedSaveFile::TCheckedSaveFile(const QString &fileName)
    : FFile(fileName)
{
}

TCheckedSaveFile::~TCheckedSaveFile()
{
    if (FFile.isOpen())
        Cancel();
}

bool TCheckedSaveFile::Open()
{
    FFailed = false;
    FReason.clear();
    if (!FFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        FReason = FFile.errorString();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool TCheckedSaveFile::Commit()
{
    if (!FFile.isOpen()) {
        if (FReason.isEmpty())
            FReason = QStringLiteral("Die Datei ist nicht geöffnet.");
        return false;
    }
    if (!FFailed && !FFile.flush())
        Fail(FFile.errorString());
    // A disk that takes the bytes into its cache may still refuse them here; a file system
    // without sync says so with EINVAL, which is no failure.
    if (!FFailed && ::fsync(FFile.handle()) != 0 && errno != EINVAL)
        Fail(FileErrorReason(errno));
    if (FFailed) {
        Cancel();
        return false;
    }
    QIODevice::close();
    if (!FFile.commit()) {
        FFailed = true;
        FReason = FFile.errorString();
        return false;
    }
    return true;
}

void TCheckedSaveFile::Cancel()
{
    QIODevice::close();
    if (!FFile.isOpen())
        return;
    // Commit after cancelWriting removes the temporary file at once.
    FFile.cancelWriting();
    FFile.commit();
}

bool TCheckedSaveFile::seek(qint64 position)
{
    return FFile.seek(position) && QIODevice::seek(position);
}

qint64 TCheckedSaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 TCheckedSaveFile::writeData(const char *data, qint64 size)
{
    if (FFailed)
        return -1;
    const qint64 written = FFile.write(data, size);
    if (written == size)
        return written;
    // Qt's file writes all or stops at the first refused write, leaving its number in errno;
    // a full disk it also reports as a resource error.
    const int error = FFile.error() == QFileDevice::ResourceError ? ENOSPC : errno;
    Fail(error != 0 ? FileErrorReason(error) : FFile.errorString());
    return -1;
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
