/*
 * Draws lines, shapes and fonts through TMyGraphics onto images and a picture-making printer, then
 * checks single pixels, sizes and matrices. The helpers first make a white image of known
 * resolution and judge pixels by their grey value. Where pixels are checked, the surface mostly
 * lives in an inner scope, so it is gone before the painter ends and the image is read. Faktor
 * sizes the fonts and the page scale maps the shapes, so the two are set together. The shared pens
 * and brushes last for the whole process, so the case that checks them frees them first.
 */
#include "graphics/GdiPStuff_Graphics.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/OrvPrinters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>

using namespace opv;

namespace {

QImage WhiteImage(int width, int height, double dpi)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Qt keeps the resolution as whole dots per metre: 96 dots per inch become 3779.5 and are
    // rounded to 3780, while 254 become exactly 10000.
    image.setDotsPerMeterX(int(std::nearbyint(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::nearbyint(dpi / 0.0254)));
    return image;
}

// Fully covered by black; a pixel half covered by an edge (anti-aliased) is not.
bool IsDark(const QImage &image, int x, int y)
{
    // Black at half coverage over white gives a grey near 128, well above this limit, so a pixel
    // has to be covered by about three quarters to count as dark.
    return qGray(image.pixel(x, y)) < 64;
}

bool IsHalfCovered(const QImage &image, int x, int y)
{
    const int grey = qGray(image.pixel(x, y));
    // A band around 128 that leaves room for rounding in the anti-aliasing.
    return grey > 96 && grey < 160;
}

// The first and last dark column along a row.
std::pair<int, int> DarkSpan(const QImage &image, int y)
{
    // Both stay at -1 if the row has no dark pixel. Gaps between the first and the last are not
    // noticed.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (IsDark(image, x, y)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

// Switches a surface to tenths of a millimetre the way the program's painters do.
void UseTenthsOfAMillimetre(TMyGraphics &graphics)
{
    // One page unit is then 1 mm * 0.1. Setting the page scale alone would move the shapes but
    // leave new fonts sized for the old factor.
    graphics.SetPageUnit(UnitMillimeter);
    graphics.SetFaktor(0.1f);
    graphics.SetPageScale(0.1f);
}

// ---- Mapping ---------------------------------------------------------------------------------

struct MappingCase
{
    double Dpi;
    // Millimetres per device pixel, 25.4 / Dpi.
    float Faktor;
};

class CanvasMapping : public ::testing::TestWithParam<MappingCase>
{
};

TEST_P(CanvasMapping, OnePageUnitIsOneDevicePixelAfterConstruction)
{
    const MappingCase &c = GetParam();
    QImage image = WhiteImage(400, 200, c.Dpi);
    QPainter painter(&image);
    {
        // The last argument chooses pixel mode; with false the surface works in millimetres scaled
        // by its factor.
        TMyGraphics graphics(&painter, false, false);
        EXPECT_NEAR(graphics.Faktor(), c.Faktor, 1e-6);
        EXPECT_EQ(graphics.GetPageUnit(), UnitMillimeter);
        // A scale equal to the factor is what makes a page unit one pixel: at 96 dpi, 0.2646 mm.
        EXPECT_FLOAT_EQ(graphics.GetPageScale(), graphics.Faktor());
        TGPPen pen(0xFF000000u, 1);
        graphics.DrawLine(&pen, 50.0f, 100.0f, 150.0f, 100.0f);
    }
    painter.end();
    // Pixel centres lie on whole numbers: the line covers columns 51 to 149 and half of 50 and 150.
    const auto [first, last] = DarkSpan(image, 100);
    EXPECT_EQ(first, 51);
    EXPECT_EQ(last, 149);
}

// The same line must cover the same columns at each resolution, as the factor cancels the dots per
// inch.
INSTANTIATE_TEST_SUITE_P(Resolutions,
                         CanvasMapping,
                         ::testing::Values(MappingCase {96, 0.26458333f},
                                           MappingCase {254, 0.1f},
                                           MappingCase {300, 25.4f / 300}));

TEST(DrawingSurface, ATenMillimetreLineCoversAHundredPixelsAt254Dpi)
{
    // At 254 dots per inch a tenth of a millimetre is one pixel.
    QImage image = WhiteImage(300, 100, 254);
    QPainter painter(&image);
    {
        // The scope ends the surface before painter.end(), since it draws through that painter.
        TMyGraphics graphics(&painter, true, false);
        UseTenthsOfAMillimetre(graphics);
        TGPPen pen(0xFF000000u, 10); // 1 mm
        graphics.DrawLine(&pen, 100.0f, 50.0f, 200.0f, 50.0f);
    }
    painter.end();
    // Pixel centres lie on whole numbers: the ends at 100 and 200 cover half a pixel each.
    const auto [first, last] = DarkSpan(image, 50);
    EXPECT_EQ(first, 101);
    EXPECT_EQ(last, 199);
    // With centres on whole numbers, pixel 100 reaches from 99.5 to 100.5, and a line starting at
    // 100 covers its right half.
    EXPECT_TRUE(IsHalfCovered(image, 100, 50));
    EXPECT_TRUE(IsHalfCovered(image, 200, 50));
    // The pen is 10 units wide around y = 50 and so reaches from 45 to 55. Rows 46 to 54 are
    // covered in full, row 45 by half, and row 43 is outside.
    EXPECT_TRUE(IsDark(image, 150, 46));
    EXPECT_TRUE(IsDark(image, 150, 54));
    EXPECT_TRUE(IsHalfCovered(image, 150, 45));
    EXPECT_FALSE(IsDark(image, 150, 43));
}

TEST(DrawingSurface, TenthsOfAMillimetreOnAScreenLikeDevice)
{
    // 96 dpi: 254 tenths of a millimetre are one inch, 96 pixels.
    QImage image = WhiteImage(200, 60, 96);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, true, false);
        // Right after construction the factor comes from the device; the helper below then
        // replaces it by 0.1.
        EXPECT_NEAR(graphics.Faktor(), 25.4f / 96, 1e-6);
        UseTenthsOfAMillimetre(graphics);
        TGPSolidBrush brush(0xFF000000u);
        // The height of 254 / 96 * 20 units is exactly 20 pixels, so row 19 is the last full one
        // and row 20 is half covered.
        graphics.FillRectangle(&brush, 0.0f, 0.0f, 254.0f, 254.0f / 96 * 20);
    }
    painter.end();
    const auto [first, last] = DarkSpan(image, 10);
    // Column 0 is half outside the rectangle, which begins at the centre of that pixel, so the
    // first dark column is 1.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 95);
    EXPECT_TRUE(IsHalfCovered(image, 96, 10));
    EXPECT_FALSE(IsDark(image, 97, 10));
    EXPECT_TRUE(IsDark(image, 50, 19));
    EXPECT_TRUE(IsHalfCovered(image, 50, 20));
}

