/*
 * Checks a character grid that shows codes 32 to 255 in 7 rows of 32 cells: its size, its keyboard
 * and mouse selection, and its painting. A code's place follows from code - 32, with the quotient
 * by 32 as the row and the remainder as the column. The input tests send Qt events and read
 * SelChar back, while the painting tests render into the box's buffer and compare single pixels.
 * Focus matters to both, since a click has to take it and it changes the tint of the magnified
 * cell.
 */
#include "controls/CharListBoxes.h"
#include "support/ImagePixels.h"
#include "support/MouseEvents.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace opv;

namespace {

// The cells are 20 by 25 pixels from (10, 10) at 96 dots per inch.
struct CharGridFixture
{
    CharGridFixture()
    {
        box.setObjectName(QStringLiteral("CharListBox1"));
        box.OnClick = [this](QObject *) {
            ++clicks;
        };
        box.OnDblClick = [this](QObject *) {
            ++doubleClicks;
        };
    }
    // Renders on demand, so a test can look at the pixels without showing the box. PaintBuffer
    // must come before Buffer, or the picture could predate the latest selection.
    QImage Picture()
    {
        box.PaintBuffer();
        return box.Buffer();
    }
    TCharListBox box;
    int clicks = 0;
    int doubleClicks = 0;
};

TEST(CharListBox, IsThirtyTwoCellsAndSevenRowsPlusItsMarginsAndKeepsThatSize)
{
    CharGridFixture g;
    ASSERT_EQ(g.box.CellWidth(), 20);
    ASSERT_EQ(g.box.CellHeight(), 25);
    // This makes 664 by 199. With the cells starting at 10, 14 pixels remain to the right and
    // below.
    EXPECT_EQ(g.box.size(), QSize(32 * 20 + 24, 7 * 25 + 24));
    g.box.resize(300, 100);
    EXPECT_EQ(g.box.size(), QSize(664, 199));
    EXPECT_EQ(g.box.Fontname(), QStringLiteral("Arial"));
}

struct CharKeyCase
{
    uint16_t start;
    int key;
    uint16_t expected;
};

// GoogleTest finds this overload by argument type and uses it to name the failing case in readable
// form instead of dumping bytes.
void PrintTo(const CharKeyCase &c, std::ostream *out)
{
    *out << c.start << " key " << QKeySequence(c.key).toString().toStdString() << " -> "
         << c.expected;
}

class CharListBoxKeys : public ::testing::TestWithParam<CharKeyCase>
{
};

TEST_P(CharListBoxKeys, MoveTheSelectionAroundTheGrid)
{
    CharGridFixture g;
    g.box.SetSelChar(GetParam().start);
    QTest::keyClick(&g.box, Qt::Key(GetParam().key));
    EXPECT_EQ(g.box.SelChar(), GetParam().expected);
}

// Left and Right run through the codes and wrap between 32 and 255. Up and Down keep the column
// and wrap by the 224 codes of the grid: 230 + 32 - 224 = 38, and 40 - 32 + 224 = 232. From a code
// outside the grid, such as 0 or 300, the tested keys enter at 32, except Left from 0, which
// enters at 255.
INSTANTIATE_TEST_SUITE_P(Table,
                         CharListBoxKeys,
                         ::testing::Values(CharKeyCase {32, Qt::Key_Left, 255},
                                           CharKeyCase {33, Qt::Key_Left, 32},
                                           CharKeyCase {255, Qt::Key_Right, 32},
                                           CharKeyCase {100, Qt::Key_Right, 101},
                                           CharKeyCase {230, Qt::Key_Down, 38},
                                           CharKeyCase {223, Qt::Key_Down, 255},
                                           CharKeyCase {224, Qt::Key_Down, 32},
                                           CharKeyCase {40, Qt::Key_Up, 232},
                                           CharKeyCase {63, Qt::Key_Up, 255},
                                           CharKeyCase {64, Qt::Key_Up, 32},
                                           CharKeyCase {0, Qt::Key_Down, 32},
                                           CharKeyCase {0, Qt::Key_Up, 32},
                                           CharKeyCase {0, Qt::Key_Right, 32},
                                           CharKeyCase {0, Qt::Key_Left, 255},
                                           CharKeyCase {300, Qt::Key_Right, 32},
                                           CharKeyCase {300, Qt::Key_Down, 32}));

struct CharPressCase
{
    QPoint point;
    uint16_t expected;
};

void PrintTo(const CharPressCase &c, std::ostream *out)
{
    *out << "(" << c.point.x() << ", " << c.point.y() << ") -> " << c.expected;
}

class CharListBoxPress : public ::testing::TestWithParam<CharPressCase>
{
};

TEST_P(CharListBoxPress, SelectsTheCellUnderTheMouseAndTakesTheFocus)
{
    CharGridFixture g;
    g.box.show();
    // hasFocus() is true only in the active window, so the focus check below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.box));
    // Dropping the focus first makes the later check prove that the click itself took it.
    g.box.clearFocus();
    test::ClickAt(g.box, GetParam().point);
    EXPECT_EQ(g.box.SelChar(), GetParam().expected);
    EXPECT_TRUE(g.box.hasFocus());
    EXPECT_EQ(g.clicks, 1);
}

// Point (35, 40) lies in column (35 - 10) / 20 = 1 and row (40 - 10) / 25 = 1, hence 32 + 32 + 1 =
// 65. At (655, 12) the column would come out as 32; it is held at 31, which gives 63.
INSTANTIATE_TEST_SUITE_P(
    Cells,
    CharListBoxPress,
    ::testing::Values(CharPressCase {{10, 10}, 32},
                      CharPressCase {{29, 34}, 32},
                      CharPressCase {{30, 10}, 33},
                      CharPressCase {{10, 35}, 64},
                      CharPressCase {{35, 40}, 65},
                      CharPressCase {{649, 184}, 255},
                      // The margins belong to the nearest cell: never a code outside the grid.
                      CharPressCase {{3, 3}, 32},
                      CharPressCase {{655, 12}, 63},
                      CharPressCase {{12, 190}, 224},
                      CharPressCase {{660, 195}, 255}));

TEST(CharListBox, DoubleClickSelectsAndReports)
{
    CharGridFixture g;
    QTest::mouseDClick(&g.box, Qt::LeftButton, {}, QPoint(35, 40));
    EXPECT_EQ(g.box.SelChar(), 65);
    EXPECT_EQ(g.doubleClicks, 1);
}

TEST(CharListBox, ShowsTheCodePageCharactersOfTextFonts)
{
    CharGridFixture g;
    EXPECT_EQ(g.box.DisplayChar(65), QChar(u'A'));
    // Code 0x80 is the euro sign in Windows-1252 but a control character in Unicode, so a plain
    // cast to QChar would fail here. 0xE4 is the same in both.
    EXPECT_EQ(g.box.DisplayChar(0x80), QChar(u'€'));
    EXPECT_EQ(g.box.DisplayChar(0xE4), QChar(u'ä'));
}

TEST(CharListBox, DrawsGridLinesAndMagnifiesTheSelectedCharacter)
{
    CharGridFixture g;
    g.box.SetSelChar(65); // column 1, row 1: cell (30, 35) to (50, 60)
    const QImage picture = g.Picture();
    const QColor grey(0x80, 0x80, 0x80);
    // Vertical lines lie at x = 10 + 20n and horizontal ones at y = 10 + 25n: 90 is n = 4, and 160
    // below is n = 6.
    EXPECT_EQ(picture.pixelColor(90, 150), grey); // the line after column 3
    EXPECT_EQ(picture.pixelColor(300, 160), grey); // the line after row 5
    EXPECT_EQ(picture.pixelColor(91, 150), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(630, 180), grey); // the last line, after column 31
    EXPECT_NE(picture.pixelColor(650, 180), grey); // no line after the last column
    EXPECT_NE(picture.pixelColor(300, 185), grey); // nor after the last row
    // The magnified box reaches 10 pixels beyond the cell, framed in grey, tinted yellow.
    EXPECT_EQ(picture.pixelColor(20, 25), grey);
    // The cell grown by 10 on each side spans (20, 25) to (60, 70), exclusive, so its last pixel
    // is (59, 69).
    EXPECT_EQ(picture.pixelColor(59, 69), grey);
    const QColor tinted = picture.pixelColor(22, 27);
    EXPECT_EQ(tinted.red(), 255);
    EXPECT_EQ(tinted.green(), 255);
    // A quarter of yellow over white leaves red and green at 255 and lowers blue to about 255 * 3
    // / 4 = 191.
    EXPECT_NEAR(tinted.blue(), 191, 2);
    // Its character is drawn twice as large as the others.
    const QRect big = test::InkBounds(picture.copy(QRect(21, 26, 38, 43)));
    // Both crops leave out the grey frame or grid lines, which would otherwise count as ink. This
    // one starts at column 4, row 1: 32 + 32 + 4 = 68, the letter D.
    const QRect small = test::InkBounds(picture.copy(QRect(91, 36, 19, 24))); // "D"
    ASSERT_FALSE(big.isEmpty());
    ASSERT_FALSE(small.isEmpty());
    // The two pixels of slack allow for rounding and edge smoothing at the two font sizes.
    EXPECT_GE(big.height(), 2 * small.height() - 2);
}

TEST(CharListBox, FocusTintsTheMagnifiedBoxWithTheHighlight)
{
    CharGridFixture g;
    g.box.SetSelChar(65);
    g.box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.box));
    g.box.setFocus();
    ASSERT_TRUE(g.box.hasFocus());
    QColor highlight = g.box.palette().color(QPalette::Highlight);
    // With focus the tint is an even mix of white and the highlight colour, so a highlight channel
    // of 0 gives 127. The palette is read at run time because the colour depends on the style.
    const QColor expected((255 + highlight.red()) / 2, (255 + highlight.green()) / 2,
                          (255 + highlight.blue()) / 2);
    const QColor tinted = g.Picture().pixelColor(22, 27);
    EXPECT_NEAR(tinted.red(), expected.red(), 2);
    EXPECT_NEAR(tinted.green(), expected.green(), 2);
    EXPECT_NEAR(tinted.blue(), expected.blue(), 2);
}

TEST(CharListBox, NoCodeInTheGridMeansNoMagnifiedBox)
{
    CharGridFixture g;
    g.box.SetSelChar(20);
    const QImage picture = g.Picture();
    // The same pixel is tinted when 65 is selected. Without a magnified box it belongs to the cell
    // of code 32, a space, so no ink can disturb the check.
    EXPECT_EQ(picture.pixelColor(22, 27), QColor(Qt::white));
}

TEST(CharListBoxArtifact, ArialWithASelected)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    CharGridFixture g;
    g.box.SetFontname(QStringLiteral("Arial"));
    g.box.SetSelChar(u'A');
    // The saved picture is meant to show the unfocused tint, so a focused box would give a
    // different image.
    EXPECT_FALSE(g.box.hasFocus());
    const QImage picture = g.Picture();
    EXPECT_TRUE(
        picture.save(QDir(test::ArtifactsFolder()).filePath(QStringLiteral("char-grid.png"))));
}

} // namespace
