#pragma once
// The print dialog the main window shows before every print run: the printer and its sheet, which
// pages, in which order, as one job or one job per sheet, fronts and backs, and the period. The
// print engine reads its answers while it prints.
#include "controls/ExtDlg.h"
#include "graphics/OrvPrinters.h"
#include "output/DruckZeitraumWahl.h"
#include "output/OPV_Drucken.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

namespace opv {

class TImgButton;
class TLayoutKalender;
class TPrinter;

// The period controls (TxtDruZeitraum, RBAndererStart, ...) come with TDruckZeitraumFelder.
class TDlgDrucken : public QDialog, public TDruckZeitraumFelder
{
    Q_OBJECT
public:
    // The printer whose sheet the dialog shows and checks; the program's shared printer by default.
    explicit TDlgDrucken(TPrinter &Drucker, QWidget *parent = nullptr);
    ~TDlgDrucken() override;

    // True when "Drucken" was pressed and its checks let the dialog close.
    bool Execute(TLayoutKalender &Layout);

    bool DruckeSeite(int64_t SeitenID) const;
    bool DruckeSonderseite(int64_t SeitenID) const;
    bool DruckeTitelseite() const;

    bool DruckeEinzeln() const { return FDruckeEinzeln; }
    bool Umgekehrt() const { return FUmgekehrt; }
    bool DuplexDruck() const { return FDuplexDruck; }
    bool Vorderseiten() const { return FVorderseiten; }
    bool Rueckseiten() const { return FRueckseiten; }
    int32_t AnzBlaetter() const { return FAnzBlaetter; }
    bool DruChanged() const { return FDruChanged; }
    // The answers as the print engine takes them.
    TDruckDialogWerte Werte() const;

    // The modal showing; tests put their own in, set the controls and press the buttons.
    static std::function<int(TDlgDrucken &Dialog)> ShowModalHook;
    // The printer setup behind "Einstellungen"; true when accepted.
    std::function<bool()> PrinterSetup;

    TExtDialog MsgFormatError;
    TExtDialog MsgRangeError;
    TExtDialog DlgMehrereBlaetter;

    QLabel *TxtDrucker = nullptr;
    QLabel *TxtSeitengroesse = nullptr;
    TImgButton *BtnEinstellungen = nullptr;
    QLabel *TxtBlaetter = nullptr;
    QRadioButton *RBKomplett = nullptr;
    QRadioButton *RBMarkiert = nullptr;
    QWidget *PnlTitelSonder = nullptr;
    QCheckBox *CBTitelseite = nullptr;
    QCheckBox *CBSonderseite = nullptr;
    QListWidget *LVSeiten = nullptr;
    QGroupBox *GBReihenfolge = nullptr;
    QRadioButton *RBNormal = nullptr;
    QRadioButton *RBUmgekehrt = nullptr;
    QRadioButton *RBEinAuftrag = nullptr;
    QRadioButton *RBEinzeln = nullptr;
    QGroupBox *GBBeidseitig = nullptr;
    QWidget *PnlSeiten = nullptr;
    QCheckBox *CBVorderseiten = nullptr;
    QCheckBox *CBRueckseiten = nullptr;
    QCheckBox *CBDuplex = nullptr;
    TImgButton *BtnDrucken = nullptr;
    TImgButton *BtnAbbrechen = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void BaueFormular();
    void BaueMeldungen();
    void CollectSelected();
    void UpdateDruckZeitraum();
    void UpdateSeitenListe();
    void UpdateTitelSonder();
    void CountBlaetter();
    void UpdateBeidseitig();
    void UpdateDruckenEnabled();
    void UpdateReihenfolge();
    void UpdateDrucker();
    void UmfangGeaendert();
    void ZeitraumGeaendert();
    void Einstellungen();
    void DruckenGedrueckt();
    TSheetSize DruckerBlatt() const;
    void ZeigeFormatFehler();

    TPrinter &FDrucker;

    bool FUpdating = false;
    bool FDruChanged = false;
    bool FDuplexDruck = false;
    std::vector<int64_t> FSelected;
    TLayoutKalender *FKalenderLayout = nullptr;
    bool FKomplett = true;
    int32_t FAnzBlaetter = 0;
    bool FDruckeEinzeln = false;
    bool FUmgekehrt = false;
    bool FVorderseiten = true;
    bool FRueckseiten = true;
    TDruckZeitraumWahl FZeitraumWahl;
    // "Mit Titelseite" and "Mit Sonderseite", each enabled and checked, as the dialog closed.
    bool FMitTitelseite = true;
    bool FMitSonderseite = true;
};

// The one print dialog of the program over the shared printer, made on first use.
TDlgDrucken &DlgDrucken();
// Frees it; the program calls this before the application object goes away.
void FreeDlgDrucken();

} // namespace opv
