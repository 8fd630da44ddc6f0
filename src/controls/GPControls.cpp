#include "controls/GPControls.h"

#include "graphics/GdiPStuff_Hatch.h"

#include <QPainter>
#include <QRect>

namespace opv {

TGPHatchStyleBox::TGPHatchStyleBox(QWidget *parent)
    : TMyComboBox(parent)
{
}

void TGPHatchStyleBox::SetBackground(ARGB value)
{
    FBackground = value;
}

void TGPHatchStyleBox::SetBackground(uint8_t alpha, TColor color)
{
    (void)alpha;
    (void)color;
}

void TGPHatchStyleBox::SetForeground(ARGB value)
{
    FForeground = value;
}

void TGPHatchStyleBox::SetForeground(uint8_t alpha, TColor color)
{
    (void)alpha;
    (void)color;
}

TColor TGPHatchStyleBox::BackColor() const
{
    return 0;
}

void TGPHatchStyleBox::SetBackColor(TColor value)
{
    (void)value;
}

uint8_t TGPHatchStyleBox::BackAlpha() const
{
    return 0;
}

void TGPHatchStyleBox::SetBackAlpha(uint8_t value)
{
    (void)value;
}

TColor TGPHatchStyleBox::ForeColor() const
{
    return 0;
}

void TGPHatchStyleBox::SetForeColor(TColor value)
{
    (void)value;
}

uint8_t TGPHatchStyleBox::ForeAlpha() const
{
    return 0;
}

void TGPHatchStyleBox::SetForeAlpha(uint8_t value)
{
    (void)value;
}

void TGPHatchStyleBox::SetShowEnabled(bool value)
{
    FShowEnabled = value;
}

int32_t TGPHatchStyleBox::Value() const
{
    return HatchStyleSolidFill;
}

void TGPHatchStyleBox::SetValue(int32_t value)
{
    (void)value;
}

void TGPHatchStyleBox::SetHatchInfo(const TGPHatchInfo &info)
{
    (void)info;
}

void TGPHatchStyleBox::FillStyles() { }

void TGPHatchStyleBox::DrawItem(QPainter &painter,
                                int32_t index,
                                const QRect &rect,
                                TOwnerDrawState state)
{
    TMyComboBox::DrawItem(painter, index, rect, state);
}

} // namespace opv
