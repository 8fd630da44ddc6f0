/*
 * Checks drawn effects in two ways: jittered lengths, hand-drawn lines and petals are compared as
 * numbers, while outlines, glows, extrusions, shadows and text backgrounds are painted on a small
 * surface whose pixels are read back. The random geometry runs once per seed, and the generator is
 * seeded before each of those tests because its state is global. A table of effects is run once
 * more to see that smoothing mode and translation survive a call. The last test compares no
 * pixels: it paints a contact sheet of pixel and path effects when an artifacts folder is set.
 */
#include "graphics/GdiPEffects.h"

#include "SurfaceTestSupport.h"
#include "base/Clock.h"
#include "graphics/GPBmpStuff.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <numeric>
#include <vector>

using namespace opv;

namespace {

constexpr ARGB OpaqueBlack = 0xFF000000u;
constexpr ARGB OpaqueRed = 0xFFFF0000u;

class GdiPEffectsGeometry : public ::testing::TestWithParam<uint32_t>
{
protected:
    // Runs before each test of the suite, so the result depends on the seed and not on which tests
    // drew random numbers earlier.
    void SetUp() override { TRandom::SetSeed(GetParam()); }
};

TEST_P(GdiPEffectsGeometry, JitteredLengthsKeepTotalAndStayNearEvenShare)
{
    // The old entry 99 must vanish: the vector is refilled, and a single piece takes the whole
    // length without jitter.
    std::vector<float> lengths {99.f};
    JitterSegmentLengths(1, lengths, 10);
    ASSERT_EQ(lengths, std::vector<float> {10.f});

    JitterSegmentLengths(4, lengths, 10);
    ASSERT_EQ(lengths.size(), 4u);
    EXPECT_NEAR(std::accumulate(lengths.begin(), lengths.end(), 0.0), 10.0, 1e-4);
    // Four pieces of 10 have an even share of 2.5. One jitter changes a piece by at most a quarter
    // of that, 0.625, and two by at most 1.25.
    int nearShare = 0;
    for (float len : lengths) {
        EXPECT_LE(std::fabs(len - 2.5f), 1.25f + 1e-5f);
        if (std::fabs(len - 2.5f) <= 0.625f + 1e-5f)
            ++nearShare;
    }
    // The outer pieces only ever get one jitter, the middle ones two.
    EXPECT_GE(nearShare, 2);

    JitterSegmentLengths(2, lengths, 8);
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_NEAR(lengths[0] + lengths[1], 8.f, 1e-5f);
    EXPECT_LE(std::fabs(lengths[0] - 4.f), 1.f + 1e-5f);

    // A negative count leaves an empty list, not the two lengths of the call before.
    JitterSegmentLengths(-3, lengths, 10);
    EXPECT_TRUE(lengths.empty());
}

TEST_P(GdiPEffectsGeometry, HandLineRunsFromStartToEndWithAlternatingWobble)
{
    const TGPPointF start {10, 20};
    const float amplitude = 3;
    for (bool vertical : {false, true}) {
        for (bool reverse : {false, true}) {
            std::vector<TGPPointF> pts;
            if (vertical)
                HandLinePointsV(start, 3, pts, 60, amplitude, reverse);
            else
                HandLinePointsH(start, 3, pts, 60, amplitude, reverse);
            // Three Bezier segments share their joints: one start point, then two control points
            // and an end for each segment, 1 + 3 x 3 = 10.
            ASSERT_EQ(pts.size(), 10u);
            // A reversed line is the same run listed from its end, so turning it round lets one
            // set of checks serve both cases.
            if (reverse)
                std::reverse(pts.begin(), pts.end());
            EXPECT_FLOAT_EQ(pts.front().X, start.X);
            EXPECT_FLOAT_EQ(pts.front().Y, start.Y);
            const float endAlong = vertical ? pts.back().Y : pts.back().X;
            const float endAcross = vertical ? pts.back().X : pts.back().Y;
            EXPECT_NEAR(endAlong, (vertical ? start.Y : start.X) + 60, 1e-3);
            EXPECT_FLOAT_EQ(endAcross, vertical ? start.X : start.Y);
            std::vector<float> wobble;
            for (size_t seg = 0; seg < 3; ++seg) {
                const TGPPointF &cur = pts[seg * 3];
                const TGPPointF &c1 = pts[seg * 3 + 1];
                const TGPPointF &c2 = pts[seg * 3 + 2];
                const TGPPointF &end = pts[seg * 3 + 3];
                const float len = vertical ? end.Y - cur.Y : end.X - cur.X;
                const float c1Along = vertical ? c1.Y - cur.Y : c1.X - cur.X;
                // The first control point sits between a quarter and a half of the way along: for
                // a segment of 20 units, 5 to 10 units in.
                EXPECT_GE(c1Along, len / 4 - 1e-4f);
                EXPECT_LE(c1Along, len / 2 + 1e-4f);
                EXPECT_LE(std::fabs(vertical ? c1.X - cur.X : c1.Y - cur.Y), amplitude);
                if (!vertical) {
                    wobble.push_back(c1.Y - cur.Y);
                    wobble.push_back(c2.Y - cur.Y);
                }
            }
            // Every control point of a horizontal line lies on the other side than the one
            // before it.
            for (size_t i = 1; i < wobble.size(); ++i)
                EXPECT_LE(wobble[i] * wobble[i - 1], 0.f) << i;
        }
    }
}

TEST_P(GdiPEffectsGeometry, SameSeedGivesSameHandLine)
{
    std::vector<TGPPointF> a, b;
    HandLinePointsH({0, 0}, 5, a, 100, 4, false);
    // The first line used the seed from SetUp and moved the generator on. Going back to the seed
    // makes the second line draw the same numbers, so the points must match exactly, without a
    // tolerance.
    TRandom::SetSeed(GetParam());
    HandLinePointsH({0, 0}, 5, b, 100, 4, false);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].X, b[i].X);
        EXPECT_EQ(a[i].Y, b[i].Y);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GdiPEffectsGeometry, ::testing::Values(1u, 42u, 123456789u));

std::vector<TGPPointF> PathPoints(TGPGraphicsPath &path)
{
    std::vector<TGPPointF> pts(size_t(path.GetPointCount()));
    path.GetPathPoints(pts.data(), int32_t(pts.size()));
    return pts;
}

