/*
 * Edits how the dayless cells of a calendar grid field are filled, writing each switch straight
 * into the bound field and then reporting through OnChanged. FUpdating blocks those writes while
 * Laden() copies the field into the controls. FMustUpdate carries a postponed load from SetInfos()
 * to showEvent().
 */
#include "dialogs/fields/OPV_Frame_KalLeereZellen.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/KalZellFuellung.h"
#include "document/KalZellTeile.h"

#include <QVBoxLayout>

namespace opv {

TFraKalLeereZellen::TFraKalLeereZellen(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraKalLeereZellen"));
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);
    CPLZFuellen = new TOrvCheckPanel(this);
    CPLZFuellen->setObjectName(QStringLiteral("CPLZFuellen"));
    CPLZFuellen->SetCaption(QStringLiteral("Leere Zellen werden gefüllt ..."));
    Fuellung
        = new TKalZellFuellung(CPLZFuellen,
                               {QStringLiteral("LZ"), QStringLiteral("... mit dieser Füllung:"),
                                QStringLiteral("GBWieAngegeben"), true});
    spalte->addWidget(CPLZFuellen);
    CBLZFuelleKopf = new TMultilineCheckBox(this);
    CBLZFuelleKopf->setObjectName(QStringLiteral("CBLZFuelleKopf"));
    CBLZFuelleKopf->SetCaption(
        QStringLiteral("Werden sowohl Spalten- wie auch Zeilenköpfe angezeigt, so \n"
                       "wird die linke, obere Zelle ebenfalls wie angegeben gefüllt."));
    spalte->addWidget(CBLZFuelleKopf);
    spalte->addStretch(1);

    // The first callback stores the switch; the second stores nothing here and only passes the
    // report on.
    Fuellung->BindeSchalter(
        [this] {
            if (FUpdating || !FFeld)
                return;
            FFeld->FLZFuellen = CPLZFuellen->Checked();
            Changed();
        },
        [this] { Changed(); });
    connect(CBLZFuelleKopf, &QCheckBox::clicked, this, [this] {
        if (FUpdating || !FFeld)
            return;
        FFeld->FLZFuelleKopf = CBLZFuelleKopf->isChecked();
        Changed();
    });
}

void TFraKalLeereZellen::SetInfos(TFeldKalender *Feld)
{
    FFeld = Feld;
    if (!Fuellung->LadenWartet(*this, FMustUpdate))
        Laden();
}

void TFraKalLeereZellen::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    if (FMustUpdate)
        Laden();
}

void TFraKalLeereZellen::Laden()
{
    // Without a field the controls keep what they last showed; the handlers do nothing then.
    if (!FFeld) {
        FMustUpdate = false;
        return;
    }
    FUpdating = true;
    try {
        CPLZFuellen->SetChecked(FFeld->FLZFuellen);
        Fuellung->SetFuellung(&FFeld->LZFuellung(), FFeld->Bereich());
        CBLZFuelleKopf->SetChecked(FFeld->FLZFuelleKopf);
    } catch (...) {
        // Left set, the flag would make the handlers ignore every later click. FMustUpdate is
        // cleared only at the end, so a pending load that threw stays pending.
        FUpdating = false;
        throw;
    }
    FUpdating = false;
    Fuellung->UpdateEnabled();
    FMustUpdate = false;
}

void TFraKalLeereZellen::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace opv
