/*
 * Builds Qt mouse events and delivers them synchronously, so the widget has handled them when a
 * call returns.
 */
#include "support/MouseEvents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace opv::test {

// The point is in the target's own coordinates; the global position is derived from it.
void SendMouse(QWidget &target,
               QEvent::Type type,
               const QPoint &point,
               Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(point), QPointF(target.mapToGlobal(point)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

void ClickAt(QWidget &target, const QPoint &point, Qt::MouseButton button)
{
    // The buttons argument is the state after the event: the press includes the button, the
    // release no longer does.
    SendMouse(target, QEvent::MouseButtonPress, point, button, button);
    SendMouse(target, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
}

void MoveTo(QWidget &target, const QPoint &point)
{
    SendMouse(target, QEvent::MouseMove, point, Qt::NoButton, Qt::NoButton);
}

} // namespace opv::test
