/*
 * Tests the RTF reader and the drawing built on it. Reader tests wrap a short body in a common
 * header, parse it and look at the paragraphs, runs and tabs or at the plain text. Drawing tests
 * render into a white 150 dpi picture held by a small sheet class and judge the result by its ink:
 * where it lies, how much of a colour there is, or whether two pictures are equal. Fixture files
 * are then read, mutated with a fixed seed and drawn, and a last test paints the documents into
 * one picture when an output folder is set.
 */
#include "text/RTFStuff.h"

#include "base/SortList.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace opv {
namespace {

// A white picture at 150 dpi with a surface in tenths of a millimetre, as the sheet is drawn.
class RtfSheet
{
public:
    // The resolution of 5906 dots per metre, or 150 dpi, is set before the painter is made, and
    // the painter before the graphics object that draws through it. With the page scale of 0.1 one
    // unit is a tenth of a millimetre, about 0.59 pixel.
    RtfSheet(int width = 600, int height = 300)
        : FImage(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        FImage.setDotsPerMeterX(5906);
        FImage.setDotsPerMeterY(5906);
        FImage.fill(0xFFFFFFFFu);
        FPainter = std::make_unique<QPainter>(&FImage);
        FGraphics = std::make_unique<TMyGraphics>(FPainter.get(), false, false);
        FGraphics->SetPageScale(0.1f);
    }
    // The graphics object goes first because it holds a pointer to the painter, which in turn must
    // finish while the image still exists.
    ~RtfSheet()
    {
        FGraphics.reset();
        FPainter->end();
    }
    // The sheet keeps ownership; the pointer is valid as long as the sheet lives.
    TMyGraphics *Graphics() { return FGraphics.get(); }
    // The sheet's whole picture in tenths of a millimetre.
    TGPRectF Whole() const
    {
        // Converts pixels to tenths of a millimetre at 150 dpi: 600 by 300 pixels give 1016 by
        // 508.
        return TGPRectF {0, 0, float(FImage.width()) * 254.0f / 150.0f,
                         float(FImage.height()) * 254.0f / 150.0f};
    }
    // Flushes first, so that drawing still held back by the graphics object is in the picture. The
    // result refers to the sheet's own image, so a caller that outlives the sheet has to copy it.
    const QImage &Image()
    {
        FGraphics->Flush();
        return FImage;
    }

private:
    // Declared in the order in which they depend on each other, since members are destroyed in
    // reverse order.
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TMyGraphics> FGraphics;
};

// The bounding box of the pixels that are not white; empty for a white picture.
QRect RtfInkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so only the colour decides. Faint edge pixels from
            // smoothing count as ink too, which makes the box as wide as it can be.
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The predicate gets the raw 32 bit pixel including alpha, so a comparison with a full value such
// as 0xFFFFFF00 demands an opaque pixel.
int RtfCountPixels(const QImage &image, const std::function<bool(QRgb)> &wanted)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += wanted(row[x]) ? 1 : 0;
    }
    return count;
}

// Renders on a fresh sheet for each call, so two results can be compared pixel by pixel without
// traces of earlier drawing. The copy is made before the local sheet goes away.
QImage RtfRendered(
    const QByteArray &rtf, int vAlign = 0, float angle = 0, int width = 600, int height = 300)
{
    RtfSheet sheet(width, height);
    DrawRTF(sheet.Graphics(), rtf, sheet.Whole(), vAlign, angle);
    return sheet.Image().copy();
}

// The colour table opens with an empty entry, so \cf1 is red and \cf2 yellow, while 0 stands for
// the default colour. Font 1 has the symbol charset. The text starts at \fs24, 12 points, and the
// final blank ends that word so that a body can begin with plain text.
const QByteArray RtfHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil "
                             "Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}{\\colortbl ;\\red255\\green0"
                             "\\blue0;\\red255\\green255\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs24 ";

// Adds the closing \par, which is why the expected plain texts below end in a line feed even where
// the body has none.
QByteArray RtfDoc(const QByteArray &body)
{
    return RtfHeader + body + "\\par\r\n}\r\n";
}

QByteArray RtfFixture(const QString &name)
{
    return test::ReadFile(test::FixturePath(QStringLiteral("rtf/") + name));
}

// --- reading ---

struct RtfTextCase
{
    const char *name;
    QByteArray body;
    QString text;
};

// Each case runs as its own test, so one misread escape does not hide the others.
class RtfReaderTextTest : public ::testing::TestWithParam<RtfTextCase>
{
};

