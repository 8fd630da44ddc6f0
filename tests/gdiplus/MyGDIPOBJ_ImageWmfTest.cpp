/*
 * Builds Windows metafiles in memory, plays them onto a white bitmap and compares the result with
 * pixel positions worked out by hand. Most cases are table entries holding a function that appends
 * records to a fresh 100 x 100 picture; the parameterised tests run that function, take the bytes
 * and draw them. Text cases measure the box of dark pixels, brush cases count colours, and damage
 * cases check what is still drawn around a broken record. Objects take numbered slots in the order
 * they are created, so the order of the pen, brush, font and palette calls decides what a later
 * Select means. The last test lays the same pictures out on one sheet for viewing.
 */
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include "base/MemoryStream.h"
#include "support/TestEnvironment.h"
#include "support/WmfWriter.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

using test::TWmfPoint;
using test::TWmfWriter;
using test::WmfRgb;

// Colour references keep red in the lowest byte, the reverse of the pixel values read back from an
// image; pass them through Argb before comparing with a pixel.
constexpr uint32_t Red = WmfRgb(255, 0, 0);
constexpr uint32_t Green = WmfRgb(0, 160, 0);
constexpr uint32_t Blue = WmfRgb(0, 0, 255);
constexpr uint32_t Yellow = WmfRgb(255, 255, 0);
constexpr uint32_t Black = WmfRgb(0, 0, 0);
constexpr uint32_t WhiteRef = WmfRgb(255, 255, 255);

// The same white as WhiteRef, but as an opaque pixel value: Draw clears the bitmap with it, so it
// also stands for "nothing was painted here".
constexpr ARGB White = 0xFFFFFFFF;

// Swaps the red and blue bytes and sets full alpha: Blue, 0x00FF0000, becomes 0xFF0000FF, while
// the green byte keeps its place. The top byte of the reference is dropped, so a palette index
// reference such as 0x01000001 cannot be converted here.
ARGB Argb(uint32_t colorRef)
{
    return 0xFF000000u | (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) | (colorRef >> 16 & 0xFF);
}

// Record functions the writer has no helper for.
constexpr uint16_t ArcRecord = 0x0817;
constexpr uint16_t PieRecord = 0x081A;
constexpr uint16_t ChordRecord = 0x0830;
constexpr uint16_t SelectPaletteRecord = 0x0234;

// 100 x 100 logical units at 96 per inch: one unit per pixel when drawn at 100 x 100.
TWmfWriter Picture()
{
    TWmfWriter writer;
    writer.Placeable(0, 0, 100, 100, 96);
    return writer;
}

// Slots 0..2: no pen, a brush, another brush.
TWmfWriter PictureWithBrushes(uint32_t first, uint32_t second)
{
    TWmfWriter writer = Picture();
    // Pen style 5 is the null pen, so shapes have no outline and their pixels show the brush
    // alone. The first brush ends up selected; the second waits in slot 2 for the test to switch
    // to it.
    writer.Pen(5, 0, 0).Brush(0, first).Brush(0, second).Select(0).Select(1);
    return writer;
}

// The picture drawn over white; for damaged bytes nothing is expected but that it ends.
QImage Draw(const QByteArray &wmf, int width = 100, int height = 100, bool valid = true)
{
    // The stream is declared before the metafile, so it outlives it.
    TMemoryStream stream(wmf);
    TGPMetafile metafile(&stream);
    if (valid) {
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. With valid
        // set to false neither status is looked at.
        EXPECT_EQ(metafile.GetLastStatus(), Ok);
    }
    TGPBitmap bitmap(width, height);
    {
        // The inner scope destroys the graphics object before the bitmap is read below.
        TGPGraphics graphics(&bitmap);
        graphics.Clear(White);
        const Status status
            = graphics.DrawImage(&metafile, 0.0f, 0.0f, float(width), float(height));
        if (valid) {
            EXPECT_EQ(status, Ok);
        }
    }
    // A fixed unpremultiplied format lets pixel values be compared directly with the ARGB
    // constants.
    return bitmap.ToQImage().convertToFormat(QImage::Format_ARGB32);
}

// The position must lie inside the image; QImage::pixel gives no meaningful colour outside it.
ARGB PixelOf(const QImage &image, int x, int y)
{
    return image.pixel(x, y);
}

