#include "gdiplus/GPColorHSV.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

struct CubeCorner
{
    ARGB color;
    int32_t h;
    uint8_t s, v;
};

class GPColorHSVCornerTest : public ::testing::TestWithParam<CubeCorner>
{
};

INSTANTIATE_TEST_SUITE_P(Cube,
                         GPColorHSVCornerTest,
                         ::testing::Values(CubeCorner {0xFF000000, 0, 0, 0},
                                           CubeCorner {0xFFFFFFFF, 0, 0, 100},
                                           CubeCorner {0xFFFF0000, 0, 100, 100},
                                           CubeCorner {0xFFFFFF00, 60, 100, 100},
                                           CubeCorner {0xFF00FF00, 120, 100, 100},
                                           CubeCorner {0xFF00FFFF, 180, 100, 100},
                                           CubeCorner {0xFF0000FF, 240, 100, 100},
                                           CubeCorner {0xFFFF00FF, 300, 100, 100}));

TEST_P(GPColorHSVCornerTest, RoundTripsBothWays)
{
    const CubeCorner &c = GetParam();
    int32_t h = -1;
    uint8_t s = 255, v = 255;
    GPColorToHSV(c.color, h, s, v);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(v, c.v);
    EXPECT_EQ(HSVToGPColor(c.h, c.s, c.v), c.color);
}

TEST_P(GPColorHSVCornerTest, IgnoresTheAlpha)
{
    const CubeCorner &c = GetParam();
    int32_t h = -1;
    uint8_t s = 255, v = 255;
    GPColorToHSV(GPColorSetAlpha(0, c.color), h, s, v);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(v, c.v);
}

TEST(GPColorHSVTest, FullTurnIsRed)
{
    EXPECT_EQ(HSVToGPColor(360, 100, 100), HSVToGPColor(0, 100, 100));
    EXPECT_EQ(HSVToGPColor(360, 100, 100), 0xFFFF0000u);
}

TEST(GPColorHSVTest, HalfValueRoundsHalvesToEven)
{
    // 0.5 * 255 = 127.5 goes to 128, the even neighbour.
    EXPECT_EQ(HSVToGPColor(0, 0, 50), 0xFF808080u);
    EXPECT_EQ(HSVToGPColor(30, 100, 100), 0xFFFF8000u);
}

TEST(GPColorHSVTest, EveryHueStepOfTheColourCircleReturns)
{
    // The twelve pure hues of the colour wheel come back to their hue.
    for (int32_t hue = 0; hue < 360; hue += 30) {
        int32_t h = -1;
        uint8_t s = 0, v = 0;
        GPColorToHSV(HSVToGPColor(hue, 100, 100), h, s, v);
        EXPECT_EQ(h, hue);
        EXPECT_EQ(s, 100);
        EXPECT_EQ(v, 100);
    }
}

} // namespace
} // namespace opv
