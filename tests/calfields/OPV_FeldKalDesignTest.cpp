/*
 * Checks the design calendars from two sides: the arithmetic that DesignPlan uses to lay out month
 * and year squares, and the pixels that TFeldKalPaint puts on a picture. The fixture fixes year,
 * month, first weekday and text environment, builds a field per arrangement, and puts the shared
 * settings back afterwards. Plan tests hand DesignPlan a rectangle centred on the origin and
 * compare squares with worked numbers. Pixel tests paint first, then ask DesignPlan for the
 * squares within the inner rectangle of that pass and look at the picture under them. A last test
 * draws all the arrangements on one sheet that can be kept for viewing.
 */
#include "calfields/OPV_FeldKalDesign.h"

#include "base/ProgIdentity.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calfields/OPV_FeldKalPaint.h"
#include "calfields/OPV_FeldKalender.h"
#include "document/KalZellTeile.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"
#include "text/FontInfo.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <queue>

namespace opv {
namespace {

// Field units are tenths of a millimetre, so this gives 0.4 pixels per unit: a field 2000 units
// wide becomes a picture 800 pixels wide.
constexpr float DesignTestPxProMM = 4.0f;

// Design fields of a given year, weeks from Monday, in a face the machine has.
class FeldKalDesignTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Date and first weekday are global to the program, so both are saved before anything
        // below changes them.
        FAlt = CurrentDate();
        FAltErster = ErsterWochentag();
        SetErsterWochentag(0);
        Jahr(2026);
        // The source captures this fixture, so it must not outlive the test; TearDown replaces it
        // with an empty one before the fixture is destroyed.
        SetKalTextUmgebungQuelle([this] { return FUmgebung; });
    }
    void TearDown() override
    {
        SetKalTextUmgebungQuelle({});
        SetErsterWochentag(FAltErster);
        CurrentDate() = FAlt;
    }
    // The year is read when a field is planned or painted, so a test that wants another one calls
    // this after SetUp has chosen 2026. The month goes back to January with it.
    static void Jahr(int jahr)
    {
        CurrentDate().Year = jahr;
        CurrentDate().Month = 1;
    }

    // A field with the same fonts and sizes for each arrangement. StandardWerte comes before the
    // other settings, so that they hold whatever defaults it gives. The caller owns the field and
    // changes what its case is about before planning or painting.
    static std::unique_ptr<TFeldKalender>
    Feld(TDesignarten art, float breite = 2000, float hoehe = 2000)
    {
        auto feld = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
        feld->FKalenderType = ktDesign;
        feld->StandardWerte();
        feld->FDesignart = art;
        feld->SetPosX(0);
        feld->SetPosY(0);
        feld->SetWidth(breite);
        feld->SetHeight(hoehe);
        feld->SetUseParentFont(false);
        feld->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
        feld->DefinedFontInfo().SetSize(7);
        feld->DefinedFontInfo().SetColor(0xFF000000u);
        feld->WoTagFontInfo().SetSize(5);
        feld->WoTagFontInfo().SetUseSize(true);
        feld->MonatFontInfo().SetSize(8);
        feld->MonatFontInfo().SetUseSize(true);
        feld->TagInhaltInfos()[tiDatum].SGroesseEigen = true;
        feld->TagInhaltInfos()[tiDatum].SGroesse = 5;
        feld->FDKJahrFontName = QStringLiteral("Liberation Sans");
        feld->FDK6u6JahrFont = QStringLiteral("Liberation Sans");
        return feld;
    }

    TKalTextUmgebung FUmgebung;
    TCurrentDate FAlt;
    uint8_t FAltErster = 0;
};

// A white picture of the field painted with its origin at the picture's centre, and the inner
// rectangle that pass laid out.
struct DesignTestBild
{
    QImage Bild;
    TGPRectF Inner;
    float PxProEinheit = DesignTestPxProMM / 10;

    // The pixels of a rectangle in field coordinates.
    QRect Pixel(const TGPRectF &r) const
    {
        // Moves the origin from the picture's centre to its top left and rounds inwards, so that a
        // neighbour's edge is not counted. At 0.4 pixels per unit in an 800 pixel picture, X =
        // -399 with Width = 251 spans 240.4 to 340.8 and gives the pixels 241 to 339.
        const float k = PxProEinheit;
        return QRect(int(std::ceil((r.X + Bild.width() / k / 2) * k)),
                     int(std::ceil((r.Y + Bild.height() / k / 2) * k)), int(r.Width * k) - 1,
                     int(r.Height * k) - 1);
    }
};

