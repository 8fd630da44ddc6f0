#include "gdiplus/MyGDIPOBJ_Brush.h"

#include "gdiplus/GPGradientRaster.h"
#include "gdiplus/GPHatchPatterns.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace opv {

namespace {

// The largest picture a path gradient is rendered into; beyond it the picture gets coarser and
// Qt scales it up.
constexpr double MaxGradientPixels = 4096.0 * 4096.0;

bool ValidWrapMode(WrapMode wrapMode)
{
    return wrapMode >= WrapModeTile && wrapMode <= WrapModeClamp;
}

bool ValidOrder(MatrixOrder order)
{
    return order == MatrixOrderPrepend || order == MatrixOrderAppend;
}

QTransform Combined(const QTransform &current, const QTransform &operation, MatrixOrder order)
{
    // Qt multiplies row vectors like the layer's matrices: A * B applies A first.
    return order == MatrixOrderPrepend ? operation * current : current * operation;
}

QTransform RotationDegrees(float angle)
{
    QTransform rotation;
    rotation.rotate(angle);
    return rotation;
}

// A picture repeated with every second copy mirrored, so that plain tiling gives the flip modes.
QImage FlippedTile(const QImage &image, WrapMode wrapMode)
{
    const bool flipX = wrapMode == WrapModeTileFlipX || wrapMode == WrapModeTileFlipXY;
    const bool flipY = wrapMode == WrapModeTileFlipY || wrapMode == WrapModeTileFlipXY;
    if ((!flipX && !flipY) || image.isNull())
        return image;
    const int w = image.width();
    const int h = image.height();
    QImage tile(flipX ? 2 * w : w, flipY ? 2 * h : h, QImage::Format_ARGB32_Premultiplied);
    tile.fill(0);
    QPainter painter(&tile);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    if (flipX)
        painter.drawImage(w, 0, image.mirrored(true, false));
    if (flipY)
        painter.drawImage(0, h, image.mirrored(false, true));
    if (flipX && flipY)
        painter.drawImage(w, h, image.mirrored(true, true));
    return tile;
}

// ---- models ------------------------------------------------------------------------------

class TSolidModel : public TGPNativeBrush
{
public:
    explicit TSolidModel(ARGB color)
        : Color(color)
    {
    }
    BrushType Type() const override { return BrushTypeSolidColor; }
    std::unique_ptr<TGPNativeBrush> Clone() const override
    {
        return std::make_unique<TSolidModel>(*this);
    }
    QBrush ToQBrush(const QTransform &) const override { return QBrush(QColor::fromRgba(Color)); }

    ARGB Color;
};

class THatchModel : public TGPNativeBrush
{
public:
    THatchModel(HatchStyle style, ARGB fore, ARGB back)
        : Style(style)
        , Fore(fore)
        , Back(back)
        , Cell(HatchCellImage(style, fore, back))
    {
    }
    BrushType Type() const override { return BrushTypeHatchFill; }
    std::unique_ptr<TGPNativeBrush> Clone() const override
    {
        return std::make_unique<THatchModel>(*this);
    }
    QBrush ToQBrush(const QTransform &worldToDevice) const override
    {
        // The cell lies in device pixels whatever the world transform does.
        QBrush brush(Cell);
        bool invertible = false;
        const QTransform deviceToWorld = worldToDevice.inverted(&invertible);
        if (invertible)
            brush.setTransform(deviceToWorld);
        return brush;
    }

    HatchStyle Style;
    ARGB Fore;
    ARGB Back;
    QImage Cell;
};

// The brushes with a transform of their own.
class TTransformedModel : public TGPNativeBrush
{
public:
    QTransform Transform;
    // Called after every change of the model.
    virtual void Changed() { }
};

class TTextureModel : public TTransformedModel
{
public:
    TTextureModel(const QImage &image, WrapMode wrapMode)
        : Image(image)
        , Wrap(wrapMode)
    {
        Changed();
    }
    BrushType Type() const override { return BrushTypeTextureFill; }
    std::unique_ptr<TGPNativeBrush> Clone() const override
    {
        return std::make_unique<TTextureModel>(*this);
    }
    QBrush ToQBrush(const QTransform &) const override
    {
        if (Tile.isNull())
            return QBrush();
        // Quarter turns and mirrors go into the picture itself: they lose nothing there, and
        // Qt's smooth sampling of a turned picture blurs colours that should stay exact.
        const QTransform linear(std::nearbyint(Transform.m11()), std::nearbyint(Transform.m12()),
                                std::nearbyint(Transform.m21()), std::nearbyint(Transform.m22()), 0,
                                0);
        const bool quarterTurn = !linear.isIdentity() && std::abs(linear.determinant()) == 1
            && std::abs(linear.m11() - Transform.m11()) < 1e-9
            && std::abs(linear.m12() - Transform.m12()) < 1e-9
            && std::abs(linear.m21() - Transform.m21()) < 1e-9
            && std::abs(linear.m22() - Transform.m22()) < 1e-9
            && std::abs(linear.m11()) + std::abs(linear.m12()) == 1;
        if (!quarterTurn) {
            QBrush brush(Tile);
            brush.setTransform(Transform);
            return brush;
        }
        if (TurnedKey != linear || Turned.isNull()) {
            Turned = Tile.transformed(linear);
            TurnedKey = linear;
        }
        const QPointF origin = linear.mapRect(QRectF(Tile.rect())).topLeft();
        QBrush brush(Turned);
        brush.setTransform(
            QTransform::fromTranslate(origin.x() + Transform.dx(), origin.y() + Transform.dy()));
        return brush;
    }
    bool PaintArea(QPainterPath &worldArea) const override
    {
        if (Wrap != WrapModeClamp)
            return false;
        QPainterPath area;
        area.addRect(QRectF(0, 0, Image.width(), Image.height()));
        worldArea = Transform.map(area);
        return true;
    }
    void Changed() override
    {
        Tile = FlippedTile(Image, Wrap);
        Turned = QImage();
    }

