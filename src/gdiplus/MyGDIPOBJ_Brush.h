#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QBrush>
#include <QPainterPath>
#include <QTransform>

#include <memory>
#include <vector>

// The brushes of the drawing layer: solid colours, textures, linear and path gradients and the
// 53 hatch patterns. Each brush keeps a model of its own (the "native" brush) and turns it into
// a QBrush for the painter only when something is filled.
namespace opv {

class TGPImage;
class TGPImageAttributes;
class TGPMatrix;
class TGPGraphicsPath;

// A dynamic array of ARGB colours.
using TGPColors = std::vector<ARGB>;

// The model behind a brush object. Copying a brush (clone, pen from brush) copies this model.
class TGPNativeBrush
{
public:
    virtual ~TGPNativeBrush() = default;
    virtual BrushType Type() const = 0;
    virtual std::unique_ptr<TGPNativeBrush> Clone() const = 0;
    // The brush for a painter whose world transform is worldToDevice.
    virtual QBrush ToQBrush(const QTransform &worldToDevice) const = 0;
    // False when the brush paints everywhere; true when it paints only inside worldArea
    // (clamped textures and path gradients).
    virtual bool PaintArea(QPainterPath &worldArea) const
    {
        Q_UNUSED(worldArea);
        return false;
    }
};

// The base of every brush. A brush made without arguments is empty and reports NotImplemented.
class TGPBrush : public TGdiplusBase
{
public:
    TGPBrush();
    // Wraps a model made elsewhere (clones, the brush of a pen).
    TGPBrush(std::unique_ptr<TGPNativeBrush> native, Status status);
    ~TGPBrush() override;

    // A plain TGPBrush on a copy of the model, carrying this brush's stored status; the caller
    // owns it.
    virtual TGPBrush *Clone() const;
    // The brush type; -1 cast to BrushType when the brush is empty.
    BrushType GetType() const;

    // Drawing support for the graphics and pens of this layer.
    // The brush to give QPainter while its world transform is worldToDevice. Hatch brushes are
    // aligned to device pixels; the caller applies the rendering origin with
    // QPainter::setBrushOrigin (see HatchBrushOrigin). An empty brush gives Qt::NoBrush.
    virtual QBrush ToQBrush(const QTransform &worldToDevice) const;
    // See TGPNativeBrush::PaintArea; the caller intersects what it fills with worldArea.
    bool PaintArea(QPainterPath &worldArea) const;
    const TGPNativeBrush *NativeBrush() const { return nativeBrush.get(); }
    bool HasNativeBrush() const { return nativeBrush != nullptr; }

protected:
    // Keeps a failure of an operation that leaves the brush itself unchanged.
    Status SetStatusConst(Status status) const;

    std::unique_ptr<TGPNativeBrush> nativeBrush;
};

// The brush origin (QPainter::setBrushOrigin) that puts a hatch pattern's first cell at the
// device pixel renderingOrigin while the painter's world transform is worldToDevice.
QPointF HatchBrushOrigin(const QTransform &worldToDevice, const QPoint &renderingOrigin);

// A brush of one colour.
class TGPSolidBrush : public TGPBrush
{
public:
    explicit TGPSolidBrush(ARGB color);
    // The platform colour goes through ColorToGPColor.
    explicit TGPSolidBrush(TColor color);
    // Opaque black.
    TGPSolidBrush();
    TGPSolidBrush(std::unique_ptr<TGPNativeBrush> native, Status status);

    Status GetColor(ARGB &color);
    Status SetColor(ARGB color);
    Status SetColor(TColor color);
};

// The brushes that carry a world transform of their own (texture and both gradients).
class TGPTransformedBrush : public TGPBrush
{
public:
    using TGPBrush::TGPBrush;

    Status SetTransform(const TGPMatrix *matrix);
    Status GetTransform(TGPMatrix *matrix);
    Status ResetTransform();
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(float angle, MatrixOrder order = MatrixOrderPrepend);
};

// A brush that tiles a picture.
class TGPTextureBrush : public TGPTransformedBrush
{
public:
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode = WrapModeTile);
    // dstRect is the part of the picture (in pixels) that the brush uses.
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRectF &dstRect);
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const IRectF &dstRect);
    TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRect &dstRect);
    TGPTextureBrush(const TGPImage *image,
                    WrapMode wrapMode,
                    float dstX,
                    float dstY,
                    float dstWidth,
                    float dstHeight);
    TGPTextureBrush(const TGPImage *image,
                    WrapMode wrapMode,
                    int32_t dstX,
                    int32_t dstY,
                    int32_t dstWidth,
                    int32_t dstHeight);
    TGPTextureBrush(const TGPImage *image,
                    const TGPRectF &dstRect,
                    const TGPImageAttributes *imageAttributes = nullptr);
    TGPTextureBrush(const TGPImage *image,
                    const IRectF &dstRect,
                    const TGPImageAttributes *imageAttributes = nullptr);
    TGPTextureBrush(const TGPImage *image,
                    const TGPRect &dstRect,
                    const TGPImageAttributes *imageAttributes = nullptr);
    // An empty texture brush (no model, status Ok).
    TGPTextureBrush();
    TGPTextureBrush(std::unique_ptr<TGPNativeBrush> native, Status status);

    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode();

    // A new picture (a bitmap of the brush's pixels) that the caller owns; nullptr when the
    // brush is empty.
    TGPImage *GetImage();
};

