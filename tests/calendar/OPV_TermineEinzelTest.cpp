/*
 * Checks single appointments: how they are painted as time bars with their text, when they count
 * as old or equal, and how they pass through files and the import staging. Painting has two steps
 * that share a TTerminTextRects: PaintZeitraum draws the bar and records the text's place, and
 * PaintText later uses that place. Pixel positions follow from the cell width, 240 pixels for the
 * 1440 minutes of a day. The file test uses collections of its own, while staging works on the
 * program-wide ones.
 */
#include "calendar/OPV_TermineEinzel.h"

#include "CalendarTestSupport.h"
#include "base/Clock.h"
#include "calendar/OPV_TerminGruppen.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// A fixed now for the life of the object.
class FixedNow
{
public:
    explicit FixedNow(const QDateTime &now)
    {
        TClock::SetSource([now] { return now; });
    }
    // Drops the fixed time again, so that it does not reach later tests. Two of these objects
    // should not overlap, because the end of one also takes away the other's time.
    ~FixedNow() { TClock::SetSource({}); }
};

} // namespace

// Monday 10:00 to Wednesday 12:00 on cells of 240 pixels (one pixel per six minutes).
TEST(SingleAppointments, BarsOverSeveralDaysTextOnTheFirst)
{
    TETerminInfo info(StandardGruppe());
    info.FBeginn = At(2024, 6, 10, 10);
    info.FEnde = At(2024, 6, 12, 12);
    info.FFarbe = 0xFFFF8000u;
    QImage image(240, 60, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    TTerminTextRects textRects;
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        // One TTerminTextRects goes through the three days, so a later day could overwrite the
        // place found on Monday; the last two checks rule that out.
        for (int i = 0; i < 3; ++i)
            info.PaintZeitraum(graphics, TGPRectF {0, float(20 * i), 240, 20}, false,
                               EncodeDate(2024, 6, 10 + i), StandardGruppe(), textRects);
        // The day after the end paints nothing over Monday.
        info.PaintZeitraum(graphics, TGPRectF {0, 0, 240, 20}, false, EncodeDate(2024, 6, 13),
                           StandardGruppe(), textRects);
    }
    // 10:00 is minute 600, so the bar begins at pixel 100; 95 and 105 keep off the edge on either
    // side. On Wednesday 12:00 is pixel 120, tested at 115 and 125.
    EXPECT_EQ(image.pixel(95, 10), 0xFFFFFFFFu); // Monday 09:30
    EXPECT_EQ(image.pixel(105, 10), 0xFFFF8000u); // Monday 10:30
    EXPECT_EQ(image.pixel(237, 10), 0xFFFF8000u);
    EXPECT_EQ(image.pixel(2, 30), 0xFFFF8000u); // all Tuesday
    EXPECT_EQ(image.pixel(237, 30), 0xFFFF8000u);
    EXPECT_EQ(image.pixel(115, 50), 0xFFFF8000u); // Wednesday 11:30
    EXPECT_EQ(image.pixel(125, 50), 0xFFFFFFFFu); // Wednesday 12:30
    EXPECT_FLOAT_EQ(textRects.Rect(&info).X, 100); // the text stays with Monday's bar
    EXPECT_FLOAT_EQ(textRects.Rect(&info).Y, 0);
}

// Two paintings of the same day, one into a cell at the top and one into a cell at the bottom,
// their bars drawn before either text: each text stands in its own painting's bar.
TEST(SingleAppointments, InterleavedPaintingsKeepTheirTextPlaces)
{
    TETerminInfo info(StandardGruppe());
    info.FText = QStringLiteral("Zahnarzt");
    info.FBeginn = At(2024, 6, 10, 0);
    info.FEnde = At(2024, 6, 10, 23);
    // A light fill: its grey value is far above the 100 that counts as ink below, so the count
    // sees the text and not the bar.
    info.FFarbe = 0xFFFFE0A0u;
    QImage oben(240, 60, QImage::Format_ARGB32);
    QImage unten(240, 60, QImage::Format_ARGB32);
    oben.fill(0xFFFFFFFFu);
    unten.fill(0xFFFFFFFFu);
    {
        QPainter painterOben(&oben);
        QPainter painterUnten(&unten);
        TMyGraphics graphicsOben(&painterOben, false, true);
        TMyGraphics graphicsUnten(&painterUnten, false, true);
        // The same appointment is in both paintings, so its text place cannot be kept in the item:
        // the second bar would replace the first one's place before the texts are drawn.
        TTerminTextRects rectsOben;
        TTerminTextRects rectsUnten;
        const TDateTime tag = EncodeDate(2024, 6, 10);
        info.PaintZeitraum(graphicsOben, TGPRectF {0, 0, 240, 20}, false, tag, StandardGruppe(),
                           rectsOben);
        info.PaintZeitraum(graphicsUnten, TGPRectF {0, 40, 240, 20}, false, tag, StandardGruppe(),
                           rectsUnten);
        TGPFontInfo font(QStringLiteral("Liberation Sans"), 10, 0xFF000000u);
        info.PaintText(graphicsOben, font, StringAlignmentNear, StringAlignmentCenter, 0, tag,
                       StandardGruppe(), rectsOben);
        info.PaintText(graphicsUnten, font, StringAlignmentNear, StringAlignmentCenter, 0, tag,
                       StandardGruppe(), rectsUnten);
    }
    const auto tinte = [](const QImage &image, int von, int bis) {
        int dunkel = 0;
        for (int y = von; y < bis; ++y)
            for (int x = 0; x < image.width(); ++x)
                dunkel += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dunkel;
    };
    EXPECT_GT(tinte(oben, 0, 20), 20);
    EXPECT_EQ(tinte(oben, 20, 60), 0);
    EXPECT_GT(tinte(unten, 40, 60), 20);
    EXPECT_EQ(tinte(unten, 0, 40), 0);
}

