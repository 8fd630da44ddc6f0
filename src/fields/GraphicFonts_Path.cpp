// A line of character pictures laid along a path: each picture sits at the distance its straight
// position asks for, turned with the path when wanted, and is pushed on along the path until its
// turned rectangle no longer overlaps its neighbour's.
#include "fields/GraphicFonts.h"

#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff.h"

#include <cmath>

namespace opv {

namespace {

// The step by which a picture is pushed off its neighbour.
constexpr double PushStep = 0.1;
// The width of the strip beside the text rectangle that the first picture must clear.
constexpr float StripWidth = 5;

using TRegionCorners = std::array<TGPPointF, 4>;

// The flattened path with the distance of each point from the start. Distances are doubles, so
// that pushes of a tenth still move on long paths.
class TPathWalk
{
public:
    explicit TPathWalk(TGPGraphicsPath &Path)
    {
        const std::unique_ptr<TGPGraphicsPath> flat = Path.Clone();
        flat->Flatten(nullptr, 0.1f);
        const int32_t count = flat->GetPointCount();
        if (count <= 0)
            return;
        FPoints.resize(size_t(count));
        flat->GetPathPoints(FPoints.data(), count);
        FDistances.resize(FPoints.size(), 0.0);
        for (size_t i = 1; i < FPoints.size(); ++i)
            FDistances[i] = FDistances[i - 1] + PointDistance(FPoints[i - 1], FPoints[i]);
    }

    bool Usable() const { return FPoints.size() >= 2; }
    double Length() const { return FDistances.empty() ? 0.0 : FDistances.back(); }
    size_t Segments() const { return FPoints.size() - 1; }

    // The segment holding distance T, searched from Segment forward or backward; false when the
    // walk runs off the path.
    bool FindSegment(double T, size_t &Segment, bool Forward) const
    {
        if (!std::isfinite(T) || T < 0 || T > Length())
            return false;
        if (Segment >= Segments())
            Segment = Forward ? 0 : Segments() - 1;
        if (Forward) {
            while (Segment < Segments() && FDistances[Segment + 1] < T)
                ++Segment;
            while (Segment > 0 && FDistances[Segment] > T)
                --Segment;
            return Segment < Segments();
        }
        while (Segment > 0 && FDistances[Segment] > T)
            --Segment;
        while (Segment + 1 < Segments() && FDistances[Segment + 1] < T)
            ++Segment;
        return true;
    }

    TGPPointF PointAt(size_t Segment, double T) const
    {
        const TGPPointF &a = FPoints[Segment];
        const TGPPointF &b = FPoints[Segment + 1];
        const double length = FDistances[Segment + 1] - FDistances[Segment];
        if (length <= 0)
            return b;
        const double f = (T - FDistances[Segment]) / length;
        return {float(a.X + (double(b.X) - a.X) * f), float(a.Y + (double(b.Y) - a.Y) * f)};
    }

    // The segment's direction in degrees, from its earlier to its later point.
    float Direction(size_t Segment) const
    {
        return float(AngleToPoint(FPoints[Segment], FPoints[Segment + 1]) * 180.0 / M_PI);
    }

private:
    std::vector<TGPPointF> FPoints;
    std::vector<double> FDistances;
};

class TPathLayout
{
public:
    TPathLayout(TGraphicTextChars &Chars,
                std::vector<double> Cx,
                TPathWalk &Walk,
                bool RotateChars,
                const TGPRectF &TextRect)
        : FChars(Chars)
        , FCx(std::move(Cx))
        , FWalk(Walk)
        , FRotateChars(RotateChars)
        , FTextRect(TextRect)
    {
    }

    // Places glyph K at distance T, pushed by Step while it overlaps Previous; false when the
    // walk runs off the path (or, backwards, reaches its start).
    bool Place(size_t K, double &T, size_t &Segment, double Step, const TRegionCorners *Previous)
    {
        const bool forward = Step > 0;
        TGraphicTextChar &glyph = *FChars[K];
        for (;;) {
            if (!forward && T <= 0)
                return false;
            if (!FWalk.FindSegment(T, Segment, forward))
                return false;
            const TGPPointF position = FWalk.PointAt(Segment, T);
            const float rotate = FRotateChars ? -FWalk.Direction(Segment) : 0.0f;
            glyph.MoveAndRotate(FTextRect, position, rotate);
            FRegion = glyph.Corners(FTextRect);
            if (!Previous || !ConvexPolygonsOverlap(FRegion, *Previous))
                return true;
            T += Step;
        }
    }

    // Glyphs From to To (inclusive, To >= From) forward from distance T; the index behind the
    // last placed one.
    size_t Forward(size_t From, double T, size_t Segment, TRegionCorners Previous, bool First)
    {
        for (size_t k = From; k < FChars.size(); ++k) {
            if (!Place(k, T, Segment, PushStep, First ? nullptr : &Previous))
                return k;
            First = false;
            Previous = FRegion;
            if (k + 1 < FChars.size())
                T += FCx[k + 1] - FCx[k];
        }
        return FChars.size();
    }

