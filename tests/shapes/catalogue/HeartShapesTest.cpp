// The hearts, the flower, the signpost arrows and the drop: every kind against its catalogue row,
// the drawn ones through their named points, the derived ones against their source.
#include "shapes/catalogue/HeartShapes.h"

#include "OutlineKindChecks.h"
#include "shapes/PatternTypes_Shapes.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using test::ExpectRect;
using test::outlines::HasEndPoint;
using test::outlines::OutlineKindRow;

// Both ends count: HeartRun(0, 10) gives the 11 indexes 0 to 10 in ascending order, and a Last
// below First gives an empty list. The side lists of the rows are built with it, so a row's two
// runs have to meet without a gap or an overlap.
TIntegerDynArray HeartRun(int32_t First, int32_t Last)
{
    TIntegerDynArray indexes;
    for (int32_t i = First; i <= Last; ++i)
        indexes.push_back(i);
    return indexes;
}

// Indexes of the straight parts, shared by all four arrow rows. One list is enough because a
// turned arrow keeps the part order of the upward one; a derivation that reversed or shifted the
// parts would need a list of its own. The vector is const and defined ahead of the instantiation
// that copies it into the rows.
const std::vector<int32_t> ArrowLines = {1, 4, 9, 15, 20, 31, 34, 38, 39, 41, 42, 43};

// Empty on purpose: the type gives the two TEST_P bodies below a suite of their own, and the
// instantiation runs each of them once for each of its nine rows, 18 cases in all.
class HeartKindTest : public test::CatalogueRowTest<OutlineKindRow>
{
};

TEST_P(HeartKindTest, OutlineAsTheCatalogueRowGivesIt)
{
    // Takes the whole row, so a change to a catalogue outline has to be matched in the row below
    // and in the point tests that name the same parts.
    test::outlines::ExpectOutlineAsTabled(GetParam());
}

