#pragma once
// "Export für Druckerei:": the print dialog's choice of pages and period with a target folder,
// a file format and a resolution in place of the printer; "Exportieren" writes the files.
#include "controls/ExtDlg.h"
#include "output/DruckZeitraumWahl.h"
#include "output/OPV_Drucken.h"
#include "output/OPV_JpegExport.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace opv {

class TImgButton;
class TLayoutKalender;

// The period controls (TxtDruZeitraum, RBAndererStart, ...) come with TDruckZeitraumFelder.
class TFrmDruckExport : public QDialog, public TDruckZeitraumFelder
{
    Q_OBJECT
public:
    explicit TFrmDruckExport(QWidget *parent = nullptr);
    ~TFrmDruckExport() override;

    // Shows the form for the layout (LayoutName: its file name without folder and extension,
    // empty for an unsaved one); on "Exportieren" exports and returns true. An error of the run
    // is shown and gives false.
    bool Execute(TLayoutKalender &Layout, const QString &LayoutName);

    // The answers as the page queues take them; FAnzBlaetter is the number of files.
    TDruckDialogWerte Werte() const;
    const QString &Zielverzeichnis() const { return FZielverzeichnis; }
    const QString &DateiEndung() const { return FDateiEndung; }
    int32_t DPI() const { return FDPI; }
    int32_t AnzDateien() const { return FAnzBlaetter; }
    // The files the last run wrote.
    const QStringList &Dateien() const { return FDateien; }

    // The modal showing; tests put their own in.
    static std::function<int(TFrmDruckExport &Form)> ShowModalHook;
    // The folder choice (prompt, start); empty when cancelled. The main window hands in its own.
    std::function<QString(const QString &Prompt, const QString &Start)> OrdnerDialog;
    // The free memory in MB a run reads before it starts: by default the system's figure.
    std::function<int32_t()> FreierSpeicherMB;
    // The window's part of the run: the printing flag and the status window.
    std::function<void(bool Laeuft)> SetDruckLaeuft;
    std::function<void()> HideStatus;
    TExportMelder Melder;

    TExtDialog MsgExportFehler;
    TExtDialog MsgRangeError;

    QLabel *TxtZielverzeichnis = nullptr;
    TImgButton *BtnZielverzeichnis = nullptr;
    QRadioButton *RBJpeg = nullptr;
    QRadioButton *RBPng = nullptr;
    QRadioButton *RBTiff = nullptr;
    QRadioButton *RBGif = nullptr;
    QRadioButton *RB300 = nullptr;
    QRadioButton *RB600 = nullptr;
    QLabel *TxtAnzahl = nullptr;
    QRadioButton *RBKomplett = nullptr;
    QRadioButton *RBMarkiert = nullptr;
    QCheckBox *CBTitelseite = nullptr;
    QCheckBox *CBSonderseite = nullptr;
    QListWidget *LVSeiten = nullptr;
    TImgButton *BtnExportieren = nullptr;
    TImgButton *BtnAbbrechen = nullptr;
    TImgButton *BtnHilfe = nullptr;

private:
    void BaueFormular();
    void CollectSelected();
    void UpdateDruckZeitraum();
    void UpdateTitelSonder();
    void CountDateien();
    void Neu();
    void WaehleOrdner();
    void ExportierenGedrueckt();
    void Exportieren(const QString &LayoutName);

    QString FZielverzeichnis;
    QString FDateiEndung = QStringLiteral(".png");
    int32_t FDPI = 300;
    bool FUpdating = false;
    std::vector<int64_t> FSelected;
    TLayoutKalender *FKalenderLayout = nullptr;
    bool FKomplett = true;
    int32_t FAnzBlaetter = 0;
    TDruckZeitraumWahl FZeitraumWahl;
    QStringList FDateien;
};

// The one form of the program, made on first use; FreeFrmDruckExport before the application
// object goes.
TFrmDruckExport &FrmDruckExport();
void FreeFrmDruckExport();

} // namespace opv
