/*
 * Supplies marks, stars, bolts, a frame, a cloud, badges and banners as outlines in a unit square,
 * with y growing downwards. Each outline function builds its object on the first call and returns
 * that same constant object afterwards. Most are written out point by point, while one bolt is
 * derived from the other by mirroring and the frame is joined from four open edges. The row list
 * ties each kind to its function and adds text rectangles and, for two shapes, the segments that
 * bound warped text on each side. Registration hands the finished list to the catalogue, and the
 * segment numbers in it depend on the order in which the outlines are written.
 */
#include "shapes/catalogue/BadgeShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace badges {

// The cancel mark, from the lowest of the four corners where the strokes cross, past the four
// pointed stroke ends.
const TOutlineNotation &Cancel()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.495f, 0.724f)
        .L(0.48f, 0.747f)
        .C(0.376f, 0.916f, 0.291f, 1, 0.225f, 1)
        .C(0.149f, 1, 0.074f, 0.933f, 0, 0.8f)
        .C(0.01f, 0.8f, 0.017f, 0.801f, 0.022f, 0.801f)
        .C(0.109f, 0.801f, 0.206f, 0.729f, 0.312f, 0.586f)
        .L(0.339f, 0.55f)
        .L(0.304f, 0.509f)
        .C(0.207f, 0.398f, 0.158f, 0.303f, 0.158f, 0.225f)
        .C(0.158f, 0.162f, 0.212f, 0.087f, 0.318f, 0)
        .C(0.334f, 0.111f, 0.379f, 0.219f, 0.455f, 0.324f)
        .L(0.485f, 0.364f)
        .L(0.508f, 0.331f)
        .C(0.619f, 0.179f, 0.72f, 0.103f, 0.81f, 0.103f)
        .C(0.88f, 0.103f, 0.934f, 0.16f, 0.97f, 0.275f)
        .C(0.96f, 0.274f, 0.952f, 0.273f, 0.947f, 0.273f)
        .C(0.915f, 0.273f, 0.871f, 0.296f, 0.813f, 0.342f)
        .C(0.755f, 0.389f, 0.706f, 0.441f, 0.667f, 0.498f)
        .L(0.637f, 0.542f)
        .L(0.666f, 0.572f)
        .C(0.772f, 0.684f, 0.884f, 0.74f, 1, 0.739f)
        .C(0.938f, 0.875f, 0.873f, 0.943f, 0.805f, 0.943f)
        .C(0.744f, 0.943f, 0.656f, 0.885f, 0.54f, 0.77f)
        .L(0.495f, 0.724f);
    // clang-format on
    return outline;
}

// The tick, from its upper tip down the long stroke, round the short one and up again.
const TOutlineNotation &OK()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.975f, 0)
        .L(1, 0.038f)
        .C(0.897f, 0.119f, 0.783f, 0.245f, 0.657f, 0.415f)
        .C(0.531f, 0.584f, 0.435f, 0.743f, 0.368f, 0.89f)
        .L(0.315f, 0.928f)
        .C(0.271f, 0.96f, 0.241f, 0.984f, 0.225f, 1)
        .C(0.219f, 0.976f, 0.205f, 0.937f, 0.184f, 0.883f)
        .L(0.164f, 0.834f)
        .C(0.135f, 0.763f, 0.108f, 0.711f, 0.083f, 0.677f)
        .C(0.058f, 0.643f, 0.031f, 0.62f, 0, 0.609f)
        .C(0.052f, 0.551f, 0.1f, 0.522f, 0.143f, 0.522f)
        .C(0.18f, 0.522f, 0.221f, 0.575f, 0.266f, 0.681f)
        .L(0.288f, 0.734f)
        .C(0.37f, 0.59f, 0.474f, 0.45f, 0.601f, 0.314f)
        .C(0.729f, 0.177f, 0.853f, 0.073f, 0.975f, 0);
    // clang-format on
    return outline;
}

// The saltire, from the upper corner between the bars.
const TOutlineNotation &KreuzX()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0.25f)
        .L(0.75f, 0)
        .L(1, 0.25f)
        .L(0.75f, 0.5f)
        .L(1, 0.75f)
        .L(0.75f, 1)
        .L(0.5f, 0.75f)
        .L(0.25f, 1)
        .L(0, 0.75f)
        .L(0.25f, 0.5f)
        .L(0, 0.25f)
        .L(0.25f, 0)
        .L(0.5f, 0.25f);
    // clang-format on
    return outline;
}

