/*
 * Edits an area's border and fill, shadow, position and snap point. The constructor builds the
 * four tabs once from frames the base class provides. Execute passes the field straight to
 * RunExecute, while PrepareTabs and LoadFrames fit the tabs and frames to it.
 */
#include "props/OPV_FeldFlaecheDlg.h"

#include "controls/MyTabCtrls.h"
#include "document/FelderBasis.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"


namespace opv {

namespace {

// Page indexes in the order of the constructor's AddTab calls: TabLage is 2 because its page is
// added third. Changing one order alone would make PrepareTabs hide a different page.
enum { TabRahmen, TabSchatten, TabLage, TabEinrast };

} // namespace

TFeldDlgStand &TDlgFeldFlaeche::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldFlaeche &TDlgFeldFlaeche::Instance()
{
    return FeldDlgInstanz<TDlgFeldFlaeche>();
}

TDlgFeldFlaeche::TDlgFeldFlaeche()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften der Fläche"), 88, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldFlaeche"));
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Objektschatten"), 274, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe der Fläche"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();
}

bool TDlgFeldFlaeche::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldFlaeche::PrepareTabs()
{
    SetTabHidden(TabLage, !FOrgFeld->Bereich());
}

void TDlgFeldFlaeche::LoadFrames()
{
    LoadFlaeche();
    LoadLage();
}

void FillFeldFlaecheMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldFlaeche>(Menu);
}

} // namespace opv
