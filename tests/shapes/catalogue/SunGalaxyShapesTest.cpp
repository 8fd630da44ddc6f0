// The suns and galaxies: every kind against its table row; the suns' quarters and halves checked by
// turning in the test; the rays' tips and valleys where the table puts them; the galaxies through
// their listed ends, smooth but at the arm tips.
#include "shapes/catalogue/SunGalaxyShapes.h"

#include "SingleOutlineRows.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using test::rows::SingleOutlineRow;
using namespace test::rows;
using test::outlines::MappedParts;
using test::outlines::TurnedClockwise;
using test::outlines::TurnedHalf;

class SunGalaxyKindTest : public test::CatalogueRowTest<SingleOutlineRow>
{
};

TEST_P(SunGalaxyKindTest, OutlineAsItsRowGivesIt)
{
    ExpectRow(GetParam());
    EXPECT_TRUE(test::ChainIsClosed(*TGPExtPolygons(GetParam().Kind).Polygon(0)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Catalogue, SunGalaxyKindTest, ::testing::Values(
SingleOutlineRow {esfSonne3, 4, 112, 0.5, 0.001, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfSonne4, 0, 199, 0.501, 0, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfSonne5, 0, 128, 0.5, 0, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfGalaxie01, 0, 32, 0.14, 0.501, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfGalaxie02, 0, 25, 0.558, 0.827, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1}));
// clang-format on

class SunGalaxyShapesTest : public test::CatalogueTest
{
};

// Turned a quarter clockwise, the suns of four like quarters lie on themselves part for part:
// part i onto part i + Q.
TEST_F(SunGalaxyShapesTest, QuarterSunsTurnOntoThemselves)
{
    for (const auto &[kind, quarter] :
         {std::pair {esfSonne3, size_t(29)}, {esfSonne5, size_t(32)}}) {
        SCOPED_TRACE(kind);
        const std::vector<PlainPart> parts = KindParts(kind);
        ASSERT_EQ(parts.size(), 4 * quarter);
        const std::vector<PlainPart> turned = MappedParts(parts, TurnedClockwise, false, 0);
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectParts({parts[(i + quarter) % parts.size()]}, {turned[i]}, 0.0011);
        }
    }
    // The four tiny straight parts of the hooked flames.
    const std::vector<PlainPart> flames = KindParts(esfSonne3);
    for (size_t i = 0; i < flames.size(); ++i)
        EXPECT_EQ(flames[i].Type == pptLine, i % 29 == 4) << i;
    ExpectPoint(flames[4].Points.front(), 0.569, 0.161);
    ExpectPoint(flames[4].Points.back(), 0.569, 0.162);
}

// The sun with wavy rays: its left half is the right one turned half way round, part for part
// within 0.001, but for the two parts 91 and 92 whose image is the one part 191.
TEST_F(SunGalaxyShapesTest, WavySunIsTwoHalves)
{
    const std::vector<PlainPart> parts = KindParts(esfSonne4);
    ASSERT_EQ(parts.size(), 199u);
    for (size_t i = 0; i < 100; ++i) {
        if (i == 91 || i == 92)
            continue;
        SCOPED_TRACE(i);
        ExpectParts({parts[i <= 90 ? 100 + i : 99 + i]},
                    MappedParts({parts[i]}, TurnedHalf, false, 0), 0.0011);
    }
    const std::vector<PlainPart> joined = MappedParts(Slice(parts, 91, 2), TurnedHalf, false, 0);
    EXPECT_LT(CurveDistance({parts[191]}, joined), 0.0011);
    EXPECT_LT(CurveDistance(joined, {parts[191]}), 0.0011);
    const std::vector<std::vector<TGPPointF>> drawn191
        = {{{0.41f, 0.132f}, {0.421f, 0.133f}, {0.44f, 0.148f}, {0.465f, 0.177f}}};
    for (size_t k = 0; k < 4; ++k)
        ExpectPoint(parts[191].Points[k], drawn191[0][k].X, drawn191[0][k].Y);
}

// The tips and valleys of the wavy sun's right half are the ends of the parts the table names.
TEST_F(SunGalaxyShapesTest, WavySunRaysEndWhereTheTableSays)
{
    const std::vector<PlainPart> parts = KindParts(esfSonne4);
    struct Ray
    {
        TGPPointF Tip;
        size_t LastPart;
        TGPPointF Valley;
    };
    const Ray rays[] = {
        {{0.501f, 0}, 3, {0.538f, 0.177f}},       {{0.668f, 0.084f}, 19, {0.701f, 0.237f}},
        {{0.842f, 0.174f}, 30, {0.783f, 0.318f}}, {{0.937f, 0.336f}, 42, {0.837f, 0.456f}},
        {{1, 0.502f}, 55, {0.835f, 0.549f}},      {{0.933f, 0.67f}, 69, {0.781f, 0.685f}},
        {{0.842f, 0.826f}, 80, {0.698f, 0.764f}}, {{0.662f, 0.917f}, 93, {0.534f, 0.824f}},
    };
    size_t first = 0;
    for (const Ray &ray : rays) {
        SCOPED_TRACE(ray.LastPart);
        ExpectPoint(parts[ray.LastPart].Points.back(), ray.Valley.X, ray.Valley.Y);
        bool tip = false;
        for (size_t i = first; i <= ray.LastPart; ++i)
            tip = tip
                || (std::fabs(parts[i].Points.back().X - ray.Tip.X) < 1e-6
                    && std::fabs(parts[i].Points.back().Y - ray.Tip.Y) < 1e-6);
        EXPECT_TRUE(tip || (first == 0 && ray.Tip.Y == 0));
        // The valleys lie between radius 0.325 and 0.34.
        const double r = std::hypot(ray.Valley.X - 0.5, ray.Valley.Y - 0.5);
        EXPECT_TRUE(r > 0.324 && r < 0.341);
        first = ray.LastPart + 1;
    }
    ExpectPoint(parts[99].Points.back(), 0.498, 1);
    ExpectPoint(parts[0].Points.front(), 0.501, 0);
}

// The galaxies run through their listed ends; every join is smooth but the two arm tips.
TEST_F(SunGalaxyShapesTest, GalaxiesThroughTheirEnds)
{
    struct Galaxy
    {
        int32_t Kind;
        std::vector<TGPPointF> Ends;
        std::vector<size_t> Tips;
        double MaxTurn;
    };
    const Galaxy galaxies[] = {
        {esfGalaxie01,
         {{0.11f, 0.559f},  {0.106f, 0.599f}, {0.231f, 0.847f}, {0.595f, 0.976f}, {0.711f, 0.977f},
          {0.694f, 0.982f}, {0.553f, 1},      {0.322f, 0.957f}, {0.078f, 0.78f},  {0, 0.553f},
          {0.215f, 0.219f}, {0.443f, 0.163f}, {0.556f, 0.176f}, {0.77f, 0.316f},  {0.832f, 0.472f},
          {0.852f, 0.526f}, {0.885f, 0.477f}, {0.897f, 0.403f}, {0.809f, 0.186f}, {0.467f, 0.024f},
          {0.345f, 0.013f}, {0.361f, 0.009f}, {0.456f, 0},      {0.715f, 0.057f}, {0.94f, 0.244f},
          {1, 0.446f},      {0.987f, 0.541f}, {0.773f, 0.787f}, {0.556f, 0.837f}, {0.44f, 0.822f},
          {0.166f, 0.562f}, {0.14f, 0.501f}},
         {5, 21},
         5},
        {esfGalaxie02,
         {{0.457f, 0.836f}, {0.427f, 0.853f}, {0.516f, 0.922f}, {0.633f, 0.956f}, {0.69f, 0.976f},
          {0.656f, 0.99f},  {0.552f, 1},      {0.378f, 0.976f}, {0.042f, 0.728f}, {0, 0.563f},
          {0.075f, 0.344f}, {0.353f, 0.169f}, {0.442f, 0.126f}, {0.393f, 0.094f}, {0.317f, 0.079f},
          {0.21f, 0.073f},  {0.162f, 0.065f}, {0.214f, 0.037f}, {0.43f, 0},       {0.542f, 0.009f},
          {0.769f, 0.087f}, {0.948f, 0.253f}, {1, 0.435f},      {0.907f, 0.673f}, {0.558f, 0.827f}},
         {},
         9},
    };
    for (const Galaxy &galaxy : galaxies) {
        SCOPED_TRACE(galaxy.Kind);
        const std::vector<PlainPart> parts = KindParts(galaxy.Kind);
        ASSERT_EQ(parts.size(), galaxy.Ends.size());
        for (size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectPoint(parts[i].Points.back(), galaxy.Ends[i].X, galaxy.Ends[i].Y);
            const bool tip
                = std::find(galaxy.Tips.begin(), galaxy.Tips.end(), i) != galaxy.Tips.end();
            if (tip)
                EXPECT_GT(TurnAt(parts, i), 90);
            else
                EXPECT_LE(TurnAt(parts, i), galaxy.MaxTurn);
        }
    }
}

} // namespace
} // namespace opv
