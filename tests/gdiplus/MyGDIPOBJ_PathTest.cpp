/*
 * Checks the graphics path class, which holds a list of points and a parallel list of type bytes.
 * Parameterised suites compare the types that each building call leaves and the control points of
 * cardinal splines, while the plain tests take a built path through flattening, iteration,
 * reversal, hit tests, outlining, widening, warping and conversion to and from Qt. Expected
 * numbers come from geometry and mostly carry a small tolerance for float arithmetic. As with the
 * matrix, a failing call returns its status and also leaves it in the object until GetLastStatus
 * reads and clears it.
 */
#include "gdiplus/MyGDIPOBJ_Path.h"

#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace opv;

namespace {

// Short names keep the expected type lists readable. S, L and B are the kind of a point, while C
// and M are flags that are ORed onto it, as in L | C for the last point of a closed polygon.
constexpr uint8_t S = PathPointTypeStart;
constexpr uint8_t L = PathPointTypeLine;
constexpr uint8_t B = PathPointTypeBezier;
constexpr uint8_t C = PathPointTypeCloseSubpath;
constexpr uint8_t M = PathPointTypePathMarker;

// Turns a readable case name into one that GoogleTest accepts, by replacing whatever is not a
// letter or digit with an underscore. Two names that differ only in punctuation would collide.
std::string CaseName(const char *text)
{
    std::string name = text;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Builds long type lists without spelling them out. Repeat({S}, B, 11, {B | C}) gives 1 + 11 + 1 =
// 13 entries, a full ellipse.
std::vector<uint8_t> Repeat(std::initializer_list<uint8_t> head,
                            uint8_t value,
                            size_t count,
                            std::initializer_list<uint8_t> tail = {})
{
    std::vector<uint8_t> result(head);
    result.insert(result.end(), count, value);
    result.insert(result.end(), tail);
    return result;
}

// A tolerance of 0 asks for exactly equal values; tests use it where coordinates should be passed
// on without any arithmetic, or be computed in the same way twice.
void ExpectPoint(const TGPPointF &actual, double x, double y, double tolerance = 1e-4)
{
    EXPECT_NEAR(actual.X, x, tolerance);
    EXPECT_NEAR(actual.Y, y, tolerance);
}

// A point of the cubic Bezier at parameter t.
TGPPointF BezierAt(const TGPPointF p[4], double t)
{
    // The Bernstein weights are computed in double and narrowed to float at the end, so the
    // reference is more accurate than the values it judges. At t = 0.5 they are 1/8, 3/8, 3/8 and
    // 1/8.
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return TGPPointF {float(a * p[0].X + b * p[1].X + c * p[2].X + d * p[3].X),
                      float(a * p[0].Y + b * p[1].Y + c * p[2].Y + d * p[3].Y)};
}

double DistanceToSegment(const TGPPointF &q, const TGPPointF &a, const TGPPointF &b)
{
    const double vx = b.X - a.X, vy = b.Y - a.Y, wx = q.X - a.X, wy = q.Y - a.Y;
    const double len2 = vx * vx + vy * vy;
    // Projects q onto the line and clamps to the ends, so a point beyond an end is measured to
    // that end. A segment of zero length would divide by zero and is treated as the single point
    // a. For q = (5, 3) and a segment from (0, 0) to (10, 0), t is 50 / 100 and the distance 3.
    const double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(wx - t * vx, wy - t * vy);
}

} // namespace

// The point types after each way of building a figure.
struct TypesCase
{
    const char *name;
    std::function<void(TGPGraphicsPath &)> build;
    // Its size doubles as the expected number of points, since each point has exactly one type.
    std::vector<uint8_t> types;
};

class PathTypesTest : public ::testing::TestWithParam<TypesCase>
{
};

TEST_P(PathTypesTest, GivesThePointTypes)
{
    TGPGraphicsPath path;
    GetParam().build(path);
    EXPECT_EQ(path.PathTypes(), GetParam().types);
    EXPECT_EQ(path.PathPoints().size(), GetParam().types.size());
    // The build functions drop the statuses of their calls, so this one read catches a failure in
    // any of them.
    EXPECT_EQ(path.GetLastStatus(), Ok);
}

INSTANTIATE_TEST_SUITE_P(
    Figures,
    PathTypesTest,
    ::testing::Values(
        TypesCase {"two joined lines share their point",
                   [](TGPGraphicsPath &p) {
                       // The second line begins where the first ends, so that point is stored
                       // once: three points, not four.
                       p.AddLine(0.f, 0.f, 10.f, 10.f);
                       p.AddLine(10.f, 10.f, 20.f, 0.f);
                   },
                   {S, L, L}},
        TypesCase {"a second line elsewhere is joined by a line",
                   [](TGPGraphicsPath &p) {
                       // The start (20, 20) differs from the last point, so it is stored as a line
                       // point, and this draws a connection from (10, 10).
                       p.AddLine(0.f, 0.f, 10.f, 10.f);
                       p.AddLine(20.f, 20.f, 30.f, 30.f);
                   },
                   {S, L, L, L}},
        TypesCase {"close figure ends the figure",
                   [](TGPGraphicsPath &p) {
                       // Closing only sets a flag on the last point and adds none. The next line
                       // then has to open with its own start point.
                       p.AddLine(0, 0, 10, 10);
                       p.CloseFigure();
                       p.AddLine(20, 20, 30, 30);
                   },
                   {S, L | C, S, L}},
        TypesCase {"start figure opens a new one",
                   [](TGPGraphicsPath &p) {
                       // The figure ends without a close flag. Although the next line begins at
                       // the very same point (10, 10), the point is stored again, because joining
                       // works only within a figure.
                       p.AddLine(0, 0, 10, 10);
                       p.StartFigure();
                       p.AddLine(10, 10, 30, 30);
                   },
                   {S, L, S, L}},
        TypesCase {"rectangle", [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF {0, 0, 10, 5}); },
                   {S, L, L, L | C}},
        TypesCase {"rectangle without extent adds nothing",
                   [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF {0, 0, 0, 5}); },
                   {}},
        TypesCase {"ellipse is start and twelve Bezier points",
                   [](TGPGraphicsPath &p) { p.AddEllipse(0, 0, 100, 50); },
                   Repeat({S}, B, 11, {B | C})},
        TypesCase {"arc of 90 degrees", [](TGPGraphicsPath &p) { p.AddArc(0, 0, 100, 100, 0, 90); },
                   {S, B, B, B}},
        TypesCase {"arc of 100 degrees is split",
                   [](TGPGraphicsPath &p) { p.AddArc(0, 0, 100, 100, 0, 100); },
                   Repeat({S}, B, 6)},
        TypesCase {"arc of 270 degrees", [](TGPGraphicsPath &p) { p.AddArc(0, 0, 100, 100, 45, -270); },
                   Repeat({S}, B, 9)},
        TypesCase {"arc beyond a full turn stops at 360",
                   [](TGPGraphicsPath &p) { p.AddArc(0, 0, 100, 100, 0, 400); },
                   Repeat({S}, B, 12)},
        TypesCase {"arc after a line is joined",
                   [](TGPGraphicsPath &p) {
                       // The arc begins at (100, 50), away from (10, 0). Its first point is
                       // therefore stored as a line point that connects the two, and three Bezier
                       // points follow.
                       p.AddLine(0, 0, 10, 0);
                       p.AddArc(0, 0, 100, 100, 0, 90);
                   },
                   {S, L, L, B, B, B}},
        TypesCase {"pie", [](TGPGraphicsPath &p) { p.AddPie(0, 0, 100, 100, 0, 90); },
                   {S, L, B, B, B | C}},
        TypesCase {"polygon", [](TGPGraphicsPath &p) {
                       const TGPPointF pts[3] = {{0, 0}, {10, 0}, {5, 5}};
                       p.AddPolygon(pts, 3);
                   },
                   {S, L, L | C}},
        TypesCase {"polygon repeating its first point",
                   [](TGPGraphicsPath &p) {
                       // The last point equals the first and is dropped, since the close flag
                       // already draws that edge. The result is the same as for the three-point
                       // polygon above.
                       const TGPPointF pts[4] = {{0, 0}, {10, 0}, {5, 5}, {0, 0}};
                       p.AddPolygon(pts, 4);
                   },
                   {S, L, L | C}},
        TypesCase {"bezier", [](TGPGraphicsPath &p) { p.AddBezier(0, 0, 1, 1, 2, 1, 3, 0); },
                   {S, B, B, B}},
        TypesCase {"curve through three points",
                   [](TGPGraphicsPath &p) {
                       // Three points make two segments of three Bezier points each, plus the
                       // start: 7 entries.
                       const TGPPointF pts[3] = {{0, 0}, {10, 10}, {20, 0}};
                       p.AddCurve(pts, 3);
                   },
                   Repeat({S}, B, 6)},
        TypesCase {"closed curve through three points",
                   [](TGPGraphicsPath &p) {
                       // Closing adds a third segment back to the first point, so there are 3 * 3
                       // + 1 = 10 entries, the last one flagged.
                       const TGPPointF pts[3] = {{0, 0}, {10, 10}, {20, 0}};
                       p.AddClosedCurve(pts, 3);
                   },
                   Repeat({S}, B, 8, {B | C})},
        TypesCase {"marker on the last point",
                   [](TGPGraphicsPath &p) {
                       // A marker is a flag on the point that is last at the time of the call. The
                       // following line shares that point, and the flag must survive the joining.
                       p.AddLine(0, 0, 10, 0);
                       p.SetMarker();
                       p.AddLine(10, 0, 10, 10);
                   },
                   {S, L | M, L}},
        TypesCase {"clear markers",
                   [](TGPGraphicsPath &p) {
                       p.AddLine(0, 0, 10, 0);
                       p.SetMarker();
                       p.ClearMarkers();
                   },
                   {S, L}},
        TypesCase {"move to on an open figure adds a zero-length line",
                   [](TGPGraphicsPath &p) {
                       // The figure is not broken: (20, 0) is stored twice, once as the end of a
                       // connecting line and once as the end of a line without length.
                       p.AddLine(0, 0, 10, 0);
                       p.AddMoveTo(20, 0);
                   },
                   {S, L, L, L}},
        TypesCase {"move to then line to",
                   [](TGPGraphicsPath &p) {
                       // Two calls give three points, because the move again counts as a line
                       // without length before the line to (15, 5).
                       p.AddMoveTo(5, 5);
                       p.AddLineTo(15, 5);
                   },
                   {S, L, L}},
        TypesCase {"bezier to continues from the last point",
                   [](TGPGraphicsPath &p) {
                       // Three points are passed and three are added; the curve's start is the
                       // (10, 0) already in the path.
                       p.AddLine(0, 0, 10, 0);
                       p.AddBezierTo({12, 0}, {14, 2}, {14, 4});
                   },
                   {S, L, B, B, B}},
        TypesCase {"close all figures",
                   [](TGPGraphicsPath &p) {
                       // StartFigure leaves the first figure open. CloseAllFigures must reach back
                       // to it as well as closing the current one, so both end points carry the
                       // flag.
                       p.AddLine(0, 0, 10, 0);
                       p.StartFigure();
                       p.AddLine(20, 0, 30, 0);
                       p.CloseAllFigures();
                   },
                   {S, L | C, S, L | C}},
        TypesCase {"round rectangle stays closed, a line after it starts anew",
                   [](TGPGraphicsPath &p) {
                       p.AddRoundRect(TGPRectF {0, 0, 100, 50}, 10, 10);
                       p.AddLine(0, 0, 5, 5);
                   },
                   // Each primitive starts where the one before ends, so only its other
                   // points are added: line, arc, line, arc, line, arc, line, arc, line.
                   {S, L, B, B, B, L, B, B, B, L, B, B, B, L, B, B, B, L | C, S, L}}),
    [](const auto &info) { return CaseName(info.param.name); });

