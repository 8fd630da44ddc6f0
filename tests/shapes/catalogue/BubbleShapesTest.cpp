// The ice cones, pointed pentagons, speech bubbles and shields against their catalogue rows, the
// turned and mirrored members against their source.
#include "shapes/catalogue/BubbleShapes.h"

#include "OutlineKindChecks.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using test::ExpectRect;
using test::outlines::HasEndPoint;
using test::outlines::OutlineKindRow;

// Every part of a pentagon is straight, and turning it does not change that, so the four pentagon
// rows share this list.
const std::vector<int32_t> AllLines5 = {0, 1, 2, 3, 4};

// Gives the indexes 0 to Count - 1 in rising order, for outlines made of straight parts only. The
// jagged bubbles use it with 30, which yields 0 to 29; a Count of 0 gives an empty list, the same
// as the {} in the rows for outlines without straight parts.
std::vector<int32_t> BubbleLines(int32_t Count)
{
    std::vector<int32_t> indexes;
    for (int32_t i = 0; i < Count; ++i)
        indexes.push_back(i);
    return indexes;
}

// Binds the table below to both tests that follow. The fixture itself adds no state or set-up to
// the base class.
class BubbleKindTest : public test::CatalogueRowTest<OutlineKindRow>
{
};

// Runs once per table row. The rows have no name function, so the tests are numbered by their
// place in the table, 0 to 13, and a row inserted in the middle shifts the numbers after it.
TEST_P(BubbleKindTest, OutlineAsTheCatalogueRowGivesIt)
{
    // The turned and mirrored kinds have full rows of their own as well. Their start point and
    // text rectangle are therefore checked by number here, independently of the comparison with
    // their source shape in the tests below.
    test::outlines::ExpectOutlineAsTabled(GetParam());
}

// Uses the same rows as the test above, so a kind added to the table is covered by both.
TEST_P(BubbleKindTest, ValueChangesLeaveTheOutline)
{
    // Only the kind is taken from the row; its tabled numbers play no part here.
    test::outlines::ExpectValuesChangeNothing(GetParam().Kind);
}

