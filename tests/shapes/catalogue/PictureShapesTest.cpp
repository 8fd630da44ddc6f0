// The pictorial symbols against their table: one row per kind, the outlines given in full point for
// point, the mirrored members against their source, and the rules the clover, the fleur-de-lis, the
// fan and the hand follow, checked with the test's own turns and mirrors.
#include "shapes/catalogue/PictureShapes.h"

#include "KindTableChecks.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;

// The body stays empty because the row arrives as the test parameter. A new kind is covered by
// adding a row to the instantiation below, not by writing another test.
class PictureKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

TEST_P(PictureKindTest, BuildsItsRow)
{
    ExpectKindTableRow(GetParam());
}

// After the kind, a row gives the number of straight parts, the number of curves and the point
// where part 0 starts; Inner is left, top, width and height. So esfBlitzR with 11, 0, 1, 0.017 has
// eleven lines, no curve and starts at (1, 0.017). CounterClockwise marks the two mirrored
// members: a left-right mirror that keeps the part order reverses the winding, and moves the start
// of esfFlugzeug1L to 1 - 0.067 = 0.933. The kind number becomes the test's name, and googletest
// refuses duplicate names, so a kind may have one row here.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PictureKindTest,
    ::testing::Values(Row(esfFaecher, 12, 46, 1, 0.466).Inner(0.162f, 0.156f, 0.676f, 0.494f),
                      Row(esfKaktus, 12, 18, 1, 0.545).Inner(0.37f, 0.034f, 0.261f, 0.966f),
                      Row(esfKleeblatt, 0, 48, 0.832, 0.832),
                      Row(esfTropfen2, 0, 8, 1, 0.706).Inner(0.099f, 0.434f, 0.803f, 0.479f),
                      Row(esfLilie, 10, 40, 0.948, 0.655).Inner(0.287f, 0.552f, 0.427f, 0.205f),
                      Row(esfWeinglas, 8, 8, 1, 0.308).Inner(0.099f, 0, 0.802f, 0.512f),
                      Row(esfHand, 2, 47, 1, 0.311).Inner(0.33f, 0.483f, 0.473f, 0.434f),
                      Row(esfSpielfigur, 3, 8, 1, 1).Inner(0.299f, 0.018f, 0.402f, 0.982f),
                      Row(esfBlitzR, 11, 0, 1, 0.017),
                      Row(esfBlitzL, 11, 0, 0, 0.017).CounterClockwise(),
                      Row(esfCoktailglas, 12, 0, 1, 0.035).Inner(0.099f, 0, 0.802f, 0.2f),
                      Row(esfTannenbaum, 23, 0, 0.58, 0.831).Inner(0.33f, 0.232f, 0.34f, 0.608f),
                      Row(esfLindenblatt, 35, 6, 1, 0.624).Inner(0.161f, 0.236f, 0.678f, 0.573f),
                      Row(esfFlugzeug1R, 18, 4, 0.067, 0.5),
                      Row(esfFlugzeug1L, 18, 4, 0.933, 0.5).CounterClockwise()),
    [](const auto &info) { return std::to_string(info.param.Kind); });

// A second fixture is needed because the parameter type differs. Its instantiation passes no name
// function: esfFaecher occurs twice there, so names made from the kind would clash, and the cases
// go by their index instead.
class PictureWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

// A case fixes where the outline begins and the order of its parts as well as its points. An
// outline that draws the same picture but starts at another corner does not pass, which matters
// because other tests here address parts by number.
TEST_P(PictureWrittenTest, PartForPartAsWritten)
{
    ExpectWrittenCase(GetParam());
}

