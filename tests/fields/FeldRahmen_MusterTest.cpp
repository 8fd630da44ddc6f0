#include "fields/FeldRahmen.h"

#include "fields/OrvCanvas.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/Colours.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace opv {
namespace muster_test {

// A wave line as a new frame holds it: a rectangular wave of length 100, excursions 25.
TRMusterInfo Standard()
{
    TRMusterInfo info;
    info.rmiType = rmType1;
    info.rmiFarbe = 0x008000;
    info.rmiDicke = 2;
    info.rmiAbstand = 50;
    info.rmiHoeheO = 25;
    info.rmiHoeheU = 25;
    info.rmiLaenge = 100;
    info.rmiAbschnittA = 12;
    info.rmiAbschnittC = 25;
    info.rmiAbschnittE = 25;
    info.rmiAbschnittG = 25;
    info.rmiAbschnittI = 13;
    info.rmiOszilated = true;
    info.rmiColors = {0x0000FF, 0x00FFFF, 0x008000};
    info.rmiColorWidth = 100;
    return info;
}

struct TPunkt
{
    float X;
    float Y;
    bool Bezier; // the point belongs to a Bezier segment
};

// The path's points after the start, zero-length steps (a point equal to the one before)
// dropped, so that the shape is compared and not how it was appended.
std::vector<TPunkt> Punkte(TGPGraphicsPath &Pfad)
{
    const int32_t anzahl = Pfad.GetPointCount();
    std::vector<TGPPointF> punkte(size_t(std::max(anzahl, 0)));
    std::vector<uint8_t> typen(punkte.size());
    if (anzahl > 0) {
        Pfad.GetPathPoints(punkte.data(), anzahl);
        Pfad.GetPathTypes(typen.data(), anzahl);
    }
    std::vector<TPunkt> ergebnis;
    for (size_t i = 1; i < punkte.size(); ++i) {
        const TGPPointF &p = punkte[i];
        const bool bezier = (typen[i] & 0x07) == 3;
        if (!bezier && p.X == punkte[i - 1].X && p.Y == punkte[i - 1].Y)
            continue;
        ergebnis.push_back(TPunkt {p.X, p.Y, bezier});
    }
    return ergebnis;
}

// The top side of a band of Band units (excursions 25, width 2): Q starts at the origin, so
// the baseline lies at 27, the outer level at 2, the inner at 52 and the band from x 25 on.
std::vector<TPunkt> ObereSeite(const TRMusterInfo &Info, float Band)
{
    const float w = float(Info.rmiDicke);
    const float ho = float(Info.rmiHoeheO);
    const TGPRectF q {0, 0, Band + 2 * ho, 200};
    TGPGraphicsPath pfad;
    pfad.AddMoveTo(ho + w, ho + w);
    AddMusterSeiteH(pfad, q, false, w, float(Info.rmiLaenge), float(Info.rmiHoeheU), ho, Info);
    return Punkte(pfad);
}

void ErwartePunkte(const std::vector<TPunkt> &Ist,
                   const std::vector<std::pair<float, float>> &Soll,
                   size_t Ab = 0)
{
    ASSERT_GE(Ist.size(), Ab + Soll.size());
    for (size_t i = 0; i < Soll.size(); ++i) {
        EXPECT_NEAR(Ist[Ab + i].X, Soll[i].first, 1e-2) << "point " << Ab + i;
        EXPECT_NEAR(Ist[Ab + i].Y, Soll[i].second, 1e-2) << "point " << Ab + i;
    }
}

TEST(FeldRahmenMusterTest, TheDefaultWaveIsARectangularWave)
{
    // Band 300: three repeats, no rest.
    const std::vector<TPunkt> punkte = ObereSeite(Standard(), 300);
    // Back from the start corner to the band's start, then 12 on the baseline, a jump out, 25
    // there, a jump back, 25 on the baseline, a jump in, 25 there, a jump back, 13 on.
    ErwartePunkte(punkte,
                  {{25, 27},
                   {37, 27},
                   {37, 2},
                   {62, 2},
                   {62, 27},
                   {87, 27},
                   {87, 52},
                   {112, 52},
                   {112, 27},
                   {125, 27},
                   {137, 27},
                   {137, 2}});
    // The third repeat ends at the band's end, the side at the end less the width.
    ASSERT_EQ(punkte.size(), 1u + 3 * 9 + 1);
    ErwartePunkte(punkte, {{325, 27}, {323, 27}}, punkte.size() - 2);
    for (const TPunkt &p : punkte)
        EXPECT_FALSE(p.Bezier);
}

TEST(FeldRahmenMusterTest, DynamicBalanceStretchesTheRepeatOverTheRest)
{
    TRMusterInfo info = Standard();
    info.rmiLaenge = 300;
    // Band 1000, repeat 300: three repeats and 100 left over.
    const std::vector<TPunkt> fest = ObereSeite(info, 1000);
    ErwartePunkte(fest, {{25 + 50, 27}, {25 + 50 + 36, 27}, {25 + 50 + 36, 2}});

    info.rmiDynamisch = true;
    // The repeat grows to 333, the rest is 1 and the first straight run 0.
    const std::vector<TPunkt> dynamisch = ObereSeite(info, 1000);
    ErwartePunkte(dynamisch, {{25, 27}, {25 + 39.96f, 27}, {25 + 39.96f, 2}});
    // Each repeat ends where the next begins, the third at 999.
    ErwartePunkte(dynamisch, {{25 + 333, 27}, {25 + 333 + 39.96f, 27}}, 9);
    ErwartePunkte(dynamisch, {{25 + 999, 27}, {25 + 1000 - 2, 27}}, dynamisch.size() - 2);
}

TEST(FeldRahmenMusterTest, TheKindOfExcursionsChoosesTheirLevels)
{
    struct TFall
    {
        int32_t Typ;
        float Erste; // the first level off the baseline 27, 0 for none
        float Letzte;
    };
    // Outer level 2, inner level 52.
    for (const TFall &fall :
         {TFall {rmType1, 2, 52}, TFall {rmType2, 52, 2}, TFall {rmType3, 2, 2},
          TFall {rmType4, 52, 52}, TFall {rmType4 + 1, 0, 0}, TFall {-1, 0, 0}}) {
        TRMusterInfo info = Standard();
        info.rmiType = fall.Typ;
        float erste = 0;
        float letzte = 0;
        for (const TPunkt &p : ObereSeite(info, 100)) {
            if (p.Y == 27)
                continue;
            if (erste == 0)
                erste = p.Y;
            letzte = p.Y;
        }
        EXPECT_EQ(erste, fall.Erste) << fall.Typ;
        EXPECT_EQ(letzte, fall.Letzte) << fall.Typ;
    }
}

TEST(FeldRahmenMusterTest, SidesWithoutARepeatAreTheirStraightBaseline)
{
    struct TFall
    {
        const char *Name;
        float Band;
        int32_t Laenge;
    };
    for (const TFall &fall :
         {TFall {"shorter than a repeat", 99, 100}, TFall {"repeat length 0", 300, 0},
          TFall {"negative repeat length", 300, -100}, TFall {"band of 0", 0, 100},
          TFall {"negative band", -80, 100}}) {
        TRMusterInfo info = Standard();
        info.rmiLaenge = fall.Laenge;
        const std::vector<TPunkt> punkte = ObereSeite(info, fall.Band);
        ASSERT_EQ(punkte.size(), 1u) << fall.Name;
        EXPECT_FLOAT_EQ(punkte[0].X, 25 + fall.Band - 2) << fall.Name;
        EXPECT_FLOAT_EQ(punkte[0].Y, 27) << fall.Name;
    }
}

TEST(FeldRahmenMusterTest, LongSidesCountBeyondSixteenBits)
{
    // 700 repeats: a count kept in 16 bits would see a band of 4464.
    const std::vector<TPunkt> punkte = ObereSeite(Standard(), 70000);
    ASSERT_EQ(punkte.size(), 1u + 700 * 9 + 1);
    ErwartePunkte(punkte, {{25 + 70000, 27}, {25 + 70000 - 2, 27}}, punkte.size() - 2);
}

TEST(FeldRahmenMusterTest, MirroredAndVerticalSidesRunRoundTheFrame)
{
    const TRMusterInfo info = Standard();
    // A square of 400 whose baselines form the square shrunk by 27.
    const TGPRectF q {0, 0, 400, 400};
    struct TFall
    {
        const char *Name;
        bool Vertikal;
        bool Gespiegelt;
        TGPPointF Start;
        // the start of the first repeat, its outward jump and the side's end
        TGPPointF Anfang;
        TGPPointF Aussen;
        TGPPointF Ende;
    };
    // Band 350: three repeats and a rest of 50, so the repeats start 25 in.
    for (const TFall &fall :
         {TFall {"top", false, false, {27, 27}, {50, 27}, {62, 2}, {373, 27}},
          TFall {"right", true, false, {373, 27}, {373, 50}, {398, 62}, {373, 373}},
          TFall {"bottom", false, true, {373, 373}, {350, 373}, {338, 398}, {27, 373}},
          TFall {"left", true, true, {27, 373}, {27, 350}, {2, 338}, {27, 27}}}) {
        TGPGraphicsPath pfad;
        pfad.AddMoveTo(fall.Start);
        if (fall.Vertikal)
            AddMusterSeiteV(pfad, q, fall.Gespiegelt, 2, 100, 25, 25, info);
        else
            AddMusterSeiteH(pfad, q, fall.Gespiegelt, 2, 100, 25, 25, info);
        const std::vector<TPunkt> punkte = Punkte(pfad);
        ASSERT_EQ(punkte.size(), 1u + 3 * 9 + 1) << fall.Name;
        EXPECT_FLOAT_EQ(punkte[0].X, fall.Anfang.X) << fall.Name;
        EXPECT_FLOAT_EQ(punkte[0].Y, fall.Anfang.Y) << fall.Name;
        // 12 along, then the jump out.
        EXPECT_FLOAT_EQ(punkte[2].X, fall.Aussen.X) << fall.Name;
        EXPECT_FLOAT_EQ(punkte[2].Y, fall.Aussen.Y) << fall.Name;
        EXPECT_FLOAT_EQ(punkte.back().X, fall.Ende.X) << fall.Name;
        EXPECT_FLOAT_EQ(punkte.back().Y, fall.Ende.Y) << fall.Name;
    }
}

// The outward slope B and the way back D, each 20 long, from x 35 at the baseline 26 to the
// outer level 2 (excursions 24): x0 35, xm 45, x1 55, ym 14; then D from 65 to 85, xm 75.
struct TSteigFall
{
    int32_t Art;
    bool Bezier;
    std::vector<std::pair<float, float>> Weg; // the points of B
    std::vector<std::pair<float, float>> Zurueck; // the points of D
};

class SteigungTest : public ::testing::TestWithParam<TSteigFall>
{
};

TEST_P(SteigungTest, SlopesAreShapedByTheirKind)
{
    const TSteigFall &fall = GetParam();
    TRMusterInfo info = Standard();
    info.rmiHoeheO = 24;
    info.rmiHoeheU = 24;
    info.rmiAbschnittA = 10;
    info.rmiAbschnittB = 20;
    info.rmiAbschnittC = 10;
    info.rmiAbschnittD = 20;
    info.rmiAbschnittE = 0;
    info.rmiAbschnittF = 0;
    info.rmiAbschnittG = 0;
    info.rmiAbschnittH = 0;
    info.rmiSteigungB = fall.Art;
    info.rmiSteigungD = fall.Art;
    const std::vector<TPunkt> punkte = ObereSeite(info, 100);
    // punkte[0] is the band's start (24, 26), [1] the end of A (34, 26).
    ASSERT_GE(punkte.size(), 2 + fall.Weg.size());
    ErwartePunkte(punkte, fall.Weg, 2);
    for (size_t i = 0; i < fall.Weg.size(); ++i)
        EXPECT_EQ(punkte[2 + i].Bezier, fall.Bezier) << i;
    // Section C then runs at the outer level to 64.
    ErwartePunkte(punkte, {{64, 2}}, 2 + fall.Weg.size());
    ErwartePunkte(punkte, fall.Zurueck, 3 + fall.Weg.size());
}

// From (34, 26) B climbs to (54, 2): xm 44, ym 14. D falls from (64, 2) to (84, 26): xm 74.
INSTANTIATE_TEST_SUITE_P(
    ElevenKinds,
    SteigungTest,
    ::testing::Values(
        TSteigFall {rstTypeA, false, {{54, 2}}, {{84, 26}}},
        TSteigFall {rstTypeB, false, {{34, 14}, {44, 2}, {54, 2}}, {{74, 2}, {84, 14}, {84, 26}}},
        TSteigFall {rstTypeC,
                    false,
                    {{34, 14}, {44, 14}, {44, 2}, {54, 2}},
                    {{74, 2}, {74, 14}, {84, 14}, {84, 26}}},
        TSteigFall {rstTypeD, true, {{34, 14}, {44, 2}, {54, 2}}, {{74, 2}, {84, 14}, {84, 26}}},
        TSteigFall {rstTypeE, true, {{44, 26}, {54, 14}, {54, 2}}, {{64, 14}, {74, 26}, {84, 26}}},
        TSteigFall {rstTypeF, true, {{34, 2}, {34, 2}, {54, 2}}, {{84, 2}, {84, 2}, {84, 26}}},
        TSteigFall {rstTypeG, true, {{54, 26}, {54, 26}, {54, 2}}, {{64, 26}, {64, 26}, {84, 26}}},
        TSteigFall {rstTypeH, true, {{34, 2}, {54, 26}, {54, 2}}, {{64, 26}, {84, 2}, {84, 26}}},
        TSteigFall {rstTypeI, true, {{54, 26}, {34, 2}, {54, 2}}, {{84, 2}, {64, 26}, {84, 26}}},
        TSteigFall {
            rstTypeJ, true, {{34, -22}, {54, 50}, {54, 2}}, {{64, 50}, {84, -22}, {84, 26}}},
        TSteigFall {rstTypeK, true, {{74, 26}, {14, 2}, {54, 2}}, {{104, 2}, {44, 26}, {84, 26}}},
        // A kind this version does not know is the plain one.
        TSteigFall {rstTypeK + 1, false, {{54, 2}}, {{84, 26}}}));

// --- whole frames, painted a pixel per unit ---

std::unique_ptr<TFeldRahmen> Rahmen(const TRMusterInfos &Linien)
{
    auto rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    rahmen->SetRahmenType(rtMuster);
    rahmen->MusterInfos() = Linien;
    return rahmen;
}

QImage Gemalt(TFeldRahmen &Rahmen, int Breite, int Hoehe)
{
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        TMyGraphics graphics(&painter, false, true);
        Rahmen.PaintMusterRahmen(&graphics, TGPRectF {0, 0, float(Breite), float(Hoehe)});
        graphics.Flush();
    }
    return bild;
}