TEST(DrawingSurface, PixelModeAndClearing)
{
    QImage image = WhiteImage(50, 50, 96);
    // Red beforehand, so that the white found at the end must come from the surface clearing the
    // image.
    image.fill(Qt::red);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, true, true);
        EXPECT_EQ(graphics.GetPageUnit(), UnitPixel);
        EXPECT_EQ(graphics.GetTextRenderingHint(), TextRenderingHintAntiAlias);
        EXPECT_EQ(graphics.GetSmoothingMode(), SmoothingModeAntiAlias);
    }
    painter.end();
    EXPECT_EQ(image.pixel(25, 25), 0xFFFFFFFFu);
}

TEST(DrawingSurface, OnAnImageInPixelModeWithTheScreensFaktor)
{
    TGPBitmap bitmap(120, 40);
    TMyGraphics graphics(&bitmap);
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
    EXPECT_EQ(graphics.GetPageUnit(), UnitPixel);
    // An image in memory takes its factor from the screen's resolution and not from the bitmap.
    EXPECT_NEAR(graphics.Faktor(), 25.4f / ScreenPixelsPerInch(), 1e-6);
}

// ---- Fonts -----------------------------------------------------------------------------------

TEST(DrawingSurfaceFonts, TenPointsAreThirtyFiveTenthsOfAMillimetreAtAnyFaktor)
{
    QImage image = WhiteImage(100, 100, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, false);
    EXPECT_NEAR(graphics.Faktor(), 0.26458333f, 1e-7);
    // The font is in millimetres and holds 35.28 * 0.26458 = 9.33, which the page scale turns back
    // into 35.28 page units.
    std::unique_ptr<TGPFont> font(graphics.CreateFont(QStringLiteral("Arial"), 10, false, false));
    EXPECT_EQ(font->GetUnit(), UnitMillimeter);
    // The em in page units: em (mm) / Faktor.
    EXPECT_NEAR(font->GetSize() / graphics.Faktor(), 35.28, 0.01);
    UseTenthsOfAMillimetre(graphics);
    // The size is fixed when a font is created, so it has to be created again after the factor has
    // changed; it then holds 3.528 mm.
    font.reset(graphics.CreateFont(QStringLiteral("Arial"), 10, false, false));
    EXPECT_NEAR(font->GetSize() / graphics.Faktor(), 35.28, 0.01);
    // Measured against the page: a line of text is as high as the font says in tenths.
    EXPECT_NEAR(font->GetHeight(&graphics), 35.28 * 1.149, 0.5);
}

