#include "props/FeldDialoge.h"

#include "document/FelderBasis.h"

#include <QMenu>

namespace opv {

bool FeldDialogExecute(TFeldBasis *Feld, TPreview *Preview, int32_t PageIndex)
{
    (void)Feld;
    (void)Preview;
    (void)PageIndex;
    return false;
}

bool HatFeldDialog(const TFeldBasis *Feld)
{
    (void)Feld;
    return false;
}

void FillFeldDialogMenu(const TFeldBasis *Feld, QMenu *Menu)
{
    (void)Feld;
    (void)Menu;
}

} // namespace opv
