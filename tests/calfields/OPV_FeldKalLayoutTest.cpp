#include "calfields/OPV_FeldKalLayout.h"

#include "support/TestFiles.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The grid as the table beside the fixtures writes it: "weeks ; cells".
QString RasterText(const TMonatsRaster &raster, bool zeilenKW)
{
    QStringList wochen;
    for (int32_t woche : zeilenKW ? raster.ZeilenKW : raster.SpaltenKW)
        wochen << QString::number(woche);
    QStringList zellen;
    for (const TRasterZelle &zelle : raster.Zellen) {
        switch (zelle.Art) {
        case TRasterZellArt::Tag:
            if (zelle.ZweiterTag.isValid()) {
                const int32_t a = zelle.Datum.day();
                const int32_t b = zelle.ZweiterTag.day();
                zellen << QStringLiteral("%1/%2").arg(std::min(a, b)).arg(std::max(a, b));
            } else {
                zellen << QString::number(zelle.Datum.day());
            }
            break;
        case TRasterZellArt::Fremd:
            zellen << QStringLiteral("*%1").arg(zelle.Datum.day());
            break;
        case TRasterZellArt::Leer:
            zellen << QStringLiteral("-");
            break;
        case TRasterZellArt::Ungefuellt:
            zellen << QStringLiteral(".");
            break;
        }
    }
    return wochen.join(QLatin1Char(',')) + QStringLiteral(" ; ") + zellen.join(QLatin1Char(' '));
}

// Key letters of the table: where double cells go, and the week column rules.
int32_t DoppeltAus(QChar c)
{
    return QStringLiteral("AESN").indexOf(c);
}

