/*
 * Checks the kinds TPatternRays and TPatternStripes from their stored bytes to the painted pixels.
 * Helpers build patterns with known colours and sizes, which are either written, loaded and
 * compared as bytes, or drawn on a small surface whose pixels are read back. Draw is called in two
 * ways: with the pattern's own fills, or with an extra filling, for which rays act as a stencil
 * and stripes paint nothing. The last tests feed impossible counts and degenerate values and ask
 * only for a read error or for a draw that returns.
 */
#include "shapes/PatternTypes.h"

#include "PatternTestSupport.h"
#include "base/Exceptions.h"
#include "graphics/LineStyle.h"
#include "shapes/PatternFills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace opv {
namespace {

using test::MakeMultiColour;
using test::PatternBytes;
using test::PatternLoaded;

constexpr ARGB RaysRed = 0xFFFF0000u;
constexpr ARGB RaysGreen = 0xFF00FF00u;
constexpr ARGB RaysBlue = 0xFF0000FFu;
constexpr ARGB RaysWhite = 0xFFFFFFFFu;

// gtest builds a new fixture for each test, so the registration runs again before every one of
// them and has to bear being repeated in one process.
class RaysStripesTest : public ::testing::Test
{
protected:
    RaysStripesTest() { RegisterPatternKinds(); }
};

std::unique_ptr<TPatternStripe> StripeOf(ARGB Colour, float Size, float Gap)
{
    auto stripe = std::make_unique<TPatternStripe>();
    MakeMultiColour(*stripe->FFill, {Colour});
    stripe->FSize = Size;
    stripe->FGap = Gap;
    return stripe;
}

std::unique_ptr<TPatternStripes> StripesOf(float Angle,
                                           std::initializer_list<ARGB> Colours,
                                           std::initializer_list<float> Sizes,
                                           float Gap)
{
    auto stripes = std::make_unique<TPatternStripes>();
    // A new pattern already holds one default stripe, which would otherwise stay first in the list
    // and shift every expected position.
    stripes->DeleteStripe(0);
    // Sizes is walked in step with Colours without a check, so it needs at least as many entries.
    auto size = Sizes.begin();
    for (ARGB colour : Colours)
        stripes->AddStripe(StripeOf(colour, *size++, Gap));
    stripes->FAngle = Angle;
    return stripes;
}

// Rays of one opaque colour, without outlines.
std::unique_ptr<TPatternRays> PlainRays(int32_t Count, float RelWidth)
{
    auto rays = std::make_unique<TPatternRays>();
    rays->FRays = Count;
    rays->FRayRelWidth = RelWidth;
    rays->FRayStart = 0;
    MakeMultiColour(*rays->FRayFill, {RaysRed});
    rays->FRayLine->Used = false;
    return rays;
}

TEST_F(RaysStripesTest, DefaultAndChangedPatternsRoundTripByteForByte)
{
    auto rays = std::make_unique<TPatternRays>();
    rays->FInnerSize = 0.2f;
    rays->FCenterH = 0.3f;
    rays->FCenterV = -1.5f;
    rays->FRays = 13;
    rays->FRayAbsWidth = 2.5f;
    rays->FRayRelWidth = 0.4f;
    rays->FRayStart = 0.05f;
    rays->FRayEnd = 1.7f;
    rays->FRayAutoLen = false;
    rays->FRayPeaked = true;
    rays->FRayAsLine = true;
    rays->FInnerLine->Used = false;
    MakeMultiColour(*rays->FRayFill, {0xF0FFFFFFu, RaysBlue});
    auto stripes = StripesOf(30, {RaysRed, RaysGreen, 0x10203040u}, {5, 7.5f, 1e-3f}, 2);
    stripes->FSameSizes = true;
    stripes->FStripeSize = 4;
    stripes->FSameGaps = true;
    stripes->FStripeGap = 0.5f;
    const std::vector<std::pair<TPatternPtr, TPatternPtr>> cases = [&] {
        std::vector<std::pair<TPatternPtr, TPatternPtr>> list;
        list.emplace_back(TPatternPtr(new TPatternRays()), TPatternPtr(rays.release()));
        list.emplace_back(TPatternPtr(new TPatternStripes()), TPatternPtr(stripes.release()));
        return list;
    }();
    for (const auto &[byDefault, changed] : cases) {
        for (const TPatternBasic *pattern : {byDefault.get(), changed.get()}) {
            const QByteArray bytes = PatternBytes(*pattern);
            TPatternPtr read = PatternLoaded(bytes);
            ASSERT_EQ(read->PatternType(), pattern->PatternType());
            EXPECT_EQ(PatternBytes(*read), bytes) << int(pattern->PatternType());
            EXPECT_EQ(PatternBytes(*pattern->Clone()), bytes) << int(pattern->PatternType());
        }
        // Guards the test itself: if the changed pattern wrote the same bytes as the default, the
        // round trip would show nothing about the changed fields.
        EXPECT_NE(PatternBytes(*byDefault), PatternBytes(*changed));
    }
}

TEST_F(RaysStripesTest, DefaultsAreTheKindsOwn)
{
    const TPatternRays rays;
    // The flag matches how Draw treats an extra filling: rays paint with it as a stencil, while
    // stripes report false and leave the surface untouched, as StripesHaveNoStencil checks.
    EXPECT_TRUE(rays.CanPatternFill());
    EXPECT_EQ(rays.FRays, 20);
    EXPECT_TRUE(rays.FRayAutoLen);
    EXPECT_EQ(rays.FRayLine->Color, 0xFFFFA500u);
    EXPECT_TRUE(rays.FInnerLine->Used);
    const TPatternStripes stripes;
    EXPECT_FALSE(stripes.CanPatternFill());
    ASSERT_EQ(stripes.Count(), 1);
    EXPECT_EQ(stripes.Stripes(0)->FSize, 10);
    EXPECT_EQ(stripes.FAngle, 45);
    // A copy of another kind is the default.
    EXPECT_EQ(PatternBytes(TPatternStripes(rays)), PatternBytes(stripes));
}

struct BorderCase
{
    double Angle;
    float X, Y;
};

// The area 0..200 x 0..100, the centre in its middle; angles turn clockwise on the sheet.
TEST_F(RaysStripesTest, BorderPointFindsTheSideForAnyAngle)
{
    const TGPRectF area {0, 0, 200, 100};
    const TGPPointF c {100, 50};
    // At 45 degrees the line drops 50 to the bottom edge and moves 50 to the right, giving (150,
    // 100). At -100 it rises 50 and moves 50 * tan 10 = 8.82 to the left, giving X = 91.18; 260 is
    // the same direction. 720 + 180 checks that full turns do not matter.
    const BorderCase cases[] = {
        {0, 200, 50},       {90, 100, 100}, {180, 0, 50},      {270, 100, 0},
        {-90, 100, 0},      {45, 150, 100}, {-100, 91.18f, 0}, {260, 91.18f, 0},
        {720 + 180, 0, 50}, {-45, 150, 0},  {225, 50, 0},      {-150, 13.40f, 0},
    };
    for (const BorderCase &bc : cases) {
        const TGPPointF p = TPatternRays::BorderPoint(area, c, bc.Angle);
        EXPECT_NEAR(p.X, bc.X, 0.05) << bc.Angle;
        EXPECT_NEAR(p.Y, bc.Y, 0.05) << bc.Angle;
    }
}

// Auto-length rays reach the farthest corner: with the centre in the lower right quarter that is
// the top-left one, which rays to the nearest corner would leave white.
TEST_F(RaysStripesTest, AutoLengthRaysReachTheFarthestCorner)
{
    // The centre is given as fractions of the area: 0.8 and 0.75 put it at (96, 60) in 120 x 80.
    // The top-left corner is then about 113 away and the nearest corner only about 31, so a wrong
    // choice of corner leaves a sampled pixel white.
    for (const auto &[h, v] : {std::pair {0.5f, 0.5f}, {0.8f, 0.75f}, {0.2f, 0.3f}}) {
        auto rays = PlainRays(4, 1);
        rays->FCenterH = h;
        rays->FCenterV = v;
        test::TPixelSurface surface(120, 80);
        rays->Draw(&surface.Graphics(), TGPRectF {0, 0, 120, 80});
        for (const auto &[x, y] : {std::pair {4, 1}, {115, 2}, {2, 76}, {116, 78}})
            EXPECT_EQ(surface.Pixel(x, y), RaysRed) << h << "," << v << " at " << x << "," << y;
    }
}

// Fewer than four rays have a first edge at a negative angle; as a stencil each wedge takes the
// corners between its two border points, so the whole area is covered.
TEST_F(RaysStripesTest, StencilWedgesTakeTheCornersBetweenTheirSides)
{
    // Three touching rays are 120 degrees wide each, so ray 0 runs from -60 to 60 and has to take
    // both right-hand corners, which lie about 34 degrees above and below the horizontal.
    for (int32_t count : {2, 3, 4}) {
        for (bool peaked : {false, true}) {
            auto rays = PlainRays(count, 1);
            rays->FRayStart = 0.2f;
            rays->FRayPeaked = peaked;
            test::TPixelSurface surface(120, 80);
            // The passed filling paints in place of the pattern's own red one, so blue shows that
            // the stencil was used.
            TFillBlending blue(RaysBlue);
            rays->Draw(&surface.Graphics(), TGPRectF {0, 0, 120, 80}, &blue);
            for (const auto &[x, y] : {std::pair {1, 1}, {118, 1}, {1, 78}, {118, 78}})
                EXPECT_EQ(surface.Pixel(x, y), RaysBlue)
                    << count << " rays, peaked " << peaked << " at " << x << "," << y;
        }
    }
}

TEST_F(RaysStripesTest, WedgesFromTheCentreAndBarsWithoutOutlines)
{
    // Start 0 without peaks: the wedge begins at the centre.
    auto fromCentre = PlainRays(8, 0.5f);
    test::TPixelSurface a(100, 100);
    fromCentre->Draw(&a.Graphics(), TGPRectF {0, 0, 100, 100});
    // Eight rays stand 45 degrees apart and at half width fill 22.5 of them, so ray 0 covers
    // -11.25 to 11.25 degrees. The point (95, 70) lies at about 24 degrees from the centre, near
    // the middle of the gap.
    EXPECT_EQ(a.Pixel(53, 50), RaysRed);
    EXPECT_EQ(a.Pixel(95, 50), RaysRed); // ray 0 points right
    EXPECT_EQ(a.Pixel(95, 70), RaysWhite); // between ray 0 and ray 1

    // Bars draw no outline even when the ray line is used.
    auto bars = PlainRays(8, 0.5f);
    bars->FRayAsLine = true;
    // Without a fill, the green line is the only thing left that could mark the bars.
    bars->FRayFill->FFillType = pftNone;
    bars->FRayLine->Used = true;
    bars->FRayLine->Color = RaysGreen;
    bars->FRayLine->Width = 3;
    test::TPixelSurface b(100, 100);
    bars->Draw(&b.Graphics(), TGPRectF {0, 0, 100, 100});
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3)
            ASSERT_EQ(b.Pixel(x, y), RaysWhite) << x << "," << y;
}

