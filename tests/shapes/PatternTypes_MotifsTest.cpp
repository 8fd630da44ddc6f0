#include "shapes/PatternTypes.h"

#include "PatternTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPEffects.h"
#include "graphics/LineStyle.h"
#include "shapes/PatternFills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace opv {
namespace {

using test::ColourNear;
using test::MakeMultiColour;
using test::PatternBytes;
using test::PatternLoaded;

constexpr ARGB MotifRed = 0xFFFF0000u;
constexpr ARGB MotifGreen = 0xFF00FF00u;
constexpr ARGB MotifBlue = 0xFF0000FFu;
constexpr ARGB MotifYellow = 0xFFFFFF00u;

class MotifKindsTest : public ::testing::Test
{
protected:
    MotifKindsTest() { RegisterPatternKinds(); }
};

// One changed pattern of each kind: every value away from its default.
struct MotifKindCase
{
    const char *Name;
    std::function<TPatternPtr()> Default;
    std::function<TPatternPtr()> Changed;
};

std::vector<MotifKindCase> MotifKindCases()
{
    return {
        {"flower", [] { return TPatternPtr(new TPatternFlower()); },
         [] {
             auto *p = new TPatternFlower();
             p->FOffsetX = 3;
             p->FDeltaY = -4.5f;
             p->FStagger = true;
             p->FRadius = 11;
             p->FAbstand = 0.1f;
             p->FBlattLaenge = 33;
             p->FBlattBreite = 12;
             p->FBlaetter = 5;
             p->FAngle = 17.5f;
             p->FDiffColors = true;
             MakeMultiColour(*p->FPentalFill, {MotifRed, 0x80FFFFFFu});
             p->FCenterLine->Used = true;
             p->FPentalLine->Width = 3;
             return TPatternPtr(p);
         }},
        {"star", [] { return TPatternPtr(new TPatternStar()); },
         [] {
             auto *p = new TPatternStar();
             p->FDeltaX = 20;
             p->SetCorners(7);
             p->SetConcav(-30);
             p->SetRadius(45);
             p->FAngle = -12;
             p->FInColors = true;
             p->FBlendCenter = true;
             p->FInnerColor = 0xF0102030u;
             MakeMultiColour(*p->FFill, {MotifRed, MotifGreen, MotifBlue});
             p->FLine->Used = false;
             return TPatternPtr(p);
         }},
        {"circles", [] { return TPatternPtr(new TPatternCircles()); },
         [] {
             auto *p = new TPatternCircles();
             p->FOffsetY = 8;
             p->FInnerRadius = 9;
             p->FOuterCircles = 11;
             p->FOuterDistance = -2;
             p->FOuterRadius = 4;
             p->FOuterAngle = 90;
             p->FDiffColors = true;
             p->FInnerFill->FFillType = pftRandomColors;
             p->FOuterLine->Used = true;
             return TPatternPtr(p);
         }},
    };
}

TEST_F(MotifKindsTest, DefaultAndChangedPatternsRoundTripByteForByte)
{
    for (const MotifKindCase &c : MotifKindCases()) {
        for (const TPatternPtr &pattern : {c.Default(), c.Changed()})
            test::ExpectBytesSurviveReadAndCopy(*pattern, c.Name);
        EXPECT_NE(PatternBytes(*c.Default()), PatternBytes(*c.Changed())) << c.Name;
    }
}

TEST_F(MotifKindsTest, DefaultsAreTheKindsOwn)
{
    TPatternFlower flower;
    EXPECT_EQ(flower.PatternType(), ptFlower);
    EXPECT_TRUE(flower.CanPatternFill());
    EXPECT_EQ(flower.FBlaetter, 8);
    EXPECT_EQ(flower.FCenterLine->Color, 0xFF008000u);
    EXPECT_FALSE(flower.FPentalLine->Used);
    TGPRectF rect;
    flower.GetMotifRect(rect);
    EXPECT_EQ(rect.Width, 124);

    TPatternStar star;
    EXPECT_EQ(star.Corners(), 6);
    EXPECT_EQ(star.OuterSize(), 200);
    EXPECT_EQ(star.FLine->Color, 0xFF0000FFu);
    EXPECT_EQ(star.FLine->Width, 2);
    EXPECT_TRUE(star.FLine->Used);
    EXPECT_EQ(star.FInnerColor, 0xFFFFFFFFu);

    TPatternCircles circles;
    circles.GetMotifRect(rect);
    EXPECT_EQ(rect.Width, 2 * (20 + 5 + 20));
    EXPECT_EQ(circles.FOuterLine->Color, 0xFFFF00FFu);
    EXPECT_EQ(circles.FOffsetX, 0);
    EXPECT_FALSE(circles.FStagger);
}

// The stored flag wins over the kind's default, and a copy of a pattern of another class is the
// kind's default pattern.
TEST_F(MotifKindsTest, CopiesKeepTheirOwnLinesAndMismatchedSourcesGiveDefaults)
{
    TPatternFlower flower;
    flower.FPentalLine->Color = MotifRed;
    flower.FCenterLine->Color = MotifBlue;
    TPatternFlower copy(static_cast<const TPatternBasic &>(flower));
    EXPECT_EQ(copy.FPentalLine->Color, MotifRed);
    EXPECT_EQ(copy.FCenterLine->Color, MotifBlue);
    EXPECT_NE(copy.FPentalLine.get(), flower.FPentalLine.get());

    const TPatternCircles circles;
    TPatternStar fromCircles(circles);
    EXPECT_EQ(PatternBytes(fromCircles), PatternBytes(TPatternStar()));
}

TEST_F(MotifKindsTest, AStarBulgingOutGrowsItsMotifAndItsGridStep)
{
    TPatternStar star;
    star.SetConcav(-50);
    EXPECT_GT(star.OuterSize(), 2 * star.Radius());
    const std::vector<TGPPointF> centers = star.MotifCenters(TGPRectF {0, 0, 1000, 10});
    ASSERT_GE(centers.size(), 2u);
    EXPECT_FLOAT_EQ(centers[1].X - centers[0].X, star.OuterSize());
    star.FAngle = 30; // turning does not change the size
    EXPECT_FLOAT_EQ(centers[1].X - centers[0].X, star.OuterSize());
    // Read back, the size is computed again.
    TPatternPtr read = PatternLoaded(PatternBytes(star));
    EXPECT_FLOAT_EQ(static_cast<TPatternStar &>(*read).OuterSize(), star.OuterSize());
}

// Three colours from the centre outwards: the first handed out at the centre, the last at the
// rim; and every drawing starts with the same colour.
TEST_F(MotifKindsTest, StarCentreGradientPutsTheFirstColourAtTheCentre)
{
    TPatternStar star;
    star.SetCorners(40);
    star.SetConcav(0);
    star.SetRadius(100);
    star.FLine->Used = false;
    star.FInColors = true;
    star.FBlendCenter = true;
    MakeMultiColour(*star.FFill, {MotifRed, MotifGreen, MotifBlue});
    for (int drawing = 0; drawing < 2; ++drawing) {
        test::TPixelSurface surface(200, 200);
        star.Draw(&surface.Graphics(), TGPRectF {0, 0, 200, 200});
        EXPECT_TRUE(ColourNear(surface.Pixel(100, 100), MotifRed))
            << std::hex << surface.Pixel(100, 100);
        EXPECT_TRUE(ColourNear(surface.Pixel(100, 3), MotifBlue, 60))
            << std::hex << surface.Pixel(100, 3);
    }
}

// Fewer than two colours give no gradient: the star takes its plain fill, one colour or none.
TEST_F(MotifKindsTest, StarGradientWithFewColoursTakesThePlainFill)
{
    for (int colours : {0, 1}) {
        TPatternStar star;
        star.FLine->Used = false;
        star.FInColors = true;
        star.FBlendCenter = true;
        MakeMultiColour(*star.FFill, {});
        if (colours == 1)
            star.FFill->AddColor(MotifGreen);
        test::TPixelSurface surface(200, 200);
        star.Draw(&surface.Graphics(), TGPRectF {0, 0, 200, 200});
        EXPECT_EQ(surface.Pixel(100, 100), colours == 1 ? MotifGreen : 0xFFFFFFFFu) << colours;
    }
}

// The ring starts straight up and runs anticlockwise: with four circles coloured in turn the
// first (red) is above, the second left, the third below, the fourth right.
TEST_F(MotifKindsTest, RingStartsAtTheTopAndRunsAnticlockwise)
{
    TPatternCircles circles;
    circles.FOuterCircles = 4;
    circles.FInnerRadius = 20;
    circles.FOuterDistance = 0;
    circles.FOuterRadius = 20;
    circles.FDiffColors = true;
    MakeMultiColour(*circles.FOuterFill, {MotifRed, MotifGreen, MotifBlue, MotifYellow});
    test::TPixelSurface surface(120, 120);
    circles.Draw(&surface.Graphics(), TGPRectF {0, 0, 120, 120});
    // The motif is 120 wide, its centre at (60, 60); ring circles 40 from it.
    EXPECT_EQ(surface.Pixel(60, 20), MotifRed);
    EXPECT_EQ(surface.Pixel(20, 60), MotifGreen);
    EXPECT_EQ(surface.Pixel(60, 100), MotifBlue);
    EXPECT_EQ(surface.Pixel(100, 60), MotifYellow);
}

// With one colour per petal, the last petal (green) lies under the first (red) where they
// overlap when the fill covers fully. A half-transparent blend is drawn over the first: its
// overlap with the first then looks like the mirrored one of the first and second petal.
TEST_F(MotifKindsTest, LastPetalLiesUnderTheFirstOnlyForOpaqueFills)
{
    for (bool opaque : {true, false}) {
        TPatternFlower flower;
        flower.FRadius = 10;
        flower.FAbstand = -10;
        flower.FBlattLaenge = 60;
        flower.FBlattBreite = 40;
        flower.FBlaetter = 8;
        flower.FDiffColors = true;
        if (opaque) {
            MakeMultiColour(*flower.FPentalFill, {MotifRed, MotifGreen});
        } else {
            flower.FPentalFill->FFillType = pftBlending;
            flower.FPentalFill->FBlendInfo.Color1 = 0x8000FF00u;
            flower.FPentalFill->FBlendInfo.Color2 = 0x8000FF00u;
            ASSERT_FALSE(flower.FPentalFill->IsSolidFill());
        }
        const int side = 120;
        test::TPixelSurface surface {side, side};
        flower.Draw(&surface.Graphics(), TGPRectF {0, 0, float(side), float(side)});
        const TGPPointF c {side / 2.0f, side / 2.0f};
        const TGPRectF petal {c.X, c.Y - 20, 60, 40};
        TGPGraphicsPath first(FillModeAlternate), lastPetal(FillModeAlternate);
        AddFlowerPetal(petal, c, first, float(-90 * M_PI / 180));
        AddFlowerPetal(petal, c, lastPetal, float((-90 - 7 * 45) * M_PI / 180));
        int checked = 0;
        for (int y = 0; y < side; y += 2)
            for (int x = side / 2 + 1; x < side; x += 2) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (std::hypot(px - c.X, py - c.Y) < 14)
                    continue;
                // Only pixels well inside both petals: away from either edge.
                bool inner = true;
                for (const auto &[dx, dy] : {std::pair {0, 0}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}})
                    inner = inner && first.IsVisible(px + dx, py + dy)
                        && lastPetal.IsVisible(px + dx, py + dy);
                if (!inner)
                    continue;
                ++checked;
                const QRgb pixel = surface.Pixel(x, y);
                if (opaque)
                    EXPECT_EQ(pixel, MotifRed) << x << "," << y;
                else
                    EXPECT_EQ(pixel, surface.Pixel(side - 1 - x, y)) << x << "," << y;
            }
        EXPECT_GT(checked, 3) << opaque;
    }
}

