// The crosses and sickles against their table: one row per kind, the outlines given in full point
// for point, every arc a quarter arc about the centre named for it, the symmetries of the crosses,
// and the sickles as the left one mapped.
#include "shapes/catalogue/CrossSickleShapes.h"

#include "KindTableChecks.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;
namespace outlines = test::outlines;

// Checks the crosses and sickles of the catalogue first by table and then by geometry. One table
// gives the part counts, start and bounds of each kind, another spells outlines out as text, and
// both go to shared checks through parameterized fixtures. The remaining tests build shapes
// directly and compare part ends, arc centres and symmetries with numbers written here. They index
// parts by position in the outline, counted from 0, so a change in the part order of a shape
// breaks them even where the drawing stays the same.
class CrossSickleKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

// A row gives the kind, the number of straight parts, the number of cubic parts and the start
// point. For esfKreuz04 that is 8, 8 and (0.05, 0.25), which agrees with the eight L and eight C
// entries of its written outline.
TEST_P(CrossSickleKindTest, BuildsItsRow)
{
    ExpectKindTableRow(GetParam());
}

// The round ends' support points of the diagonal cross lie just outside the square; the Latin
// crosses span only their own width, the sickles one half of the square.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    CrossSickleKindTest,
    ::testing::Values(
        Row(esfKreuz03, 16, 0, 0, 0).Inner(0.3f, 0.3f, 0.4f, 0.4f),
        Row(esfKreuz04, 8, 8, 0.05, 0.25)
            .Inner(0.3f, 0.3f, 0.4f, 0.4f)
            .Bounds(-0.0052284, -0.0052284, 1.0052284, 1.0052284),
        Row(esfKreuz05, 12, 0, 0.2, 0),
        Row(esfKreuz06, 12, 0, 0.4, 0).Inner(0.2f, 0, 0.6f, 1).Bounds(0.2, 0, 0.8, 1),
        Row(esfKreuz07, 8, 8, 0.4, 0.2).Inner(0.2f, 0, 0.6f, 1).Bounds(0.2, 0, 0.8, 1),
        Row(esfKreuz08, 2, 16, 0.45, 0.25).Inner(0.2f, 0, 0.6f, 1).Bounds(0.2, 0, 0.8, 1),
        Row(esfKreuz09, 8, 24, 0.45, 0.25).Inner(0.2f, 0, 0.6f, 1).Bounds(0.2, 0, 0.8, 1),
        Row(esfKreuz10, 44, 0, 0.45, 0.35).Inner(0.1f, 0, 0.8f, 1).Bounds(0.1, 0, 0.9, 1),
        Row(esfSichelLinks, 0, 4, 0.5, 0).CounterClockwise().Bounds(0, 0, 0.5, 1),
        Row(esfSichelRechts, 0, 4, 0.5, 0).Bounds(0.5, 0, 1, 1),
        Row(esfSichelOben, 0, 4, 0, 0.5).Bounds(0, 0, 1, 0.5),
        Row(esfSichelUnten, 0, 4, 0, 0.5).CounterClockwise().Bounds(0, 0.5, 1, 1)),
    [](const auto &info) { return std::to_string(info.param.Kind); });

// A case is a text: the start point, then L with an end point for a straight part, or C with two
// support points and an end point for a cubic one.
class CrossSickleWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

// Two cases pass 0 in place of WholeOutline and list only the first arm: 8 of the 32 parts of
// esfKreuz09 and 11 of the 44 of esfKreuz10. The round ends follow from the radius: for esfKreuz07
// the radius is 0.1, so a support point lies at 0.1 - 0.1 * 0.552284 = 0.0447716.
TEST_P(CrossSickleWrittenTest, PartForPartAsWritten)
{
    ExpectWrittenCase(GetParam());
}