// A white picture of a sheet extent (tenths of a millimetre) at pxProMM pixels per millimetre.
QImage DesignTestLeer(float breite, float hoehe, float pxProMM)
{
    QImage bild(int(breite * pxProMM / 10), int(hoehe * pxProMM / 10), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    // The picture carries its resolution in dots per metre: 4 pixels per millimetre are 4000.
    bild.setDotsPerMeterX(int(pxProMM * 1000));
    bild.setDotsPerMeterY(int(pxProMM * 1000));
    return bild;
}

// Paints the field as a page would, with the origin at the field's centre. The inner rectangle is
// copied after PaintKalender, since the pass fills the layout; given to DesignPlan, it yields the
// squares that were painted.
DesignTestBild DesignTestMalen(const TFeldKalender &feld, float pxProMM = DesignTestPxProMM)
{
    DesignTestBild ergebnis;
    ergebnis.PxProEinheit = pxProMM / 10;
    QImage &bild = ergebnis.Bild;
    bild = DesignTestLeer(feld.Width(), feld.Height(), pxProMM);
    QPainter painter(&bild);
    {
        // The graphics object works on the painter, so the inner block ends its life before
        // painter.end() is called.
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        g.TranslateTransform(feld.Width() / 2, feld.Height() / 2);
        TFeldKalLayout layout;
        TFeldKalPaint pass(feld, &g, layout);
        pass.PaintKalender({-feld.Width() / 2, -feld.Height() / 2, feld.Width(), feld.Height()});
        ergebnis.Inner = layout.InnerRect;
    }
    painter.end();
    return ergebnis;
}

bool DesignTestDunkel(QRgb farbe)
{
    // Judges by brightness, not by colour: pure red has a qGray of 87 and counts as dark, too.
    return qGray(farbe) < 128;
}

// The rectangle must lie inside the picture and must not be empty, as its area is the divisor.
double DesignTestAnteilDunkel(const QImage &bild, const QRect &rect)
{
    int dunkel = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            dunkel += DesignTestDunkel(bild.pixel(x, y)) ? 1 : 0;
    return double(dunkel) / double(rect.width() * rect.height());
}

// The white pixels of a square that a walk from its border cannot reach: the closed counters of
// the glyph drawn in it. Returns their number and the height of their centre within the ink, 0 at
// the ink's top and 1 at its bottom.
std::pair<int, double> DesignTestPunzen(const QImage &bild, const QRect &rect)
{
    const int b = rect.width();
    const int h = rect.height();
    // One flag per pixel, row after row, at y * b + x. What is neither ink nor flagged when the
    // walk ends is enclosed.
    std::vector<char> erreicht(size_t(b * h), 0);
    std::queue<QPoint> offen;
    const auto tinte = [&](int x, int y) {
        return DesignTestDunkel(bild.pixel(rect.left() + x, rect.top() + y));
    };
    // The bounds are tested first, because the flag and the pixel may be read only inside the
    // rectangle. A pixel is flagged as it enters the queue, not as it leaves, so it cannot be
    // queued twice and the walk ends.
    const auto besuche = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= b || y >= h || erreicht[size_t(y * b + x)] || tinte(x, y))
            return;
        erreicht[size_t(y * b + x)] = 1;
        offen.push(QPoint(x, y));
    };
    // Starts from the whole border rather than one corner: a glyph that touches the edge can cut
    // the background into pieces, and a piece not started from would pass for a counter.
    for (int x = 0; x < b; ++x) {
        besuche(x, 0);
        besuche(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        besuche(0, y);
        besuche(b - 1, y);
    }
    // Steps go to the four direct neighbours. A diagonal step would slip between two ink pixels
    // that touch at a corner and leak into a closed counter.
    while (!offen.empty()) {
        const QPoint p = offen.front();
        offen.pop();
        besuche(p.x() + 1, p.y());
        besuche(p.x() - 1, p.y());
        besuche(p.x(), p.y() + 1);
        besuche(p.x(), p.y() - 1);
    }
    int anzahl = 0;
    double summeY = 0;
    int oben = h;
    int unten = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) {
            if (tinte(x, y)) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            } else if (!erreicht[size_t(y * b + x)]) {
                // Counts pixels, not counters, so the result tells a real opening from a few
                // specks.
                ++anzahl;
                summeY += y;
            }
        }
    // Without enclosed pixels there is no mean row, and ink in fewer than two rows has no height
    // to divide by.
    if (anzahl == 0 || unten <= oben)
        return {anzahl, 0.0};
    // With ink from row 40 to row 140, a mean counter row of 90 gives 0.5 and one of 115 gives
    // 0.75.
    return {anzahl, (summeY / anzahl - oben) / double(unten - oben)};
}

