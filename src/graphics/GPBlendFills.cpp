#include "graphics/GPBlendFills.h"

#include "base/Basics.h"
#include "base/Exceptions.h"
#include "base/Rounding.h"
#include "base/TypedStream.h"
#include "gdiplus/GPColorHSV.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace opv {

const std::array<QString, BlendFillTypeCount> BlendFillNames = {
    QStringLiteral("einfarbig 1"),
    QStringLiteral("einfarbig 2"),
    QStringLiteral("vertikal"),
    QStringLiteral("vert. zur Mitte"),
    QStringLiteral("horizontal"),
    QStringLiteral("horz. zur Mitte"),
    QStringLiteral("Quadrat mittig"),
    QStringLiteral("Q obenlinks"),
    QStringLiteral("Q obenrechts"),
    QStringLiteral("Q untenlinks"),
    QStringLiteral("Q untenrechts"),
    QStringLiteral("Rechteck mittig"),
    QStringLiteral("R obenlinks"),
    QStringLiteral("R obenrechts"),
    QStringLiteral("R untenlinks"),
    QStringLiteral("R untenrechts"),
    QStringLiteral("Kreis"),
    QStringLiteral("Ellipse"),
    QStringLiteral("Abgr. Rechteck"),
    QStringLiteral("Oval"),
    QStringLiteral("konisch"),
    QStringLiteral("diag. von obenlinks"),
    QStringLiteral("diag. von obenrechts"),
    QStringLiteral("diag. von untenlinks"),
    QStringLiteral("diag. von untenrechts"),
    QStringLiteral("vertikal (umgekehrt)"),
    QStringLiteral("horizontal (umgekehrt)"),
    QStringLiteral("nach au\u00DFen"),
    QStringLiteral("nach innen"),
    QStringLiteral("diag. / nach innen"),
    QStringLiteral(" diag. \\ nach innen"),
};

// ---------------------------------------------------------------------------------------------
// Stored forms

TColorInfo ReadColorInfoV2(TReader &Reader)
{
    static constexpr TBlendFillType OldKinds[8]
        = {bfColor1, bfColor2, bfVert, bfHorz, bfSquareM, bfRectM, bfCircular, bfElliptic};
    TColorInfo info;
    info.ciColor1 = Reader.ReadInteger();
    info.ciColor2 = Reader.ReadInteger();
    const int32_t oldIndex = Reader.ReadInteger();
    if (oldIndex < 0 || oldIndex > 7)
        throw EReadError(
            QStringLiteral("Ungültige Farbverlaufsart %1 in der Datei.").arg(oldIndex));
    info.ciAlpha1 = 255;
    info.ciAlpha2 = 255;
    info.ciFill = OldKinds[oldIndex];
    info.ciUsed = true;
    return info;
}

TColorInfo ReadColorInfoV3(TReader &Reader)
{
    TColorInfo info;
    auto readColour = [&Reader](TColor &colour, uint8_t &alpha) {
        colour = Reader.ReadInteger();
        if (colour == clBlendTransparent) {
            colour = 0xFFFFFF;
            alpha = 0;
        } else {
            alpha = 255;
        }
    };
    readColour(info.ciColor1, info.ciAlpha1);
    readColour(info.ciColor2, info.ciAlpha2);
    info.ciFill = TBlendFillType(Reader.ReadInteger());
    info.ciUsed = true;
    return info;
}

TColorInfo ReadColorInfoV10(TReader &Reader)
{
    TColorInfo info;
    info.ciColor1 = Reader.ReadInteger();
    info.ciColor2 = Reader.ReadInteger();
    info.ciAlpha1 = uint8_t(Reader.ReadInteger());
    info.ciAlpha2 = uint8_t(Reader.ReadInteger());
    info.ciFill = TBlendFillType(Reader.ReadInteger());
    info.ciUsed = true;
    return info;
}

// ---------------------------------------------------------------------------------------------
// TBlendInfo

TBlendInfo::TBlendInfo() = default;

