#pragma once
// What the tests of the calendar field's frames share: a grid field whose cell size the test
// sets as a painting would, and mouse drags on a paint box.
#include "calfields/OPV_FeldKalender.h"
#include "controls/NumInput.h"
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace opv::test {

class TTestKalender : public TFeldKalender
{
public:
    TTestKalender()
        : TFeldKalender(nullptr, 0, 0, nullptr)
    {
    }
    void SetZelle(float Breite, float Hoehe)
    {
        FZellenBreite = Breite;
        FZellenHoehe = Hoehe;
    }
};

// The centre of a unit in the paint box, from the frame's last painting.
inline QPoint EinheitMitte(const TFraKalFeldLage &Frame, int Spalte, int Zeile)
{
    const TKalGitterLage &l = Frame.GitterLage();
    return {l.Links + Spalte * l.EinhBreite + l.EinhBreite / 2,
            l.Oben + Zeile * l.EinhHoehe + l.EinhHoehe / 2};
}

// Press at From, move over the points with the button held, release at the last.
inline void
Ziehe(QWidget &Box, const QPoint &From, const QPoint &To, Qt::MouseButton Button = Qt::LeftButton)
{
    SendMouse(Box, QEvent::MouseButtonPress, From, Button, Button);
    SendMouse(Box, QEvent::MouseMove, (From + To) / 2, Qt::NoButton, Button);
    SendMouse(Box, QEvent::MouseMove, To, Qt::NoButton, Button);
    SendMouse(Box, QEvent::MouseButtonRelease, To, Button, Qt::NoButton);
}

// Types Text into the input as the user does, replacing what it shows; the input's window is
// made the active one, as the number inputs take typing only while they have the focus.
inline void Tippe(TIntInput &Input, const QString &Text)
{
    QApplication::setActiveWindow(Input.window());
    QLineEdit *edit = Input.Edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, Text);
}

} // namespace opv::test
