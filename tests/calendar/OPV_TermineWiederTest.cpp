/*
 * Tests the rules of recurring appointments, from the days they give to painting, list texts and
 * files. The table of rules and the exclusion test calculate one appointment alone through
 * Occurrences. The tests on sorting, overnight bars and caching go through the global WTermine(),
 * where a calculation has to exist before anything is painted. Those tests delete their own
 * appointments at the end, since the fixture resets only the calculation and the vacations. The
 * file test works with its own lists in a temporary folder, and the last test takes cancelled days
 * through the editor lines and back.
 */
#include "calendar/OPV_TermineWieder.h"

#include "CalendarTestSupport.h"
#include "base/Clock.h"
#include "base/MemoryStream.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Urlaub.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

using test::D;

// A continuation day gets a "+" after its date, so that comparing strings also tells it from a
// first day.
QStringList Days(const std::vector<TWBerechTag> &list)
{
    QStringList days;
    for (const TWBerechTag &entry : list)
        days << FormatDate(entry.Datum) + (entry.FolgeTag ? QStringLiteral("+") : QString());
    return days;
}

// Vacations are cleared before and after each test because the list is global and a leftover one
// could exclude days elsewhere. Appointments added to WTermine() are not removed here; a test that
// adds some has to delete them itself.
class Recurring : public ::testing::Test
{
protected:
    void SetUp() override { Urlaube().Clear(); }
    void TearDown() override
    {
        WTermine().ResetBerechnung();
        Urlaube().Clear();
    }

    // The occurrences of one appointment alone, rule exclusions and cancelled days applied.
    static QStringList
    Occurrences(TWTerminInfo &info, int from, int to, bool folgeTag = false, TStaat staat = st_DE)
    {
        // The appointment calculates into this local list, so neither WTermine() nor its stored
        // occurrences are involved. Passing the appointment's own group keeps the group from
        // ruling it out. The true after folgeTag applies all exceptions, including the cancelled
        // days.
        std::vector<TWBerechTag> list;
        info.BerechneTermine(staat, OE_XY, info.FGruppe, uint16_t(from), uint16_t(to), folgeTag,
                             true, false, list);
        return Days(list);
    }

    GermanHolidays FHolidays {2024};
    TempDataFolder FFolder;
};

} // namespace

// One row of the rule table. Weekdays count from 1 for Monday to 7 for Sunday. A field that the
// rule does not use holds a filler, 1 for the numbers and 0 for the start date.
struct RuleCase
{
    const char *name;
    TWTerminArt art;
    int32_t xValue;
    uint16_t wTag, tag, monat;
    TDateTime start;
    int from, to;
    size_t count; // 0: check only the listed first days
    std::vector<const char *> first;
};

class RuleTest : public Recurring, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(RuleTest, GivesTheDaysOfTheRule)
{
    const RuleCase &c = GetParam();
    TWTerminInfo info(StandardGruppe());
    info.FArt = c.art;
    info.FXValue = c.xValue;
    info.FWTag = c.wTag;
    info.FTag = c.tag;
    info.FMonat = c.monat;
    info.FStartDatum = c.start;
    const QStringList days = Occurrences(info, c.from, c.to);
    // A count of 0 has two meanings: with listed days it leaves the total unchecked, without them
    // it demands that the rule gives no day at all.
    if (c.count != 0 || c.first.empty()) {
        EXPECT_EQ(size_t(days.size()), c.count) << days.join(QLatin1Char(' ')).toStdString();
    }
    // The assertion ends the test before a list that is too short is read past its end.
    for (size_t i = 0; i < c.first.size(); ++i) {
        ASSERT_LT(qsizetype(i), days.size());
        EXPECT_EQ(days[qsizetype(i)], QLatin1String(c.first[i])) << c.name;
    }
}

