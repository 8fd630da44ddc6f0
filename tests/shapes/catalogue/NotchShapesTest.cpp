// Zigzags, notched forms, houses and troughs: one table row per kind, every derived kind against
// its sibling under the test's own maps, and the drawn ones point by point.
#include "shapes/catalogue/NotchShapes.h"

#include "CatalogueKindSupport.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::DerivedRow;
using test::KindRow;

// How a row reads: the kind, one letter per part in running order, the edk value, the part indexes
// of the top, right, bottom and left sides, then left, top, right and bottom of the inner
// rectangle. An edkHorz row fills just the top and bottom lists, an edkVert row just the right and
// left ones, and an edkBoth row all four.
class NotchKindTest : public ::testing::TestWithParam<KindRow>
{
protected:
    // Runs before each test body. Googletest builds the rows earlier, while registering the tests,
    // so a row should hold kind ids and plain numbers, not shapes that need the catalogue.
    void SetUp() override { test::EnsureCatalogue(); }
};

// Some siblings have equal rows: esfZickZack3 and esfZickZack4 differ here in nothing but the
// kind. What tells them apart is the point comparison in NotchDerivedTest.
TEST_P(NotchKindTest, PartsSidesAndInnerRectangleAsTabled)
{
    test::CheckKindRow(GetParam());
}

// The S at indexes 3 and 7 are the curved right and left sides, hence the lists {3} and {7} in the
// rows. The three parts before each S make up one zigzag edge.
const std::string ZigzagTypes8 = "LLLSLLLS";
// One more straight part per zigzag edge moves the curved sides to indexes 4 and 9.
const std::string ZigzagTypes10 = "LLLLSLLLLS";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    NotchKindTest,
    ::testing::Values(
        KindRow {esfZickZack1, ZigzagTypes8, edkBoth, {0, 1, 2}, {3}, {4, 5, 6}, {7}, 0, 0.2, 1, 0.8},
        KindRow {esfZickZack2, ZigzagTypes8, edkBoth, {0, 1, 2}, {3}, {4, 5, 6}, {7}, 0, 0.2, 1, 0.8},
        KindRow {esfZickZack3, "SLLLSLLL", edkBoth, {0}, {1, 2, 3}, {4}, {5, 6, 7}, 0.2, 0, 0.8, 1},
        KindRow {esfZickZack4, "SLLLSLLL", edkBoth, {0}, {1, 2, 3}, {4}, {5, 6, 7}, 0.2, 0, 0.8, 1},
        KindRow {
            esfZickZack5, ZigzagTypes10, edkBoth, {0, 1, 2, 3}, {4}, {5, 6, 7, 8}, {9}, 0, 0.2, 1, 0.8},
        KindRow {
            esfZickZack6, ZigzagTypes10, edkBoth, {0, 1, 2, 3}, {4}, {5, 6, 7, 8}, {9}, 0, 0.2, 1, 0.8},
        KindRow {esfZickZack7,
                 "SLLLLSLLLL",
                 edkBoth,
                 {0},
                 {1, 2, 3, 4},
                 {5},
                 {6, 7, 8, 9},
                 0.2,
                 0,
                 0.8,
                 1},
        KindRow {esfZickZack8,
                 "SLLLLSLLLL",
                 edkBoth,
                 {0},
                 {1, 2, 3, 4},
                 {5},
                 {6, 7, 8, 9},
                 0.2,
                 0,
                 0.8,
                 1},
        KindRow {esfForm3, "LLLLLL", edkHorz, {0, 1}, {}, {3, 4}, {}, 0, 0.2, 1, 0.8},
        KindRow {esfForm4, "LLLLLLLL", edkHorz, {0, 1, 2}, {}, {4, 5, 6}, {}, 0, 0.2, 1, 0.8},
        KindRow {esfForm5, "LLLLLLLL", edkHorz, {0, 1, 2}, {}, {4, 5, 6}, {}, 0, 0.2, 1, 0.8},
        KindRow {esfForm6, "LLLLLLLL", edkHorz, {0, 1, 2}, {}, {4, 5, 6}, {}, 0, 0.2, 1, 0.8},
        KindRow {esfForm7, "LLLLLL", edkVert, {}, {1, 2}, {}, {4, 5}, 0.2, 0, 0.8, 1},
        KindRow {esfForm8, "LLLLLLLL", edkVert, {}, {1, 2, 3}, {}, {5, 6, 7}, 0.2, 0, 0.8, 1},
        KindRow {esfForm9, "LLLLLLLL", edkVert, {}, {1, 2, 3}, {}, {5, 6, 7}, 0.2, 0, 0.8, 1},
        KindRow {esfForm10, "LLLLLLLL", edkVert, {}, {1, 2, 3}, {}, {5, 6, 7}, 0.2, 0, 0.8, 1},
        KindRow {esfHaus1O, "LLLLL", edkHorz, {0, 1}, {}, {3}, {}, 0, 0.4, 1, 1},
        KindRow {esfHaus1R, "LLLLL", edkVert, {}, {1, 2}, {}, {4}, 0, 0, 0.6, 1},
        KindRow {esfHaus1U, "LLLLL", edkHorz, {0}, {}, {2, 3}, {}, 0, 0, 1, 0.6},
        KindRow {esfHaus1L, "LLLLL", edkVert, {}, {1}, {}, {3, 4}, 0.4, 0, 1, 1},
        KindRow {esfHaus2O, "LLLLLL", edkHorz, {0, 1, 2}, {}, {4}, {}, 0, 0.4, 1, 1},
        KindRow {esfHaus2R, "LLLLLL", edkVert, {}, {1, 2, 3}, {}, {5}, 0, 0, 0.6, 1},
        KindRow {esfHaus2U, "LLLLLL", edkHorz, {0}, {}, {2, 3, 4}, {}, 0, 0, 1, 0.6},
        KindRow {esfHaus2L, "LLLLLL", edkVert, {}, {1}, {}, {3, 4, 5}, 0.4, 0, 1, 1},
        KindRow {esfTrog1O, "LLLLL", edkHorz, {0, 1}, {}, {3}, {}, 0, 0.4, 1, 1},
        KindRow {esfTrog1R, "LLLLL", edkVert, {}, {1, 2}, {}, {4}, 0, 0, 0.6, 1},
        KindRow {esfTrog1U, "LLLLL", edkHorz, {0}, {}, {2, 3}, {}, 0, 0, 1, 0.6},
        KindRow {esfTrog1L, "LLLLL", edkVert, {}, {1}, {}, {3, 4}, 0.4, 0, 1, 1},
        KindRow {esfTrog2O, "LLLLLL", edkHorz, {0, 1, 2}, {}, {4}, {}, 0, 0.4, 1, 1},
        KindRow {esfTrog2R, "LLLLLL", edkVert, {}, {1, 2, 3}, {}, {5}, 0, 0, 0.6, 1},
        KindRow {esfTrog2U, "LLLLLL", edkHorz, {0}, {}, {2, 3, 4}, {}, 0, 0, 1, 0.6},
        KindRow {esfTrog2L, "LLLLLL", edkVert, {}, {1}, {}, {3, 4, 5}, 0.4, 0, 1, 1}));