TEST_P(HeartKindTest, ValueChangesLeaveTheOutline)
{
    // Needs the kind alone; the numbers tabled in the row play no part in this check.
    test::outlines::ExpectValuesChangeNothing(GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         HeartKindTest,
                         ::testing::Values(OutlineKindRow {esfHerz01,
                                                           21,
                                                           {13},
                                                           0,
                                                           0.34,
                                                           edkHorz,
                                                           0.08,
                                                           0.27,
                                                           0.92,
                                                           0.6,
                                                           HeartRun(0, 10),
                                                           {},
                                                           HeartRun(11, 20),
                                                           {}},
                                           OutlineKindRow {esfHerz02L,
                                                           13,
                                                           {},
                                                           0,
                                                           0.273,
                                                           edkHorz,
                                                           0.08,
                                                           0.15,
                                                           0.92,
                                                           0.51,
                                                           HeartRun(0, 6),
                                                           {},
                                                           HeartRun(7, 12),
                                                           {}},
                                           OutlineKindRow {esfHerz02R,
                                                           13,
                                                           {},
                                                           1,
                                                           0.273,
                                                           edkHorz,
                                                           0.08,
                                                           0.15,
                                                           0.92,
                                                           0.51,
                                                           HeartRun(7, 12),
                                                           {},
                                                           HeartRun(0, 6),
                                                           {}},
                                           OutlineKindRow {esfBlume01,
                                                           53,
                                                           {5, 14, 15, 16, 24, 27},
                                                           0.499,
                                                           0,
                                                           edkNone,
                                                           0.07,
                                                           0.35,
                                                           0.93,
                                                           0.58,
                                                           {},
                                                           {},
                                                           {},
                                                           {}},
                                           OutlineKindRow {esfPfeil01O,
                                                           46,
                                                           ArrowLines,
                                                           0.032,
                                                           0.976,
                                                           edkNone,
                                                           0.03,
                                                           0.55,
                                                           0.97,
                                                           0.95,
                                                           {},
                                                           {},
                                                           {},
                                                           {}},
                                           OutlineKindRow {esfPfeil01R,
                                                           46,
                                                           ArrowLines,
                                                           0.024,
                                                           0.032,
                                                           edkNone,
                                                           0.05,
                                                           0.03,
                                                           0.45,
                                                           0.97,
                                                           {},
                                                           {},
                                                           {},
                                                           {}},
                                           OutlineKindRow {esfPfeil01U,
                                                           46,
                                                           ArrowLines,
                                                           0.968,
                                                           0.024,
                                                           edkNone,
                                                           0.03,
                                                           0.05,
                                                           0.97,
                                                           0.45,
                                                           {},
                                                           {},
                                                           {},
                                                           {}},
                                           OutlineKindRow {esfPfeil01L,
                                                           46,
                                                           ArrowLines,
                                                           0.976,
                                                           0.968,
                                                           edkNone,
                                                           0.55,
                                                           0.03,
                                                           0.95,
                                                           0.97,
                                                           {},
                                                           {},
                                                           {},
                                                           {}},
                                           OutlineKindRow {esfTropfen,
                                                           12,
                                                           {1, 6},
                                                           0,
                                                           0.67,
                                                           edkHorz,
                                                           0.14,
                                                           0.44,
                                                           0.86,
                                                           0.91,
                                                           HeartRun(0, 7),
                                                           {},
                                                           HeartRun(8, 11),
                                                           {}}));

using HeartShapesTest = test::CatalogueTest;

TEST_F(HeartShapesTest, UprightHeartHasItsNotchAndTipWhereNamed)
{
    TGPExtPolygons shape(esfHerz01);
    // Refers into shape, so shape has to stay alive for as long as heart is used.
    const TGPExtPolygon &heart = *shape.Polygon(0);
    EXPECT_TRUE(HasEndPoint(heart, 0.5, 0.288));
    EXPECT_TRUE(HasEndPoint(heart, 0.5, 1));
    // The notch is the deepest point between the lobes: nothing of the top side dips below it
    // in the middle.
    EXPECT_EQ(heart.Part(4)->Pe().Y, 0.288f);
    // The expected values are the four edges, whereas the rectangle itself stores a position and a
    // size.
    ExpectRect(heart.InnerRect(), 0.08, 0.27, 0.92, 0.6);
    // Right less left, 0.92 - 0.08 = 0.84, and in the next check bottom less top, 0.6 - 0.27 =
    // 0.33. The tolerance absorbs the rounding of float edges.
    EXPECT_NEAR(heart.InnerRect().Width, 0.84, 1e-6);
    EXPECT_NEAR(heart.InnerRect().Height, 0.33, 1e-6);
}

// Samples four of the 13 parts with all their points. The end of part 12 is the start of part 0,
// (0, 0.273), so the samples also pin where the outline closes.
TEST_F(HeartShapesTest, LeftLeaningHeartPointByPoint)
{
    TGPExtPolygons shape(esfHerz02L);
    const std::vector<test::outlines::PlainPart> parts
        = test::outlines::PlainParts(*shape.Polygon(0));
    // Rows 0, 4, 8 and 12 of the printed table: start, S1, S2, end.
    const double rows[4][9] = {
        {0, 0, 0.273, 0, 0.193, 0.025, 0.128, 0.076, 0.077},
        {4, 0.501, 0.165, 0.554, 0.055, 0.632, 0, 0.736, 0},
        {8, 0.739, 0.705, 0.618, 0.811, 0.467, 0.91, 0.288, 1},
        {12, 0.077, 0.496, 0.026, 0.428, 0, 0.354, 0, 0.273},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row[0]);
        // The first number of a row is the part index, kept as a double only because it shares the
        // array with the coordinates.
        const test::outlines::PlainPart &part = parts[size_t(row[0])];
        // Four points mean a cubic: start, two support points, end. It has to be an ASSERT, since
        // the loop below indexes all four.
        ASSERT_EQ(part.Points.size(), 4u);
        // Point k sits at row[1 + 2k] and row[2 + 2k]; for part 0 and k = 2 that is row[5] and
        // row[6], the support point (0.025, 0.128).
        for (int k = 0; k < 4; ++k)
            ExpectPoint(part.Points[size_t(k)], row[1 + 2 * k], row[2 + 2 * k]);
    }
}