// In the text, "L" gives the end of a straight part and "C" the two control points and the end of
// a curve; a part starts where the one before ended. Without a number the case spells out the
// whole outline and returns to its first point. A number after the text says which part the run
// begins with. For esfLilie, 17 means the 25 parts 17 to 41, the left half from (0.5, 1) up to
// (0.5, 0); for esfHand, 30 means the straight part 30 and the curves 31 and 32.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    PictureWrittenTest,
    ::testing::Values(
        WrittenCase {
            esfKaktus,
            "start (1, 0.545); C (1, 0.59) (0.976, 0.629) (0.929, 0.661); "
            "C (0.882, 0.693) (0.826, 0.709) (0.761, 0.709); L (0.627, 0.709); L (0.627, 1); "
            "L (0.368, 1); L (0.368, 0.555); L (0.238, 0.555); "
            "C (0.173, 0.555) (0.117, 0.539) (0.07, 0.507); "
            "C (0.023, 0.475) (0, 0.437) (0, 0.391); L (0, 0.279); "
            "C (0, 0.254) (0.012, 0.234) (0.037, 0.216); "
            "C (0.062, 0.199) (0.093, 0.191) (0.128, 0.191); "
            "C (0.181, 0.191) (0.217, 0.204) (0.237, 0.232); "
            "C (0.251, 0.251) (0.258, 0.281) (0.258, 0.32); "
            "C (0.258, 0.327) (0.258, 0.337) (0.258, 0.35); "
            "C (0.258, 0.363) (0.258, 0.373) (0.258, 0.378); L (0.368, 0.378); L (0.368, 0.088); "
            "C (0.368, 0.064) (0.381, 0.044) (0.406, 0.026); "
            "C (0.432, 0.009) (0.462, 0) (0.498, 0); C (0.533, 0) (0.563, 0.009) (0.589, 0.026); "
            "C (0.614, 0.044) (0.627, 0.064) (0.627, 0.088); L (0.627, 0.531); L (0.741, 0.531); "
            "L (0.741, 0.264); C (0.741, 0.239) (0.754, 0.218) (0.779, 0.201); "
            "C (0.805, 0.184) (0.835, 0.175) (0.87, 0.175); "
            "C (0.906, 0.175) (0.936, 0.184) (0.962, 0.201); "
            "C (0.987, 0.218) (1, 0.239) (1, 0.264); L (1, 0.545)"},
        WrittenCase {
            esfTropfen2,
            "start (1, 0.706); C (1, 0.787) (0.951, 0.856) (0.854, 0.914); "
            "C (0.756, 0.971) (0.638, 1) (0.5, 1); C (0.362, 1) (0.244, 0.971) (0.146, 0.914); "
            "C (0.049, 0.856) (0, 0.787) (0, 0.706); C (0, 0.614) (0.067, 0.501) (0.202, 0.37); "
            "C (0.311, 0.264) (0.41, 0.141) (0.5, 0); "
            "C (0.586, 0.141) (0.685, 0.264) (0.798, 0.37); "
            "C (0.933, 0.497) (1, 0.609) (1, 0.706)"},
        WrittenCase {esfWeinglas,
                     "start (1, 0.308); C (1, 0.384) (0.959, 0.451) (0.877, 0.509); "
                     "C (0.795, 0.567) (0.692, 0.602) (0.568, 0.612); L (0.568, 0.616); "
                     "C (0.565, 0.692) (0.605, 0.759) (0.688, 0.817); "
                     "C (0.771, 0.875) (0.875, 0.91) (1, 0.921); L (1, 1); L (0, 1); L (0, 0.921); "
                     "C (0.124, 0.91) (0.227, 0.875) (0.31, 0.817); "
                     "C (0.393, 0.759) (0.433, 0.692) (0.43, 0.616); L (0.43, 0.612); "
                     "C (0.306, 0.602) (0.204, 0.567) (0.122, 0.509); "
                     "C (0.041, 0.451) (0, 0.384) (0, 0.308); L (0, 0); L (1, 0); L (1, 0.308)"},
        WrittenCase {
            esfSpielfigur,
            "start (1, 1); L (0, 1); L (0.305, 0.387); "
            "C (0.214, 0.371) (0.14, 0.347) (0.084, 0.313); "
            "C (0.028, 0.279) (0, 0.242) (0, 0.202); C (0, 0.146) (0.049, 0.099) (0.146, 0.059); "
            "C (0.244, 0.02) (0.361, 0) (0.499, 0); C (0.637, 0) (0.755, 0.02) (0.853, 0.059); "
            "C (0.951, 0.099) (1, 0.146) (1, 0.202); C (1, 0.242) (0.972, 0.279) (0.915, 0.313); "
            "C (0.858, 0.347) (0.784, 0.371) (0.692, 0.387); L (1, 1)"},
        WrittenCase {
            esfBlitzR,
            "start (1, 0.017); L (0.562, 0.277); L (0.869, 0.318); L (0.38, 0.608); "
            "L (0.575, 0.655); L (0.001, 1); L (0.195, 0.741); L (0, 0.694); L (0.278, 0.447); "
            "L (0.007, 0.41); L (0.481, 0); L (1, 0.017)"},
        WrittenCase {
            esfCoktailglas,
            "start (1, 0.035); L (0.577, 0.417); L (0.577, 0.826); L (0.877, 0.961); "
            "L (0.867, 1); L (0.141, 1); L (0.131, 0.961); L (0.422, 0.83); L (0.422, 0.417); "
            "L (0, 0.035); L (0.016, 0); L (0.983, 0); L (1, 0.035)"},
        WrittenCase {
            esfTannenbaum,
            "start (0.58, 0.831); L (0.58, 1); L (0.433, 1); L (0.433, 0.831); L (0, 0.831); "
            "L (0.191, 0.662); L (0.081, 0.662); L (0.272, 0.493); L (0.162, 0.493); "
            "L (0.354, 0.325); L (0.251, 0.325); L (0.433, 0.156); L (0.34, 0.156); "
            "L (0.499, 0); L (0.659, 0.156); L (0.564, 0.156); L (0.748, 0.325); "
            "L (0.645, 0.325); L (0.837, 0.493); L (0.727, 0.493); L (0.918, 0.662); "
            "L (0.808, 0.662); L (1, 0.831); L (0.58, 0.831)"},
        WrittenCase {
            esfLindenblatt,
            "start (1, 0.624); C (0.997, 0.63) (0.969, 0.657) (0.916, 0.704); L (0.957, 0.716); "
            "L (0.847, 0.775); L (0.875, 0.792); L (0.748, 0.833); "
            "C (0.749, 0.833) (0.756, 0.839) (0.767, 0.851); L (0.554, 0.851); L (0.554, 1); "
            "L (0.445, 1); L (0.445, 0.851); L (0.232, 0.851); "
            "C (0.235, 0.845) (0.241, 0.84) (0.251, 0.833); L (0.123, 0.792); L (0.152, 0.775); "
            "L (0.042, 0.716); L (0.083, 0.704); C (0.056, 0.681) (0.028, 0.654) (0, 0.624); "
            "L (0.046, 0.62); C (0.015, 0.56) (0, 0.526) (0.001, 0.519); L (0.048, 0.523); "
            "L (0.041, 0.405); L (0.085, 0.413); L (0.117, 0.29); L (0.156, 0.301); "
            "L (0.223, 0.181); L (0.255, 0.196); L (0.358, 0.088); L (0.381, 0.105); "
            "L (0.499, 0); L (0.617, 0.105); L (0.64, 0.088); L (0.744, 0.196); "
            "L (0.776, 0.181); L (0.843, 0.301); L (0.882, 0.29); L (0.913, 0.413); "
            "L (0.958, 0.405); L (0.951, 0.523); L (0.997, 0.519); "
            "C (0.998, 0.526) (0.983, 0.56) (0.952, 0.62); L (1, 0.624)"},
        WrittenCase {
            esfFlugzeug1R,
            "start (0.067, 0.5); L (0, 0.35); L (0.075, 0.35); L (0.147, 0.458); "
            "L (0.536, 0.446); L (0.351, 0); L (0.452, 0); L (0.737, 0.437); L (0.803, 0.436); "
            "C (0.842, 0.437) (0.877, 0.441) (0.908, 0.451); L (0.952, 0.466); "
            "C (0.984, 0.476) (1, 0.488) (1, 0.499); C (1, 0.512) (0.984, 0.524) (0.952, 0.534); "
            "L (0.908, 0.549); C (0.877, 0.559) (0.841, 0.564) (0.801, 0.564); L (0.737, 0.562); "
            "L (0.452, 1); L (0.351, 1); L (0.536, 0.554); L (0.147, 0.542); L (0.075, 0.65); "
            "L (0, 0.65); L (0.067, 0.5)"},
        WrittenCase {
            esfKleeblatt,
            "start (0.832, 0.832); C (0.835, 0.847) (0.836, 0.859) (0.836, 0.867); "
            "C (0.836, 0.905) (0.823, 0.936) (0.797, 0.962); "
            "C (0.77, 0.987) (0.738, 1) (0.701, 1); C (0.661, 1) (0.624, 0.984) (0.592, 0.953); "
            "C (0.56, 0.926) (0.537, 0.877) (0.525, 0.809); "
            "C (0.522, 0.77) (0.513, 0.701) (0.5, 0.603); "
            "C (0.494, 0.652) (0.486, 0.721) (0.474, 0.809); "
            "C (0.462, 0.877) (0.44, 0.926) (0.407, 0.953); "
            "C (0.375, 0.984) (0.338, 1) (0.298, 1); C (0.26, 1) (0.228, 0.987) (0.203, 0.961); "
            "C (0.177, 0.935) (0.164, 0.903) (0.164, 0.864); "
            "C (0.164, 0.853) (0.165, 0.842) (0.167, 0.832)",
            0},
        WrittenCase {
            esfLilie,
            "start (0.5, 1); C (0.45, 0.949) (0.426, 0.893) (0.426, 0.832); "
            "C (0.426, 0.787) (0.436, 0.742) (0.457, 0.697); L (0.42, 0.697); "
            "C (0.418, 0.742) (0.404, 0.779) (0.377, 0.809); "
            "C (0.346, 0.843) (0.303, 0.859) (0.25, 0.859); "
            "C (0.223, 0.859) (0.2, 0.853) (0.182, 0.841); "
            "C (0.161, 0.828) (0.151, 0.81) (0.151, 0.789); "
            "C (0.151, 0.769) (0.16, 0.75) (0.177, 0.732); "
            "C (0.194, 0.763) (0.219, 0.778) (0.252, 0.778); "
            "C (0.275, 0.778) (0.295, 0.769) (0.311, 0.752); "
            "C (0.324, 0.737) (0.333, 0.719) (0.336, 0.697); L (0.29, 0.697); L (0.29, 0.609); "
            "L (0.316, 0.609); C (0.292, 0.576) (0.254, 0.56) (0.203, 0.56); "
            "C (0.169, 0.56) (0.138, 0.568) (0.109, 0.585); "
            "C (0.081, 0.602) (0.062, 0.625) (0.052, 0.655); "
            "C (0.017, 0.628) (0, 0.596) (0, 0.559); C (0, 0.518) (0.018, 0.482) (0.055, 0.454); "
            "C (0.092, 0.425) (0.136, 0.411) (0.186, 0.411); "
            "C (0.25, 0.411) (0.302, 0.432) (0.343, 0.474); "
            "C (0.377, 0.509) (0.4, 0.554) (0.412, 0.609); L (0.448, 0.609); "
            "C (0.388, 0.523) (0.358, 0.429) (0.358, 0.327); "
            "C (0.358, 0.207) (0.406, 0.098) (0.5, 0)",
            17},
        WrittenCase {
            esfFaecher,
            "start (1, 0.466); C (1, 0.473) (0.999, 0.482) (0.996, 0.492); L (0.536, 0.896); "
            "L (0.583, 0.937); L (0.561, 0.997); L (0.491, 0.935); L (0.417, 1); "
            "L (0.395, 0.94); L (0.445, 0.895); L (0.005, 0.508)",
            0},
        WrittenCase {esfFaecher,
                     "from (0.476, 0.027): C (0.485, 0.009) (0.494, 0) (0.503, 0); "
                     "C (0.512, 0) (0.521, 0.009) (0.53, 0.027)",
                     33},
        WrittenCase {
            esfHand,
            "from (0.472, 0.362): L (0.472, 0.136); C (0.472, 0.045) (0.492, 0) (0.533, 0); "
            "C (0.563, 0) (0.583, 0.014) (0.591, 0.041)",
            30},
        WrittenCase {esfBlitzL, "start (0, 0.017); L (0.438, 0.277)", 0, 1e-7}));