// clang-format on

class NotchDerivedTest : public ::testing::TestWithParam<DerivedRow>
{
protected:
    void SetUp() override { test::EnsureCatalogue(); }
};

// The comparison is relative: a base kind and its derived kinds could shift together and still
// agree. The fixed coordinates in the tests further down anchor some of them.
TEST_P(NotchDerivedTest, IsItsSiblingMapped)
{
    test::CheckDerivedRow(GetParam());
}

// The flag is true for the mirrored kinds, whose parts must run backward to stay clockwise. The
// number is the part of the sibling, counted after any reversal, that becomes part 0. For
// esfZickZack2, index 5 of the eight reversed parts is part 2 of esfZickZack1, (0.67, 0.2) to (1,
// 0); mirrored and run backward it goes from (0, 0) to (0.33, 0.2).
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    NotchDerivedTest,
    ::testing::Values(DerivedRow {esfZickZack2, esfZickZack1, test::MirroredLR, true, 5},
                      DerivedRow {esfZickZack3, esfZickZack1, test::TurnedCW, false, 7},
                      DerivedRow {esfZickZack4, esfZickZack1, test::MirroredDiagonal, true, 0},
                      DerivedRow {esfZickZack6, esfZickZack5, test::Turned180, false, 5},
                      DerivedRow {esfZickZack7, esfZickZack5, test::TurnedCW, false, 9},
                      DerivedRow {esfZickZack8, esfZickZack5, test::TurnedCCW, false, 4},
                      DerivedRow {esfForm5, esfForm4, test::Turned180, false, 4},
                      DerivedRow {esfForm7, esfForm3, test::TurnedCW, false, 5},
                      DerivedRow {esfForm8, esfForm4, test::TurnedCCW, false, 3},
                      DerivedRow {esfForm9, esfForm4, test::TurnedCW, false, 7},
                      DerivedRow {esfForm10, esfForm6, test::TurnedCW, false, 7},
                      DerivedRow {esfHaus1R, esfHaus1O, test::TurnedCW, false, 4},
                      DerivedRow {esfHaus1U, esfHaus1O, test::Turned180, false, 3},
                      DerivedRow {esfHaus1L, esfHaus1O, test::TurnedCCW, false, 2},
                      DerivedRow {esfHaus2R, esfHaus2O, test::TurnedCW, false, 5},
                      DerivedRow {esfHaus2U, esfHaus2O, test::Turned180, false, 4},
                      DerivedRow {esfHaus2L, esfHaus2O, test::TurnedCCW, false, 3},
                      DerivedRow {esfTrog1R, esfTrog1O, test::TurnedCW, false, 4},
                      DerivedRow {esfTrog1U, esfTrog1O, test::Turned180, false, 3},
                      DerivedRow {esfTrog1L, esfTrog1O, test::TurnedCCW, false, 2},
                      DerivedRow {esfTrog2R, esfTrog2O, test::TurnedCW, false, 5},
                      DerivedRow {esfTrog2U, esfTrog2O, test::Turned180, false, 4},
                      DerivedRow {esfTrog2L, esfTrog2O, test::TurnedCCW, false, 3}));

