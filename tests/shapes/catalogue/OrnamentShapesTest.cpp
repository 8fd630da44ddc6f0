// The seven rhombi, the star of drops and the seal: each kind against its drawing, the filled area
// at the drawing's probe points, the drops' pinwheel and their opposite pairs, the bottom drop's
// chosen control points, and the seal's straight cubics and half turn written out here.
#include "shapes/catalogue/OrnamentShapes.h"

#include "CatalogueKindSupport.h"
#include "KindTableChecks.h"
#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::OutlineRow;
using test::multi::PlainPart;
using test::multi::PlainParts;

class OrnamentKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(OrnamentKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

// A rhombus: four straight parts from Start, clockwise.
OutlineRow Rhombus(double X, double Y, double Left, double Top, double Right, double Bottom)
{
    return OutlineRow {4, 4, X, Y, Clockwise, Left, Top, Right, Bottom};
}

// One of the seal's pieces: Parts straight cubics from its first corner, clockwise.
OutlineRow
Piece(int32_t Parts, double X, double Y, double Left, double Top, double Right, double Bottom)
{
    return OutlineRow {Parts, 0, X, Y, Clockwise, Left, Top, Right, Bottom};
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    OrnamentKindTest,
    ::testing::Values(MultiKindRow {esfSiebenRauten,
                                    {Rhombus(0.327, 0.000, 0.175, 0.000, 0.478, 0.467),
                                     Rhombus(0.672, 0.000, 0.519, 0.000, 0.826, 0.467),
                                     Rhombus(0.652, 0.500, 0.346, 0.272, 0.652, 0.734),
                                     Rhombus(0.305, 0.500, 0.000, 0.272, 0.305, 0.734),
                                     Rhombus(0.847, 0.268, 0.693, 0.268, 1.000, 0.730),
                                     Rhombus(0.327, 0.530, 0.175, 0.530, 0.478, 1.000),
                                     Rhombus(0.672, 0.530, 0.517, 0.530, 0.825, 1.000)},
                                    0,
                                    0,
                                    0,
                                    0,
                                    false},
                      MultiKindRow {esfTropfenStern,
                                    {{15, 0, 0.045, 0.713, Clockwise, 0.043, 0.561, 0.459, 0.841},
                                     {13, 0, 0.077, 0.233, Clockwise, 0.000, 0.226, 0.420, 0.517},
                                     {13, 0, 0.530, 0.024, Clockwise, 0.334, 0.000, 0.569, 0.431},
                                     {15, 0, 0.957, 0.285, Clockwise, 0.542, 0.159, 0.957, 0.437},
                                     {14, 1, 0.926, 0.768, Clockwise, 0.578, 0.483, 1.000, 0.777},
                                     {21, 0, 0.470, 0.972, Clockwise, 0.429, 0.572, 0.668, 1.000}},
                                    0,
                                    0,
                                    0,
                                    0,
                                    false},
                      // The upper rim's pieces are the lower ones turned half round; the upper
                      // right tab starts at the image of the lower left tab's fourth corner.
                      MultiKindRow {esfForm21,
                                    {{124, 4, 0.953, 0.612, Clockwise, 0.006, 0.076, 0.994, 0.924},
                                     Piece(4, 0.399, 0.935, 0.399, 0.883, 0.456, 0.999),
                                     Piece(4, 0.261, 0.894, 0.261, 0.851, 0.316, 0.965),
                                     Piece(4, 0.125, 0.806, 0.125, 0.777, 0.179, 0.886),
                                     Piece(7, 0.044, 0.630, 0.000, 0.607, 0.047, 0.713),
                                     Piece(6, 0.048, 0.362, 0.005, 0.277, 0.052, 0.379),
                                     Piece(4, 0.185, 0.147, 0.130, 0.110, 0.185, 0.219),
                                     Piece(4, 0.322, 0.083, 0.266, 0.033, 0.322, 0.147),
                                     Piece(4, 0.461, 0.058, 0.405, 0.000, 0.461, 0.116),
                                     Piece(4, 0.601, 0.065, 0.544, 0.001, 0.601, 0.117),
                                     Piece(4, 0.739, 0.106, 0.684, 0.035, 0.739, 0.149),
                                     Piece(4, 0.875, 0.194, 0.821, 0.114, 0.875, 0.223),
                                     Piece(7, 0.999, 0.293, 0.953, 0.287, 1.000, 0.393),
                                     Piece(6, 0.952, 0.638, 0.948, 0.621, 0.995, 0.723),
                                     Piece(4, 0.815, 0.853, 0.815, 0.781, 0.870, 0.890),
                                     Piece(4, 0.678, 0.917, 0.678, 0.853, 0.734, 0.967),
                                     Piece(4, 0.539, 0.942, 0.539, 0.884, 0.595, 1.000)},
                                    0,
                                    0,
                                    1,
                                    1,
                                    true}));

class OrnamentFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(OrnamentFillTest, EvenOddFillAtTheProbePoints)
{
    test::multi::ExpectFill(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         OrnamentFillTest,
                         ::testing::Values(FillCase {esfSiebenRauten, 0.500, 0.500, true},
                                           FillCase {esfSiebenRauten, 0.500, 0.250, false},
                                           FillCase {esfSiebenRauten, 0.327, 0.233, true},
                                           FillCase {esfSiebenRauten, 0.020, 0.050, false},
                                           FillCase {esfTropfenStern, 0.500, 0.500, false},
                                           FillCase {esfTropfenStern, 0.150, 0.730, true},
                                           FillCase {esfTropfenStern, 0.550, 0.900, true},
                                           FillCase {esfTropfenStern, 0.900, 0.900, false},
                                           FillCase {esfForm21, 0.500, 0.500, true},
                                           FillCase {esfForm21, 0.430, 0.875, false},
                                           FillCase {esfForm21, 0.427, 0.940, true},
                                           FillCase {esfForm21, 0.020, 0.660, true},
                                           FillCase {esfForm21, 0.030, 0.750, false}));

class OrnamentTest : public test::CatalogueTest
{
};

// ---- Kind 412 ----

// Neighbours along the slanting sides are parted by bands 0.032 to 0.037 wide, neighbours in a
// row by 0.039 to 0.041 at their side corners; no two rhombi come closer.
TEST_F(OrnamentTest, RhombiKeepTheirGaps)
{
    const TGPExtPolygons rhombi(esfSiebenRauten);
    struct Gap
    {
        int32_t A, B;
        double Least, Most;
    };
    for (const Gap &g :
         {Gap {1, 2, 0.039, 0.0415}, Gap {4, 3, 0.039, 0.0415}, Gap {3, 5, 0.039, 0.0415},
          Gap {6, 7, 0.039, 0.0415}, Gap {1, 3, 0.032, 0.037}, Gap {2, 3, 0.032, 0.037},
          Gap {1, 4, 0.032, 0.037}, Gap {2, 5, 0.032, 0.037}, Gap {3, 6, 0.032, 0.037},
          Gap {3, 7, 0.032, 0.037}, Gap {4, 6, 0.032, 0.037}, Gap {5, 7, 0.032, 0.037}}) {
        const double gap
            = test::multi::OutlineDistance(*rhombi.Polygon(g.A - 1), *rhombi.Polygon(g.B - 1));
        EXPECT_GE(gap, g.Least) << g.A << " and " << g.B;
        EXPECT_LE(gap, g.Most) << g.A << " and " << g.B;
    }
}

// ---- Kind 413 ----

// The point of a drop's tail: the point of its outline nearest to the centre of the square.
TGPPointF TailPoint(const TGPExtPolygon &Drop)
{
    TGPPointF nearest {};
    double least = 1e9;
    for (const TGPPointF &p : test::multi::Walk(Drop, 64)) {
        const double d = std::hypot(p.X - 0.5, p.Y - 0.5);
        if (d < least) {
            least = d;
            nearest = p;
        }
    }
    return nearest;
}

// The centre of a drop's area, from its walked outline.
TGPPointF AreaCentre(const TGPExtPolygon &Drop)
{
    const std::vector<TGPPointF> p = test::multi::Walk(Drop, 64);
    double twiceArea = 0, x = 0, y = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const TGPPointF &a = p[i];
        const TGPPointF &b = p[(i + 1) % p.size()];
        const double cross = double(a.X) * b.Y - double(b.X) * a.Y;
        twiceArea += cross;
        x += (double(a.X) + b.X) * cross;
        y += (double(a.Y) + b.Y) * cross;
    }
    return TGPPointF {float(x / (3 * twiceArea)), float(y / (3 * twiceArea))};
}

double DegreesAboutCentre(const TGPPointF &P)
{
    return std::atan2(P.Y - 0.5, P.X - 0.5) * 180 / std::numbers::pi;
}

// The six drops turn like a pinwheel: the heads about 60 degrees apart, added clockwise from the
// lower left, each tail's point 0.078 to 0.080 from the centre and 12 to 16 degrees anticlockwise
// of its drop's centre of area; the drops at least 0.062 apart.
TEST_F(OrnamentTest, DropsTurnLikeAPinwheel)
{
    const TGPExtPolygons star(esfTropfenStern);
    double previous = 0;
    for (int32_t drop = 0; drop < star.Count(); ++drop) {
        SCOPED_TRACE(testing::Message() << "drop " << drop + 1);
        const TGPExtPolygon &outline = *star.Polygon(drop);
        const TGPPointF tail = TailPoint(outline);
        const double heading = DegreesAboutCentre(AreaCentre(outline));
        // (The left drop's point, (0.420, 0.491), lies 0.0805 out.)
        EXPECT_NEAR(std::hypot(tail.X - 0.5, tail.Y - 0.5), 0.079, 0.0016);
        // Y grows downward, so a smaller angle lies anticlockwise. The right drop's corner
        // leaves its tail 11.6 degrees from its centre of area.
        const double lead = std::remainder(heading - DegreesAboutCentre(tail), 360.0);
        EXPECT_GE(lead, 11.5);
        EXPECT_LE(lead, 16.5);
        if (drop > 0) {
            EXPECT_NEAR(std::remainder(heading - previous, 360.0), 60, 6);
        }
        previous = heading;
        for (int32_t other = drop + 1; other < star.Count(); ++other)
            EXPECT_GT(test::multi::OutlineDistance(outline, *star.Polygon(other)), 0.0615)
                << "drop " << other + 1;
    }
    EXPECT_NEAR(std::remainder(DegreesAboutCentre(AreaCentre(*star.Polygon(0))), 360.0), 142, 10)
        << "the first drop stands at the lower left";
}

// Drops 1 and 4, 2 and 5, 3 and 6 lie within 0.006 of each other turned half round, both ways;
// the bottom drop's chosen control points keep it so.
TEST_F(OrnamentTest, OppositeDropsAreNearlyHalfTurns)
{
    const TGPExtPolygons star(esfTropfenStern);
    for (int32_t drop = 0; drop < 3; ++drop) {
        SCOPED_TRACE(testing::Message() << "drops " << drop + 1 << " and " << drop + 4);
        const std::vector<TGPPointF> one = test::multi::Walk(*star.Polygon(drop), 32);
        std::vector<TGPPointF> turned;
        for (const TGPPointF &p : test::multi::Walk(*star.Polygon(drop + 3), 32))
            turned.push_back(test::Turned180(p));
        turned.push_back(turned.front());
        std::vector<TGPPointF> closed = one;
        closed.push_back(one.front());
        EXPECT_LT(test::multi::FarthestFrom(one, turned), 0.006);
        EXPECT_LT(test::multi::FarthestFrom(turned, closed), 0.006);
    }
}

// The bottom drop's control points: its 21 joins in running order, every join under 20 degrees,
// the drop within its listed extremes, parts 5 to 11 on the straight left edge of the tail.
TEST_F(OrnamentTest, BottomDropJoinsWithoutCorners)
{
    const TGPExtPolygons star(esfTropfenStern);
    const auto drop = PlainParts(*star.Polygon(5));
    const std::vector<TGPPointF> joins {
        {0.470f, 0.972f}, {0.429f, 0.899f}, {0.440f, 0.853f}, {0.463f, 0.821f}, {0.530f, 0.646f},
        {0.530f, 0.640f}, {0.530f, 0.633f}, {0.529f, 0.626f}, {0.528f, 0.616f}, {0.528f, 0.610f},
        {0.528f, 0.604f}, {0.526f, 0.593f}, {0.535f, 0.572f}, {0.569f, 0.595f}, {0.616f, 0.658f},
        {0.636f, 0.700f}, {0.653f, 0.745f}, {0.668f, 0.839f}, {0.655f, 0.916f}, {0.612f, 0.972f},
        {0.539f, 1.000f}};
    ASSERT_EQ(drop.size(), joins.size());
    for (size_t i = 0; i < drop.size(); ++i) {
        ExpectPoint(drop[i].Points.front(), joins[i].X, joins[i].Y);
        EXPECT_LT(test::multi::Bend(drop, i), 20) << "after part " << i + 1;
    }
    // The drawn drop keeps to the extremes listed: its left, right, top (the tail's point) and
    // bottom.
    const TGPRectF drawn = test::tables::DrawnBounds(*star.Polygon(5));
    EXPECT_NEAR(drawn.X, 0.429, 0.001);
    EXPECT_NEAR(drawn.Y, 0.572, 0.001);
    EXPECT_NEAR(drawn.X + drawn.Width, 0.668, 0.001);
    EXPECT_NEAR(drawn.Y + drawn.Height, 1.000, 0.001);
    // Each of them nearly straight, and all within the drawing's three decimals of one line (the
    // joins themselves stray up to 0.0012 from it).
    const TGPPointF low = joins[4], high = joins[11];
    for (size_t part = 5; part <= 11; ++part)
        for (const TGPPointF &p : test::multi::Along(drop[part - 1])) {
            EXPECT_LT(test::multi::SegmentDistance(p, drop[part - 1].Points.front(),
                                                   drop[part - 1].Points.back()),
                      0.0005)
                << "part " << part;
            EXPECT_LT(test::multi::SegmentDistance(p, low, high), 0.0015) << "part " << part;
        }
}

// ---- Kind 428 ----

// Every cubic of the seal draws the straight segment between its ends: its control points lie a
// third and two thirds of the way along, so half way along the parameter it passes the chord's
// midpoint. Only parts 26, 27, 88 and 89 of the body are straight parts.
TEST_F(OrnamentTest, SealCubicsAreStraight)
{
    const TGPExtPolygons seal(esfForm21);
    int32_t parts = 0;
    for (int32_t o = 0; o < seal.Count(); ++o) {
        const auto outline = PlainParts(*seal.Polygon(o));
        parts += int32_t(outline.size());
        for (size_t i = 0; i < outline.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "outline " << o + 1 << ", part " << i + 1);
            const PlainPart &part = outline[i];
            const bool straight = o == 0 && (i == 25 || i == 26 || i == 87 || i == 88);
            ASSERT_EQ(part.Type, straight ? pptLine : pptBezier4);
            if (straight)
                continue;
            const TGPPointF s = part.Points[0], e = part.Points[3];
            ExpectPoint(test::outlines::CubicPoint(part.Points, 0.5), (double(s.X) + e.X) / 2,
                        (double(s.Y) + e.Y) / 2, 1e-6);
            ExpectPoint(part.Points[1], s.X + (double(e.X) - s.X) / 3,
                        s.Y + (double(e.Y) - s.Y) / 3, 1e-6);
            ExpectPoint(part.Points[2], s.X + (double(e.X) - s.X) * 2 / 3,
                        s.Y + (double(e.Y) - s.Y) * 2 / 3, 1e-6);
        }
    }
    EXPECT_EQ(parts, 198);
}