// Three stripes of 10, 20 and 30 without gaps repeat in list order from the top edge.
TEST_F(RaysStripesTest, HorizontalAndVerticalStripesStartAtTheEdgeAndRepeatInOrder)
{
    auto across = StripesOf(0, {RaysRed, RaysGreen, RaysBlue}, {10, 20, 30}, 0);
    test::TPixelSurface a(50, 130);
    across->Draw(&a.Graphics(), TGPRectF {0, 0, 50, 130});
    // The period is 60, so rows 60 to 70 are red again, 70 to 90 green and 90 to 120 blue; row 125
    // is 5 into the third round and red.
    const std::pair<int, ARGB> rows[]
        = {{1, RaysRed},  {9, RaysRed},    {15, RaysGreen}, {40, RaysBlue},
           {65, RaysRed}, {75, RaysGreen}, {100, RaysBlue}, {125, RaysRed}};
    for (const auto &[y, colour] : rows)
        EXPECT_EQ(a.Pixel(25, y), colour) << y;

    // At 90 degrees the stripes stand upright and follow each other from the left. Each gap comes
    // after its stripe: red 0 to 10, gap to 15, green to 25, gap to 30, then red again.
    auto down = StripesOf(90, {RaysRed, RaysGreen}, {10, 10}, 5);
    test::TPixelSurface b(60, 30);
    down->Draw(&b.Graphics(), TGPRectF {0, 0, 60, 30});
    const std::pair<int, ARGB> columns[] = {{1, RaysRed},    {8, RaysRed},    {12, RaysWhite},
                                            {16, RaysGreen}, {28, RaysWhite}, {31, RaysRed}};
    for (const auto &[x, colour] : columns)
        EXPECT_EQ(b.Pixel(x, 15), colour) << x;
}

