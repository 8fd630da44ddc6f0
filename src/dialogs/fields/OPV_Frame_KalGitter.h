#pragma once
// The grid of a calendar grid field: horizontal and vertical grid lines, the outer frame line
// and the gaps between rows and columns. Each of the three lines may be drawn by hand.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

namespace opv {

class TExtDialog;
class TFeldKalender;
class TFloatInput;
class THandLine;
class TIntInput;
class TLinienInfo;
class TMyCheckBox;
class TMyRadioButton;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvPanel;

class TFraKalGitter : public QWidget
{
    Q_OBJECT
public:
    explicit TFraKalGitter(QWidget *Parent = nullptr);

    // The field stays the caller's; a hidden frame loads when it is next shown.
    void SetInfos(TFeldKalender *Feld);
    TFeldKalender *Feld() const { return FFeld; }
    bool MustUpdate() const { return FMustUpdate; }

    TMyCheckBox *CBHorzGitter = nullptr;
    TOrvPanel *PnHorzGitter = nullptr;
    TFloatInput *FIHorzDicke = nullptr;
    TOrvColorBox *CBHorzFarbe = nullptr;
    TMyCheckBox *CBZeKopfGitter = nullptr;
    TOrvCheckPanel *CPnHGHandLinie = nullptr;
    TIntInput *IIHGSegmente = nullptr;
    TFloatInput *FIHGAbweichung = nullptr;
    TMyCheckBox *CBVertGitter = nullptr;
    TOrvPanel *PnVertGitter = nullptr;
    TFloatInput *FIVertDicke = nullptr;
    TOrvColorBox *CBVertFarbe = nullptr;
    TMyCheckBox *CBSpKopfGitter = nullptr;
    TOrvCheckPanel *CPnVGHandLinie = nullptr;
    TIntInput *IIVGSegmente = nullptr;
    TFloatInput *FIVGAbweichung = nullptr;
    TMyCheckBox *CBRahmen = nullptr;
    TOrvPanel *PnRahmen = nullptr;
    TMyRadioButton *RBRahmenAussen = nullptr;
    TMyRadioButton *RBRahmenInnen = nullptr;
    TFloatInput *FIRahmenDicke = nullptr;
    TOrvColorBox *CBRahmenFarbe = nullptr;
    TMyCheckBox *CBRaHandLinie = nullptr;
    TOrvPanel *PnRaHandLinie = nullptr;
    TIntInput *IIRaHLSegmente = nullptr;
    TFloatInput *FIRaHLAbweichnung = nullptr;
    // The host disables the gaps for the planner kinds.
    TOrvPanel *PnAbstaende = nullptr;
    TFloatInput *FIZeAbstand = nullptr;
    TFloatInput *FISpAbstand = nullptr;
    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnChanged;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void MacheLinien(bool Horz, QWidget *Parent);
    void Laden();
    // Binds a number input that writes Wert × Faktor (inputs in millimetres write tenths).
    template<class Input, class Write> void Zahl(Input *Eingabe, Write Schreibe);
    void Changed();

    TFeldKalender *FFeld = nullptr;
    TEingabeWerte FWerte;
    bool FUpdating = false;
    bool FMustUpdate = false;
};

} // namespace opv