TEST_P(RtfReaderTextTest, GivesTheCharactersRtfMeans)
{
    EXPECT_EQ(RTFPlainText(ParseRTF(RtfDoc(GetParam().body))), GetParam().text) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RtfReaderTextTest,
    ::testing::Values(
        RtfTextCase {"single quotes", "\\lquote a\\rquote", QStringLiteral("\u2018a\u2019\n")},
        RtfTextCase {"double quotes and dashes", "\\ldblquote a\\rdblquote\\endash\\emdash\\bullet",
                     QStringLiteral("\u201Ca\u201D\u2013\u2014\u2022\n")},
        RtfTextCase {"unknown word takes its number", "\\sa200 x\\expndtw-20 y", "xy\n"},
        RtfTextCase {"word ends at a line break", "eins\\par\r\nzwei", "eins\nzwei\n"},
        RtfTextCase {"escaped braces and backslash", "\\{a\\}\\\\", "{a}\\\n"},
        RtfTextCase {"typed closing brace", "a\\}b", "a}b\n"},
        RtfTextCase {"hex escape in code page", "gr\\'fc\\'df \\'80", QStringLiteral("grüß €\n")},
        RtfTextCase {"unicode with question mark", "\\u8364?", QStringLiteral("€\n")},
        RtfTextCase {"unicode fallback is any character", "\\u8364\\'80x", QStringLiteral("€x\n")},
        RtfTextCase {"negative unicode", "\\u-4064?", QStringLiteral("\uF020\n")},
        RtfTextCase {"two fallback characters", "{\\uc2\\u8364\\'80\\'80}x",
                     QStringLiteral("€x\n")},
        RtfTextCase {"no fallback", "{\\uc0\\u8364}x", QStringLiteral("€x\n")},
        RtfTextCase {"fallback stops at a brace", "{\\uc3\\u8364}x", QStringLiteral("€x\n")},
        RtfTextCase {"starred destination skipped", "a{\\*\\generator Writer;}b", "ab\n"},
        RtfTextCase {"style sheet skipped", "{\\stylesheet{\\s0 Normal;}}a", "a\n"},
        RtfTextCase {"information skipped", "{\\info{\\title Titel}{\\author Jemand}}a", "a\n"},
        RtfTextCase {"picture skipped", "{\\pict\\pngblip 89504e47}a", "a\n"},
        RtfTextCase {"binary picture with braces", "{\\pict\\bin4 }}{{}a", "a\n"},
        RtfTextCase {"list table skipped", "{\\listtable{\\list{\\listlevel}}}a", "a\n"},
        RtfTextCase {"line and tab", "a\\line b\\tab c", "a\nb\tc\n"},
        RtfTextCase {"soft hyphen and fixed space", "a\\-b\\~c",
                     QStringLiteral("a\u00ADb\u00A0c\n")},
        RtfTextCase {"last paragraph without par", "a\\par b", "a\nb\n"}),
    [](const auto &info) {
        // A test name may hold only letters and digits here, so blanks are removed: "line and tab"
        // becomes "lineandtab". Names must therefore still differ without their blanks.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString());
        return name.toStdString();
    });

TEST(RtfReader, AFontEntryKeepsItsNameBesideAnAlternative)
{
    // The nested \falt group sits in the middle of the entry, before its semicolon, so its text
    // must not run into the font's name. Font number 3 stands second in the table, which separates
    // number from index.
    const TRTFDocument document = ParseRTF(
        "{\\rtf1{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New "
        "Roman};}{\\f3\\fnil\\fcharset2 Symbol;}}\\f3 x}");
    ASSERT_EQ(document.Fonts.size(), 2u);
    EXPECT_EQ(document.Fonts[0].Name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(document.Fonts[1].Name, QStringLiteral("Symbol"));
    EXPECT_EQ(document.Fonts[1].Charset, RTFSymbolCharset);
    // The pitch comes from \fprq; the second entry has none and stays at 0.
    EXPECT_EQ(document.Fonts[0].Pitch, 2);
    EXPECT_EQ(document.Fonts[1].Pitch, 0);
    // Fonts are found by their number, not by their place in the table.
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Font, 1);
    // In a font with the symbol charset a character code is moved up by F000, so "x", code 78, is
    // stored as F078.
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Text, QString(QChar(char16_t(0xF078))));
}

TEST(RtfReader, GroupsRestoreTheCharacterFormatAtTheirClosingBrace)
{
    // \fs40 gives 20 points inside the group; behind the brace the header's 12 points, default
    // colour and plain style must be back. The blank before the brace belongs to the bold run.
    const TRTFDocument document = ParseRTF(RtfDoc("{\\b\\cf1\\fs40 fett }normal"));
    const std::vector<TRTFRun> &runs = document.Paragraphs[0].Runs;
    // At least two runs are needed for the indexing below; more are allowed, so the end of the
    // document may add one.
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].Text, QStringLiteral("fett "));
    EXPECT_EQ(runs[0].Style, rtfsBold);
    EXPECT_EQ(runs[0].Color, 1);
    EXPECT_EQ(runs[0].Size, 20.0f);
    EXPECT_EQ(runs[1].Text, QStringLiteral("normal"));
    EXPECT_EQ(runs[1].Style, 0);
    EXPECT_EQ(runs[1].Color, 0);
    EXPECT_EQ(runs[1].Size, 12.0f);
}

