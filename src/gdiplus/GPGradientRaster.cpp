#include "gdiplus/GPGradientRaster.h"

#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace opv {

namespace {

constexpr double Gamma = 2.2;
constexpr int RampSize = 1024;

int Channel(ARGB color, int shift)
{
    return int((color >> shift) & 0xFFu);
}

ARGB MakeArgb(int a, int r, int g, int b)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}

int RoundChannel(double value)
{
    return std::clamp(int(std::nearbyint(value)), 0, 255);
}

// Channel values in linear light with 12 bits, and back.
struct TGammaTables
{
    std::array<uint16_t, 256> ToLinear {};
    std::array<uint8_t, 4096> FromLinear {};

    TGammaTables()
    {
        for (int i = 0; i < 256; ++i)
            ToLinear[size_t(i)] = uint16_t(std::nearbyint(std::pow(i / 255.0, Gamma) * 4095.0));
        for (int i = 0; i < 4096; ++i)
            FromLinear[size_t(i)]
                = uint8_t(RoundChannel(std::pow(i / 4095.0, 1.0 / Gamma) * 255.0));
    }
};

const TGammaTables &GammaTables()
{
    static const TGammaTables tables;
    return tables;
}

double CrossProduct(const QPointF &a, const QPointF &b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double Dot(const QPointF &a, const QPointF &b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Calls fn(y, x0, x1) for the pixels [x0, x1) of the rows rowBegin to rowEnd - 1 whose
// centres lie inside the polygon (even-odd). Pixels on a shared edge belong to exactly one of
// two neighbouring polygons.
template<typename SpanFn>
void ForEachSpan(const QPointF *points, int count, int width, int rowBegin, int rowEnd, SpanFn &&fn)
{
    if (count < 3)
        return;
    double minY = points[0].y();
    double maxY = minY;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y());
        maxY = std::max(maxY, points[i].y());
    }
    if (!std::isfinite(minY) || !std::isfinite(maxY))
        return;
    const int firstRow = std::max(rowBegin, int(std::max(-1.0, std::ceil(minY - 0.5))));
    const int lastRow
        = std::min(rowEnd - 1, int(std::min(double(rowEnd), std::ceil(maxY - 0.5))) - 1);
    // Triangles and the quadrilaterals of this file cross a row at most four times; longer
    // polygons take the general way.
    constexpr int FixedCrossings = 8;
    std::array<double, FixedCrossings> fixedXs;
    std::vector<double> moreXs;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double yc = y + 0.5;
        double *xs = fixedXs.data();
        int n = 0;
        if (count > FixedCrossings) {
            moreXs.clear();
            for (int i = 0; i < count; ++i) {
                const QPointF &p = points[i];
                const QPointF &q = points[i + 1 < count ? i + 1 : 0];
                if ((p.y() <= yc) != (q.y() <= yc))
                    moreXs.push_back(p.x() + (yc - p.y()) * (q.x() - p.x()) / (q.y() - p.y()));
            }
            xs = moreXs.data();
            n = int(moreXs.size());
        } else {
            for (int i = 0; i < count; ++i) {
                const QPointF &p = points[i];
                const QPointF &q = points[i + 1 < count ? i + 1 : 0];
                if ((p.y() <= yc) != (q.y() <= yc))
                    xs[n++] = p.x() + (yc - p.y()) * (q.x() - p.x()) / (q.y() - p.y());
            }
        }
        if (n == 2) {
            if (xs[0] > xs[1])
                std::swap(xs[0], xs[1]);
        } else {
            std::sort(xs, xs + n);
        }
        for (int i = 0; i + 1 < n; i += 2) {
            const int x0 = int(std::clamp(std::ceil(xs[i] - 0.5), 0.0, double(width)));
            const int x1 = int(std::clamp(std::ceil(xs[i + 1] - 0.5), 0.0, double(width)));
            if (x0 < x1)
                fn(y, x0, x1);
        }
    }
}

