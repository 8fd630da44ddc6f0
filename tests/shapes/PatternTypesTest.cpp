#include "shapes/PatternTypes.h"

#include "FillTestSupport.h"
#include "base/Clock.h"
#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ReadFrom;
using test::Written;

// A repeating kind made for the tests: square dots of 20 x 20 with a byte of its own.
class TDotPattern : public TPatternRepeat
{
public:
    TDotPattern()
        : TPatternRepeat(ptFlower, true)
    {
    }
    void Read(TReader &Reader) override
    {
        TPatternRepeat::Read(Reader);
        FOwn = Reader.ReadInteger();
    }
    void Write(TWriter &Writer) const override
    {
        TPatternRepeat::Write(Writer);
        Writer.WriteInteger(FOwn);
    }
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override
    {
        Path->AddRectangle(TGPRectF {Point.X - Size / 2, Point.Y - Size / 2, Size, Size});
    }
    void GetMotifRect(TGPRectF &Rect) override { Rect = TGPRectF {0, 0, Size, Size}; }

    float Size = 20;
    int32_t FOwn = 0;
};

class TOtherPattern : public TPatternBasic
{
public:
    TOtherPattern()
        : TPatternBasic(ptFlower, false)
    {
    }
};

class PatternKindTest : public ::testing::Test
{
protected:
    PatternKindTest()
    {
        RegisterPatternKind(ptFlower,
                            {[](TReader &reader) {
                                 auto pattern = std::make_unique<TDotPattern>();
                                 pattern->Read(reader);
                                 return TPatternPtr(pattern.release());
                             },
                             [](const TPatternBasic &source) {
                                 auto pattern = std::make_unique<TDotPattern>();
                                 if (const auto *dots
                                     = dynamic_cast<const TDotPattern *>(&source)) {
                                     pattern->AssignBase(source);
                                     pattern->FOwn = dots->FOwn;
                                 }
                                 return TPatternPtr(pattern.release());
                             }});
    }
    ~PatternKindTest() override { RegisterPatternKinds(); }
};

TEST(NoPattern, WritesOnlyItsTypeAndReadsBackAsItself)
{
    const QByteArray bytes = Written([](TWriter &w) { NoPattern()->Write(w); });
    EXPECT_EQ(bytes, QByteArray("\x02\x00", 2));
    const QByteArray withMarker = bytes + Written([](TWriter &w) { w.WriteBoolean(true); });
    ReadFrom(withMarker, [](TReader &r) {
        EXPECT_EQ(TPatternBasic::Load(r).get(), NoPattern());
        EXPECT_TRUE(r.ReadBoolean()); // no flag was taken for the empty pattern
    });
    EXPECT_EQ(NoPattern()->Clone().get(), NoPattern());
    EXPECT_FALSE(NoPattern()->CanPatternFill());
}

// Numbers of no kind, and kinds this program does not read yet, stop the read with a clear
// message instead of taking the pattern's values for what follows it.
TEST(PatternLoad, RefusesNumbersItCannotReadWithAGermanMessage)
{
    // A kind taken away stands for one this program cannot read.
    RegisterPatternKind(ptStripes, {});
    for (int32_t number : {16, 127, int32_t(ptStripes)}) {
        const QByteArray bytes = Written([&](TWriter &w) {
            w.WriteInteger(number);
            w.WriteBoolean(false);
        });
        try {
            ReadFrom(bytes, [](TReader &r) { TPatternBasic::Load(r); });
            ADD_FAILURE() << "no read error for " << number;
        } catch (const EReadError &error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("Musterart %1").arg(number)))
                << error.what();
        }
    }
    RegisterPatternKinds();
}

