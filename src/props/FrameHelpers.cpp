/*
 * Creates and places controls for the property frames and carries values between the editors and
 * the fill descriptors. The Make functions build each control under a parent widget, which owns it
 * in Qt's manner, and hand it back as a result or through the caller's references. The Load
 * functions show a descriptor in its editor. StoreBlend and the hatch Store functions go the other
 * way by copying the descriptor's present info, changing the edited part and setting the whole
 * again. Load and Store accept a null descriptor.
 */
#include "props/FrameHelpers.h"

#include "base/ProgIdentity.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/GPMusterBox.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "graphics/GPTextures.h"
#include "props/FrameBilder.h"
#include "shapes/FillTypes.h"

#include <QLabel>
#include <QRadioButton>
#include <QRect>

#include <algorithm>
#include <utility>

namespace opv {

void AskFrameColor(QObject *, TColor &Color, uint8_t &Alpha, bool &Changed)
{
    // The dialog works directly on the caller's Color and Alpha; its result tells the colour
    // button whether to take them over.
    Changed = TDlgColors::Execute(Color, Alpha);
}

TMyRadioButton *MakeFillKindButton(QWidget *Parent,
                                   const char *Name,
                                   const QString &Caption,
                                   int32_t Y,
                                   std::function<void(TMyRadioButton *)> Clicked)
{
    auto *button = new TMyRadioButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setText(Caption);
    button->move(10, Y);
    // Room for the panel's larger font, which the frame takes on later.
    button->adjustSize();
    // A button without a caption gets 20 pixels, just the room for its mark; one with a caption
    // gets its natural width but at least 76.
    button->resize(Caption.isEmpty() ? 20 : std::max(button->width(), 76), button->height());
    // Parent is the context of the connection, so the handler goes when either the button or
    // Parent is destroyed.
    QObject::connect(button, &QRadioButton::clicked, Parent,
                     [button, Clicked = std::move(Clicked)] { Clicked(button); });
    return button;
}

TColorBlend *MakeFillBlend(QWidget *Parent, const QRect &Rect)
{
    auto *blend = new TColorBlend(Parent);
    blend->setObjectName(QStringLiteral("CBFarbe"));
    blend->SetBtnWidths(85);
    blend->setGeometry(Rect);
    AskBlendColors(*blend);
    return blend;
}

TGPMusterBox *MakeFillMuster(QWidget *Parent, const QRect &Rect)
{
    auto *muster = new TGPMusterBox(Parent);
    muster->setObjectName(QStringLiteral("MBMuster"));
    muster->setGeometry(Rect);
    muster->SetBtnWidth(96);
    return muster;
}

TFillHatchParts MakeFillHatchParts(QWidget *Parent, const QRect &Rect)
{
    TFillHatchParts teile;
    teile.Panel = new TOrvPanel(Parent);
    teile.Panel->setObjectName(QStringLiteral("PnSchraffur"));
    teile.Panel->BevelOuter = bvNone;
    teile.Panel->setGeometry(Rect);
    // Centres the 30-pixel colour boxes in the panel: a height of 40 gives a top of 5.
    const int32_t oben = (Rect.height() - 30) / 2;
    teile.VGFarbe = new TOrvColorBox(teile.Panel);
    teile.VGFarbe->setObjectName(QStringLiteral("CBVGFarbe"));
    teile.VGFarbe->setGeometry(0, oben, 85, 30);
    teile.HGFarbe = new TOrvColorBox(teile.Panel);
    teile.HGFarbe->setObjectName(QStringLiteral("CBHGFarbe"));
    teile.HGFarbe->setGeometry(90, oben, 85, 30);
    teile.Schraffur = new TGPHatchStyleBox(teile.Panel);
    teile.Schraffur->setObjectName(QStringLiteral("CBSchraffur"));
    // Three pixels lower than the colour boxes, which centres its 24 pixels in their 30. The style
    // box takes the width left after 180, so Rect must be wider than that.
    teile.Schraffur->setGeometry(180, oben + 3, Rect.width() - 180, 24);
    for (TOrvColorBox *box : {teile.VGFarbe, teile.HGFarbe})
        box->OnBtnClick = AskFrameColor;
    return teile;
}

void AskBlendColors(TColorBlend &Blend)
{
    Blend.OnColorBox1Click = AskFrameColor;
    Blend.OnColorBox2Click = AskFrameColor;
}

QLabel *MakeFrameLabel(const QString &Text, QWidget *Parent, int32_t X, int32_t Y, int32_t Width)
{
    auto *label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, Width, 24);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

TFloatInput *MakeFrameFloatInput(QWidget *Parent,
                                 const char *Name,
                                 double Min,
                                 double Max,
                                 double Step,
                                 int32_t Precision,
                                 const QRect &Rect)
{
    auto *input = new TFloatInput(Parent);
    input->setObjectName(QLatin1String(Name));
    input->SetShowScrollbar(false);
    input->SetPrecision(Precision);
    input->SetMin(Min);
    input->SetMax(Max);
    input->SetIncrement(Step);
    input->setGeometry(Rect);
    return input;
}

void MakeShadowDirectionButtons(QWidget *Parent,
                                const QString &Prefix,
                                int32_t X,
                                const std::array<TImgSpeedBtn **, 4> &Buttons,
                                const std::function<void(TGPShadowDirection Direction)> &Pick)
{
    struct TRichtung
    {
        const char *Name;
        const char *Hint;
        TSchattenBild Bild;
        TGPShadowDirection Richtung;
    };
    // Buttons is matched to this table by position alone, so the caller must pass its four
    // pointers in the same order.
    static constexpr TRichtung richtungen[]
        = {{"UR", "Schatten unten-rechts", sbUntenRechts, sdBottomRight},
           {"UL", "Schatten unten-links", sbUntenLinks, sdBottomLeft},
           {"OL", "Schatten oben-links", sbObenLinks, sdTopLeft},
           {"OR", "Schatten oben-rechts", sbObenRechts, sdTopRight}};
    for (size_t i = 0; i < Buttons.size(); ++i) {
        const TRichtung &r = richtungen[i];
        auto *btn = new TImgSpeedBtn(Parent);
        *Buttons[i] = btn;
        btn->setObjectName(Prefix + QLatin1String(r.Name));
        btn->setToolTip(QString::fromUtf8(r.Hint));
        btn->SetGroupIndex(1);
        btn->SetEnabledImages(&SchattenBilder());
        btn->SetEnabledIndex(r.Bild);
        // The buttons stand edge to edge: with X at 10 they start at 10, 36, 62 and 88.
        btn->setGeometry(X + 26 * int32_t(i), 20, 26, 26);
        const TGPShadowDirection richtung = r.Richtung;
        // Pick is copied into each handler, because the caller's function object may be gone by
        // the time of a click.
        btn->OnClick = [Pick, richtung](QObject *) { Pick(richtung); };
    }
}

TOrvGroupBox *MakeStretchGroup(QWidget *Parent,
                               int32_t Y,
                               const QString &FillCaption,
                               QRadioButton *&KeepAspect,
                               QRadioButton *&Fill,
                               const std::function<void()> &Clicked)
{
    auto *gruppe = new TOrvGroupBox(Parent);
    gruppe->setObjectName(QStringLiteral("GBStretch"));
    gruppe->setTitle(QStringLiteral("Darstellung:"));
    gruppe->setGeometry(4, Y, 392, 74);
    KeepAspect = new QRadioButton(QStringLiteral("Seitenverhältnis beibehalten"), gruppe);
    KeepAspect->setObjectName(QStringLiteral("RBSeitenverhaeltnis"));
    KeepAspect->setGeometry(10, 20, 370, 22);
    Fill = new QRadioButton(FillCaption, gruppe);
    Fill->setObjectName(QStringLiteral("RBKomplett"));
    Fill->setGeometry(10, 44, 370, 22);
    // Checking a button from code does not emit clicked, so Clicked runs only on a user's click.
    KeepAspect->setChecked(true);
    for (QRadioButton *rb : {KeepAspect, Fill})
        QObject::connect(rb, &QRadioButton::clicked, gruppe, Clicked);
    return gruppe;
}

void LoadBlendEditor(TColorBlend &Blend, const TFillBlending *Fill)
{
    // Without a descriptor the picker keeps what it showed before.
    if (Fill)
        Blend.SetBlendInfo(Fill->BlendInfo());
}

void LoadTextureEditor(TGPMusterBox &Box, const TFillTexture *Fill)
{
    Box.Path = TexturesFolder();
    // Without a texture pool the list is not read again, but the path is already set and the name
    // below is still passed on.
    if (GPTextures())
        Box.Reload();
    if (!Fill)
        return;
    // Only the descriptor's own entry is selected: a name the pool lacks leaves the box on its
    // first entry, and loading must not hand that to the descriptor.
    const QString name = Fill->MusterName();
    if (!name.isEmpty())
        Box.SetText(name);
}

void LoadHatchEditors(TGPHatchStyleBox &Box,
                      TOrvColorBox &ForeColor,
                      TOrvColorBox &BackColor,
                      const TFillHatch *Fill)
{
    if (!Fill)
        return;
    const TGPHatchInfo &info = Fill->HatchInfo();
    Box.SetHatchInfo(info);
    ForeColor.SetGPColor(info.ForeColor);
    BackColor.SetGPColor(info.BackColor);
}

void StoreBlend(const TColorBlend &Blend, TFillBlending *Fill)
{
    if (!Fill)
        return;
    // Starts from the descriptor's own blend, so whatever GetBlendInfo does not write keeps its
    // value.
    TBlendInfo info = Fill->BlendInfo();
    Blend.GetBlendInfo(info);
    Fill->SetBlendInfo(info);
}

void StoreTexture(const TGPMusterBox &Box, TFillTexture *Fill)
{
    // Takes whatever entry the box stands on, which after loading may be one the descriptor does
    // not have. Call it only for a choice the user made.
    if (Fill)
        Fill->SetTexture(Box.Texture());
}

void StoreHatchColors(TGPHatchStyleBox &Box,
                      const TOrvColorBox &ForeColor,
                      const TOrvColorBox &BackColor,
                      TFillHatch *Fill)
{
    // The sample is coloured before the null test, so it follows the colour boxes even when there
    // is no hatch descriptor to write to.
    Box.SetForeground(ForeColor.GPColor());
    Box.SetBackground(BackColor.GPColor());
    if (!Fill)
        return;
    // Works on a copy of the whole info, so the hatch style survives a change of colours.
    TGPHatchInfo info = Fill->HatchInfo();
    info.ForeColor = ForeColor.GPColor();
    info.BackColor = BackColor.GPColor();
    Fill->SetHatchInfo(info);
}

void StoreHatchStyle(const TGPHatchStyleBox &Box, TFillHatch *Fill)
{
    if (!Fill)
        return;
    // The counterpart of StoreHatchColors: only the style is replaced and both colours stay as the
    // descriptor has them.
    TGPHatchInfo info = Fill->HatchInfo();
    info.HatchStyle = Box.Value();
    Fill->SetHatchInfo(info);
}

} // namespace opv
