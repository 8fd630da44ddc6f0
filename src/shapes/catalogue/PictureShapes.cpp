#include "shapes/catalogue/PictureShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace pictures {

// The fan opened upwards: the right corner, the outer sticks crossed below the pivot, then the
// scalloped top edge from the left corner back to the start, two parts to a scallop (three where a
// short straight rise begins it).
const TOutlineNotation &Faecher()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.466f)
        .C(1, 0.473f, 0.999f, 0.482f, 0.996f, 0.492f)
        .L(0.536f, 0.896f)
        .L(0.583f, 0.937f)
        .L(0.561f, 0.997f)
        .L(0.491f, 0.935f)
        .L(0.417f, 1)
        .L(0.395f, 0.94f)
        .L(0.445f, 0.895f)
        .L(0.005f, 0.508f)
        .C(0.002f, 0.497f, 0, 0.478f, 0, 0.466f)
        .C(0, 0.454f, 0.014f, 0.445f, 0.03f, 0.437f)
        .C(0.022f, 0.42f, 0.02f, 0.406f, 0.025f, 0.395f)
        .C(0.03f, 0.384f, 0.041f, 0.376f, 0.059f, 0.37f)
        .C(0.052f, 0.353f, 0.05f, 0.338f, 0.056f, 0.328f)
        .C(0.062f, 0.318f, 0.074f, 0.311f, 0.092f, 0.307f)
        .L(0.087f, 0.304f)
        .C(0.085f, 0.289f, 0.085f, 0.276f, 0.091f, 0.266f)
        .C(0.097f, 0.256f, 0.11f, 0.25f, 0.129f, 0.249f)
        .L(0.124f, 0.245f)
        .C(0.123f, 0.23f, 0.124f, 0.217f, 0.131f, 0.208f)
        .C(0.138f, 0.199f, 0.151f, 0.195f, 0.17f, 0.196f)
        .C(0.166f, 0.177f, 0.167f, 0.163f, 0.175f, 0.155f)
        .C(0.182f, 0.147f, 0.196f, 0.145f, 0.215f, 0.149f)
        .C(0.212f, 0.129f, 0.215f, 0.116f, 0.223f, 0.109f)
        .C(0.231f, 0.102f, 0.244f, 0.103f, 0.263f, 0.109f)
        .C(0.263f, 0.089f, 0.266f, 0.076f, 0.275f, 0.071f)
        .C(0.284f, 0.066f, 0.297f, 0.068f, 0.315f, 0.077f)
        .C(0.316f, 0.057f, 0.321f, 0.044f, 0.33f, 0.04f)
        .C(0.339f, 0.036f, 0.351f, 0.04f, 0.368f, 0.051f)
        .C(0.372f, 0.031f, 0.378f, 0.02f, 0.387f, 0.017f)
        .C(0.396f, 0.014f, 0.408f, 0.021f, 0.422f, 0.035f)
        .C(0.428f, 0.016f, 0.436f, 0.005f, 0.445f, 0.004f)
        .C(0.454f, 0.003f, 0.464f, 0.011f, 0.476f, 0.027f)
        .C(0.485f, 0.009f, 0.494f, 0, 0.503f, 0)
        .C(0.512f, 0, 0.521f, 0.009f, 0.53f, 0.027f)
        .C(0.542f, 0.011f, 0.552f, 0.003f, 0.561f, 0.004f)
        .C(0.57f, 0.005f, 0.577f, 0.016f, 0.583f, 0.035f)
        .C(0.597f, 0.021f, 0.608f, 0.014f, 0.617f, 0.017f)
        .C(0.626f, 0.02f, 0.631f, 0.031f, 0.634f, 0.051f)
        .C(0.65f, 0.039f, 0.662f, 0.034f, 0.67f, 0.038f)
        .C(0.679f, 0.042f, 0.684f, 0.054f, 0.685f, 0.074f)
        .C(0.702f, 0.064f, 0.715f, 0.062f, 0.723f, 0.067f)
        .C(0.731f, 0.072f, 0.735f, 0.084f, 0.734f, 0.104f)
        .C(0.752f, 0.097f, 0.765f, 0.097f, 0.773f, 0.103f)
        .C(0.781f, 0.109f, 0.783f, 0.122f, 0.78f, 0.141f)
        .C(0.799f, 0.137f, 0.813f, 0.138f, 0.82f, 0.145f)
        .C(0.827f, 0.152f, 0.828f, 0.166f, 0.824f, 0.185f)
        .C(0.843f, 0.183f, 0.856f, 0.186f, 0.863f, 0.195f)
        .C(0.87f, 0.204f, 0.871f, 0.217f, 0.866f, 0.236f)
        .L(0.871f, 0.233f)
        .C(0.885f, 0.237f, 0.898f, 0.242f, 0.904f, 0.252f)
        .C(0.91f, 0.262f, 0.91f, 0.275f, 0.903f, 0.293f)
        .L(0.908f, 0.29f)
        .C(0.922f, 0.296f, 0.934f, 0.303f, 0.94f, 0.313f)
        .C(0.946f, 0.323f, 0.945f, 0.337f, 0.938f, 0.355f)
        .C(0.956f, 0.361f, 0.967f, 0.369f, 0.972f, 0.38f)
        .C(0.977f, 0.391f, 0.976f, 0.406f, 0.969f, 0.423f)
        .C(0.985f, 0.432f, 1, 0.452f, 1, 0.466f);
    // clang-format on
    return outline;
}

