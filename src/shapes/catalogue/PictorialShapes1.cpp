/*
 * Builds six pictorial shapes, kinds 339 to 344, from outlines given in coordinates that run from
 * 0 to 1. The corners and curves sit in part tables or in chains of arcs, lines and cubics; a
 * builder turns them into notations on its first call, keeps these in a static array and passes
 * them to AddOutlines with the caller's Shape and a text rectangle or NoTextRect. Symmetrical
 * signs store only one half and mirror the rest. The registration function at the end ties the
 * builders to their kinds, so it has to run before one of these shapes is asked for.
 */
#include "shapes/catalogue/PictorialShapes1.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

namespace opv {

namespace {
namespace pictorial1 {

// Shared by the arc calls of the globe, both signs and the bell, so changing it moves the curves
// of four shapes at once.
constexpr TArcRule Arc = TArcRule::Proportional;

// ---- Kind 339: the globe ----

constexpr TEllipse Ball {0.436, 0.372, 0.436, 0.372};
// Ellipses are centre, then radii. This one reaches 0.443 + 0.557 = 1.000 on the right, where the
// silhouette starts, and 0.378 + 0.477 = 0.855 at the bottom, just below the 0.853 at which the
// stem leaves the ring.
constexpr TEllipse RingOuterEdge {0.443, 0.378, 0.557, 0.477};
// Rounds the foot: 0.9685 - 0.0315 = 0.937 and 0.9685 + 0.0315 = 1.000 are the heights of the
// foot's upper and lower edges, and 0.818 is the x where those edges end. A thicker or longer foot
// needs this ellipse and the silhouette's points changed together.
constexpr TEllipse RightFootEnd {0.818, 0.9685, 0.038, 0.0315};
// The counterpart at the other end, with the same heights; its leftmost point is 0.091 - 0.037 =
// 0.054, which the silhouette passes halfway round.
constexpr TEllipse LeftFootEnd {0.091, 0.9685, 0.037, 0.0315};

// The slot between the ball and the ring, anticlockwise from its upper end.
constexpr TTablePart GlobeSlot[] = {
    // clang-format off
    {1, 'L', {0.809f, 0.097f}, {}, {}, {0.766f, 0.133f}},
    {2, 'C', {0.766f, 0.133f}, {0.836f, 0.205f}, {0.871f, 0.286f}, {0.871f, 0.375f}},
    {3, 'C', {0.871f, 0.375f}, {0.871f, 0.477f}, {0.829f, 0.564f}, {0.745f, 0.636f}},
    {4, 'C', {0.745f, 0.636f}, {0.660f, 0.708f}, {0.558f, 0.744f}, {0.439f, 0.744f}},
    {5, 'C', {0.439f, 0.744f}, {0.334f, 0.744f}, {0.240f, 0.714f}, {0.156f, 0.654f}},
    {6, 'L', {0.156f, 0.654f}, {}, {}, {0.112f, 0.691f}},
    {7, 'C', {0.112f, 0.691f}, {0.209f, 0.762f}, {0.318f, 0.797f}, {0.441f, 0.797f}},
    {8, 'C', {0.441f, 0.797f}, {0.577f, 0.797f}, {0.693f, 0.756f}, {0.789f, 0.674f}},
    {9, 'C', {0.789f, 0.674f}, {0.885f, 0.592f}, {0.933f, 0.493f}, {0.933f, 0.377f}},
    {10, 'C', {0.933f, 0.377f}, {0.933f, 0.272f}, {0.892f, 0.179f}, {0.809f, 0.097f}},
    // clang-format on
};

// Ball, ring, stem and foot in one outline, clockwise from the ring's rightmost point.
TOutlineNotation GlobeSilhouette()
{
    // An arc names only its ellipse and its end, as it begins where the step before stopped; the
    // end points must therefore lie on or very near that ellipse. Only the left and upper rim of
    // the ball is drawn here. The rest of its rim is the inner edge of the slot, parts 2 to 5 of
    // GlobeSlot, so moving Ball means moving those parts too. The last cubic returns to the
    // starting point and closes the outline.
    return TOutlineChain()
        .StartAt({1.000f, 0.376f})
        .ArcTo(RingOuterEdge, {0.854f, 0.698f}, Arc)
        .ArcTo(RingOuterEdge, {0.492f, 0.853f}, Arc)
        .LineTo({0.492f, 0.937f})
        .LineTo({0.818f, 0.937f})
        .ArcTo(RightFootEnd, {0.845f, 0.946f}, Arc)
        .ArcTo(RightFootEnd, {0.856f, 0.968f}, Arc)
        .ArcTo(RightFootEnd, {0.845f, 0.990f}, Arc)
        .ArcTo(RightFootEnd, {0.818f, 1.000f}, Arc)
        .LineTo({0.091f, 1.000f})
        .ArcTo(LeftFootEnd, {0.065f, 0.990f}, Arc)
        .ArcTo(LeftFootEnd, {0.054f, 0.968f}, Arc)
        .ArcTo(LeftFootEnd, {0.065f, 0.946f}, Arc)
        .ArcTo(LeftFootEnd, {0.091f, 0.937f}, Arc)
        .LineTo({0.418f, 0.937f})
        .LineTo({0.418f, 0.853f})
        .CubicTo({0.271f, 0.848f}, {0.138f, 0.795f}, {0.018f, 0.691f})
        .LineTo({0.104f, 0.618f})
        .ArcTo(Ball, {0.000f, 0.375f}, Arc)
        .ArcTo(Ball, {0.129f, 0.110f}, Arc)
        .ArcTo(Ball, {0.440f, 0.000f}, Arc)
        .ArcTo(Ball, {0.724f, 0.089f}, Arc)
        .LineTo({0.811f, 0.016f})
        .CubicTo({0.937f, 0.123f}, {1.000f, 0.243f}, {1.000f, 0.376f})
        .Finished();
}

// The slot stops short of the silhouette at both ends, which leaves two bridges joining the ball
// to the ring.
void BuildGlobus(TGPExtPolygons &Shape)
{
    // Made once, on the first call, and reused for later shapes, so nothing taken from Shape may
    // enter these outlines. The slot runs against the clockwise silhouette, so their windings
    // cancel inside it.
    static const TOutlineNotation outlines[] = {GlobeSilhouette(), TableOutline(GlobeSlot)};
    // Left, top, width and height: it spans 0.089 to 0.777 across and 0.140 to 0.614 down, which
    // puts its corners close to the rim of the ball.
    AddOutlines(Shape, outlines, TGPRectF {0.089f, 0.140f, 0.688f, 0.474f});
}

// ---- Kind 340: the male sign ----

// Ring and arrow, clockwise from the lower corner of the arrowhead.
constexpr TTablePart MaleSign[] = {
    // clang-format off
    {1, 'L', {1.000f, 0.346f}, {}, {}, {0.882f, 0.228f}},
    {2, 'L', {0.882f, 0.228f}, {}, {}, {0.704f, 0.406f}},
    {3, 'C', {0.704f, 0.406f}, {0.745f, 0.470f}, {0.766f, 0.540f}, {0.766f, 0.617f}},
    {4, 'C', {0.766f, 0.617f}, {0.766f, 0.722f}, {0.729f, 0.813f}, {0.654f, 0.888f}},
    {5, 'C', {0.654f, 0.888f}, {0.579f, 0.963f}, {0.489f, 1.000f}, {0.383f, 1.000f}},
    {6, 'C', {0.383f, 1.000f}, {0.277f, 1.000f}, {0.187f, 0.963f}, {0.112f, 0.888f}},
    {7, 'C', {0.112f, 0.888f}, {0.037f, 0.813f}, {0.000f, 0.722f}, {0.000f, 0.617f}},
    {8, 'C', {0.000f, 0.617f}, {0.000f, 0.511f}, {0.037f, 0.420f}, {0.112f, 0.345f}},
    {9, 'C', {0.112f, 0.345f}, {0.187f, 0.270f}, {0.277f, 0.233f}, {0.383f, 0.233f}},
    {10, 'C', {0.383f, 0.233f}, {0.460f, 0.233f}, {0.530f, 0.254f}, {0.593f, 0.296f}},
    {11, 'L', {0.593f, 0.296f}, {}, {}, {0.772f, 0.117f}},
    {12, 'L', {0.772f, 0.117f}, {}, {}, {0.653f, 0.000f}},
    {13, 'L', {0.653f, 0.000f}, {}, {}, {1.000f, 0.000f}},
    {14, 'L', {1.000f, 0.000f}, {}, {}, {1.000f, 0.346f}},
    // clang-format on
};

// The inner circle shares its centre, 0.383 and 0.617, with the curved parts 3 to 10 of the table.
// With an outer radius of 0.383 the band is 0.383 - 0.227 = 0.156 wide; moving one circle alone
// would make it uneven.
void BuildMaennlich(TGPExtPolygons &Shape)
{
    // The second outline takes eight steps of -45 degrees, together -360, so it ends where it
    // began. A different step needs a different count to close the circle.
    static const TOutlineNotation outlines[] = {
        TableOutline(MaleSign),
        TOutlineChain().Arcs({0.383, 0.617, 0.227, 0.227}, 0, -45, 8, Arc).Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 341: the female sign ----

// The right half of ring and cross, clockwise from the ring's rightmost point; parts 9 to 17 are
// mirror images.
constexpr TTablePart FemaleSignRight[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.334f}, {1.000f, 0.414f}, {0.963f, 0.484f}, {0.888f, 0.545f}},
    {2, 'C', {0.888f, 0.545f}, {0.813f, 0.607f}, {0.718f, 0.646f}, {0.602f, 0.662f}},
    {3, 'L', {0.602f, 0.662f}, {}, {}, {0.602f, 0.754f}},
    {4, 'L', {0.602f, 0.754f}, {}, {}, {0.764f, 0.754f}},
    {5, 'L', {0.764f, 0.754f}, {}, {}, {0.764f, 0.892f}},
    {6, 'L', {0.764f, 0.892f}, {}, {}, {0.602f, 0.892f}},
    {7, 'L', {0.602f, 0.892f}, {}, {}, {0.602f, 1.000f}},
    {8, 'L', {0.602f, 1.000f}, {}, {}, {0.397f, 1.000f}},
    {18, 'C', {0.500f, 0.000f}, {0.638f, 0.000f}, {0.756f, 0.033f}, {0.853f, 0.098f}},
    {19, 'C', {0.853f, 0.098f}, {0.951f, 0.163f}, {1.000f, 0.242f}, {1.000f, 0.334f}},
    // clang-format on
};

// The ring is an ellipse here: outer radii 0.500 and 0.334, inner 0.295 and 0.197. Both pairs have
// a ratio of about 1.5, so the ring looks circular when the shape is drawn one and a half times as
// high as wide.
void BuildWeiblich(TGPExtPolygons &Shape)
{
    // Parts are picked by the number in their first column, not by array position: the table holds
    // ten entries, yet 18 and 19 are asked for. Mirroring reverses the way round, so the right
    // half is listed backwards to climb the left side, from the foot of the cross to the top of
    // the ring. Part 8 is left out because it crosses the middle itself.
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Table(FemaleSignRight, 1, 8)
            .Mirrored(FemaleSignRight, {7, 6, 5, 4, 3, 2, 1, 19, 18}, MirrorLeftRight)
            .Table(FemaleSignRight, 18, 19)
            .Finished(),
        TOutlineChain().Arcs({0.500, 0.334, 0.295, 0.197}, 0, -45, 8, Arc).Finished(),
    };
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 342: the padlock ----

// Body and shackle, clockwise from the right side above the lower corner.
constexpr TTablePart LockBody[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.957f}, {1.000f, 0.969f}, {0.993f, 0.979f}, {0.980f, 0.987f}},
    {2, 'C', {0.980f, 0.987f}, {0.967f, 0.996f}, {0.952f, 1.000f}, {0.933f, 1.000f}},
    {3, 'L', {0.933f, 1.000f}, {}, {}, {0.066f, 1.000f}},
    {4, 'C', {0.066f, 1.000f}, {0.048f, 1.000f}, {0.033f, 0.996f}, {0.020f, 0.987f}},
    {5, 'C', {0.020f, 0.987f}, {0.007f, 0.979f}, {0.000f, 0.969f}, {0.000f, 0.957f}},
    {6, 'L', {0.000f, 0.957f}, {}, {}, {0.000f, 0.511f}},
    {7, 'C', {0.000f, 0.511f}, {0.000f, 0.483f}, {0.031f, 0.468f}, {0.092f, 0.468f}},
    {8, 'L', {0.092f, 0.468f}, {}, {}, {0.092f, 0.260f}},
    {9, 'C', {0.092f, 0.260f}, {0.092f, 0.188f}, {0.132f, 0.127f}, {0.211f, 0.076f}},
    {10, 'C', {0.211f, 0.076f}, {0.290f, 0.026f}, {0.385f, 0.000f}, {0.496f, 0.000f}},
    {11, 'C', {0.496f, 0.000f}, {0.608f, 0.000f}, {0.703f, 0.026f}, {0.781f, 0.076f}},
    {12, 'C', {0.781f, 0.076f}, {0.864f, 0.129f}, {0.905f, 0.210f}, {0.905f, 0.318f}},
    {13, 'C', {0.905f, 0.318f}, {0.905f, 0.335f}, {0.904f, 0.361f}, {0.902f, 0.394f}},
    {14, 'C', {0.902f, 0.394f}, {0.900f, 0.429f}, {0.899f, 0.454f}, {0.899f, 0.468f}},
    {15, 'C', {0.899f, 0.468f}, {0.967f, 0.468f}, {1.000f, 0.483f}, {1.000f, 0.511f}},
    {16, 'L', {1.000f, 0.511f}, {}, {}, {1.000f, 0.957f}},
    // clang-format on
};
// The opening inside the shackle, anticlockwise from its right.
constexpr TTablePart LockOpening[] = {
    // clang-format off
    {1, 'C', {0.743f, 0.259f}, {0.743f, 0.216f}, {0.719f, 0.179f}, {0.670f, 0.147f}},
    {2, 'C', {0.670f, 0.147f}, {0.622f, 0.116f}, {0.564f, 0.101f}, {0.496f, 0.101f}},
    {3, 'C', {0.496f, 0.101f}, {0.428f, 0.101f}, {0.370f, 0.116f}, {0.321f, 0.147f}},
    {4, 'C', {0.321f, 0.147f}, {0.273f, 0.179f}, {0.249f, 0.216f}, {0.249f, 0.259f}},
    {5, 'L', {0.249f, 0.259f}, {}, {}, {0.249f, 0.468f}},
    {6, 'L', {0.249f, 0.468f}, {}, {}, {0.743f, 0.468f}},
    {7, 'L', {0.743f, 0.468f}, {}, {}, {0.743f, 0.259f}},
    // clang-format on
};

// The opening's lower edge lies at 0.468, level with the shoulders of the body, so the two tables
// must change together if the body is made taller.
void BuildSchloss(TGPExtPolygons &Shape)
{
    // The opening runs anticlockwise inside the clockwise body, so the windings cancel there;
    // reversing its table would lose that.
    static const TOutlineNotation outlines[] = {TableOutline(LockBody), TableOutline(LockOpening)};
    // Starts at 0.479, just below the opening's edge at 0.468, and ends at 0.479 + 0.521 = 1.000,
    // so the text keeps to the body and off the shackle.
    AddOutlines(Shape, outlines, TGPRectF {0.000f, 0.479f, 1.000f, 0.521f});
}

// ---- Kind 343: the bell ----

// The rim, the clapper and the right half, clockwise from the rim's lower right corner; parts 8
// to 15 are mirror images.
constexpr TTablePart Bell[] = {
    // clang-format off
    {1, 'L', {1.000f, 0.909f}, {}, {}, {0.601f, 0.909f}},
    {2, 'C', {0.601f, 0.909f}, {0.601f, 0.934f}, {0.591f, 0.955f}, {0.571f, 0.973f}},
    {3, 'C', {0.571f, 0.973f}, {0.551f, 0.991f}, {0.528f, 1.000f}, {0.500f, 1.000f}},
    {4, 'C', {0.500f, 1.000f}, {0.478f, 1.000f}, {0.455f, 0.992f}, {0.431f, 0.975f}},
    {5, 'C', {0.431f, 0.975f}, {0.408f, 0.958f}, {0.396f, 0.940f}, {0.396f, 0.921f}},
    {6, 'C', {0.396f, 0.921f}, {0.396f, 0.916f}, {0.396f, 0.913f}, {0.396f, 0.909f}},
    {7, 'L', {0.396f, 0.909f}, {}, {}, {0.000f, 0.909f}},
    {16, 'C', {0.500f, 0.000f}, {0.544f, 0.000f}, {0.581f, 0.014f}, {0.613f, 0.042f}},
    {17, 'C', {0.613f, 0.042f}, {0.644f, 0.070f}, {0.660f, 0.104f}, {0.660f, 0.143f}},
    {18, 'C', {0.660f, 0.143f}, {0.660f, 0.169f}, {0.653f, 0.193f}, {0.638f, 0.215f}},
    {19, 'C', {0.638f, 0.215f}, {0.690f, 0.242f}, {0.730f, 0.280f}, {0.759f, 0.329f}},
    {20, 'C', {0.759f, 0.329f}, {0.788f, 0.378f}, {0.802f, 0.430f}, {0.802f, 0.485f}},
    {21, 'C', {0.802f, 0.485f}, {0.802f, 0.562f}, {0.815f, 0.626f}, {0.839f, 0.679f}},
    {22, 'C', {0.839f, 0.679f}, {0.872f, 0.752f}, {0.926f, 0.788f}, {1.000f, 0.788f}},
    {23, 'L', {1.000f, 0.788f}, {}, {}, {1.000f, 0.909f}},
    // clang-format on
};

// The clapper, parts 2 to 6, is not quite symmetrical, so it is stored whole and stays out of the
// mirrored list.
void BuildGlocke(TGPExtPolygons &Shape)
{
    // Part 7 ends at the rim's lower left corner, where the image of part 23 takes over; the list
    // then runs down to 16, whose image ends at the top centre, the start of part 16 itself.
    // Dropping or reordering a number would break this chain. The second outline is the small hole
    // in the knob, again eight steps of -45 degrees for a full turn.
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Table(Bell, 1, 7)
            .Mirrored(Bell, {23, 22, 21, 20, 19, 18, 17, 16}, MirrorLeftRight)
            .Table(Bell, 16, 23)
            .Finished(),
        TOutlineChain().Arcs({0.500, 0.142, 0.048, 0.044}, 270, -45, 8, Arc).Finished(),
    };
    // Spans 0.191 to 0.807 across and 0.377 to 0.916 down, from below the knob to about the rim's
    // lower edge.
    AddOutlines(Shape, outlines, TGPRectF {0.191f, 0.377f, 0.616f, 0.539f});
}

