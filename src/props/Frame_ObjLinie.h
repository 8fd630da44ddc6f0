/*
 * Declares a widget that edits a line field it does not own. SetInfos binds the field, the
 * controls then write into it directly, and the events tell the owner which group of settings has
 * changed.
 */
#pragma once
// The line field's own settings: direction, thickness, background blend and an optional
// pattern along the line.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace opv {

class TColorBlend;
class TFeldLinie;
class TFloatInput;
class TIntInput;
class TMyListBox;
class TOrvCheckPanel;
class TOrvGroupBox;
class TOrvPanel;

class TFraObjLinie : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjLinie(QWidget *Parent = nullptr);
    ~TFraObjLinie() override;

    // The field stays the owner's; nullptr unbinds.
    void SetInfos(TFeldLinie *Feld);
    TFeldLinie *Feld() const { return FFeld; }

    QSize sizeHint() const override;

    TOrvGroupBox *GBRichtung = nullptr;
    QRadioButton *RBHorizontal = nullptr;
    QRadioButton *RBVertikal = nullptr;
    QRadioButton *RBRahmen = nullptr;
    TFloatInput *FIDicke = nullptr;
    TOrvGroupBox *GBHintergrund = nullptr;
    TColorBlend *CBHFuellung = nullptr;
    TOrvCheckPanel *CPMuster = nullptr;
    TMyListBox *LBMusterType = nullptr;
    QCheckBox *CBOhneHintergrund = nullptr;
    TIntInput *IIMusterDicke = nullptr;
    TOrvPanel *PnMusterAbstand = nullptr;
    TIntInput *IIMusterLaenge = nullptr;
    TIntInput *IIMusterAbstand = nullptr;
    TColorBlend *CBMFuellung = nullptr;

    // Fires after direction, thickness or background blend has been written to the field.
    TNotifyEvent OnLinieChanged;
    TNotifyEvent OnMusterChanged;
    // Fires while a number is being typed, whether or not the field has taken it.
    TNotifyEvent OnChangeInput;

private:
    void CreateControls();
    void LinieChanged();
    void MusterChanged();
    void UpdateMusterPanel();

    TFeldLinie *FFeld = nullptr;
    // True while SetInfos fills the controls; the handlers then neither write nor report.
    bool FUpdating = false;
    // Numbers are shown through it, and a typed one is stored only if it calls it new.
    TEingabeWerte FEingaben;
};

} // namespace opv
