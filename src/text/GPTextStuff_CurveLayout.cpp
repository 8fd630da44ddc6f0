// Text along a curve: the characters of a text path placed one by one at distances along the
// flattened curve, each kept clear of the one placed before it.
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "text/GPTextStuff_CharPaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace opv {

namespace {

// A step of collision avoidance along the curve.
constexpr double CurveLayoutStep = 0.1;

TGPRectF CurveLayoutBounds(const TGPGraphicsPath &Path)
{
    TGPRectF bounds {0, 0, 0, 0};
    const_cast<TGPGraphicsPath &>(Path).GetBounds(bounds);
    return bounds;
}

// The flattened curve with the running length at each point, in double so that long curves keep
// their small steps.
class TCurveWalk
{
public:
    explicit TCurveWalk(const TGPGraphicsPath &Curve)
    {
        TGPGraphicsPath flat(&Curve);
        flat.Flatten(nullptr, 0.01f);
        const auto &points = flat.PathPoints();
        FPoints.reserve(points.size());
        FRunning.reserve(points.size());
        for (const TGPPointF &p : points) {
            if (!FPoints.empty()) {
                const double dx = double(p.X) - FPoints.back().X;
                const double dy = double(p.Y) - FPoints.back().Y;
                FRunning.push_back(FRunning.back() + std::hypot(dx, dy));
            } else {
                FRunning.push_back(0);
            }
            FPoints.push_back(p);
        }
    }

    double Length() const { return FRunning.empty() ? 0 : FRunning.back(); }

    // The point at Distance and the direction there in degrees; false beyond either end.
    bool PointAt(double Distance, double &X, double &Y, double &Angle) const
    {
        if (FPoints.size() < 2 || !(Distance >= 0) || Distance > Length())
            return false;
        size_t i = size_t(std::upper_bound(FRunning.begin(), FRunning.end(), Distance)
                          - FRunning.begin());
        i = std::clamp<size_t>(i, 1, FPoints.size() - 1);
        // A segment of no length has no direction: take the next one that has.
        while (i + 1 < FPoints.size() && FRunning[i] - FRunning[i - 1] <= 0)
            ++i;
        const double span = FRunning[i] - FRunning[i - 1];
        const double f = span > 0 ? (Distance - FRunning[i - 1]) / span : 0;
        const TGPPointF &a = FPoints[i - 1];
        const TGPPointF &b = FPoints[i];
        X = a.X + (double(b.X) - a.X) * f;
        Y = a.Y + (double(b.Y) - a.Y) * f;
        Angle = std::atan2(double(b.Y) - a.Y, double(b.X) - a.X) * 180 / std::numbers::pi;
        return true;
    }

private:
    std::vector<TGPPointF> FPoints;
    std::vector<double> FRunning;
};

struct TCurveLayoutPoint
{
    double X, Y;
};

// A character's flattened outline around its centre, for the collision test: two characters
// collide when their outlines, each widened by a pen of the collision width, overlap; that is
// when the outlines come closer than that width, or one lies inside the other.
struct TCurveLayoutShape
{
    // The figures' points one after another; figure f runs from Starts[f] to Starts[f + 1].
    std::vector<TCurveLayoutPoint> Points;
    std::vector<size_t> Starts;

    // Placed: turned by Angle (degrees, the drawing layer's sense) and moved to (X, Y).
    std::vector<TCurveLayoutPoint> Placed;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;

    size_t FigureCount() const { return Starts.empty() ? 0 : Starts.size() - 1; }

