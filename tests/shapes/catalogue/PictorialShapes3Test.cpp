// The signal horn, the wagon wheel, Saturn, the apple, the eye and the horseshoe: each kind
// against its drawing, its holes empty when filled, and the turned and mirrored copies against
// the rules written here.
#include "shapes/catalogue/PictorialShapes3.h"

#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::OutlineRow;
using test::multi::PlainPart;
using test::multi::PlainParts;

// The turns of the wheel's gaps 3 to 17, in the order the drawing adds them.
constexpr double GapTurns[] = {337.5, 22.5,  315.0, 45.0,  292.5, 67.5,  270.0, 247.5,
                               90.0,  225.0, 112.5, 202.5, 135.0, 180.0, 157.5};

// (X, Y) turned clockwise on the page about the centre.
TGPPointF Turned(const TGPPointF &P, double Degrees)
{
    // Y grows down the page, so a positive angle in this matrix turns clockwise as seen. With 90
    // degrees the point (1.0, 0.5) has dx 0.5 and dy 0 and comes out at (0.5, 1.0), from the right
    // edge to the bottom.
    const double a = Degrees * std::numbers::pi / 180;
    const double dx = P.X - 0.5, dy = P.Y - 0.5;
    return TGPPointF {float(0.5 + dx * std::cos(a) - dy * std::sin(a)),
                      float(0.5 + dx * std::sin(a) + dy * std::cos(a))};
}

// Builds the wheel's row in the order of its outlines: disc, gap 2, the fifteen turned gaps, axle
// hole, 18 in all. The tests below index the polygons by this order: gap 2 is Polygon(1), entry g
// of GapTurns is Polygon(g + 2), and the axle hole is Polygon(17).
MultiKindRow WheelRow()
{
    std::vector<OutlineRow> outlines {
        {8, 0, 1.000, 0.500, Clockwise, 0, 0, 1, 1},
        {3, 2, 0.863, 0.323, Anticlockwise, 0.606, 0.232, 0.863, 0.429}};
    for (double turn : GapTurns) {
        // Only the starting corner is turned. For the turn of 90 degrees, (0.863, 0.323) has dx
        // 0.363 and dy -0.177 and lands on (0.677, 0.863).
        const TGPPointF start = Turned({0.863f, 0.323f}, turn);
        // No box is given for a turned gap: the box of a turned shape is not the turned box,
        // except at multiples of 90 degrees. WheelGapsAreTurnedCopies checks these gaps point by
        // point instead.
        outlines.push_back({3, 2, start.X, start.Y, Anticlockwise});
    }
    outlines.push_back({8, 0, 0.500, 0.449, Anticlockwise, 0.449, 0.449, 0.551, 0.551});
    return MultiKindRow {esfWagenrad, outlines, 0, 0, 0, 0, false};
}

class PictorialThreeKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(PictorialThreeKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

// The outlines of a row stand in polygon order, the filled pieces clockwise and the holes
// anticlockwise. The horseshoe's holes come as four on the right and then their four mirror
// images: the box from X 0.880 to 0.930 returns as 0.070 to 0.120. An image starts at another
// corner than its source, which is why the starting points do not mirror each other.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PictorialThreeKindTest,
    ::testing::Values(
        MultiKindRow {esfSignalhorn,
                      {{31, 12, 1.000, 0.816, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.725, 0.668, Anticlockwise, 0.505, 0.481, 0.725, 0.856}},
                      0.011,
                      0.338,
                      0.989,
                      0.134,
                      true},
        WheelRow(),
        MultiKindRow {esfSaturn,
                      {{12, 0, 1.000, 0.500, Clockwise, 0, 0, 1, 1},
                       {14, 0, 0.808, 0.282, Anticlockwise, 0.036, 0.282, 0.964, 0.784}},
                      0.213,
                      0.131,
                      0.580,
                      0.483,
                      true},
        MultiKindRow {esfApfel,
                      {{5, 0, 0.733, 0.030, Clockwise, 0.443, 0, 0.733, 0.283},
                       {18, 0, 1.000, 0.574, Clockwise, 0, 0.285, 1, 1}},
                      0.202,
                      0.316,
                      0.596,
                      0.684,
                      true},
        MultiKindRow {esfAuge,
                      {{8, 0, 1.000, 0.501, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.915, 0.501, Anticlockwise, 0.599, 0.148, 0.915, 0.852},
                       {8, 0, 0.401, 0.852, Anticlockwise, 0.085, 0.148, 0.401, 0.852}},
                      0.257,
                      0.272,
                      0.484,
                      0.461,
                      true},
        MultiKindRow {esfHufeisen,
                      {{22, 0, 1.000, 0.460, Clockwise, 0, 0, 1, 1},
                       {6, 3, 0.930, 0.454, Anticlockwise, 0.880, 0.411, 0.930, 0.509},
                       {4, 2, 0.922, 0.556, Anticlockwise, 0.851, 0.548, 0.922, 0.644},
                       {4, 2, 0.880, 0.686, Anticlockwise, 0.793, 0.670, 0.880, 0.762},
                       {4, 2, 0.806, 0.796, Anticlockwise, 0.711, 0.770, 0.806, 0.855},
                       {6, 3, 0.120, 0.414, Anticlockwise, 0.070, 0.411, 0.120, 0.509},
                       {4, 2, 0.149, 0.632, Anticlockwise, 0.078, 0.548, 0.149, 0.644},
                       {4, 2, 0.207, 0.739, Anticlockwise, 0.120, 0.670, 0.207, 0.762},
                       {4, 2, 0.289, 0.823, Anticlockwise, 0.194, 0.770, 0.289, 0.855}},
                      0,
                      0,
                      0,
                      0,
                      false}));

class PictorialThreeFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(PictorialThreeFillTest, HolesStayEmpty)
{
    const FillCase &c = GetParam();
    // The polygons are built anew for each probe, so no case depends on another. The message names
    // kind and point because the parameter covers several kinds.
    EXPECT_EQ(test::multi::Filled(TGPExtPolygons(c.Kind), c.X, c.Y), c.Filled)
        << "kind " << c.Kind << " at " << c.X << ", " << c.Y;
}

// Several probes sit close to an edge on purpose of precision: the spoke along +X reaches 0.025 to
// either side of Y 0.5, so 0.520 is filled and 0.530 is already gap. Saturn's ring is filled at X
// 0.020 and empty at 0.060, as its hole begins at 0.036. The horseshoe's point (0.500, 0.500) is
// in none of the nail holes' boxes; it lies in the opening between the arms, outside the first
// outline.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PictorialThreeFillTest,
    ::testing::Values(FillCase {esfSignalhorn, 0.615, 0.668, false},
                      FillCase {esfSignalhorn, 0.600, 0.400, true},
                      FillCase {esfSignalhorn, 0.900, 0.400, true},
                      FillCase {esfSignalhorn, 0.100, 0.408, true},
                      // The axle hole, the hub, a gap, the rim, and a spoke 0.05 wide along +X.
                      FillCase {esfWagenrad, 0.500, 0.500, false},
                      FillCase {esfWagenrad, 0.500, 0.600, true},
                      FillCase {esfWagenrad, 0.725, 0.350, false},
                      FillCase {esfWagenrad, 0.500, 0.050, true},
                      FillCase {esfWagenrad, 0.800, 0.520, true},
                      FillCase {esfWagenrad, 0.800, 0.530, false},
                      FillCase {esfSaturn, 0.500, 0.720, false},
                      FillCase {esfSaturn, 0.500, 0.500, true},
                      FillCase {esfSaturn, 0.500, 0.900, true},
                      FillCase {esfSaturn, 0.020, 0.500, true},
                      FillCase {esfSaturn, 0.060, 0.500, false},
                      FillCase {esfApfel, 0.500, 0.700, true},
                      FillCase {esfApfel, 0.600, 0.150, true},
                      FillCase {esfApfel, 0.300, 0.100, false},
                      // The whites are empty, the iris between them filled.
                      FillCase {esfAuge, 0.750, 0.500, false},
                      FillCase {esfAuge, 0.250, 0.500, false},
                      FillCase {esfAuge, 0.500, 0.500, true},
                      FillCase {esfAuge, 0.500, 0.950, true},
                      FillCase {esfHufeisen, 0.905, 0.460, false},
                      FillCase {esfHufeisen, 0.095, 0.460, false},
                      FillCase {esfHufeisen, 0.960, 0.460, true},
                      FillCase {esfHufeisen, 0.500, 0.500, false},
                      FillCase {esfHufeisen, 0.500, 0.900, true}));

class PictorialThreeTest : public test::CatalogueTest
{
};

