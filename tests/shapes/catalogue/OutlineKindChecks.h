#pragma once
// Checks of catalogue kinds made of lines and two-support-point cubics: one table row per kind
// (parts, start, deform kind, side lists, text rectangle), the outline's bounds and turning sense
// computed from the parts' own points, and the relation of a derived kind to its source under a
// map the test writes itself.
#include "../ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace opv::test::outlines {

// One kind as its catalogue row gives it. Lines lists the indexes of the straight parts; every
// other part is a cubic with two support points.
struct OutlineKindRow
{
    int32_t Kind;
    int32_t Parts;
    std::vector<int32_t> Lines;
    double StartX, StartY;
    TGPExtDeformKind Deform;
    double Left, Top, Right, Bottom;
    TIntegerDynArray T, R, B, L;
    // The end points reach all four sides of the unit square; false for the kinds that span only
    // part of it.
    bool FillsSquare = true;
};

inline std::ostream &operator<<(std::ostream &out, const OutlineKindRow &row)
{
    return out << "kind " << row.Kind;
}

// A part as plain numbers: its type and its points in drawing order (start, supports, end).
struct PlainPart
{
    TGPPolyPartType Type;
    std::vector<TGPPointF> Points;
};

inline std::vector<PlainPart> PlainParts(const TGPExtPolygon &Outline)
{
    std::vector<PlainPart> parts;
    for (int32_t i = 0; i < Outline.PartCount(); ++i) {
        const TGPPolyBasisPart &part = *Outline.Part(i);
        PlainPart plain {part.PartType(), {part.Ps()}};
        if (part.PartType() == pptBezier4) {
            const auto &cubic = static_cast<const TGPPolyBezier4Part &>(part);
            plain.Points.push_back(cubic.SP1());
            plain.Points.push_back(cubic.SP2());
        }
        plain.Points.push_back(part.Pe());
        parts.push_back(plain);
    }
    return parts;
}

inline TGPPointF CubicPoint(const std::vector<TGPPointF> &P, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return MakeGPPointF(float(a * P[0].X + b * P[1].X + c * P[2].X + d * P[3].X),
                        float(a * P[0].Y + b * P[1].Y + c * P[2].Y + d * P[3].Y));
}

// Twice the signed area of the outline sampled densely along every part; positive when the
// outline runs clockwise on the page (y downward).
inline double SignedArea(const TGPExtPolygon &Outline)
{
    std::vector<TGPPointF> points;
    for (const PlainPart &part : PlainParts(Outline)) {
        if (part.Type != pptBezier4) {
            points.push_back(part.Points.front());
            continue;
        }
        for (int step = 0; step < 32; ++step)
            points.push_back(CubicPoint(part.Points, step / 32.0));
    }
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const TGPPointF &a = points[i];
        const TGPPointF &b = points[(i + 1) % points.size()];
        sum += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return sum;
}

// Whether some part ends exactly at (X, Y) within the tolerance.
inline bool HasEndPoint(const TGPExtPolygon &Outline, double X, double Y, double Tolerance = 1e-6)
{
    for (int32_t i = 0; i < Outline.PartCount(); ++i) {
        const TGPPointF p = Outline.Part(i)->Pe();
        if (std::fabs(p.X - X) <= Tolerance && std::fabs(p.Y - Y) <= Tolerance)
            return true;
    }
    return false;
}

// Everything a row fixes, and what every outline of these kinds must be: one closed chain that
// runs clockwise, its end points reaching the square's sides and no support point outside it.
inline void ExpectOutlineAsTabled(const OutlineKindRow &Row)
{
    TGPExtPolygons shape(Row.Kind);
    ASSERT_EQ(shape.Count(), 1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    ASSERT_EQ(outline.PartCount(), Row.Parts);
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const bool line = std::find(Row.Lines.begin(), Row.Lines.end(), i) != Row.Lines.end();
        EXPECT_EQ(outline.Part(i)->PartType(), line ? pptLine : pptBezier4) << "part " << i;
    }
    ExpectPoint(outline.Part(0)->Ps(), Row.StartX, Row.StartY, 1e-6);
    EXPECT_TRUE(ChainIsClosed(outline));
    EXPECT_EQ(outline.DeformKind(), Row.Deform);
    EXPECT_EQ(shape.CanDeform(), Row.Deform != edkNone);
    EXPECT_EQ(outline.TLParts(), Row.T);
    EXPECT_EQ(outline.RLParts(), Row.R);
    EXPECT_EQ(outline.BLParts(), Row.B);
    EXPECT_EQ(outline.LLParts(), Row.L);
    ExpectRect(outline.InnerRect(), Row.Left, Row.Top, Row.Right, Row.Bottom, 1e-6);
    EXPECT_TRUE(shape.TextAllowed());
    EXPECT_GT(SignedArea(outline), 0) << "not clockwise";

    float minX = 1, maxX = 0, minY = 1, maxY = 0;
    for (const PlainPart &part : PlainParts(outline)) {
        minX = std::min(minX, part.Points.front().X);
        maxX = std::max(maxX, part.Points.front().X);
        minY = std::min(minY, part.Points.front().Y);
        maxY = std::max(maxY, part.Points.front().Y);
        for (const TGPPointF &p : part.Points) {
            EXPECT_TRUE(p.X >= 0 && p.X <= 1 && p.Y >= 0 && p.Y <= 1)
                << "point outside the square: " << p.X << ", " << p.Y;
        }
    }
    if (Row.FillsSquare) {
        EXPECT_EQ(minX, 0.0f);
        EXPECT_EQ(maxX, 1.0f);
        EXPECT_EQ(minY, 0.0f);
        EXPECT_EQ(maxY, 1.0f);
    }
}

