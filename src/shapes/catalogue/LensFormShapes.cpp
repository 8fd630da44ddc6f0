#include "shapes/catalogue/LensFormShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace forms {

// The light bulb, from the lower end of the screw base's left side: up the three ridges of the
// base, the left flank of the glass, the dome, the short straight part down the rightmost edge, the
// right flank, down the base's right side and round the cap.
const TOutlineNotation &Gluehbirne()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.339f, 0.955f)
        .C(0.316f, 0.951f, 0.302f, 0.942f, 0.3f, 0.928f)
        .C(0.3f, 0.919f, 0.313f, 0.91f, 0.339f, 0.899f)
        .C(0.316f, 0.894f, 0.302f, 0.884f, 0.3f, 0.868f)
        .C(0.3f, 0.857f, 0.313f, 0.847f, 0.339f, 0.834f)
        .C(0.316f, 0.829f, 0.302f, 0.818f, 0.3f, 0.8f)
        .C(0.3f, 0.789f, 0.313f, 0.779f, 0.339f, 0.766f)
        .C(0.32f, 0.745f, 0.302f, 0.723f, 0.283f, 0.703f)
        .C(0.266f, 0.685f, 0.248f, 0.669f, 0.23f, 0.652f)
        .C(0.209f, 0.632f, 0.186f, 0.614f, 0.166f, 0.594f)
        .C(0.127f, 0.555f, 0.083f, 0.518f, 0.051f, 0.473f)
        .C(0.027f, 0.439f, 0, 0.401f, 0, 0.36f)
        .C(0, 0.315f, 0.015f, 0.27f, 0.037f, 0.231f)
        .C(0.063f, 0.187f, 0.099f, 0.148f, 0.14f, 0.117f)
        .C(0.188f, 0.081f, 0.243f, 0.051f, 0.3f, 0.032f)
        .C(0.353f, 0.013f, 0.419f, 0.003f, 0.499f, 0)
        .C(0.57f, 0, 0.636f, 0.01f, 0.695f, 0.029f)
        .C(0.754f, 0.047f, 0.811f, 0.074f, 0.861f, 0.11f)
        .C(0.902f, 0.139f, 0.938f, 0.177f, 0.964f, 0.22f)
        .C(0.986f, 0.257f, 1, 0.301f, 1, 0.344f)
        .L(1, 0.36f)
        .C(1, 0.402f, 0.974f, 0.441f, 0.949f, 0.475f)
        .C(0.916f, 0.521f, 0.87f, 0.556f, 0.829f, 0.596f)
        .C(0.818f, 0.607f, 0.806f, 0.616f, 0.794f, 0.626f)
        .C(0.783f, 0.635f, 0.773f, 0.645f, 0.762f, 0.654f)
        .C(0.743f, 0.67f, 0.723f, 0.684f, 0.706f, 0.701f)
        .C(0.687f, 0.72f, 0.671f, 0.742f, 0.653f, 0.762f)
        .C(0.671f, 0.768f, 0.682f, 0.78f, 0.684f, 0.8f)
        .C(0.684f, 0.81f, 0.674f, 0.82f, 0.653f, 0.832f)
        .C(0.671f, 0.837f, 0.682f, 0.849f, 0.684f, 0.868f)
        .C(0.684f, 0.878f, 0.674f, 0.887f, 0.653f, 0.899f)
        .C(0.671f, 0.903f, 0.682f, 0.913f, 0.684f, 0.928f)
        .C(0.684f, 0.936f, 0.674f, 0.945f, 0.653f, 0.955f)
        .C(0.638f, 0.965f, 0.625f, 0.981f, 0.607f, 0.986f)
        .C(0.57f, 0.996f, 0.531f, 1, 0.492f, 1)
        .C(0.456f, 1, 0.419f, 0.996f, 0.384f, 0.986f)
        .C(0.367f, 0.981f, 0.354f, 0.965f, 0.339f, 0.955f);
    // clang-format on
    return outline;
}

// The lens lying on its side: two arcs meeting in points at the middles of the left and right
// sides.
const TOutlineNotation &Form11()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0, 0.5f)
        .C(0.3f, 0, 0.7f, 0, 1, 0.5f)
        .C(0.7f, 1, 0.3f, 1, 0, 0.5f);
    // clang-format on
    return outline;
}

