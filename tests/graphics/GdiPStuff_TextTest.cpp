/*
 * Checks the text half of the graphics wrapper, measuring and drawing, against metrics read
 * straight from a TrueType file and against the pixels left on a test surface. Measuring tests
 * turn font units into world units of a tenth of a millimetre with the helpers at the top and
 * compare the sizes returned. Drawing tests put text on a fresh surface, then look up the
 * rectangle of its ink or of one colour and compare that with the returned box or with the
 * expected baseline, centre or turn. Sizes must agree to a small fraction of a unit, while most
 * ink positions are allowed PixelTolerance. The parsed font tables are the one thing the tests
 * share.
 */
#include "graphics/GdiPStuff_Text.h"

#include "graphics/GdiPStuff_FontInfo.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include "SurfaceTestSupport.h"
#include "support/Colours.h"
#include "support/TrueTypeTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace opv {
namespace {

using test::Black;

using test::InkBottom;
using test::InkCenterX;
using test::InkCenterY;
using test::InkLeft;
using test::InkRight;
using test::InkTop;
using test::PixelTolerance;
using test::TenthMillimetreSurface;
using test::TrueTypeTables;

// The tables are built on the first call and then reused by every helper. They come from
// Liberation Sans while the tests ask for Arial; the two fonts have the same advance widths, so
// the expectations hold when Arial is resolved to Liberation Sans.
const TrueTypeTables &SansTables()
{
    static const TrueTypeTables tables(QString::fromLatin1(test::LiberationSansPath));
    return tables;
}

// The em of a font of the given points in world units (tenths of a millimetre).
double EmOf(double points)
{
    // An inch is 72 points and 254 tenths of a millimetre, so 10 points give 10 * 254 / 72 = 35.28
    // units.
    return points * 254.0 / 72.0;
}

// The advance of a text in world units, from the font file's horizontal metrics.
double AdvanceOf(const QString &text, double points)
{
    const TrueTypeTables &tables = SansTables();
    double units = 0;
    // Advances are summed one UTF-16 unit at a time without kerning, so this matches a layout that
    // places each glyph by its plain advance. A character outside the basic plane would count as
    // two.
    for (const QChar c : text)
        units += tables.Advance(c.unicode());
    // Font units become world units through the em: a glyph of half the units per em is 17.64
    // units wide at 10 points.
    return units * EmOf(points) / tables.UnitsPerEm();
}

// The height of one line is the Windows ascent and descent plus the line gap of the hhea table,
// scaled by the em. Measured heights are expected to be whole multiples of it.
double LineSpacingOf(double points)
{
    const TrueTypeTables &tables = SansTables();
    return EmOf(points) * (tables.WinAscent() + tables.WinDescent() + tables.HheaLineGap())
        / tables.UnitsPerEm();
}

// The distance from the top of a line down to its baseline. It uses the same Windows ascent as the
// line spacing, so the two can be combined to find a baseline.
double AscentOf(double points)
{
    return EmOf(points) * SansTables().WinAscent() / SansTables().UnitsPerEm();
}

// The height of a flat capital such as H above the baseline, used to predict the top edge of drawn
// ink.
double CapHeightOf(double points)
{
    return EmOf(points) * SansTables().CapHeight() / SansTables().UnitsPerEm();
}

// Every other expectation here rests on this scale, so a failure in this test explains failures
// elsewhere.
TEST(TextSurface, IsInTenthsOfAMillimetre)
{
    TenthMillimetreSurface surface;
    EXPECT_NEAR(surface.Graphics().Faktor(), 0.1f, 1e-6);
    const auto font = surface.Font("Arial", 10);
    // The font reports its size in millimetres, not world units: 35.28 units * 0.1 = 3.528 for 10
    // points.
    EXPECT_NEAR(font->Size(), EmOf(10) * 0.1, 1e-4);
}

// ---------------------------------------------------------------------------------------------
// Measuring against the font file

struct SurfaceTextSizeCase
{
    const char *text;
    float points;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be listed as raw bytes.
void PrintTo(const SurfaceTextSizeCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" " << c.points;
}

class TextSizeTest : public ::testing::TestWithParam<SurfaceTextSizeCase>
{
};

// The font overload is given no layout rectangle, so the size must be the bare advance and one
// line spacing, with no padding added.
TEST_P(TextSizeTest, IsTheSumOfTheAdvancesAndTheLineSpacing)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", GetParam().points);
    const QString text = QString::fromLatin1(GetParam().text);
    const TGPSizeF size = surface.Graphics().TextSize(text, font.get());
    EXPECT_NEAR(size.Width, AdvanceOf(text, GetParam().points), 0.01);
    EXPECT_NEAR(size.Height, LineSpacingOf(GetParam().points), 0.01);
}

TEST_P(TextSizeTest, InWholePointsIsRoundedUp)
{
    TenthMillimetreSurface surface;
    // The overload tested here takes whole points as int32_t. The listed sizes are whole already,
    // so rounding up only guards a fractional size added later.
    const int32_t points = static_cast<int32_t>(std::ceil(GetParam().points));
    const QString text = QString::fromLatin1(GetParam().text);
    const TGPSize size
        = surface.Graphics().TextSize(text, TGPFontFamily::GenericSansSerif(), points, 0);
    // The generic family may resolve to a font other than the one in the tables, so exact values
    // are checked for Arial and the generic result only has to be positive.
    TGPFontFamily arial(QStringLiteral("Arial"));
    const TGPSize arialSize = surface.Graphics().TextSize(text, &arial, points, 0);
    // Taking 0.001 off before rounding up keeps floating-point noise from adding a unit: 100.0004
    // expects 100, while 100.2 still expects 101.
    EXPECT_EQ(arialSize.Width, static_cast<int32_t>(std::ceil(AdvanceOf(text, points) - 1e-3)));
    EXPECT_EQ(arialSize.Height, static_cast<int32_t>(std::ceil(LineSpacingOf(points) - 1e-3)));
    EXPECT_GT(size.Width, 0);
}

// Each case runs through both tests of the fixture. The texts mix narrow and wide letters, blanks
// and punctuation, so a wrong advance is not hidden by an average width.
INSTANTIATE_TEST_SUITE_P(Arial,
                         TextSizeTest,
                         ::testing::Values(SurfaceTextSizeCase {"Hamburg", 10},
                                           SurfaceTextSizeCase {"Montag, 12. Mai", 12},
                                           SurfaceTextSizeCase {"iiiMMM", 8},
                                           SurfaceTextSizeCase {"Kalenderwoche", 36}));

TEST(TextSurface, SizeInWorldUnitsOfAFamilyIsTheEm)
{
    TenthMillimetreSurface surface;
    TGPFontFamily arial(QStringLiteral("Arial"));
    // The float argument selects the overload that takes an em in world units, here 49.39 for 14
    // points. An int32_t in the same place means points.
    const TGPSizeF size
        = surface.Graphics().TextSize(QStringLiteral("Hamburg"), &arial, float(EmOf(14)), 0);
    EXPECT_NEAR(size.Width, AdvanceOf(QStringLiteral("Hamburg"), 14), 0.01);
}

TEST(TextSurface, WrappedSizeStaysWithinTheWidth)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    const QString text = QStringLiteral("Montag Dienstag Mittwoch");
    const float oneLine = surface.Graphics().TextSize(text, font.get()).Width;
    TGPStringFormat format;
    // Half the one-line width forces at least one break, which can fall at a blank between the
    // three words.
    const TGPSizeF wrapped = surface.Graphics().TextSize(text, font.get(), oneLine / 2, &format);
    EXPECT_LE(wrapped.Width, oneLine / 2);
    const double lines = wrapped.Height / LineSpacingOf(10);
    EXPECT_GE(lines, 2 - 1e-3);
    // The height must be a whole number of line spacings; a ratio of 2.5 would mean that something
    // other than full lines was counted.
    EXPECT_NEAR(lines, std::round(lines), 1e-3);
}

