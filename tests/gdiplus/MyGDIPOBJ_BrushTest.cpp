/*
 * Tests hatch, gradient, texture and solid brushes mainly by painting a small picture with them
 * and reading its pixels back. Fill is the common path: it turns a brush into a Qt brush for a
 * given world transform, limits the area to where the brush paints, and returns the image. Hatches
 * and textures must match exactly, while gradients are compared with a tolerance through Near. The
 * status tests rely on one convention: a failure is stored in the brush until GetLastStatus reads
 * it, and that read resets it to Ok. Expectations that follow a failure therefore depend on the
 * order of the calls.
 */
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/GPHatchPatterns.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "support/Colours.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace opv;

namespace {

using test::Blue;
using test::Green;
using test::Red;
using test::White;

constexpr ARGB Yellow = 0xFFFFFF00u;

// Fills the whole picture with the brush the way the graphics object does: the brush for the
// painter's world transform, the rendering origin as brush origin, and only where the brush
// paints at all.
QImage Fill(const TGPBrush &brush,
            const QSize &size,
            const QTransform &worldToDevice = QTransform(),
            const QPoint &renderingOrigin = QPoint())
{
    // Painting is done on premultiplied pixels, and the conversion at the end gives plain ARGB
    // that can be compared with the colour constants.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Everything starts transparent, so a pixel the brush leaves out keeps alpha 0. The clamp
    // tests depend on that.
    image.fill(0);
    QPainter painter(&image);
    painter.setTransform(worldToDevice);
    // Hatch cells are tied to device pixels, not to the world, so the origin has to be worked out
    // from the transform as well as the rendering origin.
    painter.setBrushOrigin(HatchBrushOrigin(worldToDevice, renderingOrigin));
    QPainterPath area;
    // The painter expects world coordinates, so the device rectangle is mapped back through the
    // inverse; the transform must be invertible. For a rotation, mapRect returns the enclosing
    // rectangle, which still covers the picture, and the margin of 2 units keeps its border pixels
    // fully covered.
    area.addRect(worldToDevice.inverted().mapRect(QRectF(image.rect())).adjusted(-2, -2, 2, 2));
    QPainterPath paintable;
    // PaintArea returns true when the brush is confined to a region, as with a clamped one. When
    // it returns false, the whole area is filled.
    if (brush.PaintArea(paintable))
        area = area.intersected(paintable);
    painter.fillPath(area, brush.ToQBrush(worldToDevice));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// True when the two colours differ by at most tolerance in every channel.
bool Near(QRgb actual, ARGB expected, int tolerance)
{
    // The casts to int are needed because expected is unsigned: without them a small negative
    // difference would wrap round to a huge number. Alpha is compared as well, so an unpainted
    // pixel is not near an opaque colour.
    return std::abs(qAlpha(actual) - int(expected >> 24)) <= tolerance
        && std::abs(qRed(actual) - int((expected >> 16) & 0xFF)) <= tolerance
        && std::abs(qGreen(actual) - int((expected >> 8) & 0xFF)) <= tolerance
        && std::abs(qBlue(actual) - int(expected & 0xFF)) <= tolerance;
}

// A macro, so that a failure reports the line of the test that used it. The arguments are
// evaluated a second time for the message when the check fails, so they should have no side
// effects.
#define EXPECT_COLOR_NEAR(actual, expected, tolerance)                                             \
    EXPECT_TRUE(Near((actual), (expected), (tolerance)))                                           \
        << std::hex << "actual " << (actual) << " expected " << (expected)

// ---- hatch brushes ---------------------------------------------------------------------

// A style and its published look, as a rule on the pixel's place in the 8 x 8 cell.
struct HatchCase
{
    HatchStyle Style;
    const char *Name;
    // Receives a place from 0 to 7 in each direction and returns true for the foreground colour.
    // As a plain function pointer it takes lambdas that capture nothing.
    bool (*Foreground)(int x, int y);
};

// The rules state the pattern in arithmetic, independently of the bit cells the brush uses, so an
// error in a cell cannot hide in the expected value.
const HatchCase HatchCases[] = {
    {HatchStyleHorizontal, "Horizontal",
     [](int, int y) {
         return y == 0;
     }},
    {HatchStyleVertical, "Vertical",
     [](int x, int) {
         return x == 0;
     }},
    {HatchStyleForwardDiagonal, "ForwardDiagonal",
     [](int x, int y) {
         return x == y;
     }},
    {HatchStyleBackwardDiagonal, "BackwardDiagonal",
     [](int x, int y) {
         // Runs from the lower left (0, 7) to the upper right (7, 0), the mirror image of the rule
         // x == y.
         return x + y == 7;
     }},
    {HatchStyleCross, "Cross",
     [](int x, int y) {
         return x == 0 || y == 0;
     }},
    {HatchStyle50Percent, "Percent50",
     [](int x, int y) {
         return (x + y) % 2 == 0;
     }},
    {HatchStyleLightHorizontal, "LightHorizontal",
     [](int, int y) {
         return y % 4 == 0;
     }},
    {HatchStyleNarrowVertical, "NarrowVertical",
     [](int x, int) {
         return x % 2 == 0;
     }},
    {HatchStyleDarkVertical, "DarkVertical",
     [](int x, int) {
         // Two columns on, two off: 0, 1, 4 and 5 are foreground.
         return x % 4 < 2;
     }},
    {HatchStyleSmallGrid, "SmallGrid",
     [](int x, int y) {
         return x % 4 == 0 || y % 4 == 0;
     }},
    {HatchStyleLargeCheckerBoard, "LargeCheckerBoard",
     [](int x, int y) {
         // Blocks of 4 by 4 pixels: (0, 0) and (4, 4) lie in foreground blocks, (4, 0) in a
         // background block.
         return (x / 4 + y / 4) % 2 == 0;
     }},
    {HatchStyleSmallCheckerBoard, "SmallCheckerBoard",
     [](int x, int y) {
         return (x / 2 + y / 2) % 2 == 0;
     }},
};

struct WorldCase
{
    const char *Name;
    // The transform affects the painting, but the expected pixels are computed without it; Origin
    // alone shifts the pattern.
    QTransform World;
    QPoint Origin;
};

// Uneven scales, fractional shifts, a rotation and a negative origin are the cases in which a
// hatch that followed the world would leave the pixel grid. QTransform products apply the left
// factor first, so the second case scales and then shifts.
const WorldCase WorldCases[] = {
    {"Identity", QTransform(), QPoint(0, 0)},
    {"ScaledAndShifted", QTransform::fromScale(2.5, 0.75) * QTransform::fromTranslate(3.3, -1.7),
     QPoint(3, 5)},
    {"Rotated", QTransform().rotate(23) * QTransform::fromScale(1.3, 1.3), QPoint(-2, 7)},
};

class HatchAlignmentTest : public ::testing::TestWithParam<std::tuple<HatchCase, WorldCase>>
{
};

// The picture spans 5 by 4 cells, so repetition is checked along with the cell itself. Colours
// must match exactly, since a blended pixel would mean that the pattern had been scaled or
// resampled.
TEST_P(HatchAlignmentTest, CellsSitOnDevicePixelsFromTheRenderingOrigin)
{
    const auto &[hatch, world] = GetParam();
    TGPHatchBrush brush(hatch.Style, Red, Blue);
    const QImage image = Fill(brush, QSize(40, 32), world.World, world.Origin);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The remainder of a negative number is negative in C++, so 8 is added before the
            // second remainder. For pixel 0 and origin 3, -3 % 8 is -3, plus 8 is 5, so the pixel
            // takes column 5 of the cell.
            const int cellX = ((x - world.Origin.x()) % 8 + 8) % 8;
            const int cellY = ((y - world.Origin.y()) % 8 + 8) % 8;
            const ARGB expected = hatch.Foreground(cellX, cellY) ? Red : Blue;
            // Stops at the first wrong pixel; a misplaced pattern could otherwise report up to 40
            // * 32 = 1280 failures.
            ASSERT_EQ(image.pixel(x, y), expected) << "pixel " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles,
                         HatchAlignmentTest,
                         ::testing::Combine(::testing::ValuesIn(HatchCases),
                                            ::testing::ValuesIn(WorldCases)),
                         [](const auto &info) {
                             // Joins both names, as in Horizontal_Identity. Test names must be
                             // unique and may hold only letters, digits and underscores.
                             return std::string(std::get<0>(info.param).Name) + "_"
                                 + std::get<1>(info.param).Name;
                         });

// Each byte of a cell is one row of eight pixels. A row other than 0 has a set bit and a row other
// than 0xFF has a clear one, so a cell passing both checks shows both colours.
TEST(HatchBrushTest, EveryStyleHasBothColoursAndAnOwnCell)
{
    for (int style = HatchStyleMin; style <= HatchStyleMax; ++style) {
        const THatchCell &cell = HatchCell(HatchStyle(style));
        bool anySet = false;
        bool anyClear = false;
        for (uint8_t row : cell) {
            anySet = anySet || row != 0;
            anyClear = anyClear || row != 0xFF;
        }
        EXPECT_TRUE(anySet && anyClear) << "style " << style;
        // Comparing with the lower styles alone covers each pair once.
        for (int other = HatchStyleMin; other < style; ++other)
            EXPECT_NE(cell, HatchCell(HatchStyle(other))) << style << " equals " << other;
    }
}

TEST(HatchBrushTest, ReportsItsStyleAndColours)
{
    TGPHatchBrush brush(HatchStyleWeave, Red, Blue);
    ARGB fore = 0;
    ARGB back = 0;
    EXPECT_EQ(brush.GetHatchStyle(), HatchStyleWeave);
    EXPECT_EQ(brush.GetForegroundColor(fore), Ok);
    EXPECT_EQ(brush.GetBackgroundColor(back), Ok);
    EXPECT_EQ(fore, Red);
    EXPECT_EQ(back, Blue);
    EXPECT_EQ(brush.GetType(), BrushTypeHatchFill);
}

// HatchStyleTotal lies outside the range of styles, so no native brush is made. Reading the status
// clears the stored failure, yet the getter fails again because there is still nothing to ask.
TEST(HatchBrushTest, UnknownStyleFailsWithoutABrush)
{
    TGPHatchBrush brush(HatchStyle(HatchStyleTotal), Red, Blue);
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
    EXPECT_FALSE(brush.HasNativeBrush());
    // The start value shows that a failing getter leaves its output alone.
    ARGB fore = 7;
    EXPECT_EQ(brush.GetForegroundColor(fore), InvalidParameter);
    EXPECT_EQ(fore, 7u);
}

// ---- status conventions ----------------------------------------------------------------

TEST(BrushStatusTest, PlainBrushReportsNotImplementedOnce)
{
    TGPBrush brush;
    EXPECT_EQ(brush.GetLastStatus(), NotImplemented);
    EXPECT_EQ(brush.GetLastStatus(), Ok);
    EXPECT_EQ(brush.ToQBrush(QTransform()).style(), Qt::NoBrush);
}

// A linear gradient refuses WrapModeClamp. The next call succeeds and takes effect, but it does
// not overwrite the stored failure, which stays until it is read.
TEST(BrushStatusTest, LaterSuccessKeepsTheStoredFailure)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 10, 10}, Red, Blue, LinearGradientModeVertical);
    EXPECT_EQ(brush.SetWrapMode(WrapModeClamp), InvalidParameter);
    EXPECT_EQ(brush.SetWrapMode(WrapModeTileFlipX), Ok);
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(brush.GetLastStatus(), Ok);
    EXPECT_EQ(brush.GetWrapMode(), WrapModeTileFlipX);
}

