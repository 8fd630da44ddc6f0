/*
 * Geometry for float rectangles and points, plus two region overlap tests and a colour weighting,
 * written as free functions that share no state. Results mostly go back through a reference
 * parameter. The variants taking whole numbers convert and forward to their float counterparts,
 * and the versions without a centre compute the rectangle's own and forward to the "At" versions.
 * Fitting, rotation and quarter turns rest on the private helpers in the unnamed namespace, which
 * calculate in double and leave narrowing to the end. The region tests intersect a copy, so the
 * caller's regions keep their shape.
 */
#include "graphics/GdiPStuff.h"

#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace opv {

void OffsetGPRectF(TGPRectF &rect, float dx, float dy)
{
    rect.X += dx;
    rect.Y += dy;
}

void OffsetGPRectFInt(TGPRectF &rect, int32_t dx, int32_t dy)
{
    OffsetGPRectF(rect, float(dx), float(dy));
}

void InflateGPRectF(TGPRectF &rect, float dx, float dy)
{
    // The amount applies to each side, so the extent changes by twice as much and the centre
    // stays: X 10 and Width 20 with dx 3 become X 7 and Width 26. Shrinking by more than half the
    // extent leaves a negative size.
    rect.X -= dx;
    rect.Y -= dy;
    rect.Width += 2 * dx;
    rect.Height += 2 * dy;
}

void InflateGPRectFInt(TGPRectF &rect, int32_t dx, int32_t dy)
{
    InflateGPRectF(rect, float(dx), float(dy));
}

void InflatedGPRectF(const TGPRectF &rect, float dx, float dy, TGPRectF &result)
{
    result = rect;
    InflateGPRectF(result, dx, dy);
}

void InflatedGPRectFInt(const TGPRectF &rect, int32_t dx, int32_t dy, TGPRectF &result)
{
    InflatedGPRectF(rect, float(dx), float(dy), result);
}

void InsetGPRectF(const TGPRectF &rect, float dx, float dy, TGPRectF &result)
{
    // The new rectangle is complete before it is assigned, so result may be the same object as
    // rect.
    result = TGPRectF {rect.X + dx, rect.Y + dy, rect.Width - 2 * dx, rect.Height - 2 * dy};
}

void InsetGPRectFInt(const TGPRectF &rect, int32_t dx, int32_t dy, TGPRectF &result)
{
    InsetGPRectF(rect, float(dx), float(dy), result);
}

void InflateGPRect(TGPRect &rect, int32_t dx, int32_t dy)
{
    rect.X -= dx;
    rect.Y -= dy;
    rect.Width += 2 * dx;
    rect.Height += 2 * dy;
}

void SetGPRectFLocation(TGPRectF &rect, float x, float y)
{
    rect.X = x;
    rect.Y = y;
}

void SetGPRectFLeft(TGPRectF &rect, float left)
{
    // Width has to change first, because the difference needs the old X. With X 10 and Width 20, a
    // left of 15 gives Width 15 and X 15, and the right edge stays at 30. A left beyond the right
    // edge makes Width negative.
    rect.Width -= left - rect.X;
    rect.X = left;
}

void SetGPRectFTop(TGPRectF &rect, float top)
{
    // As with the left edge, the height is corrected while Y still holds the old top.
    rect.Height -= top - rect.Y;
    rect.Y = top;
}

void SetGPRectFRight(TGPRectF &rect, float right)
{
    rect.Width = right - rect.X;
}

void SetGPRectFBottom(TGPRectF &rect, float bottom)
{
    rect.Height = bottom - rect.Y;
}

void CenterGPRectFAt(TGPRectF &rect, const TGPPointF &point)
{
    rect.X = point.X - rect.Width / 2;
    rect.Y = point.Y - rect.Height / 2;
}

void GPRectFToLTRB(const TGPRectF &rect, TGPRectF &result)
{
    result = TGPRectF {rect.X, rect.Y, rect.X + rect.Width, rect.Y + rect.Height};
}

