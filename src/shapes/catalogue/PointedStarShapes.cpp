#include "shapes/catalogue/PointedStarShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace pointed {

// The right half of the burst of fifteen rays, from the top tip to the inner corner on the axis at
// the bottom.
const TOutlineNotation &Stern105Rechts()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0)
        .L(0.545f, 0.353f)
        .L(0.654f, 0.239f)
        .L(0.59f, 0.417f)
        .L(0.76f, 0.321f)
        .L(0.621f, 0.445f)
        .L(1, 0.326f)
        .L(0.625f, 0.524f)
        .L(0.791f, 0.536f)
        .L(0.625f, 0.573f)
        .L(0.76f, 0.704f)
        .L(0.576f, 0.623f)
        .L(0.867f, 1)
        .L(0.539f, 0.662f)
        .L(0.584f, 0.911f)
        .L(0.5f, 0.699f);
    // clang-format on
    return outline;
}

// The left half is the right one mirrored, run on from the bottom back to the top tip.
const TOutlineNotation &Stern105()
{
    static const TOutlineNotation outline = [] {
        const TOutlineNotation left = Stern105Rechts().Mapped(MirrorLeftRight).Reversed();
        return Joined({&Stern105Rechts(), &left});
    }();
    return outline;
}

// The five-armed pinwheel star, each arm a straight side out to its tip and two curves back,
// bulging outwards; the arms are alike but drawn each on its own.
const TOutlineNotation &Stern106()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.793f, 0.581f)
        .L(0.979f, 0.829f)
        .C(0.92f, 0.839f, 0.853f, 0.841f, 0.78f, 0.835f)
        .C(0.707f, 0.83f, 0.63f, 0.802f, 0.549f, 0.751f)
        .L(0.359f, 1)
        .C(0.331f, 0.95f, 0.308f, 0.89f, 0.292f, 0.821f)
        .C(0.275f, 0.752f, 0.278f, 0.672f, 0.303f, 0.581f)
        .L(0, 0.477f)
        .C(0.042f, 0.437f, 0.094f, 0.4f, 0.156f, 0.364f)
        .C(0.219f, 0.329f, 0.298f, 0.309f, 0.394f, 0.303f)
        .L(0.394f, 0)
        .C(0.449f, 0.025f, 0.504f, 0.061f, 0.56f, 0.106f)
        .C(0.616f, 0.152f, 0.663f, 0.218f, 0.699f, 0.303f)
        .L(1, 0.218f)
        .C(0.993f, 0.274f, 0.975f, 0.335f, 0.947f, 0.399f)
        .C(0.919f, 0.462f, 0.867f, 0.523f, 0.793f, 0.581f);
    // clang-format on
    return outline;
}

// Mirrored part for part in the same order, so it runs counter-clockwise.
const TOutlineNotation &Stern107()
{
    static const TOutlineNotation outline = Stern106().Mapped(MirrorLeftRight);
    return outline;
}

// Eight points with flat-bottomed valleys, from the inner corner right of the top tip; the inner
// corners lie 0.308 from the centre, ten degrees either side of each valley's middle.
const TOutlineNotation &Stern108()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.566f, 0.2f)
        .L(0.668f, 0.24f)
        .L(0.856f, 0.155f)
        .L(0.764f, 0.341f)
        .L(0.802f, 0.444f)
        .L(1, 0.513f)
        .L(0.801f, 0.567f)
        .L(0.76f, 0.665f)
        .L(0.846f, 0.863f)
        .L(0.665f, 0.76f)
        .L(0.567f, 0.801f)
        .L(0.502f, 1)
        .L(0.433f, 0.801f)
        .L(0.335f, 0.76f)
        .L(0.142f, 0.852f)
        .L(0.24f, 0.665f)
        .L(0.199f, 0.567f)
        .L(0, 0.499f)
        .L(0.199f, 0.433f)
        .L(0.24f, 0.335f)
        .L(0.156f, 0.141f)
        .L(0.335f, 0.24f)
        .L(0.433f, 0.199f)
        .L(0.502f, 0)
        .L(0.566f, 0.2f);
    // clang-format on
    return outline;
}

