/*
 * Runs the bitmap effects, the ApplyBildEffekt dispatcher and the colour matrix on small generated
 * pictures and compares the pixels that come out with values found by another route. TPixels owns
 * a bitmap, fills it from a function of the coordinates and reads it back through a lock; the
 * effect under test runs between the two. Expected values are literal pixels, a plain restatement
 * of the rule, or a second bitmap treated by a direct call. The random generator and the clock are
 * shared by the whole program, so tests that depend on them fix the seed or the time before the
 * effect runs.
 */
#include "graphics/GPBmpStuff.h"

#include "base/Clock.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace opv;

namespace {

// Alpha defaults to opaque, so a case that names three channels, such as Px{0, 200, 77}, demands A
// = 255 both before and after the effect.
struct Px
{
    uint8_t R = 0, G = 0, B = 0, A = 255;
    // Alpha takes part in the comparison, so an effect that wrongly touches it fails even when the
    // three colours are right.
    bool operator==(const Px &) const = default;
};

// GoogleTest uses this operator to print a pixel when a comparison fails. The casts to int are
// needed because uint8_t would be streamed as a character.
std::ostream &operator<<(std::ostream &os, const Px &p)
{
    return os << "(" << int(p.R) << "," << int(p.G) << "," << int(p.B) << "," << int(p.A) << ")";
}

// A bitmap whose pixels the tests write and read through the lock, in memory order B, G, R, A.
class TPixels
{
public:
    // The fill function gets column and row and is called once per pixel, row by row from the top.
    // The bitmap is unlocked again when the constructor ends, so an effect can lock it itself.
    TPixels(int width, int height, const std::function<Px(int, int)> &fill)
        : Bitmap(width, height, PixelFormat32bppARGB)
    {
        Visit([&](int x, int y, uint8_t *p) {
            const Px c = fill(x, y);
            p[0] = c.B;
            p[1] = c.G;
            p[2] = c.R;
            p[3] = c.A;
        });
    }
    // Finds the pixel by walking the whole picture, which is fine for the small sizes used here.
    // Coordinates outside the picture match nothing and give the default pixel (0,0,0,255) rather
    // than an error.
    Px At(int x, int y)
    {
        Px result;
        Visit([&](int px, int py, uint8_t *p) {
            if (px == x && py == y)
                result = Px {p[2], p[1], p[0], p[3]};
        });
        return result;
    }
    // The result is in row order, so pixel (x, y) stands at index y * width + x; ReferenceBlur and
    // the noise tests rely on that order.
    std::vector<Px> All()
    {
        std::vector<Px> result;
        Visit([&](int, int, uint8_t *p) { result.push_back(Px {p[2], p[1], p[0], p[3]}); });
        return result;
    }

