/*
 * Keeps a path as two parallel arrays, float points and type bytes, and builds, converts, measures
 * and hit-tests it. Shapes are turned into lines and cubic Beziers, then either joined to the
 * running figure or added as a closed figure of their own; FNewFigure tells whether the next open
 * segment must begin a new figure. Stroking and simplifying go through a QPainterPath and back,
 * while warping and the fill test work on flattened chords. The iterator steps through figures,
 * runs of one segment kind and marker sections with separate positions.
 */
#include "gdiplus/MyGDIPOBJ_Path.h"

#include "base/Rounding.h"
#include "gdiplus/GPTextEngine.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <new>

namespace opv {

namespace {

// A type byte holds the segment kind in its low bits and the flags beside it, so a kind is
// compared after masking with TypeMask.
constexpr uint8_t TypeStart = PathPointTypeStart;
constexpr uint8_t TypeLine = PathPointTypeLine;
constexpr uint8_t TypeBezier = PathPointTypeBezier;
constexpr uint8_t TypeMask = PathPointTypePathTypeMask;
constexpr uint8_t FlagDash = PathPointTypeDashMode;
constexpr uint8_t FlagMarker = PathPointTypePathMarker;
constexpr uint8_t FlagClose = PathPointTypeCloseSubpath;

// Subdivision stops at this depth: 2^16 chords per curve are far below any sensible flatness.
constexpr int MaxFlattenDepth = 16;
// Hit tests flatten finer than drawing so that points near a curve are judged by the curve.
constexpr float HitTestFlatness = 0.02f;

// The comparison is exact: points that differ by the smallest float step count as different and
// are both kept.
bool SamePoint(const TGPPointF &a, const TGPPointF &b)
{
    return a.X == b.X && a.Y == b.Y;
}

// Curve arithmetic runs in double; the narrowing to the stored float happens here, once per
// finished point.
TGPPointF ToPointF(double x, double y)
{
    return TGPPointF {float(x), float(y)};
}

// The matrix applied in single precision, as the layer's matrices compute.
struct TFigureRange
{
    // First and Last are indices into the type array, and Last is inclusive, so a figure of one
    // point has First == Last.
    size_t First = 0;
    size_t Last = 0;
    bool Closed = false;
};

// Cuts the type array at each start byte; entry 0 begins a figure whatever its kind. The ranges
// cover the array without gaps, and an empty array gives none. For start, line, line with close,
// start the result is 0..2 closed and 3..3 open.
std::vector<TFigureRange> FigureRanges(const std::vector<uint8_t> &types)
{
    std::vector<TFigureRange> figures;
    const size_t count = types.size();
    size_t i = 0;
    while (i < count) {
        TFigureRange figure;
        figure.First = i;
        size_t j = i + 1;
        while (j < count && (types[j] & TypeMask) != TypeStart)
            ++j;
        figure.Last = j - 1;
        // The close flag is read from the last point of the figure; one on an earlier point would
        // not count here.
        figure.Closed = (types[figure.Last] & FlagClose) != 0;
        figures.push_back(figure);
        i = j;
    }
    return figures;
}

struct TDPoint
{
    double X;
    double Y;
};

// Projects q onto the line through a and b and clamps the foot to the segment. For a = (0,0), b =
// (10,0), q = (13,4), t is 1.3 and becomes 1, leaving (3,4) and a distance of 5.
double DistanceToSegment(const TDPoint &q, const TDPoint &a, const TDPoint &b)
{
    const double vx = b.X - a.X, vy = b.Y - a.Y;
    const double wx = q.X - a.X, wy = q.Y - a.Y;
    const double length2 = vx * vx + vy * vy;
    // When a and b coincide t stays 0, which avoids a division by zero and gives the distance to
    // that one point.
    double t = 0;
    if (length2 > 0)
        t = std::clamp((wx * vx + wy * vy) / length2, 0.0, 1.0);
    const double dx = wx - t * vx, dy = wy - t * vy;
    return std::sqrt(dx * dx + dy * dy);
}

void SubdivideBezier(const TDPoint (&p)[4], double flatness, int depth, std::vector<TGPPointF> &out)
{
    // The curve lies in the hull of its control points, so when both inner points are within
    // flatness of the chord, every point of the curve is too.
    const bool flat = DistanceToSegment(p[1], p[0], p[3]) <= flatness
        && DistanceToSegment(p[2], p[0], p[3]) <= flatness;
    if (flat || depth >= MaxFlattenDepth) {
        // Only the end point is written. The start is either the previous chord's end or a point
        // the caller has already stored.
        out.push_back(ToPointF(p[3].X, p[3].Y));
        return;
    }
    // Repeated midpoints split the curve at t = 0.5 into two Beziers that together trace the same
    // curve and share the point mid.
    const TDPoint p01 {(p[0].X + p[1].X) / 2, (p[0].Y + p[1].Y) / 2};
    const TDPoint p12 {(p[1].X + p[2].X) / 2, (p[1].Y + p[2].Y) / 2};
    const TDPoint p23 {(p[2].X + p[3].X) / 2, (p[2].Y + p[3].Y) / 2};
    const TDPoint p012 {(p01.X + p12.X) / 2, (p01.Y + p12.Y) / 2};
    const TDPoint p123 {(p12.X + p23.X) / 2, (p12.Y + p23.Y) / 2};
    const TDPoint mid {(p012.X + p123.X) / 2, (p012.Y + p123.Y) / 2};
    const TDPoint left[4] = {p[0], p01, p012, mid};
    const TDPoint right[4] = {mid, p123, p23, p[3]};
    // The left half must come first, as the chords are appended in the order of travel along the
    // curve.
    SubdivideBezier(left, flatness, depth + 1, out);
    SubdivideBezier(right, flatness, depth + 1, out);
}

// Replaces the Beziers of a model by chords; flags of a curve's end point stay on the last chord.
void FlattenModel(const std::vector<TGPPointF> &points,
                  const std::vector<uint8_t> &types,
                  float flatness,
                  std::vector<TGPPointF> &outPoints,
                  std::vector<uint8_t> &outTypes)
{
    // The outputs are cleared before the inputs are read, so they must be other vectors than
    // points and types.
    outPoints.clear();
    outTypes.clear();
    const size_t count = points.size();
    std::vector<TGPPointF> chords;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t type = types[i];
        // A curve needs the point before it and two more after this one. Points that do not form
        // such a group fall through to the plain copy below.
        if ((type & TypeMask) == TypeBezier && i > 0 && i + 2 < count) {
            const TGPPointF curve[4] = {points[i - 1], points[i], points[i + 1], points[i + 2]};
            chords.clear();
            FlattenBezier(curve, flatness, chords);
            const uint8_t lastType = types[i + 2];
            // The dash flag is repeated on each chord of the curve. Marker and close flags go on
            // the last chord alone, since they describe the end point.
            const uint8_t lineType = uint8_t(TypeLine | (lastType & FlagDash));
            for (size_t k = 0; k < chords.size(); ++k) {
                outPoints.push_back(chords[k]);
                outTypes.push_back(
                    k + 1 == chords.size() ? uint8_t((lastType & ~TypeMask) | TypeLine) : lineType);
            }
            // Together with the loop's own increment this skips the curve's three points.
            i += 2;
            continue;
        }
        outPoints.push_back(points[i]);
        // A Bezier point outside a full group is stored as a line, so the result holds no Bezier
        // kind at all.
        if ((type & TypeMask) == TypeBezier)
            outTypes.push_back(uint8_t((type & ~TypeMask) | TypeLine));
        else
            outTypes.push_back(type);
    }
}

// Angle in degrees on the ellipse (measured from its centre) to the parameter angle in radians.
double EllipseParameter(double angleDegrees, double radiusX, double radiusY)
{
    // On an ellipse with radii 2 and 1, 45 degrees becomes atan2(2 * sin, 1 * cos) = atan2(2, 1),
    // about 63.4 degrees. The point (2 * cos, 1 * sin) of that parameter is (0.894, 0.894), which
    // does lie at 45 degrees.
    const double radians = angleDegrees * M_PI / 180.0;
    const double a = std::fabs(radiusX), b = std::fabs(radiusY);
    // A flat ellipse has no usable ratio of radii, so the angle itself serves as the parameter.
    if (a == 0 || b == 0)
        return radians;
    double parameter = std::atan2(a * std::sin(radians), b * std::cos(radians));
    // atan2 answers within one turn; keep the turns of the given angle.
    parameter += 2 * M_PI * std::nearbyint((radians - parameter) / (2 * M_PI));
    // For a circle and 405 degrees, atan2 gives 45 degrees; the difference is one turn, which is
    // added back. Without that, an arc crossing the atan2 seam would run the wrong way.
    return parameter;
}

// The arc as cubic Beziers: the start point, then three points per piece of at most 90 degrees
// of the ellipse's parameter, split from the start angle on.
std::vector<TGPPointF>
ArcBeziers(float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    const double a = width / 2.0, b = height / 2.0;
    const double cx = x + a, cy = y + b;
    // A sweep beyond one turn is cut to one turn, in either direction.
    double sweep = std::clamp(double(sweepAngle), -360.0, 360.0);
    const double first = EllipseParameter(startAngle, a, b);
    double last;
    // A full turn is added directly, so the span is 2 pi and does not depend on two angle
    // conversions agreeing.
    if (std::fabs(sweep) >= 360.0)
        last = first + (sweep > 0 ? 2 * M_PI : -2 * M_PI);
    else
        last = EllipseParameter(double(startAngle) + sweep, a, b);
    // remaining is kept positive and the direction separate, so the loop below serves both senses
    // of rotation.
    const double direction = last >= first ? 1.0 : -1.0;
    double remaining = std::fabs(last - first);

    auto pointAt = [&](double t) {
        return TDPoint {cx + a * std::cos(t), cy + b * std::sin(t)};
    };
    // This is the derivative of pointAt by t; the control points lie along it.
    auto tangentAt = [&](double t) {
        return TDPoint {-a * std::sin(t), b * std::cos(t)};
    };

    std::vector<TGPPointF> points;
    const TDPoint start = pointAt(first);
    points.push_back(ToPointF(start.X, start.Y));
    double from = first;
    // The body runs at least once, so even a zero sweep yields a start point and one curve. The
    // result has 3n + 1 points, as the Bezier appenders expect.
    do {
        // A remainder of rounding noise is merged into the piece before it.
        double step = remaining;
        // The small slack keeps a quarter turn with rounding error in one piece. A sweep of 180
        // degrees gives two pieces and therefore 7 points.
        if (remaining > M_PI_2 + 1e-6)
            step = M_PI_2;
        const double to = from + direction * step;
        // For a quarter turn k = 4/3 * tan(22.5 degrees), about 0.5523. When the arc runs
        // backwards k is negative, which turns the tangents around without a separate case.
        const double k = 4.0 / 3.0 * std::tan((to - from) / 4.0);
        const TDPoint p0 = pointAt(from), p3 = pointAt(to);
        const TDPoint d0 = tangentAt(from), d3 = tangentAt(to);
        points.push_back(ToPointF(p0.X + k * d0.X, p0.Y + k * d0.Y));
        points.push_back(ToPointF(p3.X - k * d3.X, p3.Y - k * d3.Y));
        points.push_back(ToPointF(p3.X, p3.Y));
        remaining -= step;
        from = to;
    } while (remaining > 1e-9);
    return points;
}

// Differences are taken in double, so large float coordinates do not lose their low digits before
// the scaling.
TDPoint Tangent(const TGPPointF &before, const TGPPointF &after, double factor)
{
    return TDPoint {factor * (double(after.X) - before.X), factor * (double(after.Y) - before.Y)};
}

// A cardinal spline as Beziers: between P(i) and P(i+1) the control points are
// P(i) + T(i) and P(i+1) - T(i+1) with T(i) = tension / 3 * (P(i+1) - P(i-1)); an open curve
// repeats its end points for the missing neighbours, a closed curve wraps around.
std::vector<TGPPointF> CardinalBeziers(const TGPPointF *points,
                                       int32_t count,
                                       int32_t offset,
                                       int32_t segments,
                                       float tension,
                                       bool closed)
{
    // With tension 0.5 the factor is 1/6. For x values 0, 6, 12 on an open curve the tangents at
    // the first two points are 1 and 2, so the first piece has control points at 1 and 6 - 2 = 4.
    const double factor = tension / 3.0;
    auto at = [&](int32_t i) {
        // The remainder of a negative index is negative in C++, so count is added before the
        // second remainder: for 5 points, index -1 becomes 4.
        if (closed)
            return points[((i % count) + count) % count];
        // Clamping makes a missing neighbour equal to the end point itself.
        return points[std::clamp(i, 0, count - 1)];
    };
    std::vector<TGPPointF> result;
    result.push_back(at(offset));
    for (int32_t s = 0; s < segments; ++s) {
        const int32_t i = offset + s;
        // The neighbours i - 1 and i + 2 may lie outside the requested segments; they still shape
        // the tangents at both ends.
        const TDPoint t0 = Tangent(at(i - 1), at(i + 1), factor);
        const TDPoint t1 = Tangent(at(i), at(i + 2), factor);
        const TGPPointF p0 = at(i), p1 = at(i + 1);
        result.push_back(ToPointF(p0.X + t0.X, p0.Y + t0.Y));
        result.push_back(ToPointF(p1.X - t1.X, p1.Y - t1.Y));
        // The end point is copied from the input, so the curve passes through the given points
        // without rounding.
        result.push_back(p1);
    }
    return result;
}

// Maps the unit square onto a quadrilateral: corners (0,0), (1,0), (0,1), (1,1) to q[0..3].
class TQuadMap
{
public:
    TQuadMap(const TGPPointF q[4], WarpMode mode)
        : FBilinear(mode == WarpModeBilinear)
    {
        for (int i = 0; i < 4; ++i)
            FCorner[i] = TDPoint {q[i].X, q[i].Y};
        const TDPoint &p00 = FCorner[0], &p10 = FCorner[1], &p01 = FCorner[2], &p11 = FCorner[3];
        // sx and sy measure how far the corners are from a parallelogram. When both are zero the
        // map is affine, and FG = FH = 0 keeps the divisor in Map at 1.
        const double sx = p00.X - p10.X + p11.X - p01.X;
        const double sy = p00.Y - p10.Y + p11.Y - p01.Y;
        if (sx == 0 && sy == 0) {
            FA = p10.X - p00.X, FB = p01.X - p00.X, FC = p00.X;
            FD = p10.Y - p00.Y, FE = p01.Y - p00.Y, FF = p00.Y;
            FG = FH = 0;
            return;
        }
        const double dx1 = p10.X - p11.X, dx2 = p01.X - p11.X;
        const double dy1 = p10.Y - p11.Y, dy2 = p01.Y - p11.Y;
        // A zero determinant means that three of the corners lie on one line. The perspective
        // terms are then set to 0, which avoids dividing by zero.
        const double det = dx1 * dy2 - dx2 * dy1;
        FG = det != 0 ? (sx * dy2 - dx2 * sy) / det : 0;
        FH = det != 0 ? (dx1 * sy - sx * dy1) / det : 0;
        // The coefficients are chosen so that the corners come out exactly in theory: at (1,0) the
        // numerator is p10 * (1 + FG) and the divisor is 1 + FG.
        FA = p10.X - p00.X + FG * p10.X, FB = p01.X - p00.X + FH * p01.X, FC = p00.X;
        FD = p10.Y - p00.Y + FG * p10.Y, FE = p01.Y - p00.Y + FH * p01.Y, FF = p00.Y;
    }