// The lens's upper half over a straight base.
const TOutlineNotation &Form12()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0, 0.5f)
        .C(0.3f, 0, 0.7f, 0, 1, 0.5f)
        .L(0, 0.5f);
    // clang-format on
    return outline;
}

// The upper half mirrored top to bottom with its parts reversed, so it still runs clockwise.
const TOutlineNotation &Form13()
{
    static const TOutlineNotation outline = Form12().Mapped(MirrorTopBottom).Reversed();
    return outline;
}

// The left half of an upright lens, from its point; each outer curve leaves its support point on
// its end at x = 0.5.
const TOutlineNotation &Form14()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0, 0.5f)
        .C(0.2f, 0.15f, 0.5f, 0.13f, 0.5f, 0.13f)
        .L(0.5f, 0.87f)
        .C(0.5f, 0.87f, 0.2f, 0.85f, 0, 0.5f);
    // clang-format on
    return outline;
}

// The left half mirrored with its parts reversed, begun at the straight edge.
const TOutlineNotation &Form15()
{
    static const TOutlineNotation outline
        = Form14().Mapped(MirrorLeftRight).Reversed().StartingAt(1);
    return outline;
}

// The left half of the lens with a half-elliptic hollow (half-axes 0.15 and 0.37) in place of its
// straight edge: a thick crescent pointing left.
const TOutlineNotation &Form16()
{
    static const TOutlineNotation outline = [] {
        TOutlineNotation form(0, 0.5f);
        form.C(0.2f, 0.15f, 0.5f, 0.13f, 0.5f, 0.13f);
        AddQuarterArc(form, 0.5, 0.13, 0.35, 0.5, 0.5, 0.5);
        AddQuarterArc(form, 0.35, 0.5, 0.5, 0.87, 0.5, 0.5);
        form.C(0.5f, 0.87f, 0.2f, 0.85f, 0, 0.5f);
        return form;
    }();
    return outline;
}

// The crescent mirrored with its parts reversed, begun at the hollow.
const TOutlineNotation &Form17()
{
    static const TOutlineNotation outline
        = Form16().Mapped(MirrorLeftRight).Reversed().StartingAt(1);
    return outline;
}