TEST(MonthGrid, EveryMonth1990To2060AgreesWithPythonsCalendar)
{
    QFile file(test::FixturePath(QStringLiteral("calfields/month_grids.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    int32_t verglichen = 0;
    int32_t fehler = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        const QStringList f = line.section(QStringLiteral(" ; "), 0, 0).split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        const int32_t erster = f[0].toInt();
        const int32_t jahr = f[1].toInt();
        const int32_t monat = f[2].toInt();
        const QString erwartet = line.section(QStringLiteral(" ; "), 1);
        for (const QString &key : f[4].split(QLatin1Char(','))) {
            TMonatsRaster raster;
            if (f[3] == QLatin1String("B1")) {
                raster = MonatBlock1Raster(monat, jahr, key[0].digitValue(), DoppeltAus(key[1]),
                                           key.size() > 2, erster);
            } else {
                raster
                    = MonatBlock2Raster(monat, jahr, QStringLiteral("NMS").indexOf(key[0]), erster);
            }
            const QString ist = RasterText(raster, f[3] == QLatin1String("B1"));
            ++verglichen;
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

struct RasterCase
{
    const char *what;
    int32_t monat, jahr, zeilen, doppelt;
    bool dyn;
    int32_t erster;
    int32_t spalte, zeile; // a cell to look at
    int32_t tag, zweiterTag; // its days (0: none)
    int32_t zeilenGesamt;
};

class MonatBlock1Cases : public ::testing::TestWithParam<RasterCase>
{
};

TEST_P(MonatBlock1Cases, PutsTheDaysWhereTheRulesSay)
{
    const RasterCase &c = GetParam();
    const TMonatsRaster raster
        = MonatBlock1Raster(c.monat, c.jahr, c.zeilen, c.doppelt, c.dyn, c.erster);
    EXPECT_EQ(raster.Zeilen, c.zeilenGesamt) << c.what;
    ASSERT_LT(size_t(c.zeile * 7 + c.spalte), raster.Zellen.size()) << c.what;
    const TRasterZelle &zelle = raster.Zellen[size_t(c.zeile * 7 + c.spalte)];
    EXPECT_EQ(zelle.Art, TRasterZellArt::Tag) << c.what;
    EXPECT_EQ(zelle.Datum.day(), c.tag) << c.what;
    EXPECT_EQ(zelle.ZweiterTag.isValid() ? zelle.ZweiterTag.day() : 0, c.zweiterTag) << c.what;
}

// August 2027 and May 2027 begin on Sunday and Saturday, February 2027 on a Monday.
INSTANTIATE_TEST_SUITE_P(
    Parts,
    MonatBlock1Cases,
    ::testing::Values(
        RasterCase {"Feb 2027 dynamic: four rows", 2, 2027, 5, 0, true, 0, 6, 3, 28, 0, 4},
        RasterCase {"Aug 2027 auto-start: day 2 top left", 8, 2027, 5, 0, false, 0, 0, 0, 2, 0, 5},
        RasterCase {"Aug 2027 auto-start: day 1 in day 8's cell", 8, 2027, 5, 0, false, 0, 6, 0, 8,
                    1, 5},
        RasterCase {"Aug 2027 end: 23 with 30", 8, 2027, 5, 3, false, 0, 0, 4, 23, 30, 5},
        RasterCase {"Aug 2027 end: 24 with 31", 8, 2027, 5, 3, false, 0, 1, 4, 24, 31, 5},
        RasterCase {"May 2027 auto-start (o 5): 24 with 31", 5, 2027, 5, 0, false, 0, 0, 4, 24, 31,
                    5},
        RasterCase {"May 2027 start: 8 with 1", 5, 2027, 5, 2, false, 0, 5, 0, 8, 1, 5},
        RasterCase {"May 2027 start: 9 with 2", 5, 2027, 5, 2, false, 0, 6, 0, 9, 2, 5},
        RasterCase {"Sep 2024 (30 days, o 6) end: 23 with 30", 9, 2024, 5, 3, false, 0, 0, 4, 23,
                    30, 5},
        RasterCase {"six rows never double", 8, 2027, 6, 0, false, 0, 1, 5, 31, 0, 6},
        RasterCase {"held to five rows", 8, 2027, 2, 0, false, 0, 6, 0, 8, 1, 5},
        RasterCase {"held to six rows", 8, 2027, 99, 0, false, 0, 1, 5, 31, 0, 6},
        RasterCase {"Sunday start: May 2027 o 6", 5, 2027, 5, 0, false, 6, 6, 0, 8, 1, 5}));

TEST(MonthGrid, FebruaryWithoutDynamicRowsFillsItsFifthRowWithMarch)
{
    const TMonatsRaster raster = MonatBlock1Raster(2, 2027, 5, 0, false, 0);
    ASSERT_EQ(raster.Zellen.size(), 35u);
    for (int32_t k = 28; k < 35; ++k) {
        EXPECT_EQ(raster.Zellen[size_t(k)].Art, TRasterZellArt::Fremd);
        EXPECT_EQ(raster.Zellen[size_t(k)].Datum, QDate(2027, 3, k - 27));
    }
}

struct OffsetCase
{
    int32_t monat, jahr, offset, erwMonat, erwJahr;
};

class MonatOffsetCases : public ::testing::TestWithParam<OffsetCase>
{
};

TEST_P(MonatOffsetCases, CarriesWholeYearsBothWays)
{
    const OffsetCase &c = GetParam();
    int32_t monat = 0;
    int32_t jahr = 0;
    ZeigeMonat(c.monat, c.jahr, c.offset, monat, jahr);
    EXPECT_EQ(monat, c.erwMonat);
    EXPECT_EQ(jahr, c.erwJahr);
}

INSTANTIATE_TEST_SUITE_P(Offsets,
                         MonatOffsetCases,
                         ::testing::Values(OffsetCase {12, 2026, 13, 1, 2028},
                                           OffsetCase {5, 2027, 0, 5, 2027},
                                           OffsetCase {5, 2027, -4, 1, 2027},
                                           OffsetCase {5, 2027, -5, 12, 2026},
                                           OffsetCase {5, 2027, -17, 12, 2025},
                                           OffsetCase {1, 2027, -12, 1, 2026},
                                           OffsetCase {1, 2027, -13, 12, 2025},
                                           OffsetCase {3, 2027, -27, 12, 2024},
                                           OffsetCase {11, 2027, 14, 1, 2029}));

} // namespace
} // namespace opv
