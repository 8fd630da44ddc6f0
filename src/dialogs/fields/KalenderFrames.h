#pragma once
// Hands the calendar field's frames to the docked panel: the panel's calendar list takes them in
// place of its named stand-ins. The program calls this once at start, before the main window
// makes the panel's groups.

namespace opv {

void RegisterKalenderFrames();
// The panel keeps its stand-ins again (tests).
void UnregisterKalenderFrames();

} // namespace opv