// Together with the next test this fixes the rule for blanks: they are ignored after text, but a
// text of nothing else still has a width.
TEST(TextWidth, OfBlanksAloneIsNotZero)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    EXPECT_GT(surface.Graphics().TextWidth(font.get(), QStringLiteral("   ")), 0.0f);
}

TEST(TextWidth, IgnoresTrailingBlanksAfterText)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    const float letters = surface.Graphics().TextWidth(font.get(), QStringLiteral("ab"));
    EXPECT_GT(letters, 0.0f);
    EXPECT_FLOAT_EQ(surface.Graphics().TextWidth(font.get(), QStringLiteral("ab  ")), letters);
}

TEST(TextWidth, PerCharacterMeasuresASpaceAsTheLetterL)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    std::vector<float> widths;
    const float total = surface.Graphics().TextWidth(font.get(), QStringLiteral("a b"), widths);
    // The assertion stops the test before the indexing below could read past the end of a shorter
    // vector.
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_NEAR(widths[0], AdvanceOf(QStringLiteral("a"), 10), 0.01);
    // The space is reported with the advance of an l, while the total still uses the real advance
    // of the space. The three entries therefore need not add up to the total.
    EXPECT_NEAR(widths[1], AdvanceOf(QStringLiteral("l"), 10), 0.01);
    EXPECT_NEAR(widths[2], AdvanceOf(QStringLiteral("b"), 10), 0.01);
    EXPECT_NEAR(total, AdvanceOf(QStringLiteral("a b"), 10), 0.01);
}

