#include "shapes/catalogue/ShieldFrameShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/NotationKinds.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <functional>
#include <vector>

namespace opv {

namespace {

// The first quarter of the plaque with swelling sides and curled corner notches: the lower half
// of the right side, the bottom right notch and the right half of the bottom side.
const TOutlineNotation &Schild19FirstQuarter()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.5f)
        .C(1.0f, 0.566f, 0.999f, 0.628f, 0.996f, 0.685f)
        .C(0.993f, 0.742f, 0.988f, 0.802f, 0.981f, 0.866f)
        .C(0.976f, 0.903f, 0.958f, 0.915f, 0.929f, 0.903f)
        .C(0.938f, 0.911f, 0.941f, 0.922f, 0.938f, 0.935f)
        .C(0.935f, 0.948f, 0.925f, 0.956f, 0.908f, 0.959f)
        .C(0.842f, 0.975f, 0.774f, 0.986f, 0.706f, 0.991f)
        .C(0.638f, 0.996f, 0.57f, 0.999f, 0.5f, 1.0f);
    // clang-format on
    return outline;
}

// The first quarter of the scalloped plaque: half the right lobe, the corner piece reaching into
// the bottom right corner and half the bottom lobe.
const TOutlineNotation &Schild20FirstQuarter()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.5f)
        .C(1.0f, 0.534f, 0.992f, 0.565f, 0.977f, 0.594f)
        .C(0.962f, 0.623f, 0.943f, 0.645f, 0.919f, 0.661f)
        .C(0.927f, 0.667f, 0.936f, 0.674f, 0.944f, 0.681f)
        .C(0.953f, 0.689f, 0.959f, 0.699f, 0.962f, 0.711f)
        .C(0.966f, 0.764f, 0.965f, 0.813f, 0.958f, 0.857f)
        .C(0.951f, 0.901f, 0.943f, 0.946f, 0.933f, 0.992f)
        .C(0.893f, 0.995f, 0.853f, 0.997f, 0.814f, 0.999f)
        .C(0.775f, 1.0f, 0.733f, 0.994f, 0.689f, 0.981f)
        .C(0.678f, 0.976f, 0.67f, 0.968f, 0.665f, 0.957f)
        .C(0.66f, 0.946f, 0.655f, 0.934f, 0.651f, 0.922f)
        .C(0.635f, 0.947f, 0.613f, 0.966f, 0.586f, 0.979f)
        .C(0.559f, 0.993f, 0.53f, 0.996f, 0.5f, 0.99f);
    // clang-format on
    return outline;
}

// The first quarter of the plaque with swelling top and bottom edges: the lower half of the right
// tab, the lower straight side and the right half of the bottom edge.
const TOutlineNotation &Schild21FirstQuarter()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.5f)
        .C(1.0f, 0.557f, 0.996f, 0.596f, 0.989f, 0.617f)
        .C(0.982f, 0.639f, 0.974f, 0.652f, 0.966f, 0.659f)
        .C(0.958f, 0.665f, 0.95f, 0.668f, 0.943f, 0.67f)
        .C(0.936f, 0.671f, 0.933f, 0.68f, 0.933f, 0.697f)
        .L(0.933f, 0.912f)
        .C(0.874f, 0.912f, 0.828f, 0.917f, 0.795f, 0.926f)
        .C(0.762f, 0.935f, 0.733f, 0.945f, 0.706f, 0.956f)
        .C(0.679f, 0.967f, 0.651f, 0.978f, 0.621f, 0.986f)
        .C(0.592f, 0.996f, 0.551f, 1.0f, 0.499f, 1.0f);
    // clang-format on
    return outline;
}