    TDPoint Map(double u, double v) const
    {
        if (FBilinear) {
            // The four weights add up to 1 and each corner gets weight 1 at its own position. At u
            // = v = 0.5 the result is the average of the four corners.
            const double w00 = (1 - u) * (1 - v), w10 = u * (1 - v), w01 = (1 - u) * v, w11 = u * v;
            return TDPoint {
                w00 * FCorner[0].X + w10 * FCorner[1].X + w01 * FCorner[2].X + w11 * FCorner[3].X,
                w00 * FCorner[0].Y + w10 * FCorner[1].Y + w01 * FCorner[2].Y + w11 * FCorner[3].Y};
        }
        // The divisor changes over the square, which is what gives the perspective effect. On the
        // line where it is zero a tiny value stands in, so the result is a huge coordinate and not
        // a division by zero.
        double w = FG * u + FH * v + 1;
        if (w == 0)
            w = 1e-12;
        return TDPoint {(FA * u + FB * v + FC) / w, (FD * u + FE * v + FF) / w};
    }

private:
    bool FBilinear;
    TDPoint FCorner[4];
    double FA = 0, FB = 0, FC = 0, FD = 0, FE = 0, FF = 0, FG = 0, FH = 0;
};

// Takes the four getters as they are, so a negative width or height reaches the caller unchanged.
// NormalisedRect asks for GetGPRectF instead.
TGPRectF RawRect(const IRectF &rect)
{
    if (!rect)
        return TGPRectF {};
    return TGPRectF {rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()};
}

TGPRectF NormalisedRect(const IRectF &rect)
{
    return rect ? rect->GetGPRectF() : TGPRectF {};
}

} // namespace

