#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>

namespace opv {

class TGPGraphics;
class TGPRegion;

// Small operations on float rectangles, points and regions used all over the drawing code.
// Rectangles are X, Y, Width, Height with the right edge at X + Width; angles are radians, and a
// positive angle turns clockwise on the screen (y pointing down). Nothing here throws.

// Where an item goes along one axis of the bounds it is aligned in.
// Stored as a number: other values read from a file stay as they are.
enum TRectAlign : int32_t { raNear, raCenter, raFar };
// The alignment that exists nearest to a stored one.
constexpr TRectAlign NaechsteAusrichtung(TRectAlign Value)
{
    return Value < raNear ? raNear : Value > raFar ? raFar : Value;
}

// Changing a rectangle in place or into a copy. Negative amounts shrink; nothing is clamped.
void OffsetGPRectF(TGPRectF &rect, float dx, float dy);
void OffsetGPRectFInt(TGPRectF &rect, int32_t dx, int32_t dy);
void InflateGPRectF(TGPRectF &rect, float dx, float dy);
void InflateGPRectFInt(TGPRectF &rect, int32_t dx, int32_t dy);
void InflatedGPRectF(const TGPRectF &rect, float dx, float dy, TGPRectF &result);
void InflatedGPRectFInt(const TGPRectF &rect, int32_t dx, int32_t dy, TGPRectF &result);
void InsetGPRectF(const TGPRectF &rect, float dx, float dy, TGPRectF &result);
void InsetGPRectFInt(const TGPRectF &rect, int32_t dx, int32_t dy, TGPRectF &result);
void InflateGPRect(TGPRect &rect, int32_t dx, int32_t dy);
void SetGPRectFLocation(TGPRectF &rect, float x, float y);
// Moves the left or top edge; the opposite edge stays.
void SetGPRectFLeft(TGPRectF &rect, float left);
void SetGPRectFTop(TGPRectF &rect, float top);
// Moves the right or bottom edge; the origin stays.
void SetGPRectFRight(TGPRectF &rect, float right);
void SetGPRectFBottom(TGPRectF &rect, float bottom);
void CenterGPRectFAt(TGPRectF &rect, const TGPPointF &point);
// Result holds left, top, right and bottom in the places of X, Y, Width and Height.
void GPRectFToLTRB(const TGPRectF &rect, TGPRectF &result);
// Result has Item's size, placed in Bounds as the alignments say.
void AlignGPRectF(const TGPRectF &bounds,
                  const TGPRectF &item,
                  TRectAlign hAlign,
                  TRectAlign vAlign,
                  TGPRectF &result);
// The largest rectangle with Source's proportions, centred in Target. A source or target without
// height counts as square.
void FitGPRectF(const TGPRectF &source, const TGPRectF &target, TGPRectF &result);
// As FitGPRectF, with the offsets and the size rounded to whole units.
void FitGPRect(const TGPRect &source, const TGPRect &target, TGPRect &result);

// Points and angles.
void GPRectFCenter(const TGPRectF &rect, TGPPointF &point);
void AddGPPointF(const TGPPointF &a, const TGPPointF &b, TGPPointF &sum);
void RotatePointAround(const TGPPointF &center,
                       const TGPPointF &point,
                       TGPPointF &result,
                       double angle);
// The direction from Center to P; straight up or down is exactly -pi / 2 or pi / 2 (P equal to
// Center counts as up).
double AngleToPoint(const TGPPointF &center, const TGPPointF &point);
// 0 when the distance cannot be computed (overflow or not a number).
float PointDistance(const TGPPointF &a, const TGPPointF &b);
bool PointsWithin(const TGPPointF &a, const TGPPointF &b, float distance);
// The crossing of the segments P1-P2 and P3-P4, ends included; false for parallel segments.
bool SegmentIntersection(const TGPPointF &p1,
                         const TGPPointF &p2,
                         const TGPPointF &p3,
                         const TGPPointF &p4,
                         TGPPointF &result);

// Bounds of rotated rectangles.
void RotatedBoundsAt(const TGPPointF &center, const TGPRectF &rect, TGPRectF &result, double angle);
void RotatedBounds(const TGPRectF &rect, TGPRectF &result, double angle);
// The exact bounds after a quarter turn clockwise, free of the rounding of sine and cosine.
void QuarterTurnBoundsAt(const TGPPointF &center, const TGPRectF &rect, TGPRectF &result);
void QuarterTurnBounds(const TGPRectF &rect, TGPRectF &result);

// Tests; edges count as inside.
bool GPRectFContains(const TGPRectF &rect, const TGPPointF &point);
bool GPRectFContainsXY(const TGPRectF &rect, float x, float y);
bool GPRectFContainsPoint(const TGPRectF &rect, const TPoint &point);
bool GPRectFContainsRect(const TGPRectF &inner, const TGPRectF &outer);
// All four fields exactly equal.
bool SameGPRectF(const TGPRectF &a, const TGPRectF &b);
// Whether the regions share any whole-unit scan rectangle (no transform applied). False when a
// region is missing or cannot be copied.
bool RegionsOverlap(TGPRegion *a, TGPRegion *b);
// Whether the regions share any area on the device of graphics; false without graphics.
bool RegionsIntersect(const TGPGraphics *graphics, TGPRegion *a, TGPRegion *b);

// The brightness of a colour, 0 to 255, from red, green and blue weighted 77 : 151 : 28; alpha is
// ignored.
int32_t GPColorLuminance(ARGB color);

} // namespace opv
