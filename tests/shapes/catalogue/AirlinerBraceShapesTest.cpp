// The airliners, the diamond, the braces, the rounded and dented arrows and the heart: every kind
// against its table row, the members given by the ends of their parts through those ends with
// smooth joins but at the named corners, and the mirrored members against their source.
#include "shapes/catalogue/AirlinerBraceShapes.h"

#include "SingleOutlineRows.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using test::rows::SingleOutlineRow;
using namespace test::rows;

class AirlinerBraceKindTest : public test::CatalogueRowTest<SingleOutlineRow>
{
};

TEST_P(AirlinerBraceKindTest, OutlineAsItsRowGivesIt)
{
    ExpectRow(GetParam());
}

TEST_P(AirlinerBraceKindTest, ValuesChangeNothing)
{
    test::outlines::ExpectValuesChangeNothing(GetParam().Kind);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Catalogue, AirlinerBraceKindTest, ::testing::Values(
SingleOutlineRow {esfFlugzeug2R, 28, 35, 0.451, 0.683, true, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfFlugzeug2L, 28, 35, 0.549, 0.683, false, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfKaro, 4, 8, 0.485, 0, true, edkNone, {}, {}, {}, {}, 0.193, 0.377, 0.613, 0.245},
SingleOutlineRow {esfGeschwKlammerL, 10, 18, 0.001, 0.509, true, edkNone, {}, {}, {}, {}, 0.257, 0, 0.308, 1},
SingleOutlineRow {esfGeschwKlammerR, 10, 22, 1, 0.509, true, edkNone, {}, {}, {}, {}, 0.458, 0, 0.284, 1},
SingleOutlineRow {esfRunderPfeilO, 8, 16, 0.362, 0.364, false, edkNone, {}, {}, {}, {}, 0.363, 0.08, 0.275, 0.844},
SingleOutlineRow {esfRunderPfeilR, 8, 16, 0.636, 0.638, true, edkNone, {}, {}, {}, {}, 0.057, 0.356, 0.86, 0.289},
SingleOutlineRow {esfRunderPfeilU, 8, 16, 0.362, 0.636, true, edkNone, {}, {}, {}, {}, 0.359, 0.058, 0.279, 0.871},
SingleOutlineRow {esfRunderPfeilL, 8, 16, 0.364, 0.362, true, edkNone, {}, {}, {}, {}, 0.073, 0.356, 0.869, 0.289},
SingleOutlineRow {esfGedellterPfeilO, 8, 4, 0.492, 0, false, edkNone, {}, {}, {}, {}, 0.184, 0.408, 0.632, 0.592},
SingleOutlineRow {esfGedellterPfeilR, 8, 4, 1, 0.508, true, edkNone, {}, {}, {}, {}, 0, 0.18, 0.6, 0.639},
SingleOutlineRow {esfGedellterPfeilU, 8, 4, 0.492, 1, true, edkNone, {}, {}, {}, {}, 0.183, 0, 0.636, 0.617},
SingleOutlineRow {esfGedellterPfeilL, 8, 4, 0, 0.492, true, edkNone, {}, {}, {}, {}, 0.395, 0.18, 0.605, 0.641},
SingleOutlineRow {esfHerz, 0, 12, 0.499, 0.193, true, edkNone, {}, {}, {}, {}, 0.061, 0.172, 0.878, 0.441}));
// clang-format on

// A member given by the ends of its parts: its parts end there, in order, and it is smooth at every
// join but the named corners (where a support point lies too close to its end to carry a
// direction after rounding to three decimals, the join is not judged).
struct EndsRow
{
    int32_t Kind;
    std::vector<TGPPointF> Ends;
    std::vector<TGPPointF> Corners;
};

std::ostream &operator<<(std::ostream &out, const EndsRow &row)
{
    return out << "kind " << row.Kind;
}

class EndsKindTest : public test::CatalogueRowTest<EndsRow>
{
};

