#pragma once
// Checks of the kinds made of several outlines, worked out from the parts' own points: each
// kind's row (outlines, parts, starts, running sense, bounding boxes, inner rectangle, text flag),
// the filled area by the even-odd rule over the sampled outlines, distances between outlines,
// the bend where two parts meet, and the tangent of the arcs the drawings describe by rule.
#include "../ShapeTestSupport.h"
#include "OutlineKindChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

namespace opv::test::multi {

using outlines::PlainPart;
using outlines::PlainParts;

inline constexpr double Unstated = std::numeric_limits<double>::quiet_NaN();
inline constexpr int Clockwise = 1;
inline constexpr int Anticlockwise = -1;

// One outline as a drawing states it: its parts and how many of them are straight, where it
// starts, which way it runs and the box of all its points, control points included (Unstated
// where the drawing does not give it).
struct OutlineRow
{
    int32_t Parts;
    int32_t Straight;
    double StartX, StartY;
    int Sense;
    double Left = Unstated, Top = Unstated, Right = Unstated, Bottom = Unstated;
};

struct MultiKindRow
{
    int32_t Kind;
    std::vector<OutlineRow> Outlines;
    // Outline 1's inner rectangle: left, top, width, height.
    double X, Y, Width, Height;
    bool Text;
};

inline std::ostream &operator<<(std::ostream &out, const MultiKindRow &row)
{
    return out << "kind " << row.Kind;
}

// The outline walked along its parts, each cubic sampled at Steps points; closed.
inline std::vector<TGPPointF> Walk(const TGPExtPolygon &Outline, int Steps = 24)
{
    std::vector<TGPPointF> points;
    for (const PlainPart &part : PlainParts(Outline)) {
        if (part.Type != pptBezier4) {
            points.push_back(part.Points.front());
            continue;
        }
        for (int step = 0; step < Steps; ++step)
            points.push_back(outlines::CubicPoint(part.Points, step / double(Steps)));
    }
    return points;
}

// Steps + 1 points along one part, from its start to its end.
inline std::vector<TGPPointF> Along(const PlainPart &Part, int Steps = 32)
{
    std::vector<TGPPointF> points;
    const TGPPointF a = Part.Points.front(), b = Part.Points.back();
    for (int step = 0; step <= Steps; ++step) {
        const double t = step / double(Steps);
        points.push_back(Part.Type == pptBezier4 ? outlines::CubicPoint(Part.Points, t)
                                                 : TGPPointF {float(a.X + (b.X - a.X) * t),
                                                              float(a.Y + (b.Y - a.Y) * t)});
    }
    return points;
}

// The area the outline encloses, positive when it runs clockwise on the page.
inline double EnclosedArea(const TGPExtPolygon &Outline)
{
    return outlines::SignedArea(Outline) / 2;
}

inline TGPRectF PointBox(const TGPExtPolygon &Outline)
{
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const PlainPart &part : PlainParts(Outline))
        for (const TGPPointF &p : part.Points) {
            left = std::min(left, p.X);
            top = std::min(top, p.Y);
            right = std::max(right, p.X);
            bottom = std::max(bottom, p.Y);
        }
    return TGPRectF {left, top, right - left, bottom - top};
}

inline void ExpectNewOutlineSettings(const TGPExtPolygon &Outline)
{
    EXPECT_EQ(Outline.Value1(), 0);
    EXPECT_EQ(Outline.Value2(), 0);
    EXPECT_EQ(Outline.Value3(), 0);
    EXPECT_EQ(Outline.Value4(), 0);
    EXPECT_EQ(Outline.Dellung(), 0);
    EXPECT_EQ(Outline.DeformKind(), edkNone);
    EXPECT_TRUE(Outline.TLParts().empty());
    EXPECT_TRUE(Outline.RLParts().empty());
    EXPECT_TRUE(Outline.BLParts().empty());
    EXPECT_TRUE(Outline.LLParts().empty());
}

