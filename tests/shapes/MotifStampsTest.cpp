#include "shapes/MotifStamps.h"

#include "FillTestSupport.h"
#include "PatternTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/LineStyle.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes_Shapes.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace opv {
namespace {

// A half-transparent disc with an outline in another colour: its smoothed edge has two layers.
constexpr float DiscRadius = 7.3f;
constexpr float OutlineWidth = 1.5f;

void AddDisc(const TGPPointF &Center, TGPGraphicsPath *Path)
{
    Path->AddEllipse(Center.X - DiscRadius, Center.Y - DiscRadius, 2 * DiscRadius, 2 * DiscRadius);
}

struct TDiscs
{
    int Drawings = 0;

    void Paint(TMyGraphics *Graphics, const TGPPointF &Center)
    {
        ++Drawings;
        TGPGraphicsPath disc(FillModeAlternate);
        AddDisc(Center, &disc);
        TGPSolidBrush blue(0xA02060E0u);
        Graphics->FillPath(&blue, &disc);
        TGPPen red(0xFFE02020u, OutlineWidth);
        Graphics->DrawPath(&red, &disc);
    }

    TMotifStamps Stamps(TMyGraphics &Graphics)
    {
        return TMotifStamps(
            Graphics, OutlineWidth,
            [this](TMyGraphics *On, const TGPPointF &Center) { Paint(On, Center); }, AddDisc);
    }
};

// The largest difference in a colour channel, and the pixels that differ by more than two units.
struct TDifference
{
    int Largest = 0;
    int AboveTwo = 0;
};

TDifference Compare(const QImage &A, const QImage &B)
{
    TDifference difference;
    for (int y = 0; y < A.height(); ++y) {
        for (int x = 0; x < A.width(); ++x) {
            int largest = 0;
            for (const int shift : {0, 8, 16, 24})
                largest = std::max(largest,
                                   std::abs(int((A.pixel(x, y) >> shift) & 0xFF)
                                            - int((B.pixel(x, y) >> shift) & 0xFF)));
            difference.Largest = std::max(difference.Largest, largest);
            difference.AboveTwo += largest > 2 ? 1 : 0;
        }
    }
    return difference;
}

// The motifs drawn one by one on one picture and through stamps on another.
struct TRun
{
    TDifference Difference;
    bool Stamping = false;
    int Stamps = 0;
    int Drawings = 0;
};

TRun DrawnAndCopied(int Width,
                    int Height,
                    const std::vector<TGPPointF> &Centres,
                    float Scale = 1,
                    int32_t PixelOffset = PixelOffsetModeDefault)
{
    test::TPixelSurface drawn(Width, Height);
    test::TPixelSurface copied(Width, Height);
    for (test::TPixelSurface *surface : {&drawn, &copied}) {
        surface->Graphics().SetPageScale(Scale);
        surface->Graphics().SetPixelOffsetMode(PixelOffset);
    }
    TDiscs everyOne;
    for (const TGPPointF &centre : Centres)
        everyOne.Paint(&drawn.Graphics(), centre);
    TDiscs discs;
    TMotifStamps stamps = discs.Stamps(copied.Graphics());
    for (const TGPPointF &centre : Centres)
        stamps.Draw(centre);
    stamps.Finish();
    return {Compare(drawn.Image(), copied.Image()), stamps.Stamping(), stamps.StampCount(),
            discs.Drawings};
}

// Copies stand where the motifs would have been drawn, overlapping ones in the order of the
// motifs, whatever the steps and the scale: the picture is that of drawing every motif, up to a
// few units of rounding on smoothed edges. The number of drawings is that of the positions
// within a pixel.
TEST(MotifStampsTest, CopiesGiveThePictureOfDrawingEveryMotif)
{
    struct TCase
    {
        const char *Name;
        float Scale;
        float StepX;
        float StepY;
        int32_t PixelOffset;
        int Stamps;
    };
    for (const TCase &c : {
             TCase {"whole pixels", 1, 20, 20, PixelOffsetModeDefault, 1},
             TCase {"quarter pixels across", 1, 20.25f, 20, PixelOffsetModeDefault, 4},
             TCase {"overlapping", 1, 10, 9, PixelOffsetModeDefault, 1},
             TCase {"tenths of a millimetre in the editor's preview", 0.4f, 75, 150,
                    PixelOffsetModeHalf, 1},
             TCase {"quarter pixels both ways", 2, 10.25f, 10.25f, PixelOffsetModeDefault, 16},
         }) {
        std::vector<TGPPointF> centres;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 12; ++column)
                centres.push_back(
                    TGPPointF {(12 + column * c.StepX) / c.Scale, (12 + row * c.StepY) / c.Scale});
        const TRun run = DrawnAndCopied(260, 140, centres, c.Scale, c.PixelOffset);
        EXPECT_TRUE(run.Stamping) << c.Name;
        EXPECT_EQ(run.Stamps, c.Stamps) << c.Name;
        EXPECT_EQ(run.Drawings, c.Stamps) << c.Name;
        EXPECT_LE(run.Difference.Largest, 8) << c.Name;
        EXPECT_LE(run.Difference.AboveTwo, 260 * 140 / 50) << c.Name;
    }
}

