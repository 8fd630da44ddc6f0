/*
 * Keeps off-screen layers as large as the paint box, has the owner's callbacks paint them and
 * combines them for display. The Repaint methods fill layers and request an update; the combining
 * happens later, when the paint box is painted. Scroll sizes are remembered unzoomed and
 * multiplied by the scale, while mouse positions and the area given to the callbacks are divided
 * by it. A resized layer has no defined content until a Repaint method has filled it.
 */
#include "controls/GPEditBox.h"

#include "base/Rounding.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace opv {

namespace {

constexpr QRgb EditBoxWhite = 0xFFFFFFFF;
// The work layer starts black: XOR with black changes nothing.
constexpr QRgb EditBoxWorkClear = 0xFF000000;

} // namespace

TGPEditBox::TGPEditBox(QWidget *parent)
    : TOrvScrollingPaintBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    FSetScrollHeight = ScrollHeight();
    FSetScrollWidth = ScrollWidth();
    FOutRect = ScrollRect();
    // A virtual call made by the base constructor cannot reach this class's override, so the
    // layers are first made here.
    ScrollSizeChanged();
}

// A layer that already has the right size keeps its picture; otherwise it is replaced and its
// content is lost.
void TGPEditBox::MakeLayer(QImage &layer, const QSize &size)
{
    if (layer.size() == size)
        return;
    // A size the picture code cannot hold leaves the layer empty; painting then skips it.
    layer = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
}

int32_t TGPEditBox::Zoom() const
{
    // The scale is a float, so 110 percent is not held exactly; rounding brings it back to 110,
    // which lets SetZoom recognise an unchanged value.
    return RoundInt(double(FScale) * 100);
}

void TGPEditBox::SetZoom(int32_t value)
{
    if (value <= 0 || value == Zoom())
        return;
    FScale = float(value) / 100;
    // The handler runs between two states: Scale() is already new, while OutRect() still describes
    // the old zoom.
    if (OnZooming)
        OnZooming(this, FScale);
    // The sizes come from the unzoomed originals, so rounding does not add up over several zooms:
    // 1000 becomes 333 at 33 percent and 1000 again at 100.
    SetScrollSize(RoundInt(double(FSetScrollWidth) * FScale),
                  RoundInt(double(FSetScrollHeight) * FScale));
    UpdateOutRect();
    // Painting comes last because the callbacks receive the new FOutRect and draw into layers of
    // the new size.
    RepaintAll();
}

int32_t TGPEditBox::Unzoomed(int32_t value) const
{
    return RoundInt(double(value) / FScale);
}

void TGPEditBox::UpdateOutRect()
{
    FOutRect = Rect(0, 0, Unzoomed(ScrollWidth()), Unzoomed(ScrollHeight()));
}

void TGPEditBox::SetScrollHeight(int32_t value)
{
    if (value == ScrollHeight())
        return;
    // The unzoomed height is kept for later zooms and the base class gets the scaled one: 400 at
    // 150 percent is passed on as 600.
    FSetScrollHeight = value;
    TOrvScrollingPaintBox::SetScrollHeight(RoundInt(double(value) * FScale));
    UpdateOutRect();
}

void TGPEditBox::SetScrollWidth(int32_t value)
{
    if (value == ScrollWidth())
        return;
    FSetScrollWidth = value;
    TOrvScrollingPaintBox::SetScrollWidth(RoundInt(double(value) * FScale));
    UpdateOutRect();
}

void TGPEditBox::SetUseBackground(bool value)
{
    if (value == FUseBackground)
        return;
    FUseBackground = value;
    // This only allocates the layer; RepaintBkGrd or RepaintAll must follow to have it painted.
    if (value)
        MakeLayer(FBackground, FObjectBmp.size());
    else
        FBackground = QImage();
}

void TGPEditBox::ScrollSizeChanged()
{
    const QSize size = PaintBox()->size();
    if (FUseBackground)
        MakeLayer(FBackground, size);
    MakeLayer(FObjectBmp, size);
    MakeLayer(FSelectBmp, size);
    MakeLayer(FPaintBmp, size);
}

void TGPEditBox::PaintLayer(QImage &layer, QRgb clearTo, const TGPEditBoxPaint &event)
{
    if (layer.isNull())
        return;
    // Clearing comes before the callback check, so a layer without a handler ends up blank instead
    // of keeping its old picture.
    layer.fill(clearTo);
    if (!event)
        return;
    QPainter painter(&layer);
    event(this, painter, FOutRect, FScale);
}

void TGPEditBox::RepaintAll()
{
    if (FUseBackground)
        PaintLayer(FBackground, EditBoxWhite, OnPaintBkGrd);
    PaintLayer(FObjectBmp, EditBoxWhite, OnPaintObjs);
    PaintLayer(FSelectBmp, EditBoxWorkClear, OnPaintWork);
    PaintBox()->update();
}

void TGPEditBox::RepaintBkGrd()
{
    if (FUseBackground)
        PaintLayer(FBackground, EditBoxWhite, OnPaintBkGrd);
    PaintBox()->update();
}

