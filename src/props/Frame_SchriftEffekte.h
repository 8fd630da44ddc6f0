#pragma once
// The lettering effects of a text-bearing field in five tabs: the effect behind or around the
// letters, their outline, their fill, a background shape behind the text and the dancing
// characters. Every edit goes straight into the owner's settings and is announced by OnChange.
#include "base/Basics.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_TanzendeZeichen.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;

namespace opv {

class TDataComboBox;
class TDrawGrid;
class TFloatInput;
class TImgSpeedBtn;
class TMyCheckBox;
class TMyPageControl;
class TMyRadioButton;
class TMyTabSheet;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;
class TSchriftInfo;

class TFraSchriftEffekte : public QWidget
{
    Q_OBJECT
public:
    explicit TFraSchriftEffekte(QWidget *parent = nullptr);
    ~TFraSchriftEffekte() override;

    // Info stays the owner's and must outlive the binding; nullptr unbinds. A number still being
    // typed is taken over by the settings bound so far first.
    void SetInfos(TSchriftInfo *Info);
    TSchriftInfo *Infos() const { return FInfo; }
    bool Changing() const { return FChanging; }
    // Switches the whole frame between usable and not (dialogs showing inherited settings).
    void ChangeEnabled(bool Value);
    // A number typed but not yet taken over is taken over now: before the frame is bound anew,
    // its dialog closes or the panel hides it.
    void CommitPending();
    // The pattern-fill editor behind "Füllung:"; until one is handed in the button stays disabled.
    void SetDlgFuellungExecute(TDlgFuellungExecute Execute);
    // The editor every frame made afterwards starts with; the program hands it in at start.
    static void SetStandardDlgFuellungExecute(TDlgFuellungExecute Execute);
    // The help context of the tab shown.
    int32_t HelpContext() const;

    QSize sizeHint() const override;

    TMyPageControl *PCEffekte = nullptr;
    TMyTabSheet *TSEffekte = nullptr;
    TMyTabSheet *TSUmriss = nullptr;
    TMyTabSheet *TSFuellung = nullptr;
    TMyTabSheet *TSHintergrund = nullptr;
    TMyTabSheet *TSTanzendeZeichen = nullptr;

    // "Effekte"
    TMyRadioButton *RBOhneEffekt = nullptr;
    TMyRadioButton *RBSchatten = nullptr;
    TMyRadioButton *RBRelief = nullptr;
    TMyRadioButton *RBGravur = nullptr;
    TMyRadioButton *RBExtruiert = nullptr;
    TMyRadioButton *RBGluehen = nullptr;
    TOrvPanel *PnSchatten = nullptr;
    TOrvPanel *PnRelief = nullptr;
    TOrvPanel *PnExtruiert = nullptr;
    TOrvPanel *PnGluehen = nullptr;
    TFloatInput *FISchatten = nullptr;
    TFloatInput *FIRelief = nullptr;
    TFloatInput *FIExtruiert = nullptr;
    TFloatInput *FIGluehen = nullptr;
    TOrvColorBox *CBSchatten = nullptr;
    TOrvColorBox *CBReliefHell = nullptr;
    TOrvColorBox *CBReliefDunkel = nullptr;
    TOrvColorBox *CBExtruiert = nullptr;
    TOrvColorBox *CBGluehen = nullptr;
    TOrvGroupBox *GBEffekte = nullptr;
    TImgSpeedBtn *BtnRichtungUR = nullptr;
    TImgSpeedBtn *BtnRichtungUL = nullptr;
    TImgSpeedBtn *BtnRichtungOL = nullptr;
    TImgSpeedBtn *BtnRichtungOR = nullptr;
    TMyCheckBox *CBHarterRand = nullptr;

    // "Umrisslinien"
    TMyRadioButton *RBOhneUmriss = nullptr;
    TMyRadioButton *RBEinfLinie = nullptr;
    TMyRadioButton *RBDoppelLinie = nullptr;
    TMyRadioButton *RBGluehLinie = nullptr;
    TMyRadioButton *RBMehrfLinie = nullptr;
    TMyCheckBox *CBAbgerundet = nullptr;
    TOrvPanel *PnLinie1 = nullptr;
    TOrvPanel *PnLinie2 = nullptr;
    TOrvPanel *PnGluehLinie = nullptr;
    TOrvPanel *PnMehrfLinie = nullptr;
    TFloatInput *FIBreiteUL1 = nullptr;
    TFloatInput *FIBreiteUL2 = nullptr;
    TFloatInput *FIBreiteGL1 = nullptr;
    TFloatInput *FIBreiteGL2 = nullptr;
    TOrvColorBox *CBFarbeUl1 = nullptr;
    TOrvColorBox *CBFarbeUL2 = nullptr;
    TOrvColorBox *CBFarbeGL1 = nullptr;
    TOrvColorBox *CBFarbeGL2 = nullptr;
    TDrawGrid *DGMULColors = nullptr;
    TOrvColorBox *CBMULCurrentColor = nullptr;
    TImgSpeedBtn *BtnMULColorAppend = nullptr;
    TImgSpeedBtn *BtnMULColorInsert = nullptr;
    TImgSpeedBtn *BtnMULColorDelete = nullptr;
    TImgSpeedBtn *BtnMULAnzahl = nullptr;
    TImgSpeedBtn *BtnMULZufall = nullptr;
    TDataComboBox *CBMULColorRange = nullptr;
    TMyCheckBox *CBMULGrayAllowed = nullptr;
    TMyCheckBox *CBMULOszilieren = nullptr;

