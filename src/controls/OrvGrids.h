#pragma once
#include "base/Basics.h"
#include "controls/NumEdit.h"

#include <QAbstractScrollArea>
#include <QList>

#include <cstdint>
#include <functional>

class QPainter;

namespace opv {

class TBitmapGrid;

// A pointer-sized integer, the value a cell holds.
using NativeInt = intptr_t;
using TBitmapGridValues = QList<NativeInt>;

// Draws one cell: the painter is the grid's, OutRect the rectangle left inside the selection
// frame.
using TDrawBmpCellEvent = std::function<void(TBitmapGrid *Sender,
                                             QPainter &Canvas,
                                             int32_t ACol,
                                             int32_t ARow,
                                             NativeInt Data,
                                             const TRect &OutRect,
                                             TGridDrawState State)>;
using TSelectBmpCellEvent
    = std::function<void(TBitmapGrid *Sender, int32_t ACol, int32_t ARow, NativeInt Data)>;

// A grid of picture cells, each holding one value in reading order; the owner draws the cells.
// Cells beyond the values are empty and cannot be selected.
class TBitmapGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TBitmapGrid(QWidget *parent = nullptr);
    ~TBitmapGrid() override;

    // Appends a value; the rows follow the number of values.
    void Add(NativeInt Value);
    // Replaces the values.
    void Fill(const TBitmapGridValues &Values);
    // No values, one row.
    void Clear();
    int32_t Count() const { return static_cast<int32_t>(FValues.size()); }

    // -1 outside the grid or beyond the values.
    NativeInt GetData(int32_t ACol, int32_t ARow) const;
    // Replaces the value of a cell that holds one.
    void SetData(int32_t ACol, int32_t ARow, NativeInt Value);

    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    // The value of the selected item, NoValue when none is selected.
    NativeInt Value() const;
    // Selects the first cell holding the value; NoValue or a value no cell holds selects none.
    void SetValue(NativeInt Value);
    NativeInt NoValue = -1;

    int32_t ColCount() const { return FColCount; }
    void SetColCount(int32_t Value);
    int32_t RowCount() const { return FRowCount; }
    void SetRowCount(int32_t Value);
    int32_t DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int32_t Value);
    int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(int32_t Value);
    // The focused cell.
    int32_t Col() const { return FCol; }
    int32_t Row() const { return FRow; }
    // The first row shown.
    int32_t TopRow() const { return FTopRow; }
    void SetTopRow(int32_t Value);
    int32_t VisibleRowCount() const;

    // In the viewport's coordinates.
    TRect CellRect(int32_t ACol, int32_t ARow) const;
    // -1 for a point outside the cells.
    void MouseToCell(const QPoint &Point, int32_t &ACol, int32_t &ARow) const;

    TDrawBmpCellEvent OnDrawCell;
    TSelectBmpCellEvent OnSelectCell;
    TNotifyEvent OnTopLeftChanged;
    TNotifyEvent OnClick;
    TKeyEvent OnKeyDown;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool SelectCell(int32_t ACol, int32_t ARow);
    void FocusCell(int32_t ACol, int32_t ARow, bool Notify);
    void UpdateRowCount();
    void UpdateScrollBar();
    void MakeVisible(int32_t ARow);

    TBitmapGridValues FValues;
    int32_t FItemIndex = -1;
    int32_t FColCount = 5;
    int32_t FRowCount = 1;
    int32_t FDefaultColWidth = 40;
    int32_t FDefaultRowHeight = 40;
    int32_t FCol = 0;
    int32_t FRow = 0;
    int32_t FTopRow = 0;
    // The program itself moves the selection: no click or select events.
    bool FNoSelectEvents = false;
    bool FPressedInCell = false;
};

} // namespace opv