// The cactus, from the outer side of the right arm round the arm, down the stem, round the left
// arm, over the stem and round the right arm again. Parts 14 and 15 are cubic parts that run
// straight.
const TOutlineNotation &Kaktus()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.545f)
        .C(1, 0.59f, 0.976f, 0.629f, 0.929f, 0.661f)
        .C(0.882f, 0.693f, 0.826f, 0.709f, 0.761f, 0.709f)
        .L(0.627f, 0.709f)
        .L(0.627f, 1)
        .L(0.368f, 1)
        .L(0.368f, 0.555f)
        .L(0.238f, 0.555f)
        .C(0.173f, 0.555f, 0.117f, 0.539f, 0.07f, 0.507f)
        .C(0.023f, 0.475f, 0, 0.437f, 0, 0.391f)
        .L(0, 0.279f)
        .C(0, 0.254f, 0.012f, 0.234f, 0.037f, 0.216f)
        .C(0.062f, 0.199f, 0.093f, 0.191f, 0.128f, 0.191f)
        .C(0.181f, 0.191f, 0.217f, 0.204f, 0.237f, 0.232f)
        .C(0.251f, 0.251f, 0.258f, 0.281f, 0.258f, 0.32f)
        .C(0.258f, 0.327f, 0.258f, 0.337f, 0.258f, 0.35f)
        .C(0.258f, 0.363f, 0.258f, 0.373f, 0.258f, 0.378f)
        .L(0.368f, 0.378f)
        .L(0.368f, 0.088f)
        .C(0.368f, 0.064f, 0.381f, 0.044f, 0.406f, 0.026f)
        .C(0.432f, 0.009f, 0.462f, 0, 0.498f, 0)
        .C(0.533f, 0, 0.563f, 0.009f, 0.589f, 0.026f)
        .C(0.614f, 0.044f, 0.627f, 0.064f, 0.627f, 0.088f)
        .L(0.627f, 0.531f)
        .L(0.741f, 0.531f)
        .L(0.741f, 0.264f)
        .C(0.741f, 0.239f, 0.754f, 0.218f, 0.779f, 0.201f)
        .C(0.805f, 0.184f, 0.835f, 0.175f, 0.87f, 0.175f)
        .C(0.906f, 0.175f, 0.936f, 0.184f, 0.962f, 0.201f)
        .C(0.987f, 0.218f, 1, 0.239f, 1, 0.264f)
        .L(1, 0.545f);
    // clang-format on
    return outline;
}

