/*
 * Lets an outline be written as a chain of lines and cubic curves in the unit square, and derives
 * further outlines from it by mapping, reversing or rotating the chain. L, C and CTo append parts
 * that start at the current point, so the order of calls is the drawing order. Mapped, StartingAt
 * and Reversed leave the notation as it is and return a changed copy, and AddTo finally creates
 * the polygon's parts. AddDerivedParts applies the same mapping and reversal directly to the parts
 * of an existing polygon.
 */
#include "shapes/catalogue/ShapeNotation.h"

#include "shapes/GdiPExtDraw.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace opv {

namespace {
namespace notation {

// The half axes whose products the builders hold; a written half axis arrives as a difference of
// single-precision coordinates, so it is matched within their rounding.
struct THeldProduct
{
    double HalfAxis;
    float Product;
};

constexpr THeldProduct HeldProducts[] = {
    {0.05, ArcOf005}, {0.1, ArcOf01}, {0.15, ArcOf015}, {0.3, ArcOf03},
    {0.37, ArcOf037}, {0.4, ArcOf04}, {0.5, ArcOf05},   {0.6, ArcOf06},
};

// One coordinate of a support point: the end's coordinate moved by the product for the signed
// offset Along (0 leaves the coordinate plain).
float SupportCoordinate(double Plain,
                        double Along,
                        const std::function<float(double HalfAxis)> &ArcOf)
{
    // ArcOf is not asked about a zero offset, so the coordinate keeps its plain value.
    if (Along == 0)
        return float(Plain);
    // ArcOf sees only the length of the half axis; the direction is put back through the sign of
    // the product.
    const float product = ArcOf(std::fabs(Along));
    return Computed(Plain, Along < 0 ? -product : product);
}

TGPPointF Point(double X, double Y)
{
    return MakeGPPointF(float(X), float(Y));
}

std::unique_ptr<TGPPolyBasisPart> MappedPart(const TGPPolyBasisPart &Source,
                                             const TPointMap &Map,
                                             bool Backward,
                                             TGPExtPolygon *Parent)
{
    // The points come with both ends first and the support points after them, whereas the
    // constructors below want the supports between the ends. Hence the order 0, 2, 1 and 0, 2, 3,
    // 1.
    std::vector<TGPPointF> points = Source.AllPoints();
    for (TGPPointF &p : points)
        p = Map(p);
    switch (Source.PartType()) {
    case pptLine:
        if (Backward)
            std::swap(points[0], points[1]);
        return std::make_unique<TGPPolyLinePart>(points[0], points[1], Parent);
    case pptBezier3:
        // A single support point serves both directions, so only the ends change places.
        if (Backward)
            std::swap(points[0], points[1]);
        return std::make_unique<TGPPolyBezier3Part>(points[0], points[2], points[1], Parent);
    case pptBezier4:
        // The support points must swap along with the ends, as each one belongs to the end next to
        // it.
        if (Backward) {
            std::swap(points[0], points[1]);
            std::swap(points[2], points[3]);
        }
        return std::make_unique<TGPPolyBezier4Part>(points[0], points[2], points[3], points[1],
                                                    Parent);
    case pptCurve:
        if (Backward)
            std::reverse(points.begin(), points.end());
        return std::make_unique<TGPPolyCurvePart>(points, Parent);
    }
    return nullptr;
}

} // namespace notation
} // namespace

float HeldArcProduct(double HalfAxis)
{
    // For example, 0.7f - 0.4f falls just short of 0.3 but still finds the entry for 0.3. A half
    // axis without an entry gets its product calculated.
    for (const notation::THeldProduct &held : notation::HeldProducts)
        if (std::fabs(held.HalfAxis - HalfAxis) < 1e-6)
            return held.Product;
    return float(QuarterArcFactor * HalfAxis);
}

TQuarterArc QuarterArc(double AX,
                       double AY,
                       double BX,
                       double BY,
                       double MX,
                       double MY,
                       const std::function<float(double HalfAxis)> &ArcOf)
{
    // A and B are the arc's ends and M its centre. From A (0.5, 0) to B (1, 0.5) around (0.5,
    // 0.5), S1 moves right from A by the product for 0.5, and S2 moves up from B by the same
    // amount.
    TQuarterArc arc;
    arc.S1 = MakeGPPointF(notation::SupportCoordinate(AX, BX - MX, ArcOf),
                          notation::SupportCoordinate(AY, BY - MY, ArcOf));
    arc.S2 = MakeGPPointF(notation::SupportCoordinate(BX, AX - MX, ArcOf),
                          notation::SupportCoordinate(BY, AY - MY, ArcOf));
    return arc;
}

// ---- Maps -----------------------------------------------------------------------------------

TGPPointF MirrorLeftRight(const TGPPointF &P)
{
    // Mirroring turns the drawing direction round as well; callers that need the old direction add
    // Reversed.
    return MakeGPPointF(1 - P.X, P.Y);
}

