#include "shapes/catalogue/BubbleShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeNotation.h"

namespace opv {

namespace {

// The ice cone pointing down: a half disc of radius 0.25 on the cone. The support points sit at
// the quarter-arc factor times the radius from the arc ends.
const TOutlineNotation &EisTueteOOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.25f, 0.25f)
        .C(0.25f, 0.111929f, 0.361929f, 0.0f, 0.5f, 0.0f)
        .C(0.638071f, 0.0f, 0.75f, 0.111929f, 0.75f, 0.25f)
        .L(0.5f, 1.0f)
        .L(0.25f, 0.25f);
    // clang-format on
    return outline;
}

// The pentagon with its point up.
const TOutlineNotation &Sehnen5EckOOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0.0f)
        .L(1.0f, 0.75f)
        .L(0.8f, 1.0f)
        .L(0.2f, 1.0f)
        .L(0.0f, 0.75f)
        .L(0.5f, 0.0f);
    // clang-format on
    return outline;
}

// The oval speech bubble with its tail at the lower right, clockwise from the left-most point.
const TOutlineNotation &SprechBlase01Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.41f)
        .C(0.0f, 0.297f, 0.048f, 0.2f, 0.143f, 0.12f)
        .C(0.239f, 0.04f, 0.354f, 0.0f, 0.489f, 0.0f)
        .C(0.624f, 0.0f, 0.74f, 0.04f, 0.835f, 0.12f)
        .C(0.931f, 0.2f, 0.979f, 0.297f, 0.979f, 0.41f)
        .C(0.979f, 0.518f, 0.934f, 0.612f, 0.846f, 0.691f)
        .C(0.845f, 0.7f, 0.845f, 0.709f, 0.845f, 0.718f)
        .C(0.845f, 0.776f, 0.859f, 0.824f, 0.888f, 0.861f)
        .C(0.917f, 0.898f, 0.954f, 0.92f, 1.0f, 0.926f)
        .C(0.973f, 0.975f, 0.941f, 1.0f, 0.904f, 1.0f)
        .C(0.844f, 1.0f, 0.793f, 0.98f, 0.749f, 0.94f)
        .C(0.705f, 0.9f, 0.681f, 0.85f, 0.677f, 0.789f)
        .C(0.617f, 0.81f, 0.555f, 0.821f, 0.489f, 0.821f)
        .C(0.354f, 0.821f, 0.239f, 0.781f, 0.143f, 0.7f)
        .C(0.048f, 0.62f, 0.0f, 0.523f, 0.0f, 0.41f);
    // clang-format on
    return outline;
}

// The jagged burst: spike tips and inner corners alternate, clockwise from the right tip.
const TOutlineNotation &SprechBlase05Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.44f)
        .L(0.882f, 0.624f)
        .L(0.982f, 1.0f)
        .L(0.736f, 0.789f)
        .L(0.708f, 0.948f)
        .L(0.616f, 0.836f)
        .L(0.555f, 0.967f)
        .L(0.483f, 0.85f)
        .L(0.4f, 0.995f)
        .L(0.352f, 0.827f)
        .L(0.265f, 0.916f)
        .L(0.238f, 0.772f)
        .L(0.136f, 0.828f)
        .L(0.153f, 0.689f)
        .L(0.0f, 0.713f)
        .L(0.104f, 0.576f)
        .L(0.027f, 0.5f)
        .L(0.115f, 0.444f)
        .L(0.054f, 0.299f)
        .L(0.19f, 0.328f)
        .L(0.212f, 0.173f)
        .L(0.318f, 0.245f)
        .L(0.373f, 0.0f)
        .L(0.477f, 0.211f)
        .L(0.569f, 0.075f)
        .L(0.64f, 0.23f)
        .L(0.763f, 0.114f)
        .L(0.779f, 0.301f)
        .L(0.878f, 0.275f)
        .L(0.871f, 0.41f)
        .L(1.0f, 0.44f);
    // clang-format on
    return outline;
}

// The shield with three scallops on top, clockwise from the left edge.
const TOutlineNotation &Schild01Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.305f)
        .C(0.0f, 0.22f, 0.0f, 0.13f, 0.0f, 0.062f)
        .C(0.02f, 0.02f, 0.08f, 0.0f, 0.165f, 0.0f)
        .C(0.255f, 0.0f, 0.331f, 0.027f, 0.331f, 0.062f)
        .C(0.331f, 0.027f, 0.41f, 0.0f, 0.5f, 0.0f)
        .C(0.59f, 0.0f, 0.669f, 0.027f, 0.669f, 0.062f)
        .C(0.669f, 0.027f, 0.745f, 0.0f, 0.835f, 0.0f)
        .C(0.92f, 0.0f, 0.98f, 0.02f, 1.0f, 0.062f)
        .C(1.0f, 0.13f, 1.0f, 0.22f, 1.0f, 0.305f)
        .C(1.0f, 0.52f, 0.93f, 0.7f, 0.8f, 0.83f)
        .C(0.69f, 0.93f, 0.58f, 0.97f, 0.5f, 1.0f)
        .C(0.42f, 0.97f, 0.31f, 0.93f, 0.2f, 0.83f)
        .C(0.07f, 0.7f, 0.0f, 0.52f, 0.0f, 0.305f);
    // clang-format on
    return outline;
}

