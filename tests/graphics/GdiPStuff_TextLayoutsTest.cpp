/*
 * Checks where the text layouts of the graphics classes put their lines, glyphs and markers: word
 * breaks, text on rings, circular text, colour and hatched legends, mixed fonts and text blocks.
 * Most drawing tests paint on a surface measured in tenths of a millimetre, find the ink of one
 * colour and compare its edges with positions worked out from font measurements. Giving each piece
 * its own colour is what lets a test tell the pieces apart. The ring and block tests look at the
 * returned lines and positions instead, and some tests look at the bounds of a path.
 */
#include "graphics/GdiPStuff_Text.h"

#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include "SurfaceTestSupport.h"
#include "support/Colours.h"
#include "support/TrueTypeTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace opv {
namespace {

using test::Black;
using test::Blue;
using test::Green;
using test::Red;

using test::InkBottom;
using test::InkCenterX;
using test::InkLeft;
using test::InkRight;
using test::InkTop;
using test::PixelTolerance;
using test::TenthMillimetreSurface;

// A fourth marker colour beside red, green and blue. It must differ from every other colour in a
// test, since the ink is looked up by colour.
constexpr ARGB Magenta = 0xFFFF00FFu;
// Cast to HatchStyle for the hatched legends, whose tests find each marker by its foreground
// colour.
constexpr int32_t SolidHatch = 53;

// Both types hold alpha, red, green and blue in the same order, so the cast changes only the type.
QRgb Rgb(ARGB colour)
{
    return static_cast<QRgb>(colour);
}

// Lengths of a line of Arial (Liberation Sans) in world units, from the font file.
struct SansLine
{
    // Reads the font tables directly, so the expected positions do not depend on the measuring
    // methods under test.
    explicit SansLine(double points)
    {
        const test::TrueTypeTables tables(QString::fromLatin1(test::LiberationSansPath));
        // A point is 1/72 inch and an inch has 254 units, so 20 points give an em of about 70.6
        // units. Dividing by the units per em turns font-file lengths into world units.
        const double scale = points * 254.0 / 72.0 / tables.UnitsPerEm();
        ascent = scale * tables.WinAscent();
        capHeight = scale * tables.CapHeight();
        // The distance from line to line: ascent, descent and the extra gap. Taking the ascent
        // away leaves what lies below the baseline, as the circular text test uses it.
        lineSpacing = scale * (tables.WinAscent() + tables.WinDescent() + tables.HheaLineGap());
    }
    double ascent = 0;
    double capHeight = 0;
    double lineSpacing = 0;
};

// ---------------------------------------------------------------------------------------------
// Word breaks and lines on rings

struct BreakCase
{
    const char *line;
    // The number of characters that stay on the line; 0 means that no break was found.
    int32_t keep;
};

class LastWordBreakTest : public ::testing::TestWithParam<BreakCase>
{
};

TEST_P(LastWordBreakTest, KeepsUpToTheLastBreak)
{
    // Counts are in QString characters, not UTF-8 bytes: the euro sign takes three bytes in the
    // literal but counts as one. "ab€cd" gives 2 because the sign moves on, "ab°cd" gives 3
    // because the degree sign stays.
    EXPECT_EQ(LastWordBreak(QString::fromUtf8(GetParam().line)), GetParam().keep);
}

INSTANTIATE_TEST_SUITE_P(
    Characters,
    LastWordBreakTest,
    ::testing::Values(BreakCase {"ab-cd", 3}, // a hyphen stays at the line's end
                      BreakCase {"ab(cd", 2}, // an opening parenthesis moves on
                      BreakCase {"abcde", 0},
                      BreakCase {"ab cd", 2}, // the space is dropped
                      BreakCase {"a b-cd", 4}, // the last break counts
                      BreakCase {"ab%cd", 3},
                      BreakCase {"ab€cd", 2},
                      BreakCase {"ab°cd", 3},
                      BreakCase {"", 0}));

class RingLinesTest : public ::testing::Test
{
protected:
    // Adds up the characters one by one instead of measuring the whole string, because the ring
    // layout keeps a width for each character and its length is their sum.
    float WidthOf(const QString &text)
    {
        float width = 0;
        for (const QChar c : text)
            width += surface.Graphics().TextWidth(font.get(), QString(c));
        return width;
    }