TBlendInfo::TBlendInfo(TBlendFillType AFill, ARGB AColor1, ARGB AColor2)
    : Color1(AColor1)
    , Color2(AColor2)
    , Fill(AFill)
{
}

void TBlendInfo::Copy(const TBlendInfo &Source)
{
    *this = Source;
}

void TBlendInfo::Copy(const TColorInfo &Source)
{
    Color1 = AlphaColorToGPColor(Source.ciAlpha1, Source.ciColor1);
    Color2 = AlphaColorToGPColor(Source.ciAlpha2, Source.ciColor2);
    Fill = Source.ciFill;
}

bool TBlendInfo::IsSolidFill() const
{
    return (Color1 >> 24) == 255 && (Color2 >> 24) == 255;
}

void TBlendInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int64_t(Color1));
    Writer.WriteInteger(int64_t(Color2));
    Writer.WriteInteger(int32_t(Fill));
}

void TBlendInfo::Read(TReader &Reader)
{
    Color1 = ARGB(uint64_t(Reader.ReadInt64()));
    Color2 = ARGB(uint64_t(Reader.ReadInt64()));
    Fill = TBlendFillType(Reader.ReadInteger());
}

void TBlendInfo::ReadV2(TReader &Reader)
{
    Copy(ReadColorInfoV2(Reader));
}

void TBlendInfo::ReadV3(TReader &Reader)
{
    Copy(ReadColorInfoV3(Reader));
}

void TBlendInfo::ReadV10(TReader &Reader)
{
    Copy(ReadColorInfoV10(Reader));
}

// ---------------------------------------------------------------------------------------------
// Drawing