// The value 0x1FFFFFFF becomes fully transparent, and the start value 1 proves that 0 was really
// written. Without an argument the brush is opaque black. Other platform colours have red and blue
// swapped and full alpha added.
TEST(BrushStatusTest, SolidBrushFromPlatformColours)
{
    ARGB color = 1;
    TGPSolidBrush transparent(TColor(0x1FFFFFFF));
    EXPECT_EQ(transparent.GetColor(color), Ok);
    EXPECT_EQ(color, 0u);
    TGPSolidBrush black;
    EXPECT_EQ(black.GetColor(color), Ok);
    EXPECT_EQ(color, 0xFF000000u);
    TGPSolidBrush fromPlatform(TColor(0x00123456));
    EXPECT_EQ(fromPlatform.GetColor(color), Ok);
    EXPECT_EQ(color, 0xFF563412u);
}

// Clone hands over a new object that the caller must delete. It is a plain TGPBrush, so the cast
// to the derived class gives null, but the kind and the painted result are those of the source.
TEST(BrushStatusTest, CloneIsAPlainBrushThatFillsTheSame)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 40, 10}, Red, Blue, LinearGradientModeHorizontal);
    std::unique_ptr<TGPBrush> clone(brush.Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<TGPLinearGradientBrush *>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetType(), BrushTypeLinearGradient);
    EXPECT_EQ(Fill(*clone, QSize(40, 4)), Fill(brush, QSize(40, 4)));
}

