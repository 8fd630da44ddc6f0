#include "controls/CharListBoxes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

namespace opv {

TCharListBox::TCharListBox(QWidget *parent)
    : QWidget(parent), FCellWidth(ScaleToScreen(20)), FCellHeight(ScaleToScreen(25))
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}
void TCharListBox::SetSelChar(uint16_t Value) { FSelChar = Value; }
void TCharListBox::SetFontname(const QString &Value) { FFontName = Value; }
int32_t TCharListBox::CharAtPoint(const QPoint &) const { return 32; }
QRect TCharListBox::CharRect(uint16_t) const { return {}; }
void TCharListBox::PaintBuffer() { }
QSize TCharListBox::sizeHint() const { return QSize(32 * FCellWidth + 24, 7 * FCellHeight + 24); }
QSize TCharListBox::minimumSizeHint() const { return sizeHint(); }
void TCharListBox::paintEvent(QPaintEvent *) { }
void TCharListBox::keyPressEvent(QKeyEvent *event) { QWidget::keyPressEvent(event); }
void TCharListBox::mousePressEvent(QMouseEvent *event) { QWidget::mousePressEvent(event); }
void TCharListBox::mouseReleaseEvent(QMouseEvent *event) { QWidget::mouseReleaseEvent(event); }
void TCharListBox::mouseDoubleClickEvent(QMouseEvent *event) { QWidget::mouseDoubleClickEvent(event); }
void TCharListBox::focusInEvent(QFocusEvent *event) { QWidget::focusInEvent(event); }
void TCharListBox::focusOutEvent(QFocusEvent *event) { QWidget::focusOutEvent(event); }
bool TCharListBox::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

} // namespace opv
