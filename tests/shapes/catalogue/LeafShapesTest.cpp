// The maple leaf, tree, acorn, butterflies, both drawings of the club and the spade, the second
// card suits and the first eggs against their catalogue rows; the lying butterfly and the lying
// egg against their source.
#include "shapes/catalogue/LeafShapes.h"

#include "OutlineKindChecks.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using test::outlines::HasEndPoint;
using test::outlines::OutlineKindRow;

// Gives the straight-part indexes for an outline made wholly of lines: LeafLines(11) is 0 to 10,
// one index for each of the tree's 11 parts. A Count of zero or less gives an empty list.
std::vector<int32_t> LeafLines(int32_t Count)
{
    std::vector<int32_t> indexes;
    for (int32_t i = 0; i < Count; ++i)
        indexes.push_back(i);
    return indexes;
}

// The body stays empty because the base supplies the row as the test parameter. Both TEST_P bodies
// below run once for each row, so a kind added to the table gets both checks.
class LeafKindTest : public test::CatalogueRowTest<OutlineKindRow>
{
};

TEST_P(LeafKindTest, OutlineAsTheCatalogueRowGivesIt)
{
    test::outlines::ExpectOutlineAsTabled(GetParam());
}

// Only the kind is passed on, so the row's expected numbers play no part here; the test above
// checks those.
TEST_P(LeafKindTest, ValueChangesLeaveTheOutline)
{
    test::outlines::ExpectValuesChangeNothing(GetParam().Kind);
}

// A row holds the kind, the part count, the indexes of its straight parts, the start point and the
// warp kind. Next come a rectangle's left, top, right and bottom edges; they are not a width and
// height, since the first spade's 0.43 and 0.67 would add up to 1.10, outside the unit square. The
// last four lists name the parts along the top, right, bottom and left sides. An egg part can
// serve two sides: part 0 runs from the top to the right extreme and is in both lists.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    LeafKindTest,
    ::testing::Values(
        OutlineKindRow {esfKarteKreuz1,
                        38,
                        {0, 4, 13, 19, 25, 34},
                        0.843,
                        1,
                        edkNone,
                        0.08,
                        0.37,
                        0.92,
                        0.59,
                        {},
                        {},
                        {},
                        {}},
        OutlineKindRow {esfKartePik1,
                        29,
                        {14, 20, 25},
                        0,
                        0.597,
                        edkHorz,
                        0.08,
                        0.43,
                        0.92,
                        0.67,
                        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                        {},
                        {11, 12, 13, 26, 27, 28},
                        {}},
        OutlineKindRow {esfAhornblatt,
                        61,
                        {0, 1, 20, 40, 41, 42, 52, 60},
                        0.517,
                        1,
                        edkNone,
                        0.24,
                        0.46,
                        0.76,
                        0.69,
                        {},
                        {},
                        {},
                        {}},
        OutlineKindRow {
            esfBaum01, 11, LeafLines(11), 0.176, 1, edkNone, 0.24, 0.4, 0.76, 0.77, {}, {}, {}, {}},
        OutlineKindRow {
            esfEichel, 19, {7, 16}, 1, 0.407, edkNone, 0.161, 0.245, 0.839, 0.815, {}, {}, {}, {}},
        OutlineKindRow {esfSchmetterlingV,
                        40,
                        {20, 35},
                        1,
                        0.075,
                        edkNone,
                        0.161,
                        0.448,
                        0.839,
                        0.737,
                        {},
                        {},
                        {},
                        {}},
        OutlineKindRow {esfSchmetterlingH,
                        40,
                        {20, 35},
                        0.925,
                        1,
                        edkNone,
                        0.263,
                        0.156,
                        0.558,
                        0.844,
                        {},
                        {},
                        {},
                        {}},
        OutlineKindRow {esfKarteKreuz2,
                        29,
                        {4, 6, 8, 16, 25},
                        1,
                        0.63,
                        edkNone,
                        0.054,
                        0.462,
                        0.945,
                        0.662,
                        {},
                        {},
                        {},
                        {}},
        OutlineKindRow {esfKartePik2,
                        23,
                        {4, 7, 10},
                        1,
                        0.672,
                        edkNone,
                        0.054,
                        0.462,
                        0.945,
                        0.662,
                        {},
                        {},
                        {},
                        {}},
        OutlineKindRow {
            esfKarteHerz2, 14, {}, 1, 0.26, edkNone, 0.056, 0.25, 0.944, 0.479, {}, {}, {}, {}},
        OutlineKindRow {
            esfKarteKaro2, 8, {}, 1, 0.5, edkNone, 0.159, 0.342, 0.841, 0.658, {}, {}, {}, {}},
        OutlineKindRow {esfEi1Oben,
                        4,
                        {},
                        0.5,
                        0,
                        edkBoth,
                        0.116,
                        0.186,
                        0.883,
                        0.901,
                        {3, 0},
                        {0, 1},
                        {1, 2},
                        {2, 3}},
        OutlineKindRow {esfEi1Rechts,
                        4,
                        {},
                        0.4,
                        0,
                        edkBoth,
                        0.122,
                        0.13,
                        0.801,
                        0.871,
                        {3, 0},
                        {0, 1},
                        {1, 2},
                        {2, 3}}));

