// Curved bands, cylinders, waves, half circles and arched rectangles: one table row per kind,
// every derived kind against its sibling under the test's own maps, and the drawn ones point by
// point.
#include "shapes/catalogue/BandShapes.h"

#include "CatalogueKindSupport.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Cubic;
using test::DerivedRow;
using test::Free;
using test::KindRow;
using test::OneSupport;

// Each kind passes through up to three checks. CheckKindRow holds it against its table row,
// CheckDerivedRow holds a turned or mirrored kind against the sibling it comes from, and the
// BandShapeTest cases compare chosen parts with literal coordinates. The literal cases matter
// because a derived row compares two built shapes, so a wrong source could pass together with its
// copies. The fixtures share no state but the catalogue, which has to be registered before a test
// body builds a shape from its kind.
class BandKindTest : public ::testing::TestWithParam<KindRow>
{
protected:
    // EnsureCatalogue registers through a function-local static, so running this before each row
    // costs one registration for the whole process.
    void SetUp() override { test::EnsureCatalogue(); }
};

// The row's string has one letter per part: C for a curve with two support points, S for one with
// a single support and L for a line. So "CSSS" for esfGekruemmt1 means that part 0 may be read
// with Cubic and parts 1 to 3 with OneSupport, as the part-by-part test below does.
TEST_P(BandKindTest, PartsSidesAndInnerRectangleAsTabled)
{
    test::CheckKindRow(GetParam());
}

// On the circle of radius 0.5 about (0.5, 0.5) the offset at 45 degrees is 0.5 * 0.707107 =
// 0.353553, so the low coordinate is 0.5 - 0.353553 and the high one 0.5 + 0.353553. The half
// circles' inner rectangles touch the arc at these points and end at 0.5 on the diameter.
constexpr double Circle45Lo = 0.146447; // the circle points at 45 degrees
constexpr double Circle45Hi = 0.853553;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    BandKindTest,
    ::testing::Values(
        KindRow {esfGekruemmt1, "CSSS", edkHorz, {0}, {}, {2}, {}, 0, 0.5, 1, 0.9, false},
        KindRow {esfGekruemmt2, "CSSS", edkHorz, {0}, {}, {2}, {}, 0, 0.5, 1, 0.9, false},
        KindRow {esfGekruemmt3, "CSSS", edkHorz, {0}, {}, {2}, {}, 0, Free, 1, Free},
        KindRow {esfGekruemmt4, "CSSS", edkHorz, {0}, {}, {2}, {}, 0, Free, 1, Free},
        KindRow {esfZylinderO, "SSSS", edkHorz, {0}, {}, {2}, {}, 0, 0.2, 1, Free, false},
        KindRow {esfZylinderU, "SSSS", edkHorz, {0}, {}, {2}, {}, 0, Free, 1, 0.8, false},
        KindRow {esfZylinderR, "SSSS", edkVert, {}, {1}, {}, {3}, Free, 0, 0.8, 1, false},
        KindRow {esfZylinderL, "SSSS", edkVert, {}, {1}, {}, {3}, 0.2, 0, Free, 1, false},
        KindRow {
            esfWelle1, "SSSSSSSS", edkHorz, {0, 1, 2}, {}, {4, 5, 6}, {}, 0, Free, 1, Free, false},
        KindRow {
            esfWelle2, "SSSSSSSS", edkHorz, {0, 1, 2}, {}, {4, 5, 6}, {}, 0, Free, 1, Free, false},
        KindRow {
            esfWelle3, "SSSSSSSS", edkVert, {}, {1, 2, 3}, {}, {5, 6, 7}, Free, 0, Free, 1, false},
        KindRow {
            esfWelle4, "SSSSSSSS", edkVert, {}, {1, 2, 3}, {}, {5, 6, 7}, Free, 0, Free, 1, false},
        KindRow {esfHalbkreisO, "CCS", edkHorz, {0, 1}, {}, {2}, {}, Circle45Lo, Circle45Lo, Circle45Hi, 0.5, false},
        KindRow {esfHalbkreisR, "CCS", edkVert, {}, {0, 1}, {}, {2}, 0.5, Circle45Lo, Circle45Hi, Circle45Hi, false},
        KindRow {esfHalbkreisU, "CCS", edkHorz, {2}, {}, {0, 1}, {}, Circle45Lo, 0.5, Circle45Hi, Circle45Hi, false},
        KindRow {esfHalbkreisL, "CCS", edkVert, {}, {2}, {}, {0, 1}, Circle45Lo, Circle45Lo, 0.5, Circle45Hi, false},
        KindRow {esfRectRundO, "CCLLL", edkHorz, {0, 1}, {}, {3}, {}, 0, 0.5, 1, 1},
        KindRow {esfRectRundR, "LCCLL", edkVert, {}, {1, 2}, {}, {4}, 0, 0, 0.5, 1},
        KindRow {esfRectRundU, "LLCCL", edkHorz, {0}, {}, {2, 3}, {}, 0, 0, 1, 0.5},
        KindRow {esfRectRundL, "LLLCC", edkVert, {}, {1}, {}, {3, 4}, 0.5, 0, 1, 1},
        KindRow {esfRectBogenO, "SLLL", edkHorz, {0}, {}, {2}, {}, 0, 0.2, 1, 1, false},
        KindRow {esfRectBogenR, "LSLL", edkVert, {}, {1}, {}, {3}, 0, 0, 0.8, 1, false},
        KindRow {esfRectBogenU, "LLSL", edkHorz, {0}, {}, {2}, {}, 0, 0, 1, 0.8, false},
        KindRow {esfRectBogenL, "LLLS", edkVert, {}, {1}, {}, {3}, 0.2, 0, 1, 1, false},
        KindRow {esfRectInvRundO, "CCLLL", edkHorz, {0, 1}, {}, {3}, {}, 0, 0.5, 1, 1},
        KindRow {esfRectInvRundR, "LCCLL", edkVert, {}, {1, 2}, {}, {4}, 0, 0, 0.5, 1},
        KindRow {esfRectInvRundU, "LLCCL", edkHorz, {0}, {}, {2, 3}, {}, 0, 0, 1, 0.5},
        KindRow {esfRectInvRundL, "LLLCC", edkVert, {}, {1}, {}, {3, 4}, 0.5, 0, 1, 1},
        KindRow {esfRectInvBogenO, "SLLL", edkHorz, {0}, {}, {2}, {}, 0, Free, 1, 1},
        KindRow {esfRectInvBogenR, "LSLL", edkVert, {}, {1}, {}, {3}, 0, 0, Free, 1},
        KindRow {esfRectInvBogenU, "LLSL", edkHorz, {0}, {}, {2}, {}, 0, 0, 1, Free},
        KindRow {esfRectInvBogenL, "LLLS", edkVert, {}, {1}, {}, {3}, Free, 0, 1, 1}));