TEST(PathTest, MoveToOnAnOpenFigureKeepsTheFigure)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddMoveTo(20, 0);
    // Both stored points lie at the target, so the drawn line runs from (10, 0) to (20, 0) and the
    // second one has no length.
    ExpectPoint(path.PathPoints()[2], 20, 0);
    ExpectPoint(path.PathPoints()[3], 20, 0);
}

TEST(PathTest, EllipsePointsUseTheQuarterCircleConstant)
{
    TGPGraphicsPath path;
    path.AddEllipse(0.f, 0.f, 100.f, 100.f);
    const auto &p = path.PathPoints();
    // 4/3 tan(pi/8) of the radius: the control distance of a cubic quarter circle.
    const double k = 50 * 4.0 / 3.0 * std::tan(M_PI / 8);
    // The points go round clockwise on the screen, from the right over the bottom, left and top
    // back to the right. Every third one lies on the circle and the two between are controls. With
    // k about 27.61, p[1] is (100, 77.61).
    ExpectPoint(p[0], 100, 50);
    ExpectPoint(p[1], 100, 50 + k);
    ExpectPoint(p[2], 50 + k, 100);
    ExpectPoint(p[3], 50, 100);
    ExpectPoint(p[6], 0, 50);
    ExpectPoint(p[9], 50, 0);
    ExpectPoint(p[12], 100, 50);
}