    QImage Image;
    WrapMode Wrap;
    QImage Tile;

private:
    mutable QImage Turned;
    mutable QTransform TurnedKey;
};

// A gradient along X across Rect in its own space, which Transform maps to the world.
class TLinearModel : public TTransformedModel
{
public:
    BrushType Type() const override { return BrushTypeLinearGradient; }
    std::unique_ptr<TGPNativeBrush> Clone() const override
    {
        return std::make_unique<TLinearModel>(*this);
    }
    QBrush ToQBrush(const QTransform &) const override
    {
        QLinearGradient gradient(QPointF(Rect.X, 0), QPointF(Rect.X + Rect.Width, 0));
        gradient.setStops(GradientStops(Color1, Color2, Blend, Gamma));
        gradient.setInterpolationMode(QGradient::ComponentInterpolation);
        gradient.setSpread(Wrap == WrapModeTileFlipX || Wrap == WrapModeTileFlipXY
                               ? QGradient::ReflectSpread
                               : QGradient::RepeatSpread);
        QBrush brush(gradient);
        brush.setTransform(Transform);
        return brush;
    }

    TGPRectF Rect;
    ARGB Color1 = 0;
    ARGB Color2 = 0;
    TGPBlend Blend;
    bool Gamma = false;
    WrapMode Wrap = WrapModeTile;
};

class TPathGradientBrushModel : public TTransformedModel
{
public:
    BrushType Type() const override { return BrushTypePathGradient; }
    std::unique_ptr<TGPNativeBrush> Clone() const override
    {
        auto copy = std::make_unique<TPathGradientBrushModel>(*this);
        copy->Changed();
        return copy;
    }
    QBrush ToQBrush(const QTransform &worldToDevice) const override;
    bool PaintArea(QPainterPath &worldArea) const override
    {
        if (Wrap != WrapModeClamp)
            return false;
        worldArea = Transform.map(CurvedBoundary());
        return true;
    }
    void Changed() override { CacheValid = false; }

    // The figures of the boundary as polygons, with curves flattened to flatness, and the
    // colour of every polygon point.
    void Polygons(float flatness,
                  std::vector<std::vector<QPointF>> &figures,
                  std::vector<std::vector<ARGB>> *colors) const;
    // The boundary with its curves as curves, for clipping at any scale.
    QPainterPath CurvedBoundary() const;
    QRectF Bounds() const;
    ARGB SurroundColorOf(size_t index) const
    {
        if (Surround.empty())
            return 0xFFFFFFFFu;
        return Surround[std::min(index, Surround.size() - 1)];
    }

    std::vector<TGPPointF> Points;
    std::vector<uint8_t> Types;
    FillMode Fill = FillModeAlternate;
    TGPPointF Center;
    ARGB CenterColor = 0xFFFFFFFFu;
    TGPColors Surround {0xFFFFFFFFu};
    float FocusX = 0;
    float FocusY = 0;
    TGPBlend Blend;
    bool Gamma = false;
    WrapMode Wrap = WrapModeClamp;

private:
    mutable bool CacheValid = false;
    mutable QTransform CacheKey;
    mutable QBrush CacheBrush;
};

void TPathGradientBrushModel::Polygons(float flatness,
                                       std::vector<std::vector<QPointF>> &figures,
                                       std::vector<std::vector<ARGB>> *colors) const
{
    figures.clear();
    if (colors)
        colors->clear();
    std::vector<QPointF> *figure = nullptr;
    std::vector<ARGB> *figureColors = nullptr;
    const size_t n = std::min(Points.size(), Types.size());
    std::vector<TGPPointF> flattened;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kind = Types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart || figure == nullptr) {
            figures.emplace_back();
            figure = &figures.back();
            if (colors) {
                colors->emplace_back();
                figureColors = &colors->back();
            }
            figure->push_back(QPointF(Points[i].X, Points[i].Y));
            if (figureColors)
                figureColors->push_back(SurroundColorOf(i));
        } else if (kind == PathPointTypeBezier && i + 2 < n && i > 0) {
            const TGPPointF bezier[4] = {Points[i - 1], Points[i], Points[i + 1], Points[i + 2]};
            flattened.clear();
            FlattenBezier(bezier, flatness, flattened);
            const ARGB from = SurroundColorOf(i - 1);
            const ARGB to = SurroundColorOf(i + 2);
            for (size_t k = 0; k < flattened.size(); ++k) {
                figure->push_back(QPointF(flattened[k].X, flattened[k].Y));
                if (figureColors) {
                    const float t = float(k + 1) / float(flattened.size());
                    figureColors->push_back(from == to ? to : MixColors(from, to, t, false));
                }
            }
            i += 2;
        } else {
            figure->push_back(QPointF(Points[i].X, Points[i].Y));
            if (figureColors)
                figureColors->push_back(SurroundColorOf(i));
        }
    }
    // A figure whose last point repeats its first is closed anyway.
    for (size_t f = 0; f < figures.size(); ++f) {
        if (figures[f].size() > 2 && figures[f].front() == figures[f].back()) {
            figures[f].pop_back();
            if (colors)
                (*colors)[f].pop_back();
        }
    }
}

