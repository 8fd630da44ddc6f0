/*
 * Checks text layout, measuring, drawing and outlines against numbers taken straight from the font
 * files. TrueTypeTables supplies advances and heights in font units, the helpers scale them to an
 * em size, and the tests compare them with the TGPTextLayout that LayoutString returns. That
 * layout is then read directly or handed on to MeasureRanges, MeasureRangeRects, DrawLayout or
 * LayoutOutline. The expected values hold only where Arial and Courier New resolve to the
 * Liberation faces whose tables are loaded here. Wrapping, trimming, alignment, hotkeys and tabs
 * are driven by tables of cases.
 */
#include "gdiplus/GPTextEngine.h"

#include "gdiplus/MyGDIPOBJ_Font.h"

#include "support/TrueTypeTables.h"

#include <QBrush>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace opv {
namespace {

using test::TrueTypeTables;

// The tables are built on the first call and kept until the process ends, so the tests share one
// instance.
const TrueTypeTables &SansTables()
{
    static const TrueTypeTables tables(QString::fromLatin1(test::LiberationSansPath));
    return tables;
}

const TrueTypeTables &MonoTables()
{
    static const TrueTypeTables tables(QString::fromLatin1(test::LiberationMonoPath));
    return tables;
}

// Sum of the advances the font file gives for text, at an em size.
double AdvanceSum(const TrueTypeTables &tables, const QString &text, double emSize)
{
    // Adds bare advances with no kerning, so a test that compares with this sum also demands that
    // the engine applies none. The text is walked by UTF-16 unit, which suits characters of the
    // basic plane only. An advance of 1229 in a 2048 unit em gives 1229 * 10 / 2048, about 6.001,
    // at size 10.
    double sum = 0;
    for (QChar c : text)
        sum += tables.Advance(c.unicode());
    return sum * emSize / tables.UnitsPerEm();
}

// The line height the engine is expected to use: the Win ascent and descent plus an external
// leading. The leading is the part of the hhea line gap that the Win cell does not already cover
// by being taller than the hhea cell. With a gap of 67, a Win cell of 2300 and an hhea cell of
// 2250 units, 67 - 50 = 17 units are left; a Win cell taller by 67 or more leaves none, hence the
// lower bound of 0.
double LineHeight(const TrueTypeTables &tables, double emSize)
{
    const int externalLeading
        = std::max(0,
                   tables.HheaLineGap()
                       - ((tables.WinAscent() + tables.WinDescent())
                          - (tables.HheaAscender() - tables.HheaDescender())));
    return (tables.WinAscent() + tables.WinDescent() + externalLeading) * emSize
        / tables.UnitsPerEm();
}

// Typographic formats add no padding, so widths can be compared with bare advances. The flags and
// trimming are set on a clone because other tests use GenericTypographic() directly and must not
// see the change; the caller owns the clone.
std::unique_ptr<TGPStringFormat> TypographicWith(int32_t flags, StringTrimming trimming)
{
    std::unique_ptr<TGPStringFormat> format(TGPStringFormat::GenericTypographic()->Clone());
    format->SetFormatFlags(flags);
    format->SetTrimming(trimming);
    return format;
}

// The lines as the parts of the text they consume, separated by "|".
QString LineTexts(const TGPTextLayout &layout)
{
    // First and Length cover what a line consumes, not just what it shows, so a blank or line
    // break at its end stays with it: "x\n" gives "x\n|", with an empty second line.
    QStringList parts;
    for (const TGPTextLine &line : layout.Lines)
        parts << layout.Text.mid(line.First, line.Length);
    return parts.join(u'|');
}

// What the lines show: the characters that take room, in order, with the ellipsis where it is.
QString ShownText(const TGPTextLayout &layout)
{
    // Goes by position instead of text order, because an ellipsis may stand in the middle of a
    // line and has no index in the text.
    QStringList parts;
    for (size_t index = 0; index < layout.Lines.size(); ++index) {
        std::vector<std::pair<double, QString>> pieces;
        for (qsizetype i = 0; i < layout.Text.size(); ++i) {
            // Characters without width are left out, such as the blank at which a line wraps: "aaa
            // bbb ccc" can show as "aaa|bbb c", where the first blank is gone and the second,
            // inside its line, stays.
            if (layout.CharLine[i] == static_cast<int32_t>(index) && layout.CharWidth[i] > 0)
                pieces.push_back({layout.CharLeft[i], QString(layout.Text.at(i))});
        }
        // The ellipsis joins the list with its own left edge, so the sort puts it between "C:" and
        // "\file.txt" when a path is shortened in the middle.
        if (layout.Lines[index].Ellipsis)
            pieces.push_back({layout.Lines[index].EllipsisLeft, QStringLiteral("\u2026")});
        // Stable, so pieces with the same left edge keep their order in the text.
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        QString shown;
        for (const auto &piece : pieces)
            shown += piece.second;
        parts << shown;
    }
    return parts.join(u'|');
}

// Arial serves the tests that need differing advances, Courier New those that count in characters.
// Googletest builds a new fixture for each test, so the families are not shared between tests.
class TextEngineTest : public ::testing::Test
{
protected:
    TGPFontFamily FArial {QStringLiteral("Arial")};
    TGPFontFamily FMono {QStringLiteral("Courier New")};
};

// ---------------------------------------------------------------------------------------------
// Measuring against the font's advances.

TEST_F(TextEngineTest, DefaultFormatPadsASixthOfTheEmOnBothSides)
{
    const double advances = AdvanceSum(SansTables(), QStringLiteral("Hello"), 100);
    const TGPRectF origin {0, 0, 0, 0};
    const TGPTextLayout generic = LayoutString(QStringLiteral("Hello"), FArial, 0, 100, origin,
                                               TGPStringFormat::GenericDefault());
    // At size 100 the padding is 16.67 on each side, 33.33 in all. It widens the box only; the
    // height is the bare line height.
    EXPECT_NEAR(generic.BoundingBox.Width, advances + 2 * 100.0 / 6, 1e-3);
    EXPECT_NEAR(generic.BoundingBox.Height, LineHeight(SansTables(), 100), 1e-3);
    EXPECT_EQ(generic.BoundingBox.X, 0);
    EXPECT_EQ(generic.BoundingBox.Y, 0);
    // A null format must lay out like GenericDefault, padding included.
    const TGPTextLayout none
        = LayoutString(QStringLiteral("Hello"), FArial, 0, 100, origin, nullptr);
    EXPECT_FLOAT_EQ(none.BoundingBox.Width, generic.BoundingBox.Width);
    const TGPTextLayout typographic = LayoutString(QStringLiteral("Hello"), FArial, 0, 100, origin,
                                                   TGPStringFormat::GenericTypographic());
    EXPECT_NEAR(typographic.BoundingBox.Width, advances, 1e-3);
    EXPECT_EQ(typographic.CodepointsFitted, 5);
    EXPECT_EQ(typographic.LinesFilled, 1);
}

TEST_F(TextEngineTest, FractionalSizesScaleExactly)
{
    const QString text = QStringLiteral("Kalender 2025, Woche 37");
    const TGPRectF origin {0, 0, 0, 0};
    const auto *typographic = TGPStringFormat::GenericTypographic();
    const double small
        = LayoutString(text, FArial, 0, 3.53f, origin, typographic).BoundingBox.Width;
    const double large = LayoutString(text, FArial, 0, 353, origin, typographic).BoundingBox.Width;
    // Advances rounded to whole pixels at size 3.53 would be far off after multiplying by 100, so
    // this holds only if the small size is laid out with unrounded widths.
    EXPECT_NEAR(small * 100, large, 1e-2);
    EXPECT_NEAR(large, AdvanceSum(SansTables(), text, 353), 1e-2);
}

TEST_F(TextEngineTest, EmptyTextHasNoLinesAndAnEmptyBox)
{
    // Without text the box shrinks to a point at the origin of the rectangle; the 100 by 50 given
    // here must not show up as its size.
    const TGPTextLayout layout = LayoutString(QString(), FArial, 0, 12, {3, 4, 100, 50}, nullptr);
    EXPECT_EQ(layout.LinesFilled, 0);
    EXPECT_EQ(layout.CodepointsFitted, 0);
    EXPECT_EQ(layout.BoundingBox.X, 3);
    EXPECT_EQ(layout.BoundingBox.Y, 4);
    EXPECT_EQ(layout.BoundingBox.Width, 0);
    EXPECT_EQ(layout.BoundingBox.Height, 0);
}

TEST_F(TextEngineTest, TrailingBlanksCountOnlyWhenMeasured)
{
    const double ab = AdvanceSum(SansTables(), QStringLiteral("ab"), 50);
    const double blank = AdvanceSum(SansTables(), QStringLiteral(" "), 50);
    // The two formats differ in one flag only, so a difference in width comes from the trailing
    // blanks alone.
    const auto plain = TypographicWith(0, StringTrimmingNone);
    const auto measured
        = TypographicWith(StringFormatFlagsMeasureTrailingSpaces, StringTrimmingNone);
    // A rectangle of zero width and height sets no bounds, so nothing here is wrapped or cut.
    const TGPRectF origin {0, 0, 0, 0};
    EXPECT_NEAR(
        LayoutString(QStringLiteral("ab  "), FArial, 0, 50, origin, plain.get()).BoundingBox.Width,
        ab, 1e-3);
    EXPECT_NEAR(LayoutString(QStringLiteral("ab  "), FArial, 0, 50, origin, measured.get())
                    .BoundingBox.Width,
                ab + 2 * blank, 1e-3);
    // Leading blanks always count.
    EXPECT_NEAR(
        LayoutString(QStringLiteral(" ab"), FArial, 0, 50, origin, plain.get()).BoundingBox.Width,
        ab + blank, 1e-3);

    // Takes in all four characters of "ab  ". The range must agree with the bounding box: it ends
    // after the b unless trailing blanks are measured.
    const std::vector<TCharacterRange> all {{0, 4}};
    const TGPTextLayout plainLayout
        = LayoutString(QStringLiteral("ab  "), FArial, 0, 50, origin, plain.get());
    EXPECT_NEAR(MeasureRanges(plainLayout, all)[0].Width, ab, 1e-3);
    // In a text of blanks alone they count as trailing, not leading, so the range has no width
    // without the flag.
    const TGPTextLayout blanks
        = LayoutString(QStringLiteral("   "), FArial, 0, 50, origin, plain.get());
    EXPECT_EQ(MeasureRanges(blanks, {{0, 3}})[0].Width, 0);
    const TGPTextLayout measuredBlanks
        = LayoutString(QStringLiteral("   "), FArial, 0, 50, origin, measured.get());
    EXPECT_NEAR(MeasureRanges(measuredBlanks, {{0, 3}})[0].Width, 3 * blank, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Line breaking. Courier New's stand-in is monospaced: every character is 1229/2048 em wide.

struct WrapCase
{
    const char *text;
    double widthInCharacters; // 0: unbounded
    int32_t flags;
    // In the form LineTexts gives, so the blank or line break that ends a line is listed with that
    // line.
    const char *expectedLines;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WrapCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WrapCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" in " << c.widthInCharacters;
}

class WrapTest : public TextEngineTest, public ::testing::WithParamInterface<WrapCase>
{
};

TEST_P(WrapTest, BreaksLikeTheDrawingLayer)
{
    // In a monospaced face one advance stands for every character, which lets the cases state
    // widths as a number of characters.
    const double advance = AdvanceSum(MonoTables(), QStringLiteral("x"), 10);
    const auto format = TypographicWith(GetParam().flags, StringTrimmingNone);
    // Seven characters at size 10 are about 42.01 wide. A case with 0 yields a rectangle of zero
    // width, which leaves the line unbounded; the zero height leaves the number of lines open.
    const TGPRectF rect {0, 0, static_cast<float>(GetParam().widthInCharacters * advance), 0};
    const TGPTextLayout layout
        = LayoutString(QString::fromUtf8(GetParam().text), FMono, 0, 10, rect, format.get());
    EXPECT_EQ(LineTexts(layout), QString::fromUtf8(GetParam().expectedLines));
    // With no bound on the height the whole text is consumed, including the blanks and line breaks
    // at which lines end.
    EXPECT_EQ(layout.CodepointsFitted, QString::fromUtf8(GetParam().text).size());
}

// At a width of 7 "aaa bbb" just fits and the blank after it may hang over the edge; at 6.5 it no
// longer fits and bbb moves down. A word longer than the line is split between characters, a
// hyphen allows a break after it, and "\r\n" makes one break, not two. A line break at the end of
// the text opens one more, empty line. NoWrap keeps the text on one line however narrow the
// rectangle is.
INSTANTIATE_TEST_SUITE_P(Cases,
                         WrapTest,
                         ::testing::Values(WrapCase {"aaa bbb ccc", 7, 0, "aaa bbb |ccc"},
                                           WrapCase {"aaa bbb ccc", 6.5, 0, "aaa |bbb |ccc"},
                                           WrapCase {"abcdefghij", 4, 0, "abcd|efgh|ij"},
                                           WrapCase {"one\ntwo", 0, 0, "one\n|two"},
                                           WrapCase {"a\r\nb", 0, 0, "a\r\n|b"},
                                           WrapCase {"x\n", 0, 0, "x\n|"},
                                           WrapCase {"\n\nz", 0, 0, "\n|\n|z"},
                                           WrapCase {"abcdefgh", 4, StringFormatFlagsNoWrap,
                                                     "abcdefgh"},
                                           WrapCase {"well-known fact", 6, 0, "well-|known |fact"},
                                           WrapCase {"ab    cd", 3, 0, "ab    |cd"},
                                           WrapCase {"Tag\tWoche", 0, 0, "Tag\tWoche"}));

TEST_F(TextEngineTest, PaddingNarrowsTheLineOfTheDefaultFormat)
{
    const double advance = AdvanceSum(MonoTables(), QStringLiteral("x"), 10);
    // Seven characters take about 42.01 and the padding 3.33, so 45.34 holds "aaa bbb" exactly.
    // One unit less leaves room for about 6.8 characters, and bbb has to wrap.
    const float width = static_cast<float>(7 * advance + 2 * 10.0 / 6);
    TGPTextLayout layout = LayoutString(QStringLiteral("aaa bbb ccc"), FMono, 0, 10,
                                        {0, 0, width, 0}, TGPStringFormat::GenericDefault());
    EXPECT_EQ(LineTexts(layout), QStringLiteral("aaa bbb |ccc"));
    layout = LayoutString(QStringLiteral("aaa bbb ccc"), FMono, 0, 10, {0, 0, width - 1, 0},
                          TGPStringFormat::GenericDefault());
    EXPECT_EQ(LineTexts(layout), QStringLiteral("aaa |bbb |ccc"));
}

// A box measured for a text holds the text on the same lines when it is drawn into it.
TEST_F(TextEngineTest, MeasuredBoxKeepsTheLines)
{
    // The measured box goes back in as the layout rectangle with no room to spare. The engine
    // therefore needs some tolerance: rounding to float must neither wrap the last word nor set
    // off the trimming. The odd size 4.2 gives widths that float does not hold exactly.
    const QString text = QStringLiteral("Sonntag, 14. Dezember 2025");
    const TGPTextLayout measured = LayoutString(text, FArial, FontStyleBold, 4.2f, {0, 0, 0, 0},
                                                TGPStringFormat::GenericDefault());
    const TGPTextLayout again = LayoutString(
        text, FArial, FontStyleBold, 4.2f, measured.BoundingBox, TGPStringFormat::GenericDefault());
    EXPECT_EQ(again.LinesFilled, 1);
    EXPECT_EQ(again.CodepointsFitted, text.size());
    EXPECT_FALSE(again.Lines[0].Ellipsis);
}

// ---------------------------------------------------------------------------------------------
// Trimming: the rectangle holds widthInCharacters characters and heightInLines lines.

struct TrimCase
{
    const char *text;
    double widthInCharacters;
    double heightInLines;
    int32_t flags;
    StringTrimming trimming;
    // In the form ShownText gives: visible characters by line, with the ellipsis where it stands.
    const char *expectedShown;
    // Counts the characters consumed, not those shown. Cutting "abc defghijk" at the word shows
    // "abc" but counts 4, as the blank is used up; an ellipsis adds nothing.
    int32_t codepointsFitted;
    int32_t linesFilled;
};

void PrintTo(const TrimCase &c, std::ostream *os)
{
    *os << '"' << c.text << "\" trimming " << c.trimming << " flags " << c.flags;
}

class TrimTest : public TextEngineTest, public ::testing::WithParamInterface<TrimCase>
{
};

TEST_P(TrimTest, CutsTheLastLineAsTheFormatSays)
{
    const TrimCase &c = GetParam();
    const double advance = AdvanceSum(MonoTables(), QStringLiteral("x"), 10);
    // Heights are given in lines, so the row height comes from the same tables as the advance and
    // a case such as 1.5 means one and a half rows.
    const double lineHeight = LineHeight(MonoTables(), 10);
    const auto format = TypographicWith(c.flags, c.trimming);
    // The extra 0.01 keeps a text exactly as wide as the rectangle from being cut through
    // rounding: "abcdefgh" in 8 characters has to stay whole, even with an ellipsis trimming set.
    const TGPRectF rect {0, 0, static_cast<float>(c.widthInCharacters * advance + 0.01),
                         static_cast<float>(c.heightInLines * lineHeight)};
    const TGPTextLayout layout
        = LayoutString(QString::fromUtf8(c.text), FMono, 0, 10, rect, format.get());
    EXPECT_EQ(ShownText(layout), QString::fromUtf8(c.expectedShown));
    EXPECT_EQ(layout.CodepointsFitted, c.codepointsFitted);
    EXPECT_EQ(layout.LinesFilled, c.linesFilled);
}

// Keeps the text on one line, so in the cases with it the width alone decides where the text is
// cut.
constexpr int32_t NoWrap = StringFormatFlagsNoWrap;
// Lays out only lines that fit in full: a height of 1.5 leaves one line and 0.5 leaves none, with
// nothing counted as fitted.
constexpr int32_t LineLimit = StringFormatFlagsLineLimit;

// The ellipsis takes one cell, so 8 cells hold 7 letters and the ellipsis. Path trimming keeps the
// file name: "C:", the ellipsis and "\file.txt" make 2 + 1 + 9 = 12 cells; if even the name is too
// long, its end is kept. Both path cases count the whole text as fitted. On two lines the counts
// add up: "aaa " is 4 and "bbb c" is 5, giving 9. In front of an ellipsis a blank is dropped from
// view but still counted, so "aaa|bbb…" gives 8.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    TrimTest,
    ::testing::Values(
        TrimCase {"abcdefghijkl", 8, 1, NoWrap, StringTrimmingCharacter, "abcdefgh", 8, 1},
        TrimCase {"abcdefghijkl", 8, 1, NoWrap, StringTrimmingEllipsisCharacter, "abcdefg…", 7, 1},
        TrimCase {"abc defghijk", 8, 1, NoWrap, StringTrimmingWord, "abc", 4, 1},
        TrimCase {"abc defghijk", 8, 1, NoWrap, StringTrimmingEllipsisWord, "abc…", 4, 1},
        TrimCase {"abcdefghijkl", 8, 1, NoWrap, StringTrimmingNone, "abcdefghijkl", 12, 1},
        TrimCase {"abcdefgh", 8, 1, NoWrap, StringTrimmingEllipsisCharacter, "abcdefgh", 8, 1},
        TrimCase {"C:\\dir\\sub\\file.txt", 12, 1, NoWrap, StringTrimmingEllipsisPath,
                  "C:…\\file.txt", 19, 1},
        TrimCase {"C:\\dir\\a-very-long-name.txt", 8, 1, NoWrap, StringTrimmingEllipsisPath,
                  "…ame.txt", 27, 1},
        TrimCase {"aaa bbb ccc", 5, 2, LineLimit, StringTrimmingCharacter, "aaa|bbb c", 9, 2},
        TrimCase {"aaa bbb ccc", 5, 2, LineLimit, StringTrimmingEllipsisCharacter, "aaa|bbb…", 8,
                  2},
        TrimCase {"aaa bbb ccc", 5, 2, LineLimit, StringTrimmingEllipsisWord, "aaa|bbb…", 8, 2},
        TrimCase {"aaa bbb ccc", 5, 2, LineLimit, StringTrimmingNone, "aaa|bbb", 8, 2},
        TrimCase {"aaa bbb ccc", 5, 2, LineLimit, StringTrimmingWord, "aaa|bbb", 8, 2},
        TrimCase {"one\ntwo", 20, 1, LineLimit, StringTrimmingEllipsisCharacter, "one…", 4, 1},
        // Wrapped and cut at the bottom: the last shown line ends in the ellipsis.
        TrimCase {"aaaa bbbb cccc dddd", 8, 2, 0, StringTrimmingEllipsisWord, "aaaa|bbbb…", 10, 2},
        TrimCase {"aaaa bbbb cccc dddd", 8, 2, 0, StringTrimmingEllipsisCharacter, "aaaa|bbbb cc…",
                  12, 2},
        TrimCase {"aa bb cc dd ee ff gg", 8, 2, LineLimit, StringTrimmingEllipsisWord,
                  "aa bb cc|dd ee…", 15, 2},
        // Without the line limit a partly visible line is still laid out.
        TrimCase {"aaa bbb ccc", 5, 1.5, 0, StringTrimmingCharacter, "aaa|bbb c", 9, 2},
        TrimCase {"aaa bbb ccc", 5, 1.5, LineLimit, StringTrimmingCharacter, "aaa b", 5, 1},
        TrimCase {"aaa bbb ccc", 5, 0.5, LineLimit, StringTrimmingCharacter, "", 0, 0}));

// A wrapped text cut off at the bottom of its rectangle ends its last shown line in the ellipsis,
// whatever the width, for both ellipsis trimmings.
TEST_F(TextEngineTest, WrappedTextCutAtTheBottomEndsInAnEllipsis)
{
    const QString text = QStringLiteral("Montag ist ein Feiertag im Januar und Februar, sagt man");
    for (StringTrimming trimming : {StringTrimmingEllipsisWord, StringTrimmingEllipsisCharacter}) {
        for (float width : {45.0f, 60.0f, 95.5f, 120.25f}) {
            SCOPED_TRACE(testing::Message() << "trimming " << trimming << " width " << width);
            const auto format = TypographicWith(0, trimming);
            // Laid out first without a height, to learn the line height and to make sure the text
            // needs at least three lines at this width. Otherwise a rectangle of two lines would
            // cut nothing off.
            const TGPTextLayout probe
                = LayoutString(text, FArial, 0, 10, {0, 0, width, 0}, format.get());
            ASSERT_GE(probe.Lines.size(), 3u);
            const float height = static_cast<float>(2 * probe.LineHeight);
            const TGPTextLayout layout
                = LayoutString(text, FArial, 0, 10, {0, 0, width, height}, format.get());
            // An assertion, not an expectation, because Lines[1] is read below.
            ASSERT_EQ(layout.Lines.size(), 2u);
            EXPECT_FALSE(layout.Lines[0].Ellipsis);
            const TGPTextLine &last = layout.Lines[1];
            EXPECT_TRUE(last.Ellipsis);
            EXPECT_LT(layout.CodepointsFitted, text.size());
            // The ellipsis is the last thing on the line and stays inside the rectangle.
            const double ellipsisWidth = AdvanceSum(SansTables(), QStringLiteral("\u2026"), 10);
            // The width of the last line includes its ellipsis, so both sides name the same right
            // edge.
            EXPECT_NEAR(last.Left + last.Width, last.EllipsisLeft + ellipsisWidth, 1e-3);
            // At size 10 the allowance of 1/1000 em is 0.01; the limit here is slightly wider.
            EXPECT_LE(last.EllipsisLeft + ellipsisWidth,
                      width + 0.015); // the engine allows 1/1000 em
            for (qsizetype i = 0; i < text.size(); ++i) {
                // Looks only at characters that take room on the second line; each has to end
                // before the ellipsis begins.
                if (layout.CharLine[i] == 1 && layout.CharWidth[i] > 0) {
                    EXPECT_LE(layout.CharLeft[i] + layout.CharWidth[i], last.EllipsisLeft + 1e-3);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Alignment.

struct AlignCase
{
    StringAlignment alignment;
    StringAlignment lineAlignment;
    // 0 puts the box at the near edge, 0.5 in the middle and 1 at the far edge. The free width is
    // what the rectangle has left beside the box.
    double xFraction; // of the free width
    double yFraction; // of the free height
};

class AlignTest : public TextEngineTest, public ::testing::WithParamInterface<AlignCase>
{
};

TEST_P(AlignTest, PlacesTheBoxInTheRectangle)
{
    // The box that gets aligned includes the padding of the default format, 20 / 6 on each side,
    // so the text itself starts 3.33 further in than the box.
    const double width = AdvanceSum(SansTables(), QStringLiteral("Termin"), 20) + 2 * 20.0 / 6;
    const double height = LineHeight(SansTables(), 20);
    TGPStringFormat format;
    format.SetAlignment(GetParam().alignment);
    format.SetLineAlignment(GetParam().lineAlignment);
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("Termin"), FArial, 0, 20, {10, 20, 300, 100}, &format);
    // For the far edge this gives 10 + 300 - width, so the box ends at 310, the right edge of the
    // rectangle.
    EXPECT_NEAR(layout.BoundingBox.X, 10 + GetParam().xFraction * (300 - width), 1e-3);
    EXPECT_NEAR(layout.BoundingBox.Y, 20 + GetParam().yFraction * (100 - height), 1e-3);
    EXPECT_NEAR(layout.BoundingBox.Width, width, 1e-3);

    // At a point the text lies after, around or before it.
    const TGPTextLayout atPoint
        = LayoutString(QStringLiteral("Termin"), FArial, 0, 20, {10, 20, 0, 0}, &format);
    // The formula above with a rectangle of size 0: the free width becomes -width, and the 2 and
    // the division by 2 cancel. Centred text starts half its width left of the point, far text its
    // full width.
    EXPECT_NEAR(atPoint.BoundingBox.X, 10 - 2 * GetParam().xFraction * width / 2, 1e-3);
    EXPECT_NEAR(atPoint.BoundingBox.Y, 20 - 2 * GetParam().yFraction * height / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    All,
    AlignTest,
    ::testing::Values(AlignCase {StringAlignmentNear, StringAlignmentNear, 0, 0},
                      AlignCase {StringAlignmentCenter, StringAlignmentNear, 0.5, 0},
                      AlignCase {StringAlignmentFar, StringAlignmentNear, 1, 0},
                      AlignCase {StringAlignmentNear, StringAlignmentCenter, 0, 0.5},
                      AlignCase {StringAlignmentCenter, StringAlignmentCenter, 0.5, 0.5},
                      AlignCase {StringAlignmentFar, StringAlignmentFar, 1, 1}));

TEST_F(TextEngineTest, RightToLeftStartsAtTheRight)
{
    const double width = AdvanceSum(SansTables(), QStringLiteral("Termin"), 20) + 2 * 20.0 / 6;
    TGPStringFormat format(StringFormatFlagsDirectionRightToLeft);
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("Termin"), FArial, 0, 20, {10, 20, 300, 100}, &format);
    // The alignment is left at its default, near, which means the right edge when reading from
    // right to left. The box therefore ends at 310, although the letters are Latin.
    EXPECT_NEAR(layout.BoundingBox.X, 10 + 300 - width, 1e-3);
}

TEST_F(TextEngineTest, VerticalTextRunsDownInColumnsFromTheRight)
{
    // In vertical text the two sizes swap: the advances and the padding run along the height, and
    // the line height becomes the width of the column.
    const double length = AdvanceSum(SansTables(), QStringLiteral("Hello"), 100) + 2 * 100.0 / 6;
    const double column = LineHeight(SansTables(), 100);
    TGPStringFormat format(StringFormatFlagsDirectionVertical);
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("Hello"), FArial, 0, 100, {50, 60, 500, 0}, &format);
    // The first column stands against the right edge of the rectangle at 550. The rectangle has no
    // height, so the run down the column is unbounded and starts at its top.
    EXPECT_NEAR(layout.BoundingBox.X, 50 + 500 - column, 1e-3);
    EXPECT_NEAR(layout.BoundingBox.Y, 60, 1e-3);
    EXPECT_NEAR(layout.BoundingBox.Width, column, 1e-3);
    EXPECT_NEAR(layout.BoundingBox.Height, length, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Character ranges.

TEST_F(TextEngineTest, RangesAreTheCellsOfTheirCharacters)
{
    const TrueTypeTables &t = SansTables();
    const double scale = 100.0 / t.UnitsPerEm();
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("Hello"), FArial, 0, 100, {5, 7, 0, 0}, nullptr);
    // {1, 3} is "ell". A negative length reaches back from the start, so {5, -2} covers characters
    // 3 and 4. {4, 9} runs past the end and keeps only character 4.
    const std::vector<TGPRectF> boxes = MeasureRanges(layout, {{1, 3}, {0, 5}, {5, -2}, {4, 9}});
    ASSERT_EQ(boxes.size(), 4u);
    // The null format pads, so the H starts 16.67 to the right of the origin and the e one H
    // further on.
    EXPECT_NEAR(boxes[0].X, 5 + 100.0 / 6 + t.Advance(u'H') * scale, 1e-3);
    EXPECT_NEAR(boxes[0].Width, (t.Advance(u'e') + 2 * t.Advance(u'l')) * scale, 1e-3);
    EXPECT_NEAR(boxes[0].Y, 7, 1e-3);
    EXPECT_NEAR(boxes[0].Height, LineHeight(t, 100), 1e-3);
    // A range over the whole text is still narrower than the bounding box, as the padding belongs
    // to no character.
    EXPECT_NEAR(boxes[1].Width, AdvanceSum(t, QStringLiteral("Hello"), 100), 1e-3);
    EXPECT_NEAR(boxes[2].Width, (t.Advance(u'l') + t.Advance(u'o')) * scale, 1e-3); // "lo"
    EXPECT_NEAR(boxes[3].Width, t.Advance(u'o') * scale, 1e-3); // clamped to the text
}

TEST_F(TextEngineTest, ARangeOverTwoLinesHasABoxOnEach)
{
    const TrueTypeTables &t = SansTables();
    const double scale = 40.0 / t.UnitsPerEm();
    const TGPTextLayout layout = LayoutString(QStringLiteral("ab\ncd"), FArial, 0, 40, {0, 0, 0, 0},
                                              TGPStringFormat::GenericTypographic());
    // The range covers "b", the line break and "c". The result has one list for each range with
    // one rectangle for each line touched, and the line break adds no width to the first.
    const auto rects = MeasureRangeRects(layout, {{1, 3}});
    ASSERT_EQ(rects.size(), 1u);
    ASSERT_EQ(rects[0].size(), 2u);
    EXPECT_NEAR(rects[0][0].X, t.Advance(u'a') * scale, 1e-3);
    EXPECT_NEAR(rects[0][0].Width, t.Advance(u'b') * scale, 1e-3);
    // The second rectangle starts at the left edge, since c is the first character of its line,
    // one line height further down.
    EXPECT_NEAR(rects[0][1].X, 0, 1e-3);
    EXPECT_NEAR(rects[0][1].Y, LineHeight(t, 40), 1e-3);
    EXPECT_NEAR(rects[0][1].Width, t.Advance(u'c') * scale, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Hotkey prefixes and tabs.

struct HotkeyCase
{
    const char *text;
    HotkeyPrefix prefix;
    // A text without hotkey handling whose plain advances add up to the expected width.
    const char *measuredAs;
    // How many underline rectangles the layout should hold.
    int decorations;
};

class HotkeyTest : public TextEngineTest, public ::testing::WithParamInterface<HotkeyCase>
{
};

TEST_P(HotkeyTest, PrefixIsShownOrSwallowed)
{
    TGPStringFormat format;
    format.SetHotkeyPrefix(GetParam().prefix);
    const TGPTextLayout layout
        = LayoutString(QString::fromUtf8(GetParam().text), FArial, 0, 30, {0, 0, 0, 0}, &format);
    // The 10 is the padding of the default format at size 30: 2 * 30 / 6.
    EXPECT_NEAR(layout.BoundingBox.Width,
                AdvanceSum(SansTables(), QString::fromUtf8(GetParam().measuredAs), 30) + 10, 1e-3);
    EXPECT_EQ(static_cast<int>(layout.Decorations.size()), GetParam().decorations);
    // Swallowed prefixes still count as consumed, so "&Datei" has 6 characters fitted although 5
    // are shown.
    EXPECT_EQ(layout.CodepointsFitted, QString::fromUtf8(GetParam().text).size());
}

// Show swallows the prefix and marks the character after it, Hide swallows it without a mark, and
// None treats it as an ordinary character. A doubled prefix stands for one visible "&" and marks
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases,
                         HotkeyTest,
                         ::testing::Values(HotkeyCase {"&Datei", HotkeyPrefixShow, "Datei", 1},
                                           HotkeyCase {"&Datei", HotkeyPrefixHide, "Datei", 0},
                                           HotkeyCase {"&Datei", HotkeyPrefixNone, "&Datei", 0},
                                           HotkeyCase {"a&&b", HotkeyPrefixShow, "a&b", 0},
                                           HotkeyCase {"Sp&eichern", HotkeyPrefixShow, "Speichern",
                                                       1}));

TEST_F(TextEngineTest, HotkeyMarkLiesUnderItsCharacter)
{
    TGPStringFormat format;
    format.SetHotkeyPrefix(HotkeyPrefixShow);
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("Sp&eichern"), FArial, 0, 30, {0, 0, 0, 0}, &format);
    ASSERT_EQ(layout.Decorations.size(), 1u);
    // Indexes refer to the text as given, prefix included: in "Sp&eichern" the "&" is 2 and the
    // marked e is 3.
    EXPECT_NEAR(layout.Decorations[0].x(), layout.CharLeft[3], 1e-4);
    EXPECT_NEAR(layout.Decorations[0].width(), layout.CharWidth[3], 1e-4);
    // Y grows downwards, so a greater value lies below the baseline.
    EXPECT_GT(layout.Decorations[0].y(), layout.Lines[0].Baseline);
    EXPECT_EQ(layout.CharLeft[2], layout.CharLeft[3]); // the prefix sits on its character
    EXPECT_EQ(layout.CharWidth[2], 0);
}

struct TabCase
{
    const char *text;
    // Shifts the whole row of stops to the right: with 8 and a first stop of 50 the first tab ends
    // at 58.
    float firstTabOffset;
    // Each value is the distance from the stop before it, and the last distance repeats. An empty
    // list leaves the default spacing of four blanks.
    std::vector<float> stops;
    int charIndex;
    double expectedLeft; // negative: that many blank widths
};

class TabTest : public TextEngineTest, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(TabTest, TabsAdvanceToTheNextStop)
{
    auto format = TypographicWith(0, StringTrimmingNone);
    // For an empty list the count is 0 and data() may be null, which must select the default
    // stops.
    format->SetTabStops(GetParam().firstTabOffset, static_cast<int32_t>(GetParam().stops.size()),
                        GetParam().stops.data());
    const TGPTextLayout layout = LayoutString(QString::fromUtf8(GetParam().text), FArial, 0, 10,
                                              {0, 0, 0, 0}, format.get());
    double expected = GetParam().expectedLeft;
    // The width of a blank comes from the font file, so a case cannot hold it as a number: -4
    // stands for four blanks at size 10.
    if (expected < 0)
        expected = -expected * AdvanceSum(SansTables(), QStringLiteral(" "), 10);
    EXPECT_NEAR(layout.CharLeft[GetParam().charIndex], expected, 1e-3);
}

// With an offset of 8 and distances 50 and 20 the stops are 58, 78 and, by repeating the 20, 98.
// In the last case the stops lie 5 apart and "abc" is a little over 16 wide, so its tab skips 5,
// 10 and 15 and ends at 20.
INSTANTIATE_TEST_SUITE_P(Stops,
                         TabTest,
                         ::testing::Values(TabCase {"a\tb", 0, {50}, 2, 50},
                                           TabCase {"\tx\ty\tz", 8, {50, 20}, 1, 58},
                                           TabCase {"\tx\ty\tz", 8, {50, 20}, 3, 78},
                                           TabCase {"\tx\ty\tz", 8, {50, 20}, 5, 98},
                                           TabCase {"\tb", 0, {}, 1, -4},
                                           TabCase {"abc\tb", 0, {5}, 4, 20}));

// ---------------------------------------------------------------------------------------------
// Drawing and outlines.

TEST_F(TextEngineTest, DrawingPutsInkInsideTheBoxOnly)
{
    QImage image(500, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("Hello"), FArial, 0, 100, {20, 30, 0, 0}, nullptr);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawLayout(painter, layout, QBrush(QColor(255, 0, 0)));
    }
    const QRectF box(layout.BoundingBox.X, layout.BoundingBox.Y, layout.BoundingBox.Width,
                     layout.BoundingBox.Height);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Red on white leaves the red channel full and lowers green with coverage, so green
            // alone tells ink from background. A pixel less than about half covered is skipped.
            if (pixel.green() > 128)
                continue; // background or faint edge
            // A low red value here would mean that a colour other than the brush's had been drawn.
            EXPECT_GT(pixel.red(), 200);
            (box.adjusted(-1, -1, 1, 1).contains(x + 0.5, y + 0.5) ? inside : outside) += 1;
        }
    }
    // Guards against an empty drawing, which would pass the check for ink outside the box.
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
    // The stem of the H: its left edge lies a sixth of the em plus the side bearing to the right.
    EXPECT_EQ(image.pixelColor(20 + 17 + 8 + 4, 100), QColor(255, 0, 0));
}

TEST_F(TextEngineTest, DrawingIsClippedToTheLayoutRectangle)
{
    QImage image(400, 150, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    // Neither wrapping nor trimming may shorten the text, so the row of W runs far beyond the 100
    // units of the rectangle and only the clip can stop it.
    TGPStringFormat format(StringFormatFlagsNoWrap);
    format.SetTrimming(StringTrimmingNone);
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("WWWWWW"), FArial, 0, 100, {10, 10, 100, 130}, &format);
    {
        QPainter painter(&image);
        DrawLayout(painter, layout, QBrush(Qt::black));
    }
    // The rectangle ends at x = 110. The scan starts one column later, which leaves column 110 for
    // a smoothed edge.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 111; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST_F(TextEngineTest, UnsmoothedTextHasOnlyFullPixels)
{
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("Ostern"), FArial, 0, 20, {5, 5, 0, 0}, nullptr);
    {
        QPainter painter(&image);
        // The two hints are set against each other on purpose: for text the text hint has to win,
        // even with smoothing on for shapes.
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::Antialiasing, true);
        DrawLayout(painter, layout, QBrush(Qt::black));
    }
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // A smoothed edge would show up as a grey pixel, so only pure black and pure white
            // pass.
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)) << x << "," << y;
            black += pixel == qRgb(0, 0, 0);
        }
    }
    // A blank image would meet the check above as well, so some ink is required.
    EXPECT_GT(black, 100);
}

