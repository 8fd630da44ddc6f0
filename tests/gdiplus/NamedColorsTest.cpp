/*
 * Checks colour naming, brightness, mixing, random choice and HSV conversion with Google Test. The
 * table-driven cases put their rows in a struct, hand them to a fixture and compare each row in a
 * shared test body, while single tests cover behaviour that depends on state. That state outlives
 * a test: the application palette, the seed of TRandom and the list of colour names, which decides
 * how RandomColor draws. Tests that change the palette or free the list therefore put them back
 * before they end, and tests of random colours set the seed first.
 */
#include "gdiplus/NamedColors.h"

#include "base/Clock.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <set>

namespace opv {
namespace {

// One row expected at the same index in both lists. The components are in reading order, red
// first, whereas a TColor holds red in its lowest byte.
struct NameCase
{
    int index;
    const char *english;
    const char *german;
    uint8_t red, green, blue;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// NameCase. A failing row is then reported as, say, "50 Orange" instead of as raw bytes.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.index << " " << c.english;
}

class ColorNameTableTest : public ::testing::TestWithParam<NameCase>
{
};

// Rows from both ends of the list and the rows whose values differ from the web colours of
// the same English name.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    ColorNameTableTest,
    ::testing::Values(NameCase {0, "Black", "Schwarz", 0x00, 0x00, 0x00},
                      NameCase {6, "DarkGray", "Dunkelgrau", 0x55, 0x55, 0x55},
                      NameCase {11, "White", "Weiß", 0xFF, 0xFF, 0xFF},
                      NameCase {16, "MediumGray", "Mittleres Grau", 0xA9, 0xA9, 0xA9},
                      NameCase {20, "Red", "Rot", 0xFF, 0x00, 0x00},
                      NameCase {50, "Orange", "Orange", 0xFF, 0x80, 0x00},
                      NameCase {52, "LightOrange", "Hellorange", 0xFF, 0xA5, 0x00},
                      NameCase {66, "Burlywood", "Burlywood", 0xDE, 0xD8, 0x87},
                      NameCase {77, "LimeGreen", "Dunkeles Lindgrün", 0x32, 0xCD, 0x32},
                      NameCase {97, "MediumAquamarin", "Mittleres Aquamarin", 0x66, 0xCD, 0xAA},
                      NameCase {117, "RoyalBlue", "Königsblau", 0x41, 0x69, 0xE1},
                      NameCase {127, "Inidigo", "Inidigo", 0x4B, 0x00, 0x82},
                      NameCase {143, "MediumVioletRed", "Mittleres Violettrot", 0xC7, 0x15, 0x85}));

TEST_P(ColorNameTableTest, ListsHoldTheRowAtItsPlace)
{
    const NameCase &c = GetParam();
    // Packed by hand, so the table is checked without relying on MakeRGB. Orange with FF, 80, 00
    // becomes 0x0080FF.
    const TColor value = TColor(c.red) | (TColor(c.green) << 8) | (TColor(c.blue) << 16);
    EXPECT_EQ(GermanColorNames().at(c.index).Value, value);
    // The German names hold characters beyond ASCII, as in "Weiß", so the bytes are decoded as
    // UTF-8 explicitly.
    EXPECT_EQ(GermanColorNames().at(c.index).Name, QString::fromUtf8(c.german));
    EXPECT_EQ(EnglishColorNames().at(c.index).Value, value);
    EXPECT_EQ(EnglishColorNames().at(c.index).Name, QString::fromUtf8(c.english));
}

TEST_P(ColorNameTableTest, ColorNameFindsTheGermanName)
{
    const NameCase &c = GetParam();
    // With false as second argument a colour missing from the table would come back as "<Ohne
    // Namen>", not as hexadecimal text.
    EXPECT_EQ(ColorName(MakeRGB(c.red, c.green, c.blue), false), QString::fromUtf8(c.german));
}

TEST(NamedColorsTest, BothListsNameTheSameDistinctColoursInOrder)
{
    const QList<TColorEntry> &german = GermanColorNames();
    const QList<TColorEntry> &english = EnglishColorNames();
    // Asserted rather than expected: the loop below indexes both lists by the German size, so
    // unequal sizes must end the test here.
    ASSERT_EQ(german.size(), 144);
    ASSERT_EQ(english.size(), german.size());
    std::set<TColor> values;
    for (qsizetype i = 0; i < german.size(); ++i) {
        EXPECT_EQ(german[i].Value, english[i].Value) << i;
        // Every value is a plain RGB value, and each names one colour only.
        EXPECT_EQ(german[i].Value & ~0xFFFFFF, 0) << i;
        // The insertion reports false for a value already in the set, which is how a duplicate
        // colour shows up.
        EXPECT_TRUE(values.insert(german[i].Value).second) << i;
        // Each name leads back to its colour.
        EXPECT_EQ(ColorName(german[i].Value, false), german[i].Name) << i;
    }
}

struct SpecialNameCase
{
    TColor color;
    bool hexFallback;
    const char *name;
};

class ColorNameSpecialTest : public ::testing::TestWithParam<SpecialNameCase>
{
};

// clNone keeps its text although the hexadecimal form is asked for, and 0x030201 appears with both
// flags to show that the flag alone decides the text of an unnamed colour. In 0x00FF0A the low
// byte 0A is red, hence "#0AFF00".
INSTANTIATE_TEST_SUITE_P(
    Values,
    ColorNameSpecialTest,
    ::testing::Values(SpecialNameCase {clNone, true, "(keine)"},
                      SpecialNameCase {clDefault, false, "Automatisch"},
                      SpecialNameCase {0x030201, false, "<Ohne Namen>"},
                      // Two hexadecimal digits per channel, red first, never blank-padded.
                      SpecialNameCase {0x030201, true, "#010203"},
                      SpecialNameCase {0x00FF0A, true, "#0AFF00"},
                      SpecialNameCase {0xABCDEF, true, "#EFCDAB"}));

TEST_P(ColorNameSpecialTest, GivesTheFixedText)
{
    EXPECT_EQ(ColorName(GetParam().color, GetParam().hexFallback),
              QString::fromUtf8(GetParam().name));
}

TEST(NamedColorsTest, SystemColoursAreNamedByTheirCurrentValue)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    // This colour is in the table as "Himmelblau", so clWindow can be expected to give a name
    // although it is a system colour and not itself an RGB value.
    palette.setColor(QPalette::Base, QColor(0x87, 0xCE, 0xEB));
    QGuiApplication::setPalette(palette);
    const QString name = ColorName(clWindow, true);
    const int32_t brightness = ColorBrightness(clWindow);
    // The palette belongs to the whole application, so it is restored once both results are taken;
    // taking them later would read the old colour.
    QGuiApplication::setPalette(saved);
    EXPECT_EQ(name, QStringLiteral("Himmelblau"));
    EXPECT_EQ(brightness, ColorBrightness(MakeRGB(0x87, 0xCE, 0xEB)));
}