// ----- the arithmetic of the arrangements -----

struct DesignReihenFall
{
    TDesignarten art;
    // The side expected of all twelve squares; x and y below are the top left corner of the one
    // month named by monat, counted from 1.
    float seite;
    int monat;
    float x, y;
};

class DesignReihenTest : public FeldKalDesignTest,
                         public ::testing::WithParamInterface<DesignReihenFall>
{
};

// A 2400 x 1200 area, margin 50 and gap 20: each case worked out by hand from the rule.
TEST_P(DesignReihenTest, PlacesTheMonthsByRowsAndColumns)
{
    const DesignReihenFall &fall = GetParam();
    auto feld = Feld(fall.art);
    // With the relative flags off, the fixed distances apply, which keeps the expected numbers
    // independent of the area's size.
    feld->FDKAussenAbstRel = false;
    feld->FDKAussenAbstFest = 50;
    feld->FDKMonBlkAbstRel = false;
    feld->FDKMonBlkAbstFest = 20;
    const TDesignPlan plan = DesignPlan(*feld, TGPRectF {-1200, -600, 2400, 1200});
    ASSERT_EQ(plan.Quadrate.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(plan.Quadrate[size_t(i)].Inhalt, TDesignInhalt::Monat);
        EXPECT_EQ(plan.Quadrate[size_t(i)].Nummer, i + 1);
        EXPECT_NEAR(plan.Quadrate[size_t(i)].Rect.Width, fall.seite, 0.01);
    }
    // One month is enough to fix the grid: side and order are checked above, and the chosen months
    // lie off the first square, so a wrong gap or a wrong centring shifts them.
    const TGPRectF &r = plan.Quadrate[size_t(fall.monat - 1)].Rect;
    EXPECT_NEAR(r.X, fall.x, 0.01);
    EXPECT_NEAR(r.Y, fall.y, 0.01);
}

// The side is the smaller of what width and height allow, and the grid is centred along the other
// direction. For 2 rows of 6: (2300 - 5 * 20) / 6 = 366.67 across against (1100 - 20) / 2 = 540
// down, so 366.67. Both rows take 753.33, the first starts at -376.67, and month 7 starts the
// second at -376.67 + 386.67 = 10.
INSTANTIATE_TEST_SUITE_P(
    Arrangements,
    DesignReihenTest,
    ::testing::Values(DesignReihenFall {daAnordnung_1x12, 2080.0f / 12, 12, 976.6667f, -86.6667f},
                      DesignReihenFall {daAnordnung_2x6, 366.6667f, 7, -1150, 10},
                      DesignReihenFall {daAnordnung_3x4, 353.3333f, 5, -736.6667f, -176.6667f},
                      DesignReihenFall {daAnordnung_4x3, 260, 4, -410, -270},
                      DesignReihenFall {daAnorndung_6x2, 166.6667f, 2, 10, -550},
                      DesignReihenFall {daAnordnung_12x1, 73.3333f, 12, -36.6667f, 476.6667f}));

// Squares are numbered in reading order from 0. The four year squares are taken out and the months
// fill the other twelve without a gap: with the year at the right, square 3 is digit 1 and square
// 4 is month 4.
TEST_F(FeldKalDesignTest, Block4x4PutsTheYearWhereItsPositionSays)
{
    struct Fall
    {
        TDesign4x4JahrPos pos;
        std::array<int, 4> felder; // row * 4 + column of digits 1 to 4
    };
    for (const Fall &fall : {Fall {d4jpOben, {0, 1, 2, 3}}, Fall {d4jpRechts, {3, 7, 11, 15}},
                             Fall {d4jpUnten, {12, 13, 14, 15}}, Fall {d4jpLinks, {0, 4, 8, 12}},
                             Fall {d4jpMitte, {5, 6, 9, 10}}}) {
        auto feld = Feld(daBlock_4x4);
        feld->FDK4x4JahrPos = fall.pos;
        const TDesignPlan plan = DesignPlan(*feld, TGPRectF {-1000, -1000, 2000, 2000});
        ASSERT_EQ(plan.Quadrate.size(), 16u);
        int monat = 0;
        for (int i = 0; i < 16; ++i) {
            const TDesignQuadrat &q = plan.Quadrate[size_t(i)];
            // The place in the list gives the digit's number: with the year in the middle, square
            // 9 is the third entry and so digit 3.
            const auto ziffer = std::find(fall.felder.begin(), fall.felder.end(), i);
            if (ziffer != fall.felder.end()) {
                EXPECT_EQ(q.Inhalt, TDesignInhalt::Ziffer) << fall.pos << " square " << i;
                EXPECT_EQ(q.Nummer, int(ziffer - fall.felder.begin()) + 1);
            } else {
                EXPECT_EQ(q.Inhalt, TDesignInhalt::Monat) << fall.pos << " square " << i;
                EXPECT_EQ(q.Nummer, ++monat) << "months in reading order";
            }
        }
    }
}