// The four-pointed star, from the right end of its bottom point; each point is a short straight
// part on a side of the square.
const TOutlineNotation &Diamant1()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.508f, 1)
        .L(0.492f, 1)
        .C(0.492f, 0.868f, 0.443f, 0.754f, 0.345f, 0.655f)
        .C(0.246f, 0.557f, 0.132f, 0.508f, 0, 0.508f)
        .L(0, 0.492f)
        .C(0.132f, 0.492f, 0.246f, 0.443f, 0.345f, 0.344f)
        .C(0.443f, 0.246f, 0.492f, 0.131f, 0.492f, 0)
        .L(0.508f, 0)
        .C(0.508f, 0.132f, 0.557f, 0.246f, 0.655f, 0.345f)
        .C(0.754f, 0.443f, 0.868f, 0.492f, 1, 0.492f)
        .L(1, 0.508f)
        .C(0.868f, 0.508f, 0.754f, 0.557f, 0.655f, 0.655f)
        .C(0.557f, 0.754f, 0.508f, 0.868f, 0.508f, 1);
    // clang-format on
    return outline;
}

// The cushion, from the bottom end of the lower left corner's cut.
const TOutlineNotation &Kissen()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.016f, 1)
        .L(0, 0.983f)
        .C(0.13f, 0.843f, 0.195f, 0.681f, 0.195f, 0.499f)
        .C(0.195f, 0.319f, 0.13f, 0.158f, 0, 0.016f)
        .L(0.016f, 0)
        .C(0.157f, 0.13f, 0.318f, 0.196f, 0.5f, 0.195f)
        .C(0.682f, 0.196f, 0.843f, 0.13f, 0.983f, 0)
        .L(1, 0.016f)
        .C(0.87f, 0.158f, 0.805f, 0.319f, 0.805f, 0.5f)
        .C(0.805f, 0.682f, 0.87f, 0.843f, 1, 0.983f)
        .L(0.983f, 1)
        .C(0.842f, 0.87f, 0.68f, 0.805f, 0.5f, 0.805f)
        .C(0.319f, 0.805f, 0.158f, 0.87f, 0.016f, 1);
    // clang-format on
    return outline;
}

// The bolt with its arrow head down and left, from the tip.
const TOutlineNotation &Blitz2L()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.285f, 1)
        .L(0.285f, 0.657f)
        .L(0.43f, 0.793f)
        .L(0.743f, 0.5f)
        .L(0, 0.5f)
        .L(0.534f, 0)
        .L(0.609f, 0.071f)
        .L(0.257f, 0.4f)
        .L(1, 0.4f)
        .L(0.505f, 0.864f)
        .L(0.65f, 1)
        .L(0.285f, 1);
    // clang-format on
    return outline;
}

// Mirrored in the same order, so it runs counter-clockwise.
const TOutlineNotation &Blitz2R()
{
    // Calling the other bolt's function builds its outline if nothing has asked for it yet, so the
    // two can be requested in either order. The source is constant and stays as it is; the mapping
    // yields a new outline. Reflection takes x to 1 - x and leaves y alone: the tip (0.285, 1)
    // goes to (0.715, 1) and the far corner (1, 0.4) to (0, 0.4). Points are thus edited in one
    // place for both bolts, and a segment keeps its number in both.
    static const TOutlineNotation outline = Blitz2L().Mapped(MirrorLeftRight);
    // The object is static, so the reference stays valid after the return and each caller sees the
    // same outline. A plain local here would leave the caller with a reference to a destroyed
    // object.
    return outline;
}

