/*
 * Builds rectangle outlines in the unit square from four values and keeps them in step when those
 * values change. The rounded ones have one generator each, which makes the whole part list anew
 * and serves both as builder and as adjust routine. The concave and convex ones are built once as
 * four parts, one per side, and a value change then only moves points of those parts. Both ways
 * read the values through HalfValues, and both depend on the order in which parts are added,
 * because side lists and adjust routines address parts by index.
 */
#include "shapes/catalogue/RoundedRectShapes.h"

#include "graphics/GdiPStuff.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/BasicShapes.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace opv {

namespace {

// The half values are corner radii and insets in the unit square. Each is rounded to single
// before use, so that every point computed from it starts from the value the outline stores.
struct THalfValues
{
    // R1 to R4 belong to the corners clockwise from the top left in the rounded rectangles, but to
    // the top, right, bottom and left sides in the concave and convex ones.
    double R1, R2, R3, R4;
};

THalfValues HalfValues(const TGPExtPolygon &Outline)
{
    // A value of 0.5 gives a half value of 0.25. Nothing is clamped here; as long as the values
    // stay between 0 and 1, two radii on one side add up to at most 1, so the straight piece
    // between them cannot run backwards.
    auto half = [](float value) {
        return double(float(double(value) / 2));
    };
    return {half(Outline.Value1()), half(Outline.Value2()), half(Outline.Value3()),
            half(Outline.Value4())};
}

void AddCubic(TGPExtPolygon &Outline,
              const TGPPointF &Ps,
              const TGPPointF &S1,
              const TGPPointF &S2,
              const TGPPointF &Pe)
{
    // The outline takes ownership of the part, and the part gets the outline as its parent.
    Outline.Add(std::make_unique<TGPPolyBezier4Part>(Ps, S1, S2, Pe, &Outline));
}

void FinishRebuild(TGPExtPolygon &Outline, bool Rebuild)
{
    if (Rebuild)
        Outline.RebuildPath(Outline.Scale());
}

TGPPointF TurnedAbout(const TGPPointF &Center, const TGPPointF &Point, double AngleDeg)
{
    // The angle comes in degrees, while RotatePointAround is given radians.
    TGPPointF result;
    RotatePointAround(Center, Point, result, AngleDeg * M_PI / 180.0);
    return result;
}

// ---- The concave and convex rectangles ----

// Which sides of a concave or convex rectangle are curved: top and bottom, left and right, or
// all four. The top and bottom follow the first and third value, the sides the second and fourth.
struct TSidedKind
{
    int32_t Kind;
    // Decides what the values move: the corners of a convex rectangle, or the support points of a
    // concave one.
    bool Convex;
    bool TopBottom;
    bool LeftRight;
};

// The rows must follow the numeric order of the kinds without a gap, starting with esfRectHKoncav,
// since SidedKind finds a row by subtracting that first kind.
constexpr TSidedKind SidedKinds[] = {
    {esfRectHKoncav, false, false, true}, {esfRectVKoncav, false, true, false},
    {esfRectKoncav, false, true, true},   {esfRectHKonvex, true, false, true},
    {esfRectVKonvex, true, true, false},  {esfRectKonvex, true, true, true},
};

const TSidedKind &SidedKind(int32_t Kind)
{
    // There is no range check, so Kind has to be one of the six in the table; another kind would
    // index outside it.
    return SidedKinds[size_t(Kind - esfRectHKoncav)];
}

bool SideCurved(const TSidedKind &Sided, int32_t Side)
{
    // Sides count clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. The even ones are
    // therefore the horizontal ones.
    return Side % 2 == 0 ? Sided.TopBottom : Sided.LeftRight;
}

// The corners clockwise from the top left: a concave rectangle keeps the unit square, a convex
// one moves the corners of its curved sides inward.
std::array<TGPPointF, 4> SidedCorners(const TSidedKind &Sided, const THalfValues &r)
{
    double left = 0, top = 0, right = 1, bottom = 1;
    // Values of straight sides are ignored. A convex rectangle curved only at top and bottom, with
    // R1 0.1 and R3 0.2, gets top 0.1 and bottom 0.8, while left and right stay 0 and 1.
    if (Sided.Convex) {
        if (Sided.TopBottom) {
            top = r.R1;
            bottom = 1 - r.R3;
        }
        if (Sided.LeftRight) {
            left = r.R4;
            right = 1 - r.R2;
        }
    }
    return {GpPt(left, top), GpPt(right, top), GpPt(right, bottom), GpPt(left, bottom)};
}

// The support point of a curved side: a concave side bends inward by its half value, a convex
// one reaches the middle of the unit square's edge.
TGPPointF SidedSupport(const TSidedKind &Sided, const THalfValues &r, int32_t Side)
{
    // The convex support points do not depend on the values, which is why AdjustSided leaves them
    // alone and moves the corners instead.
    if (Sided.Convex) {
        constexpr double edge[4][2] = {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
        return GpPt(edge[Side][0], edge[Side][1]);
    }
    switch (Side) {
    case 0:
        return GpPt(0.5, r.R1);
    case 1:
        return GpPt(1 - r.R2, 0.5);
    case 2:
        return GpPt(0.5, 1 - r.R3);
    default:
        return GpPt(r.R4, 0.5);
    }
}

void BuildSided(TGPExtPolygon &Outline, int32_t Kind)
{
    const TSidedKind &sided = SidedKind(Kind);
    const THalfValues r = HalfValues(Outline);
    const std::array<TGPPointF, 4> corners = SidedCorners(sided, r);
    // The part index equals the side number, which the side lists below and AdjustSided rely on.
    // The remainder leads the left side back to the first corner and closes the outline.
    for (int32_t side = 0; side < 4; ++side) {
        const TGPPointF &ps = corners[size_t(side)];
        const TGPPointF &pe = corners[size_t((side + 1) % 4)];
        if (SideCurved(sided, side))
            Outline.Add(std::make_unique<TGPPolyBezier3Part>(ps, SidedSupport(sided, r, side), pe,
                                                             &Outline));
        else
            Outline.AddLine(ps, pe);
    }
    // Only curved sides are entered in the side lists, each with its single part.
    if (sided.TopBottom) {
        Outline.SetTLParts({0});
        Outline.SetBLParts({2});
    }
    if (sided.LeftRight) {
        Outline.SetRLParts({1});
        Outline.SetLLParts({3});
    }
    // With just one pair of sides curved, the kind is edkHorz for top and bottom and edkVert for
    // left and right.
    Outline.SetDeformKind(sided.TopBottom && sided.LeftRight ? edkBoth
                              : sided.TopBottom              ? edkHorz
                                                             : edkVert);
    Outline.CalcInnerRect();
}

// Moves the support points (concave) or the corners (convex); the inner rectangle stays as the
// builder made it from the creation values.
void AdjustSided(TGPExtPolygon &Outline, int32_t Kind)
{
    // This check must come first: the code below addresses parts 0 to 3 and casts the curved ones
    // to TGPPolyBezier3Part without testing them.
    if (!HasBuilderParts(Outline, Kind))
        return;
    const TSidedKind &sided = SidedKind(Kind);
    const THalfValues r = HalfValues(Outline);
    if (sided.Convex) {
        const std::array<TGPPointF, 4> corners = SidedCorners(sided, r);
        // Each corner is the end of one part and the start of the next, so all four parts are
        // given both ends, the straight ones too. Moving only the curved sides would tear the
        // outline open.
        for (int32_t side = 0; side < 4; ++side)
            Outline.Part(side)->ChangePsAndPe(corners[size_t(side)],
                                              corners[size_t((side + 1) % 4)]);
    } else {
        // Concave corners stay on the unit square, so only support points change. Straight sides
        // are skipped because they were added as lines and have no support point to set.
        for (int32_t side = 0; side < 4; ++side)
            if (SideCurved(sided, side))
                static_cast<TGPPolyBezier3Part *>(Outline.Part(side))
                    ->SetSP(SidedSupport(sided, r, side));
    }
    Outline.RebuildPath(Outline.Scale());
}

// ---- Registration ----

using TRoundedGenerator = void (*)(TGPExtPolygon &, bool);

// Ties a generator to its kind. The four lists give, for each side, the indices of the parts that
// form it, so they must match the order in which the generator adds them.
void RegisterRounded(int32_t Kind,
                     TRoundedGenerator Generator,
                     const TIntegerDynArray &Top,
                     const TIntegerDynArray &Right,
                     const TIntegerDynArray &Bottom,
                     const TIntegerDynArray &Left)
{
    // Capturing by value copies the side lists; the references would not outlive the temporaries
    // they are called with.
    RegisterOutlineBuilder(Kind, [=](TGPExtPolygon &Outline) {
        Generator(Outline, false);
        Outline.SetDeformKind(edkBoth);
        Outline.SetTLParts(Top);
        Outline.SetRLParts(Right);
        Outline.SetBLParts(Bottom);
        Outline.SetLLParts(Left);
    });
    // The stored side lists name the builder's parts; a rebuild of an outline with other parts
    // would leave them pointing elsewhere.
    RegisterAdjustRoutine(Kind, [Kind, Generator](TGPExtPolygon &Outline) {
        if (HasBuilderParts(Outline, Kind))
            Generator(Outline, true);
    });
}

} // namespace

void AdjustRoundRect(TGPExtPolygon &Outline, bool Rebuild)
{
    const THalfValues r = HalfValues(Outline);
    const double k = QuarterArcFactor;
    // The generator appends parts, so the old ones have to go first, or a value change would add a
    // second outline to the first.
    Outline.ClearParts();
    // Lines get the even indices and corner arcs the odd ones, from arc 1 at the top right to arc
    // 7 at the top left. A radius of 0 shrinks its arc to a point, but the part is still added, so
    // the indices hold.
    Outline.AddLine(GpPt(r.R1, 0), GpPt(1 - r.R2, 0));
    // The support points lie on the edges of the square, k times the radius from the arc's ends
    // towards the corner, which makes the arc bulge outwards.
    AddCubic(Outline, GpPt(1 - r.R2, 0), GpPt(1 - r.R2 + k * r.R2, 0), GpPt(1, r.R2 - k * r.R2),
             GpPt(1, r.R2));
    Outline.AddLine(GpPt(1, r.R2), GpPt(1, 1 - r.R3));
    AddCubic(Outline, GpPt(1, 1 - r.R3), GpPt(1, 1 - r.R3 + k * r.R3), GpPt(1 - r.R3 + k * r.R3, 1),
             GpPt(1 - r.R3, 1));
    Outline.AddLine(GpPt(1 - r.R3, 1), GpPt(r.R4, 1));
    AddCubic(Outline, GpPt(r.R4, 1), GpPt(r.R4 - k * r.R4, 1), GpPt(0, 1 - r.R4 + k * r.R4),
             GpPt(0, 1 - r.R4));
    Outline.AddLine(GpPt(0, 1 - r.R4), GpPt(0, r.R1));
    AddCubic(Outline, GpPt(0, r.R1), GpPt(0, r.R1 - k * r.R1), GpPt(r.R1 - k * r.R1, 0),
             GpPt(r.R1, 0));
    FinishRebuild(Outline, Rebuild);
    // Two corners share each side of the inner rectangle, so the larger radius counts: a is for
    // the left, b the top, e the right and f the bottom. With R1 0.1 and R4 0.2, a is 0.2. The
    // negative e and f measure back from the corner (1, 1).
    const float a = float(std::max(r.R1, r.R4));
    const float b = float(std::max(r.R1, r.R2));
    const float e = float(std::max(r.R2, r.R3));
    const float f = float(std::max(r.R3, r.R4));
    Outline.SetInnerRect(ArcPoint(0, 0, a, b, -45), ArcPoint(1, 1, -e, -f, -45));
}

// Rounds only the top left and bottom right corners, using R1 and R3. The six parts are top,
// right, bottom right arc, bottom, left and top left arc.
void AdjustRoundRect1(TGPExtPolygon &Outline, bool Rebuild)
{
    const THalfValues r = HalfValues(Outline);
    const double k = QuarterArcFactor;
    Outline.ClearParts();
    Outline.AddLine(GpPt(r.R1, 0), GpPt(1, 0));
    Outline.AddLine(GpPt(1, 0), GpPt(1, 1 - r.R3));
    AddCubic(Outline, GpPt(1, 1 - r.R3), GpPt(1, 1 - r.R3 + k * r.R3), GpPt(1 - r.R3 + k * r.R3, 1),
             GpPt(1 - r.R3, 1));
    Outline.AddLine(GpPt(1 - r.R3, 1), GpPt(0, 1));
    Outline.AddLine(GpPt(0, 1), GpPt(0, r.R1));
    AddCubic(Outline, GpPt(0, r.R1), GpPt(0, r.R1 - k * r.R1), GpPt(r.R1 - k * r.R1, 0),
             GpPt(r.R1, 0));
    FinishRebuild(Outline, Rebuild);
    const float r1 = float(r.R1), r3 = float(r.R3);
    Outline.SetInnerRect(ArcPoint(0, 0, r1, r1, -45), ArcPoint(1, 1, -r3, -r3, -45));
}

// Rounds only the top right and bottom left corners, using R2 and R4. The arcs are parts 1 and 4.
void AdjustRoundRect2(TGPExtPolygon &Outline, bool Rebuild)
{
    const THalfValues r = HalfValues(Outline);
    const double k = QuarterArcFactor;
    Outline.ClearParts();
    Outline.AddLine(GpPt(0, 0), GpPt(1 - r.R2, 0));
    AddCubic(Outline, GpPt(1 - r.R2, 0), GpPt(1 - r.R2 + k * r.R2, 0), GpPt(1, r.R2 - k * r.R2),
             GpPt(1, r.R2));
    Outline.AddLine(GpPt(1, r.R2), GpPt(1, 1));
    Outline.AddLine(GpPt(1, 1), GpPt(r.R4, 1));
    AddCubic(Outline, GpPt(r.R4, 1), GpPt(r.R4 - k * r.R4, 1), GpPt(0, 1 - r.R4 + k * r.R4),
             GpPt(0, 1 - r.R4));
    Outline.AddLine(GpPt(0, 1 - r.R4), GpPt(0, 0));
    FinishRebuild(Outline, Rebuild);
    // The top left corner is square here, so its inset is taken from the neighbours: the width
    // from the bottom left radius, the height from the top right one.
    const float r2 = float(r.R2), r4 = float(r.R4);
    Outline.SetInnerRect(ArcPoint(0, 0, r4, r2, -45), ArcPoint(1, 1, -r2, -r4, -45));
}

void AdjustInvRoundRect(TGPExtPolygon &Outline, bool Rebuild)
{
    const THalfValues r = HalfValues(Outline);
    const double k = QuarterArcFactor;
    Outline.ClearParts();
    Outline.AddLine(GpPt(r.R1, 0), GpPt(1 - r.R2, 0));
    // The arc ends are those of AdjustRoundRect, but the support points lie inside the square, so
    // the arc curves around the corner itself and cuts a bite out of it. The part order is the
    // same too, so both kinds share the same side lists.
    AddCubic(Outline, GpPt(1 - r.R2, 0), GpPt(1 - r.R2, k * r.R2), GpPt(1 - k * r.R2, r.R2),
             GpPt(1, r.R2));
    Outline.AddLine(GpPt(1, r.R2), GpPt(1, 1 - r.R3));
    AddCubic(Outline, GpPt(1, 1 - r.R3), GpPt(1 - k * r.R3, 1 - r.R3), GpPt(1 - r.R3, 1 - k * r.R3),
             GpPt(1 - r.R3, 1));
    Outline.AddLine(GpPt(1 - r.R3, 1), GpPt(r.R4, 1));
    AddCubic(Outline, GpPt(r.R4, 1), GpPt(r.R4, 1 - k * r.R4), GpPt(k * r.R4, 1 - r.R4),
             GpPt(0, 1 - r.R4));
    Outline.AddLine(GpPt(0, 1 - r.R4), GpPt(0, r.R1));
    AddCubic(Outline, GpPt(0, r.R1), GpPt(k * r.R1, r.R1), GpPt(r.R1, k * r.R1), GpPt(r.R1, 0));
    FinishRebuild(Outline, Rebuild);
    // An arc of radius 0.2 around a corner meets the diagonal 0.2 times cos 45 degrees, about
    // 0.141, from either edge. The larger radius of the left pair sets one corner of the inner
    // rectangle, that of the right pair the other.
    const double m = std::max(r.R1, r.R4);
    const double n = std::max(r.R2, r.R3);
    Outline.SetInnerRect(TurnedAbout(GpPt(0, 0), GpPt(m, 0), 45),
                         TurnedAbout(GpPt(1, 1), GpPt(1 - n, 1), 45));
}

void AdjustRectHKoncav(TGPExtPolygon &Outline)
{
    AdjustSided(Outline, esfRectHKoncav);
}

void AdjustRectVKoncav(TGPExtPolygon &Outline)
{
    AdjustSided(Outline, esfRectVKoncav);
}

void AdjustRectKoncav(TGPExtPolygon &Outline)
{
    AdjustSided(Outline, esfRectKoncav);
}

void AdjustRectHKonvex(TGPExtPolygon &Outline)
{
    AdjustSided(Outline, esfRectHKonvex);
}

void AdjustRectVKonvex(TGPExtPolygon &Outline)
{
    AdjustSided(Outline, esfRectVKonvex);
}

void AdjustRectKonvex(TGPExtPolygon &Outline)
{
    AdjustSided(Outline, esfRectKonvex);
}

void RegisterRoundedRectShapes()
{
    // A corner arc is listed under both sides it joins: part 7, the top left arc, belongs to the
    // top and to the left.
    RegisterRounded(esfRoundRect, AdjustRoundRect, {7, 0, 1}, {1, 2, 3}, {3, 4, 5}, {5, 6, 7});
    RegisterRounded(esfRoundRect1, AdjustRoundRect1, {5, 0}, {1, 2}, {2, 3}, {4, 5});
    RegisterRounded(esfRoundRect2, AdjustRoundRect2, {0, 1}, {1, 2}, {3, 4}, {4, 5});
    RegisterRounded(esfInvRoundRect, AdjustInvRoundRect, {7, 0, 1}, {1, 2, 3}, {3, 4, 5},
                    {5, 6, 7});
    for (const TSidedKind &sided : SidedKinds) {
        // The kind is copied so that the stored lambdas hold a plain number rather than a
        // reference to the loop variable.
        const int32_t kind = sided.Kind;
        RegisterOutlineBuilder(kind, [kind](TGPExtPolygon &Outline) { BuildSided(Outline, kind); });
        RegisterAdjustRoutine(kind, [kind](TGPExtPolygon &Outline) { AdjustSided(Outline, kind); });
    }
}

} // namespace opv
