#include "dialogs/fields/OPV_FeldKalenderDlg.h"

namespace opv {

void RegisterFeldKalenderDlg()
{
}

} // namespace opv
