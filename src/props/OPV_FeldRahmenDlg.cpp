/*
 * Builds the property dialog of a frame field: the frame itself, the fill of its inner area,
 * position and snap point. Both frames of its own report to RahmenChanged, which passes a change
 * on when there is a page view. Execute leaves the run to RunExecute of the base class, and the
 * overrides bind the frames to FOrgFeld and release them again.
 */
#include "props/OPV_FeldRahmenDlg.h"

#include "controls/MyTabCtrls.h"
#include "fields/FeldRahmen.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_InnerFuellung.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjRahmen.h"

namespace opv {

namespace feldrahmendlg {

// These are tab indexes and must keep the order of the AddTab calls in the constructor;
// TabLageRahmen is 2 because the position tab is added third.
enum { TabEigenschaften, TabInnen, TabLageRahmen, TabEinrast };

} // namespace feldrahmendlg

TFeldDlgStand &TDlgFeldRahmen::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldRahmen &TDlgFeldRahmen::Instance()
{
    return FeldDlgInstanz<TDlgFeldRahmen>();
}

TDlgFeldRahmen::TDlgFeldRahmen()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Rahmen-Objektes:"), 86, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldRahmen"));
    FraObjRahmen = new TFraObjRahmen(this);
    FraInnereFuellung = new TFraInnereFuellung(this);
    MakeLage(true);
    MakeEinrastpunkt();
    AddTab(QStringLiteral("Eigenschaften des Rahmens"), 14, 86, {FraObjRahmen});
    AddTab(QStringLiteral("Füllung des inneren Bereiches"), 269, 96, {FraInnereFuellung});
    AddTab(QStringLiteral("Lage + Größe des Rahmens"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();
    FraObjRahmen->OnRahmenChanged = [this](QObject *) {
        RahmenChanged();
    };
    // Typing follows the same rule as RahmenChanged: without a page view it has no effect on the
    // dialog.
    FraObjRahmen->OnInputChanged = [this](QObject *) {
        if (FPreview)
            InputChanged();
    };
    FraObjRahmen->OnHelpContext = [this](QObject *, int32_t Help) {
        // The page has to carry the new number before AktHelpContext is evaluated for the dialog.
        PageControl1->widget(feldrahmendlg::TabEigenschaften)->setProperty("HelpContext", Help);
        setProperty("HelpContext", AktHelpContext());
    };
    FraInnereFuellung->OnChanged = [this](QObject *) {
        RahmenChanged();
    };
}

bool TDlgFeldRahmen::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldRahmen::PrepareTabs()
{
    SetTabHidden(feldrahmendlg::TabLageRahmen, !FOrgFeld->Bereich());
}

void TDlgFeldRahmen::LoadFrames()
{
    auto *feld = dynamic_cast<TFeldRahmen *>(FOrgFeld);
    // The frame's page also gets the inner fill frame, so the two can work together. UnbindFrames
    // therefore clears both arguments.
    FraObjRahmen->SetInfos(feld, FraInnereFuellung);
    // The help number can be read once the field is set; the callback above keeps it current
    // afterwards.
    PageControl1->widget(feldrahmendlg::TabEigenschaften)
        ->setProperty("HelpContext", FraObjRahmen->HelpContext());
    FraInnereFuellung->SetInfos(feld);
    // The same test hides the tab in PrepareTabs, so a hidden position frame is not given the new
    // field. The snap point is loaded in either case.
    if (FOrgFeld->Bereich())
        FFraLageGroesse->SetFeld(FOrgFeld, QStringLiteral("Abstand des Rahmens zum Rand:"));
    FFraEinrastpunkt->SetFeld(FOrgFeld);
}

void TDlgFeldRahmen::RahmenChanged()
{
    if (FPreview)
        Changed();
}

void TDlgFeldRahmen::UnbindFrames()
{
    FraObjRahmen->SetInfos(nullptr, nullptr);
    FraInnereFuellung->SetInfos(nullptr);
    TDlgFeldBasis::UnbindFrames();
}

void FillFeldRahmenMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldRahmen>(Menu);
}

} // namespace opv
