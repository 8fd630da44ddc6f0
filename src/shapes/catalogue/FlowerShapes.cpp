/*
 * Builds two flower shapes as closed outlines in a unit square, where x and y run from 0 to 1 and
 * y grows downwards, and registers one builder function for each. The point data lies in constant
 * tables whose rows hold a part number, a curve's start, two control points and its end. A builder
 * turns the tables into outline notations on its first call, keeps them in a function static, and
 * adds them to the polygon set it is given. The rows must join end to start, with the last part
 * returning to the first point.
 */
#include "shapes/catalogue/FlowerShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <vector>

namespace opv {

namespace {
namespace flower {

// ---- Kind 338: the blossom with a hole ----

// The right half of the blossom, clockwise from the right petal's outermost point round to the
// bottom notch, and on from the top point; parts 7 to 17 are its mirror image.
constexpr TTablePart BlossomRight[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.435f}, {1.000f, 0.483f}, {0.986f, 0.526f}, {0.959f, 0.565f}},
    {2, 'C', {0.959f, 0.565f}, {0.932f, 0.605f}, {0.896f, 0.632f}, {0.852f, 0.647f}},
    {3, 'C', {0.852f, 0.647f}, {0.879f, 0.686f}, {0.892f, 0.729f}, {0.892f, 0.777f}},
    {4, 'C', {0.892f, 0.777f}, {0.892f, 0.838f}, {0.871f, 0.890f}, {0.828f, 0.934f}},
    {5, 'C', {0.828f, 0.934f}, {0.785f, 0.978f}, {0.734f, 1.000f}, {0.674f, 1.000f}},
    {6, 'C', {0.674f, 1.000f}, {0.602f, 1.000f}, {0.544f, 0.970f}, {0.500f, 0.910f}},
    {18, 'C', {0.500f, 0.000f}, {0.559f, 0.000f}, {0.610f, 0.022f}, {0.652f, 0.065f}},
    {19, 'C', {0.652f, 0.065f}, {0.695f, 0.108f}, {0.717f, 0.160f}, {0.717f, 0.221f}},
    {20, 'C', {0.717f, 0.221f}, {0.738f, 0.214f}, {0.760f, 0.211f}, {0.782f, 0.211f}},
    {21, 'C', {0.782f, 0.211f}, {0.842f, 0.211f}, {0.893f, 0.233f}, {0.936f, 0.277f}},
    {22, 'C', {0.936f, 0.277f}, {0.979f, 0.321f}, {1.000f, 0.373f}, {1.000f, 0.435f}},
    // clang-format on
};

// Centre x, centre y, then the x and y radii. The arc points below sit on it: 0.5005 + 0.1455 =
// 0.646 is the right-most x and 0.5075 - 0.1495 = 0.358 is the top-most y. The radii differ
// slightly, so a change here means recomputing those points as well.
constexpr TEllipse BlossomHole {0.5005, 0.5075, 0.1455, 0.1495};

// Adds two closed outlines, the petal edge and the hole inside it. The petal edge runs clockwise
// from (1.000, 0.435), while the hole runs the other way, from its right-most point over the top
// to the left. Inside the hole the two windings cancel, 1 - 1 = 0, so it stays open under a
// winding fill as well as under an alternate one.
void BuildBlume05(TGPExtPolygons &Shape)
{
    constexpr TArcRule Arc = TArcRule::Circle;
    // Both chains are built once and then reused by later calls. The first one goes down the right
    // side with parts 1 to 6, up the left side with the mirrored parts, and back to the start with
    // parts 18 to 22. Mirroring flips the direction of travel, so the mirrored list has to run
    // backwards: 6 to 1, then 22 to 18. The halves meet without a gap because the notch (0.500,
    // 0.910) and the top point (0.500, 0.000) lie on the mirror axis x = 0.5.
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Table(BlossomRight, 1, 6)
            .Mirrored(BlossomRight, {6, 5, 4, 3, 2, 1, 22, 21, 20, 19, 18}, MirrorLeftRight)
            .Table(BlossomRight, 18, 22)
            .Finished(),
        TOutlineChain()
            .StartAt({0.646f, 0.508f})
            .ArcTo(BlossomHole, {0.604f, 0.402f}, Arc)
            .ArcTo(BlossomHole, {0.501f, 0.358f}, Arc)
            .ArcTo(BlossomHole, {0.398f, 0.402f}, Arc)
            .ArcTo(BlossomHole, {0.355f, 0.508f}, Arc)
            .ArcTo(BlossomHole, {0.398f, 0.613f}, Arc)
            .ArcTo(BlossomHole, {0.501f, 0.657f}, Arc)
            .ArcTo(BlossomHole, {0.604f, 0.613f}, Arc)
            .ArcTo(BlossomHole, {0.646f, 0.508f}, Arc)
            .Finished(),
    };
    // The petal edge goes first and the hole second, both into the same polygon set, so that they
    // are filled together.
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 414: the flower of nine discs ----

// The centre disc and the eight petal discs round it, clockwise from the upper left; each disc
// is drawn freely and runs clockwise, each petal disc starting a little further round than the
// one before.
constexpr TTablePart CentreDisc[] = {
    // clang-format off
    {1, 'C', {0.503f, 0.361f}, {0.526f, 0.361f}, {0.551f, 0.367f}, {0.577f, 0.380f}},
    {2, 'C', {0.577f, 0.380f}, {0.595f, 0.391f}, {0.613f, 0.410f}, {0.632f, 0.436f}},
    {3, 'C', {0.632f, 0.436f}, {0.645f, 0.460f}, {0.652f, 0.485f}, {0.652f, 0.513f}},
    {4, 'C', {0.652f, 0.513f}, {0.652f, 0.541f}, {0.645f, 0.565f}, {0.632f, 0.585f}},
    {5, 'C', {0.632f, 0.585f}, {0.620f, 0.604f}, {0.601f, 0.623f}, {0.575f, 0.642f}},
    {6, 'C', {0.575f, 0.642f}, {0.555f, 0.653f}, {0.531f, 0.659f}, {0.503f, 0.659f}},
    {7, 'C', {0.503f, 0.659f}, {0.457f, 0.659f}, {0.422f, 0.645f}, {0.397f, 0.618f}},
    {8, 'C', {0.397f, 0.618f}, {0.367f, 0.590f}, {0.352f, 0.555f}, {0.352f, 0.513f}},
    {9, 'C', {0.352f, 0.513f}, {0.352f, 0.484f}, {0.359f, 0.459f}, {0.371f, 0.436f}},
    {10, 'C', {0.371f, 0.436f}, {0.387f, 0.411f}, {0.406f, 0.392f}, {0.427f, 0.380f}},
    {11, 'C', {0.427f, 0.380f}, {0.450f, 0.367f}, {0.475f, 0.361f}, {0.503f, 0.361f}},
    // clang-format on
};
// Starts at the disc's top point, (0.280, 0.070). From here each following petal table begins
// about an eighth of a turn further round its own disc, so part 1 lies somewhere else in each
// table.
constexpr TTablePart UpperLeftDisc[] = {
    // clang-format off
    {1, 'C', {0.280f, 0.070f}, {0.314f, 0.070f}, {0.343f, 0.082f}, {0.367f, 0.107f}},
    {2, 'C', {0.367f, 0.107f}, {0.391f, 0.134f}, {0.403f, 0.164f}, {0.403f, 0.195f}},
    {3, 'C', {0.403f, 0.195f}, {0.403f, 0.229f}, {0.391f, 0.258f}, {0.367f, 0.282f}},
    {4, 'C', {0.367f, 0.282f}, {0.344f, 0.309f}, {0.315f, 0.323f}, {0.280f, 0.323f}},
    {5, 'C', {0.280f, 0.323f}, {0.247f, 0.323f}, {0.216f, 0.309f}, {0.189f, 0.282f}},
    {6, 'C', {0.189f, 0.282f}, {0.167f, 0.260f}, {0.155f, 0.231f}, {0.155f, 0.195f}},
    {7, 'C', {0.155f, 0.195f}, {0.155f, 0.160f}, {0.167f, 0.131f}, {0.189f, 0.107f}},
    {8, 'C', {0.189f, 0.107f}, {0.217f, 0.082f}, {0.247f, 0.070f}, {0.280f, 0.070f}},
    // clang-format on
};
// Has nine parts where the other petal discs have eight, because the stretch from the left-most
// point (0.437, 0.129) to the top is split into three curves instead of two. It touches y = 0 and
// so sets the upper limit of the whole flower.
constexpr TTablePart TopDisc[] = {
    // clang-format off
    {1, 'C', {0.656f, 0.038f}, {0.676f, 0.065f}, {0.686f, 0.095f}, {0.686f, 0.129f}},
    {2, 'C', {0.686f, 0.129f}, {0.686f, 0.163f}, {0.674f, 0.192f}, {0.650f, 0.216f}},
    {3, 'C', {0.650f, 0.216f}, {0.626f, 0.240f}, {0.597f, 0.252f}, {0.563f, 0.254f}},
    {4, 'C', {0.563f, 0.254f}, {0.527f, 0.252f}, {0.498f, 0.240f}, {0.474f, 0.216f}},
    {5, 'C', {0.474f, 0.216f}, {0.449f, 0.196f}, {0.437f, 0.167f}, {0.437f, 0.129f}},
    {6, 'C', {0.437f, 0.129f}, {0.437f, 0.107f}, {0.442f, 0.086f}, {0.452f, 0.068f}},
    {7, 'C', {0.452f, 0.068f}, {0.461f, 0.050f}, {0.476f, 0.034f}, {0.498f, 0.020f}},
    {8, 'C', {0.498f, 0.020f}, {0.519f, 0.007f}, {0.541f, 0.000f}, {0.563f, 0.000f}},
    {9, 'C', {0.563f, 0.000f}, {0.598f, 0.000f}, {0.629f, 0.013f}, {0.656f, 0.038f}},
    // clang-format on
};
// Starts at the right-most point. Its left edge at x = 0.683 lies just left of the top disc's
// right edge at 0.686, but at a different height, so the two outlines stay apart.
constexpr TTablePart UpperRightDisc[] = {
    // clang-format off
    {1, 'C', {0.932f, 0.282f}, {0.932f, 0.317f}, {0.920f, 0.347f}, {0.895f, 0.373f}},
    {2, 'C', {0.895f, 0.373f}, {0.872f, 0.399f}, {0.842f, 0.412f}, {0.806f, 0.412f}},
    {3, 'C', {0.806f, 0.412f}, {0.772f, 0.412f}, {0.743f, 0.399f}, {0.719f, 0.373f}},
    {4, 'C', {0.719f, 0.373f}, {0.695f, 0.344f}, {0.683f, 0.314f}, {0.683f, 0.282f}},
    {5, 'C', {0.683f, 0.282f}, {0.683f, 0.248f}, {0.695f, 0.216f}, {0.719f, 0.187f}},
    {6, 'C', {0.719f, 0.187f}, {0.745f, 0.162f}, {0.774f, 0.149f}, {0.806f, 0.149f}},
    {7, 'C', {0.806f, 0.149f}, {0.843f, 0.149f}, {0.873f, 0.162f}, {0.895f, 0.187f}},
    {8, 'C', {0.895f, 0.187f}, {0.920f, 0.213f}, {0.932f, 0.244f}, {0.932f, 0.282f}},
    // clang-format on
};
// Starts at the lower right. Part 7 ends at x = 1.000, which makes this disc the right limit of
// the flower.
constexpr TTablePart RightDisc[] = {
    // clang-format off
    {1, 'C', {0.964f, 0.648f}, {0.939f, 0.671f}, {0.908f, 0.685f}, {0.870f, 0.689f}},
    {2, 'C', {0.870f, 0.689f}, {0.832f, 0.685f}, {0.803f, 0.673f}, {0.785f, 0.650f}},
    {3, 'C', {0.785f, 0.650f}, {0.762f, 0.628f}, {0.749f, 0.602f}, {0.747f, 0.570f}},
    {4, 'C', {0.747f, 0.570f}, {0.749f, 0.536f}, {0.761f, 0.505f}, {0.785f, 0.477f}},
    {5, 'C', {0.785f, 0.477f}, {0.808f, 0.451f}, {0.837f, 0.439f}, {0.873f, 0.438f}},
    {6, 'C', {0.873f, 0.438f}, {0.903f, 0.439f}, {0.933f, 0.451f}, {0.962f, 0.477f}},
    {7, 'C', {0.962f, 0.477f}, {0.987f, 0.502f}, {1.000f, 0.531f}, {1.000f, 0.564f}},
    {8, 'C', {1.000f, 0.564f}, {1.000f, 0.601f}, {0.988f, 0.629f}, {0.964f, 0.648f}},
    // clang-format on
};
// Starts at the bottom point (0.721, 0.941) and goes left first, which is still clockwise.
constexpr TTablePart LowerRightDisc[] = {
    // clang-format off
    {1, 'C', {0.721f, 0.941f}, {0.685f, 0.941f}, {0.656f, 0.928f}, {0.634f, 0.903f}},
    {2, 'C', {0.634f, 0.903f}, {0.611f, 0.875f}, {0.599f, 0.844f}, {0.599f, 0.812f}},
    {3, 'C', {0.599f, 0.812f}, {0.599f, 0.778f}, {0.611f, 0.747f}, {0.634f, 0.719f}},
    {4, 'C', {0.634f, 0.719f}, {0.658f, 0.693f}, {0.687f, 0.681f}, {0.721f, 0.680f}},
    {5, 'C', {0.721f, 0.680f}, {0.756f, 0.681f}, {0.786f, 0.693f}, {0.808f, 0.719f}},
    {6, 'C', {0.808f, 0.719f}, {0.832f, 0.746f}, {0.845f, 0.777f}, {0.845f, 0.812f}},
    {7, 'C', {0.845f, 0.812f}, {0.845f, 0.846f}, {0.832f, 0.877f}, {0.808f, 0.903f}},
    {8, 'C', {0.808f, 0.903f}, {0.785f, 0.928f}, {0.756f, 0.941f}, {0.721f, 0.941f}},
    // clang-format on
};
// Starts at the lower left. Part 7 ends at y = 1.000, the lower limit of the flower.
constexpr TTablePart BottomDisc[] = {
    // clang-format off
    {1, 'C', {0.350f, 0.964f}, {0.329f, 0.942f}, {0.316f, 0.914f}, {0.312f, 0.879f}},
    {2, 'C', {0.312f, 0.879f}, {0.316f, 0.841f}, {0.330f, 0.810f}, {0.354f, 0.786f}},
    {3, 'C', {0.354f, 0.786f}, {0.375f, 0.763f}, {0.404f, 0.752f}, {0.441f, 0.752f}},
    {4, 'C', {0.441f, 0.752f}, {0.475f, 0.752f}, {0.504f, 0.763f}, {0.528f, 0.786f}},
    {5, 'C', {0.528f, 0.786f}, {0.553f, 0.814f}, {0.565f, 0.844f}, {0.565f, 0.877f}},
    {6, 'C', {0.565f, 0.877f}, {0.565f, 0.911f}, {0.553f, 0.940f}, {0.528f, 0.964f}},
    {7, 'C', {0.528f, 0.964f}, {0.502f, 0.988f}, {0.472f, 1.000f}, {0.439f, 1.000f}},
    {8, 'C', {0.439f, 1.000f}, {0.401f, 1.000f}, {0.371f, 0.988f}, {0.350f, 0.964f}},
    // clang-format on
};
// Starts at the left-most point (0.070, 0.727) and goes up first.
constexpr TTablePart LowerLeftDisc[] = {
    // clang-format off
    {1, 'C', {0.070f, 0.727f}, {0.070f, 0.691f}, {0.081f, 0.662f}, {0.104f, 0.640f}},
    {2, 'C', {0.104f, 0.640f}, {0.131f, 0.613f}, {0.160f, 0.600f}, {0.193f, 0.600f}},
    {3, 'C', {0.193f, 0.600f}, {0.228f, 0.600f}, {0.258f, 0.613f}, {0.282f, 0.640f}},
    {4, 'C', {0.282f, 0.640f}, {0.307f, 0.663f}, {0.320f, 0.693f}, {0.320f, 0.729f}},
    {5, 'C', {0.320f, 0.729f}, {0.320f, 0.762f}, {0.307f, 0.790f}, {0.282f, 0.814f}},
    {6, 'C', {0.282f, 0.814f}, {0.259f, 0.835f}, {0.229f, 0.845f}, {0.193f, 0.845f}},
    {7, 'C', {0.193f, 0.845f}, {0.157f, 0.845f}, {0.127f, 0.835f}, {0.104f, 0.814f}},
    {8, 'C', {0.104f, 0.814f}, {0.081f, 0.787f}, {0.070f, 0.758f}, {0.070f, 0.727f}},
    // clang-format on
};
// Starts at the upper left. Part 7 ends at x = 0.000, so together with the top, right and bottom
// discs it makes the flower fill the whole unit square.
constexpr TTablePart LeftDisc[] = {
    // clang-format off
    {1, 'C', {0.038f, 0.354f}, {0.059f, 0.328f}, {0.088f, 0.315f}, {0.125f, 0.315f}},
    {2, 'C', {0.125f, 0.315f}, {0.156f, 0.315f}, {0.185f, 0.328f}, {0.212f, 0.354f}},
    {3, 'C', {0.212f, 0.354f}, {0.239f, 0.382f}, {0.253f, 0.412f}, {0.253f, 0.443f}},
    {4, 'C', {0.253f, 0.443f}, {0.253f, 0.476f}, {0.241f, 0.505f}, {0.217f, 0.532f}},
    {5, 'C', {0.217f, 0.532f}, {0.190f, 0.556f}, {0.161f, 0.570f}, {0.130f, 0.572f}},
    {6, 'C', {0.130f, 0.572f}, {0.093f, 0.570f}, {0.062f, 0.556f}, {0.036f, 0.532f}},
    {7, 'C', {0.036f, 0.532f}, {0.012f, 0.505f}, {0.000f, 0.474f}, {0.000f, 0.441f}},
    {8, 'C', {0.000f, 0.441f}, {0.000f, 0.405f}, {0.013f, 0.376f}, {0.038f, 0.354f}},
    // clang-format on
};

// Adds the nine discs as separate closed outlines. None of them touches or encloses another, so
// the fill rule and the order of the list have no effect on the filled area.
void BuildBlume06(TGPExtPolygons &Shape)
{
    // Each table is complete in itself, its last part ending on the first part's start point, so
    // it becomes an outline without mirroring or added arcs. Built on the first call and kept.
    static const TOutlineNotation outlines[] = {
        TableOutline(CentreDisc),     TableOutline(UpperLeftDisc), TableOutline(TopDisc),
        TableOutline(UpperRightDisc), TableOutline(RightDisc),     TableOutline(LowerRightDisc),
        TableOutline(BottomDisc),     TableOutline(LowerLeftDisc), TableOutline(LeftDisc),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// CONTOUR_BLOSSOM

// DAISY

} // namespace flower
} // namespace

// Ties each shape kind to the function that draws it. Only the function is handed over, so the
// static outlines are not built until a builder is first called.
void RegisterFlowerShapes()
{
    RegisterShapeBuilder(esfBlume05, flower::BuildBlume05);
    RegisterShapeBuilder(esfBlume06, flower::BuildBlume06);
    // RegisterShapeBuilder(esfBlume08, flower::BuildBlume08);
    // RegisterShapeBuilder(esfBlume11, flower::BuildBlume11);
}

} // namespace opv
