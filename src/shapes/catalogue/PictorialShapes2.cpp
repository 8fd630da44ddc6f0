#include "shapes/catalogue/PictorialShapes2.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <vector>

namespace opv {

namespace {
namespace pictorial2 {

constexpr TArcRule Arc = TArcRule::Proportional;

// The ellipse that fills the box from (Left, Top) to (Right, Bottom).
constexpr TEllipse FillingBox(double Left, double Top, double Right, double Bottom)
{
    return TEllipse {(Left + Right) / 2, (Top + Bottom) / 2, (Right - Left) / 2,
                     (Bottom - Top) / 2};
}

// ---- Kind 351: the hourglass ----

// The frame with the glass, clockwise from its lower right corner, and the two openings that cut
// the glass out of it.
void BuildSanduhr(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Polygon({{1.000f, 1.000f},
                      {0.000f, 1.000f},
                      {0.000f, 0.901f},
                      {0.062f, 0.901f},
                      {0.062f, 0.099f},
                      {0.000f, 0.099f},
                      {0.000f, 0.000f},
                      {1.000f, 0.000f},
                      {1.000f, 0.099f},
                      {0.938f, 0.099f},
                      {0.938f, 0.901f},
                      {1.000f, 0.901f}})
            .Finished(),
        TOutlineChain().Polygon({{0.813f, 0.864f}, {0.813f, 0.135f}, {0.547f, 0.500f}}).Finished(),
        TOutlineChain().Polygon({{0.453f, 0.500f}, {0.187f, 0.135f}, {0.187f, 0.864f}}).Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 352: the cherries ----

// The leaf, clockwise from its lower tip.
constexpr TTablePart CherryLeaf[] = {
    // clang-format off
    {1, 'C', {0.903f, 0.410f}, {0.881f, 0.408f}, {0.848f, 0.403f}, {0.805f, 0.394f}},
    {2, 'C', {0.805f, 0.394f}, {0.745f, 0.374f}, {0.693f, 0.329f}, {0.650f, 0.260f}},
    {3, 'C', {0.650f, 0.260f}, {0.607f, 0.193f}, {0.586f, 0.126f}, {0.586f, 0.060f}},
    {4, 'C', {0.586f, 0.060f}, {0.586f, 0.046f}, {0.588f, 0.033f}, {0.591f, 0.020f}},
    {5, 'C', {0.591f, 0.020f}, {0.797f, 0.068f}, {0.901f, 0.197f}, {0.903f, 0.410f}},
    // clang-format on
};

// Both cherries with their stems, clockwise from the right cherry's rightmost point: around the
// right cherry, up the inner edges of the stems and down again, around the left cherry, up the
// outer edges to the tip where the stems meet and down to the right cherry.
constexpr TOnCurveStep Cherries[] = {
    // clang-format off
    {'C', {0.934f, 0.932f}},
    {'C', {0.786f, 1.000f}},
    {'C', {0.641f, 0.945f}},
    {'C', {0.564f, 0.815f}},
    {'C', {0.583f, 0.750f}},
    {'C', {0.634f, 0.710f}, Corner},
    {'C', {0.458f, 0.523f}},
    {'C', {0.393f, 0.271f}},
    {'C', {0.413f, 0.130f}, Corner},
    {'C', {0.253f, 0.292f}},
    {'C', {0.193f, 0.514f}},
    {'C', {0.207f, 0.624f}, Corner},
    {'C', {0.293f, 0.582f}},
    {'C', {0.402f, 0.654f}},
    {'C', {0.436f, 0.789f}},
    {'C', {0.370f, 0.940f}},
    {'C', {0.211f, 1.000f}},
    {'C', {0.060f, 0.926f}},
    {'C', {0.000f, 0.766f}},
    {'C', {0.031f, 0.681f}},
    {'C', {0.107f, 0.644f}},
    {'C', {0.141f, 0.649f}, Corner},
    {'C', {0.122f, 0.514f}},
    {'C', {0.217f, 0.216f}},
    {'C', {0.465f, 0.028f}},
    {'L', {0.545f, 0.000f}, Corner},
    {'C', {0.487f, 0.131f}},
    {'C', {0.464f, 0.271f}},
    {'C', {0.525f, 0.497f}},
    {'C', {0.691f, 0.660f}, Corner},
    {'C', {0.725f, 0.584f}},
    {'C', {0.801f, 0.554f}},
    {'C', {0.939f, 0.630f}},
    {'C', {1.000f, 0.779f}},
    // clang-format on
};

void BuildKirschen(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        TableOutline(CherryLeaf),
        OutlineThroughPoints({1.000f, 0.779f}, Cherries),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 353: the fish hook ----

constexpr TEllipse HookEye {0.763, 0.138, 0.237, 0.138};
constexpr TEllipse HookOuterBend = FillingBox(0.000, 0.504, 0.847, 1.000);
constexpr TEllipse HookInnerBend = FillingBox(0.162, 0.600, 0.680, 0.904);
constexpr TEllipse HookEyeOpening = FillingBox(0.680, 0.090, 0.845, 0.187);

// The hook, clockwise from the eye's rightmost point: down the shank, round the bend, up to the
// point, down the barb, back round the inside of the bend and up the shank into the eye.
TOutlineNotation Hook()
{
    return TOutlineChain()
        .StartAt({1.000f, 0.138f})
        .ArcTo(HookEye, {0.958f, 0.217f}, Arc)
        .ArcTo(HookEye, {0.847f, 0.268f}, Arc)
        .LineTo({0.847f, 0.752f})
        .ArcTo(HookOuterBend, {0.722f, 0.927f}, Arc)
        .ArcTo(HookOuterBend, {0.423f, 1.000f}, Arc)
        .ArcTo(HookOuterBend, {0.123f, 0.927f}, Arc)
        .ArcTo(HookOuterBend, {0.000f, 0.752f}, Arc)
        .LineTo({0.000f, 0.630f})
        .LineTo({0.000f, 0.444f})
        .LineTo({0.248f, 0.695f})
        .LineTo({0.162f, 0.694f})
        .LineTo({0.162f, 0.752f})
        .ArcTo(HookInnerBend, {0.239f, 0.859f}, Arc)
        .ArcTo(HookInnerBend, {0.423f, 0.904f}, Arc)
        .ArcTo(HookInnerBend, {0.605f, 0.859f}, Arc)
        .ArcTo(HookInnerBend, {0.680f, 0.752f}, Arc)
        .LineTo({0.681f, 0.268f})
        .ArcTo(HookEye, {0.570f, 0.217f}, Arc)
        .ArcTo(HookEye, {0.527f, 0.138f}, Arc)
        .ArcTo(HookEye, {0.597f, 0.041f}, Arc)
        .ArcTo(HookEye, {0.763f, 0.000f}, Arc)
        .ArcTo(HookEye, {0.931f, 0.041f}, Arc)
        .ArcTo(HookEye, {1.000f, 0.138f}, Arc)
        .Finished();
}

void BuildAngelhaken(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        Hook(),
        TOutlineChain().ArcsRound(HookEyeOpening, {0.763f, 0.090f}, 270, -45, 8, Arc).Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 354: the anchor ----

constexpr TEllipse AnchorUnderside {0.500, 0.398, 0.602, 0.602};
constexpr TEllipse AnchorArms {0.500, 0.398, 0.478, 0.478};
constexpr TEllipse AnchorRing = FillingBox(0.363, 0.000, 0.638, 0.268);
constexpr TEllipse AnchorRingOpening = FillingBox(0.459, 0.093, 0.542, 0.175);

// The anchor, clockwise from the point of the right fluke: under the arms, round the left fluke,
// up the shank past the stock into the ring and down the other side. The stock reaches farther
// to the right than to the left.
TOutlineNotation Anchor()
{
    return TOutlineChain()
        .StartAt({1.000f, 0.663f})
        .LineTo({0.935f, 0.901f})
        .LineTo({0.889f, 0.857f})
        .ArcTo(AnchorUnderside, {0.500f, 1.000f}, Arc)
        .ArcTo(AnchorUnderside, {0.110f, 0.857f}, Arc)
        .LineTo({0.065f, 0.900f})
        .LineTo({0.000f, 0.663f})
        .LineTo({0.244f, 0.727f})
        .LineTo({0.200f, 0.769f})
        .ArcTo(AnchorArms, {0.437f, 0.873f}, Arc)
        .LineTo({0.437f, 0.443f})
        .LineTo({0.316f, 0.443f})
        .LineTo({0.316f, 0.320f})
        .LineTo({0.437f, 0.320f})
        .LineTo({0.437f, 0.253f})
        .ArcTo(AnchorRing, {0.363f, 0.134f}, Arc)
        .ArcTo(AnchorRing, {0.403f, 0.040f}, Arc)
        .ArcTo(AnchorRing, {0.500f, 0.000f}, Arc)
        .ArcTo(AnchorRing, {0.598f, 0.040f}, Arc)
        .ArcTo(AnchorRing, {0.638f, 0.134f}, Arc)
        .ArcTo(AnchorRing, {0.564f, 0.253f}, Arc)
        .LineTo({0.564f, 0.320f})
        .LineTo({0.701f, 0.320f})
        .LineTo({0.701f, 0.443f})
        .LineTo({0.564f, 0.443f})
        .LineTo({0.564f, 0.873f})
        .ArcTo(AnchorArms, {0.799f, 0.769f}, Arc)
        .LineTo({0.756f, 0.727f})
        .LineTo({1.000f, 0.663f})
        .Finished();
}

void BuildAnker(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        Anchor(),
        TOutlineChain().ArcsRound(AnchorRingOpening, {0.500f, 0.093f}, 270, -45, 8, Arc).Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 355: the bomb ----

constexpr TEllipse BombBody = FillingBox(0.000, 0.319, 0.523, 1.000);

// The fuse from where it leaves the neck to where it returns to it, closed by the neck's top:
// the cord rises, arches to the right and ends in a blunt tip, then returns along its lower edge.
constexpr TOnCurveStep Fuse[] = {
    // clang-format off
    {'L', {0.238f, 0.212f}},
    {'C', {0.271f, 0.101f}},
    {'C', {0.352f, 0.055f}},
    {'C', {0.507f, 0.158f}},
    {'L', {0.534f, 0.187f}},
    {'C', {0.688f, 0.293f}},
    {'C', {0.738f, 0.273f}},
    {'C', {0.750f, 0.270f}},
    {'C', {0.773f, 0.293f}},
    {'C', {0.746f, 0.338f}},
    {'C', {0.684f, 0.357f}},
    {'C', {0.502f, 0.237f}},
    {'L', {0.474f, 0.207f}},
    {'C', {0.351f, 0.119f}},
    {'C', {0.286f, 0.226f}, Corner},
    {'L', {0.238f, 0.226f}, Corner},
    // clang-format on
};

// The body, the neck and the fuse, clockwise from the neck's top right corner. The fuse's tip
// rounds close to the corner of its ends so that the burning end stays full.
TOutlineNotation Bomb()
{
    const TOutlineNotation fuse = OutlineThroughPoints({0.238f, 0.226f}, Fuse);
    return TOutlineChain()
        .StartAt({0.347f, 0.250f})
        .LineTo({0.347f, 0.338f})
        .CubicTo({0.464f, 0.400f}, {0.523f, 0.508f}, {0.523f, 0.659f})
        .ArcTo(BombBody, {0.447f, 0.900f}, Arc)
        .ArcTo(BombBody, {0.261f, 1.000f}, Arc)
        .ArcTo(BombBody, {0.077f, 0.900f}, Arc)
        .ArcTo(BombBody, {0.000f, 0.660f}, Arc)
        .CubicTo({0.000f, 0.513f}, {0.059f, 0.405f}, {0.177f, 0.338f})
        .LineTo({0.177f, 0.250f})
        .CubicTo({0.193f, 0.239f}, {0.213f, 0.231f}, {0.238f, 0.226f})
        .Parts(fuse, 1, 8)
        .CubicTo({0.769f, 0.270f}, {0.773f, 0.274f}, {0.773f, 0.293f})
        .Parts(fuse, 10, 15)
        .CubicTo({0.308f, 0.232f}, {0.328f, 0.240f}, {0.347f, 0.250f})
        .Finished();
}

// The sparks round the burning tip, each from its base to its point.
constexpr TGPPointF Sparks[][3] = {
    // clang-format off
    {{0.580f, 0.021f}, {0.600f, 0.000f}, {0.721f, 0.208f}},
    {{0.751f, 0.000f}, {0.776f, 0.000f}, {0.764f, 0.189f}},
    {{0.926f, 0.000f}, {0.946f, 0.020f}, {0.808f, 0.209f}},
    {{0.971f, 0.213f}, {0.975f, 0.243f}, {0.830f, 0.261f}},
    {{1.000f, 0.437f}, {0.988f, 0.463f}, {0.822f, 0.319f}},
    {{0.847f, 0.528f}, {0.823f, 0.539f}, {0.787f, 0.356f}},
    {{0.680f, 0.606f}, {0.657f, 0.595f}, {0.740f, 0.355f}},
    // clang-format on
};

std::vector<TOutlineNotation> BombOutlines()
{
    std::vector<TOutlineNotation> outlines {Bomb()};
    for (const auto &spark : Sparks)
        outlines.push_back(TOutlineChain().Polygon({spark[0], spark[1], spark[2]}).Finished());
    return outlines;
}

void BuildBombe(TGPExtPolygons &Shape)
{
    static const std::vector<TOutlineNotation> outlines = BombOutlines();
    AddOutlines(Shape, outlines, TGPRectF {0.075f, 0.403f, 0.359f, 0.514f});
}

// ---- Kind 356: the pirate symbol ----

// The skull, clockwise from its lower edge right of the teeth: the teeth, the left cheek, the
// cranium as one smooth dome, the right cheek.
constexpr TOnCurveStep Skull[] = {
    // clang-format off
    {'L', {0.603f, 0.491f}, Corner},
    {'C', {0.501f, 0.499f}},
    {'C', {0.444f, 0.497f}},
    {'C', {0.399f, 0.491f}, Corner},
    {'L', {0.379f, 0.458f}, Corner},
    {'L', {0.239f, 0.415f}, Corner},
    {'L', {0.226f, 0.361f}},
    {'C', {0.184f, 0.301f}},
    {'C', {0.153f, 0.193f}},
    {'C', {0.249f, 0.053f}},
    {'C', {0.501f, 0.000f}},
    {'C', {0.752f, 0.053f}},
    {'C', {0.848f, 0.193f}},
    {'C', {0.785f, 0.338f}},
    {'C', {0.775f, 0.361f}},
    {'L', {0.762f, 0.415f}, Corner},
    {'L', {0.623f, 0.458f}, Corner},
    // clang-format on
};

// The lower jaw, clockwise from its upper right corner.
constexpr TTablePart Jaw[] = {
    // clang-format off
    {1, 'L', {0.688f, 0.473f}, {}, {}, {0.663f, 0.537f}},
    {2, 'L', {0.663f, 0.537f}, {}, {}, {0.603f, 0.571f}},
    {3, 'C', {0.603f, 0.571f}, {0.592f, 0.584f}, {0.578f, 0.594f}, {0.561f, 0.601f}},
    {4, 'C', {0.561f, 0.601f}, {0.543f, 0.607f}, {0.523f, 0.611f}, {0.499f, 0.611f}},
    {5, 'C', {0.499f, 0.611f}, {0.451f, 0.611f}, {0.417f, 0.597f}, {0.395f, 0.571f}},
    {6, 'L', {0.395f, 0.571f}, {}, {}, {0.334f, 0.537f}},
    {7, 'L', {0.334f, 0.537f}, {}, {}, {0.309f, 0.473f}},
    {8, 'L', {0.309f, 0.473f}, {}, {}, {0.345f, 0.467f}},
    {9, 'C', {0.345f, 0.467f}, {0.349f, 0.474f}, {0.352f, 0.479f}, {0.354f, 0.482f}},
    {10, 'C', {0.354f, 0.482f}, {0.369f, 0.505f}, {0.386f, 0.520f}, {0.404f, 0.527f}},
    {11, 'C', {0.404f, 0.527f}, {0.422f, 0.534f}, {0.452f, 0.538f}, {0.495f, 0.538f}},
    {12, 'C', {0.495f, 0.538f}, {0.542f, 0.538f}, {0.575f, 0.535f}, {0.593f, 0.528f}},
    {13, 'C', {0.593f, 0.528f}, {0.612f, 0.521f}, {0.628f, 0.506f}, {0.644f, 0.482f}},
    {14, 'C', {0.644f, 0.482f}, {0.645f, 0.479f}, {0.648f, 0.474f}, {0.652f, 0.467f}},
    {15, 'L', {0.652f, 0.467f}, {}, {}, {0.688f, 0.473f}},
    // clang-format on
};

// Both bones in one outline, clockwise from the upper corner where they cross; each end is two
// knobs with a notch between them.
constexpr TOnCurveStep Bones[] = {
    // clang-format off
    {'C', {0.731f, 0.671f}},
    {'C', {0.773f, 0.660f}, Corner},
    {'C', {0.868f, 0.603f}},
    {'C', {0.923f, 0.584f}},
    {'C', {0.953f, 0.592f}},
    {'C', {0.963f, 0.618f}},
    {'C', {0.956f, 0.660f}, Corner},
    {'C', {0.999f, 0.711f}},
    {'C', {0.987f, 0.733f}},
    {'C', {0.951f, 0.740f}},
    {'C', {0.915f, 0.732f}},
    {'C', {0.853f, 0.708f}, Corner},
    {'C', {0.591f, 0.775f}, Corner},
    {'C', {0.623f, 0.787f}},
    {'C', {0.770f, 0.846f}},
    {'C', {0.819f, 0.865f}, Corner},
    {'C', {1.000f, 0.924f}},
    {'C', {0.903f, 0.964f}, Corner},
    {'C', {0.827f, 1.000f}},
    {'C', {0.758f, 0.940f}},
    {'C', {0.747f, 0.921f}, Corner},
    {'C', {0.497f, 0.809f}, Corner},
    {'C', {0.244f, 0.927f}, Corner},
    {'C', {0.177f, 1.000f}},
    {'C', {0.101f, 0.959f}, Corner},
    {'C', {0.000f, 0.923f}},
    {'C', {0.038f, 0.885f}},
    {'C', {0.197f, 0.861f}, Corner},
    {'C', {0.412f, 0.775f}, Corner},
    {'C', {0.139f, 0.708f}, Corner},
    {'C', {0.093f, 0.730f}},
    {'C', {0.055f, 0.737f}},
    {'C', {0.015f, 0.730f}},
    {'C', {0.002f, 0.709f}},
    {'C', {0.046f, 0.660f}, Corner},
    {'C', {0.036f, 0.620f}},
    {'C', {0.048f, 0.591f}},
    {'C', {0.082f, 0.582f}},
    {'C', {0.142f, 0.601f}},
    {'C', {0.230f, 0.660f}, Corner},
    {'C', {0.504f, 0.739f}, Corner},
    // clang-format on
};

// The eye sockets, each anticlockwise from its leftmost point; the right one's lower half is the
// left one's moved, its upper edge divided elsewhere.
constexpr TTablePart LeftEyeSocket[] = {
    // clang-format off
    {1, 'C', {0.273f, 0.298f}, {0.273f, 0.339f}, {0.301f, 0.360f}, {0.356f, 0.360f}},
    {2, 'C', {0.356f, 0.360f}, {0.412f, 0.360f}, {0.440f, 0.338f}, {0.440f, 0.293f}},
    {3, 'C', {0.440f, 0.293f}, {0.440f, 0.257f}, {0.413f, 0.239f}, {0.359f, 0.239f}},
    {4, 'C', {0.359f, 0.239f}, {0.330f, 0.239f}, {0.309f, 0.244f}, {0.295f, 0.254f}},
    {5, 'C', {0.295f, 0.254f}, {0.280f, 0.263f}, {0.273f, 0.278f}, {0.273f, 0.298f}},
    // clang-format on
};
constexpr TTablePart RightEyeSocket[] = {
    // clang-format off
    {1, 'C', {0.567f, 0.298f}, {0.567f, 0.339f}, {0.595f, 0.360f}, {0.650f, 0.360f}},
    {2, 'C', {0.650f, 0.360f}, {0.706f, 0.360f}, {0.734f, 0.338f}, {0.734f, 0.293f}},
    {3, 'C', {0.734f, 0.293f}, {0.734f, 0.275f}, {0.727f, 0.261f}, {0.714f, 0.252f}},
    {4, 'C', {0.714f, 0.252f}, {0.700f, 0.243f}, {0.680f, 0.239f}, {0.652f, 0.239f}},
    {5, 'C', {0.652f, 0.239f}, {0.596f, 0.239f}, {0.567f, 0.259f}, {0.567f, 0.298f}},
    // clang-format on
};
// The nose, an upturned heart, anticlockwise from its top point.
constexpr TTablePart Nose[] = {
    // clang-format off
    {1, 'C', {0.501f, 0.350f}, {0.490f, 0.363f}, {0.477f, 0.374f}, {0.465f, 0.384f}},
    {2, 'C', {0.465f, 0.384f}, {0.449f, 0.396f}, {0.441f, 0.405f}, {0.441f, 0.411f}},
    {3, 'C', {0.441f, 0.411f}, {0.441f, 0.418f}, {0.444f, 0.423f}, {0.450f, 0.427f}},
    {4, 'C', {0.450f, 0.427f}, {0.457f, 0.430f}, {0.466f, 0.432f}, {0.478f, 0.432f}},
    {5, 'C', {0.478f, 0.432f}, {0.485f, 0.432f}, {0.493f, 0.430f}, {0.501f, 0.427f}},
    {6, 'C', {0.501f, 0.427f}, {0.510f, 0.430f}, {0.518f, 0.432f}, {0.525f, 0.432f}},
    {7, 'C', {0.525f, 0.432f}, {0.550f, 0.432f}, {0.562f, 0.425f}, {0.562f, 0.411f}},
    {8, 'C', {0.562f, 0.411f}, {0.562f, 0.405f}, {0.554f, 0.396f}, {0.538f, 0.384f}},
    {9, 'C', {0.538f, 0.384f}, {0.525f, 0.374f}, {0.513f, 0.363f}, {0.501f, 0.350f}},
    // clang-format on
};

void BuildPiratensymbol(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        OutlineThroughPoints({0.623f, 0.458f}, Skull),
        TableOutline(Jaw),
        OutlineThroughPoints({0.504f, 0.739f}, Bones),
        TableOutline(LeftEyeSocket),
        TableOutline(RightEyeSocket),
        TableOutline(Nose),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kinds 357 and 358: the suns ----

// Nine rays, clockwise from the inner corner below the centre: inner corner, tip, inner corner ...
void BuildSonne1(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Polygon({{0.500f, 0.852f},
                      {0.326f, 1.000f},
                      {0.287f, 0.774f},
                      {0.060f, 0.774f},
                      {0.174f, 0.574f},
                      {0.000f, 0.426f},
                      {0.213f, 0.347f},
                      {0.174f, 0.121f},
                      {0.387f, 0.199f},
                      {0.500f, 0.000f},
                      {0.614f, 0.199f},
                      {0.826f, 0.121f},
                      {0.787f, 0.347f},
                      {1.000f, 0.426f},
                      {0.826f, 0.574f},
                      {0.940f, 0.774f},
                      {0.713f, 0.774f},
                      {0.674f, 1.000f}})
            .Finished(),
        TOutlineChain()
            .ArcsRound(FillingBox(0.204, 0.215, 0.796, 0.817), {0.500f, 0.817f}, 90, -45, 8, Arc)
            .Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// Seventeen rays, clockwise from the tip on the right: tip, inner corner, tip ...
void BuildSonne2(TGPExtPolygons &Shape)
{
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Polygon({{1.000f, 0.510f}, {0.895f, 0.581f}, {0.960f, 0.693f}, {0.837f, 0.719f},
                      {0.859f, 0.849f}, {0.735f, 0.831f}, {0.713f, 0.957f}, {0.597f, 0.891f},
                      {0.532f, 1.000f}, {0.448f, 0.903f}, {0.349f, 0.981f}, {0.309f, 0.857f},
                      {0.182f, 0.895f}, {0.192f, 0.768f}, {0.063f, 0.754f}, {0.117f, 0.640f},
                      {0.000f, 0.579f}, {0.092f, 0.490f}, {0.003f, 0.397f}, {0.122f, 0.344f},
                      {0.077f, 0.224f}, {0.203f, 0.218f}, {0.203f, 0.089f}, {0.324f, 0.132f},
                      {0.372f, 0.011f}, {0.470f, 0.092f}, {0.555f, 0.000f}, {0.616f, 0.109f},
                      {0.732f, 0.056f}, {0.749f, 0.178f}, {0.878f, 0.169f}, {0.846f, 0.295f},
                      {0.972f, 0.330f}, {0.897f, 0.435f}})
            .Finished(),
        TOutlineChain()
            .ArcsRound(FillingBox(0.141, 0.141, 0.854, 0.857), {0.854f, 0.498f}, 0, -45, 8, Arc)
            .Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

} // namespace pictorial2
} // namespace

void RegisterPictorialShapes2()
{
    RegisterShapeBuilder(esfSanduhr, pictorial2::BuildSanduhr);
    RegisterShapeBuilder(esfKirschen, pictorial2::BuildKirschen);
    RegisterShapeBuilder(esfAngelhaken, pictorial2::BuildAngelhaken);
    RegisterShapeBuilder(esfAnker, pictorial2::BuildAnker);
    RegisterShapeBuilder(esfBombe, pictorial2::BuildBombe);
    RegisterShapeBuilder(esfPiratensymbol, pictorial2::BuildPiratensymbol);
    RegisterShapeBuilder(esfSonne1, pictorial2::BuildSonne1);
    RegisterShapeBuilder(esfSonne2, pictorial2::BuildSonne2);
}

} // namespace opv