// A sequence of control words and the style bits that must be in force after it.
struct RtfFlagCase
{
    QByteArray body;
    uint8_t style;
};

class RtfReaderFlagTest : public ::testing::TestWithParam<RtfFlagCase>
{
};

TEST_P(RtfReaderFlagTest, SetsTheStyleOfTheWord)
{
    // The bodies end in a blank, which closes the last control word; without it the appended "x"
    // would become part of that word's name.
    const TRTFDocument document = ParseRTF(RtfDoc(GetParam().body + "x"));
    const TRTFRun &run = document.Paragraphs[0].Runs[0];
    EXPECT_EQ(run.Text, QStringLiteral("x")) << GetParam().body.constData();
    EXPECT_EQ(run.Style, GetParam().style) << GetParam().body.constData();
}

INSTANTIATE_TEST_SUITE_P(Words,
                         RtfReaderFlagTest,
                         ::testing::Values(RtfFlagCase {"\\b ", rtfsBold},
                                           RtfFlagCase {"\\b\\i ", rtfsBold | rtfsItalic},
                                           RtfFlagCase {"\\b\\b0 ", 0},
                                           RtfFlagCase {"\\ul\\uld ", rtfsDotted},
                                           RtfFlagCase {"\\uld\\ul ", rtfsUnderline},
                                           RtfFlagCase {"\\ul\\ulnone ", 0},
                                           RtfFlagCase {"\\super\\sub ", rtfsSub},
                                           RtfFlagCase {"\\sub\\nosupersub\\strike ",
                                                        rtfsStrikeOut},
                                           RtfFlagCase {"\\b\\i\\plain ", 0},
                                           RtfFlagCase {"\\b\\pard ", 0},
                                           RtfFlagCase {"\\protect ", rtfsProtected},
                                           RtfFlagCase {"\\protect\\protect0 ", 0},
                                           RtfFlagCase {"\\protect\\plain ", 0}));

struct RtfNumberCase
{
    QByteArray body;
    // In points, half the number that \fs carries.
    float size;
    int32_t leftIndent;
};

class RtfReaderNumberTest : public ::testing::TestWithParam<RtfNumberCase>
{
};

// Both values are checked for each case, so a size that is out of range must not disturb the
// indent, nor the other way round: rows about \li expect the header's 12 points and rows about \fs
// an indent of 0.
TEST_P(RtfReaderNumberTest, ClampsSizesAndNumbers)
{
    const TRTFDocument document = ParseRTF(RtfDoc(GetParam().body + "x"));
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Size, GetParam().size) << GetParam().body.constData();
    EXPECT_EQ(document.Paragraphs[0].LeftIndent, GetParam().leftIndent);
}

// Sizes are held between 1 and 1638 points, where \fs3276 just reaches the upper end (3276 / 2).
// Indents stop at the limits of a 32 bit integer, so a number with too many digits must saturate
// and not wrap round to the other sign.
INSTANTIATE_TEST_SUITE_P(Limits,
                         RtfReaderNumberTest,
                         ::testing::Values(RtfNumberCase {"\\fs0 ", 1.0f, 0},
                                           RtfNumberCase {"\\fs3276 ", 1638.0f, 0},
                                           RtfNumberCase {"\\fs99999999999999999999 ", 1638.0f, 0},
                                           RtfNumberCase {"\\fs-40 ", 1.0f, 0},
                                           RtfNumberCase {"\\li99999999999 ", 12.0f,
                                                          std::numeric_limits<int32_t>::max()},
                                           RtfNumberCase {"\\li-99999999999 ", 12.0f,
                                                          std::numeric_limits<int32_t>::min()},
                                           RtfNumberCase {"\\li360 ", 12.0f, 360}));

TEST(RtfReader, KeepsAtMostThirtyTwoTabStops)
{
    QByteArray stops;
    // Forty stops are offered at 100, 200 and so on up to 4000. The first 32 stay, so the last one
    // kept is 32 x 100 = 3200, still with its right alignment (2) and dotted filler (1).
    for (int i = 1; i <= 40; ++i)
        stops += "\\tqr\\tldot\\tx" + QByteArray::number(i * 100);
    const TRTFDocument document = ParseRTF(RtfDoc(stops + " x"));
    ASSERT_EQ(document.Paragraphs[0].Tabs.size(), 32u);
    EXPECT_EQ(document.Paragraphs[0].Tabs.back(), (TRTFTabStop {3200, 2, 1}));
}