// The top arm of the cross with three-pointed arms, from the concave corner (0.3, 0.3).
const TOutlineNotation &Stern109Arm()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.3f, 0.3f)
        .L(0.3f, 0.05f)
        .L(0.4f, 0.1f)
        .L(0.5f, 0)
        .L(0.6f, 0.1f)
        .L(0.7f, 0.05f)
        .L(0.7f, 0.3f);
    // clang-format on
    return outline;
}

// The right, bottom and left arms are the top arm turned.
const TOutlineNotation &Stern109()
{
    static const TOutlineNotation outline = TurnedCopies(Stern109Arm(), {0, 90, 180, 270});
    return outline;
}

// The cross whose arms end in two points each, from the concave corner (0.33, 0.33).
const TOutlineNotation &Stern110()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.33f, 0.33f)
        .L(0.33f, 0)
        .L(0.5f, 0.17f)
        .L(0.67f, 0)
        .L(0.67f, 0.33f)
        .L(1, 0.33f)
        .L(0.83f, 0.5f)
        .L(1, 0.67f)
        .L(0.67f, 0.67f)
        .L(0.67f, 1)
        .L(0.5f, 0.83f)
        .L(0.33f, 1)
        .L(0.33f, 0.67f)
        .L(0, 0.67f)
        .L(0.17f, 0.5f)
        .L(0, 0.33f)
        .L(0.33f, 0.33f);
    // clang-format on
    return outline;
}

// The four-pointed star with concave sides, from the right point.
const TOutlineNotation &Stern111()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.5f)
        .C(0.825f, 0.499f, 0.7f, 0.547f, 0.624f, 0.644f)
        .C(0.549f, 0.741f, 0.508f, 0.86f, 0.502f, 1)
        .C(0.496f, 0.86f, 0.454f, 0.741f, 0.376f, 0.642f)
        .C(0.298f, 0.544f, 0.172f, 0.496f, 0, 0.498f)
        .C(0.172f, 0.498f, 0.298f, 0.45f, 0.376f, 0.354f)
        .C(0.454f, 0.257f, 0.496f, 0.139f, 0.502f, 0)
        .C(0.508f, 0.139f, 0.549f, 0.258f, 0.624f, 0.355f)
        .C(0.7f, 0.452f, 0.825f, 0.5f, 1, 0.5f);
    // clang-format on
    return outline;
}

// The eight-pointed star whose diagonal rays are the longest, from the right tip.
const TOutlineNotation &Stern112()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.5f)
        .L(0.58f, 0.572f)
        .L(0.859f, 1)
        .L(0.557f, 0.678f)
        .L(0.5f, 0.976f)
        .L(0.444f, 0.678f)
        .L(0.143f, 1)
        .L(0.42f, 0.572f)
        .L(0, 0.5f)
        .L(0.42f, 0.432f)
        .L(0.143f, 0)
        .L(0.444f, 0.323f)
        .L(0.5f, 0.024f)
        .L(0.557f, 0.323f)
        .L(0.859f, 0)
        .L(0.58f, 0.432f)
        .L(1, 0.5f);
    // clang-format on
    return outline;
}

// The compass star, from the right tip.
const TOutlineNotation &Stern113()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.5f)
        .L(0.696f, 0.557f)
        .L(0.74f, 0.689f)
        .L(0.575f, 0.644f)
        .L(0.498f, 1)
        .L(0.418f, 0.644f)
        .L(0.259f, 0.689f)
        .L(0.301f, 0.557f)
        .L(0, 0.5f)
        .L(0.301f, 0.445f)
        .L(0.259f, 0.313f)
        .L(0.418f, 0.358f)
        .L(0.498f, 0)
        .L(0.575f, 0.358f)
        .L(0.74f, 0.313f)
        .L(0.696f, 0.445f)
        .L(1, 0.5f);
    // clang-format on
    return outline;
}

