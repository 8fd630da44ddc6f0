// The week calendar: a field filling an A4 landscape page painted into a screen picture at 100 %
// zoom, each kind, and the field's record written and read in memory.
#include "BenchSeiten.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// 96 pixels per inch: 0.378 pixels per tenth of a millimetre.
constexpr float WoKalBenchPixelProEinheit = 96.0f / 254.0f;
// In tenths of a millimetre: 277 by 190 mm, an A4 landscape page less 10 mm on each side. At the
// scale above that is about 1047 by 718 pixels.
constexpr float WoKalBenchBreite = 2770;
constexpr float WoKalBenchHoehe = 1900;

std::unique_ptr<TFeldWochenKal> WoKalBenchFeld(TWoKalType Typ)
{
    // A fixed current date keeps the painted week independent of the day of the run.
    CurrentDate() = TCurrentDate {2027, 5, 17, 20, 1};
    auto feld = std::make_unique<TFeldWochenKal>(nullptr, nullptr, 0, 0);
    feld->FKalenderType = Typ;
    feld->FTagZS2Zeiten = true;
    feld->FZweiSpalten = Typ == wktWocheVert;
    feld->FNurDatumsfeld = false;
    feld->StandardWerte();
    // Set again because StandardWerte runs in between; the flag is off whatever the defaults put
    // there.
    feld->FNurDatumsfeld = false;
    return feld;
}

void BM_WochenKalSeite(benchmark::State &State)
{
    const auto feld = WoKalBenchFeld(TWoKalType(State.range(0)));
    QImage bild = bench::SeitenBild(WoKalBenchBreite, WoKalBenchHoehe, WoKalBenchPixelProEinheit);
    for (auto _ : State) {
        bild.fill(Qt::white);
        // Made anew in each pass and ended with it, so the next fill does not touch a picture
        // still being painted on.
        QPainter painter(&bild);
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        feld->PaintKalender(&g, TGPRectF {0, 0, WoKalBenchBreite, WoKalBenchHoehe}, true);
    }
    State.SetLabel(WoKalTypeCaption(TWoKalType(State.range(0))).toStdString());
}
// Both ends of the range are included, so the types between these two must have consecutive
// values.
BENCHMARK(BM_WochenKalSeite)
    ->DenseRange(wktWocheHorz, wktHWocheVert)
    ->Unit(benchmark::kMillisecond);

void BM_WochenKalDatensatz(benchmark::State &State)
{
    // Holds the current layout and file versions for the whole benchmark, over writing and
    // reading.
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    const auto feld = WoKalBenchFeld(wktWocheHorz);
    QByteArray bytes;
    for (auto _ : State) {
        TMemoryStream schreiben;
        {
            TWriter writer(schreiben, LayoutStreamBufferSize);
            feld->_Write(writer);
        }
        bytes = schreiben.Bytes();
        TMemoryStream lesen(bytes);
        TFeldWochenKal gelesen(nullptr, nullptr, 0, 0);
        {
            TReader reader(lesen, LayoutStreamBufferSize);
            // The written record starts with an integer that _Read does not take itself. Without
            // this call the values after it would be read out of step.
            reader.ReadInteger();
            gelesen._Read(reader);
        }
        benchmark::DoNotOptimize(gelesen.FKalenderType);
    }
    State.counters["Bytes"] = double(bytes.size());
}
BENCHMARK(BM_WochenKalDatensatz)->Unit(benchmark::kMicrosecond);

} // namespace