TEST_F(FeldKalDesignTest, Block5x5PutsTheDigitsOnTheirLetters)
{
    struct Fall
    {
        TDesign5x5JahrPos pos;
        std::array<int, 4> felder;
    };
    // A, C, K, M are the corners; D, E, I, J the inner free squares.
    for (const Fall &fall : {Fall {d5jpAussen, {0, 4, 20, 24}}, Fall {d5jpInnen, {6, 8, 16, 18}}}) {
        auto feld = Feld(daBlock_5x5);
        feld->FDK5x5JahrPos = fall.pos;
        const TDesignPlan plan = DesignPlan(*feld, TGPRectF {-1000, -1000, 2000, 2000});
        ASSERT_EQ(plan.Quadrate.size(), 25u);
        int monat = 0;
        int buchstabe = 0;
        for (int i = 0; i < 25; ++i) {
            const TDesignQuadrat &q = plan.Quadrate[size_t(i)];
            const auto ziffer = std::find(fall.felder.begin(), fall.felder.end(), i);
            // Row plus column odd makes a chessboard: 12 squares for the months and 13 lettered
            // ones for digits or nothing.
            if ((i / 5 + i % 5) % 2 == 1) {
                EXPECT_EQ(q.Inhalt, TDesignInhalt::Monat);
                EXPECT_EQ(q.Nummer, ++monat);
                continue;
            }
            // Letters count on over digits and free squares alike, so a letter does not depend on
            // where the year stands. A is square 0, C square 4, D square 6, K square 20 and M
            // square 24.
            EXPECT_EQ(q.Buchstabe, buchstabe++);
            if (ziffer != fall.felder.end()) {
                EXPECT_EQ(q.Inhalt, TDesignInhalt::Ziffer) << fall.pos << " square " << i;
                EXPECT_EQ(q.Nummer, int(ziffer - fall.felder.begin()) + 1);
            } else {
                EXPECT_EQ(q.Inhalt, TDesignInhalt::Frei) << fall.pos << " square " << i;
            }
        }
        EXPECT_EQ(buchstabe, 13);
    }
}

TEST_F(FeldKalDesignTest, ClockStandsTheMonthsOnTheHours)
{
    auto feld = Feld(daKalenderUhr);
    feld->FDKAussenAbstRel = false;
    feld->FDKAussenAbstFest = 0;
    feld->FDKMonBlkAbstRel = false;
    feld->FDKMonBlkAbstFest = 0;
    const TDesignPlan plan = DesignPlan(*feld, TGPRectF {-1000, -500, 2000, 1000});
    ASSERT_EQ(plan.Quadrate.size(), 16u);
    // h = 1000 / 5; the hours stand 2h from the centre.
    const auto mitte = [&](int monat) {
        // Month squares come first in the plan, so month 3 is entry 2; the digits follow as
        // entries 12 to 15. The lambda also checks size and roundness of the months it is asked
        // for.
        const TGPRectF &r = plan.Quadrate[size_t(monat - 1)].Rect;
        EXPECT_NEAR(r.Width, 200, 0.01);
        EXPECT_TRUE(plan.Quadrate[size_t(monat - 1)].Rund);
        return std::pair<float, float>(r.X + r.Width / 2, r.Y + r.Height / 2);
    };
    // Centres of the months 3, 6, 9 and 12 with y growing downwards: right, below, left, above.
    // The smaller extent rules, so h is 200 and the distance 400.
    const std::pair<float, float> erwartet[] = {{400, 0}, {0, 400}, {-400, 0}, {0, -400}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(mitte(3 * (i + 1)).first, erwartet[i].first, 0.01) << "month " << 3 * (i + 1);
        EXPECT_NEAR(mitte(3 * (i + 1)).second, erwartet[i].second, 0.01) << "month " << 3 * (i + 1);
    }
    // The year's digits: 1 top left, 2 top right, 3 bottom left, 4 bottom right.
    EXPECT_EQ(plan.Quadrate[12].Rect.X, -200);
    // The four digit squares, 200 wide, meet at the centre, so the first starts at -200 and the
    // second at 0.
    EXPECT_EQ(plan.Quadrate[12].Rect.Y, -200);
    EXPECT_EQ(plan.Quadrate[13].Rect.X, 0);
    EXPECT_EQ(plan.Quadrate[14].Rect.Y, 0);
    EXPECT_EQ(plan.Quadrate[15].Nummer, 4);
}