using LeafShapesTest = test::CatalogueTest;

// The club of the first drawing begins along its foot; the spade over its tip.
TEST_F(LeafShapesTest, FirstCardSuitsBeginAtTheirFootAndShoulder)
{
    TGPExtPolygons club(esfKarteKreuz1);
    // The row starts this outline at (0.843, 1), so part 0 is the straight foot, drawn from right
    // to left; 1 - 0.843 = 0.157 puts its end at the mirrored place.
    ExpectPoint(club.Polygon(0)->Part(0)->Pe(), 0.157, 1);
    int32_t cubics = 0;
    // Each comparison adds 1 when it is true. The 32 cubics and the row's 6 straight parts make up
    // all 38 parts, so no part of another type can slip in.
    for (int32_t i = 0; i < club.Polygon(0)->PartCount(); ++i)
        cubics += club.Polygon(0)->Part(i)->PartType() == pptBezier4;
    EXPECT_EQ(cubics, 32);

    // The row starts the spade at (0, 0.597), the left shoulder. Parts 0 to 10 therefore cross the
    // tip to the right shoulder, and the row lists these same parts as the top side for the warp.
    TGPExtPolygons spade(esfKartePik1);
    EXPECT_TRUE(HasEndPoint(*spade.Polygon(0), 0.501, 0));
    // The top side ends at the right shoulder, level with the left one.
    ExpectPoint(spade.Polygon(0)->Part(10)->Pe(), 1, 0.597);
}

TEST_F(LeafShapesTest, MapleLeafStemAndTips)
{
    TGPExtPolygons shape(esfAhornblatt);
    const TGPExtPolygon &leaf = *shape.Polygon(0);
    // From the start at (0.517, 1), part 0 crosses the foot of the stem and part 1 climbs its left
    // side. Part 60, the last, comes down the right side to close the outline, leaving a stem
    // 0.034 wide.
    ExpectPoint(leaf.Part(0)->Pe(), 0.483, 1);
    ExpectPoint(leaf.Part(1)->Pe(), 0.483, 0.797);
    ExpectPoint(leaf.Part(60)->Ps(), 0.517, 0.797);
    EXPECT_TRUE(HasEndPoint(leaf, 0.499, 0));
    // The side lobes reach the square's sides at about y 0.507.
    for (int32_t i = 0; i < leaf.PartCount(); ++i) {
        const TGPPointF p = leaf.Part(i)->Pe();
        // Exact comparison works because 0 and 1 are held exactly in single precision. Only part
        // ends are tested, not the support points of the curves.
        if (p.X == 0 || p.X == 1) {
            EXPECT_NEAR(p.Y, 0.507, 0.02) << i;
        }
    }
}

TEST_F(LeafShapesTest, TreePointByPoint)
{
    TGPExtPolygons shape(esfBaum01);
    // Corner i is the start of part i, so corner 0 is the row's start point. Part 10 starts at
    // (0.822, 1) and closes the outline along the foot.
    const double corners[11][2]
        = {{0.176, 1}, {0.176, 0.965}, {0.471, 0.965}, {0.471, 0.769}, {0, 0.769}, {0.499, 0},
           {1, 0.769}, {0.53, 0.769},  {0.53, 0.965},  {0.822, 0.965}, {0.822, 1}};
    for (int32_t i = 0; i < 11; ++i)
        ExpectPoint(shape.Polygon(0)->Part(i)->Ps(), corners[i][0], corners[i][1]);
}

TEST_F(LeafShapesTest, AcornCapNutAndStalk)
{
    TGPExtPolygons shape(esfEichel);
    const TGPExtPolygon &acorn = *shape.Polygon(0);
    EXPECT_TRUE(HasEndPoint(acorn, 0.101, 0.52));
    EXPECT_TRUE(HasEndPoint(acorn, 0.898, 0.52));
    EXPECT_TRUE(HasEndPoint(acorn, 0, 0.407));
    // Parts 7 and 16 are the acorn's only straight parts. Part 7 is the short flat at the bottom,
    // run from right to left; part 16 is the sloping end at the top.
    ExpectPoint(acorn.Part(7)->Ps(), 0.51, 1);
    ExpectPoint(acorn.Part(7)->Pe(), 0.489, 1);
    ExpectPoint(acorn.Part(16)->Ps(), 0.532, 0);
    ExpectPoint(acorn.Part(16)->Pe(), 0.633, 0.036);
}

