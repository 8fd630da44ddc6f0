#pragma once

namespace opv {

// The marks (cancel mark, tick, saltire), the four-pointed star and the cushion that warp text,
// two lightning bolts, the frame, the cloud, the badges and the banners.
void RegisterBadgeShapes();

} // namespace opv