TEST(NamedColorsTest, BrightnessWeighsGreenMost)
{
    // The weights 77, 151 and 28 add up to 256, so white keeps 255. They must be summed before
    // dividing: the three truncated results below add up to only 253.
    EXPECT_EQ(ColorBrightness(MakeRGB(255, 255, 255)), 255);
    EXPECT_EQ(ColorBrightness(0), 0);
    EXPECT_EQ(ColorBrightness(MakeRGB(255, 0, 0)), 76); // 77 * 255 / 256
    EXPECT_EQ(ColorBrightness(MakeRGB(0, 255, 0)), 150); // 151 * 255 / 256
    EXPECT_EQ(ColorBrightness(MakeRGB(0, 0, 255)), 27); // 28 * 255 / 256
}

TEST(NamedColorsTest, MakeRGBPutsRedInTheLowByte)
{
    EXPECT_EQ(MakeRGB(0x12, 0x34, 0x56), 0x563412);
    // The largest component here is green, the middle byte, so neither end of the value can pass
    // for it.
    EXPECT_EQ(ColorMaxComponent(MakeRGB(0x12, 0x99, 0x56)), 0x99);
}

// The percentage is the share of b: 0 gives a and 100 gives b.
struct MixCase
{
    TColor a, b;
    int32_t percent;
    TColor expected;
};