// One eighth of the eight-armed star: the top tip, the shoulder, the valley corner, the shoulder of
// the next arm, to the next tip.
const TOutlineNotation &Stern114Achtel()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0)
        .L(0.6f, 0.09f)
        .L(0.6f, 0.26f)
        .L(0.719f, 0.139f)
        .L(0.855f, 0.145f);
    // clang-format on
    return outline;
}

// Each further eighth is the first turned by a further 45 degrees.
const TOutlineNotation &Stern114()
{
    static const TOutlineNotation outline
        = TurnedCopies(Stern114Achtel(), {0, 45, 90, 135, 180, 225, 270, 315});
    return outline;
}

// The forked top point and the valley to its right.
const TOutlineNotation &Stern115Achtel()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.463f, 0)
        .L(0.5f, 0.039f)
        .L(0.537f, 0)
        .C(0.55f, 0.095f, 0.583f, 0.153f, 0.634f, 0.175f)
        .C(0.686f, 0.198f, 0.75f, 0.18f, 0.826f, 0.123f);
    // clang-format on
    return outline;
}

// The outline begins with the eighth turned by 45 degrees, at the first outer corner of the upper
// right point, and ends with the top point itself.
const TOutlineNotation &Stern115()
{
    static const TOutlineNotation outline
        = TurnedCopies(Stern115Achtel(), {45, 90, 135, 180, 225, 270, 315, 0});
    return outline;
}

// The lopsided five-pointed star whose longest point reaches the lower right corner, from the top
// tip.
const TOutlineNotation &Stern116()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.485f, 0)
        .L(0.661f, 0.383f)
        .L(0.92f, 0.447f)
        .L(0.661f, 0.586f)
        .L(1, 1)
        .L(0.551f, 0.712f)
        .L(0.335f, 0.91f)
        .L(0.44f, 0.586f)
        .L(0, 0.379f)
        .L(0.435f, 0.379f)
        .L(0.485f, 0);
    // clang-format on
    return outline;
}

// Mirrored part for part in the same order, so it runs counter-clockwise.
const TOutlineNotation &Stern117()
{
    static const TOutlineNotation outline = Stern116().Mapped(MirrorLeftRight);
    return outline;
}

// Every star takes text in a fixed box over its body; the mirrored ones keep boxes of their own.
std::vector<TCatalogueKind> Kinds()
{
    return {
        WrittenKind(esfStern105, Stern105).InnerSized(0.38f, 0.417f, 0.244f, 0.205f),
        WrittenKind(esfStern106, Stern106).InnerSized(0.3f, 0.307f, 0.496f, 0.452f),
        WrittenKind(esfStern107, Stern107).InnerSized(0.202f, 0.303f, 0.494f, 0.452f),
        WrittenKind(esfStern108, Stern108).InnerSized(0.237f, 0.225f, 0.524f, 0.537f),
        WrittenKind(esfStern109, Stern109).InnerSized(0.3f, 0.3f, 0.4f, 0.4f),
        WrittenKind(esfStern110, Stern110).InnerSized(0.33f, 0.33f, 0.34f, 0.34f),
        WrittenKind(esfStern111, Stern111).InnerSized(0.373f, 0.343f, 0.252f, 0.301f),
        WrittenKind(esfStern112, Stern112).InnerSized(0.397f, 0.316f, 0.206f, 0.368f),
        WrittenKind(esfStern113, Stern113).InnerSized(0.296f, 0.359f, 0.4f, 0.285f),
        WrittenKind(esfStern114, Stern114).InnerSized(0.258f, 0.26f, 0.483f, 0.485f),
        WrittenKind(esfStern115, Stern115).InnerSized(0.181f, 0.183f, 0.634f, 0.635f),
        WrittenKind(esfStern116, Stern116).InnerSized(0.432f, 0.377f, 0.232f, 0.336f),
        WrittenKind(esfStern117, Stern117).InnerSized(0.338f, 0.377f, 0.229f, 0.336f),
    };
}

} // namespace pointed
} // namespace

void RegisterPointedStarShapes()
{
    RegisterCatalogueKinds(pointed::Kinds());
}

} // namespace opv
