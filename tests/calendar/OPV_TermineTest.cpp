/*
 * Tests how single and recurring appointments are merged into one shared list, for one day and for
 * a range of days. SetUp fills the global lists with a three-day journey, an appointment of a
 * second group and a weekly one. Each test then calls a collecting function, which leaves its
 * result in TerminListe(). TearDown empties these lists again, because the next test works on the
 * same globals.
 */
#include "calendar/OPV_Termine.h"

#include "CalendarTestSupport.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// A date is a day number and the time its fraction: 18:00 adds 1080 / 1440 = 0.75 to the day.
TDateTime termineAt(int year, int month, int day, int hour, int minute = 0)
{
    return EncodeDate(year, month, day) + (hour * 60 + minute) / 1440.0;
}

class DayLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOther = TerminGruppen().AddGruppe(QStringLiteral("Andere"));
        auto single = [this](const char *text, TDateTime begin, TDateTime end, TTerminGruppe *g) {
            auto *info = new TETerminInfo(g);
            info->FText = QString::fromUtf8(text);
            info->FBeginn = begin;
            info->FEnde = end;
            ETermine().AddInfo(info);
        };
        single("Reise", termineAt(2024, 6, 10, 10), termineAt(2024, 6, 12, 12), StandardGruppe());
        single("Fremd", termineAt(2024, 6, 11, 9), termineAt(2024, 6, 11, 10), FOther);
        auto *weekly = new TWTerminInfo(StandardGruppe());
        weekly->FText = QStringLiteral("Sport");
        weekly->FArt = wtaJedenWoTag;
        weekly->FXValue = 1;
        weekly->FWTag = 2; // Tuesdays
        weekly->FStartDatum = EncodeDate(2024, 1, 1);
        weekly->FMarkieren = true;
        // Recurring times are fractions of a day without a date, unlike the full date and time of
        // the single ones.
        weekly->FBeginn = 18.0 / 24;
        weekly->FEnde = 19.0 / 24;
        WTermine().AddInfo(weekly);
    }
    void TearDown() override
    {
        // The calculated occurrences go first, because their entries point to the appointments
        // deleted below.
        WTermine().ResetBerechnung();
        while (WTermine().Count() > 0)
            WTermine().DeleteInfo(WTermine().Items(0));
        ETermine().Clear();
        // The group goes only after the single appointment that refers to it has been cleared.
        TerminGruppen().DelGruppe(FOther);
        TerminListe().clear();
    }
    TTerminGruppe *FOther = nullptr;
    GermanHolidays FHolidays {2024};
};

} // namespace

// Tuesday 11 June: the middle day of the journey is all-day, the weekly appointment at its
// times; the other group's single appointment stays out.
TEST_F(DayLists, OneDayForTheTimeLine)
{
    ASSERT_TRUE(SammleTagesTermine(st_DE, OE_XY, StandardGruppe(), true, true, 11, 6, 2024));
    const auto &list = TerminListe();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Text, QStringLiteral("Sport"));
    EXPECT_EQ(list[0].Termin, nullptr);
    EXPECT_DOUBLE_EQ(list[0].Beginn, 18.0 / 24);
    EXPECT_EQ(list[1].Text, QStringLiteral("Reise"));
    EXPECT_TRUE(list[1].Ganztaegig);
    // On the last day the journey runs from the day's start to 12:00.
    ASSERT_TRUE(SammleTagesTermine(st_DE, OE_XY, StandardGruppe(), true, false, 12, 6, 2024));
    ASSERT_EQ(TerminListe().size(), 1u);
    EXPECT_DOUBLE_EQ(TerminListe()[0].Beginn, 0);
    EXPECT_NEAR(TerminListe()[0].Ende, 0.5, 1e-9);
}

TEST_F(DayLists, RangeListsEachRecurringOnce)
{
    WTermine().BerechneTermine(st_DE, OE_XY, StandardGruppe(), 2024, 2026, false);
    // This call gets no country or state, so the occurrences have to be calculated by the call
    // before it.
    ASSERT_TRUE(SammleTermine(StandardGruppe(), true, true, true, EncodeDate(2024, 6, 1),
                              EncodeDate(2024, 6, 30)));
    ASSERT_EQ(TerminListe().size(), 2u);
    EXPECT_EQ(TerminListe()[0].Text, QStringLiteral("Reise"));
    EXPECT_EQ(TerminListe()[1].Text, QStringLiteral("Sport"));
    ASSERT_TRUE(SammleTermine(StandardGruppe(), true, false, false, EncodeDate(2024, 6, 1),
                              EncodeDate(2024, 6, 30)));
    // These are 4, 11, 18 and 25 June; with the last two flags false the journey is absent.
    EXPECT_EQ(TerminListe().size(), 4u); // four Tuesdays in June 2024
}
