// Form fields with a text distance painted as the page does: every paint builds the outline and
// moves it inward by the text distance and outward by the line (graphics/AreaOffset). The common
// kinds go the exact way through Qt's clipper; the rounded star of 93 points with a text distance
// of 6.4 mm (a record fuzzing found) goes to the raster. The counter "raster" says which way an
// iteration went (raster moves per paint). The last moves are kept: a field painted again
// unchanged finds its moves made, one whose size or distance changes makes them afresh.
#include "document/LineStuff.h"
#include "fields/FeldForm.h"
#include "graphics/AreaOffset.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using namespace opv;

struct TFormBenchKind
{
    const char *Name;
    TFormType Typ;
    int32_t Ecken;
    float Abstand; // tenths of a millimetre
};

// As a user makes them (new fields' corners, sharpness and rounding), with a text distance of
// 5 mm; then the found star.
constexpr std::array<TFormBenchKind, 9> FormBenchKinds {{
    {"Rechteck", ftRechteck, 5, 50},
    {"RoundRect", ftRoundRect, 5, 50},
    {"Ellipse", ftEllipse, 5, 50},
    {"Achteck", ftAchteck, 5, 50},
    {"Stern5", ftStern, 5, 50},
    {"SternPoly5", ftSternPoly, 5, 50},
    {"SternAbger5", ftSternAbger, 5, 50},
    {"SternWeihn5", ftSternWeihn, 5, 50},
    {"SternAbger93Gefunden", ftSternAbger, 93, 64},
}};

void PaintField(TFeldForm &Feld, QImage &Image)
{
    Image.fill(Qt::white);
    QPainter painter(&Image);
    TMyGraphics graphics(&painter, false, true);
    graphics.TranslateTransform(200, 150);
    Feld.PaintForm(&graphics, TGPRectF {-200, -150, 400, 300});
    benchmark::DoNotOptimize(Image.constBits());
}

void MakeField(TFeldForm &Feld, const TFormBenchKind &Kind)
{
    Feld.FFormType = Kind.Typ;
    Feld.FEcken = Kind.Ecken;
    Feld.FAbstand = Kind.Abstand;
}

// A field of 40 x 30 mm on a page at 1:1 (a pixel per tenth of a millimetre), outline on, painted
// the first time: the kept moves are dropped before each paint, so every paint moves its outlines.
void FormFieldWithTextDistance(benchmark::State &state)
{
    const TFormBenchKind &kind = FormBenchKinds[size_t(state.range(0))];
    state.SetLabel(kind.Name);
    TFeldForm feld(nullptr, nullptr, 0, 0);
    MakeField(feld, kind);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    const int64_t before = AreaOffsetRasterMoves();
    for (auto _ : state) {
        AreaOffsetForget();
        PaintField(feld, image);
    }
    state.counters["raster"] = benchmark::Counter(double(AreaOffsetRasterMoves() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(FormFieldWithTextDistance)
    ->DenseRange(0, int(FormBenchKinds.size()) - 1)
    ->Unit(benchmark::kMillisecond);

// The same field painted again unchanged (scrolling, repainting, printing): its moves are kept.
// The counter "moves" says how many moves an iteration made.
void FormFieldRepainted(benchmark::State &state)
{
    const TFormBenchKind &kind = FormBenchKinds[size_t(state.range(0))];
    state.SetLabel(kind.Name);
    TFeldForm feld(nullptr, nullptr, 0, 0);
    MakeField(feld, kind);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    PaintField(feld, image);
    const int64_t before = AreaOffsetMoves();
    for (auto _ : state)
        PaintField(feld, image);
    state.counters["moves"] = benchmark::Counter(double(AreaOffsetMoves() - before),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(FormFieldRepainted)
    ->DenseRange(0, int(FormBenchKinds.size()) - 1)
    ->Unit(benchmark::kMillisecond);

// The text distance changed on every paint, as while a user drags it: a new distance each time
// (500 steps of a thousandth of a tenth of a millimetre, more than are kept), so that no paint
// finds its moves kept.
void FormFieldWithAChangingTextDistance(benchmark::State &state)
{
    const TFormBenchKind &kind = FormBenchKinds[size_t(state.range(0))];
    state.SetLabel(kind.Name);
    TFeldForm feld(nullptr, nullptr, 0, 0);
    MakeField(feld, kind);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    const int64_t before = AreaOffsetMoves();
    // Across the benchmark's runs too, which start over with the same field.
    static int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 500;
        feld.FAbstand = kind.Abstand + float(step + 1) / 1000;
        PaintField(feld, image);
    }
    state.counters["moves"] = benchmark::Counter(double(AreaOffsetMoves() - before),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(FormFieldWithAChangingTextDistance)
    ->DenseRange(0, int(FormBenchKinds.size()) - 1)
    ->Unit(benchmark::kMillisecond);

// The bounded offset alone on the found star's outline: inward by its text distance and the
// line (raster), against the five-point rounded star (clipper).
void AreaMovedInwardOfARoundedStar(benchmark::State &state)
{
    TFeldForm feld(nullptr, nullptr, 0, 0);
    feld.FFormType = ftSternAbger;
    feld.FEcken = int32_t(state.range(0));
    feld.FAbstand = 64;
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        graphics.TranslateTransform(200, 150);
        feld.PaintForm(&graphics, TGPRectF {-200, -150, 400, 300});
    }
    const QPainterPath area = feld.FormPath().ToPainterPath().simplified();
    // The text distance counts from the outline's inner edge, as the field moves it.
    const double width = (feld.FDoOuterFill ? feld.OuterFill().FLineWidth : 0) + feld.FAbstand;
    const int64_t before = AreaOffsetRasterMoves();
    for (auto _ : state) {
        AreaOffsetForget();
        benchmark::DoNotOptimize(AreaMovedInward(area, width).elementCount());
    }
    state.counters["raster"] = benchmark::Counter(double(AreaOffsetRasterMoves() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(AreaMovedInwardOfARoundedStar)->Arg(5)->Arg(93)->Unit(benchmark::kMillisecond);

} // namespace