TEST(PathTest, ArcsAreSplitIntoQuarterPiecesFromTheStartAngle)
{
    TGPGraphicsPath path;
    // The split is 90 + 10 degrees and not two halves of 50, which is why p[3] must sit exactly at
    // the bottom of the circle. The end point is about (41.32, 99.24).
    path.AddArc(0, 0, 100, 100, 0, 100);
    const auto &p = path.PathPoints();
    ExpectPoint(p[0], 100, 50);
    ExpectPoint(p[3], 50, 100);
    ExpectPoint(p[6], 50 + 50 * std::cos(100 * M_PI / 180), 50 + 50 * std::sin(100 * M_PI / 180));
}

TEST(PathTest, EllipseArcAnglesAreAnglesSeenFromTheCentre)
{
    TGPGraphicsPath path;
    // On an ellipse the angle of the ray and the parameter of the curve differ. The ray at 45
    // degrees meets the ellipse at d = 44.72, so the end is about (144.72, 94.72); taking 45
    // degrees as the parameter would give about (170.7, 85.4).
    path.AddArc(0, 0, 200, 100, 0, 45);
    // On the 45-degree ray from the centre (100, 50) and on the ellipse with radii 100 and 50:
    // d^2 (1/100^2 + 1/50^2) = 1.
    const double d = 1.0 / std::sqrt(1.0 / 10000 + 1.0 / 2500);
    ExpectPoint(path.PathPoints().back(), 100 + d, 50 + d);
}

TEST(PathTest, QuarterArcAboutACentre)
{
    TGPGraphicsPath quarter;
    // Centre (50, 50) and radius 10 describe the same circle as the box at (40, 40) with sides of
    // 20. The points are compared with no tolerance, so both calls must arrive at identical
    // floats.
    quarter.AddArc90(50.f, 50.f, 10.f, 0.f);
    TGPGraphicsPath arc;
    arc.AddArc(40.f, 40.f, 20.f, 20.f, 0.f, 90.f);
    EXPECT_EQ(quarter.PathTypes(), arc.PathTypes());
    for (size_t i = 0; i < arc.PathPoints().size(); ++i)
        ExpectPoint(quarter.PathPoints()[i], arc.PathPoints()[i].X, arc.PathPoints()[i].Y, 0);
    ExpectPoint(quarter.PathPoints().front(), 60, 50);
    ExpectPoint(quarter.PathPoints().back(), 50, 60);
}

// Control points of cardinal splines: P(i) +- tension / 3 * (P(i+1) - P(i-1)), worked out by hand
// for the points (0, 0), (10, 10), (20, 0).
struct SplineCase
{
    const char *name;
    bool closed;
    float tension;
    // Holds points and controls in stored order. For n curve points that is 3n - 2 entries when
    // open and 3n + 1 when closed, so 7 and 10 here.
    std::vector<TGPPointF> expected;
};

class CardinalSplineTest : public ::testing::TestWithParam<SplineCase>
{
};

TEST_P(CardinalSplineTest, ControlPointsFollowTheTensionRule)
{
    const TGPPointF pts[3] = {{0, 0}, {10, 10}, {20, 0}};
    TGPGraphicsPath path;
    // The ASSERT macros are written to act as a single statement, so they can stand in an if and
    // else without braces.
    if (GetParam().closed)
        ASSERT_EQ(path.AddClosedCurve(pts, 3, GetParam().tension), Ok);
    else
        ASSERT_EQ(path.AddCurve(pts, 3, GetParam().tension), Ok);
    const auto &actual = path.PathPoints();
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(actual.size(), GetParam().expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].X, GetParam().expected[i].X, 1e-4) << i;
        EXPECT_NEAR(actual[i].Y, GetParam().expected[i].Y, 1e-4) << i;
    }
}

// Take the middle point (10, 10) at tension 0.5. Its tangent step is ((20, 0) - (0, 0)) / 6 =
// (3.33, 0), so the control before it is (6.67, 10) and the one after it (13.33, 10). The ends of
// an open curve have one neighbour, so their step uses the difference to that neighbour instead.
INSTANTIATE_TEST_SUITE_P(
    HandComputed,
    CardinalSplineTest,
    ::testing::Values(
        // Open, tension 0.5: T0 = (P1 - P0) / 6, T1 = (P2 - P0) / 6, T2 = (P2 - P1) / 6.
        SplineCase {"open half",
                    false,
                    0.5f,
                    {{0, 0},
                     {10 / 6.f, 10 / 6.f},
                     {10 - 20 / 6.f, 10},
                     {10, 10},
                     {10 + 20 / 6.f, 10},
                     {20 - 10 / 6.f, 10 / 6.f},
                     {20, 0}}},
        SplineCase {"open full",
                    false,
                    1.0f,
                    {{0, 0},
                     {10 / 3.f, 10 / 3.f},
                     {10 - 20 / 3.f, 10},
                     {10, 10},
                     {10 + 20 / 3.f, 10},
                     {20 - 10 / 3.f, 10 / 3.f},
                     {20, 0}}},
        SplineCase {"open zero tension is a polyline of Beziers",
                    false,
                    0.0f,
                    {{0, 0}, {0, 0}, {10, 10}, {10, 10}, {10, 10}, {20, 0}, {20, 0}}},
        // Closed, tension 0.5: T0 = (P1 - P2) / 6 = (-10, 10) / 6, T1 = (P2 - P0) / 6,
        // T2 = (P0 - P1) / 6 = (-10, -10) / 6.
        SplineCase {"closed half",
                    true,
                    0.5f,
                    {{0, 0},
                     {-10 / 6.f, 10 / 6.f},
                     {10 - 20 / 6.f, 10},
                     {10, 10},
                     {10 + 20 / 6.f, 10},
                     {20 + 10 / 6.f, 10 / 6.f},
                     {20, 0},
                     {20 - 10 / 6.f, -10 / 6.f},
                     {10 / 6.f, -10 / 6.f},
                     {0, 0}}}),
    [](const auto &info) { return CaseName(info.param.name); });

