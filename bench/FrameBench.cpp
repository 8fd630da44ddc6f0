// Each frame kind with its defaults round an A4 page, drawn into a bitmap of 150 dpi as a print
// would (goal: under 5 ms each); and the multi-coloured pattern frame, whose four band bitmaps
// per wave line cost the most (goal: under 30 ms).
#include "A4Raster.h"
#include "fields/FeldRahmen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace opv;

using bench::A4Height;
using bench::A4Width;
using bench::PixelsPerUnit;

void FrameOnA4(benchmark::State &state, const std::function<void(TFeldRahmen &)> &adjust)
{
    QImage image(int(A4Width * PixelsPerUnit), int(A4Height * PixelsPerUnit),
                 QImage::Format_ARGB32_Premultiplied);
    TFeldRahmen frame(nullptr, nullptr, 0, 0);
    adjust(frame);
    for (auto _ : state) {
        image.fill(0xFFFFFFFFu);
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        graphics.ScaleTransform(PixelsPerUnit, PixelsPerUnit);
        frame.PaintRahmen(&graphics, TGPRectF {0, 0, A4Width, A4Height});
        graphics.Flush();
    }
}

// The kinds by their number (lines, picture, symbols, pattern).
void FrameKindOnA4(benchmark::State &state)
{
    const auto kind = int32_t(state.range(0));
    FrameOnA4(state, [kind](TFeldRahmen &frame) { frame.SetRahmenType(kind); });
}
BENCHMARK(FrameKindOnA4)
    ->DenseRange(rtLinien, rtMuster)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void ColouredPatternFrameOnA4(benchmark::State &state)
{
    FrameOnA4(state, [](TFeldRahmen &frame) {
        frame.SetRahmenType(rtMuster);
        for (TRMusterInfo &info : frame.MusterInfos())
            info.rmiColored = true;
    });
}
BENCHMARK(ColouredPatternFrameOnA4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
