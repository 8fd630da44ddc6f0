/*
 * Supplies a family of catalogue shapes as closed outlines of straight lines and curves in a unit
 * square, with y growing downwards. Each outline sits in a function that builds it on the first
 * call and returns the same constant object from then on. The row list pairs shape kinds with
 * these functions, used directly or through a mirror mapping, and gives most rows a text
 * rectangle. Registration builds that list and passes it to the catalogue in one call; the rest is
 * private to this unit. A shape offered in several directions has a single outline, so an edit to
 * its points reaches every direction.
 */
#include "shapes/catalogue/AirlinerBraceShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/NotationKinds.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

namespace {

// The airliner seen from above, nose to the right: clockwise from the trailing edge of the lower
// wing, round the tail, over the upper wing with its two engines, the nose and the lower wing.
const TOutlineNotation &AirlinerOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.451f, 0.683f)
        .L(0.467f, 0.593f)
        .C(0.468f, 0.59f, 0.467f, 0.586f, 0.469f, 0.584f)
        .C(0.47f, 0.583f, 0.472f, 0.58f, 0.47f, 0.577f)
        .C(0.452f, 0.55f, 0.409f, 0.552f, 0.376f, 0.545f)
        .C(0.31f, 0.531f, 0.239f, 0.534f, 0.171f, 0.529f)
        .L(0.078f, 0.667f)
        .L(0.0f, 0.68f)
        .L(0.055f, 0.512f)
        .C(0.046f, 0.51f, 0.038f, 0.51f, 0.029f, 0.507f)
        .C(0.026f, 0.506f, 0.018f, 0.504f, 0.018f, 0.5f)
        .C(0.018f, 0.496f, 0.026f, 0.494f, 0.029f, 0.493f)
        .C(0.038f, 0.49f, 0.046f, 0.49f, 0.055f, 0.488f)
        .L(0.0f, 0.319f)
        .L(0.078f, 0.333f)
        .L(0.171f, 0.471f)
        .C(0.239f, 0.466f, 0.308f, 0.469f, 0.376f, 0.455f)
        .C(0.41f, 0.448f, 0.455f, 0.451f, 0.47f, 0.421f)
        .C(0.472f, 0.417f, 0.468f, 0.411f, 0.467f, 0.406f)
        .L(0.451f, 0.317f)
        .L(0.325f, 0.0f)
        .C(0.347f, 0.003f, 0.373f, 0.0f, 0.39f, 0.008f)
        .C(0.405f, 0.015f, 0.415f, 0.025f, 0.425f, 0.039f)
        .L(0.482f, 0.12f)
        .L(0.557f, 0.125f)
        .C(0.562f, 0.125f, 0.569f, 0.125f, 0.573f, 0.129f)
        .C(0.575f, 0.131f, 0.578f, 0.135f, 0.578f, 0.139f)
        .L(0.578f, 0.153f)
        .C(0.578f, 0.161f, 0.565f, 0.164f, 0.559f, 0.167f)
        .C(0.557f, 0.168f, 0.557f, 0.167f, 0.556f, 0.167f)
        .L(0.519f, 0.175f)
        .L(0.583f, 0.26f)
        .L(0.658f, 0.264f)
        .C(0.664f, 0.264f, 0.669f, 0.264f, 0.674f, 0.269f)
        .C(0.676f, 0.271f, 0.679f, 0.275f, 0.679f, 0.278f)
        .L(0.679f, 0.292f)
        .C(0.679f, 0.3f, 0.665f, 0.301f, 0.659f, 0.306f)
        .C(0.659f, 0.306f, 0.658f, 0.307f, 0.658f, 0.307f)
        .L(0.619f, 0.313f)
        .L(0.717f, 0.447f)
        .C(0.786f, 0.453f, 0.856f, 0.449f, 0.924f, 0.466f)
        .C(0.952f, 0.473f, 1.0f, 0.472f, 1.0f, 0.5f)
        .C(1.0f, 0.527f, 0.953f, 0.527f, 0.925f, 0.534f)
        .C(0.857f, 0.551f, 0.786f, 0.546f, 0.717f, 0.552f)
        .L(0.619f, 0.686f)
        .L(0.658f, 0.693f)
        .C(0.664f, 0.694f, 0.67f, 0.694f, 0.675f, 0.699f)
        .C(0.677f, 0.701f, 0.679f, 0.705f, 0.679f, 0.709f)
        .L(0.679f, 0.721f)
        .C(0.679f, 0.725f, 0.676f, 0.73f, 0.674f, 0.732f)
        .C(0.669f, 0.737f, 0.663f, 0.736f, 0.658f, 0.736f)
        .L(0.583f, 0.739f)
        .L(0.519f, 0.825f)
        .L(0.556f, 0.832f)
        .C(0.557f, 0.832f, 0.557f, 0.832f, 0.559f, 0.833f)
        .C(0.565f, 0.836f, 0.578f, 0.839f, 0.578f, 0.847f)
        .L(0.578f, 0.86f)
        .C(0.578f, 0.864f, 0.575f, 0.869f, 0.573f, 0.871f)
        .C(0.568f, 0.876f, 0.562f, 0.875f, 0.556f, 0.875f)
        .L(0.482f, 0.879f)
        .L(0.425f, 0.96f)
        .C(0.415f, 0.974f, 0.404f, 0.985f, 0.39f, 0.992f)
        .C(0.374f, 1.0f, 0.347f, 0.997f, 0.325f, 1.0f)
        .L(0.451f, 0.683f);
    // clang-format on
    return outline;
}

