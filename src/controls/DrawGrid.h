#pragma once
// A grid of equally wide cells whose owner paints every cell: one or a few rows, a column per
// list entry, scrolled sideways. Selecting, double clicks and moving a column by dragging it onto
// another are reported to the owner, which keeps the values.
#include "base/Basics.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class QPainter;

namespace opv {

class TDrawGrid;

// Selected: the cell is the grid's selected cell (the owner may draw other cells as selected).
using TDrawCellEvent = std::function<void(TDrawGrid *Sender,
                                          QPainter &Painter,
                                          int32_t Col,
                                          int32_t Row,
                                          const QRect &Rect,
                                          bool Selected)>;
using TMoveColEvent = std::function<void(TDrawGrid *Sender, int32_t FromCol, int32_t ToCol)>;

class TDrawGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TDrawGrid(QWidget *parent = nullptr);

    int32_t ColCount() const { return FColCount; }
    // The selected column stays within the new count; none when the count is 0.
    void SetColCount(int32_t Value);
    int32_t RowCount() const { return FRowCount; }
    void SetRowCount(int32_t Value);
    int32_t DefaultColWidth() const { return FColWidth; }
    void SetDefaultColWidth(int32_t Value);
    int32_t RowHeight(int32_t Row) const;
    void SetRowHeight(int32_t Row, int32_t Value);
    void SetDefaultRowHeight(int32_t Value);
    // -1 while the grid has no column.
    int32_t Col() const { return FCol; }
    // Selects and scrolls into view; raises OnSelectCell when the column changes.
    void SetCol(int32_t Value);
    int32_t Row() const { return FRow; }
    void SetRow(int32_t Value);
    // Whether every column fits without the scroll bar.
    bool AllColsVisible() const;
    // The cell's rectangle in the viewport, empty when outside the grid.
    QRect CellRect(int32_t Col, int32_t Row) const;
    // -1 when the point lies on no cell.
    int32_t ColAt(const QPoint &ViewportPos) const;
    // The height of a horizontal scroll bar's arrow: what a shown scroll bar takes from the rows.
    static int32_t ScrollArrowHeight();

    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnSelectCell;
    TNotifyEvent OnDblClick;
    TMoveColEvent OnMoveCol;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void UpdateScrollBar();
    void ScrollIntoView(int32_t Col);
    int32_t RowTop(int32_t Row) const;

    int32_t FColCount = 0;
    int32_t FRowCount = 1;
    int32_t FColWidth = 36;
    std::vector<int32_t> FRowHeights {40};
    int32_t FCol = -1;
    int32_t FRow = 0;
    int32_t FDragCol = -1;
    bool FDragging = false;
};

} // namespace opv
