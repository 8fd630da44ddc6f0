/*
 * Models an area of the plane as a tree: leaves are empty, infinite, a rectangle or a path, and an
 * inner node combines two subtrees with a mode. The set operations turn their operand into such a
 * tree and hand it to Combine, which either settles the result at once or hangs the old tree and
 * the operand under a new node. Point tests and outlines walk the tree in its own coordinates,
 * while pixel results come from a transformed copy that is scanned row by row. Transforming a node
 * must drop its cached polygons and extent, which const queries fill on demand. A region whose
 * construction failed has no tree, and the operations check for that first.
 */
#include "gdiplus/MyGDIPOBJ_Region.h"

#include "base/Rounding.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace opv {

namespace {

// Row and column arithmetic is clamped to plus or minus this value, 2 to the power 22, so the
// width of a full row, 8388608, still fits an int32_t and is exact as a float.
constexpr int32_t InfiniteExtent = 4194304;
// Regions are scanned on pixel rows; a finer flattening than drawing keeps curved edges exact
// to well below a pixel.
constexpr float RegionFlatness = 0.05f;
// Nesting of combinations accepted when reading region data.
constexpr int MaxDataDepth = 10000;
// Four characters without a terminating zero, so sizeof gives 4 and the header, with the version
// byte after it, takes 5 bytes.
constexpr char DataMagic[4] = {'O', 'P', 'V', 'R'};
// Outlines narrower or lower than this cover nothing, for every question a region answers.
// Region coordinates are world units: tenths of a millimetre on pages, pixels on pictures and
// screens, twentieths of a point in laid-out text. A thousandth of one is a hundredth of a
// 2400 dpi printer's dot at most, so nothing drawn or printed loses an area by it. Qt's clipper
// takes coordinates closer than 1e-12 for one point and edges whose cross product is below 1e-12
// for parallel; outlines of extents below that, which stored data can give at positions near
// zero, make it read past the end of an empty intermediate result. Edges of at least this floor
// keep their cross products a million times above its tolerance.
constexpr double KleinsteAusdehnung = 1e-3;
// The reading constructor compares this byte for equality, so a change to the layout that Write
// produces needs a new value here or older data would be misread.
constexpr uint8_t DataVersion = 1;

// Sorted, disjoint, half-open pixel intervals of one row.
using TSpans = std::vector<std::pair<int32_t, int32_t>>;

// Cuts the row at every span end of either operand and asks op once per piece. With a = [0, 10)
// and b = [5, 15) the cuts are 0, 5, 10, 15; "a and not b" keeps [0, 5), exclusive or keeps [0, 5)
// and [10, 15). Pixels beyond the outermost cuts are not asked about, so op must give false for
// two false inputs.
template<typename Op> TSpans CombineSpans(const TSpans &a, const TSpans &b, Op op)
{
    std::vector<int32_t> edges;
    edges.reserve((a.size() + b.size()) * 2);
    for (const auto &span : a) {
        edges.push_back(span.first);
        edges.push_back(span.second);
    }
    for (const auto &span : b) {
        edges.push_back(span.first);
        edges.push_back(span.second);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Relies on the spans being sorted: a position before the start of the current span lies in a
    // gap, and no later span can hold it.
    auto inside = [](const TSpans &spans, int32_t x) {
        for (const auto &span : spans) {
            if (x < span.first)
                return false;
            if (x < span.second)
                return true;
        }
        return false;
    };
    TSpans result;
    // Membership in both operands is constant between neighbouring cuts, so the left end answers
    // for the whole piece.
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        if (!op(inside(a, edges[i]), inside(b, edges[i])))
            continue;
        // Joining touching pieces keeps each row in one canonical form, which lets ScanBands
        // recognise equal rows by plain comparison.
        if (!result.empty() && result.back().second == edges[i])
            result.back().second = edges[i + 1];
        else
            result.emplace_back(edges[i], edges[i + 1]);
    }
    return result;
}

// The pixels whose centres lie in [from, to).
std::pair<int32_t, int32_t> PixelRange(double from, double to)
{
    // Pixel n has its centre at n + 0.5, so the first pixel at or after a position is
    // ceil(position - 0.5). From 0.5 to 2.5 gives 0 and 2, that is pixels 0 and 1. The clamp comes
    // before the conversion because converting a double outside the range of int32_t is undefined.
    const double low
        = std::clamp(std::ceil(from - 0.5), double(-InfiniteExtent), double(InfiniteExtent));
    const double high
        = std::clamp(std::ceil(to - 0.5), double(-InfiniteExtent), double(InfiniteExtent));
    return {int32_t(low), int32_t(high)};
}

// Stores the bit pattern instead of a decimal form, so a value read back is identical to the one
// written.
void AppendFloat(QByteArray &bytes, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const uint32_t le = qToLittleEndian(bits);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

void AppendUInt32(QByteArray &bytes, uint32_t value)
{
    const uint32_t le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&le), sizeof le);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The tree of a region

struct TGPRegion::TRegionNode
{
    // These values are written into region data as the kind byte, so reordering or inserting
    // entries changes the stored format.
    enum TKind : uint8_t { rnEmpty, rnInfinite, rnRect, rnPath, rnCombined };

    // Decides which of the fields below carry meaning; the others stay at their defaults.
    TKind Kind = rnInfinite;
    TGPRectF Rect; // rnRect, normalised, with an extent
    // Runs parallel to Types: both vectors have one entry per point.
    std::vector<TGPPointF> Points; // rnPath
    std::vector<uint8_t> Types;
    FillMode Fill = FillModeAlternate;
    CombineMode Mode = CombineModeUnion; // rnCombined: Left combined with Right
    // Both children must be set when Kind is rnCombined, because the walks below dereference them
    // without a check.
    std::unique_ptr<TRegionNode> Left;
    std::unique_ptr<TRegionNode> Right;

    // The caches are filled inside const methods, so even read-only queries on one node write to
    // it and need outside locking when several threads share it.
    mutable bool PolygonsReady = false;
    mutable std::vector<TGPPolygon> Polygons;
    // Guards HasArea in the same way as PolygonsReady guards Polygons; both flags have to be
    // cleared whenever the geometry changes.
    mutable bool ExtentReady = false;
    mutable bool HasArea = false;

    // Sets only the kind. The caller fills in the fields that kind needs before the node is used.
    static std::unique_ptr<TRegionNode> Make(TKind kind)
    {
        auto node = std::make_unique<TRegionNode>();
        node->Kind = kind;
        return node;
    }

    // Normalises negative extents, so {10, 0, -4, 3} becomes {6, 0, 4, 3}. A rectangle without
    // extent becomes rnEmpty instead of a flat rnRect, which lets the shortcuts in Combine see it.
    static std::unique_ptr<TRegionNode> MakeRect(const TGPRectF &rect)
    {
        const TGPRectF normal = MakeGPRectF(rect.X, rect.Y, rect.Width, rect.Height);
        // Written as a negated comparison so that a NaN extent also ends up as empty.
        if (!(normal.Width > 0) || !(normal.Height > 0))
            return Make(rnEmpty);
        auto node = Make(rnRect);
        node->Rect = normal;
        return node;
    }

