/*
 * Builds the outlines of six signs and hands their builder functions to the shape registry. The
 * geometry lies in constant tables, in fractions of a unit square whose y grows downwards, so a
 * face that touches all four sides runs from 0 to 1 on both axes. Each builder turns its tables
 * into outline notations, through TableOutline where the control points are written out and
 * through OutlineThroughPoints where only the points on the curve are given. It keeps the
 * notations in a static array and passes them with a text rectangle, or NoTextRect, to
 * AddOutlines, which receives the caller's shape. The order in each array matters, because the
 * text rectangle goes to the first outline.
 */
#include "shapes/catalogue/SignShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/MultiOutlineShapes.h"

namespace opv {

namespace {
namespace signs {

// ---- Kind 163: the smiley ----

// The face, clockwise from the top.
constexpr TTablePart SmileyFace[] = {
    // clang-format off
    {1, 'C', {0.500f, 0.000f}, {0.584f, 0.000f}, {0.665f, 0.022f}, {0.745f, 0.065f}},
    {2, 'C', {0.745f, 0.065f}, {0.825f, 0.108f}, {0.888f, 0.170f}, {0.933f, 0.250f}},
    {3, 'C', {0.933f, 0.250f}, {0.978f, 0.330f}, {1.000f, 0.414f}, {1.000f, 0.500f}},
    {4, 'C', {1.000f, 0.500f}, {1.000f, 0.587f}, {0.978f, 0.669f}, {0.934f, 0.749f}},
    {5, 'C', {0.934f, 0.749f}, {0.890f, 0.828f}, {0.828f, 0.890f}, {0.748f, 0.934f}},
    {6, 'C', {0.748f, 0.934f}, {0.669f, 0.978f}, {0.586f, 1.000f}, {0.500f, 1.000f}},
    {7, 'C', {0.500f, 1.000f}, {0.413f, 1.000f}, {0.330f, 0.978f}, {0.251f, 0.934f}},
    {8, 'C', {0.251f, 0.934f}, {0.172f, 0.890f}, {0.110f, 0.828f}, {0.066f, 0.749f}},
    {9, 'C', {0.066f, 0.749f}, {0.022f, 0.669f}, {0.000f, 0.587f}, {0.000f, 0.500f}},
    {10, 'C', {0.000f, 0.500f}, {0.000f, 0.414f}, {0.022f, 0.330f}, {0.067f, 0.250f}},
    {11, 'C', {0.067f, 0.250f}, {0.112f, 0.170f}, {0.174f, 0.108f}, {0.254f, 0.065f}},
    {12, 'C', {0.254f, 0.065f}, {0.334f, 0.022f}, {0.416f, 0.000f}, {0.500f, 0.000f}},
    // clang-format on
};
// The left eye, anticlockwise from its top.
constexpr TTablePart SmileyLeftEye[] = {
    // clang-format off
    {1, 'C', {0.308f, 0.333f}, {0.291f, 0.333f}, {0.276f, 0.340f}, {0.263f, 0.352f}},
    {2, 'C', {0.263f, 0.352f}, {0.251f, 0.364f}, {0.245f, 0.379f}, {0.245f, 0.397f}},
    {3, 'C', {0.245f, 0.397f}, {0.245f, 0.414f}, {0.251f, 0.429f}, {0.263f, 0.442f}},
    {4, 'C', {0.263f, 0.442f}, {0.276f, 0.454f}, {0.291f, 0.460f}, {0.308f, 0.460f}},
    {5, 'C', {0.308f, 0.460f}, {0.326f, 0.460f}, {0.341f, 0.454f}, {0.353f, 0.442f}},
    {6, 'C', {0.353f, 0.442f}, {0.365f, 0.429f}, {0.371f, 0.414f}, {0.371f, 0.397f}},
    {7, 'C', {0.371f, 0.397f}, {0.371f, 0.379f}, {0.365f, 0.364f}, {0.353f, 0.352f}},
    {8, 'C', {0.353f, 0.352f}, {0.341f, 0.340f}, {0.326f, 0.333f}, {0.308f, 0.333f}},
    // clang-format on
};
// The right eye: the left one moved to the right.
constexpr TTablePart SmileyRightEye[] = {
    // clang-format off
    {1, 'C', {0.691f, 0.333f}, {0.673f, 0.333f}, {0.658f, 0.340f}, {0.646f, 0.352f}},
    {2, 'C', {0.646f, 0.352f}, {0.634f, 0.364f}, {0.628f, 0.379f}, {0.628f, 0.397f}},
    {3, 'C', {0.628f, 0.397f}, {0.628f, 0.414f}, {0.634f, 0.429f}, {0.647f, 0.442f}},
    {4, 'C', {0.647f, 0.442f}, {0.659f, 0.454f}, {0.674f, 0.460f}, {0.691f, 0.460f}},
    {5, 'C', {0.691f, 0.460f}, {0.709f, 0.460f}, {0.724f, 0.454f}, {0.736f, 0.442f}},
    {6, 'C', {0.736f, 0.442f}, {0.749f, 0.429f}, {0.755f, 0.414f}, {0.755f, 0.397f}},
    {7, 'C', {0.755f, 0.397f}, {0.755f, 0.379f}, {0.749f, 0.364f}, {0.736f, 0.352f}},
    {8, 'C', {0.736f, 0.352f}, {0.724f, 0.340f}, {0.709f, 0.333f}, {0.691f, 0.333f}},
    // clang-format on
};
// The mouth, a band anticlockwise from its left end along the outer arc.
constexpr TTablePart SmileyMouth[] = {
    // clang-format off
    {1, 'C', {0.270f, 0.661f}, {0.296f, 0.711f}, {0.328f, 0.749f}, {0.366f, 0.775f}},
    {2, 'C', {0.366f, 0.775f}, {0.404f, 0.801f}, {0.449f, 0.814f}, {0.500f, 0.814f}},
    {3, 'C', {0.500f, 0.814f}, {0.551f, 0.814f}, {0.595f, 0.801f}, {0.634f, 0.775f}},
    {4, 'C', {0.634f, 0.775f}, {0.672f, 0.749f}, {0.704f, 0.711f}, {0.730f, 0.661f}},
    {5, 'L', {0.730f, 0.661f}, {}, {}, {0.681f, 0.633f}},
    {6, 'C', {0.681f, 0.633f}, {0.640f, 0.708f}, {0.580f, 0.746f}, {0.500f, 0.746f}},
    {7, 'C', {0.500f, 0.746f}, {0.420f, 0.746f}, {0.359f, 0.708f}, {0.318f, 0.633f}},
    {8, 'L', {0.318f, 0.633f}, {}, {}, {0.270f, 0.661f}},
    // clang-format on
};

// The face runs clockwise while both eyes and the mouth, which lie wholly inside it, run
// anticlockwise. With opposite directions the inner figures are holes under a winding fill as well
// as under an even-odd fill, so a table rewritten in the other direction could change the look of
// the sign.
void BuildSmiley1(TGPExtPolygons &Shape)
{
    // The array is static, so the notations are made on the first call and reused by later ones.
    // The tables are namespace constants that live as long as the program, so a notation may refer
    // to them without outliving them. In these tables each row starts where the row before ended,
    // and the last row returns to the first start: row 1 of the face ends at (0.745, 0.065) and
    // row 2 begins there. Moving a joint therefore means changing two rows. Moving an eye means
    // changing its whole table, and the other one too if the pair is to keep its offset of about
    // 0.383.
    static const TOutlineNotation outlines[] = {
        TableOutline(SmileyFace),
        TableOutline(SmileyLeftEye),
        TableOutline(SmileyRightEye),
        TableOutline(SmileyMouth),
    };
    // The face comes first here too, but with NoTextRect no text area is named for this sign, so
    // the order of the outlines has no rectangle to place.
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kinds 164 and 165: the exclamation marks ----

// The stroke, clockwise from its point at the bottom.
constexpr TTablePart ExclamationStroke[] = {
    // clang-format off
    {1, 'C', {0.500f, 0.568f}, {0.475f, 0.524f}, {0.450f, 0.492f}, {0.424f, 0.474f}},
    {2, 'C', {0.424f, 0.474f}, {0.404f, 0.459f}, {0.360f, 0.440f}, {0.292f, 0.416f}},
    {3, 'C', {0.292f, 0.416f}, {0.230f, 0.397f}, {0.185f, 0.382f}, {0.156f, 0.370f}},
    {4, 'C', {0.156f, 0.370f}, {0.128f, 0.358f}, {0.104f, 0.347f}, {0.086f, 0.336f}},
    {5, 'C', {0.086f, 0.336f}, {0.029f, 0.301f}, {0.000f, 0.259f}, {0.000f, 0.208f}},
    {6, 'C', {0.000f, 0.208f}, {0.000f, 0.168f}, {0.018f, 0.131f}, {0.053f, 0.099f}},
    {7, 'C', {0.053f, 0.099f}, {0.083f, 0.071f}, {0.114f, 0.051f}, {0.148f, 0.038f}},
    {8, 'C', {0.148f, 0.038f}, {0.193f, 0.020f}, {0.252f, 0.009f}, {0.324f, 0.006f}},
    {9, 'L', {0.324f, 0.006f}, {}, {}, {0.461f, 0.000f}},
    {10, 'C', {0.461f, 0.000f}, {0.586f, 0.000f}, {0.681f, 0.004f}, {0.747f, 0.011f}},
    {11, 'C', {0.747f, 0.011f}, {0.812f, 0.017f}, {0.871f, 0.039f}, {0.922f, 0.076f}},
    {12, 'C', {0.922f, 0.076f}, {0.974f, 0.113f}, {1.000f, 0.157f}, {1.000f, 0.208f}},
    {13, 'C', {1.000f, 0.208f}, {1.000f, 0.269f}, {0.958f, 0.319f}, {0.873f, 0.359f}},
    {14, 'L', {0.873f, 0.359f}, {}, {}, {0.711f, 0.415f}},
    {15, 'C', {0.711f, 0.415f}, {0.649f, 0.435f}, {0.603f, 0.454f}, {0.574f, 0.474f}},
    {16, 'C', {0.574f, 0.474f}, {0.552f, 0.489f}, {0.528f, 0.521f}, {0.500f, 0.568f}},
    // clang-format on
};
// The oval dot under it, clockwise from its top.
constexpr TTablePart ExclamationDot[] = {
    // clang-format off
    {1, 'C', {0.500f, 0.606f}, {0.594f, 0.606f}, {0.672f, 0.624f}, {0.735f, 0.661f}},
    {2, 'C', {0.735f, 0.661f}, {0.797f, 0.697f}, {0.829f, 0.745f}, {0.829f, 0.803f}},
    {3, 'C', {0.829f, 0.803f}, {0.829f, 0.860f}, {0.798f, 0.906f}, {0.737f, 0.944f}},
    {4, 'C', {0.737f, 0.944f}, {0.676f, 0.981f}, {0.597f, 1.000f}, {0.500f, 1.000f}},
    {5, 'C', {0.500f, 1.000f}, {0.406f, 1.000f}, {0.328f, 0.982f}, {0.265f, 0.945f}},
    {6, 'C', {0.265f, 0.945f}, {0.203f, 0.909f}, {0.171f, 0.861f}, {0.171f, 0.803f}},
    {7, 'C', {0.171f, 0.803f}, {0.171f, 0.747f}, {0.202f, 0.700f}, {0.263f, 0.662f}},
    {8, 'C', {0.263f, 0.662f}, {0.324f, 0.625f}, {0.403f, 0.606f}, {0.500f, 0.606f}},
    // clang-format on
};

// Stroke and dot are separate figures, both clockwise, and neither is a hole in the other. The
// point of the stroke ends at y 0.568 and the dot begins at 0.606, which leaves a gap of 0.038 of
// the height. Changing either end changes that gap, since nothing computes it.
void BuildAusrufeZchn1(TGPExtPolygons &Shape)
{
    // The stroke stands first because the text belongs inside it, not in the dot. In its rows with
    // 'L' the two middle points are left empty, as a straight line has no control points; row 9,
    // for example, goes directly from (0.324, 0.006) to (0.461, 0.000).
    static const TOutlineNotation outlines[] = {
        TableOutline(ExclamationStroke),
        TableOutline(ExclamationDot),
    };
    // The rectangle is given as left, top, width and height, so it spans x 0.160 to 0.840 and y
    // 0.010 to 0.370, centred on 0.500. Its lower corners nearly touch the stroke: the outline
    // passes (0.156, 0.370) on the left, and on the right the line from (0.873, 0.359) to (0.711,
    // 0.415) is at about y 0.370 when x is 0.840. A taller rectangle would push the text out past
    // the narrowing flanks.
    AddOutlines(Shape, outlines, TGPRectF {0.160f, 0.010f, 0.680f, 0.360f});
}

// The heart-shaped stroke, clockwise from the notch; its halves are divided differently but
// mirror each other.
constexpr TOnCurveStep HeartStroke[] = {
    // clang-format off
    {'C', {0.530f, 0.077f}, Corner},
    {'L', {0.546f, 0.061f}, Corner},
    {'C', {0.743f, 0.000f}},
    {'C', {0.929f, 0.050f}},
    {'C', {1.000f, 0.187f}},
    {'C', {0.886f, 0.364f}},
    {'C', {0.802f, 0.395f}},
    {'C', {0.738f, 0.414f}},
    {'C', {0.595f, 0.475f}},
    {'C', {0.500f, 0.569f}, Corner},
    {'C', {0.410f, 0.476f}},
    {'C', {0.262f, 0.414f}},
    {'L', {0.160f, 0.382f}},
    {'C', {0.000f, 0.194f}},
    {'C', {0.068f, 0.053f}},
    {'C', {0.257f, 0.000f}},
    {'C', {0.454f, 0.061f}, Corner},
    {'L', {0.479f, 0.086f}},
    {'L', {0.500f, 0.109f}, Corner},
    // clang-format on
};
// The dot under the heart, clockwise from its top.
constexpr TTablePart HeartDot[] = {
    // clang-format off
    {1, 'C', {0.500f, 0.605f}, {0.586f, 0.605f}, {0.657f, 0.624f}, {0.714f, 0.660f}},
    {2, 'C', {0.714f, 0.660f}, {0.771f, 0.697f}, {0.800f, 0.744f}, {0.800f, 0.803f}},
    {3, 'C', {0.800f, 0.803f}, {0.800f, 0.857f}, {0.771f, 0.903f}, {0.713f, 0.942f}},
    {4, 'C', {0.713f, 0.942f}, {0.655f, 0.981f}, {0.584f, 1.000f}, {0.500f, 1.000f}},
    {5, 'C', {0.500f, 1.000f}, {0.417f, 1.000f}, {0.346f, 0.981f}, {0.288f, 0.944f}},
    {6, 'C', {0.288f, 0.944f}, {0.230f, 0.906f}, {0.200f, 0.859f}, {0.200f, 0.803f}},
    {7, 'C', {0.200f, 0.803f}, {0.200f, 0.749f}, {0.229f, 0.703f}, {0.287f, 0.664f}},
    {8, 'C', {0.287f, 0.664f}, {0.345f, 0.625f}, {0.416f, 0.605f}, {0.500f, 0.605f}},
    // clang-format on
};

// Two notations are combined: the dot carries its control points in full, while the heart lists
// only end points and marks its corners. The control points of the heart's curves are therefore
// not in the table and have to come from OutlineThroughPoints, so moving one heart point can alter
// more than the place of that point.
void BuildAusrufeZchn2(TGPExtPolygons &Shape)
{
    // A step names only where it ends, so the start has to be passed separately. It must equal the
    // end of the last step, here the notch at (0.500, 0.109), or the outline would not meet
    // itself. The first step then runs from the notch to (0.530, 0.077). If the notch is moved,
    // both this argument and the last step of the table need the new value.
    static const TOutlineNotation outlines[] = {
        OutlineThroughPoints({0.500f, 0.109f}, HeartStroke),
        TableOutline(HeartDot),
    };
    // Left edge and width match the plain exclamation mark, but the top is lower by 0.100, at
    // 0.110, just under the notch at 0.109, so that the text does not run into the gap between the
    // lobes. The bottom is at 0.380, where the lower left corner almost meets the outline point
    // (0.160, 0.382). The stroke is again the first outline and so receives the rectangle.
    AddOutlines(Shape, outlines, TGPRectF {0.160f, 0.110f, 0.680f, 0.270f});
}

// ---- Kind 169: the heart hanging from a scroll ----

// The scroll with its loop and stalk, clockwise from the left side of the loop.
constexpr TOnCurveStep Scroll[] = {
    // clang-format off
    {'L', {0.420f, 0.054f}, Corner},
    {'C', {0.517f, 0.000f}},
    {'C', {0.604f, 0.040f}},
    {'C', {0.640f, 0.141f}},
    {'C', {0.637f, 0.186f}},
    {'C', {0.628f, 0.222f}, Corner},
    {'C', {0.700f, 0.258f}},
    {'C', {0.774f, 0.270f}},
    {'C', {0.850f, 0.245f}},
    {'C', {0.881f, 0.178f}},
    {'C', {0.874f, 0.143f}, Corner},
    {'C', {0.860f, 0.134f}},
    {'C', {0.831f, 0.095f}, Corner},
    {'C', {0.912f, 0.000f}},
    {'C', {0.974f, 0.025f}},
    {'C', {1.000f, 0.089f}},
    {'C', {0.896f, 0.242f}},
    {'C', {0.717f, 0.297f}},
    {'C', {0.611f, 0.267f}, Corner},
    {'L', {0.580f, 0.341f}},
    {'L', {0.535f, 0.429f}},
    {'L', {0.525f, 0.447f}, Corner},
    {'L', {0.521f, 0.420f}, Corner},
    {'C', {0.530f, 0.387f}},
    {'L', {0.547f, 0.352f}},
    {'L', {0.573f, 0.295f}},
    {'L', {0.579f, 0.283f}},
    {'L', {0.583f, 0.270f}},
    {'L', {0.588f, 0.257f}},
    {'L', {0.541f, 0.234f}},
    {'L', {0.463f, 0.185f}},
    {'C', {0.307f, 0.099f}},
    {'C', {0.208f, 0.070f}},
    {'C', {0.114f, 0.108f}},
    {'C', {0.072f, 0.196f}},
    {'C', {0.088f, 0.244f}},
    {'C', {0.109f, 0.276f}, Corner},
    {'C', {0.094f, 0.309f}},
    {'C', {0.052f, 0.325f}},
    {'C', {0.014f, 0.311f}},
    {'C', {0.000f, 0.266f}},
    {'C', {0.081f, 0.105f}},
    {'C', {0.246f, 0.024f}},
    {'C', {0.326f, 0.039f}},
    {'C', {0.420f, 0.099f}, Corner},
    // clang-format on
};
// The eye of the loop, anticlockwise from its lower right.
constexpr TTablePart ScrollEye[] = {
    // clang-format off
    {1, 'C', {0.598f, 0.209f}, {0.606f, 0.189f}, {0.611f, 0.172f}, {0.611f, 0.157f}},
    {2, 'C', {0.611f, 0.157f}, {0.611f, 0.128f}, {0.603f, 0.102f}, {0.586f, 0.080f}},
    {3, 'C', {0.586f, 0.080f}, {0.570f, 0.057f}, {0.550f, 0.046f}, {0.527f, 0.046f}},
    {4, 'C', {0.527f, 0.046f}, {0.495f, 0.046f}, {0.479f, 0.062f}, {0.479f, 0.095f}},
    {5, 'C', {0.479f, 0.095f}, {0.479f, 0.118f}, {0.494f, 0.141f}, {0.525f, 0.165f}},
    {6, 'L', {0.525f, 0.165f}, {}, {}, {0.590f, 0.206f}},
    {7, 'L', {0.590f, 0.206f}, {}, {}, {0.598f, 0.209f}},
    // clang-format on
};
// The heart whose point curls to the right, clockwise from the notch.
constexpr TOnCurveStep CurledHeart[] = {
    // clang-format off
    {'L', {0.525f, 0.489f}, Corner},
    {'L', {0.561f, 0.433f}, Corner},
    {'C', {0.622f, 0.383f}},
    {'C', {0.714f, 0.358f}},
    {'C', {0.828f, 0.407f}},
    {'C', {0.877f, 0.528f}},
    {'C', {0.836f, 0.659f}},
    {'C', {0.670f, 0.770f}},
    {'C', {0.559f, 0.831f}},
    {'C', {0.530f, 0.891f}},
    {'C', {0.554f, 0.944f}},
    {'C', {0.615f, 0.967f}},
    {'C', {0.732f, 0.838f}, Corner},
    {'C', {0.771f, 0.820f}},
    {'C', {0.816f, 0.833f}},
    {'C', {0.834f, 0.872f}},
    {'C', {0.767f, 0.961f}},
    {'C', {0.608f, 1.000f}},
    {'C', {0.292f, 0.874f}},
    {'C', {0.159f, 0.571f}},
    {'C', {0.203f, 0.403f}},
    {'C', {0.357f, 0.322f}},
    {'C', {0.460f, 0.358f}},
    {'C', {0.498f, 0.461f}},
    {'L', {0.498f, 0.478f}, Corner},
    // clang-format on
};

// The text rectangle lies on the heart but belongs to the scroll, the first outline.
void BuildSymbol01(TGPExtPolygons &Shape)
{
    // Both start points repeat the last step of their tables, (0.420, 0.099) for the scroll and
    // (0.498, 0.478) for the heart, so each outline closes on itself. The eye lies inside the loop
    // and runs against the scroll's direction, which makes it a hole under either fill rule. The
    // heart is a figure of its own: the stalk ends at (0.525, 0.447), and the heart's edge lies
    // below it at (0.525, 0.489).
    static const TOutlineNotation outlines[] = {
        OutlineThroughPoints({0.420f, 0.099f}, Scroll),
        TableOutline(ScrollEye),
        OutlineThroughPoints({0.498f, 0.478f}, CurledHeart),
    };
    // The area spans x 0.170 to 0.790 and y 0.490 to 0.710. Its top lies just below the notch,
    // whose two points are at y 0.478 and 0.489, so the text stays under the dip between the
    // lobes. Putting the heart first in the array would hand the rectangle to the heart instead of
    // the scroll.
    AddOutlines(Shape, outlines, TGPRectF {0.170f, 0.490f, 0.620f, 0.220f});
}

// ---- Kind 175: the head with almond eyes ----

// The head, clockwise from its rightmost point.
constexpr TTablePart Head[] = {
    // clang-format off
    {1, 'C', {1.000f, 0.356f}, {1.000f, 0.467f}, {0.969f, 0.576f}, {0.907f, 0.682f}},
    {2, 'C', {0.907f, 0.682f}, {0.853f, 0.774f}, {0.785f, 0.851f}, {0.702f, 0.913f}},
    {3, 'C', {0.702f, 0.913f}, {0.625f, 0.971f}, {0.557f, 1.000f}, {0.500f, 1.000f}},
    {4, 'C', {0.500f, 1.000f}, {0.443f, 1.000f}, {0.375f, 0.971f}, {0.298f, 0.913f}},
    {5, 'C', {0.298f, 0.913f}, {0.215f, 0.851f}, {0.147f, 0.774f}, {0.093f, 0.682f}},
    {6, 'C', {0.093f, 0.682f}, {0.031f, 0.576f}, {0.000f, 0.467f}, {0.000f, 0.356f}},
    {7, 'C', {0.000f, 0.356f}, {0.000f, 0.251f}, {0.042f, 0.167f}, {0.125f, 0.103f}},
    {8, 'C', {0.125f, 0.103f}, {0.215f, 0.034f}, {0.340f, 0.000f}, {0.500f, 0.000f}},
    {9, 'C', {0.500f, 0.000f}, {0.660f, 0.000f}, {0.785f, 0.034f}, {0.875f, 0.103f}},
    {10, 'C', {0.875f, 0.103f}, {0.958f, 0.167f}, {1.000f, 0.251f}, {1.000f, 0.356f}},
    // clang-format on
};
// The right eye, anticlockwise from its outer tip.
constexpr TTablePart HeadRightEye[] = {
    // clang-format off
    {1, 'C', {0.846f, 0.473f}, {0.815f, 0.477f}, {0.788f, 0.482f}, {0.763f, 0.488f}},
    {2, 'C', {0.763f, 0.488f}, {0.702f, 0.502f}, {0.661f, 0.519f}, {0.638f, 0.540f}},
    {3, 'C', {0.638f, 0.540f}, {0.610f, 0.567f}, {0.595f, 0.611f}, {0.593f, 0.674f}},
    {4, 'C', {0.593f, 0.674f}, {0.621f, 0.670f}, {0.648f, 0.666f}, {0.672f, 0.660f}},
    {5, 'C', {0.672f, 0.660f}, {0.730f, 0.647f}, {0.771f, 0.631f}, {0.795f, 0.611f}},
    {6, 'C', {0.795f, 0.611f}, {0.832f, 0.581f}, {0.849f, 0.535f}, {0.846f, 0.473f}},
    // clang-format on
};
// The left eye, anticlockwise from its inner tip; nearly the right one's mirror, in five parts.
constexpr TTablePart HeadLeftEye[] = {
    // clang-format off
    {1, 'C', {0.407f, 0.674f}, {0.407f, 0.656f}, {0.405f, 0.639f}, {0.402f, 0.623f}},
    {2, 'C', {0.402f, 0.623f}, {0.394f, 0.586f}, {0.380f, 0.558f}, {0.362f, 0.540f}},
    {3, 'C', {0.362f, 0.540f}, {0.328f, 0.508f}, {0.259f, 0.486f}, {0.154f, 0.473f}},
    {4, 'C', {0.154f, 0.473f}, {0.151f, 0.535f}, {0.168f, 0.581f}, {0.205f, 0.611f}},
    {5, 'C', {0.205f, 0.611f}, {0.240f, 0.640f}, {0.308f, 0.661f}, {0.407f, 0.674f}},
    // clang-format on
};

// The head runs clockwise and both eyes anticlockwise inside it, so the eyes are holes under a
// winding fill as well as an even-odd one. The eyes mirror each other about x 0.500, as with the
// outer tips at 0.846 and 0.154, but their rows do not match one to one. Row 3 of the left eye
// covers the stretch of rows 1 and 2 of the right, and rows 1 and 2 of the left cover row 3 of the
// right. A change to one eye thus cannot be carried over by mirroring single rows.
void BuildSymbol02(TGPExtPolygons &Shape)
{
    // Made once, on the first call, like the arrays of the other builders. All three figures have
    // written-out control points, so no separate start points are needed; the first row of each
    // table supplies its own.
    static const TOutlineNotation outlines[] = {
        TableOutline(Head),
        TableOutline(HeadRightEye),
        TableOutline(HeadLeftEye),
    };
    // The sign is given no text area, as with the smiley.
    AddOutlines(Shape, outlines, NoTextRect);
}

// ---- Kind 196: the radioactivity sign ----

// The lower left blade, clockwise from its upper outer corner, with a step at its inner arc.
constexpr TTablePart LowerLeftBlade[] = {
    // clang-format off
    {1, 'L', {0.000f, 0.545f}, {}, {}, {0.335f, 0.545f}},
    {2, 'L', {0.335f, 0.545f}, {}, {}, {0.335f, 0.561f}},
    {3, 'C', {0.335f, 0.561f}, {0.335f, 0.586f}, {0.342f, 0.610f}, {0.355f, 0.633f}},
    {4, 'C', {0.355f, 0.633f}, {0.367f, 0.656f}, {0.385f, 0.675f}, {0.409f, 0.691f}},
    {5, 'L', {0.409f, 0.691f}, {}, {}, {0.230f, 1.000f}},
    {6, 'C', {0.230f, 1.000f}, {0.156f, 0.944f}, {0.100f, 0.878f}, {0.061f, 0.802f}},
    {7, 'C', {0.061f, 0.802f}, {0.023f, 0.726f}, {0.003f, 0.640f}, {0.000f, 0.545f}},
    // clang-format on
};
// The lower right blade, clockwise from its lower outer corner.
constexpr TTablePart LowerRightBlade[] = {
    // clang-format off
    {1, 'L', {0.765f, 1.000f}, {}, {}, {0.589f, 0.694f}},
    {2, 'C', {0.589f, 0.694f}, {0.614f, 0.676f}, {0.633f, 0.655f}, {0.646f, 0.631f}},
    {3, 'C', {0.646f, 0.631f}, {0.659f, 0.606f}, {0.665f, 0.577f}, {0.666f, 0.545f}},
    {4, 'L', {0.666f, 0.545f}, {}, {}, {1.000f, 0.545f}},
    {5, 'C', {1.000f, 0.545f}, {0.997f, 0.644f}, {0.976f, 0.732f}, {0.937f, 0.809f}},
    {6, 'C', {0.937f, 0.809f}, {0.897f, 0.885f}, {0.840f, 0.949f}, {0.765f, 1.000f}},
    // clang-format on
};
// The disc in the middle, clockwise from its leftmost point.
constexpr TTablePart CentreDisc[] = {
    // clang-format off
    {1, 'C', {0.417f, 0.539f}, {0.417f, 0.514f}, {0.425f, 0.492f}, {0.442f, 0.475f}},
    {2, 'C', {0.442f, 0.475f}, {0.458f, 0.457f}, {0.477f, 0.448f}, {0.501f, 0.448f}},
    {3, 'C', {0.501f, 0.448f}, {0.524f, 0.448f}, {0.543f, 0.457f}, {0.559f, 0.475f}},
    {4, 'C', {0.559f, 0.475f}, {0.575f, 0.493f}, {0.583f, 0.514f}, {0.583f, 0.539f}},
    {5, 'C', {0.583f, 0.539f}, {0.583f, 0.565f}, {0.575f, 0.586f}, {0.559f, 0.603f}},
    {6, 'C', {0.559f, 0.603f}, {0.543f, 0.620f}, {0.524f, 0.628f}, {0.501f, 0.628f}},
    {7, 'C', {0.501f, 0.628f}, {0.477f, 0.628f}, {0.457f, 0.620f}, {0.441f, 0.603f}},
    {8, 'C', {0.441f, 0.603f}, {0.425f, 0.586f}, {0.417f, 0.565f}, {0.417f, 0.539f}},
    // clang-format on
};
// The upper blade, clockwise from its upper right corner.
constexpr TTablePart UpperBlade[] = {
    // clang-format off
    {1, 'L', {0.736f, 0.063f}, {}, {}, {0.578f, 0.384f}},
    {2, 'C', {0.578f, 0.384f}, {0.563f, 0.376f}, {0.550f, 0.370f}, {0.537f, 0.366f}},
    {3, 'C', {0.537f, 0.366f}, {0.525f, 0.363f}, {0.513f, 0.361f}, {0.501f, 0.361f}},
    {4, 'C', {0.501f, 0.361f}, {0.487f, 0.361f}, {0.474f, 0.363f}, {0.461f, 0.366f}},
    {5, 'C', {0.461f, 0.366f}, {0.449f, 0.370f}, {0.436f, 0.376f}, {0.422f, 0.384f}},
    {6, 'L', {0.422f, 0.384f}, {}, {}, {0.257f, 0.070f}},
    {7, 'C', {0.257f, 0.070f}, {0.298f, 0.046f}, {0.338f, 0.029f}, {0.377f, 0.017f}},
    {8, 'C', {0.377f, 0.017f}, {0.416f, 0.006f}, {0.454f, 0.000f}, {0.493f, 0.000f}},
    {9, 'C', {0.493f, 0.000f}, {0.537f, 0.000f}, {0.580f, 0.005f}, {0.620f, 0.016f}},
    {10, 'C', {0.620f, 0.016f}, {0.660f, 0.026f}, {0.699f, 0.042f}, {0.736f, 0.063f}},
    // clang-format on
};

// The text rectangle lies in the upper blade but belongs to the first outline.
void BuildRadioAktiv(TGPExtPolygons &Shape)
{
    // All four figures run clockwise and lie apart from one another, so none is a hole. The ring
    // around the disc is simply the space left between them: the disc's top is at y 0.448, while
    // the inner arc of the upper blade lies between 0.361 and 0.384. Enlarging the disc narrows
    // that space, and its left edge at x 0.417 is already close to the lower left blade's corner
    // at 0.409.
    static const TOutlineNotation outlines[] = {
        TableOutline(LowerLeftBlade),
        TableOutline(LowerRightBlade),
        TableOutline(CentreDisc),
        TableOutline(UpperBlade),
    };
    // The rectangle spans x 0.370 to 0.630 and y 0.020 to 0.260. It is measured in the unit square
    // of the whole sign, not from the outline that carries it, since the lower left blade only
    // begins at y 0.545. The blade narrows downwards, so the bottom edge sets the width: at y
    // 0.260 its sides are at about x 0.357 and 0.639, which leaves roughly 0.010 on either side.
    // Lowering or widening the rectangle would soon cross them.
    AddOutlines(Shape, outlines, TGPRectF {0.370f, 0.020f, 0.260f, 0.240f});
}

} // namespace signs
} // namespace

// The builders sit in an unnamed namespace and cannot be named from other source files, so this
// function is the only way they become reachable. A further sign needs both a builder above and a
// line here; a builder without its line would never be called.
void RegisterSignShapes()
{
    // Only the address of the function is passed. No outline is made at this point, and the static
    // array inside each builder stays unmade until that builder first runs. Each constant has to
    // be paired with its own builder by hand: all six share one signature, so the compiler would
    // accept a swapped pair.
    RegisterShapeBuilder(esfSmiley1, signs::BuildSmiley1);
    RegisterShapeBuilder(esfAusrufeZchn1, signs::BuildAusrufeZchn1);
    RegisterShapeBuilder(esfAusrufeZchn2, signs::BuildAusrufeZchn2);
    RegisterShapeBuilder(esfSymbol01, signs::BuildSymbol01);
    RegisterShapeBuilder(esfSymbol02, signs::BuildSymbol02);
    RegisterShapeBuilder(esfRadioAktiv, signs::BuildRadioAktiv);
}

} // namespace opv
