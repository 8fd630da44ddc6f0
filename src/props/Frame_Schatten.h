#pragma once
#include "base/Basics.h"

#include <QWidget>

namespace opv {

class TDataComboBox;
class TFeldSchatten;
class TFloatInput;
class TImgSpeedBtn;
class TMultilineCheckBox;
class TOrvColorBox;
class TOrvGroupBox;

// Edits a field's shadow: none, a drop shadow, a glow or a gradient to transparent, with width,
// direction and colours.
class TFraSchatten : public QWidget
{
    Q_OBJECT
public:
    explicit TFraSchatten(QWidget *parent = nullptr);

    // Info stays the owner's; nullptr unbinds the frame.
    void SetInfos(TFeldSchatten *Info);
    TFeldSchatten *Infos() const { return FInfo; }

    QSize sizeHint() const override;

    TDataComboBox *CBSchattenArt = nullptr;
    TOrvGroupBox *GBSchattenArt = nullptr;
    TFloatInput *FIBreite = nullptr;
    TOrvGroupBox *GBSchatten = nullptr;
    TImgSpeedBtn *BtnSchattenUR = nullptr;
    TImgSpeedBtn *BtnSchattenUL = nullptr;
    TImgSpeedBtn *BtnSchattenOL = nullptr;
    TImgSpeedBtn *BtnSchattenOR = nullptr;
    TOrvColorBox *CBSchattenFarbe = nullptr;
    TMultilineCheckBox *CBHarterSchatten = nullptr;
    TOrvGroupBox *GBGluehen = nullptr;
    TOrvColorBox *CBGluehFarbe = nullptr;
    TOrvGroupBox *GBVerlauf = nullptr;
    TOrvColorBox *CBVerlaufFarbe = nullptr;

    TNotifyEvent OnChange;

private:
    void UpdateGroups();
    void Change();

    TFeldSchatten *FInfo = nullptr;
    bool FChanging = false;
};

} // namespace opv
