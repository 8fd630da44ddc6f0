// The blossom with a hole, the flower of nine discs, the blossom with a contour and the daisy:
// each kind against its drawing, the filled area at the drawing's probe points, the mirror image
// and the arcs of the blossom, and the figures the drawings give for the outlines whose points the
// catalogue chose: the contour's bands, bends and tips, the daisy's cusps, bends and petals.
#include "shapes/catalogue/FlowerShapes.h"

#include "KindTableChecks.h"
#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::PlainPart;
using test::multi::PlainParts;

class FlowerKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(FlowerKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    FlowerKindTest,
    ::testing::Values(
        MultiKindRow {esfBlume05,
                      {{22, 0, 1.000, 0.435, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.646, 0.508, Anticlockwise, 0.355, 0.358, 0.646, 0.657}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfBlume06,
                      {{11, 0, 0.503, 0.361, Clockwise, 0.352, 0.361, 0.652, 0.659},
                       {8, 0, 0.280, 0.070, Clockwise, 0.155, 0.070, 0.403, 0.323},
                       {9, 0, 0.656, 0.038, Clockwise, 0.437, 0.000, 0.686, 0.254},
                       {8, 0, 0.932, 0.282, Clockwise, 0.683, 0.149, 0.932, 0.412},
                       {8, 0, 0.964, 0.648, Clockwise, 0.747, 0.438, 1.000, 0.689},
                       {8, 0, 0.721, 0.941, Clockwise, 0.599, 0.680, 0.845, 0.941},
                       {8, 0, 0.350, 0.964, Clockwise, 0.312, 0.752, 0.565, 1.000},
                       {8, 0, 0.070, 0.727, Clockwise, 0.070, 0.600, 0.320, 0.845},
                       {8, 0, 0.038, 0.354, Clockwise, 0.000, 0.315, 0.253, 0.572}},
                      0,
                      0,
                      0,
                      0,
                      false},
        // The contour's outer edge and the daisy's petals: their boxes are checked below.
        MultiKindRow {esfBlume08,
                      {{35, 1, 0.554, 0.997, Clockwise},
                       {38, 2, 0.608, 0.968, Anticlockwise, 0.020, 0.018, 0.986, 0.993},
                       {38, 3, 0.541, 0.936, Clockwise, 0.057, 0.072, 0.940, 0.936}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfBlume11,
                      {{32, 0, 0.458, 0.992, Clockwise},
                       {8, 2, 0.556, 0.602, Anticlockwise, 0.384, 0.372, 0.622, 0.612}},
                      0,
                      0,
                      0,
                      0,
                      false}));

class FlowerFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(FlowerFillTest, EvenOddFillAtTheProbePoints)
{
    test::multi::ExpectFill(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         FlowerFillTest,
                         ::testing::Values(FillCase {esfBlume05, 0.500, 0.150, true},
                                           FillCase {esfBlume05, 0.850, 0.450, true},
                                           FillCase {esfBlume05, 0.300, 0.800, true},
                                           FillCase {esfBlume05, 0.500, 0.300, true},
                                           FillCase {esfBlume05, 0.500, 0.500, false},
                                           FillCase {esfBlume05, 0.500, 0.950, false},
                                           FillCase {esfBlume05, 0.100, 0.100, false},
                                           FillCase {esfBlume05, 0.900, 0.900, false},
                                           FillCase {esfBlume06, 0.500, 0.500, true},
                                           FillCase {esfBlume06, 0.279, 0.197, true},
                                           FillCase {esfBlume06, 0.874, 0.564, true},
                                           FillCase {esfBlume06, 0.439, 0.876, true},
                                           FillCase {esfBlume06, 0.500, 0.300, false},
                                           FillCase {esfBlume06, 0.700, 0.170, false},
                                           FillCase {esfBlume06, 0.100, 0.100, false},
                                           FillCase {esfBlume06, 0.900, 0.900, false},
                                           // Inner blossom, contour band, the gap between them.
                                           FillCase {esfBlume08, 0.467, 0.490, true},
                                           FillCase {esfBlume08, 0.810, 0.525, true},
                                           FillCase {esfBlume08, 0.230, 0.275, true},
                                           FillCase {esfBlume08, 0.590, 0.600, true},
                                           FillCase {esfBlume08, 0.400, 0.655, true},
                                           FillCase {esfBlume08, 0.300, 0.480, true},
                                           FillCase {esfBlume08, 0.555, 0.560, false},
                                           FillCase {esfBlume08, 0.755, 0.175, false},
                                           FillCase {esfBlume08, 0.655, 0.055, false},
                                           FillCase {esfBlume08, 0.020, 0.020, false},
                                           FillCase {esfBlume08, 0.950, 0.950, false},
                                           FillCase {esfBlume11, 0.480, 0.800, true},
                                           FillCase {esfBlume11, 0.850, 0.670, true},
                                           FillCase {esfBlume11, 0.500, 0.200, true},
                                           FillCase {esfBlume11, 0.500, 0.500, false},
                                           FillCase {esfBlume11, 0.370, 0.970, false},
                                           FillCase {esfBlume11, 0.600, 0.980, false},
                                           FillCase {esfBlume11, 0.050, 0.050, false}));

class FlowerTest : public test::CatalogueTest
{
};

// ---- Kind 338 ----

// The blossom is its own mirror image in X = 0.5: parts 7 to 12 mirror parts 6 to 1 and parts 13
// to 17 mirror parts 22 to 18, each run backward. The petals meet at five notches bent by 105 to
// 108 degrees; every other join is smooth.
TEST_F(FlowerTest, BlossomIsMirrorSymmetric)
{
    const auto parts = PlainParts(*TGPExtPolygons(esfBlume05).Polygon(0));
    for (int32_t n = 7; n <= 17; ++n) {
        SCOPED_TRACE(n);
        const auto &from = parts[size_t((n <= 12 ? 13 - n : 35 - n) - 1)].Points;
        for (size_t k = 0; k < 4; ++k)
            ExpectPoint(parts[size_t(n - 1)].Points[k], 1 - from[3 - k].X, from[3 - k].Y, 1e-6);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "end of part " << i + 1);
        const bool notch = i + 1 == 2 || i + 1 == 6 || i + 1 == 10 || i + 1 == 15 || i + 1 == 19;
        const double bend = test::multi::Bend(parts, i);
        if (notch) {
            EXPECT_GE(bend, 104.5);
            EXPECT_LE(bend, 108.5);
        } else {
            EXPECT_LT(bend, 1.5);
        }
    }
}

// The hole follows the ellipse rule with (4/3) tan(45/4) = 0.2652 of the half axes, within 0.003.
TEST_F(FlowerTest, BlossomHoleFollowsTheEllipseRule)
{
    const auto hole = PlainParts(*TGPExtPolygons(esfBlume05).Polygon(1));
    const double k = test::multi::CircleHandle(45);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        test::multi::ExpectPartNear(
            hole[i],
            test::multi::RuleArc(0.5005, 0.5075, 0.1455, 0.1495, -45.0 * i, -45.0 * (i + 1), -k),
            0.003);
    }
}

// ---- Kind 414 ----

// Nine discs apart from one another, every join smooth; the petal discs stand in a ring.
TEST_F(FlowerTest, DiscsStandApartInARing)
{
    const TGPExtPolygons flower(esfBlume06);
    for (int32_t disc = 1; disc <= 8; ++disc) {
        SCOPED_TRACE(disc);
        const TGPRectF box = test::multi::PointBox(*flower.Polygon(disc));
        const double distance
            = std::hypot(box.X + box.Width / 2 - 0.5, box.Y + box.Height / 2 - 0.5);
        EXPECT_GE(distance, 0.375 - 0.001);
        EXPECT_LE(distance, 0.382 + 0.001);
        EXPECT_GE(test::multi::OutlineDistance(*flower.Polygon(disc), *flower.Polygon(0)), 0.095);
        // The drawing rounds this to 0.034; its tables put discs 3 and 4 0.0339 apart.
        EXPECT_GE(
            test::multi::OutlineDistance(*flower.Polygon(disc), *flower.Polygon(disc % 8 + 1)),
            0.0335);
    }
    for (int32_t disc = 0; disc < 9; ++disc) {
        const auto parts = PlainParts(*flower.Polygon(disc));
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_LE(test::multi::Bend(parts, i), 13.5)
                << "disc " << disc + 1 << ", part " << i + 1;
    }
}

// ---- Kind 416 ----

// The farthest point from (0.467, 0.490) of the outline within 30 degrees either side of Tip.
TGPPointF FarthestNear(const TGPExtPolygon &Outline, const TGPPointF &Tip)
{
    const double cx = 0.467, cy = 0.490;
    const double toward = std::atan2(Tip.Y - cy, Tip.X - cx);
    TGPPointF best {};
    double most = 0;
    for (const PlainPart &part : PlainParts(Outline))
        for (const TGPPointF &p : test::multi::Along(part, 200)) {
            const double angle = std::atan2(p.Y - cy, p.X - cx);
            if (std::fabs(std::remainder(angle - toward, 2 * std::numbers::pi)) > 0.52)
                continue;
            const double r = std::hypot(p.X - cx, p.Y - cy);
            if (r > most) {
                most = r;
                best = p;
            }
        }
    return best;
}

struct ContourJoins
{
    int32_t Outline;
    // The straight parts (from 1), and the joins by the part they end (from 1) with their bends;
    // every other join smooth.
    std::vector<int32_t> Straight;
    std::vector<std::pair<int32_t, double>> Bends;
    std::vector<TGPPointF> Tips;
};

// The contour's three outlines keep the runs of the drawing: their straight parts, the cusps of
// the outer edge and the bends of the other two where they turn round the notches, smooth joins
// everywhere else, and each petal reaching out to its tip within 0.005.
TEST_F(FlowerTest, ContourKeepsItsRunsBendsAndTips)
{
    const TGPExtPolygons flower(esfBlume08);
    for (const ContourJoins &c :
         {ContourJoins {1,
                        {25},
                        {{4, 174}, {11, 170}, {17, 175}, {25, 170}, {31, 178}},
                        {{0.585f, 0.993f},
                         {0.037f, 0.765f},
                         {0.091f, 0.152f},
                         {0.704f, 0.026f},
                         {0.999f, 0.543f}}},
          ContourJoins {2,
                        {13, 19},
                        {{4, 32},
                         {5, 48},
                         {11, 17},
                         {12, 15},
                         {19, 17},
                         {20, 22},
                         {26, 17},
                         {27, 35},
                         {34, 23},
                         {35, 17}},
                        {{0.576f, 0.980f},
                         {0.046f, 0.742f},
                         {0.119f, 0.148f},
                         {0.681f, 0.038f},
                         {0.986f, 0.522f}}},
          ContourJoins {3,
                        {11, 20, 26},
                        {{3, 21},
                         {4, 31},
                         {11, 30},
                         {12, 29},
                         {18, 28},
                         {19, 17},
                         {26, 21},
                         {27, 29},
                         {31, 16},
                         {33, 29},
                         {34, 31}},
                        {{0.554f, 0.934f},
                         {0.070f, 0.712f},
                         {0.129f, 0.196f},
                         {0.667f, 0.087f},
                         {0.935f, 0.545f}}}}) {
        SCOPED_TRACE(testing::Message() << "outline " << c.Outline);
        const TGPExtPolygon &outline = *flower.Polygon(c.Outline - 1);
        const auto parts = PlainParts(outline);
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "part " << i + 1);
            const bool straight = std::find(c.Straight.begin(), c.Straight.end(), int32_t(i + 1))
                != c.Straight.end();
            EXPECT_EQ(parts[i].Type, straight ? pptLine : pptBezier4);
            const auto bend = std::find_if(c.Bends.begin(), c.Bends.end(), [&](const auto &b) {
                return b.first == int32_t(i + 1);
            });
            if (bend == c.Bends.end()) {
                EXPECT_LE(test::multi::Bend(parts, i), 14);
            } else {
                EXPECT_NEAR(test::multi::Bend(parts, i), bend->second, 2.5);
            }
        }
        for (const TGPPointF &tip : c.Tips) {
            const TGPPointF farthest = FarthestNear(outline, tip);
            EXPECT_LE(std::hypot(farthest.X - tip.X, farthest.Y - tip.Y), 0.005)
                << "tip " << tip.X << ", " << tip.Y;
        }
    }
    // The cusps turn the outer edge back on itself.
    const auto outer = PlainParts(*flower.Polygon(0));
    for (size_t cusp : {4u, 11u, 17u, 25u, 31u})
        EXPECT_GE(test::multi::Bend(outer, cusp - 1), 170) << "part " << cusp;
    // The outer edge reaches the edges of the square where the drawing says, its points stay in
    // the square.
    const TGPRectF box = test::multi::PointBox(*flower.Polygon(0));
    EXPECT_GE(box.X, 0);
    EXPECT_GE(box.Y, 0);
    EXPECT_LE(box.X + box.Width, 1);
    EXPECT_LE(box.Y + box.Height, 1);
    const TGPRectF drawn = test::tables::DrawnBounds(*flower.Polygon(0));
    EXPECT_NEAR(drawn.X, 0.007, 0.002);
    EXPECT_NEAR(drawn.Y, 0.006, 0.002);
    EXPECT_NEAR(drawn.X + drawn.Width, 1.000, 0.002);
    EXPECT_NEAR(drawn.Y + drawn.Height, 0.998, 0.002);
}

