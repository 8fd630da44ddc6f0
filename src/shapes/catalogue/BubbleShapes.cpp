#include "shapes/catalogue/BubbleShapes.h"

#include "shapes/GdiPExtDraw.h"

namespace opv {

void RegisterBubbleShapes()
{
}

} // namespace opv