// Cloning a brush that has nothing to copy still returns an object. The failure is stored on both
// sides, so each of them reports it.
TEST(BrushStatusTest, CloneOfAnEmptyBrushCarriesTheFailure)
{
    TGPHatchBrush empty;
    std::unique_ptr<TGPBrush> clone(empty.Clone());
    EXPECT_EQ(clone->GetLastStatus(), InvalidParameter);
    EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
}

// ---- linear gradients ------------------------------------------------------------------

TEST(LinearGradientTest, RunsFromTheFirstToTheSecondColour)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 100, 4}, Red, Blue, LinearGradientModeHorizontal);
    const QImage image = Fill(brush, QSize(100, 4));
    EXPECT_COLOR_NEAR(image.pixel(0, 1), Red, 4);
    EXPECT_COLOR_NEAR(image.pixel(99, 1), Blue, 4);
    EXPECT_COLOR_NEAR(image.pixel(50, 1), 0xFF7F0080u, 3);
    EXPECT_EQ(image.pixel(50, 0), image.pixel(50, 3));
}

// A factor is the weight of the second colour, so 0, 1, 0 gives red, blue, red. Pixel 25 lies
// halfway up the first flank and pixel 75 halfway down the second, and both are an even mix.
TEST(LinearGradientTest, BlendFactorsGiveTheShareOfTheSecondColour)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 100, 4}, Red, Blue, LinearGradientModeHorizontal);
    const float factors[] = {0.0f, 1.0f, 0.0f};
    const float positions[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(brush.SetBlend(factors, positions, 3), Ok);
    const QImage image = Fill(brush, QSize(100, 4));
    EXPECT_COLOR_NEAR(image.pixel(49, 1), Blue, 6);
    EXPECT_COLOR_NEAR(image.pixel(25, 1), 0xFF7F0080u, 4);
    EXPECT_COLOR_NEAR(image.pixel(75, 1), 0xFF7F0080u, 4);
    EXPECT_COLOR_NEAR(image.pixel(0, 1), Red, 4);
}

// The brush is built with white at both ends, so any trace of the old end colours would show.
// Pixel 25 lies halfway between the first two presets and mixes red and green evenly.
TEST(LinearGradientTest, PresetColoursReplaceTheEndColours)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 100, 4}, White, White,
                                 LinearGradientModeHorizontal);
    const ARGB colors[] = {Red, Green, Blue};
    const float positions[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(brush.SetInterpolationColors(colors, positions, 3), Ok);
    EXPECT_EQ(brush.GetInterpolationColorCount(), 3);
    const QImage image = Fill(brush, QSize(100, 4));
    EXPECT_COLOR_NEAR(image.pixel(0, 1), Red, 6);
    EXPECT_COLOR_NEAR(image.pixel(50, 1), Green, 6);
    EXPECT_COLOR_NEAR(image.pixel(99, 1), Blue, 6);
    EXPECT_COLOR_NEAR(image.pixel(25, 1), 0xFF7F8000u, 4);
}

TEST(LinearGradientTest, GammaCorrectionMixesInLinearLight)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 100, 4}, Red, Blue, LinearGradientModeHorizontal);
    ASSERT_EQ(brush.SetGammaCorrection(true), Ok);
    const QImage image = Fill(brush, QSize(100, 4));
    // Half of full intensity in linear light is 255 * 0.5 ^ (1 / 2.2) = 186.
    const QRgb middle = image.pixel(49, 1);
    // Mixing the stored values directly would give about 127 in each channel, well outside this
    // tolerance.
    EXPECT_NEAR(qRed(middle), 186, 4);
    EXPECT_NEAR(qBlue(middle), 186, 4);
}

// The curve is stored as sampled blend points, which is why more than three are expected. Pixels
// 20 and 79 have their centres at 20.5 and 79.5, equally far from the focus at 50.
TEST(LinearGradientTest, BellShapeIsSymmetricAboutItsFocus)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 100, 4}, Red, Blue, LinearGradientModeHorizontal);
    ASSERT_EQ(brush.SetBlendBellShape(0.5f, 1.0f), Ok);
    EXPECT_GT(brush.GetBlendCount(), 3);
    const QImage image = Fill(brush, QSize(100, 4));
    EXPECT_COLOR_NEAR(image.pixel(49, 1), Blue, 6);
    EXPECT_COLOR_NEAR(image.pixel(0, 1), Red, 6);
    EXPECT_COLOR_NEAR(image.pixel(20, 1), image.pixel(79, 1), 3);
    // Halfway up each flank the two colours are mixed evenly.
    EXPECT_NEAR(qRed(image.pixel(25, 1)), 128, 12);
}