QPainterPath TPathGradientBrushModel::CurvedBoundary() const
{
    QPainterPath path;
    path.setFillRule(Fill == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    const size_t n = std::min(Points.size(), Types.size());
    for (size_t i = 0; i < n; ++i) {
        const QPointF point(Points[i].X, Points[i].Y);
        const uint8_t kind = Types[i] & PathPointTypePathTypeMask;
        if (kind == PathPointTypeStart || i == 0) {
            if (i > 0)
                path.closeSubpath();
            path.moveTo(point);
        } else if (kind == PathPointTypeBezier && i + 2 < n) {
            path.cubicTo(point, QPointF(Points[i + 1].X, Points[i + 1].Y),
                         QPointF(Points[i + 2].X, Points[i + 2].Y));
            i += 2;
        } else {
            path.lineTo(point);
        }
    }
    // Every figure of a gradient's boundary counts as closed.
    if (n > 0)
        path.closeSubpath();
    return path;
}

QRectF TPathGradientBrushModel::Bounds() const
{
    return CurvedBoundary().boundingRect();
}

QBrush TPathGradientBrushModel::ToQBrush(const QTransform &worldToDevice) const
{
    if (CacheValid && CacheKey == worldToDevice)
        return CacheBrush;

    const QTransform brushToDevice = Transform * worldToDevice;
    const QRectF bounds = Bounds();
    if (bounds.isEmpty() && (bounds.width() <= 0 || bounds.height() <= 0))
        return QBrush();

    // Device pixels per brush unit along each axis of the brush space.
    const double scaleX = std::max(1e-6, std::hypot(brushToDevice.m11(), brushToDevice.m12()));
    const double scaleY = std::max(1e-6, std::hypot(brushToDevice.m21(), brushToDevice.m22()));
    const double flatness = 0.2 / std::max(scaleX, scaleY);

    TPathGradientModel model;
    Polygons(float(flatness), model.Figures, &model.PointColors);
    model.FillRule = Fill == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
    model.Center = QPointF(Center.X, Center.Y);
    model.CenterColor = CenterColor;
    model.FocusX = FocusX;
    model.FocusY = FocusY;
    model.Blend = Blend;
    model.Gamma = Gamma;

    QTransform brushToImage;
    QSize size;
    if (Wrap == WrapModeClamp) {
        const bool axisAligned = std::abs(brushToDevice.m12()) < 1e-9
            && std::abs(brushToDevice.m21()) < 1e-9 && brushToDevice.type() <= QTransform::TxScale;
        if (axisAligned) {
            // Render straight in device pixels, so Qt only has to copy the picture.
            const QRectF device = brushToDevice.mapRect(bounds);
            // Two pixels more on each side for the anti-aliased edge.
            const double left = std::floor(device.left()) - 2;
            const double top = std::floor(device.top()) - 2;
            const double width = std::ceil(device.right()) + 2 - left;
            const double height = std::ceil(device.bottom()) + 2 - top;
            if (width * height <= MaxGradientPixels) {
                brushToImage = brushToDevice * QTransform::fromTranslate(-left, -top);
                size = QSize(int(width), int(height));
            }
        }
        if (size.isEmpty()) {
            double sx = scaleX;
            double sy = scaleY;
            const double pixels = (bounds.width() * sx + 4) * (bounds.height() * sy + 4);
            if (pixels > MaxGradientPixels) {
                const double reduce = std::sqrt(MaxGradientPixels / pixels);
                sx *= reduce;
                sy *= reduce;
            }
            brushToImage = QTransform::fromTranslate(-bounds.left(), -bounds.top())
                * QTransform::fromScale(sx, sy) * QTransform::fromTranslate(2, 2);
            size = QSize(int(std::ceil(bounds.width() * sx)) + 4,
                         int(std::ceil(bounds.height() * sy)) + 4);
        }
    } else {
        // One tile covers the boundary's bounds exactly; Qt repeats the picture.
        double w = std::max(1.0, std::ceil(bounds.width() * scaleX));
        double h = std::max(1.0, std::ceil(bounds.height() * scaleY));
        const double tiles = (Wrap == WrapModeTile) ? 1 : 4;
        if (w * h * tiles > MaxGradientPixels) {
            const double reduce = std::sqrt(MaxGradientPixels / (w * h * tiles));
            w = std::max(1.0, std::floor(w * reduce));
            h = std::max(1.0, std::floor(h * reduce));
        }
        brushToImage = QTransform::fromTranslate(-bounds.left(), -bounds.top())
            * QTransform::fromScale(w / bounds.width(), h / bounds.height());
        size = QSize(int(w), int(h));
    }

    QImage image = RasterisePathGradient(model, brushToImage, size, Wrap != WrapModeClamp);
    if (Wrap != WrapModeClamp)
        image = FlippedTile(image, Wrap);
    QBrush brush;
    if (!image.isNull()) {
        brush = QBrush(image);
        brush.setTransform(brushToImage.inverted() * Transform);
    }
    CacheKey = worldToDevice;
    CacheBrush = brush;
    CacheValid = true;
    return brush;
}

// ---- helpers shared by the brush classes ------------------------------------------------

template<typename Model> Model *ModelOf(const std::unique_ptr<TGPNativeBrush> &native)
{
    return dynamic_cast<Model *>(native.get());
}

QPointF Centroid(const std::vector<std::vector<QPointF>> &figures)
{
    double area = 0;
    double cx = 0;
    double cy = 0;
    double sumX = 0;
    double sumY = 0;
    size_t count = 0;
    for (const auto &figure : figures) {
        const size_t n = figure.size();
        for (size_t i = 0; i < n; ++i) {
            const QPointF &p = figure[i];
            const QPointF &q = figure[(i + 1) % n];
            const double cross = p.x() * q.y() - q.x() * p.y();
            area += cross;
            cx += (p.x() + q.x()) * cross;
            cy += (p.y() + q.y()) * cross;
            sumX += p.x();
            sumY += p.y();
            ++count;
        }
    }
    if (std::abs(area) > 1e-9)
        return QPointF(cx / (3 * area), cy / (3 * area));
    if (count == 0)
        return QPointF();
    return QPointF(sumX / double(count), sumY / double(count));
}

// Checks a blend given as factors and positions.
bool ValidBlend(const float *factors, const float *positions, int32_t count)
{
    if (!factors || !positions || count <= 0)
        return false;
    if (count >= 2 && (positions[0] != 0.0f || positions[count - 1] != 1.0f))
        return false;
    return true;
}

bool ValidPresets(const ARGB *colors, const float *positions, int32_t count)
{
    if (!colors || !positions || count < 2)
        return false;
    return positions[0] == 0.0f && positions[count - 1] == 1.0f;
}

bool ValidShape(float focus, float scale)
{
    return focus >= 0 && focus <= 1 && scale >= 0 && scale <= 1;
}

Status GetBlendOf(const TGPBlend &blend, float *factors, float *positions, int32_t count)
{
    if (!factors || !positions || count <= 0)
        return InvalidParameter;
    if (size_t(count) < blend.Factors.size())
        return InsufficientBuffer;
    std::copy(blend.Factors.begin(), blend.Factors.end(), factors);
    std::copy(blend.Positions.begin(), blend.Positions.end(), positions);
    return Ok;
}

Status GetPresetsOf(const TGPBlend &blend, ARGB *colors, float *positions, int32_t count)
{
    if (!colors || !positions || count <= 0)
        return InvalidParameter;
    if (!blend.HasPresets())
        return GenericError;
    if (size_t(count) < blend.PresetColors.size())
        return InsufficientBuffer;
    std::copy(blend.PresetColors.begin(), blend.PresetColors.end(), colors);
    std::copy(blend.PresetPositions.begin(), blend.PresetPositions.end(), positions);
    return Ok;
}

// The transform operations of the texture, linear and path gradient brushes.
Status SetTransformOf(TTransformedModel *model, const TGPMatrix *matrix)
{
    if (!model || !matrix)
        return InvalidParameter;
    model->Transform = matrix->NativeTransform();
    model->Changed();
    return Ok;
}

Status GetTransformOf(TTransformedModel *model, TGPMatrix *matrix)
{
    if (!model || !matrix)
        return InvalidParameter;
    const QTransform &t = model->Transform;
    return matrix->SetElements(float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()),
                               float(t.dx()), float(t.dy()));
}

