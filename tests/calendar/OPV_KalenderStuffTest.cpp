/*
 * Checks the calendar's arithmetic and texts: weekdays, ISO weeks, shifting of dates, names in
 * many languages, Easter and the days that hang on it, and the built-in special days. Chosen edge
 * cases stand beside tables computed independently, which FixtureLines loads and the tests walk
 * line by line. Dates are compared as "MM-DD" through MonthDay. The first day of the week is a
 * global setting, so a test that changes it has to put Monday back.
 */
#include "calendar/OPV_KalenderStuff.h"

#include "base/Exceptions.h"
#include "base/SortList.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <map>

using namespace opv;

namespace {

// Restores the locale's first day of the week after a test changed it.
struct ErsterWochentagGuard
{
    // Sets the first weekday for one scope. The destructor always sets 0, Monday, and not the
    // value found before, so guards should follow one another and not be nested.
    explicit ErsterWochentagGuard(uint8_t value) { SetErsterWochentag(value); }
    ~ErsterWochentagGuard() { SetErsterWochentag(0); }
};

// Returns the lines that are neither empty nor start with "#". A file that does not open is
// reported without ending the test, so callers have to check the number of lines before relying on
// them.
QStringList FixtureLines(const char *name)
{
    QFile file(test::FixturePath(QStringLiteral("calendar/") + QLatin1String(name)));
    // ASSERT cannot be used here, as it returns without a value and this function has to return a
    // list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name;
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (!line.startsWith(QLatin1Char('#')) && !line.isEmpty())
            lines << line;
    }
    return lines;
}

// Takes the day first but prints the month first, both with two digits: 5 and 3 give "03-05". The
// outputs 0 and 0 of a failed calculation would give "00-00".
QString MonthDay(uint16_t day, uint16_t month)
{
    return QStringLiteral("%1-%2")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString MonthDay(TDateTime date)
{
    const QDate d = DateTimeToDate(date);
    return MonthDay(uint16_t(d.day()), uint16_t(d.month()));
}

} // namespace

// ---- Weekday conventions -------------------------------------------------------------------

TEST(Weekdays, TheFourCountsOfOneDay)
{
    // The same Sunday is 1 when counting from Sunday as 1, 7 when counting from Monday as 1, and 6
    // when counting from Monday as 0. Mixing these up shifts a calendar by a day.
    const QDate sunday(2025, 3, 30);
    EXPECT_EQ(DayOfWeek(sunday), 1);
    EXPECT_EQ(IsoWochentag(sunday), 7);
    EXPECT_EQ(WochentagAbMontag(30, 3, 2025), 6);
    const QDate saturday(2025, 3, 29);
    EXPECT_EQ(DayOfWeek(saturday), 7);
    EXPECT_EQ(IsoWochentag(saturday), 6);
}

TEST(Weekdays, GermanLocaleStartsOnMonday)
{
    LeseErsterWochentag(QLocale(QLocale::German, QLocale::Germany));
    // The value counts from Monday as 0, so the Sunday start of the United States is 6.
    EXPECT_EQ(ErsterWochentag(), 0);
    LeseErsterWochentag(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ErsterWochentag(), 6);
    // The reading above has changed the global setting, and no guard is in use here.
    SetErsterWochentag(0);
}

TEST(Weekdays, IndexFollowsTheFirstDay)
{
    {
        ErsterWochentagGuard guard(6);
        // With weeks starting on Sunday, a Sunday takes column 0. WochentagAbMontag ignores the
        // setting and still says 6, and WoTagIndexAbsolut goes the other way, from column 0 back
        // to weekday 6.
        EXPECT_EQ(WochentagIndex(30, 3, 2025), 0);
        EXPECT_EQ(WochentagAbMontag(30, 3, 2025), 6);
        EXPECT_EQ(WoTagIndexAbsolut(0), 6);
    }
    {
        ErsterWochentagGuard guard(5); // Saturday
        // Saturday is column 0, Sunday 1 and Monday 2. Subtracting the start gives 0 - 5 = -5,
        // which has to wrap round by 7 to reach 2.
        EXPECT_EQ(WochentagIndex(31, 3, 2025), 2) << "a Monday";
        EXPECT_EQ(WochentagAbMontag(31, 3, 2025), 0);
    }
}