    // Must stay above the font: members are initialised in the order of their declaration, and the
    // font is created from the surface.
    TenthMillimetreSurface surface;
    std::unique_ptr<TGPFont> font = surface.Font("Arial", 10);
};

TEST_F(RingLinesTest, WithoutWrappingEndInAnEllipsisAndSkipTheParagraph)
{
    const QString text = QStringLiteral("abcdefgh\rxyz");
    std::vector<TTextLine> lines;
    // The index counts from 1 and is moved on by each call, so one variable carries the position
    // through the whole text.
    int32_t index = 1;
    // The room is measured for "abc", with 0.01 added against rounding. The line still gets just
    // two letters, as the ellipsis takes the place of the third.
    WrapCircleLine(&surface.Graphics(), font.get(), nullptr, lines, false,
                   WidthOf(QStringLiteral("abc")) + 0.01f, index, text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tlText, QStringLiteral("ab") + QChar(0x2026));
    // One width per character of the finished line, with the ellipsis counted as a character of
    // its own and measured as such.
    ASSERT_EQ(lines[0].tlWidths.size(), 3u);
    EXPECT_FLOAT_EQ(lines[0].tlWidths[2],
                    surface.Graphics().TextWidth(font.get(), QString(QChar(0x2026))));
    EXPECT_NEAR(lines[0].tlLength,
                lines[0].tlWidths[0] + lines[0].tlWidths[1] + lines[0].tlWidths[2], 1e-3);
    // The letters "d" to "h" are passed over, not carried to the next line: they hold positions 4
    // to 8, and the carriage return is number 9.
    EXPECT_EQ(index, 9); // at the carriage return
    // The carriage return ends the next line; the paragraph after it follows.
    WrapCircleLine(&surface.Graphics(), font.get(), nullptr, lines, false, 1000, index, text);
    WrapCircleLine(&surface.Graphics(), font.get(), nullptr, lines, false, 1000, index, text);
    // Each call adds one line to the same vector, so the first line is still there. The second
    // call found only the carriage return and added an empty line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].tlText, QString());
    EXPECT_EQ(lines[2].tlText, QStringLiteral("xyz"));
}

struct SurfaceTextLayoutsWrapCase
{
    const char *text;
    const char *fits; // what the room is measured for
    const char *line;
    // The position, counted from 1, at which the next call would go on.
    int32_t nextIndex;
};

class WrapCircleLineTest : public RingLinesTest,
                           public ::testing::WithParamInterface<SurfaceTextLayoutsWrapCase>
{
};

TEST_P(WrapCircleLineTest, WithWrappingBreaksAtTheLastBreakCharacter)
{
    const SurfaceTextLayoutsWrapCase &c = GetParam();
    std::vector<TTextLine> lines;
    int32_t index = 1;
    // The added 0.01 keeps rounding from pushing out the last character that is meant to fit.
    WrapCircleLine(&surface.Graphics(), font.get(), nullptr, lines, true,
                   WidthOf(QString::fromUtf8(c.fits)) + 0.01f, index, QString::fromUtf8(c.text));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tlText, QString::fromUtf8(c.line));
    // Widths and text must stay in step: what is cut off at the break has to leave both lists, and
    // the length must shrink with them.
    EXPECT_EQ(lines[0].tlWidths.size(), static_cast<size_t>(lines[0].tlText.size()));
    EXPECT_NEAR(lines[0].tlLength, WidthOf(lines[0].tlText), 1e-3);
    EXPECT_EQ(index, c.nextIndex);
}

// With "Kalender 2025 Termine" the room ends inside the number, so the line goes back to the
// blank. The blank is number 9 and is dropped, and the next line starts at 10. "Kalenderwoche" has
// no break and is cut where the room ends. "Mai " keeps its blank because the break lies before
// the parenthesis. In the last case the line feed vanishes from the line but still counts, which
// makes "e" number 7.
INSTANTIATE_TEST_SUITE_P(
    Breaks,
    WrapCircleLineTest,
    ::testing::Values(SurfaceTextLayoutsWrapCase {"Kalender 2025 Termine", "Kalender 20",
                                                  "Kalender", 10},
                      SurfaceTextLayoutsWrapCase {"Jahres-Kalender", "Jahres-Ka", "Jahres-", 8},
                      SurfaceTextLayoutsWrapCase {"Kalenderwoche", "Kalen", "Kalen", 6},
                      SurfaceTextLayoutsWrapCase {"Mai (Juni)", "Mai (Ju", "Mai ", 5},
                      SurfaceTextLayoutsWrapCase {"ab\ncd ef", "abcd e", "abcd", 7}));