// The kind's outline is the same after a value change: none of these kinds is adjustable.
inline void ExpectValuesChangeNothing(int32_t Kind)
{
    TGPExtPolygons shape(Kind);
    const QByteArray before = WrittenBytes([&](TWriter &w) { shape.Polygon(0)->Write(w); });
    shape.SetAltValue(45);
    shape.SetSymetrisch(false);
    shape.SetAltValue2(70);
    EXPECT_EQ(WrittenBytes([&](TWriter &w) { shape.Polygon(0)->Write(w); }), before);
}

// Source's parts with every point mapped; Reversed takes the list backward with each part's
// points backward; the result begins at part From of that list.
inline std::vector<PlainPart> MappedParts(const std::vector<PlainPart> &Source,
                                          const std::function<TGPPointF(const TGPPointF &)> &Map,
                                          bool Reversed,
                                          int32_t From)
{
    std::vector<PlainPart> list;
    for (PlainPart part : Source) {
        for (TGPPointF &p : part.Points)
            p = Map(p);
        if (Reversed)
            std::reverse(part.Points.begin(), part.Points.end());
        list.push_back(part);
    }
    if (Reversed)
        std::reverse(list.begin(), list.end());
    std::rotate(list.begin(), list.begin() + From, list.end());
    return list;
}

// Every part of Derived equals the mapped part of SourceKind, point for point.
inline void ExpectDerived(int32_t DerivedKind,
                          int32_t SourceKind,
                          const std::function<TGPPointF(const TGPPointF &)> &Map,
                          bool Reversed,
                          int32_t From,
                          double Tolerance)
{
    const std::vector<PlainPart> expected
        = MappedParts(PlainParts(*TGPExtPolygons(SourceKind).Polygon(0)), Map, Reversed, From);
    const std::vector<PlainPart> actual = PlainParts(*TGPExtPolygons(DerivedKind).Polygon(0));
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "part " << i);
        ASSERT_EQ(actual[i].Type, expected[i].Type);
        for (size_t k = 0; k < actual[i].Points.size(); ++k)
            ExpectPoint(actual[i].Points[k], expected[i].Points[k].X, expected[i].Points[k].Y,
                        Tolerance);
    }
}

inline TGPPointF MirroredLeftRight(const TGPPointF &P)
{
    return MakeGPPointF(1 - P.X, P.Y);
}

inline TGPPointF TurnedClockwise(const TGPPointF &P)
{
    return MakeGPPointF(1 - P.Y, P.X);
}

inline TGPPointF TurnedHalf(const TGPPointF &P)
{
    return MakeGPPointF(1 - P.X, 1 - P.Y);
}

inline TGPPointF TurnedCounterClockwise(const TGPPointF &P)
{
    return MakeGPPointF(P.Y, 1 - P.X);
}

inline TGPPointF MirroredTopBottom(const TGPPointF &P)
{
    return MakeGPPointF(P.X, 1 - P.Y);
}

// Mirrored in the diagonal from top left to bottom right.
inline TGPPointF MirroredFalling(const TGPPointF &P)
{
    return MakeGPPointF(P.Y, P.X);
}

// Mirrored in the diagonal from bottom left to top right.
inline TGPPointF MirroredRising(const TGPPointF &P)
{
    return MakeGPPointF(1 - P.Y, 1 - P.X);
}

} // namespace opv::test::outlines