// Computed values are checked to within a unit of their last place.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    CrossSickleWrittenTest,
    ::testing::Values(
        WrittenCase {
            esfKreuz03,
            "start (0, 0); L (0.2, 0); L (0.5, 0.3); L (0.8, 0); L (1, 0); L (1, 0.2); "
            "L (0.7, 0.5); L (1, 0.8); L (1, 1); L (0.8, 1); L (0.5, 0.7); L (0.2, 1); L (0, 1); "
            "L (0, 0.8); L (0.3, 0.5); L (0, 0.2); L (0, 0)"},
        WrittenCase {
            esfKreuz05,
            "start (0.2, 0); L (0.5, 0.45); L (0.8, 0); L (1, 0.2); L (0.55, 0.5); L (1, 0.8); "
            "L (0.8, 1); L (0.5, 0.55); L (0.2, 1); L (0, 0.8); L (0.45, 0.5); L (0, 0.2); "
            "L (0.2, 0)"},
        WrittenCase {
            esfKreuz06,
            "start (0.4, 0); L (0.6, 0); L (0.6, 0.2); L (0.8, 0.2); L (0.8, 0.4); L (0.6, 0.4); "
            "L (0.6, 1); L (0.4, 1); L (0.4, 0.4); L (0.2, 0.4); L (0.2, 0.2); L (0.4, 0.2); "
            "L (0.4, 0)"},
        WrittenCase {
            esfKreuz04,
            "start (0.05, 0.25); C (-0.0052284, 0.1947716) (-0.0052284, 0.1052284) (0.05, 0.05); "
            "C (0.1052284, -0.0052284) (0.1947716, -0.0052284) (0.25, 0.05); L (0.5, 0.3); "
            "L (0.75, 0.05); C (0.8052284, -0.0052284) (0.8947716, -0.0052284) (0.95, 0.05); "
            "C (1.0052284, 0.1052284) (1.0052284, 0.1947716) (0.95, 0.25); L (0.7, 0.5); "
            "L (0.95, 0.75); C (1.0052284, 0.8052284) (1.0052284, 0.8947716) (0.95, 0.95); "
            "C (0.8947716, 1.0052284) (0.8052284, 1.0052284) (0.75, 0.95); L (0.5, 0.7); "
            "L (0.25, 0.95); C (0.1947716, 1.0052284) (0.1052284, 1.0052284) (0.05, 0.95); "
            "C (-0.0052284, 0.8947716) (-0.0052284, 0.8052284) (0.05, 0.75); L (0.3, 0.5); "
            "L (0.05, 0.25)",
            WholeOutline, 1e-7},
        WrittenCase {esfKreuz07,
                     "start (0.4, 0.2); L (0.4, 0.1); C (0.4, 0.0447716) (0.4447716, 0) (0.5, 0); "
                     "C (0.5552284, 0) (0.6, 0.0447716) (0.6, 0.1); L (0.6, 0.2); L (0.7, 0.2); "
                     "C (0.7552284, 0.2) (0.8, 0.2447716) (0.8, 0.3); "
                     "C (0.8, 0.3552284) (0.7552284, 0.4) (0.7, 0.4); L (0.6, 0.4); L (0.6, 0.9); "
                     "C (0.6, 0.9552284) (0.5552284, 1) (0.5, 1); "
                     "C (0.4447716, 1) (0.4, 0.9552284) (0.4, 0.9); L (0.4, 0.4); L (0.3, 0.4); "
                     "C (0.2447716, 0.4) (0.2, 0.3552284) (0.2, 0.3); "
                     "C (0.2, 0.2447716) (0.2447716, 0.2) (0.3, 0.2); L (0.4, 0.2)",
                     WholeOutline, 1e-7},
        WrittenCase {
            esfKreuz08,
            "start (0.45, 0.25); C (0.45, 0.175) (0.4, 0.175) (0.4, 0.1); "
            "C (0.4, 0.0447716) (0.4447716, 0) (0.5, 0); "
            "C (0.5552284, 0) (0.6, 0.0447716) (0.6, 0.1); "
            "C (0.6, 0.175) (0.55, 0.175) (0.55, 0.25); C (0.625, 0.25) (0.625, 0.2) (0.7, 0.2); "
            "C (0.7552284, 0.2) (0.8, 0.2447716) (0.8, 0.3); "
            "C (0.8, 0.3552284) (0.7552284, 0.4) (0.7, 0.4); "
            "C (0.625, 0.4) (0.625, 0.35) (0.55, 0.35); L (0.55, 0.75); "
            "C (0.55, 0.825) (0.6, 0.825) (0.6, 0.9); "
            "C (0.6, 0.9552284) (0.5552284, 1) (0.5, 1); "
            "C (0.4447716, 1) (0.4, 0.9552284) (0.4, 0.9); "
            "C (0.4, 0.825) (0.45, 0.825) (0.45, 0.75); L (0.45, 0.35); "
            "C (0.375, 0.35) (0.375, 0.4) (0.3, 0.4); "
            "C (0.2447716, 0.4) (0.2, 0.3552284) (0.2, 0.3); "
            "C (0.2, 0.2447716) (0.2447716, 0.2) (0.3, 0.2); "
            "C (0.375, 0.2) (0.375, 0.25) (0.45, 0.25)",
            WholeOutline, 1e-7},
        WrittenCase {esfSichelLinks,
                     "start (0.5, 0); C (0.223858, 0) (0, 0.223858) (0, 0.5); "
                     "C (0, 0.776142) (0.223858, 1) (0.5, 1); "
                     "C (0.3343148, 1) (0.2, 0.776142) (0.2, 0.5); "
                     "C (0.2, 0.223858) (0.3343148, 0) (0.5, 0)",
                     WholeOutline, 1e-7},
        WrittenCase {esfKreuz09,
                     "start (0.45, 0.25); L (0.45, 0.15); "
                     "C (0.4223858, 0.15) (0.4, 0.1276142) (0.4, 0.1); "
                     "C (0.4, 0.0723858) (0.4223858, 0.05) (0.45, 0.05); "
                     "C (0.45, 0.0223858) (0.4723858, 0) (0.5, 0); "
                     "C (0.5276142, 0) (0.55, 0.0223858) (0.55, 0.05); "
                     "C (0.5776142, 0.05) (0.6, 0.0723858) (0.6, 0.1); "
                     "C (0.6, 0.1276142) (0.5776142, 0.15) (0.55, 0.15); L (0.55, 0.25)",
                     0, 1e-7},
        WrittenCase {
            esfKreuz10,
            "start (0.45, 0.35); L (0.45, 0.15); L (0.35, 0.15); L (0.35, 0.05); L (0.45, 0.05); "
            "L (0.45, 0); L (0.55, 0); L (0.55, 0.05); L (0.65, 0.05); L (0.65, 0.15); "
            "L (0.55, 0.15); L (0.55, 0.35)",
            0}));

