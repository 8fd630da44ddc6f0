#include "base/FileStuff.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "platform/CheckedSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QtEndian>

#include <array>
#include <memory>
#include <vector>

namespace opv {

namespace {

TFileProgress &Progress()
{
    static TFileProgress progress;
    return progress;
}

void ProgressStep()
{
    if (Progress().Step)
        Progress().Step();
}

QString &SysfsRoot()
{
    static QString root = QStringLiteral("/sys");
    return root;
}

[[noreturn]] void RaiseOpenError(const QString &fileName)
{
    throw EInOutError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(fileName));
}

[[noreturn]] void RaiseCreateError(const QString &fileName)
{
    throw EInOutError(QStringLiteral("Die Datei %1 kann nicht angelegt werden.").arg(fileName));
}

[[noreturn]] void RaiseWriteError(const QString &fileName, const QString &reason = {})
{
    QString text = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(fileName);
    if (!reason.isEmpty())
        text += QStringLiteral("\nGrund: ") + reason;
    throw EInOutError(text);
}

// The index of the extension's dot in a path, or -1 when the file name part has none.
qsizetype ExtensionDot(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return dot > slash ? dot : -1;
}

QString FileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The files of a folder that match a desktop mask, by name. Devices, pipes and sockets are not
// files to copy: reading a pipe would wait for ever.
QStringList MatchingFiles(const QString &folder, const QString &mask)
{
    QDir dir(folder);
    if (!dir.exists())
        return {};
    const QString filter = mask == QLatin1String("*.*") ? QStringLiteral("*") : mask;
    return dir.entryList({filter}, QDir::Files | QDir::Hidden, QDir::Name);
}

bool SameFile(const QString &a, const QString &b)
{
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// Copies count bytes from an open file into a checked save file in pieces; a refused write ends
// the copy with the save's reason.
void CopyBytes(QFile &source, TCheckedSaveFile &target, int64_t count)
{
    std::array<char, 65536> buffer;
    while (count > 0) {
        const qint64 wanted = qMin<qint64>(count, static_cast<qint64>(buffer.size()));
        const qint64 got = source.read(buffer.data(), wanted);
        if (got <= 0)
            RaiseOpenError(source.fileName());
        if (target.write(buffer.data(), got) != got)
            RaiseWriteError(target.FileName(), target.Reason());
        count -= got;
    }
}

void CommitOrRaise(TCheckedSaveFile &target)
{
    if (!target.Commit())
        RaiseWriteError(target.FileName(), target.Reason());
}

QString PartSuffix(int32_t number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString ReadSmallFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.read(256)).trimmed();
}

// The kernel's block device name of a drive: "/dev/sdb1", "sdb1" or a path on its file system.
QString BlockDeviceName(const QString &drive)
{
    QString device;
    if (drive.startsWith(QLatin1String("/dev/"))) {
        const QString canonical = QFileInfo(drive).canonicalFilePath();
        device = canonical.isEmpty() ? drive : canonical;
    } else if (!drive.contains(QLatin1Char('/'))) {
        device = QStringLiteral("/dev/") + drive;
    } else {
        const QStorageInfo storage(drive);
        if (!storage.isValid())
            return {};
        device = QString::fromLocal8Bit(storage.device());
        if (!device.startsWith(QLatin1String("/dev/")))
            return {};
        const QString canonical = QFileInfo(device).canonicalFilePath();
        if (!canonical.isEmpty())
            device = canonical;
    }
    const QString name = device.mid(5);
    // The name becomes part of a path below the block device tree.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return {};
    return name;
}

// The folder of the whole disk in the block device tree; a partition leads to its disk.
QString DiskFolder(const QString &deviceName)
{
    const QString entry = SysfsRoot() + QStringLiteral("/class/block/") + deviceName;
    const QString folder = QFileInfo(entry).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    if (QFileInfo::exists(folder + QStringLiteral("/partition")))
        return QFileInfo(folder).absolutePath();
    return folder;
}

int32_t BusTypeOfDisk(const QString &diskFolder)
{
    const QString diskName = QFileInfo(diskFolder).fileName();
    const QString devicePath
        = QFileInfo(diskFolder + QStringLiteral("/device")).canonicalFilePath();
    if (devicePath.isEmpty()) {
        if (diskName.startsWith(QLatin1String("loop")))
            return BusTypeFileBackedVirtual;
        if (diskName.startsWith(QLatin1String("md")))
            return BusTypeRAID;
        return BusTypeUnknown;
    }
    static const QRegularExpression usbPort(QStringLiteral("^usb\\d+$"));
    static const QRegularExpression ataPort(QStringLiteral("^ata\\d+$"));
    static const QRegularExpression firewire(QStringLiteral("^fw\\d+$"));
    static const QRegularExpression iscsi(QStringLiteral("^session\\d+$"));
    static const QRegularExpression sas(QStringLiteral("^(end_device|port)-\\d+"));
    static const QRegularExpression scsiTarget(QStringLiteral("^target\\d+:\\d+:\\d+$"));
    const QStringList parts = devicePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const auto any = [&parts](const QRegularExpression &pattern) {
        for (const QString &part : parts)
            if (pattern.match(part).hasMatch())
                return true;
        return false;
    };
    // USB first: a USB stick is also a SCSI disk to the kernel.
    if (any(usbPort))
        return BusTypeUsb;
    if (diskName.startsWith(QLatin1String("nvme")))
        return BusTypeNvme;
    if (diskName.startsWith(QLatin1String("mmcblk"))) {
        const QString type = ReadSmallFile(diskFolder + QStringLiteral("/device/type"));
        if (type == QLatin1String("SD"))
            return BusTypeSd;
        if (type == QLatin1String("MMC"))
            return BusTypeMmc;
        return BusTypeUnknown;
    }
    if (any(firewire))
        return BusType1394;
    if (any(iscsi))
        return BusTypeiScsi;
    if (any(sas))
        return BusTypeSas;
    if (any(ataPort))
        return BusTypeSata;
    if (any(scsiTarget))
        return BusTypeScsi;
    return BusTypeUnknown;
}

} // namespace

