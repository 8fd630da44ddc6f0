/*
 * Describes a family of angular outlines as one table and hands it to the catalogue. Nine rows are
 * drawn corner by corner in the unit square, with y growing downward, and the other 23 are
 * mirrored or turned copies of those nine. Each derived row names a drawn row that stands above it
 * in the same table, not another derived one. The side lists number the edges after the
 * derivation, so the start corner given to a derived row and its side lists have to agree.
 */
#include "shapes/catalogue/NotchShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

namespace opv {

namespace {
namespace notch_kinds {

// Every inner rectangle here comes from the side lists; with straight sides it is exact.
std::vector<TCatalogueKind> NotchKinds()
{
    using K = TCatalogueKind;
    // Edge i runs from corner i to the next one, and Sides takes the top, right, bottom and left
    // edges in that order. In esfZickZack1 edges 0 to 2 are the top and edge 3 falls from (1, 0)
    // to (1, 0.8). A derived row's last number picks the source corner that becomes corner 0:
    // turning esfHaus1O clockwise from 4 takes (0, 1) to (0, 0). OrderReversed counts 0, 7, 6, 5,
    // 4, 3, so 5 in esfZickZack2 picks source corner 3, mirrored from (1, 0) to (0, 0).
    return {
        K::Drawn(esfZickZack1,
                 {{'L', {0, 0.2f}},
                  {'L', {0.33f, 0}},
                  {'L', {0.67f, 0.2f}},
                  {'S', {1, 0}},
                  {'L', {1, 0.8f}},
                  {'L', {0.67f, 1}},
                  {'L', {0.33f, 0.8f}},
                  {'S', {0, 1}}})
            .Warp(edkBoth)
            .Sides({0, 1, 2}, {3}, {4, 5, 6}, {7}),
        K::Derived(esfZickZack2, esfZickZack1, MirrorLeftRight, OrderReversed, 5)
            .Warp(edkBoth)
            .Sides({0, 1, 2}, {3}, {4, 5, 6}, {7}),
        K::Derived(esfZickZack3, esfZickZack1, TurnClockwise, false, 7)
            .Warp(edkBoth)
            .Sides({0}, {1, 2, 3}, {4}, {5, 6, 7}),
        K::Derived(esfZickZack4, esfZickZack1, MirrorFallingDiagonal, OrderReversed)
            .Warp(edkBoth)
            .Sides({0}, {1, 2, 3}, {4}, {5, 6, 7}),
        K::Drawn(esfZickZack5,
                 {{'L', {0, 0.2f}},
                  {'L', {0.25f, 0}},
                  {'L', {0.5f, 0.2f}},
                  {'L', {0.75f, 0}},
                  {'S', {1, 0.2f}},
                  {'L', {1, 1}},
                  {'L', {0.75f, 0.8f}},
                  {'L', {0.5f, 1}},
                  {'L', {0.25f, 0.8f}},
                  {'S', {0, 1}}})
            .Warp(edkBoth)
            .Sides({0, 1, 2, 3}, {4}, {5, 6, 7, 8}, {9}),
        K::Derived(esfZickZack6, esfZickZack5, Turn180, false, 5)
            .Warp(edkBoth)
            .Sides({0, 1, 2, 3}, {4}, {5, 6, 7, 8}, {9}),
        K::Derived(esfZickZack7, esfZickZack5, TurnClockwise, false, 9)
            .Warp(edkBoth)
            .Sides({0}, {1, 2, 3, 4}, {5}, {6, 7, 8, 9}),
        K::Derived(esfZickZack8, esfZickZack5, TurnCounterClockwise, false, 4)
            .Warp(edkBoth)
            .Sides({0}, {1, 2, 3, 4}, {5}, {6, 7, 8, 9}),

        K::Drawn(esfForm3,
                 {{'L', {0, 0}},
                  {'L', {0.5f, 0.2f}},
                  {'L', {1, 0}},
                  {'L', {1, 1}},
                  {'L', {0.5f, 0.8f}},
                  {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1}, {}, {3, 4}, {}),
        K::Drawn(esfForm4,
                 {{'L', {0, 0.2f}},
                  {'L', {0.33f, 0}},
                  {'L', {0.67f, 0}},
                  {'L', {1, 0.2f}},
                  {'L', {1, 1}},
                  {'L', {0.67f, 0.8f}},
                  {'L', {0.33f, 0.8f}},
                  {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1, 2}, {}, {4, 5, 6}, {}),
        K::Derived(esfForm5, esfForm4, Turn180, false, 4)
            .Warp(edkHorz)
            .Sides({0, 1, 2}, {}, {4, 5, 6}, {}),
        K::Drawn(esfForm6,
                 {{'L', {0, 0}},
                  {'L', {0.33f, 0.2f}},
                  {'L', {0.67f, 0.2f}},
                  {'L', {1, 0}},
                  {'L', {1, 1}},
                  {'L', {0.67f, 0.8f}},
                  {'L', {0.33f, 0.8f}},
                  {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1, 2}, {}, {4, 5, 6}, {}),
        K::Derived(esfForm7, esfForm3, TurnClockwise, false, 5)
            .Warp(edkVert)
            .Sides({}, {1, 2}, {}, {4, 5}),
        K::Derived(esfForm8, esfForm4, TurnCounterClockwise, false, 3)
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5, 6, 7}),
        K::Derived(esfForm9, esfForm4, TurnClockwise, false, 7)
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5, 6, 7}),
        K::Derived(esfForm10, esfForm6, TurnClockwise, false, 7)
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5, 6, 7}),

