/*
 * Declares a Qt widget that edits one fill through radio buttons, colour boxes, style lists and a
 * grid of colours. The fill comes in through SetInfos and is kept as a plain pointer, which
 * PatternFill hands back. Listeners attach through the public callbacks, and FChanging can be read
 * and set from outside as well as within.
 */
#pragma once
#include "base/Basics.h"
#include "controls/ColorStuff.h"

#include <QWidget>

class QCheckBox;
class QPainter;
class QRect;
class QLabel;
class QRadioButton;

namespace opv {

// Forward declarations are enough here because the class holds these types by pointer; code that
// calls into a control has to include that control's header.
class TColorBlend;
class TDataComboBox;
class TDrawGrid;
class TGPHatchStyleBox;
class TGPMusterBox;
class TImgSpeedBtn;
class TOrvColorBox;
class TOrvGroupBox;
class TOrvPanel;
class TPatternFill;

// Edits one motif fill in place (it stays the caller's) and reports each change the user makes.
class TFraPatternFill : public QWidget
{
    Q_OBJECT
public:
    explicit TFraPatternFill(QWidget *Parent = nullptr);
    ~TFraPatternFill() override;

    void SetInfos(TPatternFill *PatternFill);
    TPatternFill *PatternFill() const { return FPatternFill; }
    // Differs from QWidget::setEnabled just in its first letter. Qt's function is not virtual and
    // stays callable, so the wrong case still compiles but bypasses this method.
    void SetEnabled(bool Enabled);
    // The colour grid's scroll bar and row heights for the room the grid has now.
    void UpdateColorGrid();

    bool Changing() const { return FChanging; }
    // A plain flag without a nesting count: an inner true/false pair also ends the outer one.
    void SetChanging(bool Value) { FChanging = Value; }

    TNotifyEvent OnChange;
    // The colour dialog on a colour and its opacity, for the colour list's buttons.
    TOCBBtnClick OnAskColor;

    TOrvGroupBox *GBFuellung = nullptr;
    QRadioButton *RBKeine = nullptr;
    QRadioButton *RBFarbe = nullptr;
    TColorBlend *CBFarbe = nullptr;
    QRadioButton *RBMuster = nullptr;
    TGPMusterBox *MBMuster = nullptr;
    QRadioButton *RBBild = nullptr;
    TImgSpeedBtn *BtnBild = nullptr;
    QRadioButton *RBSchraffur = nullptr;
    TOrvPanel *PnSchraffur = nullptr;
    TOrvColorBox *CBVGFarbe = nullptr;
    TOrvColorBox *CBHGFarbe = nullptr;
    TGPHatchStyleBox *CBSchraffur = nullptr;
    QRadioButton *RBMehrfarbig = nullptr;
    TOrvPanel *PnMehrfarbig = nullptr;
    TImgSpeedBtn *BtnColorAppend = nullptr;
    TImgSpeedBtn *BtnColorInsert = nullptr;
    TImgSpeedBtn *BtnColorDelete = nullptr;
    TOrvColorBox *CBCurrentColor = nullptr;
    TDrawGrid *DGColors = nullptr;
    QCheckBox *CBRandom = nullptr;
    QCheckBox *CBExtInfo1 = nullptr;
    QCheckBox *CBExtInfo2 = nullptr;
    TOrvPanel *PnExtColor = nullptr;
    QLabel *LbExtColor = nullptr;
    TOrvColorBox *CBExtColor = nullptr;
    QRadioButton *RBZufaellig = nullptr;
    TOrvPanel *PnZufaellig = nullptr;
    TDataComboBox *CBColorRange = nullptr;
    QCheckBox *CBGrayAllowed = nullptr;

private:
    void Build();
    void Change();
    void UpdateEnabled();
    void RadioClicked(QRadioButton *Button);
    void ShowCurrentColor();
    void ColorListChanged();
    void SetRowHeights();
    void DrawColorCell(
        QPainter *Canvas, int32_t Col, int32_t Row, const QRect &Rect, bool Selected);

    TPatternFill *FPatternFill = nullptr;
    bool FChanging = false;
    bool FGroupEnabled = true;
};

} // namespace opv