TEST_F(HeartShapesTest, RightLeaningHeartIsTheMirrorImageInReversedOrder)
{
    // A mirror flips the direction an outline runs in, so the parts are taken in reversed order to
    // restore it, which is what the true asks for. Part i then answers to part 12 - i of the
    // left-leaning heart, and the start moves from (0, 0.273) to (1, 0.273).
    test::outlines::ExpectDerived(esfHerz02R, esfHerz02L, test::outlines::MirroredLeftRight, true,
                                  0, 1e-6);
    TGPExtPolygons shape(esfHerz02R);
    // The tip of the left-leaning heart lies at x 0.288, so its mirror image lies at 1 - 0.288 =
    // 0.712.
    EXPECT_TRUE(HasEndPoint(*shape.Polygon(0), 0.712, 1));
    // Its side lists are kept as stored layouts have them, not mirrored: the part rising from
    // the left-most point (part 6) counts to the bottom side.
    EXPECT_EQ(shape.Polygon(0)->BLParts().back(), 6);
}

TEST_F(HeartShapesTest, TurnedArrowsTurnTheUpwardOnePartForPart)
{
    // A turn keeps the direction of the outline, so the order is not reversed here, unlike for the
    // mirrored heart. A clockwise quarter turn takes (x, y) to (1 - y, x): the start (0.032,
    // 0.976) becomes (0.024, 0.032), as the row of esfPfeil01R has it.
    test::outlines::ExpectDerived(esfPfeil01R, esfPfeil01O, test::outlines::TurnedClockwise, false,
                                  0, 1e-6);
    // The half turn takes (x, y) to (1 - x, 1 - y), so the start becomes (0.968, 0.024).
    test::outlines::ExpectDerived(esfPfeil01U, esfPfeil01O, test::outlines::TurnedHalf, false, 0,
                                  1e-6);
    // The counterclockwise quarter turn takes (x, y) to (y, 1 - x), so the start becomes (0.976,
    // 0.968). Each turn is checked against the upward arrow directly, so a failure in one does not
    // hide behind another.
    test::outlines::ExpectDerived(esfPfeil01L, esfPfeil01O, test::outlines::TurnedCounterClockwise,
                                  false, 0, 1e-6);
}

TEST_F(HeartShapesTest, SignpostArrowHasItsTipAndBarbs)
{
    TGPExtPolygons shape(esfPfeil01O);
    const TGPExtPolygon &arrow = *shape.Polygon(0);
    EXPECT_TRUE(HasEndPoint(arrow, 0.5, 0));
    // The two barbs lie symmetrically about x 0.5: 1 - 0.028 = 0.972, at the same height.
    EXPECT_TRUE(HasEndPoint(arrow, 0.028, 0.287));
    EXPECT_TRUE(HasEndPoint(arrow, 0.972, 0.287));
    // The plate: its sides are the straight parts 1 and 34, reaching from about y 0.45 down.
    for (int32_t side : {1, 34}) {
        const TGPPolyBasisPart &part = *arrow.Part(side);
        // Compared exactly, since a side that is truly vertical has the same x at both ends.
        EXPECT_EQ(part.Ps().X, part.Pe().X);
        // Taking the smaller y finds the upper end whichever way the part runs, so one check
        // serves both sides; it accepts 0.44 to 0.56.
        EXPECT_NEAR(std::min(part.Ps().Y, part.Pe().Y), 0.5, 0.06);
    }
    // The neck is narrower than the plate and the head.
    float neckLeft = 0, neckRight = 1;
    // Keeps the largest end x of the left run, the point reaching furthest inward. The start value
    // 0 is the left edge of the square, so a part end inside the square can replace it.
    for (int32_t i = 5; i <= 8; ++i)
        neckLeft = std::max(neckLeft, arrow.Part(i)->Pe().X);
    // The counterpart on the right run: the smallest end x, starting from the right edge 1.
    for (int32_t i = 26; i <= 29; ++i)
        neckRight = std::min(neckRight, arrow.Part(i)->Pe().X);
    // The gap between the two innermost points is the neck at its narrowest, against 0.972 - 0.028
    // = 0.944 from barb to barb.
    EXPECT_LT(neckRight - neckLeft, 0.3);
}