TEST(DrawingSurfaceFonts, PixelModeSizesByTheScreensResolution)
{
    QImage image = WhiteImage(100, 100, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, true);
    std::unique_ptr<TGPFont> font(graphics.CreateFont(QStringLiteral("Arial"), 12, false, false));
    EXPECT_EQ(font->GetUnit(), UnitPixel);
    // On a screen of 96 dots per inch, 12 points are 12 * 96 / 72 = 16 pixels.
    EXPECT_FLOAT_EQ(font->GetSize(), 16.0f);
}

TEST(DrawingSurfaceFonts, StylesFromFlagsSetsAndBits)
{
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, false);
    std::unique_ptr<TGPFont> boldItalic(
        graphics.CreateFont(QStringLiteral("Arial"), 10, true, true));
    EXPECT_EQ(boldItalic->GetStyle(), FontStyleBoldItalic);
    // A style set passes on bold and italic but drops the underline.
    std::unique_ptr<TGPFont> fromSet(
        graphics.CreateFont(QStringLiteral("Arial"), 10.0f, TFontStyles {fsBold, fsUnderline}));
    EXPECT_EQ(fromSet->GetStyle(), FontStyleBold);
    // Style bits are taken whole: bold 1, underline 4 and strike-out 8 add up to 13.
    std::unique_ptr<TGPFont> fromBits(
        graphics.CreateFont(QStringLiteral("Arial"), 10.0f, 1 | 4 | 8));
    EXPECT_EQ(fromBits->GetStyle(), 13);
    TGPFontFamily family(QStringLiteral("Arial"));
    // Given a family, the size is in page units rather than points, so it is just multiplied by
    // the factor: 5 * 0.26458 = 1.32 mm.
    std::unique_ptr<TGPFont> inMM(graphics.CreateFont(&family, 5.0f, 0));
    EXPECT_FLOAT_EQ(inMM->GetSize(), 5.0f * graphics.Faktor());
}

