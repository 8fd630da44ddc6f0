#include "props/Frame_BildAusrichtung.h"

namespace opv {

TFraBildAusrichtung::TFraBildAusrichtung(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraBildAusrichtung"));
}

TFraBildAusrichtung::~TFraBildAusrichtung() = default;

void TFraBildAusrichtung::SetInfos(TFeldBild *Feld)
{
    FFeld = Feld;
}

QSize TFraBildAusrichtung::sizeHint() const
{
    return {400, 200};
}

} // namespace opv
