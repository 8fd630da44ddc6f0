#pragma once

namespace opv {

// The shields 03 to 18: plaques with lobes, bulges, scooped or bevelled corners, spikes or teeth.
void RegisterShieldPlaqueShapes();

} // namespace opv
