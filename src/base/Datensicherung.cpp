#include "base/Datensicherung.h"

#include "base/Basics.h"
#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStuff.h"
#include "base/MyIniFile.h"
#include "base/OrvArchive.h"
#include "base/ProgIdentity.h"
#include "platform/CheckedSaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace opv {

namespace {

constexpr int32_t ProgrammKennung = 38;

QStringList NameParts(const QString &path)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    return path.split(separators);
}

// Why the system refused to write or rename a file, in German.
QString SystemGrund(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("Der Datenträger ist voll.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Der Zugriff wurde verweigert.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOENT:
        return QStringLiteral("Die Datei oder der Ordner existiert nicht.");
    default:
        return QStringLiteral("Die Datei kann nicht geschrieben werden (Systemfehler %1).")
            .arg(error);
    }
}

// Replaces the target by the file in one step; the target stays as it was when this fails.
bool ReplaceFile(const QString &from, const QString &to, QString &grund)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    grund = SystemGrund(errno);
    return false;
}

const QString TempOrdnerGrund = QStringLiteral("Der temporäre Ordner kann nicht angelegt werden.");

QString Reason(const std::exception &error)
{
    const QString text = QString::fromUtf8(error.what());
    return text.isEmpty() ? QStringLiteral("Unbekannter Fehler") : text;
}

QString FileOf(const std::exception &error, const QString &fallback)
{
    if (const auto *e = dynamic_cast<const EYCCouldNotOpenFile *>(&error))
        return e->FileName;
    if (const auto *e = dynamic_cast<const EYCCouldNotCreateFile *>(&error))
        return e->FileName;
    if (const auto *e = dynamic_cast<const EYCWrongDecompressedSize *>(&error))
        return e->FileName;
    if (const auto *e = dynamic_cast<const EYCTooLarge *>(&error))
        return e->FileName;
    if (const auto *e = dynamic_cast<const EYCUnsafePath *>(&error))
        return e->FileName;
    if (const auto *e = dynamic_cast<const EYCFHArchiveDamaged *>(&error))
        return e->FileName;
    return fallback;
}

// The folder the automatic backups and file dialogs compare, with one trailing "/".
QString FolderKey(const QString &folder)
{
    return IncludeTrailingPathDelimiter(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
}

} // namespace

QString BackupExtension()
{
    return QString::fromLatin1(ProgShortName);
}

QByteArray BackupManifest()
{
    return QStringLiteral("Programm=%1\r\nMajor=%2\r\nMinor=%3\r\n")
        .arg(ProgrammKennung)
        .arg(ProgMajor)
        .arg(ProgMinor)
        .toLatin1();
}

bool ParseBackupManifest(const QByteArray &text, TBackupManifest &manifest)
{
    manifest = TBackupManifest();
    if (text.size() > MaxManifestSize)
        return false;
    const auto number = [](const QByteArray &value, int32_t &target) {
        bool ok = false;
        const int32_t n = value.trimmed().toInt(&ok);
        if (ok)
            target = n;
    };
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (line.isEmpty() || equals <= 0)
            continue;
        const QByteArray name = line.left(equals).trimmed().toLower();
        const QByteArray value = line.mid(equals + 1);
        if (name == "programm")
            number(value, manifest.Programm);
        else if (name == "major")
            number(value, manifest.Major);
        else if (name == "minor")
            number(value, manifest.Minor);
    }
    return true;
}

QString StoredBackupName(const QString &file, const QString &dataFolder)
{
    const QString root = FolderKey(dataFolder);
    const QString path = QDir::cleanPath(file);
    if (!dataFolder.isEmpty() && path.startsWith(root))
        return path.mid(root.size());
    return QFileInfo(path).fileName();
}

TBackupTeil BackupTeilVon(const QString &stored, const QString &optionsName, bool first)
{
    const QStringList parts = NameParts(stored);
    const bool manifestName
        = stored.compare(QLatin1String(BackupManifestName), Qt::CaseInsensitive) == 0;
    if (parts.size() == 1) {
        if (first && manifestName)
            return TBackupTeil::Manifest;
        if (!optionsName.isEmpty() && stored == optionsName)
            return TBackupTeil::Optionen;
        if (manifestName)
            return TBackupTeil::Fremd;
    }
    // At most one folder, and never the root.
    if (parts.size() > 2 || (parts.size() == 2 && parts[0].isEmpty()))
        return TBackupTeil::Fremd;
    const QString &name = parts.last();
    const QString folderName = parts.size() == 2 ? parts[0] : QString();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return TBackupTeil::Fremd;
    for (const TBackupFolder &folder : BackupFolders()) {
        if (folderName != folder.Folder)
            continue;
        for (const QString &mask : folder.Masks) {
            if (QDir::match(mask, name))
                return TBackupTeil::Daten;
        }
    }
    return TBackupTeil::Fremd;
}

