// The hourglass, the cherries, the fish hook, the anchor, the bomb, the pirate symbol and the two
// suns: each kind against its drawing, the filled area at the drawing's probe points, the arcs and
// stars given by rule, and the control points the catalogue chose for the outlines drawn through
// on-curve points only.
#include "shapes/catalogue/PictorialShapes2.h"

#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::OutlineRow;
using test::multi::PlainPart;
using test::multi::PlainParts;

class PictorialTwoKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(PictorialTwoKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

// A spark: a triangle from its first corner, clockwise.
OutlineRow Spark(double X1, double Y1, double X2, double Y2, double X3, double Y3)
{
    return OutlineRow {3,
                       3,
                       X1,
                       Y1,
                       Clockwise,
                       std::min({X1, X2, X3}),
                       std::min({Y1, Y2, Y3}),
                       std::max({X1, X2, X3}),
                       std::max({Y1, Y2, Y3})};
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PictorialTwoKindTest,
    ::testing::Values(
        MultiKindRow {esfSanduhr,
                      {{12, 12, 1.000, 1.000, Clockwise, 0, 0, 1, 1},
                       {3, 3, 0.813, 0.864, Anticlockwise, 0.547, 0.135, 0.813, 0.864},
                       {3, 3, 0.453, 0.500, Anticlockwise, 0.187, 0.135, 0.453, 0.864}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfKirschen,
                      {{5, 0, 0.903, 0.410, Clockwise, 0.586, 0.020, 0.903, 0.410},
                       {34, 1, 1.000, 0.779, Clockwise, 0, 0, 1, 1}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfAngelhaken,
                      {{23, 7, 1.000, 0.138, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.763, 0.090, Anticlockwise, 0.680, 0.090, 0.845, 0.187}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfAnker,
                      {{28, 18, 1.000, 0.663, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.500, 0.093, Anticlockwise, 0.459, 0.093, 0.542, 0.175}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfBombe,
                      {{25, 5, 0.347, 0.250, Clockwise, 0, 0.055, 0.773, 1},
                       Spark(0.580, 0.021, 0.600, 0.000, 0.721, 0.208),
                       Spark(0.751, 0.000, 0.776, 0.000, 0.764, 0.189),
                       Spark(0.926, 0.000, 0.946, 0.020, 0.808, 0.209),
                       Spark(0.971, 0.213, 0.975, 0.243, 0.830, 0.261),
                       Spark(1.000, 0.437, 0.988, 0.463, 0.822, 0.319),
                       Spark(0.847, 0.528, 0.823, 0.539, 0.787, 0.356),
                       Spark(0.680, 0.606, 0.657, 0.595, 0.740, 0.355)},
                      0.075,
                      0.403,
                      0.359,
                      0.514,
                      true},
        MultiKindRow {esfPiratensymbol,
                      {{17, 6, 0.623, 0.458, Clockwise, 0.153, 0.000, 0.848, 0.499},
                       {15, 6, 0.688, 0.473, Clockwise, 0.309, 0.467, 0.688, 0.611},
                       {41, 0, 0.504, 0.739, Clockwise, 0, 0.582, 1, 1},
                       {5, 0, 0.273, 0.298, Anticlockwise, 0.273, 0.239, 0.440, 0.360},
                       {5, 0, 0.567, 0.298, Anticlockwise, 0.567, 0.239, 0.734, 0.360},
                       {9, 0, 0.501, 0.350, Anticlockwise, 0.441, 0.350, 0.562, 0.432}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfSonne1,
                      {{18, 18, 0.500, 0.852, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.500, 0.817, Anticlockwise, 0.204, 0.215, 0.796, 0.817}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfSonne2,
                      {{34, 34, 1.000, 0.510, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.854, 0.498, Anticlockwise, 0.141, 0.141, 0.854, 0.857}},
                      0,
                      0,
                      0,
                      0,
                      false}));

class PictorialTwoFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(PictorialTwoFillTest, EvenOddFillAtTheProbePoints)
{
    test::multi::ExpectFill(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         PictorialTwoFillTest,
                         ::testing::Values(
                             // Holes inside an outline.
                             FillCase {esfSanduhr, 0.700, 0.500, false},
                             FillCase {esfSanduhr, 0.300, 0.500, false},
                             FillCase {esfAngelhaken, 0.763, 0.138, false},
                             FillCase {esfAnker, 0.500, 0.134, false},
                             FillCase {esfPiratensymbol, 0.356, 0.300, false},
                             FillCase {esfPiratensymbol, 0.650, 0.300, false},
                             FillCase {esfPiratensymbol, 0.500, 0.400, false},
                             FillCase {esfSonne1, 0.500, 0.516, false},
                             FillCase {esfSonne2, 0.497, 0.499, false},
                             FillCase {esfSonne2, 0.850, 0.500, false},
                             // Filled.
                             FillCase {esfSanduhr, 0.500, 0.500, true},
                             FillCase {esfKirschen, 0.750, 0.250, true},
                             FillCase {esfKirschen, 0.430, 0.300, true},
                             FillCase {esfBombe, 0.261, 0.660, true},
                             FillCase {esfBombe, 0.765, 0.275, true},
                             FillCase {esfPiratensymbol, 0.500, 0.150, true},
                             FillCase {esfPiratensymbol, 0.500, 0.575, true},
                             FillCase {esfPiratensymbol, 0.500, 0.775, true},
                             FillCase {esfSonne1, 0.500, 0.050, true},
                             FillCase {esfSonne2, 0.950, 0.500, true},
                             // Outside every outline.
                             FillCase {esfKirschen, 0.560, 0.100, false},
                             FillCase {esfAngelhaken, 0.423, 0.800, false},
                             FillCase {esfAnker, 0.300, 0.600, false},
                             FillCase {esfBombe, 0.700, 0.100, false},
                             FillCase {esfPiratensymbol, 0.500, 0.520, false},
                             FillCase {esfPiratensymbol, 0.500, 0.700, false}));

class PictorialTwoTest : public test::CatalogueTest
{
};

// The arcs of a run of parts First to Last (from 1), each by the arc rule between its own ends
// on the ellipse about (CX, CY) with the half axes RX and RY, 0.552 of the half axis per quarter:
// its control points on the tangents at its ends, and its ends on the ellipse.
void ExpectArcRuleRun(const std::vector<PlainPart> &Parts,
                      size_t First,
                      size_t Last,
                      double CX,
                      double CY,
                      double RX,
                      double RY,
                      double OffEllipse = 0.0015)
{
    for (size_t part = First; part <= Last; ++part) {
        SCOPED_TRACE(testing::Message() << "part " << part);
        const PlainPart &p = Parts[part - 1];
        test::multi::ExpectPartNear(
            p, test::multi::ListedArc(CX, CY, RX, RY, p.Points.front(), p.Points.back()), 2e-6);
        for (const TGPPointF &end : {p.Points.front(), p.Points.back()}) {
            const double t = std::atan2((end.Y - CY) / RY, (end.X - CX) / RX);
            EXPECT_NEAR(end.X, CX + RX * std::cos(t), OffEllipse);
            EXPECT_NEAR(end.Y, CY + RY * std::sin(t), OffEllipse);
        }
    }
}

// A whole ellipse of eight arcs of 45 degrees, anticlockwise from the angle From: the ends every
// 45 degrees, within Tolerance of the rule where the drawing lists a point of its own.
void ExpectArcRuleEllipse(const TGPExtPolygon &Outline,
                          double CX,
                          double CY,
                          double RX,
                          double RY,
                          double From,
                          double Tolerance)
{
    const auto parts = PlainParts(Outline);
    ASSERT_EQ(parts.size(), 8u);
    ExpectArcRuleRun(parts, 1, 8, CX, CY, RX, RY, Tolerance);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        test::multi::ExpectPartNear(parts[i],
                                    test::multi::RuleArc(CX, CY, RX, RY, From - 45.0 * i,
                                                         From - 45.0 * (i + 1),
                                                         -test::multi::ProportionalHandle(45)),
                                    Tolerance + 0.0005);
    }
}

TEST_F(PictorialTwoTest, HookArcsFollowTheArcRule)
{
    const TGPExtPolygons hook(esfAngelhaken);
    const auto parts = PlainParts(*hook.Polygon(0));
    // The eye, the outer and the inner bend, each an ellipse filling its box.
    ExpectArcRuleRun(parts, 1, 2, 0.763, 0.138, 0.237, 0.138);
    ExpectArcRuleRun(parts, 18, 23, 0.763, 0.138, 0.237, 0.138);
    ExpectArcRuleRun(parts, 4, 7, 0.4235, 0.752, 0.4235, 0.248);
    ExpectArcRuleRun(parts, 13, 16, 0.421, 0.752, 0.259, 0.152);
    EXPECT_LT(test::multi::Bend(parts, 2), 1); // the shank runs on into the bend
    EXPECT_LT(test::multi::Bend(parts, 11), 1);
    // Parts 8 and 9 lie on one line and stay two parts.
    EXPECT_EQ(parts[7].Type, pptLine);
    EXPECT_EQ(parts[8].Type, pptLine);
    ExpectPoint(parts[7].Points.back(), 0.000, 0.630);
    ExpectArcRuleEllipse(*hook.Polygon(1), 0.7625, 0.1385, 0.0825, 0.0485, 270, 0.0006);
}

TEST_F(PictorialTwoTest, AnchorArcsFollowTheArcRuleAndItIsNearlySymmetric)
{
    const TGPExtPolygons anchor(esfAnker);
    const auto parts = PlainParts(*anchor.Polygon(0));
    ExpectArcRuleRun(parts, 3, 4, 0.5, 0.398, 0.602, 0.602);
    ExpectArcRuleRun(parts, 9, 9, 0.5, 0.398, 0.478, 0.478);
    ExpectArcRuleRun(parts, 26, 26, 0.5, 0.398, 0.478, 0.478);
    ExpectArcRuleRun(parts, 15, 20, 0.5005, 0.134, 0.1375, 0.134);
    ExpectArcRuleEllipse(*anchor.Polygon(1), 0.5005, 0.134, 0.0415, 0.041, 270, 0.0006);
    // Mirrored in X = 0.5 the anchor is itself within 0.002, but for the stock.
    std::vector<TGPPointF> image;
    for (const PlainPart &part : parts)
        for (const TGPPointF &p : test::multi::Along(part))
            if (p.Y < 0.310 || p.Y > 0.453)
                image.push_back(TGPPointF {1 - p.X, p.Y});
    std::vector<TGPPointF> walked = test::multi::Walk(*anchor.Polygon(0), 64);
    walked.push_back(walked.front());
    EXPECT_LT(test::multi::FarthestFrom(image, walked), 0.0025);
}

TEST_F(PictorialTwoTest, BombBodyFollowsTheArcRuleAndTheSparksStandApart)
{
    const TGPExtPolygons bomb(esfBombe);
    const auto parts = PlainParts(*bomb.Polygon(0));
    ExpectArcRuleRun(parts, 3, 6, 0.2615, 0.6595, 0.2615, 0.3405);
    // Spark 8 comes closest to the fuse.
    EXPECT_GE(test::multi::OutlineDistance(*bomb.Polygon(7), *bomb.Polygon(0)), 0.008);
    for (int32_t spark = 1; spark < 8; ++spark)
        EXPECT_GE(test::multi::OutlineDistance(*bomb.Polygon(spark), *bomb.Polygon(0)), 0.008);
}

// The suns' corners follow the star rule; their openings are ellipses of the arc rule.
TEST_F(PictorialTwoTest, SunsFollowTheStarRule)
{
    struct Star
    {
        int32_t Kind;
        int32_t Rays;
        double CX, CY;
        double InnerRX, InnerRY, InnerFrom;
        double TipRX, TipRY, TipFrom;
        bool TipFirst;
        double Tolerance;
    };
    for (const Star &s :
         {Star {esfSonne1, 9, 0.500, 0.516, 0.331, 0.337, 90, 0.508, 0.516, 110, false, 0.0011},
          Star {esfSonne2, 17, 0.497, 0.499, 0.406, 0.406, 1.3 + 180.0 / 17, 0.504, 0.504, 1.3,
                true, 0.0041}}) {
        SCOPED_TRACE(s.Kind);
        const TGPExtPolygons sun(s.Kind);
        const auto parts = PlainParts(*sun.Polygon(0));
        ASSERT_EQ(parts.size(), size_t(2 * s.Rays));
        const double step = 360.0 / s.Rays;
        for (int32_t k = 0; k < s.Rays; ++k) {
            SCOPED_TRACE(k);
            const double inner = (s.InnerFrom + k * step) * std::numbers::pi / 180;
            const double tip = (s.TipFrom + k * step) * std::numbers::pi / 180;
            const TGPPointF innerCorner = parts[size_t(2 * k + (s.TipFirst ? 1 : 0))].Points[0];
            const TGPPointF tipCorner = parts[size_t(2 * k + (s.TipFirst ? 0 : 1))].Points[0];
            ExpectPoint(innerCorner, s.CX + s.InnerRX * std::cos(inner),
                        s.CY + s.InnerRY * std::sin(inner), s.Tolerance);
            ExpectPoint(tipCorner, s.CX + s.TipRX * std::cos(tip), s.CY + s.TipRY * std::sin(tip),
                        s.Tolerance);
        }
    }
    ExpectArcRuleEllipse(*TGPExtPolygons(esfSonne1).Polygon(1), 0.5, 0.516, 0.296, 0.301, 90,
                         0.0002);
    ExpectArcRuleEllipse(*TGPExtPolygons(esfSonne2).Polygon(1), 0.4975, 0.499, 0.3565, 0.358, 0,
                         0.0012);
}

// ---- Control points chosen through on-curve points ----

struct ChosenRun
{
    int32_t Kind;
    int32_t Outline;
    // The parts (from 1) whose control points were chosen.
    size_t First, Last;
    // The joins where the parts meet at an angle.
    std::vector<TGPPointF> Corners;
};

class PictorialTwoChosenTest : public test::CatalogueRowTest<ChosenRun>
{
};

// Each chosen cubic stays in the rectangle of its ends, so the on-curve points mark every extreme;
// the joins are smooth (under 10 degrees) but at the corners the drawing names, where the parts
// meet at an angle.
TEST_P(PictorialTwoChosenTest, CubicsStayWithinTheirEndsAndJoinSmoothly)
{
    const ChosenRun &c = GetParam();
    const auto parts = PlainParts(*TGPExtPolygons(c.Kind).Polygon(c.Outline - 1));
    const std::vector<PlainPart> chosen(parts.begin() + long(c.First - 1),
                                        parts.begin() + long(c.Last));
    size_t offending = 0;
    EXPECT_TRUE(test::multi::ControlPointsWithinEnds(chosen, offending))
        << "part " << c.First + offending;
    test::multi::ExpectSmoothButAtCorners(parts, c.Corners, 10, true);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PictorialTwoChosenTest,
    ::testing::Values(
        // The cherries: corners where the runs of the drawing meet, none at the start.
        ChosenRun {esfKirschen,
                   2,
                   1,
                   34,
                   {{0.634f, 0.710f},
                    {0.413f, 0.130f},
                    {0.207f, 0.624f},
                    {0.141f, 0.649f},
                    {0.545f, 0.000f},
                    {0.691f, 0.660f}}},
        // The bomb: corners at the neck and where the fuse stands on it.
        ChosenRun {esfBombe,
                   1,
                   11,
                   24,
                   {{0.347f, 0.250f},
                    {0.347f, 0.338f},
                    {0.177f, 0.338f},
                    {0.177f, 0.250f},
                    {0.238f, 0.226f},
                    {0.286f, 0.226f}}},
        // The skull: the teeth and the cheeks; the straight parts run on into the cranium.
        ChosenRun {esfPiratensymbol,
                   1,
                   1,
                   17,
                   {{0.623f, 0.458f},
                    {0.603f, 0.491f},
                    {0.399f, 0.491f},
                    {0.379f, 0.458f},
                    {0.239f, 0.415f},
                    {0.762f, 0.415f}}},
        // The bones: the ends of every run, the crossing's four inner corners among them.
        ChosenRun {esfPiratensymbol,
                   3,
                   1,
                   41,
                   {{0.504f, 0.739f},
                    {0.773f, 0.660f},
                    {0.956f, 0.660f},
                    {0.853f, 0.708f},
                    {0.591f, 0.775f},
                    {0.819f, 0.865f},
                    {0.903f, 0.964f},
                    {0.747f, 0.921f},
                    {0.497f, 0.809f},
                    {0.244f, 0.927f},
                    {0.101f, 0.959f},
                    {0.197f, 0.861f},
                    {0.412f, 0.775f},
                    {0.139f, 0.708f},
                    {0.046f, 0.660f},
                    {0.230f, 0.660f}}}));

// The chosen outlines keep the on-curve points of the drawing, in order.
TEST_F(PictorialTwoTest, ChosenOutlinesPassTheirOnCurvePoints)
{
    const auto cherries = PlainParts(*TGPExtPolygons(esfKirschen).Polygon(1));
    ExpectPoint(cherries[1].Points.back(), 0.786, 1.000);
    ExpectPoint(cherries[18].Points.back(), 0.000, 0.766);
    EXPECT_EQ(cherries[25].Type, pptLine); // part 26, from (0.465, 0.028) to the tip
    ExpectPoint(cherries[25].Points.front(), 0.465, 0.028);
    ExpectPoint(cherries[25].Points.back(), 0.545, 0.000);
    const auto bomb = PlainParts(*TGPExtPolygons(esfBombe).Polygon(0));
    for (size_t straight : {0u, 7u, 9u, 13u, 21u})
        EXPECT_EQ(bomb[straight].Type, pptLine) << "part " << straight + 1;
    ExpectPoint(bomb[17].Points.front(), 0.750, 0.270); // the fuse's tip
    ExpectPoint(bomb[17].Points.back(), 0.773, 0.293);
    const auto skull = PlainParts(*TGPExtPolygons(esfPiratensymbol).Polygon(0));
    ExpectPoint(skull[10].Points.back(), 0.501, 0.000);
    ExpectPoint(skull[15].Points.back(), 0.762, 0.415);
}

// The pieces that are not holes lie apart: the leaf 0.05 from the stems, the jaw below the skull,
// the bones at least 0.111 from both. (The drawing puts the jaw 0.026 below the skull; its
// tables bring the jaw's upper corners 0.017 from the cheeks.)
TEST_F(PictorialTwoTest, PiecesKeepTheirGaps)
{
    using test::multi::OutlineDistance;
    const TGPExtPolygons cherries(esfKirschen);
    EXPECT_GE(OutlineDistance(*cherries.Polygon(0), *cherries.Polygon(1)), 0.050);
    const TGPExtPolygons pirate(esfPiratensymbol);
    EXPECT_NEAR(OutlineDistance(*pirate.Polygon(0), *pirate.Polygon(1)), 0.0172, 0.0005);
    EXPECT_GE(OutlineDistance(*pirate.Polygon(2), *pirate.Polygon(0)), 0.111 - 0.002);
    EXPECT_GE(OutlineDistance(*pirate.Polygon(2), *pirate.Polygon(1)), 0.111 - 0.002);
    for (int32_t hole = 3; hole <= 5; ++hole)
        EXPECT_GT(OutlineDistance(*pirate.Polygon(hole), *pirate.Polygon(0)), 0.01);
}

} // namespace
} // namespace opv
