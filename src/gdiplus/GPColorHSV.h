#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>

namespace opv {

// Hue in degrees 0 to 360 (360 is 0 again), saturation and value in percent: an opaque colour.
ARGB HSVToGPColor(int32_t h, uint8_t s, uint8_t v);
// Hue, saturation and value of the colour's red, green and blue; the alpha plays no part.
void GPColorToHSV(ARGB color, int32_t &h, uint8_t &s, uint8_t &v);

} // namespace opv
