/*
 * Checks TKalenderZeitraum, a calendar period measured in months or in weeks. Two builders fill
 * its public fields and finish with UpdateKalenderEnde, so that the end fields read afterwards
 * belong to the start and length just set. From there the tests ask for dates, page counts and
 * captions, step from page to page through variables that are passed in and come back changed, and
 * compare the page lists for months, weeks, books and booklets. Page counts follow later changes
 * of FSeitenZeitraum and FKalenderArt without another UpdateKalenderEnde.
 */
#include "document/LayoutKalenderZeitraum.h"

#include "base/Exceptions.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace opv;

namespace {

// Builds a period of months. UpdateKalenderEnde has to come last, because it derives the end from
// the fields set before it: January 2027 with 12 months ends on 31.12.2027.
TKalenderZeitraum ZeitraumTestMonate(int Jahr, int Monat, int Monate, TSeitenZeitraum Zeitraum)
{
    TKalenderZeitraum z;
    z.FSeitenZeitraum = Zeitraum;
    // January counts as the start of the year here. A test that needs a January start without this
    // flag has to clear it afterwards and update the end again.
    z.FJahresanfang = Monat == 1;
    z.FAnfangJahr = uint16_t(Jahr);
    z.FAnfangMonat = uint16_t(Monat);
    z.FZeitraumMonate = uint16_t(Monate);
    z.UpdateKalenderEnde();
    return z;
}

// Builds a period of weeks. Week 0 is this helper's own sign for the start of the year: it sets
// FJahresanfang and stores week 1. So 2027 with week 0 starts on Monday 28.12.2026, in the week
// that holds 1 January, while week 10 starts on 08.03.2027.
TKalenderZeitraum ZeitraumTestWochen(int Jahr, int Woche, int Wochen, TSeitenZeitraum Zeitraum)
{
    TKalenderZeitraum z;
    z.FSeitenZeitraum = Zeitraum;
    z.FJahresanfang = Woche == 0;
    z.FAnfangJahr = uint16_t(Jahr);
    z.FAnfangWoche = uint16_t(Woche == 0 ? 1 : Woche);
    z.FZeitraumWochen = uint16_t(Wochen);
    z.UpdateKalenderEnde();
    return z;
}

// Reduces a page list to its captions, so that one comparison covers the number of pages, their
// order and their texts.
QStringList ZeitraumTestTexte(const TDruckSeitenListe &Liste)
{
    QStringList Texte;
    for (const TDruckSeitenEintrag &e : Liste)
        Texte << e.Text;
    return Texte;
}

} // namespace

// Starts, ends, ISO weeks and page counts of 2000 to 2040 against the dates Python computes
// (kalender_zeitraeume.py beside the fixture).
TEST(LayoutKalenderZeitraum, PeriodsAgainstPythonDates)
{
    QFile Datei(test::FixturePath(QStringLiteral("document/kalender_zeitraeume.csv")));
    ASSERT_TRUE(Datei.open(QIODevice::ReadOnly));
    int Zeilen = 0;
    while (!Datei.atEnd()) {
        // Field 0 tells months (M) from weeks, 1 to 3 hold year, start and length. Fields 4 to 6
        // are the expected start date, its year and week, 7 to 10 the end date with year, month
        // and week, 11 and 12 the two page counts.
        const QStringList f = QString::fromLatin1(Datei.readLine()).trimmed().split(u',');
        // Has to stop the test on a line of another width, since the fields up to f[12] are read
        // below without a further check.
        ASSERT_EQ(f.size(), 13);
        const bool Monatlich = f[0] == QStringLiteral("M");
        const int Jahr = f[1].toInt(), Anfang = f[2].toInt(), Laenge = f[3].toInt();
        // Each row is built twice: a with one month or two weeks per page, b with three months or
        // three weeks. Only the page count may differ between them; the end date has to be the
        // same.
        TKalenderZeitraum a = Monatlich ? ZeitraumTestMonate(Jahr, Anfang, Laenge, sz1Monat)
                                        : ZeitraumTestWochen(Jahr, Anfang, Laenge, sz2Wochen);
        TKalenderZeitraum b = Monatlich ? ZeitraumTestMonate(Jahr, Anfang, Laenge, sz3Monate)
                                        : ZeitraumTestWochen(Jahr, Anfang, Laenge, sz3Wochen);
        const QString Wo = f.join(u',');
        EXPECT_EQ(a.StartDate(), QDate::fromString(f[4], Qt::ISODate)) << Wo.toStdString();
        EXPECT_EQ(a.StartJahr(), f[5].toInt()) << Wo.toStdString();
        EXPECT_EQ(a.StartWoche(), f[6].toInt()) << Wo.toStdString();
        EXPECT_EQ(a.FEndeDate, QDate::fromString(f[7], Qt::ISODate)) << Wo.toStdString();
        EXPECT_EQ(a.FEndeJahr, f[8].toInt()) << Wo.toStdString();
        EXPECT_EQ(a.FEndeMonat, f[9].toInt()) << Wo.toStdString();
        EXPECT_EQ(a.FEndeWoche, f[10].toInt()) << Wo.toStdString();
        EXPECT_EQ(a.AnzahlSeiten(), f[11].toInt()) << Wo.toStdString();
        EXPECT_EQ(b.AnzahlSeiten(), f[12].toInt()) << Wo.toStdString();
        EXPECT_EQ(b.FEndeDate, a.FEndeDate);
        ++Zeilen;
    }
    // The loop would also pass over an empty or shortened fixture. The count rules that out: 123
    // rows, three for each of the 41 years.
    EXPECT_EQ(Zeilen, 3 * 41);
}

