/*
 * Pins the table of the twelve zodiac signs: which sign a date falls in, how signs and symbols are
 * saved, loaded and printed, and where and in what colours they are drawn. Table, symbol font and
 * symbol string are program-wide and writable through their accessors, so tests change them in
 * place and FreiSternzeichen puts the built-in values back. Round trips reset the table between
 * writing and reading; otherwise values left in memory would pass for a good read. The drawing
 * tests paint into an image and look at its pixels.
 */
#include "calendar/OPV_Sternzeichen.h"

#include "CalendarTestSupport.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "base/SortList.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace opv;
using namespace opv::test;

namespace {

// Every test starts from the built-in signs and leaves them so.
class Zodiac : public ::testing::Test
{
protected:
    void SetUp() override { FreiSternzeichen(); }
    void TearDown() override
    {
        FreiSternzeichen();
        // One test changes this option; the file tests expect to find Standard.dpvsz.
        Optionen().SZeichenDatei = QStringLiteral("Standard");
    }
    TempDataFolder FFolder;
};

QByteArray StandardKopf()
{
    return Cat({VStr("@DPVSZ@"), VInt(1), VStr("Wingdings"), VStr("ghi^_`abcdef"), VInt(4)});
}

} // namespace

struct SignCase
{
    uint16_t day, month;
    const char *name;
};

class SternzeichenAmTest : public ::testing::TestWithParam<SignCase>
{
};

TEST_P(SternzeichenAmTest, FindsTheSignOfTheDay)
{
    FreiSternzeichen();
    const PSternzeichen sign = SternzeichenAm(GetParam().day, GetParam().month);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->szName, QString::fromUtf8(GetParam().name));
}

// Borders are taken from both sides, such as 20 and 21 January. Steinbock runs over the year's
// end, so 22 December, 31 December and 20 January must give the same sign, and the leap day must
// be found too.
INSTANTIATE_TEST_SUITE_P(Borders,
                         SternzeichenAmTest,
                         ::testing::Values(SignCase {20, 1, "Steinbock"},
                                           SignCase {21, 1, "Wassermann"},
                                           SignCase {22, 12, "Steinbock"},
                                           SignCase {21, 12, "Schütze"},
                                           SignCase {31, 12, "Steinbock"},
                                           SignCase {29, 2, "Fische"},
                                           SignCase {23, 7, "Löwe"},
                                           SignCase {22, 7, "Krebs"}));

TEST_F(Zodiac, BeginningOfASign)
{
    PSternzeichen sign = nullptr;
    EXPECT_TRUE(IstSternzeichenBeginn(21, 3, sign));
    EXPECT_EQ(sign->szName, QStringLiteral("Widder"));
    EXPECT_FALSE(IstSternzeichenBeginn(22, 3, sign));
    EXPECT_EQ(sign->szName, QStringLiteral("Widder"));
    EXPECT_TRUE(IstSternzeichenBeginn(22, 12, sign));
    // Steinbock begins in December yet is number 1, because the numbering starts with the sign
    // that is running on 1 January.
    EXPECT_EQ(sign->szIndex, 1);
}

TEST_F(Zodiac, ListOfMonthsWrapsAtTheYearEnd)
{
    std::vector<PSternzeichen> list;
    // The second argument is a number of months: November, December and January. Skorpion is still
    // running on 1 November and Wassermann begins on 21 January, so both belong to the list
    // although they reach beyond the span.
    SternzeichenListe(11, 3, list);
    QStringList names;
    for (const PSternzeichen sign : list)
        names << sign->szName;
    EXPECT_EQ(names,
              (QStringList {QStringLiteral("Skorpion"), QStringLiteral("Schütze"),
                            QStringLiteral("Steinbock"), QStringLiteral("Wassermann")}));
    TStrings strings;
    FuelleSternzeichen(strings);
    ASSERT_EQ(strings.Count(), 12);
    // The strings count from 0 and the signs from 1, so string 7 is sign 8. Its object is the
    // table entry itself.
    EXPECT_EQ(strings.Strings(7), QStringLiteral("Löwe"));
    EXPECT_EQ(strings.Objects(7), Sternzeichen(8));
}