    void Place(double X, double Y, double Angle)
    {
        const double a = Angle * std::numbers::pi / 180;
        const double c = std::cos(a), s = std::sin(a);
        Left = Top = std::numeric_limits<double>::max();
        Right = Bottom = std::numeric_limits<double>::lowest();
        for (size_t i = 0; i < Points.size(); ++i) {
            const TCurveLayoutPoint &p = Points[i];
            TCurveLayoutPoint &q = Placed[i];
            q.X = X + p.X * c - p.Y * s;
            q.Y = Y + p.X * s + p.Y * c;
            Left = std::min(Left, q.X);
            Right = std::max(Right, q.X);
            Top = std::min(Top, q.Y);
            Bottom = std::max(Bottom, q.Y);
        }
    }
};

double CurveLayoutSegmentDistance2(const TCurveLayoutPoint &P,
                                   const TCurveLayoutPoint &A,
                                   const TCurveLayoutPoint &B)
{
    const double dx = B.X - A.X, dy = B.Y - A.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = A.X + t * dx - P.X, ey = A.Y + t * dy - P.Y;
    return ex * ex + ey * ey;
}

bool CurveLayoutSegmentsCross(const TCurveLayoutPoint &A,
                              const TCurveLayoutPoint &B,
                              const TCurveLayoutPoint &C,
                              const TCurveLayoutPoint &D)
{
    auto side
        = [](const TCurveLayoutPoint &P, const TCurveLayoutPoint &Q, const TCurveLayoutPoint &R) {
              return (Q.X - P.X) * (R.Y - P.Y) - (Q.Y - P.Y) * (R.X - P.X);
          };
    const double d1 = side(A, B, C), d2 = side(A, B, D), d3 = side(C, D, A), d4 = side(C, D, B);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool CurveLayoutInside(const TCurveLayoutPoint &P, const TCurveLayoutShape &Shape)
{
    int winding = 0;
    for (size_t f = 0; f < Shape.FigureCount(); ++f) {
        const TCurveLayoutPoint *figure = Shape.Placed.data() + Shape.Starts[f];
        const size_t n = Shape.Starts[f + 1] - Shape.Starts[f];
        for (size_t i = 0; i < n; ++i) {
            const TCurveLayoutPoint &a = figure[i];
            const TCurveLayoutPoint &b = figure[(i + 1) % n];
            const double cross = (b.X - a.X) * (P.Y - a.Y) - (P.X - a.X) * (b.Y - a.Y);
            if (a.Y <= P.Y && b.Y > P.Y && cross > 0)
                ++winding;
            else if (a.Y > P.Y && b.Y <= P.Y && cross < 0)
                --winding;
        }
    }
    return winding != 0;
}

bool CurveLayoutCollide(const TCurveLayoutShape &A, const TCurveLayoutShape &B, double Width)
{
    if (A.Placed.empty() || B.Placed.empty())
        return false;
    if (A.Right + Width < B.Left || B.Right + Width < A.Left || A.Bottom + Width < B.Top
        || B.Bottom + Width < A.Top)
        return false;
    const double width2 = Width * Width;
    for (size_t fa = 0; fa < A.FigureCount(); ++fa) {
        const TCurveLayoutPoint *pa = A.Placed.data() + A.Starts[fa];
        const size_t na = A.Starts[fa + 1] - A.Starts[fa];
        for (size_t i = 0; i < na; ++i) {
            const TCurveLayoutPoint &a0 = pa[i];
            const TCurveLayoutPoint &a1 = pa[(i + 1) % na];
            const double l = std::min(a0.X, a1.X) - Width, r = std::max(a0.X, a1.X) + Width;
            const double t = std::min(a0.Y, a1.Y) - Width, b = std::max(a0.Y, a1.Y) + Width;
            if (r < B.Left || l > B.Right || b < B.Top || t > B.Bottom)
                continue;
            for (size_t fb = 0; fb < B.FigureCount(); ++fb) {
                const TCurveLayoutPoint *pb = B.Placed.data() + B.Starts[fb];
                const size_t nb = B.Starts[fb + 1] - B.Starts[fb];
                for (size_t j = 0; j < nb; ++j) {
                    const TCurveLayoutPoint &b0 = pb[j];
                    const TCurveLayoutPoint &b1 = pb[(j + 1) % nb];
                    if (std::max(b0.X, b1.X) < l || std::min(b0.X, b1.X) > r
                        || std::max(b0.Y, b1.Y) < t || std::min(b0.Y, b1.Y) > b)
                        continue;
                    if (CurveLayoutSegmentsCross(a0, a1, b0, b1)
                        || CurveLayoutSegmentDistance2(a0, b0, b1) < width2
                        || CurveLayoutSegmentDistance2(a1, b0, b1) < width2
                        || CurveLayoutSegmentDistance2(b0, a0, a1) < width2
                        || CurveLayoutSegmentDistance2(b1, a0, a1) < width2)
                        return true;
                }
            }
        }
    }
    return CurveLayoutInside(A.Placed.front(), B) || CurveLayoutInside(B.Placed.front(), A);
}

} // namespace

void TGPTextCharPaths::LayoutOnPath(const TGPGraphicsPath &Path,
                                    const QString &Text,
                                    const TGPFontFamily &Family,
                                    float Size,
                                    int32_t Style,
                                    bool RotateChars,
                                    TAlignment Alignment)
{
    FChars.clear();
    FCollisionSteps = 0;
    const QString text = Text.trimmed();
    if (text.isEmpty() || !std::isfinite(Size) || !(Size > 0))
        return;
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    TGPGraphicsPath textPath(FillModeWinding);
    textPath.AddString(text, -1, &Family, Style, Size, TGPPointF {0, 0}, &format);
    TGPGraphicsPath bar(FillModeWinding);
    bar.AddString(QStringLiteral("|"), -1, &Family, Style, Size, TGPPointF {0, 0}, &format);
    const TGPRectF textBounds = CurveLayoutBounds(textPath);
    const TGPRectF barBounds = CurveLayoutBounds(bar);
    const double collisionWidth = barBounds.Width;
    const float lineHeight = std::max(barBounds.Height, textBounds.Height);

    std::vector<TCurveLayoutShape> shapes;
    shapes.reserve(size_t(text.size()));
    {
        TGPGraphicsPathIterator iterator(&textPath);
        // One path serves every character: the character keeps a copy, the flattening for the
        // collision test is done on the path itself.
        TGPGraphicsPath part(FillModeWinding);
        for (;;) {
            if (iterator.NextMarker(&part) <= 0)
                break;
            const TGPRectF b = CurveLayoutBounds(part);
            auto info = std::make_unique<TGPTextCharInfo>(
                part, TGPRectF {b.X, textBounds.Y, b.Width, lineHeight});
            part.Flatten(nullptr, 0.25f);
            TCurveLayoutShape &shape = shapes.emplace_back();
            const auto &points = part.PathPoints();
            const auto &types = part.PathTypes();
            shape.Points.reserve(points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart
                    || shape.Starts.empty())
                    shape.Starts.push_back(shape.Points.size());
                shape.Points.push_back(TCurveLayoutPoint {double(points[i].X) - info->Center().X,
                                                          double(points[i].Y) - info->Center().Y});
            }
            shape.Starts.push_back(shape.Points.size());
            shape.Placed.resize(shape.Points.size());
            FChars.push_back(std::move(info));
        }
    }
    if (FChars.empty())
        return;
    const TCurveWalk walk(Path);
    const double length = walk.Length();
    const int32_t count = Count();
    std::vector<double> placed(size_t(count), 0);