TEST(LayoutKalenderZeitraum, PageCountsOfMonthPeriods)
{
    TKalenderZeitraum z = ZeitraumTestMonate(2027, 1, 12, sz1Monat);
    EXPECT_EQ(z.FEndeDate, QDate(2027, 12, 31));
    EXPECT_EQ(z.AnzahlSeiten(), 12);
    EXPECT_EQ(z.GetZeitraum(), QStringLiteral("Januar 2027 - Dezember 2027"));
    z.FSeitenZeitraum = sz4Monate;
    EXPECT_EQ(z.AnzahlSeiten(), 3);
    z = ZeitraumTestMonate(2027, 1, 13, sz2Monate);
    // 13 months at two a page make 6.5, rounded up to 7 pages, the last one half filled.
    // KalenderSeiten gives 6 for the same period, so the two counts cannot stand in for each
    // other. With two pages to a sheet, 7 pages give 3.5 sheets, which is not rounded.
    EXPECT_EQ(z.AnzahlSeiten(), 7);
    EXPECT_EQ(z.KalenderSeiten(), 6);
    EXPECT_EQ(z.AnzahlBlaetter(2), 3.5f);
    int Monat = 0, Jahr = 0;
    // Both results come back through the arguments. Six full pages of two months lie before the
    // last one, so it starts twelve months after January 2027.
    z.GetStartOfLastPage(Monat, Jahr);
    EXPECT_EQ(Monat, 1);
    EXPECT_EQ(Jahr, 2028);
    z.FKalenderArt = kaHeftKalender;
    EXPECT_EQ(z.AnzahlSeiten(), 14);
}

// The three periods without a length of their own, as old files carry them, show one month per
// page instead of dividing by zero and stepping by nothing.
TEST(LayoutKalenderZeitraum, PeriodsWithoutALengthShowOneMonth)
{
    for (const TSeitenZeitraum Zeitraum : {szHMonat, szDMonat, szVMonat}) {
        TKalenderZeitraum z = ZeitraumTestMonate(2027, 3, 10, Zeitraum);
        EXPECT_TRUE(z.BasisIstMonat());
        EXPECT_EQ(z.AnzahlSeiten(), 10);
        EXPECT_EQ(z.KalenderSeiten(), 10);
        // December is the case that shows both the step of one month and the carry into the next
        // year.
        int Monat = 12, Jahr = 2027;
        EXPECT_TRUE(z.NextMonth(Monat, Jahr));
        EXPECT_EQ(Monat, 1);
        EXPECT_EQ(Jahr, 2028);
        // One month per page is a reading of these values, not a replacement: the field keeps what
        // it held, and its name stays empty.
        EXPECT_EQ(z.FSeitenZeitraum, Zeitraum);
        EXPECT_EQ(SeitenZeitraumName(Zeitraum), QString());
    }
}

