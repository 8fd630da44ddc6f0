// The Celtic cross, the steering wheel and the looped square: each kind against its drawing, the
// filled area at the drawing's probe points, the copies against their sources through the maps
// and orders written here, the runs of the outer edges joined exactly, and the circular arcs.
#include "shapes/catalogue/CrossWheelShapes.h"

#include "CatalogueKindSupport.h"
#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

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

using test::PointMap;

// Checks three kinds made of several outlines: an outer edge with openings cut into it. Tables
// cover the data of each outline and the even-odd fill at probe points, and three further tests
// cover how the outlines relate to one another and to true circles. Those tests read outlines
// through PlainParts, which gives each part as a list of points from start to end, so running a
// part backward means reading its list from the back. Outline and part numbers in the case tables
// count from 1, while Polygon and the part vectors count from 0, hence the many subtractions of 1.
class CrossWheelKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(CrossWheelKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

// An outline's entry gives its number of parts, how many of them are straight, its start, its
// running sense and its left, top, right and bottom bounds. The looped square's edge has 36 parts,
// 12 of them straight, which is four runs of 3 straight parts and 6 arcs. In each kind one outline
// runs clockwise and spans the whole square; the openings run the other way.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    CrossWheelKindTest,
    ::testing::Values(
        // The cross's outline 1, which carries the empty text rectangle, is an opening.
        MultiKindRow {esfKeltischesKreuz,
                      {{6, 4, 0.565, 0.561, Anticlockwise, 0.533, 0.409, 0.730, 0.561},
                       {16, 12, 0.136, 0.434, Clockwise, 0, 0, 1, 1},
                       {6, 4, 0.347, 0.434, Anticlockwise, 0.270, 0.409, 0.467, 0.561},
                       {6, 4, 0.420, 0.358, Anticlockwise, 0.270, 0.207, 0.467, 0.358},
                       {7, 5, 0.533, 0.322, Anticlockwise, 0.533, 0.207, 0.730, 0.358}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfSteuerrad,
                      {{44, 0, 0.481, 0.903, Clockwise, 0, 0, 1, 1},
                       {11, 1, 0.382, 0.448, Anticlockwise, 0.201, 0.321, 0.382, 0.464},
                       {11, 1, 0.380, 0.547, Anticlockwise, 0.201, 0.535, 0.382, 0.679},
                       {11, 1, 0.448, 0.618, Anticlockwise, 0.321, 0.618, 0.464, 0.799},
                       {11, 1, 0.453, 0.380, Anticlockwise, 0.321, 0.200, 0.465, 0.382},
                       {8, 0, 0.500, 0.567, Anticlockwise, 0.433, 0.433, 0.567, 0.567},
                       {11, 1, 0.618, 0.448, Anticlockwise, 0.617, 0.321, 0.799, 0.464},
                       {11, 1, 0.620, 0.547, Anticlockwise, 0.618, 0.535, 0.799, 0.679},
                       {11, 1, 0.552, 0.618, Anticlockwise, 0.535, 0.618, 0.679, 0.799},
                       {11, 1, 0.547, 0.380, Anticlockwise, 0.535, 0.200, 0.679, 0.382}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfSkandSymbol,
                      {{36, 12, 0.700, 0.599, Clockwise, 0, 0, 1, 1},
                       {8, 2, 0.700, 0.300, Anticlockwise, 0.700, 0.101, 0.900, 0.300},
                       {8, 2, 0.300, 0.700, Anticlockwise, 0.100, 0.700, 0.300, 0.899},
                       {8, 2, 0.300, 0.300, Anticlockwise, 0.100, 0.101, 0.300, 0.300},
                       {8, 2, 0.700, 0.700, Anticlockwise, 0.700, 0.700, 0.900, 0.899},
                       {4, 4, 0.600, 0.599, Anticlockwise, 0.400, 0.401, 0.600, 0.599}},
                      0,
                      0,
                      0,
                      0,
                      false}));

class CrossWheelFillTest : public test::CatalogueRowTest<FillCase>
{
};

// A point is filled when an odd number of outlines enclose it. In the wheel (0.5, 0.4) is enclosed
// by the outer edge alone and is filled, while (0.5, 0.5) is also inside the hub's hole, which
// makes two, and is empty.
TEST_P(CrossWheelFillTest, EvenOddFillAtTheProbePoints)
{
    test::multi::ExpectFill(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         CrossWheelFillTest,
                         ::testing::Values(FillCase {esfKeltischesKreuz, 0.500, 0.384, true},
                                           FillCase {esfKeltischesKreuz, 0.050, 0.383, true},
                                           FillCase {esfKeltischesKreuz, 0.250, 0.550, true},
                                           FillCase {esfKeltischesKreuz, 0.500, 0.900, true},
                                           FillCase {esfKeltischesKreuz, 0.620, 0.470, false},
                                           FillCase {esfKeltischesKreuz, 0.380, 0.470, false},
                                           FillCase {esfKeltischesKreuz, 0.380, 0.300, false},
                                           FillCase {esfKeltischesKreuz, 0.620, 0.300, false},
                                           FillCase {esfKeltischesKreuz, 0.100, 0.100, false},
                                           FillCase {esfSteuerrad, 0.500, 0.400, true},
                                           FillCase {esfSteuerrad, 0.700, 0.700, true},
                                           FillCase {esfSteuerrad, 0.500, 0.150, true},
                                           FillCase {esfSteuerrad, 0.500, 0.030, true},
                                           FillCase {esfSteuerrad, 0.950, 0.500, true},
                                           FillCase {esfSteuerrad, 0.200, 0.200, true},
                                           FillCase {esfSteuerrad, 0.500, 0.500, false},
                                           FillCase {esfSteuerrad, 0.300, 0.400, false},
                                           FillCase {esfSteuerrad, 0.300, 0.600, false},
                                           FillCase {esfSteuerrad, 0.700, 0.400, false},
                                           FillCase {esfSteuerrad, 0.400, 0.700, false},
                                           FillCase {esfSteuerrad, 0.100, 0.100, false},
                                           FillCase {esfSkandSymbol, 0.650, 0.500, true},
                                           FillCase {esfSkandSymbol, 0.750, 0.350, true},
                                           FillCase {esfSkandSymbol, 0.500, 0.500, false},
                                           FillCase {esfSkandSymbol, 0.800, 0.200, false},
                                           FillCase {esfSkandSymbol, 0.200, 0.800, false},
                                           FillCase {esfSkandSymbol, 0.200, 0.200, false},
                                           FillCase {esfSkandSymbol, 0.950, 0.500, false},
                                           FillCase {esfSkandSymbol, 0.500, 0.950, false}));

class CrossWheelTest : public test::CatalogueTest
{
};

// One copy: outline Copy of Kind is outline Source's parts taken in Order (from 1) with every
// point mapped, each run backward where Backward (a mirror image) and in its own sense otherwise.
struct CopyCase
{
    int32_t Kind;
    // Counted from 1, as is Source.
    int32_t Copy;
    int32_t Source;
    // Takes a point of the source to its place in the copy, not the other way round.
    PointMap Mapping;
    // Entry j names the source part that part j + 1 of the copy repeats, so the list needs one
    // entry for each part of the copy and only numbers the source has.
    std::vector<int32_t> Order;
    // Turns round only the points within a part. The reversed sequence of parts has to be written
    // into Order as well.
    bool Backward;
};

// Walks the copy part by part, looks up the source part in Order, maps its points and compares
// them one for one. A failed ASSERT leaves only this function, so the caller still goes on to its
// next case.
void ExpectCopy(const CopyCase &c)
{
    SCOPED_TRACE(testing::Message() << "kind " << c.Kind << ", outline " << c.Copy);
    const TGPExtPolygons shape(c.Kind);
    const auto source = PlainParts(*shape.Polygon(c.Source - 1));
    const auto copy = PlainParts(*shape.Polygon(c.Copy - 1));
    // Keeps the lookup in c.Order below within range.
    ASSERT_EQ(copy.size(), c.Order.size());
    for (size_t j = 0; j < copy.size(); ++j) {
        SCOPED_TRACE(testing::Message() << "part " << j + 1);
        const auto &from = source[size_t(c.Order[j] - 1)].Points;
        const auto &to = copy[j].Points;
        ASSERT_EQ(to.size(), from.size());
        for (size_t k = 0; k < to.size(); ++k) {
            // Backward swaps the ends and the control points together: in a part of four points,
            // point 0 is compared with source point 3 and point 1 with source point 2.
            const TGPPointF want = c.Mapping(from[c.Backward ? from.size() - 1 - k : k]);
            // The mapping is exact apart from float rounding, so the tolerance can be this small.
            ExpectPoint(to[k], want.X, want.Y, 2e-6);
        }
    }
}

// Both ends are included: Backwards(10, 1) gives the ten numbers from 10 down to 1. A From below
// To gives an empty list.
std::vector<int32_t> Backwards(int32_t From, int32_t To)
{
    std::vector<int32_t> order;
    for (int32_t n = From; n >= To; --n)
        order.push_back(n);
    return order;
}

std::vector<int32_t> Onwards(int32_t From, int32_t To)
{
    std::vector<int32_t> order;
    for (int32_t n = From; n <= To; ++n)
        order.push_back(n);
    return order;
}

// Takes the list by value, so it extends and returns its own copy.
std::vector<int32_t> Then(std::vector<int32_t> First, int32_t Last)
{
    First.push_back(Last);
    return First;
}

TGPPointF LeftRight(const TGPPointF &P)
{
    return {1 - P.X, P.Y};
}

TGPPointF TopBottom(const TGPPointF &P)
{
    return {P.X, 1 - P.Y};
}

// The copies of the cross, the wheel and the looped square in the orders of the drawing: mirror
// images run backward with their control points swapped, turned copies keep their order.
TEST_F(CrossWheelTest, CopiesFollowTheirSources)
{
    // Mirrors in the line y = 0.767 / 2 = 0.3835, the middle of the crossing, which lies above the
    // middle of the square: the top 0.409 of outline 1 becomes 0.358, the bottom of outline 5. The
    // cast is needed because 0.767 makes the difference a double, which braces do not narrow to
    // float.
    const PointMap crossMirror = [](const TGPPointF &P) {
        return TGPPointF {P.X, float(0.767 - P.Y)};
    };
    // A half turn about (0.5, 0.3835). Unlike a mirror it keeps the running sense, so its case
    // passes false for Backward.
    const PointMap crossTurn = [](const TGPPointF &P) {
        return TGPPointF {1 - P.X, float(0.767 - P.Y)};
    };
    // The orders are the source's loop begun at another part. Then(Backwards(10, 1), 11) gives 10,
    // 9 and so on to 1 and then 11: the same backward loop as Backwards(11, 1), entered one part
    // later.
    for (const CopyCase &c : {
             CopyCase {esfKeltischesKreuz, 3, 1, LeftRight, {2, 1, 6, 5, 4, 3}, true},
             CopyCase {esfKeltischesKreuz, 4, 1, crossTurn, {4, 5, 6, 1, 2, 3}, false},
             CopyCase {esfSteuerrad, 3, 2, TopBottom, Then(Backwards(10, 1), 11), true},
             CopyCase {esfSteuerrad, 4, 2,
                       [](const TGPPointF &P) {
                           // A quarter turn counter-clockwise: the x range 0.201 to 0.382 of
                           // outline 2 becomes the y range 0.618 to 0.799 of outline 4.
                           return TGPPointF {P.Y, 1 - P.X};
                       },
                       Onwards(1, 11), false},
             CopyCase {esfSteuerrad, 5, 4, TopBottom, Then(Backwards(10, 1), 11), true},
             CopyCase {esfSteuerrad, 7, 2, LeftRight, Backwards(11, 1), true},
             CopyCase {esfSteuerrad, 8, 3, LeftRight, Backwards(11, 1), true},
             CopyCase {esfSteuerrad, 9, 4, LeftRight, Backwards(11, 1), true},
             CopyCase {esfSteuerrad, 10, 5, LeftRight, Backwards(11, 1), true},
             CopyCase {esfSkandSymbol, 3, 2,
                       [](const TGPPointF &P) {
                           // A half turn about the centre, taking the start (0.700, 0.300) of
                           // outline 2 to (0.300, 0.700).
                           return TGPPointF {1 - P.X, 1 - P.Y};
                       },
                       Onwards(1, 8), false},
             CopyCase {esfSkandSymbol, 4, 2,
                       [](const TGPPointF &P) {
                           // A quarter turn counter-clockwise, taking the same start to (0.300,
                           // 0.300).
                           return TGPPointF {P.Y, 1 - P.X};
                       },
                       Onwards(1, 8), false},
             CopyCase {esfSkandSymbol, 5, 2,
                       [](const TGPPointF &P) {
                           // A quarter turn clockwise, taking the same start to (0.700, 0.700).
                           return TGPPointF {1 - P.Y, P.X};
                       },
                       Onwards(1, 8), false},
         })
        ExpectCopy(c);
    // The upper right opening follows the lower right one mirrored in the crossing's line, but
    // for its arc that stops short of the arm.
    const TGPExtPolygons cross(esfKeltischesKreuz);
    // The upper opening has 7 parts and the lower one 6, so ExpectCopy, which wants a source part
    // for every part of the copy, cannot be used. The pairs below match the parts that do
    // correspond and leave out parts 4 and 5 of the upper opening.
    const auto lower = PlainParts(*cross.Polygon(0)), upper = PlainParts(*cross.Polygon(4));
    for (const auto &[image, source] :
         {std::pair {1, 4}, std::pair {2, 3}, std::pair {3, 2}, std::pair {6, 6}, std::pair {7, 5}})
        for (size_t k = 0; k < upper[size_t(image - 1)].Points.size(); ++k) {
            const auto &from = lower[size_t(source - 1)].Points;
            const TGPPointF want = crossMirror(from[from.size() - 1 - k]);
            // The tolerance is wider than for the copies because both outlines are listed to three
            // decimals: the lower edge 0.561 mirrors to 0.206, while the table has 0.207.
            ExpectPoint(upper[size_t(image - 1)].Points[k], want.X, want.Y, 0.0015);
        }
    // Part 4 is the arc that stops short, so only its end is given.
    ExpectPoint(upper[3].Points.back(), 0.592, 0.214);
}

// Each run of the outer edges is the one before turned by 90 degrees clockwise, starting exactly
// where that one ends: the listed point holds where the turn gives one a hair beside it.
TEST_F(CrossWheelTest, RunsOfTheOuterEdgesJoinExactly)
{
    struct Runs
    {
        int32_t Kind;
        // Number of parts in one run; four runs make up the outer edge.
        int32_t Length;
    };
    for (const Runs &r : {Runs {esfSteuerrad, 11}, Runs {esfSkandSymbol, 9}}) {
        SCOPED_TRACE(r.Kind);
        const auto parts = PlainParts(*TGPExtPolygons(r.Kind).Polygon(0));
        ASSERT_EQ(parts.size(), size_t(4 * r.Length));
        // The first run has none before it and serves as the base for the others.
        for (size_t i = size_t(r.Length); i < parts.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // The part at the same place in the run before, so each run is compared with its
            // neighbour and not with the first.
            const auto &from = parts[i - size_t(r.Length)].Points;
            for (size_t k = 0; k < from.size(); ++k) {
                const TGPPointF want = test::outlines::TurnedClockwise(from[k]);
                // Where runs meet the earlier end holds, and the last ends at the first start;
                // every other point is the turn's.
                const bool join = (k == 0 && i % size_t(r.Length) == 0)
                    || (k + 1 == from.size() && i + 1 == parts.size());
                // The wheel starts at (0.481, 0.903), which turns to (0.097, 0.481), while its
                // second run starts at the listed (0.097, 0.480). The joins therefore need a
                // little more than 0.001, and the other points only room for rounding.
                ExpectPoint(parts[i].Points[k], want.X, want.Y, join ? 0.0011 : 2e-6);
            }
        }
    }
    const auto wheel = PlainParts(*TGPExtPolygons(esfSteuerrad).Polygon(0));
    // Part 11 opens the second run and part 43 closes the fourth. These listed points pin the
    // joins that the wider tolerance above leaves loose.
    ExpectPoint(wheel[11].Points.front(), 0.097, 0.480);
    ExpectPoint(wheel[43].Points.back(), 0.481, 0.903);
    const auto square = PlainParts(*TGPExtPolygons(esfSkandSymbol).Polygon(0));
    // With 9 parts to a run, the second run opens at part 9 and the outline closes at part 35.
    ExpectPoint(square[9].Points.front(), 0.400, 0.700);
    ExpectPoint(square[35].Points.back(), 0.700, 0.599);
}

// The hub's hole and the looped square's loops are circular arcs of 45 degrees, their control
// points (4/3) tan(45/4) of the radius along the tangents, to within 0.003.
TEST_F(CrossWheelTest, CircularArcsFollowTheCircleRule)
{
    const double k = test::multi::CircleHandle(45);
    // Checks the helper's factor by itself first, since the expected arcs below are built from it:
    // 4/3 * tan(11.25 degrees) = 0.2652.
    EXPECT_NEAR(k, 0.2652, 0.0001);
    const auto hub = PlainParts(*TGPExtPolygons(esfSteuerrad).Polygon(5));
    // Eight arcs of 45 degrees make the full circle. The angles fall from 90, which is the lowest
    // point (0.5, 0.567) because y grows downward, so the hole runs anticlockwise and the handle
    // factor is negative.
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        test::multi::ExpectPartNear(
            hub[i], test::multi::RuleArc(0.5, 0.5, 0.067, 0.067, 90 - 45.0 * i, 45 - 45.0 * i, -k),
            0.003);
    }
    const TGPExtPolygons square(esfSkandSymbol);
    const auto edge = PlainParts(*square.Polygon(0)), hole = PlainParts(*square.Polygon(1));
    // Six arcs make three quarters of a circle. Part 0 is the straight part leading into the loop,
    // hence i + 1. The edge's loop about (0.8, 0.8) goes from 270 degrees, the point (0.8, 0.6),
    // round to (0.6, 0.8).
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        test::multi::ExpectPartNear(
            edge[i + 1],
            test::multi::RuleArc(0.8, 0.8, 0.2, 0.2, 270 + 45.0 * i, 315 + 45.0 * i, k), 0.003);
        // This opening lies in the upper right loop, not the one whose outer edge is checked
        // above. It runs the other way, from (0.8, 0.3) to (0.7, 0.2), with its two straight parts
        // before and after the arcs.
        test::multi::ExpectPartNear(
            hole[i + 1], test::multi::RuleArc(0.8, 0.2, 0.1, 0.1, 90 - 45.0 * i, 45 - 45.0 * i, -k),
            0.003);
    }
}

} // namespace
} // namespace opv