namespace {

// For bounds from 0 to 100 and an item of 30, near gives 0, centre 35 and far 70. An item larger
// than the bounds is not clamped: centred it sticks out on both sides, and aligned far it starts
// before the bounds.
float AlignedStart(float boundsStart, float boundsExtent, float itemExtent, TRectAlign align)
{
    switch (align) {
    case raCenter:
        return boundsStart + (boundsExtent - itemExtent) / 2;
    case raFar:
        return boundsStart + boundsExtent - itemExtent;
    case raNear:
        break;
    }
    // Stored alignments outside the three enumerators also end up here and count as near.
    return boundsStart;
}

// Width per height, a missing height counting as square.
double Proportion(double width, double height)
{
    return height == 0 ? 1.0 : width / height;
}

// The size of the largest rectangle of the source's proportions within the target.
void FittedSize(double sourceWidth,
                double sourceHeight,
                double targetWidth,
                double targetHeight,
                double &width,
                double &height)
{
    const double source = Proportion(sourceWidth, sourceHeight);
    const double target = Proportion(targetWidth, targetHeight);
    // A target at least as wide in proportion as the source is limited by its height, otherwise by
    // its width. A 200 x 100 source in a 100 x 100 target compares 2 with 1 and takes the second
    // branch, giving 100 x 50. For extents that are not negative, source is above zero there, so
    // the division holds.
    if (target >= source) {
        width = targetHeight * source;
        height = targetHeight;
    } else {
        width = targetWidth;
        height = targetWidth / source;
    }
}

// Takes the cosine and sine ready-made so that the corners of one rectangle share a single
// evaluation.
TGPPointF Rotated(const TGPPointF &center, double x, double y, double cosine, double sine)
{
    const double dx = x - center.X;
    const double dy = y - center.Y;
    return TGPPointF {float(center.X + dx * cosine - dy * sine),
                      float(center.Y + dx * sine + dy * cosine)};
}

// The rotation with cosine 0 and sine 1 put in directly: about (0, 0) the point (2, 0) goes to (0,
// 2), from right of the centre to below it.
TGPPointF QuarterTurned(const TGPPointF &center, double x, double y)
{
    const double dx = x - center.X;
    const double dy = y - center.Y;
    return TGPPointF {float(center.X - dy), float(center.Y + dx)};
}

} // namespace

void AlignGPRectF(const TGPRectF &bounds,
                  const TGPRectF &item,
                  TRectAlign hAlign,
                  TRectAlign vAlign,
                  TGPRectF &result)
{
    result = TGPRectF {AlignedStart(bounds.X, bounds.Width, item.Width, hAlign),
                       AlignedStart(bounds.Y, bounds.Height, item.Height, vAlign), item.Width,
                       item.Height};
}

void FitGPRectF(const TGPRectF &source, const TGPRectF &target, TGPRectF &result)
{
    double width = 0;
    double height = 0;
    FittedSize(source.Width, source.Height, target.Width, target.Height, width, height);
    result = TGPRectF {float(target.X + (target.Width - width) / 2),
                       float(target.Y + (target.Height - height) / 2), float(width), float(height)};
}

void FitGPRect(const TGPRect &source, const TGPRect &target, TGPRect &result)
{
    double width = 0;
    double height = 0;
    FittedSize(source.Width, source.Height, target.Width, target.Height, width, height);
    // Offset and size are rounded independently, so the margins can differ by a unit. A 3 x 1
    // source in a 10 x 10 target has height 3.33 and offset 3.33; both become 3, leaving 3 units
    // above and 4 below.
    result = TGPRect {target.X + RoundInt((target.Width - width) / 2),
                      target.Y + RoundInt((target.Height - height) / 2), RoundInt(width),
                      RoundInt(height)};
}