    TGPBitmap Bitmap;

private:
    // The one place that locks the bitmap; filling and reading both pass through it. It has to be
    // a void function because ASSERT_EQ returns from the function it stands in, which a
    // constructor or a function with a result does not allow. If the lock fails, f is not called:
    // All then returns an empty vector and At the default pixel.
    void Visit(const std::function<void(int, int, uint8_t *)> &f)
    {
        BitmapData data;
        // The lock covers the whole picture. LockBits takes signed sizes here while GetWidth and
        // GetHeight are unsigned, hence the casts.
        const TGPRect rect {0, 0, int32_t(Bitmap.GetWidth()), int32_t(Bitmap.GetHeight())};
        ASSERT_EQ(Bitmap.LockBits(rect, ImageLockModeRead | ImageLockModeWrite,
                                  PixelFormat32bppARGB, data),
                  Ok);
        for (int y = 0; y < rect.Height; ++y) {
            // Rows are found through Stride and not through 4 * width, since the distance between
            // two rows in memory is set by the lock and may include padding.
            uint8_t *row = static_cast<uint8_t *>(data.Scan0) + y * data.Stride;
            for (int x = 0; x < rect.Width; ++x)
                f(x, y, row + 4 * x);
        }
        // Ends the lock and makes the written pixels part of the bitmap. Without it the effect
        // under test would meet a bitmap that is still locked.
        Bitmap.UnlockBits(data);
    }
};

// An opaque grey; with equal channels the mono noise test can tell whether one value was added to
// all three.
Px Grey(uint8_t v)
{
    return Px {v, v, v, 255};
}

// A picture where every pixel differs: red by column, green by row.
Px Gradient(int x, int y)
{
    // The casts wrap modulo 256 in larger pictures: column 13 gives 270, stored as 14. Red still
    // differs between columns up to a width of 64, because 20 * x repeats modulo 256 only after 64
    // steps; the same holds for green and the rows.
    return Px {uint8_t(10 + 20 * x), uint8_t(15 + 20 * y), uint8_t(7 * (x + y)), 255};
}

// ----- single pixel effects: one input pixel, one call, one expected pixel -----

struct PixelCase
{
    // Becomes the last part of the test's name, so it must be unique within the list and consist
    // of letters, digits or underscores.
    const char *Name;
    Px Before;
    // Carries the effect together with its arguments, so that effects with different signatures
    // fit into one table.
    std::function<void(TGPBitmap *)> Effect;
    Px After;
};

// The parameters are worked through by hand. Sepia with depth 20 adds 40 to red and 20 to green:
// the grey of (10, 20, 30) is 18, which gives (58, 38, 18), while the coloured form gives (50, 40,
// 30). Solarizing inverts a pixel whose mean lies above the threshold, so 200 becomes 255 - 200 =
// 55. Posterizing rounds to multiples of the step and limits to 255: 200 / 128 rounds to 2, and
// 256 is cut to 255.
class SinglePixel : public ::testing::TestWithParam<PixelCase>
{
};

// A picture of 1 x 1 leaves no neighbours, so the outcome depends on the pixel's own channels and
// the arguments alone.
TEST_P(SinglePixel, GivesTheExpectedPixel)
{
    TPixels pixels(1, 1, [](int, int) { return GetParam().Before; });
    GetParam().Effect(&pixels.Bitmap);
    EXPECT_EQ(pixels.At(0, 0), GetParam().After);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Effects, SinglePixel, ::testing::Values(
    PixelCase{"ContrastZero", Px{0, 200, 77}, [](TGPBitmap *b) { ContrastBitmap(b, 0); }, Px{0, 200, 77}},
    PixelCase{"ContrastFull", Px{0, 200, 128}, [](TGPBitmap *b) { ContrastBitmap(b, 256); }, Px{0, 255, 128}},
    // 100 - 28 x 256 div 256; 127 lies on the upper side of the table: 127 + 1.
    PixelCase{"ContrastBelowMiddle", Px{100, 127, 129}, [](TGPBitmap *b) { ContrastBitmap(b, 256); }, Px{72, 128, 130}},
    // Negative values draw towards the middle: 0 + 50, 255 - 49, 200 - 28 (truncated).
    PixelCase{"ContrastNegative", Px{0, 255, 200}, [](TGPBitmap *b) { ContrastBitmap(b, -100); }, Px{50, 206, 172}},
    PixelCase{"PosterizeTwo", Px{255, 100, 101}, [](TGPBitmap *b) { PosterizeBitmap(b, 2); }, Px{255, 100, 100}},
    // 99 / 2 = 49.5 rounds to the even 50.
    PixelCase{"PosterizeHalfToEven", Px{99, 97, 1}, [](TGPBitmap *b) { PosterizeBitmap(b, 2); }, Px{100, 96, 0}},
    PixelCase{"PosterizeLarge", Px{200, 60, 30}, [](TGPBitmap *b) { PosterizeBitmap(b, 128); }, Px{255, 0, 0}},
    PixelCase{"GrayFadeOpaque", Px{10, 20, 30, 255}, [](TGPBitmap *b) { GrayFadeBitmap(b, 128); }, Px{18, 18, 18, 128}},
    PixelCase{"FadeKeepsColour", Px{10, 20, 30, 255}, [](TGPBitmap *b) { FadeBitmap(b, 200); }, Px{10, 20, 30, 200}},
    PixelCase{"SepiaGray", Px{10, 20, 30, 255}, [](TGPBitmap *b) { SepiaBitmap(b, 20, true); }, Px{58, 38, 18}},
    PixelCase{"SepiaColour", Px{10, 20, 30, 255}, [](TGPBitmap *b) { SepiaBitmap(b, 20, false); }, Px{50, 40, 30}},
    PixelCase{"SepiaSaturates", Px{250, 250, 30, 255}, [](TGPBitmap *b) { SepiaBitmap(b, 127, false); }, Px{255, 255, 30}},
    PixelCase{"SolarizeAbove", Px{200, 210, 190}, [](TGPBitmap *b) { SolarizeBitmap(b, 100); }, Px{55, 45, 65}},
    // (100 + 100 + 101) div 3 = 100 does not exceed the threshold.
    PixelCase{"SolarizeAtThreshold", Px{100, 100, 101}, [](TGPBitmap *b) { SolarizeBitmap(b, 100); }, Px{100, 100, 101}},
    PixelCase{"NoiseNoRange", Px{1, 2, 3}, [](TGPBitmap *b) { TRandom::SetSeed(5); NoiseBitmap(b, 0); }, Px{1, 2, 3}},
    PixelCase{"BlurNoRadius", Px{1, 2, 3}, [](TGPBitmap *b) { BlurBitmap(b, 0); }, Px{1, 2, 3}}),
    [](const auto &info) { return std::string(info.param.Name); });
// clang-format on

TEST(GrayFadeBitmap, KeepsALowerAlpha)
{
    // The alpha of 40 already lies below the requested 128. The fade acts as an upper limit, so it
    // must not raise the pixel to 128.
    TPixels pixels(1, 1, [](int, int) { return Px {10, 20, 30, 40}; });
    GrayFadeBitmap(&pixels.Bitmap, 128);
    EXPECT_EQ(pixels.At(0, 0).A, 40);
}

TEST(ClearBitmapToColor, TakesTheColourFullyTransparent)
{
    TPixels pixels(2, 2, Gradient);
    // The argument is read as 0xAARRGGBB. Its alpha of 0x80 must not reach the picture: the colour
    // bytes 11, 22, 33 are stored with alpha 0.
    ClearBitmapToColor(&pixels.Bitmap, 0x80112233u);
    for (const Px &p : pixels.All())
        EXPECT_EQ(p, (Px {0x11, 0x22, 0x33, 0}));
}

// ----- noise with a fixed seed, against the generator's own recurrence -----

uint32_t NextSeed(uint32_t &seed)
{
    // The product is meant to wrap modulo 2^32; uint32_t makes that well defined. Seed 42 becomes
    // 1365616851.
    seed = seed * 134775813u + 1u;
    return seed;
}

int32_t RandomOf(uint32_t &seed, uint32_t range)
{
    // Scales the new seed to 0 .. range - 1 by taking the upper half of a 64-bit product; in 32
    // bits the product would lose that half. For the seed 1365616851 and range 511 the result is
    // 162. A range of 0 gives 0 but still advances the seed.
    return int32_t((uint64_t(NextSeed(seed)) * range) >> 32);
}

uint8_t Clamp(int v)
{
    // Limits to the range of a byte before the cast, because the cast alone would wrap: -93 would
    // turn into 163 instead of 0.
    return uint8_t(std::clamp(v, 0, 255));
}

// Replays the generator beside the effect. Both start from seed 42, so one draw too many, too few
// or in another order shifts the values of the pixels that follow.
TEST(NoiseBitmap, DrawsRedGreenBluePerPixelInOrder)
{
    TPixels pixels(3, 2, Gradient);
    // The effect overwrites its input, so the original pixels must be copied out first.
    const std::vector<Px> before = pixels.All();
    TRandom::SetSeed(42);
    // Range 511 draws 0 .. 510, and subtracting 255 centres that on 0, which gives offsets from
    // -255 to 255. The first draw, 162, gives -93.
    NoiseBitmap(&pixels.Bitmap, 511);
    uint32_t seed = 42;
    const std::vector<Px> after = pixels.All();
    for (size_t i = 0; i < before.size(); ++i) {
        Px expected = before[i];
        // One statement per channel fixes the order of the draws as red, green, blue. Gradient has
        // red 10 at the first pixel, and 10 - 93 is limited to 0.
        expected.R = Clamp(before[i].R + RandomOf(seed, 511) - 255);
        expected.G = Clamp(before[i].G + RandomOf(seed, 511) - 255);
        expected.B = Clamp(before[i].B + RandomOf(seed, 511) - 255);
        EXPECT_EQ(after[i], expected) << "pixel " << i;
    }
}

TEST(NoiseBitmapMono, AddsOneValuePerPixel)
{
    // Starting from 128 with range 100 keeps the results between 78 and 177. The limit to a byte
    // never acts, so the added value can be compared exactly.
    TPixels pixels(4, 2, [](int, int) { return Grey(128); });
    TRandom::SetSeed(7);
    // One draw serves the three channels of a pixel; with three draws the pixel would no longer be
    // grey and the replayed seed would run out of step.
    NoiseBitmapMono(&pixels.Bitmap, 100);
    uint32_t seed = 7;
    for (const Px &p : pixels.All())
        EXPECT_EQ(p, Grey(uint8_t(128 + RandomOf(seed, 100) - 50)));
}

// ----- neighbourhood effects -----

TEST(EmbossBitmap, ComparesWithThePixelThreeRightOneDown)
{
    // Five columns by three rows leave exactly the pixels in columns 0 and 1 of rows 0 and 1 with
    // a partner three right and one down.
    TPixels pixels(5, 3, Gradient);
    // These four pixels are read before the call, since the effect works on the same bitmap. For
    // (1,1) with (30, 35, 14) and its partner (4,2) with (90, 55, 42) the red result is (30 + 255
    // - 90) div 2 = 97.
    const Px source = pixels.At(1, 1);
    const Px partner = pixels.At(4, 2);
    const Px lastColumn = pixels.At(2, 0);
    const Px lastRow = pixels.At(0, 2);
    EmbossBitmap(&pixels.Bitmap);
    EXPECT_EQ(
        pixels.At(1, 1),
        (Px {uint8_t((source.R + 255 - partner.R) / 2), uint8_t((source.G + 255 - partner.G) / 2),
             uint8_t((source.B + 255 - partner.B) / 2), 255}));
    // The last three columns and the last row keep their pixels.
    EXPECT_EQ(pixels.At(2, 0), lastColumn);
    EXPECT_EQ(pixels.At(0, 2), lastRow);
}

TEST(BlurBitmap, WorksInPlaceFromTheTopLeft)
{
    // One red dot in the middle; the blur spreads it along the diagonals, and what it has
    // already blurred feeds the rows below.
    TPixels pixels(5, 5, [](int x, int y) { return x == 2 && y == 2 ? Px {200, 0, 0} : Px {}; });
    BlurBitmap(&pixels.Bitmap, 1);
    // The samples are (0,0), (0,2), (2,0) and (2,2), of which only the last is red: 200 div 4 =
    // 50. The expected 25 at (2,2) is then (50 + 50) div 4, and the 6 at (3,3) is 25 div 4.
    EXPECT_EQ(pixels.At(1, 1), (Px {50, 0, 0, 255}));
    EXPECT_EQ(pixels.At(3, 1), (Px {50, 0, 0, 255}));
    // (1,1) and (3,1) already blurred, (1,3) and (3,3) not yet.
    EXPECT_EQ(pixels.At(2, 2), (Px {25, 0, 0, 255}));
    // (2,2) blurred; (4,2) lies in the kept right column.
    EXPECT_EQ(pixels.At(3, 3), (Px {6, 0, 0, 255}));
    EXPECT_EQ(pixels.At(4, 3), (Px {0, 0, 0, 255}));
}

TEST(BlurBitmap, AveragesAlphaToo)
{
    TPixels pixels(3, 3, [](int x, int y) {
        return Px {0, 0, 0, uint8_t(x == 2 && y == 2 ? 0 : 255)};
    });
    // Three opaque corners and one transparent corner make 3 * 255 div 4 = 191, cut from 191.25.
    BlurBitmap(&pixels.Bitmap, 1);
    // Samples (0,0), (0,2), (2,0), (2,2): the transparent one lowers the mean.
    EXPECT_EQ(pixels.At(1, 1).A, 191);
}

// The count names the repeats after the first pass: 0 blurs once, with radius 3, and -1 does not
// blur at all. The check that one blur differs from the original keeps the first comparison from
// passing on two untouched pictures.
TEST(BlurBitmapTimes, CountsFromZero)
{
    TPixels once(8, 8, Gradient), times0(8, 8, Gradient), timesMinus(8, 8, Gradient);
    const std::vector<Px> original = timesMinus.All();
    BlurBitmap(&once.Bitmap, 3);
    BlurBitmapTimes(&times0.Bitmap, 0);
    BlurBitmapTimes(&timesMinus.Bitmap, -1);
    EXPECT_EQ(times0.All(), once.All());
    EXPECT_NE(once.All(), original);
    EXPECT_EQ(timesMinus.All(), original);
}

// A busy picture: gradients, a checkerboard, hashed grain and a varying alpha, so that every
// channel of every neighbour differs.
Px Busy(int x, int y)
{
    // A hash of column, row and channel gives grain that looks irregular but is the same on each
    // run, without touching the shared random generator. The unsigned products wrap by design; the
    // result lies in -20 .. 20.
    const auto grain = [x, y](int channel) {
        uint32_t h
            = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(channel) * 83492791u;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return int(h % 41) - 20;
    };
    // Red rises across 97 columns and green down 61 rows, the size most cases use. In the 200 x
    // 150 case the ramps run past 255 and Clamp flattens them. Blue alternates between 20 and 220
    // in squares of 8 pixels.
    const int base[3] = {x * 255 / 97, y * 255 / 61, ((x / 8 + y / 8) % 2) * 200 + 20};
    return Px {Clamp(base[0] + grain(0)), Clamp(base[1] + grain(1)), Clamp(base[2] + grain(2)),
               uint8_t(155 + x % 100)};
}

// The blur written down exactly as the rule reads, one pixel at a time, in place.
void ReferenceBlur(std::vector<Px> &image, int width, int height, int radius)
{
    // Returns a reference, so the same helper serves for reading samples and for storing the
    // result in the image being blurred.
    const auto at = [&](int x, int y) -> Px & {
        return image[size_t(y) * size_t(width) + size_t(x)];
    };
    for (int y = 0; y < height; ++y) {
        // A sample row outside the picture is replaced by the pixel's own row, not by the nearest
        // edge row. With height 61 and radius 3, row 59 takes row 59 as its lower row.
        const int upper = y - radius < 0 ? y : y - radius;
        const int lower = y + radius >= height ? y : y + radius;
        // The last radius columns are left as they are, since their right-hand sample would lie
        // outside. If the picture is no wider than the radius, the loop does not run and the image
        // stays unchanged.
        for (int x = 0; x <= width - radius - 1; ++x) {
            const int left = x - radius < 0 ? x : x - radius;
            const int right = x + radius;
            // The samples come from the image as it stands now: rows above already hold blurred
            // values, rows below do not. Going through the pixels in another order would give
            // another result.
            const Px a = at(left, upper), b = at(left, lower), c = at(right, upper),
                     d = at(right, lower);
            at(x, y)
                = Px {uint8_t((a.R + b.R + c.R + d.R) / 4), uint8_t((a.G + b.G + c.G + d.G) / 4),
                      uint8_t((a.B + b.B + c.B + d.B) / 4), uint8_t((a.A + b.A + c.A + d.A) / 4)};
        }
    }
}

// Describes one comparison: the picture's size, the blur radius and how often the blur is applied.
struct BlurCase
{
    int Width, Height, Radius, Passes;
};

// Guards a faster blur against the plain rule. Because the blur feeds on its own results, a single
// wrong pixel spreads in later passes, which is what the cases with 31 passes make visible.
class BlurMatchesTheRule : public ::testing::TestWithParam<BlurCase>
{
};

TEST_P(BlurMatchesTheRule, PixelForPixel)
{
    const BlurCase c = GetParam();
    TPixels pixels(c.Width, c.Height, Busy);
    std::vector<Px> expected = pixels.All();
    // Each pass starts from the complete result of the one before.
    for (int i = 0; i < c.Passes; ++i)
        ReferenceBlur(expected, c.Width, c.Height, c.Radius);
    if (c.Passes == 1) {
        BlurBitmap(&pixels.Bitmap, c.Radius);
    } else {
        // BlurBitmapTimes takes no radius, so a case with several passes and another radius would
        // compare two different blurs.
        ASSERT_EQ(c.Radius, 3) << "several passes always blur with radius 3";
        // The argument counts from zero, so 5 passes are asked for with 4.
        BlurBitmapTimes(&pixels.Bitmap, c.Passes - 1);
    }
    EXPECT_EQ(pixels.All(), expected);
}

// Sizes around the radius (narrower, as wide, one wider), pictures lower than the radius, and
// widths that leave a remainder beside the wide steps.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, BlurMatchesTheRule, ::testing::Values(
    BlurCase{97, 61, 1, 1}, BlurCase{97, 61, 3, 1}, BlurCase{97, 61, 30, 1}, BlurCase{97, 61, 50, 1},
    BlurCase{97, 61, 3, 2}, BlurCase{97, 61, 3, 5}, BlurCase{97, 61, 3, 31},
    BlurCase{3, 9, 3, 1}, BlurCase{4, 9, 3, 1}, BlurCase{7, 9, 3, 3}, BlurCase{11, 2, 3, 4},
    BlurCase{40, 1, 3, 3}, BlurCase{1, 40, 3, 3}, BlurCase{23, 7, 3, 31}, BlurCase{6, 6, 2, 1},
    BlurCase{200, 150, 3, 31}));
