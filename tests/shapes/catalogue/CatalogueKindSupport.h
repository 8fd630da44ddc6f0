#pragma once
// Table checks of the constant-part kinds: one row per kind with its parts, deform kind, side
// lists and inner rectangle, and the test's own maps of the unit square to check that a derived
// kind is its sibling mapped.
#include "../ShapeTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace opv::test {

// An inner rectangle coordinate the row does not fix (it follows from flattened curves).
inline constexpr double Free = std::numeric_limits<double>::quiet_NaN();

struct KindRow
{
    int32_t Kind;
    // One letter per part: L line, S one support point, C two support points.
    std::string Types;
    TGPExtDeformKind Deform;
    TIntegerDynArray T, R, B, L;
    double Left, Top, Right, Bottom;
    // The part ends reach all four sides of the unit square.
    bool ReachesAllSides = true;
};

inline std::ostream &operator<<(std::ostream &out, const KindRow &row)
{
    return out << "kind " << row.Kind;
}

inline char TypeLetter(TGPPolyPartType type)
{
    switch (type) {
    case pptLine:
        return 'L';
    case pptBezier3:
        return 'S';
    case pptBezier4:
        return 'C';
    case pptCurve:
        return 'K';
    }
    return '?';
}

inline std::string TypeLetters(const TGPExtPolygon &outline)
{
    std::string letters;
    for (int32_t i = 0; i < outline.PartCount(); ++i)
        letters += TypeLetter(outline.Part(i)->PartType());
    return letters;
}

// The outline's parts joined and finely flattened.
inline std::vector<TGPPointF> FlatPoints(const TGPExtPolygon &outline)
{
    TGPGraphicsPath path;
    for (int32_t i = 0; i < outline.PartCount(); ++i)
        path.AddPath(outline.Part(i)->Path(), true);
    path.Flatten(nullptr, 0.001f);
    return path.PathPoints();
}

// Twice the signed area of the flattened outline; positive when it runs clockwise on the screen
// (Y downward).
inline double SignedArea(const TGPExtPolygon &outline)
{
    const std::vector<TGPPointF> p = FlatPoints(outline);
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const TGPPointF &a = p[i];
        const TGPPointF &b = p[(i + 1) % p.size()];
        area += double(a.X) * double(b.Y) - double(b.X) * double(a.Y);
    }
    return area;
}

inline void CheckKindRow(const KindRow &row)
{
    TGPExtPolygons shape(row.Kind);
    ASSERT_EQ(shape.Count(), 1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    EXPECT_EQ(TypeLetters(outline), row.Types);
    EXPECT_EQ(outline.DeformKind(), row.Deform);
    EXPECT_EQ(outline.TLParts(), row.T);
    EXPECT_EQ(outline.RLParts(), row.R);
    EXPECT_EQ(outline.BLParts(), row.B);
    EXPECT_EQ(outline.LLParts(), row.L);
    EXPECT_TRUE(ChainIsClosed(outline));
    EXPECT_GT(SignedArea(outline), 0.01) << "not clockwise";

    double minX = 1, minY = 1, maxX = 0, maxY = 0;
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const TGPPointF p = outline.Part(i)->Ps();
        EXPECT_TRUE(p.X >= 0 && p.X <= 1 && p.Y >= 0 && p.Y <= 1) << "part " << i;
        minX = std::min(minX, double(p.X));
        minY = std::min(minY, double(p.Y));
        maxX = std::max(maxX, double(p.X));
        maxY = std::max(maxY, double(p.Y));
    }
    // Support points may lie outside, the drawn outline may not.
    for (const TGPPointF &p : FlatPoints(outline))
        EXPECT_TRUE(p.X >= -1e-3 && p.X <= 1.001 && p.Y >= -1e-3 && p.Y <= 1.001)
            << "outline leaves the square at " << p.X << ", " << p.Y;
    if (row.ReachesAllSides) {
        EXPECT_NEAR(minX, 0, 1e-6);
        EXPECT_NEAR(minY, 0, 1e-6);
        EXPECT_NEAR(maxX, 1, 1e-6);
        EXPECT_NEAR(maxY, 1, 1e-6);
    }

    const TGPRectF inner = outline.InnerRect();
    const double got[4] = {inner.X, inner.Y, inner.X + inner.Width, inner.Y + inner.Height};
    const double want[4] = {row.Left, row.Top, row.Right, row.Bottom};
    for (int k = 0; k < 4; ++k) {
        if (std::isnan(want[k]))
            EXPECT_TRUE(got[k] >= 0 && got[k] <= 1) << "edge " << k << ": " << got[k];
        else
            EXPECT_NEAR(got[k], want[k], 2e-6) << "edge " << k;
    }
    EXPECT_GT(inner.Width, 0);
    EXPECT_GT(inner.Height, 0);
    EXPECT_TRUE(shape.TextAllowed());
}