QRgb Scaled(QRgb colour, int coverage)
{
    const auto scale = [coverage](int channel) {
        return (channel * coverage + 127) / 255;
    };
    return qRgba(scale(qRed(colour)), scale(qGreen(colour)), scale(qBlue(colour)),
                 scale(qAlpha(colour)));
}

using TRamp = std::vector<QRgb>;

// The colour tables of one rendering, made before the pixel loops run (they only read them).
class TGradientColours
{
public:
    explicit TGradientColours(const TPathGradientModel &model)
        : FCenterColor(model.CenterColor)
        , FGamma(model.Gamma)
        , FBlend(model.Blend)
    {
        for (int i = 0; i < RampSize; ++i) {
            const float position = float(i) / float(RampSize - 1);
            FFactor[size_t(i)] = int(std::nearbyint(BlendFactor(model.Blend, position) * 256.0f));
        }
        if (model.Blend.HasPresets()) {
            FPresetRamp.resize(RampSize);
            for (int i = 0; i < RampSize; ++i) {
                const float position = float(i) / float(RampSize - 1);
                FPresetRamp[size_t(i)]
                    = qPremultiply(GradientColorAt(0, 0, model.Blend, position, model.Gamma));
            }
        }
        for (const auto &colours : model.PointColors) {
            for (ARGB colour : colours)
                AddRamp(colour);
        }
        AddRamp(model.CenterColor);
    }

    // Whether these tables are those the model would make.
    bool MadeFor(const TPathGradientModel &model) const
    {
        if (model.CenterColor != FCenterColor || model.Gamma != FGamma
            || model.Blend.Factors != FBlend.Factors || model.Blend.Positions != FBlend.Positions
            || model.Blend.PresetColors != FBlend.PresetColors
            || model.Blend.PresetPositions != FBlend.PresetPositions)
            return false;
        for (const auto &colours : model.PointColors) {
            for (ARGB colour : colours) {
                if (!FRamps.count(colour))
                    return false;
            }
        }
        return true;
    }

    // The table for an edge of one colour (all positions from boundary to centre), or nullptr
    // when the colour changes along the edge.
    const QRgb *RampFor(ARGB ca, ARGB cb) const
    {
        if (!FPresetRamp.empty())
            return FPresetRamp.data();
        if (ca != cb)
            return nullptr;
        const auto found = FRamps.find(ca);
        return found == FRamps.end() ? nullptr : found->second.data();
    }

    static int Index(double s)
    {
        return int((1.0 - std::clamp(s, 0.0, 1.0)) * (RampSize - 1) + 0.5);
    }

    // The premultiplied colour at s (0 at the inner boundary, 1 at the outer) between the
    // boundary colours ca and cb at u.
    QRgb ColourAt(double s, double u, ARGB ca, ARGB cb) const
    {
        const int index = Index(s);
        if (const QRgb *ramp = RampFor(ca, cb))
            return ramp[index];
        const int ut = int(std::clamp(u, 0.0, 1.0) * 256.0 + 0.5);
        const ARGB boundary = MixFixed(ca, cb, ut);
        return qPremultiply(MixFixed(boundary, FCenterColor, FFactor[size_t(index)]));
    }

    // The tables of the model: those of a recent rendering when they are the same (a pattern
    // fills hundreds of motifs with one blend), else new ones.
    static std::shared_ptr<const TGradientColours> Of(const TPathGradientModel &model);

private:
    void AddRamp(ARGB boundary)
    {
        if (FRamps.count(boundary))
            return;
        TRamp ramp(RampSize);
        for (int i = 0; i < RampSize; ++i)
            ramp[size_t(i)] = qPremultiply(MixFixed(boundary, FCenterColor, FFactor[size_t(i)]));
        FRamps.emplace(boundary, std::move(ramp));
    }