// The first quarter of the cartouche: the right spike's lower flank, the bottom right lobe and the
// bottom spike's right flank.
const TOutlineNotation &Schild22FirstQuarter()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.994f, 0.499f)
        .C(0.977f, 0.52f, 0.952f, 0.534f, 0.92f, 0.54f)
        .C(0.887f, 0.547f, 0.871f, 0.564f, 0.871f, 0.589f)
        .C(0.871f, 0.622f, 0.881f, 0.652f, 0.901f, 0.682f)
        .C(0.921f, 0.711f, 0.94f, 0.741f, 0.958f, 0.77f)
        .C(0.976f, 0.8f, 0.988f, 0.83f, 0.994f, 0.861f)
        .C(1.0f, 0.892f, 0.989f, 0.925f, 0.96f, 0.96f)
        .C(0.925f, 0.988f, 0.892f, 1.0f, 0.861f, 0.994f)
        .C(0.83f, 0.988f, 0.8f, 0.976f, 0.771f, 0.958f)
        .C(0.742f, 0.939f, 0.713f, 0.92f, 0.684f, 0.9f)
        .C(0.655f, 0.88f, 0.624f, 0.87f, 0.593f, 0.87f)
        .C(0.564f, 0.87f, 0.547f, 0.886f, 0.54f, 0.919f)
        .C(0.532f, 0.952f, 0.52f, 0.977f, 0.501f, 0.993f);
    // clang-format on
    return outline;
}

// The first quarter of the ornate frame, counter-clockwise from the right spike up to the top
// spike, past the barbs and hooks beside the top right lobe.
const TOutlineNotation &Schild23FirstQuarter()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.934f, 0.499f)
        .C(0.885f, 0.476f, 0.855f, 0.451f, 0.844f, 0.424f)
        .C(0.833f, 0.397f, 0.859f, 0.338f, 0.922f, 0.248f)
        .C(0.907f, 0.261f, 0.899f, 0.263f, 0.897f, 0.256f)
        .C(0.895f, 0.249f, 0.898f, 0.242f, 0.904f, 0.235f)
        .C(0.926f, 0.206f, 0.944f, 0.175f, 0.956f, 0.142f)
        .C(0.969f, 0.109f, 0.966f, 0.08f, 0.947f, 0.055f)
        .C(0.921f, 0.035f, 0.892f, 0.032f, 0.859f, 0.044f)
        .C(0.827f, 0.057f, 0.795f, 0.075f, 0.765f, 0.1f)
        .C(0.758f, 0.105f, 0.751f, 0.106f, 0.744f, 0.104f)
        .C(0.737f, 0.101f, 0.739f, 0.093f, 0.752f, 0.078f)
        .C(0.662f, 0.141f, 0.603f, 0.167f, 0.576f, 0.156f)
        .C(0.549f, 0.145f, 0.524f, 0.115f, 0.501f, 0.066f);
    // clang-format on
    return outline;
}

// The first quarter of the plaque with domes: half the right tab, the bottom right lobe and half
// the bottom dome.
const TOutlineNotation &Schild24FirstQuarter()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.498f)
        .C(1.0f, 0.554f, 0.992f, 0.591f, 0.975f, 0.609f)
        .C(0.959f, 0.627f, 0.941f, 0.635f, 0.923f, 0.633f)
        .C(0.935f, 0.717f, 0.925f, 0.77f, 0.892f, 0.792f)
        .C(0.858f, 0.814f, 0.825f, 0.805f, 0.792f, 0.764f)
        .C(0.78f, 0.863f, 0.745f, 0.927f, 0.688f, 0.956f)
        .C(0.631f, 0.985f, 0.568f, 1.0f, 0.499f, 1.0f);
    // clang-format on
    return outline;
}