// The second argument caps the share of the second colour: at x 25 the peak is 0.5, an even mix,
// and not pure blue. From there it falls back to red at the far end.
TEST(LinearGradientTest, TriangularShapePeaksAtItsFocus)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 100, 4}, Red, Blue, LinearGradientModeHorizontal);
    ASSERT_EQ(brush.SetBlendTriangularShape(0.25f, 0.5f), Ok);
    const QImage image = Fill(brush, QSize(100, 4));
    EXPECT_COLOR_NEAR(image.pixel(25, 1), 0xFF7F0080u, 4);
    EXPECT_COLOR_NEAR(image.pixel(99, 1), Red, 4);
}

// The rectangle is four times as wide as it is high on purpose. With a fixed direction of 45
// degrees the upper right corner would lie at 200 / 250 = 0.8 of the way, not on the middle line.
TEST(LinearGradientTest, DiagonalModeRunsFromCornerToCorner)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 200, 50}, Red, Blue,
                                 LinearGradientModeForwardDiagonal);
    const QImage image = Fill(brush, QSize(200, 50));
    EXPECT_COLOR_NEAR(image.pixel(0, 0), Red, 6);
    EXPECT_COLOR_NEAR(image.pixel(199, 49), Blue, 6);
    // The other two corners lie on the middle line.
    EXPECT_COLOR_NEAR(image.pixel(199, 0), 0xFF7F0080u, 6);
    EXPECT_COLOR_NEAR(image.pixel(0, 49), 0xFF7F0080u, 6);
}

TEST(LinearGradientTest, ExactAngleCoversTheRectangleFromCornerToCorner)
{
    // At 90 degrees the colour runs from the top edge to the bottom edge.
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 10, 100}, Red, Blue, 90.0f, false);
    const QImage image = Fill(brush, QSize(10, 100));
    // Column 5 is arbitrary here, since at 90 degrees the colour changes with y alone. The row
    // check below confirms that.
    EXPECT_COLOR_NEAR(image.pixel(5, 0), Red, 4);
    EXPECT_COLOR_NEAR(image.pixel(5, 99), Blue, 4);
    EXPECT_EQ(image.pixel(0, 50), image.pixel(9, 50));
}

// The gradient is 50 wide, so by default pixel 60 repeats pixel 10. Mirrored about x 50, the
// centre of pixel 89 at 89.5 falls on 100 - 89.5 = 10.5, the centre of pixel 10.
TEST(LinearGradientTest, WrapModesRepeatOrMirror)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 50, 4}, Red, Blue, LinearGradientModeHorizontal);
    QImage image = Fill(brush, QSize(100, 4));
    EXPECT_COLOR_NEAR(image.pixel(60, 1), image.pixel(10, 1), 1);
    ASSERT_EQ(brush.SetWrapMode(WrapModeTileFlipX), Ok);
    image = Fill(brush, QSize(100, 4));
    EXPECT_COLOR_NEAR(image.pixel(89, 1), image.pixel(10, 1), 2);
}

// The quarter turn takes the end point (100, 0) to (0, 100), so the colours run downwards and each
// row is uniform. Elements 1 and 2 of the matrix are sin 90 = 1 and -sin 90 = -1; the tolerance
// absorbs the rounding of the angle.
TEST(LinearGradientTest, TransformTurnsTheGradient)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 100, 100}, Red, Blue,
                                 LinearGradientModeHorizontal);
    ASSERT_EQ(brush.RotateTransform(90.0f), Ok);
    const QImage image = Fill(brush, QSize(100, 100));
    EXPECT_COLOR_NEAR(image.pixel(50, 0), Red, 4);
    EXPECT_COLOR_NEAR(image.pixel(50, 99), Blue, 4);
    EXPECT_EQ(image.pixel(0, 40), image.pixel(99, 40));
    TGPMatrix matrix;
    ASSERT_EQ(brush.GetTransform(&matrix), Ok);
    TMatrixArray elements {};
    matrix.GetElements(elements);
    EXPECT_NEAR(elements[1], 1.0f, 1e-6);
    EXPECT_NEAR(elements[2], -1.0f, 1e-6);
}

// Platform colours keep red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. The right
// and bottom edges must come back as width and height.
TEST(LinearGradientTest, RectangleFromPlatformRect)
{
    TGPLinearGradientBrush brush(TRect {0, 0, 100, 50}, TColor(0x0000FF), TColor(0xFF0000),
                                 LinearGradientModeHorizontal);
    TGPRectF rect;
    ASSERT_EQ(brush.GetRectangle(rect), Ok);
    EXPECT_EQ(rect.X, 0.0f);
    EXPECT_EQ(rect.Y, 0.0f);
    EXPECT_EQ(rect.Width, 100.0f);
    EXPECT_EQ(rect.Height, 50.0f);
    ARGB first = 0;
    ARGB second = 0;
    EXPECT_EQ(brush.GetLinearColors(first, second), Ok);
    EXPECT_EQ(first, Red);
    EXPECT_EQ(second, Blue);
}

struct LinearStatusCase
{
    const char *Name;
    // Makes one call that should fail and returns its status. As a plain function pointer it takes
    // lambdas that capture nothing.
    Status (*Call)(TGPLinearGradientBrush &brush);
    Status Expected;
};