// clang-format on

struct FixedPixel
{
    int X, Y;
    // Written as 0xAARRGGBB, the form GetPixel delivers.
    ARGB Colour;
};

// Pixels of the busy picture after the blurs, as the in-place rule gives them.
TEST(BlurBitmap, KeepsItsResultsAtFixedPixels)
{
    // Literal results hold the blur still even if the effect and ReferenceBlur were changed
    // together. Some points lie in the kept right columns: with radius 3 and width 97 the loop
    // ends at column 93, so (94,0) has the same colour in the first two lists, with its original
    // alpha 155 + 94 = 0xF9.
    const struct
    {
        std::function<void(TGPBitmap *)> Blur;
        std::vector<FixedPixel> Pixels;
    } cases[] = {
        {[](TGPBitmap *b) { BlurBitmapTimes(b, 30); },
         {{0, 0, 0x9E15366A},
          {48, 30, 0xCB736F60},
          {93, 60, 0xF8EEE4B1},
          {94, 0, 0xF9E60AC8},
          {96, 60, 0xFBFFF1CD},
          {10, 50, 0xA51D9866},
          {70, 5, 0xE1A8366C}}},
        {[](TGPBitmap *b) { BlurBitmap(b, 3); },
         {{0, 0, 0x9C08130A},
          {48, 30, 0xCB817E8E},
          {93, 60, 0xF8F0F49E},
          {94, 0, 0xF9E60AC8},
          {10, 50, 0xA515D380},
          {70, 5, 0xE1B01E69}}},
        {[](TGPBitmap *b) { BlurBitmap(b, 30); },
         {{0, 0, 0xAA244473},
          {48, 30, 0xCE8C8A95},
          {93, 60, 0xF8EAFF08},
          {10, 50, 0xB84BABC3},
          {70, 5, 0xE1B6280B}}},
    };
    for (const auto &c : cases) {
        TPixels pixels(97, 61, Busy);
        c.Blur(&pixels.Bitmap);
        for (const FixedPixel &p : c.Pixels) {
            ARGB colour = 0;
            // Reads through GetPixel instead of TPixels, so these values do not depend on the byte
            // order assumed in Visit.
            ASSERT_EQ(pixels.Bitmap.GetPixel(p.X, p.Y, colour), Ok);
            EXPECT_EQ(colour, p.Colour) << p.X << ", " << p.Y;
        }
    }
}

