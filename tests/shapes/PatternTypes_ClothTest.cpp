/*
 * Checks the vichy and tartan cloth patterns in three ways: the bytes they are stored as, the
 * repeating texture they build and the pixels they draw. The stream tests write a pattern with
 * PatternBytes, read it back with PatternLoaded and compare the bytes. The drawing tests change
 * fields, call CreateTexture so that the texture follows them, and then look at single pixels of
 * the image from ClothDrawn. The last two tests feed in extreme values, which must still draw, and
 * broken streams, which must be refused with a read error.
 */
#include "shapes/PatternTypes.h"

#include "PatternTestSupport.h"
#include "base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::PatternBytes;
using test::PatternLoaded;

class ClothTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for every test, so this registration runs many times in one
    // process and has to bear repetition.
    ClothTest() { RegisterPatternKinds(); }
};

// Makes a stripe with its own width and following gap. The caller owns it until AddStripeH,
// AddStripeV or SetStripeH takes it over.
std::unique_ptr<TPatternWebStripe> WebStripe(ARGB Colour, float Size, float Gap)
{
    auto stripe = std::make_unique<TPatternWebStripe>(Colour);
    stripe->FSize = Size;
    stripe->FGap = Gap;
    return stripe;
}

// The pattern drawn at one pixel per unit over a white area of the given size.
QImage ClothDrawn(TPatternBasic &Pattern, int Width, int Height)
{
    test::TPixelSurface surface(Width, Height);
    Pattern.Draw(&surface.Graphics(), TGPRectF {0, 0, float(Width), float(Height)});
    // copy() makes a deep copy, so the returned image does not depend on the surface, which is
    // destroyed on return.
    return surface.Image().copy();
}

TEST_F(ClothTest, DefaultAndChangedPatternsRoundTripByteForByte)
{
    auto vichy = std::make_unique<TPatternVichy>();
    vichy->FVichyMuster = pvmKarosNurVert;
    vichy->FHatchStyle = 12;
    vichy->AddStripeH(WebStripe(0xFF102030u, 7.5f, 0.25f));
    vichy->AddStripeV(WebStripe(0x01FFFFFFu, 3, 4));
    // Swaps the default stripe with the one just added, so that the order of the list has to
    // survive the stream too.
    vichy->ExchangeV(0, 1);
    vichy->FAngle = -33;
    vichy->FSameSizesH = true;
    vichy->FStripeSizeV = 12;
    vichy->FSameGapsV = true;
    vichy->FStripeGapH = 0;
    vichy->FStartGapH = true;
    vichy->FStartGapV = true;
    vichy->FOpaque = true;
    auto tartan = std::make_unique<TPatternTartan>();
    tartan->FHatchStyle = 5;
    tartan->FAngle = 45;
    tartan->FOpaque = true;
    // The default tartan has two bands; this copy of the last one becomes index 2, which the next
    // lines rely on.
    tartan->AddBand(std::make_unique<TPatternTartanBand>(*tartan->LastBand(), 0xFFFF0000u));
    tartan->Bands(2)->FSize = 60;
    tartan->Bands(2)->FOverlap = 0.5f;
    // Band 0 keeps one of its two stripes and band 1 none, so the stream must carry unlike stripe
    // counts, zero among them.
    tartan->Bands(0)->DeleteStripe(0);
    tartan->Bands(1)->ClearStripes();
    tartan->Exchange(0, 2);
    std::vector<std::pair<TPatternPtr, TPatternPtr>> cases;
    cases.emplace_back(TPatternPtr(new TPatternVichy()), TPatternPtr(vichy.release()));
    cases.emplace_back(TPatternPtr(new TPatternTartan()), TPatternPtr(tartan.release()));
    for (const auto &[byDefault, changed] : cases) {
        for (const TPatternBasic *pattern : {byDefault.get(), changed.get()}) {
            const QByteArray bytes = PatternBytes(*pattern);
            TPatternPtr read = PatternLoaded(bytes);
            ASSERT_EQ(read->PatternType(), pattern->PatternType());
            EXPECT_EQ(PatternBytes(*read), bytes) << int(pattern->PatternType());
            // Cloning the pattern that was read, not the source, tests both steps in a chain: a
            // value lost in either one changes the bytes.
            EXPECT_EQ(PatternBytes(*read->Clone()), bytes) << int(pattern->PatternType());
        }
        // Guards the test itself: if the changes above did not reach the stream, the round trip
        // would prove nothing about them.
        EXPECT_NE(PatternBytes(*byDefault), PatternBytes(*changed));
        EXPECT_FALSE(byDefault->CanPatternFill());
    }
    // A copy of another kind is the default.
    const TPatternThreads other;
    EXPECT_EQ(PatternBytes(TPatternVichy(other)), PatternBytes(TPatternVichy()));
    EXPECT_EQ(PatternBytes(TPatternTartan(other)), PatternBytes(TPatternTartan()));
}

