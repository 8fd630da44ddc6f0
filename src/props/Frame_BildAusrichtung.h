#pragma once
// Where a picture field places its picture when the picture does not fill the field.
#include "base/Basics.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace opv {

class TFeldBild;
class TOrvGroupBox;

class TFraBildAusrichtung : public QWidget
{
    Q_OBJECT
public:
    explicit TFraBildAusrichtung(QWidget *Parent = nullptr);
    ~TFraBildAusrichtung() override;

    // The field stays the owner's; nullptr unbinds.
    void SetInfos(TFeldBild *Feld);
    TFeldBild *Feld() const { return FFeld; }

    QSize sizeHint() const override;

    TOrvGroupBox *GBHorizontal = nullptr;
    QRadioButton *RBHLinks = nullptr;
    QRadioButton *RBHZentriert = nullptr;
    QRadioButton *RBHRechts = nullptr;
    TOrvGroupBox *GBVertikal = nullptr;
    QRadioButton *RBVOben = nullptr;
    QRadioButton *RBVZentriert = nullptr;
    QRadioButton *RBVUnten = nullptr;
    QCheckBox *CBAlignPic = nullptr;

    TNotifyEvent OnChanged;

private:
    void Notify();

    TFeldBild *FFeld = nullptr;
    bool FChanging = false;
};

} // namespace opv
