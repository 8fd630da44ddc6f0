// The single-outline flowers against their table: one row per kind, the parts given in full, and
// the rules for the rest: turned petals and scallops checked with the test's own turn, petals and
// notches where the table lists them, and the straight parts where it names them.
#include "shapes/catalogue/BlossomShapes.h"

#include "KindTableChecks.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;

// The fixture adds nothing to its base. It exists because googletest ties TEST_P to
// INSTANTIATE_TEST_SUITE_P through the fixture's name, so these rows need a class of their own.
class BlossomKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

// Runs once for each row below and is named by the row's Kind as a number. googletest wants unique
// names within a suite, so a kind can have only one row here.
TEST_P(BlossomKindTest, BuildsItsRow)
{
    // The row's numbers must agree with the lists further down. For esfBlume02 the row has 5 and
    // 40, and FivePetalsOnTheirNecks finds five straight parts at 0, 9, 18, 27 and 36; the row's
    // 0.311, 0.61 is also where neck 0 begins.
    ExpectKindTableRow(GetParam());
}

// The whole square for text: by the constructor's preset, or computed from empty side lists.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    BlossomKindTest,
    ::testing::Values(Row(esfBlume02, 5, 40, 0.311, 0.61).Inner(0.307f, 0.372f, 0.386f, 0.374f),
                      Row(esfBlume03, 0, 64, 0.51, 0.481),
                      Row(esfBlume04, 0, 24, 0.615, 0.069).Inner(0.099f, 0.194f, 0.803f, 0.612f),
                      Row(esfBlume07, 0, 35, 0.55, 0.993),
                      Row(esfBlume09, 0, 24, 0.459, 1),
                      Row(esfBlume10, 0, 32, 0.458, 0.992),
                      Row(esfBlume12, 6, 36, 0.629, 1),
                      Row(esfBlume13, 6, 37, 0.337, 0.931)),
    [](const auto &info) { return std::to_string(info.param.Kind); });

// A second fixture is needed because the parameter type differs: a WrittenCase holds a kind, a
// text of parts and a part index instead of a table row.
class BlossomWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

// No name function is passed for this suite, so googletest numbers the tests by position, 0 to 7.
// Inserting a case in the middle renumbers those after it.
TEST_P(BlossomWrittenTest, PartForPartAsWritten)
{
    // The text spells out a run of neighbouring parts, C with two support points and an end point,
    // L with an end point only. Each part begins where the one before it ended, so only the first
    // start is written.
    ExpectWrittenCase(GetParam());
}

