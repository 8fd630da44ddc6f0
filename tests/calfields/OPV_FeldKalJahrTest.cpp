#include "calfields/OPV_FeldKalJahr.h"
#include "CalFieldsTestSupport.h"

#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalLayout.h"
#include "calfields/OPV_FeldKalPaint.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/KalZellTeile.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace opv {
namespace {

// A year overview on a German page; the page shows January 2027, weeks start on Monday.
class FeldKalJahrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSeite.emplace(2027, 1);
        FFeiertage.emplace(2027);
    }
    void TearDown() override
    {
        FFeiertage.reset();
        FSeite.reset();
    }

    // Twelve months in three columns on an A4 landscape page, holidays tinting their cells.
    static std::unique_ptr<TFeldKalender> Feld(TSpaBreiten breiten = sbNotwendig,
                                               int32_t spalten = 3,
                                               float breite = 2700,
                                               float hoehe = 1700)
    {
        auto feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
        feld->FKalenderType = ktMonateBlock1;
        feld->StandardWerte();
        feld->FMB1AnzSpalten = spalten;
        feld->FMB1SpaBreiten = breiten;
        feld->SetPosX(0);
        feld->SetPosY(0);
        feld->SetWidth(breite);
        feld->SetHeight(hoehe);
        feld->SetUseParentFont(false);
        feld->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
        feld->DefinedFontInfo().SetSize(8);
        // The headings follow the text font.
        feld->TagInhaltInfos()[tiKomplett].FuellungFe().SetVerwenden(true);
        return feld;
    }

    std::optional<test::TDeutscheFeiertageScope> FFeiertage;
    std::optional<test::TKalSeiteScope> FSeite;
};

// The field painted by the screen pass at two pixels per millimetre, its top left at the page's.
QImage JahrTestMale(TFeldKalender &feld, bool *gemalt = nullptr)
{
    constexpr float pixelProMM = 2;
    QImage bild(int(feld.Width() * pixelProMM / 10), int(feld.Height() * pixelProMM / 10),
                QImage::Format_ARGB32);
    bild.fill(Qt::white);
    bild.setDotsPerMeterX(int(pixelProMM * 1000));
    bild.setDotsPerMeterY(int(pixelProMM * 1000));
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        g.TranslateTransform(feld.Width() / 2, feld.Height() / 2);
        TFeldKalLayout layout;
        TFeldKalPaint pass(feld, &g, layout);
        const bool ok = pass.PaintKalender(
            TGPRectF {-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()});
        if (gemalt)
            *gemalt = ok;
        feld.PaintKalender(
            &g, TGPRectF {-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()});
    }
    painter.end();
    return bild;
}

// Where the mouse finds each day: the bounds of the positions that give its date, from the
// field's centre (a field without an area has its centre at the page's origin for the mouse).
std::map<QDate, TGPRectF> JahrTestZellen(const TFeldKalender &feld)
{
    constexpr float schritt = 5;
    std::map<QDate, TGPRectF> zellen;
    for (float y = schritt / 2 - feld.Height() / 2; y < feld.Height() / 2; y += schritt)
        for (float x = schritt / 2 - feld.Width() / 2; x < feld.Width() / 2; x += schritt) {
            const double datum = feld.GetCellDate(TGPPointF {x, y});
            if (datum == 0)
                continue;
            const QDate tag = DateTimeToDate(datum);
            auto it = zellen.find(tag);
            if (it == zellen.end()) {
                zellen[tag] = TGPRectF {x, y, 0, 0};
                continue;
            }
            TGPRectF &r = it->second;
            const float rechts = std::max(r.X + r.Width, x);
            const float unten = std::max(r.Y + r.Height, y);
            r.X = std::min(r.X, x);
            r.Y = std::min(r.Y, y);
            r.Width = rechts - r.X;
            r.Height = unten - r.Y;
        }
    return zellen;
}

float JahrTestMitteX(const TGPRectF &r)
{
    return r.X + r.Width / 2;
}

