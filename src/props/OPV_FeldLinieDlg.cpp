/*
 * Builds the property dialog of a line field, with three tabs and no outline, fill or shadow.
 * Changes reported by the line frame go to the dialog's change handling, and Execute leaves the
 * run to RunExecute of the base class. LoadFrames and UnbindFrames form a pair around each field,
 * since the instance is reused.
 */
#include "props/OPV_FeldLinieDlg.h"

#include "controls/MyTabCtrls.h"
#include "fields/FeldLinie.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjLinie.h"

namespace opv {

TFeldDlgStand &TDlgFeldLinie::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldLinie &TDlgFeldLinie::Instance()
{
    return FeldDlgInstanz<TDlgFeldLinie>();
}

TDlgFeldLinie::TDlgFeldLinie()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften der Linie"), 25, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldLinie"));
    FraObjLinie = new TFraObjLinie(this);
    MakeLage(false);
    MakeEinrastpunkt();
    AddTab(QStringLiteral("Eigenschaften der Linie"), 10, 25, {FraObjLinie});
    AddTab(QStringLiteral("Lage + Größe des Objektes"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();
    FraObjLinie->OnLinieChanged = [this](QObject *) { Changed(); };
    FraObjLinie->OnMusterChanged = [this](QObject *) { Changed(); };
    FraObjLinie->OnChangeInput = [this](QObject *) { InputChanged(); };
}

bool TDlgFeldLinie::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldLinie::LoadFrames()
{
    // A field of another type arrives here as null, the same value that UnbindFrames uses to
    // detach the frame.
    FraObjLinie->SetInfos(dynamic_cast<TFeldLinie *>(FOrgFeld));
    LoadLage(true);
}

void FillFeldLinieMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldLinie>(Menu);
}

void TDlgFeldLinie::UnbindFrames()
{
    // Detached before the base class unbinds its frames, so the line frame keeps no pointer to a
    // field that may be gone by the next opening.
    FraObjLinie->SetInfos(nullptr);
    TDlgFeldBasis::UnbindFrames();
}

} // namespace opv
