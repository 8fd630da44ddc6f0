#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <optional>

namespace opv {

namespace {

bool LayerStarted = false;

// Pixel centres lie on whole device coordinates here, half a pixel off Qt's; aliased edges
// that fall exactly on a centre belong to the pixel on their right or below (top-left rule), so
// the shift is a little less than a half for aliased rendering and the clip.
constexpr double HalfPixel = 0.5;
constexpr double AliasedHalfPixel = 0.5 - 1.0 / 32.0;

const QRectF InfiniteRect(-RegionInfiniteExtent,
                          -RegionInfiniteExtent,
                          2.0 * RegionInfiniteExtent,
                          2.0 * RegionInfiniteExtent);

QPainterPath InfinitePath()
{
    QPainterPath path;
    path.addRect(InfiniteRect);
    return path;
}

QPainterPath RectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    return path;
}

QPainterPath PolygonPath(const QTransform &transform, const QRectF &rect)
{
    QPainterPath path;
    path.addPolygon(transform.map(QPolygonF(rect)));
    path.closeSubpath();
    return path;
}

bool IsAxisRect(const QPainterPath &path, QRectF &rect)
{
    // A rectangle added by addRect or built from four corners.
    if (path.elementCount() != 5 && path.elementCount() != 4)
        return false;
    const QRectF bounds = path.boundingRect();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo())
            return false;
        if ((e.x != bounds.left() && e.x != bounds.right())
            || (e.y != bounds.top() && e.y != bounds.bottom()))
            return false;
    }
    rect = bounds;
    return true;
}

// Whether the device point lies in the area, pixel centres on an edge counting as inside on the
// left and top and outside on the right and bottom.
bool AreaContains(const QPainterPath &area, const QPointF &point)
{
    QRectF rect;
    if (IsAxisRect(area, rect))
        return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top()
            && point.y() < rect.bottom();
    return area.contains(point + QPointF(1.0 / 64.0, 1.0 / 64.0));
}

bool AreaIsEmpty(const QPainterPath &area)
{
    return area.isEmpty() || area.boundingRect().isEmpty();
}

std::vector<TGPPoint> ToGPPoints(const std::vector<TPoint> &points)
{
    std::vector<TGPPoint> result;
    result.reserve(points.size());
    for (const TPoint &point : points)
        result.push_back(TGPPoint {point.X, point.Y});
    return result;
}

int32_t TextLength(const QString &text, int32_t length)
{
    if (length < 0 || length > text.size())
        return int32_t(text.size());
    return length;
}

} // namespace

Status GdiplusStartup()
{
    LayerStarted = true;
    return Ok;
}

void GdiplusShutdown()
{
    GdiplusFreeGenericTextObjects();
    LayerStarted = false;
}

bool GdiplusStarted()
{
    return LayerStarted;
}

// Everything Save and BeginContainer keep.
struct TGraphicsStateData
{
    QTransform World;
    Unit_ PageUnit = UnitDisplay;
    float PageScale = 1.0f;
    // From the container's page space to device pixels.
    QTransform Container;
    // The area the enclosing containers leave visible (device pixels); none: everything.
    std::optional<QPainterPath> ContainerClip;
    // This level's clip in device pixels; none: infinite.
    std::optional<QPainterPath> Clip;
    CompositingMode Compositing = CompositingModeSourceOver;
    int32_t CompositingQuality_ = CompositingQualityDefault;
    TextRenderingHint TextHint = TextRenderingHintSystemDefault;
    uint32_t TextContrast = 4;
    int32_t Interpolation = InterpolationModeBilinear;
    int32_t Smoothing = SmoothingModeNone;
    int32_t PixelOffset = PixelOffsetModeDefault;
    QPoint RenderingOrigin;

    void ResetQuality()
    {
        Compositing = CompositingModeSourceOver;
        CompositingQuality_ = CompositingQualityDefault;
        TextHint = TextRenderingHintSystemDefault;
        TextContrast = 4;
        Interpolation = InterpolationModeBilinear;
        Smoothing = SmoothingModeNone;
        PixelOffset = PixelOffsetModeDefault;
    }
};

struct TGraphicsSaved
{
    uint32_t Token = 0;
    bool IsContainer = false;
    TGraphicsStateData State;
};

struct TGPGraphics::TGraphicsNative
{
    std::unique_ptr<QPainter> OwnedPainter;
    QPainter *Painter = nullptr;
    QPaintDevice *Device = nullptr;
    TGPImage *Image = nullptr;
    bool Printer = false;
    double DpiX = 96;
    double DpiY = 96;
    // Device pixels of the drawing area.
    QRectF DeviceBounds;
    // A borrowed painter's transform and clip at creation: our device space and device clip.
    QTransform Base;
    std::optional<QPainterPath> BaseClip;

    TGraphicsStateData State;
    std::vector<TGraphicsSaved> Stack;
    uint32_t NextToken = 1;
    bool ClipDirty = true;
    int HdcDepth = 0;

    ~TGraphicsNative()
    {
        if (Painter && HdcDepth > 0)
            while (HdcDepth-- > 0)
                Painter->restore();
        if (OwnedPainter) {
            if (OwnedPainter->isActive())
                OwnedPainter->end();
        } else if (Painter) {
            Painter->restore();
        }
    }

    bool Init(QPaintDevice *device, QPaintDevice *resolutionDevice)
    {
        if (!device)
            return false;
        OwnedPainter = std::make_unique<QPainter>();
        if (!OwnedPainter->begin(device))
            return false;
        Painter = OwnedPainter.get();
        Device = device;
        QPaintDevice *resolution = resolutionDevice ? resolutionDevice : device;
        DpiX = resolution->logicalDpiX();
        DpiY = resolution->logicalDpiY();
        Printer = resolution->devType() == QInternal::Printer;
        DeviceBounds = QRectF(0, 0, device->width(), device->height());
        return true;
    }

    bool InitBorrowed(QPainter *painter)
    {
        if (!painter || !painter->isActive() || !painter->device())
            return false;
        Painter = painter;
        Device = painter->device();
        painter->save();
        Base = painter->transform();
        if (painter->hasClipping())
            BaseClip = painter->clipPath();
        DpiX = Device->logicalDpiX();
        DpiY = Device->logicalDpiY();
        Printer = Device->devType() == QInternal::Printer;
        bool invertible = false;
        const QTransform inverse = Base.inverted(&invertible);
        DeviceBounds = invertible ? inverse.mapRect(QRectF(0, 0, Device->width(), Device->height()))
                                  : QRectF(0, 0, Device->width(), Device->height());
        if (BaseClip)
            DeviceBounds = DeviceBounds.intersected(BaseClip->boundingRect());
        return true;
    }

    QTransform PageTransform() const
    {
        const double sx = UnitToDevicePixels(State.PageUnit, DpiX, Printer) * State.PageScale;
        const double sy = UnitToDevicePixels(State.PageUnit, DpiY, Printer) * State.PageScale;
        return QTransform::fromScale(sx, sy);
    }

    QTransform PageToDevice() const { return PageTransform() * State.Container; }
    QTransform WorldToDevice() const { return State.World * PageToDevice(); }

    bool HalfPixelOffsetMode() const
    {
        return State.PixelOffset == PixelOffsetModeHalf
            || State.PixelOffset == PixelOffsetModeHighQuality;
    }

    bool AntiAliased() const { return State.Smoothing == SmoothingModeAntiAlias; }

    // Text follows its own hint, not the smoothing mode.
    bool TextAntiAliased() const
    {
        return State.TextHint != TextRenderingHintSingleBitPerPixel
            && State.TextHint != TextRenderingHintSingleBitPerPixelGridFit;
    }

    // Our device space to Qt's.
    QTransform DeviceToPainter(bool exactEdges) const
    {
        if (HalfPixelOffsetMode())
            return Base;
        const double shift = exactEdges ? HalfPixel : AliasedHalfPixel;
        return QTransform::fromTranslate(shift, shift) * Base;
    }

    QTransform WorldToPainter() const { return WorldToDevice() * DeviceToPainter(AntiAliased()); }

    // The area drawing may touch at this level: the enclosing containers' and our own clip.
    std::optional<QPainterPath> EffectiveClip() const
    {
        if (!State.ContainerClip)
            return State.Clip;
        if (!State.Clip)
            return State.ContainerClip;
        return State.ContainerClip->intersected(*State.Clip);
    }

    // The visible area in device pixels: the effective clip within the drawing area.
    QPainterPath VisibleArea() const
    {
        const std::optional<QPainterPath> clip = EffectiveClip();
        QPainterPath bounds = RectPath(DeviceBounds);
        if (!clip)
            return bounds;
        QRectF clipRect;
        if (IsAxisRect(*clip, clipRect))
            return RectPath(clipRect.intersected(DeviceBounds));
        return clip->intersected(bounds);
    }

    void ApplyClip()
    {
        const std::optional<QPainterPath> clip = EffectiveClip();
        if (BaseClip) {
            Painter->setTransform(Base);
            Painter->setClipPath(*BaseClip, Qt::ReplaceClip);
        }
        if (clip) {
            Painter->setTransform(DeviceToPainter(false));
            QRectF rect;
            if (IsAxisRect(*clip, rect))
                Painter->setClipRect(rect, BaseClip ? Qt::IntersectClip : Qt::ReplaceClip);
            else
                Painter->setClipPath(*clip, BaseClip ? Qt::IntersectClip : Qt::ReplaceClip);
        } else if (!BaseClip) {
            Painter->setClipping(false);
        }
        ClipDirty = false;
    }

    // Brings the painter into the state of the surface, with transform for what comes next.
    void Prepare(const QTransform &transform)
    {
        if (ClipDirty)
            ApplyClip();
        Painter->setRenderHint(QPainter::Antialiasing, AntiAliased());
        Painter->setRenderHint(QPainter::SmoothPixmapTransform,
                               State.Interpolation != InterpolationModeNearestNeighbor);
        Painter->setRenderHint(QPainter::TextAntialiasing, TextAntiAliased());
        Painter->setCompositionMode(State.Compositing == CompositingModeSourceCopy
                                        ? QPainter::CompositionMode_Source
                                        : QPainter::CompositionMode_SourceOver);
        Painter->setPen(Qt::NoPen);
        Painter->setBrushOrigin(QPointF());
        Painter->setTransform(transform);
    }