// Rejected input ranges from unknown enum values to null arrays. A blend must start at position 0
// and end at 1, and presets need at least two colours.
const LinearStatusCase LinearStatusCases[] = {
    {"ClampWrap", [](TGPLinearGradientBrush &b) { return b.SetWrapMode(WrapModeClamp); },
     InvalidParameter},
    {"BlendNotFromZero",
     [](TGPLinearGradientBrush &b) {
         const float f[] = {0, 1};
         const float p[] = {0.1f, 1};
         return b.SetBlend(f, p, 2);
     },
     InvalidParameter},
    {"BlendNotToOne",
     [](TGPLinearGradientBrush &b) {
         const float f[] = {0, 1};
         const float p[] = {0, 0.9f};
         return b.SetBlend(f, p, 2);
     },
     InvalidParameter},
    {"BlendWithoutArrays",
     [](TGPLinearGradientBrush &b) { return b.SetBlend(nullptr, nullptr, 2); }, InvalidParameter},
    {"GetBlendCountZero",
     [](TGPLinearGradientBrush &b) {
         float f[1];
         float p[1];
         return b.GetBlend(f, p, 0);
     },
     InvalidParameter},
    {"GetBlendTooSmall",
     [](TGPLinearGradientBrush &b) {
         // Stores a blend with more than two points, so the request for two below meets a buffer
         // that is too short and not a wrong argument. That is the one case here with
         // InsufficientBuffer.
         b.SetBlendTriangularShape(0.5f, 1.0f);
         float f[2];
         float p[2];
         return b.GetBlend(f, p, 2);
     },
     InsufficientBuffer},
    {"OnePresetColour",
     [](TGPLinearGradientBrush &b) {
         const ARGB c[] = {Red};
         const float p[] = {0};
         return b.SetInterpolationColors(c, p, 1);
     },
     InvalidParameter},
    {"GetPresetsCountZero",
     [](TGPLinearGradientBrush &b) {
         ARGB c[1];
         float p[1];
         return b.GetInterpolationColors(c, p, 0);
     },
     InvalidParameter},
    {"BellFocusOutside", [](TGPLinearGradientBrush &b) { return b.SetBlendBellShape(1.5f, 1); },
     InvalidParameter},
    {"TriangleScaleOutside",
     [](TGPLinearGradientBrush &b) { return b.SetBlendTriangularShape(0.5f, -0.1f); },
     InvalidParameter},
    {"WrongOrder",
     [](TGPLinearGradientBrush &b) { return b.TranslateTransform(1, 1, MatrixOrder(5)); },
     InvalidParameter},
    {"NoMatrix", [](TGPLinearGradientBrush &b) { return b.SetTransform(nullptr); },
     InvalidParameter},
};

class LinearStatusTest : public ::testing::TestWithParam<LinearStatusCase>
{
};

// The first check makes sure that creation left no failure behind, which would otherwise be
// mistaken for the one from the call.
TEST_P(LinearStatusTest, FailureIsReturnedAndStored)
{
    TGPLinearGradientBrush brush(TGPRectF {0, 0, 10, 10}, Red, Blue, LinearGradientModeHorizontal);
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    EXPECT_EQ(GetParam().Call(brush), GetParam().Expected);
    EXPECT_EQ(brush.GetLastStatus(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         LinearStatusTest,
                         ::testing::ValuesIn(LinearStatusCases),
                         [](const auto &info) { return std::string(info.param.Name); });

// A gradient without length, from equal points or a rectangle of width 0, reports OutOfMemory as
// GDI+ does, while an unknown mode is InvalidParameter. A getter on such a brush fails and leaves
// its outputs as they were.
TEST(LinearGradientTest, DegenerateGeometryFailsAtCreation)
{
    TGPLinearGradientBrush samePoints(TGPPointF {5, 5}, TGPPointF {5, 5}, Red, Blue);
    EXPECT_EQ(samePoints.GetLastStatus(), OutOfMemory);
    TGPLinearGradientBrush emptyRect(TGPRectF {0, 0, 0, 10}, Red, Blue,
                                     LinearGradientModeHorizontal);
    EXPECT_EQ(emptyRect.GetLastStatus(), OutOfMemory);
    TGPLinearGradientBrush badMode(TGPRectF {0, 0, 10, 10}, Red, Blue, LinearGradientMode(7));
    EXPECT_EQ(badMode.GetLastStatus(), InvalidParameter);
    ARGB first = 1;
    ARGB second = 2;
    EXPECT_EQ(badMode.GetLinearColors(first, second), InvalidParameter);
    EXPECT_EQ(first, 1u);
}

// The start point is at the bottom, so the gradient runs upwards: red in the last row, blue in the
// first.
TEST(LinearGradientTest, TwoPointsSpanTheGradient)
{
    TGPLinearGradientBrush brush(TGPPointF {0, 50}, TGPPointF {0, 0}, Red, Blue);
    const QImage image = Fill(brush, QSize(4, 50));
    EXPECT_COLOR_NEAR(image.pixel(1, 49), Red, 6);
    EXPECT_COLOR_NEAR(image.pixel(1, 0), Blue, 6);
}

// ---- path gradients --------------------------------------------------------------------

const TGPPointF Square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};

// Without a call to set it, the centre is the middle of the square. Row 25 has its centre 25.5 of
// the 50 units away from the top edge, a share of 0.51, so the colours mix almost evenly.
TEST(PathGradientTest, CentreColourFadesToTheSurround)
{
    TGPPathGradientBrush brush(Square, 4);
    ASSERT_EQ(brush.SetCenterColor(Red), Ok);
    ASSERT_EQ(brush.SetSurroundColor(Blue), Ok);
    TGPPointF centre;
    ASSERT_EQ(brush.GetCenterPoint(centre), Ok);
    EXPECT_FLOAT_EQ(centre.X, 50);
    EXPECT_FLOAT_EQ(centre.Y, 50);
    const QImage image = Fill(brush, QSize(100, 100));
    EXPECT_COLOR_NEAR(image.pixel(50, 50), Red, 8);
    // Halfway from the centre to the top edge, and to the left edge.
    EXPECT_COLOR_NEAR(image.pixel(49, 25), 0xFF7F0080u, 8);
    EXPECT_COLOR_NEAR(image.pixel(25, 49), 0xFF7F0080u, 8);
    EXPECT_COLOR_NEAR(image.pixel(50, 0), Blue, 8);
}

// With scales of 0.5 the square is shrunk about its centre, and the centre colour fills x and y
// from 25 to 75. The fade takes place in the remaining border: row 12 has its centre at 12.5 of
// 25, halfway.
TEST(PathGradientTest, FocusScalesWidenTheCentreColour)
{
    TGPPathGradientBrush brush(Square, 4);
    brush.SetCenterColor(Red);
    brush.SetSurroundColor(Blue);
    ASSERT_EQ(brush.SetFocusScales(0.5f, 0.5f), Ok);
    float x = 0;
    float y = 0;
    ASSERT_EQ(brush.GetFocusScales(x, y), Ok);
    EXPECT_EQ(x, 0.5f);
    const QImage image = Fill(brush, QSize(100, 100));
    EXPECT_COLOR_NEAR(image.pixel(50, 30), Red, 2);
    EXPECT_COLOR_NEAR(image.pixel(70, 50), Red, 2);
    // Halfway between the scaled boundary (y = 25) and the boundary (y = 0).
    EXPECT_COLOR_NEAR(image.pixel(50, 12), 0xFF7F0080u, 10);
}

TEST(PathGradientTest, UnevenFocusScalesKeepTheirOwnAxes)
{
    TGPPathGradientBrush brush(Square, 4);
    brush.SetCenterColor(Red);
    brush.SetSurroundColor(Blue);
    ASSERT_EQ(brush.SetFocusScales(0.8f, 0.2f), Ok);
    const QImage image = Fill(brush, QSize(100, 100));
    // The centre colour spans x 10 to 90 and y 40 to 60.
    EXPECT_COLOR_NEAR(image.pixel(15, 50), Red, 2);
    EXPECT_COLOR_NEAR(image.pixel(50, 42), Red, 2);
    // At row 30 the fade is 30.5 / 40, about three quarters of the way in, so red is already some
    // 60 steps short. Swapped axes would make this pixel pure red.
    EXPECT_FALSE(Near(image.pixel(50, 30), Red, 20));
    EXPECT_COLOR_NEAR(image.pixel(50, 0), Blue, 10);
}

// Colours are assigned by index in the order of the points: upper left, upper right, lower right,
// lower left. The corner pixels lie slightly inside the square and pick up a little white, hence
// the wider tolerance.
TEST(PathGradientTest, SurroundColoursBelongToTheirPoints)
{
    TGPPathGradientBrush brush(Square, 4);
    const TGPColors colors = {Red, Green, Blue, Yellow};
    ASSERT_EQ(brush.SetSurroundColors(colors), Ok);
    brush.SetCenterColor(White);
    const QImage image = Fill(brush, QSize(100, 100));
    EXPECT_COLOR_NEAR(image.pixel(0, 0), Red, 12);
    EXPECT_COLOR_NEAR(image.pixel(99, 0), Green, 12);
    EXPECT_COLOR_NEAR(image.pixel(99, 99), Blue, 12);
    EXPECT_COLOR_NEAR(image.pixel(0, 99), Yellow, 12);
    // The middle of the top edge mixes its two corners.
    EXPECT_COLOR_NEAR(image.pixel(50, 0), 0xFF7F8000u, 12);
}

// Positions count from the boundary inwards, so position 0 is the edge and 1 the centre. Reading
// them the other way round would swap green and red.
TEST(PathGradientTest, PresetColoursRunFromBoundaryToCentre)
{
    TGPPathGradientBrush brush(Square, 4);
    const ARGB colors[] = {Green, White, Red};
    const float positions[] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(brush.SetInterpolationColors(colors, positions, 3), Ok);
    const QImage image = Fill(brush, QSize(100, 100));
    EXPECT_COLOR_NEAR(image.pixel(50, 50), Red, 8);
    EXPECT_COLOR_NEAR(image.pixel(49, 25), White, 10);
    EXPECT_COLOR_NEAR(image.pixel(50, 0), Green, 10);
}

// The diamond holds the points whose distances from 50 in x and y add up to at most 50. Pixel (5,
// 5) has about 90 and stays transparent because Fill confines the painting to PaintArea.
TEST(PathGradientTest, PaintsOnlyInsideItsBoundaryWhenClamped)
{
    const TGPPointF diamond[] = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    TGPPathGradientBrush brush(diamond, 4);
    EXPECT_EQ(brush.GetWrapMode(), WrapModeClamp);
    brush.SetCenterColor(Red);
    const QImage image = Fill(brush, QSize(100, 100));
    EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(image.pixel(95, 95)), 0);
    EXPECT_EQ(qAlpha(image.pixel(50, 50)), 255);
}