// The rectangle with a round boss between two notches on its top and bottom edges, clockwise from
// the bottom right corner.
const TOutlineNotation &Schild25Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 0.987f)
        .L(0.72f, 0.987f)
        .C(0.697f, 0.987f, 0.681f, 0.97f, 0.672f, 0.936f)
        .C(0.663f, 0.903f, 0.651f, 0.895f, 0.637f, 0.913f)
        .C(0.617f, 0.945f, 0.597f, 0.967f, 0.578f, 0.98f)
        .C(0.559f, 0.993f, 0.532f, 1.0f, 0.499f, 1.0f)
        .C(0.467f, 1.0f, 0.441f, 0.993f, 0.422f, 0.98f)
        .C(0.403f, 0.967f, 0.383f, 0.945f, 0.364f, 0.913f)
        .C(0.349f, 0.895f, 0.337f, 0.903f, 0.328f, 0.936f)
        .C(0.319f, 0.97f, 0.303f, 0.987f, 0.28f, 0.987f)
        .L(0.0f, 0.987f)
        .L(0.0f, 0.015f)
        .L(0.28f, 0.015f)
        .C(0.303f, 0.015f, 0.319f, 0.032f, 0.328f, 0.065f)
        .C(0.337f, 0.099f, 0.349f, 0.106f, 0.364f, 0.086f)
        .C(0.383f, 0.056f, 0.403f, 0.034f, 0.422f, 0.021f)
        .C(0.441f, 0.007f, 0.467f, 0.0f, 0.499f, 0.0f)
        .C(0.532f, 0.0f, 0.559f, 0.007f, 0.578f, 0.021f)
        .C(0.597f, 0.034f, 0.617f, 0.056f, 0.637f, 0.086f)
        .C(0.651f, 0.106f, 0.663f, 0.099f, 0.672f, 0.065f)
        .C(0.681f, 0.032f, 0.697f, 0.015f, 0.72f, 0.015f)
        .L(1.0f, 0.015f)
        .L(1.0f, 0.987f);
    // clang-format on
    return outline;
}

// The rectangle with a knob in a shallow recess on its top and bottom edges, counter-clockwise from
// the bottom right corner.
const TOutlineNotation &Schild26Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1.0f, 1.0f)
        .L(1.0f, 0.0f)
        .L(0.742f, 0.0f)
        .C(0.723f, 0.0f, 0.715f, 0.011f, 0.718f, 0.033f)
        .C(0.722f, 0.055f, 0.717f, 0.066f, 0.703f, 0.066f)
        .L(0.555f, 0.066f)
        .C(0.555f, 0.032f, 0.537f, 0.014f, 0.502f, 0.014f)
        .C(0.463f, 0.014f, 0.444f, 0.032f, 0.444f, 0.066f)
        .L(0.298f, 0.066f)
        .C(0.284f, 0.066f, 0.279f, 0.055f, 0.282f, 0.033f)
        .C(0.285f, 0.011f, 0.276f, 0.0f, 0.255f, 0.0f)
        .L(0.0f, 0.0f)
        .L(0.0f, 1.0f)
        .L(0.255f, 1.0f)
        .C(0.276f, 1.0f, 0.285f, 0.989f, 0.282f, 0.966f)
        .C(0.279f, 0.943f, 0.284f, 0.931f, 0.298f, 0.931f)
        .L(0.444f, 0.931f)
        .C(0.444f, 0.968f, 0.463f, 0.986f, 0.502f, 0.986f)
        .C(0.537f, 0.986f, 0.555f, 0.968f, 0.555f, 0.931f)
        .L(0.703f, 0.931f)
        .C(0.717f, 0.931f, 0.722f, 0.943f, 0.718f, 0.966f)
        .C(0.715f, 0.989f, 0.723f, 1.0f, 0.742f, 1.0f)
        .L(1.0f, 1.0f);
    // clang-format on
    return outline;
}

// The panel with brace edges at the top and bottom. The straight sides are no parts: the outline
// breaks after the top brace and closes after the bottom one, and the rebuilt path joins both.
const TOutlineNotation &Schild27Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.0f, 0.2f)
        .C(0.0f, -0.2f, 0.5f, 0.2f, 0.5f, 0.0f)
        .C(0.5f, 0.2f, 1.0f, -0.2f, 1.0f, 0.2f)
        .M(1.0f, 0.8f)
        .C(1.0f, 1.2f, 0.5f, 0.8f, 0.5f, 1.0f)
        .C(0.5f, 0.8f, 0.0f, 1.2f, 0.0f, 0.8f);
    // clang-format on
    return outline;
}