// The sprig of three heart-shaped leaves, a polygon of hand-placed points from the tip of the right
// leaf: its lower lobe, the lower edge of its stalk to the fork, the lower leaf, the stem curling
// out to the lower left, its upper edge to the upper leaf, that leaf, the upper edge of the right
// leaf's stalk and the right leaf's upper lobe.
const TOutlineNotation &Blaetter01()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.544f)
        .L(0.988f, 0.565f)
        .L(0.976f, 0.585f)
        .L(0.964f, 0.604f)
        .L(0.949f, 0.621f)
        .L(0.931f, 0.635f)
        .L(0.911f, 0.648f)
        .L(0.89f, 0.658f)
        .L(0.869f, 0.665f)
        .L(0.846f, 0.671f)
        .L(0.822f, 0.674f)
        .L(0.799f, 0.675f)
        .L(0.777f, 0.672f)
        .L(0.755f, 0.667f)
        .L(0.735f, 0.659f)
        .L(0.717f, 0.651f)
        .L(0.698f, 0.638f)
        .L(0.684f, 0.623f)
        .L(0.671f, 0.605f)
        .L(0.662f, 0.587f)
        .L(0.655f, 0.566f)
        .L(0.653f, 0.546f)
        .L(0.659f, 0.524f)
        .L(0.673f, 0.506f)
        .L(0.688f, 0.491f)
        .L(0.707f, 0.479f)
        .L(0.728f, 0.47f)
        .L(0.749f, 0.462f)
        .L(0.769f, 0.454f)
        .L(0.722f, 0.444f)
        .L(0.675f, 0.437f)
        .L(0.632f, 0.439f)
        .L(0.591f, 0.445f)
        .L(0.55f, 0.453f)
        .L(0.511f, 0.466f)
        .L(0.464f, 0.489f)
        .L(0.422f, 0.521f)
        .L(0.387f, 0.56f)
        .L(0.414f, 0.565f)
        .L(0.438f, 0.569f)
        .L(0.463f, 0.574f)
        .L(0.487f, 0.581f)
        .L(0.512f, 0.59f)
        .L(0.536f, 0.599f)
        .L(0.559f, 0.609f)
        .L(0.581f, 0.623f)
        .L(0.598f, 0.64f)
        .L(0.607f, 0.662f)
        .L(0.609f, 0.684f)
        .L(0.607f, 0.706f)
        .L(0.603f, 0.728f)
        .L(0.593f, 0.749f)
        .L(0.582f, 0.768f)
        .L(0.576f, 0.789f)
        .L(0.576f, 0.813f)
        .L(0.579f, 0.837f)
        .L(0.583f, 0.861f)
        .L(0.587f, 0.883f)
        .L(0.591f, 0.907f)
        .L(0.595f, 0.93f)
        .L(0.599f, 0.953f)
        .L(0.603f, 0.977f)
        .L(0.607f, 1)
        .L(0.588f, 1)
        .L(0.569f, 0.985f)
        .L(0.552f, 0.97f)
        .L(0.533f, 0.955f)
        .L(0.515f, 0.941f)
        .L(0.495f, 0.927f)
        .L(0.476f, 0.915f)
        .L(0.456f, 0.902f)
        .L(0.436f, 0.891f)
        .L(0.415f, 0.88f)
        .L(0.395f, 0.87f)
        .L(0.375f, 0.863f)
        .L(0.355f, 0.859f)
        .L(0.333f, 0.854f)
        .L(0.314f, 0.848f)
        .L(0.296f, 0.838f)
        .L(0.28f, 0.823f)
        .L(0.266f, 0.808f)
        .L(0.256f, 0.79f)
        .L(0.25f, 0.771f)
        .L(0.25f, 0.749f)
        .L(0.256f, 0.729f)
        .L(0.265f, 0.71f)
        .L(0.277f, 0.693f)
        .L(0.291f, 0.679f)
        .L(0.309f, 0.668f)
        .L(0.329f, 0.661f)
        .L(0.349f, 0.661f)
        .L(0.37f, 0.669f)
        .L(0.387f, 0.68f)
        .L(0.403f, 0.694f)
        .L(0.419f, 0.709f)
        .L(0.434f, 0.721f)
        .L(0.421f, 0.699f)
        .L(0.409f, 0.677f)
        .L(0.394f, 0.655f)
        .L(0.377f, 0.637f)
        .L(0.356f, 0.624f)
        .L(0.333f, 0.614f)
        .L(0.308f, 0.609f)
        .L(0.283f, 0.608f)
        .L(0.258f, 0.609f)
        .L(0.236f, 0.613f)
        .L(0.212f, 0.62f)
        .L(0.19f, 0.628f)
        .L(0.169f, 0.638f)
        .L(0.148f, 0.652f)
        .L(0.13f, 0.666f)
        .L(0.111f, 0.683f)
        .L(0.096f, 0.7f)
        .L(0.081f, 0.719f)
        .L(0.07f, 0.741f)
        .L(0.061f, 0.763f)
        .L(0.056f, 0.787f)
        .L(0.053f, 0.81f)
        .L(0.055f, 0.832f)
        .L(0.063f, 0.852f)
        .L(0.077f, 0.867f)
        .L(0.094f, 0.88f)
        .L(0.069f, 0.905f)
        .L(0.036f, 0.901f)
        .L(0.015f, 0.888f)
        .L(0.003f, 0.868f)
        .L(0, 0.844f)
        .L(0.004f, 0.81f)
        .L(0.013f, 0.778f)
        .L(0.024f, 0.747f)
        .L(0.032f, 0.719f)
        .L(0.04f, 0.692f)
        .L(0.051f, 0.666f)
        .L(0.064f, 0.641f)
        .L(0.077f, 0.617f)
        .L(0.065f, 0.584f)
        .L(0.091f, 0.584f)
        .L(0.116f, 0.584f)
        .L(0.147f, 0.582f)
        .L(0.177f, 0.58f)
        .L(0.206f, 0.576f)
        .L(0.235f, 0.571f)
        .L(0.263f, 0.562f)
        .L(0.293f, 0.547f)
        .L(0.321f, 0.529f)
        .L(0.346f, 0.507f)
        .L(0.367f, 0.48f)
        .L(0.381f, 0.451f)
        .L(0.391f, 0.419f)
        .L(0.396f, 0.386f)
        .L(0.4f, 0.354f)
        .L(0.388f, 0.331f)
        .L(0.376f, 0.308f)
        .L(0.364f, 0.283f)
        .L(0.353f, 0.262f)
        .L(0.358f, 0.288f)
        .L(0.364f, 0.313f)
        .L(0.369f, 0.339f)
        .L(0.358f, 0.364f)
        .L(0.348f, 0.389f)
        .L(0.335f, 0.413f)
        .L(0.319f, 0.434f)
        .L(0.3f, 0.454f)
        .L(0.276f, 0.464f)
        .L(0.249f, 0.459f)
        .L(0.226f, 0.445f)
        .L(0.206f, 0.426f)
        .L(0.191f, 0.405f)
        .L(0.18f, 0.38f)
        .L(0.175f, 0.354f)
        .L(0.175f, 0.325f)
        .L(0.177f, 0.299f)
        .L(0.181f, 0.271f)
        .L(0.186f, 0.245f)
        .L(0.194f, 0.217f)
        .L(0.203f, 0.193f)
        .L(0.214f, 0.165f)
        .L(0.225f, 0.142f)
        .L(0.237f, 0.118f)
        .L(0.25f, 0.095f)
        .L(0.264f, 0.069f)
        .L(0.277f, 0.046f)
        .L(0.29f, 0.023f)
        .L(0.302f, 0)
        .L(0.316f, 0.021f)
        .L(0.328f, 0.043f)
        .L(0.341f, 0.065f)
        .L(0.354f, 0.086f)
        .L(0.37f, 0.105f)
        .L(0.387f, 0.123f)
        .L(0.409f, 0.137f)
        .L(0.434f, 0.146f)
        .L(0.46f, 0.153f)
        .L(0.484f, 0.161f)
        .L(0.506f, 0.174f)
        .L(0.528f, 0.189f)
        .L(0.548f, 0.206f)
        .L(0.565f, 0.226f)
        .L(0.577f, 0.248f)
        .L(0.577f, 0.272f)
        .L(0.568f, 0.292f)
        .L(0.554f, 0.311f)
        .L(0.536f, 0.324f)
        .L(0.514f, 0.334f)
        .L(0.496f, 0.346f)
        .L(0.48f, 0.366f)
        .L(0.467f, 0.388f)
        .L(0.455f, 0.41f)
        .L(0.444f, 0.433f)
        .L(0.434f, 0.456f)
        .L(0.476f, 0.436f)
        .L(0.517f, 0.419f)
        .L(0.56f, 0.406f)
        .L(0.599f, 0.4f)
        .L(0.638f, 0.397f)
        .L(0.677f, 0.396f)
        .L(0.658f, 0.367f)
        .L(0.642f, 0.337f)
        .L(0.643f, 0.304f)
        .L(0.658f, 0.274f)
        .L(0.673f, 0.251f)
        .L(0.688f, 0.228f)
        .L(0.706f, 0.208f)
        .L(0.728f, 0.192f)
        .L(0.762f, 0.187f)
        .L(0.793f, 0.197f)
        .L(0.821f, 0.215f)
        .L(0.844f, 0.24f)
        .L(0.864f, 0.265f)
        .L(0.886f, 0.292f)
        .L(0.905f, 0.318f)
        .L(0.924f, 0.344f)
        .L(0.941f, 0.372f)
        .L(0.957f, 0.4f)
        .L(0.972f, 0.429f)
        .L(0.986f, 0.459f)
        .L(0.998f, 0.487f)
        .L(1, 0.516f)
        .L(1, 0.544f);
    // clang-format on
    return outline;
}