TEST_F(FeldKalDesignTest, StripeLeavesTheMiddleToTheYear)
{
    auto feld = Feld(daStreifen6u6);
    feld->FDKAussenAbstRel = false;
    feld->FDKAussenAbstFest = 40;
    feld->FDKMonBlkAbstRel = false;
    feld->FDKMonBlkAbstFest = 20;
    // Lying, 3000 x 1000 (ratio 3): s = (1000 - 80) / 4 = 230, six columns of 250 centred.
    TDesignPlan plan = DesignPlan(*feld, TGPRectF {-1500, -500, 3000, 1000});
    ASSERT_EQ(plan.Quadrate.size(), 12u);
    // The columns take 6 * 230 + 5 * 20 = 1480 of the 3000, so the first starts at -1500 + 760 =
    // -740.
    EXPECT_NEAR(plan.Quadrate[0].Rect.X, -1500 + (3000 - 6 * 230 - 100) / 2.0f, 0.01);
    // Two square heights stay free between the rows: the upper one ends at -230 and the lower one
    // starts at 230.
    EXPECT_NEAR(plan.Quadrate[6].Rect.Y, -460 + 3 * 230, 0.01);
    EXPECT_NEAR(plan.JahrRect.X, plan.Quadrate[1].Rect.X, 0.01);
    // The year spans the columns 2 to 5 with their three gaps, 980 wide from -490 to 490.
    EXPECT_NEAR(plan.JahrRect.Width, 4 * 230 + 60, 0.01);
    EXPECT_NEAR(plan.JahrRect.Y + plan.JahrRect.Height / 2, 0, 0.01);
    // Upright in rows, 1000 x 2000 (ratio 1/2 < 2/3): s = (1000 - 80) / 4 = 230.
    feld->FDK6u6Vertikal = true;
    // Filled by rows, the months alternate between the two sides: month 2 stands 690 to the right
    // of month 1, and month 3 one step of 230 + 20 below it.
    feld->FDK6u6InZeilen = true;
    plan = DesignPlan(*feld, TGPRectF {-500, -1000, 1000, 2000});
    ASSERT_EQ(plan.Quadrate.size(), 12u);
    EXPECT_NEAR(plan.Quadrate[1].Rect.X - plan.Quadrate[0].Rect.X, 3 * 230, 0.01);
    EXPECT_NEAR(plan.Quadrate[2].Rect.Y - plan.Quadrate[0].Rect.Y, 250, 0.01);
    EXPECT_NEAR(plan.JahrRect.Height, 4 * 230 + 60, 0.01);
    EXPECT_NEAR(plan.JahrRect.X + plan.JahrRect.Width / 2, 0, 0.01);
}

TEST_F(FeldKalDesignTest, ValuesThatPlaceNothingPaintNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad value per case on a fresh field: an arrangement that does not exist, a margin that
    // is not a number, a negative gap, and a margin whose two sides of 0.6 * 800 = 480 leave
    // nothing of the 800.
    const std::function<void(TFeldKalender &)> faelle[] = {
        [](TFeldKalender &f) { f.FDesignart = TDesignarten(99); },
        [&](TFeldKalender &f) { f.FDKAussenAbstProz = nan; },
        [](TFeldKalender &f) { f.FDKMonBlkAbstProz = -1; },
        [](TFeldKalender &f) { f.FDKAussenAbstProz = 0.6f; },
    };
    for (const auto &fall : faelle) {
        auto feld = Feld(daBlock_4x4, 800, 800);
        fall(*feld);
        EXPECT_TRUE(DesignPlan(*feld, TGPRectF {-400, -400, 800, 800}).Quadrate.empty());
        const DesignTestBild bild = DesignTestMalen(*feld);
        // Exactly zero, not nearly: neither a background nor a stray digit may appear when the
        // plan is empty.
        EXPECT_EQ(DesignTestAnteilDunkel(bild.Bild, bild.Bild.rect()), 0.0);
    }
}