// Gives one polygon per figure. The close flag is not passed on, so open and closed figures look
// alike to the receiver; PolygonsContain joins the last point to the first for both.
std::vector<TGPPolygon> FlattenToPolygons(const std::vector<TGPPointF> &points,
                                          const std::vector<uint8_t> &types,
                                          float flatness)
{
    std::vector<TGPPointF> flatPoints;
    std::vector<uint8_t> flatTypes;
    FlattenModel(points, types, flatness, flatPoints, flatTypes);
    std::vector<TGPPolygon> polygons;
    for (const TFigureRange &figure : FigureRanges(flatTypes)) {
        TGPPolygon polygon;
        polygon.reserve(figure.Last - figure.First + 1);
        for (size_t i = figure.First; i <= figure.Last; ++i)
            polygon.push_back(QPointF(flatPoints[i].X, flatPoints[i].Y));
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

bool PolygonsContain(const std::vector<TGPPolygon> &polygons, FillMode fillMode, double x, double y)
{
    // A ray to the right counts the edges it crosses; an edge owns its lower end point but not
    // its upper one, and a point on an edge counts as left of it.
    int winding = 0;
    // Both counts are kept in one pass, and the fill mode chooses between them at the end.
    int crossings = 0;
    for (const TGPPolygon &polygon : polygons) {
        const size_t n = polygon.size();
        for (size_t i = 0; i < n; ++i) {
            const QPointF &a = polygon[i];
            const QPointF &b = polygon[(i + 1) % n];
            // Edges with both ends on the same side of y are skipped. That includes horizontal
            // ones, so the division below has a non-zero divisor.
            if ((a.y() > y) == (b.y() > y))
                continue;
            const double xi = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (x < xi) {
                ++crossings;
                // Edges going towards larger y count +1, the others -1. Inside two nested squares
                // drawn the same way winding is 2 and crossings is 2, so the point is inside for
                // winding and outside for alternate.
                winding += b.y() > a.y() ? 1 : -1;
            }
        }
    }
    return fillMode == FillModeWinding ? winding != 0 : (crossings & 1) != 0;
}

// Appends the chord ends to out without clearing it and without the curve's start point, which the
// caller must already have.
void FlattenBezier(const TGPPointF p[4], float flatness, std::vector<TGPPointF> &out)
{
    double tolerance = flatness;
    // Written as a negated comparison so that a NaN flatness is replaced too, along with zero and
    // negative values.
    if (!(tolerance > 0))
        tolerance = 1e-4;
    const TDPoint curve[4]
        = {{p[0].X, p[0].Y}, {p[1].X, p[1].Y}, {p[2].X, p[2].Y}, {p[3].X, p[3].Y}};
    SubdivideBezier(curve, tolerance, 0, out);
}

// ---------------------------------------------------------------------------------------------
// TGPGraphicsPath

TGPGraphicsPath::TGPGraphicsPath(FillMode fillMode)
    : FFillMode(fillMode)
{
    lastResult = Ok;
}

TGPGraphicsPath::TGPGraphicsPath(const TGPPointF *points,
                                 const uint8_t *types,
                                 int32_t count,
                                 FillMode fillMode)
    : FFillMode(fillMode)
{
    lastResult = Ok;
    // A count of zero is accepted with null arrays and gives an empty path.
    if (count < 0 || (count > 0 && (!points || !types))) {
        // Without the native flag later calls on this object answer InvalidParameter through
        // CheckNative.
        FHasNative = false;
        lastResult = InvalidParameter;
        return;
    }
    // The types must describe figures that each begin with a start point, with Beziers in
    // whole groups of three.
    int32_t i = 0;
    // i moves past accepted points alone, so i < count after the loop means something was refused.
    // For start, Bezier, Bezier the group is one point short, i stops at 1 and the whole input is
    // rejected.
    while (i < count) {
        if ((types[i] & TypeMask) != TypeStart)
            break;
        ++i;
        while (i < count) {
            const uint8_t kind = types[i] & TypeMask;
            if (kind == TypeLine)
                ++i;
            else if (kind == TypeBezier && i + 2 < count && (types[i + 1] & TypeMask) == TypeBezier
                     && (types[i + 2] & TypeMask) == TypeBezier)
                i += 3;
            else
                break;
        }
        // The inner loop stops at a new start, which is fine, or at a malformed point, which ends
        // the check.
        if (i < count && (types[i] & TypeMask) != TypeStart)
            break;
    }
    if (i < count) {
        FHasNative = false;
        lastResult = InvalidParameter;
        return;
    }
    // Nothing is stored before the whole input has passed, so a rejected array leaves no partial
    // path.
    FPoints.assign(points, points + count);
    FTypes.assign(types, types + count);
    // If the last point carries no close flag, the next line or curve continues that figure.
    FNewFigure = FTypes.empty() || (FTypes.back() & FlagClose) != 0;
}

// Null points are passed on as a count of -1, so they are refused even when count is 0. The
// converted vector lives until the delegated constructor returns.
TGPGraphicsPath::TGPGraphicsPath(const TGPPoint *points,
                                 const uint8_t *types,
                                 int32_t count,
                                 FillMode fillMode)
    : TGPGraphicsPath(count > 0 && points ? ToFloat(points, count).data() : nullptr,
                      types,
                      points ? count : -1,
                      fillMode)
{
}

TGPGraphicsPath::TGPGraphicsPath(std::span<const TGPPointF> Points, FillMode fillMode)
    : FFillMode(fillMode)
{
    // The status of AddPolygon becomes the status of the new object, so fewer than three points
    // show as InvalidParameter right after construction.
    lastResult = AddPolygon(Points);
}

TGPGraphicsPath::TGPGraphicsPath(const TGPRectF &Rect, FillMode fillMode)
    : FFillMode(fillMode)
{
    lastResult = AddRectangle(Rect);
}

// Copies the content and the figure state but not the source's status; the copy starts at Ok. A
// null source or one without a native path gives an object that is itself without one.
TGPGraphicsPath::TGPGraphicsPath(const TGPGraphicsPath *path)
{
    lastResult = Ok;
    if (!path || !path->FHasNative) {
        FHasNative = false;
        lastResult = InvalidParameter;
        return;
    }
    FPoints = path->FPoints;
    FTypes = path->FTypes;
    FFillMode = path->FFillMode;
    FNewFigure = path->FNewFigure;
}

TGPGraphicsPath::~TGPGraphicsPath() = default;

// Callers pass data() of the returned temporary straight into another call; it stays valid until
// that full expression ends. Null or a count below 1 gives an empty vector.
std::vector<TGPPointF> TGPGraphicsPath::ToFloat(const TGPPoint *points, int32_t count)
{
    std::vector<TGPPointF> result;
    if (!points || count <= 0)
        return result;
    result.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        result.push_back(GPPointToPointF(points[i]));
    return result;
}

// Success leaves lastResult as it was, so calling this does not wipe out an earlier error.
Status TGPGraphicsPath::CheckNative()
{
    return FHasNative ? Ok : SetStatus(InvalidParameter);
}

// An object is returned in either case. Cloning a path without a native part gives a clone whose
// later calls report InvalidParameter, so a null test tells the caller nothing.
std::unique_ptr<TGPGraphicsPath> TGPGraphicsPath::Clone()
{
    auto clone = std::make_unique<TGPGraphicsPath>(FFillMode);
    if (CheckNative() != Ok) {
        clone->FHasNative = false;
        return clone;
    }
    clone->FPoints = FPoints;
    clone->FTypes = FTypes;
    clone->FNewFigure = FNewFigure;
    return clone;
}

Status TGPGraphicsPath::Reset()
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    FPoints.clear();
    FTypes.clear();
    // The fill mode goes back to alternate as well, so a caller that needs winding must set it
    // again after a reset.
    FFillMode = FillModeAlternate;
    FNewFigure = true;
    return Ok;
}

Status TGPGraphicsPath::StartFigure()
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // No point is stored yet, so calling this several times in a row creates no empty figures.
    FNewFigure = true;
    return Ok;
}

// The flag goes on the last stored point. On an empty path there is nothing to mark, and the next
// segment starts a figure anyway.
void TGPGraphicsPath::CloseLastFigure()
{
    if (!FTypes.empty())
        FTypes.back() |= FlagClose;
    FNewFigure = true;
}

Status TGPGraphicsPath::CloseFigure()
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    CloseLastFigure();
    return Ok;
}

Status TGPGraphicsPath::CloseAllFigures()
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // The figure ranges are computed before the flags change, and setting the close flag does not
    // move the boundaries.
    for (const TFigureRange &figure : FigureRanges(FTypes))
        FTypes[figure.Last] |= FlagClose;
    FNewFigure = true;
    return Ok;
}

Status TGPGraphicsPath::SetMarker()
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // The marker belongs to the last stored point, so it ends a section there. On an empty path
    // the call does nothing and still returns Ok.
    if (!FTypes.empty())
        FTypes.back() |= FlagMarker;
    return Ok;
}

Status TGPGraphicsPath::ClearMarkers()
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // Clearing one bit leaves the segment kinds and the close and dash flags alone.
    for (uint8_t &type : FTypes)
        type &= uint8_t(~FlagMarker);
    return Ok;
}

Status TGPGraphicsPath::Reverse()
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    const size_t count = FPoints.size();
    if (count == 0)
        return Ok;
    // Points and types are built beside the old arrays, as the old types are still read below.
    std::vector<TGPPointF> points(FPoints.rbegin(), FPoints.rend());
    std::vector<uint8_t> types(count, 0);
    // Figures keep their points in reverse order, and the figures run in reverse order. A
    // segment keeps its kind and dash flag; it now ends at the point it used to start from.
    for (const TFigureRange &figure : FigureRanges(FTypes)) {
        // Old index i moves to count - 1 - i, so the old last point of a figure becomes its first.
        const size_t newFirst = count - 1 - figure.Last;
        const size_t newLast = count - 1 - figure.First;
        types[newFirst] = TypeStart;
        for (size_t j = newFirst + 1; j <= newLast; ++j) {
            // A segment's kind is stored at its end point, so it shifts by one on reversal. Start,
            // line, Bezier, Bezier, Bezier becomes start, Bezier, Bezier, Bezier, line.
            const size_t oldEnd = count - j; // the segment old(oldEnd-1) -> old(oldEnd)
            types[j] = uint8_t(FTypes[oldEnd] & (TypeMask | FlagDash));
        }
        if (figure.Closed)
            types[newLast] |= FlagClose;
    }
    // A marker ends a section after its point; that boundary now follows the point before.
    for (size_t i = 0; i + 1 < count; ++i) {
        // With 4 points and a marker on point 1 the sections are 0-1 and 2-3. Reversed, the
        // boundary falls after new index 4 - 2 - 1 = 1. A marker on the very last point separates
        // nothing and is dropped.
        if (FTypes[i] & FlagMarker)
            types[count - 2 - i] |= FlagMarker;
    }
    FPoints = std::move(points);
    FTypes = std::move(types);
    // The early return for an empty path guarantees that back() exists here.
    FNewFigure = (FTypes.back() & FlagClose) != 0;
    return Ok;
}

FillMode TGPGraphicsPath::GetFillMode()
{
    // On failure the answer looks like a real alternate mode; the recorded status tells the two
    // apart.
    if (CheckNative() != Ok)
        return FillModeAlternate;
    return FFillMode;
}

Status TGPGraphicsPath::SetFillMode(FillMode fillmode)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // The value is tested because an enum variable can hold numbers outside its named values.
    if (fillmode != FillModeAlternate && fillmode != FillModeWinding)
        return SetStatus(InvalidParameter);
    FFillMode = fillmode;
    return Ok;
}

// Fills a holder that the caller may reuse. A Count of 0 asks for new arrays, a Count that is too
// small has them replaced, and a large enough one is written into directly.
Status TGPGraphicsPath::GetPathData(TPathData &pathData)
{
    const int32_t count = GetPointCount();
    // GetPointCount gives 0 both for an empty path and for one without a native part, so both
    // leave the holder empty.
    if (count <= 0 || (pathData.Count > 0 && pathData.Count < count)) {
        pathData.Count = 0;
        pathData.Clear();
        if (count <= 0)
            return lastResult;
    }
    if (pathData.Count == 0) {
        try {
            pathData.Allocate(count);
        } catch (const std::bad_alloc &) {
            // The exception becomes a status here, and the holder is left empty so that it does
            // not claim points it lacks.
            pathData.Clear();
            pathData.Count = 0;
            return SetStatus(OutOfMemory);
        }
        pathData.Count = count;
    }
    // A larger holder keeps its arrays; it then describes exactly this path.
    std::copy(FPoints.begin(), FPoints.end(), pathData.Points.get());
    std::copy(FTypes.begin(), FTypes.end(), pathData.Types.get());
    // Count shrinks to the path's size, so a reused larger holder is treated as having this
    // capacity on the next call.
    pathData.Count = count;
    return Ok;
}