// ---- Weeks and days ------------------------------------------------------------------------

struct WeekCase
{
    // Plain int, so that the cases can be written as bare numbers; the test narrows them to
    // uint16_t when it calls.
    int day, month, year, week;
};
class IsoWeekTest : public ::testing::TestWithParam<WeekCase>
{
};
TEST_P(IsoWeekTest, NumberOfTheDay)
{
    const WeekCase c = GetParam();
    EXPECT_EQ(KalenderWoche(uint16_t(c.day), uint16_t(c.month), uint16_t(c.year)), c.week);
}
// The days around New Year are where week and year part. 1 January 2021 is a Friday and still in
// week 53 of 2020, while 31 December 2024 is a Tuesday and already in week 1 of 2025. 3 and 4
// January 2027 are the Sunday and Monday on which week 53 gives way to week 1.
INSTANTIATE_TEST_SUITE_P(Boundaries,
                         IsoWeekTest,
                         ::testing::Values(WeekCase {1, 1, 2021, 53},
                                           WeekCase {31, 12, 2024, 1},
                                           WeekCase {4, 1, 2021, 1},
                                           WeekCase {28, 12, 2026, 53},
                                           WeekCase {1, 1, 2027, 53},
                                           WeekCase {3, 1, 2027, 53},
                                           WeekCase {4, 1, 2027, 1}));

TEST(Weeks, BeginOfWeek)
{
    // Week 1 of 2021 starts on 4 January, and 52 weeks later is 3 January 2022. A week number the
    // year does not have thus runs on into the next year and is not refused.
    EXPECT_EQ(KalenderWocheBeginn(53, 2021), QDate(2022, 1, 3)) << "2021 has 52 weeks";
    EXPECT_EQ(KalenderWocheBeginn(53, 2026), QDate(2026, 12, 28));
    EXPECT_EQ(KalenderWocheBeginn(1, 2025), QDate(2024, 12, 30));
    // Number 0 gives the Monday that 53 would: 30 December 2024 plus 52 weeks is 29 December 2025.
    EXPECT_EQ(KalenderWocheBeginn(0, 2025), QDate(2025, 12, 29)) << "impossible number";
    // The week starts on 30 December 2024 but counts for January, so the month is not simply that
    // of its Monday.
    EXPECT_EQ(KalenderWocheMonat(1, 2025), 1);
    EXPECT_EQ(KalenderWocheMonat(53, 2026), 12);
    uint16_t d, m, y;
    DatumAusKalenderWoche(2025, 1, 1, d, m, y);
    EXPECT_EQ(QDate(y, m, d), QDate(2024, 12, 30));
    // The third argument counts weekdays from Monday as 1, so 7 is the Sunday that ends the week
    // begun on 28 December 2026.
    DatumAusKalenderWoche(2026, 53, 7, d, m, y);
    EXPECT_EQ(QDate(y, m, d), QDate(2027, 1, 3));
}

TEST(Days, YearAndMonthLengths)
{
    EXPECT_EQ(TagDesJahres(2024, 12, 31), 366);
    // 31 days of January, 28 of February and 1 make 60. The arguments run year, month, day here,
    // and month, year in TageImMonat.
    EXPECT_EQ(TagDesJahres(2025, 3, 1), 60);
    // A year divisible by 100 is a common year unless 400 divides it too, which is why 1900 has 28
    // days and 2000 has 29.
    EXPECT_EQ(TageImMonat(2, 1900), 28);
    EXPECT_EQ(TageImMonat(2, 2000), 29);
    EXPECT_EQ(TageImMonat(2, 2024), 29);
    EXPECT_EQ(TageImMonat(4, 2025), 30);
}

