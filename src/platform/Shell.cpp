#include "platform/Shell.h"

#include <QDesktopServices>

namespace opv {

namespace {
TShellOpenHandler OpenHandler = nullptr;
}

bool ShellOpen(const QUrl &address)
{
    if (OpenHandler)
        return OpenHandler(address);
    return QDesktopServices::openUrl(address);
}

void SetShellOpenHandler(TShellOpenHandler handler)
{
    OpenHandler = handler;
}

} // namespace opv
