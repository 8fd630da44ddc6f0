/*
 * Checks on which thread PaintInOneThread runs a painting, and that its pixels and exceptions come
 * back to the caller. Images and widgets are expected to be painted from the global thread pool, a
 * QPicture on the calling thread, and a nested call on the pool thread it is already on. The
 * callbacks write to captured locals that are read right after the call, so the tests also depend
 * on the call returning only once the painting is done.
 */
#include "gdiplus/GPOneThreadPaint.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace opv {
namespace {

// Asks the global pool only, so a thread of another QThreadPool counts as outside.
bool OnPoolThread()
{
    return QThreadPool::globalInstance()->contains(QThread::currentThread());
}

TEST(GPOneThreadPaintTest, PaintsAPictureInMemoryFromAPoolThread)
{
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(0xFFFFFFFFu);
    bool onPool = false;
    {
        TGPGraphics graphics(&image);
        TGPSolidBrush brush(0xFF0000FFu);
        PaintInOneThread(graphics, [&] {
            onPool = OnPoolThread();
            graphics.FillRectangle(&brush, TGPRectF {10, 10, 20, 10});
        });
        graphics.Flush();
    }
    EXPECT_TRUE(onPool);
    // The rectangle covers x 10 to 30 and y 10 to 20, so (15, 15) is painted and (5, 5) keeps the
    // fill.
    EXPECT_EQ(image.pixel(15, 15), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(5, 5), 0xFFFFFFFFu);
}

// A widget paints through the raster engine into its backing store, which splits fills as a
// picture in memory does.
class TPaintedWidget : public QWidget
{
public:
    explicit TPaintedWidget(std::function<void(TGPGraphics &)> Paint)
        : FPaint(std::move(Paint))
    {
        resize(40, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        TGPGraphics graphics(&painter);
        FPaint(graphics);
        graphics.Flush();
    }

private:
    std::function<void(TGPGraphics &)> FPaint;
};

TEST(GPOneThreadPaintTest, PaintsAWidgetFromAPoolThread)
{
    bool onPool = false;
    TPaintedWidget widget([&onPool](TGPGraphics &graphics) {
        TGPSolidBrush brush(0xFF0000FFu);
        graphics.FillRectangle(&brush, TGPRectF {0, 0, 40, 30});
        PaintInOneThread(graphics, [&] {
            onPool = OnPoolThread();
            TGPSolidBrush red(0xFFFF0000u);
            graphics.FillRectangle(&red, TGPRectF {10, 10, 20, 10});
        });
    });
    // grab() renders the widget without showing it and runs paintEvent before it returns, which
    // sets onPool.
    const QImage image = widget.grab().toImage();
    EXPECT_TRUE(onPool);
    EXPECT_EQ(image.pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(5, 5), 0xFF0000FFu);
}

TEST(GPOneThreadPaintTest, OtherSurfacesAndPoolThreadsPaintWhereTheyAre)
{
    QPicture picture;
    QPainter painter(&picture);
    TGPGraphics recording(&painter);
    // Starts as true, so the check below also fails if the callback never runs.
    bool onPool = true;
    PaintInOneThread(recording, [&] { onPool = OnPoolThread(); });
    EXPECT_FALSE(onPool);

    // A call from inside the pool must not wait for a second pool thread.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    TGPGraphics graphics(&image);
    int depth = 0;
    // 2 means the inner painting ran on the pool, 1 outside it, 0 not at all.
    PaintInOneThread(graphics,
                     [&] { PaintInOneThread(graphics, [&] { depth = OnPoolThread() ? 2 : 1; }); });
    EXPECT_EQ(depth, 2);
}

TEST(GPOneThreadPaintTest, AFailureOfThePaintingReachesTheCaller)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    TGPGraphics graphics(&image);
    EXPECT_THROW(PaintInOneThread(graphics, [] { throw std::runtime_error("kaputt"); }),
                 std::runtime_error);
}

} // namespace
} // namespace opv