TEST(Days, Shifting)
{
    uint16_t d = 30, m = 12, y = 2024;
    // Day, month and year are both input and output. The second call therefore starts from 2
    // January 2025 and has to arrive at the first date again.
    DatumPlusTage(d, m, y, 3);
    EXPECT_EQ(QDate(y, m, d), QDate(2025, 1, 2));
    DatumMinusTage(d, m, y, 3);
    EXPECT_EQ(QDate(y, m, d), QDate(2024, 12, 30));
    uint16_t nd, nm, ny;
    // The month forms leave their input alone and write to separate outputs. A day the target
    // month lacks becomes its last day: 31 January gives 29 February in 2024 and 28 February in
    // 2025.
    DatumPlusMonate(31, 1, 2024, 1, nd, nm, ny);
    EXPECT_EQ(QDate(ny, nm, nd), QDate(2024, 2, 29));
    DatumPlusMonate(31, 1, 2025, 1, nd, nm, ny);
    EXPECT_EQ(QDate(ny, nm, nd), QDate(2025, 2, 28));
    // Twelve months back from March 2025 is March 2024, three more make December 2023.
    DatumPlusMonate(15, 3, 2025, -15, nd, nm, ny);
    EXPECT_EQ(QDate(ny, nm, nd), QDate(2023, 12, 15));
    DatumVerschieben(1, 3, 2024, -1, nd, nm, ny);
    EXPECT_EQ(QDate(ny, nm, nd), QDate(2024, 2, 29));
    // An input that is no date is an error and is not carried over into March.
    EXPECT_THROW(DatumVerschieben(30, 2, 2024, 1, nd, nm, ny), EConvertError);
}

// ---- Texts ---------------------------------------------------------------------------------

TEST(Texts, NumbersAndRomanNumerals)
{
    EXPECT_EQ(TagText(0, tfZahl), "??");
    EXPECT_EQ(TagText(32, tfZahl), "??");
    EXPECT_EQ(TagText(5, tfZahl0), "05");
    EXPECT_EQ(TagText(14, tfZahlR), "XIV");
    // 99 is written as 90 and 9, and not as one taken from a hundred; 49 below follows the same
    // rule.
    EXPECT_EQ(ZahlText(99, tfZahlR), "XCIX");
    EXPECT_EQ(RoemischeZahl(100), "C");
    EXPECT_EQ(RoemischeZahl(49), "XLIX");
    EXPECT_EQ(RoemischeZahl(0), "");
    EXPECT_EQ(JahrRoemisch(2000), "MM");
    EXPECT_EQ(JahrRoemisch(2025), "MMXXV");
    EXPECT_EQ(JahrRoemisch(2100), "MMC");
    EXPECT_EQ(TagMonatText(5, 3), "05.03.");
    // The first flag adds the month, the second the leading zeros.
    EXPECT_EQ(TagMonatKurzText(5, 3, true, false), "5.3.");
    EXPECT_EQ(TagMonatKurzText(5, 3, true, true), "05.03.");
    EXPECT_EQ(TagMonatKurzText(5, 3, false, false), "5.");
}

TEST(Texts, MonthTexts)
{
    EXPECT_EQ(MonatText(14, StandardSprachenInfo(), mfRoemP, false, mnKomplett), "II.");
    // The upper-case form has to include the umlaut, and the cut to three letters counts
    // characters, not bytes.
    EXPECT_EQ(MonatText(3, StandardSprachenInfo(), mfName, true, mnKurz3), "MÄR");
    EXPECT_EQ(MonatName(12), "Dezember");
    EXPECT_EQ(MonatZahlText(3, tfZahl0), "03.");
    EXPECT_EQ(MonatZahlText(9, tfZahlR), "IX.");
    EXPECT_EQ(MonatZahlText(9, tfZahl), "9.");
    TSprachenInfo info;
    // Three languages on two rows: the first row takes two names joined by the standard "/", the
    // second row the third. Rows are separated by "\n\r", in that order.
    info.siSprachen = 3;
    info.siSprache = {2, 3, 4, 0, 0, 0, 0, 0};
    info.siZeilen = 2;
    EXPECT_EQ(MonatText(1, info, mfName, false, mnKomplett),
              QStringLiteral("Januar/January\n\rJanvier"));
}