TEST(GdiPEffects, FlowerPetalRunsTopToBottomAndBack)
{
    TGPGraphicsPath path;
    AddFlowerPetal({0, 0, 6, 12}, {3, 6}, path, 0);
    const auto pts = PathPoints(path);
    ASSERT_GE(pts.size(), 7u);
    EXPECT_FLOAT_EQ(pts[0].X, 3);
    EXPECT_FLOAT_EQ(pts[0].Y, 0);
    // The control points lie outside the 6 x 12 rectangle, first at x = -1, then at x = 7 with y =
    // 15 and -3. The curve itself passes through the end points on the top and bottom edges.
    EXPECT_FLOAT_EQ(pts[1].X, -1);
    EXPECT_FLOAT_EQ(pts[1].Y, 6);
    EXPECT_FLOAT_EQ(pts[3].X, 3);
    EXPECT_FLOAT_EQ(pts[3].Y, 12);
    EXPECT_FLOAT_EQ(pts[4].X, 7);
    EXPECT_FLOAT_EQ(pts[4].Y, 15);
    EXPECT_FLOAT_EQ(pts[5].X, 7);
    EXPECT_FLOAT_EQ(pts[5].Y, -3);
    EXPECT_FLOAT_EQ(pts[6].X, 3);
    EXPECT_FLOAT_EQ(pts[6].Y, 0);

    // Half a turn about the rectangle's centre swaps top and bottom.
    TGPGraphicsPath turned;
    // A half turn about (3, 6) maps (x, y) to (6 - x, 12 - y): the start (3, 0) goes to (3, 12)
    // and the control point (-1, 6) to (7, 6). The tolerance covers the rounding of pi to float.
    AddFlowerPetal({0, 0, 6, 12}, {3, 6}, turned, float(M_PI));
    const auto tp = PathPoints(turned);
    ASSERT_EQ(tp.size(), pts.size());
    EXPECT_NEAR(tp[0].X, 3, 1e-4);
    EXPECT_NEAR(tp[0].Y, 12, 1e-4);
    EXPECT_NEAR(tp[1].X, 7, 1e-4);
    EXPECT_NEAR(tp[1].Y, 6, 1e-4);
}

TEST(GdiPEffects, GlowAlphaFitsAByteAndNeverFallsBelowThreeStrokes)
{
    struct Case
    {
        int32_t count;
        int expected;
    };
    // One and two strokes stay at 255, the largest value a byte holds. From three on the alpha
    // falls: 3 x 199 = 597 and 4 x 149 = 596 are almost the same sum.
    for (const Case &c : {Case {1, 255}, Case {2, 255}, Case {3, 199}, Case {4, 149}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(GlowStrokeAlpha(c.count), c.expected);
    }
}

// A rectangle of 50 x 50 units at (100, 100); one unit is one pixel on the test surface.
std::unique_ptr<TGPGraphicsPath> Square()
{
    // The filled area spans 100 to 150, so its last pixel column and row are 149.
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddRectangle(TGPRectF {100, 100, 50, 50});
    return path;
}

TEST(GdiPEffects, ThinGlowPaintsTheLineAtFullStrength)
{
    for (float size : {1.f, 2.f}) {
        SCOPED_TRACE(size);
        test::TenthMillimetreSurface surface(300, 300);
        TGPGraphicsPath line;
        line.AddLine(50.f, 100.f, 250.f, 100.f);
        DrawGlowPath(surface.Graphics(), line, OpaqueBlack, size);
        // Summed across the line, the ink of opaque strokes equals their widest stroke.
        const QImage &image = surface.Image();
        // Anti-aliasing may spread the stroke over neighbouring rows, so the ink is summed: size 1
        // should give 255 and size 2 should give 510, each within a tenth.
        int darkness = 0;
        for (int y = 90; y <= 110; ++y)
            darkness += 255 - qRed(image.pixel(150, y));
        EXPECT_NEAR(darkness, 255 * size, 255 * size * 0.1);
    }
}

TEST(GdiPEffects, ExtrusionReachesTheFullDepthInItsDirection)
{
    test::TenthMillimetreSurface surface(300, 300);
    auto path = Square();
    FillExtruded(surface.Graphics(), *path, OpaqueRed, 20, false, sdBottomLeft);
    const QRect red = surface.Coloured(qRgb(255, 0, 0));
    // Copies at distances 20 down to 1 to the left and below; one pixel of slack for the
    // anti-aliased edges.
    EXPECT_NEAR(red.left(), 80, 1);
    // The nearest copy is one unit away, not zero, so red starts at 100 + 1 at the top and ends at
    // 150 - 1 on the right. QRect names the last pixel inside, hence 148 and 169 rather than 149
    // and 170.
    EXPECT_NEAR(red.top(), 101, 1);
    EXPECT_NEAR(red.right(), 148, 1);
    EXPECT_NEAR(red.bottom(), 169, 1);
}

// Four pixels per unit, so that the one-unit steps of a soft shadow can be told apart.
class ScaledSurface : public test::TenthMillimetreSurface
{
public:
    // At factor 4 unit u starts at pixel 4u: the square of 100 to 150 units covers pixels 400 to
    // 600, and an offset of one unit is four pixels.
    ScaledSurface()
        : TenthMillimetreSurface(800, 800)
    {
        Graphics().ScaleTransform(4, 4);
    }
};

TEST(GdiPEffects, SoftOffsetShadowIsFaintestFarthestAway)
{
    ScaledSurface surface;
    auto path = Square();
    // The copies step from (4, 6) towards the shape, each 24 stronger in alpha than the one
    // before. Pixel (614, 622) is unit (153.5, 155.5), inside the copy that ends at (154, 156) but
    // beyond the next, which ends at (153, 155).
    FillOffsetShadow(surface.Graphics(), *path, true, 4, 6, OpaqueBlack);
    const QImage &image = surface.Image();
    // Only the copy at (4, 6) covers this pixel: alpha 24 over white.
    EXPECT_NEAR(qRed(image.pixel(614, 622)), 255 - 24, 2);
    // Only the copies at (4, 6) and (3, 5).
    EXPECT_NEAR(qRed(image.pixel(610, 618)), 255 * (231.0 / 255) * (207.0 / 255), 2);
    // All four copies with alphas 24, 48, 72 and 96 lie over each other here.
    EXPECT_NEAR(qRed(image.pixel(500, 500)), 231.0 * 207 * 183 * 159 / (255.0 * 255 * 255), 3);
}

TEST(GdiPEffects, FadedExtrusionGrowsStrongerTowardTheShape)
{
    ScaledSurface surface;
    // A depth of 2.5 gives 255 / 2.5 = 102 per copy: 102, 204 and then 306, held at 255.
    auto path = Square();
    // Copies at 2.5, 1.5 and 0.5 units with alphas 102, 204 and 255.
    FillExtruded(surface.Graphics(), *path, OpaqueBlack, 2.5f, true, sdBottomRight);
    const QImage &image = surface.Image();
    // Pixel 608 is unit 152: the copy at 2.5 ends at 152.5 and covers it, the one at 1.5 ends at
    // 151.5 and does not.
    EXPECT_NEAR(qRed(image.pixel(608, 608)), 255 - 102, 2);
    // Each layer scales what lies under it, so two layers multiply: 255 x 0.6 x 0.2 = 30.6.
    EXPECT_NEAR(qRed(image.pixel(604, 604)), 255 * (153.0 / 255) * (51.0 / 255), 2);
    EXPECT_EQ(qRed(image.pixel(500, 500)), 0);
    EXPECT_EQ(image.pixel(400, 400), qRgb(255, 255, 255));
}

TEST(GdiPEffects, SoftOutlineRingsShareTheColoursAlpha)
{
    ScaledSurface surface;
    auto path = Square();
    // Core 2 units: rings of widths 4 and 6 at alpha 127, then the core of width 4.
    DrawSoftOutline(surface.Graphics(), *path, OpaqueBlack, 4, 0.5f, false);
    const QImage &image = surface.Image();
    // The shape's left edge is at pixel 400. A stroke of width 6 reaches 3 units or 12 pixels out,
    // to 388; one of width 4 reaches 392. Pixel 390 therefore meets the wider ring alone, 396 the
    // opaque core, and 386 nothing.
    EXPECT_NEAR(qRed(image.pixel(390, 500)), 255 - 127, 2);
    EXPECT_EQ(qRed(image.pixel(396, 500)), 0);
    EXPECT_EQ(image.pixel(386, 500), qRgb(255, 255, 255));
}

TEST(GdiPEffects, HardOffsetShadowUsesAlpha96)
{
    ScaledSurface surface;
    auto path = Square();
    FillOffsetShadow(surface.Graphics(), *path, false, 10, 10, OpaqueBlack);
    const QImage &image = surface.Image();
    // The shadow runs from 110 to 160 units. Pixel 620 is unit 155, in the shadow but outside the
    // square; pixel 420 is unit 105, inside the square yet outside the shadow, and stays white
    // since the shape itself is not painted.
    EXPECT_NEAR(qRed(image.pixel(620, 620)), 255 - 96, 2);
    EXPECT_EQ(image.pixel(420, 420), qRgb(255, 255, 255));
}

TEST(GdiPEffects, SoftShadowCloserThanHalfAUnitPaintsNothing)
{
    test::TenthMillimetreSurface surface(300, 300);
    auto path = Square();
    // An offset of 0.3 across is enough to drop the soft shadow altogether, although the offset
    // down is 8.
    FillOffsetShadow(surface.Graphics(), *path, true, 0.3f, 8, OpaqueBlack);
    EXPECT_TRUE(surface.PixelsWhere([](QRgb p) { return p != qRgb(255, 255, 255); }).isEmpty());
}

// A square with a square hole, and a separate small square beside it.
std::unique_ptr<TGPGraphicsPath> RingAndDot()
{
    // With the alternate rule a point inside both the outer and the inner square counts as
    // outside, which makes the hole; the third square overlaps neither and stays filled.
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    path->AddRectangle(TGPRectF {100, 100, 50, 50});
    path->AddRectangle(TGPRectF {115, 115, 20, 20});
    path->AddRectangle(TGPRectF {200, 100, 20, 20});
    return path;
}

TEST(GdiPEffects, SolidShapesFillTheHoles)
{
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        test::TenthMillimetreSurface surface(300, 300);
        auto path = RingAndDot();
        DrawFilledOutline(surface.Graphics(), *path, OpaqueBlack, 2, false, solid);
        const QImage &image = surface.Image();
        EXPECT_EQ(qRed(image.pixel(125, 125)), solid ? 0 : 255);
        EXPECT_EQ(qRed(image.pixel(105, 105)), 0);
        EXPECT_EQ(qRed(image.pixel(210, 110)), 0);
        // The stroke of width 2 reaches one unit beyond the outline.
        EXPECT_EQ(qRed(image.pixel(98, 125)), 255);
    }
}

