/*
 * Holds two records of server addresses and names, the defaults and the values in force, each as a
 * function-local static. The record in force is copied from the defaults on its first use, so
 * defaults set later reach it only through a new load. Loading builds a whole new record from the
 * options file and then assigns it in one step.
 */
#include "base/OnlineSettings.h"

#include "base/MyIniFile.h"

#include <algorithm>

namespace opv {
namespace {

// An empty text stays empty instead of becoming "/"; "a/b" becomes "a/b/".
QString Folder(const QString &text)
{
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')))
        return text;
    return text + QLatin1Char('/');
}

TOnlineSettings &Defaults()
{
    static TOnlineSettings settings;
    return settings;
}

} // namespace

TOnlineSettings DefaultOnlineSettings()
{
    return Defaults();
}

void SetDefaultOnlineSettings(const TOnlineSettings &settings)
{
    Defaults() = settings;
}

namespace {

TOnlineSettings &CurrentSettings()
{
    static TOnlineSettings settings = Defaults();
    return settings;
}

} // namespace

const TOnlineSettings &OnlineSettings()
{
    return CurrentSettings();
}

void SetOnlineSettings(const TOnlineSettings &settings)
{
    CurrentSettings() = settings;
}

void LadeOnlineSettings(const TMyMemIniFile &options)
{
    const QString section = QStringLiteral("Internet");
    // Starts from the defaults, not from the values in force, so a key taken out of the file falls
    // back at the next load. UpdateIntervallVorgabe is not read here and comes from the defaults.
    const TOnlineSettings defaults = Defaults();
    TOnlineSettings s = defaults;
    s.ServerUrl = Folder(options.ReadString(section, QStringLiteral("Server"), defaults.ServerUrl));
    s.ScriptPath = options.ReadString(section, QStringLiteral("Skript"), defaults.ScriptPath);
    s.GalerieUrl
        = Folder(options.ReadString(section, QStringLiteral("Galerie"), defaults.GalerieUrl));
    s.GalerieUnterordner = Folder(
        options.ReadString(section, QStringLiteral("GalerieOrdner"), defaults.GalerieUnterordner));
    s.GalerieIndex
        = options.ReadString(section, QStringLiteral("GalerieIndex"), defaults.GalerieIndex);
    s.GalerieVorschauEndung = options.ReadString(section, QStringLiteral("GalerieVorschau"),
                                                 defaults.GalerieVorschauEndung);
    s.GalerieBildEndung
        = options.ReadString(section, QStringLiteral("GalerieBild"), defaults.GalerieBildEndung);
    // A stored 0 becomes 1 second, and 5000 becomes 600.
    s.TimeoutSekunden = std::clamp(
        options.ReadInteger(section, QStringLiteral("Timeout"), defaults.TimeoutSekunden), 1, 600);
    s.UpdateUrl = Folder(options.ReadString(section, QStringLiteral("Update"), defaults.UpdateUrl));
    s.DruckServerUrl = Folder(
        options.ReadString(section, QStringLiteral("Druckserver"), defaults.DruckServerUrl));
    s.DruckSkript
        = options.ReadString(section, QStringLiteral("DruckSkript"), defaults.DruckSkript);
    s.DruckUpload
        = options.ReadString(section, QStringLiteral("DruckUpload"), defaults.DruckUpload);
    s.PreislisteUrl
        = options.ReadString(section, QStringLiteral("Preisliste"), defaults.PreislisteUrl);
    CurrentSettings() = s;
}

} // namespace opv
