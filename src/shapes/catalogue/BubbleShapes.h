#pragma once

namespace opv {

// Ice cones, pointed pentagons, speech bubbles and shields.
void RegisterBubbleShapes();

} // namespace opv