// The shield with cut top corners and a flat bottom with a small point, clockwise from the left
// edge.
const TOutlineNotation &Schild02Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.206f)
        .L(0.07f, 0.045f)
        .C(0.15f, 0.0f, 0.28f, 0.0f, 0.35f, 0.057f)
        .C(0.38f, 0.015f, 0.43f, 0.0f, 0.498f, 0.0f)
        .C(0.567f, 0.0f, 0.617f, 0.015f, 0.647f, 0.057f)
        .C(0.72f, 0.0f, 0.85f, 0.0f, 0.93f, 0.045f)
        .L(1.0f, 0.206f)
        .C(0.985f, 0.33f, 0.955f, 0.45f, 0.955f, 0.58f)
        .C(0.955f, 0.7f, 0.975f, 0.79f, 0.975f, 0.86f)
        .C(0.975f, 0.89f, 0.972f, 0.91f, 0.965f, 0.925f)
        .C(0.958f, 0.94f, 0.945f, 0.955f, 0.925f, 0.96f)
        .C(0.91f, 0.963f, 0.89f, 0.963f, 0.87f, 0.963f)
        .L(0.545f, 0.963f)
        .C(0.52f, 0.963f, 0.505f, 0.975f, 0.497f, 1.0f)
        .C(0.489f, 0.975f, 0.474f, 0.963f, 0.449f, 0.963f)
        .L(0.124f, 0.963f)
        .C(0.104f, 0.963f, 0.084f, 0.963f, 0.069f, 0.96f)
        .C(0.049f, 0.955f, 0.036f, 0.94f, 0.029f, 0.925f)
        .C(0.022f, 0.91f, 0.019f, 0.89f, 0.019f, 0.86f)
        .C(0.019f, 0.79f, 0.039f, 0.7f, 0.039f, 0.58f)
        .C(0.039f, 0.45f, 0.009f, 0.33f, 0.0f, 0.206f);
    // clang-format on
    return outline;
}

void BuildEisTueteO(TGPExtPolygon &Outline)
{
    EisTueteOOutline().AddTo(Outline);
    Outline.SetInnerRect(MakeGPPointF(PartMidPoint(*Outline.Part(3)).X, 0.04f),
                         PartMidPoint(*Outline.Part(2)));
}

// The other cones turn the first and begin at the turned cone's first edge after the disc.
void BuildEisTueteR(TGPExtPolygon &Outline)
{
    EisTueteOOutline().Mapped(TurnClockwise).StartingAt(3).AddTo(Outline);
    Outline.SetInnerRect(PartMidPoint(*Outline.Part(0)),
                         MakeGPPointF(0.96f, PartMidPoint(*Outline.Part(3)).Y));
}

void BuildEisTueteU(TGPExtPolygon &Outline)
{
    EisTueteOOutline().Mapped(Turn180).StartingAt(2).AddTo(Outline);
    Outline.SetInnerRect(PartMidPoint(*Outline.Part(0)),
                         MakeGPPointF(PartMidPoint(*Outline.Part(1)).X, 0.96f));
}

void BuildEisTueteL(TGPExtPolygon &Outline)
{
    EisTueteOOutline().Mapped(TurnCounterClockwise).StartingAt(2).AddTo(Outline);
    Outline.SetInnerRect(MakeGPPointF(0.04f, PartMidPoint(*Outline.Part(0)).Y),
                         PartMidPoint(*Outline.Part(1)));
}

void BuildSehnen5EckO(TGPExtPolygon &Outline)
{
    Sehnen5EckOOutline().AddTo(Outline);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({4, 0});
    Outline.SetBLParts({1, 2, 3});
    Outline.SetInnerRect(PartMidPoint(*Outline.Part(4)),
                         MakeGPPointF(PartMidPoint(*Outline.Part(0)).X, 1));
}

void BuildSehnen5EckR(TGPExtPolygon &Outline)
{
    Sehnen5EckOOutline().Mapped(TurnClockwise).StartingAt(3).AddTo(Outline);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({0, 1});
    Outline.SetBLParts({2, 3});
    Outline.SetInnerRect(MakeGPPointF(0, PartMidPoint(*Outline.Part(1)).Y),
                         PartMidPoint(*Outline.Part(2)));
}

void BuildSehnen5EckU(TGPExtPolygon &Outline)
{
    Sehnen5EckOOutline().Mapped(Turn180).StartingAt(1).AddTo(Outline);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({0, 1, 2});
    Outline.SetBLParts({3, 4});
    Outline.SetInnerRect(MakeGPPointF(PartMidPoint(*Outline.Part(4)).X, 0),
                         PartMidPoint(*Outline.Part(3)));
}