TEST(Texts, RowsShareNamesDifferentlyForMonthsAndWeekdays)
{
    TSprachenInfo info;
    // Five languages are counted, not five slots: the fifth one, 6, stands in the seventh slot.
    info.siSprachen = 5;
    info.siSprache = {2, 0, 3, 1, 4, 5, 6, 0}; // slots with 0 and 1 are passed over
    info.siZeilen = 3;
    info.siTrenner = QStringLiteral(", ");
    // Five names on three rows are shared out as 3, 1, 1 for months and as 2, 2, 1 for weekdays.
    // Both patterns are expected, so the two functions cannot simply share one rule.
    EXPECT_EQ(MonatText(5, info, mfName, false, mnKomplett),
              QStringLiteral("Mai, May, Mai\n\rMaggio\n\rMayo"));
    EXPECT_EQ(WoTagText(0, info, tnKomplett, false),
              QStringLiteral("Montag, Monday\n\rLundi, Lunedì\n\rLunes"));
}

TEST(Texts, WeekdayNames)
{
    // Weekdays count from Monday as 0 here, while months count from 1.
    EXPECT_EQ(WoTagName(0), "Montag");
    EXPECT_EQ(WoTagName(6, true), "SONNTAG");
    EXPECT_EQ(WoTagNameDeutsch(5), "Samstag");
    EXPECT_EQ(WoTagSprachName(15, tnKomplett, 3), "Jovis");
    EXPECT_EQ(WoTagSprachName(42, tnKurz2, 6), "Su");
    // A language without names of the kind asked for gives an empty text and not the German name.
    EXPECT_EQ(WoTagSprachName(36, tnKomplett, 0), "") << "Austrian has month names only";
    EXPECT_EQ(MonatSprachName(36, mnKomplett, 1), "Jänner");
    EXPECT_EQ(MonatSprachName(36, mnKomplett, 2), "Feber");
    EXPECT_EQ(MonatSprachName(16, mnKomplett, 12), "Christmond");
    EXPECT_EQ(MonatSprachName(33, mnKomplett, 1), "") << "Kölsch has weekday names only";
    EXPECT_EQ(MonatSprachName(1, mnKomplett, 1), "") << "placeholder";
}

TEST(Texts, EveryLanguageHasCompleteNames)
{
    for (int language = SpracheErste; language <= SpracheLetzte; ++language) {
        // Names and sets are checked against each other in both directions: a language in the set
        // must have every name, and one outside it must have none.
        const bool months = MonatSprachen().Contains(TSpracheBit(language));
        const bool days = TagSprachen().Contains(TSpracheBit(language));
        EXPECT_TRUE(months || days) << language;
        for (int month = 1; month <= 12; ++month)
            EXPECT_EQ(MonatSprachName(language, mnKomplett, month).isEmpty(), !months)
                << language << " " << month;
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(WoTagSprachName(language, tnKomplett, day).isEmpty(), !days)
                << language << " " << day;
    }
}

TEST(Texts, WeekTexts)
{
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfNurZahl), "1");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfNurZahl0), "01");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfKW), "KW 1");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfKW0), "KW 01");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfWoche), "1. Woche");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfWoche0), "01. Woche");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfZahlKW), "1. KW");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, kwfZahl0KW), "01. KW");
    EXPECT_EQ(KalenderWocheText(5, 1, 2025, 99), "??");
}

TEST(Texts, BreakMarksAreRemoved)
{
    // Both marks go, also where they stand side by side.
    EXPECT_EQ(OhneTrennzeichen(QStringLiteral("Va¬len¦¬tins¬tag")), "Valentinstag");
}

