#pragma once
// The notes field's frames: heading, separator line, ruled lines and the ruled area's margins
// (TFraObjNotiz), the heading text's distance from its area's edge (TFraNotizAbstand), and both
// stacked for the property panel (TFraObjNotizen). Every edit goes straight into the field.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

class QLineEdit;

namespace opv {

class TExtDialog;
class TFeldNotizen;
class TFloatInput;
class TIntInput;
class TMyRadioButton;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvGroupBox;

class TFraObjNotiz : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjNotiz(QWidget *Parent = nullptr);

    // The field stays the caller's; loads at once.
    void SetInfos(TFeldNotizen *Feld);
    TFeldNotizen *Feld() const { return FFeld; }

    TOrvCheckPanel *CPUeberschrift = nullptr;
    QLineEdit *EdtText = nullptr;
    TMyRadioButton *RBLageOben = nullptr;
    TMyRadioButton *RBLageLinks = nullptr;
    TMyRadioButton *RBLageRechts = nullptr;
    TOrvGroupBox *GBUebGroesse = nullptr;
    TMyRadioButton *RBUebRelativ = nullptr;
    TIntInput *IIUebRelativ = nullptr;
    TMyRadioButton *RBUebFest = nullptr;
    TFloatInput *FIUebFest = nullptr;
    TOrvCheckPanel *CPTrennlinie = nullptr;
    TFloatInput *FITLDicke = nullptr;
    TOrvColorBox *CBTLFarbe = nullptr;
    TOrvCheckPanel *CPLinien = nullptr;
    TFloatInput *FILinienDicke = nullptr;
    TOrvColorBox *CBLinienFarbe = nullptr;
    TMyRadioButton *RBLinienAbstand = nullptr;
    TFloatInput *FILinienAbstand = nullptr;
    TMyRadioButton *RBLinienAnzahl = nullptr;
    TIntInput *IILinienAnzahl = nullptr;
    TOrvGroupBox *GBAbstaende = nullptr;
    TFloatInput *FIAbstLinks = nullptr;
    TFloatInput *FIAbstRechts = nullptr;
    TFloatInput *FIAbstOben = nullptr;
    TFloatInput *FIAbstUnten = nullptr;
    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnNotizChanged;

private:
    void Laden();
    void UpdateCaptions();
    void UpdateGroesse();
    void UpdateLinien();
    // Reports a change; with Layout the heading's text is laid out anew first.
    void Changed(bool Layout);

    TFeldNotizen *FFeld = nullptr;
    TEingabeWerte FWerte;
    bool FUpdating = false;
};

class TFraNotizAbstand : public QWidget
{
    Q_OBJECT
public:
    explicit TFraNotizAbstand(QWidget *Parent = nullptr);

    void SetInfos(TFeldNotizen *Feld);

    TOrvGroupBox *GBUebAbstand = nullptr;
    TFloatInput *FIUebHorzAbstand = nullptr;
    TFloatInput *FIUebVertAbstand = nullptr;
    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnAbstandChanged;

private:
    TFeldNotizen *FFeld = nullptr;
    TEingabeWerte FWerte;
    bool FUpdating = false;
};

class TFraObjNotizen : public QWidget
{
    Q_OBJECT
public:
    explicit TFraObjNotizen(QWidget *Parent = nullptr);

    void SetInfos(TFeldNotizen *Feld);

    TFraObjNotiz *FraObjNotiz = nullptr;
    TFraNotizAbstand *FraNotizAbstand = nullptr;

    TNotifyEvent OnNotizenChanged;
};

} // namespace opv
