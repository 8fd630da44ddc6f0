#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>

namespace opv {

class TMyMemIniFile;

// The user's options as the rest of the program reads them. The members start with the values
// of a first start; the options file and the registry fallback fill them.
struct TOptionen
{
    QStringList History; // recently used layout files
    bool WarnKeinDrucker = false;
    bool BackupFile = false;
    bool InternetConfirm = false;
    bool GalerieConfirm = false;
    bool Entwurf = false;
    bool MarkInnere = false;
    bool Lineal = false;
    int32_t ProgrammStart = 0;
    double MoveSizeStep = 10.0; // tenths of a millimetre
    QString RootPath; // the data folder, ending in "/"
    bool DlgAutoUpdate = true;
    QString LayoutPath;
    uint8_t Bundesland = 0;
    uint8_t FeierStaat = 0;
    uint8_t FeierOEinh = 0;
    bool MarkDruBereich = true;
    bool MarkTrenner = true;
    bool Anschnitte = false;
    bool Heftung = false;
    QString FesttageDatei;
    QString SZeichenDatei;
    QString ETermineDatei;
    QString WTermineDatei;
    QString GSPath;
    // The place for sun and moon times; longitude east negative.
    QString Ort = QStringLiteral("Kassel");
    double Breite = 51.317;
    double Laenge = -9.483;
    double Offset = 0;
};
TOptionen &Optionen();
// Back to the values of a first start.
void ResetOptionen();

// The options file in memory, from OeffneOptionen to SchliesseOptionen; null before.
TMyMemIniFile *OptionenDatei();

// Creates the options object on the file when there is none (reading the file when it
// exists); when the file existed, loads the options. Returns whether it existed.
bool OeffneOptionen(const QString &fileName);
// Reads every option of the file into Optionen(), then the backup settings.
void LadeOptionen();
// Writes the "Status" options into the options object.
void SpeichereOptionen();
void SpeichereRootPath();
int32_t LeseNewFunc();
void SpeichereNewFunc(int32_t value);
// Takes the options once from the registry fallback under the current user.
void OptionenAusRegistry();
// Imports an options text exported from the registry (UTF-16 with byte-order mark), writes
// the options file and loads the options again. EReadError (German) for a file that cannot be
// read; the options stay as they were then.
void ImportiereOptionen(const QString &fileName);
// The end of the run: writes the options file and frees the object.
void SchliesseOptionen();

// The data folder when neither file nor registry gives one: home + "/OPV-Daten/".
QString DefaultRootPath();

} // namespace opv
