// Crosses: one table row per kind and the round cross point by point.
#include "shapes/catalogue/CrossShapes.h"

#include "CatalogueKindSupport.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::KindRow;

// Checks the cross kinds of the catalogue in two ways. Each table row goes whole to the shared row
// check, while the round and the iron cross are also read part by part against coordinates written
// here. Those tests cast parts to a concrete Bezier class, so they lean on the letters in the
// rows: C for a part with two support points, S for one with a single support point.
class CrossKindTest : public ::testing::TestWithParam<KindRow>
{
protected:
    // This fixture derives straight from TestWithParam, so it has to set the catalogue up itself
    // before a row is checked.
    void SetUp() override { test::EnsureCatalogue(); }
};

TEST_P(CrossKindTest, PartsSidesAndInnerRectangleAsTabled)
{
    test::CheckKindRow(GetParam());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    CrossKindTest,
    ::testing::Values(
        KindRow {esfKreuz,
                 std::string(12, 'S'),
                 edkHorz,
                 {10, 0, 2},
                 {},
                 {4, 6, 8},
                 {},
                 0,
                 0.33,
                 1,
                 0.67},
        KindRow {
            esfKreuzKonvex, "SCSCSCSC", edkVert, {}, {1, 2, 3}, {}, {5, 6, 7}, 0, 0.33, 1, 0.67},
        KindRow {esfKreuzRund,
                 "CCSSCCSSCCSSCCSS",
                 edkHorz,
                 {13, 14, 0, 1, 3, 4},
                 {},
                 {5, 6, 8, 9, 11, 12},
                 {},
                 0.165,
                 0.33,
                 0.835,
                 0.67},
        KindRow {esfEisernesKreuz, std::string(12, 'S'), edkNone, {}, {}, {}, {}, 0, 0.4, 1, 0.6},
        KindRow {
            esfMalteserKreuz, std::string(16, 'S'), edkNone, {}, {}, {}, {}, 0.2, 0.4, 0.8, 0.6}));
// clang-format on

using CrossShapeTest = test::CatalogueTest;

TEST_F(CrossShapeTest, RoundCrossPartByPart)
{
    TGPExtPolygons shape(esfKreuzRund);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // Start, support points (one or two) of each part as the catalogue lists them.
    const double cubics[8][6]
        = {{0.33, 0.165, 0.33, 0.073873, 0.408873, 0}, {0.5, 0, 0.591127, 0, 0.67, 0.073873},
           {0.835, 0.33, 0.926127, 0.33, 1, 0.408873}, {1, 0.5, 1, 0.591127, 0.926127, 0.67},
           {0.67, 0.835, 0.67, 0.926127, 0.591127, 1}, {0.5, 1, 0.408873, 1, 0.33, 0.926127},
           {0.165, 0.67, 0.073873, 0.67, 0, 0.591127}, {0, 0.5, 0, 0.408873, 0.073873, 0.33}};
    // Positions of the C letters in CCSSCCSSCCSSCCSS. The static_cast below is unchecked, so an
    // index naming an S part would read it as the wrong class.
    const int cubicIndex[8] = {0, 1, 4, 5, 8, 9, 12, 13};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(cubicIndex[i]);
        const auto &part = static_cast<const TGPPolyBezier4Part &>(*outline.Part(cubicIndex[i]));
        test::ExpectPoint(part.Ps(), cubics[i][0], cubics[i][1]);
        // Both handles are 0.165 * 0.552285 = 0.091127 long: part 0 has y = 0.165 - 0.091127 =
        // 0.073873 here and x = 0.5 - 0.091127 = 0.408873 at SP2.
        test::ExpectPoint(part.SP1(), cubics[i][2], cubics[i][3]);
        test::ExpectPoint(part.SP2(), cubics[i][4], cubics[i][5]);
    }
    // These Bezier parts run straight, because each support point lies halfway to the next corner:
    // 0.2475 = (0.165 + 0.33) / 2.
    const double straight[8][4]
        = {{0.67, 0.165, 0.67, 0.2475}, {0.67, 0.33, 0.7525, 0.33},  {0.835, 0.67, 0.7525, 0.67},
           {0.67, 0.67, 0.67, 0.7525},  {0.33, 0.835, 0.33, 0.7525}, {0.33, 0.67, 0.2475, 0.67},
           {0.165, 0.33, 0.2475, 0.33}, {0.33, 0.33, 0.33, 0.2475}};
    const int straightIndex[8] = {2, 3, 6, 7, 10, 11, 14, 15};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(straightIndex[i]);
        const auto &part = static_cast<const TGPPolyBezier3Part &>(*outline.Part(straightIndex[i]));
        test::ExpectPoint(part.Ps(), straight[i][0], straight[i][1]);
        test::ExpectPoint(part.SP(), straight[i][2], straight[i][3]);
    }
}

TEST_F(CrossShapeTest, IronCrossArmsCurveInwards)
{
    TGPExtPolygons shape(esfEisernesKreuz);
    const auto &first = static_cast<const TGPPolyBezier3Part &>(*shape.Polygon(0)->Part(0));
    test::ExpectPoint(first.Ps(), 0.4, 0.4);
    // The support point pulls the edge towards the middle: at y = 0.2 the curve is at x = 0.375,
    // where the straight line from start to end would be at 0.35.
    test::ExpectPoint(first.SP(), 0.4, 0.2);
    test::ExpectPoint(first.Pe(), 0.3, 0);
    // Part 11 is the last of the row's twelve, so its end has to be the start of part 0.
    const auto &last = static_cast<const TGPPolyBezier3Part &>(*shape.Polygon(0)->Part(11));
    test::ExpectPoint(last.SP(), 0.2, 0.4);
    test::ExpectPoint(last.Pe(), 0.4, 0.4);
}

} // namespace
} // namespace opv
