/*
 * Registers eight flower shapes whose outlines are written out as lines and cubic curves in a unit
 * square with y growing downwards. Six flowers are given point by point and end on the point they
 * started from; the other two describe a single petal or scallop and repeat it around the centre.
 * Each outline sits in a function that builds it on first use and then returns the same object, so
 * a flower made of copies can fetch its piece without depending on any start-up order. The kind
 * table ties these functions to the shape numbers and adds the text rectangles, and registering
 * passes that table to the catalogue. The outlines all run clockwise, which matters when points
 * are added or a petal is replaced.
 */
#include "shapes/catalogue/BlossomShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace blossoms {

// Five round petals joined at narrow necks, from the neck between the lower left and the left
// petal; each neck is one short straight part, each petal eight curves close to a circle.
const TOutlineNotation &Blume02()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.311f, 0.61f)
        .L(0.303f, 0.584f)
        .C(0.268f, 0.597f, 0.235f, 0.604f, 0.206f, 0.606f)
        .C(0.176f, 0.608f, 0.148f, 0.604f, 0.122f, 0.594f)
        .C(0.086f, 0.582f, 0.055f, 0.558f, 0.033f, 0.527f)
        .C(0.012f, 0.496f, 0, 0.459f, 0, 0.421f)
        .C(0, 0.361f, 0.029f, 0.304f, 0.079f, 0.27f)
        .C(0.128f, 0.235f, 0.191f, 0.227f, 0.247f, 0.248f)
        .C(0.273f, 0.257f, 0.295f, 0.272f, 0.315f, 0.292f)
        .C(0.336f, 0.311f, 0.355f, 0.337f, 0.372f, 0.369f)
        .L(0.391f, 0.355f)
        .C(0.366f, 0.326f, 0.347f, 0.297f, 0.335f, 0.269f)
        .C(0.322f, 0.241f, 0.316f, 0.213f, 0.316f, 0.184f)
        .C(0.316f, 0.133f, 0.334f, 0.089f, 0.37f, 0.054f)
        .C(0.406f, 0.018f, 0.449f, 0, 0.5f, 0)
        .C(0.551f, 0, 0.595f, 0.018f, 0.631f, 0.054f)
        .C(0.667f, 0.089f, 0.685f, 0.133f, 0.685f, 0.184f)
        .C(0.685f, 0.213f, 0.678f, 0.241f, 0.666f, 0.269f)
        .C(0.654f, 0.297f, 0.635f, 0.326f, 0.609f, 0.355f)
        .L(0.63f, 0.369f)
        .C(0.648f, 0.338f, 0.668f, 0.313f, 0.689f, 0.294f)
        .C(0.71f, 0.274f, 0.733f, 0.26f, 0.758f, 0.252f)
        .C(0.815f, 0.233f, 0.876f, 0.243f, 0.924f, 0.278f)
        .C(0.972f, 0.312f, 1, 0.368f, 1, 0.427f)
        .C(1, 0.466f, 0.988f, 0.504f, 0.965f, 0.535f)
        .C(0.942f, 0.567f, 0.91f, 0.59f, 0.873f, 0.602f)
        .C(0.847f, 0.611f, 0.819f, 0.613f, 0.791f, 0.61f)
        .C(0.762f, 0.608f, 0.731f, 0.599f, 0.697f, 0.584f)
        .L(0.689f, 0.61f)
        .C(0.726f, 0.621f, 0.758f, 0.635f, 0.784f, 0.652f)
        .C(0.811f, 0.669f, 0.831f, 0.69f, 0.847f, 0.714f)
        .C(0.884f, 0.771f, 0.888f, 0.843f, 0.855f, 0.903f)
        .C(0.823f, 0.963f, 0.761f, 1, 0.693f, 1)
        .C(0.662f, 1, 0.632f, 0.992f, 0.605f, 0.978f)
        .C(0.578f, 0.963f, 0.556f, 0.942f, 0.539f, 0.917f)
        .C(0.524f, 0.894f, 0.515f, 0.868f, 0.511f, 0.839f)
        .C(0.506f, 0.81f, 0.507f, 0.777f, 0.513f, 0.741f)
        .L(0.488f, 0.741f)
        .C(0.493f, 0.777f, 0.494f, 0.81f, 0.489f, 0.839f)
        .C(0.485f, 0.868f, 0.476f, 0.894f, 0.461f, 0.917f)
        .C(0.444f, 0.943f, 0.421f, 0.964f, 0.394f, 0.978f)
        .C(0.368f, 0.992f, 0.338f, 1, 0.307f, 1)
        .C(0.239f, 1, 0.177f, 0.963f, 0.145f, 0.903f)
        .C(0.112f, 0.843f, 0.116f, 0.77f, 0.153f, 0.714f)
        .C(0.169f, 0.689f, 0.19f, 0.669f, 0.216f, 0.652f)
        .C(0.241f, 0.635f, 0.273f, 0.62f, 0.311f, 0.61f);
    // clang-format on
    return outline;
}

