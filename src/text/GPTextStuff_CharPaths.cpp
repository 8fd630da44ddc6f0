/*
 * Keeps a text as a list of characters, each owning a copy of its outline with an upright box, an
 * angle and a reference centre. Text paths enter through a marker iterator, one part per
 * character, and the new-line flag set on that way later decides which neighbours the glow joins
 * and where GetLineRects starts a new rectangle. For the glow, ScanHull samples a flattened
 * outline into column and row runs, BuildGlowArea turns these into overlapping rectangles, and
 * DrawGlowChars fills them into a bitmap, blurs it and draws it. Overlapping shapes unite only
 * under winding fill, so the paths collected here are set to that mode.
 */
#include "text/GPTextStuff_CharPaths.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"
#include "graphics/GPBmpStuff.h"
#include "graphics/GdiPEffects.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

namespace {

constexpr uint8_t CharPathsTypeMask = PathPointTypePathTypeMask;
constexpr uint8_t CharPathsClose = PathPointTypeCloseSubpath;
// A glow bitmap never holds more pixels than this (a quarter of Qt's image limit), nor a side
// longer than a painter takes; a larger box is drawn coarser.
constexpr double CharPathsMaxGlowPixels = 64.0 * 1024 * 1024;
constexpr double CharPathsMaxGlowSide = 32767;
// The blur passes grow with the glow's thickness; a stored thickness cannot make them endless.
constexpr int32_t CharPathsMaxBlurPasses = 64;

TGPRectF CharPathsBounds(const TGPGraphicsPath &Path)
{
    // GetBounds is not const in the wrapper, hence the cast; the zeros stand as an empty box if
    // the call writes nothing.
    TGPRectF bounds {0, 0, 0, 0};
    const_cast<TGPGraphicsPath &>(Path).GetBounds(bounds);
    return bounds;
}

TGPPointF CharPathsRectCenter(const TGPRectF &R)
{
    return TGPPointF {R.X + R.Width / 2, R.Y + R.Height / 2};
}

struct TCharPathsFigure
{
    std::vector<TGPPointF> Pts;
    bool Closed = false;
};

// The figures of a flattened path as point lists.
std::vector<TCharPathsFigure> CharPathsFigures(const TGPGraphicsPath &Flat)
{
    std::vector<TCharPathsFigure> figures;
    const auto &points = Flat.PathPoints();
    const auto &types = Flat.PathTypes();
    for (size_t i = 0; i < points.size(); ++i) {
        // The second test opens a figure even if the first point is not marked as a start, so that
        // back() below has an element to return.
        if ((types[i] & CharPathsTypeMask) == PathPointTypeStart || figures.empty())
            figures.emplace_back();
        figures.back().Pts.push_back(points[i]);
        // The close mark is a flag bit beside the point type, which is why the type test above
        // masks the byte and this one does not compare it whole.
        if (types[i] & CharPathsClose)
            figures.back().Closed = true;
    }
    return figures;
}

// Calls Visit(a, b) for every segment, the closing one of a closed figure included.
template<typename TVisit>
void CharPathsSegments(const std::vector<TCharPathsFigure> &Figures, TVisit Visit)
{
    for (const TCharPathsFigure &figure : Figures) {
        const size_t n = figure.Pts.size();
        // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for a figure without
        // points.
        for (size_t i = 0; i + 1 < n; ++i)
            Visit(figure.Pts[i], figure.Pts[i + 1]);
        if (figure.Closed && n > 1)
            Visit(figure.Pts[n - 1], figure.Pts[0]);
    }
}

// The smallest and largest crossing of the figures with the vertical line x = Value (their y),
// or with the horizontal line y = Value (their x); false when no segment counts.
bool CharPathsScan(const std::vector<TCharPathsFigure> &Figures,
                   float Value,
                   bool Column,
                   float &Low,
                   float &High)
{
    bool found = false;
    CharPathsSegments(Figures, [&](const TGPPointF &a, const TGPPointF &b) {
        const float a0 = Column ? a.X : a.Y, b0 = Column ? b.X : b.Y;
        const float a1 = Column ? a.Y : a.X, b1 = Column ? b.Y : b.X;
        // The range is half open, so a corner shared by two segments that run on in the same
        // direction counts once, and a segment parallel to the scan line never counts. That also
        // keeps b0 - a0 below from being zero. A scan exactly at the largest coordinate finds
        // nothing.
        if (!((a0 <= Value && Value < b0) || (b0 <= Value && Value < a0)))
            return;
        // Linear interpolation along the segment: from (0, 0) to (10, 20), the column x = 5 gives
        // 0 + 20 * 5 / 10 = 10.
        const float v = a1 + (b1 - a1) * (Value - a0) / (b0 - a0);
        Low = found ? std::min(Low, v) : v;
        High = found ? std::max(High, v) : v;
        found = true;
    });
    return found;
}

// A quadrilateral turned the way AddRectangle turns its rectangles, so that winding filling
// unites them instead of cancelling.
void CharPathsAddQuad(TGPGraphicsPath &Area, std::array<TGPPointF, 4> Quad)
{
    // Shoelace sum, twice the signed area. With y pointing down, the corners (0,0), (10,0),
    // (10,10), (0,10) give +200, the direction wanted here.
    double area = 0;
    for (size_t i = 0; i < 4; ++i) {
        const TGPPointF &p = Quad[i];
        const TGPPointF &q = Quad[(i + 1) % 4];
        area += double(p.X) * q.Y - double(q.X) * p.Y;
    }
    // A quad without net area, such as one between two hulls that meet in the same edge, adds
    // nothing to the fill and is left out.
    if (area == 0)
        return;
    // The bridge (10,0), (10,20), (15,20), (15,0), listed in the order BuildGlowArea uses, sums to
    // -200 and is reversed. Left as it is, its winding of -1 could cancel the +1 of a rectangle it
    // overlaps and leave a hole.
    if (area < 0)
        std::reverse(Quad.begin(), Quad.end());
    Area.AddPolygon(Quad.data(), 4);
}

} // namespace