// The box of the dark pixels: where the text went.
QRect InkBox(const QImage &image)
{
    // Starts as a null rectangle, which uniting replaces by the first dark pixel's square. An
    // image without ink therefore returns a null box, and callers should check isNull() before
    // using its edges. The limit of 100 drops pale antialiased edges, so boxes may be a pixel
    // tight. Pure red (grey 87) and blue (39) count as ink too, yellow (215) does not.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Counts exact matches, so antialiased blends between two colours belong to neither.
int CountColour(const QImage &image, ARGB colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

struct TPixel
{
    int x;
    int y;
    ARGB colour;
};

// One drawing with its expected pixels. The name becomes part of the test name, so it must consist
// of letters, digits or underscores and be unique within its list. The function gets a writer that
// already holds the picture's header.
struct TPictureCase
{
    const char *name;
    std::function<void(TWmfWriter &)> records;
    std::vector<TPixel> pixels;
};

std::vector<TPictureCase> PictureCases()
{
    const ARGB red = Argb(Red);
    const ARGB green = Argb(Green);
    const ARGB blue = Argb(Blue);
    return {
        {"RectangleFillsInsideItsPen",
         [](TWmfWriter &w) {
             // The pen is centred on the outline: 6 wide on the edge at 20, it covers about 17 to
             // 23. So 20 and 21 are red while 10 is still white.
             w.Pen(0, 6, Red).Brush(0, Blue).Select(0).Select(1).Rectangle(20, 20, 80, 80);
         },
         {{50, 50, blue},
          {20, 50, red},
          {80, 50, red},
          {50, 21, red},
          {10, 50, White},
          {50, 10, White}}},
        {"EllipseLeavesItsCorners",
         [](TWmfWriter &w) {
             // Radius 40 around (50, 50). The corner point (14, 14) lies about 51 from the centre
             // and stays white; (50, 12) lies 38 away and is filled.
             w.Pen(5, 0, 0).Brush(0, Green).Select(0).Select(1).Ellipse(10, 10, 90, 90);
         },
         {{50, 50, green}, {50, 12, green}, {88, 50, green}, {14, 14, White}, {86, 86, White}}},
        {"RoundRectRoundsItsCorners",
         [](TWmfWriter &w) {
             // A corner ellipse of 40 x 40 has radius 20, centred at (30, 30) for the top left
             // corner. (11, 11) is about 27 from there and is cut off, while (50, 11) lies on the
             // straight part.
             w.Pen(5, 0, 0).Brush(0, Green).Select(0).Select(1).RoundRect(10, 10, 90, 90, 40, 40);
         },
         {{11, 11, White}, {88, 88, White}, {50, 11, green}, {11, 50, green}, {50, 50, green}}},
        {"PolygonFillsTheTriangle",
         [](TWmfWriter &w) {
             // At y 20 the triangle is just 45 to 55 wide, so both upper test points are well
             // outside.
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1).Polygon(
                 {{10, 90}, {50, 10}, {90, 90}});
         },
         {{50, 70, blue}, {15, 20, White}, {85, 20, White}}},
        {"PolyPolygonAlternateLeavesTheHole",
         [](TWmfWriter &w) {
             // Mode 1 is the alternate rule: a ray from (50, 50) crosses two outlines, an even
             // number, so the inner square stays open.
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1).PolyFillMode(1).PolyPolygon(
                 {{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                  {{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
         },
         {{20, 20, blue}, {50, 50, White}}},
        {"PolyPolygonWindingFillsTheHole",
         [](TWmfWriter &w) {
             // Mode 2 is the winding rule. Both squares run in the same direction, so the winding
             // number in the middle is 2 rather than 0 and it is filled. Reversing one point list
             // would open the hole again.
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1).PolyFillMode(2).PolyPolygon(
                 {{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                  {{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
         },
         {{20, 20, blue}, {50, 50, blue}}},
        {"PieTakesTheQuadrantCounterClockwise",
         [](TWmfWriter &w) {
             // The two last points give the start and end directions from the centre: from the
             // right to the top, counterclockwise, which is the upper right quadrant. Swapping
             // them would fill the other three.
             w.Pen(5, 0, 0).Brush(0, Red).Select(0).Select(1).ArcLike(PieRecord, 10, 10, 90, 90,
                                                                      {90, 50}, {50, 10});
         },
         {{70, 30, red}, {30, 30, White}, {30, 70, White}, {70, 70, White}}},
        {"ChordCutsAlongItsChord",
         [](TWmfWriter &w) {
             // The chord from (90, 50) to (50, 10) is the line x - y = 40. (75, 25) gives 50 and
             // lies on the filled side; (60, 40) gives 20, which a pie would have filled.
             w.Pen(5, 0, 0).Brush(0, Red).Select(0).Select(1).ArcLike(ChordRecord, 10, 10, 90, 90,
                                                                      {90, 50}, {50, 10});
         },
         {{75, 25, red}, {60, 40, White}, {30, 70, White}}},
        {"ArcDrawsOnlyItsCurve",
         [](TWmfWriter &w) {
             // (78, 22) lies 39.6 from the centre, on the curve of radius 40. (70, 30) is inside
             // the quadrant and shows that nothing is filled and no straight edge is drawn.
             w.Pen(0, 5, Red).Select(0).ArcLike(ArcRecord, 10, 10, 90, 90, {90, 50}, {50, 10});
         },
         {{78, 22, red}, {50, 50, White}, {22, 78, White}, {70, 30, White}}},
        {"PolylineAndLineToDrawLines",
         [](TWmfWriter &w) {
             w.Pen(0, 4, Red)
                 .Select(0)
                 .Polyline({{10, 20}, {90, 20}})
                 .MoveTo(10, 60)
                 .LineTo(90, 60);
         },
         {{50, 20, red}, {50, 60, red}, {50, 40, White}, {5, 60, White}}},
        {"NopMixLeavesThePictureAlone",
         [](TWmfWriter &w) {
             // Mix mode 11 leaves the destination unchanged, so both the pen and the brush must
             // have no effect although they are selected.
             w.Pen(0, 4, Red).Brush(0, Blue).Select(0).Select(1).Rop2(11).Rectangle(10, 10, 90, 90);
         },
         {{50, 50, White}, {10, 50, White}}},
        {"NullPenAndBrushDrawNothing",
         [](TWmfWriter &w) {
             // Pen style 5 and brush style 1 are the null styles; the width and the colours given
             // with them must be ignored.
             w.Pen(5, 9, Red).Brush(1, Blue).Select(0).Select(1).Rectangle(10, 10, 90, 90);
         },
         {{50, 50, White}, {10, 50, White}}},
        {"DeletedSlotIsTakenFirst",
         [](TWmfWriter &w) {
             // Slots: red 0, green 1, the pen 2; red deleted, blue takes 0 rather than 3.
             w.Brush(0, Red).Brush(0, Green).Pen(5, 0, 0).Select(2).Delete(0).Brush(0, Blue);
             w.Select(0).Rectangle(0, 0, 50, 100).Select(1).Rectangle(50, 0, 100, 100);
         },
         {{25, 50, blue}, {75, 50, green}}},
        {"RestoreDcGoesBackOneState",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Red).Brush(0, Green).Select(0).Select(1);
             // Green is selected after the save, so a restore that did nothing would leave green
             // in the middle.
             w.SaveDC().Select(2).RestoreDC(-1).Rectangle(10, 10, 90, 90);
         },
         {{50, 50, red}}},
        {"RestoreDcGoesBackToANumberedState",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Red).Brush(0, Green).Brush(0, Blue).Select(0).Select(1);
             // State 1 holds the red brush, state 2 the green one, and blue is selected last.
             // Going back to state 1 also discards state 2, which the second restore then relies
             // on: were state 2 still there, the result would be green.
             w.SaveDC().Select(2).SaveDC().Select(3).RestoreDC(1);
             // Nothing is left to restore: the red brush stays.
             w.RestoreDC(-1).Rectangle(10, 10, 90, 90);
         },
         {{50, 50, red}}},
        {"IntersectClipKeepsTheLeftHalf",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // The points at 48 and 52 pin the clip edge at 50 to within two pixels on either
             // side.
             w.IntersectClipRect(0, 0, 50, 100).Rectangle(0, 0, 100, 100);
         },
         {{25, 50, blue}, {48, 50, blue}, {52, 50, White}, {75, 50, White}}},
        {"ExcludeClipCutsAHole",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             w.ExcludeClipRect(40, 40, 60, 60).Rectangle(0, 0, 100, 100);
         },
         {{50, 50, White}, {20, 20, blue}, {65, 50, blue}}},
        {"RestoreDcBringsBackTheClip",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // The clip belongs to the saved state. If it survived the restore, the middle would
             // stay white.
             w.SaveDC().IntersectClipRect(0, 0, 10, 10).RestoreDC(-1).Rectangle(0, 0, 100, 100);
         },
         {{50, 50, blue}}},
        {"SelectingNoRegionClearsTheClip",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // Slot 40 holds no object, and selecting it as a region is expected to lift the clip
             // rather than keep the 10 x 10 one.
             w.IntersectClipRect(0, 0, 10, 10).SelectClipRegion(40).Rectangle(0, 0, 100, 100);
         },
         {{50, 50, blue}}},
        {"WindowExtentScales",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // 50 units over 100 pixels double everything: 10..20 becomes 20..40. (15, 15) would
             // be blue if the extent were ignored.
             w.WindowOrg(0, 0).WindowExt(50, 50).Rectangle(10, 10, 20, 20);
         },
         {{30, 30, blue}, {22, 38, blue}, {15, 15, White}, {45, 45, White}}},
        {"WindowOriginShifts",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // Pixel = unit + 10, so the square 0..20 lands on 10..30 and (5, 5) stays white.
             w.WindowOrg(-10, -10).WindowExt(100, 100).Rectangle(0, 0, 20, 20);
         },
         {{20, 20, blue}, {5, 5, White}, {35, 35, White}}},
        {"ViewportExtentScales",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // 100 window units on 50 viewport units halve the picture: 20..80 becomes 10..40,
             // leaving (60, 60) white.
             w.WindowExt(100, 100).ViewportExt(50, 50).Rectangle(20, 20, 80, 80);
         },
         {{30, 30, blue}, {60, 60, White}, {5, 5, White}}},
        {"IsotropicKeepsTheAspect",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // Mode 7 is isotropic. The extents alone would give factors of 0.5 across and 1 down;
             // the smaller one has to serve both, which puts 100..180 on 50..90 in each direction.
             // With separate factors the square would fall below the picture.
             w.MapMode(7).WindowExt(200, 100).Rectangle(100, 100, 180, 180);
         },
         {{70, 70, blue}, {70, 30, White}, {30, 70, White}}},
        {"NegativeExtentTurnsYUp",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // Pixel y = 100 - y, so 10..30 lands on 70..90, near the lower edge.
             w.WindowOrg(0, 100).WindowExt(100, -100).Rectangle(10, 10, 30, 30);
         },
         {{20, 80, blue}, {20, 20, White}}},
        {"LoMetricCountsTenthsOfMillimetresUpwards",
         [](TWmfWriter &w) {
             // 96 pixels per inch: 254 units are 96 pixels, and y grows upwards.
             w.Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
             // 26 units are 9.8 pixels and 127 units are 48, so the square covers about 10..48.
             // The y values are negative because they must lie below the origin to be visible.
             w.MapMode(2).Rectangle(26, -26, 127, -127);
         },
         {{30, 30, blue}, {12, 46, blue}, {60, 60, White}, {5, 5, White}}},
        {"PieTurnsCounterClockwiseOnTheDeviceWhenYIsUp",
         [](TWmfWriter &w) {
             w.Pen(5, 0, 0).Brush(0, Red).Select(0).Select(1);
             w.WindowOrg(0, 100).WindowExt(100, -100);
             // Logical (50, 90) is device (50, 10), so the pie is again the upper right quadrant
             // as seen. Taking the direction in logical units instead would sweep the other way
             // round.
             w.ArcLike(PieRecord, 10, 10, 90, 90, {90, 50}, {50, 90});
         },
         {{70, 30, red}, {70, 70, White}, {30, 30, White}}},
        {"BlitWithoutPictureFillsWithTheBrush",
         [](TWmfWriter &w) {
             // Raster operation "pattern copy", source height, width, y, x, a reserved word,
             // then the destination's height, width, y, x.
             w.Brush(0, Blue).Select(0).Words(0x0B41,
                                              {0x0021, 0x00F0, 0, 0, 0, 0, 0, 80, 80, 10, 10});
         },
         {{50, 50, blue}, {12, 88, blue}, {5, 5, White}, {95, 50, White}}},
        {"PatBltFillsWithTheBrush",
         [](TWmfWriter &w) {
             // The raster operation comes first, low word before high word, followed by height,
             // width, y and x.
             w.Brush(0, Blue).Select(0).Words(0x061D, {0x0021, 0x00F0, 50, 50, 0, 0});
         },
         {{25, 25, blue}, {75, 75, White}}},
        {"PaletteIndexTakesThePaletteColour",
         [](TWmfWriter &w) {
             w.Palette({Red, Green}).Words(SelectPaletteRecord, {0});
             // The palette occupies slot 0, which moves the pen to 1 and the brush to 2. A top
             // byte of 1 marks the colour as a palette index; index 1 is the second entry, green.
             w.Pen(5, 0, 0).Brush(0, 0x01000001).Select(1).Select(2).Rectangle(10, 10, 90, 90);
         },
         {{50, 50, green}}},
    };
}

