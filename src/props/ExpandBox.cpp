#include "props/ExpandBox.h"

#include "controls/ImgButtons.h"

#include <QPainter>

namespace opv {

TExpandBox::TExpandBox(QWidget *Parent)
    : TCustomOrvPanel(Parent)
{
}

void TExpandBox::Close() {}

void TExpandBox::Click() {}

QRect TExpandBox::ContentRect() const
{
    return rect();
}

void TExpandBox::PaintContents(QPainter &Painter)
{
    TCustomOrvPanel::PaintContents(Painter);
}

void TExpandBox::resizeEvent(QResizeEvent *Event)
{
    TCustomOrvPanel::resizeEvent(Event);
}

void TExpandBox::mouseReleaseEvent(QMouseEvent *Event)
{
    TCustomOrvPanel::mouseReleaseEvent(Event);
}

void TExpandBox::SetOpened(bool Value)
{
    FOpened = Value;
}

} // namespace opv