    // A Qt brush for the painter's present transform, with the rendering origin for hatches.
    QBrush MakeBrush(const TGPBrush &brush, const QTransform &painterTransform)
    {
        QBrush result = brush.ToQBrush(painterTransform);
        if (brush.GetType() == BrushTypeHatchFill)
            Painter->setBrushOrigin(HatchBrushOrigin(painterTransform, State.RenderingOrigin));
        return result;
    }
};

TGPGraphics::TGPGraphics(QPaintDevice *hdc)
    : TGPGraphics(hdc, static_cast<QPaintDevice *>(nullptr))
{
}

TGPGraphics::TGPGraphics(QPaintDevice *hdc, QPaintDevice *hdevice)
{
    auto native = std::make_unique<TGraphicsNative>();
    if (native->Init(hdc, hdevice))
        nativeGraphics = std::move(native);
    lastResult = nativeGraphics ? Ok : OutOfMemory;
}

TGPGraphics::TGPGraphics(QPaintDevice *hwnd, bool icm)
    : TGPGraphics(hwnd, static_cast<QPaintDevice *>(nullptr))
{
}

TGPGraphics::TGPGraphics(QPainter *canvas)
{
    auto native = std::make_unique<TGraphicsNative>();
    if (native->InitBorrowed(canvas))
        nativeGraphics = std::move(native);
    lastResult = nativeGraphics ? Ok : OutOfMemory;
}

TGPGraphics::TGPGraphics(TGPImage *image)
{
    lastResult = Ok;
    if (!image)
        return;
    QPaintDevice *target = image->PaintTarget();
    auto native = std::make_unique<TGraphicsNative>();
    if (target && native->Init(target, nullptr)) {
        native->Image = image;
        if (image->HorizontalResolution() > 0 && image->VerticalResolution() > 0) {
            native->DpiX = image->HorizontalResolution();
            native->DpiY = image->VerticalResolution();
        }
        nativeGraphics = std::move(native);
    } else {
        lastResult = OutOfMemory;
    }
}

TGPGraphics::TGPGraphics(std::unique_ptr<TGraphicsNative> native, Status status)
    : nativeGraphics(std::move(native))
{
    lastResult = status;
}

TGPGraphics::~TGPGraphics() = default;

std::unique_ptr<TGPGraphics> TGPGraphics::FromHDC(QPaintDevice *hdc)
{
    return std::make_unique<TGPGraphics>(hdc);
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromHDC(QPaintDevice *hdc, QPaintDevice *hdevice)
{
    return std::make_unique<TGPGraphics>(hdc, hdevice);
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromHWND(QPaintDevice *hwnd, bool icm)
{
    return std::make_unique<TGPGraphics>(hwnd, icm);
}

std::unique_ptr<TGPGraphics> TGPGraphics::FromImage(TGPImage *image)
{
    return std::make_unique<TGPGraphics>(image);
}

Status TGPGraphics::CheckNative() const
{
    return nativeGraphics ? Ok : InvalidParameter;
}

void TGPGraphics::Flush(FlushIntention intention)
{
    // The raster painter writes straight into its device; nothing is queued.
    Q_UNUSED(intention);
}

QPainter *TGPGraphics::GetHDC()
{
    if (SetStatus(CheckNative()) != Ok)
        return nullptr;
    TGraphicsNative &native = *nativeGraphics;
    if (native.ClipDirty)
        native.ApplyClip();
    native.Painter->save();
    ++native.HdcDepth;
    native.Painter->setTransform(native.Base);
    native.Painter->setRenderHint(QPainter::Antialiasing, false);
    native.Painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return native.Painter;
}

void TGPGraphics::ReleaseHDC(QPainter *hdc)
{
    if (SetStatus(CheckNative()) != Ok)
        return;
    TGraphicsNative &native = *nativeGraphics;
    if (hdc != native.Painter || native.HdcDepth == 0) {
        SetStatus(InvalidParameter);
        return;
    }
    native.Painter->restore();
    --native.HdcDepth;
    native.ClipDirty = true;
}

std::vector<ARGB> TGPGraphics::GetHalftonePalette()
{
    static const ARGB StandardColors[16]
        = {0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080,
           0xFF008080, 0xFFC0C0C0, 0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00,
           0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    std::vector<ARGB> palette(std::begin(StandardColors), std::end(StandardColors));
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(MakeGPColor(uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51)));
    return palette;
}

// ---- State, modes and units ----

Status TGPGraphics::SetRenderingOrigin(int32_t x, int32_t y)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    nativeGraphics->State.RenderingOrigin = QPoint(x, y);
    return Ok;
}

Status TGPGraphics::GetRenderingOrigin(int32_t &x, int32_t &y)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    x = nativeGraphics->State.RenderingOrigin.x();
    y = nativeGraphics->State.RenderingOrigin.y();
    return Ok;
}

Status TGPGraphics::SetCompositingMode(CompositingMode compositingMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (compositingMode != CompositingModeSourceOver
        && compositingMode != CompositingModeSourceCopy)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.Compositing = compositingMode;
    return Ok;
}

CompositingMode TGPGraphics::GetCompositingMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return CompositingModeSourceOver;
    return nativeGraphics->State.Compositing;
}

Status TGPGraphics::SetCompositingQuality(int32_t compositingQuality)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (compositingQuality < CompositingQualityDefault
        || compositingQuality > CompositingQualityAssumeLinear)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.CompositingQuality_ = compositingQuality;
    return Ok;
}

int32_t TGPGraphics::GetCompositingQuality()
{
    if (SetStatus(CheckNative()) != Ok)
        return CompositingQualityInvalid;
    return nativeGraphics->State.CompositingQuality_;
}

Status TGPGraphics::SetTextRenderingHint(TextRenderingHint newMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (newMode < TextRenderingHintSystemDefault || newMode > TextRenderingHintClearTypeGridFit)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.TextHint = newMode;
    return Ok;
}

TextRenderingHint TGPGraphics::GetTextRenderingHint()
{
    if (SetStatus(CheckNative()) != Ok)
        return TextRenderingHintSystemDefault;
    return nativeGraphics->State.TextHint;
}

Status TGPGraphics::SetTextContrast(uint32_t contrast)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (contrast > 12)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.TextContrast = contrast;
    return Ok;
}

uint32_t TGPGraphics::GetTextContrast()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    return nativeGraphics->State.TextContrast;
}

Status TGPGraphics::SetInterpolationMode(int32_t interpolationMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (interpolationMode < InterpolationModeDefault
        || interpolationMode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    // The quality names stand for concrete modes, and the getter reports those.
    if (interpolationMode == InterpolationModeDefault
        || interpolationMode == InterpolationModeLowQuality)
        interpolationMode = InterpolationModeBilinear;
    else if (interpolationMode == InterpolationModeHighQuality)
        interpolationMode = InterpolationModeHighQualityBicubic;
    nativeGraphics->State.Interpolation = interpolationMode;
    return Ok;
}

int32_t TGPGraphics::GetInterpolationMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return InterpolationModeInvalid;
    return nativeGraphics->State.Interpolation;
}

Status TGPGraphics::SetSmoothingMode(int32_t smoothingMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (smoothingMode < SmoothingModeDefault || smoothingMode > SmoothingModeAntiAlias)
        return SetStatus(InvalidParameter);
    // Default and high speed mean no anti-aliasing, high quality means anti-aliasing; the
    // getter reports what is in effect.
    if (smoothingMode == SmoothingModeDefault || smoothingMode == SmoothingModeHighSpeed)
        smoothingMode = SmoothingModeNone;
    else if (smoothingMode == SmoothingModeHighQuality)
        smoothingMode = SmoothingModeAntiAlias;
    nativeGraphics->State.Smoothing = smoothingMode;
    return Ok;
}

int32_t TGPGraphics::GetSmoothingMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return SmoothingModeInvalid;
    return nativeGraphics->State.Smoothing;
}

Status TGPGraphics::SetPixelOffsetMode(int32_t pixelOffsetMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (pixelOffsetMode < PixelOffsetModeDefault || pixelOffsetMode > PixelOffsetModeHalf)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.PixelOffset = pixelOffsetMode;
    nativeGraphics->ClipDirty = true;
    return Ok;
}

int32_t TGPGraphics::GetPixelOffsetMode()
{
    if (SetStatus(CheckNative()) != Ok)
        return PixelOffsetModeInvalid;
    return nativeGraphics->State.PixelOffset;
}

Status TGPGraphics::SetPageUnit(Unit_ unit)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (unit <= UnitWorld || unit > UnitMillimeter)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.PageUnit = unit;
    return Ok;
}

Unit_ TGPGraphics::GetPageUnit()
{
    if (SetStatus(CheckNative()) != Ok)
        return UnitWorld;
    return nativeGraphics->State.PageUnit;
}

Status TGPGraphics::SetPageScale(float scale)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!(scale > 0.0f) || !std::isfinite(scale))
        return SetStatus(InvalidParameter);
    nativeGraphics->State.PageScale = scale;
    return Ok;
}

float TGPGraphics::GetPageScale()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0.0f;
    return nativeGraphics->State.PageScale;
}

float TGPGraphics::GetDpiX()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0.0f;
    return float(nativeGraphics->DpiX);
}

float TGPGraphics::GetDpiY()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0.0f;
    return float(nativeGraphics->DpiY);
}

bool TGPGraphics::IsPrinter()
{
    return SetStatus(CheckNative()) == Ok && nativeGraphics->Printer;
}

Status TGPGraphics::GetNearestColor(ARGB &color)
{
    // Every device drawn on here holds 32-bit colours, so every colour is its own nearest.
    return SetStatus(CheckNative());
}

GraphicsState TGPGraphics::Save()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    TGraphicsNative &native = *nativeGraphics;
    const uint32_t token = native.NextToken++;
    native.Stack.push_back(TGraphicsSaved {token, false, native.State});
    return token;
}

Status TGPGraphics::Restore(GraphicsState gstate)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    for (size_t i = native.Stack.size(); i-- > 0;) {
        if (native.Stack[i].Token == gstate && !native.Stack[i].IsContainer) {
            native.State = native.Stack[i].State;
            native.Stack.resize(i);
            native.ClipDirty = true;
            break;
        }
    }
    return Ok;
}