using PictureShapesTest = test::CatalogueTest;

TEST_F(PictureShapesTest, MirroredMembersAreTheirSourcesMirroredInTheSameOrder)
{
    // Part i of the mirrored kind has to be part i of its source with x replaced by 1 - x and y
    // kept, walked in the same direction. Renumbering the parts of one member without the other
    // breaks this even if both still draw correctly.
    test::outlines::ExpectDerived(esfBlitzL, esfBlitzR, test::outlines::MirroredLeftRight, false, 0,
                                  0);
    test::outlines::ExpectDerived(esfFlugzeug1L, esfFlugzeug1R, test::outlines::MirroredLeftRight,
                                  false, 0, 0);
    // One point of each mirrored kind is also pinned as a plain number, independent of the mirror
    // function. Part 4 of esfBlitzR ends at (0.001, 1), so here it is 1 - 0.001 = 0.999; part 10
    // of esfFlugzeug1R ends at (1, 0.499), which gives (0, 0.499) in the next check.
    ExpectPoint(TGPExtPolygons(esfBlitzL).Polygon(0)->Part(4)->Pe(), 0.999, 1, 1e-7);
    ExpectPoint(TGPExtPolygons(esfFlugzeug1L).Polygon(0)->Part(10)->Pe(), 0, 0.499, 1e-7);
}