int32_t MultiColorIndex(int32_t Index, int32_t Count, bool Oszilierend)
{
    // Also guards the divisions below: a count of 0 would divide by zero in the plain cycle, and a
    // count of 1 would make the swinging period 0.
    if (Count <= 1)
        return 0;
    if (!Oszilierend)
        return Index % Count;
    // Both end colours appear once per swing, so three colours repeat every 4 letters: index 3 has
    // phase 3 and gives 4 - 3 = 1, index 4 starts again at 0. Index must not be negative, since %
    // would keep its sign.
    const int32_t period = 2 * (Count - 1);
    const int32_t phase = Index % period;
    return phase < Count ? phase : period - phase;
}

// ---------------------------------------------------------------------------------------------
// One character

TGPTextCharInfo::TGPTextCharInfo(const TGPGraphicsPath &Path)
    : FCharPath(std::make_unique<TGPGraphicsPath>(&Path))
{
    FCharPath->SetFillMode(FillModeWinding);
    FCharRect = CharPathsBounds(*FCharPath);
    FCenter = CharPathsRectCenter(FCharRect);
}

// AddTwistedFigures relies on Path being changed in place, as it appends the same object to its
// result afterwards. The box is measured before the turn and then only shifted, so it keeps the
// size of the upright character.
TGPTextCharInfo::TGPTextCharInfo(TGPGraphicsPath &Path, float Rotate, const TGPPointF &Offset)
{
    FCharRect = CharPathsBounds(Path);
    // The angle is negated because RotateAt turns clockwise for positive values; a positive Rotate
    // therefore turns the character counter-clockwise. The shift comes after the turn, so the
    // offset itself is not turned.
    if (Rotate != 0)
        Path.RotateAt(-Rotate, CharPathsRectCenter(FCharRect));
    Path.Translate(Offset.X, Offset.Y);
    FCharRect.X += Offset.X;
    FCharRect.Y += Offset.Y;
    FCenter = CharPathsRectCenter(FCharRect);
    FRotate = Rotate;
    FCharPath = std::make_unique<TGPGraphicsPath>(&Path);
    FCharPath->SetFillMode(FillModeWinding);
}

