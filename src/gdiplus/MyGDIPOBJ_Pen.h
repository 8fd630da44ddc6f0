#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <memory>
#include <vector>

// Pens and line caps of the drawing layer. A pen keeps its own model (width, brush, caps,
// dashes, joins, alignment, compound stripes, transform) and computes the filled outline that
// drawing a line with it covers.
namespace opv {

class TGPBrush;
class TGPMatrix;
class TGPGraphicsPath;

// The model behind a custom line cap. Cap paths are in cap space: the line's end point at the
// origin, +Y pointing away from the line, one unit = the pen width times the width scale.
struct TGPNativeCap
{
    CustomLineCapType Type = CustomLineCapTypeDefault;
    QPainterPath FillPath;
    QPainterPath StrokePath;
    LineCap BaseCap = LineCapFlat;
    float BaseInset = 0;
    LineCap StrokeStartCap = LineCapFlat;
    LineCap StrokeEndCap = LineCapFlat;
    LineJoin StrokeJoin = LineJoinMiter;
    float WidthScale = 1;
    // The adjustable arrow (Type CustomLineCapTypeAdjustableArrow).
    float ArrowHeight = 0;
    float ArrowWidth = 0;
    float MiddleInset = 0;
    bool Filled = true;

    // Rebuilds the arrow's paths and base inset after one of its sizes changed.
    void UpdateArrow();
};

// A shape drawn at the start or end of a line, made from a fill path, a stroke path or both.
class TGPCustomLineCap : public TGdiplusBase
{
public:
    TGPCustomLineCap(const TGPGraphicsPath *fillPath,
                     const TGPGraphicsPath *strokePath,
                     LineCap baseCap = LineCapFlat,
                     float baseInset = 0);
    // An empty cap (no model, status Ok).
    TGPCustomLineCap();
    TGPCustomLineCap(std::unique_ptr<TGPNativeCap> native, Status status);
    ~TGPCustomLineCap() override;

    // A new cap the caller owns, or nullptr when the stored status is not Ok afterwards.
    TGPCustomLineCap *Clone();

    Status SetStrokeCap(LineCap strokeCap);
    Status SetStrokeCaps(LineCap startCap, LineCap endCap);
    Status GetStrokeCaps(LineCap &startCap, LineCap &endCap);
    Status SetStrokeJoin(LineJoin lineJoin);
    LineJoin GetStrokeJoin();
    Status SetBaseCap(LineCap baseCap);
    LineCap GetBaseCap();
    Status SetBaseInset(float inset);
    float GetBaseInset();
    Status SetWidthScale(float widthScale);
    float GetWidthScale();

    const TGPNativeCap *NativeCap() const { return nativeCap.get(); }

protected:
    std::unique_ptr<TGPNativeCap> nativeCap;

    friend class TGPPen;
};

// An arrow head whose height and width count in pen widths.
class TGPAdjustableArrowCap : public TGPCustomLineCap
{
public:
    TGPAdjustableArrowCap(float height, float width, bool isFilled = true);

    Status SetHeight(float height);
    float GetHeight();
    Status SetWidth(float width);
    float GetWidth();
    Status SetMiddleInset(float middleInset);
    float GetMiddleInset();
    Status SetFillState(bool isFilled);
    bool IsFilled();

private:
    Status SetArrowValue(float TGPNativeCap::*field, float value);
    float GetArrowValue(float TGPNativeCap::*field);
};

struct TGPNativePen;

// A pen: width in world units, filled with a colour or a brush.
class TGPPen : public TGdiplusBase
{
public:
    explicit TGPPen(ARGB color, float width = 1.0f);
    explicit TGPPen(const TGPBrush *brush, float width = 1.0f);
    TGPPen(std::unique_ptr<TGPNativePen> native, Status status);
    ~TGPPen() override;

    // Always a new pen (the caller owns it) carrying the clone's status, which also replaces
    // this pen's stored status.
    TGPPen *Clone();

    Status SetWidth(float width);
    float GetWidth();

    Status SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap);
    Status SetStartCap(LineCap startCap);
    Status SetEndCap(LineCap endCap);
    Status SetDashCap(DashCap dashCap);
    LineCap GetStartCap();
    LineCap GetEndCap();
    DashCap GetDashCap();

    Status SetLineJoin(LineJoin lineJoin);
    LineJoin GetLineJoin();

    // nullptr removes the custom cap.
    Status SetCustomStartCap(const TGPCustomLineCap *customCap);
    Status GetCustomStartCap(TGPCustomLineCap *customCap);
    Status SetCustomEndCap(const TGPCustomLineCap *customCap);
    Status GetCustomEndCap(TGPCustomLineCap *customCap);

    Status SetMiterLimit(float miterLimit);
    float GetMiterLimit();

    Status SetAlignment(PenAlignment penAlignment);
    PenAlignment GetAlignment();

    Status SetTransform(const TGPMatrix *matrix);
    Status GetTransform(TGPMatrix *matrix);
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);

    PenType GetPenType();

    Status SetColor(ARGB color);
    Status GetColor(ARGB &color);
    Status SetBrush(const TGPBrush *brush);
    // A new brush object of the pen's fill kind that the caller owns; nullptr for an unknown kind.
    TGPBrush *GetBrush();

    DashStyle GetDashStyle();
    Status SetDashStyle(DashStyle dashStyle);
    float GetDashOffset();
    Status SetDashOffset(float dashOffset);
    Status SetDashPattern(const float *dashArray, int32_t count);
    int32_t GetDashPatternCount();
    Status GetDashPattern(float *dashArray, int32_t count);

    Status SetCompoundArray(const float *compoundArray, int32_t count);
    int32_t GetCompoundArrayCount();
    Status GetCompoundArray(float *compoundArray, int32_t count);

    // Drawing support for the graphics of this layer.
    // The filled outline that drawing centreLine with this pen covers, in the coordinates of
    // centreLine (world units), to be filled with PenBrush using the winding rule.
    QPainterPath StrokeOutline(const QPainterPath &centreLine) const;
    // The same for a path of the layer's own model (its points and point types).
    QPainterPath StrokeOutline(const std::vector<TGPPointF> &points,
                               const std::vector<uint8_t> &types) const;
    // The brush the outline is filled with; nullptr for a pen without a model.
    const TGPBrush *PenBrush() const;
    // True when the pen is thinner than one device pixel under worldToDevice; such a pen draws
    // lines one pixel wide (see HairlineQPen).
    bool IsHairline(const QTransform &worldToDevice) const;
    // A cosmetic one-pixel QPen with the pen's brush and dash pattern, for hairlines.
    QPen HairlineQPen(const QTransform &worldToDevice) const;
    const TGPNativePen *NativePen() const { return nativePen.get(); }

private:
    std::unique_ptr<TGPNativePen> nativePen;
};

} // namespace opv
