/*
 * Carries an update from the stored settings through the version check to the change notes and the
 * setup file. The settings live in one object behind UpdateSettings(), which holds defaults until
 * ReadUpdateSettings has run. Version file and notes are fetched through FetchUpdateFile and the
 * setup through DownloadSetup, both with the one client of UpdateClient() and the same limit of
 * attempts. CheckNewVersion and GatherNotes absorb standard exceptions, whereas DownloadSetup lets
 * them reach its caller.
 */
#include "output/ProgUpdate.h"

#include "base/AnsiCodec.h"
#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/MyIniFile.h"
#include "base/OnlineSettings.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "controls/Status.h"
#include "output/HTTPClientStuff.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

namespace opv {
namespace {

const QString UpdateSection = QStringLiteral("Update");

QString WithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Counts 301 to 399 without 304, which means "not modified" and leads nowhere else.
bool IsRedirect(int status)
{
    return status > 300 && status < 400 && status != 304;
}

} // namespace

TUpdateSettings &UpdateSettings()
{
    static TUpdateSettings settings {DefaultDownloadPath(), OnlineSettings().UpdateIntervallVorgabe,
                                     0};
    return settings;
}

QString DefaultDownloadPath()
{
    // The system may name no download folder; "Downloads" in the home folder is used then.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/Downloads");
    return WithSlash(folder);
}

void ReadUpdateSettings()
{
    TUpdateSettings &s = UpdateSettings();
    // Starts again from the defaults, so a missing options file or entry does not leave values of
    // an earlier reading behind.
    s = TUpdateSettings {DefaultDownloadPath(), OnlineSettings().UpdateIntervallVorgabe, 0};
    const TMyMemIniFile *options = OptionenDatei();
    if (!options)
        return;
    const QString path
        = options->ReadString(UpdateSection, QStringLiteral("DownloadPath"), QString());
    if (!path.isEmpty())
        s.DownloadPath = WithSlash(path);
    s.Intervall = options->ReadInteger(UpdateSection, QStringLiteral("Intervall"), s.Intervall);
    // A value outside 0 to 4 counts as not chosen yet, which makes UpdateBeimStart ask the user
    // again.
    if (s.Intervall < 0 || s.Intervall > 4)
        s.Intervall = 0;
    const QDate last = QDate::fromString(
        options->ReadString(UpdateSection, QStringLiteral("LastSearch"), QString()), Qt::ISODate);
    // A missing or unreadable date becomes 0, the value for "never searched".
    s.LastSearch = last.isValid() ? DateToDateTime(last) : 0;
}

void WriteUpdateSettings()
{
    TMyMemIniFile *options = OptionenDatei();
    if (!options)
        return;
    const TUpdateSettings &s = UpdateSettings();
    options->WriteString(UpdateSection, QStringLiteral("DownloadPath"), s.DownloadPath);
    options->WriteInteger(UpdateSection, QStringLiteral("Intervall"), s.Intervall);
    // 0 is stored as an empty entry, which ReadUpdateSettings turns back into 0.
    options->WriteString(UpdateSection, QStringLiteral("LastSearch"),
                         s.LastSearch > 0 ? DateTimeToDate(s.LastSearch).toString(Qt::ISODate)
                                          : QString());
}

bool UpdateCheckDue(const TUpdateSettings &Settings, const QDate &Today)
{
    const QDate last = Settings.LastSearch > 0 ? DateTimeToDate(Settings.LastSearch) : QDate();
    switch (Settings.Intervall) {
    case 0:
    case 1:
        return true;
    case 2:
        // A search that never took place leaves last invalid, which differs from any real day, so
        // the check is due.
        return last != Today;
    case 3:
        // The week's number alone: the same week of another year does not count.
        return !last.isValid() || last.weekNumber() != Today.weekNumber();
    default:
        return false;
    }
}

// Major and Minor are written only on success. Three digits at most keep the numbers far from
// overflowing. "7.05" gives 7 and 5, and so does "7.5".
bool ParseVersion(const QString &Text, int &Major, int &Minor)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(Text.trimmed());
    if (!match.hasMatch())
        return false;
    Major = match.captured(1).toInt();
    Minor = match.captured(2).toInt();
    return true;
}

// The minor number is padded to two digits, 7 and 5 giving "7.05"; a longer one such as 105 is
// kept whole.
QString VersionText(int Major, int Minor)
{
    return QStringLiteral("%1.%2").arg(Major).arg(Minor, 2, 10, QLatin1Char('0'));
}

QString VersionFileAddress()
{
    return OnlineSettings().UpdateUrl + QLatin1String(ProgShortName) + QStringLiteral(".txt");
}

QString NotesAddress(int Major, int Minor)
{
    return OnlineSettings().UpdateUrl + QLatin1String(ProgShortName) + QStringLiteral("-Updates_")
        + VersionText(Major, Minor) + QStringLiteral(".txt");
}

QString SetupAddress(int Major, int Minor)
{
    return OnlineSettings().UpdateUrl + SetupFileName(VersionText(Major, Minor));
}

