#pragma once
// What the planner row and column frames share: a font group whose four ticks say which parts
// of a planner font override the planner's own font, and a cell fill shown by the fill itself
// with a button that opens the fill editor.
#include "base/Basics.h"
#include "base/TypedStream.h"
#include "props/Frame_Fuellung3.h"

#include <QGroupBox>
#include <QWidget>

class QCheckBox;

namespace opv {

class TDataComboBox;
class TFillInfo;
class TFloatInput;
class TFontInfo;
class TImgSpeedBtn;
class TOrvColorBox;

// "Schrift:" with "Art:", "Größe:", "Schnitt:" and "Farbe:"; each control beside a tick is
// enabled by the tick. Every edit goes straight into the font, then OnChanged.
class TPlanerSchrift : public QGroupBox
{
public:
    // Prefix names the controls (e.g. "Zek" gives CBZekArt, CoBZekArt, ...).
    TPlanerSchrift(const QString &Prefix, QWidget *Parent);

    // The font stays the owner's; nullptr unbinds. Loading writes nothing.
    void SetFont(TFontInfo *Font);

    QCheckBox *CBArt = nullptr;
    TDataComboBox *CoBArt = nullptr;
    QCheckBox *CBGroesse = nullptr;
    TFloatInput *FIGroesse = nullptr;
    QCheckBox *CBSchnitt = nullptr;
    TDataComboBox *CoBSchnitt = nullptr;
    QCheckBox *CBFarbe = nullptr;
    TOrvColorBox *CBoxFarbe = nullptr;

    TNotifyEvent OnChanged;

private:
    void FillStyles(const QString &Name, int32_t Bits);
    void UpdateEnabled();
    void Changed();

    TFontInfo *FFont = nullptr;
    bool FUpdating = false;
    double FGezeigteGroesse = 0;
};

// The do-fill tick of a cell fill, its preview (a double click edits) and the button that opens
// the fill editor.
class TPlanerFuellung : public QWidget
{
public:
    TPlanerFuellung(const QString &Caption, const QString &Prefix, QWidget *Parent);

    void SetFill(TFillInfo *Fill, TLayoutBereich *Bereich);

    QCheckBox *CBFuellen = nullptr;
    QWidget *PnVorschau = nullptr;
    TImgSpeedBtn *BtnFuellung = nullptr;

    TNotifyEvent OnChanged;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void EditFill();

    TFillInfo *FFill = nullptr;
    TLayoutBereich *FBereich = nullptr;
    bool FUpdating = false;
};

// Bold in bit 0 and italic in bit 1, as the style lists carry them.
int32_t FontStyleBits(TFontStyles Styles);
TFontStyles FontStylesFromBits(TFontStyles Old, int32_t Bits);

} // namespace opv
