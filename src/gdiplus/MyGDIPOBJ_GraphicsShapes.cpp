/*
 * Implements the outline and fill calls of TGPGraphics. Convenience overloads only reshape their
 * arguments; the overload they end in builds a local TGPGraphicsPath and passes it, with the
 * Status of the Add call, to DrawBuiltPath or FillBuiltPath. Integer and float points and
 * rectangles keep to separate Add overloads of the path, except for rounded rectangles, which are
 * converted to float and composed of single lines and arcs. DrawPath and FillPath use the caller's
 * path instead of a local one. Clear paints straight through the native painter, and FillRegion
 * goes through FillPainterPath, so both check the native state themselves first.
 */
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_GraphicsNative.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <vector>

namespace opv {

namespace {

// Gives the vector overloads taking TPoint an array of the type that the path's Add methods
// accept. Order and duplicates are kept, and an empty input gives an empty result, which the
// callers then pass on as a count of 0.
std::vector<TGPPoint> ToGPPoints(const std::vector<TPoint> &points)
{
    std::vector<TGPPoint> result;
    result.reserve(points.size());
    for (const TPoint &point : points)
        result.push_back(TGPPoint {point.X, point.Y});
    return result;
}

} // namespace

// ---- Outlines ----

Status TGPGraphics::DrawLine(const TGPPen *pen, float x1, float y1, float x2, float y2)
{
    // The pattern used by the shape methods below: the path lives only for this call, and the Add
    // call runs as an argument, so its Status is known before DrawBuiltPath starts. The path
    // parameter has to be a reference for this to work, because a copy could be taken before the
    // Add call has filled it.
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
    // Integer coordinates go to the path unconverted, so the path's own overload decides how they
    // are turned into geometry.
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

// Joins the points in order without closing the figure; DrawPolygon is the variant that returns to
// the first point. A null array or a count of zero or less never reaches AddLines:
// InvalidParameter is passed on in place of its result, so DrawBuiltPath still gets the call and
// the failure.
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

// An empty vector needs no test of its own: its size gives a count of 0, which DrawLines turns
// into InvalidParameter whatever data() returns.
Status TGPGraphics::DrawLinesF(const TGPPen *pen, const std::vector<TGPPointF> &points)
{
    return DrawLines(pen, points.data(), int32_t(points.size()));
}

// Adds just the curved part of the ellipse that fits the box. DrawPie takes the same box and
// angles but also adds the two radii.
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
    // IRectF is used like a pointer and may be empty, so it is tested before the first getter
    // call. This path never reaches DrawBuiltPath, which is why the error is recorded here through
    // SetStatus.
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
    // Only the box is integer here; the angles are float in both families of overloads.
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

// Consecutive curves share an end point, so a chain needs 4, 7, 10 and so on points. Only null and
// non-positive counts are stopped here; a count such as 5 goes on to AddBeziers, and the Status it
// returns is what DrawBuiltPath receives.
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
    // Naming TGPRectF picks the rectangle overload that builds the path. The integer version below
    // names TGPRect for the same reason, so whole-number input stays on the integer route.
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
    // An empty interface is refused before it is dereferenced, and the error is stored as well as
    // returned.
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawRectangle(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::DrawRectangle(const TGPPen *pen, const TRect &rect)
{
    return DrawRectangle(pen, RectToGPRect(rect));
}

// Puts the whole array into one path, so there is a single draw call and a single Status however
// many rectangles there are.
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

// Strokes the outline clockwise from the middle of the bottom edge and back to it, as nine
// separate draws rather than one closed figure. Each piece starts where the previous one ended, so
// the order and the shared coordinates must be changed together. RoundW and RoundH are corner
// radii and are not clamped: callers should keep them within half the width and height. With a
// width of 100 and RoundW of 60 at X = 0, L would be 60 and R 40, and the horizontal edges would
// run backwards.
Status
TGPGraphics::DrawRoundRect(const TGPPen *Pen, const TGPRectF &Rect, float RoundW, float RoundH)
{
    const float X = Rect.X;
    const float Y = Rect.Y;
    // Traced below with Rect {10, 20, 100, 60}, RoundW 15 and RoundH 10: Right = 110, Bottom = 80,
    // L = 25, R = 95, M = 60, boxW = 30 and boxH = 20.
    const float Right = X + Rect.Width;
    const float Bottom = Y + Rect.Height;
    // L and R are where the straight horizontal edges meet the corner arcs.
    const float L = X + RoundW;
    const float R = Right - RoundW;
    const float M = (L + R) / 2;
    // DrawArc takes the box of the full ellipse, so each radius is doubled.
    const float boxW = 2 * RoundW;
    const float boxH = 2 * RoundH;
    // First half of the bottom edge, (60, 80) to (25, 80). The last line of the method draws the
    // other half.
    DrawLine(Pen, M, Bottom, L, Bottom);
    // Angles are in degrees, clockwise on screen from the positive x axis, so 90 is the lowest
    // point of the ellipse. In the box (10, 60, 30, 20) this arc runs from (25, 80) to (10, 70),
    // where the left edge starts.
    DrawArc(Pen, X, Bottom - boxH, boxW, boxH, 90, 90);
    DrawLine(Pen, X, Bottom - RoundH, X, Y + RoundH);
    // Top left corner, (10, 30) to (25, 20). Each corner starts 90 degrees after the previous one:
    // 90, 180, 270, then 0.
    DrawArc(Pen, X, Y, boxW, boxH, 180, 90);
    DrawLine(Pen, L, Y, R, Y);
    // The box is placed from the right edge, at x = 110 - 30 = 80, so the arc runs from (95, 20)
    // to (110, 30) and touches the right side exactly.
    DrawArc(Pen, Right - boxW, Y, boxW, boxH, 270, 90);
    DrawLine(Pen, Right, Y + RoundH, Right, Bottom - RoundH);
    // Bottom right corner, (110, 70) to (95, 80), which leaves only the stretch from R back to M.
    DrawArc(Pen, Right - boxW, Bottom - boxH, boxW, boxH, 0, 90);
    return DrawLine(Pen, R, Bottom, M, Bottom);
}

Status TGPGraphics::DrawRoundRect(const TGPPen *Pen, const IRectF &Rect, float RoundW, float RoundH)
{
    if (!Rect)
        return SetStatus(InvalidParameter);
    // Takes the whole rectangle in one call, since the float overload needs a TGPRectF and not
    // four separate values.
    return DrawRoundRect(Pen, Rect->GetGPRectF(), RoundW, RoundH);
}

// Converts to float so that the corner geometry exists only once. It also keeps the middle of the
// bottom edge exact: L = 1 and R = 4 give M = 2.5, which integer arithmetic would cut to 2.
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

// The path gets a closed wedge: the arc plus the two radii to the centre of the ellipse that fits
// rect.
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
    // Must come before the getters below, which need a live object.
    if (!rect)
        return SetStatus(InvalidParameter);
    return DrawPie(pen, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), startAngle,
                   sweepAngle);
}

// Closes the figure by itself: for (0, 0), (10, 0), (10, 10) the edge from (10, 10) back to (0, 0)
// is added, so callers need not repeat the first point.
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
    // Held in a named local because DrawPolygon receives a bare pointer into it; the storage has
    // to last until that call returns.
    const std::vector<TGPPoint> converted = ToGPPoints(points);
    return DrawPolygon(pen, converted.data(), int32_t(converted.size()));
}

