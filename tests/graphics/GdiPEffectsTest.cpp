#include "graphics/GdiPEffects.h"

#include "SurfaceTestSupport.h"
#include "base/Clock.h"
#include "graphics/MyGDIPOBJ_Font.h"
#include "graphics/MyGDIPOBJ_Matrix.h"
#include "graphics/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include <cmath>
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
    void SetUp() override { TRandom::SetSeed(GetParam()); }
};

TEST_P(GdiPEffectsGeometry, JitteredLengthsKeepTotalAndStayNearEvenShare)
{
    std::vector<float> lengths {99.f};
    JitterSegmentLengths(1, lengths, 10);
    ASSERT_EQ(lengths, std::vector<float> {10.f});

    JitterSegmentLengths(4, lengths, 10);
    ASSERT_EQ(lengths.size(), 4u);
    EXPECT_NEAR(std::accumulate(lengths.begin(), lengths.end(), 0.0), 10.0, 1e-4);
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
            ASSERT_EQ(pts.size(), 10u);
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
    for (const Case &c : {Case {1, 255}, Case {2, 255}, Case {3, 199}, Case {4, 149}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(GlowStrokeAlpha(c.count), c.expected);
    }
}

// A rectangle of 50 x 50 units at (100, 100); one unit is one pixel on the test surface.
std::unique_ptr<TGPGraphicsPath> Square()
{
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
    EXPECT_NEAR(red.top(), 101, 1);
    EXPECT_NEAR(red.right(), 148, 1);
    EXPECT_NEAR(red.bottom(), 169, 1);
}

// Four pixels per unit, so that the one-unit steps of a soft shadow can be told apart.
class ScaledSurface : public test::TenthMillimetreSurface
{
public:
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
    auto path = Square();
    // Copies at 2.5, 1.5 and 0.5 units with alphas 102, 204 and 255.
    FillExtruded(surface.Graphics(), *path, OpaqueBlack, 2.5f, true, sdBottomRight);
    const QImage &image = surface.Image();
    EXPECT_NEAR(qRed(image.pixel(608, 608)), 255 - 102, 2);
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
    EXPECT_NEAR(qRed(image.pixel(620, 620)), 255 - 96, 2);
    EXPECT_EQ(image.pixel(420, 420), qRgb(255, 255, 255));
}

TEST(GdiPEffects, SoftShadowCloserThanHalfAUnitPaintsNothing)
{
    test::TenthMillimetreSurface surface(300, 300);
    auto path = Square();
    FillOffsetShadow(surface.Graphics(), *path, true, 0.3f, 8, OpaqueBlack);
    EXPECT_TRUE(surface.PixelsWhere([](QRgb p) { return p != qRgb(255, 255, 255); }).isEmpty());
}

// A square with a square hole, and a separate small square beside it.
std::unique_ptr<TGPGraphicsPath> RingAndDot()
{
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
    EXPECT_EQ(figures.GetSubpathCount(), 2);
    TGPRectF bounds;
    result.GetBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.X, 100);
    EXPECT_FLOAT_EQ(bounds.X + bounds.Width, 220);
}

TEST(GdiPEffects, GlowStringFillsTheLettersOverTheGlow)
{
    test::TenthMillimetreSurface surface(400, 200);
    TGPFontFamily family(QStringLiteral("DejaVu Sans"));
    DrawGlowString(surface.Graphics(), QStringLiteral("II"), &family, 0, 100,
                   TGPRectF {20, 20, 360, 160}, nullptr, OpaqueBlack, OpaqueRed, 6);
    const QRect black = surface.Coloured(qRgb(0, 0, 0));
    const QRect red = surface.PixelsWhere([](QRgb p) { return qGreen(p) < 250 && qRed(p) > 128; });
    ASSERT_FALSE(black.isEmpty());
    ASSERT_FALSE(red.isEmpty());
    // The glow surrounds the letters by about half its size on each side.
    EXPECT_TRUE(red.contains(black));
    EXPECT_NEAR(black.left() - red.left(), 3, 1);
    EXPECT_NEAR(red.bottom() - black.bottom(), 3, 1);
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
    g.TranslateTransform(7, 9);
    auto path = Square();
    GetParam()(g, *path);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
    TGPMatrix m;
    g.GetTransform(&m);
    EXPECT_FLOAT_EQ(m.OffsetX(), 7);
    EXPECT_FLOAT_EQ(m.OffsetY(), 9);
}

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
                      })));

} // namespace