// The nearest distance from each point of Inner to Outer, over all of Inner.
std::pair<double, double> Band(const TGPExtPolygon &Inner, const TGPExtPolygon &Outer)
{
    const std::vector<TGPPointF> inner = test::multi::Walk(Inner, 24);
    std::vector<TGPPointF> outer = test::multi::Walk(Outer, 48);
    outer.push_back(outer.front());
    double least = 1e9, most = 0;
    for (const TGPPointF &p : inner) {
        double nearest = 1e9;
        for (size_t i = 0; i + 1 < outer.size(); ++i)
            nearest = std::min(nearest, test::multi::SegmentDistance(p, outer[i], outer[i + 1]));
        least = std::min(least, nearest);
        most = std::max(most, nearest);
    }
    return {least, most};
}

// The contour band lies 0.012 to 0.051 inside the outer edge, the gap 0.025 to 0.057 inside it.
TEST_F(FlowerTest, ContourBandsKeepTheirWidths)
{
    const TGPExtPolygons flower(esfBlume08);
    const auto [bandLeast, bandMost] = Band(*flower.Polygon(1), *flower.Polygon(0));
    EXPECT_GE(bandLeast, 0.012);
    EXPECT_LE(bandMost, 0.051);
    const auto [gapLeast, gapMost] = Band(*flower.Polygon(2), *flower.Polygon(1));
    EXPECT_GE(gapLeast, 0.025);
    EXPECT_LE(gapMost, 0.057);
    for (int32_t o = 0; o < 3; ++o)
        EXPECT_FALSE(test::multi::CrossesItself(*flower.Polygon(o)));
}