// The random effects repeat with the seed (and, for the random ripple, the clock): the same
// pixels of the busy picture every time.
TEST(RandomEffects, RepeatAtFixedPixelsWithAFixedSeed)
{
    const QDateTime fixed(QDate(2027, 3, 1), QTime(9, 0));
    // The random ripple draws on the clock as well as the generator, so the time is held fixed for
    // the whole table.
    TClock::SetSource([fixed] { return fixed; });
    const struct
    {
        TBildEffekt Effekt;
        std::vector<FixedPixel> Pixels;
    } cases[] = {
        {beMonoNoise, {{0, 0, 0x9B20302B}, {48, 30, 0xCB3D3782}, {96, 60, 0xFBFFFFFF}}},
        {beColorNoise, {{0, 0, 0x9B206200}, {48, 30, 0xCBFF9CA4}, {96, 60, 0xFBFFEB6E}}},
        {beRippleRandom, {{10, 40, 0xA506A114}, {48, 30, 0xCB928CD7}, {96, 60, 0xFBFFF1CD}}},
    };
    for (const auto &c : cases) {
        TPixels pixels(97, 61, Busy);
        // Set anew for each case, right before the effect, so that a case does not depend on how
        // many numbers the earlier ones drew.
        TRandom::SetSeed(2027);
        ApplyBildEffekt(&pixels.Bitmap, c.Effekt, 60);
        for (const FixedPixel &p : c.Pixels) {
            ARGB colour = 0;
            ASSERT_EQ(pixels.Bitmap.GetPixel(p.X, p.Y, colour), Ok);
            EXPECT_EQ(colour, p.Colour) << int(c.Effekt) << ": " << p.X << ", " << p.Y;
        }
    }
    TClock::SetSource({});
}