GraphicsContainer
TGPGraphics::BeginContainer(const TGPRectF &dstrect, const TGPRectF &srcrect, Unit_ unit)
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    if (unit <= UnitWorld || unit > UnitMillimeter || srcrect.Width == 0 || srcrect.Height == 0) {
        SetStatus(InvalidParameter);
        return 0;
    }
    TGraphicsNative &native = *nativeGraphics;
    const QTransform outerWorldToDevice = native.WorldToDevice();
    const std::optional<QPainterPath> visible = native.EffectiveClip();
    const uint32_t token = native.NextToken++;
    native.Stack.push_back(TGraphicsSaved {token, true, native.State});

    const QTransform srcToDst = QTransform::fromTranslate(-srcrect.X, -srcrect.Y)
        * QTransform::fromScale(dstrect.Width / srcrect.Width, dstrect.Height / srcrect.Height)
        * QTransform::fromTranslate(dstrect.X, dstrect.Y);
    TGraphicsStateData &state = native.State;
    state.PageUnit = unit;
    state.PageScale = 1.0f;
    state.World = QTransform();
    state.Clip.reset();
    state.ContainerClip = visible;
    state.ResetQuality();
    state.Container = native.PageTransform().inverted() * srcToDst * outerWorldToDevice;
    native.ClipDirty = true;
    return token;
}

GraphicsContainer
TGPGraphics::BeginContainer(const TGPRect &dstrect, const TGPRect &srcrect, Unit_ unit)
{
    return BeginContainer(GPRectToGPRectF(dstrect), GPRectToGPRectF(srcrect), unit);
}

GraphicsContainer
TGPGraphics::BeginContainer(const IRectF &dstrect, const IRectF &srcrect, Unit_ unit)
{
    if (!dstrect || !srcrect) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return BeginContainer(dstrect->GetGPRectF(), srcrect->GetGPRectF(), unit);
}

GraphicsContainer TGPGraphics::BeginContainer()
{
    if (SetStatus(CheckNative()) != Ok)
        return 0;
    TGraphicsNative &native = *nativeGraphics;
    const QTransform outerWorldToDevice = native.WorldToDevice();
    const std::optional<QPainterPath> visible = native.EffectiveClip();
    const uint32_t token = native.NextToken++;
    native.Stack.push_back(TGraphicsSaved {token, true, native.State});

    // The container's world units are the outer world units; page unit and scale stay.
    TGraphicsStateData &state = native.State;
    state.World = QTransform();
    state.Clip.reset();
    state.ContainerClip = visible;
    state.ResetQuality();
    state.Container = native.PageTransform().inverted() * outerWorldToDevice;
    native.ClipDirty = true;
    return token;
}

Status TGPGraphics::EndContainer(GraphicsContainer state)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    for (size_t i = native.Stack.size(); i-- > 0;) {
        if (native.Stack[i].Token == state && native.Stack[i].IsContainer) {
            native.State = native.Stack[i].State;
            native.Stack.resize(i);
            native.ClipDirty = true;
            break;
        }
    }
    return Ok;
}

Status TGPGraphics::AddMetafileComment(const uint8_t *data, uint32_t sizeData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!data || sizeData == 0)
        return SetStatus(InvalidParameter);
    // Recorded metafiles are kept in a form without comment records; on other surfaces a
    // comment has nowhere to go and is dropped, as the platform does.
    if (nativeGraphics->Image && nativeGraphics->Image->GetType() == ImageTypeMetafile)
        return SetStatus(NotImplemented);
    return Ok;
}

// ---- Transforms ----

Status TGPGraphics::SetTransform(const TGPMatrix *matrix)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!matrix)
        return SetStatus(InvalidParameter);
    nativeGraphics->State.World = matrix->NativeTransform();
    return Ok;
}

Status TGPGraphics::GetTransform(TGPMatrix *matrix)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!matrix)
        return SetStatus(InvalidParameter);
    const QTransform &world = nativeGraphics->State.World;
    return SetStatus(matrix->SetElements(float(world.m11()), float(world.m12()), float(world.m21()),
                                         float(world.m22()), float(world.dx()), float(world.dy())));
}

Status TGPGraphics::ResetTransform()
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    nativeGraphics->State.World = QTransform();
    return Ok;
}

namespace {

Status Combine(QTransform &world, const QTransform &operation, MatrixOrder order)
{
    if (order == MatrixOrderPrepend)
        world = operation * world;
    else if (order == MatrixOrderAppend)
        world = world * operation;
    else
        return InvalidParameter;
    return Ok;
}

} // namespace

Status TGPGraphics::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!matrix)
        return SetStatus(InvalidParameter);
    return SetStatus(Combine(nativeGraphics->State.World, matrix->NativeTransform(), order));
}

Status TGPGraphics::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return SetStatus(
        Combine(nativeGraphics->State.World, QTransform::fromTranslate(dx, dy), order));
}

Status TGPGraphics::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return SetStatus(Combine(nativeGraphics->State.World, QTransform::fromScale(sx, sy), order));
}

Status TGPGraphics::RotateTransform(float angle, MatrixOrder order)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return SetStatus(Combine(nativeGraphics->State.World, QTransform().rotate(angle), order));
}

namespace {

bool SpaceToDevice(const TGPGraphics::TGraphicsNative &native,
                   CoordinateSpace space,
                   QTransform &transform)
{
    switch (space) {
    case CoordinateSpaceWorld:
        transform = native.WorldToDevice();
        return true;
    case CoordinateSpacePage:
        transform = native.PageToDevice();
        return true;
    case CoordinateSpaceDevice:
        transform = QTransform();
        return true;
    }
    return false;
}

} // namespace

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace,
                                    CoordinateSpace srcSpace,
                                    TGPPointF *points,
                                    int32_t count)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    QTransform fromSource;
    QTransform fromDest;
    if (!points || count <= 0 || !SpaceToDevice(*nativeGraphics, srcSpace, fromSource)
        || !SpaceToDevice(*nativeGraphics, destSpace, fromDest))
        return SetStatus(InvalidParameter);
    if (destSpace == srcSpace)
        return Ok;
    bool invertible = false;
    const QTransform toDest = fromDest.inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    const QTransform transform = fromSource * toDest;
    for (int32_t i = 0; i < count; ++i) {
        const QPointF mapped = transform.map(QPointF(points[i].X, points[i].Y));
        points[i] = TGPPointF {float(mapped.x()), float(mapped.y())};
    }
    return Ok;
}

Status TGPGraphics::TransformPoints(CoordinateSpace destSpace,
                                    CoordinateSpace srcSpace,
                                    TGPPoint *points,
                                    int32_t count)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<TGPPointF> floats(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        floats[size_t(i)] = GPPointToPointF(points[i]);
    const Status status = TransformPoints(destSpace, srcSpace, floats.data(), count);
    if (status == Ok)
        for (int32_t i = 0; i < count; ++i)
            points[i] = GPPointFToGPPoint(floats[size_t(i)]);
    return status;
}

// ---- Clipping ----

Status
TGPGraphics::CombineDeviceClip(const QPainterPath &deviceArea, bool infinite, CombineMode mode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    std::optional<QPainterPath> &clip = native.State.Clip;
    const QPainterPath current = clip ? *clip : InfinitePath();
    const QPainterPath area = infinite ? InfinitePath() : deviceArea;
    switch (mode) {
    case CombineModeReplace:
        clip = infinite ? std::nullopt : std::optional<QPainterPath>(area);
        break;
    case CombineModeIntersect:
        if (!infinite)
            clip = clip ? clip->intersected(area) : area;
        break;
    case CombineModeUnion:
        if (infinite || !clip)
            clip.reset();
        else
            clip = clip->united(area);
        break;
    case CombineModeXor:
        clip = current.subtracted(area).united(area.subtracted(current));
        break;
    case CombineModeExclude:
        clip = current.subtracted(area);
        break;
    case CombineModeComplement:
        clip = area.subtracted(current);
        break;
    default:
        return SetStatus(InvalidParameter);
    }
    native.ClipDirty = true;
    return Ok;
}

Status TGPGraphics::SetClip(const TGPGraphics *g, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!g || !g->nativeGraphics)
        return SetStatus(InvalidParameter);
    const std::optional<QPainterPath> &other = g->nativeGraphics->State.Clip;
    return CombineDeviceClip(other ? *other : QPainterPath(), !other.has_value(), combineMode);
}

Status TGPGraphics::SetClip(const TGPRectF &rect, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return CombineDeviceClip(
        PolygonPath(nativeGraphics->WorldToDevice(), ToQRectF(rect).normalized()), false,
        combineMode);
}

Status TGPGraphics::SetClip(const IRectF &rect, CombineMode combineMode)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return SetClip(TGPRectF {rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()},
                   combineMode);
}

Status TGPGraphics::SetClip(const TGPRect &rect, CombineMode combineMode)
{
    return SetClip(GPRectToGPRectF(rect), combineMode);
}

Status TGPGraphics::SetClip(const TGPGraphicsPath *path, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!path)
        return SetStatus(InvalidParameter);
    return CombineDeviceClip(nativeGraphics->WorldToDevice().map(path->ToPainterPath()), false,
                             combineMode);
}

Status TGPGraphics::SetClip(const TGPRegion *region, CombineMode combineMode)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!region || !region->HasNativeRegion())
        return SetStatus(InvalidParameter);
    if (region->IsInfiniteRegion())
        return CombineDeviceClip(QPainterPath(), true, combineMode);
    return CombineDeviceClip(nativeGraphics->WorldToDevice().map(region->ToPainterPath()), false,
                             combineMode);
}

Status TGPGraphics::SetClip(const QRegion &hRgn, CombineMode combineMode)
{
    QPainterPath area;
    area.addRegion(hRgn);
    return CombineDeviceClip(area, false, combineMode);
}

Status TGPGraphics::IntersectClip(const TGPRectF &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const IRectF &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRect &rect)
{
    return SetClip(rect, CombineModeIntersect);
}

Status TGPGraphics::IntersectClip(const TGPRegion *region)
{
    return SetClip(region, CombineModeIntersect);
}

Status TGPGraphics::ExcludeClip(const TGPRectF &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const IRectF &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRect &rect)
{
    return SetClip(rect, CombineModeExclude);
}

Status TGPGraphics::ExcludeClip(const TGPRegion *region)
{
    return SetClip(region, CombineModeExclude);
}

Status TGPGraphics::ResetClip()
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    nativeGraphics->State.Clip.reset();
    nativeGraphics->ClipDirty = true;
    return Ok;
}