// The burning candle in a holder on a tray, from the left end of the tray's bottom edge: the tray,
// the holder's left side, the candle's left side and top, wick and flame, the candle's right side,
// the holder's right side and the tray again.
const TOutlineNotation &Kerze01()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.044f, 1)
        .C(0.015f, 0.978f, 0, 0.954f, 0, 0.926f)
        .L(0.358f, 0.926f)
        .C(0.348f, 0.918f, 0.328f, 0.914f, 0.328f, 0.901f)
        .C(0.328f, 0.886f, 0.328f, 0.871f, 0.328f, 0.856f)
        .C(0.328f, 0.826f, 0.294f, 0.807f, 0.277f, 0.782f)
        .L(0.336f, 0.782f)
        .L(0.336f, 0.442f)
        .C(0.323f, 0.429f, 0.297f, 0.422f, 0.297f, 0.404f)
        .C(0.297f, 0.38f, 0.338f, 0.379f, 0.36f, 0.37f)
        .C(0.399f, 0.354f, 0.439f, 0.343f, 0.479f, 0.33f)
        .C(0.477f, 0.325f, 0.472f, 0.321f, 0.472f, 0.315f)
        .C(0.472f, 0.307f, 0.477f, 0.3f, 0.48f, 0.292f)
        .C(0.482f, 0.284f, 0.485f, 0.277f, 0.487f, 0.269f)
        .C(0.473f, 0.261f, 0.455f, 0.256f, 0.444f, 0.244f)
        .C(0.432f, 0.231f, 0.42f, 0.215f, 0.42f, 0.197f)
        .C(0.42f, 0.168f, 0.449f, 0.147f, 0.461f, 0.121f)
        .C(0.475f, 0.092f, 0.489f, 0.063f, 0.497f, 0.032f)
        .C(0.5f, 0.021f, 0.493f, 0.011f, 0.491f, 0)
        .C(0.533f, 0.056f, 0.618f, 0.099f, 0.618f, 0.169f)
        .C(0.618f, 0.18f, 0.618f, 0.192f, 0.612f, 0.202f)
        .C(0.598f, 0.226f, 0.582f, 0.25f, 0.56f, 0.267f)
        .C(0.55f, 0.275f, 0.534f, 0.27f, 0.521f, 0.272f)
        .C(0.515f, 0.285f, 0.507f, 0.298f, 0.504f, 0.312f)
        .C(0.503f, 0.317f, 0.507f, 0.322f, 0.509f, 0.327f)
        .C(0.537f, 0.315f, 0.566f, 0.306f, 0.592f, 0.292f)
        .C(0.6f, 0.288f, 0.605f, 0.278f, 0.612f, 0.272f)
        .C(0.62f, 0.266f, 0.627f, 0.254f, 0.637f, 0.255f)
        .C(0.649f, 0.257f, 0.655f, 0.271f, 0.664f, 0.279f)
        .L(0.664f, 0.782f)
        .L(0.724f, 0.782f)
        .C(0.707f, 0.807f, 0.672f, 0.826f, 0.672f, 0.856f)
        .C(0.672f, 0.871f, 0.672f, 0.886f, 0.672f, 0.901f)
        .C(0.672f, 0.914f, 0.652f, 0.918f, 0.642f, 0.926f)
        .L(1, 0.926f)
        .C(1, 0.954f, 0.985f, 0.978f, 0.956f, 1)
        .L(0.044f, 1);
    // clang-format on
    return outline;
}

