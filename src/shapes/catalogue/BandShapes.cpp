/*
 * Registers the curved shapes whose two long sides can bend a line of text. Their outlines are
 * table rows in a unit square with y growing downwards: a drawn row spells out its points, and a
 * derived row turns or mirrors a drawn one instead of repeating its numbers. Each row also names
 * its warp axis and the part numbers of the sides that guide the text, and the half circles add a
 * routine for their text rectangle. The whole table goes to the catalogue in one call. Changing
 * the parts of a drawn row also changes the rows derived from it, so their shifts and side lists
 * must be checked with it.
 */
#include "shapes/catalogue/BandShapes.h"

#include "graphics/GdiPStuff.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <cmath>

namespace opv {

namespace {
namespace band_kinds {

// A half circle's text lies between the two points of its arc at 45 degrees either side of the
// arc's middle and reaches back to the straight side, which runs through the centre.
void InnerOfHalfCircle(TGPExtPolygon &Outline)
{
    // The half circles are drawn around the middle of the unit square, and turning them leaves
    // that point in place, so one routine serves all four directions.
    const TGPPointF centre {0.5f, 0.5f};
    // The arc's two cubics meet at its middle.
    const TGPPointF middle = Outline.Part(0)->Pe();
    // RotatePointAround fills these two. For the upper half circle the middle is (0.5, 0), the two
    // points land near (0.146, 0.146) and (0.854, 0.146), and with the centre they span x from
    // 0.146 to 0.854 and y from 0.146 to 0.5.
    TGPPointF before, after;
    RotatePointAround(centre, middle, before, -M_PI / 4);
    RotatePointAround(centre, middle, after, M_PI / 4);
    SetInnerRectAround(Outline, {before, after, centre});
}

// Support points of the quarter arcs of radius 0.5.
constexpr float ArcNearSide = Computed(0.5, -ArcOf05);
// The near and far values mirror each other about 0.5, at roughly 0.224 and 0.776. That puts the
// support points on both sides of the arc's middle on one level line, so the two cubics join there
// without a corner.
constexpr float ArcFarSide = Computed(0.5, ArcOf05);
// Used by the hollow arcs, which start on the edge of the square instead of halfway down it. In
// esfRectInvRundO the first arc leaves (0, 0) straight down by this distance and arrives level at
// (0.5, 0.5).
constexpr float ArcFromEnd = ArcOf05;

// Each entry gives the start point of a part, and the part ends where the next entry starts; the
// last one runs back to the first. Sides takes its lists in the order top, right, bottom, left.
// Rows warped with edkHorz fill top and bottom, rows warped with edkVert fill right and left, so a
// quarter turn has to change the warp axis and the lists together.
std::vector<TCatalogueKind> BandKinds()
{
    using K = TCatalogueKind;
    // The last number of a derived row is the source part that becomes part 0. For esfZylinderR
    // the clockwise turn brings the left side, part 3, to the top; starting there makes the curved
    // part 0 the new part 1 on the right and part 2 the new part 3 on the left, which is what its
    // lists say. A mirrored row also reverses the part order, since mirroring alone would make the
    // outline run the other way round. The half circles take no shift, because their inner routine
    // needs the arc's first cubic to stay part 0.
    return {
        K::Drawn(esfGekruemmt1,
                 {{'C', {0, 0}, {0.25f, 0.3f}, {0.5f, 0.4f}},
                  {'S', {1, 0.5f}},
                  {'Q', {1, 0.9f}, {0.5f, 1}},
                  {'S', {0, 0.9f}}})
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfGekruemmt2, esfGekruemmt1, MirrorLeftRight, OrderReversed, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Drawn(esfGekruemmt3,
                 {{'C', {0, 0}, {0.5f, 0.1f}, {0.75f, 0.2f}},
                  {'S', {1, 0.5f}},
                  {'Q', {1, 1}, {0.5f, 0.9f}},
                  {'S', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfGekruemmt4, esfGekruemmt3, MirrorLeftRight, OrderReversed, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),

        K::Drawn(esfZylinderO,
                 {{'Q', {0, 0.2f}, {0.5f, 0}},
                  {'S', {1, 0.2f}},
                  {'Q', {1, 1}, {0.5f, 0.8f}},
                  {'S', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfZylinderU, esfZylinderO, Turn180, false, 2)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfZylinderR, esfZylinderO, TurnClockwise, false, 3)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),
        K::Derived(esfZylinderL, esfZylinderO, TurnCounterClockwise, false, 1)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),

        K::Drawn(esfWelle1,
                 {{'Q', {0, 0.1f}, {0.165f, 0}},
                  {'Q', {0.33f, 0.1f}, {0.5f, 0.2f}},
                  {'Q', {0.67f, 0.1f}, {0.835f, 0}},
                  {'S', {1, 0.1f}},
                  {'Q', {1, 0.9f}, {0.835f, 0.8f}},
                  {'Q', {0.67f, 0.9f}, {0.5f, 1}},
                  {'Q', {0.33f, 0.9f}, {0.165f, 0.8f}},
                  {'S', {0, 0.9f}}})
            .Warp(edkHorz)
            .Sides({0, 1, 2}, {}, {4, 5, 6}, {}),
        K::Derived(esfWelle2, esfWelle1, Turn180, false, 4)
            .Warp(edkHorz)
            .Sides({0, 1, 2}, {}, {4, 5, 6}, {}),
        K::Derived(esfWelle3, esfWelle1, TurnClockwise, false, 7)
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5, 6, 7}),
        K::Derived(esfWelle4, esfWelle1, TurnCounterClockwise, false, 3)
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5, 6, 7}),

