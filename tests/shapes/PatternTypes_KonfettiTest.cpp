/*
 * Tests how a confetti pattern scatters, sizes and colours its leaves, how it stores them and when
 * it keeps its drawn picture. The tests set values first and then call Verteilen, Faerben or
 * NeueGroessen, which work them into the leaves. Positions are relative, from 0 up to but not
 * including 1. The leaves come from TRandom, which the fixture seeds, so the statistical limits
 * meet the same numbers on each run.
 */
#include "shapes/PatternTypes.h"

#include "PatternTestSupport.h"
#include "base/Clock.h"
#include "base/Exceptions.h"
#include "graphics/OrvPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::PatternBytes;
using test::PatternLoaded;

class KonfettiTest : public ::testing::Test
{
protected:
    KonfettiTest()
    {
        RegisterPatternKinds();
        // Seeded anew for each test, so that no result depends on which tests ran before it.
        TRandom::SetSeed(4711);
    }
};

// Mean relative position along one axis; an even scattering gives about 0.5. The pattern must have
// at least one leaf, as the sum is divided by their number.
double MeanOf(const TPatternKonfetti &Pattern, bool X)
{
    double sum = 0;
    for (int32_t i = 0; i < Pattern.BlaettchenMenge(); ++i)
        sum += X ? Pattern.Blatt(i).FRelPosX : Pattern.Blatt(i).FRelPosY;
    return sum / Pattern.BlaettchenMenge();
}

TEST_F(KonfettiTest, DefaultLeavesAreSpreadEvenlyAndASeedRepeatsThem)
{
    TRandom::SetSeed(99);
    const TPatternKonfetti first;
    // The constructor draws random numbers, so without this second call the pattern would continue
    // the sequence and differ.
    TRandom::SetSeed(99);
    const TPatternKonfetti second;
    EXPECT_EQ(PatternBytes(first), PatternBytes(second));
    ASSERT_EQ(first.BlaettchenMenge(), 1000);
    // The mean of 1000 even values strays by about 0.29 / sqrt(1000) = 0.009, so 0.04 leaves more
    // than four times that.
    EXPECT_NEAR(MeanOf(first, true), 0.5, 0.04);
    EXPECT_NEAR(MeanOf(first, false), 0.5, 0.04);
    for (int32_t i = 0; i < first.BlaettchenMenge(); ++i) {
        ASSERT_GE(first.Blatt(i).FRelPosX, 0);
        ASSERT_LT(first.Blatt(i).FRelPosX, 1.0f);
        ASSERT_EQ(first.Blatt(i).Size(), 25);
        ASSERT_EQ(first.Blatt(i).FColor >> 24, 0xFFu); // random colours are opaque
    }
    EXPECT_FALSE(first.CanPatternFill());
}

// A map from black to white crowds the leaves to the white side; inverted, to the other.
TEST_F(KonfettiTest, LeavesCrowdWhereTheMapIsBright)
{
    TPatternKonfetti plain;
    plain.FVerteilMuster = bfVert;
    plain.Verteilen();
    TPatternKonfetti inverse;
    inverse.FVerteilMuster = bfVert;
    inverse.FVerteilInverse = true;
    inverse.Verteilen();
    // Takes the axis with the larger shift, so the test does not depend on the direction in which
    // the map runs.
    const double shift
        = std::max(std::abs(MeanOf(plain, true) - 0.5), std::abs(MeanOf(plain, false) - 0.5));
    EXPECT_GT(shift, 0.1);
    EXPECT_GT(std::abs(MeanOf(plain, true) - MeanOf(inverse, true))
                  + std::abs(MeanOf(plain, false) - MeanOf(inverse, false)),
              0.2);
}

TEST_F(KonfettiTest, MoreLeavesAreAppendedAtTheOriginUntilTheNextScattering)
{
    TPatternKonfetti pattern;
    pattern.SetBlaettchenMenge(1200);
    ASSERT_EQ(pattern.BlaettchenMenge(), 1200);
    for (int32_t i = 1000; i < 1200; ++i) {
        ASSERT_EQ(pattern.Blatt(i).FRelPosX, 0);
        ASSERT_EQ(pattern.Blatt(i).FRelPosY, 0);
    }
    // The last of the old leaves keeps its scattered place: growing the list must not reset what
    // is already there.
    EXPECT_NE(pattern.Blatt(999).FRelPosX, 0);
    pattern.SetBlaettchenMenge(10);
    EXPECT_EQ(pattern.BlaettchenMenge(), 10);
}

// A stored range of 20 to 30 gives sizes of 20 to 29.9 in steps of 0.1.
TEST_F(KonfettiTest, SizesFromAReadRangeStepByATenth)
{
    TPatternKonfetti source;
    source.SetMinGroesse(20);
    source.SetMaxGroesse(30);
    TPatternPtr read = PatternLoaded(PatternBytes(source));
    auto &pattern = static_cast<TPatternKonfetti &>(*read);
    pattern.NeueGroessen();
    // Both start outside the range, so the first leaf replaces them.
    float smallest = 100, largest = 0;
    for (int32_t i = 0; i < pattern.BlaettchenMenge(); ++i) {
        const float size = pattern.Blatt(i).Size();
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
        ASSERT_NEAR(size * 10, std::nearbyint(size * 10), 1e-3) << size;
    }
    EXPECT_GE(smallest, 20);
    // The range has 100 steps, 20.0 to 29.9. Among 1000 leaves it is practically certain that one
    // falls into the lowest five, and likewise into the highest five.
    EXPECT_LT(smallest, 20.5f);
    EXPECT_LE(largest, 29.9f + 1e-4f);
    EXPECT_GT(largest, 29.4f);
}

