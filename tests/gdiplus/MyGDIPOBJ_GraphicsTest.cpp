/*
 * Pins down what the TGPGraphics drawing calls leave in a picture and what they report back. The
 * fixture tests share a white 100 x 100 QImage and a surface on it; the surface starts without
 * smoothing, so plain black shapes give pixels that are exactly black or white and can be compared
 * by equality. Tests that need another size, resolution or painter build their own picture.
 * Parameterised suites run one body over a table of cases. The last part draws a sheet of brushes,
 * pens, regions and text for the eye: its sections run one after another on a shared height that
 * each moves down.
 */
#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPOBJ.h"
#include "support/Colours.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace opv;

namespace {

using test::Black;
using test::Blue;
using test::Red;
using test::White;

// A white picture of the given size and resolution to draw on.
QImage WhiteImage(int width, int height, double dpi = 96)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // QImage keeps its resolution as whole dots per metre, so the value is rounded: 254 dpi gives
    // exactly 10000, while 96 dpi gives 3779.5 and is stored as 3780.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// Compares the whole ARGB value, so a grey edge pixel or a translucent black one is neither black
// nor white. Tests on smoothed drawings therefore look at alpha or grey values instead.
bool IsBlack(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == QColor(Qt::black).rgba();
}

// Opaque white is the untouched background of WhiteImage; a transparent pixel does not count as
// white.
bool IsWhite(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == QColor(Qt::white).rgba();
}

// Adds up the black pixels of the row wherever they lie. The sum is the width of a shape only when
// a single solid shape crosses the row, so callers pick such a row.
int CountBlackInRow(const QImage &image, int y)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += IsBlack(image, x, y) ? 1 : 0;
    return count;
}

int CountBlackInColumn(const QImage &image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += IsBlack(image, x, y) ? 1 : 0;
    return count;
}

// Gives each test a fresh picture, surface, brush and pen. The surface stays open while the tests
// read the picture, so they rely on each drawing call having reached the pixels when it returns.
class GraphicsTest : public ::testing::Test
{
protected:
    // Must be declared before the surface: members are built in this order and destroyed in
    // reverse, so the surface is made on a finished picture and is gone before the picture is.
    QImage image = WhiteImage(100, 100);
    std::unique_ptr<TGPGraphics> graphics = std::make_unique<TGPGraphics>(&image);
    TGPSolidBrush blackBrush {Black};
    TGPPen blackPen {Black, 1.0f};
};

} // namespace

// ---- Status conventions ----

TEST(GdiplusLayerTest, StopFreesTheGenericObjectsAndTheyComeBackOnRequest)
{
    // The generic objects are shared: two requests give the same pointer while the layer runs. The
    // pointers before and after the shutdown are not compared, because a new object may well get
    // the address of the freed one.
    EXPECT_EQ(GdiplusStartup(), Ok);
    EXPECT_TRUE(GdiplusStarted());
    ASSERT_TRUE(TGPFontFamily::GenericSansSerif()->IsAvailable());
    EXPECT_EQ(TGPStringFormat::GenericTypographic(), TGPStringFormat::GenericTypographic());
    GdiplusShutdown();
    EXPECT_FALSE(GdiplusStarted());
    // Asked for while the layer is stopped: the family has to be made anew on request instead of
    // handing out the freed one.
    EXPECT_TRUE(TGPFontFamily::GenericSansSerif()->IsAvailable());
    EXPECT_NE(TGPStringFormat::GenericDefault(), nullptr);
    // Leaves the layer started for the tests that run later in the same process.
    GdiplusStartup();
}

// A constructor has no return value, so its failure waits in the last status. Reading hands it out
// once and sets it back to Ok, which the second read shows. The cast picks the constructor among
// those taking a pointer.
TEST(GraphicsStatusTest, FailedCreateLeavesNoNativeObjectAndItsStatus)
{
    TGPGraphics graphics(static_cast<QPaintDevice *>(nullptr));
    EXPECT_FALSE(graphics.HasNativeGraphics());
    EXPECT_EQ(graphics.GetLastStatus(), OutOfMemory);
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
}

// Unlike an absent paint device, an absent image records no failure. Code that wants to know
// whether it can draw must therefore ask HasNativeGraphics and not rely on the status.
TEST(GraphicsStatusTest, AbsentImageGivesNoNativeObjectAndStatusOk)
{
    TGPGraphics graphics(static_cast<TGPImage *>(nullptr));
    EXPECT_FALSE(graphics.HasNativeGraphics());
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
}

// The bitmap's own status is checked first, so that the failure below belongs to the surface and
// not to a bitmap that could not be made.
TEST(GraphicsStatusTest, ImageWithIndexedPixelsCannotBeDrawnInto)
{
    TGPBitmap bitmap(16, 16, PixelFormat8bppIndexed);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    TGPGraphics graphics(&bitmap);
    EXPECT_FALSE(graphics.HasNativeGraphics());
    EXPECT_NE(graphics.GetLastStatus(), Ok);
}

// Without a native object the getters still return something: the Invalid value of their enum, or
// false. Note that IsClipEmpty is false here too, so false does not mean that there is a clip to
// draw in.
TEST(GraphicsStatusTest, GettersOfAFailedSurfaceGiveTheInvalidValues)
{
    TGPGraphics graphics(static_cast<QPaintDevice *>(nullptr));
    // Reads away the OutOfMemory left by the constructor; otherwise the InvalidParameter expected
    // further down could not be told from it.
    graphics.GetLastStatus();
    EXPECT_EQ(graphics.GetSmoothingMode(), SmoothingModeInvalid);
    EXPECT_EQ(graphics.GetInterpolationMode(), InterpolationModeInvalid);
    EXPECT_EQ(graphics.GetPixelOffsetMode(), PixelOffsetModeInvalid);
    EXPECT_FALSE(graphics.IsVisible(0, 0));
    EXPECT_FALSE(graphics.IsClipEmpty());
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
    TGPSolidBrush brush(Black);
    EXPECT_EQ(graphics.FillRectangle(&brush, 0, 0, 10, 10), InvalidParameter);
}

// A failure is kept across later successful calls: the fill returns Ok itself, yet the next read
// still reports the empty line list. The read then clears it, so a caller can draw a series and
// check once at the end.
TEST_F(GraphicsTest, LastStatusKeepsAFailureUntilReadOnce)
{
    EXPECT_EQ(graphics->DrawLinesF(&blackPen, {}), InvalidParameter);
    EXPECT_EQ(graphics->FillRectangle(&blackBrush, 0, 0, 5, 5), Ok);
    EXPECT_EQ(graphics->GetLastStatus(), InvalidParameter);
    EXPECT_EQ(graphics->GetLastStatus(), Ok);
}

// Each rejected call both returns InvalidParameter and leaves it in the last status, and nothing
// is painted. The casts choose the overload, since a bare nullptr has no type to choose by.
TEST_F(GraphicsTest, AbsentPenOrBrushIsRejected)
{
    EXPECT_EQ(graphics->DrawLine(static_cast<const TGPPen *>(nullptr), 0, 0, 10, 10),
              InvalidParameter);
    EXPECT_EQ(graphics->FillEllipse(static_cast<const TGPBrush *>(nullptr), 0, 0, 10, 10),
              InvalidParameter);
    EXPECT_EQ(graphics->DrawPath(&blackPen, nullptr), InvalidParameter);
    EXPECT_EQ(graphics->GetLastStatus(), InvalidParameter);
    EXPECT_TRUE(IsWhite(image, 5, 5));
}

// An exception to the rule that failures are kept: this refusal comes back as the return value
// alone, and the last status stays Ok. A caller that checks just the last status would miss it.
TEST_F(GraphicsTest, MeasureCharacterRangesWithoutRegionsIsRejectedWithoutStoring)
{
    TGPFont font(QStringLiteral("Arial"), 12, FontStyleRegular, UnitPixel);
    TGPStringFormat format;
    EXPECT_EQ(graphics->MeasureCharacterRanges(QStringLiteral("abc"), -1, &font,
                                               TGPRectF {0, 0, 100, 100}, &format, 0, nullptr),
              InvalidParameter);
    EXPECT_EQ(graphics->GetLastStatus(), Ok);
}

// One setting and its outcome. The modes are plain integers so that a value outside the enum, such
// as 7, can be passed as well.
struct ModeCase
{
    int32_t set;
    Status status;
    int32_t reported;
};

class SmoothingModeTest : public GraphicsTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Sets a mode and reads it back. The value read is the mode in effect, which can differ from the
// one set: HighQuality comes back as AntiAlias, HighSpeed as None.
TEST_P(SmoothingModeTest, ReportsTheModeInEffect)
{
    const ModeCase &c = GetParam();
    EXPECT_EQ(graphics->SetSmoothingMode(c.set), c.status);
    EXPECT_EQ(graphics->GetSmoothingMode(), c.reported);
}

// The two rejected rows expect None because a new surface starts there: a refused value leaves the
// mode as it was.
INSTANTIATE_TEST_SUITE_P(
    Modes,
    SmoothingModeTest,
    ::testing::Values(ModeCase {SmoothingModeDefault, Ok, SmoothingModeNone},
                      ModeCase {SmoothingModeHighSpeed, Ok, SmoothingModeNone},
                      ModeCase {SmoothingModeHighQuality, Ok, SmoothingModeAntiAlias},
                      ModeCase {SmoothingModeAntiAlias, Ok, SmoothingModeAntiAlias},
                      ModeCase {SmoothingModeInvalid, InvalidParameter, SmoothingModeNone},
                      ModeCase {7, InvalidParameter, SmoothingModeNone}));

// The values a caller gets without setting anything. The setters at the end are refused at the
// edges of their ranges: the world unit cannot be a page unit, a page scale of 0 would collapse
// the page, and a text contrast of 13 is too high.
TEST_F(GraphicsTest, NewSurfaceStartsWithTheDefaultState)
{
    EXPECT_EQ(graphics->GetPageUnit(), UnitDisplay);
    EXPECT_FLOAT_EQ(graphics->GetPageScale(), 1.0f);
    EXPECT_EQ(graphics->GetInterpolationMode(), InterpolationModeBilinear);
    EXPECT_EQ(graphics->GetPixelOffsetMode(), PixelOffsetModeDefault);
    EXPECT_EQ(graphics->GetCompositingMode(), CompositingModeSourceOver);
    EXPECT_EQ(graphics->GetTextContrast(), 4u);
    // The picture stores 3780 dots per metre, which is 96.012 dpi; the surface is expected to
    // report the whole number 96.
    EXPECT_FLOAT_EQ(graphics->GetDpiX(), 96.0f);
    EXPECT_EQ(graphics->SetPageUnit(UnitWorld), InvalidParameter);
    EXPECT_EQ(graphics->SetPageScale(0), InvalidParameter);
    EXPECT_EQ(graphics->SetTextContrast(13), InvalidParameter);
}

// ---- Page units ----

struct PageUnitCase
{
    // A square of length page units must cover the given number of pixels: length times scale
    // times the device pixels in one unit.
    Unit_ unit;
    float scale;
    double dpi;
    float length; // in page units, drawn as a square
    int pixels;
};

class PageUnitTest : public ::testing::TestWithParam<PageUnitCase>
{
};

// Checks the same size twice: by mapping the square's far corner to device space and by counting
// painted pixels. The picture is 120 pixels wide for squares of 100, so that a square that came
// out too large shows as well.
TEST_P(PageUnitTest, SquareCoversTheExpectedPixels)
{
    const PageUnitCase &c = GetParam();
    QImage image = WhiteImage(120, 120, c.dpi);
    {
        // The surface lives in its own block and is closed before the pixels are counted.
        TGPGraphics graphics(&image);
        ASSERT_EQ(graphics.SetPageUnit(c.unit), Ok);
        ASSERT_EQ(graphics.SetPageScale(c.scale), Ok);
        TGPSolidBrush brush(Black);
        ASSERT_EQ(graphics.FillRectangle(&brush, 0.0f, 0.0f, c.length, c.length), Ok);
        TGPPointF corner {c.length, c.length};
        ASSERT_EQ(graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &corner, 1),
                  Ok);
        EXPECT_NEAR(corner.X, c.pixels, 1e-3);
        EXPECT_NEAR(corner.Y, c.pixels, 1e-3);
    }
    // Row and column 50 run through the middle of the 100 pixel square, so the count is its full
    // width or height.
    EXPECT_EQ(CountBlackInRow(image, 50), c.pixels);
    EXPECT_EQ(CountBlackInColumn(image, 50), c.pixels);
}

