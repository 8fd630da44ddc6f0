// Grid fields of a document's size written to and read back from a memory stream, as saving and
// opening a layout does with them, and a year overview painted.
#include "BenchSeiten.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace opv;

// 200 grid fields in every kind, each with its kind's standard values.
std::vector<std::unique_ptr<TFeldKalender>> FeldKalenderBenchFelder()
{
    std::vector<std::unique_ptr<TFeldKalender>> felder;
    for (int i = 0; i < 200; ++i) {
        auto feld = std::make_unique<TFeldKalender>(nullptr, float(i), float(2 * i), nullptr);
        feld->FKalenderType = TKalenderType(i % KalenderTypeAnzahl);
        feld->StandardWerte();
        felder.push_back(std::move(feld));
    }
    return felder;
}

void FeldKalenderRoundTrip(benchmark::State &State)
{
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    const auto felder = FeldKalenderBenchFelder();
    qint64 bytes = 0;
    for (auto _ : State) {
        TMemoryStream stream;
        {
            TWriter writer(stream, LayoutStreamBufferSize);
            for (const auto &feld : felder)
                feld->_Write(writer);
        }
        bytes = stream.Size();
        stream.SetPosition(0);
        TReader reader(stream, LayoutStreamBufferSize);
        for (size_t i = 0; i < felder.size(); ++i) {
            reader.ReadInteger();
            TFeldKalender feld(nullptr, 0, 0, nullptr);
            feld._Read(reader);
            benchmark::DoNotOptimize(feld.FKalenderType);
        }
    }
    State.counters["BytesPerField"] = double(bytes) / double(felder.size());
}
BENCHMARK(FeldKalenderRoundTrip)->Unit(benchmark::kMillisecond);

// The parts of the round trip: making 200 new fields, and writing them.
void FeldKalenderNeu(benchmark::State &State)
{
    for (auto _ : State)
        for (int i = 0; i < 200; ++i) {
            TFeldKalender feld(nullptr, 0, 0, nullptr);
            benchmark::DoNotOptimize(feld.FKalenderType);
        }
}
BENCHMARK(FeldKalenderNeu)->Unit(benchmark::kMillisecond);

void FeldKalenderSchreiben(benchmark::State &State)
{
    const auto felder = FeldKalenderBenchFelder();
    for (auto _ : State) {
        TMemoryStream stream;
        TWriter writer(stream, LayoutStreamBufferSize);
        for (const auto &feld : felder)
            feld->_Write(writer);
    }
}
BENCHMARK(FeldKalenderSchreiben)->Unit(benchmark::kMillisecond);

// A year overview of twelve months in three columns filling an A4 landscape page, painted into
// a screen picture at 100 % zoom (96 pixels per inch).
void FeldKalenderJahresuebersicht(benchmark::State &State)
{
    constexpr float pixelProEinheit = 96.0f / 254.0f;
    constexpr float breite = 2770;
    constexpr float hoehe = 1900;
    CurrentDate() = TCurrentDate {2027, 1, 1, 20, 1};
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktMonateBlock1;
    feld.StandardWerte();
    feld.FMB1SpaBreiten = TSpaBreiten(State.range(0));
    QImage bild = bench::SeitenBild(breite, hoehe, pixelProEinheit);
    for (auto _ : State) {
        bild.fill(Qt::white);
        QPainter painter(&bild);
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        feld.PaintKalender(&g, TGPRectF {0, 0, breite, hoehe});
    }
    State.SetLabel(State.range(0) == sbUeberlappend ? "12-month overview painted, running weeks"
                                                    : "12-month overview painted");
}
BENCHMARK(FeldKalenderJahresuebersicht)
    ->Arg(sbNotwendig)
    ->Arg(sbUeberlappend)
    ->Unit(benchmark::kMillisecond);

} // namespace