// The top petal of the eight teardrop petals, out along its left side and back along its right.
const TOutlineNotation &Blume03Blatt()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.496f, 0.481f)
        .C(0.473f, 0.425f, 0.451f, 0.369f, 0.429f, 0.311f)
        .C(0.407f, 0.254f, 0.393f, 0.203f, 0.386f, 0.157f)
        .C(0.379f, 0.111f, 0.383f, 0.073f, 0.398f, 0.044f)
        .C(0.414f, 0.015f, 0.447f, 0, 0.5f, 0)
        .C(0.551f, 0, 0.585f, 0.015f, 0.601f, 0.044f)
        .C(0.617f, 0.073f, 0.621f, 0.111f, 0.615f, 0.157f)
        .C(0.609f, 0.203f, 0.595f, 0.254f, 0.574f, 0.311f)
        .C(0.553f, 0.369f, 0.532f, 0.425f, 0.51f, 0.481f);
    // clang-format on
    return outline;
}

// The outline begins where the top petal ends, with that petal turned by 45 degrees, and ends
// with the top petal itself.
const TOutlineNotation &Blume03()
{
    // Eight copies at steps of 45 degrees close the full circle, and the order of the angles is
    // the order of the parts: the copy at 45 comes first and the unturned petal, written as 0,
    // comes last. The joints lie close to the centre. Turned by 45 degrees, the petal's start at
    // (0.496, 0.481) comes to about (0.511, 0.484), a few thousandths from the unturned petal's
    // end at (0.51, 0.481). Moving either end of the petal therefore moves all eight joints, and
    // the two ends have to stay about one step apart for the petals to keep meeting. With eight
    // curves in the petal, the copies bring 64 curves.
    static const TOutlineNotation outline
        = TurnedCopies(Blume03Blatt(), {45, 90, 135, 180, 225, 270, 315, 0});
    // The static is filled during the first call, which also builds the petal if nobody has asked
    // for it yet. Later calls return the same object, so the turning is done once and the
    // reference stays usable until the program ends.
    return outline;
}

// The top scallop of the rosette, from the notch left of it to the notch right of it.
const TOutlineNotation &Blume04Bogen()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.384f, 0.069f)
        .C(0.4f, 0.023f, 0.438f, 0, 0.499f, 0)
        .C(0.56f, 0, 0.599f, 0.023f, 0.615f, 0.069f);
    // clang-format on
    return outline;
}

// Twelve scallops, the outline beginning at the notch right of the top scallop.
const TOutlineNotation &Blume04()
{
    // Twelve copies at steps of 30 degrees close the circle. The scallop's two notches are placed
    // exactly one step apart: its start at (0.384, 0.069), turned by 30 degrees about the centre,
    // comes to (0.615, 0.069), which is its end. Each copy thus begins where the one before it
    // stopped, and the last, unturned copy ends at the notch where the first began. If one notch
    // is moved, the other has to move with it, or a gap or step shows at all twelve joints.
    // Changing the number of scallops means changing the angles and the width of the scallop
    // together.
    static const TOutlineNotation outline
        = TurnedCopies(Blume04Bogen(), {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 0});
    // As with the petal flower, the copies are worked out once and shared by all callers, so the
    // two curves of the scallop are the only numbers to edit; the 24 curves of the rosette follow
    // from them.
    return outline;
}