TEST(RtfReader, DeepNestingAndUnterminatedTextsEnd)
{
    // With 200000 open groups, a reader that called itself for each brace would risk running out
    // of stack. Only five are closed again, so the paragraph must also be delivered when the input
    // ends inside open groups.
    const QByteArray deep = "{\\rtf1 " + QByteArray(200000, '{') + "\\b x" + QByteArray(5, '}');
    const TRTFDocument document = ParseRTF(deep);
    EXPECT_EQ(RTFPlainText(document), QStringLiteral("x\n"));
    // Text that does not start with a group is not taken as a document and gives no paragraph at
    // all, not an empty one.
    EXPECT_TRUE(ParseRTF("no brace at all").Paragraphs.empty());
    // An escape cut off by the end of the input, be it a lone backslash or half a hex pair, is
    // dropped, and the text before it is kept. An unfinished font table gives no text either.
    EXPECT_EQ(RTFPlainText(ParseRTF("{\\rtf1 a\\")), QStringLiteral("a\n"));
    EXPECT_EQ(RTFPlainText(ParseRTF("{\\rtf1 a\\'4")), QStringLiteral("a\n"));
    EXPECT_EQ(RTFPlainText(ParseRTF("{\\rtf1{\\fonttbl{\\f0 Ari")), QString());
}

TEST(RtfReader, SymbolFontCodesDrawTheSymbolGlyph)
{
    // \f1 is the header's Symbol font, so the byte B7 is stored as F0B7 and keeps its code; it is
    // turned into a drawable glyph only later, by RTFSymbolGlyphChar.
    const TRTFDocument document = ParseRTF(RtfDoc("\\f1\\'B7"));
    EXPECT_EQ(document.Paragraphs[0].Runs[0].Text, QString(QChar(char16_t(0xF0B7))));
    // Code B7 of the "Symbol" font is a bullet, drawn as such where no font with the symbol
    // table is installed; 61 is alpha, D6 the radical sign.
    TGPFontFamily sans(QStringLiteral("Liberation Sans"));
    const QString symbol = QStringLiteral("Symbol");
    for (const auto &[code, unicode] : {std::pair {0xF0B7, 0x2022}, std::pair {0xF061, 0x03B1},
                                        std::pair {0xF0D6, 0x221A}, std::pair {0xF041, 0x0391}})
        EXPECT_EQ(RTFSymbolGlyphChar(QChar(char16_t(code)), sans, symbol),
                  QChar(char16_t(unicode)));
    // Another font without a symbol table draws the code itself.
    const QString other = QStringLiteral("Wingdings");
    // F041 less F000 is 41, the letter A. A character outside that range is returned unchanged
    // even when the font is Symbol.
    EXPECT_EQ(RTFSymbolGlyphChar(QChar(char16_t(0xF041)), sans, other), QLatin1Char('A'));
    EXPECT_EQ(RTFSymbolGlyphChar(QLatin1Char('A'), sans, symbol), QLatin1Char('A'));
}

// --- drawing ---

TEST(RtfDrawing, TheDefaultQuantityTextDrawsNothing)
{
    // The document holds one empty paragraph, which has a height but must leave no ink. Input
    // without a brace must come out just as white.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil "
                           "Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20\\par}";
    EXPECT_TRUE(RtfInkBounds(RtfRendered(rtf)).isEmpty());
    EXPECT_TRUE(RtfInkBounds(RtfRendered("keine Klammer")).isEmpty());
}

TEST(RtfDrawing, ALastParagraphWithoutParIsDrawn)
{
    // Builds on RtfHeader directly, because RtfDoc would add the \par that has to be absent here.
    EXPECT_FALSE(RtfInkBounds(RtfRendered(RtfHeader + "ohne Absatzende}")).isEmpty());
}

TEST(RtfDrawing, AnEmptyFontTableDrawsInTheDefaultFamily)
{
    // Both documents use font number 0, which exists in just one of the tables. Equal pictures
    // show that a missing entry falls back to the family in which Arial is drawn too.
    const QImage withTable = RtfRendered("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs24 Text\\par}");
    const QImage without = RtfRendered("{\\rtf1{\\fonttbl}\\fs24 Text\\par}");
    // Guards the comparison below, which two white pictures would also pass.
    EXPECT_FALSE(RtfInkBounds(without).isEmpty());
    EXPECT_EQ(withTable, without);
}

TEST(RtfDrawing, JunkWordsAndLineBreaksDrawAsTheirCleanForm)
{
    // The numbers belong to the unknown words; if they were left over as text or changed the
    // spacing, the pictures would differ.
    EXPECT_EQ(RtfRendered(RtfDoc("\\sa200\\sl276\\slmult1 x")), RtfRendered(RtfDoc("x")));
    EXPECT_EQ(RtfRendered(RtfDoc("eins\\par\r\nzwei")), RtfRendered(RtfDoc("eins\\par zwei")));
    // Shows that the second line really is drawn. The comparison above would also succeed if
    // "zwei" were lost on both sides.
    EXPECT_NE(RtfRendered(RtfDoc("eins\\par\r\nzwei")), RtfRendered(RtfDoc("eins\\par\r\n")));
}