TEST_F(KonfettiTest, StreamsAndCopiesKeepEveryLeafExactly)
{
    TPatternKonfetti changed;
    changed.FFarben = pkfAuswahl;
    changed.FarbeAdd(0x80112233u);
    // The added colour stands at index 4, behind the four default ones, and moves to the front.
    changed.FarbeMove(4, 0);
    changed.Faerben();
    changed.SetMinGroesse(5);
    changed.NeueGroessen();
    changed.SetVollstaendig(false);
    // Set after Faerben has run, so the leaves do not match these settings. Their colours must
    // come back from the stream and not be made anew.
    changed.FFarbenZufall = rcrDark;
    changed.FFarbenGrau = true;
    changed.FFarbeFest = 0x01020304u;
    EXPECT_EQ(changed.FarbenListe().front(), 0x80112233u);
    for (const TPatternKonfetti *pattern : {static_cast<const TPatternKonfetti *>(&changed)}) {
        const QByteArray bytes = PatternBytes(*pattern);
        TPatternPtr read = PatternLoaded(bytes);
        EXPECT_EQ(PatternBytes(*read), bytes);
        EXPECT_EQ(PatternBytes(*read->Clone()), bytes);
        EXPECT_EQ(PatternBytes(*pattern->Clone()), bytes);
    }
    const TPatternKonfetti byDefault;
    EXPECT_EQ(PatternBytes(*PatternLoaded(PatternBytes(byDefault))), PatternBytes(byDefault));
    EXPECT_NE(PatternBytes(byDefault), PatternBytes(changed));
}

TEST_F(KonfettiTest, ThePictureIsKeptUntilTheLeavesChangeAndBypassedForOutput)
{
    TPatternKonfetti pattern;
    pattern.FFarben = pkfEinfarbig;
    // One opaque colour for all leaves lets fully covered pixels be counted by exact comparison.
    pattern.FFarbeFest = 0xFFFF0000u;
    pattern.Faerben();
    test::TPixelSurface surface(100, 100);
    {
        // Printing counts as active until the closing brace, so the first drawing must leave no
        // picture behind and the second one makes it.
        TPrintingActiveScope printing;
        pattern.Draw(&surface.Graphics(), TGPRectF {0, 0, 100, 100});
        EXPECT_FALSE(pattern.HasCachedPicture());
    }
    pattern.Draw(&surface.Graphics(), TGPRectF {0, 0, 100, 100});
    EXPECT_TRUE(pattern.HasCachedPicture());
    int red = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            red += surface.Pixel(x, y) == 0xFFFF0000u ? 1 : 0;
    EXPECT_GT(red, 100);
    // The leaves have moved, so a kept picture would show their old places.
    pattern.Verteilen();
    EXPECT_FALSE(pattern.HasCachedPicture());
}

// Values no dialog offers, as a stream may hold them: each draws and returns.
TEST_F(KonfettiTest, DegenerateValuesDrawAndReturn)
{
    TPatternKonfetti empty;
    empty.FFarben = pkfAuswahl;
    // With an empty list there is nothing to choose from, and the leaves take the fixed colour.
    empty.FarbenAnzahl(0);
    empty.Faerben();
    EXPECT_EQ(empty.Blatt(0).FColor, empty.FFarbeFest);
    TPatternKonfetti huge;
    // The lower limit lies above the upper one, and both are far beyond the drawing area.
    huge.SetMinGroesse(1e30f);
    huge.SetMaxGroesse(-1e30f);
    huge.NeueGroessen();
    TPatternKonfetti none;
    none.SetBlaettchenMenge(0);
    for (TPatternKonfetti *pattern : {&empty, &huge, &none}) {
        TPatternPtr read = PatternLoaded(PatternBytes(*pattern));
        test::TPixelSurface surface(40, 40);
        // The areas cover a normal one, one without width, one with negative height and one far
        // larger than the surface.
        for (const TGPRectF &area : {TGPRectF {0, 0, 40, 40}, TGPRectF {0, 0, 0, 40},
                                     TGPRectF {0, 0, 40, -3}, TGPRectF {0, 0, 2000, 2000}})
            read->Draw(&surface.Graphics(), area);
    }
    // A leaf count the stream cannot hold is refused before anything is allocated.
    const QByteArray bytes = test::Written([](TWriter &w) {
        w.WriteInteger(int32_t(ptKonfetti));
        w.WriteBoolean(false);
        // Two thousand million still fits into 32 bits, so it must be refused as a count and not
        // for its number format.
        w.WriteInteger(2000000000);
    });
    EXPECT_THROW(PatternLoaded(bytes), EReadError);
}

} // namespace
} // namespace opv