TGPPointF MirrorTopBottom(const TGPPointF &P)
{
    return MakeGPPointF(P.X, 1 - P.Y);
}

TGPPointF TurnClockwise(const TGPPointF &P)
{
    // With Y pointing down, the top middle (0.5, 0) goes to the right middle (1, 0.5).
    return MakeGPPointF(1 - P.Y, P.X);
}

TGPPointF TurnCounterClockwise(const TGPPointF &P)
{
    return MakeGPPointF(P.Y, 1 - P.X);
}

TGPPointF Turn180(const TGPPointF &P)
{
    return MakeGPPointF(1 - P.X, 1 - P.Y);
}

TGPPointF MirrorFallingDiagonal(const TGPPointF &P)
{
    return MakeGPPointF(P.Y, P.X);
}

TGPPointF MirrorRisingDiagonal(const TGPPointF &P)
{
    return MakeGPPointF(1 - P.Y, 1 - P.X);
}

TPointMap TurnAboutCentre(double AngleDegrees)
{
    const double radians = AngleDegrees * std::numbers::pi / 180;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    // Sine and cosine are worked out once and captured, then used for each mapped point. Positive
    // angles turn clockwise: 90 degrees takes (0.5, 0) to (1, 0.5).
    return [s, c](const TGPPointF &P) {
        const double dx = double(P.X) - 0.5;
        const double dy = double(P.Y) - 0.5;
        return notation::Point(0.5 + dx * c - dy * s, 0.5 + dx * s + dy * c);
    };
}

TGPPointF PointAtAngle(double AngleDegrees, double Distance)
{
    // Angle 0 points straight up and angles grow clockwise, so 90 degrees at distance 0.5 gives
    // (1, 0.5).
    const double radians = AngleDegrees * std::numbers::pi / 180;
    return notation::Point(0.5 + Distance * std::sin(radians), 0.5 - Distance * std::cos(radians));
}

// ---- Notation -------------------------------------------------------------------------------

TOutlineNotation::TOutlineNotation(float X, float Y)
    : TOutlineNotation(MakeGPPointF(X, Y))
{
}

TOutlineNotation::TOutlineNotation(const TGPPointF &Start)
    : FStart(Start)
    , FCurrent(Start)
{
}

TOutlineNotation &TOutlineNotation::L(float X, float Y)
{
    return L(MakeGPPointF(X, Y));
}

TOutlineNotation &TOutlineNotation::L(const TGPPointF &P)
{
    // A line fills its support points with its own ends, so Mapped and Reversed can treat lines
    // and curves alike.
    FParts.push_back(TNotationPart {false, FCurrent, FCurrent, P, P});
    FCurrent = P;
    return *this;
}

TOutlineNotation &TOutlineNotation::C(float X1, float Y1, float X2, float Y2, float X, float Y)
{
    return C(MakeGPPointF(X1, Y1), MakeGPPointF(X2, Y2), MakeGPPointF(X, Y));
}

TOutlineNotation &TOutlineNotation::C(const TGPPointF &S1, const TGPPointF &S2, const TGPPointF &P)
{
    FParts.push_back(TNotationPart {true, FCurrent, S1, S2, P});
    FCurrent = P;
    return *this;
}

TOutlineNotation &TOutlineNotation::M(float X, float Y)
{
    // Before the first part a break only moves the start.
    if (FParts.empty())
        FStart = MakeGPPointF(X, Y);
    // No part is added, so the next one starts here and leaves a gap after the previous part.
    FCurrent = MakeGPPointF(X, Y);
    return *this;
}

TOutlineNotation &TOutlineNotation::CTo(const std::vector<TGPPointF> &Ends,
                                        const std::vector<int32_t> &Corners)
{
    if (Ends.empty())
        return *this;
    // The run's points: the current point, then the ends. A run that makes the whole figure and
    // returns to its start is smooth at the start as well.
    std::vector<TGPPointF> p {FCurrent};
    p.insert(p.end(), Ends.begin(), Ends.end());
    const size_t last = p.size() - 1;
    // The return to the start is recognised only by exactly equal coordinates, and it takes at
    // least two ends.
    const bool closed
        = FParts.empty() && p[last].X == FStart.X && p[last].Y == FStart.Y && p.size() > 2;
    std::vector<bool> corner(p.size(), false);
    // Corners counts within Ends, while p has the current point in front, hence the shift by one.
    // Indices outside Ends are ignored.
    for (int32_t index : Corners)
        if (index >= 0 && size_t(index) < Ends.size())
            corner[size_t(index) + 1] = true;
    // In a closed run the first and last entries are the same point and must share one flag. An
    // open run has no neighbour beyond its ends, so both count as corners.
    if (closed)
        corner[0] = corner[last];
    else
        corner[0] = corner[last] = true;

    // The tangent leaving (Out) or reaching (In) point i: Catmull-Rom where smooth, the own
    // segment where the point is a corner.
    auto tangent = [&](size_t i, bool Out) {
        // The wrap steps over the duplicated start point, so a closed run finds its true
        // neighbours on both sides.
        const size_t prev = i == 0 ? last - 1 : i - 1;
        const size_t next = i == last ? 1 : i + 1;
        if (!corner[i])
            return std::pair {(double(p[next].X) - p[prev].X) / 2,
                              (double(p[next].Y) - p[prev].Y) / 2};
        if (Out)
            return std::pair {double(p[i + 1].X) - p[i].X, double(p[i + 1].Y) - p[i].Y};
        return std::pair {double(p[i].X) - p[i - 1].X, double(p[i].Y) - p[i - 1].Y};
    };
    // A third of each tangent gives the support point. For open X values 0, 0.3 and 0.9 the middle
    // tangent is 0.45, so the first curve has its supports at 0.1 and 0.15. Each C call also moves
    // the current point on to the start of the next curve.
    for (size_t i = 0; i < last; ++i) {
        const auto [ox, oy] = tangent(i, true);
        const auto [ix, iy] = tangent(i + 1, false);
        C(notation::Point(p[i].X + ox / 3, p[i].Y + oy / 3),
          notation::Point(p[i + 1].X - ix / 3, p[i + 1].Y - iy / 3), p[i + 1]);
    }
    return *this;
}

