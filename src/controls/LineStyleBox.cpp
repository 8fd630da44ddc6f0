/*
 * Lets the user pick a line's pattern, width and colour from one row holding a spin box, an
 * owner-drawn combo box and a colour button. The current choice lives in FUsed, FStyle, FWidth and
 * FColor, and the controls only mirror these fields. Values set by the program are stored in the
 * fields and carried to the controls through UpdateList. User input takes the other way: the
 * handlers wired in the constructor store the new value and end in Changed, which repaints and
 * raises OnChanged. Widths are kept in tenths of a millimetre, while the spin box works in
 * millimetres.
 */
#include "controls/LineStyleBox.h"

#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyUpDown.h"
#include "controls/OrvControls.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QPainter>
#include <QPalette>
#include <QResizeEvent>

namespace opv {

namespace {

// Item 0 stands for "no line"; item i > 0 carries the pattern i - 1.
constexpr int32_t LineStyleNoLineValue = -1;

ARGB LineStyleArgbOf(const QColor &color)
{
    // QColor::rgba() already has the layout 0xAARRGGBB, so no channels need swapping here, unlike
    // in ColorBtnClicked.
    return ARGB(color.rgba());
}

void LineStyleFill(TMyGraphics &graphics, const TRect &rect, ARGB color)
{
    const TGPSolidBrush brush(color);
    graphics.FillRectangle(&brush, RectToGPRectF(rect));
}

} // namespace

TLineStyleBox::TLineStyleBox(QWidget *parent)
    : TCustomOrvPanel(parent)
    , FUpDownFloat(new TUpDownFloat(this))
    , FComboBox(new TDataComboBox(this))
    , FColorBtn(new TImgSpeedBtn(this))
{
    BevelOuter = bvNone;
    const int32_t height = ScaleToScreen(25);
    resize(width(), height);

    FUpDownFloat->setObjectName(QStringLiteral("FUpDownFloat"));
    // These limits are millimetres and correspond to an FWidth of 1 to 50.
    FUpDownFloat->SetMin(0.1);
    FUpDownFloat->SetMax(5);
    FUpDownFloat->SetIncrement(0.1);
    FUpDownFloat->SetPrecision(1);
    FUpDownFloat->setGeometry(0, 0, 13, height);
    FUpDownFloat->SetPosition(1);
    FUpDownFloat->OnChangeValue = [this](QObject *) {
        SpinChanged();
    };

    FComboBox->setObjectName(QStringLiteral("FComboBox"));
    FComboBox->SetStyle(csOwnerDrawFixed);
    FComboBox->SetItemHeight(18);
    FComboBox->setGeometry(13, 1, 100, height);
    FComboBox->Items().AddObject(QStringLiteral("(Keine)"), nullptr);
    FComboBox->SetValues(0, LineStyleNoLineValue);
    for (int32_t style = 0; style < ExtDashStyleCount; ++style) {
        FComboBox->Items().AddObject(QString::number(style), nullptr);
        // The value, not the item's text or position, is what UpdateList and ComboSelected
        // translate to and from a pattern, so each added item needs one.
        FComboBox->SetValues(style + 1, style);
    }
    FComboBox->SetItemIndex(0);
    FComboBox->OnDrawItem
        = [this](QWidget *, int32_t index, const QRect &rect, TOwnerDrawState state) {
              DrawListItem(index, rect, state.Contains(odSelected), state.Contains(odComboBoxEdit));
          };
    FComboBox->OnSelect = [this](QObject *) {
        ComboSelected();
    };

    FColorBtn->setObjectName(QStringLiteral("FColorBtn"));
    FColorBtn->SetDefaultImages(true);
    FColorBtn->SetEnabledIndex(18);
    FColorBtn->resize(height, height);
    FColorBtn->OnClick = [this](QObject *) {
        ColorBtnClicked();
    };
    UpdateList();
}

void TLineStyleBox::SetInfos(const TLineStyle &LineStyle)
{
    // Has to be set before the overload runs, because that one calls UpdateList, which reads
    // FUsed.
    FUsed = LineStyle.Used;
    SetInfos(LineStyle.Color, LineStyle.Width, LineStyle.Style);
}

void TLineStyleBox::SetInfos(ARGB Color, float Width, TExtDashStyle Style)
{
    FColor = Color;
    FStyle = Style;
    FWidth = Width;
    // Tenths of a millimetre become millimetres: a Width of 5 shows as 0.5.
    FUpDownFloat->SetPosition(double(Width) / 10);
    UpdateList();
    update();
    FComboBox->update();
}

void TLineStyleBox::GetInfos(TLineStyle &LineStyle) const
{
    LineStyle.Color = FColor;
    LineStyle.Style = FStyle;
    LineStyle.Used = FUsed;
    LineStyle.Width = FWidth;
}

void TLineStyleBox::SetLineColor(ARGB value)
{
    if (value == FColor)
        return;
    FColor = value;
    UpdateList();
    FComboBox->update();
}

void TLineStyleBox::SetLineStyle(TExtDashStyle value)
{
    if (value == FStyle)
        return;
    FStyle = value;
    UpdateList();
}

void TLineStyleBox::SetLineUsed(bool value)
{
    if (value == FUsed)
        return;
    FUsed = value;
    UpdateList();
}

void TLineStyleBox::SetLineWidth(float value)
{
    if (value == FWidth)
        return;
    FUpDownFloat->SetPosition(double(value) / 10);
    FWidth = value;
    UpdateList();
    FComboBox->update();
}

QString TLineStyleBox::WidthText(float widthMM10)
{
    return FormatValues(QStringLiteral("%.1f mm"), {double(widthMM10) / 10});
}

// Weighs the channels by perceived brightness and ignores alpha. The weights add up to 256, so the
// result stays within 0 to 255. Yellow (FFFF00) gives 227 and gets a black ground; pure green
// gives 150 and stays on white.
bool TLineStyleBox::PreviewOnBlack(ARGB color)
{
    const uint32_t red = (color >> 16) & 0xFF;
    const uint32_t green = (color >> 8) & 0xFF;
    const uint32_t blue = color & 0xFF;
    return (77 * red + 151 * green + 28 * blue) / 256 >= 193;
}

void TLineStyleBox::resizeEvent(QResizeEvent *event)
{
    TCustomOrvPanel::resizeEvent(event);
    const int32_t height = ScaleToScreen(25);
    if (this->height() != height) {
        // The height is fixed, so any other height is corrected first; the resize brings a further
        // resizeEvent, which then places the controls.
        resize(width(), height);
        return;
    }
    FColorBtn->setGeometry(width() - height, 0, height, height);
    // The combo box takes what the spin box and button leave: with a width of 200, a height of 25
    // and a 13 pixel spin box it gets 162. The lower bound keeps a very narrow panel from yielding
    // a negative width.
    FComboBox->setGeometry(FUpDownFloat->width(), 1,
                           std::max(0, FColorBtn->x() - FUpDownFloat->width()), height);
}

void TLineStyleBox::UpdateList()
{
    if (FUsed) {
        // Starts at 1 to pass over the "no line" entry. If no item carries FStyle, the selection
        // stays as it was.
        for (int32_t i = 1; i < FComboBox->Items().Count(); ++i)
            if (FComboBox->GetValues(i) == int32_t(FStyle))
                FComboBox->SetItemIndex(i);
    } else {
        // FStyle is left untouched, so the pattern returns when the line is switched on again.
        FComboBox->SetItemIndex(0);
    }
    SetControlEnabled(FUpDownFloat, FUsed);
    SetControlEnabled(FColorBtn, FUsed);
}

void TLineStyleBox::Changed()
{
    update();
    FComboBox->update();
    if (OnChanged)
        OnChanged(this);
}

void TLineStyleBox::ComboSelected()
{
    const int32_t index = FComboBox->ItemIndex();
    // Index 0 and a missing selection (-1) both mean "no line"; FStyle then keeps its last
    // pattern.
    FUsed = index > 0;
    SetControlEnabled(FUpDownFloat, FUsed);
    SetControlEnabled(FColorBtn, FUsed);
    if (FUsed)
        FStyle = TExtDashStyle(FComboBox->GetValues(index));
    Changed();
}

void TLineStyleBox::SpinChanged()
{
    const float width = float(FUpDownFloat->Position() * 10);
    // A position that matches the stored width ends here, so OnChanged is not raised for it.
    if (width == FWidth)
        return;
    FWidth = width;
    Changed();
}

void TLineStyleBox::ColorBtnClicked()
{
    if (!OnBtnClick)
        return;
    // The handler works on the platform colour (00BBGGRR) and the opacity apart.
    TColor color = TColor(((FColor & 0xFF) << 16) | (FColor & 0xFF00) | ((FColor >> 16) & 0xFF));
    // Alpha travels separately because the platform colour has no room for it: FColor 0x80112233
    // is handed over as colour 0x00332211 and alpha 0x80.
    uint8_t alpha = uint8_t(FColor >> 24);
    bool changed = false;
    OnBtnClick(this, color, alpha, changed);
    // Without the handler's confirmation its edits to the local copies are dropped and FColor
    // stays as it is.
    if (!changed)
        return;
    FColor = (ARGB(alpha) << 24) | ((uint32_t(color) & 0xFF) << 16) | (uint32_t(color) & 0xFF00)
        | ((uint32_t(color) >> 16) & 0xFF);
    Changed();
}

// Paints one entry, either in the open list or in the closed box. List entries use neutral colours
// to compare patterns, while the closed box previews the chosen colour and writes the width over
// the line.
void TLineStyleBox::DrawListItem(int32_t index, const QRect &rect, bool selected, bool closedBox)
{
    QPainter *painter = FComboBox->Canvas().Painter;
    if (!painter || index < 0)
        return;
    const TRect outRect = TRect::FromQRect(rect);
    const int32_t fontSize = ScaleToScreen(10);
    TMyGraphics graphics(painter, false, true);
    if (index == 0) {
        LineStyleFill(graphics, outRect, 0xFFFFFFFF);
        graphics.DrawText(QStringLiteral("(Keine)"), outRect, 0xFF000000, fontSize);
        return;
    }
    const TExtDashStyle style = TExtDashStyle(FComboBox->GetValues(index));
    const float middle = float(outRect.Top) + float(outRect.Height()) / 2;
    const float left = float(outRect.Left + 2);
    const float right = float(outRect.Right - 2);
    if (closedBox) {
        const bool onBlack = PreviewOnBlack(FColor);
        LineStyleFill(graphics, outRect, onBlack ? 0xFF000000 : 0xFFFFFFFF);
        // The pen width is fixed at 3 whatever FWidth holds; the text below gives the real width.
        // The pen is shared, so each branch sets it up again before drawing.
        SetSharedExtPen(FColor, style, 3);
        SharedExtPen()->SetDashCap(DashCapFlat);
        graphics.DrawLine(SharedExtPen(), left, middle, right, middle);
        graphics.DrawText(WidthText(FWidth), outRect, 0xFF808080, fontSize);
        return;
    }
    if (selected) {
        LineStyleFill(graphics, outRect, LineStyleArgbOf(palette().color(QPalette::Highlight)));
        SetSharedExtPen(LineStyleArgbOf(palette().color(QPalette::HighlightedText)), style, 2);
    } else {
        LineStyleFill(graphics, outRect, 0xFFFFFFFF);
        SetSharedExtPen(0xFF000000, style, 3);
    }
    SharedExtPen()->SetDashCap(DashCapFlat);
    graphics.DrawLine(SharedExtPen(), left, middle, right, middle);
}

} // namespace opv
