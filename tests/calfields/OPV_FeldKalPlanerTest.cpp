#include "calfields/OPV_FeldKalPlaner.h"
#include "CalFieldsTestSupport.h"

#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "calendar/CalendarTestSupport.h"
#include "calendar/OPV_Ferien.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_Urlaub.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalPaint.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/KalZellTeile.h"
#include "document/OPV_FamPlanerStuff.h"
#include "document/OPV_KalPlanerStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace opv {
namespace {

constexpr ARGB PlanerTestSamstag = 0xFF00C000u;
constexpr ARGB PlanerTestSonntag = 0xFFC00000u;
constexpr ARGB PlanerTestUrlaub = 0xFF87CEEBu;
constexpr ARGB PlanerTestFerien = 0xFF0000FFu;
constexpr ARGB PlanerTestLeer = 0xFFFF00FFu;
// Pixels per millimetre of the test pictures.
constexpr float PlanerTestPixel = 4;

// May 2027 on a German page, weeks from Monday; Saturdays and Sundays fill their whole cells.
class FeldKalPlanerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSeite.emplace(2027, 5);
        SetKalTextUmgebungQuelle([] { return TKalTextUmgebung(); });
    }
    void TearDown() override
    {
        SetKalTextUmgebungQuelle({});
        FSeite.reset();
    }

    // A planner field at the page's origin, without frame, so its cells start at its edges.
    static std::unique_ptr<TFeldKalender> Feld(TKalenderType art, float breite, float hoehe)
    {
        auto feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
        feld->FKalenderType = art;
        feld->StandardWerte();
        feld->SetPosX(0);
        feld->SetPosY(0);
        feld->SetWidth(breite);
        feld->SetHeight(hoehe);
        feld->SetUseParentFont(false);
        feld->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
        feld->DefinedFontInfo().SetSize(7);
        feld->FRaZeigen = false;
        TTagInhaltInfo &komplett = feld->TagInhaltInfos()[tiKomplett];
        komplett.FuellungSa().Fuellung()->Reset(PlanerTestSamstag, true);
        komplett.FuellungSo().Fuellung()->Reset(PlanerTestSonntag, true);
        komplett.FuellungFe().SetVerwenden(false);
        for (TTagInhalt inhalt : {tiDatum, tiWoTag, tiFeiertag}) {
            feld->TagInhaltInfos()[inhalt].SGroesseEigen = true;
            feld->TagInhaltInfos()[inhalt].SGroesse = 6;
        }
        return feld;
    }

    std::optional<test::TKalSeiteScope> FSeite;
};

// Paints the field as the screen does, its top left corner at the picture's.
QImage PlanerTestBild(TFeldKalender &feld)
{
    QImage bild(int(feld.Width() * PlanerTestPixel / 10), int(feld.Height() * PlanerTestPixel / 10),
                QImage::Format_ARGB32);
    bild.fill(Qt::white);
    bild.setDotsPerMeterX(int(PlanerTestPixel * 1000));
    bild.setDotsPerMeterY(int(PlanerTestPixel * 1000));
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        g.TranslateTransform(feld.Width() / 2, feld.Height() / 2);
        feld.PaintKalender(
            &g, TGPRectF {-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()});
    }
    painter.end();
    return bild;
}

// The colour at a place of the field, in tenths of a millimetre from its top left corner.
ARGB PlanerTestFarbe(const QImage &bild, float x, float y)
{
    return ARGB(bild.pixel(int(x * PlanerTestPixel / 10), int(y * PlanerTestPixel / 10)));
}

// Colours alike but for the smoothing of edges.
bool PlanerTestNahe(ARGB a, ARGB b)
{
    return std::abs(qRed(a) - qRed(b)) < 8 && std::abs(qGreen(a) - qGreen(b)) < 8
        && std::abs(qBlue(a) - qBlue(b)) < 8;
}

// The date the mouse finds at a place from the field's top left corner.
QDate PlanerTestDatum(const TFeldKalender &feld, float x, float y)
{
    const double datum = feld.GetCellDate(TGPPointF {x - feld.Width() / 2, y - feld.Height() / 2});
    return datum == 0 ? QDate() : DateTimeToDate(datum);
}

// The cells one pass of its own enters in the cell list.
int PlanerTestZellen(const TFeldKalender &feld)
{
    TFeldKalLayout layout;
    QImage bild(8, 8, QImage::Format_ARGB32);
    QPainter painter(&bild);
    TMyGraphics g(&painter, false, false);
    TFeldKalPaint pass(feld, &g, layout);
    pass.PaintKalender(
        TGPRectF {-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()});
    return layout.ZellInfos.Count();
}