// An ISO week belongs to the year that holds its Thursday. The week from 28.12.2026 has its
// Thursday on 31.12., so StartJahr gives 2026 although the period was set up for 2027; the end
// year follows the same rule.
TEST(LayoutKalenderZeitraum, WeekBasedStartAndEndYears)
{
    // 1 January 2027 is a Friday: the calendar starts in the last week of 2026.
    TKalenderZeitraum z = ZeitraumTestWochen(2027, 0, 53, sz1Woche);
    EXPECT_EQ(z.StartDate(), QDate(2026, 12, 28));
    EXPECT_EQ(z.StartJahr(), 2026);
    EXPECT_EQ(z.AnzahlSeiten(), 53);
    // 53 weeks from 29 December 2025 end on 3 January 2027, which lies in week 53 of 2026.
    z = ZeitraumTestWochen(2026, 0, 53, sz1Woche);
    EXPECT_EQ(z.FEndeDate, QDate(2027, 1, 3));
    EXPECT_EQ(z.FEndeWoche, 53);
    EXPECT_EQ(z.FEndeJahr, 2026);
    EXPECT_EQ(z.GetZeitraum(), QStringLiteral("1. KW - 53. KW (29.12.2025 - 03.01.2027)"));
}

// Pages of months turned into pages of weeks keep the calendar's period: it starts with the week
// that holds its first day and covers its months in whole weeks, at most the 54 a calendar of
// weeks may have. Starts and ends as Python's ISO calendar gives them.
TEST(LayoutKalenderZeitraum, MonthPagesTurnedIntoWeeksKeepThePeriod)
{
    // One month period and the week period expected from it. Six months from October 2027: 1
    // October is a Friday, so the start moves back to Monday 27.09.; 31.03.2028 falls in the week
    // ending 02.04., which makes 27 weeks. February 2026 needs five weeks for its 28 days, because
    // it begins on a Sunday. 24 months would need more than 100 weeks and are cut to 54.
    struct TFall
    {
        int Jahr, Monat, Monate;
        bool Jahresanfang;
        QDate Start;
        int Wochen;
        QDate Ende;
    };
    const std::vector<TFall> Faelle = {
        {2027, 1, 12, true, QDate(2026, 12, 28), 53, QDate(2028, 1, 2)},
        {2027, 1, 12, false, QDate(2026, 12, 28), 53, QDate(2028, 1, 2)},
        {2027, 3, 12, false, QDate(2027, 3, 1), 53, QDate(2028, 3, 5)},
        {2027, 10, 6, false, QDate(2027, 9, 27), 27, QDate(2028, 4, 2)},
        {2026, 2, 1, false, QDate(2026, 1, 26), 5, QDate(2026, 3, 1)},
        {2027, 3, 24, false, QDate(2027, 3, 1), 54, QDate(2028, 3, 12)},
    };
    for (const TFall &f : Faelle) {
        TKalenderZeitraum z = ZeitraumTestMonate(f.Jahr, f.Monat, f.Monate, sz1Monat);
        // Replaces the flag the builder derived from the month, so that January is tried with and
        // without it. The end is worked out again before the conversion, which then starts from
        // fields that agree with each other.
        z.FJahresanfang = f.Jahresanfang;
        z.UpdateKalenderEnde();
        z.SeitenAufWochen(sz1Woche);
        const std::string Wo = QStringLiteral("%1-%2, %3 Monate")
                                   .arg(f.Jahr)
                                   .arg(f.Monat)
                                   .arg(f.Monate)
                                   .toStdString();
        EXPECT_EQ(z.FSeitenZeitraum, sz1Woche) << Wo;
        // Dates are compared as ISO text so that a failing case prints readable dates.
        EXPECT_EQ(z.StartDate().toString(Qt::ISODate).toStdString(),
                  f.Start.toString(Qt::ISODate).toStdString())
            << Wo;
        EXPECT_EQ(z.FZeitraumWochen, f.Wochen) << Wo;
        EXPECT_EQ(z.FEndeDate.toString(Qt::ISODate).toStdString(),
                  f.Ende.toString(Qt::ISODate).toStdString())
            << Wo;
        // The cut to 54 weeks matters here: PruefeWerte accepts 54 and raises on 55.
        EXPECT_NO_THROW(z.PruefeWerte()) << Wo;
    }
    // A calendar of weeks keeps its own start and length.
    TKalenderZeitraum z = ZeitraumTestWochen(2027, 10, 20, sz2Wochen);
    z.SeitenAufWochen(sz1Woche);
    EXPECT_EQ(z.StartDate(), QDate(2027, 3, 8));
    EXPECT_EQ(z.FZeitraumWochen, 20);
    EXPECT_EQ(z.FSeitenZeitraum, sz1Woche);
}

