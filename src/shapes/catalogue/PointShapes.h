#pragma once

namespace opv {

// Points, triangles, corners, arrows and card suits.
void RegisterPointShapes();

} // namespace opv
