// Placeholders of the grid field's painting until its layout and painter take their place.
#include "calfields/OPV_FeldKalender.h"

#include "document/KalZellTeile.h"

namespace opv {

void TFeldKalender::Paint(TMyGraphics *Graphics)
{
    TFeldFlaeche::Paint(Graphics);
}

void TFeldKalender::PaintOnBitmap(TMyGraphics *Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
}

void TFeldKalender::PaintKalender(TMyGraphics * /*Graphics*/, const TGPRectF & /*OutRect*/) { }

double TFeldKalender::GetCellDate(const TGPPointF &MousePos) const
{
    return FZellInfos->FindZelle(MousePos);
}

} // namespace opv
