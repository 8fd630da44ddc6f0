// The point editor's handles: move and size with a preview snapshot, free rotation and the
// painting of the work layer, for one outline and for the whole shape.
#include "shapes/GdiPExtDraw.h"

#include "controls/GPEditBox.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Lies outside the square indices 0 to 8. AnchorAt returns it for a miss, AnchorReference answers
// it with the centre and CalcAnchorDrag leaves its result at the defaults.
constexpr uint8_t NoAnchor = 255;
constexpr double DegPerRad = 57.295779513;

// The width of the editor's one-pixel lines (1/Scale in work units). A pen of width 0 draws one
// device pixel as well, but by the graphics layer's hairline route: a preview of a long outline
// stroked as an outline of its own took several milliseconds per mouse move.
constexpr float OnePixel = 0;

// The factor that takes Extent to Extent - Shrink; a direction without extent keeps 1.
float Factor(float Stretched, float Extent, bool &Fixed)
{
    // Stretched is the wanted new extent: 150 over an Extent of 100 gives 1.5. When the mouse
    // crosses the edge that stays, Stretched turns negative and the outline is mirrored. Fixed
    // tells the caller that the 1 stands for a direction that cannot be scaled, not for a size
    // that happens to be unchanged.
    Fixed = Extent == 0 || !std::isfinite(Extent);
    return Fixed ? 1.0f : Stretched / Extent;
}

// The corner handles scale both directions by the smaller factor, so the outline keeps its
// proportions; a direction without extent takes no part in that choice.
void Smaller(float &ScaleX, bool FixedX, float &ScaleY, bool FixedY)
{
    // With one direction fixed, the other keeps the factor of its own. Taking the minimum here
    // would let the placeholder 1 of a flat outline hold back the enlarging of its only real
    // direction.
    if (FixedX || FixedY)
        return;
    ScaleX = ScaleY = std::min(ScaleX, ScaleY);
}

// Angle in degrees of the ray from the centre of B to the mouse, within -180 to 180. The rotation
// code uses the difference of two such angles. A jump at the border does no harm there: from 170
// to -170 the difference is -340, which turns the outline just as +20 does.
double AngleTo(const TGPRectF &B, float X, float Y)
{
    return std::atan2(double(Y) - (B.Y + B.Height / 2), double(X) - (B.X + B.Width / 2))
        * DegPerRad;
}

// Path of Source with every point mapped (types kept): the preview of a move and size.
std::unique_ptr<TGPGraphicsPath>
MappedPath(const TGPGraphicsPath &Source, float OffsetX, float OffsetY, const TMoveOrSize &M)
{
    // Each point is scaled about the offset and then moved, by the same formula as
    // TGPPolyBasisPart::MoveAndSize, so the preview lands where the parts will. With OffsetX 10,
    // ScaleX 0.5 and MoveX 5, an X of 30 becomes 10 + 20 * 0.5 + 5 = 25.
    std::vector<TGPPointF> points = Source.PathPoints();
    for (TGPPointF &p : points) {
        p.X = OffsetX + (p.X - OffsetX) * M.ScaleX + M.MoveX;
        p.Y = OffsetY + (p.Y - OffsetY) * M.ScaleY + M.MoveY;
    }
    const std::vector<uint8_t> &types = Source.PathTypes();
    return std::make_unique<TGPGraphicsPath>(points.data(), types.data(), int32_t(points.size()));
}

// Strokes Path with the shared pen as the caller has set it, turned by Angle degrees about the
// centre of B. The path itself is not changed.
void DrawTurned(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPRectF &B, float Angle)
{
    const float cx = B.X + B.Width / 2;
    const float cy = B.Y + B.Height / 2;
    // The shape's DrawRotated calls this once per outline on the same Graphics, so the transforms
    // below must not pile up from one call to the next.
    TGPGraphicsStateKeeper keep(*Graphics);
    // The transform given last reaches the points first: the centre goes to the origin, the turn
    // happens there, and the first translation takes the result back.
    Graphics->TranslateTransform(cx, cy);
    Graphics->RotateTransform(Angle);
    Graphics->TranslateTransform(-cx, -cy);
    Graphics->DrawPath(SharedPen(), Path);
}