TEST_F(RingLinesTest, NoRingSmallerThanALine)
{
    const float lineHeight = surface.Graphics().TextSize(QStringLiteral("Xy"), font.get()).Height;
    std::vector<TTextLine> lines;
    // The radius is a tenth of a line short of one line height, so not even the first ring has
    // room and the list stays empty.
    LayoutTextOnRings(&surface.Graphics(), font.get(), nullptr, lines, true, 0, 180,
                      lineHeight * 0.9f, QStringLiteral("Mai"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(RingLinesTest, RingsGoInwardsUntilTheTextIsUsed)
{
    const float lineHeight = surface.Graphics().TextSize(QStringLiteral("Xy"), font.get()).Height;
    std::vector<TTextLine> lines;
    // Half a circle of radius 10 lines holds about 31 lines' worth of text on the outer ring.
    const QString text = QStringLiteral("Januar\rFebruar\rMärz");
    // The words are far shorter than a ring, so the carriage returns make the lines here, not the
    // wrapping. The radius would leave room for more rings, but the layout stops after the third
    // line.
    LayoutTextOnRings(&surface.Graphics(), font.get(), nullptr, lines, true, 0, 180,
                      10 * lineHeight, text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].tlText, QStringLiteral("Januar"));
    EXPECT_EQ(lines[2].tlText, QStringLiteral("März"));
}

// ---------------------------------------------------------------------------------------------
// Circular text

struct CircleCase
{
    // Passed straight on to DrawCircularText. The cases below pair false with text above the
    // centre and true with text below it.
    bool umgekehrt;
    bool above; // where the ink lies relative to the centre
};

class DrawCircularTextTest : public ::testing::TestWithParam<CircleCase>
{
};

// From 180 to 0 degrees centred: the text stands at twelve o'clock, its line hanging from the
// circle; read from the inside at six o'clock, its line standing on the circle.
TEST_P(DrawCircularTextTest, CentresTheTextOnTheHalfCircle)
{
    const SansLine line(20);
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 20);
    const TGPSolidBrush brush(Black);
    // The circle has its centre at (600, 400) and a radius of 300, so its highest point is at y =
    // 100 and its lowest at y = 700.
    const TGPRectF rect {300, 100, 600, 600};
    surface.Graphics().DrawCircularText(font.get(), &brush, rect, QStringLiteral("KALENDER"), 180,
                                        0, StringAlignmentCenter, GetParam().umgekehrt, false,
                                        nullptr);
    const QRect ink = surface.Ink();
    ASSERT_FALSE(ink.isEmpty());
    // The ink of the capitals is not quite symmetric within their advances.
    EXPECT_NEAR(InkCenterX(ink), 600, 4);
    if (GetParam().above) {
        EXPECT_LT(InkBottom(ink), 400);
        // The line's top touches the circle at 100. Capitals start lower, by the part of the
        // ascent that exceeds their height.
        EXPECT_NEAR(InkTop(ink), 100 + line.ascent - line.capHeight, 2);
    } else {
        EXPECT_GT(InkTop(ink), 400);
        // The line's lower edge stands on the circle at 700. The capitals end on the baseline,
        // which lies above that edge by descent and line gap.
        EXPECT_NEAR(InkBottom(ink), 700 - (line.lineSpacing - line.ascent), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions,
                         DrawCircularTextTest,
                         ::testing::Values(CircleCase {false, true}, CircleCase {true, false}));

TEST(DrawCircularText, PutsTheGlyphsIntoAPathAroundTheCentre)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 20);
    const TGPSolidBrush brush(Black);
    TGPGraphicsPath path;
    // If this rectangle stayed in the path, the bounds would reach down to y = 1 and the last
    // check would fail.
    path.AddRectangle(TGPRectF {0, 0, 1, 1}); // reset before use
    // The shift must leave no trace in the path: its glyphs lie around the origin, whatever the
    // transform and the place of the rectangle.
    surface.Graphics().TranslateTransform(50, 30);
    surface.Graphics().DrawCircularText(font.get(), &brush, TGPRectF {300, 100, 600, 600},
                                        QStringLiteral("KALENDER"), 180, 0, StringAlignmentCenter,
                                        false, false, &path);
    // With a path given, circular text goes into the path alone and nothing is painted. The colour
    // legends differ: they fill the path and draw as well.
    EXPECT_TRUE(surface.Ink().isEmpty());
    TGPRectF bounds;
    path.GetBounds(bounds);
    const SansLine line(20);
    EXPECT_NEAR(bounds.X + bounds.Width / 2, 0, 4);
    // The circle's highest point is at -300 here, since the path has the centre as its origin and
    // y grows downwards.
    EXPECT_NEAR(bounds.Y, -300 + line.ascent - line.capHeight, 1);
    EXPECT_LT(bounds.Y + bounds.Height, 0);
}

// Near alignment starts at the start angle: the first glyph's centre lies half its width (along
// the circle) past it.
TEST(DrawCircularText, NearAlignmentStartsAtTheStartAngle)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 20);
    const TGPSolidBrush brush(Black);
    const float radius = 300;
    TGPGraphicsPath path;
    surface.Graphics().DrawCircularText(font.get(), &brush, TGPRectF {300, 100, 600, 600},
                                        QStringLiteral("I"), 30, 0, StringAlignmentNear, false,
                                        false, &path);
    TGPRectF bounds;
    path.GetBounds(bounds);
    const double cx = bounds.X + bounds.Width / 2;
    const double cy = bounds.Y + bounds.Height / 2;
    // The length of one degree along the circle, about 5.24 units at radius 300. It turns the
    // glyph's width into an angle.
    const double perDegree = radius * 2 * M_PI / 360;
    const double width = surface.Graphics().TextWidth(font.get(), QStringLiteral("I"));
    const double expected = 30 + width / perDegree / 2;
    // Since y grows downwards, atan2 gives angles that grow clockwise, the same sense as the start
    // angle of 30.
    EXPECT_NEAR(std::atan2(cy, cx) * 180 / M_PI, expected, 1.0);
    const double lineHeight = surface.Graphics().TextSize(QStringLiteral("Xy"), font.get()).Height;
    const double distance = std::hypot(cx, cy);
    // The glyph's middle lies inside the circle but less than a line height from it: the line
    // hangs inwards from the circle.
    EXPECT_GT(distance, radius - lineHeight);
    EXPECT_LT(distance, radius);
}

