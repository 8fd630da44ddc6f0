#include "shapes/catalogue/CrossSickleShapes.h"

#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/CatalogueOutlines.h"
#include "shapes/catalogue/CatalogueRows.h"
#include "shapes/catalogue/ShapeNotation.h"

#include <vector>

namespace opv {

// The family's helpers keep a namespace of their own, as the catalogue's units share one unity
// build.
namespace {
namespace crosses {

// The diagonal cross whose arms end in the corners, from the top left corner along the top side.
const TOutlineNotation &Kreuz03()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0, 0)
        .L(0.2f, 0)
        .L(0.5f, 0.3f)
        .L(0.8f, 0)
        .L(1, 0)
        .L(1, 0.2f)
        .L(0.7f, 0.5f)
        .L(1, 0.8f)
        .L(1, 1)
        .L(0.8f, 1)
        .L(0.5f, 0.7f)
        .L(0.2f, 1)
        .L(0, 1)
        .L(0, 0.8f)
        .L(0.3f, 0.5f)
        .L(0, 0.2f)
        .L(0, 0);
    // clang-format on
    return outline;
}

// The diagonal cross with round arm ends: each end is a half circle about a point 0.15 in from
// its corner, of two quarter arcs that meet on the diagonal; its support points lie just outside
// the square.
const TOutlineNotation &Kreuz04()
{
    static const TOutlineNotation outline = [] {
        TOutlineNotation cross(0.05f, 0.25f);
        AddQuarterArc(cross, 0.05, 0.25, 0.05, 0.05, 0.15, 0.15);
        AddQuarterArc(cross, 0.05, 0.05, 0.25, 0.05, 0.15, 0.15);
        cross.L(0.5f, 0.3f).L(0.75f, 0.05f);
        AddQuarterArc(cross, 0.75, 0.05, 0.95, 0.05, 0.85, 0.15);
        AddQuarterArc(cross, 0.95, 0.05, 0.95, 0.25, 0.85, 0.15);
        cross.L(0.7f, 0.5f).L(0.95f, 0.75f);
        AddQuarterArc(cross, 0.95, 0.75, 0.95, 0.95, 0.85, 0.85);
        AddQuarterArc(cross, 0.95, 0.95, 0.75, 0.95, 0.85, 0.85);
        cross.L(0.5f, 0.7f).L(0.25f, 0.95f);
        AddQuarterArc(cross, 0.25, 0.95, 0.05, 0.95, 0.15, 0.85);
        AddQuarterArc(cross, 0.05, 0.95, 0.05, 0.75, 0.15, 0.85);
        cross.L(0.3f, 0.5f).L(0.05f, 0.25f);
        return cross;
    }();
    return outline;
}

// Four wedges narrow at the centre, cut off square across each corner, from the top end of the
// upper left cut.
const TOutlineNotation &Kreuz05()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.2f, 0)
        .L(0.5f, 0.45f)
        .L(0.8f, 0)
        .L(1, 0.2f)
        .L(0.55f, 0.5f)
        .L(1, 0.8f)
        .L(0.8f, 1)
        .L(0.5f, 0.55f)
        .L(0.2f, 1)
        .L(0, 0.8f)
        .L(0.45f, 0.5f)
        .L(0, 0.2f)
        .L(0.2f, 0);
    // clang-format on
    return outline;
}

// The plain Latin cross, from the left end of its top edge.
const TOutlineNotation &Kreuz06()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.4f, 0)
        .L(0.6f, 0)
        .L(0.6f, 0.2f)
        .L(0.8f, 0.2f)
        .L(0.8f, 0.4f)
        .L(0.6f, 0.4f)
        .L(0.6f, 1)
        .L(0.4f, 1)
        .L(0.4f, 0.4f)
        .L(0.2f, 0.4f)
        .L(0.2f, 0.2f)
        .L(0.4f, 0.2f)
        .L(0.4f, 0);
    // clang-format on
    return outline;
}

// The Latin cross with round arm ends, from the upper left inner corner.
const TOutlineNotation &Kreuz07()
{
    static const TOutlineNotation outline = [] {
        TOutlineNotation cross(0.4f, 0.2f);
        cross.L(0.4f, 0.1f);
        AddQuarterArc(cross, 0.4, 0.1, 0.5, 0, 0.5, 0.1);
        AddQuarterArc(cross, 0.5, 0, 0.6, 0.1, 0.5, 0.1);
        cross.L(0.6f, 0.2f).L(0.7f, 0.2f);
        AddQuarterArc(cross, 0.7, 0.2, 0.8, 0.3, 0.7, 0.3);
        AddQuarterArc(cross, 0.8, 0.3, 0.7, 0.4, 0.7, 0.3);
        cross.L(0.6f, 0.4f).L(0.6f, 0.9f);
        AddQuarterArc(cross, 0.6, 0.9, 0.5, 1, 0.5, 0.9);
        AddQuarterArc(cross, 0.5, 1, 0.4, 0.9, 0.5, 0.9);
        cross.L(0.4f, 0.4f).L(0.3f, 0.4f);
        AddQuarterArc(cross, 0.3, 0.4, 0.2, 0.3, 0.3, 0.3);
        AddQuarterArc(cross, 0.2, 0.3, 0.3, 0.2, 0.3, 0.3);
        cross.L(0.4f, 0.2f);
        return cross;
    }();
    return outline;
}