TEST(TextSurface, CharacterBoxesAreContiguousAndCentredOnThePoint)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 20);
    TRectFDynArray rects;
    const QString text = QStringLiteral("Kalender");
    const float total = surface.Graphics().TextSize(text, font.get(), rects, TGPPointF {600, 400});
    // The loop and the front and back calls below need one rectangle per character, so a wrong
    // count ends the test here.
    ASSERT_EQ(rects.size(), 8u);
    EXPECT_NEAR(total, AdvanceOf(text, 20), 0.05);
    // Each box must begin where the previous one ends, which rules out gaps and overlaps. Starting
    // at 1 gives every box a predecessor.
    for (size_t i = 1; i < rects.size(); ++i)
        EXPECT_NEAR(rects[i].X, rects[i - 1].X + rects[i - 1].Width, 0.01);
    // The midpoint between the left edge of the first box and the right edge of the last is the
    // centre of the whole run, expected at the X that was passed.
    EXPECT_NEAR((rects.front().X + rects.back().X + rects.back().Width) / 2, 600, 0.05);
    // Measuring leaves the page as it was.
    EXPECT_TRUE(surface.PixelsWhere([](QRgb pixel) { return pixel != 0xFFFFFFFFu; }).isEmpty());
}

TEST(TextSurface, CharacterBoxesOfALongTextAreAllMeasured)
{
    TenthMillimetreSurface surface(3000, 300);
    const auto font = surface.Font("Arial", 8);
    TRectFDynArray rects;
    // Forty characters exceed the 32 character ranges that GDI+ accepts in one string format, so
    // measuring by ranges takes more than one batch.
    const QString text = QString(40, QLatin1Char('x'));
    const float total = surface.Graphics().TextSize(text, font.get(), rects, TGPPointF {1500, 150});
    ASSERT_EQ(rects.size(), 40u);
    EXPECT_NEAR(total, AdvanceOf(text, 8), 0.1);
    // From the first left edge to the fortieth there are 39 advances, not 40. An offset lost or
    // doubled anywhere in the run would show up here.
    EXPECT_NEAR(rects[39].X - rects[0].X, 39 * AdvanceOf(QStringLiteral("x"), 8), 0.1);
}

TEST(TextSurface, HyphenWidthIsTheHyphensAdvance)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 12);
    EXPECT_NEAR(HyphenWidth(&surface.Graphics(), font.get()), AdvanceOf(QStringLiteral("-"), 12),
                0.01);
}

