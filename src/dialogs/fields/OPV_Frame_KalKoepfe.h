#pragma once
// The column heads and the row heads of a calendar grid field: shown or not, their size, the
// separator line towards the day cells and their fill. The two frames are twins made from one
// description; they differ in captions, control names and the heading they edit.
#include "base/Basics.h"
#include "props/FrameEingaben.h"

#include <QWidget>

namespace opv {

class TExtDialog;
class TFeldKalender;
class TFloatInput;
class TIntInput;
class TKalZellFuellung;
class TKopfInfo;
class TMyCheckBox;
class TMyRadioButton;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvGroupBox;

class TFraKalKoepfe : public QWidget
{
    Q_OBJECT
public:
    // The field stays the caller's; a hidden frame loads when it is next shown.
    void SetInfos(TFeldKalender *Feld);
    TFeldKalender *Feld() const { return FFeld; }
    bool MustUpdate() const { return FMustUpdate; }

    TMyCheckBox *CBKopf = nullptr;
    TOrvGroupBox *GBGroesse = nullptr;
    TMyRadioButton *RBGleich = nullptr;
    TMyRadioButton *RBRelativ = nullptr;
    TMyRadioButton *RBFest = nullptr;
    TFloatInput *FIFest = nullptr;
    TIntInput *IIRelativ = nullptr;
    TOrvCheckPanel *CPTrennLinie = nullptr;
    TMyCheckBox *CBTLVwDicke = nullptr;
    TFloatInput *FITLDicke = nullptr;
    QWidget *LbTLDicke = nullptr;
    TMyCheckBox *CBTLVwFarbe = nullptr;
    TOrvColorBox *CBTLFarbe = nullptr;
    TMyCheckBox *CBTrennKurz = nullptr;
    TOrvCheckPanel *CPFuellen = nullptr;
    TKalZellFuellung *Fuellung = nullptr;
    TExtDialog *MsgRangeError = nullptr;

    TNotifyEvent OnChanged;

protected:
    // Spalten: the column heads, else the row heads.
    TFraKalKoepfe(bool Spalten, QWidget *Parent);
    void showEvent(QShowEvent *Event) override;

private:
    TKopfInfo *Kopf() const;
    void Laden();
    void UpdateGroesse();
    void UpdateTrennLinie();
    void Changed();

    const bool FSpalten;
    TFeldKalender *FFeld = nullptr;
    TEingabeWerte FWerte;
    bool FUpdating = false;
    bool FMustUpdate = false;
};

class TFraKalSpaltenKoepfe : public TFraKalKoepfe
{
    Q_OBJECT
public:
    explicit TFraKalSpaltenKoepfe(QWidget *Parent = nullptr)
        : TFraKalKoepfe(true, Parent)
    {
    }
};

class TFraKalZeilenKoepfe : public TFraKalKoepfe
{
    Q_OBJECT
public:
    explicit TFraKalZeilenKoepfe(QWidget *Parent = nullptr)
        : TFraKalKoepfe(false, Parent)
    {
    }
};

} // namespace opv