TEST(PixelateBitmap, BlocksTakeTheTopLeftColourAndKeepAlpha)
{
    // Alpha is made to depend on the column, which shows whether a block copies its corner's alpha
    // or leaves each pixel its own.
    TPixels pixels(5, 5, [](int x, int y) {
        Px p = Gradient(x, y);
        p.A = uint8_t(200 + x);
        return p;
    });
    const Px corner00 = pixels.At(0, 0);
    // With block size 3 the second block starts at column 3 and row 3, and only 2 x 2 pixels of it
    // fit into the picture.
    const Px corner33 = pixels.At(3, 3);
    PixelateBitmap(&pixels.Bitmap, 3);
    Px expected = corner00;
    // The pixel at (2,1) takes the colour of (0,0) but keeps its own alpha, 200 + 2.
    expected.A = 202;
    EXPECT_EQ(pixels.At(2, 1), expected);
    // The cut-short block at the bottom right.
    expected = corner33;
    expected.A = 204;
    EXPECT_EQ(pixels.At(4, 4), expected);
}

TEST(PixelateBitmap, SizeOneChangesNothing)
{
    TPixels pixels(4, 4, Gradient);
    const std::vector<Px> original = pixels.All();
    PixelateBitmap(&pixels.Bitmap, 1);
    EXPECT_EQ(pixels.All(), original);
}

// ----- ripples -----

// Each row has its own colour, so the row a pixel came from can be read back.
Px RowColour(int x, int y)
{
    // Red names the row, green the column. Alpha names the row too, but stays in place when the
    // colours move, so the two can be told apart afterwards.
    return Px {uint8_t(10 * y), uint8_t(x), 0, uint8_t(100 + y)};
}

