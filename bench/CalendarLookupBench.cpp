// The per-day holiday lookup as a calendar page asks it: every day of a leap year with four
// holiday selections, and the rebuild of the lookup when the year or the selection changes.
#include "base/DateTime.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Germany limited to Bavaria with other regions shown, Austria, Switzerland limited to Zurich,
// France: several countries and several units at once, the costliest texts.
TLayoutFeiertage &VierAuswahlen()
{
    static TLayoutFeiertage auswahl;
    static bool fertig = false;
    if (!fertig) {
        Feiertage().Clear();
        Feiertage().StandardFeiertageAlle();
        auto waehle = [](int index, TStaat staat, TOrgEinheit einheit) {
            TLHFeiertagInfo &info = auswahl.GetInfo(index);
            info.FAnzStaat = staat;
            info.FNurOrgEinh = einheit != OE_XY;
            info.FAnzOrgEinh = einheit;
            info.FAnzAndere = einheit != OE_XY;
        };
        waehle(0, st_DE, DE_BY);
        waehle(1, st_AT, OE_XY);
        waehle(2, st_CH, CH_ZH);
        waehle(3, st_FR, OE_XY);
        SetAktLayoutFeiertage(&auswahl);
        fertig = true;
    }
    return auswahl;
}

void BM_LookupBuildYear(benchmark::State &state)
{
    const TLayoutFeiertage &auswahl = VierAuswahlen();
    for (auto _ : state) {
        FTHFeiertage().Update(auswahl, 2024, true);
        benchmark::DoNotOptimize(FTHFeiertage().Count());
    }
}
BENCHMARK(BM_LookupBuildYear)->Unit(benchmark::kMicrosecond);

// What a calendar field asks per day cell: texts, working day, highlighting.
void BM_LookupDays366(benchmark::State &state)
{
    VierAuswahlen();
    AktualisiereFeiertage(2024, true);
    const QString trenner = QStringLiteral(" / ");
    for (auto _ : state) {
        int arbeitstage = 0;
        qsizetype laenge = 0;
        for (QDate tag(2024, 1, 1); tag.year() == 2024; tag = tag.addDays(1)) {
            const auto t = uint16_t(tag.day());
            const auto m = uint16_t(tag.month());
            laenge += FeiertagText(t, m, trenner).size();
            laenge += SondertagText(t, m, trenner).size();
            arbeitstage += FTHFeiertage().IstArbeitstag(t, m) ? 1 : 0;
            arbeitstage += IstHervorgehoben(t, m, 2024) ? 1 : 0;
        }
        benchmark::DoNotOptimize(arbeitstage);
        benchmark::DoNotOptimize(laenge);
    }
    state.SetItemsProcessed(state.iterations() * 366);
}
BENCHMARK(BM_LookupDays366)->Unit(benchmark::kMicrosecond);

} // namespace
