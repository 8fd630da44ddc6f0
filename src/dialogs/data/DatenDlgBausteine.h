#pragma once
// What the calendar data dialogs build alike: their messages, the file choice that tests
// answer, writing a collection's file with a German message on failure, the group list, the
// colour button and the grey of entries that lie in the past.
#include "controls/ExtDlg.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QObject;
class QPushButton;
class QRect;
class QTimeEdit;
class QWidget;

namespace opv {

class TDataComboBox;
class TDatenBestand;
class TImgSpeedBtn;
class TMyCheckBox;
class TMyListBox;
class TOrvColorBox;
class TTerminGruppe;

// One file dialog of the data dialogs, in the platform's filter notation
// ("Text-Dateien (*.txt)|*.txt|Alle Dateien|*.*").
struct TDateiAuswahl
{
    QString Titel;
    QString Filter;
    QString Endung;
    bool Speichern = false;
};
using TDateiWahl = std::function<QString(QWidget *Parent, const TDateiAuswahl &Auswahl)>;
// The chosen file, starting in the data folder; empty when cancelled.
QString WaehleDatei(QWidget *Parent, const TDateiAuswahl &Auswahl);
// Tests answer the file dialogs; an empty function brings the program's own back.
void SetDateiWahl(TDateiWahl Wahl);

// Runs a data dialog modally; the hook, when set, is called once the dialog is up (tests drive
// the dialogs from there, nested ones included).
int ZeigeDatenDialog(QDialog &Dialog);
using TDatenDialogHook = std::function<void(QDialog *Dialog)>;
void SetDatenDialogHook(TDatenDialogHook Hook);

// Writes the collection's file; a failure is told in German, and what the collection holds stays
// as it is. True when written.
bool SchreibeBestand(TDatenBestand &Bestand, QWidget *Parent);
// Shows a German error text under the title "Fehler!".
void ZeigeFehler(QWidget *Parent, const QString &Text);

// The groups without "(Keine)", Auswahl selected (the standard group when it is none of them).
void FuelleGruppen(TDataComboBox &Box, TTerminGruppe *Auswahl);
// Auswahl when it is still a group of the collection, else the standard group.
TTerminGruppe *GruppeOderStandard(TTerminGruppe *Auswahl);
// The colour button asks the colour dialog with opacity.
void MitFarbDialog(TOrvColorBox &Box);
// The colour of a new entry: random, at least of brightness 128, opaque.
ARGB NeueEintragsFarbe();

// A message of the form; Ja/Nein asks Yes and No with No as the default.
TExtDialog *NeueMeldung(QObject *Owner,
                        const char *Name,
                        const QString &Titel,
                        TMsgDlgType Art,
                        const QStringList &Info,
                        bool JaNein = false);
TExtDialog *MeldungNameLeer(QObject *Owner, const QStringList &Info = {});
// "Soll der markierte Eintrag" / the text / "wirklich gelöscht werden?" by default.
TExtDialog *FrageLoeschen(QObject *Owner, const QStringList &Info = {});
TExtDialog *MeldungLeseFehler(QObject *Owner);

// The text colour of an entry that lies in the past and is not selected.
QColor VergangenFarbe();
// A dated entry of an owner-drawn list in two lines: date and time, then below, where the date
// ends, the text. Grau draws it in the colour of the past.
void ZeichneTerminEintrag(TMyListBox &Liste,
                          const QRect &Rect,
                          const QString &Datum,
                          const QString &Zeit,
                          const QString &Text,
                          bool Grau);

// Controls the dialogs make alike: the button of a date's month popup, a time of day "HH:mm"
// that holds whole minutes, a check box (with its text left of the box when asked), a push
// button that is no default.
TImgSpeedBtn *MonatKnopf(QWidget *Parent, const QString &Name);
QTimeEdit *ZeitFeld(QWidget *Parent, const QString &Name);
TMyCheckBox *
NeuerHaken(QWidget *Parent, const QString &Name, const QString &Text, bool TextLinks = false);
QPushButton *NeuerKnopf(QWidget *Parent, const QString &Name, const QString &Text);
// "Montag" to "Sonntag" by index from 0 (Monday), taken modulo 7.
QString WochentagName(int Index);

} // namespace opv
