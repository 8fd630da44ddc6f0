/*
 * Supplies the dash styles of an extended pen, builds closed frame outlines, and moves, scales,
 * offsets or converts existing paths. A dash style is looked up in constant tables by
 * ExtDashPatternOf, and TGPExtPen copies the result into its base pen whenever the style or the
 * inverse flag changes. The frame methods append figures to the path, with the rectangle and
 * default-size overloads all leading to one worker per shape. The free functions change the given
 * path in place or work on a copy; the offset functions also use the pen from SharedPen and leave
 * their width set on it.
 */
#include "graphics/GdiPStuff_Pen.h"

#include "base/Rounding.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace opv {

namespace {

// Entries alternate dash and gap, so a table needs an even number of them. The tables live as long
// as the program, which lets ExtDashPatternOf return spans onto them.
constexpr float Dot[] = {1, 1};
constexpr float Dash21[] = {2, 1};
constexpr float Dash12[] = {1, 2};
constexpr float Dash22[] = {2, 2};
constexpr float Dash23[] = {2, 3};
constexpr float Dash32[] = {3, 2};
constexpr float Dash31[] = {3, 1};
constexpr float Dash13[] = {1, 3};
constexpr float Dash33[] = {3, 3};
constexpr float Dash2Dot[] = {2, 1, 1, 1};
// Inverse of Dash2Dot when started at offset 1: the first dash of 1 is skipped, leaving gap 2,
// dash 1, gap 1, dash 1, where the plain pattern has dash 2, gap 1, dash 1, gap 1. A change to one
// table of such a pair needs the matching change in the other.
constexpr float Dash2DotInverse[] = {1, 2, 1, 1};
constexpr float Dash2DotDot[] = {2, 1, 1, 1, 1, 1};
constexpr float Dash2DotDotInverse[] = {1, 2, 1, 1, 1, 1};
constexpr float Dash3Dot[] = {3, 1, 1, 1};
constexpr float Dash3DotInverse[] = {1, 3, 1, 1};
constexpr float Dash3DotDot[] = {3, 1, 1, 1, 1, 1};
constexpr float Dash3DotDotInverse[] = {1, 3, 1, 1, 1, 1};
constexpr float Long5[] = {5, 5};
constexpr float Long10[] = {10, 10};
constexpr float Long15[] = {15, 15};
constexpr float Long20[] = {20, 20};
constexpr float Long25[] = {25, 25};

} // namespace

TExtDashPattern ExtDashPatternOf(TExtDashStyle style)
{
    switch (style) {
    case edsSolid:
        return {};
    case edsDot:
        return {Dot, Dot, 1};
    case edsDash21:
        return {Dash21, Dash12, 1};
    case edsDash22:
        return {Dash22, Dash22, 2};
    case edsDash23:
        return {Dash23, Dash32, 3};
    case edsDash31:
        return {Dash31, Dash13, 1};
    case edsDash32:
        return {Dash32, Dash23, 2};
    case edsDash33:
        return {Dash33, Dash33, 3};
    case edsDash2Dot:
        return {Dash2Dot, Dash2DotInverse, 1};
    case edsDash2DotDot:
        return {Dash2DotDot, Dash2DotDotInverse, 1};
    case edsDash3Dot:
        return {Dash3Dot, Dash3DotInverse, 1};
    case edsDash3DotDot:
        return {Dash3DotDot, Dash3DotDotInverse, 1};
    case edsDashLong5:
        return {Long5, Long5, 50};
    case edsDashLong10:
        return {Long10, Long10, 100};
    case edsDashLong15:
        return {Long15, Long15, 150};
    case edsDashLong20:
        return {Long20, Long20, 200};
    case edsDashLong25:
        return {Long25, Long25, 250};
    }
    // A value outside the enumeration ends up here and counts as solid.
    return {};
}

// ---- Extended pen ----------------------------------------------------------------------------

TGPExtPen::TGPExtPen(ARGB color, float width)
    : TGPPen(color, width)
{
}

TGPExtPen::TGPExtPen(const TGPBrush *brush, float width)
    : TGPPen(brush, width)
{
}

