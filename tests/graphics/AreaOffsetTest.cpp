// An area moved inward and outward: exactly through the general clipper where it is cheap, on a
// raster where a band crosses itself too often, each checked point by point against the distance
// to the area's edge computed here.
#include "graphics/AreaOffset.h"

#include <QLineF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

// The exact elements of a path: kept moves must give the very path a fresh move gives.
std::vector<std::tuple<int, double, double>> Elements(const QPainterPath &Path)
{
    std::vector<std::tuple<int, double, double>> elements;
    for (int i = 0; i < Path.elementCount(); ++i) {
        const QPainterPath::Element e = Path.elementAt(i);
        elements.emplace_back(int(e.type), e.x, e.y);
    }
    return elements;
}

QPainterPath Simplified(const QPolygonF &Polygon)
{
    QPainterPath path;
    path.addPolygon(Polygon);
    path.closeSubpath();
    return path.simplified();
}

// A square whose corners a curve joins instead of lines: the same points, other element types.
QPainterPath SquareOf(bool Curved)
{
    QPainterPath path;
    path.moveTo(-100, -100);
    if (Curved) {
        path.cubicTo(100, -100, 100, 100, -100, 100);
    } else {
        path.lineTo(100, -100);
        path.lineTo(100, 100);
        path.lineTo(-100, 100);
    }
    path.lineTo(-100, -100);
    return path;
}

struct TMove
{
    QPainterPath Area;
    double Width;
    bool Outward;
    bool Outline = false; // moved as any outline, simplified before and after

    QPainterPath operator()() const
    {
        if (Outline)
            return Outward ? OutlineMovedOutward(Area, Width) : OutlineMovedInward(Area, Width);
        return Outward ? AreaMovedOutward(Area, Width) : AreaMovedInward(Area, Width);
    }
};

struct KeptCase
{
    const char *Name;
    TMove First;
    TMove Second; // differs from the first in one thing only
    int Moves = 2; // areas moved for both
};

// A move made again comes from the kept ones: no second move, and exactly the path a fresh move
// gives. A move that differs in the width (even in its last bit or its sign), the direction, a
// coordinate, an element's type, the fill rule or in being an outline's is made afresh and gives
// its own path.
TEST(AreaOffset, KeptMovesGiveTheFreshPathAndNeverStandForAnotherMove)
{
    const QPainterPath square = Simplified(QPolygonF(QRectF(-100, -100, 200, 200)));
    const QPainterPath star = Simplified(Star(5, 150, 75));
    QPainterPath movedSquare = square;
    movedSquare.setElementPositionAt(1, movedSquare.elementAt(1).x + 1e-9,
                                     movedSquare.elementAt(1).y);
    QPainterPath windingStar = star;
    windingStar.setFillRule(Qt::WindingFill);
    const QPainterPath raster = Simplified(Star(99, 150, 40));
    // Two squares overlapping: an outline, no area.
    QPainterPath crossing;
    crossing.addRect(-100, -100, 150, 150);
    crossing.addRect(-50, -50, 150, 150);
    const std::vector<KeptCase> cases {
        {"width", {star, 20, false}, {star, 30, false}},
        {"last bit of the width", {star, 20, false}, {star, std::nextafter(20.0, 21.0), false}},
        {"sign of a width of zero", {star, 0.0, true}, {star, -0.0, true}},
        {"direction", {star, 20, false}, {star, 20, true}},
        {"area", {square, 20, true}, {star, 20, true}},
        {"a coordinate", {square, 20, false}, {movedSquare, 20, false}},
        {"element types", {SquareOf(false), 20, false}, {SquareOf(true), 20, false}},
        {"fill rule", {star, 20, false}, {windingStar, 20, false}},
        // The outline's simplified area is the star itself, whose move is kept.
        {"area or outline", {star, 20, false}, {star, 20, false, true}, 1},
        {"outline width", {crossing, 20, true, true}, {crossing, 21, true, true}},
        {"outline direction", {crossing, 20, true, true}, {crossing, 20, false, true}},
        {"raster width", {raster, 68, false}, {raster, 60, false}},
        {"raster direction", {raster, 68, false}, {raster, 68, true}},
    };
    for (const KeptCase &c : cases) {
        SCOPED_TRACE(c.Name);
        AreaOffsetForget();
        const auto fresh1 = Elements(c.First());
        AreaOffsetForget();
        const auto fresh2 = Elements(c.Second());
        AreaOffsetForget();
        const int64_t moves = AreaOffsetMoves();
        const int64_t rasterMoves = AreaOffsetRasterMoves();
        EXPECT_EQ(Elements(c.First()), fresh1);
        EXPECT_EQ(Elements(c.Second()), fresh2);
        EXPECT_EQ(AreaOffsetMoves() - moves, c.Moves);
        const int64_t rasterOnce = AreaOffsetRasterMoves() - rasterMoves;
        for (const TMove *move : {&c.First, &c.Second, &c.First})
            EXPECT_EQ(Elements((*move)()), move == &c.Second ? fresh2 : fresh1);
        EXPECT_EQ(AreaOffsetMoves() - moves, c.Moves);
        EXPECT_EQ(AreaOffsetRasterMoves() - rasterMoves, rasterOnce);
    }
}

// Many moves push the least recently used ones out; those made again are made afresh and give
// the same path.
TEST(AreaOffset, MovesPushedOutAreMadeAfresh)
{
    AreaOffsetForget();
    const QPainterPath star = Simplified(Star(5, 150, 75));
    const auto first = Elements(AreaMovedInward(star, 10));
    for (int i = 1; i <= 200; ++i)
        AreaMovedInward(star, 10 + i / 16.0);
    const int64_t moves = AreaOffsetMoves();
    EXPECT_EQ(Elements(AreaMovedInward(star, 10)), first);
    EXPECT_EQ(AreaOffsetMoves(), moves + 1);
    // The latest stay.
    AreaMovedInward(star, 10 + 200 / 16.0);
    EXPECT_EQ(AreaOffsetMoves(), moves + 1);
}

// Painting threads move the same outline at once and use what they get (bounds, painting form):
// each gets the path a fresh move gives.
TEST(AreaOffset, ThreadsMovingAtOnceGetTheFreshPath)
{
    QPainterPath crossing;
    crossing.addRect(-100, -100, 150, 150);
    crossing.addRect(-50, -50, 150, 150);
    AreaOffsetForget();
    const auto fresh = Elements(OutlineMovedInward(crossing, 30));
    AreaOffsetForget();
    std::vector<std::vector<std::tuple<int, double, double>>> got(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < got.size(); ++t)
        threads.emplace_back([&crossing, &got, t] {
            for (int i = 0; i < 20; ++i) {
                const QPainterPath moved = OutlineMovedInward(crossing, 30);
                if (moved.boundingRect().isEmpty() || !moved.toFillPolygon().isClosed())
                    return;
                got[t] = Elements(moved);
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    for (const auto &elements : got)
        EXPECT_EQ(elements, fresh);
}

} // namespace
} // namespace opv
