#include "shapes/catalogue/HeartShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterHeartShapes()
{
}

} // namespace opv