TEST_F(Zodiac, SettingsFileHasItsFormAndRoundTrips)
{
    Sternzeichen(1)->szBezeichnung = QStringLiteral("Capricorn");
    Sternzeichen(1)->szFuellMuster = bsDiagCross;
    Sternzeichen(12)->szAnzeigen = false;
    SpeichereSternzeichen();
    const QByteArray bytes = FFolder.Get(QStringLiteral("Standard.dpvsz"));
    // Behind the head, a sign is stored as text, colour, fill style and shown flag, in table
    // order. bsDiagCross goes out as 7; the untouched Wassermann has 0.
    EXPECT_TRUE(bytes.startsWith(
        Cat({StandardKopf(), VStr("Capricorn"), VInt(0xF5F5F5), VInt(7), VBool(true),
             VStr("Wassermann"), VInt(0xEEEEAF), VInt(0), VBool(true)})));
    EXPECT_TRUE(bytes.endsWith(Cat({VInt(0xFAE6E6), VInt(0), VBool(false)})));

    FreiSternzeichen();
    ASSERT_TRUE(LadeSternzeichen());
    EXPECT_EQ(Sternzeichen(1)->szBezeichnung, QStringLiteral("Capricorn"));
    EXPECT_EQ(Sternzeichen(1)->szFuellMuster, bsDiagCross);
    EXPECT_FALSE(Sternzeichen(12)->szAnzeigen);
    SpeichereSternzeichen();
    EXPECT_EQ(FFolder.Get(QStringLiteral("Standard.dpvsz")), bytes);
}

