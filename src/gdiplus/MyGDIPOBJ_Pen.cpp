#include "gdiplus/MyGDIPOBJ_Pen.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace opv {

// The model behind a pen.
struct TGPNativePen
{
    float Width = 1;
    std::unique_ptr<TGPBrush> Brush;
    LineCap StartCap = LineCapFlat;
    LineCap EndCap = LineCapFlat;
    DashCap DashCap_ = DashCapFlat;
    LineJoin Join = LineJoinMiter;
    float MiterLimit = 10;
    PenAlignment Alignment = PenAlignmentCenter;
    QTransform Transform;
    DashStyle Dash = DashStyleSolid;
    float DashOffset = 0;
    std::vector<float> CustomDash;
    std::vector<float> Compound;
    std::unique_ptr<TGPNativeCap> CustomStart;
    std::unique_ptr<TGPNativeCap> CustomEnd;

    std::unique_ptr<TGPNativePen> Clone() const
    {
        auto copy = std::make_unique<TGPNativePen>();
        copy->Width = Width;
        copy->Brush.reset(Brush ? Brush->Clone() : nullptr);
        copy->StartCap = StartCap;
        copy->EndCap = EndCap;
        copy->DashCap_ = DashCap_;
        copy->Join = Join;
        copy->MiterLimit = MiterLimit;
        copy->Alignment = Alignment;
        copy->Transform = Transform;
        copy->Dash = Dash;
        copy->DashOffset = DashOffset;
        copy->CustomDash = CustomDash;
        copy->Compound = Compound;
        if (CustomStart)
            copy->CustomStart = std::make_unique<TGPNativeCap>(*CustomStart);
        if (CustomEnd)
            copy->CustomEnd = std::make_unique<TGPNativeCap>(*CustomEnd);
        return copy;
    }

    // The dash lengths in pen widths; empty for a solid line.
    std::vector<float> DashPattern() const
    {
        switch (Dash) {
        case DashStyleDash:
            return {3, 1};
        case DashStyleDot:
            return {1, 1};
        case DashStyleDashDot:
            return {3, 1, 1, 1};
        case DashStyleDashDotDot:
            return {3, 1, 1, 1, 1, 1};
        case DashStyleCustom:
            return CustomDash;
        default:
            return {};
        }
    }
};

namespace {

bool ValidLineCap(int cap)
{
    return (cap >= LineCapFlat && cap <= LineCapTriangle)
        || (cap >= LineCapNoAnchor && cap <= LineCapArrowAnchor);
}

bool ValidDashCap(int cap)
{
    return cap == DashCapFlat || cap == DashCapRound || cap == DashCapTriangle;
}

bool ValidJoin(int join)
{
    return join >= LineJoinMiter && join <= LineJoinMiterClipped;
}

QPainterPath PathOf(const TGPGraphicsPath *path)
{
    return path ? path->ToPainterPath() : QPainterPath();
}

// ---- geometry helpers --------------------------------------------------------------------

double Length(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

QPointF Unit(const QPointF &v)
{
    const double length = Length(v);
    return length > 0 ? v / length : QPointF(1, 0);
}

double SignedArea(const QPolygonF &polygon)
{
    double area = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF &p = polygon[i];
        const QPointF &q = polygon[(i + 1) % polygon.size()];
        area += p.x() * q.y() - q.x() * p.y();
    }
    return area / 2;
}

// Qt's stroker and its simplifier trace filled areas with a positive signed area (in Qt's
// y-down coordinates); shapes added next to them get the same orientation, so that under the
// winding rule overlaps add up instead of cancelling.
void AddOriented(QPainterPath &out, QPolygonF polygon)
{
    if (polygon.size() < 3)
        return;
    if (SignedArea(polygon) < 0)
        std::reverse(polygon.begin(), polygon.end());
    out.addPolygon(polygon);
    out.closeSubpath();
}

// The same area as path, traced without self-overlaps in the orientation above. The simplifier
// gives an area meant for the odd-even rule whose contours keep the turn of the figure they came
// from, so a ring from a figure traced the other way has both contours turning alike and the
// winding rule would fill its hole: each contour is turned by how deep it lies among the others,
// outermost areas positive, holes in them negative, islands in those positive again.
QPainterPath Normalised(const QPainterPath &path)
{
    const QList<QPolygonF> contours = path.simplified().toSubpathPolygons();
    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < contours.size(); ++i) {
        QPolygonF contour = contours[i];
        if (contour.size() < 3)
            continue;
        // Contours of a simplified area do not cross, so one point of an edge tells the depth.
        const QPointF probe = (contour[0] + contour[1]) / 2;
        int depth = 0;
        for (qsizetype j = 0; j < contours.size(); ++j) {
            if (j != i && contours[j].size() >= 3
                && contours[j].containsPoint(probe, Qt::OddEvenFill))
                ++depth;
        }
        if ((SignedArea(contour) < 0) == (depth % 2 == 0))
            std::reverse(contour.begin(), contour.end());
        result.addPolygon(contour);
        result.closeSubpath();
    }
    return result;
}

// A figure of the centre line as a polyline.
struct TFigure
{
    std::vector<QPointF> Points;
    bool Closed = false;
};

void AppendPoint(TFigure &figure, const QPointF &point)
{
    if (figure.Points.empty() || figure.Points.back() != point)
        figure.Points.push_back(point);
}

void AppendBezier(
    TFigure &figure, const QPointF &p1, const QPointF &p2, const QPointF &p3, float flatness)
{
    if (figure.Points.empty())
        return;
    const QPointF p0 = figure.Points.back();
    const TGPPointF bezier[4] = {{float(p0.x()), float(p0.y())},
                                 {float(p1.x()), float(p1.y())},
                                 {float(p2.x()), float(p2.y())},
                                 {float(p3.x()), float(p3.y())}};
    std::vector<TGPPointF> points;
    FlattenBezier(bezier, flatness, points);
    for (const TGPPointF &point : points)
        AppendPoint(figure, QPointF(point.X, point.Y));
}

// A closed figure repeats its first point at the end; that point goes.
void FinishFigure(std::vector<TFigure> &figures)
{
    if (figures.empty())
        return;
    TFigure &figure = figures.back();
    if (figure.Closed && figure.Points.size() > 1 && figure.Points.front() == figure.Points.back())
        figure.Points.pop_back();
}

std::vector<TFigure> FiguresOf(const QPainterPath &path, float flatness)
{
    std::vector<TFigure> figures;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.type == QPainterPath::MoveToElement || figures.empty()) {
            figures.emplace_back();
            AppendPoint(figures.back(), element);
            continue;
        }
        if (element.type == QPainterPath::CurveToElement) {
            if (i + 2 < path.elementCount()) {
                AppendBezier(figures.back(), element, path.elementAt(i + 1), path.elementAt(i + 2),
                             flatness);
            }
            i += 2;
        } else {
            AppendPoint(figures.back(), element);
        }
    }
    // Qt marks a closed subpath only by returning to its start.
    for (TFigure &figure : figures) {
        if (figure.Points.size() > 2 && figure.Points.front() == figure.Points.back()) {
            figure.Closed = true;
            figure.Points.pop_back();
        }
    }
    return figures;
}

