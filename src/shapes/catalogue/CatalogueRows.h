#pragma once
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <functional>
#include <vector>

// The family tables of the constant-part kinds: each kind either lists its parts by letter and
// start point or follows from a sibling by a map of the unit square, and names its deform kind,
// its side lists and how its inner rectangle is found.

namespace opv {

// One part by its letter and start point: 'L' a line, 'S' a straight one-support-point part
// (support point at the middle of its ends), 'Q' a one-support-point part with the support point
// A, 'C' a cubic with the support points A and B. A part ends where the next one starts, the last
// one where the first starts.
struct TPartRow
{
    char Type;
    TGPPointF P;
    TGPPointF A {};
    TGPPointF B {};
};
using TPartRows = std::vector<TPartRow>;

// Appends the parts the rows describe, in row order.
void AddPartRows(TGPExtPolygon &Outline, const TPartRows &Rows);

// A mirrored sibling runs backward so that it stays clockwise.
inline constexpr bool OrderReversed = true;

// One kind of a family table.
class TCatalogueKind
{
public:
    // A kind whose parts the table lists.
    static TCatalogueKind Drawn(int32_t Kind, TPartRows Rows);
    // A kind that is its sibling Source mapped; Reversed runs the mapped list backward (a mirror
    // would otherwise run counter-clockwise), FromPart names the part of that list to begin with.
    static TCatalogueKind Derived(
        int32_t Kind, int32_t Source, TPointMap Map, bool Reversed = false, int32_t FromPart = 0);
    // A kind made by a generator or by hand, before its settings are applied.
    static TCatalogueKind Made(int32_t Kind, std::function<void(TGPExtPolygon &)> Parts);

    TCatalogueKind &Warp(TGPExtDeformKind Kind);
    TCatalogueKind &Sides(TIntegerDynArray Top,
                          TIntegerDynArray Right,
                          TIntegerDynArray Bottom,
                          TIntegerDynArray Left);
    // Left, top, right and bottom of the inner rectangle as two corners.
    TCatalogueKind &Inner(float Left, float Top, float Right, float Bottom);
    // Left, top, width and height written directly.
    TCatalogueKind &InnerSized(float Left, float Top, float Width, float Height);
    // The inner rectangle found from the finished parts.
    TCatalogueKind &Inner(std::function<void(TGPExtPolygon &)> Rule);

    int32_t Kind() const { return FKind; }
    // Fills an empty outline: parts, deform kind, side lists, inner rectangle. Without a rule of
    // its own the inner rectangle comes from the side lists.
    void Build(TGPExtPolygon &Outline) const;

private:
    explicit TCatalogueKind(int32_t Kind);

    int32_t FKind;
    std::function<void(TGPExtPolygon &)> FParts;
    TGPExtDeformKind FDeform = edkNone;
    TIntegerDynArray FTop, FRight, FBottom, FLeft;
    std::function<void(TGPExtPolygon &)> FInner;
};

// Registers the builder of every kind of the table.
void RegisterCatalogueKinds(const std::vector<TCatalogueKind> &Kinds);

// The smallest rectangle holding the points, as the inner rectangle.
void SetInnerRectAround(TGPExtPolygon &Outline, const std::vector<TGPPointF> &Points);

} // namespace opv
