#pragma once
// The record grid of the frame field frame: a header row and a header column, one row per
// line or pattern record, a selected row, and rows moved by dragging.
#include "base/Basics.h"

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <vector>

namespace opv {

class TRahmenGrid;

// Row 0 is the header row, column 0 the header column; Selected: the row is the selected one.
using TRahmenGridDrawCell = std::function<void(
    QPainter &Painter, int32_t Col, int32_t Row, const QRect &Rect, bool Selected)>;
// Rows of records (header row not counted), from 0.
using TRahmenGridRowEvent = std::function<void(TRahmenGrid *Sender, int32_t Row)>;
using TRahmenGridMoveEvent = std::function<void(TRahmenGrid *Sender, int32_t From, int32_t To)>;

class TRahmenGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TRahmenGrid(QWidget *Parent = nullptr);

    // Widths of all columns, the header column first.
    void SetColWidths(const std::vector<int32_t> &Widths);
    int32_t ColCount() const { return int32_t(FColWidths.size()); }
    int32_t ColWidth(int32_t Col) const;
    void SetHeaderHeight(int32_t Value);
    void SetRowHeight(int32_t Value);
    // Record rows; the selection is held inside, none when there are no rows.
    int32_t RecordCount() const { return FRecords; }
    void SetRecordCount(int32_t Value);
    // -1 without rows.
    int32_t Selected() const { return FSelected; }
    // Selects and scrolls into view; raises nothing.
    void SetSelected(int32_t Value);
    // The cell's rectangle in the viewport (Row 0 the header).
    QRect CellRect(int32_t Col, int32_t Row) const;
    // The record row under a viewport point, -1 on the header or below the rows.
    int32_t RecordAt(const QPoint &ViewportPos) const;

    TRahmenGridDrawCell OnDrawCell;
    // A click chose a row.
    TRahmenGridRowEvent OnSelectRow;
    // A row was dragged onto another one.
    TRahmenGridMoveEvent OnMoveRow;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    void UpdateScrollBar();
    void Choose(int32_t Row);

    std::vector<int32_t> FColWidths;
    int32_t FHeaderHeight = 24;
    int32_t FRowHeight = 24;
    int32_t FRecords = 0;
    int32_t FSelected = -1;
    int32_t FDragFrom = -1;
    bool FDragging = false;
};

} // namespace opv
