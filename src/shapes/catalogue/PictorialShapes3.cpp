/*
 * Draws six pictorial shapes, kinds 345 to 350, from coordinate tables in a unit box whose Y grows
 * downward. A builder assembles its outlines on its first call, keeps them in a function-local
 * static and afterwards just hands them to AddOutlines with the caller's polygons and a text
 * rectangle or NoTextRect. Several symmetrical pictures store one half or one piece and obtain the
 * rest by mirroring or turning, so editing a number moves its counterparts as well. Order in an
 * outline list matters: the silhouette, or the piece that carries the text, comes first. The
 * registration function at the end is the one way in from outside.
 */
#include "shapes/catalogue/PictorialShapes3.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

#include <iterator>
#include <vector>

namespace opv {

namespace {
namespace pictorial3 {

// Needed just for the wheel's rim and axle hole; the curves of the other shapes come ready-made as
// cubic parts from the tables.
constexpr TArcRule Arc = TArcRule::Proportional;

// ---- Kind 345: the signal horn ----

// The bell's lower edge, the loop, the tube and the mouthpiece, clockwise from the lower end of
// the bell's mouth; parts 19 to 28 mirror 18 to 9 in the tube's axis.
constexpr TTablePart Horn[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.816f}, {0.972f, 0.699f}, {0.904f, 0.610f}, {0.795f, 0.549f}},
    {2, 'C', {0.795f, 0.549f}, {0.804f, 0.587f}, {0.808f, 0.627f}, {0.808f, 0.668f}},
    {3, 'C', {0.808f, 0.668f}, {0.808f, 0.759f}, {0.789f, 0.837f}, {0.751f, 0.902f}},
    {4, 'C', {0.751f, 0.902f}, {0.714f, 0.967f}, {0.668f, 1.000f}, {0.615f, 1.000f}},
    {5, 'C', {0.615f, 1.000f}, {0.562f, 1.000f}, {0.516f, 0.967f}, {0.478f, 0.902f}},
    {6, 'C', {0.478f, 0.902f}, {0.440f, 0.837f}, {0.421f, 0.759f}, {0.421f, 0.668f}},
    {7, 'C', {0.421f, 0.668f}, {0.421f, 0.592f}, {0.435f, 0.524f}, {0.463f, 0.463f}},
    {8, 'L', {0.463f, 0.463f}, {}, {}, {0.438f, 0.463f}},
    {9, 'L', {0.438f, 0.463f}, {}, {}, {0.418f, 0.463f}},
    {10, 'L', {0.418f, 0.463f}, {}, {}, {0.418f, 0.481f}},
    {11, 'L', {0.418f, 0.481f}, {}, {}, {0.380f, 0.481f}},
    {12, 'L', {0.380f, 0.481f}, {}, {}, {0.380f, 0.501f}},
    {13, 'L', {0.380f, 0.501f}, {}, {}, {0.316f, 0.501f}},
    {14, 'C', {0.316f, 0.501f}, {0.291f, 0.501f}, {0.269f, 0.512f}, {0.248f, 0.535f}},
    {15, 'C', {0.248f, 0.535f}, {0.232f, 0.556f}, {0.215f, 0.577f}, {0.198f, 0.598f}},
    {16, 'C', {0.198f, 0.598f}, {0.178f, 0.621f}, {0.156f, 0.632f}, {0.131f, 0.632f}},
    {17, 'C', {0.131f, 0.632f}, {0.095f, 0.632f}, {0.064f, 0.611f}, {0.038f, 0.567f}},
    {18, 'C', {0.038f, 0.567f}, {0.013f, 0.523f}, {0.000f, 0.470f}, {0.000f, 0.408f}},
    {29, 'C', {0.438f, 0.352f}, {0.553f, 0.355f}, {0.658f, 0.334f}, {0.754f, 0.290f}},
    {30, 'C', {0.754f, 0.290f}, {0.886f, 0.229f}, {0.968f, 0.132f}, {1.000f, 0.000f}},
    {31, 'L', {1.000f, 0.000f}, {}, {}, {1.000f, 0.816f}},
    // clang-format on
};
// The opening inside the loop, anticlockwise from its right.
constexpr TTablePart HornLoop[] = {
    // clang-format off
    {1, 'C', {0.725f, 0.668f}, {0.725f, 0.612f}, {0.713f, 0.567f}, {0.691f, 0.533f}},
    {2, 'C', {0.691f, 0.533f}, {0.668f, 0.499f}, {0.640f, 0.481f}, {0.607f, 0.481f}},
    {3, 'C', {0.607f, 0.481f}, {0.579f, 0.481f}, {0.555f, 0.501f}, {0.535f, 0.540f}},
    {4, 'C', {0.535f, 0.540f}, {0.515f, 0.579f}, {0.505f, 0.621f}, {0.505f, 0.668f}},
    {5, 'C', {0.505f, 0.668f}, {0.505f, 0.720f}, {0.516f, 0.765f}, {0.537f, 0.801f}},
    {6, 'C', {0.537f, 0.801f}, {0.559f, 0.838f}, {0.585f, 0.856f}, {0.615f, 0.856f}},
    {7, 'C', {0.615f, 0.856f}, {0.645f, 0.856f}, {0.671f, 0.838f}, {0.692f, 0.801f}},
    {8, 'C', {0.692f, 0.801f}, {0.714f, 0.764f}, {0.725f, 0.720f}, {0.725f, 0.668f}},
    // clang-format on
};

// Joins the stored lower side, its reflection and the stored upper end of the bell into one closed
// outline, then adds the loop's opening as a second one.
void BuildSignalhorn(TGPExtPolygons &Shape)
{
    // Part 18 ends on the tube's axis at (0.000, 0.408), so the reflection has to begin there and
    // run the parts backwards, from 18 down to 9. A reflected level is 0.816 minus the original:
    // part 9 begins at 0.463, which becomes 0.353 and meets the start of part 29 at 0.352 to
    // within the tables' rounding. The ten reflected parts fill the numbers 19 to 28, which is why
    // the table resumes at 29. Part 31 closes the outline at (1.000, 0.816), where part 1 began.
    static const TOutlineNotation outlines[] = {
        TOutlineChain()
            .Table(Horn, 1, 18)
            .Mirrored(Horn, {18, 17, 16, 15, 14, 13, 12, 11, 10, 9}, MirrorInLevel(0.408))
            .Table(Horn, 29, 31)
            .Finished(),
        TableOutline(HornLoop),
    };
    // The rectangle is given as left, top, width and height. It reaches from 0.011 to 1.000 across
    // and from 0.338 to 0.472 down, a low band along the tube at about the level of its axis,
    // 0.408.
    AddOutlines(Shape, outlines, TGPRectF {0.011f, 0.338f, 0.989f, 0.134f});
}

// ---- Kind 346: the wagon wheel ----

// The gap above and to the right of the centre, anticlockwise from the rim.
constexpr TTablePart WheelGap[] = {
    // clang-format off
    {1, 'C', {0.863f, 0.323f}, {0.847f, 0.290f}, {0.827f, 0.260f}, {0.803f, 0.232f}},
    {2, 'L', {0.803f, 0.232f}, {}, {}, {0.606f, 0.429f}},
    {3, 'L', {0.606f, 0.429f}, {}, {}, {0.863f, 0.323f}},
    // clang-format on
};

// The turns of the other fifteen gaps, in the order they are added: alternately on either side
// of the first.
constexpr double GapTurns[] = {337.5, 22.5,  315.0, 45.0,  292.5, 67.5,  270.0, 247.5,
                               90.0,  225.0, 112.5, 202.5, 135.0, 180.0, 157.5};

// Produces 18 outlines: the rim, sixteen gaps and the axle hole. What stays filled between the
// gaps forms the spokes, so there is no outline for a spoke itself.
std::vector<TOutlineNotation> WheelOutlines()
{
    // Seen from the centre the gap covers roughly 26 to 41.5 degrees, about 15.5 of the 22.5
    // degrees that each of the sixteen sectors has. The remaining 7 degrees are the spoke's share
    // at the rim, so widening the gap thins the spokes.
    const TOutlineNotation gap = TableOutline(WheelGap);
    // The rim takes eight steps of +45 degrees, a full circle, and runs clockwise, while the gap
    // runs anticlockwise. Opposite directions cancel to a winding number of zero inside the gap,
    // which leaves it open under the even-odd and the nonzero fill rule alike.
    std::vector<TOutlineNotation> outlines {
        TOutlineChain().Arcs({0.5, 0.5, 0.5, 0.5}, 0, 45, 8, Arc).Finished(), gap};
    // The unturned gap is already in the list, so the turns are the fifteen nonzero multiples of
    // 22.5 degrees, each present once. Adding 0 or repeating a value would lay two gaps on top of
    // each other.
    for (double turn : GapTurns)
        outlines.push_back(gap.Mapped(TurnAboutCentre(turn)));
    // The axle hole steps by -45 degrees, against the rim like the gaps. Its radius of 0.051 must
    // stay below the distance of the gaps' inner points from the centre, about 0.128, because the
    // hub is the ring left between the two.
    outlines.push_back(TOutlineChain().Arcs({0.5, 0.5, 0.051, 0.051}, 270, -45, 8, Arc).Finished());
    return outlines;
}

// The wheel needs a loop to assemble its list, so a helper returns the finished vector and the
// static is initialised from that single call.
void BuildWagenrad(TGPExtPolygons &Shape)
{
    // Initialisation happens once, even if several threads arrive together, and later calls reuse
    // the same unit-box outlines. Nothing that depends on the passed Shape may therefore go into
    // the helper.
    static const std::vector<TOutlineNotation> outlines = WheelOutlines();
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 347: Saturn ----

// Planet and ring, clockwise from the ring's rightmost point.
constexpr TTablePart SaturnBody[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.500f}, {1.000f, 0.628f}, {0.928f, 0.721f}, {0.785f, 0.782f}},
    {2, 'C', {0.785f, 0.782f}, {0.753f, 0.850f}, {0.711f, 0.904f}, {0.661f, 0.942f}},
    {3, 'C', {0.661f, 0.942f}, {0.610f, 0.981f}, {0.557f, 1.000f}, {0.500f, 1.000f}},
    {4, 'C', {0.500f, 1.000f}, {0.443f, 1.000f}, {0.389f, 0.981f}, {0.339f, 0.942f}},
    {5, 'C', {0.339f, 0.942f}, {0.288f, 0.904f}, {0.247f, 0.850f}, {0.215f, 0.782f}},
    {6, 'C', {0.215f, 0.782f}, {0.072f, 0.721f}, {0.000f, 0.628f}, {0.000f, 0.500f}},
    {7, 'C', {0.000f, 0.500f}, {0.000f, 0.370f}, {0.072f, 0.276f}, {0.216f, 0.216f}},
    {8, 'C', {0.216f, 0.216f}, {0.248f, 0.149f}, {0.289f, 0.096f}, {0.340f, 0.057f}},
    {9, 'C', {0.340f, 0.057f}, {0.390f, 0.019f}, {0.443f, 0.000f}, {0.500f, 0.000f}},
    {10, 'C', {0.500f, 0.000f}, {0.557f, 0.000f}, {0.610f, 0.019f}, {0.661f, 0.058f}},
    {11, 'C', {0.661f, 0.058f}, {0.711f, 0.097f}, {0.753f, 0.150f}, {0.785f, 0.218f}},
    {12, 'C', {0.785f, 0.218f}, {0.928f, 0.279f}, {1.000f, 0.373f}, {1.000f, 0.500f}},
    // clang-format on
};
// The gap seen between ring and planet, anticlockwise from its upper right.
constexpr TTablePart SaturnGap[] = {
    // clang-format off
    {1, 'C', {0.808f, 0.282f}, {0.823f, 0.330f}, {0.833f, 0.377f}, {0.838f, 0.424f}},
    {2, 'C', {0.838f, 0.424f}, {0.868f, 0.448f}, {0.882f, 0.473f}, {0.882f, 0.500f}},
    {3, 'C', {0.882f, 0.500f}, {0.882f, 0.559f}, {0.826f, 0.604f}, {0.715f, 0.634f}},
    {4, 'C', {0.715f, 0.634f}, {0.640f, 0.655f}, {0.569f, 0.665f}, {0.500f, 0.665f}},
    {5, 'C', {0.500f, 0.665f}, {0.431f, 0.665f}, {0.359f, 0.655f}, {0.285f, 0.634f}},
    {6, 'C', {0.285f, 0.634f}, {0.173f, 0.604f}, {0.117f, 0.559f}, {0.117f, 0.500f}},
    {7, 'C', {0.117f, 0.500f}, {0.117f, 0.473f}, {0.132f, 0.447f}, {0.161f, 0.423f}},
    {8, 'C', {0.161f, 0.423f}, {0.166f, 0.376f}, {0.177f, 0.330f}, {0.192f, 0.283f}},
    {9, 'C', {0.192f, 0.283f}, {0.088f, 0.338f}, {0.036f, 0.411f}, {0.036f, 0.500f}},
    {10, 'C', {0.036f, 0.500f}, {0.036f, 0.605f}, {0.099f, 0.682f}, {0.227f, 0.732f}},
    {11, 'C', {0.227f, 0.732f}, {0.312f, 0.767f}, {0.404f, 0.784f}, {0.500f, 0.784f}},
    {12, 'C', {0.500f, 0.784f}, {0.596f, 0.784f}, {0.687f, 0.767f}, {0.773f, 0.732f}},
    {13, 'C', {0.773f, 0.732f}, {0.900f, 0.682f}, {0.964f, 0.605f}, {0.964f, 0.500f}},
    {14, 'C', {0.964f, 0.500f}, {0.964f, 0.411f}, {0.912f, 0.338f}, {0.808f, 0.282f}},
    // clang-format on
};

