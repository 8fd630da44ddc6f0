#pragma once
// The online print order: prices, the customer's address, copies, a voucher and the kind of
// payment; the layout's print file is uploaded, then the order sent. Nothing of the customer is
// kept by the program: every order starts with empty fields.
#include "document/LayoutKalenderFormate.h"
#include "output/OPV_KalenderDruck.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace opv {

class TDruckAuftragClient;
class TExtDialog;
class TLayoutKalender;

// Writes the layout as a print package into the device; false when it could not.
using TDruckDateiErzeuger = std::function<bool(QIODevice &Ziel)>;
// The main window hands its print package producer in at start; without one no order is sent.
void SetDruckDateiErzeuger(TDruckDateiErzeuger Erzeuger);

// What the form needs of the open calendar.
struct TDruckAuftragDaten
{
    int Monate = 12;
    bool Titelseite = false;
    bool Sonderseite = false;
    TKalenderFormat Format = kfUnbekannt;
    // The layout's file name without folder and extension.
    QString LayoutName;
    TDruckDateiErzeuger DruckDatei;
};
TDruckAuftragDaten DruckAuftragDaten(const TLayoutKalender &Kalender);

// The order command's rule: flip calendars in DIN A3 or A4.
bool DruckAuftragMoeglich(const TLayoutKalender &Kalender);

// The 34 characters of voucher codes and order numbers: A to Z without I, 1 to 9.
bool IstAuftragsZeichen(QChar C);
// The server's file name: order number, first and last name, letters, digits and "_" only.
QString ServerDateiName(const QString &AuftragsNr, const QString &Vorname, const QString &Nachname);
// Eight characters from the system's secure generator.
QString NeueAuftragsNr();

TExtDialog &MsgCodeEingeloest();
TExtDialog &MsgEMailAdr();
TExtDialog &MsgFalschesLand();
TExtDialog &MsgZuSchwer();
TExtDialog &DlgAuftrag();
TExtDialog &MsgAuftragOK();
TExtDialog &MsgKeinInternet();
TExtDialog &MsgDruckdateiFehler();

class TDlgDruckAuftrag : public QDialog
{
    Q_OBJECT
public:
    TDlgDruckAuftrag(const TDruckKosten &Kosten,
                     TDruckAuftragClient &Client,
                     const TDruckAuftragDaten &Daten,
                     QWidget *Parent = nullptr);
    // Loads the prices and shows the form; false when the prices could not be loaded or the
    // order was not placed.
    static bool Execute(const TDruckAuftragDaten &Daten, QWidget *Parent = nullptr);

    // Reads the country and recomputes, as when the window becomes active.
    void LandAuswerten();
    void Berechnen();
    void ButtonPruefen();
    void AuftragErteilen();

    int Seiten() const { return FSeiten; }
    QString Format() const { return FFormat; }
    int Anzahl() const { return FAnzahl; }
    double Versand() const { return FVersand; }
    double EPreis() const { return FEPreis; }
    double Betrag() const { return FBetrag; }
    bool GutscheinOK() const { return FGutscheinOK; }
    QString AuftragsNr() const { return FAuftragsNr; }
    // The order's parameters as last sent (tests).
    QString Parameter() const { return FParameter; }

    // While an order runs, the form is neither closed nor started again: what the upload window
    // cancels is all that may stop it.
    void reject() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BaueFormular();
    void GutscheinGeaendert(int Feld);
    void GutscheinPruefen();
    void AuftragAusfuehren();
    QString Bestellung(const QString &Datum, const QString &Datei) const;

    const TDruckKosten &FKosten;
    TDruckAuftragClient &FClient;
    TDruckAuftragDaten FDaten;

    int FSeiten = 0;
    QString FFormat;
    QString FKndNr = QStringLiteral("0");
    TVersandZone FVersandZone = vzSonstiges;
    double FKalender = 0;
    double FZusSeite = 0;
    double FVersand = -1;
    double FEPreis = 0;
    double FGPreis = 0;
    double FBetrag = 0;
    int FAuflage = 1;
    int FAnzahl = 1;
    QString FGutscheinCode;
    bool FGutscheinOK = false;
    QString FAnrede, FTitel, FVName, FNName, FStrasse, FLand, FPLZ, FOrt, FEMail;
    QString FAuftragsNr;
    QString FParameter;
    bool FZuSchwer = false;
    bool FAktiviert = false;
    bool FAuftragLaeuft = false;

    QCheckBox *FAGB = nullptr;
    QLineEdit *FEdEMail = nullptr;
    QComboBox *FAnredeBox = nullptr;
    QLineEdit *FEdTitel = nullptr;
    QLineEdit *FEdVorname = nullptr;
    QLineEdit *FEdNachname = nullptr;
    QLineEdit *FEdStrasse = nullptr;
    QLineEdit *FEdLand = nullptr;
    QLineEdit *FEdPLZ = nullptr;
    QLineEdit *FEdOrt = nullptr;
    QGroupBox *FGutschein = nullptr;
    QLabel *FGutscheinPrefix = nullptr;
    std::array<QLineEdit *, 5> FCode {};
    QSpinBox *FAuflageBox = nullptr;
    QLabel *FLblEPreis = nullptr;
    QLabel *FLblGesamt = nullptr;
    QLabel *FLblVersandText = nullptr;
    QLabel *FLblVersand = nullptr;
    QLabel *FLblBetrag = nullptr;
    QButtonGroup *FZahlung = nullptr;
    QRadioButton *FRbBank = nullptr;
    QRadioButton *FRbUeberPayPal = nullptr;
    QRadioButton *FRbPayPal = nullptr;
    QLineEdit *FEdPayPal = nullptr;
    QPushButton *FBtnAuftrag = nullptr;
    QPushButton *FBtnAbbrechen = nullptr;
};

// Hands the order form to the main window's command.
void RegisterDruckAuftrag();

} // namespace opv