// A straight line (no excursions) of width 10 in one colour.
TRMusterInfo Gerade(TColor Farbe)
{
    TRMusterInfo info = Standard();
    info.rmiFarbe = Farbe;
    info.rmiDicke = 10;
    info.rmiHoeheO = 0;
    info.rmiHoeheU = 0;
    info.rmiAbstand = 0;
    return info;
}

constexpr TColor GdiRot = 0x0000FF;
constexpr TColor GdiBlau = 0xFF0000;
constexpr QRgb Gruen = 0xFF008000u;

TEST(FeldRahmenMusterTest, AFrameWithoutWaveLinesShowsOnlyItsInnerFill)
{
    for (const bool innen : {false, true}) {
        auto rahmen = Rahmen({});
        rahmen->SetFuellungInnen(innen);
        rahmen->InnerFill().Reset(ARGB(0xFFFF0000u), true);
        const QImage bild = Gemalt(*rahmen, 200, 100);
        for (const QPoint p : {QPoint(0, 0), QPoint(100, 50), QPoint(199, 99)})
            EXPECT_EQ(bild.pixel(p), test::Red) << innen << " " << p.x() << "," << p.y();
    }
}

TEST(FeldRahmenMusterTest, WaveLinesNestInwardsEachOnItsBaselines)
{
    TRMusterInfo zweite = Standard();
    zweite.rmiFarbe = GdiBlau;
    auto rahmen = Rahmen({Standard(), zweite});
    const QImage bild = Gemalt(*rahmen, 400, 300);
    // Coordinates name pixel centres. The first line within the frame shrunk by its width (2): the
    // top band from 27 to 373 holds three repeats after a run of 23, baseline 29, outer level 4,
    // inner level 54.
    for (const QPoint p : {QPoint(100, 29), QPoint(75, 4), QPoint(125, 54)})
        EXPECT_EQ(bild.pixel(p), Gruen) << p.x() << "," << p.y();
    EXPECT_EQ(bild.pixel(75, 29), test::White);
    // The second one 50 further in, moved right and down by the width: the top band from 81
    // to 323 (two repeats after a run of 21, baseline 83), the right side's baseline at 321.
    for (const QPoint p : {QPoint(150, 83), QPoint(321, 150)})
        EXPECT_EQ(bild.pixel(p), test::Blue) << p.x() << "," << p.y();
    EXPECT_EQ(bild.pixel(200, 150), test::White);
}

