/*
 * Holds each kind as stored functions and settings that do nothing until its outline is built. The
 * factories store how the parts are made, the chained setters add deform kind, side lists and
 * inner rectangle rule, and registration hands a copy of the entry to the builder registry. Build
 * then replays all of it on the outline it is given.
 */
#include "shapes/catalogue/CatalogueRows.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace opv {

void AddPartRows(TGPExtPolygon &Outline, const TPartRows &Rows)
{
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TPartRow &row = Rows[i];
        // The modulo closes the outline: of 12 rows, row 11 ends at the start of row 0. With no
        // rows the loop body never runs, so there is no division by zero.
        const TGPPointF end = Rows[(i + 1) % Rows.size()].P;
        switch (row.Type) {
        case 'L':
            Outline.Add(std::make_unique<TGPPolyLinePart>(row.P, end, &Outline));
            break;
        case 'S':
            Outline.Add(std::make_unique<TGPPolyBezier3Part>(row.P, end, &Outline));
            break;
        case 'Q':
            Outline.Add(std::make_unique<TGPPolyBezier3Part>(row.P, row.A, end, &Outline));
            break;
        case 'C':
            Outline.Add(std::make_unique<TGPPolyBezier4Part>(row.P, row.A, row.B, end, &Outline));
            break;
        // An unknown letter adds no part, which shifts the index of every later part against its
        // row.
        default:
            break;
        }
    }
}

// Leaves FParts empty, and Build calls it unchecked, so each factory must fill it.
TCatalogueKind::TCatalogueKind(int32_t Kind)
    : FKind(Kind)
{
}

TCatalogueKind TCatalogueKind::Drawn(int32_t Kind, TPartRows Rows)
{
    TCatalogueKind entry(Kind);
    entry.FParts = [Rows = std::move(Rows)](TGPExtPolygon &Outline) {
        AddPartRows(Outline, Rows);
    };
    return entry;
}

TCatalogueKind TCatalogueKind::Derived(
    int32_t Kind, int32_t Source, TPointMap Map, bool Reversed, int32_t FromPart)
{
    TCatalogueKind entry(Kind);
    // The sibling is asked for only when the outline is built, not while the table is being made.
    entry.FParts = [Source, Map = std::move(Map), Reversed, FromPart](TGPExtPolygon &Outline) {
        AddDerivedKind(Outline, Source, Map, Reversed, FromPart);
    };
    return entry;
}

TCatalogueKind TCatalogueKind::Made(int32_t Kind, std::function<void(TGPExtPolygon &)> Parts)
{
    TCatalogueKind entry(Kind);
    entry.FParts = std::move(Parts);
    return entry;
}

TCatalogueKind &TCatalogueKind::Warp(TGPExtDeformKind Kind)
{
    FDeform = Kind;
    return *this;
}

TCatalogueKind &TCatalogueKind::Sides(TIntegerDynArray Top,
                                      TIntegerDynArray Right,
                                      TIntegerDynArray Bottom,
                                      TIntegerDynArray Left)
{
    FTop = std::move(Top);
    FRight = std::move(Right);
    FBottom = std::move(Bottom);
    FLeft = std::move(Left);
    return *this;
}

TCatalogueKind &TCatalogueKind::Inner(float Left, float Top, float Right, float Bottom)
{
    // Captures just the four numbers, not the entry, so the entry can be copied freely. The three
    // ways to set an inner rectangle share FInner, and the last call wins.
    FInner = [=](TGPExtPolygon &Outline) {
        Outline.SetInnerRect(TGPPointF {Left, Top}, TGPPointF {Right, Bottom});
    };
    return *this;
}

TCatalogueKind &TCatalogueKind::InnerSized(float Left, float Top, float Width, float Height)
{
    // Takes a size where Inner takes a corner: 0.2, 0, 0.6, 1 reaches from x 0.2 to 0.8.
    FInner = [=](TGPExtPolygon &Outline) {
        Outline.SetInnerRectDirect(TGPRectF {Left, Top, Width, Height});
    };
    return *this;
}

TCatalogueKind &TCatalogueKind::Inner(std::function<void(TGPExtPolygon &)> Rule)
{
    FInner = std::move(Rule);
    return *this;
}

void TCatalogueKind::Build(TGPExtPolygon &Outline) const
{
    // Parts come first because an inner rectangle rule may read them. The settings after them are
    // written unconditionally, so whatever FParts set for deform kind or side lists is replaced,
    // even by the defaults.
    FParts(Outline);
    Outline.SetDeformKind(FDeform);
    Outline.SetTLParts(FTop);
    Outline.SetRLParts(FRight);
    Outline.SetBLParts(FBottom);
    Outline.SetLLParts(FLeft);
    if (FInner)
        FInner(Outline);
    else
        Outline.CalcInnerRect();
}

void RegisterCatalogueKinds(const std::vector<TCatalogueKind> &Kinds)
{
    // The lambda keeps its own copy of the entry, so the table may be a temporary.
    for (const TCatalogueKind &entry : Kinds)
        RegisterOutlineBuilder(entry.Kind(),
                               [entry](TGPExtPolygon &Outline) { entry.Build(Outline); });
}

void SetInnerRectAround(TGPExtPolygon &Outline, const std::vector<TGPPointF> &Points)
{
    if (Points.empty())
        return;
    // Starting from a real point rather than zero keeps the origin out of the bounds: (0.3, 0.8)
    // and (0.6, 0.2) give the corners (0.3, 0.2) and (0.6, 0.8).
    TGPPointF topLeft = Points.front();
    TGPPointF bottomRight = Points.front();
    for (const TGPPointF &p : Points) {
        topLeft = TGPPointF {std::min(topLeft.X, p.X), std::min(topLeft.Y, p.Y)};
        bottomRight = TGPPointF {std::max(bottomRight.X, p.X), std::max(bottomRight.Y, p.Y)};
    }
    Outline.SetInnerRect(topLeft, bottomRight);
}

} // namespace opv