struct RtfPlaceCase
{
    const char *name;
    QByteArray body;
    // 0 puts the text at the top, 1 in the middle and 2 at the bottom of the rectangle.
    int vAlign;
    float angle;
    QRect region; // where all the ink lies, in pixels of the 600 x 300 picture
};

class RtfPlacementTest : public ::testing::TestWithParam<RtfPlaceCase>
{
};

// The ink has to lie wholly within the region, which leaves room for small differences in glyph
// shapes while still telling the placements apart.
TEST_P(RtfPlacementTest, PutsTheTextWhereItsFormatSays)
{
    const QRect ink
        = RtfInkBounds(RtfRendered(RtfDoc(GetParam().body), GetParam().vAlign, GetParam().angle));
    ASSERT_FALSE(ink.isEmpty()) << GetParam().name;
    EXPECT_TRUE(GetParam().region.contains(ink))
        << GetParam().name << " ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
        << ink.height();
}

// The regions follow from 150 dpi. An indent of 1440 twips is one inch, so the ink starts at pixel
// 150 or later. The right stop at 4320 twips is 450 pixels, where "b" must end, with 10 pixels to
// spare. A half turn moves the text from the top left corner to the bottom right one, so its
// region is that of "left" mirrored in both directions: x from 450, y from 240.
INSTANTIATE_TEST_SUITE_P(
    Alignments,
    RtfPlacementTest,
    ::testing::Values(RtfPlaceCase {"left", "Wort", 0, 0, QRect(0, 0, 150, 60)},
                      RtfPlaceCase {"right", "\\qr Wort", 0, 0, QRect(450, 0, 150, 60)},
                      RtfPlaceCase {"centre", "\\qc Wort", 0, 0, QRect(225, 0, 150, 60)},
                      RtfPlaceCase {"left indent", "\\li1440 Wort", 0, 0, QRect(150, 0, 150, 60)},
                      RtfPlaceCase {"vertical centre", "Wort", 1, 0, QRect(0, 110, 150, 80)},
                      RtfPlaceCase {"bottom", "Wort", 2, 0, QRect(0, 240, 150, 60)},
                      RtfPlaceCase {"half turn", "Wort", 0, 180, QRect(450, 240, 150, 60)},
                      RtfPlaceCase {"tab to a right stop", "\\tqr\\tx4320 a\\tab b", 0, 0,
                                    QRect(0, 0, 460, 60)}),
    [](const auto &info) {
        // Blanks are not allowed in a test name, so "half turn" becomes "halfturn".
        QString name = QString::fromLatin1(info.param.name);
        name.remove(QLatin1Char(' '));
        return name.toStdString();
    });

TEST(RtfDrawing, ColoursAndHighlightsComeFromTheTable)
{
    // Red is tested with tolerance because the edges of letters are blended with white. The
    // highlight is a filled area, so its pixels can be matched exactly, and there must be far more
    // of them.
    const QImage image = RtfRendered(RtfDoc("\\cf1 rot\\cf0  \\highlight2 gelb"));
    EXPECT_GT(RtfCountPixels(
                  image, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }),
              20);
    EXPECT_GT(RtfCountPixels(image, [](QRgb p) { return p == 0xFFFFFF00u; }), 200);
}

TEST(RtfDrawing, ANarrowRectangleStillTakesOneCharacterPerLine)
{
    // The rectangle is 0.5 units wide, a twentieth of a millimetre, less than any letter. Each
    // line must still take one character, or the layout would not advance. A line of 10 points is
    // about 21 pixels at 150 dpi, so six lines span more than 100.
    RtfSheet sheet(200, 600);
    DrawRTF(sheet.Graphics(), RtfDoc("\\fs20 Breite"), TGPRectF {10, 0, 0.5f, 1000}, 0, 0);
    const QRect ink = RtfInkBounds(sheet.Image());
    ASSERT_FALSE(ink.isEmpty());
    // Six characters on six lines.
    EXPECT_GT(ink.height(), 5 * 20);
}

TEST(RtfDrawing, LongWordsBreakAndShortWordsMoveWhole)
{
    // LayoutRTFDocument returns the height of the text, so with equal lines the number of lines is
    // the height divided by that of a single line. The sheet only provides the surface for
    // measuring, and nothing is drawn on it.
    const TRTFDocument document = ParseRTF(RtfDoc("\\fs20 eins zwei drei vier"));
    RtfSheet sheet;
    // At 10 points each word is about 7 mm wide: one word per line in 8 mm, two in 15 mm, the
    // whole text on one line in 100 mm.
    const float oneLine = LayoutRTFDocument(sheet.Graphics(), document, TGPRectF {0, 0, 1000, 500});
    EXPECT_FLOAT_EQ(LayoutRTFDocument(sheet.Graphics(), document, TGPRectF {0, 0, 80, 500}),
                    4 * oneLine);
    EXPECT_FLOAT_EQ(LayoutRTFDocument(sheet.Graphics(), document, TGPRectF {0, 0, 150, 500}),
                    2 * oneLine);
    // A word of about 37 mm is split where the line ends: five lines of 8 mm.
    const TRTFDocument longWord = ParseRTF(RtfDoc("\\fs20 Donaudampfschifffahrt"));
    EXPECT_FLOAT_EQ(LayoutRTFDocument(sheet.Graphics(), longWord, TGPRectF {0, 0, 80, 500}),
                    5 * oneLine);
}