// Carries no state of its own. It is instantiated twice, with the record cases here and with the
// bitmap cases further down, so a change to its test body affects both lists.
class WmfPictureTest : public ::testing::TestWithParam<TPictureCase>
{
};

// Colours must match exactly, so test points have to stay clear of antialiased edges. EXPECT lets
// one run report each wrong pixel of a picture.
TEST_P(WmfPictureTest, DrawsTheKnownPixels)
{
    TWmfWriter writer = Picture();
    GetParam().records(writer);
    const QImage image = Draw(writer.Bytes());
    for (const TPixel &pixel : GetParam().pixels)
        EXPECT_EQ(PixelOf(image, pixel.x, pixel.y), pixel.colour)
            << "at " << pixel.x << ", " << pixel.y;
}

// The generator turns the case name into the test name; otherwise gtest would number the cases.
INSTANTIATE_TEST_SUITE_P(Records,
                         WmfPictureTest,
                         ::testing::ValuesIn(PictureCases()),
                         [](const ::testing::TestParamInfo<TPictureCase> &info) {
                             return std::string(info.param.name);
                         });

// ----- text -----

QImage DrawText(const std::function<void(TWmfWriter &)> &records)
{
    TWmfWriter writer = Picture();
    // Transparent background and black text are set first, so that InkBox sees the glyphs alone.
    // The case's records come later and may override both. No object has been created yet, so the
    // case's first font is slot 0.
    writer.BkMode(1).TextColor(Black);
    records(writer);
    return Draw(writer.Bytes());
}

TEST(WmfText, TextOutDrawsItsCharactersBelowTheTopLeftPoint)
{
    const QRect box = InkBox(
        DrawText([](TWmfWriter &w) { w.Font(-30, "Arial").Select(0).TextOut(10, 20, "HH"); }));
    ASSERT_FALSE(box.isNull());
    // The capital stands on the baseline, an ascent (0.905 em) below the reference point, and
    // reaches up by its cap height (0.69 em).
    EXPECT_NEAR(box.bottom(), 20 + 0.905 * 30, 2.0);
    // For 30 pixels the baseline falls at 47.15 and the top of the capitals at 26.45. The left
    // edge allows for the side bearing of the H, about 0.08 em or 2.4 pixels.
    EXPECT_NEAR(box.top(), 20 + (0.905 - 0.69) * 30, 2.0);
    EXPECT_NEAR(box.left(), 10 + 0.08 * 30, 2.5);
    // One H is narrower than its em of 30, so a wider box means both letters were drawn.
    EXPECT_GT(box.width(), 30);
}

