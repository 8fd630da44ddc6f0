// Text warped into an outline between its side runs, and the inner and outer offset paths.
#include "shapes/GdiPExtDraw.h"

#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Pen.h"

#include <cmath>

namespace opv {

namespace {

// A type byte holds the kind of the point in its low bits and the marker and close flags above
// them, so a kind must be masked before it is compared.
constexpr uint8_t TypeMask = PathPointTypePathTypeMask;
constexpr uint8_t MarkerFlag = PathPointTypePathMarker;
constexpr uint8_t CloseFlag = PathPointTypeCloseSubpath;
// A dense line longer than this many units is added as its two ends: the points would only
// stand for coordinates far outside any sheet.
constexpr double MaxDenseSteps = 65536;

// Dest is emptied before Source is read, so the two must be different paths.
void CopyPath(const TGPGraphicsPath *Source, TGPGraphicsPath *Dest)
{
    Dest->Reset();
    Dest->AddPath(Source, false);
}

// The coordinate along a run (X for top and bottom, Y for left and right) and across it.
struct TRunAxis
{
    bool Vertical;
    float Along(const TGPPointF &p) const { return Vertical ? p.Y : p.X; }
    float Across(const TGPPointF &p) const { return Vertical ? p.X : p.Y; }
};

// The cross coordinate of a run at the fraction u of its extent along the axis. Beyond the last
// segment the run's end holds; a segment without extent gives its start.
float RunValueAt(const TPointFDynArray &run, float u, TRunAxis axis)
{
    const TGPPointF &p0 = run.front();
    // A run of two points is one straight line and is simply continued for u below 0 or above 1,
    // unlike the longer runs, which hold their last value.
    if (run.size() == 2)
        return axis.Across(p0) + (axis.Across(run[1]) - axis.Across(p0)) * u;
    // The extent keeps its sign. For a run that goes towards smaller coordinates both parts of the
    // fraction are negative, so the fractions still rise from 0 to 1.
    const float extent = axis.Along(run.back()) - axis.Along(p0);
    for (size_t i = 1; i < run.size(); ++i) {
        const float end = (axis.Along(run[i]) - axis.Along(p0)) / extent;
        if (u <= end) {
            const float begin = (axis.Along(run[i - 1]) - axis.Along(p0)) / extent;
            const float width = end - begin;
            // Two neighbouring points with the same coordinate along the axis have no width; the
            // check avoids dividing by zero.
            const float t = width != 0 ? (u - begin) / width : 0;
            return axis.Across(run[i - 1]) + (axis.Across(run[i]) - axis.Across(run[i - 1])) * t;
        }
    }
    return axis.Across(run.back());
}

// Guards RunValueAt, which reads the first and last point without asking and divides by the extent
// between them. A NaN or infinite coordinate along the axis at either end makes the extent not
// finite and is turned down too.
bool RunUsable(const TPointFDynArray &run, TRunAxis axis)
{
    if (run.size() < 2)
        return false;
    const float extent = axis.Along(run.back()) - axis.Along(run.front());
    return extent != 0 && std::isfinite(extent);
}

// Maps every point of Source section by section into Dest.
void WarpSections(const TGPGraphicsPath *Source,
                  TGPGraphicsPath *Dest,
                  const std::function<TGPPointF(const TGPPointF &)> &Map)
{
    // Source is still read through references after this reset, so Dest must not be the same path.
    Dest->Reset();
    const std::vector<TGPPointF> &points = Source->PathPoints();
    const std::vector<uint8_t> &types = Source->PathTypes();
    size_t first = 0;
    while (first < points.size()) {
        // A section ends with the point that carries a marker, or with the last point of the path.
        // With eight points and a marker on point 3, the sections are 0 to 3 and 4 to 7.
        size_t last = first;
        while (last + 1 < points.size() && !(types[last] & MarkerFlag))
            ++last;
        std::vector<uint8_t> sectionTypes(types.begin() + long(first),
                                          types.begin() + long(last) + 1);
        // A marker may stand in the middle of a figure, and the next section then begins with a
        // line or curve point. Its kind is changed to a start, as a path has to begin with one;
        // the flags of the byte are kept.
        sectionTypes.front() = uint8_t((sectionTypes.front() & ~TypeMask) | PathPointTypeStart);
        TGPGraphicsPath section(points.data() + first, sectionTypes.data(),
                                int32_t(last - first + 1), Source->PathFillMode());
        // The map is not linear in general, so moving the control points of a curve would not give
        // the mapped curve. The curves become short lines first and their points are mapped one by
        // one.
        section.Flatten(nullptr, 0.05f);
        const std::vector<TGPPointF> &flat = section.PathPoints();
        const std::vector<uint8_t> &flatTypes = section.PathTypes();
        size_t start = 0;
        // Each turn takes one figure of the flattened section, from its start point up to the
        // point before the next start.
        while (start < flat.size()) {
            size_t end = start;
            while (end + 1 < flat.size() && (flatTypes[end + 1] & TypeMask) != PathPointTypeStart)
                ++end;
            std::vector<TGPPointF> mapped;
            mapped.reserve(end - start + 1);
            for (size_t i = start; i <= end; ++i)
                mapped.push_back(Map(flat[i]));
            // Without a new figure, AddLines would join these points to the end of the previous
            // figure.
            Dest->StartFigure();
            // A figure with a single point is kept as a line of no length.
            if (mapped.size() > 1)
                Dest->AddLines(mapped.data(), int32_t(mapped.size()));
            else
                Dest->AddLine(mapped.front(), mapped.front());
            if (flatTypes[end] & CloseFlag)
                Dest->CloseFigure();
            start = end + 1;
        }
        // Every section gets its marker back, the last one too even if Source had none there. A
        // second warp over the result therefore finds the same sections, which DeformPath needs
        // when it warps in both directions.
        Dest->SetMarker();
        first = last + 1;
    }
}

} // namespace

// Flattens a copy, so Path stays as it is. The points of all figures end up in one list without
// their types, which suits the side runs because they are read as one line.
void PathToPoints(const TGPGraphicsPath *Path, TPointFDynArray &Points)
{
    TGPGraphicsPath copy(Path);
    copy.Flatten(nullptr, 0.05f);
    Points = copy.PathPoints();
}

// Places points one unit apart along X, or along Y for an upright line, so that a warp can bend
// what was straight. From (10, 0) to (6, 8) the distance is 4 and the slope 2, which gives (10,
// 0), (9, 2), (8, 4), (7, 6), (6, 8). The points stop at the last whole step. Coordinates that are
// not finite add nothing.
void AddDenseLine(TGPGraphicsPath *Path, float X1, float Y1, float X2, float Y2)
{
    if (!std::isfinite(X1) || !std::isfinite(Y1) || !std::isfinite(X2) || !std::isfinite(Y2))
        return;
    const bool upright = X2 == X1;
    const double distance = upright ? std::fabs(double(Y2) - Y1) : std::fabs(double(X2) - X1);
    const double steps = std::floor(distance);
    if (steps > MaxDenseSteps) {
        Path->AddLine(X1, Y1, X2, Y2);
        return;
    }
    // The limit above keeps this cast in range and the list at 65537 points or fewer.
    const int32_t count = int32_t(steps) + 1;
    std::vector<TGPPointF> points;
    points.reserve(size_t(count));
    if (upright) {
        const double direction = Y2 >= Y1 ? 1 : -1;
        for (int32_t k = 0; k < count; ++k)
            points.push_back(GpPt(X1, Y1 + direction * k));
    } else {
        const double direction = X2 >= X1 ? 1 : -1;
        // The slope is the change of Y per unit of distance, not per unit of X. The distance is
        // positive, so the same slope serves lines to the left and to the right.
        const double slope = (double(Y2) - Y1) / distance;
        for (int32_t k = 0; k < count; ++k)
            points.push_back(GpPt(X1 + direction * k, Y1 + slope * k));
    }
    // A distance below one unit leaves just the starting point.
    if (points.size() == 1)
        Path->AddLine(points.front(), points.front());
    else
        Path->AddLines(points.data(), int32_t(points.size()));
}

// Closed adds the edge back to the first point, but does not close the figure; that is left to the
// caller. Two points get no way back, as it would repeat the same line, and fewer than two add
// nothing.
void AddDensePolyline(TGPGraphicsPath *Path, const TGPPointF *Points, int32_t Count, bool Closed)
{
    for (int32_t i = 0; i + 1 < Count; ++i)
        AddDenseLine(Path, Points[i].X, Points[i].Y, Points[i + 1].X, Points[i + 1].Y);
    if (Closed && Count > 2)
        AddDenseLine(Path, Points[Count - 1].X, Points[Count - 1].Y, Points[0].X, Points[0].Y);
}

// Rebuilds the path with dense straight lines while keeping its figures, closings and markers,
// because WarpSections can bend a line only where it has points. Work is emptied first and must
// not be SourcePath.
void DensifyPath(const TGPGraphicsPath *SourcePath, TGPGraphicsPath *Work)
{
    Work->Reset();
    TGPGraphicsPathIterator subpaths(SourcePath);
    const std::vector<TGPPointF> &points = SourcePath->PathPoints();
    const std::vector<uint8_t> &types = SourcePath->PathTypes();
    int32_t subStart = 0, subEnd = 0;
    bool closed = false;
    while (subpaths.NextSubpath(subStart, subEnd, closed) > 0) {
        TGPPointF figureStart = points[size_t(subStart)];
        uint8_t runType = 0;
        int32_t runStart = 0, runEnd = 0;
        // A figure of one point has no run of lines or curves to walk through, so it is added as a
        // line of no length right here.
        if (subEnd == subStart) {
            Work->StartFigure();
            Work->AddLine(figureStart, figureStart);
            continue;
        }
        while (subpaths.NextPathType(runType, runStart, runEnd) > 0) {
            // Just the first run opens a figure. Later runs of the same figure carry on from it,
            // so lines and curves stay joined.
            if (runStart == subStart)
                Work->StartFigure();
            const TGPPointF *run = points.data() + runStart;
            const int32_t count = runEnd - runStart + 1;
            // Curves go over unchanged, since WarpSections flattens them into short lines anyway.
            if (runType == PathPointTypeBezier)
                Work->AddBeziers(run, count);
            else
                AddDensePolyline(Work, run, count, false);
            const uint8_t lastType = types[size_t(runEnd)];
            // The edge that CloseFigure draws has no points in between and would stay straight in
            // the warp. It is therefore added as a dense line first, unless the figure already
            // ends where it started.
            if (lastType & CloseFlag) {
                const TGPPointF &end = points[size_t(runEnd)];
                if (end.X != figureStart.X || end.Y != figureStart.Y)
                    AddDenseLine(Work, end.X, end.Y, figureStart.X, figureStart.Y);
                Work->CloseFigure();
            }
            // The markers decide how WarpSections cuts the path, so they have to survive this
            // step.
            if (lastType & MarkerFlag)
                Work->SetMarker();
        }
    }
}

// Fits R between two runs that must both go from left to right. X comes from the straight lines
// joining the run ends, Y from the runs themselves. With R at 0, 0 sized 100 by 50, Top (0, 0),
// (50, 20), (100, 0) and Bottom (0, 50), (100, 50), the point (50, 25) has u = v = 0.5, yT = 20
// and yB = 50, and lands on (50, 35).
bool WarpHorz(const TGPRectF &R,
              const TGPGraphicsPath *Source,
              TGPGraphicsPath *Dest,
              const TPointFDynArray &Top,
              const TPointFDynArray &Bottom)
{
    const TRunAxis axis {false};
    // Both sizes of R and the extents of the runs are divisors later on. If one of them is
    // unusable, Dest gets Source as it is and the result is false.
    if (R.Width == 0 || R.Height == 0 || !RunUsable(Top, axis) || !RunUsable(Bottom, axis)) {
        CopyPath(Source, Dest);
        return false;
    }
    const TGPPointF t0 = Top.front(), tn = Top.back(), b0 = Bottom.front(), bn = Bottom.back();
    WarpSections(Source, Dest, [&](const TGPPointF &p) {
        const float u = (p.X - R.X) / R.Width;
        const float v = (p.Y - R.Y) / R.Height;
        const float xL = t0.X + (b0.X - t0.X) * v;
        const float xR = tn.X + (bn.X - tn.X) * v;
        const float yT = RunValueAt(Top, u, axis);
        const float yB = RunValueAt(Bottom, u, axis);
        return TGPPointF {xL + (xR - xL) * u, yT + (yB - yT) * v};
    });
    return true;
}

// The counterpart of WarpHorz with the axes exchanged: Left and Right must both go from top to
// bottom, X comes from the runs at the height v, and Y from the straight lines joining their upper
// and their lower ends.
bool WarpVert(const TGPRectF &R,
              const TGPGraphicsPath *Source,
              TGPGraphicsPath *Dest,
              const TPointFDynArray &Left,
              const TPointFDynArray &Right)
{
    const TRunAxis axis {true};
    if (R.Width == 0 || R.Height == 0 || !RunUsable(Left, axis) || !RunUsable(Right, axis)) {
        CopyPath(Source, Dest);
        return false;
    }
    const TGPPointF l0 = Left.front(), ln = Left.back(), r0 = Right.front(), rn = Right.back();
    WarpSections(Source, Dest, [&](const TGPPointF &p) {
        const float u = (p.X - R.X) / R.Width;
        const float v = (p.Y - R.Y) / R.Height;
        const float yT = l0.Y + (r0.Y - l0.Y) * u;
        const float yB = ln.Y + (rn.Y - ln.Y) * u;
        const float xL = RunValueAt(Left, v, axis);
        const float xR = RunValueAt(Right, v, axis);
        return TGPPointF {xL + (xR - xL) * u, yT + (yB - yT) * v};
    });
    return true;
}

// The edge is built in a path of its own and then appended, so whatever Target already holds is
// kept.
void AppendOffsetEdge(const TGPGraphicsPath *Path, TGPGraphicsPath *Target, float Space, bool Inner)
{
    TGPGraphicsPath edge(FillModeAlternate);
    if (Inner)
        OffsetPathInner(Path, &edge, false, Space);
    else
        OffsetPathOuter(Path, &edge, false, Space);
    Target->AddPath(&edge, false);
}

// ---- The outline's side runs and warp ----

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::SidePath(const TIntegerDynArray &Parts,
                                                         const TGPRectF &OutRect) const
{
    // Parts are joined in the order of the list into one connected run. An index outside the part
    // list is skipped, and a list without a valid index adds no part, so the run ends up unusable
    // for the warps. MovePathTo comes last so that it handles the whole run at once, not each part
    // by itself.
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    for (int32_t index : Parts)
        if (index >= 0 && index < PartCount())
            path->AddPath(FParts[size_t(index)]->Path(), true);
    MovePathTo(path.get(), OutRect);
    return path;
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetTLPath(const TGPRectF &OutRect) const
{
    return SidePath(FTLParts, OutRect);
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetRLPath(const TGPRectF &OutRect) const
{
    return SidePath(FRLParts, OutRect);
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetBLPath(const TGPRectF &OutRect) const
{
    return SidePath(FBLParts, OutRect);
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetLLPath(const TGPRectF &OutRect) const
{
    return SidePath(FLLParts, OutRect);
}

// The top and right runs are used in their stored direction; the two opposite ones are reversed to
// match them.
void TGPExtPolygon::GetTopPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const
{
    PathToPoints(GetTLPath(OutRect).get(), Points);
}

void TGPExtPolygon::GetRightPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const
{
    PathToPoints(GetRLPath(OutRect).get(), Points);
}

// WarpHorz pairs the first point of Top with the first of Bottom as the left side, so both runs
// need the same direction. Without the reversal the sides would cross over and the text would be
// twisted.
void TGPExtPolygon::GetBottomPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const
{
    std::unique_ptr<TGPGraphicsPath> path = GetBLPath(OutRect);
    path->Reverse();
    PathToPoints(path.get(), Points);
}

// Reversed for the same reason as the bottom run: WarpVert takes the first points of Left and
// Right as the upper ends.
void TGPExtPolygon::GetLeftPoints(const TGPRectF &OutRect, TPointFDynArray &Points) const
{
    std::unique_ptr<TGPGraphicsPath> path = GetLLPath(OutRect);
    path->Reverse();
    PathToPoints(path.get(), Points);
}

// Returns true when OutPath holds a warped path. With false it still holds a usable, unwarped one,
// so a caller may draw it either way. OutPath must be a different path from SourcePath.
bool TGPExtPolygon::DeformPath(const TGPRectF &OutRect,
                               const TGPGraphicsPath *SourcePath,
                               TGPGraphicsPath *OutPath) const
{
    if (FDeformKind != edkHorz && FDeformKind != edkVert && FDeformKind != edkBoth) {
        CopyPath(SourcePath, OutPath);
        return false;
    }
    TGPGraphicsPath work(FillModeAlternate);
    DensifyPath(SourcePath, &work);
    TPointFDynArray first, second;
    switch (FDeformKind) {
    case edkHorz:
        GetTopPoints(OutRect, first);
        GetBottomPoints(OutRect, second);
        // If the runs are unusable, WarpHorz copies the path it was given, so OutPath then holds
        // the dense path rather than SourcePath itself. The same goes for the vertical case.
        return WarpHorz(OutRect, &work, OutPath, first, second);
    case edkVert:
        GetLeftPoints(OutRect, first);
        GetRightPoints(OutRect, second);
        return WarpVert(OutRect, &work, OutPath, first, second);
    // Warps between left and right first and feeds the result to the warp between top and bottom.
    // Both passes measure their fractions against the same OutRect.
    default: {
        TGPGraphicsPath between(FillModeAlternate);
        GetLeftPoints(OutRect, first);
        GetRightPoints(OutRect, second);
        if (!WarpVert(OutRect, &work, &between, first, second)) {
            CopyPath(SourcePath, OutPath);
            return false;
        }
        GetTopPoints(OutRect, first);
        GetBottomPoints(OutRect, second);
        // A failed second pass has copied the half-warped path into OutPath. It is replaced by the
        // source, so that the text is either warped both ways or not at all.
        if (!WarpHorz(OutRect, &between, OutPath, first, second)) {
            CopyPath(SourcePath, OutPath);
            return false;
        }
        return true;
    }
    }
}

std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::ClosedPathIn(const TGPRectF &OutRect) const
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    AddPath(path.get(), OutRect);
    return path;
}

// The edge is appended to InnerPath, which is not emptied here. The temporary outline lives until
// the end of the statement, long enough for the call that reads it.
void TGPExtPolygon::GetInnerPath(TGPGraphicsPath *InnerPath,
                                 const TGPRectF &OutRect,
                                 float Space) const
{
    AppendOffsetEdge(ClosedPathIn(OutRect).get(), InnerPath, Space, true);
}

void TGPExtPolygon::GetOuterPath(TGPGraphicsPath *OuterPath,
                                 const TGPRectF &OutRect,
                                 float Space) const
{
    AppendOffsetEdge(ClosedPathIn(OutRect).get(), OuterPath, Space, false);
}

} // namespace opv
