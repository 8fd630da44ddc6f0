#pragma once
#include "base/Basics.h"

#include <QWidget>

namespace opv {

class TFeldFlaeche;
class TFraFuellung3;
class TFraRahmen3;
class TMyCheckBox;

// The group "Rahmen + Füllung": the outline frame above the compact fill frame of an area field.
class TFraRahmenFuellung : public QWidget
{
    Q_OBJECT
public:
    explicit TFraRahmenFuellung(QWidget *parent = nullptr);

    // Feld stays the owner's; nullptr unbinds the frame.
    void SetFeld(TFeldFlaeche *Feld);
    TFeldFlaeche *Feld() const { return FFeld; }

    QSize sizeHint() const override;

    TFraRahmen3 *FraRahmen = nullptr;
    TFraFuellung3 *FraFuellung = nullptr;
    TMyCheckBox *CBMitDrehen = nullptr;

    TNotifyEvent OnChangeRahmen;
    TNotifyEvent OnChangeFuellung;
    TNotifyEvent OnChangeDrehen;

private:
    TFeldFlaeche *FFeld = nullptr;
    bool FUpdating = false;
};

} // namespace opv
