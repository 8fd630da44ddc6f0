/*
 * Draws a grid of equally wide columns, with a height for each row, by calling OnDrawCell for the
 * cells in view. The setters keep the current cell within the counts, adjust the horizontal scroll
 * bar and ask for a repaint. Mouse positions are turned into columns by ColAt, and clicks and keys
 * go through SetCol, which raises OnSelectCell on a change. Dragging a column onto another is only
 * reported through OnMoveCol; the grid itself reorders nothing.
 */
#include "controls/DrawGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace opv {

TDrawGrid::TDrawGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setSingleStep(FColWidth);
    // Cell positions are computed from the bar's value, so scrolling needs a full repaint.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
            [this] { viewport()->update(); });
}

void TDrawGrid::SetColCount(int32_t Value)
{
    Value = std::max(Value, 0);
    FColCount = Value;
    // The current column follows the count: column 7 becomes 4 when 5 columns are left, and -1
    // stands for no columns. Going from none to some makes it 0.
    const int32_t col = Value == 0 ? -1 : std::clamp(FCol, 0, Value - 1);
    UpdateScrollBar();
    if (col != FCol) {
        FCol = col;
        if (OnSelectCell)
            OnSelectCell(this);
    }
    viewport()->update();
}

void TDrawGrid::SetRowCount(int32_t Value)
{
    Value = std::max(Value, 1);
    FRowCount = Value;
    // Added rows take the height of the last one, or 40 when there is none yet.
    FRowHeights.resize(size_t(Value), FRowHeights.empty() ? 40 : FRowHeights.back());
    FRow = std::min(FRow, Value - 1);
    viewport()->update();
}

void TDrawGrid::SetDefaultColWidth(int32_t Value)
{
    // At least 1, because ColAt divides by the width.
    FColWidth = std::max(Value, 1);
    horizontalScrollBar()->setSingleStep(FColWidth);
    UpdateScrollBar();
    viewport()->update();
}

int32_t TDrawGrid::RowHeight(int32_t Row) const
{
    if (Row < 0 || Row >= FRowCount)
        return 0;
    return FRowHeights[size_t(Row)];
}

void TDrawGrid::SetRowHeight(int32_t Row, int32_t Value)
{
    if (Row < 0 || Row >= FRowCount)
        return;
    FRowHeights[size_t(Row)] = std::max(Value, 1);
    viewport()->update();
}

void TDrawGrid::SetDefaultRowHeight(int32_t Value)
{
    for (int32_t &height : FRowHeights)
        height = std::max(Value, 1);
    viewport()->update();
}

void TDrawGrid::SetCol(int32_t Value)
{
    // Without columns the upper bound below would be -1, and std::clamp needs bounds in order.
    if (FColCount == 0)
        return;
    Value = std::clamp(Value, 0, FColCount - 1);
    // Done even when the column stays the same, so that a current column scrolled out of view
    // comes back.
    ScrollIntoView(Value);
    if (Value == FCol)
        return;
    FCol = Value;
    viewport()->update();
    if (OnSelectCell)
        OnSelectCell(this);
}

void TDrawGrid::SetRow(int32_t Value)
{
    // SetRowCount keeps at least one row, so the upper bound does not fall below 0.
    Value = std::clamp(Value, 0, FRowCount - 1);
    if (Value == FRow)
        return;
    FRow = Value;
    viewport()->update();
    if (OnSelectCell)
        OnSelectCell(this);
}

bool TDrawGrid::AllColsVisible() const
{
    // The scroll bar itself does not take room sideways, so the viewport's width would do; the
    // frame's width gives the same answer before the widget was ever shown.
    const int32_t room = width() - 2 * frameWidth();
    // An exact fit counts as visible: 5 columns of 100 pixels in 500.
    return FColCount * FColWidth <= room;
}

// In viewport coordinates: column 3 of width 100 with the bar at 250 starts at 50. A cell outside
// the grid gives an empty rectangle.
QRect TDrawGrid::CellRect(int32_t Col, int32_t Row) const
{
    if (Col < 0 || Col >= FColCount || Row < 0 || Row >= FRowCount)
        return {};
    return {Col * FColWidth - horizontalScrollBar()->value(), RowTop(Row), FColWidth,
            FRowHeights[size_t(Row)]};
}

int32_t TDrawGrid::ColAt(const QPoint &ViewportPos) const
{
    // A negative x must be caught here: division rounds toward zero, so -30 would otherwise land
    // in column 0. RowTop(FRowCount) is the height of all rows together.
    if (ViewportPos.x() < 0 || ViewportPos.y() < 0 || ViewportPos.y() >= RowTop(FRowCount))
        return -1;
    const int32_t col = (ViewportPos.x() + horizontalScrollBar()->value()) / FColWidth;
    return col < FColCount ? col : -1;
}

