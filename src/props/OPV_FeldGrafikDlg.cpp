/*
 * Builds the property dialog of a graphic field and opens it in two ways: from the page, or in
 * place of another dialog. Both Execute overloads set up the shared instance and end in RunExecute
 * of the base class, which works with the overrides here. ExecuteVonDialog swaps the two windows
 * and guarantees that the parent comes back.
 */
#include "props/OPV_FeldGrafikDlg.h"

#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "fields/FeldGrafik.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjGrafik.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"

#include <QAbstractButton>

namespace opv {

bool ExecuteVonDialog(QWidget *ParentDlg, QWidget *Dialog, const std::function<bool()> &Run)
{
    if (!ParentDlg)
        return Run();
    Dialog->move(ParentDlg->pos());
    ParentDlg->hide();
    // The destructor does the restoring, so it runs on a normal return and also when Run throws.
    // It moves the parent before showing it, to avoid a jump on screen: a dialog dragged to (300,
    // 200) brings the parent back at (300, 200). Both widgets must outlive the call.
    struct TWiederZeigen
    {
        QWidget *Eltern;
        QWidget *Dlg;
        ~TWiederZeigen()
        {
            Eltern->move(Dlg->pos());
            Eltern->show();
        }
    } zeigen {ParentDlg, Dialog};
    return Run();
}

TFeldDlgStand &TDlgFeldGrafik::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldGrafik &TDlgFeldGrafik::Instance()
{
    return FeldDlgInstanz<TDlgFeldGrafik>();
}

TDlgFeldGrafik::TDlgFeldGrafik()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Grafik-Objektes:"), 59, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldGrafik"));
    FraObjGrafik = new TFraObjGrafik(this);
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    AddTab(QStringLiteral("Eigenschaften der Grafik"), 6, 59, {FraObjGrafik});
    AddTab(QStringLiteral("Rahmen + Füllung"), 269, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Objektschatten"), 274, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe der Grafik"), 267, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 266, 113, {FFraEinrastpunkt});
    BuildTabMenu();
    FraObjGrafik->OnGrafikChanged = [this](QObject *) { Changed(); };
}

bool TDlgFeldGrafik::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    // The instance is reused, so each overload sets the undo flag and the three buttons
    // explicitly. Otherwise an opening from another dialog would leave the buttons hidden for the
    // next one from the page.
    FMitUndo = true;
    for (QWidget *knopf : {FraDlgButtons->BtnVorschau, FraDlgButtons->BtnZuweisen,
                           FraDlgButtons->BtnReset})
        knopf->show();
    return RunExecute(Feld, Preview, PageIndex);
}

bool TDlgFeldGrafik::Execute(TFeldBasis *Feld, TPreview *Preview, QWidget *ParentDlg)
{
    FMitUndo = false;
    for (QWidget *knopf : {FraDlgButtons->BtnVorschau, FraDlgButtons->BtnZuweisen,
                           FraDlgButtons->BtnReset})
        knopf->hide();
    return ExecuteVonDialog(ParentDlg, this, [&] { return RunExecute(Feld, Preview, -1); });
}

void TDlgFeldGrafik::PrepareTabs()
{
    // Shadow and position need an area. Without one, the graphic, outline and snap point tabs
    // remain.
    const bool bereich = FOrgFeld->Bereich();
    SetTabHidden(TabSchatten, !bereich);
    SetTabHidden(TabLage, !bereich);
}

void TDlgFeldGrafik::LoadFrames()
{
    FraObjGrafik->SetInfos(dynamic_cast<TFeldGrafik *>(FOrgFeld));
    LoadFlaeche();
    LoadLage();
}

void TDlgFeldGrafik::BeforeShow()
{
    // Both buttons are used below, so the method gives up if either is missing.
    if (!FraObjGrafik->BtnZwischenablage || !FraObjGrafik->BtnDatei)
        return;
    FraObjGrafik->BtnZwischenablage->setEnabled(ZwischenablageHatMetafile());
    // Without a graphic and nothing to paste, the only sensible start is a file.
    auto *feld = dynamic_cast<TFeldGrafik *>(FOrgFeld);
    // The click is queued, so the file choice starts from the event loop and not inside
    // BeforeShow.
    if (feld && !feld->HasGraphic() && !FraObjGrafik->BtnZwischenablage->isEnabled())
        QMetaObject::invokeMethod(FraObjGrafik->BtnDatei, &QAbstractButton::click,
                                  Qt::QueuedConnection);
}

void FillFeldGrafikMenu(QMenu *Menu)
{
    FillFeldDlgMenuOf<TDlgFeldGrafik>(Menu);
}

void TDlgFeldGrafik::UnbindFrames()
{
    // Null is also what LoadFrames passes when the field is not a graphic field.
    FraObjGrafik->SetInfos(nullptr);
    TDlgFeldBasis::UnbindFrames();
}

} // namespace opv