// Accepts the two corners in either order, so a rectangle can be drawn up in any direction: (50,
// 40) and (20, 60) give X 20, Y 40, width 30 and height 20.
TGPRectF Normalised(float X1, float Y1, float X2, float Y2)
{
    return TGPRectF {std::min(X1, X2), std::min(Y1, Y2), std::fabs(X2 - X1), std::fabs(Y2 - Y1)};
}

} // namespace

// ---- Handle geometry ----

void PlaceAnchorSquares(const TGPRectF &Bounds, float Scale, std::array<TGPRectF, 9> &Anchors)
{
    // All sizes are divided by Scale, so the squares look equally large at each zoom. At Scale 2
    // the side is 3.5 work units.
    const float s = 7 / Scale;
    const TGPRectF &b = Bounds;
    // The outer squares keep a gap of 3 / Scale to the bounds: the left one runs from -10 to -3
    // beside the left edge, the right one from +3 to +10 beside the right edge. The middle one
    // runs from -4 to +3 about the centre.
    const float columns[3]
        = {b.X - 10 / Scale, b.X + b.Width / 2 - 4 / Scale, b.X + b.Width + 3 / Scale};
    const float rows[3]
        = {b.Y - 10 / Scale, b.Y + b.Height / 2 - 4 / Scale, b.Y + b.Height + 3 / Scale};
    // Pairs of column and row for each anchor number: 0 is the centre, 1 to 3 the top row, 4 to 6
    // the bottom row, 7 left and 8 right. AnchorReference and CalcAnchorDrag rely on the same
    // numbering.
    static constexpr int place[9][2]
        = {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {2, 1}};
    for (size_t i = 0; i < 9; ++i)
        Anchors[i] = TGPRectF {columns[place[i][0]], rows[place[i][1]], s, s};
}

uint8_t AnchorAt(const std::array<TGPRectF, 9> &Anchors, float X, float Y)
{
    // The first match wins, and the centre square comes first. On a very small outline the squares
    // overlap, and there the centre, which moves, goes before the sizing handles.
    for (size_t i = 0; i < Anchors.size(); ++i) {
        const TGPRectF &r = Anchors[i];
        if (X >= r.X && X <= r.X + r.Width && Y >= r.Y && Y <= r.Y + r.Height)
            return uint8_t(i);
    }
    return NoAnchor;
}

// The point of the bounds that a handle stands for. The squares lie outside the bounds, so the
// caller stores the distance from the click to this point and subtracts it during the drag;
// without that the edge would jump to the mouse on the first move.
TGPPointF AnchorReference(const TGPRectF &B, uint8_t Anchor)
{
    const float left = B.X, middle = B.X + B.Width / 2, right = B.X + B.Width;
    const float top = B.Y, centre = B.Y + B.Height / 2, bottom = B.Y + B.Height;
    switch (Anchor) {
    case 1:
        return {left, top};
    case 2:
        return {middle, top};
    case 3:
        return {right, top};
    case 4:
        return {left, bottom};
    case 5:
        return {middle, bottom};
    case 6:
        return {right, bottom};
    case 7:
        return {left, centre};
    case 8:
        return {right, centre};
    default:
        return {middle, centre};
    }
}

