// The painting protocol every field follows, its cached pictures, the size and rotate marks of a
// selected field and the hit tests that tell the editor what lies under the mouse.
#include "base/Rounding.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutBasis.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Draft view: a silver box with the field's name in blue, in a font of 12 millimetres of the
// surface's page units.
constexpr ARGB FeldPaintDraftColour = 0xFFC0C0C0u;
constexpr ARGB FeldPaintDraftTextColour = 0xFF0000FFu;
constexpr float FeldPaintDraftFontSize = 12;
// The move outline: dark blue and dotted over a white underlay.
constexpr ARGB FeldPaintMoveOutline = 0xFF800000u;

TGPRectF FeldPaintInflated(const TGPRectF &R, float D)
{
    return {R.X - D, R.Y - D, R.Width + 2 * D, R.Height + 2 * D};
}

// The marks are the program's own pictures: a 15-pixel square for a movable field, a crossed one
// for a fixed field, a double arrow for a turned field and the quarter arc of the rotate marks.
enum class TFeldMarkBild { Norm, Group, AncorN, AncorO, Rotate };

void FeldPaintMarkBild(QPainter &P, const QRectF &R, TFeldMarkBild Bild, double Angle)
{
    const QPointF c = R.center();
    const double s = R.width();
    P.save();
    P.setRenderHint(QPainter::Antialiasing, Bild != TFeldMarkBild::Norm);
    switch (Bild) {
    case TFeldMarkBild::Norm:
        P.fillRect(R, Qt::black);
        P.fillRect(R.adjusted(s * 0.2, s * 0.2, -s * 0.2, -s * 0.2), Qt::white);
        break;
    case TFeldMarkBild::Group:
        P.fillRect(R, QColor(128, 128, 128));
        P.setPen(QPen(Qt::white, std::max(1.0, s / 8)));
        P.drawLine(R.topLeft(), R.bottomRight());
        P.drawLine(R.topRight(), R.bottomLeft());
        break;
    case TFeldMarkBild::AncorN:
    case TFeldMarkBild::AncorO: {
        P.translate(c);
        P.rotate(Angle);
        const QColor fill = Bild == TFeldMarkBild::AncorN ? Qt::white : QColor(255, 160, 0);
        P.setPen(QPen(Qt::black, std::max(1.0, s / 14)));
        P.setBrush(fill);
        const double h = s * 0.45, w = s * 0.12, head = s * 0.22;
        QPolygonF arrow;
        arrow << QPointF(0, -h) << QPointF(head, -h + head) << QPointF(w, -h + head)
              << QPointF(w, h - head) << QPointF(head, h - head) << QPointF(0, h)
              << QPointF(-head, h - head) << QPointF(-w, h - head) << QPointF(-w, -h + head)
              << QPointF(-head, -h + head);
        P.drawPolygon(arrow);
        break;
    }
    case TFeldMarkBild::Rotate: {
        P.translate(c);
        P.rotate(Angle);
        P.setPen(QPen(Qt::black, s / 6));
        const QRectF arc(0, 0, s, s);
        P.drawArc(arc.translated(-s * 0.25, -s * 0.25), 180 * 16, -90 * 16);
        P.setPen(QPen(Qt::white, s / 10));
        P.drawArc(arc.translated(-s * 0.25, -s * 0.25), 180 * 16, -90 * 16);
        break;
    }
    }
    P.restore();
}

} // namespace

// ----- painting protocol -----

void GraphicsScale(TMyGraphics *Graphics, float &ScaleX, float &ScaleY)
{
    // The length of a unit step along each axis on the device.
    TGPPointF p[3] = {{0, 0}, {1, 0}, {0, 1}};
    Graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3);
    // A surface on a canvas that maps the sheet to pixels itself (the page view's) counts its
    // device units before that mapping: the canvas's own transform brings them to pixels.
    if (QPainter *canvas = Graphics->GetHDC()) {
        const QTransform pixel = canvas->transform();
        Graphics->ReleaseHDC(canvas);
        for (TGPPointF &punkt : p) {
            const QPointF q = pixel.map(QPointF(punkt.X, punkt.Y));
            punkt = {float(q.x()), float(q.y())};
        }
    }
    ScaleX = std::hypot(p[1].X - p[0].X, p[1].Y - p[0].Y);
    ScaleY = std::hypot(p[2].X - p[0].X, p[2].Y - p[0].Y);
}

