#pragma once
#include "base/Basics.h"
#include "controls/MyComboBox.h"
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>

class QPainter;
class QRect;

namespace opv {

class TGPHatchInfo;

// A drop-down of the hatch styles, each entry a sample in the box's back and fore colour; the
// last style stands for a solid fill in the fore colour.
class TGPHatchStyleBox : public TMyComboBox
{
    Q_OBJECT
public:
    // The styles listed, 0 to 53; the last is the solid fill.
    static constexpr int32_t StyleCount = 54;

    explicit TGPHatchStyleBox(QWidget *parent = nullptr);

    ARGB Background() const { return FBackground; }
    void SetBackground(ARGB value);
    void SetBackground(uint8_t alpha, TColor color);
    ARGB Foreground() const { return FForeground; }
    void SetForeground(ARGB value);
    void SetForeground(uint8_t alpha, TColor color);
    TColor BackColor() const;
    void SetBackColor(TColor value);
    uint8_t BackAlpha() const;
    void SetBackAlpha(uint8_t value);
    TColor ForeColor() const;
    void SetForeColor(TColor value);
    uint8_t ForeAlpha() const;
    void SetForeAlpha(uint8_t value);
    bool ShowEnabled() const { return FShowEnabled; }
    void SetShowEnabled(bool value);

    // The selected style; the solid fill when nothing is selected.
    int32_t Value() const;
    void SetValue(int32_t value);
    void SetHatchInfo(const TGPHatchInfo &info);
    // Fills the list anew; the selected style stays selected.
    void FillStyles();

    void
    DrawItem(QPainter &painter, int32_t index, const QRect &rect, TOwnerDrawState state) override;

private:
    ARGB FBackground = 0xFFFFFFFFu;
    ARGB FForeground = 0xFF000000u;
    bool FShowEnabled = true;
};

} // namespace opv
