#pragma once
// What the planner row and column frames share: a font group whose four ticks say which parts
// of a planner font override the planner's own font, a cell fill shown by the fill itself
// with a button that opens the fill editor, and the page and head-cell group both are built on.
#include "base/Basics.h"
#include "base/TypedStream.h"
#include "props/Frame_Fuellung3.h"

#include <QGroupBox>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace opv {

class TDataComboBox;
class TFillInfo;
class TFloatInput;
class TFontInfo;
class TFuellVorschau;
class TImgSpeedBtn;
class TIntInput;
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

private:
    TFuellVorschau *FVorschau = nullptr;
    TFillInfo *FFill = nullptr;
    bool FUpdating = false;
};

// The scrolled page a planner frame is laid on, headed by the number of the row or column shown
// (1 to 1 until a field is loaded).
struct TPlanerSeite
{
    QScrollArea *Scroll = nullptr;
    QWidget *Innen = nullptr;
    QVBoxLayout *Spalte = nullptr;
    TIntInput *Nummer = nullptr;
};
TPlanerSeite BauePlanerSeite(QWidget *Frame,
                             const QString &ScrollName,
                             const QString &InnenName,
                             const QString &NummerCaption,
                             const QString &NummerName);

// The group of a planner's head cell: its own text, font and fill.
struct TPlanerKopf
{
    QGroupBox *Box = nullptr;
    QLineEdit *Text = nullptr;
    TPlanerSchrift *Schrift = nullptr;
    TPlanerFuellung *Fuellung = nullptr;
};
TPlanerKopf BauePlanerKopf(QWidget *Parent,
                           const QString &Titel,
                           const QString &BoxName,
                           const QString &TextName,
                           const QString &Prefix,
                           const QString &FuellCaption);

// Typing is reported once the keys rest, not at every key: Ablauf runs when the timer fires.
QTimer *PlanerTextTimer(QObject *Owner, const std::function<void()> &Ablauf);

// Bold in bit 0 and italic in bit 1, as the style lists carry them.
int32_t FontStyleBits(TFontStyles Styles);
TFontStyles FontStylesFromBits(TFontStyles Old, int32_t Bits);

} // namespace opv