TEST_P(EndsKindTest, PartsEndAtTheGivenPointsAndJoinSmoothlyButAtCorners)
{
    const EndsRow &row = GetParam();
    const std::vector<PlainPart> parts = KindParts(row.Kind);
    ASSERT_EQ(parts.size(), row.Ends.size());
    for (size_t i = 0; i < parts.size(); ++i)
        ExpectPoint(parts[i].Points.back(), row.Ends[i].X, row.Ends[i].Y);
    std::vector<size_t> corners;
    for (int32_t end : EndIndexes(parts, row.Corners)) {
        ASSERT_GE(end, 0);
        corners.push_back((size_t(end) + 1) % parts.size());
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (std::find(corners.begin(), corners.end(), i) != corners.end()
            || LegAt(parts, i) < 0.005)
            continue;
        EXPECT_LT(TurnAt(parts, i), 6) << "join before part " << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Catalogue, EndsKindTest, ::testing::Values(
    EndsRow {esfFlugzeug2R,
             {{0.467f, 0.593f}, {0.469f, 0.584f}, {0.47f, 0.577f}, {0.376f, 0.545f}, {0.171f, 0.529f},
              {0.078f, 0.667f}, {0, 0.68f}, {0.055f, 0.512f}, {0.029f, 0.507f}, {0.018f, 0.5f},
              {0.029f, 0.493f}, {0.055f, 0.488f}, {0, 0.319f}, {0.078f, 0.333f}, {0.171f, 0.471f},
              {0.376f, 0.455f}, {0.47f, 0.421f}, {0.467f, 0.406f}, {0.451f, 0.317f}, {0.325f, 0},
              {0.39f, 0.008f}, {0.425f, 0.039f}, {0.482f, 0.12f}, {0.557f, 0.125f}, {0.573f, 0.129f},
              {0.578f, 0.139f}, {0.578f, 0.153f}, {0.559f, 0.167f}, {0.556f, 0.167f}, {0.519f, 0.175f},
              {0.583f, 0.26f}, {0.658f, 0.264f}, {0.674f, 0.269f}, {0.679f, 0.278f}, {0.679f, 0.292f},
              {0.659f, 0.306f}, {0.658f, 0.307f}, {0.619f, 0.313f}, {0.717f, 0.447f}, {0.924f, 0.466f},
              {1, 0.5f}, {0.925f, 0.534f}, {0.717f, 0.552f}, {0.619f, 0.686f}, {0.658f, 0.693f},
              {0.675f, 0.699f}, {0.679f, 0.709f}, {0.679f, 0.721f}, {0.674f, 0.732f}, {0.658f, 0.736f},
              {0.583f, 0.739f}, {0.519f, 0.825f}, {0.556f, 0.832f}, {0.559f, 0.833f}, {0.578f, 0.847f},
              {0.578f, 0.86f}, {0.573f, 0.871f}, {0.556f, 0.875f}, {0.482f, 0.879f}, {0.425f, 0.96f},
              {0.39f, 0.992f}, {0.325f, 1}, {0.451f, 0.683f}},
             // The tail, the wing tips and roots, where the engines leave and rejoin the leading
             // edges, and the bends of the trailing edges.
             {{0.171f, 0.529f}, {0.055f, 0.512f}, {0.055f, 0.488f}, {0.171f, 0.471f}, {0.078f, 0.667f},
              {0, 0.68f}, {0, 0.319f}, {0.078f, 0.333f}, {0.325f, 0}, {0.325f, 1}, {0.717f, 0.447f},
              {0.717f, 0.552f}, {0.482f, 0.12f}, {0.519f, 0.175f}, {0.583f, 0.26f}, {0.619f, 0.313f},
              {0.619f, 0.686f}, {0.583f, 0.739f}, {0.519f, 0.825f}, {0.482f, 0.879f}, {0.451f, 0.317f},
              {0.451f, 0.683f}, {0.467f, 0.593f}, {0.467f, 0.406f}}},
    EndsRow {esfGeschwKlammerL,
             {{0, 0.49f}, {0.202f, 0.442f}, {0.259f, 0.286f}, {0.259f, 0.201f}, {0.315f, 0.037f},
              {0.51f, 0}, {0.553f, 0}, {0.999f, 0}, {0.999f, 0.029f}, {0.808f, 0.054f}, {0.76f, 0.181f},
              {0.76f, 0.288f}, {0.704f, 0.448f}, {0.504f, 0.5f}, {0.705f, 0.552f}, {0.76f, 0.711f},
              {0.76f, 0.818f}, {0.809f, 0.945f}, {0.999f, 0.97f}, {1, 1}, {0.553f, 1}, {0.522f, 0.999f},
              {0.502f, 0.999f}, {0.314f, 0.961f}, {0.259f, 0.799f}, {0.259f, 0.713f}, {0.202f, 0.557f},
              {0.001f, 0.509f}},
             {{0.001f, 0.509f}, {0, 0.49f}, {0.999f, 0}, {0.999f, 0.029f}, {0.999f, 0.97f}, {1, 1},
              {0.504f, 0.5f}}},
    EndsRow {esfGeschwKlammerR,
             {{0.798f, 0.557f}, {0.742f, 0.713f}, {0.742f, 0.84f}, {0.683f, 0.963f}, {0.488f, 0.999f},
              {0.481f, 0.999f}, {0.447f, 1}, {0, 1}, {0, 0.97f}, {0.189f, 0.945f}, {0.237f, 0.852f},
              {0.238f, 0.836f}, {0.239f, 0.818f}, {0.239f, 0.711f}, {0.295f, 0.552f}, {0.496f, 0.5f},
              {0.295f, 0.448f}, {0.239f, 0.288f}, {0.239f, 0.181f}, {0.238f, 0.163f}, {0.237f, 0.137f},
              {0.187f, 0.054f}, {0, 0.029f}, {0, 0}, {0.498f, 0}, {0.684f, 0.037f}, {0.742f, 0.157f},
              {0.742f, 0.201f}, {0.742f, 0.286f}, {0.799f, 0.442f}, {1, 0.49f}, {1, 0.509f}},
             {{1, 0.509f}, {1, 0.49f}, {0, 1}, {0, 0.97f}, {0, 0.029f}, {0, 0}, {0.496f, 0.5f}}},
    EndsRow {esfRunderPfeilO,
             {{0.357f, 0.877f}, {0.357f, 0.88f}, {0.393f, 0.969f}, {0.5f, 1}, {0.606f, 0.969f},
              {0.643f, 0.88f}, {0.643f, 0.877f}, {0.638f, 0.364f}, {0.739f, 0.444f}, {0.796f, 0.475f},
              {0.854f, 0.486f}, {0.955f, 0.453f}, {1, 0.379f}, {0.985f, 0.332f}, {0.933f, 0.288f},
              {0.5f, 0}, {0.065f, 0.288f}, {0.015f, 0.332f}, {0, 0.379f}, {0.045f, 0.453f},
              {0.146f, 0.486f}, {0.203f, 0.475f}, {0.259f, 0.444f}, {0.362f, 0.364f}},
             {{0.5f, 0}, {0.638f, 0.364f}, {0.362f, 0.364f}}}));
// clang-format on

// The mirrored members are their source mapped point for point in the source's order.
struct MirrorRow
{
    int32_t Kind;
    int32_t Source;
    TGPPointF (*Map)(const TGPPointF &);
};

std::ostream &operator<<(std::ostream &out, const MirrorRow &row)
{
    return out << "kind " << row.Kind;
}

class MirroredKindTest : public test::CatalogueRowTest<MirrorRow>
{
};

TEST_P(MirroredKindTest, IsItsSourceMirroredPartForPart)
{
    const MirrorRow &row = GetParam();
    test::outlines::ExpectDerived(row.Kind, row.Source, row.Map, false, 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    MirroredKindTest,
    ::testing::Values(MirrorRow {esfFlugzeug2L, esfFlugzeug2R, test::outlines::MirroredLeftRight},
                      MirrorRow {esfRunderPfeilR, esfRunderPfeilO, MirroredRising},
                      MirrorRow {esfRunderPfeilU, esfRunderPfeilO, MirroredTopBottom},
                      MirrorRow {esfRunderPfeilL, esfRunderPfeilO, MirroredFalling},
                      MirrorRow {esfGedellterPfeilR, esfGedellterPfeilO, MirroredRising},
                      MirrorRow {esfGedellterPfeilU, esfGedellterPfeilO, MirroredTopBottom},
                      MirrorRow {esfGedellterPfeilL, esfGedellterPfeilO, MirroredFalling}));

class AirlinerBraceShapesTest : public test::CatalogueTest
{
};

// The closing brace is drawn on its own: close to the opening one mirrored, but with more parts,
// starting at its point and running down first.
TEST_F(AirlinerBraceShapesTest, ClosingBraceIsDrawnOnItsOwn)
{
    const std::vector<PlainPart> opening = KindParts(esfGeschwKlammerL);
    const std::vector<PlainPart> closing = KindParts(esfGeschwKlammerR);
    EXPECT_EQ(opening.size(), 28u);
    EXPECT_EQ(closing.size(), 32u);
    EXPECT_LT(opening[0].Points.back().Y, opening[0].Points.front().Y);
    EXPECT_GT(closing[0].Points.back().Y, closing[0].Points.front().Y);
    const std::vector<PlainPart> mirrored
        = test::outlines::MappedParts(opening, test::outlines::MirroredLeftRight, true, 0);
    EXPECT_LT(CurveDistance(closing, mirrored), 0.012);
}

// Each half of the airliner and of each brace is the other mirrored about the middle to within a
// few thousandths; the rounded arrow is its own mirror image about x = 0.5.
TEST_F(AirlinerBraceShapesTest, HalvesMirrorEachOther)
{
    for (int32_t kind : {esfFlugzeug2R, esfGeschwKlammerL, esfGeschwKlammerR}) {
        SCOPED_TRACE(kind);
        const std::vector<PlainPart> parts = KindParts(kind);
        EXPECT_LT(
            CurveDistance(parts, test::outlines::MappedParts(parts, MirroredTopBottom, false, 0)),
            0.008);
    }
    const std::vector<PlainPart> arrow = KindParts(esfRunderPfeilO);
    EXPECT_LT(
        CurveDistance(
            arrow, test::outlines::MappedParts(arrow, test::outlines::MirroredLeftRight, false, 0)),
        0.004);
}

} // namespace
} // namespace opv