// The clover's first quarter: from the notch of the lower right leaf over its outer lobe, into the
// cleft below the centre and over the lower left leaf to its notch.
const TOutlineNotation &KleeblattViertel()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.832f, 0.832f)
        .C(0.835f, 0.847f, 0.836f, 0.859f, 0.836f, 0.867f)
        .C(0.836f, 0.905f, 0.823f, 0.936f, 0.797f, 0.962f)
        .C(0.77f, 0.987f, 0.738f, 1, 0.701f, 1)
        .C(0.661f, 1, 0.624f, 0.984f, 0.592f, 0.953f)
        .C(0.56f, 0.926f, 0.537f, 0.877f, 0.525f, 0.809f)
        .C(0.522f, 0.77f, 0.513f, 0.701f, 0.5f, 0.603f)
        .C(0.494f, 0.652f, 0.486f, 0.721f, 0.474f, 0.809f)
        .C(0.462f, 0.877f, 0.44f, 0.926f, 0.407f, 0.953f)
        .C(0.375f, 0.984f, 0.338f, 1, 0.298f, 1)
        .C(0.26f, 1, 0.228f, 0.987f, 0.203f, 0.961f)
        .C(0.177f, 0.935f, 0.164f, 0.903f, 0.164f, 0.864f)
        .C(0.164f, 0.853f, 0.165f, 0.842f, 0.167f, 0.832f);
    // clang-format on
    return outline;
}

// The other three quarters are the first one turned, meeting at the notches of the leaves.
const TOutlineNotation &Kleeblatt()
{
    static const TOutlineNotation outline
        = TurnedCopies(KleeblattViertel(), {0, 90, 180, 270},
                       {MakeGPPointF(0.167f, 0.832f), MakeGPPointF(0.167f, 0.168f),
                        MakeGPPointF(0.832f, 0.168f), MakeGPPointF(0.832f, 0.832f)});
    return outline;
}

// The drop with its point up, from the right end of its widest line round the bottom and up to the
// point.
const TOutlineNotation &Tropfen2()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.706f)
        .C(1, 0.787f, 0.951f, 0.856f, 0.854f, 0.914f)
        .C(0.756f, 0.971f, 0.638f, 1, 0.5f, 1)
        .C(0.362f, 1, 0.244f, 0.971f, 0.146f, 0.914f)
        .C(0.049f, 0.856f, 0, 0.787f, 0, 0.706f)
        .C(0, 0.614f, 0.067f, 0.501f, 0.202f, 0.37f)
        .C(0.311f, 0.264f, 0.41f, 0.141f, 0.5f, 0)
        .C(0.586f, 0.141f, 0.685f, 0.264f, 0.798f, 0.37f)
        .C(0.933f, 0.497f, 1, 0.609f, 1, 0.706f);
    // clang-format on
    return outline;
}

// The left half of the fleur-de-lis, from the bottom point up to the top point.
const TOutlineNotation &LilieLinks()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 1)
        .C(0.45f, 0.949f, 0.426f, 0.893f, 0.426f, 0.832f)
        .C(0.426f, 0.787f, 0.436f, 0.742f, 0.457f, 0.697f)
        .L(0.42f, 0.697f)
        .C(0.418f, 0.742f, 0.404f, 0.779f, 0.377f, 0.809f)
        .C(0.346f, 0.843f, 0.303f, 0.859f, 0.25f, 0.859f)
        .C(0.223f, 0.859f, 0.2f, 0.853f, 0.182f, 0.841f)
        .C(0.161f, 0.828f, 0.151f, 0.81f, 0.151f, 0.789f)
        .C(0.151f, 0.769f, 0.16f, 0.75f, 0.177f, 0.732f)
        .C(0.194f, 0.763f, 0.219f, 0.778f, 0.252f, 0.778f)
        .C(0.275f, 0.778f, 0.295f, 0.769f, 0.311f, 0.752f)
        .C(0.324f, 0.737f, 0.333f, 0.719f, 0.336f, 0.697f)
        .L(0.29f, 0.697f)
        .L(0.29f, 0.609f)
        .L(0.316f, 0.609f)
        .C(0.292f, 0.576f, 0.254f, 0.56f, 0.203f, 0.56f)
        .C(0.169f, 0.56f, 0.138f, 0.568f, 0.109f, 0.585f)
        .C(0.081f, 0.602f, 0.062f, 0.625f, 0.052f, 0.655f)
        .C(0.017f, 0.628f, 0, 0.596f, 0, 0.559f)
        .C(0, 0.518f, 0.018f, 0.482f, 0.055f, 0.454f)
        .C(0.092f, 0.425f, 0.136f, 0.411f, 0.186f, 0.411f)
        .C(0.25f, 0.411f, 0.302f, 0.432f, 0.343f, 0.474f)
        .C(0.377f, 0.509f, 0.4f, 0.554f, 0.412f, 0.609f)
        .L(0.448f, 0.609f)
        .C(0.388f, 0.523f, 0.358f, 0.429f, 0.358f, 0.327f)
        .C(0.358f, 0.207f, 0.406f, 0.098f, 0.5f, 0);
    // clang-format on
    return outline;
}

