// The stars 105 to 117 against their table: one row per kind, the parts given in full, the mirrored
// members against their source, and the rules the burst, the flat-valleyed star and the turned
// eight-armed stars follow, checked with the test's own turns and mirrors.
#include "shapes/catalogue/PointedStarShapes.h"

#include "KindTableChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;
namespace outlines = test::outlines;

class PointedStarKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

TEST_P(PointedStarKindTest, BuildsItsRow)
{
    ExpectKindTableRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PointedStarKindTest,
    ::testing::Values(
        Row(esfStern105, 30, 0, 0.5, 0).Inner(0.38f, 0.417f, 0.244f, 0.205f),
        Row(esfStern106, 5, 10, 0.793, 0.581).Inner(0.3f, 0.307f, 0.496f, 0.452f),
        Row(esfStern107, 5, 10, 0.207, 0.581)
            .Inner(0.202f, 0.303f, 0.494f, 0.452f)
            .CounterClockwise(),
        Row(esfStern108, 24, 0, 0.566, 0.2).Inner(0.237f, 0.225f, 0.524f, 0.537f),
        Row(esfStern109, 24, 0, 0.3, 0.3).Inner(0.3f, 0.3f, 0.4f, 0.4f),
        Row(esfStern110, 16, 0, 0.33, 0.33).Inner(0.33f, 0.33f, 0.34f, 0.34f),
        Row(esfStern111, 0, 8, 1, 0.5).Inner(0.373f, 0.343f, 0.252f, 0.301f),
        Row(esfStern112, 16, 0, 1, 0.5).Inner(0.397f, 0.316f, 0.206f, 0.368f),
        Row(esfStern113, 16, 0, 1, 0.5).Inner(0.296f, 0.359f, 0.4f, 0.285f),
        Row(esfStern114, 32, 0, 0.5, 0).Inner(0.258f, 0.26f, 0.483f, 0.485f),
        Row(esfStern115, 16, 16, 0.826, 0.123).Inner(0.181f, 0.183f, 0.634f, 0.635f),
        Row(esfStern116, 10, 0, 0.485, 0).Inner(0.432f, 0.377f, 0.232f, 0.336f),
        Row(esfStern117, 10, 0, 0.515, 0).Inner(0.338f, 0.377f, 0.229f, 0.336f).CounterClockwise()),
    [](const auto &info) { return std::to_string(info.param.Kind); });

class PointedStarWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

TEST_P(PointedStarWrittenTest, PartForPartAsWritten)
{
    ExpectWrittenCase(GetParam());
}