Status TGPGraphicsPath::GetLastPoint(TGPPointF &lastPoint)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (FPoints.empty())
        return SetStatus(InvalidParameter);
    lastPoint = FPoints.back();
    return Ok;
}

// Unlike the overload with a status, this one records no error for an empty path; it just returns
// a default point.
TGPPointF TGPGraphicsPath::GetLastPoint()
{
    if (!FHasNative || FPoints.empty())
        return TGPPointF {};
    return FPoints.back();
}

int32_t TGPGraphicsPath::GetPointCount()
{
    if (CheckNative() != Ok)
        return 0;
    return int32_t(FPoints.size());
}

Status TGPGraphicsPath::GetPathTypes(uint8_t *types, int32_t count)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // An empty path does not excuse a null buffer or a count of 0; both are refused.
    if (!types || count <= 0)
        return SetStatus(InvalidParameter);
    // count is positive here, so the cast to size_t keeps its value. A short buffer is refused
    // before anything is written.
    if (size_t(count) < FTypes.size())
        return SetStatus(InsufficientBuffer);
    std::copy(FTypes.begin(), FTypes.end(), types);
    return Ok;
}

Status TGPGraphicsPath::GetPathPoints(TGPPointF *points, int32_t count)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    if (size_t(count) < FPoints.size())
        return SetStatus(InsufficientBuffer);
    std::copy(FPoints.begin(), FPoints.end(), points);
    return Ok;
}

Status TGPGraphicsPath::GetPathPoints(TGPPoint *points, int32_t count)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    if (size_t(count) < FPoints.size())
        return SetStatus(InsufficientBuffer);
    // Rounding affects the caller's copy alone; the path keeps its float points.
    for (size_t i = 0; i < FPoints.size(); ++i)
        points[i] = TGPPoint {RoundInt(FPoints[i].X), RoundInt(FPoints[i].Y)};
    return Ok;
}

// ---------------------------------------------------------------------------------------------
// Building

void TGPGraphicsPath::AppendOpen(const TGPPointF *points,
                                 size_t count,
                                 uint8_t firstType,
                                 uint8_t type)
{
    // Must come first, since points[0] is read below.
    if (count == 0)
        return;
    // With a running figure that ends at (5,5), a line from (5,5) to (9,5) adds one point. A line
    // from (6,5) adds two, the first one joined to the figure by a connecting segment of
    // firstType.
    if (FNewFigure || FPoints.empty()) {
        FPoints.push_back(points[0]);
        FTypes.push_back(TypeStart);
        FNewFigure = false;
    } else if (!SamePoint(points[0], FPoints.back())) {
        FPoints.push_back(points[0]);
        FTypes.push_back(firstType);
    }
    for (size_t i = 1; i < count; ++i) {
        FPoints.push_back(points[i]);
        FTypes.push_back(type);
    }
}

// The connecting segment to a running figure is a line, while the run itself is Bezier. The run
// must hold 3n + 1 points, or the stored groups of three would break.
void TGPGraphicsPath::AppendBezierRun(const std::vector<TGPPointF> &points)
{
    AppendOpen(points.data(), points.size(), TypeLine, TypeBezier);
}

// Adds a figure of its own: a running open figure is neither joined nor closed. types[0] is
// ignored, so callers may fill the whole array with one kind.
void TGPGraphicsPath::AppendClosed(const TGPPointF *points, const uint8_t *types, size_t count)
{
    if (count == 0)
        return;
    for (size_t i = 0; i < count; ++i) {
        FPoints.push_back(points[i]);
        FTypes.push_back(i == 0 ? TypeStart : types[i]);
    }
    FTypes.back() |= FlagClose;
    // The next open segment must not attach to the figure just closed.
    FNewFigure = true;
}

// The line joins a running figure; if it begins at that figure's last point, the shared point is
// stored once.
Status TGPGraphicsPath::AddLine(float x1, float y1, float x2, float y2)
{
    const TGPPointF points[2] = {{x1, y1}, {x2, y2}};
    return AddLines(points, 2);
}

Status TGPGraphicsPath::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return AddLine(float(x1), float(y1), float(x2), float(y2));
}

Status TGPGraphicsPath::AddLine(const TGPPointF &pt1, const TGPPointF &pt2)
{
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphicsPath::AddLine(const TGPPoint &pt1, const TGPPoint &pt2)
{
    return AddLine(pt1.X, pt1.Y, pt2.X, pt2.Y);
}

Status TGPGraphicsPath::AddLines(const TGPPointF *points, int32_t count)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // A single point is accepted. It starts a figure, or extends the running one by a line to that
    // point.
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    AppendOpen(points, size_t(count), TypeLine, TypeLine);
    return Ok;
}

Status TGPGraphicsPath::AddLines(const TGPPoint *points, int32_t count)
{
    // Checked before the conversion, because ToFloat answers null and bad counts with an empty
    // vector.
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    return AddLines(ToFloat(points, count).data(), count);
}

Status TGPGraphicsPath::AddLinesF(std::span<const TGPPointF> points)
{
    // An empty span arrives as a count of 0 and is refused.
    return AddLines(points.data(), int32_t(points.size()));
}

Status TGPGraphicsPath::AddLinesI(std::span<const TGPPoint> points)
{
    return AddLines(points.data(), int32_t(points.size()));
}

Status TGPGraphicsPath::AddMoveTo(const TGPPointF &P)
{
    // Adds a line of zero length, so it does not begin a figure by itself. In a running figure a
    // line from the last point to P is stored; call StartFigure first to get a gap.
    return AddLine(P, P);
}

Status TGPGraphicsPath::AddMoveTo(const TGPPoint &P)
{
    return AddLine(P, P);
}

Status TGPGraphicsPath::AddMoveTo(float X, float Y)
{
    return AddMoveTo(TGPPointF {X, Y});
}

Status TGPGraphicsPath::AddMoveTo(int32_t X, int32_t Y)
{
    return AddMoveTo(TGPPoint {X, Y});
}

Status TGPGraphicsPath::AddLineTo(const TGPPointF &P)
{
    TGPPointF last;
    // Without a last point the line starts at P itself rather than at an arbitrary place.
    if (GetLastPoint(last) != Ok)
        last = P;
    // The line starts at the stored last point, so in a running figure P alone is added. After a
    // closed figure a new one begins at that figure's last stored point.
    return AddLine(last, P);
}

Status TGPGraphicsPath::AddLineTo(const TGPPoint &P)
{
    return AddLineTo(GPPointToPointF(P));
}

Status TGPGraphicsPath::AddLineTo(float X, float Y)
{
    return AddLineTo(TGPPointF {X, Y});
}

Status TGPGraphicsPath::AddLineTo(int32_t X, int32_t Y)
{
    return AddLineTo(TGPPointF {float(X), float(Y)});
}

Status
TGPGraphicsPath::AddBezierTo(const TGPPointF &pt2, const TGPPointF &pt3, const TGPPointF &pt4)
{
    TGPPointF last;
    // On an empty path the curve starts at its own first control point.
    if (GetLastPoint(last) != Ok)
        last = pt2;
    return AddBezier(last, pt2, pt3, pt4);
}

Status TGPGraphicsPath::AddArc(
    float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // If a figure is running, the arc's start is connected to it by a line; otherwise the arc
    // begins the figure.
    AppendBezierRun(ArcBeziers(x, y, width, height, startAngle, sweepAngle));
    return Ok;
}

