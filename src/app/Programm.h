#pragma once
// The program's run: the application with its units started, the main window, the message loop
// and the orderly end. The program's main and the start-up benchmark share it.
#include <functional>

namespace opv {

class TFrmMain;

// Runs the program; NachStart is called once the main window has finished starting up.
int ProgrammLauf(int &argc, char **argv, const std::function<void(TFrmMain &)> &NachStart = {});

} // namespace opv
