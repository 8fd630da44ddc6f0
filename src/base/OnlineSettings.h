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
    // The folder of the program's updates (version file, notes, setup programs).
    QString UpdateUrl = QStringLiteral("https://www.orvak.example/update/");
    // The print service: its server, command script, upload script and price list.
    QString DruckServerUrl = QStringLiteral("https://druck.orvak.example/");
    QString DruckSkript = QStringLiteral("opv/auftrag.php");
    QString DruckUpload = QStringLiteral("opv/upload.php");
    QString PreislisteUrl = QStringLiteral("https://druck.orvak.example/opv/preise.txt");
    // The update interval while the options file holds none: 0 asks the user at start.
    int UpdateIntervallVorgabe = 0;
};

// The built-in values, or those a test run put in their place (a server on the own machine).
TOnlineSettings DefaultOnlineSettings();
void SetDefaultOnlineSettings(const TOnlineSettings &settings);
// The values in force: the defaults until the options file or SetOnlineSettings replaces them.
const TOnlineSettings &OnlineSettings();
void SetOnlineSettings(const TOnlineSettings &settings);
// Reads the section "Internet"; keys that are missing keep their defaults.
void LadeOnlineSettings(const TMyMemIniFile &options);

} // namespace opv