GraphicsState TFeldBasis::BeginCenteredPaint(TMyGraphics *Graphics)
{
    CalcRects();
    const GraphicsState state = Graphics->Save();
    const float cx = FWinRect.X + FWinRect.Width / 2;
    const float cy = FWinRect.Y + FWinRect.Height / 2;
    Graphics->TranslateTransform(cx, cy);
    FRelRect = {FWinRect.X - cx, FWinRect.Y - cy, FWinRect.Width, FWinRect.Height};
    return state;
}

void TFeldBasis::PaintPrologue(TMyGraphics *Graphics)
{
    FMarks.fill(QRect(-1, -1, 0, 0));
    if (EntwurfZeichnen()) {
        const TGPSolidBrush brush(FeldPaintDraftColour);
        Graphics->FillRectangle(&brush, FRelRect);
    } else {
        PaintShadow(Graphics);
    }
    if (!AusgabeAktiv())
        PaintProgressStep();
}

void TFeldBasis::PaintDraftName(TMyGraphics *Graphics) const
{
    const TGPFont font(QStringLiteral("Arial"), FeldPaintDraftFontSize, FontStyleRegular,
                       UnitWorld);
    const TGPSolidBrush brush(FeldPaintDraftTextColour);
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    Graphics->DrawString(GetFeldName(), -1, &font, FRelRect, &format, &brush);
}

// ----- cached pictures -----

std::unique_ptr<TGPBitmap> TFeldBasis::CreateBitmap(float ScaleX, float ScaleY)
{
    FBmpRect = FeldPaintInflated(FRotBounds, 2);
    if (!(ScaleX > 0) || !(ScaleY > 0) || !std::isfinite(ScaleX) || !std::isfinite(ScaleY))
        return nullptr;
    // Without a picture inside, a field is drawn at a pixel a sheet unit, finer than the view
    // needs up to a zoom where a sheet unit is a pixel; beyond it, at the view's scale, so that
    // its text and lines stay sharp when zoomed in.
    if (!HasImage())
        ScaleX = ScaleY = std::max({1.0f, ScaleX, ScaleY});
    const double w = std::nearbyint(double(FBmpRect.Width) * ScaleX);
    const double h = std::nearbyint(double(FBmpRect.Height) * ScaleY);
    if (!(w >= 1 && h >= 1) || w * h > double(MaxShowBitmapPixels))
        return nullptr;
    auto bitmap = std::make_unique<TGPBitmap>(int32_t(w), int32_t(h), PixelFormat32bppPARGB);
    if (bitmap->GetLastStatus() != Ok || bitmap->GetWidth() != uint32_t(w))
        return nullptr;
    {
        TMyGraphics g(bitmap.get());
        // Millimetre mode with one page unit a sheet unit of ScaleX pixels, as on the page and the
        // printer: fonts sized in points then measure in sheet units. In pixel mode with the scale
        // in the world transform they came out at screen pixels per sheet unit, far too small.
        const float dpi = g.GetDpiX() > 0 ? g.GetDpiX() : 96.0f;
        const float faktor = 25.4f / dpi * ScaleX;
        g.SetPageUnit(UnitMillimeter);
        g.SetPageScale(faktor);
        g.SetFaktor(faktor);
        g.SetTextRenderingHint(TextRenderingHintAntiAlias);
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.Clear(0x00FFFFFFu);
        // In sheet units, the page scale carrying ScaleX on both axes.
        g.TranslateTransform(float(w / 2 / ScaleX), float(h / 2 / ScaleX));
        g.ScaleTransform(1, ScaleY / ScaleX);
        CalcRelRect();
        PaintOnBitmap(&g);
    }
    FBmpRect.X = FRelRect.X + FRelRect.Width / 2 - FBmpRect.Width / 2;
    FBmpRect.Y = FRelRect.Y + FRelRect.Height / 2 - FBmpRect.Height / 2;
    return bitmap;
}

std::unique_ptr<TGPBitmap> TFeldBasis::CreateBitmap(TMyGraphics *Graphics)
{
    float sx = 1, sy = 1;
    GraphicsScale(Graphics, sx, sy);
    return CreateBitmap(sx, sy);
}

void TFeldBasis::MakeShowBitmap(TMyGraphics *Graphics)
{
    SetShowBitmap(CreateBitmap(Graphics));
}

