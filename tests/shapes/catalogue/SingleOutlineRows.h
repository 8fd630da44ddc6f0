#pragma once
// Table checks of the single-outline kinds written in the catalogue's notation: one row per kind
// with its part counts, start, turning sense, breaks, deform kind, side lists, inner rectangle as
// written (X, Y, width, height) and how far it reaches; and the part-by-part checks of a kind that
// follows from another, with the map the test applies itself.
#include "../ShapeTestSupport.h"
#include "CatalogueKindSupport.h"
#include "OutlineKindChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace opv::test::rows {

using outlines::PlainPart;
using outlines::PlainParts;

// How far an outline reaches: its points (support points included) span exactly the unit square;
// its drawn path spans it while support points lie outside; or it stays inside the square.
enum TReach { PointsSpanSquare, DrawnSpansSquare, StaysInside };

struct SingleOutlineRow
{
    int32_t Kind;
    int32_t Lines;
    int32_t Curves;
    double StartX, StartY;
    bool Clockwise;
    TGPExtDeformKind Deform;
    TIntegerDynArray T, R, B, L;
    // As the table writes it: X, Y, width, height.
    double X, Y, Width, Height;
    TReach Reach = PointsSpanSquare;
    int32_t Breaks = 0;
};

inline std::ostream &operator<<(std::ostream &out, const SingleOutlineRow &row)
{
    return out << "kind " << row.Kind;
}

inline int32_t BreakCount(const TGPExtPolygon &Outline)
{
    int32_t breaks = 0;
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        breaks += Outline.JoinsPrevious(i) ? 0 : 1;
    return breaks;
}

inline void ExpectRow(const SingleOutlineRow &Row)
{
    TGPExtPolygons shape(Row.Kind);
    ASSERT_EQ(shape.Count(), 1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    int32_t lines = 0, curves = 0;
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const TGPPolyPartType type = outline.Part(i)->PartType();
        EXPECT_TRUE(type == pptLine || type == pptBezier4) << "part " << i;
        (type == pptLine ? lines : curves) += 1;
    }
    EXPECT_EQ(lines, Row.Lines);
    EXPECT_EQ(curves, Row.Curves);
    ExpectPoint(outline.Part(0)->Ps(), Row.StartX, Row.StartY);
    EXPECT_EQ(BreakCount(outline), Row.Breaks);
    EXPECT_EQ(test::SignedArea(outline) > 0, Row.Clockwise);
    EXPECT_EQ(outline.DeformKind(), Row.Deform);
    EXPECT_EQ(outline.TLParts(), Row.T);
    EXPECT_EQ(outline.RLParts(), Row.R);
    EXPECT_EQ(outline.BLParts(), Row.B);
    EXPECT_EQ(outline.LLParts(), Row.L);
    const TGPRectF inner = outline.InnerRect();
    EXPECT_NEAR(inner.X, Row.X, 1e-6);
    EXPECT_NEAR(inner.Y, Row.Y, 1e-6);
    EXPECT_NEAR(inner.Width, Row.Width, 1e-6);
    EXPECT_NEAR(inner.Height, Row.Height, 1e-6);
    EXPECT_TRUE(shape.TextAllowed());
    EXPECT_EQ(shape.CanDeform(), Row.Deform != edkNone);

    // The drawn outline never leaves the square; how far it and its points reach.
    double minX = 1, minY = 1, maxX = 0, maxY = 0;
    for (const TGPPointF &p : test::FlatPoints(outline)) {
        minX = std::min(minX, double(p.X));
        minY = std::min(minY, double(p.Y));
        maxX = std::max(maxX, double(p.X));
        maxY = std::max(maxY, double(p.Y));
    }
    EXPECT_GE(minX, -1e-3);
    EXPECT_GE(minY, -1e-3);
    EXPECT_LE(maxX, 1 + 1e-3);
    EXPECT_LE(maxY, 1 + 1e-3);
    float pMinX = 1, pMinY = 1, pMaxX = 0, pMaxY = 0;
    for (const PlainPart &part : PlainParts(outline)) {
        for (const TGPPointF &p : part.Points) {
            pMinX = std::min(pMinX, p.X);
            pMinY = std::min(pMinY, p.Y);
            pMaxX = std::max(pMaxX, p.X);
            pMaxY = std::max(pMaxY, p.Y);
        }
    }
    switch (Row.Reach) {
    case PointsSpanSquare:
        EXPECT_EQ(pMinX, 0.0f);
        EXPECT_EQ(pMinY, 0.0f);
        EXPECT_EQ(pMaxX, 1.0f);
        EXPECT_EQ(pMaxY, 1.0f);
        break;
    case DrawnSpansSquare:
        EXPECT_NEAR(minX, 0, 1e-3);
        EXPECT_NEAR(minY, 0, 1e-3);
        EXPECT_NEAR(maxX, 1, 1e-3);
        EXPECT_NEAR(maxY, 1, 1e-3);
        break;
    case StaysInside:
        EXPECT_GT(pMinX, 0.0f);
        EXPECT_GT(pMinY, 0.0f);
        EXPECT_LT(pMaxX, 1.0f);
        EXPECT_LT(pMaxY, 1.0f);
        break;
    }
}