// Five broad petals drawn freehand, from just right of the bottom petal's lowest point; they meet
// at five sharp notches where the outline turns back.
const TOutlineNotation &Blume07()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.55f, 0.993f)
        .C(0.505f, 1, 0.472f, 0.989f, 0.432f, 0.967f)
        .C(0.393f, 0.946f, 0.368f, 0.923f, 0.354f, 0.881f)
        .C(0.339f, 0.838f, 0.341f, 0.805f, 0.35f, 0.762f)
        .C(0.359f, 0.72f, 0.369f, 0.687f, 0.392f, 0.65f)
        .C(0.372f, 0.721f, 0.33f, 0.778f, 0.266f, 0.822f)
        .C(0.24f, 0.836f, 0.212f, 0.844f, 0.181f, 0.844f)
        .C(0.131f, 0.843f, 0.092f, 0.827f, 0.064f, 0.797f)
        .C(0.034f, 0.777f, 0.015f, 0.745f, 0.005f, 0.703f)
        .C(0, 0.66f, 0.004f, 0.621f, 0.016f, 0.588f)
        .C(0.023f, 0.571f, 0.034f, 0.555f, 0.051f, 0.538f)
        .C(0.082f, 0.508f, 0.117f, 0.489f, 0.158f, 0.481f)
        .C(0.195f, 0.468f, 0.235f, 0.463f, 0.278f, 0.466f)
        .C(0.231f, 0.47f, 0.182f, 0.465f, 0.137f, 0.449f)
        .C(0.093f, 0.433f, 0.049f, 0.408f, 0.025f, 0.366f)
        .C(0.002f, 0.326f, 0, 0.272f, 0.018f, 0.23f)
        .C(0.038f, 0.185f, 0.061f, 0.146f, 0.109f, 0.124f)
        .C(0.148f, 0.107f, 0.203f, 0.091f, 0.245f, 0.098f)
        .C(0.29f, 0.106f, 0.337f, 0.135f, 0.365f, 0.171f)
        .C(0.395f, 0.209f, 0.418f, 0.248f, 0.43f, 0.295f)
        .C(0.411f, 0.249f, 0.404f, 0.201f, 0.412f, 0.152f)
        .C(0.42f, 0.1f, 0.436f, 0.063f, 0.479f, 0.032f)
        .C(0.518f, 0.004f, 0.567f, 0, 0.614f, 0)
        .C(0.664f, 0.005f, 0.705f, 0.012f, 0.745f, 0.048f)
        .C(0.776f, 0.076f, 0.811f, 0.128f, 0.814f, 0.171f)
        .C(0.818f, 0.218f, 0.798f, 0.268f, 0.765f, 0.302f)
        .C(0.73f, 0.338f, 0.7f, 0.366f, 0.654f, 0.389f)
        .C(0.696f, 0.353f, 0.746f, 0.324f, 0.801f, 0.312f)
        .C(0.86f, 0.299f, 0.91f, 0.304f, 0.953f, 0.349f)
        .C(0.99f, 0.388f, 1, 0.453f, 0.995f, 0.505f)
        .C(0.986f, 0.561f, 0.955f, 0.609f, 0.915f, 0.648f)
        .C(0.874f, 0.688f, 0.821f, 0.705f, 0.764f, 0.697f)
        .C(0.712f, 0.69f, 0.655f, 0.662f, 0.617f, 0.626f)
        .C(0.659f, 0.661f, 0.691f, 0.707f, 0.708f, 0.759f)
        .C(0.726f, 0.817f, 0.722f, 0.864f, 0.687f, 0.914f)
        .C(0.656f, 0.958f, 0.603f, 0.987f, 0.55f, 0.993f);
    // clang-format on
    return outline;
}