// The last petal is cut by the first once and the cut moved to every motif: in each of three
// flowers side by side (at centres off the pixel grid) the overlap shows the first petal and the
// rest of the last petal its own colour, through the colour list (clipped to the cut) and through
// an opaque blend (filled along the cut).
TEST_F(MotifKindsTest, EveryFlowerOfARowCutsItsLastPetalByItsFirst)
{
    for (bool blend : {false, true}) {
        TPatternFlower flower;
        flower.FRadius = 10;
        flower.FAbstand = -10;
        flower.FBlattLaenge = 60;
        flower.FBlattBreite = 40;
        flower.FBlaetter = 8;
        flower.FOffsetX = 0.37f;
        flower.FDiffColors = true;
        if (blend) {
            flower.FPentalFill->FFillType = pftBlending;
            flower.FPentalFill->FBlendInfo = TBlendInfo(bfColor1, MotifBlue, MotifBlue);
        } else {
            MakeMultiColour(*flower.FPentalFill, {MotifRed, MotifGreen});
        }
        const ARGB overlapColour = blend ? MotifBlue : MotifRed;
        const ARGB lastColour = blend ? MotifBlue : MotifGreen;
        const int side = 120;
        test::TPixelSurface surface {3 * side, side};
        flower.Draw(&surface.Graphics(), TGPRectF {0, 0, float(3 * side), float(side)});
        for (int motif = 0; motif < 3; ++motif) {
            const TGPPointF c {motif * side + side / 2.0f + 0.37f, side / 2.0f};
            const TGPRectF petal {c.X, c.Y - 20, 60, 40};
            TGPGraphicsPath first(FillModeAlternate), lastPetal(FillModeAlternate);
            AddFlowerPetal(petal, c, first, float(-90 * M_PI / 180));
            AddFlowerPetal(petal, c, lastPetal, float((-90 - 7 * 45) * M_PI / 180));
            int overlaps = 0, rests = 0;
            for (int y = 0; y < side; y += 2)
                for (int x = motif * side; x < (motif + 1) * side; x += 2) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    if (std::hypot(px - c.X, py - c.Y) < 14)
                        continue;
                    // Only pixels two units away from every edge of either petal.
                    bool inFirst = true, outOfFirst = true, inLast = true;
                    for (const auto &[dx, dy] :
                         {std::pair {0, 0}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
                        const bool f = first.IsVisible(px + dx, py + dy);
                        inFirst = inFirst && f;
                        outOfFirst = outOfFirst && !f;
                        inLast = inLast && lastPetal.IsVisible(px + dx, py + dy);
                    }
                    if (!inLast || (!inFirst && !outOfFirst))
                        continue;
                    ++(inFirst ? overlaps : rests);
                    EXPECT_EQ(surface.Pixel(x, y), inFirst ? overlapColour : lastColour)
                        << blend << " motif " << motif << " at " << x << "," << y;
                }
            EXPECT_GT(overlaps, 3) << blend << " motif " << motif;
            EXPECT_GT(rests, 3) << blend << " motif " << motif;
        }
    }
}

