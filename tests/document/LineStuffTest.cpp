/*
 * Checks hand-drawn lines and rectangles: the points THandLine computes, the pixels it leaves on a
 * small white image, and its stream form. Segment counts come in extremes, since a count read from
 * a file can be anything: below 1 gives a single straight piece, and huge ones are capped. The
 * pixel tests draw through DrawnWith, while the point tests call EdgePoints directly.
 */
#include "document/LineStuff.h"

#include "DocumentTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/ImagePixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

QImage DrawnWith(const std::function<void(TMyGraphics &, const TGPPen &)> &draw)
{
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The inner block destroys the graphics object before the painter it draws through is
        // ended.
        TMyGraphics graphics(&painter, false, true);
        const TGPPen pen(0xFF000000u, 3);
        draw(graphics, pen);
    }
    painter.end();
    return image;
}

bool Inked(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

TEST(HandLine, FewerThanOneSegmentDrawsAStraightLine)
{
    for (int32_t segments : {0, -3, std::numeric_limits<int32_t>::min()}) {
        const THandLine line(segments, 10);
        const QImage h = DrawnWith([&](TMyGraphics &g, const TGPPen &pen) {
            line.DrawHLine(&g, &pen, 160, {20, 40});
        });
        const QImage v = DrawnWith([&](TMyGraphics &g, const TGPPen &pen) {
            line.DrawVLine(&g, &pen, 80, {100, 20});
        });
        for (int x : {25, 60, 100, 175}) {
            EXPECT_TRUE(Inked(h, x, 40)) << segments << " at x " << x;
            // A delta of 10 would stray this far from a drawn-by-hand line; a straight one stays.
            EXPECT_FALSE(Inked(h, x, 45)) << segments << " at x " << x;
            EXPECT_FALSE(Inked(h, x, 35)) << segments << " at x " << x;
        }
        // 20 + 160 = 180, so the probe at 190 is clear of the line's end and of the pen's width.
        EXPECT_FALSE(Inked(h, 190, 40)) << "ends at its length";
        for (int y : {25, 60, 95})
            EXPECT_TRUE(Inked(v, 100, y)) << segments << " at y " << y;
        EXPECT_EQ(test::ColumnColours(v, 105).size(), 1u) << "nothing beside the vertical line";
    }
}

TEST(HandLine, EdgesRunFromStartToEndAndJoinHeadToTail)
{
    const TGPRectF rect {10, 20, 150, 80};
    for (int32_t segments : {0, 1, 5}) {
        const THandLine line(segments, 4);
        // The third argument makes the edge vertical, the fourth reverses it. The start is given
        // as the left or upper end in either case: the bottom edge is asked for from (10, 100)
        // but, reversed, its points run from (160, 100) back to there.
        const auto top = line.EdgePoints({rect.X, rect.Y}, rect.Width, false, false);
        const auto right = line.EdgePoints({rect.X + rect.Width, rect.Y}, rect.Height, true, false);
        const auto bottom
            = line.EdgePoints({rect.X, rect.Y + rect.Height}, rect.Width, false, true);
        const auto left = line.EdgePoints({rect.X, rect.Y}, rect.Height, true, true);
        // Corners clockwise from the top left; each edge starts where the one before ended.
        const std::vector<std::pair<std::vector<TGPPointF>, std::pair<TGPPointF, TGPPointF>>>
            edges {{top, {{10, 20}, {160, 20}}},
                   {right, {{160, 20}, {160, 100}}},
                   {bottom, {{160, 100}, {10, 100}}},
                   {left, {{10, 100}, {10, 20}}}};
        for (const auto &[points, ends] : edges) {
            // One start point plus three for each segment, as a chain of Bézier curves needs: 5
            // segments give 16 points, 0 is held to 1 and gives 4. The remainder of 1 also rules
            // out an empty list, on which front() and back() would be undefined.
            ASSERT_EQ(points.size() % 3, 1u) << segments;
            EXPECT_EQ((points.size() - 1) / 3, size_t(std::max(segments, 1)));
            EXPECT_NEAR(points.front().X, ends.first.X, 1e-3) << segments;
            EXPECT_NEAR(points.front().Y, ends.first.Y, 1e-3) << segments;
            EXPECT_NEAR(points.back().X, ends.second.X, 1e-3) << segments;
            EXPECT_NEAR(points.back().Y, ends.second.Y, 1e-3) << segments;
        }
    }
}

TEST(HandLine, ASegmentCountFromADamagedFileStaysDrawable)
{
    const THandLine line(std::numeric_limits<int32_t>::max(), 2);
    const auto points = line.EdgePoints({0, 0}, 1000, false, false);
    // At most 4096 segments, or 12289 points. The cap must shorten the list and not the line, so
    // the last point still has to reach the full 1000.
    EXPECT_LE(points.size(), 1u + 3u * 4096u);
    EXPECT_NEAR(points.back().X, 1000, 1e-2);
}

TEST(HandLine, TheRectangleIsOneClosedFigureAroundItsArea)
{
    for (int32_t segments : {0, 6}) {
        const THandLine line(segments, 2);
        const QImage image = DrawnWith([&](TMyGraphics &g, const TGPPen &pen) {
            line.DrawRectangle(&g, &pen, {20, 20, 160, 80});
        });
        // The middle of every edge is drawn; inside and outside stay white.
        for (auto [x, y] : {std::pair {100, 20}, {180, 60}, {100, 100}, {20, 60}}) {
            bool near = false;
            // With a delta of 2 the line may wander, so the probe searches 3 pixels to either
            // side, across the edge: sideways at x = 20 or 180, up and down at y = 20 or 100.
            for (int d = -3; d <= 3; ++d)
                near = near
                    || Inked(image, x + (x == 20 || x == 180 ? d : 0),
                             y + (y == 20 || y == 100 ? d : 0));
            EXPECT_TRUE(near) << segments << " at " << x << "," << y;
        }
        EXPECT_EQ(image.pixel(100, 60), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(195, 115), qRgb(255, 255, 255));
    }
}

TEST(HandLine, StreamHoldsDeltaThenSegments)
{
    THandLine line(10, 10.0f);
    line.SetSegments(7);
    line.SetDelta(2.5f);
    const QByteArray bytes = Written([&](TWriter &w) { line.Write(w); });
    EXPECT_EQ(bytes, Written([](TWriter &w) {
                  w.WriteFloat(2.5);
                  w.WriteInteger(7);
              }));
    // Starts from other values than those in the stream, so a Read that leaves a field alone shows
    // up.
    THandLine read(10, 10.0f);
    ReadFrom(bytes, [&](TReader &r) { read.Read(r); });
    EXPECT_EQ(read.Segments(), 7);
    EXPECT_FLOAT_EQ(read.Delta(), 2.5f);
    EXPECT_EQ(Written([&](TWriter &w) { read.Write(w); }), bytes);
}

} // namespace
} // namespace opv
