#pragma once
#include "base/Basics.h"
#include "controls/OrvPanel.h"

#include <QRect>

#include <functional>

class QPainter;

namespace opv {

class TImgSpeedBtn;

// Paints the box's content into DrawRect.
using TExpandBoxDraw = std::function<void(QWidget *Sender, QPainter *DrawCanvas, const QRect &DrawRect)>;
using TExpandBoxOpen = std::function<void(QWidget *Sender)>;

// A one-line box showing a motif fill, with an arrow button at its right edge that opens the
// motif fill window below it. A click on the box or the button toggles it.
class TExpandBox : public TCustomOrvPanel
{
    Q_OBJECT
public:
    explicit TExpandBox(QWidget *Parent = nullptr);

    bool Opened() const { return FOpened; }
    // Closes the box unless the mouse is over it: a click on the box that made the pop-up lose
    // the focus is left to toggle the box itself.
    void Close();
    // As a click on the box: an open box closes, a closed one opens and reports OnOpen.
    void Click();
    // The rectangle handed to OnDraw: the client without the button and 2 more pixels.
    QRect ContentRect() const;

    TImgSpeedBtn *Button() const { return FButton; }

    TExpandBoxDraw OnDraw;
    TExpandBoxOpen OnOpen;
    TNotifyEvent OnClick;

protected:
    void PaintContents(QPainter &Painter) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    void SetOpened(bool Value);

    TImgSpeedBtn *FButton = nullptr;
    bool FOpened = false;
};

} // namespace opv