// clang-format on

class BandDerivedTest : public ::testing::TestWithParam<DerivedRow>
{
protected:
    // This fixture derives straight from TestWithParam, so it has to register the catalogue
    // itself.
    void SetUp() override { test::EnsureCatalogue(); }
};

// Type, order and position all count here: a shape that looks right but starts at another part
// fails its row.
TEST_P(BandDerivedTest, IsItsSiblingMapped)
{
    test::CheckDerivedRow(GetParam());
}

// The last number is the source part that becomes part 0. With 4, esfRectRundR takes part 0 from
// source part 4, a line, and part 1 from source part 0, a curve, which turns "CCLLL" into "LCCLL".
// A mirror flips the sense in which an outline runs and a turn keeps it, so the MirroredLR rows
// alone pass true. Reversed, the source's one cubic comes last of four, and the 3 brings it back
// to the front.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    BandDerivedTest,
    ::testing::Values(DerivedRow {esfGekruemmt2, esfGekruemmt1, test::MirroredLR, true, 3},
                      DerivedRow {esfGekruemmt4, esfGekruemmt3, test::MirroredLR, true, 3},
                      DerivedRow {esfZylinderU, esfZylinderO, test::Turned180, false, 2},
                      DerivedRow {esfZylinderR, esfZylinderO, test::TurnedCW, false, 3},
                      DerivedRow {esfZylinderL, esfZylinderO, test::TurnedCCW, false, 1},
                      DerivedRow {esfWelle2, esfWelle1, test::Turned180, false, 4},
                      DerivedRow {esfWelle3, esfWelle1, test::TurnedCW, false, 7},
                      DerivedRow {esfWelle4, esfWelle1, test::TurnedCCW, false, 3},
                      DerivedRow {esfHalbkreisR, esfHalbkreisO, test::TurnedCW, false, 0},
                      DerivedRow {esfHalbkreisU, esfHalbkreisO, test::Turned180, false, 0},
                      DerivedRow {esfHalbkreisL, esfHalbkreisO, test::TurnedCCW, false, 0},
                      DerivedRow {esfRectRundR, esfRectRundO, test::TurnedCW, false, 4},
                      DerivedRow {esfRectRundU, esfRectRundO, test::Turned180, false, 3},
                      DerivedRow {esfRectRundL, esfRectRundO, test::TurnedCCW, false, 2},
                      DerivedRow {esfRectBogenR, esfRectBogenO, test::TurnedCW, false, 3},
                      DerivedRow {esfRectBogenU, esfRectBogenO, test::Turned180, false, 2},
                      DerivedRow {esfRectBogenL, esfRectBogenO, test::TurnedCCW, false, 1},
                      DerivedRow {esfRectInvRundR, esfRectInvRundO, test::TurnedCW, false, 4},
                      DerivedRow {esfRectInvRundU, esfRectInvRundO, test::Turned180, false, 3},
                      DerivedRow {esfRectInvRundL, esfRectInvRundO, test::TurnedCCW, false, 2},
                      DerivedRow {esfRectInvBogenR, esfRectInvBogenO, test::TurnedCW, false, 3},
                      DerivedRow {esfRectInvBogenU, esfRectInvBogenO, test::Turned180, false, 2},
                      DerivedRow {esfRectInvBogenL, esfRectInvBogenO, test::TurnedCCW, false, 1}));

