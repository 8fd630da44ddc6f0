#include "shapes/catalogue/EggShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeNotation.h"

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace eggs {

// The quarter-arc products of the eggs: a for the half width 0.5, b for the 0.6 towards the tip,
// c for the 0.4 towards the blunt end. Variant 2 forms its tip's support points from a alone.
constexpr float a = ArcOf05;
constexpr float b = ArcOf06;
constexpr float c = ArcOf04;

float V(double Plain, float Product)
{
    return Computed(Plain, Product);
}

// Eggs of variants 1 and 2 warp text both ways between the two arcs met at each side's extreme.
void SetEggSides(TGPExtPolygon &Outline,
                 const TIntegerDynArray &Top,
                 const TIntegerDynArray &Bottom,
                 const TIntegerDynArray &Right,
                 const TIntegerDynArray &Left)
{
    Outline.SetDeformKind(edkBoth);
    Outline.SetTLParts(Top);
    Outline.SetBLParts(Bottom);
    Outline.SetRLParts(Right);
    Outline.SetLLParts(Left);
}

// Variant 1 starts at its top point: top to right, right to bottom, bottom to left, left to top.
void SetVariant1Sides(TGPExtPolygon &Outline)
{
    SetEggSides(Outline, {3, 0}, {1, 2}, {0, 1}, {2, 3});
}

// Variant 2 starts at its left point: left to top, top to right, right to bottom, bottom to left.
void SetVariant2Sides(TGPExtPolygon &Outline)
{
    SetEggSides(Outline, {0, 1}, {2, 3}, {1, 2}, {3, 0});
}

void BuildEi1Unten(TGPExtPolygon &Outline)
{
    TOutlineNotation(0.5f, 0)
        .C(V(0.5, a), 0, 1, V(0.4, -c), 1, 0.4f)
        .C(1, V(0.4, b), V(0.5, a), 1, 0.5f, 1)
        .C(V(0.5, -a), 1, 0, V(0.4, b), 0, 0.4f)
        .C(0, V(0.4, -c), V(0.5, -a), 0, 0.5f, 0)
        .AddTo(Outline);
    SetVariant1Sides(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.14f, 0.121f, 0.721f, 0.707f));
}

// Turned from the egg with its tip down, but begun at its top point and with its own rectangle.
void BuildEi1Links(TGPExtPolygon &Outline)
{
    TOutlineNotation(0.6f, 0)
        .C(V(0.6, c), 0, 1, V(0.5, -a), 1, 0.5f)
        .C(1, V(0.5, a), V(0.6, c), 1, 0.6f, 1)
        .C(V(0.6, -b), 1, 0, V(0.5, a), 0, 0.5f)
        .C(0, V(0.5, -a), V(0.6, -b), 0, 0.6f, 0)
        .AddTo(Outline);
    SetVariant1Sides(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.178f, 0.146f, 0.712f, 0.707f));
}

// Variant 2: the blunt half of variant 1, the tip's support points moved so it comes to a point.
void BuildEi2Oben(TGPExtPolygon &Outline)
{
    TOutlineNotation(0, 0.6f)
        .C(0, V(0.6, -a), V(0.6, -a), 0, 0.5f, 0)
        .C(V(0.4, a), 0, 1, V(0.6, -a), 1, 0.6f)
        .C(1, V(0.6, c), V(0.5, a), 1, 0.5f, 1)
        .C(V(0.5, -a), 1, 0, V(0.6, c), 0, 0.6f)
        .AddTo(Outline);
    SetVariant2Sides(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.256f, 0.118f, 0.488f, 0.831f));
}

void BuildEi2Rechts(TGPExtPolygon &Outline)
{
    TOutlineNotation(0, 0.5f)
        .C(0, V(0.5, -a), V(0.4, -c), 0, 0.4f, 0)
        .C(V(0.4, a), 0, 1, V(0.6, -a), 1, 0.5f)
        .C(1, V(0.4, a), V(0.4, a), 1, 0.4f, 1)
        .C(V(0.4, -c), 1, 0, V(0.5, a), 0, 0.5f)
        .AddTo(Outline);
    SetVariant2Sides(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.086f, 0.177f, 0.716f, 0.645f));
}

void BuildEi2Unten(TGPExtPolygon &Outline)
{
    TOutlineNotation(0, 0.4f)
        .C(0, V(0.4, -c), V(0.5, -a), 0, 0.5f, 0)
        .C(V(0.5, a), 0, 1, V(0.4, -c), 1, 0.4f)
        .C(1, V(0.4, a), V(0.4, a), 1, 0.5f, 1)
        .C(V(0.6, -a), 1, 0, V(0.4, a), 0, 0.4f)
        .AddTo(Outline);
    SetVariant2Sides(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.176f, 0.09f, 0.648f, 0.704f));
}

