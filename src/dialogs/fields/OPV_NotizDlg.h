#pragma once

namespace opv {

// The day note dialog, as the entry of the day cell's note commands.
void RegisterNotizDlg();

} // namespace opv
