#include "dialogs/fields/KalenderDialoge.h"

#include "dialogs/fields/OPV_FeldKalenderDlg.h"
#include "dialogs/fields/OPV_FeldWochenKalDlg.h"
#include "dialogs/fields/OPV_NotizDlg.h"

namespace opv {

void RegisterKalenderDialoge()
{
    RegisterFeldKalenderDlg();
    RegisterNotizDlg();
    RegisterFeldWochenKalDlg();
}

} // namespace opv
