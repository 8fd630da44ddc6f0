#include "shapes/catalogue/ShieldPlaqueShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/NotationKinds.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

namespace {

// The bar with rounded ends and a dome on its top edge, counter-clockwise from where the top
// edge meets the left end.
const TOutlineNotation &Schild03Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.138f, 0.468f)
        .C(0.11f, 0.468f, 0.086f, 0.49f, 0.067f, 0.535f)
        .C(0.048f, 0.579f, 0.038f, 0.633f, 0.038f, 0.697f)
        .C(0.038f, 0.758f, 0.048f, 0.81f, 0.067f, 0.853f)
        .C(0.086f, 0.895f, 0.11f, 0.916f, 0.138f, 0.916f)
        .L(0.862f, 0.916f)
        .C(0.89f, 0.916f, 0.914f, 0.895f, 0.933f, 0.853f)
        .C(0.952f, 0.81f, 0.962f, 0.758f, 0.962f, 0.697f)
        .C(0.962f, 0.633f, 0.952f, 0.579f, 0.933f, 0.535f)
        .C(0.914f, 0.49f, 0.89f, 0.468f, 0.862f, 0.468f)
        .L(0.738f, 0.468f)
        .C(0.738f, 0.339f, 0.713f, 0.241f, 0.664f, 0.175f)
        .C(0.615f, 0.109f, 0.561f, 0.076f, 0.501f, 0.075f)
        .C(0.442f, 0.074f, 0.388f, 0.106f, 0.338f, 0.172f)
        .C(0.288f, 0.237f, 0.263f, 0.336f, 0.262f, 0.468f)
        .L(0.138f, 0.468f);
    // clang-format on
    return outline;
}

// The bar crossed by a round lobe above and one below, counter-clockwise from the top of its
// left end.
const TOutlineNotation &Schild04Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.107f, 0.307f)
        .C(0.073f, 0.307f, 0.046f, 0.325f, 0.029f, 0.362f)
        .C(0.01f, 0.399f, 0.0f, 0.44f, 0.0f, 0.483f)
        .C(-0.001f, 0.527f, 0.007f, 0.567f, 0.023f, 0.604f)
        .C(0.04f, 0.64f, 0.065f, 0.659f, 0.1f, 0.659f)
        .L(0.244f, 0.659f)
        .C(0.246f, 0.772f, 0.273f, 0.858f, 0.325f, 0.914f)
        .C(0.377f, 0.971f, 0.435f, 1.0f, 0.497f, 1.0f)
        .C(0.56f, 1.0f, 0.618f, 0.971f, 0.671f, 0.915f)
        .C(0.724f, 0.858f, 0.752f, 0.773f, 0.756f, 0.659f)
        .L(0.893f, 0.659f)
        .C(0.93f, 0.659f, 0.957f, 0.64f, 0.975f, 0.604f)
        .C(0.992f, 0.567f, 1.001f, 0.527f, 1.0f, 0.483f)
        .C(1.0f, 0.44f, 0.99f, 0.399f, 0.972f, 0.362f)
        .C(0.954f, 0.325f, 0.928f, 0.307f, 0.893f, 0.307f)
        .L(0.758f, 0.307f)
        .C(0.758f, 0.206f, 0.732f, 0.131f, 0.678f, 0.079f)
        .C(0.624f, 0.027f, 0.564f, 0.001f, 0.499f, 0.0f)
        .C(0.436f, 0.0f, 0.376f, 0.024f, 0.322f, 0.076f)
        .C(0.268f, 0.126f, 0.241f, 0.203f, 0.24f, 0.307f)
        .L(0.107f, 0.307f);
    // clang-format on
    return outline;
}

// The upright rectangle with a half-oval tab on each side, clockwise from its top left corner.
const TOutlineNotation &Schild05Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.086f, 0.0f)
        .L(0.924f, 0.0f)
        .L(0.924f, 0.244f)
        .C(0.975f, 0.274f, 1.0f, 0.358f, 0.999f, 0.496f)
        .C(0.999f, 0.635f, 0.974f, 0.715f, 0.924f, 0.739f)
        .L(0.924f, 1.0f)
        .L(0.086f, 1.0f)
        .L(0.086f, 0.75f)
        .C(0.034f, 0.732f, 0.006f, 0.65f, 0.003f, 0.504f)
        .C(0.0f, 0.359f, 0.028f, 0.272f, 0.086f, 0.244f)
        .L(0.086f, 0.0f);
    // clang-format on
    return outline;
}