// The last value is the index of the first part written. Texts with "start" have 0, those with
// "from" begin further on. For esfBlume02 it is 10: part 9 is the neck that ends at (0.391,
// 0.355), and the petal follows it. For esfBlume12 the L is the third part, index 2, which the
// list of straight parts below names too.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    BlossomWrittenTest,
    ::testing::Values(
        WrittenCase {
            esfBlume02,
            "from (0.391, 0.355): C (0.366, 0.326) (0.347, 0.297) (0.335, 0.269); "
            "C (0.322, 0.241) (0.316, 0.213) (0.316, 0.184); "
            "C (0.316, 0.133) (0.334, 0.089) (0.37, 0.054); "
            "C (0.406, 0.018) (0.449, 0) (0.5, 0); C (0.551, 0) (0.595, 0.018) (0.631, 0.054); "
            "C (0.667, 0.089) (0.685, 0.133) (0.685, 0.184); "
            "C (0.685, 0.213) (0.678, 0.241) (0.666, 0.269); "
            "C (0.654, 0.297) (0.635, 0.326) (0.609, 0.355)",
            10},
        WrittenCase {
            esfBlume03,
            "from (0.496, 0.481): C (0.473, 0.425) (0.451, 0.369) (0.429, 0.311); "
            "C (0.407, 0.254) (0.393, 0.203) (0.386, 0.157); "
            "C (0.379, 0.111) (0.383, 0.073) (0.398, 0.044); "
            "C (0.414, 0.015) (0.447, 0) (0.5, 0); C (0.551, 0) (0.585, 0.015) (0.601, 0.044); "
            "C (0.617, 0.073) (0.621, 0.111) (0.615, 0.157); "
            "C (0.609, 0.203) (0.595, 0.254) (0.574, 0.311); "
            "C (0.553, 0.369) (0.532, 0.425) (0.51, 0.481)",
            56},
        WrittenCase {esfBlume04,
                     "from (0.384, 0.069): C (0.4, 0.023) (0.438, 0) (0.499, 0); "
                     "C (0.56, 0) (0.599, 0.023) (0.615, 0.069)",
                     22},
        WrittenCase {esfBlume07,
                     "from (0.392, 0.65): C (0.372, 0.721) (0.33, 0.778) (0.266, 0.822); "
                     "C (0.24, 0.836) (0.212, 0.844) (0.181, 0.844); "
                     "C (0.131, 0.843) (0.092, 0.827) (0.064, 0.797); "
                     "C (0.034, 0.777) (0.015, 0.745) (0.005, 0.703); "
                     "C (0, 0.66) (0.004, 0.621) (0.016, 0.588); "
                     "C (0.023, 0.571) (0.034, 0.555) (0.051, 0.538); "
                     "C (0.082, 0.508) (0.117, 0.489) (0.158, 0.481); "
                     "C (0.195, 0.468) (0.235, 0.463) (0.278, 0.466)",
                     4},
        WrittenCase {esfBlume09,
                     "start (0.459, 1); C (0.368, 0.967) (0.353, 0.887) (0.414, 0.76); "
                     "C (0.373, 0.888) (0.311, 0.945) (0.228, 0.931); "
                     "C (0.149, 0.873) (0.17, 0.794) (0.289, 0.695); "
                     "C (0.185, 0.786) (0.105, 0.798) (0.049, 0.729)",
                     0},
        WrittenCase {esfBlume10,
                     "start (0.458, 0.992); C (0.403, 0.983) (0.408, 0.858) (0.471, 0.618); "
                     "C (0.39, 0.857) (0.323, 0.964) (0.27, 0.94); "
                     "C (0.221, 0.902) (0.271, 0.787) (0.421, 0.594); "
                     "C (0.27, 0.782) (0.173, 0.863) (0.13, 0.84)",
                     0},
        WrittenCase {esfBlume12,
                     "start (0.629, 1); C (0.602, 0.953) (0.573, 0.914) (0.543, 0.884); "
                     "C (0.498, 0.822) (0.479, 0.749) (0.486, 0.665); L (0.497, 0.597); "
                     "C (0.475, 0.671) (0.451, 0.725) (0.424, 0.76); "
                     "C (0.397, 0.795) (0.36, 0.82) (0.312, 0.837); "
                     "C (0.262, 0.854) (0.22, 0.875) (0.187, 0.902); "
                     "C (0.206, 0.868) (0.219, 0.826) (0.228, 0.774); "
                     "C (0.248, 0.668) (0.316, 0.589) (0.435, 0.536)",
                     0},
        WrittenCase {esfBlume13,
                     "from (0.415, 0.567): C (0.369, 0.622) (0.318, 0.659) (0.259, 0.676); "
                     "C (0.204, 0.68) (0.155, 0.673) (0.112, 0.656); "
                     "C (0.083, 0.641) (0.046, 0.631) (0, 0.626); "
                     "C (0.024, 0.612) (0.045, 0.591) (0.062, 0.563); "
                     "C (0.086, 0.526) (0.121, 0.496) (0.168, 0.471); "
                     "C (0.235, 0.442) (0.312, 0.44) (0.398, 0.466)",
                     2}));

using BlossomShapesTest = test::CatalogueTest;

// The points of the outline, finely flattened.
std::vector<TGPPointF> Flattened(const TGPExtPolygon &Outline)
{
    // The parts are joined into one path in outline order, with connect set, so they form one
    // running figure and the points come out in the order in which the outline is drawn.
    TGPGraphicsPath path;
    for (int32_t i = 0; i < Outline.PartCount(); ++i)
        path.AddPath(Outline.Part(i)->Path(), true);
    // The flatness 0.0005 bounds how far the straight pieces may stray from the curves. It is kept
    // well below the 0.006 that the mirror check allows, so that flattening hardly adds to the
    // measured distance.
    path.Flatten(nullptr, 0.0005f);
    return path.PathPoints();
}