TEST(GdiPEffects, DroppedHoleKeepsLaterShapes)
{
    test::TenthMillimetreSurface surface(300, 300);
    auto path = RingAndDot();
    TGPGraphicsPath result;
    DropInnerSubpaths(surface.Graphics(), *path, result);
    TGPGraphicsPathIterator figures(&result);
    // Three figures go in and two come out: the outer square and the one beside it, which follows
    // the hole in the path.
    EXPECT_EQ(figures.GetSubpathCount(), 2);
    TGPRectF bounds;
    result.GetBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.X, 100);
    // 200 + 20 = 220 is the right edge of the separate square; had the copy stopped at the hole,
    // the bounds would end at 150.
    EXPECT_FLOAT_EQ(bounds.X + bounds.Width, 220);
}

TEST(GdiPEffects, GlowStringFillsTheLettersOverTheGlow)
{
    test::TenthMillimetreSurface surface(400, 200);
    TGPFontFamily family(QStringLiteral("DejaVu Sans"));
    DrawGlowString(surface.Graphics(), QStringLiteral("II"), &family, 0, 100,
                   TGPRectF {20, 20, 360, 160}, nullptr, OpaqueBlack, OpaqueRed, 6);
    const QRect black = surface.Coloured(qRgb(0, 0, 0));
    // Picks red ink and leaves out the rest: white has green 255, black has red 0. Faint
    // anti-aliased red counts too, so the result is the outer reach of the glow.
    const QRect red = surface.PixelsWhere([](QRgb p) { return qGreen(p) < 250 && qRed(p) > 128; });
    ASSERT_FALSE(black.isEmpty());
    ASSERT_FALSE(red.isEmpty());
    // The glow surrounds the letters by about half its size on each side.
    EXPECT_TRUE(red.contains(black));
    EXPECT_NEAR(black.left() - red.left(), 3, 1);
    EXPECT_NEAR(red.bottom() - black.bottom(), 3, 1);
}

TEST(PaintPathShadow, FallsBesideTheShapeButNotOnIt)
{
    test::TenthMillimetreSurface surface(300, 300);
    auto path = Square();
    PaintPathShadow(surface.Graphics(), *path, OpaqueBlack, 0, 10, sdBottomRight, false);
    const QImage &image = surface.Image();
    // The shadow covers 110 .. 160; the shape without its one-unit rim, 101 .. 149, stays free.
    EXPECT_EQ(image.pixel(155, 130), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(130, 155), qRgb(0, 0, 0));
    // Lies in both shadow and shape, so white here shows that the shape's area is cut out of the
    // shadow.
    EXPECT_EQ(image.pixel(140, 140), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(165, 130), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(105, 130), qRgb(255, 255, 255));
}

TEST(PaintPathShadow, RemovesItsClipAgain)
{
    test::TenthMillimetreSurface surface(300, 300);
    auto path = Square();
    PaintPathShadow(surface.Graphics(), *path, OpaqueBlack, 0, 10, sdTopLeft, true);
    TGPSolidBrush red(OpaqueRed);
    // The shadow is kept off the shape by a clip. Were that clip still set, this fill would leave
    // the middle of the square white.
    surface.Graphics().FillPath(&red, path.get());
    EXPECT_EQ(surface.Image().pixel(125, 125), qRgb(255, 0, 0));
}

