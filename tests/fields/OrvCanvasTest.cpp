#include "fields/OrvCanvas.h"

#include "gdiplus/MyGDIPAPI.h"
#include "support/Colours.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>

namespace opv {
namespace orvcanvas_test {

constexpr uint64_t GiB = uint64_t(1) << 30;
constexpr uint64_t MiB = uint64_t(1) << 20;

// GDI colours, 00BBGGRR.
constexpr TColor GdiRed = 0x0000FF;
constexpr TColor GdiBlue = 0xFF0000;
constexpr TColor GdiYellow = 0x00FFFF;

QRgb Pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// A picture standing for a device: white, with the given resolution.
QImage Device(int width, int height, int dpi)
{
    QImage device(width, height, QImage::Format_RGB32);
    device.fill(Qt::white);
    const int dotsPerMeter = int(dpi / 0.0254 + 0.5);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

// ---------------------------------------------------------------------------------------------
// Conversions

struct ConversionCase
{
    TMapMode Mode;
    int32_t Dpi;
    double Value;
    int32_t Pixels; // UnitToPx(Value)
    int32_t Units; // PxToUnit(Value)
};

class OrvCanvasConversionTest : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(OrvCanvasConversionTest, RoundsHalvesToEven)
{
    const ConversionCase &c = GetParam();
    TOrvCanvas canvas(c.Mode, 8 * GiB);
    canvas.BeginDraw(100, 100, clNone, c.Dpi);
    ASSERT_TRUE(canvas.HasHandle());
    EXPECT_EQ(canvas.UnitToPx(c.Value), c.Pixels);
    EXPECT_EQ(canvas.PxToUnit(c.Value), c.Units);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    OrvCanvasConversionTest,
    ::testing::Values(
        // 127 dpi in tenths of a millimetre: half a pixel per unit, two units per pixel.
        ConversionCase {mmLoMetric, 127, 0, 0, 0}, // 0 px is 0 units: Round(0.5) is 0
        ConversionCase {mmLoMetric, 127, 1, 0, 2}, // 0.5 -> 0; 2.5 -> 2
        ConversionCase {mmLoMetric, 127, 3, 2, 6}, // 1.5 -> 2; 6.5 -> 6
        ConversionCase {mmLoMetric, 127, 5, 2, 10}, // 2.5 -> 2; 10.5 -> 10
        ConversionCase {mmLoMetric, 127, -1, 0, -2}, // -0.5 -> 0; -1.5 -> -2
        ConversionCase {mmLoMetric, 127, -3, -2, -6}, // -1.5 -> -2; -5.5 -> -6
        ConversionCase {mmLoMetric, 127, -5, -2, -10},
        // 508 dpi: two pixels per unit, half a unit per pixel.
        ConversionCase {mmLoMetric, 508, 1, 2, 1}, // 0.5 + 0.5 = 1
        ConversionCase {mmLoMetric, 508, 2, 4, 2}, // 1 + 0.5 = 1.5 -> 2
        ConversionCase {mmLoMetric, 508, 4, 8, 2}, // 2 + 0.5 = 2.5 -> 2
        ConversionCase {mmHiMetric, 1270, 3, 2, 6}, // 1.5 -> 2; 6.5 -> 6
        ConversionCase {mmPixel, 300, 7, 7, 8})); // the pixel unit adds its half too

TEST(OrvCanvas, SixHundredByHundredTenthsAt150DpiIsOneTileOf354By59Pixels)
{
    TOrvCanvas canvas(mmLoMetric);
    canvas.BeginDraw(600, 100, clNone, 150);
    ASSERT_TRUE(canvas.HasHandle());
    EXPECT_EQ(canvas.MaxPixelX(), 354);
    EXPECT_EQ(canvas.MaxPixelY(), 59);
    EXPECT_EQ(canvas.TileCount(), 1);
    EXPECT_EQ(canvas.Bitmap().size(), QSize(354, 59));
    EXPECT_EQ(canvas.Bitmap().format(), QImage::Format_RGB888);
}

TEST(OrvCanvas, ConvertsWithTheDrawingsOriginBothWays)
{
    TOrvCanvas canvas(mmLoMetric, 8 * GiB);
    // 254 dpi: a pixel per unit; the drawing starts at (100, 50).
    canvas.BeginDraw(100, 50, clNone, 254, 200, 300);
    ASSERT_TRUE(canvas.HasHandle());
    EXPECT_EQ(canvas.GetPt(TPoint {100, 50}), QPoint(0, 0));
    EXPECT_EQ(canvas.GetR(Rect(110, 60, 150, 90)), Rect(10, 10, 50, 40));
    TPoint back {10, 10};
    canvas.DPtoLP(back);
    // The "+ 0.5" of the way back: 10 px + 0.5 rounds to 10.
    EXPECT_EQ(back, (TPoint {110, 60}));
}

// ---------------------------------------------------------------------------------------------
// Tiles

struct TileCase
{
    uint64_t Memory;
    int32_t WidthPx;
    int32_t HeightPx;
    int64_t BufSize;
    int32_t TileSizeX;
    int32_t TileSizeY;
    int32_t HorzTiles;
    int32_t VertTiles;
    int32_t Passes; // tiles NextTile walks through
};

class OrvCanvasTileTest : public ::testing::TestWithParam<TileCase>
{
};

TEST_P(OrvCanvasTileTest, SplitsTheDrawingByTheMemoryBudget)
{
    const TileCase &c = GetParam();
    TOrvCanvas canvas(mmPixel, c.Memory);
    EXPECT_EQ(canvas.BufSize(), c.BufSize);
    canvas.BeginDraw(c.WidthPx, c.HeightPx, clNone, 96);
    ASSERT_TRUE(canvas.HasHandle());
    EXPECT_EQ(canvas.TileSizeX(), c.TileSizeX);
    EXPECT_EQ(canvas.TileSizeY(), c.TileSizeY);
    EXPECT_EQ(canvas.HorzTiles(), c.HorzTiles);
    EXPECT_EQ(canvas.VertTiles(), c.VertTiles);
    EXPECT_EQ(canvas.Bitmap().size(), QSize(c.TileSizeX, c.TileSizeY));
    QImage target(1, 1, QImage::Format_RGB32);
    QPainter painter(&target);
    int32_t passes = 0;
    do {
        ++passes;
        ASSERT_LE(passes, c.Passes) << "the walk over the tiles does not end";
    } while (canvas.NextTile(painter, mmPixel, false, false));
    EXPECT_EQ(passes, c.Passes);
}

INSTANTIATE_TEST_SUITE_P(
    Budgets,
    OrvCanvasTileTest,
    ::testing::Values(
        // 16 GiB read as 32 bits was 0: no budget, tiles of half a row, a walk without end.
        TileCase {16 * GiB, 1000, 1000, 512 * MiB, 1000, 1000, 1, 1, 1},
        // 5 GiB read as 32 bits was 1 GiB; the budget stays at what 32 bits allowed.
        TileCase {5 * GiB, 1000, 1000, 512 * MiB, 1000, 1000, 1, 1, 1},
        TileCase {2 * GiB, 1000, 1000, 256 * MiB, 1000, 1000, 1, 1, 1},
        // 750,000 bytes a tile: 1000 -> 500 -> 250 rows.
        TileCase {6000000, 1000, 1000, 750000, 1000, 250, 1, 5, 4},
        TileCase {6000000, 1000, 999, 750000, 1000, 249, 1, 5, 5},
        // Wider than 8191 pixels: halved to 5000 a column.
        TileCase {16 * GiB, 20000, 10, 512 * MiB, 5000, 10, 5, 1, 4},
        // A budget smaller than a row still leaves one row a tile.
        TileCase {0, 300, 40, 0, 300, 1, 1, 41, 40},
        TileCase {100, 300, 7, 12, 300, 1, 1, 8, 7}));

TEST(OrvCanvas, TileBudgetIsComputedIn64Bits)
{
    // 3 x 8191 x 100000 exceeds 32 bits; wrapped, the product looked small and the tile stayed
    // 2.4 GB large.
    TOrvCanvas canvas(mmPixel, 1 * GiB);
    canvas.BeginDraw(8191, 100000, clNone, 96);
    ASSERT_TRUE(canvas.HasHandle());
    EXPECT_EQ(canvas.TileSizeX(), 8191);
    EXPECT_EQ(canvas.TileSizeY(), 3125);
    EXPECT_LE(3 * int64_t(canvas.TileSizeX()) * canvas.TileSizeY(), canvas.BufSize());
    canvas.EndDraw();
    EXPECT_TRUE(canvas.Bitmap().isNull());
}

TEST(OrvCanvas, SystemMemoryGivesABudgetWithinTheLimit)
{
    TOrvCanvas canvas(mmPixel);
    EXPECT_GT(canvas.BufSize(), 0);
    EXPECT_LE(canvas.BufSize(), TOrvCanvas::MaxBufSize);
}

struct OpensNothingCase
{
    const char *Name;
    int32_t Width;
    int32_t Height;
    int32_t Dpi;
};

class OrvCanvasOpensNothingTest : public ::testing::TestWithParam<OpensNothingCase>
{
};

TEST_P(OrvCanvasOpensNothingTest, WithoutResolutionOrPixels)
{
    const OpensNothingCase &c = GetParam();
    TOrvCanvas canvas(mmLoMetric, 8 * GiB);
    canvas.BeginDraw(c.Width, c.Height, clNone, c.Dpi);
    EXPECT_FALSE(canvas.HasHandle()) << c.Name;
    EXPECT_EQ(canvas.OutCanvas(), nullptr);
    EXPECT_TRUE(canvas.Bitmap().isNull());
    QImage target(1, 1, QImage::Format_RGB32);
    QPainter painter(&target);
    EXPECT_FALSE(canvas.NextTile(painter, mmPixel, false, false));
    // Everything is skipped or reads as nothing.
    canvas.FillRect(Rect(0, 0, 10, 10), GdiRed);
    canvas.LineTo(10, 10);
    EXPECT_EQ(canvas.GetPixel(0, 0), clNone);
    EXPECT_EQ(canvas.TextWidth(QStringLiteral("Text")), 0);
    EXPECT_EQ(canvas.PenPos(), (TPoint {-1, -1}));
    EXPECT_EQ(canvas.IntersectClipRect(Rect(0, 0, 10, 10)), rrNullRegion);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         OrvCanvasOpensNothingTest,
                         ::testing::Values(OpensNothingCase {"resolution 0", 100, 100, 0},
                                           OpensNothingCase {"resolution -300", 100, 100, -300},
                                           OpensNothingCase {"width 0", 0, 100, 300},
                                           OpensNothingCase {"negative height", 100, -5, 300},
                                           // 1 unit at 100 dpi is 0.39 px: no pixel.
                                           OpensNothingCase {"no pixel", 1, 1, 100}));

// A drawing with fills, strokes, curves, clips and colour mixing, in units.
void PaintScene(TOrvCanvas &canvas)
{
    canvas.FillRect(Rect(50, 40, 700, 300), GdiYellow);
    canvas.UsePen(25, GdiBlue, cpsSolid);
    canvas.BeginPath();
    canvas.MoveTo(30, 30);
    canvas.PolylineTo({QPoint(900, 250), QPoint(120, 560)});
    canvas.PolyBezierTo({QPoint(400, 700), QPoint(800, 100), QPoint(950, 590)});
    canvas.EndPath();
    canvas.StrokePath();
    canvas.SetBrush(QBrush(QColor(0, 160, 0)));
    canvas.UsePen(0, GdiRed, cpsSolid);
    canvas.Ellipse(600, 350, 980, 590);
    canvas.Polygon({QPoint(100, 600), QPoint(300, 380), QPoint(500, 600)});
    canvas.SaveClipRgn();
    canvas.IntersectClipRect(Rect(200, 100, 400, 500), 30);
    canvas.FillRect(Rect(0, 0, 1000, 600), GdiRed);
    canvas.RestoreClipRgn();
    canvas.FillRect(Rect(650, 20, 950, 200), GdiBlue, 128);
}

QImage Rendered(uint64_t memory, int32_t dpi, TColor background, int32_t *tiles)
{
    TOrvCanvas canvas(mmLoMetric, memory);
    canvas.BeginDraw(1000, 600, background, dpi);
    QImage target(canvas.MaxPixelX(), canvas.MaxPixelY(), QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    *tiles = 0;
    do {
        ++*tiles;
        PaintScene(canvas);
    } while (canvas.NextTile(painter, mmPixel, false, false));
    canvas.EndDraw();
    return target;
}

TEST(OrvCanvas, DrawingInManyTilesEqualsOneTile)
{
    for (const TColor background : {clNone, TColor(0xC0E0FF)}) {
        int32_t oneTile = 0;
        int32_t manyTiles = 0;
        // 300 dpi: 1181 by 709 pixels; a budget of eight rows leaves tiles of five.
        const QImage whole = Rendered(8 * GiB, 300, background, &oneTile);
        const QImage tiled = Rendered(8 * 3 * 1181 * 8, 300, background, &manyTiles);
        ASSERT_EQ(oneTile, 1);
        ASSERT_GT(manyTiles, 50);
        ASSERT_EQ(whole.size(), QSize(1181, 709));
        int32_t differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += Pixel(whole, x, y) != Pixel(tiled, x, y);
        EXPECT_EQ(differing, 0) << "background " << background;
        // The scene reached the picture: yellow, blue, red and the tinted corner.
        EXPECT_EQ(Pixel(whole, 700, 300), QRgb(0xFFFFFF00));
        EXPECT_NE(Pixel(whole, 0, 0), QRgb(0xFF000000));
    }
}

TEST(OrvCanvas, TilesLandSideBySideOnAPixelTarget)
{
    // 20000 px wide: four columns of 5000 px; each tile paints its own column.
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(20000, 4, clNone, 96);
    QImage target(20000, 4, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    int32_t pass = 0;
    do {
        canvas.FillRect(Rect(pass * 5000 + 10, 0, pass * 5000 + 20, 4), GdiRed);
        ++pass;
    } while (canvas.NextTile(painter, mmPixel, false, false));
    painter.end();
    ASSERT_EQ(pass, 4);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(Pixel(target, column * 5000 + 15, 2), test::Red) << column;
        EXPECT_EQ(Pixel(target, column * 5000 + 5, 2), test::White) << column;
    }
}

TEST(OrvCanvas, EndDrawCopiesTheTileIntoTheTargetRectangle)
{
    TOrvCanvas canvas(mmLoMetric, 8 * GiB);
    canvas.BeginDraw(600, 100, GdiYellow, 150);
    canvas.FillRect(Rect(0, 0, 300, 100), GdiRed);
    QImage target(400, 100, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        QPainter painter(&target);
        canvas.EndDraw(painter, QRect(10, 20, 354, 59));
    }
    EXPECT_FALSE(canvas.HasHandle());
    EXPECT_EQ(Pixel(target, 9, 30), test::Black);
    EXPECT_EQ(Pixel(target, 10, 20), test::Red);
    EXPECT_EQ(Pixel(target, 300, 78), QRgb(0xFFFFFF00));
    EXPECT_EQ(Pixel(target, 300, 79), test::Black);
}

TEST(OrvCanvas, GreyTilesAndTurnedTiles)
{
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(40, 20, clNone, 96);
    canvas.FillRect(Rect(0, 0, 10, 5), GdiRed);
    QImage target(40, 20, QImage::Format_RGB32);
    {
        QPainter painter(&target);
        EXPECT_FALSE(canvas.NextTile(painter, mmPixel, true, true));
    }
    // Turned by 180 degrees: the top-left corner lands bottom right, in grey.
    const QRgb corner = Pixel(target, 35, 17);
    EXPECT_EQ(qRed(corner), qGreen(corner));
    EXPECT_EQ(qGreen(corner), qBlue(corner));
    EXPECT_LT(qRed(corner), 128);
    EXPECT_EQ(Pixel(target, 2, 2), test::White);
}

// ---------------------------------------------------------------------------------------------
// Printing

TEST(OrvCanvas, PrintTurnedPutsTheDrawingUpsideDownInItsRectangle)
{
    // A page at 254 dpi: a pixel per tenth of a millimetre.
    for (const bool turned : {false, true}) {
        QImage page = Device(300, 200, 254);
        QPainter printer(&page);
        printer.setPen(QPen(Qt::green));
        const QTransform before = printer.transform();
        TOrvCanvas canvas(mmLoMetric, 8 * GiB);
        canvas.BeginPrint(printer, Rect(50, 40, 250, 140), turned);
        ASSERT_TRUE(canvas.HasHandle());
        EXPECT_TRUE(canvas.DirectPrint());
        EXPECT_EQ(canvas.OutDPI(), 254);
        // The drawing's own coordinates: a blue block top left, 40 by 20.
        canvas.FillRect(Rect(60, 50, 100, 70), GdiBlue);
        // Clipped to the output rectangle.
        canvas.FillRect(Rect(0, 0, 49, 300), GdiRed);
        canvas.EndPrint();
        EXPECT_FALSE(canvas.HasHandle());
        EXPECT_EQ(printer.transform(), before);
        EXPECT_FALSE(printer.hasClipping());
        EXPECT_EQ(printer.pen().color(), QColor(Qt::green));
        printer.end();
        if (turned) {
            EXPECT_EQ(Pixel(page, 70, 55), test::White);
            // Pixel x goes to 50 + 250 - 1 - x.
            EXPECT_EQ(Pixel(page, 299 - 60 - 5, 179 - 50 - 5), test::Blue);
            EXPECT_EQ(Pixel(page, 299 - 60, 179 - 50), test::Blue);
            EXPECT_EQ(Pixel(page, 299 - 100, 179 - 50), test::White);
        } else {
            EXPECT_EQ(Pixel(page, 70, 55), test::Blue);
            EXPECT_EQ(Pixel(page, 60, 50), test::Blue);
            EXPECT_EQ(Pixel(page, 100, 50), test::White);
            EXPECT_EQ(Pixel(page, 230, 120), test::White);
        }
        // The output rectangle is outlined in red; nothing lands outside it.
        EXPECT_EQ(Pixel(page, 50, 100), test::Red);
        EXPECT_EQ(Pixel(page, 249, 100), test::Red);
        EXPECT_EQ(Pixel(page, 20, 100), test::White);
    }
}

TEST(OrvCanvas, PrintWithoutResolutionOrSizeOpensNothing)
{
    QImage page = Device(100, 100, 254);
    QPainter printer(&page);
    TOrvCanvas canvas(mmLoMetric, 8 * GiB);
    canvas.BeginPrint(printer, 0, 80, false);
    EXPECT_FALSE(canvas.HasHandle());
    canvas.EndPrint();
    printer.end();
    EXPECT_EQ(Pixel(page, 0, 0), test::White);
}

// ---------------------------------------------------------------------------------------------
// Clipping

TEST(OrvCanvas, RestoringAClipSavedWithoutClipLeavesNoClipping)
{
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(100, 100, clNone, 96);
    canvas.SaveClipRgn();
    EXPECT_EQ(canvas.IntersectClipRect(Rect(10, 10, 20, 20)), rrSimpleRegion);
    canvas.FillRect(Rect(0, 0, 100, 100), GdiRed);
    EXPECT_EQ(canvas.GetPixel(15, 15), GdiRed);
    EXPECT_EQ(canvas.GetPixel(50, 50), 0xFFFFFF);
    canvas.RestoreClipRgn();
    EXPECT_EQ(canvas.SavedClipRgnCount(), 0);
    EXPECT_FALSE(canvas.Handle()->hasClipping());
    canvas.FillRect(Rect(0, 0, 100, 100), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(50, 50), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(99, 99), GdiBlue);
}

TEST(OrvCanvas, ClipStackRestoresEachLevel)
{
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(100, 100, clNone, 96);
    canvas.IntersectClipRect(Rect(0, 0, 50, 100));
    canvas.SaveClipRgn();
    canvas.IntersectClipRect(Rect(0, 0, 100, 50));
    canvas.SaveClipRgn();
    EXPECT_EQ(canvas.IntersectClipRect(Rect(60, 60, 90, 90)), rrNullRegion);
    canvas.FillRect(Rect(0, 0, 100, 100), GdiRed);
    EXPECT_EQ(canvas.GetPixel(10, 10), 0xFFFFFF);
    canvas.RestoreClipRgn();
    canvas.FillRect(Rect(0, 0, 100, 100), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(10, 10), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(10, 60), 0xFFFFFF);
    canvas.RestoreClipRgn();
    canvas.FillRect(Rect(0, 0, 100, 100), GdiYellow);
    EXPECT_EQ(canvas.GetPixel(10, 60), GdiYellow);
    EXPECT_EQ(canvas.GetPixel(10, 10), GdiYellow);
    EXPECT_EQ(canvas.GetPixel(60, 10), 0xFFFFFF);
    // Popping an empty stack changes nothing.
    canvas.RestoreClipRgn();
    EXPECT_TRUE(canvas.Handle()->hasClipping());
}

TEST(OrvCanvas, TurnedClipRectangleIsTurnedAgainstTheAngle)
{
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(100, 100, clNone, 96);
    // A 80 by 10 bar about (50, 50) turned by minus 90 degrees stands upright.
    canvas.IntersectClipRect(Rect(10, 45, 90, 55), 90);
    canvas.FillRect(Rect(0, 0, 100, 100), GdiRed);
    EXPECT_EQ(canvas.GetPixel(50, 15), GdiRed);
    EXPECT_EQ(canvas.GetPixel(50, 85), GdiRed);
    EXPECT_EQ(canvas.GetPixel(15, 50), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(85, 50), 0xFFFFFF);
}

TEST(OrvCanvas, TurnedRectangleCornersInOrder)
{
    EXPECT_EQ(TOrvCanvas::TurnedRect(Rect(0, 0, 20, 10), 90, true),
              (QList<QPoint> {QPoint(15, -5), QPoint(15, 15), QPoint(5, 15), QPoint(5, -5),
                              QPoint(15, -5)}));
    EXPECT_EQ(TOrvCanvas::TurnedRect(Rect(0, 0, 20, 10), 0, false),
              (QList<QPoint> {QPoint(0, 0), QPoint(20, 0), QPoint(20, 10), QPoint(0, 10)}));
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(OrvCanvas, PathStrokedWithAPenInUnits)
{
    // 508 dpi: two pixels per tenth of a millimetre; a pen of 5 units is 10 pixels wide.
    TOrvCanvas canvas(mmLoMetric, 8 * GiB);
    canvas.BeginDraw(100, 100, clNone, 508);
    canvas.UsePen(5, GdiRed, PenEndCapFlat | PenJoinMiter);
    canvas.BeginPath();
    canvas.MoveTo(10, 50);
    canvas.LineTo(90, 50);
    canvas.EndPath();
    // Nothing is drawn while the path is built.
    EXPECT_EQ(canvas.GetPixel(100, 100), 0xFFFFFF);
    canvas.StrokePath();
    EXPECT_EQ(canvas.GetPixel(100, 96), GdiRed);
    EXPECT_EQ(canvas.GetPixel(100, 103), GdiRed);
    EXPECT_EQ(canvas.GetPixel(100, 93), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(100, 107), 0xFFFFFF);
    // Flat caps end at the path's ends.
    EXPECT_EQ(canvas.GetPixel(17, 100), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(22, 100), GdiRed);
}

TEST(OrvCanvas, TintMixesOnlyInsideTheTile)
{
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(50, 50, clNone, 96);
    canvas.SetPen(QPen(Qt::black));
    // Half over the edge; the part outside the tile is left alone.
    canvas.FillRect(Rect(40, -10, 80, 10), GdiRed, 128);
    const TColor mixed = canvas.GetPixel(45, 5);
    EXPECT_EQ(mixed & 0xFF, 0xFF);
    EXPECT_NEAR((mixed >> 8) & 0xFF, 127, 1);
    EXPECT_EQ(canvas.GetPixel(39, 5), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(45, 10), 0xFFFFFF);
    // The painter goes on with its pen after the mixing.
    EXPECT_EQ(canvas.Pen().color(), QColor(Qt::black));
    canvas.FillRect(Rect(0, 0, 10, 10), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(5, 5), GdiBlue);
}

TEST(OrvCanvas, FontSizedByPointsAtTheResolution)
{
    TOrvCanvas canvas(mmLoMetric, 8 * GiB);
    canvas.BeginDraw(500, 200, clNone, 300);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    canvas.SetFont(font);
    // 12 points at 300 dpi: 50 pixels.
    EXPECT_EQ(canvas.Font().pixelSize(), 50);
    canvas.ResizeFont(7.2);
    EXPECT_EQ(canvas.Font().pixelSize(), 30);
    EXPECT_GT(canvas.TextWidth(QStringLiteral("Kalender")), 0);
}

TEST(OrvCanvas, BitmapFillTilesAtNinetySixDpi)
{
    // A 4 by 4 picture at 96 dpi covers 8 by 8 pixels at 192 dpi: red top left, blue elsewhere.
    QImage tile(4, 4, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        tile.setPixel(p, qRgb(255, 0, 0));
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(40, 40, clNone, 192);
    canvas.BitmapFill(Rect(8, 8, 28, 28), tile);
    EXPECT_EQ(canvas.GetPixel(9, 9), GdiRed);
    EXPECT_EQ(canvas.GetPixel(14, 14), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(17, 17), GdiRed);
    EXPECT_EQ(canvas.GetPixel(25, 25), GdiRed);
    EXPECT_EQ(canvas.GetPixel(7, 7), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(28, 28), 0xFFFFFF);
    EXPECT_FALSE(canvas.Handle()->hasClipping());
}

TEST(OrvCanvas, HairlinesCoverThePlatformsPixels)
{
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(40, 40, clNone, 96);
    canvas.UsePen(1, GdiRed, cpsSolid);
    canvas.SetBrush(QBrush(Qt::blue));
    // The outline runs on the first and the last pixel inside the rectangle.
    canvas.Rectangle(10, 10, 20, 16);
    for (const QPoint p : {QPoint(10, 10), QPoint(19, 10), QPoint(19, 15), QPoint(10, 15)})
        EXPECT_EQ(canvas.GetPixel(p.x(), p.y()), GdiRed) << p.x() << "," << p.y();
    EXPECT_EQ(canvas.GetPixel(15, 12), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(20, 12), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(15, 16), 0xFFFFFF);
    // A line leaves its last pixel out.
    canvas.MoveTo(5, 30);
    canvas.LineTo(15, 30);
    EXPECT_EQ(canvas.GetPixel(5, 30), GdiRed);
    EXPECT_EQ(canvas.GetPixel(14, 30), GdiRed);
    EXPECT_EQ(canvas.GetPixel(15, 30), 0xFFFFFF);
    EXPECT_EQ(canvas.PenPos(), (TPoint {15, 30}));
}

struct UnitTargetCase
{
    TMapMode TargetMode;
    double TargetScale; // target device pixels per target unit
};

class OrvCanvasUnitTargetTest : public ::testing::TestWithParam<UnitTargetCase>
{
};

TEST_P(OrvCanvasUnitTargetTest, TileLandsAtItsPlaceInUnits)
{
    // 254 dpi: a pixel per tenth of a millimetre; the drawing covers (100, 50) to (300, 150).
    TOrvCanvas canvas(mmLoMetric, 8 * GiB);
    canvas.BeginDraw(100, 50, GdiRed, 254, 100, 200);
    QImage target(200, 100, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        painter.scale(GetParam().TargetScale, GetParam().TargetScale);
        EXPECT_FALSE(canvas.NextTile(painter, GetParam().TargetMode, false, false));
    }
    // Half a pixel per tenth of a millimetre on the target: (50, 25) to (150, 75).
    EXPECT_EQ(Pixel(target, 50, 25), test::Red);
    EXPECT_EQ(Pixel(target, 149, 74), test::Red);
    EXPECT_EQ(Pixel(target, 49, 30), test::White);
    EXPECT_EQ(Pixel(target, 150, 74), test::White);
    EXPECT_EQ(Pixel(target, 100, 75), test::White);
}

INSTANTIATE_TEST_SUITE_P(Modes,
                         OrvCanvasUnitTargetTest,
                         ::testing::Values(UnitTargetCase {mmLoMetric, 0.5},
                                           UnitTargetCase {mmHiMetric, 0.05}));

TEST(OrvCanvas, RotatedBitmapTurnsClockwiseAboutItsCentre)
{
    // Red on the left, blue on the right; turned by 90 degrees the red half is on top.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(100, 100, clNone, 96);
    canvas.DrawRotateBitmap(TPoint {50, 50}, picture, clNone, false, 90);
    EXPECT_EQ(canvas.GetPixel(50, 43), GdiRed);
    EXPECT_EQ(canvas.GetPixel(50, 57), GdiBlue);
    // Nothing outside the turned picture.
    EXPECT_EQ(canvas.GetPixel(40, 50), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(50, 35), 0xFFFFFF);
    EXPECT_FALSE(canvas.Handle()->hasClipping());
}

TEST(OrvCanvas, TransparentBitmapLeavesItsKeyColourOut)
{
    // White with a red middle; clDefault takes the bottom-left pixel (white) as transparent.
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    TOrvCanvas canvas(mmPixel, 8 * GiB);
    canvas.BeginDraw(40, 40, GdiBlue, 96);
    canvas.DrawTransparentBitmap(Rect(10, 10, 30, 30), picture, clDefault, true);
    EXPECT_EQ(canvas.GetPixel(12, 12), GdiBlue);
    EXPECT_EQ(canvas.GetPixel(20, 20), GdiRed);
    canvas.DrawTransparentBitmap(Rect(0, 0, 5, 5), picture, clDefault, false);
    // Without transparency the picture is copied unscaled.
    EXPECT_EQ(canvas.GetPixel(1, 1), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(9, 9), 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(5, 5), GdiRed);
}

TEST(OrvCanvas, AbsurdValuesStayInside32Bits)
{
    TOrvCanvas canvas(mmHiMetric, 8 * GiB);
    canvas.BeginDraw(1000, 1000, clNone, 2540);
    EXPECT_EQ(canvas.UnitToPx(std::nan("")), 0);
    EXPECT_EQ(canvas.UnitToPx(1e300), INT32_MAX);
    EXPECT_EQ(canvas.UnitToPx(-1e300), INT32_MIN);
    // The widest rectangle still covers the tile, and nothing overflows on the way.
    canvas.FillRect(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), GdiRed);
    EXPECT_EQ(canvas.GetPixel(0, 0), GdiRed);
    EXPECT_EQ(canvas.GetPixel(999, 999), GdiRed);
    canvas.UsePen(INT32_MAX, GdiBlue, cpsSolid);
    canvas.MoveTo(INT32_MIN, 0);
    canvas.LineTo(INT32_MAX, 0);
}

} // namespace orvcanvas_test
} // namespace opv
