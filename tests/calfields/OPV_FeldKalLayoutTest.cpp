/*
 * Checks how the calendar field spreads the days of a month, half a month or several months over
 * rows and columns, without painting anything. The widest check turns each computed grid into a
 * line of text and compares it with a table of grids in a fixture file. The other checks feed
 * hand-picked months through parameter tables or loop over months, then look at single cells,
 * sizes or weekdays. Two text helpers serve these comparisons: one writes week numbers and cell
 * contents, the other writes days with their positions. A last group checks the month arithmetic
 * on its own.
 */
#include "calfields/OPV_FeldKalLayout.h"

#include "support/TestFiles.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The grid as the table beside the fixtures writes it: "weeks ; cells".
QString KalLayoutRasterText(const TMonatsRaster &raster, bool zeilenKW)
{
    QStringList wochen;
    // A block with weeks in rows carries its week numbers per row, the other block per column, so
    // the caller has to say which list to print.
    for (int32_t woche : zeilenKW ? raster.ZeilenKW : raster.SpaltenKW)
        wochen << QString::number(woche);
    QStringList zellen;
    for (const TRasterZelle &zelle : raster.Zellen) {
        switch (zelle.Art) {
        case TRasterZellArt::Tag:
            if (zelle.ZweiterTag.isValid()) {
                // The cell's own date can be the later of the two, as when day 8 takes in day 1.
                // Sorting gives "1/8" in either case, so this text does not check which day is the
                // main one.
                const int32_t a = zelle.Datum.day();
                const int32_t b = zelle.ZweiterTag.day();
                zellen << QStringLiteral("%1/%2").arg(std::min(a, b)).arg(std::max(a, b));
            } else {
                zellen << QString::number(zelle.Datum.day());
            }
            break;
        case TRasterZellArt::Fremd:
            // The asterisk keeps a neighbouring month's day apart from a day of the month itself;
            // without it, 1 March at the end of a February grid would read like 1 February.
            zellen << QStringLiteral("*%1").arg(zelle.Datum.day());
            break;
        case TRasterZellArt::Leer:
            zellen << QStringLiteral("-");
            break;
        // Needs a sign different from the one for empty cells, or a grid that mixed up the two
        // states would still compare equal.
        case TRasterZellArt::Ungefuellt:
            zellen << QStringLiteral(".");
            break;
        }
    }
    // The separators have to match the fixture character for character, because the caller
    // compares whole strings.
    return wochen.join(QLatin1Char(',')) + QStringLiteral(" ; ") + zellen.join(QLatin1Char(' '));
}

// Key letters of the table: where double cells go, and the week column rules.
int32_t KalLayoutDoppeltAus(QChar c)
{
    // The position in the string is the number handed to the layout: A gives 0, E 1, S 2 and N 3.
    // Reordering the letters would change the meaning of every key in the table.
    return QStringLiteral("AESN").indexOf(c);
}