// At other angles the first stripe that touches the area is the first of the list.
TEST_F(RaysStripesTest, SlantedStripesBeginWithTheFirstStripe)
{
    // The angles cover different signs of sine and cosine: 30 and 45 start from the top left, 135
    // from the bottom left and -60 from the top right.
    for (float angle : {30.0f, 45.0f, 135.0f, -60.0f}) {
        auto stripes = StripesOf(angle, {RaysRed, RaysGreen}, {20, 20}, 20);
        test::TPixelSurface surface(100, 100);
        stripes->Draw(&surface.Graphics(), TGPRectF {0, 0, 100, 100});
        // The stripes follow each other along (sin a, cos a): the first one lies at the corner
        // that direction starts from.
        const double a = angle * M_PI / 180;
        const int startX = std::sin(a) >= 0 ? 0 : 99;
        const int startY = std::cos(a) >= 0 ? 0 : 99;
        // The first pixel of a stripe's colour along the diagonal; edges are smoothed.
        QRgb first = RaysWhite;
        for (int i = 0; i < 100 && first == RaysWhite; ++i) {
            const QRgb pixel = surface.Pixel(startX == 0 ? i : 99 - i, startY == 0 ? i : 99 - i);
            // Gap pixels and clearly blended edge pixels match neither colour within the tolerance
            // and are passed over.
            if (test::ColourNear(pixel, RaysRed, 10) || test::ColourNear(pixel, RaysGreen, 10))
                first = pixel;
        }
        EXPECT_EQ(first, RaysRed) << angle;
    }
}

