#include "shapes/catalogue/ShapeCatalogue.h"

#include "shapes/catalogue/BasicShapes.h"
#include "shapes/catalogue/StarShapes.h"

namespace opv {

void RegisterShapeCatalogue()
{
    RegisterBasicShapes();
    RegisterStarShapes();
}

} // namespace opv
