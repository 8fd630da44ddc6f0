/*
 * Draws and runs two panel controls: a colour swatch with a button, and a blend picker that puts
 * two such swatches around an owner-drawn list of fill kinds. A click on a swatch button goes to a
 * handler of the owner, which edits copies of colour and alpha; they are taken over only when it
 * sets the changed flag. The picker holds its own colours, alphas and fill kind, hands the colours
 * and alphas on to its swatches and reports changes through one switch, which the bulk setters
 * turn off while they work. Both controls dictate their own height, whatever height a resize asks
 * for.
 */
#include "controls/ColorStuff.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>

namespace opv {

namespace {

// The standard glyph of the colour boxes' buttons.
constexpr int32_t ColorBoxGlyphIndex = 18;

// The system colours a disabled swatch writes its opacity in, on light and dark colours.
constexpr TColor ColorBoxDisabledDark = 0x00808080;
constexpr TColor ColorBoxDisabledLight = 0x00C0C0C0;

} // namespace

// The position in this table is the item index in the picker's list, while Write stores the enum
// value, so a new order here leaves written data valid. The array size is fixed: a forgotten entry
// would still compile and leave a zero value at the end.
const std::array<TBlendFillType, BlendFillTypeCount> ColorBlendPickerOrder = {
    bfColor1,   bfColor2,  bfVert,      bfVertR,     bfVertM,   bfHorz,     bfHorzR,    bfHorzM,
    bfToOuter,  bfToInner, bfDiagForew, bfDiagBackw, bfSquareM, bfSquareTL, bfSquareTR, bfSquareBL,
    bfSquareBR, bfRectM,   bfRectTL,    bfRectTR,    bfRectBL,  bfRectBR,   bfCircular, bfElliptic,
    bfRounded,  bfOval,    bfConic,     bfDiagTL,    bfDiagTR,  bfDiagBL,   bfDiagBR};

const QImage &TransparencyPattern()
{
    // Grey and white squares of four pixels, as image programs show transparency.
    static const QImage pattern = [] {
        // Eight pixels hold one full light and dark period in both directions, so the tile repeats
        // without a seam. Pixel (5, 1) gives 1 + 0, odd, hence grey; pixel (5, 6) gives 1 + 1,
        // even, hence white.
        QImage image(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xFFC0C0C0u : 0xFFFFFFFFu);
        return image;
    }();
    return pattern;
}

// --- TOrvColorBox ---------------------------------------------------------------------------

TOrvColorBox::TOrvColorBox(QWidget *parent)
    : TCustomOrvPanel(parent)
    , FButton(new TImgSpeedBtn(this))
{
    // Qt no longer clears the background with this attribute, so PaintFrame has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    BevelOuter = bvRaised;
    BevelInner = bvLowered;
    BorderWidth = 1;
    FButton->setObjectName(QStringLiteral("FButton"));
    FButton->SetDefaultImages(true);
    FButton->SetEnabledIndex(ColorBoxGlyphIndex);
    FButton->SetDisabledIndex(ColorBoxGlyphIndex);
    FButton->OnClick = [this](QObject *) {
        BtnClick();
    };
    resize(75, 30);
    // FNewStyle starts as false, so this call passes the early return and gives button and box
    // their first size.
    SetNewStyle(true);
}

void TOrvColorBox::SetInnerColor(TColor value)
{
    if (value == FInnerColor)
        return;
    FInnerColor = value;
    update();
}

void TOrvColorBox::SetInnerAlpha(uint8_t value)
{
    if (value == FInnerAlpha)
        return;
    FInnerAlpha = value;
    update();
}

void TOrvColorBox::SetNewStyle(bool value)
{
    // An equal style is skipped only when the button already has the matching size; otherwise the
    // layout is done again.
    if (value == FNewStyle && FButton->width() > 0 && FButton->height() == (value ? 30 : 25))
        return;
    FNewStyle = value;
    const int32_t side = value ? 30 : 25;
    FButton->SetDefaultSize(value ? dsImages22 : dsImages18);
    // The button must be resized before the box, because resizeEvent pulls the box to the button's
    // height.
    FButton->resize(side, side);
    resize(width(), side);
    PlaceButton();
}

// No colour is coded as 0, the same value as fully transparent black, and SetGPColor reads 0 back
// as no colour. The alpha held beside clNone is lost on that way and comes back as 255.
ARGB TOrvColorBox::GPColor() const
{
    if (FInnerColor == clNone)
        return 0;
    return AlphaColorToGPColor(FInnerAlpha, FInnerColor);
}

void TOrvColorBox::SetGPColor(ARGB value)
{
    if (value == 0) {
        FInnerAlpha = 255;
        FInnerColor = clNone;
    } else {
        GPColorToColorAlpha(value, FInnerAlpha, FInnerColor);
    }
    update();
}

void TOrvColorBox::SetEnabled(bool value)
{
    TCustomOrvPanel::SetEnabled(value);
    SetControlEnabled(FButton, value);
    update();
}

void TOrvColorBox::BtnClick()
{
    // Without a handler nobody can choose a colour, so the click does nothing.
    if (!OnBtnClick)
        return;
    // The handler works on copies, so whatever it writes is dropped when it leaves the changed
    // flag false.
    TColor color = FInnerColor;
    uint8_t alpha = FInnerAlpha;
    bool changed = false;
    OnBtnClick(this, color, alpha, changed);
    if (!changed)
        return;
    SetInnerAlpha(alpha);
    SetInnerColor(color);
    // OnChanged reports accepted clicks only; the setters called from code stay silent. It fires
    // even when the accepted values equal the old ones.
    if (OnChanged)
        OnChanged(this);
}

void TOrvColorBox::PlaceButton()
{
    FButton->move(width() - FButton->width(), 0);
}

void TOrvColorBox::resizeEvent(QResizeEvent *event)
{
    TCustomOrvPanel::resizeEvent(event);
    // The height is tied to the button's. The inner resize may bring a further resize event, but
    // by then the heights agree and it goes no deeper.
    if (height() != FButton->height())
        resize(width(), FButton->height());
    PlaceButton();
}

// The swatch is what the button leaves over: a box 75 wide with a button of 30 keeps 45 pixels. A
// box narrower than its button gets width 0, not a negative one.
QRect TOrvColorBox::SwatchRect() const
{
    return QRect(0, 0, std::max(0, width() - FButton->width()), height());
}

void TOrvColorBox::PaintFrame(QPainter &painter)
{
    const QRect area = SwatchRect();
    painter.fillRect(rect(), SysColor(Color));
    if (StyleServicesEnabled()) {
        QStyleOptionFrame option;
        option.initFrom(this);
        option.rect = area;
        option.state |= QStyle::State_Sunken;
        option.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
        return;
    }
    // QRect's right and bottom name the last pixel inside, while this rectangle ends one past it,
    // hence the + 1. The same rectangle passes through the outer bevel, the border and the inner
    // bevel in turn.
    TRect r {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const bool lowered = cut == bvLowered;
        Frame3D(painter, r, SysColor(lowered ? clBtnShadow : clBtnHighlight),
                SysColor(lowered ? clBtnHighlight : clBtnShadow), BevelWidth);
    };
    bevel(BevelOuter);
    Frame3D(painter, r, SysColor(Color), SysColor(Color), BorderWidth);
    bevel(BevelInner);
}

void TOrvColorBox::PaintContents(QPainter &painter)
{
    // One pixel inside the frame, whose width the look decides.
    const int32_t frame = StyleServicesEnabled() ? 2
                                                 : (BevelOuter != bvNone ? BevelWidth : 0)
            + BorderWidth + (BevelInner != bvNone ? BevelWidth : 0);
    const QRect swatch = SwatchRect().adjusted(frame + 1, frame + 1, -frame - 1, -frame - 1);
    if (swatch.isEmpty())
        return;
    painter.save();
    painter.setClipRect(swatch);
    // The two special values are tested first because they stand for a state and not for a colour
    // to fill with; neither shows a percentage.
    if (FInnerColor == clOrvTransparent) {
        painter.fillRect(swatch, QBrush(TransparencyPattern()));
        QFont font(QStringLiteral("Arial Narrow"));
        font.setPointSizeF(8);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QString text = painter.fontMetrics().elidedText(QStringLiteral("Transparent"),
                                                              Qt::ElideRight, swatch.width());
        painter.drawText(swatch, Qt::AlignCenter, text);
    } else if (FInnerColor == clNone) {
        painter.fillRect(swatch, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(SysColor(clBtnFace), 2));
        const QRectF cross = QRectF(swatch).adjusted(2, 2, -2, -2);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    } else {
        painter.fillRect(swatch, SysColor(FInnerColor));
        if (FInnerAlpha < 255) {
            // The text takes the opposite end of the brightness scale, so it stays readable on the
            // fill; the disabled greys follow the same split.
            const bool light = ColorBrightness(FInnerColor) >= 128;
            TColor textColor = light ? 0x000000 : 0xFFFFFF;
            if (!FEnabled)
                textColor = light ? ColorBoxDisabledDark : ColorBoxDisabledLight;
            QFont font = painter.font();
            font.setPointSizeF(8);
            painter.setFont(font);
            painter.setPen(SysColor(textColor));
            // The integer division rounds down: alpha 128 shows 50% and 254 shows 99%, so 100%
            // never appears on a swatch that is not fully opaque.
            painter.drawText(swatch, Qt::AlignCenter,
                             QString::number(FInnerAlpha * 100 / 255) + QLatin1Char('%'));
        }
    }
    painter.restore();
}

// --- TColorBlend ----------------------------------------------------------------------------

TColorBlend::TColorBlend(QWidget *parent)
    : TCustomOrvPanel(parent)
    , FColorBox1(new TOrvColorBox(this))
    , FColorBox2(new TOrvColorBox(this))
    , FComboBox(new TDataComboBox(this))
{
    FColorBox1->setObjectName(QStringLiteral("FColorBox1"));
    FColorBox2->setObjectName(QStringLiteral("FColorBox2"));
    FComboBox->setObjectName(QStringLiteral("FComboBox"));
    BevelOuter = bvNone;
    FColorBox1->SetInnerColor(FColor1);
    FColorBox2->SetInnerColor(FColor2);
    FColorBox1->resize(FBtnWidths, 30);
    FColorBox2->resize(FBtnWidths, 30);
    FColorBox1->OnBtnClick = [this](QObject *, TColor &c, uint8_t &a, bool &changed) {
        BoxClicked(1, c, a, changed);
    };
    FColorBox2->OnBtnClick = [this](QObject *, TColor &c, uint8_t &a, bool &changed) {
        BoxClicked(2, c, a, changed);
    };
    FComboBox->SetStyle(csOwnerDrawFixed);
    FComboBox->SetItemHeight(24);
    FComboBox->OnDrawItem = [this](QWidget *, int32_t index, const QRect &r, TOwnerDrawState s) {
        DrawKind(index, r, s.Contains(odFocused) || s.Contains(odSelected));
    };
    FComboBox->OnChange = [this](QObject *) {
        KindChosen();
    };
    FillKinds();
    resize(241, 34);
    // Qt holds back resize events of a widget that is not shown yet, so the children are placed
    // here directly.
    Arrange();
}

void TColorBlend::FillKinds()
{
    // A filled list is left alone, so a second call cannot add the kinds twice.
    if (FComboBox->Items().Count() > 0)
        return;
    // Each item carries its kind as a number in the object pointer; nothing is allocated and the
    // pointer must never be dereferenced. DrawKind and KindChosen turn it back into the kind.
    for (const TBlendFillType kind : ColorBlendPickerOrder)
        FComboBox->Items().AddObject(BlendFillNames[kind],
                                     reinterpret_cast<void *>(static_cast<intptr_t>(kind)));
    // The first entry is bfColor1, which is also the initial FBlendFill, so list and field agree
    // from the start.
    FComboBox->SetItemIndex(0);
}

// Draws one list item as a live preview: the blend in the picker's current colours with the kind's
// name on top. This is why every change of a colour or alpha has to repaint the combo box.
void TColorBlend::DrawKind(int32_t index, const QRect &rect, bool focused)
{
    if (index < 0 || index >= FComboBox->Items().Count())
        return;
    const auto kind = static_cast<TBlendFillType>(
        reinterpret_cast<intptr_t>(FComboBox->Items().GetObject(index)));
    QPainter *painter = FComboBox->Canvas().Painter;
    if (!painter)
        return;
    {
        TGPGraphics graphics(painter);
        const TGPRectF area = MakeGPRectF(rect.left(), rect.top(), rect.width(), rect.height());
        // The checker pattern is needed only where a colour lets it show through.
        if (FAlpha1 < 255 || FAlpha2 != 255)
            graphics.FillRectangle(SharedCheckerBrush(), area);
        BlendFillRect(&graphics, area, AlphaColorToGPColor(FAlpha1, FColor1),
                      AlphaColorToGPColor(FAlpha2, FColor2), kind, true, 0.75f, 0.75f);
    }
    QFont font = painter->font();
    font.setBold(true);
    painter->setFont(font);
    const QString name = BlendFillNames[kind];
    painter->setPen(Qt::white);
    // Four white copies, each shifted by one pixel, form an outline that keeps the name legible on
    // any blend.
    for (const QPoint shift : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        painter->drawText(rect.translated(shift), Qt::AlignCenter, name);
    painter->setPen(focused ? Qt::red : Qt::black);
    painter->drawText(rect, Qt::AlignCenter, name);
}

// Places the boxes at both ends and the list between them with gaps of 4. At width 241 and box
// width 75 the list runs from 83 to 158 and the second box starts at 162.
void TColorBlend::Arrange()
{
    const int32_t boxWidth = FBtnWidths;
    const int32_t top = FNewStyle ? 2 : 4;
    FColorBox1->setGeometry(4, top, boxWidth, FColorBox1->height());
    FColorBox2->setGeometry(width() - boxWidth - 4, top, boxWidth, FColorBox2->height());
    FComboBox->setGeometry(boxWidth + 8, 2, std::max(0, width() - 2 * boxWidth - 16), 30);
    const int32_t wanted = FColorBox1->height() + 4;
    // The comparison ends the recursion: the resize can lead back here through resizeEvent, and
    // then the height already fits. Boxes of 30 give a height of 34.
    if (height() != wanted)
        resize(width(), wanted);
}

void TColorBlend::resizeEvent(QResizeEvent *event)
{
    TCustomOrvPanel::resizeEvent(event);
    Arrange();
}

void TColorBlend::Notify()
{
    if (FDoNotify && OnChange)
        OnChange(this);
}

template<typename T>
void TColorBlend::SetPart(T &field, T value, TOrvColorBox *box, void (TOrvColorBox::*pass)(T))
{
    if (value == field)
        return;
    // The field is set before the box and the listener are told, so an OnChange handler reads the
    // new value.
    field = value;
    (box->*pass)(value);
    FComboBox->update();
    Notify();
}

void TColorBlend::SetColor1(TColor value)
{
    SetPart(FColor1, value, FColorBox1, &TOrvColorBox::SetInnerColor);
}

void TColorBlend::SetAlpha1(uint8_t value)
{
    SetPart(FAlpha1, value, FColorBox1, &TOrvColorBox::SetInnerAlpha);
}

void TColorBlend::SetColor2(TColor value)
{
    SetPart(FColor2, value, FColorBox2, &TOrvColorBox::SetInnerColor);
}

void TColorBlend::SetAlpha2(uint8_t value)
{
    SetPart(FAlpha2, value, FColorBox2, &TOrvColorBox::SetInnerAlpha);
}

// Unlike the colour setters this notifies even when the kind stays the same. A kind that is not in
// the table is stored, but the list keeps its selection.
void TColorBlend::SetBlendFill(TBlendFillType value)
{
    FBlendFill = value;
    const auto it = std::find(ColorBlendPickerOrder.begin(), ColorBlendPickerOrder.end(), value);
    if (it != ColorBlendPickerOrder.end())
        FComboBox->SetItemIndex(static_cast<int32_t>(it - ColorBlendPickerOrder.begin()));
    FComboBox->update();
    Notify();
}

void TColorBlend::KindChosen()
{
    const int32_t index = FComboBox->ItemIndex();
    if (index < 0)
        return;
    const auto kind = static_cast<TBlendFillType>(
        reinterpret_cast<intptr_t>(FComboBox->Items().GetObject(index)));
    // Choosing the current kind again is no change and sends no notification.
    if (kind == FBlendFill)
        return;
    FBlendFill = kind;
    Notify();
}

void TColorBlend::SetBtnWidths(int32_t value)
{
    FBtnWidths = value;
    FColorBox1->resize(value, FColorBox1->height());
    FColorBox2->resize(value, FColorBox2->height());
    Arrange();
}

void TColorBlend::SetNewStyle(bool value)
{
    FNewStyle = value;
    FColorBox1->SetNewStyle(value);
    FColorBox2->SetNewStyle(value);
    Arrange();
}

void TColorBlend::SetEnabled(bool value)
{
    TCustomOrvPanel::SetEnabled(value);
    FColorBox1->SetEnabled(value);
    FColorBox2->SetEnabled(value);
    FComboBox->SetEnabled(value);
}

// Runs inside the box's own BtnClick, so colour and alpha refer to that method's copies. Without a
// handler the changed flag stays false and the box keeps its colour too.
void TColorBlend::BoxClicked(int32_t box, TColor &color, uint8_t &alpha, bool &changed)
{
    const TOCBBtnClick &handler = box == 1 ? OnColorBox1Click : OnColorBox2Click;
    if (!handler)
        return;
    handler(this, color, alpha, changed);
    if (!changed)
        return;
    (box == 1 ? FAlpha1 : FAlpha2) = alpha;
    (box == 1 ? FColor1 : FColor2) = color;
    FComboBox->update();
    Notify();
}

void TColorBlend::GetBlendInfo(TBlendInfo &blendInfo) const
{
    blendInfo.Color1 = AlphaColorToGPColor(FAlpha1, FColor1);
    blendInfo.Color2 = AlphaColorToGPColor(FAlpha2, FColor2);
    blendInfo.Fill = FBlendFill;
}

namespace {

// Runs the setters of a blend picker with its notification off, switched back on in every case.
class TColorBlendQuiet
{
public:
    explicit TColorBlendQuiet(bool &doNotify)
        : FDoNotify(doNotify)
    {
        FDoNotify = false;
    }
    // The destructor sets true and not the earlier value, so guards must not be nested: the inner
    // one would turn notification on too early.
    ~TColorBlendQuiet() { FDoNotify = true; }

private:
    bool &FDoNotify;
};

} // namespace

void TColorBlend::SetBlendInfo(const TBlendInfo &blendInfo)
{
    {
        TColorBlendQuiet quiet(FDoNotify);
        SetColor1(GPColorToColor(blendInfo.Color1));
        SetAlpha1(GPColorAlpha(blendInfo.Color1));
        SetColor2(GPColorToColor(blendInfo.Color2));
        SetAlpha2(GPColorAlpha(blendInfo.Color2));
        SetBlendFill(blendInfo.Fill);
    }
    // The guard's block has to end first, or this call would be swallowed. The listener thus gets
    // one notification for the whole set, even when no value differs.
    Notify();
}

void TColorBlend::GetColorInfo(PColorInfo colorInfo) const
{
    colorInfo->ciColor1 = FColor1;
    colorInfo->ciAlpha1 = FAlpha1;
    colorInfo->ciColor2 = FColor2;
    colorInfo->ciAlpha2 = FAlpha2;
    colorInfo->ciFill = FBlendFill;
    colorInfo->ciUsed = FEnabled;
}

void TColorBlend::SetColorInfo(const TColorInfo *colorInfo)
{
    {
        TColorBlendQuiet quiet(FDoNotify);
        SetColor1(colorInfo->ciColor1);
        SetAlpha1(colorInfo->ciAlpha1);
        SetColor2(colorInfo->ciColor2);
        SetAlpha2(colorInfo->ciAlpha2);
        SetBlendFill(colorInfo->ciFill);
        // Unlike a TBlendInfo, this record also carries the enabled state, so applying it can
        // switch the whole picker on or off.
        SetEnabled(colorInfo->ciUsed);
    }
    Notify();
}

// Read expects exactly this order, with both colours before both alphas; a change here must be
// made there as well.
void TColorBlend::Write(TWriter &writer) const
{
    writer.WriteInteger(static_cast<int32_t>(FBlendFill));
    writer.WriteInteger(static_cast<int32_t>(FColor1));
    writer.WriteInteger(static_cast<int32_t>(FColor2));
    writer.WriteInteger(static_cast<int32_t>(FAlpha1));
    writer.WriteInteger(static_cast<int32_t>(FAlpha2));
    writer.WriteBoolean(FEnabled);
}

void TColorBlend::Read(TReader &reader)
{
    const int32_t fill = reader.ReadInteger();
    const int32_t color1 = reader.ReadInteger();
    const int32_t color2 = reader.ReadInteger();
    const int32_t alpha1 = reader.ReadInteger();
    const int32_t alpha2 = reader.ReadInteger();
    const bool enabled = reader.ReadBoolean();
    // The check comes before the casts: an alpha of 256 would otherwise wrap to 0, and a fill
    // outside the enum would index past the table of names.
    if (fill < 0 || fill >= BlendFillTypeCount || alpha1 < 0 || alpha1 > 255 || alpha2 < 0
        || alpha2 > 255)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    {
        TColorBlendQuiet quiet(FDoNotify);
        SetBlendFill(static_cast<TBlendFillType>(fill));
        SetColor1(color1);
        SetColor2(color2);
        SetAlpha1(static_cast<uint8_t>(alpha1));
        SetAlpha2(static_cast<uint8_t>(alpha2));
        SetEnabled(enabled);
    }
    Notify();
}

} // namespace opv