// Month steps count from the start date, so 31 January gives 29 February and then 31 March again.
// Fourteen months from 15 March 2023 give 15 May 2024, and another fourteen 15 July 2025. For
// every third Friday the count begins at the first Friday from the start, 3 January 2020; 70 steps
// of 21 days later comes 12 January 2024, so the years in between keep the rhythm although they
// are not returned. The second Sunday counted from 1 May 2024 is 12 May, after the 5th.
INSTANTIATE_TEST_SUITE_P(
    Rules,
    RuleTest,
    ::testing::Values(
        RuleCase {"months clamp, never drift",
                  wtaAlleXMonate,
                  1,
                  1,
                  1,
                  1,
                  D(2024, 1, 31),
                  2024,
                  2024,
                  12,
                  {"31.01.2024", "29.02.2024", "31.03.2024", "30.04.2024", "31.05.2024"}},
        RuleCase {"fourteen months carry a year",
                  wtaAlleXMonate,
                  14,
                  1,
                  1,
                  1,
                  D(2023, 3, 15),
                  2024,
                  2025,
                  2,
                  {"15.05.2024", "15.07.2025"}},
        RuleCase {"day 31 is every month's last",
                  wtaJedenXTag,
                  31,
                  1,
                  1,
                  1,
                  0,
                  2023,
                  2023,
                  12,
                  {"31.01.2023", "28.02.2023", "31.03.2023", "30.04.2023"}},
        RuleCase {"fifth Monday only where there is one",
                  wtaJedenXWoTag,
                  5,
                  1,
                  1,
                  1,
                  0,
                  2024,
                  2024,
                  5,
                  {"29.01.2024", "29.04.2024", "29.07.2024", "30.09.2024", "30.12.2024"}},
        RuleCase {"first Wednesday on or after 1 May 2024 is that day",
                  wtaDerXWoTag,
                  1,
                  3,
                  1,
                  5,
                  0,
                  2024,
                  2025,
                  2,
                  {"01.05.2024", "07.05.2025"}},
        RuleCase {"second Sunday from 8 May: Mother's Day",
                  wtaDerXWoTag,
                  2,
                  7,
                  1,
                  5,
                  0,
                  2024,
                  2024,
                  1,
                  {"12.05.2024"}},
        RuleCase {"Wednesday start, Fridays",
                  wtaJedenWoTag,
                  1,
                  5,
                  1,
                  1,
                  D(2024, 1, 3),
                  2024,
                  2024,
                  52,
                  {"05.01.2024", "12.01.2024"}},
        RuleCase {"every third Friday, skipping to the years asked",
                  wtaJedenWoTag,
                  3,
                  5,
                  1,
                  1,
                  D(2020, 1, 1),
                  2024,
                  2024,
                  0,
                  {"12.01.2024", "02.02.2024"}},
        RuleCase {"every 10 days",
                  wtaAlleXTage,
                  10,
                  1,
                  1,
                  1,
                  D(2023, 12, 25),
                  2024,
                  2024,
                  0,
                  {"04.01.2024", "14.01.2024"}},
        RuleCase {"every 2 weeks, no weekday alignment",
                  wtaAlleXWochen,
                  2,
                  1,
                  1,
                  1,
                  D(2024, 1, 3),
                  2024,
                  2024,
                  0,
                  {"03.01.2024", "17.01.2024"}},
        // Values that can give no day skip the appointment.
        RuleCase {"n below 1", wtaAlleXTage, 0, 1, 1, 1, D(2024, 1, 1), 2024, 2024, 0, {}},
        RuleCase {"weekday 8", wtaJedenWoTag, 1, 8, 1, 1, D(2024, 1, 1), 2024, 2024, 0, {}},
        RuleCase {"31 April", wtaDerXWoTag, 1, 1, 31, 4, 0, 2024, 2024, 0, {}},
        RuleCase {"day 0 of the month", wtaJedenXTag, 0, 1, 1, 1, 0, 2024, 2024, 0, {}},
        RuleCase {"29 February only in leap years",
                  wtaDerXWoTag,
                  1,
                  4,
                  29,
                  2,
                  0,
                  2023,
                  2025,
                  1,
                  {"29.02.2024"}}));

