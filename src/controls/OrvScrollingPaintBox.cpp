/*
 * Puts one custom-painted widget into a scroll area and hands its paint and mouse events to the
 * owner's virtual hooks, which call the handlers that are set. The mouse positions are in the
 * paint box's own coordinates, so they already include the scrolling. The paint box's size is the
 * scrollable area: the setters fit it to the viewport unless AutoSize is on, then call
 * ScrollSizeChanged and repaint. The MakeVisible methods work in viewport coordinates and move the
 * scroll bars by the missing distance.
 */
#include "controls/OrvScrollingPaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace opv {

// The paint box inside the scroll box: everything it receives goes to its owner.
class TOrvPaintBoxWidget : public QWidget
{
public:
    explicit TOrvPaintBoxWidget(TOrvScrollingPaintBox &owner)
        : FOwner(owner)
    {
        setObjectName(QStringLiteral("FPaintBox"));
        // With tracking on, moves are reported without a button held. The opaque attribute stops
        // Qt from filling the background, so whatever the painting leaves out is not erased.
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FOwner.PaintPaintBox(painter);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        FOwner.PaintBoxMouseDown(event, at.x(), at.y());
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        FOwner.PaintBoxMouseMove(event, at.x(), at.y());
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const QPoint at = event->position().toPoint();
        FOwner.PaintBoxMouseUp(event, at.x(), at.y());
        // Qt sends the release to the widget that was pressed even when the pointer has left it,
        // so the position decides whether it was a click. OnClick comes after the mouse-up hook.
        if (event->button() == Qt::LeftButton && rect().contains(at) && FOwner.OnClick)
            FOwner.OnClick(&FOwner);
    }
    // Qt sends this in place of the second press, so PaintBoxMouseDown is not called for that
    // press; the release after it still arrives as usual.
    void mouseDoubleClickEvent(QMouseEvent *) override
    {
        if (FOwner.OnDblClick)
            FOwner.OnDblClick(&FOwner);
    }

private:
    TOrvScrollingPaintBox &FOwner;
};

TOrvScrollingPaintBox::TOrvScrollingPaintBox(QWidget *parent)
    : QScrollArea(parent)
    , FPaintBox(new TOrvPaintBoxWidget(*this))
{
    setWidgetResizable(false);
    setWidget(FPaintBox);
    FPaintBox->resize(viewport()->size());
}

void TOrvScrollingPaintBox::SetAutoSize(bool value)
{
    // Stores the flag without resizing; it takes effect at the next size setter or resize.
    FAutoSize = value;
}

int32_t TOrvScrollingPaintBox::ScrollWidth() const
{
    return FPaintBox->width();
}

int32_t TOrvScrollingPaintBox::ScrollHeight() const
{
    return FPaintBox->height();
}

int32_t TOrvScrollingPaintBox::FittedWidth(int32_t value) const
{
    // With a viewport 400 wide, a value of 250 gives 400, so the paint box fills the view; with
    // AutoSize it stays 250.
    return FAutoSize ? value : std::max(value, viewport()->width());
}

int32_t TOrvScrollingPaintBox::FittedHeight(int32_t value) const
{
    return FAutoSize ? value : std::max(value, viewport()->height());
}

void TOrvScrollingPaintBox::SetScrollWidth(int32_t value)
{
    // The test compares the requested value with the fitted width. Asking for 250 while the box is
    // held at 400 therefore passes, and the hook and the repaint run although the size stays the
    // same.
    if (value == FPaintBox->width())
        return;
    FPaintBox->resize(FittedWidth(value), FPaintBox->height());
    ScrollSizeChanged();
    FPaintBox->update();
}

void TOrvScrollingPaintBox::SetScrollHeight(int32_t value)
{
    if (value == FPaintBox->height())
        return;
    FPaintBox->resize(FPaintBox->width(), FittedHeight(value));
    ScrollSizeChanged();
    FPaintBox->update();
}

void TOrvScrollingPaintBox::SetScrollSize(int32_t width, int32_t height)
{
    FPaintBox->resize(FittedWidth(width), FittedHeight(height));
    ScrollSizeChanged();
    FPaintBox->update();
}