// The family planner of May 2027 in 2000 x 1600: a date column of 300 beside four columns of 425;
// the heading and the 31 days share the height, 50 each.
TEST_F(FeldKalPlanerTest, FamilyPlannerDateColumnHoldsTheDaysInTheirRows)
{
    auto feld = Feld(ktFamPlaner, 2000, 1600);
    ASSERT_EQ(feld->FamPlaInfos().Count(), 4);
    const QImage bild = PlanerTestBild(*feld);
    const auto zeileOben = [](int tag) {
        return 50.0f * float(tag);
    };
    struct Fall
    {
        int tag;
        ARGB farbe;
    };
    // Saturdays and Sundays in the date column; weekdays stay white. The place lies right of the
    // day number and above the holiday names.
    for (const Fall &fall :
         {Fall {2, PlanerTestSonntag}, Fall {8, PlanerTestSamstag}, Fall {9, PlanerTestSonntag},
          Fall {31, 0xFFFFFFFFu}, Fall {3, 0xFFFFFFFFu}, Fall {7, 0xFFFFFFFFu}}) {
        EXPECT_EQ(PlanerTestFarbe(bild, 150, zeileOben(fall.tag) + 10), fall.farbe) << fall.tag;
        EXPECT_EQ(PlanerTestDatum(*feld, 150, zeileOben(fall.tag) + 25), QDate(2027, 5, fall.tag));
    }
    // The cell's content reaches a unit past its seven rows: the Monday after a Sunday keeps its
    // top white and the mouse finds the Monday there.
    EXPECT_FALSE(PlanerTestNahe(PlanerTestFarbe(bild, 150, zeileOben(3) + 4), PlanerTestSonntag));
    EXPECT_EQ(PlanerTestDatum(*feld, 150, zeileOben(3) + 4), QDate(2027, 5, 3));
    // Neither the heading nor the member columns give a date.
    EXPECT_FALSE(PlanerTestDatum(*feld, 150, 25).isValid());
    EXPECT_FALSE(PlanerTestDatum(*feld, 800, zeileOben(12) + 25).isValid());
    EXPECT_EQ(PlanerTestZellen(*feld), 31);
}

TEST_F(FeldKalPlanerTest, FamilyPlannerShowsAMembersVacationInItsColumn)
{
    auto *urlaub = new TUrlaubInfo(StandardGruppe(), ukUrlaub1);
    urlaub->SetStartDate(test::D(2027, 5, 10));
    urlaub->SetEndeDate(test::D(2027, 5, 14));
    urlaub->FFarbe = PlanerTestUrlaub;
    urlaub->UpdateStartEnde(st_DE, DE_HE);
    Urlaube().Clear();
    Urlaube().AddInfo(urlaub);

    auto feld = Feld(ktFamPlaner, 2000, 1600);
    TFamPlaSpalte &papa = feld->FamPlaInfos().Spalte(1);
    papa.FVerwGruppe = true;
    papa.FGruppe = StandardGruppe();
    papa.ZellInfo(fpitUrlaub1) = {true, TRect {0, 0, 6, 2}};
    const QImage bild = PlanerTestBild(*feld);
    Urlaube().Clear();

    // Member column 1 runs from 300 + 425 to 300 + 850.
    const auto mitte = [](int spalte, int tag) {
        return std::pair {300 + 425.0f * (float(spalte) + 0.5f), 50.0f * float(tag) + 25};
    };
    struct Fall
    {
        int spalte, tag;
        bool urlaub;
    };
    for (const Fall &fall : {Fall {1, 10, true}, Fall {1, 14, true}, Fall {1, 9, false},
                             Fall {1, 15, false}, Fall {0, 12, false}, Fall {2, 12, false}}) {
        const auto [x, y] = mitte(fall.spalte, fall.tag);
        EXPECT_EQ(PlanerTestNahe(PlanerTestFarbe(bild, x, y), PlanerTestUrlaub), fall.urlaub)
            << fall.spalte << " " << fall.tag;
    }
}

// The month planners of May 2027 in 3300 wide: a heading column of 300 and 31 day columns of
// (3300 - 300) / 31; the date row is 100 high.
class MonatsPlanerArt : public FeldKalPlanerTest,
                        public ::testing::WithParamInterface<TKalenderType>
{
};