TEST(DrawingSurfaceFonts, AscentSizedFontsDropTheInternalLeading)
{
    TGPFontFamily family(QStringLiteral("Arial"));
    const double ascent = family.GetCellAscent(0);
    const double descent = family.GetCellDescent(0);
    // Asserted because the ascent is a divisor in the next line.
    ASSERT_GT(ascent, 0);
    // The em is enlarged so that ascent less descent fills the wanted height. With 1854 and 434
    // units the share is 1420 / 1854 = 0.766, so 100 becomes 130.6.
    EXPECT_NEAR(AscentToEmSize(&family, 0, 100), 100 / ((ascent - descent) / ascent), 1e-3);
    // Without a family there is nothing to correct by, and the size comes back unchanged.
    EXPECT_FLOAT_EQ(AscentToEmSize(nullptr, 0, 100), 100.0f);
}

TEST(DrawingSurfaceFonts, PixelFontsFallBackToAnInstalledStyle)
{
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, true);
    std::unique_ptr<TGPFont> font(graphics.CreateFontPx(QStringLiteral("Arial"), 20, true, false));
    EXPECT_EQ(font->GetUnit(), UnitPixel);
    // The size is taken as pixels without any conversion from points or by the factor.
    EXPECT_FLOAT_EQ(font->GetSize(), 20.0f);
    EXPECT_EQ(font->GetStyle(), FontStyleBold);
}

TEST(DrawingSurfaceFonts, CachingKeepsFittingFontsAndReplacesOthers)
{
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, false);
    TGPFontFamily family(QStringLiteral("Arial"));

    TGPFont *font = nullptr;
    // The pointer is passed by reference: a null one is filled with a new font, and a fitting font
    // stays where it is.
    graphics.FontChangeOrCreate(font, &family, 10, 0);
    const TGPFont *first = font;
    graphics.FontChangeOrCreate(font, &family, 10, 0);
    EXPECT_EQ(font, first);
    graphics.FontChangeOrCreate(font, &family, 12, 0);
    EXPECT_NE(font, nullptr);
    // The replacement is proved by its size, 42.33 units, because a new font may be given the
    // address of the old one.
    EXPECT_NEAR(font->GetSize() / graphics.Faktor(), 12 * 254.0 / 72, 0.01);

    // Only the style decides for a platform font.
    QFont tenPoints(QStringLiteral("Arial"));
    tenPoints.setPointSize(10);
    QFont twentyPoints = tenPoints;
    twentyPoints.setPointSize(20);
    TGPFont *platform = nullptr;
    graphics.FontChangeOrCreate(platform, tenPoints, 0);
    const TGPFont *kept = platform;
    // Same style, so the 10 point font stays although 20 points are asked for.
    graphics.FontChangeOrCreate(platform, twentyPoints, 0);
    EXPECT_EQ(platform, kept);
    EXPECT_NEAR(platform->GetSize() / graphics.Faktor(), 35.28, 0.01);
    // The changed style forces a new font, and that one takes the size of the platform font passed
    // now: 20 points are 70.56 units.
    graphics.FontChangeOrCreate(platform, twentyPoints, 1);
    EXPECT_EQ(platform->GetStyle(), 1);
    EXPECT_NEAR(platform->GetSize() / graphics.Faktor(), 70.56, 0.01);

    // By name: a Windows name and its installed stand-in keep the font.
    TGPFont *named = nullptr;
    graphics.FontChangeOrCreate(named, QStringLiteral("Arial"), 10, 0);
    const TGPFont *keptNamed = named;
    graphics.FontChangeOrCreate(named, QStringLiteral("Arial"), 10, 0);
    EXPECT_EQ(named, keptNamed);
    graphics.FontChangeOrCreate(named, QStringLiteral("Courier New"), 10, 0);
    QString familyName;
    // The cast removes the const of the reference that Family() returns, so that the name can be
    // asked for.
    const_cast<TGPFontFamily &>(named->Family()).GetFamilyName(familyName);
    // Compared with the alias of the name and not with a literal, so the test follows whatever
    // family stands in.
    EXPECT_EQ(familyName, FontFamilyAlias(QStringLiteral("Courier New")));
    // The caller owns the fonts left in the three variables.
    delete font;
    delete platform;
    delete named;
}

// ---- Shapes and transforms -------------------------------------------------------------------

