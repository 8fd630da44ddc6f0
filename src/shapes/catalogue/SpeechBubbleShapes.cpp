#include "shapes/catalogue/SpeechBubbleShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace bubbles {

// The rectangular bubble, from the top left corner; the tail under the right half is the fourth and
// fifth part.
const TOutlineNotation &SprechBlase07()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0, 0)
        .L(1, 0)
        .L(1, 0.681f)
        .L(0.777f, 0.681f)
        .L(0.465f, 1)
        .L(0.566f, 0.681f)
        .L(0, 0.681f)
        .L(0, 0);
    // clang-format on
    return outline;
}

// Mirrored part for part, so it runs counter-clockwise.
const TOutlineNotation &SprechBlase08()
{
    static const TOutlineNotation outline = SprechBlase07().Mapped(MirrorLeftRight);
    return outline;
}

// The bubble with rounded corners, tail first from the right end of its base; each corner is two
// curves meeting on its diagonal.
const TOutlineNotation &SprechBlase09()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.786f, 0.709f)
        .L(0.511f, 1)
        .L(0.621f, 0.709f)
        .L(0.232f, 0.709f)
        .C(0.168f, 0.709f, 0.114f, 0.692f, 0.068f, 0.658f)
        .C(0.023f, 0.625f, 0, 0.584f, 0, 0.535f)
        .L(0, 0.173f)
        .C(0, 0.126f, 0.023f, 0.086f, 0.068f, 0.051f)
        .C(0.114f, 0.017f, 0.168f, 0, 0.232f, 0)
        .L(0.769f, 0)
        .C(0.833f, 0, 0.888f, 0.017f, 0.933f, 0.051f)
        .C(0.978f, 0.086f, 1, 0.126f, 1, 0.173f)
        .L(1, 0.535f)
        .C(1, 0.58f, 0.979f, 0.62f, 0.937f, 0.656f)
        .C(0.895f, 0.691f, 0.844f, 0.709f, 0.786f, 0.709f);
    // clang-format on
    return outline;
}

// Mirrored part for part, so it runs counter-clockwise.
const TOutlineNotation &SprechBlase10()
{
    static const TOutlineNotation outline = SprechBlase09().Mapped(MirrorLeftRight);
    return outline;
}

// The rounded bubble with a curved tail leaving its lower right corner, from the inner end of the
// tail's base.
const TOutlineNotation &SprechBlase11()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.618f, 0.738f)
        .L(0.164f, 0.738f)
        .C(0.119f, 0.738f, 0.08f, 0.726f, 0.048f, 0.702f)
        .C(0.016f, 0.678f, 0, 0.65f, 0, 0.618f)
        .L(0, 0.118f)
        .C(0, 0.086f, 0.016f, 0.059f, 0.048f, 0.035f)
        .C(0.08f, 0.012f, 0.119f, 0, 0.164f, 0)
        .L(0.839f, 0)
        .C(0.892f, 0, 0.932f, 0.011f, 0.959f, 0.034f)
        .C(0.986f, 0.056f, 1, 0.084f, 1, 0.118f)
        .L(1, 0.618f)
        .C(1, 0.651f, 0.985f, 0.68f, 0.956f, 0.703f)
        .C(0.926f, 0.727f, 0.886f, 0.739f, 0.836f, 0.74f)
        .C(0.832f, 0.807f, 0.809f, 0.86f, 0.769f, 0.899f)
        .C(0.728f, 0.939f, 0.659f, 0.972f, 0.561f, 1)
        .C(0.613f, 0.954f, 0.647f, 0.906f, 0.663f, 0.855f)
        .C(0.679f, 0.804f, 0.665f, 0.765f, 0.618f, 0.738f);
    // clang-format on
    return outline;
}

// Mirrored part for part, so it runs counter-clockwise.
const TOutlineNotation &SprechBlase12()
{
    static const TOutlineNotation outline = SprechBlase11().Mapped(MirrorLeftRight);
    return outline;
}