// How far P lies from the closed polygon through Points.
double DistanceToPolygon(const TGPPointF &P, const std::vector<TGPPointF> &Points)
{
    // Far larger than any distance within the unit square, so the first edge replaces it. It is
    // returned unchanged only when Points is empty.
    double best = 1e9;
    for (size_t i = 0; i < Points.size(); ++i) {
        // The modulo makes the last edge run from the last point back to the first, which closes
        // the polygon without the list having to repeat its first point.
        const TGPPointF a = Points[i], b = Points[(i + 1) % Points.size()];
        const double dx = b.X - a.X, dy = b.Y - a.Y, l = dx * dx + dy * dy;
        // t is the place on the edge nearest to P, 0 at a and 1 at b. For the edge (0, 0) to (1,
        // 0), the point (0.25, 0.3) gives t = 0.25 and distance 0.3, while (1.5, 0) is clamped to
        // t = 1 and gives 0.5. Two equal neighbouring points make l zero; t is then 0, which
        // avoids a division by zero and measures to a itself.
        const double t
            = l == 0 ? 0 : std::clamp(((P.X - a.X) * dx + (P.Y - a.Y) * dy) / l, 0.0, 1.0);
        best = std::min(best, std::hypot(P.X - a.X - t * dx, P.Y - a.Y - t * dy));
    }
    return best;
}

// The five petals meet at necks of one short straight part each; each petal's outer end touches
// its side of the square at the listed point, and the flower is its own mirror image about
// x = 0.5 to within 0.006.
TEST_F(BlossomShapesTest, FivePetalsOnTheirNecks)
{
    const TGPExtPolygons flowerShape(esfBlume02);
    const TGPExtPolygon &flower = *flowerShape.Polygon(0);
    // The steps of 9 are the layout the loop relies on: each petal is one straight neck followed
    // by eight curves, which makes 5 * 8 = 40 curves.
    EXPECT_EQ(LineIndexes(flower), (std::vector<int32_t> {0, 9, 18, 27, 36}));
    // Each row is the neck's start x and y, then its end x and y. The first and fourth necks
    // mirror each other exactly, 0.311 against 0.689, while 0.372 and 0.63 miss by 0.002, one
    // reason why the mirror check needs a tolerance.
    const double necks[5][4] = {{0.311, 0.61, 0.303, 0.584},
                                {0.372, 0.369, 0.391, 0.355},
                                {0.609, 0.355, 0.63, 0.369},
                                {0.697, 0.584, 0.689, 0.61},
                                {0.513, 0.741, 0.488, 0.741}};
    // In petal order: left, top, right and two at the bottom. The left petal touches at y 0.421
    // and the right one at 0.427, a difference of 0.006.
    const double outermost[5][2] = {{0, 0.421}, {0.5, 0}, {1, 0.427}, {0.693, 1}, {0.307, 1}};
    for (int32_t petal = 0; petal < 5; ++petal) {
        SCOPED_TRACE(petal);
        // The bound 1e-7 leaves room for rounding a listed decimal to float, at most about 3e-8
        // below 1, but not for a change in the third decimal.
        ExpectPoint(flower.Part(9 * petal)->Ps(), necks[petal][0], necks[petal][1], 1e-7);
        ExpectPartEnd(flower, 9 * petal, necks[petal][2], necks[petal][3]);
        // Four of the eight curves lie before the outermost point and four after it. For the top
        // petal that is part 9 + 4 = 13, which ends at (0.5, 0).
        ExpectPartEnd(flower, 9 * petal + 4, outermost[petal][0], outermost[petal][1]);
        // The neck lengths may lie between 0.019 and 0.031. The first neck goes 0.008 across and
        // 0.026 up, which is about 0.027.
        EXPECT_NEAR(std::hypot(flower.Part(9 * petal)->Pe().X - flower.Part(9 * petal)->Ps().X,
                               flower.Part(9 * petal)->Pe().Y - flower.Part(9 * petal)->Ps().Y),
                    0.025, 0.006);
    }
    // Mirrored points are measured against the edges and not against other points, because the
    // flattening need not put its points at matching places on both halves. One direction is
    // enough: mirroring twice gives the start again, so the distance is the same the other way
    // round.
    const std::vector<TGPPointF> flat = Flattened(flower);
    double worst = 0;
    for (const TGPPointF &p : flat)
        worst = std::max(worst, DistanceToPolygon(MakeGPPointF(1 - p.X, p.Y), flat));
    // The limit is the allowed 0.006 plus the flatness of 0.0005 used in Flattened.
    EXPECT_LT(worst, 0.0065);
}