// The plaque with straight top and bottom edges and a broad bulge on each side, clockwise from
// the left end of the bottom edge.
const TOutlineNotation &Schild06Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.2f, 1.0f)
        .C(0.12f, 0.964f, 0.08f, 0.897f, 0.08f, 0.799f)
        .C(0.06f, 0.797f, 0.042f, 0.766f, 0.025f, 0.706f)
        .C(0.008f, 0.646f, 0.0f, 0.579f, 0.0f, 0.505f)
        .C(0.0f, 0.429f, 0.008f, 0.361f, 0.025f, 0.301f)
        .C(0.042f, 0.241f, 0.06f, 0.211f, 0.08f, 0.211f)
        .C(0.08f, 0.104f, 0.12f, 0.033f, 0.2f, 0.0f)
        .L(0.8f, 0.0f)
        .C(0.88f, 0.033f, 0.92f, 0.099f, 0.92f, 0.196f)
        .C(0.94f, 0.199f, 0.958f, 0.23f, 0.975f, 0.29f)
        .C(0.992f, 0.35f, 1.0f, 0.417f, 1.0f, 0.491f)
        .C(1.0f, 0.567f, 0.992f, 0.635f, 0.975f, 0.695f)
        .C(0.958f, 0.755f, 0.94f, 0.784f, 0.92f, 0.784f)
        .C(0.92f, 0.892f, 0.88f, 0.964f, 0.8f, 1.0f)
        .L(0.2f, 1.0f);
    // clang-format on
    return outline;
}

// The cushion of four bulges, clockwise from the upper right inner corner.
const TOutlineNotation &Schild07Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.874f, 0.201f)
        .C(0.917f, 0.201f, 0.949f, 0.233f, 0.969f, 0.298f)
        .C(0.99f, 0.362f, 1.0f, 0.429f, 1.0f, 0.5f)
        .C(1.0f, 0.573f, 0.99f, 0.643f, 0.969f, 0.708f)
        .C(0.949f, 0.773f, 0.917f, 0.806f, 0.874f, 0.806f)
        .C(0.874f, 0.879f, 0.834f, 0.93f, 0.755f, 0.958f)
        .C(0.676f, 0.986f, 0.592f, 1.0f, 0.502f, 1.0f)
        .C(0.412f, 1.0f, 0.327f, 0.986f, 0.248f, 0.958f)
        .C(0.169f, 0.93f, 0.13f, 0.879f, 0.13f, 0.806f)
        .C(0.091f, 0.806f, 0.06f, 0.782f, 0.036f, 0.735f)
        .C(0.012f, 0.688f, 0.0f, 0.61f, 0.0f, 0.5f)
        .C(0.0f, 0.393f, 0.012f, 0.316f, 0.036f, 0.27f)
        .C(0.06f, 0.224f, 0.091f, 0.201f, 0.13f, 0.201f)
        .C(0.13f, 0.134f, 0.169f, 0.083f, 0.248f, 0.05f)
        .C(0.327f, 0.017f, 0.412f, 0.0f, 0.502f, 0.0f)
        .C(0.592f, 0.001f, 0.676f, 0.018f, 0.755f, 0.051f)
        .C(0.834f, 0.084f, 0.874f, 0.134f, 0.874f, 0.201f);
    // clang-format on
    return outline;
}

// The rectangle with scooped corners, counter-clockwise from the right end of its top edge.
const TOutlineNotation &Schild08Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.775f, 0.0f)
        .L(0.225f, 0.0f)
        .C(0.197f, 0.056f, 0.163f, 0.088f, 0.12f, 0.097f)
        .C(0.078f, 0.105f, 0.037f, 0.11f, 0.0f, 0.11f)
        .L(0.0f, 0.832f)
        .C(0.047f, 0.832f, 0.089f, 0.847f, 0.123f, 0.874f)
        .C(0.157f, 0.903f, 0.191f, 0.945f, 0.225f, 1.0f)
        .L(0.775f, 1.0f)
        .C(0.816f, 0.925f, 0.854f, 0.879f, 0.89f, 0.861f)
        .C(0.926f, 0.842f, 0.963f, 0.832f, 1.0f, 0.832f)
        .L(1.0f, 0.11f)
        .C(0.963f, 0.11f, 0.925f, 0.105f, 0.888f, 0.097f)
        .C(0.85f, 0.088f, 0.813f, 0.056f, 0.775f, 0.0f);
    // clang-format on
    return outline;
}

