/*
 * Builds the table of the simple pointed shapes (triangles, corners, arrows, a heart and a
 * diamond) and passes it to the catalogue in one call. A row gets its outline from a function that
 * adds a regular polygon, from a written list of parts, or by turning an outline written in
 * another row of the table. Chained calls then add the text rectangle and, for some rows, the warp
 * direction and the parts that form each side. The text rectangle is either given as fractions of
 * the unit square or worked out from the parts of the outline.
 */
#include "shapes/catalogue/PointShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

namespace opv {

namespace {
namespace point_kinds {

// The text of a triangle lies between the middles of the two sides that meet at its tip and
// reaches the middle of its base: the rectangle round the three sides' middles.
void InnerOfTriangle(TGPExtPolygon &Outline)
{
    // Working from the outline's own parts lets one function serve every direction of the tip. For
    // the triangle (0.5, 0), (1, 1), (0, 1) the middles are (0.75, 0.5), (0.5, 1) and (0.25, 0.5),
    // so the rectangle runs from (0.25, 0.5) to (0.75, 1).
    std::vector<TGPPointF> middles;
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        middles.push_back(PartMidPoint(*Outline.Part(i)));
    SetInnerRectAround(Outline, middles);
}

// A point: the equilateral triangle inscribed in the circle, its tip where StartAngle puts it.
std::function<void(TGPExtPolygon &)> PointTriangle(float StartAngle)
{
    // The angle is captured by value because the returned function outlives this call; a reference
    // would dangle.
    return [StartAngle](TGPExtPolygon &Outline) {
        Outline.AddRegularPolygon(3, StartAngle);
    };
}

// Sides lists part numbers for top, right, bottom and left, counted after a derived outline has
// been turned and given its new first part. Turning esfDreieckO clockwise gives (1, 0.5), (0, 1),
// (0, 0); starting at 2 makes that (0, 0), (1, 0.5), (0, 1), so parts 0 and 1 form the right side
// and part 2 the left. Changing a start number therefore means renumbering Sides. The four corner
// shapes leave their upright edge out of Sides.
std::vector<TCatalogueKind> PointKinds()
{
    using K = TCatalogueKind;
    // Inner with four numbers takes left, top, right and bottom, while InnerSized takes left, top,
    // width and height.
    return {
        K::Made(esfSpitzeO, PointTriangle(180)).Inner(InnerOfTriangle),
        K::Made(esfSpitzeR, PointTriangle(-90)).Inner(InnerOfTriangle),
        K::Made(esfSpitzeU, PointTriangle(0)).Inner(InnerOfTriangle),
        K::Made(esfSpitzeL, PointTriangle(90)).Inner(InnerOfTriangle),

        K::Drawn(esfDreieckO, {{'S', {0.5f, 0}}, {'S', {1, 1}}, {'S', {0, 1}}})
            .Warp(edkHorz)
            .Sides({2, 0}, {}, {1}, {})
            .Inner(InnerOfTriangle),
        K::Derived(esfDreieckR, esfDreieckO, TurnClockwise, false, 2)
            .Warp(edkVert)
            .Sides({}, {0, 1}, {}, {2})
            .Inner(InnerOfTriangle),
        K::Derived(esfDreieckU, esfDreieckO, Turn180, false, 1)
            .Warp(edkHorz)
            .Sides({0}, {}, {1, 2}, {})
            .Inner(InnerOfTriangle),
        K::Derived(esfDreieckL, esfDreieckO, TurnCounterClockwise, false, 1)
            .Warp(edkVert)
            .Sides({}, {0}, {}, {1, 2})
            .Inner(InnerOfTriangle),

        K::Drawn(esfEckeOL, {{'S', {0, 0}}, {'S', {1, 0}}, {'S', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0}, {}, {1}, {})
            .Inner(0, 0, 0.5f, 0.5f),
        K::Derived(esfEckeOR, esfEckeOL, TurnClockwise, false, 2)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {})
            .Inner(0.5f, 0, 1, 0.5f),
        K::Derived(esfEckeUL, esfEckeOL, TurnCounterClockwise, false, 1)
            .Warp(edkHorz)
            .Sides({0}, {}, {1}, {})
            .Inner(0, 0.5f, 0.5f, 1),
        // The slanted side is the top and the bottom edge the bottom, as stored shapes have it.
        K::Derived(esfEckeUR, esfEckeOL, Turn180, false, 2)
            .Warp(edkHorz)
            .Sides({2}, {}, {1}, {})
            .Inner(0.5f, 0.5f, 1, 1),

        K::Drawn(esfPfeilO,
                 {{'S', {0, 0.5f}},
                  {'S', {0.5f, 0}},
                  {'S', {1, 0.5f}},
                  {'S', {0.75f, 0.5f}},
                  {'S', {0.75f, 1}},
                  {'S', {0.25f, 1}},
                  {'S', {0.25f, 0.5f}}})
            .Inner([](TGPExtPolygon &Outline) {
                // The rectangle spans from the middle of the head's left slope, (0.25, 0.25), to
                // the shaft's lower right corner, (0.75, 1). The three turned arrows give this
                // same rectangle, turned, as plain numbers, so a change here must be carried over
                // to them.
                Outline.SetInnerRect(PartMidPoint(*Outline.Part(0)), Outline.Part(4)->Ps());
            }),
        K::Derived(esfPfeilR, esfPfeilO, TurnClockwise).Inner(0, 0.25f, 0.75f, 0.75f),
        K::Derived(esfPfeilU, esfPfeilO, Turn180, false, 3).Inner(0.25f, 0, 0.75f, 0.75f),
        K::Derived(esfPfeilL, esfPfeilO, TurnCounterClockwise, false, 3)
            .Inner(0.25f, 0.25f, 1, 0.75f),

        K::Drawn(esfKarteHerz1,
                 {{'C', {0, 0.205f}, {0, 0.147f}, {0.022f, 0.099f}},
                  {'C', {0.067f, 0.059f}, {0.111f, 0.02f}, {0.167f, 0}},
                  {'C', {0.236f, 0}, {0.296f, 0}, {0.35f, 0.016f}},
                  {'C', {0.395f, 0.049f}, {0.44f, 0.082f}, {0.476f, 0.132f}},
                  {'C', {0.502f, 0.201f}, {0.523f, 0.132f}, {0.556f, 0.082f}},
                  {'C', {0.602f, 0.049f}, {0.647f, 0.016f}, {0.701f, 0}},
                  {'C', {0.763f, 0}, {0.828f, 0}, {0.884f, 0.019f}},
                  {'C', {0.93f, 0.058f}, {0.977f, 0.096f}, {1, 0.144f}},
                  {'C', {1, 0.201f}, {1, 0.252f}, {0.986f, 0.303f}},
                  {'C', {0.958f, 0.354f}, {0.931f, 0.405f}, {0.879f, 0.472f}},
                  {'C', {0.804f, 0.554f}, {0.769f, 0.592f}, {0.74f, 0.623f}},
                  {'C', {0.718f, 0.648f}, {0.696f, 0.674f}, {0.677f, 0.696f}},
                  {'C', {0.663f, 0.713f}, {0.638f, 0.747f}, {0.613f, 0.782f}},
                  {'C', {0.588f, 0.82f}, {0.56f, 0.864f}, {0.539f, 0.904f}},
                  {'L', {0.522f, 0.94f}},
                  {'C', {0.502f, 1}, {0.481f, 0.931f}, {0.453f, 0.87f}},
                  {'C', {0.415f, 0.816f}, {0.395f, 0.785f}, {0.373f, 0.755f}},
                  {'C', {0.349f, 0.726f}, {0.326f, 0.693f}, {0.299f, 0.66f}},
                  {'L', {0.269f, 0.627f}},
                  {'C', {0.163f, 0.507f}, {0.099f, 0.432f}, {0.056f, 0.374f}},
                  {'C', {0.034f, 0.334f}, {0.011f, 0.294f}, {0, 0.251f}}})
            .Warp(edkHorz)
            .Sides({0, 1, 2, 3, 4, 5, 6, 7}, {}, {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                   {})
            .InnerSized(0.24f, 0.2f, 0.52f, 0.4f),
        // The diamond keeps the bulge value it is made with but is never bent by it.
        K::Made(esfKarteKaro1,
                [](TGPExtPolygon &Outline) {
                    Outline.SetDellung(0.2f);
                    // The text rectangle below runs from 0.25 to 0.75 both ways, so its corners
                    // touch the middles of the diamond's four sides.
                    Outline.AddRegularPolygon(4, 0);
                })
            .InnerSized(0.25f, 0.25f, 0.5f, 0.5f),
    };
}

} // namespace point_kinds
} // namespace

void RegisterPointShapes()
{
    RegisterCatalogueKinds(point_kinds::PointKinds());
}

} // namespace opv