// The page view steps pages of weeks by their Mondays: the page that holds a day, so many pages on,
// kept to the period's first and last page. Half weeks step by the whole week both halves show.
TEST(LayoutKalenderZeitraum, WeekPagesOfThePageViewStayWithinThePeriod)
{
    // Tag is any day, Seiten the number of pages to move, Montag the first day of the page
    // reached. With two weeks a page from 08.03.2027, the 15.03. lies in the second week of the
    // first page, so one page on is 22.03., not 29.03.
    struct TFall
    {
        const char *Name;
        TKalenderZeitraum Zeitraum;
        QDate Tag;
        int Seiten;
        QDate Montag;
    };
    // 2027 from its start: 53 weeks, 28.12.2026 to 02.01.2028; the last page is week 52/2027.
    const TKalenderZeitraum Jahr = [] {
        TKalenderZeitraum z = ZeitraumTestMonate(2027, 1, 12, sz1Monat);
        z.SeitenAufWochen(sz1Woche);
        return z;
    }();
    // Two weeks a page from week 10/2027 (08.03.2027), 20 weeks: ten pages.
    const TKalenderZeitraum Zwei = ZeitraumTestWochen(2027, 10, 20, sz2Wochen);
    // Three weeks a page, 40 weeks: 14 pages, the last one short.
    const TKalenderZeitraum Drei = ZeitraumTestWochen(2030, 10, 40, sz3Wochen);
    const TKalenderZeitraum Halb = ZeitraumTestWochen(2027, 0, 53, szHWoche);
    // The move is counted from where the day really lies, and only the result is kept to the
    // period. 30.11.2026 is four weeks before the start; one page on is still before it, so the
    // first page, 28.12.2026, comes out and not 04.01.2027. Days after the end behave the same way
    // backwards.
    const std::vector<TFall> Faelle = {
        {"erste Woche vor", Jahr, QDate(2026, 12, 28), 1, QDate(2027, 1, 4)},
        {"erste Woche zurück", Jahr, QDate(2026, 12, 28), -1, QDate(2026, 12, 28)},
        {"2/2027 zurück", Jahr, QDate(2027, 1, 11), -1, QDate(2027, 1, 4)},
        {"Mittwoch 6.1. selbst", Jahr, QDate(2027, 1, 6), 0, QDate(2027, 1, 4)},
        {"letzte Woche vor", Jahr, QDate(2027, 12, 27), 1, QDate(2027, 12, 27)},
        {"vor dem Anfang vor", Jahr, QDate(2026, 11, 30), 1, QDate(2026, 12, 28)},
        {"vor dem Anfang selbst", Jahr, QDate(2026, 11, 30), 0, QDate(2026, 12, 28)},
        {"nach dem Ende zurück", Jahr, QDate(2028, 6, 1), -1, QDate(2027, 12, 27)},
        {"nach dem Ende selbst", Jahr, QDate(2028, 6, 1), 0, QDate(2027, 12, 27)},
        {"zwei: zweite Woche vor", Zwei, QDate(2027, 3, 15), 1, QDate(2027, 3, 22)},
        {"zwei: zweite Woche zurück", Zwei, QDate(2027, 3, 29), -1, QDate(2027, 3, 8)},
        {"zwei: weit vor", Zwei, QDate(2027, 3, 8), 100, QDate(2027, 7, 12)},
        {"drei: weit vor", Drei, QDate(2030, 3, 4), 100, QDate(2030, 3, 4).addDays(7 * 3 * 13)},
        {"halb: eine Woche", Halb, QDate(2026, 12, 28), 1, QDate(2027, 1, 4)},
    };
    for (const TFall &f : Faelle)
        EXPECT_EQ(
            f.Zeitraum.WochenSeitenAnfang(f.Tag, f.Seiten).toString(Qt::ISODate).toStdString(),
            f.Montag.toString(Qt::ISODate).toStdString())
            << f.Name;
    // These dates have to equal the limits WochenSeitenAnfang stops at when it is asked to go 100
    // pages on. Ten pages of two weeks put the last one 9 * 14 = 126 days after 08.03.2027, on
    // 12.07.
    EXPECT_EQ(Jahr.StartOfLastWeekPage(), QDate(2027, 12, 27));
    EXPECT_EQ(Zwei.StartOfLastWeekPage(), QDate(2027, 7, 12));
    EXPECT_EQ(Drei.StartOfLastWeekPage(), QDate(2030, 3, 4).addDays(7 * 3 * 13));
    EXPECT_EQ(Halb.StartOfLastWeekPage(), QDate(2027, 12, 27));
    // The year the calendar was set to begin in, not that of its first week.
    EXPECT_EQ(Jahr.StartJahr(), 2026);
    EXPECT_EQ(Jahr.KalenderJahr(), 2027);
}

