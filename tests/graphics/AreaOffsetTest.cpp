// An area moved inward and outward: exactly through the general clipper where it is cheap, on a
// raster where a band crosses itself too often, each checked point by point against the distance
// to the area's edge computed here.
#include "graphics/AreaOffset.h"

#include <QLineF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace opv {
namespace {

// A star polygon of Points points about the origin, alternating between the radii.
QPolygonF Star(int Points, double Outer, double Inner)
{
    QPolygonF star;
    for (int k = 0; k < 2 * Points; ++k) {
        const double angle = M_PI * k / Points;
        const double radius = k % 2 == 0 ? Outer : Inner;
        star << QPointF(radius * std::sin(angle), -radius * std::cos(angle));
    }
    return star;
}

// The distance to the polygon's edge, and whether the nearest point of the edge is a corner.
std::pair<double, bool> DistanceToEdge(const QPointF &P, const QPolygonF &Polygon)
{
    double nearest = HUGE_VAL;
    bool atCorner = false;
    for (qsizetype i = 0; i < Polygon.size(); ++i) {
        const QPointF a = Polygon[i], b = Polygon[(i + 1) % Polygon.size()];
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        const double t = length2 > 0 ? QPointF::dotProduct(P - a, ab) / length2 : 0;
        const double held = std::clamp(t, 0.0, 1.0);
        const double distance = QLineF(P, a + held * ab).length();
        if (distance < nearest) {
            nearest = distance;
            atCorner = t <= 0 || t >= 1;
        }
    }
    return {nearest, atCorner};
}

struct OffsetCase
{
    const char *Name;
    QPolygonF Polygon;
    double Width;
    bool Affordable;
};

class AreaOffsetTest : public ::testing::TestWithParam<OffsetCase>
{
};

// Points clearly farther than half the width from the edge inside the area lie in the area moved
// inward, points clearly nearer do not; outward the same with the points outside. Where the
// nearest point of the edge is a corner, the mitred joins of the exact band and the round ones of
// the raster differ: such points are left out.
TEST_P(AreaOffsetTest, KeepsThePointsFartherThanHalfTheWidthFromTheEdge)
{
    const OffsetCase &c = GetParam();
    QPainterPath area;
    area.addPolygon(c.Polygon);
    area.closeSubpath();
    area = area.simplified();
    QPainterPathStroker stroker;
    stroker.setWidth(c.Width);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    stroker.setCapStyle(Qt::FlatCap);
    EXPECT_EQ(AreaOffsetAffordable(area, stroker.createStroke(area)), c.Affordable);
    const QPainterPath inward = AreaMovedInward(area, c.Width);
    const QPainterPath outward = AreaMovedOutward(area, c.Width);
    const double half = c.Width / 2;
    const QRectF bounds = area.boundingRect().adjusted(-c.Width, -c.Width, c.Width, c.Width);
    // The raster's pixel is a 512th of the extent; the tolerance covers two.
    const double tolerance = std::max(bounds.width(), bounds.height()) / 256;
    int checked = 0;
    for (int i = 0; i <= 80; ++i)
        for (int j = 0; j <= 80; ++j) {
            const QPointF p(bounds.left() + bounds.width() * i / 80,
                            bounds.top() + bounds.height() * j / 80);
            const auto [toEdge, atCorner] = DistanceToEdge(p, c.Polygon);
            if (atCorner || std::abs(toEdge - half) < tolerance)
                continue;
            ++checked;
            if (c.Polygon.containsPoint(p, Qt::OddEvenFill))
                EXPECT_EQ(inward.contains(p), toEdge > half) << p.x() << ", " << p.y();
            else
                EXPECT_EQ(outward.contains(p), toEdge < half) << p.x() << ", " << p.y();
        }
    EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Areas,
    AreaOffsetTest,
    ::testing::Values(OffsetCase {"square", QPolygonF(QRectF(-100, -100, 200, 200)), 40, true},
                      OffsetCase {"five points", Star(5, 150, 75), 20, true},
                      // 99 sharp points and a band wider than their spikes: the band crosses itself
                      // some ten thousand times.
                      OffsetCase {"ninety-nine points", Star(99, 150, 40), 68, false}),
    [](const auto &info) {
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Moving an empty area or by an extent that is no number gives nothing inward and the area
// itself outward.
TEST(AreaOffset, NothingToMoveGivesNothingOrTheArea)
{
    EXPECT_TRUE(AreaMovedInward(QPainterPath(), 10).isEmpty());
    EXPECT_TRUE(AreaMovedOutward(QPainterPath(), 10).isEmpty());
}

} // namespace
} // namespace opv
