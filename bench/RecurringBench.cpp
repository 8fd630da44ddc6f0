// Occurrences of many recurring appointments over a calendar's three years.
#include "base/DateTime.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// 300 appointments spread over the seven rules, some with holiday exclusions, calculated afresh
// for three years each time.
void BM_RecurringOccurrences300(benchmark::State &state)
{
    Feiertage().Clear();
    Feiertage().StandardFeiertageAlle();
    BerechneFeiertage(2025, true);
    TWTermine termine;
    for (int i = 0; i < 300; ++i) {
        auto *info = new TWTerminInfo(StandardGruppe());
        info->FText = QStringLiteral("Termin %1").arg(i);
        info->FArt = TWTerminArt(i % 7);
        info->FXValue = 1 + i % 4;
        info->FWTag = uint16_t(1 + i % 7);
        info->FTag = uint16_t(1 + i % 28);
        info->FMonat = uint16_t(1 + i % 12);
        info->FStartDatum = EncodeDate(2024, 1 + i % 12, 1 + i % 28);
        info->FAusgAnFT = i % 3 == 0;
        info->FGanztaegig = i % 2 == 0;
        info->FBeginn = (i % 24) / 24.0;
        termine.AddInfo(info);
    }
    size_t count = 0;
    for (auto _ : state) {
        termine.ResetBerechnung();
        termine.BerechneTermine(st_DE, OE_XY, StandardGruppe(), 2025, 2027, true);
        count = termine.BerechTage().size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["occurrences"] = double(count);
}
BENCHMARK(BM_RecurringOccurrences300)->Unit(benchmark::kMillisecond);

} // namespace
