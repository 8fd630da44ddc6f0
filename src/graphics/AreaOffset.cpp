#include "graphics/AreaOffset.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <list>
#include <mutex>
#include <vector>

namespace opv {

namespace {

// Pairs of edges the count of crossings may look at before it takes the area for too complex.
constexpr int64_t CrossingTests = 5'000'000;
// The raster's longer side in pixels: a pixel is a 512th of the moved area's extent.
constexpr int RasterSide = 512;

std::atomic<int64_t> GRasterMoves {0};
std::atomic<int64_t> GMoves {0};

// Moved areas kept for the next paint: a page moves the outline of each form field again on every
// repaint, and a curved outline (a rounded star or cross) costs the clipper up to seconds. Enough
// entries for the fields of a page, their inner and outer outlines and the areas moved for them;
// the elements of keys and results together stay within some 24 MB.
constexpr size_t KeptMoves = 128;
constexpr size_t KeptElements = size_t(1) << 20;

// What a move depends on: the direction, whether the path is an area or an outline, the width and
// the path's fill rule and elements (type and coordinates), all as their exact bits.
struct TMoveKey
{
    std::vector<uint64_t> Words;
    size_t Hash = 0;

    TMoveKey(const QPainterPath &Area, double Width, bool Outward, bool Outline)
    {
        const int n = Area.elementCount();
        Words.reserve(3 + 3 * size_t(n));
        Words.push_back(uint64_t(Outward) | uint64_t(Outline) << 1);
        Words.push_back(uint64_t(Area.fillRule()));
        Words.push_back(std::bit_cast<uint64_t>(Width));
        for (int i = 0; i < n; ++i) {
            const QPainterPath::Element e = Area.elementAt(i);
            Words.push_back(uint64_t(e.type));
            Words.push_back(std::bit_cast<uint64_t>(e.x));
            Words.push_back(std::bit_cast<uint64_t>(e.y));
        }
        uint64_t h = 0xCBF29CE484222325ull;
        for (const uint64_t word : Words)
            h = (h ^ word) * 0x100000001B3ull;
        Hash = size_t(h ^ (h >> 32));
    }

    bool operator==(const TMoveKey &Other) const
    {
        return Hash == Other.Hash && Words == Other.Words;
    }
};

// A path of its own: copies of a QPainterPath share its data, whose bounds and painting form Qt
// fills in lazily on first use, so a kept path handed to threads painting at once would be written
// by both. Setting a point to itself makes the copy detach.
QPainterPath Detached(const QPainterPath &Path)
{
    if (Path.elementCount() == 0)
        return QPainterPath();
    QPainterPath copy = Path;
    const QPainterPath::Element first = copy.elementAt(0);
    copy.setElementPositionAt(0, first.x, first.y);
    return copy;
}

class TMovedAreas
{
public:
    bool Find(const TMoveKey &Key, QPainterPath &Moved)
    {
        const std::lock_guard<std::mutex> guard(FLock);
        for (auto entry = FEntries.begin(); entry != FEntries.end(); ++entry)
            if (entry->Key == Key) {
                FEntries.splice(FEntries.begin(), FEntries, entry);
                Moved = Detached(entry->Moved);
                return true;
            }
        return false;
    }

    void Keep(TMoveKey Key, const QPainterPath &Moved)
    {
        const size_t elements = Key.Words.size() / 3 + size_t(Moved.elementCount());
        if (elements > KeptElements)
            return;
        QPainterPath kept = Detached(Moved);
        const std::lock_guard<std::mutex> guard(FLock);
        // Another thread may have moved the same area meanwhile.
        for (const TEntry &entry : FEntries)
            if (entry.Key == Key)
                return;
        while (!FEntries.empty()
               && (FEntries.size() >= KeptMoves || FElements + elements > KeptElements)) {
            FElements -= FEntries.back().Elements;
            FEntries.pop_back();
        }
        FEntries.push_front({std::move(Key), std::move(kept), elements});
        FElements += elements;
    }

    void Forget()
    {
        const std::lock_guard<std::mutex> guard(FLock);
        FEntries.clear();
        FElements = 0;
    }

private:
    struct TEntry
    {
        TMoveKey Key;
        QPainterPath Moved;
        size_t Elements;
    };