TEST(PaintPathShadow, TurnsThePathBackByTheAngle)
{
    test::TenthMillimetreSurface surface(300, 300);
    // Moves the origin to pixel (200, 200), because the turn is about the origin and would
    // otherwise carry the bar to negative rows.
    surface.Graphics().TranslateTransform(200, 200);
    // 20 .. 70 across, 40 .. 60 down; turned by -90 degrees about the origin it lies at
    // 40 .. 60 across and -70 .. -20 down, and the shadow 5 units further to the bottom right.
    TGPGraphicsPath bar;
    bar.AddRectangle(TGPRectF {20, 40, 50, 20});
    PaintPathShadow(surface.Graphics(), bar, OpaqueBlack, 90, 5, sdBottomRight, false);
    const QImage &image = surface.Image();
    // In pixels the turned bar covers 240 to 260 across and 130 to 180 down, its shadow 245 to 265
    // and 135 to 185. Row 182 and column 262 lie in the strip that sticks out, so the shadow still
    // falls to the bottom right of the surface and does not turn with the path.
    EXPECT_EQ(image.pixel(255, 182), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(262, 150), qRgb(0, 0, 0));
    // Under the turned shape itself.
    EXPECT_EQ(image.pixel(250, 150), qRgb(255, 255, 255));
    // Where the path lies unturned nothing is painted.
    EXPECT_TRUE(surface.PixelsWhere([](QRgb p) { return p != qRgb(255, 255, 255); })
                    .intersected(QRect(222, 242, 46, 16))
                    .isEmpty());
}

TEST(PaintPathShadow, SoftShadowFadesInTheShadowsColour)
{
    test::TenthMillimetreSurface surface(300, 300);
    auto path = Square();
    PaintPathShadow(surface.Graphics(), *path, OpaqueRed, 0, 10, sdBottomRight, true);
    const QImage &image = surface.Image();
    // Well inside the shadow's band it is strong, beyond its hard edge it still shows faintly,
    // and outside the picture grown by the distance nothing is painted.
    EXPECT_LT(qGreen(image.pixel(155, 130)), 128);
    EXPECT_LT(qGreen(image.pixel(163, 130)), 250);
    EXPECT_GT(qGreen(image.pixel(163, 130)), qGreen(image.pixel(155, 130)));
    EXPECT_EQ(image.pixel(172, 130), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(130, 130), qRgb(255, 255, 255));
    // The edge fades to transparent red, not to a dark fringe.
    const QRgb edge = image.pixel(163, 130);
    // Pure red over white keeps the red channel at 255 whatever the alpha, while green and blue
    // fall together. A fade through transparent black would pull red down as well.
    EXPECT_GE(qRed(edge), 253);
    EXPECT_NEAR(qGreen(edge), qBlue(edge), 1);
}

TEST(FillSoftPath, FadesOutOverTheSoftnessAtTheEdge)
{
    test::TenthMillimetreSurface surface(300, 300);
    TGPGraphicsPath square;
    square.AddRectangle(TGPRectF {100, 100, 100, 100});
    // A softness of 20 moves the focus 10 units in from each side, so the fade runs from 100 to
    // 110 and x = 105 is its middle.
    FillSoftPath(surface.Graphics(), square, 20, OpaqueBlack);
    const QImage &image = surface.Image();
    // Inside the focus (110 .. 190) the colour at 90 % of its alpha: 255 - 230 over white.
    EXPECT_NEAR(qRed(image.pixel(150, 150)), 25, 2);
    EXPECT_NEAR(qRed(image.pixel(115, 150)), 25, 3);
    // Half way through the fade from transparent white: alpha 115 of the grey 127.5, over white
    // 255 - 115 / 255 x 127.5; at the boundary almost nothing.
    EXPECT_NEAR(qRed(image.pixel(105, 150)), 198, 10);
    EXPECT_GT(qRed(image.pixel(100, 150)), 220);
    EXPECT_EQ(image.pixel(95, 150), qRgb(255, 255, 255));
}

ARGB BitmapPixel(TGPBitmap &bitmap, int x, int y)
{
    // Stays 0, transparent black, if the read fails and writes nothing; the failure is recorded,
    // but the caller's own check still runs on the returned value.
    ARGB colour = 0;
    EXPECT_EQ(bitmap.GetPixel(x, y, colour), Ok);
    return colour;
}

TEST(TextBackgroundBitmap, RectangleOf254TenthsIs300Pixels)
{
    TGPRectF dest {};
    const ARGB colour = 0xFF2060C0u;
    // The first rectangle is where the text lies on the page, the second has the same size about
    // the local origin. The last argument receives the rectangle the picture has to be drawn to.
    auto bitmap
        = TextBackgroundBitmap(TGPRectF {-127, -127, 254, 254}, TGPRectF {-127, -127, 254, 254},
                               colour, 0, 0, 0, sfRectangle, 0, dest);
    ASSERT_TRUE(bitmap);
    // 254 tenths of a millimetre are one inch, so the picture has 300 pixels per inch.
    EXPECT_EQ(bitmap->GetWidth(), 300u);
    EXPECT_EQ(bitmap->GetHeight(), 300u);
    EXPECT_FLOAT_EQ(dest.Width, 254);
    // Pixel centres lie on whole units, so the outermost pixels are half covered.
    for (const QPoint p : {QPoint(150, 150), QPoint(1, 1), QPoint(298, 298), QPoint(1, 298)})
        EXPECT_EQ(BitmapPixel(*bitmap, p.x(), p.y()), colour) << p.x() << ", " << p.y();
}

struct BackgroundCase
{
    TGPBkgrShapeForm Form;
    // A share of half the height of 120 in the round and levelled cases: 1 gives r = 60, 0.5 gives
    // k = 30.
    float Rounding;
    float DestWidth; // after the margins and what the shape reaches beyond the text
    bool CornerFree; // the top-left corner of the picture stays transparent
    int SideInk; // the first column (in pixels) painted at half the height
};

class TextBackgroundForms : public ::testing::TestWithParam<BackgroundCase>
{
};