// Turns a mouse position into factors and a shift that are applied about the top left corner of B.
// The right and bottom handles therefore need a factor only, while the left and top ones also need
// a shift that holds the opposite edge in place. B must be the bounds from the start of the drag.
TMoveOrSize CalcAnchorDrag(const TGPRectF &B,
                           uint8_t Anchor,
                           float X,
                           float Y,
                           const TGPPointF &Click,
                           const TGPPointF &Corr)
{
    TMoveOrSize m;
    // The mouse position less the grab distance is where the dragged edge or corner should now
    // lie.
    const float mx = X - Corr.X;
    const float my = Y - Corr.Y;
    bool fixedX = false, fixedY = false;
    // The factors of a handle on the left or top edge (the opposite edge stays) and of one on
    // the right or bottom edge (the near edge stays).
    auto leftFactor = [&] {
        // Example: B.X 10, Width 100 and the left edge dragged to 30 give (100 + 10 - 30) / 100 =
        // 0.8.
        return Factor(B.Width + B.X - mx, B.Width, fixedX);
    };
    auto topFactor = [&] {
        return Factor(B.Height + B.Y - my, B.Height, fixedY);
    };
    auto rightFactor = [&] {
        return Factor(mx - B.X, B.Width, fixedX);
    };
    auto bottomFactor = [&] {
        return Factor(my - B.Y, B.Height, fixedY);
    };
    switch (Anchor) {
    case 0:
        // The centre handle just moves. It uses the raw mouse distance, so the correction plays no
        // part.
        m.MoveX = X - Click.X;
        m.MoveY = Y - Click.Y;
        break;
    case 1:
        m.ScaleX = leftFactor();
        m.ScaleY = topFactor();
        Smaller(m.ScaleX, fixedX, m.ScaleY, fixedY);
        // Computed from the factor that Smaller has chosen, not from the mouse. For Width 100 and
        // factor 0.8 the shift is 20, and the right edge stays where it was even if the mouse went
        // further in this direction.
        m.MoveX = B.Width - B.Width * m.ScaleX;
        m.MoveY = B.Height - B.Height * m.ScaleY;
        break;
    case 2:
        m.ScaleY = topFactor();
        // With a single direction the mouse distance equals Height - Height * ScaleY, so it can be
        // used directly. Without extent nothing is scaled, and the shift must be dropped too or
        // the flat outline would wander off.
        m.MoveY = fixedY ? 0 : Y - Click.Y;
        break;
    case 3:
        m.ScaleX = rightFactor();
        m.ScaleY = topFactor();
        Smaller(m.ScaleX, fixedX, m.ScaleY, fixedY);
        // The top right corner is dragged and the bottom left one stays: X needs no shift, because
        // scaling already holds the left edge.
        m.MoveY = B.Height - B.Height * m.ScaleY;
        break;
    case 4:
        m.ScaleX = leftFactor();
        m.ScaleY = bottomFactor();
        Smaller(m.ScaleX, fixedX, m.ScaleY, fixedY);
        m.MoveX = B.Width - B.Width * m.ScaleX;
        break;
    case 5:
        m.ScaleY = bottomFactor();
        break;
    case 6:
        m.ScaleX = rightFactor();
        m.ScaleY = bottomFactor();
        Smaller(m.ScaleX, fixedX, m.ScaleY, fixedY);
        break;
    case 7:
        m.ScaleX = leftFactor();
        m.MoveX = fixedX ? 0 : X - Click.X;
        break;
    case 8:
        m.ScaleX = rightFactor();
        break;
    default:
        break;
    }
    return m;
}

// ---- One outline ----

void TGPExtPolygon::RepaintWork() const
{
    // An outline without a parent, or whose parent has no edit box, can be changed as well; there
    // is then nothing to repaint.
    if (FParent && FParent->EditBox())
        FParent->EditBox()->RepaintWork();
}

uint8_t TGPExtPolygon::HitAnchor(float X, float Y) const
{
    return AnchorAt(FAnchors, X, Y);
}

// Marks the outline as being dragged: the methods below take a non-null FPathData as the sign of a
// running preview. The path is empty until the first move, so a mere click shows no moved outline.
void TGPExtPolygon::StartPreview()
{
    FPathData = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
}

void TGPExtPolygon::StartMoveOrSize(uint8_t Anchor, float X, float Y)
{
    StartPreview();
    FClickX = X;
    FClickY = Y;
    // The centre handle works with mouse distances alone, so it leaves the correction as it was.
    if (Anchor >= 1 && Anchor <= 8) {
        const TGPPointF ref = AnchorReference(FBounds, Anchor);
        FCorrX = X - ref.X;
        FCorrY = Y - ref.Y;
    }
}

TMoveOrSize TGPExtPolygon::CalcMoveOrSize(uint8_t Anchor, float X, float Y)
{
    if (FPathData)
        FPathData = std::make_unique<TGPGraphicsPath>(FPath.get());
    return CalcAnchorDrag(FBounds, Anchor, X, Y, GpPt(FClickX, FClickY), GpPt(FCorrX, FCorrY));
}