// Ring and planet share one silhouette, and a single strip is cut from it. That strip narrows to
// points near (0.192, 0.283) and (0.808, 0.282) and passes below the planet's middle, which makes
// the ring appear to run in front there and behind at the top.
void BuildSaturn(TGPExtPolygons &Shape)
{
    // The body has to precede the gap, as the text rectangle goes with the first outline. The body
    // runs clockwise and the gap anticlockwise.
    static const TOutlineNotation outlines[] = {TableOutline(SaturnBody), TableOutline(SaturnGap)};
    // The text area spans 0.213 to 0.793 across and 0.131 to 0.614 down. In the middle it ends
    // above the gap, which starts there at 0.665.
    AddOutlines(Shape, outlines, TGPRectF {0.213f, 0.131f, 0.580f, 0.483f});
}

// ---- Kind 348: the apple ----

// The leaf, clockwise from just below its tip.
constexpr TTablePart AppleLeaf[] = {
    // clang-format off
    {1, 'C', {0.733f, 0.030f}, {0.733f, 0.077f}, {0.714f, 0.125f}, {0.675f, 0.174f}},
    {2, 'C', {0.675f, 0.174f}, {0.635f, 0.224f}, {0.588f, 0.256f}, {0.533f, 0.271f}},
    {3, 'C', {0.533f, 0.271f}, {0.515f, 0.276f}, {0.485f, 0.280f}, {0.443f, 0.283f}},
    {4, 'C', {0.443f, 0.283f}, {0.446f, 0.129f}, {0.541f, 0.035f}, {0.727f, 0.000f}},
    {5, 'C', {0.727f, 0.000f}, {0.731f, 0.010f}, {0.733f, 0.019f}, {0.733f, 0.030f}},
    // clang-format on
};
// The right half of the apple, clockwise from its widest point; parts 6 to 14 are mirror images.
constexpr TTablePart AppleRight[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.574f}, {1.000f, 0.619f}, {0.987f, 0.674f}, {0.960f, 0.739f}},
    {2, 'C', {0.960f, 0.739f}, {0.931f, 0.811f}, {0.894f, 0.870f}, {0.851f, 0.917f}},
    {3, 'C', {0.851f, 0.917f}, {0.800f, 0.972f}, {0.746f, 1.000f}, {0.690f, 1.000f}},
    {4, 'C', {0.690f, 1.000f}, {0.668f, 1.000f}, {0.637f, 0.994f}, {0.595f, 0.981f}},
    {5, 'C', {0.595f, 0.981f}, {0.554f, 0.969f}, {0.522f, 0.962f}, {0.500f, 0.962f}},
    {15, 'C', {0.500f, 0.318f}, {0.524f, 0.318f}, {0.562f, 0.312f}, {0.611f, 0.301f}},
    {16, 'C', {0.611f, 0.301f}, {0.661f, 0.290f}, {0.699f, 0.285f}, {0.725f, 0.285f}},
    {17, 'C', {0.725f, 0.285f}, {0.814f, 0.285f}, {0.884f, 0.316f}, {0.935f, 0.379f}},
    {18, 'C', {0.935f, 0.379f}, {0.978f, 0.433f}, {1.000f, 0.498f}, {1.000f, 0.574f}},
    // clang-format on
};