void TFeldBasis::PaintShowBitmap(TMyGraphics *Graphics)
{
    if (!FShowBitmap)
        MakeShowBitmap(Graphics);
    if (!FShowBitmap) {
        // Too large for a picture: the origin is already at the centre, as on the picture.
        PaintOnBitmap(Graphics);
        return;
    }
    // A picture made at the view's own scale is copied pixel for pixel: filtered, every edge
    // would soften by the fraction of a pixel the picture lies off the view's grid.
    float sx = 1, sy = 1;
    GraphicsScale(Graphics, sx, sy);
    const bool eins = std::abs(float(FShowBitmap->GetWidth()) - FBmpRect.Width * sx) < 1
        && std::abs(float(FShowBitmap->GetHeight()) - FBmpRect.Height * sy) < 1;
    const int32_t filter = Graphics->GetInterpolationMode();
    if (eins)
        Graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
    Graphics->DrawImage(FShowBitmap.get(), FBmpRect, 0, 0, float(FShowBitmap->GetWidth()),
                        float(FShowBitmap->GetHeight()), UnitPixel);
    if (eins)
        Graphics->SetInterpolationMode(filter);
}

bool TFeldBasis::SelectedOrGroup() const
{
    return FSelected || (FGruppe && FGruppe->SelectedOrGroup());
}

void TFeldBasis::CreateMoveBitmap(TMyGraphics *Graphics, bool LineMoving)
{
    FMovePixels = QImage();
    if (!LineMoving && !SelectedOrGroup())
        return;
    if (FShowBitmap)
        FMoveBitmap = std::make_unique<TGPBitmap>(FShowBitmap.get());
    else
        FMoveBitmap = CreateBitmap(Graphics);
}

void TFeldBasis::PaintMoveBitmap(TMyGraphics *Graphics, float Zoom)
{
    if (!FMoveBitmap || !(Zoom > 0))
        return;
    if (FRotated) {
        TGPPen pen(0xFFFFFFFFu, 700 / Zoom);
        Graphics->DrawRectangle(&pen, FRotBounds);
        TGPPen dotted(FeldPaintMoveOutline, 300 / Zoom);
        dotted.SetDashStyle(DashStyleDot);
        Graphics->DrawRectangle(&dotted, FRotBounds);
    }
    const TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->TranslateTransform(FRotBounds.X + FRotBounds.Width / 2,
                                 FRotBounds.Y + FRotBounds.Height / 2);
    // Nearest neighbour is asked for while the mouse moves: then the picture is scaled to the
    // surface's pixels once per drag and copied, not scaled on every step.
    if (Graphics->GetInterpolationMode() == InterpolationModeNearestNeighbor
        && PaintMovePixels(Graphics))
        return;
    Graphics->DrawImage(FMoveBitmap.get(), FBmpRect, 0, 0, float(FMoveBitmap->GetWidth()),
                        float(FMoveBitmap->GetHeight()), UnitPixel);
}