// Turned half round about the centre the seal falls onto itself: body part k onto part k + 62
// (the two halves meet at (0.047, 0.387), a hair beside the image of the start), outlines 2 to 9
// onto 10 to 17 part for part and back, except the upper right tab, which takes the lower left
// tab's parts 4, 5, 6, 7, 1, 2, 3.
TEST_F(OrnamentTest, SealHalfTurnFallsOntoItself)
{
    const TGPExtPolygons seal(esfForm21);
    ASSERT_EQ(seal.Count(), 17);
    // Whether Image is Source turned half round, point for point, within Tolerance.
    auto expectTurned = [](const PlainPart &Image, const PlainPart &Source, double Tolerance) {
        ASSERT_EQ(Image.Type, Source.Type);
        ASSERT_EQ(Image.Points.size(), Source.Points.size());
        for (size_t k = 0; k < Image.Points.size(); ++k) {
            const TGPPointF turned = test::Turned180(Source.Points[k]);
            ExpectPoint(Image.Points[k], turned.X, turned.Y, Tolerance);
        }
    };
    const auto body = PlainParts(*seal.Polygon(0));
    ASSERT_EQ(body.size(), 124u);
    for (size_t k = 0; k < 62; ++k) {
        SCOPED_TRACE(testing::Message() << "body part " << k + 1);
        const bool seam = k == 0 || k == 61;
        expectTurned(body[k + 62], body[k], seam ? 0.0011 : 1e-6);
        expectTurned(body[k], body[k + 62], seam ? 0.0011 : 1e-6);
    }
    ExpectPoint(body[61].Points.back(), 0.047, 0.387);
    ExpectPoint(body[62].Points.front(), 0.047, 0.387);
    ExpectPoint(body[123].Points.back(), 0.953, 0.612);

    for (int32_t k = 2; k <= 9; ++k) {
        const auto source = PlainParts(*seal.Polygon(k - 1));
        const auto image = PlainParts(*seal.Polygon(k + 7));
        ASSERT_EQ(image.size(), source.size());
        for (size_t i = 0; i < image.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "outline " << k + 8 << ", part " << i + 1);
            const size_t from = k == 5 ? (i + 3) % source.size() : i;
            expectTurned(image[i], source[from], 1e-6);
            expectTurned(source[from], image[i], 1e-6);
        }
    }
}

