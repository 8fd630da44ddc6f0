// The layout's print aids, checked by pixels at the places the marks belong.
#include "document/LayoutBasis.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/ImagePixels.h"

#include "DocumentTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

constexpr QRgb DhWeiss = 0xFFFFFFFFu;
constexpr QRgb DhSchnittmarke = 0xFFFF4500u;
constexpr QRgb DhRot = 0xFFFF0000u;
constexpr QRgb DhGelb = 0xFFFFFF00u;

// A layout on a printer that prints (40, 40) to (2930, 2060) of an A4 landscape sheet.
class TDruckhilfenLayout : public test::TTestLayout
{
public:
    TDruckhilfenLayout()
    {
        FSchnittmFarbe = DhSchnittmarke;
        FDrucker.Blatt = ssDIN_A4;
        FDrucker.Druckbereich = {40, 40, 2930, 2060};
        FDrucker.OffsetLinks = FDrucker.OffsetOben = FDrucker.OffsetRechts = FDrucker.OffsetUnten
            = 40;
        FDrucker.BlattBreite = 2970;
        FDrucker.BlattHoehe = 2100;
    }
    TDruckerRaender DruckerRaender() const override { return FDrucker; }
    TDruckerRaender FDrucker;
};

// Two pixels per tenth of a millimetre around a sheet position, so that a line of width 1 covers
// whole pixels.
class TDhBild
{
public:
    static constexpr float Massstab = 2;

    TDhBild(float OriginX, float OriginY, const std::function<void(TMyGraphics *)> &Paint)
        : FX(OriginX)
        , FY(OriginY)
        , FBild(400, 400, QImage::Format_ARGB32_Premultiplied)
    {
        FBild.fill(Qt::white);
        QPainter painter(&FBild);
        {
            TMyGraphics g(&painter, false, true);
            g.ScaleTransform(Massstab, Massstab);
            g.TranslateTransform(-OriginX, -OriginY);
            Paint(&g);
        }
    }
    // The pixel right of and below a sheet position.
    QRgb At(float X, float Y) const
    {
        return FBild.pixel(int((X - FX) * Massstab), int((Y - FY) * Massstab));
    }
    std::set<QRgb> Spalte(float X) const
    {
        return test::ColumnColours(FBild, int((X - FX) * Massstab));
    }
    std::set<QRgb> Zeile(float Y) const
    {
        return test::RowColours(FBild, int((Y - FY) * Massstab));
    }

private:
    float FX, FY;
    QImage FBild;
};

struct TSchnittmarkeCase
{
    const char *Name;
    bool Anschnitte;
    TGPRectF Seite;
    bool Zentriert;
    // Sheet positions with ink and without.
    std::vector<TGPPointF> Tinte;
    std::vector<TGPPointF> Leer;
};

class PrintSchnittmarkenTest : public ::testing::TestWithParam<TSchnittmarkeCase>
{
};