    // Glyphs From down to 0 backward from distance T; the count of glyphs at the start left
    // without a place. CheckFirst: the first glyph must fit behind the path's start too.
    size_t Backward(size_t From, double T, size_t Segment, TRegionCorners Previous, bool CheckFirst)
    {
        for (size_t k = From + 1; k-- > 0;) {
            if ((CheckFirst || k != From) && T - FChars[k]->HalfWidth() < 0)
                return k + 1;
            if (!Place(k, T, Segment, -PushStep, &Previous))
                return k + 1;
            Previous = FRegion;
            if (k > 0)
                T -= FCx[k] - FCx[k - 1];
        }
        return 0;
    }

    const TRegionCorners &Region() const { return FRegion; }

private:
    TGraphicTextChars &FChars;
    std::vector<double> FCx;
    TPathWalk &FWalk;
    bool FRotateChars;
    TGPRectF FTextRect;
    TRegionCorners FRegion {};
};

TRegionCorners RectCorners(const TGPRectF &R)
{
    return {TGPPointF {R.X, R.Y}, TGPPointF {R.X + R.Width, R.Y},
            TGPPointF {R.X + R.Width, R.Y + R.Height}, TGPPointF {R.X, R.Y + R.Height}};
}

} // namespace

std::unique_ptr<TGraphicTextChars> TGraphicFont::CreateTextChars(TGPGraphicsPath &Path,
                                                                 int32_t AlignmentH,
                                                                 bool RotateChars,
                                                                 float Size,
                                                                 const QString &Text,
                                                                 const TGPRectF &TextRect)
{
    auto chars = std::make_unique<TGraphicTextChars>();
    LayoutLine(*chars, TextRect, 0, Size, Text, 0);
    if (chars->empty())
        return chars;
    TPathWalk walk(Path);
    if (!walk.Usable()) {
        chars->clear();
        return chars;
    }
    std::vector<double> cx;
    cx.reserve(chars->size());
    for (const std::unique_ptr<TGraphicTextChar> &c : *chars)
        cx.push_back(c->CenterX());
    const size_t n = chars->size();
    const double length = walk.Length();
    TPathLayout layout(*chars, cx, walk, RotateChars, TextRect);

    if (AlignmentH == 2) {
        const TRegionCorners strip
            = RectCorners({TextRect.X + TextRect.Width, TextRect.Y, StripWidth, TextRect.Height});
        const size_t dropped = layout.Backward(n - 1, length - (*chars)[n - 1]->HalfWidth(),
                                               walk.Segments() - 1, strip, false);
        chars->erase(chars->begin(), chars->begin() + ptrdiff_t(dropped));
        return chars;
    }
    if (AlignmentH != 1) {
        const TRegionCorners strip
            = RectCorners({TextRect.X - StripWidth, TextRect.Y, StripWidth, TextRect.Height});
        const size_t placed = layout.Forward(0, cx[0], 0, strip, false);
        chars->erase(chars->begin() + ptrdiff_t(placed), chars->end());
        return chars;
    }

    // Centre: find the glyph that lies on the middle of the path, place it and the glyphs after
    // it forward, then the glyphs before it backward.
    const double half = length / 2;
    size_t segment = 0;
    walk.FindSegment(half, segment, true);
    const double f = ((*chars)[n - 1]->RightSide() - double((*chars)[0]->LeftSide())) / 2;
    size_t middle = 0;
    double g = (*chars)[0]->HalfWidth();
    for (size_t m = 1; m < n; ++m) {
        const double step = cx[m] - cx[m - 1];
        if (g + step > f || f <= g + (*chars)[m - 1]->HalfWidth()) {
            middle = m;
            break;
        }
        g += step;
    }
    double l = (*chars)[n - 1]->HalfWidth();
    for (size_t j = n - 1; j-- > 0;) {
        const double step = cx[j + 1] - cx[j];
        if (f < l + step || f < (*chars)[j + 1]->HalfWidth()) {
            l += (*chars)[j + 1]->HalfWidth();
            break;
        }
        l += step;
    }
    const double target = half + (*chars)[middle]->HalfWidth() + f - l;
    size_t middleSegment = segment;
    const size_t placed = layout.Forward(middle, target, middleSegment, {}, true);
    if (placed == middle) {
        chars->clear();
        return chars;
    }
    // The middle glyph's place is where the backward walk starts.
    TGraphicTextChar &m = *(*chars)[middle];
    double middleTarget = target;
    {
        size_t s = segment;
        layout.Place(middle, middleTarget, s, PushStep, nullptr);
        middleSegment = s;
    }
    const TRegionCorners middleRegion = m.Corners(TextRect);
    chars->erase(chars->begin() + ptrdiff_t(placed), chars->end());
    if (middle == 0)
        return chars;
    const size_t dropped = layout.Backward(middle - 1, middleTarget - (cx[middle] - cx[middle - 1]),
                                           middleSegment, middleRegion, true);
    chars->erase(chars->begin(), chars->begin() + ptrdiff_t(dropped));
    return chars;
}

} // namespace opv
