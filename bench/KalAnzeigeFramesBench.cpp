// The heads, grid, empty cells and name frames loading a month block field, shown and hidden
// (hidden frames only note that they must load). The name frames refill their style list for
// the font's family on every load.
#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/OPV_Frame_KalGitter.h"
#include "dialogs/fields/OPV_Frame_KalKoepfe.h"
#include "dialogs/fields/OPV_Frame_KalLeereZellen.h"
#include "dialogs/fields/OPV_Frame_KalNamen.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

template<class TFrame> void AnzeigeFrameLoad(benchmark::State &state)
{
    const bool sichtbar = state.range(0) != 0;
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktMonatBlock1;
    TFrame frame;
    if (sichtbar) {
        frame.show();
        QApplication::processEvents();
    }
    for (auto _ : state)
        frame.SetInfos(&feld);
    state.SetLabel(sichtbar ? "visible" : "hidden");
}
BENCHMARK(AnzeigeFrameLoad<TFraKalSpaltenKoepfe>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnzeigeFrameLoad<TFraKalGitter>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnzeigeFrameLoad<TFraKalLeereZellen>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnzeigeFrameLoad<TFraKalWochentage>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnzeigeFrameLoad<TFraKalMonatsnamen>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
