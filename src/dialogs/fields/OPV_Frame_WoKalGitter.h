#pragma once
// The week calendar's grid lines, outer frame and spacings ("Gitterlinien / Abstände").
#include "dialogs/fields/WoKalFrame.h"

namespace opv {

class TOrvPanel;

class TFraWoKalGitter : public TWoKalFrame
{
public:
    explicit TFraWoKalGitter(QWidget *Parent = nullptr);

    TMyCheckBox *CBHorzGitter = nullptr;
    TOrvPanel *PnHorzGitter = nullptr;
    TFloatInput *FIHorzDicke = nullptr;
    TOrvColorBox *CBHorzFarbe = nullptr;
    TMyCheckBox *CBVertGitter = nullptr;
    TOrvPanel *PnVertGitter = nullptr;
    TFloatInput *FIVertDicke = nullptr;
    TOrvColorBox *CBVertFarbe = nullptr;
    TMyCheckBox *CBRahmen = nullptr;
    TOrvPanel *PnRahmen = nullptr;
    TFloatInput *FIRahmenDicke = nullptr;
    TOrvColorBox *CBRahmenFarbe = nullptr;
    // The host enables the row spacing for days one below the other, the column spacing for
    // days side by side.
    TOrvPanel *PnZeAbstand = nullptr;
    TFloatInput *FIZeAbstand = nullptr;
    TOrvPanel *PnSpAbstand = nullptr;
    TFloatInput *FISpAbstand = nullptr;

protected:
    void Regeln() override;
};

} // namespace opv