TEST_F(ClothTest, TheStreamsHoldTheValuesInTheirOrder)
{
    // One stripe as stored: colour, size, gap. The colour is widened to 64 bits from an unsigned
    // value, so 0x80008000 stays positive; as a 32-bit integer it would turn negative.
    const QByteArray webStripe = test::Written([](TWriter &w) {
        w.WriteInteger(int64_t(0x80008000u));
        w.WriteFloat(50);
        w.WriteFloat(50);
    });
    const QByteArray vichy = test::Written([](TWriter &w) {
        w.WriteInteger(int32_t(ptVichy));
        w.WriteBoolean(false);
        w.WriteInteger(int32_t(pvmKaros));
        w.WriteInteger(53);
    });
    const QByteArray vichyTail = test::Written([](TWriter &w) {
        w.WriteFloat(0);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteFloat(10);
        w.WriteFloat(10);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteFloat(10);
        w.WriteFloat(10);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        w.WriteBoolean(false);
    });
    const QByteArray one = test::Written([](TWriter &w) { w.WriteInteger(1); });
    // Each of the two stripe lists is led by its count, here 1, and the values common to the whole
    // cloth follow after both lists.
    EXPECT_EQ(PatternBytes(TPatternVichy()), vichy + one + webStripe + one + webStripe + vichyTail);

    // A band stores its colour, size and overlap, then its stripe count and the stripes. The two
    // default stripes differ only in their position, 0.4 and 0.6.
    const auto band = [](ARGB colour) {
        return test::Written([&](TWriter &w) {
            w.WriteInteger(int64_t(colour));
            w.WriteFloat(100);
            w.WriteFloat(0.1f);
            w.WriteInteger(2);
            for (float position : {0.4f, 0.6f}) {
                w.WriteInteger(int64_t(0x90FFFFFFu));
                w.WriteFloat(1);
                w.WriteFloat(position);
            }
        });
    };
    const QByteArray tartan = test::Written([](TWriter &w) {
        w.WriteInteger(int32_t(ptTartan));
        w.WriteBoolean(false);
        w.WriteInteger(53);
        w.WriteFloat(0);
        w.WriteBoolean(false);
        // The band count comes last in the head, directly before the bands themselves.
        w.WriteInteger(2);
    });
    EXPECT_EQ(PatternBytes(TPatternTartan()), tartan + band(0x90008000u) + band(0x900000FFu));
}