    // "Füllung"
    TMyRadioButton *RBMaske = nullptr;
    TMyRadioButton *RBHintergrund = nullptr;
    TMyRadioButton *RBOhneFuellung = nullptr;
    TMyRadioButton *RBSchriftfarbe = nullptr;
    TMyRadioButton *RBFuellung = nullptr;
    TMyRadioButton *RBMehrfarbig = nullptr;
    TOrvPanel *PnTextFuelllung = nullptr;
    QWidget *PBPreview = nullptr;
    TImgSpeedBtn *BtnFuellung = nullptr;
    TDataComboBox *CBRotFuellung = nullptr;
    TOrvPanel *PnMehrfFuellung = nullptr;
    TDrawGrid *DGMFFColors = nullptr;
    TOrvColorBox *CBMFFCurrentColor = nullptr;
    TImgSpeedBtn *BtnMFFColorAppend = nullptr;
    TImgSpeedBtn *BtnMFFColorInsert = nullptr;
    TImgSpeedBtn *BtnMFFColorDelete = nullptr;
    TImgSpeedBtn *BtnMFFAnzahl = nullptr;
    TImgSpeedBtn *BtnMFFZufall = nullptr;
    TDataComboBox *CBMFFColorRange = nullptr;
    TMyCheckBox *CBMFFGrayAllowed = nullptr;
    TMyCheckBox *CBMFFOszilieren = nullptr;

    // "Texthintergrund"
    TMyRadioButton *RBHGOhne = nullptr;
    TMyRadioButton *RBHGGluehen = nullptr;
    TMyRadioButton *RBHGOversized = nullptr;
    TMyRadioButton *RBHGPolygon = nullptr;
    TOrvPanel *PnHGGluehen = nullptr;
    TOrvPanel *PnHGOversized = nullptr;
    TOrvPanel *PnHGPolygon = nullptr;
    TFloatInput *FIHGGluehen = nullptr;
    TFloatInput *FIHGOversized = nullptr;
    TFloatInput *FIHGPolySizeX = nullptr;
    TFloatInput *FIHGPolySizeY = nullptr;
    TFloatInput *FIHGPolyVerlauf = nullptr;
    TDataComboBox *CBHGPolygonForm = nullptr;
    TMyPageControl *PCHGPolySize = nullptr;
    TFloatInput *FIHGRoundSize = nullptr;
    TFloatInput *FIHGLevelSize = nullptr;
    TFloatInput *FIHGHexaSize = nullptr;
    TFloatInput *FIHGBulgeSize = nullptr;
    TMyCheckBox *CBHGKomplett = nullptr;
    TOrvColorBox *CBHGGluehen = nullptr;
    TOrvColorBox *CBHGOversized = nullptr;
    TOrvColorBox *CBHGPolygon = nullptr;

    // "Tanzende Zeichen"
    TFraTanzendeZeichen *FraTanzendeZeichen = nullptr;

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeInput;
    TOnGetCharCount OnGetCharCount;
    // The help context changed with the tab shown.
    TNotifyEvent OnHelpContext;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct TFarbListe;
    void BuildEffekte();
    void BuildUmriss();
    void BuildFuellung();
    void BuildHintergrund();
    void BuildFarbListe(TFarbListe &Liste, QWidget *Parent, const char *Prefix);
    void UpdateEffekte();
    void UpdateUmriss();
    void UpdateFuellung();
    void UpdateHintergrund();
    void ShowHGPolySize();
    void Change();
    int32_t CharCount();
    void EditFill();

    std::unique_ptr<TFarbListe> FMUL;
    std::unique_ptr<TFarbListe> FMFF;
    TSchriftInfo *FInfo = nullptr;
    bool FChanging = false;
    bool FEnabled = true;
    TDlgFuellungExecute FDlgFuellungExecute;
};

} // namespace opv
