#include "props/Frame_Fuellung3.h"

#include "shapes/Fuellungen.h"

#include <QEvent>

namespace opv {

TFraFuellung3::TFraFuellung3(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraFuellung3"));
}

TFraFuellung3::~TFraFuellung3() = default;

void TFraFuellung3::SetFillInfo(TFillInfo *FillInfo, bool UseImage, TLayoutBereich *Bereich)
{
    FFillInfo = FillInfo;
    FUseImage = UseImage;
    FBereich = Bereich;
}

void TFraFuellung3::FreeFillInfo()
{
    FFillInfo = nullptr;
}

void TFraFuellung3::SetEnabled(bool Value)
{
    setEnabled(Value);
}

void TFraFuellung3::SetDlgFuellungExecute(TDlgFuellungExecute Execute)
{
    FDlgFuellungExecute = std::move(Execute);
}

QSize TFraFuellung3::sizeHint() const
{
    return {400, 120};
}

bool TFraFuellung3::eventFilter(QObject *Watched, QEvent *Event)
{
    return QWidget::eventFilter(Watched, Event);
}

void TFraFuellung3::CheckClicked() { }

void TFraFuellung3::EditFill() { }

void TFraFuellung3::ChangeStep() { }

void TFraFuellung3::PaintPreview() { }

} // namespace opv
