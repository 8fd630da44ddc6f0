#include "graphics/Regions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

// The corners of a 200 x 100 rectangle centred at (500, 500), turned by 45 degrees.
TRegion TurnedField()
{
    const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
    std::vector<TGPPoint> corners;
    for (const auto &[x, y] : {std::pair {-100, -50}, {100, -50}, {100, 50}, {-100, 50}})
        corners.push_back({int32_t(std::nearbyint(500 + c * x - s * y)),
                           int32_t(std::nearbyint(500 + s * x + c * y))});
    return TRegion::CreatePolygon(corners, FillModeWinding);
}

TEST(Region, ATurnedFieldHoldsItsCentreAndNotItsUnturnedCorners)
{
    const TRegion region = TurnedField();
    EXPECT_TRUE(region.PointIsInside(500, 500));
    for (const auto &[x, y] : {std::pair {400, 450}, {600, 450}, {600, 550}, {400, 550}})
        EXPECT_FALSE(region.PointIsInside(x, y)) << x << "," << y;
}

TEST(Region, ARectangleOverlappingOnlyTheEdgeIsInside)
{
    const TRegion region = TRegion::CreateElliptic(0, 0, 100, 100);
    EXPECT_TRUE(region.RectIsInside(QRect(95, 45, 20, 10)));
    EXPECT_FALSE(region.RectIsInside(QRect(101, 45, 20, 10)));
    EXPECT_FALSE(region.PointIsInside(3, 3));
    EXPECT_TRUE(region.PointIsInside(50, 50));
    EXPECT_EQ(region.Bounds(), QRect(0, 0, 100, 100));
}

} // namespace
} // namespace opv