Status ApplyTransform(TTransformedModel *model, const QTransform &operation, MatrixOrder order)
{
    if (!model || !ValidOrder(order))
        return InvalidParameter;
    model->Transform = Combined(model->Transform, operation, order);
    model->Changed();
    return Ok;
}

Status ResetTransformOf(TTransformedModel *model)
{
    if (!model)
        return InvalidParameter;
    model->Transform = QTransform();
    model->Changed();
    return Ok;
}

TGPRect RoundedRect(const TGPRectF &rect)
{
    return GPRectFToGPRect(rect);
}

// The linear gradient whose colour runs along angle (degrees, clockwise) across rect; with
// isAngleScalable the angle is taken in the unit square that is then stretched onto rect, so
// 45 degrees runs from corner to corner.
QTransform AngleTransform(const TGPRectF &rect, float angle, bool isAngleScalable)
{
    const auto exact = [](const QRectF &r, double degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const double c = std::abs(std::cos(radians));
        const double s = std::abs(std::sin(radians));
        const double along = r.width() * c + r.height() * s;
        const double across = r.width() * s + r.height() * c;
        const QPointF centre = r.center();
        QTransform rotation;
        rotation.rotate(degrees);
        return QTransform::fromTranslate(-centre.x(), -centre.y())
            * QTransform::fromScale(along / r.width(), across / r.height()) * rotation
            * QTransform::fromTranslate(centre.x(), centre.y());
    };
    const QRectF r(rect.X, rect.Y, rect.Width, rect.Height);
    if (!isAngleScalable)
        return exact(r, angle);
    const QTransform toUnit = QTransform::fromTranslate(-r.x(), -r.y())
        * QTransform::fromScale(1.0 / r.width(), 1.0 / r.height());
    return toUnit * exact(QRectF(0, 0, 1, 1), angle) * toUnit.inverted();
}

} // namespace

// ---- TGPBrush ---------------------------------------------------------------------------

TGPBrush::TGPBrush()
{
    lastResult = NotImplemented;
}

TGPBrush::TGPBrush(std::unique_ptr<TGPNativeBrush> native, Status status)
    : nativeBrush(std::move(native))
{
    lastResult = status;
}

TGPBrush::~TGPBrush() = default;

Status TGPBrush::SetStatusConst(Status status) const
{
    return const_cast<TGPBrush *>(this)->SetStatus(status);
}

TGPBrush *TGPBrush::Clone() const
{
    std::unique_ptr<TGPNativeBrush> copy;
    if (nativeBrush)
        copy = nativeBrush->Clone();
    else
        SetStatusConst(InvalidParameter);
    return new TGPBrush(std::move(copy), lastResult);
}

BrushType TGPBrush::GetType() const
{
    if (!nativeBrush) {
        SetStatusConst(InvalidParameter);
        return static_cast<BrushType>(-1);
    }
    return nativeBrush->Type();
}

QBrush TGPBrush::ToQBrush(const QTransform &worldToDevice) const
{
    if (!nativeBrush)
        return QBrush();
    return nativeBrush->ToQBrush(worldToDevice);
}

bool TGPBrush::PaintArea(QPainterPath &worldArea) const
{
    return nativeBrush && nativeBrush->PaintArea(worldArea);
}

QPointF HatchBrushOrigin(const QTransform &worldToDevice, const QPoint &renderingOrigin)
{
    // Qt puts the brush origin through the world transform's linear part; undo that so the
    // origin lands on the device pixel.
    bool invertible = false;
    const QTransform linear(worldToDevice.m11(), worldToDevice.m12(), worldToDevice.m21(),
                            worldToDevice.m22(), 0, 0);
    const QTransform inverse = linear.inverted(&invertible);
    if (!invertible)
        return QPointF(renderingOrigin);
    return inverse.map(QPointF(renderingOrigin));
}

// ---- TGPSolidBrush ----------------------------------------------------------------------

TGPSolidBrush::TGPSolidBrush(ARGB color)
    : TGPBrush(std::make_unique<TSolidModel>(color), Ok)
{
}

TGPSolidBrush::TGPSolidBrush(TColor color)
    : TGPSolidBrush(ColorToGPColor(color))
{
}

TGPSolidBrush::TGPSolidBrush()
    : TGPSolidBrush(ColorToGPColor(0))
{
}

TGPSolidBrush::TGPSolidBrush(std::unique_ptr<TGPNativeBrush> native, Status status)
    : TGPBrush(std::move(native), status)
{
}

Status TGPSolidBrush::GetColor(ARGB &color)
{
    auto *model = ModelOf<TSolidModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    color = model->Color;
    return Ok;
}

Status TGPSolidBrush::SetColor(ARGB color)
{
    auto *model = ModelOf<TSolidModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    model->Color = color;
    return Ok;
}

Status TGPSolidBrush::SetColor(TColor color)
{
    return SetColor(ColorToGPColor(color));
}

// ---- TGPTextureBrush --------------------------------------------------------------------

