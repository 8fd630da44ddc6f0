#pragma once
// The inside of a frame field: its inner fill, whether only the inner area is filled, and an
// optional picture inside the frame that the frame may be fitted to.
#include "base/Basics.h"
#include "props/Frame_Bild.h"
#include "props/Frame_Fuellung3.h"

#include <QWidget>

class QCheckBox;

namespace opv {

class TDataComboBox;
class TFeldRahmen;
class TImgButton;
class TOrvCheckPanel;
class TOrvPanel;

class TFraInnereFuellung : public QWidget
{
    Q_OBJECT
public:
    explicit TFraInnereFuellung(QWidget *Parent = nullptr);
    ~TFraInnereFuellung() override;

    // The field stays the owner's; nullptr unbinds.
    void SetInfos(TFeldRahmen *Feld);
    TFeldRahmen *Feld() const { return FFeld; }
    // Reads the inner-fill box anew after the frame's kind changed.
    void SetCBFuellInnen();
    void SetBildDlgExecute(TBildDlgExecute Execute) { FBildDlgExecute = std::move(Execute); }
    void SetDlgFuellungExecute(TDlgFuellungExecute Execute);

    QSize sizeHint() const override;

    TFraFuellung3 *FraFuellung = nullptr;
    QCheckBox *CBFuellInnen = nullptr;
    TOrvCheckPanel *CPZeigeBild = nullptr;
    TImgButton *BtnBildInfos = nullptr;
    QCheckBox *CBRahmenAnBild = nullptr;
    TOrvPanel *PnAusrichtung = nullptr;
    TDataComboBox *CBHBildAusr = nullptr;
    TDataComboBox *CBVBildAusr = nullptr;

    TNotifyEvent OnChanged;

private:
    void BildPanelEnabled();
    void ZeigeBildClicked();
    void BildInfosClick();
    void Notify();

    TFeldRahmen *FFeld = nullptr;
    bool FUpdating = false;
    TBildDlgExecute FBildDlgExecute;
};

} // namespace opv
