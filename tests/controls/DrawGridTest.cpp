/*
 * Checks the owner-drawn grid by grabbing its pixels, by changing the column count and by sending
 * mouse events to the viewport. The fixture paints each cell in a colour derived from its column
 * and counts the selection events, which the tests then compare.
 */
#include "controls/DrawGrid.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace opv;

namespace {

struct DrawGridFixture : ::testing::Test
{
    void SetUp() override
    {
        // Ten columns of the default 36 pixels need 360 and overflow the width; four need 144 and
        // fit. One row of 40 leaves a strip below the cells.
        grid.resize(200, 60);
        grid.SetColCount(10);
        grid.SetDefaultRowHeight(40);
        grid.OnDrawCell = [](TDrawGrid *, QPainter &Painter, int32_t Col, int32_t,
                             const QRect &Rect, bool Selected) {
            Painter.fillRect(Rect, Selected ? QColor(0, 0, 255) : QColor(0, 10 * Col, 0));
        };
        grid.OnSelectCell = [this](QObject *) {
            ++auswahl;
        };
        grid.show();
    }

    TDrawGrid grid;
    int auswahl = 0;
};

} // namespace

TEST_F(DrawGridFixture, EachCellIsPaintedByTheOwnerAtItsPlace)
{
    grid.SetCol(2);
    const QImage bild = grid.viewport()->grab().toImage();
    // Column 2 starts at 72 and its centre is at 90; the selected cell is blue.
    EXPECT_EQ(bild.pixelColor(36 * 2 + 18, 20), QColor(0, 0, 255));
    EXPECT_EQ(bild.pixelColor(36 * 3 + 18, 20), QColor(0, 30, 0));
    EXPECT_EQ(bild.pixelColor(10, 20), QColor(0, 0, 0));
}

TEST_F(DrawGridFixture, TheSelectionFollowsTheCountAndScrollsIntoView)
{
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_FALSE(grid.AllColsVisible());
    grid.SetCol(9);
    EXPECT_EQ(auswahl, 1);
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.CellRect(9, 0)));
    grid.SetColCount(4);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_TRUE(grid.AllColsVisible());
    grid.SetColCount(0);
    EXPECT_EQ(grid.Col(), -1);
    // A grid without columns selects nothing.
    grid.SetCol(0);
    EXPECT_EQ(grid.Col(), -1);
    // SetCol(9), the drop to 3 and the drop to -1 each count once; SetCol(0) on the empty grid
    // adds nothing.
    EXPECT_EQ(auswahl, 3);
}

TEST_F(DrawGridFixture, DraggingACellOntoAnotherReportsTheMoveOnly)
{
    std::vector<std::pair<int32_t, int32_t>> zuege;
    grid.OnMoveCol = [&zuege](TDrawGrid *, int32_t Von, int32_t Nach) {
        zuege.emplace_back(Von, Nach);
    };
    auto ziehe = [this](int32_t Von, QPoint Nach) {
        const QPoint start = grid.CellRect(Von, 0).center();
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(grid.viewport(), Nach);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, Nach);
    };
    ziehe(1, grid.CellRect(3, 0).center());
    // Released on the cell it started from, so no move is reported.
    ziehe(2, grid.CellRect(2, 0).center());
    // Below the rows is no cell.
    ziehe(0, QPoint(10, 50));
    ASSERT_EQ(zuege.size(), 1u);
    EXPECT_EQ(zuege[0], std::make_pair(1, 3));
    EXPECT_EQ(grid.Col(), 0);
}
