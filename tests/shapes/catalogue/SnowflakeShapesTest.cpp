// The snowflakes: every kind against its table row, the upright broad flake as the broad one
// turned, the slim flake's symmetries, and the freehand flake's arms by their part counts, inner
// corners, tips and branch tips.
#include "shapes/catalogue/SnowflakeShapes.h"

#include "SingleOutlineRows.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using test::rows::SingleOutlineRow;
using namespace test::rows;

class SnowflakeKindTest : public test::CatalogueRowTest<SingleOutlineRow>
{
};

TEST_P(SnowflakeKindTest, OutlineAsItsRowGivesIt)
{
    ExpectRow(GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Catalogue, SnowflakeKindTest, ::testing::Values(
SingleOutlineRow {esfSchneeflocke1, 66, 0, 0.472, 1, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfSchneeflocke2, 48, 0, 1, 0.597, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfSchneeflocke3, 48, 0, 0.403, 1, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfSchneeflocke4, 75, 107, 0.539, 0.038, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1}));
// clang-format on

class SnowflakeShapesTest : public test::CatalogueTest
{
};

TEST_F(SnowflakeShapesTest, UprightFlakeIsTheBroadOneTurned)
{
    test::outlines::ExpectDerived(esfSchneeflocke3, esfSchneeflocke2,
                                  test::outlines::TurnedClockwise, false, 0, 1e-6);
}

// The slim flake is a regular figure: mirrored either way or turned half way round it lies on
// itself within the rounding of its coordinates (a thousandth either way).
TEST_F(SnowflakeShapesTest, SlimFlakeMapsOntoItself)
{
    const std::vector<PlainPart> parts = KindParts(esfSchneeflocke1);
    using test::outlines::MappedParts;
    EXPECT_LT(CurveDistance(MappedParts(parts, test::outlines::MirroredLeftRight, false, 0), parts),
              0.0015);
    EXPECT_LT(CurveDistance(MappedParts(parts, MirroredTopBottom, false, 0), parts), 0.0015);
    EXPECT_LT(CurveDistance(MappedParts(parts, test::outlines::TurnedHalf, false, 0), parts),
              0.0015);
}

// The freehand flake, arm by arm between its inner corners: the upper arm's right side and branch,
// the five other arms, and the upper arm's left side with its branch and tip.
TEST_F(SnowflakeShapesTest, FreehandFlakeArms)
{
    const std::vector<PlainPart> parts = KindParts(esfSchneeflocke4);
    ASSERT_EQ(parts.size(), 182u);
    const std::vector<int32_t> corners = EndIndexes(parts,
                                                    {{0.539f, 0.427f},
                                                     {0.587f, 0.502f},
                                                     {0.551f, 0.553f},
                                                     {0.476f, 0.565f},
                                                     {0.43f, 0.499f},
                                                     {0.465f, 0.437f}});
    struct Arm
    {
        int32_t Lines, Curves;
    };
    const Arm arms[7] = {{8, 5}, {12, 25}, {14, 15}, {15, 21}, {13, 10}, {6, 22}, {7, 9}};
    int32_t first = 0;
    for (size_t a = 0; a < 7; ++a) {
        SCOPED_TRACE(a);
        const int32_t last = a < 6 ? corners[a] : 181;
        ASSERT_GE(last, first);
        int32_t lines = 0, curves = 0;
        for (int32_t i = first; i <= last; ++i)
            (parts[size_t(i)].Type == pptLine ? lines : curves) += 1;
        EXPECT_EQ(lines, arms[a].Lines);
        EXPECT_EQ(curves, arms[a].Curves);
        first = last + 1;
    }

    // The branch tips, arm by arm in outline order, are ends of parts in that order.
    const std::vector<int32_t> tips = EndIndexes(parts,
                                                 {{0.683f, 0.107f},
                                                  {0.793f, 0.158f},
                                                  {0.973f, 0.457f},
                                                  {0.976f, 0.551f},
                                                  {0.769f, 0.825f},
                                                  {0.675f, 0.884f},
                                                  {0.317f, 0.897f},
                                                  {0.211f, 0.824f},
                                                  {0.046f, 0.538f},
                                                  {0.032f, 0.409f},
                                                  {0.22f, 0.167f},
                                                  {0.334f, 0.106f}});
    EXPECT_TRUE(std::is_sorted(tips.begin(), tips.end()));
    EXPECT_GE(tips.front(), 0);
    // The upper and lower arms end in straight parts on the top and bottom sides; the lower left
    // and lower right arms touch the sides with their rounded tips.
    const std::vector<int32_t> ends = EndIndexes(
        parts, {{0.477f, 0}, {0.494f, 0}, {0.508f, 1}, {0.496f, 1}, {1, 0.732f}, {0, 0.72f}});
    for (int32_t end : ends)
        EXPECT_GE(end, 0);
    EXPECT_EQ(parts[size_t(ends[1])].Type, pptLine);
    EXPECT_EQ(ends[1], ends[0] + 1);
    EXPECT_EQ(parts[size_t(ends[3])].Type, pptLine);
    EXPECT_EQ(ends[3], ends[2] + 1);
    // The upper right and upper left arms end in rounded tips near the sides.
    for (const TGPPointF tip : {MakeGPPointF(0.996f, 0.267f), MakeGPPointF(0.012f, 0.253f)}) {
        double nearest = 1;
        for (const PlainPart &part : parts)
            for (int step = 0; step <= 40; ++step) {
                const TGPPointF p = PartPoint(part, step / 40.0);
                nearest = std::min(nearest, std::hypot(double(p.X) - tip.X, double(p.Y) - tip.Y));
            }
        EXPECT_LT(nearest, 0.01);
    }
}

// The first thirteen parts as drawn: down the upper arm's right edge, round its right branch and
// back along the edge to the first inner corner.
TEST_F(SnowflakeShapesTest, FreehandFlakeBeginsAsDrawn)
{
    const std::vector<PlainPart> parts = KindParts(esfSchneeflocke4);
    const std::vector<std::vector<TGPPointF>> drawn = {
        {{0.539f, 0.038f}, {0.539f, 0.059f}},
        {{0.539f, 0.059f}, {0.539f, 0.079f}},
        {{0.539f, 0.079f}, {0.539f, 0.098f}},
        {{0.539f, 0.098f}, {0.539f, 0.11f}, {0.54f, 0.119f}, {0.542f, 0.125f}},
        {{0.542f, 0.125f}, {0.544f, 0.131f}, {0.549f, 0.137f}, {0.556f, 0.143f}},
        {{0.556f, 0.143f}, {0.568f, 0.143f}, {0.585f, 0.134f}, {0.607f, 0.116f}},
        {{0.607f, 0.116f}, {0.629f, 0.099f}, {0.646f, 0.09f}, {0.656f, 0.09f}},
        {{0.656f, 0.09f}, {0.665f, 0.09f}, {0.674f, 0.096f}, {0.683f, 0.107f}},
        {{0.683f, 0.107f}, {0.679f, 0.128f}},
        {{0.679f, 0.128f}, {0.539f, 0.218f}},
        {{0.539f, 0.218f}, {0.539f, 0.278f}},
        {{0.539f, 0.278f}, {0.539f, 0.337f}},
        {{0.539f, 0.337f}, {0.539f, 0.427f}},
    };
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(parts[i].Points.size(), drawn[i].size());
        for (size_t k = 0; k < drawn[i].size(); ++k)
            ExpectPoint(parts[i].Points[k], drawn[i][k].X, drawn[i][k].Y);
    }
}

} // namespace
} // namespace opv
