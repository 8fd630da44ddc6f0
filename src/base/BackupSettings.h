#pragma once
#include <QString>

#include <QStringList>

#include <cstdint>
#include <functional>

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

// Reads "Aktiviert", "Pfad" (unless "/SAVE=" gives the folder), "Generationen", "Intervall"
// and "Datum" of the automatic backup; missing keys give the defaults.
void ReadBackupSettings(const TMyMemIniFile &options);
// Writes them back; a folder given by "/SAVE=" is for the run only and is not written.
void WriteBackupSettings(TMyMemIniFile &options);

// Appends the full name (folder with a trailing "/" and file name) of every file of the folder
// that matches the mask (letter case does not count; hidden files too, subfolders not), in the
// order the folder gives them.
void AddFolderFiles(QStringList &list, const QString &folder, const QString &mask);

// The folders of the data folder that a backup takes, each with the patterns of its files: the
// data folder itself (empty name) and four folders below it.
struct TBackupFolder
{
    QString Folder; // without a trailing "/"
    QStringList Masks;
};
const QList<TBackupFolder> &BackupFolders();
// Where such a folder lies below the data folder, with a trailing "/".
QString BackupFolderPath(const QString &root, const TBackupFolder &folder);

// How the data backup learns which files to save: it hands an empty list to this routine,
// which the start-up sets.
using TBackupFileListProc = std::function<void(QStringList &list)>;
void SetBackupFileList(TBackupFileListProc proc);
const TBackupFileListProc &BackupFileList();

} // namespace opv