// The frame's bottom edge, from the corner (1, 1): straight, a bite, straight across the middle, a
// bite, straight into the next corner.
const TOutlineNotation &RahmenUnten()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 1)
        .L(0.904f, 1)
        .C(0.891f, 0.985f, 0.866f, 0.973f, 0.829f, 0.964f)
        .C(0.8f, 0.957f, 0.771f, 0.954f, 0.743f, 0.954f)
        .C(0.674f, 0.954f, 0.614f, 0.969f, 0.564f, 1)
        .L(0.437f, 1)
        .C(0.386f, 0.969f, 0.326f, 0.954f, 0.257f, 0.954f)
        .C(0.229f, 0.954f, 0.2f, 0.957f, 0.171f, 0.964f)
        .C(0.134f, 0.973f, 0.109f, 0.985f, 0.096f, 1)
        .L(0, 1);
    // clang-format on
    return outline;
}

// The left edge upwards; its upper bite is two curves.
const TOutlineNotation &RahmenLinks()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0, 1)
        .L(0, 0.887f)
        .C(0.037f, 0.856f, 0.055f, 0.803f, 0.055f, 0.727f)
        .C(0.055f, 0.681f, 0.052f, 0.649f, 0.046f, 0.629f)
        .C(0.041f, 0.61f, 0.025f, 0.579f, 0, 0.537f)
        .L(0, 0.463f)
        .C(0.037f, 0.4f, 0.055f, 0.337f, 0.055f, 0.273f)
        .C(0.055f, 0.197f, 0.037f, 0.144f, 0, 0.113f)
        .L(0, 0);
    // clang-format on
    return outline;
}

// The right edge downwards.
const TOutlineNotation &RahmenRechts()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0)
        .L(1, 0.113f)
        .C(0.963f, 0.144f, 0.945f, 0.197f, 0.945f, 0.273f)
        .C(0.945f, 0.319f, 0.948f, 0.352f, 0.953f, 0.371f)
        .C(0.959f, 0.39f, 0.975f, 0.421f, 1, 0.463f)
        .L(1, 0.538f)
        .C(0.975f, 0.58f, 0.959f, 0.611f, 0.954f, 0.629f)
        .C(0.948f, 0.649f, 0.945f, 0.681f, 0.945f, 0.727f)
        .C(0.945f, 0.803f, 0.963f, 0.856f, 1, 0.887f)
        .L(1, 1);
    // clang-format on
    return outline;
}

// The top edge is the bottom one mirrored, run from left to right.
const TOutlineNotation &Rahmen01()
{
    // The lambda is called on the spot, so the whole assembly is the initialiser of the static
    // object and runs once, on the first request. It is there because the top edge needs a named
    // intermediate object, which can then go away instead of becoming a second static. Asking for
    // the three written edges inside it also builds them on demand, so no order of calls has to be
    // kept outside.
    static const TOutlineNotation outline = [] {
        // The bottom edge runs from (1, 1) to (0, 1). Mirroring turns that into (1, 0) to (0, 0),
        // which is the wrong way round for the joint, as the left edge ends at (0, 0) and the
        // right edge starts at (1, 0). Reversing gives (0, 0) to (1, 0) and fits both. The depth
        // of the bites carries over: the lowest y of 0.954 in the bottom edge becomes 0.046 in the
        // top edge. Without the reversal the outline would jump across the square twice.
        const TOutlineNotation top = RahmenUnten().Mapped(MirrorTopBottom).Reversed();
        // The order makes each edge start where the one before it ends: (1, 1) to (0, 1), up to
        // (0, 0), across to (1, 0) and down to (1, 1), which closes the frame clockwise. The
        // corners occur in two edges each, so a corner moved in one must be moved in its
        // neighbour. The right edge is written out and not mirrored from the left, because their
        // curves differ: the left edge's upper bite has two curves, the right edge's has three.
        // The pointer to the top edge refers to a local of the lambda, which lives until the
        // joined outline is returned.
        return Joined({&RahmenUnten(), &RahmenLinks(), &top, &RahmenRechts()});
    }();
    // From the second call on, only this line has an effect, as the initialiser above is skipped.
    // Should the joining throw, the object counts as not initialised and the next call runs the
    // lambda again. The four edges are open lines and serve just as pieces, so this joined outline
    // is the one that the row list names.
    return outline;
}

