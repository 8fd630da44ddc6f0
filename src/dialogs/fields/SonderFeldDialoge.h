#pragma once
// The dialogs and panel frames of the monthly pictures, notes, quantity text and barcode fields.
#include "props/OPV_Eigenschaften.h"

namespace opv {

// Hands the four dialogs to the field dialogs; called once at start.
void RegisterSonderFeldDialoge();
// Takes them away again (tests).
void UnregisterSonderFeldDialoge();

// The panel's monthly pictures or notes frame of that name; none for another name.
TKalenderFrame
MakeSonderFeldFrame(const QString &Name, QWidget *Owner, const TKalenderFrameEvents &Events);

} // namespace opv
