#pragma once
#include "base/Basics.h"
#include "document/FelderBasis.h"
#include "gdiplus/MyGDIPAPI.h"
#include "text/FontInfo.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <unordered_map>

class QLabel;
class QPushButton;

namespace opv {

class TDataComboBox;
class TExtDialog;
class TFloatInput;
class TLayoutBereich;
class TMyCheckBox;
class TMyRadioButton;
class TOrvGroupBox;
class TOrvPanel;

// The area a field was moved into.
using TFrameBereichChanged = std::function<void(TLayoutBereich *Bereich)>;

// The group "Lage + Größe": a field's anchored position, its area, rotation, width and height
// (fixed or automatic), the distance of its text from its border and whether it is pinned.
// Millimetres are shown, tenths of a millimetre stored.
class TFraLageGroesse : public QWidget
{
    Q_OBJECT
public:
    explicit TFraLageGroesse(QWidget *Parent = nullptr);
    ~TFraLageGroesse() override;

    // An empty label gives "Abstand des Textes zum Rand:".
    void SetFeld(TFeldBasis *Feld, const QString &AbstandLabel = {});
    TFeldBasis *Feld() const { return FFeld; }
    // Loads the field anew, silently; also after it was moved or sized with the mouse.
    void Update();
    void GetLage(TFeldBasis *Feld) const;
    void GetGroesse(TFeldBasis *Feld) const;
    void GetInfos(TFeldBasis *Feld) const;

    QSize sizeHint() const override;

    TOrvGroupBox *GBLage = nullptr;
    TFloatInput *FIPosX = nullptr;
    TDataComboBox *CBRelHPos = nullptr;
    TFloatInput *FIPosY = nullptr;
    TDataComboBox *CBRelVPos = nullptr;
    TDataComboBox *CBBereich = nullptr;
    TOrvPanel *PnDrehung = nullptr;
    TFloatInput *FIDrehung = nullptr;
    QPushButton *BtnGrad000 = nullptr;
    QPushButton *BtnGrad045 = nullptr;
    QPushButton *BtnGrad090 = nullptr;
    QPushButton *BtnGrad180 = nullptr;
    QPushButton *BtnGrad270 = nullptr;
    QPushButton *BtnGrad315 = nullptr;
    TOrvGroupBox *GBGroesse = nullptr;
    TOrvPanel *PnBreite = nullptr;
    TMyRadioButton *RBAutoBreite = nullptr;
    TMyRadioButton *RBFesteBreite = nullptr;
    TOrvPanel *PnWidth = nullptr;
    TFloatInput *FIWidth = nullptr;
    TOrvPanel *PnHoehe = nullptr;
    TMyRadioButton *RBAutoHoehe = nullptr;
    TMyRadioButton *RBFesteHoehe = nullptr;
    TOrvPanel *PnHeight = nullptr;
    TFloatInput *FIHeight = nullptr;
    TOrvPanel *PnAbstand = nullptr;
    QLabel *LbAbstand = nullptr;
    TFloatInput *FIAbstand = nullptr;
    TMyCheckBox *CBFixiert = nullptr;
    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnChangeInput;
    TFrameBereichChanged OnBereichChanged;
    TFrameValueChanged OnAbstandChanged;
    TFrameValueChanged OnDrehungChanged;
    TNotifyEvent OnGroesseChanged;
    TNotifyEvent OnLageChanged;

private:
    void CreateControls();
    void SetAutoSize();
    void SetPosBounds();
    void RelHPosChanged();
    void RelVPosChanged();
    void BereichChanged();
    void AutoBreiteClicked();
    void FesteBreiteClicked();
    void AutoHoeheClicked();
    void FesteHoeheClicked();
    void HoeheEnabledChanged();
    void PosXChanged();
    void PosYChanged();
    void DrehungChanged();
    void GradClicked(float Grad);
    void GroesseChanged();
    void AbstandChanged();
    void FixiertClicked();
    void ChangeInput();
    // The number inputs report a committed value more than once (typing, then leaving); only a
    // value other than the one last shown or reported is a change.
    void MerkeWerte();
    bool WertNeu(TFloatInput *Input);

    TFeldBasis *FFeld = nullptr;
    TGPRectF FBRect;
    TGPRectF FIRect;
    TRelXPos FOldRelXPos = rxpAbsolut;
    TRelYpos FOldRelYPos = rypAbsolut;
    float FAutoWidth = 0;
    float FAutoHeight = 0;
    bool FUpdating = false;
    std::unordered_map<const TFloatInput *, double> FGemeldet;
};

} // namespace opv