TGPTextCharInfo::TGPTextCharInfo(const TGPGraphicsPath &Path,
                                 const TGPPointF &Center,
                                 float Rotate,
                                 const TGPRectF &LineRect)
    : FCharPath(std::make_unique<TGPGraphicsPath>(&Path))
{
    FCharPath->SetFillMode(FillModeWinding);
    // Only the horizontal extent comes from the glyph. With the line's top and height, characters
    // of one line share the same centre height, so an "a" and a "g" keep their common baseline
    // when placed by their centres.
    const TGPRectF bounds = CharPathsBounds(*FCharPath);
    FCharRect = TGPRectF {bounds.X, LineRect.Y, bounds.Width, LineRect.Height};
    FCenter = CharPathsRectCenter(FCharRect);
    MoveAndRotate(Center, Rotate);
}

TGPTextCharInfo::TGPTextCharInfo(const TGPGraphicsPath &Path, const TGPRectF &Bounds)
    : FCharPath(std::make_unique<TGPGraphicsPath>(&Path))
    , FCharRect(Bounds)
    , FCenter(CharPathsRectCenter(Bounds))
{
    FCharPath->SetFillMode(FillModeWinding);
}

// Defined here, where the path header is included, because destroying the owned path needs its
// complete type.
TGPTextCharInfo::~TGPTextCharInfo() = default;

// The shift is measured from FCenter, which is not updated, so the outline must still lie at its
// straight-text place: a second call would add its shift to the first one. Afterwards HalfWidth no
// longer gives half the width, as the box has moved and FCenter has not.
void TGPTextCharInfo::MoveAndRotate(const TGPPointF &CharPos, float Angle)
{
    FCharPath->Translate(CharPos.X - FCenter.X, CharPos.Y - FCenter.Y);
    // The outline is turned after the shift, when its reference centre lies on CharPos, so that
    // this point stays fixed. The box is only recentred and stays upright.
    if (Angle != 0)
        FCharPath->RotateAt(-Angle, CharPos);
    FCharRect.X = CharPos.X - FCharRect.Width / 2;
    FCharRect.Y = CharPos.Y - FCharRect.Height / 2;
    FRotate = Angle;
}

