#pragma once
// The appointment text export without its form: the tab-separated lines of chosen single
// appointments, their bytes and the file. The form (OPV_TextExportDlg) only collects the choices.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace opv {

class TETerminInfo;

// A pair of words for a flag column, as the lists offer them.
struct TTextExportWortPaar
{
    const char *Text;
    const char *Wahr;
    const char *Falsch;
};
const std::array<TTextExportWortPaar, 7> &TextExportWortPaare();

// What the form's controls say; the defaults are the form's start.
struct TTextExportEinstellung
{
    bool TextTeilen = false;
    QString Trenner = QStringLiteral("/");
    bool BeginnZwei = true;
    bool Ende = true;
    bool EndeZwei = true;
    bool Ganztaegig = true;
    int32_t GanztaegigPaar = 0;
    bool EndeOffen = false;
    int32_t EndeOffenPaar = 0;
    bool Feldnamen = true;
};

// The lines, each ended by CR LF: the names line when asked, then one line per appointment.
// Dates are "dd.MM.yyyy", times "HH:mm:ss", one field both with a blank between (the date alone
// at midnight). A tab, CR or LF inside a text is written as a blank, so the columns hold.
QString TextExportText(const std::vector<const TETerminInfo *> &Termine,
                       const TTextExportEinstellung &Einstellung);
// Windows-1252 when every character has a place there (and the bytes can be taken neither for
// UTF-8 nor for a byte-order mark by the import), else UTF-8 with a byte-order mark.
QByteArray TextExportBytes(const QString &Text);
// Replaces the file as a whole, the previous one staying intact when writing fails; false with a
// German message then.
bool TextExportSchreiben(const QString &FileName, const QByteArray &Bytes, QString &Fehler);

} // namespace opv
