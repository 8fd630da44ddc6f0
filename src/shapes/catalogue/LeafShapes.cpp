/*
 * Holds the outlines of the leaf, tree, acorn, butterfly, card suit and egg shapes as fixed point
 * lists in a unit square, where y runs downwards, so a shape's top is at 0 and its foot at 1. An
 * outline function keeps its list in a local static, made on the first call and then shared as
 * const. A builder appends that list to the caller's polygon and sets the text rectangle in the
 * same unit coordinates; the first spade and the eggs also name the parts their text is warped
 * between. RegisterLeafShapes ties the builders to their shape kinds, and nothing here is
 * reachable until it has run.
 */
#include "shapes/catalogue/LeafShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeNotation.h"

namespace opv {

namespace {

// ---- Card suits, first drawing --------------------------------------------------------------

// The club on its broad foot: along the foot, up the stem, round the left, top and right leaves
// (the top one with a short flat crown) and down the stem again.
const TOutlineNotation &KarteKreuz1Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.843f, 1.0f)
        .L(0.157f, 1.0f)
        .C(0.218f, 0.995f, 0.271f, 0.982f, 0.314f, 0.961f)
        .C(0.358f, 0.94f, 0.392f, 0.911f, 0.415f, 0.873f)
        .C(0.438f, 0.836f, 0.45f, 0.789f, 0.45f, 0.734f)
        .L(0.45f, 0.714f)
        .C(0.421f, 0.758f, 0.379f, 0.792f, 0.329f, 0.81f)
        .C(0.28f, 0.828f, 0.226f, 0.83f, 0.175f, 0.815f)
        .C(0.124f, 0.8f, 0.08f, 0.769f, 0.049f, 0.726f)
        .C(0.017f, 0.684f, 0.0f, 0.633f, 0.0f, 0.58f)
        .C(0.0f, 0.547f, 0.007f, 0.515f, 0.019f, 0.485f)
        .C(0.032f, 0.455f, 0.051f, 0.427f, 0.074f, 0.404f)
        .C(0.097f, 0.382f, 0.125f, 0.364f, 0.156f, 0.352f)
        .C(0.186f, 0.34f, 0.219f, 0.334f, 0.251f, 0.335f)
        .L(0.266f, 0.316f)
        .C(0.257f, 0.288f, 0.254f, 0.258f, 0.256f, 0.228f)
        .C(0.258f, 0.199f, 0.265f, 0.17f, 0.277f, 0.143f)
        .C(0.29f, 0.116f, 0.307f, 0.091f, 0.328f, 0.07f)
        .C(0.35f, 0.049f, 0.375f, 0.032f, 0.402f, 0.021f)
        .C(0.429f, 0.009f, 0.458f, 0.002f, 0.488f, 0.0f)
        .L(0.512f, 0.0f)
        .C(0.542f, 0.002f, 0.571f, 0.009f, 0.598f, 0.021f)
        .C(0.625f, 0.032f, 0.65f, 0.049f, 0.672f, 0.07f)
        .C(0.693f, 0.091f, 0.71f, 0.116f, 0.723f, 0.143f)
        .C(0.735f, 0.17f, 0.742f, 0.199f, 0.744f, 0.228f)
        .C(0.746f, 0.258f, 0.743f, 0.288f, 0.734f, 0.316f)
        .L(0.749f, 0.335f)
        .C(0.781f, 0.334f, 0.814f, 0.34f, 0.844f, 0.352f)
        .C(0.875f, 0.364f, 0.903f, 0.382f, 0.926f, 0.404f)
        .C(0.949f, 0.427f, 0.968f, 0.455f, 0.981f, 0.485f)
        .C(0.993f, 0.515f, 1.0f, 0.547f, 1.0f, 0.58f)
        .C(1.0f, 0.633f, 0.983f, 0.684f, 0.951f, 0.726f)
        .C(0.92f, 0.769f, 0.876f, 0.8f, 0.825f, 0.815f)
        .C(0.774f, 0.83f, 0.72f, 0.828f, 0.671f, 0.81f)
        .C(0.621f, 0.792f, 0.579f, 0.758f, 0.55f, 0.714f)
        .L(0.55f, 0.734f)
        .C(0.55f, 0.789f, 0.562f, 0.836f, 0.585f, 0.873f)
        .C(0.608f, 0.911f, 0.642f, 0.94f, 0.686f, 0.961f)
        .C(0.729f, 0.982f, 0.782f, 0.995f, 0.843f, 1.0f);
    // clang-format on
    return outline;
}