// The right half is the left one mirrored and run the other way; the outline begins at the tip of
// the right petal's curl.
const TOutlineNotation &Lilie()
{
    static const TOutlineNotation outline = [] {
        const TOutlineNotation right = LilieLinks().Mapped(MirrorLeftRight).Reversed();
        return Joined({&LilieLinks(), &right}).StartingAt(33);
    }();
    return outline;
}

// The wine glass, from the lower end of the bowl's right side down the stem, along the foot and up
// again to the rim.
const TOutlineNotation &Weinglas()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.308f)
        .C(1, 0.384f, 0.959f, 0.451f, 0.877f, 0.509f)
        .C(0.795f, 0.567f, 0.692f, 0.602f, 0.568f, 0.612f)
        .L(0.568f, 0.616f)
        .C(0.565f, 0.692f, 0.605f, 0.759f, 0.688f, 0.817f)
        .C(0.771f, 0.875f, 0.875f, 0.91f, 1, 0.921f)
        .L(1, 1)
        .L(0, 1)
        .L(0, 0.921f)
        .C(0.124f, 0.91f, 0.227f, 0.875f, 0.31f, 0.817f)
        .C(0.393f, 0.759f, 0.433f, 0.692f, 0.43f, 0.616f)
        .L(0.43f, 0.612f)
        .C(0.306f, 0.602f, 0.204f, 0.567f, 0.122f, 0.509f)
        .C(0.041f, 0.451f, 0, 0.384f, 0, 0.308f)
        .L(0, 0)
        .L(1, 0)
        .L(1, 0.308f);
    // clang-format on
    return outline;
}