    // Straight mix with t in 256ths.
    ARGB MixFixed(ARGB a, ARGB b, int t) const
    {
        if (t <= 0)
            return a;
        if (t >= 256)
            return b;
        const auto lerp = [t](int from, int to) {
            return from + ((to - from) * t + 128) / 256;
        };
        const int alpha = lerp(Channel(a, 24), Channel(b, 24));
        if (!FGamma) {
            return MakeArgb(alpha, lerp(Channel(a, 16), Channel(b, 16)),
                            lerp(Channel(a, 8), Channel(b, 8)), lerp(Channel(a, 0), Channel(b, 0)));
        }
        const TGammaTables &tables = GammaTables();
        const auto mix = [&](int shift) {
            const int from = tables.ToLinear[size_t(Channel(a, shift))];
            const int to = tables.ToLinear[size_t(Channel(b, shift))];
            return int(tables.FromLinear[size_t(lerp(from, to))]);
        };
        return MakeArgb(alpha, mix(16), mix(8), mix(0));
    }

    ARGB FCenterColor;
    bool FGamma;
    // What the tables were made from, to know them again.
    TGPBlend FBlend;
    std::array<int, RampSize> FFactor {};
    TRamp FPresetRamp;
    std::unordered_map<ARGB, TRamp> FRamps;
};

// The tables of the last few blends, for every thread that renders.
struct TGradientColoursKeep
{
    static constexpr size_t Kept = 8;
    std::mutex Mutex;
    std::vector<std::shared_ptr<const TGradientColours>> Recent;
};

std::shared_ptr<const TGradientColours> TGradientColours::Of(const TPathGradientModel &model)
{
    static TGradientColoursKeep keep;
    {
        std::lock_guard lock(keep.Mutex);
        for (size_t i = 0; i < keep.Recent.size(); ++i) {
            if (keep.Recent[i]->MadeFor(model)) {
                auto found = keep.Recent[i];
                // The most recent one first, so that one blend over many motifs is found at once.
                const auto at = keep.Recent.begin() + std::ptrdiff_t(i);
                std::rotate(keep.Recent.begin(), at, at + 1);
                return found;
            }
        }
    }
    auto made = std::make_shared<const TGradientColours>(model);
    std::lock_guard lock(keep.Mutex);
    keep.Recent.insert(keep.Recent.begin(), made);
    if (keep.Recent.size() > TGradientColoursKeep::Kept)
        keep.Recent.pop_back();
    return made;
}

// Rows of the picture being made.
struct TTarget
{
    uchar *ImageBits;
    qsizetype ImageStride;
    int Width;
    int RowBegin;
    int RowEnd;

    QRgb *Line(int y) const { return reinterpret_cast<QRgb *>(ImageBits + y * ImageStride); }
};

ARGB PointColor(const TPathGradientModel &model, size_t figure, size_t index)
{
    if (figure < model.PointColors.size() && index < model.PointColors[figure].size())
        return model.PointColors[figure][index];
    return 0xFFFFFFFFu;
}

// The wedge from the centre to one edge with an even focus scale f: every point is
// C + a * (Pa - C) + b * (Pb - Pa); a runs from 0 at the centre to 1 at the edge.
void PaintWedge(const TTarget &target,
                const TGradientColours &colours,
                const QPointF &center,
                const QPointF &pa,
                const QPointF &pb,
                ARGB ca,
                ARGB cb,
                double focus)
{
    const QPointF along = pa - center;
    const QPointF edge = pb - pa;
    const double det = CrossProduct(along, edge);
    if (std::abs(det) < 1e-12)
        return;
    const QPointF triangle[3] = {center, pa, pb};
    const double daDx = edge.y() / det;
    const double dbDx = -along.y() / det;
    const QRgb *ramp = colours.RampFor(ca, cb);
    const double outerScale = focus < 1 ? 1.0 / (1.0 - focus) : 0.0;
    ForEachSpan(
        triangle, 3, target.Width, target.RowBegin, target.RowEnd, [&](int y, int x0, int x1) {
            QRgb *line = target.Line(y);
            const QPointF v(x0 + 0.5 - center.x(), y + 0.5 - center.y());
            double a = CrossProduct(v, edge) / det;
            double b = CrossProduct(along, v) / det;
            if (ramp && focus <= 0) {
                // The common case: one colour along the edge, no focus. The ramp index runs
                // linearly along the row, in 16.16 fixed point.
                constexpr double last = RampSize - 1;
                const auto toFixed = [](double value) {
                    return int64_t(std::clamp(value, -1.0e9, 1.0e9) * 65536.0);
                };
                int64_t index = toFixed((1.0 - a) * last) + 32768;
                const int64_t step = toFixed(-daDx * last);
                constexpr int64_t maxIndex = int64_t(RampSize - 1) << 16;
                for (int x = x0; x < x1; ++x, index += step)
                    line[x] = ramp[std::clamp<int64_t>(index, 0, maxIndex) >> 16];
                return;
            }
            for (int x = x0; x < x1; ++x, a += daDx, b += dbDx) {
                const double s = a > focus ? (focus < 1 ? (a - focus) * outerScale : 1.0) : 0.0;
                if (ramp) {
                    line[x] = ramp[TGradientColours::Index(s)];
                } else {
                    const double u = a > 1e-9 ? b / a : 0.5;
                    line[x] = colours.ColourAt(s, u, ca, cb);
                }
            }
        });
}

