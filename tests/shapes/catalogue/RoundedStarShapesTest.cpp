// The rounded stars against their table: one row per kind, the parts given in full, and the rules
// for the rest: the eight-armed star's arms and the four-lobed star's lobes as turns of the given
// one, checked with the test's own turn, and the lobed and petalled stars by their part counts
// and listed points.
#include "shapes/catalogue/RoundedStarShapes.h"

#include "KindTableChecks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;

class RoundedStarKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

TEST_P(RoundedStarKindTest, BuildsItsRow)
{
    ExpectKindTableRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    RoundedStarKindTest,
    ::testing::Values(Row(esfStern101, 16, 32, 0.499, 0).Inner(0.282f, 0.282f, 0.439f, 0.439f),
                      Row(esfStern102, 0, 48, 0.475, 0.524),
                      Row(esfStern103, 1, 72, 0.461, 0.688).Inner(0.327f, 0.385f, 0.35f, 0.229f),
                      Row(esfStern104, 1, 56, 0.487, 0.52)),
    [](const auto &info) { return std::to_string(info.param.Kind); });

class RoundedStarWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

TEST_P(RoundedStarWrittenTest, PartForPartAsWritten)
{
    ExpectWrittenCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    RoundedStarWrittenTest,
    ::testing::Values(
        WrittenCase {
            esfStern101,
            "start (0.499, 0); C (0.526, 0) (0.547, 0.009) (0.562, 0.026); "
            "C (0.578, 0.046) (0.587, 0.068) (0.587, 0.09); L (0.587, 0.282); L (0.72, 0.153); "
            "C (0.738, 0.133) (0.763, 0.123) (0.793, 0.123); "
            "C (0.815, 0.123) (0.836, 0.13) (0.856, 0.144); "
            "C (0.872, 0.167) (0.881, 0.19) (0.881, 0.213); "
            "C (0.881, 0.239) (0.872, 0.26) (0.856, 0.277); L (0.722, 0.415)",
            0},
        WrittenCase {esfStern101,
                     "from (0.409, 0.282): L (0.409, 0.09); "
                     "C (0.409, 0.065) (0.416, 0.043) (0.429, 0.026); "
                     "C (0.447, 0.009) (0.471, 0) (0.499, 0)",
                     45},
        WrittenCase {
            esfStern102,
            "start (0.475, 0.524); C (0.451, 0.527) (0.429, 0.535) (0.41, 0.545); "
            "C (0.392, 0.556) (0.371, 0.574) (0.349, 0.598); "
            "C (0.324, 0.626) (0.299, 0.647) (0.272, 0.66); "
            "C (0.245, 0.674) (0.215, 0.681) (0.183, 0.68); "
            "C (0.13, 0.681) (0.087, 0.664) (0.052, 0.63); C (0.017, 0.596) (0, 0.552) (0, 0.5); "
            "C (0, 0.448) (0.017, 0.405) (0.051, 0.37); "
            "C (0.086, 0.336) (0.128, 0.318) (0.178, 0.318); "
            "C (0.212, 0.318) (0.242, 0.325) (0.268, 0.337); "
            "C (0.294, 0.35) (0.321, 0.371) (0.348, 0.401); "
            "C (0.369, 0.424) (0.389, 0.441) (0.408, 0.452); "
            "C (0.427, 0.463) (0.45, 0.471) (0.475, 0.475)",
            0},
        WrittenCase {
            esfStern103,
            "from (0.42, 0.36): C (0.447, 0.344) (0.461, 0.329) (0.461, 0.313); "
            "C (0.461, 0.295) (0.45, 0.261) (0.429, 0.209); "
            "C (0.408, 0.158) (0.398, 0.119) (0.398, 0.093); "
            "C (0.398, 0.065) (0.407, 0.042) (0.425, 0.025); "
            "C (0.444, 0.008) (0.469, 0) (0.501, 0); C (0.533, 0) (0.558, 0.008) (0.576, 0.025); "
            "C (0.595, 0.042) (0.604, 0.065) (0.604, 0.093); "
            "C (0.604, 0.119) (0.593, 0.157) (0.572, 0.209); "
            "C (0.551, 0.26) (0.541, 0.295) (0.541, 0.313); "
            "C (0.541, 0.329) (0.554, 0.344) (0.581, 0.36)",
            28},
        WrittenCase {
            esfStern104,
            "from (0.487, 0.475): L (0.487, 0.466); "
            "C (0.487, 0.403) (0.474, 0.335) (0.447, 0.261); "
            "C (0.42, 0.188) (0.406, 0.138) (0.406, 0.112); "
            "C (0.406, 0.082) (0.417, 0.056) (0.438, 0.034); "
            "C (0.458, 0.011) (0.479, 0) (0.499, 0); C (0.526, 0) (0.549, 0.012) (0.569, 0.035); "
            "C (0.588, 0.058) (0.598, 0.087) (0.598, 0.123); "
            "C (0.598, 0.137) (0.584, 0.182) (0.557, 0.257); "
            "C (0.529, 0.331) (0.515, 0.404) (0.514, 0.475)",
            20}));

