/*
 * Fills a drop-down with hatch styles and paints each entry as a sample. An entry carries its
 * style number in its object pointer, and selection goes through that number instead of the row.
 * Colour and alpha are merged into one ARGB value each for background and foreground; DrawItem
 * reads them while painting, so a colour change needs a repaint but no refill.
 */
#include "controls/GPControls.h"

#include "graphics/GdiPStuff_Hatch.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QRect>
#include <QSignalBlocker>

namespace opv {

namespace {

// The number itself is stored in the pointer's bits, so the pointer must never be dereferenced or
// freed. Style 0 becomes a null pointer and is still a valid entry.
void *StyleToData(int32_t style)
{
    return reinterpret_cast<void *>(static_cast<intptr_t>(style));
}

int32_t DataToStyle(const void *data)
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(data));
}

} // namespace

TGPHatchStyleBox::TGPHatchStyleBox(QWidget *parent)
    : TMyComboBox(parent)
{
    SetStyle(csOwnerDrawFixed);
    SetItemHeight(20);
    FAutoComplete = false;
    FillStyles();
}

void TGPHatchStyleBox::FillStyles()
{
    // Value() reports the solid fill when nothing is selected, so that case is kept apart as -1;
    // otherwise a refill would select the solid fill.
    const int32_t kept = currentIndex() >= 0 ? Value() : -1;
    // Clearing and restoring would signal index changes although the selection ends up the same;
    // the signals stay blocked until the function returns.
    const QSignalBlocker quiet(this);
    Items().Clear();
    // The text is the same for each entry and is not painted by DrawItem; only the attached number
    // tells the entries apart.
    for (int32_t style = 0; style < StyleCount; ++style)
        Items().AddObject(QStringLiteral("X"), StyleToData(style));
    if (kept >= 0)
        SetItemIndex(Items().IndexOfObject(StyleToData(kept)));
    else
        SetItemIndex(-1);
}

void TGPHatchStyleBox::SetBackground(ARGB value)
{
    FBackground = value;
    update();
    // The drop-down list is a widget of its own, so updating the box alone would leave old colours
    // in an open list.
    if (view())
        view()->viewport()->update();
}

void TGPHatchStyleBox::SetBackground(uint8_t alpha, TColor color)
{
    SetBackground(GPColorSetAlpha(alpha, ColorToGPColor(color)));
}

void TGPHatchStyleBox::SetForeground(ARGB value)
{
    FForeground = value;
    update();
    if (view())
        view()->viewport()->update();
}

void TGPHatchStyleBox::SetForeground(uint8_t alpha, TColor color)
{
    SetForeground(GPColorSetAlpha(alpha, ColorToGPColor(color)));
}

TColor TGPHatchStyleBox::BackColor() const
{
    return GPColorToColor(FBackground);
}

void TGPHatchStyleBox::SetBackColor(TColor value)
{
    // The alpha is kept and only the colour replaced: 0x80FFFFFF set to red becomes 0x80FF0000. An
    // unchanged result skips the repaint.
    const ARGB color = GPColorSetAlpha(GPColorAlpha(FBackground), ColorToGPColor(value));
    if (color != FBackground)
        SetBackground(color);
}

uint8_t TGPHatchStyleBox::BackAlpha() const
{
    return GPColorAlpha(FBackground);
}

void TGPHatchStyleBox::SetBackAlpha(uint8_t value)
{
    const ARGB color = GPColorSetAlpha(value, FBackground);
    if (color != FBackground)
        SetBackground(color);
}

TColor TGPHatchStyleBox::ForeColor() const
{
    return GPColorToColor(FForeground);
}

void TGPHatchStyleBox::SetForeColor(TColor value)
{
    const ARGB color = GPColorSetAlpha(GPColorAlpha(FForeground), ColorToGPColor(value));
    if (color != FForeground)
        SetForeground(color);
}

uint8_t TGPHatchStyleBox::ForeAlpha() const
{
    return GPColorAlpha(FForeground);
}

void TGPHatchStyleBox::SetForeAlpha(uint8_t value)
{
    const ARGB color = GPColorSetAlpha(value, FForeground);
    if (color != FForeground)
        SetForeground(color);
}

void TGPHatchStyleBox::SetShowEnabled(bool value)
{
    if (value == FShowEnabled)
        return;
    FShowEnabled = value;
    update();
}

int32_t TGPHatchStyleBox::Value() const
{
    const int32_t index = currentIndex();
    if (index < 0 || index >= count())
        return HatchStyleSolidFill;
    return DataToStyle(Items().GetObject(index));
}

void TGPHatchStyleBox::SetValue(int32_t value)
{
    SetItemIndex(Items().IndexOfObject(StyleToData(value)));
}

void TGPHatchStyleBox::SetHatchInfo(const TGPHatchInfo &info)
{
    FBackground = info.BackColor;
    FForeground = info.ForeColor;
    SetValue(info.HatchStyle);
    update();
}

void TGPHatchStyleBox::DrawItem(QPainter &painter,
                                int32_t index,
                                const QRect &rect,
                                TOwnerDrawState state)
{
    const bool selected = state.Contains(odSelected);
    // This comes before the index check, so a box without a selection is still cleared.
    painter.fillRect(rect, palette().brush(selected ? QPalette::Highlight : QPalette::Base));
    if (index < 0 || index >= count())
        return;
    QRect inner = rect.adjusted(2, 2, -2, -2);
    painter.fillRect(inner, Qt::white);
    // The remaining pixel of white frames the sample. An entry of 100 by 20 leaves 96 by 16 white
    // and 94 by 14 for the hatch.
    inner.adjust(1, 1, -1, -1);
    if (inner.isEmpty())
        return;
    const bool grey = FShowEnabled && (state.Contains(odGrayed) || state.Contains(odDisabled));
    const ARGB fore = grey ? ColorToGPColor(clGrayText) : FForeground;
    const ARGB back = grey ? 0xFFFFFFFFu : FBackground;
    CanvasFillRectHatch(&painter,
                        Rect(inner.left(), inner.top(), inner.right() + 1, inner.bottom() + 1),
                        DataToStyle(Items().GetObject(index)), fore, back);
}

} // namespace opv
