#include "gdiplus/GPColorHSV.h"

#include "base/Rounding.h"
#include "gdiplus/NamedColors.h"

namespace opv {

ARGB HSVToGPColor(int32_t h, uint8_t s, uint8_t v)
{
    float red = 0;
    float green = 0;
    float blue = 0;
    HSVToRGBFloat(h, s, v, red, green, blue);
    return MakeGPColor(uint8_t(RoundInt(red * 255.0)), uint8_t(RoundInt(green * 255.0)),
                       uint8_t(RoundInt(blue * 255.0)));
}

void GPColorToHSV(ARGB color, int32_t &h, uint8_t &s, uint8_t &v)
{
    RGBToHSV(GPColorRed(color), GPColorGreen(color), GPColorBlue(color), h, s, v);
}

} // namespace opv