// Each row comes to 100 pixels. For example 10 mm at 254 dpi are 10 / 25.4 * 254 = 100, and 50
// points at 144 dpi are 50 / 72 * 144 = 100. The last row shows that the display unit is one
// device pixel here whatever the resolution: 100 units stay 100 pixels at 300 dpi.
INSTANTIATE_TEST_SUITE_P(Units,
                         PageUnitTest,
                         ::testing::Values(PageUnitCase {UnitMillimeter, 1.0f, 254, 10, 100},
                                           PageUnitCase {UnitMillimeter, 0.1f, 254, 100, 100},
                                           PageUnitCase {UnitInch, 1.0f, 100, 1, 100},
                                           PageUnitCase {UnitPoint, 1.0f, 144, 50, 100},
                                           PageUnitCase {UnitDocument, 1.0f, 300, 100, 100},
                                           PageUnitCase {UnitPixel, 2.0f, 96, 50, 100},
                                           PageUnitCase {UnitDisplay, 1.0f, 300, 100, 100}));

// The surface takes its resolution from the bitmap, so it has to be set before the surface is
// made. At 254 dpi a millimetre is 10 pixels: the line from 0 to 10 mm covers 100 of the 120
// columns.
TEST(GraphicsImageTest, ResolutionOfTheBitmapGivesTheDpi)
{
    TGPBitmap bitmap(120, 20, PixelFormat32bppARGB);
    ASSERT_EQ(bitmap.SetResolution(254, 254), Ok);
    TGPGraphics graphics(&bitmap);
    ASSERT_TRUE(graphics.HasNativeGraphics());
    EXPECT_FLOAT_EQ(graphics.GetDpiX(), 254.0f);
    graphics.SetPageUnit(UnitMillimeter);
    TGPPen pen(Black, 0.5f);
    ASSERT_EQ(graphics.DrawLine(&pen, 0.0f, 1.0f, 10.0f, 1.0f), Ok);
    int covered = 0;
    for (int x = 0; x < 120; ++x) {
        ARGB color = 0;
        // Row 10 is the line's height of 1 mm; the 0.5 mm pen is 5 pixels wide, so the row lies
        // well inside the stroke.
        bitmap.GetPixel(x, 10, color);
        covered += color == Black ? 1 : 0;
    }
    EXPECT_EQ(covered, 100);
}

// ---- Transforms ----

struct OrderCase
{
    MatrixOrder order;
    TGPPointF expected; // (5, 5) after translate (10, 20) and then scale (2, 2) in that order
};

class TransformOrderTest : public GraphicsTest, public ::testing::WithParamInterface<OrderCase>
{
};

// The order argument says whether the new step works on the point before or after the steps
// already in the transform. The translation comes first on an unchanged transform, where its own
// order makes no difference.
TEST_P(TransformOrderTest, PrependActsFirstAppendActsLast)
{
    graphics->TranslateTransform(10, 20);
    graphics->ScaleTransform(2, 2, GetParam().order);
    TGPPointF point {5, 5};
    ASSERT_EQ(graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &point, 1),
              Ok);
    EXPECT_FLOAT_EQ(point.X, GetParam().expected.X);
    EXPECT_FLOAT_EQ(point.Y, GetParam().expected.Y);
}

// Prepend scales first: 5 * 2 + 10 = 20 and 5 * 2 + 20 = 30. Append translates first: (5 + 10) * 2
// = 30 and (5 + 20) * 2 = 50.
INSTANTIATE_TEST_SUITE_P(Orders,
                         TransformOrderTest,
                         ::testing::Values(OrderCase {MatrixOrderPrepend, {20, 30}},
                                           OrderCase {MatrixOrderAppend, {30, 50}}));

// With y growing downwards, a positive angle turns the x axis towards the bottom, so (10, 0) lands
// on (0, 10). The point and the matrix elements are checked separately, because a swapped sign in
// one need not show in the other.
TEST_F(GraphicsTest, RotationIsClockwiseOnTheScreen)
{
    graphics->RotateTransform(90);
    TGPPointF point {10, 0};
    graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &point, 1);
    EXPECT_NEAR(point.X, 0, 1e-4);
    EXPECT_NEAR(point.Y, 10, 1e-4);
    TGPMatrix matrix;
    ASSERT_EQ(graphics->GetTransform(&matrix), Ok);
    TMatrixArray m {};
    matrix.GetElements(m);
    // Points are row vectors: element 1 is the share of x that goes into y, element 2 the share of
    // y that goes into x. At 90 degrees they are the sine and its negative.
    EXPECT_NEAR(m[1], 1.0f, 1e-6);
    EXPECT_NEAR(m[2], -1.0f, 1e-6);
}

// World to page applies the world transform alone: 1 + 10 = 11. Page to device applies unit and
// scale: 11 * 2 = 22. The way back undoes both: 22 / 2 - 10 = 1. The tolerance is left to the
// float comparison, and the last step uses the overload for whole points.
TEST_F(GraphicsTest, PageSpaceLiesBetweenWorldAndDevice)
{
    graphics->SetPageUnit(UnitPixel);
    graphics->SetPageScale(2);
    graphics->TranslateTransform(10, 0);
    TGPPointF point {1, 1};
    graphics->TransformPoints(CoordinateSpacePage, CoordinateSpaceWorld, &point, 1);
    EXPECT_FLOAT_EQ(point.X, 11);
    EXPECT_FLOAT_EQ(point.Y, 1);
    graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpacePage, &point, 1);
    EXPECT_FLOAT_EQ(point.X, 22);
    TGPPoint whole {22, 2};
    graphics->TransformPoints(CoordinateSpaceWorld, CoordinateSpaceDevice, &whole, 1);
    EXPECT_EQ(whole.X, 1);
    EXPECT_EQ(whole.Y, 1);
}

// ---- Clipping ----

TEST_F(GraphicsTest, ClipStaysInDeviceSpaceWhenTheTransformChanges)
{
    // The clip is turned into device pixels when it is set, here x from 50 to 70. Under the later
    // scale of 2 the same pixels read as world x 25 and width 10, so the bounds change though the
    // clip does not.
    graphics->TranslateTransform(50, 0);
    ASSERT_EQ(graphics->SetClip(TGPRectF {0, 0, 20, 20}), Ok);
    graphics->ResetTransform();
    graphics->ScaleTransform(2, 2);
    TGPRectF bounds;
    ASSERT_EQ(graphics->GetClipBounds(bounds), Ok);
    EXPECT_FLOAT_EQ(bounds.X, 25);
    EXPECT_FLOAT_EQ(bounds.Width, 10);
    // Back to plain pixels, so that the fill covers the whole picture and just the clip decides
    // what turns black: columns 50 to 69 and rows 0 to 19.
    graphics->ResetTransform();
    graphics->FillRectangle(&blackBrush, 0, 0, 100, 100);
    EXPECT_TRUE(IsWhite(image, 10, 10));
    EXPECT_TRUE(IsWhite(image, 49, 10));
    EXPECT_TRUE(IsBlack(image, 50, 0));
    EXPECT_TRUE(IsBlack(image, 69, 19));
    EXPECT_TRUE(IsWhite(image, 70, 10));
    EXPECT_TRUE(IsWhite(image, 60, 20));
}

// Says for one combine mode which of three sample pixels remain drawable. The rectangles run from
// 0 to 20 and from 10 to 30, so each sample lies in one part of their overlap pattern.
struct GraphicsCombineCase
{
    CombineMode mode;
    bool inFirst; // pixel (5, 5): only in the first rectangle
    bool inBoth; // pixel (15, 15)
    bool inSecond; // pixel (25, 25): only in the second rectangle
};

class ClipCombineTest : public GraphicsTest, public ::testing::WithParamInterface<GraphicsCombineCase>
{
};

// Sets the first rectangle as the clip, combines the second with it and fills everything. Pixel
// (50, 50) is in neither rectangle and must stay white in each mode listed.
TEST_P(ClipCombineTest, CombinesWithTheCurrentClip)
{
    graphics->SetClip(TGPRect {0, 0, 20, 20});
    ASSERT_EQ(graphics->SetClip(TGPRect {10, 10, 20, 20}, GetParam().mode), Ok);
    graphics->FillRectangle(&blackBrush, 0, 0, 100, 100);
    EXPECT_EQ(IsBlack(image, 5, 5), GetParam().inFirst);
    EXPECT_EQ(IsBlack(image, 15, 15), GetParam().inBoth);
    EXPECT_EQ(IsBlack(image, 25, 25), GetParam().inSecond);
    EXPECT_TRUE(IsWhite(image, 50, 50));
}

// Exclude and Complement are mirror images: Exclude keeps the current clip without the new
// rectangle, Complement keeps the new rectangle without the current clip.
INSTANTIATE_TEST_SUITE_P(Modes,
                         ClipCombineTest,
                         ::testing::Values(GraphicsCombineCase {CombineModeReplace, false, true, true},
                                           GraphicsCombineCase {CombineModeIntersect, false, true, false},
                                           GraphicsCombineCase {CombineModeUnion, true, true, true},
                                           GraphicsCombineCase {CombineModeXor, true, false, true},
                                           GraphicsCombineCase {CombineModeExclude, true, false, false},
                                           GraphicsCombineCase {CombineModeComplement, false, false,
                                                        true}));

// Outlines whose corners all lie on the corners of their bounds but are no rectangles.
struct ClipOutlineCase
{
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char *name;
    std::vector<TGPPointF> corners;
    QPoint inside;
    QPoint outside;
};

class ClipOutlineTest : public GraphicsTest, public ::testing::WithParamInterface<ClipOutlineCase>
{
};

// A shortcut that takes a path for a rectangle when its points sit on the corners of its bounds
// would clip to the full square. The outside sample lies in that square but not in the outline, so
// it would turn black.
TEST_P(ClipOutlineTest, CornersOnTheBoundsDoNotMakeARectangle)
{
    TGPGraphicsPath path;
    ASSERT_EQ(path.AddPolygon(GetParam().corners), Ok);
    ASSERT_EQ(graphics->SetClip(&path), Ok);
    graphics->FillRectangle(&blackBrush, 0, 0, 100, 100);
    EXPECT_TRUE(IsBlack(image, GetParam().inside.x(), GetParam().inside.y()));
    EXPECT_TRUE(IsWhite(image, GetParam().outside.x(), GetParam().outside.y()));
}

// The triangle ends where x + y = 40, so (32, 32) is beyond its long side. The bow tie visits all
// four corners but crosses itself at (20, 20): it covers a left and a right triangle, with (4, 20)
// in the left one and (20, 4) in the gap above the crossing.
INSTANTIATE_TEST_SUITE_P(
    Outlines,
    ClipOutlineTest,
    ::testing::Values(ClipOutlineCase {"Triangle", {{0, 0}, {40, 0}, {0, 40}}, {5, 5}, {32, 32}},
                      ClipOutlineCase {
                          "BowTie", {{0, 0}, {40, 40}, {40, 0}, {0, 40}}, {4, 20}, {20, 4}}),
    [](const ::testing::TestParamInfo<ClipOutlineCase> &info) { return info.param.name; });