// The band between an inner edge (ia, ib) and the outer edge (pa, pb) when the focus scales
// differ: X = (1 - s) * I(u) + s * P(u), solved per pixel.
void PaintBand(const TTarget &target,
               const TGradientColours &colours,
               const QPointF &ia,
               const QPointF &ib,
               const QPointF &pa,
               const QPointF &pb,
               ARGB ca,
               ARGB cb)
{
    const QPointF e1 = pa - ia;
    const QPointF e2 = ib - ia;
    const QPointF e3 = pb - pa - ib + ia;
    const QPointF band[4] = {ia, pa, pb, ib};
    const double a2 = -CrossProduct(e1, e3);
    ForEachSpan(band, 4, target.Width, target.RowBegin, target.RowEnd, [&](int y, int x0, int x1) {
        QRgb *line = target.Line(y);
        for (int x = x0; x < x1; ++x) {
            const QPointF h(x + 0.5 - ia.x(), y + 0.5 - ia.y());
            const double a1 = CrossProduct(h, e3) - CrossProduct(e1, e2);
            const double a0 = CrossProduct(h, e2);
            double s = 0;
            if (std::abs(a2) < 1e-12) {
                s = std::abs(a1) > 1e-12 ? -a0 / a1 : 0;
            } else {
                const double root = std::sqrt(std::max(0.0, a1 * a1 - 4 * a2 * a0));
                const double s1 = (-a1 + root) / (2 * a2);
                const double s2 = (-a1 - root) / (2 * a2);
                s = (s1 >= -1e-6 && s1 <= 1 + 1e-6) ? s1 : s2;
            }
            const QPointF d = e2 + s * e3;
            const double dd = Dot(d, d);
            const double u = dd > 1e-12 ? Dot(h - s * e1, d) / dd : 0.5;
            line[x] = colours.ColourAt(s, u, ca, cb);
        }
    });
}

struct TEdge
{
    QPointF A, B;
    ARGB ColorA, ColorB;
};

// How far beyond the boundary the boundary colours go, in pixels: the anti-aliased edge of
// whatever clips the picture to the boundary then finds the right colour there.
constexpr double Fringe = 1.5;

