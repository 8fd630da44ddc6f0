#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>
#include <functional>
#include <vector>

// The shared vocabulary of the catalogue's builders: outlines written as a start point followed
// by straight and cubic parts (with breaks), the maps of the unit square by which one member of a
// family follows from another, and the quarter-arc values that hand-built outlines hold.

namespace opv {

class TGPExtPolygon;

// ---- Quarter arcs and computed coordinates --------------------------------------------------

// One cubic part with its support points this far along the tangents (times the half axis) is a
// quarter of a circle or an ellipse.
inline constexpr double QuarterArcFactor = 0.552284;

// The factor's products the builders hold, each as a single-precision constant named after the
// half axis it belongs to. They are literals, not QuarterArcFactor * axis: the stored outlines
// were made with these exact constants.
inline constexpr float ArcOf005 = 0.0276142f;
inline constexpr float ArcOf01 = 0.0552284f;
inline constexpr float ArcOf015 = 0.0828426f;
inline constexpr float ArcOf03 = 0.1656852f;
inline constexpr float ArcOf037 = 0.20434508f;
inline constexpr float ArcOf04 = 0.2209136f;
inline constexpr float ArcOf05 = 0.276142f;
inline constexpr float ArcOf06 = 0.3313704f;

// A computed coordinate: the plain value plus (or, with a negative product, minus) a held
// product. The sum is formed in double and stored single once, so 0.6 - 0.3313704 is always
// 0.26862958 whatever precision the compiler would keep a float expression in.
inline constexpr float Computed(double Plain, float Product)
{
    return float(Plain + double(Product));
}

// The support points of the quarter arc from A to B about the centre M, where A and B lie on the
// two axes through M: S1 = A + Product(B - M), S2 = B + Product(A - M). ArcOf gives the held
// product for a half axis (one of the ArcOf constants); each coordinate is Computed.
struct TQuarterArc
{
    TGPPointF S1;
    TGPPointF S2;
};
TQuarterArc QuarterArc(double AX,
                       double AY,
                       double BX,
                       double BY,
                       double MX,
                       double MY,
                       const std::function<float(double HalfAxis)> &ArcOf);
// The held product for the half axes 0.05, 0.1, 0.15, 0.3, 0.37, 0.4, 0.5 and 0.6; for any other
// the product formed in double and stored single.
float HeldArcProduct(double HalfAxis);

// ---- Maps of the unit square ----------------------------------------------------------------

using TPointMap = std::function<TGPPointF(const TGPPointF &)>;

// (x, y) to (1 - x, y): the mirror image about x = 0.5, mirrored left to right.
TGPPointF MirrorLeftRight(const TGPPointF &P);
// (x, y) to (x, 1 - y): the mirror image about y = 0.5, mirrored top to bottom.
TGPPointF MirrorTopBottom(const TGPPointF &P);
// (x, y) to (1 - y, x): turned 90 degrees clockwise, the top edge goes to the right edge.
TGPPointF TurnClockwise(const TGPPointF &P);
// (x, y) to (y, 1 - x): turned 90 degrees counter-clockwise.
TGPPointF TurnCounterClockwise(const TGPPointF &P);
// (x, y) to (1 - x, 1 - y).
TGPPointF Turn180(const TGPPointF &P);
// (x, y) to (y, x): the mirror image about the falling diagonal from (0, 0) to (1, 1).
TGPPointF MirrorFallingDiagonal(const TGPPointF &P);
// (x, y) to (1 - y, 1 - x): the mirror image about the rising diagonal from (1, 0) to (0, 1).
TGPPointF MirrorRisingDiagonal(const TGPPointF &P);
// Turned by AngleDegrees clockwise (as seen on the page) about the centre (0.5, 0.5); formed in
// double, stored single.
TPointMap TurnAboutCentre(double AngleDegrees);
// The point at AngleDegrees, measured clockwise from straight up, and Distance from the centre:
// (0.5 + r sin a, 0.5 - r cos a).
TGPPointF PointAtAngle(double AngleDegrees, double Distance);

// ---- Outline notation -----------------------------------------------------------------------

// One part of a written outline: a straight part, or a cubic one with its support points.
struct TNotationPart
{
    bool Curve = false;
    TGPPointF Ps {};
    TGPPointF S1 {};
    TGPPointF S2 {};
    TGPPointF Pe {};
};

// An outline as the catalogue writes it: start; L; C; M (a break: no part, the next part begins
// elsewhere and the rebuilt path joins the two points with a straight segment); C to (cubic parts
// through given ends, smooth but at named corners). The figure closes back to the start without
// a part of its own. A family member that follows from a sibling is the sibling's notation
// Mapped, and where the member begins elsewhere StartingAt (and, where its order is reversed,
// Reversed).
class TOutlineNotation
{
public:
    TOutlineNotation(float X, float Y);
    explicit TOutlineNotation(const TGPPointF &Start);

    TOutlineNotation &L(float X, float Y);
    TOutlineNotation &L(const TGPPointF &P);
    TOutlineNotation &C(float X1, float Y1, float X2, float Y2, float X, float Y);
    TOutlineNotation &C(const TGPPointF &S1, const TGPPointF &S2, const TGPPointF &P);
    TOutlineNotation &M(float X, float Y);
    // One cubic part to each of Ends in turn. The support points follow the neighbouring ends so
    // the outline is smooth at every join, except at the ends whose indexes Corners names (and at
    // the run's own beginning and end unless the run closes the whole figure).
    TOutlineNotation &CTo(const std::vector<TGPPointF> &Ends,
                          const std::vector<int32_t> &Corners = {});

    TGPPointF Start() const;
    int32_t PartCount() const { return int32_t(FParts.size()); }
    const std::vector<TNotationPart> &Parts() const { return FParts; }

    // Every point mapped, support points alike; order and direction kept.
    TOutlineNotation Mapped(const TPointMap &Map) const;
    // The same cycle of parts, begun at part Index.
    TOutlineNotation StartingAt(int32_t Index) const;
    // The list taken backward with every part run backward.
    TOutlineNotation Reversed() const;

    // Appends the parts to the outline (straight and cubic parts, with the outline as Parent).
    void AddTo(TGPExtPolygon &Outline) const;

private:
    TGPPointF FStart;
    TGPPointF FCurrent;
    std::vector<TNotationPart> FParts;
};

// ---- Derived members ------------------------------------------------------------------------

// Appends to Target a copy of every part of Source (lines, one- and two-support-point cubics,
// curves) with every point mapped. Reversed takes the mapped list backward with each part's
// points backward; FromPart then names the part of that list to begin with (counted there).
void AddDerivedParts(TGPExtPolygon &Target,
                     const TGPExtPolygon &Source,
                     const TPointMap &Map,
                     bool Reversed = false,
                     int32_t FromPart = 0);
// The same with a fresh outline of SourceKind (made with Target's values) as Source.
void AddDerivedKind(TGPExtPolygon &Target,
                    int32_t SourceKind,
                    const TPointMap &Map,
                    bool Reversed = false,
                    int32_t FromPart = 0);

} // namespace opv
