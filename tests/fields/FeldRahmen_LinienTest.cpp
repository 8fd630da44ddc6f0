// Line frames painted a pixel per unit onto white pictures and looked at in known places: the
// corner shapes of the seventeen kinds, the inner fill's clip, the accents, the inside left for
// the field, the travel of the outlines and the corner icons of the property panel.
#include "fields/FeldRahmen.h"

#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace opv {
namespace linienrahmen_test {

constexpr QRgb Weiss = 0xFFFFFFFFu;
constexpr QRgb Schwarz = 0xFF000000u;
constexpr QRgb Blau = 0xFF0000FFu;
constexpr QRgb Rot = 0xFFFF0000u;
constexpr QRgb Gruen = 0xFF00A000u;

bool Nah(QRgb Ist, QRgb Soll, int Toleranz = 6)
{
    return std::abs(qRed(Ist) - qRed(Soll)) <= Toleranz
        && std::abs(qGreen(Ist) - qGreen(Soll)) <= Toleranz
        && std::abs(qBlue(Ist) - qBlue(Soll)) <= Toleranz;
}

QString Hex(QRgb Farbe)
{
    return QString::number(Farbe, 16);
}

// The line frame alone, painted into R on a white picture of the given size.
QImage Gemalt(TFeldRahmen &Rahmen, int Breite, int Hoehe, const TGPRectF &R)
{
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TMyGraphics graphics(&painter, false, true);
    Rahmen.PaintLinienRahmen(&graphics, R);
    return bild;
}

TRLinienInfo Linie(TColor Farbe, int32_t Dicke, int32_t Abstand, int32_t Typ, int32_t Delta)
{
    TRLinienInfo linie;
    linie.rliFarbe = Farbe;
    linie.rliAlpha = 255;
    linie.rliDicke = Dicke;
    linie.rliAbstand = Abstand;
    linie.rliTyp = Typ;
    linie.rliDelta = Delta;
    return linie;
}

// A frame of one black line, 4 wide, with corners of 40, on (0, 0, 200, 160). Pixel centres lie
// on whole units, so the picture is one pixel larger than the rectangle and a turn by 180
// degrees maps pixel x to 200 - x.
constexpr int Breite = 201;
constexpr int Hoehe = 161;
const TGPRectF Feld {0, 0, 200, 160};

QImage EineLinie(int32_t Typ, int32_t Dicke = 4)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.LinienInfos() = {Linie(0x000000, Dicke, 5, Typ, 40)};
    return Gemalt(rahmen, Breite, Hoehe, Feld);
}

struct TProbe
{
    int X;
    int Y;
    bool Gemalt;
};

struct TEckFall
{
    int32_t Typ;
    const char *Name;
    std::vector<TProbe> Proben;
};