std::vector<TFigure>
FiguresOf(const std::vector<TGPPointF> &points, const std::vector<uint8_t> &types, float flatness)
{
    std::vector<TFigure> figures;
    const size_t n = std::min(points.size(), types.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t kind = types[i] & PathPointTypePathTypeMask;
        const QPointF point(points[i].X, points[i].Y);
        if (kind == PathPointTypeStart || figures.empty() || figures.back().Closed) {
            FinishFigure(figures);
            figures.emplace_back();
            AppendPoint(figures.back(), point);
        } else if (kind == PathPointTypeBezier && i + 2 < n) {
            AppendBezier(figures.back(), point, QPointF(points[i + 1].X, points[i + 1].Y),
                         QPointF(points[i + 2].X, points[i + 2].Y), flatness);
            i += 2;
        } else {
            AppendPoint(figures.back(), point);
        }
        if (types[std::min(i, n - 1)] & PathPointTypeCloseSubpath)
            figures.back().Closed = true;
    }
    FinishFigure(figures);
    return figures;
}

double PathLength(const std::vector<QPointF> &points)
{
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Length(points[i] - points[i - 1]);
    return length;
}

// Removes distance from the start of the polyline (fromStart) or from its end.
void Shorten(std::vector<QPointF> &points, double distance, bool fromStart)
{
    if (distance <= 0 || points.size() < 2)
        return;
    if (fromStart)
        std::reverse(points.begin(), points.end());
    while (points.size() >= 2 && distance > 0) {
        const QPointF last = points.back();
        const QPointF before = points[points.size() - 2];
        const double segment = Length(last - before);
        if (segment > distance) {
            points.back() = last + (before - last) * (distance / segment);
            distance = 0;
        } else {
            distance -= segment;
            points.pop_back();
        }
    }
    if (points.size() < 2)
        points.clear();
    if (fromStart)
        std::reverse(points.begin(), points.end());
}

// ---- caps --------------------------------------------------------------------------------

enum class TEndShape { None, Square, Round, Triangle };

TEndShape EndShapeOfLineCap(LineCap cap)
{
    switch (cap) {
    case LineCapSquare:
        return TEndShape::Square;
    case LineCapRound:
        return TEndShape::Round;
    case LineCapTriangle:
        return TEndShape::Triangle;
    default:
        return TEndShape::None;
    }
}

TEndShape EndShapeOfDashCap(DashCap cap)
{
    switch (cap) {
    case DashCapRound:
        return TEndShape::Round;
    case DashCapTriangle:
        return TEndShape::Triangle;
    default:
        return TEndShape::None;
    }
}

constexpr int RoundSteps = 32;

// The part of a cap beyond the end point: end is the line's end, direction points away from
// the line, halfWidth is half the stroke width.
void AddEndShape(QPainterPath &out,
                 TEndShape shape,
                 const QPointF &end,
                 const QPointF &direction,
                 double halfWidth)
{
    const QPointF normal(-direction.y(), direction.x());
    QPolygonF polygon;
    switch (shape) {
    case TEndShape::None:
        return;
    case TEndShape::Square:
        polygon << end + normal * halfWidth << end + normal * halfWidth + direction * halfWidth
                << end - normal * halfWidth + direction * halfWidth << end - normal * halfWidth;
        break;
    case TEndShape::Triangle:
        polygon << end + normal * halfWidth << end + direction * halfWidth
                << end - normal * halfWidth;
        break;
    case TEndShape::Round:
        for (int i = 0; i <= RoundSteps; ++i) {
            const double angle = std::numbers::pi * i / RoundSteps;
            polygon << end + (normal * std::cos(angle) + direction * std::sin(angle)) * halfWidth;
        }
        break;
    }
    AddOriented(out, polygon);
}

// The anchors, centred on the end point (the arrow has its tip there); sizes in pen widths.
void AddAnchor(
    QPainterPath &out, LineCap cap, const QPointF &end, const QPointF &direction, double width)
{
    const QPointF normal(-direction.y(), direction.x());
    QPolygonF polygon;
    switch (cap) {
    case LineCapSquareAnchor: {
        const double half = width;
        polygon << end + (direction + normal) * half << end + (-direction + normal) * half
                << end + (-direction - normal) * half << end + (direction - normal) * half;
        break;
    }
    case LineCapRoundAnchor:
        for (int i = 0; i < 2 * RoundSteps; ++i) {
            const double angle = std::numbers::pi * i / RoundSteps;
            polygon << end + (normal * std::cos(angle) + direction * std::sin(angle)) * width;
        }
        break;
    case LineCapDiamondAnchor:
        polygon << end + direction * width << end + normal * width << end - direction * width
                << end - normal * width;
        break;
    case LineCapArrowAnchor: {
        // An equilateral triangle two pen widths long.
        const double length = 2 * width;
        const double half = length / std::sqrt(3.0);
        polygon << end << end - direction * length + normal * half
                << end - direction * length - normal * half;
        break;
    }
    default:
        return;
    }
    AddOriented(out, polygon);
}

bool IsAnchor(LineCap cap)
{
    return cap == LineCapSquareAnchor || cap == LineCapRoundAnchor || cap == LineCapDiamondAnchor
        || cap == LineCapArrowAnchor;
}

// How far the line is pulled back under an anchor or custom cap.
double CapInset(LineCap cap, const TGPNativeCap *custom, double width)
{
    if (custom)
        return custom->BaseInset * width * custom->WidthScale;
    if (cap == LineCapArrowAnchor)
        return width;
    return 0;
}

Qt::PenJoinStyle QtJoin(LineJoin join)
{
    switch (join) {
    case LineJoinBevel:
        return Qt::BevelJoin;
    case LineJoinRound:
        return Qt::RoundJoin;
    case LineJoinMiterClipped:
        return Qt::SvgMiterJoin;
    default:
        return Qt::MiterJoin;
    }
}

// Qt's clipped miter counts its limit from the join point in stroke widths, the layer's from
// the inner corner; the bevelling miter counts like the layer.
double QtMiterLimit(LineJoin join, double miterLimit)
{
    return join == LineJoinMiterClipped ? miterLimit : miterLimit / 2;
}

QPainterPath QtStroke(
    const QPainterPath &path, double width, Qt::PenCapStyle cap, LineJoin join, double miterLimit)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(QtJoin(join));
    stroker.setMiterLimit(QtMiterLimit(join, miterLimit));
    stroker.setCurveThreshold(std::max(1e-4, width / 200));
    QPainterPath outline = stroker.createStroke(path);
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

