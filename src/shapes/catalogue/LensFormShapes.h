#pragma once

namespace opv {

// The light bulb, the lens forms 11 to 17 that warp text, the sprig of leaves, the candle and the
// cartouche.
void RegisterLensFormShapes();

} // namespace opv