void TGPEditBox::RepaintObjs()
{
    PaintLayer(FObjectBmp, EditBoxWhite, OnPaintObjs);
    PaintLayer(FSelectBmp, EditBoxWorkClear, OnPaintWork);
    PaintBox()->update();
}

void TGPEditBox::RepaintWork()
{
    PaintLayer(FSelectBmp, EditBoxWorkClear, OnPaintWork);
    PaintBox()->update();
}

QImage TGPEditBox::Composition()
{
    if (FPaintBmp.isNull())
        return FPaintBmp;
    // The copy is a deep one, so the pixels written below leave the background layer untouched for
    // the next call.
    if (FUseBackground && FBackground.size() == FPaintBmp.size())
        FPaintBmp = FBackground.copy();
    else
        FPaintBmp.fill(EditBoxWhite);
    const int width = FPaintBmp.width();
    // The loops below run over the width and height of FPaintBmp, so a layer of another size is
    // left out; reading it could run past its end.
    const bool withObjects = FObjectBmp.size() == FPaintBmp.size();
    const bool withWork = FSelectBmp.size() == FPaintBmp.size();
    for (int y = 0; y < FPaintBmp.height(); ++y) {
        auto *out = reinterpret_cast<QRgb *>(FPaintBmp.scanLine(y));
        if (withObjects) {
            const auto *objects = reinterpret_cast<const QRgb *>(FObjectBmp.constScanLine(y));
            // Only exact white is transparent. A nearly white pixel such as 0xFFFEFEFE, as
            // antialiasing leaves it, covers the background.
            for (int x = 0; x < width; ++x)
                if (objects[x] != EditBoxWhite)
                    out[x] = objects[x];
        }
        if (withWork) {
            const auto *work = reinterpret_cast<const QRgb *>(FSelectBmp.constScanLine(y));
            // The mask keeps the alpha byte out of the XOR, which would otherwise turn 0xFF into
            // 0. A white mark on 0xFFC0C0C0 gives 0xFF3F3F3F.
            for (int x = 0; x < width; ++x)
                out[x] ^= work[x] & 0x00FFFFFF;
        }
    }
    return FPaintBmp;
}

void TGPEditBox::PaintPaintBox(QPainter &painter)
{
    const QImage image = Composition();
    if (!image.isNull())
        painter.drawImage(0, 0, image);
    // The base class paints last, so whatever it draws lies over the layers.
    TOrvScrollingPaintBox::PaintPaintBox(painter);
}

void TGPEditBox::PaintBoxMouseDown(QMouseEvent *event, int32_t X, int32_t Y)
{
    // Shift and Ctrl steer the editing under the mouse: the box takes the keys from a click on.
    setFocus(Qt::MouseFocusReason);
    // Only X and Y are converted, at 200 percent from 300 to 150; the positions inside the event
    // stay in widget pixels.
    TOrvScrollingPaintBox::PaintBoxMouseDown(event, Unzoomed(X), Unzoomed(Y));
}

void TGPEditBox::PaintBoxMouseMove(QMouseEvent *event, int32_t X, int32_t Y)
{
    TOrvScrollingPaintBox::PaintBoxMouseMove(event, Unzoomed(X), Unzoomed(Y));
}

void TGPEditBox::PaintBoxMouseUp(QMouseEvent *event, int32_t X, int32_t Y)
{
    TOrvScrollingPaintBox::PaintBoxMouseUp(event, Unzoomed(X), Unzoomed(Y));
}

namespace {

// Qt's codes for the modifier keys lie far above the character range, so they are mapped to small
// numbers; letters and digits pass through, A as 65.
uint32_t EditKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    default:
        return uint32_t(key);
    }
}

} // namespace

void TGPEditBox::keyPressEvent(QKeyEvent *event)
{
    // Qt repeats press and release while a key is held; the filter leaves the handler one of each.
    // The base class still gets every event.
    if (OnEditKey && !event->isAutoRepeat())
        OnEditKey(this, EditKeyOf(event->key()), false);
    TOrvScrollingPaintBox::keyPressEvent(event);
}

void TGPEditBox::keyReleaseEvent(QKeyEvent *event)
{
    if (OnEditKey && !event->isAutoRepeat())
        OnEditKey(this, EditKeyOf(event->key()), true);
    TOrvScrollingPaintBox::keyReleaseEvent(event);
}

void TGPEditBox::SetEditCursor(const QCursor &Cursor)
{
    PaintBox()->setCursor(Cursor);
}

QCursor TGPEditBox::EditCursor() const
{
    return PaintBox()->cursor();
}

void TGPEditBox::SetPopupMenu(QMenu *Menu)
{
    // The QPointer turns null when the menu is deleted elsewhere, and a right click then behaves
    // as if no menu had been set.
    FPopupMenu = Menu;
}

void TGPEditBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!FPopupMenu) {
        // An ignored event goes on to the parent widget, which may show a menu of its own.
        event->ignore();
        return;
    }
    // Not modal: the menu's own event loop would hold the caller until it closes.
    FPopupMenu->popup(event->globalPos());
    event->accept();
}

} // namespace opv
