#pragma once
// The holidays and special days of every country: the public holidays and national special days
// of the chosen country and the general special days of no country, each with its text, its
// regional units and its date rule; and the program's default country and unit.
#include "calendar/OPV_Bundeslaender.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

class QLineEdit;
class QPushButton;

namespace opv {

class TComboCheckBox;
class TDataComboBox;
class TExtDialog;
class TFeiertagInfo;
class TImgButton;
class TImgSpeedBtn;
class TInfoLabel;
class TIntInput;
class TMyCheckBox;
class TMyComboBox;
class TMyListBox;
class TMyRadioButton;
class TOrvPanel;
class TOrvTabControl;

class TDlgFeiertage : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgFeiertage(QWidget *Parent = nullptr);
    ~TDlgFeiertage() override;

    // Runs the dialog; true when the collection changed (it is then written).
    static bool Execute(QWidget *Parent = nullptr);

    // The opening steps: the dates of the current year, the default country, the first tab.
    void Starte();
    // The closing steps: writes a changed collection and takes "Standard:" over.
    void Beende();

    bool Geaendert() const { return FChanged; }
    bool EditMode() const { return FEditMode; }
    TFeiertagInfo *AktInfo() const { return FAktInfo; }
    TStaat Staat() const { return FStaat; }
    // The line the list draws for its entry at Index.
    QString ZeilenText(int32_t Index) const;

    TOrvPanel *PnStaaten = nullptr;
    TDataComboBox *CBStaaten = nullptr;
    TMyCheckBox *CBStandard = nullptr;
    TDataComboBox *CBDefOrgEinh = nullptr;
    TOrvTabControl *TCFeiertage = nullptr;
    QPushButton *BtnNeu = nullptr;
    QPushButton *BtnAendern = nullptr;
    QPushButton *BtnLoeschen = nullptr;
    TMyListBox *LBListe = nullptr;
    TOrvPanel *PnFeiertag = nullptr;
    TInfoLabel *TxtName = nullptr;
    TInfoLabel *TxtFTDatum = nullptr;
    QLineEdit *EdtFTText = nullptr;
    TImgSpeedBtn *BtnTrennstelle = nullptr;
    TImgSpeedBtn *BtnMainBreak = nullptr;
    QLineEdit *EdtLandName = nullptr;
    TImgSpeedBtn *ImgSpeedBtn1 = nullptr;
    TImgSpeedBtn *ImgSpeedBtn2 = nullptr;
    TMyCheckBox *CBFTAnzeigen = nullptr;
    TMyCheckBox *CBFTHervorheben = nullptr;
    TMyCheckBox *CBIstWerktag = nullptr;
    TMyCheckBox *CBNurIn = nullptr;
    TComboCheckBox *CCBOrgEinheiten = nullptr;
    TMyRadioButton *RBBerechnet = nullptr;
    TMyRadioButton *RBBasiertAuf = nullptr;
    TMyRadioButton *RBNachDem = nullptr;
    TMyRadioButton *RBDatumFest = nullptr;
    TOrvPanel *PnBasiertAuf = nullptr;
    TDataComboBox *CBBasiertAuf = nullptr;
    TIntInput *IITage = nullptr;
    TOrvPanel *PnNachDem = nullptr;
    TIntInput *IIXWoTag = nullptr;
    TMyComboBox *CBWoTag = nullptr;
    TIntInput *IINDTag = nullptr;
    TIntInput *IINDMonat = nullptr;
    TOrvPanel *PnFestDatum = nullptr;
    TIntInput *IIFTTag = nullptr;
    TIntInput *IIFTMonat = nullptr;
    QPushButton *BtnFTOK = nullptr;
    QPushButton *BtnFTCancel = nullptr;
    TImgButton *BtnHilfe = nullptr;
    TImgButton *BtnSchliessen = nullptr;

    TExtDialog *MsgNameLeer = nullptr;
    TExtDialog *MsgZirkel = nullptr;
    TExtDialog *MsgOhneBasis = nullptr;
    TExtDialog *DlgLoeschen = nullptr;
    TExtDialog *MsgHatVerweise = nullptr;

protected:
    void closeEvent(QCloseEvent *Event) override;
    void reject() override;

private:
    void StaatSchritt();
    void TabWechsel();
    void ListeFuellen();
    void Zeige(TFeiertagInfo *Info);
    void SetEditMode(bool An);
    void PanelFreigabe();
    void NeuKlick();
    void AendernKlick();
    void OKKlick();
    void CancelKlick();
    void LoeschenKlick();
    // The base-day chain of the edited entry; false (and told) when it runs in a circle.
    bool PruefeKette();
    TStaat ListenStaat() const;
    bool ListenSondertage() const;
    QString TagArt() const;
    void ZeichneEintrag(int32_t Index, const QRect &Rect, bool Ausgewaehlt);

    TStaat FStaat = st_DE;
    TFeiertagInfo *FAktInfo = nullptr;
    std::unique_ptr<TFeiertagInfo> FNeu;
    bool FNeuInfo = false;
    bool FEditMode = false;
    bool FChanged = false;
    int32_t FTab = 0;
    int32_t FJahr = 0;
};

} // namespace opv