TEST(WmfText, AlignmentPlacesTheTextAroundItsPoint)
{
    struct TAlignCase
    {
        // Text alignment flags: 2 is right and 6 centre; 8 is bottom and 24 baseline. Directions
        // not named keep left and top.
        int align;
        std::function<void(const QRect &)> check;
    };
    const std::vector<TAlignCase> cases = {
        {8,
         [](const QRect &box) {
             // The descent, a little over 6 pixels at this size, separates the capitals from the
             // bottom of the cell at 50.
             EXPECT_LE(box.bottom(), 50 - 4);
         }}, // bottom: descent
        {24,
         [](const QRect &box) {
             // The baseline is at 50, so the last inked row is the one above it.
             EXPECT_NEAR(box.bottom(), 49, 1);
         }}, // baseline
        {2,
         [](const QRect &box) {
             EXPECT_LE(box.right(), 90);
             // The right side bearing of the last H leaves a gap of two to three pixels before 90.
             EXPECT_GE(box.right(), 84);
         }}, // right
        {6,
         [](const QRect &box) {
             EXPECT_NEAR((box.left() + box.right()) / 2.0, 50, 2);
         }}, // centre
    };
    for (const TAlignCase &c : cases) {
        // The checks above have these points built in: 90 for right alignment, 50 for the others.
        const int x = c.align == 2 ? 90 : 50;
        const QRect box = InkBox(DrawText([&](TWmfWriter &w) {
            w.Font(-30, "Arial").Select(0).TextAlign(c.align).TextOut(x, 50, "HH");
        }));
        // Adds the flag value to failure messages, since the checks run in one loop and would
        // otherwise look alike.
        SCOPED_TRACE(c.align);
        ASSERT_FALSE(box.isNull());
        c.check(box);
    }
}

TEST(WmfText, PositiveHeightIsTheCellNegativeTheCharacter)
{
    const QRect character = InkBox(
        DrawText([](TWmfWriter &w) { w.Font(-40, "Arial").Select(0).TextOut(10, 10, "H"); }));
    const QRect cell = InkBox(
        DrawText([](TWmfWriter &w) { w.Font(40, "Arial").Select(0).TextOut(10, 10, "H"); }));
    TGPFontFamily family("Arial");
    // A height of -40 sets the em to 40; a height of 40 sets ascent plus descent to 40. With
    // Arial's 0.905 and about 0.21 em, the second em is about 40 / 1.117 = 35.8, a ratio near
    // 0.895.
    const double cellToEm = double(family.GetEmHeight(FontStyleRegular))
        / (family.GetCellAscent(FontStyleRegular) + family.GetCellDescent(FontStyleRegular));
    // Guards the comparison below: if the cell were hardly taller than the em, both readings of
    // the sign would pass within the tolerance.
    ASSERT_LT(cellToEm, 0.95);
    EXPECT_NEAR(double(cell.height()) / character.height(), cellToEm, 0.06);
}

TEST(WmfText, AverageWidthStretchesTheCharacters)
{
    // Draws the same two letters with a requested average character width and returns the width of
    // their ink; 0 asks for the font's natural width.
    auto inkWidth = [](int averageWidth) {
        return InkBox(DrawText([&](TWmfWriter &w) {
                   w.Font(-30, "Arial", 400, 0, false, averageWidth).Select(0).TextOut(5, 10, "HH");
               }))
            .width();
    };
    const int narrow = inkWidth(8);
    const int wide = inkWidth(16);
    // Keeps the ratio from being taken of an empty or tiny box.
    ASSERT_GT(narrow, 10);
    EXPECT_NEAR(double(wide) / narrow, 2.0, 0.12);
    // Arial's natural average at this height is about 13, so the unstretched text has to be wider
    // than the one squeezed to 8.
    EXPECT_GT(inkWidth(0), narrow);
}

TEST(WmfText, OpaqueBackgroundFillsTheCharacterCell)
{
    const QImage opaque = DrawText([](TWmfWriter &w) {
        // Mode 2, opaque, overrides the transparent mode that DrawText set beforehand.
        w.BkMode(2).BkColor(Yellow).Font(-30, "Arial").Select(0).TextOut(10, 10, "HH");
    });
    const int yellow = CountColour(opaque, Argb(Yellow));
    // The cell is about 40 wide and 34 high; the glyphs cover part of it.
    EXPECT_GT(yellow, 600);
    EXPECT_LT(yellow, 40 * 36);
    // The point lies inside the cell but above the capitals, whose tops begin near y 16, so it
    // must show the background.
    EXPECT_EQ(PixelOf(opaque, 12, 12), Argb(Yellow));
    const QImage transparent = DrawText([](TWmfWriter &w) {
        // The mode stays transparent from DrawText; a background colour alone must paint nothing.
        w.BkColor(Yellow).Font(-30, "Arial").Select(0).TextOut(10, 10, "HH");
    });
    EXPECT_EQ(CountColour(transparent, Argb(Yellow)), 0);
}

TEST(WmfText, ExtTextOutFillsAndClipsToItsRectangle)
{
    const QImage filled = DrawText([](TWmfWriter &w) {
        // Option 2 fills the rectangle with the background colour, even though the background mode
        // is still transparent. The far corner lies well away from the text.
        w.BkColor(Blue).Font(-30, "Arial").Select(0).ExtTextOut(10, 10, 2, {0, 0, 100, 100}, "HH");
    });
    EXPECT_EQ(PixelOf(filled, 95, 95), Argb(Blue));
    const QRect clipped = InkBox(DrawText([](TWmfWriter &w) {
        // Option 4 clips to the rectangle. Four capitals starting at 10 would reach far beyond 30
        // otherwise.
        w.Font(-30, "Arial").Select(0).ExtTextOut(10, 10, 4, {0, 0, 30, 100}, "HHHH");
    }));
    ASSERT_FALSE(clipped.isNull());
    EXPECT_LT(clipped.right(), 30);
}

TEST(WmfText, AdvancesComeFromTheDxArray)
{
    const QImage image = DrawText([](TWmfWriter &w) {
        w.Font(-30, "Arial").Select(0).ExtTextOut(10, 10, 0, {}, "II", {60, 10});
    });
    const QRect first = InkBox(image.copy(0, 0, 40, 100));
    const QRect second = InkBox(image.copy(60, 0, 40, 100));
    // Covers x 25 to 64, the gap that must stay empty between the two strokes.
    const QRect between = InkBox(image.copy(25, 0, 40, 100));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(between.isNull());
    // Both boxes count from the left edge of their own cut-out, so 60 is added back to the second
    // before the distance is taken.
    EXPECT_NEAR(second.left() + 60 - first.left(), 60, 1);
}