// The open hand, from the outer side of the little finger's tip down the hand, round the heel and
// the ball of the thumb to the thumb's tip, then finger by finger from the index finger to the
// little finger.
const TOutlineNotation &Hand()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.311f)
        .C(1, 0.336f, 0.997f, 0.364f, 0.992f, 0.39f)
        .C(0.987f, 0.417f, 0.979f, 0.444f, 0.972f, 0.47f)
        .C(0.964f, 0.5f, 0.955f, 0.53f, 0.945f, 0.56f)
        .C(0.933f, 0.595f, 0.922f, 0.632f, 0.905f, 0.665f)
        .C(0.886f, 0.701f, 0.861f, 0.732f, 0.838f, 0.765f)
        .C(0.8f, 0.819f, 0.772f, 0.884f, 0.72f, 0.925f)
        .C(0.67f, 0.965f, 0.606f, 0.995f, 0.542f, 1)
        .C(0.48f, 1, 0.417f, 0.978f, 0.361f, 0.951f)
        .C(0.334f, 0.938f, 0.32f, 0.908f, 0.3f, 0.885f)
        .C(0.279f, 0.861f, 0.261f, 0.834f, 0.24f, 0.81f)
        .C(0.22f, 0.787f, 0.198f, 0.765f, 0.175f, 0.745f)
        .C(0.155f, 0.727f, 0.132f, 0.711f, 0.11f, 0.695f)
        .C(0.092f, 0.682f, 0.072f, 0.673f, 0.055f, 0.66f)
        .C(0.04f, 0.648f, 0.024f, 0.637f, 0.015f, 0.62f)
        .C(0.004f, 0.599f, 0.005f, 0.575f, 0, 0.552f)
        .C(0.007f, 0.538f, 0.008f, 0.52f, 0.02f, 0.51f)
        .C(0.032f, 0.5f, 0.05f, 0.498f, 0.065f, 0.5f)
        .C(0.088f, 0.503f, 0.11f, 0.513f, 0.13f, 0.525f)
        .C(0.156f, 0.54f, 0.178f, 0.56f, 0.2f, 0.58f)
        .C(0.223f, 0.6f, 0.243f, 0.623f, 0.265f, 0.644f)
        .C(0.258f, 0.606f, 0.252f, 0.568f, 0.245f, 0.53f)
        .C(0.237f, 0.483f, 0.228f, 0.437f, 0.22f, 0.39f)
        .C(0.213f, 0.343f, 0.204f, 0.297f, 0.2f, 0.25f)
        .C(0.197f, 0.21f, 0.185f, 0.167f, 0.2f, 0.13f)
        .C(0.212f, 0.099f, 0.241f, 0.071f, 0.273f, 0.064f)
        .C(0.296f, 0.059f, 0.322f, 0.08f, 0.335f, 0.1f)
        .C(0.354f, 0.129f, 0.351f, 0.167f, 0.36f, 0.2f)
        .C(0.371f, 0.237f, 0.378f, 0.275f, 0.395f, 0.31f)
        .C(0.41f, 0.342f, 0.436f, 0.367f, 0.456f, 0.396f)
        .C(0.461f, 0.385f, 0.467f, 0.373f, 0.472f, 0.362f)
        .L(0.472f, 0.136f)
        .C(0.472f, 0.045f, 0.492f, 0, 0.533f, 0)
        .C(0.563f, 0, 0.583f, 0.014f, 0.591f, 0.041f)
        .C(0.605f, 0.068f, 0.598f, 0.1f, 0.6f, 0.13f)
        .C(0.602f, 0.163f, 0.603f, 0.197f, 0.605f, 0.23f)
        .C(0.607f, 0.263f, 0.609f, 0.297f, 0.613f, 0.33f)
        .C(0.617f, 0.361f, 0.623f, 0.391f, 0.628f, 0.421f)
        .C(0.632f, 0.391f, 0.635f, 0.36f, 0.64f, 0.33f)
        .C(0.646f, 0.296f, 0.651f, 0.263f, 0.66f, 0.23f)
        .C(0.669f, 0.199f, 0.674f, 0.164f, 0.695f, 0.14f)
        .C(0.719f, 0.113f, 0.753f, 0.086f, 0.789f, 0.084f)
        .C(0.813f, 0.082f, 0.836f, 0.107f, 0.845f, 0.13f)
        .C(0.857f, 0.161f, 0.85f, 0.197f, 0.845f, 0.23f)
        .C(0.839f, 0.271f, 0.828f, 0.311f, 0.815f, 0.35f)
        .C(0.8f, 0.396f, 0.78f, 0.441f, 0.762f, 0.486f)
        .L(0.766f, 0.487f)
        .C(0.791f, 0.438f, 0.806f, 0.383f, 0.84f, 0.34f)
        .C(0.866f, 0.307f, 0.899f, 0.271f, 0.941f, 0.263f)
        .C(0.966f, 0.258f, 0.991f, 0.287f, 1, 0.311f);
    // clang-format on
    return outline;
}

// The game piece, from the right end of the bottom edge over the cap and down again.
const TOutlineNotation &Spielfigur()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 1)
        .L(0, 1)
        .L(0.305f, 0.387f)
        .C(0.214f, 0.371f, 0.14f, 0.347f, 0.084f, 0.313f)
        .C(0.028f, 0.279f, 0, 0.242f, 0, 0.202f)
        .C(0, 0.146f, 0.049f, 0.099f, 0.146f, 0.059f)
        .C(0.244f, 0.02f, 0.361f, 0, 0.499f, 0)
        .C(0.637f, 0, 0.755f, 0.02f, 0.853f, 0.059f)
        .C(0.951f, 0.099f, 1, 0.146f, 1, 0.202f)
        .C(1, 0.242f, 0.972f, 0.279f, 0.915f, 0.313f)
        .C(0.858f, 0.347f, 0.784f, 0.371f, 0.692f, 0.387f)
        .L(1, 1);
    // clang-format on
    return outline;
}