// The panel with brace edges at the top and bottom and a pointed tip on each side.
const TOutlineNotation &Schild28Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.1f, 0.2f)
        .C(0.1f, -0.2f, 0.5f, 0.2f, 0.5f, 0.0f)
        .C(0.5f, 0.2f, 0.9f, -0.2f, 0.9f, 0.2f)
        .C(0.9f, 0.3f, 0.9f, 0.5f, 1.0f, 0.5f)
        .C(0.9f, 0.5f, 0.9f, 0.7f, 0.9f, 0.8f)
        .C(0.9f, 1.2f, 0.5f, 0.8f, 0.5f, 1.0f)
        .C(0.5f, 0.8f, 0.1f, 1.2f, 0.1f, 0.8f)
        .C(0.1f, 0.7f, 0.1f, 0.5f, 0.0f, 0.5f)
        .C(0.1f, 0.5f, 0.1f, 0.3f, 0.1f, 0.2f);
    // clang-format on
    return outline;
}

// The panel with brace edges at the top and bottom, rounded corners and straight sides.
const TOutlineNotation &Schild29Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.1f, 0.2f)
        .C(0.1f, -0.2f, 0.5f, 0.2f, 0.5f, 0.0f)
        .C(0.5f, 0.2f, 0.9f, -0.2f, 0.9f, 0.2f)
        .C(Computed(0.9, ArcOf01), 0.2f, 1.0f, Computed(0.3, -ArcOf01), 1.0f, 0.3f)
        .L(1.0f, 0.7f)
        .C(1.0f, Computed(0.7, ArcOf01), Computed(0.9, ArcOf01), 0.8f, 0.9f, 0.8f)
        .C(0.9f, 1.2f, 0.5f, 0.8f, 0.5f, 1.0f)
        .C(0.5f, 0.8f, 0.1f, 1.2f, 0.1f, 0.8f)
        .C(Computed(0.1, -ArcOf01), 0.8f, 0.0f, Computed(0.7, ArcOf01), 0.0f, 0.7f)
        .L(0.0f, 0.3f)
        .C(0.0f, Computed(0.3, -ArcOf01), Computed(0.1, -ArcOf01), 0.2f, 0.1f, 0.2f);
    // clang-format on
    return outline;
}

// The panel with brace edges at the top and bottom, rounded corners and a half-round knob on each
// side.
const TOutlineNotation &Schild30Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.2f, 0.2f)
        .C(0.2f, -0.2f, 0.5f, 0.2f, 0.5f, 0.0f)
        .C(0.5f, 0.2f, 0.8f, -0.2f, 0.8f, 0.2f)
        .C(Computed(0.8, ArcOf01), 0.2f, 0.9f, Computed(0.3, -ArcOf01), 0.9f, 0.3f)
        .L(0.9f, 0.4f)
        .C(Computed(0.9, ArcOf01), 0.4f, 1.0f, Computed(0.5, -ArcOf01), 1.0f, 0.5f)
        .C(1.0f, Computed(0.5, ArcOf01), Computed(0.9, ArcOf01), 0.6f, 0.9f, 0.6f)
        .L(0.9f, 0.7f)
        .C(0.9f, Computed(0.7, ArcOf01), Computed(0.8, ArcOf01), 0.8f, 0.8f, 0.8f)
        .C(0.8f, 1.2f, 0.5f, 0.8f, 0.5f, 1.0f)
        .C(0.5f, 0.8f, 0.2f, 1.2f, 0.2f, 0.8f)
        .C(Computed(0.2, -ArcOf01), 0.8f, 0.1f, Computed(0.7, ArcOf01), 0.1f, 0.7f)
        .L(0.1f, 0.6f)
        .C(Computed(0.1, -ArcOf01), 0.6f, 0.0f, Computed(0.5, ArcOf01), 0.0f, 0.5f)
        .C(0.0f, Computed(0.5, -ArcOf01), Computed(0.1, -ArcOf01), 0.4f, 0.1f, 0.4f)
        .L(0.1f, 0.3f)
        .C(0.1f, Computed(0.3, -ArcOf01), Computed(0.2, -ArcOf01), 0.2f, 0.2f, 0.2f);
    // clang-format on
    return outline;
}

