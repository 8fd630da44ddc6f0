// Points, triangles, corners, arrows and the heart and diamond card suits: one table row per kind,
// every derived kind against its sibling under the test's own maps, the catalogue's own numbers
// and the bend of the points.
#include "shapes/catalogue/PointShapes.h"

#include "CatalogueKindSupport.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::DerivedRow;
using test::KindRow;
using test::OneSupport;

// The parameterized base comes straight from googletest, so this fixture has to prepare the
// catalogue itself.
class PointKindTest : public ::testing::TestWithParam<KindRow>
{
protected:
    // Runs before the test body, so the catalogue is set up before a shape is built from its kind
    // number.
    void SetUp() override { test::EnsureCatalogue(); }
};

// A row has one letter per part, then the sides listed by part number in the order top, right,
// bottom, left, and last the inner rectangle as left, top, right and bottom, not as width and
// height. For esfDreieckO, parts 2 and 0 form the top and part 1 the bottom, and the rectangle
// runs from (0.25, 0.5) to (0.75, 1). The kinds with edkNone leave the four lists empty.
TEST_P(PointKindTest, PartsSidesAndInnerRectangleAsTabled)
{
    test::CheckKindRow(GetParam());
}

// The upward point has corners at x = 0.5, 0.933013 and 0.066987, so its slanted sides have their
// middles at (0.5 + 0.066987) / 2 = 0.283494 and, mirrored, at 0.716506. The two add up to 1.
constexpr double SlantMiddleLo = 0.283494; // the middles of the points' slanted sides
constexpr double SlantMiddleHi = 0.716506;
const std::string ArrowTypes(7, 'S');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PointKindTest,
    ::testing::Values(
        KindRow {esfSpitzeO, "SSS", edkNone, {}, {}, {}, {}, SlantMiddleLo, 0.375, SlantMiddleHi, 0.75, false},
        KindRow {esfSpitzeR, "SSS", edkNone, {}, {}, {}, {}, 0.25, SlantMiddleLo, 0.625, SlantMiddleHi, false},
        KindRow {esfSpitzeU, "SSS", edkNone, {}, {}, {}, {}, SlantMiddleLo, 0.25, SlantMiddleHi, 0.625, false},
        KindRow {esfSpitzeL, "SSS", edkNone, {}, {}, {}, {}, 0.375, SlantMiddleLo, 0.75, SlantMiddleHi, false},
        KindRow {esfDreieckO, "SSS", edkHorz, {2, 0}, {}, {1}, {}, 0.25, 0.5, 0.75, 1},
        KindRow {esfDreieckR, "SSS", edkVert, {}, {0, 1}, {}, {2}, 0, 0.25, 0.5, 0.75},
        KindRow {esfDreieckU, "SSS", edkHorz, {0}, {}, {1, 2}, {}, 0.25, 0, 0.75, 0.5},
        KindRow {esfDreieckL, "SSS", edkVert, {}, {0}, {}, {1, 2}, 0.5, 0.25, 1, 0.75},
        KindRow {esfEckeOL, "SSS", edkHorz, {0}, {}, {1}, {}, 0, 0, 0.5, 0.5},
        KindRow {esfEckeOR, "SSS", edkHorz, {0}, {}, {2}, {}, 0.5, 0, 1, 0.5},
        KindRow {esfEckeUL, "SSS", edkHorz, {0}, {}, {1}, {}, 0, 0.5, 0.5, 1},
        KindRow {esfEckeUR, "SSS", edkHorz, {2}, {}, {1}, {}, 0.5, 0.5, 1, 1},
        KindRow {esfPfeilO, ArrowTypes, edkNone, {}, {}, {}, {}, 0.25, 0.25, 0.75, 1},
        KindRow {esfPfeilR, ArrowTypes, edkNone, {}, {}, {}, {}, 0, 0.25, 0.75, 0.75},
        KindRow {esfPfeilU, ArrowTypes, edkNone, {}, {}, {}, {}, 0.25, 0, 0.75, 0.75},
        KindRow {esfPfeilL, ArrowTypes, edkNone, {}, {}, {}, {}, 0.25, 0.25, 1, 0.75},
        KindRow {esfKarteHerz1,
                 "CCCCCCCCCCCCCCLCCCLCC",
                 edkHorz,
                 {0, 1, 2, 3, 4, 5, 6, 7},
                 {},
                 {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                 {},
                 0.24,
                 0.2,
                 0.76,
                 0.6},
        KindRow {esfKarteKaro1, "SSSS", edkNone, {}, {}, {}, {}, 0.25, 0.25, 0.75, 0.75}));