// Steps that fall on ever new positions within a pixel: a few stamps, and the rest drawn, so
// that copies never cost more than a share of the motifs; the picture stays that of drawing.
TEST(MotifStampsTest, IrregularStepsDrawMostMotifs)
{
    std::vector<TGPPointF> centres;
    for (int i = 0; i < 400; ++i)
        centres.push_back(TGPPointF {float(10 + (i % 20) * 12.371), float(10 + (i / 20) * 6.917)});
    const TRun run = DrawnAndCopied(260, 150, centres);
    EXPECT_LE(run.Stamps, 64);
    // No motif is both copied and drawn.
    EXPECT_LE(run.Drawings, 400);
    EXPECT_LE(run.Difference.Largest, 8);
    EXPECT_LE(run.Difference.AboveTwo, 260 * 150 / 50);
}

// The copies keep to the surface's clip as the drawn motifs do.
TEST(MotifStampsTest, CopiesKeepToTheClip)
{
    test::TPixelSurface surface(100, 60);
    surface.Graphics().SetClip(TGPRectF {0, 0, 50, 60});
    TDiscs discs;
    TMotifStamps stamps = discs.Stamps(surface.Graphics());
    for (int i = 0; i < 5; ++i)
        stamps.Draw(TGPPointF {float(10 + 20 * i), 30});
    stamps.Finish();
    EXPECT_TRUE(stamps.Stamping());
    EXPECT_NE(surface.Pixel(30, 30), 0xFFFFFFFFu);
    for (int x = 51; x < 100; ++x)
        for (int y = 0; y < 60; ++y)
            ASSERT_EQ(surface.Pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

// A recording, a copying composition or a painter turned on its own: every motif is drawn.
TEST(MotifStampsTest, OtherSurfacesDrawEveryMotif)
{
    QPicture picture;
    QPainter recorder(&picture);
    TMyGraphics recording(&recorder, false, true);
    test::TPixelSurface copying(40, 40);
    copying.Graphics().SetCompositingMode(CompositingModeSourceCopy);
    QImage turnedImage(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter turnedPainter(&turnedImage);
    turnedPainter.rotate(10);
    TMyGraphics turned(&turnedPainter, false, true);
    for (TMyGraphics *graphics : {&recording, &copying.Graphics(), &turned}) {
        TDiscs discs;
        TMotifStamps stamps = discs.Stamps(*graphics);
        for (int i = 0; i < 3; ++i)
            stamps.Draw(TGPPointF {float(10 + 20 * i), 10});
        stamps.Finish();
        EXPECT_FALSE(stamps.Stamping());
        EXPECT_EQ(discs.Drawings, 3);
    }
}

// Motifs whose fill steps its colours from motif to motif are each drawn in their own colour;
// a blend looks alike everywhere and may be copied.
TEST(MotifStampsTest, ShapesWithSteppedColoursAreNotCopies)
{
    RegisterPatternKinds();
    TPatternShapes shapes;
    shapes.SetShapeForm(esfRectangle);
    shapes.FWidth = shapes.FHeight = 20;
    shapes.FOffsetX = shapes.FOffsetY = 0;
    shapes.FDeltaX = shapes.FDeltaY = 10;
    shapes.FStagger = false;
    shapes.FLine->Used = false;
    EXPECT_TRUE(shapes.MotifsAlike());
    test::MakeMultiColour(*shapes.FFill, {0xFFFF0000u, 0xFF0000FFu});
    EXPECT_FALSE(shapes.MotifsAlike());
    test::TPixelSurface surface(90, 30);
    shapes.Draw(&surface.Graphics(), TGPRectF {0, 0, 90, 30});
    EXPECT_EQ(surface.Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(surface.Pixel(40, 10), 0xFF0000FFu);
    EXPECT_EQ(surface.Pixel(70, 10), 0xFFFF0000u);
}

} // namespace
} // namespace opv