TEST_F(HeartShapesTest, FlowerPetalsTouchEverySide)
{
    TGPExtPolygons shape(esfBlume01);
    const TGPExtPolygon &flower = *shape.Polygon(0);
    ExpectRect(flower.InnerRect(), 0.07, 0.35, 0.93, 0.58);
    // The short joining lines are short; each petal is a run of cubics.
    for (int32_t line : {5, 14, 15, 16, 24, 27}) {
        const TGPPolyBasisPart &part = *flower.Part(line);
        // Measures the straight distance between the two ends; the index is streamed so that a
        // failure names the line it belongs to.
        EXPECT_LT(std::hypot(part.Pe().X - part.Ps().X, part.Pe().Y - part.Ps().Y), 0.1) << line;
    }
}

TEST_F(HeartShapesTest, DropPointByPoint)
{
    TGPExtPolygons shape(esfTropfen);
    const TGPExtPolygon &drop = *shape.Polygon(0);
    // Part 1 is one of the two straight parts in the row of the drop, so its two ends describe it
    // completely.
    ExpectPoint(drop.Part(1)->Ps(), 0.165, 0.424);
    ExpectPoint(drop.Part(1)->Pe(), 0.202, 0.397);
    ExpectPoint(drop.Part(4)->Ps(), 0.499, 0);
    // The support points belong to the cubic type, hence the downcast. A static_cast checks
    // nothing at run time, so the index must name a cubic part; the row lists only 1 and 6 as
    // straight.
    const auto &bottom = static_cast<const TGPPolyBezier4Part &>(*drop.Part(9));
    ExpectPoint(bottom.SP1(), 0.754, 0.968);
    ExpectPoint(bottom.SP2(), 0.637, 1);
    // The bottom point has the same x, 0.499, as the top point where part 4 starts.
    ExpectPoint(bottom.Pe(), 0.499, 1);
}

TEST_F(HeartShapesTest, BuildingTwiceGivesTheSameOutline)
{
    // Covers a heart, the flower and an arrow derived by turning. The casts give the list a single
    // element type.
    for (int32_t kind : {int32_t(esfHerz01), int32_t(esfBlume01), int32_t(esfPfeil01L)}) {
        // The temporary shape lives until the end of the full expression, so its polygon is still
        // valid while Write runs. Comparing the written bytes leaves no tolerance, so a second
        // build that differs in any written value fails.
        const QByteArray first
            = test::WrittenBytes([&](TWriter &w) { TGPExtPolygons(kind).Polygon(0)->Write(w); });
        EXPECT_EQ(
            test::WrittenBytes([&](TWriter &w) { TGPExtPolygons(kind).Polygon(0)->Write(w); }),
            first)
            << kind;
    }
}

// The shapes pattern's default motif is the upright heart, made by its builder like any shape.
TEST_F(HeartShapesTest, ShapesPatternDrawsTheHeartByDefault)
{
    TPatternShapes pattern;
    // These two checks are ASSERTs because the lines after them dereference the shape and take its
    // polygon 0.
    ASSERT_NE(pattern.Shape(), nullptr);
    ASSERT_EQ(pattern.Shape()->Count(), 1);
    // 21 is the part count in the row of esfHerz01; a mismatch here is easier to read than the
    // byte comparison that follows.
    EXPECT_EQ(pattern.Shape()->Polygon(0)->PartCount(), 21);
    EXPECT_EQ(
        test::WrittenBytes([&](TWriter &w) { pattern.Shape()->Polygon(0)->Write(w); }),
        test::WrittenBytes([](TWriter &w) { TGPExtPolygons(esfHerz01).Polygon(0)->Write(w); }));
}

} // namespace
} // namespace opv