// Each of the 53 weeks fills two pages, hence 106. The first NextWeek moves to the second half of
// week 53 and leaves Woche unchanged; the second goes on to week 1 of 2027. As the arguments look
// the same for both halves, the half reached is remembered in the object, and BeginWeekPrint comes
// before the first step.
TEST(LayoutKalenderZeitraum, HalfWeeksStepEverySecondCall)
{
    TKalenderZeitraum z = ZeitraumTestWochen(2027, 0, 53, szHWoche);
    EXPECT_EQ(z.KalenderSeiten(), 106);
    EXPECT_EQ(z.AnzahlSeiten(), 106);
    int Woche = z.StartWoche(), Jahr = z.StartJahr(), Monat = 0;
    z.BeginWeekPrint();
    EXPECT_FALSE(z.NextWeek(Woche, Jahr, Monat));
    EXPECT_EQ(Woche, 53);
    EXPECT_FALSE(z.NextWeek(Woche, Jahr, Monat));
    EXPECT_EQ(Woche, 1);
    EXPECT_EQ(Jahr, 2027);
    EXPECT_EQ(Monat, 1);
}

// Forward to the end and back to the start, a page at a time, visits every page once.
TEST(LayoutKalenderZeitraum, WeekPrintingBothWaysStopsAtTheEnds)
{
    for (const TSeitenZeitraum Zeitraum : {sz1Woche, sz2Wochen, sz3Wochen, sz9Wochen}) {
        TKalenderZeitraum z = ZeitraumTestWochen(2030, 10, 40, Zeitraum);
        int Woche = z.StartWoche(), Jahr = z.StartJahr(), Monat = 0, Seiten = 1;
        z.BeginWeekPrint();
        // NextWeek returns true when no page follows, so Seiten starts at 1 for the page already
        // shown. 40 weeks at three a page count up to 14.
        while (!z.NextWeek(Woche, Jahr, Monat))
            ++Seiten;
        EXPECT_EQ(Seiten, z.AnzahlSeiten()) << Zeitraum;
        Woche = z.FEndeWoche;
        Jahr = z.FEndeJahr;
        const int n = int(z.WochenProSeite());
        // The last page starts where the first plus whole pages lands.
        const QDate Letzte = z.StartDate().addDays(7 * n * (z.AnzahlSeiten() - 1));
        // weekNumber also writes the ISO year into Jahr, so week and year belong together even
        // around New Year.
        Woche = Letzte.weekNumber(&Jahr);
        Seiten = 1;
        z.BeginWeekPrint();
        while (!z.PrevWeek(Woche, Jahr))
            ++Seiten;
        EXPECT_EQ(Seiten, z.AnzahlSeiten()) << Zeitraum;
    }
}