TEST_P(MonatsPlanerArt, DateRowHoldsTheDaysInTheirColumns)
{
    auto feld = Feld(GetParam(), 3300, 900);
    const QImage bild = PlanerTestBild(*feld);
    const float spalte = 3000.0f / 31;
    const auto links = [&](int tag) {
        return 300 + spalte * float(tag - 1);
    };
    struct Fall
    {
        int tag;
        ARGB farbe;
    };
    // Right at the top of the cell, above the weekday and the day number.
    for (const Fall &fall :
         {Fall {8, PlanerTestSamstag}, Fall {2, PlanerTestSonntag}, Fall {29, PlanerTestSamstag},
          Fall {30, PlanerTestSonntag}, Fall {3, 0xFFFFFFFFu}, Fall {31, 0xFFFFFFFFu}}) {
        EXPECT_EQ(PlanerTestFarbe(bild, links(fall.tag) + spalte / 2, 6), fall.farbe) << fall.tag;
        EXPECT_EQ(PlanerTestDatum(*feld, links(fall.tag) + spalte / 2, 50),
                  QDate(2027, 5, fall.tag));
    }
    // The corner above the row headings and the rows below give no date.
    EXPECT_FALSE(PlanerTestDatum(*feld, 150, 50).isValid());
    EXPECT_FALSE(PlanerTestDatum(*feld, links(12) + spalte / 2, 150).isValid());
    EXPECT_EQ(PlanerTestZellen(*feld), 31);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    MonatsPlanerArt,
    ::testing::Values(ktMonPlaner, ktEinsatzplan, ktPersBelegung, ktResBelegung, ktSchulferien));

TEST_F(FeldKalPlanerTest, SchoolHolidaysShowInTheirStatesRow)
{
    auto *pfingsten = new TFerienInfo(DE_HE);
    pfingsten->FName = QStringLiteral("Pfingsten");
    pfingsten->SetStartDate(test::D(2027, 5, 18));
    pfingsten->SetEndeDate(test::D(2027, 5, 21));
    pfingsten->UpdateStartEnde();
    Schulferien().AddInfo(pfingsten);

    // Sixteen states below the date row: rows of (1800 - 100) / 16.
    auto feld = Feld(ktSchulferien, 3300, 1800);
    ASSERT_EQ(feld->KalPlaInfos().Count(), 16);
    TKalPlaZeile &hessen = feld->KalPlaInfos().Zeile(DE_HE);
    ASSERT_EQ(hessen.FBundesland, DE_HE);
    hessen.FFuellFarbe = PlanerTestFerien;
    const QImage bild = PlanerTestBild(*feld);
    Schulferien().DeleteInfo(pfingsten);

    const float spalte = 3000.0f / 31;
    const float zeile = 1700.0f / 16;
    struct Fall
    {
        int tag;
        int land;
        bool ferien;
    };
    for (const Fall &fall :
         {Fall {18, DE_HE, true}, Fall {21, DE_HE, true}, Fall {17, DE_HE, false},
          Fall {22, DE_HE, false}, Fall {19, DE_HH, false}, Fall {19, DE_MV, false}}) {
        const float x = 300 + spalte * (float(fall.tag) - 0.5f);
        const float y = 100 + zeile * (float(fall.land) + 0.5f);
        EXPECT_EQ(PlanerTestNahe(PlanerTestFarbe(bild, x, y), PlanerTestFerien), fall.ferien)
            << fall.tag << " " << fall.land;
    }
}

// May and June stacked: 31 day columns in each block, four rows of (1800 - 2 x 100) / 8 and a
// date row of 100 a block.
TEST_F(FeldKalPlanerTest, StackedMonthsLeaveTheCellsAfterTheMonthsEndEmpty)
{
    auto feld = Feld(ktMonPlaner, 3300, 1800);
    TKalPlanerInfos &planer = feld->KalPlaInfos();
    planer.FMonate = 2;
    planer.FMonateVert = true;
    feld->FLZFuellen = true;
    feld->LZFuellung().FuellArt = zfaImmer;
    feld->LZFuellung().Fuellung().Reset(PlanerTestLeer, true);
    const QImage bild = PlanerTestBild(*feld);

    const float spalte = 3000.0f / 31;
    const float block = 4 * 200 + 100;
    const float x31 = 300 + spalte * 30.5f;
    // May's 31st is a Monday; June has no 31st, in the date row or in any planner row.
    for (float y : {50.0f, 100 + 200 * 0.5f, 100 + 200 * 3.5f})
        EXPECT_EQ(PlanerTestFarbe(bild, x31, y), 0xFFFFFFFFu) << y;
    for (float y : {block + 50, block + 100 + 200 * 0.5f, block + 100 + 200 * 3.5f})
        EXPECT_EQ(PlanerTestFarbe(bild, x31, y), PlanerTestLeer) << y;
    // June 30 is a Wednesday with a cell of its own; 5 and 6 June are a Saturday and Sunday.
    EXPECT_EQ(PlanerTestFarbe(bild, 300 + spalte * 29.5f, block + 50), 0xFFFFFFFFu);
    EXPECT_EQ(PlanerTestFarbe(bild, 300 + spalte * 4.5f, block + 12), PlanerTestSamstag);
    EXPECT_EQ(PlanerTestFarbe(bild, 300 + spalte * 5.5f, block + 12), PlanerTestSonntag);
    EXPECT_EQ(PlanerTestDatum(*feld, 300 + spalte * 4.5f, block + 50), QDate(2027, 6, 5));
    EXPECT_FALSE(PlanerTestDatum(*feld, x31, block + 50).isValid());
    EXPECT_EQ(PlanerTestZellen(*feld), 31 + 30);
}