// The text rectangle lies on the apple but belongs to the leaf, the first outline.
void BuildApfel(TGPExtPolygons &Shape)
{
    // Part 5 ends on the centre line at (0.500, 0.962), so the left half starts with part 5 run
    // backwards, towards (0.405, 0.981). After part 1 the list jumps to 18, since part 18 ends
    // where part 1 starts, at the widest point. The nine reflected parts end at (0.500, 0.318),
    // exactly where part 15 takes over. Leaf and apple stay separate: the leaf reaches down to
    // 0.283 and the apple starts at 0.285.
    static const TOutlineNotation outlines[] = {
        TableOutline(AppleLeaf),
        TOutlineChain()
            .Table(AppleRight, 1, 5)
            .Mirrored(AppleRight, {5, 4, 3, 2, 1, 18, 17, 16, 15}, MirrorLeftRight)
            .Table(AppleRight, 15, 18)
            .Finished(),
    };
    // This covers 0.202 to 0.798 across and 0.316 to 1.000 down, which is the apple's body.
    // Putting the apple before the leaf in the list would attach the rectangle to the other
    // outline.
    AddOutlines(Shape, outlines, TGPRectF {0.202f, 0.316f, 0.596f, 0.684f});
}

// ---- Kind 349: the eye ----

// The lids, clockwise from the right corner.
constexpr TTablePart EyeLids[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.501f}, {0.948f, 0.655f}, {0.879f, 0.776f}, {0.792f, 0.864f}},
    {2, 'C', {0.792f, 0.864f}, {0.703f, 0.955f}, {0.606f, 1.000f}, {0.500f, 1.000f}},
    {3, 'C', {0.500f, 1.000f}, {0.394f, 1.000f}, {0.296f, 0.955f}, {0.207f, 0.864f}},
    {4, 'C', {0.207f, 0.864f}, {0.121f, 0.776f}, {0.052f, 0.655f}, {0.000f, 0.501f}},
    {5, 'C', {0.000f, 0.501f}, {0.052f, 0.346f}, {0.121f, 0.224f}, {0.207f, 0.135f}},
    {6, 'C', {0.207f, 0.135f}, {0.296f, 0.045f}, {0.394f, 0.000f}, {0.500f, 0.000f}},
    {7, 'C', {0.500f, 0.000f}, {0.606f, 0.000f}, {0.703f, 0.045f}, {0.792f, 0.135f}},
    {8, 'C', {0.792f, 0.135f}, {0.879f, 0.224f}, {0.948f, 0.346f}, {1.000f, 0.501f}},
    // clang-format on
};
// The right white, anticlockwise from near the right corner; the left white is its mirror image.
constexpr TTablePart EyeRightWhite[] = {
    // clang-format off
    {1, 'C', {0.915f, 0.501f}, {0.879f, 0.410f}, {0.834f, 0.335f}, {0.778f, 0.273f}},
    {2, 'C', {0.778f, 0.273f}, {0.723f, 0.211f}, {0.663f, 0.170f}, {0.599f, 0.148f}},
    {3, 'C', {0.599f, 0.148f}, {0.641f, 0.180f}, {0.674f, 0.228f}, {0.699f, 0.291f}},
    {4, 'C', {0.699f, 0.291f}, {0.724f, 0.355f}, {0.736f, 0.425f}, {0.736f, 0.501f}},
    {5, 'C', {0.736f, 0.501f}, {0.736f, 0.576f}, {0.724f, 0.645f}, {0.699f, 0.709f}},
    {6, 'C', {0.699f, 0.709f}, {0.674f, 0.773f}, {0.641f, 0.820f}, {0.599f, 0.852f}},
    {7, 'C', {0.599f, 0.852f}, {0.663f, 0.830f}, {0.723f, 0.789f}, {0.778f, 0.727f}},
    {8, 'C', {0.778f, 0.727f}, {0.834f, 0.666f}, {0.879f, 0.590f}, {0.915f, 0.501f}},
    // clang-format on
};