// A brush whose colour changes along a line, repeated across the plane.
class TGPLinearGradientBrush : public TGPTransformedBrush
{
public:
    TGPLinearGradientBrush(const TGPPointF &point1,
                           const TGPPointF &point2,
                           ARGB color1,
                           ARGB color2);
    TGPLinearGradientBrush(const TGPPoint &point1,
                           const TGPPoint &point2,
                           ARGB color1,
                           ARGB color2);
    TGPLinearGradientBrush(const TGPRectF &rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    TGPLinearGradientBrush(const IRectF &rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    TGPLinearGradientBrush(const TGPRect &rect, ARGB color1, ARGB color2, LinearGradientMode mode);
    // angle in degrees, clockwise.
    TGPLinearGradientBrush(
        const TGPRectF &rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable = false);
    TGPLinearGradientBrush(
        const IRectF &rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable = false);
    TGPLinearGradientBrush(
        const TGPRect &rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable = false);
    // Platform rectangle and colours (ColorToGPColor, RectToGPRect).
    TGPLinearGradientBrush(const TRect &rect,
                           TColor color1,
                           TColor color2,
                           LinearGradientMode mode);
    TGPLinearGradientBrush(
        const TRect &rect, TColor color1, TColor color2, float angle, bool isAngleScalable);
    TGPLinearGradientBrush();
    TGPLinearGradientBrush(std::unique_ptr<TGPNativeBrush> native, Status status);

    Status SetLinearColors(ARGB color1, ARGB color2);
    Status GetLinearColors(ARGB &color1, ARGB &color2);
    Status GetRectangle(TGPRectF &rect);
    Status GetRectangle(IRectF &rect);
    Status GetRectangle(TGPRect &rect);

    Status SetGammaCorrection(bool useGammaCorrection);
    bool GetGammaCorrection();

    int32_t GetBlendCount();
    Status SetBlend(const float *blendFactors, const float *blendPositions, int32_t count);
    Status GetBlend(float *blendFactors, float *blendPositions, int32_t count);
    int32_t GetInterpolationColorCount();
    Status
    SetInterpolationColors(const ARGB *presetColors, const float *blendPositions, int32_t count);
    Status GetInterpolationColors(ARGB *presetColors, float *blendPositions, int32_t count);
    Status SetBlendBellShape(float focus, float scale = 1.0f);
    Status SetBlendTriangularShape(float focus, float scale = 1.0f);

    // WrapModeClamp is not allowed for a linear gradient (InvalidParameter).
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode();
};

// A brush of one of the 53 8 x 8 hatch patterns, foreground over background.
class TGPHatchBrush : public TGPBrush
{
public:
    TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor = 0xFF000000u);
    TGPHatchBrush();
    TGPHatchBrush(std::unique_ptr<TGPNativeBrush> native, Status status);

    HatchStyle GetHatchStyle();
    Status GetForegroundColor(ARGB &color);
    Status GetBackgroundColor(ARGB &color);
};

// A brush whose colour runs from a centre point to the points of a boundary.
class TGPPathGradientBrush : public TGPTransformedBrush
{
public:
    TGPPathGradientBrush(const TGPPointF *points, int32_t count, WrapMode wrapMode = WrapModeClamp);
    TGPPathGradientBrush(const TGPPoint *points, int32_t count, WrapMode wrapMode = WrapModeClamp);
    explicit TGPPathGradientBrush(const TPointDynArray &points, WrapMode wrapMode = WrapModeClamp);
    explicit TGPPathGradientBrush(const TGPGraphicsPath *path);
    TGPPathGradientBrush();
    TGPPathGradientBrush(std::unique_ptr<TGPNativeBrush> native, Status status);

    Status GetCenterColor(ARGB &color);
    Status SetCenterColor(ARGB color);
    Status SetCenterColor(TColor color);

    int32_t GetPointCount();
    int32_t GetSurroundColorCount();
    Status GetSurroundColors(ARGB *colors, int32_t &count);
    Status SetSurroundColors(const ARGB *colors, int32_t &count);
    Status SetSurroundColors(const TGPColors &colors);
    Status SetSurroundColor(ARGB color);
    Status SetSurroundColor(TColor color);

    Status GetGraphicsPath(TGPGraphicsPath *path);
    Status SetGraphicsPath(const TGPGraphicsPath *path);

    Status GetCenterPoint(TGPPointF &point);
    Status GetCenterPoint(TGPPoint &point);
    Status SetCenterPoint(const TGPPointF &point);
    Status SetCenterPoint(const TGPPoint &point);

    Status GetRectangle(TGPRectF &rect);
    Status GetRectangle(IRectF &rect);
    Status GetRectangle(TGPRect &rect);

    Status SetGammaCorrection(bool useGammaCorrection);
    bool GetGammaCorrection();

    int32_t GetBlendCount();
    Status GetBlend(float *blendFactors, float *blendPositions, int32_t count);
    Status SetBlend(const float *blendFactors, const float *blendPositions, int32_t count);
    int32_t GetInterpolationColorCount();
    Status
    SetInterpolationColors(const ARGB *presetColors, const float *blendPositions, int32_t count);
    Status GetInterpolationColors(ARGB *presetColors, float *blendPositions, int32_t count);
    Status SetBlendBellShape(float focus, float scale = 1.0f);
    Status SetBlendTriangularShape(float focus, float scale = 1.0f);

    Status GetFocusScales(float &xScale, float &yScale);
    Status SetFocusScales(float xScale, float yScale);

    WrapMode GetWrapMode();
    Status SetWrapMode(WrapMode wrapMode);
};

} // namespace opv