// Both clips are given while the scale is 2, so on the device they are a circle around (20, 20)
// with radius 20 and a square starting at x = 20. Both are combined there and keep their place
// when the transform is reset.
TEST_F(GraphicsTest, ClipRegionAndPathAreTakenInWorldUnits)
{
    graphics->ScaleTransform(2, 2);
    TGPGraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 20.0f, 20.0f);
    ASSERT_EQ(graphics->SetClip(&path), Ok);
    TGPRegion region(TGPRectF {10, 0, 30, 30});
    ASSERT_EQ(graphics->IntersectClip(&region), Ok);
    graphics->ResetTransform();
    graphics->FillRectangle(&blackBrush, 0, 0, 100, 100);
    EXPECT_TRUE(IsBlack(image, 30, 20)); // in the circle and the rectangle
    EXPECT_TRUE(IsWhite(image, 15, 20)); // in the circle, left of the rectangle
    EXPECT_TRUE(IsWhite(image, 38, 2)); // in the rectangle, outside the circle
    TGPRegion clip;
    // The transform has been reset by now, so the region comes back in units equal to device
    // pixels and can be asked with the same numbers as the picture.
    ASSERT_EQ(graphics->GetClip(&clip), Ok);
    EXPECT_TRUE(clip.IsVisible(30.0f, 20.0f));
    EXPECT_FALSE(clip.IsVisible(15.0f, 20.0f));
}

TEST_F(GraphicsTest, IsVisibleTestsThePixelNearestThePoint)
{
    graphics->SetClip(TGPRectF {10, 10, 20, 20});
    EXPECT_TRUE(graphics->IsVisible(10, 10));
    EXPECT_TRUE(graphics->IsVisible(29.4f, 29.4f));
    EXPECT_FALSE(graphics->IsVisible(29.6f, 20.0f));
    EXPECT_FALSE(graphics->IsVisible(30, 30));
    EXPECT_TRUE(graphics->IsVisible(0.0f, 0.0f, 11.0f, 11.0f));
    EXPECT_FALSE(graphics->IsVisible(0.0f, 0.0f, 9.0f, 9.0f));
    // Without a clip the picture itself is the limit: its columns run from 0 to 99.
    graphics->ResetClip();
    EXPECT_FALSE(graphics->IsVisible(100, 50));
    EXPECT_TRUE(graphics->IsVisible(99, 50));
}

// The visible bounds are the clip cut to the picture and then taken back to world units: 100
// pixels are 50 units across and 25 down under the scale of 2 and 4.
TEST_F(GraphicsTest, VisibleClipBoundsAreTheDrawingAreaInWorldUnits)
{
    graphics->ScaleTransform(2, 4);
    TGPRectF bounds;
    ASSERT_EQ(graphics->GetVisibleClipBounds(bounds), Ok);
    EXPECT_FLOAT_EQ(bounds.Width, 50);
    EXPECT_FLOAT_EQ(bounds.Height, 25);
    // The clip is asked to reach down to 205, but the picture ends at world y 25, so the bottom
    // reported is 25. The TRect overload gives edges, not a width and height.
    graphics->SetClip(TGPRectF {5, 5, 10, 200});
    TRect rect;
    ASSERT_EQ(graphics->GetVisibleClipBounds(rect), Ok);
    EXPECT_EQ(rect.Left, 5);
    EXPECT_EQ(rect.Right, 15);
    EXPECT_EQ(rect.Bottom, 25);
    // A clip beyond the picture is not empty in itself, yet nothing of it can be seen. The two
    // questions differ exactly in this case.
    graphics->SetClip(TGPRectF {200, 200, 10, 10});
    EXPECT_FALSE(graphics->IsClipEmpty());
    EXPECT_TRUE(graphics->IsVisibleClipEmpty());
    // Cutting out a square and then intersecting with the same square leaves nothing in any place,
    // which makes the clip itself empty.
    graphics->SetClip(TGPRectF {0, 0, 1, 1}, CombineModeExclude);
    graphics->SetClip(TGPRectF {0, 0, 1, 1}, CombineModeIntersect);
    EXPECT_TRUE(graphics->IsClipEmpty());
}

// Clear stores the colour with its alpha instead of blending it over the white: half transparent
// red stays at alpha 128 with full red. It obeys the clip, so columns 9 and 20 on either side keep
// their white.
TEST_F(GraphicsTest, ClearFillsTheClipWithTheColourAsItIs)
{
    graphics->SetClip(TGPRect {10, 10, 10, 10});
    ASSERT_EQ(graphics->Clear(0x80FF0000u), Ok);
    EXPECT_EQ(image.pixelColor(15, 15).alpha(), 128);
    EXPECT_EQ(image.pixelColor(15, 15).red(), 255);
    EXPECT_TRUE(IsWhite(image, 9, 15));
    EXPECT_TRUE(IsWhite(image, 20, 15));
}

// ---- Pixels of fills and outlines ----

TEST_F(GraphicsTest, TRectFillCoversLeftTopUpToRightBottom)
{
    // TRect holds left, top, right and bottom, unlike the x, y, width and height of TGPRect. Here
    // that means 30 - 10 = 20 columns and 25 - 20 = 5 rows, with the last pixel at (29, 24).
    ASSERT_EQ(graphics->FillRectangle(&blackBrush, TRect {10, 20, 30, 25}), Ok);
    EXPECT_EQ(CountBlackInRow(image, 22), 20);
    EXPECT_EQ(CountBlackInColumn(image, 15), 5);
    EXPECT_TRUE(IsBlack(image, 10, 20));
    EXPECT_TRUE(IsBlack(image, 29, 24));
    EXPECT_TRUE(IsWhite(image, 30, 24));
    EXPECT_TRUE(IsWhite(image, 29, 25));
}

// A whole coordinate names the centre of a pixel, so a pen of width 1 at y = 10 fills row 10 and
// does not spread over rows 9 and 10.
TEST_F(GraphicsTest, OnePixelPenCoversTheRowOfItsLine)
{
    ASSERT_EQ(graphics->DrawLine(&blackPen, 10, 10, 50, 10), Ok);
    EXPECT_TRUE(IsBlack(image, 30, 10));
    EXPECT_TRUE(IsWhite(image, 30, 9));
    EXPECT_TRUE(IsWhite(image, 30, 11));
}

// The outline runs through columns 10 and 10 + 20 = 30, and both are drawn. A fill of the same
// rectangle would end at column 29.
TEST_F(GraphicsTest, RectangleOutlineTakesOneMorePixelThanItsFill)
{
    ASSERT_EQ(graphics->DrawRectangle(&blackPen, 10, 10, 20, 20), Ok);
    EXPECT_TRUE(IsBlack(image, 10, 20));
    EXPECT_TRUE(IsBlack(image, 30, 20));
    EXPECT_TRUE(IsBlack(image, 20, 30));
    EXPECT_TRUE(IsWhite(image, 31, 20));
    EXPECT_TRUE(IsWhite(image, 20, 20));
}

// Five pixels around row 50 reach from 48 to 52, two on either side of the centre row.
TEST_F(GraphicsTest, WidePenIsCentredOnTheLine)
{
    TGPPen pen(Black, 5.0f);
    ASSERT_EQ(graphics->DrawLine(&pen, 10, 50, 90, 50), Ok);
    EXPECT_EQ(CountBlackInColumn(image, 50), 5);
    EXPECT_TRUE(IsBlack(image, 50, 48));
    EXPECT_TRUE(IsBlack(image, 50, 52));
}

// Corners without any radius must not make the figure vanish or fail: all four sides are there, at
// the same columns and rows as those of DrawRectangle.
TEST_F(GraphicsTest, RoundRectWithoutRadiiIsTheRectangleOutline)
{
    const Status status = graphics->DrawRoundRect(&blackPen, TGPRectF {10, 10, 20, 20}, 0, 0);
    EXPECT_EQ(status, Ok);
    EXPECT_TRUE(IsBlack(image, 10, 20));
    EXPECT_TRUE(IsBlack(image, 30, 20));
    EXPECT_TRUE(IsBlack(image, 20, 10));
    EXPECT_TRUE(IsBlack(image, 20, 30));
    EXPECT_TRUE(IsWhite(image, 20, 20));
}

// The corner of the bounds stays empty, while the middle of the left side at y = 10 + 60 / 2 = 40
// and that of the bottom side at y = 70 are drawn.
TEST_F(GraphicsTest, RoundRectCornersAreRounded)
{
    graphics->DrawRoundRect(&blackPen, TGPRectF {10, 10, 60, 60}, 20, 20);
    EXPECT_TRUE(IsWhite(image, 10, 10));
    EXPECT_TRUE(IsBlack(image, 10, 40));
    EXPECT_TRUE(IsBlack(image, 40, 70));
}

// Expected coverage, as alpha, of the first pixel of a smoothed fill and of its left neighbour.
struct OffsetCase
{
    int32_t mode;
    int edgeAlpha; // alpha of the pixel at the left edge of a fill from x = 10
    int outsideAlpha;
};

class PixelOffsetTest : public ::testing::TestWithParam<OffsetCase>
{
};

// In the default mode x = 10 is the centre of pixel 10, so a fill from there covers the right half
// of that pixel: about 128 of 255. The Half and HighQuality modes move the fill by half a pixel,
// so that its edge meets the pixel's border and the pixel is full.
TEST_P(PixelOffsetTest, AntiAliasedEdgesFollowThePixelCentres)
{
    // Starts transparent rather than white, so that the alpha of a pixel is directly the coverage
    // of the black fill.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        TGPGraphics graphics(&image);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.SetPixelOffsetMode(GetParam().mode);
        TGPSolidBrush brush(Black);
        graphics.FillRectangle(&brush, 10, 10, 10, 10);
    }
    EXPECT_NEAR(qAlpha(image.pixel(10, 15)), GetParam().edgeAlpha, 3);
    EXPECT_NEAR(qAlpha(image.pixel(9, 15)), GetParam().outsideAlpha, 3);
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 255);
}

INSTANTIATE_TEST_SUITE_P(Modes,
                         PixelOffsetTest,
                         ::testing::Values(OffsetCase {PixelOffsetModeDefault, 128, 0},
                                           OffsetCase {PixelOffsetModeNone, 128, 0},
                                           OffsetCase {PixelOffsetModeHalf, 255, 0},
                                           OffsetCase {PixelOffsetModeHighQuality, 255, 0}));

// A world for the outline filled as a clip would lay it: turn, scale and pixel offset mode.
struct ClipFillCase
{
    // Added to the turn of each copy, so it sets the first of a range of angles and not the single
    // angle of the drawing.
    float turnDegrees;
    float scale;
    int32_t offsetMode;
    bool gradient;
};

class FillPathAsClipTest : public ::testing::TestWithParam<ClipFillCase>
{
protected:
    // A petal of two curves and a circle, drawn many times at fractional places and turns, so
    // that their edge pixels take many coverages.
    static QImage Draw(bool asClip)
    {
        // GetParam is static in the gtest base class, so this static helper can read the case.
        // Both calls of one test thus draw under the same world.
        const ClipFillCase &world = GetParam();
        QImage image = WhiteImage(160, 160);
        TGPGraphics graphics(&image);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.SetPixelOffsetMode(world.offsetMode);
        graphics.ScaleTransform(world.scale, world.scale);
        // Reaches beyond the petal and the circle on all sides. In the clip variant the
        // rectangle's own edges therefore leave no trace, and the clip alone gives the shape.
        const TGPRectF area {-20, -20, 40, 40};
        TGPLinearGradientBrush gradient(area, Blue, 0xFF00FFFFu, LinearGradientModeVertical);
        // Translucent on purpose to be sensitive: a pixel painted twice within one copy would come
        // out darker than a pixel painted once.
        TGPSolidBrush solid(0xC0FF0000u);
        // The two brushes are of different classes, so one branch is cast to the base class to
        // give the conditional a common type.
        const TGPBrush *brush = world.gradient ? static_cast<const TGPBrush *>(&gradient) : &solid;
        // The circle partly overlaps the petal. Under the alternate rule the overlap is a hole,
        // which both ways of drawing have to leave out in the same manner.
        TGPGraphicsPath parts(FillModeAlternate);
        parts.AddBezier(TGPPointF {0, -10}, TGPPointF {-12, 0}, TGPPointF {-12, 0},
                        TGPPointF {0, 10});
        parts.AddBezier(TGPPointF {0, 10}, TGPPointF {14, 12}, TGPPointF {14, -12},
                        TGPPointF {0, -10});
        // The second curve ends where the first began, so closing adds no visible line. It ends
        // the figure before the circle starts its own.
        parts.CloseFigure();
        parts.AddEllipse(TGPRectF {4.3f, -3.1f, 7.7f, 7.7f});
        for (int i = 0; i < 16; ++i) {
            // Each copy starts from the same state. Without the restore at the end of the round,
            // the translations would add up and the intersected clips would soon leave nothing to
            // paint.
            const GraphicsState state = graphics.Save();
            // Lays the copies out in four columns and four rows. The step is divided by the scale,
            // so on the device it is 31.3 * 0.6 = 18.78 pixels across in each case. The odd
            // fractions put the copies at different places within a pixel.
            graphics.TranslateTransform(12.37f + float(i % 4) * 31.3f / world.scale * 0.6f,
                                        13.11f + float(i / 4) * 29.7f / world.scale * 0.6f);
            graphics.RotateTransform(world.turnDegrees + float(i) * 7.3f);
            // The two ways under comparison: one call that fills the path as a clip would shape
            // it, or the real clip followed by a larger fill.
            if (asClip) {
                graphics.FillPathAsClip(brush, &parts);
            } else {
                graphics.SetClip(&parts, CombineModeIntersect);
                graphics.FillRectangle(brush, area);
            }
            graphics.Restore(state);
        }
        return image;
    }
};

