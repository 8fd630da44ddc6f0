#include "fields/OrvCanvas.h"

#include "base/Rounding.h"
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/BmpStuff.h"
#include "graphics/GdiBlendFills.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygon>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <unistd.h>

namespace opv {

namespace {

// The platform's widest tile row: wider drawings are split into columns.
constexpr int64_t MaxTileSizeX = 8191;

QColor ToQColor(TColor color)
{
    const TColor rgb = color < 0 ? ColorToRGB(color) : color;
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQRgb(QRgb rgb)
{
    return TColor(qRed(rgb)) | (TColor(qGreen(rgb)) << 8) | (TColor(qBlue(rgb)) << 16);
}

// Rounded halves to even and held inside 32 bits, so that absurd sizes cannot overflow.
int32_t RoundClamped(double value)
{
    if (!(value == value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(rounded);
}

// Device coordinates and pen widths stay within what the painter's rasteriser takes (it works in
// fixed point); a rectangle between two of them is still 32 bits wide.
constexpr int64_t CoordLimit = int64_t(1) << 22;

// The widest pen the painter takes.
constexpr int32_t MaxPenWidth = 32767;

int32_t ClampCoord(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, -CoordLimit, CoordLimit));
}

int32_t Clamp32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

Qt::PenStyle QtPenStyle(uint32_t style)
{
    switch (style) {
    case cpsDash:
        return Qt::DashLine;
    case cpsDot:
        return Qt::DotLine;
    case cpsDashDot:
        return Qt::DashDotLine;
    case cpsDashDotDot:
        return Qt::DashDotDotLine;
    case cpsClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QPolygon ToPolygon(const QList<QPoint> &points)
{
    return QPolygon(points);
}

QPointF PointF(const QPoint &point)
{
    return QPointF(point);
}

// The picture with every pixel of the key colour transparent.
QImage KeyedImage(const QImage &picture, QRgb key)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    key &= 0x00FFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((row[x] & 0x00FFFFFF) == key)
                row[x] = 0;
    }
    return keyed;
}

QPainter::CompositionMode CompositionOf(TRasterOp rop)
{
    switch (rop) {
    case ropSrcPaint:
        return QPainter::RasterOp_SourceOrDestination;
    case ropSrcAnd:
        return QPainter::RasterOp_SourceAndDestination;
    case ropSrcInvert:
        return QPainter::RasterOp_SourceXorDestination;
    case ropNotSrcCopy:
        return QPainter::RasterOp_NotSource;
    case ropDstInvert:
        return QPainter::RasterOp_NotDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

bool PaintsOnImage(const QPainter *painter)
{
    return painter && painter->device() && painter->device()->devType() == QInternal::Image;
}

QRegion RegionOfResult(const QRegion &rgn, TRegionResult &result)
{
    if (rgn.isEmpty())
        result = rrNullRegion;
    else if (rgn.rectCount() == 1)
        result = rrSimpleRegion;
    else
        result = rrComplexRegion;
    return rgn;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TMyCanvas

TMyCanvas::TMyCanvas(QPainter *Painter)
    : FPainter(Painter)
{
    if (!FPainter)
        return;
    // The platform's drawing is not smoothed: lines and fills land on whole pixels.
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->setRenderHint(QPainter::TextAntialiasing, true);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidth(1);
    FPainter->setPen(pen);
    FPainter->setBrush(QBrush(Qt::white));
}

QPen TMyCanvas::Pen() const
{
    return FPainter ? FPainter->pen() : QPen(Qt::NoPen);
}

void TMyCanvas::SetPen(const QPen &Pen)
{
    if (FPainter)
        FPainter->setPen(Pen);
}

QBrush TMyCanvas::Brush() const
{
    return FPainter ? FPainter->brush() : QBrush();
}

void TMyCanvas::SetBrush(const QBrush &Brush)
{
    if (FPainter)
        FPainter->setBrush(Brush);
}

QFont TMyCanvas::Font() const
{
    return FPainter ? FPainter->font() : QFont();
}

void TMyCanvas::SetFont(const QFont &Font)
{
    if (FPainter)
        FPainter->setFont(Font);
}

TRect TMyCanvas::ClipRect() const
{
    if (!FPainter || !FPainter->device())
        return TRect();
    const QRect device(0, 0, FPainter->device()->width(), FPainter->device()->height());
    QRect visible = FPainter->transform().inverted().mapRect(device);
    if (FPainter->hasClipping())
        visible = visible.intersected(FPainter->clipBoundingRect().toAlignedRect());
    return TRect::FromQRect(visible);
}

bool TMyCanvas::ThinPen(const QPen &Pen)
{
    return Pen.isCosmetic() || Pen.widthF() <= 1;
}

void TMyCanvas::StrokeOutline(const QPainterPath &Path)
{
    const QPen pen = FPainter->pen();
    if (pen.style() == Qt::NoPen || Path.isEmpty())
        return;
    if (!ThinPen(pen)) {
        FPainter->strokePath(Path, pen);
        return;
    }
    // Hairlines are drawn as a band one pixel wide through the pixel centres and filled like
    // every other shape: a line cut at a tile edge then goes on with the very same pixels in the
    // next tile. Moved a little short of the centres, the flat ends take the first point and
    // leave out the last, as the platform's lines do.
    QPainterPathStroker stroker;
    stroker.setWidth(1);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    if (pen.style() != Qt::SolidLine)
        stroker.setDashPattern(pen.style());
    constexpr double toCentre = 0.5 - 1.0 / 64;
    FPainter->fillPath(stroker.createStroke(Path.translated(toCentre, toCentre)), pen.brush());
}

void TMyCanvas::DrawShape(const QPainterPath &Path)
{
    if (FPainter->brush().style() != Qt::NoBrush)
        FPainter->fillPath(Path, FPainter->brush());
    StrokeOutline(Path);
}

void TMyCanvas::AddOrDraw(const QPainterPath &Shape)
{
    if (FPathOpen) {
        FPath.addPath(Shape);
        FFigureOpen = false;
    } else if (FPainter) {
        DrawShape(Shape);
    }
}

void TMyCanvas::AddOrStroke(const QPainterPath &Outline)
{
    if (FPathOpen) {
        FPath.addPath(Outline);
        FFigureOpen = false;
    } else if (FPainter) {
        StrokeOutline(Outline);
    }
}

void TMyCanvas::BeginPath()
{
    FPath = QPainterPath();
    FPathOpen = true;
    FFigureOpen = false;
}

void TMyCanvas::CloseFigure()
{
    if (FPathOpen && FFigureOpen) {
        FPath.closeSubpath();
        FFigureOpen = false;
    }
}

void TMyCanvas::EndPath()
{
    FPathOpen = false;
}

void TMyCanvas::StrokePath()
{
    if (FPainter && !FPathOpen)
        StrokeOutline(FPath);
    FPath = QPainterPath();
}

void TMyCanvas::FillPath()
{
    if (FPainter && !FPathOpen)
        FPainter->fillPath(FPath, FPainter->brush());
    FPath = QPainterPath();
}

void TMyCanvas::StrokeAndFillPath()
{
    if (FPainter && !FPathOpen)
        DrawShape(FPath);
    FPath = QPainterPath();
}

QRegion TMyCanvas::PathToRegion()
{
    QRegion region;
    for (const QPolygonF &polygon : FPath.toFillPolygons())
        region = region.xored(QRegion(polygon.toPolygon(), Qt::OddEvenFill));
    FPath = QPainterPath();
    FPathOpen = false;
    return region;
}

void TMyCanvas::UsePen(int32_t Width, TColor Color, TCanvasPenStyle Style)
{
    if (!FPainter)
        return;
    Width = std::clamp(Width, 0, MaxPenWidth);
    QPen pen(ToQColor(Color));
    pen.setStyle(QtPenStyle(uint32_t(Style)));
    if (Width <= 1) {
        pen.setCosmetic(true);
        pen.setWidth(1);
    } else {
        pen.setWidthF(Width);
    }
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    FPainter->setPen(pen);
}

void TMyCanvas::UsePen(int32_t Width, TColor Color, uint32_t ExtStyle)
{
    if (!FPainter)
        return;
    Width = std::clamp(Width, 0, MaxPenWidth);
    QPen pen(QBrush(ToQColor(Color)), std::max(Width, 1));
    pen.setStyle(QtPenStyle(ExtStyle & 0x0F));
    switch (ExtStyle & 0x0F00) {
    case PenEndCapSquare:
        pen.setCapStyle(Qt::SquareCap);
        break;
    case PenEndCapFlat:
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        pen.setCapStyle(Qt::RoundCap);
    }
    switch (ExtStyle & 0xF000) {
    case PenJoinBevel:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case PenJoinMiter:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        pen.setJoinStyle(Qt::RoundJoin);
    }
    FPainter->setPen(pen);
}

void TMyCanvas::StartFigure()
{
    if (!FFigureOpen) {
        FPath.moveTo(FPenPos.X, FPenPos.Y);
        FFigureOpen = true;
    }
}

void TMyCanvas::MoveTo(int32_t X, int32_t Y)
{
    FPenPos = TPoint {X, Y};
    if (FPathOpen) {
        FPath.moveTo(X, Y);
        FFigureOpen = true;
    }
}

void TMyCanvas::LineTo(int32_t X, int32_t Y)
{
    if (FPathOpen) {
        StartFigure();
        FPath.lineTo(X, Y);
    } else if (FPainter) {
        QPainterPath line(QPointF(FPenPos.X, FPenPos.Y));
        line.lineTo(X, Y);
        StrokeOutline(line);
    }
    FPenPos = TPoint {X, Y};
}

void TMyCanvas::Polyline(const QList<QPoint> &Points)
{
    if (Points.size() < 2)
        return;
    if (FPathOpen) {
        FPath.moveTo(PointF(Points.first()));
        for (qsizetype i = 1; i < Points.size(); ++i)
            FPath.lineTo(PointF(Points[i]));
        FFigureOpen = true;
    } else if (FPainter) {
        QPainterPath line;
        line.addPolygon(QPolygonF(ToPolygon(Points)));
        StrokeOutline(line);
    }
}

void TMyCanvas::PolylineTo(const QList<QPoint> &Points)
{
    if (Points.isEmpty())
        return;
    if (FPathOpen) {
        StartFigure();
        for (const QPoint &point : Points)
            FPath.lineTo(PointF(point));
    } else if (FPainter) {
        QPolygon line;
        line << QPoint(FPenPos.X, FPenPos.Y) << ToPolygon(Points);
        QPainterPath path;
        path.addPolygon(QPolygonF(line));
        StrokeOutline(path);
    }
    FPenPos = TPoint::FromQPoint(Points.last());
}

void TMyCanvas::PolyBezier(const QList<QPoint> &Points)
{
    if (Points.size() < 4)
        return;
    QPainterPath curve(PointF(Points.first()));
    for (qsizetype i = 1; i + 2 < Points.size(); i += 3)
        curve.cubicTo(PointF(Points[i]), PointF(Points[i + 1]), PointF(Points[i + 2]));
    if (FPathOpen) {
        FPath.moveTo(PointF(Points.first()));
        for (qsizetype i = 1; i + 2 < Points.size(); i += 3)
            FPath.cubicTo(PointF(Points[i]), PointF(Points[i + 1]), PointF(Points[i + 2]));
        FFigureOpen = true;
    } else if (FPainter) {
        StrokeOutline(curve);
    }
}

void TMyCanvas::PolyBezierTo(const QList<QPoint> &Points)
{
    if (Points.size() < 3)
        return;
    const qsizetype used = Points.size() - Points.size() % 3;
    if (FPathOpen) {
        StartFigure();
        for (qsizetype i = 0; i + 2 < used; i += 3)
            FPath.cubicTo(PointF(Points[i]), PointF(Points[i + 1]), PointF(Points[i + 2]));
    } else if (FPainter) {
        QPainterPath curve(QPointF(FPenPos.X, FPenPos.Y));
        for (qsizetype i = 0; i + 2 < used; i += 3)
            curve.cubicTo(PointF(Points[i]), PointF(Points[i + 1]), PointF(Points[i + 2]));
        StrokeOutline(curve);
    }
    FPenPos = TPoint::FromQPoint(Points[used - 1]);
}

void TMyCanvas::Polygon(const QList<QPoint> &Points, TPolyFillMode FillMode)
{
    if (Points.size() < 2)
        return;
    QPainterPath shape;
    shape.setFillRule(FillMode == pfmWinding ? Qt::WindingFill : Qt::OddEvenFill);
    shape.addPolygon(QPolygonF(ToPolygon(Points)));
    shape.closeSubpath();
    AddOrDraw(shape);
}

void TMyCanvas::PolyPolygon(const QList<QPoint> &Points,
                            const QList<int32_t> &Counts,
                            TPolyFillMode FillMode)
{
    QPainterPath shape;
    shape.setFillRule(FillMode == pfmWinding ? Qt::WindingFill : Qt::OddEvenFill);
    qsizetype start = 0;
    for (const int32_t count : Counts) {
        // A count that runs past the points ends the list: nothing is read beyond it.
        if (count < 0 || count > Points.size() - start)
            break;
        if (count >= 2) {
            QPolygonF polygon(ToPolygon(Points.mid(start, count)));
            shape.addPolygon(polygon);
            shape.closeSubpath();
        }
        start += count;
    }
    AddOrDraw(shape);
}

void TMyCanvas::Rectangle(const TRect &Rect)
{
    if (Rect.IsEmpty())
        return;
    const QRectF shape(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
    QPainterPath path;
    path.addRect(shape);
    AddOrDraw(path);
}

void TMyCanvas::RoundRect(const TRect &Rect, int32_t EllipseWidth, int32_t EllipseHeight)
{
    if (Rect.IsEmpty())
        return;
    const QRectF shape(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
    QPainterPath path;
    path.addRoundedRect(shape, EllipseWidth / 2.0, EllipseHeight / 2.0);
    AddOrDraw(path);
}

void TMyCanvas::Ellipse(const TRect &Rect)
{
    if (Rect.IsEmpty())
        return;
    const QRectF shape(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
    QPainterPath path;
    path.addEllipse(shape);
    AddOrDraw(path);
}

void TMyCanvas::AddArc(QPainterPath &Path,
                       const TRect &Rect,
                       const QPoint &Start,
                       const QPoint &End,
                       bool MoveToStart) const
{
    const QRectF shape(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
    const QPointF centre = shape.center();
    // Counter-clockwise on the screen from the start ray to the end ray, as the platform draws.
    const double startAngle
        = std::atan2(-(Start.y() - centre.y()), Start.x() - centre.x()) * 180 / std::numbers::pi;
    const double endAngle
        = std::atan2(-(End.y() - centre.y()), End.x() - centre.x()) * 180 / std::numbers::pi;
    double sweep = endAngle - startAngle;
    while (sweep <= 0)
        sweep += 360;
    if (MoveToStart)
        Path.arcMoveTo(shape, startAngle);
    Path.arcTo(shape, startAngle, sweep);
}

void TMyCanvas::Arc(const TRect &Rect, const QPoint &Start, const QPoint &End)
{
    if (Rect.IsEmpty())
        return;
    QPainterPath arc;
    AddArc(arc, Rect, Start, End, true);
    AddOrStroke(arc);
}

void TMyCanvas::Chord(const TRect &Rect, const QPoint &Start, const QPoint &End)
{
    if (Rect.IsEmpty())
        return;
    QPainterPath chord;
    AddArc(chord, Rect, Start, End, true);
    chord.closeSubpath();
    AddOrDraw(chord);
}

void TMyCanvas::Pie(const TRect &Rect, const QPoint &Start, const QPoint &End)
{
    if (Rect.IsEmpty())
        return;
    const QRectF shape(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
    QPainterPath pie(shape.center());
    AddArc(pie, Rect, Start, End, false);
    pie.closeSubpath();
    AddOrDraw(pie);
}

void TMyCanvas::FillRect(const TRect &Rect)
{
    if (FPainter)
        FillRect(Rect, FPainter->brush());
}

void TMyCanvas::FillRect(const TRect &Rect, const QBrush &Brush)
{
    if (FPainter && !Rect.IsEmpty())
        FPainter->fillRect(Rect.ToQRect(), Brush);
}

void TMyCanvas::FrameRect(const TRect &Rect)
{
    if (!FPainter || Rect.IsEmpty())
        return;
    const QBrush brush = FPainter->brush();
    FillRect(TRect {Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1}, brush);
    FillRect(TRect {Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom}, brush);
    FillRect(TRect {Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom}, brush);
    FillRect(TRect {Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom}, brush);
}

void TMyCanvas::DrawFocusRect(const TRect &Rect)
{
    // An inverting dotted frame: only a bitmap can combine with what lies under it.
    if (!PaintsOnImage(FPainter) || Rect.IsEmpty())
        return;
    FPainter->save();
    FPainter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 1, Qt::DotLine);
    pen.setCosmetic(true);
    FPainter->setPen(pen);
    FPainter->setBrush(Qt::NoBrush);
    FPainter->drawRect(QRectF(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1));
    FPainter->restore();
}

void TMyCanvas::TextOut(int32_t X, int32_t Y, const QString &Text)
{
    if (!FPainter || Text.isEmpty())
        return;
    if (FRotated) {
        RotatedTextOut(FPainter, FRotation, X, Y, Text);
        return;
    }
    const QFontMetrics metrics(FPainter->font(), FPainter->device());
    if (FPainter->brush().style() != Qt::NoBrush)
        FPainter->fillRect(QRect(X, Y, metrics.horizontalAdvance(Text), metrics.height()),
                           FPainter->brush());
    FPainter->save();
    FPainter->setPen(ToQColor(FFontColor));
    FPainter->drawText(QPoint(X, Y + metrics.ascent()), Text);
    FPainter->restore();
    FPenPos = TPoint {X + metrics.horizontalAdvance(Text), Y};
}

QSize TMyCanvas::TextExtent(const QString &Text) const
{
    if (!FPainter)
        return QSize();
    const QFontMetrics metrics(FPainter->font(), FPainter->device());
    return QSize(metrics.horizontalAdvance(Text), metrics.height());
}

TRotatedFontSelection TMyCanvas::SelectRotationFont(const QFont &Font, int32_t Angle)
{
    TRotatedFontSelection old;
    if (!FPainter)
        return old;
    old = SelectRotatedFont(FPainter, Font, FFontColor, Angle);
    FRotation = old;
    FRotated = true;
    return old;
}

void TMyCanvas::RestoreRotationFont(const TRotatedFontSelection &Old)
{
    if (!FPainter)
        return;
    RestoreRotatedFont(FPainter, Old, FFontColor);
    FRotated = false;
}

// ---------------------------------------------------------------------------------------------
// TOrvCanvas: construction and conversions

TOrvCanvas::TOrvCanvas(TMapMode MapMode)
    : TOrvCanvas(MapMode, SystemPhysicalMemory())
{
}

TOrvCanvas::TOrvCanvas(TMapMode MapMode, uint64_t PhysicalMemory)
    : FMapMode(MapMode)
{
    // The budget is an eighth of the memory, but never more than a 32-bit memory figure gave:
    // larger tiles only cost memory and bring nothing.
    FBufSize = int64_t(std::min<uint64_t>(PhysicalMemory / 8, uint64_t(MaxBufSize)));
    FLineLen = int64_t(std::min<uint64_t>(PhysicalMemory / 16384, uint64_t(MaxBufSize) / 2048));
}

TOrvCanvas::~TOrvCanvas()
{
    EndDraw();
    EndPrint();
    ClearClipRgns();
}

uint64_t TOrvCanvas::SystemPhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return uint64_t(pages) * uint64_t(pageSize);
}

int32_t TOrvCanvas::UnitToPx(double U) const
{
    return RoundClamped(U * FUnitToPx);
}

int32_t TOrvCanvas::PxToUnit(double P) const
{
    return RoundClamped(P * FPxToUnit + 0.5);
}

void TOrvCanvas::UnitToPx(QList<QPoint> &Points) const
{
    for (QPoint &point : Points)
        point = QPoint(UnitToPx(point.x()), UnitToPx(point.y()));
}

void TOrvCanvas::PxToUnit(QList<QPoint> &Points) const
{
    for (QPoint &point : Points)
        point = QPoint(PxToUnit(point.x()), PxToUnit(point.y()));
}

int32_t TOrvCanvas::GetX(int32_t U) const
{
    return ClampCoord(int64_t(UnitToPx(double(U) - FLogOffsetX)) - FTilePosX);
}

int32_t TOrvCanvas::GetY(int32_t U) const
{
    return ClampCoord(int64_t(UnitToPx(double(U) - FLogOffsetY)) - FTilePosY);
}

QPoint TOrvCanvas::GetPt(const TPoint &P) const
{
    return QPoint(GetX(P.X), GetY(P.Y));
}

QPoint TOrvCanvas::GetPt(int32_t X, int32_t Y) const
{
    return QPoint(GetX(X), GetY(Y));
}

TRect TOrvCanvas::GetR(const TRect &R) const
{
    return TRect {GetX(R.Left), GetY(R.Top), GetX(R.Right), GetY(R.Bottom)};
}

QList<QPoint> TOrvCanvas::GetPts(const QList<QPoint> &Points) const
{
    QList<QPoint> converted;
    converted.reserve(Points.size());
    for (const QPoint &point : Points)
        converted.append(QPoint(GetX(point.x()), GetY(point.y())));
    return converted;
}

void TOrvCanvas::LPtoDP(TPoint &P) const
{
    P = TPoint {GetX(P.X), GetY(P.Y)};
}

void TOrvCanvas::LPtoDP(TRect &R) const
{
    R = GetR(R);
}

void TOrvCanvas::LPtoDP(QList<QPoint> &Points) const
{
    Points = GetPts(Points);
}

TPoint TOrvCanvas::GetLP(const TPoint &P) const
{
    return TPoint {Clamp32(int64_t(PxToUnit(double(P.X) + FTilePosX)) + FLogOffsetX),
                   Clamp32(int64_t(PxToUnit(double(P.Y) + FTilePosY)) + FLogOffsetY)};
}

void TOrvCanvas::DPtoLP(TPoint &P) const
{
    P = GetLP(P);
}

void TOrvCanvas::DPtoLP(TRect &R) const
{
    R = GetLRect(R);
}

void TOrvCanvas::DPtoLP(QList<QPoint> &Points) const
{
    for (QPoint &point : Points)
        point = GetLP(TPoint::FromQPoint(point)).ToQPoint();
}

TRect TOrvCanvas::GetLRect(const TRect &R) const
{
    const TPoint topLeft = GetLP(R.TopLeft());
    const TPoint bottomRight = GetLP(R.BottomRight());
    return TRect {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

int32_t TOrvCanvas::TileLeft() const
{
    return Clamp32(int64_t(PxToUnit(FTilePosX)) + FLogOffsetX);
}

int32_t TOrvCanvas::TileTop() const
{
    return Clamp32(int64_t(PxToUnit(FTilePosY)) + FLogOffsetY);
}

// ---------------------------------------------------------------------------------------------
// Drawing cycle

void TOrvCanvas::SetFactors(int32_t Resolution)
{
    FOutDPI = Resolution;
    switch (FMapMode) {
    case mmLoMetric:
        FUnitToPx = Resolution / 254.0;
        FPxToUnit = 254.0 / Resolution;
        break;
    case mmHiMetric:
        FUnitToPx = Resolution / 2540.0;
        FPxToUnit = 2540.0 / Resolution;
        break;
    default:
        FUnitToPx = 1;
        FPxToUnit = 1;
    }
    FFSToPx = Resolution / 72.0;
}

bool TOrvCanvas::SetDrawingSize(int32_t Width, int32_t Height)
{
    FMaxWidth = Width;
    FMaxHeight = Height;
    FMaxPixelX = UnitToPx(Width);
    FMaxPixelY = UnitToPx(Height);
    if (FMaxPixelX > 0 && FMaxPixelY > 0)
        return true;
    // Nothing to walk over.
    FMaxPixelX = 0;
    FMaxPixelY = 0;
    return false;
}

void TOrvCanvas::CalcTileSize()
{
    int64_t sizeX = FMaxPixelX;
    int64_t sizeY = FMaxPixelY;
    while (sizeX > MaxTileSizeX)
        sizeX /= 2;
    // Three bytes a pixel; a tile keeps at least one row, or the walk over the tiles would never
    // move on.
    while (sizeY > 1 && 3 * sizeX * sizeY > FBufSize)
        sizeY /= 2;
    FTileSizeX = int32_t(sizeX);
    FTileSizeY = int32_t(sizeY);
    FTileWidth = PxToUnit(FTileSizeX);
    FTileHeight = PxToUnit(FTileSizeY);
    FHorzTiles = FTileSizeX == FMaxPixelX ? 1 : FMaxPixelX / FTileSizeX + 1;
    FVertTiles = FTileSizeY == FMaxPixelY ? 1 : FMaxPixelY / FTileSizeY + 1;
}

void TOrvCanvas::BeginDraw(int32_t Width, int32_t Height, TColor Background, int32_t Resolution)
{
    BeginDraw(0, 0, Background, Resolution, Height, Width);
}

void TOrvCanvas::BeginDraw(const TRect &Rect, int32_t Resolution, TColor Background)
{
    BeginDraw(Rect.Left, Rect.Top, Background, Resolution, Rect.Height(), Rect.Width());
}

void TOrvCanvas::BeginDraw(
    int32_t Left, int32_t Top, TColor Background, int32_t Resolution, int32_t Height, int32_t Width)
{
    EndDraw();
    EndPrint();
    FDirectPrint = false;
    FFlipped = false;
    FTilePosX = 0;
    FTilePosY = 0;
    FOutOffsetX = 0;
    FOutOffsetY = 0;
    FLogOffsetX = Left;
    FLogOffsetY = Top;
    FHorzTiles = 0;
    FVertTiles = 0;
    FTileSizeX = 0;
    FTileSizeY = 0;
    FTileWidth = 0;
    FTileHeight = 0;
    FMaxPixelX = 0;
    FMaxPixelY = 0;
    if (Resolution <= 0)
        return;
    SetFactors(Resolution);
    if (!SetDrawingSize(Width, Height))
        return;
    CalcTileSize();
    FBitmap = QImage(FTileSizeX, FTileSizeY, QImage::Format_RGB888);
    if (FBitmap.isNull())
        return;
    // Fonts given in points come out at the drawing's resolution.
    const int dotsPerMeter = RoundClamped(Resolution / 0.0254);
    FBitmap.setDotsPerMeterX(dotsPerMeter);
    FBitmap.setDotsPerMeterY(dotsPerMeter);
    FBackground = Background == clNone ? qRgb(255, 255, 255) : ToQColor(Background).rgb();
    FBitmap.fill(FBackground);
    FTilePainter = std::make_unique<QPainter>(&FBitmap);
    FOutCanvas = std::make_unique<TMyCanvas>(FTilePainter.get());
}

void TOrvCanvas::EndDraw()
{
    if (FDirectPrint)
        return;
    FOutCanvas.reset();
    if (FTilePainter) {
        if (FTilePainter->isActive())
            FTilePainter->end();
        FTilePainter.reset();
    }
    FBitmap = QImage();
}

void TOrvCanvas::EndDraw(QPainter &Canvas, const QRect &Rect)
{
    EndDraw(Canvas, TRect::FromQRect(Rect));
}

void TOrvCanvas::EndDraw(QPainter &Canvas, const TRect &Rect)
{
    if (FOutCanvas && !FDirectPrint && !Rect.IsEmpty()) {
        Canvas.save();
        Canvas.setRenderHint(QPainter::SmoothPixmapTransform,
                             Rect.Width() != FBitmap.width() || Rect.Height() != FBitmap.height());
        Canvas.drawImage(Rect.ToQRect(), FBitmap);
        Canvas.restore();
    }
    EndDraw();
}

void TOrvCanvas::ModifyTile(const std::function<void(QImage &)> &Change)
{
    if (!FTilePainter || FDirectPrint)
        return;
    QPainter &painter = *FTilePainter;
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QFont font = painter.font();
    const QTransform transform = painter.transform();
    const bool clipping = painter.hasClipping();
    const QRegion clip = clipping ? painter.clipRegion() : QRegion();
    const QPainter::CompositionMode composition = painter.compositionMode();
    const QPainter::RenderHints hints = painter.renderHints();
    painter.end();
    Change(FBitmap);
    painter.begin(&FBitmap);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    painter.setTransform(transform);
    painter.setRenderHints(hints);
    painter.setCompositionMode(composition);
    if (clipping)
        painter.setClipRegion(clip);
}

void TOrvCanvas::ClearTile()
{
    if (!FTilePainter)
        return;
    FTilePainter->save();
    FTilePainter->resetTransform();
    FTilePainter->setClipping(false);
    FTilePainter->setCompositionMode(QPainter::CompositionMode_Source);
    FTilePainter->fillRect(FBitmap.rect(), QColor(FBackground));
    FTilePainter->restore();
}

bool TOrvCanvas::NextTile(QPainter &Target, TMapMode TargetMode, bool Grey, bool Turned)
{
    if (FOutCanvas && !FDirectPrint && FTileSizeX > 0 && FTileSizeY > 0) {
        if (Grey)
            ModifyTile([](QImage &tile) { GrayBitmap24(tile); });
        // Only the part of the tile that lies inside the drawing reaches the target.
        const int32_t partX = std::min(FTileSizeX, FMaxPixelX - FTilePosX);
        const int32_t partY = std::min(FTileSizeY, FMaxPixelY - FTilePosY);
        QRectF dest;
        if (TargetMode == mmPixel) {
            dest = QRectF(double(FTilePosX) + FOutOffsetX + FLogOffsetX,
                          double(FTilePosY) + FOutOffsetY + FLogOffsetY, partX, partY);
        } else {
            const int32_t width = partX == FTileSizeX ? FTileWidth : PxToUnit(partX);
            const int32_t height = partY == FTileSizeY ? FTileHeight : PxToUnit(partY);
            dest = QRectF(TileLeft(), TileTop(), width, height);
            double scale = 1;
            if (TargetMode == mmLoMetric && FMapMode != mmLoMetric)
                scale = 0.1;
            else if (TargetMode == mmHiMetric && FMapMode == mmLoMetric)
                scale = 10;
            dest = QRectF(dest.x() * scale, dest.y() * scale, dest.width() * scale,
                          dest.height() * scale);
        }
        if (partX > 0 && partY > 0 && dest.width() > 0 && dest.height() > 0) {
            Target.save();
            Target.setRenderHint(QPainter::SmoothPixmapTransform,
                                 dest.width() != partX || dest.height() != partY);
            if (Turned) {
                Target.translate(dest.x() + dest.width(), dest.y() + dest.height());
                Target.scale(-1, -1);
                dest.moveTo(0, 0);
            }
            Target.drawImage(dest, FBitmap, QRectF(0, 0, partX, partY));
            Target.restore();
        }
    }
    FTilePosX += std::max(FTileSizeX, 1);
    if (FTilePosX >= FMaxPixelX) {
        FTilePosX = 0;
        FTilePosY += std::max(FTileSizeY, 1);
    }
    const bool more = FTilePosY < FMaxPixelY;
    // The next tile starts on the drawing's own background, as the first did.
    if (more && FOutCanvas && !FDirectPrint)
        ClearTile();
    return more;
}

void TOrvCanvas::BeginPrint(QPainter &Printer, int32_t Width, int32_t Height, bool Turned)
{
    BeginPrint(Printer, 0, 0, Width, Height, Turned);
}

void TOrvCanvas::BeginPrint(QPainter &Printer, const TRect &Rect, bool Turned)
{
    BeginPrint(Printer, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Turned);
}

void TOrvCanvas::BeginPrint(
    QPainter &Printer, int32_t Left, int32_t Top, int32_t Width, int32_t Height, bool Turned)
{
    EndDraw();
    EndPrint();
    FTilePosX = 0;
    FTilePosY = 0;
    FOutOffsetX = 0;
    FOutOffsetY = 0;
    FLogOffsetX = 0;
    FLogOffsetY = 0;
    FMaxPixelX = 0;
    FMaxPixelY = 0;
    if (!Printer.isActive() || !Printer.device())
        return;
    const int32_t resolution = Printer.device()->logicalDpiX();
    if (resolution <= 0)
        return;
    SetFactors(resolution);
    if (!SetDrawingSize(Width, Height))
        return;
    FTileSizeX = FMaxPixelX;
    FTileSizeY = FMaxPixelY;
    FTileWidth = Width;
    FTileHeight = Height;
    FHorzTiles = 1;
    FVertTiles = 1;
    FDirectPrint = true;
    FFlipped = Turned;
    FPrinter = &Printer;
    Printer.save();
    FSavedTransform = Printer.transform();
    const TRect out = GetR(Bounds(Left, Top, Width, Height));
    // The outline and the clip lie on device pixels; turning maps the rectangle onto itself.
    Printer.resetTransform();
    FOutCanvas = std::make_unique<TMyCanvas>(&Printer);
    QPen frame(Qt::red);
    frame.setCosmetic(true);
    frame.setWidth(1);
    Printer.setPen(frame);
    Printer.setBrush(Qt::NoBrush);
    Printer.drawRect(QRectF(out.Left, out.Top, out.Width() - 1, out.Height() - 1));
    Printer.setClipRegion(QRegion(out.ToQRect()));
    Printer.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Turned, every pixel of the output rectangle lands on the one opposite about its centre.
    FBaseTransform = Turned
        ? QTransform(-1, 0, 0, -1, double(out.Left) + out.Right, double(out.Top) + out.Bottom)
        : QTransform();
    Printer.setTransform(FBaseTransform);
    FOutCanvas->SetPen(QPen(Qt::black));
    FOutCanvas->SetBrush(QBrush(Qt::white));
}

void TOrvCanvas::EndPrint()
{
    if (!FDirectPrint)
        return;
    FOutCanvas.reset();
    if (FPrinter) {
        FPrinter->setClipping(false);
        FPrinter->setTransform(FSavedTransform);
        FPrinter->restore();
    }
    FPrinter = nullptr;
    FDirectPrint = false;
    FFlipped = false;
}

QPoint TOrvCanvas::CenterTo(const TRect &Rect)
{
    return SetViewportOrg(QPoint(Clamp32((int64_t(Rect.Left) + Rect.Right - FMaxPixelX) / 2),
                                 Clamp32((int64_t(Rect.Top) + Rect.Bottom - FMaxPixelY) / 2)));
}

void TOrvCanvas::ApplyViewport()
{
    // On paper the offset moves the output; a memory drawing takes it when a tile is copied.
    if (FDirectPrint && FPrinter)
        FPrinter->setTransform(FBaseTransform
                               * QTransform::fromTranslate(FOutOffsetX, FOutOffsetY));
}

QPoint TOrvCanvas::SetViewportOrg(const QPoint &P)
{
    const QPoint old(FOutOffsetX, FOutOffsetY);
    FOutOffsetX = P.x();
    FOutOffsetY = P.y();
    ApplyViewport();
    return old;
}

QPoint TOrvCanvas::SetWindowOrg(const QPoint &P)
{
    const QPoint old(FLogOffsetX, FLogOffsetY);
    FLogOffsetX = P.x();
    FLogOffsetY = P.y();
    return old;
}

// ---------------------------------------------------------------------------------------------
// Properties of the output canvas

TRect TOrvCanvas::ClipRect() const
{
    return FOutCanvas ? FOutCanvas->ClipRect() : TRect();
}

QPainter *TOrvCanvas::Handle() const
{
    return FOutCanvas ? FOutCanvas->Handle() : nullptr;
}

TCanvasOrientation TOrvCanvas::CanvasOrientation() const
{
    return FOutCanvas ? FOutCanvas->CanvasOrientation : coLeftToRight;
}

TPoint TOrvCanvas::PenPos() const
{
    return FOutCanvas ? FOutCanvas->PenPos() : TPoint {-1, -1};
}

void TOrvCanvas::SetPenPos(const TPoint &Pos)
{
    if (FOutCanvas)
        FOutCanvas->SetPenPos(Pos);
}

int32_t TOrvCanvas::TextFlags() const
{
    return FOutCanvas ? FOutCanvas->TextFlags : 0;
}

void TOrvCanvas::SetTextFlags(int32_t Flags)
{
    if (FOutCanvas)
        FOutCanvas->TextFlags = Flags;
}

QBrush TOrvCanvas::Brush() const
{
    return FOutCanvas ? FOutCanvas->Brush() : QBrush();
}

void TOrvCanvas::SetBrush(const QBrush &Brush)
{
    if (FOutCanvas)
        FOutCanvas->SetBrush(Brush);
}

TRasterOp TOrvCanvas::CopyMode() const
{
    return FOutCanvas ? FOutCanvas->CopyMode : ropSrcCopy;
}

void TOrvCanvas::SetCopyMode(TRasterOp Mode)
{
    if (FOutCanvas)
        FOutCanvas->CopyMode = Mode;
}

QFont TOrvCanvas::Font() const
{
    return FOutCanvas ? FOutCanvas->Font() : QFont();
}

void TOrvCanvas::SetFont(const QFont &Font)
{
    if (!FOutCanvas)
        return;
    FOutCanvas->SetFont(Font);
    ResizeFont(FontPointSize(Font));
}

QPen TOrvCanvas::Pen() const
{
    return FOutCanvas ? FOutCanvas->Pen() : QPen(Qt::NoPen);
}

void TOrvCanvas::SetPen(const QPen &Pen)
{
    if (FOutCanvas)
        FOutCanvas->SetPen(Pen);
}

// ---------------------------------------------------------------------------------------------
// Clipping

QRegion TOrvCanvas::CurrentClip() const
{
    const QPainter *painter = Handle();
    if (!painter || !painter->hasClipping())
        return QRegion();
    return painter->clipRegion();
}

void TOrvCanvas::SelectClip(const QRegion &Rgn)
{
    QPainter *painter = Handle();
    if (!painter)
        return;
    // An empty region switches clipping off, as selecting an empty clip does on the platform.
    if (Rgn.isEmpty())
        painter->setClipping(false);
    else
        painter->setClipRegion(Rgn);
}

void TOrvCanvas::SaveClipRgn()
{
    if (FOutCanvas)
        FClipRgns.push_back(CurrentClip());
}

void TOrvCanvas::RestoreClipRgn()
{
    if (FClipRgns.empty())
        return;
    const QRegion saved = FClipRgns.back();
    FClipRgns.pop_back();
    SelectClip(saved);
}

void TOrvCanvas::ClearClipRgns()
{
    FClipRgns.clear();
}

TRegionResult TOrvCanvas::IntersectClipRgn(const QRegion &Rgn)
{
    QPainter *painter = Handle();
    if (!painter)
        return rrNullRegion;
    painter->setClipRegion(Rgn, Qt::IntersectClip);
    TRegionResult result = rrError;
    RegionOfResult(painter->clipRegion(), result);
    return result;
}

TRegionResult TOrvCanvas::IntersectClipRect(const TRect &Rect)
{
    if (!FOutCanvas)
        return rrNullRegion;
    return IntersectClipRgn(QRegion(GetR(Rect).ToQRect()));
}

TRegionResult TOrvCanvas::IntersectClipRect(const TRect &Rect, double Angle)
{
    if (Angle == 0)
        return IntersectClipRect(Rect);
    if (!FOutCanvas)
        return rrNullRegion;
    return IntersectClipRgn(QRegion(QPolygon(TurnedRect(GetR(Rect), -Angle, false))));
}

QRegion
TOrvCanvas::CreateEllipticRgn(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const
{
    return CreateEllipticRgnIndirect(TRect {Left, Top, Right, Bottom});
}

QRegion TOrvCanvas::CreateEllipticRgnIndirect(const TRect &Rect) const
{
    const TRect r = GetR(Rect);
    if (r.IsEmpty())
        return QRegion();
    return QRegion(r.ToQRect(), QRegion::Ellipse);
}

QRegion TOrvCanvas::CreatePolygonRgn(const QList<QPoint> &Points, TPolyFillMode FillMode) const
{
    return QRegion(QPolygon(GetPts(Points)),
                   FillMode == pfmWinding ? Qt::WindingFill : Qt::OddEvenFill);
}

QRegion TOrvCanvas::CreatePolyPolygonRgn(const QList<QPoint> &Points,
                                         TPolyFillMode FillMode,
                                         const QList<int32_t> &Counts) const
{
    QRegion region;
    qsizetype start = 0;
    const QList<QPoint> converted = GetPts(Points);
    for (const int32_t count : Counts) {
        if (count < 0 || count > converted.size() - start)
            break;
        const QRegion part(QPolygon(converted.mid(start, count)),
                           FillMode == pfmWinding ? Qt::WindingFill : Qt::OddEvenFill);
        region = FillMode == pfmWinding ? region.united(part) : region.xored(part);
        start += count;
    }
    return region;
}

QRegion TOrvCanvas::CreateRectRgnIndirect(const TRect &Rect) const
{
    const TRect r = GetR(Rect);
    return r.IsEmpty() ? QRegion() : QRegion(r.ToQRect());
}

QRegion TOrvCanvas::CreateRoundRectRgn(int32_t Left,
                                       int32_t Top,
                                       int32_t Right,
                                       int32_t Bottom,
                                       int32_t EllipseWidth,
                                       int32_t EllipseHeight) const
{
    const TRect r = GetR(TRect {Left, Top, Right, Bottom});
    if (r.IsEmpty())
        return QRegion();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(r.ToQRect()), UnitToPx(EllipseWidth) / 2.0,
                         UnitToPx(EllipseHeight) / 2.0);
    return QRegion(shape.toFillPolygon().toPolygon());
}

QRegion
TOrvCanvas::CreateRoundRectRgn(const TRect &Rect, int32_t EllipseWidth, int32_t EllipseHeight) const
{
    return CreateRoundRectRgn(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, EllipseWidth,
                              EllipseHeight);
}

// ---------------------------------------------------------------------------------------------
// Fills and pictures

void TOrvCanvas::FillRect(const TRect &Rect)
{
    if (FOutCanvas)
        FOutCanvas->FillRect(GetR(Rect));
}

void TOrvCanvas::FillRect(const TRect &Rect, TColor Color)
{
    if (FOutCanvas)
        FOutCanvas->FillRect(GetR(Rect), QBrush(ToQColor(Color)));
}

void TOrvCanvas::FillRect(const TRect &Rect, TColor Color, uint8_t Alpha)
{
    if (Alpha == 255) {
        FillRect(Rect, Color);
        return;
    }
    if (!FOutCanvas)
        return;
    const TRect r = GetR(Rect);
    if (FDirectPrint) {
        // Paper cannot be read back: the colour is laid over with its strength instead.
        QColor color = ToQColor(Color);
        color.setAlpha(Alpha);
        FOutCanvas->FillRect(r, QBrush(color));
        return;
    }
    const TColor rgb = Color < 0 ? ColorToRGB(Color) : Color;
    ModifyTile([&](QImage &tile) { TintBitmapRect(tile, r, rgb, Alpha); });
}

void TOrvCanvas::TileBitmaps(const TRect &Rect, const QImage &Bitmap)
{
    const TRect r = GetR(Rect);
    const int64_t width = Trunc(Bitmap.width() / 96.0 * FOutDPI);
    const int64_t height = Trunc(Bitmap.height() / 96.0 * FOutDPI);
    if (r.IsEmpty() || width < 1 || height < 1 || width > MaxTileSizeX || height > MaxTileSizeX)
        return;
    QBrush brush(
        Bitmap.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    brush.setTransform(QTransform::fromTranslate(r.Left, r.Top));
    Handle()->fillRect(r.ToQRect(), brush);
}

void TOrvCanvas::BitmapFill(const QRegion &Rgn, const TRect &Rect, const QImage &Bitmap)
{
    if (!FOutCanvas || Bitmap.isNull())
        return;
    const QRegion saved = CurrentClip();
    IntersectClipRgn(Rgn);
    TileBitmaps(Rect, Bitmap);
    SelectClip(saved);
}

void TOrvCanvas::BitmapFill(const TRect &Rect, const QImage &Bitmap)
{
    if (!FOutCanvas)
        return;
    BitmapFill(QRegion(GetR(Rect).ToQRect()), Rect, Bitmap);
}

void TOrvCanvas::BitmapFill(const QList<QPoint> &Points, const QImage &Bitmap, const TRect &Rect)
{
    if (!FOutCanvas)
        return;
    BitmapFill(QRegion(QPolygon(GetPts(Points)), Qt::WindingFill), Rect, Bitmap);
}

void TOrvCanvas::BlendFillRgn(const QRegion &Rgn,
                              const TRect &Rect,
                              TColor Color1,
                              TColor Color2,
                              TBlendFillType Fill,
                              int32_t Steps,
                              int32_t Density)
{
    if (FOutCanvas)
        BlendFillDCRgn(Handle(), Rgn, GetR(Rect), Color1, Color2, Fill, Steps, Density);
}

void TOrvCanvas::BlendFillRgn(
    const QRegion &Rgn, const TRect &Rect, const TColorInfo &Info, int32_t Steps, int32_t Density)
{
    if (FOutCanvas)
        BlendFillDCRgnInfo(Handle(), Rgn, GetR(Rect), Info, Steps, Density);
}

void TOrvCanvas::BlendFillRect(const TRect &RgnRect,
                               const TRect &Rect,
                               TColor Color1,
                               TColor Color2,
                               TBlendFillType Fill,
                               int32_t Steps,
                               int32_t Density)
{
    if (FOutCanvas)
        BlendFillDCRect(Handle(), GetR(RgnRect), GetR(Rect), Color1, Color2, Fill, Steps, Density);
}

void TOrvCanvas::BlendFillRect(
    const TRect &RgnRect, const TRect &Rect, const TColorInfo &Info, int32_t Steps, int32_t Density)
{
    if (FOutCanvas)
        BlendFillDCRectInfo(Handle(), GetR(RgnRect), GetR(Rect), Info, Steps, Density);
}

void TOrvCanvas::BlendFillPolygon(const QList<QPoint> &Points,
                                  const TRect &Rect,
                                  TColor Color1,
                                  TColor Color2,
                                  TBlendFillType Fill,
                                  int32_t Steps,
                                  int32_t Density)
{
    if (FOutCanvas)
        BlendFillDCPolygon(Handle(), GetPts(Points), GetR(Rect), Color1, Color2, Fill, Steps,
                           Density);
}

void TOrvCanvas::BlendFillPolygon(const QList<QPoint> &Points,
                                  const TRect &Rect,
                                  const TColorInfo &Info,
                                  int32_t Steps,
                                  int32_t Density)
{
    if (FOutCanvas)
        BlendFillDCPolygonInfo(Handle(), GetPts(Points), GetR(Rect), Info, Steps, Density);
}

QImage TOrvCanvas::CreateBitmap(const TRect &Rect, bool WithBackground) const
{
    const TRect r = GetR(Rect);
    if (r.IsEmpty() || 3 * int64_t(r.Width()) * r.Height() > MaxBufSize)
        return QImage();
    QImage bitmap(r.Width(), r.Height(), QImage::Format_RGB888);
    if (bitmap.isNull())
        return bitmap;
    bitmap.fill(Qt::white);
    if (WithBackground && FOutCanvas && !FDirectPrint) {
        const QRect part = r.ToQRect().intersected(FBitmap.rect());
        if (!part.isEmpty()) {
            QPainter painter(&bitmap);
            painter.drawImage(part.topLeft() - QPoint(r.Left, r.Top), FBitmap, part);
        }
    }
    return bitmap;
}

void TOrvCanvas::DrawTransparentBitmap(const TRect &Rect,
                                       const QImage &Bitmap,
                                       TColor TransparentColor,
                                       bool UseTransparency)
{
    if (!FOutCanvas || Bitmap.isNull())
        return;
    QPainter *painter = Handle();
    if (!UseTransparency) {
        painter->drawImage(QPoint(Rect.Left, Rect.Top), Bitmap);
        return;
    }
    QRgb key;
    if (TransparentColor == clNone)
        key = qRgb(1, 0, 0);
    else if (TransparentColor == clDefault)
        key = Bitmap.pixel(0, Bitmap.height() - 1);
    else
        key = ToQColor(TransparentColor).rgb();
    if (Rect.IsEmpty())
        return;
    painter->drawImage(Rect.ToQRect(), KeyedImage(Bitmap, key));
}

QRegion TOrvCanvas::TurnedClip(const QPoint &Center, const QSize &Size, double Angle) const
{
    const TRect source = Bounds(Center.x() - Size.width() / 2, Center.y() - Size.height() / 2,
                                Size.width(), Size.height());
    return QRegion(QPolygon(TurnedRect(source, Angle, false)));
}

void TOrvCanvas::DrawRotateBitmap(const TPoint &Center,
                                  const QImage &Bitmap,
                                  TColor TransparentColor,
                                  bool UseTransparency,
                                  double Angle)
{
    if (!FOutCanvas || Bitmap.isNull())
        return;
    const QPoint centre = GetPt(Center);
    const QImage source = Bitmap.convertToFormat(QImage::Format_RGB888);
    QRgb key = qRgb(255, 255, 255);
    if (UseTransparency) {
        if (TransparentColor == clNone)
            key = qRgb(1, 0, 0);
        else if (TransparentColor == clDefault)
            key = source.pixel(0, source.height() - 1);
        else
            key = ToQColor(TransparentColor).rgb();
    }
    const QSize turnedSize = RotatedBitmapSize(source.width(), source.height(), Angle);
    if (3 * int64_t(turnedSize.width()) * turnedSize.height() > MaxBufSize)
        return;
    QImage turned(turnedSize, QImage::Format_RGB888);
    if (turned.isNull())
        return;
    RotateBitmap24(source, turned, Angle, key);
    const QPoint topLeft = centre - QPoint(turned.width() / 2, turned.height() / 2);
    const QRegion saved = CurrentClip();
    IntersectClipRgn(TurnedClip(centre, source.size(), Angle));
    if (UseTransparency)
        Handle()->drawImage(topLeft, KeyedImage(turned, key));
    else
        Handle()->drawImage(topLeft, turned);
    SelectClip(saved);
}

void TOrvCanvas::DrawRotateBitmap(const TRect &Rect,
                                  const QImage &Bitmap,
                                  TColor TransparentColor,
                                  bool UseTransparency,
                                  double Angle)
{
    const TPoint centre {int32_t((int64_t(Rect.Left) + Rect.Right) / 2),
                         int32_t((int64_t(Rect.Top) + Rect.Bottom) / 2)};
    DrawRotateBitmap(centre, Bitmap, TransparentColor, UseTransparency, Angle);
}

void TOrvCanvas::DrawRotateBitmap(const TPoint &Center,
                                  const QImage &Bitmap,
                                  double Angle,
                                  const QImage &Mask)
{
    if (!FOutCanvas || Bitmap.isNull() || Mask.isNull())
        return;
    const QPoint centre = GetPt(Center);
    const QImage source = Bitmap.convertToFormat(QImage::Format_RGB888);
    const QImage mask = Mask.convertToFormat(QImage::Format_RGB888)
                            .scaled(source.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QSize turnedSize = RotatedBitmapSize(source.width(), source.height(), Angle);
    if (3 * int64_t(turnedSize.width()) * turnedSize.height() > MaxBufSize)
        return;
    QImage turned(turnedSize, QImage::Format_RGB888);
    QImage turnedMask(turnedSize, QImage::Format_RGB888);
    if (turned.isNull() || turnedMask.isNull())
        return;
    RotateBitmap24(source, turned, Angle, qRgb(255, 255, 255));
    RotateBitmap24(mask, turnedMask, Angle, qRgb(0, 0, 0));
    const QPoint topLeft = centre - QPoint(turned.width() / 2, turned.height() / 2);
    // The output's pixels under the picture: on paper they cannot be read and count as white.
    QImage background(turnedSize, QImage::Format_RGB888);
    background.fill(Qt::white);
    if (!FDirectPrint) {
        const QRect part = QRect(topLeft, turnedSize).intersected(FBitmap.rect());
        if (!part.isEmpty()) {
            QPainter painter(&background);
            painter.drawImage(part.topLeft() - topLeft, FBitmap, part);
        }
    }
    QImage blended(turnedSize, QImage::Format_RGB888);
    MaskBlendBitmaps(background, turned, blended, turnedMask);
    const QRegion saved = CurrentClip();
    IntersectClipRgn(TurnedClip(centre, source.size(), Angle));
    Handle()->drawImage(topLeft, blended);
    SelectClip(saved);
}

void TOrvCanvas::DrawRotateBitmap(const TRect &Rect,
                                  const QImage &Bitmap,
                                  double Angle,
                                  const QImage &Mask)
{
    const TPoint centre {int32_t((int64_t(Rect.Left) + Rect.Right) / 2),
                         int32_t((int64_t(Rect.Top) + Rect.Bottom) / 2)};
    DrawRotateBitmap(centre, Bitmap, Angle, Mask);
}

void TOrvCanvas::StretchBlt(const TRect &Dest,
                            const QImage &Source,
                            const TRect &SourceRect,
                            TRasterOp Rop)
{
    if (!FOutCanvas || Source.isNull())
        return;
    // Combining with what lies beneath needs the tile's pixels; paper only takes a copy.
    if (Rop != ropSrcCopy && !PaintsOnImage(Handle()))
        return;
    const TRect dest = GetR(Dest);
    const TRect source {UnitToPx(SourceRect.Left), UnitToPx(SourceRect.Top),
                        UnitToPx(SourceRect.Right), UnitToPx(SourceRect.Bottom)};
    if (dest.IsEmpty() || source.IsEmpty())
        return;
    QPainter *painter = Handle();
    painter->save();
    painter->setCompositionMode(CompositionOf(Rop));
    painter->setRenderHint(QPainter::SmoothPixmapTransform,
                           dest.Width() != source.Width() || dest.Height() != source.Height());
    painter->drawImage(dest.ToQRect(), Source.convertToFormat(QImage::Format_RGB32),
                       source.ToQRect());
    painter->restore();
}

void TOrvCanvas::StretchBlt(int32_t X,
                            int32_t Y,
                            int32_t Width,
                            int32_t Height,
                            const QImage &Source,
                            int32_t SourceX,
                            int32_t SourceY,
                            int32_t SourceWidth,
                            int32_t SourceHeight,
                            TRasterOp Rop)
{
    StretchBlt(Bounds(X, Y, Width, Height), Source,
               Bounds(SourceX, SourceY, SourceWidth, SourceHeight), Rop);
}

void TOrvCanvas::TransparentStretchBlt(const TRect &Dest,
                                       const QImage &Source,
                                       const TRect &SourceRect,
                                       const QImage &Mask,
                                       const QPoint &MaskPos)
{
    if (!FOutCanvas || Source.isNull() || Mask.isNull() || SourceRect.IsEmpty())
        return;
    const TRect dest = GetR(Dest);
    if (dest.IsEmpty())
        return;
    QImage part = Source.copy(SourceRect.ToQRect()).convertToFormat(QImage::Format_ARGB32);
    const QImage mask
        = Mask.copy(QRect(MaskPos, part.size())).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(part.scanLine(y));
        const auto *maskRow = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if (qGray(maskRow[x]) >= 128)
                row[x] = 0;
    }
    Handle()->save();
    Handle()->setRenderHint(QPainter::SmoothPixmapTransform, true);
    Handle()->drawImage(dest.ToQRect(), part);
    Handle()->restore();
}

void TOrvCanvas::CopyRect(const TRect &Dest, const QImage &Source, const TRect &SourcePixels)
{
    if (!FOutCanvas || Source.isNull())
        return;
    const TRasterOp rop = FOutCanvas->CopyMode;
    if (rop != ropSrcCopy && !PaintsOnImage(Handle()))
        return;
    const TRect dest = GetR(Dest);
    if (dest.IsEmpty() || SourcePixels.IsEmpty())
        return;
    Handle()->save();
    Handle()->setCompositionMode(CompositionOf(rop));
    Handle()->drawImage(dest.ToQRect(), Source.convertToFormat(QImage::Format_RGB32),
                        SourcePixels.ToQRect());
    Handle()->restore();
}

void TOrvCanvas::BrushCopy(const TRect &Dest,
                           const QImage &Source,
                           const TRect &SourcePixels,
                           TColor Color)
{
    if (!FOutCanvas || Source.isNull() || SourcePixels.IsEmpty())
        return;
    const TRect dest = GetR(Dest);
    if (dest.IsEmpty())
        return;
    // The pixels of the colour show the brush.
    FOutCanvas->FillRect(dest);
    Handle()->drawImage(dest.ToQRect(),
                        KeyedImage(Source.copy(SourcePixels.ToQRect()), ToQColor(Color).rgb()));
}

void TOrvCanvas::Draw(int32_t X, int32_t Y, const QImage &Picture)
{
    if (FOutCanvas && !Picture.isNull())
        Handle()->drawImage(GetPt(X, Y), Picture);
}

void TOrvCanvas::StretchDraw(const TRect &Rect, const QImage &Picture)
{
    if (!FOutCanvas || Picture.isNull())
        return;
    const TRect r = GetR(Rect);
    if (r.IsEmpty())
        return;
    Handle()->save();
    Handle()->setRenderHint(QPainter::SmoothPixmapTransform, true);
    Handle()->drawImage(r.ToQRect(), Picture);
    Handle()->restore();
}

// ---------------------------------------------------------------------------------------------
// Text

void TOrvCanvas::TextOut(int32_t X, int32_t Y, const QString &Text)
{
    if (FOutCanvas)
        FOutCanvas->TextOut(GetX(X), GetY(Y), Text);
}

void TOrvCanvas::TextRect(const TRect &Rect, int32_t X, int32_t Y, const QString &Text)
{
    if (!FOutCanvas)
        return;
    const TRect r = GetR(Rect);
    QPainter *painter = Handle();
    painter->save();
    painter->setClipRect(r.ToQRect(), Qt::IntersectClip);
    FOutCanvas->FillRect(r);
    FOutCanvas->TextOut(GetX(X), GetY(Y), Text);
    painter->restore();
}

void TOrvCanvas::ExtTextOut(
    int32_t X, int32_t Y, const QString &Text, const TRect *Rect, bool Clipped)
{
    if (!FOutCanvas)
        return;
    QPainter *painter = Handle();
    painter->save();
    if (Rect && Clipped)
        painter->setClipRect(GetR(*Rect).ToQRect(), Qt::IntersectClip);
    const QBrush brush = painter->brush();
    painter->setBrush(Qt::NoBrush);
    FOutCanvas->TextOut(GetX(X), GetY(Y), Text);
    painter->setBrush(brush);
    painter->restore();
}

QSize TOrvCanvas::TextExtent(const QString &Text) const
{
    if (!FOutCanvas)
        return QSize(0, 0);
    const QSize pixels = FOutCanvas->TextExtent(Text);
    return QSize(PxToUnit(pixels.width()), PxToUnit(pixels.height()));
}

int32_t TOrvCanvas::TextWidth(const QString &Text) const
{
    return TextExtent(Text).width();
}

int32_t TOrvCanvas::TextHeight(const QString &Text) const
{
    return TextExtent(Text).height();
}

int32_t TOrvCanvas::DrawText(const QString &Text, TRect &Rect, int32_t Format, bool CalcRect)
{
    if (!FOutCanvas)
        return 0;
    QPainter *painter = Handle();
    TRect r = GetR(Rect);
    QRect bounds;
    if (CalcRect) {
        const QFontMetrics metrics(painter->font(), painter->device());
        const QRect measured = metrics.boundingRect(
            QRect(r.Left, r.Top, std::max(r.Width(), 0), std::max(r.Height(), 0)), Format, Text);
        bounds = QRect(r.Left, r.Top, measured.width(), measured.height());
        r = TRect::FromQRect(bounds);
    } else {
        painter->save();
        painter->setPen(ToQColor(FOutCanvas->FontColor()));
        painter->drawText(r.ToQRect(), Format, Text, &bounds);
        painter->restore();
    }
    Rect = GetLRect(r);
    return PxToUnit(bounds.height());
}

void TOrvCanvas::DrawMultiFontText(const TRect &Rect,
                                   const QStringList &Texts,
                                   TTextLayout VertAlign,
                                   TAlignment HorzAlign,
                                   const QList<QFont> &Fonts)
{
    if (!FOutCanvas || Texts.isEmpty())
        return;
    QPainter *painter = Handle();
    const TRect r = GetR(Rect);
    const auto fontOf = [&](qsizetype index) {
        if (Fonts.isEmpty())
            return painter->font();
        return Fonts[std::min(index, Fonts.size() - 1)];
    };
    int64_t totalWidth = 0;
    int32_t height = 0;
    QList<int32_t> widths;
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        const QFontMetrics metrics(fontOf(i), painter->device());
        widths.append(metrics.horizontalAdvance(Texts[i]));
        totalWidth += widths.last();
        height = std::max(height, metrics.height());
    }
    int64_t top;
    if (VertAlign == tlTop)
        top = r.Top;
    else if (VertAlign == tlCenter)
        top = (int64_t(r.Top) + r.Bottom - height) / 2;
    else
        top = int64_t(r.Bottom) - height;
    int64_t x;
    if (HorzAlign == taLeftJustify)
        x = r.Left;
    else if (HorzAlign == taRightJustify)
        x = r.Right - totalWidth;
    else
        x = (int64_t(r.Left) + r.Right - totalWidth) / 2;
    painter->save();
    painter->setPen(ToQColor(FOutCanvas->FontColor()));
    for (qsizetype i = 0; i < Texts.size(); ++i) {
        painter->setFont(fontOf(i));
        painter->drawText(
            QRect(Clamp32(x), Clamp32(top), Clamp32(std::max<int64_t>(r.Right - x, 0)), height),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Texts[i]);
        x += widths[i];
    }
    painter->restore();
}

void TOrvCanvas::ResizeFont(double PointSize)
{
    if (!FOutCanvas)
        return;
    QFont font = FOutCanvas->Font();
    font.setPointSizeF(std::max(PointSize, 0.1));
    font.setPixelSize(std::max(1, std::abs(RoundClamped(PointSize * FFSToPx))));
    FOutCanvas->SetFont(font);
}

TRotatedFontSelection TOrvCanvas::SetRotationFont(const QFont &Font, int32_t Angle)
{
    if (!FOutCanvas)
        return TRotatedFontSelection();
    return FOutCanvas->SelectRotationFont(Font, Angle);
}

void TOrvCanvas::RestoreNormalFont(const TRotatedFontSelection &Old)
{
    if (FOutCanvas)
        FOutCanvas->RestoreRotationFont(Old);
}

// ---------------------------------------------------------------------------------------------
// Shapes and paths

void TOrvCanvas::MoveTo(int32_t X, int32_t Y)
{
    if (FOutCanvas)
        FOutCanvas->MoveTo(GetX(X), GetY(Y));
}

void TOrvCanvas::MoveTo(const TPoint &P)
{
    MoveTo(P.X, P.Y);
}

void TOrvCanvas::LineTo(int32_t X, int32_t Y)
{
    if (FOutCanvas)
        FOutCanvas->LineTo(GetX(X), GetY(Y));
}

void TOrvCanvas::LineTo(const TPoint &P)
{
    LineTo(P.X, P.Y);
}

void TOrvCanvas::Polyline(const QList<QPoint> &Points)
{
    if (FOutCanvas)
        FOutCanvas->Polyline(GetPts(Points));
}

void TOrvCanvas::PolylineTo(const QList<QPoint> &Points)
{
    if (FOutCanvas)
        FOutCanvas->PolylineTo(GetPts(Points));
}

void TOrvCanvas::Polygon(const QList<QPoint> &Points)
{
    if (FOutCanvas)
        FOutCanvas->Polygon(GetPts(Points));
}

void TOrvCanvas::PolyPolygon(const QList<QPoint> &Points, const QList<int32_t> &Counts)
{
    if (FOutCanvas)
        FOutCanvas->PolyPolygon(GetPts(Points), Counts);
}

void TOrvCanvas::PolyBezier(const QList<QPoint> &Points)
{
    if (FOutCanvas)
        FOutCanvas->PolyBezier(GetPts(Points));
}

void TOrvCanvas::PolyBezierTo(const QList<QPoint> &Points)
{
    if (FOutCanvas)
        FOutCanvas->PolyBezierTo(GetPts(Points));
}

void TOrvCanvas::Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    Rectangle(TRect {Left, Top, Right, Bottom});
}

void TOrvCanvas::Rectangle(const TRect &Rect)
{
    if (FOutCanvas)
        FOutCanvas->Rectangle(GetR(Rect));
}

void TOrvCanvas::RoundRect(int32_t Left,
                           int32_t Top,
                           int32_t Right,
                           int32_t Bottom,
                           int32_t EllipseWidth,
                           int32_t EllipseHeight)
{
    RoundRect(TRect {Left, Top, Right, Bottom}, EllipseWidth, EllipseHeight);
}

void TOrvCanvas::RoundRect(const TRect &Rect, int32_t EllipseWidth, int32_t EllipseHeight)
{
    if (FOutCanvas)
        FOutCanvas->RoundRect(GetR(Rect), UnitToPx(EllipseWidth), UnitToPx(EllipseHeight));
}

void TOrvCanvas::Ellipse(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    Ellipse(TRect {Left, Top, Right, Bottom});
}

void TOrvCanvas::Ellipse(const TRect &Rect)
{
    if (FOutCanvas)
        FOutCanvas->Ellipse(GetR(Rect));
}

void TOrvCanvas::Arc(const TRect &Rect, const TPoint &Start, const TPoint &End)
{
    if (FOutCanvas)
        FOutCanvas->Arc(GetR(Rect), GetPt(Start), GetPt(End));
}

void TOrvCanvas::Chord(const TRect &Rect, const TPoint &Start, const TPoint &End)
{
    if (FOutCanvas)
        FOutCanvas->Chord(GetR(Rect), GetPt(Start), GetPt(End));
}

void TOrvCanvas::Pie(const TRect &Rect, const TPoint &Start, const TPoint &End)
{
    if (FOutCanvas)
        FOutCanvas->Pie(GetR(Rect), GetPt(Start), GetPt(End));
}

void TOrvCanvas::FrameRect(const TRect &Rect)
{
    if (FOutCanvas)
        FOutCanvas->FrameRect(GetR(Rect));
}

void TOrvCanvas::DrawFocusRect(const TRect &Rect)
{
    if (FOutCanvas)
        FOutCanvas->DrawFocusRect(GetR(Rect));
}

void TOrvCanvas::FloodFill(int32_t X, int32_t Y, TColor Color)
{
    if (!FOutCanvas || FDirectPrint)
        return;
    const QPoint start = GetPt(X, Y);
    const QColor fill = FOutCanvas->Brush().color();
    const QRgb surface = ToQColor(Color).rgb() & 0x00FFFFFF;
    ModifyTile([&](QImage &tile) {
        if (!tile.rect().contains(start))
            return;
        const uchar red = uchar(fill.red());
        const uchar green = uchar(fill.green());
        const uchar blue = uchar(fill.blue());
        const auto matches = [&](int x, int y) {
            const uchar *pixel = tile.constScanLine(y) + 3 * x;
            return ((QRgb(pixel[0]) << 16) | (QRgb(pixel[1]) << 8) | pixel[2]) == surface;
        };
        if (!matches(start.x(), start.y())
            || ((QRgb(red) << 16) | (QRgb(green) << 8) | blue) == surface)
            return;
        // Runs along rows, so that the stack holds one entry per run, not per pixel.
        std::vector<QPoint> stack {start};
        while (!stack.empty()) {
            const QPoint seed = stack.back();
            stack.pop_back();
            if (!matches(seed.x(), seed.y()))
                continue;
            int left = seed.x();
            while (left > 0 && matches(left - 1, seed.y()))
                --left;
            int right = seed.x();
            while (right + 1 < tile.width() && matches(right + 1, seed.y()))
                ++right;
            uchar *row = tile.scanLine(seed.y());
            for (int x = left; x <= right; ++x) {
                row[3 * x] = red;
                row[3 * x + 1] = green;
                row[3 * x + 2] = blue;
            }
            for (const int y : {seed.y() - 1, seed.y() + 1}) {
                if (y < 0 || y >= tile.height())
                    continue;
                bool inRun = false;
                for (int x = left; x <= right; ++x) {
                    const bool match = matches(x, y);
                    if (match && !inRun)
                        stack.push_back(QPoint(x, y));
                    inRun = match;
                }
            }
        }
    });
}

void TOrvCanvas::RotatedRectangle(const TRect &Rect, double Angle)
{
    if (!FOutCanvas)
        return;
    if (Angle == 0) {
        Rectangle(Rect);
        return;
    }
    FOutCanvas->Polyline(TurnedRect(GetR(Rect), Angle, true));
}

void TOrvCanvas::BeginPath()
{
    if (FOutCanvas)
        FOutCanvas->BeginPath();
}

void TOrvCanvas::CloseFigure()
{
    if (FOutCanvas)
        FOutCanvas->CloseFigure();
}

void TOrvCanvas::EndPath()
{
    if (FOutCanvas)
        FOutCanvas->EndPath();
}

void TOrvCanvas::StrokePath()
{
    if (FOutCanvas)
        FOutCanvas->StrokePath();
}

void TOrvCanvas::UsePen(int32_t Width, TColor Color, TCanvasPenStyle Style)
{
    if (FOutCanvas)
        FOutCanvas->UsePen(UnitToPx(Width), Color, Style);
}

void TOrvCanvas::UsePen(int32_t Width, TColor Color, uint32_t ExtStyle)
{
    if (FOutCanvas)
        FOutCanvas->UsePen(UnitToPx(Width), Color, ExtStyle);
}

void TOrvCanvas::Refresh()
{
    if (!FOutCanvas)
        return;
    FOutCanvas->SetPen(QPen(Qt::black));
    FOutCanvas->SetBrush(QBrush(Qt::white));
}

TColor TOrvCanvas::GetPixel(int32_t X, int32_t Y) const
{
    if (!FOutCanvas || FDirectPrint || !FBitmap.rect().contains(X, Y))
        return clNone;
    return FromQRgb(FBitmap.pixel(X, Y));
}

void TOrvCanvas::SetPixel(int32_t X, int32_t Y, TColor Color)
{
    if (!FOutCanvas)
        return;
    QPainter *painter = Handle();
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->fillRect(QRect(X, Y, 1, 1), ToQColor(Color));
    painter->restore();
}

QList<QPoint> TOrvCanvas::TurnedRect(const TRect &Rect, double Angle, bool Closed)
{
    const double cx = (double(Rect.Left) + Rect.Right) / 2;
    const double cy = (double(Rect.Top) + Rect.Bottom) / 2;
    const double radians = Angle * std::numbers::pi / 180;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const auto turn = [&](double x, double y) {
        return QPoint(RoundClamped(cx + (x - cx) * c - (y - cy) * s),
                      RoundClamped(cy + (x - cx) * s + (y - cy) * c));
    };
    QList<QPoint> corners {turn(Rect.Left, Rect.Top), turn(Rect.Right, Rect.Top),
                           turn(Rect.Right, Rect.Bottom), turn(Rect.Left, Rect.Bottom)};
    if (Closed)
        corners.append(corners.first());
    return corners;
}

} // namespace opv
