// Flags, trapezia, parallelograms, tapering shapes and double arrows: one table row per kind,
// every derived kind against its sibling under the test's own maps, and the drawn ones point by
// point.
#include "shapes/catalogue/FlagShapes.h"

#include "CatalogueKindSupport.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Cubic;
using test::Free;
using test::KindRow;
using test::OneSupport;

// A single row drives each case. The row's letters stand one per part: "CSCS" for esfFahne1
// matches the tests below, which read parts 0 and 2 as cubics and parts 1 and 3 as one-support
// parts. The last four numbers are left, top, right and bottom of the inner rectangle, not a width
// and height.
class FlagKindTest : public ::testing::TestWithParam<KindRow>
{
protected:
    // Each case can be run alone or in another order, so the fixture prepares the catalogue itself
    // before the body builds a shape.
    void SetUp() override { test::EnsureCatalogue(); }
};

TEST_P(FlagKindTest, PartsSidesAndInnerRectangleAsTabled)
{
    test::CheckKindRow(GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    FlagKindTest,
    ::testing::Values(
        KindRow {esfFahne1, "CSCS", edkBoth, {0}, {1}, {2}, {3}, 0, 0.1, 1, 0.9},
        KindRow {esfFahne2, "CSCS", edkBoth, {0}, {1}, {2}, {3}, 0, 0.1, 1, 0.9},
        KindRow {esfFahne3, "SCSC", edkBoth, {0}, {1}, {2}, {3}, Free, Free, Free, Free},
        KindRow {esfFahne4, "SCSC", edkBoth, {0}, {1}, {2}, {3}, Free, Free, Free, Free},
        KindRow {esfForm1, "CCCC", edkBoth, {0}, {1}, {2}, {3}, Free, Free, Free, Free, false},
        KindRow {esfForm2, "CCCC", edkBoth, {0}, {1}, {2}, {3}, Free, Free, Free, Free, false},
        KindRow {esfTrapezO, "SSSS", edkVert, {}, {1}, {}, {3}, 0.25, 0, 0.75, 1},
        KindRow {esfTrapezU, "SSSS", edkVert, {}, {1}, {}, {3}, 0.25, 0, 0.75, 1},
        KindRow {esfTrapezR, "SSSS", edkHorz, {0}, {}, {2}, {}, 0, 0.25, 1, 0.75},
        KindRow {esfTrapezL, "SSSS", edkHorz, {0}, {}, {2}, {}, 0, 0.25, 1, 0.75},
        KindRow {esfParalleloR, "SSSS", edkVert, {}, {1}, {}, {3}, 0.3, 0, 0.7, 1},
        KindRow {esfParalleloL, "SSSS", edkVert, {}, {1}, {}, {3}, 0.3, 0, 0.7, 1},
        KindRow {esfParalleloO, "SSSS", edkHorz, {0}, {}, {2}, {}, 0, 0.3, 1, 0.7},
        KindRow {esfParalleloU, "SSSS", edkHorz, {0}, {}, {2}, {}, 0, 0.3, 1, 0.7},
        KindRow {esfVerjuengendRO, "SSSS", edkHorz, {0}, {}, {2}, {}, 0.25, 0.1875, 0.75, 0.4375},
        KindRow {esfVerjuengendLO, "SSSS", edkHorz, {0}, {}, {2}, {}, 0.25, 0.1875, 0.75, 0.4375},
        KindRow {esfVerjuengendRU, "SSSS", edkHorz, {0}, {}, {2}, {}, 0.25, 0.5625, 0.75, 0.8125},
        KindRow {esfVerjuengendLU, "SSSS", edkHorz, {0}, {}, {2}, {}, 0.25, 0.5625, 0.75, 0.8125},
        KindRow {esfDoppelpfeilO, "SSSSSS", edkBoth, {0, 1}, {2}, {3, 4}, {5}, 0, 0.25, 1, 0.75},
        KindRow {esfDoppelpfeilR, "SSSSSS", edkBoth, {0}, {1, 2}, {3}, {4, 5}, 0.25, 0, 0.75, 1},
        KindRow {esfDoppelpfeilU, "SSSSSS", edkBoth, {0, 1}, {2}, {3, 4}, {5}, 0, 0.25, 1, 0.75},
        KindRow {esfDoppelpfeilL, "SSSSSS", edkBoth, {0}, {1, 2}, {3}, {4, 5}, 0.25, 0, 0.75, 1}));
// clang-format on

class FlagDerivedTest : public ::testing::TestWithParam<test::DerivedRow>
{
protected:
    void SetUp() override { test::EnsureCatalogue(); }
};

// This compares two kinds with each other, so an error shared by both would pass. The absolute
// positions are held by the inner rectangles tabled above and the point checks further down.
TEST_P(FlagDerivedTest, IsItsSiblingMapped)
{
    test::CheckDerivedRow(GetParam());
}

// The flag is true for the mirrors and false for the turns, because a mirror reverses the running
// direction. Take esfFahne2: esfFahne1's part 0 runs (0, 0) to (1, 0.1), its mirror image (1, 0)
// to (0, 0.1), and backward that is esfFahne2's part 0. In the reversed list 3, 2, 1, 0 it stands
// at index 3, the row's last number.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    FlagDerivedTest,
    ::testing::Values(
        test::DerivedRow {esfFahne2, esfFahne1, test::MirroredLR, true, 3},
        test::DerivedRow {esfFahne4, esfFahne3, test::MirroredTB, true, 1},
        test::DerivedRow {esfForm2, esfForm1, test::MirroredLR, true, 3},
        test::DerivedRow {esfTrapezU, esfTrapezO, test::Turned180, false, 2},
        test::DerivedRow {esfTrapezR, esfTrapezO, test::TurnedCW, false, 3},
        test::DerivedRow {esfTrapezL, esfTrapezO, test::TurnedCCW, false, 1},
        test::DerivedRow {esfParalleloL, esfParalleloR, test::MirroredLR, true, 3},
        test::DerivedRow {esfParalleloO, esfParalleloR, test::MirroredDiagonal, true, 0},
        test::DerivedRow {esfParalleloU, esfParalleloR, test::TurnedCW, false, 3},
        test::DerivedRow {esfVerjuengendLO, esfVerjuengendRO, test::MirroredLR, true, 3},
        test::DerivedRow {esfVerjuengendRU, esfVerjuengendRO, test::MirroredTB, true, 1},
        test::DerivedRow {esfVerjuengendLU, esfVerjuengendRO, test::Turned180, false, 2},
        test::DerivedRow {esfDoppelpfeilR, esfDoppelpfeilO, test::TurnedCW, false, 5},
        test::DerivedRow {esfDoppelpfeilU, esfDoppelpfeilO, test::Turned180, false, 3},
        test::DerivedRow {esfDoppelpfeilL, esfDoppelpfeilO, test::TurnedCCW, false, 2}));