// The slender Latin cross whose arms flare into round knobs: each flare one cubic part whose
// support points lie halfway along it, each knob a half circle of radius 0.1.
const TOutlineNotation &Kreuz08()
{
    static const TOutlineNotation outline = [] {
        TOutlineNotation cross(0.45f, 0.25f);
        cross.C(0.45f, 0.175f, 0.4f, 0.175f, 0.4f, 0.1f);
        AddQuarterArc(cross, 0.4, 0.1, 0.5, 0, 0.5, 0.1);
        AddQuarterArc(cross, 0.5, 0, 0.6, 0.1, 0.5, 0.1);
        cross.C(0.6f, 0.175f, 0.55f, 0.175f, 0.55f, 0.25f);
        cross.C(0.625f, 0.25f, 0.625f, 0.2f, 0.7f, 0.2f);
        AddQuarterArc(cross, 0.7, 0.2, 0.8, 0.3, 0.7, 0.3);
        AddQuarterArc(cross, 0.8, 0.3, 0.7, 0.4, 0.7, 0.3);
        cross.C(0.625f, 0.4f, 0.625f, 0.35f, 0.55f, 0.35f);
        cross.L(0.55f, 0.75f);
        cross.C(0.55f, 0.825f, 0.6f, 0.825f, 0.6f, 0.9f);
        AddQuarterArc(cross, 0.6, 0.9, 0.5, 1, 0.5, 0.9);
        AddQuarterArc(cross, 0.5, 1, 0.4, 0.9, 0.5, 0.9);
        cross.C(0.4f, 0.825f, 0.45f, 0.825f, 0.45f, 0.75f);
        cross.L(0.45f, 0.35f);
        cross.C(0.375f, 0.35f, 0.375f, 0.4f, 0.3f, 0.4f);
        AddQuarterArc(cross, 0.3, 0.4, 0.2, 0.3, 0.3, 0.3);
        AddQuarterArc(cross, 0.2, 0.3, 0.3, 0.2, 0.3, 0.3);
        cross.C(0.375f, 0.2f, 0.375f, 0.25f, 0.45f, 0.25f);
        return cross;
    }();
    return outline;
}

// One arm of the trefoil cross, appended from the inner corner where the outline stands: out along
// the arm's edge to 0.15 short of its tip, three half circles of radius 0.05 and back along the
// other edge to the next inner corner. The middle of the arm's tip is (TX, TY); (DX, DY) points
// outward along the arm and (RX, RY) across it, the way the outline crosses the tip.
void AddTrefoilArm(TOutlineNotation &Cross,
                   double TX,
                   double TY,
                   double DX,
                   double DY,
                   double RX,
                   double RY,
                   double NextX,
                   double NextY)
{
    // The six arcs' ends and centres, U across the arm and V back from its tip; the half circles
    // are centred on the arm's edges 0.1 short of the tip and on its axis 0.05 short of it.
    struct TArcEnd
    {
        double U, V, CU, CV;
    };
    constexpr TArcEnd arcs[6] = {
        {-0.1, 0.1, -0.05, 0.1}, {-0.05, 0.05, -0.05, 0.1}, {0, 0, 0, 0.05},
        {0.05, 0.05, 0, 0.05},   {0.1, 0.1, 0.05, 0.1},     {0.05, 0.15, 0.05, 0.1},
    };
    auto x = [&](double U, double V) {
        return TX + U * RX - V * DX;
    };
    auto y = [&](double U, double V) {
        return TY + U * RY - V * DY;
    };
    double u = -0.05, v = 0.15;
    Cross.L(float(x(u, v)), float(y(u, v)));
    for (const TArcEnd &arc : arcs) {
        AddQuarterArc(Cross, x(u, v), y(u, v), x(arc.U, arc.V), y(arc.U, arc.V), x(arc.CU, arc.CV),
                      y(arc.CU, arc.CV));
        u = arc.U;
        v = arc.V;
    }
    Cross.L(float(NextX), float(NextY));
}

// The slender Latin cross whose arms end in three round lobes, from the upper left inner corner.
const TOutlineNotation &Kreuz09()
{
    static const TOutlineNotation outline = [] {
        TOutlineNotation cross(0.45f, 0.25f);
        AddTrefoilArm(cross, 0.5, 0, 0, -1, 1, 0, 0.55, 0.25);
        AddTrefoilArm(cross, 0.8, 0.3, 1, 0, 0, 1, 0.55, 0.35);
        AddTrefoilArm(cross, 0.5, 1, 0, 1, -1, 0, 0.45, 0.35);
        AddTrefoilArm(cross, 0.2, 0.3, -1, 0, 0, -1, 0.45, 0.25);
        return cross;
    }();
    return outline;
}

