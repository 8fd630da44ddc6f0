#include "base/BackupSettings.h"

#include "base/Basics.h"
#include "base/MyIniFile.h"
#include "base/ProgIdentity.h"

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
}

} // namespace opv