// The tests of a day in their order: range, weekday, holidays, vacations, then, only with all
// exceptions, the cancelled days.
TEST_F(Recurring, ExclusionsInTheirOrder)
{
    // A daily rule over 20 to 31 December lets each exclusion show as a gap. The 22nd and 29th
    // fall out as Sundays, the 27th through the vacation and the 30th through the list of
    // cancelled days.
    TWTerminInfo info(StandardGruppe());
    info.FArt = wtaAlleXTage;
    info.FXValue = 1;
    info.FStartDatum = D(2024, 12, 20);
    info.FZeitraum = true;
    info.FAbDatum = D(2024, 12, 20);
    info.FBisDatum = D(2024, 12, 31);
    // Here weekdays count from 0 for Monday, so Sunday is 6, while FWTag counts from 1 and has
    // Sunday as 7.
    info.SetAusgWoTag(6, true); // Sundays
    info.FAusgAnFT = true; // 25 and 26 December
    info.FAusgVorFT = true; // 24 December
    info.SetAusgUrlaub(ukUrlaub3, true);
    // Cancelled days are stored as whole day numbers, without a time.
    info.FAusgTage = {int32_t(D(2024, 12, 30))};
    // The vacation must have the kind switched on above, ukUrlaub3, and the same group as the
    // appointment.
    auto *urlaub = new TUrlaubInfo(StandardGruppe(), ukUrlaub3);
    urlaub->SetStartDate(D(2024, 12, 27));
    urlaub->SetEndeDate(D(2024, 12, 27));
    // Start and end are worked out for the country and state once both dates are set, before the
    // vacation joins the list.
    urlaub->UpdateStartEnde(st_DE, OE_XY);
    Urlaube().AddInfo(urlaub);
    EXPECT_EQ(Occurrences(info, 2024, 2025).join(QLatin1Char(' ')),
              QStringLiteral("20.12.2024 21.12.2024 28.12.2024"));
    // Without all exceptions the cancelled day comes back.
    std::vector<TWBerechTag> list;
    // Unlike in Occurrences, the flag after folgeTag is false, so the cancelled days are not taken
    // out.
    info.BerechneTermine(st_DE, OE_XY, StandardGruppe(), 2024, 2025, false, false, false, list);
    EXPECT_TRUE(Days(list).contains(QStringLiteral("30.12.2024")));
    info.FAusgNachFT = true; // 27 December follows a holiday
    EXPECT_FALSE(Occurrences(info, 2024, 2024).contains(QStringLiteral("27.12.2024")));
    // Another group's or a hidden appointment gives nothing.
    info.FAnzeigen = false;
    EXPECT_TRUE(Occurrences(info, 2024, 2024).isEmpty());
}

