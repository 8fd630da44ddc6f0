/*
 * Draws a flat one-line box whose content comes from a callback and whose open or closed state
 * shows as a cross or an arrow on its button. Clicks on the box and on the button both end in
 * Click(), which flips the state through SetOpened and reports OnOpen when opening, then OnClick
 * in either case. No window is opened here: that is left to the OnOpen handler, and Close() merely
 * resets the state.
 */
#include "props/ExpandBox.h"

#include "controls/ImgButtons.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace opv {

namespace {

constexpr int32_t ButtonWidth = 16;
// The symbol font's letters of the two states: a down arrow while closed, a cross while open.
const QString ZuText = QStringLiteral("7");
const QString AufText = QStringLiteral("r");

// The arrow button, its two symbols drawn by us since the symbol font that carried them does not
// exist here.
class TExpandBoxButton : public TImgSpeedBtn
{
public:
    using TImgSpeedBtn::TImgSpeedBtn;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        SyncState();
        TRect face = Rect(0, 0, width(), height());
        // The returned offset shifts the symbol together with the button face.
        const TPoint offset = DrawButtonFace(painter, face);
        const QPointF centre = QRectF(face.ToQRect()).center() + QPointF(offset.X, offset.Y);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = isEnabled() ? palette().color(QPalette::ButtonText)
                                       : palette().color(QPalette::Disabled, QPalette::ButtonText);
        // The caption is not drawn as text here; it serves as the flag that picks the cross or the
        // arrow.
        if (Caption() == AufText) {
            painter.setPen(QPen(ink, 1.5));
            painter.drawLine(centre + QPointF(-3, -3), centre + QPointF(3, 3));
            painter.drawLine(centre + QPointF(-3, 3), centre + QPointF(3, -3));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            const QPointF arrow[] = {centre + QPointF(-4, -2), centre + QPointF(4, -2),
                                     centre + QPointF(0, 2.5)};
            painter.drawPolygon(arrow, 3);
        }
    }
};

} // namespace

TExpandBox::TExpandBox(QWidget *Parent)
    : TCustomOrvPanel(Parent)
{
    BevelOuter = bvNone;
    BorderWidth = 0;
    resize(width(), 25);
    FButton = new TExpandBoxButton(this);
    FButton->setObjectName(QStringLiteral("FButton"));
    FButton->SetCaption(ZuText);
    FButton->OnClick = [this](QObject *) {
        Click();
    };
    FButton->setGeometry(width() - 1 - ButtonWidth, 1, ButtonWidth, height() - 2);
}

void TExpandBox::SetOpened(bool Value)
{
    FOpened = Value;
    FButton->SetCaption(Value ? AufText : ZuText);
    FButton->update();
}

void TExpandBox::Close()
{
    if (rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    SetOpened(false);
}

void TExpandBox::Click()
{
    if (FOpened) {
        SetOpened(false);
    } else {
        // The state is set before OnOpen runs, so a handler that asks Opened() already sees the
        // box open.
        SetOpened(true);
        if (OnOpen)
            OnOpen(this);
    }
    if (OnClick)
        OnClick(this);
}

// QRect takes both corners as inside. At 100 x 25 the button starts at x = 83, so the rectangle
// runs from (1, 1) to (80, 23) and is 80 x 23 pixels.
QRect TExpandBox::ContentRect() const
{
    // Inside the single border, without the button and 2 more pixels.
    return QRect(QPoint(1, 1), QPoint(FButton->x() - 3, height() - 2));
}

void TExpandBox::PaintContents(QPainter &Painter)
{
    Painter.fillRect(rect(), palette().color(QPalette::Base));
    Painter.setPen(palette().color(QPalette::Mid));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!OnDraw)
        return;
    const QRect inhalt = ContentRect();
    // Clip, pen and brush set from here on, also by the callback, end with restore().
    Painter.save();
    Painter.setClipRect(inhalt);
    OnDraw(this, &Painter, inhalt);
    Painter.restore();
}

void TExpandBox::resizeEvent(QResizeEvent *Event)
{
    TCustomOrvPanel::resizeEvent(Event);
    FButton->setGeometry(width() - 1 - ButtonWidth, 1, ButtonWidth, height() - 2);
}

void TExpandBox::mouseReleaseEvent(QMouseEvent *Event)
{
    TCustomOrvPanel::mouseReleaseEvent(Event);
    // A release outside the box does not toggle it, so a press can be abandoned by dragging away.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()))
        Click();
}

} // namespace opv