TEST(DrawingSurfaceShapes, DrawPathAtAnOffsetLeavesThePathAlone)
{
    QImage image = WhiteImage(100, 100, 96);
    QPainter painter(&image);
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 20, 20});
    {
        TMyGraphics graphics(&painter, true, true);
        TGPSolidBrush brush(0xFF000000u);
        // The offset moves the 20 by 20 square to x 50 to 70 and y 60 to 80, so the pixel at (60,
        // 70) is its centre.
        EXPECT_EQ(graphics.FillPath(&brush, &path, TGPPointF {50, 60}), Ok);
    }
    painter.end();
    EXPECT_TRUE(IsDark(image, 60, 70));
    EXPECT_FALSE(IsDark(image, 10, 10));
    TGPRectF bounds {};
    // Read after the drawing: had the path been shifted in place, its bounds would now begin at
    // (50, 60).
    path.GetBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.X, 0);
    EXPECT_FLOAT_EQ(bounds.Y, 0);
}

TEST(DrawingSurfaceShapes, RoundedRectanglesLeaveTheCornersOpen)
{
    QImage image = WhiteImage(120, 120, 96);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, true, true);
        // The pen of 3 reaches 1.5 pixels to either side of the outline, which makes the pixels on
        // the edge lines fully dark.
        TGPPen pen(0xFF000000u, 3);
        EXPECT_EQ(graphics.DrawRoundedRect(&pen, 10.0f, 10.0f, 100.0f, 100.0f, 20.0f, 20.0f), Ok);
    }
    painter.end();
    EXPECT_TRUE(IsDark(image, 60, 10)); // top edge
    EXPECT_TRUE(IsDark(image, 110, 60)); // right edge
    EXPECT_TRUE(IsDark(image, 60, 110)); // bottom edge
    EXPECT_TRUE(IsDark(image, 10, 60)); // left edge
    EXPECT_FALSE(IsDark(image, 11, 11)); // the corner is cut by the arc
    // The arc passes through the corner box's diagonal at radius 20 from (30, 30).
    const int d = int(30 - 20 / std::numbers::sqrt2);
    EXPECT_TRUE(IsDark(image, d, d));
}

TEST(DrawingSurfaceShapes, AFailingFirstPieceStopsTheOutline)
{
    QImage image = WhiteImage(50, 50, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, true, true);
    // A null pen makes the first piece fail, and its status is returned to the caller.
    EXPECT_EQ(graphics.DrawRoundedRect(nullptr, 1.0f, 1.0f, 40.0f, 40.0f, 5.0f, 5.0f),
              InvalidParameter);
}

TEST(DrawingSurfaceShapes, FilledRoundRectanglesKeepTheirCornersClear)
{
    QImage image = WhiteImage(120, 120, 96);
    QPainter painter(&image);
    {
        TMyGraphics graphics(&painter, true, true);
        TGPSolidBrush brush(0xFF000000u);
        graphics.FillRoundRect(&brush, TGPRectF {10, 10, 100, 100}, 30, 30);
        // An empty rectangle without rounding is a limiting case: it must get through without
        // disturbing the shape drawn before it.
        graphics.FillRoundedRect(&brush, TGPRectF {0, 0, 0, 0}, 0, 0);
    }
    painter.end();
    EXPECT_TRUE(IsDark(image, 60, 60));
    EXPECT_TRUE(IsDark(image, 60, 12));
    // This point lies inside the rectangle, which begins at 10, but outside the rounded corner;
    // the same goes for (107, 107) at the opposite end.
    EXPECT_FALSE(IsDark(image, 12, 12));
    EXPECT_FALSE(IsDark(image, 107, 107));
}