// The cloud: its flat base from right to left, then thirteen curves over the heaps.
const TOutlineNotation &Wolke()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 1)
        .L(0, 1)
        .C(0.017f, 0.871f, 0.047f, 0.798f, 0.088f, 0.781f)
        .C(0.092f, 0.484f, 0.141f, 0.335f, 0.234f, 0.335f)
        .C(0.246f, 0.335f, 0.257f, 0.339f, 0.267f, 0.346f)
        .C(0.277f, 0.243f, 0.298f, 0.159f, 0.331f, 0.095f)
        .C(0.362f, 0.032f, 0.398f, 0, 0.437f, 0)
        .C(0.492f, 0, 0.542f, 0.057f, 0.587f, 0.171f)
        .C(0.614f, 0.128f, 0.644f, 0.106f, 0.676f, 0.106f)
        .C(0.757f, 0.106f, 0.803f, 0.229f, 0.814f, 0.475f)
        .C(0.822f, 0.468f, 0.831f, 0.465f, 0.842f, 0.464f)
        .C(0.873f, 0.465f, 0.898f, 0.49f, 0.916f, 0.541f)
        .C(0.934f, 0.592f, 0.943f, 0.66f, 0.943f, 0.745f)
        .C(0.943f, 0.768f, 0.943f, 0.795f, 0.941f, 0.825f)
        .C(0.977f, 0.849f, 0.996f, 0.908f, 1, 1);
    // clang-format on
    return outline;
}

// Badge: straight top, pointed bottom.
const TOutlineNotation &Abzeichen01()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.022f, 0)
        .L(0.992f, 0)
        .C(1, 0.096f, 0.992f, 0.195f, 0.968f, 0.296f)
        .C(0.945f, 0.397f, 0.91f, 0.494f, 0.864f, 0.585f)
        .C(0.818f, 0.676f, 0.764f, 0.758f, 0.702f, 0.831f)
        .C(0.64f, 0.904f, 0.574f, 0.96f, 0.506f, 1)
        .C(0.362f, 0.902f, 0.24f, 0.76f, 0.14f, 0.576f)
        .C(0.039f, 0.391f, 0, 0.199f, 0.022f, 0);
    // clang-format on
    return outline;
}

// Badge: two concave arcs on top.
const TOutlineNotation &Abzeichen02()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.502f, 1)
        .C(0.343f, 0.914f, 0.22f, 0.777f, 0.132f, 0.591f)
        .C(0.044f, 0.404f, 0, 0.207f, 0, 0)
        .C(0.172f, 0.112f, 0.339f, 0.113f, 0.502f, 0.002f)
        .C(0.663f, 0.112f, 0.829f, 0.111f, 1, 0)
        .C(1, 0.207f, 0.959f, 0.404f, 0.877f, 0.589f)
        .C(0.795f, 0.775f, 0.67f, 0.912f, 0.502f, 1);
    // clang-format on
    return outline;
}

// Badge: concave top.
const TOutlineNotation &Abzeichen03()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.999f, 0)
        .C(1, 0.095f, 0.993f, 0.194f, 0.978f, 0.298f)
        .C(0.964f, 0.401f, 0.938f, 0.5f, 0.9f, 0.593f)
        .C(0.862f, 0.686f, 0.81f, 0.77f, 0.746f, 0.842f)
        .C(0.681f, 0.915f, 0.599f, 0.968f, 0.5f, 1)
        .C(0.391f, 0.966f, 0.304f, 0.913f, 0.238f, 0.839f)
        .C(0.171f, 0.766f, 0.12f, 0.683f, 0.085f, 0.59f)
        .C(0.049f, 0.497f, 0.026f, 0.399f, 0.015f, 0.297f)
        .C(0.004f, 0.194f, 0, 0.097f, 0.002f, 0.004f)
        .C(0.103f, 0.04f, 0.191f, 0.069f, 0.267f, 0.09f)
        .C(0.343f, 0.111f, 0.417f, 0.123f, 0.489f, 0.125f)
        .C(0.561f, 0.126f, 0.637f, 0.118f, 0.717f, 0.098f)
        .C(0.797f, 0.079f, 0.891f, 0.046f, 0.999f, 0);
    // clang-format on
    return outline;
}