// The spade from its left shoulder over the tip, down round the right lobe, the stem and its
// foot, and round the left lobe.
const TOutlineNotation &KartePik1Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.597f)
        .C(0.0f, 0.548f, 0.013f, 0.503f, 0.036f, 0.461f)
        .C(0.059f, 0.419f, 0.092f, 0.379f, 0.13f, 0.341f)
        .C(0.169f, 0.303f, 0.213f, 0.267f, 0.26f, 0.23f)
        .C(0.32f, 0.185f, 0.372f, 0.148f, 0.414f, 0.111f)
        .C(0.455f, 0.075f, 0.485f, 0.04f, 0.501f, 0.0f)
        .C(0.511f, 0.027f, 0.528f, 0.051f, 0.55f, 0.075f)
        .C(0.572f, 0.099f, 0.6f, 0.123f, 0.632f, 0.148f)
        .C(0.664f, 0.173f, 0.7f, 0.2f, 0.74f, 0.23f)
        .C(0.787f, 0.267f, 0.831f, 0.303f, 0.87f, 0.341f)
        .C(0.908f, 0.379f, 0.941f, 0.419f, 0.964f, 0.461f)
        .C(0.987f, 0.503f, 1.0f, 0.548f, 1.0f, 0.597f)
        .C(1.0f, 0.735f, 0.888f, 0.847f, 0.75f, 0.847f)
        .C(0.71f, 0.847f, 0.67f, 0.837f, 0.634f, 0.819f)
        .C(0.599f, 0.8f, 0.568f, 0.773f, 0.545f, 0.74f)
        .L(0.545f, 0.76f)
        .C(0.545f, 0.792f, 0.546f, 0.821f, 0.549f, 0.846f)
        .C(0.552f, 0.872f, 0.557f, 0.894f, 0.564f, 0.914f)
        .C(0.57f, 0.933f, 0.579f, 0.949f, 0.589f, 0.962f)
        .C(0.6f, 0.974f, 0.613f, 0.984f, 0.628f, 0.99f)
        .C(0.643f, 0.997f, 0.66f, 1.0f, 0.68f, 1.0f)
        .L(0.32f, 1.0f)
        .C(0.345f, 1.0f, 0.366f, 0.995f, 0.383f, 0.985f)
        .C(0.401f, 0.975f, 0.414f, 0.96f, 0.425f, 0.94f)
        .C(0.436f, 0.92f, 0.443f, 0.895f, 0.448f, 0.865f)
        .C(0.453f, 0.835f, 0.455f, 0.8f, 0.455f, 0.76f)
        .L(0.455f, 0.74f)
        .C(0.432f, 0.773f, 0.401f, 0.8f, 0.366f, 0.819f)
        .C(0.33f, 0.837f, 0.29f, 0.847f, 0.25f, 0.847f)
        .C(0.112f, 0.847f, 0.0f, 0.735f, 0.0f, 0.597f);
    // clang-format on
    return outline;
}

// ---- Leaf, tree, acorn and butterfly --------------------------------------------------------

