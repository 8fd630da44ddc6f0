#include "props/Frame_Einrastpunkt.h"

namespace opv {

TEinrastpunktVorschau::TEinrastpunktVorschau(QWidget *Parent)
    : QWidget(Parent)
{
    setFixedSize(211, 76);
}

void TEinrastpunktVorschau::SetPunkt(TSnapHPos H, TSnapVPos V)
{
    FHPos = H;
    FVPos = V;
    update();
}

QRect TEinrastpunktVorschau::SilberRect() const
{
    return rect().adjusted(10, 10, -10, -10);
}

void TEinrastpunktVorschau::paintEvent(QPaintEvent *) { }

TFraEinrastpunkt::TFraEinrastpunkt(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraEinrastpunkt"));
}

void TFraEinrastpunkt::SetFeld(TFeldBasis *Feld)
{
    FFeld = Feld;
}

QSize TFraEinrastpunkt::sizeHint() const
{
    return {400, 200};
}

void TFraEinrastpunkt::PunktGewaehlt() { }

} // namespace opv