// ---- Kind 344: the pear ----

// The leaf, clockwise from just below its tip.
constexpr TTablePart PearLeaf[] = {
    // clang-format off
    {1, 'C', {0.859f, 0.024f}, {0.859f, 0.063f}, {0.833f, 0.103f}, {0.782f, 0.143f}},
    {2, 'C', {0.782f, 0.143f}, {0.727f, 0.184f}, {0.662f, 0.211f}, {0.588f, 0.223f}},
    {3, 'C', {0.588f, 0.223f}, {0.564f, 0.227f}, {0.523f, 0.230f}, {0.467f, 0.233f}},
    {4, 'C', {0.467f, 0.233f}, {0.471f, 0.106f}, {0.599f, 0.029f}, {0.852f, 0.000f}},
    {5, 'C', {0.852f, 0.000f}, {0.857f, 0.008f}, {0.859f, 0.016f}, {0.859f, 0.024f}},
    // clang-format on
};
// The pear, clockwise from its widest point on the right.
constexpr TTablePart Pear[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.755f}, {1.000f, 0.823f}, {0.951f, 0.880f}, {0.853f, 0.928f}},
    {2, 'C', {0.853f, 0.928f}, {0.755f, 0.976f}, {0.637f, 1.000f}, {0.499f, 1.000f}},
    {3, 'C', {0.499f, 1.000f}, {0.361f, 1.000f}, {0.244f, 0.976f}, {0.146f, 0.928f}},
    {4, 'C', {0.146f, 0.928f}, {0.049f, 0.880f}, {0.000f, 0.823f}, {0.000f, 0.755f}},
    {5, 'C', {0.000f, 0.755f}, {0.000f, 0.712f}, {0.021f, 0.674f}, {0.062f, 0.638f}},
    {6, 'C', {0.062f, 0.638f}, {0.100f, 0.608f}, {0.139f, 0.577f}, {0.178f, 0.546f}},
    {7, 'C', {0.178f, 0.546f}, {0.220f, 0.503f}, {0.240f, 0.451f}, {0.240f, 0.389f}},
    {8, 'C', {0.240f, 0.389f}, {0.240f, 0.354f}, {0.266f, 0.325f}, {0.317f, 0.300f}},
    {9, 'C', {0.317f, 0.300f}, {0.368f, 0.275f}, {0.429f, 0.263f}, {0.499f, 0.263f}},
    {10, 'C', {0.499f, 0.263f}, {0.571f, 0.263f}, {0.632f, 0.275f}, {0.683f, 0.300f}},
    {11, 'C', {0.683f, 0.300f}, {0.734f, 0.325f}, {0.760f, 0.354f}, {0.760f, 0.389f}},
    {12, 'C', {0.760f, 0.389f}, {0.760f, 0.451f}, {0.781f, 0.503f}, {0.822f, 0.546f}},
    {13, 'C', {0.822f, 0.546f}, {0.860f, 0.577f}, {0.899f, 0.608f}, {0.938f, 0.638f}},
    {14, 'C', {0.938f, 0.638f}, {0.979f, 0.674f}, {1.000f, 0.712f}, {1.000f, 0.755f}},
    // clang-format on
};

