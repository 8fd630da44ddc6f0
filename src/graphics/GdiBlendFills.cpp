#include "graphics/GdiBlendFills.h"

#include "base/Rounding.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace opv {

namespace {

using Ramp = std::vector<QColor>;

QColor ToQColor(TColor colour)
{
    const auto bits = uint32_t(colour);
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

Ramp MakeRamp(TColor first, TColor second, int n)
{
    const QColor a = ToQColor(first), b = ToQColor(second);
    Ramp ramp(size_t(n) + 1);
    ramp[0] = a;
    auto channel = [n](int from, int to, int k) {
        return std::clamp(int(Round(from + double(to - from) / n * k)), 0, 255);
    };
    for (int k = 1; k <= n; ++k)
        ramp[size_t(k)] = QColor(channel(a.red(), b.red(), k), channel(a.green(), b.green(), k),
                                 channel(a.blue(), b.blue(), k));
    return ramp;
}

void PatFill(QPainter *dc, int x, int y, int width, int height, const QColor &colour)
{
    if (width > 0 && height > 0)
        dc->fillRect(QRect(x, y, width, height), colour);
}

// The corner of the corner kinds: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
QRect AtCorner(const TRect &start, int corner, int width, int height)
{
    const int x = (corner == 1 || corner == 3) ? start.Right - width : start.Left;
    const int y = corner >= 2 ? start.Bottom - height : start.Top;
    return QRect(x, y, width, height);
}

void LinearBands(QPainter *dc, const TRect &r, const Ramp &ramp, int n, int mode)
{
    const bool across = mode >= 2;
    const bool toMiddle = mode == 1 || mode == 3;
    const double size
        = (across ? r.Right - r.Left : r.Bottom - r.Top) / double(toMiddle ? 2 * n : n);
    const int band = int(Round(size)) + 1;
    for (int k = 0; k <= n; ++k) {
        const QColor &colour = ramp[size_t(k)];
        if (across) {
            PatFill(dc, int(Round(r.Left + k * size)), r.Top, band, r.Height(), colour);
            if (toMiddle)
                PatFill(dc, int(Round(r.Right - k * size)), r.Top, band, r.Height(), colour);
        } else {
            PatFill(dc, r.Left, int(Round(r.Top + k * size)), r.Width(), band, colour);
            if (toMiddle)
                PatFill(dc, r.Left, int(Round(r.Bottom - k * size)), r.Width(), band, colour);
        }
    }
}

int IndexStep(int width, int height, int n)
{
    const int smaller = std::min(width, height);
    return smaller < n ? std::max(1, n / (smaller + 1)) : 1;
}

// A square of side max(W, H) centred on r, shrunk by |H - W| / 4 on every side.
TRect CentredSquare(const TRect &r)
{
    const int w = r.Width(), h = r.Height();
    const int side = std::max(w, h);
    const int shrink = std::abs(h - w) / 4;
    const int left = r.Left + (w - side) / 2 + shrink;
    const int top = r.Top + (h - side) / 2 + shrink;
    return Bounds(left, top, side - 2 * shrink, side - 2 * shrink);
}

void Rectangles(QPainter *dc, const TRect &r, const Ramp &ramp, int n, int density, int type)
{
    PatFill(dc, r.Left, r.Top, r.Width(), r.Height(), ramp[0]);
    int w = r.Width(), h = r.Height();
    TRect current = r;
    int ring = 0;
    int corner = -1;
    if (type == 0) {
        current = CentredSquare(r);
        w = current.Width();
        h = current.Height();
        ring = int(Round(double(w) / n / density));
    } else if (type <= 4) {
        w = h = std::min(w, h);
        corner = type - 1;
        const QRect square = AtCorner(r, corner, w, h);
        current = Bounds(square.x(), square.y(), w, h);
        ring = int(Round(double(w) / n));
    } else if (type == 5) {
        ring = int(Round(double(std::min(w, h)) / n / density));
    } else {
        corner = type - 6;
        ring = int(Round(double(std::min(w, h)) / n));
    }
    if (ring <= 0)
        ring = 2;
    const TRect start = current;
    const int step = IndexStep(w, h, n);
    for (int index = 0; index <= n; index += step) {
        const QRect paint
            = corner >= 0 ? AtCorner(start, corner, w, h) : QRect(current.Left, current.Top, w, h);
        PatFill(dc, paint.x(), paint.y(), paint.width(), paint.height(), ramp[size_t(index)]);
        current = TRect {current.Left + ring, current.Top + ring, current.Right - ring,
                         current.Bottom - ring};
        if (current.Right <= current.Left || current.Bottom <= current.Top)
            break;
        w = current.Width();
        h = current.Height();
    }
}

void Shrinking(QPainter *dc,
               TRect current,
               int ring,
               const Ramp &ramp,
               int n,
               const std::function<void(const QRect &)> &paint)
{
    if (ring <= 0)
        ring = 2;
    const int step = IndexStep(current.Width(), current.Height(), n);
    for (int index = 0; index <= n; index += step) {
        dc->setBrush(ramp[size_t(index)]);
        paint(QRect(current.Left, current.Top, current.Width(), current.Height()));
        current = TRect {current.Left + ring, current.Top + ring, current.Right - ring,
                         current.Bottom - ring};
        if (current.Right <= current.Left || current.Bottom <= current.Top)
            break;
    }
}

void Conic(QPainter *dc, const TRect &r, const Ramp &ramp, int n)
{
    const double m = std::max(r.Width(), r.Height());
    const int d = int(Round(std::sqrt(2 * m * m)));
    const QPoint centre(int(Round((r.Left + r.Right) / 2.0)), int(Round((r.Top + r.Bottom) / 2.0)));
    QPoint previousUpper(int(Round(centre.x() + d / 2.0)), centre.y());
    QPoint previousLower = previousUpper;
    for (int k = 0; k <= n; ++k) {
        const double a = -k * std::numbers::pi / n;
        const int dx = int(Round(d * std::cos(a))), dy = int(Round(d * std::sin(a)));
        const QPoint upper = centre + QPoint(dx, dy);
        const QPoint lower = centre + QPoint(dx, -dy);
        dc->setBrush(ramp[size_t(k)]);
        const QPoint above[3] = {centre, previousUpper, upper};
        const QPoint below[3] = {centre, previousLower, lower};
        dc->drawPolygon(above, 3);
        dc->drawPolygon(below, 3);
        previousUpper = upper;
        previousLower = lower;
    }
}

void Diagonal(QPainter *dc, const TRect &r, TColor c1, TColor c2, int n, int angle)
{
    angle = std::clamp(angle, -180, 180);
    if (angle == 0)
        return LinearBands(dc, r, MakeRamp(c1, c2, n), n, 0);
    if (std::abs(angle) == 180)
        return LinearBands(dc, r, MakeRamp(c2, c1, n), n, 0);
    if (angle == 90)
        return LinearBands(dc, r, MakeRamp(c2, c1, n), n, 2);
    if (angle == -90)
        return LinearBands(dc, r, MakeRamp(c1, c2, n), n, 2);
    const Ramp ramp = MakeRamp(c1, c2, n);
    const double w = r.Width(), h = r.Height();
    QPointF origin;
    double slant = 0;
    if (angle > 0 && angle < 90) {
        origin = QPointF(r.Left, r.Bottom);
        slant = 90 - angle;
    } else if (angle > 90) {
        origin = QPointF(r.Right, r.Bottom);
        slant = angle - 90;
    } else if (angle >= -89) {
        origin = QPointF(r.Left, r.Top);
        slant = angle + 90;
    } else {
        origin = QPointF(r.Right, r.Top);
        slant = -angle - 90;
    }
    const double slantRad = slant * std::numbers::pi / 180;
    const double extent = std::sin(slantRad) * w + std::cos(slantRad) * h;
    const double reach = Round(std::sqrt(w * w + h * h)) + 1;
    const double t = -angle * std::numbers::pi / 180;
    const QPointF p = origin
        + reach * QPointF(std::cos(t - std::numbers::pi / 2), std::sin(t - std::numbers::pi / 2));
    const QPointF q = origin
        + reach * QPointF(std::cos(t + std::numbers::pi / 2), std::sin(t + std::numbers::pi / 2));
    const QPointF step(std::cos(t) * extent / n, std::sin(t) * extent / n);
    auto rounded = [](const QPointF &point) {
        return QPoint(int(Round(point.x())), int(Round(point.y())));
    };
    for (int k = 1; k <= n; ++k) {
        const QPoint quad[4] = {rounded(q + (k - 1) * step), rounded(p + (k - 1) * step),
                                rounded(p + k * step), rounded(q + k * step)};
        dc->setBrush(ramp[size_t(k)]);
        dc->drawPolygon(quad, 4);
    }
}

// Both colours real: the bands of the kind.
void DrawBands(
    QPainter *dc, const TRect &r, TColor c1, TColor c2, TBlendFillType fill, int n, int density)
{
    dc->setPen(Qt::NoPen);
    dc->setRenderHint(QPainter::Antialiasing, false);
    const int w = r.Width(), h = r.Height();
    switch (fill) {
    case bfColor1:
    case bfColor2:
        PatFill(dc, r.Left, r.Top, w, h, ToQColor(fill == bfColor1 ? c1 : c2));
        break;
    case bfVert:
    case bfVertM:
    case bfHorz:
    case bfHorzM:
        LinearBands(dc, r, MakeRamp(c1, c2, n), n, fill - bfVert);
        break;
    case bfVertR:
        LinearBands(dc, r, MakeRamp(c2, c1, n), n, 0);
        break;
    case bfHorzR:
        LinearBands(dc, r, MakeRamp(c2, c1, n), n, 2);
        break;
    case bfSquareM:
    case bfToInner:
        Rectangles(dc, r, MakeRamp(c1, c2, n), n, density, 0);
        break;
    case bfToOuter:
        Rectangles(dc, r, MakeRamp(c2, c1, n), n, density, 0);
        break;
    case bfSquareTL:
    case bfSquareTR:
    case bfSquareBL:
    case bfSquareBR:
        Rectangles(dc, r, MakeRamp(c1, c2, n), n, density, 1 + fill - bfSquareTL);
        break;
    case bfRectM:
    case bfRectTL:
    case bfRectTR:
    case bfRectBL:
    case bfRectBR:
        Rectangles(dc, r, MakeRamp(c1, c2, n), n, density, 5 + fill - bfRectM);
        break;
    case bfCircular:
    case bfElliptic: {
        const Ramp ramp = MakeRamp(c1, c2, n);
        PatFill(dc, r.Left, r.Top, w, h, ramp[0]);
        const TRect start = fill == bfCircular ? CentredSquare(r) : r;
        const double base = fill == bfCircular ? start.Height() : std::min(w, h);
        Shrinking(dc, start, int(Round(base / n / density)), ramp, n,
                  [dc](const QRect &e) { dc->drawEllipse(e); });
        break;
    }
    case bfRounded:
    case bfOval: {
        const Ramp ramp = MakeRamp(c1, c2, n);
        PatFill(dc, r.Left, r.Top, w, h, ramp[0]);
        const int corner = std::min(w, h) / (fill == bfRounded ? 10 : 2);
        Shrinking(dc, r, int(Round(double(std::min(w, h)) / n / density)), ramp, n,
                  [dc, corner](const QRect &e) {
                      // The corner size is the size of the corner's ellipse, as with RoundRect.
                      dc->drawRoundedRect(e, corner / 2.0, corner / 2.0);
                  });
        break;
    }
    case bfConic:
        Conic(dc, r, MakeRamp(c2, c1, n), n);
        break;
    case bfDiagTL:
        Diagonal(dc, r, c1, c2, n, -45);
        break;
    case bfDiagTR:
        Diagonal(dc, r, c1, c2, n, -135);
        break;
    case bfDiagBL:
        Diagonal(dc, r, c1, c2, n, 45);
        break;
    case bfDiagBR:
        Diagonal(dc, r, c1, c2, n, 135);
        break;
    default: // bfDiagForew, bfDiagBackw and unknown kinds have no band form
        break;
    }
}

// One colour real, the other transparent: the real colour fades into the pixels already there.
void FadeIntoBackground(
    QPainter *dc, const TRect &r, TColor c1, TColor c2, TBlendFillType fill, int steps)
{
    const bool firstIsReal = c1 != clBlendTransparent;
    const TColor real = firstIsReal ? c1 : c2;
    const QRect device = dc->worldTransform().mapRect(QRect(r.Left, r.Top, r.Width(), r.Height()));
    auto *target = dynamic_cast<QImage *>(dc->device());
    if (device.isEmpty())
        return;
    if (!target) {
        dc->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(real));
        return;
    }
    QImage mask(device.size(), QImage::Format_RGB888);
    mask.fill(Qt::black);
    {
        QPainter maskPainter(&mask);
        const TColor black = 0, white = 0xFFFFFF;
        DrawBands(&maskPainter, Bounds(0, 0, device.width(), device.height()),
                  firstIsReal ? black : white, firstIsReal ? white : black, fill, steps, 5);
    }
    // What lies under the rectangle now, read before anything changes.
    const QImage background = target->copy(device).convertToFormat(QImage::Format_RGB888);
    const QColor colour = ToQColor(real);
    const int channels[3] = {colour.red(), colour.green(), colour.blue()};
    QImage result(device.size(), QImage::Format_RGB888);
    result.fill(Qt::black);
    for (int y = 0; y < result.height(); ++y) {
        const uchar *maskLine = mask.constScanLine(y);
        const uchar *groundLine = background.constScanLine(y);
        uchar *out = result.scanLine(y);
        for (int x = 0; x < result.width() * 3; ++x) {
            const int c = channels[x % 3];
            out[x] = uchar(c + int(std::floor((groundLine[x] - c) * maskLine[x] / 256.0)));
        }
    }
    dc->save();
    dc->resetTransform();
    dc->drawImage(device.topLeft(), result);
    dc->restore();
}

} // namespace