QPainterPath PolylinePath(const std::vector<QPointF> &points, bool closed)
{
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

// A custom cap placed at end, pointing along direction, for a pen of the given width.
void AddCustomCap(QPainterPath &out,
                  const TGPNativeCap &cap,
                  const QPointF &end,
                  const QPointF &direction,
                  double width)
{
    const double scale = width * cap.WidthScale;
    // Cap space: +Y away from the line, X across it.
    const QTransform place(direction.y() * scale, -direction.x() * scale, direction.x() * scale,
                           direction.y() * scale, end.x(), end.y());
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    if (!cap.FillPath.isEmpty())
        shape.addPath(Normalised(place.map(cap.FillPath)));
    if (!cap.StrokePath.isEmpty()) {
        const TEndShape startShape = EndShapeOfLineCap(cap.StrokeStartCap);
        const TEndShape endShape = EndShapeOfLineCap(cap.StrokeEndCap);
        Qt::PenCapStyle qtCap = Qt::FlatCap;
        if (startShape == endShape && startShape == TEndShape::Square)
            qtCap = Qt::SquareCap;
        else if (startShape == endShape && startShape == TEndShape::Round)
            qtCap = Qt::RoundCap;
        shape.addPath(
            Normalised(QtStroke(place.map(cap.StrokePath), width, qtCap, cap.StrokeJoin, 10)));
    }
    out.addPath(shape);
    // The base cap sits at the pulled-back end of the line.
    const double inset = cap.BaseInset * scale;
    AddEndShape(out, EndShapeOfLineCap(cap.BaseCap), end - direction * inset, direction, width / 2);
}

// ---- dashes ------------------------------------------------------------------------------

struct TPiece
{
    std::vector<QPointF> Points;
    bool AtFigureStart = false;
    bool AtFigureEnd = false;
};

std::vector<TPiece> DashPieces(const std::vector<QPointF> &points,
                               bool closed,
                               const std::vector<double> &pattern,
                               double offset)
{
    std::vector<TPiece> pieces;
    double period = 0;
    for (double length : pattern)
        period += length;
    if (points.size() < 2 || period <= 0)
        return pieces;

    std::vector<QPointF> path = points;
    if (closed)
        path.push_back(points.front());

    // Where in the pattern the figure starts.
    size_t index = 0;
    double phase = std::fmod(offset, period);
    if (phase < 0)
        phase += period;
    while (phase >= pattern[index]) {
        phase -= pattern[index];
        index = (index + 1) % pattern.size();
    }
    double remaining = pattern[index] - phase;
    bool on = index % 2 == 0;

    TPiece current;
    if (on) {
        current.Points.push_back(path.front());
        current.AtFigureStart = !closed;
    }
    for (size_t i = 1; i < path.size(); ++i) {
        QPointF from = path[i - 1];
        const QPointF to = path[i];
        double segment = Length(to - from);
        while (segment > 0) {
            if (segment < remaining) {
                remaining -= segment;
                if (on)
                    current.Points.push_back(to);
                segment = 0;
            } else {
                const QPointF cut = from + (to - from) * (remaining / segment);
                segment -= remaining;
                from = cut;
                if (on) {
                    current.Points.push_back(cut);
                    if (current.Points.size() >= 2)
                        pieces.push_back(current);
                    current = TPiece();
                } else {
                    current = TPiece();
                    current.Points.push_back(cut);
                }
                on = !on;
                index = (index + 1) % pattern.size();
                remaining = pattern[index];
            }
        }
    }
    if (on && current.Points.size() >= 2) {
        current.AtFigureEnd = !closed;
        pieces.push_back(current);
    }
    return pieces;
}

// ---- compound stripes --------------------------------------------------------------------

// Points of a join at radius r about p from the outer normal m1 to m2 (exclusive).
void JoinPoints(QPolygonF &polygon,
                const QPointF &p,
                const QPointF &m1,
                const QPointF &m2,
                double r,
                LineJoin join,
                double miterLimit,
                double width)
{
    if (r <= 0)
        return;
    const double cosine = std::clamp(m1.x() * m2.x() + m1.y() * m2.y(), -1.0, 1.0);
    if (join == LineJoinRound) {
        const double total = std::acos(cosine);
        const double sign = (m1.x() * m2.y() - m1.y() * m2.x()) >= 0 ? 1 : -1;
        const int steps = std::max(2, int(std::ceil(total / (std::numbers::pi / RoundSteps))));
        const double start = std::atan2(m1.y(), m1.x());
        for (int i = 1; i < steps; ++i) {
            const double angle = start + sign * total * i / steps;
            polygon << p + QPointF(std::cos(angle), std::sin(angle)) * r;
        }
    } else if (join == LineJoinMiter || join == LineJoinMiterClipped) {
        const double tip = r * std::sqrt(2 / (1 + cosine));
        if (1 + cosine > 1e-9 && tip <= miterLimit * width / 2)
            polygon << p + (m1 + m2) / (1 + cosine) * r;
    }
}

void AddCompound(QPainterPath &out,
                 const std::vector<QPointF> &points,
                 bool closed,
                 const std::vector<float> &compound,
                 double width,
                 LineJoin join,
                 double miterLimit)
{
    const size_t n = points.size();
    if (n < 2)
        return;
    const size_t segments = closed ? n : n - 1;
    std::vector<QPointF> normals(segments);
    for (size_t i = 0; i < segments; ++i) {
        const QPointF d = Unit(points[(i + 1) % n] - points[i]);
        normals[i] = QPointF(-d.y(), d.x());
    }
    // The turn at each vertex: +1 when the left side (positive offsets) is the inner side.
    std::vector<int> innerSide(n, 0);
    for (size_t v = 0; v < n; ++v) {
        if (!closed && (v == 0 || v == n - 1))
            continue;
        const QPointF &n1 = normals[(v + segments - 1) % segments];
        const QPointF &n2 = normals[v % segments];
        const double turn = n1.x() * n2.y() - n1.y() * n2.x();
        if (std::abs(turn) > 1e-12)
            innerSide[v] = turn > 0 ? 1 : -1;
    }
    // The point at offset o next to vertex v on segment i: on the inner side of a turn the two
    // offset lines meet on the bisector; elsewhere the offset stands square on the segment.
    const auto offsetPoint = [&](size_t v, size_t segment, double o) {
        const QPointF &p = points[v];
        const QPointF &own = normals[segment];
        if (o == 0 || innerSide[v] == 0 || (o > 0) != (innerSide[v] > 0))
            return p + own * o;
        const QPointF &n1 = normals[(v + segments - 1) % segments];
        const QPointF &n2 = normals[v % segments];
        const double cosine = n1.x() * n2.x() + n1.y() * n2.y();
        if (1 + cosine < 0.02)
            return p + own * o;
        return p + (n1 + n2) / (1 + cosine) * o;
    };
    for (size_t stripe = 0; stripe + 1 < compound.size(); stripe += 2) {
        // Offsets to the left of the direction; 0 in the array is the left edge.
        const double o1 = (0.5 - compound[stripe + 1]) * width;
        const double o2 = (0.5 - compound[stripe]) * width;
        for (size_t i = 0; i < segments; ++i) {
            const size_t a = i;
            const size_t b = (i + 1) % n;
            QPolygonF quad;
            quad << offsetPoint(a, i, o1) << offsetPoint(b, i, o1) << offsetPoint(b, i, o2)
                 << offsetPoint(a, i, o2);
            AddOriented(out, quad);
        }
        for (size_t v = 0; v < n; ++v) {
            if (innerSide[v] == 0)
                continue;
            const double side = -innerSide[v];
            const QPointF m1 = normals[(v + segments - 1) % segments] * side;
            const QPointF m2 = normals[v % segments] * side;
            const double rHigh = std::max(side * o1, side * o2);
            const double rLow = std::max(0.0, std::min(side * o1, side * o2));
            if (rHigh <= 0)
                continue;
            const QPointF &p = points[v];
            QPolygonF patch;
            patch << p + m1 * rLow << p + m1 * rHigh;
            JoinPoints(patch, p, m1, m2, rHigh, join, miterLimit, width);
            patch << p + m2 * rHigh << p + m2 * rLow;
            if (rLow > 0) {
                QPolygonF inner;
                JoinPoints(inner, p, m1, m2, rLow, join, miterLimit, width);
                std::reverse(inner.begin(), inner.end());
                patch << inner;
            } else {
                patch << p;
            }
            AddOriented(out, patch);
        }
    }
}

// ---- the stroker -------------------------------------------------------------------------

QPointF EndDirection(const std::vector<QPointF> &points, bool atStart)
{
    // The direction pointing away from the line at that end.
    if (atStart) {
        for (size_t i = 1; i < points.size(); ++i) {
            if (points[i] != points[0])
                return Unit(points[0] - points[i]);
        }
    } else {
        for (size_t i = points.size() - 1; i-- > 0;) {
            if (points[i] != points.back())
                return Unit(points.back() - points[i]);
        }
    }
    return QPointF();
}

QPainterPath StrokeFigures(const TGPNativePen &pen, const std::vector<TFigure> &figures)
{
    const double width = pen.Width;
    const std::vector<float> dashUnits = pen.DashPattern();
    std::vector<double> dashes;
    for (float length : dashUnits)
        dashes.push_back(double(length) * width);
    // An odd pattern runs twice per period, so that dashes and gaps keep alternating.
    if (dashes.size() % 2 == 1) {
        const std::vector<double> once = dashes;
        dashes.insert(dashes.end(), once.begin(), once.end());
    }
    const bool compound = pen.Compound.size() >= 2;

    QPainterPath result;
    result.setFillRule(Qt::WindingFill);
    for (const TFigure &figure : figures) {
        if (figure.Points.size() < 2)
            continue;
        const bool inset = pen.Alignment == PenAlignmentInset && figure.Closed && !compound;
        const double strokeWidth = inset ? 2 * width : width;

        std::vector<QPointF> line = figure.Points;
        QPointF startDirection;
        QPointF endDirection;
        const QPointF startPoint = line.front();
        const QPointF endPoint = line.back();
        if (!figure.Closed) {
            startDirection = EndDirection(line, true);
            endDirection = EndDirection(line, false);
            Shorten(line, CapInset(pen.StartCap, pen.CustomStart.get(), width), true);
            Shorten(line, CapInset(pen.EndCap, pen.CustomEnd.get(), width), false);
        }

        std::vector<TPiece> pieces;
        if (!dashes.empty()) {
            pieces = DashPieces(line, figure.Closed, dashes, double(pen.DashOffset) * width);
        } else if (line.size() >= 2) {
            TPiece whole;
            whole.Points = line;
            whole.AtFigureStart = whole.AtFigureEnd = !figure.Closed;
            pieces.push_back(whole);
        }
        const bool wholeClosed = figure.Closed && dashes.empty();

        QPainterPath outline;
        outline.setFillRule(Qt::WindingFill);
        const TEndShape dashShape = EndShapeOfDashCap(pen.DashCap_);
        const TEndShape startShape
            = pen.CustomStart ? TEndShape::None : EndShapeOfLineCap(pen.StartCap);
        const TEndShape endShape = pen.CustomEnd ? TEndShape::None : EndShapeOfLineCap(pen.EndCap);
        for (TPiece piece : pieces) {
            // Dash caps stay within the dash, so dots with round caps stay apart.
            QPointF toStart = EndDirection(piece.Points, true);
            QPointF toEnd = EndDirection(piece.Points, false);
            bool bodyless = false;
            if (dashShape != TEndShape::None && !wholeClosed) {
                const double room = PathLength(piece.Points);
                const double inset = strokeWidth / 2;
                const int shortenedEnds
                    = (piece.AtFigureStart ? 0 : 1) + (piece.AtFigureEnd ? 0 : 1);
                if (room <= inset * shortenedEnds) {
                    // Too short for a body: the caps meet in the middle.
                    std::vector<QPointF> rest = piece.Points;
                    Shorten(rest, room / 2, false);
                    const QPointF middle = rest.empty() ? piece.Points.front() : rest.back();
                    piece.Points = {middle, middle};
                    bodyless = true;
                } else {
                    if (!piece.AtFigureStart)
                        Shorten(piece.Points, inset, true);
                    if (!piece.AtFigureEnd)
                        Shorten(piece.Points, inset, false);
                }
            }
            if (bodyless) {
                AddEndShape(outline, piece.AtFigureStart ? startShape : dashShape,
                            piece.Points.front(), toStart, strokeWidth / 2);
                AddEndShape(outline, piece.AtFigureEnd ? endShape : dashShape, piece.Points.back(),
                            toEnd, strokeWidth / 2);
                continue;
            }
            if (piece.Points.size() < 2)
                continue;
            if (compound) {
                AddCompound(outline, piece.Points, wholeClosed, pen.Compound, strokeWidth, pen.Join,
                            pen.MiterLimit);
            } else {
                outline.addPath(QtStroke(PolylinePath(piece.Points, wholeClosed), strokeWidth,
                                         Qt::FlatCap, pen.Join, pen.MiterLimit));
            }
            if (wholeClosed)
                continue;
            toStart = EndDirection(piece.Points, true);
            toEnd = EndDirection(piece.Points, false);
            AddEndShape(outline, piece.AtFigureStart ? startShape : dashShape, piece.Points.front(),
                        toStart, strokeWidth / 2);
            AddEndShape(outline, piece.AtFigureEnd ? endShape : dashShape, piece.Points.back(),
                        toEnd, strokeWidth / 2);
        }

        if (inset) {
            QPainterPath interior = PolylinePath(figure.Points, true);
            interior.setFillRule(Qt::WindingFill);
            outline = Normalised(outline).intersected(interior);
            outline = Normalised(outline);
        } else if (figure.Closed) {
            // Closed outlines are traced in the direction of the figure; make them agree with
            // everything else drawn in the same path.
            outline = Normalised(outline);
        }

        if (!figure.Closed && startDirection != QPointF()) {
            if (pen.CustomStart)
                AddCustomCap(outline, *pen.CustomStart, startPoint, startDirection, width);
            else if (IsAnchor(pen.StartCap))
                AddAnchor(outline, pen.StartCap, startPoint, startDirection, width);
        }
        if (!figure.Closed && endDirection != QPointF()) {
            if (pen.CustomEnd)
                AddCustomCap(outline, *pen.CustomEnd, endPoint, endDirection, width);
            else if (IsAnchor(pen.EndCap))
                AddAnchor(outline, pen.EndCap, endPoint, endDirection, width);
        }
        result.addPath(outline);
    }
    return result;
}

// True when Qt's stroker alone draws what the pen asks for.
bool PlainStroke(const TGPNativePen &pen, const QPainterPath &path, Qt::PenCapStyle &cap)
{
    if (pen.Dash != DashStyleSolid || pen.Compound.size() >= 2 || pen.CustomStart || pen.CustomEnd)
        return false;
    if (pen.StartCap != pen.EndCap)
        return false;
    switch (pen.StartCap) {
    case LineCapFlat:
    case LineCapNoAnchor:
        cap = Qt::FlatCap;
        break;
    case LineCapSquare:
        cap = Qt::SquareCap;
        break;
    case LineCapRound:
        cap = Qt::RoundCap;
        break;
    default:
        return false;
    }
    if (pen.Alignment == PenAlignmentInset) {
        // Inset pens differ only on closed figures.
        for (const QPolygonF &polygon : path.toSubpathPolygons()) {
            if (polygon.size() > 2 && polygon.front() == polygon.back())
                return false;
        }
    }
    return true;
}

float FlatnessFor(float width)
{
    return std::max(1e-5f, width / 40);
}

} // namespace