// ---- Kind 419 ----

// The width of a petal across its axis from the middle of its base to its tip, at its widest:
// Rising runs from the base out to the tip, Falling back.
double PetalWidth(const PlainPart &Rising, const PlainPart &Falling)
{
    const TGPPointF a = Rising.Points.front(), tip = Rising.Points.back(),
                    b = Falling.Points.back();
    const double mx = (double(a.X) + b.X) / 2, my = (double(a.Y) + b.Y) / 2;
    const double length = std::hypot(tip.X - mx, tip.Y - my);
    const double ux = (tip.X - mx) / length, uy = (tip.Y - my) / length;
    // Each edge as (along the axis, across it).
    auto edge = [&](const PlainPart &Part) {
        std::vector<std::pair<double, double>> points;
        for (const TGPPointF &p : test::multi::Along(Part, 400))
            points.push_back(
                {(p.X - mx) * ux + (p.Y - my) * uy, -(p.X - mx) * uy + (p.Y - my) * ux});
        return points;
    };
    const auto one = edge(Rising), other = edge(Falling);
    double widest = 0;
    for (int step = 1; step < 100; ++step) {
        const double along = length * step / 100;
        auto across = [&](const std::vector<std::pair<double, double>> &Edge) {
            return std::min_element(Edge.begin(), Edge.end(),
                                    [&](const auto &p, const auto &q) {
                                        return std::fabs(p.first - along)
                                            < std::fabs(q.first - along);
                                    })
                ->second;
        };
        widest = std::max(widest, std::fabs(across(one) - across(other)));
    }
    return widest;
}