// The diamond with concave sides, clockwise from the left end of its blunted top point.
const TOutlineNotation &DiamondOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.485f, 0.0f)
        .L(0.515f, 0.0f)
        .C(0.541f, 0.119f, 0.598f, 0.223f, 0.688f, 0.312f)
        .C(0.777f, 0.402f, 0.881f, 0.459f, 1.0f, 0.485f)
        .L(1.0f, 0.515f)
        .C(0.882f, 0.541f, 0.778f, 0.598f, 0.688f, 0.688f)
        .C(0.599f, 0.778f, 0.541f, 0.882f, 0.515f, 1.0f)
        .L(0.485f, 1.0f)
        .C(0.459f, 0.882f, 0.402f, 0.779f, 0.312f, 0.689f)
        .C(0.222f, 0.6f, 0.118f, 0.541f, 0.0f, 0.515f)
        .L(0.0f, 0.485f)
        .C(0.118f, 0.459f, 0.222f, 0.402f, 0.312f, 0.312f)
        .C(0.402f, 0.222f, 0.459f, 0.118f, 0.485f, 0.0f);
    // clang-format on
    return outline;
}

// The heavy opening brace, clockwise from the lower end of its point: round the upper arm, in to
// the inner point and round the lower arm.
const TOutlineNotation &OpeningBraceOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.001f, 0.509f)
        .L(0.0f, 0.49f)
        .C(0.067f, 0.474f, 0.151f, 0.488f, 0.202f, 0.442f)
        .C(0.243f, 0.405f, 0.259f, 0.341f, 0.259f, 0.286f)
        .L(0.259f, 0.201f)
        .C(0.259f, 0.143f, 0.271f, 0.074f, 0.315f, 0.037f)
        .C(0.359f, 0.0f, 0.444f, 0.0f, 0.51f, 0.0f)
        .L(0.553f, 0.0f)
        .L(0.999f, 0.0f)
        .L(0.999f, 0.029f)
        .C(0.935f, 0.037f, 0.858f, 0.014f, 0.808f, 0.054f)
        .C(0.773f, 0.082f, 0.76f, 0.136f, 0.76f, 0.181f)
        .L(0.76f, 0.288f)
        .C(0.76f, 0.345f, 0.745f, 0.411f, 0.704f, 0.448f)
        .C(0.653f, 0.494f, 0.571f, 0.483f, 0.504f, 0.5f)
        .C(0.571f, 0.517f, 0.654f, 0.506f, 0.705f, 0.552f)
        .C(0.746f, 0.589f, 0.76f, 0.655f, 0.76f, 0.711f)
        .L(0.76f, 0.818f)
        .C(0.76f, 0.863f, 0.774f, 0.917f, 0.809f, 0.945f)
        .C(0.859f, 0.985f, 0.936f, 0.962f, 0.999f, 0.97f)
        .L(1.0f, 1.0f)
        .L(0.553f, 1.0f)
        .C(0.543f, 1.0f, 0.532f, 0.999f, 0.522f, 0.999f)
        .C(0.515f, 0.999f, 0.51f, 1.0f, 0.502f, 0.999f)
        .C(0.439f, 0.992f, 0.357f, 0.999f, 0.314f, 0.961f)
        .C(0.271f, 0.923f, 0.259f, 0.856f, 0.259f, 0.799f)
        .L(0.259f, 0.713f)
        .C(0.259f, 0.658f, 0.242f, 0.593f, 0.202f, 0.557f)
        .C(0.152f, 0.512f, 0.068f, 0.525f, 0.001f, 0.509f);
    // clang-format on
    return outline;
}