void GPRectFCenter(const TGPRectF &rect, TGPPointF &point)
{
    point = TGPPointF {rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
}

void AddGPPointF(const TGPPointF &a, const TGPPointF &b, TGPPointF &sum)
{
    sum = TGPPointF {a.X + b.X, a.Y + b.Y};
}

void RotatePointAround(const TGPPointF &center,
                       const TGPPointF &point,
                       TGPPointF &result,
                       double angle)
{
    result = Rotated(center, point.X, point.Y, std::cos(angle), std::sin(angle));
}

double AngleToPoint(const TGPPointF &center, const TGPPointF &point)
{
    // Coinciding points must be caught here, since atan2 of two zeros would return 0, a direction
    // to the right.
    if (point.X == center.X)
        return point.Y > center.Y ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    return std::atan2(double(point.Y) - center.Y, double(point.X) - center.X);
}

float PointDistance(const TGPPointF &a, const TGPPointF &b)
{
    // Squaring in double keeps large float coordinates from overflowing: 1e30 squared is beyond
    // float but not double.
    const double dx = double(b.X) - a.X;
    const double dy = double(b.Y) - a.Y;
    const float distance = float(std::sqrt(dx * dx + dy * dy));
    return std::isfinite(distance) ? distance : 0.0f;
}

bool PointsWithin(const TGPPointF &a, const TGPPointF &b, float distance)
{
    // Points whose distance cannot be computed count as 0 apart and so pass for a distance of 0 or
    // more. Because the comparison is negated, a distance that is not a number passes as well.
    return !(PointDistance(a, b) > distance);
}

bool SegmentIntersection(const TGPPointF &p1,
                         const TGPPointF &p2,
                         const TGPPointF &p3,
                         const TGPPointF &p4,
                         TGPPointF &result)
{
    const double x1 = p1.X, y1 = p1.Y, x2 = p2.X, y2 = p2.Y;
    const double x3 = p3.X, y3 = p3.Y, x4 = p4.X, y4 = p4.Y;
    // The cross product of the two directions. It is 0 for parallel segments, including
    // overlapping ones on the same line, and for a segment without length.
    const double d = x1 * y4 + x4 * y2 + x2 * y3 + x3 * y1 - x4 * y1 - x1 * y3 - y2 * x3 - y4 * x2;
    if (d == 0)
        return false;
    // t runs along P3-P4, u along P1-P2.
    const double t = (x3 * y1 + x2 * y3 + x1 * y2 - x2 * y1 - y2 * x3 - x1 * y3) / d;
    // Written as a negation so that a t that is not a number is rejected too. For (0, 0)-(4, 0)
    // and (1, -1)-(1, 3), d is -16 and both t and u are 0.25, which puts the crossing at (1, 0).
    // On failure result keeps its old value.
    if (!(t >= 0 && t <= 1))
        return false;
    const double u = (x3 * y1 + x1 * y4 + x4 * y3 - x4 * y1 - y4 * x3 - x1 * y3) / d;
    if (!(u >= 0 && u <= 1))
        return false;
    result = TGPPointF {float(x3 + t * (x4 - x3)), float(y3 + t * (y4 - y3))};
    return true;
}

void RotatedBoundsAt(const TGPPointF &center, const TGPRectF &rect, TGPRectF &result, double angle)
{
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const double right = double(rect.X) + rect.Width;
    const double bottom = double(rect.Y) + rect.Height;
    const TGPPointF corners[4] = {Rotated(center, rect.X, rect.Y, cosine, sine),
                                  Rotated(center, right, rect.Y, cosine, sine),
                                  Rotated(center, right, bottom, cosine, sine),
                                  Rotated(center, rect.X, bottom, cosine, sine)};
    // Which corner lies outermost depends on the angle, so the extremes are collected over the
    // four of them.
    float minX = corners[0].X, maxX = corners[0].X;
    float minY = corners[0].Y, maxY = corners[0].Y;
    for (const TGPPointF &corner : corners) {
        minX = std::min(minX, corner.X);
        maxX = std::max(maxX, corner.X);
        minY = std::min(minY, corner.Y);
        maxY = std::max(maxY, corner.Y);
    }
    result = TGPRectF {minX, minY, maxX - minX, maxY - minY};
}

void RotatedBounds(const TGPRectF &rect, TGPRectF &result, double angle)
{
    TGPPointF center;
    GPRectFCenter(rect, center);
    RotatedBoundsAt(center, rect, result, angle);
}

void QuarterTurnBoundsAt(const TGPPointF &center, const TGPRectF &rect, TGPRectF &result)
{
    const double right = double(rect.X) + rect.Width;
    const double bottom = double(rect.Y) + rect.Height;
    // After the turn the bottom left corner is the new top left, the old top left the new top
    // right, and the old top right the new bottom right; three corners therefore suffice. The
    // rectangle 0, 0, 4, 2 about (2, 1) becomes 1, -1, 2, 4. This relies on extents that are not
    // negative.
    const TGPPointF topLeft = QuarterTurned(center, rect.X, rect.Y);
    const TGPPointF topRight = QuarterTurned(center, right, rect.Y);
    const TGPPointF bottomLeft = QuarterTurned(center, rect.X, bottom);
    result
        = TGPRectF {bottomLeft.X, bottomLeft.Y, topLeft.X - bottomLeft.X, topRight.Y - topLeft.Y};
}

void QuarterTurnBounds(const TGPRectF &rect, TGPRectF &result)
{
    TGPPointF center;
    GPRectFCenter(rect, center);
    QuarterTurnBoundsAt(center, rect, result);
}

bool GPRectFContains(const TGPRectF &rect, const TGPPointF &point)
{
    return GPRectFContainsXY(rect, point.X, point.Y);
}

bool GPRectFContainsXY(const TGPRectF &rect, float x, float y)
{
    return rect.X <= x && x <= rect.X + rect.Width && rect.Y <= y && y <= rect.Y + rect.Height;
}

bool GPRectFContainsPoint(const TGPRectF &rect, const TPoint &point)
{
    return GPRectFContainsXY(rect, float(point.X), float(point.Y));
}

// The contained rectangle comes first here, whereas the point tests take the container first.
bool GPRectFContainsRect(const TGPRectF &inner, const TGPRectF &outer)
{
    return outer.X <= inner.X && outer.Y <= inner.Y
        && inner.X + inner.Width <= outer.X + outer.Width
        && inner.Y + inner.Height <= outer.Y + outer.Height;
}

bool SameGPRectF(const TGPRectF &a, const TGPRectF &b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

bool RegionsOverlap(TGPRegion *a, TGPRegion *b)
{
    if (!a || !b)
        return false;
    // Intersect changes the region it is called on, so it works on a copy of a.
    const std::unique_ptr<TGPRegion> overlap = a->Clone();
    if (!overlap || overlap->Intersect(b) != Ok)
        return false;
    const TGPMatrix identity;
    // Counting scans needs only a matrix, so this test works without a surface, unlike
    // RegionsIntersect.
    return overlap->GetRegionScansCount(&identity) > 0;
}

bool RegionsIntersect(const TGPGraphics *graphics, TGPRegion *a, TGPRegion *b)
{
    // Without a surface the emptiness test fails and reports "not empty"; claim no overlap then.
    if (!graphics || !a || !b)
        return false;
    const std::unique_ptr<TGPRegion> overlap = a->Clone();
    if (!overlap || overlap->Intersect(b) != Ok)
        return false;
    return !overlap->IsEmpty(graphics);
}

int32_t GPColorLuminance(ARGB color)
{
    // The weights add up to 256, which the shift divides out again: white gives 255, pure red
    // 19635 >> 8 = 76.
    return (77 * int32_t(GPColorRed(color)) + 151 * int32_t(GPColorGreen(color))
            + 28 * int32_t(GPColorBlue(color)))
        >> 8;
}

} // namespace opv