// The values are given by position: kind, number of parts, indexes of the straight parts, start x
// and y, then after the edk value the text rectangle as left, top, right, bottom. The rectangles
// follow the shapes: a clockwise quarter turn takes (x, y) to (1 - y, x), so the first cone's
// 0.375, 0.04, 0.625, 0.625 becomes 0.375, 0.375, 0.96, 0.625 in the second row. Changing a source
// row means working out its turned rows again.
INSTANTIATE_TEST_SUITE_P(Catalogue,
                         BubbleKindTest,
                         ::testing::Values(OutlineKindRow {esfEisTueteO,
                                                           4,
                                                           {2, 3},
                                                           0.25,
                                                           0.25,
                                                           edkNone,
                                                           0.375,
                                                           0.04,
                                                           0.625,
                                                           0.625,
                                                           {},
                                                           {},
                                                           {},
                                                           {},
                                                           false},
                                           OutlineKindRow {esfEisTueteR,
                                                           4,
                                                           {0, 3},
                                                           0,
                                                           0.5,
                                                           edkNone,
                                                           0.375,
                                                           0.375,
                                                           0.96,
                                                           0.625,
                                                           {},
                                                           {},
                                                           {},
                                                           {},
                                                           false},
                                           OutlineKindRow {esfEisTueteU,
                                                           4,
                                                           {0, 1},
                                                           0.25,
                                                           0.75,
                                                           edkNone,
                                                           0.375,
                                                           0.375,
                                                           0.625,
                                                           0.96,
                                                           {},
                                                           {},
                                                           {},
                                                           {},
                                                           false},
                                           OutlineKindRow {esfEisTueteL,
                                                           4,
                                                           {0, 1},
                                                           0.25,
                                                           0.25,
                                                           edkNone,
                                                           0.04,
                                                           0.375,
                                                           0.625,
                                                           0.625,
                                                           {},
                                                           {},
                                                           {},
                                                           {},
                                                           false},
                                           OutlineKindRow {esfSehnen5EckO,
                                                           5,
                                                           AllLines5,
                                                           0.5,
                                                           0,
                                                           edkHorz,
                                                           0.25,
                                                           0.375,
                                                           0.75,
                                                           1,
                                                           {4, 0},
                                                           {},
                                                           {1, 2, 3},
                                                           {}},
                                           OutlineKindRow {esfSehnen5EckR,
                                                           5,
                                                           AllLines5,
                                                           0,
                                                           0.2,
                                                           edkHorz,
                                                           0,
                                                           0.25,
                                                           0.625,
                                                           0.75,
                                                           {0, 1},
                                                           {},
                                                           {2, 3},
                                                           {}},
                                           OutlineKindRow {esfSehnen5EckU,
                                                           5,
                                                           AllLines5,
                                                           0,
                                                           0.25,
                                                           edkHorz,
                                                           0.25,
                                                           0,
                                                           0.75,
                                                           0.625,
                                                           {0, 1, 2},
                                                           {},
                                                           {3, 4},
                                                           {}},
                                           OutlineKindRow {esfSehnen5EckL,
                                                           5,
                                                           AllLines5,
                                                           0,
                                                           0.5,
                                                           edkHorz,
                                                           0.375,
                                                           0.25,
                                                           1,
                                                           0.75,
                                                           {0, 1},
                                                           {},
                                                           {3, 4},
                                                           {}},
                                           OutlineKindRow {esfSprechBlase01,
                                                           14,
                                                           {},
                                                           0,
                                                           0.41,
                                                           edkHorz,
                                                           0.11,
                                                           0.13,
                                                           0.86,
                                                           0.68,
                                                           {0, 1, 2, 3},
                                                           {},
                                                           {4, 11, 12, 13},
                                                           {}},
                                           OutlineKindRow {esfSprechBlase02,
                                                           14,
                                                           {},
                                                           0,
                                                           0.926,
                                                           edkHorz,
                                                           0.14,
                                                           0.13,
                                                           0.89,
                                                           0.68,
                                                           {4, 5, 6, 7},
                                                           {},
                                                           {8, 9, 10, 3},
                                                           {}},
                                           OutlineKindRow {esfSprechBlase05,
                                                           30,
                                                           BubbleLines(30),
                                                           1,
                                                           0.44,
                                                           edkNone,
                                                           0.13,
                                                           0.26,
                                                           0.85,
                                                           0.8,
                                                           {},
                                                           {},
                                                           {},
                                                           {}},
                                           OutlineKindRow {esfSprechBlase06,
                                                           30,
                                                           BubbleLines(30),
                                                           1,
                                                           0.713,
                                                           edkNone,
                                                           0.13,
                                                           0.26,
                                                           0.85,
                                                           0.8,
                                                           {},
                                                           {},
                                                           {},
                                                           {}},
                                           OutlineKindRow {esfSchild01,
                                                           12,
                                                           {},
                                                           0,
                                                           0.305,
                                                           edkHorz,
                                                           0.12,
                                                           0.07,
                                                           0.88,
                                                           0.74,
                                                           {0, 1, 2, 3, 4, 5, 6, 7},
                                                           {},
                                                           {8, 9, 10, 11},
                                                           {}},
                                           OutlineKindRow {esfSchild02,
                                                           20,
                                                           {0, 5, 11, 14},
                                                           0,
                                                           0.206,
                                                           edkHorz,
                                                           0.12,
                                                           0.09,
                                                           0.88,
                                                           0.92,
                                                           {0, 1, 2, 3, 4, 5},
                                                           {},
                                                           {9, 10, 11, 12, 13, 14, 15, 16},
                                                           {}}));

using BubbleShapesTest = test::CatalogueTest;

