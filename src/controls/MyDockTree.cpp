#include "controls/MyDockTree.h"

#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace opv {

TMyDockTree::TMyDockTree(QDockWidget *Dock)
    : QWidget(Dock)
    , FDock(Dock)
{
    setObjectName(QStringLiteral("MyDockTree"));
    SetSiteAlign(dsaLeft);
}

void TMyDockTree::SetSiteAlign(TDockSiteAlign Align)
{
    FSiteAlign = Align;
    if (FDock) {
        QDockWidget::DockWidgetFeatures features = FDock->features();
        features.setFlag(QDockWidget::DockWidgetVerticalTitleBar, Upright());
        FDock->setFeatures(features);
    }
    updateGeometry();
    update();
}

QSize TMyDockTree::sizeHint() const
{
    return QSize(FGrabberSize, FGrabberSize);
}

QRect TMyDockTree::CloseButtonRect() const
{
    if (!Upright())
        return {};
    return QRect(1, 1, FGrabberSize - 2, FGrabberSize - 2);
}

QRect TMyDockTree::GrabberLine(int32_t Index) const
{
    // Two lines of three pixels, at 3 to 5 and 6 to 8 across the grabber.
    const int32_t quer = 3 + 3 * Index;
    if (Upright())
        return QRect(quer, FGrabberSize + 1, 3, std::max(0, height() - 2 - (FGrabberSize + 1)));
    return QRect(2, quer, std::max(0, width() - 4), 3);
}

void TMyDockTree::RaisedLine(QPainter &Painter, const QRect &Line) const
{
    if (Line.isEmpty())
        return;
    TRect r = TRect::FromQRect(Line);
    Frame3D(Painter, r, SysColor(clBtnHighlight), SysColor(clBtnShadow), 1);
}

void TMyDockTree::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SysColor(clBtnFace));
    if (Upright()) {
        const QRect knopf = CloseButtonRect();
        if (StyleServicesEnabled()) {
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = knopf;
            const QIcon icon = style()->standardIcon(QStyle::SP_TitleBarCloseButton, &option, this);
            icon.paint(&painter, knopf);
        } else {
            TRect face = TRect::FromQRect(knopf);
            DrawPushButtonFrame(painter, face, FClosePressed);
            // The classic caption close button: a cross in the face.
            painter.setPen(QPen(Qt::black, 1.4));
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF kreuz = QRectF(knopf).adjusted(3, 3, -3, -3);
            painter.drawLine(kreuz.topLeft(), kreuz.bottomRight());
            painter.drawLine(kreuz.topRight(), kreuz.bottomLeft());
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    if (StyleServicesEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = Upright() ? QRect(3, FGrabberSize + 1, 8, height() - FGrabberSize - 3)
                                : QRect(2, 1, width() - 4, 10);
        // The style draws the handle of a horizontal tool bar upright, that of a vertical one
        // across.
        if (Upright())
            option.state |= QStyle::State_Horizontal;
        else
            option.state &= ~QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
        return;
    }
    RaisedLine(painter, GrabberLine(0));
    RaisedLine(painter, GrabberLine(1));
}

void TMyDockTree::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::LeftButton
        && CloseButtonRect().contains(Event->position().toPoint())) {
        FClosePressed = true;
        update();
        return;
    }
    // Drags and double clicks belong to the tool window.
    Event->ignore();
}

void TMyDockTree::mouseReleaseEvent(QMouseEvent *Event)
{
    if (!FClosePressed) {
        Event->ignore();
        return;
    }
    FClosePressed = false;
    update();
    if (CloseButtonRect().contains(Event->position().toPoint()) && FDock)
        FDock->close();
}

} // namespace opv
