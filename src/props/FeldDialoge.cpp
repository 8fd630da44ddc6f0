/*
 * Routes three requests, running a field's dialog, asking whether it has one and filling its tab
 * menu, by the field's type. Eight kinds are bound directly to dialogs of this library. The
 * calendar kind and those reaching the default branches go through function objects that must be
 * registered beforehand. These registrations are shared by the whole program, and a missing
 * function simply means that the kind offers nothing.
 */
#include "props/FeldDialoge.h"

#include "document/FelderBasis.h"
#include "props/OPV_FeldBildDlg.h"
#include "props/OPV_FeldFlaecheDlg.h"
#include "props/OPV_FeldFormDlg.h"
#include "props/OPV_FeldGrafikDlg.h"
#include "props/OPV_FeldLinieDlg.h"
#include "props/OPV_FeldObjektDlg.h"
#include "props/OPV_FeldRahmenDlg.h"
#include "props/OPV_FeldTextDlg.h"

#include <QMenu>

#include <map>
#include <utility>

namespace opv {

namespace {

TKalenderFeldDialog &KalenderDialog()
{
    // A local static is made on first use, so a registration works even while other static objects
    // are still being initialised.
    static TKalenderFeldDialog dialog;
    return dialog;
}

std::map<int32_t, TKalenderFeldDialog> &WeitereDialoge()
{
    static std::map<int32_t, TKalenderFeldDialog> dialoge;
    return dialoge;
}

// The pointer leads into the map and ends with the entry's removal, so it is fetched anew for each
// request.
const TKalenderFeldDialog *WeitererDialog(const TFeldBasis *Feld)
{
    const auto it = WeitereDialoge().find(int32_t(Feld->FeldType()));
    return it == WeitereDialoge().end() ? nullptr : &it->second;
}

} // namespace

void SetKalenderFeldDialog(TKalenderFeldDialog Dialog)
{
    KalenderDialog() = std::move(Dialog);
}

// A dialog without Execute removes the registration, even if its other functions are set. Kinds
// with their own case below do not look here, so an entry for them has no effect.
void SetFeldDialogFuer(int32_t FeldTyp, TKalenderFeldDialog Dialog)
{
    if (Dialog.Execute)
        WeitereDialoge()[FeldTyp] = std::move(Dialog);
    else
        WeitereDialoge().erase(FeldTyp);
}

bool FeldDialogExecute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    switch (Feld->FeldType()) {
    case ftBild:
        return TDlgFeldBild::Instance().Execute(Feld, Preview, PageIndex);
    case ftFlaeche:
        return TDlgFeldFlaeche::Instance().Execute(Feld, Preview, PageIndex);
    case ftForm:
        return TDlgFeldForm::Instance().Execute(Feld, Preview, PageIndex);
    case ftLinie:
        return TDlgFeldLinie::Instance().Execute(Feld, Preview, PageIndex);
    case ftGrafik:
        return TDlgFeldGrafik::Instance().Execute(Feld, Preview, PageIndex);
    case ftObjekt:
        return FeldObjektDlgExecute(Feld, Preview, PageIndex);
    case ftText:
        return TDlgFeldText::Instance().Execute(Feld, Preview, PageIndex);
    case ftDynRahmen:
        return TDlgFeldRahmen::Instance().Execute(Feld, Preview, PageIndex);
    case ftKalender:
        // The result false stands for no dialog as well as for one not taken over; HatFeldDialog
        // tells the two apart.
        return KalenderDialog().Execute && KalenderDialog().Execute(Feld, Preview, PageIndex);
    default:
        if (const TKalenderFeldDialog *dialog = WeitererDialog(Feld); dialog && dialog->Execute)
            return dialog->Execute(Feld, Preview, PageIndex);
        return false;
    }
}

bool HatFeldDialog(const TFeldBasis *Feld)
{
    if (!Feld)
        return false;
    switch (Feld->FeldType()) {
    // These kinds must match the cases of FeldDialogExecute and FillFeldDialogMenu; a new built-in
    // kind needs its line in all three.
    case ftBild:
    case ftFlaeche:
    case ftForm:
    case ftLinie:
    case ftGrafik:
    case ftObjekt:
    case ftText:
    case ftDynRahmen:
        return true;
    case ftKalender:
        return KalenderDialog().HatDialog && KalenderDialog().HatDialog(Feld);
    default:
        if (const TKalenderFeldDialog *dialog = WeitererDialog(Feld); dialog && dialog->HatDialog)
            return dialog->HatDialog(Feld);
        return false;
    }
}

// For a kind without a registered FillMenu the menu is left as it is.
void FillFeldDialogMenu(const TFeldBasis *Feld, QMenu *Menu)
{
    if (!Feld || !Menu)
        return;
    switch (Feld->FeldType()) {
    case ftBild:
        FillFeldBildMenu(Menu);
        break;
    case ftFlaeche:
        FillFeldFlaecheMenu(Menu);
        break;
    case ftForm:
        FillFeldFormMenu(Menu);
        break;
    case ftLinie:
        FillFeldLinieMenu(Menu);
        break;
    case ftGrafik:
        FillFeldGrafikMenu(Menu);
        break;
    case ftObjekt:
        FillFeldObjektMenu(Menu);
        break;
    case ftText:
        FillFeldTextMenu(Menu);
        break;
    case ftDynRahmen:
        FillFeldRahmenMenu(Menu);
        break;
    case ftKalender:
        if (KalenderDialog().FillMenu)
            KalenderDialog().FillMenu(Feld, Menu);
        break;
    default:
        if (const TKalenderFeldDialog *dialog = WeitererDialog(Feld); dialog && dialog->FillMenu)
            dialog->FillMenu(Feld, Menu);
        break;
    }
}

} // namespace opv
