#pragma once

namespace opv {

// The rounded, concave and convex rectangles (kinds 2 to 11) with their adjust routines.
void RegisterRoundedRectShapes();

} // namespace opv