TEST(Languages, ListsOfferOnlyLanguagesWithNames)
{
    TStrings days;
    FuelleTagSprachen(days, false, false);
    // The number has to be changed along with the tables whenever a language gains or loses its
    // weekday names; the same holds for the 36 of the months.
    EXPECT_EQ(days.Count(), 40);
    EXPECT_EQ(days.IndexOf(QStringLiteral("Österreichisch")), -1);
    TStrings months;
    FuelleMonatSprachen(months, false, false);
    EXPECT_EQ(months.Count(), 36);
    for (const char *dialect :
         {"Kölsch", "Schwäbisch", "Schweizerdeutsch", "Bairisch", "Plattdüütsch"})
        EXPECT_EQ(months.IndexOf(QString::fromUtf8(dialect)), -1) << dialect;
    // Sorted by name without regard to case.
    for (int i = 1; i < months.Count(); ++i)
        EXPECT_LE(QString::compare(months.Strings(i - 1), months.Strings(i), Qt::CaseInsensitive),
                  0);
    TStrings both;
    FuelleMonatSprachen(both, true, true);
    // The 36 languages and two extra entries, which stand at the top outside the sorting.
    ASSERT_EQ(both.Count(), 38);
    EXPECT_EQ(both.Strings(0), "(wie Grundeinstellung)");
    // The object slot holds a number in the shape of a pointer and must not be followed. The two
    // extra entries carry 1 and 0, the values that the texts above pass over as languages.
    EXPECT_EQ(reinterpret_cast<intptr_t>(both.Objects(0)), 1);
    EXPECT_EQ(both.Strings(1), "<Keine ausgewählt>");
    EXPECT_EQ(reinterpret_cast<intptr_t>(both.Objects(1)), 0);
}

// ---- Movable feasts ------------------------------------------------------------------------

TEST(Easter, KnownYears)
{
    // 1954 and 1981 are years for which the plain Gauss formula gives a Sunday one week too late.
    // 2285 has the earliest possible date, 22 March, and 1000 falls under the Julian calendar.
    const std::map<int, QString> known {{2024, "03-31"}, {2025, "04-20"}, {2019, "04-21"},
                                        {1981, "04-19"}, {1954, "04-18"}, {2285, "03-22"},
                                        {1000, "03-31"}};
    for (const auto &[year, date] : known) {
        uint16_t d, m;
        OsterSonntag(year, d, m);
        EXPECT_EQ(MonthDay(d, m), date) << year;
    }
    // Start values other than 0 make sure the function really writes the zeros. 325 and 2499 lie
    // directly outside the range covered.
    uint16_t d = 1, m = 1;
    OsterSonntag(325, d, m);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(m, 0);
    OsterSonntag(2499, d, m);
    EXPECT_EQ(d, 0);
    // The form that returns a date has no room for "none" and throws instead.
    EXPECT_THROW(OsterSonntagDatum(2499), EConvertError);
}

TEST(Easter, DerivedFeasts2025)
{
    // Counted from Easter Sunday, 20 April 2025: 46 days before, 2 before, then 39, 49 and 60 days
    // after.
    EXPECT_EQ(MonthDay(AschermittwochDatum(2025)), "03-05");
    EXPECT_EQ(MonthDay(KarfreitagDatum(2025)), "04-18");
    EXPECT_EQ(MonthDay(ChristiHimmelfahrtDatum(2025)), "05-29");
    EXPECT_EQ(MonthDay(PfingstsonntagDatum(2025)), "06-08");
    EXPECT_EQ(MonthDay(FronleichnamDatum(2025)), "06-19");
    uint16_t d, m;
    Fronleichnam(2025, d, m);
    EXPECT_EQ(MonthDay(d, m), "06-19");
}

