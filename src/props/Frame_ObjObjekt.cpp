#include "props/Frame_ObjObjekt.h"

#include <QPaintEvent>

namespace opv {

QString OleKlassenName(const TOleObjekt &Objekt)
{
    (void)Objekt;
    return {};
}

TMyOLEContainer::TMyOLEContainer(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("OLEContainer"));
}

TMyOLEContainer::~TMyOLEContainer() = default;

void TMyOLEContainer::SetObjekt(const TOleObjekt &Objekt)
{
    FObjekt = Objekt;
}

void TMyOLEContainer::DestroyObject()
{
    FObjekt.Clear();
}

void TMyOLEContainer::paintEvent(QPaintEvent *Event)
{
    QWidget::paintEvent(Event);
}

TFraObjObjekt::TFraObjObjekt(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraObjObjekt"));
}

TFraObjObjekt::~TFraObjObjekt() = default;

void TFraObjObjekt::SetInfos(TFeldObjekt *Feld)
{
    FFeld = Feld;
}

QSize TFraObjObjekt::sizeHint() const
{
    return {400, 200};
}

} // namespace opv