// The cartouche, from its lower right shoulder: eight parts to each edge, the top and bottom edges
// meeting in cusps at their middles.
const TOutlineNotation &Schild35()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.921f, 0.8f)
        .C(0.875f, 0.828f, 0.834f, 0.868f, 0.783f, 0.884f)
        .C(0.759f, 0.892f, 0.734f, 0.873f, 0.709f, 0.867f)
        .C(0.686f, 0.861f, 0.665f, 0.849f, 0.641f, 0.849f)
        .C(0.592f, 0.849f, 0.546f, 0.9f, 0.501f, 1)
        .C(0.459f, 0.904f, 0.415f, 0.856f, 0.37f, 0.856f)
        .C(0.348f, 0.856f, 0.327f, 0.867f, 0.306f, 0.872f)
        .C(0.281f, 0.878f, 0.256f, 0.897f, 0.232f, 0.889f)
        .C(0.176f, 0.871f, 0.13f, 0.83f, 0.079f, 0.8f)
        .C(0.08f, 0.788f, 0.084f, 0.776f, 0.082f, 0.764f)
        .C(0.078f, 0.746f, 0.07f, 0.729f, 0.061f, 0.713f)
        .C(0.05f, 0.694f, 0.027f, 0.682f, 0.021f, 0.661f)
        .C(0.006f, 0.609f, 0, 0.554f, 0, 0.5f)
        .C(0, 0.447f, 0.006f, 0.392f, 0.021f, 0.341f)
        .C(0.027f, 0.321f, 0.05f, 0.31f, 0.061f, 0.292f)
        .C(0.071f, 0.275f, 0.078f, 0.257f, 0.082f, 0.238f)
        .C(0.084f, 0.226f, 0.08f, 0.213f, 0.079f, 0.2f)
        .C(0.13f, 0.17f, 0.176f, 0.129f, 0.232f, 0.111f)
        .C(0.256f, 0.103f, 0.281f, 0.122f, 0.306f, 0.128f)
        .C(0.327f, 0.133f, 0.348f, 0.144f, 0.37f, 0.144f)
        .C(0.415f, 0.144f, 0.459f, 0.096f, 0.501f, 0)
        .C(0.546f, 0.1f, 0.592f, 0.151f, 0.641f, 0.151f)
        .C(0.665f, 0.151f, 0.686f, 0.139f, 0.709f, 0.133f)
        .C(0.734f, 0.127f, 0.759f, 0.108f, 0.783f, 0.116f)
        .C(0.834f, 0.132f, 0.875f, 0.172f, 0.921f, 0.2f)
        .C(0.92f, 0.209f, 0.917f, 0.219f, 0.919f, 0.228f)
        .C(0.924f, 0.25f, 0.93f, 0.271f, 0.94f, 0.291f)
        .C(0.95f, 0.31f, 0.973f, 0.323f, 0.979f, 0.344f)
        .C(0.994f, 0.4f, 1, 0.459f, 1, 0.517f)
        .C(1, 0.568f, 0.994f, 0.621f, 0.979f, 0.67f)
        .C(0.973f, 0.689f, 0.95f, 0.699f, 0.94f, 0.716f)
        .C(0.93f, 0.734f, 0.924f, 0.754f, 0.919f, 0.774f)
        .C(0.917f, 0.782f, 0.92f, 0.791f, 0.921f, 0.8f);
    // clang-format on
    return outline;
}

