#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace opv {

// The one way the program replaces a file: the bytes go to a temporary file beside it, which
// takes the file's place only when every byte is on the disk. A write that fails or comes up
// short (a full disk, a file size limit), a failed flush or sync and a failed rename leave the
// previous file as it was and are reported. Qt's save file alone may report success after a
// failed buffered write; this one writes unbuffered and checks every write itself.
// Writers fill it as a device; only Commit puts the file in place.
class TCheckedSaveFile : public QIODevice
{
public:
    explicit TCheckedSaveFile(const QString &fileName);
    // What was not committed is dropped.
    ~TCheckedSaveFile() override;
    TCheckedSaveFile(const TCheckedSaveFile &) = delete;
    TCheckedSaveFile &operator=(const TCheckedSaveFile &) = delete;

    // Makes the temporary file; false with Reason() when that is not possible.
    bool Open();
    // Puts the file in place when nothing failed; otherwise drops it. False with Reason().
    bool Commit();
    // Drops what was written; the previous file stays.
    void Cancel();
    // Whether a write was refused; every further write is refused too.
    bool Failed() const { return FFailed; }
    // Why the file could not be written, for the messages: German where the cause is a full
    // disk or a file grown too large, else the system's text.
    const QString &Reason() const { return FReason; }
    QString FileName() const { return FFile.fileName(); }

    bool seek(qint64 position) override;
    qint64 size() const override { return FFile.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void Fail(const QString &reason);

    QSaveFile FFile;
    QString FReason;
    bool FFailed = false;
};

// Replaces the file with the bytes; false with the reason when it cannot be written, the
// previous file staying as it was.
bool SaveFileChecked(const QString &fileName, const QByteArray &bytes, QString *reason = nullptr);

// Replaces the file with what the writer puts on the device. A writer that raises when a write
// is refused (as the typed value writer does) ends the save with false and the reason; any
// other exception of the writer drops the file and passes on.
bool SaveFileChecked(const QString &fileName,
                     const std::function<void(QIODevice &)> &writer,
                     QString *reason = nullptr);

} // namespace opv