TEST(SingleAppointments, OpenEndArrowAndEndAtBegin)
{
    TETerminInfo info(StandardGruppe());
    info.FBeginn = At(2024, 6, 10, 6);
    info.FEnde = At(2024, 6, 10, 12);
    info.FEndeOffen = true;
    info.FFarbe = 0xFF00FF00u;
    QImage image(240, 48, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    TTerminTextRects textRects;
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        // 06:00 to 12:00 covers pixels 60 to 120, and the open end turns the last ten into a tip.
        // Pixel 115 lies inside it: white near the top edge, filled at half height.
        info.PaintZeitraum(graphics, TGPRectF {0, 0, 240, 24}, false, EncodeDate(2024, 6, 10),
                           StandardGruppe(), textRects);
        // The same item is painted again in the lower cell, now without duration. Pixel 200 is
        // 20:00, long after the end at 06:00.
        info.FEnde = info.FBeginn;
        info.PaintZeitraum(graphics, TGPRectF {0, 24, 240, 24}, false, EncodeDate(2024, 6, 10),
                           StandardGruppe(), textRects);
    }
    EXPECT_EQ(image.pixel(100, 2), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(115, 2), 0xFFFFFFFFu); // the tip, ten pixels long, narrows
    EXPECT_EQ(image.pixel(115, 12), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(200, 30), 0xFF00FF00u); // begin = end: runs on to the day's end
}

TEST(SingleAppointments, OldAppointmentsAndEquality)
{
    // This time separates the two items: the timed one ended at 14:00 and is old, while the
    // all-day one, with its end at 0:00 of the same date, lasts through that day.
    const FixedNow now(QDateTime(QDate(2024, 6, 12), QTime(15, 0)));
    TETermine termine;
    auto *allDay = new TETerminInfo(StandardGruppe());
    allDay->FText = QStringLiteral("Messe");
    allDay->FGanztaegig = true;
    allDay->FBeginn = At(2024, 6, 10, 0);
    allDay->FEnde = At(2024, 6, 12, 0);
    auto *timed = new TETerminInfo(StandardGruppe());
    timed->FText = QStringLiteral("Arzt");
    timed->FBeginn = At(2024, 6, 12, 13);
    timed->FEnde = At(2024, 6, 12, 14);
    termine.AddInfo(allDay);
    termine.AddInfo(timed);
    EXPECT_TRUE(termine.HatAlteTermine(StandardGruppe()));
    // Deletes the timed item, so the pointer timed must not be used from here on; allDay survives
    // and is used below.
    termine.LoescheAlteTermine(StandardGruppe());
    ASSERT_EQ(termine.Count(), 1);
    EXPECT_EQ(termine.GetInfo(0)->FText, QStringLiteral("Messe"));

    TTerminGruppe *other = TerminGruppen().AddGruppe(QStringLiteral("Verein"));
    // Differs from the held item in the group alone, and that is enough not to be equal.
    TETerminInfo copy(other, *allDay);
    EXPECT_EQ(copy.FGruppe, other);
    EXPECT_FALSE(termine.TerminExists(copy));
    TETerminInfo same(StandardGruppe(), *allDay);
    same.FText = QStringLiteral("MESSE");
    EXPECT_TRUE(termine.TerminExists(same));
    // AddGruppe entered the group in the program-wide list, so it is taken out again for later
    // tests.
    TerminGruppen().DelGruppe(other);

    bool found = false;
    // Messe runs over 11 June but sits in the local collection, which ETermineAmTag does not
    // search.
    EXPECT_EQ(ETermineAmTag(StandardGruppe(), 11, 6, 2024, QStringLiteral(", "), false, found),
              QString());
    EXPECT_FALSE(found); // the program-wide collection is empty
    QString datum, zeit, text;
    ETerminTexte(*allDay, datum, zeit, text);
    // The parts are joined without separators, so the colon and the blanks come from the parts
    // themselves. The text names the first day and not the end on the 12th.
    EXPECT_EQ(datum + zeit + text, QStringLiteral("10.06.2024: [ganztägig] Messe"));
}