// Places near the top-left corner, found from the corner's geometry: on the stroke (which lies
// inside the closed outline) or off it. Every kind but the two Bezier kinds is the same at all
// four corners.
const std::vector<TEckFall> &EckFaelle()
{
    static const std::vector<TEckFall> faelle {
        {rltEckig, "Eckig", {{1, 1, true}, {100, 1, true}, {1, 80, true}, {7, 20, false}}},
        {rltSchraeg,
         "Schraeg",
         {{1, 1, false}, {100, 1, true}, {22, 22, true}, {18, 18, false}, {26, 26, false}}},
        {rltRund, "Rund", {{100, 1, true}, {13, 13, true}, {9, 9, false}, {17, 17, false}}},
        {rltKonkavEcke1,
         "KonkavEcke1",
         {{100, 1, true},
          {20, 42, true},
          {42, 20, true},
          {20, 38, false},
          {20, 47, false},
          {10, 10, false}}},
        {rltKonkavRund1,
         "KonkavRund1",
         {{100, 1, true}, {30, 30, true}, {27, 27, false}, {34, 34, false}, {10, 10, false}}},
        {rltKonkavRund2,
         "KonkavRund2",
         {{100, 1, true},
          {7, 27, true},
          {27, 7, true},
          {4, 24, false},
          {12, 32, false},
          {3, 3, false}}},
        {rltKonkavEcke2,
         "KonkavEcke2",
         {{100, 1, true},
          {10, 42, true},
          {10, 38, false},
          {22, 30, true},
          {18, 30, false},
          {10, 10, false}}},
        {rltKonkavRund3,
         "KonkavRund3",
         {{100, 1, true},
          {16, 36, true},
          {13, 33, false},
          {20, 40, false},
          {36, 16, true},
          {3, 3, false}}},
        // The accent: a square of 0.66 times the corner size at the outer corner.
        {rltKonkavEcke3,
         "KonkavEcke3",
         {{100, 1, true},
          {20, 42, true},
          {20, 38, false},
          {10, 10, true},
          {25, 25, true},
          {28, 28, false}}},
        // The accent: a quarter disc of that radius.
        {rltKonkavRund4,
         "KonkavRund4",
         {{100, 1, true},
          {30, 30, true},
          {27, 27, false},
          {10, 10, true},
          {17, 17, true},
          {20, 20, false}}},
        {rltKonkavKreis90,
         "KonkavKreis90",
         {{100, 1, true},
          {36, 36, true},
          {33, 33, false},
          {10, 10, false},
          {2, 2, false},
          {1, 60, true}}},
        {rltKonvexQuadrat,
         "KonvexQuadrat",
         {{1, 20, true},
          {20, 1, true},
          {100, 40, true},
          {40, 80, true},
          {100, 1, false},
          {1, 80, false},
          {20, 20, false}}},
        {rltKonvexKreis1,
         "KonvexKreis1",
         {{100, 20, true},
          {20, 80, true},
          {100, 1, false},
          {7, 7, true},
          {20, 20, false},
          {2, 2, false}}},
        {rltKonvexKreis2,
         "KonvexKreis2",
         {{42, 80, true},
          {38, 80, false},
          {20, 80, false},
          {7, 7, true},
          {20, 20, false},
          {2, 2, false},
          {100, 1, false}}},
        {rltKonvexKreis90,
         "KonvexKreis90",
         {{100, 22, true},
          {100, 18, false},
          {100, 1, false},
          {7, 7, true},
          {20, 20, false},
          {2, 2, false}}},
        // A kind this version does not know is drawn square.
        {99, "unbekannt", {{1, 1, true}, {100, 1, true}, {1, 80, true}, {7, 20, false}}},
    };
    return faelle;
}

TEST(FeldRahmenLinienTest, EveryCornerKindShapesAllFourCorners)
{
    for (const TEckFall &fall : EckFaelle()) {
        const QImage bild = EineLinie(fall.Typ);
        EXPECT_TRUE(Nah(bild.pixel(100, 80), Weiss)) << fall.Name;
        for (const TProbe &p : fall.Proben) {
            // The probe and its mirror images in the rectangle's centre lines.
            for (const QPoint q : {QPoint(p.X, p.Y), QPoint(200 - p.X, p.Y), QPoint(p.X, 160 - p.Y),
                                   QPoint(200 - p.X, 160 - p.Y)}) {
                const QRgb ist = bild.pixel(q);
                EXPECT_TRUE(Nah(ist, p.Gemalt ? Schwarz : Weiss))
                    << fall.Name << " at " << q.x() << "," << q.y() << ": "
                    << Hex(ist).toStdString();
            }
        }
    }
}

TEST(FeldRahmenLinienTest, ThreeDefaultLinesLeaveTwentyThreeUnitsInside)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    ASSERT_EQ(rahmen.LinienInfos().size(), 3u);
    const QImage bild = Gemalt(rahmen, 201, 121, TGPRectF {0, 0, 200, 120});
    const TGPRectF innen = rahmen.InnerRect();
    EXPECT_FLOAT_EQ(innen.X, 23);
    EXPECT_FLOAT_EQ(innen.Y, 23);
    EXPECT_FLOAT_EQ(innen.Width, 154);
    EXPECT_FLOAT_EQ(innen.Height, 74);
    // Blue 2, gap 5, red 4, gap 5, blue 2, gap 5 from each edge; the inside stays empty.
    struct Streifen
    {
        int Abstand;
        QRgb Farbe;
    };
    for (const Streifen &s :
         {Streifen {1, Blau}, Streifen {4, Weiss}, Streifen {9, Rot}, Streifen {13, Weiss},
          Streifen {17, Blau}, Streifen {20, Weiss}, Streifen {30, Weiss}}) {
        for (const QPoint q : {QPoint(s.Abstand, 60), QPoint(200 - s.Abstand, 60),
                               QPoint(100, s.Abstand), QPoint(100, 120 - s.Abstand)}) {
            EXPECT_TRUE(Nah(bild.pixel(q), s.Farbe))
                << q.x() << "," << q.y() << ": " << Hex(bild.pixel(q)).toStdString();
        }
    }
}

