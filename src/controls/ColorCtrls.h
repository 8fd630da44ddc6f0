#pragma once
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <cstdint>
#include <functional>

namespace opv {

class TColorControl;
using TOnColorChanged = std::function<void(TColorControl *sender)>;

enum TColorSliderType { cstHue, cstSaturation, cstValue, cstRed, cstGreen, cstBlue, cstBrightness };

// Keeps one colour as ARGB, as hue, saturation and value and as red, green and blue, and paints
// it through a buffer picture made again after every change of size or colour.
class TColorControl : public TOrvPanel
{
    Q_OBJECT
public:
    explicit TColorControl(QWidget *parent = nullptr);

    ARGB GPColor() const { return FGPColor; }
    void SetGPColor(ARGB value);
    int32_t Hue() const { return FHue; }
    void SetHue(int32_t value);
    uint8_t Saturation() const { return FSaturation; }
    void SetSaturation(int32_t value);
    uint8_t Value() const { return FValue; }
    void SetValue(int32_t value);
    uint8_t Red() const { return FRed; }
    void SetRed(uint8_t value);
    uint8_t Green() const { return FGreen; }
    void SetGreen(uint8_t value);
    uint8_t Blue() const { return FBlue; }
    void SetBlue(uint8_t value);

    // The widget that shows the picture and takes the mouse.
    QWidget *PaintBox() const { return FPaintBox; }
    // The finished picture as it was last painted (empty before the first paint).
    const QImage &Buffer() const { return FBmpBuffer; }

    TOnColorChanged OnColorChanged;

protected:
    virtual void RenderBuffer(QImage &buffer) = 0;
    virtual int32_t MaxValue() const { return 100; }
    virtual void ColorUpdated();
    virtual void PaintBoxMouseDown(QMouseEvent *event) = 0;
    virtual void PaintBoxMouseMove(QMouseEvent *event) = 0;
    virtual void PaintBoxMouseUp(QMouseEvent *event) = 0;
    virtual void PaintBoxPaint(QPainter &painter);
    // A size change makes every picture of the control anew.
    virtual void SizeChanged();
    void resizeEvent(QResizeEvent *event) override;
    void ColorChangedByUser();
    void FromHSV();
    void FromRGB();
    void SetComponent(uint8_t &field, uint8_t value);

    QWidget *FPaintBox;
    QImage FBmpBuffer;
    ARGB FGPColor = 0xFFFF0000u;
    int32_t FHue = 0;
    uint8_t FSaturation = 100;
    uint8_t FValue = 100;
    uint8_t FRed = 255;
    uint8_t FGreen = 0;
    uint8_t FBlue = 0;

    friend class TColorPaintBox;
};

// A hue ring with a saturation and value triangle inside it.
class TColorCircle : public TColorControl
{
    Q_OBJECT
public:
    explicit TColorCircle(QWidget *parent = nullptr);

    // Where the mark stands on the paint box, turned with the hue.
    QPointF MarkPoint() const;
    float InnenRadius() const { return FInnenRadius; }
    QPointF Center() const { return FCenter; }

protected:
    void RenderBuffer(QImage &buffer) override;
    void ColorUpdated() override;
    void PaintBoxMouseDown(QMouseEvent *event) override;
    void PaintBoxMouseMove(QMouseEvent *event) override;
    void PaintBoxMouseUp(QMouseEvent *event) override;
    void SizeChanged() override;

private:
    void Measure();
    void BuildCircle();
    void CalcTrianglePos();
    void PickHue(const QPointF &point);
    void PickTriangle(const QPointF &point);
    QPointF Turned(const QPointF &point, double degrees) const;

    QImage FBmpCircle;
    float FInnenRadius = 0;
    QPointF FCenter;
    QPointF FTrianglePos;
    QPainterPath FCirclePath;
    QPainterPath FTrianglePath;
    bool FMouseInCircle = false;
    bool FMouseInTriangle = false;
};

// A bar for one colour component with a mark at its value.
class TColorSlider : public TColorControl
{
    Q_OBJECT
public:
    explicit TColorSlider(QWidget *parent = nullptr);

    TColorSliderType SliderType() const { return FSliderType; }
    void SetSliderType(TColorSliderType value);
    // The mark's x on the paint box.
    int32_t MarkX() const;
    QRect ColorsRect() const { return FColorsRect; }

protected:
    void RenderBuffer(QImage &buffer) override;
    int32_t MaxValue() const override { return FSliderType == cstBrightness ? 200 : 100; }
    void ColorUpdated() override;
    void PaintBoxMouseDown(QMouseEvent *event) override;
    void PaintBoxMouseMove(QMouseEvent *event) override;
    void PaintBoxMouseUp(QMouseEvent *event) override;
    void SizeChanged() override;

private:
    void Pick(int32_t x);
    double Fraction() const;

    TColorSliderType FSliderType = cstHue;
    QImage FBmpColors;
    QRect FColorsRect;
    bool FMouseInRect = false;
};

} // namespace opv