TEST(DrawingSurfaceTransforms, RotationsTurnAboutTheCentreAndNoRotationKeepsTheShift)
{
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, true);
    graphics.TranslateTransform(40, 30);
    TGPMatrix before;
    graphics.GetTransform(&before);
    // A rotation by 0 must leave the matrix exactly as it was, hence the comparison of whole
    // matrices.
    graphics.RotateDeg(TGPPointF {10, 10}, 0);
    TGPMatrix unchanged;
    graphics.GetTransform(&unchanged);
    EXPECT_TRUE(unchanged.Equals(&before));

    for (float angle : {30.0f, -30.0f, 135.0f}) {
        // Starts each angle from the same shift, as the round before has left its own matrix
        // behind.
        graphics.ResetTransform();
        graphics.TranslateTransform(40, 30);
        graphics.RotateDeg(TGPPointF {10, 10}, angle);
        TGPPointF center {10, 10};
        // The centre of a rotation is its fixed point, so the shift alone moves it: (10 + 40, 10 +
        // 30) = (50, 40) for any angle.
        graphics.TransformPoints(CoordinateSpacePage, CoordinateSpaceWorld, &center, 1);
        EXPECT_NEAR(center.X, 50, 1e-4);
        EXPECT_NEAR(center.Y, 40, 1e-4);
        graphics.NoRotation();
        TMatrixArray m {};
        TGPMatrix matrix;
        graphics.GetTransform(&matrix);
        matrix.GetElements(m);
        // The first four elements are the rotating and scaling part, which must be the identity
        // again; elements 4 and 5 hold the shift and are not checked here.
        EXPECT_NEAR(m[0], 1, 1e-5) << angle;
        EXPECT_NEAR(m[1], 0, 1e-5) << angle;
        EXPECT_NEAR(m[2], 0, 1e-5) << angle;
        EXPECT_NEAR(m[3], 1, 1e-5) << angle;
    }

    graphics.ResetTransform();
    graphics.RotateRad(TGPPointF {5, 7}, std::numbers::pi / 2);
    TGPMatrix byRadians;
    graphics.GetTransform(&byRadians);
    graphics.ResetTransform();
    graphics.RotateDeg(TGPPointF {5, 7}, 90);
    TGPMatrix byDegrees;
    graphics.GetTransform(&byDegrees);
    TMatrixArray a {}, b {};
    byRadians.GetElements(a);
    byDegrees.GetElements(b);
    // All six elements are compared, so the shift that comes from the centre (5, 7) has to agree
    // as well as the angle.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-4);
}

TEST(DrawingSurfaceTransforms, RegionRectIsInWholeUnits)
{
    QImage image = WhiteImage(10, 10, 96);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, true);
    TGPRegion region(TGPRectF {1.2f, 2.0f, 10.0f, 5.0f});
    const TRect rect = graphics.GetRegionRect(&region);
    // The left edge at 1.2 becomes 1, while width and height stay 10 and 5.
    EXPECT_EQ(rect.Left, 1);
    EXPECT_EQ(rect.Top, 2);
    EXPECT_EQ(rect.Right - rect.Left, 10);
    EXPECT_EQ(rect.Bottom - rect.Top, 5);
}

// ---- Shared objects --------------------------------------------------------------------------