TEST(FeldRahmenLinienTest, AFrameWithoutLinesPaintsNothingAndKeepsTheWholeRectangle)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.LinienInfos().clear();
    rahmen.InnerFill().Reset(ARGB(Gruen), true);
    const TGPRectF r {10, 10, 100, 60};
    const QImage bild = Gemalt(rahmen, 121, 81, r);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ASSERT_TRUE(Nah(bild.pixel(x, y), Weiss)) << x << "," << y;
    EXPECT_FLOAT_EQ(rahmen.InnerRect().X, r.X);
    EXPECT_FLOAT_EQ(rahmen.InnerRect().Y, r.Y);
    EXPECT_FLOAT_EQ(rahmen.InnerRect().Width, r.Width);
    EXPECT_FLOAT_EQ(rahmen.InnerRect().Height, r.Height);
}

TEST(FeldRahmenLinienTest, TheFillUnderTheFrameEndsAtTheOuterLine)
{
    struct Fall
    {
        int32_t Typ;
        const char *Name;
        std::vector<std::pair<QPoint, QRgb>> Proben;
    };
    const std::vector<Fall> faelle {
        // Square corners: filled right into the corner, under the line's inner half.
        {rltEckig, "Eckig", {{{9, 9}, Gruen}, {{100, 80}, Gruen}, {{1, 1}, Schwarz}}},
        // Round corners keep the fill off the cut corner.
        {rltRund, "Rund", {{{9, 9}, Weiss}, {{17, 17}, Gruen}, {{13, 13}, Schwarz}}},
        {rltKonkavRund1, "KonkavRund1", {{{27, 27}, Weiss}, {{34, 34}, Gruen}}},
        // The fill starts at the inset sides.
        {rltKonvexQuadrat,
         "KonvexQuadrat",
         {{{30, 100}, Weiss}, {{20, 20}, Weiss}, {{50, 100}, Gruen}}},
        {rltKonvexKreis2, "KonvexKreis2", {{{30, 100}, Weiss}, {{50, 100}, Gruen}}},
        {rltKonvexKreis1, "KonvexKreis1", {{{20, 20}, Weiss}, {{2, 2}, Weiss}, {{30, 60}, Gruen}}},
    };
    for (const Fall &fall : faelle) {
        TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
        rahmen.LinienInfos() = {Linie(0x000000, 4, 5, fall.Typ, 40)};
        rahmen.InnerFill().Reset(ARGB(Gruen), true);
        rahmen.SetFuellungInnen(false);
        const QImage bild = Gemalt(rahmen, Breite, Hoehe, Feld);
        for (const auto &[punkt, farbe] : fall.Proben) {
            EXPECT_TRUE(Nah(bild.pixel(punkt), farbe))
                << fall.Name << " at " << punkt.x() << "," << punkt.y() << ": "
                << Hex(bild.pixel(punkt)).toStdString();
        }
    }
}

TEST(FeldRahmenLinienTest, TheFillInsideLiesWithinTheLastLineAndUnderItAllWhenOutside)
{
    for (const bool innen : {true, false}) {
        TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
        rahmen.InnerFill().Reset(ARGB(Gruen), true);
        rahmen.SetFuellungInnen(innen);
        const QImage bild = Gemalt(rahmen, 201, 121, TGPRectF {0, 0, 200, 120});
        const QRgb luecke = innen ? Weiss : Gruen;
        for (const auto &[x, farbe] : std::vector<std::pair<int, QRgb>> {{1, Blau},
                                                                         {4, luecke},
                                                                         {9, Rot},
                                                                         {13, luecke},
                                                                         {17, Blau},
                                                                         {20, luecke},
                                                                         {24, Gruen},
                                                                         {100, Gruen}}) {
            EXPECT_TRUE(Nah(bild.pixel(x, 60), farbe))
                << (innen ? "inside " : "under ") << x << ": "
                << Hex(bild.pixel(x, 60)).toStdString();
        }
        EXPECT_FLOAT_EQ(rahmen.InnerRect().X, 23);
    }
}

