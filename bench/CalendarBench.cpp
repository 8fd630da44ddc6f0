// Dates of a whole year: the holidays of every country and regional unit.
#include "calendar/OPV_Feiertage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace opv;

const TStaat Countries[]
    = {st_DE, st_AT, st_CH, st_LI, st_LU, st_NL, st_BE, st_DK, st_FR, st_PL, st_CZ};

// Computes every holiday's date of a year, then lists the days off of each of the 11 countries
// and 51 regional units.
void BM_HolidayYearAllRegions(benchmark::State &state)
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    std::vector<uint32_t> days;
    int year = 2025;
    for (auto _ : state) {
        feiertage.BerechneDaten(uint16_t(year));
        year = year == 2035 ? 2025 : year + 1;
        for (TStaat staat : Countries) {
            int first, last;
            if (!OrgEinheitenBereich(staat, first, last))
                first = last = OE_XY;
            else
                --first; // the whole country first
            for (int unit = first; unit <= last; ++unit) {
                const TOrgEinheit einheit = unit < 0 || unit == first ? OE_XY : TOrgEinheit(unit);
                days.clear();
                for (int i = 0; i < feiertage.Count(); ++i) {
                    const TFeiertagInfo *info = feiertage.GetDatum(i);
                    if (info->FStaat == staat && info->IstFreierTag(einheit))
                        days.push_back(uint32_t(info->FAktMonat) << 8 | info->FAktTag);
                }
                benchmark::DoNotOptimize(days.data());
            }
        }
    }
}
BENCHMARK(BM_HolidayYearAllRegions)->Unit(benchmark::kMicrosecond);

// Only the dates of the whole collection for one year.
void BM_HolidayDatesOfAYear(benchmark::State &state)
{
    TFeiertage feiertage;
    feiertage.StandardFeiertageAlle();
    int year = 2025;
    for (auto _ : state) {
        feiertage.BerechneDaten(uint16_t(year));
        year = year == 2035 ? 2025 : year + 1;
    }
}
BENCHMARK(BM_HolidayDatesOfAYear)->Unit(benchmark::kMicrosecond);

} // namespace