// The oval bubble, tail first from the right end of its base.
const TOutlineNotation &SprechBlase13()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.408f, 0.635f)
        .L(0.314f, 1)
        .L(0.218f, 0.635f)
        .C(0.152f, 0.635f, 0.099f, 0.606f, 0.059f, 0.549f)
        .C(0.02f, 0.491f, 0, 0.417f, 0, 0.327f)
        .C(0, 0.237f, 0.023f, 0.16f, 0.07f, 0.096f)
        .C(0.117f, 0.032f, 0.174f, 0, 0.24f, 0)
        .L(0.76f, 0)
        .C(0.825f, 0, 0.881f, 0.032f, 0.929f, 0.096f)
        .C(0.976f, 0.16f, 1, 0.237f, 1, 0.327f)
        .C(1, 0.417f, 0.976f, 0.491f, 0.927f, 0.549f)
        .C(0.878f, 0.606f, 0.829f, 0.635f, 0.778f, 0.635f)
        .L(0.408f, 0.635f);
    // clang-format on
    return outline;
}

// Mirrored part for part, so it runs counter-clockwise.
const TOutlineNotation &SprechBlase14()
{
    static const TOutlineNotation outline = SprechBlase13().Mapped(MirrorLeftRight);
    return outline;
}

// The octagonal bubble, from the upper end of the right side, downwards first.
const TOutlineNotation &SprechBlase15()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.177f)
        .L(1, 0.478f)
        .L(0.822f, 0.637f)
        .L(0.462f, 0.637f)
        .L(0.462f, 1)
        .L(0.286f, 0.637f)
        .L(0.176f, 0.637f)
        .L(0, 0.49f)
        .L(0, 0.177f)
        .L(0.206f, 0)
        .L(0.816f, 0)
        .L(1, 0.177f);
    // clang-format on
    return outline;
}

// The octagonal bubble with its tail right of the middle, drawn on its own: its body ends at 0.627
// and its corners are cut elsewhere than those of the other octagon.
const TOutlineNotation &SprechBlase16()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0, 0.187f)
        .L(0.183f, 0)
        .L(0.788f, 0)
        .L(1, 0.187f)
        .L(1, 0.481f)
        .L(0.788f, 0.627f)
        .L(0.712f, 0.627f)
        .L(0.532f, 1)
        .L(0.532f, 0.627f)
        .L(0.183f, 0.627f)
        .L(0, 0.481f)
        .L(0, 0.187f);
    // clang-format on
    return outline;
}

// Text fills each bubble's body from side to side and stays above the tail, but for the second
// octagon, whose text box reaches 0.01 into the top of the tail.
std::vector<TCatalogueKind> Kinds()
{
    return {
        WrittenKind(esfSprechBlase07, SprechBlase07).InnerSized(0, 0, 1, 0.681f),
        WrittenKind(esfSprechBlase08, SprechBlase08).InnerSized(0, 0, 1, 0.681f),
        WrittenKind(esfSprechBlase09, SprechBlase09).InnerSized(0, 0, 1, 0.709f),
        WrittenKind(esfSprechBlase10, SprechBlase10).InnerSized(0, 0, 1, 0.709f),
        WrittenKind(esfSprechBlase11, SprechBlase11).InnerSized(0, 0, 1, 0.738f),
        WrittenKind(esfSprechBlase12, SprechBlase12).InnerSized(0, 0, 1, 0.738f),
        WrittenKind(esfSprechBlase13, SprechBlase13).InnerSized(0, 0, 1, 0.635f),
        WrittenKind(esfSprechBlase14, SprechBlase14).InnerSized(0, 0, 1, 0.635f),
        WrittenKind(esfSprechBlase15, SprechBlase15).InnerSized(0, 0, 1, 0.637f),
        WrittenKind(esfSprechBlase16, SprechBlase16).InnerSized(0, 0, 1, 0.637f),
    };
}

} // namespace bubbles
} // namespace

void RegisterSpeechBubbleShapes()
{
    RegisterCatalogueKinds(bubbles::Kinds());
}

} // namespace opv