// The daisy turns back on itself at every inner point (174 to 180 degrees), bends at each tip as
// the drawing says, and its petals are 0.364 to 0.390 long and 0.097 to 0.117 wide.
TEST_F(FlowerTest, DaisyPetalsAsDrawn)
{
    const TGPExtPolygons daisy(esfBlume11);
    const auto parts = PlainParts(*daisy.Polygon(0));
    ASSERT_EQ(parts.size(), 32u);
    constexpr double TipBends[] = {2, 13, 20, 5, 3, 38, 15, 3, 17, 32, 36, 6, 5, 9, 25, 4};
    for (size_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(testing::Message() << "petal " << k + 1);
        // Inner point k + 1 ends part 2k + 1; tip k + 1 begins it.
        const double cusp = test::multi::Bend(parts, 2 * k);
        EXPECT_GE(cusp, 174);
        EXPECT_LE(cusp, 180);
        EXPECT_NEAR(test::multi::Bend(parts, (2 * k + 31) % 32), TipBends[k], 1.5);
        const PlainPart &rising = parts[(2 * k + 31) % 32];
        const PlainPart &falling = parts[2 * k];
        const TGPPointF a = rising.Points.front(), b = falling.Points.back(),
                        tip = rising.Points.back();
        const double length = std::hypot(tip.X - (a.X + b.X) / 2, tip.Y - (a.Y + b.Y) / 2);
        EXPECT_GE(length, 0.364 - 0.0005);
        EXPECT_LE(length, 0.390 + 0.0005);
        const double width = PetalWidth(rising, falling);
        EXPECT_GE(width, 0.097);
        EXPECT_LE(width, 0.117);
    }
    // The curve reaches the edges where the drawing says; the middle stays a hole within 0.004
    // of the inner points.
    const TGPRectF drawn = test::tables::DrawnBounds(*daisy.Polygon(0));
    EXPECT_NEAR(drawn.X, 0.005, 0.001);
    EXPECT_NEAR(drawn.Y, 0.000, 0.001);
    EXPECT_NEAR(drawn.X + drawn.Width, 0.991, 0.0015);
    EXPECT_NEAR(drawn.Y + drawn.Height, 0.992, 0.001);
    EXPECT_GE(test::multi::OutlineDistance(*daisy.Polygon(0), *daisy.Polygon(1)), 0.003);
}

} // namespace
} // namespace opv