// The two pictures must agree in each pixel, including the partly covered ones at the edges.
// Draw(false) uses the real clip and serves as the reference, Draw(true) uses FillPathAsClip.
TEST_P(FillPathAsClipTest, PaintsThePixelsOfAClipAndALargerFill)
{
    const QImage clipped = Draw(false);
    const QImage filled = Draw(true);
    int differing = 0;
    int painted = 0;
    for (int y = 0; y < clipped.height(); ++y)
        for (int x = 0; x < clipped.width(); ++x) {
            differing += clipped.pixel(x, y) != filled.pixel(x, y) ? 1 : 0;
            painted += filled.pixel(x, y) != QColor(Qt::white).rgba() ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    // Two blank pictures would also agree, so a fair amount of paint is required as well.
    EXPECT_GT(painted, 1000);
}

INSTANTIATE_TEST_SUITE_P(Worlds,
                         FillPathAsClipTest,
                         ::testing::Values(ClipFillCase {0, 1, PixelOffsetModeDefault, true},
                                           ClipFillCase {30, 0.59f, PixelOffsetModeDefault, true},
                                           ClipFillCase {-90, 1.7f, PixelOffsetModeDefault, false},
                                           ClipFillCase {45, 1, PixelOffsetModeHalf, true},
                                           ClipFillCase {12.5f, 2.3f, PixelOffsetModeNone, false}));

// The first fill blends over white: the pixel stays opaque and keeps about half of the white's
// blue. The second replaces the pixel, so its alpha drops to about 128 and no blue is left.
TEST_F(GraphicsTest, SourceCopyReplacesInsteadOfBlending)
{
    TGPSolidBrush halfRed(0x80FF0000u);
    graphics->FillRectangle(&halfRed, 0, 0, 10, 10);
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 255);
    EXPECT_GT(qBlue(image.pixel(5, 5)), 100);
    ASSERT_EQ(graphics->SetCompositingMode(CompositingModeSourceCopy), Ok);
    graphics->FillRectangle(&halfRed, 20, 0, 10, 10);
    EXPECT_NEAR(image.pixelColor(25, 5).alpha(), 128, 1);
    EXPECT_EQ(image.pixelColor(25, 5).red(), 255);
    EXPECT_EQ(image.pixelColor(25, 5).blue(), 0);
}

TEST_F(GraphicsTest, HatchPatternStartsAtTheRenderingOrigin)
{
    // Finds the first black column of a row, or -1 when there is none. Sixteen columns are two
    // periods of the pattern, enough to meet a line wherever it starts.
    auto firstForegroundColumn = [this](int y) {
        for (int x = 0; x < 16; ++x)
            if (IsBlack(image, x, y))
                return x;
        return -1;
    };
    TGPHatchBrush hatch(HatchStyleVertical, Black, White);
    graphics->FillRectangle(&hatch, 0, 0, 50, 10);
    const int plain = firstForegroundColumn(5);
    ASSERT_GE(plain, 0);
    graphics->SetRenderingOrigin(3, 0);
    graphics->FillRectangle(&hatch, 0, 20, 50, 10);
    // The pattern repeats every 8 pixels, so moving the origin by 3 moves the first line by 3,
    // wrapped round: a line first found at column 6 would then be found at (6 + 3) % 8 = 1.
    EXPECT_EQ(firstForegroundColumn(25), (plain + 3) % 8);
}

TEST_F(GraphicsTest, PolygonFillModesDifferInTheOverlap)
{
    // A pentagram: the centre is outside under the alternate rule, inside under winding.
    const std::vector<TGPPointF> star {{50, 5}, {76, 85}, {8, 35}, {92, 35}, {24, 85}};
    // The alternate fill has to come first: it leaves the centre white, so the black found there
    // afterwards can come just from the winding fill.
    graphics->FillPolygonF(&blackBrush, star, FillModeAlternate);
    EXPECT_TRUE(IsWhite(image, 50, 48));
    EXPECT_TRUE(IsBlack(image, 50, 20));
    graphics->FillPolygonF(&blackBrush, star, FillModeWinding);
    EXPECT_TRUE(IsBlack(image, 50, 48));
}

// ---- Save, restore and containers ----

TEST_F(GraphicsTest, RestoreBringsBackTransformClipAndModes)
{
    const GraphicsState state = graphics->Save();
    graphics->TranslateTransform(10, 10);
    graphics->SetClip(TGPRectF {0, 0, 5, 5});
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    graphics->SetPageUnit(UnitMillimeter);
    ASSERT_EQ(graphics->Restore(state), Ok);
    TGPMatrix matrix;
    graphics->GetTransform(&matrix);
    EXPECT_TRUE(matrix.IsIdentity());
    EXPECT_EQ(graphics->GetSmoothingMode(), SmoothingModeNone);
    EXPECT_EQ(graphics->GetPageUnit(), UnitDisplay);
    // A fill of everything shows that the clip is gone as well: it had covered just pixels 10 to
    // 14, far from (50, 50).
    graphics->FillRectangle(&blackBrush, 0, 0, 100, 100);
    EXPECT_TRUE(IsBlack(image, 50, 50));
}

// Restoring an outer state throws away the states saved after it. Were the inner one still there,
// its translation of 5 would come back and the point would land on 5; it lands on 1, the move made
// after the restore. The late call is still answered with Ok.
TEST_F(GraphicsTest, RestoreDropsTheStatesSavedLater)
{
    const GraphicsState outer = graphics->Save();
    graphics->TranslateTransform(5, 0);
    const GraphicsState inner = graphics->Save();
    graphics->TranslateTransform(5, 0);
    graphics->Restore(outer);
    graphics->TranslateTransform(1, 0);
    EXPECT_EQ(graphics->Restore(inner), Ok); // gone: nothing happens
    TGPPointF point {0, 0};
    graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &point, 1);
    EXPECT_FLOAT_EQ(point.X, 1);
}

TEST_F(GraphicsTest, ContainerMapsItsRectangleAndKeepsTheOuterClip)
{
    // A container starts with default modes and has an outer clip it cannot widen. Smoothing is
    // turned on here to see it fall back to None inside and return at the end.
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    graphics->SetClip(TGPRectF {0, 0, 25, 100});
    // Maps the source square of 10 units onto 20 pixels starting at 10, a factor of 2. A fill of
    // the whole source square thus reaches from pixel 10 to 29 each way, before the outer clip
    // cuts it at column 25.
    const GraphicsContainer container
        = graphics->BeginContainer(TGPRectF {10, 10, 20, 20}, TGPRectF {0, 0, 10, 10}, UnitPixel);
    // Zero is the answer of a failed call, so it must not be used as a container to end.
    ASSERT_NE(container, 0u);
    EXPECT_EQ(graphics->GetSmoothingMode(), SmoothingModeNone);
    EXPECT_FALSE(graphics->IsClipEmpty());
    graphics->FillRectangle(&blackBrush, 0, 0, 10, 10);
    ASSERT_EQ(graphics->EndContainer(container), Ok);
    EXPECT_EQ(graphics->GetSmoothingMode(), SmoothingModeAntiAlias);
    EXPECT_TRUE(IsWhite(image, 9, 15));
    EXPECT_TRUE(IsBlack(image, 10, 10));
    EXPECT_TRUE(IsBlack(image, 24, 29));
    EXPECT_TRUE(IsWhite(image, 26, 20)); // cut by the outer clip
    EXPECT_TRUE(IsWhite(image, 20, 30));
}

// Inside, the transform reads as the identity, although the outer translation still applies: the
// square drawn at 0 appears at pixel 30.
TEST_F(GraphicsTest, PlainContainerStartsFromTheOuterWorld)
{
    graphics->TranslateTransform(30, 0);
    const GraphicsContainer container = graphics->BeginContainer();
    TGPMatrix matrix;
    graphics->GetTransform(&matrix);
    EXPECT_TRUE(matrix.IsIdentity());
    graphics->FillRectangle(&blackBrush, 0, 0, 10, 10);
    graphics->EndContainer(container);
    EXPECT_TRUE(IsBlack(image, 30, 5));
    EXPECT_TRUE(IsWhite(image, 5, 5));
}

// ---- Pictures ----

namespace {

// A 2 x 2 bitmap: red, green / blue, black.
std::unique_ptr<TGPBitmap> QuadBitmap(float dpi = 96)
{
    // Each pixel has its own colour, so a picture that is mirrored, turned or shifted can be
    // recognised from a few samples.
    auto bitmap = std::make_unique<TGPBitmap>(2, 2, PixelFormat32bppARGB);
    bitmap->SetPixel(0, 0, Red);
    bitmap->SetPixel(1, 0, 0xFF00FF00u);
    bitmap->SetPixel(0, 1, Blue);
    bitmap->SetPixel(1, 1, Black);
    // The resolution matters when a picture is drawn at a point without a size, since its size is
    // then worked out from the dpi.
    bitmap->SetResolution(dpi, dpi);
    return bitmap;
}

} // namespace

// Nearest neighbour keeps each source pixel as a plain block of 10 x 10, so exact colours can be
// compared. The samples stay a few pixels away from the borders between blocks.
TEST_F(GraphicsTest, ImageIsStretchedIntoTheRectangle)
{
    auto bitmap = QuadBitmap();
    graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    ASSERT_EQ(graphics->DrawImage(bitmap.get(), 10, 10, 20, 20), Ok);
    EXPECT_EQ(image.pixel(12, 12), QColor(Qt::red).rgba());
    EXPECT_EQ(image.pixel(27, 12), QColor(Qt::green).rgba());
    EXPECT_EQ(image.pixel(12, 27), QColor(Qt::blue).rgba());
    EXPECT_EQ(image.pixel(27, 27), QColor(Qt::black).rgba());
    EXPECT_TRUE(IsWhite(image, 9, 12));
    EXPECT_TRUE(IsWhite(image, 30, 12));
}

// The rectangle starts at x = 30 and runs 20 to the left, so it covers columns 10 to 29 with the
// picture's left side at the right.
TEST_F(GraphicsTest, NegativeWidthMirrorsThePicture)
{
    auto bitmap = QuadBitmap();
    graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    ASSERT_EQ(graphics->DrawImage(bitmap.get(), 30.0f, 10.0f, -20.0f, 20.0f), Ok);
    EXPECT_EQ(image.pixel(12, 12), QColor(Qt::green).rgba());
    EXPECT_EQ(image.pixel(27, 12), QColor(Qt::red).rgba());
}