TEST(FeldRahmenMusterTest, WhereASideTurnsBackOnItselfNoSpikeSticksOut)
{
    // With the balance each side starts at its band's start, the width before the corner the
    // path comes from: at the top-left corner the top side turns back at (35, 45), the left
    // side at (45, 35). Nothing lies outside the outer level (x or y 15) there.
    for (const bool bunt : {false, true}) {
        TRMusterInfo info = Standard();
        info.rmiDicke = 10;
        info.rmiDynamisch = true;
        info.rmiColored = bunt;
        auto rahmen = Rahmen({info});
        const QImage bild = Gemalt(*rahmen, 400, 280);
        EXPECT_EQ(bild.pixel(5, 45), test::White) << bunt;
        EXPECT_EQ(bild.pixel(45, 5), test::White) << bunt;
        EXPECT_NE(bild.pixel(40, 45), test::White) << bunt;
    }
}

TEST(FeldRahmenMusterTest, TheColourRunContinuesFromSideToSide)
{
    // Four colours in cells of 200 round a square of 400: one cycle of four cells of 350, a cell
    // per side: red to red on top, red to blue down the right, blue to blue at the bottom.
    TRMusterInfo bunt = Gerade(0);
    bunt.rmiColored = true;
    bunt.rmiOszilated = false;
    bunt.rmiColors = {GdiRot, GdiRot, GdiBlau, GdiBlau};
    bunt.rmiColorWidth = 200;
    auto rahmen = Rahmen({bunt});
    const QImage bild = Gemalt(*rahmen, 420, 420);
    EXPECT_EQ(bild.pixel(210, 20), test::Red);
    EXPECT_EQ(bild.pixel(210, 400), test::Blue);
    const QColor obenRechts = bild.pixelColor(400, 40);
    const QColor untenRechts = bild.pixelColor(400, 380);
    EXPECT_GT(obenRechts.red(), obenRechts.blue());
    EXPECT_LT(untenRechts.red(), untenRechts.blue());
    EXPECT_EQ(bild.pixel(210, 210), test::White);
}

