#include "shapes/catalogue/LeafShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterLeafShapes()
{
}

} // namespace opv