// A tiled brush has no limit, so PaintArea returns false. The bounds are 100 wide, which makes x
// 150 and 149 fall on 50 and 49 of the second tile.
TEST(PathGradientTest, TilesRepeatTheBoundsRectangle)
{
    TGPPathGradientBrush brush(Square, 4, WrapModeTile);
    brush.SetCenterColor(Red);
    brush.SetSurroundColor(Blue);
    QPainterPath area;
    EXPECT_FALSE(brush.PaintArea(area));
    const QImage image = Fill(brush, QSize(200, 100));
    EXPECT_COLOR_NEAR(image.pixel(150, 50), Red, 8);
    EXPECT_COLOR_NEAR(image.pixel(149, 25), 0xFF7F0080u, 8);
}

// Scaling by 2 moves the centre to (100, 100), and row 50 maps back to about 25, halfway to the
// edge. In the second part the brush's own shift puts the square at x 50 to 150, so pixel 25 lies
// outside and stays clear.
TEST(PathGradientTest, FollowsTheWorldAndBrushTransforms)
{
    TGPPathGradientBrush brush(Square, 4);
    brush.SetCenterColor(Red);
    brush.SetSurroundColor(Blue);
    QImage image = Fill(brush, QSize(200, 200), QTransform::fromScale(2, 2));
    EXPECT_COLOR_NEAR(image.pixel(100, 100), Red, 8);
    EXPECT_COLOR_NEAR(image.pixel(99, 50), 0xFF7F0080u, 8);

    ASSERT_EQ(brush.TranslateTransform(50, 0), Ok);
    image = Fill(brush, QSize(200, 100));
    EXPECT_COLOR_NEAR(image.pixel(100, 50), Red, 8);
    EXPECT_EQ(qAlpha(image.pixel(25, 50)), 0);
}