// ---- TGPNativeCap ------------------------------------------------------------------------

void TGPNativeCap::UpdateArrow()
{
    const double half = ArrowWidth / 2;
    QPolygonF arrow;
    arrow << QPointF(0, 0) << QPointF(-half, -ArrowHeight) << QPointF(0, -ArrowHeight + MiddleInset)
          << QPointF(half, -ArrowHeight);
    FillPath = QPainterPath();
    StrokePath = QPainterPath();
    if (Filled) {
        FillPath.addPolygon(arrow);
        FillPath.closeSubpath();
        BaseInset = ArrowHeight - MiddleInset;
    } else {
        StrokePath.moveTo(-half, -ArrowHeight);
        StrokePath.lineTo(0, 0);
        StrokePath.lineTo(half, -ArrowHeight);
        BaseInset = 0;
    }
}

// ---- TGPCustomLineCap --------------------------------------------------------------------

TGPCustomLineCap::TGPCustomLineCap(const TGPGraphicsPath *fillPath,
                                   const TGPGraphicsPath *strokePath,
                                   LineCap baseCap,
                                   float baseInset)
{
    if ((!fillPath && !strokePath) || !ValidLineCap(baseCap)) {
        lastResult = InvalidParameter;
        return;
    }
    nativeCap = std::make_unique<TGPNativeCap>();
    nativeCap->FillPath = PathOf(fillPath);
    nativeCap->StrokePath = PathOf(strokePath);
    nativeCap->BaseCap = baseCap;
    nativeCap->BaseInset = baseInset;
    lastResult = Ok;
}