TEST(SingleAppointments, FileRoundTripAndOldFormat)
{
    TempDataFolder folder;
    TETermine termine;
    auto *info = new TETerminInfo(StandardGruppe());
    info->FText = QStringLiteral("Zahnarzt");
    info->FBeginn = At(2024, 6, 10, 8, 30);
    info->FEnde = At(2024, 6, 10, 9, 15);
    info->FFarbe = 0xFF102030u;
    termine.AddInfo(info);
    termine.Write();
    const QByteArray bytes = folder.Get(QStringLiteral("ETermine.pvd3"));
    EXPECT_TRUE(bytes.startsWith(
        Cat({VStr("@PVD_ETERMINE@"), VInt(1), VInt(1), VInt(0), VStr("Zahnarzt")})));
    TETermine again;
    ASSERT_TRUE(again.Read());
    again.Write();
    EXPECT_EQ(folder.Get(QStringLiteral("ETermine.pvd3")), bytes);

    // Removed so that Read has to turn to the old Standard.dpvet, and so that the existence check
    // below shows the conversion wrote this file anew.
    QFile::remove(folder.Path(QStringLiteral("ETermine.pvd3")));
    // The old form has another magic and keeps the colour in two integers, 0x00FF00 and 255. They
    // come back joined as 0xFF00FF00, the 255 in the top byte.
    const QByteArray old = Cat(
        {VStr("@DPVET@"), VInt(1), VInt(1), VStr("Alt"), VBool(true), VBool(false), VInt(0x00FF00),
         VInt(255), VInt(53), QByteArray(1, char(5)) + QByteArray::fromHex("0000000000c0f7e30e40"),
         QByteArray(1, char(5)) + QByteArray::fromHex("0000000000c0f7e30e40"), VBool(false),
         VBool(true), VBool(true)});
    folder.Put(QStringLiteral("Standard.dpvet"), old);
    TETermine converted;
    ASSERT_TRUE(converted.Read());
    ASSERT_EQ(converted.Count(), 1);
    EXPECT_EQ(converted.GetInfo(0)->FFarbe, 0xFF00FF00u);
    EXPECT_TRUE(converted.GetInfo(0)->FGanztaegig);
    EXPECT_TRUE(QFile::exists(folder.Path(QStringLiteral("ETermine.pvd3"))));
    // Four bytes short: the import fails and the item it had begun is not added.
    folder.Put(QStringLiteral("imp.dpvet"), old.left(old.size() - 4));
    EXPECT_FALSE(converted.Import(folder.Path(QStringLiteral("imp.dpvet")), StandardGruppe()));
    EXPECT_EQ(converted.Count(), 1);
}

// The text import stages new items and leaves out those the collection holds already.
TEST(SingleAppointments, ImportStagesOnlyNewItems)
{
    TempDataFolder folder;
    // Both collections are program-wide, so they are cleared here and at the end.
    ETermine().Clear();
    ETermineImport().Clear();
    auto *held = new TETerminInfo(StandardGruppe());
    held->FText = QStringLiteral("Zahnarzt");
    held->FBeginn = At(2024, 6, 10, 10);
    held->FEnde = At(2024, 6, 10, 11);
    ETermine().AddInfo(held);
    // The same times and a text that differs just in case count as held already, so nothing is
    // staged and the result is null.
    EXPECT_EQ(NeuerETermin(StandardGruppe(), QStringLiteral("ZAHNARZT"), false, false,
                           At(2024, 6, 10, 10), At(2024, 6, 10, 11)),
              nullptr);
    // The open end alone makes it a different appointment. It is staged as selected in the import
    // collection, and ETermine keeps its one item.
    TETerminInfo *added = NeuerETermin(StandardGruppe(), QStringLiteral("Zahnarzt"), false, true,
                                       At(2024, 6, 10, 10), At(2024, 6, 10, 11));
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->FSelected);
    EXPECT_TRUE(added->FEndeOffen);
    EXPECT_EQ(ETermineImport().Count(), 1);
    EXPECT_EQ(ETermine().Count(), 1);
    ETermine().Clear();
    ETermineImport().Clear();
}