// The maple leaf: the stem's foot and left side, then the lobes' teeth clockwise from the stem,
// and the stem's right side.
const TOutlineNotation &AhornblattOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.517f, 1.0f)
        .L(0.483f, 1.0f)
        .L(0.483f, 0.797f)
        .C(0.462f, 0.802f, 0.441f, 0.803f, 0.42f, 0.8f)
        .C(0.408f, 0.824f, 0.391f, 0.843f, 0.37f, 0.86f)
        .C(0.346f, 0.844f, 0.326f, 0.824f, 0.31f, 0.8f)
        .C(0.265f, 0.834f, 0.215f, 0.857f, 0.16f, 0.87f)
        .C(0.167f, 0.837f, 0.18f, 0.807f, 0.2f, 0.78f)
        .C(0.162f, 0.781f, 0.125f, 0.774f, 0.09f, 0.76f)
        .C(0.126f, 0.732f, 0.166f, 0.712f, 0.21f, 0.7f)
        .C(0.248f, 0.673f, 0.289f, 0.655f, 0.335f, 0.645f)
        .C(0.28f, 0.658f, 0.225f, 0.66f, 0.17f, 0.65f)
        .C(0.136f, 0.662f, 0.101f, 0.667f, 0.065f, 0.665f)
        .C(0.071f, 0.638f, 0.083f, 0.613f, 0.1f, 0.59f)
        .C(0.061f, 0.569f, 0.028f, 0.542f, 0.0f, 0.507f)
        .C(0.03f, 0.484f, 0.063f, 0.469f, 0.1f, 0.46f)
        .C(0.072f, 0.435f, 0.05f, 0.405f, 0.035f, 0.37f)
        .C(0.075f, 0.37f, 0.113f, 0.379f, 0.15f, 0.395f)
        .C(0.139f, 0.357f, 0.135f, 0.319f, 0.14f, 0.28f)
        .C(0.183f, 0.301f, 0.219f, 0.329f, 0.25f, 0.365f)
        .C(0.256f, 0.336f, 0.268f, 0.309f, 0.285f, 0.285f)
        .L(0.405f, 0.445f)
        .C(0.372f, 0.405f, 0.349f, 0.36f, 0.335f, 0.31f)
        .C(0.301f, 0.314f, 0.268f, 0.31f, 0.235f, 0.3f)
        .C(0.252f, 0.267f, 0.276f, 0.238f, 0.305f, 0.215f)
        .C(0.28f, 0.186f, 0.261f, 0.152f, 0.25f, 0.115f)
        .C(0.285f, 0.118f, 0.319f, 0.128f, 0.35f, 0.145f)
        .C(0.347f, 0.114f, 0.35f, 0.084f, 0.36f, 0.055f)
        .C(0.387f, 0.067f, 0.41f, 0.083f, 0.43f, 0.105f)
        .C(0.432f, 0.084f, 0.439f, 0.064f, 0.45f, 0.045f)
        .C(0.461f, 0.055f, 0.469f, 0.067f, 0.475f, 0.08f)
        .C(0.477f, 0.052f, 0.485f, 0.025f, 0.499f, 0.0f)
        .C(0.513f, 0.025f, 0.522f, 0.052f, 0.525f, 0.08f)
        .C(0.531f, 0.067f, 0.539f, 0.055f, 0.55f, 0.045f)
        .C(0.561f, 0.064f, 0.568f, 0.084f, 0.57f, 0.105f)
        .C(0.59f, 0.083f, 0.613f, 0.067f, 0.64f, 0.055f)
        .C(0.65f, 0.084f, 0.653f, 0.114f, 0.65f, 0.145f)
        .C(0.681f, 0.128f, 0.715f, 0.118f, 0.75f, 0.115f)
        .C(0.739f, 0.152f, 0.72f, 0.186f, 0.695f, 0.215f)
        .C(0.724f, 0.238f, 0.748f, 0.267f, 0.765f, 0.3f)
        .C(0.732f, 0.31f, 0.699f, 0.314f, 0.665f, 0.31f)
        .L(0.595f, 0.445f)
        .L(0.715f, 0.285f)
        .L(0.75f, 0.365f)
        .C(0.781f, 0.329f, 0.817f, 0.301f, 0.86f, 0.28f)
        .C(0.865f, 0.319f, 0.861f, 0.357f, 0.85f, 0.395f)
        .C(0.887f, 0.379f, 0.925f, 0.37f, 0.965f, 0.37f)
        .C(0.95f, 0.405f, 0.928f, 0.435f, 0.9f, 0.46f)
        .C(0.937f, 0.469f, 0.97f, 0.484f, 1.0f, 0.507f)
        .C(0.972f, 0.542f, 0.939f, 0.569f, 0.9f, 0.59f)
        .C(0.917f, 0.613f, 0.929f, 0.638f, 0.935f, 0.665f)
        .C(0.899f, 0.667f, 0.864f, 0.662f, 0.83f, 0.65f)
        .C(0.775f, 0.66f, 0.72f, 0.658f, 0.665f, 0.645f)
        .L(0.79f, 0.7f)
        .C(0.834f, 0.712f, 0.874f, 0.732f, 0.91f, 0.76f)
        .C(0.875f, 0.774f, 0.838f, 0.781f, 0.8f, 0.78f)
        .C(0.82f, 0.807f, 0.833f, 0.837f, 0.84f, 0.87f)
        .C(0.785f, 0.857f, 0.735f, 0.834f, 0.69f, 0.8f)
        .C(0.674f, 0.824f, 0.654f, 0.844f, 0.63f, 0.86f)
        .C(0.609f, 0.843f, 0.592f, 0.824f, 0.58f, 0.8f)
        .C(0.559f, 0.803f, 0.538f, 0.802f, 0.517f, 0.797f)
        .L(0.517f, 1.0f);
    // clang-format on
    return outline;
}

// The tree in eleven straight parts: from the foot's lower left corner up and in to the trunk, out
// to the crown's left corner, over the tip, and back down the right side. The trunk is 0.059 wide
// (0.471 to 0.53), the foot 0.646 wide and 0.035 high. The last part returns to the starting point
// explicitly, as in the other outlines here, so a changed start needs the same change at the end.
const TOutlineNotation &Baum01Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.176f, 1.0f)
        .L(0.176f, 0.965f)
        .L(0.471f, 0.965f)
        .L(0.471f, 0.769f)
        .L(0.0f, 0.769f)
        .L(0.499f, 0.0f)
        .L(1.0f, 0.769f)
        .L(0.53f, 0.769f)
        .L(0.53f, 0.965f)
        .L(0.822f, 0.965f)
        .L(0.822f, 1.0f)
        .L(0.176f, 1.0f);
    // clang-format on
    return outline;
}