namespace {

uint8_t ColourChannel(ARGB colour, int shift)
{
    return uint8_t(colour >> shift);
}

using TConicRamp = std::array<ARGB, 129>;

TConicRamp ConicRamp(ARGB color1, ARGB color2)
{
    constexpr int Steps = int(std::tuple_size_v<TConicRamp>) - 1;
    TConicRamp ramp {};
    ramp[0] = color2;
    for (int i = 1; i <= Steps; ++i) {
        ARGB colour = 0;
        for (int shift = 0; shift <= 24; shift += 8) {
            const double c2 = ColourChannel(color2, shift);
            const double c1 = ColourChannel(color1, shift);
            const auto value = int32_t(Round(c2 + i * (c1 - c2) / Steps));
            colour |= ARGB(std::clamp(value, 0, 255)) << shift;
        }
        ramp[size_t(i)] = colour;
    }
    return ramp;
}

// The wedges of the conic blend, each half turning from colour 2 at the right to colour 1 at the
// left; the caller has set the clip.
void DrawConicWedges(TGPGraphics *graphics, const TGPRectF &rect, const TConicRamp &ramp)
{
    constexpr int Steps = int(std::tuple_size_v<TConicRamp>) - 1;
    graphics->SetSmoothingMode(SmoothingModeHighSpeed);
    const TGPPointF centre {rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
    const double m = Round(std::max(rect.Width, rect.Height));
    const double radius = Round(std::sqrt(2 * m * m));
    TGPPointF previousUpper {float(centre.X + radius / 2), centre.Y};
    TGPPointF previousLower = previousUpper;
    TGPSolidBrush brush(ramp[0]);
    for (int i = 0; i <= Steps; ++i) {
        const double angle = -i * std::numbers::pi / Steps;
        const TGPPointF upper {float(centre.X + radius * std::cos(angle)),
                               float(centre.Y + radius * std::sin(angle))};
        const TGPPointF lower {float(centre.X + radius * std::cos(angle)),
                               float(centre.Y - radius * std::sin(angle))};
        brush.SetColor(ramp[size_t(i)]);
        const TGPPointF above[3] = {centre, previousUpper, upper};
        const TGPPointF below[3] = {centre, previousLower, lower};
        graphics->FillPolygon(&brush, above, 3);
        graphics->FillPolygon(&brush, below, 3);
        previousUpper = upper;
        previousLower = lower;
    }
}

// Hands the surface's painter out for direct drawing and takes it back on every way out.
class TNativePainter
{
public:
    explicit TNativePainter(TGPGraphics *graphics)
        : FGraphics(graphics)
        , FPainter(graphics->GetHDC())
    {
    }
    ~TNativePainter()
    {
        if (FPainter)
            FGraphics->ReleaseHDC(FPainter);
    }
    TNativePainter(const TNativePainter &) = delete;
    TNativePainter &operator=(const TNativePainter &) = delete;
    QPainter *operator->() const { return FPainter; }
    explicit operator bool() const { return FPainter != nullptr; }

private:
    TGPGraphics *FGraphics;
    QPainter *FPainter;
};

// Layers larger than this (in device pixels) fall back to drawing under a plain clip.
constexpr qint64 ConicLayerLimit = 4096 * 4096;

// A graphics on a layer bitmap that draws exactly as the surface would over the layer's box.
void MatchSurface(TGPGraphics &layer, TGPGraphics *surface, const QTransform &toLayer)
{
    layer.SetPageUnit(UnitPixel);
    layer.SetPixelOffsetMode(surface->GetPixelOffsetMode());
    const TGPMatrix transform(toLayer);
    layer.SetTransform(&transform);
}

// The conic blend inside an outline with an anti-aliased edge: the wedges are drawn into a layer
// of device pixels, cut by an anti-aliased fill of the outline and laid onto the surface. A clip
// to the outline would cut the edge without anti-aliasing. False when the layer would be too
// large or cannot be made; nothing is drawn then.
bool FillConicLayer(TGPGraphics *graphics,
                    const TGPGraphicsPath &path,
                    const TGPRectF &rect,
                    const TConicRamp &ramp)
{
    const QTransform toDevice = graphics->WorldToDeviceTransform();
    const QRectF outline = toDevice.map(path.ToPainterPath()).boundingRect();
    TNativePainter painter(graphics);
    if (!painter)
        return false;
    QRect box = outline.toAlignedRect().adjusted(-1, -1, 1, 1);
    box &= graphics->DeviceClipPath().boundingRect().toAlignedRect();
    QPaintDevice *device = graphics->NativeDevice();
    if (device && device->width() > 0 && device->height() > 0) {
        bool invertible = false;
        const QTransform painterToDevice = painter->transform().inverted(&invertible);
        if (invertible)
            box &= painterToDevice.mapRect(QRectF(0, 0, device->width(), device->height()))
                       .toAlignedRect();
    }
    if (box.isEmpty())
        return true;
    if (qint64(box.width()) * box.height() > ConicLayerLimit)
        return false;
    const QTransform toLayer = toDevice * QTransform::fromTranslate(-box.x(), -box.y());

    TGPBitmap wedges(box.width(), box.height(), PixelFormat32bppPARGB);
    TGPBitmap coverage(box.width(), box.height(), PixelFormat32bppPARGB);
    if (wedges.GetLastStatus() != Ok || coverage.GetLastStatus() != Ok)
        return false;
    {
        TGPGraphics layer(&wedges);
        MatchSurface(layer, graphics, toLayer);
        DrawConicWedges(&layer, rect, ramp);
    }
    {
        TGPGraphics layer(&coverage);
        MatchSurface(layer, graphics, toLayer);
        layer.SetSmoothingMode(SmoothingModeAntiAlias);
        TGPSolidBrush opaque(0xFF000000u);
        layer.FillPath(&opaque, &path);
    }
    QImage picture = wedges.ToQImage();
    {
        QPainter cut(&picture);
        cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        cut.drawImage(0, 0, coverage.ToQImage());
    }
    painter->drawImage(box.topLeft(), picture);
    return true;
}

void FillConic(TGPGraphics *graphics,
               const TGPGraphicsPath *path,
               const TGPRectF &rect,
               ARGB color1,
               ARGB color2)
{
    const TConicRamp ramp = ConicRamp(color1, color2);
    TGPGraphicsStateKeeper keeper(*graphics);
    if (path && FillConicLayer(graphics, *path, rect, ramp))
        return;
    if (path)
        graphics->SetClip(path, CombineModeIntersect);
    else
        graphics->SetClip(rect, CombineModeIntersect);
    DrawConicWedges(graphics, rect, ramp);
}

bool IsShapedKind(TBlendFillType fill)
{
    return fill >= bfSquareM && fill <= bfOval;
}

TRect RoundedRect(const TGPRectF &rect)
{
    return Bounds(int32_t(Round(rect.X)), int32_t(Round(rect.Y)), int32_t(Round(rect.Width)),
                  int32_t(Round(rect.Height)));
}

TGPRectF ToRectF(const TRect &rect)
{
    return TGPRectF {float(rect.Left), float(rect.Top), float(rect.Width()), float(rect.Height())};
}

// The corner a corner kind pulls the gradient centre to: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right; -1 for the centred kinds.
int CornerOf(TBlendFillType fill)
{
    if (fill >= bfSquareTL && fill <= bfSquareBR)
        return fill - bfSquareTL;
    if (fill >= bfRectTL && fill <= bfRectBR)
        return fill - bfRectTL;
    return -1;
}

void BuildShape(TGPGraphicsPath &shape, TBlendFillType fill, const TGPRectF &rect)
{
    const TRect whole = RoundedRect(rect);
    switch (fill) {
    case bfSquareM:
        shape.AddRectangle(ToRectF(AlignedSquare(whole, 2, 1)));
        break;
    case bfSquareTL:
        shape.AddRectangle(ToRectF(AlignedSquare(whole, 0, 0)));
        break;
    case bfSquareTR:
        shape.AddRectangle(ToRectF(AlignedSquare(whole, 1, 0)));
        break;
    case bfSquareBL:
        shape.AddRectangle(ToRectF(AlignedSquare(whole, 0, 2)));
        break;
    case bfSquareBR:
        shape.AddRectangle(ToRectF(AlignedSquare(whole, 1, 2)));
        break;
    case bfCircular:
        shape.AddEllipse(ToRectF(AlignedSquare(whole, 2, 1)));
        break;
    case bfElliptic:
        shape.AddEllipse(rect);
        break;
    case bfRounded:
    case bfOval: {
        const float radius = std::min(rect.Width, rect.Height) / (fill == bfRounded ? 10.0f : 2.0f);
        shape.AddRoundRect(rect, radius, radius);
        break;
    }
    default: // bfRectM and the rectangle corner kinds
        shape.AddRectangle(ToRectF(whole));
        break;
    }
}

void FillShaped(TGPGraphics *graphics,
                const TGPRectF &rect,
                ARGB color1,
                ARGB color2,
                TBlendFillType fill,
                bool focus,
                float focusX,
                float focusY)
{
    TGPGraphicsPath shape(FillModeAlternate);
    BuildShape(shape, fill, rect);
    TGPPathGradientBrush brush(&shape);
    brush.SetCenterColor(color2);
    brush.SetSurroundColor(color1);
    const int corner = CornerOf(fill);
    if (corner >= 0) {
        const float x = (corner == 1 || corner == 3) ? rect.X + rect.Width : rect.X;
        const float y = (corner >= 2) ? rect.Y + rect.Height : rect.Y;
        brush.SetCenterPoint(TGPPointF {x, y});
    }
    if (focus)
        brush.SetFocusScales(focusX, focusY);

    if (fill == bfRectM) {
        graphics->FillRectangle(&brush, rect);
        return;
    }
    // Both passes fill outlines instead of clipping to the shape: a clip path is cut without
    // anti-aliasing and half a pixel off, which left a light seam beyond the right and bottom
    // edges of the rectangle wherever the shape touches them.
    if ((color1 >> 24) == 255 && (color2 >> 24) == 255) {
        // The gradient hides whatever lies under the shape, and a pass over the whole rectangle
        // leaves no seam of background along the anti-aliased edge between the two passes.
        TGPSolidBrush solid(color1);
        graphics->FillRectangle(&solid, rect);
    } else {
        TGPGraphicsPath outside(FillModeAlternate);
        outside.AddRectangle(rect);
        outside.AddPath(&shape, false);
        TGPSolidBrush solid(color1);
        graphics->FillPath(&solid, &outside);
    }
    graphics->FillPath(&brush, &shape);
}

// What a kind that covers its rectangle evenly fills in place of the whole rectangle: a part of
// the rectangle, or an outline lying inside it, so that no clip is needed.
struct TBlendCovered
{
    const TGPRectF *Rect = nullptr;
    const TGPGraphicsPath *Path = nullptr;
};

void FillCovered(TGPGraphics *graphics,
                 const TGPBrush *brush,
                 const TGPRectF &rect,
                 const TBlendCovered *within)
{
    if (within && within->Path)
        graphics->FillPathAsClip(brush, within->Path);
    else
        graphics->FillRectangle(brush, within && within->Rect ? *within->Rect : rect);
}

// The brush is laid over rect; filled is rect, or what within names.
void FillLinear(TGPGraphics *graphics,
                const TGPRectF &rect,
                ARGB color1,
                ARGB color2,
                LinearGradientMode mode,
                const float *factors = nullptr,
                const float *positions = nullptr,
                int32_t count = 0,
                const TBlendCovered *within = nullptr)
{
    TGPLinearGradientBrush brush(rect, color1, color2, mode);
    if (count > 0)
        brush.SetBlend(factors, positions, count);
    FillCovered(graphics, &brush, rect, within);
}

void FillAngled(TGPGraphics *graphics,
                const TGPRectF &rect,
                ARGB color1,
                ARGB color2,
                float angle,
                const TBlendCovered *within = nullptr)
{
    TGPLinearGradientBrush brush(rect, color1, color2, angle, false);
    FillCovered(graphics, &brush, rect, within);
}

void FillInOut(TGPGraphics *graphics,
               const TGPGraphicsPath *path,
               const TGPRectF &rect,
               ARGB boundary,
               ARGB centre)
{
    TGPGraphicsPath rectPath(FillModeAlternate);
    if (!path) {
        rectPath.AddRectangle(rect);
        path = &rectPath;
    }
    TGPPathGradientBrush brush(path);
    const ARGB colours[2] = {boundary, centre};
    const float positions[2] = {0.0f, 1.0f};
    brush.SetInterpolationColors(colours, positions, 2);
    graphics->FillPath(&brush, path);
}

// Draws one kind into rect; path is the caller's outline where there is one (the clip is
// already set). With within, the kinds that cover their rectangle evenly fill only that part of
// it, so no clip is needed.
void DrawKind(TGPGraphics *graphics,
              const TGPGraphicsPath *path,
              const TGPRectF &rect,
              ARGB color1,
              ARGB color2,
              TBlendFillType fill,
              bool focus,
              float focusX,
              float focusY,
              const TBlendCovered *within = nullptr)
{
    static constexpr float MiddleFactors[3] = {0, 1, 0};
    static constexpr float MiddlePositions[3] = {0, 0.5f, 1};
    static constexpr float DiagFactors[5] = {0, 0.5f, 0.8f, 0.5f, 0};
    static constexpr float DiagPositions[5] = {0, 0.2f, 0.5f, 0.8f, 1};

    switch (fill) {
    case bfColor1:
    case bfColor2: {
        TGPSolidBrush brush(fill == bfColor1 ? color1 : color2);
        FillCovered(graphics, &brush, rect, within);
        break;
    }
    case bfVert:
        FillLinear(graphics, rect, color1, color2, LinearGradientModeVertical, nullptr, nullptr, 0,
                   within);
        break;
    case bfHorz:
        FillLinear(graphics, rect, color1, color2, LinearGradientModeHorizontal, nullptr, nullptr,
                   0, within);
        break;
    case bfVertM:
        FillLinear(graphics, rect, color1, color2, LinearGradientModeVertical, MiddleFactors,
                   MiddlePositions, 3, within);
        break;
    case bfHorzM:
        FillLinear(graphics, rect, color1, color2, LinearGradientModeHorizontal, MiddleFactors,
                   MiddlePositions, 3, within);
        break;
    case bfVertR:
        FillLinear(graphics, rect, color2, color1, LinearGradientModeVertical, nullptr, nullptr, 0,
                   within);
        break;
    case bfHorzR:
        FillLinear(graphics, rect, color2, color1, LinearGradientModeHorizontal, nullptr, nullptr,
                   0, within);
        break;
    case bfDiagTL:
        FillAngled(graphics, rect, color1, color2, 45, within);
        break;
    case bfDiagTR:
        FillAngled(graphics, rect, color1, color2, 135, within);
        break;
    case bfDiagBL:
        FillAngled(graphics, rect, color1, color2, -45, within);
        break;
    case bfDiagBR:
        FillAngled(graphics, rect, color1, color2, 225, within);
        break;
    case bfDiagForew:
        FillLinear(graphics, rect, color1, color2, LinearGradientModeForwardDiagonal, DiagFactors,
                   DiagPositions, 5, within);
        break;
    case bfDiagBackw:
        FillLinear(graphics, rect, color1, color2, LinearGradientModeBackwardDiagonal, DiagFactors,
                   DiagPositions, 5, within);
        break;
    case bfToOuter:
        FillInOut(graphics, path, rect, color2, color1);
        break;
    case bfToInner:
        FillInOut(graphics, path, rect, color1, color2);
        break;
    case bfConic:
        FillConic(graphics, path, rect, color1, color2);
        break;
    default:
        if (IsShapedKind(fill))
            FillShaped(graphics, rect, color1, color2, fill, focus, focusX, focusY);
        // Unknown kinds of newer documents draw nothing.
        break;
    }
}

TGPRectF Inflated(const TGPRectF &rect, float by)
{
    return TGPRectF {rect.X - by, rect.Y - by, rect.Width + 2 * by, rect.Height + 2 * by};
}

// Whether the kind's brush covers its whole rectangle evenly, so that a clip to a rectangle inside
// it leaves what filling that rectangle paints.
bool CoversItsRect(TBlendFillType Fill)
{
    switch (Fill) {
    case bfColor1:
    case bfColor2:
    case bfVert:
    case bfHorz:
    case bfVertM:
    case bfHorzM:
    case bfVertR:
    case bfHorzR:
    case bfDiagTL:
    case bfDiagTR:
    case bfDiagBL:
    case bfDiagBR:
    case bfDiagForew:
    case bfDiagBackw:
        return true;
    default:
        return false;
    }
}

// Whether the world turns Rect on the device, so that a clip to it would be an outline mask
// rather than an upright rectangle cut along whole pixels.
bool ClipTurnsRect(TGPGraphics *Graphics, const TGPRectF &Rect)
{
    TGPPointF corners[4] = {{Rect.X, Rect.Y},
                            {Rect.X + Rect.Width, Rect.Y},
                            {Rect.X + Rect.Width, Rect.Y + Rect.Height},
                            {Rect.X, Rect.Y + Rect.Height}};
    if (Graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, corners, 4) != Ok)
        return false;
    for (int i = 0; i < 4; ++i) {
        const TGPPointF &from = corners[i];
        const TGPPointF &to = corners[(i + 1) % 4];
        if (from.X != to.X && from.Y != to.Y)
            return true;
    }
    return false;
}

// Whether the outline of Path lies in Rect: then filling the outline alone paints what a clip to
// it and a fill of the rectangle paint, but for the outline's edge pixels that the rectangle's own
// anti-aliased edge crosses, which it no longer shaves.
bool PathInsideRect(const TGPGraphicsPath &Path, const TGPRectF &Rect)
{
    const std::vector<TGPPointF> &points = Path.PathPoints();
    if (points.empty())
        return false;
    // An outline drawn in its own bounding rectangle (a circle in its square) may come out a
    // rounding error larger; it counts as inside, so that every copy of a motif is filled alike.
    const double slack = 1e-4 * std::max(std::abs(Rect.Width), std::abs(Rect.Height));
    const auto inside = [&Rect, slack](double left, double top, double right, double bottom) {
        return left >= Rect.X - slack && right <= double(Rect.X) + Rect.Width + slack
            && top >= Rect.Y - slack && bottom <= double(Rect.Y) + Rect.Height + slack;
    };
    // The control points hold the curves; only where they reach out are the curves measured.
    const auto byX = [](const TGPPointF &a, const TGPPointF &b) { return a.X < b.X; };
    const auto byY = [](const TGPPointF &a, const TGPPointF &b) { return a.Y < b.Y; };
    const auto [minX, maxX] = std::minmax_element(points.begin(), points.end(), byX);
    const auto [minY, maxY] = std::minmax_element(points.begin(), points.end(), byY);
    if (inside(minX->X, minY->Y, maxX->X, maxY->Y))
        return true;
    const QRectF bounds = Path.ToPainterPath().boundingRect();
    return inside(bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
}

} // namespace

void BlendFillPath(TGPGraphics *Graphics,
                   const TGPGraphicsPath *Path,
                   const TGPRectF &Rect,
                   const TBlendInfo &BlendInfo)
{
    // A clip to an outline is a mask Qt builds anew for every fill (motif patterns fill thousands
    // of small parts); a kind that covers its rectangle evenly paints the same when it fills just
    // the outline lying in the rectangle, laid on the device as the clip would be.
    if (CoversItsRect(BlendInfo.Fill) && PathInsideRect(*Path, Rect)) {
        const TBlendCovered within {nullptr, Path};
        DrawKind(Graphics, Path, Rect, BlendInfo.Color1, BlendInfo.Color2, BlendInfo.Fill, false, 0,
                 0, &within);
        return;
    }
    TGPGraphicsStateKeeper keeper(*Graphics);
    // The conic blend keeps to the outline by itself, with an anti-aliased edge.
    if (BlendInfo.Fill != bfConic)
        Graphics->SetClip(Path, CombineModeIntersect);
    DrawKind(Graphics, Path, Rect, BlendInfo.Color1, BlendInfo.Color2, BlendInfo.Fill, false, 0, 0);
}

void BlendFillRect(TGPGraphics *Graphics,
                   const TGPRectF &Rect,
                   ARGB Color1,
                   ARGB Color2,
                   TBlendFillType Fill,
                   bool Focus,
                   float FocusX,
                   float FocusY)
{
    // Turned, the clip to the rectangle would be an outline mask built anew for every fill
    // (stripes at an angle paint hundreds); the kinds that cover their rectangle paint the same by
    // filling just the rectangle. Upright, the clip cuts along whole pixels and stays.
    if (CoversItsRect(Fill) && ClipTurnsRect(Graphics, Rect)) {
        const TBlendCovered within {&Rect, nullptr};
        DrawKind(Graphics, nullptr, Inflated(Rect, 1), Color1, Color2, Fill, false, 0, 0, &within);
        return;
    }
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(Rect, CombineModeIntersect);
    DrawKind(Graphics, nullptr, Inflated(Rect, 1), Color1, Color2, Fill, Focus, FocusX, FocusY);
}

void BlendFillRectInfo(TGPGraphics *Graphics, const TGPRectF &Rect, const TBlendInfo &BlendInfo)
{
    BlendFillRect(Graphics, Rect, BlendInfo.Color1, BlendInfo.Color2, BlendInfo.Fill);
}

void BlendFillPathColorInfo(TGPGraphics *Graphics,
                            const TGPGraphicsPath *Path,
                            const TGPRectF &Rect,
                            const TColorInfo &ColorInfo)
{
    TBlendInfo blend;
    blend.Copy(ColorInfo);
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(Path, CombineModeIntersect);
    BlendFillRect(Graphics, Rect, blend.Color1, blend.Color2, blend.Fill);
}

void BlendFillRectColorInfo(TGPGraphics *Graphics,
                            const TGPRectF &ClipRect,
                            const TGPRectF &FillRect,
                            const TColorInfo &ColorInfo)
{
    TBlendInfo blend;
    blend.Copy(ColorInfo);
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(ClipRect, CombineModeIntersect);
    BlendFillRect(Graphics, FillRect, blend.Color1, blend.Color2, blend.Fill);
}

void FillHueSpectrum(TGPGraphics *Graphics, const TGPRectF &Rect)
{
    constexpr int Count = 13;
    ARGB colours[Count];
    float positions[Count];
    for (int k = 0; k < Count; ++k) {
        colours[k] = HSVToGPColor(30 * k, 100, 100);
        positions[k] = float(k) / (Count - 1);
    }
    TGPLinearGradientBrush brush(Rect, colours[0], colours[Count - 1], 0.0f, false);
    brush.SetInterpolationColors(colours, positions, Count);
    Graphics->FillRectangle(&brush, Rect);
}

// ---------------------------------------------------------------------------------------------
// Colour runs

namespace {

enum class RunDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop };

void DrawColorRun(TGPBitmap *bitmap,
                  const TRect &rect,
                  const QList<TColor> &colors,
                  int32_t &colorIndex,
                  int32_t count,
                  int32_t cellSize,
                  RunDirection direction)
{
    if (count <= 0 || colors.isEmpty())
        return;
    const bool horizontal
        = direction == RunDirection::LeftToRight || direction == RunDirection::RightToLeft;
    const bool forward
        = direction == RunDirection::LeftToRight || direction == RunDirection::TopToBottom;
    const double length = horizontal ? rect.Width() : rect.Height();
    double cell = cellSize;
    const double rest = length - count * cell;
    if (rest != 0)
        cell += rest / count;
    const double step = length / count;
    const double drawn = std::min(cell + 1, length);

    TMyGraphics graphics(bitmap);
    if (direction == RunDirection::LeftToRight)
        graphics.SetPageUnit(UnitPixel);
    if (colorIndex < 0 || colorIndex >= colors.size())
        colorIndex = 0;
    for (int32_t i = 0; i < count; ++i) {
        const ARGB colorA = ColorToGPColor(colors[colorIndex]);
        if (++colorIndex >= colors.size())
            colorIndex = 0;
        const ARGB colorB = ColorToGPColor(colors[colorIndex]);
        const double offset = (forward ? i : count - 1 - i) * step;
        TGPRectF cellRect = horizontal ? TGPRectF {float(rect.Left + offset), float(rect.Top),
                                                   float(drawn), float(rect.Height())}
                                       : TGPRectF {float(rect.Left), float(rect.Top + offset),
                                                   float(rect.Width()), float(drawn)};
        const LinearGradientMode mode
            = horizontal ? LinearGradientModeHorizontal : LinearGradientModeVertical;
        if (direction == RunDirection::LeftToRight) {
            TGPGraphicsStateKeeper keeper(graphics);
            graphics.SetClip(cellRect, CombineModeIntersect);
            graphics.SetSmoothingMode(SmoothingModeHighSpeed);
            const TGPRectF grown = Inflated(cellRect, 1);
            TGPLinearGradientBrush brush(grown, colorA, colorB, mode);
            graphics.FillRectangle(&brush, grown);
        } else {
            TGPLinearGradientBrush brush(cellRect, forward ? colorA : colorB,
                                         forward ? colorB : colorA, mode);
            graphics.FillRectangle(&brush, cellRect);
        }
    }
}

} // namespace

void DrawColorRunLeftToRight(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize)
{
    DrawColorRun(Bitmap, Rect, Colors, ColorIndex, Count, CellSize, RunDirection::LeftToRight);
}

void DrawColorRunRightToLeft(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize)
{
    DrawColorRun(Bitmap, Rect, Colors, ColorIndex, Count, CellSize, RunDirection::RightToLeft);
}

void DrawColorRunTopToBottom(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize)
{
    DrawColorRun(Bitmap, Rect, Colors, ColorIndex, Count, CellSize, RunDirection::TopToBottom);
}

void DrawColorRunBottomToTop(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize)
{
    DrawColorRun(Bitmap, Rect, Colors, ColorIndex, Count, CellSize, RunDirection::BottomToTop);
}

} // namespace opv