TGPPointF TOutlineNotation::Start() const
{
    return FParts.empty() ? FStart : FParts.front().Ps;
}

TOutlineNotation TOutlineNotation::Mapped(const TPointMap &Map) const
{
    TOutlineNotation result(Map(FStart));
    result.FCurrent = Map(FCurrent);
    for (const TNotationPart &part : FParts)
        result.FParts.push_back(
            TNotationPart {part.Curve, Map(part.Ps), Map(part.S1), Map(part.S2), Map(part.Pe)});
    return result;
}

TOutlineNotation TOutlineNotation::StartingAt(int32_t Index) const
{
    TOutlineNotation result(*this);
    if (FParts.empty())
        return result;
    const int32_t count = PartCount();
    // The double remainder brings negative indices into range: -1 of 16 parts becomes 15, the last
    // one.
    const int32_t first = ((Index % count) + count) % count;
    std::rotate(result.FParts.begin(), result.FParts.begin() + first, result.FParts.end());
    // Start and current point have to follow the rotated list, or a part appended later would
    // begin at the old end.
    result.FStart = result.FParts.front().Ps;
    result.FCurrent = result.FParts.back().Pe;
    return result;
}

TOutlineNotation TOutlineNotation::Reversed() const
{
    TOutlineNotation result(*this);
    std::reverse(result.FParts.begin(), result.FParts.end());
    for (TNotationPart &part : result.FParts) {
        // Reversing the list alone would leave each part running the old way, so its ends and
        // support points swap too.
        std::swap(part.Ps, part.Pe);
        std::swap(part.S1, part.S2);
    }
    if (!result.FParts.empty()) {
        result.FStart = result.FParts.front().Ps;
        result.FCurrent = result.FParts.back().Pe;
    }
    return result;
}

void TOutlineNotation::AddTo(TGPExtPolygon &Outline) const
{
    // New parts are created on each call and owned by the polygon, so one notation can fill many
    // outlines.
    for (const TNotationPart &part : FParts) {
        if (part.Curve)
            Outline.Add(
                std::make_unique<TGPPolyBezier4Part>(part.Ps, part.S1, part.S2, part.Pe, &Outline));
        else
            Outline.Add(std::make_unique<TGPPolyLinePart>(part.Ps, part.Pe, &Outline));
    }
}

// ---- Derived members ------------------------------------------------------------------------

void AddDerivedParts(TGPExtPolygon &Target,
                     const TGPExtPolygon &Source,
                     const TPointMap &Map,
                     bool Reversed,
                     int32_t FromPart)
{
    const int32_t count = Source.PartCount();
    // An empty source has nothing to copy, and the remainder below would divide by zero.
    if (count == 0)
        return;
    const int32_t first = ((FromPart % count) + count) % count;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t listed = (first + k) % count;
        // FromPart counts in the order of the result. With four parts, FromPart 1 and Reversed
        // set, the source parts are taken as 2, 1, 0, 3.
        const int32_t index = Reversed ? count - 1 - listed : listed;
        Target.Add(notation::MappedPart(*Source.Part(index), Map, Reversed, &Target));
    }
}

void AddDerivedKind(TGPExtPolygon &Target,
                    int32_t SourceKind,
                    const TPointMap &Map,
                    bool Reversed,
                    int32_t FromPart)
{
    // The source kind is built as a temporary with the target's own values, so the derived shape
    // follows them. It can go at the end of the call because the mapped parts are new objects
    // belonging to Target.
    const TGPExtPolygon source(nullptr, SourceKind, Target.Value1(), Target.Value2(),
                               Target.Value3(), Target.Value4());
    AddDerivedParts(Target, source, Map, Reversed, FromPart);
}

} // namespace opv