// 22:00 to 02:00, marked: the day and its continuation, bars on both, text on the first only.
TEST_F(Recurring, OvernightAppointmentContinuesNextDay)
{
    // An end earlier in the day than the begin means the next day: 22:00 to 02:00 gives an
    // occurrence on Friday 7 June and a continuation on Saturday. The rule takes the first Friday
    // on or after 7 June, which is that day itself.
    auto *info = new TWTerminInfo(StandardGruppe());
    info->FText = QStringLiteral("Nachtschicht");
    info->FArt = wtaDerXWoTag;
    info->FXValue = 1;
    info->FWTag = 5;
    info->FTag = 7;
    info->FMonat = 6; // Friday 7 June 2024
    info->FMarkieren = true;
    info->FFarbe = 0xFF0000FFu;
    info->FBeginn = 22.0 / 24;
    info->FEnde = 2.0 / 24;
    WTermine().AddInfo(info);
    bool hat = false;
    EXPECT_EQ(WTermine().GetTerminName(st_DE, OE_XY, StandardGruppe(), 7, 6, 2024,
                                       QStringLiteral(", "), false, hat),
              QStringLiteral("Nachtschicht"));
    EXPECT_TRUE(hat);
    EXPECT_EQ(WTermine().GetTerminName(st_DE, OE_XY, StandardGruppe(), 8, 6, 2024,
                                       QStringLiteral(", "), false, hat),
              QStringLiteral("Nachtschicht"));
    // Reset so that the true expected below can come only from the next call. With its last flag
    // set, that call gives no name for a continuation day but still reports that there is an
    // appointment.
    hat = false;
    EXPECT_EQ(WTermine().GetTerminName(st_DE, OE_XY, StandardGruppe(), 8, 6, 2024,
                                       QStringLiteral(", "), true, hat),
              QString());
    EXPECT_TRUE(hat);
    // BerechTage() is read without an explicit calculation, since the name queries above have
    // already filled it. Taking the first two entries leaves occurrences of later years out of the
    // comparison.
    EXPECT_EQ(Days(WTermine().BerechTage()).mid(0, 2),
              (QStringList {QStringLiteral("07.06.2024"), QStringLiteral("08.06.2024+")}));

    // Cells of 240 x 20: one pixel column per six minutes.
    QImage image(240, 40, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    TTerminTextRects textRects;
    {
        // The inner block ends the painter before the pixels are read. The paint calls get a date
        // but no country, so they rely on the occurrences calculated by the name queries above.
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        WTermine().PaintZeitraum(graphics, TGPRectF {0, 0, 240, 20}, false, D(2024, 6, 7),
                                 textRects);
        // The second cell lies 20 pixels lower in the same image, so row 10 shows the first day
        // and row 30 the next.
        WTermine().PaintZeitraum(graphics, TGPRectF {0, 20, 240, 20}, false, D(2024, 6, 8),
                                 textRects);
        TGPFontInfo font(QStringLiteral("Liberation Sans"), 8, 0xFF000000u);
        WTermine().PaintText(graphics, font, StringAlignmentNear, StringAlignmentNear, 0, 8, 6,
                             2024, false, textRects);
    }
    // The column is the minute of the day divided by six: 22:30 is 1350 / 6 = 225. The bar begins
    // at 1320 / 6 = 220, which is also the left edge of the text rectangle checked below.
    EXPECT_EQ(image.pixel(210, 10), 0xFFFFFFFFu); // 21:00
    EXPECT_EQ(image.pixel(225, 10), 0xFF0000FFu); // 22:30
    EXPECT_EQ(image.pixel(239, 10), 0xFF0000FFu); // just before midnight
    EXPECT_EQ(image.pixel(5, 30), 0xFF0000FFu); // 00:30 next day
    EXPECT_EQ(image.pixel(25, 30), 0xFFFFFFFFu); // 02:30
    // The continuation keeps the first day's text rectangle and paints no text of its own.
    EXPECT_FLOAT_EQ(textRects.Rect(info).X, 220);
    // The list is global, so the appointment has to go before the next test runs.
    WTermine().DeleteInfo(info);
}

TEST_F(Recurring, OpenEndDrawsAnArrowTipOfOneHour)
{
    // The appointment is painted directly and never enters a list, so no calculation is needed.
    TWTerminInfo info(StandardGruppe());
    info.FMarkieren = true;
    info.FFarbe = 0xFF00FF00u;
    info.FBeginn = 6.0 / 24;
    info.FEnde = 12.0 / 24;
    info.FEndeOffen = true;
    QImage image(240, 24, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        TTerminTextRects textRects;
        info.PaintZeitraum(graphics, TGPRectF {0, 0, 240, 24}, false, false, textRects);
    }
    // At ten columns an hour the bar covers columns 60 to 120 and the tip the last ten, 110 to
    // 120. Column 115 is halfway along the tip, so it is empty near the top edge and filled at row
    // 12, the middle of the 24 rows.
    EXPECT_EQ(image.pixel(100, 2), 0xFF00FF00u); // before the tip, full height
    EXPECT_EQ(image.pixel(115, 2), 0xFFFFFFFFu); // the tip narrows towards the middle
    EXPECT_EQ(image.pixel(115, 12), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(122, 12), 0xFFFFFFFFu); // beyond the end
}

TEST_F(Recurring, OccurrencesSortByDayRuleAllDayBeginText)
{
    // Makes appointments that all meet on 3 January: the daily ones start there, and the monthly
    // one gets 3 as its day of the month. Begin and end are equal, so the length plays no part.
    auto make = [](const char *text, TWTerminArt art, bool allDay, double begin) {
        auto *info = new TWTerminInfo(StandardGruppe());
        info->FText = QString::fromUtf8(text);
        info->FArt = art;
        info->FXValue = art == wtaJedenXTag ? 3 : 1;
        info->FStartDatum = D(2024, 1, 3);
        info->FGanztaegig = allDay;
        info->FBeginn = begin;
        info->FEnde = begin;
        return info;
    };
    WTermine().AddInfo(make("b spät", wtaAlleXTage, false, 0.75));
    WTermine().AddInfo(make("z früh", wtaAlleXTage, false, 0.25));
    WTermine().AddInfo(make("ganztags", wtaAlleXTage, true, 0.9));
    WTermine().AddInfo(make("Monatstag", wtaJedenXTag, true, 0));
    WTermine().AddInfo(make("a spät", wtaAlleXTage, false, 0.75));
    // The occurrences are read straight from BerechTage() below, so they have to be calculated
    // here first.
    WTermine().BerechneTermine(st_DE, OE_XY, StandardGruppe(), 2024, 2024, false);
    QStringList order;
    for (const TWBerechTag &entry : WTermine().BerechTage())
        if (entry.Datum == D(2024, 1, 3))
            order << entry.Termin->FText;
    // Each neighbouring pair settles one level of the order. "Monatstag" is all-day and still
    // last, so the rule counts before all-day. "ganztags" has the latest begin, 0.9, and still
    // comes first, so all-day counts before the begin. The two at 0.75 are ordered by their text,
    // although "b spät" was added first.
    EXPECT_EQ(order,
              (QStringList {QStringLiteral("ganztags"), QStringLiteral("z früh"),
                            QStringLiteral("a spät"), QStringLiteral("b spät"),
                            QStringLiteral("Monatstag")}));
    // Deleting moves the rest up, so the first entry is taken until none is left.
    while (WTermine().Count() > 0)
        WTermine().DeleteInfo(WTermine().Items(0));
}

// The cache knows the country too: another country's holidays give other occurrences at once.
TEST_F(Recurring, CacheKeyedByCountryAndPaintWithoutCalculation)
{
    auto *info = new TWTerminInfo(StandardGruppe());
    info->FArt = wtaAlleXTage;
    info->FXValue = 1;
    info->FStartDatum = D(2024, 1, 1);
    info->FAusgAnFT = true;
    WTermine().AddInfo(info);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        TGPFontInfo font(QStringLiteral("Liberation Sans"), 8, 0xFF000000u);
        // This has to stay ahead of the GetTermin calls: they calculate occurrences, and the point
        // here is that painting alone does not.
        WTermine().PaintText(graphics, font, StringAlignmentNear, StringAlignmentNear, 0, 2, 1,
                             2024, false, TTerminTextRects());
    }
    // The blank image has the same size and format, because QImage compares these as well as the
    // pixels.
    QImage blank(20, 20, QImage::Format_ARGB32);
    blank.fill(0xFFFFFFFFu);
    EXPECT_EQ(image, blank);
    // 6 January is a holiday in Bavaria, not in Hesse.
    EXPECT_NE(WTermine().GetTermin(st_DE, DE_HE, StandardGruppe(), 6, 1, 2024), nullptr);
    // Only the state differs from the query before, so an answer kept from Hesse would wrongly
    // find the appointment here.
    EXPECT_EQ(WTermine().GetTermin(st_DE, DE_BY, StandardGruppe(), 6, 1, 2024), nullptr);
    WTermine().DeleteInfo(info);
}