// Badge: peaked top, cut corners, waisted sides.
const TOutlineNotation &Abzeichen04()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 1)
        .C(0.48f, 0.968f, 0.455f, 0.945f, 0.423f, 0.93f)
        .C(0.392f, 0.915f, 0.359f, 0.903f, 0.325f, 0.893f)
        .C(0.292f, 0.883f, 0.259f, 0.872f, 0.228f, 0.86f)
        .C(0.197f, 0.849f, 0.172f, 0.83f, 0.154f, 0.803f)
        .C(0.128f, 0.765f, 0.118f, 0.724f, 0.124f, 0.681f)
        .C(0.13f, 0.638f, 0.138f, 0.594f, 0.15f, 0.549f)
        .C(0.161f, 0.504f, 0.169f, 0.46f, 0.174f, 0.415f)
        .C(0.179f, 0.371f, 0.167f, 0.328f, 0.14f, 0.286f)
        .C(0.123f, 0.256f, 0.102f, 0.235f, 0.077f, 0.221f)
        .C(0.051f, 0.207f, 0.026f, 0.194f, 0, 0.181f)
        .L(0.056f, 0.081f)
        .C(0.139f, 0.108f, 0.215f, 0.117f, 0.286f, 0.108f)
        .C(0.357f, 0.1f, 0.428f, 0.064f, 0.5f, 0)
        .C(0.57f, 0.064f, 0.641f, 0.1f, 0.712f, 0.108f)
        .C(0.784f, 0.117f, 0.86f, 0.108f, 0.94f, 0.081f)
        .L(1, 0.181f)
        .C(0.974f, 0.194f, 0.948f, 0.207f, 0.921f, 0.221f)
        .C(0.895f, 0.235f, 0.873f, 0.256f, 0.856f, 0.286f)
        .C(0.829f, 0.328f, 0.818f, 0.371f, 0.823f, 0.417f)
        .C(0.827f, 0.463f, 0.835f, 0.51f, 0.846f, 0.556f)
        .C(0.857f, 0.602f, 0.865f, 0.648f, 0.87f, 0.693f)
        .C(0.876f, 0.738f, 0.865f, 0.779f, 0.84f, 0.817f)
        .C(0.822f, 0.844f, 0.798f, 0.863f, 0.768f, 0.873f)
        .C(0.737f, 0.883f, 0.705f, 0.892f, 0.671f, 0.9f)
        .C(0.638f, 0.908f, 0.605f, 0.919f, 0.574f, 0.932f)
        .C(0.543f, 0.946f, 0.518f, 0.968f, 0.5f, 1);
    // clang-format on
    return outline;
}

// Badge: the broader ornate shield.
const TOutlineNotation &Abzeichen05()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.497f, 1)
        .C(0.475f, 0.966f, 0.445f, 0.943f, 0.407f, 0.932f)
        .C(0.37f, 0.92f, 0.33f, 0.911f, 0.289f, 0.905f)
        .C(0.248f, 0.9f, 0.208f, 0.892f, 0.171f, 0.883f)
        .C(0.133f, 0.874f, 0.104f, 0.855f, 0.083f, 0.825f)
        .C(0.054f, 0.783f, 0.044f, 0.741f, 0.053f, 0.7f)
        .C(0.063f, 0.659f, 0.075f, 0.619f, 0.092f, 0.578f)
        .C(0.109f, 0.537f, 0.121f, 0.495f, 0.129f, 0.452f)
        .C(0.138f, 0.41f, 0.127f, 0.366f, 0.096f, 0.321f)
        .C(0.088f, 0.305f, 0.072f, 0.288f, 0.049f, 0.269f)
        .C(0.027f, 0.251f, 0.01f, 0.237f, 0, 0.227f)
        .L(0.064f, 0.109f)
        .C(0.157f, 0.142f, 0.232f, 0.15f, 0.289f, 0.132f)
        .C(0.346f, 0.114f, 0.415f, 0.07f, 0.497f, 0)
        .C(0.581f, 0.07f, 0.652f, 0.114f, 0.709f, 0.132f)
        .C(0.766f, 0.15f, 0.841f, 0.142f, 0.932f, 0.109f)
        .L(1, 0.227f)
        .C(0.987f, 0.237f, 0.969f, 0.251f, 0.947f, 0.269f)
        .C(0.924f, 0.288f, 0.909f, 0.305f, 0.901f, 0.321f)
        .C(0.871f, 0.366f, 0.861f, 0.41f, 0.869f, 0.452f)
        .C(0.877f, 0.495f, 0.889f, 0.537f, 0.905f, 0.578f)
        .C(0.921f, 0.619f, 0.934f, 0.659f, 0.942f, 0.7f)
        .C(0.951f, 0.741f, 0.941f, 0.783f, 0.912f, 0.825f)
        .C(0.892f, 0.855f, 0.863f, 0.874f, 0.825f, 0.883f)
        .C(0.788f, 0.892f, 0.748f, 0.9f, 0.706f, 0.905f)
        .C(0.664f, 0.911f, 0.624f, 0.92f, 0.585f, 0.932f)
        .C(0.547f, 0.943f, 0.517f, 0.966f, 0.497f, 1);
    // clang-format on
    return outline;
}