TEST(FeldRahmenLinienTest, TheFillInsideGoesUnderTheInnerHalfOfALineWithoutGap)
{
    // The fill reaches the middle of the last line; the line is drawn over it.
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.LinienInfos() = {Linie(0x000000, 10, 0, rltEckig, 20)};
    rahmen.InnerFill().Reset(ARGB(Gruen), true);
    rahmen.SetFuellungInnen(true);
    const QImage bild = Gemalt(rahmen, 101, 101, TGPRectF {0, 0, 100, 100});
    for (const auto &[x, farbe] :
         std::vector<std::pair<int, QRgb>> {{2, Schwarz}, {8, Schwarz}, {12, Gruen}, {50, Gruen}})
        EXPECT_TRUE(Nah(bild.pixel(x, 50), farbe))
            << x << ": " << Hex(bild.pixel(x, 50)).toStdString();
    EXPECT_FLOAT_EQ(rahmen.InnerRect().X, 10);
}

TEST(FeldRahmenLinienTest, LinesTakeTheirOpacity)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    TRLinienInfo linie = Linie(0x000000, 10, 0, rltEckig, 20);
    linie.rliAlpha = 128;
    rahmen.LinienInfos() = {linie};
    const QImage bild = Gemalt(rahmen, 101, 101, TGPRectF {0, 0, 100, 100});
    EXPECT_NEAR(qGray(bild.pixel(5, 50)), 127, 3);
}

TEST(FeldRahmenLinienTest, ALineOfNegativeWidthOrCornerIsLeftOut)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.LinienInfos()
        = {Linie(0x000000, -4, 0, rltRund, 20), Linie(0x000000, 4, 0, rltKonkavRund1, -20)};
    const QImage bild = Gemalt(rahmen, 101, 101, TGPRectF {0, 0, 100, 100});
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ASSERT_TRUE(Nah(bild.pixel(x, y), Weiss)) << x << "," << y;
}

// --- the outlines themselves ---

std::vector<TGPPointF> Flach(int32_t Typ, float Feinheit = 0.05f)
{
    TGPGraphicsPath path;
    BuildLinienPath(path, Feld, Typ, 40);
    path.Flatten(nullptr, Feinheit);
    std::vector<TGPPointF> punkte = path.PathPoints();
    // The figure ends where it began.
    if (punkte.size() > 1 && punkte.front().X == punkte.back().X
        && punkte.front().Y == punkte.back().Y)
        punkte.pop_back();
    return punkte;
}