TEST(LayoutKalenderZeitraum, MonthSteppingCarriesYears)
{
    TKalenderZeitraum z = ZeitraumTestMonate(2027, 1, 12, sz1Monat);
    int Monat = 12, Jahr = 2027;
    // December 2027 is the last month of this period, yet the step goes on to January 2028.
    // NextMonth and PrevMonth do not hold the month within the period.
    EXPECT_TRUE(z.NextMonth(Monat, Jahr));
    EXPECT_EQ(Monat, 1);
    EXPECT_EQ(Jahr, 2028);
    Monat = 1;
    Jahr = 2027;
    EXPECT_TRUE(z.PrevMonth(Monat, Jahr));
    EXPECT_EQ(Monat, 12);
    EXPECT_EQ(Jahr, 2026);
    // Offsets are counted from January 2027, month index 0. -13 has to become index 11 two years
    // earlier, December 2025; plain C++ division rounds towards zero and would leave index -1 in
    // 2026.
    for (const auto &[Delta, M, J] : std::vector<std::tuple<int, int, int>> {
             {-13, 12, 2025}, {-1, 12, 2026}, {11, 12, 2027}, {12, 1, 2028}, {25, 2, 2029}}) {
        int m = 1, j = 2027;
        TKalenderZeitraum::OffsetAktDatum(Delta, m, j);
        EXPECT_EQ(m, M) << Delta;
        EXPECT_EQ(j, J) << Delta;
    }
}

TEST(LayoutKalenderZeitraum, ValuesBeyondRangeRaise)
{
    TKalenderZeitraum z;
    EXPECT_NO_THROW(z.PruefeWerte());
    // Each case spoils one field of a fresh object whose default values pass the check. 55 weeks,
    // month 13 and start week 54 lie one beyond the limit; the two casts make enum values from
    // bare numbers.
    const std::vector<std::function<void(TKalenderZeitraum &)>> Faelle = {
        [](TKalenderZeitraum &t) { t.FZeitraumMonate = 0; },
        [](TKalenderZeitraum &t) { t.FZeitraumMonate = 25; },
        [](TKalenderZeitraum &t) { t.FZeitraumWochen = 55; },
        [](TKalenderZeitraum &t) { t.FAnfangMonat = 13; },
        [](TKalenderZeitraum &t) { t.FAnfangWoche = 54; },
        [](TKalenderZeitraum &t) { t.FSeitenZeitraum = TSeitenZeitraum(17); },
        [](TKalenderZeitraum &t) { t.FKalenderArt = TKalenderArt(4); },
    };
    for (const auto &Aendern : Faelle) {
        TKalenderZeitraum t;
        Aendern(t);
        // Caught by hand instead of with EXPECT_THROW, because the message is compared as well.
        // Reaching ADD_FAILURE means the bad value was accepted.
        try {
            t.PruefeWerte();
            ADD_FAILURE();
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Ungültiger Eigenschaftswert"));
        }
    }
}

TEST(LayoutKalenderZeitraum, MonthAndWeekPageLists)
{
    TKalenderZeitraum z = ZeitraumTestMonate(2027, 11, 3, sz3Monate);
    z.FVerwTitelseite = false;
    EXPECT_EQ(ZeitraumTestTexte(z.FuelleMonatsSeiten(2027, 11)),
              QStringList {QStringLiteral("November 2027 - Januar 2028")});

    // A newly built period has the title page switched on again, which is why the list below
    // begins with it.
    z = ZeitraumTestMonate(2027, 1, 3, sz1Monat);
    z.FVerwSonderseite = true;
    z.FSonderLage = slAnfang;
    // The first argument lists the pages to be ticked, by the ID made from their first day. 1
    // February matches entry 3, as title and special page come before January.
    const TDruckSeitenListe Liste
        = z.FuelleDruckSeiten({TKalenderZeitraum::DruckSeitenID(QDate(2027, 2, 1))}, 2027, 1, 1);
    EXPECT_EQ(
        ZeitraumTestTexte(Liste),
        (QStringList {"Titelseite", "Sonderseite", "Januar 2027", "Februar 2027", "März 2027"}));
    EXPECT_TRUE(Liste[3].Checked);
    EXPECT_FALSE(Liste[2].Checked);
    // Whole day numbers counted from 30 December 1899.
    EXPECT_EQ(Liste[2].Daten, 46388);

    z = ZeitraumTestWochen(2027, 0, 3, szHWoche);
    z.FVerwTitelseite = false;
    EXPECT_EQ(ZeitraumTestTexte(z.FuelleWochenSeiten()).mid(0, 3),
              (QStringList {"53. KW (1/2) [28.12.2026 - 03.01.2027]",
                            "53. KW (2/2) [28.12.2026 - 03.01.2027]",
                            "1. KW (1/2) [04.01.2027 - 10.01.2027]"}));
    // FSonderLage keeps its default here, and the special page goes to the end instead of behind
    // the title.
    z = ZeitraumTestWochen(2027, 0, 4, sz2Wochen);
    z.FVerwSonderseite = true;
    EXPECT_EQ(ZeitraumTestTexte(z.FuelleWochenSeiten()),
              (QStringList {"Titelseite", "53. - 1. KW [28.12.2026 - 10.01.2027]",
                            "2. - 3. KW [11.01.2027 - 24.01.2027]", "Sonderseite"}));
}

