#pragma once

namespace opv {

// The calendar field dialog, as the field dialog of calendar grid fields.
void RegisterFeldKalenderDlg();

} // namespace opv