    // Copies points, types and fill mode into the node, so later changes to the path do not reach
    // the region. A path that covers nothing still becomes rnPath; HatFlaeche sorts that out when
    // it is queried.
    static std::unique_ptr<TRegionNode> MakePath(const TGPGraphicsPath &path)
    {
        auto node = Make(rnPath);
        node->Points = path.PathPoints();
        node->Types = path.PathTypes();
        node->Fill = path.PathFillMode();
        return node;
    }

    // Copies the whole subtree but not the caches, which the copy works out again on first use.
    std::unique_ptr<TRegionNode> Clone() const
    {
        auto copy = Make(Kind);
        copy->Rect = Rect;
        copy->Points = Points;
        copy->Types = Types;
        copy->Fill = Fill;
        copy->Mode = Mode;
        if (Left)
            copy->Left = Left->Clone();
        if (Right)
            copy->Right = Right->Clone();
        return copy;
    }

    // Flattens once, in the coordinates the node has at that moment. Since Rasterise transforms
    // its copy before scanning, the flatness there counts in device pixels, not in world units.
    const std::vector<TGPPolygon> &PathPolygons() const
    {
        if (!PolygonsReady) {
            Polygons = FlattenToPolygons(Points, Types, RegionFlatness);
            PolygonsReady = true;
        }
        return Polygons;
    }

    // Both extents must reach the floor, so a box of 100 by 0.0005 counts as nothing.
    static bool IstFlaeche(const QRectF &box)
    {
        return box.width() >= KleinsteAusdehnung && box.height() >= KleinsteAusdehnung;
    }

    // Whether a rectangle or path covers anything: an outline narrower or lower than the floor is
    // taken for empty by every question alike (point, rows, area, bounds), so that it never
    // reaches Qt's clipper and no answer contradicts another. The extent is that of the outline
    // in the coordinates it has now, as the double sums of its positions and extents give it.
    bool HatFlaeche() const
    {
        // A combination answers true without looking further; its children are each checked when
        // the walk reaches them.
        if (Kind != rnRect && Kind != rnPath)
            return Kind != rnEmpty;
        if (!ExtentReady) {
            if (Kind == rnRect) {
                // The far edge is summed in double because a float sum can swallow the extent:
                // 16777216 + 1 is 16777216 in float, which would make a rectangle one unit wide
                // look flat.
                HasArea = IstFlaeche(
                    QRectF(QPointF(Rect.X, Rect.Y),
                           QPointF(double(Rect.X) + Rect.Width, double(Rect.Y) + Rect.Height)));
            } else {
                // The limits start inverted so that the first point replaces all four.
                double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
                for (const TGPPolygon &polygon : PathPolygons())
                    for (const QPointF &p : polygon) {
                        left = std::min(left, p.x());
                        right = std::max(right, p.x());
                        top = std::min(top, p.y());
                        bottom = std::max(bottom, p.y());
                    }
                // Without any point left stays at plus infinity and right at minus infinity, and
                // the comparison ends the test before a box is built from them.
                HasArea = left <= right
                    && IstFlaeche(QRectF(QPointF(left, top), QPointF(right, bottom)));
            }
            ExtentReady = true;
        }
        return HasArea;
    }

    // Answers in the node's own coordinates, recursively. Rectangles are half-open: {0, 0, 10, 10}
    // contains x = 0 but not x = 10, so two rectangles side by side share no point.
    bool Contains(double x, double y) const
    {
        if (!HatFlaeche())
            return false;
        switch (Kind) {
        case rnEmpty:
            return false;
        case rnInfinite:
            return true;
        case rnRect:
            return x >= Rect.X && x < double(Rect.X) + Rect.Width && y >= Rect.Y
                && y < double(Rect.Y) + Rect.Height;
        case rnPath:
            return PolygonsContain(PathPolygons(), Fill, x, y);
        case rnCombined:
            return Apply(Mode, Left->Contains(x, y), Right->Contains(x, y));
        }
        return false;
    }

    // The one truth table behind both the point test and the pixel rows, where a is the left
    // operand and b the right. Every mode yields false for two false inputs, as CombineSpans
    // requires.
    static bool Apply(CombineMode mode, bool a, bool b)
    {
        switch (mode) {
        case CombineModeReplace:
            return b;
        case CombineModeIntersect:
            return a && b;
        case CombineModeUnion:
            return a || b;
        case CombineModeXor:
            return a != b;
        case CombineModeExclude:
            return a && !b;
        case CombineModeComplement:
            return b && !a;
        }
        return false;
    }

    // Maps the stored coordinates themselves instead of remembering a matrix, so rounding to float
    // adds up over repeated calls.
    void Transform(const QTransform &t)
    {
        // The cached polygons and extent belong to the old coordinates; keeping them would make
        // scans and point tests answer for the former position.
        PolygonsReady = false;
        Polygons.clear();
        ExtentReady = false;
        switch (Kind) {
        case rnEmpty:
        case rnInfinite:
            return;
        case rnRect:
            // Without rotation or shear the image is again an upright rectangle. A quarter turn
            // has non-zero m12 and m21 and therefore takes the polygon route.
            if (t.m12() == 0 && t.m21() == 0) {
                const TGPPointF a = MapPointF(t, {Rect.X, Rect.Y});
                const TGPPointF b = MapPointF(t, {Rect.X + Rect.Width, Rect.Y + Rect.Height});
                // A mirroring scale swaps the corners and gives negative extents, which are
                // normalised again: X = 2 and Width = 3 scaled by -1 give -2 and -5, stored as X =
                // -5 and Width = 3.
                Rect = MakeGPRectF(a.X, a.Y, b.X - a.X, b.Y - a.Y);
                // A scale of zero, or rounding far from the origin, can leave no extent; the node
                // then becomes rnEmpty so that the rule of rnRect having an extent holds.
                if (!(Rect.Width > 0) || !(Rect.Height > 0))
                    Kind = rnEmpty;
                return;
            }
            // A turned or sheared rectangle is a polygon.
            Kind = rnPath;
            // The corners are taken untransformed from Rect, and the case below maps them after
            // the fall-through. Mapping them here as well would apply the transform twice.
            Points = {{Rect.X, Rect.Y},
                      {Rect.X + Rect.Width, Rect.Y},
                      {Rect.X + Rect.Width, Rect.Y + Rect.Height},
                      {Rect.X, Rect.Y + Rect.Height}};
            Types = {PathPointTypeStart, PathPointTypeLine, PathPointTypeLine,
                     uint8_t(PathPointTypeLine | PathPointTypeCloseSubpath)};
            Fill = FillModeAlternate;
            [[fallthrough]];
        case rnPath:
            for (TGPPointF &point : Points)
                point = MapPointF(t, point);
            return;
        case rnCombined:
            // Both sides move together and the mode stays, since combining transformed operands
            // gives the transformed combination.
            Left->Transform(t);
            Right->Transform(t);
            return;
        }
    }

    // A combination can leave an outline below the floor (two rectangles that overlap by a
    // sliver); it covers nothing and goes to no further combination either.
    static QPainterPath MitFlaeche(QPainterPath path)
    {
        // Measured on the bounding box, so a long sliver is dropped as soon as one of its extents
        // is below the floor.
        if (!IstFlaeche(path.boundingRect()))
            return QPainterPath();
        return path;
    }