Status TGPGraphics::TranslateClip(float dx, float dy)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    if (native.State.Clip) {
        const QTransform toDevice = native.WorldToDevice();
        const QPointF delta = toDevice.map(QPointF(dx, dy)) - toDevice.map(QPointF(0, 0));
        native.State.Clip->translate(delta);
        native.ClipDirty = true;
    }
    return Ok;
}

Status TGPGraphics::TranslateClip(int32_t dx, int32_t dy)
{
    return TranslateClip(float(dx), float(dy));
}

Status TGPGraphics::GetClip(TGPRegion *region)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!region)
        return SetStatus(InvalidParameter);
    TGraphicsNative &native = *nativeGraphics;
    Status status = region->MakeInfinite();
    if (status != Ok || !native.State.Clip)
        return SetStatus(status);
    bool invertible = false;
    const QTransform toWorld = native.WorldToDevice().inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    const QPainterPath worldClip = toWorld.map(*native.State.Clip);
    TGPGraphicsPath path(worldClip.fillRule() == Qt::WindingFill ? FillModeWinding
                                                                 : FillModeAlternate);
    path.AppendPainterPath(worldClip);
    status = region->Intersect(&path);
    return SetStatus(status);
}

Status TGPGraphics::GetClipBounds(TGPRectF &rect)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    bool invertible = false;
    const QTransform toWorld = native.WorldToDevice().inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    QRectF bounds = native.State.Clip ? toWorld.map(*native.State.Clip).boundingRect()
                                      : toWorld.mapRect(InfiniteRect);
    if (bounds.isEmpty())
        bounds = QRectF();
    rect = ToGPRectF(bounds);
    return Ok;
}

Status TGPGraphics::GetClipBounds(IRectF &rect)
{
    rect.reset();
    TGPRectF bounds;
    const Status status = GetClipBounds(bounds);
    if (status == Ok)
        rect = TRectF::Create(bounds);
    return status;
}

Status TGPGraphics::GetClipBounds(TGPRect &rect)
{
    TGPRectF bounds;
    const Status status = GetClipBounds(bounds);
    if (status == Ok)
        rect = GPRectFToGPRect(bounds);
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRectF &rect)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    bool invertible = false;
    const QTransform toWorld = native.WorldToDevice().inverted(&invertible);
    if (!invertible)
        return SetStatus(InvalidParameter);
    const QPainterPath visible = native.VisibleArea();
    if (AreaIsEmpty(visible)) {
        rect = TGPRectF {};
        return Ok;
    }
    rect = ToGPRectF(toWorld.map(visible).boundingRect());
    return Ok;
}

Status TGPGraphics::GetVisibleClipBounds(IRectF &rect)
{
    rect.reset();
    TGPRectF bounds;
    const Status status = GetVisibleClipBounds(bounds);
    if (status == Ok)
        rect = TRectF::Create(bounds);
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TGPRect &rect)
{
    TGPRectF bounds;
    const Status status = GetVisibleClipBounds(bounds);
    if (status == Ok)
        rect = GPRectFToGPRect(bounds);
    return status;
}

Status TGPGraphics::GetVisibleClipBounds(TRect &rect)
{
    TGPRect bounds;
    const Status status = GetVisibleClipBounds(bounds);
    if (status == Ok)
        rect = GPRectToRect(bounds);
    return status;
}

bool TGPGraphics::IsClipEmpty()
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    const std::optional<QPainterPath> &clip = nativeGraphics->State.Clip;
    return clip && AreaIsEmpty(*clip);
}

bool TGPGraphics::IsVisibleClipEmpty()
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    return AreaIsEmpty(nativeGraphics->VisibleArea());
}

bool TGPGraphics::IsVisible(float x, float y)
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    TGraphicsNative &native = *nativeGraphics;
    // The pixel whose centre is nearest decides.
    const QPointF device = native.WorldToDevice().map(QPointF(x, y));
    const QPointF pixel(std::floor(device.x() + 0.5), std::floor(device.y() + 0.5));
    if (!AreaContains(RectPath(native.DeviceBounds), pixel))
        return false;
    const std::optional<QPainterPath> clip = native.EffectiveClip();
    return !clip || AreaContains(*clip, pixel);
}

bool TGPGraphics::IsVisible(const TGPPointF &point)
{
    return IsVisible(point.X, point.Y);
}

bool TGPGraphics::IsVisible(int32_t x, int32_t y)
{
    return IsVisible(float(x), float(y));
}

bool TGPGraphics::IsVisible(const TGPPoint &point)
{
    return IsVisible(float(point.X), float(point.Y));
}

bool TGPGraphics::IsVisible(float x, float y, float width, float height)
{
    if (SetStatus(CheckNative()) != Ok)
        return false;
    TGraphicsNative &native = *nativeGraphics;
    const QPainterPath area
        = PolygonPath(native.WorldToDevice(), QRectF(x, y, width, height).normalized());
    const QPainterPath visible = native.VisibleArea();
    return !AreaIsEmpty(visible) && !AreaIsEmpty(area.intersected(visible));
}

bool TGPGraphics::IsVisible(const TGPRectF &rect)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height);
}

bool TGPGraphics::IsVisible(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return IsVisible(float(x), float(y), float(width), float(height));
}

bool TGPGraphics::IsVisible(const TGPRect &rect)
{
    return IsVisible(float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height));
}

bool TGPGraphics::IsVisible(const IRectF &rect)
{
    if (!rect) {
        SetStatus(InvalidParameter);
        return false;
    }
    return IsVisible(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

// ---- Drawing support ----

QTransform TGPGraphics::WorldToDeviceTransform() const
{
    return nativeGraphics ? nativeGraphics->WorldToDevice() : QTransform();
}

QPainterPath TGPGraphics::DeviceClipPath() const
{
    if (!nativeGraphics)
        return InfinitePath();
    const std::optional<QPainterPath> clip = nativeGraphics->EffectiveClip();
    return clip ? *clip : InfinitePath();
}

QPaintDevice *TGPGraphics::NativeDevice() const
{
    return nativeGraphics ? nativeGraphics->Device : nullptr;
}

float TGPGraphics::DeviceDpiX() const
{
    return nativeGraphics ? float(nativeGraphics->DpiX) : 0.0f;
}

float TGPGraphics::DeviceDpiY() const
{
    return nativeGraphics ? float(nativeGraphics->DpiY) : 0.0f;
}

Status TGPGraphics::FillPainterPath(const TGPBrush *brush, const QPainterPath &worldPath)
{
    TGraphicsNative &native = *nativeGraphics;
    if (worldPath.isEmpty())
        return Ok;
    QPainterPath area = worldPath;
    QPainterPath paintArea;
    if (brush->PaintArea(paintArea))
        area = area.intersected(paintArea);
    const QTransform transform = native.WorldToPainter();
    native.Prepare(transform);
    native.Painter->fillPath(area, native.MakeBrush(*brush, transform));
    return Ok;
}

Status
TGPGraphics::DrawBuiltPath(const TGPPen *pen, const TGPGraphicsPath &path, Status buildStatus)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!pen || !pen->NativePen())
        return SetStatus(InvalidParameter);
    if (buildStatus != Ok)
        return SetStatus(buildStatus);
    TGraphicsNative &native = *nativeGraphics;
    if (path.PathPoints().empty())
        return Ok;
    const TGPBrush *brush = pen->PenBrush();
    if (!brush)
        return SetStatus(InvalidParameter);
    const QTransform transform = native.WorldToPainter();
    if (pen->IsHairline(native.WorldToDevice())) {
        native.Prepare(transform);
        QPen hairline = pen->HairlineQPen(transform);
        if (brush->GetType() == BrushTypeHatchFill)
            native.Painter->setBrushOrigin(
                HatchBrushOrigin(transform, native.State.RenderingOrigin));
        native.Painter->strokePath(path.ToPainterPath(), hairline);
        return Ok;
    }
    QPainterPath outline = pen->StrokeOutline(path.PathPoints(), path.PathTypes());
    outline.setFillRule(Qt::WindingFill);
    return FillPainterPath(brush, outline);
}

Status
TGPGraphics::FillBuiltPath(const TGPBrush *brush, const TGPGraphicsPath &path, Status buildStatus)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    if (buildStatus != Ok)
        return SetStatus(buildStatus);
    return SetStatus(FillPainterPath(brush, path.ToPainterPath()));
}

// ---- Outlines ----

Status TGPGraphics::DrawLine(const TGPPen *pen, float x1, float y1, float x2, float y2)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddLine(x1, y1, x2, y2));
}

Status TGPGraphics::DrawLine(const TGPPen *pen, const TGPPointF &pt1, const TGPPointF &pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLine(const TGPPen *pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddLine(x1, y1, x2, y2));
}