void TOrvScrollingPaintBox::MakeVisible(int32_t X, int32_t Y)
{
    // Points outside the paint box are ignored. In a viewport 300 wide, a point mapped to -20
    // moves the bar back by 20, and one at 350 moves it on by 50.
    if (!FPaintBox->rect().contains(X, Y))
        return;
    const QPoint at = FPaintBox->mapTo(viewport(), QPoint(X, Y));
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    if (at.x() < 0)
        horizontal->setValue(horizontal->value() + at.x());
    else if (at.x() > viewport()->width())
        horizontal->setValue(horizontal->value() + at.x() - viewport()->width());
    if (at.y() < 0)
        vertical->setValue(vertical->value() + at.y());
    else if (at.y() > viewport()->height())
        vertical->setValue(vertical->value() + at.y() - viewport()->height());
}

void TOrvScrollingPaintBox::MakeVisible(const TRect &R)
{
    // The offset turns paint box coordinates into viewport ones. With a view 100 wide, edges at 30
    // and 150 scroll by min(50, 30) = 30, which puts the left edge at 0; edges at 30 and 120
    // scroll by the full 20.
    const QPoint offset = FPaintBox->mapTo(viewport(), QPoint(0, 0));
    const int32_t left = R.Left - Margin + offset.x();
    const int32_t right = R.Right + Margin + offset.x();
    const int32_t top = R.Top - Margin + offset.y();
    const int32_t bottom = R.Bottom + Margin + offset.y();
    QScrollBar *horizontal = horizontalScrollBar();
    QScrollBar *vertical = verticalScrollBar();
    const int32_t viewWidth = viewport()->width();
    const int32_t viewHeight = viewport()->height();
    // The right or bottom edge comes into view, but never at the cost of the left or top one.
    if (left < 0)
        horizontal->setValue(horizontal->value() + left);
    else if (right > viewWidth)
        horizontal->setValue(horizontal->value() + std::min(right - viewWidth, left));
    if (top < 0)
        vertical->setValue(vertical->value() + top);
    else if (bottom > viewHeight)
        vertical->setValue(vertical->value() + std::min(bottom - viewHeight, top));
}

TRect TOrvScrollingPaintBox::ScrollRect() const
{
    return Rect(0, 0, FPaintBox->width(), FPaintBox->height());
}

TRect TOrvScrollingPaintBox::VisibleRect() const
{
    // A scrolled paint box stands at a negative position, so x of -120 means the view starts at
    // 120. The size is the viewport's, so the result can reach past a paint box smaller than the
    // view.
    return Bounds(-FPaintBox->x(), -FPaintBox->y(), viewport()->width(), viewport()->height());
}

void TOrvScrollingPaintBox::PaintBoxMouseDown(QMouseEvent *event, int32_t X, int32_t Y)
{
    // An override that does not call this version keeps OnMouseDown from being called; the move
    // and up hooks work the same way.
    if (OnMouseDown)
        OnMouseDown(this, event, X, Y);
}

void TOrvScrollingPaintBox::PaintBoxMouseMove(QMouseEvent *event, int32_t X, int32_t Y)
{
    if (OnMouseMove)
        OnMouseMove(this, event, X, Y);
}

void TOrvScrollingPaintBox::PaintBoxMouseUp(QMouseEvent *event, int32_t X, int32_t Y)
{
    if (OnMouseUp)
        OnMouseUp(this, event, X, Y);
}

void TOrvScrollingPaintBox::PaintPaintBox(QPainter &)
{
    if (OnPaint)
        OnPaint(this);
}

void TOrvScrollingPaintBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The paint box grows with the viewport but does not shrink with it, since the size it had may
    // have been asked for by a setter.
    if (!FAutoSize)
        FPaintBox->resize(std::max(FPaintBox->width(), viewport()->width()),
                          std::max(FPaintBox->height(), viewport()->height()));
    ScrollSizeChanged();
}

void TOrvScrollingPaintBox::enterEvent(QEnterEvent *event)
{
    QScrollArea::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TOrvScrollingPaintBox::leaveEvent(QEvent *event)
{
    // Moving from the paint box onto a scroll bar does not count as leaving, because both lie
    // inside this widget.
    QScrollArea::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

} // namespace opv