    // Builds the outline from the leaves upwards, using Qt's path operations for combinations, in
    // the coordinates of the node.
    QPainterPath Area() const
    {
        QPainterPath area;
        if (!HatFlaeche())
            return area;
        switch (Kind) {
        case rnEmpty:
            break;
        case rnInfinite:
            // An infinite leaf is represented by a large finite square, so "infinite without a
            // rectangle" comes out as that square with a hole.
            area.addRect(-RegionInfiniteExtent, -RegionInfiniteExtent, 2 * RegionInfiniteExtent,
                         2 * RegionInfiniteExtent);
            break;
        case rnRect:
            area.addRect(Rect.X, Rect.Y, Rect.Width, Rect.Height);
            break;
        case rnPath: {
            const TGPGraphicsPath path(Points.data(), Types.data(), int32_t(Points.size()), Fill);
            area = path.ToPainterPath();
            break;
        }
        case rnCombined: {
            // Each operand is filtered before it reaches the clipper, because the result of a
            // nested combination can be a sliver even when its leaves are not.
            const QPainterPath a = MitFlaeche(Left->Area());
            const QPainterPath b = MitFlaeche(Right->Area());
            switch (Mode) {
            case CombineModeReplace:
                area = b;
                break;
            case CombineModeIntersect:
                area = a.intersected(b);
                break;
            case CombineModeUnion:
                area = a.united(b);
                break;
            case CombineModeXor:
                // QPainterPath has no exclusive-or operation, so it is put together from the two
                // one-sided differences.
                area = a.subtracted(b).united(b.subtracted(a));
                break;
            case CombineModeExclude:
                area = a.subtracted(b);
                break;
            case CombineModeComplement:
                area = b.subtracted(a);
                break;
            }
            break;
        }
        }
        return area;
    }

    // The rows (pixel centres) that finite parts can touch; false when there is no finite part.
    bool FiniteRows(double &top, double &bottom) const
    {
        // The output arguments are written only when the result is true, so callers must not use
        // them after false.
        if (!HatFlaeche())
            return false;
        switch (Kind) {
        case rnEmpty:
        case rnInfinite:
            return false;
        case rnRect:
            top = Rect.Y;
            bottom = double(Rect.Y) + Rect.Height;
            return true;
        case rnPath: {
            if (Points.empty())
                return false;
            // Uses the raw points, including Bezier control points. A Bezier curve stays within
            // the hull of its control points, so the range may be too tall but does not cut the
            // curve off.
            top = bottom = Points[0].Y;
            for (const TGPPointF &p : Points) {
                top = std::min(top, double(p.Y));
                bottom = std::max(bottom, double(p.Y));
            }
            return true;
        }
        case rnCombined: {
            double t1 = 0, b1 = 0, t2 = 0, b2 = 0;
            const bool left = Left->FiniteRows(t1, b1);
            const bool right = Right->FiniteRows(t2, b2);
            if (!left && !right)
                return false;
            // The range spans both sides whatever the mode is, so it is an upper bound.
            // Intersecting rows 0 to 10 with rows 20 to 30 reports 0 to 30, and the rows in
            // between simply turn out empty.
            top = left && right ? std::min(t1, t2) : (left ? t1 : t2);
            bottom = left && right ? std::max(b1, b2) : (left ? b1 : b2);
            return true;
        }
        }
        return false;
    }

    // The heights where the spans of rows can change (tops and bottoms of rectangles, corners
    // of polygons), and the height ranges of the slanted edges, within which every row differs.
    void CollectRowBreaks(std::vector<double> &breaks,
                          std::vector<std::pair<double, double>> &slanted) const
    {
        if (!HatFlaeche())
            return;
        switch (Kind) {
        case rnEmpty:
        case rnInfinite:
            return;
        case rnRect:
            breaks.push_back(Rect.Y);
            breaks.push_back(double(Rect.Y) + Rect.Height);
            return;
        case rnPath:
            for (const TGPPolygon &polygon : PathPolygons()) {
                const size_t n = polygon.size();
                for (size_t i = 0; i < n; ++i) {
                    const QPointF &a = polygon[i];
                    // The modulo adds the closing edge from the last point back to the first.
                    const QPointF &b = polygon[(i + 1) % n];
                    breaks.push_back(a.y());
                    // A vertical edge crosses every row at the same x and a horizontal one is
                    // never crossed, so only the remaining edges force row-by-row work.
                    if (a.y() != b.y() && a.x() != b.x())
                        slanted.emplace_back(std::min(a.y(), b.y()), std::max(a.y(), b.y()));
                }
            }
            return;
        case rnCombined:
            // Breaks of both sides are collected even where the mode hides one of them. A
            // superfluous break costs one more row, which ScanBands merges again.
            Left->CollectRowBreaks(breaks, slanted);
            Right->CollectRowBreaks(breaks, slanted);
            return;
        }
    }

    // The pixel spans of the row whose centre line is y; outside = true asks for a row that no
    // finite part reaches.
    TSpans Spans(double y, bool outside) const
    {
        // The same floor as in the point test, so a leaf that contains no point yields no pixels
        // either.
        if (!HatFlaeche())
            return {};
        switch (Kind) {
        case rnEmpty:
            return {};
        case rnInfinite:
            return {{-InfiniteExtent, InfiniteExtent}};
        case rnRect: {
            // Half-open in height, like Contains, so rectangles stacked on each other do not both
            // claim the row at their common edge.
            if (outside || y < Rect.Y || y >= double(Rect.Y) + Rect.Height)
                return {};
            const auto range = PixelRange(Rect.X, double(Rect.X) + Rect.Width);
            // A rectangle can lie between two pixel centres: from 0.6 to 1.4 both ends round to 1
            // and no pixel is covered.
            if (range.first >= range.second)
                return {};
            return {range};
        }
        case rnPath:
            return outside ? TSpans {} : PathSpans(y);
        case rnCombined: {
            // The flag is passed down unchanged, so an infinite side still fills the row while
            // finite sides vanish; infinite without a rectangle is a full row there.
            const TSpans a = Left->Spans(y, outside);
            const TSpans b = Right->Spans(y, outside);
            const CombineMode mode = Mode;
            return CombineSpans(a, b, [mode](bool inA, bool inB) { return Apply(mode, inA, inB); });
        }
        }
        return {};
    }

