#include "base/BackupSettings.h"

#include "base/Basics.h"
#include "base/MyIniFile.h"
#include "base/ProgIdentity.h"

#include <QDir>

namespace opv {

TBackupSettings &BackupSettings()
{
    static TBackupSettings settings;
    return settings;
}

QString BackupFolderSwitch()
{
    return GetSwitchValue(QStringLiteral("/SAVE="));
}

QString DefaultBackupFolder()
{
    return LocalAppDataFolder() + QLatin1String("Sicherungen/");
}

void ReadBackupSettings(const TMyMemIniFile &options)
{
    const QString section = QString::fromLatin1(BackupSection);
    TBackupSettings &settings = BackupSettings();
    settings.Aktiviert = options.ReadInteger(section, QStringLiteral("Aktiviert"), 0);
    const QString switchFolder = BackupFolderSwitch();
    settings.Pfad = !switchFolder.isEmpty()
        ? switchFolder
        : options.ReadString(section, QStringLiteral("Pfad"), DefaultBackupFolder());
    settings.Generationen = options.ReadInteger(section, QStringLiteral("Generationen"), 3);
    settings.Intervall = options.ReadInteger(section, QStringLiteral("Intervall"), 1);
    settings.Datum = options.ReadFloat(section, QStringLiteral("Datum"), 0);
}

void WriteBackupSettings(TMyMemIniFile &options)
{
    const QString section = QString::fromLatin1(BackupSection);
    const TBackupSettings &settings = BackupSettings();
    options.WriteInteger(section, QStringLiteral("Aktiviert"), settings.Aktiviert);
    if (BackupFolderSwitch().isEmpty())
        options.WriteString(section, QStringLiteral("Pfad"), settings.Pfad);
    options.WriteInteger(section, QStringLiteral("Generationen"), settings.Generationen);
    options.WriteInteger(section, QStringLiteral("Intervall"), settings.Intervall);
    options.WriteFloat(section, QStringLiteral("Datum"), settings.Datum);
}

void AddFolderFiles(QStringList &list, const QString &folder, const QString &mask)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    const QString base = IncludeTrailingPathDelimiter(folder);
    const QStringList names
        = dir.entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names)
        list << base + name;
}

const QList<TBackupFolder> &BackupFolders()
{
    const QStringList data {QStringLiteral("*.dpvsz"), QStringLiteral("*.pvd3"),
                            QStringLiteral("*.pvd4"), QStringLiteral("*.txt")};
    // The collections, the zodiac settings and the places live in the data folder itself.
    static const QList<TBackupFolder> folders {
        {QString(), data},
        {QStringLiteral("Daten"), data},
        {QStringLiteral("Layouts"), {QStringLiteral("*.pvl")}},
        {QStringLiteral("Bilder"),
         {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.png"),
          QStringLiteral("*.ogf")}},
        {QStringLiteral("Grafik"), {QStringLiteral("*.wmf"), QStringLiteral("*.emf")}},
    };
    return folders;
}

QString BackupFolderPath(const QString &root, const TBackupFolder &folder)
{
    const QString base = IncludeTrailingPathDelimiter(root);
    return folder.Folder.isEmpty() ? base : base + folder.Folder + QLatin1Char('/');
}

namespace {
TBackupFileListProc &BackupFileListStore()
{
    static TBackupFileListProc proc;
    return proc;
}
} // namespace

void SetBackupFileList(TBackupFileListProc proc)
{
    BackupFileListStore() = std::move(proc);
}

const TBackupFileListProc &BackupFileList()
{
    return BackupFileListStore();
}

} // namespace opv