        K::Drawn(
            esfHaus1O,
            {{'L', {0, 0.4f}}, {'L', {0.5f, 0}}, {'L', {1, 0.4f}}, {'L', {1, 1}}, {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1}, {}, {3}, {}),
        K::Derived(esfHaus1R, esfHaus1O, TurnClockwise, false, 4)
            .Warp(edkVert)
            .Sides({}, {1, 2}, {}, {4}),
        K::Derived(esfHaus1U, esfHaus1O, Turn180, false, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2, 3}, {}),
        K::Derived(esfHaus1L, esfHaus1O, TurnCounterClockwise, false, 2)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3, 4}),
        K::Drawn(esfHaus2O,
                 {{'L', {0, 0.4f}},
                  {'L', {0.33f, 0}},
                  {'L', {0.67f, 0}},
                  {'L', {1, 0.4f}},
                  {'L', {1, 1}},
                  {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1, 2}, {}, {4}, {}),
        K::Derived(esfHaus2R, esfHaus2O, TurnClockwise, false, 5)
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5}),
        K::Derived(esfHaus2U, esfHaus2O, Turn180, false, 4)
            .Warp(edkHorz)
            .Sides({0}, {}, {2, 3, 4}, {}),
        K::Derived(esfHaus2L, esfHaus2O, TurnCounterClockwise, false, 3)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3, 4, 5}),

        K::Drawn(esfTrog1O,
                 {{'L', {0, 0}}, {'L', {0.5f, 0.4f}}, {'L', {1, 0}}, {'L', {1, 1}}, {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1}, {}, {3}, {}),
        K::Derived(esfTrog1R, esfTrog1O, TurnClockwise, false, 4)
            .Warp(edkVert)
            .Sides({}, {1, 2}, {}, {4}),
        K::Derived(esfTrog1U, esfTrog1O, Turn180, false, 3)
            .Warp(edkHorz)
            .Sides({0}, {}, {2, 3}, {}),
        K::Derived(esfTrog1L, esfTrog1O, TurnCounterClockwise, false, 2)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3, 4}),
        K::Drawn(esfTrog2O,
                 {{'L', {0, 0}},
                  {'L', {0.33f, 0.4f}},
                  {'L', {0.67f, 0.4f}},
                  {'L', {1, 0}},
                  {'L', {1, 1}},
                  {'L', {0, 1}}})
            .Warp(edkHorz)
            .Sides({0, 1, 2}, {}, {4}, {}),
        K::Derived(esfTrog2R, esfTrog2O, TurnClockwise, false, 5)
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5}),
        K::Derived(esfTrog2U, esfTrog2O, Turn180, false, 4)
            .Warp(edkHorz)
            .Sides({0}, {}, {2, 3, 4}, {}),
        K::Derived(esfTrog2L, esfTrog2O, TurnCounterClockwise, false, 3)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {3, 4, 5}),
    };
}

} // namespace notch_kinds
} // namespace

// Adding or removing a corner in a drawn row renumbers the edges after it. That row's side lists
// then need changing, and so do the start corners and side lists of the rows derived from it:
// esfForm4, for example, feeds esfForm5, esfForm8 and esfForm9. Rows with edkHorz leave the right
// and left lists empty, and rows with edkVert leave the top and bottom ones empty, so a quarter
// turn swaps both the warp direction and the pair of lists in use.
void RegisterNotchShapes()
{
    // The table is built afresh on each call and passed on as a temporary, so nothing in this
    // namespace keeps a copy. Drawn rows and the rows derived from them go over in a single call,
    // which keeps every source kind in the same list as its derivations.
    RegisterCatalogueKinds(notch_kinds::NotchKinds());
}

} // namespace opv