class MixColorsTest : public ::testing::TestWithParam<MixCase>
{
};

// Results are rounded to the nearest whole number. At 25 percent from 0x0000FF to 0xFF0000, red
// falls to 255 - 63.75 = 191.25, or BF, and blue rises to 63.75, or 40. Halves are not symmetric:
// going down from 255 leaves just above 127.5 and gives 80, not 7F.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    MixColorsTest,
    ::testing::Values(MixCase {0x000000, 0xFFFFFF, 0, 0x000000},
                      MixCase {0x000000, 0xFFFFFF, 100, 0xFFFFFF},
                      // 2.55 as a 32-bit float lies just below 2.55: 50 steps stay below 127.5.
                      MixCase {0x000000, 0xFFFFFF, 50, 0x7F7F7F},
                      MixCase {0xFFFFFF, 0x000000, 50, 0x808080},
                      MixCase {0x0000FF, 0xFF0000, 25, 0x4000BF},
                      MixCase {0x102030, 0x102030, 70, 0x102030}));

TEST_P(MixColorsTest, MixesEachComponent)
{
    EXPECT_EQ(MixColors(GetParam().a, GetParam().b, GetParam().percent), GetParam().expected);
}

class RandomColorInRangeTest
    : public ::testing::TestWithParam<std::tuple<TRandomColorRange, int32_t, int32_t>>
{
};

// Each tuple holds a range with its lowest and highest brightness, both inclusive. The ranges
// overlap, so rcrBright also admits what rcrVeryBright does.
INSTANTIATE_TEST_SUITE_P(Ranges,
                         RandomColorInRangeTest,
                         ::testing::Values(std::make_tuple(rcrAll, 0, 255),
                                           std::make_tuple(rcrVeryBright, 192, 255),
                                           std::make_tuple(rcrBright, 128, 255),
                                           std::make_tuple(rcrMiddle, 64, 192),
                                           std::make_tuple(rcrDark, 0, 128),
                                           std::make_tuple(rcrVeryDark, 0, 64)));

TEST_P(RandomColorInRangeTest, StaysWithinTheLimitsAndAvoidsGreys)
{
    const auto [range, lowest, highest] = GetParam();
    TRandom::SetSeed(4711);
    for (int i = 0; i < 300; ++i) {
        const TColor color = RandomColorInRange(range, false);
        const int32_t brightness = ColorBrightness(color);
        ASSERT_GE(brightness, lowest);
        ASSERT_LE(brightness, highest);
        const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
        // Each pair of components must differ by more than 32, which keeps out greys and colours
        // close to them.
        ASSERT_GT(std::abs(r - g), 32);
        ASSERT_GT(std::abs(g - b), 32);
        ASSERT_GT(std::abs(r - b), 32);
        ASSERT_NE(r, 255); // components are drawn from 0 to 254
    }
}

TEST(NamedColorsTest, RandomColorInRangeRepeatsWithTheSeed)
{
    TRandom::SetSeed(99);
    const TColor first = RandomColorInRange(rcrMiddle, true);
    // The first draw has moved the generator on, so the same seed must be set again to get the
    // same colour.
    TRandom::SetSeed(99);
    EXPECT_EQ(RandomColorInRange(rcrMiddle, true), first);
}

