/*
 * Lets the user tick which kinds of holiday or vacation a calendar marks, and set cell area and
 * colour for each. SetInfos binds either a calendar field or a week calendar's cell contents; a
 * hidden frame only notes the load and makes it up in showEvent. Auswaehlen points FFerienInfo at
 * the chosen entry, and the colour and placement handlers write through that pointer and report by
 * OnChanged. FUpdating is raised while the controls are filled, so that loading does not write
 * back. Changed grid counts go out separately, through OnEinhChanged.
 */
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"

#include "calendar/OPV_FerienUrlaub.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "calfields/OPV_ZellInhalte.h"
#include "controls/ColorStuff.h"
#include "props/FrameHelpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>

namespace opv {

namespace {

// Row 0 is the separate school holiday entry. Rows 1 to 10 follow the order of TUKategorie, since
// Eintrag turns row n into category n - 1; a caption moved here would stand for another entry's
// data.
const char *const FerienCaptions[KalFerienEintraege] = {"Schulferien (Deutschl.)",
                                                        "Schulferien",
                                                        "sonstige Ferien",
                                                        "Urlaub 1",
                                                        "Urlaub 2",
                                                        "Urlaub 3",
                                                        "Urlaub 4",
                                                        "Sonstiges 1",
                                                        "Sonstiges 2",
                                                        "Sonstiges 3",
                                                        "Sonstiges 4"};

} // namespace

TFraKalFeldFerien::TFraKalFeldFerien(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraKalFeldFerien"));
    setFixedSize(sizeHint());

    LbFerien = new QLabel(QStringLiteral("Ferien / Urlaube:"), this);
    LbFerien->setObjectName(QStringLiteral("LbFerien"));
    LbFerien->setGeometry(8, 4, 200, 18);

    CLBTagFerien = new QListWidget(this);
    CLBTagFerien->setObjectName(QStringLiteral("CLBTagFerien"));
    CLBTagFerien->setGeometry(8, 24, 200, 250);
    for (const char *caption : FerienCaptions) {
        auto *item = new QListWidgetItem(QString::fromUtf8(caption), CLBTagFerien);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }

    PnFarbe = new QWidget(this);
    PnFarbe->setObjectName(QStringLiteral("PnFarbe"));
    PnFarbe->setGeometry(8, 280, 200, 40);
    CBAndereFarbe = new QCheckBox(QStringLiteral("Andere Farbe:"), PnFarbe);
    CBAndereFarbe->setObjectName(QStringLiteral("CBAndereFarbe"));
    CBAndereFarbe->setGeometry(0, 8, 120, 22);
    CBFarbe = new TOrvColorBox(PnFarbe);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->move(124, 4);
    CBFarbe->SetEnabled(false);

    FraKalFeldLage = new TFraKalFeldLage(this);
    FraKalFeldLage->move(214, 24);

    connect(CLBTagFerien, &QListWidget::currentRowChanged, this, [this](int Row) {
        if (!FUpdating && Row >= 0)
            Auswaehlen(Row);
    });
    connect(CLBTagFerien, &QListWidget::itemChanged, this, [this](QListWidgetItem *Item) {
        if (FUpdating || !Gebunden())
            return;
        const int32_t row = CLBTagFerien->row(Item);
        if (CLBTagFerien->currentRow() != row) {
            // A tick can land on a row that is not the current one. The row is made current
            // without its signal, and Auswaehlen then points FFerienInfo at it, because the tick
            // must go into this row's entry and not into the one chosen before.
            const QSignalBlocker blocker(CLBTagFerien);
            CLBTagFerien->setCurrentRow(row);
        }
        Auswaehlen(row);
        FFerienInfo->FAnzeigen = Item->checkState() == Qt::Checked;
        Auswaehlen(row);
        Changed();
    });
    // toggled also fires when Auswaehlen sets the box from the stored value; FUpdating keeps that
    // from being reported as an edit.
    connect(CBAndereFarbe, &QCheckBox::toggled, this, [this](bool An) {
        if (FUpdating || !FFerienInfo)
            return;
        FFerienInfo->FFarbeEigen = An;
        CBFarbe->SetEnabled(An);
        Changed();
    });
    CBFarbe->OnBtnClick = AskFrameColor;
    CBFarbe->OnChanged = [this](QObject *) {
        if (FUpdating || !FFerienInfo)
            return;
        FFerienInfo->FFarbe = CBFarbe->GPColor();
        Changed();
    };

    FraKalFeldLage->OnGetGroesse = [this](QObject *, float &Breite, float &Hoehe) {
        if (FFeldKalender) {
            Breite = FFeldKalender->ZellenBreite();
            Hoehe = FFeldKalender->ZellenHoehe();
        } else if (FFeldWochenKal) {
            FFeldWochenKal->GetAktFeldGroesse(FParentTabType != kfttFerienUnten, Breite, Hoehe);
        }
    };
    FraKalFeldLage->OnChanged = [this](QObject *, int32_t Spalten, int32_t Zeilen) {
        if (!Gebunden())
            return;
        HorzEinheiten() = Spalten;
        VertEinheiten() = Zeilen;
        if (OnEinhChanged)
            OnEinhChanged(this);
    };
    FraKalFeldLage->OnLageChanged = [this](QObject *, const TRect &Lage) {
        if (!FFerienInfo)
            return;
        FFerienInfo->FZelle = Lage;
        Changed();
    };
    // This frame has no entry for the complete field, so the rectangle is left as it came.
    FraKalFeldLage->OnGetKomplett = [](QObject *, TRect &) {
    };
    InitFrame(kfttFerien, QStringLiteral("Tagesfeld"));
}

QSize TFraKalFeldFerien::sizeHint() const
{
    return {494, 346};
}

void TFraKalFeldFerien::InitFrame(TKalFeldTabType ParentTabType, const QString &Feldname)
{
    FParentTabType = ParentTabType;
    FraKalFeldLage->InitFrame(ParentTabType, Feldname);
}

void TFraKalFeldFerien::SetInfos(TFeldKalender *FeldKalender)
{
    FFeldKalender = FeldKalender;
    FFeldWochenKal = nullptr;
    FZellInhalte = nullptr;
    FFerienInfos = FeldKalender ? &FeldKalender->TagFerienInfos() : nullptr;
    FSchulFerien = FeldKalender ? &FeldKalender->TagSchulFerien() : nullptr;
    FFerienInfo = nullptr;
    if (isVisible())
        Laden();
    else
        FMustUpdate = true;
}

// Without cell contents the week calendar is dropped as well, so the frame is then wholly unbound.
// FFerienInfo is cleared so that no handler writes into the formerly bound entry before Laden
// chooses anew.
void TFraKalFeldFerien::SetInfos(TFeldWochenKal *FeldWochenKal, TZellInhalte *ZellInhalte)
{
    FFeldKalender = nullptr;
    FFeldWochenKal = ZellInhalte ? FeldWochenKal : nullptr;
    FZellInhalte = ZellInhalte;
    FFerienInfos = ZellInhalte ? &ZellInhalte->FerienInfos() : nullptr;
    FSchulFerien = ZellInhalte ? &ZellInhalte->SchulFerien() : nullptr;
    FFerienInfo = nullptr;
    if (isVisible())
        Laden();
    else
        FMustUpdate = true;
}

void TFraKalFeldFerien::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        Laden();
}