// The rectangle with a deep round bite out of each corner, clockwise from the left end of its top
// edge.
const TOutlineNotation &Schild09Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.292f, 0.0f)
        .L(0.714f, 0.0f)
        .C(0.745f, 0.14f, 0.784f, 0.205f, 0.83f, 0.197f)
        .C(0.876f, 0.189f, 0.933f, 0.167f, 1.0f, 0.131f)
        .L(1.0f, 0.891f)
        .C(0.94f, 0.832f, 0.883f, 0.807f, 0.831f, 0.816f)
        .C(0.778f, 0.825f, 0.739f, 0.886f, 0.714f, 1.0f)
        .L(0.28f, 1.0f)
        .C(0.259f, 0.895f, 0.222f, 0.841f, 0.171f, 0.837f)
        .C(0.119f, 0.833f, 0.062f, 0.851f, 0.0f, 0.891f)
        .L(0.0f, 0.131f)
        .C(0.061f, 0.189f, 0.119f, 0.208f, 0.173f, 0.189f)
        .C(0.227f, 0.17f, 0.267f, 0.107f, 0.292f, 0.0f);
    // clang-format on
    return outline;
}

// The rectangle with S-shaped steps at its top corners and concave steps at the bottom,
// clockwise from the right end of its top edge.
const TOutlineNotation &Schild10Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.792f, 0.0f)
        .C(0.815f, 0.0f, 0.832f, 0.006f, 0.842f, 0.019f)
        .C(0.853f, 0.032f, 0.864f, 0.046f, 0.875f, 0.061f)
        .C(0.886f, 0.077f, 0.9f, 0.092f, 0.918f, 0.105f)
        .C(0.935f, 0.119f, 0.963f, 0.127f, 1.0f, 0.13f)
        .L(1.0f, 0.873f)
        .C(0.937f, 0.87f, 0.895f, 0.89f, 0.875f, 0.934f)
        .C(0.855f, 0.978f, 0.825f, 1.0f, 0.786f, 1.0f)
        .L(0.214f, 0.996f)
        .C(0.171f, 0.996f, 0.14f, 0.976f, 0.122f, 0.935f)
        .C(0.105f, 0.894f, 0.064f, 0.875f, 0.0f, 0.877f)
        .L(0.002f, 0.12f)
        .C(0.04f, 0.12f, 0.07f, 0.114f, 0.09f, 0.101f)
        .C(0.11f, 0.089f, 0.127f, 0.075f, 0.14f, 0.06f)
        .C(0.153f, 0.045f, 0.165f, 0.032f, 0.177f, 0.019f)
        .C(0.189f, 0.006f, 0.205f, 0.0f, 0.226f, 0.0f)
        .L(0.792f, 0.0f);
    // clang-format on
    return outline;
}

// The ticket: concave rounded corners, counter-clockwise from the lower end of its right side.
const TOutlineNotation &Schild11Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.864f)
        .L(1.0f, 0.153f)
        .C(0.964f, 0.147f, 0.936f, 0.128f, 0.917f, 0.097f)
        .C(0.899f, 0.067f, 0.886f, 0.035f, 0.878f, 0.0f)
        .L(0.107f, 0.0f)
        .C(0.101f, 0.054f, 0.087f, 0.095f, 0.067f, 0.122f)
        .C(0.045f, 0.151f, 0.023f, 0.163f, 0.0f, 0.161f)
        .L(0.0f, 0.834f)
        .C(0.026f, 0.837f, 0.052f, 0.855f, 0.078f, 0.89f)
        .C(0.106f, 0.925f, 0.119f, 0.961f, 0.119f, 1.0f)
        .L(0.907f, 1.0f)
        .C(0.904f, 0.961f, 0.913f, 0.929f, 0.932f, 0.901f)
        .C(0.951f, 0.874f, 0.974f, 0.862f, 1.0f, 0.864f);
    // clang-format on
    return outline;
}

