#pragma once

namespace opv {

// The suns 3 to 5 and the two spiral galaxies.
void RegisterSunGalaxyShapes();

} // namespace opv