using FlagShapeTest = test::CatalogueTest;

TEST_F(FlagShapeTest, FirstFlagPartByPart)
{
    TGPExtPolygons shape(esfFahne1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    test::ExpectPoint(Cubic(outline, 0).Ps(), 0, 0);
    test::ExpectPoint(Cubic(outline, 0).SP1(), 0.25, 0.3);
    // The control points leave the unit square but the curve does not: Y = t(1.6t² - 2.4t + 0.9)
    // peaks at 0.1 for t = 0.25 and just touches 0 at t = 0.75. That peak is the inner rectangle's
    // top in the table.
    test::ExpectPoint(Cubic(outline, 0).SP2(), 0.75, -0.2);
    test::ExpectPoint(Cubic(outline, 0).Pe(), 1, 0.1);
    // The support is the middle of a straight side: 0.55 lies halfway between Y = 0.1 and Y = 1.
    test::ExpectPoint(OneSupport(outline, 1).SP(), 1, 0.55);
    // The lower edge is the upper one run backward and moved down by 0.9, so -0.2 becomes 0.7 and
    // 0.3 becomes 1.2.
    test::ExpectPoint(Cubic(outline, 2).SP1(), 0.75, 0.7);
    test::ExpectPoint(Cubic(outline, 2).SP2(), 0.25, 1.2);
    test::ExpectPoint(Cubic(outline, 2).Pe(), 0, 0.9);
    test::ExpectPoint(OneSupport(outline, 3).SP(), 0, 0.45);
}

TEST_F(FlagShapeTest, DerivedKindsBeginAsQuoted)
{
    TGPExtPolygons flag(esfFahne2);
    const TGPPolyBezier4Part &first = Cubic(*flag.Polygon(0), 0);
    test::ExpectPoint(first.Ps(), 0, 0.1);
    test::ExpectPoint(first.SP1(), 0.25, -0.2);
    test::ExpectPoint(first.SP2(), 0.75, 0.3);
    test::ExpectPoint(first.Pe(), 1, 0);

    // Swapping X and Y makes the sibling's left side the top here, hence a first part that slants
    // from 0.3 up to 0.
    TGPExtPolygons parallelogram(esfParalleloO);
    test::ExpectPoint(parallelogram.Polygon(0)->Part(0)->Ps(), 0, 0.3);
    test::ExpectPoint(parallelogram.Polygon(0)->Part(0)->Pe(), 1, 0);

    TGPExtPolygons arrow(esfDoppelpfeilR);
    test::ExpectPoint(arrow.Polygon(0)->Part(0)->Ps(), 0, 0);
    test::ExpectPoint(arrow.Polygon(0)->Part(0)->Pe(), 0.75, 0);
}

TEST_F(FlagShapeTest, TaperingShapeHasStraightSidesAndItsTextOnTheSlants)
{
    TGPExtPolygons shape(esfVerjuengendRO);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // Midpoints of the sides between the corners (0, 0.25), (1, 0), (1, 0.25) and (0, 1), starting
    // with the top.
    const double supports[4][2] = {{0.5, 0.125}, {1, 0.125}, {0.5, 0.625}, {0, 0.625}};
    for (int i = 0; i < 4; ++i)
        test::ExpectPoint(OneSupport(outline, i).SP(), supports[i][0], supports[i][1]);
    // The rectangle touches both slants: the top one is at 0.25 - 0.25 * 0.25 = 0.1875 where X =
    // 0.25, the bottom one at 1 - 0.75 * 0.75 = 0.4375 where X = 0.75.
    test::ExpectRect(outline.InnerRect(), 0.25, 0.1875, 0.75, 0.4375);
}

TEST_F(FlagShapeTest, BulgingSidesKeepTheComputedTextInside)
{
    // The table leaves these rectangles Free, so only limits are checked. Here just parts 1 and 3,
    // the right and left sides, are curved, so only X is bounded.
    for (int32_t kind : {int32_t(esfFahne3), int32_t(esfFahne4)}) {
        SCOPED_TRACE(kind);
        const TGPRectF r = TGPExtPolygons(kind).Polygon(0)->InnerRect();
        EXPECT_GE(r.X, 0.1 - 1e-6);
        EXPECT_LE(r.X + r.Width, 0.9 + 1e-6);
    }
    // All four sides are curved in these kinds, so the limits apply in both directions.
    for (int32_t kind : {int32_t(esfForm1), int32_t(esfForm2)}) {
        SCOPED_TRACE(kind);
        const TGPRectF r = TGPExtPolygons(kind).Polygon(0)->InnerRect();
        EXPECT_GE(r.X, 0.05 - 1e-6);
        EXPECT_GE(r.Y, 0.05 - 1e-6);
        EXPECT_LE(r.X + r.Width, 0.95 + 1e-6);
        EXPECT_LE(r.Y + r.Height, 0.95 + 1e-6);
    }
}

TEST_F(FlagShapeTest, NoValueChangeReshapesThem)
{
    for (int32_t kind : {int32_t(esfFahne1), int32_t(esfTrapezO), int32_t(esfDoppelpfeilL)}) {
        SCOPED_TRACE(kind);
        TGPExtPolygons shape(kind);
        shape.Current()->SetAlterValues(45);
        shape.Current()->SetValue1(5);
        // Built separately from the same kind and never altered, so it supplies the expected
        // points without listing them.
        const TGPExtPolygons fresh(kind);
        for (int32_t i = 0; i < fresh.Polygon(0)->PartCount(); ++i)
            EXPECT_TRUE(test::SamePoints(test::RunningPoints(*shape.Polygon(0)->Part(i)),
                                         test::RunningPoints(*fresh.Polygon(0)->Part(i))));
    }
}

} // namespace
} // namespace opv