// The bolt with its broad end at the upper right, down its right-hand edge to the point and back
// up.
const TOutlineNotation &BlitzR()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.017f)
        .L(0.562f, 0.277f)
        .L(0.869f, 0.318f)
        .L(0.38f, 0.608f)
        .L(0.575f, 0.655f)
        .L(0.001f, 1)
        .L(0.195f, 0.741f)
        .L(0, 0.694f)
        .L(0.278f, 0.447f)
        .L(0.007f, 0.41f)
        .L(0.481f, 0)
        .L(1, 0.017f);
    // clang-format on
    return outline;
}

// Mirrored in the same order, so it runs counter-clockwise.
const TOutlineNotation &BlitzL()
{
    static const TOutlineNotation outline = BlitzR().Mapped(MirrorLeftRight);
    return outline;
}

// The cocktail glass, from the right end of the rim down the bowl, stem and foot and back.
const TOutlineNotation &Coktailglas()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.035f)
        .L(0.577f, 0.417f)
        .L(0.577f, 0.826f)
        .L(0.877f, 0.961f)
        .L(0.867f, 1)
        .L(0.141f, 1)
        .L(0.131f, 0.961f)
        .L(0.422f, 0.83f)
        .L(0.422f, 0.417f)
        .L(0, 0.035f)
        .L(0.016f, 0)
        .L(0.983f, 0)
        .L(1, 0.035f);
    // clang-format on
    return outline;
}

// The fir tree, round the trunk from its right top corner, then up the left side of the five tiers
// and down the right.
const TOutlineNotation &Tannenbaum()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.58f, 0.831f)
        .L(0.58f, 1)
        .L(0.433f, 1)
        .L(0.433f, 0.831f)
        .L(0, 0.831f)
        .L(0.191f, 0.662f)
        .L(0.081f, 0.662f)
        .L(0.272f, 0.493f)
        .L(0.162f, 0.493f)
        .L(0.354f, 0.325f)
        .L(0.251f, 0.325f)
        .L(0.433f, 0.156f)
        .L(0.34f, 0.156f)
        .L(0.499f, 0)
        .L(0.659f, 0.156f)
        .L(0.564f, 0.156f)
        .L(0.748f, 0.325f)
        .L(0.645f, 0.325f)
        .L(0.837f, 0.493f)
        .L(0.727f, 0.493f)
        .L(0.918f, 0.662f)
        .L(0.808f, 0.662f)
        .L(1, 0.831f)
        .L(0.58f, 0.831f);
    // clang-format on
    return outline;
}

// The linden leaf, from the tip of the rightmost tooth round the stalk and tooth by tooth over the
// point.
const TOutlineNotation &Lindenblatt()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.624f)
        .C(0.997f, 0.63f, 0.969f, 0.657f, 0.916f, 0.704f)
        .L(0.957f, 0.716f)
        .L(0.847f, 0.775f)
        .L(0.875f, 0.792f)
        .L(0.748f, 0.833f)
        .C(0.749f, 0.833f, 0.756f, 0.839f, 0.767f, 0.851f)
        .L(0.554f, 0.851f)
        .L(0.554f, 1)
        .L(0.445f, 1)
        .L(0.445f, 0.851f)
        .L(0.232f, 0.851f)
        .C(0.235f, 0.845f, 0.241f, 0.84f, 0.251f, 0.833f)
        .L(0.123f, 0.792f)
        .L(0.152f, 0.775f)
        .L(0.042f, 0.716f)
        .L(0.083f, 0.704f)
        .C(0.056f, 0.681f, 0.028f, 0.654f, 0, 0.624f)
        .L(0.046f, 0.62f)
        .C(0.015f, 0.56f, 0, 0.526f, 0.001f, 0.519f)
        .L(0.048f, 0.523f)
        .L(0.041f, 0.405f)
        .L(0.085f, 0.413f)
        .L(0.117f, 0.29f)
        .L(0.156f, 0.301f)
        .L(0.223f, 0.181f)
        .L(0.255f, 0.196f)
        .L(0.358f, 0.088f)
        .L(0.381f, 0.105f)
        .L(0.499f, 0)
        .L(0.617f, 0.105f)
        .L(0.64f, 0.088f)
        .L(0.744f, 0.196f)
        .L(0.776f, 0.181f)
        .L(0.843f, 0.301f)
        .L(0.882f, 0.29f)
        .L(0.913f, 0.413f)
        .L(0.958f, 0.405f)
        .L(0.951f, 0.523f)
        .L(0.997f, 0.519f)
        .C(0.998f, 0.526f, 0.983f, 0.56f, 0.952f, 0.62f)
        .L(1, 0.624f);
    // clang-format on
    return outline;
}

