// The forms 18 to 25: every kind against its table row; the exact mirror symmetries of the lens,
// the rhombus and the ornament; the halves of the two labels checked by turning the lower half in
// the test; the seal's spikes on their ellipse.
#include "shapes/catalogue/OrnamentFormShapes.h"

#include "SingleOutlineRows.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using test::rows::SingleOutlineRow;
using namespace test::rows;
using test::outlines::MappedParts;
using test::outlines::TurnedHalf;

class OrnamentFormKindTest : public test::CatalogueRowTest<SingleOutlineRow>
{
};

TEST_P(OrnamentFormKindTest, OutlineAsItsRowGivesIt)
{
    ExpectRow(GetParam());
}

// Every outline closes by its own parts.
TEST_P(OrnamentFormKindTest, ClosesByItsOwnParts)
{
    EXPECT_TRUE(test::ChainIsClosed(*TGPExtPolygons(GetParam().Kind).Polygon(0)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Catalogue, OrnamentFormKindTest, ::testing::Values(
SingleOutlineRow {esfForm18, 2, 4, 1, 0.628, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfForm19, 59, 93, 0.987, 0.465, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfForm20, 3, 64, 0.997, 0.408, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfForm22, 0, 81, 0.986, 0.472, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfForm23, 0, 16, 0.506, 0.001, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfForm24, 0, 21, 0.502, 0, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfForm25, 0, 28, 0.5, 0, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1}));
// clang-format on

class OrnamentFormShapesTest : public test::CatalogueTest
{
};

// Parts First .. First + Count - 1 are the parts From down to From - Count + 1 mirrored and run
// backward.
void ExpectMirroredBack(const std::vector<PlainPart> &Parts,
                        size_t First,
                        size_t From,
                        size_t Count,
                        TGPPointF (*Map)(const TGPPointF &))
{
    const std::vector<PlainPart> source = Slice(Parts, From + 1 - Count, Count);
    ExpectParts(Slice(Parts, First, Count), MappedParts(source, Map, true, 0), 1e-6);
}

TEST_F(OrnamentFormShapesTest, LensAndRhombusAreExactlySymmetricTopToBottom)
{
    const std::vector<PlainPart> lens = KindParts(esfForm18);
    ExpectMirroredBack(lens, 3, 1, 2, MirroredTopBottom);
    const std::vector<PlainPart> rhombus = KindParts(esfForm23);
    ExpectMirroredBack(rhombus, 4, 3, 4, MirroredTopBottom);
    ExpectMirroredBack(rhombus, 12, 11, 4, MirroredTopBottom);
}

// The ornament: its right half is the first quarter and that quarter mirrored top to bottom, its
// left half the right one mirrored left to right, but for one shoulder drawn at y 0.747.
TEST_F(OrnamentFormShapesTest, OrnamentFollowsFromItsFirstQuarter)
{
    std::vector<PlainPart> parts = KindParts(esfForm25);
    ASSERT_EQ(parts.size(), 28u);
    ExpectPoint(parts[8].Points.back(), 0.808, 0.747);
    ExpectPoint(parts[9].Points.front(), 0.808, 0.747);
    ExpectPoint(parts[18].Points.back(), 0.192, 0.747);
    ExpectPoint(parts[19].Points.front(), 0.192, 0.747);
    ExpectMirroredBack(parts, 14, 13, 14, test::outlines::MirroredLeftRight);
    // With that shoulder put back at the image of (0.808, 0.252), the lower quarter is exact.
    parts[8].Points.back() = MakeGPPointF(0.808f, 0.748f);
    parts[9].Points.front() = MakeGPPointF(0.808f, 0.748f);
    ExpectMirroredBack(parts, 7, 6, 7, MirroredTopBottom);
}

// The labels: the upper half retraces the lower one turned half way round, part for part within
// 0.001. The halves are split at different places in the notches; there the points differ by up to
// 0.008 (teeth) or 0.022 (points) while the curves agree within 0.001.
TEST_F(OrnamentFormShapesTest, ToothedLabelHalvesAreTheHalfTurn)
{
    const std::vector<PlainPart> parts = KindParts(esfForm19);
    ASSERT_EQ(parts.size(), 152u);
    // The straight parts of the lower half: the notch, two in the right lobe, those of the teeth
    // (two a flank; one on the first flank after the middle valley, three on the last tooth's
    // first flank), the middle valley's, and four in the left lobe.
    const std::vector<size_t> straight
        = {2,  12, 14, 17, 18, 21, 22, 25, 26, 29, 30, 33, 34, 37, 38,
           40, 42, 45, 46, 49, 50, 53, 54, 56, 57, 58, 65, 66, 73, 74};
    for (size_t i = 0; i < 76; ++i) {
        const bool line = std::find(straight.begin(), straight.end(), i) != straight.end();
        EXPECT_EQ(parts[i].Type == pptLine, line) << i;
        EXPECT_EQ(parts[76 + i].Type == pptLine, line && i != 56) << 76 + i;
    }
    for (size_t i = 1; i < 75; ++i) {
        SCOPED_TRACE(i);
        if (i == 56)
            continue;
        ExpectParts({parts[76 + i]}, MappedParts({parts[i]}, TurnedHalf, false, 0), 0.0011);
    }
    // Part 132 runs straight where its counterpart is a straight part.
    ASSERT_EQ(parts[56].Type, pptLine);
    ASSERT_EQ(parts[132].Type, pptBezier4);
    const std::vector<PlainPart> image = MappedParts({parts[56]}, TurnedHalf, false, 0);
    ExpectPoint(parts[132].Points.front(), image[0].Points[0].X, image[0].Points[0].Y, 0.0011);
    ExpectPoint(parts[132].Points.back(), image[0].Points[1].X, image[0].Points[1].Y, 0.0011);
    EXPECT_LT(CurveDistance({parts[132]}, image), 0.001);
    for (size_t i : {size_t(0), size_t(75)})
        ExpectParts({parts[76 + i]}, MappedParts({parts[i]}, TurnedHalf, false, 0), 0.008);
    EXPECT_LT(CurveDistance(Slice(parts, 75, 2),
                            MappedParts({parts[151], parts[0]}, TurnedHalf, false, 0)),
              0.001);
    EXPECT_LT(CurveDistance(MappedParts({parts[151], parts[0]}, TurnedHalf, false, 0),
                            Slice(parts, 75, 2)),
              0.001);
}

TEST_F(OrnamentFormShapesTest, PointedLabelHalvesAreTheHalfTurn)
{
    const std::vector<PlainPart> parts = KindParts(esfForm20);
    ASSERT_EQ(parts.size(), 67u);
    for (size_t i = 2; i <= 32; ++i) {
        SCOPED_TRACE(i);
        const size_t image = i <= 16 ? 33 + i : 34 + i;
        ExpectParts({parts[image]}, MappedParts({parts[i]}, TurnedHalf, false, 0), 0.0011);
    }
    // The zero-length straight part before the top row's middle one.
    ASSERT_EQ(parts[50].Type, pptLine);
    ExpectPoint(parts[50].Points.front(), 0.5, 0.129);
    ExpectPoint(parts[50].Points.back(), 0.5, 0.129);
    ExpectPoint(parts[51].Points.front(), 0.5, 0.129);
    // The approach to the notches, split at (0.982, 0.481) and at (0.011, 0.541).
    ExpectPoint(parts[0].Points.back(), 0.982, 0.481);
    ExpectPoint(parts[33].Points.back(), 0.011, 0.541);
    const std::vector<PlainPart> right = MappedParts(Slice(parts, 0, 2), TurnedHalf, false, 0);
    EXPECT_LT(CurveDistance(Slice(parts, 33, 2), right), 0.001);
    EXPECT_LT(CurveDistance(right, Slice(parts, 33, 2)), 0.001);
}

// The teeth of both labels: tips and valleys are ends of parts, along the bottom from right to
// left, and the second tooth from the right as drawn.
TEST_F(OrnamentFormShapesTest, LabelTeethAsDrawn)
{
    struct Label
    {
        int32_t Kind;
        std::vector<TGPPointF> Bottom;
        size_t First;
        std::vector<std::vector<TGPPointF>> Drawn;
    };
    const Label labels[] = {
        {esfForm19,
         {{0.892f, 0.72f},
          {0.837f, 0.89f},
          {0.765f, 0.823f},
          {0.704f, 0.966f},
          {0.632f, 0.875f},
          {0.567f, 1},
          {0.5f, 0.891f},
          {0.499f, 0.891f},
          {0.429f, 1},
          {0.362f, 0.874f},
          {0.292f, 0.965f},
          {0.229f, 0.82f},
          {0.162f, 0.885f},
          {0.103f, 0.714f}},
         24,
         {{{0.765f, 0.823f}, {0.759f, 0.843f}, {0.753f, 0.862f}, {0.748f, 0.881f}},
          {{0.748f, 0.881f}, {0.739f, 0.909f}},
          {{0.739f, 0.909f}, {0.73f, 0.937f}},
          {{0.73f, 0.937f}, {0.724f, 0.957f}, {0.715f, 0.966f}, {0.704f, 0.966f}},
          {{0.704f, 0.966f}, {0.697f, 0.966f}, {0.691f, 0.962f}, {0.685f, 0.954f}},
          {{0.685f, 0.954f}, {0.672f, 0.934f}},
          {{0.672f, 0.934f}, {0.66f, 0.915f}},
          {{0.66f, 0.915f}, {0.643f, 0.888f}, {0.634f, 0.875f}, {0.632f, 0.875f}}}},
        {esfForm20,
         {{0.894f, 0.706f}, {0.89f, 0.711f},  {0.853f, 0.89f},  {0.768f, 0.806f}, {0.764f, 0.808f},
          {0.711f, 0.967f}, {0.635f, 0.855f}, {0.63f, 0.856f},  {0.569f, 1},      {0.5f, 0.871f},
          {0.495f, 0.871f}, {0.426f, 1},      {0.365f, 0.856f}, {0.36f, 0.854f},  {0.284f, 0.965f},
          {0.232f, 0.806f}, {0.227f, 0.803f}, {0.142f, 0.886f}, {0.106f, 0.706f}, {0.102f, 0.701f}},
         11,
         {{{0.768f, 0.806f}, {0.766f, 0.807f}, {0.764f, 0.808f}, {0.764f, 0.808f}},
          {{0.764f, 0.808f}, {0.748f, 0.861f}, {0.73f, 0.914f}, {0.711f, 0.967f}},
          {{0.711f, 0.967f}, {0.686f, 0.932f}, {0.66f, 0.895f}, {0.635f, 0.855f}},
          {{0.635f, 0.855f}, {0.632f, 0.856f}, {0.631f, 0.856f}, {0.63f, 0.856f}}}},
    };
    for (const Label &label : labels) {
        SCOPED_TRACE(label.Kind);
        const std::vector<PlainPart> parts = KindParts(label.Kind);
        const std::vector<int32_t> ends = EndIndexes(parts, label.Bottom);
        EXPECT_GE(ends.front(), 0);
        EXPECT_TRUE(std::is_sorted(ends.begin(), ends.end()));
        for (size_t i = 0; i < label.Drawn.size(); ++i) {
            SCOPED_TRACE(i);
            const PlainPart &part = parts[label.First + i];
            ASSERT_EQ(part.Points.size(), label.Drawn[i].size());
            for (size_t k = 0; k < part.Points.size(); ++k)
                ExpectPoint(part.Points[k], label.Drawn[i][k].X, label.Drawn[i][k].Y);
        }
    }
    // The notches' straight parts, and the straight-running part in the upper row.
    const std::vector<PlainPart> teeth = KindParts(esfForm19);
    ExpectPoint(teeth[2].Points.front(), 0.975, 0.5);
    ExpectPoint(teeth[2].Points.back(), 0.975, 0.504);
    ExpectPoint(teeth[78].Points.front(), 0.025, 0.5);
    ExpectPoint(teeth[78].Points.back(), 0.025, 0.496);
}

// The seal: 25 spikes of three parts each (the side spikes with two parts a flank), their tips in
// order, their feet and the base between them on the ellipse, and the top spike as drawn.
TEST_F(OrnamentFormShapesTest, SealSpikesStandOnTheirEllipse)
{
    const std::vector<PlainPart> parts = KindParts(esfForm22);
    ASSERT_EQ(parts.size(), 81u);
    const std::vector<TGPPointF> tips
        = {{0.97f, 0.691f},  {0.891f, 0.826f}, {0.805f, 0.904f}, {0.719f, 0.955f}, {0.631f, 0.986f},
           {0.543f, 1},      {0.455f, 1},      {0.367f, 0.985f}, {0.279f, 0.954f}, {0.192f, 0.903f},
           {0.107f, 0.824f}, {0.028f, 0.688f}, {0, 0.425f},      {0.068f, 0.232f}, {0.151f, 0.132f},
           {0.237f, 0.069f}, {0.325f, 0.029f}, {0.412f, 0.007f}, {0.501f, 0},      {0.589f, 0.007f},
           {0.677f, 0.03f},  {0.764f, 0.071f}, {0.85f, 0.134f},  {0.933f, 0.235f}, {1, 0.43f}};
    const std::vector<int32_t> at = EndIndexes(parts, tips);
    EXPECT_GE(at.front(), 0);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    for (const TGPPointF &tip : tips) {
        const double r = std::hypot(tip.X - 0.5, tip.Y - 0.5);
        EXPECT_TRUE(r >= 0.4995 && r <= 0.5095) << tip.X << ", " << tip.Y;
    }
    // A base part runs between two feet along the ellipse; a flank's support points lie on its
    // chord. The base parts are those not ending at a tip nor starting at one, but the flank
    // halves of the side spikes.
    auto offEllipse = [](const TGPPointF &p) {
        const double x = (p.X - 0.5) / 0.47, y = (p.Y - 0.5) / 0.417;
        return std::fabs(std::hypot(x, y) - 1) * 0.417;
    };
    int32_t bases = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const PlainPart &part = parts[i];
        const bool toTip = std::find(at.begin(), at.end(), int32_t(i)) != at.end();
        const bool fromTip
            = std::find(at.begin(), at.end(), int32_t((i + parts.size() - 1) % parts.size()))
            != at.end();
        const bool sideHalf
            = offEllipse(part.Points.front()) > 0.004 || offEllipse(part.Points.back()) > 0.004;
        if (toTip || fromTip || sideHalf) {
            // A flank (or half of one): straight to within 0.004.
            const std::vector<PlainPart> chord
                = {PlainPart {pptLine, {part.Points.front(), part.Points.back()}}};
            EXPECT_LT(CurveDistance({part}, chord), 0.004) << "part " << i;
            continue;
        }
        ++bases;
        for (double t : {0.0, 0.5, 1.0})
            EXPECT_LT(offEllipse(PartPoint(part, t)), 0.0025) << "part " << i;
    }
    // 25 bases, one of them split at the bottom and one ending in a tiny part.
    EXPECT_EQ(bases, 27);
    EXPECT_EQ(EndIndexes(parts, {{0.5f, 0.919f}})[0] >= 0, true);
    const std::vector<int32_t> tiny = EndIndexes(parts, {{0.031f, 0.501f}, {0.031f, 0.498f}});
    EXPECT_EQ(tiny[1], tiny[0] + 1);
    const std::vector<std::vector<TGPPointF>> top = {
        {{0.436f, 0.087f}, {0.45f, 0.085f}, {0.465f, 0.084f}, {0.48f, 0.084f}},
        {{0.48f, 0.084f}, {0.486f, 0.056f}, {0.493f, 0.028f}, {0.501f, 0}},
        {{0.501f, 0}, {0.508f, 0.028f}, {0.514f, 0.056f}, {0.521f, 0.084f}},
    };
    for (size_t i = 0; i < top.size(); ++i)
        for (size_t k = 0; k < 4; ++k)
            ExpectPoint(parts[59 + i].Points[k], top[i][k].X, top[i][k].Y);
}

} // namespace
} // namespace opv