// The text 400 x 100 tenths with margins 20 and 10: 440 x 120, so m = 120.
TEST_P(TextBackgroundForms, GrowTheLandingRectangleWithTheShape)
{
    const BackgroundCase c = GetParam();
    TGPRectF dest {};
    auto bitmap
        = TextBackgroundBitmap(TGPRectF {1000, 500, 400, 100}, TGPRectF {-200, -50, 400, 100},
                               OpaqueBlack, 20, 10, 0, c.Form, c.Rounding, dest);
    ASSERT_TRUE(bitmap);
    EXPECT_FLOAT_EQ(dest.Width, c.DestWidth);
    // What the shape adds goes half to each side: a width of 470 starts at 1000 - 70 / 2 = 965.
    // The height grows by the margins alone, so Y is 500 - 10.
    EXPECT_FLOAT_EQ(dest.X, 1000 - (c.DestWidth - 400) / 2);
    EXPECT_FLOAT_EQ(dest.Y, 490);
    EXPECT_FLOAT_EQ(dest.Height, 120);
    const int width = int(std::ceil(c.DestWidth / 254.0 * 300));
    ASSERT_EQ(int(bitmap->GetWidth()), width);
    ASSERT_EQ(bitmap->GetHeight(), 142u); // Ceil (120 / 254 x 300)
    const auto alpha = [&](int x, int y) {
        return int(BitmapPixel(*bitmap, x, y) >> 24);
    };
    EXPECT_EQ(alpha(width / 2, 71), 255);
    EXPECT_EQ(alpha(1, 1) == 0, c.CornerFree);
    EXPECT_GT(alpha(c.SideInk + 3, 71), 128);
    // Mirror image of the column before: the opposite of column c is width - 1 - c, and with c =
    // SideInk + 3 that is width - SideInk - 4.
    EXPECT_GT(alpha(width - c.SideInk - 4, 71), 128);
    // A shape whose ink starts at column 0 has nothing to its left to test. For the label, column
    // 35 - 3 = 32 must still be empty.
    if (c.SideInk > 0) {
        EXPECT_EQ(alpha(c.SideInk - 3, 71), 0);
        EXPECT_EQ(alpha(width - c.SideInk + 2, 71), 0);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, TextBackgroundForms, ::testing::Values(
    BackgroundCase{sfRectangle, 1, 440, false, 0},
    // r = 60: the text side widened by 15; the picture grows with it.
    BackgroundCase{sfRoundRect, 1, 470, true, 0},
    // k = 30: widened by 7.5.
    BackgroundCase{sfLeveled, 0.5f, 455, true, 0},
    // l = 60.
    BackgroundCase{sfHexagon, 1, 560, true, 0},
    // l = 60 for the picture, H / 4 = 30 for the shape: it starts 30 tenths (35 pixels) in.
    BackgroundCase{sfRoundLabel, 1, 560, true, 35},
    // The bulges reach a x H = 60 beyond the text at half the height.
    BackgroundCase{sfRoundedSides, 0.5f, 560, true, 0}));
// clang-format on

TEST(TextBackgroundBitmap, RoundEndsAreNotCutOff)
{
    TGPRectF dest {};
    auto bitmap
        = TextBackgroundBitmap(TGPRectF {1000, 500, 400, 100}, TGPRectF {-200, -50, 400, 100},
                               OpaqueBlack, 20, 10, 0, sfRoundRect, 1, dest);
    ASSERT_TRUE(bitmap);
    // 25 tenths above the middle the round end lies 5.5 tenths in from the side.
    ARGB colour = 0;
    ASSERT_EQ(bitmap->GetPixel(0, 71 - 30, colour), Ok);
    // 5.5 tenths are about 6 pixels, so column 0 must be nearly empty in row 41. Strong ink here
    // would mean that the round end was cut off straight at the picture's side.
    EXPECT_LT(int(colour >> 24), 64);
}

TEST(TextBackgroundBitmap, SoftFillFadesToTheEdge)
{
    TGPRectF dest {};
    auto bitmap = TextBackgroundBitmap(TGPRectF {0, 0, 254, 254}, TGPRectF {-127, -127, 254, 254},
                                       0xFF2060C0u, 0, 0, 40, sfRectangle, 0, dest);
    ASSERT_TRUE(bitmap);
    const ARGB middle = BitmapPixel(*bitmap, 150, 150);
    EXPECT_EQ(middle >> 24, 230u); // Round (255 x 0.9)
    EXPECT_EQ(middle & 0xFFFFFFu, 0x2060C0u);
    EXPECT_LT(BitmapPixel(*bitmap, 0, 150) >> 24, 20u);
}

TEST(DrawTextBackgroundShape, LandsOnTheDestination)
{
    test::TenthMillimetreSurface surface(500, 400);
    DrawTextBackgroundShape(surface.Graphics(), TGPRectF {100, 100, 254, 154},
                            TGPRectF {-127, -77, 254, 154}, OpaqueRed, 10, 0, 0, sfRectangle, 0);
    const QRect red = surface.Coloured(qRgb(255, 0, 0));
    // The margin of 10 acts across and the one of 0 down: columns run from 100 - 10 = 90 to 100 +
    // 254 + 10 - 1 = 363, rows from 100 to 100 + 154 - 1 = 253.
    EXPECT_NEAR(red.left(), 90, 1);
    EXPECT_NEAR(red.right(), 363, 1);
    EXPECT_NEAR(red.top(), 100, 1);
    EXPECT_NEAR(red.bottom(), 253, 1);
}

using TEffect = std::function<void(TMyGraphics &, const TGPGraphicsPath &)>;

class GdiPEffectsState : public ::testing::TestWithParam<TEffect>
{
};

TEST_P(GdiPEffectsState, LeavesTheSurfaceAsItFoundIt)
{
    test::TenthMillimetreSurface surface(300, 300);
    TMyGraphics &g = surface.Graphics();
    g.SetSmoothingMode(SmoothingModeNone);
    // An offset of 7 and 9 tells an effect that restores the transform from one that resets it to
    // the identity.
    g.TranslateTransform(7, 9);
    auto path = Square();
    GetParam()(g, *path);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
    TGPMatrix m;
    g.GetTransform(&m);
    EXPECT_FLOAT_EQ(m.OffsetX(), 7);
    EXPECT_FLOAT_EQ(m.OffsetY(), 9);
}

// The two shadow routines appear once soft and once hard, since the flag changes how they draw.
// One entry turns the shadow by 30 degrees, so that a rotation has to be undone as well.
INSTANTIATE_TEST_SUITE_P(
    Routines,
    GdiPEffectsState,
    ::testing::Values(TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          DrawDoubleOutline(g, p, OpaqueRed, OpaqueBlack, 2, 3, false);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          FillExtruded(g, p, OpaqueRed, 2.5f, true, sdTopRight);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          DrawGlowPath(g, p, OpaqueRed, 5);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          DrawSoftOutline(g, p, OpaqueRed, 4, 0.5f, false);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          DrawSoftOutlineSteps(g, p, OpaqueRed, OpaqueBlack, 3, 2, true);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          FillOffsetShadow(g, p, true, 4, 6, OpaqueBlack);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          FillOffsetShadow(g, p, false, 4, 6, OpaqueBlack);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          PaintPathShadow(g, p, OpaqueBlack, 30, 6, sdBottomLeft, false);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          PaintPathShadow(g, p, OpaqueBlack, 0, 6, sdTopRight, true);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &p) {
                          FillSoftPath(g, p, 10, OpaqueRed);
                      }),
                      TEffect([](TMyGraphics &g, const TGPGraphicsPath &) {
                          DrawTextBackgroundShape(g, TGPRectF {10, 10, 100, 50},
                                                  TGPRectF {-50, -25, 100, 50}, OpaqueRed, 5, 5, 8,
                                                  sfRoundLabel, 1);
                      })));

} // namespace