int32_t TDrawGrid::ScrollArrowHeight()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The sum of the heights above the row: with rows of 40 and 20, row 1 starts at 40, and 2, the row
// count, gives the total of 60.
int32_t TDrawGrid::RowTop(int32_t Row) const
{
    int32_t top = 0;
    for (int32_t r = 0; r < Row && r < FRowCount; ++r)
        top += FRowHeights[size_t(r)];
    return top;
}

void TDrawGrid::UpdateScrollBar()
{
    QScrollBar *bar = horizontalScrollBar();
    bar->setPageStep(std::max(viewport()->width(), 1));
    // Ten columns of 100 in a viewport of 400 scroll from 0 to 600; if all fit, the range is
    // empty.
    bar->setRange(0, std::max(0, FColCount * FColWidth - viewport()->width()));
}

// Scrolls no further than needed. Column 5 of width 100 ends at 600, so a viewport of 400 standing
// at 0 moves to 200.
void TDrawGrid::ScrollIntoView(int32_t Col)
{
    QScrollBar *bar = horizontalScrollBar();
    const int32_t left = Col * FColWidth;
    if (left < bar->value())
        bar->setValue(left);
    else if (left + FColWidth > bar->value() + viewport()->width())
        bar->setValue(left + FColWidth - viewport()->width());
}

void TDrawGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    if (!OnDrawCell)
        return;
    for (int32_t row = 0; row < FRowCount; ++row)
        for (int32_t col = 0; col < FColCount; ++col) {
            const QRect rect = CellRect(col, row);
            if (rect.right() < 0 || rect.left() > viewport()->width())
                continue;
            // Whatever pen, font or clipping the handler sets ends with its cell.
            painter.save();
            painter.setClipRect(rect);
            OnDrawCell(this, painter, col, row, rect, col == FCol && row == FRow);
            painter.restore();
        }
}

void TDrawGrid::mousePressEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    const int32_t col = ColAt(pos);
    if (col < 0)
        return;
    int32_t row = 0;
    // Finds the last row that starts at or above the mouse: with heights 40 and 20, y = 45 gives
    // row 1.
    while (row + 1 < FRowCount && pos.y() >= RowTop(row + 1))
        ++row;
    // Set before SetCol, so that an OnSelectCell handler finds the new row as well.
    FRow = row;
    SetCol(col);
    // SetCol returns early when the column is the same, so a change of row alone is repainted from
    // here.
    viewport()->update();
    FDragCol = col;
    FDragging = true;
}

void TDrawGrid::mouseMoveEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseMoveEvent(event);
    if (FDragging)
        viewport()->setCursor(ColAt(event->position().toPoint()) >= 0 ? Qt::DragMoveCursor
                                                                      : Qt::ForbiddenCursor);
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    if (!FDragging || event->button() != Qt::LeftButton)
        return;
    // The drag is closed before OnMoveCol is raised, so a handler that rebuilds the grid or opens
    // a dialog finds none in progress.
    FDragging = false;
    viewport()->unsetCursor();
    const int32_t target = ColAt(event->position().toPoint());
    const int32_t from = FDragCol;
    FDragCol = -1;
    // Releasing on the starting column is a plain click; outside the cells the drag is dropped.
    if (target < 0 || from < 0 || target == from)
        return;
    if (OnMoveCol)
        OnMoveCol(this, from, target);
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    // Ends any open drag, so the release after the double click cannot move a column.
    FDragging = false;
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // The double click means the cell under the mouse, whether or not a press selected it first.
    const int32_t col = ColAt(event->position().toPoint());
    if (col < 0)
        return;
    // The column is made current first, so that the OnDblClick handler can go by it.
    SetCol(col);
    if (OnDblClick)
        OnDblClick(this);
}

void TDrawGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        // SetCol limits the value, so the arrows stop at the first and last column.
        SetCol(FCol - 1);
        break;
    case Qt::Key_Right:
        SetCol(FCol + 1);
        break;
    case Qt::Key_Home:
        SetCol(0);
        break;
    case Qt::Key_End:
        SetCol(FColCount - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TDrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The scroll range depends on the viewport's width.
    UpdateScrollBar();
}

void TDrawGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    // The background comes from the palette, whose colors depend on the enabled state.
    if (event->type() == QEvent::EnabledChange)
        viewport()->update();
}

} // namespace opv
