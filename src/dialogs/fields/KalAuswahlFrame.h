#pragma once
// What the persons and resources frames share: a check list of the current appointment group's
// entries, each carrying the field's selection record, and the placement of the selected one.
#include "base/Basics.h"
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace opv {

class TFeldKalender;

class TFraKalAuswahl : public QWidget
{
    Q_OBJECT
public:
    // Reloads the placement frame's counts from the field, never in complete-field mode.
    void UpdateEinheiten();
    TFeldKalender *Feld() const { return FFeldKalender; }
    TKalFeldTabType ParentTabType() const { return FParentTabType; }
    bool MustUpdate() const { return FMustUpdate; }

    QSize sizeHint() const override;

    QLabel *LbTitel = nullptr;
    QListWidget *CLBAuswahl = nullptr;
    TFraKalFeldLage *FraKalFeldLage = nullptr;

    TNotifyEvent OnChanged;
    TNotifyEvent OnEinhChanged;

protected:
    TFraKalAuswahl(QWidget *parent, const QString &Titel, const QString &ListName);

    void InitAuswahl(TKalFeldTabType ParentTabType);
    // Remembers the field and forgets the selected record; fills the list at once when the frame
    // is visible, else when it is next shown.
    void SetzeFeld(TFeldKalender *Feld);
    // The field's selection list fills the check list (its entries carry their record).
    virtual void FuelleListe() = 0;
    virtual bool &Anzeigen(void *Info) const = 0;
    virtual TRect &Zelle(void *Info) const = 0;
    // The user changed the record: a provisional one joins the field's list.
    virtual void Uebernimm(void *Info) = 0;
    // The record of the selected line, or nullptr.
    void *AktInfo() const { return FAktInfo; }

    void showEvent(QShowEvent *Event) override;

private:
    void FillListe();
    void Auswaehlen(QListWidgetItem *Item);
    void Angehakt(QListWidgetItem *Item);

    TKalFeldTabType FParentTabType = kfttPersonen;
    TFeldKalender *FFeldKalender = nullptr;
    void *FAktInfo = nullptr;
    bool FMustUpdate = false;
    bool FUpdating = false;
};

} // namespace opv