// ---------------------------------------------------------------------------------------------
// Colour legends

class LegendTest : public ::testing::Test
{
protected:
    float WidthOf(const char *text)
    {
        return surface.Graphics().TextSize(QString::fromLatin1(text), font.get()).Width;
    }

    // The order of the members matters: the font needs the surface, the sample needs both, and the
    // two lengths are taken from the sample.
    TenthMillimetreSurface surface {1600, 800};
    std::unique_ptr<TGPFont> font = surface.Font("Arial", 10);
    TGPSizeF sample = surface.Graphics().TextSize(QStringLiteral("Xmmy"), font.get());
    // A marker cell is as wide as a line is high. The visible square fills half of it, with a
    // quarter left free on either side.
    float box = sample.Height; // square markers
    float lineHeight = sample.Height;
};

TEST_F(LegendTest, ColouredTextsStartTwoMarkersAndATextApart)
{
    const TGPRectF rect {100, 100, 1400, 600};
    surface.Graphics().DrawMultiColorText(
        font.get(), Black, rect, {QStringLiteral("Urlaub"), QStringLiteral("Feiertag")},
        {Red, Blue}, StringAlignmentNear, StringAlignmentNear, true, nullptr);
    const QRect red = surface.Coloured(Rgb(Red));
    const QRect blue = surface.Coloured(Rgb(Blue));
    EXPECT_NEAR(InkLeft(red), rect.X + box / 4, PixelTolerance);
    EXPECT_NEAR(InkTop(red), rect.Y + lineHeight / 4, PixelTolerance);
    EXPECT_NEAR(InkRight(red) - InkLeft(red), box / 2, PixelTolerance);
    // From marker to marker it is the text's width plus two cells: the text's own marker cell and
    // one more cell as spacing.
    EXPECT_NEAR(InkLeft(blue) - InkLeft(red), WidthOf("Urlaub") + 2 * box, PixelTolerance);
}

TEST_F(LegendTest, AFirstTextWiderThanTheRectangleStartsOnTheSecondLine)
{
    // Half the text's width can never hold the text, so the line break is forced for the very
    // first entry.
    const TGPRectF rect {100, 100, WidthOf("Urlaub") / 2, 600};
    surface.Graphics().DrawMultiColorText(font.get(), Black, rect, {QStringLiteral("Urlaub")},
                                          {Red}, StringAlignmentNear, StringAlignmentNear, true,
                                          nullptr);
    // The marker sits one full line lower than usual, so the empty first line still takes up its
    // height.
    EXPECT_NEAR(InkTop(surface.Coloured(Rgb(Red))), rect.Y + lineHeight + lineHeight / 4,
                PixelTolerance);
}

struct JustifyCase
{
    StringAlignment horz;
    StringAlignment vert;
};

class LegendJustifyTest : public LegendTest, public ::testing::WithParamInterface<JustifyCase>
{
};

