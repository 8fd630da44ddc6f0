#include "props/Frame_InnerFuellung.h"

namespace opv {

TFraInnereFuellung::TFraInnereFuellung(QWidget *Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraInnereFuellung"));
}

TFraInnereFuellung::~TFraInnereFuellung() = default;

void TFraInnereFuellung::SetInfos(TFeldRahmen *Feld)
{
    FFeld = Feld;
}

void TFraInnereFuellung::SetCBFuellInnen() { }

void TFraInnereFuellung::SetDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    (void)Execute;
}

QSize TFraInnereFuellung::sizeHint() const
{
    return {400, 300};
}

} // namespace opv