// This cone is the source for the three turned ones, so it is checked point by point, and
// ExpectDerived carries the result over to the others.
TEST_F(BubbleShapesTest, IceConeIsAHalfDiscOnACone)
{
    TGPExtPolygons shape(esfEisTueteO);
    const std::vector<test::outlines::PlainPart> parts
        = test::outlines::PlainParts(*shape.Polygon(0));
    // The first two rows are quarter circles of radius 0.25 about (0.5, 0.25), each as one Bezier
    // curve. The usual factor 0.552285 puts the support points 0.25 * 0.552285 = 0.138071 from the
    // ends, hence 0.638071 and 0.25 - 0.138071 = 0.111929. The straight rows hold two points only,
    // and the rest of those rows is filled with zeros.
    const double points[4][8] = {
        {0.25, 0.25, 0.25, 0.111929, 0.361929, 0, 0.5, 0},
        {0.5, 0, 0.638071, 0, 0.75, 0.111929, 0.75, 0.25},
        {0.75, 0.25, 0.5, 1},
        {0.5, 1, 0.25, 0.25},
    };
    // The 4 is the number of parts the table gives for this kind. The inner loop takes its length
    // from the part, so the zeros that fill up the rows for the straight parts are not compared.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        for (size_t k = 0; k < parts[i].Points.size(); ++k)
            ExpectPoint(parts[i].Points[k], points[i][2 * k], points[i][2 * k + 1]);
    }
    // Across its axis the cone spans only the half disc's width.
    for (const test::outlines::PlainPart &part : parts)
        for (const TGPPointF &p : part.Points)
            EXPECT_TRUE(p.X >= 0.25f && p.X <= 0.75f);
    // The rectangle is stored with width and height, while the table gives its right and bottom
    // edges: 0.625 - 0.375 = 0.25 and 0.625 - 0.04 = 0.585.
    const TGPRectF inner = shape.Polygon(0)->InnerRect();
    EXPECT_NEAR(inner.Width, 0.25, 1e-6);
    EXPECT_NEAR(inner.Height, 0.585, 1e-6);
}

// A turned kind has the same parts as its source but may begin at another one. The whole number
// before the tolerance is the source part that becomes part 0 of the turned outline.
TEST_F(BubbleShapesTest, TurnedConesAndPentagonsBeginWhereTheCatalogueSays)
{
    // The source's part 3 begins at the cone's tip (0.5, 1). A clockwise quarter turn takes it to
    // (0, 0.5), the start point in the row for esfEisTueteR. The straight source parts 2 and 3
    // thereby become 3 and 0, as that row lists them.
    test::outlines::ExpectDerived(esfEisTueteR, esfEisTueteO, test::outlines::TurnedClockwise,
                                  false, 3, 1e-6);
    // Half a turn takes (x, y) to (1 - x, 1 - y). Source part 2 begins at (0.75, 0.25), which
    // lands on (0.25, 0.75), the tabled start.
    test::outlines::ExpectDerived(esfEisTueteU, esfEisTueteO, test::outlines::TurnedHalf, false, 2,
                                  1e-6);
    // The counter-clockwise turn takes (x, y) to (y, 1 - x), so the same source point (0.75, 0.25)
    // lands on (0.25, 0.25). Both this cone and the one before it therefore begin with source part
    // 2, and both have their straight parts at 0 and 1.
    test::outlines::ExpectDerived(esfEisTueteL, esfEisTueteO,
                                  test::outlines::TurnedCounterClockwise, false, 2, 1e-6);
    // Source corner 3 is (0.2, 1) and goes to (0, 0.2), the start of esfSehnen5EckR.
    test::outlines::ExpectDerived(esfSehnen5EckR, esfSehnen5EckO, test::outlines::TurnedClockwise,
                                  false, 3, 1e-6);
    // Source corner 1 is (1, 0.75) and goes to (0, 0.25), the start of esfSehnen5EckU.
    test::outlines::ExpectDerived(esfSehnen5EckU, esfSehnen5EckO, test::outlines::TurnedHalf, false,
                                  1, 1e-6);
    // Here the order is unchanged: the apex (0.5, 0) goes to (0, 0.5) and stays the first point.
    test::outlines::ExpectDerived(esfSehnen5EckL, esfSehnen5EckO,
                                  test::outlines::TurnedCounterClockwise, false, 0, 1e-6);
}