TEST(PathTest, CurveSegmentsUseTheNeighboursOutsideTheRange)
{
    const TGPPointF pts[4] = {{0, 0}, {10, 10}, {20, 0}, {30, 10}};
    TGPGraphicsPath path;
    // Offset 1 with one segment draws only the piece from (10, 10) to (20, 0). The tangents still
    // use the points on either side of it; if the range were cut out first, p[1] would be about
    // (11.67, 8.33) instead of (13.33, 10).
    ASSERT_EQ(path.AddCurve(pts, 4, 1, 1, 0.5f), Ok);
    const auto &p = path.PathPoints();
    ASSERT_EQ(p.size(), 4u);
    ExpectPoint(p[0], 10, 10);
    ExpectPoint(p[1], 10 + 20 / 6.f, 10); // T1 = (P2 - P0) / 6
    ExpectPoint(p[2], 20 - 20 / 6.f, 0); // T2 = (P3 - P1) / 6
    ExpectPoint(p[3], 20, 0);
}

TEST(PathTest, FlattenedCurvesStayWithinTheFlatness)
{
    // A plain arch, a curve that crosses itself and one whose points all lie on a line but which
    // doubles back. The last two are hard for a flatness test that looks only at the distance to
    // the chord's infinite line.
    const TGPPointF curves[][4] = {{{0, 0}, {0, 100}, {100, 100}, {100, 0}},
                                   {{0, 0}, {300, 50}, {-200, 50}, {100, 0}}, // a loop
                                   {{0, 0}, {50, 0}, {-50, 0}, {10, 0}}}; // turns back
    for (const auto &curve : curves) {
        for (float flatness : {0.05f, 0.25f, 1.0f, 4.0f}) {
            // FlattenBezier appends to the list and does not add the start itself, so the caller
            // puts it there first. Without it the first chord would be absent from the check
            // below.
            std::vector<TGPPointF> line {curve[0]};
            FlattenBezier(curve, flatness, line);
            ExpectPoint(line.back(), curve[3].X, curve[3].Y, 0);
            // Every point of the curve is near the polyline.
            for (int i = 0; i <= 2000; ++i) {
                const TGPPointF q = BezierAt(curve, i / 2000.0);
                double nearest = 1e9;
                for (size_t k = 0; k + 1 < line.size(); ++k)
                    nearest = std::min(nearest, DistanceToSegment(q, line[k], line[k + 1]));
                // The extra 0.001 allows for float rounding, and the test stops at the first miss
                // so that it does not print thousands of failures.
                ASSERT_LE(nearest, flatness + 1e-3) << "flatness " << flatness << " t " << i;
            }
            // Every chord end lies on the curve.
            for (const TGPPointF &v : line) {
                // The opposite check: it catches vertices that lie off the curve, which the loop
                // above would not notice. The sampling is finer because it limits the accuracy.
                // The fastest curve moves at most 3 * 500 units per unit of t, so samples lie at
                // most 0.075 apart and the nearest one is within 0.0375 of a true curve point,
                // below the limit of 0.05.
                double nearest = 1e9;
                for (int i = 0; i <= 20000; ++i) {
                    const TGPPointF q = BezierAt(curve, i / 20000.0);
                    nearest = std::min(nearest, double(std::hypot(q.X - v.X, q.Y - v.Y)));
                }
                ASSERT_LE(nearest, 0.05);
            }
        }
    }
}

TEST(PathTest, FlatteningACircleAtAGivenFlatness)
{
    // A chord of a circle of radius 50 over an angle a deviates by the sagitta
    // 50 (1 - cos(a / 2)); the subdivision tests the control points, which stand about 4/3 of
    // that off. At flatness 0.25 pieces of 11.25 degrees (0.32) are too coarse and 5.625
    // degrees (0.08) suffice: 16 chords a quarter. At flatness 1, 22.5 degrees (1.28) are too
    // coarse and 11.25 suffice: 8 chords a quarter.
    struct
    {
        float flatness;
        // Counts the start point too: 4 * 16 + 1 = 65 and 4 * 8 + 1 = 33.
        size_t points;
    } cases[] = {{0.25f, 65}, {1.0f, 33}};
    for (const auto &c : cases) {
        TGPGraphicsPath path;
        path.AddEllipse(0.f, 0.f, 100.f, 100.f);
        ASSERT_EQ(path.Flatten(nullptr, c.flatness), Ok);
        EXPECT_EQ(path.PathPoints().size(), c.points) << c.flatness;
        EXPECT_EQ(path.PathTypes().front(), S);
        // The close flag has to move from the last Bezier point to the end of the last chord, or
        // the circle would become an open figure.
        EXPECT_EQ(path.PathTypes().back(), L | C);
        // The cubic quarter circle itself strays up to 0.027 % of the radius from the circle.
        for (const TGPPointF &p : path.PathPoints())
            EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 50), 50, 50 * 2.8e-4);
    }
}

TEST(PathTest, FlattenKeepsMarkersAndAppliesTheMatrix)
{
    TGPGraphicsPath path;
    path.AddBezier(0, 0, 0, 10, 10, 10, 10, 0);
    path.SetMarker();
    path.AddLine(10, 0, 20, 0);
    // Doubling makes the matrix visible in the result: the joint (10, 0) must end up at (20, 0)
    // and the end (20, 0) at (40, 0).
    TGPMatrix scale(2, 0, 0, 2, 0, 0);
    ASSERT_EQ(path.Flatten(&scale, 0.25f), Ok);
    const auto &types = path.PathTypes();
    const auto &points = path.PathPoints();
    ASSERT_GE(types.size(), 4u);
    // The marker was on the end of the Bezier. The chords that replace the curve hand it to their
    // last point, which is second from the end because the line adds one more point.
    EXPECT_EQ(types[types.size() - 2], L | M);
    ExpectPoint(points[points.size() - 2], 20, 0);
    ExpectPoint(points.back(), 40, 0);
    // The mask strips the marker and close flags so that just the kind is compared. Index 0 is
    // left out, as it is the start point.
    for (size_t i = 1; i < types.size(); ++i)
        EXPECT_EQ(types[i] & PathPointTypePathTypeMask, L);
}

