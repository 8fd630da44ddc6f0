#include "shapes/catalogue/BandShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterBandShapes()
{
}

} // namespace opv