// Gaps 3 to 17 are gap 2 turned, part for part, in the drawing's order of turns.
TEST_F(PictorialThreeTest, WheelGapsAreTurnedCopies)
{
    const TGPExtPolygons wheel(esfWagenrad);
    // Gap 2 as the catalogue delivers it is the reference, not the three-decimal values of the
    // table. Rounding therefore plays no part, and the tolerance below can be as tight as 1e-6.
    const auto gap = PlainParts(*wheel.Polygon(1));
    for (size_t g = 0; g < std::size(GapTurns); ++g) {
        SCOPED_TRACE(GapTurns[g]);
        // Polygon counts from 0 and the disc and gap 2 come first, so g = 0 is Polygon(2) and the
        // last turn, g = 14, is Polygon(16). Reordering GapTurns would compare each gap with the
        // wrong turn.
        const auto turned = PlainParts(*wheel.Polygon(int32_t(g) + 2));
        ASSERT_EQ(turned.size(), gap.size());
        for (size_t i = 0; i < gap.size(); ++i)
            for (size_t k = 0; k < gap[i].Points.size(); ++k) {
                // Control points are turned like the ends. Turning a Bezier curve is the same as
                // turning its control points, so matching points mean matching curves.
                const TGPPointF want = Turned(gap[i].Points[k], GapTurns[g]);
                ExpectPoint(turned[i].Points[k], want.X, want.Y, 1e-6);
            }
    }
}

// The image of outline Source that begins with the image of its part First (from 1): parts
// First, First - 1, ..., 1, n, ..., First + 1, mirrored in X = 0.5 and run backward.
void ExpectMirrorImage(const TGPExtPolygon &Image, const TGPExtPolygon &Source, int32_t First)
{
    // Mirroring alone reverses the sense of an outline; running the parts and their points
    // backward restores it, so the image of an anticlockwise hole is again anticlockwise.
    const auto source = PlainParts(Source), image = PlainParts(Image);
    // A failed ASSERT leaves only this helper, so a caller's loop still goes on to its next pair
    // of outlines.
    ASSERT_EQ(image.size(), source.size());
    const int32_t n = int32_t(source.size());
    for (int32_t j = 0; j < n; ++j) {
        // The remainder of a negative number is negative in C++, hence the added n and the second
        // remainder. With n = 4 and First = 2, j = 0, 1, 2, 3 gives the indices 1, 0, 3, 2, that
        // is parts 2, 1, 4, 3.
        const auto &from = source[size_t(((First - 1 - j) % n + n) % n)].Points;
        const auto &to = image[size_t(j)].Points;
        ASSERT_EQ(to.size(), from.size());
        // Since the part runs backward, point k of the image belongs to the point k places before
        // the source's last: the image's start is the source's end.
        for (size_t k = 0; k < to.size(); ++k)
            ExpectPoint(to[k], 1 - from[from.size() - 1 - k].X, from[from.size() - 1 - k].Y, 1e-6);
    }
}

TEST_F(PictorialThreeTest, MirroredOutlinesBeginWithTheNamedPart)
{
    const TGPExtPolygons eye(esfAuge);
    // With eight parts and First = 6 the image takes parts 6, 5, 4, 3, 2, 1, 8, 7. It begins at
    // the mirrored end of part 6, so the tabled start (0.401, 0.852) stands for (0.599, 0.852) in
    // the source.
    ExpectMirrorImage(*eye.Polygon(2), *eye.Polygon(1), 6);
    const TGPExtPolygons shoe(esfHufeisen);
    for (int32_t hole = 1; hole <= 4; ++hole) {
        SCOPED_TRACE(hole);
        // Holes 1 to 4 pair with 5 to 8. Starting with part 2 suits both sizes: the four-part
        // holes run 2, 1, 4, 3 and the six-part holes 2, 1, 6, 5, 4, 3.
        ExpectMirrorImage(*shoe.Polygon(hole + 4), *shoe.Polygon(hole), 2);
    }
}

// Mirrored halves meet the listed parts at the listed points: the horn's parts 28 and 29 at
// Y 0.352, the horseshoe's parts 2 and 3 and parts 13 and 14 at X 0.499.
TEST_F(PictorialThreeTest, MirroredHalvesMeetAtTheListedPoints)
{
    const auto horn = PlainParts(*TGPExtPolygons(esfSignalhorn).Polygon(0));
    ExpectPoint(horn[27].Points.back(), 0.438, 0.352, 1e-6);
    ExpectPoint(horn[27].Points.front(), 0.418, 0.353, 1e-6);
    // Part numbers of a pair add up to 37: part 19 mirrors 18, and part 28 mirrors 9. The mirror
    // line is Y 0.408, hence 0.816 - Y. Ends get 0.0015 because they may be held to a listed
    // point, as part 28 is above; the points between them must mirror to 1e-6.
    for (int image = 19; image <= 28; ++image) {
        SCOPED_TRACE(image);
        const auto &from = horn[size_t(37 - image - 1)].Points;
        const auto &to = horn[size_t(image - 1)].Points;
        for (size_t k = 0; k < to.size(); ++k)
            ExpectPoint(to[k], from[from.size() - 1 - k].X, 0.816 - from[from.size() - 1 - k].Y,
                        k == 0 || k + 1 == to.size() ? 0.0015 : 1e-6);
    }
    const auto shoe = PlainParts(*TGPExtPolygons(esfHufeisen).Polygon(0));
    // The holes mirror in X 0.5, but these two joins sit at 0.499. The tight tolerance makes a
    // join moved onto the mirror line fail.
    ExpectPoint(shoe[2].Points.front(), 0.499, 1.000, 1e-6);
    ExpectPoint(shoe[12].Points.back(), 0.499, 0.834, 1e-6);
    const auto apple = PlainParts(*TGPExtPolygons(esfApfel).Polygon(1));
    // Pairs add up to 11 for images 6 to 10 and to 29 for images 11 to 14, so all 18 parts of the
    // body take part once. The index 3 - k below relies on every part being a cubic with four
    // points.
    const int mirrors[][2]
        = {{6, 5}, {7, 4}, {8, 3}, {9, 2}, {10, 1}, {11, 18}, {12, 17}, {13, 16}, {14, 15}};
    for (const auto &[image, source] : mirrors) {
        const auto &from = apple[size_t(source - 1)].Points;
        const auto &to = apple[size_t(image - 1)].Points;
        for (size_t k = 0; k < to.size(); ++k)
            ExpectPoint(to[k], 1 - from[3 - k].X, from[3 - k].Y, 1e-6);
    }
}

