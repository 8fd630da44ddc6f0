// The holiday dialog opened on Germany: the form built, the dates of the year computed and the
// list of the country's holidays filled, as the user meets it.
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "controls/MyComboBox.h"
#include "dialogs/data/OPV_FeiertageDlg.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void BM_FeiertageDlgDeutschland(benchmark::State &State)
{
    Feiertage().Clear();
    Feiertage().StandardFeiertageAlle();
    Optionen().FeierStaat = st_DE;
    const int32_t jahr = CurrentDate().Year;
    int schritt = 0;
    for (auto _ : State) {
        // Another year each time, so that every opening computes the dates.
        CurrentDate().Year = 2026 + (schritt++ % 2);
        TDlgFeiertage dialog;
        dialog.Starte();
        benchmark::DoNotOptimize(dialog.LBListe->count());
    }
    CurrentDate().Year = jahr;
    Feiertage().Clear();
}
BENCHMARK(BM_FeiertageDlgDeutschland)->Unit(benchmark::kMillisecond);

} // namespace