TEST(TextSurface, FontAscentIsTheCellAscent)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 12);
    TGPFontFamily family(QStringLiteral("Arial"));
    EXPECT_NEAR(FontAscent(&surface.Graphics(), font.get(), &family), AscentOf(12), 0.01);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST(DrawString, ALaterCallDoesNotInheritAnEarlierAlignment)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    const TGPRectF rect {100, 100, 800, 100};
    const QString text = QStringLiteral("Januar");
    // Far has to come first and both calls must use the same surface, or a leftover alignment
    // could not show. The first box ends at 100 + 800 = 900; the second must begin at 100.
    const TGPRectF far = surface.Graphics().DrawString(text, font.get(), Black, rect,
                                                       StringAlignmentFar, StringAlignmentNear);
    EXPECT_NEAR(far.X + far.Width, rect.X + rect.Width, 0.01);
    const TGPRectF near = surface.Graphics().DrawString(text, font.get(), Black, rect,
                                                        StringAlignmentNear, StringAlignmentNear);
    EXPECT_NEAR(near.X, rect.X, 0.01);
    EXPECT_NEAR(near.Width, AdvanceOf(text, 10), 0.01);
}

TEST(DrawString, BackgroundOfAlphaZeroFillsInvisiblyAndMeasuresTheSame)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    const TGPRectF plain = surface.Graphics().TextRect(QStringLiteral("Mai"), font.get(),
                                                       TGPRectF {100, 100, 400, 200}, true);
    const TGPRectF box = surface.Graphics().DrawString(QStringLiteral("Mai"), font.get(), Black,
                                                       ARGB(0), TGPRectF {100, 100, 400, 200},
                                                       StringAlignmentNear, StringAlignmentNear);
    EXPECT_FLOAT_EQ(box.X, plain.X);
    EXPECT_FLOAT_EQ(box.Width, plain.Width);
    EXPECT_FLOAT_EQ(box.Height, plain.Height);
    EXPECT_TRUE(surface.Coloured(qRgb(255, 0, 0)).isEmpty());
    // ARGB(0) with its alpha ignored would paint black, not red, so this white pixel just inside
    // the box corner is the check that the fill left no trace.
    EXPECT_EQ(surface.Image().pixel(101, 101), qRgb(255, 255, 255));
}

TEST(DrawString, BackgroundFillsTheMeasuredBoxBehindTheText)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    // With both alignments centred, the point is the middle of the box instead of its top left
    // corner. Red is used for the background so that the fill can be told from the black text.
    const TGPRectF box = surface.Graphics().DrawString(
        QStringLiteral("Mai"), font.get(), Black, 0xFFFF0000u, 300.0f, 200.0f,
        StringAlignmentCenter, StringAlignmentCenter);
    const QRect red = surface.Coloured(qRgb(255, 0, 0));
    EXPECT_NEAR(InkLeft(red), box.X, PixelTolerance);
    EXPECT_NEAR(InkRight(red), box.X + box.Width, PixelTolerance);
    EXPECT_NEAR(InkTop(red), box.Y, PixelTolerance);
    EXPECT_NEAR(InkBottom(red), box.Y + box.Height, PixelTolerance);
    EXPECT_NEAR(box.X + box.Width / 2, 300, 0.01);
    // The text stands on the box, not under it.
    EXPECT_FALSE(surface.Ink().isEmpty());
}

TEST(DrawString, FromAFamilyInPointsUsesTheEmOfThosePoints)
{
    TenthMillimetreSurface surface;
    TGPFontFamily arial(QStringLiteral("Arial"));
    // The int32_t casts choose the overload in points. Taken as world units, 14 would give an em
    // of 14 instead of 49.39.
    const TGPRectF box = surface.Graphics().DrawString(
        QStringLiteral("Hamburg"), &arial, int32_t(14), int32_t(0), Black, 100.0f, 100.0f,
        StringAlignmentNear, StringAlignmentNear);
    EXPECT_NEAR(box.Width, AdvanceOf(QStringLiteral("Hamburg"), 14), 0.01);
    EXPECT_NEAR(box.Height, LineSpacingOf(14), 0.01);
}

