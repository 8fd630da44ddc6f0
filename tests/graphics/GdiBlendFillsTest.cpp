/*
 * Checks gradient and solid fills by painting on a small in-memory picture and reading single
 * pixels back. The ground colour is known, grey unless a test sets another, so a pixel that is
 * still grey proves that nothing was drawn there. Each fill test builds its own surfaces, so
 * ground, painter and clip are not shared between tests. Whether two colours suffice for a kind of
 * fill is checked from a table, without a surface.
 */
#include "graphics/GdiBlendFills.h"
#include "support/Colours.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace opv;

namespace {

using test::MidGrey;

constexpr TColor BlackBgr = 0x000000;
constexpr TColor WhiteBgr = 0xFFFFFF;
constexpr TColor RedBgr = 0x0000FF; // 00BBGGRR
constexpr TColor BlueBgr = 0xFF0000;
// The lower three bytes equal WhiteBgr, so the top byte alone marks this value as no colour.
constexpr TColor Transparent = 0x10FFFFFF;

// A device context on a 24-bit picture filled with a known ground.
class DCSurface
{
public:
    DCSurface(int width, int height, QRgb ground = MidGrey)
        : FImage(width, height, QImage::Format_RGB32)
    {
        FImage.fill(ground);
        FPainter = std::make_unique<QPainter>(&FImage);
    }
    QPainter *DC() { return FPainter.get(); }
    // Reading closes the painter and opens the same object again. Pointers from DC() stay valid,
    // but begin() resets clip, pen and transform, so painter state has to be checked before the
    // first call.
    QRgb At(int x, int y)
    {
        FPainter->end();
        const QRgb pixel = FImage.pixel(x, y);
        FPainter->begin(&FImage);
        return pixel;
    }
    // Leaves the painter closed and returns a reference into this surface, so a result that has to
    // outlive the surface needs a copy.
    const QImage &Finished()
    {
        FPainter->end();
        return FImage;
    }

private:
    // Declared before the painter so that it is destroyed after it; a QPainter must not outlive
    // the picture it paints on.
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
};

struct CanCase
{
    TBlendFillType fill;
    TColor color1;
    TColor color2;
    bool expected;
};

class CanBlendFillTest : public ::testing::TestWithParam<CanCase>
{
};

TEST_P(CanBlendFillTest, NeedsTheColoursTheKindShows)
{
    EXPECT_EQ(CanBlendFill(GetParam().fill, GetParam().color1, GetParam().color2),
              GetParam().expected);
}

// The solid kinds depend on their own colour alone; a gradient needs just one visible colour, as
// bfVert with Transparent and red shows.
INSTANTIATE_TEST_SUITE_P(Kinds,
                         CanBlendFillTest,
                         ::testing::Values(CanCase {bfColor1, Transparent, RedBgr, false},
                                           CanCase {bfColor1, RedBgr, Transparent, true},
                                           CanCase {bfColor2, RedBgr, Transparent, false},
                                           CanCase {bfColor2, Transparent, RedBgr, true},
                                           CanCase {bfVert, Transparent, Transparent, false},
                                           CanCase {bfVert, Transparent, RedBgr, true},
                                           CanCase {bfConic, RedBgr, BlueBgr, true}));

TEST(GdiBlendFillTest, VerticalBandsStepThroughTheRamp)
{
    DCSurface surface(10, 30);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 10, 30), Bounds(0, 0, 10, 30), BlackBgr, RedBgr,
                    bfVert, 3, 1);
    // Three steps from black to red: red 0, 85, 170 in the bands of ten rows.
    EXPECT_EQ(qRed(surface.At(5, 5)), 0);
    // The ramp advances by 255 / 3 = 85 per band, so the last band stops at 170 and full red is
    // not reached.
    EXPECT_EQ(qRed(surface.At(5, 15)), 85);
    EXPECT_EQ(qRed(surface.At(5, 25)), 170);
}

TEST(GdiBlendFillTest, FewerThanThreeStepsDrawWithThree)
{
    auto drawn = [](int32_t steps) {
        DCSurface surface(10, 30);
        BlendFillDCRect(surface.DC(), Bounds(0, 0, 10, 30), Bounds(0, 0, 10, 30), BlackBgr, RedBgr,
                        bfVert, steps, 1);
        return surface.Finished().copy();
    };
    const QImage three = drawn(3);
    for (int32_t steps : {0, 1, 2, 259}) // 259 counts as the byte 3
        EXPECT_EQ(drawn(steps), three) << "steps " << steps;
}

TEST(GdiBlendFillTest, SmallSquareSkipsColours)
{
    DCSurface surface(10, 10);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 10, 10), Bounds(0, 0, 10, 10), BlackBgr, WhiteBgr,
                    bfRectM, 250, 1);
    // Rings two pixels wide, the colour index advancing 250 div 11 = 22 per ring.
    EXPECT_EQ(qRed(surface.At(0, 0)), 0);
    EXPECT_EQ(qRed(surface.At(2, 2)), 22); // round(255 / 250 * 22)
    // 1.02 x 44 = 44.88, so 45 tells rounding from truncation.
    EXPECT_EQ(qRed(surface.At(4, 4)), 45); // round(255 / 250 * 44)
}