bool BackupOnRemovableDrive(const QString &folder)
{
    QString existing = QDir::cleanPath(folder);
    while (!existing.isEmpty() && !QFileInfo::exists(existing) && existing != QLatin1String("/"))
        existing = QFileInfo(existing).path();
    if (existing.isEmpty())
        return false;
    if (IsRemovableDrive(existing))
        return true;
    const QString root = QStorageInfo(existing).rootPath();
    return root.startsWith(QLatin1String("/media/"))
        || root.startsWith(QLatin1String("/run/media/"));
}

QString AutoBackupFile(const QString &folder, int32_t number)
{
    return IncludeTrailingPathDelimiter(folder) + QStringLiteral("Backup_%1.").arg(number)
        + BackupExtension();
}

bool RotateGenerations(const QString &folder, int32_t generations)
{
    bool ok = true;
    for (int32_t n = generations; n >= 1; --n) {
        const QString file = AutoBackupFile(folder, n);
        if (n == generations && QFileInfo::exists(file) && !QFile::remove(file))
            ok = false;
        const QString older = AutoBackupFile(folder, n - 1);
        if (!QFileInfo::exists(older))
            continue;
        QString grund;
        if (!ReplaceFile(older, file, grund))
            ok = false;
    }
    return ok;
}

TBackupErgebnis WriteBackup(const TBackupAuftrag &auftrag, TBackupFehler &fehler)
{
    fehler = TBackupFehler();
    QTemporaryDir privat;
    if (!privat.isValid()) {
        fehler.Grund = TempOrdnerGrund;
        return TBackupErgebnis::Fehler;
    }
    const QString manifest = privat.filePath(QLatin1String(BackupManifestName));
    {
        QFile file(manifest);
        if (!file.open(QIODevice::WriteOnly) || file.write(BackupManifest()) < 0 || !file.flush()) {
            fehler.Datei = manifest;
            fehler.Grund = QStringLiteral("Die Beschreibung der Sicherung kann nicht geschrieben "
                                          "werden.");
            return TBackupErgebnis::Fehler;
        }
    }

    TYsflCompress archive;
    archive.FileSuffix = BackupExtension();
    archive.CompressionLevel = static_cast<TCompressionLevel>(std::clamp(auftrag.Level, 0, 3));
    QStringList stored;
    QSet<QString> seen;
    const auto add = [&](const QString &file, const QString &name) {
        if (seen.contains(name))
            return;
        seen.insert(name);
        stored << name;
        archive.SourceFiles.insert(name, file);
    };
    add(manifest, QLatin1String(BackupManifestName));
    for (const QString &file : auftrag.Dateien) {
        if (QFileInfo::exists(file))
            add(file, StoredBackupName(file, auftrag.Datenordner));
    }

    // The archive is written beside the target (so that it can take the target's place in one
    // step) or, for a removable drive, in the private folder before it goes onto the medium.
    const QFileInfo target(auftrag.Ziel);
    const QString targetFolder = target.absolutePath();
    if (!auftrag.Wechselmedium)
        QDir().mkpath(targetFolder);
    // Beside the target it is one of the program's temporaries, which the next backup into the
    // same file removes should this one be cut off.
    TTemporaryBeside temp(auftrag.Wechselmedium ? privat.filePath(QStringLiteral("archiv"))
                                                : target.absoluteFilePath());
    if (!temp.Create()) {
        fehler.Datei = auftrag.Ziel;
        fehler.Grund = temp.Reason();
        return TBackupErgebnis::Fehler;
    }
    const QString tempName = temp.Name();

    archive.SetCompressedFile(tempName);
    archive.SetFilesToProcess(stored);
    if (auftrag.Vorbereiten)
        auftrag.Vorbereiten(archive);
    QString current;
    const auto previous = archive.OnBeforeAdding;
    archive.OnBeforeAdding = [&current, previous](TYsflCompress &a, const TlzhFileStats &stats) {
        // By its full name: the archive's list of sources is gone once it gave up.
        current = a.SourceFiles.value(stats.IFName, stats.IFName);
        if (previous)
            previous(a, stats);
    };
    try {
        archive.Add(lzcOverwrite);
    } catch (const std::exception &error) {
        fehler.Datei = FileOf(error, current);
        fehler.Grund = Reason(error);
        return TBackupErgebnis::Fehler;
    }
    if (archive.Abort)
        return TBackupErgebnis::Abgebrochen;
    if (QFileInfo(tempName).size() != archive.WriteSize()) {
        fehler.Datei = auftrag.Ziel;
        fehler.Grund = QStringLiteral("Die Sicherungsdatei hat nicht die erwartete Größe.");
        return TBackupErgebnis::Fehler;
    }

    if (auftrag.Wechselmedium) {
        try {
            archive.CopyToDisk(targetFolder, target.fileName());
        } catch (const std::exception &error) {
            fehler.Datei = FileOf(error, auftrag.Ziel);
            fehler.Grund = Reason(error);
            return TBackupErgebnis::Fehler;
        }
        return archive.Abort ? TBackupErgebnis::Abgebrochen : TBackupErgebnis::Erfolg;
    }
    // Synced before it takes the place of the last good archive: a power cut must not leave a
    // short one in its place.
    if (!temp.Replace()) {
        fehler.Datei = auftrag.Ziel;
        fehler.Grund = temp.Reason();
        return TBackupErgebnis::Fehler;
    }
    return TBackupErgebnis::Erfolg;
}

