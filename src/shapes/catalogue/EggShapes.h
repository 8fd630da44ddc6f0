#pragma once

namespace opv {

// The eggs and moons.
void RegisterEggShapes();

} // namespace opv