TGPCustomLineCap::TGPCustomLineCap()
{
    lastResult = Ok;
}

TGPCustomLineCap::TGPCustomLineCap(std::unique_ptr<TGPNativeCap> native, Status status)
    : nativeCap(std::move(native))
{
    lastResult = status;
}

TGPCustomLineCap::~TGPCustomLineCap() = default;

TGPCustomLineCap *TGPCustomLineCap::Clone()
{
    if (!nativeCap)
        SetStatus(InvalidParameter);
    if (lastResult != Ok)
        return nullptr;
    return new TGPCustomLineCap(std::make_unique<TGPNativeCap>(*nativeCap), lastResult);
}

Status TGPCustomLineCap::SetStrokeCap(LineCap strokeCap)
{
    return SetStrokeCaps(strokeCap, strokeCap);
}

Status TGPCustomLineCap::SetStrokeCaps(LineCap startCap, LineCap endCap)
{
    if (!nativeCap || !ValidLineCap(startCap) || !ValidLineCap(endCap))
        return SetStatus(InvalidParameter);
    nativeCap->StrokeStartCap = startCap;
    nativeCap->StrokeEndCap = endCap;
    return Ok;
}

Status TGPCustomLineCap::GetStrokeCaps(LineCap &startCap, LineCap &endCap)
{
    if (!nativeCap)
        return SetStatus(InvalidParameter);
    startCap = nativeCap->StrokeStartCap;
    endCap = nativeCap->StrokeEndCap;
    return Ok;
}

Status TGPCustomLineCap::SetStrokeJoin(LineJoin lineJoin)
{
    if (!nativeCap || !ValidJoin(lineJoin))
        return SetStatus(InvalidParameter);
    nativeCap->StrokeJoin = lineJoin;
    return Ok;
}

LineJoin TGPCustomLineCap::GetStrokeJoin()
{
    if (!nativeCap) {
        SetStatus(InvalidParameter);
        return LineJoinMiter;
    }
    return nativeCap->StrokeJoin;
}

Status TGPCustomLineCap::SetBaseCap(LineCap baseCap)
{
    // Only the plain caps can lie under a custom cap.
    if (!nativeCap || baseCap < LineCapFlat || baseCap > LineCapTriangle)
        return SetStatus(InvalidParameter);
    nativeCap->BaseCap = baseCap;
    return Ok;
}

LineCap TGPCustomLineCap::GetBaseCap()
{
    if (!nativeCap) {
        SetStatus(InvalidParameter);
        return LineCapFlat;
    }
    return nativeCap->BaseCap;
}

Status TGPCustomLineCap::SetBaseInset(float inset)
{
    if (!nativeCap)
        return SetStatus(InvalidParameter);
    nativeCap->BaseInset = inset;
    return Ok;
}

float TGPCustomLineCap::GetBaseInset()
{
    if (!nativeCap) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativeCap->BaseInset;
}

Status TGPCustomLineCap::SetWidthScale(float widthScale)
{
    if (!nativeCap)
        return SetStatus(InvalidParameter);
    nativeCap->WidthScale = widthScale;
    return Ok;
}

