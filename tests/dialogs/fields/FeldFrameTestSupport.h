#pragma once
// What the tests of the calendar field's frames share: typing into number inputs and mouse
// presses with the buttons held, as the user gives them.
#include "controls/NumEdit.h"
#include "controls/NumInput.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace opv::test {

// Types a number into an input and leaves it.
inline void Tippe(TCustomInput *Input, const QString &Text)
{
    Input->Edit()->setFocus();
    Input->Edit()->selectAll();
    QTest::keyClicks(Input->Edit(), Text);
    Input->EditExit();
}

inline void Tippe(TCustomInput *Input, int32_t Wert)
{
    Tippe(Input, QString::number(Wert));
}

// A mouse event at Punkt with Knopf held (a move carries the held button only).
inline void Maus(QWidget *Ziel, QEvent::Type Typ, QPoint Punkt, Qt::MouseButton Knopf)
{
    const Qt::MouseButtons gedrueckt
        = Typ == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Knopf);
    QMouseEvent e(Typ, QPointF(Punkt), Ziel->mapToGlobal(QPointF(Punkt)),
                  Typ == QEvent::MouseMove ? Qt::NoButton : Knopf, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(Ziel, &e);
}

} // namespace opv::test