// ----- pixels -----

TEST_F(FeldKalDesignTest, Block4x4MiddleShowsTheYearDigitByDigit)
{
    auto feld = Feld(daBlock_4x4);
    feld->FDK4x4JahrPos = d4jpMitte;
    // Black digits without a background, so the glyph is the sole ink in its square and its
    // counters can be found by the walk.
    for (int k = 1; k <= 4; ++k) {
        feld->DKJahrTextFill(k).SetBGColor(0xFF000000u);
        feld->DKJahrTextFill(k).SetDoFill(true);
        feld->DKJahrHintergr(k).SetDoFill(false);
    }
    const DesignTestBild bild = DesignTestMalen(*feld);
    const TDesignPlan plan = DesignPlan(*feld, bild.Inner);
    ASSERT_EQ(plan.Quadrate.size(), 16u);
    // 2026: a "2" has no closed counter, a "0" one in its middle, a "6" one in its lower half.
    struct Fall
    {
        int feld;
        bool punze;
        double mitteVon, mitteBis;
    };
    for (const Fall &fall : {Fall {5, false, 0, 0}, Fall {6, true, 0.35, 0.65},
                             Fall {9, false, 0, 0}, Fall {10, true, 0.6, 0.9}}) {
        const QRect rect = bild.Pixel(plan.Quadrate[size_t(fall.feld)].Rect);
        // Must come before the counter check: an empty square has no enclosed pixels either and
        // would pass as a "2".
        EXPECT_GT(DesignTestAnteilDunkel(bild.Bild, rect), 0.05) << "square " << fall.feld;
        const auto [anzahl, mitte] = DesignTestPunzen(bild.Bild, rect);
        if (!fall.punze) {
            // Leaves room for a few pixels shut in by softened edges; a real counter has to exceed
            // 100 below.
            EXPECT_LT(anzahl, 10) << "square " << fall.feld;
            continue;
        }
        EXPECT_GT(anzahl, 100) << "square " << fall.feld;
        EXPECT_GE(mitte, fall.mitteVon) << "square " << fall.feld;
        EXPECT_LE(mitte, fall.mitteBis) << "square " << fall.feld;
    }
}

TEST_F(FeldKalDesignTest, Block5x5DigitsStandOnTheirSquares)
{
    struct Fall
    {
        TDesign5x5JahrPos pos;
        std::array<int, 4> dunkel;
        // The digit squares of the other position, which must stay blank here; that shows the year
        // moved and was not drawn twice.
        std::array<int, 4> hell;
    };
    for (const Fall &fall : {Fall {d5jpAussen, {0, 4, 20, 24}, {6, 8, 16, 18}},
                             Fall {d5jpInnen, {6, 8, 16, 18}, {0, 4, 20, 24}}}) {
        auto feld = Feld(daBlock_5x5);
        feld->FDK5x5JahrPos = fall.pos;
        // Free squares stay unfilled, so the bright ones can be held to exactly zero.
        feld->FDK5x5FillEmpty = false;
        // Digits as holes in a black square.
        for (int k = 1; k <= 4; ++k) {
            feld->DKJahrTextFill(k).SetDoFill(false);
            feld->DKJahrHintergr(k).SetBGColor(0xFF000000u);
            feld->DKJahrHintergr(k).SetDoFill(true);
        }
        const DesignTestBild bild = DesignTestMalen(*feld);
        const TDesignPlan plan = DesignPlan(*feld, bild.Inner);
        ASSERT_EQ(plan.Quadrate.size(), 25u);
        for (int i : fall.dunkel) {
            const double anteil
                = DesignTestAnteilDunkel(bild.Bild, bild.Pixel(plan.Quadrate[size_t(i)].Rect));
            // Above 0.6 the background was painted, and below 0.98 the digit was left out of it.
            EXPECT_GT(anteil, 0.6) << fall.pos << " square " << i;
            EXPECT_LT(anteil, 0.98) << "the digit shows as a hole";
        }
        for (int i : fall.hell)
            EXPECT_EQ(DesignTestAnteilDunkel(bild.Bild, bild.Pixel(plan.Quadrate[size_t(i)].Rect)),
                      0.0)
                << fall.pos << " square " << i;
    }
}

