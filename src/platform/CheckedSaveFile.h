#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace opv {

// A temporary file of the program beside the file it is to replace: hidden, named after the file
// with ".opv-" and six random letters or digits (".ETermine.pvd3.opv-a8Kx0Q"), created with the
// permissions every file of the program gets (0666 less the umask) and locked while this object
// holds it. No file of a user is named so, and the lock tells a temporary being written from one
// left behind by a program that was cut off: what RemoveStaleTemporaries removes.
class TTemporaryBeside
{
public:
    // A link as the file is followed: the temporary lies beside the file the link names.
    explicit TTemporaryBeside(const QString &fileName);
    // What was not put in place is removed.
    ~TTemporaryBeside();
    TTemporaryBeside(const TTemporaryBeside &) = delete;
    TTemporaryBeside &operator=(const TTemporaryBeside &) = delete;

    // Makes the empty temporary; false with Reason() when that is not possible.
    bool Create();
    // The temporary's full name and its open handle (read and write), while it exists.
    const QString &Name() const { return FName; }
    int Handle() const { return FHandle; }
    // The file the temporary is to replace (a link followed).
    const QString &Target() const { return FTarget; }
    // Syncs the temporary to the disk and gives it the target's name (and the permissions of
    // the file it replaces); false with Reason() when either fails, the target then unchanged.
    bool Replace();
    // The same for a target that must not exist: false when a file took its name meanwhile.
    bool PlaceNew();
    // Removes the temporary; the target stays as it was.
    void Remove();
    // Closes the handle and so gives up the lock, keeping the temporary: a removable medium
    // must be free to go while the rest of a set is written onto other disks.
    void CloseHandle();
    const QString &Reason() const { return FReason; }

private:
    bool PutInPlace(bool replace);

    QString FTarget;
    QString FName;
    QString FReason;
    int FHandle = -1;
};

// The German text of a system error number where the program has its own (a full disk, a file
// grown too large), else the system's.
QString FileErrorReason(int error);

// Removes what saves of the file that were cut off (the program killed, the power gone) left
// beside it: only the program's own temporaries of that file (TTemporaryBeside), and none that a
// writer of this or another running program still holds.
void RemoveStaleTemporaries(const QString &fileName);
// The same for the temporaries of every file in the folder (not its subfolders).
void RemoveStaleTemporariesIn(const QString &folder);

// The one way the program replaces a file: the bytes go to a temporary file beside it, which
// takes the file's place only when every byte is on the disk. A write that fails or comes up
// short (a full disk, a file size limit), a failed sync and a failed rename leave the previous
// file as it was and are reported. Every write goes straight to the system and is checked (a
// buffered file may report success after a write refused at its flush). Opening removes what
// earlier saves of the file left behind when they were cut off.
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
    // The same for a file that must not exist: false when a file took the name meanwhile.
    bool CommitNew();
    // Drops what was written; the previous file stays.
    void Cancel();
    // Whether a write was refused; every further write is refused too.
    bool Failed() const { return FFailed; }
    // Why the file could not be written, for the messages: German where the cause is a full
    // disk or a file grown too large, else the system's text.
    const QString &Reason() const { return FReason; }
    QString FileName() const { return FFileName; }

    bool isSequential() const override { return false; }
    bool seek(qint64 position) override;
    qint64 size() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void Fail(const QString &reason);
    bool Finish(bool replace);

    QString FFileName;
    TTemporaryBeside FTemp;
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