// Samples the outline at one-unit steps, vertically into Columns and horizontally into Rows, and
// merges neighbouring samples with exactly equal extents into one run. Each sample spans from the
// first to the last crossing, so counters and gaps between them are covered. Thickness only insets
// the rows; growing the hull is left to the caller.
void TGPTextCharInfo::ScanHull(float Thickness,
                               std::vector<THullRun> &Columns,
                               std::vector<TRowRun> &Rows,
                               TGPPointF &Ptl,
                               TGPPointF &Pbl,
                               TGPPointF &Ptr,
                               TGPPointF &Pbr) const
{
    TGPGraphicsPath flat(FCharPath.get());
    // The scan knows straight segments only, so curves must be flattened first, here to within a
    // quarter of a unit.
    flat.Flatten(nullptr, 0.25f);
    const TGPRectF r = CharPathsBounds(flat);
    const std::vector<TCharPathsFigure> figures = CharPathsFigures(flat);
    // Fallback for an outline that no column crosses: all four corners fall on the top left of its
    // bounds.
    Ptl = Pbl = Ptr = Pbr = TGPPointF {r.X, r.Y};
    bool first = true;
    bool inRun = false;
    float runStart = 0, runLow = 0, runHigh = 0;
    auto closeRun = [&](float x) {
        if (!inRun)
            return;
        inRun = false;
        Columns.push_back(THullRun {runStart, x, runLow, runHigh});
        // The first run sets all four corners; later ones replace a corner only when they reach
        // further up or down.
        if (first) {
            Ptl = TGPPointF {runStart, runLow};
            Pbl = TGPPointF {runStart, runHigh};
            Ptr = TGPPointF {x, runLow};
            Pbr = TGPPointF {x, runHigh};
            first = false;
            return;
        }
        // Strict here but with equality for the right corners below, so ties go to the leftmost
        // run on the left and to the rightmost on the right. Run tops of 5, 2, 2 and 7 put Ptl at
        // the start of the second run and Ptr at the end of the third.
        if (runLow < Ptl.Y)
            Ptl = TGPPointF {runStart, runLow};
        if (runHigh > Pbl.Y)
            Pbl = TGPPointF {runStart, runHigh};
        if (runLow <= Ptr.Y)
            Ptr = TGPPointF {x, runLow};
        if (runHigh >= Pbr.Y)
            Pbr = TGPPointF {x, runHigh};
    };
    const double right = double(r.X) + r.Width;
    // Stepped by index, so that a huge or non-finite box ends the scan instead of spinning.
    const int64_t columns = std::isfinite(r.Width) ? int64_t(std::min(1.0e6, double(r.Width))) : 0;
    for (int64_t i = 0; i <= columns; ++i) {
        const float x = float(double(r.X) + double(i));
        float low = 0, high = 0;
        if (!CharPathsScan(figures, x, true, low, high)) {
            closeRun(x);
            continue;
        }
        // An unchanged sample just lengthens the open run: a rectangle from x = 0 to 10 yields a
        // single run, closed at x = 10, where the half-open test finds no crossing.
        if (inRun && low == runLow && high == runHigh)
            continue;
        closeRun(x);
        inRun = true;
        runStart = x;
        runLow = low;
        runHigh = high;
    }
    // Closes a run still open after the last whole step at the true edge: with a width of 10.5 the
    // last sample is at 10 and the run ends at 10.5.
    closeRun(float(right));
    // Rows leave out a band of Thickness at top and bottom: height 20 with thickness 3 scans from
    // 3 to 17. A glyph that is at least one unit too short for both bands gets no rows, since the
    // loop then starts above its limit.
    const int64_t rows = std::isfinite(r.Height)
        ? int64_t(std::min(1.0e6, double(r.Height) - 2.0 * Thickness))
        : -1;
    bool rowRun = false;
    float rowStart = 0, rowLow = 0, rowHigh = 0;
    for (int64_t i = 0; i <= rows; ++i) {
        const float y = float(double(r.Y) + Thickness + double(i));
        float low = 0, high = 0;
        const bool found = CharPathsScan(figures, y, false, low, high);
        if (rowRun && found && low == rowLow && high == rowHigh)
            continue;
        if (rowRun)
            Rows.push_back(TRowRun {rowStart, y, rowLow, rowHigh});
        rowRun = found;
        rowStart = y;
        rowLow = low;
        rowHigh = high;
    }
    // The last run ends at the lower inset, matching the start of the scan at the upper one.
    if (rowRun)
        Rows.push_back(
            TRowRun {rowStart, float(double(r.Y) + r.Height - Thickness), rowLow, rowHigh});
}

void TGPTextCharInfo::AddOversized(TGPGraphicsPath &Area,
                                   float Thickness,
                                   TGPPointF &Ptl,
                                   TGPPointF &Pbl,
                                   TGPPointF &Ptr,
                                   TGPPointF &Pbr) const
{
    std::vector<THullRun> columns;
    std::vector<TRowRun> rows;
    ScanHull(Thickness, columns, rows, Ptl, Pbl, Ptr, Pbr);
    const float t = Thickness;
    // Columns grow on all four sides: a run from x = 4 to 6 and y = 10 to 30 with t = 3 becomes x
    // = 1 to 9 and y = 7 to 33.
    for (const THullRun &c : columns)
        Area.AddRectangle(
            TGPRectF {c.X0 - t, c.Top - t, c.X1 - c.X0 + 2 * t, c.Bottom - c.Top + 2 * t});
    // Rows fill the hollows columns leave open, such as the space above and below the bar of an H,
    // and are not grown. They overlap the columns, so Area must use winding fill.
    for (const TRowRun &row : rows)
        Area.AddRectangle(TGPRectF {row.Left, row.Y0, row.Right - row.Left, row.Y1 - row.Y0});
}

