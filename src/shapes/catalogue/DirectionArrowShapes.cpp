#include "shapes/catalogue/DirectionArrowShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace arrows {

// Each direction is named after where the tip points. The diagonals are drawn on their own, not
// turned from an axis arrow: their tip is a corner and their strokes lie along the two sides there.

// The cross pattee, from the right end of the top arm's edge: each arm a straight end with a short
// shoulder at either side and concave flanks in to the centre.
const TOutlineNotation &Kreuz2()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.854f, 0)
        .L(0.854f, 0.033f)
        .C(0.662f, 0.107f, 0.556f, 0.251f, 0.534f, 0.466f)
        .C(0.749f, 0.444f, 0.893f, 0.338f, 0.967f, 0.146f)
        .L(1, 0.146f)
        .L(1, 0.854f)
        .L(0.967f, 0.854f)
        .C(0.891f, 0.663f, 0.747f, 0.556f, 0.534f, 0.534f)
        .C(0.556f, 0.748f, 0.662f, 0.892f, 0.854f, 0.966f)
        .L(0.854f, 1)
        .L(0.146f, 1)
        .L(0.146f, 0.966f)
        .C(0.338f, 0.893f, 0.444f, 0.749f, 0.466f, 0.534f)
        .C(0.251f, 0.557f, 0.107f, 0.663f, 0.034f, 0.854f)
        .L(0, 0.854f)
        .L(0, 0.146f)
        .L(0.034f, 0.146f)
        .C(0.108f, 0.338f, 0.252f, 0.444f, 0.466f, 0.466f)
        .C(0.444f, 0.251f, 0.338f, 0.106f, 0.146f, 0.033f)
        .L(0.146f, 0)
        .L(0.854f, 0);
    // clang-format on
    return outline;
}

// The slim arrow pointing up, from its tip.
const TOutlineNotation &Pfeil02O()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0)
        .L(1, 0.446f)
        .L(1, 0.613f)
        .L(0.567f, 0.227f)
        .L(0.567f, 1)
        .L(0.433f, 1)
        .L(0.433f, 0.227f)
        .L(0, 0.613f)
        .L(0, 0.446f)
        .L(0.5f, 0);
    // clang-format on
    return outline;
}

// The slim arrow pointing up and right, from the outer end of the stroke on the right side.
const TOutlineNotation &Pfeil02OR()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.841f)
        .L(0.842f, 1)
        .L(0.842f, 0.271f)
        .L(0.112f, 1)
        .L(0, 0.888f)
        .L(0.729f, 0.158f)
        .L(0, 0.158f)
        .L(0.158f, 0)
        .L(1, 0)
        .L(1, 0.841f);
    // clang-format on
    return outline;
}

// Turned a quarter clockwise, but begun one part later, on the bottom side.
const TOutlineNotation &Pfeil02R()
{
    static const TOutlineNotation outline = Pfeil02O().Mapped(TurnClockwise).StartingAt(1);
    return outline;
}

// The slim arrow pointing down and right, from the outer end of the stroke on the bottom side.
const TOutlineNotation &Pfeil02UR()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.158f, 1)
        .L(0, 0.841f)
        .L(0.729f, 0.841f)
        .L(0, 0.112f)
        .L(0.112f, 0)
        .L(0.841f, 0.729f)
        .L(0.842f, 0)
        .L(1, 0.158f)
        .L(1, 1)
        .L(0.158f, 1);
    // clang-format on
    return outline;
}

// Turned half round, from its tip.
const TOutlineNotation &Pfeil02U()
{
    static const TOutlineNotation outline = Pfeil02O().Mapped(Turn180);
    return outline;
}

// The arrow pointing down and right mirrored and run backwards, from the tip.
const TOutlineNotation &Pfeil02UL()
{
    static const TOutlineNotation outline
        = Pfeil02UR().Mapped(MirrorLeftRight).Reversed().StartingAt(1);
    return outline;
}

// Turned a quarter counter-clockwise, from its tip.
const TOutlineNotation &Pfeil02L()
{
    static const TOutlineNotation outline = Pfeil02O().Mapped(TurnCounterClockwise);
    return outline;
}

