// The day cell contents frame and the planner rows frame loading a grid field of the first kind,
// shown and hidden (a hidden frame only notes the field), and one selection in the contents list.
// Goals: shown under 1 ms each, hidden under 0.03 ms.
#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "document/OPV_KalPlanerStuff.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void KalFeldInhaltLoad(benchmark::State &state)
{
    const bool gezeigt = state.range(0) != 0;
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    TFraKalFeldInhalt frame;
    frame.InitFrame(kfttTagesfeld, nullptr);
    if (gezeigt)
        frame.show();
    for (auto _ : state)
        frame.SetInfos(&feld);
    state.SetLabel(gezeigt ? "shown" : "hidden");
}
BENCHMARK(KalFeldInhaltLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

void KalFeldInhaltSelect(benchmark::State &state)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    TFraKalFeldInhalt frame;
    frame.InitFrame(kfttTagesfeld, nullptr);
    frame.show();
    frame.SetInfos(&feld);
    int pos = 0;
    for (auto _ : state) {
        frame.CLBInhalte->setCurrentRow(pos);
        pos = (pos + 1) % TagInhaltAnzahl;
    }
}
BENCHMARK(KalFeldInhaltSelect)->Unit(benchmark::kMicrosecond)->UseRealTime();

void KalPlaZeileLoad(benchmark::State &state)
{
    const bool gezeigt = state.range(0) != 0;
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktMonPlaner;
    feld.KalPlaInfos().SetCount(12);
    TFraKalPlaZeile frame;
    if (gezeigt)
        frame.show();
    for (auto _ : state)
        frame.SetInfos(&feld);
    state.SetLabel(gezeigt ? "shown" : "hidden");
}
BENCHMARK(KalPlaZeileLoad)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