// Made on the first call and kept until the program ends. The restriction to HTTPS is set before
// anyone can get hold of the client.
THTTPClient &UpdateClient()
{
    static std::unique_ptr<THTTPClient> client = [] {
        auto c = std::make_unique<THTTPClient>();
        c->SetHttpsOnly(true);
        return c;
    }();
    return *client;
}

bool FetchUpdateFile(THTTPClient &Client, const QString &Address, qint64 MaxBytes, QByteArray &Body)
{
    QString address = Address;
    // Redirects and repeated requests share the attempts, so a circle of redirects ends too.
    for (int attempt = 0; attempt < UpdateAttempts; ++attempt) {
        QString location;
        const int status = Client.GetUnfollowed(address, Body, location, MaxBytes);
        if (status == 200)
            return true;
        if (status == 404)
            break;
        // The next attempt asks the new address. Any other status, or a redirect without a
        // location, asks the same address again.
        if (IsRedirect(status) && !location.isEmpty())
            address = location;
    }
    // Drops what came with a refused answer, so the caller does not take an error page for
    // content.
    Body.clear();
    return false;
}

bool CheckNewVersion(int Major, int Minor, QString &Version)
{
    Version.clear();
    try {
        QByteArray body;
        if (!FetchUpdateFile(UpdateClient(), VersionFileAddress(), MaxVersionBytes, body))
            return false;
        TUpdateSettings &settings = UpdateSettings();
        // Noted before the text is examined: a fetched file counts as today's search even when its
        // version cannot be read.
        settings.LastSearch = DateToDateTime(TClock::Today());
        WriteUpdateSettings();
        Version = QString::fromLatin1(body).trimmed();
        int major = 0;
        int minor = 0;
        if (!ParseVersion(Version, major, minor))
            return false;
        // The major number decides first. With 7.05 as the own version, 7.12 and 8.00 are newer,
        // 6.99 is not.
        return major > Major || (major == Major && minor > Minor);
    } catch (const std::exception &) {
        return false;
    }
}

QString LoadUpdateNotes(int Major, int Minor)
{
    QByteArray body;
    if (!FetchUpdateFile(UpdateClient(), NotesAddress(Major, Minor), MaxNotesBytes, body))
        return QString();
    return QString::fromLatin1(body);
}

// For a step from 7.05 to 7.08 the result is 7.08, 7.07 and 7.06; the own version is left out. A
// version that is not newer gives an empty list.
QList<QPair<int, int>> NotesVersions(int NewMajor, int NewMinor, int OwnMajor, int OwnMinor)
{
    QList<QPair<int, int>> versions;
    auto add = [&versions](int major, int minor) {
        // Being newest first, a full list loses the oldest versions: from 7.05 to 7.40 it ends at
        // 7.21.
        if (versions.size() >= MaxNotesFiles)
            return false;
        versions.append({major, minor});
        return true;
    };
    if (NewMajor == OwnMajor) {
        for (int minor = NewMinor; minor > OwnMinor; --minor)
            if (!add(NewMajor, minor))
                break;
        return versions;
    }
    for (int major = NewMajor; major > OwnMajor; --major)
        for (int minor = NewMinor; minor >= 0; --minor)
            if (!add(major, minor))
                return versions;
    return versions;
}

QString GatherNotes(int NewMajor, int NewMinor, int OwnMajor, int OwnMinor)
{
    QString notes;
    try {
        // A version whose notes are not found adds nothing and the loop goes on; only an exception
        // ends it.
        for (const auto &[major, minor] : NotesVersions(NewMajor, NewMinor, OwnMajor, OwnMinor))
            notes += LoadUpdateNotes(major, minor);
    } catch (const std::exception &) {
        // What came so far is shown.
    }
    return notes;
}

QString NotesDocument(const QString &Notes)
{
    return QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                          "charset=iso-8859-1\"></HEAD><BODY><SPAN LANG=\"DE\">")
        + Notes + QStringLiteral("</SPAN></BODY></HTML>");
}

bool DownloadSetup(int Major, int Minor, const QString &Folder, QString &FileName)
{
    // The name comes from the numbers, never from what the server wrote.
    FileName = SetupFileName(VersionText(Major, Minor));
    // Hides the status window on every way out, including the exceptions thrown below. The window
    // may not exist, hence the checks.
    struct THide
    {
        ~THide()
        {
            if (FrmStatus)
                FrmStatus->hide();
        }
    } hide;
    if (FrmStatus)
        FrmStatus->ShowStatus(QStringLiteral("Download der Datei \"%1\" ...").arg(FileName), 100.0);
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(Folder))
        throw EWriteError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                              .arg(QDir::toNativeSeparators(Folder)));
    const QString target = WithSlash(Folder) + FileName;
    QString address = SetupAddress(Major, Minor);
    for (int attempt = 0; attempt < UpdateAttempts; ++attempt) {
        QString location;
        // A failed attempt either names a new location, which is tried next, or the same address
        // is asked again.
        if (UpdateClient().DownloadToFile(address, target, MaxSetupBytes, &location))
            return true;
        if (!location.isEmpty())
            address = location;
    }
    FileName.clear();
    return false;
}

} // namespace opv
