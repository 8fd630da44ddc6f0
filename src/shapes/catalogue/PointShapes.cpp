#include "shapes/catalogue/PointShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterPointShapes()
{
}

} // namespace opv
