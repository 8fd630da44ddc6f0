// The kinds drawn once over the whole area: rays and stripes.
#include "shapes/PatternTypes.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/GPOneThreadPaint.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/LineStyle.h"
#include "shapes/FillTypes.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes_Shared.h"

#include <algorithm>
#include <cmath>

namespace opv {

using namespace pattern_detail;

namespace {

// The side of the area a border point lies on, in clockwise order from the left.
enum TRaySide { rsLeft, rsTop, rsRight, rsBottom };

// Ties go to the first side tested, in the order left, top, right, bottom. A point exactly on the
// top-right corner therefore counts as top, and one on the bottom-right corner as right.
// RayBorderRun then adds that same corner once more, which leaves the shape unchanged.
TRaySide RaySideOf(const TGPRectF &Area, const TGPPointF &Point)
{
    const float right = Area.X + Area.Width;
    const float bottom = Area.Y + Area.Height;
    const float dLeft = std::abs(Point.X - Area.X);
    const float dTop = std::abs(Point.Y - Area.Y);
    const float dRight = std::abs(Point.X - right);
    const float dBottom = std::abs(Point.Y - bottom);
    const float nearest = std::min({dLeft, dTop, dRight, dBottom});
    if (nearest == dLeft)
        return rsLeft;
    if (nearest == dTop)
        return rsTop;
    if (nearest == dRight)
        return rsRight;
    return rsBottom;
}

// The corner that follows a side clockwise.
TGPPointF RayCornerAfter(const TGPRectF &Area, TRaySide Side)
{
    // rsBottom leaves the switch and takes the return at the end, the bottom-left corner, so every
    // path returns a point.
    switch (Side) {
    case rsLeft:
        return TGPPointF {Area.X, Area.Y};
    case rsTop:
        return TGPPointF {Area.X + Area.Width, Area.Y};
    case rsRight:
        return TGPPointF {Area.X + Area.Width, Area.Y + Area.Height};
    case rsBottom:
        break;
    }
    return TGPPointF {Area.X, Area.Y + Area.Height};
}

// Y grows downwards on the sheet, so growing angles turn clockwise from the right, the same sense
// AddArc uses. Points from here therefore meet the ends of arcs with the same angle and radius.
TGPPointF RayPoint(const TGPPointF &Center, double Radius, double AngleDeg)
{
    const double radians = AngleDeg * DegToRad;
    return TGPPointF {float(Center.X + Radius * std::cos(radians)),
                      float(Center.Y + Radius * std::sin(radians))};
}

} // namespace

// The measures of one drawing, worked out by Frame and handed to the helpers. Smaller is the
// shorter side of the area; the inner circle, the ray start and a fixed ray end are shares of it.
struct TPatternRays::TRayFrame
{
    TGPRectF Area;
    TGPPointF Center;
    double Smaller = 0;
};

// ---------------------------------------------------------------------------------------------
// TPatternRays

TPatternRays::TPatternRays()
    : TPatternBasic(ptRays, true)
    , FInnerFill(std::make_unique<TPatternFill>())
    , FInnerLine(std::make_unique<TLineStyle>(0xFFFFA500, 1, edsSolid, true))
    , FRayFill(std::make_unique<TPatternFill>())
    , FRayLine(std::make_unique<TLineStyle>(0xFFFFA500, 1, edsSolid, true))
{
}

// The default constructor has to run first: Read fills the existing fill and line objects and does
// not create them.
TPatternRays::TPatternRays(TReader &Reader)
    : TPatternRays()
{
    Read(Reader);
}

// A source of another kind leaves the new pattern at its defaults, without even the base values.
// Fills and lines are copied as new objects, so changing one pattern does not touch the other.
// FInnerRect and FOuterRect are left out because drawing sets them before use.
TPatternRays::TPatternRays(const TPatternBasic &Source)
    : TPatternRays()
{
    const auto *rays = dynamic_cast<const TPatternRays *>(&Source);
    if (!rays)
        return;
    AssignBase(Source);
    FInnerSize = rays->FInnerSize;
    FInnerFill = std::make_unique<TPatternFill>(*rays->FInnerFill);
    FInnerLine = std::make_unique<TLineStyle>(*rays->FInnerLine);
    FCenterH = rays->FCenterH;
    FCenterV = rays->FCenterV;
    FRays = rays->FRays;
    FRayAbsWidth = rays->FRayAbsWidth;
    FRayRelWidth = rays->FRayRelWidth;
    FRayStart = rays->FRayStart;
    FRayEnd = rays->FRayEnd;
    FRayAutoLen = rays->FRayAutoLen;
    FRayPeaked = rays->FRayPeaked;
    FRayAsLine = rays->FRayAsLine;
    FRayFill = std::make_unique<TPatternFill>(*rays->FRayFill);
    FRayLine = std::make_unique<TLineStyle>(*rays->FRayLine);
}

TPatternRays::~TPatternRays() = default;

// The order is the stream format and has to match Write value for value: both fills come before
// both lines, unlike the order in the constructor.
void TPatternRays::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    FInnerSize = float(Reader.ReadFloat());
    FCenterH = float(Reader.ReadFloat());
    FCenterV = float(Reader.ReadFloat());
    FRays = Reader.ReadInteger();
    FRayAbsWidth = float(Reader.ReadFloat());
    FRayRelWidth = float(Reader.ReadFloat());
    FRayStart = float(Reader.ReadFloat());
    FRayEnd = float(Reader.ReadFloat());
    FRayAutoLen = Reader.ReadBoolean();
    FRayPeaked = Reader.ReadBoolean();
    FRayAsLine = Reader.ReadBoolean();
    FInnerFill->Read(Reader);
    FRayFill->Read(Reader);
    FInnerLine->Read(Reader);
    FRayLine->Read(Reader);
}