    // Scan-line fill: finds where the row crosses the edges, sorts the crossings by x and turns
    // the inside stretches between neighbours into pixel ranges.
    TSpans PathSpans(double y) const
    {
        // The crossings of the row with the edges, with the same edge rule as the point test.
        std::vector<std::pair<double, int>> crossings;
        for (const TGPPolygon &polygon : PathPolygons()) {
            const size_t n = polygon.size();
            for (size_t i = 0; i < n; ++i) {
                const QPointF &a = polygon[i];
                const QPointF &b = polygon[(i + 1) % n];
                // An end exactly on the row counts as not above it, so a line passing through a
                // corner there is crossed once and not twice. The test also drops horizontal
                // edges, so the divisor below is never zero.
                if ((a.y() > y) == (b.y() > y))
                    continue;
                // Linear interpolation along the edge: from (0, 0) to (10, 20) the row y = 5 gives
                // x = 2.5.
                const double xi = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
                crossings.emplace_back(xi, b.y() > a.y() ? 1 : -1);
            }
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const auto &l, const auto &r) { return l.first < r.first; });
        TSpans spans;
        int winding = 0;
        for (size_t k = 0; k + 1 < crossings.size(); ++k) {
            // Right of crossing k the edges still to the right decide; all of them sum to 0.
            winding -= crossings[k].second;
            // The alternate mode counts the crossings still to the right. With four crossings
            // three remain after the first, which is inside, and two after the second, which is
            // outside.
            const bool inside
                = Fill == FillModeWinding ? winding != 0 : ((crossings.size() - k - 1) & 1) != 0;
            if (!inside)
                continue;
            const auto range = PixelRange(crossings[k].first, crossings[k + 1].first);
            if (range.first >= range.second)
                continue;
            // Stretches that touch or overlap after rounding to pixels are joined, so the result
            // stays sorted and disjoint: [0, 3) followed by [3, 5) becomes [0, 5).
            if (!spans.empty() && spans.back().second >= range.first)
                spans.back().second = std::max(spans.back().second, range.second);
            else
                spans.push_back(range);
        }
        return spans;
    }

    // Writes the tree in pre-order: a kind byte, then the data of that kind, with no lengths of
    // subtrees. ReadNode must consume exactly the same sequence. A rectangle takes 17 bytes and a
    // path 6 plus 9 per point, so a path of four points takes 42. Caches are left out.
    void Write(QByteArray &bytes) const
    {
        bytes.append(char(Kind));
        switch (Kind) {
        case rnEmpty:
        case rnInfinite:
            return;
        case rnRect:
            AppendFloat(bytes, Rect.X);
            AppendFloat(bytes, Rect.Y);
            AppendFloat(bytes, Rect.Width);
            AppendFloat(bytes, Rect.Height);
            return;
        case rnPath:
            bytes.append(char(Fill));
            AppendUInt32(bytes, uint32_t(Points.size()));
            for (const TGPPointF &p : Points) {
                AppendFloat(bytes, p.X);
                AppendFloat(bytes, p.Y);
            }
            bytes.append(reinterpret_cast<const char *>(Types.data()), qsizetype(Types.size()));
            return;
        case rnCombined:
            bytes.append(char(Mode));
            // The left side goes first; swapping the two would reverse Exclude and Complement when
            // the data is read.
            Left->Write(bytes);
            Right->Write(bytes);
            return;
        }
    }
};

namespace {

// Reads region data written by TRegionNode::Write; every count is checked against the bytes left.
class TRegionReader
{
public:
    // Only borrows the buffer, which must outlive the reader.
    TRegionReader(const uint8_t *data, size_t size)
        : FData(data)
        , FSize(size)
    {
    }

    bool AtEnd() const { return FPos == FSize; }

    bool ReadByte(uint8_t &value)
    {
        // Compares the bytes left instead of a sum with the position. FPos never passes FSize, so
        // the subtraction cannot wrap.
        if (FSize - FPos < 1)
            return false;
        value = FData[FPos++];
        return true;
    }

    bool ReadUInt32(uint32_t &value)
    {
        if (FSize - FPos < 4)
            return false;
        uint32_t raw;
        // Copied byte by byte because the value may start at any offset, not only at a multiple of
        // four.
        std::memcpy(&raw, FData + FPos, 4);
        value = qFromLittleEndian(raw);
        FPos += 4;
        return true;
    }

