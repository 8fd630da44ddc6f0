#pragma once
// What the fill, outline and shadow frames share: the colour dialog behind colour buttons, plain
// labels, and loading and reading the editors of blends, textures and hatches.
#include "base/Basics.h"
#include "graphics/GdiPEffects.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QRect;
class QRadioButton;
class QWidget;

namespace opv {

class TColorBlend;
class TFillBlending;
class TFillHatch;
class TFillTexture;
class TGPHatchStyleBox;
class TGPMusterBox;
class TOrvGroupBox;
class TFloatInput;
class TImgSpeedBtn;
class TMyRadioButton;
class TOrvColorBox;
class TOrvPanel;

// The colour dialog on a colour button's colour and opacity.
void AskFrameColor(QObject *Sender, TColor &Color, uint8_t &Alpha, bool &Changed);
// Sets the colour dialog behind both buttons of a blend picker.
void AskBlendColors(TColorBlend &Blend);
// The fill frames' kind buttons, one below the other in their group; a click goes to Clicked.
TMyRadioButton *MakeFillKindButton(QWidget *Parent,
                                   const char *Name,
                                   const QString &Caption,
                                   int32_t Y,
                                   std::function<void(TMyRadioButton *)> Clicked);
// The fill frames' blend picker and texture box, named as the frames name them.
TColorBlend *MakeFillBlend(QWidget *Parent, const QRect &Rect);
TGPMusterBox *MakeFillMuster(QWidget *Parent, const QRect &Rect);
// The fill frames' hatch row: both colours and the style, centred in a bare panel at Rect.
struct TFillHatchParts
{
    TOrvPanel *Panel = nullptr;
    TOrvColorBox *VGFarbe = nullptr;
    TOrvColorBox *HGFarbe = nullptr;
    TGPHatchStyleBox *Schraffur = nullptr;
};
TFillHatchParts MakeFillHatchParts(QWidget *Parent, const QRect &Rect);
// A label in a room of its own, wide enough for the panel's font: labels keep their size when the
// frame's font changes later.
QLabel *MakeFrameLabel(const QString &Text, QWidget *Parent, int32_t X, int32_t Y, int32_t Width);
// A number input without its scroll bar, named, ranged and placed at Rect.
TFloatInput *MakeFrameFloatInput(QWidget *Parent,
                                 const char *Name,
                                 double Min,
                                 double Max,
                                 double Step,
                                 int32_t Precision,
                                 const QRect &Rect);
// The four shadow direction buttons of one group, 26 pixels apart from X at Y 20, in the order
// bottom right, bottom left, top left, top right, named Prefix plus "UR", "UL", "OL", "OR". Pick
// gets the direction of the button clicked.
void MakeShadowDirectionButtons(QWidget *Parent,
                                const QString &Prefix,
                                int32_t X,
                                const std::array<TImgSpeedBtn **, 4> &Buttons,
                                const std::function<void(TGPShadowDirection Direction)> &Pick);
// The group "Darstellung:" of the graphic and object frames at Y across the frame: "Seitenverhältnis
// beibehalten" (checked) over FillCaption; both buttons call Clicked.
TOrvGroupBox *MakeStretchGroup(QWidget *Parent,
                               int32_t Y,
                               const QString &FillCaption,
                               QRadioButton *&KeepAspect,
                               QRadioButton *&Fill,
                               const std::function<void()> &Clicked);

// The editors show the descriptors; none of them writes anything back.
void LoadBlendEditor(TColorBlend &Blend, const TFillBlending *Fill);
// The box lists the texture pool; the descriptor keeps its texture even when the pool lacks it.
void LoadTextureEditor(TGPMusterBox &Box, const TFillTexture *Fill);
void LoadHatchEditors(TGPHatchStyleBox &Box,
                      TOrvColorBox &ForeColor,
                      TOrvColorBox &BackColor,
                      const TFillHatch *Fill);

// Write the edited value into the descriptor; a missing descriptor takes nothing.
void StoreBlend(const TColorBlend &Blend, TFillBlending *Fill);
void StoreTexture(const TGPMusterBox &Box, TFillTexture *Fill);
// The hatch box's sample follows the colour boxes.
void StoreHatchColors(TGPHatchStyleBox &Box,
                      const TOrvColorBox &ForeColor,
                      const TOrvColorBox &BackColor,
                      TFillHatch *Fill);
void StoreHatchStyle(const TGPHatchStyleBox &Box, TFillHatch *Fill);

} // namespace opv
