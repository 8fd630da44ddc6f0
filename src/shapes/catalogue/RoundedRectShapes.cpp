#include "shapes/catalogue/RoundedRectShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterRoundedRectShapes()
{
}

} // namespace opv
