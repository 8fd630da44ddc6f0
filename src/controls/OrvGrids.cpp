/*
 * Shows a list of values as a scrollable grid of cells in reading order, while the owner paints
 * the cells through OnDrawCell. Cells and values are tied by index = row * FColCount + column, and
 * the row count is derived from the number of values. A selection made by key, mouse or setter
 * goes through FocusCell, which stores it, scrolls it into view and may fire OnSelectCell.
 * Scrolling counts whole rows: scrollContentsBy copies the bar's value to FTopRow, from which
 * painting and hit testing both start.
 */
#include "controls/OrvGrids.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace opv {

TBitmapGrid::TBitmapGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(1);
}

TBitmapGrid::~TBitmapGrid() = default;

void TBitmapGrid::Add(NativeInt Value)
{
    FValues.append(Value);
    UpdateRowCount();
    viewport()->update();
}

void TBitmapGrid::Fill(const TBitmapGridValues &Values)
{
    FValues = Values;
    // A selection past the end would make Value() read outside the list. One still in range keeps
    // its index, even if another value now stands there.
    if (FItemIndex >= Count())
        FItemIndex = -1;
    UpdateRowCount();
    viewport()->update();
}

void TBitmapGrid::Clear()
{
    FValues.clear();
    FItemIndex = -1;
    SetRowCount(1);
    viewport()->update();
}

NativeInt TBitmapGrid::GetData(int32_t ACol, int32_t ARow) const
{
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount)
        return -1;
    // Widened before multiplying so that a large row cannot overflow. With 5 columns, column 2 of
    // row 1 is index 7.
    const int64_t index = int64_t(ARow) * FColCount + ACol;
    return index < Count() ? FValues.at(index) : -1;
}

void TBitmapGrid::SetData(int32_t ACol, int32_t ARow, NativeInt Value)
{
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount)
        return;
    const int64_t index = int64_t(ARow) * FColCount + ACol;
    if (index >= Count())
        return;
    FValues[index] = Value;
    viewport()->update(CellRect(ACol, ARow).ToQRect());
}

void TBitmapGrid::SetItemIndex(int32_t Value)
{
    // An index beyond the values would focus a cell outside the grid: it selects nothing.
    if (Value >= Count())
        Value = -1;
    if (Value == FItemIndex)
        return;
    // FCol and FRow stay where they are, so keyboard moves continue from the last focused cell.
    if (Value < 0) {
        FItemIndex = -1;
        viewport()->update();
        return;
    }
    // A selection set by the program is silent: neither OnSelectCell nor OnClick may answer it.
    // Scrolling it into view can still fire OnTopLeftChanged.
    FNoSelectEvents = true;
    FocusCell(Value % FColCount, Value / FColCount, false);
    FNoSelectEvents = false;
}

NativeInt TBitmapGrid::Value() const
{
    return FItemIndex >= 0 ? FValues.at(FItemIndex) : NoValue;
}

void TBitmapGrid::SetValue(NativeInt Value)
{
    // NoValue is tested first, so it selects nothing even if a cell happens to hold that number.
    const int32_t index = Value == NoValue ? -1 : static_cast<int32_t>(FValues.indexOf(Value));
    SetItemIndex(index);
}

void TBitmapGrid::SetColCount(int32_t Value)
{
    // At least one column, because the column count is a divisor throughout the class.
    Value = std::max(Value, 1);
    if (Value == FColCount)
        return;
    FColCount = Value;
    if (Count() > 0)
        UpdateRowCount();
    // The selected value keeps its index and only its cell moves: index 7 is column 2 of row 1
    // with 5 columns, but column 3 of row 1 with 4.
    if (FItemIndex >= 0) {
        FCol = FItemIndex % FColCount;
        FRow = FItemIndex / FColCount;
    }
    updateGeometry();
    viewport()->update();
}

void TBitmapGrid::SetRowCount(int32_t Value)
{
    Value = std::max(Value, 1);
    if (Value == FRowCount)
        return;
    FRowCount = Value;
    FRow = std::min(FRow, FRowCount - 1);
    UpdateScrollBar();
    viewport()->update();
}

void TBitmapGrid::SetDefaultColWidth(int32_t Value)
{
    FDefaultColWidth = std::max(Value, 1);
    updateGeometry();
    viewport()->update();
}

void TBitmapGrid::SetDefaultRowHeight(int32_t Value)
{
    FDefaultRowHeight = std::max(Value, 1);
    UpdateScrollBar();
    updateGeometry();
    viewport()->update();
}