using CrossSickleShapesTest = test::CatalogueTest;

// The trefoil cross's other arms, computed from their centres: each arm a straight part out, six
// quarter arcs of radius 0.05 through the listed points about the listed centres, a straight part
// back.
TEST_F(CrossSickleShapesTest, TrefoilArmsAreQuarterArcsAboutTheirCentres)
{
    // The shape is a named local because cross refers into it until the end of the test.
    const TGPExtPolygons crossShape(esfKreuz09);
    const TGPExtPolygon &cross = *crossShape.Polygon(0);
    // Indexed by arm, knob and coordinate. The arms come in outline order: upper, right, lower,
    // left.
    const double centres[4][3][2] = {{{0.45, 0.1}, {0.5, 0.05}, {0.55, 0.1}},
                                     {{0.7, 0.25}, {0.75, 0.3}, {0.7, 0.35}},
                                     {{0.55, 0.9}, {0.5, 0.95}, {0.45, 0.9}},
                                     {{0.3, 0.35}, {0.25, 0.3}, {0.3, 0.25}}};
    // Point 0 of an arm is where its straight part out ends, and points 1 to 6 are the ends of its
    // arcs. Points 2 and 4 lie 0.05 from two centres, which is where one knob passes into the
    // next: (0.45, 0.05) belongs to both (0.45, 0.1) and (0.5, 0.05).
    const double through[4][7][2] = {
        {{0.45, 0.15}, {0.4, 0.1}, {0.45, 0.05}, {0.5, 0}, {0.55, 0.05}, {0.6, 0.1}, {0.55, 0.15}},
        {{0.65, 0.25},
         {0.7, 0.2},
         {0.75, 0.25},
         {0.8, 0.3},
         {0.75, 0.35},
         {0.7, 0.4},
         {0.65, 0.35}},
        {{0.55, 0.85}, {0.6, 0.9}, {0.55, 0.95}, {0.5, 1}, {0.45, 0.95}, {0.4, 0.9}, {0.45, 0.85}},
        {{0.35, 0.35},
         {0.3, 0.4},
         {0.25, 0.35},
         {0.2, 0.3},
         {0.25, 0.25},
         {0.3, 0.2},
         {0.35, 0.25}}};
    // The corner where an arm's straight part back ends is also where the next arm starts. The
    // last one, (0.45, 0.25), is the start of the outline, so the four arms close it.
    const double corners[4][2] = {{0.55, 0.25}, {0.55, 0.35}, {0.45, 0.35}, {0.45, 0.25}};
    // An arm takes 8 parts, so arm 2 has its straight parts at 16 and 23 and its arcs at 17 to 22.
    for (int32_t arm = 0; arm < 4; ++arm) {
        SCOPED_TRACE(arm);
        EXPECT_EQ(cross.Part(8 * arm)->PartType(), pptLine);
        ExpectPartEnd(cross, 8 * arm, through[arm][0][0], through[arm][0][1]);
        for (int32_t arc = 0; arc < 6; ++arc) {
            ExpectPartEnd(cross, 8 * arm + 1 + arc, through[arm][arc + 1][0],
                          through[arm][arc + 1][1]);
            // Two arcs in a row share a centre, hence arc / 2. Arm 1, arc 3 is part 12: it ends at
            // (0.75, 0.35) and turns about (0.75, 0.3). The end check alone would not notice an
            // arc with the right ends but the wrong bulge.
            ExpectQuarterArcAbout(cross, 8 * arm + 1 + arc, centres[arm][arc / 2][0],
                                  centres[arm][arc / 2][1]);
        }
        EXPECT_EQ(cross.Part(8 * arm + 7)->PartType(), pptLine);
        ExpectPartEnd(cross, 8 * arm + 7, corners[arm][0], corners[arm][1]);
    }
}