// A flower keeps its colour cursor from one drawing to the next, a star starts anew.
TEST_F(MotifKindsTest, FlowerColoursGoOnFromDrawingToDrawingStarsStartAnew)
{
    TPatternFlower flower;
    MakeMultiColour(*flower.FPentalFill, {MotifRed, MotifGreen, MotifBlue});
    TPatternStar star;
    star.FLine->Used = false;
    MakeMultiColour(*star.FFill, {MotifRed, MotifGreen, MotifBlue});
    std::vector<QRgb> flowerFirst, starFirst;
    for (int drawing = 0; drawing < 2; ++drawing) {
        test::TPixelSurface a(124, 124);
        flower.Draw(&a.Graphics(), TGPRectF {0, 0, 124, 124});
        flowerFirst.push_back(a.Pixel(62, 20)); // a petal of the first flower
        test::TPixelSurface b(200, 200);
        star.Draw(&b.Graphics(), TGPRectF {0, 0, 200, 200});
        starFirst.push_back(b.Pixel(100, 100));
    }
    EXPECT_NE(flowerFirst[0], flowerFirst[1]);
    EXPECT_EQ(starFirst[0], starFirst[1]);
    EXPECT_EQ(starFirst[0], MotifRed);
}

TEST_F(MotifKindsTest, StencilShowsTheFillInsideTheMotifsOnly)
{
    TPatternCircles circles;
    test::TPixelSurface surface(90, 90);
    TFillBlending blue(MotifBlue);
    circles.Draw(&surface.Graphics(), TGPRectF {0, 0, 90, 90}, &blue);
    EXPECT_EQ(surface.Pixel(45, 45), MotifBlue); // the middle circle
    EXPECT_EQ(surface.Pixel(45, 5), MotifBlue); // the top ring circle
    EXPECT_EQ(surface.Pixel(45, 22), 0xFFFFFFFFu); // the gap between them
}

