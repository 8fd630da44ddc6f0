// The globe, the male and the female sign, the padlock, the bell and the pear: each kind against
// its drawing, its holes empty when filled, and the points given by the arc rule and by mirror
// images.
#include "shapes/catalogue/PictorialShapes1.h"

#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::PlainParts;

// Separate fixtures serve the two tables because googletest takes the parameter type from the
// class: whole rows here, single sample points in PictorialOneFillTest.
class PictorialOneKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(PictorialOneKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

// In each outline entry the first number is the part count, the third and fourth the start point,
// and the last four the box left, top, right, bottom. The male sign's hole has centre (0.383,
// 0.617) and radius 0.227, so it starts at X 0.383 + 0.227 = 0.610 and its box begins at X 0.156.
// A hole runs against its outer outline; the pear's two outlines both run clockwise because
// neither is a hole, and only together do their boxes span the unit square.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PictorialOneKindTest,
    ::testing::Values(
        MultiKindRow {esfGlobus,
                      {{23, 7, 1.000, 0.376, Clockwise, 0, 0, 1, 1},
                       {10, 2, 0.809, 0.097, Anticlockwise, 0.112, 0.097, 0.933, 0.797}},
                      0.089,
                      0.140,
                      0.688,
                      0.474,
                      true},
        MultiKindRow {esfMaennlich,
                      {{14, 6, 1.000, 0.346, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.610, 0.617, Anticlockwise, 0.156, 0.390, 0.610, 0.843}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfWeiblich,
                      {{19, 11, 1.000, 0.334, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.795, 0.334, Anticlockwise, 0.204, 0.137, 0.795, 0.532}},
                      0,
                      0,
                      0,
                      0,
                      false},
        MultiKindRow {esfSchloss,
                      {{16, 4, 1.000, 0.957, Clockwise, 0, 0, 1, 1},
                       {7, 3, 0.743, 0.259, Anticlockwise, 0.249, 0.101, 0.743, 0.468}},
                      0.000,
                      0.479,
                      1.000,
                      0.521,
                      true},
        MultiKindRow {esfGlocke,
                      {{23, 4, 1.000, 0.909, Clockwise, 0, 0, 1, 1},
                       {8, 0, 0.500, 0.098, Anticlockwise, 0.451, 0.098, 0.548, 0.186}},
                      0.191,
                      0.377,
                      0.616,
                      0.539,
                      true},
        MultiKindRow {esfBirne,
                      {{5, 0, 0.859, 0.024, Clockwise, 0.467, 0, 0.859, 0.233},
                       {14, 0, 1.000, 0.755, Clockwise, 0, 0.263, 1, 1}},
                      0.232,
                      0.363,
                      0.538,
                      0.637,
                      true}));

class PictorialOneFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(PictorialOneFillTest, HolesStayEmpty)
{
    const FillCase &c = GetParam();
    // The kind and the point go into the message since the suite numbers its cases only by their
    // position in the table.
    EXPECT_EQ(test::multi::Filled(TGPExtPolygons(c.Kind), c.X, c.Y), c.Filled)
        << "kind " << c.Kind << " at " << c.X << ", " << c.Y;
}

// A hole is sampled at or near its middle, far from any edge, so rounding cannot tip the answer:
// (0.383, 0.617) is the exact centre of the male sign's hole. Not every empty point is a hole:
// (0.300, 0.950) lies beside the female sign's stem, and (0.300, 0.100) is left of the leaf's box
// and above the pear's.
INSTANTIATE_TEST_SUITE_P(Catalogue,
                         PictorialOneFillTest,
                         ::testing::Values(
                             // The slot between ball and ring, the ring and the ball.
                             FillCase {esfGlobus, 0.900, 0.377, false},
                             FillCase {esfGlobus, 0.960, 0.377, true},
                             FillCase {esfGlobus, 0.400, 0.400, true},
                             FillCase {esfGlobus, 0.455, 0.900, true},
                             FillCase {esfMaennlich, 0.383, 0.617, false},
                             FillCase {esfMaennlich, 0.050, 0.617, true},
                             FillCase {esfMaennlich, 0.950, 0.050, true},
                             FillCase {esfWeiblich, 0.500, 0.334, false},
                             FillCase {esfWeiblich, 0.500, 0.820, true},
                             FillCase {esfWeiblich, 0.300, 0.950, false},
                             FillCase {esfSchloss, 0.500, 0.300, false},
                             FillCase {esfSchloss, 0.500, 0.700, true},
                             FillCase {esfSchloss, 0.150, 0.300, true},
                             FillCase {esfGlocke, 0.500, 0.142, false},
                             FillCase {esfGlocke, 0.500, 0.600, true},
                             FillCase {esfGlocke, 0.500, 0.960, true},
                             // Leaf and pear are both filled; between them nothing is.
                             FillCase {esfBirne, 0.500, 0.700, true},
                             FillCase {esfBirne, 0.700, 0.120, true},
                             FillCase {esfBirne, 0.300, 0.100, false}));

class PictorialOneTest : public test::CatalogueTest
{
};

// The holes of the male and the female sign and the bell's ring are eight arcs of 45 degrees by
// the arc rule, counter-clockwise.
TEST_F(PictorialOneTest, RoundHolesFollowTheArcRule)
{
    struct Hole
    {
        int32_t Kind;
        double CX, CY, RX, RY, From;
    };
    // The factor takes the sign of the sweep: these arcs run through falling angles, so it is
    // negative. A positive one would put the control points on the wrong side of the arc's ends.
    const double k = -test::multi::ProportionalHandle(45);
    // Angles grow clockwise on the page because Y points down. From 0 the male hole starts at its
    // rightmost point (0.610, 0.617); from 270 the bell's ring starts at its top, Y 0.142 - 0.044
    // = 0.098, as the table lists it.
    for (const Hole &h : {Hole {esfMaennlich, 0.383, 0.617, 0.227, 0.227, 0},
                          Hole {esfWeiblich, 0.500, 0.334, 0.295, 0.197, 0},
                          Hole {esfGlocke, 0.500, 0.142, 0.048, 0.044, 270}}) {
        // Polygon 1 is the hole, polygon 0 the outer outline. The shape is a temporary that ends
        // with this statement, so the parts kept here must own their points.
        const auto parts = PlainParts(*TGPExtPolygons(h.Kind).Polygon(1));
        ASSERT_EQ(parts.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << h.Kind << " part " << i + 1);
            // Arc i covers 45 degrees downward from the start: for the bell 270 to 225 first and
            // -45 to -90 last, which is the starting point again.
            test::multi::ExpectPartNear(parts[i],
                                        test::multi::RuleArc(h.CX, h.CY, h.RX, h.RY,
                                                             h.From - 45.0 * i,
                                                             h.From - 45.0 * (i + 1), k),
                                        1e-6);
        }
    }
}

