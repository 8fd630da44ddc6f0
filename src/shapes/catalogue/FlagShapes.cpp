/*
 * Describes the flag, trapezium, parallelogram, tapering and double-arrow kinds as one table and
 * registers them with the catalogue. A few outlines are written out point by point; the others are
 * derived from one of those by a mirror or turn plus a new starting part. Every row then says
 * which way text is warped and which parts form the sides that guide it, so those part numbers
 * hold only for the order in which the row's outline runs.
 */
#include "shapes/catalogue/FlagShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

namespace opv {

namespace {
namespace flag_kinds {

// The tapering kinds put their text between two points a quarter of the way along their top and
// bottom slants.
void InnerOnTheSlants(TGPExtPolygon &Outline)
{
    // The outline must already have its parts, with the upper slant at 0 and the lower at 2,
    // running in opposite directions.
    const TGPPolyBasisPart &top = *Outline.Part(0);
    const TGPPolyBasisPart &bottom = *Outline.Part(2);
    // For esfVerjuengendRO the slants (0, 0.25) to (1, 0) and (1, 0.25) to (0, 1) give (0.25,
    // 0.1875) and (0.75, 0.4375), a rectangle 0.5 wide and 0.25 high.
    Outline.SetInnerRect(
        InterpolatePoint(top.Ps().X, top.Ps().Y, top.Pe().X, top.Pe().Y, 0.25f),
        InterpolatePoint(bottom.Ps().X, bottom.Ps().Y, bottom.Pe().X, bottom.Pe().Y, 0.25f));
}

// A derived row's last number picks the part that becomes part 0, so that numbering starts on the
// top side again. Turned clockwise, esfTrapezO's part 3 runs from (0, 0) to (1, 0.25), hence the 3
// for esfTrapezR. Mirrors also need the order reversed to keep the outline clockwise.
std::vector<TCatalogueKind> FlagKinds()
{
    using K = TCatalogueKind;
    // Each drawn entry gives a part's start and, for a curve, its two support points; the part
    // ends where the next begins, and the last closes the outline. Support points may leave the
    // unit square: esfFahne1's top edge, despite its -0.2, only touches y = 0 at three quarters of
    // its parameter. Sides are listed top, right, bottom, left. The mirrored tapering kinds have
    // fixed text rectangles because their slants start at other ends: quarter points on
    // esfVerjuengendLO would give (0.25, 0.0625) and (0.75, 0.8125), reaching past its lower
    // slant.
    return {
        K::Drawn(esfFahne1,
                 {{'C', {0, 0}, {0.25f, 0.3f}, {0.75f, -0.2f}},
                  {'S', {1, 0.1f}},
                  {'C', {1, 1}, {0.75f, 0.7f}, {0.25f, 1.2f}},
                  {'S', {0, 0.9f}}})
            .Warp(edkBoth)
            .Sides({0}, {1}, {2}, {3}),
        K::Derived(esfFahne2, esfFahne1, MirrorLeftRight, OrderReversed, 3)
            .Warp(edkBoth)
            .Sides({0}, {1}, {2}, {3}),
        K::Drawn(esfFahne3,
                 {{'S', {0, 0}},
                  {'C', {0.9f, 0}, {1.2f, 0.25f}, {0.6f, 0.75f}},
                  {'S', {1, 1}},
                  {'C', {0.1f, 1}, {-0.2f, 0.75f}, {0.3f, 0.25f}}})
            .Warp(edkBoth)
            .Sides({0}, {1}, {2}, {3}),
        K::Derived(esfFahne4, esfFahne3, MirrorTopBottom, OrderReversed, 1)
            .Warp(edkBoth)
            .Sides({0}, {1}, {2}, {3}),
        K::Drawn(esfForm1,
                 {{'C', {0.05f, 0.05f}, {0.3f, 0.15f}, {0.7f, -0.05f}},
                  {'C', {0.95f, 0.05f}, {0.85f, 0.3f}, {1.05f, 0.7f}},
                  {'C', {0.95f, 0.95f}, {0.7f, 0.75f}, {0.3f, 1.05f}},
                  {'C', {0.05f, 0.95f}, {0.15f, 0.7f}, {-0.05f, 0.3f}}})
            .Warp(edkBoth)
            .Sides({0}, {1}, {2}, {3}),
        K::Derived(esfForm2, esfForm1, MirrorLeftRight, OrderReversed, 3)
            .Warp(edkBoth)
            .Sides({0}, {1}, {2}, {3}),

        K::Drawn(esfTrapezO, {{'S', {0.25f, 0}}, {'S', {0.75f, 0}}, {'S', {1, 1}}, {'S', {0, 1}}})
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),
        K::Derived(esfTrapezU, esfTrapezO, Turn180, false, 2).Warp(edkVert).Sides({}, {1}, {}, {3}),
        K::Derived(esfTrapezR, esfTrapezO, TurnClockwise, false, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfTrapezL, esfTrapezO, TurnCounterClockwise, false, 1)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),