void TBitmapGrid::SetTopRow(int32_t Value)
{
    // The last allowed top row still fills the view: 10 rows with 3 visible allow 0 to 7.
    Value = std::clamp(Value, 0, std::max(FRowCount - VisibleRowCount(), 0));
    if (Value == FTopRow)
        return;
    // A change of the bar's value reaches scrollContentsBy, which stores FTopRow and fires
    // OnTopLeftChanged. The block below does that work only when the bar's range cut the value.
    verticalScrollBar()->setValue(Value);
    if (verticalScrollBar()->value() != Value) {
        // The bar may not have caught up with a size just set.
        FTopRow = Value;
        viewport()->update();
        if (OnTopLeftChanged)
            OnTopLeftChanged(this);
    }
}

int32_t TBitmapGrid::VisibleRowCount() const
{
    // Counts whole rows only: 100 pixels with rows of 40 give 2. The minimum of one keeps paging
    // and scrolling moving in a very low viewport.
    return std::max(viewport()->height() / FDefaultRowHeight, 1);
}

TRect TBitmapGrid::CellRect(int32_t ACol, int32_t ARow) const
{
    if (ACol < 0 || ACol >= FColCount || ARow < FTopRow || ARow >= FRowCount)
        return {};
    const int32_t top = (ARow - FTopRow) * FDefaultRowHeight;
    // A row cut off by the lower edge still gets its full rectangle; only rows wholly below the
    // viewport are empty.
    if (top >= viewport()->height())
        return {};
    int32_t left = ACol * FDefaultColWidth;
    // Columns run from the right edge here: in a viewport 200 wide, column 0 of width 40 starts at
    // 160.
    if (layoutDirection() == Qt::RightToLeft)
        left = viewport()->width() - left - FDefaultColWidth;
    return Bounds(left, top, FDefaultColWidth, FDefaultRowHeight);
}

void TBitmapGrid::MouseToCell(const QPoint &Point, int32_t &ACol, int32_t &ARow) const
{
    ACol = -1;
    ARow = -1;
    int32_t x = Point.x();
    if (layoutDirection() == Qt::RightToLeft)
        x = viewport()->width() - 1 - x;
    if (x < 0 || Point.y() < 0 || Point.y() >= viewport()->height())
        return;
    const int32_t col = x / FDefaultColWidth;
    const int32_t row = FTopRow + Point.y() / FDefaultRowHeight;
    // Cells without a value are still reported; SelectCell is what turns them down.
    if (col >= FColCount || row >= FRowCount)
        return;
    ACol = col;
    ARow = row;
}

QSize TBitmapGrid::sizeHint() const
{
    const int32_t frame = 2 * frameWidth();
    return QSize(FColCount * FDefaultColWidth + frame,
                 std::min(FRowCount, 4) * FDefaultRowHeight + frame);
}

void TBitmapGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    if (!OnDrawCell)
        return;
    // One row more than the whole ones, for the row the lower edge may cut off.
    const int32_t lastRow = std::min(FRowCount, FTopRow + VisibleRowCount() + 1);
    for (int32_t row = FTopRow; row < lastRow; ++row) {
        for (int32_t col = 0; col < FColCount; ++col) {
            TRect cell = CellRect(col, row);
            if (cell.IsEmpty() || !event->rect().intersects(cell.ToQRect()))
                continue;
            TGridDrawState state;
            // The current cell comes from FCol and FRow, so a cell is flagged gdSelected even when
            // no item is selected.
            const bool current = col == FCol && row == FRow;
            if (current)
                state |= gdSelected;
            if (current && hasFocus())
                state |= gdFocused;
            // Both branches take 4 pixels off each side, so a 40 by 40 cell leaves the owner 32 by
            // 32 and pictures do not shift when a selection appears. The white ground and red
            // frame need a selected item.
            if (FItemIndex >= 0) {
                painter.fillRect(cell.ToQRect(), Qt::white);
                cell = Rect(cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2);
                if (current) {
                    painter.setPen(Qt::red);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(cell.Left, cell.Top, cell.Width() - 1, cell.Height() - 1);
                }
                cell = Rect(cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2);
            } else {
                cell = Rect(cell.Left + 4, cell.Top + 4, cell.Right - 4, cell.Bottom - 4);
            }
            // Keeps pens, brushes or clipping set by the owner from leaking into the next cell.
            painter.save();
            OnDrawCell(this, painter, col, row, GetData(col, row), cell, state);
            painter.restore();
        }
    }
}