// The teardrop petals and the scallops are the given one turned by its multiple of 45 or 30
// degrees to within 0.006, the given one last.
TEST_F(BlossomShapesTest, TurnedPetalsAndScallops)
{
    const TGPExtPolygons petalsShape(esfBlume03);
    const TGPExtPolygon &petals = *petalsShape.Polygon(0);
    // A petal is a run of 8 parts and the given one begins at 56, so seven runs lie before it.
    // Seven steps of 45 degrees reach 315; an eighth would come back to the given petal.
    // BlossomWrittenTest checks that petal by its numbers, which anchors the other seven.
    ExpectRunsTurned(petals, 8, 56, 0, 7, 45, 45, 0.006);
    // Neighbouring petals meet about 0.02 from the centre.
    for (int32_t k = 0; k < 8; ++k) {
        // Part 8k starts petal k and so marks the joint with the petal before it. The given petal
        // begins at (0.496, 0.481), about 0.0194 from the centre, and ends at (0.51, 0.481), about
        // 0.0215 from it, both inside 0.015 to 0.025.
        const TGPPointF meet = petals.Part(8 * k)->Ps();
        EXPECT_NEAR(std::hypot(meet.X - 0.5, meet.Y - 0.5), 0.02, 0.005);
    }
    const TGPExtPolygons rosetteShape(esfBlume04);
    const TGPExtPolygon &rosette = *rosetteShape.Polygon(0);
    // A scallop has two parts and the given one begins at 22, so eleven lie before it: twelve
    // scallops of 30 degrees make the full circle.
    ExpectRunsTurned(rosette, 2, 22, 0, 11, 30, 30, 0.006);
    // The four corners of the rosette's inner rectangle lie just outside the outline.
    TGPGraphicsPath path;
    // The parts must be joined into one figure here, because IsVisible asks about the filled area.
    // Left as separate figures, each curve would be filled on its own up to its chord.
    for (int32_t i = 0; i < rosette.PartCount(); ++i)
        path.AddPath(rosette.Part(i)->Path(), true);
    // With the row's 0.099, 0.194, 0.803 and 0.612 the first corner lies 0.401 and 0.306 from the
    // centre, about 0.504 away and so slightly beyond a circle of radius 0.5.
    const TGPRectF r = rosette.InnerRect();
    for (const TGPPointF &corner :
         {TGPPointF {r.X, r.Y}, TGPPointF {r.X + r.Width, r.Y}, TGPPointF {r.X, r.Y + r.Height},
          TGPPointF {r.X + r.Width, r.Y + r.Height}})
        EXPECT_FALSE(path.IsVisible(corner.X, corner.Y));
}

// The freehand flower's five notches begin the parts named, so its petals have seven, eight, seven,
// seven and six parts; at each notch the outline turns sharply back.
TEST_F(BlossomShapesTest, FreehandPetalsMeetAtTheirNotches)
{
    const TGPExtPolygons flowerShape(esfBlume07);
    const TGPExtPolygon &flower = *flowerShape.Polygon(0);
    const std::vector<PlainPart> parts = PlainParts(flower);
    // The differences give the petal sizes: 8, 7, 7 and 6, and the last petal runs from part 32
    // over the outline's start to part 3, which is 35 - 32 + 4 = 7. No start may be 0, because the
    // loop also reads the part before it.
    const int32_t starts[5] = {4, 12, 19, 26, 32};
    const double notches[5][2]
        = {{0.392, 0.65}, {0.278, 0.466}, {0.43, 0.295}, {0.654, 0.389}, {0.617, 0.626}};
    for (int32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        ExpectPoint(flower.Part(starts[k])->Ps(), notches[k][0], notches[k][1], 1e-7);
        const PlainPart &in = parts[size_t(starts[k] - 1)];
        const PlainPart &out = parts[size_t(starts[k])];
        // a is the last support point before the notch j and b the first one after it, so a to j
        // and j to b are the directions of arrival and departure. This needs curves with four
        // points on both sides, which holds because the row for this flower has no straight parts.
        const TGPPointF a = in.Points[2], j = in.Points[3], b = out.Points[1];
        // The cosine of the angle between the two directions: 1 means straight on, 0 a
        // right-angled turn, and below 0 a turn of more than 90 degrees. A support point lying on
        // the notch itself gives 0 / 0, and the comparison then fails as well.
        const double cosine = ((j.X - a.X) * (b.X - j.X) + (j.Y - a.Y) * (b.Y - j.Y))
            / (std::hypot(j.X - a.X, j.Y - a.Y) * std::hypot(b.X - j.X, b.Y - j.Y));
        EXPECT_LT(cosine, 0) << "no sharp turn at the notch";
    }
}