TEST_F(LeafShapesTest, LyingButterflyTurnsTheUprightOnePartForPart)
{
    // The clockwise turn takes (x, y) to (1 - y, x), so the upright start (1, 0.075) becomes the
    // lying start (0.925, 1). A turn keeps the direction of travel, so the parts are not reversed
    // and part 0 matches part 0.
    test::outlines::ExpectDerived(esfSchmetterlingH, esfSchmetterlingV,
                                  test::outlines::TurnedClockwise, false, 0, 1e-6);
    // The body lies on the centre line: the tail's straight end crosses it.
    TGPExtPolygons upright(esfSchmetterlingV);
    const TGPPolyBasisPart &tail = *upright.Polygon(0)->Part(20);
    EXPECT_NEAR((tail.Ps().X + tail.Pe().X) / 2, 0.5, 1e-6);
}

TEST_F(LeafShapesTest, SecondCardSuitsHaveTheirNamedPoints)
{
    TGPExtPolygons club(esfKarteKreuz2);
    EXPECT_TRUE(HasEndPoint(*club.Polygon(0), 0.378, 1));
    EXPECT_TRUE(HasEndPoint(*club.Polygon(0), 0.622, 1));
    TGPExtPolygons spade(esfKartePik2);
    EXPECT_TRUE(HasEndPoint(*spade.Polygon(0), 0.5, 0));
    EXPECT_TRUE(HasEndPoint(*spade.Polygon(0), 0.353, 1));
    EXPECT_TRUE(HasEndPoint(*spade.Polygon(0), 0.647, 1));
    TGPExtPolygons heart(esfKarteHerz2);
    EXPECT_TRUE(HasEndPoint(*heart.Polygon(0), 0.5, 0.251));
    EXPECT_TRUE(HasEndPoint(*heart.Polygon(0), 0.5, 1));
    TGPExtPolygons diamond(esfKarteKaro2);
    // Support points are read through the cubic type, and the cast is unchecked, so the part must
    // be a cubic. The diamond's row lists no straight parts.
    const auto &side = static_cast<const TGPPolyBezier4Part &>(*diamond.Polygon(0)->Part(5));
    ExpectPoint(side.Ps(), 0.276, 0.266);
    ExpectPoint(side.SP1(), 0.361, 0.18);
    ExpectPoint(side.SP2(), 0.435, 0.091);
    ExpectPoint(side.Pe(), 0.499, 0);
}

// The support points are the ends moved by the held quarter-arc products, summed in double and
// stored single: 0.5 + 0.276142, 0.6 - 0.3313704 and 0.4 - 0.2209136.
TEST_F(LeafShapesTest, EggSupportPointsAreTheComputedValues)
{
    TGPExtPolygons standing(esfEi1Oben);
    // Part 0 runs from the top (0.5, 0) to the right extreme (1, 0.6). Its support points keep y
    // at 0 and x at 1, so the curve leaves level and arrives upright.
    const auto &first = static_cast<const TGPPolyBezier4Part &>(*standing.Polygon(0)->Part(0));
    EXPECT_EQ(first.SP1().X, float(0.5 + double(0.276142f)));
    EXPECT_EQ(first.SP1().Y, 0.0f);
    EXPECT_EQ(first.SP2().X, 1.0f);
    // The 0.6 must stay a double: 0.6f would be rounded before the subtraction, and the exact
    // comparison could then miss by the last bit.
    EXPECT_EQ(first.SP2().Y, float(0.6 - double(0.3313704f)));
    EXPECT_NEAR(first.SP2().Y, 0.2686296, 1e-7);
    ExpectPoint(first.SP1(), 0.776142, 0);

    TGPExtPolygons lying(esfEi1Rechts);
    // Part 2 of the lying egg leaves the bottom point (0.4, 1) towards the left. With the start
    // shifted by 3 among 4 parts, it is the standing egg's part 1, as 3 + 2 wraps round to 1.
    const auto &third = static_cast<const TGPPolyBezier4Part &>(*lying.Polygon(0)->Part(2));
    EXPECT_EQ(third.SP1().X, float(0.4 - double(0.2209136f)));
    ExpectPoint(third.SP1(), 0.1790864, 1);

    // The lying egg is the standing one turned clockwise, begun at its part 3.
    test::outlines::ExpectDerived(esfEi1Rechts, esfEi1Oben, test::outlines::TurnedClockwise, false,
                                  3, 1e-6);
}

} // namespace
} // namespace opv
