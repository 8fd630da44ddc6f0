#include "dialogs/fields/OPV_NotizDlg.h"

namespace opv {

void RegisterNotizDlg()
{
}

} // namespace opv