Status TGPGraphicsPath::AddArc(
    int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle)
{
    return AddArc(float(x), float(y), float(width), float(height), startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(const TGPRectF &rect, float startAngle, float sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(const TGPRect &rect, float startAngle, float sweepAngle)
{
    return AddArc(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddArc(const IRectF &rect, float startAngle, float sweepAngle)
{
    // The raw rectangle is used, so a negative size mirrors the arc.
    return AddArc(RawRect(rect), startAngle, sweepAngle);
}

// x and y are the centre of the circle and size is its radius. For (10,10) and size 4 the box
// starts at (6,6) and is 8 wide and high.
Status TGPGraphicsPath::AddArc90(float x, float y, float size, float startAngle)
{
    return AddArc(x - size, y - size, 2 * size, 2 * size, startAngle, 90.0f);
}

Status TGPGraphicsPath::AddArc90(int32_t x, int32_t y, int32_t size, float startAngle)
{
    return AddArc90(float(x), float(y), float(size), startAngle);
}

Status TGPGraphicsPath::AddBezier(
    float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const TGPPointF points[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return AddBeziers(points, 4);
}

Status TGPGraphicsPath::AddBezier(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4)
{
    return AddBezier(float(x1), float(y1), float(x2), float(y2), float(x3), float(y3), float(x4),
                     float(y4));
}

Status TGPGraphicsPath::AddBezier(const TGPPointF &pt1,
                                  const TGPPointF &pt2,
                                  const TGPPointF &pt3,
                                  const TGPPointF &pt4)
{
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphicsPath::AddBezier(const TGPPoint &pt1,
                                  const TGPPoint &pt2,
                                  const TGPPoint &pt3,
                                  const TGPPoint &pt4)
{
    return AddBezier(pt1.X, pt1.Y, pt2.X, pt2.Y, pt3.X, pt3.Y, pt4.X, pt4.Y);
}

Status TGPGraphicsPath::AddBeziers(const TGPPointF *points, int32_t count)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // One start point plus three points per curve: counts of 4, 7 and 10 pass, 5 and 6 do not.
    if (!points || count < 4 || (count - 1) % 3 != 0)
        return SetStatus(InvalidParameter);
    AppendOpen(points, size_t(count), TypeLine, TypeBezier);
    return Ok;
}

Status TGPGraphicsPath::AddBeziers(const TGPPoint *points, int32_t count)
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    // Only null and non-positive counts are caught before converting; the 3n + 1 rule is checked
    // by the float overload.
    return AddBeziers(ToFloat(points, count).data(), count);
}

Status TGPGraphicsPath::AddBeziers(std::span<const TGPPointF> points)
{
    return AddBeziers(points.data(), int32_t(points.size()));
}

Status TGPGraphicsPath::AddCurve(const TGPPointF *points, int32_t count)
{
    return AddCurve(points, count, 0.5f);
}

Status TGPGraphicsPath::AddCurve(const TGPPointF *points, int32_t count, float tension)
{
    // The whole curve has one segment fewer than points, so a single point is refused further
    // down.
    return AddCurve(points, count, 0, count - 1, tension);
}

Status TGPGraphicsPath::AddCurve(
    const TGPPointF *points, int32_t count, int32_t offset, int32_t numberOfSegments, float tension)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // The curve ends at point offset + numberOfSegments, which must exist. With 5 points, offset 1
    // and 3 segments that is point 4, still in range. The 64-bit sum keeps huge arguments from
    // overflowing past the test.
    if (!points || count < 2 || offset < 0 || numberOfSegments < 1
        || int64_t(offset) + numberOfSegments >= count)
        return SetStatus(InvalidParameter);
    AppendBezierRun(CardinalBeziers(points, count, offset, numberOfSegments, tension, false));
    return Ok;
}

Status TGPGraphicsPath::AddCurve(const TGPPoint *points, int32_t count)
{
    return AddCurve(points, count, 0.5f);
}

Status TGPGraphicsPath::AddCurve(const TGPPoint *points, int32_t count, float tension)
{
    return AddCurve(points, count, 0, count - 1, tension);
}

Status TGPGraphicsPath::AddCurve(
    const TGPPoint *points, int32_t count, int32_t offset, int32_t numberOfSegments, float tension)
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    return AddCurve(ToFloat(points, count).data(), count, offset, numberOfSegments, tension);
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPointF *points, int32_t count)
{
    return AddClosedCurve(points, count, 0.5f);
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPointF *points, int32_t count, float tension)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!points || count < 3)
        return SetStatus(InvalidParameter);
    // A closed curve has as many segments as points; the last one returns to points[0], so the
    // first point is stored again as the end of the final Bezier.
    const std::vector<TGPPointF> curve = CardinalBeziers(points, count, 0, count, tension, true);
    std::vector<uint8_t> types(curve.size(), TypeBezier);
    AppendClosed(curve.data(), types.data(), curve.size());
    return Ok;
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPoint *points, int32_t count)
{
    return AddClosedCurve(points, count, 0.5f);
}

Status TGPGraphicsPath::AddClosedCurve(const TGPPoint *points, int32_t count, float tension)
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    return AddClosedCurve(ToFloat(points, count).data(), count, tension);
}

Status TGPGraphicsPath::AddRectangle(const TGPRectF &rect)
{
    return AddRectangles(&rect, 1);
}

Status TGPGraphicsPath::AddRectangle(const TGPRect &rect)
{
    return AddRectangle(GPRectToGPRectF(rect));
}

Status TGPGraphicsPath::AddRectangle(const TRect &rect)
{
    // The edges are turned into a width and a height; a Right smaller than Left gives a negative
    // width.
    return AddRectangle(
        TGPRect {rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top});
}

Status TGPGraphicsPath::AddRectangle(const IRectF &rect)
{
    return AddRectangle(RawRect(rect));
}

Status TGPGraphicsPath::AddRectangles(const TGPRectF *rects, int32_t count)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    static const uint8_t types[4] = {TypeStart, TypeLine, TypeLine, TypeLine};
    // Each rectangle becomes a closed figure of its own, so with alternate fill the overlap of two
    // rectangles is left empty.
    for (int32_t i = 0; i < count; ++i) {
        const TGPRectF &r = rects[i];
        // A rectangle without extent encloses nothing and adds no figure.
        if (r.Width == 0 || r.Height == 0)
            continue;
        // The corners run top left, top right, bottom right, bottom left. A negative width or
        // height, taken alone, reverses the direction, which matters for winding fill.
        const TGPPointF corners[4] = {{r.X, r.Y},
                                      {r.X + r.Width, r.Y},
                                      {r.X + r.Width, r.Y + r.Height},
                                      {r.X, r.Y + r.Height}};
        AppendClosed(corners, types, 4);
    }
    // The status is Ok even if all rectangles were skipped for having no extent.
    return Ok;
}

Status TGPGraphicsPath::AddRectangles(const TGPRect *rects, int32_t count)
{
    if (!rects || count <= 0)
        return SetStatus(InvalidParameter);
    std::vector<TGPRectF> converted;
    converted.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        converted.push_back(GPRectToGPRectF(rects[i]));
    return AddRectangles(converted.data(), count);
}

Status TGPGraphicsPath::AddRoundRect(const TGPRectF &Rect, float RoundW, float RoundH)
{
    // The outline is built from open pieces that join up because each starts where the last one
    // ended. It runs clockwise on the screen from the middle of the bottom edge.
    const float x = Rect.X, y = Rect.Y;
    const float right = Rect.X + Rect.Width, bottom = Rect.Y + Rect.Height;
    const float l = x + RoundW, r = right - RoundW, m = (l + r) / 2;
    // AddArc takes the box of the whole ellipse, so each corner box is twice the radius in size.
    const float w2 = 2 * RoundW, h2 = 2 * RoundH;
    // For a 100 x 50 rect at the origin with radius 10, l = 10, r = 90 and m = 50: this line runs
    // from (50,50) to (10,50), and the next arc's box is (0,30) sized 20 x 20. A running figure
    // would be continued by a line to (50,50).
    AddLine(m, bottom, l, bottom);
    AddArc(x, bottom - h2, w2, h2, 90.0f, 90.0f);
    AddLine(x, bottom - RoundH, x, y + RoundH);
    AddArc(x, y, w2, h2, 180.0f, 90.0f);
    AddLine(l, y, r, y);
    AddArc(right - w2, y, w2, h2, 270.0f, 90.0f);
    AddLine(right, y + RoundH, right, bottom - RoundH);
    AddArc(right - w2, bottom - h2, w2, h2, 0.0f, 90.0f);
    // One status is enough: these calls share the same native check, so without a native path they
    // fail alike.
    const Status status = AddLine(r, bottom, m, bottom);
    // Closing comes last and ends the figure, so what is added next stands apart from the rounded
    // rectangle.
    CloseFigure();
    return status;
}

Status TGPGraphicsPath::AddRoundRect(const TGPRect &Rect, int32_t RoundW, int32_t RoundH)
{
    return AddRoundRect(GPRectToGPRectF(Rect), float(RoundW), float(RoundH));
}

Status TGPGraphicsPath::AddRoundRect(const TRect &Rect, int32_t RoundW, int32_t RoundH)
{
    return AddRoundRect(TGPRectF {float(Rect.Left), float(Rect.Top), float(Rect.Right - Rect.Left),
                                  float(Rect.Bottom - Rect.Top)},
                        float(RoundW), float(RoundH));
}

Status TGPGraphicsPath::AddRoundRect(const IRectF &Rect, float RoundW, float RoundH)
{
    return AddRoundRect(NormalisedRect(Rect), RoundW, RoundH);
}

Status TGPGraphicsPath::AddEllipse(float x, float y, float width, float height)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // The full turn gives four curves, 13 points, starting at the right end of the horizontal
    // axis. The last point comes back to the first up to rounding, and the close flag seals any
    // gap.
    const std::vector<TGPPointF> points = ArcBeziers(x, y, width, height, 0.0f, 360.0f);
    const std::vector<uint8_t> types(points.size(), TypeBezier);
    AppendClosed(points.data(), types.data(), points.size());
    return Ok;
}

Status TGPGraphicsPath::AddEllipse(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return AddEllipse(float(x), float(y), float(width), float(height));
}

Status TGPGraphicsPath::AddEllipse(const TGPRectF &rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphicsPath::AddEllipse(const TGPRect &rect)
{
    return AddEllipse(rect.X, rect.Y, rect.Width, rect.Height);
}

Status TGPGraphicsPath::AddEllipse(const IRectF &rect)
{
    return AddEllipse(RawRect(rect));
}

Status TGPGraphicsPath::AddPie(
    float x, float y, float width, float height, float startAngle, float sweepAngle)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // The arc is computed apart from the path, as it must not join a running figure as AddArc
    // would.
    const std::vector<TGPPointF> arc = ArcBeziers(x, y, width, height, startAngle, sweepAngle);
    std::vector<TGPPointF> points;
    std::vector<uint8_t> types;
    // The figure starts at the centre, so the close flag draws the second straight side from the
    // arc's end back to it.
    points.push_back(TGPPointF {x + width / 2, y + height / 2});
    types.push_back(TypeStart);
    for (size_t i = 0; i < arc.size(); ++i) {
        points.push_back(arc[i]);
        // The arc's first point ends the straight side from the centre; the points after it form
        // groups of three.
        types.push_back(i == 0 ? TypeLine : TypeBezier);
    }
    AppendClosed(points.data(), types.data(), points.size());
    return Ok;
}

