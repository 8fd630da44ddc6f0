#pragma once
// The shape kinds and their thumbnails, as the program's start makes them, for the shape frames'
// tests.
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeCatalogue.h"

namespace opv::test {

inline void EnsureShapeThumbnails()
{
    static const bool made = [] {
        RegisterShapeCatalogue();
        if (!PolygonBitmaps())
            ShapeUnitStartUp();
        return true;
    }();
    (void)made;
}

} // namespace opv::test