// Returns the lids followed by the right and the left white. The disc between the whites has no
// outline of its own; it is the area that the two openings leave filled.
std::vector<TOutlineNotation> EyeOutlines()
{
    // Kept in a variable because it is used twice, as an outline and as the source of its own
    // reflection.
    const TOutlineNotation rightWhite = TableOutline(EyeRightWhite);
    return {TableOutline(EyeLids), rightWhite, MirroredOutline(rightWhite, MirrorLeftRight, 6)};
}

void BuildAuge(TGPExtPolygons &Shape)
{
    static const std::vector<TOutlineNotation> outlines = EyeOutlines();
    // The rectangle runs from 0.257 to 0.741 across and from 0.272 to 0.733 down, roughly the
    // middle disc, whose sides lie at 0.264 and 0.736.
    AddOutlines(Shape, outlines, TGPRectF {0.257f, 0.272f, 0.484f, 0.461f});
}

// ---- Kind 350: the horseshoe ----

// The right half of the shoe, clockwise from its rightmost point; parts 3 to 13 are mirror
// images.
constexpr TTablePart ShoeRight[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.460f}, {1.000f, 0.597f}, {0.957f, 0.718f}, {0.870f, 0.824f}},
    {2, 'C', {0.870f, 0.824f}, {0.773f, 0.941f}, {0.650f, 1.000f}, {0.499f, 1.000f}},
    {14, 'C', {0.499f, 0.834f}, {0.596f, 0.834f}, {0.675f, 0.792f}, {0.734f, 0.706f}},
    {15, 'C', {0.734f, 0.706f}, {0.786f, 0.632f}, {0.812f, 0.550f}, {0.812f, 0.460f}},
    {16, 'C', {0.812f, 0.460f}, {0.812f, 0.348f}, {0.770f, 0.240f}, {0.686f, 0.136f}},
    {17, 'C', {0.686f, 0.136f}, {0.671f, 0.118f}, {0.663f, 0.101f}, {0.663f, 0.083f}},
    {18, 'C', {0.663f, 0.083f}, {0.663f, 0.060f}, {0.673f, 0.041f}, {0.692f, 0.024f}},
    {19, 'C', {0.692f, 0.024f}, {0.710f, 0.008f}, {0.733f, 0.000f}, {0.758f, 0.000f}},
    {20, 'C', {0.758f, 0.000f}, {0.785f, 0.000f}, {0.810f, 0.010f}, {0.831f, 0.030f}},
    {21, 'C', {0.831f, 0.030f}, {0.883f, 0.079f}, {0.925f, 0.147f}, {0.957f, 0.232f}},
    {22, 'C', {0.957f, 0.232f}, {0.986f, 0.310f}, {1.000f, 0.386f}, {1.000f, 0.460f}},
    // clang-format on
};
// The nail holes of the right arm from top to bottom, each anticlockwise; those of the left arm
// are their mirror images.
constexpr TTablePart NailHole1[] = {
    // clang-format off
    {1, 'C', {0.930f, 0.454f}, {0.930f, 0.442f}, {0.929f, 0.427f}, {0.928f, 0.411f}},
    {2, 'L', {0.928f, 0.411f}, {}, {}, {0.880f, 0.414f}},
    {3, 'C', {0.880f, 0.414f}, {0.882f, 0.445f}, {0.882f, 0.475f}, {0.880f, 0.505f}},
    {4, 'L', {0.880f, 0.505f}, {}, {}, {0.928f, 0.509f}},
    {5, 'C', {0.928f, 0.509f}, {0.929f, 0.493f}, {0.930f, 0.479f}, {0.930f, 0.466f}},
    {6, 'L', {0.930f, 0.466f}, {}, {}, {0.930f, 0.454f}},
    // clang-format on
};
// A row holds the start, two control points and the end, and a straight part leaves the control
// points empty. Each start repeats the end before it, and the last end repeats the first start,
// here (0.922, 0.556), so a moved corner has to be changed in both rows.
constexpr TTablePart NailHole2[] = {
    // clang-format off
    {1, 'L', {0.922f, 0.556f}, {}, {}, {0.873f, 0.548f}},
    {2, 'C', {0.873f, 0.548f}, {0.869f, 0.577f}, {0.861f, 0.605f}, {0.851f, 0.632f}},
    {3, 'L', {0.851f, 0.632f}, {}, {}, {0.897f, 0.644f}},
    {4, 'C', {0.897f, 0.644f}, {0.908f, 0.615f}, {0.916f, 0.586f}, {0.922f, 0.556f}},
    // clang-format on
};
// Begins at the upper outer corner like the hole above, but is tilted further, because the long
// sides follow the curve of the shoe.
constexpr TTablePart NailHole3[] = {
    // clang-format off
    {1, 'L', {0.880f, 0.686f}, {}, {}, {0.834f, 0.670f}},
    {2, 'C', {0.834f, 0.670f}, {0.823f, 0.694f}, {0.809f, 0.718f}, {0.793f, 0.739f}},
    {3, 'L', {0.793f, 0.739f}, {}, {}, {0.833f, 0.762f}},
    {4, 'C', {0.833f, 0.762f}, {0.851f, 0.739f}, {0.867f, 0.713f}, {0.880f, 0.686f}},
    // clang-format on
};
// The lowest hole of the arm. It still has to lie between the shoe's outer and inner edge, here
// near (0.870, 0.824) and (0.734, 0.706).
constexpr TTablePart NailHole4[] = {
    // clang-format off
    {1, 'L', {0.806f, 0.796f}, {}, {}, {0.768f, 0.770f}},
    {2, 'C', {0.768f, 0.770f}, {0.750f, 0.790f}, {0.731f, 0.808f}, {0.711f, 0.823f}},
    {3, 'L', {0.711f, 0.823f}, {}, {}, {0.743f, 0.855f}},
    {4, 'C', {0.743f, 0.855f}, {0.765f, 0.838f}, {0.787f, 0.818f}, {0.806f, 0.796f}},
    // clang-format on
};

