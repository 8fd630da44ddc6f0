// The smiley, the exclamation marks, the heart on its scroll, the head and the radioactivity
// sign: each kind against its drawing, its filled area at the drawing's probe points, the arcs
// given by rule, and the control points the catalogue chose for the outlines drawn through
// on-curve points only.
#include "shapes/catalogue/SignShapes.h"

#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::PlainParts;

class SignKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(SignKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    SignKindTest,
    ::testing::Values(
        MultiKindRow {esfSmiley1,
                      {{12, 0, 0.500, 0.000, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.308, 0.333, Anticlockwise, 0.245, 0.333, 0.371, 0.460},
                       {8, 0, 0.691, 0.333, Anticlockwise, 0.628, 0.333, 0.755, 0.460},
                       {8, 2, 0.270, 0.661, Anticlockwise, 0.270, 0.633, 0.730, 0.814}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfAusrufeZchn1,
                      {{16, 2, 0.500, 0.568, Clockwise, 0, 0, 1, 0.568},
                       {8, 0, 0.500, 0.606, Clockwise, 0.171, 0.606, 0.829, 1}},
                      0.160,
                      0.010,
                      0.680,
                      0.360,
                      true},
        MultiKindRow {esfAusrufeZchn2,
                      {{19, 4, 0.500, 0.109, Clockwise, 0, 0, 1, 0.569},
                       {8, 0, 0.500, 0.605, Clockwise, 0.200, 0.605, 0.800, 1}},
                      0.160,
                      0.110,
                      0.680,
                      0.270,
                      true},
        MultiKindRow {esfSymbol01,
                      {{45, 12, 0.420, 0.099, Clockwise, 0, 0, 1, 0.447},
                       {7, 2, 0.598, 0.209, Anticlockwise, 0.479, 0.046, 0.611, 0.209},
                       {25, 3, 0.498, 0.478, Clockwise, 0.159, 0.322, 0.877, 1}},
                      0.170,
                      0.490,
                      0.620,
                      0.220,
                      true},
        MultiKindRow {esfSymbol02,
                      {{10, 0, 1.000, 0.356, Clockwise, 0, 0, 1, 1},
                       {6, 0, 0.846, 0.473, Anticlockwise, 0.593, 0.473, 0.849, 0.674},
                       {5, 0, 0.407, 0.674, Anticlockwise, 0.151, 0.473, 0.407, 0.674}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfRadioAktiv,
                      {{7, 3, 0.000, 0.545, Clockwise, 0, 0.545, 0.409, 1},
                       {6, 2, 0.765, 1.000, Clockwise, 0.589, 0.545, 1, 1},
                       {8, 0, 0.417, 0.539, Clockwise, 0.417, 0.448, 0.583, 0.628},
                       {10, 2, 0.736, 0.063, Clockwise, 0.257, 0, 0.736, 0.384}},
                      0.370,
                      0.020,
                      0.260,
                      0.240,
                      true}));

class SignFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(SignFillTest, EvenOddFillAtTheProbePoints)
{
    const FillCase &c = GetParam();
    EXPECT_EQ(test::multi::Filled(TGPExtPolygons(c.Kind), c.X, c.Y), c.Filled)
        << "kind " << c.Kind << " at " << c.X << ", " << c.Y;
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         SignFillTest,
                         ::testing::Values(
                             // The smiley's eyes and mouth are empty.
                             FillCase {esfSmiley1, 0.308, 0.397, false},
                             FillCase {esfSmiley1, 0.691, 0.397, false},
                             FillCase {esfSmiley1, 0.500, 0.780, false},
                             FillCase {esfSmiley1, 0.500, 0.500, true},
                             FillCase {esfSmiley1, 0.500, 0.700, true},
                             FillCase {esfSmiley1, 0.500, 0.900, true},
                             // The dot is a piece of its own.
                             FillCase {esfAusrufeZchn1, 0.500, 0.587, false},
                             FillCase {esfAusrufeZchn1, 0.500, 0.800, true},
                             FillCase {esfAusrufeZchn2, 0.500, 0.587, false},
                             FillCase {esfAusrufeZchn2, 0.500, 0.800, true},
                             FillCase {esfAusrufeZchn2, 0.500, 0.050, false},
                             FillCase {esfAusrufeZchn2, 0.250, 0.200, true},
                             // The eye of the loop and the inside of the heart's curl are empty.
                             FillCase {esfSymbol01, 0.545, 0.130, false},
                             FillCase {esfSymbol01, 0.500, 0.200, true},
                             FillCase {esfSymbol01, 0.400, 0.600, true},
                             FillCase {esfSymbol01, 0.700, 0.900, false},
                             FillCase {esfSymbol02, 0.720, 0.570, false},
                             FillCase {esfSymbol02, 0.280, 0.570, false},
                             FillCase {esfSymbol02, 0.500, 0.500, true},
                             FillCase {esfRadioAktiv, 0.500, 0.538, true},
                             FillCase {esfRadioAktiv, 0.500, 0.150, true},
                             FillCase {esfRadioAktiv, 0.200, 0.700, true},
                             FillCase {esfRadioAktiv, 0.800, 0.700, true},
                             FillCase {esfRadioAktiv, 0.500, 0.420, false},
                             FillCase {esfRadioAktiv, 0.500, 0.800, false}));

class SignRuleTest : public test::CatalogueTest
{
};

// An outline the drawing gives by the circle construction: every part within Tolerance of the
// rule's arc.
void ExpectEllipseArcs(const TGPExtPolygon &Outline,
                       double CX,
                       double CY,
                       double RX,
                       double RY,
                       double From,
                       double Step,
                       double Tolerance)
{
    const auto parts = PlainParts(Outline);
    const double k = std::copysign(test::multi::CircleHandle(std::fabs(Step)), Step);
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "part " << i + 1);
        test::multi::ExpectPartNear(
            parts[i],
            test::multi::RuleArc(CX, CY, RX, RY, From + Step * i, From + Step * (i + 1), k),
            Tolerance);
    }
}