void TBitmapGrid::keyPressEvent(QKeyEvent *event)
{
    int key = event->key();
    if (OnKeyDown) {
        OnKeyDown(this, key, event->modifiers());
        // A handler that sets the key to 0 has dealt with it, and the grid does nothing more.
        if (key == 0)
            return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int32_t count = Count();
    // Left and Right walk through the values and wrap at both ends; with no selection, Left starts
    // at the last value and Right at the first.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && !ctrl) {
        if (count == 0)
            return;
        int32_t index;
        if (key == Qt::Key_Left)
            index = FItemIndex <= 0 ? count - 1 : FItemIndex - 1;
        else
            index = FItemIndex < 0 || FItemIndex >= count - 1 ? 0 : FItemIndex + 1;
        // SetItemIndex is silent, so the event is fired by hand. With a single value it fires
        // although the index stays the same.
        SetItemIndex(index);
        if (OnSelectCell)
            OnSelectCell(this, FCol, FRow, GetData(FCol, FRow));
        return;
    }
    int32_t col = FCol;
    int32_t row = FRow;
    const int32_t page = VisibleRowCount();
    switch (key) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_PageUp:
        row -= page;
        break;
    case Qt::Key_PageDown:
        row += page;
        break;
    case Qt::Key_Home:
        if (ctrl)
            row = 0;
        col = 0;
        break;
    case Qt::Key_End:
        if (ctrl)
            row = FRowCount - 1;
        col = FColCount - 1;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Clamping only keeps the target inside the grid; SelectCell refuses a cell without a value.
    // With 7 values in 5 columns, Down from column 3 of row 0 aims at index 8 and changes nothing.
    row = std::clamp(row, 0, FRowCount - 1);
    col = std::clamp(col, 0, FColCount - 1);
    if (col != FCol || row != FRow)
        SelectCell(col, row);
}

void TBitmapGrid::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    FPressedInCell = false;
    if (event->button() != Qt::LeftButton)
        return;
    int32_t col;
    int32_t row;
    MouseToCell(event->position().toPoint(), col, row);
    if (col < 0)
        return;
    FPressedInCell = true;
    SelectCell(col, row);
}

void TBitmapGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The release need not be over the cell that was pressed, only inside the viewport.
    const bool click = FPressedInCell && event->button() == Qt::LeftButton
        && viewport()->rect().contains(event->position().toPoint());
    FPressedInCell = false;
    if (click && OnClick && !FNoSelectEvents)
        OnClick(this);
}

void TBitmapGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void TBitmapGrid::scrollContentsBy(int, int)
{
    const int32_t top = verticalScrollBar()->value();
    if (top == FTopRow)
        return;
    FTopRow = top;
    viewport()->update();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

void TBitmapGrid::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TBitmapGrid::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool TBitmapGrid::SelectCell(int32_t ACol, int32_t ARow)
{
    // The index test also bounds the row from below the last value, so the row needs no upper
    // check of its own.
    const int64_t index = int64_t(ARow) * FColCount + ACol;
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || index >= Count())
        return false;
    FocusCell(ACol, ARow, true);
    return true;
}

void TBitmapGrid::FocusCell(int32_t ACol, int32_t ARow, bool Notify)
{
    FCol = ACol;
    FRow = ARow;
    // Position and scrolling are settled before the event, so a handler that asks for ItemIndex,
    // Col or Row gets the new selection.
    FItemIndex = ARow * FColCount + ACol;
    MakeVisible(ARow);
    viewport()->update();
    if (Notify && !FNoSelectEvents && OnSelectCell)
        OnSelectCell(this, ACol, ARow, GetData(ACol, ARow));
}

void TBitmapGrid::UpdateRowCount()
{
    // Rounds up so that a partly filled last row counts: 7 values in 5 columns give (7 + 4) / 5 =
    // 2. No values still give one row.
    SetRowCount(std::max((Count() + FColCount - 1) / FColCount, 1));
}

void TBitmapGrid::UpdateScrollBar()
{
    const int32_t maximum = std::max(FRowCount - VisibleRowCount(), 0);
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setPageStep(VisibleRowCount());
    // Narrowing the range normally moves the bar and FTopRow with it; this catches a top row still
    // past the end.
    if (FTopRow > maximum)
        SetTopRow(maximum);
}

void TBitmapGrid::MakeVisible(int32_t ARow)
{
    // Scrolls as little as possible: a row above becomes the top one, a row below the last whole
    // one. With top row 0 and 3 visible, row 5 gives top row 3.
    if (ARow < FTopRow)
        SetTopRow(ARow);
    else if (ARow >= FTopRow + VisibleRowCount())
        SetTopRow(ARow - VisibleRowCount() + 1);
}

} // namespace opv