using NotchShapeTest = test::CatalogueTest;

TEST_F(NotchShapeTest, TellingShapesPartByPart)
{
    TGPExtPolygons zigzag(esfZickZack1);
    // Part starts, clockwise from the left end of the top edge. The bottom edge repeats the top
    // one 0.8 lower, for example (0.33, 0) and (0.33, 0.8), so the band keeps its height
    // throughout.
    const double zig[8][2]
        = {{0, 0.2}, {0.33, 0}, {0.67, 0.2}, {1, 0}, {1, 0.8}, {0.67, 1}, {0.33, 0.8}, {0, 1}};
    for (int i = 0; i < 8; ++i)
        test::ExpectPoint(zigzag.Polygon(0)->Part(i)->Ps(), zig[i][0], zig[i][1]);
    // The ends do not fix a curved side, so its SP is checked too: halfway from (1, 0) to (1,
    // 0.8), at y 0.4. The static_cast checks nothing at run time and relies on part 3 being an S
    // in the type string.
    test::ExpectPoint(static_cast<const TGPPolyBezier3Part *>(zigzag.Polygon(0)->Part(3))->SP(), 1,
                      0.4);
    // The left side runs upward from (0, 1) to (0, 0.2), which puts its middle at y 0.6.
    test::ExpectPoint(static_cast<const TGPPolyBezier3Part *>(zigzag.Polygon(0)->Part(7))->SP(), 0,
                      0.6);

    TGPExtPolygons house(esfHaus1O);
    // The roof's feet at y 0.4 give the inner rectangle its top in the esfHaus1O row. The last
    // part closes the outline from (0, 1) up to (0, 0.4).
    const double roof[5][2] = {{0, 0.4}, {0.5, 0}, {1, 0.4}, {1, 1}, {0, 1}};
    for (int i = 0; i < 5; ++i)
        test::ExpectPoint(house.Polygon(0)->Part(i)->Ps(), roof[i][0], roof[i][1]);
}

// Checks where part 0 lies after mapping, in absolute coordinates, so a wrong starting part shows
// up even if the outline itself is right.
TEST_F(NotchShapeTest, DerivedKindsBeginAsQuoted)
{
    // A clockwise turn takes (x, y) to (1 - y, x). Part 4 of esfHaus1O, (0, 1) to (0, 0.4), thus
    // becomes the top side from (0, 0) to (0.6, 0).
    TGPExtPolygons house(esfHaus1R);
    test::ExpectPoint(house.Polygon(0)->Part(0)->Ps(), 0, 0);
    test::ExpectPoint(house.Polygon(0)->Part(0)->Pe(), 0.6, 0);

    // The diagonal mirror swaps x and y. The left side of esfZickZack1, (0, 1) to (0, 0.2),
    // becomes (1, 0) to (0.2, 0), and running it backward makes it start at (0.2, 0).
    TGPExtPolygons zigzag(esfZickZack4);
    EXPECT_EQ(zigzag.Polygon(0)->Part(0)->PartType(), pptBezier3);
    test::ExpectPoint(zigzag.Polygon(0)->Part(0)->Ps(), 0.2, 0);
    test::ExpectPoint(zigzag.Polygon(0)->Part(0)->Pe(), 1, 0);

    // Part 0 is part 4 of esfForm4 turned half round, so these points correspond to (1, 1) and
    // (0.67, 0.8) there.
    TGPExtPolygons form(esfForm5);
    test::ExpectPoint(form.Polygon(0)->Part(0)->Ps(), 0, 0);
    test::ExpectPoint(form.Polygon(0)->Part(0)->Pe(), 0.33, 0.2);
}

} // namespace
} // namespace opv
