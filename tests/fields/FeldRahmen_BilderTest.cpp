#include "fields/FeldRahmen.h"

#include "base/FileStuff.h"
#include "controls/GPMusterBox.h"
#include "graphics/GPTextures.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/FontInfo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

namespace opv {
namespace bilderrahmen_test {

// The picture frame painted straight onto a white picture, a pixel per unit.
QImage BandGemalt(TFeldRahmen &Rahmen, const TGPRectF &R, int Breite, int Hoehe)
{
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TMyGraphics graphics(&painter, false, true);
    Rahmen.PaintBilderRahmen(&graphics, R);
    return bild;
}

std::unique_ptr<TFeldRahmen> Bilderrahmen(int32_t Art, int32_t Fuellung)
{
    auto rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    rahmen->SetRahmenType(rtBild);
    rahmen->SetBilderRahmenType(Art);
    rahmen->SetBilderRahmenFuellung(Fuellung);
    return rahmen;
}

// Grey level of a pixel (the band colours here are greys).
int Grau(const QImage &Bild, int X, int Y)
{
    return qRed(Bild.pixel(X, Y));
}

constexpr TGPRectF Feld {0, 0, 1000, 600};

TEST(FeldRahmen_BilderTest, TheInsideIsTheRectangleLessTheBandOnEverySide)
{
    auto rahmen = Bilderrahmen(brtErhoben, fueVerlauf);
    ASSERT_EQ(rahmen->BilderRahmenBreite(), 50);
    const QImage bild = BandGemalt(*rahmen, Feld, 1000, 600);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().X, 50);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Y, 50);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Width, 900);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Height, 500);
    // The band ends where the inside begins; the inside stays as it was.
    EXPECT_NE(bild.pixel(48, 300), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(52, 300), qRgb(255, 255, 255));
    EXPECT_NE(bild.pixel(500, 551), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(500, 548), qRgb(255, 255, 255));
    // The mitres run from the outer to the inner corners: beside the top left mitre the top
    // trapezoid lies above it and the left one below.
    EXPECT_EQ(Grau(bild, 30, 20), Grau(bild, 500, 20));
    EXPECT_EQ(Grau(bild, 20, 30), Grau(bild, 20, 300));
}

struct SchattenFall
{
    int32_t Art;
    int Links;
    int Oben;
    int Rechts;
    int Unten;
};

class FeldRahmen_BilderSchattenTest : public ::testing::TestWithParam<SchattenFall>
{
};

// Silver (192) under white or black of alpha 48 (sides) and 64 (top and bottom).
TEST_P(FeldRahmen_BilderSchattenTest, ShadesTheFourSidesAsLitFromTheTopLeft)
{
    const SchattenFall &fall = GetParam();
    auto rahmen = Bilderrahmen(fall.Art, fueVerlauf);
    const QImage bild = BandGemalt(*rahmen, Feld, 1000, 600);
    EXPECT_NEAR(Grau(bild, 25, 300), fall.Links, 2);
    EXPECT_NEAR(Grau(bild, 500, 25), fall.Oben, 2);
    EXPECT_NEAR(Grau(bild, 975, 300), fall.Rechts, 2);
    EXPECT_NEAR(Grau(bild, 500, 575), fall.Unten, 2);
}

INSTANTIATE_TEST_SUITE_P(Arten,
                         FeldRahmen_BilderSchattenTest,
                         ::testing::Values(SchattenFall {brtErhoben, 204, 208, 156, 144},
                                           SchattenFall {brtVertieft, 156, 144, 204, 208},
                                           SchattenFall {brtFlach, 192, 192, 192, 192},
                                           SchattenFall {7, 192, 192, 192, 192}));

// No band fill, a texture fill without its picture, an unknown fill: the band stays white and
// only the shading shows.
TEST(FeldRahmen_BilderTest, WithoutABandFillOnlyTheShadingIsDrawn)
{
    for (const int32_t fuellung : {int32_t(fueKeine), int32_t(fueMuster), int32_t(9)}) {
        SCOPED_TRACE(fuellung);
        auto rahmen = Bilderrahmen(brtErhoben, fuellung);
        ASSERT_EQ(rahmen->BilderRahmenImage(), nullptr);
        const QImage bild = BandGemalt(*rahmen, Feld, 1000, 600);
        EXPECT_EQ(Grau(bild, 25, 300), 255);
        EXPECT_NEAR(Grau(bild, 975, 300), 207, 2);
        EXPECT_NEAR(Grau(bild, 500, 575), 191, 2);
    }
}

// A texture of horizontal stripes, 8 pixels red, 8 pixels blue.
QImage Streifen()
{
    QImage kachel(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            kachel.setPixel(x, y, y < 8 ? 0xFFFF0000u : 0xFF0000FFu);
    return kachel;
}

struct TexturPool
{
    TexturPool()
    {
        CreateGPTextures();
        const QString pfad = IncludeTrailingPathDelimiter(Ordner.path());
        Streifen().save(pfad + QStringLiteral("Streifen.png"));
        LoadTextures(pfad, {QStringLiteral("png")});
        GPTextures()->WaitForLoad();
    }
    ~TexturPool() { FreeGPTextures(); }
    QTemporaryDir Ordner;
};

bool IstRot(QRgb Farbe)
{
    return qRed(Farbe) > 200 && qBlue(Farbe) < 60;
}

bool IstBlau(QRgb Farbe)
{
    return qBlue(Farbe) > 200 && qRed(Farbe) < 60;
}

// The grain runs along each side: stripes across the top and bottom run lengthwise, and turned
// by a quarter they run lengthwise down the left and right sides too.
TEST(FeldRahmen_BilderTest, TheTextureTurnsWithTheSides)
{
    const TexturPool pool;
    auto rahmen = Bilderrahmen(brtFlach, fueMuster);
    rahmen->SetBilderRahmenName(QStringLiteral("Streifen"));
    ASSERT_NE(rahmen->BilderRahmenImage(), nullptr);
    const QImage bild = BandGemalt(*rahmen, Feld, 1000, 600);

    // Top and bottom: the colour changes downwards and stays along the side.
    for (const int y0 : {0, 560}) {
        const int roteZeile = y0 + 4;
        const int blaueZeile = y0 + 12;
        for (const int x : {200, 421, 777}) {
            EXPECT_TRUE(IstRot(bild.pixel(x, roteZeile))) << x << "," << roteZeile;
            EXPECT_TRUE(IstBlau(bild.pixel(x, blaueZeile))) << x << "," << blaueZeile;
        }
    }
    // Left and right: the colour changes across and stays down the side.
    for (const int x0 : {0, 960}) {
        const QRgb a = bild.pixel(x0 + 4, 300);
        const QRgb b = bild.pixel(x0 + 12, 300);
        EXPECT_TRUE((IstRot(a) && IstBlau(b)) || (IstBlau(a) && IstRot(b))) << x0;
        for (const int y : {100, 221, 470}) {
            EXPECT_EQ(bild.pixel(x0 + 4, y), a) << x0 << "," << y;
            EXPECT_EQ(bild.pixel(x0 + 12, y), b) << x0 << "," << y;
        }
    }
}

} // namespace bilderrahmen_test
} // namespace opv
