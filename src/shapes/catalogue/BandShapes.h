#pragma once

namespace opv {

// Curved bands, cylinders, waves, half circles and arched rectangles.
void RegisterBandShapes();

} // namespace opv