// The acorn: the cap's right rim, the nut down to its flat tip and up again, the left rim, and
// over the cap with its slanted stalk.
const TOutlineNotation &EichelOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.407f)
        .C(1.0f, 0.47f, 0.965f, 0.505f, 0.898f, 0.52f)
        .C(0.9f, 0.553f, 0.901f, 0.587f, 0.898f, 0.62f)
        .C(0.895f, 0.653f, 0.889f, 0.687f, 0.878f, 0.72f)
        .C(0.867f, 0.753f, 0.852f, 0.787f, 0.83f, 0.82f)
        .C(0.807f, 0.853f, 0.776f, 0.882f, 0.74f, 0.907f)
        .C(0.705f, 0.931f, 0.666f, 0.951f, 0.626f, 0.967f)
        .C(0.587f, 0.982f, 0.547f, 0.993f, 0.51f, 1.0f)
        .L(0.489f, 1.0f)
        .C(0.434f, 0.99f, 0.371f, 0.97f, 0.314f, 0.94f)
        .C(0.257f, 0.91f, 0.204f, 0.87f, 0.169f, 0.82f)
        .C(0.147f, 0.787f, 0.132f, 0.753f, 0.121f, 0.72f)
        .C(0.11f, 0.687f, 0.104f, 0.653f, 0.101f, 0.62f)
        .C(0.098f, 0.587f, 0.099f, 0.553f, 0.101f, 0.52f)
        .C(0.034f, 0.505f, 0.0f, 0.47f, 0.0f, 0.407f)
        .C(0.0f, 0.24f, 0.22f, 0.1f, 0.455f, 0.092f)
        .C(0.47f, 0.06f, 0.49f, 0.025f, 0.532f, 0.0f)
        .L(0.633f, 0.036f)
        .C(0.585f, 0.06f, 0.56f, 0.08f, 0.552f, 0.094f)
        .C(0.78f, 0.1f, 1.0f, 0.24f, 1.0f, 0.407f);
    // clang-format on
    return outline;
}

// The upright butterfly: the right wings down to the body's tail, the left wings up to the top
// left, the two antennae and back over the right upper wing.
const TOutlineNotation &SchmetterlingVOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.075f)
        .C(1.0f, 0.103f, 0.999f, 0.131f, 0.998f, 0.158f)
        .C(0.996f, 0.185f, 0.993f, 0.211f, 0.987f, 0.237f)
        .C(0.982f, 0.262f, 0.975f, 0.287f, 0.965f, 0.31f)
        .C(0.952f, 0.34f, 0.931f, 0.367f, 0.902f, 0.39f)
        .C(0.872f, 0.412f, 0.835f, 0.43f, 0.79f, 0.44f)
        .C(0.74f, 0.45f, 0.693f, 0.453f, 0.649f, 0.455f)
        .C(0.606f, 0.458f, 0.568f, 0.46f, 0.535f, 0.47f)
        .C(0.588f, 0.48f, 0.649f, 0.492f, 0.706f, 0.512f)
        .C(0.762f, 0.532f, 0.815f, 0.56f, 0.85f, 0.6f)
        .C(0.873f, 0.627f, 0.887f, 0.658f, 0.891f, 0.69f)
        .C(0.896f, 0.723f, 0.891f, 0.757f, 0.879f, 0.79f)
        .C(0.867f, 0.822f, 0.847f, 0.853f, 0.82f, 0.88f)
        .C(0.795f, 0.905f, 0.77f, 0.935f, 0.744f, 0.959f)
        .C(0.718f, 0.983f, 0.69f, 1.0f, 0.66f, 1.0f)
        .C(0.62f, 1.0f, 0.59f, 0.975f, 0.569f, 0.938f)
        .C(0.549f, 0.9f, 0.538f, 0.85f, 0.535f, 0.8f)
        .C(0.534f, 0.825f, 0.533f, 0.847f, 0.531f, 0.867f)
        .C(0.529f, 0.887f, 0.526f, 0.905f, 0.522f, 0.92f)
        .C(0.52f, 0.927f, 0.518f, 0.934f, 0.516f, 0.939f)
        .C(0.514f, 0.944f, 0.512f, 0.948f, 0.51f, 0.95f)
        .L(0.49f, 0.95f)
        .C(0.485f, 0.945f, 0.482f, 0.935f, 0.478f, 0.92f)
        .C(0.47f, 0.89f, 0.466f, 0.85f, 0.465f, 0.8f)
        .C(0.46f, 0.9f, 0.42f, 1.0f, 0.34f, 1.0f)
        .C(0.28f, 1.0f, 0.23f, 0.93f, 0.18f, 0.88f)
        .C(0.1f, 0.8f, 0.08f, 0.68f, 0.15f, 0.6f)
        .C(0.22f, 0.52f, 0.36f, 0.49f, 0.465f, 0.47f)
        .C(0.4f, 0.45f, 0.31f, 0.46f, 0.21f, 0.44f)
        .C(0.12f, 0.42f, 0.06f, 0.37f, 0.035f, 0.31f)
        .C(0.005f, 0.24f, 0.0f, 0.16f, 0.0f, 0.075f)
        .C(0.0f, 0.037f, 0.07f, 0.019f, 0.163f, 0.036f)
        .C(0.256f, 0.054f, 0.373f, 0.107f, 0.465f, 0.215f)
        .C(0.44f, 0.15f, 0.4f, 0.07f, 0.375f, 0.02f)
        .C(0.37f, 0.005f, 0.385f, 0.0f, 0.395f, 0.0f)
        .C(0.41f, 0.0f, 0.45f, 0.1f, 0.485f, 0.195f)
        .L(0.515f, 0.195f)
        .C(0.55f, 0.1f, 0.59f, 0.0f, 0.605f, 0.0f)
        .C(0.615f, 0.0f, 0.63f, 0.005f, 0.625f, 0.02f)
        .C(0.6f, 0.07f, 0.56f, 0.15f, 0.535f, 0.215f)
        .C(0.72f, 0.0f, 1.0f, 0.0f, 1.0f, 0.075f);
    // clang-format on
    return outline;
}