// The aeroplane seen from above with its nose to the right, from the notch between the tail fins.
const TOutlineNotation &Flugzeug1R()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.067f, 0.5f)
        .L(0, 0.35f)
        .L(0.075f, 0.35f)
        .L(0.147f, 0.458f)
        .L(0.536f, 0.446f)
        .L(0.351f, 0)
        .L(0.452f, 0)
        .L(0.737f, 0.437f)
        .L(0.803f, 0.436f)
        .C(0.842f, 0.437f, 0.877f, 0.441f, 0.908f, 0.451f)
        .L(0.952f, 0.466f)
        .C(0.984f, 0.476f, 1, 0.488f, 1, 0.499f)
        .C(1, 0.512f, 0.984f, 0.524f, 0.952f, 0.534f)
        .L(0.908f, 0.549f)
        .C(0.877f, 0.559f, 0.841f, 0.564f, 0.801f, 0.564f)
        .L(0.737f, 0.562f)
        .L(0.452f, 1)
        .L(0.351f, 1)
        .L(0.536f, 0.554f)
        .L(0.147f, 0.542f)
        .L(0.075f, 0.65f)
        .L(0, 0.65f)
        .L(0.067f, 0.5f);
    // clang-format on
    return outline;
}

// Mirrored in the same order, so it runs counter-clockwise.
const TOutlineNotation &Flugzeug1L()
{
    static const TOutlineNotation outline = Flugzeug1R().Mapped(MirrorLeftRight);
    return outline;
}

std::vector<TCatalogueKind> Kinds()
{
    return {
        WrittenKind(esfFaecher, Faecher).InnerSized(0.162f, 0.156f, 0.676f, 0.494f),
        WrittenKind(esfKaktus, Kaktus).InnerSized(0.37f, 0.034f, 0.261f, 0.966f),
        WrittenKind(esfKleeblatt, Kleeblatt),
        WrittenKind(esfTropfen2, Tropfen2).InnerSized(0.099f, 0.434f, 0.803f, 0.479f),
        WrittenKind(esfLilie, Lilie).InnerSized(0.287f, 0.552f, 0.427f, 0.205f),
        WrittenKind(esfWeinglas, Weinglas).InnerSized(0.099f, 0, 0.802f, 0.512f),
        WrittenKind(esfHand, Hand).InnerSized(0.33f, 0.483f, 0.473f, 0.434f),
        WrittenKind(esfSpielfigur, Spielfigur).InnerSized(0.299f, 0.018f, 0.402f, 0.982f),
        WrittenKind(esfBlitzR, BlitzR),
        WrittenKind(esfBlitzL, BlitzL),
        WrittenKind(esfCoktailglas, Coktailglas).InnerSized(0.099f, 0, 0.802f, 0.2f),
        WrittenKind(esfTannenbaum, Tannenbaum).InnerSized(0.33f, 0.232f, 0.34f, 0.608f),
        WrittenKind(esfLindenblatt, Lindenblatt).InnerSized(0.161f, 0.236f, 0.678f, 0.573f),
        WrittenKind(esfFlugzeug1R, Flugzeug1R),
        WrittenKind(esfFlugzeug1L, Flugzeug1L),
    };
}

} // namespace pictures
} // namespace

void RegisterPictureShapes()
{
    RegisterCatalogueKinds(pictures::Kinds());
}

} // namespace opv