// Returns nine outlines: the shoe, the four holes of the right arm and their four reflections.
std::vector<TOutlineNotation> HorseshoeOutlines()
{
    // The right holes get their own array since they are read twice, first copied into the list
    // and then reflected.
    const TOutlineNotation rightHoles[] = {TableOutline(NailHole1), TableOutline(NailHole2),
                                           TableOutline(NailHole3), TableOutline(NailHole4)};
    // Parts 1 and 2 lead to the bottom of the shoe. The reflected list goes back through 2 and 1,
    // jumps to 22, which ends at the rightmost point where part 1 starts, and continues down to 14
    // at the inner edge. These eleven parts stand for 3 to 13. The halves meet at 0.499 and its
    // reflection 0.501, so they join to within 0.002.
    std::vector<TOutlineNotation> outlines {
        TOutlineChain()
            .Table(ShoeRight, 1, 2)
            .Mirrored(ShoeRight, {2, 1, 22, 21, 20, 19, 18, 17, 16, 15, 14}, MirrorLeftRight)
            .Table(ShoeRight, 14, 22)
            .Finished(),
    };
    // Inserting copies the elements, so the array is still intact for the loop below.
    outlines.insert(outlines.end(), std::begin(rightHoles), std::end(rightHoles));
    for (const TOutlineNotation &hole : rightHoles)
        outlines.push_back(MirroredOutline(hole, MirrorLeftRight, 2));
    return outlines;
}

// The horseshoe offers no text area, as its middle is open and its arms are occupied by the nail
// holes.
void BuildHufeisen(TGPExtPolygons &Shape)
{
    static const std::vector<TOutlineNotation> outlines = HorseshoeOutlines();
    AddOutlines(Shape, outlines, NoTextRect);
}

} // namespace pictorial3
} // namespace

// The builders sit in an unnamed namespace, so other code can reach them only through the pointers
// handed over here. Registering draws nothing and builds no outlines; that waits until a builder
// is first called.
void RegisterPictorialShapes3()
{
    // Each kind must be paired with its own builder. The builders share one signature, so a mix-up
    // would compile without complaint and simply draw the wrong picture.
    RegisterShapeBuilder(esfSignalhorn, pictorial3::BuildSignalhorn);
    RegisterShapeBuilder(esfWagenrad, pictorial3::BuildWagenrad);
    RegisterShapeBuilder(esfSaturn, pictorial3::BuildSaturn);
    RegisterShapeBuilder(esfApfel, pictorial3::BuildApfel);
    RegisterShapeBuilder(esfAuge, pictorial3::BuildAuge);
    RegisterShapeBuilder(esfHufeisen, pictorial3::BuildHufeisen);
}

} // namespace opv