// Returns a reference into the bound object, so assigning to it changes the stored count. Call it
// only while Gebunden() holds: with nothing bound, FZellInhalte is null.
int32_t &TFraKalFeldFerien::HorzEinheiten() const
{
    return FFeldKalender ? FFeldKalender->FHorzEinheiten : FZellInhalte->FHorzEinheiten;
}

int32_t &TFraKalFeldFerien::VertEinheiten() const
{
    return FFeldKalender ? FFeldKalender->FVertEinheiten : FZellInhalte->FVertEinheiten;
}

TTagFerienInfo *TFraKalFeldFerien::Eintrag(int32_t Index) const
{
    if (!Gebunden())
        return nullptr;
    if (Index == 0)
        return FSchulFerien;
    // Row 3, "Urlaub 1", gives TUKategorie(2).
    return &FFerienInfos->GetItems(TUKategorie(Index - 1));
}

void TFraKalFeldFerien::Laden()
{
    FMustUpdate = false;
    if (!Gebunden())
        return;
    FUpdating = true;
    {
        // Setting ticks and the row would otherwise run the list's handlers. FAktFerIndex outlives
        // a binding, so a newly bound field opens at the entry chosen last.
        const QSignalBlocker blocker(CLBTagFerien);
        for (int32_t i = 0; i < KalFerienEintraege; ++i)
            CLBTagFerien->item(i)->setCheckState(Eintrag(i)->FAnzeigen ? Qt::Checked
                                                                       : Qt::Unchecked);
        CLBTagFerien->setCurrentRow(FAktFerIndex);
    }
    FUpdating = false;
    Auswaehlen(FAktFerIndex);
    UpdateEinheiten();
}

void TFraKalFeldFerien::UpdateEinheiten()
{
    if (Gebunden())
        FraKalFeldLage->UpdateInfos(HorzEinheiten(), VertEinheiten(), false);
}

void TFraKalFeldFerien::Auswaehlen(int32_t Index)
{
    FAktFerIndex = std::clamp(Index, 0, KalFerienEintraege - 1);
    FFerienInfo = Eintrag(FAktFerIndex);
    if (!FFerienInfo)
        return;
    FUpdating = true;
    FraKalFeldLage->SetEinhSelected(FFerienInfo->FZelle);
    CBAndereFarbe->setChecked(FFerienInfo->FFarbeEigen);
    CBFarbe->SetGPColor(FFerienInfo->FFarbe);
    FUpdating = false;
    // The enabling that the tick's handler would do, done here because loading clicks nothing.
    CBFarbe->SetEnabled(FFerienInfo->FFarbeEigen);
    // Colour and placement are open only for a ticked entry. The tick is read from the list item,
    // which already has its new state when itemChanged arrives.
    const bool angehakt = CLBTagFerien->item(FAktFerIndex)->checkState() == Qt::Checked;
    PnFarbe->setEnabled(angehakt);
    FraKalFeldLage->SetLageEnabled(angehakt);
}

void TFraKalFeldFerien::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