// Maps from FPath each time and never from the last preview, so rounding errors do not add up over
// a long drag and the parts stay untouched until ApplyMoveAndSize.
void TGPExtPolygon::PreviewMoveAndSize(float OffsetX, float OffsetY, const TMoveOrSize &M)
{
    if (FPathData)
        FPathData = MappedPath(*FPath, OffsetX, OffsetY, M);
}

void TGPExtPolygon::ApplyMoveAndSize(float OffsetX, float OffsetY, const TMoveOrSize &M)
{
    // Without a started preview there is nothing to apply, so a second end of the same drag cannot
    // move the parts twice.
    if (!FPathData)
        return;
    for (const auto &part : FParts)
        part->MoveAndSize(OffsetX, OffsetY, M.MoveX, M.MoveY, M.ScaleX, M.ScaleY);
    FPathData.reset();
    // The parts now hold their new points, while the joined path still shows the old ones until it
    // is rebuilt.
    RebuildPath(Scale());
}

void TGPExtPolygon::MoveOrSize(uint8_t Anchor, float X, float Y)
{
    if (!FPathData)
        return;
    const TMoveOrSize m = CalcMoveOrSize(Anchor, X, Y);
    PreviewMoveAndSize(FBounds.X, FBounds.Y, m);
}

void TGPExtPolygon::EndMoveOrSize(uint8_t Anchor, float X, float Y)
{
    if (!FPathData)
        return;
    const TMoveOrSize m = CalcMoveOrSize(Anchor, X, Y);
    ApplyMoveAndSize(FBounds.X, FBounds.Y, m);
}

// Previews a shift by a given distance rather than from a mouse position. The factors keep their
// defaults.
void TGPExtPolygon::Move(float DeltaX, float DeltaY)
{
    if (!FPathData)
        return;
    TMoveOrSize m;
    m.MoveX = DeltaX;
    m.MoveY = DeltaY;
    PreviewMoveAndSize(FBounds.X, FBounds.Y, m);
}

void TGPExtPolygon::EndMove(float DeltaX, float DeltaY)
{
    // With factors of 1 the offset cancels out and each point moves by exactly the delta. Unlike
    // Move, this does not ask for a running preview, so it can also be called on its own.
    for (const auto &part : FParts)
        part->MoveAndSize(FBounds.X, FBounds.Y, DeltaX, DeltaY, 1, 1);
    FPathData.reset();
    RebuildPath(Scale());
}

void TGPExtPolygon::Drehen()
{
    SetRotatingTarget(nullptr, this);
}

// Remembers the mouse angle as the zero of the turn, so the outline does not jump at the click.
// RotateMove then takes the difference to it, and RotateEnd writes the angle into the parts.
void TGPExtPolygon::RotateStart(float MouseX, float MouseY)
{
    FRotStart = float(AngleTo(FBounds, MouseX, MouseY));
    FRotAngle = 0;
    FRotated = true;
    RepaintWork();
}

void TGPExtPolygon::RotateMove(float MouseX, float MouseY)
{
    FRotAngle = float(AngleTo(FBounds, MouseX, MouseY)) - FRotStart;
    RepaintWork();
}

void TGPExtPolygon::RotateEnd(float, float)
{
    SetRotatingTarget(nullptr, RotatingOutline());
    // Uses the angle of the last RotateMove; the position handed to RotateEnd is ignored.
    Rotate(FRotAngle);
    FRotated = false;
    if (FParent && FParent->EditBox())
        FParent->EditBox()->SetEditCursor(QCursor(Qt::ArrowCursor));
    RepaintWork();
}