// Values no dialog offers, as a stream may hold them: each draws and returns.
TEST_F(MotifKindsTest, DegenerateStoredValuesDrawAndReturn)
{
    const std::vector<std::pair<const char *, std::function<TPatternPtr()>>> cases = {
        {"no petals",
         [] {
             auto *p = new TPatternFlower();
             p->FBlaetter = 0;
             return TPatternPtr(p);
         }},
        {"negative petals",
         [] {
             auto *p = new TPatternFlower();
             p->FBlaetter = -7;
             return TPatternPtr(p);
         }},
        {"a million petals",
         [] {
             auto *p = new TPatternFlower();
             p->FBlaetter = 1000000;
             return TPatternPtr(p);
         }},
        {"one petal",
         [] {
             auto *p = new TPatternFlower();
             p->FBlaetter = 1;
             return TPatternPtr(p);
         }},
        {"flower of size 0",
         [] {
             auto *p = new TPatternFlower();
             p->FRadius = 0;
             p->FAbstand = 0;
             p->FBlattLaenge = 0;
             return TPatternPtr(p);
         }},
        {"huge radius",
         [] {
             auto *p = new TPatternFlower();
             p->FRadius = 1e30f;
             return TPatternPtr(p);
         }},
        {"NaN radius",
         [] {
             auto *p = new TPatternFlower();
             p->FRadius = NAN;
             return TPatternPtr(p);
         }},
        {"no corners",
         [] {
             auto *p = new TPatternStar();
             p->SetCorners(0);
             return TPatternPtr(p);
         }},
        {"two corners in colours",
         [] {
             auto *p = new TPatternStar();
             p->SetCorners(2);
             p->FInColors = true;
             p->FFill->FFillType = pftMultiColor;
             return TPatternPtr(p);
         }},
        {"star of radius 0",
         [] {
             auto *p = new TPatternStar();
             p->SetRadius(0);
             return TPatternPtr(p);
         }},
        {"huge concave",
         [] {
             auto *p = new TPatternStar();
             p->SetConcav(-1e6f);
             return TPatternPtr(p);
         }},
        {"no ring circles",
         [] {
             auto *p = new TPatternCircles();
             p->FOuterCircles = 0;
             return TPatternPtr(p);
         }},
        {"huge ring count",
         [] {
             auto *p = new TPatternCircles();
             p->FOuterCircles = INT32_MAX;
             return TPatternPtr(p);
         }},
        {"empty colour list",
         [] {
             auto *p = new TPatternCircles();
             p->FDiffColors = true;
             MakeMultiColour(*p->FOuterFill, {});
             return TPatternPtr(p);
         }},
    };
    for (const auto &[name, make] : cases) {
        // Through the stream, as a layout would bring it.
        TPatternPtr pattern = PatternLoaded(PatternBytes(*make()));
        ASSERT_TRUE(pattern) << name;
        test::TPixelSurface surface(40, 40);
        TFillBlending fill(MotifBlue);
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40});
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40}, &fill);
        SUCCEED() << name;
    }
}

} // namespace
} // namespace opv