namespace {

struct TRestoreFile
{
    int32_t Index = 0;
    QString Stored;
    QString Extracted;
    QString Target;
    QString Staged;
};

// A folder of the data folder is acceptable when it is the real folder of that name, no link
// leading elsewhere; a file in it when it is no link and no folder.
bool PlainTarget(const QString &target, const QString &folder)
{
    const QFileInfo info(target);
    if (info.isSymLink() || info.isDir())
        return false;
    const QFileInfo dir(info.absolutePath());
    if (!dir.exists())
        return true;
    if (dir.isSymLink())
        return false;
    const QString real = IncludeTrailingPathDelimiter(QFileInfo(folder).canonicalFilePath());
    return IncludeTrailingPathDelimiter(dir.canonicalFilePath()).startsWith(real);
}

} // namespace

TBackupErgebnis RestoreBackup(const TRestoreAuftrag &auftrag,
                              TBackupFehler &fehler,
                              TBackupManifest &manifest,
                              QStringList *ersetzt)
{
    fehler = TBackupFehler();
    manifest = TBackupManifest();
    if (ersetzt)
        ersetzt->clear();
    const QString optionsName = QFileInfo(auftrag.Optionsdatei).fileName();
    const QString dataFolder = QDir::cleanPath(auftrag.Datenordner);

    TYsflCompress archive;
    archive.FileSuffix = BackupExtension();
    archive.SetCompressedFile(auftrag.Archiv);
    std::vector<TRestoreFile> files;
    int32_t manifestIndex = -1;
    // A name that comes twice is taken once, from its last entry.
    const auto take = [&files](TRestoreFile file) {
        for (TRestoreFile &held : files) {
            if (held.Target == file.Target) {
                held = file;
                return;
            }
        }
        files.push_back(file);
    };
    try {
        const int32_t count = archive.FileCount();
        for (int32_t i = 0; i < count; ++i) {
            // Kept with "/" between folder and name, whichever separator the archive has.
            const QString stored = NameParts(archive.FileHeaders().FileHeaders(i).Data.Path())
                                       .join(QLatin1Char('/'));
            const int32_t size = archive.FileHeaders().FileHeaders(i).Data.NormalSize;
            switch (BackupTeilVon(stored, optionsName, i == 0)) {
            case TBackupTeil::Manifest:
                if (size < 0 || size > MaxManifestSize) {
                    fehler.Datei = stored;
                    fehler.Grund = QStringLiteral("Die Beschreibung der Sicherung ist zu groß.");
                    return TBackupErgebnis::Fehler;
                }
                manifestIndex = i;
                break;
            case TBackupTeil::Optionen:
                if (auftrag.Optionen)
                    take({i, stored, {}, auftrag.Optionsdatei, {}});
                break;
            case TBackupTeil::Daten:
                if (auftrag.Daten)
                    take({i, stored, {}, dataFolder + QLatin1Char('/') + stored, {}});
                break;
            case TBackupTeil::Fremd:
                fehler.Datei = stored;
                fehler.Grund = QStringLiteral(
                    "Die Sicherungsdatei enthält eine Datei, die keine Datensicherung schreibt.");
                return TBackupErgebnis::Fehler;
            }
        }
    } catch (const std::exception &error) {
        fehler.Datei = FileOf(error, auftrag.Archiv);
        fehler.Grund = Reason(error);
        return TBackupErgebnis::Fehler;
    }

    // Every target must be a plain file in its own folder before anything is unpacked.
    for (const TRestoreFile &file : files) {
        const QString folder = file.Target == auftrag.Optionsdatei
            ? QFileInfo(auftrag.Optionsdatei).absolutePath()
            : dataFolder;
        if (!PlainTarget(file.Target, folder)) {
            fehler.Datei = file.Target;
            fehler.Grund = QStringLiteral("Das Ziel ist keine gewöhnliche Datei.");
            return TBackupErgebnis::Fehler;
        }
    }

    // The private folder lies in the data folder, so that the files reach their place by a
    // rename; it goes with everything in it on every way out.
    QDir().mkpath(dataFolder);
    QTemporaryDir privat(dataFolder + QStringLiteral("/.Wiederherstellen-XXXXXX"));
    if (!privat.isValid()) {
        fehler.Datei = dataFolder;
        fehler.Grund = TempOrdnerGrund;
        return TBackupErgebnis::Fehler;
    }
    archive.ExtractDirectory = privat.path();
    archive.SubDirs = 1;
    archive.Overwrite = owAlways;
    if (auftrag.Vorbereiten)
        auftrag.Vorbereiten(archive);
    const auto extract = [&](int32_t index) {
        archive.ExtractName.clear();
        archive.Extract(index, 1);
        return !archive.Abort;
    };
    try {
        if (manifestIndex >= 0) {
            if (!extract(manifestIndex))
                return TBackupErgebnis::Abgebrochen;
            const QString name = privat.filePath(QLatin1String(BackupManifestName));
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly) || file.size() > MaxManifestSize
                || !ParseBackupManifest(file.read(MaxManifestSize + 1), manifest)) {
                fehler.Datei = QLatin1String(BackupManifestName);
                fehler.Grund = QStringLiteral("Die Beschreibung der Sicherung kann nicht gelesen "
                                              "werden.");
                return TBackupErgebnis::Fehler;
            }
            file.remove();
            if (manifest.Programm != 0 && manifest.Programm != ProgrammKennung)
                return TBackupErgebnis::FremdesProgramm;
            if (manifest.Major > 0 && manifest.Major > ProgMajor)
                return TBackupErgebnis::HoehereVersion;
            if (manifest.Major == ProgMajor && manifest.Minor > ProgMinor
                && !(auftrag.NeuereVersionVerwenden && auftrag.NeuereVersionVerwenden(manifest)))
                return TBackupErgebnis::MinorAbgelehnt;
        }
        for (TRestoreFile &file : files) {
            if (!extract(file.Index))
                return TBackupErgebnis::Abgebrochen;
            file.Extracted = privat.filePath(file.Stored);
            if (!QFileInfo(file.Extracted).isFile()) {
                fehler.Datei = file.Stored;
                fehler.Grund = QStringLiteral("Die Datei wurde nicht entpackt.");
                return TBackupErgebnis::Fehler;
            }
        }
    } catch (const std::exception &error) {
        fehler.Datei = FileOf(error, auftrag.Archiv);
        fehler.Grund = Reason(error);
        return TBackupErgebnis::Fehler;
    }

    // Every file is whole: first each goes beside its target (the options file may live on
    // another file system), then all take their places.
    std::vector<QString> staged;
    const auto dropStaged = [&staged]() {
        for (const QString &name : staged)
            QFile::remove(name);
    };
    for (TRestoreFile &file : files) {
        const QString folder = QFileInfo(file.Target).absolutePath();
        if (!QDir().mkpath(folder) || !PlainTarget(file.Target, QFileInfo(folder).path())) {
            dropStaged();
            fehler.Datei = file.Target;
            fehler.Grund = QStringLiteral("Der Ordner kann nicht angelegt werden.");
            return TBackupErgebnis::Fehler;
        }
        file.Staged = IncludeTrailingPathDelimiter(folder) + QLatin1Char('.')
            + QFileInfo(file.Target).fileName() + QStringLiteral("-")
            + QFileInfo(privat.path()).fileName();
        QString grund;
        if (!ReplaceFile(file.Extracted, file.Staged, grund)) {
            QFile::remove(file.Staged);
            if (!QFile::copy(file.Extracted, file.Staged)) {
                dropStaged();
                fehler.Datei = file.Target;
                fehler.Grund = grund;
                return TBackupErgebnis::Fehler;
            }
            QFile staging(file.Staged);
            if (staging.open(QIODevice::ReadWrite))
                staging.setFileTime(QFileInfo(file.Extracted).lastModified(),
                                    QFileDevice::FileModificationTime);
        }
        staged.push_back(file.Staged);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        QString grund;
        if (!ReplaceFile(files[i].Staged, files[i].Target, grund)) {
            for (std::size_t j = i; j < files.size(); ++j)
                QFile::remove(files[j].Staged);
            fehler.Datei = files[i].Target;
            fehler.Grund = grund;
            return TBackupErgebnis::Fehler;
        }
        if (ersetzt)
            ersetzt->append(files[i].Target);
    }
    return TBackupErgebnis::Erfolg;
}