// One stripe of 50 and a gap of 50 each way, half-transparent green: checks of 100 x 100 whose
// crossings are darker, repeating from the area's corner.
TEST_F(ClothTest, DefaultVichyIsAHundredSquareGinghamCheck)
{
    TPatternVichy vichy;
    EXPECT_EQ(vichy.Texture().FWidth, 100);
    EXPECT_EQ(vichy.Texture().FHeight, 100);
    const QImage image = ClothDrawn(vichy, 300, 200);
    // The samples lie in the middle of the four 50 x 50 fields of one check, 25 pixels from the
    // nearest edge, so that smoothing at the edges cannot reach them.
    const QRgb crossing = image.pixel(25, 25);
    const QRgb row = image.pixel(75, 25);
    const QRgb column = image.pixel(25, 75);
    EXPECT_EQ(image.pixel(75, 75), 0xFFFFFFFFu);
    // Green 0x008000 at alpha 0x80 over white: red falls from 255 to 127 (7F), green becomes 64 +
    // 127 = 191 (BF). The crossing gets the same layer twice: red 63 (3F), green 64 + 95 = 159
    // (9F). The tolerances allow for rounding in the blending.
    EXPECT_TRUE(test::ColourNear(row, 0xFF7FBF7Fu, 6)) << std::hex << row;
    EXPECT_TRUE(test::ColourNear(column, row, 2));
    EXPECT_TRUE(test::ColourNear(crossing, 0xFF3F9F3Fu, 8)) << std::hex << crossing;
    for (const QPoint &offset : {QPoint(100, 0), QPoint(0, 100), QPoint(200, 100)}) {
        // Reading a pixel outside the image gives no usable value, so the farthest sample is
        // checked first: 75 + 200 = 275 lies within 300, and 75 + 100 = 175 within 200.
        ASSERT_TRUE(image.valid(QPoint(75, 75) + offset));
        EXPECT_EQ(image.pixel(QPoint(25, 25) + offset), crossing);
        EXPECT_EQ(image.pixel(QPoint(75, 75) + offset), 0xFFFFFFFFu);
    }
}

// Checks of the vertical set only: the horizontal set makes no difference.
TEST_F(ClothTest, ChecksOfTheVerticalSetIgnoreTheHorizontalSet)
{
    const auto make = [](bool moreHorizontal) {
        auto vichy = std::make_unique<TPatternVichy>();
        vichy->FVichyMuster = pvmKarosNurVert;
        vichy->FOpaque = true;
        vichy->AddStripeV(WebStripe(0xFF0000FFu, 10, 30));
        if (moreHorizontal) {
            vichy->AddStripeH(WebStripe(0xFFFF0000u, 5, 5));
            vichy->AddStripeH(WebStripe(0xFF00FF00u, 15, 1));
        }
        // Called after the last change, so that the texture is built from the final stripes and
        // settings.
        vichy->CreateTexture();
        return vichy;
    };
    auto plain = make(false);
    auto more = make(true);
    // The vertical set measures 50 + 50 + 10 + 30 = 140 and gives both width and height. The
    // longer horizontal set would measure 100 + 10 + 16 = 126, so a height of 140 shows that it is
    // left out.
    EXPECT_EQ(plain->Texture().FWidth, 140);
    EXPECT_EQ(more->Texture().FHeight, 140);
    EXPECT_EQ(ClothDrawn(*plain, 300, 300), ClothDrawn(*more, 300, 300));
}

// Where the first stripe of a set begins: after the common gap when all gaps are the same, after
// the first stripe's own gap otherwise, at the start without a start gap.
TEST_F(ClothTest, TheStartGapIsTheCommonOrTheFirstStripesGap)
{
    struct Case
    {
        bool SameGaps;
        bool StartGap;
        // Stripe plus the gap in force: 20 + 10 = 30 with the common gap, 20 + 50 = 70 with the
        // stripe's own.
        int Repeat;
        // The start gap less the one unit by which the cloth starts early: 10 - 1 = 9 or 50 - 1 =
        // 49. Without a start gap the stripe already covers row 0.
        int FirstColouredRow;
    };
    // Stripe 20 wide with a gap of 50; the common gap is 10; the cloth starts one unit early.
    for (const Case &c : {Case {true, true, 30, 9}, Case {false, true, 70, 49},
                          Case {true, false, 30, 0}, Case {false, false, 70, 0}}) {
        TPatternVichy vichy;
        vichy.FVichyMuster = pvmHorzStreifen;
        vichy.FOpaque = true;
        // Replaces the default stripe instead of adding to it, so that the repeat consists of this
        // one stripe and its gap.
        vichy.SetStripeH(0, WebStripe(0xFF0000FFu, 20, 50));
        vichy.FSameGapsH = c.SameGaps;
        vichy.FStripeGapH = 10;
        vichy.FStartGapH = c.StartGap;
        vichy.CreateTexture();
        EXPECT_EQ(vichy.Texture().FHeight, c.Repeat);
        const QImage image = ClothDrawn(vichy, 60, 120);
        // The first row at least half blue; stripe edges on whole units cover half pixels.
        int first = -1;
        // Red measures the cover: 255 on bare white, 0 under full blue, about 128 where an edge
        // crosses the middle of a row. The 120 rows hold more than one repeat of the longest case,
        // 70.
        for (int y = 0; y < 120 && first < 0; ++y)
            if (qRed(image.pixel(30, y)) <= 128)
                first = y;
        EXPECT_NEAR(first, c.FirstColouredRow, 2) << c.SameGaps << c.StartGap;
    }
}

