#include "calendar/OPV_TermineZyklisch.h"

#include "CalendarTestSupport.h"
#include "base/Clock.h"
#include "calendar/OPV_TerminGruppen.h"

#include <QImage>
#include <QPainter>

#include "graphics/GdiPStuff_Graphics.h"

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

using test::D;

class Cyclic : public ::testing::Test
{
protected:
    // The days computed for one appointment alone.
    static QStringList Days(TZTerminInfo &info, int from, int to)
    {
        TZTBerechTermine termine;
        info.BerechneTermine(st_DE, OE_XY, info.FGruppe, uint16_t(from), uint16_t(to), true, false,
                             termine);
        QStringList days;
        for (int32_t i = 0; i < termine.Count(); ++i)
            days << FormatDate(termine.GetItem(i)->FDatum);
        return days;
    }

    GermanHolidays FHolidays {2024};
    TempDataFolder FFolder;
};

} // namespace

// Two-weekly with one-weekly steps from 1 April to 30 September.
TEST_F(Cyclic, AlternativeIntervalInsideThePeriod)
{
    TZTerminInfo info(StandardGruppe());
    info.FArt = ztaAlleXWochen;
    info.FXValue = 2;
    info.FAusgFT = false;
    info.FStartDatum = D(2024, 3, 14);
    info.FAltZeitraum = true;
    info.FAltAbDatum = D(2024, 4, 1);
    info.FAltBisDatum = D(2024, 9, 30);
    info.FAltIntervall = 1;
    const QStringList days = Days(info, 2024, 2024);
    // A one-week step from 28 March already reaches April: taken.
    EXPECT_EQ(days.mid(0, 4),
              (QStringList {QStringLiteral("14.03.2024"), QStringLiteral("28.03.2024"),
                            QStringLiteral("04.04.2024"), QStringLiteral("11.04.2024")}));
    // Weekly to the step that first reaches 30 September, two-weekly after it.
    const qsizetype last = days.indexOf(QStringLiteral("26.09.2024"));
    ASSERT_GE(last, 0);
    EXPECT_EQ(days.mid(last, 4),
              (QStringList {QStringLiteral("26.09.2024"), QStringLiteral("03.10.2024"),
                            QStringLiteral("17.10.2024"), QStringLiteral("31.10.2024")}));
    // Started so that the shorter step falls before April, the normal step enters the period.
    info.FStartDatum = D(2024, 3, 7);
    EXPECT_EQ(Days(info, 2024, 2024).mid(1, 3),
              (QStringList {QStringLiteral("21.03.2024"), QStringLiteral("04.04.2024"),
                            QStringLiteral("11.04.2024")}));
    // An alternative step below 1 leaves the normal interval.
    info.FAltIntervall = 0;
    EXPECT_EQ(Days(info, 2024, 2024).size(), 22); // 7 March + 14 k up to the year's end
}

struct ShiftCase
{
    TDateTime day;
    TDateTime expected;
};

// Defaults -1, 1, 1: Friday 5 April (Easter Monday that week) to Saturday; Good Friday itself
// to Saturday; Wednesday 27 March (Good Friday that week) to Tuesday.
TEST_F(Cyclic, HolidayInTheWeekShiftsTheDay)
{
    const ShiftCase cases[] = {{D(2024, 4, 5), D(2024, 4, 6)},
                               {D(2024, 3, 29), D(2024, 3, 30)},
                               {D(2024, 3, 27), D(2024, 3, 26)},
                               {D(2024, 3, 13), D(2024, 3, 13)}};
    for (const ShiftCase &c : cases) {
        TZTerminInfo info(StandardGruppe());
        info.FArt = ztaAlleXTage;
        info.FXValue = 1000;
        info.FStartDatum = c.day;
        EXPECT_EQ(Days(info, 2024, 2024), QStringList {FormatDate(c.expected)})
            << FormatDate(c.day).toStdString();
    }
}

TEST_F(Cyclic, MonthlyCarriesTheClampedDay)
{
    TZTerminInfo info(StandardGruppe());
    info.FArt = ztaAlleXMonate;
    info.FXValue = 1;
    info.FAusgFT = false;
    info.FStartDatum = D(2024, 1, 31);
    EXPECT_EQ(Days(info, 2024, 2024).mid(0, 4),
              (QStringList {QStringLiteral("31.01.2024"), QStringLiteral("29.02.2024"),
                            QStringLiteral("29.03.2024"), QStringLiteral("29.04.2024")}));
}

TEST_F(Cyclic, WeekdayShiftAndMovedDays)
{
    TZTerminInfo info(StandardGruppe());
    info.FArt = ztaJedenXTag;
    info.FXValue = 1;
    info.FAusgFT = false;
    info.SetAusgWoTag(0, true); // Mondays move two days on
    info.SetAusgWoTage(0, 2);
    EXPECT_EQ(Days(info, 2024, 2024).mid(0, 2),
              (QStringList {QStringLiteral("03.01.2024"), QStringLiteral("01.02.2024")}));
    // A moved day lands before the years asked and is still added.
    auto *moved = new TAusgZTTag(D(2024, 2, 1));
    moved->SetAltTag(D(2023, 12, 30));
    info.FAusgTage.Add(moved);
    EXPECT_EQ(Days(info, 2024, 2024).first(), QStringLiteral("30.12.2023"));
    EXPECT_EQ(moved->GetListBoxText(), QStringLiteral("01.02.2024, Do << 30.12.2023, Sa"));
}

