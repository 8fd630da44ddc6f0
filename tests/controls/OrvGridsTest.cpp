/*
 * Drives a bitmap grid with mouse, keys and direct calls, and compares its selection, events and
 * painted pixels with a fixed set of twelve values. The shared fixture records each OnSelectCell
 * and counts OnClick, so a test can tell user input, which raises events, from selection by code,
 * which stays silent. Cells are numbered in reading order: index = row * 5 + col, and -1 means
 * nothing is selected. Drawing is checked by grabbing the viewport, because the owner's draw
 * handler runs only while the grid paints.
 */
#include "controls/OrvGrids.h"
#include "support/MouseEvents.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

using namespace opv;

namespace {

struct GridSelectEvent
{
    int32_t col;
    int32_t row;
    NativeInt data;
};

// Five columns of 40-pixel cells holding 10, 20, ..., 120: three rows, the last one with two.
struct GridOfTwelveValues
{
    GridOfTwelveValues()
    {
        grid.setObjectName(QStringLiteral("GridShapes"));
        grid.SetColCount(5);
        grid.Fill({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120});
        // The frame is added on both sides so that the viewport itself is 200 by 120 pixels and
        // holds all fifteen cells without scrolling.
        grid.resize(5 * 40 + 2 * grid.frameWidth(), 3 * 40 + 2 * grid.frameWidth());
        grid.OnSelectCell = [this](TBitmapGrid *, int32_t col, int32_t row, NativeInt data) {
            selects.push_back({col, row, data});
        };
        grid.OnClick = [this](QObject *) {
            ++clicks;
        };
        grid.show();
    }
    // Clicks the middle of a cell: (1, 2) becomes the point (60, 100). This holds only while the
    // grid isn't scrolled, as TopRow isn't taken into account.
    void Press(int32_t col, int32_t row)
    {
        test::ClickAt(*grid.viewport(), QPoint(col * 40 + 20, row * 40 + 20));
    }
    TBitmapGrid grid;
    std::vector<GridSelectEvent> selects;
    int clicks = 0;
};

TEST(BitmapGrid, TwelveValuesInFiveColumnsMakeThreeRowsAndEmptyCellsReadMinusOne)
{
    GridOfTwelveValues g;
    EXPECT_EQ(g.grid.RowCount(), 3);
    struct Cell
    {
        int32_t col, row;
        NativeInt data;
    };
    for (const Cell c :
         {Cell {0, 0, 10}, Cell {4, 0, 50}, Cell {0, 1, 60}, Cell {1, 2, 120}, Cell {2, 2, -1},
          Cell {4, 2, -1}, Cell {5, 0, -1}, Cell {-1, 0, -1}, Cell {0, 3, -1}})
        EXPECT_EQ(g.grid.GetData(c.col, c.row), c.data) << c.col << "," << c.row;
    // The thirteenth value fills a free cell of the third row. Only the sixteenth exceeds 3 * 5
    // cells and adds a fourth row.
    g.grid.Add(130);
    EXPECT_EQ(g.grid.RowCount(), 3);
    g.grid.Add(140);
    g.grid.Add(150);
    g.grid.Add(160);
    EXPECT_EQ(g.grid.RowCount(), 4);
    // Index 13 is valid among sixteen values, so Clear has a real selection to drop.
    g.grid.SetItemIndex(13);
    g.grid.Clear();
    // An emptied grid keeps one row, whose cells read as having no value.
    EXPECT_EQ(g.grid.RowCount(), 1);
    EXPECT_EQ(g.grid.GetData(0, 0), -1);
    EXPECT_EQ(g.grid.ItemIndex(), -1); // no selection left pointing past the values
    EXPECT_EQ(g.grid.Value(), -1);
}

TEST(BitmapGrid, SetDataReplacesOnlyCellsThatHoldAValue)
{
    GridOfTwelveValues g;
    // Cell (1, 2) is index 11, the last value. Cell (2, 2) is index 12, and writing to it neither
    // stores nor appends anything.
    g.grid.SetData(1, 2, 7);
    g.grid.SetData(2, 2, 8);
    EXPECT_EQ(g.grid.GetData(1, 2), 7);
    EXPECT_EQ(g.grid.GetData(2, 2), -1);
    EXPECT_EQ(g.grid.Count(), 12);
}

TEST(BitmapGrid, CellsBeyondTheValuesCannotBeSelectedByMouse)
{
    GridOfTwelveValues g;
    g.Press(1, 2);
    EXPECT_EQ(g.grid.ItemIndex(), 11);
    EXPECT_EQ(g.grid.Value(), 120);
    for (int32_t col : {2, 3, 4}) {
        g.Press(col, 2);
        EXPECT_EQ(g.grid.ItemIndex(), 11) << col;
    }
    // Only the first press raised an event; the three presses on empty cells left both the
    // selection and the event list alone.
    ASSERT_EQ(g.selects.size(), 1u);
    EXPECT_EQ(g.selects[0].col, 1);
    EXPECT_EQ(g.selects[0].row, 2);
    EXPECT_EQ(g.selects[0].data, 120);
}

TEST(BitmapGrid, MouseSelectsTheCellUnderThePressAndReportsItsValue)
{
    GridOfTwelveValues g;
    struct Press
    {
        QPoint point;
        int32_t index;
    };
    // The points sit on cell borders: 39 still belongs to the first cell and 40 starts the next.
    // (199, 79) is column 4, row 1, hence index 9, and (120, 40) is column 3, row 1, hence 8.
    for (const Press p : {Press {{0, 0}, 0}, Press {{39, 39}, 0}, Press {{40, 0}, 1},
                          Press {{199, 79}, 9}, Press {{120, 40}, 8}}) {
        test::ClickAt(*g.grid.viewport(), p.point);
        EXPECT_EQ(g.grid.ItemIndex(), p.index) << p.point.x() << "," << p.point.y();
        EXPECT_EQ(g.grid.Col(), p.index % 5);
        EXPECT_EQ(g.grid.Row(), p.index / 5);
    }
    // The second press hits cell 0 while it is already selected and still counts, so repeated
    // presses report too.
    EXPECT_EQ(g.selects.size(), 5u);
    EXPECT_EQ(g.clicks, 5);
    EXPECT_EQ(g.selects.back().data, 90);
}

TEST(BitmapGrid, SelectionSetByTheProgramRaisesNoEvents)
{
    GridOfTwelveValues g;
    g.grid.SetItemIndex(7);
    EXPECT_EQ(g.grid.Col(), 2);
    EXPECT_EQ(g.grid.Row(), 1);
    g.grid.SetValue(30);
    EXPECT_EQ(g.grid.ItemIndex(), 2);
    EXPECT_TRUE(g.selects.empty());
    EXPECT_EQ(g.clicks, 0);
}

// One key press and the index it should lead to; a start of -1 means that nothing is selected
// beforehand.
struct GridKeyCase
{
    int32_t start;
    int key;
    int32_t expected;
};

void PrintTo(const GridKeyCase &c, std::ostream *out)
{
    *out << c.start << (c.key == Qt::Key_Left ? " left -> " : " right -> ") << c.expected;
}

class BitmapGridLeftRight : public ::testing::TestWithParam<GridKeyCase>
{
};

TEST_P(BitmapGridLeftRight, MovesInReadingOrderAndWrapsAround)
{
    GridOfTwelveValues g;
    g.grid.SetItemIndex(GetParam().start);
    QTest::keyClick(&g.grid, Qt::Key(GetParam().key));
    EXPECT_EQ(g.grid.ItemIndex(), GetParam().expected);
    ASSERT_EQ(g.selects.size(), 1u);
    EXPECT_EQ(g.selects[0].col, GetParam().expected % 5);
    EXPECT_EQ(g.selects[0].row, GetParam().expected / 5);
    // The values are ten times the index plus one, so index 4 must report 50.
    EXPECT_EQ(g.selects[0].data, (GetParam().expected + 1) * 10);
}

// The wrap joins the last value, 11, to the first, not the last cell of the row, 14. Without a
// selection, Right enters at the first value and Left at the last.
INSTANTIATE_TEST_SUITE_P(Keys,
                         BitmapGridLeftRight,
                         ::testing::Values(GridKeyCase {11, Qt::Key_Right, 0},
                                           GridKeyCase {-1, Qt::Key_Left, 11},
                                           GridKeyCase {0, Qt::Key_Left, 11},
                                           GridKeyCase {-1, Qt::Key_Right, 0},
                                           GridKeyCase {4, Qt::Key_Right, 5},
                                           GridKeyCase {5, Qt::Key_Left, 4}));

TEST(BitmapGrid, KeyHandlerSeesLeftFirstAndMaySwallowIt)
{
    GridOfTwelveValues g;
    g.grid.SetItemIndex(3);
    int seen = 0;
    // The key arrives by reference, and setting it to 0 stops the grid from acting on it: index 3
    // doesn't move to 2 and no event follows.
    g.grid.OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers) {
        seen = key;
        key = 0;
    };
    QTest::keyClick(&g.grid, Qt::Key_Left);
    EXPECT_EQ(seen, int(Qt::Key_Left));
    EXPECT_EQ(g.grid.ItemIndex(), 3);
    EXPECT_TRUE(g.selects.empty());
}