// ----- contact sheet of every effect -----

namespace {

constexpr int ArtCellWidth = 220, ArtCellHeight = 150, ArtGap = 12, ArtLabel = 20;

// A small landscape: sky and sun gradients, hills, a house with a striped roof, grass blades and
// a text, so that the effects meet smooth areas, hard edges and fine detail.
QImage PhotoLikePicture()
{
    QImage image(ArtCellWidth, ArtCellHeight, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 100);
    sky.setColorAt(0, QColor(40, 90, 190));
    sky.setColorAt(1, QColor(200, 225, 250));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(170, 35, 24);
    sun.setColorAt(0, QColor(255, 250, 200));
    sun.setColorAt(0.7, QColor(255, 200, 40));
    sun.setColorAt(1, QColor(255, 200, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(170, 35), 24, 24);
    QPainterPath far;
    far.moveTo(0, 100);
    far.cubicTo(50, 60, 110, 70, 160, 95);
    far.cubicTo(190, 80, 210, 85, 220, 90);
    far.lineTo(220, 150);
    far.lineTo(0, 150);
    p.setBrush(QColor(70, 120, 80));
    p.drawPath(far);
    QLinearGradient meadow(0, 105, 0, 150);
    meadow.setColorAt(0, QColor(110, 170, 60));
    meadow.setColorAt(1, QColor(40, 90, 30));
    QPainterPath near;
    near.moveTo(0, 120);
    near.cubicTo(70, 100, 150, 105, 220, 115);
    near.lineTo(220, 150);
    near.lineTo(0, 150);
    p.setBrush(meadow);
    p.drawPath(near);
    p.setBrush(QColor(230, 220, 200));
    p.drawRect(QRectF(30, 88, 44, 32));
    p.setBrush(QColor(170, 50, 40));
    p.drawPolygon(QPolygonF({QPointF(24, 90), QPointF(52, 66), QPointF(80, 90)}));
    p.setPen(QPen(QColor(120, 30, 25), 1));
    for (int x = 30; x < 76; x += 4)
        p.drawLine(QPointF(x, 89), QPointF(52 + (x - 52) * 0.2, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 170));
    p.drawRect(QRectF(38, 96, 10, 10));
    p.setBrush(QColor(110, 70, 40));
    p.drawRect(QRectF(56, 100, 10, 20));
    p.setPen(QPen(QColor(30, 70, 20), 1));
    // Lean and height follow from x by remainders, so the grass looks uneven yet is the same in
    // every run: the blade at x = 3 leans by 3 - 3 = 0 and ends at row 138 - 39 % 9 = 135.
    for (int x = 0; x < 220; x += 3)
        p.drawLine(QPointF(x, 150), QPointF(x + (x % 7) - 3, 138 - (x * 13 % 9)));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    p.drawText(QRectF(100, 118, 110, 20), Qt::AlignCenter, QStringLiteral("Plenvo 2027"));
    p.end();
    return image;
}

// The picture as a bitmap with alpha (a bitmap made from a platform picture drops it).
std::unique_ptr<TGPBitmap> BitmapWithAlpha(const QImage &picture)
{
    // Plain ARGB, not premultiplied, matches PixelFormat32bppARGB, so the rows can be copied
    // unchanged.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    auto bitmap = std::make_unique<TGPBitmap>(argb.width(), argb.height(), PixelFormat32bppARGB);
    BitmapData data;
    const TGPRect rect {0, 0, argb.width(), argb.height()};
    // Should the lock fail, the bitmap is returned without the picture copied into it; no error is
    // raised here.
    if (bitmap->LockBits(rect, ImageLockModeWrite, PixelFormat32bppARGB, data) == Ok) {
        // Copied row by row because Stride, the distance between two rows in the bitmap, need not
        // equal four bytes per pixel times the width.
        for (int y = 0; y < argb.height(); ++y)
            std::memcpy(static_cast<uint8_t *>(data.Scan0) + y * data.Stride, argb.constScanLine(y),
                        size_t(argb.width()) * 4);
        bitmap->UnlockBits(data);
    }
    return bitmap;
}

// A light chequer shows through where an effect lowers the alpha.
void DrawChequer(QPainter &p, const QRect &cell)
{
    for (int y = cell.top(); y < cell.bottom(); y += 10)
        for (int x = cell.left(); x < cell.right(); x += 10)
            p.fillRect(QRect(x, y, 10, 10).intersected(cell),
                       ((x - cell.left()) / 10 + (y - cell.top()) / 10) % 2
                           ? QColor(205, 205, 205)
                           : QColor(245, 245, 245));
}

struct PixelRow
{
    const char *Name;
    std::function<void(TGPBitmap *, int)> Apply; // the strength index 0 .. 2
    // Captions of columns 1 to 3; a caption of length zero leaves that column out.
    const char *Strengths[3];
};

void AddLabel(QPainter &p, int x, int y, const QString &text)
{
    p.setPen(Qt::black);
    p.drawText(x, y, text);
}

// A five-pointed star of outer radius Radius about (X, Y).
void AddStar(TGPGraphicsPath &path, float x, float y, float radius)
{
    TGPPointF pts[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at the top, since -90 degrees points up with y growing downwards, and moves on by
        // 36 degrees: even corners lie at the full radius, odd ones at 0.45 of it.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? radius * 0.45 : radius;
        pts[i] = TGPPointF {float(x + r * std::cos(angle)), float(y + r * std::sin(angle))};
    }
    path.AddPolygon(pts, 10);
}

} // namespace

TEST(EffectsArtifacts, PixelAndPathEffects)
{
    const QString folder = opv::test::ArtifactsFolder();
    // Checked before the clock is changed, so a skipped run leaves no global state behind.
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    const QDateTime fixed(QDate(2027, 3, 1), QTime(9, 0));
    // A fixed time for whatever reads TClock while drawing, so that a repeated run sees the same
    // moment. The lambda holds its own copy of the value.
    TClock::SetSource([fixed] { return fixed; });

    const auto pipeline = [](TBildEffekt effekt) {
        // Binds the effect and turns the column index into a strength: 0, 1 and 2 become 25, 50
        // and 100. An index outside this range must not be passed, as the array is read unchecked.
        return [effekt](TGPBitmap *b, int i) {
            ApplyBildEffekt(b, effekt, std::array<int, 3> {25, 50, 100}[size_t(i)]);
        };
    };
    const char *percent[3] = {"25 %", "50 %", "100 %"};
    const std::vector<PixelRow> rows = {
        {"Sepia grau", pipeline(beSepiaMono), {percent[0], percent[1], percent[2]}},
        {"Sepia farbig", pipeline(beSepiaColor), {percent[0], percent[1], percent[2]}},
        {"Relief", pipeline(beEmboss), {"(ohne Stärke)", "", ""}},
        {"Diagonale Unschärfe", pipeline(beSplitBlur), {percent[0], percent[1], percent[2]}},
        {"Weichzeichner", pipeline(beGaussianBlur), {percent[0], percent[1], percent[2]}},
        {"Rauschen grau", pipeline(beMonoNoise), {percent[0], percent[1], percent[2]}},
        {"Rauschen farbig", pipeline(beColorNoise), {percent[0], percent[1], percent[2]}},
        {"Mosaik", pipeline(beMosaik), {percent[0], percent[1], percent[2]}},
        {"Dreiecke", pipeline(beTriangle), {percent[0], percent[1], percent[2]}},
        {"Wellen Dreieck", pipeline(beRippleTri), {percent[0], percent[1], percent[2]}},
        {"Wellen Sägezahn", pipeline(beRippleTooth), {percent[0], percent[1], percent[2]}},
        {"Wellen zufällig", pipeline(beRippleRandom), {percent[0], percent[1], percent[2]}},
        {"Tontrennung", pipeline(bePosterize), {percent[0], percent[1], percent[2]}},
        {"Solarisation", pipeline(beSolarize), {percent[0], percent[1], percent[2]}},
        {"Kontrast",
         [](TGPBitmap *b, int i) {
             ContrastBitmap(b, std::array<int, 3> {-128, 128, 256}[size_t(i)]);
         },
         {"-128", "128", "256"}},
        {"Grau verblasst",
         [](TGPBitmap *b, int i) {
             GrayFadeBitmap(b, std::array<uint8_t, 3> {192, 128, 64}[size_t(i)]);
         },
         {"Alpha 192", "Alpha 128", "Alpha 64"}},
        {"Verblasst",
         [](TGPBitmap *b, int i) {
             FadeBitmap(b, std::array<uint8_t, 3> {192, 128, 64}[size_t(i)]);
         },
         {"Alpha 192", "Alpha 128", "Alpha 64"}},
    };

    const QImage photo = PhotoLikePicture();
    const int columnWidth = ArtCellWidth + ArtGap;
    const int rowHeight = ArtCellHeight + ArtLabel + ArtGap;
    // Thirteen path effects and four cells of text backgrounds make 17 cells, four to a row: index
    // 16 falls in row 4, so five rows are needed. More than twenty cells would run off the sheet
    // unless this number grows.
    const int pathRows = 5;
    const int pathTop = int(rows.size()) * rowHeight + 30;
    QImage sheet(4 * columnWidth + ArtGap, pathTop + pathRows * rowHeight + ArtGap,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));

    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = int(r) * rowHeight + ArtLabel;
        for (int column = 0; column < 4; ++column) {
            // Column 0 shows the picture unchanged and gets -1; columns 1 to 3 become the indices
            // 0 to 2 of Strengths and Apply.
            const int strength = column - 1;
            if (strength >= 0 && std::strlen(rows[r].Strengths[strength]) == 0)
                continue;
            const QRect cell(ArtGap + column * columnWidth, top, ArtCellWidth, ArtCellHeight);
            // Effects change the bitmap in place, so each cell starts from a fresh copy of the
            // photo.
            auto bitmap = BitmapWithAlpha(photo);
            // Seeded anew for each cell, so random effects do not depend on how many cells came
            // before.
            TRandom::SetSeed(2027);
            if (strength >= 0)
                rows[r].Apply(bitmap.get(), strength);
            DrawChequer(painter, cell);
            painter.drawImage(cell.topLeft(), bitmap->ToQImage());
            AddLabel(painter, cell.left(), top - 5,
                     column == 0 ? QString::fromUtf8(rows[r].Name)
                                 : QString::fromUtf8(rows[r].Strengths[strength]));
        }
    }

    // Path effects, one cell each, in pixel units.
    struct PathCell
    {
        const char *Name;
        std::function<void(TMyGraphics &, float, float)> Draw; // at the cell's top-left corner
    };
    // Captured by reference in lambdas below, so it has to live until the last cell is drawn.
    TGPFontFamily family(QStringLiteral("DejaVu Sans"));
    const auto star = [](float x, float y) {
        auto path = std::make_unique<TGPGraphicsPath>(FillModeWinding);
        // The star reaches 58 units up but just 58 x cos 36 degrees = 47 down. Moving its centre 5
        // lower makes it span about 22 to 127 of the 150 units, which is the middle of the cell.
        AddStar(*path, x + ArtCellWidth / 2.f, y + ArtCellHeight / 2.f + 5, 58);
        return path;
    };
    const auto textShape = [&family](float x, float y, float emSize) {
        auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
        TGPStringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        // The 6 is the number of characters in the text and has to change with it.
        path->AddString(QStringLiteral("Plenvo"), 6, &family, FontStyleBold, emSize,
                        TGPRectF {x, y, float(ArtCellWidth), float(ArtCellHeight)}, &format);
        return path;
    };
    const std::vector<PathCell> cells = {
        {"Handgezeichnete Linien",
         [](TMyGraphics &g, float x, float y) {
             TGPPen pen(0xFF202060u, 2);
             for (int i = 0; i < 4; ++i) {
                 std::vector<TGPPointF> pts;
                 // Four segments give 4 x 3 + 1 = 13 points, the form DrawBeziers expects: one
                 // start, then three points per curve.
                 HandLinePointsH({x + 15, y + 30 + i * 30.f}, 4, pts, 190, 3, false);
                 g.DrawBeziers(&pen, pts.data(), int32_t(pts.size()));
                 HandLinePointsV({x + 20 + i * 55.f, y + 15}, 3, pts, 125, 3, false);
                 g.DrawBeziers(&pen, pts.data(), int32_t(pts.size()));
             }
         }},
        {"Blütenblätter",
         [](TMyGraphics &g, float x, float y) {
             const TGPPointF centre {x + ArtCellWidth / 2.f, y + ArtCellHeight / 2.f};
             TGPGraphicsPath flower;
             // Each petal is described above the centre, from 62 to 6 units over it, and turned
             // into place by i x 45 degrees. All eight collect in one path, which is filled and
             // outlined as a whole.
             for (int i = 0; i < 8; ++i)
                 AddFlowerPetal(TGPRectF {centre.X - 12, centre.Y - 62, 24, 56}, centre, flower,
                                float(i * M_PI / 4));
             TGPSolidBrush brush(0xFFE07090u);
             g.FillPath(&brush, &flower);
             TGPPen pen(0xFF802040u, 1.5f);
             g.DrawPath(&pen, &flower);
         }},
        {"Doppelte Kontur",
         [star](TMyGraphics &g, float x, float y) {
             DrawDoubleOutline(g, *star(x, y), 0xFFFFD040u, 0xFF204080u, 3, 3, false);
         }},
        {"Weiche Kontur",
         [star](TMyGraphics &g, float x, float y) {
             DrawSoftOutline(g, *star(x, y), 0xFF2060C0u, 8, 0.3f, true);
         }},
        {"Kontur in Stufen",
         [star](TMyGraphics &g, float x, float y) {
             DrawSoftOutlineSteps(g, *star(x, y), 0xFF103060u, 0xFF40A0FFu, 3, 6, false);
         }},
        {"Gefüllte Kontur (Text)",
         [textShape](TMyGraphics &g, float x, float y) {
             DrawFilledOutline(g, *textShape(x, y, 48), 0xFF208040u, 4, true, true);
         }},
        {"Extrusion",
         [star](TMyGraphics &g, float x, float y) {
             auto path = star(x - 8, y - 8);
             FillExtruded(g, *path, 0xFF503020u, 14, true, sdBottomRight);
             TGPSolidBrush brush(0xFFE0A040u);
             // The front face comes last and covers the copies under it; painted before the
             // extrusion it would be overdrawn.
             g.FillPath(&brush, path.get());
         }},
        {"Leuchten",
         [star](TMyGraphics &g, float x, float y) {
             auto path = star(x, y);
             DrawGlowPath(g, *path, 0xFFFFC000u, 16);
             TGPSolidBrush brush(0xFF2040A0u);
             g.FillPath(&brush, path.get());
         }},
        {"Leuchtender Text",
         [&family](TMyGraphics &g, float x, float y) {
             TGPStringFormat format;
             format.SetAlignment(StringAlignmentCenter);
             format.SetLineAlignment(StringAlignmentCenter);
             DrawGlowString(g, QStringLiteral("Plenvo"), &family, FontStyleBold, 44,
                            TGPRectF {x, y, float(ArtCellWidth), float(ArtCellHeight)}, &format,
                            0xFF203080u, 0xFF40E0FFu, 10);
         }},
        {"Versetzter Schatten (weich)",
         [star](TMyGraphics &g, float x, float y) {
             auto path = star(x - 6, y - 6);
             FillOffsetShadow(g, *path, true, 12, 10, 0xFF000000u);
             TGPSolidBrush brush(0xFFE06020u);
             g.FillPath(&brush, path.get());
         }},
        {"Schatten hart",
         [star](TMyGraphics &g, float x, float y) {
             auto path = star(x - 6, y - 6);
             PaintPathShadow(g, *path, 0x80000000u, 0, 10, sdBottomRight, false);
             TGPSolidBrush brush(0xFF40A060u);
             g.FillPath(&brush, path.get());
         }},
        {"Schatten weich",
         [star](TMyGraphics &g, float x, float y) {
             auto path = star(x - 6, y - 6);
             PaintPathShadow(g, *path, 0xA0000000u, 0, 10, sdBottomRight, true);
             TGPSolidBrush brush(0xFF40A060u);
             g.FillPath(&brush, path.get());
         }},
        {"Weich gefüllte Fläche",
         [star](TMyGraphics &g, float x, float y) {
             FillSoftPath(g, *star(x, y), 18, 0xFF8020C0u);
         }},
    };
    struct Placed
    {
        QString Name;
        int Column, Row;
    };
    // Names are kept here and written after the block, when TMyGraphics no longer draws through
    // the painter.
    std::vector<Placed> labels;
    {
        TMyGraphics graphics(&painter, false, true);
        int index = 0;
        const auto place = [&](const QString &name, const auto &draw) {
            // The running index decides the cell, four to a row: index 6 lands in column 2 of row
            // 1. The order of the calls is therefore the order on the sheet, and the texts written
            // later rely on it.
            const int column = index % 4, row = index / 4;
            const float x = float(ArtGap + column * columnWidth);
            const float y = float(pathTop + row * rowHeight + ArtLabel);
            draw(graphics, x, y);
            labels.push_back({name, column, row});
            ++index;
        };
        for (const PathCell &cell : cells)
            place(QString::fromUtf8(cell.Name), cell.Draw);
        // The six background shapes behind texts, two to a cell, soft ones in the last cell.
        const TGPBkgrShapeForm forms[6]
            = {sfRectangle, sfRoundRect, sfLeveled, sfHexagon, sfRoundLabel, sfRoundedSides};
        for (int pair = 0; pair < 3; ++pair) {
            place(QStringLiteral("Texthintergründe %1").arg(pair + 1),
                  [&, pair](TMyGraphics &g, float x, float y) {
                      for (int k = 0; k < 2; ++k) {
                          // 130 wide at 45 from the left leaves 45 on the right too, since 220 -
                          // 130 = 90. The second shape lies 70 units lower.
                          const TGPRectF dest {x + 45, y + 20 + k * 70.f, 130, 40};
                          DrawTextBackgroundShape(g, dest, TGPRectF {-65, -20, 130, 40},
                                                  0xFFFFE080u, 12, 6, 0, forms[pair * 2 + k], 0.6f);
                      }
                  });
        }
        place(QStringLiteral("Texthintergrund weich"), [&](TMyGraphics &g, float x, float y) {
            DrawTextBackgroundShape(g, TGPRectF {x + 45, y + 20, 130, 40},
                                    TGPRectF {-65, -20, 130, 40}, 0xFF60A0FFu, 12, 6, 12,
                                    sfRoundLabel, 1);
            DrawTextBackgroundShape(g, TGPRectF {x + 45, y + 90, 130, 40},
                                    TGPRectF {-65, -20, 130, 40}, 0xFF60A0FFu, 12, 6, 12,
                                    sfRectangle, 1);
        });
        graphics.Flush();
    }
    for (const Placed &label : labels)
        AddLabel(painter, ArtGap + label.Column * columnWidth,
                 pathTop + label.Row * rowHeight + ArtLabel - 5, label.Name);
    // The texts on the background shapes.
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
    // Eight texts for four cells of two: k = 0 to 5 belong to the three pairs, 6 and 7 to the soft
    // cell. These cells follow the path effects, so cells.size() is the index of the first one.
    // The offsets 45, 20 and 70 must equal those used for the shapes.
    for (int k = 0; k < 8; ++k) {
        const int cellIndex = int(cells.size()) + k / 2;
        const int column = cellIndex % 4, row = cellIndex / 4;
        const QRect text(ArtGap + column * columnWidth + 45,
                         pathTop + row * rowHeight + ArtLabel + 20 + (k % 2) * 70, 130, 40);
        painter.setPen(QColor(60, 40, 0));
        painter.drawText(text, Qt::AlignCenter, QStringLiteral("Januar"));
    }
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold));
    AddLabel(painter, ArtGap, pathTop - 8, QStringLiteral("Pfadeffekte"));
    painter.end();
    // Takes the fixed time away again. It stands before the ASSERT, which leaves the function on
    // failure and would otherwise keep the clock fixed for later tests.
    TClock::SetSource({});
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("effects.png"))));
}