// Everything the row states, and what every outline of these kinds is: a closed chain of lines
// and cubics with the settings of a new outline.
inline void ExpectAsTabled(const MultiKindRow &Row, double BoxTolerance = 0.0015)
{
    TGPExtPolygons shape(Row.Kind);
    ASSERT_EQ(shape.Count(), int32_t(Row.Outlines.size()));
    EXPECT_EQ(shape.Current(), shape.Polygon(shape.Count() - 1));
    EXPECT_EQ(shape.TextAllowed(), Row.Text);
    const TGPRectF inner = shape.Polygon(0)->InnerRect();
    EXPECT_EQ(inner.X, float(Row.X));
    EXPECT_EQ(inner.Y, float(Row.Y));
    EXPECT_EQ(inner.Width, float(Row.Width));
    EXPECT_EQ(inner.Height, float(Row.Height));
    for (size_t o = 0; o < Row.Outlines.size(); ++o) {
        SCOPED_TRACE(testing::Message() << "outline " << o + 1);
        const OutlineRow &want = Row.Outlines[o];
        const TGPExtPolygon &outline = *shape.Polygon(int32_t(o));
        ASSERT_EQ(outline.PartCount(), want.Parts);
        int32_t straight = 0;
        for (int32_t i = 0; i < outline.PartCount(); ++i) {
            const TGPPolyPartType type = outline.Part(i)->PartType();
            EXPECT_TRUE(type == pptLine || type == pptBezier4) << "part " << i + 1;
            straight += type == pptLine;
        }
        EXPECT_EQ(straight, want.Straight);
        ExpectPoint(outline.Part(0)->Ps(), want.StartX, want.StartY, 5e-4);
        EXPECT_TRUE(ChainIsClosed(outline)) << "a part does not begin where the one before ends";
        EXPECT_EQ(EnclosedArea(outline) > 0 ? Clockwise : Anticlockwise, want.Sense);
        if (o > 0) {
            const TGPRectF empty = outline.InnerRect();
            EXPECT_TRUE(empty.X == 0 && empty.Y == 0 && empty.Width == 0 && empty.Height == 0);
        }
        ExpectNewOutlineSettings(outline);
        if (!std::isnan(want.Left)) {
            const TGPRectF box = PointBox(outline);
            ExpectRect(box, want.Left, want.Top, want.Right, want.Bottom, BoxTolerance);
        }
    }
}

// A probe point of a kind and whether the filled shape covers it.
struct FillCase
{
    int32_t Kind;
    double X, Y;
    bool Filled;
};

// Whether (X, Y) is filled when all outlines of the shape are filled together by the even-odd
// rule: a ray to the right crosses the outlines an odd number of times.
inline bool Filled(const TGPExtPolygons &Shape, double X, double Y)
{
    int crossings = 0;
    for (int32_t o = 0; o < Shape.Count(); ++o) {
        const std::vector<TGPPointF> p = Walk(*Shape.Polygon(o), 64);
        for (size_t i = 0; i < p.size(); ++i) {
            const TGPPointF &a = p[i];
            const TGPPointF &b = p[(i + 1) % p.size()];
            if ((a.Y > Y) == (b.Y > Y))
                continue;
            const double x = a.X + (Y - a.Y) / (double(b.Y) - a.Y) * (double(b.X) - a.X);
            crossings += x > X;
        }
    }
    return crossings % 2 == 1;
}