void TGPTextCharInfo::AddBoundsPath(TGPGraphicsPath &BoundsPath,
                                    float Thickness,
                                    TGPPointF &Ptl,
                                    TGPPointF &Pbl,
                                    TGPPointF &Ptr,
                                    TGPPointF &Pbr) const
{
    std::vector<THullRun> columns;
    std::vector<TRowRun> rows;
    ScanHull(Thickness, columns, rows, Ptl, Pbl, Ptr, Pbr);
    TGPGraphicsPath hull(FillModeWinding);
    for (const THullRun &c : columns)
        hull.AddRectangle(TGPRectF {c.X0, c.Top, c.X1 - c.X0, c.Bottom - c.Top});
    for (const TRowRun &row : rows)
        hull.AddRectangle(TGPRectF {row.Left, row.Y0, row.Right - row.Left, row.Y1 - row.Y0});
    // Replaces the many overlapping rectangles by their common outline before they are appended,
    // so BoundsPath receives no inner edges.
    hull.Outline(nullptr, 0.25f);
    BoundsPath.AddPath(&hull, false);
}

void TGPTextCharInfo::AddOversized(TMyGraphics &Graphics, ARGB Color, float Thickness) const
{
    DrawSoftOutline(Graphics, *FCharPath, Color, Thickness, 0.2f * Thickness, true);
}

void TGPTextCharInfo::DrawOversized(TMyGraphics &Graphics, ARGB Color, float Thickness) const
{
    // Both sizes are divisors below; the negated form also turns away NaN, which a test for <= 0
    // would let through.
    if (!(FCharRect.Width > 0) || !(FCharRect.Height > 0))
        return;
    TGPGraphicsPath grown(FCharPath.get());
    TGPMatrix matrix;
    // Each call is prepended, so a point meets them in reverse: centre to origin, scale, back
    // again. A width of 20 with thickness 4 scales by 1.2 to 24, which is half the thickness on
    // either side when the outline is centred on FCenter.
    matrix.Translate(FCenter.X, FCenter.Y);
    matrix.Scale((Thickness + FCharRect.Width) / FCharRect.Width,
                 (Thickness + FCharRect.Height) / FCharRect.Height);
    matrix.Translate(-FCenter.X, -FCenter.Y);
    grown.Transform(&matrix);
    TGPSolidBrush brush(Color);
    Graphics.FillPath(&brush, &grown);
}

// ---------------------------------------------------------------------------------------------
// The list

TGPTextCharPaths::TGPTextCharPaths() = default;

TGPTextCharPaths::TGPTextCharPaths(const TGPGraphicsPath &TextPath)
{
    AddFigures(TextPath);
}

TGPTextCharPaths::TGPTextCharPaths(const TGPGraphicsPath &TextPath,
                                   bool Rotate,
                                   bool Offset,
                                   const std::vector<float> &Rotates,
                                   const TPointFDynArray &Offsets,
                                   TGPGraphicsPath &RotPath)
{
    AddTwistedFigures(TextPath, Rotate, Offset, Rotates, Offsets, RotPath);
}

TGPTextCharPaths::TGPTextCharPaths(const TGPGraphicsPath &Path,
                                   const QString &Text,
                                   const TGPFontFamily &Family,
                                   float Size,
                                   int32_t Style,
                                   bool RotateChars,
                                   TAlignment Alignment)
{
    LayoutOnPath(Path, Text, Family, Size, Style, RotateChars, Alignment);
}

TGPTextCharPaths::~TGPTextCharPaths() = default;

void TGPTextCharPaths::SetCount(int32_t Value)
{
    // The list can only shrink: resizing it upwards would add null pointers, which the loops over
    // FChars dereference.
    if (Value < 0)
        FChars.clear();
    else if (Value < Count())
        FChars.resize(size_t(Value));
}

void TGPTextCharPaths::AddCharPath(const TGPGraphicsPath &CharPath,
                                   const TGPPointF &CharPos,
                                   float Angle,
                                   const TGPRectF &LineRect)
{
    FChars.push_back(std::make_unique<TGPTextCharInfo>(CharPath, CharPos, Angle, LineRect));
}