Status TGPGraphics::DrawLine(const TGPPen *pen, const TGPPoint &pt1, const TGPPoint &pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLine(const TGPPen *pen, const TPoint &pt1, const TPoint &pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphics::DrawLines(const TGPPen *pen, const TGPPointF *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddLines(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawLines(const TGPPen *pen, const TGPPoint *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddLines(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawLinesF(const TGPPen *pen, const std::vector<TGPPointF> &points)
{
    return DrawLines(pen, points.data(), int32_t(points.size()));
}

Status TGPGraphics::DrawArc(const TGPPen *pen,
                            float x,
                            float y,
                            float width,
                            float height,
                            float startAngle,
                            float sweepAngle)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddArc(x, y, width, height, startAngle, sweepAngle));
}

Status
TGPGraphics::DrawArc(const TGPPen *pen, const TGPRectF &rect, float startAngle, float sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status
TGPGraphics::DrawArc(const TGPPen *pen, const IRectF &rect, float startAngle, float sweepAngle)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawArc(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle,
                   sweepAngle);
}

Status TGPGraphics::DrawArc(const TGPPen *pen,
                            int32_t x,
                            int32_t y,
                            int32_t width,
                            int32_t height,
                            float startAngle,
                            float sweepAngle)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddArc(x, y, width, height, startAngle, sweepAngle));
}

Status
TGPGraphics::DrawArc(const TGPPen *pen, const TGPRect &rect, float startAngle, float sweepAngle)
{
    return DrawArc(pen, rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphics::DrawBezier(const TGPPen *pen,
                               float x1,
                               float y1,
                               float x2,
                               float y2,
                               float x3,
                               float y3,
                               float x4,
                               float y4)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddBezier(x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphics::DrawBezier(const TGPPen *pen,
                               const TGPPointF &pt1,
                               const TGPPointF &pt2,
                               const TGPPointF &pt3,
                               const TGPPointF &pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphics::DrawBezier(const TGPPen *pen,
                               int32_t x1,
                               int32_t y1,
                               int32_t x2,
                               int32_t y2,
                               int32_t x3,
                               int32_t y3,
                               int32_t x4,
                               int32_t y4)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddBezier(x1, y1, x2, y2, x3, y3, x4, y4));
}

Status TGPGraphics::DrawBezier(const TGPPen *pen,
                               const TGPPoint &pt1,
                               const TGPPoint &pt2,
                               const TGPPoint &pt3,
                               const TGPPoint &pt4)
{
    return DrawBezier(pen, pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphics::DrawBeziers(const TGPPen *pen, const TGPPointF *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddBeziers(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawBeziers(const TGPPen *pen, const TGPPoint *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddBeziers(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawBeziers(const TGPPen *pen, const std::vector<TGPPointF> &points)
{
    return DrawBeziers(pen, points.data(), int32_t(points.size()));
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const TGPRectF &rect)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddRectangle(rect));
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, float x, float y, float width, float height)
{
    return DrawRectangle(pen, TGPRectF {x, y, width, height});
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const TGPRect &rect)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddRectangle(rect));
}

Status
TGPGraphics::DrawRectangle(const TGPPen *pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return DrawRectangle(pen, TGPRect {x, y, width, height});
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const IRectF &rect)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawRectangle(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const TRect &rect)
{
    return DrawRectangle(pen, RectToGPRect(rect));
}

Status TGPGraphics::DrawRectangles(const TGPPen *pen, const TGPRectF *rects, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         rects && count > 0 ? path.AddRectangles(rects, count) : InvalidParameter);
}

Status TGPGraphics::DrawRectangles(const TGPPen *pen, const TGPRect *rects, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         rects && count > 0 ? path.AddRectangles(rects, count) : InvalidParameter);
}

Status
TGPGraphics::DrawRoundRect(const TGPPen *Pen, const TGPRectF &Rect, float RoundW, float RoundH)
{
    const float X = Rect.X;
    const float Y = Rect.Y;
    const float Right = X + Rect.Width;
    const float Bottom = Y + Rect.Height;
    const float L = X + RoundW;
    const float R = Right - RoundW;
    const float M = (L + R) / 2;
    const float boxW = 2 * RoundW;
    const float boxH = 2 * RoundH;
    DrawLine(Pen, M, Bottom, L, Bottom);
    DrawArc(Pen, X, Bottom - boxH, boxW, boxH, 90, 90);
    DrawLine(Pen, X, Bottom - RoundH, X, Y + RoundH);
    DrawArc(Pen, X, Y, boxW, boxH, 180, 90);
    DrawLine(Pen, L, Y, R, Y);
    DrawArc(Pen, Right - boxW, Y, boxW, boxH, 270, 90);
    DrawLine(Pen, Right, Y + RoundH, Right, Bottom - RoundH);
    DrawArc(Pen, Right - boxW, Bottom - boxH, boxW, boxH, 0, 90);
    return DrawLine(Pen, R, Bottom, M, Bottom);
}

Status TGPGraphics::DrawRoundRect(const TGPPen *Pen, const IRectF &Rect, float RoundW, float RoundH)
{
    if (!Rect)
        return SetStatus(InvalidParameter);
    return DrawRoundRect(Pen, Rect->GetGPRectF(), RoundW, RoundH);
}

Status
TGPGraphics::DrawRoundRect(const TGPPen *Pen, const TGPRect &Rect, int32_t RoundW, int32_t RoundH)
{
    return DrawRoundRect(Pen, GPRectToGPRectF(Rect), float(RoundW), float(RoundH));
}

Status
TGPGraphics::DrawRoundRect(const TGPPen *Pen, const TRect &Rect, int32_t RoundW, int32_t RoundH)
{
    return DrawRoundRect(Pen, RectToGPRectF(Rect), float(RoundW), float(RoundH));
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, const TGPRectF &rect)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddEllipse(rect));
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, float x, float y, float width, float height)
{
    return DrawEllipse(pen, TGPRectF {x, y, width, height});
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, const TGPRect &rect)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddEllipse(rect));
}

Status
TGPGraphics::DrawEllipse(const TGPPen *pen, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return DrawEllipse(pen, TGPRect {x, y, width, height});
}

Status TGPGraphics::DrawEllipse(const TGPPen *pen, const IRectF &rect)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawEllipse(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status
TGPGraphics::DrawPie(const TGPPen *pen, const TGPRectF &rect, float startAngle, float sweepAngle)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddPie(rect, startAngle, sweepAngle));
}

Status TGPGraphics::DrawPie(const TGPPen *pen,
                            float x,
                            float y,
                            float width,
                            float height,
                            float startAngle,
                            float sweepAngle)
{
    return DrawPie(pen, TGPRectF {x, y, width, height}, startAngle, sweepAngle);
}

Status
TGPGraphics::DrawPie(const TGPPen *pen, const TGPRect &rect, float startAngle, float sweepAngle)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path, path.AddPie(rect, startAngle, sweepAngle));
}

Status TGPGraphics::DrawPie(const TGPPen *pen,
                            int32_t x,
                            int32_t y,
                            int32_t width,
                            int32_t height,
                            float startAngle,
                            float sweepAngle)
{
    return DrawPie(pen, TGPRect {x, y, width, height}, startAngle, sweepAngle);
}

Status
TGPGraphics::DrawPie(const TGPPen *pen, const IRectF &rect, float startAngle, float sweepAngle)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawPie(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle,
                   sweepAngle);
}

Status TGPGraphics::DrawPolygon(const TGPPen *pen, const TGPPointF *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddPolygon(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawPolygon(const TGPPen *pen, const TGPPoint *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddPolygon(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawPolygonF(const TGPPen *pen, const std::vector<TGPPointF> &points)
{
    return DrawPolygon(pen, points.data(), int32_t(points.size()));
}

Status TGPGraphics::DrawPolygonI(const TGPPen *pen, const std::vector<TPoint> &points)
{
    const std::vector<TGPPoint> converted = ToGPPoints(points);
    return DrawPolygon(pen, converted.data(), int32_t(converted.size()));
}

Status TGPGraphics::DrawPath(const TGPPen *pen, const TGPGraphicsPath *path)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!path || !pen)
        return SetStatus(InvalidParameter);
    return DrawBuiltPath(pen, *path, path->HasNativePath() ? Ok : InvalidParameter);
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPointF *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddCurve(points, count) : InvalidParameter);
}

Status
TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPointF *points, int32_t count, float tension)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(
        pen, path, points && count > 0 ? path.AddCurve(points, count, tension) : InvalidParameter);
}

Status TGPGraphics::DrawCurve(const TGPPen *pen,
                              const TGPPointF *points,
                              int32_t count,
                              int32_t offset,
                              int32_t numberOfSegments,
                              float tension)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0
                             ? path.AddCurve(points, count, offset, numberOfSegments, tension)
                             : InvalidParameter);
}

Status TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPoint *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddCurve(points, count) : InvalidParameter);
}

Status
TGPGraphics::DrawCurve(const TGPPen *pen, const TGPPoint *points, int32_t count, float tension)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(
        pen, path, points && count > 0 ? path.AddCurve(points, count, tension) : InvalidParameter);
}

Status TGPGraphics::DrawCurve(const TGPPen *pen,
                              const TGPPoint *points,
                              int32_t count,
                              int32_t offset,
                              int32_t numberOfSegments,
                              float tension)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0
                             ? path.AddCurve(points, count, offset, numberOfSegments, tension)
                             : InvalidParameter);
}

Status TGPGraphics::DrawCurveF(const TGPPen *pen, const std::vector<TGPPointF> &points)
{
    return DrawCurve(pen, points.data(), int32_t(points.size()));
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(
        pen, path, points && count > 0 ? path.AddClosedCurve(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen,
                                    const TGPPointF *points,
                                    int32_t count,
                                    float tension)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddClosedCurve(points, count, tension)
                                             : InvalidParameter);
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen, const TGPPoint *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(
        pen, path, points && count > 0 ? path.AddClosedCurve(points, count) : InvalidParameter);
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen,
                                    const TGPPoint *points,
                                    int32_t count,
                                    float tension)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(pen, path,
                         points && count > 0 ? path.AddClosedCurve(points, count, tension)
                                             : InvalidParameter);
}

// ---- Fills ----

Status TGPGraphics::Clear(ARGB color)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    // Whole pixels of the drawing area, within the clip.
    native.Prepare(native.Base);
    native.Painter->setRenderHint(QPainter::Antialiasing, false);
    native.Painter->setCompositionMode(QPainter::CompositionMode_Source);
    native.Painter->fillRect(native.DeviceBounds, QColor::fromRgba(color));
    return Ok;
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const TGPRectF &rect)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path, path.AddRectangle(rect));
}

Status
TGPGraphics::FillRectangle(const TGPBrush *brush, float x, float y, float width, float height)
{
    return FillRectangle(brush, TGPRectF {x, y, width, height});
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const TGPRect &rect)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path, path.AddRectangle(rect));
}

Status TGPGraphics::FillRectangle(
    const TGPBrush *brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return FillRectangle(brush, TGPRect {x, y, width, height});
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const IRectF &rect)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return FillRectangle(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const TRect &rect)
{
    return FillRectangle(brush, RectToGPRect(rect));
}

Status TGPGraphics::FillRectangles(const TGPBrush *brush, const TGPRectF *rects, int32_t count)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path,
                         rects && count > 0 ? path.AddRectangles(rects, count) : InvalidParameter);
}

Status TGPGraphics::FillRectangles(const TGPBrush *brush, const TGPRect *rects, int32_t count)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path,
                         rects && count > 0 ? path.AddRectangles(rects, count) : InvalidParameter);
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush, const TGPPointF *points, int32_t count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush,
                                const TGPPointF *points,
                                int32_t count,
                                FillMode fillMode)
{
    TGPGraphicsPath path(fillMode);
    return FillBuiltPath(brush, path,
                         points && count > 0 ? path.AddPolygon(points, count) : InvalidParameter);
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush, const TGPPoint *points, int32_t count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush,
                                const TGPPoint *points,
                                int32_t count,
                                FillMode fillMode)
{
    TGPGraphicsPath path(fillMode);
    return FillBuiltPath(brush, path,
                         points && count > 0 ? path.AddPolygon(points, count) : InvalidParameter);
}