// Twelve rounded petals, two parts each: from a petal's end in to the notch after it, and out to
// the next petal's end.
const TOutlineNotation &Blume09()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.459f, 1)
        .C(0.368f, 0.967f, 0.353f, 0.887f, 0.414f, 0.76f)
        .C(0.373f, 0.888f, 0.311f, 0.945f, 0.228f, 0.931f)
        .C(0.149f, 0.873f, 0.17f, 0.794f, 0.289f, 0.695f)
        .C(0.185f, 0.786f, 0.105f, 0.798f, 0.049f, 0.729f)
        .C(0.022f, 0.635f, 0.084f, 0.58f, 0.232f, 0.565f)
        .C(0.097f, 0.585f, 0, 0.554f, 0.004f, 0.469f)
        .C(0.025f, 0.375f, 0.103f, 0.356f, 0.239f, 0.412f)
        .C(0.11f, 0.373f, 0.055f, 0.312f, 0.076f, 0.229f)
        .C(0.14f, 0.149f, 0.224f, 0.169f, 0.327f, 0.286f)
        .C(0.234f, 0.195f, 0.215f, 0.118f, 0.27f, 0.057f)
        .C(0.356f, 0.02f, 0.415f, 0.072f, 0.448f, 0.21f)
        .C(0.451f, 0.079f, 0.494f, 0, 0.577f, 0.011f)
        .C(0.66f, 0.045f, 0.665f, 0.121f, 0.592f, 0.237f)
        .C(0.664f, 0.114f, 0.74f, 0.072f, 0.82f, 0.114f)
        .C(0.876f, 0.189f, 0.841f, 0.259f, 0.714f, 0.324f)
        .C(0.826f, 0.246f, 0.908f, 0.241f, 0.961f, 0.309f)
        .C(1, 0.398f, 0.921f, 0.446f, 0.782f, 0.452f)
        .C(0.908f, 0.445f, 0.975f, 0.48f, 0.984f, 0.56f)
        .C(0.964f, 0.642f, 0.895f, 0.657f, 0.777f, 0.605f)
        .C(0.893f, 0.644f, 0.94f, 0.701f, 0.919f, 0.775f)
        .C(0.857f, 0.846f, 0.781f, 0.825f, 0.691f, 0.714f)
        .C(0.779f, 0.813f, 0.793f, 0.891f, 0.733f, 0.95f)
        .C(0.639f, 0.98f, 0.582f, 0.92f, 0.562f, 0.771f)
        .C(0.579f, 0.908f, 0.545f, 1, 0.459f, 1);
    // clang-format on
    return outline;
}