// Easter of every year the rule covers, Advent and the clock change against dateutil and the
// tz database (tests/fixtures/calendar/make_easter_table.py).
TEST(Easter, AgreesWithDateutilFrom326To2498)
{
    const QStringList lines = FixtureLines("easter_advent.txt");
    // 2173 lines, one for each year. A missing or shortened table ends the test here.
    ASSERT_EQ(lines.size(), 2498 - 326 + 1);
    int adventYears = 0, summerYears = 0;
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 5);
        const int year = f[0].toInt();
        uint16_t d, m;
        OsterSonntag(year, d, m);
        ASSERT_EQ(MonthDay(d, m), f[1]) << year;
        // The fields are year, Easter, first Advent, start and end of summer time. A "-" means
        // that the table gives no date for that year, so nothing is compared.
        if (f[2] != QLatin1String("-")) {
            ASSERT_EQ(MonthDay(ErsterAdvent(year)), f[2]) << year;
            EXPECT_EQ(MonthDay(TotensonntagDatum(year)), MonthDay(ErsterAdvent(year) - 7)) << year;
            ++adventYears;
        }
        if (f[3] != QLatin1String("-")) {
            EXPECT_EQ(MonthDay(SommerzeitBeginn(year)), f[3]) << year;
            EXPECT_EQ(MonthDay(SommerzeitEnde(year)), f[4]) << year;
            ++summerYears;
        }
    }
    // The counters prove that the comparisons took place: 916 years of Advent and 57 of summer
    // time. A table full of "-" would otherwise pass unnoticed.
    EXPECT_EQ(adventYears, 2498 - 1583 + 1);
    EXPECT_EQ(summerYears, 2037 - 1981 + 1);
}

TEST(Advent, KnownYears)
{
    // 3 December and 27 November are the latest and the earliest dates the first Advent can have.
    EXPECT_EQ(MonthDay(ErsterAdvent(2023)), "12-03");
    EXPECT_EQ(MonthDay(ErsterAdvent(2022)), "11-27");
    EXPECT_EQ(MonthDay(ErsterAdvent(2025)), "11-30");
    uint16_t d, m;
    SommerzeitBeginnTM(2025, d, m);
    EXPECT_EQ(MonthDay(d, m), "03-30");
    SommerzeitEndeTM(2025, d, m);
    EXPECT_EQ(MonthDay(d, m), "10-26");
    // In 1995 summer time still ended in September, so the rule for the end depends on the year.
    SommerzeitEndeTM(1995, d, m);
    EXPECT_EQ(MonthDay(d, m), "09-24");
}

TEST(Advent, NthSunday)
{
    uint16_t d, m;
    // The start day counts if it is a Sunday: 31 August, 7 and 14 September 2025. In 2024 it is a
    // Saturday, so counting begins on 1 September and the third Sunday is the 15th.
    NterSonntag(3, 31, 8, 2025, d, m);
    EXPECT_EQ(MonthDay(d, m), "09-14") << "31 August 2025 is a Sunday and counts";
    NterSonntag(3, 31, 8, 2024, d, m);
    EXPECT_EQ(MonthDay(d, m), "09-15");
    NterSonntag(1, 5, 10, 2025, d, m);
    EXPECT_EQ(MonthDay(d, m), "10-05");
}

// ---- Built-in special days -----------------------------------------------------------------

// All 99 days for eleven years against rules written down independently in Python
// (tests/fixtures/calendar/make_special_days_table.py).
TEST(SpecialDays, AgreeWithTheIndependentTable)
{
    const QStringList lines = FixtureLines("special_days.txt");
    ASSERT_EQ(lines.size(), 99 * 11);
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        // The table names a day by the number of its enum value, so reordering TFeiertag would
        // make every line after the change compare the wrong day.
        const auto feiertag = TFeiertag(f[0].toInt());
        uint16_t d = 0, m = 0;
        FeiertagDatum(feiertag, f[1].toInt(), d, m);
        EXPECT_EQ(MonthDay(d, m), f[2])
            << FeiertagName(feiertag, true).toStdString() << " " << f[1].toStdString();
    }
}