// A strip along the edge and a square on its first point, both in the boundary colours.
void PaintFringe(const TTarget &target, const TGradientColours &colours, const TEdge &edge)
{
    const QPointF d = edge.B - edge.A;
    const double dd = Dot(d, d);
    const QPointF corner[4]
        = {edge.A + QPointF(-Fringe, -Fringe), edge.A + QPointF(Fringe, -Fringe),
           edge.A + QPointF(Fringe, Fringe), edge.A + QPointF(-Fringe, Fringe)};
    const QRgb cornerColour = colours.ColourAt(1, 0, edge.ColorA, edge.ColorA);
    ForEachSpan(corner, 4, target.Width, target.RowBegin, target.RowEnd,
                [&](int y, int x0, int x1) {
                    std::fill(target.Line(y) + x0, target.Line(y) + x1, cornerColour);
                });
    if (dd <= 1e-12)
        return;
    const QPointF normal = QPointF(-d.y(), d.x()) * (Fringe / std::sqrt(dd));
    const QPointF strip[4] = {edge.A - normal, edge.B - normal, edge.B + normal, edge.A + normal};
    const QRgb *ramp = colours.RampFor(edge.ColorA, edge.ColorB);
    ForEachSpan(strip, 4, target.Width, target.RowBegin, target.RowEnd, [&](int y, int x0, int x1) {
        QRgb *line = target.Line(y);
        if (ramp) {
            std::fill(line + x0, line + x1, ramp[0]);
            return;
        }
        for (int x = x0; x < x1; ++x) {
            const QPointF p(x + 0.5, y + 0.5);
            const double u = std::clamp(Dot(p - edge.A, d) / dd, 0.0, 1.0);
            line[x] = colours.ColourAt(1, u, edge.ColorA, edge.ColorB);
        }
    });
}

// Runs work(band) for every band, on the calling thread and on idle threads of the global
// pool. The caller takes bands itself until none is left, so it only ever waits for bands that
// are already running: no deadlock even when every pool thread is busy.
void ForEachBand(int count, const std::function<void(int)> &work)
{
    struct TShared
    {
        std::atomic<int> Next {0};
        std::atomic<int> Finished {0};
        std::mutex Mutex;
        std::condition_variable Done;
        const std::function<void(int)> *Work = nullptr;
        int Count = 0;
    };
    auto shared = std::make_shared<TShared>();
    shared->Work = &work;
    shared->Count = count;
    const auto run = [](TShared &state) {
        for (;;) {
            const int band = state.Next.fetch_add(1);
            if (band >= state.Count)
                return;
            (*state.Work)(band);
            if (state.Finished.fetch_add(1) + 1 == state.Count) {
                std::lock_guard lock(state.Mutex);
                state.Done.notify_all();
            }
        }
    };
    QThreadPool *pool = QThreadPool::globalInstance();
    const int helpers = std::min(count - 1, pool->maxThreadCount());
    for (int i = 0; i < helpers; ++i)
        pool->start([shared, run] { run(*shared); });
    run(*shared);
    std::unique_lock lock(shared->Mutex);
    shared->Done.wait(lock, [&] { return shared->Finished.load() == count; });
}

// An image on memory of its own whose rows the rendering threads clear themselves (in
// parallel, and without the first-touch cost of fresh pages when the allocator hands back
// memory of an earlier picture).
QImage UnclearedImage(const QSize &size, QImage::Format format, int bytesPerPixel)
{
    const qsizetype stride = (qsizetype(size.width()) * bytesPerPixel + 3) & ~qsizetype(3);
    void *memory = std::malloc(size_t(stride) * size_t(size.height()));
    if (!memory)
        return QImage();
    return QImage(
        static_cast<uchar *>(memory), size.width(), size.height(), stride, format,
        [](void *data) { std::free(data); }, memory);
}

} // namespace

void TGPBlend::MakeTriangular(float focus, float scale)
{
    Factors.clear();
    Positions.clear();
    if (focus > 0) {
        Positions.push_back(0);
        Factors.push_back(0);
    }
    Positions.push_back(focus);
    Factors.push_back(scale);
    if (focus < 1) {
        Positions.push_back(1);
        Factors.push_back(0);
    }
}

void TGPBlend::MakeBell(float focus, float scale)
{
    // Each flank is sampled with this many steps; the flank is the cumulative normal
    // distribution over +-Spread standard deviations, stretched to run exactly from 0 to 1.
    constexpr int Steps = 32;
    constexpr double Spread = 2.0;
    const double norm = std::erf(Spread / std::sqrt(2.0));
    const auto rise = [&](double t) {
        return (std::erf((2 * t - 1) * Spread / std::sqrt(2.0)) + norm) / (2 * norm);
    };
    Factors.clear();
    Positions.clear();
    if (focus > 0) {
        for (int i = 0; i < Steps; ++i) {
            const double t = double(i) / Steps;
            Positions.push_back(float(t * focus));
            Factors.push_back(float(rise(t) * scale));
        }
    }
    Positions.push_back(focus);
    Factors.push_back(scale);
    if (focus < 1) {
        for (int i = 1; i <= Steps; ++i) {
            const double t = double(i) / Steps;
            Positions.push_back(float(focus + t * (1 - focus)));
            Factors.push_back(float(rise(1 - t) * scale));
        }
    }
}

