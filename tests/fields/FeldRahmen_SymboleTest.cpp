#include "fields/FeldRahmen.h"

#include "graphics/GdiPStuff_Graphics.h"
#include "support/WmfWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <limits>
#include <vector>

namespace opv {
namespace symbolrahmen_test {

using test::TWmfWriter;
using test::WmfRgb;

// The symbol frame painted straight onto a white picture, a pixel per unit.
QImage SymboleGemalt(TFeldRahmen &Rahmen, const TGPRectF &R, int Breite, int Hoehe)
{
    QImage bild(Breite, Hoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter painter(&bild);
    TMyGraphics graphics(&painter, false, true);
    Rahmen.PaintSymbolRahmen(&graphics, R);
    return bild;
}

bool Dunkel(const QImage &Bild, int X, int Y)
{
    return qGray(Bild.pixel(X, Y)) < 128;
}

bool GanzWeiss(const QImage &Bild)
{
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            if (Bild.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// ----- the size progressions -----

struct GroessenFall
{
    int32_t VarGroesse;
    int32_t Anzahl;
    bool Zeile;
    std::vector<float> Groessen;
};

class FeldRahmen_SymbolGroessenTest : public ::testing::TestWithParam<GroessenFall>
{
};

TEST_P(FeldRahmen_SymbolGroessenTest, RunAlongTheSide)
{
    const GroessenFall &fall = GetParam();
    const std::vector<float> groessen
        = SymbolGroessen(fall.VarGroesse, 50, fall.Anzahl, fall.Zeile);
    ASSERT_EQ(groessen.size(), fall.Groessen.size());
    for (size_t i = 0; i < groessen.size(); ++i)
        EXPECT_NEAR(groessen[i], fall.Groessen[i], 1e-6) << i;
}

// Smallest size 50 %: from both ends a step of 0.5 / 2.5 with five symbols, clockwise a step of
// 0.5 / 4 with four; rows and columns of the continuous kinds run in opposite directions.
INSTANTIATE_TEST_SUITE_P(
    Arten,
    FeldRahmen_SymbolGroessenTest,
    ::testing::Values(GroessenFall {rsvGleich, 5, true, {1, 1, 1, 1, 1}},
                      GroessenFall {rsvIKleiner, 5, true, {1, 0.8f, 0.6f, 0.8f, 1}},
                      GroessenFall {rsvIGroesser, 5, true, {0.5f, 0.7f, 0.9f, 0.7f, 0.5f}},
                      GroessenFall {rsvIKleiner, 4, false, {1, 0.75f, 0.75f, 1}},
                      GroessenFall {rsvWKleiner, 4, true, {1, 0.875f, 0.75f, 0.625f}},
                      GroessenFall {rsvWKleiner, 4, false, {1, 0.875f, 0.75f, 0.625f}},
                      GroessenFall {rsvWGroesser, 4, true, {0.5f, 0.625f, 0.75f, 0.875f}},
                      GroessenFall {rsvKleiner, 4, true, {1, 0.875f, 0.75f, 0.625f}},
                      GroessenFall {rsvKleiner, 4, false, {0.5f, 0.625f, 0.75f, 0.875f}},
                      GroessenFall {rsvGroesser, 4, true, {0.5f, 0.625f, 0.75f, 0.875f}},
                      GroessenFall {rsvGroesser, 4, false, {1, 0.875f, 0.75f, 0.625f}},
                      GroessenFall {12, 3, true, {1, 1, 1}},
                      GroessenFall {rsvIKleiner, 0, true, {}}));

// ----- metafile symbols: cells of a known size -----

// A picture 100 by 100 units whose top left quarter is black.
QByteArray EckWmf()
{
    TWmfWriter w;
    w.Placeable(0, 0, 100, 100, 96)
        .WindowOrg(0, 0)
        .WindowExt(100, 100)
        .Brush(0, WmfRgb(0, 0, 0))
        .Select(0)
        .Pen(5, 0, 0)
        .Select(1)
        .Rectangle(-1, -1, 51, 51);
    return w.Bytes();
}

std::unique_ptr<TFeldRahmen> Grafikrahmen(int32_t Zelle)
{
    auto rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    rahmen->SetRahmenType(rtSymbol);
    rahmen->SetSymbolArt(rsaEMFImage);
    rahmen->SetSSpiegeln(false);
    rahmen->CreateMetaInfoH(EckWmf(), Zelle, Zelle);
    return rahmen;
}

// The black quarter of the cell at (X, Y) of size 100: which corner it sits in.
enum TEcke { ecObenLinks, ecObenRechts, ecUntenLinks, ecUntenRechts, ecKeine };

TEcke SchwarzeEcke(const QImage &Bild, float X, float Y)
{
    const int l = int(X) + 25;
    const int r = int(X) + 75;
    const int o = int(Y) + 25;
    const int u = int(Y) + 75;
    const bool ol = Dunkel(Bild, l, o);
    const bool orr = Dunkel(Bild, r, o);
    const bool ul = Dunkel(Bild, l, u);
    const bool ur = Dunkel(Bild, r, u);
    if (ol + orr + ul + ur != 1)
        return ecKeine;
    return ol ? ecObenLinks : orr ? ecObenRechts : ul ? ecUntenLinks : ecUntenRechts;
}

// 1000 wide with 100-unit cells and a gap of at least 5: nine symbols a row.
TEST(FeldRahmen_SymboleTest, WithoutFixedGapsTheSymbolsSpreadOverTheWholeWidth)
{
    auto rahmen = Grafikrahmen(100);
    const QImage bild = SymboleGemalt(*rahmen, {0, 0, 1000, 600}, 1000, 600);
    // Gaps of (1000 - 900) / 8 = 12.5: the last cell ends at the right edge.
    for (int i = 0; i < 9; ++i) {
        const float x = i * 112.5f;
        EXPECT_EQ(SchwarzeEcke(bild, x, 0), ecObenLinks) << i;
        EXPECT_EQ(SchwarzeEcke(bild, x, 500), ecObenLinks) << i;
    }
    // 600 high: five cells a column, the corners left to the rows.
    for (int i = 1; i < 4; ++i) {
        const float y = i * 125.0f;
        EXPECT_EQ(SchwarzeEcke(bild, 0, y), ecObenLinks) << i;
        EXPECT_EQ(SchwarzeEcke(bild, 900, y), ecObenLinks) << i;
    }
    EXPECT_FLOAT_EQ(rahmen->InnerRect().X, 100);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Y, 105);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Width, 800);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Height, 390);
}

TEST(FeldRahmen_SymboleTest, FixedGapsShrinkTheFrameToWholeSymbols)
{
    auto rahmen = Grafikrahmen(100);
    rahmen->SetSFixAbstand(true);
    const QImage bild = SymboleGemalt(*rahmen, {0, 0, 1000, 600}, 1000, 600);
    // Nine cells and eight gaps of 5 are 940 wide, five and four 520 high, both centred.
    for (int i = 0; i < 9; ++i) {
        const float x = 30 + i * 105.0f;
        EXPECT_EQ(SchwarzeEcke(bild, x, 40), ecObenLinks) << i;
        EXPECT_EQ(SchwarzeEcke(bild, x, 460), ecObenLinks) << i;
    }
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(SchwarzeEcke(bild, 870, 40 + i * 105.0f), ecObenLinks) << i;
    EXPECT_FALSE(Dunkel(bild, 10, 60));
    EXPECT_FALSE(Dunkel(bild, 500, 20));
    EXPECT_FLOAT_EQ(rahmen->InnerRect().X, 130);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Y, 145);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Width, 740);
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Height, 310);
}

