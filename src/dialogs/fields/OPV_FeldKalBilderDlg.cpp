/*
 * Edits the monthly pictures field with one frame for the pictures and the shared frames for
 * outline, shadow, position and snap point. RunExecute in the base drives an opening and calls the
 * overrides here, which bind the frames to the field and release them at the end. Execute wraps
 * that run so that the displayed month is put back afterwards. Registration hands the dialog to
 * the program as a set of callbacks under the field type.
 */
#include "dialogs/fields/OPV_FeldKalBilderDlg.h"

#include "base/ProgIdentity.h"
#include "controls/MyTabCtrls.h"
#include "dialogs/fields/OPV_Frame_ObjKalBilder.h"
#include "fields/OPV_FeldKalBilder.h"
#include "props/FeldDialoge.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/OPV_Frame_ObjText.h"

namespace opv {

TFeldDlgStand &TDlgFeldKalBilder::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldKalBilder &TDlgFeldKalBilder::Instance()
{
    return FeldDlgInstanz<TDlgFeldKalBilder>();
}

TDlgFeldKalBilder::TDlgFeldKalBilder()
    : TDlgFeldBasis(
        QStringLiteral("Eigenschaften des Kalenderbilder-Objektes:"), 59, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldKalBilder"));
    FraObjKalBilder = new TFraObjKalBilder(this);
    // The shared frames have to exist before AddTab receives them, and the tabs must be added in
    // the order of the header's enum, which PrepareTabs uses as page index.
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    AddTab(QStringLiteral("Bilder / Grafiken"), 8, 2200, {FraObjKalBilder});
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Bildschatten"), 274, 254, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe des Feldes"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 0, {FFraEinrastpunkt});
    BuildTabMenu();
    FraObjKalBilder->OnBilderChanged = [this](QObject *) {
        Changed();
    };
}

bool TDlgFeldKalBilder::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    // Months selected here show in the main window only while the dialog is open.
    const int32_t alterMonat = CurrentDate().Month;
    // The destructor puts the month back on every way out, also when RunExecute throws. It runs
    // after the result has been worked out, so the month is still the selected one during the
    // whole run.
    struct TMonatZurueck
    {
        int32_t Monat;
        ~TMonatZurueck() { ObjTextZeigeMonat(Monat); }
    } zurueck {alterMonat};
    return RunExecute(Feld, Preview, PageIndex);
}

void TDlgFeldKalBilder::PrepareTabs()
{
    // Without an area the position page is hidden; it is set anew for each field.
    SetTabHidden(TabLage, !FOrgFeld->Bereich());
}

void TDlgFeldKalBilder::LoadFrames()
{
    // A field of another kind reaches the frame as null, which is also the value that unbinds it.
    FraObjKalBilder->SetInfos(dynamic_cast<TFeldKalBilder *>(FOrgFeld), FPreview, this);
    LoadFlaeche();
    LoadLage();
}

void TDlgFeldKalBilder::BeforeShow()
{
    FraObjKalBilder->UpdateBtnPaste();
}

void TDlgFeldKalBilder::UnbindFrames()
{
    // Releases field, preview and dialog together before the base clears the shared frames.
    FraObjKalBilder->SetInfos(nullptr, nullptr, nullptr);
    TDlgFeldBasis::UnbindFrames();
}

void FillFeldKalBilderMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldKalBilder>(Menu);
}

// The callbacks fetch the instance when they are called, so registering at start does not build
// the dialog.
void RegisterFeldKalBilderDlg()
{
    TKalenderFeldDialog dialog;
    dialog.Execute = [](TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex) {
        return TDlgFeldKalBilder::Instance().Execute(Feld, Preview, PageIndex);
    };
    dialog.HatDialog = [](const TFeldBasis *Feld) {
        return dynamic_cast<const TFeldKalBilder *>(Feld) != nullptr;
    };
    dialog.FillMenu = [](const TFeldBasis *, QMenu *Menu) {
        FillFeldKalBilderMenu(Menu);
    };
    SetFeldDialogFuer(ftKalBilder, std::move(dialog));
}

} // namespace opv