TEST_F(Cyclic, TwoOnOneDayShareTheCell)
{
    TZTermine termine;
    for (const ARGB colour : {0xFFFF0000u, 0xFF0000FFu}) {
        auto *info = new TZTerminInfo(StandardGruppe());
        info->FText = colour == 0xFFFF0000u ? QStringLiteral("Bio") : QStringLiteral("Rest");
        info->FArt = ztaJedenXTag;
        info->FXValue = 15;
        info->FAusgFT = false;
        info->FFarbe = colour;
        termine.AddInfo(info);
    }
    termine.BerechneTermine(st_DE, OE_XY, StandardGruppe(), 2024, 2026);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        termine.FillCellPart(graphics, TGPRectF {0, 0, 40, 20}, D(2024, 5, 15));
        termine.FillCellPart(graphics, TGPRectF {0, 20, 10, 20}, D(2024, 5, 15));
        termine.FillCellPart(graphics, TGPRectF {20, 20, 20, 20}, D(2024, 5, 16));
    }
    EXPECT_EQ(image.pixel(5, 10), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(35, 10), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(5, 22), 0xFFFF0000u); // stacked in a tall cell
    EXPECT_EQ(image.pixel(5, 38), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(30, 30), 0xFFFFFFFFu); // nothing on the 16th
    std::vector<void *> list;
    EXPECT_TRUE(termine.GetAlleTermine(D(2024, 5, 1), D(2024, 6, 30), false, list));
    EXPECT_EQ(list.size(), 2u);
    list.clear();
    EXPECT_TRUE(termine.GetAlleTermine(D(2024, 5, 1), D(2024, 6, 30), true, list));
    EXPECT_EQ(list.size(), 2u); // the 15th of May and of June
}

TEST_F(Cyclic, FileRoundTripsByteExact)
{
    TZTermine termine;
    auto *info = new TZTerminInfo(StandardGruppe());
    info->FText = QStringLiteral("Gelbe Tonne");
    info->SetAusgWoTage(4, -1);
    auto *moved = new TAusgZTTag(D(2024, 6, 7));
    moved->SetAltTag(D(2024, 6, 8));
    info->FAusgTage.Add(moved);
    termine.AddInfo(info);
    termine.Write();
    const QByteArray bytes = FFolder.Get(QStringLiteral("ZTermine.pvd3"));
    EXPECT_TRUE(bytes.startsWith(
        Cat({VStr("@PVD_ZTermine@"), VInt(1), VInt(1), VInt(0), VStr("Gelbe Tonne")})));
    TZTermine again;
    ASSERT_TRUE(again.Read());
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Items(0)->FAusgTage.GetTermin(D(2024, 6, 7)), D(2024, 6, 8));
    again.Write();
    EXPECT_EQ(FFolder.Get(QStringLiteral("ZTermine.pvd3")), bytes);
    FFolder.Put(QStringLiteral("ZTermine.pvd3"), bytes.left(bytes.size() - 2));
    EXPECT_FALSE(again.Read());
    EXPECT_EQ(again.Count(), 1);
}

// The editor lists the computed days of this appointment in day order; the stored moved day is
// ticked with its move, the others are plain; taking the lines back keeps the ticked ones.
TEST_F(Cyclic, MovedDaysEditorListsAndTakesBack)
{
    TClock::SetSource([] { return QDateTime(QDate(2024, 3, 1), QTime(12, 0)); });
    TZTerminInfo info(StandardGruppe());
    info.FArt = ztaAlleXWochen;
    info.FXValue = 1;
    info.FAusgFT = false;
    info.FZeitraum = true;
    info.FAbDatum = D(2024, 3, 4);
    info.FBisDatum = D(2024, 3, 18);
    info.FStartDatum = D(2024, 3, 4);
    auto *moved = new TAusgZTTag(D(2024, 3, 11));
    moved->SetAltTag(D(2024, 3, 12));
    info.FAusgTage.Add(moved);
    std::vector<TAusgZTZeile> lines;
    info.FuelleAusgTermine(st_DE, OE_XY, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, QStringLiteral("04.03.2024, Mo"));
    EXPECT_FALSE(lines[0].verschoben);
    EXPECT_EQ(lines[1].text, QStringLiteral("11.03.2024, Mo >> 12.03.2024, Di"));
    EXPECT_TRUE(lines[1].verschoben);
    EXPECT_NE(lines[1].tag.get(), moved); // a copy that belongs to the lines
    EXPECT_EQ(lines[2].tag->FDate, D(2024, 3, 18));

    lines[1].verschoben = false;
    lines[2].verschoben = true;
    lines[2].tag->SetAltTag(D(2024, 3, 15));
    info.SetzteAusgTermine(lines);
    EXPECT_EQ(info.FAusgTage.Count(), 1);
    EXPECT_EQ(info.FAusgTage.GetTermin(D(2024, 3, 11)), D(2024, 3, 11));
    EXPECT_EQ(info.FAusgTage.GetTermin(D(2024, 3, 18)), D(2024, 3, 15));
    lines.clear(); // the stored days do not depend on the lines
    EXPECT_EQ(info.FAusgTage.GetTermin(D(2024, 3, 18)), D(2024, 3, 15));
    TClock::SetSource({});
}