void BuildSehnen5EckL(TGPExtPolygon &Outline)
{
    Sehnen5EckOOutline().Mapped(TurnCounterClockwise).AddTo(Outline);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({0, 1});
    Outline.SetBLParts({3, 4});
    Outline.SetInnerRect(PartMidPoint(*Outline.Part(0)),
                         MakeGPPointF(1, PartMidPoint(*Outline.Part(4)).Y));
}

void BuildSprechBlase01(TGPExtPolygon &Outline)
{
    SprechBlase01Outline().AddTo(Outline);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({0, 1, 2, 3});
    Outline.SetBLParts({4, 11, 12, 13});
    Outline.SetInnerRectDirect(MakeGPRectF(0.11f, 0.13f, 0.75f, 0.55f));
}

// The mirror image of the first bubble, begun at the tail's tip. Four of its values were drawn
// apart from the exact mirror image; stored layouts carry them, so the builder keeps them.
void BuildSprechBlase02(TGPExtPolygon &Outline)
{
    SprechBlase01Outline().Mapped(MirrorLeftRight).Reversed().StartingAt(6).AddTo(Outline);
    const TGPPointF top = MakeGPPointF(0.51f, 0);
    const TGPPointF bottom = MakeGPPointF(0.51f, 0.821f);
    Outline.Part(5)->SetPe(top);
    Outline.Part(6)->SetPs(top);
    Outline.Part(9)->SetPe(bottom);
    Outline.Part(10)->SetPs(bottom);
    static_cast<TGPPolyBezier4Part *>(Outline.Part(5))->SetSP2(MakeGPPointF(0.375f, 0));
    static_cast<TGPPolyBezier4Part *>(Outline.Part(11))->SetSP2(MakeGPPointF(0.296f, 0.9f));
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({4, 5, 6, 7});
    Outline.SetBLParts({8, 9, 10, 3});
    Outline.SetInnerRectDirect(MakeGPRectF(0.14f, 0.13f, 0.75f, 0.55f));
}

void BuildSprechBlase05(TGPExtPolygon &Outline)
{
    SprechBlase05Outline().AddTo(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.13f, 0.26f, 0.72f, 0.54f));
}

// The mirror image of the burst, begun at its right tip. The text rectangle stays the first
// burst's own, not the mirrored one.
void BuildSprechBlase06(TGPExtPolygon &Outline)
{
    SprechBlase05Outline().Mapped(MirrorLeftRight).Reversed().StartingAt(16).AddTo(Outline);
    Outline.SetInnerRectDirect(MakeGPRectF(0.13f, 0.26f, 0.72f, 0.54f));
}

void BuildSchild01(TGPExtPolygon &Outline)
{
    Schild01Outline().AddTo(Outline);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({0, 1, 2, 3, 4, 5, 6, 7});
    Outline.SetBLParts({8, 9, 10, 11});
    Outline.SetInnerRectDirect(MakeGPRectF(0.12f, 0.07f, 0.76f, 0.67f));
}

void BuildSchild02(TGPExtPolygon &Outline)
{
    Schild02Outline().AddTo(Outline);
    Outline.SetDeformKind(edkHorz);
    Outline.SetTLParts({0, 1, 2, 3, 4, 5});
    Outline.SetBLParts({9, 10, 11, 12, 13, 14, 15, 16});
    Outline.SetInnerRectDirect(MakeGPRectF(0.12f, 0.09f, 0.76f, 0.83f));
}

} // namespace

void RegisterBubbleShapes()
{
    RegisterOutlineBuilder(esfEisTueteO, BuildEisTueteO);
    RegisterOutlineBuilder(esfEisTueteR, BuildEisTueteR);
    RegisterOutlineBuilder(esfEisTueteU, BuildEisTueteU);
    RegisterOutlineBuilder(esfEisTueteL, BuildEisTueteL);
    RegisterOutlineBuilder(esfSehnen5EckO, BuildSehnen5EckO);
    RegisterOutlineBuilder(esfSehnen5EckR, BuildSehnen5EckR);
    RegisterOutlineBuilder(esfSehnen5EckU, BuildSehnen5EckU);
    RegisterOutlineBuilder(esfSehnen5EckL, BuildSehnen5EckL);
    RegisterOutlineBuilder(esfSprechBlase01, BuildSprechBlase01);
    RegisterOutlineBuilder(esfSprechBlase02, BuildSprechBlase02);
    RegisterOutlineBuilder(esfSprechBlase05, BuildSprechBlase05);
    RegisterOutlineBuilder(esfSprechBlase06, BuildSprechBlase06);
    RegisterOutlineBuilder(esfSchild01, BuildSchild01);
    RegisterOutlineBuilder(esfSchild02, BuildSchild02);
}

} // namespace opv