// The other three quarters of the clover are the first one turned, to within 0.002, and meet at
// the listed notches; the clefts reach to within 0.103 of the centre.
TEST_F(PictureShapesTest, CloverQuartersAreTheFirstTurned)
{
    const TGPExtPolygons cloverShape(esfKleeblatt);
    const TGPExtPolygon &clover = *cloverShape.Polygon(0);
    // The run of 12 parts from part 0 is the model, and three runs from part 12 on must be that
    // run turned by 90, 180 and 270 degrees. With y pointing down, one clockwise quarter turn
    // takes (x, y) to (1 - y, x), so the start (0.832, 0.832) goes to (0.168, 0.832). The listed
    // notch is (0.167, 0.832), which is why a tolerance is needed at all.
    ExpectRunsTurned(clover, 12, 0, 12, 3, 90, 90, 0.002);
    const double notches[4][2] = {{0.167, 0.832}, {0.167, 0.168}, {0.832, 0.168}, {0.832, 0.832}};
    // The same turn links the clefts: (0.5, 0.603) becomes (1 - 0.603, 0.5) = (0.397, 0.5), and so
    // on round the centre.
    const double clefts[4][2] = {{0.5, 0.603}, {0.397, 0.5}, {0.5, 0.397}, {0.603, 0.5}};
    for (int32_t quarter = 0; quarter < 4; ++quarter) {
        // Part 11 of a quarter ends it and part 5 is its halfway point. For quarter 3 the notch is
        // the end of part 47, which is the last part, so (0.832, 0.832) there also shows that the
        // outline closes on its start.
        ExpectPartEnd(clover, 12 * quarter + 11, notches[quarter][0], notches[quarter][1]);
        ExpectPartEnd(clover, 12 * quarter + 5, clefts[quarter][0], clefts[quarter][1]);
    }
}

