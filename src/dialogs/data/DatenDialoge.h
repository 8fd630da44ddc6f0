#pragma once

namespace opv {

// Hands the calendar data dialogs to the main window's commands under their class names.
// Called once at start.
void RegisterDatenDialoge();

} // namespace opv
