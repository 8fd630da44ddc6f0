#pragma once
#include "base/Basics.h"

#include <QScrollArea>

#include <functional>

class QMouseEvent;
class QPainter;

namespace opv {

using TPaintBoxMouseEvent
    = std::function<void(QObject *sender, QMouseEvent *event, int32_t X, int32_t Y)>;

// A scroll box holding one paint box whose size is the scrollable area. It passes the paint
// box's mouse and paint events on and scrolls points and rectangles into view.
class TOrvScrollingPaintBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TOrvScrollingPaintBox(QWidget *parent = nullptr);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    int32_t ScrollWidth() const;
    virtual void SetScrollWidth(int32_t value);
    int32_t ScrollHeight() const;
    virtual void SetScrollHeight(int32_t value);

    void MakeVisible(int32_t X, int32_t Y);
    void MakeVisible(const TRect &R);
    TRect ScrollRect() const;
    TRect VisibleRect() const;
    QWidget *PaintBox() const { return FPaintBox; }
    // Widens rectangles made visible on each side.
    int32_t Margin = 0;

    TNotifyEvent OnPaint;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TPaintBoxMouseEvent OnMouseDown;
    TPaintBoxMouseEvent OnMouseMove;
    TPaintBoxMouseEvent OnMouseUp;

protected:
    friend class TOrvPaintBoxWidget;
    virtual void PaintBoxMouseDown(QMouseEvent *event, int32_t X, int32_t Y);
    virtual void PaintBoxMouseMove(QMouseEvent *event, int32_t X, int32_t Y);
    virtual void PaintBoxMouseUp(QMouseEvent *event, int32_t X, int32_t Y);
    virtual void PaintPaintBox(QPainter &painter);
    virtual void ScrollSizeChanged() { }
    // Both at once, by the rules of the single setters; one hook and one repaint.
    void SetScrollSize(int32_t width, int32_t height);
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int32_t FittedWidth(int32_t value) const;
    int32_t FittedHeight(int32_t value) const;

    bool FAutoSize = false;
    QWidget *FPaintBox;
};

} // namespace opv