// clang-format on

class PointDerivedTest : public ::testing::TestWithParam<DerivedRow>
{
protected:
    void SetUp() override { test::EnsureCatalogue(); }
};

TEST_P(PointDerivedTest, IsItsSiblingMapped)
{
    // The last number of a row says which source part becomes part 0 after the turn. With 2, part
    // 0 of esfDreieckR is part 2 of esfDreieckO, and the count goes on round from there: part 1 is
    // source part 0 and part 2 is source part 1. That agrees with the side lists above, where top
    // parts 2 and 0 become right parts 0 and 1.
    test::CheckDerivedRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PointDerivedTest,
    ::testing::Values(DerivedRow {esfDreieckR, esfDreieckO, test::TurnedCW, false, 2},
                      DerivedRow {esfDreieckU, esfDreieckO, test::Turned180, false, 1},
                      DerivedRow {esfDreieckL, esfDreieckO, test::TurnedCCW, false, 1},
                      DerivedRow {esfEckeOR, esfEckeOL, test::TurnedCW, false, 2},
                      DerivedRow {esfEckeUL, esfEckeOL, test::TurnedCCW, false, 1},
                      DerivedRow {esfEckeUR, esfEckeOL, test::Turned180, false, 2},
                      DerivedRow {esfPfeilR, esfPfeilO, test::TurnedCW, false, 0},
                      DerivedRow {esfPfeilU, esfPfeilO, test::Turned180, false, 3},
                      DerivedRow {esfPfeilL, esfPfeilO, test::TurnedCCW, false, 3}));

using PointShapeTest = test::CatalogueTest;

TEST_F(PointShapeTest, UpwardPointIsInscribedInTheCircle)
{
    TGPExtPolygons shape(esfSpitzeO);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // The corners lie 0.5 from the centre: the lower right one is at 0.5 + 0.5 cos 30° = 0.933013
    // and 0.5 + 0.5 sin 30° = 0.75. The outline thus ends at 0.75 and does not fill the unit
    // square.
    test::ExpectPoint(outline.Part(0)->Ps(), 0.5, 0);
    test::ExpectPoint(outline.Part(1)->Ps(), 0.933013, 0.75);
    test::ExpectPoint(outline.Part(2)->Ps(), 0.066987, 0.75);
}

TEST_F(PointShapeTest, ValueBendsThePointsButNotTheDiamond)
{
    TGPExtPolygons point(esfSpitzeO);
    // A new shape has the value 20 already; a change to 30 bends.
    point.SetAltValue(30);
    // Each side's support point moves to 0.7 of the way from the centre to the side's middle.
    test::ExpectPoint(OneSupport(*point.Polygon(0), 0).SP(), 0.5 + 0.7 * (SlantMiddleHi - 0.5),
                      0.5 + 0.7 * (0.375 - 0.5), 1e-6);
    // Part 1 is the bottom side with its middle at (0.5, 0.75), so just y moves, to 0.5 + 0.7 *
    // 0.25 = 0.675.
    test::ExpectPoint(OneSupport(*point.Polygon(0), 1).SP(), 0.5, 0.5 + 0.7 * 0.25, 1e-6);

    TGPExtPolygons diamond(esfKarteKaro1);
    // The diamond carries a bend value, yet its support points must stay at the middles of its
    // sides after the change to 30.
    EXPECT_FLOAT_EQ(diamond.Polygon(0)->Dellung(), 0.2f);
    diamond.SetAltValue(30);
    const double middles[4][2] = {{0.25, 0.75}, {0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}};
    for (int i = 0; i < 4; ++i)
        test::ExpectPoint(OneSupport(*diamond.Polygon(0), i).SP(), middles[i][0], middles[i][1]);
}

