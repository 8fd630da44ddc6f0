#pragma once
// The school holidays of the German states: the periods of one state, edited, added and
// deleted; old periods deleted; a year of every state imported from a school holiday file; and
// the program's default state.
#include "calendar/OPV_Bundeslaender.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QPushButton;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TFerienInfo;
class TImgButton;
class TMyCheckBox;
class TMyListBox;
class TOrvPanel;
class TZeitraumEingaben;

class TDlgFerien : public QDialog
{
    Q_OBJECT
public:
    // New periods start on 1 January of StartJahr (0: the year of today).
    explicit TDlgFerien(QWidget *Parent = nullptr, int32_t StartJahr = 0);
    ~TDlgFerien() override;

    // Runs the dialog and writes the collection when it changed; always true.
    static bool Execute(QWidget *Parent = nullptr, int32_t StartJahr = 0);

    void Starte();
    void Beende();
    bool Geaendert() const { return FChanged; }
    bool EditMode() const { return FEditMode; }
    TFerienInfo *AktInfo() const { return FAktInfo; }
    TOrgEinheit Bundesland() const { return FBundesland; }
    // The line the list draws for the period at Index, and whether it is drawn grey.
    QString ZeilenText(int32_t Index) const;
    bool IstAlt(int32_t Index) const;

    TOrvPanel *PnBundesland = nullptr;
    TDataComboBox *CBBundesland = nullptr;
    TMyCheckBox *CBDefBundesland = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnLoeschen = nullptr;
    TMyListBox *LBFerien = nullptr;
    TOrvPanel *PnInfo = nullptr;
    TZeitraumEingaben *Eingaben = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnImport = nullptr;
    QPushButton *BtnDelOld = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TImgButton *BtnSchliessen = nullptr;

    TExtDialog *MsgNameLeer = nullptr;
    TExtDialog *DlgLoeschen = nullptr;
    TExtDialog *DlgDeleteOld = nullptr;
    TExtDialog *DlgImport = nullptr;
    TExtDialog *MsgImportOK = nullptr;
    TExtDialog *MsgImportError = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void StandardSchritt();
    void ListeFuellen();
    void Zeige(TFerienInfo *Info);
    void SetEditMode(bool An);
    void NeuKlick();
    void OKKlick();
    void CancelKlick();
    void LoeschenKlick();
    void AlteLoeschen();
    void Importieren();
    void ZeichneEintrag(int32_t Index, const QRect &Rect, bool Ausgewaehlt);

    TOrgEinheit FBundesland = DE_NW;
    TFerienInfo *FAktInfo = nullptr;
    std::unique_ptr<TFerienInfo> FNeu;
    int32_t FStartJahr = 0;
    bool FEditMode = false;
    bool FChanged = false;
};

} // namespace opv