void SetFileProgress(TFileProgress progress)
{
    Progress() = std::move(progress);
}

QString ReplaceFileExt(const QString &fileName, const QString &newExt)
{
    const qsizetype dot = ExtensionDot(fileName);
    return (dot < 0 ? fileName : fileName.left(dot)) + newExt;
}

QString FileNameWithoutExt(const QString &path)
{
    const QString name = FileNamePart(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool IsExistingFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool IsFolderEmpty(const QString &folder)
{
    return MatchingFiles(folder, QStringLiteral("*.*")).isEmpty();
}

void CountFiles(const QString &folder, const QString &mask, int32_t &count)
{
    count += static_cast<int32_t>(MatchingFiles(folder, mask).size());
}

void CopyFiles(const QString &sourceFolder, const QString &targetFolder, const QString &mask)
{
    const QString source = IncludeTrailingPathDelimiter(sourceFolder);
    const QString target = IncludeTrailingPathDelimiter(targetFolder);
    for (const QString &name : MatchingFiles(sourceFolder, mask)) {
        const QString from = source + name;
        const QString to = target + name;
        // Replacing a file by itself would first delete it.
        if (!SameFile(from, to))
            CopyFileChecked(from, to, true);
        ProgressStep();
    }
}

void MoveFiles(const QString &sourceFolder, const QString &targetFolder, const QString &mask)
{
    const QString source = IncludeTrailingPathDelimiter(sourceFolder);
    const QString target = IncludeTrailingPathDelimiter(targetFolder);
    for (const QString &name : MatchingFiles(sourceFolder, mask)) {
        // QFile::rename refuses a taken name and copies across file systems.
        QFile::rename(source + name, target + name);
        ProgressStep();
    }
}

bool CopyFileUnique(const QString &fileName,
                    const QString &targetFolder,
                    QString &newName,
                    QString *reason)
{
    const QString folder = IncludeTrailingPathDelimiter(targetFolder);
    const QString name = FileNamePart(fileName);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    QString target = folder + name;
    bool numbered = false;
    for (int64_t number = 1; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++number) {
        target = folder + stem + QString::number(number) + extension;
        numbered = true;
    }
    newName.clear();
    if (!CopyFileChecked(fileName, target, false, reason))
        return false;
    newName = target;
    return numbered;
}

bool CopyFileChecked(const QString &fileName, const QString &target, bool replace, QString *reason)
{
    QFile source(fileName);
    TCheckedSaveFile copy(target);
    QString grund;
    if (!source.open(QIODevice::ReadOnly)) {
        grund = source.errorString();
    } else if (!copy.Open()) {
        grund = copy.Reason();
    } else {
        std::array<char, 65536> buffer;
        for (;;) {
            const qint64 got = source.read(buffer.data(), qint64(buffer.size()));
            if (got < 0)
                grund = source.errorString();
            if (got <= 0 || copy.write(buffer.data(), got) != got)
                break;
        }
        if (grund.isEmpty() && !(replace ? copy.Commit() : copy.CommitNew()))
            grund = copy.Reason();
    }
    if (grund.isEmpty())
        return true;
    if (reason)
        *reason = grund;
    return false;
}

int64_t FileSizeOf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.size();
}

QString TrailingFolders(const QString &fileName, int32_t n)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || n <= 0)
        return {};
    const QStringList folders = fileName.left(slash).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString result;
    for (qsizetype i = qMax<qsizetype>(0, folders.size() - n); i < folders.size(); ++i)
        result += folders[i] + QLatin1Char('/');
    return result;
}