// Cases without a number are whole outlines that close on their first point; the others are runs
// beginning at the numbered part. Runs are enough where a symmetry test below covers the rest:
// esfStern105 gives its right half, esfStern114 its first eighth and esfStern115 its last eighth,
// parts 28 to 31, ending at the outline's start (0.826, 0.123).
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PointedStarWrittenTest,
    ::testing::Values(
        WrittenCase {esfStern105,
                     "start (0.5, 0); L (0.545, 0.353); L (0.654, 0.239); L (0.59, 0.417); "
                     "L (0.76, 0.321); L (0.621, 0.445); L (1, 0.326); L (0.625, 0.524); "
                     "L (0.791, 0.536); L (0.625, 0.573); L (0.76, 0.704); L (0.576, 0.623); "
                     "L (0.867, 1); L (0.539, 0.662); L (0.584, 0.911); L (0.5, 0.699)",
                     0},
        WrittenCase {esfStern106,
                     "start (0.793, 0.581); L (0.979, 0.829); "
                     "C (0.92, 0.839) (0.853, 0.841) (0.78, 0.835); "
                     "C (0.707, 0.83) (0.63, 0.802) (0.549, 0.751); L (0.359, 1); "
                     "C (0.331, 0.95) (0.308, 0.89) (0.292, 0.821); "
                     "C (0.275, 0.752) (0.278, 0.672) (0.303, 0.581); L (0, 0.477); "
                     "C (0.042, 0.437) (0.094, 0.4) (0.156, 0.364); "
                     "C (0.219, 0.329) (0.298, 0.309) (0.394, 0.303); L (0.394, 0); "
                     "C (0.449, 0.025) (0.504, 0.061) (0.56, 0.106); "
                     "C (0.616, 0.152) (0.663, 0.218) (0.699, 0.303); L (1, 0.218); "
                     "C (0.993, 0.274) (0.975, 0.335) (0.947, 0.399); "
                     "C (0.919, 0.462) (0.867, 0.523) (0.793, 0.581)"},
        WrittenCase {esfStern110,
                     "start (0.33, 0.33); L (0.33, 0); L (0.5, 0.17); L (0.67, 0); L (0.67, 0.33); "
                     "L (1, 0.33); L (0.83, 0.5); L (1, 0.67); L (0.67, 0.67); L (0.67, 1); "
                     "L (0.5, 0.83); L (0.33, 1); L (0.33, 0.67); L (0, 0.67); L (0.17, 0.5); "
                     "L (0, 0.33); L (0.33, 0.33)"},
        WrittenCase {esfStern111,
                     "start (1, 0.5); C (0.825, 0.499) (0.7, 0.547) (0.624, 0.644); "
                     "C (0.549, 0.741) (0.508, 0.86) (0.502, 1); "
                     "C (0.496, 0.86) (0.454, 0.741) (0.376, 0.642); "
                     "C (0.298, 0.544) (0.172, 0.496) (0, 0.498); "
                     "C (0.172, 0.498) (0.298, 0.45) (0.376, 0.354); "
                     "C (0.454, 0.257) (0.496, 0.139) (0.502, 0); "
                     "C (0.508, 0.139) (0.549, 0.258) (0.624, 0.355); "
                     "C (0.7, 0.452) (0.825, 0.5) (1, 0.5)"},
        WrittenCase {
            esfStern112,
            "start (1, 0.5); L (0.58, 0.572); L (0.859, 1); L (0.557, 0.678); L (0.5, 0.976); "
            "L (0.444, 0.678); L (0.143, 1); L (0.42, 0.572); L (0, 0.5); L (0.42, 0.432); "
            "L (0.143, 0); L (0.444, 0.323); L (0.5, 0.024); L (0.557, 0.323); L (0.859, 0); "
            "L (0.58, 0.432); L (1, 0.5)"},
        WrittenCase {
            esfStern113,
            "start (1, 0.5); L (0.696, 0.557); L (0.74, 0.689); L (0.575, 0.644); L (0.498, 1); "
            "L (0.418, 0.644); L (0.259, 0.689); L (0.301, 0.557); L (0, 0.5); L (0.301, 0.445); "
            "L (0.259, 0.313); L (0.418, 0.358); L (0.498, 0); L (0.575, 0.358); "
            "L (0.74, 0.313); L (0.696, 0.445); L (1, 0.5)"},
        WrittenCase {
            esfStern116,
            "start (0.485, 0); L (0.661, 0.383); L (0.92, 0.447); L (0.661, 0.586); L (1, 1); "
            "L (0.551, 0.712); L (0.335, 0.91); L (0.44, 0.586); L (0, 0.379); L (0.435, 0.379); "
            "L (0.485, 0)"},
        WrittenCase {esfStern108,
                     "start (0.566, 0.2); L (0.668, 0.24); L (0.856, 0.155); L (0.764, 0.341); "
                     "L (0.802, 0.444); L (1, 0.513)",
                     0},
        WrittenCase {esfStern109,
                     "start (0.3, 0.3); L (0.3, 0.05); L (0.4, 0.1); L (0.5, 0); L (0.6, 0.1); "
                     "L (0.7, 0.05); L (0.7, 0.3)",
                     0},
        WrittenCase {esfStern109, "from (0.7, 0.3): L (0.95, 0.3)", 6},
        WrittenCase {
            esfStern114,
            "start (0.5, 0); L (0.6, 0.09); L (0.6, 0.26); L (0.719, 0.139); L (0.855, 0.145)", 0},
        WrittenCase {esfStern115,
                     "start (0.463, 0); L (0.5, 0.039); L (0.537, 0); "
                     "C (0.55, 0.095) (0.583, 0.153) (0.634, 0.175); "
                     "C (0.686, 0.198) (0.75, 0.18) (0.826, 0.123)",
                     28},
        WrittenCase {esfStern107, "start (0.207, 0.581); L (0.021, 0.829)", 0, 1e-7}));

