// Each pattern kind with its defaults over an A4 area, drawn into a bitmap of 150 dpi as a print
// would; and the rhombus tile through its texture against tile by tile.
#include "A4Raster.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/PatternTiles.h"
#include "shapes/PatternTypes.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace opv;

using bench::A4Height;
using bench::A4Width;
using bench::PixelsPerUnit;

void DrawPatternOnA4(QImage &image, TPatternBasic &pattern, float shiftPixels = 0)
{
    image.fill(0xFFFFFFFFu);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, true);
    graphics.TranslateTransform(shiftPixels, 0);
    graphics.ScaleTransform(PixelsPerUnit, PixelsPerUnit);
    pattern.Draw(&graphics, TGPRectF {0, 0, A4Width, A4Height});
    graphics.Flush();
}

// With warm set, one drawing before the timing builds what the pattern keeps between drawings,
// so the figure is that of a repaint.
void DrawOnA4(benchmark::State &state, const std::function<TPatternPtr()> &make, bool warm = false)
{
    QImage image(int(A4Width * PixelsPerUnit), int(A4Height * PixelsPerUnit),
                 QImage::Format_ARGB32_Premultiplied);
    TPatternPtr pattern = make();
    if (warm)
        DrawPatternOnA4(image, *pattern);
    for (auto _ : state)
        DrawPatternOnA4(image, *pattern);
}

template<class TKind> void PatternOnA4(benchmark::State &state)
{
    DrawOnA4(state, [] { return TPatternPtr(new TKind()); });
}
BENCHMARK(PatternOnA4<TPatternFlower>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternStar>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternCircles>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternRays>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternStripes>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternThreads>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternVichy>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternTartan>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternQuadrate>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PatternOnA4<TPatternKonfetti>)->Unit(benchmark::kMillisecond)->UseRealTime();

// A million confetti leaves repainted from the kept picture.
void KonfettiMillionLeavesCached(benchmark::State &state)
{
    DrawOnA4(
        state,
        [] {
            auto *pattern = new TPatternKonfetti();
            pattern->SetBlaettchenMenge(1000000);
            pattern->Verteilen();
            return TPatternPtr(pattern);
        },
        true);
}
BENCHMARK(KonfettiMillionLeavesCached)->Unit(benchmark::kMillisecond)->UseRealTime();

// The six tile kinds, by their number.
void TilesOnA4(benchmark::State &state)
{
    const auto kind = TPatternTileType(state.range(0));
    DrawOnA4(state,
             [kind] { return TPatternPtr(new TPatternTiles(*TPatternTileBasic::Create(kind))); });
}
BENCHMARK(TilesOnA4)
    ->DenseRange(pttRechteck, pttParkett)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The rhombus tile through its cached texture (argument 1) and tile by tile (argument 0): a turn
// too small to see keeps it from caching.
void RhombusTextureAgainstTiles(benchmark::State &state)
{
    const bool textured = state.range(0) != 0;
    DrawOnA4(state, [textured] {
        auto *pattern = new TPatternTiles(TPatternTileRaute());
        if (!textured) {
            auto *copy = static_cast<TPatternTileRaute *>(pattern->Tile());
            copy->FDrehung = 1e-30f;
            copy->CreateTexture();
            copy->FDrehung = 0;
        }
        return TPatternPtr(pattern);
    });
}
BENCHMARK(RhombusTextureAgainstTiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rhombus texture moved by half a pixel at every drawing, so that the kept picture of the
// area never fits: the figure of a first drawing at a place, against the repaint above.
void RhombusTextureAtANewPlace(benchmark::State &state)
{
    QImage image(int(A4Width * PixelsPerUnit), int(A4Height * PixelsPerUnit),
                 QImage::Format_ARGB32_Premultiplied);
    TPatternTiles pattern {TPatternTileRaute()};
    float shift = 0;
    for (auto _ : state) {
        shift = shift == 0 ? 0.5f : 0;
        DrawPatternOnA4(image, pattern, shift);
    }
}
BENCHMARK(RhombusTextureAtANewPlace)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
