#include "shapes/PatternTypes.h"

#include "FillTestSupport.h"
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
    ~PatternKindTest() override { RegisterPatternKind(ptFlower, {}); }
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
    for (int32_t number : {16, 127, 5, 15}) {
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

} // namespace
} // namespace opv
