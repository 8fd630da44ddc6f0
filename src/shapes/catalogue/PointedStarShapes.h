#pragma once

namespace opv {

// The straight-edged and curved stars 105 to 117.
void RegisterPointedStarShapes();

} // namespace opv