// Three coloured texts of which two fit a line: each line is justified on its own width (texts
// and both markers of each), the block as a whole vertically.
TEST_P(LegendJustifyTest, WrapsAndJustifiesEachLine)
{
    const float a = WidthOf("Urlaub");
    const float b = WidthOf("Ferien");
    const float c = WidthOf("Feiertag");
    // Each text brings two cells, hence four for the first line. The trailing cell of the last
    // text counts too, which matters for centred and far lines.
    const float firstLine = a + b + 4 * box;
    // Beyond the first line just half of the third text's width is free, so the third text has to
    // wrap.
    const TGPRectF rect {100, 100, firstLine + c / 2, 500};
    surface.Graphics().DrawMultiColorText(
        font.get(), Black, rect,
        {QStringLiteral("Urlaub"), QStringLiteral("Ferien"), QStringLiteral("Feiertag")},
        {Red, Green, Blue}, GetParam().horz, GetParam().vert, true, nullptr);
    // The part of the free room that goes before the content: none for near, half for centre, all
    // for far.
    auto shift = [](StringAlignment justify, float room) {
        return justify == StringAlignmentCenter ? room / 2
            : justify == StringAlignmentFar     ? room
                                                : 0.0f;
    };
    // Two lines make up the block, so vertically the free room is the height less two line
    // heights.
    const float top = rect.Y + shift(GetParam().vert, rect.Height - 2 * lineHeight);
    const float firstX = rect.X + shift(GetParam().horz, rect.Width - firstLine);
    // The second line holds one text and so has more free room than the first. Centred or far, it
    // therefore starts further to the right.
    const float secondX = rect.X + shift(GetParam().horz, rect.Width - (c + 2 * box));
    const QRect red = surface.Coloured(Rgb(Red));
    const QRect green = surface.Coloured(Rgb(Green));
    const QRect blue = surface.Coloured(Rgb(Blue));
    EXPECT_NEAR(InkLeft(red), firstX + box / 4, PixelTolerance);
    EXPECT_NEAR(InkLeft(green), firstX + a + 2 * box + box / 4, PixelTolerance);
    EXPECT_NEAR(InkLeft(blue), secondX + box / 4, PixelTolerance);
    EXPECT_NEAR(InkTop(red), top + lineHeight / 4, PixelTolerance);
    EXPECT_NEAR(InkTop(blue), top + lineHeight + lineHeight / 4, PixelTolerance);
}

INSTANTIATE_TEST_SUITE_P(Justifications,
                         LegendJustifyTest,
                         ::testing::Values(JustifyCase {StringAlignmentNear, StringAlignmentNear},
                                           JustifyCase {StringAlignmentCenter,
                                                        StringAlignmentCenter},
                                           JustifyCase {StringAlignmentFar, StringAlignmentFar}));

TEST_F(LegendTest, TextWithoutColourHasNoMarker)
{
    // The colour list may be shorter than the text list. Here it is empty, and the text is still
    // drawn.
    surface.Graphics().DrawMultiColorText(font.get(), Black, TGPRectF {100, 100, 1400, 600},
                                          {QStringLiteral("Urlaub")}, {}, StringAlignmentNear,
                                          StringAlignmentNear, true, nullptr);
    const QRect ink = surface.Ink();
    ASSERT_FALSE(ink.isEmpty());
    // The text stands one marker width in.
    EXPECT_GT(InkLeft(ink), 100 + box - PixelTolerance);
    EXPECT_TRUE(surface.Coloured(Rgb(Red)).isEmpty());
}

TEST_F(LegendTest, PathReceivesMarkersAndOutlinesWhereTheyAreDrawn)
{
    TGPGraphicsPath path;
    const TGPRectF rect {100, 100, 1400, 600};
    surface.Graphics().DrawMultiColorText(
        font.get(), Black, rect, {QStringLiteral("Urlaub"), QStringLiteral("Feiertag")},
        {Red, Blue}, StringAlignmentNear, StringAlignmentNear, true, &path);
    TGPRectF bounds;
    path.GetBounds(bounds);
    const QRect red = surface.Coloured(Rgb(Red));
    const QRect ink = surface.Ink();
    // The path uses the same coordinates as the drawing: it begins at the first marker's left edge
    // and ends where the last text's ink ends.
    EXPECT_NEAR(bounds.X, InkLeft(red), PixelTolerance);
    EXPECT_NEAR(bounds.X + bounds.Width, InkRight(ink), PixelTolerance);
}

TEST_F(LegendTest, FontDescriptionDrawsInItsColour)
{
    TGPFontInfo info(QStringLiteral("Arial"), 10, Magenta);
    // The font and the text colour come from the description, so the call passes neither. Marker
    // colours are still given by the caller and the marker keeps its usual place.
    info.DrawMultiColorText(&surface.Graphics(), TGPRectF {100, 100, 1400, 600},
                            {QStringLiteral("Urlaub")}, {Red}, StringAlignmentNear,
                            StringAlignmentNear, true, nullptr);
    EXPECT_FALSE(surface.Coloured(Rgb(Magenta)).isEmpty());
    EXPECT_NEAR(InkLeft(surface.Coloured(Rgb(Red))), 100 + box / 4, PixelTolerance);
}