    std::mutex FLock;
    std::list<TEntry> FEntries; // the most recently used first
    size_t FElements = 0;
};

TMovedAreas &MovedAreas()
{
    static TMovedAreas areas;
    return areas;
}

QPainterPath Band(const QPainterPath &Area, double Width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(Width);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setCurveThreshold(0.25);
    return stroker.createStroke(Area);
}

struct TEdge
{
    QPointF A;
    QPointF B;
    double Left;
    double Right;
};

void AddEdges(const QPainterPath &Path, std::vector<TEdge> &Edges, int64_t &Contours)
{
    for (const QPolygonF &polygon : Path.toSubpathPolygons()) {
        ++Contours;
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const QPointF a = polygon[i - 1], b = polygon[i];
            Edges.push_back({a, b, std::min(a.x(), b.x()), std::max(a.x(), b.x())});
        }
    }
}

double Side(const QPointF &O, const QPointF &A, const QPointF &B)
{
    return (A.x() - O.x()) * (B.y() - O.y()) - (A.y() - O.y()) * (B.x() - O.x());
}

// Edges that cross inside both (touching ends and overlaps along a line do not count).
bool Cross(const TEdge &E, const TEdge &F)
{
    const double a = Side(E.A, E.B, F.A), b = Side(E.A, E.B, F.B);
    const double c = Side(F.A, F.B, E.A), d = Side(F.A, F.B, E.B);
    return ((a > 0 && b < 0) || (a < 0 && b > 0)) && ((c > 0 && d < 0) || (c < 0 && d > 0));
}

// The squared distance of each cell to the nearest cell whose value is 0 along one line
// (Felzenszwalb and Huttenlocher): the lower envelope of the parabolas rooted at the cells.
void SquaredDistances(const std::vector<double> &F,
                      std::vector<double> &D,
                      std::vector<int> &Roots,
                      std::vector<double> &Bounds)
{
    const int n = int(F.size());
    int k = 0;
    Roots[0] = 0;
    Bounds[0] = -HUGE_VAL;
    Bounds[1] = HUGE_VAL;
    const auto meet = [&F](int Q, int P) {
        return ((F[size_t(Q)] + double(Q) * Q) - (F[size_t(P)] + double(P) * P)) / (2.0 * (Q - P));
    };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, Roots[size_t(k)]);
        while (s <= Bounds[size_t(k)]) {
            --k;
            s = meet(q, Roots[size_t(k)]);
        }
        ++k;
        Roots[size_t(k)] = q;
        Bounds[size_t(k)] = s;
        Bounds[size_t(k) + 1] = HUGE_VAL;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (Bounds[size_t(k) + 1] < q)
            ++k;
        const double dq = q - Roots[size_t(k)];
        D[size_t(q)] = dq * dq + F[size_t(Roots[size_t(k)])];
    }
}