bool AutoBackupDue(const TBackupSettings &settings, TAutoActive moment, double now, int32_t &days)
{
    days = static_cast<int32_t>(std::trunc(now - settings.Datum));
    if (moment == aaNein || settings.Aktiviert != moment)
        return false;
    return days > settings.Intervall;
}

QString AutoBackupReason(double last, double now)
{
    const int32_t days = static_cast<int32_t>(std::trunc(now - last));
    QString text;
    if (last > 0 && days <= 365) {
        const QDateTime when = DateTimeToQDateTime(last);
        text = QStringLiteral("Seit der letzten automatischen Datensicherung\nam %1 sind %2 Tage "
                              "vergangen.")
                   .arg(when.toString(QStringLiteral("dd.MM.yyyy 'um' hh:mm 'Uhr'")))
                   .arg(days);
    } else {
        text = QStringLiteral("Bisher ist noch keine automatische\nDatensicherung durchgeführt "
                              "worden.");
    }
    return text + QStringLiteral("\n\nEs wird empfohlen, die Datensicherung\njetzt durchzuführen.");
}

namespace {
QString HistorySection(int32_t number)
{
    return QStringLiteral("Datensicherung\\Manuell%1").arg(number);
}
} // namespace

void ReadBackupHistory(const TMemIniFile &options, TBackupHistory &history)
{
    history = TBackupHistory();
    for (int32_t i = 0; i < 4; ++i) {
        const QString file = options.ReadString(HistorySection(i + 1), QStringLiteral("Datei"),
                                                QStringLiteral("-"));
        history.Datei[i] = file == QLatin1String("-") ? QString() : file;
        history.Datum[i] = options.ReadFloat(HistorySection(i + 1), QStringLiteral("Datum"), 0);
    }
}

