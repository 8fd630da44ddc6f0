#pragma once
// The week calendar's frames for the docked panel, by component name, with their hooks.
#include "props/OPV_Eigenschaften.h"

#include <QString>

class QWidget;

namespace opv {

// A frame without a Frame for a name that is no week calendar frame.
TKalenderFrame
MakeWochenKalFrame(const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events);

} // namespace opv