inline double SegmentDistance(const TGPPointF &P, const TGPPointF &A, const TGPPointF &B)
{
    const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((double(P.X) - A.X) * dx + (double(P.Y) - A.Y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(double(P.X) - A.X - t * dx, double(P.Y) - A.Y - t * dy);
}

// The least distance between two outlines, each walked along its parts.
inline double OutlineDistance(const TGPExtPolygon &A, const TGPExtPolygon &B)
{
    const std::vector<TGPPointF> a = Walk(A, 48), b = Walk(B, 48);
    auto oneWay = [](const std::vector<TGPPointF> &From, const std::vector<TGPPointF> &To) {
        double least = 1e9;
        for (const TGPPointF &p : From)
            for (size_t i = 0; i < To.size(); ++i)
                least = std::min(least, SegmentDistance(p, To[i], To[(i + 1) % To.size()]));
        return least;
    };
    return std::min(oneWay(a, b), oneWay(b, a));
}

// The largest distance from a point of the outline to the ellipse about (CX, CY) with the half
// axes RX and RY, measured to the ellipse's point in the same direction from the centre.
inline double
FarthestFromEllipse(const TGPExtPolygon &Outline, double CX, double CY, double RX, double RY)
{
    double farthest = 0;
    for (const PlainPart &part : PlainParts(Outline))
        for (const TGPPointF &p : Along(part)) {
            const double t = std::atan2((p.Y - CY) / RY, (p.X - CX) / RX);
            farthest = std::max(
                farthest, std::hypot(p.X - CX - RX * std::cos(t), p.Y - CY - RY * std::sin(t)));
        }
    return farthest;
}

// The largest distance from a point of A to the outline B (one way of the Hausdorff distance).
inline double FarthestFrom(const std::vector<TGPPointF> &A, const std::vector<TGPPointF> &B)
{
    double farthest = 0;
    for (const TGPPointF &p : A) {
        double least = 1e9;
        for (size_t i = 0; i + 1 < B.size(); ++i)
            least = std::min(least, SegmentDistance(p, B[i], B[i + 1]));
        farthest = std::max(farthest, least);
    }
    return farthest;
}

inline bool
SegmentsCross(const TGPPointF &A, const TGPPointF &B, const TGPPointF &C, const TGPPointF &D)
{
    auto side = [](const TGPPointF &P, const TGPPointF &Q, const TGPPointF &R) {
        return (double(Q.X) - P.X) * (double(R.Y) - P.Y)
            - (double(Q.Y) - P.Y) * (double(R.X) - P.X);
    };
    const double d1 = side(A, B, C), d2 = side(A, B, D), d3 = side(C, D, A), d4 = side(C, D, B);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether the walked outline crosses itself.
inline bool CrossesItself(const TGPExtPolygon &Outline)
{
    const std::vector<TGPPointF> p = Walk(Outline, 16);
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
                return true;
        }
    return false;
}

// The direction in which a part leaves its start and reaches its end.
inline double Heading(const TGPPointF &From, const TGPPointF &To)
{
    return std::atan2(double(To.Y) - From.Y, double(To.X) - From.X);
}

inline double Leaving(const PlainPart &Part)
{
    for (size_t i = 1; i < Part.Points.size(); ++i)
        if (Part.Points[i].X != Part.Points[0].X || Part.Points[i].Y != Part.Points[0].Y)
            return Heading(Part.Points[0], Part.Points[i]);
    return 0;
}

inline double Reaching(const PlainPart &Part)
{
    const size_t last = Part.Points.size() - 1;
    for (size_t i = last; i-- > 0;)
        if (Part.Points[i].X != Part.Points[last].X || Part.Points[i].Y != Part.Points[last].Y)
            return Heading(Part.Points[i], Part.Points[last]);
    return 0;
}

// The angle in degrees by which the outline turns where part Index (from 0) ends and the next
// one begins.
inline double Bend(const std::vector<PlainPart> &Parts, size_t Index)
{
    const double turn = Leaving(Parts[(Index + 1) % Parts.size()]) - Reaching(Parts[Index]);
    return std::fabs(std::remainder(turn, 2 * std::numbers::pi)) * 180 / std::numbers::pi;
}

// Whether every control point of every cubic lies in the rectangle of the cubic's ends.
inline bool ControlPointsWithinEnds(const std::vector<PlainPart> &Parts, size_t &Offending)
{
    for (size_t i = 0; i < Parts.size(); ++i) {
        if (Parts[i].Type != pptBezier4)
            continue;
        const TGPPointF a = Parts[i].Points[0], b = Parts[i].Points[3];
        for (size_t k : {size_t(1), size_t(2)}) {
            const TGPPointF s = Parts[i].Points[k];
            if (s.X < std::min(a.X, b.X) || s.X > std::max(a.X, b.X) || s.Y < std::min(a.Y, b.Y)
                || s.Y > std::max(a.Y, b.Y)) {
                Offending = i;
                return false;
            }
        }
    }
    return true;
}

// The cubic arc of the ellipse about (CX, CY) from the angle A to B (degrees, 0 to the right,
// growing clockwise on the page), its control points on the end tangents K times the half axes
// away: the rule the drawings give their arcs by.
inline std::vector<TGPPointF>
RuleArc(double CX, double CY, double RX, double RY, double A, double B, double K)
{
    const double a = A * std::numbers::pi / 180, b = B * std::numbers::pi / 180;
    auto at = [&](double t) {
        return TGPPointF {float(CX + RX * std::cos(t)), float(CY + RY * std::sin(t))};
    };
    const TGPPointF from = at(a), to = at(b);
    return {from,
            {float(from.X - K * RX * std::sin(a)), float(from.Y + K * RY * std::cos(a))},
            {float(to.X + K * RX * std::sin(b)), float(to.Y - K * RY * std::cos(b))},
            to};
}

// The arc of the pictorial symbols' rule between two points of the ellipse, their angles measured
// on it and the sweep taken between -180 and 180 degrees.
inline std::vector<TGPPointF>
ListedArc(double CX, double CY, double RX, double RY, const TGPPointF &From, const TGPPointF &To)
{
    auto angle = [&](const TGPPointF &P) {
        return std::atan2((P.Y - CY) / RY, (P.X - CX) / RX) * 180 / std::numbers::pi;
    };
    const double a = angle(From);
    const double b = a + std::remainder(angle(To) - a, 360.0);
    const double k = 0.276 * (b - a) / 45;
    const double ra = a * std::numbers::pi / 180, rb = b * std::numbers::pi / 180;
    return {From,
            {float(From.X - k * RX * std::sin(ra)), float(From.Y + k * RY * std::cos(ra))},
            {float(To.X + k * RX * std::sin(rb)), float(To.Y - k * RY * std::cos(rb))},
            To};
}

// The handle of the usual cubic arc over Degrees, (4/3) tan(Degrees / 4), and that of the
// pictorial symbols, 0.276 per 45 degrees.
inline double CircleHandle(double Degrees)
{
    return 4.0 / 3.0 * std::tan(Degrees * std::numbers::pi / 180 / 4);
}

inline double ProportionalHandle(double Degrees)
{
    return 0.276 * Degrees / 45;
}

// Every point of the part within Tolerance of the rule's, in each coordinate.
inline void
ExpectPartNear(const PlainPart &Part, const std::vector<TGPPointF> &Rule, double Tolerance)
{
    ASSERT_EQ(Part.Points.size(), Rule.size());
    for (size_t k = 0; k < Rule.size(); ++k)
        ExpectPoint(Part.Points[k], Rule[k].X, Rule[k].Y, Tolerance);
}

} // namespace opv::test::multi