TEST_F(PatternKindTest, RoundTripsBaseGridAndOwnValuesByteForByte)
{
    TDotPattern pattern;
    pattern.FOffsetX = 1.5f;
    pattern.FOffsetY = -2;
    pattern.FDeltaX = 10;
    pattern.FDeltaY = 0.25f;
    pattern.FStagger = true;
    pattern.FOwn = 42;
    const QByteArray bytes = Written([&](TWriter &w) { pattern.Write(w); });
    const QByteArray expected = Written([](TWriter &w) {
        w.WriteInteger(1);
        w.WriteBoolean(true);
        w.WriteFloat(1.5);
        w.WriteFloat(-2);
        w.WriteFloat(10);
        w.WriteFloat(0.25);
        w.WriteBoolean(true);
        w.WriteInteger(42);
    });
    EXPECT_EQ(bytes, expected);
    ReadFrom(bytes, [&](TReader &r) {
        TPatternPtr read = TPatternBasic::Load(r);
        EXPECT_EQ(Written([&](TWriter &w) { read->Write(w); }), bytes);
    });
}

TEST_F(PatternKindTest, ReadsTheTypeFromItsLowSevenBitsAndTheStoredFlagWins)
{
    const QByteArray bytes = Written([](TWriter &w) {
        w.WriteInteger(129);
        w.WriteBoolean(false);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(0);
        w.WriteBoolean(false);
        w.WriteInteger(0);
    });
    ReadFrom(bytes, [](TReader &r) {
        TPatternPtr read = TPatternBasic::Load(r);
        EXPECT_EQ(read->PatternType(), ptFlower);
        EXPECT_FALSE(read->CanPatternFill());
    });
}

TEST_F(PatternKindTest, CloneCopiesOrFallsBackToTheDefaultOfTheType)
{
    TDotPattern pattern;
    pattern.FDeltaX = 7;
    pattern.FOwn = 3;
    TPatternPtr clone = pattern.Clone();
    auto *dots = dynamic_cast<TDotPattern *>(clone.get());
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->FDeltaX, 7);
    EXPECT_EQ(dots->FOwn, 3);
    const TOtherPattern mismatched;
    TPatternPtr fallback = mismatched.Clone();
    dots = dynamic_cast<TDotPattern *>(fallback.get());
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->FDeltaX, 0);
    EXPECT_TRUE(dots->CanPatternFill());
}

TEST(PatternGrid, StaggeredRowsAlternateByOneStep)
{
    TDotPattern pattern;
    pattern.Size = 100;
    pattern.FStagger = true;
    const std::vector<TGPPointF> centers = pattern.MotifCenters(TGPRectF {0, 0, 500, 150});
    std::vector<float> firstRow, secondRow;
    for (const TGPPointF &c : centers)
        (c.Y == 50 ? firstRow : secondRow).push_back(c.X);
    EXPECT_EQ(firstRow, (std::vector<float> {50, 250, 450}));
    EXPECT_EQ(secondRow, (std::vector<float> {-50, 150, 350, 550}));
}

TEST(PatternGrid, WithoutStaggerReachesOneStepBeyondTheArea)
{
    TDotPattern pattern;
    pattern.FDeltaX = 5;
    pattern.FOffsetY = 3;
    const std::vector<TGPPointF> centers = pattern.MotifCenters(TGPRectF {0, 0, 50, 20});
    // Steps 25 and 20; x from 10 while below 75, y from 13 while below 40.
    ASSERT_EQ(centers.size(), 6u);
    EXPECT_EQ(centers.front().X, 10);
    EXPECT_EQ(centers.front().Y, 13);
    EXPECT_EQ(centers.back().X, 60);
    EXPECT_EQ(centers.back().Y, 33);
}

// A step of zero or less never reaches the end of the area; such a grid draws nothing and ends.
TEST(PatternGrid, AStepOfZeroOrLessGivesNoMotifs)
{
    const std::pair<float, float> deltas[] = {{-20, 0}, {0, -20}, {-30, 5}, {NAN, 0}};
    for (const auto &[dx, dy] : deltas) {
        TDotPattern pattern;
        pattern.FDeltaX = dx;
        pattern.FDeltaY = dy;
        EXPECT_TRUE(pattern.MotifCenters(TGPRectF {0, 0, 200, 200}).empty()) << dx << " " << dy;
        test::TPixelSurface surface(50, 50);
        TFillBlending red(0xFFFF0000u);
        pattern.Draw(&surface.Graphics(), TGPRectF {0, 0, 50, 50}, &red);
        EXPECT_EQ(surface.Pixel(10, 10), 0xFFFFFFFFu);
    }
}