TEST(BitmapGrid, DownIntoAnEmptyCellStaysPut)
{
    GridOfTwelveValues g;
    g.grid.SetItemIndex(8); // column 3, row 1; row 2 holds only two values
    QTest::keyClick(&g.grid, Qt::Key_Down);
    EXPECT_EQ(g.grid.ItemIndex(), 8);
    // From index 6, one row down is 6 + 5 = 11, the last value, while from 8 it would have been
    // 13, which holds nothing.
    g.grid.SetItemIndex(6);
    QTest::keyClick(&g.grid, Qt::Key_Down);
    EXPECT_EQ(g.grid.ItemIndex(), 11);
}

TEST(BitmapGrid, ValueNoCellHoldsSelectsNothingAndReadsNoValue)
{
    GridOfTwelveValues g;
    g.grid.Fill({10, 20, 30, 20});
    g.grid.SetValue(20);
    EXPECT_EQ(g.grid.ItemIndex(), 1); // the first cell holding it
    g.grid.SetValue(99);
    EXPECT_EQ(g.grid.ItemIndex(), -1);
    EXPECT_EQ(g.grid.Value(), -1);
    // The selection isn't touched here, yet Value changes at once: NoValue is looked up when the
    // value is read.
    g.grid.NoValue = -7;
    EXPECT_EQ(g.grid.Value(), -7);
    // Selecting 30 first gives the next call something to undo; no cell holds -7, so the selection
    // is removed.
    g.grid.SetValue(30);
    g.grid.SetValue(-7);
    EXPECT_EQ(g.grid.ItemIndex(), -1);
}

