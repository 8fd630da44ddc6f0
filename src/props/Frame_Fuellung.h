#pragma once
#include "base/Basics.h"
#include "shapes/FillTypes.h"

#include <QWidget>

#include <functional>

namespace opv {

class TColorBlend;
class TFeldBasis;
class TGPHatchStyleBox;
class TGPMusterBox;
class TImgButton;
class TLayoutBereich;
class TMyRadioButton;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;

// The picture dialog on a picture fill's picture; true when the user accepted it. FeldBild says
// whether the picture belongs to a picture field.
using TDlgBilderExecute = std::function<bool(TFillPicture &Bild, bool FeldBild)>;

// Chooses one simple fill kind (none, blend, texture, picture, hatch) and edits it in place in
// the owner's fill descriptors.
class TFraFuellung : public QWidget
{
    Q_OBJECT
public:
    explicit TFraFuellung(QWidget *parent = nullptr);
    ~TFraFuellung() override;

    // The descriptors stay the owner's; the frame edits them in place.
    void SetFillInfos(TFillType FillType,
                      TFillImage *FillImage,
                      bool UseImage,
                      TFillHatch *FillHatch,
                      TFillTexture *FillTexture,
                      TFillBlending *FillBlending);
    void SetEnabled(bool Value);
    bool Enabled() const { return FEnabled; }
    bool Changing() const { return FChanging; }
    void SetChanging(bool Value) { FChanging = Value; }
    TFillType FillType() const { return FFillType; }
    // Until a dialog is handed in, "Bild-Infos" stays disabled.
    void SetDlgBilderExecute(TDlgBilderExecute Execute);
    // The picture dialog every frame made afterwards starts with; the program hands it in at start.
    static void SetStandardDlgBilderExecute(TDlgBilderExecute Execute);

    QSize sizeHint() const override;

    TOrvGroupBox *GBFuellung = nullptr;
    TMyRadioButton *RBKeine = nullptr;
    TMyRadioButton *RBFarbe = nullptr;
    TColorBlend *CBFarbe = nullptr;
    TMyRadioButton *RBMuster = nullptr;
    TGPMusterBox *MBMuster = nullptr;
    TMyRadioButton *RBBild = nullptr;
    TImgButton *BtnBild = nullptr;
    TMyRadioButton *RBSchraffur = nullptr;
    TOrvPanel *PnSchraffur = nullptr;
    TOrvColorBox *CBVGFarbe = nullptr;
    TOrvColorBox *CBHGFarbe = nullptr;
    TGPHatchStyleBox *CBSchraffur = nullptr;

    TLayoutBereich *FBereich = nullptr;
    TFeldBasis *FFeld = nullptr;

    TNotifyEvent OnChange;

private:
    void UpdateEnabled();
    void RadioClicked(QObject *Sender);
    void BtnBildClick();
    void Change();

    bool FChanging = false;
    bool FEnabled = true;
    TFillType FFillType = ftNone;
    TFillImage *FFillImage = nullptr;
    TFillBlending *FFillBlending = nullptr;
    TFillTexture *FFillTexture = nullptr;
    TFillHatch *FFillHatch = nullptr;
    TFillPicture *FBild = nullptr;
    bool FUseImage = true;
    TDlgBilderExecute FDlgBilderExecute;
};

} // namespace opv
