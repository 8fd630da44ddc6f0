#pragma once

namespace opv {

// The question mark and the clouds with snow, rain and lightning.
void RegisterWeatherShapes();

} // namespace opv