// The rounded plaque crossed by a band, clockwise from where its lower right flank meets the band.
const TOutlineNotation &Schild12Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.936f, 0.72f)
        .C(0.921f, 0.802f, 0.893f, 0.869f, 0.854f, 0.921f)
        .C(0.814f, 0.974f, 0.77f, 1.0f, 0.72f, 1.0f)
        .L(0.286f, 1.0f)
        .C(0.237f, 1.0f, 0.194f, 0.974f, 0.157f, 0.921f)
        .C(0.119f, 0.869f, 0.092f, 0.802f, 0.076f, 0.72f)
        .L(0.0f, 0.72f)
        .L(0.0f, 0.265f)
        .L(0.076f, 0.265f)
        .C(0.095f, 0.187f, 0.122f, 0.124f, 0.16f, 0.074f)
        .C(0.198f, 0.025f, 0.24f, 0.0f, 0.286f, 0.0f)
        .L(0.72f, 0.0f)
        .C(0.765f, 0.0f, 0.807f, 0.025f, 0.846f, 0.074f)
        .C(0.885f, 0.124f, 0.915f, 0.187f, 0.936f, 0.265f)
        .L(1.0f, 0.265f)
        .L(1.0f, 0.72f)
        .L(0.936f, 0.72f);
    // clang-format on
    return outline;
}

// The square with bevelled corners, counter-clockwise from the left end of its top edge.
const TOutlineNotation &Schild13Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.126f, 0.0f)
        .L(0.023f, 0.023f)
        .L(0.0f, 0.136f)
        .L(0.0f, 0.86f)
        .L(0.023f, 0.961f)
        .L(0.118f, 0.998f)
        .L(0.883f, 1.0f)
        .L(0.986f, 0.963f)
        .L(1.0f, 0.854f)
        .L(1.0f, 0.125f)
        .L(0.982f, 0.023f)
        .L(0.869f, 0.0f)
        .L(0.126f, 0.0f);
    // clang-format on
    return outline;
}

// The octagon with a pointed tip on each side, clockwise from the top tip.
const TOutlineNotation &Schild14Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.506f, 0.0f)
        .L(0.658f, 0.153f)
        .L(0.78f, 0.153f)
        .L(0.864f, 0.217f)
        .L(0.864f, 0.357f)
        .L(1.0f, 0.496f)
        .L(0.878f, 0.618f)
        .L(0.878f, 0.727f)
        .L(0.81f, 0.817f)
        .L(0.688f, 0.817f)
        .L(0.506f, 1.0f)
        .L(0.322f, 0.817f)
        .L(0.2f, 0.817f)
        .L(0.136f, 0.745f)
        .L(0.136f, 0.626f)
        .L(0.0f, 0.492f)
        .L(0.152f, 0.339f)
        .L(0.152f, 0.225f)
        .L(0.234f, 0.148f)
        .L(0.356f, 0.148f)
        .L(0.506f, 0.0f);
    // clang-format on
    return outline;
}

// The rectangle with a small spike on each side, counter-clockwise from the right foot of the top
// spike.
const TOutlineNotation &Schild15Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.537f, 0.112f)
        .L(0.496f, 0.0f)
        .L(0.455f, 0.112f)
        .L(0.056f, 0.112f)
        .L(0.056f, 0.413f)
        .L(0.0f, 0.505f)
        .L(0.051f, 0.596f)
        .L(0.051f, 0.894f)
        .L(0.467f, 0.894f)
        .L(0.5f, 1.0f)
        .L(0.533f, 0.894f)
        .L(0.949f, 0.894f)
        .L(0.949f, 0.577f)
        .L(1.0f, 0.478f)
        .L(0.949f, 0.396f)
        .L(0.949f, 0.112f)
        .L(0.537f, 0.112f);
    // clang-format on
    return outline;
}

// The rectangle with forked spikes at its corners, clockwise from the upper prong of the top left
// corner.
const TOutlineNotation &Schild16Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.1f, 0.0f)
        .L(0.314f, 0.162f)
        .L(0.684f, 0.162f)
        .L(0.916f, 0.0f)
        .L(0.896f, 0.109f)
        .L(0.998f, 0.08f)
        .L(0.878f, 0.257f)
        .L(0.878f, 0.743f)
        .L(1.0f, 0.897f)
        .L(0.896f, 0.873f)
        .L(0.918f, 0.997f)
        .L(0.672f, 0.828f)
        .L(0.342f, 0.828f)
        .L(0.1f, 1.0f)
        .L(0.122f, 0.88f)
        .L(0.0f, 0.905f)
        .L(0.132f, 0.74f)
        .L(0.132f, 0.244f)
        .L(0.002f, 0.088f)
        .L(0.114f, 0.106f)
        .L(0.12f, 0.095f)
        .L(0.1f, 0.0f);
    // clang-format on
    return outline;
}

