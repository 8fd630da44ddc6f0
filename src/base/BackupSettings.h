#pragma once
#include <QString>

#include <cstdint>

namespace opv {

class TMyMemIniFile;

// The settings of the automatic data backup, kept by the backup service.
struct TBackupSettings
{
    int32_t Aktiviert = 0;
    QString Pfad; // the backup folder
    int32_t Generationen = 3;
    int32_t Intervall = 1;
    double Datum = 0; // the last automatic backup, a TDateTime
};
TBackupSettings &BackupSettings();

inline const char *const BackupSection = "Datensicherung\\Automatisch";

// The backup folder given on the command line with "/SAVE=", empty without the switch.
QString BackupFolderSwitch();
// The default backup folder: LocalAppDataFolder + "Sicherungen/".
QString DefaultBackupFolder();

// Reads "Aktiviert", "Pfad" (unless "/SAVE=" gives the folder), "Generationen" and
// "Intervall" of the automatic backup; missing keys give the defaults.
void ReadBackupSettings(const TMyMemIniFile &options);

} // namespace opv