Status TGPGraphics::FillPolygonF(const TGPBrush *brush,
                                 const std::vector<TGPPointF> &points,
                                 FillMode fillMode)
{
    return FillPolygon(brush, points.data(), int32_t(points.size()), fillMode);
}

Status TGPGraphics::FillPolygonI(const TGPBrush *brush,
                                 const std::vector<TPoint> &points,
                                 FillMode fillMode)
{
    const std::vector<TGPPoint> converted = ToGPPoints(points);
    return FillPolygon(brush, converted.data(), int32_t(converted.size()), fillMode);
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, const TGPRectF &rect)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path, path.AddEllipse(rect));
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, float x, float y, float width, float height)
{
    return FillEllipse(brush, TGPRectF {x, y, width, height});
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, const TGPRect &rect)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path, path.AddEllipse(rect));
}

Status
TGPGraphics::FillEllipse(const TGPBrush *brush, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return FillEllipse(brush, TGPRect {x, y, width, height});
}

Status TGPGraphics::FillEllipse(const TGPBrush *brush, const IRectF &rect)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return FillEllipse(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::FillPie(const TGPBrush *brush,
                            const TGPRectF &rect,
                            float startAngle,
                            float sweepAngle)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path, path.AddPie(rect, startAngle, sweepAngle));
}

Status TGPGraphics::FillPie(const TGPBrush *brush,
                            float x,
                            float y,
                            float width,
                            float height,
                            float startAngle,
                            float sweepAngle)
{
    return FillPie(brush, TGPRectF {x, y, width, height}, startAngle, sweepAngle);
}

Status
TGPGraphics::FillPie(const TGPBrush *brush, const TGPRect &rect, float startAngle, float sweepAngle)
{
    TGPGraphicsPath path;
    return FillBuiltPath(brush, path, path.AddPie(rect, startAngle, sweepAngle));
}

Status TGPGraphics::FillPie(const TGPBrush *brush,
                            int32_t x,
                            int32_t y,
                            int32_t width,
                            int32_t height,
                            float startAngle,
                            float sweepAngle)
{
    return FillPie(brush, TGPRect {x, y, width, height}, startAngle, sweepAngle);
}

Status
TGPGraphics::FillPie(const TGPBrush *brush, const IRectF &rect, float startAngle, float sweepAngle)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return FillPie(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(),
                   startAngle, sweepAngle);
}

Status TGPGraphics::FillPath(const TGPBrush *brush, const TGPGraphicsPath *path)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !path)
        return SetStatus(InvalidParameter);
    return FillBuiltPath(brush, *path, path->HasNativePath() ? Ok : InvalidParameter);
}

Status TGPGraphics::FillClosedCurve(const TGPBrush *brush, const TGPPointF *points, int32_t count)
{
    return FillClosedCurve(brush, points, count, FillModeAlternate, 0.5f);
}

Status TGPGraphics::FillClosedCurve(
    const TGPBrush *brush, const TGPPointF *points, int32_t count, FillMode fillMode, float tension)
{
    TGPGraphicsPath path(fillMode);
    return FillBuiltPath(brush, path,
                         points && count > 0 ? path.AddClosedCurve(points, count, tension)
                                             : InvalidParameter);
}

Status TGPGraphics::FillClosedCurve(const TGPBrush *brush, const TGPPoint *points, int32_t count)
{
    return FillClosedCurve(brush, points, count, FillModeAlternate, 0.5f);
}

Status TGPGraphics::FillClosedCurve(
    const TGPBrush *brush, const TGPPoint *points, int32_t count, FillMode fillMode, float tension)
{
    TGPGraphicsPath path(fillMode);
    return FillBuiltPath(brush, path,
                         points && count > 0 ? path.AddClosedCurve(points, count, tension)
                                             : InvalidParameter);
}

Status TGPGraphics::FillRegion(const TGPBrush *brush, const TGPRegion *region)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !brush->HasNativeBrush() || !region || !region->HasNativeRegion())
        return SetStatus(InvalidParameter);
    return SetStatus(FillPainterPath(brush, region->ToPainterPath()));
}

// ---- Text ----

double TGPGraphics::FontEmSizeInWorld(const TGPFont *font) const
{
    const TGraphicsNative &native = *nativeGraphics;
    const Unit_ unit = font->FontUnit();
    if (unit == UnitWorld)
        return font->Size();
    // Fonts are sized in page units; the world transform then applies to the glyphs as to
    // everything else.
    const double fontPixels = font->Size()
        * (unit == UnitDisplay || unit == UnitPixel
               ? 1.0
               : UnitToDevicePixels(unit, native.DpiY, native.Printer));
    const double pagePixels = UnitToDevicePixels(native.State.PageUnit, native.DpiY, native.Printer)
        * native.State.PageScale;
    return pagePixels > 0 ? fontPixels / pagePixels : fontPixels;
}

Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const TGPRectF &layoutRect,
                               const TGPStringFormat *stringFormat,
                               const TGPBrush *brush)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!font || !font->IsAvailable() || !brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    const QString text = string_.left(TextLength(string_, length));
    if (text.isEmpty())
        return Ok;
    const TGPTextLayout layout = LayoutString(text, font->Family(), font->Style(),
                                              FontEmSizeInWorld(font), layoutRect, stringFormat);
    if (!layout.Valid)
        return SetStatus(FontFamilyNotFound);
    TGraphicsNative &native = *nativeGraphics;
    const QTransform transform = native.WorldToPainter();
    native.Prepare(transform);
    native.Painter->setRenderHint(QPainter::Antialiasing, native.TextAntiAliased());
    QPainterPath paintArea;
    if (brush->PaintArea(paintArea))
        native.Painter->setClipPath(paintArea, Qt::IntersectClip);
    const QBrush textBrush = native.MakeBrush(*brush, transform);
    if (native.TextAntiAliased()) {
        DrawLayout(*native.Painter, layout, textBrush);
    } else {
        // Glyph images come smoothed from the font; one bit per pixel needs the outlines.
        native.Painter->save();
        if (layout.Clip)
            native.Painter->setClipRect(layout.ClipRect,
                                        native.Painter->hasClipping() ? Qt::IntersectClip
                                                                      : Qt::ReplaceClip);
        native.Painter->fillPath(LayoutOutline(layout), textBrush);
        native.Painter->restore();
    }
    if (!paintArea.isEmpty())
        native.ClipDirty = true;
    return Ok;
}

Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const IRectF &layoutRect,
                               const TGPStringFormat *stringFormat,
                               const TGPBrush *brush)
{
    if (!layoutRect)
        return SetStatus(InvalidParameter);
    return DrawString(string_, length, font, layoutRect->GetGPRectF(), stringFormat, brush);
}

Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const TGPPointF &origin,
                               const TGPBrush *brush)
{
    return DrawString(string_, length, font, TGPRectF {origin.X, origin.Y, 0, 0}, nullptr, brush);
}

Status TGPGraphics::DrawString(const QString &string_,
                               int32_t length,
                               const TGPFont *font,
                               const TGPPointF &origin,
                               const TGPStringFormat *stringFormat,
                               const TGPBrush *brush)
{
    return DrawString(string_, length, font, TGPRectF {origin.X, origin.Y, 0, 0}, stringFormat,
                      brush);
}

Status TGPGraphics::DrawString(const QString &String_,
                               const TGPFont *Font,
                               const TRect &LayoutRect,
                               const TGPStringFormat *StringFormat,
                               const TGPBrush *Brush)
{
    return DrawString(String_, -1, Font, RectToGPRectF(LayoutRect), StringFormat, Brush);
}

Status TGPGraphics::DrawString(const QString &String_,
                               const TGPFont *Font,
                               const TGPRectF &LayoutRect,
                               const TGPStringFormat *StringFormat,
                               const TGPBrush *Brush)
{
    return DrawString(String_, -1, Font, LayoutRect, StringFormat, Brush);
}

Status TGPGraphics::DrawString(const QString &String_,
                               const TGPFont *Font,
                               const IRectF &LayoutRect,
                               const TGPStringFormat *StringFormat,
                               const TGPBrush *Brush)
{
    return DrawString(String_, -1, Font, LayoutRect, StringFormat, Brush);
}