TEST_F(GraphicsTest, DestinationPointsMakeAParallelogram)
{
    auto bitmap = QuadBitmap();
    graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    // Turned a quarter clockwise: the top edge runs down the right side.
    const TGPPointF points[3] = {{40, 10}, {40, 30}, {20, 10}};
    // The points stand for the picture's top left, top right and bottom left corner; the fourth
    // corner follows from them. So red is found next to (40, 10), green next to (40, 30) and blue
    // next to (20, 10).
    ASSERT_EQ(graphics->DrawImage(bitmap.get(), points, 3), Ok);
    EXPECT_EQ(image.pixel(37, 12), QColor(Qt::red).rgba());
    EXPECT_EQ(image.pixel(37, 27), QColor(Qt::green).rgba());
    EXPECT_EQ(image.pixel(22, 12), QColor(Qt::blue).rgba());
    // Two points do not fix a parallelogram and are refused.
    EXPECT_EQ(graphics->DrawImage(bitmap.get(), points, 2), InvalidParameter);
}

TEST_F(GraphicsTest, ImageAtAPointTakesItsPhysicalSize)
{
    auto bitmap = QuadBitmap(48); // 2 pixels at 48 dpi: 4 pixels at 96 dpi
    // The smoothing interpolation of a new surface is still on, so just the outermost pixels are
    // compared, where the corner colours are unmixed. Pixel 14 is the first one beyond the four
    // drawn.
    ASSERT_EQ(graphics->DrawImage(bitmap.get(), 10, 10), Ok);
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::red).rgba());
    EXPECT_EQ(image.pixel(13, 13), QColor(Qt::black).rgba());
    EXPECT_TRUE(IsWhite(image, 14, 14));
}

// The source rectangle picks the single black pixel at (1, 1) and stretches it over 10 x 10
// pixels. An absent image is refused, as an absent brush is.
TEST_F(GraphicsTest, SourcePartOfTheImage)
{
    auto bitmap = QuadBitmap();
    ASSERT_EQ(graphics->DrawImage(bitmap.get(), TGPRectF {10, 10, 10, 10}, 1, 1, 1, 1, UnitPixel),
              Ok);
    EXPECT_TRUE(IsBlack(image, 15, 15));
    EXPECT_EQ(graphics->DrawImage(nullptr, 0, 0), InvalidParameter);
}

TEST_F(GraphicsTest, ColourMatrixOfTheAttributesIsApplied)
{
    auto bitmap = QuadBitmap();
    // Entries that are not set count as zero. Red therefore vanishes from its own channel, and
    // green and blue feed nothing: the green pixel comes out black.
    ColorMatrix redToBlue;
    redToBlue.m[0][2] = 1; // red input feeds the blue output
    // Keeps the alpha; without this entry the picture would turn transparent and the white ground
    // would remain.
    redToBlue.m[3][3] = 1;
    redToBlue.m[4][4] = 1;
    TGPImageAttributes attributes;
    attributes.SetColorMatrix(redToBlue);
    graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    ASSERT_EQ(graphics->DrawImage(bitmap.get(), TGPRectF {0, 0, 20, 20}, 0, 0, 2, 2, UnitPixel,
                                  &attributes),
              Ok);
    EXPECT_EQ(image.pixel(3, 3), QColor(Qt::blue).rgba());
    EXPECT_EQ(image.pixel(13, 3), QColor(Qt::black).rgba());
}

// A cached bitmap is copied pixel by pixel, so the transform may just move it: 5 + 10 = 15. Once a
// rotation is added the call is refused with WrongState instead of drawing it unturned.
TEST_F(GraphicsTest, CachedBitmapIsPlacedByAMovingTransformOnly)
{
    auto bitmap = QuadBitmap();
    TGPCachedBitmap cached(bitmap.get(), graphics.get());
    graphics->TranslateTransform(10, 0);
    ASSERT_EQ(graphics->DrawCachedBitmap(&cached, 5, 5), Ok);
    EXPECT_EQ(image.pixel(15, 5), QColor(Qt::red).rgba());
    EXPECT_EQ(image.pixel(16, 6), QColor(Qt::black).rgba());
    graphics->RotateTransform(30);
    EXPECT_EQ(graphics->DrawCachedBitmap(&cached, 5, 5), WrongState);
}

// Width 0 means one device pixel whatever the scale. The line at y = 40 lands on row 40 * 0.25 =
// 10 and leaves the rows beside it white.
TEST_F(GraphicsTest, HairlinePenDrawsOnePixel)
{
    TGPPen hairline(Black, 0.0f);
    graphics->ScaleTransform(0.25f, 0.25f);
    ASSERT_EQ(graphics->DrawLine(&hairline, 40, 40, 200, 40), Ok);
    EXPECT_TRUE(IsBlack(image, 30, 10));
    EXPECT_TRUE(IsWhite(image, 30, 9));
    EXPECT_TRUE(IsWhite(image, 30, 11));
}

// The region consists of two squares with a gap of 10 between them. Moved by 5 they cover columns
// 5 to 14 and 25 to 34, and the sample at column 20 shows that the gap is not filled.
TEST_F(GraphicsTest, RegionIsFilledInWorldUnits)
{
    TGPRegion region(TGPRectF {0, 0, 10, 10});
    region.Union(TGPRectF {20, 0, 10, 10});
    graphics->TranslateTransform(5, 5);
    ASSERT_EQ(graphics->FillRegion(&blackBrush, &region), Ok);
    EXPECT_TRUE(IsBlack(image, 5, 5));
    EXPECT_TRUE(IsWhite(image, 20, 10));
    EXPECT_TRUE(IsBlack(image, 25, 14));
    EXPECT_EQ(graphics->FillRegion(&blackBrush, nullptr), InvalidParameter);
}

// The borrowed painter ignores the world scale but not the clip: it paints from pixel 20 towards
// 39 and is cut at 30, the clip's edge of 10 units times 3.
TEST_F(GraphicsTest, DeviceContextDrawsInDevicePixelsWithinTheClip)
{
    graphics->ScaleTransform(3, 3);
    graphics->SetClip(TGPRectF {0, 0, 10, 10});
    QPainter *hdc = graphics->GetHDC();
    ASSERT_NE(hdc, nullptr);
    hdc->fillRect(QRect(20, 0, 20, 5), Qt::black);
    // Must be called before drawing goes on through the surface. The fill after it shows that the
    // world scale is back: one unit at (0, 2) covers columns 0 to 2 and rows 6 to 8.
    graphics->ReleaseHDC(hdc);
    EXPECT_TRUE(IsBlack(image, 25, 2));
    EXPECT_TRUE(IsWhite(image, 32, 2));
    graphics->FillRectangle(&blackBrush, 0, 2, 1, 1);
    EXPECT_TRUE(IsBlack(image, 1, 7));
}

// ---- Text ----

TEST_F(GraphicsTest, FontSizeFollowsThePageUnit)
{
    TGPFont font(QStringLiteral("Arial"), 20, FontStyleRegular, UnitPixel);
    TGPRectF inPixels;
    ASSERT_EQ(
        graphics->MeasureString(QStringLiteral("Kalender"), -1, &font, TGPPointF {0, 0}, inPixels),
        Ok);
    EXPECT_GT(inPixels.Width, 40);
    // Text is measured here and not drawn, so a small picture will do; just its resolution counts.
    QImage fine = WhiteImage(10, 10, 254);
    TGPGraphics millimetres(&fine);
    millimetres.SetPageUnit(UnitMillimeter);
    TGPRectF inMillimetres;
    ASSERT_EQ(millimetres.MeasureString(QStringLiteral("Kalender"), -1, &font, TGPPointF {0, 0},
                                        inMillimetres),
              Ok);
    // 20 pixels are 2 mm at 254 dpi; the same text is a tenth as wide in millimetres.
    EXPECT_NEAR(inMillimetres.Width * 10, inPixels.Width, 0.05);
    EXPECT_NEAR(inMillimetres.Height * 10, inPixels.Height, 0.05);
}

// Twelve wide letters cannot fit in 40 x 20 pixels, so whatever does not fit must be left out
// instead of running over the edge. Ink is required inside too, since an empty result would pass
// the check outside.
TEST_F(GraphicsTest, TextIsDrawnInsideItsLayoutRectangle)
{
    TGPFont font(QStringLiteral("Arial"), 16, FontStyleBold, UnitPixel);
    ASSERT_EQ(graphics->DrawString(QStringLiteral("WWWWWWWWWWWW"), -1, &font,
                                   TGPRectF {20, 20, 40, 20}, nullptr, &blackBrush),
              Ok);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool ink = qGray(image.pixel(x, y)) < 128;
            const bool inRect = x >= 20 && x < 60 && y >= 20 && y < 40;
            (inRect ? inside : outside) += ink ? 1 : 0;
        }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(graphics->DrawString(QStringLiteral("x"), -1, nullptr, TGPRectF {0, 0, 10, 10},
                                   nullptr, &blackBrush),
              InvalidParameter);
}

// The two settings are put against each other: with shape smoothing on and a single bit hint the
// text has no grey pixels, with shape smoothing off and the smoothing hint it has. So the hint
// decides and the smoothing mode has no say.
TEST_F(GraphicsTest, TextHintDecidesTextSmoothing)
{
    TGPFont font(QStringLiteral("Arial"), 20, FontStyleRegular, UnitPixel);
    auto greyPixels = [this] {
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                const int grey = qGray(image.pixel(x, y));
                // Values very close to black or white are not counted as grey.
                count += grey > 10 && grey < 245 ? 1 : 0;
            }
        return count;
    };
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    graphics->SetTextRenderingHint(TextRenderingHintSingleBitPerPixel);
    graphics->DrawString(QStringLiteral("Ostern"), -1, &font, TGPPointF {0, 0}, &blackBrush);
    EXPECT_EQ(greyPixels(), 0);
    // Removes the first text; its black pixels would otherwise lie under the second drawing.
    image.fill(Qt::white);
    graphics->SetSmoothingMode(SmoothingModeNone);
    graphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
    graphics->DrawString(QStringLiteral("Ostern"), -1, &font, TGPPointF {0, 0}, &blackBrush);
    EXPECT_GT(greyPixels(), 20);
}

// A text measured in a rectangle it fits draws from its kept layout exactly as the same text drawn
// from a point, in both smoothing modes and with a style that adds a decoration.
TEST_F(GraphicsTest, KeptLayoutDrawsAsTheTextFromAPoint)
{
    const struct
    {
        int32_t Style;
        TextRenderingHint Hint;
    } cases[] = {{FontStyleRegular, TextRenderingHintAntiAlias},
                 {FontStyleBold | FontStyleUnderline, TextRenderingHintAntiAlias},
                 {FontStyleItalic, TextRenderingHintSingleBitPerPixel}};
    const QString text = QStringLiteral("Wolke Juli");
    // Fractions of a pixel on both axes: a layout placed with rounded coordinates would give other
    // edge pixels.
    const TGPPointF origin {7.25f, 5.5f};
    for (const auto &c : cases) {
        TGPFont font(QStringLiteral("Arial"), 17.5f, c.Style, UnitPixel);
        graphics->SetTextRenderingHint(c.Hint);
        image.fill(Qt::white);
        ASSERT_EQ(graphics->DrawString(text, -1, &font, origin,
                                       TGPStringFormat::GenericTypographic(), &blackBrush),
                  Ok);
        // Takes the pixels of the first drawing aside before the picture is wiped for the second.
        const QImage fromPoint = image.copy();
        image.fill(Qt::white);
        TGPTextLayout layout;
        ASSERT_EQ(graphics->MeasureStringLayout(text, -1, &font, TGPRectF {40, 30, 300, 25},
                                                TGPStringFormat::GenericTypographic(), layout),
                  Ok);
        // Required for the comparison: a layout that had trimmed the text would draw fewer letters
        // than the drawing from the point.
        EXPECT_EQ(layout.CodepointsFitted, text.size());
        // The layout was measured in a rectangle elsewhere. Moving it to the origin of the first
        // drawing is what makes the two pictures comparable pixel by pixel.
        PlaceLayoutAt(layout, origin);
        ASSERT_EQ(graphics->DrawStringLayout(layout, &blackBrush), Ok);
        int ink = 0;
        for (int y = 0; y < fromPoint.height(); ++y)
            for (int x = 0; x < fromPoint.width(); ++x)
                ink += qGray(fromPoint.pixel(x, y)) < 128 ? 1 : 0;
        // Guards against two empty pictures, which would be equal too.
        EXPECT_GT(ink, 40) << c.Style; // the text was drawn, inside the picture
        EXPECT_TRUE(image == fromPoint) << c.Style;
    }
}