TEST_F(Zodiac, VersionZeroTakesTheSymbolsButKeepsTheSigns)
{
    Sternzeichen(2)->szBezeichnung = QStringLiteral("Aquarius");
    FFolder.Put(QStringLiteral("Standard.dpvsz"),
                Cat({VStr("@DPVSZ@"), VInt(0), VStr("Symbol"), VStr("abcdefghijkl"), VInt(7)}));
    // The result is false although font, symbols and start value have been taken over: this
    // version 0 file ends after them, so the signs in memory stay as they were.
    EXPECT_FALSE(LadeSternzeichen());
    EXPECT_EQ(SZSchriftart(), QStringLiteral("Symbol"));
    EXPECT_EQ(SZSymbole(), QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(SZSymbStart(), 7);
    EXPECT_EQ(Sternzeichen(2)->szBezeichnung, QStringLiteral("Aquarius"));
}

// A file that breaks off, holds an unknown fill style or another magic takes nothing over; a
// damaged one is kept aside by the next write.
TEST_F(Zodiac, FailedReadTakesNothingOver)
{
    QByteArray full;
    {
        // A text unlike the built-in Fische serves twice: it marks the place to damage below, and
        // it would show up if a refused file were taken over.
        Sternzeichen(3)->szBezeichnung = QStringLiteral("Pisces");
        SpeichereSternzeichen();
        full = FFolder.Get(QStringLiteral("Standard.dpvsz"));
        FreiSternzeichen();
    }
    QByteArray badStyle = full;
    // Raises the fill style from 0 to 8, one past the 7 of bsDiagCross.
    badStyle.replace(Cat({VStr("Pisces"), VInt(0xD8BFD8), VInt(0)}),
                     Cat({VStr("Pisces"), VInt(0xD8BFD8), VInt(8)}));
    // If the pattern were not found, the bytes would stay a good file and the case would test
    // nothing.
    ASSERT_NE(badStyle, full);
    // mid(9) drops the stored magic: its seven characters and the two bytes in front of them.
    const QByteArray cases[]
        = {full.left(full.size() - 3), badStyle, Cat({VStr("@DPVXX@"), full.mid(9)})};
    for (const QByteArray &bytes : cases) {
        FFolder.Put(QStringLiteral("Standard.dpvsz"), bytes);
        // The symbols stand near the start of the stream, so this shows that even values read
        // before the bad spot are held back.
        SZSymbole() = QStringLiteral("unverändert");
        EXPECT_FALSE(LadeSternzeichen());
        EXPECT_EQ(SZSymbole(), QStringLiteral("unverändert"));
        EXPECT_EQ(Sternzeichen(3)->szBezeichnung, QStringLiteral("Fische"));
    }
    // The loop ended with the wrong magic, so the damaged file is put back and read once more; the
    // save after that failed read must move it aside instead of overwriting it.
    FFolder.Put(QStringLiteral("Standard.dpvsz"), badStyle);
    EXPECT_FALSE(LadeSternzeichen());
    SpeichereSternzeichen();
    EXPECT_EQ(FFolder.Get(QStringLiteral("Standard.dpvsz.defekt")), badStyle);
}

TEST_F(Zodiac, FileNameOfTheOptionsMustBeBare)
{
    const struct
    {
        const char *option;
        const char *file;
    } cases[] = {{"Meine", "Meine.dpvsz"},
                 {"../../etc/x", "Standard.dpvsz"},
                 {"a\\b", "Standard.dpvsz"},
                 {"", "Standard.dpvsz"},
                 {"..", "Standard.dpvsz"}};
    // A slash, a backslash, an empty name and ".." fall back to Standard, so the path stays inside
    // the data folder.
    for (const auto &c : cases) {
        Optionen().SZeichenDatei = QString::fromUtf8(c.option);
        EXPECT_EQ(SternzeichenDateiPfad(), FFolder.Path(QString::fromUtf8(c.file))) << c.option;
    }
}

TEST_F(Zodiac, PrintFormRoundTripsByteExact)
{
    Sternzeichen(5)->szFuellFarbe = 0x123456;
    SZSchriftart() = QStringLiteral("DejaVu Sans");
    TMemoryStream first;
    {
        TWriter writer(first, 1024);
        SchreibeSternzeichen(writer);
    }
    // The print form has no magic: it starts with the version, then font, symbols and start value.
    EXPECT_TRUE(first.data().startsWith(
        Cat({VInt(1), VStr("DejaVu Sans"), VStr("ghi^_`abcdef"), VInt(4)})));
    FreiSternzeichen();
    // Writing left the position at the end, so the reader needs it back at 0.
    first.seek(0);
    {
        TReader reader(first, 1024);
        LeseSternzeichen(reader);
    }
    EXPECT_EQ(Sternzeichen(5)->szFuellFarbe, 0x123456);
    TMemoryStream second;
    {
        TWriter writer(second, 1024);
        SchreibeSternzeichen(writer);
    }
    EXPECT_EQ(first.bytes(), second.bytes());
}

// The classic symbol font's zodiac codes 94..105 come out as the Unicode signs Aries..Pisces;
// the stored settings stay as they were.
TEST_F(Zodiac, SymbolStandIn)
{
    // Sign 1 has the symbol g, code 103. That is 9 past 94, so the result is 0x2648 + 9 = 0x2651;
    // sign 12 with f, code 102, gives 0x2650 the same way.
    EXPECT_EQ(SternzeichenSymbol(*Sternzeichen(1)).text, QString(QChar(0x2651))); // Capricorn
    EXPECT_EQ(SternzeichenSymbol(*Sternzeichen(4)).text, QString(QChar(0x2648))); // Aries
    EXPECT_EQ(SternzeichenSymbol(*Sternzeichen(12)).text, QString(QChar(0x2650))); // Sagittarius
    EXPECT_EQ(SternzeichenSymbol(*Sternzeichen(4)).family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(SZSchriftart(), QStringLiteral("Wingdings"));
    EXPECT_EQ(SZSymbole().at(0).unicode(), 103);
    // With three symbols, sign 3 still finds one (99 - 94 = 5, so 0x264D), while sign 4 has none
    // and gets an empty text.
    SZSymbole() = QStringLiteral("abc");
    EXPECT_EQ(SternzeichenSymbol(*Sternzeichen(3)).text, QString(QChar(0x264D))); // "c" = 99
    EXPECT_TRUE(SternzeichenSymbol(*Sternzeichen(4)).text.isEmpty());
    // This font gets no replacement: the character a goes through unchanged.
    SZSchriftart() = QStringLiteral("Liberation Sans");
    EXPECT_EQ(SternzeichenSymbol(*Sternzeichen(1)).text, QStringLiteral("a"));
}

TEST(ZodiacLayout, CentredLinesAndWrap)
{
    // Three entries of 10 with gaps of 2 in a width of 50: one line of 34, shifted by 8.
    const auto one = SternzeichenAnordnung({10, 10, 10}, 50, 30, 2, 6, 1, 0);
    // The arguments after the widths are the area's width and height, the gap, the line height and
    // the alignment across and down, where 1 centres and 2 goes to the far edge.
    ASSERT_EQ(one.size(), 3u);
    EXPECT_FLOAT_EQ(one[0].x, 8);
    EXPECT_FLOAT_EQ(one[1].x, 20);
    EXPECT_FLOAT_EQ(one[2].x, 32);
    EXPECT_FLOAT_EQ(one[2].y, 0);
    // A fourth of 20 no longer fits: it starts the second line, which is centred on its own.
    const auto two = SternzeichenAnordnung({10, 10, 10, 20}, 50, 30, 2, 6, 1, 1);
    EXPECT_FLOAT_EQ(two[0].x, 8);
    EXPECT_FLOAT_EQ(two[3].x, 15);
    EXPECT_TRUE(two[3].zeilenAnfang);
    EXPECT_FALSE(two[2].zeilenAnfang);
    // Two lines of 6 in 30: moved down by half of 18.
    EXPECT_FLOAT_EQ(two[0].y, 9);
    EXPECT_FLOAT_EQ(two[3].y, 15);
    // Two entries and a gap take 22, so x starts at 50 - 22 = 28; one line of 6 at the bottom
    // starts at 30 - 6 = 24.
    const auto right = SternzeichenAnordnung({10, 10}, 50, 30, 2, 6, 2, 2);
    EXPECT_FLOAT_EQ(right[0].x, 28);
    EXPECT_FLOAT_EQ(right[1].y, 24);
}

// Pixels: the day's sign fills the cell in its colour; a fill box and a symbol appear where the
// layout puts them.
TEST_F(Zodiac, DrawsFillBoxAndSymbol)
{
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(0xFFFFFFFFu);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        ZeichneSternzeichenFuellung(graphics, TGPRectF {0, 0, 200, 20}, 1, 8); // Löwe
        std::unique_ptr<TGPFont> font(
            graphics.CreateFont(QStringLiteral("Liberation Sans"), 20.0f, 0));
        Sternzeichen(4)->szFuellFarbe = 0x0000FF; // red as TColor
        ZeichneSternzeichen(graphics, font.get(), 0xFF000000u, TGPRectF {0, 20, 200, 40}, nullptr,
                            0, 0, false, false, false, false, false, true, true, {Sternzeichen(4)});
        painter.end();
    }
    // Löwe's colour AAE8EE as TColor is the RGB EEE8AA.
    EXPECT_EQ(image.pixel(100, 10), 0xFFEEE8AAu);
    // The fill box lies in the first "mm" width, a quarter to three quarters of the line.
    int red = 0;
    int ink = 0;
    for (int y = 20; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            // Red has to be tested first: qGray of pure red is 87, below the limit of 100, so the
            // fill box would otherwise count as ink.
            const QRgb p = image.pixel(x, y);
            if (p == 0xFFFF0000u)
                ++red;
            else if (qGray(p) < 100)
                ++ink;
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(ink, 20); // the Aries glyph
}

// The sign's fill by its brush style, in the cell and in the list's fill box: plain covers all,
// a hatch part, and the style without fill leaves the white alone.
TEST_F(Zodiac, FillFollowsTheBrushStyle)
{
    struct Fall
    {
        TBrushStyle muster;
        int mindestens, hoechstens; // red pixels of 200 x 20 in the cell
    };
    // The cell has 200 x 20 = 4000 pixels. Solid may miss a tenth of them; a hatch must colour
    // some but leave gaps.
    for (const Fall &fall :
         {Fall {bsSolid, 3600, 4000}, Fall {bsDiagCross, 200, 3000}, Fall {bsClear, 0, 0}}) {
        const PSternzeichen loewe = SternzeichenAm(1, 8);
        ASSERT_NE(loewe, nullptr);
        // Changes the shared table entry, so the cell drawing, which is given just the date, sees
        // it too; the fixture resets it afterwards.
        loewe->szFuellFarbe = 0x0000FF; // red as TColor
        loewe->szFuellMuster = fall.muster;
        QImage image(200, 60, QImage::Format_ARGB32);
        image.fill(0xFFFFFFFFu);
        {
            QPainter painter(&image);
            TMyGraphics graphics(&painter, false, true);
            ZeichneSternzeichenFuellung(graphics, TGPRectF {0, 0, 200, 20}, 1, 8);
            std::unique_ptr<TGPFont> font(
                graphics.CreateFont(QStringLiteral("Liberation Sans"), 20.0f, 0));
            ZeichneSternzeichen(graphics, font.get(), 0xFF000000u, TGPRectF {0, 20, 200, 40},
                                nullptr, 0, 0, false, false, false, false, false, false, true,
                                {loewe});
        }
        int zelle = 0;
        int kasten = 0;
        // Rows 0 to 19 hold the cell, the rest the list with its fill box, so one pass fills both
        // counters.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                (y < 20 ? zelle : kasten) += image.pixel(x, y) == 0xFFFF0000u ? 1 : 0;
        EXPECT_GE(zelle, fall.mindestens) << fall.muster;
        EXPECT_LE(zelle, fall.hoechstens) << fall.muster;
        EXPECT_EQ(kasten > 0, fall.muster != bsClear) << fall.muster;
    }
}