namespace {

// The picture of a texture brush: the part of the image in pixels, or a failure status.
Status TexturePicture(const TGPImage *image,
                      const QRectF *part,
                      const TGPImageAttributes *attributes,
                      QImage &picture)
{
    if (!image)
        return InvalidParameter;
    QImage source = image->ToQImage();
    if (source.isNull())
        return InvalidParameter;
    if (part) {
        const QRect pixels(int(std::nearbyint(part->x())), int(std::nearbyint(part->y())),
                           int(std::nearbyint(part->width())), int(std::nearbyint(part->height())));
        // The part must lie inside the picture; the flat API reports OutOfMemory otherwise.
        if (pixels.width() <= 0 || pixels.height() <= 0 || !source.rect().contains(pixels))
            return OutOfMemory;
        source = source.copy(pixels);
    }
    if (attributes)
        source = attributes->Apply(source, ColorAdjustTypeBrush);
    picture = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return picture.isNull() ? OutOfMemory : Ok;
}

} // namespace

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode)
{
    QImage picture;
    Status status = ValidWrapMode(wrapMode) ? TexturePicture(image, nullptr, nullptr, picture)
                                            : InvalidParameter;
    if (status == Ok)
        nativeBrush = std::make_unique<TTextureModel>(picture, wrapMode);
    lastResult = status;
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRectF &dstRect)
{
    const QRectF part(dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height);
    QImage picture;
    Status status = ValidWrapMode(wrapMode) ? TexturePicture(image, &part, nullptr, picture)
                                            : InvalidParameter;
    if (status == Ok)
        nativeBrush = std::make_unique<TTextureModel>(picture, wrapMode);
    lastResult = status;
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const IRectF &dstRect)
    : TGPTextureBrush(image,
                      wrapMode,
                      dstRect ? TGPRectF {dstRect->GetX(), dstRect->GetY(), dstRect->GetWidth(),
                                          dstRect->GetHeight()}
                              : TGPRectF {})
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image, WrapMode wrapMode, const TGPRect &dstRect)
    : TGPTextureBrush(image, wrapMode, GPRectToGPRectF(dstRect))
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image,
                                 WrapMode wrapMode,
                                 float dstX,
                                 float dstY,
                                 float dstWidth,
                                 float dstHeight)
    : TGPTextureBrush(image, wrapMode, TGPRectF {dstX, dstY, dstWidth, dstHeight})
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image,
                                 WrapMode wrapMode,
                                 int32_t dstX,
                                 int32_t dstY,
                                 int32_t dstWidth,
                                 int32_t dstHeight)
    : TGPTextureBrush(image, wrapMode, TGPRect {dstX, dstY, dstWidth, dstHeight})
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image,
                                 const TGPRectF &dstRect,
                                 const TGPImageAttributes *imageAttributes)
{
    const QRectF part(dstRect.X, dstRect.Y, dstRect.Width, dstRect.Height);
    QImage picture;
    const Status status = TexturePicture(image, &part, imageAttributes, picture);
    if (status == Ok) {
        const WrapMode wrapMode = imageAttributes ? imageAttributes->GetWrapMode() : WrapModeTile;
        nativeBrush = std::make_unique<TTextureModel>(picture, wrapMode);
    }
    lastResult = status;
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image,
                                 const IRectF &dstRect,
                                 const TGPImageAttributes *imageAttributes)
    : TGPTextureBrush(image,
                      dstRect ? TGPRectF {dstRect->GetX(), dstRect->GetY(), dstRect->GetWidth(),
                                          dstRect->GetHeight()}
                              : TGPRectF {},
                      imageAttributes)
{
}

TGPTextureBrush::TGPTextureBrush(const TGPImage *image,
                                 const TGPRect &dstRect,
                                 const TGPImageAttributes *imageAttributes)
    : TGPTextureBrush(image, GPRectToGPRectF(dstRect), imageAttributes)
{
}

TGPTextureBrush::TGPTextureBrush()
{
    lastResult = Ok;
}

// ---- transformed brushes ----

Status TGPTransformedBrush::SetTransform(const TGPMatrix *matrix)
{
    return SetStatus(SetTransformOf(ModelOf<TTransformedModel>(nativeBrush), matrix));
}

Status TGPTransformedBrush::GetTransform(TGPMatrix *matrix)
{
    return SetStatus(GetTransformOf(ModelOf<TTransformedModel>(nativeBrush), matrix));
}

Status TGPTransformedBrush::ResetTransform()
{
    return SetStatus(ResetTransformOf(ModelOf<TTransformedModel>(nativeBrush)));
}

Status TGPTransformedBrush::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    return SetStatus(
        ApplyTransform(ModelOf<TTransformedModel>(nativeBrush), matrix->NativeTransform(), order));
}

Status TGPTransformedBrush::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(ApplyTransform(ModelOf<TTransformedModel>(nativeBrush),
                                    QTransform::fromTranslate(dx, dy), order));
}

Status TGPTransformedBrush::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(ApplyTransform(ModelOf<TTransformedModel>(nativeBrush),
                                    QTransform::fromScale(sx, sy), order));
}

Status TGPTransformedBrush::RotateTransform(float angle, MatrixOrder order)
{
    return SetStatus(
        ApplyTransform(ModelOf<TTransformedModel>(nativeBrush), RotationDegrees(angle), order));
}

TGPTextureBrush::TGPTextureBrush(std::unique_ptr<TGPNativeBrush> native, Status status)
    : TGPTransformedBrush(std::move(native), status)
{
}

Status TGPTextureBrush::SetWrapMode(WrapMode wrapMode)
{
    auto *model = ModelOf<TTextureModel>(nativeBrush);
    if (!model || !ValidWrapMode(wrapMode))
        return SetStatus(InvalidParameter);
    model->Wrap = wrapMode;
    model->Changed();
    return Ok;
}

WrapMode TGPTextureBrush::GetWrapMode()
{
    auto *model = ModelOf<TTextureModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return WrapModeTile;
    }
    return model->Wrap;
}

TGPImage *TGPTextureBrush::GetImage()
{
    auto *model = ModelOf<TTextureModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return nullptr;
    }
    return new TGPBitmap(model->Image);
}

// ---- TGPLinearGradientBrush -------------------------------------------------------------

namespace {

std::unique_ptr<TLinearModel> LinearModel(ARGB color1, ARGB color2)
{
    auto model = std::make_unique<TLinearModel>();
    model->Color1 = color1;
    model->Color2 = color2;
    return model;
}

Status BuildLinear(std::unique_ptr<TGPNativeBrush> &native,
                   const TGPRectF &rect,
                   ARGB color1,
                   ARGB color2,
                   float angle,
                   bool isAngleScalable)
{
    // An empty rectangle gives no gradient; the flat API answers OutOfMemory.
    if (!(rect.Width > 0) || !(rect.Height > 0))
        return OutOfMemory;
    if (!std::isfinite(angle))
        return InvalidParameter;
    auto model = LinearModel(color1, color2);
    model->Rect = rect;
    model->Transform = AngleTransform(rect, angle, isAngleScalable);
    native = std::move(model);
    return Ok;
}

} // namespace

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPointF &point1,
                                               const TGPPointF &point2,
                                               ARGB color1,
                                               ARGB color2)
{
    const double dx = double(point2.X) - point1.X;
    const double dy = double(point2.Y) - point1.Y;
    const double length = std::hypot(dx, dy);
    // Coinciding points give no direction; the flat API answers OutOfMemory.
    if (length <= 0) {
        lastResult = OutOfMemory;
        return;
    }
    auto model = LinearModel(color1, color2);
    const double cx = (double(point1.X) + point2.X) / 2;
    const double cy = (double(point1.Y) + point2.Y) / 2;
    model->Rect
        = TGPRectF {float(cx - length / 2), float(cy - length / 2), float(length), float(length)};
    QTransform rotation;
    rotation.rotateRadians(std::atan2(dy, dx));
    model->Transform
        = QTransform::fromTranslate(-cx, -cy) * rotation * QTransform::fromTranslate(cx, cy);
    nativeBrush = std::move(model);
    lastResult = Ok;
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPPoint &point1,
                                               const TGPPoint &point2,
                                               ARGB color1,
                                               ARGB color2)
    : TGPLinearGradientBrush(GPPointToPointF(point1), GPPointToPointF(point2), color1, color2)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRectF &rect,
                                               ARGB color1,
                                               ARGB color2,
                                               LinearGradientMode mode)
{
    if (mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal) {
        lastResult = InvalidParameter;
        return;
    }
    static constexpr float Angles[] = {0, 90, 45, 135};
    lastResult = BuildLinear(nativeBrush, rect, color1, color2, Angles[mode], true);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const IRectF &rect,
                                               ARGB color1,
                                               ARGB color2,
                                               LinearGradientMode mode)
    : TGPLinearGradientBrush(rect ? rect->GetGPRectF() : TGPRectF {}, color1, color2, mode)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TGPRect &rect,
                                               ARGB color1,
                                               ARGB color2,
                                               LinearGradientMode mode)
    : TGPLinearGradientBrush(GPRectToGPRectF(rect), color1, color2, mode)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(
    const TGPRectF &rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable)
{
    lastResult = BuildLinear(nativeBrush, rect, color1, color2, angle, isAngleScalable);
}