// The cross crosslet: each arm ends in a short crossbar whose outer edge lies 0.05 inside the tip.
// From the upper left inner corner, eleven straight parts an arm.
const TOutlineNotation &Kreuz10()
{
    // clang-format off
    static const TOutlineNotation outline = TOutlineNotation(0.45f, 0.35f)
        .L(0.45f, 0.15f)
        .L(0.35f, 0.15f)
        .L(0.35f, 0.05f)
        .L(0.45f, 0.05f)
        .L(0.45f, 0)
        .L(0.55f, 0)
        .L(0.55f, 0.05f)
        .L(0.65f, 0.05f)
        .L(0.65f, 0.15f)
        .L(0.55f, 0.15f)
        .L(0.55f, 0.35f)
        .L(0.75f, 0.35f)
        .L(0.75f, 0.25f)
        .L(0.85f, 0.25f)
        .L(0.85f, 0.35f)
        .L(0.9f, 0.35f)
        .L(0.9f, 0.45f)
        .L(0.85f, 0.45f)
        .L(0.85f, 0.55f)
        .L(0.75f, 0.55f)
        .L(0.75f, 0.45f)
        .L(0.55f, 0.45f)
        .L(0.55f, 0.85f)
        .L(0.65f, 0.85f)
        .L(0.65f, 0.95f)
        .L(0.55f, 0.95f)
        .L(0.55f, 1)
        .L(0.45f, 1)
        .L(0.45f, 0.95f)
        .L(0.35f, 0.95f)
        .L(0.35f, 0.85f)
        .L(0.45f, 0.85f)
        .L(0.45f, 0.45f)
        .L(0.25f, 0.45f)
        .L(0.25f, 0.55f)
        .L(0.15f, 0.55f)
        .L(0.15f, 0.45f)
        .L(0.1f, 0.45f)
        .L(0.1f, 0.35f)
        .L(0.15f, 0.35f)
        .L(0.15f, 0.25f)
        .L(0.25f, 0.25f)
        .L(0.25f, 0.35f)
        .L(0.45f, 0.35f);
    // clang-format on
    return outline;
}

// The crescent in the left half: from the upper horn down the outer half circle and back up the
// inner half ellipse (half-axes 0.3 and 0.5).
const TOutlineNotation &SichelLinks()
{
    static const TOutlineNotation outline = [] {
        TOutlineNotation sickle(0.5f, 0);
        AddQuarterArc(sickle, 0.5, 0, 0, 0.5, 0.5, 0.5);
        AddQuarterArc(sickle, 0, 0.5, 0.5, 1, 0.5, 0.5);
        AddQuarterArc(sickle, 0.5, 1, 0.2, 0.5, 0.5, 0.5);
        AddQuarterArc(sickle, 0.2, 0.5, 0.5, 0, 0.5, 0.5);
        return sickle;
    }();
    return outline;
}

// Mirrored in the same order, so it runs clockwise where the left one runs counter-clockwise.
const TOutlineNotation &SichelRechts()
{
    static const TOutlineNotation outline = SichelLinks().Mapped(MirrorLeftRight);
    return outline;
}

// With x and y exchanged, in the same order.
const TOutlineNotation &SichelOben()
{
    static const TOutlineNotation outline = SichelLinks().Mapped(MirrorFallingDiagonal);
    return outline;
}

// Turned a quarter counter-clockwise, in the same order.
const TOutlineNotation &SichelUnten()
{
    static const TOutlineNotation outline = SichelLinks().Mapped(TurnCounterClockwise);
    return outline;
}

// The diagonal crosses take text in the square between their inner corners, the Latin crosses in
// their bounds; the wedge cross and the sickles keep the whole square.
std::vector<TCatalogueKind> Kinds()
{
    return {
        WrittenKind(esfKreuz03, Kreuz03).InnerSized(0.3f, 0.3f, 0.4f, 0.4f),
        WrittenKind(esfKreuz04, Kreuz04).InnerSized(0.3f, 0.3f, 0.4f, 0.4f),
        WrittenKind(esfKreuz05, Kreuz05),
        WrittenKind(esfKreuz06, Kreuz06).InnerSized(0.2f, 0, 0.6f, 1),
        WrittenKind(esfKreuz07, Kreuz07).InnerSized(0.2f, 0, 0.6f, 1),
        WrittenKind(esfKreuz08, Kreuz08).InnerSized(0.2f, 0, 0.6f, 1),
        WrittenKind(esfKreuz09, Kreuz09).InnerSized(0.2f, 0, 0.6f, 1),
        WrittenKind(esfKreuz10, Kreuz10).InnerSized(0.1f, 0, 0.8f, 1),
        WrittenKind(esfSichelLinks, SichelLinks),
        WrittenKind(esfSichelRechts, SichelRechts),
        WrittenKind(esfSichelOben, SichelOben),
        WrittenKind(esfSichelUnten, SichelUnten),
    };
}

} // namespace crosses
} // namespace

void RegisterCrossSickleShapes()
{
    RegisterCatalogueKinds(crosses::Kinds());
}

} // namespace opv