TEST(SharedDrawingObjects, StartAsTheProgramExpects)
{
    // Cases before this one in the process have set the shared objects to what they drew with;
    // freed, they are made again as at the program's start.
    GdiPStuffShutdown();
    ARGB color = 0;
    // The accessors make the objects anew after the shutdown. A pointer taken from one of them
    // before the shutdown would now be dangling.
    SharedPen()->GetColor(color);
    EXPECT_EQ(color, 0xFF000000u);
    EXPECT_FLOAT_EQ(SharedPen()->GetWidth(), 1.0f);
    SharedWhiteBrush()->GetColor(color);
    EXPECT_EQ(color, 0xFFFFFFFFu);
    SharedGreyBrush()->GetColor(color);
    EXPECT_EQ(color, 0xFF808080u);
    EXPECT_EQ(SharedCheckerBrush()->GetHatchStyle(), HatchStyleLargeCheckerBoard);
    EXPECT_EQ(CenteredFormat()->GetAlignment(), StringAlignmentCenter);
    EXPECT_EQ(CenteredFormat()->GetLineAlignment(), StringAlignmentCenter);
    EXPECT_EQ(WordTrimFormat()->GetTrimming(), StringTrimmingWord);
    EXPECT_TRUE(ArialFamily()->IsAvailable());
    EXPECT_EQ(SharedExtPen()->GetExtDashStyle(), edsSolid);

    // TColor holds red in its lowest byte and has no alpha; the pen gets opaque red, 0xFFFF0000.
    SetSharedPenColor(TColor(0x0000FF), DashStyleDot, 2.5f);
    SharedPen()->GetColor(color);
    EXPECT_EQ(color, 0xFFFF0000u);
    EXPECT_EQ(SharedPen()->GetDashStyle(), DashStyleDot);
    EXPECT_EQ(SharedPen()->GetDashCap(), DashCapFlat);
    SetSharedExtPen(0xFF00FF00u, edsDash22, 3);
    // The extended dash patterns are not among the GDI+ styles, so the pen reports a custom one.
    EXPECT_EQ(SharedExtPen()->GetDashStyle(), DashStyleCustom);
    EXPECT_FLOAT_EQ(SharedExtPen()->GetWidth(), 3.0f);
    // Puts both pens back to solid black of width 1, since later cases in the process share them.
    SetSharedPen(0xFF000000u, DashStyleSolid, 1);
    SetSharedExtPen(0xFF000000u, edsSolid, 1);
}

TEST(SharedDrawingObjects, GreyAttributesTurnRedIntoItsGrey)
{
    TGPBitmap source(4, 4);
    {
        // Each graphics object is closed by its scope before its bitmap is used further.
        TGPGraphics g(&source);
        g.Clear(0xFFFF0000u);
    }
    TGPBitmap target(4, 4);
    {
        TGPGraphics g(&target);
        g.DrawImage(&source, TGPRectF {0, 0, 4, 4}, 0, 0, 4, 4, UnitPixel, GreyAttributes());
    }
    ARGB pixel = 0;
    target.GetPixel(2, 2, pixel);
    // Red 255 x 0.3 in each channel.
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), 76, 1);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 76, 1);
    EXPECT_NEAR(int(pixel & 0xFF), 76, 1);
}

// ---- The printer -----------------------------------------------------------------------------

// A print system whose pages are pictures of the printable area.
class PictureBackend : public TPrintBackend
{
public:
    // The list is held by reference and must outlive the backend; the test therefore declares it
    // before the printer.
    explicit PictureBackend(std::vector<QImage> &pages)
        : FPages(pages)
    {
    }