// A word measured once is not measured again: where it first fitted must not decide where it
// fits later, nor may another font's measure stand for it.
TEST(RtfDrawing, ARepeatedWordWrapsAndDrawsAsWhereItFirstStood)
{
    // About 7 mm a word at 10 points: two fit a line of 20 mm, three do not.
    auto drawn = [](const QByteArray &body) {
        RtfSheet sheet;
        DrawRTF(sheet.Graphics(), RtfDoc(body), TGPRectF {0, 0, 200, 500}, 0, 0);
        return sheet.Image().copy();
    };
    // The wrapped text must give the same picture as explicit breaks after every second word. The
    // blank left at the end of a wrapped line must therefore neither shift the next line nor take
    // part in its width.
    const QImage wrapped = drawn("\\fs20 Wort Wort Wort Wort Wort");
    const QImage broken = drawn("\\fs20 Wort Wort\\line Wort Wort\\line Wort");
    ASSERT_FALSE(RtfInkBounds(wrapped).isEmpty());
    EXPECT_TRUE(wrapped == broken);

    // The same word appears first in the regular face and then in bold. If the width measured for
    // the first were used again for the second, the bold line would not come out wider.
    const int plain = RtfInkBounds(drawn("\\fs20 Wort Wort")).width();
    const int bold = RtfInkBounds(drawn("\\fs20 Wort \\b Wort")).width();
    EXPECT_GT(bold, plain);
}

TEST(RtfDrawing, TheSurfaceStateIsTheSameAfterEveryWayOut)
{
    RtfSheet sheet;
    TMyGraphics *graphics = sheet.Graphics();
    // Gives the surface a state of its own, so that a reset to the identity would be noticed as
    // well as a transform left behind.
    graphics->TranslateTransform(12, 34);
    // Draws and then reads back page unit, page scale and transform. Element 0 is the horizontal
    // scale, which a leftover rotation of 30 degrees would turn into 0.87; elements 4 and 5 are
    // the translation set above.
    const auto check = [&](const QByteArray &rtf, const TGPRectF &rect, float angle) {
        DrawRTF(graphics, rtf, rect, 1, angle);
        TGPMatrix matrix;
        graphics->GetTransform(&matrix);
        TMatrixArray elements {};
        matrix.GetElements(elements);
        EXPECT_EQ(graphics->GetPageUnit(), UnitMillimeter);
        EXPECT_FLOAT_EQ(graphics->GetPageScale(), 0.1f);
        EXPECT_FLOAT_EQ(elements[0], 1);
        EXPECT_FLOAT_EQ(elements[4], 12);
        EXPECT_FLOAT_EQ(elements[5], 34);
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first call takes the normal way with a rotation. The others offer a rectangle or an
    // angle that is not a number, and a text that is no document, and must leave the surface as
    // they found it.
    check(RtfDoc("Text"), TGPRectF {0, 0, 500, 300}, 30);
    check(RtfDoc("Text"), TGPRectF {nan, 0, 500, 300}, 0);
    check(RtfDoc("Text"), TGPRectF {0, 0, 500, 300}, nan);
    check("ohne", TGPRectF {0, 0, 500, 300}, 0);
}

TEST(RtfDrawing, CollectsTheFacesTheLayoutSelects)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    TStrings list;
    // Three fonts are in the table but only two are used. The list must follow the order of first
    // use, hold a face once, and leave out the font that no text selects.
    CollectRTFFonts(list, &painter,
                    "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}{\\f2 Unbenutzt;}}"
                    "\\f0 a \\f1 b \\f0\\b c\\par}",
                    0, 0, 500, 500);
    painter.end();
    // The bold run selects the bold face, which a print package must carry as well.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Strings(0), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(list.Strings(1), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(list.Strings(2), QStringLiteral("Liberation Sans Bold"));
}

// --- the fixtures ---

