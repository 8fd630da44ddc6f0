/*
 * Binds the generic time-entry dialog to resource bookings, adding only a constructor.
 */
#include "dialogs/data/OPV_ResBelegungenDlg.h"

namespace opv {

TDlgResBelegungen::TDlgResBelegungen(QWidget *Parent)
    : TDlgZeitEintraege<TResBelegung>(Parent)
{
}

} // namespace opv