// The seal's outline 10 as the drawing writes it out in full: the half turn of outline 2.
TEST_F(OrnamentTest, SealUpperDiamondAsWrittenOut)
{
    const auto diamond = PlainParts(*TGPExtPolygons(esfForm21).Polygon(9));
    const std::vector<std::vector<TGPPointF>> drawn {
        {{0.601f, 0.065f}, {0.591f, 0.082f}, {0.581f, 0.100f}, {0.571f, 0.117f}},
        {{0.571f, 0.117f}, {0.562f, 0.098f}, {0.553f, 0.078f}, {0.544f, 0.059f}},
        {{0.544f, 0.059f}, {0.554f, 0.040f}, {0.564f, 0.020f}, {0.574f, 0.001f}},
        {{0.574f, 0.001f}, {0.583f, 0.022f}, {0.592f, 0.044f}, {0.601f, 0.065f}}};
    ASSERT_EQ(diamond.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        test::multi::ExpectPartNear(diamond[i], drawn[i], 0.0006);
}

// The pieces keep 0.010 to 0.016 from the body and reach the four edges of the square.
TEST_F(OrnamentTest, SealPiecesRingTheBody)
{
    const TGPExtPolygons seal(esfForm21);
    for (int32_t piece = 1; piece < seal.Count(); ++piece) {
        const double gap = test::multi::OutlineDistance(*seal.Polygon(0), *seal.Polygon(piece));
        EXPECT_GE(gap, 0.0095) << "outline " << piece + 1;
        EXPECT_LE(gap, 0.0165) << "outline " << piece + 1;
    }
    const TGPRectF left = test::multi::PointBox(*seal.Polygon(4));
    const TGPRectF top = test::multi::PointBox(*seal.Polygon(8));
    const TGPRectF right = test::multi::PointBox(*seal.Polygon(12));
    const TGPRectF bottom = test::multi::PointBox(*seal.Polygon(16));
    EXPECT_EQ(left.X, 0.0f);
    EXPECT_EQ(top.Y, 0.0f);
    EXPECT_FLOAT_EQ(right.X + right.Width, 1.0f);
    EXPECT_FLOAT_EQ(bottom.Y + bottom.Height, 1.0f);
}

} // namespace
} // namespace opv