void TGPExtPen::SetExtDashStyle(TExtDashStyle dashStyle)
{
    // An unchanged style returns early, so dash settings made directly through the base class are
    // not overwritten by setting the same style again.
    if (dashStyle == FExtDashStyle)
        return;
    FExtDashStyle = dashStyle;
    RebuildDashes();
}

void TGPExtPen::SetInverseDash(bool Value)
{
    if (Value == FInverseDash)
        return;
    FInverseDash = Value;
    RebuildDashes();
}

// Carries both fields over to the base pen; each setter must store its field before calling this.
void TGPExtPen::RebuildDashes()
{
    const TExtDashPattern dashes = ExtDashPatternOf(FExtDashStyle);
    // Solid has no gaps to swap, so the inverse flag makes no difference here. It stays stored and
    // takes effect once a dashed style is set.
    if (dashes.Pattern.empty()) {
        SetDashStyle(DashStyleSolid);
        return;
    }
    SetDashStyle(DashStyleCustom);
    if (FInverseDash) {
        SetDashOffset(dashes.InverseOffset);
        SetDashPattern(dashes.InversePattern.data(), int32_t(dashes.InversePattern.size()));
    } else {
        SetDashPattern(dashes.Pattern.data(), int32_t(dashes.Pattern.size()));
        // Clears the offset that an earlier inverse pattern may have left on the pen; without this
        // the plain pattern would start part-way through.
        SetDashOffset(0);
    }
}

// ---- Frame outlines --------------------------------------------------------------------------

Status TGPGraphicsPath2::AddOctagon(
    float X, float Y, float Width, float Height, float DeltaX, float DeltaY)
{
    // The centre lines limit every cut. A 100 x 40 box at the origin with deltas of 10 starts (0,
    // 10), (10, 0), (90, 0), (100, 10); with deltas of 80 the cuts stop at x = 50 and y = 20, and
    // the eight points fall together in pairs.
    const float cx = X + Width / 2;
    const float cy = Y + Height / 2;
    const float right = X + Width;
    const float bottom = Y + Height;
    // The cuts stop at the centre lines, so large deltas give a diamond.
    const TGPPointF points[8] = {
        {X, std::min(Y + DeltaY, cy)},          {std::min(X + DeltaX, cx), Y},
        {std::max(right - DeltaX, cx), Y},      {right, std::min(Y + DeltaY, cy)},
        {right, std::max(bottom - DeltaY, cy)}, {std::max(right - DeltaX, cx), bottom},
        {std::min(X + DeltaX, cx), bottom},     {X, std::max(bottom - DeltaY, cy)},
    };
    return AddPolygon(points, 8);
}

Status TGPGraphicsPath2::AddOctagon(const TGPRectF &Rect, float DeltaX, float DeltaY)
{
    return AddOctagon(Rect.X, Rect.Y, Rect.Width, Rect.Height, DeltaX, DeltaY);
}

Status TGPGraphicsPath2::AddOctagon(float X, float Y, float Width, float Height)
{
    // A tenth of the shorter side on both axes keeps the cuts at 45 degrees: 100 x 40 gives 4.
    const float delta = std::min(Width, Height) / 10;
    return AddOctagon(X, Y, Width, Height, delta, delta);
}