TEST(PathTest, IteratorWalksFiguresRunsAndMarkers)
{
    TGPGraphicsPath path;
    // The path is laid out so that figures, runs and marker sections all have different borders;
    // the notes give the point indices used in the checks below.
    path.AddLine(0, 0, 10, 0); // 0 S, 1 L
    path.AddBezier(10, 0, 15, 5, 20, 5, 25, 0); // 2 3 4 B
    path.AddLine(25, 0, 30, 0); // 5 L
    path.SetMarker();
    path.CloseFigure();
    path.AddRectangle(TGPRectF {0, 10, 5, 5}); // 6 S, 7 8 9 L
    path.SetMarker();
    path.StartFigure();
    path.AddLine(50, 50, 60, 60); // 10 S, 11 L

    TGPGraphicsPathIterator iterator(&path);
    EXPECT_EQ(iterator.GetCount(), 12);
    EXPECT_EQ(iterator.GetSubpathCount(), 3);
    EXPECT_TRUE(iterator.HasCurve());

    int32_t start = -1, end = -1;
    bool closed = false;
    uint8_t type = 0;
    // NextPathType walks inside the figure that NextSubpath returned last, so before the first
    // such call there is nothing to walk and it returns 0.
    EXPECT_EQ(iterator.NextPathType(type, start, end), 0); // no figure reached yet

    // The return value is the number of points, while start and end are inclusive indices: 0 to 5
    // is 6 points.
    ASSERT_EQ(iterator.NextSubpath(start, end, closed), 6);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    EXPECT_TRUE(closed);
    // Neighbouring runs share their border point, since a segment needs the end of the previous
    // one as its start. That is why the counts 2, 4 and 2 add up to more than the 6 points of the
    // figure.
    struct Run
    {
        uint8_t type;
        int32_t start, end;
    } runs[] = {{L, 0, 1}, {B, 1, 4}, {L, 4, 5}};
    for (const Run &run : runs) {
        ASSERT_EQ(iterator.NextPathType(type, start, end), run.end - run.start + 1);
        EXPECT_EQ(type, run.type);
        EXPECT_EQ(start, run.start);
        EXPECT_EQ(end, run.end);
    }
    // The runs stop at the end of the current figure, although the path has more figures.
    EXPECT_EQ(iterator.NextPathType(type, start, end), 0);

    TGPGraphicsPath figure;
    // This overload copies the figure into another path and must bring the flags along: the last
    // point was both closed and marked.
    ASSERT_EQ(iterator.NextSubpath(&figure, closed), 4);
    EXPECT_TRUE(closed);
    EXPECT_EQ(figure.PathTypes(), (std::vector<uint8_t> {S, L, L, L | C | M}));
    ASSERT_EQ(iterator.NextSubpath(start, end, closed), 2);
    EXPECT_EQ(start, 10);
    EXPECT_FALSE(closed);
    EXPECT_EQ(iterator.NextSubpath(start, end, closed), 0);

    // Markers cut the path after the marked points: 0..5, 6..9, 10..11.
    const int32_t sections[][2] = {{0, 5}, {6, 9}, {10, 11}};
    // The marker walk keeps a position of its own. It begins at point 0 although the figures have
    // all been walked, and its last section ends with the path, without needing a marker there.
    for (const auto &section : sections) {
        ASSERT_EQ(iterator.NextMarker(start, end), section[1] - section[0] + 1);
        EXPECT_EQ(start, section[0]);
        EXPECT_EQ(end, section[1]);
    }
    EXPECT_EQ(iterator.NextMarker(start, end), 0);

    // Sends the finished marker walk back to the beginning, so the first section with its 6 points
    // comes up again.
    iterator.Rewind();
    TGPGraphicsPath section;
    ASSERT_EQ(iterator.NextMarker(&section), 6);
    EXPECT_EQ(section.PathPoints().back().X, 30);

    std::vector<TGPPointF> points(12);
    std::vector<uint8_t> types(12);
    EXPECT_EQ(iterator.Enumerate(points.data(), types.data(), 12), 12);
    EXPECT_EQ(types, path.PathTypes());
    // Both indices are inclusive, so 6 to 9 copies 4 points, and they land at the front of the
    // arrays.
    EXPECT_EQ(iterator.CopyData(points.data(), types.data(), 6, 9), 4);
    EXPECT_EQ(types[0], S);
    // The last valid index is 11. A range reaching past it copies nothing and is not shortened.
    EXPECT_EQ(iterator.CopyData(points.data(), types.data(), 6, 12), 0);
}

TEST(PathTest, ReverseTurnsFiguresAndKeepsSegmentKinds)
{
    TGPGraphicsPath path;
    path.AddLine(0, 0, 10, 0);
    path.AddBezier(10, 0, 15, 5, 20, 5, 25, 0);
    path.AddRectangle(TGPRectF {0, 10, 5, 5});
    ASSERT_EQ(path.Reverse(), Ok);
    // The whole point order is turned round, so the rectangle comes first, beginning at its former
    // last corner (0, 15). A type describes the segment that ends at its point, so types cannot
    // just be reversed with the points: the line that opened the second figure now ends it, after
    // the Bezier. The close flag has to move to the new last corner.
    EXPECT_EQ(path.PathTypes(), (std::vector<uint8_t> {S, L, L, L | C, S, B, B, B, L}));
    ExpectPoint(path.PathPoints()[0], 0, 15);
    ExpectPoint(path.PathPoints()[4], 25, 0);
    ExpectPoint(path.PathPoints()[8], 0, 0);
}