// Badge: gabled top.
const TOutlineNotation &Abzeichen06()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.502f, 0)
        .L(1, 0.17f)
        .C(1, 0.348f, 0.961f, 0.511f, 0.882f, 0.658f)
        .C(0.803f, 0.805f, 0.676f, 0.919f, 0.502f, 1)
        .C(0.338f, 0.919f, 0.212f, 0.806f, 0.127f, 0.661f)
        .C(0.041f, 0.516f, 0, 0.351f, 0.004f, 0.166f)
        .L(0.502f, 0);
    // clang-format on
    return outline;
}

// Badge: tongue-shaped, curved bottom.
const TOutlineNotation &Abzeichen07()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.336f, 0.959f)
        .C(0.275f, 0.914f, 0.236f, 0.854f, 0.219f, 0.779f)
        .C(0.201f, 0.704f, 0.188f, 0.626f, 0.178f, 0.546f)
        .C(0.168f, 0.466f, 0.153f, 0.389f, 0.132f, 0.316f)
        .C(0.112f, 0.243f, 0.068f, 0.187f, 0, 0.146f)
        .L(0.062f, 0.069f)
        .C(0.123f, 0.105f, 0.194f, 0.118f, 0.278f, 0.109f)
        .C(0.361f, 0.099f, 0.435f, 0.063f, 0.499f, 0)
        .C(0.567f, 0.063f, 0.642f, 0.099f, 0.724f, 0.109f)
        .C(0.806f, 0.118f, 0.878f, 0.105f, 0.94f, 0.069f)
        .L(1, 0.146f)
        .C(0.932f, 0.187f, 0.889f, 0.243f, 0.868f, 0.316f)
        .C(0.848f, 0.389f, 0.833f, 0.466f, 0.824f, 0.546f)
        .C(0.814f, 0.626f, 0.801f, 0.704f, 0.784f, 0.779f)
        .C(0.768f, 0.854f, 0.729f, 0.914f, 0.668f, 0.959f)
        .C(0.631f, 0.986f, 0.575f, 1, 0.5f, 1)
        .C(0.426f, 1, 0.371f, 0.986f, 0.336f, 0.959f);
    // clang-format on
    return outline;
}

// The waving banner, from the inward corner of its lower edge.
const TOutlineNotation &Banner01()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.53f, 0.679f)
        .L(0.53f, 0.801f)
        .C(0.514f, 0.884f, 0.48f, 0.938f, 0.428f, 0.965f)
        .C(0.375f, 0.991f, 0.319f, 1, 0.26f, 0.992f)
        .C(0.201f, 0.983f, 0.146f, 0.963f, 0.095f, 0.932f)
        .C(0.044f, 0.9f, 0.012f, 0.868f, 0, 0.835f)
        .L(0, 0.096f)
        .C(0.036f, 0.168f, 0.081f, 0.216f, 0.136f, 0.238f)
        .C(0.192f, 0.259f, 0.246f, 0.266f, 0.3f, 0.257f)
        .C(0.353f, 0.249f, 0.401f, 0.229f, 0.443f, 0.2f)
        .C(0.485f, 0.17f, 0.512f, 0.139f, 0.522f, 0.106f)
        .C(0.527f, 0.084f, 0.523f, 0.082f, 0.511f, 0.098f)
        .C(0.499f, 0.114f, 0.489f, 0.123f, 0.48f, 0.126f)
        .C(0.47f, 0.129f, 0.464f, 0.122f, 0.463f, 0.106f)
        .C(0.462f, 0.089f, 0.465f, 0.075f, 0.472f, 0.062f)
        .C(0.491f, 0.029f, 0.527f, 0.01f, 0.58f, 0.005f)
        .C(0.632f, 0, 0.687f, 0.004f, 0.745f, 0.018f)
        .C(0.803f, 0.031f, 0.857f, 0.052f, 0.906f, 0.079f)
        .C(0.956f, 0.107f, 0.987f, 0.137f, 1, 0.169f)
        .L(1, 0.892f)
        .C(0.978f, 0.858f, 0.946f, 0.824f, 0.905f, 0.79f)
        .C(0.863f, 0.756f, 0.819f, 0.727f, 0.773f, 0.704f)
        .C(0.727f, 0.68f, 0.681f, 0.665f, 0.637f, 0.658f)
        .C(0.593f, 0.651f, 0.557f, 0.658f, 0.53f, 0.679f);
    // clang-format on
    return outline;
}

