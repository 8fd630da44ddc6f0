#include "base/OnlineSettings.h"

#include "base/MyIniFile.h"

#include <algorithm>

namespace opv {
namespace {

TOnlineSettings &CurrentSettings()
{
    static TOnlineSettings settings;
    return settings;
}

QString Folder(const QString &text)
{
    if (text.isEmpty() || text.endsWith(QLatin1Char('/')))
        return text;
    return text + QLatin1Char('/');
}

} // namespace

TOnlineSettings DefaultOnlineSettings()
{
    return TOnlineSettings {};
}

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
    const TOnlineSettings defaults;
    TOnlineSettings s;
    s.ServerUrl = Folder(options.ReadString(section, QStringLiteral("Server"), defaults.ServerUrl));
    s.ScriptPath = options.ReadString(section, QStringLiteral("Skript"), defaults.ScriptPath);
    s.GalerieUrl
        = Folder(options.ReadString(section, QStringLiteral("Galerie"), defaults.GalerieUrl));
    s.GalerieUnterordner = Folder(options.ReadString(section, QStringLiteral("GalerieOrdner"),
                                                     defaults.GalerieUnterordner));
    s.GalerieIndex
        = options.ReadString(section, QStringLiteral("GalerieIndex"), defaults.GalerieIndex);
    s.GalerieVorschauEndung = options.ReadString(section, QStringLiteral("GalerieVorschau"),
                                                 defaults.GalerieVorschauEndung);
    s.GalerieBildEndung
        = options.ReadString(section, QStringLiteral("GalerieBild"), defaults.GalerieBildEndung);
    s.TimeoutSekunden = std::clamp(
        options.ReadInteger(section, QStringLiteral("Timeout"), defaults.TimeoutSekunden), 1, 600);
    CurrentSettings() = s;
}

} // namespace opv
