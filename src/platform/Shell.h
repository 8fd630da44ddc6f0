#pragma once
#include <QUrl>

namespace opv {

// Stand-in for the shell's default action on an address: the desktop's handler opens it.
// Tests may put a recorder in its place so that nothing is started.
bool ShellOpen(const QUrl &address);

using TShellOpenHandler = bool (*)(const QUrl &address);
void SetShellOpenHandler(TShellOpenHandler handler);

} // namespace opv