// The banner with bulging sides, from the inward corner of its lower edge.
const TOutlineNotation &Banner02()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.46f, 0.701f)
        .C(0.31f, 0.629f, 0.174f, 0.669f, 0.051f, 0.821f)
        .C(0.025f, 0.71f, 0.01f, 0.59f, 0.005f, 0.463f)
        .C(0, 0.336f, 0.009f, 0.218f, 0.033f, 0.11f)
        .C(0.05f, 0.077f, 0.08f, 0.051f, 0.123f, 0.033f)
        .C(0.166f, 0.015f, 0.213f, 0.005f, 0.262f, 0.002f)
        .C(0.312f, 0, 0.361f, 0.006f, 0.41f, 0.02f)
        .C(0.458f, 0.034f, 0.496f, 0.055f, 0.524f, 0.085f)
        .C(0.532f, 0.096f, 0.536f, 0.109f, 0.535f, 0.125f)
        .C(0.534f, 0.141f, 0.526f, 0.149f, 0.513f, 0.149f)
        .C(0.502f, 0.147f, 0.488f, 0.139f, 0.471f, 0.125f)
        .C(0.454f, 0.11f, 0.448f, 0.114f, 0.454f, 0.134f)
        .C(0.47f, 0.166f, 0.496f, 0.198f, 0.532f, 0.231f)
        .C(0.569f, 0.264f, 0.61f, 0.287f, 0.658f, 0.299f)
        .C(0.705f, 0.312f, 0.755f, 0.308f, 0.808f, 0.288f)
        .C(0.86f, 0.268f, 0.91f, 0.22f, 0.958f, 0.145f)
        .C(0.997f, 0.362f, 1, 0.588f, 0.966f, 0.821f)
        .C(0.95f, 0.855f, 0.918f, 0.888f, 0.872f, 0.922f)
        .C(0.827f, 0.956f, 0.777f, 0.978f, 0.724f, 0.989f)
        .C(0.671f, 1, 0.62f, 0.994f, 0.57f, 0.97f)
        .C(0.521f, 0.947f, 0.484f, 0.895f, 0.46f, 0.814f)
        .L(0.46f, 0.701f);
    // clang-format on
    return outline;
}

// The folded ribbon with swallow-tail ends.
const TOutlineNotation &Banner03()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.86f, 0.395f)
        .L(1, 0.395f)
        .L(0.906f, 0.675f)
        .L(1, 1)
        .L(0.698f, 1)
        .L(0.726f, 0.816f)
        .L(0.118f, 0.816f)
        .L(0.148f, 0.624f)
        .L(0, 0.624f)
        .L(0.094f, 0.325f)
        .L(0, 0)
        .L(0.32f, 0)
        .L(0.292f, 0.202f)
        .L(0.886f, 0.202f)
        .L(0.86f, 0.395f);
    // clang-format on
    return outline;
}

