#pragma once
// The fill of heading and empty cells, as the heads frames and the empty cells frame show it:
// filled like the day cells, always with one fill, or with the fill given for the day kind.
// The controls sit in the owner's check panel; every edit goes straight into the cell fill.
#include "base/Basics.h"
#include "dialogs/fields/FuellVorschau.h"
#include "props/Frame_Fuellung3.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QGridLayout;
class QWidget;

namespace opv {

class TFillInfo;
class TImgSpeedBtn;
class TMyCheckBox;
class TMyRadioButton;
class TOrvCheckPanel;
class TOrvGroupBox;
class TOrvPanel;
class TZellFuellung;

struct TKalZellFuellungNamen
{
    // Inserted into the control names: "SpK" gives RBSpKWieTagesfeld, PnSpKFuellungNo, ...
    QString Prefix;
    QString ImmerCaption;
    // The day kinds' group; empty gives GB<Prefix>WieAngegeben.
    QString GruppenName;
    // Heads offer no holiday fill; its row stays on the form, hidden, and is still loaded.
    bool FeiertagSichtbar = true;
};

class TKalZellFuellung : public QObject
{
public:
    TKalZellFuellung(TOrvCheckPanel *Panel, const TKalZellFuellungNamen &Namen);

    // The fill stays the caller's; nullptr unbinds. Loading writes nothing.
    void SetFuellung(TZellFuellung *Fuellung, TLayoutBereich *Bereich);
    // The panels follow the check panel and the fill-kind buttons.
    void UpdateEnabled();
    // The owner's check panel switches the fill: the panels follow it, Geschaltet stores it,
    // and Geaendert reports every change of the fill to the owner.
    void BindeSchalter(std::function<void()> Geschaltet, std::function<void()> Geaendert);
    // An owner loads only once it shows. Until then the fills shown, which belong to the field
    // before and may go before the owner shows, are let go; true where loading waits.
    bool LadenWartet(const QWidget &Owner, bool &MustUpdate);

    TMyRadioButton *RBWieTagesfeld = nullptr;
    TMyRadioButton *RBImmer = nullptr;
    TFuellVorschau *PnFuellung = nullptr;
    QWidget *PBFuellung = nullptr;
    TImgSpeedBtn *BtnFuellung = nullptr;
    TMyRadioButton *RBWieAngegeben = nullptr;
    TOrvGroupBox *GBWieAngegeben = nullptr;
    // Normal, Saturday, Sunday, holiday.
    std::array<TMyCheckBox *, 4> CBFuellen {};
    std::array<TFuellVorschau *, 4> PnTagFuellung {};
    std::array<QWidget *, 4> PBTagFuellung {};
    std::array<TImgSpeedBtn *, 4> BtnTagFuellung {};

    TNotifyEvent OnChanged;

private:
    // 0 the single fill, 1 to 4 the day kinds.
    TFillInfo *Fill(int32_t Index) const;
    TFuellVorschau *Box(int32_t Index) const;
    void UpdateTage();
    void Changed();

    TOrvCheckPanel *FPanel;
    TZellFuellung *FFuellung = nullptr;
    TLayoutBereich *FBereich = nullptr;
    bool FUpdating = false;
};

} // namespace opv
