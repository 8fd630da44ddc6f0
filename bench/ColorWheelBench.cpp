// The colour wheel of the colour dialog at 300 x 300 pixels: the ring built anew after a change
// of size (with the first picture), and the picture after a change of the hue, which keeps the
// ring and draws the triangle, its line and the mark again.
#include "controls/ColorCtrls.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void ColorWheelPaint(TColorCircle &wheel, QImage &target)
{
    QPainter painter(&target);
    wheel.PaintBox()->render(&painter);
}

void ColorWheelRingBuilt(benchmark::State &state)
{
    TColorCircle wheel;
    QImage target(300, 300, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        // Each size change discards the ring; the sizes alternate so every pass builds it.
        wheel.resize(300 + (step++ % 2), 300);
        ColorWheelPaint(wheel, target);
    }
}
BENCHMARK(ColorWheelRingBuilt)->Unit(benchmark::kMillisecond);

void ColorWheelHueChange(benchmark::State &state)
{
    TColorCircle wheel;
    wheel.resize(300, 300);
    QImage target(300, 300, QImage::Format_ARGB32_Premultiplied);
    ColorWheelPaint(wheel, target);
    int32_t hue = 0;
    for (auto _ : state) {
        hue = (hue + 7) % 360;
        wheel.SetHue(hue);
        ColorWheelPaint(wheel, target);
    }
}
BENCHMARK(ColorWheelHueChange)->Unit(benchmark::kMillisecond);

} // namespace
