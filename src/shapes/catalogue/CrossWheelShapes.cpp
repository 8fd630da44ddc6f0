#include "shapes/catalogue/CrossWheelShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <vector>

namespace opv {

namespace {
namespace crosswheel {

// The outline of four runs: Run, then Run turned by 90 degrees clockwise about the centre three
// times over, each run beginning exactly where the one before ends and the last ending at the
// first start.
TOutlineNotation FourRuns(TPartTable Run)
{
    TOutlineNotation turned = TableOutline(Run);
    TOutlineChain chain;
    chain.Table(Run);
    for (int32_t run = 2; run <= 4; ++run) {
        turned = turned.Mapped(TurnClockwise);
        chain.Parts(turned, 1, turned.PartCount());
    }
    return chain.Finished();
}

// ---- Kind 359: the Celtic cross ----

// The crossing lies at (0.5, 0.3835): the mirror in the crosswise line through it, and the half
// turn about it.
TGPPointF MirrorAboutCrossing(const TGPPointF &P)
{
    return MirrorInLevel(0.3835)(P);
}

TGPPointF TurnAboutCrossing(const TGPPointF &P)
{
    return MirrorAboutCrossing(MirrorLeftRight(P));
}

// The lower right opening of the ring, anticlockwise from the edge of the lower arm.
constexpr TTablePart LowerRightOpening[] = {
    // clang-format off
    {1, 'C', {0.565f, 0.561f}, {0.648f, 0.540f}, {0.703f, 0.498f}, {0.730f, 0.434f}},
    {2, 'L', {0.730f, 0.434f}, {}, {}, {0.653f, 0.434f}},
    {3, 'L', {0.653f, 0.434f}, {}, {}, {0.580f, 0.409f}},
    {4, 'C', {0.580f, 0.409f}, {0.569f, 0.425f}, {0.554f, 0.437f}, {0.533f, 0.445f}},
    {5, 'L', {0.533f, 0.445f}, {}, {}, {0.565f, 0.501f}},
    {6, 'L', {0.565f, 0.501f}, {}, {}, {0.565f, 0.561f}},
    // clang-format on
};
// The cross with its ring, clockwise from where the left arm leaves the ring.
constexpr TTablePart CrossEdge[] = {
    // clang-format off
    {1, 'L', {0.136f, 0.434f}, {}, {}, {0.000f, 0.434f}},
    {2, 'L', {0.000f, 0.434f}, {}, {}, {0.000f, 0.333f}},
    {3, 'L', {0.000f, 0.333f}, {}, {}, {0.136f, 0.333f}},
    {4, 'C', {0.136f, 0.333f}, {0.175f, 0.211f}, {0.275f, 0.134f}, {0.435f, 0.104f}},
    {5, 'L', {0.435f, 0.104f}, {}, {}, {0.435f, 0.000f}},
    {6, 'L', {0.435f, 0.000f}, {}, {}, {0.565f, 0.000f}},
    {7, 'L', {0.565f, 0.000f}, {}, {}, {0.565f, 0.105f}},
    {8, 'C', {0.565f, 0.105f}, {0.725f, 0.135f}, {0.825f, 0.212f}, {0.864f, 0.333f}},
    {9, 'L', {0.864f, 0.333f}, {}, {}, {1.000f, 0.333f}},
    {10, 'L', {1.000f, 0.333f}, {}, {}, {1.000f, 0.434f}},
    {11, 'L', {1.000f, 0.434f}, {}, {}, {0.864f, 0.434f}},
    {12, 'C', {0.864f, 0.434f}, {0.825f, 0.556f}, {0.725f, 0.632f}, {0.565f, 0.663f}},
    {13, 'L', {0.565f, 0.663f}, {}, {}, {0.565f, 1.000f}},
    {14, 'L', {0.565f, 1.000f}, {}, {}, {0.435f, 1.000f}},
    {15, 'L', {0.435f, 1.000f}, {}, {}, {0.435f, 0.663f}},
    {16, 'C', {0.435f, 0.663f}, {0.275f, 0.632f}, {0.175f, 0.556f}, {0.136f, 0.434f}},
    // clang-format on
};
// The upper right opening: nearly the lower right one's mirror image, but its arc stops short of
// the upper arm and a straight part leads on to it.
constexpr TTablePart UpperRightOpening[] = {
    // clang-format off
    {1, 'C', {0.533f, 0.322f}, {0.554f, 0.330f}, {0.569f, 0.342f}, {0.580f, 0.358f}},
    {2, 'L', {0.580f, 0.358f}, {}, {}, {0.653f, 0.333f}},
    {3, 'L', {0.653f, 0.333f}, {}, {}, {0.730f, 0.333f}},
    {4, 'C', {0.730f, 0.333f}, {0.709f, 0.284f}, {0.663f, 0.244f}, {0.592f, 0.214f}},
    {5, 'L', {0.592f, 0.214f}, {}, {}, {0.565f, 0.207f}},
    {6, 'L', {0.565f, 0.207f}, {}, {}, {0.565f, 0.266f}},
    {7, 'L', {0.565f, 0.266f}, {}, {}, {0.533f, 0.322f}},
    // clang-format on
};

// The lower right opening comes first; the text rectangle, empty, is its.
void BuildKeltischesKreuz(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        TableOutline(LowerRightOpening),
        TableOutline(CrossEdge),
        TOutlineChain().Mirrored(LowerRightOpening, {2, 1, 6, 5, 4, 3}, MirrorLeftRight).Finished(),
        TableOutline(LowerRightOpening).Mapped(TurnAboutCrossing).StartingAt(3),
        TableOutline(UpperRightOpening),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 360: the steering wheel ----

// A quarter of the rim, clockwise from just left of the bottom knob: round the lower left knob
// and the left knob.
constexpr TTablePart WheelRimRun[] = {
    // clang-format off
    {1, 'C', {0.481f, 0.903f}, {0.384f, 0.899f}, {0.300f, 0.864f}, {0.228f, 0.798f}},
    {2, 'C', {0.228f, 0.798f}, {0.231f, 0.808f}, {0.232f, 0.815f}, {0.232f, 0.820f}},
    {3, 'C', {0.232f, 0.820f}, {0.232f, 0.852f}, {0.215f, 0.868f}, {0.182f, 0.868f}},
    {4, 'C', {0.182f, 0.868f}, {0.148f, 0.868f}, {0.132f, 0.852f}, {0.132f, 0.818f}},
    {5, 'C', {0.132f, 0.818f}, {0.132f, 0.785f}, {0.148f, 0.768f}, {0.180f, 0.768f}},
    {6, 'C', {0.180f, 0.768f}, {0.185f, 0.768f}, {0.192f, 0.769f}, {0.201f, 0.771f}},
    {7, 'C', {0.201f, 0.771f}, {0.136f, 0.700f}, {0.101f, 0.616f}, {0.097f, 0.519f}},
    {8, 'C', {0.097f, 0.519f}, {0.084f, 0.540f}, {0.069f, 0.550f}, {0.050f, 0.550f}},
    {9, 'C', {0.050f, 0.550f}, {0.017f, 0.550f}, {0.000f, 0.534f}, {0.000f, 0.500f}},
    {10, 'C', {0.000f, 0.500f}, {0.000f, 0.466f}, {0.017f, 0.450f}, {0.050f, 0.450f}},
    {11, 'C', {0.050f, 0.450f}, {0.069f, 0.450f}, {0.085f, 0.460f}, {0.097f, 0.480f}},
    // clang-format on
};
// The opening between the left and the upper left spoke, anticlockwise from the hub: out along
// the beads of the upper left spoke, along the rim, in along the beads of the left spoke.
constexpr TTablePart WheelOpening[] = {
    // clang-format off
    {1, 'C', {0.382f, 0.448f}, {0.364f, 0.438f}, {0.354f, 0.423f}, {0.352f, 0.402f}},
    {2, 'C', {0.352f, 0.402f}, {0.322f, 0.398f}, {0.306f, 0.381f}, {0.302f, 0.352f}},
    {3, 'C', {0.302f, 0.352f}, {0.281f, 0.349f}, {0.265f, 0.339f}, {0.255f, 0.321f}},
    {4, 'C', {0.255f, 0.321f}, {0.228f, 0.362f}, {0.210f, 0.406f}, {0.201f, 0.453f}},
    {5, 'C', {0.201f, 0.453f}, {0.210f, 0.451f}, {0.217f, 0.450f}, {0.222f, 0.450f}},
    {6, 'C', {0.222f, 0.450f}, {0.232f, 0.450f}, {0.243f, 0.455f}, {0.255f, 0.464f}},
    {7, 'C', {0.255f, 0.464f}, {0.267f, 0.455f}, {0.279f, 0.450f}, {0.291f, 0.450f}},
    {8, 'C', {0.291f, 0.450f}, {0.302f, 0.450f}, {0.314f, 0.455f}, {0.326f, 0.464f}},
    {9, 'C', {0.326f, 0.464f}, {0.338f, 0.455f}, {0.349f, 0.450f}, {0.358f, 0.450f}},
    {10, 'C', {0.358f, 0.450f}, {0.364f, 0.450f}, {0.371f, 0.451f}, {0.380f, 0.453f}},
    {11, 'L', {0.380f, 0.453f}, {}, {}, {0.382f, 0.448f}},
    // clang-format on
};

constexpr TEllipse HubHole {0.5, 0.5, 0.067, 0.067};

std::vector<TOutlineNotation> WheelOutlines()
{
    const TOutlineNotation leftUpper = TableOutline(WheelOpening);
    const TOutlineNotation leftLower = MirroredOutline(leftUpper, MirrorTopBottom, 10);
    const TOutlineNotation bottomLeft = leftUpper.Mapped(TurnCounterClockwise);
    const TOutlineNotation topLeft = MirroredOutline(bottomLeft, MirrorTopBottom, 10);
    constexpr TArcRule Arc = TArcRule::Circle;
    return {
        FourRuns(WheelRimRun),
        leftUpper,
        leftLower,
        bottomLeft,
        topLeft,
        TOutlineChain()
            .StartAt({0.500f, 0.567f})
            .ArcTo(HubHole, {0.548f, 0.548f}, Arc)
            .ArcTo(HubHole, {0.567f, 0.500f}, Arc)
            .ArcTo(HubHole, {0.548f, 0.453f}, Arc)
            .ArcTo(HubHole, {0.500f, 0.433f}, Arc)
            .ArcTo(HubHole, {0.453f, 0.453f}, Arc)
            .ArcTo(HubHole, {0.433f, 0.500f}, Arc)
            .ArcTo(HubHole, {0.453f, 0.548f}, Arc)
            .ArcTo(HubHole, {0.500f, 0.567f}, Arc)
            .Finished(),
        MirroredOutline(leftUpper, MirrorLeftRight, 11),
        MirroredOutline(leftLower, MirrorLeftRight, 11),
        MirroredOutline(bottomLeft, MirrorLeftRight, 11),
        MirroredOutline(topLeft, MirrorLeftRight, 11),
    };
}

void BuildSteuerrad(TGPExtPolygons &Shape)
{
    static const std::vector<TOutlineNotation> outlines = WheelOutlines();
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 361: the looped square ----

// A quarter of the outer edge, clockwise from where the right band meets the lower one: out to
// the lower right loop, round three quarters of it, and on along the lower band.
constexpr TTablePart LoopedSquareRun[] = {
    // clang-format off
    {1, 'L', {0.700f, 0.599f}, {}, {}, {0.800f, 0.599f}},
    {2, 'C', {0.800f, 0.599f}, {0.855f, 0.599f}, {0.902f, 0.619f}, {0.941f, 0.659f}},
    {3, 'C', {0.941f, 0.659f}, {0.980f, 0.698f}, {1.000f, 0.745f}, {1.000f, 0.800f}},
    {4, 'C', {1.000f, 0.800f}, {1.000f, 0.854f}, {0.980f, 0.901f}, {0.941f, 0.941f}},
    {5, 'C', {0.941f, 0.941f}, {0.902f, 0.980f}, {0.855f, 1.000f}, {0.800f, 1.000f}},
    {6, 'C', {0.800f, 1.000f}, {0.746f, 1.000f}, {0.699f, 0.980f}, {0.659f, 0.941f}},
    {7, 'C', {0.659f, 0.941f}, {0.620f, 0.902f}, {0.600f, 0.855f}, {0.600f, 0.800f}},
    {8, 'L', {0.600f, 0.800f}, {}, {}, {0.600f, 0.700f}},
    {9, 'L', {0.600f, 0.700f}, {}, {}, {0.400f, 0.700f}},
    // clang-format on
};
// The hole of the upper right loop, anticlockwise from where the outer edges of the bands meet.
constexpr TTablePart LoopHole[] = {
    // clang-format off
    {1, 'L', {0.700f, 0.300f}, {}, {}, {0.800f, 0.300f}},
    {2, 'C', {0.800f, 0.300f}, {0.827f, 0.300f}, {0.851f, 0.290f}, {0.871f, 0.270f}},
    {3, 'C', {0.871f, 0.270f}, {0.890f, 0.251f}, {0.900f, 0.227f}, {0.900f, 0.200f}},
    {4, 'C', {0.900f, 0.200f}, {0.900f, 0.173f}, {0.890f, 0.150f}, {0.871f, 0.130f}},
    {5, 'C', {0.871f, 0.130f}, {0.851f, 0.111f}, {0.827f, 0.101f}, {0.800f, 0.101f}},
    {6, 'C', {0.800f, 0.101f}, {0.773f, 0.101f}, {0.749f, 0.111f}, {0.729f, 0.130f}},
    {7, 'C', {0.729f, 0.130f}, {0.710f, 0.150f}, {0.700f, 0.173f}, {0.700f, 0.200f}},
    {8, 'L', {0.700f, 0.200f}, {}, {}, {0.700f, 0.300f}},
    // clang-format on
};

void BuildSkandSymbol(TGPExtPolygons &Shape)
{
    static const TOutlineNotation upperRight = TableOutline(LoopHole);
    static const TOutlineNotation outlines[] = {
        FourRuns(LoopedSquareRun),
        upperRight,
        upperRight.Mapped(Turn180),
        upperRight.Mapped(TurnCounterClockwise),
        upperRight.Mapped(TurnClockwise),
        TOutlineChain()
            .Polygon({{0.600f, 0.599f}, {0.600f, 0.401f}, {0.400f, 0.401f}, {0.400f, 0.599f}})
            .Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

} // namespace crosswheel
} // namespace

void RegisterCrossWheelShapes()
{
    RegisterShapeBuilder(esfKeltischesKreuz, crosswheel::BuildKeltischesKreuz);
    RegisterShapeBuilder(esfSteuerrad, crosswheel::BuildSteuerrad);
    RegisterShapeBuilder(esfSkandSymbol, crosswheel::BuildSkandSymbol);
}

} // namespace opv