TEST_F(FeldKalDesignTest, DigitWithoutFillsIsAnOutlineThreeWide)
{
    // At one pixel per unit the pen's three units are three pixels; a filled "0" is far wider.
    struct Fall
    {
        bool textFill;
        int breitVon, breitBis;
        QRgb farbe;
    };
    // Unfilled, the row crosses the outer and the inner contour on both sides, four thin red runs
    // in the font's colour. Filled, it crosses two broad black sides.
    for (const Fall &fall : {Fall {false, 2, 6, 0xFFFF0000u}, Fall {true, 20, 200, 0xFF000000u}}) {
        auto feld = Feld(daBlock_4x4, 1200, 1200);
        feld->FDK4x4JahrPos = d4jpOben;
        feld->DefinedFontInfo().SetColor(0xFFFF0000u);
        feld->DKJahrTextFill(2).SetBGColor(0xFF000000u);
        feld->DKJahrTextFill(2).SetDoFill(fall.textFill);
        feld->DKJahrHintergr(2).SetDoFill(false);
        // Ten pixels per millimetre make one unit one pixel, so run lengths can be read as pen
        // widths.
        const DesignTestBild bild = DesignTestMalen(*feld, 10);
        const TDesignPlan plan = DesignPlan(*feld, bild.Inner);
        ASSERT_EQ(plan.Quadrate.size(), 16u);
        // Digit 2: the "0" of 2026.
        const QRect rect = bild.Pixel(plan.Quadrate[1].Rect);
        // The row through the middle of the "0" crosses its two sides.
        const int y = rect.center().y();
        std::vector<int> laeufe;
        int lauf = 0;
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = bild.Bild.pixel(x, y);
            // A looser limit than DesignTestDunkel, so that the softened edges of a thin line
            // belong to its run.
            if (qGray(p) < 200 || qRed(p) > qGreen(p) + 100) {
                ++lauf;
            } else if (lauf > 0) {
                // The run's middle pixel shows the ink's colour.
                const QRgb mitte = bild.Bild.pixel(x - (lauf + 1) / 2, y);
                EXPECT_NEAR(qRed(mitte), qRed(fall.farbe), 40) << "ink colour";
                EXPECT_LT(qGreen(mitte), 60);
                laeufe.push_back(lauf);
                lauf = 0;
            }
        }
        ASSERT_EQ(laeufe.size(), fall.textFill ? 2u : 4u) << "the sides of the 0";
        for (int breite : laeufe) {
            EXPECT_GE(breite, fall.breitVon);
            EXPECT_LE(breite, fall.breitBis);
        }
    }
}

TEST_F(FeldKalDesignTest, Block4x4OnAWideFieldIsCentredAcross)
{
    auto feld = Feld(daBlock_4x4, 3000, 1000);
    feld->FDKFillRund = false;
    // With the year on top, the whole first row consists of digit squares, so their black
    // backgrounds mark both outer edges of the block.
    feld->FDK4x4JahrPos = d4jpOben;
    for (int k = 1; k <= 4; ++k) {
        feld->DKJahrHintergr(k).SetBGColor(0xFF000000u);
        feld->DKJahrHintergr(k).SetDoFill(true);
    }
    const DesignTestBild bild = DesignTestMalen(*feld);
    const TDesignPlan plan = DesignPlan(*feld, bild.Inner);
    ASSERT_EQ(plan.Quadrate.size(), 16u);
    const float links = plan.Quadrate[0].Rect.X - bild.Inner.X;
    const float rechts = bild.Inner.X + bild.Inner.Width
        - (plan.Quadrate[15].Rect.X + plan.Quadrate[15].Rect.Width);
    // The height limits the block, so what is left of the width must be shared equally by both
    // sides.
    EXPECT_NEAR(links, rechts, 0.01);
    // The relative margin is a share of the smaller extent, here the height.
    const float A = feld->FDKAussenAbstProz * bild.Inner.Height;
    EXPECT_NEAR(plan.Quadrate[0].Rect.Y, bild.Inner.Y + A, 0.01);
    // Black digit squares along the top row: their ink keeps the same distance to both edges.
    const QRect oben = bild.Pixel(plan.Quadrate[0].Rect);
    // Start values beyond both ends, so the first dark pixel replaces them; letzte stays at -1 if
    // the row has none, which the assertion below catches.
    int erste = bild.Bild.width();
    int letzte = -1;
    for (int x = 0; x < bild.Bild.width(); ++x)
        if (DesignTestDunkel(bild.Bild.pixel(x, oben.center().y()))) {
            erste = std::min(erste, x);
            letzte = std::max(letzte, x);
        }
    ASSERT_GE(letzte, 0);
    // Within two millimetres: fills snap their rectangles to whole device units.
    EXPECT_NEAR(erste, bild.Bild.width() - 1 - letzte, 2 * DesignTestPxProMM);
    // Squares limited by the height make a block at most 1000 units wide and leave at least 1000,
    // or 400 pixels, on either side. Ink left of pixel 300 would mean a stretched block.
    EXPECT_GT(erste, bild.Bild.width() / 4);
}

