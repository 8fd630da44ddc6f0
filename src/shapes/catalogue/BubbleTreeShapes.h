#pragma once

namespace opv {

// The two thought bubbles and the tree with two gaps in its crown.
void RegisterBubbleTreeShapes();

} // namespace opv
