#pragma once
#include "base/Basics.h"
#include "controls/ColorStuff.h"
#include "controls/OrvPanel.h"
#include "graphics/LineStyle.h"

#include <cstdint>
#include <functional>

class QRect;

namespace opv {

class TDataComboBox;
class TImgSpeedBtn;
class TUpDownFloat;

// The compact picker of a line inside property frames: the width in millimetres, the dash
// pattern previewed in the line's colour, and a button that asks the owner for another colour.
class TLineStyleBox : public TCustomOrvPanel
{
    Q_OBJECT
public:
    explicit TLineStyleBox(QWidget *parent = nullptr);

    void SetInfos(const TLineStyle &LineStyle);
    void SetInfos(ARGB Color, float Width, TExtDashStyle Style);
    void GetInfos(TLineStyle &LineStyle) const;

    ARGB LineColor() const { return FColor; }
    void SetLineColor(ARGB value);
    TExtDashStyle LineStyle() const { return FStyle; }
    void SetLineStyle(TExtDashStyle value);
    bool LineUsed() const { return FUsed; }
    void SetLineUsed(bool value);
    // Tenths of a millimetre.
    float LineWidth() const { return FWidth; }
    void SetLineWidth(float value);

    TUpDownFloat *UpDownFloat() const { return FUpDownFloat; }
    TDataComboBox *ComboBox() const { return FComboBox; }
    TImgSpeedBtn *ColorBtn() const { return FColorBtn; }

    TOCBBtnClick OnBtnClick;
    TNotifyEvent OnChanged;

    // What the closed box shows after the line: its width as "0,1 mm".
    static QString WidthText(float widthMM10);
    // The closed box previews light lines on black so that they stay visible.
    static bool PreviewOnBlack(ARGB color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateList();
    void Changed();
    void DrawListItem(int32_t index, const QRect &rect, bool selected, bool closedBox);
    void ComboSelected();
    void SpinChanged();
    void ColorBtnClicked();

    TUpDownFloat *FUpDownFloat;
    TDataComboBox *FComboBox;
    TImgSpeedBtn *FColorBtn;
    bool FUsed = false;
    ARGB FColor = 0xFF000000;
    float FWidth = 1.0f;
    TExtDashStyle FStyle = edsSolid;
};

} // namespace opv
