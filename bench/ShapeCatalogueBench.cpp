// The catalogue's builders and generators: every single-outline kind of the first sheet made once,
// and one value change of a rounded rectangle (eight parts, path and inner rectangle anew).
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <benchmark/benchmark.h>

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