float BlendFactor(const TGPBlend &blend, float position)
{
    const auto &positions = blend.Positions;
    const auto &factors = blend.Factors;
    if (positions.size() < 2 || positions.size() != factors.size())
        return position;
    if (position <= positions.front())
        return factors.front();
    if (position >= positions.back())
        return factors.back();
    const auto upper = std::upper_bound(positions.begin(), positions.end(), position);
    const size_t i = size_t(upper - positions.begin());
    const float p0 = positions[i - 1];
    const float p1 = positions[i];
    if (p1 <= p0)
        return factors[i];
    const float t = (position - p0) / (p1 - p0);
    return factors[i - 1] + (factors[i] - factors[i - 1]) * t;
}

ARGB MixColors(ARGB a, ARGB b, float t, bool gammaCorrected)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const auto lerp = [t](double from, double to) {
        return from + (to - from) * t;
    };
    const int alpha = RoundChannel(lerp(Channel(a, 24), Channel(b, 24)));
    const auto mix = [&](int shift) {
        if (!gammaCorrected)
            return RoundChannel(lerp(Channel(a, shift), Channel(b, shift)));
        const double from = std::pow(Channel(a, shift) / 255.0, Gamma);
        const double to = std::pow(Channel(b, shift) / 255.0, Gamma);
        return RoundChannel(std::pow(lerp(from, to), 1.0 / Gamma) * 255.0);
    };
    return MakeArgb(alpha, mix(16), mix(8), mix(0));
}

ARGB GradientColorAt(ARGB from, ARGB to, const TGPBlend &blend, float position, bool gamma)
{
    if (blend.HasPresets()) {
        const auto &positions = blend.PresetPositions;
        const auto &colors = blend.PresetColors;
        if (position <= positions.front())
            return colors.front();
        if (position >= positions.back())
            return colors.back();
        const auto upper = std::upper_bound(positions.begin(), positions.end(), position);
        const size_t i = size_t(upper - positions.begin());
        const float p0 = positions[i - 1];
        const float p1 = positions[i];
        if (p1 <= p0)
            return colors[i];
        return MixColors(colors[i - 1], colors[i], (position - p0) / (p1 - p0), gamma);
    }
    return MixColors(from, to, BlendFactor(blend, position), gamma);
}

QGradientStops GradientStops(ARGB from, ARGB to, const TGPBlend &blend, bool gamma)
{
    // Without gamma the colours run linearly between the given positions, so stops there are
    // exact; with gamma each piece is sampled finely.
    std::vector<float> positions;
    if (blend.HasPresets())
        positions = blend.PresetPositions;
    else if (blend.Positions.size() >= 2)
        positions = blend.Positions;
    else
        positions = {0.0f, 1.0f};
    positions.front() = std::min(positions.front(), 0.0f);
    positions.back() = std::max(positions.back(), 1.0f);

    QGradientStops stops;
    const auto add = [&](float position) {
        const float clamped = std::clamp(position, 0.0f, 1.0f);
        if (!stops.isEmpty() && stops.last().first >= clamped)
            return;
        const ARGB color = GradientColorAt(from, to, blend, clamped, gamma);
        stops.append({clamped, QColor::fromRgba(color)});
    };
    const int pieces = gamma ? 32 : 1;
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        for (int k = 0; k < pieces; ++k)
            add(positions[i] + (positions[i + 1] - positions[i]) * float(k) / float(pieces));
    }
    add(1.0f);
    if (stops.size() == 1)
        stops.prepend({0.0, stops.first().second});
    return stops;
}