TEST(GdiBlendFillTest, ConicRunsFromSecondColourAtTheRight)
{
    DCSurface surface(41, 41);
    // With an odd side of 41 the centre is pixel (20, 20); the probes lie 18 pixels to its right
    // and left.
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 41, 41), Bounds(0, 0, 41, 41), RedBgr, BlueBgr,
                    bfConic, 32, 1);
    EXPECT_GT(qBlue(surface.At(38, 20)), 230);
    EXPECT_GT(qRed(surface.At(2, 20)), 230);
}

TEST(GdiBlendFillTest, DiagonalBandsStartAtTheNamedCorner)
{
    DCSurface surface(40, 40);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 40, 40), Bounds(0, 0, 40, 40), RedBgr, BlueBgr,
                    bfDiagBL, 20, 1);
    EXPECT_GT(qRed(surface.At(1, 38)), 200);
    EXPECT_GT(qBlue(surface.At(38, 1)), 200);
}

TEST(GdiBlendFillTest, DiagonalInwardKindsHaveNoBandForm)
{
    DCSurface surface(10, 10);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 10, 10), Bounds(0, 0, 10, 10), RedBgr, BlueBgr,
                    bfDiagForew, 10, 1);
    EXPECT_EQ(surface.At(5, 5), MidGrey);
    // The same surface serves again because the call before left it grey.
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 10, 10), Bounds(0, 0, 10, 10), RedBgr, Transparent,
                    bfDiagBackw, 10, 1);
    EXPECT_EQ(surface.At(5, 5), qRgb(255, 0, 0)) << "the first colour, solid";
}

TEST(GdiBlendFillTest, SolidKindWithTransparentColours)
{
    DCSurface surface(10, 10);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 10, 10), Bounds(0, 0, 10, 10), Transparent, RedBgr,
                    bfColor1, 10, 1);
    EXPECT_EQ(surface.At(5, 5), MidGrey);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 10, 10), Bounds(0, 0, 10, 10), RedBgr, Transparent,
                    bfColor1, 10, 1);
    EXPECT_EQ(surface.At(5, 5), qRgb(255, 0, 0));
}

TEST(GdiBlendFillTest, FadesIntoTheBackground)
{
    // White has green 255 and red has green 0, so the green channel measures the fade: half way,
    // at x = 50, it should be about 128.
    DCSurface surface(101, 10, 0xFFFFFFFFu);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 101, 10), Bounds(0, 0, 101, 10), RedBgr, Transparent,
                    bfHorz, 100, 1);
    EXPECT_EQ(surface.At(0, 5), qRgb(255, 0, 0));
    EXPECT_GT(qGreen(surface.At(100, 5)), 245) << "white ground shows at the transparent side";
    EXPECT_NEAR(qGreen(surface.At(50, 5)), 128, 6);
}

TEST(GdiBlendFillTest, EmptyRectangleFillsTheRegionsBox)
{
    DCSurface surface(20, 20);
    // The box spans 5 to 14 both ways: (10, 10) lies inside, (2, 2) and (16, 16) outside.
    BlendFillDCRect(surface.DC(), Bounds(5, 5, 10, 10), TRect {}, RedBgr, BlueBgr, bfColor1, 3, 1);
    EXPECT_EQ(surface.At(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(surface.At(2, 2), MidGrey);
    EXPECT_EQ(surface.At(16, 16), MidGrey);
}

TEST(GdiBlendFillTest, ClippingIsLeftAsFound)
{
    DCSurface surface(20, 20);
    BlendFillDCRect(surface.DC(), Bounds(0, 0, 5, 5), Bounds(0, 0, 20, 20), RedBgr, BlueBgr,
                    bfColor2, 3, 1);
    EXPECT_FALSE(surface.DC()->hasClipping());
    surface.DC()->setClipRect(QRect(10, 0, 10, 20));
    BlendFillDCPolygon(surface.DC(), {{0, 0}, {20, 0}, {20, 20}}, Bounds(0, 0, 20, 20), RedBgr,
                       BlueBgr, bfColor1, 3, 1);
    // Compared before At() is used, since that reopens the painter and drops the clip.
    EXPECT_EQ(surface.DC()->clipRegion(), QRegion(QRect(10, 0, 10, 20)));
    // Still blue from the first fill, because x = 2 lies left of the clip.
    EXPECT_EQ(surface.At(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(surface.At(18, 2), qRgb(255, 0, 0));
    EXPECT_EQ(surface.At(12, 18), MidGrey) << "outside the polygon";
    EXPECT_EQ(surface.At(8, 1), MidGrey) << "outside the clip that was there";
}

TEST(GdiBlendFillTest, ColourRunContinuesTheSequence)
{
    DCSurface surface(120, 4);
    int32_t index = 1;
    DrawColorRunGdi(surface.DC(), Bounds(0, 0, 120, 4), {RedBgr, 0x00FF00, BlueBgr}, index, 6, 20);
    // Six cells go twice round the three colours: 1 + 6 = 7, and 7 mod 3 = 1.
    EXPECT_EQ(index, 1);
    // Cell 0 runs from green to blue, cell 1 from blue to red.
    EXPECT_GT(qGreen(surface.At(1, 2)), 200);
    EXPECT_GT(qBlue(surface.At(18, 2)), 180);
    EXPECT_GT(qBlue(surface.At(21, 2)), 200);
    EXPECT_GT(qRed(surface.At(38, 2)), 180);
}

} // namespace