    // Places character i at Distance, stepping on by Step while it collides with character
    // Neighbour (-1: none); false when the curve ends first, the character then stays unplaced.
    auto place = [&](int32_t i, double Distance, double Step, int32_t Neighbour) -> bool {
        for (;;) {
            double x = 0, y = 0, angle = 0;
            if (!walk.PointAt(Distance, x, y, angle))
                return false;
            const double turn = RotateChars ? angle : 0.0;
            shapes[size_t(i)].Place(x, y, turn);
            if (Neighbour >= 0
                && CurveLayoutCollide(shapes[size_t(i)], shapes[size_t(Neighbour)],
                                      collisionWidth)) {
                Distance += Step;
                ++FCollisionSteps;
                continue;
            }
            FChars[size_t(i)]->MoveAndRotate(TGPPointF {float(x), float(y)}, float(-turn));
            placed[size_t(i)] = Distance;
            return true;
        }
    };
    auto centerX = [&](int32_t i) {
        return double(FChars[size_t(i)]->Center().X);
    };
    // Forwards from character First (placed already at its distance) to the end; the index of
    // the first character that did not fit.
    auto forwards = [&](int32_t First) {
        for (int32_t i = First + 1; i < count; ++i) {
            const double d = placed[size_t(i - 1)] + centerX(i) - centerX(i - 1);
            if (!place(i, d, CurveLayoutStep, i - 1))
                return i;
        }
        return count;
    };
    // Backwards from character Last (placed) to the start; the index of the last character that
    // did not fit, or -1.
    auto backwards = [&](int32_t Last) {
        for (int32_t i = Last - 1; i >= 0; --i) {
            const double d = placed[size_t(i + 1)] - (centerX(i + 1) - centerX(i));
            const TGPTextCharInfo &c = *FChars[size_t(i)];
            if (d - c.CharRect().Width / 2 < 0 || !place(i, d, -CurveLayoutStep, i + 1))
                return i;
            if (placed[size_t(i)] - c.CharRect().Width / 2 < 0)
                return i;
        }
        return -1;
    };
    auto dropFront = [&](int32_t Upto) {
        if (Upto < 0)
            return;
        FChars.erase(FChars.begin(), FChars.begin() + Upto + 1);
    };

    switch (Alignment) {
    case taLeftJustify: {
        if (!place(0, FChars.front()->HalfWidth(), CurveLayoutStep, -1)) {
            FChars.clear();
            return;
        }
        SetCount(forwards(0));
        break;
    }
    case taRightJustify: {
        const TGPTextCharInfo &last = *FChars.back();
        const double d
            = length - (double(last.CharRect().X) + last.CharRect().Width - last.Center().X);
        if (d - last.CharRect().Width / 2 < 0 || !place(count - 1, d, -CurveLayoutStep, -1)) {
            FChars.clear();
            return;
        }
        dropFront(backwards(count - 1));
        break;
    }
    case taCenter: {
        // The character whose centre lies nearest after the middle of the text is placed so
        // that the middle of the text lands on the middle of the curve.
        const double half = TextLen() / 2.0;
        const double start = centerX(0) - FChars.front()->HalfWidth();
        int32_t anchor = count - 1;
        for (int32_t i = 0; i < count; ++i) {
            if (centerX(i) - start >= half) {
                anchor = i;
                break;
            }
        }
        const double d = length / 2 + (centerX(anchor) - start - half);
        if (!place(anchor, d, CurveLayoutStep, -1)) {
            FChars.clear();
            return;
        }
        const int32_t end = forwards(anchor);
        const int32_t front = backwards(anchor);
        SetCount(end);
        dropFront(front);
        break;
    }
    }
}

} // namespace opv