// The right half of the fleur-de-lis mirrors the left, run the other way: part i mirrors part
// 83 - i (42 to 49) and 33 - i (0 to 16).
TEST_F(PictureShapesTest, FleurDeLisRightHalfMirrorsTheLeft)
{
    const TGPExtPolygons lilyShape(esfLilie);
    const TGPExtPolygon &lily = *lilyShape.Polygon(0);
    const std::vector<PlainPart> parts = PlainParts(lily);
    // The final true says the mirrored part is walked from its other end. Part 17 runs from (0.5,
    // 1) to (0.426, 0.832), so part 16 has to run from (0.574, 0.832) to (0.5, 1). The trace names
    // the pair, since a failure inside the shared check would not otherwise show which one it was.
    auto mirrors = [&](int32_t i, int32_t j) {
        SCOPED_TRACE(testing::Message() << "part " << i << " and " << j);
        ExpectRunFollows({parts[size_t(i)]}, {parts[size_t(j)]}, test::outlines::MirroredLeftRight,
                         0.002, true);
    };
    // Two loops are needed because the outline starts inside the right half, at (0.948, 0.655).
    // Parts 42 to 49 pair with 41 down to 34 and lead from the top to that start; parts 0 to 16
    // pair with 33 down to 17 and lead on to the foot. The 8 and 17 pairs together use up the 25
    // parts of the left half.
    for (int32_t i = 42; i <= 49; ++i)
        mirrors(i, 83 - i);
    for (int32_t i = 0; i <= 16; ++i)
        mirrors(i, 33 - i);
    // The written left half has five straight parts, 19, 28, 29, 30 and 39. Their mirrors are 14,
    // 5, 4, 3 and 44, which makes ten.
    EXPECT_EQ(LineIndexes(lily).size(), 10u);
    ExpectPartEnd(lily, 16, 0.5, 1);
    ExpectPartEnd(lily, 41, 0.5, 0);
    // The right foot curls out to its tip (0.822, 0.732), the left foot's mirrored to within 0.002.
    bool footTip = false;
    // The tip is looked for among the part ends instead of at a fixed number. The left foot's
    // point is (0.177, 0.732), whose exact mirror would be x = 0.823; the catalogue has 0.822, so
    // x gets 0.002 of room while y must agree closely.
    for (int32_t i = 0; i < lily.PartCount(); ++i)
        footTip = footTip
            || (std::fabs(lily.Part(i)->Pe().X - 0.822) <= 0.002
                && std::fabs(lily.Part(i)->Pe().Y - 0.732) <= 1e-6);
    EXPECT_TRUE(footTip);
    EXPECT_FALSE(PartsEndingAt(lily, 1, 0.559).empty());
}