// The disc and the axle hole are eight arcs by the arc rule; the tabled arcs of the horn's loop,
// Saturn's planet and the eye's iris lie within 0.005 of it.
TEST_F(PictorialThreeTest, ArcsFollowTheArcRule)
{
    // The handle is positive where the angle grows, as on the disc, and negated where it falls, as
    // on the axle hole. The axle's first arc starts at 270 degrees, the top on the page: 0.5 -
    // 0.051 gives the tabled Y 0.449.
    const double k = test::multi::ProportionalHandle(45);
    const TGPExtPolygons wheel(esfWagenrad);
    const auto disc = PlainParts(*wheel.Polygon(0)), axle = PlainParts(*wheel.Polygon(17));
    const auto horn = PlainParts(*TGPExtPolygons(esfSignalhorn).Polygon(0));
    const auto saturn = PlainParts(*TGPExtPolygons(esfSaturn).Polygon(0));
    const auto iris = PlainParts(*TGPExtPolygons(esfAuge).Polygon(1));
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i + 1);
        test::multi::ExpectPartNear(
            disc[i], test::multi::RuleArc(0.5, 0.5, 0.5, 0.5, 45.0 * i, 45.0 * (i + 1), k), 1e-6);
        test::multi::ExpectPartNear(
            axle[i],
            test::multi::RuleArc(0.5, 0.5, 0.051, 0.051, 270 - 45.0 * i, 225 - 45.0 * i, -k), 1e-6);
    }
    // The loop's outside, the planet's edges and the iris's edge, each part between its ends.
    struct TabledArcs
    {
        // Points to one of the local vectors above, which outlive the loop; First and Last count
        // from 1 and are both included.
        const std::vector<PlainPart> *Parts;
        size_t First, Last;
        double CX, CY, RX, RY;
    };
    // Saturn's two runs share one ellipse, the planet's two edges to either side of the ring. For
    // the iris only the first white is examined, since the other is checked as its mirror image.
    // Its half axis 0.236 puts the edge at X 0.736, just short of the empty probe at 0.750.
    for (const TabledArcs &arcs : {TabledArcs {&horn, 2, 7, 0.6145, 0.6655, 0.194, 0.335},
                                   TabledArcs {&saturn, 2, 5, 0.5, 0.5, 0.345, 0.5},
                                   TabledArcs {&saturn, 8, 11, 0.5, 0.5, 0.345, 0.5},
                                   TabledArcs {&iris, 3, 6, 0.5, 0.501, 0.236, 0.389}})
        for (size_t part = arcs.First; part <= arcs.Last; ++part) {
            SCOPED_TRACE(testing::Message() << "part " << part);
            const PlainPart &p = (*arcs.Parts)[part - 1];
            test::multi::ExpectPartNear(p,
                                        test::multi::ListedArc(arcs.CX, arcs.CY, arcs.RX, arcs.RY,
                                                               p.Points.front(), p.Points.back()),
                                        0.005);
        }
}

TEST_F(PictorialThreeTest, AppleAndLeafLieApart)
{
    const TGPExtPolygons apple(esfApfel);
    // The boxes cannot show this gap: the leaf's ends at Y 0.283 and the body's begins at 0.285,
    // only 0.002 apart. The distance has to be taken between the outlines themselves.
    EXPECT_GT(test::multi::OutlineDistance(*apple.Polygon(0), *apple.Polygon(1)), 0.01);
}

} // namespace
} // namespace opv