        K::Drawn(esfParalleloR, {{'S', {0.3f, 0}}, {'S', {1, 0}}, {'S', {0.7f, 1}}, {'S', {0, 1}}})
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),
        K::Derived(esfParalleloL, esfParalleloR, MirrorLeftRight, OrderReversed, 3)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3}),
        K::Derived(esfParalleloO, esfParalleloR, MirrorFallingDiagonal, OrderReversed)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),
        K::Derived(esfParalleloU, esfParalleloR, TurnClockwise, false, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {}),

        K::Drawn(esfVerjuengendRO,
                 {{'S', {0, 0.25f}}, {'S', {1, 0}}, {'S', {1, 0.25f}}, {'S', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {})
            .Inner(InnerOnTheSlants),
        K::Derived(esfVerjuengendLO, esfVerjuengendRO, MirrorLeftRight, OrderReversed, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {})
            .InnerSized(0.25f, 0.1875f, 0.5f, 0.25f),
        K::Derived(esfVerjuengendRU, esfVerjuengendRO, MirrorTopBottom, OrderReversed, 1)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {})
            .InnerSized(0.25f, 0.5625f, 0.5f, 0.25f),
        K::Derived(esfVerjuengendLU, esfVerjuengendRO, Turn180, false, 2)
            .Warp(edkHorz)
            .Sides({0}, {}, {2}, {})
            .Inner(InnerOnTheSlants),

        K::Drawn(esfDoppelpfeilO,
                 {{'S', {0, 0.25f}},
                  {'S', {0.5f, 0}},
                  {'S', {1, 0.25f}},
                  {'S', {1, 1}},
                  {'S', {0.5f, 0.75f}},
                  {'S', {0, 1}}})
            .Warp(edkBoth)
            .Sides({0, 1}, {2}, {3, 4}, {5}),
        K::Derived(esfDoppelpfeilR, esfDoppelpfeilO, TurnClockwise, false, 5)
            .Warp(edkBoth)
            .Sides({0}, {1, 2}, {3}, {4, 5}),
        K::Derived(esfDoppelpfeilU, esfDoppelpfeilO, Turn180, false, 3)
            .Warp(edkBoth)
            .Sides({0, 1}, {2}, {3, 4}, {5}),
        K::Derived(esfDoppelpfeilL, esfDoppelpfeilO, TurnCounterClockwise, false, 2)
            .Warp(edkBoth)
            .Sides({0}, {1, 2}, {3}, {4, 5}),
    };
}

} // namespace flag_kinds
} // namespace

void RegisterFlagShapes()
{
    // Each derived row's base kind stands earlier in this same list, so a base and its variants
    // are handed over together.
    RegisterCatalogueKinds(flag_kinds::FlagKinds());
}

} // namespace opv