// The fan's scalloped edge runs from notch to notch as listed, two parts to a scallop but for
// the four that begin with a short straight rise, each crest lying outward from its notches.
TEST_F(PictureShapesTest, FanScallopsRunFromNotchToNotch)
{
    const TGPExtPolygons fanShape(esfFaecher);
    const TGPExtPolygon &fan = *fanShape.Polygon(0);
    // There are 22 notches for 23 scallops: the last scallop ends at the outline's start point and
    // not at a notch.
    const std::vector<TGPPointF> notches
        = {{0.03f, 0.437f},  {0.059f, 0.37f},  {0.092f, 0.307f}, {0.129f, 0.249f}, {0.17f, 0.196f},
           {0.215f, 0.149f}, {0.263f, 0.109f}, {0.315f, 0.077f}, {0.368f, 0.051f}, {0.422f, 0.035f},
           {0.476f, 0.027f}, {0.53f, 0.027f},  {0.583f, 0.035f}, {0.634f, 0.051f}, {0.685f, 0.074f},
           {0.734f, 0.104f}, {0.78f, 0.141f},  {0.824f, 0.185f}, {0.866f, 0.236f}, {0.903f, 0.293f},
           {0.938f, 0.355f}, {0.969f, 0.423f}};
    // The pivot of the sticks: the crests lie farther from it than the notches either side.
    const TGPPointF pivot {0.49f, 0.92f};
    auto distance = [&](const TGPPointF &p) {
        return std::hypot(p.X - pivot.X, p.Y - pivot.Y);
    };
    // Parts 0 to 8 are the handle, one curve and eight lines, and part 8 ends at (0.005, 0.508).
    // From here on, part is a running index that is advanced by hand, because a scallop can take
    // one, two or three parts.
    int32_t part = 9;
    TGPPointF from {0.005f, 0.508f};
    for (size_t scallop = 1; scallop <= 23; ++scallop) {
        SCOPED_TRACE(scallop);
        // These four scallops put a line before their two curves. Following the index through the
        // loop, the lines land on parts 15, 18, 49 and 52, the same numbers the check after the
        // loop expects.
        const bool rises = scallop == 4 || scallop == 5 || scallop == 20 || scallop == 21;
        ExpectPoint(fan.Part(part)->Ps(), from.X, from.Y, 1e-7);
        if (rises) {
            EXPECT_EQ(fan.Part(part)->PartType(), pptLine);
            ++part;
        }
        const TGPPolyBasisPart &up = *fan.Part(part++);
        EXPECT_EQ(up.PartType(), pptBezier4);
        const TGPPointF crest = up.Pe();
        // The last scallop has a rising curve and no falling one, so the loop must leave before it
        // reads another part; there is also no notches[22] to compare with.
        if (scallop == 23) {
            // The last crest is where the handle's first part begins, on the right side.
            ExpectPoint(crest, 1, 0.466, 1e-7);
            // The index has now passed the end: 9 for the handle, 22 scallops of two curves, 4
            // extra lines and the last curve give 9 + 44 + 4 + 1 = 58, the row's 12 lines plus 46
            // curves.
            EXPECT_EQ(part, 58);
            break;
        }
        // This compares with the notch where the scallop began, even when a line came first, since
        // from is not changed by the line. For scallop 12 the crest (0.503, 0) lies about 0.920
        // from the pivot and its notches about 0.893, so the edge bulges outward.
        EXPECT_GT(distance(crest), distance(from));
        const TGPPolyBasisPart &down = *fan.Part(part++);
        EXPECT_EQ(down.PartType(), pptBezier4);
        ExpectPoint(down.Pe(), notches[scallop - 1].X, notches[scallop - 1].Y, 1e-7);
        EXPECT_GT(distance(crest), distance(down.Pe()));
        from = notches[scallop - 1];
    }
    EXPECT_EQ(LineIndexes(fan), (std::vector<int32_t> {1, 2, 3, 4, 5, 6, 7, 8, 15, 18, 49, 52}));
}