void TGPExtPolygon::DrawPoints(TGPGraphics *Graphics, int32_t SelPart, float Scale)
{
    if (FSelMode == esmSelOne) {
        DrawAnchors(Graphics, Scale);
    } else if (FSelMode == esmSelEdit) {
        for (size_t i = 0; i < FParts.size(); ++i)
            FParts[i]->DrawPoints(Graphics, Scale, int32_t(i) == SelPart);
        // A part's start is its point; the end of a part before a break is one of its own.
        SetSharedPen(0xFFFFFFFF, DashStyleSolid, 1 / Scale);
        const float side = 5 / Scale;
        const int32_t count = PartCount();
        for (int32_t i = 0; i < count; ++i) {
            // The modulo compares the last part with the first one. Where the next part joins, its
            // start square already marks this point.
            if (JoinsPrevious((i + 1) % count))
                continue;
            const TGPPointF end = FParts[size_t(i)]->Pe();
            Graphics->DrawRectangle(SharedPen(),
                                    TGPRectF {end.X - side / 2, end.Y - side / 2, side, side});
        }
    }
}

void TGPExtPolygon::DrawAnchors(TGPGraphics *Graphics, float Scale)
{
    // Wide white frames first and thin black ones on top of them below, so the handles stand out
    // on light and dark backgrounds. The squares come from FAnchors, so PlaceAnchors has to run
    // before this, as it does in PaintWork.
    SetSharedPen(0xFFFFFFFF, DashStyleSolid, 3 / Scale);
    for (size_t i = 1; i < 9; ++i)
        Graphics->DrawRectangle(SharedPen(), FAnchors[i]);
    SetSharedPen(0xFFFFFFFF, DashStyleSolid, 2 / Scale);
    const TGPRectF &c = FAnchors[0];
    Graphics->DrawLine(SharedPen(), c.X, c.Y, c.X + c.Width, c.Y + c.Height);
    Graphics->DrawLine(SharedPen(), c.X + c.Width, c.Y, c.X, c.Y + c.Height);
    SetSharedPen(0xFF000000, DashStyleSolid, 1 / Scale);
    for (size_t i = 1; i < 9; ++i)
        Graphics->DrawRectangle(SharedPen(), FAnchors[i]);
}

void TGPExtPolygon::DrawMovedPoint(
    TGPGraphics *Graphics, int32_t PointIdx, float X, float Y, float Scale)
{
    const int32_t count = PartCount();
    // Point numbers below count mean the start of a part, those from count up to 2 * count - 1 the
    // end of one. With 4 parts, 5 is the end of part 1.
    if (PointIdx < 0 || PointIdx >= 2 * count)
        return;
    // The editor pens are shared and keep the width of their last user, so the width is set before
    // each use.
    EditRedPen()->SetWidth(OnePixel);
    EditDashPen()->SetWidth(OnePixel);
    const TGPPointF p = GpPt(X - FCorrX, Y - FCorrY);
    // Only the parts that meet at the point follow it: a break keeps its other side.
    if (PointIdx >= count) {
        FParts[size_t(PointIdx - count)]->DrawMoveEPoint(Graphics, p);
    } else {
        // The part before the first one is the last: with 4 parts, point 0 also moves the end of
        // part 3 if the two join.
        const int32_t previous = PointIdx == 0 ? count - 1 : PointIdx - 1;
        FParts[size_t(PointIdx)]->DrawMoveSPoint(Graphics, p);
        if (JoinsPrevious(PointIdx))
            FParts[size_t(previous)]->DrawMoveEPoint(Graphics, p);
    }
    const float side = 7 / Scale;
    Graphics->DrawRectangle(EditRedPen(), p.X - side / 2, p.Y - side / 2, side, side);
}

void TGPExtPolygon::DrawMovedCtrlPoint(
    TGPGraphics *Graphics, int32_t PartIdx, int32_t PointIdx, float X, float Y, float Scale)
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return;
    EditRedPen()->SetWidth(OnePixel);
    EditDashPen()->SetWidth(OnePixel);
    FParts[size_t(PartIdx)]->DrawMoveCtrlPoint(Graphics, PointIdx, GpPt(X - FCorrX, Y - FCorrY),
                                               Scale);
}

void TGPExtPolygon::DrawMoveOrSize(TGPGraphics *Graphics, float Scale)
{
    if (!FPathData)
        return;
    EditRedPen()->SetWidth(OnePixel);
    Graphics->DrawPath(EditRedPen(), FPathData.get());
}