TEST_F(PointShapeTest, ArrowAndCornerBeginAsQuoted)
{
    TGPExtPolygons arrow(esfPfeilO);
    const double starts[7][2]
        = {{0, 0.5}, {0.5, 0}, {1, 0.5}, {0.75, 0.5}, {0.75, 1}, {0.25, 1}, {0.25, 0.5}};
    for (int i = 0; i < 7; ++i)
        test::ExpectPoint(arrow.Polygon(0)->Part(i)->Ps(), starts[i][0], starts[i][1]);
    // A straight side is held as a part whose support point is its middle: part 2 runs from x = 1
    // to 0.75, hence 0.875.
    test::ExpectPoint(OneSupport(*arrow.Polygon(0), 2).SP(), 0.875, 0.5);

    TGPExtPolygons right(esfPfeilR);
    // The right arrow is the upward one turned clockwise with the numbering kept, so (0, 0.5) goes
    // to (0.5, 0) and (0.5, 0) to (1, 0.5).
    test::ExpectPoint(right.Polygon(0)->Part(0)->Ps(), 0.5, 0);
    test::ExpectPoint(right.Polygon(0)->Part(0)->Pe(), 1, 0.5);

    // The slanted side stays the top and the bottom edge the bottom.
    TGPExtPolygons corner(esfEckeUR);
    const TGPExtPolygon &c = *corner.Polygon(0);
    test::ExpectPoint(c.Part(0)->Ps(), 1, 0);
    test::ExpectPoint(c.Part(0)->Pe(), 1, 1);
    test::ExpectPoint(c.Part(2)->Ps(), 0, 1);
    test::ExpectPoint(c.Part(2)->Pe(), 1, 0);
    test::ExpectPoint(c.Part(1)->Ps(), 1, 1);
    test::ExpectPoint(c.Part(1)->Pe(), 0, 1);
}

TEST_F(PointShapeTest, HeartThroughTheCataloguePoints)
{
    TGPExtPolygons shape(esfKarteHerz1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // The static_cast is not checked at run time. It relies on part 3, and part 20 further down,
    // being curves, as the letter C at those places in the heart's row demands. Parts 14 and 18
    // are the two L entries and are therefore checked by type and ends alone.
    const auto &lobe = static_cast<const TGPPolyBezier4Part &>(*outline.Part(3));
    test::ExpectPoint(lobe.Ps(), 0.395, 0.049);
    test::ExpectPoint(lobe.SP1(), 0.44, 0.082);
    test::ExpectPoint(lobe.SP2(), 0.476, 0.132);
    test::ExpectPoint(lobe.Pe(), 0.502, 0.201);
    EXPECT_EQ(outline.Part(14)->PartType(), pptLine);
    test::ExpectPoint(outline.Part(14)->Ps(), 0.522, 0.94);
    test::ExpectPoint(outline.Part(14)->Pe(), 0.502, 1);
    EXPECT_EQ(outline.Part(18)->PartType(), pptLine);
    test::ExpectPoint(outline.Part(18)->Pe(), 0.163, 0.507);
    const auto &last = static_cast<const TGPPolyBezier4Part &>(*outline.Part(20));
    test::ExpectPoint(last.SP2(), 0, 0.251);
    test::ExpectPoint(last.Pe(), 0, 0.205);
}

} // namespace
} // namespace opv
