#pragma once
// A scroll box whose content the user drags with the right mouse button, with events for
// scrolling and a way to recompute its scroll range from its children.
#include <QImage>
#include <QPointer>
#include <QScrollArea>

#include <cstdint>
#include <functional>

namespace opv {

class TOrvScrollBox;
// Scroll code (the slider action that caused it, or -1 when the position was set otherwise) and
// the scroll bar's new position.
using TScrollBoxEvent = std::function<void(TOrvScrollBox *Sender, int32_t ScrollCode, int32_t Pos)>;

class TOrvScrollBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit TOrvScrollBox(QWidget *Parent = nullptr);
    ~TOrvScrollBox() override;

    // The widget the box's children stand in; its size is the scrollable range.
    QWidget *Content() const { return widget(); }

    // The right-button drag. Control is a child the point is given in, hidden while the drag
    // runs; without one the point is in the box's client coordinates.
    void StartMoving(QWidget *Control, int32_t X, int32_t Y);
    void Moving(int32_t X, int32_t Y);
    void EndMoving(int32_t X, int32_t Y);
    bool Dragging() const { return !FBuffer.isNull(); }

    // The range follows the children's greatest bottom and right edge.
    void UpdateScrollBars();

    TScrollBoxEvent OnScrollHorz;
    TScrollBoxEvent OnScrollVert;

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    // Painting of the box itself, on top of its viewport; nothing in this class.
    virtual void Paint(QPainter &) { }

private:
    friend class TOrvScrollBoxOverlay;
    void PaintOverlay(QPainter &Painter);
    bool ScrollBarsVisible() const;

    QImage FBuffer;
    QWidget *FOverlay = nullptr;
    int32_t FClickedX = 0;
    int32_t FClickedY = 0;
    int32_t FShiftX = 0;
    int32_t FShiftY = 0;
    QPointer<QWidget> FMoveControl;
    int32_t FHorzAction = -1;
    int32_t FVertAction = -1;
};

} // namespace opv
