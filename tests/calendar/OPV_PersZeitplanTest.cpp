/*
 * Checks personal schedules and resource bookings: how a time span is painted into a day's cell,
 * which colour wins, the exact file bytes, rejected dates, and what happens when a person, kind or
 * resource they refer to goes away. The stores are reached through functions such as
 * PersZeitplaene() and outlive a single test, so the fixture empties them before and after.
 * Painting is checked by single pixels placed just inside and outside an expected edge. In the 240
 * pixel cells one hour is 10 pixels wide.
 */
#include "calendar/OPV_PersZeitplan.h"

#include "CalendarTestSupport.h"
#include "base/Clock.h"
#include "base/SortList.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

constexpr QRgb WeissZP = 0xFFFFFFFFu;

// A tag byte of 19, then eight bytes, lowest first: 0xFF112233 becomes 33 22 11 FF 00 00 00 00.
// Opaque colours need this form because they exceed the largest signed 32-bit value, 0x7FFFFFFF.
QByteArray VInt64ZP(int64_t value)
{
    QByteArray out(1, char(19));
    for (int i = 0; i < 8; ++i)
        out += char((uint64_t(value) >> (8 * i)) & 0xFF);
    return out;
}

// A tag byte of 17, then the eight bytes of the double as they lie in memory.
QByteArray VDateZP(double value)
{
    QByteArray out(1, char(17));
    out += QByteArray(reinterpret_cast<const char *>(&value), 8); // little-endian machines
    return out;
}

// The writer's empty string.
QByteArray VLeerZP()
{
    // The length is given because the zero bytes would otherwise end the string after the tag.
    return QByteArray("\x12\0\0\0\0", 5);
}

// Empties a store by letting it read a stream with its own magic and a count of 0. ReadPrint takes
// the data from memory, so no file in the data folder is involved. The ASSERT leaves only the
// lambda, not the calling test.
template<class B> void LeereBestandZP(B &bestand)
{
    const QByteArray empty = Cat({VStr(bestand.Magic().toLatin1().constData()), VInt(1), VInt(0)});
    ReadFrom(empty, [&](TReader &reader) { ASSERT_TRUE(bestand.ReadPrint(reader)); });
}

// Fixture with one person, one kind and one resource in otherwise empty stores. Their three
// colours differ, so a painted pixel tells which of them supplied it.
class Schedules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Schedules and bookings point to persons, kinds and resources, so they are emptied before
        // the stores they point into.
        LeereBestandZP(PersZeitplaene());
        LeereBestandZP(ResBelegungen());
        LeereBestandZP(Personen());
        LeereBestandZP(TerminArten());
        LeereBestandZP(Ressourcen());
        FPerson = new TPersonInfo(StandardGruppe());
        FPerson->FNachname = QStringLiteral("Maier");
        FPerson->FFarbe = 0xFF0000FFu;
        Personen().AddPerson(FPerson);
        FArt = new TTerminArt(StandardGruppe());
        FArt->FName = QStringLiteral("Dienst");
        FArt->FFarbe = 0xFF00A000u;
        TerminArten().AddInfo(FArt);
        FRes = new TRessource(StandardGruppe());
        FRes->FName = QStringLiteral("Auto");
        FRes->FFarbe = 0xFFA0A000u;
        Ressourcen().AddInfo(FRes);
    }
    void TearDown() override
    {
        // Same order as in SetUp. FFolder is a member and is still there while this runs.
        LeereBestandZP(PersZeitplaene());
        LeereBestandZP(ResBelegungen());
        LeereBestandZP(Personen());
        LeereBestandZP(TerminArten());
        LeereBestandZP(Ressourcen());
    }

    // Returns a plain value for painting. Tests that put an entry into a store make a heap copy
    // with new, since the store keeps the pointer.
    TPersZeitplan Plan(TDateTime beginn, TDateTime ende, bool offen = false)
    {
        TPersZeitplan plan(StandardGruppe());
        plan.FPerson = FPerson;
        plan.FTerminArt = FArt;
        plan.FBeginn = beginn;
        plan.FEnde = ende;
        plan.FEndeOffen = offen;
        return plan;
    }

    TempDataFolder FFolder;
    // These point to items handed over to the stores. After DelPerson, DelInfo or a new Read of
    // their store they must not be used any more.
    TPersonInfo *FPerson = nullptr;
    TTerminArt *FArt = nullptr;
    TRessource *FRes = nullptr;
};

// Paints cells into an image; each call gets the graphics.
template<class F> QImage MaleZP(int width, int height, F &&paint)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // White everywhere first, so a pixel that is still WeissZP was not painted.
    image.fill(WeissZP);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, true);
    paint(graphics);
    return image;
}

} // namespace