Status TGPGraphicsPath2::AddOctagon(const TGPRectF &Rect)
{
    return AddOctagon(Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

Status TGPGraphicsPath2::AddRoundRect(
    float X, float Y, float Width, float Height, float RoundW, float RoundH)
{
    // AddArc takes the box of the whole ellipse, hence twice the radius. Angles run clockwise from
    // the right, so 180 with a sweep of 90 is the top left corner. The radii are not limited here:
    // beyond half the width or height the straight edges would run backwards.
    const float boxW = 2 * RoundW;
    const float boxH = 2 * RoundH;
    StartFigure();
    AddArc(X, Y, boxW, boxH, 180, 90);
    AddLine(X + RoundW, Y, X + Width - RoundW, Y);
    AddArc(X + Width - boxW, Y, boxW, boxH, 270, 90);
    AddLine(X + Width, Y + RoundH, X + Width, Y + Height - RoundH);
    AddArc(X + Width - boxW, Y + Height - boxH, boxW, boxH, 0, 90);
    AddLine(X + Width - RoundW, Y + Height, X + RoundW, Y + Height);
    AddArc(X, Y + Height - boxH, boxW, boxH, 90, 90);
    AddLine(X, Y + Height - RoundH, X, Y + RoundH);
    return CloseFigure();
}

Status TGPGraphicsPath2::AddRoundRect(const TGPRectF &Rect, float RoundW, float RoundH)
{
    return AddRoundRect(Rect.X, Rect.Y, Rect.Width, Rect.Height, RoundW, RoundH);
}

Status TGPGraphicsPath2::AddRoundRect(float X, float Y, float Width, float Height)
{
    const float radius = std::min(Width, Height) / 10;
    return AddRoundRect(X, Y, Width, Height, radius, radius);
}

Status TGPGraphicsPath2::AddRoundRect(const TGPRectF &Rect)
{
    return AddRoundRect(Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

Status TGPGraphicsPath2::AddOval(float X, float Y, float Width, float Height)
{
    // Half the shorter side makes two edges vanish: 100 x 40 gets radius 20, so the left and right
    // edges have length 0 and the ends are half circles. A square becomes a circle.
    const float radius = std::min(Width, Height) / 2;
    return AddRoundRect(X, Y, Width, Height, radius, radius);
}

Status TGPGraphicsPath2::AddOval(const TGPRectF &Rect)
{
    return AddOval(Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

Status TGPGraphicsPath2::AddTon(float X, float Y, float Width, float Height)
{
    // Equal sides give a full circle; the branches below would leave straight pieces between the
    // two arcs.
    if (Width == Height)
        return AddEllipse(X, Y, Width, Height);
    StartFigure();
    if (Width > Height) {
        // The arc box is half as wide as the shape is high, so each end is a flat half ellipse.
        // For 100 x 40 the box is 20 wide and the curve 10 deep. The lines run from x = 20 to 80,
        // and the path itself joins them to the arc ends at 10 and 90.
        const float h = Height / 2;
        AddArc(X, Y, h, Height, 90, 180);
        AddLine(X + h, Y, X + Width - h, Y);
        AddArc(X + Width - h, Y, h, Height, 270, 180);
        AddLine(X + Width - h, Y + Height, X + h, Y + Height);
    } else {
        // The same shape turned upright, with the curved ends at top and bottom.
        const float w = Width / 2;
        AddArc(X, Y, Width, w, 180, 180);
        AddLine(X + Width, Y + w, X + Width, Y + Height - w);
        AddArc(X, Y + Height - w, Width, w, 0, 180);
        AddLine(X, Y + Height - w, X, Y + w);
    }
    return CloseFigure();
}

Status TGPGraphicsPath2::AddTon(const TGPRectF &Rect)
{
    return AddTon(Rect.X, Rect.Y, Rect.Width, Rect.Height);
}

std::unique_ptr<TGPGraphicsPath2> TGPGraphicsPath2::Clone()
{
    auto copy = std::make_unique<TGPGraphicsPath2>(static_cast<const TGPGraphicsPath *>(this));
    // The outcome of the copy is recorded on the source object, which is why this method is not
    // const.
    SetStatus(copy->GetLastStatus());
    return copy;
}

// ---- Path operations -------------------------------------------------------------------------

void RoundRectPathF(TGPGraphicsPath *Path, const TGPRectF &Rect, float RX, float RY)
{
    if (!Path)
        return;
    const float X = Rect.X, Y = Rect.Y, W = Rect.Width, H = Rect.Height;
    // Runs clockwise: left along the bottom, up, across the top and down. CloseFigure supplies the
    // right half of the bottom edge, so the order of the segments matters.
    Path->StartFigure();
    Path->AddLine(X + W / 2, Y + H, X + RX, Y + H);
    Path->AddArc(X, Y + H - 2 * RY, 2 * RX, 2 * RY, 90, 90);
    Path->AddLine(X, Y + H - RY, X, Y + RY);
    Path->AddArc(X, Y, 2 * RX, 2 * RY, 180, 90);
    Path->AddLine(X + RX, Y, X + W - RX, Y);
    Path->AddArc(X + W - 2 * RX, Y, 2 * RX, 2 * RY, 270, 90);
    Path->AddLine(X + W, Y + RY, X + W, Y + H - RY);
    Path->AddArc(X + W - 2 * RX, Y + H - 2 * RY, 2 * RX, 2 * RY, 0, 90);
    Path->CloseFigure();
}

void RoundRectPath(TGPGraphicsPath *Path, const TGPRect &Rect, int32_t RX, int32_t RY)
{
    if (!Path)
        return;
    // Converted to float before any division, so an odd width keeps its half: X = 0 and W = 5
    // start at 2.5.
    const float X = float(Rect.X), Y = float(Rect.Y), W = float(Rect.Width), H = float(Rect.Height);
    const float rx = float(RX), ry = float(RY);
    Path->StartFigure();
    Path->AddLine((W + 2 * X) / 2, Y + H, X + rx, Y + H);
    Path->AddArc(X, Y + H - 2 * ry, 2 * rx, 2 * ry, 90, 90);
    Path->AddLine(X, Y + H - ry, X, Y + ry);
    Path->AddArc(X, Y, 2 * rx, 2 * ry, 180, 90);
    Path->AddLine(X + rx, Y, X + W - rx, Y);
    Path->AddArc(X + W - 2 * rx, Y, 2 * rx, 2 * ry, 270, 90);
    Path->AddLine(X + W, Y + ry, X + W, Y + H - ry);
    Path->AddArc(X + W - 2 * rx, Y + H - 2 * ry, 2 * rx, 2 * ry, 0, 90);
    Path->CloseFigure();
}

void CenterPathAt(TGPGraphicsPath *Path, const TGPPointF &P)
{
    if (!Path)
        return;
    TGPRectF bounds {};
    Path->GetBounds(bounds);
    // The centre of the bounding box lands on P, whatever the shape inside it looks like.
    Path->Translate(P.X - (bounds.X + bounds.Width / 2), P.Y - (bounds.Y + bounds.Height / 2));
}

void CenterPathInRect(TGPGraphicsPath *Path, const TGPRectF &Rect)
{
    CenterPathAt(Path, TGPPointF {Rect.X + Rect.Width / 2, Rect.Y + Rect.Height / 2});
}

void GrowPathBy(TGPGraphicsPath *Path, float Amount)
{
    if (!Path)
        return;
    TGPRectF before {};
    Path->GetBounds(before);
    TGPMatrix scale;
    // Scaling works from the origin, so it also shifts the path, and the translation below undoes
    // that. With X = 50, width 100 and Amount 5 the factor is 1.1, giving X = 55 and width 110;
    // the shift of -5 - 5 = -10 leaves the path at 45 to 155. Width and height are divisors, so
    // the bounds must have an extent on both axes.
    scale.Scale(2 * Amount / before.Width + 1, 2 * Amount / before.Height + 1, MatrixOrderPrepend);
    Path->Transform(&scale);
    TGPRectF after {};
    Path->GetBounds(after);
    Path->Translate((before.Width - after.Width) / 2 + (before.X - after.X),
                    (before.Height - after.Height) / 2 + (before.Y - after.Y));
}

void PathOutlineBounds(const TGPGraphicsPath *Path, TGPRectF &Bounds)
{
    // Cleared first, so a null path reports an empty rectangle.
    Bounds = TGPRectF {};
    if (!Path)
        return;
    // Outline rewrites the path it is called on, hence the copy.
    TGPGraphicsPath copy(Path);
    copy.Outline(nullptr, 0.25f);
    copy.GetBounds(Bounds);
}

void OffsetPathInner(const TGPGraphicsPath *Path, TGPGraphicsPath *Result, bool First, float Width)
{
    if (!Path || !Result)
        return;
    TGPGraphicsPath contour(Path);
    TGPPen *pen = SharedPen();
    // The pen is shared and its width is not put back, so other users of SharedPen have to set
    // their own.
    pen->SetWidth(Width);
    contour.Widen(pen, nullptr, 0.25f);
    // Merges overlapping pieces of the widened line, so that the iterator meets whole contours.
    contour.Outline(nullptr, 0.25f);
    TGPGraphicsPathIterator iterator(&contour);
    bool closed = false;
    // The widened outline's first figure lies on one side of the line, the next on the other;
    // with a single figure the first stays in Result.
    if (iterator.NextSubpath(Result, closed) > 0 && !First)
        iterator.NextSubpath(Result, closed);
}

void OffsetPathOuter(const TGPGraphicsPath *Path, TGPGraphicsPath *Result, bool First, float Width)
{
    // Flipping First picks the other figure: for the same arguments the two functions ask for
    // opposite sides of the line.
    OffsetPathInner(Path, Result, !First, Width);
}

void GPPathToGdiPath(QPainterPath &DC, const TGPGraphicsPath *Path)
{
    if (!Path)
        return;
    const std::vector<TGPPointF> &points = Path->PathPoints();
    const std::vector<uint8_t> &types = Path->PathTypes();
    const size_t count = std::min(points.size(), types.size());
    auto device = [&](size_t i) {
        return QPointF(RoundInt(points[i].X), RoundInt(points[i].Y));
    };
    QPainterPath bracket;
    size_t i = 0;
    while (i < count) {
        // The low three bits hold the point kind: 0 starts a figure, 1 is a line, 3 a Bézier
        // point. The mask drops the flag bits, among them 0x80, which closes the figure.
        const uint8_t kind = types[i] & 7;
        size_t last = i;
        if (kind == 0) {
            bracket.moveTo(device(i));
        } else if (kind == 1) {
            bracket.lineTo(device(i));
        } else if (kind == 3) {
            if (i + 2 >= count)
                break; // a Bézier without its two further points ends the walk
            bracket.cubicTo(device(i), device(i + 1), device(i + 2));
            last = i + 2;
        }
        // The close flag sits on the last point of a segment. For types 0, 3, 3, 0x83 the curve
        // takes points 1 to 3, last becomes 3, and the flag is found there.
        if (types[last] & 0x80)
            bracket.closeSubpath();
        i = last + 1;
    }
    // Also reached after the early break, so the segments before an incomplete curve are still
    // delivered.
    DC.addPath(bracket);
}

TExtDashStyle DashStyleToExtDashStyle(int32_t DashStyle_)
{
    // The chosen patterns have the proportions of GDI+'s own styles, such as 3, 1, 1, 1 for
    // dash-dot. Custom and unknown values become solid.
    switch (DashStyle_) {
    case DashStyleDash:
        return edsDash31;
    case DashStyleDot:
        return edsDot;
    case DashStyleDashDot:
        return edsDash3Dot;
    case DashStyleDashDotDot:
        return edsDash3DotDot;
    default:
        return edsSolid;
    }
}

int32_t BrushStyleToHatchStyle(uint8_t Style)
{
    // Platform brush styles: solid, clear, horizontal, vertical, forward and backward diagonal,
    // cross, diagonal cross.
    static constexpr int32_t Hatches[8] = {17, 53, 0, 1, 2, 3, 4, 5};
    // The bound check protects the table access: style 7 gives 5, style 8 and above give 53.
    return Style < 8 ? Hatches[Style] : 53;
}

void DrawDashStyleItem(QPainter *Canvas, int32_t DashStyle_, const TRect &Rect, bool Enabled)
{
    if (!Canvas || !Canvas->isActive())
        return;
    // Filled before the line is drawn, which would otherwise be covered. Right and Bottom are
    // exclusive, so the differences are the full size.
    Canvas->fillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top),
                     Canvas->brush());
    TGPGraphics graphics(Canvas);
    graphics.SetPageUnit(UnitPixel);
    // The grey has three equal bytes, so the order of its colour channels does not matter.
    TGPPen pen(Enabled ? 0xFF000000u : ColorToGPColor(TColor(0x808080)), 3);
    pen.SetDashStyle(static_cast<DashStyle>(DashStyle_));
    const int32_t left = Rect.Left + 2;
    const int32_t right = Rect.Right - 2;
    // Integer division rounds the middle down: Top 0 and Bottom 17 give 8.
    const int32_t y = (Rect.Top + 2 + Rect.Bottom - 2) / 2;
    graphics.DrawLine(&pen, left, y, right, y);
}

} // namespace opv