// ---------------------------------------------------------------------------------------------
// Hatched legends

class HatchedLegendTest : public LegendTest
{
protected:
    HatchedLegendTest()
    {
        // The hatched layout takes its measure from "mm" instead of the base class's "Xmmy". The
        // base members are already set up when this runs, so surface and font can be used to
        // replace both lengths.
        const TGPSizeF mm = surface.Graphics().TextSize(QStringLiteral("mm"), font.get());
        box = mm.Height;
        lineHeight = mm.Height;
    }
};

TEST_F(HatchedLegendTest, NewLineBeforeBreaksEvenWhenTheTextWouldFit)
{
    const TGPRectF rect {100, 100, 1400, 600};
    const std::vector<HatchStyle> muster(4, static_cast<HatchStyle>(SolidHatch));
    // The 3 is an index counted from 0: "D" opens a new line, although 1400 units would hold all
    // four short texts side by side.
    surface.Graphics().DrawMultiColorText(
        font.get(), Black, rect,
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
        {Red, Green, Blue, Magenta}, muster, StringAlignmentNear, StringAlignmentNear, 3, true,
        nullptr);
    const QRect red = surface.Coloured(Rgb(Red));
    const QRect blue = surface.Coloured(Rgb(Blue));
    const QRect magenta = surface.Coloured(Rgb(Magenta));
    // A hatched marker is 0.8 of a line height wide with 0.3 free on each side, which makes a cell
    // of 1.4.
    EXPECT_NEAR(InkLeft(red), rect.X + 0.3 * box, PixelTolerance);
    EXPECT_NEAR(InkTop(red), rect.Y + 0.1 * lineHeight, PixelTolerance);
    EXPECT_NEAR(InkRight(red) - InkLeft(red), 0.8 * box, PixelTolerance);
    // "C" has index 2 and comes before the forced break, so it shares the first line with "A".
    EXPECT_NEAR(InkTop(blue), rect.Y + 0.1 * lineHeight, PixelTolerance);
    EXPECT_NEAR(InkTop(magenta), rect.Y + 1.1 * lineHeight, PixelTolerance);
    EXPECT_NEAR(InkLeft(magenta), rect.X + 0.3 * box, PixelTolerance);
    // Coloured texts advance by their width and 2 x 1.4 markers.
    EXPECT_NEAR(InkLeft(surface.Coloured(Rgb(Green))) - InkLeft(red), WidthOf("A") + 2.8 * box,
                PixelTolerance);
}

TEST_F(HatchedLegendTest, WithoutForcedBreakStaysOnOneLine)
{
    const std::vector<HatchStyle> muster(4, static_cast<HatchStyle>(SolidHatch));
    // The same texts and rectangle as above with -1 in place of 3, so the missing break alone
    // accounts for "D" staying on the first line.
    surface.Graphics().DrawMultiColorText(
        font.get(), Black, TGPRectF {100, 100, 1400, 600},
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
        {Red, Green, Blue, Magenta}, muster, StringAlignmentNear, StringAlignmentNear, -1, true,
        nullptr);
    EXPECT_NEAR(InkTop(surface.Coloured(Rgb(Magenta))), 100 + 0.1 * lineHeight, PixelTolerance);
}

// ---------------------------------------------------------------------------------------------
// Mixed fonts

// Where a piece's ink starts relative to the point it is drawn at, found by drawing it alone.
QPointF InkOffset(const QString &text, const char *fontName, float points, int32_t style)
{
    TenthMillimetreSurface alone;
    const auto font = alone.Font(fontName, points, style);
    const TGPSolidBrush brush(Black);
    // The qualified name calls the base class's DrawString directly, so the piece is placed at
    // exactly (200, 200) with no justification. The -1 stands for the whole string.
    alone.Graphics().TGPGraphics::DrawString(text, -1, font.get(), TGPPointF {200, 200},
                                             TGPStringFormat::GenericTypographic(), &brush);
    const QRect ink = alone.Ink();
    // What remains is the empty space between the drawing point and the first ink, which depends
    // on the glyphs and the font.
    return QPointF(InkLeft(ink) - 200, InkTop(ink) - 200);
}

struct MixedCase
{
    StringAlignment horz;
    StringAlignment vert;
};

class DrawMultiFontTextTest : public ::testing::TestWithParam<MixedCase>
{
};

