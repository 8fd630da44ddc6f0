/*
 * Declares the editor for one outline. SetLineInfo binds it to a line description that belongs to
 * the caller and to a separate flag for whether the outline is drawn, and OnChange is the host's
 * hook for edits. The flag travels by value, so a host has to fetch it back with DoFill(), as
 * TFraRahmenFuellung does in its OnChange handler; the line itself is held by pointer.
 */
#pragma once
#include "base/Basics.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

// Only pointers to these types appear below, so they can stay incomplete; code that calls into a
// control must include that control's own header.
class TCheckPageControl;
class TCheckTabSheet;
class TColorBlend;
class TDataComboBox;
class TFillBlending;
class TFillHatch;
class TFillLine;
class TFillTexture;
class TFloatInput;
class TFraMultiLine;
class TGPHatchStyleBox;
class TGPMusterBox;
class TImgButton;
class TImgSpeedBtn;
class TLineInfo;
class TMultiLineInfos;
class TMyRadioButton;
class TOrvCheckPanel;
class TOrvColorBox;
class TOrvPanel;
class TOrvScrollBox;

// Edits one outline line: width, dash style, dash caps, position, the fill of the line and of
// its gaps, and its parallel lines, one row frame each.
class TFraRahmen3 : public QWidget
{
    Q_OBJECT
public:
    explicit TFraRahmen3(QWidget *parent = nullptr);
    ~TFraRahmen3() override;

    // LineInfo stays the owner's; DoFill is whether the outline is drawn at all.
    void SetLineInfo(bool DoFill, TLineInfo *LineInfo);
    bool DoFill() const { return FDoFill; }
    // Null means that no line is bound; TFraRahmenFuellung passes nullptr, with false for the
    // flag, when it has no field.
    TLineInfo *LineInfo() const { return FLineInfo; }
    bool Changing() const { return FChanging; }
    int32_t LineFrameCount() const { return int32_t(FLineFrames.size()); }
    TFraMultiLine *LineFrame(int32_t Index) const;

    QSize sizeHint() const override;

    TOrvCheckPanel *CPRahmen = nullptr;
    TFloatInput *FIDicke = nullptr;
    TDataComboBox *CBDashStyle = nullptr;
    TImgSpeedBtn *BtnLinePosCenter = nullptr;
    TImgSpeedBtn *BtnLinePosInner = nullptr;
    TImgSpeedBtn *BtnLinePosOuter = nullptr;
    TOrvPanel *PnDashCaps = nullptr;
    TImgSpeedBtn *BtnDashCapNormal = nullptr;
    TImgSpeedBtn *BtnDashCapTriangle = nullptr;
    TImgSpeedBtn *BtnDashCapRound = nullptr;

    TCheckPageControl *CPCRahmen = nullptr;
    TCheckTabSheet *TSFuellung = nullptr;
    TMyRadioButton *RBFVerlauf = nullptr;
    TColorBlend *CBFVerlauf = nullptr;
    TMyRadioButton *RBFMuster = nullptr;
    TGPMusterBox *MBFMuster = nullptr;
    TMyRadioButton *RBFSchraffur = nullptr;
    TOrvPanel *PnFSchraffur = nullptr;
    TOrvColorBox *CBFVGFarbe = nullptr;
    TOrvColorBox *CBFHGFarbe = nullptr;
    TGPHatchStyleBox *CBFSchraffur = nullptr;

    TCheckTabSheet *TSInverse = nullptr;
    TMyRadioButton *RBIVerlauf = nullptr;
    TColorBlend *CBIVerlauf = nullptr;
    TMyRadioButton *RBIMuster = nullptr;
    TGPMusterBox *MBIMuster = nullptr;
    TMyRadioButton *RBISchraffur = nullptr;
    TOrvPanel *PnISchraffur = nullptr;
    TOrvColorBox *CBIVGFarbe = nullptr;
    TOrvColorBox *CBIHGFarbe = nullptr;
    TGPHatchStyleBox *CBISchraffur = nullptr;

    TCheckTabSheet *TSMultiLines = nullptr;
    TOrvScrollBox *SBMultiLines = nullptr;
    TImgButton *ImgButton1 = nullptr;

    TNotifyEvent OnChange;

private:
    void Change();
    void RebuildLineFrames();

    // Starts as true although no line is bound yet, so test LineInfo(), not DoFill(), to learn
    // whether the frame is in use.
    bool FDoFill = true;
    TLineInfo *FLineInfo = nullptr;
    TFillBlending *FFLBlending = nullptr;
    TFillTexture *FFLTexture = nullptr;
    TFillHatch *FFLHatch = nullptr;
    TFillBlending *FFSBlending = nullptr;
    TFillTexture *FFSTexture = nullptr;
    TFillHatch *FFSHatch = nullptr;
    TMultiLineInfos *FMultiLines = nullptr;
    bool FChanging = false;
    // Raw pointers: clearing the vector does not destroy the row frames.
    std::vector<TFraMultiLine *> FLineFrames;
};

} // namespace opv