struct RippleCase
{
    const char *Name;
    std::function<void(TGPBitmap *)> Effect;
    int Amount; // after the limit to half the height
    // One entry per column: how many rows the colours of that column move down. Its length also
    // sets the width of the test picture.
    std::vector<int> OffsetPerColumn;
};

// Sawtooth offsets count up to the amount and start again at 0; zigzag offsets count up and then
// back down. A negative amount acts as 0 and moves nothing.
class Ripple : public ::testing::TestWithParam<RippleCase>
{
};

TEST_P(Ripple, CopiesColourDownByTheColumnsOffset)
{
    const int width = int(GetParam().OffsetPerColumn.size());
    // Half of this height, 3, is the limit the case with amount 50 runs into.
    const int height = 6;
    TPixels pixels(width, height, RowColour);
    GetParam().Effect(&pixels.Bitmap);
    for (int x = 0; x < width; ++x) {
        const int offset = GetParam().OffsetPerColumn[x];
        for (int y = 0; y < height; ++y) {
            // Only rows above the bottom Amount rows are sources; each lands offset rows lower.
            const int source = y - offset;
            // A row with no valid source keeps its own colour. With amount 2 and offset 1, rows 1
            // to 4 take rows 0 to 3, while row 5 would need row 4, which is no source, and so
            // stays. Row 0 has nothing above it.
            const bool received
                = offset > 0 && source >= 0 && source <= height - GetParam().Amount - 1;
            const int from = received ? source : y;
            // The colour expected is that of the original row, so a ripple that reads rows it has
            // already overwritten fails here.
            Px expected = RowColour(x, from);
            expected.A = uint8_t(100 + y);
            EXPECT_EQ(pixels.At(x, y), expected) << "x " << x << " y " << y;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Effects, Ripple, ::testing::Values(
    RippleCase{"Sawtooth", [](TGPBitmap *b) { SawtoothShiftBitmap(b, 2); }, 2, {0, 1, 2, 0, 1, 2, 0}},
    RippleCase{"Zigzag", [](TGPBitmap *b) { ZigzagShiftBitmap(b, 2); }, 2, {0, 1, 2, 1, 0, 1, 2, 1}},
    // Limited to half the height of 6.
    RippleCase{"SawtoothLimited", [](TGPBitmap *b) { SawtoothShiftBitmap(b, 50); }, 3, {0, 1, 2, 3, 0, 1}},
    RippleCase{"ZigzagNegative", [](TGPBitmap *b) { ZigzagShiftBitmap(b, -3); }, 0, {0, 0, 0}},
    RippleCase{"JitterZero", [](TGPBitmap *b) { JitterBitmapRows(b, 0); }, 0, {0, 0, 0}}),
    [](const auto &info) { return std::string(info.param.Name); });
// clang-format on

TEST(JitterBitmapRows, RepeatsUnderAFixedClock)
{
    const QDateTime fixed(QDate(2020, 5, 17), QTime(12, 0));
    // Both calls must see the same time, because the jitter takes its randomness from the clock.
    TClock::SetSource([fixed] { return fixed; });
    TPixels first(20, 12, RowColour), second(20, 12, RowColour);
    const std::vector<Px> original = first.All();
    JitterBitmapRows(&first.Bitmap, 4);
    // Changes the generator's seed between the two calls. The results must still agree, which
    // shows that the jitter does not depend on the seed the caller left behind.
    TRandom::SetSeed(1);
    JitterBitmapRows(&second.Bitmap, 4);
    // The source belongs to the class and not to this test; left in place, the fixed time would
    // reach the tests that run later.
    TClock::SetSource({});
    EXPECT_EQ(first.All(), second.All());
    // Without this check a jitter that moves nothing would pass the comparison above.
    EXPECT_NE(first.All(), original);
    // Every colour came from at most three rows above (Random (4) gives 0 .. 3), same column.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            // Red div 10 gives back the row the colour came from, so y minus that is the distance
            // moved.
            const Px p = first.At(x, y);
            EXPECT_EQ(p.G, x);
            EXPECT_LE(y - p.R / 10, 3);
            EXPECT_GE(y - p.R / 10, 0);
        }
}

// ----- stripes -----

TEST(StripeSmearBitmap, HoldsPixelsBetweenTheStripeColumns)
{
    // Column numbers stand in red and alpha, so a held pixel shows which column it was taken from
    // and that its alpha was copied along.
    TPixels pixels(10, 2, [](int x, int y) { return Px {uint8_t(x), uint8_t(y), 0, uint8_t(x)}; });
    StripeSmearBitmap(&pixels.Bitmap, 5);
    // Row 0: e = 5 and f = 4, so columns 0, 1, 5 and 9 are taken, the rest held (all bytes).
    const std::vector<int> row0 = {0, 1, 1, 1, 1, 5, 5, 5, 5, 9};
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(pixels.At(x, 0), (Px {uint8_t(row0[x]), 0, 0, uint8_t(row0[x])})) << x;
    // Row 1: e = 1 takes every column.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(pixels.At(x, 1).R, x);
}

// Pairs a period as passed in with the odd period it must behave like.
struct PeriodCase
{
    int32_t Given;
    int32_t ActsAs;
};

class StripePeriod : public ::testing::TestWithParam<PeriodCase>
{
};

// Compares two runs instead of literal pixels: 1 and -4 are raised to the minimum 5, and the even
// values 6 and 8 go up to 7 and 9.
TEST_P(StripePeriod, IsRaisedToAnOddPeriodOfAtLeastFive)
{
    TPixels given(40, 30, Gradient), actsAs(40, 30, Gradient);
    StripeSmearBitmap(&given.Bitmap, GetParam().Given);
    StripeSmearBitmap(&actsAs.Bitmap, GetParam().ActsAs);
    EXPECT_EQ(given.All(), actsAs.All());
}

INSTANTIATE_TEST_SUITE_P(
    Effects,
    StripePeriod,
    ::testing::Values(PeriodCase {1, 5}, PeriodCase {-4, 5}, PeriodCase {8, 9}, PeriodCase {6, 7}));

// Supports the period cases above: if the period had no influence, their comparisons would hold
// for any pair of values.
TEST(StripeSmearBitmap, DifferentPeriodsDiffer)
{
    TPixels five(40, 30, Gradient), seven(40, 30, Gradient);
    StripeSmearBitmap(&five.Bitmap, 5);
    StripeSmearBitmap(&seven.Bitmap, 7);
    EXPECT_NE(five.All(), seven.All());
}

// ----- the picture pipeline's effects -----

struct BildCase
{
    TBildEffekt Effekt;
    // A percentage as a rule; the table also passes negative values, which act like 0.
    int32_t Strength;
    // The direct call with its argument already worked out. The sepia cases show the scaling cut
    // to whole numbers: 50 x 127 div 100 = 63 and 33 x 127 div 100 = 41. For solarizing, a higher
    // strength means a lower threshold: 0 gives 255 and 50 gives 128.
    std::function<void(TGPBitmap *)> Direct;
};

class BildEffekt : public ::testing::TestWithParam<BildCase>
{
};

// Treats two equal pictures, one through the dispatcher and one directly, and expects identical
// pixels. This checks both which effect is chosen and the value handed to it.
TEST_P(BildEffekt, CallsThePixelEffectWithTheScaledValue)
{
    const QDateTime fixed(QDate(2021, 1, 2), QTime(3, 4));
    // Needed for the random ripple, whose two runs would otherwise start from different times.
    TClock::SetSource([fixed] { return fixed; });
    TPixels viaPipeline(30, 24, Gradient), direct(30, 24, Gradient);
    TRandom::SetSeed(99);
    ApplyBildEffekt(&viaPipeline.Bitmap, GetParam().Effekt, GetParam().Strength);
    // The first run has moved the generator on; without the same seed again the noise cases would
    // compare two different sequences.
    TRandom::SetSeed(99);
    GetParam().Direct(&direct.Bitmap);
    TClock::SetSource({});
    EXPECT_EQ(viaPipeline.All(), direct.All());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Effects, BildEffekt, ::testing::Values(
    BildCase{beKein, 100, [](TGPBitmap *) {}},
    BildCase{beSepiaMono, 50, [](TGPBitmap *b) { SepiaBitmap(b, 63, true); }},
    BildCase{beSepiaColor, 33, [](TGPBitmap *b) { SepiaBitmap(b, 41, false); }},
    BildCase{beEmboss, 0, [](TGPBitmap *b) { EmbossBitmap(b); }},
    BildCase{beSplitBlur, 10, [](TGPBitmap *b) { BlurBitmap(b, 3); }},
    BildCase{beGaussianBlur, 7, [](TGPBitmap *b) { BlurBitmapTimes(b, 2); }},
    BildCase{beMonoNoise, 20, [](TGPBitmap *b) { NoiseBitmapMono(b, 102); }},
    BildCase{beColorNoise, 20, [](TGPBitmap *b) { NoiseBitmap(b, 102); }},
    BildCase{beMosaik, 10, [](TGPBitmap *b) { PixelateBitmap(b, 3); }},
    BildCase{beTriangle, 30, [](TGPBitmap *b) { StripeSmearBitmap(b, 10); }},
    BildCase{beRippleTri, 10, [](TGPBitmap *b) { ZigzagShiftBitmap(b, 4); }},
    BildCase{beRippleTooth, 10, [](TGPBitmap *b) { SawtoothShiftBitmap(b, 4); }},
    BildCase{beRippleRandom, 1, [](TGPBitmap *b) { JitterBitmapRows(b, 5); }},
    BildCase{bePosterize, 50, [](TGPBitmap *b) { PosterizeBitmap(b, 128); }},
    BildCase{beSolarize, 50, [](TGPBitmap *b) { SolarizeBitmap(b, 128); }},
    // A negative strength counts as 0.
    BildCase{beSolarize, -40, [](TGPBitmap *b) { SolarizeBitmap(b, 255); }},
    BildCase{beMosaik, -40, [](TGPBitmap *) {}}));
// clang-format on

// ----- colour matrix -----

void ExpectMatrix(const ColorMatrix &m, const std::vector<std::vector<float>> &expected)
{
    // Rows stand for the input channels and columns for the output channels; row 4 holds the
    // constants added to the output. Comparing to 1e-5 leaves room for float rounding.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            EXPECT_NEAR(m.m[i][j], expected[i][j], 1e-5) << "row " << i << " column " << j;
}

TEST(TGPColorMatrix, StartsAsIdentityAndDumpsFiveRows)
{
    TGPColorMatrix matrix;
    // The old entry must be gone after Dump, which therefore replaces the list's contents and does
    // not append.
    QStringList lines {"old"};
    matrix.Dump(lines);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "1.000   0.000   0.000   0.000   0.000");
    EXPECT_EQ(lines[4], "0.000   0.000   0.000   0.000   1.000");
}