void BuildEi2Links(TGPExtPolygon &Outline)
{
    TOutlineNotation(0, 0.5f)
        .C(0, V(0.6, -a), V(0.6, -a), 0, 0.6f, 0)
        .C(V(0.6, c), 0, 1, V(0.5, -a), 1, 0.5f)
        .C(1, V(0.5, a), V(0.6, c), 1, 0.6f, 1)
        .C(V(0.6, -a), 1, 0, V(0.4, a), 0, 0.5f)
        .AddTo(Outline);
    SetVariant2Sides(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.224f, 0.159f, 0.674f, 0.682f));
}

// Variant 3, drawn by hand with its tip down; the other directions are this outline turned.
TOutlineNotation Ei3Unten()
{
    TOutlineNotation egg(0, 0.409f);
    egg.C(0, 0.302f, 0.048f, 0.208f, 0.145f, 0.126f)
        .C(0.245f, 0.042f, 0.363f, 0, 0.5f, 0)
        .C(0.638f, 0, 0.756f, 0.042f, 0.856f, 0.126f)
        .C(0.952f, 0.208f, 1, 0.302f, 1, 0.409f)
        .C(1, 0.48f, 0.98f, 0.561f, 0.941f, 0.65f)
        .C(0.898f, 0.748f, 0.841f, 0.829f, 0.772f, 0.891f)
        .C(0.689f, 0.964f, 0.599f, 1, 0.5f, 1)
        .C(0.4f, 1, 0.31f, 0.964f, 0.227f, 0.891f)
        .C(0.157f, 0.829f, 0.101f, 0.749f, 0.059f, 0.651f)
        .C(0.02f, 0.562f, 0, 0.481f, 0, 0.409f);
    return egg;
}

// Variant 3 takes text unwarped in a rectangle of its own per direction.
void BuildEi3(TGPExtPolygon &Outline, const TPointMap &Map, const TGPRectF &Inner)
{
    Ei3Unten().Mapped(Map).AddTo(Outline);
    Outline.SetInnerRectDirect(Inner);
}

// The waning moon: from the lower horn's tip along the lit edge to the upper horn, then back
// along the hollow.
TOutlineNotation MondAb()
{
    TOutlineNotation moon(1, 0.696f);
    moon.C(0.957f, 0.789f, 0.893f, 0.862f, 0.807f, 0.917f)
        .C(0.721f, 0.972f, 0.626f, 1, 0.524f, 1)
        .C(0.38f, 1, 0.256f, 0.949f, 0.154f, 0.846f)
        .C(0.051f, 0.744f, 0, 0.621f, 0, 0.476f)
        .C(0, 0.374f, 0.027f, 0.28f, 0.082f, 0.194f)
        .C(0.137f, 0.107f, 0.211f, 0.043f, 0.304f, 0)
        .C(0.272f, 0.07f, 0.255f, 0.143f, 0.255f, 0.22f)
        .C(0.255f, 0.365f, 0.307f, 0.489f, 0.409f, 0.591f)
        .C(0.512f, 0.694f, 0.635f, 0.745f, 0.78f, 0.745f)
        .C(0.857f, 0.745f, 0.931f, 0.729f, 1, 0.696f);
    return moon;
}

} // namespace eggs
} // namespace

void RegisterEggShapes()
{
    using namespace eggs;
    RegisterOutlineBuilder(esfEi1Unten, BuildEi1Unten);
    RegisterOutlineBuilder(esfEi1Links, BuildEi1Links);
    RegisterOutlineBuilder(esfEi2Oben, BuildEi2Oben);
    RegisterOutlineBuilder(esfEi2Rechts, BuildEi2Rechts);
    RegisterOutlineBuilder(esfEi2Unten, BuildEi2Unten);
    RegisterOutlineBuilder(esfEi2Links, BuildEi2Links);
    RegisterOutlineBuilder(esfEi3Oben, [](TGPExtPolygon &Outline) {
        BuildEi3(Outline, Turn180, MakeGPRectF(0.136f, 0.203f, 0.728f, 0.665f));
    });
    RegisterOutlineBuilder(esfEi3Rechts, [](TGPExtPolygon &Outline) {
        BuildEi3(Outline, TurnCounterClockwise, MakeGPRectF(0.114f, 0.154f, 0.705f, 0.693f));
    });
    RegisterOutlineBuilder(esfEi3Unten, [](TGPExtPolygon &Outline) {
        BuildEi3(
            Outline, [](const TGPPointF &P) { return P; },
            MakeGPRectF(0.147f, 0.121f, 0.705f, 0.679f));
    });
    RegisterOutlineBuilder(esfEi3Links, [](TGPExtPolygon &Outline) {
        BuildEi3(Outline, TurnClockwise, MakeGPRectF(0.181f, 0.158f, 0.703f, 0.685f));
    });
    // The moons keep the whole square for their text, hollow included.
    RegisterOutlineBuilder(esfMondAb, [](TGPExtPolygon &Outline) { MondAb().AddTo(Outline); });
    RegisterOutlineBuilder(
        esfMondZu, [](TGPExtPolygon &Outline) { MondAb().Mapped(MirrorLeftRight).AddTo(Outline); });
}

} // namespace opv