TEST_F(FeldKalDesignTest, ArtifactCalendarDesigns)
{
    Jahr(2027);
    struct Tafel
    {
        const char *caption;
        TDesignarten art;
        float breite, hoehe;
    };
    const Tafel tafeln[] = {
        {"1 x 12", daAnordnung_1x12, 2700, 400},         {"2 x 6", daAnordnung_2x6, 2700, 950},
        {"3 x 4", daAnordnung_3x4, 2700, 2000},          {"4 x 3", daAnordnung_4x3, 2000, 2700},
        {"6 x 2", daAnorndung_6x2, 1200, 2700},          {"12 x 1", daAnordnung_12x1, 400, 2700},
        {"4 x 4 Block", daBlock_4x4, 2700, 2700},        {"5 x 5 Block", daBlock_5x5, 2700, 2700},
        {"Streifen 6 und 6", daStreifen6u6, 2700, 1500}, {"Kalenderuhr", daKalenderUhr, 2700, 2700},
    };
    const float breite = 2700;
    const float rand = 150;
    // The panels are stacked, each with a margin above and below. The sum must use the same step
    // as y in the drawing loop: 21050 of panels plus 10 * 300 make 24050 units, or 7215 pixels.
    float hoehe = 0;
    for (const Tafel &tafel : tafeln)
        hoehe += tafel.hoehe + 2 * rand;
    const float pxProMM = 3;
    QImage bild = DesignTestLeer(breite + 2 * rand, hoehe, pxProMM);
    QPainter painter(&bild);
    {
        TMyGraphics g(&painter, false, false);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        float y = 0;
        for (const Tafel &tafel : tafeln) {
            // Drawn before the origin moves, in sheet coordinates; it ends at y + 120, inside the
            // 150 of margin above the panel.
            g.DrawText(QString::fromUtf8(tafel.caption), TGPRectF {rand, y + 20, breite, 100}, 10,
                       0xFF404040u);
            auto feld = Feld(tafel.art, tafel.breite, tafel.hoehe);
            // In a single row a month gets at most 2700 / 12 = 225 units, too narrow for the usual
            // text size.
            feld->DefinedFontInfo().SetSize(tafel.art == daAnordnung_1x12 ? 4 : 7);
            feld->FDKFillRund = tafel.art == daAnordnung_3x4;
            feld->SetDK5x5EmptyNames(tafel.art == daBlock_5x5);
            // Saved before and restored after each panel; without that the shifts would add up and
            // push later panels off the sheet.
            const GraphicsState state = g.Save();
            g.TranslateTransform(rand + tafel.breite / 2, y + rand + tafel.hoehe / 2);
            TFeldKalLayout layout;
            TFeldKalPaint pass(*feld, &g, layout);
            pass.PaintKalender({-tafel.breite / 2, -tafel.hoehe / 2, tafel.breite, tafel.hoehe});
            g.Restore(state);
            y += tafel.hoehe + 2 * rand;
        }
    }
    painter.end();
    // A coarse check that something was drawn at all; the arrangements themselves are tested
    // above.
    EXPECT_GT(DesignTestAnteilDunkel(bild, bild.rect()), 0.01);
    // The folder is optional: without one the test still paints and checks but writes nothing.
    const QString folder = test::ArtifactsFolder();
    if (!folder.isEmpty())
        bild.save(QDir(folder).filePath(QStringLiteral("calendar-designs-2027.png")));
}

} // namespace
} // namespace opv
