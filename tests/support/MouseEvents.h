#pragma once
// Synthesised mouse input for widget tests, sent straight to the widget.
#include <QEvent>
#include <QPoint>

class QWidget;

namespace opv::test {

void SendMouse(QWidget &target,
               QEvent::Type type,
               const QPoint &point,
               Qt::MouseButton button,
               Qt::MouseButtons buttons);

// Press and release of the button at the point.
void ClickAt(QWidget &target, const QPoint &point, Qt::MouseButton button = Qt::LeftButton);

// A move with no button held.
void MoveTo(QWidget &target, const QPoint &point);

} // namespace opv::test