// ---- Card suits, second drawing -------------------------------------------------------------

// The club: the right leaf's lower half, the stem and its base, the left leaf, the top leaf and
// the right leaf's upper half.
const TOutlineNotation &KarteKreuz2Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.63f)
        .C(1.0f, 0.699f, 0.972f, 0.766f, 0.923f, 0.815f)
        .C(0.874f, 0.864f, 0.807f, 0.892f, 0.738f, 0.892f)
        .C(0.704f, 0.892f, 0.671f, 0.886f, 0.64f, 0.873f)
        .C(0.609f, 0.86f, 0.58f, 0.842f, 0.556f, 0.818f)
        .L(0.556f, 0.848f)
        .C(0.556f, 0.93f, 0.56f, 1.0f, 0.622f, 1.0f)
        .L(0.54f, 1.0f)
        .C(0.513f, 1.0f, 0.487f, 1.0f, 0.46f, 1.0f)
        .L(0.378f, 1.0f)
        .C(0.44f, 1.0f, 0.444f, 0.93f, 0.444f, 0.848f)
        .C(0.444f, 0.838f, 0.444f, 0.828f, 0.444f, 0.818f)
        .C(0.42f, 0.842f, 0.391f, 0.86f, 0.36f, 0.873f)
        .C(0.329f, 0.886f, 0.296f, 0.892f, 0.262f, 0.892f)
        .C(0.193f, 0.892f, 0.126f, 0.864f, 0.077f, 0.815f)
        .C(0.028f, 0.766f, 0.0f, 0.699f, 0.0f, 0.63f)
        .C(0.0f, 0.497f, 0.1f, 0.384f, 0.233f, 0.37f)
        .L(0.251f, 0.342f)
        .C(0.238f, 0.303f, 0.235f, 0.261f, 0.241f, 0.221f)
        .C(0.248f, 0.18f, 0.264f, 0.141f, 0.288f, 0.108f)
        .C(0.313f, 0.074f, 0.344f, 0.047f, 0.381f, 0.028f)
        .C(0.418f, 0.01f, 0.459f, 0.0f, 0.5f, 0.0f)
        .C(0.541f, 0.0f, 0.582f, 0.01f, 0.619f, 0.028f)
        .C(0.656f, 0.047f, 0.687f, 0.074f, 0.712f, 0.108f)
        .C(0.736f, 0.141f, 0.752f, 0.18f, 0.759f, 0.221f)
        .C(0.765f, 0.261f, 0.762f, 0.303f, 0.749f, 0.342f)
        .L(0.767f, 0.37f)
        .C(0.809f, 0.374f, 0.85f, 0.389f, 0.885f, 0.413f)
        .C(0.921f, 0.437f, 0.95f, 0.47f, 0.97f, 0.507f)
        .C(0.99f, 0.545f, 1.0f, 0.587f, 1.0f, 0.63f);
    // clang-format on
    return outline;
}

// The spade: the right lobe, the stem and its base, the left lobe and the two sides to the point.
const TOutlineNotation &KartePik2Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.672f)
        .C(1.0f, 0.738f, 0.974f, 0.802f, 0.927f, 0.849f)
        .C(0.88f, 0.896f, 0.816f, 0.922f, 0.75f, 0.922f)
        .C(0.711f, 0.922f, 0.673f, 0.913f, 0.638f, 0.896f)
        .C(0.603f, 0.878f, 0.573f, 0.853f, 0.55f, 0.822f)
        .L(0.55f, 0.847f)
        .C(0.55f, 0.93f, 0.58f, 1.0f, 0.647f, 1.0f)
        .C(0.615f, 1.0f, 0.582f, 1.0f, 0.55f, 1.0f)
        .L(0.45f, 1.0f)
        .C(0.418f, 1.0f, 0.385f, 1.0f, 0.353f, 1.0f)
        .C(0.42f, 1.0f, 0.45f, 0.93f, 0.45f, 0.847f)
        .L(0.45f, 0.822f)
        .C(0.427f, 0.853f, 0.397f, 0.878f, 0.362f, 0.896f)
        .C(0.327f, 0.913f, 0.289f, 0.922f, 0.25f, 0.922f)
        .C(0.184f, 0.922f, 0.12f, 0.896f, 0.073f, 0.849f)
        .C(0.026f, 0.802f, 0.0f, 0.738f, 0.0f, 0.672f)
        .C(0.0f, 0.621f, 0.013f, 0.574f, 0.036f, 0.529f)
        .C(0.059f, 0.485f, 0.09f, 0.442f, 0.127f, 0.401f)
        .C(0.164f, 0.36f, 0.207f, 0.32f, 0.25f, 0.28f)
        .C(0.305f, 0.23f, 0.358f, 0.185f, 0.401f, 0.14f)
        .C(0.445f, 0.095f, 0.48f, 0.05f, 0.5f, 0.0f)
        .C(0.52f, 0.05f, 0.555f, 0.095f, 0.599f, 0.14f)
        .C(0.643f, 0.185f, 0.695f, 0.23f, 0.75f, 0.28f)
        .C(0.88f, 0.4f, 1.0f, 0.52f, 1.0f, 0.672f);
    // clang-format on
    return outline;
}