// Two bands of 100 overlapping by a tenth advance 90 each: a repeat of 180.
TEST_F(ClothTest, DefaultTartanRepeatsAfterTwoAdvances)
{
    TPatternTartan tartan;
    ASSERT_EQ(tartan.Count(), 2);
    EXPECT_NEAR(tartan.Bands(0)->Delta(), 90, 1e-4);
    EXPECT_EQ(tartan.Texture().FWidth, 180);
    EXPECT_EQ(tartan.Texture().FHeight, 180);
    const QImage image = ClothDrawn(tartan, 400, 400);
    for (const QPoint &point : {QPoint(20, 80), QPoint(100, 100), QPoint(3, 170)})
        EXPECT_EQ(image.pixel(point), image.pixel(point + QPoint(180, 180)));
    // The white stripes of the first band lighten it: in the repeat it starts again at 129, its
    // stripes lie at 168.6 and 188.4.
    int lightest = 0;
    // A stripe starts at 129 + 0.4 x (100 - 1) = 168.6 and is one unit wide, so it is split
    // between two pixels. The search therefore takes the lightest of several columns. Column 160
    // lies in the same band but clear of both stripes and serves as the comparison.
    for (int x = 166; x <= 172; ++x)
        lightest = std::max(lightest, qRed(image.pixel(x, 130)));
    EXPECT_GT(lightest, qRed(image.pixel(160, 130)) + 20);
}

