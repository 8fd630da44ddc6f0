/*
 * Builds the property dialog of an object field (OLE). Unlike the other field dialogs it has no
 * shared instance: FeldObjektDlgExecute creates one on the stack for a single opening, and the
 * menu code creates one just to read its tabs. While Execute runs, a file-wide pointer makes the
 * open dialog reachable through Offen.
 */
#include "props/OPV_FeldObjektDlg.h"

#include "controls/ImageLists.h"
#include "controls/MyTabCtrls.h"
#include "fields/FeldObjekt.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjObjekt.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"

namespace opv {

namespace {

// Set for the duration of Execute and null otherwise; it does not own the dialog.
TDlgFeldObjekt *GOffen = nullptr;

} // namespace

TFeldDlgStand &TDlgFeldObjekt::KlassenStand()
{
    static TFeldDlgStand stand;
    return stand;
}

TDlgFeldObjekt *TDlgFeldObjekt::Offen()
{
    return GOffen;
}

TDlgFeldObjekt::TDlgFeldObjekt()
    : TDlgFeldBasis(QStringLiteral("Eigenschaften des Objektes (OLE):"), 6, KlassenStand())
{
    setObjectName(QStringLiteral("DlgFeldObjekt"));
    FBitmapFreigeben = false;
    // The object dialog's tabs number the pictures of a list of their own.
    SetTabBilder(&DMImageLists().ILTabImages22);
    FraObjObjekt = new TFraObjObjekt(this);
    MakeRahmenFuellung();
    MakeSchatten();
    MakeLage(false);
    MakeEinrastpunkt();
    // The call order follows the enum in the header, while the picture numbers follow the separate
    // image list and so run 2, 0, 3, 1, 4.
    AddTab(QStringLiteral("Eigenschaften des Objektes"), 2, 6, {FraObjObjekt});
    AddTab(QStringLiteral("Rahmen + Füllung"), 0, 88, {FFraRahmenFuellung});
    AddTab(QStringLiteral("Objektschatten"), 3, 255, {FFraSchatten});
    AddTab(QStringLiteral("Lage + Größe des Objektes"), 1, 2, {FFraLageGroesse});
    AddTab(QStringLiteral("Einrastpunkt"), 4, 113, {FFraEinrastpunkt});
    BuildTabMenu();
    FraObjObjekt->OnChangeCaption = [this](QObject *, const QString &Caption) {
        setWindowTitle(Caption);
    };
    // Removing the object is a change like any other: the page follows and it can be taken over.
    FraObjObjekt->OnObjektChanged = [this](QObject *) { Changed(); };
}

TDlgFeldObjekt::~TDlgFeldObjekt()
{
    // Covers the case that RunExecute throws and Execute never reaches its own reset. The
    // comparison keeps a dialog made merely for the menu from clearing the pointer of one that is
    // open.
    if (GOffen == this)
        GOffen = nullptr;
}

bool TDlgFeldObjekt::Execute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    GOffen = this;
    const bool ergebnis = RunExecute(Feld, Preview, PageIndex);
    GOffen = nullptr;
    return ergebnis;
}

void TDlgFeldObjekt::PrepareTabs()
{
    // Shadow and position tabs are shown just for fields that lie in an area.
    const bool bereich = FOrgFeld->Bereich();
    SetTabHidden(TabSchatten, !bereich);
    SetTabHidden(TabLage, !bereich);
}

void TDlgFeldObjekt::LoadFrames()
{
    FraObjObjekt->SetInfos(dynamic_cast<TFeldObjekt *>(FOrgFeld));
    LoadFlaeche();
    LoadLage();
}

bool FeldObjektDlgExecute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    TDlgFeldObjekt dialog;
    return dialog.Execute(Feld, Preview, PageIndex);
}

void FillFeldObjektMenu(QMenu *Menu)
{
    TFeldDlgStand &stand = TDlgFeldObjekt::KlassenStand();
    // The tab list is kept in the class state, so a throwaway dialog is built for the first menu
    // at most; later calls reuse the list.
    if (!stand.Tabs) {
        TDlgFeldObjekt dialog;
        stand.Tabs = dialog.AlleTabs();
    }
    FillFeldDlgMenu(Menu, *stand.Tabs);
}

void TDlgFeldObjekt::UnbindFrames()
{
    FraObjObjekt->SetInfos(nullptr);
    TDlgFeldBasis::UnbindFrames();
}

} // namespace opv