int32_t SplitFile(const QString &fileName, int64_t partSize, const QString &partsName)
{
    QFile source(fileName);
    if (!source.open(QIODevice::ReadOnly))
        RaiseOpenError(fileName);
    int64_t left = source.size();
    if (partSize <= 0 || left <= partSize)
        return 0;
    const QString base = partsName.isEmpty() ? fileName : partsName;
    // Every part is written whole before any takes its name: a set of older parts stays as it
    // was when one of the new ones cannot be written.
    std::vector<std::unique_ptr<TCheckedSaveFile>> parts;
    while (left > 0) {
        auto part
            = std::make_unique<TCheckedSaveFile>(base + PartSuffix(int32_t(parts.size()) + 1));
        if (!part->Open())
            RaiseWriteError(part->FileName(), part->Reason());
        const int64_t count = qMin(left, partSize);
        CopyBytes(source, *part, count);
        parts.push_back(std::move(part));
        left -= count;
    }
    for (const auto &part : parts)
        CommitOrRaise(*part);
    return int32_t(parts.size());
}

int32_t JoinFileParts(const QString &firstPartName)
{
    const QString wholeName = firstPartName.left(firstPartName.size() - 2);
    if (wholeName.isEmpty())
        RaiseCreateError(wholeName);
    // An older whole file of the name stays until the joined one is complete.
    TCheckedSaveFile whole(wholeName);
    if (!whole.Open())
        RaiseWriteError(wholeName, whole.Reason());
    int32_t number = 1;
    for (; QFileInfo::exists(wholeName + PartSuffix(number)); ++number) {
        QFile part(wholeName + PartSuffix(number));
        if (!part.open(QIODevice::ReadOnly))
            RaiseOpenError(part.fileName());
        CopyBytes(part, whole, part.size());
    }
    CommitOrRaise(whole);
    return number;
}

void SaveTextToFile(const QString &text, const QString &fileName)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    // A final line break ends the last line rather than starting an empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + '\n';
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        RaiseCreateError(fileName);
    if (file.write(bytes) != bytes.size())
        RaiseWriteError(fileName);
}

void ReadWideTextFile(const QString &fileName, QString &text)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseOpenError(fileName);
    const QByteArray bytes = file.readAll();
    text.clear();
    const qsizetype count = qMax<qsizetype>(0, (bytes.size() - 2) / 2);
    text.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        text += QChar(qFromLittleEndian<char16_t>(bytes.constData() + 2 + 2 * i));
}

int32_t GetDriveBusType(const QString &drive)
{
    const QString name = BlockDeviceName(drive);
    if (name.isEmpty())
        return BusTypeUnknown;
    const QString disk = DiskFolder(name);
    return disk.isEmpty() ? BusTypeUnknown : BusTypeOfDisk(disk);
}

bool IsUsbDrive(const QString &drive)
{
    return GetDriveBusType(drive) == BusTypeUsb;
}

bool IsRemovableDrive(const QString &drive)
{
    const QString name = BlockDeviceName(drive);
    if (name.isEmpty())
        return false;
    const QString disk = DiskFolder(name);
    return !disk.isEmpty()
        && ReadSmallFile(disk + QStringLiteral("/removable")) == QLatin1String("1");
}

void SetSysfsRoot(const QString &root)
{
    SysfsRoot() = root.isEmpty() ? QStringLiteral("/sys") : root;
}

bool MoveFolderContents(const QString &sourceFolder, const QString &targetFolder)
{
    QDir().mkpath(targetFolder);
    // Moving a folder into itself would end in removing it with everything in it.
    if (SameFile(sourceFolder, targetFolder))
        return false;
    int32_t count = 0;
    CountFiles(sourceFolder, QStringLiteral("*.*"), count);
    if (count > 0) {
        if (Progress().Start)
            Progress().Start(count);
        MoveFiles(sourceFolder, targetFolder, QStringLiteral("*.*"));
    }
    return QDir().rmdir(sourceFolder);
}

bool SplitDroppedFiles(const QStringList &dropped, QStringList &pictures, QStringList &metafiles)
{
    static const QStringList pictureExtensions = {".jpg", ".jpeg", ".png", ".tif", ".tiff", ".bmp"};
    static const QStringList metafileExtensions = {".wmf", ".emf"};
    pictures.clear();
    metafiles.clear();
    for (qsizetype i = dropped.size() - 1; i >= 0; --i) {
        const QString &name = dropped[i];
        const qsizetype dot = ExtensionDot(name);
        if (dot < 0)
            continue;
        const QString extension = name.mid(dot).toLower();
        if (pictureExtensions.contains(extension))
            pictures.append(name);
        else if (metafileExtensions.contains(extension))
            metafiles.append(name);
    }
    return !pictures.isEmpty() || !metafiles.isEmpty();
}

void LoadIconResource(QIcon &icon, const QString &resourceName)
{
    const QString path = QStringLiteral(":/RCDATA/") + resourceName.toUpper();
    if (!QFileInfo::exists(path))
        throw Exception(
            QStringLiteral("Die Programm-Ressource %1 wurde nicht gefunden.").arg(resourceName));
    icon = QIcon(path);
}

} // namespace opv