Status TGPGraphicsPath::AddPie(
    int32_t x, int32_t y, int32_t width, int32_t height, float startAngle, float sweepAngle)
{
    return AddPie(float(x), float(y), float(width), float(height), startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(const TGPRectF &rect, float startAngle, float sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(const TGPRect &rect, float startAngle, float sweepAngle)
{
    return AddPie(rect.X, rect.Y, rect.Width, rect.Height, startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPie(const IRectF &rect, float startAngle, float sweepAngle)
{
    return AddPie(RawRect(rect), startAngle, sweepAngle);
}

Status TGPGraphicsPath::AddPolygon(const TGPPointF *points, int32_t count)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!points || count < 3)
        return SetStatus(InvalidParameter);
    // A triangle given as A, B, C, A is stored as three points. The minimum of three is checked
    // before this, so the repeated point counts towards it.
    size_t used = size_t(count);
    // The figure is closed anyway; a last point repeating the first adds nothing.
    if (SamePoint(points[0], points[used - 1]))
        --used;
    const std::vector<uint8_t> types(used, TypeLine);
    AppendClosed(points, types.data(), used);
    return Ok;
}

Status TGPGraphicsPath::AddPolygon(const TGPPoint *points, int32_t count)
{
    if (!points || count <= 0)
        return SetStatus(InvalidParameter);
    return AddPolygon(ToFloat(points, count).data(), count);
}

Status TGPGraphicsPath::AddPolygon(std::span<const TGPPointF> points)
{
    return AddPolygon(points.data(), int32_t(points.size()));
}

Status TGPGraphicsPath::AddPolygonF(std::span<const TGPPointF> points)
{
    return AddPolygon(points.data(), int32_t(points.size()));
}

Status TGPGraphicsPath::AddPolygonI(std::span<const TGPPoint> points)
{
    return AddPolygon(points.data(), int32_t(points.size()));
}

Status TGPGraphicsPath::AddPath(const TGPGraphicsPath *addingPath, bool connect)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!addingPath || !addingPath->FHasNative)
        return SetStatus(InvalidParameter);
    // Returning early leaves FNewFigure untouched, and back() further down can rely on a non-empty
    // array.
    if (addingPath->FPoints.empty())
        return Ok;
    // Copies first, so that a path may be added to itself.
    const std::vector<TGPPointF> points = addingPath->FPoints;
    const std::vector<uint8_t> types = addingPath->FTypes;
    // Joining needs a running figure; after a close or StartFigure the added path keeps its own
    // start even when connect is set.
    const bool join = connect && !FNewFigure && !FPoints.empty();
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0 && join) {
            if (!SamePoint(points[0], FPoints.back())) {
                FPoints.push_back(points[0]);
                // The start becomes a line from the running figure's last point, while its flags
                // stay.
                FTypes.push_back(uint8_t((types[0] & ~TypeMask) | TypeLine));
            } else {
                // Both paths share this point, so it is stored once and takes over the marker and
                // close flags of the dropped copy.
                FTypes.back() |= uint8_t(types[0] & (FlagMarker | FlagClose));
            }
            continue;
        }
        FPoints.push_back(points[i]);
        FTypes.push_back(types[i]);
    }
    // The figure state follows the added path's last point, not what this path had before.
    FNewFigure = (FTypes.back() & FlagClose) != 0;
    return Ok;
}

Status
TGPGraphicsPath::AddPath(const TGPGraphicsPath *addingPath, const TGPPointF &Pos, bool connect)
{
    if (!addingPath)
        return SetStatus(InvalidParameter);
    TGPMatrix matrix;
    matrix.Translate(Pos.X, Pos.Y, MatrixOrderPrepend);
    // The shift is applied to a copy, so the caller's path stays as it is. If the source has no
    // native path, neither has the copy, and the final AddPath refuses it.
    TGPGraphicsPath copy(addingPath);
    copy.Transform(&matrix);
    return AddPath(&copy, connect);
}

Status TGPGraphicsPath::AddString(const QString &string_,
                                  int32_t length,
                                  const TGPFontFamily *family,
                                  int32_t style,
                                  float emSize,
                                  const TGPPointF &origin,
                                  const TGPStringFormat *format)
{
    // The origin is passed on as a layout rectangle of zero width and height.
    return AddString(string_, length, family, style, emSize, TGPRectF {origin.X, origin.Y, 0, 0},
                     format);
}

Status TGPGraphicsPath::AddString(const QString &string_,
                                  int32_t length,
                                  const TGPFontFamily *family,
                                  int32_t style,
                                  float emSize,
                                  const TGPPoint &origin,
                                  const TGPStringFormat *format)
{
    return AddString(string_, length, family, style, emSize, GPPointToPointF(origin), format);
}

Status TGPGraphicsPath::AddString(const QString &string_,
                                  int32_t length,
                                  const TGPFontFamily *family,
                                  int32_t style,
                                  float emSize,
                                  const TGPRectF &layoutRect,
                                  const TGPStringFormat *format)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // A length of -1 stands for the whole string, and one beyond its end is refused. The negated
    // comparison also refuses a NaN size.
    if (!family || length < -1 || length > string_.size() || !(emSize > 0))
        return SetStatus(InvalidParameter);
    const QString text = length == -1 ? string_ : string_.left(length);
    if (text.isEmpty())
        return Ok;
    const TGPTextLayout layout = LayoutString(text, *family, style, emSize, layoutRect, format);
    if (!layout.Valid)
        return SetStatus(FontFamilyNotFound);
    // Every glyph ends in a marker, so that a text path can be taken apart character by
    // character with the iterator's marker steps.
    const std::vector<QPainterPath> glyphs = LayoutGlyphOutlines(layout);
    // The total is reserved up front so that many small glyphs do not regrow the arrays again and
    // again. It is an upper bound, as closing lines may be dropped on the way.
    size_t elements = FPoints.size();
    for (const QPainterPath &glyph : glyphs)
        elements += size_t(glyph.elementCount());
    FPoints.reserve(elements);
    FTypes.reserve(elements);
    for (const QPainterPath &glyph : glyphs) {
        AppendPainterPath(glyph, false);
        // A glyph without an outline adds no points, so its marker falls on the previous glyph's
        // last point. It therefore makes no section of its own, and sections and characters need
        // not match one to one.
        SetMarker();
    }
    return Ok;
}

Status TGPGraphicsPath::AddString(const QString &string_,
                                  int32_t length,
                                  const TGPFontFamily *family,
                                  int32_t style,
                                  float emSize,
                                  const TGPRect &layoutRect,
                                  const TGPStringFormat *format)
{
    return AddString(string_, length, family, style, emSize, GPRectToGPRectF(layoutRect), format);
}

Status TGPGraphicsPath::AddString(const QString &string_,
                                  int32_t length,
                                  const TGPFontFamily *family,
                                  int32_t style,
                                  float emSize,
                                  const IRectF &layoutRect,
                                  const TGPStringFormat *format)
{
    return AddString(string_, length, family, style, emSize, NormalisedRect(layoutRect), format);
}

// ---------------------------------------------------------------------------------------------
// Transforming and converting

Status TGPGraphicsPath::Transform(const TGPMatrix *matrix)
{
    // A null matrix means no change and is answered before the native check. Flatten and GetBounds
    // rely on this when they pass their optional matrix through.
    if (!matrix)
        return Ok;
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!matrix->HasNativeMatrix())
        return SetStatus(InvalidParameter);
    const QTransform &t = matrix->NativeTransform();
    // Moving the points of an affine map, control points included, moves the curves exactly, so
    // the types need no change.
    for (TGPPointF &point : FPoints)
        point = MapPointF(t, point);
    return Ok;
}

Status TGPGraphicsPath::Translate(float DeltaX, float DeltaY)
{
    TGPMatrix matrix;
    matrix.Translate(DeltaX, DeltaY, MatrixOrderPrepend);
    return Transform(&matrix);
}

Status TGPGraphicsPath::RotateAt(float angle, const TGPPointF &center)
{
    TGPMatrix matrix;
    matrix.RotateAt(angle, center, MatrixOrderPrepend);
    return Transform(&matrix);
}

Status TGPGraphicsPath::RotateAtCenter(float angle)
{
    TGPRectF bounds;
    GetBounds(bounds);
    // The centre is that of the box around all stored points, control points included, which can
    // differ from the centre of the visible curve.
    return RotateAt(angle, TGPPointF {bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2});
}

Status TGPGraphicsPath::GetBounds(TGPRectF &bounds, const TGPMatrix *matrix, const TGPPen *pen)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (matrix && !matrix->HasNativeMatrix())
        return SetStatus(InvalidParameter);
    // Set before the empty test, so an empty path reports an empty rectangle together with Ok.
    bounds = TGPRectF {};
    if (FPoints.empty())
        return Ok;
    const QTransform t = matrix ? matrix->NativeTransform() : QTransform();
    if (pen) {
        // The matrix moves a copy of the path and the pen strokes the result afterwards; the pen
        // itself is not given the matrix.
        TGPGraphicsPath transformed(this);
        transformed.Transform(matrix);
        const QRectF box = pen->StrokeOutline(transformed.ToPainterPath()).boundingRect();
        bounds = TGPRectF {float(box.x()), float(box.y()), float(box.width()), float(box.height())};
        return Ok;
    }
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Control points count too, so the box can be larger than the curve. For (0,0), (0,10),
    // (10,10), (10,0) it is 10 high, although the curve reaches just y = 7.5.
    for (size_t i = 0; i < FPoints.size(); ++i) {
        const TGPPointF p = matrix ? MapPointF(t, FPoints[i]) : FPoints[i];
        // The first point sets all four limits, so no artificial start values can leak into the
        // result.
        if (i == 0) {
            minX = maxX = p.X;
            minY = maxY = p.Y;
            continue;
        }
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    bounds = TGPRectF {minX, minY, maxX - minX, maxY - minY};
    return Ok;
}

Status TGPGraphicsPath::GetBounds(TGPRect &bounds, const TGPMatrix *matrix, const TGPPen *pen)
{
    TGPRectF exact;
    const Status status = GetBounds(exact, matrix, pen);
    // Position and size are rounded separately, so the right edge is rounded X plus rounded Width,
    // not the rounded exact edge. On failure the caller's bounds stay unchanged.
    if (status == Ok)
        bounds = TGPRect {RoundInt(exact.X), RoundInt(exact.Y), RoundInt(exact.Width),
                          RoundInt(exact.Height)};
    return status;
}

Status TGPGraphicsPath::GetBounds(IRectF &bounds, const TGPMatrix *matrix, const TGPPen *pen)
{
    // Cleared first, so that after a failure the caller holds no rectangle rather than an old one.
    bounds.reset();
    TGPRectF exact;
    const Status status = GetBounds(exact, matrix, pen);
    if (status == Ok)
        bounds = TRectF::Create(exact);
    return status;
}