// The pentagon the other three are compared with, checked against plain numbers. An error shared
// by all four would pass the comparison between them but not this test.
TEST_F(BubbleShapesTest, PentagonCornersAsPrinted)
{
    TGPExtPolygons shape(esfSehnen5EckO);
    // The corners run clockwise from the apex, with y growing downwards. The text rectangle in the
    // table fits between them: its upper left corner (0.25, 0.375) is the middle of the edge from
    // (0, 0.75) to (0.5, 0).
    const double corners[5][2] = {{0.5, 0}, {1, 0.75}, {0.8, 1}, {0.2, 1}, {0, 0.75}};
    for (int32_t i = 0; i < 5; ++i)
        ExpectPoint(shape.Polygon(0)->Part(i)->Ps(), corners[i][0], corners[i][1]);
}

// The mirrored bubble keeps four values of its own drawing: the oval's top and bottom points at
// x 0.51 and two support points one thousandth off the mirror image.
TEST_F(BubbleShapesTest, MirroredBubbleKeepsItsFourOwnValues)
{
    // Mirroring reverses the sense in which an outline runs, so the parts are also put in reverse
    // order, which is what the true asks for. The 6 then picks the part to begin with, so that the
    // mapped list and the second bubble's list can be compared index by index.
    const std::vector<test::outlines::PlainPart> mirrored = test::outlines::MappedParts(
        test::outlines::PlainParts(*TGPExtPolygons(esfSprechBlase01).Polygon(0)),
        test::outlines::MirroredLeftRight, true, 6);
    const std::vector<test::outlines::PlainPart> actual
        = test::outlines::PlainParts(*TGPExtPolygons(esfSprechBlase02).Polygon(0));
    // An ASSERT because the loops read both lists with the same indexes; with a different number
    // of parts the comparison would mean nothing.
    ASSERT_EQ(actual.size(), 14u);
    // (part, point index, x, y) of the values that differ from the exact mirror image.
    struct OwnValue
    {
        // Part is the index in the outline and Point the index within that part: 0 for the start,
        // 1 and 2 for the support points of a curve, 3 for its end.
        size_t Part, Point;
        double X, Y;
    };
    // Four values need six entries, because a joint is stored twice, as the end of one part and
    // the start of the next: (5, 3) and (6, 0) are the top point, (9, 3) and (10, 0) the bottom
    // one. The two support points belong to a single part each. When a joint changes, both of its
    // entries must change together.
    const OwnValue own[] = {{5, 3, 0.51, 0},      {6, 0, 0.51, 0},  {9, 3, 0.51, 0.821},
                            {10, 0, 0.51, 0.821}, {5, 2, 0.375, 0}, {11, 2, 0.296, 0.9}};
    // Every point is compared exactly once, either with its entry in own or with the mirror image.
    // An entry replaces the mirror check for its point, so the list should hold only values that
    // really differ.
    for (size_t i = 0; i < actual.size(); ++i) {
        for (size_t k = 0; k < actual[i].Points.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "part " << i << " point " << k);
            // Stays null when the point has no entry, which selects the comparison with the mirror
            // image.
            const OwnValue *value = nullptr;
            for (const OwnValue &o : own)
                if (o.Part == i && o.Point == k)
                    value = &o;
            if (value)
                ExpectPoint(actual[i].Points[k], value->X, value->Y);
            else
                ExpectPoint(actual[i].Points[k], mirrored[i].Points[k].X, mirrored[i].Points[k].Y);
        }
    }
    // Two joints are taken from own and not from the mirror image, so the outline is also checked
    // to hang together from part to part and back to its start.
    EXPECT_TRUE(test::ChainIsClosed(*TGPExtPolygons(esfSprechBlase02).Polygon(0)));
}