TEST_P(PrintSchnittmarkenTest, StrokesWhereTheyBelong)
{
    const TSchnittmarkeCase &c = GetParam();
    TDruckhilfenLayout layout;
    layout.FAnschnitte = c.Anschnitte;
    auto paint = [&](TMyGraphics *g) {
        layout.PrintSchnittmarken(g, c.Seite, c.Zentriert);
    };
    for (const TGPPointF &p : c.Tinte)
        EXPECT_EQ(QColor(TDhBild(p.X - 50, p.Y - 50, paint).At(p.X, p.Y)), QColor(DhSchnittmarke))
            << p.X << ", " << p.Y;
    for (const TGPPointF &p : c.Leer)
        EXPECT_EQ(QColor(TDhBild(p.X - 50, p.Y - 50, paint).At(p.X, p.Y)), QColor(DhWeiss))
            << p.X << ", " << p.Y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    PrintSchnittmarkenTest,
    ::testing::Values(
        // Bleeds 50: marks outside the page point at the trim lines 50 inside it.
        TSchnittmarkeCase {"BleedsTopLeft",
                           true,
                           {0, 0, 3070, 2200},
                           false,
                           {{50, -25}, {50, -48}, {-25, 50}},
                           {{50, -55}, {50, 25}, {0, -25}, {25, 50}, {-55, 50}}},
        TSchnittmarkeCase {"BleedsRightEnd",
                           true,
                           {0, 0, 3070, 2200},
                           false,
                           {{3095, 50}, {3020, 2225}},
                           {{3125, 50}, {3045, 50}}},
        // No bleeds: the left edge 4 inside the printable area gets no marks unless centred.
        TSchnittmarkeCase {
            "NoRoomNoLeftGroup", false, {44, 300, 1000, 800}, false, {}, {{69, 300}, {69, 1100}}},
        TSchnittmarkeCase {"CentredAlwaysLeftGroup",
                           false,
                           {44, 300, 1000, 800},
                           true,
                           {{69, 300}, {69, 1100}},
                           {}},
        // 20 inside: too little room outside, so the marks lie on the page's edges.
        TSchnittmarkeCase {"LittleRoomOnTheEdges",
                           false,
                           {60, 300, 1000, 800},
                           false,
                           {{85, 300}, {85, 1100}},
                           {{30, 300}}},
        // Room enough: strokes in the margin with a gap of 10.
        TSchnittmarkeCase {"RoomInTheMargin",
                           false,
                           {300, 300, 1000, 800},
                           false,
                           {{265, 300}, {1335, 1100}, {300, 265}, {1300, 1135}},
                           {{295, 300}, {325, 300}, {300, 295}}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(LayoutBasisDruckhilfen, SheetBleedLinesAreLightBlueUnderDashedRed)
{
    TDruckhilfenLayout layout;
    layout.FAnschnitte = true;
    layout.FAnschnOben = 0;
    const TDhBild bild(0, 900, [&](TMyGraphics *g) { layout.PaintAnschnitte(g); });
    // The thin red line dashes over the wide light blue one.
    const std::set<QRgb> mitte = bild.Spalte(50);
    EXPECT_TRUE(mitte.count(DhRot));
    EXPECT_TRUE(mitte.count(DruckhilfenHellblau));
    EXPECT_EQ(bild.Spalte(52), (std::set<QRgb> {DruckhilfenHellblau}));
    EXPECT_EQ(bild.Spalte(56), (std::set<QRgb> {DhWeiss}));
    // No line for a bleed of 0, none when bleeds are off.
    const TDhBild oben(0, 0, [&](TMyGraphics *g) { layout.PaintAnschnitte(g); });
    EXPECT_EQ(oben.At(150, 0), DhWeiss);
    layout.FAnschnitte = false;
    const TDhBild aus(0, 900, [&](TMyGraphics *g) { layout.PaintAnschnitte(g); });
    EXPECT_EQ(aus.Spalte(50), (std::set<QRgb> {DhWeiss}));
    // The bottom trim line runs across the whole sheet at 2100 - 50.
    layout.FAnschnitte = true;
    const TDhBild unten(2850, 1950, [&](TMyGraphics *g) { layout.PaintAnschnitte(g); });
    EXPECT_TRUE(unten.Zeile(2050).count(DhRot));
    EXPECT_TRUE(unten.Spalte(2920).count(DhRot));
}

TEST(LayoutBasisDruckhilfen, AreaBleedLinesOnlyOnItsOwnSides)
{
    TDruckhilfenLayout layout;
    layout.FAnschnitte = true;
    TLayoutBereich *bereich = layout.AddPage(0)->GetBereiche(0);
    bereich->FAnschnSeiten = TAnschnSeiten {asLinks};
    const TDhBild bild(0, 0, [&](TMyGraphics *g) { bereich->PaintAnschnitte(g); });
    EXPECT_TRUE(bild.Spalte(50).count(DhRot));
    EXPECT_EQ(bild.At(150, 50), DhWeiss);
}

// How red the reddest pixel next to a sheet position is: the margin marks are hairlines.
int DhRotNahe(const std::function<void(TMyGraphics *)> &Paint, float X, float Y)
{
    const TDhBild bild(X - 100, Y - 100, Paint);
    int rot = 0;
    for (float dx : {-0.5f, 0.0f, 0.5f})
        for (float dy : {-0.5f, 0.0f, 0.5f}) {
            const QRgb f = bild.At(X + dx, Y + dy);
            rot = std::max(rot, qRed(f) - qGreen(f));
        }
    return rot;
}

TEST(LayoutBasisDruckhilfen, AreaMarginMarksAtTheMargins)
{
    TDruckhilfenLayout layout;
    TLayoutBereich *bereich = layout.AddPage(0)->GetBereiche(0);
    bereich->FRndLinks = 100;
    bereich->FRndOben = 60;
    bereich->FRndRechts = 0;
    bereich->FRndUnten = 0;
    auto gerade = [&](TMyGraphics *g) {
        bereich->PaintMarkierungen(g, false, false);
    };
    EXPECT_GT(DhRotNahe(gerade, 100, 500), 100);
    EXPECT_GT(DhRotNahe(gerade, 1000, 60), 100);
    EXPECT_EQ(DhRotNahe(gerade, 150, 500), 0);
    // A margin of 0 has no line.
    EXPECT_EQ(DhRotNahe(gerade, 2970, 500), 0);
    // Turned: the left margin is measured from the right edge, the top one from the bottom.
    auto gedreht = [&](TMyGraphics *g) {
        bereich->PaintMarkierungen(g, false, true);
    };
    EXPECT_GT(DhRotNahe(gedreht, 2870, 500), 100);
    EXPECT_GT(DhRotNahe(gedreht, 1000, 990), 100);
    EXPECT_EQ(DhRotNahe(gedreht, 100, 500), 0);
    EXPECT_EQ(DhRotNahe(gedreht, 1000, 60), 0);
}

TEST(LayoutBasisDruckhilfen, AreaUnprintableStripsMirrorWhenPrintedTurned)
{
    TDruckhilfenLayout layout;
    layout.FDrucker.OffsetLinks = 40;
    layout.FDrucker.OffsetRechts = 80;
    // The printer's sheet is shorter than the area: a bottom strip from 2000 on.
    layout.FDrucker.BlattHoehe = 2060;
    layout.FDrucker.OffsetUnten = 60;
    TLayoutBereich *bereich = layout.AddPage(0)->GetBereiche(0);
    bereich->SetValues(0, 0, 2100, 2970);
    const TDhBild links(0, 900, [&](TMyGraphics *g) { bereich->PaintDruckbereich(g); });
    EXPECT_TRUE(links.Spalte(20).count(DhGelb));
    EXPECT_FALSE(links.Spalte(60).count(DhGelb));
    const TDhBild unten(1000, 1950, [&](TMyGraphics *g) { bereich->PaintDruckbereich(g); });
    EXPECT_TRUE(unten.Zeile(2050).count(DhGelb));
    EXPECT_FALSE(unten.Zeile(1990).count(DhGelb));
    // Printed turned, the right offset lies on the left.
    bereich->FFlipPrint = true;
    const TDhBild gedreht(0, 900, [&](TMyGraphics *g) { bereich->PaintDruckbereich(g); });
    EXPECT_TRUE(gedreht.Spalte(60).count(DhGelb));
    EXPECT_FALSE(gedreht.Spalte(90).count(DhGelb));
}

} // namespace
} // namespace opv