TEST(WmfText, EscapementTurnsTheTextCounterClockwise)
{
    const QRect box = InkBox(DrawText([](TWmfWriter &w) {
        // The escapement is given in tenths of a degree: 900 is a quarter turn. Alignment 24 puts
        // the baseline, not the top of the cell, on the point.
        w.Font(-20, "Arial", 400, 900).Select(0).TextAlign(24).TextOut(50, 95, "HHHH");
    }));
    ASSERT_FALSE(box.isNull());
    // Upwards from the point, the baseline on the right of the glyphs.
    EXPECT_GT(box.height(), 2 * box.width());
    EXPECT_LE(box.bottom(), 95);
    EXPECT_LE(box.right(), 50);
    // Turned upright, the cap height of about 14 pixels becomes the width of the ink, which fits
    // between 30 and 50.
    EXPECT_GE(box.left(), 50 - 20);
}

TEST(WmfText, UpdatingThePositionContinuesWhereTheLastTextEnded)
{
    const QRect once = InkBox(
        DrawText([](TWmfWriter &w) { w.Font(-30, "Arial").Select(0).TextOut(10, 10, "HH"); }));
    const QRect twice = InkBox(DrawText([](TWmfWriter &w) {
        // The points of the text records are ignored: the current position counts.
        w.Font(-30, "Arial").Select(0).TextAlign(1).MoveTo(10, 10);
        // Alignment flag 1 makes the text start at the current position and move it on by its
        // advance. Two single letters must therefore land where one call with both letters puts
        // them.
        w.TextOut(70, 70, "H").TextOut(0, 0, "H");
    }));
    ASSERT_FALSE(once.isNull());
    EXPECT_NEAR(twice.left(), once.left(), 1);
    EXPECT_NEAR(twice.right(), once.right(), 1);
    EXPECT_NEAR(twice.top(), once.top(), 1);
}

// ----- brushes with patterns -----

int CountColourIn(const QImage &image, const QRect &area, ARGB colour)
{
    // Parts of the area outside the image come back transparent, so they match no opaque colour,
    // not even white.
    return CountColour(image.copy(area), colour);
}

TEST(WmfBrush, HatchLinesOverTheOpaqueBackground)
{
    TWmfWriter writer = Picture();
    // Brush style 2 is hatched, and 4 selects crossing horizontal and vertical lines. The
    // background mode is not set here, so the first rectangle depends on opaque being the initial
    // mode.
    writer.Pen(5, 0, 0).Brush(2, Red, 4).Select(0).Select(1).BkColor(Yellow);
    writer.Rectangle(10, 10, 90, 90).BkMode(1).Rectangle(60, 60, 95, 95);
    const QImage image = Draw(writer.Bytes());
    // Lies inside the first rectangle and clear of the second, which starts at 60. Of its 1600
    // pixels none may be white, as the opaque mode fills the gaps with yellow.
    const QRect opaque(12, 12, 40, 40);
    EXPECT_GT(CountColourIn(image, opaque, Argb(Red)), 200);
    EXPECT_GT(CountColourIn(image, opaque, Argb(Yellow)), 800);
    EXPECT_EQ(CountColourIn(image, opaque, White), 0);
    // Transparent: the background shows between the lines of the second rectangle.
    const QRect transparent(91, 91, 4, 4);
    EXPECT_GT(CountColourIn(image, transparent, White), 0);
    EXPECT_EQ(CountColourIn(image, transparent, Argb(Yellow)), 0);
    EXPECT_EQ(CountColourIn(image, QRect(0, 0, 9, 9), Argb(Red)), 0);
}

TEST(WmfBrush, PatternBrushRepeatsItsPicture)
{
    TWmfWriter writer = Picture();
    writer.Pen(5, 0, 0).DibPatternBrush(TWmfWriter::Dib({{Red, Blue}, {Blue, Red}}, 24, false));
    writer.Select(0).Select(1).Rectangle(10, 10, 90, 90);
    const QImage image = Draw(writer.Bytes());
    const QRect inside(10, 10, 80, 80);
    // A checkerboard of single pixels: half of each colour.
    EXPECT_NEAR(CountColourIn(image, inside, Argb(Red)), 3200, 100);
    EXPECT_NEAR(CountColourIn(image, inside, Argb(Blue)), 3200, 100);
    EXPECT_NE(PixelOf(image, 50, 50), PixelOf(image, 51, 50));
    // Sideways neighbours differ and diagonal ones agree, whatever corner the pattern starts from;
    // the counts alone would also accept stripes.
    EXPECT_EQ(PixelOf(image, 50, 50), PixelOf(image, 51, 51));
}

// ----- bitmaps -----

// Top row red, white; bottom row blue, green.
const std::vector<std::vector<uint32_t>> Quadrants = {{Red, WhiteRef}, {Blue, Green}};

std::vector<TPixel> QuadrantPixels()
{
    // Points near the middle of the four 50 x 50 quadrants, far from the borders where smoothing
    // could mix neighbours.
    return {{24, 24, Argb(Red)}, {75, 24, White}, {24, 75, Argb(Blue)}, {75, 75, Argb(Green)}};
}

