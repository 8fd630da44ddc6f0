// The catalogue's builders and generators: every single-outline kind of the first sheet made once,
// one value change of a rounded rectangle (eight parts, path and inner rectangle anew), the kinds
// of each half of the second sheet made once, the pictures of every kind, and the kinds of several
// outlines built into a cleared shape against reading them from their stream.
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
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

// Each of the single-outline kinds made once an iteration, with the number of their parts and the
// time per part.
void MakeKindsOnce(benchmark::State &state, const std::vector<int32_t> &kinds)
{
    RegisterCatalogueOnce();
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

void MakeEverySingleOutlineKind(benchmark::State &state)
{
    std::vector<int32_t> kinds;
    for (int32_t kind = 1; kind <= 217; ++kind)
        if (!IsMultiOutlineForm(kind))
            kinds.push_back(kind);
    MakeKindsOnce(state, kinds);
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
    MakeKindsOnce(state, SecondHalfKinds());
}
BENCHMARK(MakeSecondHalfKinds)->Unit(benchmark::kMillisecond);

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

// The drawn kinds of the second sheet's first half: pictorial symbols, eight-direction arrows,
// marks and badges, stars 101 to 117, flowers, speech bubbles 07 to 16, crosses and sickles, the
// bulb, lens forms, sprig, candle and cartouche.
std::vector<int32_t> DrawnKinds()
{
    std::vector<int32_t> kinds;
    for (auto [first, last] : {std::pair {218, 232},
                               {236, 271},
                               {318, 337},
                               {382, 411},
                               {415, 415},
                               {417, 418},
                               {420, 424}})
        for (int32_t kind = first; kind <= last; ++kind)
            kinds.push_back(kind);
    return kinds;
}

void MakeDrawnKinds(benchmark::State &state)
{
    MakeKindsOnce(state, DrawnKinds());
}
BENCHMARK(MakeDrawnKinds)->Unit(benchmark::kMillisecond);

// The kind picker's pictures of all 438 kinds (64 x 64), as the picker draws them when it first
// opens; the start itself makes none of them.
void EveryKindThumbnail(benchmark::State &state)
{
    RegisterCatalogueOnce();
    for (auto _ : state) {
        TGPPolygonBitmaps bitmaps;
        for (int32_t kind = 1; kind < esfMaxForm; ++kind)
            benchmark::DoNotOptimize(bitmaps.Bitmap(kind));
    }
}
BENCHMARK(EveryKindThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Kinds of several outlines ----

std::vector<int32_t> MultiOutlineKinds()
{
    std::vector<int32_t> kinds;
    for (int32_t kind = 1; kind < esfMaxForm; ++kind)
        if (IsMultiOutlineForm(kind) && ShapeBuilder(kind))
            kinds.push_back(kind);
    return kinds;
}

QByteArray WrittenShape(int32_t Kind)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        TGPExtPolygons(Kind).Write(writer);
    }
    return stream.Bytes();
}

void ReadShape(TGPExtPolygons &Shape, const QByteArray &Bytes)
{
    TMemoryStream stream(Bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    Shape.Read(reader, MaxFileVersion);
}

int64_t PartsOf(int32_t Kind)
{
    const TGPExtPolygons shape(Kind);
    int64_t parts = 0;
    for (int32_t o = 0; o < shape.Count(); ++o)
        parts += shape.Polygon(o)->PartCount();
    return parts;
}

// One kind built into a shape cleared before each build, as the thumbnails and the pickers do.
void BuildMultiOutlineKind(benchmark::State &state)
{
    RegisterCatalogueOnce();
    const int32_t kind = int32_t(state.range(0));
    TGPExtPolygons shape;
    for (auto _ : state) {
        shape.Clear();
        shape.Add(kind);
        benchmark::DoNotOptimize(shape.Current());
    }
    state.counters["parts"] = double(PartsOf(kind));
}

// The same shape read from its written stream.
void ReadMultiOutlineKind(benchmark::State &state)
{
    RegisterCatalogueOnce();
    const QByteArray bytes = WrittenShape(int32_t(state.range(0)));
    TGPExtPolygons shape;
    for (auto _ : state) {
        ReadShape(shape, bytes);
        benchmark::DoNotOptimize(shape.Current());
    }
}

void EveryMultiOutlineKind(benchmark::internal::Benchmark *bench)
{
    RegisterCatalogueOnce();
    for (int32_t kind : MultiOutlineKinds())
        bench->Arg(kind);
}
BENCHMARK(BuildMultiOutlineKind)->Apply(EveryMultiOutlineKind)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadMultiOutlineKind)->Apply(EveryMultiOutlineKind)->Unit(benchmark::kMicrosecond);

// All of them in turn, built and read.
void BuildEveryMultiOutlineKind(benchmark::State &state)
{
    RegisterCatalogueOnce();
    const std::vector<int32_t> kinds = MultiOutlineKinds();
    int64_t parts = 0;
    for (int32_t kind : kinds)
        parts += PartsOf(kind);
    TGPExtPolygons shape;
    for (auto _ : state)
        for (int32_t kind : kinds) {
            shape.Clear();
            shape.Add(kind);
            benchmark::DoNotOptimize(shape.Current());
        }
    state.counters["kinds"] = double(kinds.size());
    state.counters["parts"] = double(parts);
}
BENCHMARK(BuildEveryMultiOutlineKind)->Unit(benchmark::kMillisecond);

void ReadEveryMultiOutlineKind(benchmark::State &state)
{
    RegisterCatalogueOnce();
    std::vector<QByteArray> streams;
    for (int32_t kind : MultiOutlineKinds())
        streams.push_back(WrittenShape(kind));
    TGPExtPolygons shape;
    for (auto _ : state)
        for (const QByteArray &bytes : streams) {
            ReadShape(shape, bytes);
            benchmark::DoNotOptimize(shape.Current());
        }
}
BENCHMARK(ReadEveryMultiOutlineKind)->Unit(benchmark::kMillisecond);

// Their 64 x 64 thumbnails, each built into a cleared shape and drawn as the catalogue draws it.
void MultiOutlineThumbnails(benchmark::State &state)
{
    RegisterCatalogueOnce();
    const std::vector<int32_t> kinds = MultiOutlineKinds();
    TGPExtPolygons shape;
    for (auto _ : state)
        for (int32_t kind : kinds) {
            shape.Clear();
            shape.Add(kind);
            const std::unique_ptr<QImage> thumbnail = shape.CreateBitmap(64, 64);
            benchmark::DoNotOptimize(thumbnail.get());
        }
}
BENCHMARK(MultiOutlineThumbnails)->Unit(benchmark::kMillisecond);

} // namespace