TEST(FeldRahmenMusterTest, AnOscillatingRunGoesBackWithoutRepeatingItsEnds)
{
    // Red, red, blue back and forth is red, red, blue, red: one cycle of four cells round the
    // square, so the left side blends red into red. Run forwards only, the three colours make
    // two cycles of six cells and the left side's cell blends blue into red.
    TRMusterInfo bunt = Gerade(0);
    bunt.rmiColored = true;
    bunt.rmiColors = {GdiRot, GdiRot, GdiBlau};
    bunt.rmiColorWidth = 200;
    for (const bool hinUndZurueck : {true, false}) {
        bunt.rmiOszilated = hinUndZurueck;
        auto rahmen = Rahmen({bunt});
        const QImage bild = Gemalt(*rahmen, 420, 420);
        const QColor links = bild.pixelColor(20, 210);
        EXPECT_EQ(links.rgb() == test::Red, hinUndZurueck) << hinUndZurueck;
        EXPECT_EQ(links.blue() > 0, !hinUndZurueck) << hinUndZurueck;
    }
}

TEST(FeldRahmenMusterTest, ColouredLinesWithoutACycleAreLeftOutAndTheNextTakesTheirPlace)
{
    struct TFall
    {
        const char *Name;
        TColors Farben;
        int32_t Zelle;
    };
    for (const TFall &fall : {TFall {"no colours", {}, 100}, TFall {"cells of 0", {GdiRot}, 0},
                              TFall {"negative cells", {GdiRot}, -5},
                              TFall {"perimeter short of a cycle", {GdiRot}, 100000}}) {
        TRMusterInfo bunt = Gerade(0);
        bunt.rmiColored = true;
        bunt.rmiColors = fall.Farben;
        bunt.rmiColorWidth = fall.Zelle;
        auto rahmen = Rahmen({bunt, Gerade(GdiBlau)});
        const QImage bild = Gemalt(*rahmen, 420, 420);
        // Where the first line's baseline would lie.
        EXPECT_EQ(bild.pixel(210, 20), test::Blue) << fall.Name;
        EXPECT_EQ(bild.pixel(210, 40), test::White) << fall.Name;
    }
}