TEST(BitmapGrid, IndexBeyondTheValuesSelectsNothing)
{
    GridOfTwelveValues g;
    g.grid.SetItemIndex(4);
    // 12 is the first index past the values. It clears the earlier selection of 4 instead of
    // leaving it in place.
    g.grid.SetItemIndex(12);
    EXPECT_EQ(g.grid.ItemIndex(), -1);
    EXPECT_EQ(g.grid.Value(), -1);
}

TEST(BitmapGrid, SelectedCellIsFramedRedInsideAWhiteBorderAndTheOwnerGetsTheInnerRect)
{
    GridOfTwelveValues g;
    QPalette colours = g.grid.palette();
    // A base colour other than white, so that the plain background can be told apart from the
    // white border checked further down.
    colours.setColor(QPalette::Base, QColor(0, 0, 200));
    g.grid.setPalette(colours);
    std::vector<std::pair<NativeInt, TRect>> drawn;
    g.grid.OnDrawCell = [&](TBitmapGrid *, QPainter &canvas, int32_t, int32_t, NativeInt data,
                            const TRect &rect, TGridDrawState) {
        drawn.emplace_back(data, rect);
        canvas.fillRect(rect.ToQRect(), Qt::black);
    };
    QImage nothing = g.grid.viewport()->grab().toImage();
    // The handler is called for all 5 * 3 cells, the three empty ones included, and those pass -1
    // as their value.
    ASSERT_EQ(drawn.size(), 15u);
    EXPECT_EQ(drawn[0].second, Bounds(4, 4, 32, 32)); // nothing selected: 4 pixels in at once
    EXPECT_EQ(drawn[14].first, -1);
    EXPECT_EQ(nothing.pixelColor(2, 2), QColor(0, 0, 200)); // the grid's own background

    g.grid.SetItemIndex(6); // column 1, row 1
    // Emptied so that drawn[6] refers to the second painting, in which cells again come in reading
    // order.
    drawn.clear();
    QImage selected = g.grid.viewport()->grab().toImage();
    ASSERT_EQ(drawn.size(), 15u);
    EXPECT_EQ(drawn[6].second, Bounds(44, 44, 32, 32));
    // Offsets within the selected cell, which begins at (40, 40): 1 and 3 are white, 2 is red, and
    // 37 is the red line on the far side. The owner's area starts at 4 and ends at 35.
    EXPECT_EQ(selected.pixelColor(40 + 2, 40 + 2), QColor(Qt::red));
    EXPECT_EQ(selected.pixelColor(40 + 37, 40 + 20), QColor(Qt::red));
    EXPECT_EQ(selected.pixelColor(40 + 1, 40 + 1), QColor(Qt::white));
    EXPECT_EQ(selected.pixelColor(40 + 3, 40 + 3), QColor(Qt::white));
    EXPECT_EQ(selected.pixelColor(2, 2), QColor(Qt::white)); // other cells white, no frame
    EXPECT_EQ(selected.pixelColor(3, 3), QColor(Qt::white));
    EXPECT_EQ(selected.pixelColor(20, 20), QColor(Qt::black));
}

