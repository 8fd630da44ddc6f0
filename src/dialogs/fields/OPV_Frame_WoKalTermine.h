#pragma once
// How a week calendar shows single and recurring appointments ("Termine").
#include "dialogs/fields/WoKalFrame.h"

namespace opv {

class TPlanerSchrift;

class TFraWoKalTermine : public TWoKalFrame
{
public:
    explicit TFraWoKalTermine(QWidget *Parent = nullptr);

    TOrvCheckPanel *CPETermineZeigen = nullptr;
    TPlanerSchrift *ETerminSchrift = nullptr;
    TOrvCheckPanel *CPWTermineZeigen = nullptr;
    TPlanerSchrift *WTerminSchrift = nullptr;
    TMyCheckBox *CBTermMarkDauer = nullptr;
    TMyCheckBox *CBTermGTDrehen = nullptr;
    TMyCheckBox *CBTermGTPfeile = nullptr;

protected:
    void Regeln() override;
};

} // namespace opv
