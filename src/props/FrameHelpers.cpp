#include "props/FrameHelpers.h"

#include "base/ProgIdentity.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/GPMusterBox.h"
#include "graphics/GPTextures.h"
#include "shapes/FillTypes.h"

#include <QLabel>

namespace opv {

void AskFrameColor(QObject *, TColor &Color, uint8_t &Alpha, bool &Changed)
{
    Changed = TDlgColors::Execute(Color, Alpha);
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

void LoadBlendEditor(TColorBlend &Blend, const TFillBlending *Fill)
{
    if (Fill)
        Blend.SetBlendInfo(Fill->BlendInfo());
}

void LoadTextureEditor(TGPMusterBox &Box, const TFillTexture *Fill)
{
    Box.Path = TexturesFolder();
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
    TBlendInfo info = Fill->BlendInfo();
    Blend.GetBlendInfo(info);
    Fill->SetBlendInfo(info);
}

void StoreTexture(const TGPMusterBox &Box, TFillTexture *Fill)
{
    if (Fill)
        Fill->SetTexture(Box.Texture());
}

void StoreHatchColors(TGPHatchStyleBox &Box,
                      const TOrvColorBox &ForeColor,
                      const TOrvColorBox &BackColor,
                      TFillHatch *Fill)
{
    Box.SetForeground(ForeColor.GPColor());
    Box.SetBackground(BackColor.GPColor());
    if (!Fill)
        return;
    TGPHatchInfo info = Fill->HatchInfo();
    info.ForeColor = ForeColor.GPColor();
    info.BackColor = BackColor.GPColor();
    Fill->SetHatchInfo(info);
}

void StoreHatchStyle(const TGPHatchStyleBox &Box, TFillHatch *Fill)
{
    if (!Fill)
        return;
    TGPHatchInfo info = Fill->HatchInfo();
    info.HatchStyle = Box.Value();
    Fill->SetHatchInfo(info);
}

} // namespace opv