std::vector<TPictureCase> DibCases()
{
    std::vector<TPictureCase> cases;
    const struct
    {
        int bitCount;
        bool topDown;
        const char *name;
    } kinds[] = {{1, false, "DibStretchBlt1Bit"},      {4, false, "DibStretchBlt4Bit"},
                 {8, false, "DibStretchBlt8Bit"},      {24, false, "DibStretchBlt24Bit"},
                 {32, false, "DibStretchBlt32Bit"},    {24, true, "DibStretchBlt24BitTopDown"},
                 {8, true, "DibStretchBlt8BitTopDown"}};
    for (const auto &kind : kinds) {
        if (kind.bitCount == 1) {
            // Two colours only: red and blue over green and white would need four.
            const std::vector<std::vector<uint32_t>> two = {{Red, WhiteRef}, {WhiteRef, Red}};
            // The pixel table is captured by value because the function runs long after this block
            // has ended.
            cases.push_back(
                {kind.name,
                 [two](TWmfWriter &w) {
                     w.DibStretchBlt(10, 10, 2, 2, 0, 0, 2, 2, TWmfWriter::Dib(two, 1, false));
                 },
                 {{24, 24, Argb(Red)}, {75, 24, White}, {24, 75, White}, {75, 75, Argb(Red)}}});
            continue;
        }
        // Copied out of the table so the function holds its own values; the table is local and
        // gone when the tests run.
        const int bitCount = kind.bitCount;
        const bool topDown = kind.topDown;
        cases.push_back({kind.name,
                         [bitCount, topDown](TWmfWriter &w) {
                             w.DibStretchBlt(10, 10, 2, 2, 0, 0, 2, 2,
                                             TWmfWriter::Dib(Quadrants, bitCount, topDown));
                         },
                         QuadrantPixels()});
    }
    cases.push_back({"StretchDib24Bit",
                     [](TWmfWriter &w) {
                         w.StretchDib(10, 10, 2, 2, 0, 0, 2, 2,
                                      TWmfWriter::Dib(Quadrants, 24, false));
                     },
                     QuadrantPixels()});
    cases.push_back({"DibBitBlt4Bit",
                     [](TWmfWriter &w) {
                         w.DibBitBlt(10, 10, 2, 2, 0, 0, TWmfWriter::Dib(Quadrants, 4, false));
                     },
                     QuadrantPixels()});
    // One source pixel over the whole box: the transfer counts its source from the top row, the
    // device-independent call from the bottom row of a bottom-up picture.
    cases.push_back({"DibStretchBltSourceFromTheTop",
                     [](TWmfWriter &w) {
                         // A source of 1 x 1 at (0, 0) picks the red pixel here; the same numbers
                         // in the next case pick the blue one below it.
                         w.DibStretchBlt(10, 10, 2, 2, 0, 0, 1, 1,
                                         TWmfWriter::Dib(Quadrants, 24, false));
                     },
                     {{25, 25, Argb(Red)}, {75, 75, Argb(Red)}}});
    cases.push_back({"StretchDibSourceFromTheBottom",
                     [](TWmfWriter &w) {
                         w.StretchDib(10, 10, 2, 2, 0, 0, 1, 1,
                                      TWmfWriter::Dib(Quadrants, 24, false));
                     },
                     {{25, 25, Argb(Blue)}, {75, 75, Argb(Blue)}}});
    // A monochrome device bitmap takes the background colour for set bits, the text colour for
    // clear ones.
    cases.push_back(
        {"StretchBltMonochrome",
         [](TWmfWriter &w) {
             w.TextColor(Red).BkColor(Blue).StretchBlt(
                 10, 10, 2, 2, 0, 0, 2, 2,
                 TWmfWriter::MonoBitmap16({{true, false}, {false, true}}));
         },
         {{24, 24, Argb(Blue)}, {75, 24, Argb(Red)}, {24, 75, Argb(Red)}, {75, 75, Argb(Blue)}}});
    cases.push_back(
        {"MirroredDestination",
         [](TWmfWriter &w) {
             // A width of -2 from x 12 runs back to x 10: the same box, with left and right
             // exchanged.
             w.DibStretchBlt(12, 10, -2, 2, 0, 0, 2, 2, TWmfWriter::Dib(Quadrants, 24, false));
         },
         {{24, 24, White}, {75, 24, Argb(Red)}, {24, 75, Argb(Green)}, {75, 75, Argb(Blue)}}});
    // Two logical units fill the picture, so each pixel of a 2 x 2 picture covers a quadrant.
    for (TPictureCase &c : cases)
        c.records = [records = c.records](TWmfWriter &w) {
            // Placed ahead of the case's own records so that they are already mapped: one unit is
            // 50 pixels, and the box 10..12 covers 0..100. The captured copy is the former
            // function, so replacing c.records does not make it call itself.
            w.WindowOrg(10, 10).WindowExt(2, 2);
            records(w);
        };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Bitmaps,
                         WmfPictureTest,
                         ::testing::ValuesIn(DibCases()),
                         [](const ::testing::TestParamInfo<TPictureCase> &info) {
                             return std::string(info.param.name);
                         });

// ----- the picture's header -----

TEST(WmfHeader, PlainWmfTakesItsWindowAsBounds)
{
    TWmfWriter writer;
    // No placeable header is written, so the size has to come from the window: 200 x 100 units.
    writer.WindowOrg(0, 0).WindowExt(200, 100).Pen(5, 0, 0).Brush(0, Blue).Select(0).Select(1);
    writer.Rectangle(100, 0, 200, 100);
    TMemoryStream stream(writer.Bytes());
    TGPMetafile metafile(&stream);
    TMetafileHeader header;
    ASSERT_EQ(metafile.GetMetafileHeader(header), Ok);
    EXPECT_EQ(header.Type_, MetafileTypeWmf);
    const QImage image = metafile.ToQImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(PixelOf(image, 150, 50), Argb(Blue));
    // ToQImage draws on no background, so untouched pixels are transparent instead of white.
    EXPECT_EQ(qAlpha(PixelOf(image, 50, 50)), 0);
}

TEST(WmfHeader, PlaceableBoundsMapOntoTheDestination)
{
    // Bounds 1000..2000 in twips-like units drawn into 50 x 50 pixels.
    TWmfWriter writer;
    // 1000 units over 50 pixels make 20 units per pixel. The rectangle 1500..2000 by 1000..1500
    // thus lands on 25..50 by 0..25, the upper right quarter. The destination size decides the
    // scale, not the 1440 units per inch.
    writer.Placeable(1000, 1000, 2000, 2000, 1440);
    writer.Pen(5, 0, 0).Brush(0, Red).Select(0).Select(1).Rectangle(1500, 1000, 2000, 1500);
    const QImage image = Draw(writer.Bytes(), 50, 50);
    EXPECT_EQ(PixelOf(image, 37, 12), Argb(Red));
    EXPECT_EQ(PixelOf(image, 12, 12), White);
    EXPECT_EQ(PixelOf(image, 37, 37), White);
}

TEST(WmfHeader, PlaceableHeaderGivenBesideTheBytesPlaysToo)
{
    TWmfWriter writer;
    writer.Pen(5, 0, 0).Brush(0, Red).Select(0).Select(1).Rectangle(50, 0, 100, 50);
    WmfPlaceableFileHeader placeable;
    // The bytes hold the plain metafile alone; bounds and units per inch come from this separate
    // structure, starting with the standard placeable key. 100 units at 96 per inch give the 100 x
    // 100 image expected below.
    placeable.Key = 0x9AC6CDD7;
    placeable.BoundingBox = {0, 0, 100, 100};
    placeable.Inch = 96;
    TGPMetafile metafile(HMETAFILE {writer.Bytes()}, placeable);
    ASSERT_EQ(metafile.GetLastStatus(), Ok);
    const QImage image = metafile.ToQImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(PixelOf(image, 75, 25), Argb(Red));
    EXPECT_EQ(qAlpha(PixelOf(image, 25, 75)), 0);
}

// ----- damaged pictures -----

QByteArray RawRecord(uint32_t words, uint16_t function, std::initializer_list<int> params)
{
    // The size counts 16-bit words and includes the three words of size and function, so a sound
    // rectangle record would say 7. It is written as given and not checked against the parameters,
    // which lets cases lie about it.
    QByteArray bytes;
    TWmfWriter::Put32(bytes, words);
    TWmfWriter::Put16(bytes, function);
    for (int word : params)
        TWmfWriter::Put16(bytes, uint16_t(word));
    return bytes;
}