    QStringList EnumPrinters() override { return {QStringLiteral("Bild")}; }
    QString DefaultPrinter() override { return QStringLiteral("Bild"); }
    bool OpenPrinter(const QString &) override { return true; }
    bool DocumentProperties(const QString &, const TDeviceMode *input, TDeviceMode &output) override
    {
        // Without an input the settings start out empty; with one they are taken over, but the
        // paper is set to A4 in either case.
        output = input ? *input : TDeviceMode {};
        output.dmFields = DeviceModeField::Orientation | DeviceModeField::PaperSize;
        output.dmPaperSize = 9;
        // In tenths of a millimetre, the same sheet that Papers lists.
        output.dmPaperWidth = 2100;
        output.dmPaperLength = 2970;
        return true;
    }
    int32_t LandscapeRotation(const QString &) override { return 90; }
    std::vector<TBinInfo> Bins(const QString &) override { return {}; }
    std::vector<TPaperInfo> Papers(const QString &) override
    {
        return {{9, QStringLiteral("A4"), 2100, 2970}};
    }
    std::vector<TMediaInfo> MediaTypes(const QString &) override { return {}; }
    QStringList FontNames(const QString &) override { return {}; }
    bool CreateContext(const QString &, const TDeviceMode &, bool, TDeviceCaps &caps) override
    {
        caps.LogPixelsX = caps.LogPixelsY = 300;
        // A4 at 300 dots per inch: 210 mm / 25.4 * 300 = 2480 and 297 mm give 3508.
        caps.PhysWidth = 2480;
        caps.PhysHeight = 3508;
        caps.PhysOffsetX = 50;
        caps.PhysOffsetY = 60;
        // Margins of 50 pixels left and right and 60 above and below leave a printable area of
        // 2380 by 3388.
        caps.HorzRes = 2480 - 100;
        caps.VertRes = 3508 - 120;
        // Kept for StartDoc, which sizes the page by it, so a context has to be created first.
        FCaps = caps;
        return true;
    }
    void DeleteContext() override { }
    QPaintDevice *StartDoc(const QString &) override
    {
        // The picture covers the printable area alone: its pixel (0, 0) is at (50, 60) on the
        // sheet.
        FPage = QImage(FCaps.HorzRes, FCaps.VertRes, QImage::Format_RGB32);
        FPage.fill(Qt::white);
        FPage.setDotsPerMeterX(int(300 / 0.0254 + 0.5));
        FPage.setDotsPerMeterY(int(300 / 0.0254 + 0.5));
        // The page stays a member of the backend; the printer paints on it but does not own it.
        return &FPage;
    }
    bool NewPage(QPainter &) override
    {
        // A deep copy, because painting goes on in the same image.
        FPages.push_back(FPage.copy());
        return true;
    }
    bool EndDoc() override
    {
        // The last page is stored here, so a document without a page break yields exactly one
        // picture.
        FPages.push_back(FPage.copy());
        return true;
    }
    void AbortDoc() override { }

private:
    std::vector<QImage> &FPages;
    TDeviceCaps FCaps;
    QImage FPage;
};

TEST(DrawingSurfaceOnThePrinter, TenthsOfAMillimetreLandOnThePrintersPixels)
{
    std::vector<QImage> pages;
    // The printer takes over the backend, but the finished pages stay reachable through the list.
    TPrinter printer(std::make_unique<PictureBackend>(pages));
    printer.SetScaling(cscMM10);
    printer.BeginDoc();
    // Taken before the surface exists, to compare with the mapping after it is gone.
    const QTransform canvasMapping = printer.Canvas().Handle()->transform();
    {
        TMyGraphics graphics(printer, false);
        EXPECT_NEAR(graphics.Faktor(), 25.4f / 300, 1e-7);
        UseTenthsOfAMillimetre(graphics);
        // 5 tenths of a millimetre are 5.9 pixels, about 3 to each side of the line.
        TGPPen pen(0xFF000000u, 5);
        // A 100 mm line 25.4 mm below the sheet's top, from 25.4 mm on: 300 to 1481 pixels.
        graphics.DrawLine(&pen, 254.0f, 254.0f, 1254.0f, 254.0f);
    }
    // The canvas keeps its own mapping for the drawing that follows.
    EXPECT_EQ(printer.Canvas().Handle()->transform(), canvasMapping);
    // Ends the document after the surface has been closed, which hands the finished page to the
    // list.
    printer.EndDoc();
    ASSERT_EQ(pages.size(), 1u);
    const QImage &page = pages[0];
    // 25.4 mm are 300 pixels from the sheet's top, less the 60 of the unprintable margin, so row
    // 240 of the picture.
    const int y = 300 - 60;
    const auto [first, last] = DarkSpan(page, y);
    EXPECT_NEAR(first, 300 - 50, 1);
    // 100 mm are 1181 pixels. The line ends at 300 + 1181 on the sheet, which is 1431 in the
    // picture, so the last full pixel is 1430.
    EXPECT_NEAR(last, 300 + 1181 - 50 - 1, 1);
    // Six rows above the middle is beyond the half width of 3, so the pen was not scaled too wide.
    EXPECT_FALSE(IsDark(page, 700, y - 6));
}

} // namespace
