#pragma once

namespace opv {

// Hands the holiday, holiday picture, school holiday, vacation and festival dialogs to the main
// window's commands under their class names. Called once at start.
void RegisterFeiertagDialoge();

} // namespace opv