// The hand's key points as the part ends named, its two straight parts, and the fingers' tips.
TEST_F(PictureShapesTest, HandKeyPoints)
{
    const TGPExtPolygons handShape(esfHand);
    const TGPExtPolygon &hand = *handShape.Polygon(0);
    ExpectPartEnd(hand, 4, 0.838, 0.765);
    ExpectEndsInOrder(hand, {{0.542f, 1}}, 5);
    ExpectPartEnd(hand, 7, 0.361, 0.951);
    ExpectPartEnd(hand, 14, 0, 0.552);
    ExpectPartEnd(hand, 19, 0.265, 0.644);
    ExpectEndsInOrder(hand, {{0.273f, 0.064f}}, 20);
    ExpectPartEnd(hand, 28, 0.456, 0.396);
    ExpectPartEnd(hand, 29, 0.472, 0.362);
    // Part 31 is also the second part of the hand's written case, which begins with part 30 at
    // (0.472, 0.362), the end of part 29 checked above. A shift in the part numbers therefore
    // shows up in both tests.
    ExpectPartEnd(hand, 31, 0.533, 0);
    ExpectPartEnd(hand, 36, 0.628, 0.421);
    ExpectEndsInOrder(hand, {{0.789f, 0.084f}}, 37);
    ExpectPartEnd(hand, 44, 0.762, 0.486);
    ExpectPartEnd(hand, 45, 0.766, 0.487);
    ExpectEndsInOrder(hand, {{0.941f, 0.263f}}, 45);
    EXPECT_EQ(LineIndexes(hand), (std::vector<int32_t> {30, 45}));
}

// The glasses take their text in the bowl, from the rim down; the drop in its round lower part.
TEST_F(PictureShapesTest, GlassesTakeTextFromTheRim)
{
    for (int32_t kind : {int32_t(esfWeinglas), int32_t(esfCoktailglas)}) {
        const TGPExtPolygons glass(kind);
        // Zero is exact in floating point, so plain equality is enough here; it repeats the top
        // value of the two rows' Inner rectangles.
        EXPECT_EQ(glass.TextRect().Y, 0);
        EXPECT_FALSE(glass.CanDeform());
    }
}

} // namespace
} // namespace opv