TGPLinearGradientBrush::TGPLinearGradientBrush(
    const IRectF &rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable)
    : TGPLinearGradientBrush(
        rect ? rect->GetGPRectF() : TGPRectF {}, color1, color2, angle, isAngleScalable)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(
    const TGPRect &rect, ARGB color1, ARGB color2, float angle, bool isAngleScalable)
    : TGPLinearGradientBrush(GPRectToGPRectF(rect), color1, color2, angle, isAngleScalable)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(const TRect &rect,
                                               TColor color1,
                                               TColor color2,
                                               LinearGradientMode mode)
    : TGPLinearGradientBrush(
        RectToGPRect(rect), ColorToGPColor(color1), ColorToGPColor(color2), mode)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush(
    const TRect &rect, TColor color1, TColor color2, float angle, bool isAngleScalable)
    : TGPLinearGradientBrush(
        RectToGPRect(rect), ColorToGPColor(color1), ColorToGPColor(color2), angle, isAngleScalable)
{
}

TGPLinearGradientBrush::TGPLinearGradientBrush()
{
    lastResult = Ok;
}

TGPLinearGradientBrush::TGPLinearGradientBrush(std::unique_ptr<TGPNativeBrush> native,
                                               Status status)
    : TGPTransformedBrush(std::move(native), status)
{
}

Status TGPLinearGradientBrush::SetLinearColors(ARGB color1, ARGB color2)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    model->Color1 = color1;
    model->Color2 = color2;
    return Ok;
}

Status TGPLinearGradientBrush::GetLinearColors(ARGB &color1, ARGB &color2)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model)
        SetStatus(InvalidParameter);
    if (lastResult == Ok && model) {
        color1 = model->Color1;
        color2 = model->Color2;
    }
    return lastResult;
}

Status TGPLinearGradientBrush::GetRectangle(TGPRectF &rect)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    rect = model->Rect;
    return Ok;
}

Status TGPLinearGradientBrush::GetRectangle(IRectF &rect)
{
    rect.reset();
    TGPRectF result;
    const Status status = GetRectangle(result);
    if (status == Ok)
        rect = TRectF::Create(result);
    return status;
}

Status TGPLinearGradientBrush::GetRectangle(TGPRect &rect)
{
    TGPRectF result;
    const Status status = GetRectangle(result);
    if (status == Ok)
        rect = RoundedRect(result);
    return status;
}

Status TGPLinearGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    model->Gamma = useGammaCorrection;
    return Ok;
}

bool TGPLinearGradientBrush::GetGammaCorrection()
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return false;
    }
    return model->Gamma;
}

int32_t TGPLinearGradientBrush::GetBlendCount()
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return int32_t(model->Blend.Factors.size());
}

Status TGPLinearGradientBrush::SetBlend(const float *blendFactors,
                                        const float *blendPositions,
                                        int32_t count)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model || !ValidBlend(blendFactors, blendPositions, count))
        return SetStatus(InvalidParameter);
    model->Blend.Factors.assign(blendFactors, blendFactors + count);
    model->Blend.Positions.assign(blendPositions, blendPositions + count);
    model->Blend.PresetColors.clear();
    model->Blend.PresetPositions.clear();
    return Ok;
}

Status TGPLinearGradientBrush::GetBlend(float *blendFactors, float *blendPositions, int32_t count)
{
    if (!blendFactors || !blendPositions || count <= 0)
        return SetStatus(InvalidParameter);
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    return SetStatus(GetBlendOf(model->Blend, blendFactors, blendPositions, count));
}

int32_t TGPLinearGradientBrush::GetInterpolationColorCount()
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return int32_t(model->Blend.PresetColors.size());
}

Status TGPLinearGradientBrush::SetInterpolationColors(const ARGB *presetColors,
                                                      const float *blendPositions,
                                                      int32_t count)
{
    if (count <= 0)
        return SetStatus(InvalidParameter);
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model || !ValidPresets(presetColors, blendPositions, count))
        return SetStatus(InvalidParameter);
    model->Blend.PresetColors.assign(presetColors, presetColors + count);
    model->Blend.PresetPositions.assign(blendPositions, blendPositions + count);
    return Ok;
}

Status TGPLinearGradientBrush::GetInterpolationColors(ARGB *presetColors,
                                                      float *blendPositions,
                                                      int32_t count)
{
    if (count <= 0)
        return SetStatus(InvalidParameter);
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    return SetStatus(GetPresetsOf(model->Blend, presetColors, blendPositions, count));
}

Status TGPLinearGradientBrush::SetBlendBellShape(float focus, float scale)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model || !ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    model->Blend.MakeBell(focus, scale);
    model->Blend.PresetColors.clear();
    model->Blend.PresetPositions.clear();
    return Ok;
}

Status TGPLinearGradientBrush::SetBlendTriangularShape(float focus, float scale)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model || !ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    model->Blend.MakeTriangular(focus, scale);
    model->Blend.PresetColors.clear();
    model->Blend.PresetPositions.clear();
    return Ok;
}

Status TGPLinearGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    // A linear gradient always repeats: clamping is refused.
    if (!model || !ValidWrapMode(wrapMode) || wrapMode == WrapModeClamp)
        return SetStatus(InvalidParameter);
    model->Wrap = wrapMode;
    return Ok;
}

