#pragma once
// The docked panel's share of the heads, grid, empty cells and name frames of the calendar
// field: each made for its component name, bound to the panel's events, with its kind rules.
#include "props/OPV_Eigenschaften.h"

#include <QString>

class QWidget;

namespace opv {

// A result without a frame when Name is none of these frames.
TKalenderFrame
MakeKalAnzeigeFrame(const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events);

} // namespace opv