void WriteBackupHistory(TMemIniFile &options, const TBackupHistory &history)
{
    for (int32_t i = 0; i < 4; ++i) {
        if (history.Datei[i].isEmpty())
            continue;
        options.WriteString(HistorySection(i + 1), QStringLiteral("Datei"), history.Datei[i]);
        options.WriteFloat(HistorySection(i + 1), QStringLiteral("Datum"), history.Datum[i]);
    }
}

void AddBackupHistory(TBackupHistory &history, const QString &file, double date)
{
    TBackupHistory next;
    next.Datei[0] = file;
    next.Datum[0] = date;
    int32_t held = 1;
    for (int32_t i = 0; i < 4 && held < 4; ++i) {
        if (history.Datei[i].isEmpty()
            || QFileInfo(history.Datei[i]).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
            continue;
        next.Datei[held] = history.Datei[i];
        next.Datum[held] = history.Datum[i];
        ++held;
    }
    history = next;
}

QString BackupListItem(const QString &file, double date)
{
    const QDateTime when = DateTimeToQDateTime(date);
    return when.toString(QStringLiteral("yyyyMMddHHmmsszzz"))
        + when.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QLatin1Char(' ') + file;
}

QString BackupListDate(const QString &item)
{
    return item.mid(BackupListKeyLength, 19);
}

QString BackupListFile(const QString &item)
{
    return item.mid(BackupListKeyLength + 19 + 1);
}

QStringList BackupList(const TBackupHistory &history, const QString &autoFolder)
{
    const QString autoKey = FolderKey(autoFolder);
    QStringList items;
    for (int32_t i = 0; i < 4; ++i) {
        const QString &file = history.Datei[i];
        if (file.isEmpty() || !QFileInfo::exists(file))
            continue;
        if (FolderKey(QFileInfo(file).absolutePath()).compare(autoKey, Qt::CaseInsensitive) == 0)
            continue;
        items << BackupListItem(file, history.Datum[i]);
    }
    const QDir folder(autoFolder);
    if (!autoFolder.isEmpty() && folder.exists()) {
        const QFileInfoList archives = folder.entryInfoList(
            {QStringLiteral("*.") + BackupExtension()}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo &info : archives)
            items << BackupListItem(info.absoluteFilePath(),
                                    QDateTimeToDateTime(info.lastModified()));
    }
    items.sort();
    items.removeDuplicates();
    std::reverse(items.begin(), items.end());
    return items;
}

} // namespace opv