// The heart: the right side into the tip, the left side, and the two lobes over the notch.
const TOutlineNotation &KarteHerz2Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.26f)
        .C(1.0f, 0.34f, 0.983f, 0.412f, 0.949f, 0.481f)
        .C(0.915f, 0.55f, 0.865f, 0.615f, 0.8f, 0.68f)
        .C(0.74f, 0.74f, 0.68f, 0.79f, 0.628f, 0.84f)
        .C(0.575f, 0.89f, 0.53f, 0.94f, 0.5f, 1.0f)
        .C(0.47f, 0.94f, 0.425f, 0.89f, 0.372f, 0.84f)
        .C(0.32f, 0.79f, 0.26f, 0.74f, 0.2f, 0.68f)
        .C(0.135f, 0.615f, 0.085f, 0.55f, 0.051f, 0.481f)
        .C(0.017f, 0.412f, 0.0f, 0.34f, 0.0f, 0.26f)
        .C(0.0f, 0.185f, 0.025f, 0.12f, 0.067f, 0.074f)
        .C(0.11f, 0.028f, 0.17f, 0.0f, 0.24f, 0.0f)
        .C(0.38f, 0.0f, 0.45f, 0.1f, 0.5f, 0.251f)
        .C(0.55f, 0.1f, 0.62f, 0.0f, 0.76f, 0.0f)
        .C(0.83f, 0.0f, 0.89f, 0.028f, 0.932f, 0.074f)
        .C(0.975f, 0.12f, 1.0f, 0.185f, 1.0f, 0.26f);
    // clang-format on
    return outline;
}

const TOutlineNotation &KarteKaro2Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.5f)
        .C(0.91f, 0.559f, 0.818f, 0.637f, 0.723f, 0.734f)
        .C(0.64f, 0.819f, 0.565f, 0.908f, 0.499f, 1.0f)
        .C(0.435f, 0.909f, 0.361f, 0.82f, 0.276f, 0.734f)
        .C(0.181f, 0.637f, 0.089f, 0.559f, 0.0f, 0.5f)
        .C(0.089f, 0.442f, 0.181f, 0.364f, 0.276f, 0.266f)
        .C(0.361f, 0.18f, 0.435f, 0.091f, 0.499f, 0.0f)
        .C(0.565f, 0.092f, 0.64f, 0.181f, 0.723f, 0.267f)
        .C(0.818f, 0.364f, 0.91f, 0.442f, 1.0f, 0.5f);
    // clang-format on
    return outline;
}

// ---- Eggs -----------------------------------------------------------------------------------

// Four quarter ellipses about (0.5, 0.6): half width 0.5, the upper half 0.6 high, the lower 0.4.
const TOutlineNotation &Ei1ObenOutline()
{
    // Distances from a quarter's end point to its support point. A cubic curve comes close to a
    // quarter ellipse when this distance is about 0.5523 times the half-axis it runs along, so
    // each of the three half-axes needs its own. This one serves the half width 0.5 and therefore
    // appears in all four parts, in the x values.
    static const float a = ArcOf05;
    // For the 0.6 high upper half: subtracted from the centre height 0.6, as the support points
    // lie above the widest line.
    static const float b = ArcOf06;
    // For the 0.4 high lower half: added to the same centre height. Both halves have upright
    // tangents at y = 0.6, so they join there without a corner although their curvature differs.
    static const float c = ArcOf04;
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0.0f)
        .C(Computed(0.5, a), 0.0f, 1.0f, Computed(0.6, -b), 1.0f, 0.6f)
        .C(1.0f, Computed(0.6, c), Computed(0.5, a), 1.0f, 0.5f, 1.0f)
        .C(Computed(0.5, -a), 1.0f, 0.0f, Computed(0.6, c), 0.0f, 0.6f)
        .C(0.0f, Computed(0.6, -b), Computed(0.5, -a), 0.0f, 0.5f, 0.0f);
    // clang-format on
    return outline;
}

// Four quarter ellipses about (0.4, 0.5): half height 0.5, the right half 0.6 wide, the left 0.4.
const TOutlineNotation &Ei1RechtsOutline()
{
    // The half-axes swap roles against the upright egg: 0.5 is now the half height, so this
    // distance goes into the y values, while the two unequal ones go into the x values. The
    // outline is written out from the top point instead of being turned from the other egg, whose
    // first part would then be the lower right quarter; this way part 0 is the upper right quarter
    // in both eggs, and SetEi1Sides fits both.
    static const float a = ArcOf05;
    // For the 0.6 wide right half, added to the centre x = 0.4.
    static const float b = ArcOf06;
    // For the 0.4 wide left half, subtracted from the same centre.
    static const float c = ArcOf04;
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.4f, 0.0f)
        .C(Computed(0.4, b), 0.0f, 1.0f, Computed(0.5, -a), 1.0f, 0.5f)
        .C(1.0f, Computed(0.5, a), Computed(0.4, b), 1.0f, 0.4f, 1.0f)
        .C(Computed(0.4, -c), 1.0f, 0.0f, Computed(0.5, a), 0.0f, 0.5f)
        .C(0.0f, Computed(0.5, -a), Computed(0.4, -c), 0.0f, 0.4f, 0.0f);
    // clang-format on
    return outline;
}

