// Text through the drawing layer's layout: 10,000 short runs laid out and drawn into a bitmap, as
// a month page of the calendar draws its day numbers, names and notes.
#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Measures text layout with drawing, layout alone, and layout with a font object made for each
// run. The benchmarks take their texts from the same list of 100 and pick them by run number, so
// passes repeat the same work. Their rates are given in runs per second. The first two lay out
// this many runs per pass, the font one a tenth of it.
constexpr int RunCount = 10000;

QStringList RunTexts()
{
    QStringList texts;
    const QStringList days
        = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
           QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
    // For i = 36 the weekday is days[1] and the day 36 % 31 + 1 = 6, which gives "Di 6. Termin
    // 36".
    for (int i = 0; i < 100; ++i)
        texts << QStringLiteral("%1 %2. Termin %3").arg(days[i % 7]).arg(i % 31 + 1).arg(i);
    return texts;
}

void BM_LayoutAndDrawTextRuns(benchmark::State &state)
{
    const TGPFontFamily family(QStringLiteral("Arial"));
    const QStringList texts = RunTexts();
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
    const QBrush brush(QColor(20, 40, 160));
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int i = 0; i < RunCount; ++i) {
            // Scatters the boxes over the picture: run 25 lands at x = 925 % 900 = 25 and y = 1325
            // % 980 = 345. Boxes near the right edge reach beyond the 1000 pixels.
            const float x = static_cast<float>((i * 37) % 900);
            const float y = static_cast<float>((i * 53) % 980);
            // Cycles through 9, 10.5, 12 and 13.5. As 100 is a multiple of 4, a given text meets
            // the same size and style each time, so a pass holds 100 different combinations.
            const double emSize = 9.0 + (i % 4) * 1.5;
            const TGPTextLayout layout = LayoutString(texts[i % texts.size()], family, i % 2,
                                                      emSize, {x, y, 120, 20}, &format);
            DrawLayout(painter, layout, brush);
        }
    }
    state.SetItemsProcessed(state.iterations() * RunCount);
}
BENCHMARK(BM_LayoutAndDrawTextRuns)->Unit(benchmark::kMillisecond);

// Uses one fixed size and no format, so the gap to the drawing benchmark is not the cost of
// drawing alone.
void BM_LayoutTextRunsOnly(benchmark::State &state)
{
    const TGPFontFamily family(QStringLiteral("Arial"));
    const QStringList texts = RunTexts();
    for (auto _ : state) {
        for (int i = 0; i < RunCount; ++i) {
            const TGPTextLayout layout = LayoutString(texts[i % texts.size()], family, i % 2, 10.0,
                                                      {0, 0, 120, 20}, nullptr);
            benchmark::DoNotOptimize(layout.BoundingBox);
        }
    }
    state.SetItemsProcessed(state.iterations() * RunCount);
}
BENCHMARK(BM_LayoutTextRunsOnly)->Unit(benchmark::kMillisecond);

// As the drawing surface does it: a font made and freed for every text.
void BM_FontMadePerRun(benchmark::State &state)
{
    const QStringList texts = RunTexts();
    for (auto _ : state) {
        for (int i = 0; i < RunCount / 10; ++i) {
            const TGPFont font(QStringLiteral("Arial"), 10.0f, i % 2, UnitMillimeter);
            const TGPTextLayout layout = LayoutString(texts[i % texts.size()], font.Family(),
                                                      font.Style(), 10.0, {0, 0, 120, 20}, nullptr);
            benchmark::DoNotOptimize(layout.BoundingBox);
        }
    }
    // Multiplied before the division, which counts 1000 runs per pass.
    state.SetItemsProcessed(state.iterations() * RunCount / 10);
}
BENCHMARK(BM_FontMadePerRun)->Unit(benchmark::kMillisecond);

} // namespace