// The rectangle whose corners step in twice, clockwise from the left end of its top edge.
const TOutlineNotation &Schild17Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.108f, 0.0f)
        .L(0.89f, 0.0f)
        .L(0.89f, 0.099f)
        .L(0.95f, 0.099f)
        .L(0.95f, 0.21f)
        .L(1.0f, 0.21f)
        .L(1.0f, 0.801f)
        .L(0.95f, 0.801f)
        .L(0.95f, 0.9f)
        .L(0.884f, 0.9f)
        .L(0.884f, 1.0f)
        .L(0.104f, 1.0f)
        .L(0.104f, 0.893f)
        .L(0.044f, 0.893f)
        .L(0.044f, 0.793f)
        .L(0.0f, 0.793f)
        .L(0.0f, 0.203f)
        .L(0.048f, 0.203f)
        .L(0.048f, 0.096f)
        .L(0.108f, 0.096f)
        .L(0.108f, 0.0f);
    // clang-format on
    return outline;
}

// The square on its corner with rows of teeth for tips, clockwise from the middle tooth of the
// right row.
const TOutlineNotation &Schild18Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.998f, 0.498f)
        .L(0.919f, 0.561f)
        .L(1.0f, 0.619f)
        .L(0.654f, 1.0f)
        .L(0.577f, 0.916f)
        .L(0.5f, 1.0f)
        .L(0.421f, 0.916f)
        .L(0.344f, 1.0f)
        .L(0.0f, 0.619f)
        .L(0.079f, 0.561f)
        .L(0.002f, 0.498f)
        .L(0.079f, 0.439f)
        .L(0.0f, 0.375f)
        .L(0.344f, 0.0f)
        .L(0.421f, 0.084f)
        .L(0.5f, 0.0f)
        .L(0.577f, 0.084f)
        .L(0.654f, 0.0f)
        .L(1.0f, 0.375f)
        .L(0.919f, 0.439f)
        .L(0.998f, 0.498f);
    // clang-format on
    return outline;
}

// The plaques: each a text field in the middle of a decorated rim. None warps text; the bevelled
// square takes it over the whole square, the others in their plain middle.
std::vector<TCatalogueKind> ShieldPlaqueKinds()
{
    using K = TCatalogueKind;
    return {
        K::Made(esfSchild03, NotationParts(Schild03Outline))
            .InnerSized(0.089f, 0.47f, 0.823f, 0.456f),
        K::Made(esfSchild04, NotationParts(Schild04Outline))
            .InnerSized(0.089f, 0.325f, 0.823f, 0.316f),
        K::Made(esfSchild05, NotationParts(Schild05Outline)).InnerSized(0.08f, 0.0f, 0.846f, 1.0f),
        K::Made(esfSchild06, NotationParts(Schild06Outline))
            .InnerSized(0.095f, 0.056f, 0.81f, 0.889f),
        K::Made(esfSchild07, NotationParts(Schild07Outline))
            .InnerSized(0.047f, 0.213f, 0.906f, 0.578f),
        K::Made(esfSchild08, NotationParts(Schild08Outline)).InnerSized(0.0f, 0.096f, 1.0f, 0.763f),
        K::Made(esfSchild09, NotationParts(Schild09Outline)).InnerSized(0.0f, 0.194f, 1.0f, 0.632f),
        K::Made(esfSchild10, NotationParts(Schild10Outline)).InnerSized(0.0f, 0.106f, 1.0f, 0.778f),
        K::Made(esfSchild11, NotationParts(Schild11Outline)).InnerSized(0.0f, 0.155f, 1.0f, 0.683f),
        K::Made(esfSchild12, NotationParts(Schild12Outline)).InnerSized(0.0f, 0.258f, 1.0f, 0.463f),
        K::Made(esfSchild13, NotationParts(Schild13Outline)),
        K::Made(esfSchild14, NotationParts(Schild14Outline))
            .InnerSized(0.188f, 0.178f, 0.64f, 0.638f),
        K::Made(esfSchild15, NotationParts(Schild15Outline)).InnerSized(0.049f, 0.1f, 0.905f, 0.8f),
        K::Made(esfSchild16, NotationParts(Schild16Outline))
            .InnerSized(0.126f, 0.155f, 0.757f, 0.679f),
        K::Made(esfSchild17, NotationParts(Schild17Outline))
            .InnerSized(0.043f, 0.088f, 0.915f, 0.823f),
        K::Made(esfSchild18, NotationParts(Schild18Outline))
            .InnerSized(0.168f, 0.157f, 0.664f, 0.685f),
    };
}

} // namespace

void RegisterShieldPlaqueShapes()
{
    RegisterCatalogueKinds(ShieldPlaqueKinds());
}

} // namespace opv