TEST(TGPColorMatrix, SaturationZeroGivesTheWeightedGrey)
{
    TGPColorMatrix matrix;
    // The three weights, 0.3086, 0.6094 and 0.082, add up to 1, so white stays white and black
    // stays black.
    matrix.Saturation(0);
    ExpectMatrix(matrix.Matrix(),
                 {{0.3086f, 0.3086f, 0.3086f, 0, 0},
                  {0.6094f, 0.6094f, 0.6094f, 0, 0},
                  {0.082f, 0.082f, 0.082f, 0, 0},
                  {0, 0, 0, 1, 0},
                  {0, 0, 0, 0, 1}});
}

TEST(TGPColorMatrix, BrightnessActsBeforeContrast)
{
    TGPColorMatrix matrix;
    // Contrast is set first on purpose. The constant of 0.201 is 0.1 x 2 + 0.001, so the
    // brightness added by the later call is still multiplied by the contrast.
    matrix.Contrast(2);
    matrix.Brightness(0.1f);
    // (r + 0.1) x 2 + 0.001
    ExpectMatrix(matrix.Matrix(),
                 {{2, 0, 0, 0, 0},
                  {0, 2, 0, 0, 0},
                  {0, 0, 2, 0, 0},
                  {0, 0, 0, 1, 0},
                  {0.201f, 0.201f, 0.201f, 0, 1}});
}