// The area moved on a raster: each pixel's distance to the nearest pixel on the other side of the
// edge decides whether it lies in the moved area. The result is made of rectangles of pixels.
QPainterPath RasterMoved(const QPainterPath &Area, double Width, bool Outward)
{
    GRasterMoves.fetch_add(1, std::memory_order_relaxed);
    const double halfWidth = std::abs(Width) / 2;
    QRectF bounds = Area.boundingRect();
    if (Outward)
        bounds.adjust(-halfWidth, -halfWidth, halfWidth, halfWidth);
    const double extent = std::max(bounds.width(), bounds.height());
    if (!std::isfinite(extent) || !(extent > 0))
        return Outward ? Area : QPainterPath();
    const double scale = RasterSide / extent; // pixels per unit
    // A pixel of margin all round, so that the inside of the area meets the outside somewhere.
    const int w = int(std::ceil(bounds.width() * scale)) + 2;
    const int h = int(std::ceil(bounds.height() * scale)) + 2;
    QImage mask(w, h, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.translate(1, 1);
        painter.scale(scale, scale);
        painter.translate(-bounds.topLeft());
        painter.fillPath(Area, Qt::white);
    }
    const auto inside = [&mask](int X, int Y) {
        return mask.constScanLine(Y)[X] != 0;
    };
    // The pixels measured from: outside ones for moving inward, inside ones for moving outward.
    constexpr double Far = 1e12;
    std::vector<double> distance(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            distance[size_t(y) * size_t(w) + size_t(x)] = inside(x, y) == Outward ? 0 : Far;
    const size_t longest = size_t(std::max(w, h));
    std::vector<double> line(longest);
    std::vector<double> result(longest);
    std::vector<int> roots(longest);
    std::vector<double> envelope(longest + 1);
    for (int x = 0; x < w; ++x) {
        line.resize(size_t(h));
        result.resize(size_t(h));
        for (int y = 0; y < h; ++y)
            line[size_t(y)] = distance[size_t(y) * size_t(w) + size_t(x)];
        SquaredDistances(line, result, roots, envelope);
        for (int y = 0; y < h; ++y)
            distance[size_t(y) * size_t(w) + size_t(x)] = result[size_t(y)];
    }
    for (int y = 0; y < h; ++y) {
        line.assign(distance.begin() + qsizetype(y) * w, distance.begin() + qsizetype(y + 1) * w);
        result.resize(size_t(w));
        SquaredDistances(line, result, roots, envelope);
        std::copy(result.begin(), result.end(), distance.begin() + qsizetype(y) * w);
    }
    // The edge lies half a pixel from the centre of the nearest pixel beyond it.
    const double reach = halfWidth * scale + 0.5;
    const double reach2 = reach * reach;
    const auto kept = [&](int X, int Y) {
        const double d = distance[size_t(Y) * size_t(w) + size_t(X)];
        return Outward ? inside(X, Y) || d <= reach2 : inside(X, Y) && d >= reach2;
    };
    // Runs of kept pixels, row by row; rows with the same runs as the one above extend it.
    QPainterPath path;
    std::vector<QRect> open;
    std::vector<std::pair<int, int>> runs, previous;
    const auto close = [&] {
        for (const QRect &rect : open)
            path.addRect(QRectF(rect));
        open.clear();
    };
    for (int y = 0; y < h; ++y) {
        runs.clear();
        for (int x = 0; x < w;) {
            if (!kept(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < w && kept(x, y))
                ++x;
            runs.emplace_back(start, x - start);
        }
        if (runs == previous && !open.empty()) {
            for (QRect &rect : open)
                rect.setHeight(rect.height() + 1);
            continue;
        }
        close();
        for (const auto &[start, length] : runs)
            open.emplace_back(start - 1, y - 1, length, 1);
        previous = runs;
    }
    close();
    QTransform back;
    back.translate(bounds.x(), bounds.y());
    back.scale(1 / scale, 1 / scale);
    return back.map(path);
}

// Outline: the path is any outline, simplified before the move (figures that only touch count as
// one area) and after it.
QPainterPath Moved(const QPainterPath &Path, double Width, bool Outward, bool Outline)
{
    TMoveKey key(Path, Width, Outward, Outline);
    QPainterPath moved;
    if (MovedAreas().Find(key, moved))
        return moved;
    if (Outline) {
        moved = Moved(Path.simplified(), Width, Outward, false).simplified();
    } else {
        GMoves.fetch_add(1, std::memory_order_relaxed);
        const QPainterPath band = Band(Path, Width);
        if (AreaOffsetAffordable(Path, band))
            moved = Outward ? Path.united(band) : Path.subtracted(band);
        else
            moved = RasterMoved(Path, Width, Outward);
    }
    MovedAreas().Keep(std::move(key), moved);
    return moved;
}

} // namespace

bool AreaOffsetAffordable(const QPainterPath &Area, const QPainterPath &Band)
{
    // The clipper sweeps once for each face it finds, over all edges each time: its work grows
    // with the edges (each crossing splits two) times the faces (each crossing may make one).
    std::vector<TEdge> edges;
    edges.reserve(size_t(Area.elementCount() + Band.elementCount()));
    int64_t contours = 0;
    AddEdges(Area, edges, contours);
    AddEdges(Band, edges, contours);
    const int64_t n = int64_t(edges.size());
    const auto work = [&](int64_t Crossings) {
        return double(n + 2 * Crossings) * double(Crossings + contours + 1);
    };
    if (work(0) > double(AreaOffsetClipperWork))
        return false;
    std::sort(edges.begin(), edges.end(),
              [](const TEdge &E, const TEdge &F) { return E.Left < F.Left; });
    int64_t crossings = 0;
    int64_t tests = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
        const TEdge &e = edges[i];
        for (size_t j = i + 1; j < edges.size() && edges[j].Left <= e.Right; ++j) {
            if (++tests > CrossingTests)
                return false;
            const TEdge &f = edges[j];
            if (std::max(f.A.y(), f.B.y()) < std::min(e.A.y(), e.B.y())
                || std::min(f.A.y(), f.B.y()) > std::max(e.A.y(), e.B.y()) || !Cross(e, f))
                continue;
            if (work(++crossings) > double(AreaOffsetClipperWork))
                return false;
        }
    }
    return true;
}

int64_t AreaOffsetRasterMoves()
{
    return GRasterMoves.load(std::memory_order_relaxed);
}

void AreaOffsetForget()
{
    MovedAreas().Forget();
}

int64_t AreaOffsetMoves()
{
    return GMoves.load(std::memory_order_relaxed);
}

QPainterPath AreaMovedInward(const QPainterPath &Area, double Width)
{
    return Moved(Area, Width, false, false);
}

QPainterPath AreaMovedOutward(const QPainterPath &Area, double Width)
{
    return Moved(Area, Width, true, false);
}

QPainterPath OutlineMovedInward(const QPainterPath &Outline, double Width)
{
    return Moved(Outline, Width, false, true);
}

QPainterPath OutlineMovedOutward(const QPainterPath &Outline, double Width)
{
    return Moved(Outline, Width, true, true);
}

} // namespace opv