    // Infinity and NaN count as failures. The value and the position have already changed by then,
    // so the caller must give up reading.
    bool ReadFloat(float &value)
    {
        uint32_t bits;
        if (!ReadUInt32(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        return std::isfinite(value);
    }

    size_t Left() const { return FSize - FPos; }

    // Recursive counterpart of Write. Any failure returns nullptr, which each level passes up, so
    // a partly read tree is discarded as a whole.
    std::unique_ptr<TGPRegion::TRegionNode> ReadNode(int depth)
    {
        using TNode = TGPRegion::TRegionNode;
        uint8_t kind = 0;
        // The depth is checked before anything else is read, which bounds the recursion whatever
        // the data says.
        if (depth > MaxDataDepth || !ReadByte(kind))
            return nullptr;
        switch (kind) {
        case TNode::rnEmpty:
        case TNode::rnInfinite:
            return TNode::Make(TNode::TKind(kind));
        case TNode::rnRect: {
            TGPRectF rect;
            if (!ReadFloat(rect.X) || !ReadFloat(rect.Y) || !ReadFloat(rect.Width)
                || !ReadFloat(rect.Height))
                return nullptr;
            // A negative extent moves the origin by it; where that leaves the range of floats
            // the rectangle could not be written again.
            const TGPRectF normal = MakeGPRectF(rect.X, rect.Y, rect.Width, rect.Height);
            if (!std::isfinite(normal.X) || !std::isfinite(normal.Y))
                return nullptr;
            return TNode::MakeRect(rect);
        }
        case TNode::rnPath: {
            uint8_t fill = 0;
            uint32_t count = 0;
            if (!ReadByte(fill) || fill > FillModeWinding || !ReadUInt32(count))
                return nullptr;
            // A point needs two floats and one type byte, 9 bytes in all. The product is formed in
            // 64 bits so that it cannot wrap, and the check precedes the allocation: a count of
            // 500000000 with 100 bytes left is refused before the vector is sized.
            if (uint64_t(count) * 9 > Left())
                return nullptr;
            std::vector<TGPPointF> points(count);
            for (TGPPointF &p : points) {
                if (!ReadFloat(p.X) || !ReadFloat(p.Y))
                    return nullptr;
            }
            std::vector<uint8_t> types(FData + FPos, FData + FPos + count);
            FPos += count;
            const TGPGraphicsPath path(points.data(), types.data(), int32_t(count), FillMode(fill));
            // The path class judges whether the points and types fit together; without a native
            // path the data is refused.
            if (!path.HasNativePath())
                return nullptr;
            return TNode::MakePath(path);
        }
        case TNode::rnCombined: {
            uint8_t mode = 0;
            // Replace is not accepted, since Combine settles it without ever building a node for
            // it.
            if (!ReadByte(mode) || mode < CombineModeIntersect || mode > CombineModeComplement)
                return nullptr;
            auto node = TNode::Make(TNode::rnCombined);
            node->Mode = CombineMode(mode);
            node->Left = ReadNode(depth + 1);
            if (!node->Left)
                return nullptr;
            node->Right = ReadNode(depth + 1);
            if (!node->Right)
                return nullptr;
            return node;
        }
        default:
            return nullptr;
        }
    }

private:
    const uint8_t *FData;
    size_t FSize;
    size_t FPos = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TGPRegion

TGPRegion::TGPRegion()
    : nativeRegion(TRegionNode::Make(TRegionNode::rnInfinite))
{
    lastResult = Ok;
}

// A rectangle without extent gives an empty region with status Ok, not an error.
TGPRegion::TGPRegion(const TGPRectF &rect)
    : nativeRegion(TRegionNode::MakeRect(rect))
{
    lastResult = Ok;
}

// Integers beyond 16777216 in magnitude may be rounded here, because float cannot hold all of
// them.
TGPRegion::TGPRegion(const TGPRect &rect)
    : TGPRegion(TGPRectF {float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height)})
{
}

// A null rectangle is treated as a default TGPRectF and not reported as an error.
TGPRegion::TGPRegion(const IRectF &rect)
    : TGPRegion(rect ? rect->GetGPRectF() : TGPRectF {})
{
}

// On failure the region stays without a tree, and later operations on it report InvalidParameter.
TGPRegion::TGPRegion(const TGPGraphicsPath *path)
{
    if (!path || !path->HasNativePath()) {
        lastResult = InvalidParameter;
        return;
    }
    nativeRegion = TRegionNode::MakePath(*path);
    lastResult = Ok;
}

TGPRegion::TGPRegion(const uint8_t *regionData, int32_t size)
{
    // Set first, so that each early return below leaves the failure status behind; only a
    // completely read tree replaces it.
    lastResult = InvalidParameter;
    // The smallest accepted size covers the header alone; the reader then fails if no kind byte
    // follows. Data of an infinite region is 6 bytes long.
    if (!regionData || size < int32_t(sizeof DataMagic) + 1)
        return;
    if (std::memcmp(regionData, DataMagic, sizeof DataMagic) != 0
        || regionData[sizeof DataMagic] != DataVersion)
        return;
    const size_t header = sizeof DataMagic + 1;
    TRegionReader reader(regionData + header, size_t(size) - header);
    std::unique_ptr<TRegionNode> node = reader.ReadNode(0);
    // Bytes left over after the root node also make the data invalid.
    if (!node || !reader.AtEnd())
        return;
    nativeRegion = std::move(node);
    lastResult = Ok;
}

TGPRegion::TGPRegion(const QRegion &hRgn)
{
    if (hRgn.isEmpty()) {
        // An explicit rnEmpty, not a path without figures, so that Combine recognises it by its
        // kind.
        nativeRegion = TRegionNode::Make(TRegionNode::rnEmpty);
    } else {
        // The rectangles of a device region never overlap, so either fill mode gives their union.
        TGPGraphicsPath path;
        for (const QRect &r : hRgn)
            path.AddRectangle(TGPRect {r.x(), r.y(), r.width(), r.height()});
        nativeRegion = TRegionNode::MakePath(path);
    }
    lastResult = Ok;
}

// Takes the tree over as it is, including a null one; the caller chooses the status that goes with
// it.
TGPRegion::TGPRegion(std::unique_ptr<TRegionNode> native, Status status)
    : nativeRegion(std::move(native))
{
    lastResult = status;
}

TGPRegion::~TGPRegion() = default;

std::unique_ptr<TGPRegion> TGPRegion::FromHRGN(const QRegion &hRgn)
{
    return std::make_unique<TGPRegion>(hRgn);
}

// The result is never null. Cloning a region without a tree gives another one without a tree and
// stores InvalidParameter in this region.
std::unique_ptr<TGPRegion> TGPRegion::Clone()
{
    if (!nativeRegion) {
        SetStatus(InvalidParameter);
        return std::unique_ptr<TGPRegion>(new TGPRegion(std::unique_ptr<TRegionNode>(), Ok));
    }
    return std::unique_ptr<TGPRegion>(new TGPRegion(nativeRegion->Clone(), Ok));
}

// Works only on a region that has a tree, so it cannot revive one whose construction failed.
Status TGPRegion::MakeInfinite()
{
    if (!nativeRegion)
        return SetStatus(InvalidParameter);
    nativeRegion = TRegionNode::Make(TRegionNode::rnInfinite);
    return Ok;
}

Status TGPRegion::MakeEmpty()
{
    if (!nativeRegion)
        return SetStatus(InvalidParameter);
    nativeRegion = TRegionNode::Make(TRegionNode::rnEmpty);
    return Ok;
}

// Serialises the tree just to measure it, so it costs about as much as GetData. The header is
// added by arithmetic and must agree with what GetData writes.
uint32_t TGPRegion::GetDataSize()
{
    if (!nativeRegion) {
        SetStatus(InvalidParameter);
        return 0;
    }
    QByteArray bytes;
    nativeRegion->Write(bytes);
    return uint32_t(bytes.size()) + sizeof DataMagic + 1;
}

Status TGPRegion::GetData(uint8_t *buffer, uint32_t bufferSize, uint32_t *sizeFilled)
{
    if (!nativeRegion || !buffer || bufferSize == 0)
        return SetStatus(InvalidParameter);
    // The length is passed explicitly because DataMagic has no terminating zero.
    QByteArray bytes(DataMagic, sizeof DataMagic);
    bytes.append(char(DataVersion));
    nativeRegion->Write(bytes);
    // Checked before anything is copied, so a buffer that is too small stays untouched and
    // sizeFilled is not set.
    if (bufferSize < uint32_t(bytes.size()))
        return SetStatus(InsufficientBuffer);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    if (sizeFilled)
        *sizeFilled = uint32_t(bytes.size());
    return Ok;
}

// Takes ownership of other and makes the result this region's tree. The present tree is the left
// operand a and other the right operand b. An unknown mode leaves the region unchanged.
Status TGPRegion::Combine(std::unique_ptr<TRegionNode> other, CombineMode mode)
{
    if (!nativeRegion || !other)
        return SetStatus(InvalidParameter);
    using TNode = TRegionNode;
    // Only the kinds of the two roots are looked at. A combination or path that happens to cover
    // nothing is not recognised here and goes into a node.
    const TNode::TKind a = nativeRegion->Kind;
    const TNode::TKind b = other->Kind;
    auto become = [this](std::unique_ptr<TNode> node) {
        nativeRegion = std::move(node);
        return Ok;
    };
    // The empty and the infinite area decide many results outright, so that an infinite region
    // stays recognisably infinite and an empty one empty.
    switch (mode) {
    case CombineModeReplace:
        return become(std::move(other));
    case CombineModeIntersect:
        // Anything intersected with the infinite area stays as it is, and an empty region stays
        // empty.
        if (a == TNode::rnEmpty || b == TNode::rnInfinite)
            return Ok;
        if (b == TNode::rnEmpty || a == TNode::rnInfinite)
            return become(std::move(other));
        break;
    case CombineModeUnion:
        if (a == TNode::rnInfinite || b == TNode::rnEmpty)
            return Ok;
        if (b == TNode::rnInfinite || a == TNode::rnEmpty)
            return become(std::move(other));
        break;
    case CombineModeXor:
        if (b == TNode::rnEmpty)
            return Ok;
        if (a == TNode::rnEmpty)
            return become(std::move(other));
        // Infinite against a finite operand has no simpler form and becomes a node; only two
        // infinite operands cancel out.
        if (a == TNode::rnInfinite && b == TNode::rnInfinite)
            return become(TNode::Make(TNode::rnEmpty));
        break;
    case CombineModeExclude:
        if (a == TNode::rnEmpty || b == TNode::rnEmpty)
            return Ok;
        if (b == TNode::rnInfinite)
            return become(TNode::Make(TNode::rnEmpty));
        break;
    case CombineModeComplement:
        // Complement keeps what other has and this region lacks, so nothing remains when this
        // region is infinite.
        if (b == TNode::rnEmpty || a == TNode::rnInfinite)
            return become(TNode::Make(TNode::rnEmpty));
        if (a == TNode::rnEmpty)
            return become(std::move(other));
        break;
    default:
        return SetStatus(InvalidParameter);
    }
    // Each combination not settled above adds one level on the left side, so a long series of
    // calls builds a deep chain that every recursive walk descends.
    auto node = TNode::Make(TNode::rnCombined);
    node->Mode = mode;
    node->Left = std::move(nativeRegion);
    node->Right = std::move(other);
    return become(std::move(node));
}

// A rectangle without extent becomes the empty area: intersecting with it empties the region,
// while a union with it changes nothing.
Status TGPRegion::CombineRect(const TGPRectF &rect, CombineMode mode)
{
    return Combine(TRegionNode::MakeRect(rect), mode);
}

Status TGPRegion::CombinePath(const TGPGraphicsPath *path, CombineMode mode)
{
    if (!path || !path->HasNativePath())
        return SetStatus(InvalidParameter);
    return Combine(TRegionNode::MakePath(*path), mode);
}

// The operand is cloned before this region's tree is moved, so a region can also be combined with
// itself.
Status TGPRegion::CombineRegion(const TGPRegion *region, CombineMode mode)
{
    if (!region || !region->nativeRegion)
        return SetStatus(InvalidParameter);
    return Combine(region->nativeRegion->Clone(), mode);
}

namespace {

// Only unwraps the interface, with a default rectangle for null. Negative extents are put right
// later in MakeRect.
TGPRectF Normalised(const IRectF &rect)
{
    return rect ? rect->GetGPRectF() : TGPRectF {};
}

} // namespace

// The overloads of each set operation differ only in how they convert the operand; the mode they
// pass decides the result.
Status TGPRegion::Intersect(const TGPRect &rect)
{
    return CombineRect(GPRectToGPRectF(rect), CombineModeIntersect);
}

Status TGPRegion::Intersect(const TGPRectF &rect)
{
    return CombineRect(rect, CombineModeIntersect);
}

Status TGPRegion::Intersect(const IRectF &rect)
{
    return CombineRect(Normalised(rect), CombineModeIntersect);
}

Status TGPRegion::Intersect(const TGPGraphicsPath *path)
{
    return CombinePath(path, CombineModeIntersect);
}

Status TGPRegion::Intersect(const TGPRegion *region)
{
    return CombineRegion(region, CombineModeIntersect);
}

Status TGPRegion::Union(const TGPRect &rect)
{
    return CombineRect(GPRectToGPRectF(rect), CombineModeUnion);
}

Status TGPRegion::Union(const TGPRectF &rect)
{
    return CombineRect(rect, CombineModeUnion);
}

Status TGPRegion::Union(const IRectF &rect)
{
    return CombineRect(Normalised(rect), CombineModeUnion);
}

Status TGPRegion::Union(const TGPGraphicsPath *path)
{
    return CombinePath(path, CombineModeUnion);
}

Status TGPRegion::Union(const TGPRegion *region)
{
    return CombineRegion(region, CombineModeUnion);
}

// Keeps what exactly one side covers: a region from 0 to 10 and an operand from 5 to 15 leave 0 to
// 5 and 10 to 15.
Status TGPRegion::Xor_(const TGPRect &rect)
{
    return CombineRect(GPRectToGPRectF(rect), CombineModeXor);
}

Status TGPRegion::Xor_(const TGPRectF &rect)
{
    return CombineRect(rect, CombineModeXor);
}

Status TGPRegion::Xor_(const IRectF &rect)
{
    return CombineRect(Normalised(rect), CombineModeXor);
}

Status TGPRegion::Xor_(const TGPGraphicsPath *path)
{
    return CombinePath(path, CombineModeXor);
}

Status TGPRegion::Xor_(const TGPRegion *region)
{
    return CombineRegion(region, CombineModeXor);
}

// Takes the operand away from the region: 0 to 10 without 5 to 15 leaves 0 to 5.
Status TGPRegion::Exclude(const TGPRect &rect)
{
    return CombineRect(GPRectToGPRectF(rect), CombineModeExclude);
}

Status TGPRegion::Exclude(const TGPRectF &rect)
{
    return CombineRect(rect, CombineModeExclude);
}

Status TGPRegion::Exclude(const IRectF &rect)
{
    return CombineRect(Normalised(rect), CombineModeExclude);
}

Status TGPRegion::Exclude(const TGPGraphicsPath *path)
{
    return CombinePath(path, CombineModeExclude);
}

Status TGPRegion::Exclude(const TGPRegion *region)
{
    return CombineRegion(region, CombineModeExclude);
}

// The reverse of Exclude, which takes the region away from the operand: 0 to 10 against 5 to 15
// leaves 10 to 15.
Status TGPRegion::Complement(const TGPRect &rect)
{
    return CombineRect(GPRectToGPRectF(rect), CombineModeComplement);
}

Status TGPRegion::Complement(const TGPRectF &rect)
{
    return CombineRect(rect, CombineModeComplement);
}

Status TGPRegion::Complement(const IRectF &rect)
{
    return CombineRect(Normalised(rect), CombineModeComplement);
}

Status TGPRegion::Complement(const TGPGraphicsPath *path)
{
    return CombinePath(path, CombineModeComplement);
}

Status TGPRegion::Complement(const TGPRegion *region)
{
    return CombineRegion(region, CombineModeComplement);
}

// Moves the stored coordinates at once, through the same path as any other transform.
Status TGPRegion::Translate(float dx, float dy)
{
    if (!nativeRegion)
        return SetStatus(InvalidParameter);
    nativeRegion->Transform(QTransform::fromTranslate(dx, dy));
    return Ok;
}

Status TGPRegion::Translate(int32_t dx, int32_t dy)
{
    return Translate(float(dx), float(dy));
}

Status TGPRegion::Transform(const TGPMatrix *matrix)
{
    if (!nativeRegion || !matrix || !matrix->HasNativeMatrix())
        return SetStatus(InvalidParameter);
    nativeRegion->Transform(matrix->NativeTransform());
    return Ok;
}

// The graphics object must be given but is not otherwise used; the bounds are in the region's own
// units, not in device pixels.
Status TGPRegion::GetBounds(TGPRectF &rect, const TGPGraphics *g)
{
    if (!nativeRegion || !g)
        return SetStatus(InvalidParameter);
    // Handled before the outline is built, so the answer is the fixed square and not the result of
    // a path calculation.
    if (IsInfiniteRegion()) {
        rect = TGPRectF {-RegionInfiniteExtent, -RegionInfiniteExtent, 2 * RegionInfiniteExtent,
                         2 * RegionInfiniteExtent};
        return Ok;
    }
    if (IsEmptyRegion()) {
        rect = TGPRectF {};
        return Ok;
    }
    const QRectF box = ToPainterPath().boundingRect();
    rect = TGPRectF {float(box.x()), float(box.y()), float(box.width()), float(box.height())};
    return Ok;
}

// Position and size are rounded separately, so the right edge can move by more than half a unit: X
// = 0.6 and Width = 1.6 end at 2.2 but become 1 and 2, ending at 3. On failure rect keeps its
// former value.
Status TGPRegion::GetBounds(TGPRect &rect, const TGPGraphics *g)
{
    TGPRectF exact;
    const Status status = GetBounds(exact, g);
    if (status == Ok)
        rect = TGPRect {RoundInt(exact.X), RoundInt(exact.Y), RoundInt(exact.Width),
                        RoundInt(exact.Height)};
    return status;
}

Status TGPRegion::GetBounds(IRectF &rect, const TGPGraphics *g)
{
    // Cleared first, so a failed call leaves the caller with null and not with an old rectangle.
    rect.reset();
    TGPRectF exact;
    const Status status = GetBounds(exact, g);
    if (status == Ok)
        rect = TRectF::Create(exact);
    return status;
}

QRegion TGPRegion::GetHRGN(const TGPGraphics *g)
{
    if (!nativeRegion || !g) {
        SetStatus(InvalidParameter);
        return QRegion();
    }
    return Rasterise(g->WorldToDeviceTransform());
}

// False is also the answer for a missing tree or graphics object; only the stored status tells the
// two apart.
bool TGPRegion::IsEmpty(const TGPGraphics *g)
{
    if (!nativeRegion || !g) {
        SetStatus(InvalidParameter);
        return false;
    }
    return IsEmptyRegion();
}

// Recognises infinity by the root's kind alone, so an infinite area with a hole is not infinite.
bool TGPRegion::IsInfinite(const TGPGraphics *g)
{
    if (!nativeRegion || !g) {
        SetStatus(InvalidParameter);
        return false;
    }
    return IsInfiniteRegion();
}

// Being const it stores no status; a region without a tree contains no point.
bool TGPRegion::ContainsPoint(float x, float y) const
{
    return nativeRegion && nativeRegion->Contains(x, y);
}

bool TGPRegion::IsVisible(float x, float y, const TGPGraphics *g)
{
    (void)g; // the test is exact in world units, so the device mapping changes nothing
    if (!nativeRegion) {
        SetStatus(InvalidParameter);
        return false;
    }
    return ContainsPoint(x, y);
}

bool TGPRegion::IsVisible(const TGPPointF &point, const TGPGraphics *g)
{
    return IsVisible(point.X, point.Y, g);
}

bool TGPRegion::IsVisible(int32_t x, int32_t y, const TGPGraphics *g)
{
    return IsVisible(float(x), float(y), g);
}

bool TGPRegion::IsVisible(const TGPPoint &point, const TGPGraphics *g)
{
    return IsVisible(float(point.X), float(point.Y), g);
}

bool TGPRegion::IsVisible(float x, float y, float width, float height, const TGPGraphics *g)
{
    (void)g;
    if (!nativeRegion) {
        SetStatus(InvalidParameter);
        return false;
    }
    // Intersects a copy so that this region stays as it is. A rectangle without extent, or one
    // that merely touches the region's edge, leaves no area and counts as not visible.
    TGPRegion overlap(nativeRegion->Clone(), Ok);
    overlap.Intersect(TGPRectF {x, y, width, height});
    return !overlap.IsEmptyRegion();
}

bool TGPRegion::IsVisible(const TGPRectF &rect, const TGPGraphics *g)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
}

bool TGPRegion::IsVisible(int32_t x, int32_t y, int32_t width, int32_t height, const TGPGraphics *g)
{
    return IsVisible(float(x), float(y), float(width), float(height), g);
}

bool TGPRegion::IsVisible(const TGPRect &rect, const TGPGraphics *g)
{
    return IsVisible(GPRectToGPRectF(rect), g);
}

bool TGPRegion::IsVisible(const IRectF &rect, const TGPGraphics *g)
{
    if (!rect)
        return IsVisible(TGPRectF {}, g);
    return IsVisible(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), g);
}

bool TGPRegion::Equals(const TGPRegion *region, const TGPGraphics *g)
{
    if (!nativeRegion || !region || !region->nativeRegion || !g) {
        SetStatus(InvalidParameter);
        return false;
    }
    // Decided by kind without scanning: an infinite region equals only another infinite one.
    if (IsInfiniteRegion() || region->IsInfiniteRegion())
        return IsInfiniteRegion() == region->IsInfiniteRegion();
    // Compared as the device pixels both cover.
    const QTransform worldToDevice = g->WorldToDeviceTransform();
    // Equality therefore depends on the mapping of g: two regions that differ by less than their
    // pixels show compare as equal.
    return Rasterise(worldToDevice) == region->Rasterise(worldToDevice);
}

namespace {

// Rows from Top up to but not including Bottom that all have the same spans.
struct TBand
{
    int32_t Top;
    int32_t Bottom;
    TSpans Spans;
};

} // namespace

// Rows that differ one from the next (slanted or curved edges) are worked out one by one only
// this far from the origin, which is far beyond any page or screen; beyond it such rows repeat
// the last row worked out.
constexpr int32_t VaryingRowLimit = 65536;

// The region as rows of pixels (a pixel belongs when its centre does) merged into bands. Rows
// are worked out only where their spans can change, so a tall region costs no more than a
// short one with the same corners.
static std::vector<TBand> ScanBands(const TGPRegion::TRegionNode &node)
{
    std::vector<TBand> bands;
    // Extends the last band when the new rows follow it directly with equal spans. This works only
    // if rows arrive from top to bottom, as they do below.
    auto addRows = [&bands](int32_t top, int32_t bottom, TSpans spans) {
        if (top >= bottom)
            return;
        if (!bands.empty() && bands.back().Bottom == top && bands.back().Spans == spans) {
            bands.back().Bottom = bottom;
            return;
        }
        bands.push_back(TBand {top, bottom, std::move(spans)});
    };
    auto rowSpans = [&node](int32_t row) {
        return node.Spans(row + 0.5, false);
    };
    // The height 0 is a dummy: with the flag set, finite leaves return nothing and infinite ones
    // do not look at y.
    const TSpans outside = node.Spans(0, true);
    double top = 0, bottom = 0;
    if (!node.FiniteRows(top, bottom)) {
        addRows(-InfiniteExtent, InfiniteExtent, outside);
    } else {
        const auto rows = PixelRange(top, bottom);
        addRows(-InfiniteExtent, rows.first, outside);

        std::vector<double> breakHeights;
        std::vector<std::pair<double, double>> slantedHeights;
        node.CollectRowBreaks(breakHeights, slantedHeights);
        // Row numbers where a band may begin, and for each the change in slanted edges there.
        std::vector<int32_t> breaks {rows.first, rows.second};
        // Turns a height into the first row whose centre lies at or beyond it: 3.2 gives row 3,
        // whose centre is 3.5. Clamping keeps every break within the finite rows.
        for (const double y : breakHeights)
            breaks.push_back(std::clamp(PixelRange(y, y).first, rows.first, rows.second));
        std::sort(breaks.begin(), breaks.end());
        breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
        std::vector<int32_t> slantedChange(breaks.size(), 0);
        auto indexOf = [&breaks](int32_t row) {
            // The row looked up is always present, since both ends of a slanted edge are polygon
            // corners and were entered as breaks with the same rounding and clamping.
            return size_t(std::lower_bound(breaks.begin(), breaks.end(), row) - breaks.begin());
        };
        for (const auto &[from, to] : slantedHeights) {
            const auto range = PixelRange(from, to);
            const int32_t first = std::clamp(range.first, rows.first, rows.second);
            const int32_t last = std::clamp(range.second, rows.first, rows.second);
            // An edge that passes between two row centres crosses no row and must not be counted.
            if (first >= last)
                continue;
            // Marks where an edge begins and ends, so that a running sum gives the slanted edges
            // in each band. Edges over rows 2 to 6 and 4 to 8 mark +1, +1, -1, -1 at breaks 2, 4,
            // 6, 8, which sums to 1, 2, 1 for the bands.
            ++slantedChange[indexOf(first)];
            --slantedChange[indexOf(last)];
        }

        int32_t slanted = 0;
        for (size_t i = 0; i + 1 < breaks.size(); ++i) {
            slanted += slantedChange[i];
            const int32_t from = breaks[i];
            const int32_t to = breaks[i + 1];
            // Without slanted edges all rows of the band have equal spans, so its first row stands
            // for all of them.
            if (slanted == 0) {
                addRows(from, to, rowSpans(from));
                continue;
            }
            // Splits a varying band in up to three parts. For rows 65530 to 70000, rows 65530 to
            // 65535 are worked out singly, and the rest takes the spans of row 65536. Far above
            // the origin the nearest row below the limit serves in the same way.
            const int32_t lowEnd = std::min(to, -VaryingRowLimit);
            if (from < lowEnd)
                addRows(from, lowEnd, rowSpans(lowEnd - 1));
            const int32_t highStart = std::max(from, VaryingRowLimit);
            for (int32_t row = std::max(from, lowEnd); row < std::min(to, highStart); ++row)
                addRows(row, row + 1, rowSpans(row));
            if (highStart < to)
                addRows(highStart, to, rowSpans(highStart));
        }
        addRows(std::max(rows.second, -InfiniteExtent), InfiniteExtent, outside);
    }
    // Uncovered bands hold no spans and would add no rectangles; a region without pixels yields an
    // empty list.
    bands.erase(std::remove_if(bands.begin(), bands.end(),
                               [](const TBand &band) { return band.Spans.empty(); }),
                bands.end());
    return bands;
}

QRegion TGPRegion::Rasterise(const QTransform &transform) const
{
    if (!nativeRegion)
        return QRegion();
    // Transforms a copy, before scanning, so that pixel centres are tested in device coordinates
    // and the region itself stays in world units.
    std::unique_ptr<TRegionNode> mapped = nativeRegion->Clone();
    mapped->Transform(transform);
    QList<QRect> rects;
    // Bands run downwards and spans to the right, without overlap and without spans touching in a
    // row. QRegion::setRects expects its rectangles in this order and takes them over unsorted.
    for (const TBand &band : ScanBands(*mapped)) {
        for (const auto &span : band.Spans)
            rects.append(
                QRect(span.first, band.Top, span.second - span.first, band.Bottom - band.Top));
    }
    QRegion region;
    region.setRects(rects.constData(), int(rects.size()));
    return region;
}

uint32_t TGPRegion::GetRegionScansCount(const TGPMatrix *matrix)
{
    int32_t count = 0;
    // The cast selects the overload for integer rectangles, and the null pointer asks for the
    // count alone.
    if (GetRegionScans(matrix, static_cast<TGPRect *>(nullptr), count) != Ok)
        return 0;
    return uint32_t(count);
}

namespace {

template<typename TRectOut, typename TConvert>
Status WriteScans(const QRegion &scans, TRectOut *rects, int32_t &count, TConvert convert)
{
    // On entry count is the capacity of rects, on return the number of rectangles needed. With
    // null rects only the number is reported; with too little room nothing is written, so the
    // caller can allocate and call again.
    const int32_t needed = int32_t(scans.rectCount());
    if (rects) {
        if (count < needed) {
            count = needed;
            return InsufficientBuffer;
        }
        int32_t i = 0;
        for (const QRect &r : scans)
            rects[i++] = convert(r);
    }
    count = needed;
    return Ok;
}

} // namespace

Status TGPRegion::GetRegionScans(const TGPMatrix *matrix, TGPRectF *rects, int32_t &count)
{
    // Fails before scanning and leaves count as it was.
    if (!nativeRegion || !matrix || !matrix->HasNativeMatrix())
        return SetStatus(InvalidParameter);
    return SetStatus(
        WriteScans(Rasterise(matrix->NativeTransform()), rects, count, [](const QRect &r) {
            return TGPRectF {float(r.x()), float(r.y()), float(r.width()), float(r.height())};
        }));
}

Status TGPRegion::GetRegionScans(const TGPMatrix *matrix, TGPRect *rects, int32_t &count)
{
    if (!nativeRegion || !matrix || !matrix->HasNativeMatrix())
        return SetStatus(InvalidParameter);
    return SetStatus(
        WriteScans(Rasterise(matrix->NativeTransform()), rects, count, [](const QRect &r) {
            return TGPRect {r.x(), r.y(), r.width(), r.height()};
        }));
}

// A region without a tree gives an empty path, just like an empty region, so callers who need the
// difference must check elsewhere.
QPainterPath TGPRegion::ToPainterPath() const
{
    if (!nativeRegion)
        return QPainterPath();
    return nativeRegion->Area();
}

bool TGPRegion::IsInfiniteRegion() const
{
    return nativeRegion && nativeRegion->Kind == TRegionNode::rnInfinite;
}

// Settles simple leaves by kind and extent, and measures the actual outline for paths and
// combinations, which is far more costly.
bool TGPRegion::IsEmptyRegion() const
{
    // A region without a tree is invalid, not empty.
    if (!nativeRegion)
        return false;
    switch (nativeRegion->Kind) {
    case TRegionNode::rnEmpty:
        return true;
    case TRegionNode::rnInfinite:
        return false;
    case TRegionNode::rnRect:
        return !nativeRegion->HatFlaeche();
    default:
        break;
    }
    const QPainterPath area = ToPainterPath();
    if (area.isEmpty())
        return true;
    const QRectF box = area.boundingRect();
    if (box.width() <= 0 || box.height() <= 0)
        return true;
    // Boolean operations can leave figures that enclose nothing; what counts is the area.
    double total = 0;
    for (const QPolygonF &polygon : area.toFillPolygons()) {
        double twice = 0;
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF &a = polygon[i];
            const QPointF &b = polygon[(i + 1) % polygon.size()];
            // The shoelace sum gives twice the signed area: the corners (0, 0), (2, 0), (2, 3),
            // (0, 3) add up to 12, an area of 6.
            twice += a.x() * b.y() - b.x() * a.y();
        }
        // The absolute value is taken per polygon so that figures of opposite orientation do not
        // cancel each other.
        total += std::fabs(twice) / 2;
    }
    // The tolerance grows with the bounding box to absorb rounding: 0.001 for a box of 1000 by
    // 1000, and 1e-9 for boxes of one square unit or less.
    return total <= 1e-9 * std::max(1.0, box.width() * box.height());
}

} // namespace opv