void TPatternRays::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteFloat(FInnerSize);
    Writer.WriteFloat(FCenterH);
    Writer.WriteFloat(FCenterV);
    Writer.WriteInteger(FRays);
    Writer.WriteFloat(FRayAbsWidth);
    Writer.WriteFloat(FRayRelWidth);
    Writer.WriteFloat(FRayStart);
    Writer.WriteFloat(FRayEnd);
    Writer.WriteBoolean(FRayAutoLen);
    Writer.WriteBoolean(FRayPeaked);
    Writer.WriteBoolean(FRayAsLine);
    FInnerFill->Write(Writer);
    FRayFill->Write(Writer);
    FInnerLine->Write(Writer);
    FRayLine->Write(Writer);
}

// FCenterH and FCenterV are shares of the width and height: in a 200 by 100 area at the origin,
// 0.25 and 0.5 put the centre at (50, 50), with Smaller 100.
TPatternRays::TRayFrame TPatternRays::Frame(const TGPRectF &OutRect) const
{
    TRayFrame frame;
    frame.Area = OutRect;
    frame.Center
        = TGPPointF {OutRect.X + OutRect.Width * FCenterH, OutRect.Y + OutRect.Height * FCenterV};
    frame.Smaller = std::min(OutRect.Width, OutRect.Height);
    return frame;
}

// The farthest corner lies on the far side in each direction, so a centre in the right half
// measures to the left edge. With the centre at (50, 50) in a 200 by 100 area that is corner (200,
// 100), at a distance of about 158. A circle of this radius holds the whole area, so automatic
// rays reach the border at every angle.
double TPatternRays::FarCornerDistance(const TRayFrame &Frame) const
{
    const double x = FCenterH > 0.5f ? Frame.Area.X : Frame.Area.X + Frame.Area.Width;
    const double y = FCenterV > 0.5f ? Frame.Area.Y : Frame.Area.Y + Frame.Area.Height;
    return std::hypot(x - Frame.Center.X, y - Frame.Center.Y);
}