void TGPTextCharPaths::AddFigures(const TGPGraphicsPath &TextPath)
{
    TGPGraphicsPath unused;
    AddTwistedFigures(TextPath, false, false, {}, {}, unused);
}

void TGPTextCharPaths::AddTwistedFigures(const TGPGraphicsPath &TextPath,
                                         bool Rotate,
                                         bool Offset,
                                         const std::vector<float> &Rotates,
                                         const TPointFDynArray &Offsets,
                                         TGPGraphicsPath &RotPath)
{
    // RotPath must not be the same object as TextPath, which is read only after this reset. Reset
    // also returns a path to alternate fill, so the winding mode has to be set again after it.
    RotPath.Reset();
    RotPath.SetFillMode(FillModeWinding);
    const TGPRectF whole = CharPathsBounds(TextPath);
    // Starting from the top left of the whole text, the first character may or may not be flagged
    // as a new line, depending on its height. Both users of the flag tolerate either.
    float previousCenterX = whole.X;
    float previousBottom = whole.Y;
    TGPGraphicsPathIterator iterator(&TextPath);
    size_t index = 0;
    for (;;) {
        TGPGraphicsPath part(FillModeWinding);
        if (iterator.NextMarker(&part) <= 0)
            break;
        // Empty lists twist nothing, rather than taking a value modulo zero.
        const float angle = Rotate && !Rotates.empty() ? Rotates[index % Rotates.size()] : 0.0f;
        const TGPPointF offset
            = Offset && !Offsets.empty() ? Offsets[index % Offsets.size()] : TGPPointF {0, 0};
        auto info = std::make_unique<TGPTextCharInfo>(part, angle, offset);
        // The constructor has already turned and moved part, so this appends the changed outline.
        // The marker after it keeps RotPath divisible into the same characters.
        RotPath.AddPath(&part, false);
        RotPath.SetMarker();
        const TGPRectF &box = info->CharRect();
        const float centerX = box.X + box.Width / 2;
        // A line starts where the centre does not advance to the right or the box lies wholly
        // below the previous one. Centres at 10, 25 and 12 flag the third character.
        info->SetNewLine(!(centerX > previousCenterX) || box.Y > previousBottom);
        previousCenterX = centerX;
        previousBottom = box.Y + box.Height;
        FChars.push_back(std::move(info));
        ++index;
    }
}

void TGPTextCharPaths::TwistChars(bool DoRotate,
                                  bool DoOffset,
                                  const std::vector<float> &Rotates,
                                  const TPointFDynArray &Offsets)
{
    // The lists repeat: with two angles, characters 0, 2 and 4 take the first one. The turn adds
    // to the angle already held and goes round the centre of the box, which itself moves only with
    // the offset.
    for (size_t i = 0; i < FChars.size(); ++i) {
        TGPTextCharInfo &c = *FChars[i];
        if (DoRotate && !Rotates.empty()) {
            const float angle = Rotates[i % Rotates.size()];
            c.FCharPath->RotateAt(-angle, CharPathsRectCenter(c.FCharRect));
            c.FRotate += angle;
        }
        if (DoOffset && !Offsets.empty()) {
            const TGPPointF &offset = Offsets[i % Offsets.size()];
            c.FCharPath->Translate(offset.X, offset.Y);
            c.FCharRect.X += offset.X;
            c.FCharRect.Y += offset.Y;
        }
    }
}

void TGPTextCharPaths::FillMultiColors(TGPGraphics &Graphics,
                                       const TGPGraphicsPath &TextPath,
                                       const TGPColors &Colors,
                                       bool Oszilierend) const
{
    if (Colors.empty())
        return;
    TGPGraphicsPathIterator iterator(&TextPath);
    TGPSolidBrush brush(Colors.front());
    // Colours follow the parts of TextPath, not the entries of FChars, so the list may be empty or
    // shortened without affecting the fill.
    for (int32_t index = 0;; ++index) {
        TGPGraphicsPath part(FillModeWinding);
        if (iterator.NextMarker(&part) <= 0)
            break;
        brush.SetColor(Colors[size_t(MultiColorIndex(index, int32_t(Colors.size()), Oszilierend))]);
        Graphics.FillPath(&brush, &part);
    }
}