// Months side by side: May's 31 columns, then June's 30, sharing the width.
TEST_F(FeldKalPlanerTest, MonthsSideBySideRunOnInOneRow)
{
    auto feld = Feld(ktMonPlaner, 3400, 900);
    feld->KalPlaInfos().FMonate = 2;
    const QImage bild = PlanerTestBild(*feld);
    const float spalte = 3100.0f / 61;
    EXPECT_EQ(PlanerTestDatum(*feld, 300 + spalte * 31.5f, 50), QDate(2027, 6, 1));
    EXPECT_EQ(PlanerTestFarbe(bild, 300 + spalte * 35.5f, 6), PlanerTestSamstag);
    EXPECT_EQ(PlanerTestZellen(*feld), 61);
}

struct PlanerWerteCase
{
    const char *what;
    std::function<void(TFeldKalender &)> setze;
    int zellen;
};

class PlanerWerte : public FeldKalPlanerTest, public ::testing::WithParamInterface<PlanerWerteCase>
{
};

// Values no dialog allows, from a damaged file: held to the dialogs' ranges, never a division by
// zero or a size that is not a number.
TEST_P(PlanerWerte, AreHeldToTheDialogsRanges)
{
    auto feld = Feld(ktFamPlaner, 2000, 1600);
    GetParam().setze(*feld);
    EXPECT_EQ(PlanerTestZellen(*feld), GetParam().zellen) << GetParam().what;
    feld->FKalenderType = ktMonPlaner;
    EXPECT_EQ(PlanerTestZellen(*feld), GetParam().zellen) << GetParam().what;
}

const float PlanerNaN = std::numeric_limits<float>::quiet_NaN();

// Twelve months from May 2027 hold 366 days.
INSTANTIATE_TEST_SUITE_P(
    Values,
    PlanerWerte,
    ::testing::Values(
        PlanerWerteCase {"no months",
                         [](TFeldKalender &f) {
                             f.FamPlaInfos().FMonate = 0;
                             f.KalPlaInfos().FMonate = 0;
                         },
                         31},
        PlanerWerteCase {"negative months",
                         [](TFeldKalender &f) {
                             f.FamPlaInfos().FMonate = -40;
                             f.KalPlaInfos().FMonate = -40;
                         },
                         31},
        PlanerWerteCase {"a thousand months",
                         [](TFeldKalender &f) {
                             f.FamPlaInfos().FMonate = 1000;
                             f.KalPlaInfos().FMonate = 1000;
                         },
                         366},
        PlanerWerteCase {"no columns and rows",
                         [](TFeldKalender &f) {
                             f.FamPlaInfos().SetCount(0);
                             f.KalPlaInfos().SetCount(0);
                         },
                         31},
        PlanerWerteCase {"sizes not a number",
                         [](TFeldKalender &f) {
                             f.FamPlaInfos().FSpKGroesse = szgFest;
                             f.FamPlaInfos().FSpKFest = PlanerNaN;
                             f.FamPlaInfos().FVTLVwDicke = true;
                             f.FamPlaInfos().FVTLDicke = PlanerNaN;
                             f.KalPlaInfos().FZeKFest = PlanerNaN;
                             f.KalPlaInfos().FHTLVwDicke = true;
                             f.KalPlaInfos().FHTLDicke = -PlanerNaN;
                         },
                         31},
        PlanerWerteCase {"date sizes beyond the field",
                         [](TFeldKalender &f) {
                             f.FamPlaInfos().FDatFest = 1e30f;
                             f.KalPlaInfos().FDatGroesse = szgFest;
                             f.KalPlaInfos().FDatFest = 1e30f;
                         },
                         31},
        PlanerWerteCase {"negative date sizes take no room",
                         [](TFeldKalender &f) {
                             f.FamPlaInfos().FDatFest = -500;
                             f.KalPlaInfos().FDatGroesse = szgFest;
                             f.KalPlaInfos().FDatFest = -500;
                         },
                         0},
        PlanerWerteCase {
            "units out of range",
            [](TFeldKalender &f) {
                f.FHorzEinheiten = 0;
                f.FVertEinheiten = std::numeric_limits<int32_t>::max();
                f.FamPlaInfos().Spalte(0).FHorzEinheiten = -3;
                f.FamPlaInfos().Spalte(0).FVertEinheiten = 0;
                f.FamPlaInfos().Spalte(0).FVerwGruppe = true;
                f.FamPlaInfos().Spalte(0).ZellInfo(fpitUrlaub1) = {true, TRect {-9, -9, 99, 99}};
            },
            31}));

} // namespace
} // namespace opv