// Turning mirrors the bottom row top to bottom and the right column left to right.
TEST(FeldRahmen_SymboleTest, TurnedPicturesAreMirroredOnTheBottomAndRight)
{
    auto rahmen = Grafikrahmen(100);
    rahmen->SetSSpiegeln(true);
    const QImage bild = SymboleGemalt(*rahmen, {0, 0, 1000, 600}, 1000, 600);
    EXPECT_EQ(SchwarzeEcke(bild, 450, 0), ecObenLinks);
    EXPECT_EQ(SchwarzeEcke(bild, 450, 500), ecUntenLinks);
    EXPECT_EQ(SchwarzeEcke(bild, 900, 250), ecObenRechts);
    EXPECT_EQ(SchwarzeEcke(bild, 0, 250), ecObenLinks);
}

// One symbol a row sits at the row's left end; the clockwise kinds fill the bottom row from the
// right.
TEST(FeldRahmen_SymboleTest, ASingleSymbolSitsWhereItsSideStarts)
{
    struct Fall
    {
        int32_t VarGroesse;
        float UntenX;
    };
    for (const Fall &fall : {Fall {rsvGleich, 0}, Fall {rsvIKleiner, 0}, Fall {rsvWKleiner, 50},
                             Fall {rsvKleiner, 50}}) {
        SCOPED_TRACE(fall.VarGroesse);
        auto rahmen = Grafikrahmen(100);
        rahmen->SetSVarGroesse(fall.VarGroesse);
        rahmen->SetSMinGroesse(100);
        const QImage bild = SymboleGemalt(*rahmen, {0, 0, 150, 600}, 150, 600);
        EXPECT_EQ(SchwarzeEcke(bild, 0, 0), ecObenLinks);
        EXPECT_EQ(SchwarzeEcke(bild, fall.UntenX, 500), ecObenLinks);
        EXPECT_FALSE(Dunkel(bild, fall.UntenX == 0 ? 130 : 20, 510));
    }
}

