#pragma once

namespace opv {

// The round-armed and lobed stars 101 to 104.
void RegisterRoundedStarShapes();

} // namespace opv