TEST(BitmapGrid, RightToLeftPutsTheFirstColumnAtTheRight)
{
    GridOfTwelveValues g;
    g.grid.setLayoutDirection(Qt::RightToLeft);
    int32_t col;
    int32_t row;
    // Five pixels in from the right edge must fall into column 0, the mirror image of the usual
    // layout.
    g.grid.MouseToCell(QPoint(g.grid.viewport()->width() - 5, 5), col, row);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(g.grid.CellRect(0, 0).Right, g.grid.viewport()->width());
}

TEST(BitmapGrid, SelectingARowBelowTheViewScrollsAndReportsIt)
{
    GridOfTwelveValues g;
    // Room for two of the three rows, so that reaching the last value forces a scroll by one row.
    g.grid.resize(g.grid.width(), 2 * 40 + 2 * g.grid.frameWidth());
    int topLeft = 0;
    g.grid.OnTopLeftChanged = [&](QObject *) {
        ++topLeft;
    };
    QTest::keyClick(&g.grid, Qt::Key_Left); // to the last value, in the third row
    EXPECT_EQ(g.grid.TopRow(), 1);
    EXPECT_EQ(topLeft, 1);
    int32_t col;
    int32_t row;
    // The point is in the second visible row, 45 / 40 = 1, and adding the top row of 1 gives row
    // 2.
    g.grid.MouseToCell(QPoint(45, 45), col, row);
    EXPECT_EQ(row, 2);
}

} // namespace