// With the end-to-middle kind five cells shrink towards the middle by 10 units a side per step
// (100 to 50 over 2.5 steps, half of 20 each side).
TEST(FeldRahmen_SymboleTest, PictureCellsShrinkStepByStep)
{
    auto rahmen = Grafikrahmen(100);
    rahmen->SetSVarGroesse(rsvIKleiner);
    const QImage bild = SymboleGemalt(*rahmen, {0, 0, 540, 600}, 540, 600);
    // Five cells with gaps of 10: at 0, 110, 220, 330, 440; insets 0, 10, 20, 10, 0.
    const int einzug[5] = {0, 10, 20, 10, 0};
    for (int i = 0; i < 5; ++i) {
        const int x = i * 110;
        const int e = einzug[i];
        SCOPED_TRACE(i);
        // The black quarter is half the shrunk cell: from the inset to the cell's middle.
        EXPECT_TRUE(Dunkel(bild, x + e + 1, e + 1));
        EXPECT_FALSE(e > 0 && Dunkel(bild, x + e - 1, e + 1));
        EXPECT_TRUE(Dunkel(bild, x + 48, 48));
        EXPECT_FALSE(Dunkel(bild, x + 52, 48));
    }
}

// The stored bytes are played once; bytes no player knows give no picture and the cells stay
// empty.
TEST(FeldRahmen_SymboleTest, StoredMetafileBytesArePlayedOrLeftEmpty)
{
    const TRSMetaInfo gut(EckWmf(), 100, 100);
    ASSERT_NE(gut.Image(), nullptr);
    EXPECT_EQ(gut.Image(), gut.Image());

    const TRSMetaInfo kaputt(QByteArray("kein Metafile"), 100, 100);
    EXPECT_EQ(kaputt.Image(), nullptr);
    auto rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    rahmen->SetSymbolArt(rsaEMFImage);
    rahmen->CreateMetaInfoH(QByteArray("kein Metafile"), 100, 100);
    EXPECT_TRUE(GanzWeiss(SymboleGemalt(*rahmen, {0, 0, 1000, 600}, 1000, 600)));
    EXPECT_FLOAT_EQ(rahmen->InnerRect().Width, 800) << "laid out all the same";
}

// A cell of width 0 with no gap fits no symbol instead of dividing by zero.
TEST(FeldRahmen_SymboleTest, ACellOfNothingWithoutGapDrawsNothing)
{
    auto rahmen = Grafikrahmen(0);
    rahmen->SetSMinAbstand(0);
    const QImage bild = SymboleGemalt(*rahmen, {0, 0, 300, 200}, 300, 200);
    EXPECT_TRUE(GanzWeiss(bild));

    auto zeichen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0, 0);
    zeichen->SFontChar().rsfName = QStringLiteral("DejaVu Sans");
    zeichen->SFontChar().rsfChar = u' ';
    zeichen->SetSMinAbstand(0);
    EXPECT_TRUE(GanzWeiss(SymboleGemalt(*zeichen, {0, 0, 300, 200}, 300, 200)));
}

TEST(FeldRahmen_SymboleTest, MetafilesChosenButNoneLoadedShowTheCharacter)
{
    TFeldRahmen zeichen(nullptr, nullptr, 0, 0);
    TFeldRahmen grafik(nullptr, nullptr, 0, 0);
    grafik.SetSymbolArt(rsaEMFImage);
    ASSERT_EQ(grafik.SMetaInfoH(), nullptr);
    const QImage erwartet = SymboleGemalt(zeichen, {0, 0, 800, 500}, 800, 500);
    EXPECT_FALSE(GanzWeiss(erwartet));
    EXPECT_EQ(SymboleGemalt(grafik, {0, 0, 800, 500}, 800, 500), erwartet);
}

// ----- character symbols -----