// The daisy of sixteen slender petals, two parts each like the twelve-petalled flower.
const TOutlineNotation &Blume10()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.458f, 0.992f)
        .C(0.403f, 0.983f, 0.408f, 0.858f, 0.471f, 0.618f)
        .C(0.39f, 0.857f, 0.323f, 0.964f, 0.27f, 0.94f)
        .C(0.221f, 0.902f, 0.271f, 0.787f, 0.421f, 0.594f)
        .C(0.27f, 0.782f, 0.173f, 0.863f, 0.13f, 0.84f)
        .C(0.094f, 0.792f, 0.181f, 0.697f, 0.39f, 0.555f)
        .C(0.18f, 0.678f, 0.062f, 0.716f, 0.034f, 0.672f)
        .C(0.02f, 0.616f, 0.131f, 0.565f, 0.366f, 0.516f)
        .C(0.129f, 0.528f, 0, 0.508f, 0.005f, 0.457f)
        .C(0.017f, 0.399f, 0.142f, 0.401f, 0.382f, 0.461f)
        .C(0.141f, 0.381f, 0.029f, 0.314f, 0.045f, 0.262f)
        .C(0.079f, 0.213f, 0.195f, 0.264f, 0.394f, 0.415f)
        .C(0.205f, 0.253f, 0.128f, 0.152f, 0.161f, 0.11f)
        .C(0.211f, 0.076f, 0.301f, 0.168f, 0.432f, 0.383f)
        .C(0.314f, 0.17f, 0.279f, 0.051f, 0.324f, 0.024f)
        .C(0.381f, 0.01f, 0.433f, 0.125f, 0.479f, 0.368f)
        .C(0.465f, 0.127f, 0.485f, 0, 0.537f, 0)
        .C(0.593f, 0.012f, 0.592f, 0.134f, 0.533f, 0.368f)
        .C(0.618f, 0.143f, 0.685f, 0.039f, 0.734f, 0.056f)
        .C(0.781f, 0.09f, 0.729f, 0.201f, 0.579f, 0.391f)
        .C(0.745f, 0.205f, 0.848f, 0.131f, 0.889f, 0.165f)
        .C(0.921f, 0.216f, 0.828f, 0.304f, 0.61f, 0.43f)
        .C(0.828f, 0.321f, 0.949f, 0.291f, 0.974f, 0.337f)
        .C(0.985f, 0.395f, 0.869f, 0.441f, 0.626f, 0.477f)
        .C(0.865f, 0.465f, 1, 0.486f, 0.99f, 0.537f)
        .C(0.978f, 0.592f, 0.858f, 0.589f, 0.63f, 0.528f)
        .C(0.869f, 0.614f, 0.98f, 0.683f, 0.963f, 0.735f)
        .C(0.927f, 0.784f, 0.81f, 0.729f, 0.61f, 0.571f)
        .C(0.795f, 0.738f, 0.87f, 0.842f, 0.835f, 0.883f)
        .C(0.784f, 0.915f, 0.698f, 0.821f, 0.575f, 0.602f)
        .C(0.684f, 0.822f, 0.715f, 0.944f, 0.668f, 0.969f)
        .C(0.61f, 0.981f, 0.561f, 0.865f, 0.521f, 0.621f)
        .C(0.532f, 0.865f, 0.51f, 1, 0.458f, 0.992f);
    // clang-format on
    return outline;
}

// Seven slender petals with drawn-out tips, from the tip of the bottom petal; a few short straight
// parts sit at some tips and notches.
const TOutlineNotation &Blume12()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.629f, 1)
        .C(0.602f, 0.953f, 0.573f, 0.914f, 0.543f, 0.884f)
        .C(0.498f, 0.822f, 0.479f, 0.749f, 0.486f, 0.665f)
        .L(0.497f, 0.597f)
        .C(0.475f, 0.671f, 0.451f, 0.725f, 0.424f, 0.76f)
        .C(0.397f, 0.795f, 0.36f, 0.82f, 0.312f, 0.837f)
        .C(0.262f, 0.854f, 0.22f, 0.875f, 0.187f, 0.902f)
        .C(0.206f, 0.868f, 0.219f, 0.826f, 0.228f, 0.774f)
        .C(0.248f, 0.668f, 0.316f, 0.589f, 0.435f, 0.536f)
        .C(0.388f, 0.556f, 0.339f, 0.575f, 0.288f, 0.582f)
        .C(0.233f, 0.59f, 0.188f, 0.58f, 0.14f, 0.553f)
        .C(0.094f, 0.528f, 0.052f, 0.504f, 0, 0.494f)
        .L(0, 0.491f)
        .C(0.052f, 0.481f, 0.091f, 0.457f, 0.137f, 0.435f)
        .C(0.183f, 0.413f, 0.23f, 0.405f, 0.281f, 0.41f)
        .C(0.329f, 0.415f, 0.375f, 0.431f, 0.418f, 0.452f)
        .C(0.375f, 0.427f, 0.329f, 0.399f, 0.293f, 0.364f)
        .C(0.255f, 0.326f, 0.236f, 0.281f, 0.228f, 0.229f)
        .C(0.221f, 0.178f, 0.214f, 0.131f, 0.191f, 0.084f)
        .C(0.233f, 0.121f, 0.279f, 0.137f, 0.328f, 0.162f)
        .C(0.375f, 0.186f, 0.413f, 0.221f, 0.442f, 0.266f)
        .C(0.47f, 0.31f, 0.486f, 0.358f, 0.497f, 0.409f)
        .C(0.489f, 0.359f, 0.483f, 0.307f, 0.489f, 0.256f)
        .C(0.495f, 0.202f, 0.517f, 0.159f, 0.554f, 0.12f)
        .C(0.59f, 0.082f, 0.623f, 0.048f, 0.646f, 0)
        .C(0.643f, 0.053f, 0.659f, 0.096f, 0.669f, 0.147f)
        .C(0.679f, 0.196f, 0.676f, 0.247f, 0.66f, 0.294f)
        .C(0.644f, 0.34f, 0.617f, 0.382f, 0.586f, 0.419f)
        .L(0.667f, 0.347f)
        .C(0.723f, 0.301f, 0.756f, 0.275f, 0.839f, 0.28f)
        .L(0.958f, 0.283f)
        .L(0.99f, 0.276f)
        .C(0.943f, 0.308f, 0.917f, 0.349f, 0.881f, 0.391f)
        .C(0.846f, 0.432f, 0.802f, 0.462f, 0.751f, 0.479f)
        .C(0.702f, 0.496f, 0.649f, 0.5f, 0.598f, 0.498f)
        .C(0.652f, 0.5f, 0.71f, 0.505f, 0.762f, 0.521f)
        .C(0.818f, 0.539f, 0.858f, 0.572f, 0.892f, 0.619f)
        .C(0.924f, 0.664f, 0.955f, 0.707f, 1, 0.741f)
        .C(0.928f, 0.72f, 0.858f, 0.738f, 0.787f, 0.722f)
        .C(0.712f, 0.705f, 0.665f, 0.667f, 0.616f, 0.612f)
        .L(0.586f, 0.579f)
        .C(0.627f, 0.638f, 0.671f, 0.708f, 0.671f, 0.782f)
        .C(0.671f, 0.857f, 0.629f, 0.922f, 0.629f, 1);
    // clang-format on
    return outline;
}