float TGPCustomLineCap::GetWidthScale()
{
    if (!nativeCap) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativeCap->WidthScale;
}

// ---- TGPAdjustableArrowCap ---------------------------------------------------------------

TGPAdjustableArrowCap::TGPAdjustableArrowCap(float height, float width, bool isFilled)
{
    nativeCap = std::make_unique<TGPNativeCap>();
    nativeCap->Type = CustomLineCapTypeAdjustableArrow;
    nativeCap->ArrowHeight = height;
    nativeCap->ArrowWidth = width;
    nativeCap->Filled = isFilled;
    nativeCap->StrokeJoin = LineJoinMiter;
    nativeCap->UpdateArrow();
    lastResult = Ok;
}

Status TGPAdjustableArrowCap::SetArrowValue(float TGPNativeCap::*field, float value)
{
    if (!nativeCap || nativeCap->Type != CustomLineCapTypeAdjustableArrow)
        return SetStatus(InvalidParameter);
    (*nativeCap).*field = value;
    nativeCap->UpdateArrow();
    return Ok;
}

float TGPAdjustableArrowCap::GetArrowValue(float TGPNativeCap::*field)
{
    if (!nativeCap || nativeCap->Type != CustomLineCapTypeAdjustableArrow) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return (*nativeCap).*field;
}

Status TGPAdjustableArrowCap::SetHeight(float height)
{
    return SetArrowValue(&TGPNativeCap::ArrowHeight, height);
}

float TGPAdjustableArrowCap::GetHeight()
{
    return GetArrowValue(&TGPNativeCap::ArrowHeight);
}

Status TGPAdjustableArrowCap::SetWidth(float width)
{
    return SetArrowValue(&TGPNativeCap::ArrowWidth, width);
}

float TGPAdjustableArrowCap::GetWidth()
{
    return GetArrowValue(&TGPNativeCap::ArrowWidth);
}

Status TGPAdjustableArrowCap::SetMiddleInset(float middleInset)
{
    return SetArrowValue(&TGPNativeCap::MiddleInset, middleInset);
}

float TGPAdjustableArrowCap::GetMiddleInset()
{
    return GetArrowValue(&TGPNativeCap::MiddleInset);
}

Status TGPAdjustableArrowCap::SetFillState(bool isFilled)
{
    if (!nativeCap || nativeCap->Type != CustomLineCapTypeAdjustableArrow)
        return SetStatus(InvalidParameter);
    nativeCap->Filled = isFilled;
    nativeCap->UpdateArrow();
    return Ok;
}

bool TGPAdjustableArrowCap::IsFilled()
{
    if (!nativeCap || nativeCap->Type != CustomLineCapTypeAdjustableArrow) {
        SetStatus(InvalidParameter);
        return false;
    }
    return nativeCap->Filled;
}

// ---- TGPPen ------------------------------------------------------------------------------

TGPPen::TGPPen(ARGB color, float width)
{
    if (!(width >= 0)) {
        lastResult = InvalidParameter;
        return;
    }
    nativePen = std::make_unique<TGPNativePen>();
    nativePen->Width = width;
    nativePen->Brush = std::make_unique<TGPSolidBrush>(color);
    lastResult = Ok;
}

TGPPen::TGPPen(const TGPBrush *brush, float width)
{
    if (!brush || !brush->HasNativeBrush() || !(width >= 0)) {
        lastResult = InvalidParameter;
        return;
    }
    nativePen = std::make_unique<TGPNativePen>();
    nativePen->Width = width;
    nativePen->Brush.reset(new TGPBrush(brush->NativeBrush()->Clone(), Ok));
    lastResult = Ok;
}

TGPPen::TGPPen(std::unique_ptr<TGPNativePen> native, Status status)
    : nativePen(std::move(native))
{
    lastResult = status;
}

TGPPen::~TGPPen() = default;

TGPPen *TGPPen::Clone()
{
    const Status status = nativePen ? Ok : InvalidParameter;
    lastResult = status;
    return new TGPPen(nativePen ? nativePen->Clone() : nullptr, status);
}

Status TGPPen::SetWidth(float width)
{
    if (!nativePen || !(width >= 0))
        return SetStatus(InvalidParameter);
    nativePen->Width = width;
    return Ok;
}

float TGPPen::GetWidth()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativePen->Width;
}

Status TGPPen::SetLineCap(LineCap startCap, LineCap endCap, DashCap dashCap)
{
    if (!nativePen || !ValidLineCap(startCap) || !ValidLineCap(endCap) || !ValidDashCap(dashCap))
        return SetStatus(InvalidParameter);
    nativePen->StartCap = startCap;
    nativePen->EndCap = endCap;
    nativePen->DashCap_ = dashCap;
    nativePen->CustomStart.reset();
    nativePen->CustomEnd.reset();
    return Ok;
}

Status TGPPen::SetStartCap(LineCap startCap)
{
    if (!nativePen || !ValidLineCap(startCap))
        return SetStatus(InvalidParameter);
    nativePen->StartCap = startCap;
    nativePen->CustomStart.reset();
    return Ok;
}

Status TGPPen::SetEndCap(LineCap endCap)
{
    if (!nativePen || !ValidLineCap(endCap))
        return SetStatus(InvalidParameter);
    nativePen->EndCap = endCap;
    nativePen->CustomEnd.reset();
    return Ok;
}

Status TGPPen::SetDashCap(DashCap dashCap)
{
    if (!nativePen || !ValidDashCap(dashCap))
        return SetStatus(InvalidParameter);
    nativePen->DashCap_ = dashCap;
    return Ok;
}

LineCap TGPPen::GetStartCap()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return LineCapFlat;
    }
    return nativePen->CustomStart ? LineCapCustom : nativePen->StartCap;
}

LineCap TGPPen::GetEndCap()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return LineCapFlat;
    }
    return nativePen->CustomEnd ? LineCapCustom : nativePen->EndCap;
}

DashCap TGPPen::GetDashCap()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return DashCapFlat;
    }
    return nativePen->DashCap_;
}

Status TGPPen::SetLineJoin(LineJoin lineJoin)
{
    if (!nativePen || !ValidJoin(lineJoin))
        return SetStatus(InvalidParameter);
    nativePen->Join = lineJoin;
    return Ok;
}

LineJoin TGPPen::GetLineJoin()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return LineJoinMiter;
    }
    return nativePen->Join;
}

Status TGPPen::SetCustomStartCap(const TGPCustomLineCap *customCap)
{
    if (!nativePen)
        return SetStatus(InvalidParameter);
    if (customCap && !customCap->NativeCap())
        return SetStatus(InvalidParameter);
    if (customCap)
        nativePen->CustomStart = std::make_unique<TGPNativeCap>(*customCap->NativeCap());
    else
        nativePen->CustomStart.reset();
    return Ok;
}