// Builds the first club with a text rectangle but no deform kind or side lists, so those stay as
// the caller's polygon has them.
void BuildKarteKreuz1(TGPExtPolygon &Outline)
{
    KarteKreuz1Outline().AddTo(Outline);
    // The arguments are left, top, width and height, not right and bottom: this band runs from
    // 0.08 to 0.92 across and from 0.37 to 0.59 down. It lies over the left and right leaves,
    // which reach the full width at y = 0.58.
    Outline.SetInnerRectDirect(MakeGPRectF(0.08f, 0.37f, 0.84f, 0.22f));
}

// Unlike the other card suits in these builders, this spade warps its text, so its builder depends
// on the order and number of the outline's parts.
void BuildKartePik1(TGPExtPolygon &Outline)
{
    KartePik1Outline().AddTo(Outline);
    // Horizontal warping works between a top and a bottom side, so just those two lists are
    // filled; the eggs, which warp both ways, need four.
    Outline.SetDeformKind(edkHorz);
    // The numbers count the outline's C and L calls from 0. Parts 0 to 4 climb from the left
    // shoulder (0, 0.597) to the tip (0.501, 0), and parts 5 to 10 go down to the right shoulder
    // (1, 0.597). Adding or removing a curve in KartePik1Outline shifts the numbers after it:
    // splitting part 4 in two would turn 26, 27, 28 below into 27, 28, 29.
    Outline.SetTLParts({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The bottom side leaves out the stem and foot, parts 14 to 25. Parts 11 to 13 follow the
    // right lobe in to (0.545, 0.74), and 26 to 28 go on from (0.455, 0.74) round the left lobe.
    // The gap between them is just the stem's width of 0.09 at one height, so the text follows the
    // lobes and is not drawn down into the foot.
    Outline.SetBLParts({11, 12, 13, 26, 27, 28});
    // The band from y = 0.43 to 0.67 holds the shoulder height 0.597, where the spade is widest
    // and the top and bottom sides meet.
    Outline.SetInnerRectDirect(MakeGPRectF(0.08f, 0.43f, 0.84f, 0.24f));
}

void BuildAhornblatt(TGPExtPolygon &Outline)
{
    AhornblattOutline().AddTo(Outline);
    // The rectangle is centred on the stem, from 0.24 to 0.76. Its top at 0.46 sits just below the
    // two deep notches beside the upper lobe, whose inner points are at y = 0.445.
    Outline.SetInnerRectDirect(MakeGPRectF(0.24f, 0.46f, 0.52f, 0.23f));
}

void BuildBaum01(TGPExtPolygon &Outline)
{
    Baum01Outline().AddTo(Outline);
    // The largest text area the crown's slopes leave at this height: at y = 0.4 the left slope is
    // at 0.499 * 0.369 / 0.769, about 0.239, and the right one at about 0.76, so the upper corners
    // rest on the slopes. The bottom edge at 0.77 falls on the crown's base at 0.769. Moving the
    // tip or the base calls for a new rectangle.
    Outline.SetInnerRectDirect(MakeGPRectF(0.24f, 0.4f, 0.52f, 0.37f));
}

void BuildEichel(TGPExtPolygon &Outline)
{
    EichelOutline().AddTo(Outline);
    // The text spans cap and nut alike, from y = 0.245 to 0.815; the cap's rim, which ends at
    // 0.52, runs through it.
    Outline.SetInnerRectDirect(MakeGPRectF(0.161f, 0.245f, 0.678f, 0.57f));
}

void BuildSchmetterlingV(TGPExtPolygon &Outline)
{
    SchmetterlingVOutline().AddTo(Outline);
    // The rectangle starts at y = 0.448, just above the waist at 0.47 where upper and lower wings
    // meet, and reaches down to 0.737 over the lower wings.
    Outline.SetInnerRectDirect(MakeGPRectF(0.161f, 0.448f, 0.678f, 0.289f));
}

// The lying butterfly turns the upright one part for part; its text rectangle is its own, a little
// larger than the turned one.
void BuildSchmetterlingH(TGPExtPolygon &Outline)
{
    // Mapped is applied to the shared const outline, and its result goes straight into the
    // polygon. A change to the upright butterfly's points therefore changes this one too.
    SchmetterlingVOutline().Mapped(TurnClockwise).AddTo(Outline);
    // Turning the upright rectangle clockwise takes (x, y) to (1 - y, x) and would give left
    // 0.263, top 0.161, width 0.289 and height 0.678. The numbers here keep that left edge but add
    // 0.006 to the width and 0.01 to the height. They don't follow when the upright rectangle is
    // changed.
    Outline.SetInnerRectDirect(MakeGPRectF(0.263f, 0.156f, 0.295f, 0.688f));
}

void BuildKarteKreuz2(TGPExtPolygon &Outline)
{
    KarteKreuz2Outline().AddTo(Outline);
    // Covers y = 0.462 to 0.662, which takes in the widest height of the side leaves, 0.63.
    Outline.SetInnerRectDirect(MakeGPRectF(0.054f, 0.462f, 0.891f, 0.2f));
}

void BuildKartePik2(TGPExtPolygon &Outline)
{
    KartePik2Outline().AddTo(Outline);
    // The same numbers as for the second club, but written separately, so a change to one leaves
    // the other alone. Here the band ends 0.01 above the lobes' widest height of 0.672.
    Outline.SetInnerRectDirect(MakeGPRectF(0.054f, 0.462f, 0.891f, 0.2f));
}

void BuildKarteHerz2(TGPExtPolygon &Outline)
{
    KarteHerz2Outline().AddTo(Outline);
    // The top edge lies at the notch between the lobes, (0.5, 0.251), so text starts below the
    // gap. The bottom edge at y = 0.479 is nearly as wide as the heart there: the rectangle runs
    // from 0.056 to 0.944, the outline from about 0.051 to 0.949.
    Outline.SetInnerRectDirect(MakeGPRectF(0.056f, 0.25f, 0.888f, 0.229f));
}

void BuildKarteKaro2(TGPExtPolygon &Outline)
{
    KarteKaro2Outline().AddTo(Outline);
    // Centred on the diamond's middle: 0.159 to 0.841 across and 0.342 to 0.658 down.
    Outline.SetInnerRectDirect(MakeGPRectF(0.159f, 0.342f, 0.682f, 0.316f));
}

// Text in an egg warps both ways, so each egg names all four sides.
void SetEi1Sides(TGPExtPolygon &Outline)
{
    // Both eggs share these lists because their parts come in the same order: 0 upper right, 1
    // lower right, 2 lower left, 3 upper left. With four quarters for four sides, each part
    // belongs to two lists, one for each direction of warping.
    Outline.SetDeformKind(edkBoth);
    // The parts stand in the outline's clockwise order, not in numerical order. The top side
    // starts at the left end with part 3, passes the outline's starting point at the top and goes
    // on with part 0; written as {0, 3} its pieces would not join end to end.
    Outline.SetTLParts({3, 0});
    Outline.SetBLParts({1, 2});
    // The right side runs from top to bottom, and the left side below from bottom to top, as both
    // keep the clockwise direction.
    Outline.SetRLParts({0, 1});
    Outline.SetLLParts({2, 3});
}

void BuildEi1Oben(TGPExtPolygon &Outline)
{
    Ei1ObenOutline().AddTo(Outline);
    SetEi1Sides(Outline);
    // Reaches from y = 0.186 to 0.901, so its middle, about 0.54, is shifted from the square's
    // centre towards the blunt lower end.
    Outline.SetInnerRectDirect(MakeGPRectF(0.116f, 0.186f, 0.767f, 0.715f));
}

void BuildEi1Rechts(TGPExtPolygon &Outline)
{
    Ei1RechtsOutline().AddTo(Outline);
    SetEi1Sides(Outline);
    // Set on its own, not turned from the upright egg's: a clockwise turn would give left 0.099,
    // top 0.116, width 0.715 and height 0.767. This one is smaller, and its middle at about x =
    // 0.46 is shifted towards the blunt left end.
    Outline.SetInnerRectDirect(MakeGPRectF(0.122f, 0.13f, 0.679f, 0.741f));
}

} // namespace

// The builders sit in an unnamed namespace, so these calls are the only way to them from outside.
// A new shape needs an outline, a builder and a line here.
void RegisterLeafShapes()
{
    // The function itself is handed over, not a finished outline; a point list is first made when
    // its builder runs.
    RegisterOutlineBuilder(esfKarteKreuz1, BuildKarteKreuz1);
    RegisterOutlineBuilder(esfKartePik1, BuildKartePik1);
    RegisterOutlineBuilder(esfAhornblatt, BuildAhornblatt);
    RegisterOutlineBuilder(esfBaum01, BuildBaum01);
    RegisterOutlineBuilder(esfEichel, BuildEichel);
    RegisterOutlineBuilder(esfSchmetterlingV, BuildSchmetterlingV);
    // The two butterflies have a kind and a builder each, although they draw on one point list.
    RegisterOutlineBuilder(esfSchmetterlingH, BuildSchmetterlingH);
    RegisterOutlineBuilder(esfKarteKreuz2, BuildKarteKreuz2);
    RegisterOutlineBuilder(esfKartePik2, BuildKartePik2);
    RegisterOutlineBuilder(esfKarteHerz2, BuildKarteHerz2);
    RegisterOutlineBuilder(esfKarteKaro2, BuildKarteKaro2);
    RegisterOutlineBuilder(esfEi1Oben, BuildEi1Oben);
    RegisterOutlineBuilder(esfEi1Rechts, BuildEi1Rechts);
}

} // namespace opv