WrapMode TGPLinearGradientBrush::GetWrapMode()
{
    auto *model = ModelOf<TLinearModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return WrapModeTile;
    }
    return model->Wrap;
}

// ---- TGPHatchBrush ----------------------------------------------------------------------

TGPHatchBrush::TGPHatchBrush(HatchStyle hatchStyle, ARGB foreColor, ARGB backColor)
{
    if (hatchStyle < HatchStyleMin || hatchStyle > HatchStyleMax) {
        lastResult = InvalidParameter;
        return;
    }
    nativeBrush = std::make_unique<THatchModel>(hatchStyle, foreColor, backColor);
    lastResult = Ok;
}

TGPHatchBrush::TGPHatchBrush()
{
    lastResult = Ok;
}

TGPHatchBrush::TGPHatchBrush(std::unique_ptr<TGPNativeBrush> native, Status status)
    : TGPBrush(std::move(native), status)
{
}

HatchStyle TGPHatchBrush::GetHatchStyle()
{
    auto *model = ModelOf<THatchModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return HatchStyleHorizontal;
    }
    return model->Style;
}

Status TGPHatchBrush::GetForegroundColor(ARGB &color)
{
    auto *model = ModelOf<THatchModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    color = model->Fore;
    return Ok;
}

Status TGPHatchBrush::GetBackgroundColor(ARGB &color)
{
    auto *model = ModelOf<THatchModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    color = model->Back;
    return Ok;
}

// ---- TGPPathGradientBrush ---------------------------------------------------------------

namespace {

void PlaceCenter(TPathGradientBrushModel &model)
{
    std::vector<std::vector<QPointF>> figures;
    model.Polygons(0.25f, figures, nullptr);
    const QPointF centre = Centroid(figures);
    model.Center = TGPPointF {float(centre.x()), float(centre.y())};
}

Status BuildPathGradient(std::unique_ptr<TGPNativeBrush> &native,
                         const TGPPointF *points,
                         int32_t count,
                         WrapMode wrapMode)
{
    if (!points || count <= 0 || !ValidWrapMode(wrapMode))
        return InvalidParameter;
    // A boundary needs two points at least; the flat API answers OutOfMemory.
    if (count < 2)
        return OutOfMemory;
    auto model = std::make_unique<TPathGradientBrushModel>();
    model->Points.assign(points, points + count);
    model->Types.assign(size_t(count), PathPointTypeLine);
    model->Types[0] = PathPointTypeStart;
    model->Types.back() |= PathPointTypeCloseSubpath;
    model->Wrap = wrapMode;
    PlaceCenter(*model);
    native = std::move(model);
    return Ok;
}

} // namespace

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPointF *points,
                                           int32_t count,
                                           WrapMode wrapMode)
{
    lastResult = BuildPathGradient(nativeBrush, points, count, wrapMode);
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPPoint *points, int32_t count, WrapMode wrapMode)
{
    std::vector<TGPPointF> converted;
    if (points && count > 0) {
        converted.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i)
            converted.push_back(GPPointToPointF(points[i]));
    }
    lastResult
        = BuildPathGradient(nativeBrush, points ? converted.data() : nullptr, count, wrapMode);
}

TGPPathGradientBrush::TGPPathGradientBrush(const TPointDynArray &points, WrapMode wrapMode)
    : TGPPathGradientBrush(
        points.empty() ? nullptr : points.data(), int32_t(points.size()), wrapMode)
{
}

TGPPathGradientBrush::TGPPathGradientBrush(const TGPGraphicsPath *path)
{
    if (!path) {
        lastResult = InvalidParameter;
        return;
    }
    if (path->PathPoints().size() < 2) {
        lastResult = OutOfMemory;
        return;
    }
    auto model = std::make_unique<TPathGradientBrushModel>();
    model->Points = path->PathPoints();
    model->Types = path->PathTypes();
    model->Fill = path->PathFillMode();
    model->Wrap = WrapModeClamp;
    PlaceCenter(*model);
    nativeBrush = std::move(model);
    lastResult = Ok;
}

TGPPathGradientBrush::TGPPathGradientBrush()
{
    lastResult = Ok;
}

TGPPathGradientBrush::TGPPathGradientBrush(std::unique_ptr<TGPNativeBrush> native, Status status)
    : TGPTransformedBrush(std::move(native), status)
{
}

namespace {

// Runs a change on the path gradient model and drops its cached picture.
template<typename Change>
Status ChangePathGradient(const std::unique_ptr<TGPNativeBrush> &native, Change &&change)
{
    auto *model = ModelOf<TPathGradientBrushModel>(native);
    if (!model)
        return InvalidParameter;
    const Status status = change(*model);
    model->Changed();
    return status;
}

} // namespace

Status TGPPathGradientBrush::GetCenterColor(ARGB &color)
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    color = model->CenterColor;
    return Ok;
}

Status TGPPathGradientBrush::SetCenterColor(ARGB color)
{
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.CenterColor = color;
        return Ok;
    }));
}

Status TGPPathGradientBrush::SetCenterColor(TColor color)
{
    SetCenterColor(ColorToGPColor(color));
    return lastResult;
}

int32_t TGPPathGradientBrush::GetPointCount()
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return int32_t(model->Points.size());
}

int32_t TGPPathGradientBrush::GetSurroundColorCount()
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return int32_t(model->Surround.size());
}

Status TGPPathGradientBrush::GetSurroundColors(ARGB *colors, int32_t &count)
{
    if (!colors)
        return SetStatus(InvalidParameter);
    const int32_t available = GetSurroundColorCount();
    if (lastResult != Ok)
        return lastResult;
    if (count < available || available <= 0)
        return SetStatus(InsufficientBuffer);
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    std::copy(model->Surround.begin(), model->Surround.end(), colors);
    count = available;
    return lastResult;
}

Status TGPPathGradientBrush::SetSurroundColors(const ARGB *colors, int32_t &count)
{
    const int32_t points = GetPointCount();
    if (!colors || points < count || points <= 0 || count <= 0)
        return SetStatus(InvalidParameter);
    const int32_t wanted = count;
    SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Surround.assign(colors, colors + wanted);
        return Ok;
    }));
    if (lastResult == Ok)
        count = wanted;
    return lastResult;
}