// The tabled arcs lie within 0.005 of the arc rule: the padlock's opening and the pear's lower
// half.
TEST_F(PictorialOneTest, TabledArcsAgreeWithTheRule)
{
    const double k = test::multi::ProportionalHandle(45);
    const auto opening = PlainParts(*TGPExtPolygons(esfSchloss).Polygon(1));
    const auto pear = PlainParts(*TGPExtPolygons(esfBirne).Polygon(1));
    // Four arcs of 45 degrees make a half ellipse. The opening goes from its right end (0.743,
    // 0.259) over the top to (0.249, 0.259), the pear from (1.000, 0.755) through the bottom to
    // (0.000, 0.755); the opposite senses explain -k and k.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        test::multi::ExpectPartNear(
            opening[i],
            test::multi::RuleArc(0.496, 0.259, 0.247, 0.158, -45.0 * i, -45.0 * (i + 1), -k),
            0.005);
        test::multi::ExpectPartNear(
            pear[i], test::multi::RuleArc(0.5, 0.755, 0.5, 0.245, 45.0 * i, 45.0 * (i + 1), k),
            0.005);
    }
}

// The globe's arcs run between their listed ends with control points by the arc rule, the
// angles measured on the ellipse.
TEST_F(PictorialOneTest, GlobeArcsRunBetweenListedEnds)
{
    const auto parts = PlainParts(*TGPExtPolygons(esfGlobus).Polygon(0));
    ExpectPoint(parts[0].Points.back(), 0.854, 0.698, 1e-6);
    ExpectPoint(parts[5].Points.back(), 0.856, 0.968, 1e-6);
    ExpectPoint(parts[10].Points.back(), 0.054, 0.968, 1e-6);
    ExpectPoint(parts[19].Points.back(), 0.440, 0.000, 1e-6);
    // Part 19 of the ball's ellipse, from (0.000, 0.375) to (0.129, 0.110).
    const double a = std::atan2(0.003 / 0.372, -1.0) * 180 / std::numbers::pi;
    // Dividing by the radii gives the ellipse's own angle. atan2 returns about -135 here, and
    // adding 360 makes it 225, so that the sweep from a, about 179.5, is some 45.5 degrees forward
    // instead of a long way back.
    const double b = std::atan2(-0.262 / 0.372, -0.307 / 0.436) * 180 / std::numbers::pi + 360;
    const auto rule = test::multi::RuleArc(0.436, 0.372, 0.436, 0.372, a, b,
                                           test::multi::ProportionalHandle(b - a));
    ExpectPoint(parts[18].Points[1], rule[1].X, rule[1].Y, 2e-5);
    // The listed end is rounded and lies about 0.001 off the ellipse, far more than the tolerance.
    // So only the rule's offset from its own end is taken and applied to the listed end.
    ExpectPoint(parts[18].Points[2], 0.129 + (rule[2].X - rule[3].X),
                0.110 + (rule[2].Y - rule[3].Y), 2e-5);
}

