#include "props/Frame_Fuellung.h"

namespace opv {

TFraFuellung::TFraFuellung(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FraFuellung"));
}

TFraFuellung::~TFraFuellung() = default;

void TFraFuellung::SetFillInfos(TFillType FillType,
                                TFillImage *FillImage,
                                bool UseImage,
                                TFillHatch *FillHatch,
                                TFillTexture *FillTexture,
                                TFillBlending *FillBlending)
{
    FFillType = FillType;
    FFillImage = FillImage;
    FUseImage = UseImage;
    FFillHatch = FillHatch;
    FFillTexture = FillTexture;
    FFillBlending = FillBlending;
}

void TFraFuellung::SetEnabled(bool Value)
{
    FEnabled = Value;
}

void TFraFuellung::SetDlgBilderExecute(TDlgBilderExecute Execute)
{
    FDlgBilderExecute = std::move(Execute);
}

QSize TFraFuellung::sizeHint() const
{
    return {400, 160};
}

void TFraFuellung::UpdateEnabled() { }

void TFraFuellung::RadioClicked(QObject *Sender)
{
    (void)Sender;
}

void TFraFuellung::BtnBildClick() { }

void TFraFuellung::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace opv