Status TGPPathGradientBrush::SetSurroundColors(const TGPColors &colors)
{
    int32_t count = int32_t(colors.size());
    return SetSurroundColors(colors.empty() ? nullptr : colors.data(), count);
}

Status TGPPathGradientBrush::SetSurroundColor(ARGB color)
{
    int32_t count = 1;
    return SetSurroundColors(&color, count);
}

Status TGPPathGradientBrush::SetSurroundColor(TColor color)
{
    return SetSurroundColor(ColorToGPColor(color));
}

Status TGPPathGradientBrush::GetGraphicsPath(TGPGraphicsPath *path)
{
    if (!path)
        return SetStatus(InvalidParameter);
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    TGPGraphicsPath boundary(model->Points.data(), model->Types.data(),
                             int32_t(model->Points.size()), model->Fill);
    Status status = path->Reset();
    if (status == Ok)
        status = path->AddPath(&boundary, false);
    if (status == Ok)
        status = path->SetFillMode(model->Fill);
    return SetStatus(status);
}

Status TGPPathGradientBrush::SetGraphicsPath(const TGPGraphicsPath *path)
{
    if (!path || path->PathPoints().size() < 2)
        return SetStatus(InvalidParameter);
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Points = path->PathPoints();
        model.Types = path->PathTypes();
        model.Fill = path->PathFillMode();
        return Ok;
    }));
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPointF &point)
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    point = model->Center;
    return Ok;
}

Status TGPPathGradientBrush::GetCenterPoint(TGPPoint &point)
{
    TGPPointF result;
    const Status status = GetCenterPoint(result);
    if (status == Ok)
        point = GPPointFToGPPoint(result);
    return status;
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPointF &point)
{
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Center = point;
        return Ok;
    }));
}

Status TGPPathGradientBrush::SetCenterPoint(const TGPPoint &point)
{
    return SetCenterPoint(GPPointToPointF(point));
}

Status TGPPathGradientBrush::GetRectangle(TGPRectF &rect)
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    const QRectF bounds = model->Bounds();
    rect = TGPRectF {float(bounds.x()), float(bounds.y()), float(bounds.width()),
                     float(bounds.height())};
    return Ok;
}

Status TGPPathGradientBrush::GetRectangle(IRectF &rect)
{
    rect.reset();
    TGPRectF result;
    const Status status = GetRectangle(result);
    if (status == Ok)
        rect = TRectF::Create(result);
    return status;
}

Status TGPPathGradientBrush::GetRectangle(TGPRect &rect)
{
    TGPRectF result;
    const Status status = GetRectangle(result);
    if (status == Ok)
        rect = RoundedRect(result);
    return status;
}

Status TGPPathGradientBrush::SetGammaCorrection(bool useGammaCorrection)
{
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Gamma = useGammaCorrection;
        return Ok;
    }));
}

bool TGPPathGradientBrush::GetGammaCorrection()
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return false;
    }
    return model->Gamma;
}

int32_t TGPPathGradientBrush::GetBlendCount()
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return int32_t(model->Blend.Factors.size());
}

Status TGPPathGradientBrush::GetBlend(float *blendFactors, float *blendPositions, int32_t count)
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    return SetStatus(GetBlendOf(model->Blend, blendFactors, blendPositions, count));
}

Status TGPPathGradientBrush::SetBlend(const float *blendFactors,
                                      const float *blendPositions,
                                      int32_t count)
{
    if (!ValidBlend(blendFactors, blendPositions, count))
        return SetStatus(InvalidParameter);
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Blend.Factors.assign(blendFactors, blendFactors + count);
        model.Blend.Positions.assign(blendPositions, blendPositions + count);
        model.Blend.PresetColors.clear();
        model.Blend.PresetPositions.clear();
        return Ok;
    }));
}

int32_t TGPPathGradientBrush::GetInterpolationColorCount()
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return int32_t(model->Blend.PresetColors.size());
}

Status TGPPathGradientBrush::SetInterpolationColors(const ARGB *presetColors,
                                                    const float *blendPositions,
                                                    int32_t count)
{
    if (count <= 0 || !presetColors || !ValidPresets(presetColors, blendPositions, count))
        return SetStatus(InvalidParameter);
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Blend.PresetColors.assign(presetColors, presetColors + count);
        model.Blend.PresetPositions.assign(blendPositions, blendPositions + count);
        return Ok;
    }));
}

Status TGPPathGradientBrush::GetInterpolationColors(ARGB *presetColors,
                                                    float *blendPositions,
                                                    int32_t count)
{
    if (count <= 0 || !presetColors)
        return SetStatus(InvalidParameter);
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    // The colours go through a temporary as long as the brush's own list, never as long as
    // the caller's count.
    std::vector<ARGB> colors(model->Blend.PresetColors.size());
    const Status status = SetStatus(GetPresetsOf(
        model->Blend, colors.empty() ? nullptr : colors.data(), blendPositions, count));
    if (status == Ok)
        std::copy(colors.begin(), colors.end(), presetColors);
    return status;
}

Status TGPPathGradientBrush::SetBlendBellShape(float focus, float scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Blend.MakeBell(focus, scale);
        model.Blend.PresetColors.clear();
        model.Blend.PresetPositions.clear();
        return Ok;
    }));
}

Status TGPPathGradientBrush::SetBlendTriangularShape(float focus, float scale)
{
    if (!ValidShape(focus, scale))
        return SetStatus(InvalidParameter);
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Blend.MakeTriangular(focus, scale);
        model.Blend.PresetColors.clear();
        model.Blend.PresetPositions.clear();
        return Ok;
    }));
}

Status TGPPathGradientBrush::GetFocusScales(float &xScale, float &yScale)
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model)
        return SetStatus(InvalidParameter);
    xScale = model->FocusX;
    yScale = model->FocusY;
    return Ok;
}

Status TGPPathGradientBrush::SetFocusScales(float xScale, float yScale)
{
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.FocusX = xScale;
        model.FocusY = yScale;
        return Ok;
    }));
}

WrapMode TGPPathGradientBrush::GetWrapMode()
{
    auto *model = ModelOf<TPathGradientBrushModel>(nativeBrush);
    if (!model) {
        SetStatus(InvalidParameter);
        return WrapModeClamp;
    }
    return model->Wrap;
}

Status TGPPathGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    if (!ValidWrapMode(wrapMode))
        return SetStatus(InvalidParameter);
    return SetStatus(ChangePathGradient(nativeBrush, [&](TPathGradientBrushModel &model) {
        model.Wrap = wrapMode;
        return Ok;
    }));
}

} // namespace opv