struct TDamageCase
{
    const char *name;
    std::function<void(TWmfWriter &)> fault;
    // True if playback is expected to pass over the fault and go on, false if it is expected to
    // end at the faulty record.
    bool laterRecordsDrawn;
};

std::vector<TDamageCase> DamageCases()
{
    return {
        {"SizeFieldBeyondTheEnd",
         [](TWmfWriter &w) {
             // A rectangle record whose size, doubled into bytes, no longer fits a signed 32-bit
             // number.
             w.Raw(RawRecord(0x7FFFFFFF, 0x041B, {0, 0, 0, 0}));
         },
         false},
        {"SizeFieldBelowTheRecordHeader",
         [](TWmfWriter &w) {
             // Two words cannot even hold the size and the function, which take three.
             w.Raw(RawRecord(2, 0x041B, {0, 0, 0, 0}));
         },
         false},
        {"SizeFieldZero", [](TWmfWriter &w) { w.Raw(RawRecord(0, 0x041B, {})); }, false},
        {"RectangleWithoutItsCorners",
         [](TWmfWriter &w) {
             w.Words(0x041B, {10, 10});
         },
         false},
        {"PolygonCountBeyondItsRecord",
         [](TWmfWriter &w) {
             // Claims 1000 points where three follow.
             w.Words(0x0324, {1000, 0, 0, 10, 10, 20, 0});
         },
         false},
        {"PolyPolygonCountsBeyondItsRecord",
         [](TWmfWriter &w) {
             // Announces three polygons, gives the point counts of two and no points at all.
             w.Words(0x0538, {3, 4, 4});
         },
         false},
        {"TextLengthBeyondItsRecord",
         [](TWmfWriter &w) {
             w.Words(0x0521, {500, 0x4141, 0, 0});
         },
         false},
        {"ExtTextOutRectangleMissing",
         [](TWmfWriter &w) {
             // Options 6, fill and clip, call for a rectangle, but the record ends right after
             // them.
             w.Words(0x0A32, {0, 0, 2, 6});
         },
         false},
        {"BlitShorterThanItsFixedPart",
         [](TWmfWriter &w) {
             w.Words(0x0B41, {0x20, 0xCC, 1, 1});
         },
         false},
        {"PaletteCountBeyondItsRecord",
         [](TWmfWriter &w) {
             w.Words(0x00F7, {0x300, 4000, 0, 0});
         },
         false},
        {"SelectOfMissingObjects",
         [](TWmfWriter &w) { w.Select(500).Select(65535).Delete(900).SelectClipRegion(7); }, true},
        {"RestoreWithoutSave", [](TWmfWriter &w) { w.RestoreDC(-5).RestoreDC(7).RestoreDC(0); },
         true},
        {"ZeroExtentsRefused",
         [](TWmfWriter &w) {
             // Zero extents, then a scaling of the window extent with zero denominators. The
             // mapping must stay as it was, or the later rectangle would miss its place.
             w.WindowExt(0, 0).ViewportExt(0, 5).Words(0x0410, {0, 1, 0, 1});
         },
         true},
        {"DibClaimingMoreThanItHolds",
         [](TWmfWriter &w) {
             QByteArray dib = TWmfWriter::Dib(Quadrants, 24, false);
             // Bytes 4 to 7 of the bitmap header are the width, lowest byte first: 0x1388 is 5000.
             // The destination spans the whole picture, so a blit that went ahead would paint over
             // the red half and fail the test.
             dib[4] = char(0x88); // width 5000
             dib[5] = char(0x13);
             w.DibStretchBlt(0, 0, 100, 100, 0, 0, 2, 2, dib);
         },
         true},
        {"DibWithHugeColourCount",
         [](TWmfWriter &w) {
             QByteArray dib = TWmfWriter::Dib(Quadrants, 8, false);
             // Bytes 32 to 35 hold the number of colours used, here the largest 32-bit value.
             for (int i = 32; i < 36; ++i)
                 dib[i] = char(0xFF);
             w.DibStretchBlt(0, 0, 100, 100, 0, 0, 2, 2, dib);
         },
         true},
        {"DibOfAbsurdSize",
         [](TWmfWriter &w) {
             QByteArray dib = TWmfWriter::Dib(Quadrants, 1, false);
             dib[4] = dib[5] = dib[6] = char(0xFF);
             // Width 0x7FFFFFFF: rounding a row up to whole 32-bit units already overflows a
             // signed int.
             dib[7] = char(0x7F);
             w.DibStretchBlt(0, 0, 100, 100, 0, 0, 2, 2, dib);
         },
         true},
        {"RegionScansBeyondItsRecord",
         [](TWmfWriter &w) {
             w.Words(0x06FF, {0, 6, 0, 0, 0, 5000, 0, 0, 0, 50, 50, 2, 0, 10, 0});
         },
         true},
        {"FontNameWithoutTerminator",
         [](TWmfWriter &w) {
             // The name starts after 18 bytes of fixed fields and fills the record with no zero
             // byte, past the usual 32 characters. The font takes slot 3, after the pen and two
             // brushes; its text stays near the top, away from the tested row.
             QByteArray font(18 + 40, 'A');
             font[0] = char(0xEC); // height -20
             font[1] = char(0xFF);
             w.Record(0x02FB, font).Select(3).TextOut(0, 0, "x");
         },
         true},
    };
}

class WmfDamageTest : public ::testing::TestWithParam<TDamageCase>
{
};

TEST_P(WmfDamageTest, DrawsWhatCameBeforeTheFault)
{
    // Slots are the pen 0, red 1 and blue 2. Red fills the left half before the fault and blue the
    // right half after it, so two pixels tell where playback ended. A new case must leave slots 0
    // and 2 and the mapping intact if it expects later records to be drawn.
    TWmfWriter writer = PictureWithBrushes(Red, Blue);
    writer.Rectangle(0, 0, 50, 100);
    GetParam().fault(writer);
    writer.Select(0).Select(2).Rectangle(50, 0, 100, 100);
    const QImage image = Draw(writer.Bytes());
    EXPECT_EQ(PixelOf(image, 25, 50), Argb(Red));
    EXPECT_EQ(PixelOf(image, 75, 50), GetParam().laterRecordsDrawn ? Argb(Blue) : White);
}