TEST_P(DrawMultiFontTextTest, PlacesThePiecesSideBySideOnACommonBaseline)
{
    TenthMillimetreSurface surface;
    TMyGraphics &g = surface.Graphics();
    const auto small = surface.Font("Arial", 12);
    const auto large = surface.Font("Times New Roman", 28, FontStyleBold);
    const QString first = QStringLiteral("Mo ");
    const QString second = QStringLiteral("12");
    // The trailing blank of the first piece keeps its width: the blank's advance is what a
    // blank between two letters adds.
    const float blank = g.TextSize(QStringLiteral("M M"), small.get()).Width
        - g.TextSize(QStringLiteral("MM"), small.get()).Width;
    ASSERT_GT(blank, 0.0f);
    // "Mo" is measured without its blank and the blank's advance is added by hand, so the
    // expectation does not rest on how TextSize treats trailing blanks.
    const float firstWidth = g.TextSize(QStringLiteral("Mo"), small.get()).Width + blank;
    const TGPSizeF secondSize = g.TextSize(second, large.get());
    const float smallAscent = FontAscent(&g, small.get(), &small->Family());
    const float largeAscent = FontAscent(&g, large.get(), &large->Family());
    const float smallHeight = g.TextSize(first, small.get()).Height;
    const float ascent = std::max(smallAscent, largeAscent);
    // The largest ascent and the largest descent may come from different fonts, so each is found
    // on its own. Together they give the height of the line.
    const float descent = std::max(smallHeight - smallAscent, secondSize.Height - largeAscent);
    const TGPRectF rect {100, 100, 1000, 600};
    g.DrawMultiFontText(rect, {first, second}, {small.get(), large.get()}, {Red, Blue},
                        GetParam().horz, GetParam().vert);
    auto shift = [](StringAlignment justify, float room) {
        return justify == StringAlignmentCenter ? room / 2
            : justify == StringAlignmentFar     ? room
                                                : 0.0f;
    };
    // Both pieces are justified as one line, so the free room is what is left after both widths,
    // the blank included.
    const float x = rect.X + shift(GetParam().horz, rect.Width - firstWidth - secondSize.Width);
    // The free height moves the top of the line, and the common ascent leads from there down to
    // the baseline.
    const float baseline = rect.Y + shift(GetParam().vert, rect.Height - ascent - descent) + ascent;
    const QPointF firstOffset = InkOffset(first, "Arial", 12, 0);
    const QPointF secondOffset = InkOffset(second, "Times New Roman", 28, FontStyleBold);
    const QRect red = surface.Coloured(Rgb(Red));
    const QRect blue = surface.Coloured(Rgb(Blue));
    EXPECT_NEAR(InkLeft(red), x + firstOffset.x(), PixelTolerance);
    // The second piece starts after the first one's full advance. Its own ink offset is added
    // because glyphs seldom begin exactly at the drawing point.
    EXPECT_NEAR(InkLeft(blue), x + firstWidth + secondOffset.x(), PixelTolerance);
    // "Mo" and "12" have no descenders: their ink ends on the baseline.
    EXPECT_NEAR(InkBottom(red), baseline, PixelTolerance);
    EXPECT_NEAR(InkBottom(blue), baseline, PixelTolerance);
}

INSTANTIATE_TEST_SUITE_P(Justifications,
                         DrawMultiFontTextTest,
                         ::testing::Values(MixedCase {StringAlignmentNear, StringAlignmentNear},
                                           MixedCase {StringAlignmentCenter, StringAlignmentCenter},
                                           MixedCase {StringAlignmentFar, StringAlignmentFar}));

// A calendar line of three fonts as the surface sheet shows it: the pieces (chosen without
// descenders) stand on one baseline, and the blank ending a piece is kept as the gap to the next.
TEST(DrawMultiFontText, PiecesOfThreeFontsShareTheBaselineAndKeepTheirBlanks)
{
    TenthMillimetreSurface surface(1400, 400);
    TMyGraphics &g = surface.Graphics();
    const auto sans = surface.Font("Arial", 10);
    const auto serif = surface.Font("Times New Roman", 14, FontStyleItalic);
    const auto mono = surface.Font("Courier New", 11, FontStyleBold);
    g.DrawMultiFontText(
        TGPRectF {60, 60, 1200, 200},
        {QStringLiteral("Mittwoch "), QStringLiteral("1. Mai "), QStringLiteral("Ostern")},
        {sans.get(), serif.get(), mono.get()}, {Red, Blue, Green}, StringAlignmentNear,
        StringAlignmentCenter);
    const QRect red = surface.Coloured(Rgb(Red));
    const QRect blue = surface.Coloured(Rgb(Blue));
    const QRect green = surface.Coloured(Rgb(Green));
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    ASSERT_FALSE(green.isEmpty());
    // Compared pair by pair: two pieces that are each within one pixel of the first could still be
    // two pixels apart from each other.
    EXPECT_LE(std::abs(red.bottom() - blue.bottom()), 1);
    EXPECT_LE(std::abs(red.bottom() - green.bottom()), 1);
    EXPECT_LE(std::abs(blue.bottom() - green.bottom()), 1);
    // The pieces of different heights do not share their tops.
    EXPECT_GT(red.top() - blue.top(), 5);
    // Each gap holds at least most of the blank's advance of the piece before it.
    const float sansBlank = g.TextSize(QStringLiteral("M M"), sans.get()).Width
        - g.TextSize(QStringLiteral("MM"), sans.get()).Width;
    const float serifBlank = g.TextSize(QStringLiteral("M M"), serif.get()).Width
        - g.TextSize(QStringLiteral("MM"), serif.get()).Width;
    // The gap is measured from ink to ink, and glyphs may begin before or end after their advance,
    // so a fifth of the blank is allowed for that.
    EXPECT_GT(InkLeft(blue) - InkRight(red), 0.8 * sansBlank);
    EXPECT_GT(InkLeft(green) - InkRight(blue), 0.8 * serifBlank);
}

