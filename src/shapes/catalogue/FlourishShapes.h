#pragma once

namespace opv {

// The sixteen flourishes: four designs, each as drawn, mirrored left to right, turned half round
// and mirrored top to bottom.
void RegisterFlourishShapes();

} // namespace opv