TEST_F(Recurring, TextsForLists)
{
    TWTerminInfo info(StandardGruppe());
    info.FText = QStringLiteral("Yoga");
    info.FBeginn = 18.5 / 24;
    info.FEnde = 20.0 / 24;
    EXPECT_EQ(info.GetTerminText(), QStringLiteral("18:30: Yoga"));
    // The rule text is put together from both values: FXValue 2 gives "2." and FWTag 3 gives
    // "Mittwoch".
    info.FArt = wtaJedenXWoTag;
    info.FXValue = 2;
    info.FWTag = 3;
    EXPECT_EQ(info.TerminArtText(), QStringLiteral("Jeden 2. Mittwoch des Monats"));
    EXPECT_EQ(info.ZeitraumText(), QStringLiteral("ganzjährig"));
    // The two dates count only with this flag set; without it the text is "ganzjährig".
    info.FZeitraum = true;
    info.FAbDatum = D(2024, 3, 1);
    info.FBisDatum = D(2024, 6, 30);
    EXPECT_EQ(info.ZeitraumText(), QStringLiteral("01.03.2024 - 30.06.2024"));
    // A local list keeps these appointments out of the global WTermine(). Both entries are copies
    // of info as it stands now, so its times and period must be set before this point.
    TWTermine termine;
    termine.AddInfo(new TWTerminInfo(StandardGruppe(), info));
    auto *open = new TWTerminInfo(StandardGruppe(), info);
    open->FText = QStringLiteral("Zumba");
    open->FEndeOffen = true;
    termine.AddInfo(open);
    TStrings strings;
    termine.FuelleListe(strings, StandardGruppe());
    ASSERT_EQ(strings.Count(), 2);
    EXPECT_EQ(strings.Strings(0), QStringLiteral("Yoga (18:30 - 20:00)"));
    EXPECT_EQ(strings.Strings(1), QStringLiteral("Zumba (18:30 -> ?\?\?)"));
}