using BandShapeTest = test::CatalogueTest;

// Both kinds are sources in the derived table, so these numbers also anchor esfGekruemmt2 and the
// other three waves.
TEST_F(BandShapeTest, CurvedBandAndWavePartByPart)
{
    // The outline is reached through the shape, so the shape stays a named local for as long as
    // the reference is used.
    TGPExtPolygons band(esfGekruemmt1);
    const TGPExtPolygon &b = *band.Polygon(0);
    test::ExpectPoint(Cubic(b, 0).SP1(), 0.25, 0.3);
    test::ExpectPoint(Cubic(b, 0).SP2(), 0.5, 0.4);
    test::ExpectPoint(Cubic(b, 0).Pe(), 1, 0.5);
    test::ExpectPoint(OneSupport(b, 1).SP(), 1, 0.7);
    test::ExpectPoint(OneSupport(b, 2).SP(), 0.5, 1);
    test::ExpectPoint(OneSupport(b, 3).SP(), 0, 0.45);

    TGPExtPolygons wave(esfWelle1);
    const TGPExtPolygon &w = *wave.Polygon(0);
    // Supports alternate about the edge lines y = 0.1 and y = 0.9. The lower edge repeats the
    // upper one 0.8 further down, so the band keeps its height: over x = 0.5 the supports are 0.2
    // and 1. Parts 3 and 7 have theirs midway between their ends, which keeps the sides straight.
    const double supports[8][2] = {{0.165, 0},   {0.5, 0.2}, {0.835, 0},   {1, 0.5},
                                   {0.835, 0.8}, {0.5, 1},   {0.165, 0.8}, {0, 0.5}};
    const double starts[8][2] = {{0, 0.1}, {0.33, 0.1}, {0.67, 0.1}, {1, 0.1},
                                 {1, 0.9}, {0.67, 0.9}, {0.33, 0.9}, {0, 0.9}};
    for (int i = 0; i < 8; ++i) {
        // ExpectPoint is a function, so a failure reports a line inside it; the trace adds which
        // part was meant.
        SCOPED_TRACE(i);
        test::ExpectPoint(OneSupport(w, i).Ps(), starts[i][0], starts[i][1]);
        test::ExpectPoint(OneSupport(w, i).SP(), supports[i][0], supports[i][1]);
    }
}