TEST(PatternGrid, StencilShowsTheFillInsideMotifsOnlyAndOverlapsStayEmpty)
{
    test::TPixelSurface surface(100, 40);
    TDotPattern pattern;
    pattern.FDeltaX = -10; // neighbours overlap by half
    pattern.FDeltaY = 20; // rows 20 apart
    TFillBlending blue(0xFF0000FFu);
    pattern.Draw(&surface.Graphics(), TGPRectF {0, 0, 100, 40}, &blue);
    EXPECT_EQ(surface.Pixel(2, 5), 0xFF0000FFu); // only the first dot
    EXPECT_EQ(surface.Pixel(15, 5), 0xFFFFFFFFu); // first and second dot overlap
    EXPECT_EQ(surface.Pixel(5, 30), 0xFFFFFFFFu); // between the rows
}

// A far negative offset used to walk every row from there; the rows before the area are skipped
// and the visited centres are exactly those of the plain grid shifted by whole steps.
TEST(PatternGrid, SkipsRowsAndColumnsBeforeTheArea)
{
    TDotPattern near;
    TDotPattern far;
    far.FOffsetX = -20.0f * 1000000;
    far.FOffsetY = -20.0f * 1000000;
    const TGPRectF area {0, 0, 100, 60};
    const std::vector<TGPPointF> expected = near.MotifCenters(area);
    std::vector<TGPPointF> visible;
    for (const TGPPointF &c : far.MotifCenters(area))
        if (c.X > -10 && c.Y > -10)
            visible.push_back(c);
    ASSERT_EQ(visible.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(visible[i].X, expected[i].X);
        EXPECT_EQ(visible[i].Y, expected[i].Y);
    }
    // Only a margin of rows and columns before the area is visited.
    EXPECT_LT(far.MotifCenters(area).size(), expected.size() * 4);
}

TEST(PatternGrid, StaggerKeepsItsRowParityWhenRowsAreSkipped)
{
    TDotPattern pattern;
    pattern.Size = 100;
    pattern.FStagger = true;
    pattern.FOffsetY = -100.0f * 1001; // an odd number of rows moved up: row parity flips
    std::vector<float> topRow;
    for (const TGPPointF &c : pattern.MotifCenters(TGPRectF {0, 0, 500, 100}))
        if (c.Y == 50)
            topRow.push_back(c.X);
    EXPECT_EQ(topRow, (std::vector<float> {-50, 150, 350, 550}));
}

// A tiny positive step would give billions of motifs; a drawing visits a bounded number.
TEST(PatternGrid, ATinyStepVisitsABoundedNumberOfMotifs)
{
    TDotPattern pattern;
    pattern.Size = 0.001f;
    int64_t visited = 0;
    pattern.ForEachMotifCenter(TGPRectF {0, 0, 2100, 2970},
                               [&visited](const TGPPointF &) { ++visited; });
    EXPECT_EQ(visited, TPatternRepeat::MaxMotifsPerDrawing);
}

TEST(PatternGrid, OffsetsBeyondTheAreaOrNotFiniteGiveNoMotifs)
{
    const std::pair<float, float> offsets[]
        = {{1e30f, 0}, {0, 1e30f}, {INFINITY, 0}, {0, -INFINITY}, {NAN, 0}};
    for (const auto &[ox, oy] : offsets) {
        TDotPattern pattern;
        pattern.FOffsetX = ox;
        pattern.FOffsetY = oy;
        EXPECT_TRUE(pattern.MotifCenters(TGPRectF {0, 0, 100, 100}).empty()) << ox << " " << oy;
    }
}

// ---------------------------------------------------------------------------------------------
// Motif routines

TEST(MotifRoutines, ConcaveStarStartsStraightUpAndBendsItsSidesIn)
{
    TGPGraphicsPath path(FillModeAlternate);
    AddConcaveStarPath(TGPPointF {100, 100}, &path, 5, 100, 0, 50);
    TGPRectF bounds;
    path.GetBounds(bounds);
    EXPECT_NEAR(bounds.Y, 50, 0.01); // the first point at 90 degrees: straight up, radius 50
    EXPECT_TRUE(path.IsVisible(100.0f, 60.0f)); // inside the top point
    EXPECT_TRUE(path.IsVisible(100.0f, 100.0f));
    EXPECT_FALSE(path.IsVisible(100.0f, 148.0f)); // between the two lower points
    TGPGraphicsPath none(FillModeAlternate);
    AddConcaveStarPath(TGPPointF {0, 0}, &none, 0, 100, 0, 50);
    EXPECT_EQ(none.GetPointCount(), 0);
}

