/*
 * Fills a set of callbacks for each of the two field types and registers it under that type.
 */
#include "dialogs/fields/FormTextDialoge.h"

#include "dialogs/fields/OPV_FeldGrafikTextDlg.h"
#include "dialogs/fields/OPV_FeldShapeDlg.h"
#include "document/FelderBasis.h"
#include "props/FeldDialoge.h"

namespace opv {

namespace {

// TDialog::Instance() is called inside Execute, so registering alone does not ask for the dialog.
// HatDialog answers false for a null field; Typ and Fill are captured by value and outlive this
// call.
template<class TDialog> TKalenderFeldDialog DialogFuer(TFeldType Typ, void (*Fill)(QMenu *))
{
    TKalenderFeldDialog dialog;
    dialog.Execute = [](TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex) {
        return TDialog::Instance().Execute(Feld, Preview, PageIndex);
    };
    dialog.HatDialog = [Typ](const TFeldBasis *Feld) {
        return Feld && Feld->FeldType() == Typ;
    };
    dialog.FillMenu = [Fill](const TFeldBasis *, QMenu *Menu) {
        Fill(Menu);
    };
    return dialog;
}

} // namespace

void RegisterFormTextDialoge()
{
    SetFeldDialogFuer(ftShape, DialogFuer<TDlgFeldShape>(ftShape, &FillFeldShapeMenu));
    SetFeldDialogFuer(ftGrafikText,
                  DialogFuer<TDlgFeldGrafikText>(ftGrafikText, &FillFeldGrafikTextMenu));
}

} // namespace opv