        K::Drawn(esfHalbkreisO,
                 {{'C', {0, 0.5f}, {0, ArcNearSide}, {ArcNearSide, 0}},
                  {'C', {0.5f, 0}, {ArcFarSide, 0}, {1, ArcNearSide}},
                  {'S', {1, 0.5f}}})
            .Warp(edkHorz)
            .Sides({0, 1}, {}, {2}, {})
            .Inner(InnerOfHalfCircle),
        K::Derived(esfHalbkreisR, esfHalbkreisO, TurnClockwise)
            .Warp(edkVert)
            .Sides({}, {0, 1}, {}, {2})
            .Inner(InnerOfHalfCircle),
        K::Derived(esfHalbkreisU, esfHalbkreisO, Turn180)
            .Warp(edkHorz)
            .Sides({2}, {}, {0, 1}, {})
            .Inner(InnerOfHalfCircle),
        K::Derived(esfHalbkreisL, esfHalbkreisO, TurnCounterClockwise)
            .Warp(edkVert)
            .Sides({}, {2}, {}, {0, 1})
            .Inner(InnerOfHalfCircle),

        K::Drawn(esfRectRundO,
                 {{'C', {0, 0.5f}, {0, ArcNearSide}, {ArcNearSide, 0}},
                  {'C', {0.5f, 0}, {ArcFarSide, 0}, {1, ArcNearSide}},
                  {'L', {1, 0.5f}},
                  {'L', {1, 1}},
                  {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1}, {}, {3}, {}),
        K::Derived(esfRectRundR, esfRectRundO, TurnClockwise, false, 4)
            .Warp(edkVert)
            .Sides({}, {1, 2}, {}, {4}),
        K::Derived(esfRectRundU, esfRectRundO, Turn180, false, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2, 3}, {}),
        K::Derived(esfRectRundL, esfRectRundO, TurnCounterClockwise, false, 2)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3, 4}),

        K::Drawn(esfRectBogenO,
                 {{'Q', {0, 0.2f}, {0.5f, 0}}, {'L', {1, 0.2f}}, {'L', {1, 1}}, {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfRectBogenR, esfRectBogenO, TurnClockwise, false, 3)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),
        K::Derived(esfRectBogenU, esfRectBogenO, Turn180, false, 2)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfRectBogenL, esfRectBogenO, TurnCounterClockwise, false, 1)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),

        K::Drawn(esfRectInvRundO,
                 {{'C', {0, 0}, {0, ArcFromEnd}, {ArcNearSide, 0.5f}},
                  {'C', {0.5f, 0.5f}, {ArcFarSide, 0.5f}, {1, ArcFromEnd}},
                  {'L', {1, 0}},
                  {'L', {1, 1}},
                  {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1}, {}, {3}, {}),
        K::Derived(esfRectInvRundR, esfRectInvRundO, TurnClockwise, false, 4)
            .Warp(edkVert)
            .Sides({}, {1, 2}, {}, {4}),
        K::Derived(esfRectInvRundU, esfRectInvRundO, Turn180, false, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2, 3}, {}),
        K::Derived(esfRectInvRundL, esfRectInvRundO, TurnCounterClockwise, false, 2)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3, 4}),

        K::Drawn(esfRectInvBogenO,
                 {{'Q', {0, 0}, {0.5f, 0.2f}}, {'L', {1, 0}}, {'L', {1, 1}}, {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfRectInvBogenR, esfRectInvBogenO, TurnClockwise, false, 3)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),
        K::Derived(esfRectInvBogenU, esfRectInvBogenO, Turn180, false, 2)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfRectInvBogenL, esfRectInvBogenO, TurnCounterClockwise, false, 1)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),
    };
}

} // namespace band_kinds
} // namespace

// Builds the table once and passes it on as a temporary, so nothing of it is kept here.
void RegisterBandShapes()
{
    RegisterCatalogueKinds(band_kinds::BandKinds());
}

} // namespace opv