// The arrow pointing up and right mirrored and run backwards, from the tip.
const TOutlineNotation &Pfeil02OL()
{
    static const TOutlineNotation outline
        = Pfeil02OR().Mapped(MirrorLeftRight).Reversed().StartingAt(1);
    return outline;
}

// The bold arrow pointing up, from its tip.
const TOutlineNotation &Pfeil03O()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.5f, 0)
        .L(1, 0.402f)
        .L(1, 0.705f)
        .L(0.633f, 0.41f)
        .L(0.633f, 1)
        .L(0.367f, 1)
        .L(0.367f, 0.41f)
        .L(0, 0.705f)
        .L(0, 0.402f)
        .L(0.5f, 0);
    // clang-format on
    return outline;
}

// The bold arrow of kind 246: it points down and right, its tip in the lower right corner, whatever
// its name says (files store the kind's number).
const TOutlineNotation &Pfeil03OR()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.274f, 1)
        .L(0, 0.726f)
        .L(0.533f, 0.726f)
        .L(0, 0.194f)
        .L(0.194f, 0)
        .L(0.726f, 0.533f)
        .L(0.726f, 0)
        .L(1, 0.274f)
        .L(1, 1)
        .L(0.274f, 1);
    // clang-format on
    return outline;
}

// Turned a quarter clockwise, but begun one part later, on the bottom side.
const TOutlineNotation &Pfeil03R()
{
    static const TOutlineNotation outline = Pfeil03O().Mapped(TurnClockwise).StartingAt(1);
    return outline;
}

// The bold arrow of kind 248: it points up and right, its tip in the upper right corner.
const TOutlineNotation &Pfeil03UR()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(1, 0.726f)
        .L(0.726f, 1)
        .L(0.726f, 0.467f)
        .L(0.194f, 1)
        .L(0, 0.807f)
        .L(0.532f, 0.274f)
        .L(0, 0.274f)
        .L(0.274f, 0)
        .L(1, 0)
        .L(1, 0.726f);
    // clang-format on
    return outline;
}

// Turned half round, from its tip.
const TOutlineNotation &Pfeil03U()
{
    static const TOutlineNotation outline = Pfeil03O().Mapped(Turn180);
    return outline;
}

// The bold arrow pointing down and right mirrored and run backwards, from the tip.
const TOutlineNotation &Pfeil03UL()
{
    static const TOutlineNotation outline
        = Pfeil03OR().Mapped(MirrorLeftRight).Reversed().StartingAt(1);
    return outline;
}

// Turned a quarter counter-clockwise, from its tip.
const TOutlineNotation &Pfeil03L()
{
    static const TOutlineNotation outline = Pfeil03O().Mapped(TurnCounterClockwise);
    return outline;
}

// The bold arrow pointing up and right mirrored and run backwards, from the tip.
const TOutlineNotation &Pfeil03OL()
{
    static const TOutlineNotation outline
        = Pfeil03UR().Mapped(MirrorLeftRight).Reversed().StartingAt(1);
    return outline;
}

// Text may use the whole square of every arrow.
std::vector<TCatalogueKind> Kinds()
{
    return {
        WrittenKind(esfKreuz2, Kreuz2),       WrittenKind(esfPfeil02O, Pfeil02O),
        WrittenKind(esfPfeil02OR, Pfeil02OR), WrittenKind(esfPfeil02R, Pfeil02R),
        WrittenKind(esfPfeil02UR, Pfeil02UR), WrittenKind(esfPfeil02U, Pfeil02U),
        WrittenKind(esfPfeil02UL, Pfeil02UL), WrittenKind(esfPfeil02L, Pfeil02L),
        WrittenKind(esfPfeil02OL, Pfeil02OL), WrittenKind(esfPfeil03O, Pfeil03O),
        WrittenKind(esfPfeil03OR, Pfeil03OR), WrittenKind(esfPfeil03R, Pfeil03R),
        WrittenKind(esfPfeil03UR, Pfeil03UR), WrittenKind(esfPfeil03U, Pfeil03U),
        WrittenKind(esfPfeil03UL, Pfeil03UL), WrittenKind(esfPfeil03L, Pfeil03L),
        WrittenKind(esfPfeil03OL, Pfeil03OL),
    };
}

} // namespace arrows
} // namespace

void RegisterDirectionArrowShapes()
{
    RegisterCatalogueKinds(arrows::Kinds());
}

} // namespace opv