// The round ends of the diagonal cross and the Latin crosses, the knobs and the sickles are
// quarter arcs about the centres named.
TEST_F(CrossSickleShapesTest, RoundEndsAreQuarterArcs)
{
    struct Arcs
    {
        int32_t Kind;
        // Pairs of a part index, counted from 0, and the centre that part turns about.
        std::vector<std::pair<int32_t, TGPPointF>> Parts;
    };
    // Only true quarter arcs are listed. Most cubic parts of esfKreuz08 at the foot of a round end
    // are left out because they are flares: part 0 runs from (0.45, 0.25) to (0.4, 0.1) with both
    // support points at the middle height 0.175. The inner edge of the sickle is listed although
    // it is elliptical, 0.3 wide and 0.5 high about the same centre as the outer edge, which gives
    // its support point x = 0.5 - 0.3 * 0.552284 = 0.3343148.
    const Arcs kinds[] = {
        {esfKreuz04,
         {{0, {0.15f, 0.15f}},
          {1, {0.15f, 0.15f}},
          {4, {0.85f, 0.15f}},
          {5, {0.85f, 0.15f}},
          {8, {0.85f, 0.85f}},
          {9, {0.85f, 0.85f}},
          {12, {0.15f, 0.85f}},
          {13, {0.15f, 0.85f}}}},
        {esfKreuz07,
         {{1, {0.5f, 0.1f}},
          {2, {0.5f, 0.1f}},
          {5, {0.7f, 0.3f}},
          {6, {0.7f, 0.3f}},
          {9, {0.5f, 0.9f}},
          {10, {0.5f, 0.9f}},
          {13, {0.3f, 0.3f}},
          {14, {0.3f, 0.3f}}}},
        {esfKreuz08,
         {{1, {0.5f, 0.1f}},
          {2, {0.5f, 0.1f}},
          {5, {0.7f, 0.3f}},
          {6, {0.7f, 0.3f}},
          {10, {0.5f, 0.9f}},
          {11, {0.5f, 0.9f}},
          {15, {0.3f, 0.3f}},
          {16, {0.3f, 0.3f}}}},
        {esfSichelLinks,
         {{0, {0.5f, 0.5f}}, {1, {0.5f, 0.5f}}, {2, {0.5f, 0.5f}}, {3, {0.5f, 0.5f}}}},
    };
    for (const Arcs &a : kinds) {
        SCOPED_TRACE(a.Kind);
        const TGPExtPolygons outlineShape(a.Kind);
        const TGPExtPolygon &outline = *outlineShape.Polygon(0);
        for (const auto &[index, centre] : a.Parts)
            ExpectQuarterArcAbout(outline, index, centre.X, centre.Y);
    }
    // The diagonal cross's drawn outline comes within about 0.0086 of each side.
    const TGPRectF drawn = DrawnBounds(*TGPExtPolygons(esfKreuz04).Polygon(0));
    // The round ends have the radius sqrt(0.1 * 0.1 + 0.1 * 0.1) = 0.14142 about (0.15, 0.15), so
    // the curve reaches 0.15 - 0.14142 = 0.00858. The bounds in the table row start at -0.0052284
    // instead, because they take in the support points.
    EXPECT_NEAR(drawn.X, 0.0086, 0.001);
    EXPECT_NEAR(drawn.Y, 0.0086, 0.001);
}

