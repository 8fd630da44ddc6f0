#include "shapes/catalogue/FlagShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterFlagShapes()
{
}

} // namespace opv