void TGPExtPolygon::DrawRotated(TGPGraphics *Graphics)
{
    if (!FRotated)
        return;
    // The pen is set here because DrawTurned takes the shared pen as it finds it.
    SetSharedPen(0xFFFFFFFF, DashStyleDash, 1);
    DrawTurned(Graphics, FPath.get(), FBounds, FRotAngle);
}

// ---- The whole shape: the outline model over the bounds of all outlines ----

TGPRectF TGPExtPolygons::EditBounds() const
{
    // The first outline sets the start values. Starting from zeros would pull the origin into the
    // result: outlines over X 10 to 20 and 30 to 50 must give X 10 and width 40, not X 0 and width
    // 50. Without outlines the result is an empty rectangle at the origin.
    bool first = true;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const auto &outline : FPolygons) {
        const TGPRectF b = outline->Bounds();
        if (first) {
            left = b.X;
            top = b.Y;
            right = b.X + b.Width;
            bottom = b.Y + b.Height;
            first = false;
            continue;
        }
        left = std::min(left, b.X);
        top = std::min(top, b.Y);
        right = std::max(right, b.X + b.Width);
        bottom = std::max(bottom, b.Y + b.Height);
    }
    return TGPRectF {left, top, right - left, bottom - top};
}

// Places the squares anew on each call, as the bounds follow from the outlines and change with
// them.
const std::array<TGPRectF, 9> &TGPExtPolygons::PlaceAnchors()
{
    PlaceAnchorSquares(EditBounds(), FScale, FAnchors);
    return FAnchors;
}

uint8_t TGPExtPolygons::HitAnchor(float X, float Y)
{
    // The bounds of an empty shape lie at the origin, and without this test invisible handles
    // could be hit there.
    if (FPolygons.empty())
        return NoAnchor;
    return AnchorAt(PlaceAnchors(), X, Y);
}

void TGPExtPolygons::StartMoveOrSize(uint8_t Anchor, float X, float Y)
{
    // Kept for the whole drag. EndMoveOrSize changes one outline after the other, and all of them
    // must be scaled about the same corner.
    FMoveBounds = EditBounds();
    FClickX = X;
    FClickY = Y;
    const TGPPointF ref = AnchorReference(FMoveBounds, Anchor);
    FCorrX = X - ref.X;
    FCorrY = Y - ref.Y;
    for (const auto &outline : FPolygons)
        outline->StartPreview();
}

TMoveOrSize TGPExtPolygons::CalcMoveOrSize(uint8_t Anchor, float X, float Y) const
{
    return CalcAnchorDrag(FMoveBounds, Anchor, X, Y, GpPt(FClickX, FClickY), GpPt(FCorrX, FCorrY));
}

void TGPExtPolygons::MoveOrSize(uint8_t Anchor, float X, float Y)
{
    const TMoveOrSize m = CalcMoveOrSize(Anchor, X, Y);
    // Each outline gets the same factors and the same offset, so the gaps between the outlines
    // scale along with them.
    for (const auto &outline : FPolygons)
        outline->PreviewMoveAndSize(FMoveBounds.X, FMoveBounds.Y, m);
}

void TGPExtPolygons::EndMoveOrSize(uint8_t Anchor, float X, float Y)
{
    const TMoveOrSize m = CalcMoveOrSize(Anchor, X, Y);
    for (const auto &outline : FPolygons)
        outline->ApplyMoveAndSize(FMoveBounds.X, FMoveBounds.Y, m);
}

bool TGPExtPolygons::Moving() const
{
    return std::any_of(FPolygons.begin(), FPolygons.end(),
                       [](const auto &outline) { return outline->Moving(); });
}

void TGPExtPolygons::StartRotation()
{
    SetRotatingTarget(this, nullptr);
}

void TGPExtPolygons::RotateStart(float MouseX, float MouseY)
{
    // Freezes the centre of the turn, so RotateMove, the preview and RotateEnd all use the same
    // one.
    FMoveBounds = EditBounds();
    FRotStart = float(AngleTo(FMoveBounds, MouseX, MouseY));
    FRotAngle = 0;
    FRotated = true;
    RepaintWork();
}