void TGPTextCharPaths::BuildGlowArea(TGPGraphicsPath &Area, float Thickness) const
{
    Area.Reset();
    Area.SetFillMode(FillModeWinding);
    TGPPointF previousTr {0, 0}, previousBr {0, 0};
    for (size_t i = 0; i < FChars.size(); ++i) {
        TGPPointF tl, bl, tr, br;
        FChars[i]->AddOversized(Area, Thickness, tl, bl, tr, br);
        // Neighbours of one line merge into one band, even where their hulls do not touch.
        if (i > 0 && !FChars[i]->NewLine())
            CharPathsAddQuad(Area, {previousTr, previousBr, bl, tl});
        previousTr = tr;
        previousBr = br;
    }
}

void TGPTextCharPaths::DrawGlowChars(
    TMyGraphics &Graphics, const TGPRectF &TxtRect, ARGB Color, float Thickness, float Offset)
{
    if (!std::isfinite(Thickness) || !std::isfinite(Offset) || Thickness < 0 || FChars.empty())
        return;
    // The region is built once and kept, so later calls reuse the shape made with the first
    // Thickness.
    if (!FRegion) {
        TGPGraphicsPath area;
        BuildGlowArea(area, Thickness);
        FRegion = std::make_unique<TGPRegion>(&area);
    }
    // The margin on each side gives the blur room to fade out: a thickness of 4 adds 20 units all
    // round.
    const float grow = 5 * Thickness;
    const TGPRectF box {TxtRect.X - grow, TxtRect.Y - grow, TxtRect.Width + 2 * grow,
                        TxtRect.Height + 2 * grow};
    if (!std::isfinite(box.Width) || !std::isfinite(box.Height) || !(box.Width > 0)
        || !(box.Height > 0))
        return;
    // One pixel per unit, unless that would be more than an image may hold.
    double scale = 1;
    const double pixels = std::ceil(double(box.Width)) * std::ceil(double(box.Height));
    // The root spreads the reduction over both sides: 16384 by 16384 is four times the limit, so
    // the scale is 0.5 and the bitmap 8192 by 8192.
    if (pixels > CharPathsMaxGlowPixels)
        scale = std::sqrt(CharPathsMaxGlowPixels / pixels);
    // A long narrow box can pass the pixel limit and still be too long: 65534 by 100 is halved
    // here to 32767 by 50.
    scale = std::min({scale, CharPathsMaxGlowSide / std::ceil(double(box.Width)),
                      CharPathsMaxGlowSide / std::ceil(double(box.Height))});
    const int32_t width = std::max(1, int32_t(std::ceil(double(box.Width) * scale)));
    const int32_t height = std::max(1, int32_t(std::ceil(double(box.Height) * scale)));
    TGPBitmap bitmap(width, height, PixelFormat32bppARGB);
    if (bitmap.GetLastStatus() != Ok || bitmap.GetWidth() == 0)
        return;
    ClearBitmapToColor(&bitmap, Color);
    {
        TGPGraphics surface(&bitmap);
        surface.SetPageUnit(UnitPixel);
        surface.SetSmoothingMode(SmoothingModeHighQuality);
        // The translation is prepended to the scale, so the box corner is moved to the origin
        // first and the result is then scaled to the bitmap.
        surface.ScaleTransform(float(scale), float(scale));
        surface.TranslateTransform(-box.X, -box.Y);
        TGPSolidBrush brush(Color);
        surface.FillRegion(&brush, FRegion.get());
    }
    // Thickness 4 gives 6 passes, thickness 100 is held at 64.
    const int32_t passes
        = std::min<int32_t>(CharPathsMaxBlurPasses, int32_t(std::nearbyint(Thickness)) + 2);
    for (int32_t i = 0; i < passes; ++i)
        BlurBitmap(&bitmap, 3);
    TGPGraphicsStateKeeper keeper(Graphics);
    Graphics.SetSmoothingMode(SmoothingModeHighQuality);
    Graphics.SetCompositingQuality(CompositingQualityGammaCorrected);
    // Drawing into the full box stretches a coarser bitmap back to its proper size; Offset shifts
    // the glow sideways only.
    Graphics.DrawImage(&bitmap, TGPRectF {box.X + Offset, box.Y, box.Width, box.Height});
}