Status TGPGraphics::MeasureStringCore(const QString &string_,
                                      int32_t length,
                                      const TGPFont *font,
                                      const TGPRectF &layoutRect,
                                      const TGPStringFormat *stringFormat,
                                      TGPRectF &boundingBox,
                                      int32_t *codepointsFitted,
                                      int32_t *linesFilled)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!font || !font->IsAvailable())
        return SetStatus(InvalidParameter);
    const QString text = string_.left(TextLength(string_, length));
    const TGPTextLayout layout = LayoutString(text, font->Family(), font->Style(),
                                              FontEmSizeInWorld(font), layoutRect, stringFormat);
    if (!layout.Valid)
        return SetStatus(FontFamilyNotFound);
    boundingBox = layout.BoundingBox;
    if (codepointsFitted)
        *codepointsFitted = layout.CodepointsFitted;
    if (linesFilled)
        *linesFilled = layout.LinesFilled;
    return Ok;
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPRectF &layoutRect,
                                  const TGPStringFormat *stringFormat,
                                  TGPRectF &boundingBox,
                                  int32_t *codepointsFitted,
                                  int32_t *linesFilled)
{
    return MeasureStringCore(string_, length, font, layoutRect, stringFormat, boundingBox,
                             codepointsFitted, linesFilled);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const IRectF &layoutRect,
                                  const TGPStringFormat *stringFormat,
                                  IRectF &boundingBox,
                                  int32_t *codepointsFitted,
                                  int32_t *linesFilled)
{
    boundingBox.reset();
    if (!layoutRect)
        return SetStatus(InvalidParameter);
    TGPRectF box;
    const Status status = MeasureStringCore(string_, length, font, layoutRect->GetGPRectF(),
                                            stringFormat, box, codepointsFitted, linesFilled);
    if (status == Ok)
        boundingBox = TRectF::Create(box);
    return status;
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPSizeF &layoutRectSize,
                                  const TGPStringFormat *stringFormat,
                                  TGPSizeF &size,
                                  int32_t *codepointsFitted,
                                  int32_t *linesFilled)
{
    TGPRectF box;
    const Status status = MeasureStringCore(
        string_, length, font, TGPRectF {0, 0, layoutRectSize.Width, layoutRectSize.Height},
        stringFormat, box, codepointsFitted, linesFilled);
    if (status == Ok)
        size = TGPSizeF {box.Width, box.Height};
    return status;
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  const TGPStringFormat *stringFormat,
                                  TGPRectF &boundingBox)
{
    return MeasureStringCore(string_, length, font, TGPRectF {origin.X, origin.Y, 0, 0},
                             stringFormat, boundingBox, nullptr, nullptr);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  const TGPStringFormat *stringFormat,
                                  IRectF &boundingBox)
{
    boundingBox.reset();
    TGPRectF box;
    const Status status = MeasureString(string_, length, font, origin, stringFormat, box);
    if (status == Ok)
        boundingBox = TRectF::Create(box);
    return status;
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPRectF &layoutRect,
                                  TGPRectF &boundingBox)
{
    return MeasureStringCore(string_, length, font, layoutRect, nullptr, boundingBox, nullptr,
                             nullptr);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const IRectF &layoutRect,
                                  IRectF &boundingBox)
{
    return MeasureString(string_, length, font, layoutRect, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  TGPRectF &boundingBox)
{
    return MeasureString(string_, length, font, origin, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const QString &string_,
                                  int32_t length,
                                  const TGPFont *font,
                                  const TGPPointF &origin,
                                  IRectF &boundingBox)
{
    return MeasureString(string_, length, font, origin, nullptr, boundingBox);
}

Status TGPGraphics::MeasureCharacterRanges(const QString &string_,
                                           int32_t length,
                                           const TGPFont *font,
                                           const TGPRectF &layoutRect,
                                           const TGPStringFormat *stringFormat,
                                           int32_t regionCount,
                                           TGPRegion *const *regions)
{
    if (regionCount <= 0)
        return InvalidParameter;
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!font || !font->IsAvailable() || !stringFormat || !stringFormat->NativeFormat() || !regions)
        return SetStatus(InvalidParameter);
    const std::vector<TCharacterRange> &ranges = stringFormat->NativeFormat()->ranges;
    if (regionCount < int32_t(ranges.size()))
        return SetStatus(InvalidParameter);
    for (int32_t i = 0; i < int32_t(ranges.size()); ++i)
        if (!regions[i])
            return SetStatus(InvalidParameter);
    const QString text = string_.left(TextLength(string_, length));
    for (const TCharacterRange &range : ranges)
        if (range.First < 0 || range.Length < 0 || range.First + range.Length > text.size())
            return SetStatus(InvalidParameter);
    const TGPTextLayout layout = LayoutString(text, font->Family(), font->Style(),
                                              FontEmSizeInWorld(font), layoutRect, stringFormat);
    if (!layout.Valid)
        return SetStatus(FontFamilyNotFound);
    const std::vector<std::vector<TGPRectF>> boxes = MeasureRangeRects(layout, ranges);
    for (size_t i = 0; i < ranges.size(); ++i) {
        TGPRegion &region = *regions[i];
        Status status = region.MakeEmpty();
        if (i < boxes.size())
            for (const TGPRectF &box : boxes[i])
                if (status == Ok)
                    status = region.Union(box);
        if (status != Ok)
            return SetStatus(status);
    }
    return Ok;
}

Status TGPGraphics::MeasureCharacterRanges(const QString &string_,
                                           int32_t length,
                                           const TGPFont *font,
                                           const IRectF &layoutRect,
                                           const TGPStringFormat *stringFormat,
                                           int32_t regionCount,
                                           TGPRegion *const *regions)
{
    if (regionCount <= 0)
        return InvalidParameter;
    if (!layoutRect)
        return SetStatus(InvalidParameter);
    return MeasureCharacterRanges(string_, length, font, layoutRect->GetGPRectF(), stringFormat,
                                  regionCount, regions);
}

Status TGPGraphics::DriverStringPaths(const char16_t *text,
                                      int32_t length,
                                      const TGPFont *font,
                                      const TGPPointF *positions,
                                      int32_t flags,
                                      const TGPMatrix *matrix,
                                      QPainterPath *glyphs,
                                      TGPRectF *bounds)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!text || !positions || !font || !font->IsAvailable())
        return SetStatus(InvalidParameter);
    if (length < 0) {
        length = 0;
        while (text[length] != 0)
            ++length;
    }
    if (length == 0)
        return SetStatus(InvalidParameter);
    const TGPFontFace *face = font->Family().Face(font->Style());
    if (!face || !face->IsValid())
        return SetStatus(FontFamilyNotFound);

    const double emSize = FontEmSizeInWorld(font);
    const QRawFont &rawFont = face->designFont;
    const double scale = emSize / face->emHeight;
    QVector<quint32> glyphIndexes;
    if (flags & DriverStringOptionsCmapLookup) {
        glyphIndexes = rawFont.glyphIndexesForString(QString::fromUtf16(text, length));
    } else {
        for (int32_t i = 0; i < length; ++i)
            glyphIndexes.push_back(text[i]);
    }
    const QList<QPointF> advances = rawFont.advancesForGlyphIndexes(glyphIndexes);
    const double ascent = face->cellAscent * scale;
    const double descent = face->cellDescent * scale;
    QPointF pen(positions[0].X, positions[0].Y);
    QRectF box;
    QPainterPath result;
    for (int i = 0; i < glyphIndexes.size(); ++i) {
        const QPointF origin = (flags & DriverStringOptionsRealizedAdvance)
            ? pen
            : QPointF(positions[i].X, positions[i].Y);
        const double advance = i < advances.size() ? advances[i].x() * scale : 0.0;
        if (glyphs) {
            QPainterPath glyph = rawFont.pathForGlyph(glyphIndexes[i]);
            glyph = (QTransform::fromScale(scale, scale)
                     * QTransform::fromTranslate(origin.x(), origin.y()))
                        .map(glyph);
            result.addPath(glyph);
        }
        box = box.united(QRectF(origin.x(), origin.y() - ascent, advance, ascent + descent));
        pen = origin + QPointF(advance, 0);
    }
    const QTransform extra = matrix ? matrix->NativeTransform() : QTransform();
    if (glyphs) {
        result.setFillRule(Qt::WindingFill);
        *glyphs = extra.map(result);
    }
    if (bounds)
        *bounds = ToGPRectF(extra.mapRect(box));
    return Ok;
}

Status TGPGraphics::DrawDriverString(const char16_t *text,
                                     int32_t length,
                                     const TGPFont *font,
                                     const TGPBrush *brush,
                                     const TGPPointF *positions,
                                     int32_t flags,
                                     const TGPMatrix *matrix)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    QPainterPath glyphs;
    const Status status
        = DriverStringPaths(text, length, font, positions, flags, matrix, &glyphs, nullptr);
    if (status != Ok)
        return status;
    if (glyphs.isEmpty())
        return Ok;
    TGraphicsNative &native = *nativeGraphics;
    QPainterPath paintArea;
    if (brush->PaintArea(paintArea))
        glyphs = glyphs.intersected(paintArea);
    const QTransform transform = native.WorldToPainter();
    native.Prepare(transform);
    native.Painter->setRenderHint(QPainter::Antialiasing, native.TextAntiAliased());
    native.Painter->fillPath(glyphs, native.MakeBrush(*brush, transform));
    return Ok;
}

Status TGPGraphics::MeasureDriverString(const char16_t *text,
                                        int32_t length,
                                        const TGPFont *font,
                                        const TGPPointF *positions,
                                        int32_t flags,
                                        const TGPMatrix *matrix,
                                        TGPRectF &boundingBox)
{
    return DriverStringPaths(text, length, font, positions, flags, matrix, nullptr, &boundingBox);
}

Status TGPGraphics::MeasureDriverString(const char16_t *text,
                                        int32_t length,
                                        const TGPFont *font,
                                        const TGPPointF *positions,
                                        int32_t flags,
                                        const TGPMatrix *matrix,
                                        IRectF &boundingBox)
{
    boundingBox.reset();
    TGPRectF box;
    const Status status
        = DriverStringPaths(text, length, font, positions, flags, matrix, nullptr, &box);
    if (status == Ok)
        boundingBox = TRectF::Create(box);
    return status;
}

// ---- Pictures ----

Status TGPGraphics::DrawCachedBitmap(const TGPCachedBitmap *cb, int32_t x, int32_t y)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!cb || cb->CachedImage().isNull())
        return SetStatus(InvalidParameter);
    TGraphicsNative &native = *nativeGraphics;
    // A cached bitmap is drawn pixel for pixel: only a moving transform is allowed.
    const QTransform toDevice = native.WorldToDevice();
    if (toDevice.type() > QTransform::TxTranslate)
        return SetStatus(WrongState);
    const QPointF device = toDevice.map(QPointF(x, y));
    native.Prepare(native.Base);
    return SetStatus(cb->Paint(*native.Painter, RoundInt(device.x()), RoundInt(device.y())));
}

Status TGPGraphics::DrawImageCore(TGPImage *image,
                                  const QTransform &unitToWorld,
                                  const QRectF &sourcePixels,
                                  const TGPImageAttributes *imageAttributes,
                                  DrawImageAbort callback,
                                  void *callbackData)
{
    if (callback && callback(callbackData))
        return SetStatus(Aborted);
    if (sourcePixels.width() == 0 || sourcePixels.height() == 0)
        return Ok;
    TGraphicsNative &native = *nativeGraphics;
    // Pictures cover whole pixels: an unscaled picture at whole coordinates lands on the
    // pixels exactly, without the half-pixel blur of a shifted copy.
    native.Prepare(unitToWorld * native.WorldToDevice() * native.Base);
    const QRectF destination(0, 0, std::abs(sourcePixels.width()), std::abs(sourcePixels.height()));
    return SetStatus(image->Paint(*native.Painter, destination, sourcePixels, imageAttributes,
                                  InterpolationMode(native.State.Interpolation)));
}

namespace {

// Maps the source box (0, 0, width, height) onto the destination rectangle; a negative extent
// mirrors.
QTransform BoxToRect(const QSizeF &source, const QRectF &destination)
{
    return QTransform::fromScale(destination.width() / source.width(),
                                 destination.height() / source.height())
        * QTransform::fromTranslate(destination.x(), destination.y());
}

QTransform BoxToParallelogram(const QSizeF &source, const TGPPointF *points)
{
    return QTransform((points[1].X - points[0].X) / source.width(),
                      (points[1].Y - points[0].Y) / source.width(),
                      (points[2].X - points[0].X) / source.height(),
                      (points[2].Y - points[0].Y) / source.height(), points[0].X, points[0].Y);
}

} // namespace