// Draws a path owned by the caller, which is only read here. Unlike the shape methods it has no
// Add result to report, so it checks its inputs and derives the Status itself.
Status TGPGraphics::DrawPath(const TGPPen *pen, const TGPGraphicsPath *path)
{
    // The code from CheckNative is what SetStatus records, while the caller gets InvalidParameter
    // for any failure here. Code that needs the precise reason has to look at the stored status.
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!path || !pen)
        return SetStatus(InvalidParameter);
    // A path object can exist without a native path behind it. That case takes the same route as a
    // failed Add call, with InvalidParameter standing for the Status of building.
    return DrawBuiltPath(pen, *path, path->HasNativePath() ? Ok : InvalidParameter);
}

// Passes no tension, so the path's own default applies. The curve stays open; DrawClosedCurve also
// links the last point to the first.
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

// Draws only part of the curve through the points. The array and count are tested here, but offset
// and numberOfSegments go to AddCurve as given, and its Status carries any complaint about them.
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
    // As with the other vector overloads, an empty vector becomes a count of 0 and ends as
    // InvalidParameter.
    return DrawCurve(pen, points.data(), int32_t(points.size()));
}

Status TGPGraphics::DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, int32_t count)
{
    TGPGraphicsPath path;
    return DrawBuiltPath(
        pen, path, points && count > 0 ? path.AddClosedCurve(points, count) : InvalidParameter);
}