// Twice the area enclosed, positive when the outline runs clockwise on the screen.
double Umlauf(const std::vector<TGPPointF> &Punkte)
{
    double summe = 0;
    for (size_t i = 0; i < Punkte.size(); ++i) {
        const TGPPointF &a = Punkte[i];
        const TGPPointF &b = Punkte[(i + 1) % Punkte.size()];
        summe += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return summe;
}

TEST(FeldRahmenLinienTest, OutlinesRunTheirWayStartingWithTheirFirstSide)
{
    struct Fall
    {
        int32_t Typ;
        bool Uhrzeigersinn;
    };
    for (const Fall &fall :
         {Fall {rltSchraeg, true}, Fall {rltKonkavEcke1, true}, Fall {rltKonkavRund2, true},
          Fall {rltKonkavEcke2, true}, Fall {rltKonkavEcke3, true}, Fall {rltKonkavRund5, true},
          Fall {rltKonkavRund6, true}, Fall {rltKonvexKreis90, true}, Fall {rltKonkavRund1, false},
          Fall {rltKonkavRund3, false}, Fall {rltKonkavRund4, false},
          Fall {rltKonkavKreis90, false}, Fall {rltKonvexKreis1, false},
          Fall {rltKonvexKreis2, false}}) {
        TGPGraphicsPath path;
        BuildLinienPath(path, Feld, fall.Typ, 40);
        const std::vector<TGPPointF> &punkte = path.PathPoints();
        ASSERT_GE(punkte.size(), 8u) << fall.Typ;
        // One closed figure.
        EXPECT_NE(path.PathTypes().back() & PathPointTypeCloseSubpath, 0) << fall.Typ;
        EXPECT_EQ(std::count(path.PathTypes().begin(), path.PathTypes().end(),
                             uint8_t(PathPointTypeStart)),
                  1)
            << fall.Typ;
        const double umlauf = Umlauf(Flach(fall.Typ));
        const float dx = punkte[1].X - punkte[0].X;
        const float dy = punkte[1].Y - punkte[0].Y;
        if (fall.Uhrzeigersinn) {
            // The top side first, left to right.
            EXPECT_GT(umlauf, 0) << fall.Typ;
            EXPECT_GT(dx, 0) << fall.Typ;
            EXPECT_FLOAT_EQ(dy, 0) << fall.Typ;
            EXPECT_LT(punkte[0].Y, 40) << fall.Typ;
        } else {
            // The left side first, downwards.
            EXPECT_LT(umlauf, 0) << fall.Typ;
            EXPECT_FLOAT_EQ(dx, 0) << fall.Typ;
            EXPECT_GT(dy, 0) << fall.Typ;
            EXPECT_LE(punkte[0].X, 40) << fall.Typ;
        }
    }
}

TEST(FeldRahmenLinienTest, TheSquareCornerKindIsOneOpenRunOfThirteenPoints)
{
    TGPGraphicsPath path;
    BuildLinienPath(path, TGPRectF {10, 20, 100, 50}, rltKonvexQuadrat, 15);
    const std::vector<TGPPointF> &punkte = path.PathPoints();
    ASSERT_EQ(punkte.size(), 13u);
    EXPECT_EQ(path.PathTypes().back() & PathPointTypeCloseSubpath, 0);
    const std::vector<std::pair<float, float>> soll {
        {10, 20},  {10, 35}, {110, 35}, {110, 20}, {95, 20}, {95, 70}, {110, 70},
        {110, 55}, {10, 55}, {10, 70},  {25, 70},  {25, 20}, {10, 20}};
    for (size_t i = 0; i < soll.size(); ++i) {
        EXPECT_FLOAT_EQ(punkte[i].X, soll[i].first) << i;
        EXPECT_FLOAT_EQ(punkte[i].Y, soll[i].second) << i;
    }
}

// The turn, in degrees, of the flattened outline where a side meets a corner curve.
double KnickAn(const std::vector<TGPPointF> &Punkte, float X, float Y)
{
    const size_t n = Punkte.size();
    for (size_t i = 0; i < n; ++i) {
        if (std::abs(Punkte[i].X - X) > 1e-3f || std::abs(Punkte[i].Y - Y) > 1e-3f)
            continue;
        const TGPPointF &vor = Punkte[(i + n - 1) % n];
        const TGPPointF &nach = Punkte[(i + 1) % n];
        const double a1 = std::atan2(double(Punkte[i].Y - vor.Y), double(Punkte[i].X - vor.X));
        const double a2 = std::atan2(double(nach.Y - Punkte[i].Y), double(nach.X - Punkte[i].X));
        double w = std::abs(a2 - a1) * 180 / std::numbers::pi;
        if (w > 180)
            w = 360 - w;
        return w;
    }
    ADD_FAILURE() << "no point at " << X << "," << Y;
    return -1;
}

TEST(FeldRahmenLinienTest, TheBezierKindsMeetOneSidePairSmoothlyAndTheOtherWithAKink)
{
    // Where the vertical sides (x = 0 and 200) and the horizontal ones (y = 0 and 160) end.
    const std::vector<std::pair<float, float>> senkrecht {{0, 40}, {0, 120}, {200, 40}, {200, 120}};
    const std::vector<std::pair<float, float>> waagrecht {{40, 0}, {160, 0}, {40, 160}, {160, 160}};
    for (const int32_t typ : {rltKonkavRund5, rltKonkavRund6}) {
        const std::vector<TGPPointF> punkte = Flach(typ, 0.01f);
        const bool glattSenkrecht = typ == rltKonkavRund5;
        for (const auto &[x, y] : senkrecht) {
            const double knick = KnickAn(punkte, x, y);
            if (glattSenkrecht)
                EXPECT_LT(knick, 12) << typ << " at " << x << "," << y;
            else
                EXPECT_GT(knick, 60) << typ << " at " << x << "," << y;
        }
        for (const auto &[x, y] : waagrecht) {
            const double knick = KnickAn(punkte, x, y);
            if (glattSenkrecht)
                EXPECT_GT(knick, 60) << typ << " at " << x << "," << y;
            else
                EXPECT_LT(knick, 12) << typ << " at " << x << "," << y;
        }
    }
}

TEST(FeldRahmenLinienTest, TheBezierKindsLookTheSameTurnedByHalfACircle)
{
    for (const int32_t typ : {rltKonkavRund5, rltKonkavRund6}) {
        const QImage bild = EineLinie(typ).convertToFormat(QImage::Format_RGB32);
        const QImage gedreht = bild.transformed(QTransform().rotate(180));
        ASSERT_EQ(gedreht.size(), bild.size());
        int abweichend = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (!Nah(bild.pixel(x, y), gedreht.pixel(x, y), 24))
                    ++abweichend;
        EXPECT_EQ(abweichend, 0) << typ;
        // And the two kinds differ.
    }
    EXPECT_NE(EineLinie(rltKonkavRund5), EineLinie(rltKonkavRund6));
}

TEST(FeldRahmenLinienTest, TheInnerClipFollowsTheKind)
{
    // Inside or outside the clip outline for a line 4 wide with corners of 40 on the field.
    struct Fall
    {
        int32_t Typ;
        float X;
        float Y;
        bool Drinnen;
    };
    for (const Fall &f :
         {// Round: the outline grown by half the width again, so the corner arc runs 2
          // outside the line's own.
          Fall {rltRund, 8, 8, false}, Fall {rltRund, 12, 12, true},
          // The plain rectangle shrunk by the corner size less half the width.
          Fall {rltKonvexQuadrat, 37, 100, false}, Fall {rltKonvexQuadrat, 39, 100, true},
          // Shrunk by the corner size.
          Fall {rltKonvexKreis2, 39, 100, false}, Fall {rltKonvexKreis2, 41, 100, true},
          // The round hole's clip has its corner circle's inner quarter only.
          Fall {rltKonkavKreis90, 100, 1, true}, Fall {rltKonkavKreis90, 35, 35, true},
          Fall {rltKonkavKreis90, 30, 30, false}, Fall {rltKonkavKreis90, 5, 5, false},
          Fall {rltKonkavKreis90, 30, 10, false},
          // Corner size less a quarter of the width: 39 for a notch.
          Fall {rltKonkavEcke1, 20, 38.5f, false}, Fall {rltKonkavEcke1, 20, 39.5f, true},
          // The rectangle shrunk by a quarter of the width, corner size less the width.
          Fall {rltKonvexKreis90, 100, 18.5f, false}, Fall {rltKonvexKreis90, 100, 19.5f, true},
          Fall {99, 1, 1, true}}) {
        TGPGraphicsPath path;
        BuildInnenPath(path, Feld, f.Typ, 40, 4);
        EXPECT_EQ(path.IsVisible(f.X, f.Y), f.Drinnen) << f.Typ << " at " << f.X << "," << f.Y;
    }
}

// --- the corner icons ---

constexpr int Seite = 24;

QImage Icon(int32_t Typ, QColor Farbe = Qt::black)
{
    QImage bild(Seite + 8, Seite + 8, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    painter.setPen(QPen(Farbe, 1));
    painter.setBrush(Qt::yellow);
    DrawEcke(painter, QRect(4, 4, Seite, Seite), Typ);
    // The painter's brush is the caller's again.
    EXPECT_EQ(painter.brush().color(), QColor(Qt::yellow)) << Typ;
    return bild;
}

TEST(FeldRahmenLinienTest, EveryIconShowsBothSidesAndDiffersFromTheOthers)
{
    // The square (4, 4, 24, 24): centre (16, 16), right and bottom edges at 28.
    std::vector<QImage> icons;
    for (int32_t typ = rltEckig; typ <= rltKonkavRund6; ++typ) {
        const QImage bild = Icon(typ);
        EXPECT_EQ(bild.pixel(16, 27), Schwarz) << typ << ": the vertical side";
        EXPECT_EQ(bild.pixel(27, 16), Schwarz) << typ << ": the horizontal side";
        for (const QImage &frueher : icons)
            EXPECT_NE(bild, frueher) << typ;
        icons.push_back(bild);
    }
    // Unknown kinds and empty squares draw nothing.
    QImage leer(Seite + 8, Seite + 8, QImage::Format_RGB32);
    leer.fill(Qt::white);
    EXPECT_EQ(Icon(17), leer);
    EXPECT_EQ(Icon(-1), leer);
}

TEST(FeldRahmenLinienTest, IconsDrawTheirCornersWhereTheKindsHaveThem)
{
    struct Fall
    {
        int32_t Typ;
        QPoint Punkt;
        bool Gemalt;
    };
    for (const Fall &f :
         {// Square corners meet at the centre.
          Fall {rltEckig, {16, 16}, true}, Fall {rltEckig, {19, 19}, false},
          // The notch reaches 3 inside the lower right corner.
          Fall {rltKonkavEcke1, {25, 25}, true}, Fall {rltKonkavEcke1, {17, 17}, false},
          // With a filled square of W / 3 - 3 from the centre.
          Fall {rltKonkavEcke3, {17, 17}, true}, Fall {rltKonkavEcke3, {20, 20}, true},
          Fall {rltKonkavEcke3, {22, 22}, false},
          // With a filled quarter pie.
          Fall {rltKonkavRund4, {19, 19}, true}, Fall {rltKonkavRund1, {19, 19}, false},
          // The square corner kind turns in the upper left quarter.
          Fall {rltKonvexQuadrat, {7, 7}, true}, Fall {rltKonvexQuadrat, {7, 16}, true},
          Fall {rltKonvexQuadrat, {16, 16}, true}, Fall {rltEckig, {7, 7}, false},
          // A circle over the square less 2 pixels: its top at 6.
          Fall {rltKonvexKreis1, {16, 6}, true}, Fall {rltKonvexKreis90, {16, 6}, true},
          // Three quarters only: the one towards the inside is left out.
          Fall {rltKonvexKreis1, {23, 23}, true}, Fall {rltKonvexKreis90, {23, 23}, false},
          // The circle bulges out in the upper left quarter.
          Fall {rltKonvexKreis2, {10, 4}, true}, Fall {rltKonvexKreis2, {6, 6}, true},
          Fall {rltKonvexKreis2, {16, 10}, true}, Fall {rltKonvexKreis2, {22, 22}, false}}) {
        const QImage bild = Icon(f.Typ);
        // Curves may fall a pixel aside.
        bool gemalt = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                gemalt = gemalt || bild.pixel(f.Punkt + QPoint(dx, dy)) == Schwarz;
        EXPECT_EQ(gemalt, f.Gemalt) << f.Typ << " at " << f.Punkt.x() << "," << f.Punkt.y();
    }
}

TEST(FeldRahmenLinienTest, IconsDrawAndFillInThePensColour)
{
    for (int32_t typ = rltEckig; typ <= rltKonkavRund6; ++typ) {
        const QImage bild = Icon(typ, Qt::red);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QRgb p = bild.pixel(x, y);
                ASSERT_TRUE(p == Weiss || (qRed(p) == 255 && qGreen(p) == qBlue(p)))
                    << typ << " at " << x << "," << y << ": " << Hex(p).toStdString();
            }
    }
    EXPECT_EQ(Icon(rltKonkavEcke3, Qt::red).pixel(17, 17), Rot);
}

} // namespace linienrahmen_test
} // namespace opv