QImage RasterisePathGradient(const TPathGradientModel &model,
                             const QTransform &brushToImage,
                             const QSize &size,
                             bool coverageMask)
{
    if (size.isEmpty())
        return QImage();
    QImage image = UnclearedImage(size, QImage::Format_ARGB32_Premultiplied, 4);
    QImage mask;
    if (coverageMask)
        mask = UnclearedImage(size, QImage::Format_Alpha8, 1);
    if (image.isNull() || (coverageMask && mask.isNull()))
        return QImage();

    QPainterPath boundary;
    boundary.setFillRule(model.FillRule);
    for (const auto &figure : model.Figures) {
        if (figure.size() < 3)
            continue;
        boundary.addPolygon(QPolygonF(QList<QPointF>(figure.begin(), figure.end())));
        boundary.closeSubpath();
    }

    const std::shared_ptr<const TGradientColours> kept = TGradientColours::Of(model);
    const TGradientColours &colours = *kept;
    const int width = size.width();
    const int height = size.height();
    const QPointF center = brushToImage.map(model.Center);
    const bool evenFocus = model.FocusX == model.FocusY;
    const double focus = std::clamp(double(model.FocusX), 0.0, 1.0);

    struct TFigurePoints
    {
        std::vector<QPointF> Outer, Inner;
        std::vector<ARGB> Colours;
    };
    std::vector<TFigurePoints> figures;
    std::vector<TEdge> edges;
    for (size_t f = 0; f < model.Figures.size(); ++f) {
        const auto &figure = model.Figures[f];
        if (figure.size() < 2)
            continue;
        TFigurePoints points;
        for (size_t i = 0; i < figure.size(); ++i) {
            points.Outer.push_back(brushToImage.map(figure[i]));
            const QPointF offset = figure[i] - model.Center;
            points.Inner.push_back(brushToImage.map(
                model.Center + QPointF(offset.x() * model.FocusX, offset.y() * model.FocusY)));
            points.Colours.push_back(PointColor(model, f, i));
        }
        const size_t n = points.Outer.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            edges.push_back(
                {points.Outer[i], points.Outer[j], points.Colours[i], points.Colours[j]});
        }
        figures.push_back(std::move(points));
    }
    const QRgb centreColour = colours.ColourAt(0, 0, model.CenterColor, model.CenterColor);

    // Everything painted, in painting order (later primitives overwrite earlier ones: the
    // fringe first, the inside last), with the rows each can touch.
    enum class TKind { Fringe, Inner, Wedge, Band };
    struct TPrimitive
    {
        TKind Kind;
        size_t Figure;
        size_t Index;
        int FirstRow;
        int LastRow;
    };
    std::vector<TPrimitive> primitives;
    const auto rowsOf = [](std::initializer_list<QPointF> points, double margin) {
        double top = std::numeric_limits<double>::max();
        double bottom = std::numeric_limits<double>::lowest();
        for (const QPointF &point : points) {
            top = std::min(top, point.y());
            bottom = std::max(bottom, point.y());
        }
        return std::pair<int, int>(int(std::floor(std::max(-1.0, top - margin))),
                                   int(std::ceil(std::min(1.0e9, bottom + margin))));
    };
    for (size_t e = 0; e < edges.size(); ++e) {
        const auto [first, last] = rowsOf({edges[e].A, edges[e].B}, Fringe + 1);
        primitives.push_back({TKind::Fringe, 0, e, first, last});
    }
    for (size_t f = 0; f < figures.size(); ++f) {
        const TFigurePoints &figure = figures[f];
        const size_t n = figure.Outer.size();
        if (!evenFocus) {
            double top = std::numeric_limits<double>::max();
            double bottom = std::numeric_limits<double>::lowest();
            for (const QPointF &point : figure.Inner) {
                top = std::min(top, point.y());
                bottom = std::max(bottom, point.y());
            }
            primitives.push_back({TKind::Inner, f, 0, int(std::floor(std::max(-1.0, top))),
                                  int(std::ceil(std::min(1.0e9, bottom)))});
        }
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            if (evenFocus) {
                const auto [first, last] = rowsOf({center, figure.Outer[i], figure.Outer[j]}, 1);
                primitives.push_back({TKind::Wedge, f, i, first, last});
            } else {
                const auto [first, last] = rowsOf(
                    {figure.Inner[i], figure.Inner[j], figure.Outer[i], figure.Outer[j]}, 1);
                primitives.push_back({TKind::Band, f, i, first, last});
            }
        }
    }

    const auto paint = [&](const TTarget &target, const TPrimitive &primitive) {
        const TFigurePoints &figure = figures[primitive.Figure];
        const size_t i = primitive.Index;
        const size_t j = (i + 1) % std::max<size_t>(1, figure.Outer.size());
        switch (primitive.Kind) {
        case TKind::Fringe:
            PaintFringe(target, colours, edges[i]);
            break;
        case TKind::Inner:
            // The inner figure carries the centre colour.
            ForEachSpan(figure.Inner.data(), int(figure.Inner.size()), width, target.RowBegin,
                        target.RowEnd, [&](int y, int x0, int x1) {
                            std::fill(target.Line(y) + x0, target.Line(y) + x1, centreColour);
                        });
            break;
        case TKind::Wedge:
            PaintWedge(target, colours, center, figure.Outer[i], figure.Outer[j], figure.Colours[i],
                       figure.Colours[j], focus);
            break;
        case TKind::Band:
            PaintBand(target, colours, figure.Inner[i], figure.Inner[j], figure.Outer[i],
                      figure.Outer[j], figure.Colours[i], figure.Colours[j]);
            break;
        }
    };

    // The threads below only use these pointers: QImage's own accessors are not for sharing.
    uchar *const imageBits = image.bits();
    const qsizetype imageStride = image.bytesPerLine();
    uchar *const maskBits = coverageMask ? mask.bits() : nullptr;
    const qsizetype maskStride = coverageMask ? mask.bytesPerLine() : 0;

    const auto renderRows = [&](int rowBegin, int rowEnd) {
        // A few rows at a time, so that clearing and painting them happen in the cache.
        constexpr int ChunkRows = 16;
        for (int chunk = rowBegin; chunk < rowEnd; chunk += ChunkRows) {
            const int chunkEnd = std::min(rowEnd, chunk + ChunkRows);
            for (int y = chunk; y < chunkEnd; ++y)
                std::memset(imageBits + y * imageStride, 0, size_t(imageStride));
            const TTarget target {imageBits, imageStride, width, chunk, chunkEnd};
            for (const TPrimitive &primitive : primitives) {
                if (primitive.LastRow >= chunk && primitive.FirstRow < chunkEnd)
                    paint(target, primitive);
            }
        }
        if (!maskBits)
            return;
        for (int y = rowBegin; y < rowEnd; ++y)
            std::memset(maskBits + y * maskStride, 0, size_t(maskStride));
        {
            // The coverage of these rows, painted into the shared mask's memory.
            QImage maskRows(maskBits + rowBegin * maskStride, width, rowEnd - rowBegin, maskStride,
                            QImage::Format_Alpha8);
            QPainter maskPainter(&maskRows);
            maskPainter.setRenderHint(QPainter::Antialiasing);
            maskPainter.setTransform(brushToImage * QTransform::fromTranslate(0, -rowBegin));
            maskPainter.fillPath(boundary, Qt::black);
        }
        for (int y = rowBegin; y < rowEnd; ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(imageBits + y * imageStride);
            const uchar *coverage = maskBits + y * maskStride;
            for (int x = 0; x < width; ++x) {
                if (coverage[x] != 255)
                    line[x] = coverage[x] == 0 ? 0 : Scaled(line[x], coverage[x]);
            }
        }
    };

    // Bands of rows are independent; large pictures are shared out among the processors.
    constexpr int RowsPerBand = 64;
    const int bands = std::clamp(height / RowsPerBand, 1, 64);
    ForEachBand(bands, [&](int band) {
        renderRows(int(qint64(height) * band / bands), int(qint64(height) * (band + 1) / bands));
    });
    return image;
}

} // namespace opv
