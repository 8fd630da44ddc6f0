#include "app/PaintingStuff.h"

#include "app/AnsichtsSchalter.h"
#include "controls/LayoutWindow.h"
#include "document/EditorState.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutBasis.h"
#include "document/ZoomThread.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

constexpr ARGB PainterGridColour = 0xFF808080u;
constexpr ARGB PainterAlignColour = 0xFF008000u;
constexpr ARGB PainterSnapColour = 0xFFFF0000u;

bool PainterGridUsable(const TGitter &Gitter)
{
    // A distance under a hundredth has no remainder to step by, and values from a damaged file
    // may not be numbers at all.
    return std::isfinite(Gitter.FGitterX) && std::isfinite(Gitter.FGitterY)
        && std::isfinite(Gitter.FGVersatzX) && std::isfinite(Gitter.FGVersatzY)
        && Gitter.FGitterX >= 0.01f && Gitter.FGitterY >= 0.01f;
}

} // namespace

TGPRectF SichtbaresBlatt(const TLayoutWindow &Sicht)
{
    const TPreview *preview = Sicht.Preview();
    const QTransform toWindow = preview->SheetTransform();
    if (!toWindow.isInvertible())
        return {};
    const QRectF window = toWindow.inverted().mapRect(QRectF(preview->rect()));
    const double scale = Sicht.PrintScale();
    const QRectF sheet(0, 0, Sicht.UserWidth() * scale, Sicht.UserHeight() * scale);
    const QRectF visible = window.intersected(sheet);
    if (visible.isEmpty())
        return {};
    return {float(visible.x()), float(visible.y()), float(visible.width()),
            float(visible.height())};
}

void PaintGitterInSicht(const TGitter *Gitter, TMyGraphics *Graphics, const TLayoutWindow &Sicht)
{
    if (!Gitter || !Gitter->FSichtbar || !PainterGridUsable(*Gitter))
        return;
    const TGPRectF r = SichtbaresBlatt(Sicht);
    if (r.Width <= 0 || r.Height <= 0)
        return;
    // Widths in sheet units shrink as the zoom grows, so the lines stay as wide on screen.
    const float width = 200.0f / float(std::max(Sicht.Zoom(), 1));
    SetSharedPen(0xFFFFFFFFu, DashStyleSolid, width);
    TGPPen gridPen(PainterGridColour, width);
    gridPen.SetDashStyle(DashStyleDot);
    const float gx = Gitter->FGitterX;
    const float gy = Gitter->FGitterY;
    float x0 = r.X - GitterRest(r.X, gx) + Gitter->FGVersatzX;
    float y0 = r.Y - GitterRest(r.Y, gy) + Gitter->FGVersatzY;
    if (const TLayoutBereich *bereich = AktBereich()) {
        const TGPRectF gitterRect = bereich->GetGitterRect();
        x0 += gitterRect.X;
        y0 += gitterRect.Y;
    }
    const float right = r.X + r.Width;
    const float bottom = r.Y + r.Height;
    auto drawTwice = [&](float x1, float y1, float x2, float y2) {
        Graphics->DrawLine(SharedPen(), x1, y1, x2, y2);
        Graphics->DrawLine(&gridPen, x1, y1, x2, y2);
    };
    // Counted steps, so that the last line does not drift by the sum of rounding errors.
    for (int64_t i = 0;; ++i) {
        const float x = x0 + float(i) * gx;
        if (x > right)
            break;
        drawTwice(x, r.Y, x, bottom);
    }
    for (int64_t i = 0;; ++i) {
        const float y = y0 + float(i) * gy;
        if (y > bottom)
            break;
        drawTwice(r.X, y, right, y);
    }
}

TPainter::TPainter(TLayoutWindow *LWPreview)
    : FDashPen(std::make_unique<TGPPen>(PainterAlignColour, 1.0f))
    , FSnapPen(std::make_unique<TGPPen>(PainterSnapColour, 1.0f))
    , FLWPreview(LWPreview)
{
    FDashPen->SetDashStyle(DashStyleDash);
    const float dashes[] = {4, 4};
    FDashPen->SetDashPattern(dashes, 2);
}

TPainter::~TPainter() = default;

TFuehrungslinien *TPainter::GuideLines() const
{
    return AktFuehrungslinien ? AktFuehrungslinien() : nullptr;
}

void TPainter::Paint(bool MouseDown)
{
    // Pending events are not run first: one of them could paint, or change the shown page, in
    // the middle of this painting.
    const TAnsichtsSchalter &schalter = AnsichtsSchalter();
    if (schalter.TextPfadBearbeiten || schalter.TextRechteckBearbeiten) {
        // Text editing paints over a greyed picture of the page; that mode is not built yet.
        static_cast<void>(MouseDown);
        return;
    }
    if (FMoving || FSizing || FLineMoving) {
        // Moving, sizing and dragging a guide line compose the page from pictures made at their
        // start; those modes are not built yet.
        return;
    }
    PaintNormal();
}

void TPainter::PaintGitter(TMyGraphics *Graphics)
{
    if (FLWPreview)
        PaintGitterInSicht(AktGitter(), Graphics, *FLWPreview);
}

void TPainter::PaintLayers(TMyGraphics *Graphics)
{
    if (TLayers *layers = AktLayers())
        layers->Paint(Graphics, AktBereich());
}

void TPainter::PaintEditAids(TMyGraphics *Graphics)
{
    // Only the guide lines of the current area so far, also for a painter that draws them for
    // the whole page: the crosses and align lines of a moving field come with the moving mode.
    TPainter::PaintGuideLines(Graphics);
}

void TPainter::PaintGuideLines(TMyGraphics *Graphics)
{
    if (TFuehrungslinien *linien = GuideLines())
        linien->DrawLines(Graphics, AktBereich(), true);
}

void TPainter::PaintMovingFields(TMyGraphics * /*Graphics*/)
{
    // The layers' moving pictures come with the moving mode; until then there is nothing to move.
}

void TPainter::PaintSizingFields(TMyGraphics * /*Graphics*/)
{
    // As for moving: the sizing mode is not built yet.
}

void TPainter::PaintWorkSpace(TMyGraphics *Graphics)
{
    if (!FZoomed)
        return;
    // Once per zoom change: the renderer makes the field pictures anew in the background.
    ZoomThread().ZoomChanged(Graphics, ShownPage());
    FZoomed = false;
}

} // namespace opv
