#include "shapes/catalogue/EggShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterEggShapes()
{
}

} // namespace opv
