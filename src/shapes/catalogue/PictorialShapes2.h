#pragma once

namespace opv {

// The hourglass, the cherries, the fish hook, the anchor, the bomb, the pirate symbol and the two
// suns.
void RegisterPictorialShapes2();

} // namespace opv