struct MendedDayCase
{
    TFeiertag Day;
    int Year;
    // Month and day as MonthDay prints them.
    const char *Date;
};
class MendedSpecialDayTest : public ::testing::TestWithParam<MendedDayCase>
{
};
TEST_P(MendedSpecialDayTest, FallsOnTheDayTheLawNames)
{
    const MendedDayCase c = GetParam();
    uint16_t d, m;
    FeiertagDatum(c.Day, c.Year, d, m);
    EXPECT_EQ(MonthDay(d, m), QLatin1String(c.Date));
}
// In 2025 the Sundays of September are the 7th, 14th and 21st; counting from 31 August would stop
// at the 14th. In 2024 and 2030 the month itself starts on a Sunday, which has to count as the
// first.
INSTANTIATE_TEST_SUITE_P(
    Dates,
    MendedSpecialDayTest,
    ::testing::Values(MendedDayCase {ftFR_Nationalfeiertag, 2027, "07-14"},
                      MendedDayCase {ftBE_TagDerFlamen, 2027, "07-11"},
                      // Third Sunday of September, also when 31 August is a Sunday.
                      MendedDayCase {ftCH_DankBussBet, 2025, "09-21"},
                      MendedDayCase {ftCH_DankBussBet, 2024, "09-15"},
                      MendedDayCase {ftCH_DankBussBet, 2030, "09-15"},
                      // King's Day: 27 April, 26 April when the 27th is a Sunday (2025).
                      MendedDayCase {ftNL_Koenigentag, 2025, "04-26"},
                      MendedDayCase {ftNL_Koenigentag, 2026, "04-27"},
                      // The Queen's Day before 2014: 30 April, or 29 when that is a Sunday.
                      MendedDayCase {ftNL_Koenigentag, 2006, "04-29"},
                      MendedDayCase {ftNL_Koenigentag, 2013, "04-30"}));

TEST(SpecialDays, KnownDates)
{
    uint16_t d, m;
    FeiertagDatum(ftMuttertag, 2022, d, m);
    EXPECT_EQ(MonthDay(d, m), "05-08");
    FeiertagDatum(ftErntedankfest, 2023, d, m);
    EXPECT_EQ(MonthDay(d, m), "10-01");
    // 26 days after Easter Sunday, 20 April 2025.
    FeiertagDatum(ftDK_BussUndBettag, 2025, d, m);
    EXPECT_EQ(MonthDay(d, m), "05-16");
    // Day and month are filled in beforehand because this value has no rule of its own and the
    // outputs must come back as they were.
    d = 7, m = 8;
    FeiertagDatum(ftAnwender, 2025, d, m);
    EXPECT_EQ(MonthDay(d, m), "08-07") << "a user rule leaves the date alone";
}

TEST(SpecialDays, Names)
{
    EXPECT_EQ(FeiertagName(ftNeujahr), QStringLiteral("Neu¬jahr"));
    EXPECT_EQ(FeiertagName(ftValentinstag, true), "Valentinstag");
    EXPECT_EQ(FeiertagName(ftAnwender), "");
    // The marked form is returned if the text equals the built-in name without its marks. A text
    // the user has changed, or a day with no built-in name, comes back as it is.
    EXPECT_EQ(FeiertagTrennText(ftNeujahr, QStringLiteral("Neujahr")), QStringLiteral("Neu¬jahr"));
    EXPECT_EQ(FeiertagTrennText(ftNeujahr, QStringLiteral("Jahresanfang")), "Jahresanfang");
    EXPECT_EQ(FeiertagTrennText(ftAnwender, QStringLiteral("Neujahr")), "Neujahr");
    // Starts at 1 and expects a name for each value, so ftAnwender with its empty name has to stay
    // outside this range.
    for (int i = 1; i < FeiertagAnzahl; ++i)
        EXPECT_FALSE(FeiertagName(TFeiertag(i)).isEmpty()) << i;
}