inline const TGPPolyBezier4Part &Cubic(const TGPExtPolygon &outline, int32_t index)
{
    return static_cast<const TGPPolyBezier4Part &>(*outline.Part(index));
}

inline const TGPPolyBezier3Part &OneSupport(const TGPExtPolygon &outline, int32_t index)
{
    return static_cast<const TGPPolyBezier3Part &>(*outline.Part(index));
}

// ---- The test's own maps ----

using PointMap = std::function<TGPPointF(const TGPPointF &)>;

inline TGPPointF TurnedCW(const TGPPointF &p)
{
    return {1 - p.Y, p.X};
}
inline TGPPointF Turned180(const TGPPointF &p)
{
    return {1 - p.X, 1 - p.Y};
}
inline TGPPointF TurnedCCW(const TGPPointF &p)
{
    return {p.Y, 1 - p.X};
}
inline TGPPointF MirroredLR(const TGPPointF &p)
{
    return {1 - p.X, p.Y};
}
inline TGPPointF MirroredTB(const TGPPointF &p)
{
    return {p.X, 1 - p.Y};
}
inline TGPPointF MirroredDiagonal(const TGPPointF &p)
{
    return {p.Y, p.X};
}

struct DerivedRow
{
    int32_t Kind;
    int32_t Source;
    PointMap Map;
    bool Reversed;
    int32_t From;
};

inline std::ostream &operator<<(std::ostream &out, const DerivedRow &row)
{
    return out << "kind " << row.Kind << " from " << row.Source;
}

// The points of one part as it runs: start, support points in running order, end.
inline std::vector<TGPPointF> RunningPoints(const TGPPolyBasisPart &part)
{
    const std::vector<TGPPointF> all = part.AllPoints(); // Ps, Pe, support points
    std::vector<TGPPointF> running {all[0]};
    running.insert(running.end(), all.begin() + 2, all.end());
    running.push_back(all[1]);
    return running;
}

inline bool SamePoints(const std::vector<TGPPointF> &a, const std::vector<TGPPointF> &b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const TGPPointF &p, const TGPPointF &q) { return p.X == q.X && p.Y == q.Y; });
}

// Part k of the derived kind is part j of the source with every point mapped, run backward when
// the row says so; j counts in the (reversed) list from the row's first part.
inline void CheckDerivedRow(const DerivedRow &row)
{
    TGPExtPolygons derived(row.Kind);
    TGPExtPolygons source(row.Source);
    const TGPExtPolygon &d = *derived.Polygon(0);
    const TGPExtPolygon &s = *source.Polygon(0);
    ASSERT_EQ(d.PartCount(), s.PartCount());
    const int32_t n = s.PartCount();
    for (int32_t k = 0; k < n; ++k) {
        SCOPED_TRACE(k);
        const int32_t listed = (row.From + k) % n;
        const TGPPolyBasisPart &from = *s.Part(row.Reversed ? n - 1 - listed : listed);
        const TGPPolyBasisPart &part = *d.Part(k);
        EXPECT_EQ(part.PartType(), from.PartType());
        std::vector<TGPPointF> want = RunningPoints(from);
        for (TGPPointF &p : want)
            p = row.Map(p);
        if (row.Reversed)
            std::reverse(want.begin(), want.end());
        const std::vector<TGPPointF> got = RunningPoints(part);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            ExpectPoint(got[i], want[i].X, want[i].Y, 1e-6);
    }
}

} // namespace opv::test