// The square and its two colours look the same after a quarter turn, so the expected picture is
// that of an unrotated world. Tolerances are wider near the edge, where resampling and the steep
// fade add up.
TEST(PathGradientTest, FollowsARotatedWorld)
{
    TGPPathGradientBrush brush(Square, 4);
    brush.SetCenterColor(Red);
    brush.SetSurroundColor(Blue);
    // A quarter turn about the square's centre keeps it in place on the device.
    const QTransform world = QTransform::fromTranslate(-50, -50) * QTransform().rotate(90)
        * QTransform::fromTranslate(50, 50);
    const QImage image = Fill(brush, QSize(100, 100), world);
    EXPECT_COLOR_NEAR(image.pixel(50, 50), Red, 8);
    EXPECT_COLOR_NEAR(image.pixel(49, 25), 0xFF7F0080u, 10);
    EXPECT_COLOR_NEAR(image.pixel(75, 49), 0xFF7F0080u, 10);
    EXPECT_COLOR_NEAR(image.pixel(50, 1), Blue, 16);
}

// From the moved centre at x 25 to the right edge at 100, the midpoint is 62.5, the centre of
// pixel 62.
TEST(PathGradientTest, CentrePointCanMove)
{
    TGPPathGradientBrush brush(Square, 4);
    brush.SetCenterColor(Red);
    brush.SetSurroundColor(Blue);
    ASSERT_EQ(brush.SetCenterPoint(TGPPointF {25, 50}), Ok);
    const QImage image = Fill(brush, QSize(100, 100));
    EXPECT_COLOR_NEAR(image.pixel(25, 50), Red, 10);
    EXPECT_COLOR_NEAR(image.pixel(62, 50), 0xFF7F0080u, 10);
}

// The brush takes over the path's own points, so the counts must agree. Curves make the bounds and
// the centre inexact, hence the tolerances. GetGraphicsPath fills a path that the caller supplies.
TEST(PathGradientTest, BuiltFromAPathUsesItsFigure)
{
    TGPGraphicsPath path;
    path.AddEllipse(0.0f, 0.0f, 100.0f, 60.0f);
    TGPPathGradientBrush brush(&path);
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    EXPECT_EQ(brush.GetPointCount(), int32_t(path.PathPoints().size()));
    TGPRectF bounds;
    ASSERT_EQ(brush.GetRectangle(bounds), Ok);
    EXPECT_NEAR(bounds.Width, 100, 0.5);
    EXPECT_NEAR(bounds.Height, 60, 0.5);
    TGPPointF centre;
    brush.GetCenterPoint(centre);
    EXPECT_NEAR(centre.X, 50, 0.1);
    EXPECT_NEAR(centre.Y, 30, 0.1);
    TGPGraphicsPath copy;
    ASSERT_EQ(brush.GetGraphicsPath(&copy), Ok);
    EXPECT_EQ(copy.PathPoints().size(), path.PathPoints().size());
}

// A new brush has one surround colour. Five colours for four points are refused without touching
// the count, while three are accepted. The status is deliberately not read between those two
// calls, because a read there would clear the failure and turn the next result into Ok.
TEST(PathGradientTest, SurroundColourRules)
{
    TGPPathGradientBrush brush(Square, 4);
    EXPECT_EQ(brush.GetSurroundColorCount(), 1);
    const ARGB five[] = {Red, Red, Red, Red, Red};
    int32_t count = 5;
    EXPECT_EQ(brush.SetSurroundColors(five, count), InvalidParameter);
    EXPECT_EQ(brush.GetSurroundColorCount(), 1);
    EXPECT_EQ(count, 5);

    // The call reports the stored status: an earlier failure hides the success.
    const ARGB three[] = {Red, Green, Blue};
    count = 3;
    EXPECT_EQ(brush.SetSurroundColors(three, count), InvalidParameter);
    EXPECT_EQ(brush.GetSurroundColorCount(), 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(brush.SetSurroundColors(three, count), Ok);
    EXPECT_EQ(count, 3);
    ARGB read[3] = {};
    // Room for two while three colours are stored, so the getter reports InsufficientBuffer
    // instead of returning part of them.
    int32_t readCount = 2;
    EXPECT_EQ(brush.GetSurroundColors(read, readCount), InsufficientBuffer);
    EXPECT_EQ(brush.GetLastStatus(), InsufficientBuffer);
    readCount = 3;
    EXPECT_EQ(brush.GetSurroundColors(read, readCount), Ok);
    EXPECT_EQ(read[2], Blue);
    EXPECT_EQ(brush.GetSurroundColors(nullptr, readCount), InvalidParameter);
}

// The casts on nullptr choose between the constructor for points and the one for a path. A missing
// pointer is InvalidParameter, while a single point, which encloses no area, is OutOfMemory.
TEST(PathGradientTest, CreationAndBlendStatus)
{
    TGPPathGradientBrush none(static_cast<const TGPPointF *>(nullptr), 3);
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    TGPPathGradientBrush onePoint(Square, 1);
    EXPECT_EQ(onePoint.GetLastStatus(), OutOfMemory);
    TGPPathGradientBrush noPath(static_cast<const TGPGraphicsPath *>(nullptr));
    EXPECT_EQ(noPath.GetLastStatus(), InvalidParameter);

    TGPPathGradientBrush brush(Square, 4);
    EXPECT_EQ(brush.SetInterpolationColors(nullptr, nullptr, 0), InvalidParameter);
    ARGB colors[2];
    float positions[2];
    EXPECT_EQ(brush.GetInterpolationColors(colors, positions, 0), InvalidParameter);
    EXPECT_EQ(brush.SetGraphicsPath(nullptr), InvalidParameter);
    EXPECT_EQ(brush.SetWrapMode(WrapMode(9)), InvalidParameter);
    EXPECT_EQ(brush.GetLastStatus(), InvalidParameter);
    // With the focus at 1 the triangle has no falling side, so two points remain: the start and
    // the peak.
    EXPECT_EQ(brush.SetBlendTriangularShape(1.0f, 1.0f), Ok);
    EXPECT_EQ(brush.GetBlendCount(), 2);
}

// ---- texture brushes -------------------------------------------------------------------

QImage Quad()
{
    // Four different colours in a 2 by 2 picture, so every flip, shift or turn can be recognised
    // from single pixels.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, Red);
    image.setPixel(1, 0, Green);
    image.setPixel(0, 1, Blue);
    image.setPixel(1, 1, White);
    return image;
}

// Plain tiling takes the remainder: column 2 is column 0 again. Flipping in x gives the columns
// red, green, green, red in row 0 while the rows repeat unchanged. Flipping both ways also mirrors
// the rows, so row 2 equals row 1 and starts with blue, and (3, 3) lands on the red corner.
TEST(TextureBrushTest, TilesAndMirrorsThePicture)
{
    TGPBitmap bitmap(Quad());
    TGPTextureBrush tile(&bitmap, WrapModeTile);
    ASSERT_EQ(tile.GetLastStatus(), Ok);
    QImage image = Fill(tile, QSize(4, 4));
    EXPECT_EQ(image.pixel(2, 0), Red);
    EXPECT_EQ(image.pixel(3, 3), White);

    TGPTextureBrush flipX(&bitmap, WrapModeTileFlipX);
    image = Fill(flipX, QSize(4, 4));
    EXPECT_EQ(image.pixel(2, 0), Green);
    EXPECT_EQ(image.pixel(3, 0), Red);
    EXPECT_EQ(image.pixel(0, 2), Red);

    TGPTextureBrush flipXY(&bitmap, WrapModeTileFlipXY);
    image = Fill(flipXY, QSize(4, 4));
    EXPECT_EQ(image.pixel(0, 2), Blue);
    EXPECT_EQ(image.pixel(3, 3), Red);
}

// Beyond its 2 by 2 pixels the picture is not repeated, and the rest stays transparent.
TEST(TextureBrushTest, ClampPaintsThePictureOnce)
{
    TGPBitmap bitmap(Quad());
    TGPTextureBrush brush(&bitmap, WrapModeClamp);
    const QImage image = Fill(brush, QSize(4, 4));
    EXPECT_EQ(image.pixel(1, 1), White);
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, 3)), 0);
}