// Finds where a ray from Center at Angle leaves Area. The direction picks the side tried first; a
// crossing beyond the ends of that side is worked out again on the neighbouring one. In a 200 by
// 100 area with the centre in the middle, 40 degrees meets the right side at y = 134, below the
// area, so the bottom is used and gives x = 160. The width and height must not be negative, since
// std::clamp needs its limits in order.
TGPPointF TPatternRays::BorderPoint(const TGPRectF &Area, const TGPPointF &Center, double Angle)
{
    // std::fmod keeps the sign of its input, so -30 stays -30 and becomes 330 only with the added
    // turn. The first wedge starts at a negative angle, so this happens in normal drawing.
    double alpha = std::fmod(Angle, 360.0);
    if (alpha < 0)
        alpha += 360.0;
    const double left = Area.X;
    const double top = Area.Y;
    const double right = double(Area.X) + Area.Width;
    const double bottom = double(Area.Y) + Area.Height;
    const double tangent = std::tan(alpha * DegToRad);
    const auto onRight = [&] {
        return TGPPointF {float(right), float(Center.Y + (right - Center.X) * tangent)};
    };
    const auto onLeft = [&] {
        return TGPPointF {float(left), float(Center.Y + (left - Center.X) * tangent)};
    };
    const auto onBottom = [&] {
        return TGPPointF {float(Center.X + (bottom - Center.Y) / tangent), float(bottom)};
    };
    const auto onTop = [&] {
        return TGPPointF {float(Center.X + (top - Center.Y) / tangent), float(top)};
    };
    TGPPointF point;
    if (alpha > 315 || alpha < 45) {
        point = onRight();
        if (point.Y < top)
            point = onTop();
        else if (point.Y > bottom)
            point = onBottom();
    } else if (alpha < 135) {
        point = onBottom();
        if (point.X < left)
            point = onLeft();
        else if (point.X > right)
            point = onRight();
    } else if (alpha >= 255) {
        point = onTop();
        if (point.X < left)
            point = onLeft();
        else if (point.X > right)
            point = onRight();
    } else {
        point = onLeft();
        if (point.Y < top)
            point = onTop();
        else if (point.Y > bottom)
            point = onBottom();
    }
    // A centre outside the area, or a direction along a side, may give a crossing beyond the
    // area or none at all; the point then stays on the border.
    const auto keep = [](float value, double low, double high) {
        // std::clamp hands NaN back unchanged, so it needs its own test; infinite values are
        // brought to a limit by the clamp.
        return std::isnan(value) ? float(low) : float(std::clamp(double(value), low, high));
    };
    return TGPPointF {keep(point.X, left, right), keep(point.Y, top, bottom)};
}

// Adds one closed ray from radius Rs to Len. The arcs come from FOuterRect and FInnerRect, not
// from Len and Rs, so the caller must set both to circles of these radii first. Angles are in
// degrees, and Peak counts only when FRayPeaked is set.
void TPatternRays::AddRayWedge(TGPGraphicsPath *Path,
                               const TRayFrame &Frame,
                               double Rs,
                               double Len,
                               double Peak,
                               double Start,
                               double Sweep) const
{
    Path->StartFigure();
    if (FRayPeaked || Rs == 0) {
        // With a pointed inner end the figure is apex, outer arc and the closing line back. An Rs
        // of 0 takes this way too, because the inner arc would have no size.
        const TGPPointF apex = FRayPeaked ? RayPoint(Frame.Center, Rs, Peak) : Frame.Center;
        Path->AddLine(apex, RayPoint(Frame.Center, Len, Start));
        Path->AddArc(FOuterRect, float(Start), float(Sweep));
    } else {
        Path->AddLine(RayPoint(Frame.Center, Rs, Start), RayPoint(Frame.Center, Len, Start));
        Path->AddArc(FOuterRect, float(Start), float(Sweep));
        Path->AddLine(RayPoint(Frame.Center, Len, Start + Sweep),
                      RayPoint(Frame.Center, Rs, Start + Sweep));
        // The negative sweep runs the inner arc back to where the figure began. A forward sweep
        // would start at the same point but lead away from the ray.
        Path->AddArc(FInnerRect, float(Start + Sweep), float(-Sweep));
    }
    Path->CloseFigure();
}

namespace {

// The border points from A to B with the corners between them, walking clockwise.
std::vector<TGPPointF>
RayBorderRun(const TGPRectF &Area, const TGPPointF &Center, double A, double B)
{
    // In a 200 by 100 area with the centre in the middle, A = 20 and B = 40 give (200, 86) on the
    // right and (160, 100) on the bottom. The walk adds the corner (200, 100) between them, so the
    // run has three points. Two points on the same side add no corner.
    const TGPPointF first = TPatternRays::BorderPoint(Area, Center, A);
    const TGPPointF last = TPatternRays::BorderPoint(Area, Center, B);
    std::vector<TGPPointF> run {first};
    // Points on two sides take the corners between them; a wide wedge (few rays) may reach the
    // opposite side, where the two points can share their x or y, and then takes two corners.
    TRaySide side = RaySideOf(Area, first);
    const TRaySide end = RaySideOf(Area, last);
    for (int corner = 0; corner < 4 && side != end; ++corner) {
        run.push_back(RayCornerAfter(Area, side));
        side = TRaySide((int(side) + 1) % 4);
    }
    run.push_back(last);
    return run;
}

} // namespace