TEST(MonthGrid, EveryMonth1990To2060AgreesWithPythonsCalendar)
{
    QFile file(test::FixturePath(QStringLiteral("calfields/month_grids.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    // Counts comparisons so that a fixture with missing lines fails at the end instead of passing
    // with fewer checks.
    int32_t verglichen = 0;
    int32_t fehler = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // The part before the first " ; " holds five fields separated by spaces: first weekday,
        // year, month, block kind and a comma-separated list of setting keys. The rest of the line
        // is the expected grid.
        const QStringList f = line.section(QStringLiteral(" ; "), 0, 0).split(QLatin1Char(' '));
        // Stops the test before the fields are indexed if a line has a different shape.
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        const int32_t erster = f[0].toInt();
        const int32_t jahr = f[1].toInt();
        const int32_t monat = f[2].toInt();
        const QString erwartet = line.section(QStringLiteral(" ; "), 1);
        // Settings that lead to the same grid share one line, so each key is computed and counted
        // separately against the same expected text.
        for (const QString &key : f[4].split(QLatin1Char(','))) {
            TMonatsRaster raster;
            if (f[3] == QLatin1String("B1")) {
                // A B1 key is a digit for the rows, a letter for the double cells and an optional
                // third character whose mere presence turns dynamic rows on.
                raster = MonatBlock1Raster(monat, jahr, key[0].digitValue(),
                                           KalLayoutDoppeltAus(key[1]), key.size() > 2, erster);
            } else {
                // For the other block the key's single letter becomes 0, 1 or 2 by its place in
                // "NMS".
                raster
                    = MonatBlock2Raster(monat, jahr, QStringLiteral("NMS").indexOf(key[0]), erster);
            }
            const QString ist = KalLayoutRasterText(raster, f[3] == QLatin1String("B1"));
            ++verglichen;
            // The error count rises only on a mismatch, because the right side of the && is
            // skipped otherwise. Only the first five are printed in full, while the check after
            // the loop still fails for any number of them.
            if (ist != erwartet && ++fehler <= 5) {
                ADD_FAILURE() << f.mid(0, 4).join(QLatin1Char(' ')).toStdString() << " "
                              << key.toStdString() << "\n  expected " << erwartet.toStdString()
                              << "\n  got      " << ist.toStdString();
            }
        }
    }
    EXPECT_EQ(fehler, 0);
    // Two week starts, 71 years, 12 months, 16 + 3 settings each.
    EXPECT_EQ(verglichen, 2 * 71 * 12 * 19);
}

struct KalLayoutRasterCase
{
    const char *what;
    // The rows here are the ones asked for. The layout holds them to five or six, so 2 gives five
    // rows and 99 gives six; the row count expected in the result is the last field.
    int32_t monat, jahr, zeilen, doppelt;
    bool dyn;
    // 0 starts the weeks on Monday and 6 on Sunday. May 2027 begins on a Saturday, so its first
    // day falls in column 5 with 0 and in column 6 with 6.
    int32_t erster;
    int32_t spalte, zeile; // a cell to look at
    int32_t tag, zweiterTag; // its days (0: none)
    int32_t zeilenGesamt;
};

class MonatBlock1Cases : public ::testing::TestWithParam<KalLayoutRasterCase>
{
};

// Example: August 2027 begins in column 6, so its 31 days need 37 cells and two do not fit into
// five rows. Doubling at the end puts 30 with 23 and 31 with 24; the automatic choice starts the
// grid at day 2 and puts day 1 with day 8, which needs only one double cell.
TEST_P(MonatBlock1Cases, PutsTheDaysWhereTheRulesSay)
{
    const KalLayoutRasterCase &c = GetParam();
    const TMonatsRaster raster
        = MonatBlock1Raster(c.monat, c.jahr, c.zeilen, c.doppelt, c.dyn, c.erster);
    EXPECT_EQ(raster.Zeilen, c.zeilenGesamt) << c.what;
    // Cells are stored row by row, seven to a row, so column 6 of row 3 is index 27. The assertion
    // ends the test before a grid that came out too small is indexed.
    ASSERT_LT(size_t(c.zeile * 7 + c.spalte), raster.Zellen.size()) << c.what;
    const TRasterZelle &zelle = raster.Zellen[size_t(c.zeile * 7 + c.spalte)];
    EXPECT_EQ(zelle.Art, TRasterZellArt::Tag) << c.what;
    EXPECT_EQ(zelle.Datum.day(), c.tag) << c.what;
    // An invalid second date is turned into 0, the table's mark for a cell with one day. The main
    // and the second day are checked separately here, so swapping them fails.
    EXPECT_EQ(zelle.ZweiterTag.isValid() ? zelle.ZweiterTag.day() : 0, c.zweiterTag) << c.what;
}

// August 2027 and May 2027 begin on Sunday and Saturday, February 2027 on a Monday.
INSTANTIATE_TEST_SUITE_P(
    Parts,
    MonatBlock1Cases,
    ::testing::Values(
        KalLayoutRasterCase {"Feb 2027 dynamic: four rows", 2, 2027, 5, 0, true, 0, 6, 3, 28, 0, 4},
        KalLayoutRasterCase {"Aug 2027 auto-start: day 2 top left", 8, 2027, 5, 0, false, 0, 0, 0,
                             2, 0, 5},
        KalLayoutRasterCase {"Aug 2027 auto-start: day 1 in day 8's cell", 8, 2027, 5, 0, false, 0,
                             6, 0, 8, 1, 5},
        KalLayoutRasterCase {"Aug 2027 end: 23 with 30", 8, 2027, 5, 3, false, 0, 0, 4, 23, 30, 5},
        KalLayoutRasterCase {"Aug 2027 end: 24 with 31", 8, 2027, 5, 3, false, 0, 1, 4, 24, 31, 5},
        KalLayoutRasterCase {"May 2027 auto-start (o 5): 24 with 31", 5, 2027, 5, 0, false, 0, 0, 4,
                             24, 31, 5},
        KalLayoutRasterCase {"May 2027 start: 8 with 1", 5, 2027, 5, 2, false, 0, 5, 0, 8, 1, 5},
        KalLayoutRasterCase {"May 2027 start: 9 with 2", 5, 2027, 5, 2, false, 0, 6, 0, 9, 2, 5},
        KalLayoutRasterCase {"Sep 2024 (30 days, o 6) end: 23 with 30", 9, 2024, 5, 3, false, 0, 0,
                             4, 23, 30, 5},
        KalLayoutRasterCase {"six rows never double", 8, 2027, 6, 0, false, 0, 1, 5, 31, 0, 6},
        KalLayoutRasterCase {"held to five rows", 8, 2027, 2, 0, false, 0, 6, 0, 8, 1, 5},
        KalLayoutRasterCase {"held to six rows", 8, 2027, 99, 0, false, 0, 1, 5, 31, 0, 6},
        KalLayoutRasterCase {"Sunday start: May 2027 o 6", 5, 2027, 5, 0, false, 6, 6, 0, 8, 1,
                             5}));

// February 2027 has 28 days from a Monday and fills exactly four rows. With dynamic rows off, the
// fifth row stays and cells 28 to 34 take 1 to 7 March.
TEST(MonthGrid, FebruaryWithoutDynamicRowsFillsItsFifthRowWithMarch)
{
    const TMonatsRaster raster = MonatBlock1Raster(2, 2027, 5, 0, false, 0);
    ASSERT_EQ(raster.Zellen.size(), 35u);
    for (int32_t k = 28; k < 35; ++k) {
        EXPECT_EQ(raster.Zellen[size_t(k)].Art, TRasterZellArt::Fremd);
        EXPECT_EQ(raster.Zellen[size_t(k)].Datum, QDate(2027, 3, k - 27));
    }
}

// Days of a grid as "day@column,row", empty cells as "-@column,row".
QString KalLayoutZellen(const TMonatsRaster &raster)
{
    QStringList out;
    // Keeps the order in which the grid stores its cells, which need not run from left to right: a
    // reversed half month begins "1@15,0 2@14,0".
    for (const TRasterZelle &zelle : raster.Zellen) {
        const QString tag = zelle.Art == TRasterZellArt::Tag ? QString::number(zelle.Datum.day())
                                                             : QStringLiteral("-");
        out << QStringLiteral("%1@%2,%3").arg(tag).arg(zelle.Spalte).arg(zelle.Zeile);
    }
    return out.join(QLatin1Char(' '));
}

// Goes through 71 years, 12 months and three alignments. Days that share a column must lie whole
// weeks apart, and no day may be lost or repeated.
TEST(MonthGrid, TwoRowsKeepEachWeekdayInOneColumnEveryMonth)
{
    for (int32_t jahr = 1990; jahr <= 2060; ++jahr) {
        for (int32_t monat = 1; monat <= 12; ++monat) {
            for (int32_t ausrichtung = 0; ausrichtung < 3; ++ausrichtung) {
                const TMonatsRaster raster = MonatZeile2Raster(monat, jahr, ausrichtung, 0);
                const int32_t tage = QDate(jahr, monat, 1).daysInMonth();
                int32_t gezaehlt = 0;
                for (const TRasterZelle &zelle : raster.Zellen) {
                    ASSERT_LT(zelle.Spalte, raster.Spalten);
                    if (zelle.Art != TRasterZellArt::Tag) {
                        // An empty cell of the second row is bound to its column's weekday.
                        if (zelle.Zeile == 1) {
                            // Qt counts Monday as 1 and the grid counts it as 0, hence the minus
                            // one. In May 2027 column 2 belongs to Monday the 3rd, so an empty
                            // cell below it must carry 0.
                            EXPECT_EQ(zelle.WochentagSpalte,
                                      QDate(jahr, monat, 1).addDays(zelle.Spalte).dayOfWeek() - 1)
                                << jahr << "-" << monat << " " << ausrichtung;
                        }
                        // Cells without a day of the month count towards neither the weekday check
                        // nor the total.
                        continue;
                    }
                    ++gezaehlt;
                    // Column c of the first row holds day c + 1 or its date.
                    EXPECT_EQ(zelle.Datum.dayOfWeek(),
                              QDate(jahr, monat, 1).addDays(zelle.Spalte).dayOfWeek())
                        << jahr << "-" << monat << " " << ausrichtung;
                }
                // Catches days dropped or placed twice, which the weekday check alone would let
                // through.
                EXPECT_EQ(gezaehlt, tage) << jahr << "-" << monat << " " << ausrichtung;
            }
        }
    }
}

// Holds a finished grid rather than its inputs, so one table can mix layouts whose functions take
// different arguments.
struct KalLayoutLinieCase
{
    const char *what;
    TMonatsRaster raster;
    // The grid's own size and the size its cells are measured by can differ. February 2027 as a
    // column that ends early has 28 rows laid out as if there were 31; when it fills the height,
    // both are 28.
    int32_t spalten, zeilen, layoutSpalten, layoutZeilen;
    const char *anfang; // the first cells
};

class SingleMonthKinds : public ::testing::TestWithParam<KalLayoutLinieCase>
{
};

TEST_P(SingleMonthKinds, LayTheirCellsOut)
{
    const KalLayoutLinieCase &c = GetParam();
    EXPECT_EQ(c.raster.Spalten, c.spalten) << c.what;
    EXPECT_EQ(c.raster.Zeilen, c.zeilen) << c.what;
    EXPECT_EQ(c.raster.LayoutSpalten, c.layoutSpalten) << c.what;
    EXPECT_EQ(c.raster.LayoutZeilen, c.layoutZeilen) << c.what;
    // Only the beginning is compared, enough to show direction and leading empty cells. A failure
    // prints all the cells.
    EXPECT_TRUE(KalLayoutZellen(c.raster).startsWith(QLatin1String(c.anfang)))
        << c.what << ": " << KalLayoutZellen(c.raster).toStdString();
}

// Lets a table entry state the half-month options in one call. The flags are positional and of one
// type, so a swapped pair compiles without complaint.
THalbMonatWerte
KalLayoutHalb(bool haelfte2, bool drehen, bool bis16, bool immer16, bool vertikal = false)
{
    THalbMonatWerte w;
    w.Haelfte2 = haelfte2;
    w.Drehen = drehen;
    w.Bis16 = bis16;
    w.Immer16 = immer16;
    w.Vertikal = vertikal;
    return w;
}

// May 2027 has 31 days and begins on a Saturday; February 2027 has 28, April 30.
INSTANTIATE_TEST_SUITE_P(
    Parts,
    SingleMonthKinds,
    ::testing::Values(
        KalLayoutLinieCase {"column, 31 cells", MonatLinieRaster(2, 2027, true, false, true), 1, 31,
                            1, 31, "1@0,0 2@0,1"},
        KalLayoutLinieCase {"column ends early", MonatLinieRaster(2, 2027, false, false, true), 1,
                            28, 1, 31, "1@0,0"},
        KalLayoutLinieCase {"column fills", MonatLinieRaster(2, 2027, false, true, true), 1, 28, 1,
                            28, "1@0,0"},
        KalLayoutLinieCase {"row", MonatLinieRaster(4, 2027, true, false, false), 31, 1, 31, 1,
                            "1@0,0 2@1,0"},
        KalLayoutLinieCase {"two columns at 16", MonatSpalte2Raster(4, 2027, 0, true, true), 2, 16,
                            2, 16, "1@0,0"},
        KalLayoutLinieCase {"two columns balanced, February",
                            MonatSpalte2Raster(2, 2027, 2, true, false), 2, 14, 2, 14, "1@0,0"},
        KalLayoutLinieCase {"two columns cut box", MonatSpalte2Raster(4, 2027, 1, false, false), 2,
                            15, 2, 16, "1@0,0"},
        KalLayoutLinieCase {"two rows right", MonatZeile2Raster(5, 2027, 2, 0), 17, 2, 17, 2,
                            "1@0,0 2@1,0"},
        KalLayoutLinieCase {"three rows", MonatZeile3Raster(5, 2027, 0), 14, 3, 14, 3,
                            "-@0,0 -@1,0 -@2,0 -@3,0 -@4,0 1@5,0"},
        KalLayoutLinieCase {"first half to 16, reversed",
                            HalberMonatRaster(5, 2027, KalLayoutHalb(false, true, true, false)), 16,
                            1, 16, 1, "1@15,0 2@14,0"},
        KalLayoutLinieCase {"second half of April always 16",
                            HalberMonatRaster(4, 2027, KalLayoutHalb(true, false, false, true)), 16,
                            1, 16, 1, "16@0,0"},
        KalLayoutLinieCase {
            "second half downwards",
            HalberMonatRaster(4, 2027, KalLayoutHalb(true, false, false, false, true)), 1, 15, 1,
            15, "16@0,0 17@0,1"}));

// The cells stay in date order and only their columns run backwards: day 16 is the last of 16
// cells, index 15, yet stands in column 0.
TEST(MonthGrid, ReversedHalfPutsDay16First)
{
    const TMonatsRaster raster
        = HalberMonatRaster(5, 2027, KalLayoutHalb(false, true, true, false));
    ASSERT_EQ(raster.Zellen.size(), 16u);
    EXPECT_EQ(raster.Zellen[15].Datum.day(), 16);
    EXPECT_EQ(raster.Zellen[15].Spalte, 0);
}

struct KalLayoutMehrereCase
{
    const char *what;
    int32_t monat, jahr, anzahl;
    // Lining months up by weekday shifts each one to its first weekday. A 31-day month beginning
    // in column 6 reaches 37 columns, the width the last flag forces even where 31 would do, as
    // for February and March 2027.
    bool vertikal, wochentage, immer37;
    int32_t spalten, zeilen;
};

class SeveralMonths : public ::testing::TestWithParam<KalLayoutMehrereCase>
{
};

TEST_P(SeveralMonths, HaveTheirColumnsAndRows)
{
    const KalLayoutMehrereCase &c = GetParam();
    const TMonatsRaster raster
        = MehrereMonateRaster(c.monat, c.jahr, c.anzahl, c.vertikal, c.wochentage, c.immer37, 0);
    EXPECT_EQ(raster.Spalten, c.spalten) << c.what;
    EXPECT_EQ(raster.Zeilen, c.zeilen) << c.what;
    // The grid is a full rectangle: positions before and after a month's days have cells too, so
    // the count is columns times rows.
    EXPECT_EQ(raster.Zellen.size(), size_t(c.spalten * c.zeilen)) << c.what;
}

// 2026 from Monday: March begins on a Sunday (column 6) and has 31 days; February and March
// 2027 both begin on a Monday.
INSTANTIATE_TEST_SUITE_P(
    Parts,
    SeveralMonths,
    ::testing::Values(
        KalLayoutMehrereCase {"2026 by weekdays", 1, 2026, 12, false, true, false, 37, 12},
        KalLayoutMehrereCase {"Feb-Mar 2027 by weekdays", 2, 2027, 2, false, true, false, 31, 2},
        KalLayoutMehrereCase {"always 37", 2, 2027, 2, false, true, true, 37, 2},
        KalLayoutMehrereCase {"by dates", 7, 2026, 12, false, false, false, 31, 12},
        KalLayoutMehrereCase {"downwards", 7, 2026, 12, true, false, false, 12, 31},
        KalLayoutMehrereCase {"held to 24 months", 1, 2026, 99, false, false, false, 31, 24},
        KalLayoutMehrereCase {"held to 2 months", 1, 2026, 0, true, true, true, 2, 37}));

TEST(MonthGrid, TwelveMonthsFromJulyRunIntoTheNextYear)
{
    const TMonatsRaster raster = MehrereMonateRaster(7, 2026, 12, false, true, false, 0);
    ASSERT_EQ(raster.Monate.size(), 12u);
    // Index 6 is the seventh month counted from July 2026, the first one past the turn of the
    // year.
    EXPECT_EQ(raster.Monate[6], QDate(2027, 1, 1));
    // Each day stands under its weekday: columns counted on by seven keep one weekday.
    for (const TRasterZelle &zelle : raster.Zellen) {
        if (zelle.Art == TRasterZellArt::Tag) {
            // 1 January 2027 is a Friday and so stands in column 4, and the 8th in column 11,
            // which again leaves 4 after division by seven.
            EXPECT_EQ(zelle.Spalte % 7, zelle.Datum.dayOfWeek() - 1)
                << zelle.Datum.toString(Qt::ISODate).toStdString();
        }
    }
}

struct KalLayoutOffsetCase
{
    int32_t monat, jahr, offset, erwMonat, erwJahr;
};

class MonatOffsetCases : public ::testing::TestWithParam<KalLayoutOffsetCase>
{
};

TEST_P(MonatOffsetCases, CarriesWholeYearsBothWays)
{
    const KalLayoutOffsetCase &c = GetParam();
    // Zero is no valid month and no expected year, so a result that was never written fails the
    // comparison.
    int32_t monat = 0;
    int32_t jahr = 0;
    ZeigeMonat(c.monat, c.jahr, c.offset, monat, jahr);
    EXPECT_EQ(monat, c.erwMonat);
    EXPECT_EQ(jahr, c.erwJahr);
}

// Several cases land on a multiple of twelve, where a plain remainder would give month 0: May 2027
// less 5 is December 2026, and less 17 is December 2025. Others cross more than one turn of the
// year, such as November 2027 plus 14, which is January 2029.
INSTANTIATE_TEST_SUITE_P(Offsets,
                         MonatOffsetCases,
                         ::testing::Values(KalLayoutOffsetCase {12, 2026, 13, 1, 2028},
                                           KalLayoutOffsetCase {5, 2027, 0, 5, 2027},
                                           KalLayoutOffsetCase {5, 2027, -4, 1, 2027},
                                           KalLayoutOffsetCase {5, 2027, -5, 12, 2026},
                                           KalLayoutOffsetCase {5, 2027, -17, 12, 2025},
                                           KalLayoutOffsetCase {1, 2027, -12, 1, 2026},
                                           KalLayoutOffsetCase {1, 2027, -13, 12, 2025},
                                           KalLayoutOffsetCase {3, 2027, -27, 12, 2024},
                                           KalLayoutOffsetCase {11, 2027, 14, 1, 2029}));

} // namespace
} // namespace opv