TEST_F(GraphicsTest, CharacterRangesFollowTheText)
{
    TGPFont font(QStringLiteral("Arial"), 20, FontStyleRegular, UnitPixel);
    TGPStringFormat format;
    // Each range is a start and a length: the letters ab, then cde.
    const TCharacterRange ranges[2] = {{0, 2}, {2, 3}};
    format.SetMeasurableCharacterRanges(2, ranges);
    TGPRegion first;
    TGPRegion second;
    TGPRegion *regions[2] = {&first, &second};
    ASSERT_EQ(graphics->MeasureCharacterRanges(QStringLiteral("abcde"), -1, &font,
                                               TGPRectF {0, 0, 200, 50}, &format, 2, regions),
              Ok);
    TGPRectF a;
    TGPRectF b;
    first.GetBounds(a, graphics.get());
    second.GetBounds(b, graphics.get());
    EXPECT_GT(a.Width, 0);
    // The ranges follow each other without a gap, so the right edge of the first is the left edge
    // of the second. Three letters must also come out wider than two.
    EXPECT_NEAR(a.X + a.Width, b.X, 0.01);
    EXPECT_GT(b.Width, a.Width);
    // Two ranges are set in the format, so an array with room for one region is refused rather
    // than filled in part.
    TGPRegion *tooFew[1] = {&first};
    EXPECT_EQ(graphics->MeasureCharacterRanges(QStringLiteral("abcde"), -1, &font,
                                               TGPRectF {0, 0, 200, 50}, &format, 1, tooFew),
              InvalidParameter);
}

// ---- Borrowed painters ----

TEST(GraphicsCanvasTest, BorrowedPainterKeepsItsTransformAsDeviceSpaceAndIsRestored)
{
    // The painter's own translation and clip become the surface's device space and outer limit:
    // pixels 20 to 29 on the picture. The surface's clip starts at 20 + 5 = 25, so black is left
    // from 25 to 29.
    QImage image = WhiteImage(60, 60);
    QPainter painter(&image);
    painter.translate(20, 20);
    // Set after the translation, so it is meant in the moved coordinates. Pixel (31, 27) lies
    // inside the surface's clip but outside this one and has to stay white.
    painter.setClipRect(QRect(0, 0, 10, 10));
    {
        TGPGraphics graphics(&painter);
        ASSERT_TRUE(graphics.HasNativeGraphics());
        graphics.SetClip(TGPRectF {5, 0, 20, 20});
        TGPSolidBrush brush(Black);
        graphics.FillRectangle(&brush, 0, 0, 30, 30);
    }
    // The surface has ended with its block; the painter must be back at its own translation, as
    // its owner may go on drawing with it.
    EXPECT_TRUE(painter.transform().isIdentity() == false);
    EXPECT_EQ(painter.transform().dx(), 20);
    painter.end();
    EXPECT_TRUE(IsWhite(image, 22, 22));
    EXPECT_TRUE(IsBlack(image, 27, 27));
    EXPECT_TRUE(IsWhite(image, 31, 27));
}

// ---- Contact sheet (make artifacts) ----

namespace {

// Indexed by the hatch style's number, so the names must stand in the order of the enum. A name
// too many does not compile, but one too few would leave a null pointer at the end.
const char *const HatchNames[HatchStyleTotal] = {"Horizontal",
                                                 "Vertical",
                                                 "ForwardDiagonal",
                                                 "BackwardDiagonal",
                                                 "Cross",
                                                 "DiagonalCross",
                                                 "05Percent",
                                                 "10Percent",
                                                 "20Percent",
                                                 "25Percent",
                                                 "30Percent",
                                                 "40Percent",
                                                 "50Percent",
                                                 "60Percent",
                                                 "70Percent",
                                                 "75Percent",
                                                 "80Percent",
                                                 "90Percent",
                                                 "LightDownwardDiag",
                                                 "LightUpwardDiag",
                                                 "DarkDownwardDiag",
                                                 "DarkUpwardDiag",
                                                 "WideDownwardDiag",
                                                 "WideUpwardDiag",
                                                 "LightVertical",
                                                 "LightHorizontal",
                                                 "NarrowVertical",
                                                 "NarrowHorizontal",
                                                 "DarkVertical",
                                                 "DarkHorizontal",
                                                 "DashedDownwardDiag",
                                                 "DashedUpwardDiag",
                                                 "DashedHorizontal",
                                                 "DashedVertical",
                                                 "SmallConfetti",
                                                 "LargeConfetti",
                                                 "ZigZag",
                                                 "Wave",
                                                 "DiagonalBrick",
                                                 "HorizontalBrick",
                                                 "Weave",
                                                 "Plaid",
                                                 "Divot",
                                                 "DottedGrid",
                                                 "DottedDiamond",
                                                 "Shingle",
                                                 "Trellis",
                                                 "Sphere",
                                                 "SmallGrid",
                                                 "SmallCheckerBoard",
                                                 "LargeCheckerBoard",
                                                 "OutlinedDiamond",
                                                 "SolidDiamond"};

// Draws the labelled sections of the sheet one below the other.
class TContactSheet
{
public:
    // Keeps a reference, so the surface must outlive the sheet object.
    explicit TContactSheet(TGPGraphics &graphics)
        : G(graphics)
    {
    }

    // Writes a section title at the current height and moves it down by 14 + 26 = 40, with the
    // rule 4 pixels above the new height. Afterwards Y is the top of the section's content.
    void Heading(const QString &text)
    {
        Y += 14;
        G.DrawString(text, -1, &HeadingFont, TGPPointF {Margin, Y}, &Ink);
        Y += 26;
        G.DrawLine(&Rule, Margin, Y - 4, 1500 - Margin, Y - 4);
    }

    // The rectangle has height 0 and, unless told otherwise, width 0. In GDI+ a zero side sets no
    // limit, so the label runs on in one line.
    void Label(const QString &text, float x, float y, float width = 0)
    {
        G.DrawString(text, -1, &LabelFont, TGPRectF {x, y, width, 0}, nullptr, &Ink);
    }

    // Nine cells of 160 pixels in a row end at 20 + 9 * 160 = 1460, inside the sheet's 1500. The
    // 53 styles need six rows: style 52 stands in row 52 / 9 = 5 and column 52 % 9 = 7.
    void Hatches()
    {
        Heading(QStringLiteral("53 Schraffuren (HatchStyle, Vordergrund dunkelblau auf hellgelb)"));
        const float cellW = 160;
        const float cellH = 62;
        for (int style = 0; style < HatchStyleTotal; ++style) {
            const float x = Margin + (style % 9) * cellW;
            const float y = Y + (style / 9) * cellH;
            Label(QStringLiteral("%1 %2").arg(style).arg(QLatin1String(HatchNames[style])), x, y);
            TGPHatchBrush brush(HatchStyle(style), 0xFF1A237Eu, 0xFFFFF9C4u);
            G.FillRectangle(&brush, TGPRectF {x, y + 16, cellW - 12, 38});
            G.DrawRectangle(&Frame, TGPRectF {x, y + 16, cellW - 12, 38});
        }
        Y += 6 * cellH;
    }

    void LinearGradients()
    {
        Heading(QStringLiteral("Lineare Verläufe"));
        const float w = 230;
        const float h = 70;
        // Draws one labelled sample. The label takes the 16 pixels above the rectangle; six cells
        // of 230 with gaps of 14 end at 20 + 5 * 244 + 230 = 1470.
        auto cell = [&](int index, const QString &label, TGPBrush &brush) {
            const float x = Margin + index * (w + 14);
            Label(label, x, Y);
            G.FillRectangle(&brush, TGPRectF {x, Y + 16, w, h});
            G.DrawRectangle(&Frame, TGPRectF {x, Y + 16, w, h});
        };
        // The same rectangle that cell fills. A brush built on it starts and ends its gradient
        // exactly at the sample's edges, without repeating.
        auto rectAt = [&](int index) {
            return TGPRectF {Margin + index * (w + 14), Y + 16, w, h};
        };
        TGPLinearGradientBrush plain(rectAt(0), 0xFF0D47A1u, 0xFFFFEB3Bu,
                                     LinearGradientModeHorizontal);
        cell(0, QStringLiteral("horizontal, 2 Farben"), plain);
        TGPLinearGradientBrush angled(rectAt(1), 0xFFB71C1Cu, 0xFFFFFFFFu, 30.0f, true);
        cell(1, QStringLiteral("Winkel 30 Grad, skalierbar"), angled);
        TGPLinearGradientBrush blended(rectAt(2), 0xFF1B5E20u, 0xFFE8F5E9u,
                                       LinearGradientModeHorizontal);
        // A factor says how far the colour has gone from the first to the second, at a position
        // along the gradient: fully there at 30 percent, most of the way back at 60, there again
        // at the end.
        const float factors[4] = {0.0f, 1.0f, 0.2f, 1.0f};
        const float positions[4] = {0.0f, 0.3f, 0.6f, 1.0f};
        blended.SetBlend(factors, positions, 4);
        cell(2, QStringLiteral("Blend 0 / 1 / 0,2 / 1"), blended);
        TGPLinearGradientBrush preset(rectAt(3), Black, White, LinearGradientModeHorizontal);
        const ARGB colors[4] = {0xFFE53935u, 0xFFFDD835u, 0xFF43A047u, 0xFF1E88E5u};
        const float presetPositions[4] = {0.0f, 0.33f, 0.66f, 1.0f};
        // These colours take the place of the black and white given to the constructor. In GDI+
        // the positions have to start at 0 and end at 1.
        preset.SetInterpolationColors(colors, presetPositions, 4);
        cell(3, QStringLiteral("Preset-Farben (4)"), preset);
        TGPLinearGradientBrush bell(rectAt(4), 0xFF4A148Cu, 0xFFF3E5F5u,
                                    LinearGradientModeHorizontal);
        bell.SetBlendBellShape(0.5f, 1.0f);
        cell(4, QStringLiteral("Glockenform, Fokus 0,5"), bell);
        // The gradient is just 50 pixels long in a cell of 230, so it repeats. Flipping each
        // second tile makes the colours run back and forth without a hard step. The points share
        // the same y, so the height given does not matter.
        TGPLinearGradientBrush flip(TGPPointF {Margin + 5 * (w + 14), 0},
                                    TGPPointF {Margin + 5 * (w + 14) + 50, 0}, 0xFF006064u,
                                    0xFFB2EBF2u);
        flip.SetWrapMode(WrapModeTileFlipX);
        cell(5, QStringLiteral("50 px, TileFlipX"), flip);
        Y += h + 26;
    }

