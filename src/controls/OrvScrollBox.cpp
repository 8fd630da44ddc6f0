/*
 * Lets the user drag the scrolled content with the right mouse button without moving any widgets
 * until the button is released. A press grabs a picture of the viewport into FBuffer, moves shift
 * that picture on an overlay, and the release turns the distance into scroll bar positions. A
 * non-null FBuffer is the mark of a running drag, so the steps after the press do nothing without
 * it. Outside a drag, UpdateScrollBars sizes the content widget from its visible children, which
 * sets the scroll range.
 */
#include "controls/OrvScrollBox.h"

#include "base/ProgIdentity.h"
#include "controls/OrvCursors.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace opv {

// Shows the picture of the content shifted while a drag runs, over the viewport.
class TOrvScrollBoxOverlay : public QWidget
{
public:
    explicit TOrvScrollBoxOverlay(TOrvScrollBox *Box)
        : QWidget(Box->viewport())
        , FBox(Box)
    {
        // The overlay covers the viewport during a drag, so mouse events have to pass through it
        // to what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FBox->PaintOverlay(painter);
    }

private:
    TOrvScrollBox *FBox;
};

TOrvScrollBox::TOrvScrollBox(QWidget *Parent)
    : QScrollArea(Parent)
{
    // The content keeps the size UpdateScrollBars gives it; a resizable widget would have its size
    // set by the scroll area instead.
    setWidgetResizable(false);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("Content"));
    setWidget(content);
    FOverlay = new TOrvScrollBoxOverlay(this);
    // Qt emits actionTriggered before the value changes, so the action is noted here and handed on
    // with the new position. It is set back to -1 afterwards, which is why a plain setValue, as in
    // EndMoving, reports -1.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int Action) { FHorzAction = Action; });
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this](int Action) { FVertAction = Action; });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int Pos) {
        if (OnScrollHorz)
            OnScrollHorz(this, FHorzAction, Pos);
        FHorzAction = -1;
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int Pos) {
        if (OnScrollVert)
            OnScrollVert(this, FVertAction, Pos);
        FVertAction = -1;
    });
}

TOrvScrollBox::~TOrvScrollBox() = default;

bool TOrvScrollBox::ScrollBarsVisible() const
{
    // The bars' showing follows their range only at the next layout pass.
    return horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum()
        || verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
}

void TOrvScrollBox::StartMoving(QWidget *Control, int32_t X, int32_t Y)
{
    if (Dragging() || !ScrollBarsVisible())
        return;
    FMoveControl = Control;
    // The picture is taken before Control is hidden, so the control still appears in it and seems
    // to move with the rest. A null picture means that no drag starts.
    FBuffer = viewport()->grab().toImage();
    if (FBuffer.isNull())
        return;
    QPoint start(X, Y);
    if (Control) {
        start = Control->mapTo(viewport(), start);
        Control->hide();
    }
    FClickedX = start.x();
    FClickedY = start.y();
    FShiftX = 0;
    FShiftY = 0;
}

void TOrvScrollBox::Moving(int32_t X, int32_t Y)
{
    if (!Dragging())
        return;
    FShiftX = X - FClickedX;
    FShiftY = Y - FClickedY;
    FOverlay->setGeometry(viewport()->rect());
    FOverlay->raise();
    FOverlay->show();
    FOverlay->update();
    viewport()->setCursor(ScreenCursor(crHand));
}

void TOrvScrollBox::EndMoving(int32_t X, int32_t Y)
{
    if (!Dragging())
        return;
    // The bars move against the pointer: pressed at x 100 and released at 70, a bar at 40 goes to
    // 70, which matches the picture's shift of -30. setValue keeps the result within the bar's
    // range.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + FClickedX - X);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + FClickedY - Y);
    // The buffer must be cleared before UpdateScrollBars, which returns while a drag runs. The
    // control is also shown first, because hidden children are left out of the range.
    FBuffer = QImage();
    FOverlay->hide();
    if (FMoveControl) {
        FMoveControl->show();
        FMoveControl = nullptr;
        UpdateScrollBars();
    }
    viewport()->update();
    viewport()->unsetCursor();
}

void TOrvScrollBox::PaintOverlay(QPainter &Painter)
{
    Painter.fillRect(FOverlay->rect(), Qt::white);
    Painter.drawImage(FShiftX, FShiftY, FBuffer);
}

void TOrvScrollBox::UpdateScrollBars()
{
    QWidget *content = widget();
    if (!content || Dragging())
        return;
    int32_t bottom = 0;
    int32_t right = 0;
    bool any = false;
    for (QObject *child : content->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->isHidden())
            continue;
        any = true;
        bottom = std::max(bottom, control->y() + control->height());
        right = std::max(right, control->x() + control->width());
    }
    if (!any)
        right = bottom = 0;
    // This is the viewport size without any bars, so the result does not depend on the bars
    // showing now, and the resize that follows settles instead of flipping them. In a room of 300
    // by 200, children reaching 280 by 250 need a vertical bar; if that is 16 wide, the content
    // becomes 284 by 250 and no horizontal bar appears.
    const QSize room = maximumViewportSize();
    // Below the room the content fills the box, so no bar shows without need.
    const bool vertical = bottom > room.height();
    const int32_t width = room.width() - (vertical ? verticalScrollBar()->sizeHint().width() : 0);
    content->resize(std::max(right, width), std::max(bottom, room.height()));
}

void TOrvScrollBox::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::RightButton)
        StartMoving(nullptr, Event->position().toPoint().x(), Event->position().toPoint().y());
    QScrollArea::mousePressEvent(Event);
}

void TOrvScrollBox::mouseMoveEvent(QMouseEvent *Event)
{
    if (Dragging())
        Moving(Event->position().toPoint().x(), Event->position().toPoint().y());
    QScrollArea::mouseMoveEvent(Event);
}

void TOrvScrollBox::mouseReleaseEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::RightButton)
        EndMoving(Event->position().toPoint().x(), Event->position().toPoint().y());
    QScrollArea::mouseReleaseEvent(Event);
}

bool TOrvScrollBox::viewportEvent(QEvent *Event)
{
    const bool handled = QScrollArea::viewportEvent(Event);
    if (Event->type() == QEvent::Resize)
        UpdateScrollBars();
    else if (Event->type() == QEvent::Paint) {
        QPainter painter(viewport());
        Paint(painter);
    }
    return handled;
}

} // namespace opv
