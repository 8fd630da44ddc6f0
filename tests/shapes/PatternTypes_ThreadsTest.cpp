#include "shapes/PatternTypes.h"

#include "PatternTestSupport.h"
#include "base/Clock.h"
#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace opv {
namespace {

using test::PatternBytes;
using test::PatternLoaded;

class ThreadsTest : public ::testing::Test
{
protected:
    ThreadsTest()
    {
        RegisterPatternKinds();
        TRandom::SetSeed(1234);
    }
};

// The places of the picture's pixels that a thread set.
std::vector<QPoint> ThreadPixels(const QImage &Picture)
{
    std::vector<QPoint> points;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if (qAlpha(Picture.pixel(x, y)) != 0)
                points.emplace_back(x, y);
    return points;
}

// One thread of one colour, straight and long enough to see.
std::unique_ptr<TPatternThreads> OneThread(double Drehung, int32_t Dicke)
{
    auto threads = std::make_unique<TPatternThreads>();
    threads->FPatternSize = 64;
    threads->FAnzahl = 1;
    threads->FLaenge = 50;
    threads->FDrehung = Drehung;
    threads->FDicke = Dicke;
    return threads;
}

TEST_F(ThreadsTest, DefaultAndChangedPatternsRoundTripByteForByte)
{
    TPatternThreads changed;
    changed.FBezier = true;
    changed.FPatternSize = 70;
    changed.FAnzahl = 51;
    changed.FLaenge = 77;
    changed.FDrehung = 12.25;
    changed.FAbweichung = 9;
    changed.FRundung = 33;
    changed.FDicke = 4;
    changed.FZufall = true;
    changed.FQuer = true;
    changed.AddFarbe(0x80FF0000u);
    changed.AddFarbe(0xFFFFFFFFu);
    changed.MoveFarbe(2, 0);
    changed.CreateTexture();
    EXPECT_EQ(changed.TextureSide(), 70);
    const TPatternThreads byDefault;
    for (const TPatternThreads *pattern :
         std::initializer_list<const TPatternThreads *> {&byDefault, &changed}) {
        const QByteArray bytes = PatternBytes(*pattern);
        TPatternPtr read = PatternLoaded(bytes);
        ASSERT_EQ(read->PatternType(), ptThreads);
        EXPECT_EQ(PatternBytes(*read), bytes);
        EXPECT_EQ(PatternBytes(*pattern->Clone()), bytes);
    }
    EXPECT_NE(PatternBytes(byDefault), PatternBytes(changed));
    // The stream holds the values in their order, colours as 64-bit integers.
    const QByteArray expected = test::Written([](TWriter &w) {
        w.WriteInteger(6);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(256);
        w.WriteInteger(300);
        w.WriteInteger(300);
        w.WriteFloat(0);
        w.WriteInteger(0);
        w.WriteInteger(180);
        w.WriteInteger(1);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteInteger(1);
        w.WriteInteger(int64_t(0xFF008000u));
    });
    EXPECT_EQ(PatternBytes(byDefault), expected);
    // A copy of another kind is the default.
    const TPatternQuadrate other;
    EXPECT_EQ(PatternBytes(TPatternThreads(other)), expected);
}

TEST_F(ThreadsTest, ColourListOperations)
{
    TPatternThreads threads;
    EXPECT_FALSE(threads.CanPatternFill());
    ASSERT_EQ(threads.FarbenAnzahl(), 1);
    EXPECT_EQ(threads.GetFarbe(0), 0xFF008000u);
    EXPECT_EQ(threads.GetFarbe(1), 0x00FFFFFFu); // an index equal to the count
    EXPECT_EQ(threads.GetFarbe(-1), 0x00FFFFFFu);
    threads.SetFarbe(5, 0xFF000000u);
    threads.AddFarbe(0xFF0000FFu);
    threads.AddFarbe(0xFFFF0000u);
    threads.MoveFarbe(0, 2);
    EXPECT_EQ(threads.GetFarbe(0), 0xFF0000FFu);
    EXPECT_EQ(threads.GetFarbe(1), 0xFFFF0000u);
    EXPECT_EQ(threads.GetFarbe(2), 0xFF008000u);
    threads.DeleteFarbe(1);
    threads.SetFarbe(1, 0xFF123456u);
    EXPECT_EQ(threads.FarbenAnzahl(), 2);
    EXPECT_EQ(threads.GetFarbe(1), 0xFF123456u);
}

// Without deviation a thread runs exactly at the angle: along one row at 0 degrees, along one
// column at 90; each pixel takes the colour with an alpha of 128 to 254.
TEST_F(ThreadsTest, StraightThreadsFollowTheAngleExactly)
{
    for (double angle : {0.0, 90.0}) {
        const QImage picture = OneThread(angle, 1)->PaintThreads();
        ASSERT_EQ(picture.width(), 256);
        const std::vector<QPoint> points = ThreadPixels(picture);
        ASSERT_GT(points.size(), 10u) << angle;
        std::set<int> lines;
        for (const QPoint &point : points) {
            lines.insert(angle == 0 ? point.y() : point.x());
            const QRgb pixel = picture.pixel(point);
            EXPECT_EQ(pixel & 0x00FFFFFFu, 0x008000u);
            EXPECT_GE(qAlpha(pixel), 128);
            EXPECT_LE(qAlpha(pixel), 254);
        }
        EXPECT_EQ(lines.size(), 1u) << angle;
    }
}

// Three pixel lines, each one pixel below the previous one and of the same length.
TEST_F(ThreadsTest, AThickThreadIsParallelPixelLines)
{
    const std::vector<QPoint> points = ThreadPixels(OneThread(0, 3)->PaintThreads());
    std::map<int, int> perRow;
    for (const QPoint &point : points)
        ++perRow[point.y()];
    ASSERT_EQ(perRow.size(), 3u);
    auto row = perRow.begin();
    const int first = row->first;
    const int length = row->second;
    EXPECT_GT(length, 10);
    for (int j = 0; j < 3; ++j, ++row) {
        EXPECT_EQ(row->first, (first + j) % 256);
        EXPECT_EQ(row->second, length);
    }
}

// An odd count across: half of it (rounded down) in each direction.
TEST_F(ThreadsTest, CrossingThreadsSplitTheCount)
{
    const std::unique_ptr<TPatternThreads> threads = OneThread(0, 1);
    threads->FAnzahl = 3;
    threads->FQuer = true;
    const std::vector<QPoint> points = ThreadPixels(threads->PaintThreads());
    std::map<int, int> perRow, perColumn;
    for (const QPoint &point : points) {
        ++perRow[point.y()];
        ++perColumn[point.x()];
    }
    const auto fullest = [](const std::map<int, int> &counts) {
        return std::max_element(counts.begin(), counts.end(),
                                [](auto a, auto b) { return a.second < b.second; })
            ->first;
    };
    const int row = fullest(perRow);
    const int column = fullest(perColumn);
    EXPECT_GT(perRow[row], 10);
    EXPECT_GT(perColumn[column], 10);
    for (const QPoint &point : points)
        ASSERT_TRUE(point.y() == row || point.x() == column) << point.x() << "," << point.y();
}

// A seed repeats the picture; a single colour takes no draw, so a list of two equal colours
// gives another picture.
TEST_F(ThreadsTest, ASeedRepeatsThePictureAndOnlyAListTakesAColourDraw)
{
    TPatternThreads single;
    single.FPatternSize = 64;
    TPatternThreads pair(static_cast<const TPatternBasic &>(single));
    pair.AddFarbe(single.GetFarbe(0));
    TRandom::SetSeed(77);
    const QImage first = single.PaintThreads();
    TRandom::SetSeed(77);
    EXPECT_EQ(single.PaintThreads(), first);
    TRandom::SetSeed(77);
    EXPECT_NE(pair.PaintThreads(), first);
    // Curved threads as well.
    single.FBezier = true;
    TRandom::SetSeed(5);
    const QImage curved = single.PaintThreads();
    TRandom::SetSeed(5);
    EXPECT_EQ(single.PaintThreads(), curved);
    EXPECT_GT(ThreadPixels(curved).size(), 1000u);
}

// The texture is the reduced picture, anchored at the surface's origin and repeating with the
// pattern size.
TEST_F(ThreadsTest, TheTextureTilesTheAreaFromTheOrigin)
{
    TPatternThreads threads;
    threads.FPatternSize = 64;
    threads.FAnzahl = 20;
    threads.FLaenge = 40;
    threads.CreateTexture();
    ASSERT_EQ(threads.TextureSide(), 64);
    test::TPixelSurface surface(200, 150);
    threads.Draw(&surface.Graphics(), TGPRectF {0, 0, 200, 150});
    int coloured = 0;
    // The area's own edges are half-covered pixels; inside it the texture repeats exactly.
    for (int y = 1; y < 65; ++y) {
        for (int x = 1; x < 65; ++x) {
            const QRgb pixel = surface.Pixel(x, y);
            ASSERT_EQ(pixel, surface.Pixel(x + 64, y));
            ASSERT_EQ(pixel, surface.Pixel(x + 128, y + 64));
            coloured += pixel != 0xFFFFFFFFu ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, 100);
    EXPECT_LT(coloured, 64 * 64 - 100);
}

// A copy paints the very threads of its source, however often the source is copied; a copy of
// another kind draws its own.
TEST_F(ThreadsTest, ACopyPaintsTheThreadsOfItsSource)
{
    TPatternThreads threads;
    threads.FPatternSize = 64;
    threads.FAnzahl = 40;
    threads.FLaenge = 40;
    threads.AddFarbe(0xFFC02040u);
    threads.CreateTexture();
    const auto picture = [](TPatternBasic &Pattern) {
        test::TPixelSurface surface(150, 100);
        Pattern.Draw(&surface.Graphics(), TGPRectF {0, 0, 150, 100});
        std::vector<QRgb> pixels;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 150; ++x)
                pixels.push_back(surface.Pixel(x, y));
        return pixels;
    };
    const std::vector<QRgb> original = picture(threads);
    TPatternThreads copy(static_cast<const TPatternBasic &>(threads));
    TPatternThreads copyOfCopy(static_cast<const TPatternBasic &>(copy));
    EXPECT_EQ(copy.TextureSide(), 64);
    EXPECT_EQ(picture(copy), original);
    EXPECT_EQ(picture(copyOfCopy), original);
    // Drawing anew gives other threads.
    copy.CreateTexture();
    EXPECT_NE(picture(copy), original);
    TPatternStripes stripes;
    const TPatternThreads fromOther(stripes);
    EXPECT_TRUE(fromOther.HasTexture());
    EXPECT_EQ(fromOther.TextureSide(), 256);
}

// Values no page offers: each draws and returns; nothing to draw gives no texture.
TEST_F(ThreadsTest, DegenerateValuesDrawAndReturn)
{
    struct Case
    {
        const char *Name;
        std::function<void(TPatternThreads &)> Change;
        bool Texture;
    };
    const Case cases[] = {
        {"size 0", [](TPatternThreads &t) { t.FPatternSize = 0; }, false},
        {"negative size", [](TPatternThreads &t) { t.FPatternSize = -5; }, false},
        {"no colours", [](TPatternThreads &t) { t.DeleteFarbe(0); }, false},
        {"huge count",
         [](TPatternThreads &t) {
             t.FAnzahl = 2000000000;
             t.FLaenge = 1;
         },
         true},
        {"negative count", [](TPatternThreads &t) { t.FAnzahl = -7; }, true},
        {"huge length",
         [](TPatternThreads &t) {
             t.FLaenge = 2147483647;
             t.FAnzahl = 5;
         },
         true},
        {"negative length", [](TPatternThreads &t) { t.FLaenge = -300; }, true},
        {"huge thickness",
         [](TPatternThreads &t) {
             t.FDicke = 2147483647;
             t.FAnzahl = 5;
         },
         true},
        {"negative thickness",
         [](TPatternThreads &t) {
             t.FDicke = -3;
             t.FQuer = true;
         },
         true},
        {"angle not a number", [](TPatternThreads &t) { t.FDrehung = std::nan(""); }, true},
        {"negative spread",
         [](TPatternThreads &t) {
             t.FBezier = true;
             t.FRundung = -1000;
         },
         true},
        {"huge deviation",
         [](TPatternThreads &t) {
             t.FAbweichung = 2147483647;
             t.FZufall = true;
         },
         true},
    };
    // A size beyond the page is stored as it is and drawn at the page's largest.
    TPatternThreads large;
    large.FPatternSize = 2000;
    large.FAnzahl = 10;
    const QByteArray largeBytes = PatternBytes(large);
    TPatternPtr largeRead = PatternLoaded(largeBytes);
    EXPECT_EQ(static_cast<TPatternThreads &>(*largeRead).TextureSide(),
              TPatternThreads::MaxPatternSize);
    EXPECT_EQ(PatternBytes(*largeRead), largeBytes);
    for (const Case &c : cases) {
        TPatternThreads threads;
        threads.FPatternSize = 32;
        c.Change(threads);
        TPatternPtr read = PatternLoaded(PatternBytes(threads));
        auto &pattern = static_cast<TPatternThreads &>(*read);
        EXPECT_EQ(pattern.HasTexture(), c.Texture) << c.Name;
        test::TPixelSurface surface(40, 40);
        pattern.Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40});
        if (!c.Texture) {
            EXPECT_EQ(surface.Pixel(20, 20), 0xFFFFFFFFu) << c.Name;
        }
    }
}

TEST_F(ThreadsTest, DamagedStreamsRaiseReadErrors)
{
    const QByteArray bytes = PatternBytes(TPatternThreads());
    for (int length = 1; length < bytes.size(); ++length)
        EXPECT_THROW(PatternLoaded(bytes.left(length)), EReadError) << length;
    // A colour count the stream cannot hold is refused before anything is allocated.
    // The count (2 bytes) and the colour (9 bytes) end the stream.
    QByteArray huge = bytes.left(bytes.size() - 11);
    huge += test::Written([](TWriter &w) { w.WriteInteger(2000000000); });
    EXPECT_THROW(PatternLoaded(huge), EReadError);
}

} // namespace
} // namespace opv
