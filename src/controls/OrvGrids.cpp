#include "controls/OrvGrids.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>

namespace opv {

TBitmapGrid::TBitmapGrid(QWidget *parent) : QAbstractScrollArea(parent) { }
TBitmapGrid::~TBitmapGrid() = default;
void TBitmapGrid::Add(NativeInt Value) { FValues.append(Value); }
void TBitmapGrid::Fill(const TBitmapGridValues &Values) { FValues = Values; }
void TBitmapGrid::Clear() { FValues.clear(); }
NativeInt TBitmapGrid::GetData(int32_t, int32_t) const { return -1; }
void TBitmapGrid::SetData(int32_t, int32_t, NativeInt) { }
void TBitmapGrid::SetItemIndex(int32_t Value) { FItemIndex = Value; }
NativeInt TBitmapGrid::Value() const { return NoValue; }
void TBitmapGrid::SetValue(NativeInt) { }
void TBitmapGrid::SetColCount(int32_t Value) { FColCount = Value; }
void TBitmapGrid::SetRowCount(int32_t Value) { FRowCount = Value; }
void TBitmapGrid::SetDefaultColWidth(int32_t Value) { FDefaultColWidth = Value; }
void TBitmapGrid::SetDefaultRowHeight(int32_t Value) { FDefaultRowHeight = Value; }
void TBitmapGrid::SetTopRow(int32_t Value) { FTopRow = Value; }
int32_t TBitmapGrid::VisibleRowCount() const { return 0; }
TRect TBitmapGrid::CellRect(int32_t, int32_t) const { return {}; }
void TBitmapGrid::MouseToCell(const QPoint &, int32_t &ACol, int32_t &ARow) const { ACol = ARow = -1; }
QSize TBitmapGrid::sizeHint() const { return QSize(200, 120); }
void TBitmapGrid::paintEvent(QPaintEvent *) { }
void TBitmapGrid::keyPressEvent(QKeyEvent *event) { QAbstractScrollArea::keyPressEvent(event); }
void TBitmapGrid::mousePressEvent(QMouseEvent *event) { QAbstractScrollArea::mousePressEvent(event); }
void TBitmapGrid::mouseReleaseEvent(QMouseEvent *event) { QAbstractScrollArea::mouseReleaseEvent(event); }
void TBitmapGrid::resizeEvent(QResizeEvent *event) { QAbstractScrollArea::resizeEvent(event); }
void TBitmapGrid::scrollContentsBy(int, int) { }
void TBitmapGrid::focusInEvent(QFocusEvent *event) { QAbstractScrollArea::focusInEvent(event); }
void TBitmapGrid::focusOutEvent(QFocusEvent *event) { QAbstractScrollArea::focusOutEvent(event); }
bool TBitmapGrid::SelectCell(int32_t, int32_t) { return false; }
void TBitmapGrid::FocusCell(int32_t, int32_t, bool) { }
void TBitmapGrid::UpdateRowCount() { }
void TBitmapGrid::UpdateScrollBar() { }
void TBitmapGrid::MakeVisible(int32_t) { }

} // namespace opv