// The three diagonal crosses map onto themselves under quarter turns and every mirror; the Latin
// crosses are mirror-symmetric about x = 0.5.
TEST_F(CrossSickleShapesTest, CrossesAreSymmetric)
{
    for (int32_t kind : {int32_t(esfKreuz03), int32_t(esfKreuz04), int32_t(esfKreuz05)}) {
        SCOPED_TRACE(kind);
        const TGPExtPolygons crossShape(kind);
        const TGPExtPolygon &cross = *crossShape.Polygon(0);
        // A cross with four equal arms has to survive each of these turns, so one arm that differs
        // from the others fails here.
        for (double turn : {90.0, 180.0, 270.0})
            ExpectEndsMapOntoThemselves(cross,
                                        [turn](const TGPPointF &p) { return TurnedBy(p, turn); });
        ExpectEndsMapOntoThemselves(cross, outlines::MirroredLeftRight);
        ExpectEndsMapOntoThemselves(cross, MirroredTopBottom);
        // This mirror exchanges x and y. The mirror in the other diagonal needs no check of its
        // own, since it is this one followed by the half turn: (x, y) to (y, x) to (1 - y, 1 - x).
        ExpectEndsMapOntoThemselves(cross, MirroredFalling);
    }
    // The loop relies on the enumerators from esfKreuz06 to esfKreuz10 being consecutive; a kind
    // placed between them would be checked for this symmetry too.
    for (int32_t kind = esfKreuz06; kind <= esfKreuz10; ++kind) {
        SCOPED_TRACE(kind);
        // The temporary shape lives until the end of the full expression, which is long enough for
        // the outline to be read in the call.
        ExpectEndsMapOntoThemselves(*TGPExtPolygons(kind).Polygon(0), outlines::MirroredLeftRight);
    }
}

// The other sickles are the left one mapped in its part order: mirrored, with x and y exchanged,
// turned a quarter counter-clockwise (which is also the upper one mirrored top to bottom).
TEST_F(CrossSickleShapesTest, SicklesAreTheLeftOneMapped)
{
    // A mirror that keeps the part order reverses the running sense. That is why the table marks
    // the left sickle counter-clockwise but not the right and upper ones, while the lower one, a
    // turned copy, is marked again.
    outlines::ExpectDerived(esfSichelRechts, esfSichelLinks, outlines::MirroredLeftRight, false, 0,
                            0);
    // The leftmost point (0, 0.5) of the left sickle becomes (0.5, 0), the top of the upper one.
    outlines::ExpectDerived(esfSichelOben, esfSichelLinks, MirroredFalling, false, 0, 0);
    outlines::ExpectDerived(esfSichelUnten, esfSichelLinks, outlines::TurnedCounterClockwise, false,
                            0, 0);
    // A second way to the lower sickle: (0.5, 0) goes to (0.5, 1), the same point the turn makes
    // of (0, 0.5).
    outlines::ExpectDerived(esfSichelUnten, esfSichelOben, MirroredTopBottom, false, 0, 0);
}

} // namespace
} // namespace opv