// Friday 14:00 to Monday 10:00, a row of 240 pixels (six minutes each) per day.
TEST_F(Schedules, OverAWeekendPaintsEachDaysPart)
{
    const TPersZeitplan plan = Plan(At(2024, 6, 14, 14), At(2024, 6, 17, 10));
    const QImage image = MaleZP(240, 100, [&](TMyGraphics &graphics) {
        // One row of 20 pixels per day, Friday to Tuesday. The full span is passed each time, and
        // PaintZeitraum cuts out the part that belongs to the given day.
        for (int i = 0; i < 5; ++i)
            plan.PaintZeitraum(graphics, TGPRectF {0, float(20 * i), 240, 20}, false,
                               EncodeDate(2024, 6, 14 + i), FPerson, 0);
    });
    const QRgb art = 0xFF00A000u;
    struct Probe
    {
        int x, y;
        QRgb colour;
    };
    // Friday begins at 14:00, x = 140, so 135 is white and 145 coloured. Saturday and Sunday are
    // filled from edge to edge. Monday ends at 10:00, x = 100, between 95 and 105. Tuesday's row
    // stays white.
    for (const Probe &probe :
         {Probe {135, 10, WeissZP}, Probe {145, 10, art}, Probe {238, 10, art}, Probe {1, 30, art},
          Probe {238, 30, art}, Probe {1, 50, art}, Probe {238, 50, art}, Probe {1, 70, art},
          Probe {95, 70, art}, Probe {105, 70, WeissZP}, Probe {5, 90, WeissZP}})
        EXPECT_EQ(image.pixel(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
    // Another person's cell stays empty.
    TPersonInfo other(StandardGruppe());
    const QImage none = MaleZP(240, 20, [&](TMyGraphics &graphics) {
        plan.PaintZeitraum(graphics, TGPRectF {0, 0, 240, 20}, false, EncodeDate(2024, 6, 15),
                           &other, 0);
    });
    EXPECT_EQ(none.pixel(100, 10), WeissZP);
}

// 06:00 open to 12:00: the tip is a twenty-fourth of the cell's width on either axis.
TEST_F(Schedules, OpenEndArrowTipFollowsTheWidth)
{
    const TPersZeitplan plan = Plan(At(2024, 6, 14, 6), At(2024, 6, 14, 12), true);
    // The tip is 240 / 24 = 10 pixels long. It narrows towards the middle row, so at x = 117 row 1
    // is already white while row 12 is still coloured.
    const QImage across = MaleZP(240, 24, [&](TMyGraphics &graphics) {
        plan.PaintZeitraum(graphics, TGPRectF {0, 0, 240, 24}, false, EncodeDate(2024, 6, 14),
                           FPerson, 0);
    });
    // Bar 60..120, tip from 110: the top row ends before the tip.
    EXPECT_EQ(across.pixel(105, 1), 0xFF00A000u);
    EXPECT_EQ(across.pixel(117, 1), WeissZP);
    EXPECT_EQ(across.pixel(117, 12), 0xFF00A000u);
    // Down a cell 48 wide and 240 high: a tip of 2, not of 10.
    const QImage down = MaleZP(48, 240, [&](TMyGraphics &graphics) {
        plan.PaintZeitraum(graphics, TGPRectF {0, 0, 48, 240}, true, EncodeDate(2024, 6, 14),
                           FPerson, 0);
    });
    EXPECT_EQ(down.pixel(1, 112), 0xFF00A000u);
    EXPECT_EQ(down.pixel(1, 119), WeissZP);
    EXPECT_EQ(down.pixel(24, 119), 0xFF00A000u);
    EXPECT_EQ(down.pixel(24, 125), WeissZP);
}

TEST_F(Schedules, OpenEndAtItsBeginPaintsNothing)
{
    // Begin and end are equal, so there is no bar for the tip to sit on. A tip drawn all the same
    // would be up to 10 pixels long, and steps of 3 would not miss it.
    const TPersZeitplan plan = Plan(At(2024, 6, 14, 9), At(2024, 6, 14, 9), true);
    const QImage image = MaleZP(240, 20, [&](TMyGraphics &graphics) {
        plan.PaintZeitraum(graphics, TGPRectF {0, 0, 240, 20}, false, EncodeDate(2024, 6, 14),
                           FPerson, 0);
    });
    for (int x = 0; x < 240; x += 3)
        ASSERT_EQ(image.pixel(x, 10), WeissZP) << x;
}

// farbe is the colour passed to PaintZeitraum, where 0 means none; verwFarbe switches on the
// entry's own colour.
struct ColourCase
{
    bool verwFarbe;
    ARGB farbe;
    QRgb expected;
};

// Adds the parameter to the existing fixture. WithParamInterface is used because TestWithParam
// would bring in ::testing::Test a second time.
class ScheduleColour : public Schedules, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ScheduleColour, GivenOwnOrKindsColour)
{
    TPersZeitplan plan = Plan(At(2024, 6, 14, 0), At(2024, 6, 14, 12));
    // With 24 pixels for the day, 12:00 lies at x = 12, and a bar drawn by its times would end
    // just before the pixel checked below. An all-day entry covers the whole cell.
    plan.FGanztaegig = true;
    plan.FVerwFarbe = GetParam().verwFarbe;
    plan.FFarbe = 0xFFC00000u;
    const QImage image = MaleZP(24, 24, [&](TMyGraphics &graphics) {
        plan.PaintZeitraum(graphics, TGPRectF {0, 0, 24, 24}, false, EncodeDate(2024, 6, 14),
                           FPerson, GetParam().farbe);
    });
    EXPECT_EQ(image.pixel(12, 12), GetParam().expected);
}

// Order of precedence: the colour passed in, then the entry's own if switched on, then the colour
// of its kind.
INSTANTIATE_TEST_SUITE_P(Colours,
                         ScheduleColour,
                         ::testing::Values(ColourCase {false, 0, 0xFF00A000u},
                                           ColourCase {true, 0, 0xFFC00000u},
                                           ColourCase {true, 0xFF102030u, 0xFF102030u},
                                           ColourCase {false, 0xFF102030u, 0xFF102030u}));

TEST_F(Schedules, FileBytesAndRoundTrip)
{
    // Added before the entry of 13 June but expected after it: the store orders by begin.
    auto *plan = new TPersZeitplan(Plan(At(2024, 6, 14, 14), At(2024, 6, 17, 10), true));
    plan->FText = QStringLiteral("Urlaub");
    plan->FVerwMuster = true;
    plan->FMuster = 3;
    plan->FFarbe = 0xFF112233u;
    PersZeitplaene().AddInfo(plan);
    auto *ohne = new TPersZeitplan(StandardGruppe()); // no person, no kind: the placeholders
    ohne->FBeginn = At(2024, 6, 13, 8);
    ohne->FEnde = At(2024, 6, 13, 9);
    ohne->FFarbe = 0xFF445566u;
    PersZeitplaene().AddInfo(ohne);
    PersZeitplaene().Write();
    // The end of the "Urlaub" record: open end is true, two switches are false, then the colour,
    // FVerwMuster and FMuster. The other entry never sets a pattern and is written with 53.
    const QByteArray tail = Cat(
        {VBool(true), VBool(false), VBool(false), VInt64ZP(0xFF112233u), VBool(true), VInt(3)});
    // Three integers follow each text. They are 0, 0, 0 for the entry without person and kind, and
    // 0, 1, 1 for the one with FPerson and FArt, so a 0 in the last two places stands for the
    // placeholder. The own colour is written even though FVerwFarbe is off.
    const QByteArray expected = Cat({VStr("@PVD_PERSZP@"),
                                     VInt(1),
                                     VInt(2),
                                     VLeerZP(),
                                     VInt(0),
                                     VInt(0),
                                     VInt(0),
                                     VDateZP(At(2024, 6, 13, 8)),
                                     VDateZP(At(2024, 6, 13, 9)),
                                     VBool(false),
                                     VBool(false),
                                     VBool(false),
                                     VInt64ZP(0xFF445566u),
                                     VBool(false),
                                     VInt(53),
                                     VStr("Urlaub"),
                                     VInt(0),
                                     VInt(1),
                                     VInt(1),
                                     VDateZP(At(2024, 6, 14, 14)),
                                     VDateZP(At(2024, 6, 17, 10)),
                                     tail});
    const QByteArray written = FFolder.Get(QStringLiteral("PersZeitplan.pvd3"));
    EXPECT_EQ(written, expected);

    ASSERT_TRUE(PersZeitplaene().Read());
    ASSERT_EQ(PersZeitplaene().Count(), 2);
    // Read turns the identifiers back into pointers: 0 becomes the placeholder and 1 the person
    // still held by Personen(), so the pointer equals FPerson.
    EXPECT_EQ(PersZeitplaene().GetInfo(0)->FPerson, Personen().Platzhalter());
    EXPECT_EQ(PersZeitplaene().GetInfo(1)->FPerson, FPerson);
    EXPECT_EQ(PersZeitplaene().CountPerson(FPerson), 1);
    EXPECT_EQ(PersZeitplaene().CountTerminArt(FArt), 1);
    const QByteArray print = Written([](TWriter &writer) { PersZeitplaene().WritePrint(writer); });
    EXPECT_EQ(print, expected);

    // The entry without person paints as the placeholder's.
    const QImage image = MaleZP(240, 20, [&](TMyGraphics &graphics) {
        PersZeitplaene().PaintZeitraum(graphics, TGPRectF {0, 0, 240, 20}, false, 13, 6, 2024,
                                       Personen().Platzhalter(), 0);
    });
    // 08:00 to 09:00 covers x = 80 to 90. The own colour is not switched on, so the placeholder
    // kind's colour shows.
    EXPECT_EQ(image.pixel(85, 10), QRgb(TerminArten().Platzhalter()->FFarbe));
}

// One begin date that must be refused; what appears in the message when a case fails.
struct BadDateCase
{
    const char *what;
    double value;
};

class ScheduleDates : public Schedules, public ::testing::WithParamInterface<BadDateCase>
{
};

TEST_P(ScheduleDates, OutsideTheYearsOneTo9999AreReadErrors)
{
    // An entry already present, to show that a failed read does not empty the store.
    PersZeitplaene().AddInfo(new TPersZeitplan(Plan(1, 2)));
    // A complete record whose only fault is the begin date; the end date is valid, so nothing else
    // can cause the refusal.
    const QByteArray bytes
        = Cat({VStr("@PVD_PERSZP@"), VInt(1), VInt(1), VStr("x"), VInt(0), VInt(1), VInt(1),
               VDateZP(GetParam().value), VDateZP(At(2024, 1, 1, 0)), VBool(false), VBool(false),
               VBool(false), VInt(0), VBool(false), VInt(53)});
    FFolder.Put(QStringLiteral("PersZeitplan.pvd3"), bytes);
    EXPECT_FALSE(PersZeitplaene().Read()) << GetParam().what;
    EXPECT_EQ(PersZeitplaene().Count(), 1);
    // The damaged file is kept aside by the next write, which is whole.
    PersZeitplaene().Write();
    EXPECT_EQ(FFolder.Get(QStringLiteral("PersZeitplan.pvd3.defekt")), bytes);
}

// The first two lie one day outside the allowed range on either side. Not-a-number is a case of
// its own, because each comparison with < or > is false for it, and a check that only asks "too
// small or too large" would let it through.
INSTANTIATE_TEST_SUITE_P(
    Dates,
    ScheduleDates,
    ::testing::Values(BadDateCase {"year 0", EncodeDate(1, 1, 1) - 1},
                      BadDateCase {"year 10000", EncodeDate(9999, 12, 31) + 1},
                      BadDateCase {"not a number", std::numeric_limits<double>::quiet_NaN()},
                      BadDateCase {"infinite", std::numeric_limits<double>::infinity()}));

TEST_F(Schedules, DeletedKindsAndPersonsLeaveThePlaceholders)
{
    auto *plan = new TPersZeitplan(Plan(At(2024, 6, 14, 8), At(2024, 6, 14, 9)));
    PersZeitplaene().AddInfo(plan);
    auto *booking = new TResBelegung(StandardGruppe());
    booking->FRessource = FRes;
    booking->FPerson = FPerson;
    ResBelegungen().AddInfo(booking);
    // Deleting a kind redirects the schedules that use it to the placeholder and leaves their
    // person alone. Deleting the person then reaches schedules and bookings alike, while the
    // booking keeps its resource.
    TerminArten().DelInfo(FArt);
    EXPECT_EQ(plan->FTerminArt, TerminArten().Platzhalter());
    EXPECT_EQ(plan->FPerson, FPerson);
    Personen().DelPerson(FPerson);
    EXPECT_EQ(plan->FPerson, Personen().Platzhalter());
    EXPECT_EQ(booking->FPerson, Personen().Platzhalter());
    EXPECT_EQ(booking->FRessource, FRes);
    // Resources read again: the booking follows to the new item of the same identifier.
    Ressourcen().Write();
    // Reading builds new resource items, so the old pointer would dangle without this redirection.
    // The only resource added is found at index 1, not 0.
    ASSERT_TRUE(Ressourcen().Read());
    EXPECT_EQ(booking->FRessource, Ressourcen().GetInfo(1));
    EXPECT_EQ(booking->FRessource->FName, QStringLiteral("Auto"));
}

TEST_F(Schedules, BookingsPaintInThePersonsColourAndRoundTrip)
{
    auto *booking = new TResBelegung(StandardGruppe());
    booking->FText = QStringLiteral("Fahrt");
    booking->FRessource = FRes;
    booking->FPerson = FPerson;
    booking->FBeginn = At(2024, 6, 14, 0);
    booking->FEnde = At(2024, 6, 14, 12);
    booking->FFarbe = 0xFF778899u;
    ResBelegungen().AddInfo(booking);
    const QImage image = MaleZP(240, 40, [&](TMyGraphics &graphics) {
        // The first call selects bookings by resource, the second by person, in two rows of the
        // same image. Both must show the booking in its person's colour; its own is set but not
        // switched on.
        ResBelegungen().PaintZeitraum(graphics, TGPRectF {0, 0, 240, 20}, false, 14, 6, 2024, FRes,
                                      0);
        ResBelegungen().PaintZeitraum(graphics, TGPRectF {0, 20, 240, 20}, false, 14, 6, 2024,
                                      FPerson, 0);
    });
    EXPECT_EQ(image.pixel(60, 10), 0xFF0000FFu); // the person's, not the resource's
    EXPECT_EQ(image.pixel(60, 30), 0xFF0000FFu);
    // The booking ends at 12:00, x = 120, so the afternoon stays white.
    EXPECT_EQ(image.pixel(180, 10), WeissZP);

    ResBelegungen().Write();
    const QByteArray expected
        = Cat({VStr("@PVD_RESBELEG@"), VInt(1), VInt(1), VStr("Fahrt"), VInt(0), VInt(1), VInt(1),
               VDateZP(At(2024, 6, 14, 0)), VDateZP(At(2024, 6, 14, 12)), VBool(false),
               VBool(false), VBool(false), VInt64ZP(0xFF778899u), VBool(false), VInt(53)});
    EXPECT_EQ(FFolder.Get(QStringLiteral("ResBelegung.pvd3")), expected);

    // A booking of a resource deleted meanwhile refers to the placeholder after reading.
    Ressourcen().DelInfo(FRes);
    // The file still holds identifier 1 for the resource just deleted. An unknown identifier is no
    // read error: the booking is kept and refers to the placeholder.
    ASSERT_TRUE(ResBelegungen().Read());
    ASSERT_EQ(ResBelegungen().Count(), 1);
    EXPECT_EQ(ResBelegungen().GetInfo(0)->FRessource, Ressourcen().Platzhalter());
    EXPECT_EQ(ResBelegungen().CountRessource(Ressourcen().Platzhalter()), 1);
    EXPECT_TRUE(ResBelegungen().TerminExists(*ResBelegungen().GetInfo(0)));
}

TEST_F(Schedules, OldEntriesAndListTexts)
{
    TClock::SetSource([] { return QDateTime(QDate(2024, 6, 14), QTime(12, 0)); });
    // Begin and end are both midnight, twelve hours before the clock's noon, yet an all-day entry
    // stays current for its whole day. The timed entry is old as soon as its end, 11:00, has
    // passed.
    auto *allDayToday = new TPersZeitplan(Plan(At(2024, 6, 14, 0), At(2024, 6, 14, 0)));
    allDayToday->FGanztaegig = true;
    auto *endedHourAgo = new TPersZeitplan(Plan(At(2024, 6, 14, 9), At(2024, 6, 14, 11)));
    endedHourAgo->FText = QStringLiteral("Arzt");
    PersZeitplaene().AddInfo(allDayToday);
    PersZeitplaene().AddInfo(endedHourAgo);
    QString datum, zeit, text;
    PersZeitplanTexte(*endedHourAgo, datum, zeit, text);
    // The three parts are joined without anything between them, so each brings its own colon,
    // brackets and trailing space.
    EXPECT_EQ(datum + zeit + text, QStringLiteral("14.06.2024: (09:00) Arzt"));
    PersZeitplanTexte(*allDayToday, datum, zeit, text);
    EXPECT_EQ(zeit, QStringLiteral("[ganztägig] "));
    EXPECT_TRUE(PersZeitplaene().HatAlteTermine(StandardGruppe()));
    // Removes the entry that ended at 11:00, so endedHourAgo must not be used from here on.
    PersZeitplaene().LoescheAlteTermine(StandardGruppe());
    ASSERT_EQ(PersZeitplaene().Count(), 1);
    EXPECT_EQ(PersZeitplaene().GetInfo(0), allDayToday);
    // The clock's source is shared with other tests, so the fixed time has to be taken away again.
    TClock::SetSource({});
}