// Six broad pointed petals, from just above the bottom petal's tip; the outline's last part comes
// from that tip.
const TOutlineNotation &Blume13()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.337f, 0.931f)
        .C(0.314f, 0.883f, 0.298f, 0.794f, 0.313f, 0.734f)
        .C(0.329f, 0.668f, 0.367f, 0.614f, 0.415f, 0.567f)
        .C(0.369f, 0.622f, 0.318f, 0.659f, 0.259f, 0.676f)
        .C(0.204f, 0.68f, 0.155f, 0.673f, 0.112f, 0.656f)
        .C(0.083f, 0.641f, 0.046f, 0.631f, 0, 0.626f)
        .C(0.024f, 0.612f, 0.045f, 0.591f, 0.062f, 0.563f)
        .C(0.086f, 0.526f, 0.121f, 0.496f, 0.168f, 0.471f)
        .C(0.235f, 0.442f, 0.312f, 0.44f, 0.398f, 0.466f)
        .C(0.329f, 0.454f, 0.26f, 0.429f, 0.224f, 0.373f)
        .L(0.197f, 0.339f)
        .L(0.172f, 0.295f)
        .L(0.161f, 0.249f)
        .L(0.158f, 0.215f)
        .C(0.154f, 0.193f, 0.155f, 0.17f, 0.14f, 0.136f)
        .C(0.166f, 0.15f, 0.184f, 0.151f, 0.21f, 0.153f)
        .L(0.266f, 0.159f)
        .C(0.312f, 0.17f, 0.368f, 0.206f, 0.399f, 0.243f)
        .C(0.434f, 0.284f, 0.455f, 0.333f, 0.468f, 0.385f)
        .C(0.452f, 0.335f, 0.444f, 0.285f, 0.451f, 0.233f)
        .C(0.458f, 0.181f, 0.489f, 0.138f, 0.527f, 0.102f)
        .C(0.566f, 0.065f, 0.604f, 0.045f, 0.64f, 0)
        .C(0.64f, 0.055f, 0.673f, 0.094f, 0.682f, 0.147f)
        .C(0.691f, 0.201f, 0.686f, 0.246f, 0.664f, 0.296f)
        .C(0.643f, 0.344f, 0.612f, 0.382f, 0.574f, 0.417f)
        .C(0.609f, 0.378f, 0.649f, 0.345f, 0.698f, 0.324f)
        .C(0.75f, 0.302f, 0.797f, 0.309f, 0.849f, 0.324f)
        .L(0.906f, 0.344f)
        .C(0.937f, 0.357f, 0.966f, 0.365f, 1, 0.37f)
        .C(0.96f, 0.391f, 0.948f, 0.42f, 0.919f, 0.451f)
        .C(0.895f, 0.477f, 0.858f, 0.504f, 0.825f, 0.516f)
        .C(0.79f, 0.529f, 0.752f, 0.535f, 0.714f, 0.533f)
        .C(0.676f, 0.531f, 0.638f, 0.522f, 0.603f, 0.51f)
        .C(0.656f, 0.521f, 0.708f, 0.539f, 0.752f, 0.572f)
        .C(0.796f, 0.605f, 0.82f, 0.657f, 0.833f, 0.71f)
        .C(0.847f, 0.765f, 0.846f, 0.81f, 0.869f, 0.866f)
        .C(0.819f, 0.836f, 0.766f, 0.846f, 0.713f, 0.826f)
        .C(0.661f, 0.807f, 0.618f, 0.775f, 0.586f, 0.73f)
        .C(0.555f, 0.687f, 0.536f, 0.635f, 0.525f, 0.583f)
        .C(0.539f, 0.621f, 0.55f, 0.663f, 0.552f, 0.704f)
        .C(0.554f, 0.749f, 0.548f, 0.782f, 0.525f, 0.821f)
        .C(0.506f, 0.853f, 0.477f, 0.893f, 0.445f, 0.914f)
        .C(0.411f, 0.937f, 0.385f, 0.967f, 0.361f, 1)
        .C(0.36f, 0.962f, 0.348f, 0.954f, 0.337f, 0.931f);
    // clang-format on
    return outline;
}

