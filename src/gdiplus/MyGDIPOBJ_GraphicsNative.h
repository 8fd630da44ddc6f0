#pragma once
// The native state behind TGPGraphics, shared by the sources of the drawing surface only; the
// rest of the layer sees it through MyGDIPOBJ_Graphics.h.
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace opv {

// Pixel centres lie on whole device coordinates here, half a pixel off Qt's; aliased edges
// that fall exactly on a centre belong to the pixel on their right or below (top-left rule), so
// the shift is a little less than a half for aliased rendering and the clip.
constexpr double HalfPixel = 0.5;
constexpr double AliasedHalfPixel = 0.5 - 1.0 / 32.0;

inline QPainterPath RectPath(const QRectF &rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    return path;
}

inline bool IsAxisRect(const QPainterPath &path, QRectF &rect)
{
    // A rectangle added by addRect or built from four corners. The corners are compared with the
    // extremes of the points themselves: QRectF keeps a width, and left + width may miss the
    // right edge by a rounding step.
    const int count = path.elementCount();
    if (count != 5 && count != 4)
        return false;
    const QPainterPath::Element first = path.elementAt(0);
    double left = first.x, right = first.x, top = first.y, bottom = first.y;
    for (int i = 1; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        left = std::min(left, e.x);
        right = std::max(right, e.x);
        top = std::min(top, e.y);
        bottom = std::max(bottom, e.y);
    }
    // Every edge, the closing one included, runs along an axis: four corners at the extremes
    // joined by a diagonal would be a triangle or a bow tie.
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPainterPath::Element next = path.elementAt((i + 1) % count);
        if (i > 0 && !e.isLineTo())
            return false;
        if ((e.x != left && e.x != right) || (e.y != top && e.y != bottom))
            return false;
        if (e.x != next.x && e.y != next.y)
            return false;
    }
    rect = QRectF(QPointF(left, top), QPointF(right, bottom));
    return true;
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

    // PDF writers and printers keep text as text; only pixel devices turn it into ink.
    bool KeepsText() const
    {
        if (!Device)
            return false;
        switch (Device->devType()) {
        case QInternal::Widget:
        case QInternal::Pixmap:
        case QInternal::Image:
        case QInternal::CustomRaster:
        case QInternal::OpenGL:
        case QInternal::FramebufferObject:
            return false;
        default:
            return true;
        }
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

} // namespace opv