// Each part of Kind equals, within Tolerance, the matching part of Expected: same type, points
// in running order.
inline void ExpectParts(const std::vector<PlainPart> &Actual,
                        const std::vector<PlainPart> &Expected,
                        double Tolerance)
{
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t i = 0; i < Actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "part " << i);
        ASSERT_EQ(Actual[i].Type, Expected[i].Type);
        for (size_t k = 0; k < Actual[i].Points.size(); ++k)
            ExpectPoint(Actual[i].Points[k], Expected[i].Points[k].X, Expected[i].Points[k].Y,
                        Tolerance);
    }
}

// The parts First .. First + Count - 1 of Parts.
inline std::vector<PlainPart> Slice(const std::vector<PlainPart> &Parts, size_t First, size_t Count)
{
    return {Parts.begin() + std::ptrdiff_t(First), Parts.begin() + std::ptrdiff_t(First + Count)};
}

inline std::vector<PlainPart> KindParts(int32_t Kind)
{
    return PlainParts(*TGPExtPolygons(Kind).Polygon(0));
}

// The point of a cubic or straight part at t.
inline TGPPointF PartPoint(const PlainPart &Part, double t)
{
    if (Part.Type == pptLine)
        return MakeGPPointF(float(Part.Points[0].X + t * (Part.Points[1].X - Part.Points[0].X)),
                            float(Part.Points[0].Y + t * (Part.Points[1].Y - Part.Points[0].Y)));
    return outlines::CubicPoint(Part.Points, t);
}

// The largest distance from a point of the run A to the nearest point of the run B, both taken
// densely: how far apart two runs of parts lie as curves, however they are split into parts.
inline double CurveDistance(const std::vector<PlainPart> &A, const std::vector<PlainPart> &B)
{
    std::vector<TGPPointF> b;
    for (const PlainPart &part : B)
        for (int step = 0; step <= 200; ++step)
            b.push_back(PartPoint(part, step / 200.0));
    double worst = 0;
    for (const PlainPart &part : A) {
        for (int step = 0; step <= 50; ++step) {
            const TGPPointF p = PartPoint(part, step / 50.0);
            double nearest = 1e9;
            for (const TGPPointF &q : b)
                nearest = std::min(nearest, std::hypot(double(p.X) - q.X, double(p.Y) - q.Y));
            worst = std::max(worst, nearest);
        }
    }
    return worst;
}

// The turn in degrees where part Index - 1 runs into part Index, from the directions in which
// they leave and reach their shared point.
inline double TurnAt(const std::vector<PlainPart> &Parts, size_t Index)
{
    const PlainPart &in = Parts[(Index + Parts.size() - 1) % Parts.size()];
    const PlainPart &out = Parts[Index];
    const TGPPointF a = in.Points[in.Points.size() - 2], b = in.Points.back();
    const TGPPointF c = out.Points[0], d = out.Points[1];
    const double ix = double(b.X) - a.X, iy = double(b.Y) - a.Y;
    const double ox = double(d.X) - c.X, oy = double(d.Y) - c.Y;
    const double cosine = (ix * ox + iy * oy) / (std::hypot(ix, iy) * std::hypot(ox, oy) + 1e-300);
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / M_PI;
}

// The shortest leg of the two parts at the join before part Index: the support point's distance
// from the shared point, or the part's own length for a straight one.
inline double LegAt(const std::vector<PlainPart> &Parts, size_t Index)
{
    const PlainPart &in = Parts[(Index + Parts.size() - 1) % Parts.size()];
    const PlainPart &out = Parts[Index];
    const TGPPointF a = in.Points[in.Points.size() - 2], b = in.Points.back();
    const TGPPointF c = out.Points[0], d = out.Points[1];
    return std::min(std::hypot(double(b.X) - a.X, double(b.Y) - a.Y),
                    std::hypot(double(d.X) - c.X, double(d.Y) - c.Y));
}

// The indexes of the parts that end at the given points, in the points' order; -1 for a point no
// part ends at.
inline std::vector<int32_t> EndIndexes(const std::vector<PlainPart> &Parts,
                                       const std::vector<TGPPointF> &Points)
{
    std::vector<int32_t> found;
    for (const TGPPointF &p : Points) {
        int32_t index = -1;
        for (size_t i = 0; i < Parts.size() && index < 0; ++i)
            if (std::fabs(Parts[i].Points.back().X - p.X) < 1e-6
                && std::fabs(Parts[i].Points.back().Y - p.Y) < 1e-6)
                index = int32_t(i);
        found.push_back(index);
    }
    return found;
}

using outlines::MirroredFalling;
using outlines::MirroredRising;
using outlines::MirroredTopBottom;

} // namespace opv::test::rows