TEST_F(RaysStripesTest, StripesHaveNoStencil)
{
    TPatternStripes stripes;
    test::TPixelSurface surface(40, 40);
    TFillBlending blue(RaysBlue);
    stripes.Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40}, &blue);
    for (int y = 0; y < 40; y += 4)
        for (int x = 0; x < 40; x += 4)
            ASSERT_EQ(surface.Pixel(x, y), RaysWhite);
}

TEST_F(RaysStripesTest, AStripeCountTheStreamCannotHoldIsRefusedBeforeAllocating)
{
    for (int32_t count : {-1, 1000000000}) {
        // The stream ends right after the count, so the stripes it announces cannot follow. The
        // count has to be refused with a read error before room is made for it, and -1 must not
        // pass for an empty list.
        const QByteArray bytes = test::Written([&](TWriter &w) {
            w.WriteInteger(int32_t(ptStripes));
            w.WriteBoolean(false);
            w.WriteInteger(count);
        });
        EXPECT_THROW(PatternLoaded(bytes), EReadError) << count;
    }
}

// Values no dialog offers, as a stream may hold them: each draws and returns.
TEST_F(RaysStripesTest, DegenerateStoredValuesDrawAndReturn)
{
    using TMaker = std::function<TPatternPtr()>;
    const auto rays = [](std::function<void(TPatternRays &)> change) -> TMaker {
        // change is captured by copy because the outer parameter is gone when the maker runs.
        return [change] {
            auto *p = new TPatternRays();
            change(*p);
            return TPatternPtr(p);
        };
    };
    const auto stripes = [](std::function<void(TPatternStripes &)> change) -> TMaker {
        return [change] {
            auto *p = new TPatternStripes();
            change(*p);
            return TPatternPtr(p);
        };
    };
    const std::vector<std::pair<const char *, TMaker>> cases = {
        {"no rays", rays([](TPatternRays &p) { p.FRays = 0; })},
        {"negative rays", rays([](TPatternRays &p) { p.FRays = -3; })},
        {"a billion rays", rays([](TPatternRays &p) { p.FRays = 1000000000; })},
        {"one ray as bar", rays([](TPatternRays &p) {
             p.FRays = 1;
             p.FRayAsLine = true;
         })},
        {"centre outside", rays([](TPatternRays &p) {
             p.FCenterH = 7;
             p.FCenterV = -3;
         })},
        {"centre NaN", rays([](TPatternRays &p) { p.FCenterH = NAN; })},
        {"huge middle", rays([](TPatternRays &p) { p.FInnerSize = 1e20f; })},
        {"zero width", rays([](TPatternRays &p) {
             p.FRayRelWidth = 0;
             p.FRayAutoLen = false;
         })},
        {"empty list", stripes([](TPatternStripes &p) { p.DeleteStripe(0); })},
        {"size and gap 0", stripes([](TPatternStripes &p) {
             // Size and gap add up to 0, so a loop that steps by their sum would never cross the
             // area.
             p.FSameSizes = p.FSameGaps = true;
             p.FStripeSize = 0;
             p.FStripeGap = 0;
         })},
        {"size 0 flat", stripes([](TPatternStripes &p) {
             p.FAngle = 0;
             p.Stripes(0)->FSize = 0;
             p.Stripes(0)->FGap = 0;
         })},
        {"negative sum upright", stripes([](TPatternStripes &p) {
             // The sum is -5 + 1 = -4, so stepping by it would move away from the far edge.
             p.FAngle = 90;
             p.Stripes(0)->FSize = -5;
             p.Stripes(0)->FGap = 1;
         })},
        {"tiny stripes", stripes([](TPatternStripes &p) {
             // Across 40 units a step of 1e-6 would mean about 40 million stripes.
             p.Stripes(0)->FSize = 1e-6f;
             p.Stripes(0)->FGap = 0;
         })},
        {"size 0 with a gap", stripes([](TPatternStripes &p) {
             p.Stripes(0)->FSize = 0;
             p.Stripes(0)->FGap = 1e-3f;
         })},
        {"angle NaN", stripes([](TPatternStripes &p) { p.FAngle = NAN; })},
    };
    for (const auto &[name, make] : cases) {
        // Writing and loading first sends the values along the route of a stored pattern, so
        // reading must not throw on them either.
        TPatternPtr pattern = PatternLoaded(PatternBytes(*make()));
        test::TPixelSurface surface(40, 40);
        TFillBlending fill(RaysBlue);
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40});
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40}, &fill);
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 0, 40});
        // No pixels are checked: reaching this line without an exception, a crash or an endless
        // loop is the result.
        SUCCEED() << name;
    }
}

} // namespace
} // namespace opv