TEST(DrawMultiFontText, DrawsNothingWhenTheCountsDiffer)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 12);
    // Two texts and two fonts but one colour. The first piece has all it needs, yet it is not
    // drawn either: the lists are accepted or refused as a whole.
    surface.Graphics().DrawMultiFontText(
        TGPRectF {100, 100, 1000, 600}, {QStringLiteral("Mo"), QStringLiteral("12")},
        {font.get(), font.get()}, {Black}, StringAlignmentNear, StringAlignmentNear);
    EXPECT_TRUE(surface.Ink().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Text blocks

class GetMultiTextPosTest : public ::testing::Test
{
protected:
    // The width of a whole block: the fixed length of 30 plus the measured text.
    float BlockOf(const char *text)
    {
        return blockLen
            + surface.Graphics().TextRect(QString::fromLatin1(text), font.get(), false).Width;
    }

    TenthMillimetreSurface surface;
    std::unique_ptr<TGPFont> font = surface.Font("Arial", 10);
    const float blockLen = 30;
    // Used twice by the layout: as the gap between neighbouring blocks on a line and as the
    // distance from one line to the next.
    const float txtHeight = 40;
};

TEST_F(GetMultiTextPosTest, CentresBlocksThatFitByTheRoomLeft)
{
    const TGPRectF rect {100, 200, 1000, 300};
    TTxtPos positions;
    surface.Graphics().GetMultiTextPos(
        font.get(), rect, {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mittwoch")},
        StringAlignmentCenter, StringAlignmentNear, blockLen, txtHeight, positions);
    ASSERT_EQ(positions.size(), 3u);
    const float a = BlockOf("Mo");
    const float b = BlockOf("Di");
    const float c = BlockOf("Mittwoch");
    // Three blocks have two gaps between them. The gap is counted between blocks and not after the
    // last one, and half of what is left goes before the first.
    const float left = rect.X + (rect.Width - (a + b + c + 2 * txtHeight)) / 2;
    EXPECT_NEAR(positions[0].X, left, 1e-3);
    EXPECT_NEAR(positions[1].X, left + a + txtHeight, 1e-3);
    EXPECT_NEAR(positions[2].X, left + a + b + 2 * txtHeight, 1e-3);
    for (const TGPPointF &position : positions)
        EXPECT_FLOAT_EQ(position.Y, rect.Y);
}

TEST_F(GetMultiTextPosTest, StartsANewLineWhereABlockNoLongerFits)
{
    const float a = BlockOf("Montag");
    const float b = BlockOf("Dienstag");
    // After the first block and the gap there is room for half of the second block, so the second
    // must go to a new line.
    const TGPRectF rect {100, 200, a + txtHeight + b / 2, 300};
    TTxtPos positions;
    surface.Graphics().GetMultiTextPos(
        font.get(), rect, {QStringLiteral("Montag"), QStringLiteral("Dienstag")},
        StringAlignmentFar, StringAlignmentFar, blockLen, txtHeight, positions);
    ASSERT_EQ(positions.size(), 2u);
    // Two lines of 40 in a height of 300 leave 220 above the text when it is set at the bottom.
    // The lines then lie at y = 420 and y = 460.
    const float dy = rect.Height - 2 * txtHeight;
    // Each line is set against the right edge by its own block's width, with no gap counted after
    // the block.
    EXPECT_NEAR(positions[0].X, rect.X + rect.Width - a, 1e-3);
    EXPECT_NEAR(positions[0].Y, rect.Y + dy, 1e-3);
    EXPECT_NEAR(positions[1].X, rect.X + rect.Width - b, 1e-3);
    EXPECT_NEAR(positions[1].Y, rect.Y + txtHeight + dy, 1e-3);
}

} // namespace
} // namespace opv
