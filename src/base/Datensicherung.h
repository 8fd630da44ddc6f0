#pragma once
// Backing the user's data up into one archive and restoring it, without any window: the dialog
// (BackupFrm) and the start-up call these and show their results.
#include "base/BackupSettings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace opv {

class TMemIniFile;
class TYsflCompress;

enum TDialogType { dtAutoBackup, dtBackup, dtRestore, dtBkpUpdate };
// The moment of the automatic backup: never, at program start, at program end.
enum TAutoActive { aaNein, aaStart, aaEnde };

// The archive's extension and the manifest's name.
QString BackupExtension();
inline const char *const BackupManifestName = "Backup.txt";
// The manifest text: program identifier, major and minor version, one per line.
QByteArray BackupManifest();
// The largest manifest a restore reads.
inline constexpr int64_t MaxManifestSize = 4096;

// What the manifest of an archive says; 0 where it says nothing.
struct TBackupManifest
{
    int32_t Programm = 0;
    int32_t Major = 0;
    int32_t Minor = 0;
};
// Lines of a name, "=" and a value; false for a text that is no manifest.
bool ParseBackupManifest(const QByteArray &text, TBackupManifest &manifest);

// The name a file is kept under: its path below the data folder ("Daten/ETermine.pvd3"), or
// the bare file name for any other file (the manifest, the options file).
QString StoredBackupName(const QString &file, const QString &dataFolder);

// Which part of a restore a stored name belongs to; anything a backup does not write is
// foreign and makes the archive unusable.
enum class TBackupTeil { Manifest, Optionen, Daten, Fremd };
TBackupTeil BackupTeilVon(const QString &stored, const QString &optionsName, bool first);

// True when the folder lies on a removable drive: the kernel says so, or the file system is
// mounted where the desktop mounts removable media.
bool BackupOnRemovableDrive(const QString &folder);

// The file number n of the automatic backups in the folder: "<folder>Backup_<n>.<extension>".
QString AutoBackupFile(const QString &folder, int32_t number);
// Renames the automatic backups one number up: the oldest (the number of generations) goes,
// number 0 becomes number 1. False when a rename failed.
bool RotateGenerations(const QString &folder, int32_t generations);

// Why a backup or restore did not finish: the file and the reason, for the error messages.
struct TBackupFehler
{
    QString Datei;
    QString Grund;
};

enum class TBackupErgebnis {
    Erfolg,
    Abgebrochen,
    Fehler,
    // Restore only: the manifest's checks refused the archive.
    FremdesProgramm,
    HoehereVersion,
    MinorAbgelehnt
};

struct TBackupAuftrag
{
    QString Ziel;
    // The files to keep, with their full names (the manifest is added in front).
    QStringList Dateien;
    QString Datenordner;
    int32_t Level = 2;
    bool Wechselmedium = false;
    // Hands the archive to the progress window and sets the new-disk question.
    std::function<void(TYsflCompress &)> Vorbereiten;
};

// Writes the archive through a temporary file; the target is replaced only by a whole archive
// and in one step, so a failed or stopped backup leaves an older archive as it was. On a
// removable drive the archive goes onto the medium in volumes.
TBackupErgebnis WriteBackup(const TBackupAuftrag &auftrag, TBackupFehler &fehler);

struct TRestoreAuftrag
{
    QString Archiv;
    bool Daten = true;
    bool Optionen = true;
    QString Datenordner;
    // The options file to restore into (its bare name is the one looked for in the archive).
    QString Optionsdatei;
    // Asked when the archive comes from a newer minor version; true uses it anyway.
    std::function<bool(const TBackupManifest &)> NeuereVersionVerwenden;
    std::function<void(TYsflCompress &)> Vorbereiten;
};

// Unpacks everything into a private temporary folder first; only when every file is whole and
// every target is a plain file inside its folder are the files moved into place. Anything else
// leaves the data as they were. Ersetzt, when given, gets the targets put in place: all of them
// after success, those before the failing one when a move fails part way.
TBackupErgebnis RestoreBackup(const TRestoreAuftrag &auftrag,
                              TBackupFehler &fehler,
                              TBackupManifest &manifest,
                              QStringList *ersetzt = nullptr);

// ---- Automatic backup ----

// Whole days since the last automatic backup and whether one is due at this moment.
bool AutoBackupDue(const TBackupSettings &settings, TAutoActive moment, double now, int32_t &days);
// The question's text for a backup that is due.
QString AutoBackupReason(double last, double now);

// ---- Manual history ----

struct TBackupHistory
{
    std::array<QString, 5> Datei;
    std::array<double, 5> Datum {};
};
void ReadBackupHistory(const TMemIniFile &options, TBackupHistory &history);
void WriteBackupHistory(TMemIniFile &options, const TBackupHistory &history);
// The new backup first, then the former entries in order, without empty ones and without those
// of the same file, four at most.
void AddBackupHistory(TBackupHistory &history, const QString &file, double date);

// The list of known backups, newest first: a sort key of the date to the millisecond
// ("yyyyMMddHHmmsszzz", so that backups of the same minute keep their order), the date as text,
// a blank and the file; history entries that exist outside the automatic folder and the archives
// inside it.
inline constexpr int BackupListKeyLength = 17;
QStringList BackupList(const TBackupHistory &history, const QString &autoFolder);
// An item of that list for a file and its date.
QString BackupListItem(const QString &file, double date);
// The file and the date text of such an item.
QString BackupListFile(const QString &item);
QString BackupListDate(const QString &item);

} // namespace opv