TEST(DrawStringCentered, CentresTheTextOnThePoint)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 24);
    const float x = 600;
    const float y = 400;
    // H has flat feet and a flat top and no descender, so its ink runs exactly from the baseline
    // to the cap height and both edges can be predicted.
    surface.Graphics().DrawStringCentered(QStringLiteral("HH"), font.get(), Black, x, y, 0);
    const QRect ink = surface.Ink();
    EXPECT_NEAR(InkCenterX(ink), x, PixelTolerance);
    // The line is centred on the point: its baseline lies half a line spacing below the point's
    // line top plus the ascent, and the capitals reach the cap height above it.
    const double baseline = y - LineSpacingOf(24) / 2 + AscentOf(24);
    EXPECT_NEAR(InkBottom(ink), baseline, PixelTolerance);
    EXPECT_NEAR(InkTop(ink), baseline - CapHeightOf(24), PixelTolerance);
}

TEST(DrawStringCentered, FromAFontDescriptionUsesItsColour)
{
    TenthMillimetreSurface surface;
    TGPFontInfo info(QStringLiteral("Arial"), 24, 0xFF0000FFu);
    // The centre of this rectangle is at X 400 + 400 / 2 = 600, the value checked below.
    const TGPRectF rect {400, 300, 400, 200};
    surface.Graphics().DrawStringCentered(QStringLiteral("HH"), info, rect, 0);
    const QRect blue = surface.Coloured(qRgb(0, 0, 255));
    // No blue pixels would mean that the colour of the description was not used, and the centre of
    // an empty rectangle would say nothing.
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_NEAR(InkCenterX(blue), 600, PixelTolerance);
}

struct BaselineCase
{
    StringAlignment alignment;
    double shiftInWidths; // where the text starts relative to X, in text widths
};

class DrawStringOnBaselineTest : public ::testing::TestWithParam<BaselineCase>
{
};

// The near-aligned text is drawn first as a reference, then the aligned one on a second surface so
// that their ink cannot mix.
TEST_P(DrawStringOnBaselineTest, StandsOnTheBaselineAndAlignsOnX)
{
    const float x = 600;
    const float y = 400;
    double nearInkLeft = 0;
    {
        TenthMillimetreSurface surface;
        const auto font = surface.Font("Arial", 24);
        surface.Graphics().DrawStringOnBaseline(QStringLiteral("HH"), font.get(), Black, x, y,
                                                StringAlignmentNear);
        // Ink begins a side bearing to the right of where the text starts. Comparing ink with ink
        // cancels that bearing, which a comparison with x would not.
        nearInkLeft = InkLeft(surface.Ink());
    }
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 24);
    const float width = surface.Graphics().DrawStringOnBaseline(QStringLiteral("HH"), font.get(),
                                                                Black, x, y, GetParam().alignment);
    // The returned width is the full advance whatever the alignment, so it can serve as the unit
    // for the shift below.
    EXPECT_NEAR(width, AdvanceOf(QStringLiteral("HH"), 24), 0.01);
    const QRect ink = surface.Ink();
    EXPECT_NEAR(InkBottom(ink), y, PixelTolerance);
    EXPECT_NEAR(InkTop(ink), y - CapHeightOf(24), PixelTolerance);
    // For the far case the shift is -1, so the ink must lie one whole text width left of the
    // near-aligned ink; for the centred case it is half a width.
    EXPECT_NEAR(InkLeft(ink), nearInkLeft + GetParam().shiftInWidths * width, PixelTolerance);
}

INSTANTIATE_TEST_SUITE_P(Alignments,
                         DrawStringOnBaselineTest,
                         ::testing::Values(BaselineCase {StringAlignmentNear, 0},
                                           BaselineCase {StringAlignmentCenter, -0.5},
                                           BaselineCase {StringAlignmentFar, -1}));

// Checks the far alignment against X itself, where the parameterised test only compares it with
// the near-aligned ink.
TEST(DrawStringOnBaseline, FarEndsTheTextAtX)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 24);
    surface.Graphics().DrawStringOnBaseline(QStringLiteral("HH"), font.get(), Black, 600, 400,
                                            StringAlignmentFar);
    const QRect ink = surface.Ink();
    EXPECT_LE(InkRight(ink), 600 + PixelTolerance);
    // Only the side bearing of the last letter lies between the ink and X.
    EXPECT_GT(InkRight(ink), 600 - 0.15 * EmOf(24));
}