// In the flowers of two parts a petal, part 2k begins at a petal's end and part 2k + 1 at the
// notch after it, all as listed.
TEST_F(BlossomShapesTest, TwoPartPetalsAlternateEndsAndNotches)
{
    struct Flower
    {
        int32_t Kind;
        // Both lists are read with the same k and must be equally long. Part 2k goes inward from
        // Ends[k] to Notches[k], and part 2k + 1 goes outward to Ends[k + 1].
        std::vector<TGPPointF> Ends, Notches;
    };
    const Flower flowers[] = {
        {esfBlume09,
         {{0.459f, 1},
          {0.228f, 0.931f},
          {0.049f, 0.729f},
          {0.004f, 0.469f},
          {0.076f, 0.229f},
          {0.27f, 0.057f},
          {0.577f, 0.011f},
          {0.82f, 0.114f},
          {0.961f, 0.309f},
          {0.984f, 0.56f},
          {0.919f, 0.775f},
          {0.733f, 0.95f}},
         {{0.414f, 0.76f},
          {0.289f, 0.695f},
          {0.232f, 0.565f},
          {0.239f, 0.412f},
          {0.327f, 0.286f},
          {0.448f, 0.21f},
          {0.592f, 0.237f},
          {0.714f, 0.324f},
          {0.782f, 0.452f},
          {0.777f, 0.605f},
          {0.691f, 0.714f},
          {0.562f, 0.771f}}},
        {esfBlume10,
         {{0.458f, 0.992f},
          {0.27f, 0.94f},
          {0.13f, 0.84f},
          {0.034f, 0.672f},
          {0.005f, 0.457f},
          {0.045f, 0.262f},
          {0.161f, 0.11f},
          {0.324f, 0.024f},
          {0.537f, 0},
          {0.734f, 0.056f},
          {0.889f, 0.165f},
          {0.974f, 0.337f},
          {0.99f, 0.537f},
          {0.963f, 0.735f},
          {0.835f, 0.883f},
          {0.668f, 0.969f}},
         {{0.471f, 0.618f},
          {0.421f, 0.594f},
          {0.39f, 0.555f},
          {0.366f, 0.516f},
          {0.382f, 0.461f},
          {0.394f, 0.415f},
          {0.432f, 0.383f},
          {0.479f, 0.368f},
          {0.533f, 0.368f},
          {0.579f, 0.391f},
          {0.61f, 0.43f},
          {0.626f, 0.477f},
          {0.63f, 0.528f},
          {0.61f, 0.571f},
          {0.575f, 0.602f},
          {0.521f, 0.621f}}},
    };
    for (const Flower &f : flowers) {
        SCOPED_TRACE(f.Kind);
        const TGPExtPolygons flowerShape(f.Kind);
        const TGPExtPolygon &flower = *flowerShape.Polygon(0);
        // An ASSERT because the loop derives its part indexes from the list: 12 ends need 24
        // parts, 16 ends need 32. On a mismatch the test function returns at once, so a later
        // flower is not checked either.
        ASSERT_EQ(size_t(flower.PartCount()), 2 * f.Ends.size());
        for (size_t k = 0; k < f.Ends.size(); ++k) {
            ExpectPoint(flower.Part(int32_t(2 * k))->Ps(), f.Ends[k].X, f.Ends[k].Y, 1e-7);
            ExpectPoint(flower.Part(int32_t(2 * k + 1))->Ps(), f.Notches[k].X, f.Notches[k].Y,
                        1e-7);
        }
    }
}