TEST(PathTest, FailingOperationsReportTheirStatus)
{
    const TGPPointF two[2] = {{0, 0}, {1, 1}};
    const TGPPointF five[5] = {};
    // Each entry makes one call that must be refused, and each runs on a fresh path, so an earlier
    // failure cannot hide a later one.
    struct
    {
        const char *name;
        std::function<Status(TGPGraphicsPath &)> call;
    } cases[] = {
        {"empty lines",
         [](TGPGraphicsPath &p) {
             return p.AddLinesF({});
         }},
        {"no points",
         [](TGPGraphicsPath &p) {
             // The cast chooses the floating-point overload, and the count of 3 shows that the
             // null pointer alone is enough for a refusal.
             return p.AddLines(static_cast<TGPPointF *>(nullptr), 3);
         }},
        {"beziers of five points",
         [&](TGPGraphicsPath &p) {
             // A chain of Beziers needs 3n + 1 points, such as 4 or 7.
             return p.AddBeziers(five, 5);
         }},
        {"polygon of two points",
         [&](TGPGraphicsPath &p) {
             return p.AddPolygon(two, 2);
         }},
        {"curve of one point",
         [&](TGPGraphicsPath &p) {
             return p.AddCurve(two, 1);
         }},
        {"curve segments beyond the points",
         [&](TGPGraphicsPath &p) {
             // Two points have one segment, at offset 0; offset 1 leaves none to draw.
             return p.AddCurve(two, 2, 1, 1, 0.5f);
         }},
        {"closed curve of two points",
         [&](TGPGraphicsPath &p) {
             return p.AddClosedCurve(two, 2);
         }},
        {"empty rectangles",
         [](TGPGraphicsPath &p) {
             return p.AddRectangles(static_cast<TGPRectF *>(nullptr), 0);
         }},
        {"absent path",
         [](TGPGraphicsPath &p) {
             return p.AddPath(nullptr, false);
         }},
        {"warp with two points",
         [&](TGPGraphicsPath &p) {
             return p.Warp(two, 2, TGPRectF {0, 0, 1, 1});
         }},
        {"warp from an empty rectangle",
         [&](TGPGraphicsPath &p) {
             // The point count is valid here, so the refusal comes from the zero width of the
             // source rectangle.
             return p.Warp(five, 4, TGPRectF {0, 0, 0, 1});
         }},
        {"widen without a pen",
         [](TGPGraphicsPath &p) {
             return p.Widen(nullptr);
         }},
        {"last point of an empty path",
         [](TGPGraphicsPath &p) {
             TGPPointF q;
             return p.GetLastPoint(q);
         }},
        {"bad fill mode",
         [](TGPGraphicsPath &p) {
             return p.SetFillMode(FillMode(7));
         }},
    };
    for (const auto &c : cases) {
        TGPGraphicsPath path;
        // The same status must come back from the call and from the object. The second read then
        // gives Ok because the first cleared it, and the empty point list shows that a refused
        // call leaves nothing half added.
        EXPECT_EQ(c.call(path), InvalidParameter) << c.name;
        EXPECT_EQ(path.GetLastStatus(), InvalidParameter) << c.name;
        EXPECT_EQ(path.GetLastStatus(), Ok) << c.name;
        EXPECT_TRUE(path.PathPoints().empty()) << c.name;
    }
}

TEST(PathTest, CreateFromInvalidTypesLeavesNoPath)
{
    const TGPPointF points[3] = {{0, 0}, {1, 0}, {1, 1}};
    // A path must begin with a start point.
    const uint8_t badStart[3] = {L, L, L};
    // Bezier points come in groups of three after the point they start from; here there are two.
    const uint8_t shortBezier[3] = {S, B, B};
    for (const uint8_t *types : {badStart, shortBezier}) {
        TGPGraphicsPath path(points, types, 3);
        EXPECT_FALSE(path.HasNativePath());
        EXPECT_EQ(path.GetLastStatus(), InvalidParameter);
        // A path whose creation failed refuses later edits instead of beginning afresh, and its
        // point count reads 0.
        EXPECT_EQ(path.AddLine(0, 0, 1, 1), InvalidParameter);
        EXPECT_EQ(path.GetPointCount(), 0);
    }
    const uint8_t good[3] = {S, L, L | C};
    TGPGraphicsPath path(points, good, 3, FillModeWinding);
    EXPECT_EQ(path.GetLastStatus(), Ok);
    EXPECT_EQ(path.GetPointCount(), 3);
    EXPECT_EQ(path.GetFillMode(), FillModeWinding);
    path.AddLine(5, 5, 6, 6); // the closed figure is not continued
    EXPECT_EQ(path.PathTypes()[3], S);
}

TEST(PathTest, BoundsIncludeControlPointsAndFollowTheMatrix)
{
    TGPGraphicsPath path;
    path.AddBezier(0, 0, 0, 100, 100, 100, 100, 0);
    TGPRectF bounds;
    // The bounds cover the control points at y = 100. The curve's highest value is 3/8 * 100 + 3/8
    // * 100 = 75, at t = 0.5.
    ASSERT_EQ(path.GetBounds(bounds), Ok);
    EXPECT_EQ(bounds.Height, 100); // the curve itself reaches only 75
    // Maps x to 2x + 5, so the left edge moves from 0 to 5 and the width grows from 100 to 200.
    TGPMatrix matrix(2, 0, 0, 1, 5, 0);
    ASSERT_EQ(path.GetBounds(bounds, &matrix), Ok);
    EXPECT_EQ(bounds.X, 5);
    EXPECT_EQ(bounds.Width, 200);

    // The holder begins with a rectangle in it so that the check below can see the failing call
    // set it to null.
    IRectF out = TRectF::Create(1.f, 2.f, 3.f, 4.f);
    TGPGraphicsPath broken(static_cast<const TGPGraphicsPath *>(nullptr));
    EXPECT_EQ(broken.GetBounds(out), InvalidParameter);
    EXPECT_EQ(out, nullptr);
}

TEST(PathTest, RotateAtCenterTurnsAboutTheMiddleOfTheBounds)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 20, 10});
    // The middle of the bounds is (10, 5). A quarter turn swaps the sides to 10 by 20 about that
    // point, which puts the left edge at 10 - 5 = 5 and the top at 5 - 10 = -5.
    ASSERT_EQ(path.RotateAtCenter(90), Ok);
    TGPRectF bounds;
    path.GetBounds(bounds);
    EXPECT_NEAR(bounds.X, 5, 1e-4);
    EXPECT_NEAR(bounds.Y, -5, 1e-4);
    EXPECT_NEAR(bounds.Width, 10, 1e-4);
    EXPECT_NEAR(bounds.Height, 20, 1e-4);
}

TEST(PathTest, AddPathJoinsOrStartsAFigure)
{
    TGPGraphicsPath other;
    other.AddLine(20, 0, 30, 0);
    for (bool connect : {true, false}) {
        TGPGraphicsPath path;
        path.AddLine(0, 0, 10, 0);
        // Connecting turns the first point of the added path from a start into a line point, which
        // draws a line from (10, 0) to (20, 0). Otherwise it stays a start and the two figures are
        // separate.
        ASSERT_EQ(path.AddPath(&other, connect), Ok);
        EXPECT_EQ(path.PathTypes(),
                  connect ? (std::vector<uint8_t> {S, L, L, L})
                          : (std::vector<uint8_t> {S, L, S, L}));
    }
    TGPGraphicsPath moved;
    ASSERT_EQ(moved.AddPath(&other, TGPPointF {5, 7}, false), Ok);
    ExpectPoint(moved.PathPoints()[0], 25, 7);
    // The offset applies to the added points and not to the source path.
    ExpectPoint(other.PathPoints()[0], 20, 0);
}