TEST_F(TextEngineTest, OutlineOfACapitalSitsOnTheBaseline)
{
    const TrueTypeTables &t = SansTables();
    const TGPTextLayout layout = LayoutString(QStringLiteral("H"), FArial, 0, 1000, {0, 0, 0, 0},
                                              TGPStringFormat::GenericTypographic());
    const QRectF bounds = LayoutOutline(layout).boundingRect();
    // The layout starts at y = 0 without vertical padding, so the baseline lies one Win ascent
    // below it. The H stands on it and reaches up by the cap height.
    const double baseline = t.WinAscent() * 1000.0 / t.UnitsPerEm();
    EXPECT_NEAR(bounds.bottom(), baseline, 0.5);
    EXPECT_NEAR(bounds.top(), baseline - t.CapHeight() * 1000.0 / t.UnitsPerEm(), 0.5);
    // The outline ends before the advance does, because the glyph has a bearing on its right.
    EXPECT_LT(bounds.right(), t.Advance(u'H') * 1000.0 / t.UnitsPerEm());
}

TEST_F(TextEngineTest, UnderlineSpansTheLine)
{
    const TGPTextLayout layout = LayoutString(QStringLiteral("Notiz "), FArial, FontStyleUnderline,
                                              20, {0, 0, 0, 0}, nullptr);
    ASSERT_EQ(layout.Decorations.size(), 1u);
    // The underline covers neither the trailing blank nor the padding, though the default format
    // used here adds both sides of it to the box.
    EXPECT_NEAR(layout.Decorations[0].width(),
                AdvanceSum(SansTables(), QStringLiteral("Notiz"), 20), 1e-3);
    // The outline has to contain the underline too, so it reaches at least as far down as the
    // decoration.
    const QRectF outline = LayoutOutline(layout).boundingRect();
    EXPECT_GE(outline.bottom(), layout.Decorations[0].bottom() - 1e-3);
}

