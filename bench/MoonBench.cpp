// Sun and moon times of a year at one place and the moon phases of a century.
#include "base/DateTime.h"
#include "calendar/OPV_Moonstuff.h"

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Rise and set of sun and moon for every day of a year at Kassel.
void BM_RiseAndSetYear(benchmark::State &state)
{
    const TDateTime first = EncodeDate(2025, 1, 1);
    for (auto _ : state) {
        for (int day = 0; day < 365; ++day) {
            const TDateTime start = LokaleMitternacht(first + day, 0);
            for (const TGestirn body : {gSonne, gMond})
                for (const TEreignis event : {eAufgang, eUntergang}) {
                    try {
                        benchmark::DoNotOptimize(AufUntergang(body, event, -9.483, 51.317, start));
                    } catch (const E_NoRiseSet &) {
                    }
                }
        }
    }
}
BENCHMARK(BM_RiseAndSetYear)->Unit(benchmark::kMillisecond);

// Every phase of 2000-2100 (about 5000), computed afresh.
void BM_MoonPhasesCentury(benchmark::State &state)
{
    for (auto _ : state) {
        double last = 0;
        for (int k = 0; k < 1250; ++k)
            for (int kind = 0; kind < 4; ++kind)
                last = Mondphase(kind, k);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_MoonPhasesCentury)->Unit(benchmark::kMillisecond);

} // namespace