TEST(PathTest, HitTestsFollowTheFillMode)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 100, 100});
    // A ray from (50, 50) crosses both squares. The alternate rule counts two crossings, an even
    // number, as outside; the winding rule adds two turns in the same direction, which is not zero
    // and so inside.
    path.AddRectangle(TGPRectF {25, 25, 50, 50}); // same direction as the outer one
    EXPECT_TRUE(path.IsVisible(10, 10));
    EXPECT_FALSE(path.IsVisible(50, 50)); // alternate: the inner square is a hole
    path.SetFillMode(FillModeWinding);
    EXPECT_TRUE(path.IsVisible(50, 50));
    EXPECT_FALSE(path.IsVisible(150, 50));
}

TEST(PathTest, HitTestsCountLeftAndTopEdgesOnly)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 10, 10});
    // Left and top edges belong to the shape, right and bottom ones do not, so two rectangles that
    // touch never both claim a point on their common edge.
    EXPECT_TRUE(path.IsVisible(0.f, 5.f));
    EXPECT_TRUE(path.IsVisible(5.f, 0.f));
    EXPECT_FALSE(path.IsVisible(10.f, 5.f));
    EXPECT_FALSE(path.IsVisible(5.f, 10.f));
    EXPECT_TRUE(path.IsVisible(9.999f, 9.999f));
}

TEST(PathTest, OutlineFillsTheOverlapOfFigures)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 10, 10});
    path.AddRectangle(TGPRectF {5, 5, 10, 10});
    // (7, 7) lies in both squares, which the default alternate mode treats as a hole. After
    // Outline the overlap is filled and one figure goes round the union.
    EXPECT_FALSE(path.IsVisible(7, 7));
    ASSERT_EQ(path.Outline(), Ok);
    EXPECT_TRUE(path.IsVisible(7, 7));
    EXPECT_TRUE(path.IsVisible(2, 2));
    EXPECT_TRUE(path.IsVisible(13, 13));
    EXPECT_FALSE(path.IsVisible(13, 2));
    TGPGraphicsPathIterator iterator(&path);
    EXPECT_EQ(iterator.GetSubpathCount(), 1);
    EXPECT_FALSE(iterator.HasCurve());
}

TEST(PathTest, OutlineKeepsHolesUnderEitherFillMode)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 100, 100});
    // The inner square runs the other way round, so even the winding rule leaves it open.
    const TGPPointF inner[4] = {{25, 25}, {25, 75}, {75, 75}, {75, 25}};
    path.AddPolygon(inner, 4);
    ASSERT_EQ(path.Outline(), Ok);
    // The result must not depend on the fill mode that happens to be set afterwards, so the hole
    // is tested under both.
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        path.SetFillMode(mode);
        EXPECT_FALSE(path.IsVisible(50, 50)) << mode;
        EXPECT_TRUE(path.IsVisible(10, 10)) << mode;
    }
}

TEST(PathTest, WidenGivesTheAreaThePenCovers)
{
    TGPPen pen(0xFF000000, 10);
    // At the corner the two strokes overlap. If their outlines were merely put side by side, the
    // alternate rule would punch a hole there, so both modes have to give the same area.
    for (FillMode mode : {FillModeAlternate, FillModeWinding}) {
        TGPGraphicsPath path(mode);
        path.AddLine(0, 0, 100, 0);
        path.AddLine(100, 0, 100, 100); // a corner, where the two strokes overlap
        ASSERT_EQ(path.Widen(&pen), Ok);
        // A width of 10 covers 5 units on each side of the line, hence 4 is inside and 6 outside.
        // In the same way the vertical stroke covers x from 95 to 105.
        EXPECT_TRUE(path.IsVisible(50, 4)) << mode;
        EXPECT_FALSE(path.IsVisible(50, 6)) << mode;
        EXPECT_TRUE(path.IsVisible(98, 2)) << mode; // inside both strokes
        EXPECT_TRUE(path.IsVisible(104, 50)) << mode;
        // The open corner itself must stay empty: widening gives the stroke and not the area that
        // the lines would enclose.
        EXPECT_FALSE(path.IsVisible(50, 50)) << mode;
        // The widened path consists of straight pieces only.
        for (uint8_t type : path.PathTypes())
            EXPECT_NE(type & PathPointTypePathTypeMask, B);
    }
}

TEST(PathTest, BoundsAndHitTestsWithAPen)
{
    TGPPen pen(0xFF000000, 10);
    TGPGraphicsPath path;
    path.AddLine(0, 0, 100, 0);
    TGPRectF bounds;
    // The pen adds 5 above and below the line but nothing at its ends, so the width stays 100.
    ASSERT_EQ(path.GetBounds(bounds, nullptr, &pen), Ok);
    EXPECT_NEAR(bounds.X, 0, 1e-3);
    EXPECT_NEAR(bounds.Y, -5, 1e-3);
    EXPECT_NEAR(bounds.Width, 100, 1e-3);
    EXPECT_NEAR(bounds.Height, 10, 1e-3);
    EXPECT_TRUE(path.IsOutlineVisible(50.f, 4.f, &pen));
    EXPECT_FALSE(path.IsOutlineVisible(50.f, 6.f, &pen));
    // Without a pen the answer is false even on the line itself, and the recorded status tells
    // this from an ordinary miss.
    EXPECT_FALSE(path.IsOutlineVisible(50.f, 1.f, nullptr));
    EXPECT_EQ(path.GetLastStatus(), InvalidParameter);

    // A pen thinner than a pixel still covers the pixels along the line.
    TGPPen thin(0xFF000000, 0.1f);
    // The pen's own half width of 0.05 would miss both points. Widened to one pixel it reaches 0.5
    // to each side, so 0.4 hits and 0.7 does not.
    EXPECT_TRUE(path.IsOutlineVisible(50.f, 0.4f, &thin));
    EXPECT_FALSE(path.IsOutlineVisible(50.f, 0.7f, &thin));
}

