#pragma once
// The program update: its settings, the check for a newer version on the maker's server, the
// change notes and the download of the setup program. Everything goes through an HTTPS-only
// client; nothing downloaded is run.
#include "base/DateTime.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace opv {

class THTTPClient;

struct TUpdateSettings
{
    // The download folder, with a trailing "/".
    QString DownloadPath;
    // 0 not chosen yet, 1 every start, 2 first start of the day, 3 first start of the week, 4
    // never.
    int32_t Intervall = 0;
    // The day of the last successful check; 0 never.
    TDateTime LastSearch = 0;
};

// Limits of what the update takes from the server.
inline constexpr qint64 MaxVersionBytes = 1024;
inline constexpr qint64 MaxNotesBytes = 256 * 1024;
inline constexpr qint64 MaxSetupBytes = 512ll * 1024 * 1024;
inline constexpr int UpdateAttempts = 10;
inline constexpr int MaxNotesFiles = 20;

// The program-wide settings (options file section "Update").
TUpdateSettings &UpdateSettings();
void ReadUpdateSettings();
void WriteUpdateSettings();
// The user's download folder (XDG), with a trailing "/".
QString DefaultDownloadPath();
bool UpdateCheckDue(const TUpdateSettings &Settings, const QDate &Today);

// "major.minor" with both parts numbers (line ends and blanks around are dropped).
bool ParseVersion(const QString &Text, int &Major, int &Minor);
// "%d.%.02d"
QString VersionText(int Major, int Minor);
// Addresses below the update folder of the online settings.
QString VersionFileAddress();
QString NotesAddress(int Major, int Minor);
QString SetupAddress(int Major, int Minor);

// The client the update uses: HTTPS only.
THTTPClient &UpdateClient();

// GETs the address, following a redirect (within the origin) as one of the attempts; a status
// other than 200 uses up an attempt, 404 ends at once. True with the body of status 200. A
// failed transfer raises EHTTPError at once: a silent server is not asked ten times.
bool FetchUpdateFile(THTTPClient &Client,
                     const QString &Address,
                     qint64 MaxBytes,
                     QByteArray &Body);

// True when the server offers a newer version than Major.Minor; the version as the server wrote
// it (without the line end). A successful fetch records today as the last search.
bool CheckNewVersion(int Major, int Minor, QString &Version);
// The notes of one version (ISO 8859-1), empty when they cannot be fetched.
QString LoadUpdateNotes(int Major, int Minor);
// The versions whose notes are shown for a step from Own to New, newest first, at most
// MaxNotesFiles.
QList<QPair<int, int>> NotesVersions(int NewMajor, int NewMinor, int OwnMajor, int OwnMinor);
// The notes of those versions joined; the gathering ends quietly at the first failure.
QString GatherNotes(int NewMajor, int NewMinor, int OwnMajor, int OwnMinor);
// The notes wrapped as the one HTML document the dialog shows.
QString NotesDocument(const QString &Notes);

// Downloads the setup of the version into the folder (made when missing) under the name made of
// the numbers, through a temporary file renamed when whole. The status window shows the
// progress. False (and FileName empty) when no attempt succeeded; transfer errors raise.
bool DownloadSetup(int Major, int Minor, const QString &Folder, QString &FileName);

} // namespace opv
