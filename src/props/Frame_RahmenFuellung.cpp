#include "props/Frame_RahmenFuellung.h"

namespace opv {

TFraRahmenFuellung::TFraRahmenFuellung(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraRahmenFuellung"));
}

void TFraRahmenFuellung::SetFeld(TFeldFlaeche *Feld)
{
    FFeld = Feld;
}

QSize TFraRahmenFuellung::sizeHint() const
{
    return {400, 310};
}

} // namespace opv
