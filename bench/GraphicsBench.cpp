// Fills of a 2000 x 2000 bitmap: path gradients against Qt's radial gradient, hatch brushes
// against a plain Qt texture brush.
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Every benchmark paints over one shared square bitmap with this side length and makes a new
// painter for each iteration, ended before the pixels are handed to DoNotOptimize. The plain Qt
// fills are the yardstick for the path gradient and hatch brushes. Gradients and hatch brushes are
// built anew inside the loop, so their setup counts, whereas the Qt texture brush is built once
// beforehand.
constexpr int Side = 2000;

// Allocated at the first call and kept, 2000 * 2000 * 4 bytes = 16 MB, so no benchmark times the
// allocation again. It is not cleared between benchmarks; each one paints over what the last one
// left.
QImage &Bitmap()
{
    static QImage bitmap(Side, Side, QImage::Format_ARGB32_Premultiplied);
    return bitmap;
}

void QtRadialGradient(benchmark::State &state)
{
    QImage &bitmap = Bitmap();
    for (auto _ : state) {
        QRadialGradient gradient(Side / 2.0, Side / 2.0, Side / 2.0);
        gradient.setColorAt(0, QColor(255, 0, 0));
        gradient.setColorAt(1, QColor(0, 0, 255));
        QPainter painter(&bitmap);
        // The corners lie about 1414 pixels from the centre, beyond the radius of 1000; Qt's
        // default pad spread fills them with the last colour, so the whole square is painted.
        painter.fillRect(bitmap.rect(), gradient);
        painter.end();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(QtRadialGradient)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same gradient cut to the circle, anti-aliased: what the path gradient below paints.
void QtRadialGradientInCircle(benchmark::State &state)
{
    QImage &bitmap = Bitmap();
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, Side, Side));
    for (auto _ : state) {
        QRadialGradient gradient(Side / 2.0, Side / 2.0, Side / 2.0);
        gradient.setColorAt(0, QColor(255, 0, 0));
        gradient.setColorAt(1, QColor(0, 0, 255));
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(circle, gradient);
        painter.end();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(QtRadialGradientInCircle)->Unit(benchmark::kMillisecond)->UseRealTime();

// A new brush per fill, filled the way the graphics object fills the bitmap with it: the
// rectangle cut to where the brush paints, aliased (the default smoothing mode) or
// anti-aliased.
void PathGradient(benchmark::State &state)
{
    QImage &bitmap = Bitmap();
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(0.0f, 0.0f, float(Side), float(Side));
    const bool focus = state.range(0) != 0;
    const bool antialiased = state.range(1) != 0;
    for (auto _ : state) {
        TGPPathGradientBrush brush(&ellipse);
        brush.SetCenterColor(0xFFFF0000u);
        brush.SetSurroundColor(0xFF0000FFu);
        // Different factors across and down: the area in the centre colour becomes 600 wide and
        // 1200 high instead of a single point.
        if (focus)
            brush.SetFocusScales(0.3f, 0.6f);
        QPainterPath area;
        area.addRect(bitmap.rect());
        QPainterPath paintable;
        // Only when PaintArea returns true is the rectangle cut to the path it delivered;
        // otherwise the whole bitmap is filled. The cutting is part of the measured time.
        if (brush.PaintArea(paintable))
            area = area.intersected(paintable);
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.fillPath(area, brush.ToQBrush(QTransform()));
        painter.end();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
// Four runs, each focus setting with each smoothing setting; the names follow the order of
// range(0) and range(1).
BENCHMARK(PathGradient)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"unevenFocus", "antialiased"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void QtTextureBrush(benchmark::State &state)
{
    QImage &bitmap = Bitmap();
    // A white cell with a dark blue diagonal, repeated 250 times in each direction across the
    // bitmap.
    QImage cell(8, 8, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::white);
    for (int i = 0; i < 8; ++i)
        cell.setPixel(i, i, qRgb(0, 0, 128));
    const QBrush brush(cell);
    for (auto _ : state) {
        QPainter painter(&bitmap);
        painter.fillRect(bitmap.rect(), brush);
        painter.end();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(QtTextureBrush)->Unit(benchmark::kMillisecond)->UseRealTime();

void HatchBrush(benchmark::State &state)
{
    QImage &bitmap = Bitmap();
    const auto style = HatchStyle(state.range(0));
    for (auto _ : state) {
        TGPHatchBrush brush(style, 0xFF000080u, 0xFFFFFFFFu);
        QPainter painter(&bitmap);
        // The origin belongs to the painter and starts at zero with each new one, so it is set in
        // every iteration, before the fill that uses it.
        painter.setBrushOrigin(HatchBrushOrigin(QTransform(), QPoint(0, 0)));
        painter.fillRect(bitmap.rect(), brush.ToQBrush(QTransform()));
        painter.end();
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
// DenseRange includes both ends, so each style value from HatchStyleMin to HatchStyleMax gets its
// own run.
BENCHMARK(HatchBrush)
    ->DenseRange(HatchStyleMin, HatchStyleMax)
    ->ArgName("style")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