// The female sign and the bell are their right halves and the mirror images; the sign's part 9
// starts where part 8 ends, at X 0.397, though the mirror would put it at 0.398.
TEST_F(PictorialOneTest, MirroredHalves)
{
    const auto sign = PlainParts(*TGPExtPolygons(esfWeiblich).Polygon(0));
    ExpectPoint(sign[8].Points.front(), 0.397, 1.000, 1e-6);
    ExpectPoint(sign[8].Points.back(), 0.398, 0.892, 1e-6);
    // Pairs of image and source, counted from 1. Part 8 is left out because it crosses the middle
    // and joins the two halves.
    const int mirrors[][2]
        = {{9, 7}, {10, 6}, {11, 5}, {12, 4}, {13, 3}, {14, 2}, {15, 1}, {16, 19}, {17, 18}};
    for (const auto &[image, source] : mirrors) {
        SCOPED_TRACE(image);
        const auto &from = sign[size_t(source - 1)].Points;
        const auto &to = sign[size_t(image - 1)].Points;
        ASSERT_EQ(from.size(), to.size());
        // Mirroring reverses the direction of travel, so the source is read backward: point 1 of a
        // cubic matches its point 2. The start is skipped here because of part 9, and a straight
        // part has no inner points to compare.
        for (size_t k = 1; k + 1 < to.size(); ++k)
            ExpectPoint(to[k], 1 - from[from.size() - 1 - k].X, from[from.size() - 1 - k].Y, 1e-6);
        // Ends may differ by one unit in the third decimal, as 0.397 and 0.398 do; a difference of
        // 0.002 fails.
        ExpectPoint(to.back(), 1 - from.front().X, from.front().Y, 0.0015);
    }
    const auto bell = PlainParts(*TGPExtPolygons(esfGlocke).Polygon(0));
    // Image and source add up to 31: part 8 mirrors part 23, and part 15 mirrors part 16, where
    // the halves meet. Here the end points too must match within 1e-6.
    for (int image = 8; image <= 15; ++image) {
        const auto &from = bell[size_t(31 - image - 1)].Points;
        const auto &to = bell[size_t(image - 1)].Points;
        for (size_t k = 0; k < to.size(); ++k)
            ExpectPoint(to[k], 1 - from[from.size() - 1 - k].X, from[from.size() - 1 - k].Y, 1e-6);
    }
}

TEST_F(PictorialOneTest, PearAndLeafLieApart)
{
    const TGPExtPolygons pear(esfBirne);
    // The leaf's box ends at Y 0.233 and the pear's begins at 0.263, so the limit of 0.01 stays
    // well under the tabled gap of 0.03.
    EXPECT_GT(test::multi::OutlineDistance(*pear.Polygon(0), *pear.Polygon(1)), 0.01);
}

} // namespace
} // namespace opv