// The eyes and the disc are given by the circle construction to within 0.002 and 0.003 (the
// disc's table lies up to 0.0031 off); the right eye is the left one moved by 0.383. The face and
// the dots are only close to a circle or an ellipse.
TEST_F(SignRuleTest, CirclesFollowTheConstruction)
{
    const TGPExtPolygons smiley(esfSmiley1);
    ExpectEllipseArcs(*smiley.Polygon(1), 0.308, 0.3965, 0.063, 0.0635, 270, -45, 0.002);
    const auto left = PlainParts(*smiley.Polygon(1)), right = PlainParts(*smiley.Polygon(2));
    for (size_t i = 0; i < left.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            ExpectPoint(right[i].Points[k], left[i].Points[k].X + 0.383, left[i].Points[k].Y,
                        0.001 + 1e-6);
    ExpectEllipseArcs(*TGPExtPolygons(esfRadioAktiv).Polygon(2), 0.5, 0.538, 0.083, 0.090, 180, 45,
                      0.0035);

    using test::multi::FarthestFromEllipse;
    EXPECT_LT(FarthestFromEllipse(*smiley.Polygon(0), 0.5, 0.5, 0.5, 0.5), 0.006);
    EXPECT_LT(
        FarthestFromEllipse(*TGPExtPolygons(esfAusrufeZchn1).Polygon(1), 0.5, 0.803, 0.329, 0.197),
        0.01);
    EXPECT_LT(
        FarthestFromEllipse(*TGPExtPolygons(esfAusrufeZchn2).Polygon(1), 0.5, 0.8025, 0.3, 0.1975),
        0.007);
}

// The head is exactly mirror-symmetric; the left eye mirrors the right one as a curve.
TEST_F(SignRuleTest, HeadIsMirrorSymmetric)
{
    const TGPExtPolygons head(esfSymbol02);
    const auto parts = PlainParts(*head.Polygon(0));
    for (const auto &[a, b] :
         {std::pair {0, 5}, std::pair {1, 4}, std::pair {2, 3}, std::pair {6, 9}, std::pair {7, 8}})
        for (size_t k = 0; k < 4; ++k) {
            const TGPPointF p = parts[size_t(a)].Points[k];
            ExpectPoint(parts[size_t(b)].Points[3 - k], 1 - p.X, p.Y, 1e-6);
        }
    std::vector<TGPPointF> leftEye = test::multi::Walk(*head.Polygon(2), 64);
    for (TGPPointF &p : leftEye)
        p.X = 1 - p.X;
    leftEye.push_back(leftEye.front());
    std::vector<TGPPointF> rightEye = test::multi::Walk(*head.Polygon(1), 64);
    EXPECT_LT(test::multi::FarthestFrom(rightEye, leftEye), 0.003);
}

// ---- Control points chosen through on-curve points ----

struct ChosenCase
{
    int32_t Kind;
    int32_t Outline;
    // The joins where a part meets a cubic at a corner, and the bend allowed elsewhere.
    std::vector<TGPPointF> Corners;
    double Smooth;
};

class SignChosenTest : public test::CatalogueRowTest<ChosenCase>
{
};

// Every cubic stays in the rectangle of its ends, and the outline is smooth wherever the drawing
// names no corner (two straight parts meet as their points say).
TEST_P(SignChosenTest, CubicsStayWithinTheirEndsAndJoinSmoothly)
{
    const ChosenCase &c = GetParam();
    const TGPExtPolygons shape(c.Kind);
    const auto parts = PlainParts(*shape.Polygon(c.Outline - 1));
    size_t offending = 0;
    EXPECT_TRUE(test::multi::ControlPointsWithinEnds(parts, offending)) << "part " << offending + 1;
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto &next = parts[(i + 1) % parts.size()];
        if (parts[i].Type == pptLine && next.Type == pptLine)
            continue;
        const TGPPointF at = parts[i].Points.back();
        const bool corner
            = std::any_of(c.Corners.begin(), c.Corners.end(), [&](const TGPPointF &p) {
                  return std::fabs(p.X - at.X) < 1e-6 && std::fabs(p.Y - at.Y) < 1e-6;
              });
        if (!corner) {
            EXPECT_LT(test::multi::Bend(parts, i), c.Smooth) << "at " << at.X << ", " << at.Y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    SignChosenTest,
    ::testing::Values(ChosenCase {esfAusrufeZchn2,
                                  1,
                                  {{0.500f, 0.109f},
                                   {0.500f, 0.569f},
                                   {0.530f, 0.077f},
                                   {0.546f, 0.061f},
                                   {0.454f, 0.061f}},
                                  4},
                      ChosenCase {esfSymbol01,
                                  1,
                                  {{0.420f, 0.099f},
                                   {0.420f, 0.054f},
                                   {0.628f, 0.222f},
                                   {0.874f, 0.143f},
                                   {0.831f, 0.095f},
                                   {0.611f, 0.267f},
                                   {0.521f, 0.420f},
                                   {0.109f, 0.276f}},
                                  5},
                      ChosenCase {esfSymbol01, 3, {{0.561f, 0.433f}, {0.732f, 0.838f}}, 3}));

// The heart's halves are divided differently, yet mirror each other to within 0.003.
TEST_F(SignRuleTest, HeartOfTheExclamationMarkIsMirrorSymmetric)
{
    const TGPExtPolygons shape(esfAusrufeZchn2);
    const TGPExtPolygon &heart = *shape.Polygon(0);
    // Parts 1 to 10 run from the notch over the right lobe to the point, 11 to 19 back.
    std::vector<TGPPointF> right, left;
    const auto parts = PlainParts(heart);
    for (size_t i = 0; i < parts.size(); ++i)
        for (const TGPPointF &p : test::multi::Along(parts[i]))
            if (i < 10)
                right.push_back(p);
            else
                left.push_back(TGPPointF {1 - p.X, p.Y});
    EXPECT_LT(test::multi::FarthestFrom(right, left), 0.003);
    EXPECT_LT(test::multi::FarthestFrom(left, right), 0.003);
}

// The outlines keep the gaps the drawings give between them.
TEST_F(SignRuleTest, OutlinesKeepTheirGaps)
{
    using test::multi::OutlineDistance;
    const TGPExtPolygons scroll(esfSymbol01);
    EXPECT_GE(OutlineDistance(*scroll.Polygon(1), *scroll.Polygon(0)), 0.029 - 0.002);
    // The drawing says 0.025; its own notch lies 0.0227 from the tip of the stalk.
    EXPECT_GE(OutlineDistance(*scroll.Polygon(2), *scroll.Polygon(0)), 0.0225);
    const TGPExtPolygons mark(esfAusrufeZchn2);
    EXPECT_NEAR(OutlineDistance(*mark.Polygon(1), *mark.Polygon(0)), 0.036, 0.002);
    const TGPExtPolygons smiley(esfSmiley1);
    EXPECT_GE(OutlineDistance(*smiley.Polygon(3), *smiley.Polygon(0)), 0.186 - 0.002);
    // The drawing says 0.178; the mouth's corner lies 0.173 from the eye.
    EXPECT_GE(OutlineDistance(*smiley.Polygon(3), *smiley.Polygon(1)), 0.173);
    const TGPExtPolygons sign(esfRadioAktiv);
    for (int32_t blade : {0, 1, 3})
        EXPECT_GE(OutlineDistance(*sign.Polygon(blade), *sign.Polygon(2)), 0.082 - 0.002);
}

} // namespace
} // namespace opv