// With the 50 percent hatch the column bands take the back pixels and the row bands the fore
// pixels of one checkerboard, so a crossing shows both colours pixel by pixel.
TEST_F(ClothTest, HatchedBandsInterleaveAtACrossing)
{
    TPatternTartan tartan;
    tartan.FHatchStyle = 12;
    tartan.FOpaque = true;
    // Without the light stripes only the two band colours are left, which lets the pixels be
    // compared exactly.
    tartan.Bands(0)->ClearStripes();
    tartan.Bands(1)->ClearStripes();
    tartan.Bands(0)->FColor = 0xFFFF0000u;
    tartan.Bands(1)->FColor = 0xFF0000FFu;
    tartan.CreateTexture();
    const QImage image = ClothDrawn(tartan, 200, 200);
    // Column band 0 covers x from -51 to 49, row band 1 y from 39 to 139.
    int red = 0, blue = 0;
    // The block lies at one crossing only: the next column band starts at x = 39, and no other row
    // band reaches y = 80 to 83. Of its 16 pixels the hatch gives 8 to each band.
    for (int y = 80; y < 84; ++y) {
        for (int x = 20; x < 24; ++x) {
            const QRgb pixel = image.pixel(x, y);
            red += pixel == 0xFFFF0000u ? 1 : 0;
            blue += pixel == 0xFF0000FFu ? 1 : 0;
            // The counts alone would also accept a block split into two halves; unlike neighbours
            // along each row rule that out. The first column is skipped because its left neighbour
            // lies outside the block.
            if (x > 20) {
                EXPECT_NE(pixel, image.pixel(x - 1, y)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(red, 8);
    EXPECT_EQ(blue, 8);
}

// A turned cloth still covers the corners of the area.
TEST_F(ClothTest, ATurnedClothCoversTheWholeArea)
{
    TPatternVichy vichy;
    vichy.FVichyMuster = pvmHorzStreifen;
    vichy.FOpaque = true;
    // Both stripes have no gap, so the cloth itself shows no white. A white corner could only come
    // from a place the turned cloth did not reach.
    vichy.SetStripeH(0, WebStripe(0xFF0000FFu, 10, 0));
    vichy.AddStripeH(WebStripe(0xFFFF0000u, 10, 0));
    vichy.FAngle = 30;
    vichy.CreateTexture();
    const QImage image = ClothDrawn(vichy, 120, 80);
    for (const QPoint &corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79)})
        EXPECT_NE(image.pixel(corner), 0xFFFFFFFFu) << corner.x() << "," << corner.y();
}

// Values no page offers: each draws and returns; a repeat without extent draws nothing, one too
// large to keep is kept on a coarser map.
TEST_F(ClothTest, DegenerateValuesDrawAndReturn)
{
    struct Case
    {
        const char *Name;
        std::function<TPatternPtr()> Make;
        // Whether the texture is expected to have a brush.
        bool Texture;
    };
    // Returns a factory, so the pattern is built when its case runs and not when the table is
    // filled. The change is captured by value because the factory outlives this call.
    const auto vichyWith = [](std::function<void(TPatternVichy &)> change) {
        return [change] {
            auto vichy = std::make_unique<TPatternVichy>();
            change(*vichy);
            vichy->CreateTexture();
            return TPatternPtr(vichy.release());
        };
    };
    const auto tartanWith = [](std::function<void(TPatternTartan &)> change) {
        return [change] {
            auto tartan = std::make_unique<TPatternTartan>();
            change(*tartan);
            tartan->CreateTexture();
            return TPatternPtr(tartan.release());
        };
    };
    // The sign of the repeat decides the expected result. A vichy stripe advances by size plus
    // gap: 50 - 80 = -30 gives no texture. A tartan band advances by size x (1 - overlap): an
    // overlap of 3 gives 100 x -2 = -200, which the other band's 90 cannot make up for. A zero,
    // negative or undefined repeat ends without a brush.
    const Case cases[] = {
        {"no horizontal stripes", vichyWith([](TPatternVichy &v) { v.DeleteStripeH(0); }), false},
        {"no vertical stripes, only rows drawn", vichyWith([](TPatternVichy &v) {
             // An empty set matters only where it is drawn; with the rows alone the horizontal set
             // suffices.
             v.DeleteStripeV(0);
             v.FVichyMuster = pvmHorzStreifen;
         }),
         true},
        {"zero repeat",
         vichyWith([](TPatternVichy &v) { v.StripesH(0)->FSize = v.StripesH(0)->FGap = 0; }),
         false},
        {"negative repeat", vichyWith([](TPatternVichy &v) { v.StripesV(0)->FGap = -80; }), false},
        {"size not a number",
         vichyWith([](TPatternVichy &v) { v.StripesH(0)->FSize = std::nanf(""); }), false},
        {"stripe going back", vichyWith([](TPatternVichy &v) {
             // The stripe runs backwards, but the set still advances by 50 + 50 - 30 = 70, so
             // there is a texture.
             v.AddStripeH(WebStripe(0xFF000000u, -30, 0));
             v.FVichyMuster = pvmKarosNurHorz;
         }),
         true},
        {"tiny stripes", vichyWith([](TPatternVichy &v) {
             v.StripesV(0)->FSize = 1e-6f;
             v.StripesV(0)->FGap = 1;
         }),
         true},
        {"angle not a number", vichyWith([](TPatternVichy &v) { v.FAngle = INFINITY; }), true},
        {"no bands", tartanWith([](TPatternTartan &t) {
             t.DeleteBand(0);
             // The same index again, since the second band has moved up to 0.
             t.DeleteBand(0);
         }),
         false},
        {"full overlap",
         tartanWith([](TPatternTartan &t) { t.Bands(0)->FOverlap = t.Bands(1)->FOverlap = 1; }),
         false},
        {"band going back", tartanWith([](TPatternTartan &t) { t.Bands(0)->FOverlap = 3; }), false},
        {"many stripes", tartanWith([](TPatternTartan &t) {
             for (int i = 0; i < 1000; ++i)
                 t.Bands(0)->AddStripe(std::make_unique<TPatternTartanStripe>(0xFF000000u));
         }),
         true},
    };
    for (const Case &c : cases) {
        TPatternPtr pattern = c.Make();
        // The pattern read back gets no CreateTexture call here, so loading has to leave it with
        // the same texture state as the original.
        TPatternPtr read = PatternLoaded(PatternBytes(*pattern));
        for (TPatternBasic *each : {pattern.get(), read.get()}) {
            // The cast is unchecked, so the stored kind must decide which class is used.
            const TClothTexture &texture = each->PatternType() == ptVichy
                ? static_cast<TPatternVichy *>(each)->Texture()
                : static_cast<TPatternTartan *>(each)->Texture();
            EXPECT_EQ(texture.FBrush != nullptr, c.Texture) << c.Name;
            const QImage image = ClothDrawn(*each, 40, 40);
            if (!c.Texture) {
                EXPECT_EQ(image.pixel(20, 20), 0xFFFFFFFFu) << c.Name;
            }
        }
    }
    // A repeat of 2 x 2 metres is kept on a map of at most the pixels allowed.
    TPatternVichy large;
    large.StripesH(0)->FSize = large.StripesH(0)->FGap = 10000;
    large.StripesV(0)->FSize = large.StripesV(0)->FGap = 10000;
    large.CreateTexture();
    // The width in units stays 10000 + 10000 = 20000; only the pixel map behind it is made
    // smaller. The product below is taken in 64 bits so that it cannot overflow.
    EXPECT_EQ(large.Texture().FWidth, 20000);
    EXPECT_LE(int64_t(large.Texture().FPixelWidth) * large.Texture().FPixelHeight,
              TClothTexture::MaxPixels);
    const QImage image = ClothDrawn(large, 100, 100);
    EXPECT_TRUE(test::ColourNear(image.pixel(50, 50), 0xFF3F9F3Fu, 10));
}

TEST_F(ClothTest, DamagedStreamsRaiseReadErrors)
{
    // Cuts a valid stream at every length from one byte to one short of its end. Each stump must
    // raise the error and never yield a half-filled pattern.
    for (const QByteArray &bytes : {PatternBytes(TPatternVichy()), PatternBytes(TPatternTartan())})
        for (int length = 1; length < bytes.size(); ++length)
            EXPECT_THROW(PatternLoaded(bytes.left(length)), EReadError) << length;
    // The streams below stop right after the bad value, so running out of data could raise the
    // same exception. Comparing the message shows that the value itself was refused.
    const auto expectRefused = [](const QByteArray &bytes) {
        try {
            PatternLoaded(bytes);
            ADD_FAILURE() << "no read error";
        } catch (const EReadError &error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Ungültiger Eigenschaftswert"));
        }
    };
    const auto head = [](TPatternType kind) {
        return test::Written([&](TWriter &w) {
            w.WriteInteger(int32_t(kind));
            w.WriteBoolean(false);
        });
    };
    const auto values = [](std::initializer_list<int32_t> list) {
        return test::Written([&](TWriter &w) {
            for (int32_t value : list)
                w.WriteInteger(value);
        });
    };
    expectRefused(head(ptVichy) + values({5, 53}));
    expectRefused(head(ptVichy) + values({-1, 53}));
    // 53 is accepted, as the default stream holds it at this place; 54 is not.
    expectRefused(head(ptVichy) + values({0, 54}));
    // The third integer is the count of the first stripe list. Too large a count is refused like a
    // negative one.
    expectRefused(head(ptVichy) + values({0, 0, 1000000}));
    expectRefused(head(ptVichy) + values({0, 0, -1}));
    expectRefused(head(ptTartan) + values({-1}));
    // The values before the last are valid, so that reading gets as far as the band count.
    expectRefused(head(ptTartan) + values({0}) + test::Written([](TWriter &w) {
                      w.WriteFloat(0);
                      w.WriteBoolean(false);
                      w.WriteInteger(100000);
                  }));
}

} // namespace
} // namespace opv