TEST_F(TextEngineTest, MissingCharactersComeFromTheFallbackFace)
{
    const TrueTypeTables dejavu(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    // Glyph 0 is the one a font uses for missing characters. The two assertions check the premise:
    // the first face lacks the character and the fallback face has it.
    ASSERT_EQ(SansTables().Glyph(0x2603), 0);
    ASSERT_NE(dejavu.Glyph(0x2603), 0);
    const QString snowman(QChar(0x2603));
    const TGPTextLayout layout
        = LayoutString(snowman, FArial, 0, 50, {0, 0, 0, 0}, TGPStringFormat::GenericTypographic());
    ASSERT_EQ(layout.Runs.size(), 1u);
    // Both the face of the run and its advance have to come from the fallback font; a glyph from
    // one measured with the other would fail one of the two checks.
    EXPECT_EQ(layout.Runs[0].rawFont().familyName(), QStringLiteral("DejaVu Sans"));
    EXPECT_NEAR(layout.BoundingBox.Width, dejavu.Advance(0x2603) * 50.0 / dejavu.UnitsPerEm(),
                1e-3);

    // With fallback turned off the run stays in the requested face, although that face has no
    // glyph for the character.
    auto strict = TypographicWith(StringFormatFlagsNoFontFallback, StringTrimmingNone);
    const TGPTextLayout without = LayoutString(snowman, FArial, 0, 50, {0, 0, 0, 0}, strict.get());
    ASSERT_EQ(without.Runs.size(), 1u);
    EXPECT_EQ(without.Runs[0].rawFont().familyName(), QStringLiteral("Liberation Sans"));
}

// A family with an upright face only: bold and italic are made from it.
TEST_F(TextEngineTest, MissingFacesAreSimulated)
{
    TGPFontFamily family(QStringLiteral("DejaVu Math TeX Gyre"));
    if (!family.IsAvailable())
        GTEST_SKIP() << "DejaVu Math TeX Gyre is not installed";
    // A style that can be simulated counts as available, even without a face of its own.
    EXPECT_TRUE(family.IsStyleAvailable(FontStyleBoldItalic));
    auto inkOf = [&](int32_t style) {
        // The face's cell is tall (room for large operators): the baseline lies deep.
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const TGPTextLayout layout
            = LayoutString(QStringLiteral("Ilmn"), family, style, 40, {10, 0, 0, 0}, nullptr);
        // Confirms that the line fits in the image, so no ink is lost at the bottom and the counts
        // can be compared.
        EXPECT_LT(layout.BoundingBox.Height, image.height());
        EXPECT_EQ(layout.SimulatedBold, (style & FontStyleBold) != 0);
        EXPECT_EQ(layout.SimulatedItalic, (style & FontStyleItalic) != 0);
        QPainter painter(&image);
        DrawLayout(painter, layout, QBrush(Qt::black));
        // The painter would otherwise stay open until the lambda returns, and the pixels are read
        // before that.
        painter.end();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixelColor(x, y).red() < 128;
        return ink;
    };
    const int regular = inkOf(FontStyleRegular);
    // The ratio shows that the simulation really thickens the strokes: at least 15 percent more
    // dark pixels than the upright text at the same size.
    EXPECT_GT(inkOf(FontStyleBold), regular * 1.15);
    EXPECT_NEAR(inkOf(FontStyleItalic), regular, regular * 0.1); // slanted, not heavier
    // The slant leans the top of the I to the right.
    const TGPTextLayout upright
        = LayoutString(QStringLiteral("I"), family, 0, 100, {0, 0, 0, 0}, nullptr);
    const TGPTextLayout slanted
        = LayoutString(QStringLiteral("I"), family, FontStyleItalic, 100, {0, 0, 0, 0}, nullptr);
    // Both layouts share origin, size and letter, so a right edge more than 10 units further out
    // at size 100 comes from the slant.
    EXPECT_GT(LayoutOutline(slanted).boundingRect().right(),
              LayoutOutline(upright).boundingRect().right() + 10);
}

// The layout comes back marked as not valid instead of failing, and DrawLayout and LayoutOutline
// have to accept it as it is, so callers may pass it on without a check of their own.
TEST_F(TextEngineTest, FamilyWithoutHandleLaysOutNothing)
{
    TGPFontFamily empty;
    const TGPTextLayout layout
        = LayoutString(QStringLiteral("x"), empty, 0, 10, {1, 2, 0, 0}, nullptr);
    EXPECT_FALSE(layout.Valid);
    EXPECT_EQ(layout.LinesFilled, 0);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    DrawLayout(painter, layout, QBrush(Qt::black)); // draws nothing, fails nothing
    EXPECT_TRUE(LayoutOutline(layout).isEmpty());
}

} // namespace
} // namespace opv