// The panel with brace edges on all four sides.
const TOutlineNotation &Schild31Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.1f, 0.1f)
        .C(0.1f, -0.1f, 0.5f, 0.1f, 0.5f, 0.0f)
        .C(0.5f, 0.1f, 0.9f, -0.1f, 0.9f, 0.1f)
        .C(1.1f, 0.1f, 0.9f, 0.5f, 1.0f, 0.5f)
        .C(0.9f, 0.5f, 1.1f, 0.9f, 0.9f, 0.9f)
        .C(0.9f, 1.1f, 0.5f, 0.9f, 0.5f, 1.0f)
        .C(0.5f, 0.9f, 0.1f, 1.1f, 0.1f, 0.9f)
        .C(-0.1f, 0.9f, 0.1f, 0.5f, 0.0f, 0.5f)
        .C(0.1f, 0.5f, -0.1f, 0.1f, 0.1f, 0.1f);
    // clang-format on
    return outline;
}

// The panel with brace edges at the left and right and a pointed tip on the top and bottom edges.
const TOutlineNotation &Schild33Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.2f, 0.1f)
        .C(0.4f, 0.1f, 0.5f, 0.1f, 0.5f, 0.0f)
        .C(0.5f, 0.1f, 0.6f, 0.1f, 0.8f, 0.1f)
        .C(1.2f, 0.1f, 0.8f, 0.5f, 1.0f, 0.5f)
        .C(0.8f, 0.5f, 1.2f, 0.9f, 0.8f, 0.9f)
        .C(0.6f, 0.9f, 0.5f, 0.9f, 0.5f, 1.0f)
        .C(0.5f, 0.9f, 0.4f, 0.9f, 0.2f, 0.9f)
        .C(-0.2f, 0.9f, 0.2f, 0.5f, 0.0f, 0.5f)
        .C(0.2f, 0.5f, -0.2f, 0.1f, 0.2f, 0.1f);
    // clang-format on
    return outline;
}

// The heraldic shield, clockwise from the left end of its flat top.
const TOutlineNotation &Schild34Outline()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.066f, 0.0f)
        .C(0.213f, 0.0f, 0.355f, 0.0f, 0.493f, 0.0f)
        .C(0.63f, 0.0f, 0.773f, 0.0f, 0.92f, 0.0f)
        .C(0.918f, 0.027f, 0.924f, 0.051f, 0.938f, 0.071f)
        .C(0.952f, 0.091f, 0.973f, 0.103f, 1.0f, 0.106f)
        .C(0.994f, 0.193f, 0.979f, 0.283f, 0.955f, 0.376f)
        .C(0.931f, 0.47f, 0.899f, 0.558f, 0.857f, 0.641f)
        .C(0.815f, 0.724f, 0.764f, 0.797f, 0.705f, 0.861f)
        .C(0.646f, 0.926f, 0.578f, 0.972f, 0.502f, 1.0f)
        .C(0.33f, 0.919f, 0.207f, 0.801f, 0.132f, 0.644f)
        .C(0.058f, 0.488f, 0.014f, 0.309f, 0.0f, 0.106f)
        .C(0.019f, 0.104f, 0.035f, 0.09f, 0.049f, 0.064f)
        .C(0.063f, 0.037f, 0.069f, 0.016f, 0.066f, 0.0f);
    // clang-format on
    return outline;
}

// A frame of four like quarters from its first, which runs from the middle of the right side to
// the middle of the bottom (or, counter-clockwise, the top) side: the second quarter is the first
// mirrored left to right and run backward, the third the first turned half way round, the fourth
// the first mirrored top to bottom and run backward. The quarters are drawn by hand and meet only
// within a few thousandths, so each one begins where the one before it ended and the last ends at
// the start.
TOutlineNotation FourQuarters(const TOutlineNotation &First)
{
    return JoinedOutline({First, First.Mapped(MirrorLeftRight).Reversed(), First.Mapped(Turn180),
                          First.Mapped(MirrorTopBottom).Reversed()});
}

std::function<void(TGPExtPolygon &)> FramedBy(TNotationSource FirstQuarter)
{
    return [FirstQuarter](TGPExtPolygon &Outline) {
        FourQuarters(FirstQuarter()).AddTo(Outline);
    };
}