Status TGPGraphics::SourceToPixels(TGPImage *image,
                                   float srcx,
                                   float srcy,
                                   float srcwidth,
                                   float srcheight,
                                   Unit_ srcUnit,
                                   QRectF &sourcePixels)
{
    double factorX = 1.0;
    double factorY = 1.0;
    if (srcUnit != UnitPixel) {
        const double dpiX = image->HorizontalResolution();
        const double dpiY = image->VerticalResolution();
        factorX = UnitToDevicePixels(srcUnit, dpiX, false);
        factorY = UnitToDevicePixels(srcUnit, dpiY, false);
        if (srcUnit == UnitDisplay || factorX <= 0 || factorY <= 0)
            return InvalidParameter;
    }
    sourcePixels = QRectF(srcx * factorX, srcy * factorY, srcwidth * factorX, srcheight * factorY);
    return Ok;
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPPointF &point)
{
    return DrawImage(image, point.X, point.Y);
}

Status TGPGraphics::DrawImage(TGPImage *image, float x, float y)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    TGPRectF bounds;
    Unit_ unit = UnitPixel;
    const Status status = image->GetBounds(bounds, unit);
    if (status != Ok)
        return SetStatus(status);
    // At the picture's own physical size.
    const TGraphicsNative &native = *nativeGraphics;
    QSizeF inches;
    if (image->GetType() == ImageTypeMetafile) {
        inches = image->PhysicalSize() / 2540.0; // hundredths of a millimetre
    } else {
        const double dpiX = image->HorizontalResolution() > 0 ? image->HorizontalResolution() : 96;
        const double dpiY = image->VerticalResolution() > 0 ? image->VerticalResolution() : 96;
        inches = QSizeF(image->GetWidth() / dpiX, image->GetHeight() / dpiY);
    }
    const double pageX = UnitToDevicePixels(native.State.PageUnit, native.DpiX, native.Printer)
        * native.State.PageScale;
    const double pageY = UnitToDevicePixels(native.State.PageUnit, native.DpiY, native.Printer)
        * native.State.PageScale;
    const double width = inches.width() * native.DpiX / pageX;
    const double height = inches.height() * native.DpiY / pageY;
    return DrawImage(image, TGPRectF {x, y, float(width), float(height)}, bounds.X, bounds.Y,
                     bounds.Width, bounds.Height, UnitPixel);
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPPoint &point)
{
    return DrawImage(image, float(point.X), float(point.Y));
}

Status TGPGraphics::DrawImage(TGPImage *image, int32_t x, int32_t y)
{
    return DrawImage(image, float(x), float(y));
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPRectF &rect)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    TGPRectF bounds;
    Unit_ unit = UnitPixel;
    const Status status = image->GetBounds(bounds, unit);
    if (status != Ok)
        return SetStatus(status);
    return DrawImage(image, rect, bounds.X, bounds.Y, bounds.Width, bounds.Height, UnitPixel);
}

Status TGPGraphics::DrawImage(TGPImage *image, float x, float y, float width, float height)
{
    return DrawImage(image, TGPRectF {x, y, width, height});
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPRect &rect)
{
    return DrawImage(image, GPRectToGPRectF(rect));
}

Status TGPGraphics::DrawImage(TGPImage *image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    return DrawImage(image, TGPRectF {float(x), float(y), float(width), float(height)});
}

Status TGPGraphics::DrawImage(TGPImage *image, const IRectF &rect)
{
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawImage(image,
                     TGPRectF {rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()});
}

Status TGPGraphics::DrawImageToParallelogram(TGPImage *image,
                                             const TGPPointF *destPoints,
                                             int32_t count,
                                             const QRectF &sourcePixels,
                                             const TGPImageAttributes *imageAttributes,
                                             DrawImageAbort callback,
                                             void *callbackData)
{
    if (!destPoints || (count != 3 && count != 4))
        return SetStatus(InvalidParameter);
    if (count == 4)
        return SetStatus(NotImplemented);
    if (sourcePixels.width() == 0 || sourcePixels.height() == 0)
        return Ok;
    const QSizeF box(std::abs(sourcePixels.width()), std::abs(sourcePixels.height()));
    return DrawImageCore(image, BoxToParallelogram(box, destPoints), sourcePixels, imageAttributes,
                         callback, callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPPointF *destPoints, int32_t count)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    TGPRectF bounds;
    Unit_ unit = UnitPixel;
    const Status status = image->GetBounds(bounds, unit);
    if (status != Ok)
        return SetStatus(status);
    return DrawImageToParallelogram(image, destPoints, count, ToQRectF(bounds), nullptr, nullptr,
                                    nullptr);
}

Status TGPGraphics::DrawImage(TGPImage *image, const TGPPoint *destPoints, int32_t count)
{
    if (!destPoints || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<TGPPointF> points;
    for (int32_t i = 0; i < count; ++i)
        points.push_back(GPPointToPointF(destPoints[i]));
    return DrawImage(image, points.data(), count);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              float x,
                              float y,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    QRectF source;
    if (SetStatus(SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit, source)) != Ok)
        return InvalidParameter;
    // The part at its physical size.
    const TGraphicsNative &native = *nativeGraphics;
    const double pageX = UnitToDevicePixels(native.State.PageUnit, native.DpiX, native.Printer)
        * native.State.PageScale;
    const double pageY = UnitToDevicePixels(native.State.PageUnit, native.DpiY, native.Printer)
        * native.State.PageScale;
    const double width = source.width() / image->HorizontalResolution() * native.DpiX / pageX;
    const double height = source.height() / image->VerticalResolution() * native.DpiY / pageY;
    return DrawImage(image, TGPRectF {x, y, float(width), float(height)}, float(source.x()),
                     float(source.y()), float(source.width()), float(source.height()), UnitPixel);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              int32_t x,
                              int32_t y,
                              int32_t srcx,
                              int32_t srcy,
                              int32_t srcwidth,
                              int32_t srcheight,
                              Unit_ srcUnit)
{
    return DrawImage(image, float(x), float(y), float(srcx), float(srcy), float(srcwidth),
                     float(srcheight), srcUnit);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPRectF &destRect,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    QRectF source;
    if (SetStatus(SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit, source)) != Ok)
        return InvalidParameter;
    if (source.width() == 0 || source.height() == 0 || destRect.Width == 0 || destRect.Height == 0)
        return Ok;
    const QSizeF box(std::abs(source.width()), std::abs(source.height()));
    return DrawImageCore(image, BoxToRect(box, ToQRectF(destRect)), source, imageAttributes,
                         callback, callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const IRectF &destRect,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    if (!destRect)
        return SetStatus(InvalidParameter);
    return DrawImage(
        image,
        TGPRectF {destRect->GetX(), destRect->GetY(), destRect->GetWidth(), destRect->GetHeight()},
        srcx, srcy, srcwidth, srcheight, srcUnit, imageAttributes, callback, callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPRect &destRect,
                              int32_t srcx,
                              int32_t srcy,
                              int32_t srcwidth,
                              int32_t srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    return DrawImage(image, GPRectToGPRectF(destRect), float(srcx), float(srcy), float(srcwidth),
                     float(srcheight), srcUnit, imageAttributes, callback, callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPPointF *destPoints,
                              int32_t count,
                              float srcx,
                              float srcy,
                              float srcwidth,
                              float srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!image || !image->HasImage())
        return SetStatus(InvalidParameter);
    QRectF source;
    if (SetStatus(SourceToPixels(image, srcx, srcy, srcwidth, srcheight, srcUnit, source)) != Ok)
        return InvalidParameter;
    return DrawImageToParallelogram(image, destPoints, count, source, imageAttributes, callback,
                                    callbackData);
}

Status TGPGraphics::DrawImage(TGPImage *image,
                              const TGPPoint *destPoints,
                              int32_t count,
                              int32_t srcx,
                              int32_t srcy,
                              int32_t srcwidth,
                              int32_t srcheight,
                              Unit_ srcUnit,
                              const TGPImageAttributes *imageAttributes,
                              DrawImageAbort callback,
                              void *callbackData)
{
    if (!destPoints || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<TGPPointF> points;
    for (int32_t i = 0; i < count; ++i)
        points.push_back(GPPointToPointF(destPoints[i]));
    return DrawImage(image, points.data(), count, float(srcx), float(srcy), float(srcwidth),
                     float(srcheight), srcUnit, imageAttributes, callback, callbackData);
}

// ---- Metafile records ----

namespace {

// Walks the records of an enhanced metafile; the destination is not needed, since the records
// are handed to the callback rather than drawn.
Status WalkRecords(const TGPMetafile *metafile, EnumerateMetafileProc callback, void *callbackData)
{
    if (!metafile || !callback)
        return InvalidParameter;
    return metafile->EnumerateRecords(
        [&](int32_t recordType, uint32_t dataSize, const uint8_t *data) {
            return callback(recordType, 0, dataSize, data, callbackData);
        });
}

} // namespace

Status TGPGraphics::WalkMetafileRecords(const TGPMetafile *metafile,
                                        EnumerateMetafileProc callback,
                                        void *callbackData)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    return SetStatus(WalkRecords(metafile, callback, callbackData));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF &destPoint,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint &destPoint,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRectF &destRect,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRect &destRect,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const IRectF &destRect,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF *destPoints,
                                      int32_t count,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint *destPoints,
                                      int32_t count,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF &destPoint,
                                      const TGPRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF &destPoint,
                                      const IRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint &destPoint,
                                      const TGPRect &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRectF &destRect,
                                      const TGPRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const IRectF &destRect,
                                      const IRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPRect &destRect,
                                      const TGPRect &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF *destPoints,
                                      int32_t count,
                                      const TGPRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPointF *destPoints,
                                      int32_t count,
                                      const IRectF &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile,
                                      const TGPPoint *destPoints,
                                      int32_t count,
                                      const TGPRect &srcRect,
                                      Unit_ srcUnit,
                                      EnumerateMetafileProc callback,
                                      void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return WalkMetafileRecords(metafile, callback, callbackData);
}

} // namespace opv