using PointedStarShapesTest = test::CatalogueTest;

// The mirrored stars are their sources mirrored part for part, but keep rectangles of their own.
TEST_F(PointedStarShapesTest, MirroredStarsKeepTheirPartOrder)
{
    outlines::ExpectDerived(esfStern107, esfStern106, outlines::MirroredLeftRight, false, 0, 0);
    outlines::ExpectDerived(esfStern117, esfStern116, outlines::MirroredLeftRight, false, 0, 0);
    // Guards against deriving the rectangle from the source star as well, which would put its left
    // edge at 1 - left - width of esfStern106.
    EXPECT_NE(TGPExtPolygons(esfStern107).TextRect().X, 1 - 0.3f - 0.496f);
    // Part 3 of esfStern116 ends at (1, 1), so the mirrored star must reach the opposite corner
    // with the same part.
    ExpectPoint(TGPExtPolygons(esfStern117).Polygon(0)->Part(3)->Pe(), 0, 1, 1e-7);
}

// The burst's left half, parts 15 to 29, is its right half mirrored and run back to the top tip,
// to within 0.004.
TEST_F(PointedStarShapesTest, BurstLeftHalfMirrorsTheRight)
{
    const TGPExtPolygons burstShape(esfStern105);
    const TGPExtPolygon &burst = *burstShape.Polygon(0);
    // Running back pairs part i with part 29 - i. Part 14 goes from (0.584, 0.911) to the axis at
    // (0.5, 0.699), so part 15 leaves that point for (0.416, 0.911); part 28 ends where part 1
    // starts, mirrored from 0.545 to 0.455. The two checks below pin these ends as numbers.
    ExpectRunFollows(PartRun(burst, 15, 15), PartRun(burst, 0, 15), outlines::MirroredLeftRight,
                     0.004, true);
    ExpectPartEnd(burst, 15, 0.416, 0.911);
    ExpectPartEnd(burst, 28, 0.455, 0.353);
    // Long rays at the five listed tips, the shorter ones 0.29 to 0.42 out, corners 0.12 to 0.2.
    for (int32_t i = 0; i < 30; ++i) {
        // Starts alternate between ray tips, on even parts, and inner corners, on odd ones,
        // beginning with the top tip at part 0.
        const TGPPointF p = burst.Part(i)->Ps();
        const double r = std::hypot(p.X - 0.5, p.Y - 0.5);
        // Odd parts are measured as corners: the start of part 3, (0.59, 0.417), is about 0.122
        // from the centre. Even ones below 0.45 are the shorter rays, for instance (0.584, 0.911)
        // at about 0.42. The long tips lie at 0.5 or more and skip the band check.
        if (i % 2 == 1) {
            EXPECT_TRUE(r >= 0.12 - 1e-3 && r <= 0.2 + 1e-3) << "corner " << i << " at " << r;
        } else if (r < 0.45) {
            EXPECT_TRUE(r >= 0.29 - 1e-3 && r <= 0.42 + 1e-3) << "ray " << i << " at " << r;
        }
    }
}

// The flat-valleyed star's inner corners lie within 0.016 of 0.308 from the centre at 12.5 and
// 32.5 degrees past each tip's angle; its tips are those listed.
TEST_F(PointedStarShapesTest, FlatValleysFollowTheirRule)
{
    const TGPExtPolygons starShape(esfStern108);
    const TGPExtPolygon &star = *starShape.Polygon(0);
    const double tips[8][2] = {{0.856, 0.155}, {1, 0.513}, {0.846, 0.863}, {0.502, 1},
                               {0.142, 0.852}, {0, 0.499}, {0.156, 0.141}, {0.502, 0}};
    for (int32_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        for (int32_t j = 0; j < 2; ++j) {
            // The angle is measured clockwise from straight up, hence sine for x and minus cosine
            // for y, which points down. For k = 0 the two angles are 12.5 and 32.5 degrees, giving
            // about (0.567, 0.199) and (0.666, 0.240) against the written (0.566, 0.2) and (0.668,
            // 0.24).
            const double a = (45.0 * k + 12.5 + 20.0 * j) * std::numbers::pi / 180;
            ExpectPoint(star.Part(3 * k + j)->Ps(), 0.5 + 0.308 * std::sin(a),
                        0.5 - 0.308 * std::cos(a), 0.016);
        }
        // An arm takes three parts: 3k crosses the flat valley, 3k + 1 climbs to the tip and 3k +
        // 2 comes down to the next valley. The valley precedes its tip, so the list starts with
        // the upper right tip and ends with the top one.
        ExpectPartEnd(star, 3 * k + 1, tips[k][0], tips[k][1]);
    }
}