TEST(MotifRoutines, RoundStarReachesOuterAndInnerRadius)
{
    TGPGraphicsPath path(FillModeAlternate);
    AddRoundStarPath(TGPPointF {0, 0}, &path, 4, 200, 0, 50, 0.2f);
    TGPRectF bounds;
    path.GetBounds(bounds);
    EXPECT_NEAR(bounds.Y, -100, 0.5);
    EXPECT_NEAR(bounds.Height, 200, 1);
    EXPECT_TRUE(path.IsVisible(0.0f, -95.0f));
    // The inner points lie at 45 degrees, radius 50: beyond them is outside.
    EXPECT_FALSE(path.IsVisible(45.0f, -45.0f));
}

TEST(MotifRoutines, XmasStarMergesTwoStarsIntoOneContour)
{
    TGPGraphicsPath path(FillModeAlternate);
    AddXmasStarPath(TGPPointF {0, 0}, &path, 4, 200, 0, 80);
    // The smaller star's point at 45 degrees (radius 30) lies inside, the middle too, both under
    // the alternate rule once merged.
    EXPECT_TRUE(path.IsVisible(0.0f, 0.0f));
    EXPECT_TRUE(path.IsVisible(18.0f, -18.0f));
    EXPECT_TRUE(path.IsVisible(0.0f, -90.0f));
}

TEST(MotifRoutines, WalkLineLeavesOutTheEndPoint)
{
    struct WalkCase
    {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> points;
    };
    const WalkCase cases[] = {
        {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {0, 0, 0, -2, {{0, 0}, {0, -1}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}}},
        {5, 5, 5, 5, {}},
    };
    for (const WalkCase &c : cases) {
        std::vector<std::pair<int, int>> points;
        WalkLine(c.x1, c.y1, c.x2, c.y2,
                 [&points](int32_t x, int32_t y) { points.emplace_back(x, y); });
        EXPECT_EQ(points, c.points) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(MotifRoutines, ThreadPixelWrapsOnceAndTakesAHalfOpaqueAlpha)
{
    QImage bitmap(10, 10, QImage::Format_ARGB32);
    bitmap.fill(0u);
    TThreadPixelData data {&bitmap, 0xFF112233u};
    TRandom::SetSeed(7);
    ThreadPixelProc(-1, 3, data);
    ThreadPixelProc(12, 10, data);
    ThreadPixelProc(50, 50, data); // too far to wrap once: dropped
    for (const auto &[x, y] : {std::pair {9, 3}, std::pair {2, 0}}) {
        const QRgb pixel = bitmap.pixel(x, y);
        EXPECT_EQ(pixel & 0x00FFFFFFu, 0x112233u) << x << "," << y;
        EXPECT_GE(qAlpha(pixel), 128);
        EXPECT_LE(qAlpha(pixel), 254);
    }
}

TEST(MotifRoutines, RandomBrightPixelPrefersBrightPixelsAndRefusesAnEmptyMap)
{
    QImage map(2, 1, QImage::Format_RGB888);
    map.setPixel(0, 0, qRgb(0, 0, 0));
    map.setPixel(1, 0, qRgb(255, 255, 255));
    TRandom::SetSeed(11);
    int bright = 0;
    for (int i = 0; i < 400; ++i) {
        TGPPointF point;
        ASSERT_TRUE(RandomBrightPixel(map, TGPPointF {10, 20}, point));
        EXPECT_EQ(point.Y, 20);
        bright += point.X == 11 ? 1 : 0;
    }
    EXPECT_GT(bright, 350); // a dark pixel passes only on the sixth try
    TGPPointF untouched {-1, -1};
    EXPECT_FALSE(RandomBrightPixel(QImage(), TGPPointF {0, 0}, untouched));
    EXPECT_EQ(untouched.X, -1);
}

} // namespace
} // namespace opv