// The ornate frames, the brace-edged panels (the only shields that warp text: between their
// brace edges, and where they have four, both ways) and the heraldic shield.
std::vector<TCatalogueKind> ShieldFrameKinds()
{
    using K = TCatalogueKind;
    return {
        K::Made(esfSchild19, FramedBy(Schild19FirstQuarter))
            .InnerSized(0.028f, 0.101f, 0.945f, 0.798f),
        K::Made(esfSchild20, FramedBy(Schild20FirstQuarter))
            .InnerSized(0.075f, 0.068f, 0.85f, 0.864f),
        K::Made(esfSchild21, FramedBy(Schild21FirstQuarter))
            .InnerSized(0.06f, 0.068f, 0.88f, 0.864f),
        K::Made(esfSchild22, FramedBy(Schild22FirstQuarter))
            .InnerSized(0.124f, 0.12f, 0.753f, 0.759f),
        K::Made(esfSchild23, FramedBy(Schild23FirstQuarter))
            .InnerSized(0.155f, 0.152f, 0.69f, 0.695f),
        K::Made(esfSchild24, FramedBy(Schild24FirstQuarter))
            .InnerSized(0.078f, 0.231f, 0.844f, 0.537f),
        K::Made(esfSchild25, NotationParts(Schild25Outline)).InnerSized(0.0f, 0.095f, 1.0f, 0.811f),
        K::Made(esfSchild26, NotationParts(Schild26Outline)).InnerSized(0.0f, 0.059f, 1.0f, 0.885f),
        K::Made(esfSchild27, NotationParts(Schild27Outline))
            .Warp(edkHorz)
            .Sides({0, 1}, {}, {2, 3}, {})
            .InnerSized(0.016f, 0.059f, 0.963f, 0.885f),
        K::Made(esfSchild28, NotationParts(Schild28Outline))
            .Warp(edkBoth)
            .Sides({0, 1}, {2, 3}, {4, 5}, {6, 7})
            .InnerSized(0.12f, 0.058f, 0.761f, 0.885f),
        // The rounded corners belong to the sides, not to the braces.
        K::Made(esfSchild29, NotationParts(Schild29Outline))
            .Warp(edkBoth)
            .Sides({0, 1}, {2, 3, 4}, {5, 6}, {7, 8, 9})
            .InnerSized(0.024f, 0.22f, 0.952f, 0.56f),
        K::Made(esfSchild30, NotationParts(Schild30Outline))
            .Warp(edkBoth)
            .Sides({0, 1}, {2, 3, 4, 5, 6, 7}, {8, 9}, {10, 11, 12, 13, 14, 15})
            .InnerSized(0.115f, 0.22f, 0.771f, 0.56f),
        K::Made(esfSchild31, NotationParts(Schild31Outline))
            .Warp(edkBoth)
            .Sides({0, 1}, {2, 3}, {4, 5}, {6, 7})
            .InnerSized(0.042f, 0.106f, 0.917f, 0.788f),
        // The panel of kind 27 turned a quarter clockwise, its breaks with it: the braces become
        // the right and left sides, the joins the straight bottom and top.
        K::Made(esfSchild32, MappedNotationParts(Schild27Outline, TurnClockwise))
            .Warp(edkVert)
            .Sides({}, {0, 1}, {}, {2, 3})
            .InnerSized(0.055f, 0.0f, 0.889f, 1.0f),
        K::Made(esfSchild33, NotationParts(Schild33Outline))
            .Warp(edkBoth)
            .Sides({0, 1}, {2, 3}, {4, 5}, {6, 7})
            .InnerSized(0.055f, 0.124f, 0.889f, 0.751f),
        K::Made(esfSchild34, NotationParts(Schild34Outline))
            .InnerSized(0.11f, 0.0f, 0.779f, 0.688f),
    };
}

} // namespace

void RegisterShieldFrameShapes()
{
    RegisterCatalogueKinds(ShieldFrameKinds());
}

} // namespace opv