TEST(FeldRahmenMusterTest, NegativeSizesPaintNothing)
{
    for (int32_t TRMusterInfo::*groesse : {&TRMusterInfo::rmiDicke, &TRMusterInfo::rmiHoeheO,
                                           &TRMusterInfo::rmiHoeheU, &TRMusterInfo::rmiAbstand}) {
        TRMusterInfo info = Standard();
        info.*groesse = -5;
        auto rahmen = Rahmen({info});
        const QImage bild = Gemalt(*rahmen, 200, 100);
        QImage weiss(bild.size(), bild.format());
        weiss.fill(Qt::white);
        EXPECT_EQ(bild, weiss);
    }
}

// --- the preview on a canvas in tenths of a millimetre ---

// The preview of a wave line into a band of 500 by 100 units at a pixel per unit.
QImage Vorschau(const TRMusterInfo &Info, int32_t Dpi = 254)
{
    TOrvCanvas canvas(mmLoMetric);
    canvas.BeginDraw(500, 100, TColor(0xFFFFFF), Dpi);
    PaintMusterVorschau(canvas, QRect(0, 0, 500, 100), Info);
    QImage bild = canvas.Bitmap().convertToFormat(QImage::Format_RGB32);
    canvas.EndDraw();
    return bild;
}

TEST(FeldRahmenMusterTest, ThePreviewDrawsOneStraightBandOfRepeats)
{
    const QImage bild = Vorschau(Standard());
    ASSERT_EQ(bild.size(), QSize(500, 100));
    // Within the band shrunk by the width twice: the baseline at 29, the band from 27 to 473
    // holds four repeats after a run of 23; outer level 4, inner level 54.
    for (const QPoint p :
         {QPoint(40, 29), QPoint(100, 29), QPoint(75, 4), QPoint(125, 54), QPoint(460, 29)})
        EXPECT_EQ(bild.pixel(p), Gruen) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(75, 29), QPoint(100, 4), QPoint(100, 54), QPoint(250, 80)})
        EXPECT_EQ(bild.pixel(p), test::White) << p.x() << "," << p.y();
}

TEST(FeldRahmenMusterTest, ThePreviewCountsInWholeDevicePixels)
{
    // At 127 dpi a unit is half a pixel: the band of 500 units is 250 pixels and the repeat of
    // 100 units 50 pixels, whose section of 12 percent is 6 pixels.
    const QImage bild = Vorschau(Standard(), 127);
    ASSERT_EQ(bild.size(), QSize(250, 50));
    // Width 1, excursions 12 (12.5 to even), baseline at 1 + 1 + 12 = 14, outer level 2, band
    // from 13 to 237: four repeats after a run of 12, the first jump out at 13 + 12 + 6 = 31.
    EXPECT_EQ(bild.pixel(31, 8), Gruen);
    EXPECT_EQ(bild.pixel(30, 2), test::White);
    EXPECT_EQ(bild.pixel(32, 2), Gruen);
}

TEST(FeldRahmenMusterTest, APreviewWithoutAnOpenDrawingDrawsNothing)
{
    TOrvCanvas canvas(mmLoMetric);
    PaintMusterVorschau(canvas, QRect(0, 0, 500, 100), Standard());
    EXPECT_FALSE(canvas.HasHandle());
}

} // namespace muster_test
} // namespace opv
