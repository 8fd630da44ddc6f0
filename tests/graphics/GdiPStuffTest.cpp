/*
 * Checks rectangle, point, segment, angle, colour and region helpers by running them on small
 * hand-worked inputs and comparing the outcome with literal values. Most rectangle results pass
 * through FieldsOf, which turns them into arrays that GoogleTest can compare and print whole;
 * results that depend on trigonometry or division go through tolerant comparisons instead.
 * Table-driven suites pair an empty fixture with a case struct, so a new case needs only a new
 * row. The tests share no state, but within a test a rectangle or result variable is often reused,
 * so the order of calls there matters.
 */
#include "graphics/GdiPStuff.h"

#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <numbers>

namespace opv {
namespace {

using Fields = std::array<float, 4>;

// The order X, Y, Width, Height is the one that the expected arrays use, so a reordering here
// would break the literals throughout.
Fields FieldsOf(const TGPRectF &rect)
{
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

// Integer overload, so that whole-number rectangles are compared as int32_t without passing
// through float.
std::array<int32_t, 4> FieldsOf(const TGPRect &rect)
{
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

// Compares field by field with an absolute tolerance of 1e-4, for results that carry rounding from
// sines, cosines or ratios. The streamed index tells which field failed: 0 is X, 3 is Height.
void ExpectNear(const TGPRectF &actual, const Fields &expected)
{
    const Fields fields = FieldsOf(actual);
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_NEAR(fields[i], expected[i], 1e-4) << "field " << i;
}

constexpr double Pi = std::numbers::pi;

// Changing rectangles

TEST(GdiPStuffRectTest, InflateAndInsetDoNotClamp)
{
    TGPRectF rect {0, 0, 8, 8};
    // A negative amount shrinks on both sides: the origin moves from 0 to 5 and the size becomes 8
    // - 2 * 5 = -2. The negative size is expected to survive, not to be cut to zero.
    InflateGPRectF(rect, -5, -5);
    EXPECT_EQ(FieldsOf(rect), (Fields {5, 5, -2, -2}));

    TGPRectF result;
    // The source is a temporary and the answer arrives in the last argument: 1 - 1 = 0, 2 - 2 = 0,
    // 3 + 2 * 1 = 5, 4 + 2 * 2 = 8.
    InflatedGPRectF(TGPRectF {1, 2, 3, 4}, 1, 2, result);
    EXPECT_EQ(FieldsOf(result), (Fields {0, 0, 5, 8}));
    InflatedGPRectFInt(TGPRectF {1, 2, 3, 4}, 1, 2, result);
    EXPECT_EQ(FieldsOf(result), (Fields {0, 0, 5, 8}));
    InsetGPRectF(TGPRectF {0, 0, 10, 10}, 2, 3, result);
    EXPECT_EQ(FieldsOf(result), (Fields {2, 3, 6, 4}));
    // Insetting by 6 from both sides of a width of 10 leaves 10 - 12 = -2, while the zero vertical
    // amount leaves Y and Height alone.
    InsetGPRectFInt(TGPRectF {0, 0, 10, 10}, 6, 0, result);
    EXPECT_EQ(FieldsOf(result), (Fields {6, 0, -2, 10}));

    TGPRect integer {10, 10, 4, 4};
    // The axes are independent: the width shrinks past zero to 4 - 6 = -2 while the height grows
    // to 4 + 2 = 6.
    InflateGPRect(integer, -3, 1);
    EXPECT_EQ(FieldsOf(integer), (std::array<int32_t, 4> {13, 9, -2, 6}));

    TGPRectF moved {1, 2, 3, 4};
    OffsetGPRectF(moved, 0.5f, -1);
    // Both offsets act on the same rectangle, so they add up: X is 1 + 0.5 + 2 = 3.5 and Y is 2 -
    // 1 + 3 = 4. The inflation below starts from that result.
    OffsetGPRectFInt(moved, 2, 3);
    EXPECT_EQ(FieldsOf(moved), (Fields {3.5f, 4, 3, 4}));
    InflateGPRectFInt(moved, 1, 1);
    EXPECT_EQ(FieldsOf(moved), (Fields {2.5f, 3, 5, 6}));
}

struct EdgeCase
{
    // Pointer to the helper under test, which lets one test body serve the four edges; a helper
    // must have exactly this signature to be put in the table.
    void (*setter)(TGPRectF &, float);
    float value;
    Fields expected;
};

class SetEdgeTest : public ::testing::TestWithParam<EdgeCase>
{
};

// Every case starts from a fresh {0, 0, 100, 50}. Moving the left edge to 10 keeps the right edge
// at 100, so the width becomes 90; moving the right edge to 30 leaves X alone and sets the width
// to 30.
TEST_P(SetEdgeTest, LeftAndTopKeepTheOppositeEdgeRightAndBottomKeepTheOrigin)
{
    TGPRectF rect {0, 0, 100, 50};
    GetParam().setter(rect, GetParam().value);
    EXPECT_EQ(FieldsOf(rect), GetParam().expected);
}

// Edges may pass each other: a left edge of 120 against a right edge of 100 gives a width of -20,
// and a right edge of -30 gives -30.
INSTANTIATE_TEST_SUITE_P(Edges,
                         SetEdgeTest,
                         ::testing::Values(EdgeCase {SetGPRectFLeft, 10, {10, 0, 90, 50}},
                                           EdgeCase {SetGPRectFLeft, 120, {120, 0, -20, 50}},
                                           EdgeCase {SetGPRectFTop, -5, {0, -5, 100, 55}},
                                           EdgeCase {SetGPRectFRight, 30, {0, 0, 30, 50}},
                                           EdgeCase {SetGPRectFRight, -30, {0, 0, -30, 50}},
                                           EdgeCase {SetGPRectFBottom, 80, {0, 0, 100, 80}}));

TEST(GdiPStuffRectTest, LocationCentreAndEdges)
{
    TGPRectF rect {1, 2, 10, 20};
    SetGPRectFLocation(rect, 5, 6);
    EXPECT_EQ(FieldsOf(rect), (Fields {5, 6, 10, 20}));
    // Works on the rectangle just moved to (5, 6). Half of the size 10 by 20 is taken from the
    // centre (0, 0), which gives (-5, -10); the size is kept.
    CenterGPRectFAt(rect, MakeGPPointF(0, 0));
    EXPECT_EQ(FieldsOf(rect), (Fields {-5, -10, 10, 20}));
    TGPPointF centre;
    GPRectFCenter(TGPRectF {1, 2, 3, 5}, centre);
    EXPECT_EQ(centre.X, 2.5f);
    EXPECT_EQ(centre.Y, 4.5f);
    TGPRectF ltrb;
    // The result reuses the rectangle type with another meaning: its Width and Height hold the
    // right and bottom edges, 1 + 3 = 4 and 2 + 5 = 7. It must not be passed on as an ordinary
    // rectangle.
    GPRectFToLTRB(TGPRectF {1, 2, 3, 5}, ltrb);
    EXPECT_EQ(FieldsOf(ltrb), (Fields {1, 2, 4, 7}));
    TGPPointF sum;
    AddGPPointF(MakeGPPointF(1, 2), MakeGPPointF(-3, 0.5f), sum);
    EXPECT_EQ(sum.X, -2);
    EXPECT_EQ(sum.Y, 2.5f);
}

struct GdiPStuffAlignCase
{
    TRectAlign horizontal;
    TRectAlign vertical;
    Fields expected;
};

class AlignGPRectFTest : public ::testing::TestWithParam<GdiPStuffAlignCase>
{
};

// The item's own origin (7, 7) has no part in the expected values; only its size of 20 by 10
// counts. Far horizontally gives 100 - 20 = 80, and centred vertically gives (50 - 10) / 2 = 20.
TEST_P(AlignGPRectFTest, PlacesTheItemsSizeInTheBounds)
{
    TGPRectF result;
    AlignGPRectF(TGPRectF {0, 0, 100, 50}, TGPRectF {7, 7, 20, 10}, GetParam().horizontal,
                 GetParam().vertical, result);
    EXPECT_EQ(FieldsOf(result), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Alignments,
                         AlignGPRectFTest,
                         ::testing::Values(GdiPStuffAlignCase {raFar, raCenter, {80, 20, 20, 10}},
                                           GdiPStuffAlignCase {raNear, raNear, {0, 0, 20, 10}},
                                           GdiPStuffAlignCase {raCenter, raFar, {40, 40, 20, 10}},
                                           GdiPStuffAlignCase {raFar, raFar, {80, 40, 20, 10}}));

// The three arrays are X, Y, Width, Height; the source contributes its proportions, and the
// expected rectangle lies within the target.
struct FitCase
{
    Fields source;
    Fields target;
    Fields expected;
};

class FitGPRectFTest : public ::testing::TestWithParam<FitCase>
{
};

// The wider shape decides which side is filled. A 200 by 100 source in a 100 by 100 target takes
// the full width, gets a height of 50 and is moved down by (100 - 50) / 2 = 25.
TEST_P(FitGPRectFTest, LargestProportionalRectangleCentred)
{
    const Fields &s = GetParam().source;
    const Fields &t = GetParam().target;
    TGPRectF result;
    FitGPRectF(TGPRectF {s[0], s[1], s[2], s[3]}, TGPRectF {t[0], t[1], t[2], t[3]}, result);
    ExpectNear(result, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    FitGPRectFTest,
    ::testing::Values(FitCase {{0, 0, 200, 100}, {0, 0, 100, 100}, {0, 25, 100, 50}},
                      FitCase {{0, 0, 100, 200}, {0, 0, 100, 100}, {25, 0, 50, 100}},
                      FitCase {{5, 5, 30, 30}, {10, 20, 100, 40}, {40, 20, 40, 40}},
                      // A source without height counts as square.
                      FitCase {{0, 0, 100, 0}, {0, 0, 100, 50}, {25, 0, 50, 50}},
                      // So does a target without height: 1 >= 0.5 takes the target's height.
                      FitCase {{0, 0, 50, 100}, {3, 4, 80, 0}, {43, 4, 0, 0}}));

struct FitIntCase
{
    std::array<int32_t, 4> source;
    std::array<int32_t, 4> target;
    std::array<int32_t, 4> expected;
};

class FitGPRectTest : public ::testing::TestWithParam<FitIntCase>
{
};

// Offsets come from the unrounded size. For 4 by 1 in 10 by 5 the height is 2.5 and the offset (5
// - 2.5) / 2 = 1.25, hence 1; using the rounded height of 2 would give 1.5 and so 2.
TEST_P(FitGPRectTest, RoundsOffsetsAndSizeHalfToEven)
{
    const auto &s = GetParam().source;
    const auto &t = GetParam().target;
    TGPRect result;
    FitGPRect(TGPRect {s[0], s[1], s[2], s[3]}, TGPRect {t[0], t[1], t[2], t[3]}, result);
    EXPECT_EQ(FieldsOf(result), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    FitGPRectTest,
    ::testing::Values(FitIntCase {{0, 0, 200, 100}, {0, 0, 100, 100}, {0, 25, 100, 50}},
                      // Height 2.5 rounds to 2, offset 1.25 to 1.
                      FitIntCase {{0, 0, 4, 1}, {0, 0, 10, 5}, {0, 1, 10, 2}},
                      // Offset 0.5 rounds to 0.
                      FitIntCase {{0, 0, 1, 1}, {0, 0, 3, 2}, {0, 0, 2, 2}},
                      // Offset 1.5 rounds to 2, and the target's origin is added after rounding.
                      FitIntCase {{0, 0, 1, 1}, {10, 10, 5, 2}, {12, 10, 2, 2}},
                      FitIntCase {{0, 0, 3, 2}, {0, 0, 10, 10}, {0, 2, 10, 7}}));

// Points, angles and segments

TEST(GdiPStuffPointTest, RotationTurnsClockwiseOnTheScreen)
{
    TGPPointF result;
    RotatePointAround(MakeGPPointF(0, 0), MakeGPPointF(10, 0), result, Pi / 2);
    EXPECT_NEAR(result.X, 0, 1e-5);
    EXPECT_NEAR(result.Y, 10, 1e-5);
    RotatePointAround(MakeGPPointF(5, 5), MakeGPPointF(10, 5), result, Pi);
    EXPECT_NEAR(result.X, 0, 1e-5);
    EXPECT_NEAR(result.Y, 5, 1e-5);
    // A negative angle turns the other way: (2, 1) lies one unit to the right of the centre (1, 1)
    // and ends one unit above it, at (1, 0).
    RotatePointAround(MakeGPPointF(1, 1), MakeGPPointF(2, 1), result, -Pi / 2);
    EXPECT_NEAR(result.X, 1, 1e-5);
    EXPECT_NEAR(result.Y, 0, 1e-5);
}

struct AngleCase
{
    TGPPointF point;
    double angle;
};

class AngleToPointTest : public ::testing::TestWithParam<AngleCase>
{
};

// Angles are radians from the positive X axis, positive towards growing Y. A point straight to the
// left gives Pi, not -Pi, and a point equal to the centre gives -Pi / 2, the same as one straight
// above.
TEST_P(AngleToPointTest, MeasuresFromTheCentre)
{
    EXPECT_DOUBLE_EQ(AngleToPoint(MakeGPPointF(0, 0), GetParam().point), GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(Directions,
                         AngleToPointTest,
                         ::testing::Values(AngleCase {{0, 5}, Pi / 2},
                                           AngleCase {{0, -5}, -Pi / 2},
                                           AngleCase {{0, 0}, -Pi / 2},
                                           AngleCase {{5, 5}, Pi / 4},
                                           AngleCase {{-5, 0}, Pi},
                                           AngleCase {{3, 0}, 0},
                                           AngleCase {{-5, -5}, -3 * Pi / 4}));

TEST(GdiPStuffPointTest, DistanceAndNearness)
{
    EXPECT_EQ(PointDistance(MakeGPPointF(1, 1), MakeGPPointF(4, 5)), 5);
    // Beyond the float range: the distance cannot be given.
    EXPECT_EQ(PointDistance(MakeGPPointF(-FLT_MAX, 0), MakeGPPointF(FLT_MAX, 0)), 0);
    // The limit itself counts as near: the distance is exactly 5, so 5 passes and 4.99 does not.
    EXPECT_TRUE(PointsWithin(MakeGPPointF(0, 0), MakeGPPointF(3, 4), 5));
    EXPECT_FALSE(PointsWithin(MakeGPPointF(0, 0), MakeGPPointF(3, 4), 4.99f));
}

struct SegmentCase
{
    TGPPointF p1, p2, p3, p4;
    bool crosses;
    // Read only when crosses is true, so rows without a crossing leave it empty.
    TGPPointF crossing;
};

class SegmentIntersectionTest : public ::testing::TestWithParam<SegmentCase>
{
};

TEST_P(SegmentIntersectionTest, FindsTheCrossingWithinBothSegments)
{
    const SegmentCase &c = GetParam();
    // Starts far from any expected crossing, so a call that returns true without writing the point
    // would fail the comparison below.
    TGPPointF result {-99, -99};
    EXPECT_EQ(SegmentIntersection(c.p1, c.p2, c.p3, c.p4, result), c.crosses);
    if (c.crosses) {
        EXPECT_FLOAT_EQ(result.X, c.crossing.X);
        EXPECT_FLOAT_EQ(result.Y, c.crossing.Y);
    }
}

// The last two rows are parallel segments. Neither counts as crossing, even though the final pair
// lies on one line and shares the stretch from X = 5 to X = 10, because there is no single
// crossing point.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SegmentIntersectionTest,
    ::testing::Values(SegmentCase {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
                      SegmentCase {{0, 0}, {2, 2}, {0, 10}, {10, 0}, false, {}},
                      // Reaches the first segment's line only beyond its end.
                      SegmentCase {{0, 0}, {10, 10}, {0, 10}, {4, 6}, false, {}},
                      // Crossing a quarter along the first and half along the second.
                      SegmentCase {{0, 0}, {4, 0}, {1, -1}, {1, 1}, true, {1, 0}},
                      // Ends count: the segments meet at a shared end point.
                      SegmentCase {{0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
                      SegmentCase {{0, 0}, {10, 0}, {0, 1}, {10, 1}, false, {}},
                      SegmentCase {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {}}));

// Rotated bounds

TEST(GdiPStuffRotationTest, QuarterTurnBoundsAreExact)
{
    TGPRectF result;
    // The turn is about the rectangle's own centre (50, 25). Width and height swap to 50 by 100,
    // so the origin becomes 50 - 25 = 25 and 25 - 50 = -25. No tolerance is needed here.
    QuarterTurnBounds(TGPRectF {0, 0, 100, 50}, result);
    EXPECT_EQ(FieldsOf(result), (Fields {25, -25, 50, 100}));
    // About the origin, (x, y) goes to (-y, x). Y from 20 to 60 becomes X from -60 to -20, and X
    // from 10 to 40 becomes Y from 10 to 40.
    QuarterTurnBoundsAt(MakeGPPointF(0, 0), TGPRectF {10, 20, 30, 40}, result);
    EXPECT_EQ(FieldsOf(result), (Fields {-60, 10, 40, 30}));
}

TEST(GdiPStuffRotationTest, RotatedBoundsSpanAllCorners)
{
    TGPRectF result;
    RotatedBounds(TGPRectF {0, 0, 100, 50}, result, Pi / 2);
    ExpectNear(result, {25, -25, 50, 100});
    RotatedBounds(TGPRectF {0, 0, 10, 10}, result, Pi / 4);
    // Half the diagonal of a 10 by 10 square, about 7.07. At an eighth of a turn the corners lie
    // straight out from the centre (5, 5), so the bounds reach that far on each side.
    const float half = float(5 * std::numbers::sqrt2);
    ExpectNear(result, {5 - half, 5 - half, 2 * half, 2 * half});
    RotatedBoundsAt(MakeGPPointF(0, 0), TGPRectF {1, 2, 3, 4}, result, 0);
    EXPECT_EQ(FieldsOf(result), (Fields {1, 2, 3, 4}));
    // Half a turn about the origin negates both coordinates: X from 1 to 4 becomes -4 to -1, and Y
    // from 2 to 6 becomes -6 to -2.
    RotatedBoundsAt(MakeGPPointF(0, 0), TGPRectF {1, 2, 3, 4}, result, Pi);
    ExpectNear(result, {-4, -6, 3, 4});
}

// Tests

struct ContainsCase
{
    float x;
    float y;
    bool inside;
};

class GPRectFContainsTest : public ::testing::TestWithParam<ContainsCase>
{
};

// All four edges belong to the rectangle, and the coordinate and point forms must agree for each
// case.
TEST_P(GPRectFContainsTest, IncludesTheEdges)
{
    const TGPRectF rect {0, 0, 10, 5};
    const ContainsCase &c = GetParam();
    EXPECT_EQ(GPRectFContainsXY(rect, c.x, c.y), c.inside);
    EXPECT_EQ(GPRectFContains(rect, MakeGPPointF(c.x, c.y)), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Points,
                         GPRectFContainsTest,
                         ::testing::Values(ContainsCase {0, 0, true},
                                           ContainsCase {10, 5, true},
                                           ContainsCase {10, 0, true},
                                           ContainsCase {0, 5, true},
                                           ContainsCase {10.001f, 2, false},
                                           ContainsCase {5, -0.001f, false},
                                           ContainsCase {5, 5.001f, false}));

TEST(GdiPStuffTestsTest, ContainsPointRectangleAndSameness)
{
    EXPECT_TRUE(GPRectFContainsPoint(TGPRectF {0, 0, 10, 10}, TPoint {10, 0}));
    EXPECT_FALSE(GPRectFContainsPoint(TGPRectF {0, 0, 10, 10}, TPoint {11, 0}));
    // The first argument is the inner rectangle and the second the outer one; equal rectangles
    // contain each other. Swapping the arguments turns the answer around, as the next two checks
    // show.
    EXPECT_TRUE(GPRectFContainsRect(TGPRectF {0, 0, 10, 10}, TGPRectF {0, 0, 10, 10}));
    EXPECT_TRUE(GPRectFContainsRect(TGPRectF {2, 2, 3, 3}, TGPRectF {0, 0, 10, 10}));
    EXPECT_FALSE(GPRectFContainsRect(TGPRectF {0, 0, 10, 10}, TGPRectF {2, 2, 3, 3}));
    // Only the right edge sticks out, at 5 + 5.5 = 10.5 against 10, and that is enough to fail.
    EXPECT_FALSE(GPRectFContainsRect(TGPRectF {5, 5, 5.5f, 1}, TGPRectF {0, 0, 10, 10}));
    EXPECT_TRUE(SameGPRectF(TGPRectF {1, 2, 3, 4}, TGPRectF {1, 2, 3, 4}));
    // Sameness is exact, with no tolerance: a height differing by 0.0001 already makes the
    // rectangles different.
    EXPECT_FALSE(SameGPRectF(TGPRectF {1, 2, 3, 4}, TGPRectF {1, 2, 3, 4.0001f}));
}

struct LuminanceCase
{
    ARGB color;
    int32_t luminance;
};

class LuminanceTest : public ::testing::TestWithParam<LuminanceCase>
{
};

TEST_P(LuminanceTest, WeightsTheChannelsAndIgnoresAlpha)
{
    EXPECT_EQ(GPColorLuminance(GetParam().color), GetParam().luminance);
}

// Colours are written as alpha, red, green, blue from the highest byte down. The pure channels
// give 76, 150 and 27, which add up to 253, yet white must give 255, so rounding each channel
// before adding would fail.
INSTANTIATE_TEST_SUITE_P(Colours,
                         LuminanceTest,
                         ::testing::Values(LuminanceCase {0xFFFFFFFF, 255},
                                           LuminanceCase {0x00FFFFFF, 255},
                                           LuminanceCase {0xFF000000, 0},
                                           LuminanceCase {0xFFFF0000, 76},
                                           LuminanceCase {0xFF00FF00, 150},
                                           LuminanceCase {0xFF0000FF, 27},
                                           LuminanceCase {0xFF808080, 128}));

// Regions

TEST(GdiPStuffRegionTest, OverlapNeedsACommonArea)
{
    TGPRegion a(TGPRectF {0, 0, 10, 10});
    TGPRegion overlapping(TGPRectF {5, 5, 10, 10});
    // Shares only the line X = 10 with the first region, which has no area and so is no overlap.
    TGPRegion touching(TGPRectF {10, 0, 10, 10});
    TGPRegion apart(TGPRectF {30, 30, 5, 5});
    EXPECT_TRUE(RegionsOverlap(&a, &overlapping));
    EXPECT_FALSE(RegionsOverlap(&a, &touching));
    EXPECT_FALSE(RegionsOverlap(&a, &apart));
    EXPECT_FALSE(RegionsOverlap(&a, nullptr));
    // The sources stay as they were.
    EXPECT_TRUE(a.IsVisible(1.0f, 1.0f));
    // The two probes catch different changes: had the first region been cut to the common part,
    // (1, 1) would be lost, and had it been joined with the overlapping one, (12, 12) would be
    // inside.
    EXPECT_FALSE(a.IsVisible(12.0f, 12.0f));
}

TEST(GdiPStuffRegionTest, IntersectionIsJudgedOnTheSurface)
{
    // Declared before the graphics that draws on it, so that it is destroyed after it. At 40 by 40
    // it covers all the regions used here.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    TGPGraphics graphics(&image);
    TGPRegion a(TGPRectF {0, 0, 10, 10});
    // The common part is only half a unit wide and high, from 9.5 to 10, and must still count as
    // an intersection.
    TGPRegion overlapping(TGPRectF {9.5f, 9.5f, 10, 10});
    TGPRegion touching(TGPRectF {0, 10, 10, 10});
    EXPECT_TRUE(RegionsIntersect(&graphics, &a, &overlapping));
    EXPECT_FALSE(RegionsIntersect(&graphics, &a, &touching));
    // A missing graphics or a missing region gives false, even though the regions passed would
    // otherwise intersect.
    EXPECT_FALSE(RegionsIntersect(nullptr, &a, &overlapping));
    EXPECT_FALSE(RegionsIntersect(&graphics, nullptr, &overlapping));
}

} // namespace
} // namespace opv