Status TGPGraphicsPath::Flatten(const TGPMatrix *matrix, float flatness)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (matrix && !matrix->HasNativeMatrix())
        return SetStatus(InvalidParameter);
    // The matrix is applied before the curves are split, so flatness is measured in the
    // transformed units.
    Transform(matrix);
    std::vector<TGPPointF> points;
    std::vector<uint8_t> types;
    // FlattenModel clears its outputs first, hence the separate vectors. The last point keeps its
    // close flag, so FNewFigure stays valid.
    FlattenModel(FPoints, FTypes, flatness, points, types);
    FPoints = std::move(points);
    FTypes = std::move(types);
    return Ok;
}

Status TGPGraphicsPath::Widen(const TGPPen *pen, const TGPMatrix *matrix, float flatness)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (!pen || (matrix && !matrix->HasNativeMatrix()))
        return SetStatus(InvalidParameter);
    // The curves become chords in transformed coordinates before the pen sees them, so the pen's
    // width is not affected by the matrix.
    Flatten(matrix, flatness);
    if (FPoints.empty())
        return Ok;
    // The pen's outline may overlap itself; its union fills the same under either fill mode.
    const QPainterPath outline = pen->StrokeOutline(ToPainterPath()).simplified();
    FPoints.clear();
    FTypes.clear();
    // The outline replaces the old content, so the figure state must not point to a figure that is
    // gone.
    FNewFigure = true;
    AppendPainterPath(outline, false);
    // The simplified outline may contain curves. No matrix is passed because it has been applied
    // already.
    return Flatten(nullptr, flatness);
}

Status TGPGraphicsPath::Outline(const TGPMatrix *matrix, float flatness)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    if (matrix && !matrix->HasNativeMatrix())
        return SetStatus(InvalidParameter);
    Flatten(matrix, flatness);
    if (FPoints.empty())
        return Ok;
    QPainterPath area = ToPainterPath();
    // Winding is set whatever FFillMode says, so areas that overlap in the same direction merge
    // and do not cut a hole.
    area.setFillRule(Qt::WindingFill);
    const QPainterPath outline = area.simplified();
    FPoints.clear();
    FTypes.clear();
    FNewFigure = true;
    AppendPainterPath(outline, false);
    return Flatten(nullptr, flatness);
}

Status TGPGraphicsPath::Warp(const TGPPointF *destPoints,
                             int32_t count,
                             const TGPRectF &srcRect,
                             const TGPMatrix *matrix,
                             WarpMode warpMode,
                             float flatness)
{
    if (CheckNative() != Ok)
        return InvalidParameter;
    // The source rectangle's size is a divisor below, so a zero extent is refused, as are point
    // counts other than 3 and 4.
    if (!destPoints || (count != 3 && count != 4) || srcRect.Width == 0 || srcRect.Height == 0
        || (warpMode != WarpModePerspective && warpMode != WarpModeBilinear)
        || (matrix && !matrix->HasNativeMatrix()))
        return SetStatus(InvalidParameter);
    TGPPointF corners[4] = {destPoints[0], destPoints[1], destPoints[2], {}};
    // Three points give a parallelogram: the fourth corner completes it.
    if (count == 4)
        corners[3] = destPoints[3];
    else
        corners[3] = TGPPointF {destPoints[1].X + destPoints[2].X - destPoints[0].X,
                                destPoints[1].Y + destPoints[2].Y - destPoints[0].Y};
    // Flattening comes first because the warp moves single points: mapping a Bezier's control
    // points would not give the warped curve, while short chords follow it closely.
    Flatten(matrix, flatness);
    const TQuadMap map(corners, warpMode);
    for (TGPPointF &point : FPoints) {
        // u and v run from 0 to 1 across srcRect. In a 100 x 50 rect at the origin the point
        // (50,25) becomes (0.5, 0.5); points outside the rect get values beyond that range and are
        // extrapolated.
        const double u = (double(point.X) - srcRect.X) / srcRect.Width;
        const double v = (double(point.Y) - srcRect.Y) / srcRect.Height;
        const TDPoint mapped = map.Map(u, v);
        point = ToPointF(mapped.X, mapped.Y);
    }
    return Ok;
}

Status TGPGraphicsPath::Warp(const TGPPointF *destPoints,
                             int32_t count,
                             const IRectF &srcRect,
                             const TGPMatrix *matrix,
                             WarpMode warpMode,
                             float flatness)
{
    return Warp(destPoints, count, RawRect(srcRect), matrix, warpMode, flatness);
}

// ---------------------------------------------------------------------------------------------
// Hit tests

bool TGPGraphicsPath::IsVisible(float x, float y, const TGPGraphics *g)
{
    (void)g; // the test is exact in world units, so the device mapping changes nothing
    if (CheckNative() != Ok)
        return false;
    // Open figures count as if closed. The path is flattened anew on each call; to test many
    // points, call FlattenToPolygons once and PolygonsContain per point.
    return PolygonsContain(FlattenToPolygons(FPoints, FTypes, HitTestFlatness), FFillMode, x, y);
}

bool TGPGraphicsPath::IsVisible(const TGPPointF &point, const TGPGraphics *g)
{
    return IsVisible(point.X, point.Y, g);
}

bool TGPGraphicsPath::IsVisible(int32_t x, int32_t y, const TGPGraphics *g)
{
    return IsVisible(float(x), float(y), g);
}

bool TGPGraphicsPath::IsVisible(const TGPPoint &point, const TGPGraphics *g)
{
    return IsVisible(float(point.X), float(point.Y), g);
}

bool TGPGraphicsPath::IsOutlineVisible(float x, float y, const TGPPen *pen, const TGPGraphics *g)
{
    if (CheckNative() != Ok)
        return false;
    if (!pen) {
        SetStatus(InvalidParameter);
        return false;
    }
    if (FPoints.empty())
        return false;
    // Without a graphics object the identity is used, so a device pixel equals one world unit.
    const QTransform worldToDevice = g ? g->WorldToDeviceTransform() : QTransform();
    if (pen->IsHairline(worldToDevice)) {
        // A hairline covers the pixels it passes: within half a device pixel of the line.
        std::vector<TGPPointF> points;
        std::vector<uint8_t> types;
        // Flattening happens in world units and the chord ends are mapped afterwards, so
        // HitTestFlatness here is a world distance.
        FlattenModel(FPoints, FTypes, HitTestFlatness, points, types);
        const QPointF probe = worldToDevice.map(QPointF(x, y));
        const TDPoint q {probe.x(), probe.y()};
        auto device = [&](size_t i) {
            const QPointF mapped = worldToDevice.map(QPointF(points[i].X, points[i].Y));
            return TDPoint {mapped.x(), mapped.y()};
        };
        for (const TFigureRange &figure : FigureRanges(types)) {
            // A figure of one point has no segment, so it is tested as a dot with a radius of half
            // a pixel.
            if (figure.First == figure.Last
                && DistanceToSegment(q, device(figure.First), device(figure.First)) <= 0.5)
                return true;
            // Walks the chords from each point to the next; at the last point a closed figure adds
            // the edge back to its first, and an open one stops.
            for (size_t i = figure.First; i <= figure.Last; ++i) {
                size_t next = i + 1;
                if (i == figure.Last) {
                    if (!figure.Closed)
                        break;
                    next = figure.First;
                }
                if (DistanceToSegment(q, device(i), device(next)) <= 0.5)
                    return true;
            }
        }
        return false;
    }
    QPainterPath outline = pen->StrokeOutline(ToPainterPath());
    // A stroke outline can overlap itself; with the odd-even rule the overlaps would count as
    // outside.
    outline.setFillRule(Qt::WindingFill);
    return outline.contains(QPointF(x, y));
}

bool TGPGraphicsPath::IsOutlineVisible(const TGPPointF &point,
                                       const TGPPen *pen,
                                       const TGPGraphics *g)
{
    return IsOutlineVisible(point.X, point.Y, pen, g);
}

bool TGPGraphicsPath::IsOutlineVisible(int32_t x,
                                       int32_t y,
                                       const TGPPen *pen,
                                       const TGPGraphics *g)
{
    return IsOutlineVisible(float(x), float(y), pen, g);
}

bool TGPGraphicsPath::IsOutlineVisible(const TGPPoint &point,
                                       const TGPPen *pen,
                                       const TGPGraphics *g)
{
    return IsOutlineVisible(float(point.X), float(point.Y), pen, g);
}

// ---------------------------------------------------------------------------------------------
// Qt paths

QPainterPath TGPGraphicsPath::ToPainterPath() const
{
    QPainterPath path;
    // Qt paths start out with the odd-even rule, so winding has to be carried over explicitly.
    path.setFillRule(FFillMode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill);
    for (const TFigureRange &figure : FigureRanges(FTypes)) {
        path.moveTo(FPoints[figure.First].X, FPoints[figure.First].Y);
        for (size_t i = figure.First + 1; i <= figure.Last; ++i) {
            const TGPPointF &p = FPoints[i];
            // The group of three must end within this figure. Otherwise the point is drawn as a
            // line, which keeps the next figure's points out of the curve.
            if ((FTypes[i] & TypeMask) == TypeBezier && i + 2 <= figure.Last) {
                const TGPPointF &c2 = FPoints[i + 1];
                const TGPPointF &end = FPoints[i + 2];
                path.cubicTo(p.X, p.Y, c2.X, c2.Y, end.X, end.Y);
                i += 2;
            } else {
                path.lineTo(p.X, p.Y);
            }
        }
        if (figure.Closed)
            path.closeSubpath();
    }
    return path;
}

