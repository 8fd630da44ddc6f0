/*
 * Connects a check list of records with the frame that places the selected one. Choosing a line
 * makes its record current and loads its cell into the placement frame; ticking a line or moving
 * the cell writes to the record, passes it to Uebernimm and then raises OnChanged. Records are
 * plain void pointers here, read and written through Zelle and Anzeigen. SetzeFeld must run before
 * the pointers of an earlier field become invalid.
 */
#include "dialogs/fields/KalAuswahlFrame.h"

#include "calfields/OPV_FeldKalender.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace opv {

TFraKalAuswahl::TFraKalAuswahl(QWidget *parent, const QString &Titel, const QString &ListName)
    : QWidget(parent)
{
    // Within the constructor sizeHint is the one of this class, 494 by 346. The fixed geometry
    // below fits it: the list ends at 24 + 318 = 342.
    setFixedSize(sizeHint());
    LbTitel = new QLabel(Titel, this);
    LbTitel->setObjectName(QStringLiteral("LbTitel"));
    LbTitel->setGeometry(8, 4, 200, 18);
    CLBAuswahl = new QListWidget(this);
    CLBAuswahl->setObjectName(ListName);
    CLBAuswahl->setGeometry(8, 24, 200, 318);
    FraKalFeldLage = new TFraKalFeldLage(this);
    FraKalFeldLage->move(214, 24);

    connect(CLBAuswahl, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *Item, QListWidgetItem *) {
                if (!FUpdating)
                    Auswaehlen(Item);
            });
    connect(CLBAuswahl, &QListWidget::itemChanged, this, [this](QListWidgetItem *Item) {
        if (!FUpdating)
            Angehakt(Item);
    });

    // Without a field the two values stay as the caller set them.
    FraKalFeldLage->OnGetGroesse = [this](QObject *, float &Breite, float &Hoehe) {
        if (FFeldKalender) {
            Breite = FFeldKalender->ZellenBreite();
            Hoehe = FFeldKalender->ZellenHoehe();
        }
    };
    // The counts belong to the field and not to a record, so they are written without a selection
    // and reported through OnEinhChanged.
    FraKalFeldLage->OnChanged = [this](QObject *, int32_t Spalten, int32_t Zeilen) {
        if (!FFeldKalender)
            return;
        FFeldKalender->FHorzEinheiten = Spalten;
        FFeldKalender->FVertEinheiten = Zeilen;
        if (OnEinhChanged)
            OnEinhChanged(this);
    };
    FraKalFeldLage->OnLageChanged = [this](QObject *, const TRect &Lage) {
        if (!FAktInfo)
            return;
        // Zelle returns a reference, so this writes into the record itself. Uebernimm follows
        // before OnChanged, so that listeners already find the record in the field's list.
        Zelle(FAktInfo) = Lage;
        Uebernimm(FAktInfo);
        if (OnChanged)
            OnChanged(this);
    };
    // Persons and resources are never placed over the complete cell: the preset empty rectangle
    // stands.
    FraKalFeldLage->OnGetKomplett = [](QObject *, TRect &) {
    };
}

QSize TFraKalAuswahl::sizeHint() const
{
    return {494, 346};
}

void TFraKalAuswahl::InitAuswahl(TKalFeldTabType ParentTabType)
{
    FParentTabType = ParentTabType;
    FraKalFeldLage->InitFrame(ParentTabType, QStringLiteral("Tagesfeld"));
}

void TFraKalAuswahl::UpdateEinheiten()
{
    if (FFeldKalender)
        FraKalFeldLage->UpdateInfos(FFeldKalender->FHorzEinheiten, FFeldKalender->FVertEinheiten,
                                    false);
}

void TFraKalAuswahl::SetzeFeld(TFeldKalender *Feld)
{
    FFeldKalender = Feld;
    // The record belonged to the previous list and must not be written to any more, even if the
    // refill waits until the frame is shown.
    FAktInfo = nullptr;
    if (isVisible())
        FillListe();
    else
        FMustUpdate = true;
}

void TFraKalAuswahl::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        FillListe();
}

void TFraKalAuswahl::FillListe()
{
    FMustUpdate = false;
    FAktInfo = nullptr;
    {
        const QSignalBlocker blocker(CLBAuswahl);
        // Adding and ticking entries would otherwise run Angehakt, which would write to the
        // records and report a change the user never made.
        FUpdating = true;
        CLBAuswahl->clear();
        if (FFeldKalender)
            FuelleListe();
        CLBAuswahl->setCurrentRow(-1);
        FUpdating = false;
    }
    if (FFeldKalender)
        FraKalFeldLage->UpdateInfos(FFeldKalender->FHorzEinheiten, FFeldKalender->FVertEinheiten,
                                    false);
    // After a refill no line is current, so the placement shows an empty rectangle and stays
    // locked until a line is chosen.
    FraKalFeldLage->SetEinhSelected(TRect {});
    FraKalFeldLage->SetLageEnabled(false);
}

void TFraKalAuswahl::Auswaehlen(QListWidgetItem *Item)
{
    // A line without a stored record gives nullptr and is treated like no line.
    FAktInfo = Item ? Item->data(Qt::UserRole).value<void *>() : nullptr;
    if (!FAktInfo) {
        FraKalFeldLage->SetLageEnabled(false);
        return;
    }
    FraKalFeldLage->SetEinhSelected(Zelle(FAktInfo));
    // Only a ticked entry can be placed; the cell of an unticked one is still shown.
    FraKalFeldLage->SetLageEnabled(Item->checkState() == Qt::Checked);
}

void TFraKalAuswahl::Angehakt(QListWidgetItem *Item)
{
    if (!Item)
        return;
    if (CLBAuswahl->currentItem() != Item) {
        const QSignalBlocker blocker(CLBAuswahl);
        CLBAuswahl->setCurrentItem(Item);
    }
    Auswaehlen(Item);
    if (!FAktInfo)
        return;
    Anzeigen(FAktInfo) = Item->checkState() == Qt::Checked;
    Uebernimm(FAktInfo);
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