// The colour near a cell's top left corner, clear of the day number standing at its right.
QRgb JahrTestFarbe(const QImage &bild, const TFeldKalender &feld, const TGPRectF &zelle)
{
    const float x = feld.Width() / 2 + zelle.X + zelle.Width * 0.2f;
    const float y = feld.Height() / 2 + zelle.Y + zelle.Height * 0.3f;
    return bild.pixel(int(x / 5), int(y / 5));
}

TEST(FeldKalJahr, OverlappingWeekCountsMatchTheTable)
{
    QFile file(test::FixturePath(QStringLiteral("calfields/overview_weeks.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&file);
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = ktMonateBlock1;
    feld.StandardWerte();
    feld.FMB1SpaBreiten = sbUeberlappend;
    int32_t verglichen = 0;
    int32_t fehler = 0;
    while (!stream.atEnd()) {
        const QStringList f = stream.readLine().split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 5);
        const int32_t jahr = f[0].toInt();
        const int32_t monat = f[1].toInt();
        const int32_t anzahl = f[2].toInt();
        const int32_t iso = f[3].toInt();
        const int32_t sonntag = f[4].toInt();
        const int32_t ist = JahrUeberlappendeWochen(monat, jahr, anzahl);
        ++verglichen;
        if (ist != iso && ++fehler <= 5)
            ADD_FAILURE() << jahr << "-" << monat << " x" << anzahl << ": " << ist << " for "
                          << iso;
        if (anzahl < 2)
            continue;
        // One row of all the months: its columns, weeks from Monday and from Sunday.
        feld.FAnzMonate = anzahl;
        feld.FMB1AnzSpalten = anzahl;
        for (const int32_t erster : {0, 6}) {
            TFeldKalLayout layout;
            layout.AktMonat = monat;
            layout.AktJahr = jahr;
            layout.InnerRect = {0, 0, 4000, 1000};
            const TJahrPlan plan = JahrPlan(feld, layout, erster);
            const int32_t erwartet = erster == 0 ? iso : std::max(iso, sonntag);
            if (plan.UeberlappendeWochen != erwartet && ++fehler <= 5)
                ADD_FAILURE() << jahr << "-" << monat << " x" << anzahl << " from " << erster
                              << ": " << plan.UeberlappendeWochen << " columns for " << erwartet;
        }
    }
    EXPECT_EQ(verglichen, 41 * 12 * 6);
    EXPECT_EQ(fehler, 0);
}

TEST(FeldKalJahr, OverlappingWeekCountsWorkedByHand)
{
    struct Fall
    {
        int32_t monat, jahr, anzahl, wochen;
    };
    for (const Fall &fall : {
             // 2012 begins in week 52 of 2011 and ends in week 1 of 2013.
             Fall {1, 2012, 12, 54},
             // 2026 has 53 weeks and begins and ends inside them.
             Fall {1, 2026, 12, 53},
             // Monday 28 December 2026 to Sunday 4 April 2027.
             Fall {1, 2027, 3, 14},
             // December 2026 ends in week 53, which January 2027 begins in: one column.
             Fall {12, 2026, 2, 9},
             // December 2025 runs into week 1 of 2026.
             Fall {12, 2025, 1, 5},
             // January 2021 begins in week 53 of 2020.
             Fall {1, 2021, 1, 5},
             // February 2027: Monday the 1st to Sunday the 28th.
             Fall {2, 2027, 1, 4},
         })
        EXPECT_EQ(JahrUeberlappendeWochen(fall.monat, fall.jahr, fall.anzahl), fall.wochen)
            << fall.jahr << "-" << fall.monat << " x" << fall.anzahl;
}

TEST(FeldKalJahr, NineRowHeightsFillTheBlock)
{
    TKopfZeile gleich(100);
    TKopfZeile fest(100);
    fest.Groesse = kgFest;
    fest.Fest = 120;
    TKopfZeile relativ(100);
    relativ.Groesse = kgRelativ;
    relativ.Relativ = 10;
    // A block 900 high with 20 above and 10 below the week row: 870 for the nine rows.
    struct Fall
    {
        const char *was;
        const TKopfZeile *kopf;
        const TKopfZeile *kw;
        float kopfH, kwH, tagH;
    };
    const Fall faelle[] = {
        {"both as a row", &gleich, &gleich, 870.0f / 9, 870.0f / 9, 870.0f / 9},
        {"heading fixed", &fest, &gleich, 120, 750.0f / 8, 750.0f / 8},
        {"week row relative", &gleich, &relativ, 783.0f / 8, 87, 783.0f / 8},
        {"both their own", &fest, &relativ, 120, 87, 663.0f / 7},
        {"week row alone as a row", nullptr, &gleich, 0, 870.0f / 8, 870.0f / 8},
        {"week row alone, its own", nullptr, &relativ, 0, 87, 783.0f / 7},
        {"heading alone, fixed", &fest, nullptr, 120, 0, 780.0f / 7},
        {"heading alone as a row", &gleich, nullptr, 900.0f / 8, 0, 900.0f / 8},
        {"neither", nullptr, nullptr, 0, 0, 900.0f / 7},
    };
    for (const Fall &fall : faelle) {
        const TJahrHoehen h = JahrBlockHoehen(900, fall.kopf, fall.kw, 20, 10);
        EXPECT_NEAR(h.Kopf, fall.kopfH, 1e-3) << fall.was;
        EXPECT_NEAR(h.KWZeile, fall.kwH, 1e-3) << fall.was;
        EXPECT_NEAR(h.Tag, fall.tagH, 1e-3) << fall.was;
        EXPECT_NEAR(h.Kopf + h.AbstOben + h.KWZeile + h.AbstUnten + 7 * h.Tag, 900, 1e-2)
            << fall.was;
    }
}

TEST_F(FeldKalJahrTest, WeekColumnsAndBlockWidthsPerRule)
{
    // 2027 from January in three columns: the middle one holds May and August, which need six
    // weeks; the others need five.
    struct Fall
    {
        TSpaBreiten breiten;
        int32_t wochen[3];
        bool proportional;
    };
    for (const Fall &fall :
         {Fall {sbNotwendig, {5, 6, 5}, true}, Fall {sbGleichVar, {5, 6, 5}, false},
          Fall {sbGleichFest, {6, 6, 6}, false}}) {
        auto feld = Feld(fall.breiten);
        TFeldKalLayout layout;
        layout.AktMonat = 1;
        layout.AktJahr = 2027;
        layout.InnerRect = {0, 0, 2700, 1700};
        const TJahrPlan plan = JahrPlan(*feld, layout, 0);
        ASSERT_TRUE(plan.Gueltig);
        ASSERT_EQ(plan.Bloecke.size(), 12u);
        EXPECT_EQ(plan.Zeilen, 4);
        const float verfuegbar = 2700 - layout.ZeKopfSize - 2 * feld->SpAbstand();
        for (int j = 0; j < 3; ++j) {
            const TJahrBlock &block = plan.Bloecke[size_t(j)];
            EXPECT_EQ(block.Wochen, fall.wochen[j]) << fall.breiten << " column " << j;
            const float erwartet = fall.proportional ? verfuegbar * float(fall.wochen[j]) / 16
                                                     : plan.Bloecke[0].Rect.Width;
            EXPECT_NEAR(block.Rect.Width, erwartet, 1e-2) << fall.breiten << " column " << j;
        }
        EXPECT_EQ(plan.Bloecke[1].Rect.Width > plan.Bloecke[0].Rect.Width, fall.proportional);
        // Months in a column share its blocks' place.
        EXPECT_FLOAT_EQ(plan.Bloecke[4].Rect.X, plan.Bloecke[1].Rect.X);
        EXPECT_GT(plan.Bloecke[4].Rect.Y, plan.Bloecke[1].Rect.Y);
    }
}

TEST_F(FeldKalJahrTest, CellDatesOfTheMonthBlocks)
{
    auto feld = Feld(sbNotwendig);
    JahrTestMale(*feld);
    const auto zellen = JahrTestZellen(*feld);
    EXPECT_EQ(zellen.size(), 365u);
    ASSERT_TRUE(zellen.count(QDate(2027, 1, 1)) && zellen.count(QDate(2027, 12, 31)));
    // Weekdays in rows, weeks in columns: the 4th is a Monday, the week after the 1st.
    const TGPRectF jan1 = zellen.at(QDate(2027, 1, 1));
    const TGPRectF jan4 = zellen.at(QDate(2027, 1, 4));
    const TGPRectF jan8 = zellen.at(QDate(2027, 1, 8));
    EXPECT_LT(jan4.Y, jan1.Y);
    EXPECT_GT(jan4.X, jan1.X + jan1.Width / 2);
    EXPECT_NEAR(jan8.Y, jan1.Y, 5);
    EXPECT_NEAR(JahrTestMitteX(jan8), JahrTestMitteX(jan4), 5);
    // February 2027 begins on the first weekday column and takes four weeks: its block's first
    // week column stays empty, the 1st stands at the top of the second.
    const TGPRectF feb1 = zellen.at(QDate(2027, 2, 1));
    const TGPRectF feb28 = zellen.at(QDate(2027, 2, 28));
    const float spalte = (JahrTestMitteX(feb28) - JahrTestMitteX(feb1)) / 3;
    EXPECT_EQ(feld->GetCellDate(TGPPointF {JahrTestMitteX(feb1) - spalte, feb1.Y + 2}), 0);
    // May, in the same column of blocks, begins on a Saturday: its Monday the 3rd stands in the
    // second week column, as February's 1st does.
    EXPECT_NEAR(JahrTestMitteX(zellen.at(QDate(2027, 5, 3))), JahrTestMitteX(feb1), 5);
    // Over the month heading and the row heading nothing is found.
    EXPECT_EQ(feld->GetCellDate(TGPPointF {JahrTestMitteX(jan4), jan4.Y - 1.5f * jan4.Height}), 0);
    EXPECT_EQ(feld->GetCellDate(TGPPointF {20 - feld->Width() / 2, jan4.Y + 2}), 0);
}

TEST_F(FeldKalJahrTest, TwelveMonthsFromJulyShowTheNextYearsHolidays)
{
    CurrentDate().Month = 7;
    auto feld = Feld(sbNotwendig);
    const QImage bild = JahrTestMale(*feld);
    const auto zellen = JahrTestZellen(*feld);
    ASSERT_EQ(zellen.size(), 366u) << "July 2027 to June 2028";
    EXPECT_TRUE(zellen.count(QDate(2028, 2, 29)));
    EXPECT_FALSE(zellen.count(QDate(2027, 6, 30)));
    // Easter Monday 2028 is 17 April: tinted, the Monday after not; New Year's Day against the
    // Saturday after it.
    for (const auto &[feiertag, werktag] : {std::pair {QDate(2028, 4, 17), QDate(2028, 4, 24)},
                                            std::pair {QDate(2028, 1, 1), QDate(2028, 1, 8)},
                                            std::pair {QDate(2027, 10, 3), QDate(2027, 10, 10)}}) {
        ASSERT_TRUE(zellen.count(feiertag) && zellen.count(werktag));
        EXPECT_NE(JahrTestFarbe(bild, *feld, zellen.at(feiertag)),
                  JahrTestFarbe(bild, *feld, zellen.at(werktag)))
            << feiertag.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(FeldKalJahrTest, RunningWeeksShareOneColumn)
{
    auto feld = Feld(sbUeberlappend);
    JahrTestMale(*feld);
    const auto zellen = JahrTestZellen(*feld);
    EXPECT_EQ(zellen.size(), 365u);
    // April 2027 ends on a Friday and May begins on the Saturday of the same week.
    const TGPRectF apr30 = zellen.at(QDate(2027, 4, 30));
    const TGPRectF mai1 = zellen.at(QDate(2027, 5, 1));
    EXPECT_NEAR(JahrTestMitteX(apr30), JahrTestMitteX(mai1), 5);
    EXPECT_GT(mai1.Y, apr30.Y);
    // Fourteen columns of equal width from Monday 28 December 2026: the 1st in the first.
    const TGPRectF jan1 = zellen.at(QDate(2027, 1, 1));
    const TGPRectF mar29 = zellen.at(QDate(2027, 3, 29));
    const float spalte = (JahrTestMitteX(mar29) - JahrTestMitteX(jan1)) / 13;
    EXPECT_NEAR(JahrTestMitteX(zellen.at(QDate(2027, 2, 1))) - JahrTestMitteX(jan1), 5 * spalte, 5);
    // The days of December 2026 before it are foreign cells.
    EXPECT_EQ(feld->GetCellDate(TGPPointF {JahrTestMitteX(jan1), jan1.Y - 3 * jan1.Height}), 0);
}

TEST_F(FeldKalJahrTest, RunningWeeksFromSundayKeepEveryDay)
{
    // January to March 2024 touch 13 ISO weeks but 14 weeks from Sunday: 31 March, a Sunday,
    // needs a fourteenth column.
    SetErsterWochentag(6);
    CurrentDate().Year = 2024;
    auto feld = Feld(sbUeberlappend);
    feld->FAnzMonate = 3;
    JahrTestMale(*feld);
    const auto zellen = JahrTestZellen(*feld);
    EXPECT_EQ(zellen.size(), 91u);
    ASSERT_TRUE(zellen.count(QDate(2024, 3, 31)));
    // Sunday stands in the first row.
    EXPECT_LT(zellen.at(QDate(2024, 3, 31)).Y, zellen.at(QDate(2024, 3, 30)).Y);
}

TEST_F(FeldKalJahrTest, ValuesOutsideTheDialogsRangesAreHeld)
{
    struct Fall
    {
        const char *was;
        int32_t monate, spalten;
        float abstand;
        bool gemalt;
        int32_t zeilen, planSpalten;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Fall &fall : {
             Fall {"no month column", 12, 0, 0, true, 12, 1},
             Fall {"negative month columns", 12, -7, 0, true, 12, 1},
             Fall {"more columns than months", 12, 100, 0, true, 1, 12},
             Fall {"no months", 0, 3, 0, true, 1, 2},
             Fall {"a thousand months", 1000, 3, 0, true, 8, 3},
             Fall {"week row distance not a number", 12, 3, nan, false, 0, 0},
             Fall {"negative week row distance", 12, 3, -50, false, 0, 0},
             Fall {"week row distance beyond the block", 12, 3, 1e9f, false, 0, 0},
         }) {
        for (TSpaBreiten breiten : {sbNotwendig, sbUeberlappend, TSpaBreiten(77)}) {
            // Tall enough for twelve rows of blocks.
            auto feld = Feld(breiten, fall.spalten, 2700, 6000);
            feld->FAnzMonate = fall.monate;
            feld->FMB1KWAbstOben = fall.abstand;
            bool gemalt = false;
            JahrTestMale(*feld, &gemalt);
            EXPECT_EQ(gemalt, fall.gemalt) << fall.was;
            TFeldKalLayout layout;
            layout.AktMonat = 1;
            layout.AktJahr = 2027;
            layout.InnerRect = {0, 0, 2700, 6000};
            const TJahrPlan plan = JahrPlan(*feld, layout, 0);
            EXPECT_EQ(plan.Gueltig, fall.gemalt) << fall.was;
            if (!plan.Gueltig)
                continue;
            EXPECT_EQ(plan.Zeilen, fall.zeilen) << fall.was;
            EXPECT_EQ(plan.Spalten, fall.planSpalten) << fall.was;
            for (const TJahrBlock &block : plan.Bloecke)
                EXPECT_TRUE(std::isfinite(block.Rect.Width) && block.Rect.Width > 0) << fall.was;
        }
    }
}

} // namespace
} // namespace opv