// The heavy closing brace, drawn on its own: clockwise from its point, down round the lower arm
// first.
const TOutlineNotation &ClosingBraceOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.509f)
        .C(0.933f, 0.525f, 0.849f, 0.511f, 0.798f, 0.557f)
        .C(0.757f, 0.594f, 0.742f, 0.658f, 0.742f, 0.713f)
        .L(0.742f, 0.84f)
        .C(0.742f, 0.885f, 0.719f, 0.936f, 0.683f, 0.963f)
        .C(0.635f, 0.999f, 0.555f, 0.994f, 0.488f, 0.999f)
        .C(0.485f, 0.999f, 0.483f, 0.999f, 0.481f, 0.999f)
        .C(0.47f, 0.999f, 0.458f, 1.0f, 0.447f, 1.0f)
        .L(0.0f, 1.0f)
        .L(0.0f, 0.97f)
        .C(0.063f, 0.962f, 0.136f, 0.981f, 0.189f, 0.945f)
        .C(0.217f, 0.926f, 0.228f, 0.887f, 0.237f, 0.852f)
        .C(0.238f, 0.848f, 0.238f, 0.841f, 0.238f, 0.836f)
        .C(0.238f, 0.83f, 0.239f, 0.824f, 0.239f, 0.818f)
        .L(0.239f, 0.711f)
        .C(0.239f, 0.655f, 0.254f, 0.589f, 0.295f, 0.552f)
        .C(0.346f, 0.506f, 0.429f, 0.517f, 0.496f, 0.5f)
        .C(0.429f, 0.483f, 0.346f, 0.494f, 0.295f, 0.448f)
        .C(0.254f, 0.411f, 0.239f, 0.345f, 0.239f, 0.288f)
        .L(0.239f, 0.181f)
        .C(0.239f, 0.175f, 0.238f, 0.169f, 0.238f, 0.163f)
        .C(0.238f, 0.154f, 0.24f, 0.146f, 0.237f, 0.137f)
        .C(0.227f, 0.107f, 0.213f, 0.071f, 0.187f, 0.054f)
        .C(0.135f, 0.02f, 0.062f, 0.037f, 0.0f, 0.029f)
        .L(0.0f, 0.0f)
        .L(0.498f, 0.0f)
        .C(0.561f, 0.0f, 0.636f, 0.001f, 0.684f, 0.037f)
        .C(0.72f, 0.064f, 0.742f, 0.113f, 0.742f, 0.157f)
        .L(0.742f, 0.201f)
        .L(0.742f, 0.286f)
        .C(0.742f, 0.341f, 0.759f, 0.406f, 0.799f, 0.442f)
        .C(0.849f, 0.487f, 0.933f, 0.474f, 1.0f, 0.49f)
        .L(1.0f, 0.509f);
    // clang-format on
    return outline;
}