// The text rectangle lies on the pear but belongs to the leaf, the first outline.
void BuildBirne(TGPExtPolygons &Shape)
{
    // Both outlines run clockwise and stay apart, the leaf ending at 0.233 and the pear beginning
    // at 0.263, so neither cuts a hole in the other. Swapping them would tie the text rectangle to
    // the pear.
    static const TOutlineNotation outlines[] = {TableOutline(PearLeaf), TableOutline(Pear)};
    AddOutlines(Shape, outlines, TGPRectF {0.232f, 0.363f, 0.538f, 0.637f});
}

} // namespace pictorial1
} // namespace

// Hands over the functions only; the static outlines are made later, when a builder is first
// called.
void RegisterPictorialShapes1()
{
    // The builders share one signature, so a kind paired with the wrong one would still compile
    // and simply draw another picture.
    RegisterShapeBuilder(esfGlobus, pictorial1::BuildGlobus);
    RegisterShapeBuilder(esfMaennlich, pictorial1::BuildMaennlich);
    RegisterShapeBuilder(esfWeiblich, pictorial1::BuildWeiblich);
    RegisterShapeBuilder(esfSchloss, pictorial1::BuildSchloss);
    RegisterShapeBuilder(esfGlocke, pictorial1::BuildGlocke);
    RegisterShapeBuilder(esfBirne, pictorial1::BuildBirne);
}

} // namespace opv