void TGPGraphicsPath::AppendPainterPath(const QPainterPath &path, bool connect)
{
    if (!FHasNative)
        return;
    // Index of the first point of the figure being built; finishFigure compares the last point
    // with it.
    size_t figureStart = 0;
    bool inFigure = false;
    // A figure that returns to its start is closed; the closing line Qt stores explicitly is
    // what the close flag says already.
    auto finishFigure = [&]() {
        if (!inFigure)
            return;
        inFigure = false;
        // inFigure is set after a start or connecting point exists, so the array is not empty
        // here.
        size_t last = FPoints.size() - 1;
        if (last > figureStart && SamePoint(FPoints[last], FPoints[figureStart])) {
            // A square comes from Qt as A, B, C, D, A. The repeated A is removed and D takes the
            // close flag. A curve that ends at the start keeps its end point, as its group of
            // three needs it.
            if ((FTypes[last] & TypeMask) == TypeLine && last - 1 > figureStart) {
                FPoints.pop_back();
                FTypes.pop_back();
                --last;
            }
            FTypes[last] |= FlagClose;
            FNewFigure = true;
        } else {
            FNewFigure = false;
        }
    };
    // Connecting applies to the very first element; later move elements in the same path begin
    // figures of their own.
    bool first = true;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const TGPPointF p = ToPointF(e.x, e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            finishFigure();
            if (first && connect && !FNewFigure && !FPoints.empty()) {
                // Searches back for the start of the running figure, so that the test for a closed
                // figure compares with its real start and not with the joining point.
                figureStart = FPoints.size() - 1;
                while (figureStart > 0 && (FTypes[figureStart] & TypeMask) != TypeStart)
                    --figureStart;
                if (!SamePoint(p, FPoints.back())) {
                    FPoints.push_back(p);
                    FTypes.push_back(TypeLine);
                }
            } else {
                figureStart = FPoints.size();
                FPoints.push_back(p);
                FTypes.push_back(TypeStart);
            }
            FNewFigure = false;
            inFigure = true;
            break;
        case QPainterPath::LineToElement:
            FPoints.push_back(p);
            FTypes.push_back(TypeLine);
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a curve as one CurveToElement and two data elements, which hold the second
            // control point and the end point.
            if (i + 2 < count) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                FPoints.push_back(p);
                FPoints.push_back(ToPointF(c2.x, c2.y));
                FPoints.push_back(ToPointF(end.x, end.y));
                // All three points carry the Bezier kind, as the rest of the code expects groups
                // of three.
                FTypes.insert(FTypes.end(), 3, TypeBezier);
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            // Data elements are normally consumed with their curve above; a stray one is skipped.
            break;
        }
        first = false;
    }
    // The last figure has no move element after it, so it is finished here.
    finishFigure();
}

// ---------------------------------------------------------------------------------------------
// TGPGraphicsPathIterator

TGPGraphicsPathIterator::TGPGraphicsPathIterator(const TGPGraphicsPath *path)
    : nativeIterator(std::make_unique<TIteratorData>())
{
    lastResult = Ok;
    // A null path or one without a native part leaves the arrays empty, and the stepping calls
    // then return 0.
    if (path && path->HasNativePath()) {
        nativeIterator->Points = path->PathPoints();
        nativeIterator->Types = path->PathTypes();
        nativeIterator->Mode = path->PathFillMode();
    }
}

TGPGraphicsPathIterator::~TGPGraphicsPathIterator() = default;

// Steps to the next figure and returns its number of points, or 0 at the end. startIndex and
// endIndex are inclusive.
int32_t TGPGraphicsPathIterator::NextSubpath(int32_t &startIndex, int32_t &endIndex, bool &isClosed)
{
    TIteratorData &d = *nativeIterator;
    const int32_t count = int32_t(d.Types.size());
    if (d.NextSubpathIndex >= count) {
        startIndex = 0;
        endIndex = 0;
        isClosed = false;
        return 0;
    }
    const int32_t first = d.NextSubpathIndex;
    int32_t last = first + 1;
    while (last < count && (d.Types[size_t(last)] & TypeMask) != TypeStart)
        ++last;
    --last;
    d.SubpathStart = first;
    d.SubpathEnd = last;
    // The search for segment runs restarts at the new figure, so NextPathType must be called after
    // this and before the next figure.
    d.NextTypeIndex = first;
    d.NextSubpathIndex = last + 1;
    startIndex = first;
    endIndex = last;
    isClosed = (d.Types[size_t(last)] & FlagClose) != 0;
    return last - first + 1;
}

int32_t TGPGraphicsPathIterator::NextSubpath(TGPGraphicsPath *path, bool &isClosed)
{
    int32_t first = 0, last = 0;
    const int32_t found = NextSubpath(first, last, isClosed);
    // path may be null when just the count and the closed state are wanted. Otherwise its content
    // is replaced by the figure.
    if (found > 0 && path)
        CopyToPath(path, first, last);
    return found;
}

int32_t
TGPGraphicsPathIterator::NextPathType(uint8_t &pathType, int32_t &startIndex, int32_t &endIndex)
{
    TIteratorData &d = *nativeIterator;
    // Runs are taken within the figure NextSubpath reached last; a run starts at the point its
    // first segment leaves from.
    if (d.NextTypeIndex >= d.SubpathEnd) {
        // pathType is left as it was at the end of a figure, so test the returned count before
        // using it.
        startIndex = 0;
        endIndex = 0;
        return 0;
    }
    // For start, line, line, Bezier, Bezier, Bezier the first run is 0..2 and returns 3; the
    // second is 2..5 and returns 4. Point 2 belongs to both, since the curve leaves from it.
    const int32_t first = d.NextTypeIndex;
    const uint8_t kind = d.Types[size_t(first + 1)] & TypeMask;
    int32_t last = first + 1;
    while (last + 1 <= d.SubpathEnd && (d.Types[size_t(last + 1)] & TypeMask) == kind)
        ++last;
    // Set to last and not last + 1 because the next run starts at this run's end point.
    d.NextTypeIndex = last;
    pathType = kind;
    startIndex = first;
    endIndex = last;
    return last - first + 1;
}

// Uses its own position, so stepping by markers and stepping by figures do not disturb each other.
int32_t TGPGraphicsPathIterator::NextMarker(int32_t &startIndex, int32_t &endIndex)
{
    TIteratorData &d = *nativeIterator;
    const int32_t count = int32_t(d.Types.size());
    if (d.NextMarkerIndex >= count) {
        startIndex = 0;
        endIndex = 0;
        return 0;
    }
    // A section includes the point that carries the marker: with 6 points and a marker on point 2
    // the sections are 0..2 and 3..5. Without markers the whole path is one section.
    const int32_t first = d.NextMarkerIndex;
    int32_t last = first;
    while (last < count - 1 && !(d.Types[size_t(last)] & FlagMarker))
        ++last;
    d.NextMarkerIndex = last + 1;
    startIndex = first;
    endIndex = last;
    return last - first + 1;
}

int32_t TGPGraphicsPathIterator::NextMarker(TGPGraphicsPath *path)
{
    int32_t first = 0, last = 0;
    const int32_t found = NextMarker(first, last);
    // The section replaces what path held before.
    if (found > 0 && path)
        CopyToPath(path, first, last);
    return found;
}

int32_t TGPGraphicsPathIterator::GetCount()
{
    return int32_t(nativeIterator->Points.size());
}

int32_t TGPGraphicsPathIterator::GetSubpathCount()
{
    // A figure is counted by its start byte, so no position changes and the call can be made at
    // any time.
    return int32_t(std::count_if(nativeIterator->Types.begin(), nativeIterator->Types.end(),
                                 [](uint8_t t) { return (t & TypeMask) == TypeStart; }));
}

bool TGPGraphicsPathIterator::HasCurve()
{
    return std::any_of(nativeIterator->Types.begin(), nativeIterator->Types.end(),
                       [](uint8_t t) { return (t & TypeMask) == TypeBezier; });
}

void TGPGraphicsPathIterator::Rewind()
{
    TIteratorData &d = *nativeIterator;
    d.SubpathStart = 0;
    // An end of -1 makes NextPathType return 0 until NextSubpath has chosen a figure.
    d.SubpathEnd = -1;
    d.NextSubpathIndex = 0;
    d.NextTypeIndex = 0;
    d.NextMarkerIndex = 0;
}

// Copies from the beginning of the path whatever the current positions are. If count is smaller
// than the path, just the first count points are delivered, and the return value tells how many.
int32_t TGPGraphicsPathIterator::Enumerate(TGPPointF *points, uint8_t *types, int32_t count)
{
    const int32_t available = GetCount();
    if (!points || !types || count <= 0 || available == 0)
        return 0;
    return CopyData(points, types, 0, std::min(count, available) - 1);
}

// endIndex is inclusive, so both buffers must have room for endIndex - startIndex + 1 entries. A
// range outside the path, or an inverted one, copies nothing and returns 0.
int32_t TGPGraphicsPathIterator::CopyData(TGPPointF *points,
                                          uint8_t *types,
                                          int32_t startIndex,
                                          int32_t endIndex)
{
    const TIteratorData &d = *nativeIterator;
    const int32_t count = int32_t(d.Points.size());
    if (!points || !types || startIndex < 0 || endIndex >= count || startIndex > endIndex)
        return 0;
    std::copy(d.Points.begin() + startIndex, d.Points.begin() + endIndex + 1, points);
    std::copy(d.Types.begin() + startIndex, d.Types.begin() + endIndex + 1, types);
    return endIndex - startIndex + 1;
}

// Replaces the target's points, types and fill mode with the range first..last. The range is not
// checked here; the callers pass one that was just found and is not empty.
void TGPGraphicsPathIterator::CopyToPath(TGPGraphicsPath *path, int32_t first, int32_t last) const
{
    const TIteratorData &d = *nativeIterator;
    if (path->CheckNative() != Ok)
        return;
    path->FPoints.assign(d.Points.begin() + first, d.Points.begin() + last + 1);
    path->FTypes.assign(d.Types.begin() + first, d.Types.begin() + last + 1);
    // A section between markers may begin inside a figure; in its own path it starts one.
    path->FTypes[0] = uint8_t(path->FTypes[0] & ~TypeMask);
    path->FFillMode = d.Mode;
    // A section cut from inside a figure often ends without a close flag, so lines added to the
    // target afterwards continue it.
    path->FNewFigure = (path->FTypes.back() & FlagClose) != 0;
}

} // namespace opv