TEST(TGPColorMatrix, GreyReplacesColouringAndResetClears)
{
    TGPColorMatrix matrix;
    // The bytes count as hundredths, with red in the highest of the three: 0xC8 = 200 gives 2.0,
    // 0x64 = 100 gives 1.0, 0x32 = 50 gives 0.5.
    matrix.Coloring(0x00C86432u); // gains 2.0, 1.0, 0.5
    ExpectMatrix(
        matrix.Matrix(),
        {{2, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 0.5f, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}});
    matrix.GrayScale(true);
    // Green's share in blue. It is 0 under the pure gains before, so this single entry shows that
    // the grey has taken over.
    EXPECT_NEAR(matrix.Matrix().m[1][2], 0.59f, 1e-6);
    matrix.Reset();
    // Zero offsets add nothing, so the matrix must still be the identity after the reset.
    matrix.SetColors(0, 0, 0);
    ExpectMatrix(
        matrix.Matrix(),
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}});
}

TEST(TGPColorMatrix, ColoringByHueTakesTheColoursFractions)
{
    struct Case
    {
        // Degrees for the hue; saturation and value are percentages, as 80 giving 0.8 shows.
        int32_t Hue;
        uint8_t Saturation, Value;
        float Red, Green, Blue;
    };
    // Hue 120 at full saturation is pure green; hue 30 lies half way from red to yellow;
    // saturation 0 leaves grey at the value; 360 counts as 0.
    for (const Case &c :
         {Case {120, 100, 100, 0, 1, 0}, Case {30, 100, 80, 0.8f, 0.4f, 0},
          Case {200, 0, 50, 0.5f, 0.5f, 0.5f}, Case {360, 50, 100, 1, 0.5f, 0.5f}}) {
        SCOPED_TRACE(c.Hue);
        TGPColorMatrix matrix;
        // White would mean gains of 2.55, so a product of both calls would stand out clearly
        // against the expected fractions.
        matrix.Coloring(0x00FFFFFFu); // replaced, not combined
        matrix.Coloring(c.Hue, c.Saturation, c.Value);
        ExpectMatrix(matrix.Matrix(),
                     {{c.Red, 0, 0, 0, 0},
                      {0, c.Green, 0, 0, 0},
                      {0, 0, c.Blue, 0, 0},
                      {0, 0, 0, 1, 0},
                      {0, 0, 0, 0, 1}});
    }
}

TEST(TGPColorMatrix, SetColorsReplacesEarlierColouring)
{
    TGPColorMatrix matrix;
    matrix.SetColorRed(0.5f);
    // Here the bytes are fractions of 255 and go into the constant row: 0x33 = 51 gives 0.2 and
    // 0xFF gives 1. Red is 0, so the 0.5 set before must disappear.
    matrix.SetColor(0x000033FFu);
    ExpectMatrix(
        matrix.Matrix(),
        {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0.2f, 1, 0, 1}});
}

TEST(TGPColorMatrix, CreateBitmapDrawsThroughTheMatrix)
{
    // A plain colour makes the position of the pixel read below irrelevant.
    TPixels source(10, 5, [](int, int) { return Px {200, 100, 50, 255}; });
    TGPColorMatrix matrix;
    matrix.Saturation(0);
    auto copy = matrix.CreateBitmap(&source.Bitmap, PixelFormat32bppARGB);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetWidth(), 10u);
    ARGB colour = 0;
    ASSERT_EQ(copy->GetPixel(4, 2, colour), Ok);
    // 0.3086 x 200 + 0.6094 x 100 + 0.082 x 50 = 126.76
    EXPECT_NEAR(int((colour >> 16) & 0xFF), 127, 1);
    // The tolerance of 1 allows for rounding while drawing, here of 126.76.
    EXPECT_NEAR(int((colour >> 8) & 0xFF), 127, 1);
    EXPECT_NEAR(int(colour & 0xFF), 127, 1);
}

TEST(TGPColorMatrix, ScaledCopyCoversTheLastColumnAndRow)
{
    TPixels source(100, 50, [](int, int) { return Px {255, 0, 0, 255}; });
    TGPColorMatrix matrix;
    auto copy = matrix.CreateBitmap(&source.Bitmap, 150, 100, PixelFormat32bppARGB);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetWidth(), 150u);
    EXPECT_EQ(copy->GetHeight(), 100u);
    ARGB colour = 0;
    // The bottom right pixel must be pure opaque red. If scaling mixed the edge with anything
    // outside the source, or stopped one pixel short, its alpha or red would drop.
    ASSERT_EQ(copy->GetPixel(149, 99, colour), Ok);
    EXPECT_EQ(colour, 0xFFFF0000u);
}

} // namespace