// A picture column u covers device columns from 2u + 1, so red takes columns 1 and 2 and green 3
// and 4. The shift is appended and therefore not scaled; put in front of the scaling it would move
// the picture by 2.
TEST(TextureBrushTest, TransformMovesAndScalesThePicture)
{
    TGPBitmap bitmap(Quad());
    TGPTextureBrush brush(&bitmap, WrapModeTile);
    ASSERT_EQ(brush.ScaleTransform(2, 2), Ok);
    ASSERT_EQ(brush.TranslateTransform(1, 0, MatrixOrderAppend), Ok);
    const QImage image = Fill(brush, QSize(8, 4));
    EXPECT_EQ(image.pixel(1, 0), Red);
    EXPECT_EQ(image.pixel(2, 1), Red);
    EXPECT_EQ(image.pixel(3, 0), Green);
    EXPECT_EQ(image.pixel(4, 1), Green);
    EXPECT_EQ(image.pixel(4, 3), White);
    EXPECT_EQ(image.pixel(1, 2), Blue);
}

// Paints directly instead of through Fill because smooth sampling has to be switched on. A
// sampling point that missed a pixel centre would then blend neighbours, and the exact comparisons
// would fail.
TEST(TextureBrushTest, QuarterTurnsKeepThePixelsExact)
{
    TGPBitmap bitmap(Quad());
    TGPTextureBrush brush(&bitmap, WrapModeTile);
    // The turn sends (u, v) to (-v, u), and the shift makes that (1 - v, u). The red pixel lands
    // on (0, 0); the blue one lands on column -1, which tiling brings to columns 1 and 3.
    ASSERT_EQ(brush.RotateTransform(90), Ok);
    ASSERT_EQ(brush.TranslateTransform(1, 0, MatrixOrderAppend), Ok);
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRectF(0, 0, 4, 4), brush.ToQBrush(QTransform()));
    painter.end();
    // Turned clockwise and moved one pixel right: the picture's first column becomes the row
    // at y 0, read from right to left, starting in column 0.
    EXPECT_EQ(image.pixel(0, 0), Red);
    EXPECT_EQ(image.pixel(3, 0), Blue);
    EXPECT_EQ(image.pixel(0, 1), Green);
    EXPECT_EQ(image.pixel(3, 1), White);
    EXPECT_EQ(image.pixel(2, 0), Red);
}

// The part is the right column alone, green above white, so every column of the result shows it.
TEST(TextureBrushTest, UsesThePartOfThePicture)
{
    TGPBitmap bitmap(Quad());
    TGPTextureBrush brush(&bitmap, WrapModeTile, TGPRect {1, 0, 1, 2});
    ASSERT_EQ(brush.GetLastStatus(), Ok);
    const QImage image = Fill(brush, QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), Green);
    EXPECT_EQ(image.pixel(1, 1), White);
    // GetImage returns an image that the caller has to delete. It has the size of the part, not of
    // the whole bitmap.
    std::unique_ptr<TGPImage> picture(brush.GetImage());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 1u);
    EXPECT_EQ(picture->GetHeight(), 2u);
}

// The part {1, 1, 2, 2} reaches to 3 in a picture of size 2 and fails with OutOfMemory, unlike the
// missing image and the unknown wrap mode, which are InvalidParameter. A brush made without
// arguments starts with Ok; asking it for its image gives null and stores the failure.
TEST(TextureBrushTest, CreationStatus)
{
    TGPTextureBrush noImage(static_cast<const TGPImage *>(nullptr), WrapModeTile);
    EXPECT_EQ(noImage.GetLastStatus(), InvalidParameter);
    TGPBitmap bitmap(Quad());
    TGPTextureBrush outside(&bitmap, WrapModeTile, TGPRect {1, 1, 2, 2});
    EXPECT_EQ(outside.GetLastStatus(), OutOfMemory);
    TGPTextureBrush badWrap(&bitmap, WrapMode(8));
    EXPECT_EQ(badWrap.GetLastStatus(), InvalidParameter);
    TGPTextureBrush empty;
    EXPECT_EQ(empty.GetLastStatus(), Ok);
    EXPECT_EQ(empty.GetImage(), nullptr);
    EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
}

} // namespace
