#include "shapes/catalogue/NotchShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterNotchShapes()
{
}

} // namespace opv