bool CanBlendFill(TBlendFillType Fill, TColor Color1, TColor Color2)
{
    if (Fill == bfColor1)
        return Color1 != clBlendTransparent;
    if (Fill == bfColor2)
        return Color2 != clBlendTransparent;
    return Color1 != clBlendTransparent || Color2 != clBlendTransparent;
}

void BlendFillDCRgn(QPainter *DC,
                    const QRegion &Rgn,
                    const TRect &Rect,
                    TColor Color1,
                    TColor Color2,
                    TBlendFillType Fill,
                    int32_t Steps,
                    int32_t Density)
{
    if (!DC || !CanBlendFill(Fill, Color1, Color2))
        return;
    const int n = std::max(3, int(uint8_t(Steps)));
    // A density of 0 would divide by zero; nothing finer than one ring per step makes sense.
    const int density = std::max(1, Density);

    // save and restore give back exactly the clipping that was there, also with none.
    DC->save();
    struct Restore
    {
        QPainter *dc;
        ~Restore() { dc->restore(); }
    } restore {DC};

    const QTransform toDevice = DC->worldTransform();
    DC->resetTransform();
    DC->setClipRegion(Rgn, DC->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    DC->setWorldTransform(toDevice);

    TRect r = Rect;
    if (r.Right <= r.Left || r.Bottom <= r.Top) {
        const QRect box = toDevice.inverted().mapRect(Rgn.boundingRect());
        r = Bounds(box.x(), box.y(), box.width(), box.height());
    }
    if (Color1 == clBlendTransparent || Color2 == clBlendTransparent)
        FadeIntoBackground(DC, r, Color1, Color2, Fill, n);
    else
        DrawBands(DC, r, Color1, Color2, Fill, n, density);
}

void BlendFillDCRgnInfo(QPainter *DC,
                        const QRegion &Rgn,
                        const TRect &Rect,
                        const TColorInfo &ColorInfo,
                        int32_t Steps,
                        int32_t Density)
{
    BlendFillDCRgn(DC, Rgn, Rect, ColorInfo.ciColor1, ColorInfo.ciColor2, ColorInfo.ciFill, Steps,
                   Density);
}

void BlendFillDCRect(QPainter *DC,
                     const TRect &RgnRect,
                     const TRect &Rect,
                     TColor Color1,
                     TColor Color2,
                     TBlendFillType Fill,
                     int32_t Steps,
                     int32_t Density)
{
    if (!DC)
        return;
    const QRegion region(DC->worldTransform().mapRect(
        QRect(RgnRect.Left, RgnRect.Top, RgnRect.Width(), RgnRect.Height())));
    BlendFillDCRgn(DC, region, Rect, Color1, Color2, Fill, Steps, Density);
}

void BlendFillDCRectInfo(QPainter *DC,
                         const TRect &RgnRect,
                         const TRect &Rect,
                         const TColorInfo &ColorInfo,
                         int32_t Steps,
                         int32_t Density)
{
    BlendFillDCRect(DC, RgnRect, Rect, ColorInfo.ciColor1, ColorInfo.ciColor2, ColorInfo.ciFill,
                    Steps, Density);
}

void BlendFillDCPolygon(QPainter *DC,
                        const QList<QPoint> &Points,
                        const TRect &Rect,
                        TColor Color1,
                        TColor Color2,
                        TBlendFillType Fill,
                        int32_t Steps,
                        int32_t Density)
{
    if (!DC)
        return;
    const QRegion region(DC->worldTransform().map(QPolygon(Points)), Qt::WindingFill);
    BlendFillDCRgn(DC, region, Rect, Color1, Color2, Fill, Steps, Density);
}

void BlendFillDCPolygonInfo(QPainter *DC,
                            const QList<QPoint> &Points,
                            const TRect &Rect,
                            const TColorInfo &ColorInfo,
                            int32_t Steps,
                            int32_t Density)
{
    BlendFillDCPolygon(DC, Points, Rect, ColorInfo.ciColor1, ColorInfo.ciColor2, ColorInfo.ciFill,
                       Steps, Density);
}

void DrawColorRunGdi(QPainter *DC,
                     const TRect &Rect,
                     const QList<TColor> &Colors,
                     int32_t &ColorIndex,
                     int32_t Count,
                     double CellWidth)
{
    if (!DC || Count <= 0 || Colors.isEmpty())
        return;
    const double width = Rect.Width();
    const double rest = width - Count * CellWidth;
    if (rest != 0)
        CellWidth += rest / Count;
    if (ColorIndex < 0 || ColorIndex >= Colors.size())
        ColorIndex = 0;
    for (int32_t k = 0; k < Count; ++k) {
        const int left = int(Round(Rect.Left + k * width / Count));
        const int right = std::min(left + int(Round(CellWidth)) + 1, Rect.Right);
        const TColor from = Colors[ColorIndex];
        if (++ColorIndex >= Colors.size())
            ColorIndex = 0;
        const TColor to = Colors[ColorIndex];
        const int n = CellWidth < 128 ? std::max(3, int(CellWidth)) : 128;
        const Ramp ramp = MakeRamp(from, to, n);
        const double band = CellWidth / n;
        for (int j = 0; j <= n; ++j) {
            const int x = int(Round(left + j * band));
            const int bandRight = std::min(x + int(Round(band)) + 1, right);
            PatFill(DC, x, Rect.Top, bandRight - x, Rect.Height(), ramp[size_t(j)]);
        }
    }
}

} // namespace opv
