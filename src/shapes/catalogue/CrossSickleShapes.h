#pragma once

namespace opv {

// The crosses 03 to 10 and the four sickles.
void RegisterCrossSickleShapes();

} // namespace opv