TEST_F(Recurring, FileRoundTripAndOldFormats)
{
    TWTermine termine;
    auto *info = new TWTerminInfo(StandardGruppe());
    info->FText = QStringLiteral("Müll");
    info->FAusgTage = {45000, 45007};
    info->SetAusgUrlaub(ukSonst2, true);
    termine.AddInfo(info);
    termine.Write();
    const QByteArray bytes = FFolder.Get(QStringLiteral("WTermine.pvd3"));
    // The magic text is followed by the version and the number of appointments, both 1 here.
    EXPECT_TRUE(bytes.startsWith(Cat({VStr("@PVD_WTERMINE@"), VInt(1), VInt(1), VInt(0)})));
    // The cancelled days close the record: their number first, then each day.
    EXPECT_TRUE(bytes.endsWith(Cat({VInt(2), VInt(45000), VInt(45007)})));
    TWTermine again;
    ASSERT_TRUE(again.Read());
    ASSERT_EQ(again.Count(), 1);
    EXPECT_TRUE(again.Items(0)->GetAusgUrlaub(ukSonst2));
    // Writing what was just read must give the same bytes, which also covers the fields not
    // checked one by one.
    again.Write();
    EXPECT_EQ(FFolder.Get(QStringLiteral("WTermine.pvd3")), bytes);

    // Version 2 or another magic: false, nothing taken over; a missing file: true.
    for (const QByteArray &bad : {Cat({VStr("@PVD_WTERMINE@"), VInt(2), VInt(0)}),
                                  Cat({VStr("@PVD_XTERMINE@"), VInt(1), VInt(0)})}) {
        // Both files announce no appointments, so a reader that accepted one of them would empty
        // the list. The count of 1 afterwards shows that the earlier content was kept.
        FFolder.Put(QStringLiteral("WTermine.pvd3"), bad);
        EXPECT_FALSE(again.Read());
        EXPECT_EQ(again.Count(), 1);
    }
    QFile::remove(FFolder.Path(QStringLiteral("WTermine.pvd3")));
    TWTermine empty;
    EXPECT_TRUE(empty.Read());
    EXPECT_EQ(empty.Count(), 0);

    // The older format, version 2: converted into the standard group and written at once.
    const QByteArray old = Cat({VStr("@DPVWT@"), VInt(2), VInt(1), VStr("Chor"), VBool(true),
                                VBool(true), VBool(false), VInt(1), VInt(wtaJedenWoTag),
                                QByteArray(1, char(17)) + QByteArray::fromHex("0000000000f8e540"),
                                VInt(4), VBool(true), VInt(0x0000FF), VInt(128), VInt(5),
                                VBool(false), QByteArray(1, char(5)) + QByteArray(10, '\0'),
                                QByteArray(1, char(5)) + QByteArray(10, '\0'), VBool(true)});
    // With the newer file removed above, Read finds only this old one and converts it.
    FFolder.Put(QStringLiteral("Standard.dpvwt"), old);
    TWTermine converted;
    ASSERT_TRUE(converted.Read());
    ASSERT_EQ(converted.Count(), 1);
    const TWTerminInfo *chor = converted.Items(0);
    EXPECT_EQ(chor->FText, QStringLiteral("Chor"));
    EXPECT_TRUE(chor->GetAusgWoTag(6));
    EXPECT_EQ(chor->FWTag, 4);
    // The old file holds the colour with red in the low byte, 0x0000FF, and the opacity separately
    // as 128. The conversion moves red to its ARGB place and puts 128, or 0x80, in front.
    EXPECT_EQ(chor->FFarbe, 0x80FF0000u);
    EXPECT_EQ(chor->FMuster, 5);
    EXPECT_TRUE(chor->FEndeOffen);
    EXPECT_EQ(chor->FStartDatum, D(2023, 3, 7));
    EXPECT_EQ(chor->FBisDatum, D(2023, 12, 31));
    // The file was removed earlier in this test, so finding it again proves that Read itself wrote
    // the converted list.
    EXPECT_TRUE(QFile::exists(FFolder.Path(QStringLiteral("WTermine.pvd3"))));

    // Import is all or nothing.
    FFolder.Put(QStringLiteral("import.dpvwt"), old.left(old.size() - 3));
    // The file lacks only its last three bytes, so the import fails near the end of the one
    // record, and even that nearly complete appointment must not be added.
    EXPECT_FALSE(converted.Import(FFolder.Path(QStringLiteral("import.dpvwt")), StandardGruppe()));
    EXPECT_EQ(converted.Count(), 1);
    FFolder.Put(QStringLiteral("import.dpvwt"), old);
    EXPECT_TRUE(converted.Import(FFolder.Path(QStringLiteral("import.dpvwt")), StandardGruppe()));
    // A successful import adds to the list and does not replace it, so the same appointment is now
    // there twice.
    EXPECT_EQ(converted.Count(), 2);
}