TEST(DrawStringOnBaseline, FromAFamilyTakesTheHeightInWorldUnits)
{
    TenthMillimetreSurface surface;
    TGPFontFamily arial(QStringLiteral("Arial"));
    // The height is an em in world units, 84.67, and must give the same width as a 24 point font.
    const float width = surface.Graphics().DrawStringOnBaseline(
        QStringLiteral("HH"), &arial, float(EmOf(24)), 0, Black, 600, 400, StringAlignmentNear);
    EXPECT_NEAR(width, AdvanceOf(QStringLiteral("HH"), 24), 0.01);
    EXPECT_NEAR(InkBottom(surface.Ink()), 400, PixelTolerance);
}

TEST(DrawText, CoversTheTextWithAWhiteBoxCentredInTheRectangle)
{
    // The page is grey because a white box could not be found on a white one.
    TenthMillimetreSurface surface(1200, 800, qRgb(128, 128, 128));
    const auto font = surface.Font("Arial", 10);
    const TGPRectF rect {200, 200, 800, 400};
    const TGPRectF box
        = surface.Graphics().DrawText(QStringLiteral("Vorschau"), rect, font.get(), Black);
    // The rectangle runs from 200 to 1000 across and from 200 to 600 down, which puts its centre
    // at 600, 400.
    EXPECT_NEAR(box.X + box.Width / 2, 600, 0.01);
    EXPECT_NEAR(box.Y + box.Height / 2, 400, 0.01);
    const QRect white = surface.Coloured(qRgb(255, 255, 255));
    EXPECT_NEAR(InkLeft(white), box.X, PixelTolerance);
    EXPECT_NEAR(InkRight(white), box.X + box.Width, PixelTolerance);
    EXPECT_NEAR(InkTop(white), box.Y, PixelTolerance);
    EXPECT_NEAR(InkBottom(white), box.Y + box.Height, PixelTolerance);
}

TEST(DrawText, WithAFontSizeInMillimetreModeDrawsTenPointsPerFaktor)
{
    TenthMillimetreSurface surface;
    const TGPRectF rect {0, 0, 1200, 800};
    const TGPRectF small
        = surface.Graphics().DrawText(QStringLiteral("Mai"), rect, Black, int32_t(8));
    const TGPRectF large
        = surface.Graphics().DrawText(QStringLiteral("Mai"), rect, Black, int32_t(20));
    // Asking for 8 and for 20 points must give the same box, since in this mode the size follows
    // from Faktor and not from the argument.
    EXPECT_FLOAT_EQ(small.Width, large.Width);
    EXPECT_FLOAT_EQ(small.Height, large.Height);
    // 10 / 0.1 = 100 points of the generic sans-serif family.
    TGPFontFamily *family = TGPFontFamily::GenericSansSerif();
    // The expected height uses the family's own line spacing and em height instead of the font
    // file, because the generic family need not be the font in the tables.
    const double em = EmOf(100);
    EXPECT_NEAR(small.Height, em * family->GetLineSpacing(0) / family->GetEmHeight(0), 0.05);
}

// ---------------------------------------------------------------------------------------------
// Turned text

TEST(DrawRotateText, WithoutAngleDrawsAsDrawStringDoes)
{
    const TGPRectF rect {200, 200, 800, 300};
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    TenthMillimetreSurface plain;
    const auto plainFont = plain.Font("Arial", 20);
    const TGPSolidBrush brush(Black);
    // The qualified name calls the base class directly, past the wrapper's own overloads. The
    // length -1 stands for the whole string.
    plain.Graphics().TGPGraphics::DrawString(QStringLiteral("Kalender 2025"), -1, plainFont.get(),
                                             rect, &format, &brush);
    TenthMillimetreSurface turned;
    const auto font = turned.Font("Arial", 20);
    turned.Graphics().DrawRotateText(font.get(), Black, QStringLiteral("Kalender 2025"), rect,
                                     &format, 0.0f);
    // The images must be equal pixel for pixel, so an angle of zero may not shift or smooth the
    // text even slightly.
    EXPECT_EQ(turned.Image(), plain.Image());
}

class DrawRotateTextTest : public ::testing::TestWithParam<float>
{
};