// The outline of an automatic ray with a single inner point, at distance Rs along Peak. With Rs 0
// that point is the centre whatever Peak is. AddPolygon closes the shape itself.
void TPatternRays::AddRayOutline(
    TGPGraphicsPath *Path, const TRayFrame &Frame, double A, double B, double Peak, double Rs) const
{
    std::vector<TGPPointF> points {RayPoint(Frame.Center, Rs, Peak)};
    const std::vector<TGPPointF> run = RayBorderRun(Frame.Area, Frame.Center, A, B);
    points.insert(points.end(), run.begin(), run.end());
    Path->AddPolygon(points.data(), int32_t(points.size()));
}

// The outline of an automatic ray with a curved inner end. The arc runs backwards from B to A, so
// it ends where the lines set out: from the inner point at A to the border, along it, and back to
// the inner point at B. FInnerRect must already be the circle of radius Rs.
void TPatternRays::AddRayOutlineArc(
    TGPGraphicsPath *Path, const TRayFrame &Frame, double A, double B, double Rs) const
{
    Path->StartFigure();
    Path->AddArc(FInnerRect, float(B), float(A - B));
    std::vector<TGPPointF> points {RayPoint(Frame.Center, Rs, A)};
    const std::vector<TGPPointF> run = RayBorderRun(Frame.Area, Frame.Center, A, B);
    points.insert(points.end(), run.begin(), run.end());
    points.push_back(RayPoint(Frame.Center, Rs, B));
    Path->AddLines(points.data(), int32_t(points.size()));
    Path->CloseFigure();
}

// Builds the bar for angle 0, pointing right from the centre line; the callers turn it into place.
// Its thickness is FRayAbsWidth in drawing units at any ray count, while wedges take their width
// as a share of the step.
void TPatternRays::AddRayBar(TGPGraphicsPath *Path, const TRayFrame &Frame, double Len) const
{
    const double rs = Frame.Smaller * FRayStart / 2;
    const float h = FRayAbsWidth / 2;
    const TGPPointF c = Frame.Center;
    const TGPPointF bar[4] = {{float(c.X + rs), c.Y - h},
                              {float(c.X + Len), c.Y - h},
                              {float(c.X + Len), c.Y + h},
                              {float(c.X + rs), c.Y + h}};
    Path->AddPolygon(bar, 4);
}

