/*
 * Shows records in rows below a fixed header row and lets the user select and drag them. The
 * vertical scroll bar's value is the first record shown, and CellRect and RecordAt both convert
 * with it, so painting and mouse hits agree. Cell rows count the header as 0, while the selection
 * and the row events count records from 0 without it. The grid holds no records itself: drawing a
 * cell, reacting to a choice and carrying out a move are left to the callbacks.
 */
#include "props/RahmenGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace opv {

TRahmenGrid::TRahmenGrid(QWidget *Parent)
    : QAbstractScrollArea(Parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    verticalScrollBar()->setSingleStep(1);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(),
            qOverload<>(&QWidget::update));
}

void TRahmenGrid::SetColWidths(const std::vector<int32_t> &Widths)
{
    FColWidths = Widths;
    viewport()->update();
}

int32_t TRahmenGrid::ColWidth(int32_t Col) const
{
    return Col >= 0 && Col < ColCount() ? FColWidths[size_t(Col)] : 0;
}

void TRahmenGrid::SetHeaderHeight(int32_t Value)
{
    FHeaderHeight = std::max(1, Value);
    UpdateScrollBar();
}

void TRahmenGrid::SetRowHeight(int32_t Value)
{
    // At least 1, because the row height is a divisor when visible rows and the record under the
    // mouse are worked out.
    FRowHeight = std::max(1, Value);
    UpdateScrollBar();
}

void TRahmenGrid::SetRecordCount(int32_t Value)
{
    FRecords = std::max(0, Value);
    // With 10 records and record 7 selected, shrinking to 5 selects record 4; going from none to
    // some selects record 0. OnSelectRow is not raised for this.
    if (FRecords == 0)
        FSelected = -1;
    else
        FSelected = std::clamp(FSelected, 0, FRecords - 1);
    UpdateScrollBar();
    viewport()->update();
}

void TRahmenGrid::SetSelected(int32_t Value)
{
    FSelected = FRecords == 0 ? -1 : std::clamp(Value, 0, FRecords - 1);
    if (FSelected >= 0) {
        // Rows are scrolled one by one: the bar's value is the first row shown.
        QScrollBar *bar = verticalScrollBar();
        // Only whole rows count. A viewport 200 high with header and rows of 24 shows 176 / 24 = 7
        // records, so selecting record 9 from the top sets the bar to 3 and shows records 3 to 9.
        const int32_t sichtbar = std::max(1, (viewport()->height() - FHeaderHeight) / FRowHeight);
        if (FSelected < bar->value())
            bar->setValue(FSelected);
        else if (FSelected >= bar->value() + sichtbar)
            bar->setValue(FSelected - sichtbar + 1);
    }
    viewport()->update();
}

QRect TRahmenGrid::CellRect(int32_t Col, int32_t Row) const
{
    // Row may equal FRecords, since row 0 is the header and the last record is row FRecords.
    if (Col < 0 || Col >= ColCount() || Row < 0 || Row > FRecords)
        return {};
    const int32_t x = std::accumulate(FColWidths.begin(), FColWidths.begin() + Col, 0);
    if (Row == 0)
        return {x, 0, FColWidths[size_t(Col)], FHeaderHeight};
    const int32_t erste = verticalScrollBar()->value();
    // Records scrolled out above get an empty rectangle, which paintEvent skips; otherwise they
    // would be drawn over the header.
    if (Row - 1 < erste)
        return {};
    return {x, FHeaderHeight + (Row - 1 - erste) * FRowHeight, FColWidths[size_t(Col)], FRowHeight};
}

int32_t TRahmenGrid::RecordAt(const QPoint &ViewportPos) const
{
    if (ViewportPos.y() < FHeaderHeight)
        return -1;
    const int32_t row
        = (ViewportPos.y() - FHeaderHeight) / FRowHeight + verticalScrollBar()->value();
    return row < FRecords ? row : -1;
}

void TRahmenGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    if (!OnDrawCell)
        return;
    for (int32_t row = 0; row <= FRecords; ++row) {
        for (int32_t col = 0; col < ColCount(); ++col) {
            const QRect rect = CellRect(col, row);
            if (rect.isEmpty() || rect.top() > viewport()->height())
                continue;
            painter.save();
            painter.setClipRect(rect);
            OnDrawCell(painter, col, row, rect, row > 0 && row - 1 == FSelected);
            painter.restore();
        }
    }
}

void TRahmenGrid::Choose(int32_t Row)
{
    // Ends the arrow keys at the first and last record without wrapping, and drops the -1 of a
    // click beside the records.
    if (Row < 0 || Row >= FRecords)
        return;
    SetSelected(Row);
    if (OnSelectRow)
        OnSelectRow(this, Row);
}

void TRahmenGrid::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    const int32_t row = RecordAt(Event->position().toPoint());
    // A press on the header or below the records stores -1, which keeps a drag from starting.
    FDragFrom = row;
    FDragging = false;
    Choose(row);
}

void TRahmenGrid::mouseMoveEvent(QMouseEvent *Event)
{
    // Once the mouse has left the starting row the drag stays on; releasing over the starting row
    // again still moves nothing, because mouseReleaseEvent compares the two rows.
    if (FDragFrom >= 0 && (Event->buttons() & Qt::LeftButton)
        && RecordAt(Event->position().toPoint()) != FDragFrom)
        FDragging = true;
}

void TRahmenGrid::mouseReleaseEvent(QMouseEvent *Event)
{
    const int32_t von = FDragFrom;
    const bool gezogen = FDragging;
    // The drag state is cleared before OnMoveRow runs, so the handler finds the grid at rest.
    FDragFrom = -1;
    FDragging = false;
    if (!gezogen || von < 0)
        return;
    int32_t nach = RecordAt(Event->position().toPoint());
    // Below the last row the record goes to the end.
    if (nach < 0 && Event->position().y() >= FHeaderHeight)
        nach = FRecords - 1;
    if (nach < 0 || nach == von)
        return;
    if (OnMoveRow)
        OnMoveRow(this, von, nach);
}

void TRahmenGrid::keyPressEvent(QKeyEvent *Event)
{
    switch (Event->key()) {
    case Qt::Key_Up:
        Choose(FSelected - 1);
        break;
    case Qt::Key_Down:
        Choose(FSelected + 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(Event);
        break;
    }
}

void TRahmenGrid::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollBar();
}

void TRahmenGrid::UpdateScrollBar()
{
    // The last scroll position shows the final records as a full page: 10 records with 7 visible
    // give the range 0 to 3.
    const int32_t sichtbar = std::max(1, (viewport()->height() - FHeaderHeight) / FRowHeight);
    verticalScrollBar()->setRange(0, std::max(0, FRecords - sichtbar));
    verticalScrollBar()->setPageStep(sichtbar);
    viewport()->update();
}

} // namespace opv