// The ink turns about the rectangle's centre: its centre moves by the turn and its extents swap
// at a quarter turn; the returned box is that of the unturned text.
TEST_P(DrawRotateTextTest, TurnsTheInkAboutTheCentreAndReturnsTheUnturnedBox)
{
    const float angle = GetParam();
    const TGPRectF rect {300, 250, 600, 300};
    const float cx = 600;
    const float cy = 400;
    QRect unturnedInk;
    TGPRectF unturnedBox;
    {
        TenthMillimetreSurface surface;
        const auto font = surface.Font("Arial", 20);
        // Near alignment keeps the text away from the centre of the rectangle. Centred text would
        // turn on the spot and could not show a wrong pivot.
        unturnedBox
            = surface.Graphics().DrawRotateText(font.get(), Black, QStringLiteral("Mai"), rect,
                                                StringAlignmentNear, StringAlignmentNear, 0.0f);
        unturnedInk = surface.Ink();
    }
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 20);
    const TGPRectF box
        = surface.Graphics().DrawRotateText(font.get(), Black, QStringLiteral("Mai"), rect,
                                            StringAlignmentNear, StringAlignmentNear, angle);
    // The box must not depend on the angle, so a caller cannot take it as the bounds of the turned
    // ink.
    EXPECT_FLOAT_EQ(box.X, unturnedBox.X);
    EXPECT_FLOAT_EQ(box.Y, unturnedBox.Y);
    EXPECT_FLOAT_EQ(box.Width, unturnedBox.Width);
    const QRect ink = surface.Ink();
    const double radians = angle * M_PI / 180;
    const double dx = InkCenterX(unturnedInk) - cx;
    const double dy = InkCenterY(unturnedInk) - cy;
    // This is the usual rotation about cx, cy. As Y grows downwards, a positive angle turns
    // clockwise on the page: at 90 degrees an offset of (-240, -110) becomes (110, -240), from
    // upper left to upper right.
    EXPECT_NEAR(InkCenterX(ink), cx + dx * std::cos(radians) - dy * std::sin(radians),
                PixelTolerance);
    EXPECT_NEAR(InkCenterY(ink), cy + dx * std::sin(radians) + dy * std::cos(radians),
                PixelTolerance);
    // The remainder is 90 or -90 for the quarter turns and 0 for 180, so only the quarter turns
    // expect width and height to be exchanged. Two pixels are allowed for edges that smooth
    // differently once turned.
    if (std::fmod(angle, 180.0f) != 0) {
        EXPECT_NEAR(ink.width(), unturnedInk.height(), 2);
        EXPECT_NEAR(ink.height(), unturnedInk.width(), 2);
    } else {
        EXPECT_NEAR(ink.width(), unturnedInk.width(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(QuarterTurns,
                         DrawRotateTextTest,
                         ::testing::Values(90.0f, 180.0f, -90.0f));

TEST(DrawRotateTextRect, LaysOutInTheBoundsOfTheTurnedRectangle)
{
    TenthMillimetreSurface surface;
    const auto font = surface.Font("Arial", 10);
    // A tall narrow rectangle turned a quarter: the text gets the rectangle's height as its
    // line length, so it is not cut.
    const TGPRectF rect {550, 100, 100, 600};
    const QString text = QStringLiteral("Geburtstag");
    const TGPRectF box = surface.Graphics().DrawRotateTextRect(
        font.get(), Black, text, rect, StringAlignmentCenter, StringAlignmentCenter, 90.0f);
    // The box is expected to be a third of an em wider than the bare advance, 35.28 / 3 = 11.76
    // units. Its width runs along the line of text, even though the ink stands upright.
    EXPECT_NEAR(box.Width, AdvanceOf(text, 10) + EmOf(10) / 3, 0.5);
    // The box stays centred on the rectangle, at 550 + 100 / 2 = 600.
    EXPECT_NEAR(box.X + box.Width / 2, 600, 0.01);
    const QRect ink = surface.Ink();
    // A line of text is wider than it is tall, so ink taller than wide shows that the quarter turn
    // was really drawn.
    EXPECT_GT(ink.height(), ink.width());
}

} // namespace
} // namespace opv
