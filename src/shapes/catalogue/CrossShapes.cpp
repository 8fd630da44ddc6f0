#include "shapes/catalogue/CrossShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterCrossShapes()
{
}

} // namespace opv