// The crosses with cut arms map onto themselves exactly under quarter turns and every mirror.
TEST_F(PointedStarShapesTest, CutCrossesAreSymmetricEveryWay)
{
    for (int32_t kind : {int32_t(esfStern109), int32_t(esfStern110)}) {
        SCOPED_TRACE(kind);
        const TGPExtPolygons crossShape(kind);
        const TGPExtPolygon &cross = *crossShape.Polygon(0);
        // Symmetry holds because the coordinates come in pairs that add up to 1, such as 0.33 with
        // 0.67 and 0.17 with 0.83 in esfStern110. Moving one corner without its partners breaks a
        // turn or a mirror here. The turn is captured by value in the function handed to the
        // check.
        for (double turn : {90.0, 180.0, 270.0})
            ExpectEndsMapOntoThemselves(cross,
                                        [turn](const TGPPointF &p) { return TurnedBy(p, turn); });
        ExpectEndsMapOntoThemselves(cross, outlines::MirroredLeftRight);
        ExpectEndsMapOntoThemselves(cross, MirroredTopBottom);
        ExpectEndsMapOntoThemselves(cross, MirroredFalling);
    }
}

// Each further eighth of the eight-armed star is the first turned by a further 45 degrees, to
// within 0.006; the star with forked points ends with the given eighth and begins with it turned.
TEST_F(PointedStarShapesTest, EighthsAreTheFirstTurned)
{
    const TGPExtPolygons armsShape(esfStern114);
    const TGPExtPolygon &arms = *armsShape.Polygon(0);
    // Parts 0 to 3 are the model and seven runs from part 4 on are compared with it, turned by 45
    // up to 315 degrees. The tip (0.5, 0) turned by 45 degrees is about (0.854, 0.146), while the
    // outline has (0.855, 0.145), hence the tolerance.
    ExpectRunsTurned(arms, 4, 0, 4, 7, 45, 45, 0.006);
    const TGPExtPolygons forkedShape(esfStern115);
    const TGPExtPolygon &forked = *forkedShape.Polygon(0);
    // Here the model stands at the end, parts 28 to 31, so the turned runs start at part 0: parts
    // 0 to 3 are it turned by 45 degrees and parts 24 to 27 by 315.
    ExpectRunsTurned(forked, 4, 28, 0, 7, 45, 45, 0.006);
    // Each valley's deepest point lies on its bisector 0.352 from the centre.
    for (int32_t k = 0; k < 8; ++k) {
        // The third part of an eighth ends at the valley's bottom. In the given eighth, k = 7,
        // that is part 30 ending at (0.634, 0.175), about 0.352 from the centre.
        const TGPPointF deep = forked.Part(4 * k + 2)->Pe();
        EXPECT_NEAR(std::hypot(deep.X - 0.5, deep.Y - 0.5), 0.352, 0.006);
    }
    // The arms' valley corners lie 0.261 from the centre.
    for (int32_t k = 0; k < 8; ++k) {
        // The second part of an eighth ends at the corner between two arms; for k = 0 that is
        // (0.6, 0.26), 0.26 from the centre.
        const TGPPointF valley = arms.Part(4 * k + 1)->Pe();
        EXPECT_NEAR(std::hypot(valley.X - 0.5, valley.Y - 0.5), 0.261, 0.006);
    }
}

} // namespace
} // namespace opv
