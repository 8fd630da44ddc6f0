#pragma once
#include "controls/OrvPanel.h"
#include "graphics/GPBlendFills.h"

#include <cstdint>
#include <functional>

namespace opv {

class TImgSpeedBtn;
class TDataComboBox;
class TReader;
class TWriter;

// Asks the owner of a colour box for a new colour; Changed true accepts Color and Alpha.
using TOCBBtnClick
    = std::function<void(QObject *sender, TColor &color, uint8_t &alpha, bool &changed)>;

// The colour value of a colour box that stands for "transparent".
inline constexpr TColor clOrvTransparent = 0x10FFFFFF;

// A swatch of one colour with its opacity and a button that asks the owner for another colour.
class TOrvColorBox : public TCustomOrvPanel
{
    Q_OBJECT
public:
    explicit TOrvColorBox(QWidget *parent = nullptr);

    TColor InnerColor() const { return FInnerColor; }
    void SetInnerColor(TColor value);
    uint8_t InnerAlpha() const { return FInnerAlpha; }
    void SetInnerAlpha(uint8_t value);
    bool NewStyle() const { return FNewStyle; }
    void SetNewStyle(bool value);
    ARGB GPColor() const;
    void SetGPColor(ARGB value);
    void SetEnabled(bool value) override;
    TImgSpeedBtn *Button() const { return FButton; }

    // Runs the owner's request for a colour, as the button does.
    void BtnClick();

    TOCBBtnClick OnBtnClick;
    TNotifyEvent OnChanged;

protected:
    void PaintFrame(QPainter &painter) override;
    void PaintContents(QPainter &painter) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceButton();
    QRect SwatchRect() const;

    TImgSpeedBtn *FButton;
    TColor FInnerColor = 0x00FFFFFF;
    uint8_t FInnerAlpha = 255;
    bool FNewStyle = false;
};

// A two-colour blend picker: a colour box, the list of the 31 blend kinds previewed with both
// colours, and a second colour box.
class TColorBlend : public TCustomOrvPanel
{
    Q_OBJECT
public:
    explicit TColorBlend(QWidget *parent = nullptr);

    TColor Color1() const { return FColor1; }
    void SetColor1(TColor value);
    uint8_t Alpha1() const { return FAlpha1; }
    void SetAlpha1(uint8_t value);
    TColor Color2() const { return FColor2; }
    void SetColor2(TColor value);
    uint8_t Alpha2() const { return FAlpha2; }
    void SetAlpha2(uint8_t value);
    TBlendFillType BlendFill() const { return FBlendFill; }
    void SetBlendFill(TBlendFillType value);
    int32_t BtnWidths() const { return FBtnWidths; }
    void SetBtnWidths(int32_t value);
    bool NewStyle() const { return FNewStyle; }
    void SetNewStyle(bool value);
    void SetEnabled(bool value) override;

    void GetBlendInfo(TBlendInfo &blendInfo) const;
    void SetBlendInfo(const TBlendInfo &blendInfo);
    void GetColorInfo(PColorInfo colorInfo) const;
    void SetColorInfo(const TColorInfo *colorInfo);
    void Write(TWriter &writer) const;
    // Every value is read and checked before any of them is taken over.
    void Read(TReader &reader);

    TOrvColorBox *ColorBox1() const { return FColorBox1; }
    TOrvColorBox *ColorBox2() const { return FColorBox2; }
    TDataComboBox *ComboBox() const { return FComboBox; }

    TNotifyEvent OnChange;
    TOCBBtnClick OnColorBox1Click;
    TOCBBtnClick OnColorBox2Click;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Arrange();
    void Notify();
    // Stores one colour or alpha, hands it to its box and notifies, when it changes.
    template<typename T>
    void SetPart(T &field, T value, TOrvColorBox *box, void (TOrvColorBox::*pass)(T));
    void FillKinds();
    void DrawKind(int32_t index, const QRect &rect, bool focused);
    void BoxClicked(int32_t box, TColor &color, uint8_t &alpha, bool &changed);
    void KindChosen();

    TOrvColorBox *FColorBox1;
    TOrvColorBox *FColorBox2;
    TDataComboBox *FComboBox;
    bool FDoNotify = true;
    int32_t FBtnWidths = 75;
    TBlendFillType FBlendFill = bfColor1;
    TColor FColor1 = 0x00FFFF00;
    uint8_t FAlpha1 = 255;
    TColor FColor2 = 0x00FF0000;
    uint8_t FAlpha2 = 255;
    bool FNewStyle = true;
};

// The 31 kinds in the order the picker lists them.
extern const std::array<TBlendFillType, BlendFillTypeCount> ColorBlendPickerOrder;

// The tile behind transparent swatches, drawn once by the program.
const QImage &TransparencyPattern();

} // namespace opv