// Draws with the pattern's own fills and lines: first the inner circle, then the rays over it. A
// single ray path is built at angle 0 and painted again under a turned transform, so its fill
// turns with it.
void TPatternRays::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    const TRayFrame frame = Frame(OutRect);
    const TGPPointF c = frame.Center;
    if (FInnerSize > 0) {
        TGPGraphicsPath middle(FillModeAlternate);
        // FInnerSize is a diameter as a share of the shorter side: 0.2 of 100 gives a radius of
        // 10.
        middle.AddEllipse(CircleSquare(c, float(frame.Smaller * FInnerSize / 2)));
        FInnerFill->Fill(Graphics, OutRect, &middle, false, nullptr);
        if (std::unique_ptr<TGPExtPen> pen = PenOf(*FInnerLine))
            Graphics->DrawPath(pen.get(), &middle);
    }
    const double rs = frame.Smaller * FRayStart / 2;
    // Has to be set before AddRayWedge or AddRayOutlineArc runs, as both take their inner arc from
    // it.
    FInnerRect = CircleSquare(c, float(rs));
    // 360 / n for no rays has no step; more rays than the page offers are drawn as its most.
    const int32_t rays = std::min(FRays, MaxRays);
    if (rays < 1)
        return;
    const double step = 360.0 / rays;
    // An automatic length reaches at least to the farthest corner and ignores FRayEnd. A fixed one
    // is a radius, so FRayEnd 1 on a shorter side of 100 ends 50 from the centre.
    const double len = FRayAutoLen ? FarCornerDistance(frame) : frame.Smaller * FRayEnd / 2;
    TGPGraphicsPath ray(FillModeAlternate);
    TGPRectF fillRect {0, 0, 0, 0};
    // Bars are only filled; FRayLine has no part in this branch.
    if (FRayAsLine) {
        AddRayBar(&ray, frame, len);
        PathOutlineBounds(&ray, fillRect);
        for (int32_t k = 0; k < rays; ++k) {
            // The turn is counted from the unturned state, k * step and not one step more each
            // time, so the keeper must undo it at the end of each pass.
            TGPGraphicsStateKeeper keeper(*Graphics);
            Graphics->RotateDeg(c, float(k * step));
            FRayFill->Fill(Graphics, fillRect, &ray, true, nullptr);
        }
        return;
    }
    const std::unique_ptr<TGPExtPen> pen = PenOf(*FRayLine);
    // Eight rays give a step of 45 degrees; a relative width of 0.5 makes each wedge 22.5 degrees
    // wide and leaves a gap of the same size.
    const double w = step * FRayRelWidth;
    FOuterRect = CircleSquare(c, float(len));
    // Centred on angle 0, from -w / 2 to w / 2, so that turning by k * step puts the middle of the
    // ray on its own angle.
    AddRayWedge(&ray, frame, rs, len, 0, -w / 2, w);
    PathOutlineBounds(&ray, fillRect);
    for (int32_t k = 0; k < rays; ++k) {
        {
            TGPGraphicsStateKeeper keeper(*Graphics);
            Graphics->RotateDeg(c, float(k * step));
            FRayFill->Fill(Graphics, fillRect, &ray, true, nullptr);
            // A fixed-length outline is the ray path itself, so it is drawn while the turn is
            // still in force. An automatic one carries its angle in its points and must wait until
            // the keeper has undone the turn.
            if (pen && !FRayAutoLen)
                Graphics->DrawPath(pen.get(), &ray);
        }
        if (pen && FRayAutoLen) {
            // Drawn in sheet units, cut at the border, so the outline does not run past it.
            const double a = -w / 2 + k * step;
            TGPGraphicsPath outline(FillModeAlternate);
            if (FRayPeaked || FRayStart == 0)
                AddRayOutline(&outline, frame, a, a + w, k * step, rs);
            else
                AddRayOutlineArc(&outline, frame, a, a + w, rs);
            Graphics->DrawPath(pen.get(), &outline);
        }
    }
}

// Paints with a fill from outside instead of the pattern's own fills and lines. The circle and all
// rays are gathered in one path, which becomes the clip for a single fill of the whole area, so
// the fill runs on unbroken from ray to ray.
void TPatternRays::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (!FillBasic)
        return;
    const TRayFrame frame = Frame(OutRect);
    const TGPPointF c = frame.Center;
    // Winding mode keeps overlapping shapes filled when they run the same way round; alternate
    // mode would cut holes where two of them overlap.
    TGPGraphicsPath stencil(FillModeWinding);
    if (FInnerSize > 0)
        stencil.AddEllipse(CircleSquare(c, float(frame.Smaller * FInnerSize / 2)));
    const double rs = frame.Smaller * FRayStart / 2;
    FInnerRect = CircleSquare(c, float(rs));
    const int32_t rays = std::min(FRays, MaxRays);
    // Without rays the loop does not run and a circle may still remain, so this overload guards
    // the division instead of returning.
    const double step = rays > 0 ? 360.0 / rays : 0;
    const double len = FRayAutoLen ? FarCornerDistance(frame) : frame.Smaller * FRayEnd / 2;
    const double w = step * FRayRelWidth;
    FOuterRect = CircleSquare(c, float(len));
    for (int32_t k = 0; k < rays; ++k) {
        const double a = -w / 2 + k * step;
        if (FRayAsLine) {
            TGPGraphicsPath bar(FillModeWinding);
            AddRayBar(&bar, frame, len);
            // The points themselves are turned, as all bars share one stencil and no transform is
            // set per ray. RotateAt changes the path, so each pass needs a fresh bar.
            bar.RotateAt(float(k * step), c);
            stencil.AddPath(&bar, false);
        } else if (FRayAutoLen) {
            if (FRayPeaked || FRayStart == 0)
                AddRayOutline(&stencil, frame, a, a + w, k * step, rs);
            else
                AddRayOutlineArc(&stencil, frame, a, a + w, rs);
        } else {
            // Here the wedge gets its final angles directly, where the other overload builds it at
            // 0 and turns the graphics.
            AddRayWedge(&stencil, frame, rs, len, k * step, a, w);
        }
    }
    TGPGraphicsStateKeeper keeper(*Graphics);
    // Intersecting keeps a clip the caller has already set; the keeper takes the stencil away
    // again after the fill.
    Graphics->SetClip(&stencil, CombineModeIntersect);
    FillBasic->Fill(Graphics, OutRect, false);
}