// The flowers with drawn-out tips: their tips and notches begin the parts named, and their
// straight parts are exactly those named, between the points listed.
TEST_F(BlossomShapesTest, PointedPetalsTipsNotchesAndStraightParts)
{
    struct Flower
    {
        int32_t Kind;
        // Each index list pairs by position with a list of points: TipParts with Tips, NotchParts
        // with Notches, Lines with LineEnds. An index added to one needs its entry in the other.
        std::vector<int32_t> TipParts, NotchParts, Lines;
        std::vector<TGPPointF> Tips, Notches;
        // Start x and y, then end x and y of a straight part.
        std::vector<std::array<float, 4>> LineEnds;
    };
    // The lists overlap and must stay consistent. In esfBlume12 straight part 30 ends at (0.99,
    // 0.276), where tip part 31 begins, and straight part 27 is itself a notch part, so its start
    // stands in both lists.
    const Flower flowers[] = {
        {esfBlume12,
         {0, 6, 12, 18, 24, 31, 37},
         {3, 8, 15, 21, 27, 34, 40},
         {2, 11, 27, 29, 30, 39},
         {{0.629f, 1},
          {0.187f, 0.902f},
          {0, 0.491f},
          {0.191f, 0.084f},
          {0.646f, 0},
          {0.99f, 0.276f},
          {1, 0.741f}},
         {{0.497f, 0.597f},
          {0.435f, 0.536f},
          {0.418f, 0.452f},
          {0.497f, 0.409f},
          {0.586f, 0.419f},
          {0.598f, 0.498f},
          {0.586f, 0.579f}},
         {{0.486f, 0.665f, 0.497f, 0.597f},
          {0, 0.494f, 0, 0.491f},
          {0.586f, 0.419f, 0.667f, 0.347f},
          {0.839f, 0.28f, 0.958f, 0.283f},
          {0.958f, 0.283f, 0.99f, 0.276f},
          {0.616f, 0.612f, 0.586f, 0.579f}}},
        {esfBlume13,
         {5, 14, 21, 28, 35, 42},
         {2, 8, 18, 24, 32, 38},
         {9, 10, 11, 12, 15, 26},
         {{0, 0.626f}, {0.14f, 0.136f}, {0.64f, 0}, {1, 0.37f}, {0.869f, 0.866f}, {0.361f, 1}},
         {{0.415f, 0.567f},
          {0.398f, 0.466f},
          {0.468f, 0.385f},
          {0.574f, 0.417f},
          {0.603f, 0.51f},
          {0.525f, 0.583f}},
         {{0.224f, 0.373f, 0.197f, 0.339f},
          {0.197f, 0.339f, 0.172f, 0.295f},
          {0.172f, 0.295f, 0.161f, 0.249f},
          {0.161f, 0.249f, 0.158f, 0.215f},
          {0.21f, 0.153f, 0.266f, 0.159f},
          {0.849f, 0.324f, 0.906f, 0.344f}}},
    };
    for (const Flower &f : flowers) {
        SCOPED_TRACE(f.Kind);
        const TGPExtPolygons flowerShape(f.Kind);
        const TGPExtPolygon &flower = *flowerShape.Polygon(0);
        for (size_t k = 0; k < f.TipParts.size(); ++k)
            ExpectPoint(flower.Part(f.TipParts[k])->Ps(), f.Tips[k].X, f.Tips[k].Y, 1e-7);
        for (size_t k = 0; k < f.NotchParts.size(); ++k)
            ExpectPoint(flower.Part(f.NotchParts[k])->Ps(), f.Notches[k].X, f.Notches[k].Y, 1e-7);
        // The whole list is compared, so a straight part too many fails just like a missing one.
        // The loop after it then checks where each of them lies.
        EXPECT_EQ(LineIndexes(flower), f.Lines);
        for (size_t k = 0; k < f.Lines.size(); ++k) {
            const TGPPolyBasisPart &line = *flower.Part(f.Lines[k]);
            ExpectPoint(line.Ps(), f.LineEnds[k][0], f.LineEnds[k][1], 1e-7);
            ExpectPoint(line.Pe(), f.LineEnds[k][2], f.LineEnds[k][3], 1e-7);
        }
    }
    // The six-petalled flower starts just above the bottom petal's tip; its last part comes from
    // it.
    const TGPExtPolygons sixShape(esfBlume13);
    const TGPExtPolygon &six = *sixShape.Polygon(0);
    // With 6 straight parts and 37 curves, 42 is the last index. Its end equals the start point in
    // the row, so this part closes the outline, and that is why the first tip in the list is part
    // 5 and the bottom tip comes last.
    ExpectPoint(six.Part(42)->Ps(), 0.361, 1, 1e-7);
    ExpectPoint(six.Part(42)->Pe(), 0.337, 0.931, 1e-7);
}

} // namespace
} // namespace opv
