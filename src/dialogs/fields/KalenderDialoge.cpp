/*
 * Bundles the registration of the calendar dialogs, so that one call runs the four separate
 * registration functions in turn.
 */
#include "dialogs/fields/KalenderDialoge.h"

#include "dialogs/fields/OPV_FeldKalenderDlg.h"
#include "dialogs/fields/OPV_FeldWochenKalDlg.h"
#include "dialogs/fields/OPV_NotizDlg.h"
#include "dialogs/fields/SonderFeldDialoge.h"

namespace opv {

void RegisterKalenderDialoge()
{
    RegisterFeldKalenderDlg();
    RegisterNotizDlg();
    RegisterFeldWochenKalDlg();
    RegisterSonderFeldDialoge();
}

} // namespace opv