// The rounded arrow pointing up, counter-clockwise from where the left barb meets the shaft.
const TOutlineNotation &RoundedArrowOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.362f, 0.364f)
        .L(0.357f, 0.877f)
        .L(0.357f, 0.88f)
        .C(0.357f, 0.916f, 0.367f, 0.944f, 0.393f, 0.969f)
        .C(0.423f, 0.998f, 0.459f, 1.0f, 0.5f, 1.0f)
        .C(0.541f, 1.0f, 0.577f, 0.995f, 0.606f, 0.969f)
        .C(0.634f, 0.944f, 0.643f, 0.916f, 0.643f, 0.88f)
        .L(0.643f, 0.877f)
        .L(0.638f, 0.364f)
        .L(0.739f, 0.444f)
        .C(0.757f, 0.458f, 0.776f, 0.467f, 0.796f, 0.475f)
        .C(0.816f, 0.483f, 0.835f, 0.487f, 0.854f, 0.486f)
        .C(0.89f, 0.484f, 0.927f, 0.474f, 0.955f, 0.453f)
        .C(0.979f, 0.435f, 1.0f, 0.408f, 1.0f, 0.379f)
        .C(1.0f, 0.363f, 0.994f, 0.347f, 0.985f, 0.332f)
        .C(0.973f, 0.312f, 0.951f, 0.3f, 0.933f, 0.288f)
        .L(0.5f, 0.0f)
        .L(0.065f, 0.288f)
        .C(0.047f, 0.3f, 0.027f, 0.312f, 0.015f, 0.332f)
        .C(0.006f, 0.347f, 0.0f, 0.363f, 0.0f, 0.379f)
        .C(0.0f, 0.408f, 0.021f, 0.435f, 0.045f, 0.453f)
        .C(0.073f, 0.474f, 0.11f, 0.484f, 0.146f, 0.486f)
        .C(0.164f, 0.487f, 0.185f, 0.481f, 0.203f, 0.475f)
        .C(0.224f, 0.468f, 0.241f, 0.458f, 0.259f, 0.444f)
        .L(0.362f, 0.364f);
    // clang-format on
    return outline;
}

// The dented arrow pointing up, counter-clockwise from the left end of its flat point.
const TOutlineNotation &DentedArrowOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.492f, 0.0f)
        .C(0.476f, 0.107f, 0.425f, 0.204f, 0.339f, 0.292f)
        .C(0.252f, 0.38f, 0.14f, 0.45f, 0.0f, 0.502f)
        .L(0.0f, 0.512f)
        .L(0.186f, 0.512f)
        .L(0.186f, 1.0f)
        .L(0.813f, 1.0f)
        .L(0.813f, 0.512f)
        .L(1.0f, 0.512f)
        .L(1.0f, 0.502f)
        .C(0.86f, 0.45f, 0.747f, 0.38f, 0.661f, 0.292f)
        .C(0.574f, 0.204f, 0.523f, 0.106f, 0.507f, 0.0f)
        .L(0.492f, 0.0f);
    // clang-format on
    return outline;
}

// The heart, clockwise from the notch between its lobes.
const TOutlineNotation &HeartOutline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.499f, 0.193f)
        .C(0.519f, 0.13f, 0.557f, 0.082f, 0.611f, 0.049f)
        .C(0.666f, 0.016f, 0.722f, 0.0f, 0.78f, 0.0f)
        .C(0.837f, 0.0f, 0.888f, 0.017f, 0.933f, 0.051f)
        .C(0.978f, 0.085f, 1.0f, 0.138f, 1.0f, 0.208f)
        .C(1.0f, 0.35f, 0.96f, 0.478f, 0.879f, 0.592f)
        .C(0.799f, 0.707f, 0.672f, 0.842f, 0.499f, 1.0f)
        .C(0.325f, 0.842f, 0.199f, 0.706f, 0.119f, 0.59f)
        .C(0.04f, 0.474f, 0.0f, 0.346f, 0.0f, 0.208f)
        .C(0.0f, 0.139f, 0.022f, 0.087f, 0.067f, 0.054f)
        .C(0.112f, 0.02f, 0.163f, 0.002f, 0.221f, 0.002f)
        .C(0.279f, 0.001f, 0.335f, 0.017f, 0.389f, 0.049f)
        .C(0.443f, 0.082f, 0.48f, 0.13f, 0.499f, 0.193f);
    // clang-format on
    return outline;
}

