#pragma once

namespace opv {

// Hands the shape and graphic text fields' dialogs to the field dialogs. Called once at start.
void RegisterFormTextDialoge();

} // namespace opv
