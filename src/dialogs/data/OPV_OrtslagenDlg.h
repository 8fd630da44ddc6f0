#pragma once
// "Geografische Lage der Orte": the places of "Orte.txt" with their position and time offset.
// Every accepted change and every deletion writes the file; leaving with "&Schließen" makes the
// place shown the program's place for sun and moon times.
#include "dialogs/data/OPV_Orte.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace opv {

class TExtDialog;
class TImgButton;
class TIntInput;
class TMyListBox;
class TMyRadioButton;
class TOrvPanel;

class TDlgOrtslagen : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgOrtslagen(QWidget *Parent = nullptr);
    ~TDlgOrtslagen() override;

    // Always true. Without a place file only the message is shown.
    static bool Execute(QWidget *Parent = nullptr);

    // Loads the file and selects the program's place; false (after the message) when there is
    // no file or it cannot be read.
    bool Starte();
    const QStringList &Zeilen() const { return FZeilen; }
    bool EditMode() const { return FEditMode; }
    // The place the panel shows.
    TOrtsDaten PanelOrt() const;

    TMyListBox *LBOrte = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnLoeschen = nullptr;
    TOrvPanel *PnOrtsInfo = nullptr;
    QLineEdit *EdtName = nullptr;
    TIntInput *IIBreiteG = nullptr;
    TIntInput *IIBreiteM = nullptr;
    TMyRadioButton *RBOestlLaenge = nullptr;
    TMyRadioButton *RBWestlLaenge = nullptr;
    TIntInput *IILaengeG = nullptr;
    TIntInput *IILaengeM = nullptr;
    TIntInput *IIStunden = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TImgButton *BtnSchliessen = nullptr;
    TExtDialog *DlgFileNotFound = nullptr;
    TExtDialog *MsgNameLeer = nullptr;
    TExtDialog *MsgNameGleich = nullptr;
    TExtDialog *DlgLoeschen = nullptr;
    TExtDialog *MsgRangeError = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void FuelleListe(int32_t Auswahl);
    void Zeige();
    // The panel shows the place, or nothing.
    void ZeigeOrt(const TOrtsDaten *Ort);
    void SetEditMode(bool An);
    void Uebernehmen();
    void Loeschen();
    void Schliessen();
    bool Schreibe();

    QString FDateiName;
    QStringList FZeilen;
    bool FNeuInfo = false;
    bool FEditMode = false;
};

// The options' section "Lage" gets the program's place.
void SpeichereOrtslage();

} // namespace opv