using RoundedStarShapesTest = test::CatalogueTest;

// Every arm of the eight-armed star is the top arm turned by its multiple of 45 degrees to within
// 0.013; its valley corners and tips are those listed, and the centre lies inside.
TEST_F(RoundedStarShapesTest, EightArmsAreTheTopArmTurned)
{
    const TGPExtPolygons starShape(esfStern101);
    const TGPExtPolygon &star = *starShape.Polygon(0);
    // The top arm runs from part 45 over the start to part 2; arm k begins at part 6k - 3.
    ExpectRunsTurned(star, 6, 45, 3, 7, 45, 45, 0.013);
    const double valleys[8][2] = {{0.587, 0.282}, {0.722, 0.415}, {0.722, 0.592}, {0.587, 0.721},
                                  {0.409, 0.721}, {0.278, 0.592}, {0.278, 0.415}, {0.409, 0.282}};
    const double tips[8][2] = {{0.499, 0}, {0.856, 0.144}, {1, 0.502}, {0.856, 0.856},
                               {0.499, 1}, {0.144, 0.856}, {0, 0.502}, {0.144, 0.144}};
    for (int32_t arm = 0; arm < 8; ++arm) {
        ExpectPartEnd(star, 6 * arm + 2, valleys[arm][0], valleys[arm][1]);
        ExpectPartEnd(star, (6 * arm + 47) % 48, tips[arm][0], tips[arm][1]);
    }
    // The axis arms' caps begin where listed: top 0.09, right 0.912, bottom 0.908, left 0.086.
    EXPECT_FLOAT_EQ(star.Part(9)->Pe().X, 0.912f);
    EXPECT_FLOAT_EQ(star.Part(21)->Pe().Y, 0.908f);
    EXPECT_FLOAT_EQ(star.Part(33)->Pe().X, 0.086f);
    EXPECT_EQ(LineIndexes(star).size(), 16u);
    // The diagonal tips lie 0.5035 from the centre.
    EXPECT_NEAR(std::hypot(0.856 - 0.5, 0.144 - 0.5), 0.5035, 5e-4);
}

// The four-lobed star's lobes are the left lobe turned by 90, 180 and 270 degrees to within 0.007,
// each its own mirror image about its axis to within 0.005, meeting at the neck points.
TEST_F(RoundedStarShapesTest, FourLobesAreTheLeftLobeTurned)
{
    const TGPExtPolygons starShape(esfStern102);
    const TGPExtPolygon &star = *starShape.Polygon(0);
    ExpectRunsTurned(star, 12, 0, 12, 3, 90, 90, 0.007);
    const double necks[4][2] = {{0.475, 0.475}, {0.524, 0.475}, {0.524, 0.524}, {0.475, 0.524}};
    const double tips[4][2] = {{0, 0.5}, {0.499, 0}, {1, 0.5}, {0.499, 1}};
    for (int32_t lobe = 0; lobe < 4; ++lobe) {
        SCOPED_TRACE(lobe);
        const std::vector<PlainPart> run = PartRun(star, 12 * lobe, 12);
        // Mirrored about the lobe's axis (turned back to the left lobe's, y = 0.5) and run the
        // other way, the lobe is itself.
        auto mirror = [lobe](const TGPPointF &p) {
            const TGPPointF back = TurnedBy(p, -90.0 * lobe);
            return TurnedBy(MakeGPPointF(back.X, 1 - back.Y), 90.0 * lobe);
        };
        ExpectRunFollows(run, run, mirror, 0.0051, true);
        ExpectPartEnd(star, 12 * lobe + 11, necks[lobe][0], necks[lobe][1]);
        ExpectPartEnd(star, 12 * lobe + 5, tips[lobe][0], tips[lobe][1]);
    }
}

