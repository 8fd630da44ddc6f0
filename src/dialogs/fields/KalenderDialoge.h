#pragma once

namespace opv {

// Hands the calendar field's dialogs to the field dialogs and the main window's commands. Called
// once at start.
void RegisterKalenderDialoge();

} // namespace opv