// ---------------------------------------------------------------------------------------------
// TPatternStripe

TPatternStripe::TPatternStripe()
    : FFill(std::make_unique<TPatternFill>())
{
}

// The fill is cloned, so both stripes can be edited apart. FFill must not be null, here or in Draw
// and Write, which use it without a test.
TPatternStripe::TPatternStripe(const TPatternStripe &Source)
    : FFill(std::make_unique<TPatternFill>(*Source.FFill))
    , FSize(Source.FSize)
    , FGap(Source.FGap)
{
}

// Takes size, gap and fill in the order Write puts them out.
TPatternStripe::TPatternStripe(TReader &Reader)
{
    FSize = float(Reader.ReadFloat());
    FGap = float(Reader.ReadFloat());
    FFill = std::make_unique<TPatternFill>(Reader);
}

TPatternStripe::~TPatternStripe() = default;

// OutRect is in the shifted and turned coordinates that DrawStripes has set up, not in those of
// the sheet.
void TPatternStripe::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    FFill->Fill(Graphics, OutRect, true, nullptr);
}

void TPatternStripe::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FGap);
    FFill->Write(Writer);
}

// ---------------------------------------------------------------------------------------------
// TPatternStripes

TPatternStripes::TPatternStripes()
    : TPatternBasic(ptStripes, false)
{
    FStripes.push_back(std::make_unique<TPatternStripe>());
}

TPatternStripes::TPatternStripes(TReader &Reader)
    : TPatternStripes()
{
    Read(Reader);
}

// A source of another kind leaves the single default stripe in place.
TPatternStripes::TPatternStripes(const TPatternBasic &Source)
    : TPatternStripes()
{
    const auto *stripes = dynamic_cast<const TPatternStripes *>(&Source);
    if (!stripes)
        return;
    AssignBase(Source);
    // The delegated constructor has already put in a default stripe, which would otherwise stand
    // before the copied ones.
    FStripes.clear();
    for (const std::unique_ptr<TPatternStripe> &stripe : stripes->FStripes)
        FStripes.push_back(std::make_unique<TPatternStripe>(*stripe));
    FAngle = stripes->FAngle;
    FSameSizes = stripes->FSameSizes;
    FStripeSize = stripes->FStripeSize;
    FSameGaps = stripes->FSameGaps;
    FStripeGap = stripes->FStripeGap;
}

TPatternStripes::~TPatternStripes() = default;

// The stripes and their settings go into locals first and are taken over at the end. If reading
// fails on the way, the old list and settings remain; only the base part has been read into the
// object by then.
void TPatternStripes::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    const int32_t count = Reader.ReadInteger();
    // A stripe takes at least its two floats and a fill: a count the stream cannot hold is damage,
    // found before anything is allocated.
    constexpr qint64 minStripeBytes = 8;
    const qint64 left = Reader.BytesLeft();
    // With 500 bytes left, a count of 100 would need at least 800 and is refused. The product is
    // formed in 64 bits so that a large count cannot overflow. A negative BytesLeft skips the size
    // test, but not the one for a negative count.
    if (count < 0 || (left >= 0 && qint64(count) * minStripeBytes > left))
        throw EReadError(
            QStringLiteral("Ungültige Anzahl von Streifen (%1) im Muster.").arg(count));
    std::vector<std::unique_ptr<TPatternStripe>> stripes;
    stripes.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        stripes.push_back(std::make_unique<TPatternStripe>(Reader));
    const float angle = float(Reader.ReadFloat());
    const bool sameSizes = Reader.ReadBoolean();
    const float stripeSize = float(Reader.ReadFloat());
    const bool sameGaps = Reader.ReadBoolean();
    const float stripeGap = float(Reader.ReadFloat());
    FStripes = std::move(stripes);
    FAngle = angle;
    FSameSizes = sameSizes;
    FStripeSize = stripeSize;
    FSameGaps = sameGaps;
    FStripeGap = stripeGap;
}