INSTANTIATE_TEST_SUITE_P(Records,
                         WmfDamageTest,
                         ::testing::ValuesIn(DamageCases()),
                         [](const ::testing::TestParamInfo<TDamageCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(WmfDamage, TruncatedFilesDrawTheirCompleteRecords)
{
    TWmfWriter writer = PictureWithBrushes(Red, Blue);
    writer.Rectangle(0, 0, 50, 100).Select(2).Rectangle(50, 0, 100, 100);
    // False leaves out the end record, so the rectangle is the very last thing in the bytes. Draw
    // still expects Ok, for the cut file as well.
    const QByteArray whole = writer.Bytes(false);
    // The last rectangle is 14 bytes: cut inside it, it is left out; the first one stays.
    const QImage cut = Draw(whole.left(whole.size() - 5));
    EXPECT_EQ(PixelOf(cut, 25, 50), Argb(Red));
    EXPECT_EQ(PixelOf(cut, 75, 50), White);
    // Without the end record the picture still ends at the end of its bytes.
    const QImage unended = Draw(whole);
    EXPECT_EQ(PixelOf(unended, 75, 50), Argb(Blue));
}

// A picture with every kind of record, so that damage can hit each of them.
QByteArray EveryRecord()
{
    // Slots are the palette 0, pen 1, brush 2 and font 3. Records added here should keep those
    // numbers, as the selects and deletes use them.
    TWmfWriter w = Picture();
    w.Palette({Red, Green}).Words(SelectPaletteRecord, {0});
    w.Pen(0, 3, Red).Brush(2, Blue, 3).Font(-12, "Times New Roman", 700, 300, true);
    // Mode 8 lets the window and viewport extents set both scales freely. The save comes after the
    // selects, so the saved state includes them.
    w.Select(1).Select(2).Select(3).SaveDC().MapMode(8).WindowOrg(0, 0).WindowExt(100, 100);
    w.ViewportOrg(0, 0).ViewportExt(100, 100).IntersectClipRect(0, 0, 95, 95);
    w.ExcludeClipRect(40, 40, 45, 45).Rectangle(5, 5, 30, 30).Ellipse(35, 5, 60, 30);
    w.RoundRect(65, 5, 95, 30, 10, 10).ArcLike(ArcRecord, 5, 35, 30, 60, {30, 45}, {5, 45});
    w.ArcLike(PieRecord, 35, 35, 60, 60, {60, 45}, {45, 35});
    w.ArcLike(ChordRecord, 65, 35, 95, 60, {95, 45}, {80, 35});
    w.Polygon({{5, 65}, {20, 95}, {30, 65}}).Polyline({{35, 65}, {60, 95}});
    w.PolyPolygon({{{65, 65}, {95, 65}, {95, 95}}, {{70, 70}, {80, 70}, {80, 80}}});
    w.MoveTo(0, 0).LineTo(100, 100).TextAlign(24).BkMode(2).BkColor(Yellow);
    w.TextOut(10, 50, "Abc").ExtTextOut(10, 80, 6, {5, 70, 60, 90}, "Wmf", {8, 8, 8});
    w.DibStretchBlt(40, 40, 20, 20, 0, 0, 2, 2, TWmfWriter::Dib(Quadrants, 8, false));
    w.StretchDib(60, 60, 20, 20, 0, 0, 2, 2, TWmfWriter::Dib(Quadrants, 4, true));
    w.DibBitBlt(80, 80, 2, 2, 0, 0, TWmfWriter::Dib(Quadrants, 32, false));
    // A region with a single scan. Slots 0 to 3 are taken, so it becomes slot 4 and is then
    // selected as the clip.
    w.Words(0x06FF, {0, 6, 0, 0, 0, 1, 0, 0, 0, 50, 50, 2, 0, 10, 10, 40, 0});
    // The restore brings back the pen, brush and font as selected, so the deletes that follow hit
    // objects still in use.
    w.Select(4).Delete(4).RestoreDC(-1).Delete(1).Delete(2).Delete(3);
    return w.Bytes();
}

TEST(WmfDamage, EveryCutAndFlippedByteDrawsWithoutFault)
{
    const QByteArray whole = EveryRecord();
    // Steps of 3 end the bytes at odd and even offsets alike, and so inside words as well as
    // between them. Length 0 covers the empty file.
    for (qsizetype length = 0; length < whole.size(); length += 3)
        Draw(whole.left(length), 100, 100, false);
    // The fixed seed repeats the same damage on each run, so a failing round can be found again.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = whole;
        for (int flip = 0; flip < 4; ++flip) {
            // Past the two headers, so that the picture is still taken as a metafile.
            const qsizetype at = 40 + qsizetype(random.bounded(int(whole.size() - 40)));
            damaged[at] = char(random.bounded(256));
        }
        Draw(damaged, 100, 100, false);
    }
}

// ----- the contact sheet -----

TEST(WmfArtifact, SheetOfTheTestPictures)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    // Holds names and bytes rather than images, so drawing happens later at the size of a tile.
    std::vector<std::pair<QString, QByteArray>> pictures;
    for (const TPictureCase &c : PictureCases()) {
        TWmfWriter writer = Picture();
        c.records(writer);
        pictures.emplace_back(c.name, writer.Bytes());
    }
    for (const TPictureCase &c : DibCases()) {
        TWmfWriter writer = Picture();
        c.records(writer);
        pictures.emplace_back(c.name, writer.Bytes());
    }
    {
        TWmfWriter writer = Picture();
        writer.BkMode(1).TextColor(Black).Font(-22, "Arial", 700).Select(0).TextOut(5, 5, "Haus");
        writer.Font(-16, "Times New Roman", 400, 0, true).Select(1).TextOut(5, 35, "Kalender");
        // Escapement 450 is 45 degrees. The text starts at the lower left with its baseline on the
        // point, which leaves it room to climb.
        writer.Font(-14, "Courier New", 400, 450)
            .Select(2)
            .TextAlign(24)
            .TextOut(10, 95, "45 Grad");
        pictures.emplace_back("TextFaces", writer.Bytes());
    }
    pictures.emplace_back("EveryRecord", EveryRecord());

    constexpr int tile = 120;
    constexpr int label = 34;
    constexpr int columns = 6;
    // Rounds up, so a partly filled last row gets its space: 13 pictures give (13 + 5) / 6 = 3
    // rows.
    const int rows = int(pictures.size() + columns - 1) / columns;
    // Each tile has a gap of 10 after it, and one more gap forms the left and top margin: 6 * 130
    // + 10 = 790 wide.
    QImage sheet(columns * (tile + 10) + 10, rows * (tile + label + 10) + 10,
                 QImage::Format_ARGB32);
    sheet.fill(QColor(220, 220, 220));
    QPainter painter(&sheet);
    QFont font("Liberation Sans");
    font.setPixelSize(10);
    painter.setFont(font);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int x = 10 + int(i % columns) * (tile + 10);
        const int y = 10 + int(i / columns) * (tile + label + 10);
        painter.drawImage(x, y, Draw(pictures[i].second, tile, tile));
        QString name = pictures[i].first;
        painter.setPen(Qt::black);
        // The names contain no spaces, so they must be allowed to break anywhere to fit the tile's
        // width.
        painter.drawText(QRectF(x, y + tile + 2, tile, label), Qt::TextWrapAnywhere, name);
    }
    // Painting has to be finished before the image is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(QDir(folder).filePath("wmf-sheet.png")));
}

} // namespace
} // namespace opv