TEST(NamedColorsTest, RandomColorTakesNamedColoursWhileTheListExists)
{
    InitGermanColorNames();
    TRandom::SetSeed(1234);
    for (int i = 0; i < 200; ++i) {
        const TColor color = RandomColor(100);
        ASSERT_GE(ColorBrightness(color), 100);
        // White would meet the minimum with its brightness of 255, yet it must not be drawn.
        ASSERT_NE(color, 0xFFFFFF);
        ASSERT_NE(ColorName(color, false), QStringLiteral("<Ohne Namen>"));
    }
}

TEST(NamedColorsTest, RandomColorWithoutListDrawsComponents)
{
    FreeColorNames();
    TRandom::SetSeed(1234);
    // A colour drawn from components may happen to match a named one, so a single unnamed colour
    // among the draws is enough.
    bool unnamedSeen = false;
    for (int i = 0; i < 50; ++i) {
        const TColor color = RandomColor(60);
        ASSERT_GE(ColorBrightness(color), 60);
        // ColorName makes the list again: free it so the next draw is from components.
        unnamedSeen = unnamedSeen || ColorName(color, false) == QStringLiteral("<Ohne Namen>");
        // Once an unnamed colour is seen, the short circuit above skips ColorName and no list is
        // made, so this call must also cope with a list already freed.
        FreeColorNames();
    }
    EXPECT_TRUE(unnamedSeen);
    InitGermanColorNames();
}

TEST(NamedColorsTest, RandomColorEndsForAnUnreachableMinimum)
{
    TRandom::SetSeed(7);
    InitGermanColorNames();
    // No colour is brighter than 255, so a minimum of 1000 cannot be met; the call must still
    // return, with a colour near the top.
    EXPECT_GE(ColorBrightness(RandomColor(1000)), 250);
    FreeColorNames();
    // Components reach 254 at most, and a brightness of 254 needs all three there: 256 * 254 /
    // 256.
    EXPECT_EQ(ColorBrightness(RandomColor(1000)), 254);
    InitGermanColorNames();
}

TEST(NamedColorsTest, RandomColorRangesCarryTheirOrdinals)
{
    // The list starts with a foreign entry; the size of 6 afterwards shows that filling replaces
    // the content instead of appending.
    QList<TTextObject> strings {{QStringLiteral("alt"), 9}};
    FillRandomColorRanges(strings);
    ASSERT_EQ(strings.size(), 6);
    EXPECT_EQ(strings[0], TTextObject(QStringLiteral("Alle möglichen Farben"), 0));
    EXPECT_EQ(strings[3],
              TTextObject(QStringLiteral("nur Farben mit mittlerer Helligkeit"), rcrMiddle));
    EXPECT_EQ(strings[5], TTextObject(QStringLiteral("nur sehr dunkle Farben"), 5));
}

// Byte scale: hue 255 is a full turn, so 0, 42.5, 85, 127.5, 170, 212.5 are the sector starts.
struct ByteHSVCase
{
    uint8_t h, s, v;
    uint8_t red, green, blue;
};

class HSVToRGBTest : public ::testing::TestWithParam<ByteHSVCase>
{
};

// With saturation 0 the value goes to all three components. Byte 128 is 180.7 degrees, just past
// cyan, so green has begun to fall to 252. Saturation 128 leaves 255 * (1 - 128 / 255) = 127 in
// the weaker components.
INSTANTIATE_TEST_SUITE_P(
    Corners,
    HSVToRGBTest,
    ::testing::Values(ByteHSVCase {0, 0, 200, 200, 200, 200},
                      ByteHSVCase {0, 255, 255, 255, 0, 0},
                      ByteHSVCase {255, 255, 255, 255, 0, 0}, // a full turn is red again
                      ByteHSVCase {85, 255, 255, 0, 255, 0},
                      ByteHSVCase {170, 255, 255, 0, 0, 255},
                      ByteHSVCase {0, 255, 0, 0, 0, 0},
                      // Byte 43 is 60.7 degrees, just past yellow: q = 255 * (1 - 0.0118) = 252.
                      ByteHSVCase {43, 255, 255, 252, 255, 0},
                      ByteHSVCase {128, 255, 255, 0, 252, 255},
                      ByteHSVCase {0, 128, 255, 255, 127, 127}));

