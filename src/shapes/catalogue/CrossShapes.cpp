/*
 * Describes five crosses in the unit square, y growing downward, as rows of part letters and start
 * points that run clockwise. Each row yields one part, so a row's zero-based position is also the
 * part number that the side lists and the inner rectangle rules refer to. The table is built once
 * per registration call and handed over whole.
 */
#include "shapes/catalogue/CrossShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"

namespace opv {

namespace {
namespace cross_kinds {

// The text band of a cross runs from the start of one part to the start of another.
std::function<void(TGPExtPolygon &)> InnerBetweenStarts(int32_t TopLeft, int32_t BottomRight)
{
    // The part numbers are captured by value because the rule runs later, when Build has already
    // added the parts. The first must start at the upper left corner of the band and the second at
    // its lower right one. For esfKreuz, parts 10 and 4 start at (0, 0.33) and (1, 0.67).
    return [TopLeft, BottomRight](TGPExtPolygon &Outline) {
        Outline.SetInnerRect(Outline.Part(TopLeft)->Ps(), Outline.Part(BottomRight)->Ps());
    };
}

// Inserting, removing or reordering rows moves the part numbers, so the numbers in Sides and
// InnerBetweenStarts must be changed along with them. The last two kinds name no sides and no
// deform kind, and give their text rectangle as plain corners instead.
std::vector<TCatalogueKind> CrossKinds()
{
    using K = TCatalogueKind;
    // The cubic support points come from the quarter circle factor 0.552285. In esfKreuzKonvex the
    // radius is 0.33 and 0.33 * 0.552285 = 0.182254, so the arc from (0.67, 0) to (1, 0.33) about
    // the corner (1, 0) has its supports at (0.67, 0.182254) and (0.817746, 0.33). In esfKreuzRund
    // the radius is 0.165, which gives 0.091127 and thus 0.5 - 0.091127 = 0.408873. A changed arm
    // width needs these values worked out again.
    return {
        K::Drawn(esfKreuz,
                 {{'S', {0.33f, 0}},
                  {'S', {0.67f, 0}},
                  {'S', {0.67f, 0.33f}},
                  {'S', {1, 0.33f}},
                  {'S', {1, 0.67f}},
                  {'S', {0.67f, 0.67f}},
                  {'S', {0.67f, 1}},
                  {'S', {0.33f, 1}},
                  {'S', {0.33f, 0.67f}},
                  {'S', {0, 0.67f}},
                  {'S', {0, 0.33f}},
                  {'S', {0.33f, 0.33f}}})
            .Warp(edkHorz)
            .Sides({10, 0, 2}, {}, {4, 6, 8}, {})
            .Inner(InnerBetweenStarts(10, 4)),
        K::Drawn(esfKreuzKonvex,
                 {{'S', {0.33f, 0}},
                  {'C', {0.67f, 0}, {0.67f, 0.182254f}, {0.817746f, 0.33f}},
                  {'S', {1, 0.33f}},
                  {'C', {1, 0.67f}, {0.817746f, 0.67f}, {0.67f, 0.817746f}},
                  {'S', {0.67f, 1}},
                  {'C', {0.33f, 1}, {0.33f, 0.817746f}, {0.182254f, 0.67f}},
                  {'S', {0, 0.67f}},
                  {'C', {0, 0.33f}, {0.182254f, 0.33f}, {0.33f, 0.182254f}}})
            .Warp(edkVert)
            .Sides({}, {1, 2, 3}, {}, {5, 6, 7})
            .Inner(InnerBetweenStarts(7, 3)),
        K::Drawn(esfKreuzRund,
                 {{'C', {0.33f, 0.165f}, {0.33f, 0.073873f}, {0.408873f, 0}},
                  {'C', {0.5f, 0}, {0.591127f, 0}, {0.67f, 0.073873f}},
                  {'S', {0.67f, 0.165f}},
                  {'S', {0.67f, 0.33f}},
                  {'C', {0.835f, 0.33f}, {0.926127f, 0.33f}, {1, 0.408873f}},
                  {'C', {1, 0.5f}, {1, 0.591127f}, {0.926127f, 0.67f}},
                  {'S', {0.835f, 0.67f}},
                  {'S', {0.67f, 0.67f}},
                  {'C', {0.67f, 0.835f}, {0.67f, 0.926127f}, {0.591127f, 1}},
                  {'C', {0.5f, 1}, {0.408873f, 1}, {0.33f, 0.926127f}},
                  {'S', {0.33f, 0.835f}},
                  {'S', {0.33f, 0.67f}},
                  {'C', {0.165f, 0.67f}, {0.073873f, 0.67f}, {0, 0.591127f}},
                  {'C', {0, 0.5f}, {0, 0.408873f}, {0.073873f, 0.33f}},
                  {'S', {0.165f, 0.33f}},
                  {'S', {0.33f, 0.33f}}})
            .Warp(edkHorz)
            .Sides({13, 14, 0, 1, 3, 4}, {}, {5, 6, 8, 9, 11, 12}, {})
            .Inner(InnerBetweenStarts(14, 6)),
        K::Drawn(esfEisernesKreuz,
                 {{'Q', {0.4f, 0.4f}, {0.4f, 0.2f}},
                  {'S', {0.3f, 0}},
                  {'Q', {0.7f, 0}, {0.6f, 0.2f}},
                  {'Q', {0.6f, 0.4f}, {0.8f, 0.4f}},
                  {'S', {1, 0.3f}},
                  {'Q', {1, 0.7f}, {0.8f, 0.6f}},
                  {'Q', {0.6f, 0.6f}, {0.6f, 0.8f}},
                  {'S', {0.7f, 1}},
                  {'Q', {0.3f, 1}, {0.4f, 0.8f}},
                  {'Q', {0.4f, 0.6f}, {0.2f, 0.6f}},
                  {'S', {0, 0.7f}},
                  {'Q', {0, 0.3f}, {0.2f, 0.4f}}})
            .Inner(0, 0.4f, 1, 0.6f),
        K::Drawn(esfMalteserKreuz,
                 {{'S', {0.4f, 0.4f}},
                  {'S', {0.3f, 0}},
                  {'S', {0.5f, 0.2f}},
                  {'S', {0.7f, 0}},
                  {'S', {0.6f, 0.4f}},
                  {'S', {1, 0.3f}},
                  {'S', {0.8f, 0.5f}},
                  {'S', {1, 0.7f}},
                  {'S', {0.6f, 0.6f}},
                  {'S', {0.7f, 1}},
                  {'S', {0.5f, 0.8f}},
                  {'S', {0.3f, 1}},
                  {'S', {0.4f, 0.6f}},
                  {'S', {0, 0.7f}},
                  {'S', {0.2f, 0.5f}},
                  {'S', {0, 0.3f}}})
            .Inner(0.2f, 0.4f, 0.8f, 0.6f),
    };
}

} // namespace cross_kinds
} // namespace

void RegisterCrossShapes()
{
    RegisterCatalogueKinds(cross_kinds::CrossKinds());
}

} // namespace opv