// Each stripe writes its own size and gap even when the common ones are in force, so the single
// values survive saving. The order must match Read.
void TPatternStripes::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(int32_t(FStripes.size()));
    for (const std::unique_ptr<TPatternStripe> &stripe : FStripes)
        stripe->Write(Writer);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FSameSizes);
    Writer.WriteFloat(FStripeSize);
    Writer.WriteBoolean(FSameGaps);
    Writer.WriteFloat(FStripeGap);
}

// The list keeps ownership. The pointer holds through Exchange, which moves only the owners, but
// not past DeleteStripe or Read, which destroy stripes.
TPatternStripe *TPatternStripes::Stripes(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? FStripes[size_t(Index)].get() : nullptr;
}

// Hands back the replaced stripe, or Value itself when Index is out of range, so the caller always
// owns what is not in the list. Value must not be null: drawing and writing use every entry
// without a test.
std::unique_ptr<TPatternStripe> TPatternStripes::SetStripe(int32_t Index,
                                                           std::unique_ptr<TPatternStripe> Value)
{
    if (Index < 0 || Index >= Count())
        return Value;
    std::swap(FStripes[size_t(Index)], Value);
    return Value;
}

// A null is dropped, since the loops over the list dereference each entry.
void TPatternStripes::AddStripe(std::unique_ptr<TPatternStripe> Stripe)
{
    if (Stripe)
        FStripes.push_back(std::move(Stripe));
}

// The last stripe may go as well; DrawStripes then paints nothing.
void TPatternStripes::DeleteStripe(int32_t Index)
{
    if (Index >= 0 && Index < Count())
        FStripes.erase(FStripes.begin() + Index);
}

void TPatternStripes::Exchange(int32_t Index1, int32_t Index2)
{
    if (Index1 >= 0 && Index1 < Count() && Index2 >= 0 && Index2 < Count())
        std::swap(FStripes[size_t(Index1)], FStripes[size_t(Index2)]);
}

// The walk and the check before it must both take sizes from here and gaps from GapOf, or the
// check would judge other values than those the walk uses.
float TPatternStripes::SizeOf(const TPatternStripe &Stripe) const
{
    return FSameSizes ? FStripeSize : Stripe.FSize;
}

float TPatternStripes::GapOf(const TPatternStripe &Stripe) const
{
    return FSameGaps ? FStripeGap : Stripe.FGap;
}

// Each stripe has its own fill, so drawing with one common fill paints nothing for this kind.
void TPatternStripes::Draw(TMyGraphics *, const TGPRectF &, TFillBasic *) { }

void TPatternStripes::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // Hundreds of long thin fills: each is worth far less than handing its parts to other
    // threads.
    PaintInOneThread(*Graphics, [this, Graphics, &OutRect] { DrawStripes(Graphics, OutRect); });
}