// The forms warp text between two sides that meet at both ends; the sprig and the candle take no
// text (an inner rectangle of width 0), and the cartouche computes its rectangle from its empty
// side lists, so it is the whole square.
std::vector<TCatalogueKind> Kinds()
{
    return {
        WrittenKind(esfGluehbirne, Gluehbirne).InnerSized(0.179f, 0.058f, 0.642f, 0.555f),
        WrittenKind(esfForm11, Form11)
            .Warp(edkHorz)
            .Sides({0}, {}, {1}, {})
            .InnerSized(0.163f, 0.249f, 0.674f, 0.502f),
        WrittenKind(esfForm12, Form12)
            .Warp(edkHorz)
            .Sides({0}, {}, {1}, {})
            .InnerSized(0.163f, 0.249f, 0.674f, 0.253f),
        WrittenKind(esfForm13, Form13)
            .Warp(edkHorz)
            .Sides({0}, {}, {1}, {})
            .InnerSized(0.163f, 0.5f, 0.674f, 0.253f),
        // The left point is where the outline starts, so the left side wraps round the list's end.
        WrittenKind(esfForm14, Form14)
            .Warp(edkVert)
            .Sides({}, {1}, {}, {2, 0})
            .InnerSized(0.163f, 0.262f, 0.336f, 0.477f),
        WrittenKind(esfForm15, Form15)
            .Warp(edkVert)
            .Sides({}, {1, 2}, {}, {0})
            .InnerSized(0.5f, 0.262f, 0.336f, 0.477f),
        WrittenKind(esfForm16, Form16)
            .Warp(edkVert)
            .Sides({}, {1, 2}, {}, {3, 0})
            .InnerSized(0.132f, 0.31f, 0.214f, 0.372f),
        WrittenKind(esfForm17, Form17)
            .Warp(edkVert)
            .Sides({}, {2, 3}, {}, {0, 1})
            .InnerSized(0.65f, 0.31f, 0.214f, 0.372f),
        WrittenKind(esfBlaetter01, Blaetter01).InnerSized(0, 0, 0, 0),
        WrittenKind(esfKerze01, Kerze01).InnerSized(0, 0, 0, 0),
        WrittenKind(esfSchild35, Schild35).Inner(InnerRectBySides),
    };
}

} // namespace forms
} // namespace

void RegisterLensFormShapes()
{
    RegisterCatalogueKinds(forms::Kinds());
}

} // namespace opv
