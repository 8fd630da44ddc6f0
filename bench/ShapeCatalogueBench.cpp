// The catalogue's builders and generators: every single-outline kind of the first sheet made once,
// the shields, snowflakes, forms and suns of the second sheet made once, the pictures of all kinds,
// and one value change of a rounded rectangle (eight parts, path and inner rectangle anew).
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace opv;

void RegisterCatalogueOnce()
{
    static const bool registered = [] {
        RegisterShapeCatalogue();
        return true;
    }();
    (void)registered;
}

void MakeEverySingleOutlineKind(benchmark::State &state)
{
    RegisterCatalogueOnce();
    int64_t parts = 0;
    for (int32_t kind = 1; kind <= 217; ++kind)
        if (!IsMultiOutlineForm(kind))
            parts += TGPExtPolygons(kind).Polygon(0)->PartCount();
    for (auto _ : state)
        for (int32_t kind = 1; kind <= 217; ++kind)
            if (!IsMultiOutlineForm(kind)) {
                TGPExtPolygons shape(kind);
                benchmark::DoNotOptimize(shape.Polygon(0));
            }
    state.counters["parts"] = double(parts);
    state.counters["per_part"] = benchmark::Counter(
        double(parts), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MakeEverySingleOutlineKind)->Unit(benchmark::kMillisecond);

// The snowflakes, shields 03 to 34, airliners, braces, arrows, heart, forms and suns: 62 kinds.
std::vector<int32_t> SecondHalfKinds()
{
    std::vector<int32_t> kinds = {233, 234, 235, 425, 426, 427};
    for (int32_t kind = 272; kind <= 317; ++kind)
        kinds.push_back(kind);
    for (int32_t kind = 429; kind <= 438; ++kind)
        kinds.push_back(kind);
    return kinds;
}

void MakeSecondHalfKinds(benchmark::State &state)
{
    RegisterCatalogueOnce();
    const std::vector<int32_t> kinds = SecondHalfKinds();
    int64_t parts = 0;
    for (int32_t kind : kinds)
        parts += TGPExtPolygons(kind).Polygon(0)->PartCount();
    for (auto _ : state)
        for (int32_t kind : kinds) {
            TGPExtPolygons shape(kind);
            benchmark::DoNotOptimize(shape.Polygon(0));
        }
    state.counters["kinds"] = double(kinds.size());
    state.counters["parts"] = double(parts);
    state.counters["per_part"] = benchmark::Counter(
        double(parts), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(MakeSecondHalfKinds)->Unit(benchmark::kMillisecond);

// The kind picker's pictures of all 438 kinds (64 x 64), as the picker draws them when it first
// opens; the start itself makes none of them.
void AllShapeThumbnails(benchmark::State &state)
{
    RegisterCatalogueOnce();
    for (auto _ : state) {
        TGPPolygonBitmaps bitmaps;
        for (int32_t kind = 1; kind < esfMaxForm; ++kind)
            benchmark::DoNotOptimize(bitmaps.Bitmap(kind));
    }
}
BENCHMARK(AllShapeThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

void RoundRectValueChange(benchmark::State &state)
{
    RegisterCatalogueOnce();
    TGPExtPolygons shape(esfRoundRect);
    float value = 20;
    for (auto _ : state) {
        value = value == 20 ? 30 : 20;
        shape.SetAltValue(value);
        benchmark::DoNotOptimize(shape.Current()->InnerRect());
    }
}
BENCHMARK(RoundRectValueChange)->Unit(benchmark::kMicrosecond);

} // namespace