// Walks across the area and repeats the list of stripes until the far side is passed. Angles 0 and
// 90 step along y or x from the edge of the area; any other angle steps along a slanted line
// through its middle. MaxStripesPerDrawing bounds each walk.
void TPatternStripes::DrawStripes(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (FStripes.empty())
        return;
    // The walk advances by size plus gap per stripe; a round through the list that does not move
    // on, or sizes that are no numbers, would never end.
    double round = 0;
    for (const std::unique_ptr<TPatternStripe> &stripe : FStripes) {
        const double size = SizeOf(*stripe);
        const double gap = GapOf(*stripe);
        if (!std::isfinite(size) || !std::isfinite(gap))
            return;
        // A negative gap is allowed as long as the whole round moves forward: sizes 10 and 10 with
        // gaps -4 and 2 still advance by 18.
        round += size + gap;
    }
    if (!(round > 0))
        return;
    const size_t count = FStripes.size();
    size_t index = 0;
    int64_t painted = 0;
    const double right = double(OutRect.X) + OutRect.Width;
    const double bottom = double(OutRect.Y) + OutRect.Height;
    if (FAngle == 0) {
        for (double y = OutRect.Y; y <= bottom && painted < MaxStripesPerDrawing; ++painted) {
            TPatternStripe &stripe = *FStripes[index];
            const double size = SizeOf(stripe);
            // The rectangle is one unit deeper than the stripe, so with no gap the next one
            // overlaps it instead of only meeting its edge. The walk itself does not count this
            // unit: size 10 and gap 5 fill from 0 to 11, then from 15 to 26.
            stripe.FFill->Fill(Graphics,
                               TGPRectF {OutRect.X, float(y), OutRect.Width, float(size + 1)},
                               false, nullptr);
            y += size + GapOf(stripe);
            index = (index + 1) % count;
        }
        return;
    }
    if (FAngle == 90) {
        const float middle = OutRect.Y + OutRect.Height / 2;
        for (double x = OutRect.X; x <= right && painted < MaxStripesPerDrawing; ++painted) {
            TPatternStripe &stripe = *FStripes[index];
            const double size = SizeOf(stripe);
            // x goes to the middle of the stripe, because the transform turns about that point;
            // the other half and the gap follow after drawing.
            x += size / 2;
            {
                TGPGraphicsStateKeeper keeper(*Graphics);
                Graphics->TranslateTransform(float(x), middle);
                // After this turn the local x axis runs up the sheet and the local y axis to the
                // right. The rectangle is therefore as wide as the area is high, and its extra
                // unit lies on the right.
                Graphics->RotateTransform(-90);
                stripe.Draw(Graphics,
                            TGPRectF {-OutRect.Height / 2, float(-size / 2), OutRect.Height,
                                      float(size + 1)});
            }
            x += size / 2 + GapOf(stripe);
            index = (index + 1) % count;
        }
        return;
    }
    const double diagonal = std::hypot(double(OutRect.Width), double(OutRect.Height));
    const double a = FAngle * DegToRad;
    // The stripes follow each other along n; the walk runs along the line through the middle.
    const double nx = std::sin(a);
    // This is the local y axis after a turn by -FAngle: angle 0 would give (0, 1), downwards, and
    // 90 would give (1, 0), to the right, in line with the two branches above.
    const double ny = std::cos(a);
    const double mx = OutRect.X + OutRect.Width / 2.0;
    const double my = OutRect.Y + OutRect.Height / 2.0;
    // How far the area reaches along n on either side of its middle.
    const double reach = (std::abs(nx) * OutRect.Width + std::abs(ny) * OutRect.Height) / 2;
    // Half the diagonal is never less than reach, so the walk begins at or before the edge of the
    // area. For 200 by 100 at 30 degrees it starts at -111.8, while the area begins at -93.3.
    double t = -diagonal / 2;
    bool drawnAny = false;
    for (int64_t steps = 0; steps < MaxStripesPerDrawing; ++steps) {
        TPatternStripe &stripe = *FStripes[index];
        const double size = SizeOf(stripe);
        t += size / 2;
        // The added 1 matches the extra unit of the rectangle drawn below. With size 10 in that
        // example, the stripe centred at -106.8 ends at -100.8 and is passed over; the next, at
        // -96.8, ends at -90.8 and is drawn.
        const bool touches = t + size / 2 + 1 > -reach && t - size / 2 < reach;
        if (!touches) {
            // The search for the first stripe ends after the diagonal, whatever the sizes.
            if (drawnAny || t > diagonal)
                return;
            // Only the size is added and index stays, so the first stripe painted is the first of
            // the list. With a size of 0, t does not move here, and the limit on steps ends the
            // loop.
            t += size / 2;
            continue;
        }
        {
            TGPGraphicsStateKeeper keeper(*Graphics);
            Graphics->TranslateTransform(float(mx + nx * t), float(my + ny * t));
            Graphics->RotateTransform(-FAngle);
            // The length is the full diagonal, centred on the walking line, so the stripe spans
            // the area at any angle.
            stripe.Draw(Graphics,
                        TGPRectF {float(-diagonal / 2), float(-size / 2), float(diagonal),
                                  float(size + 1)});
        }
        drawnAny = true;
        t += size / 2 + GapOf(stripe);
        index = (index + 1) % count;
    }
}

} // namespace opv