// Five of the flowers compute their inner rectangle from their side lists, which they leave
// empty, so they take text in the whole square like the one that keeps the square it was given.
std::vector<TCatalogueKind> Kinds()
{
    // The outline functions are passed without being called here. InnerSized takes the left and
    // top edge followed by width and height: for esfBlume04 0.099 + 0.803 gives 0.902 and 0.194 +
    // 0.612 gives 0.806, which centres the text in the rosette. For esfBlume02 the rectangle ends
    // at 0.693 and 0.746, so it fills the middle of the flower between the five necks and keeps
    // out of the petals. No row sets a warp or side lists. Adding side lists to one of the last
    // five would also change its text rectangle, as that is computed from them.
    return {
        WrittenKind(esfBlume02, Blume02).InnerSized(0.307f, 0.372f, 0.386f, 0.374f),
        WrittenKind(esfBlume03, Blume03),
        WrittenKind(esfBlume04, Blume04).InnerSized(0.099f, 0.194f, 0.803f, 0.612f),
        WrittenKind(esfBlume07, Blume07).Inner(InnerRectBySides),
        WrittenKind(esfBlume09, Blume09).Inner(InnerRectBySides),
        WrittenKind(esfBlume10, Blume10).Inner(InnerRectBySides),
        WrittenKind(esfBlume12, Blume12).Inner(InnerRectBySides),
        WrittenKind(esfBlume13, Blume13).Inner(InnerRectBySides),
    };
}

} // namespace blossoms
} // namespace

// Adds the eight flowers to the catalogue. A new flower needs an outline function and a row in the
// table, and nothing has to change here.
void RegisterBlossomShapes()
{
    // The table is a temporary built for this call. The outlines themselves are statics in their
    // functions and outlive it, so references to them stay good after the table is gone.
    RegisterCatalogueKinds(blossoms::Kinds());
}

} // namespace opv