// Builds the rows afresh on each call. A side in a row is a list of segment numbers, counted from
// 0 at the first line or curve after the start point, with the closing segment included. In the
// four-pointed star, 0 is the short line at the bottom point, 3 the one at the left, 6 at the top
// and 9 at the right, with two curves between each pair, which makes 11 the last. Inserting,
// removing or reordering a segment in the star or the cushion, or starting it elsewhere, shifts
// these numbers, so the lists must be changed along with the outline.
std::vector<TCatalogueKind> Kinds()
{
    // Sides are given as top, right, bottom, left, each followed clockwise. The star's top, 4 to
    // 8, runs from the left point (0, 0.492) over the top point to the right one; its bottom
    // passes the start of the outline, hence 10, 11, 0, 1, 2. The cushion's sides share nothing,
    // and its corner cuts 0, 3, 6 and 9 belong to no side. Its text rectangle spans 0.195 to 0.195
    // + 0.61 = 0.805, just where the sides bend in furthest. The cloud's ends at 0.359 + 0.641 =
    // 1, on its flat base. Rows without a rectangle set none here.
    return {
        WrittenKind(esfCancel, Cancel),
        WrittenKind(esfOK, OK),
        WrittenKind(esfKreuzX, KreuzX).InnerSized(0.25f, 0.25f, 0.5f, 0.5f),
        // Text is warped into the star and the cushion; the star's neighbouring sides share the
        // two curves next to each point.
        WrittenKind(esfDiamant1, Diamant1)
            .Warp(edkBoth)
            .Sides({4, 5, 6, 7, 8}, {7, 8, 9, 10, 11}, {10, 11, 0, 1, 2}, {1, 2, 3, 4, 5})
            .InnerSized(0.3f, 0.3f, 0.4f, 0.4f),
        WrittenKind(esfKissen, Kissen)
            .Warp(edkBoth)
            .Sides({4, 5}, {7, 8}, {10, 11}, {1, 2})
            .InnerSized(0.195f, 0.195f, 0.61f, 0.61f),
        WrittenKind(esfBlitz2L, Blitz2L),
        WrittenKind(esfBlitz2R, Blitz2R),
        WrittenKind(esfRahmen01, Rahmen01).InnerSized(0.049f, 0.04f, 0.901f, 0.92f),
        WrittenKind(esfWolke, Wolke).InnerSized(0.17f, 0.359f, 0.64f, 0.641f),
        WrittenKind(esfAbzeichen01, Abzeichen01).InnerSized(0.18f, 0, 0.64f, 0.688f),
        WrittenKind(esfAbzeichen02, Abzeichen02).InnerSized(0.18f, 0.074f, 0.64f, 0.613f),
        WrittenKind(esfAbzeichen03, Abzeichen03).InnerSized(0.18f, 0.12f, 0.64f, 0.67f),
        WrittenKind(esfAbzeichen04, Abzeichen04).InnerSized(0.18f, 0.102f, 0.64f, 0.739f),
        WrittenKind(esfAbzeichen05, Abzeichen05).InnerSized(0.132f, 0.14f, 0.736f, 0.721f),
        WrittenKind(esfAbzeichen06, Abzeichen06).InnerSized(0.18f, 0.087f, 0.64f, 0.719f),
        WrittenKind(esfAbzeichen07, Abzeichen07).InnerSized(0.204f, 0.102f, 0.592f, 0.706f),
        WrittenKind(esfBanner01, Banner01).InnerSized(0, 0.26f, 1, 0.394f),
        WrittenKind(esfBanner02, Banner02).InnerSized(0, 0.26f, 1, 0.394f),
        WrittenKind(esfBanner03, Banner03).InnerSized(0.089f, 0.182f, 0.823f, 0.635f),
    };
}

} // namespace badges
} // namespace

// The function stands outside the inner namespace, as other units must be able to link to it,
// while the outlines and the list have internal linkage. That lets the outline functions carry
// short names. A new badge needs an outline function that returns a static object, which closes on
// its start point, and a row that names it; this function then picks it up unchanged.
void RegisterBadgeShapes()
{
    // The qualified name is needed because the list function lives in the inner namespace, which
    // is not opened here. The argument is evaluated first, so the catalogue receives either the
    // full list or, when building it throws, no call at all. The vector is gone after this
    // statement, while outlines already built remain for the rest of the program.
    RegisterCatalogueKinds(badges::Kinds());
}

} // namespace opv