bool TFeldBasis::PaintMovePixels(TMyGraphics *Graphics)
{
    TGPPointF p[3] = {{FBmpRect.X, FBmpRect.Y},
                      {FBmpRect.X + FBmpRect.Width, FBmpRect.Y},
                      {FBmpRect.X, FBmpRect.Y + FBmpRect.Height}};
    if (Graphics->TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return false;
    QPainter *canvas = Graphics->GetHDC();
    if (!canvas)
        return false;
    // The surface's device space on the painter's pixels.
    const QTransform toPixels = canvas->transform();
    const QPointF a = toPixels.map(QPointF(p[0].X, p[0].Y));
    const QPointF b = toPixels.map(QPointF(p[1].X, p[1].Y));
    const QPointF c = toPixels.map(QPointF(p[2].X, p[2].Y));
    // Only a picture that lies upright on the pixels; a turned or mirrored view draws as before.
    const bool upright = std::abs(b.y() - a.y()) < 0.01 && std::abs(c.x() - a.x()) < 0.01
        && b.x() > a.x() && c.y() > a.y();
    const QSize size(RoundInt(b.x() - a.x()), RoundInt(c.y() - a.y()));
    if (!upright || size.isEmpty() || int64_t(size.width()) * size.height() > MaxShowBitmapPixels) {
        Graphics->ReleaseHDC(canvas);
        return false;
    }
    if (FMovePixels.size() != size)
        FMovePixels
            = FMoveBitmap->ToQImage().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    canvas->resetTransform();
    canvas->drawImage(QPoint(RoundInt(a.x()), RoundInt(a.y())), FMovePixels);
    Graphics->ReleaseHDC(canvas);
    return true;
}

// ----- marks -----

namespace {

// A mark of side R centred on a point, as the view's integer rectangle.
QRect FeldMarkCentred(const TGPPoint &P, int32_t R)
{
    return {P.X - R / 2, P.Y - R / 2, R, R};
}

// The turn of each mark's picture, from the top left clockwise: rotate marks and the size marks
// of a turned field.
constexpr double FeldRotMarkTurn[9] = {0, 0, 0, 90, 0, 180, 0, -90, 0};
constexpr double FeldSizeMarkTurn[9] = {0, -45, 0, 45, -90, -45, 0, 45, -90};

// The outlines on the view: blue for the field, green for its paths.
constexpr TColor FeldFocusColour = 0x00FF0000;
constexpr TColor FeldXorPathColour = 0x00008000;

TInspektorNodeSelect GInspektorNodeSelect = nullptr;

// The view shows the page with its bleeds, so a field lies there moved by the area's trims.
QPoint FeldViewTrims(const TLayoutBereich *Bereich)
{
    return Bereich ? QPoint(Bereich->BeschnittL(), Bereich->BeschnittO()) : QPoint();
}

} // namespace

void SetInspektorNodeSelect(TInspektorNodeSelect Select)
{
    GInspektorNodeSelect = Select;
}

void TFeldBasis::PlaceMarks(double Scale)
{
    FOverMarkPos = mpNone;
    FMarks.fill(QRect(-1, -1, 0, 0));
    const double s = Scale > 0 && std::isfinite(Scale) ? Scale : 1;
    const double x = FWinRect.X, y = FWinRect.Y, w = FWinRect.Width, h = FWinRect.Height;
    const auto turned = [this](double px, double py) {
        const double rx = std::nearbyint(px), ry = std::nearbyint(py);
        if (!FRotated)
            return TGPPoint {RoundInt(rx), RoundInt(ry)};
        const double dx = rx - FCenter.X, dy = ry - FCenter.Y;
        return TGPPoint {RoundInt(FCenter.X + FCos * dx - FSin * dy),
                         RoundInt(FCenter.Y + FSin * dx + FCos * dy)};
    };
    // The eight points of the outline, clockwise from the top left, pushed out by d.
    const auto placeAround = [&](double d, int32_t r) {
        const double l = x - d, t = y - d, rr = x + w + d, b = y + h + d;
        const double mx = x + w / 2, my = y + h / 2;
        const TGPPoint pts[8] = {turned(l, t),  turned(mx, t), turned(rr, t), turned(rr, my),
                                 turned(rr, b), turned(mx, b), turned(l, b),  turned(l, my)};
        for (int i = 0; i < 8; ++i)
            FMarks[size_t(i + 1)] = FeldMarkCentred(pts[i], r);
    };
    if (FShowRotMarks) {
        const int32_t r = RoundInt(28 * s);
        placeAround(r / 2.0, r);
        for (TMarkPos middle : {mpTopMiddle, mpMiddleRight, mpBottomMiddle, mpMiddleLeft})
            FMarks[middle] = QRect(-1, -1, 0, 0);
        return;
    }
    if (!FRotated) {
        const int32_t r = RoundInt(14 * s);
        const int32_t L = RoundInt(x), T = RoundInt(y), R = RoundInt(x + w), B = RoundInt(y + h);
        const int32_t MX = RoundInt((w - r) / 2 + x), MY = RoundInt((h - r) / 2 + y);
        FMarks[mpTopLeft] = {L - r, T - r, r, r};
        FMarks[mpTopMiddle] = {MX, T - r, r, r};
        FMarks[mpTopRight] = {R, T - r, r, r};
        FMarks[mpMiddleRight] = {R, MY, r, r};
        FMarks[mpBottomRight] = {R, B, r, r};
        FMarks[mpBottomMiddle] = {MX, B, r, r};
        FMarks[mpBottomLeft] = {L - r, B, r, r};
        FMarks[mpMiddleLeft] = {L - r, MY, r, r};
        return;
    }
    if (FFixiert) {
        const int32_t r = RoundInt(14 * s);
        placeAround(r / 2.0, r);
    } else {
        placeAround(0, RoundInt(28 * s));
    }
}

bool TFeldBasis::ViewTurning(TRect &RotRect) const
{
    // An area shown upside down turns on the view about itself, moved by the trims like its
    // fields, unless the editor shows that area alone.
    if (!FBereich || !FBereich->FFlipShow || AktBereich())
        return false;
    RotRect = Bounds(FBereich->BeschnittL(), FBereich->BeschnittO(), RoundInt(FBereich->FBreite),
                     RoundInt(FBereich->FHoehe));
    return true;
}

void TFeldBasis::PaintMarks(bool Drehen)
{
    FMarksTurned = false;
    if (!FPreview) {
        PlaceMarks(1);
        return;
    }
    TRect turning;
    FMarksTurned = Drehen && ViewTurning(turning);
    const QTransform toDevice = FPreview->SheetTransform(FMarksTurned ? &turning : nullptr);
    // Marks keep their size in pixels: the scale is the larger of sheet units per pixel.
    const double sx = std::abs(toDevice.m11()), sy = std::abs(toDevice.m22());
    PlaceMarks(sx > 0 && sy > 0 ? std::max(1 / sx, 1 / sy) : 1);
    for (int32_t i = 1; i <= 8; ++i)
        ToggleMarkPicture(i, false);
}

void TFeldBasis::ToggleMarkPicture(int32_t Mark, bool Highlighted) const
{
    const QRect &m = FMarks[size_t(Mark)];
    if (!FPreview || m.isEmpty())
        return;
    TRect turning;
    const bool turned = FMarksTurned && ViewTurning(turning);
    const QRectF device = FPreview->SheetTransform(turned ? &turning : nullptr)
                              .mapRect(QRectF(m.translated(FeldViewTrims(FBereich))));
    const QRect pixels(RoundInt(device.left()), RoundInt(device.top()),
                       std::max(1, RoundInt(device.width())),
                       std::max(1, RoundInt(device.height())));
    QImage picture(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        // The view turned by half a turn turns the pictures with it.
        DrawMark(painter, QRectF(QPointF(0, 0), QSizeF(pixels.size())), Mark, Highlighted,
                 turned ? 180 : 0);
    }
    FPreview->DrawXorPicture(pixels.topLeft(), picture);
}

void TFeldBasis::DrawMark(
    QPainter &Painter, const QRectF &Rect, int32_t Mark, bool Highlighted, double Turn) const
{
    if (FShowRotMarks)
        FeldPaintMarkBild(Painter, Rect, TFeldMarkBild::Rotate,
                          FeldRotMarkTurn[Mark] - FAngle + Turn);
    else if (FFixiert)
        FeldPaintMarkBild(Painter, Rect, TFeldMarkBild::Group, 0);
    else if (!FRotated)
        FeldPaintMarkBild(Painter, Rect, TFeldMarkBild::Norm, 0);
    else
        FeldPaintMarkBild(Painter, Rect,
                          Highlighted ? TFeldMarkBild::AncorO : TFeldMarkBild::AncorN,
                          FeldSizeMarkTurn[Mark] - FAngle + Turn);
}

void TFeldBasis::DrawMarks(QPainter &Painter, const QTransform &SheetToDevice) const
{
    for (int32_t i = 1; i <= 8; ++i) {
        const QRect &m = FMarks[size_t(i)];
        if (!m.isEmpty())
            DrawMark(Painter, SheetToDevice.mapRect(QRectF(m)), i, i == FOverMarkPos, 0);
    }
}

void TFeldBasis::MouseOverHitArea(THitArea Area)
{
    if (!FRotated)
        return;
    TMarkPos mark = mpNone;
    switch (Area) {
    case haTLeft:
        mark = mpTopLeft;
        break;
    case haTop:
        mark = mpTopMiddle;
        break;
    case haTRight:
        mark = mpTopRight;
        break;
    case haLeft:
        mark = mpMiddleLeft;
        break;
    case haRight:
        mark = mpMiddleRight;
        break;
    case haBLeft:
        mark = mpBottomLeft;
        break;
    case haBottom:
        mark = mpBottomMiddle;
        break;
    case haBRight:
        mark = mpBottomRight;
        break;
    default:
        break;
    }
    if (mark == FOverMarkPos)
        return;
    // Each picture drawn again goes, as it would by an inverting copy.
    if (FOverMarkPos != mpNone) {
        ToggleMarkPicture(FOverMarkPos, true);
        ToggleMarkPicture(FOverMarkPos, false);
    }
    FOverMarkPos = mark;
    if (mark != mpNone) {
        ToggleMarkPicture(mark, false);
        ToggleMarkPicture(mark, true);
    }
}

// ----- outlines on the view -----

void TFeldBasis::DrawOutline()
{
    if (!FPreview)
        return;
    if (FRotated) {
        DrawRotFocusRect();
        return;
    }
    const QRect r = GetWinRect().translated(FeldViewTrims(FBereich));
    TRect turning;
    const bool turned = ViewTurning(turning);
    FPreview->DrawFocusRect(Bounds(r.x(), r.y(), r.width(), r.height()),
                            turned ? &turning : nullptr);
}

void TFeldBasis::DrawFocusRect(bool /*Scaling*/)
{
    if (SelectedOrGroup())
        DrawOutline();
}

void TFeldBasis::DrawMovingRect()
{
    DrawOutline();
}

void TFeldBasis::DrawRotFocusRect()
{
    if (!FPreview)
        return;
    const QPointF trims = FeldViewTrims(FBereich);
    QPolygonF corners;
    for (const TGPPoint &corner : FRotRect)
        corners << QPointF(corner.X, corner.Y) + trims;
    corners << corners.front();
    QPainterPath outline;
    outline.addPolygon(corners);
    TRect turning;
    const bool turned = ViewTurning(turning);
    FPreview->DrawXorOutline(outline, FeldFocusColour, turned ? &turning : nullptr);
}

void TFeldBasis::DrawXorPath(const TGPGraphicsPath &Path)
{
    if (!FPreview)
        return;
    TRect turning;
    const bool turned = ViewTurning(turning);
    FPreview->DrawXorOutline(Path.ToPainterPath(), FeldXorPathColour, turned ? &turning : nullptr);
}

// ----- selection -----

void TFeldBasis::Select(bool Only)
{
    if (FInspektorNode && GInspektorNodeSelect)
        GInspektorNodeSelect(this, Only ? TNodeSelection::Select : TNodeSelection::Keep, 0);
    if (FLayer)
        FLayer->SelectFeld(this);
    Invalidate();
}

void TFeldBasis::Deselect()
{
    if (FInspektorNode && GInspektorNodeSelect)
        GInspektorNodeSelect(this, TNodeSelection::Unselect,
                             FBereich ? FBereich->GetImageIdx() : -1);
    Invalidate();
    if (FLayer)
        FLayer->SelectFeld(this);
}

void TFeldBasis::Invalidate()
{
    // The view paints its whole sheet in one picture, so the field's area is all of it.
    if (FPreview)
        FPreview->Invalidate();
}

// ----- hit tests -----

THitArea TFeldBasis::HitArea(float X, float Y) const
{
    if (FFixiert)
        return haFixed;
    if (FRotate == 0 && X >= FWinRect.X && X <= FWinRect.X + FWinRect.Width && Y >= FWinRect.Y
        && Y <= FWinRect.Y + FWinRect.Height)
        return haCenter;
    static constexpr THitArea byMark[9]
        = {haNoHit, haTLeft, haTop, haTRight, haRight, haBRight, haBottom, haBLeft, haLeft};
    const QPoint p(RoundInt(X), RoundInt(Y));
    for (int i = 1; i <= 8; ++i) {
        if (!FMarks[size_t(i)].contains(p))
            continue;
        if (FShowRotMarks)
            return (i == mpTopLeft || i == mpTopRight || i == mpBottomRight || i == mpBottomLeft)
                ? haRotate
                : haNoHit;
        return byMark[i];
    }
    return IsHit(X, Y) ? haCenter : haNoHit;
}

bool TFeldBasis::IsInRect(const TGPRectF &SelRect) const
{
    if (FRotated && FRotRegion) {
        const int32_t l = RoundInt(SelRect.X), t = RoundInt(SelRect.Y);
        return FRotRegion->RectIsInside(
            QRect(l, t, RoundInt(SelRect.Width), RoundInt(SelRect.Height)));
    }
    return FWinRect.X >= SelRect.X && FWinRect.Y >= SelRect.Y
        && FWinRect.X + FWinRect.Width <= SelRect.X + SelRect.Width
        && FWinRect.Y + FWinRect.Height <= SelRect.Y + SelRect.Height;
}

QRect TFeldBasis::GetWinRect() const
{
    return {RoundInt(FWinRect.X), RoundInt(FWinRect.Y), RoundInt(FWinRect.Width),
            RoundInt(FWinRect.Height)};
}

TGPPointF TFeldBasis::PointToFieldCoords(const TGPPointF &Point) const
{
    TGPPointF p = Point;
    if (FAngle != 0)
        RotatePointAround(FCenter, Point, p, double(FAngle) * M_PI / 180);
    return {p.X - (FOrgRect.X + FOrgRect.Width / 2), p.Y - (FOrgRect.Y + FOrgRect.Height / 2)};
}

} // namespace opv