// The six-lobed star by its part counts: one part into a valley, ten round a lobe, the six parts
// of the left flank with the only straight part, the top lobe, five parts of the right flank.
TEST_F(RoundedStarShapesTest, SixLobesByTheirPartCountsAndPoints)
{
    const TGPExtPolygons starShape(esfStern103);
    const TGPExtPolygon &star = *starShape.Polygon(0);
    ASSERT_EQ(star.PartCount(), 73);
    ExpectPartEnd(star, 0, 0.42, 0.64);
    ExpectPartEnd(star, 10, 0.302, 0.562);
    const double leftFlank[6][2] = {{0.324, 0.527}, {0.323, 0.517}, {0.323, 0.506},
                                    {0.323, 0.503}, {0.324, 0.494}, {0.326, 0.477}};
    for (int32_t i = 0; i < 6; ++i)
        ExpectPartEnd(star, 11 + i, leftFlank[i][0], leftFlank[i][1]);
    EXPECT_EQ(LineIndexes(star), (std::vector<int32_t> {14}));
    EXPECT_NEAR(std::hypot(star.Part(14)->Pe().X - star.Part(14)->Ps().X,
                           star.Part(14)->Pe().Y - star.Part(14)->Ps().Y),
                0.003, 1e-6);
    ExpectPartEnd(star, 26, 0.361, 0.382);
    ExpectPartEnd(star, 27, 0.42, 0.36);
    ExpectPartEnd(star, 37, 0.581, 0.36);
    ExpectPartEnd(star, 47, 0.694, 0.44);
    const double rightFlank[5][2]
        = {{0.676, 0.474}, {0.677, 0.486}, {0.679, 0.506}, {0.677, 0.514}, {0.676, 0.527}};
    for (int32_t i = 0; i < 5; ++i)
        ExpectPartEnd(star, 48 + i, rightFlank[i][0], rightFlank[i][1]);
    ExpectPartEnd(star, 62, 0.638, 0.616);
    ExpectPartEnd(star, 63, 0.581, 0.641);
    // The lobes' tips, where they reach the sides: each lies inside its lobe's run of parts.
    ExpectEndsInOrder(star, {{0, 0.7f}}, 1);
    EXPECT_LE(PartsEndingAt(star, 0, 0.7).at(0), 10);
    EXPECT_LE(PartsEndingAt(star, 0, 0.298).at(0), 26);
    EXPECT_GE(PartsEndingAt(star, 0, 0.298).at(0), 17);
    EXPECT_EQ(PartsEndingAt(star, 0.501, 0).at(0), 32);
    EXPECT_GE(PartsEndingAt(star, 1, 0.3).at(0), 38);
    EXPECT_LE(PartsEndingAt(star, 1, 0.3).at(0), 47);
    EXPECT_GE(PartsEndingAt(star, 1, 0.699).at(0), 53);
    EXPECT_LE(PartsEndingAt(star, 1, 0.699).at(0), 62);
    EXPECT_GE(PartsEndingAt(star, 0.501, 1).at(0), 64);
}

// The six-petalled star: ten parts round each slanting petal, the short straight foot of the top
// petal, eight parts round the top and bottom petals, corners at the six neck points.
TEST_F(RoundedStarShapesTest, SixPetalsByTheirPartCountsAndNecks)
{
    const TGPExtPolygons starShape(esfStern104);
    const TGPExtPolygon &star = *starShape.Polygon(0);
    ASSERT_EQ(star.PartCount(), 57);
    ExpectPartEnd(star, 9, 0.472, 0.498);
    ExpectPartEnd(star, 19, 0.487, 0.475);
    ExpectPartEnd(star, 20, 0.487, 0.466);
    ExpectPartEnd(star, 28, 0.514, 0.475);
    ExpectPartEnd(star, 38, 0.529, 0.498);
    ExpectPartEnd(star, 48, 0.514, 0.52);
    ExpectPartEnd(star, 56, 0.487, 0.52);
    EXPECT_EQ(LineIndexes(star), (std::vector<int32_t> {20}));
    struct Touch
    {
        double X, Y;
        int32_t From, To;
    };
    for (const Touch &t :
         {Touch {0, 0.719, 0, 9}, Touch {0, 0.274, 10, 19}, Touch {0.499, 0, 21, 28},
          Touch {1, 0.284, 29, 38}, Touch {1, 0.721, 39, 48}, Touch {0.501, 1, 49, 56}}) {
        const std::vector<int32_t> at = PartsEndingAt(star, t.X, t.Y);
        ASSERT_EQ(at.size(), 1u) << t.X << ", " << t.Y;
        EXPECT_GE(at[0], t.From);
        EXPECT_LE(at[0], t.To);
    }
    // At each neck the outline turns by a corner: the petals meet, they do not run on.
    for (int32_t neck : {9, 19, 28, 38, 48, 56}) {
        const PlainPart in = PlainParts(star)[size_t(neck)];
        const PlainPart out = PlainParts(star)[size_t((neck + 1) % 57)];
        const TGPPointF a = in.Points[in.Points.size() - 2], j = in.Points.back(),
                        b = out.Points[1];
        const double dot = (j.X - a.X) * (b.X - j.X) + (j.Y - a.Y) * (b.Y - j.Y);
        const double len = std::hypot(j.X - a.X, j.Y - a.Y) * std::hypot(b.X - j.X, b.Y - j.Y);
        EXPECT_LT(dot / len, 0.9) << "no corner at part " << neck;
    }
}

} // namespace
} // namespace opv
