#pragma once
#include <QString>

namespace opv {

class TMyMemIniFile;

// Where the program finds its maker's server: the command script, the picture gallery and their
// names. They are settings with built-in defaults (options file section "Internet"), so that a
// moved server or a test server needs no new program. Addresses end in "/".
struct TOnlineSettings
{
    // The server's base address and the command script below it.
    QString ServerUrl = QStringLiteral("https://www.orvak.example/");
    QString ScriptPath = QStringLiteral("opv/cmd.php");
    // The gallery: its folder on the server, the subfolder of index and pictures, the index's
    // name, and the endings of previews and of enciphered pictures (appended to a picture's name).
    QString GalerieUrl = QStringLiteral("https://www.orvak.example/galerie/");
    QString GalerieUnterordner = QStringLiteral("obg/");
    QString GalerieIndex = QStringLiteral("obg-index.obi");
    QString GalerieVorschauEndung = QStringLiteral(".jpg");
    QString GalerieBildEndung = QStringLiteral(".obg");
    // Seconds a request may take before it counts as failed.
    int TimeoutSekunden = 30;
};

TOnlineSettings DefaultOnlineSettings();
// The values in force: the defaults until the options file or SetOnlineSettings replaces them.
const TOnlineSettings &OnlineSettings();
void SetOnlineSettings(const TOnlineSettings &settings);
// Reads the section "Internet"; keys that are missing keep their defaults.
void LadeOnlineSettings(const TMyMemIniFile &options);

} // namespace opv