// Spaces and tabs collapse to one space, lines lose their leading and trailing spaces, and the
// bullet forms count as one.
QString RtfNormalisedText(QString text)
{
    // A byte order mark at the start of the text file would otherwise count as a character of the
    // first line.
    text.remove(QChar(0xFEFF));
    text.replace(QChar(0xF0B7), QChar(0x2022));
    text.replace(QChar(0x00B7), QChar(0x2022));
    // Blanks are collapsed before the split and trimmed after it, so a line made up of blanks
    // becomes empty and can be dropped at the end. Empty lines in the middle stay and are
    // compared.
    text.replace(QRegularExpression(QStringLiteral("[ \\t\\x00A0]+")), QStringLiteral(" "));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.trimmed();
    // The reader ends each paragraph with a line feed, whereas the text file may end with none or
    // several.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// Each name stands for a pair of files, the .rtf document and the .txt that the word processor
// made of it.
class RtfWriterFixtureTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(RtfWriterFixtureTest, TheReadersTextEqualsTheWordProcessors)
{
    const QString name = QString::fromLatin1(GetParam());
    const QByteArray rtf = RtfFixture(QStringLiteral("writer/") + name + QStringLiteral(".rtf"));
    const QByteArray text = RtfFixture(QStringLiteral("writer/") + name + QStringLiteral(".txt"));
    // An empty document would yield an empty text and could match an empty text file, so the start
    // is checked first.
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(RtfNormalisedText(RTFPlainText(ParseRTF(rtf))),
              RtfNormalisedText(QString::fromUtf8(text)));
}

INSTANTIATE_TEST_SUITE_P(Files,
                         RtfWriterFixtureTest,
                         ::testing::Values("brief", "liste", "zeichen"));

// Shared by the mutation test and the picture test, so a fixture added here is covered by both.
const char *const OwnFixtures[]
    = {"formats.rtf", "tabs.rtf", "alignments.rtf", "bullets.rtf", "escapes.rtf", "symbols.rtf"};

TEST(RtfFixtures, OwnFixturesReadAsWritten)
{
    const QString escapes = RTFPlainText(ParseRTF(RtfFixture(QStringLiteral("escapes.rtf"))));
    EXPECT_EQ(escapes.toStdString(),
              QStringLiteral("Klammern { und } und \\ Schrägstrich\n"
                             "\u2018einfach\u2019 \u201Cdoppelt\u201D \u2013 \u2014 \u2022\n"
                             "Euro € und € und \uF0B7 Ende\n"
                             "Abstand ohne Zahl\n"
                             "eins\n"
                             "zwei\ndrei\n")
                  .toStdString());
    const TRTFDocument bullets = ParseRTF(RtfFixture(QStringLiteral("bullets.rtf")));
    // Must hold before the fixed indexes below are used.
    ASSERT_EQ(bullets.Paragraphs.size(), 5u);
    // The bullet is kept apart from the paragraph's text, with an index into the font table, and a
    // number such as "1." takes the same path. The first indent of -360 twips pulls the first line
    // back to the left to make room for it.
    EXPECT_EQ(bullets.Paragraphs[0].BulletText, QString(QChar(char16_t(0xF0B7))));
    EXPECT_EQ(bullets.Paragraphs[0].BulletFont, 1);
    EXPECT_EQ(bullets.Paragraphs[1].BulletText, QString(QChar(char16_t(0xF0B7))));
    EXPECT_EQ(bullets.Paragraphs[2].BulletText, QStringLiteral("1."));
    EXPECT_EQ(bullets.Paragraphs[2].FirstIndent, -360);
    const TRTFDocument tabs = ParseRTF(RtfFixture(QStringLiteral("tabs.rtf")));
    // The three values are the position in twips, the alignment and the filler, so {5000, 2, 1} is
    // a right stop with dots.
    EXPECT_EQ(tabs.Paragraphs[0].Tabs, (std::vector<TRTFTabStop> {{1440, 0, 0}, {5000, 2, 1}}));
    EXPECT_EQ(tabs.Paragraphs[1].Tabs, (std::vector<TRTFTabStop> {{2880, 1, 2}, {5000, 3, 3}}));
}

// Seeded mutations of every fixture: bytes replaced, dropped and repeated, each result drawn.
TEST(RtfFixtures, MutatedFixturesDrawAndEnd)
{
    // A fixed seed makes a run repeatable, so a mutation that fails can be produced again.
    uint32_t state = 20261214u;
    // A linear congruential generator on unsigned arithmetic, which may overflow by design. The
    // lowest eight bits are shifted out because they repeat after short cycles, and a range of 0
    // returns 0 instead of dividing by zero.
    const auto next = [&state](uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return range == 0 ? 0u : (state >> 8) % range;
    };
    // Tokens that change the structure are inserted whole, as random bytes would seldom form them.
    // Eight characters are just enough for the longest, "\pntext", with its terminating zero.
    static const char Tokens[][8] = {"{", "}",    "\\",  "\\'", "\\u",      "\\par", "\\tab", "-",
                                     "9", "\\fs", "\\f", "\\*", "\\pntext", "\\tx",  "\\li-", " "};
    // One sheet serves all rounds, so a surface left in a bad state by one drawing would carry
    // over into the next.
    RtfSheet sheet(300, 200);
    for (const char *name : OwnFixtures) {
        const QByteArray original = RtfFixture(QString::fromLatin1(name));
        for (int round = 0; round < 150; ++round) {
            QByteArray mutated = original;
            const int edits = 1 + int(next(8));
            // Between one and eight edits build on each other. The loop stops once the text is
            // empty, because no position could be chosen in it.
            for (int edit = 0; edit < edits && !mutated.isEmpty(); ++edit) {
                const int at = int(next(uint32_t(mutated.size())));
                switch (next(4)) {
                case 0:
                    mutated[at] = char(next(256));
                    break;
                case 1:
                    // The count may reach beyond the end, in which case the text is simply cut off
                    // at this position.
                    mutated.remove(at, int(next(40)));
                    break;
                case 2:
                    mutated.insert(at, Tokens[next(std::size(Tokens))]);
                    break;
                default:
                    // Repeats a stretch of up to 199 bytes up to three times, which multiplies
                    // groups and tables; a factor of 0 inserts nothing.
                    mutated.insert(at, mutated.mid(at, int(next(200))).repeated(int(next(4))));
                    break;
                }
            }
            DrawRTF(sheet.Graphics(), mutated, TGPRectF {0, 0, 500, 300}, int(next(3)),
                    float(next(360)));
        }
    }
    // There is nothing to compare: the test demands that each of the 6 x 150 = 900 drawings
    // returns.
    SUCCEED();
}

// --- pictures ---

TEST(RtfPictures, ArtifactRtfDocuments)
{
    // Runs only when an output folder is configured, since the result is meant to be looked at.
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    struct Cell
    {
        QString caption;
        QByteArray rtf;
        int vAlign;
        float angle;
    };
    std::vector<Cell> cells;
    for (const char *name : OwnFixtures)
        cells.push_back({QString::fromLatin1(name), RtfFixture(QString::fromLatin1(name)), 0, 0});
    for (const char *name : {"brief", "liste", "zeichen"})
        cells.push_back({QStringLiteral("writer/%1.rtf").arg(QLatin1String(name)),
                         RtfFixture(QStringLiteral("writer/%1.rtf").arg(QLatin1String(name))), 0,
                         0});
    const QByteArray sample = RtfFixture(QStringLiteral("formats.rtf"));
    // The remaining cells show the same fixtures turned, centred and at the bottom, which the
    // cells before them do not cover.
    cells.push_back({QStringLiteral("formats.rtf, 30°"), sample, 1, 30});
    cells.push_back({QStringLiteral("alignments.rtf, zentriert"),
                     RtfFixture(QStringLiteral("alignments.rtf")), 1, 0});
    cells.push_back(
        {QStringLiteral("escapes.rtf, unten"), RtfFixture(QStringLiteral("escapes.rtf")), 2, 0});

    const int cellWidth = 620;
    const int cellHeight = 330;
    const int columns = 3;
    // Rounds up, so a last row that is not full still gets its space: 12 cells give (12 + 2) / 3 =
    // 4 rows.
    const int rows = int(cells.size() + columns - 1) / columns;
    QImage picture(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32_Premultiplied);
    picture.setDotsPerMeterX(5906);
    picture.setDotsPerMeterY(5906);
    picture.fill(0xFFFFFFFFu);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter painter(&picture);
        for (size_t index = 0; index < cells.size(); ++index) {
            // Fills the grid row by row: index 4 lands in column 1 of row 1, at pixel 620, 330.
            const int left = int(index % columns) * cellWidth;
            const int top = int(index / columns) * cellHeight;
            painter.setPen(QColor(0x40, 0x40, 0x40));
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
            painter.drawText(left + 10, top + 18, cells[index].caption);
            // Leaves 26 pixels above for the caption and 10 at the other sides, so a frame is 600
            // by 294 pixels.
            const QRect frame(left + 10, top + 26, cellWidth - 20, cellHeight - 36);
            painter.setPen(QColor(0xA0, 0xC0, 0xE0));
            painter.drawRect(frame);
            TMyGraphics graphics(&painter, false, false);
            graphics.SetPageScale(0.1f);
            // Converts the frame from pixels to tenths of a millimetre at 150 dpi; its width of
            // 600 becomes 1016, the same as the default sheet's.
            const float toMM10 = 254.0f / 150.0f;
            DrawRTF(&graphics, cells[index].rtf,
                    TGPRectF {float(frame.x()) * toMM10, float(frame.y()) * toMM10,
                              float(frame.width()) * toMM10, float(frame.height()) * toMM10},
                    cells[index].vAlign, cells[index].angle);
        }
    }
    ASSERT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("rtf-documents.png"))));
}

} // namespace
} // namespace opv