TEST(PathTest, StringOutlinesAreClosedFiguresInTheLayoutArea)
{
    TGPFontFamily family(QStringLiteral("Arial"));
    TGPGraphicsPath path;
    // The 1 is the number of characters to use, so only the H of the longer text is outlined. The
    // limits on the bounds below would not hold for all four letters.
    ASSERT_EQ(path.AddString(QStringLiteral("Hxyz"), 1, &family, FontStyleRegular, 100,
                             TGPPointF {10, 20}, nullptr),
              Ok);
    ASSERT_FALSE(path.PathPoints().empty());
    TGPRectF bounds;
    path.GetBounds(bounds);
    // The glyph has a little space before its left stem and above its top, so the bounds begin
    // strictly beyond the origin (10, 20). The limits are wide because the exact shape depends on
    // the font.
    EXPECT_GT(bounds.X, 10);
    EXPECT_GT(bounds.Y, 20);
    EXPECT_LT(bounds.X + bounds.Width, 10 + 100);
    EXPECT_LT(bounds.Y + bounds.Height, 20 + 120);
    EXPECT_GT(bounds.Width, 40); // an H of a 100-unit font is about 60 wide
    TGPGraphicsPathIterator iterator(&path);
    int32_t start = 0, end = 0;
    bool closed = false;
    // Outlines are made to be filled, so each figure must be closed. The loop ends when
    // NextSubpath returns 0.
    while (iterator.NextSubpath(start, end, closed) > 0)
        EXPECT_TRUE(closed);

    EXPECT_EQ(path.AddString(QStringLiteral("H"), 1, nullptr, 0, 100, TGPPointF {}, nullptr),
              InvalidParameter);
    // A count of 2 goes past the one-character text and is refused, not shortened.
    EXPECT_EQ(path.AddString(QStringLiteral("H"), 2, &family, 0, 100, TGPPointF {}, nullptr),
              InvalidParameter);
}

TEST(PathTest, WarpMapsTheRectangleOntoTheQuadrilateral)
{
    // The corners come in the order top left, top right, bottom left, bottom right, which is not
    // the order round the edge.
    const TGPPointF trapezoid[4] = {{0, 0}, {100, 0}, {-50, 100}, {150, 100}};
    // Perspective keeps lines straight: the centre goes to where the diagonals cross,
    // (50, 100/3). Bilinear mixes the corners: the centre goes to their average, (50, 50).
    struct
    {
        WarpMode mode;
        double y;
    } cases[] = {{WarpModePerspective, 100.0 / 3}, {WarpModeBilinear, 50}};
    for (const auto &c : cases) {
        TGPGraphicsPath path;
        // One end is the centre, where the two modes differ, and the other is the top left corner,
        // which both must map to its target exactly.
        path.AddLine(50, 50, 0, 0);
        ASSERT_EQ(path.Warp(trapezoid, 4, TGPRectF {0, 0, 100, 100}, nullptr, c.mode), Ok);
        ExpectPoint(path.PathPoints()[0], 50, c.y, 1e-3);
        ExpectPoint(path.PathPoints()[1], 0, 0, 1e-3);
    }
    // Onto its own corners a rectangle maps every point onto itself.
    const TGPPointF same[4] = {{10, 10}, {30, 10}, {10, 50}, {30, 50}};
    TGPGraphicsPath path;
    path.AddEllipse(10.f, 10.f, 20.f, 40.f);
    // Leaves only straight pieces, so the number of points can be compared before and after the
    // warp.
    path.Flatten();
    // A real copy is needed here, since Warp changes the points of the path in place.
    const std::vector<TGPPointF> before = path.PathPoints();
    ASSERT_EQ(path.Warp(same, 4, TGPRectF {10, 10, 20, 40}), Ok);
    ASSERT_EQ(path.PathPoints().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        ExpectPoint(path.PathPoints()[i], before[i].X, before[i].Y, 1e-3);
}

TEST(PathTest, PainterPathRoundTripKeepsTheModel)
{
    TGPGraphicsPath path(FillModeWinding);
    path.AddEllipse(0.f, 0.f, 40.f, 20.f);
    // The path mixes a closed curve, an open figure with both kinds of segment and a closed
    // polygon, so that figure borders and close flags have to survive the trip too.
    path.AddLine(50, 0, 60, 10);
    path.AddBezier(60, 10, 70, 20, 80, 20, 90, 10);
    path.AddPolygon(std::vector<TGPPointF> {{0, 50}, {10, 50}, {5, 60}});
    const QPainterPath qt = path.ToPainterPath();
    EXPECT_EQ(qt.fillRule(), Qt::WindingFill);
    TGPGraphicsPath copy;
    copy.AppendPainterPath(qt);
    // A Qt painter path stores moves, lines and curves but no close flag, so equal types show that
    // the flag is recovered on the way back. The points are compared exactly, because floats fit
    // into doubles without loss.
    EXPECT_EQ(copy.PathTypes(), path.PathTypes());
    ASSERT_EQ(copy.PathPoints().size(), path.PathPoints().size());
    for (size_t i = 0; i < path.PathPoints().size(); ++i)
        ExpectPoint(copy.PathPoints()[i], path.PathPoints()[i].X, path.PathPoints()[i].Y, 0);
}

TEST(PathTest, PathDataHolderIsReusedUntilThePathOutgrowsIt)
{
    TGPGraphicsPath path;
    TPathData data;
    // An empty path is not an error: the call succeeds with a count of 0 and no array.
    EXPECT_EQ(path.GetPathData(data), Ok);
    EXPECT_EQ(data.Count, 0);
    EXPECT_EQ(data.Points, nullptr);

    path.AddRectangle(TGPRectF {0, 0, 1, 1});
    ASSERT_EQ(path.GetPathData(data), Ok);
    ASSERT_EQ(data.Count, 4);
    const TGPPointF *firstArray = data.Points.get();
    ASSERT_NE(firstArray, nullptr);
    EXPECT_EQ(data.Types[3], L | C);

    (void)firstArray;
    // 4 rectangle points and 13 ellipse points make 17, more than the holder had room for, so it
    // needs larger arrays. The ellipse opens its own figure at index 4.
    path.AddEllipse(0.f, 0.f, 1.f, 1.f);
    ASSERT_EQ(path.GetPathData(data), Ok);
    EXPECT_EQ(data.Count, 17);
    EXPECT_EQ(data.Types[4], S);

    // A holder larger than the path keeps its arrays.
    const TGPPointF *largeArray = data.Points.get();
    TGPGraphicsPath smaller;
    smaller.AddLine(1, 2, 3, 4);
    ASSERT_EQ(smaller.GetPathData(data), Ok);
    // Two points fit into the arrays for 17, and the unchanged address shows that nothing was
    // allocated. After such reuse Count, not the array size, tells how many entries belong to the
    // path.
    EXPECT_EQ(data.Points.get(), largeArray);
    EXPECT_EQ(data.Count, 2);
    ExpectPoint(data.Points[1], 3, 4);
}
