#pragma once
// How the cells of a calendar grid field that carry no day are filled, and whether the top left
// cell where the row and column heads meet is filled the same way.
#include "base/Basics.h"

#include <QWidget>

namespace opv {

class TFeldKalender;
class TKalZellFuellung;
class TMultilineCheckBox;
class TOrvCheckPanel;

class TFraKalLeereZellen : public QWidget
{
    Q_OBJECT
public:
    explicit TFraKalLeereZellen(QWidget *Parent = nullptr);

    // The field stays the caller's; a hidden frame loads when it is next shown.
    void SetInfos(TFeldKalender *Feld);
    TFeldKalender *Feld() const { return FFeld; }
    bool MustUpdate() const { return FMustUpdate; }

    TOrvCheckPanel *CPLZFuellen = nullptr;
    TKalZellFuellung *Fuellung = nullptr;
    // The host shows it only while the field shows both row and column heads.
    TMultilineCheckBox *CBLZFuelleKopf = nullptr;

    TNotifyEvent OnChanged;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void Laden();
    void Changed();

    TFeldKalender *FFeld = nullptr;
    bool FUpdating = false;
    bool FMustUpdate = false;
};

} // namespace opv
