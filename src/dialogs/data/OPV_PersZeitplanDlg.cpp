/*
 * Forms the schedule dialog by passing its parent to TDlgZeitEintraege for TPersZeitplan.
 */
#include "dialogs/data/OPV_PersZeitplanDlg.h"

namespace opv {

TDlgPersZeitplan::TDlgPersZeitplan(QWidget *Parent)
    : TDlgZeitEintraege<TPersZeitplan>(Parent)
{
}

} // namespace opv