    void PathGradients()
    {
        Heading(QStringLiteral("Pfadverläufe"));
        const float w = 230;
        const float h = 110;
        auto cellRect = [&](int index) {
            return TGPRectF {Margin + index * (w + 14), Y + 16, w, h};
        };
        // The chequered ground lies under the path, so that any place the brush leaves unpainted
        // or translucent can be seen.
        auto show = [&](int index, const QString &label, TGPBrush &brush, TGPGraphicsPath &path) {
            Label(label, cellRect(index).X, Y);
            G.FillRectangle(&Checker, cellRect(index));
            G.FillPath(&brush, &path);
            G.DrawRectangle(&Frame, cellRect(index));
        };
        // Centre colour and one surround colour on an ellipse.
        TGPGraphicsPath ellipse;
        ellipse.AddEllipse(cellRect(0));
        TGPPathGradientBrush centre(&ellipse);
        centre.SetCenterColor(0xFFFFFFFFu);
        centre.SetSurroundColor(0xFF0D47A1u);
        show(0, QStringLiteral("Mittenfarbe weiß, Rand blau"), centre, ellipse);
        // A surround colour for every corner of a triangle.
        const TGPRectF r1 = cellRect(1);
        const TGPPointF triangle[3]
            = {{r1.X + w / 2, r1.Y + 4}, {r1.X + w - 10, r1.Y + h - 4}, {r1.X + 10, r1.Y + h - 4}};
        TGPGraphicsPath trianglePath;
        trianglePath.AddPolygon(triangle, 3);
        TGPPathGradientBrush corners(triangle, 3);
        int32_t count = 3;
        const ARGB cornerColors[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        // One colour for each point, in the order in which the points were given: red at the top,
        // then green at the right and blue at the left.
        corners.SetSurroundColors(cornerColors, count);
        corners.SetCenterColor(0xFF808080u);
        show(1, QStringLiteral("Randfarben je Punkt"), corners, trianglePath);
        // Focus scales: the centre colour fills a smaller copy of the path.
        TGPGraphicsPath ellipse2;
        ellipse2.AddEllipse(cellRect(2));
        TGPPathGradientBrush focus(&ellipse2);
        focus.SetCenterColor(0xFFFFEB3Bu);
        focus.SetSurroundColor(0xFFE65100u);
        focus.SetFocusScales(0.6f, 0.3f);
        show(2, QStringLiteral("Fokus 0,6 x 0,3"), focus, ellipse2);
        // Blend factors.
        TGPGraphicsPath rect;
        rect.AddRectangle(cellRect(3));
        TGPPathGradientBrush blended(&rect);
        blended.SetCenterColor(0xFF1B5E20u);
        blended.SetSurroundColor(0xFFFFFFFFu);
        // Positions run from the edge at 0 to the centre at 1, and a factor of 1 is the full
        // centre colour. At a fifth of the way in, the rectangle is already 90 percent green,
        // which leaves a narrow pale rim.
        const float factors[3] = {0.0f, 0.9f, 1.0f};
        const float positions[3] = {0.0f, 0.2f, 1.0f};
        blended.SetBlend(factors, positions, 3);
        show(3, QStringLiteral("Rechteck, Blend"), blended, rect);
        // Moved centre point and preset colours.
        TGPGraphicsPath ellipse3;
        ellipse3.AddEllipse(cellRect(4));
        TGPPathGradientBrush moved(&ellipse3);
        // Preset colours run from the edge inwards as well: violet at the rim, pink halfway, white
        // at the centre point.
        const ARGB preset[3] = {0xFF311B92u, 0xFFE91E63u, 0xFFFFFFFFu};
        const float presetPositions[3] = {0.0f, 0.5f, 1.0f};
        moved.SetInterpolationColors(preset, presetPositions, 3);
        const TGPRectF r4 = cellRect(4);
        moved.SetCenterPoint(TGPPointF {r4.X + w * 0.3f, r4.Y + h * 0.35f});
        show(4, QStringLiteral("Mitte versetzt, Preset"), moved, ellipse3);
        // A star with alternating surround colours.
        const TGPRectF r5 = cellRect(5);
        std::vector<TGPPointF> star;
        for (int i = 0; i < 10; ++i) {
            // Starts straight up, as y grows downwards, and goes on in steps of 36 degrees. Even
            // points are tips with radius 0.48 * 110 = 52.8, odd ones the inner corners with
            // radius 22, so the star fits the height of its cell.
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double radius = (i % 2 == 0 ? 0.48 : 0.2) * h;
            star.push_back(TGPPointF {float(r5.X + w / 2 + radius * std::cos(angle)),
                                      float(r5.Y + h / 2 + radius * std::sin(angle))});
        }
        TGPGraphicsPath starPath;
        starPath.AddPolygon(star.data(), int32_t(star.size()));
        TGPPathGradientBrush starBrush(&starPath);
        starBrush.SetCenterColor(0xFFFFFFFFu);
        TGPColors starColors;
        // One colour per point of the star, in the same order, so that the tips and the inner
        // corners differ.
        for (int i = 0; i < 10; ++i)
            starColors.push_back(i % 2 == 0 ? 0xFFFF6F00u : 0xFF6200EAu);
        starBrush.SetSurroundColors(starColors);
        show(5, QStringLiteral("Stern, 10 Randfarben"), starBrush, starPath);
        Y += h + 26;
    }

    void DashesAndCaps()
    {
        Heading(QStringLiteral("Strichmuster und Linienenden"));
        const char *const dashNames[6]
            = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Custom 5-2-1-2"};
        // Counts on the dash styles being numbered from 0 for solid up to the custom one, in the
        // order of the names above.
        for (int style = 0; style <= DashStyleCustom; ++style) {
            const float y = Y + style * 24;
            Label(QLatin1String(dashNames[style]), Margin, y);
            TGPPen pen(0xFF263238u, 4.0f);
            if (style == DashStyleCustom) {
                // Dash lengths are counted in pen widths: at width 4 this is a dash of 20 pixels,
                // a gap of 8, a dash of 4 and a gap of 8. A custom style has no pattern of its
                // own, so it is given here instead of through SetDashStyle.
                const float pattern[4] = {5, 2, 1, 2};
                pen.SetDashPattern(pattern, 4);
            } else {
                pen.SetDashStyle(DashStyle(style));
            }
            G.DrawLine(&pen, Margin + 110, y + 8, Margin + 420, y + 8);
            // The same pattern again with round dash ends, drawn to the right for comparison.
            TGPPen round(0xFF263238u, 4.0f);
            round.SetDashStyle(style == DashStyleSolid ? DashStyleSolid : DashStyle(style));
            if (style == DashStyleCustom) {
                const float pattern[4] = {5, 2, 1, 2};
                round.SetDashPattern(pattern, 4);
            }
            round.SetDashCap(DashCapRound);
            G.DrawLine(&round, Margin + 440, y + 8, Margin + 700, y + 8);
        }
        Label(QStringLiteral("links: DashCapFlat, rechts: DashCapRound"), Margin + 440, Y + 6 * 24);

        const struct
        {
            LineCap cap;
            const char *name;
        } caps[9] = {{LineCapFlat, "Flat"},
                     {LineCapSquare, "Square"},
                     {LineCapRound, "Round"},
                     {LineCapTriangle, "Triangle"},
                     {LineCapNoAnchor, "NoAnchor"},
                     {LineCapSquareAnchor, "SquareAnchor"},
                     {LineCapRoundAnchor, "RoundAnchor"},
                     {LineCapDiamondAnchor, "DiamondAnchor"},
                     {LineCapArrowAnchor, "ArrowAnchor"}};
        const float capX = Margin + 760;
        // Rows 0 to 8 show the built-in caps of the table, 9 and 10 an adjustable arrow, filled
        // and then open with an inset, and row 11 a cap made from a path.
        for (int i = 0; i < 12; ++i) {
            const float y = Y + i * 24;
            TGPPen pen(0xFF00695Cu, 10.0f);
            QString name;
            // The pen is handed a bare pointer to the cap. This owner stands outside the branches,
            // so the cap still exists when the line is drawn below.
            std::unique_ptr<TGPCustomLineCap> custom;
            if (i < 9) {
                pen.SetStartCap(caps[i].cap);
                pen.SetEndCap(caps[i].cap);
                name = QLatin1String(caps[i].name);
            } else if (i < 11) {
                auto arrow = std::make_unique<TGPAdjustableArrowCap>(3.0f, 3.0f, i == 9);
                if (i == 10)
                    arrow->SetMiddleInset(1.0f);
                pen.SetCustomStartCap(arrow.get());
                pen.SetCustomEndCap(arrow.get());
                name = i == 9 ? QStringLiteral("AdjustableArrow 3x3 gefüllt")
                              : QStringLiteral("AdjustableArrow, Einzug 1, offen");
                // Moving the pointer into the longer lived owner does not move the cap itself, so
                // the address given to the pen stays valid.
                custom = std::move(arrow);
            } else {
                TGPGraphicsPath capPath;
                // The cap's path is measured in pen widths around the end of the line: from -1 to
                // 1 at a width of 10 makes it 20 pixels wide.
                const TGPPointF shape[4] = {{-1, 0}, {0, 1.5f}, {1, 0}, {0, -0.5f}};
                capPath.AddPolygon(shape, 4);
                custom = std::make_unique<TGPCustomLineCap>(&capPath, nullptr, LineCapFlat, 0.5f);
                pen.SetCustomStartCap(custom.get());
                pen.SetCustomEndCap(custom.get());
                name = QStringLiteral("Custom (Füllpfad, Einzug 0,5)");
            }
            Label(name, capX, y);
            G.DrawLine(&pen, capX + 250, y + 9, capX + 560, y + 9);
            // A thin line between the same two points on top shows where the line really ends and
            // how far each cap goes beyond.
            G.DrawLine(&Hairline, capX + 250, y + 9, capX + 560, y + 9);
        }
        // The caps take twelve rows and the dashes beside them six and a label, so the column of
        // caps sets the height.
        Y += 12 * 24 + 10;
    }

    void Curves()
    {
        Heading(QStringLiteral("Kardinalsplines (DrawCurve) mit Spannung 0 / 0,5 / 1 und "
                               "geschlossene Kurve"));
        const float h = 120;
        const ARGB colors[3] = {0xFFD32F2Fu, 0xFF388E3Cu, 0xFF1976D2u};
        const float tensions[3] = {0.0f, 0.5f, 1.0f};
        // The first three cells differ in tension alone, where 0 gives straight lines between the
        // points; the fourth closes the curve and fills it.
        for (int i = 0; i < 4; ++i) {
            const float x = Margin + i * 360;
            const TGPPointF points[6]
                = {{x + 10, Y + h},   {x + 60, Y + 20},      {x + 130, Y + h - 10},
                   {x + 200, Y + 30}, {x + 260, Y + h - 30}, {x + 320, Y + 40}};
            if (i < 3) {
                TGPPen pen(colors[i], 2.5f);
                G.DrawCurve(&pen, points, 6, tensions[i]);
                Label(QStringLiteral("Spannung %1").arg(tensions[i]), x, Y + h + 6);
            } else {
                TGPSolidBrush fill(0x402196F3u);
                G.FillClosedCurve(&fill, points, 6);
                TGPPen pen(0xFF0D47A1u, 2.0f);
                G.DrawClosedCurve(&pen, points, 6);
                Label(QStringLiteral("DrawClosedCurve / FillClosedCurve"), x, Y + h + 6);
            }
            // Marks the points over the curve, each dot shifted by half its size to sit centred,
            // so that one sees the curve pass through them.
            for (const TGPPointF &p : points)
                G.FillEllipse(&Ink, p.X - 3, p.Y - 3, 6.0f, 6.0f);
        }
        Y += h + 30;
    }

    void Regions()
    {
        Heading(QStringLiteral("Regionen: A = Rechteck, B = Ellipse; Clipping mit einer Region"));
        const float w = 200;
        const float h = 110;
        const struct
        {
            CombineMode mode;
            const char *name;
        } modes[5] = {{CombineModeUnion, "Union"},
                      {CombineModeIntersect, "Intersect"},
                      {CombineModeXor, "Xor"},
                      {CombineModeExclude, "Exclude (A ohne B)"},
                      {CombineModeComplement, "Complement (B ohne A)"}};
        TGPSolidBrush fill(0xFF7B1FA2u);
        // Cells 0 to 4 show one way of combining each, cell 5 uses a combined region as a clip.
        for (int i = 0; i < 6; ++i) {
            const float x = Margin + i * (w + 30);
            const TGPRectF a {x + 10, Y + 26, 110, 80};
            TGPGraphicsPath b;
            b.AddEllipse(x + 70, Y + 36, 120.0f, 90.0f);
            // Starts as the rectangle A; the calls below change it in place by the ellipse B. The
            // two overlap between x + 70 and x + 120.
            TGPRegion region(a);
            if (i < 5) {
                switch (modes[i].mode) {
                case CombineModeUnion:
                    region.Union(&b);
                    break;
                case CombineModeIntersect:
                    region.Intersect(&b);
                    break;
                case CombineModeXor:
                    region.Xor_(&b);
                    break;
                case CombineModeExclude:
                    region.Exclude(&b);
                    break;
                // Left for Complement, the one mode of the table not named above. It turns the
                // region round to B without A.
                default:
                    region.Complement(&b);
                    break;
                }
                Label(QLatin1String(modes[i].name), x, Y);
                G.FillRegion(&fill, &region);
            } else {
                region.Xor_(&b);
                Label(QStringLiteral("Clip = A xor B, Linien"), x, Y);
                // The clip must end with this cell; otherwise it would also cut the outlines drawn
                // below and the sections that follow.
                const GraphicsState state = G.Save();
                G.SetClip(&region);
                TGPPen pen(0xFFE65100u, 3.0f);
                // The lines slant to the right on their way down, so they have to start one height
                // to the left of the cell to reach its lower left corner.
                for (float d = -h; d < w + h; d += 9)
                    G.DrawLine(&pen, x + d, Y + 16, x + d + h, Y + 16 + h + 10);
                G.Restore(state);
            }
            // Both shapes are outlined over the result in each cell, which shows what part of them
            // was kept.
            G.DrawRectangle(&Hairline, a);
            G.DrawPath(&Hairline, &b);
        }
        Y += h + 36;
    }

    void Text()
    {
        Heading(QStringLiteral("Text: Ausrichtung (Alignment x LineAlignment) und Trimming"));
        const float w = 150;
        const float h = 56;
        TGPFont font(QStringLiteral("Arial"), 13, FontStyleRegular, UnitPixel);
        const char *const alignNames[3] = {"Near", "Center", "Far"};
        // Rows step through the vertical alignment, columns through the horizontal one. Both use
        // the numbers 0 to 2 for near, centre and far.
        for (int line = 0; line < 3; ++line)
            for (int align = 0; align < 3; ++align) {
                const TGPRectF box {Margin + align * (w + 10), Y + line * (h + 10), w, h};
                TGPStringFormat format;
                format.SetAlignment(StringAlignment(align));
                format.SetLineAlignment(StringAlignment(line));
                G.FillRectangle(&Paper, box);
                G.DrawRectangle(&Frame, box);
                G.DrawString(QStringLiteral("%1 / %2").arg(QLatin1String(alignNames[align]),
                                                           QLatin1String(alignNames[line])),
                             -1, &font, box, &format, &Ink);
            }
        const char *const trimNames[6]
            = {"None", "Character", "Word", "EllipsisCharacter", "EllipsisWord", "EllipsisPath"};
        const QString longText = QStringLiteral(
            "C:\\Kalender\\Vorlagen\\Jahresplaner mit Feiertagen und Schulferien.orv");
        const float tx = Margin + 3 * (w + 10) + 30;
        for (int trim = 0; trim < 6; ++trim) {
            const float y = Y + trim * 34;
            Label(QLatin1String(trimNames[trim]), tx, y + 4);
            const TGPRectF box {tx + 130, y, 330, 22};
            // Without wrapping the long path has to fit in one line of 330 pixels, so the trimming
            // decides how it ends.
            TGPStringFormat format(StringFormatFlagsNoWrap);
            format.SetTrimming(StringTrimming(trim));
            G.FillRectangle(&Paper, box);
            G.DrawRectangle(&Frame, box);
            G.DrawString(longText, -1, &font, box, &format, &Ink);
        }
        const float wx = tx + 500;
        Label(QStringLiteral("Umbruch, Word-Trimming, Hotkey"), wx, Y);
        const TGPRectF box {wx, Y + 18, 230, 46};
        TGPStringFormat wrap;
        wrap.SetTrimming(StringTrimmingEllipsisWord);
        // The ampersand is not drawn; it underlines the letter after it.
        wrap.SetHotkeyPrefix(HotkeyPrefixShow);
        G.FillRectangle(&Paper, box);
        G.DrawRectangle(&Frame, box);
        G.DrawString(QStringLiteral("&Datei öffnen: ein langer Satz, der in mehreren Zeilen "
                                    "umbricht und am Ende mit Auslassungspunkten gekürzt wird, "
                                    "weil er nicht in das Feld passt"),
                     -1, &font, box, &wrap, &Ink);
        TGPFont big(QStringLiteral("Times New Roman"), 28, FontStyleBoldItalic, UnitPixel);
        // The brush's rectangle begins at the same point as the text, so the colours run from the
        // first letters on instead of starting somewhere in the middle.
        TGPLinearGradientBrush textBrush(TGPRectF {wx, Y + 100, 230, 40}, 0xFFB71C1Cu, 0xFF1A237Eu,
                                         LinearGradientModeHorizontal);
        G.DrawString(QStringLiteral("Verlaufstext"), -1, &big, TGPPointF {wx, Y + 100}, &textBrush);
        // Three rows of 66 and 10 more make 208, which also holds the six trimming rows of 34 at
        // the right, 204 in all.
        Y += 3 * (h + 10) + 10;
    }

    void Picture()
    {
        Heading(QStringLiteral("Bild mit Farbmatrix (TGPImageAttributes::SetColorMatrix)"));
        TGPBitmap picture(160, 110, PixelFormat32bppARGB);
        {
            // Paints the sample picture itself. The block ends this surface before the picture is
            // used as a source below.
            TGPGraphics painter(&picture);
            painter.SetSmoothingMode(SmoothingModeAntiAlias);
            TGPLinearGradientBrush sky(TGPRectF {0, 0, 160, 110}, 0xFF4FC3F7u, 0xFFFFF59Du,
                                       LinearGradientModeVertical);
            painter.FillRectangle(&sky, 0, 0, 160, 110);
            TGPSolidBrush sun(0xFFFF7043u);
            painter.FillEllipse(&sun, 95.0f, 15.0f, 40.0f, 40.0f);
            TGPSolidBrush hill(0xFF2E7D32u);
            // The hills are ellipses larger than what is seen of them; the picture's edge cuts off
            // the rest.
            painter.FillEllipse(&hill, -40.0f, 70.0f, 150.0f, 90.0f);
            TGPSolidBrush hill2(0xFF66BB6Au);
            painter.FillEllipse(&hill2, 60.0f, 80.0f, 160.0f, 80.0f);
            TGPSolidBrush house(0xFFD84315u);
            painter.FillRectangle(&house, 30.0f, 60.0f, 30.0f, 25.0f);
        }
        // A matrix that changes nothing, as a start for those that alter just a few entries.
        auto identity = [] {
            ColorMatrix m;
            for (int i = 0; i < 5; ++i)
                m.m[i][i] = 1;
            return m;
        };
        // Rows are the input channels, columns the output channels.
        ColorMatrix grey;
        // All three outputs get the same weighted sum of the inputs. The weights add up to 1, so
        // white stays white; pure red of 255 becomes a grey of about 76.
        for (int column = 0; column < 3; ++column) {
            grey.m[0][column] = 0.299f;
            grey.m[1][column] = 0.587f;
            grey.m[2][column] = 0.114f;
        }
        grey.m[3][3] = 1;
        grey.m[4][4] = 1;
        ColorMatrix sepia;
        // For white the red column adds up to 1.351 and the green one to 1.203, more than a
        // channel can hold, while blue reaches just 0.937: bright places turn yellowish.
        const float sepiaRows[3][3]
            = {{0.393f, 0.349f, 0.272f}, {0.769f, 0.686f, 0.534f}, {0.189f, 0.168f, 0.131f}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                sepia.m[row][column] = sepiaRows[row][column];
        sepia.m[3][3] = 1;
        sepia.m[4][4] = 1;
        ColorMatrix negative = identity();
        // Each channel becomes 1 minus its input. The last row is a constant that is added: an
        // input of 0.8 gives -0.8 + 1 = 0.2.
        for (int i = 0; i < 3; ++i) {
            negative.m[i][i] = -1;
            negative.m[4][i] = 1;
        }
        ColorMatrix halfAlpha = identity();
        halfAlpha.m[3][3] = 0.4f;
        // Starts from zeros and not from the identity, because the colour channels must not keep a
        // share of their own value: red goes to blue, green to red and blue to green.
        ColorMatrix swap;
        swap.m[0][2] = 1;
        swap.m[1][0] = 1;
        swap.m[2][1] = 1;
        swap.m[3][3] = 1;
        swap.m[4][4] = 1;
        const struct
        {
            const char *name;
            ColorMatrix matrix;
        } cases[6] = {{"Original", identity()},
                      {"Graustufen", grey},
                      {"Sepia", sepia},
                      {"Negativ", negative},
                      {"Alpha 0,4 (auf Karos)", halfAlpha},
                      {"Kanäle R->B->G->R", swap}};
        for (int i = 0; i < 6; ++i) {
            const float x = Margin + i * 240;
            // One of these names holds an umlaut, so they are read as UTF-8, not as Latin-1 like
            // the plain names of the other sections.
            Label(QString::fromUtf8(cases[i].name), x, Y);
            // The picture of 160 x 110 enlarged 1.25 times in both directions, so its proportions
            // are kept.
            const TGPRectF dest {x, Y + 16, 200, 137.5f};
            // Shows through where the matrix lowers the alpha.
            G.FillRectangle(&Checker, dest);
            TGPImageAttributes attributes;
            attributes.SetColorMatrix(cases[i].matrix);
            G.DrawImage(&picture, dest, 0, 0, 160, 110, UnitPixel, &attributes);
        }
        Y += 137.5f + 30;
    }

    // The top of the next free space. Each section draws downwards from here and adds its own
    // height at its end, so the order of the calls is the order on the sheet. The caller reads it
    // for the height used.
    float Y = 10;

private:
    static constexpr float Margin = 20;
    TGPGraphics &G;
    TGPFont HeadingFont {QStringLiteral("Arial"), 17, FontStyleBold, UnitPixel};
    TGPFont LabelFont {QStringLiteral("Arial"), 11, FontStyleRegular, UnitPixel};
    TGPSolidBrush Ink {0xFF212121u};
    TGPSolidBrush Paper {0xFFFFFFFFu};
    TGPPen Rule {0xFF9E9E9Eu, 1.0f};
    TGPPen Frame {0xFF757575u, 1.0f};
    TGPPen Hairline {0xFF000000u, 0.0f};
    TGPHatchBrush Checker {HatchStyleLargeCheckerBoard, 0xFFBDBDBDu, 0xFFFFFFFFu};
};

} // namespace

// Writes gdiplus-sheet.png into the artifacts folder when one is asked for.
TEST(GdiplusArtifacts, ContactSheet)
{
    // The sheet is made on request; without a folder the test counts as skipped, not as passed.
    const QString folder = opv::test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    // The width has to suit the fixed cell widths of the sections and the rule under each heading,
    // which assumes 1500.
    TGPBitmap sheet(1500, 1960, PixelFormat32bppARGB);
    float height = 0;
    {
        TGPGraphics graphics(&sheet);
        ASSERT_TRUE(graphics.HasNativeGraphics());
        graphics.Clear(0xFFFAFAFAu);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
        TContactSheet contact(graphics);
        contact.Hatches();
        contact.LinearGradients();
        contact.PathGradients();
        contact.DashesAndCaps();
        contact.Curves();
        contact.Regions();
        contact.Text();
        contact.Picture();
        // Taken out here because the sheet object ends with the block, together with the surface
        // it draws on.
        height = contact.Y;
    }
    // A section that grows would push the last one over the bottom edge, where it is cut off
    // without an error. The steps now add up to 1903.5, so about 56 pixels are left before the
    // bitmap has to be made taller.
    EXPECT_LE(height, 1960);
    const QImage image = sheet.ToQImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(folder + QStringLiteral("/gdiplus-sheet.png")));
}