TEST_P(HSVToRGBTest, GivesTheSectorColour)
{
    const ByteHSVCase &c = GetParam();
    // No row expects 1, so a component left unwritten is noticed.
    uint8_t red = 1, green = 1, blue = 1;
    HSVToRGB(c.h, c.s, c.v, red, green, blue);
    EXPECT_EQ(red, c.red);
    EXPECT_EQ(green, c.green);
    EXPECT_EQ(blue, c.blue);
    EXPECT_EQ(HSVToColor(c.h, c.s, c.v), MakeRGB(c.red, c.green, c.blue));
}

// The eight corners of the RGB cube and a few points between, with their hue in degrees and
// saturation and value in percent.
struct CornerCase
{
    uint8_t red, green, blue;
    int32_t hue;
    uint8_t saturation, value;
};

class RGBToHSVTest : public ::testing::TestWithParam<CornerCase>
{
};

// Greys and black have no hue of their own and give 0. Hue is rounded before the full turn is
// folded back: 255, 0, 3 lies at 359.29 degrees and stays 359, while 359.76 would round to 360 and
// becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cube,
    RGBToHSVTest,
    ::testing::Values(CornerCase {0, 0, 0, 0, 0, 0},
                      CornerCase {255, 255, 255, 0, 0, 100},
                      CornerCase {255, 0, 0, 0, 100, 100},
                      CornerCase {255, 255, 0, 60, 100, 100},
                      CornerCase {0, 255, 0, 120, 100, 100},
                      CornerCase {0, 255, 255, 180, 100, 100},
                      CornerCase {0, 0, 255, 240, 100, 100},
                      CornerCase {255, 0, 255, 300, 100, 100},
                      CornerCase {128, 128, 128, 0, 0, 50},
                      CornerCase {128, 0, 0, 0, 100, 50},
                      CornerCase {255, 128, 0, 30, 100, 100},
                      // Just towards blue of red: 359.76 degrees is a full turn, hue 0.
                      CornerCase {255, 0, 1, 0, 100, 100},
                      CornerCase {255, 0, 3, 359, 100, 100}));

TEST_P(RGBToHSVTest, GivesDegreesAndPercent)
{
    const CornerCase &c = GetParam();
    // These starting values lie outside what the rows expect, so an output left unwritten fails.
    int32_t hue = -1;
    uint8_t saturation = 255, value = 255;
    RGBToHSV(c.red, c.green, c.blue, hue, saturation, value);
    EXPECT_EQ(hue, c.hue);
    EXPECT_EQ(saturation, c.saturation);
    EXPECT_EQ(value, c.value);
}

TEST(NamedColorsTest, HSVToRGBFloatKeepsWithinTheCube)
{
    // Hue wraps while percentages are limited: 480 degrees is 120, pure green, and 200 and 250
    // percent count as 100.
    float red = -1, green = -1, blue = -1;
    // A hue beyond a full turn and percentages beyond 100.
    HSVToRGBFloat(480, 200, 250, red, green, blue);
    EXPECT_FLOAT_EQ(red, 0.0f);
    EXPECT_FLOAT_EQ(green, 1.0f);
    EXPECT_FLOAT_EQ(blue, 0.0f);
    // A negative hue wraps upward: -60 is 300 degrees, magenta, here at half value.
    HSVToRGBFloat(-60, 100, 50, red, green, blue);
    EXPECT_FLOAT_EQ(red, 0.5f);
    EXPECT_FLOAT_EQ(green, 0.0f);
    EXPECT_FLOAT_EQ(blue, 0.5f);
}

} // namespace
} // namespace opv