// The two shapes bend opposite ways: the first arc bulges out to y = 0, the second sinks into the
// rectangle to y = 0.5.
TEST_F(BandShapeTest, HalfCircleAndInwardArchPartByPart)
{
    TGPExtPolygons half(esfHalbkreisO);
    const TGPExtPolygon &h = *half.Polygon(0);
    test::ExpectPoint(Cubic(h, 0).Ps(), 0, 0.5);
    // A quarter arc of radius 0.5 has its supports 0.5 * 0.552285 = 0.276142 along the tangents,
    // hence 0.5 - 0.276142 = 0.223858 here and 0.5 + 0.276142 = 0.776142 in the second arc.
    test::ExpectPoint(Cubic(h, 0).SP1(), 0, 0.223858);
    test::ExpectPoint(Cubic(h, 0).SP2(), 0.223858, 0);
    test::ExpectPoint(Cubic(h, 1).Ps(), 0.5, 0);
    test::ExpectPoint(Cubic(h, 1).SP1(), 0.776142, 0);
    test::ExpectPoint(Cubic(h, 1).SP2(), 1, 0.223858);
    // The support sits in the middle of the diameter from (1, 0.5) to (0, 0.5), so this curve part
    // runs straight.
    test::ExpectPoint(OneSupport(h, 2).SP(), 0.5, 0.5);

    TGPExtPolygons inward(esfRectInvRundO);
    const TGPExtPolygon &r = *inward.Polygon(0);
    // The arc is centred on the top edge at (0.5, 0), so it leaves (0, 0) downwards and the
    // tangent length 0.276142 appears directly as y. Its lowest point, y = 0.5, is the inner
    // rectangle's top in the kind table.
    test::ExpectPoint(Cubic(r, 0).SP1(), 0, 0.276142);
    test::ExpectPoint(Cubic(r, 0).SP2(), 0.223858, 0.5);
    test::ExpectPoint(Cubic(r, 1).Ps(), 0.5, 0.5);
    test::ExpectPoint(Cubic(r, 1).SP1(), 0.776142, 0.5);
    test::ExpectPoint(Cubic(r, 1).SP2(), 1, 0.276142);
    // A line has no support point, so only its type and start are read; the start (1, 0) is also
    // where the second arc has to arrive.
    EXPECT_EQ(r.Part(2)->PartType(), pptLine);
    test::ExpectPoint(r.Part(2)->Ps(), 1, 0);
}

// These literals do not pass through the maps of the derived table, so they also pin which way a
// quarter turn goes.
TEST_F(BandShapeTest, DerivedKindsBeginAsQuoted)
{
    // A clockwise quarter turn takes (x, y) to (1 - y, x). The source's first arc runs from (0,
    // 0.5) to (0.5, 0), which gives (0.5, 0) and (1, 0.5).
    TGPExtPolygons half(esfHalbkreisR);
    test::ExpectPoint(half.Polygon(0)->Part(0)->Ps(), 0.5, 0);
    test::ExpectPoint(half.Polygon(0)->Part(0)->Pe(), 1, 0.5);

    // Part 0 is the source's part 2, its bottom edge, turned by 180 degrees: a support at (0.5,
    // 0.8) lands on (0.5, 0.2), so the top edge sags into the shape.
    TGPExtPolygons cylinder(esfZylinderU);
    test::ExpectPoint(OneSupport(*cylinder.Polygon(0), 0).Ps(), 0, 0);
    test::ExpectPoint(OneSupport(*cylinder.Polygon(0), 0).SP(), 0.5, 0.2);
    test::ExpectPoint(OneSupport(*cylinder.Polygon(0), 0).Pe(), 1, 0);
}

// Where a side's extreme lies inside a curve the inner rectangle follows the flattened curve; a
// flattening with a point at each curve's middle gives the values below.
TEST_F(BandShapeTest, InnerRectanglesFromFlattenedCurves)
{
    // The bottom edge has its ends at y = 1 and its support at 0.8. A cubic with both controls on
    // that support has its middle at 0.25 * 1 + 0.75 * 0.8 = 0.85. The temporary shape lives to
    // the end of the statement, long enough for its rectangle to be read.
    test::ExpectRect(TGPExtPolygons(esfZylinderO).Polygon(0)->InnerRect(), 0, 0.2, 1, 0.85, 1e-6);
    // By the same sum the top is 0.25 * 0.1 + 0.75 * 0.2 = 0.175 and the bottom 0.25 * 0.9 + 0.75
    // * 0.8 = 0.825.
    test::ExpectRect(TGPExtPolygons(esfWelle1).Polygon(0)->InnerRect(), 0, 0.175, 1, 0.825, 1e-6);
}

} // namespace
} // namespace opv