bool TGPTextCharPaths::GetLineRects(std::vector<TGPRectF> &LineRects, bool TextBounds) const
{
    LineRects.clear();
    if (FChars.empty())
        return false;
    TGPGraphicsPath collected;
    auto closeLine = [&]() {
        // Makes a new-line flag on the first character harmless, as nothing has been collected yet
        // and no empty rectangle is added.
        if (collected.GetPointCount() == 0)
            return;
        LineRects.push_back(CharPathsBounds(collected));
        collected.Reset();
    };
    for (const auto &c : FChars) {
        if (c->NewLine())
            closeLine();
        collected.AddPath(c->CharPath(), false);
    }
    closeLine();
    if (TextBounds && !LineRects.empty()) {
        TGPRectF all = LineRects.front();
        for (const TGPRectF &r : LineRects) {
            // Right and bottom must be taken before X and Y change, because the width counts from
            // the old X: 10 to 30 joined with 0 to 15 gives right 30, then X 0 and width 30.
            const float right = std::max(all.X + all.Width, r.X + r.Width);
            const float bottom = std::max(all.Y + all.Height, r.Y + r.Height);
            all.X = std::min(all.X, r.X);
            all.Y = std::min(all.Y, r.Y);
            all.Width = right - all.X;
            all.Height = bottom - all.Y;
        }
        LineRects.assign(1, all);
    }
    return !LineRects.empty();
}

void TGPTextCharPaths::GetTextPath(TGPGraphicsPath &TextPath) const
{
    TextPath.Reset();
    TextPath.SetFillMode(FillModeWinding);
    for (const auto &c : FChars) {
        TextPath.AddPath(c->CharPath(), false);
        TextPath.SetMarker();
    }
}

void TGPTextCharPaths::UpdateCharRects(const TGPGraphicsPath &TextPath)
{
    TGPGraphicsPathIterator iterator(&TextPath);
    for (const auto &c : FChars) {
        TGPGraphicsPath part;
        if (iterator.NextMarker(&part) <= 0)
            break;
        // The size comes from the matching part of TextPath, the position from the character's
        // current outline. Parts and characters pair up by order; if the parts run out first, the
        // remaining characters keep their boxes.
        c->FCharRect = CharPathsBounds(part);
        c->FCenter = CharPathsRectCenter(CharPathsBounds(*c->FCharPath));
        c->FCharRect.X = c->FCenter.X - c->FCharRect.Width / 2;
        c->FCharRect.Y = c->FCenter.Y - c->FCharRect.Height / 2;
    }
}

float TGPTextCharPaths::TextLen() const
{
    if (FChars.empty())
        return 0;
    // Half the first character, the distances between centres, and half the last: centres 5, 17
    // and 30 with halves 5 and 6 give 5 + 12 + 13 + 6 = 36. This holds in the straight text, so
    // the curve layout asks for it before it moves a character.
    double length = FChars.front()->HalfWidth();
    for (size_t i = 1; i < FChars.size(); ++i)
        length += double(FChars[i]->Center().X) - FChars[i - 1]->Center().X;
    length += FChars.back()->HalfWidth();
    return float(length);
}

void TGPTextCharPaths::DumpRects(TGPGraphics &Graphics) const
{
    TGPPen pen(0xFFC0C0C0u, 1);
    for (const auto &c : FChars) {
        Graphics.DrawRectangle(&pen, c->CharRect());
        const TGPPointF m = CharPathsRectCenter(c->CharRect());
        Graphics.DrawLine(&pen, m.X - 3, m.Y, m.X + 3, m.Y);
        Graphics.DrawLine(&pen, m.X, m.Y - 3, m.X, m.Y + 3);
    }
}

} // namespace opv