// The tension is passed on without a range check; 0 gives straight segments between the points,
// and larger values give rounder curves.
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
    // Has to come before nativeGraphics is dereferenced below. On success it has also recorded Ok,
    // so the end of the method can return Ok without another SetStatus call.
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    TGraphicsNative &native = *nativeGraphics;
    // Whole pixels of the drawing area, within the clip.
    native.Prepare(native.Base);
    // Without antialiasing a pixel is either filled or left alone, so the edge of the area gets no
    // partly covered pixels that would blend old and new colour.
    native.Painter->setRenderHint(QPainter::Antialiasing, false);
    // Source mode replaces the destination, alpha included. With the usual source-over blending,
    // clearing to 0x00000000 would change nothing; here it makes the pixels fully transparent.
    native.Painter->setCompositionMode(QPainter::CompositionMode_Source);
    // fromRgba keeps the alpha byte, whereas building a QColor directly from the same number would
    // make it opaque. For 0x80FF0000 the pixels become half-transparent red.
    native.Painter->fillRect(native.DeviceBounds, QColor::fromRgba(color));
    return Ok;
}

// Fill counterpart of DrawRectangle: the path is built the same way, and only the final call
// differs, taking a brush instead of a pen.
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
    // Same rule as in the outline overloads: an empty interface is recorded as InvalidParameter
    // before any getter runs.
    if (!rect)
        return SetStatus(InvalidParameter);
    return FillRectangle(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight());
}

Status TGPGraphics::FillRectangle(const TGPBrush *brush, const TRect &rect)
{
    return FillRectangle(brush, RectToGPRect(rect));
}

// All rectangles go into one path with the default fill mode and are filled together, which is not
// the same as filling them one after another: the fill mode decides what happens where they
// overlap.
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

// Leaves out the fill mode, which then is FillModeAlternate. A five-pointed star drawn with
// crossing lines therefore keeps its centre empty; pass FillModeWinding to the overload below to
// fill it.
Status TGPGraphics::FillPolygon(const TGPBrush *brush, const TGPPointF *points, int32_t count)
{
    return FillPolygon(brush, points, count, FillModeAlternate);
}

Status TGPGraphics::FillPolygon(const TGPBrush *brush,
                                const TGPPointF *points,
                                int32_t count,
                                FillMode fillMode)
{
    // The fill mode belongs to the path, not to the fill call, so it is set on construction. The
    // outline methods leave it out because it has no effect on a stroke.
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
    // The vector forms take the fill mode from the caller and hand it on unchanged; an empty
    // vector ends as InvalidParameter through its count of 0.
    return FillPolygon(brush, points.data(), int32_t(points.size()), fillMode);
}

Status TGPGraphics::FillPolygonI(const TGPBrush *brush,
                                 const std::vector<TPoint> &points,
                                 FillMode fillMode)
{
    // The converted copy must outlive the call below, which works on a pointer into it.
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

// Fills the wedge between the arc and the centre of the ellipse, using the same AddPie geometry as
// DrawPie, so a fill and an outline with equal arguments match.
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
    // Tested first because each of the four values below is read through the interface.
    if (!rect)
        return SetStatus(InvalidParameter);
    return FillPie(brush, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(),
                   startAngle, sweepAngle);
}

// Fills a path owned by the caller without changing it. The fill mode is the one that path already
// carries, so there is no parameter for it.
Status TGPGraphics::FillPath(const TGPBrush *brush, const TGPGraphicsPath *path)
{
    // As in DrawPath, the stored status keeps the code from CheckNative while the return value is
    // InvalidParameter.
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    if (!brush || !path)
        return SetStatus(InvalidParameter);
    // A path without native data is reported as a failed build, the way a rejected Add call would
    // be.
    return FillBuiltPath(brush, *path, path->HasNativePath() ? Ok : InvalidParameter);
}

Status TGPGraphics::FillClosedCurve(const TGPBrush *brush, const TGPPointF *points, int32_t count)
{
    // Spells out the defaults, alternate filling and a tension of 0.5, because the overload below
    // needs both. The integer version uses the same pair, so the two must be kept in step.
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
    // Matters when the curve crosses itself: alternate mode leaves areas enclosed twice empty,
    // while winding mode fills them if both loops run in the same direction.
    TGPGraphicsPath path(fillMode);
    return FillBuiltPath(brush, path,
                         points && count > 0 ? path.AddClosedCurve(points, count, tension)
                                             : InvalidParameter);
}

// Fills the area of a region. A region is not a TGPGraphicsPath, so it is converted to a painter
// path and skips FillBuiltPath.
Status TGPGraphics::FillRegion(const TGPBrush *brush, const TGPRegion *region)
{
    if (SetStatus(CheckNative()) != Ok)
        return InvalidParameter;
    // Each null test stands before the Has call on the same pointer, and short-circuit evaluation
    // relies on that order. The native brush and region are both required before the conversion
    // below is attempted.
    if (!brush || !brush->HasNativeBrush() || !region || !region->HasNativeRegion())
        return SetStatus(InvalidParameter);
    // The result of FillPainterPath is recorded here, so the stored status and the returned one
    // agree.
    return SetStatus(FillPainterPath(brush, region->ToPainterPath()));
}

} // namespace opv
