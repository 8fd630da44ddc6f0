#pragma once
// Which school holidays and vacation categories a calendar field, or a week calendar's date row,
// marks in its day cells, where in the cell, and in which colour.
#include "base/Basics.h"
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

namespace opv {

class TFeldKalender;
class TFeldWochenKal;
class TOrvColorBox;
class TTagFerienInfo;
class TTagFerienInfos;
class TZellInhalte;

inline constexpr int32_t KalFerienEintraege = 11;

class TFraKalFeldFerien : public QWidget
{
    Q_OBJECT
public:
    explicit TFraKalFeldFerien(QWidget *parent = nullptr);

    // Feldname is "Tagesfeld" for the calendar field, "Datumsfeld" for the week calendar.
    void InitFrame(TKalFeldTabType ParentTabType, const QString &Feldname);
    // The field (and row) stay the caller's; a hidden frame loads when it is next shown.
    void SetInfos(TFeldKalender *FeldKalender);
    void SetInfos(TFeldWochenKal *FeldWochenKal, TZellInhalte *ZellInhalte);
    // Reloads the placement frame's counts, never in complete-field mode.
    void UpdateEinheiten();

    int32_t AktFerIndex() const { return FAktFerIndex; }
    TKalFeldTabType ParentTabType() const { return FParentTabType; }
    bool MustUpdate() const { return FMustUpdate; }

    QSize sizeHint() const override;

    QLabel *LbFerien = nullptr;
    QListWidget *CLBTagFerien = nullptr;
    QWidget *PnFarbe = nullptr;
    QCheckBox *CBAndereFarbe = nullptr;
    TOrvColorBox *CBFarbe = nullptr;
    TFraKalFeldLage *FraKalFeldLage = nullptr;

    TNotifyEvent OnChanged;
    TNotifyEvent OnEinhChanged;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void Laden();
    void Auswaehlen(int32_t Index);
    TTagFerienInfo *Eintrag(int32_t Index) const;
    bool Gebunden() const { return FFeldKalender || FZellInhalte; }
    void Changed();
    // The counts of the edited grid.
    int32_t &HorzEinheiten() const;
    int32_t &VertEinheiten() const;

    TKalFeldTabType FParentTabType = kfttFerien;
    TFeldKalender *FFeldKalender = nullptr;
    TFeldWochenKal *FFeldWochenKal = nullptr;
    TZellInhalte *FZellInhalte = nullptr;
    TTagFerienInfos *FFerienInfos = nullptr;
    TTagFerienInfo *FSchulFerien = nullptr;
    TTagFerienInfo *FFerienInfo = nullptr;
    int32_t FAktFerIndex = 0;
    bool FUpdating = false;
    bool FMustUpdate = false;
};

} // namespace opv