Status TGPPen::GetCustomStartCap(TGPCustomLineCap *customCap)
{
    if (!customCap || !nativePen)
        return SetStatus(InvalidParameter);
    customCap->nativeCap = nativePen->CustomStart
        ? std::make_unique<TGPNativeCap>(*nativePen->CustomStart)
        : nullptr;
    return Ok;
}

Status TGPPen::SetCustomEndCap(const TGPCustomLineCap *customCap)
{
    if (!nativePen)
        return SetStatus(InvalidParameter);
    if (customCap && !customCap->NativeCap())
        return SetStatus(InvalidParameter);
    if (customCap)
        nativePen->CustomEnd = std::make_unique<TGPNativeCap>(*customCap->NativeCap());
    else
        nativePen->CustomEnd.reset();
    return Ok;
}

Status TGPPen::GetCustomEndCap(TGPCustomLineCap *customCap)
{
    if (!customCap || !nativePen)
        return SetStatus(InvalidParameter);
    customCap->nativeCap
        = nativePen->CustomEnd ? std::make_unique<TGPNativeCap>(*nativePen->CustomEnd) : nullptr;
    return Ok;
}

Status TGPPen::SetMiterLimit(float miterLimit)
{
    if (!nativePen || std::isnan(miterLimit))
        return SetStatus(InvalidParameter);
    // Below 1 a miter would be shorter than the bevel; the limit stays at 1.
    nativePen->MiterLimit = std::max(1.0f, miterLimit);
    return Ok;
}

float TGPPen::GetMiterLimit()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativePen->MiterLimit;
}

Status TGPPen::SetAlignment(PenAlignment penAlignment)
{
    if (!nativePen || (penAlignment != PenAlignmentCenter && penAlignment != PenAlignmentInset))
        return SetStatus(InvalidParameter);
    nativePen->Alignment = penAlignment;
    return Ok;
}

PenAlignment TGPPen::GetAlignment()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return PenAlignmentCenter;
    }
    return nativePen->Alignment;
}

Status TGPPen::SetTransform(const TGPMatrix *matrix)
{
    if (!nativePen || !matrix)
        return SetStatus(InvalidParameter);
    // The outline is computed in the pen's own space, which needs the inverse.
    if (!matrix->NativeTransform().isInvertible())
        return SetStatus(InvalidParameter);
    nativePen->Transform = matrix->NativeTransform();
    return Ok;
}

Status TGPPen::GetTransform(TGPMatrix *matrix)
{
    if (!nativePen || !matrix)
        return SetStatus(InvalidParameter);
    const QTransform &t = nativePen->Transform;
    return SetStatus(matrix->SetElements(float(t.m11()), float(t.m12()), float(t.m21()),
                                         float(t.m22()), float(t.dx()), float(t.dy())));
}

Status TGPPen::ResetTransform()
{
    if (!nativePen)
        return SetStatus(InvalidParameter);
    nativePen->Transform = QTransform();
    return Ok;
}

namespace {

Status CombinePenTransform(TGPNativePen *pen, const QTransform &operation, MatrixOrder order)
{
    if (!pen || (order != MatrixOrderPrepend && order != MatrixOrderAppend))
        return InvalidParameter;
    const QTransform combined
        = order == MatrixOrderPrepend ? operation * pen->Transform : pen->Transform * operation;
    if (!combined.isInvertible())
        return InvalidParameter;
    pen->Transform = combined;
    return Ok;
}

} // namespace

Status TGPPen::MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    return SetStatus(CombinePenTransform(nativePen.get(), matrix->NativeTransform(), order));
}

Status TGPPen::TranslateTransform(float dx, float dy, MatrixOrder order)
{
    return SetStatus(
        CombinePenTransform(nativePen.get(), QTransform::fromTranslate(dx, dy), order));
}

Status TGPPen::ScaleTransform(float sx, float sy, MatrixOrder order)
{
    return SetStatus(CombinePenTransform(nativePen.get(), QTransform::fromScale(sx, sy), order));
}

Status TGPPen::RotateTransform(float angle, MatrixOrder order)
{
    QTransform rotation;
    rotation.rotate(angle);
    return SetStatus(CombinePenTransform(nativePen.get(), rotation, order));
}

PenType TGPPen::GetPenType()
{
    if (!nativePen || !nativePen->Brush || !nativePen->Brush->NativeBrush()) {
        SetStatus(InvalidParameter);
        return PenTypeUnknown;
    }
    switch (nativePen->Brush->NativeBrush()->Type()) {
    case BrushTypeSolidColor:
        return PenTypeSolidColor;
    case BrushTypeHatchFill:
        return PenTypeHatchFill;
    case BrushTypeTextureFill:
        return PenTypeTextureFill;
    case BrushTypePathGradient:
        return PenTypePathGradient;
    case BrushTypeLinearGradient:
        return PenTypeLinearGradient;
    }
    return PenTypeUnknown;
}

Status TGPPen::SetColor(ARGB color)
{
    if (!nativePen)
        return SetStatus(InvalidParameter);
    nativePen->Brush = std::make_unique<TGPSolidBrush>(color);
    return Ok;
}

Status TGPPen::GetColor(ARGB &color)
{
    if (!nativePen)
        return SetStatus(InvalidParameter);
    if (GetPenType() != PenTypeSolidColor)
        return WrongState;
    TGPSolidBrush solid(nativePen->Brush->NativeBrush()->Clone(), Ok);
    ARGB value = 0;
    SetStatus(solid.GetColor(value));
    if (lastResult == Ok)
        color = value;
    return lastResult;
}

Status TGPPen::SetBrush(const TGPBrush *brush)
{
    if (!nativePen || !brush || !brush->HasNativeBrush())
        return SetStatus(InvalidParameter);
    nativePen->Brush.reset(new TGPBrush(brush->NativeBrush()->Clone(), Ok));
    return Ok;
}

TGPBrush *TGPPen::GetBrush()
{
    const PenType type = GetPenType();
    if (type == PenTypeUnknown)
        return nullptr;
    std::unique_ptr<TGPNativeBrush> fill = nativePen->Brush->NativeBrush()->Clone();
    switch (type) {
    case PenTypeSolidColor:
        return new TGPSolidBrush(std::move(fill), Ok);
    case PenTypeHatchFill:
        return new TGPHatchBrush(std::move(fill), Ok);
    case PenTypeTextureFill:
        return new TGPTextureBrush(std::move(fill), Ok);
    case PenTypePathGradient:
        return new TGPBrush(std::move(fill), Ok);
    case PenTypeLinearGradient:
        return new TGPLinearGradientBrush(std::move(fill), Ok);
    default:
        return nullptr;
    }
}

DashStyle TGPPen::GetDashStyle()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return DashStyleSolid;
    }
    return nativePen->Dash;
}