// The default symbol, Wingdings 33, is the pencil; this system has no Wingdings, so DejaVu Sans
// draws it.
TEST(FeldRahmen_SymboleTest, TheDefaultWingdingsPencilIsDrawnFromDejaVuSans)
{
    TFeldRahmen wingdings(nullptr, nullptr, 0, 0);
    ASSERT_EQ(wingdings.SFontChar().rsfName, QStringLiteral("Wingdings"));
    ASSERT_EQ(wingdings.SFontChar().rsfChar, 33);
    TFeldRahmen bleistift(nullptr, nullptr, 0, 0);
    bleistift.SFontChar().rsfName = QStringLiteral("DejaVu Sans");
    bleistift.SFontChar().rsfChar = 0x270F;
    TFeldRahmen ausrufezeichen(nullptr, nullptr, 0, 0);
    ausrufezeichen.SFontChar().rsfName = QStringLiteral("DejaVu Sans");
    ausrufezeichen.SFontChar().rsfChar = u'!';

    const TGPRectF R {0, 0, 900, 600};
    const QImage bild = SymboleGemalt(wingdings, R, 900, 600);
    EXPECT_FALSE(GanzWeiss(bild));
    EXPECT_EQ(bild, SymboleGemalt(bleistift, R, 900, 600));
    EXPECT_NE(bild, SymboleGemalt(ausrufezeichen, R, 900, 600));
    // Stored name and code stay.
    EXPECT_EQ(wingdings.SFontChar().rsfName, QStringLiteral("Wingdings"));
    EXPECT_EQ(wingdings.SFontChar().rsfChar, 33);
}

// A full block fills its outline's box: the corners of the frame are dark, the middle of the
// sides between the symbols is not filled beyond one symbol's depth.
TEST(FeldRahmen_SymboleTest, CharacterSymbolsLineTheFourSides)
{
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    rahmen.SFontChar().rsfName = QStringLiteral("DejaVu Sans");
    rahmen.SFontChar().rsfChar = 0x2588; // full block
    rahmen.SetSMinAbstand(0);
    rahmen.SetSFixAbstand(true);
    rahmen.SetSSpiegeln(false);
    const TGPRectF R {0, 0, 1200, 800};
    const QImage bild = SymboleGemalt(rahmen, R, 1200, 800);
    const TGPRectF innen = rahmen.InnerRect();
    ASSERT_GT(innen.Width, 0);
    ASSERT_GT(innen.Height, 0);
    // Without gaps the blocks close up into a band round the inside.
    const int mitteX = int(innen.X + innen.Width / 2);
    const int mitteY = int(innen.Y + innen.Height / 2);
    EXPECT_TRUE(Dunkel(bild, mitteX, int(innen.Y) - 3));
    EXPECT_TRUE(Dunkel(bild, mitteX, int(innen.Y + innen.Height) + 3));
    EXPECT_TRUE(Dunkel(bild, int(innen.X) - 3, mitteY));
    EXPECT_TRUE(Dunkel(bild, int(innen.X + innen.Width) + 3, mitteY));
    EXPECT_FALSE(Dunkel(bild, mitteX, mitteY));
    EXPECT_FALSE(Dunkel(bild, int(innen.X) + 3, int(innen.Y) + 3));
}

// Values a damaged file may hold, far outside the panel's ranges, paint without overflowing
// (checked under the sanitizers).
TEST(FeldRahmen_SymboleTest, ValuesFarOutOfRangePaintWithoutOverflow)
{
    struct Fall
    {
        int32_t Zelle;
        int32_t Abstand;
        int32_t MinGroesse;
        int32_t VarGroesse;
    };
    for (const Fall &fall : {Fall {100, 5, std::numeric_limits<int32_t>::max(), rsvIKleiner},
                             Fall {100, 5, std::numeric_limits<int32_t>::min(), rsvGroesser},
                             Fall {std::numeric_limits<int32_t>::max(), 5, 50, rsvWKleiner},
                             Fall {-100, std::numeric_limits<int32_t>::max(), 50, rsvKleiner},
                             Fall {100, std::numeric_limits<int32_t>::min(), 50, rsvGleich}}) {
        SCOPED_TRACE(fall.Zelle);
        for (const int32_t art : {int32_t(rsaEMFImage), int32_t(rsaTTFont)}) {
            auto rahmen = Grafikrahmen(fall.Zelle);
            rahmen->SetSymbolArt(art);
            rahmen->SetSMinAbstand(fall.Abstand);
            rahmen->SetSMinGroesse(fall.MinGroesse);
            rahmen->SetSVarGroesse(fall.VarGroesse);
            SymboleGemalt(*rahmen, {0, 0, 300, 200}, 300, 200);
        }
    }
}

} // namespace symbolrahmen_test
} // namespace opv
