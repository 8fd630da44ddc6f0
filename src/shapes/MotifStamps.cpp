#include "shapes/MotifStamps.h"

#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Stamps made at most in one drawing; beyond, and while they would outnumber half the motifs
// drawn (a grid whose steps are no whole pixels), a motif at a new position is drawn.
constexpr size_t MaxStamps = 64;
// Copies laid onto the surface together.
constexpr size_t CopiesAtOnce = 512;

// A coordinate split into its whole pixel and its position within it.
void Split(double Value, int32_t &Whole, int32_t &Phase)
{
    const long long steps = std::llround(Value * TMotifStamps::Phases);
    const long long whole = steps >= 0
        ? steps / TMotifStamps::Phases
        : -((-steps + TMotifStamps::Phases - 1) / TMotifStamps::Phases);
    Whole = int32_t(whole);
    Phase = int32_t(steps - whole * TMotifStamps::Phases);
}

// The smallest rectangle holding every pixel of the picture that is not wholly transparent.
QRect PaintedPart(const QImage &Image)
{
    int left = Image.width();
    int right = -1;
    int top = Image.height();
    int bottom = -1;
    for (int y = 0; y < Image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(Image.constScanLine(y));
        int first = 0;
        while (first < Image.width() && qAlpha(line[first]) == 0)
            ++first;
        if (first == Image.width())
            continue;
        int last = Image.width() - 1;
        while (qAlpha(line[last]) == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

TMotifStamps::TMotifStamps(TMyGraphics &Graphics,
                           float OutlineWidth,
                           TPaint Paint,
                           TOutline Outline)
    : FGraphics(Graphics)
    , FOutlineWidth(std::isfinite(OutlineWidth) ? std::max(0.0f, OutlineWidth) : 0.0f)
    , FPaint(std::move(Paint))
    , FOutline(std::move(Outline))
{
    if (!Graphics.PaintsWithRasterEngine()
        || Graphics.GetCompositingMode() != CompositingModeSourceOver)
        return;
    FToPixel = Graphics.WorldToPixelTransform();
    const QTransform toDevice = Graphics.WorldToDeviceTransform();
    // A painter that turns or scales by itself draws widths and hairlines by a measure a stamp
    // of plain pixels would not share.
    const bool sameMeasure = FToPixel.m11() == toDevice.m11() && FToPixel.m12() == toDevice.m12()
        && FToPixel.m21() == toDevice.m21() && FToPixel.m22() == toDevice.m22();
    FStamping = sameMeasure && FToPixel.type() <= QTransform::TxShear && FToPixel.isInvertible();
}

TMotifStamps::~TMotifStamps() = default;

void TMotifStamps::Draw(const TGPPointF &Center)
{
    ++FDrawn;
    if (!FStamping) {
        FPaint(&FGraphics, Center);
        return;
    }
    const QPointF at = FToPixel.map(QPointF(Center.X, Center.Y));
    // Far off the surface: no whole pixel holds it, and nothing of it is seen.
    if (!(std::abs(at.x()) < 1e7 && std::abs(at.y()) < 1e7)) {
        DrawDirectly(Center);
        return;
    }
    QPoint whole;
    int32_t phaseX = 0;
    int32_t phaseY = 0;
    Split(at.x(), whole.rx(), phaseX);
    Split(at.y(), whole.ry(), phaseY);
    const TStamp *stamp = nullptr;
    for (const std::unique_ptr<TStamp> &kept : FStamps) {
        if (kept->PhaseX == phaseX && kept->PhaseY == phaseY) {
            stamp = kept.get();
            break;
        }
    }
    if (!stamp) {
        if (FStamps.size() >= MaxStamps || FStamps.size() * 2 > size_t(FDrawn) + 8) {
            DrawDirectly(Center);
            return;
        }
        stamp = &StampFor(Center, phaseX, phaseY, whole);
    }
    if (stamp->Drawn) {
        DrawDirectly(Center);
        return;
    }
    // Nothing painted is nothing to copy.
    if (stamp->Image.isNull())
        return;
    FWaiting.push_back({&stamp->Image, whole + stamp->Offset});
    if (FWaiting.size() >= CopiesAtOnce)
        Finish();
}

void TMotifStamps::Finish()
{
    if (FWaiting.empty())
        return;
    std::vector<TGPGraphics::TPixelImage> images;
    images.reserve(FWaiting.size());
    for (const TCopy &copy : FWaiting)
        images.push_back({copy.Image, copy.Pos});
    FWaiting.clear();
    FGraphics.DrawPixelImages(images);
}

void TMotifStamps::DrawDirectly(const TGPPointF &Center)
{
    // What is waiting lies below this motif.
    Finish();
    FPaint(&FGraphics, Center);
}

const TMotifStamps::TStamp &
TMotifStamps::StampFor(const TGPPointF &Center, int32_t PhaseX, int32_t PhaseY, QPoint Whole)
{
    auto stamp = std::make_unique<TStamp>();
    stamp->PhaseX = PhaseX;
    stamp->PhaseY = PhaseY;
    TStamp &made = *stamp;
    FStamps.push_back(std::move(stamp));

    TGPGraphicsPath outline(FillModeAlternate);
    FOutline(Center, &outline);
    QRectF bounds = FToPixel.map(outline.ToPainterPath()).boundingRect();
    if (bounds.isNull())
        bounds = QRectF(FToPixel.map(QPointF(Center.X, Center.Y)), QSizeF(0, 0));
    // An outline reaches half its width beyond the path, a mitred corner several widths; the
    // picture is cut to what was painted afterwards.
    const double scale = std::max(std::hypot(FToPixel.m11(), FToPixel.m12()),
                                  std::hypot(FToPixel.m21(), FToPixel.m22()));
    const double reach = double(FOutlineWidth) * scale * 6 + 3;
    const QRectF area = bounds.adjusted(-reach, -reach, reach, reach);
    const double pixels = (area.width() + 2) * (area.height() + 2);
    const bool fits = std::isfinite(pixels) && pixels <= double(MaxStampPixels)
        && pixels <= double(MaxStampsPixels - FStampPixels);
    made.Drawn = true;
    if (!fits)
        return made;
    const QRect box(QPoint(int(std::floor(area.left())), int(std::floor(area.top()))),
                    QPoint(int(std::ceil(area.right())), int(std::ceil(area.bottom()))));
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return made;
    FStampPixels += int64_t(box.width()) * box.height();
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        TMyGraphics layer(&painter, false, true);
        layer.SetSmoothingMode(FGraphics.GetSmoothingMode());
        layer.SetPixelOffsetMode(FGraphics.GetPixelOffsetMode());
        layer.SetInterpolationMode(FGraphics.GetInterpolationMode());
        layer.SetCompositingQuality(FGraphics.GetCompositingQuality());
        layer.SetTextRenderingHint(FGraphics.GetTextRenderingHint());
        layer.SetFaktor(FGraphics.Faktor());
        // The layer's own step from its pixels to its painter's (half a pixel when smoothed).
        bool invertible = false;
        const QTransform layerShift = layer.WorldToPixelTransform().inverted(&invertible);
        if (!invertible)
            return made;
        const TGPMatrix world(FToPixel * QTransform::fromTranslate(-box.x(), -box.y())
                              * layerShift);
        layer.SetTransform(&world);
        FPaint(&layer, Center);
        layer.Flush();
    }
    made.Drawn = false;
    const QRect painted = PaintedPart(image);
    if (painted.isEmpty())
        return made;
    made.Image = image.copy(painted);
    made.Offset = box.topLeft() + painted.topLeft() - Whole;
    return made;
}

} // namespace opv