void TGPExtPolygons::RotateMove(float MouseX, float MouseY)
{
    if (!FRotated)
        return;
    FRotAngle = float(AngleTo(FMoveBounds, MouseX, MouseY)) - FRotStart;
    RepaintWork();
}

void TGPExtPolygons::RotateEnd(float, float)
{
    SetRotatingTarget(nullptr, nullptr);
    // The mode may end before a turn has begun; the outlines then stay as they are.
    if (FRotated) {
        const float cx = FMoveBounds.X + FMoveBounds.Width / 2;
        const float cy = FMoveBounds.Y + FMoveBounds.Height / 2;
        // The common centre is passed along, otherwise the outlines could not turn as one figure.
        for (const auto &outline : FPolygons)
            outline->Rotate(FRotAngle, cx, cy);
    }
    FRotated = false;
    SetCursorNumber(0);
    RepaintEdited();
}

void TGPExtPolygons::DrawAnchors(TGPGraphics *Graphics)
{
    if (FPolygons.empty())
        return;
    PlaceAnchors();
    for (size_t i = 1; i < 9; ++i)
        Graphics->FillRectangle(SharedWhiteBrush(), FAnchors[i]);
    SetSharedPen(0xFFFFFFFF, DashStyleSolid, 2 / FScale);
    const TGPRectF &c = FAnchors[0];
    Graphics->DrawLine(SharedPen(), c.X, c.Y, c.X + c.Width, c.Y + c.Height);
    Graphics->DrawLine(SharedPen(), c.X + c.Width, c.Y, c.X, c.Y + c.Height);
}

void TGPExtPolygons::DrawMoveOrSize(TGPGraphics *Graphics)
{
    for (const auto &outline : FPolygons)
        outline->DrawMoveOrSize(Graphics, FScale);
}

void TGPExtPolygons::DrawRotated(TGPGraphics *Graphics)
{
    if (!FRotated)
        return;
    SetSharedPen(0xFFFFFFFF, DashStyleDash, 1);
    for (const auto &outline : FPolygons)
        DrawTurned(Graphics, outline->Path(), FMoveBounds, FRotAngle);
}

bool TGPExtPolygons::HandleDragged() const
{
    // A hit handle alone is not enough: the painting switches to the preview once an outline has
    // one.
    return FHitAnchor != NoAnchor && Moving();
}

// Paints just one state at a time, chosen by selection mode and then in the order rotation,
// handles, drag preview. In the modes for one outline, a missing FCurrent leads on to the painting
// for the whole shape.
void TGPExtPolygons::PaintWork(TGPGraphics *Graphics, float Scale)
{
    if (FSelMode == esmSelNone) {
        // A negative FNewX means that no new rectangle is being drawn up.
        if (FNewX >= 0) {
            SetSharedPen(0xFFFFFFFF, DashStyleSolid, 1);
            Graphics->DrawRectangle(
                SharedPen(),
                Normalised(float(FNewX), float(FNewY), float(FMouseX), float(FMouseY)));
        }
        return;
    }
    if ((FSelMode == esmSelOne || FSelMode == esmSelEdit) && FCurrent) {
        if (RotatingOutline()) {
            RotatingOutline()->DrawRotated(Graphics);
        } else if (!HandleDragged()) {
            // Has to come before DrawPoints, which draws the squares stored in FAnchors.
            FCurrent->PlaceAnchors(Scale);
            FCurrent->DrawPoints(Graphics, FPartIdx, Scale);
            // A dragged end point goes before a support point; a negative index means that none is
            // held.
            if (FPtIdx >= 0)
                FCurrent->DrawMovedPoint(Graphics, FPtIdx, float(FMouseX), float(FMouseY), Scale);
            else if (FCtrlPtIdx >= 0)
                FCurrent->DrawMovedCtrlPoint(Graphics, FPartIdx, FCtrlPtIdx, float(FMouseX),
                                             float(FMouseY), Scale);
        } else {
            FCurrent->DrawMoveOrSize(Graphics, Scale);
        }
        return;
    }
    if (RotatingShape() == this)
        DrawRotated(Graphics);
    else if (!HandleDragged())
        DrawAnchors(Graphics);
    else
        DrawMoveOrSize(Graphics);
}

} // namespace opv