// Pages are dealt out in order to front (VS) and back (RS) of each sheet, with title and special
// page counted in. Title, two weeks and special page make four pages on two sheets; so do the
// title and three pages of two months.
TEST(LayoutKalenderZeitraum, BookPagesComeInPairs)
{
    TKalenderZeitraum z = ZeitraumTestWochen(2027, 0, 2, sz1Woche);
    z.FKalenderArt = kaBuchKalender;
    z.FVerwSonderseite = true;
    EXPECT_EQ(
        ZeitraumTestTexte(z.FuelleBuchSeiten()),
        (QStringList {"VS: Titelseite / RS: 53. KW 2026", "VS: 1. KW 2027 / RS: Sonderseite"}));
    z = ZeitraumTestMonate(2027, 1, 6, sz2Monate);
    z.FKalenderArt = kaBuchKalender;
    EXPECT_EQ(
        ZeitraumTestTexte(z.FuelleBuchSeiten()),
        (QStringList {"VS: Titelseite / RS: Jan 2027 - Feb 2027",
                      QString::fromUtf8("VS: Mär 2027 - Apr 2027 / RS: Mai 2027 - Jun 2027")}));
}

TEST(LayoutKalenderZeitraum, BookletSheets)
{
    TKalenderZeitraum z = ZeitraumTestMonate(2027, 1, 12, sz1Monat);
    z.FKalenderArt = kaHeftKalender;
    z.FHeftKalType = hktMitte;
    const TDruckSeitenListe Bogen = z.FuelleHeftSeiten(1);
    // Stops the test if the size is wrong, since entry 6 is read next. The months pair up from
    // both ends towards the middle: January beside December on the first sheet, July beside June
    // on the seventh. Daten is the sheet number, counted from 1.
    ASSERT_EQ(Bogen.size(), 7u);
    EXPECT_EQ(Bogen[0].Text, QString::fromUtf8("VS: Rückseite | Titelseite / RS: Jan | Dez"));
    EXPECT_EQ(Bogen[6].Text, QStringLiteral("VS: Jul | Jun / RS: Sonderseite | Sonderseite"));
    EXPECT_EQ(Bogen[6].Daten, 7);

    z.FHeftKalType = hktAnfang;
    z.FAnfangMonat = 9;
    z.FJahresanfang = false;
    // In this form each side holds a single page, and the months run on from September to August,
    // so twelve months with their extra pages fill 14 entries. Daten is not the position here: the
    // fourteenth entry carries 12.
    const TDruckSeitenListe Kette = z.FuelleHeftSeiten(2);
    ASSERT_EQ(Kette.size(), 14u);
    EXPECT_EQ(Kette[0].Text, QStringLiteral("VS: Titelseite / RS: Sonderseite"));
    EXPECT_EQ(Kette[1].Text, QStringLiteral("VS: Sonderseite / RS: Sep"));
    EXPECT_EQ(Kette[13].Text, QString::fromUtf8("VS: Aug / RS: Rückseite"));
    EXPECT_EQ(Kette[13].Daten, 12);
}