Status TGPPen::SetDashStyle(DashStyle dashStyle)
{
    if (!nativePen || dashStyle < DashStyleSolid || dashStyle > DashStyleCustom)
        return SetStatus(InvalidParameter);
    nativePen->Dash = dashStyle;
    return Ok;
}

float TGPPen::GetDashOffset()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return nativePen->DashOffset;
}

Status TGPPen::SetDashOffset(float dashOffset)
{
    if (!nativePen || !std::isfinite(dashOffset))
        return SetStatus(InvalidParameter);
    nativePen->DashOffset = dashOffset;
    return Ok;
}

Status TGPPen::SetDashPattern(const float *dashArray, int32_t count)
{
    if (!nativePen || !dashArray || count <= 0)
        return SetStatus(InvalidParameter);
    for (int32_t i = 0; i < count; ++i) {
        if (!(dashArray[i] > 0) || !std::isfinite(dashArray[i]))
            return SetStatus(InvalidParameter);
    }
    nativePen->CustomDash.assign(dashArray, dashArray + count);
    nativePen->Dash = DashStyleCustom;
    return Ok;
}

int32_t TGPPen::GetDashPatternCount()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return 0;
    }
    if (nativePen->Dash == DashStyleCustom)
        return int32_t(nativePen->CustomDash.size());
    return int32_t(nativePen->DashPattern().size());
}

Status TGPPen::GetDashPattern(float *dashArray, int32_t count)
{
    if (!nativePen || !dashArray || count <= 0)
        return SetStatus(InvalidParameter);
    const std::vector<float> pattern = nativePen->DashPattern();
    if (pattern.empty())
        return SetStatus(GenericError);
    if (size_t(count) < pattern.size())
        return SetStatus(InsufficientBuffer);
    std::copy(pattern.begin(), pattern.end(), dashArray);
    return Ok;
}

Status TGPPen::SetCompoundArray(const float *compoundArray, int32_t count)
{
    if (!nativePen || !compoundArray || count < 2 || count % 2 != 0)
        return SetStatus(InvalidParameter);
    for (int32_t i = 0; i < count; ++i) {
        const float value = compoundArray[i];
        if (!(value >= 0 && value <= 1) || (i > 0 && value < compoundArray[i - 1]))
            return SetStatus(InvalidParameter);
    }
    nativePen->Compound.assign(compoundArray, compoundArray + count);
    return Ok;
}

int32_t TGPPen::GetCompoundArrayCount()
{
    if (!nativePen) {
        SetStatus(InvalidParameter);
        return 0;
    }
    return int32_t(nativePen->Compound.size());
}

Status TGPPen::GetCompoundArray(float *compoundArray, int32_t count)
{
    if (count <= 0 || !compoundArray || !nativePen)
        return SetStatus(InvalidParameter);
    if (size_t(count) < nativePen->Compound.size())
        return SetStatus(InsufficientBuffer);
    std::copy(nativePen->Compound.begin(), nativePen->Compound.end(), compoundArray);
    return Ok;
}

// ---- drawing support ---------------------------------------------------------------------

QPainterPath TGPPen::StrokeOutline(const QPainterPath &centreLine) const
{
    if (!nativePen || centreLine.isEmpty())
        return QPainterPath();
    const TGPNativePen &pen = *nativePen;
    // The outline is built in the pen's own space, where its nib is round.
    const QTransform linear(pen.Transform.m11(), pen.Transform.m12(), pen.Transform.m21(),
                            pen.Transform.m22(), 0, 0);
    const bool transformed = !linear.isIdentity();
    const QPainterPath line = transformed ? linear.inverted().map(centreLine) : centreLine;

    QPainterPath outline;
    Qt::PenCapStyle cap = Qt::FlatCap;
    if (PlainStroke(pen, line, cap))
        outline = QtStroke(line, pen.Width, cap, pen.Join, pen.MiterLimit);
    else
        outline = StrokeFigures(pen, FiguresOf(line, FlatnessFor(pen.Width)));
    if (transformed)
        outline = linear.map(outline);
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

QPainterPath TGPPen::StrokeOutline(const std::vector<TGPPointF> &points,
                                   const std::vector<uint8_t> &types) const
{
    if (!nativePen || points.empty())
        return QPainterPath();
    const TGPNativePen &pen = *nativePen;
    const QTransform linear(pen.Transform.m11(), pen.Transform.m12(), pen.Transform.m21(),
                            pen.Transform.m22(), 0, 0);
    const bool transformed = !linear.isIdentity();
    std::vector<TGPPointF> own = points;
    if (transformed) {
        const QTransform inverse = linear.inverted();
        for (TGPPointF &point : own) {
            const QPointF mapped = inverse.map(QPointF(point.X, point.Y));
            point = TGPPointF {float(mapped.x()), float(mapped.y())};
        }
    }
    std::vector<TFigure> figures = FiguresOf(own, types, FlatnessFor(pen.Width));
    QPainterPath outline;
    Qt::PenCapStyle cap = Qt::FlatCap;
    bool anyClosed = false;
    for (const TFigure &figure : figures)
        anyClosed = anyClosed || figure.Closed;
    QPainterPath line;
    for (const TFigure &figure : figures)
        line.addPath(PolylinePath(figure.Points, figure.Closed));
    if (PlainStroke(pen, QPainterPath(), cap) && !(anyClosed && pen.Alignment == PenAlignmentInset))
        outline = QtStroke(line, pen.Width, cap, pen.Join, pen.MiterLimit);
    else
        outline = StrokeFigures(pen, figures);
    if (transformed)
        outline = linear.map(outline);
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

const TGPBrush *TGPPen::PenBrush() const
{
    return nativePen ? nativePen->Brush.get() : nullptr;
}

bool TGPPen::IsHairline(const QTransform &worldToDevice) const
{
    if (!nativePen)
        return false;
    const QTransform total = nativePen->Transform * worldToDevice;
    const double scale = std::sqrt(std::abs(total.m11() * total.m22() - total.m12() * total.m21()));
    return nativePen->Width * scale < 1.0;
}

QPen TGPPen::HairlineQPen(const QTransform &worldToDevice) const
{
    if (!nativePen)
        return QPen(Qt::NoPen);
    QPen pen(nativePen->Brush ? nativePen->Brush->ToQBrush(worldToDevice) : QBrush(Qt::black), 0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(QtJoin(nativePen->Join));
    const std::vector<float> pattern = nativePen->DashPattern();
    if (!pattern.empty()) {
        QList<qreal> dashes;
        for (float length : pattern)
            dashes.append(length);
        // Qt wants dashes and gaps in pairs.
        if (dashes.size() % 2 == 1)
            dashes.append(QList<qreal>(dashes));
        pen.setDashPattern(dashes);
        pen.setDashOffset(nativePen->DashOffset);
    }
    return pen;
}

} // namespace opv
