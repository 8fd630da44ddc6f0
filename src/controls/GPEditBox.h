#pragma once
#include "controls/OrvScrollingPaintBox.h"

#include <QImage>
#include <QMenu>
#include <QPointer>

#include <functional>

namespace opv {

class TGPEditBox;

// Paints one layer: Canvas is a painter on the layer's image, OutRect the unzoomed area.
using TGPEditBoxPaint
    = std::function<void(TGPEditBox *Sender, QPainter &Canvas, const TRect &OutRect, float Scale)>;
using TGPEditBoxZooming = std::function<void(TGPEditBox *Sender, float Scale)>;
// A key pressed or released on the box: Shift is 16, Ctrl 17, Alt 18, other keys Qt's key code.
using TGPEditBoxKey = std::function<void(TGPEditBox *Sender, uint32_t Key, bool KeyUp)>;

// A zoomable edit surface with three layers its owner paints: a background, the objects (white
// is transparent) and a work layer for marks and rubber bands combined by XOR. Mouse positions
// reach the owner unzoomed.
class TGPEditBox : public TOrvScrollingPaintBox
{
    Q_OBJECT
public:
    explicit TGPEditBox(QWidget *parent = nullptr);

    float Scale() const { return FScale; }
    int32_t Zoom() const;
    // Percent; zero and below are ignored.
    void SetZoom(int32_t value);
    void SetScrollWidth(int32_t value) override;
    void SetScrollHeight(int32_t value) override;
    bool UseBackground() const { return FUseBackground; }
    void SetUseBackground(bool value);
    TRect OutRect() const { return FOutRect; }

    void RepaintAll();
    void RepaintBkGrd();
    void RepaintObjs();
    void RepaintWork();

    // What the paint box shows: the layers combined.
    QImage Composition();
    const QImage &ObjectLayer() const { return FObjectBmp; }
    const QImage &WorkLayer() const { return FSelectBmp; }

    TGPEditBoxPaint OnPaintBkGrd;
    TGPEditBoxPaint OnPaintObjs;
    TGPEditBoxPaint OnPaintWork;
    TGPEditBoxZooming OnZooming;
    // Key presses and releases, auto-repeats left out.
    TGPEditBoxKey OnEditKey;

    // The cursor over the drawing and the menu a right click opens (none: no menu). The menu is
    // not owned.
    void SetEditCursor(const QCursor &Cursor);
    QCursor EditCursor() const;
    void SetPopupMenu(QMenu *Menu);
    QMenu *PopupMenu() const { return FPopupMenu; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void PaintBoxMouseDown(QMouseEvent *event, int32_t X, int32_t Y) override;
    void PaintBoxMouseMove(QMouseEvent *event, int32_t X, int32_t Y) override;
    void PaintBoxMouseUp(QMouseEvent *event, int32_t X, int32_t Y) override;
    void PaintPaintBox(QPainter &painter) override;
    void ScrollSizeChanged() override;

private:
    int32_t Unzoomed(int32_t value) const;
    void UpdateOutRect();
    void PaintLayer(QImage &layer, QRgb clearTo, const TGPEditBoxPaint &event);
    static void MakeLayer(QImage &layer, const QSize &size);

    bool FUseBackground = false;
    QImage FBackground;
    QImage FObjectBmp;
    QImage FSelectBmp;
    QImage FPaintBmp;
    float FScale = 1.0f;
    int32_t FSetScrollHeight = 0;
    int32_t FSetScrollWidth = 0;
    TRect FOutRect;
    QPointer<QMenu> FPopupMenu;
};

} // namespace opv