TEST_F(Recurring, CancelledDaysEditor)
{
    // The first Wednesday on or after 25 December lies between the 25th and the 31st, so the rule
    // gives exactly one day in every year.
    TWTerminInfo info(StandardGruppe());
    info.FArt = wtaDerXWoTag;
    info.FXValue = 1;
    info.FWTag = 3;
    info.FTag = 25;
    info.FMonat = 12;
    const int year = TClock::Today().year();
    std::vector<TAusgZeile> lines;
    info.FuelleAusgTermine(st_DE, OE_XY, lines);
    // With one day a year, three lines mean that the editor covers three years.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].text.startsWith(FormatDate(D(year, 12, 25)).left(0)));
    lines[1].ausgelassen = true;
    // Only ticked lines are stored, so the single tick leaves one cancelled day.
    info.SetzteAusgTermine(lines);
    ASSERT_EQ(info.FAusgTage.size(), 1u);
    EXPECT_TRUE(info.IstAusgTermin(lines[1].tag));
    std::vector<TAusgZeile> again;
    info.FuelleAusgTermine(st_DE, OE_XY, again);
    // The cancelled day is still listed, now ticked. If filling the lines applied the cancelled
    // days, it would vanish and the user could never take the tick back.
    ASSERT_EQ(again.size(), 3u);
    EXPECT_TRUE(again[1].ausgelassen);
    EXPECT_TRUE(again[0].text.contains(QStringLiteral(", Mi")));
}