// The two jagged bubbles consist of 30 straight parts each, so their end points describe the whole
// outline and no support points need checking.
TEST_F(BubbleShapesTest, JaggedBubblesMirrorEachOtherAndKeepOneTextRectangle)
{
    // The order is reversed as for the other mirrored bubble, and source part 16 of the reversed
    // sequence sets the beginning. The tolerance is 0.001, one step in the third decimal, where
    // the turned shapes above are held to 1e-6.
    test::outlines::ExpectDerived(esfSprechBlase06, esfSprechBlase05,
                                  test::outlines::MirroredLeftRight, true, 16, 0.001);
    TGPExtPolygons burst(esfSprechBlase05);
    const TGPExtPolygon &outline = *burst.Polygon(0);
    // The longest spike ends at the lower right.
    EXPECT_TRUE(HasEndPoint(outline, 0.982, 1));
    // The start values make the first end point away from the centre the best so far. Because the
    // comparison is strict, the earlier of two equally distant points would be kept.
    double longest = 0;
    int32_t tip = -1;
    // HasEndPoint only shows that some part ends at the spike; this search shows that no other
    // corner reaches further. The part ends are enough for that, since on a closed outline of
    // straight parts they are its corners, and the farthest point of a straight part from the
    // centre is one of its ends.
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const TGPPointF p = outline.Part(i)->Pe();
        // For the spike at (0.982, 1) this is the length of (0.482, 0.5), about 0.694. A corner of
        // the unit square is about 0.707 away, so only a point very close to a corner could beat
        // it.
        const double reach = std::hypot(p.X - 0.5, p.Y - 0.5);
        if (reach > longest) {
            longest = reach;
            tip = i;
        }
    }
    ExpectPoint(outline.Part(tip)->Pe(), 0.982, 1);
    // The text rectangle is not mirrored with the outline. The mirror image of 0.13 to 0.85 would
    // be 0.15 to 0.87, but the second bubble keeps the left and right edges of the first.
    ExpectRect(TGPExtPolygons(esfSprechBlase06).Polygon(0)->InnerRect(), 0.13, 0.26, 0.85, 0.8);
}

TEST_F(BubbleShapesTest, ShieldsHaveTheirNotchesAndPoints)
{
    TGPExtPolygons first(esfSchild01);
    // The two notches lie evenly about the middle: 0.331 + 0.669 = 1, with the lower point at x
    // 0.5.
    EXPECT_TRUE(HasEndPoint(*first.Polygon(0), 0.331, 0.062));
    EXPECT_TRUE(HasEndPoint(*first.Polygon(0), 0.669, 0.062));
    EXPECT_TRUE(HasEndPoint(*first.Polygon(0), 0.5, 1));

    TGPExtPolygons second(esfSchild02);
    const TGPExtPolygon &shield = *second.Polygon(0);
    // This shield is slightly off centre, so its numbers can't be derived from each other by
    // mirroring: 0.35 + 0.647 = 0.997, and the lower point is at x 0.497.
    EXPECT_TRUE(HasEndPoint(shield, 0.35, 0.057));
    EXPECT_TRUE(HasEndPoint(shield, 0.647, 0.057));
    EXPECT_TRUE(HasEndPoint(shield, 0.497, 1));
    // The flat bottom edge: the two straight parts beside the small point.
    for (int32_t line : {11, 14}) {
        // Equal y at both ends makes the part horizontal, and the same value for both parts puts
        // them on one line. Parts 12 and 13 lie between them and form the small point, which
        // reaches down to y = 1, or 0.037 below the edge. The f suffix matters: the stored
        // coordinates are floats, and the comparison is made in float.
        EXPECT_FLOAT_EQ(shield.Part(line)->Ps().Y, 0.963f);
        EXPECT_FLOAT_EQ(shield.Part(line)->Pe().Y, 0.963f);
    }
    // The cut top corners run from the sides up to the scallops.
    EXPECT_LT(shield.Part(0)->Pe().Y, shield.Part(0)->Ps().Y);
    // Part 0 starts the outline at the left side, at (0, 0.206), and climbs, so its y falls. Part
    // 5 comes after the scallops and descends to the right side, so its y rises. Only the
    // direction is checked here.
    EXPECT_GT(shield.Part(5)->Pe().Y, shield.Part(5)->Ps().Y);
}

} // namespace
} // namespace opv