// The airliners, the diamond, the braces, the rounded and dented arrows in four directions and
// the heart; none warps text, the airliners take it over the whole square.
std::vector<TCatalogueKind> AirlinerBraceKinds()
{
    using K = TCatalogueKind;
    // InnerSized takes left, top, width and height: for the upward rounded arrow 0.363 + 0.275 =
    // 0.638, the right side of its shaft below the barbs. Reflection in the rising diagonal takes
    // (x, y) to (1 - y, 1 - x), so the tip (0.5, 0) lands on (1, 0.5) and the arrow points right;
    // the falling diagonal swaps x and y and puts it on (0, 0.5). The upward dented arrow's
    // rectangle would reflect to 0, 0.184, 0.592, 0.632, yet the right-pointing row holds 0, 0.18,
    // 0.6, 0.639, so a changed outline means checking four rectangles.
    return {
        K::Made(esfFlugzeug2R, NotationParts(AirlinerOutline)),
        K::Made(esfFlugzeug2L, MappedNotationParts(AirlinerOutline, MirrorLeftRight)),
        K::Made(esfKaro, NotationParts(DiamondOutline)).InnerSized(0.193f, 0.377f, 0.613f, 0.245f),
        K::Made(esfGeschwKlammerL, NotationParts(OpeningBraceOutline))
            .InnerSized(0.257f, 0.0f, 0.308f, 1.0f),
        K::Made(esfGeschwKlammerR, NotationParts(ClosingBraceOutline))
            .InnerSized(0.458f, 0.0f, 0.284f, 1.0f),
        K::Made(esfRunderPfeilO, NotationParts(RoundedArrowOutline))
            .InnerSized(0.363f, 0.08f, 0.275f, 0.844f),
        // The other directions are mirror images; their text rectangles are set on their own.
        K::Made(esfRunderPfeilR, MappedNotationParts(RoundedArrowOutline, MirrorRisingDiagonal))
            .InnerSized(0.057f, 0.356f, 0.86f, 0.289f),
        K::Made(esfRunderPfeilU, MappedNotationParts(RoundedArrowOutline, MirrorTopBottom))
            .InnerSized(0.359f, 0.058f, 0.279f, 0.871f),
        K::Made(esfRunderPfeilL, MappedNotationParts(RoundedArrowOutline, MirrorFallingDiagonal))
            .InnerSized(0.073f, 0.356f, 0.869f, 0.289f),
        K::Made(esfGedellterPfeilO, NotationParts(DentedArrowOutline))
            .InnerSized(0.184f, 0.408f, 0.632f, 0.592f),
        K::Made(esfGedellterPfeilR, MappedNotationParts(DentedArrowOutline, MirrorRisingDiagonal))
            .InnerSized(0.0f, 0.18f, 0.6f, 0.639f),
        K::Made(esfGedellterPfeilU, MappedNotationParts(DentedArrowOutline, MirrorTopBottom))
            .InnerSized(0.183f, 0.0f, 0.636f, 0.617f),
        K::Made(esfGedellterPfeilL, MappedNotationParts(DentedArrowOutline, MirrorFallingDiagonal))
            .InnerSized(0.395f, 0.18f, 0.605f, 0.641f),
        K::Made(esfHerz, NotationParts(HeartOutline)).InnerSized(0.061f, 0.172f, 0.878f, 0.441f),
    };
}

} // namespace

// A further shape needs an outline function and a row in the list, and nothing has to change here.
// Its outline must end on its start point, as the heart does by leaving and reaching (0.499,
// 0.193); moving a start point therefore means editing the last segment too. The two braces share
// no points, so an edit to one does not reach the other. Their rectangles differ as well: the
// opening one ends at 0.257 + 0.308 = 0.565, which mirrored would start the closing one at 0.435,
// while that row starts at 0.458.
void RegisterAirlinerBraceShapes()
{
    // The list is complete before the catalogue is called, so an exception while a row is being
    // built leaves the catalogue as it was. The vector is a temporary that ends with this
    // statement; whatever the catalogue needs later has to be taken over during the call. The
    // outlines have a longer life, as they are static objects inside their functions and do not
    // belong to the list.
    RegisterCatalogueKinds(AirlinerBraceKinds());
}

} // namespace opv
