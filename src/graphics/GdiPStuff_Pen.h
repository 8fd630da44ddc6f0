#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class QPainter;
class QPainterPath;

namespace opv {

// The line styles users pick for frames and lines.
enum TExtDashStyle : int {
    edsSolid,
    edsDot,
    edsDash21,
    edsDash22,
    edsDash23,
    edsDash31,
    edsDash32,
    edsDash33,
    edsDash2Dot,
    edsDash2DotDot,
    edsDash3Dot,
    edsDash3DotDot,
    edsDashLong5,
    edsDashLong10,
    edsDashLong15,
    edsDashLong20,
    edsDashLong25
};
inline constexpr int ExtDashStyleCount = 17;

// The dash lengths of a style in multiples of the pen width, dash first, plain and inverse (the
// inverse one starting at InverseOffset); an empty pattern is a solid line.
struct TExtDashPattern
{
    std::span<const float> Pattern;
    std::span<const float> InversePattern;
    float InverseOffset = 0.0f;
};
TExtDashPattern ExtDashPatternOf(TExtDashStyle style);

// A pen that draws the program's own dash styles, optionally with dashes and gaps swapped.
class TGPExtPen : public TGPPen
{
public:
    explicit TGPExtPen(ARGB color, float width = 1.0f);
    explicit TGPExtPen(const TGPBrush *brush, float width = 1.0f);

    TExtDashStyle GetExtDashStyle() const { return FExtDashStyle; }
    void SetExtDashStyle(TExtDashStyle dashStyle);
    bool GetInverseDash() const { return FInverseDash; }
    void SetInverseDash(bool Value);

private:
    void RebuildDashes();

    TExtDashStyle FExtDashStyle = edsSolid;
    bool FInverseDash = false;
};

// A path with the outlines fields use as frames.
class TGPGraphicsPath2 : public TGPGraphicsPath
{
public:
    using TGPGraphicsPath::TGPGraphicsPath;

    Status AddOctagon(float X, float Y, float Width, float Height, float DeltaX, float DeltaY);
    Status AddOctagon(const TGPRectF &Rect, float DeltaX, float DeltaY);
    Status AddOctagon(float X, float Y, float Width, float Height);
    Status AddOctagon(const TGPRectF &Rect);
    Status AddRoundRect(float X, float Y, float Width, float Height, float RoundW, float RoundH);
    Status AddRoundRect(const TGPRectF &Rect, float RoundW, float RoundH);
    Status AddRoundRect(float X, float Y, float Width, float Height);
    Status AddRoundRect(const TGPRectF &Rect);
    Status AddOval(float X, float Y, float Width, float Height);
    Status AddOval(const TGPRectF &Rect);
    Status AddTon(float X, float Y, float Width, float Height);
    Status AddTon(const TGPRectF &Rect);
    std::unique_ptr<TGPGraphicsPath2> Clone();
};

// A closed rounded rectangle starting in the middle of the bottom edge.
void RoundRectPathF(TGPGraphicsPath *Path, const TGPRectF &Rect, float RX, float RY);
void RoundRectPath(TGPGraphicsPath *Path, const TGPRect &Rect, int32_t RX, int32_t RY);
void CenterPathAt(TGPGraphicsPath *Path, const TGPPointF &P);
void CenterPathInRect(TGPGraphicsPath *Path, const TGPRectF &Rect);
// Scales the path about its centre so that its bounds grow by Amount on each side.
void GrowPathBy(TGPGraphicsPath *Path, float Amount);
void PathOutlineBounds(const TGPGraphicsPath *Path, TGPRectF &Bounds);
// A contour at Width / 2 inside or outside the path, made by widening it with SharedPen.
void OffsetPathInner(const TGPGraphicsPath *Path, TGPGraphicsPath *Result, bool First, float Width);
void OffsetPathOuter(const TGPGraphicsPath *Path, TGPGraphicsPath *Result, bool First, float Width);
// Replays the path on a device context (a painter's path in device units, whole units rounded
// halves to even), as the platform's path bracket would receive it.
void GPPathToGdiPath(QPainterPath &DC, const TGPGraphicsPath *Path);
TExtDashStyle DashStyleToExtDashStyle(int32_t DashStyle);
// The hatch style for a platform brush style 0..7 (53 stands for a solid fill).
int32_t BrushStyleToHatchStyle(uint8_t Style);
// The owner-drawn item of a dash style list: the rectangle filled with the canvas's brush and a
// line of width 3 across it.
void DrawDashStyleItem(QPainter *Canvas, int32_t DashStyle, const TRect &Rect, bool Enabled);

} // namespace opv
