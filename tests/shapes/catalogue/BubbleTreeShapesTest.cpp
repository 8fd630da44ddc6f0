// The two thought bubbles and the tree: each kind against its drawing, the filled area at the
// drawing's probe points, the bubble trailing to the left against the one trailing to the right
// through the mirror order written here, and the control points the catalogue chose for the body
// and the silhouette.
#include "shapes/catalogue/BubbleTreeShapes.h"

#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <vector>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::PlainPart;
using test::multi::PlainParts;

class BubbleTreeKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(BubbleTreeKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

// The text rectangles lie in the body and across the crown, though they belong to the small oval
// and the left gap.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    BubbleTreeKindTest,
    ::testing::Values(MultiKindRow {esfSprechBlase03,
                                    {{8, 0, 1.000, 0.937, Clockwise, 0.848, 0.874, 1.000, 1.000},
                                     {61, 0, 0.994, 0.303, Clockwise, 0, 0, 0.994, 0.899}},
                                    0.100,
                                    0.130,
                                    0.800,
                                    0.570,
                                    true},
                      MultiKindRow {esfSprechBlase04,
                                    {{61, 0, 1.000, 0.411, Clockwise, 0.006, 0, 1, 0.899},
                                     {8, 0, 0.152, 0.937, Clockwise, 0, 0.874, 0.152, 1.000}},
                                    0.100,
                                    0.130,
                                    0.800,
                                    0.570,
                                    true},
                      MultiKindRow {
                          esfBaum02,
                          {{9, 7, 0.456, 0.562, Anticlockwise, 0.285, 0.546, 0.456, 0.694},
                           {10, 8, 0.729, 0.578, Anticlockwise, 0.571, 0.486, 0.729, 0.647},
                           {83, 15, 0.884, 0.340, Clockwise, 0, 0, 1, 1}},
                          0.180,
                          0.260,
                          0.690,
                          0.210,
                          true}));

class BubbleTreeFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(BubbleTreeFillTest, EvenOddFillAtTheProbePoints)
{
    test::multi::ExpectFill(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         BubbleTreeFillTest,
                         ::testing::Values(FillCase {esfSprechBlase03, 0.924, 0.937, true},
                                           FillCase {esfSprechBlase03, 0.500, 0.400, true},
                                           FillCase {esfSprechBlase03, 0.817, 0.850, true},
                                           FillCase {esfSprechBlase03, 0.050, 0.900, false},
                                           FillCase {esfSprechBlase04, 0.076, 0.937, true},
                                           FillCase {esfSprechBlase04, 0.183, 0.850, true},
                                           FillCase {esfSprechBlase04, 0.950, 0.900, false},
                                           FillCase {esfBaum02, 0.400, 0.620, false},
                                           FillCase {esfBaum02, 0.650, 0.560, false},
                                           FillCase {esfBaum02, 0.500, 0.800, true},
                                           FillCase {esfBaum02, 0.500, 0.300, true},
                                           FillCase {esfBaum02, 0.200, 0.900, false}));

class BubbleTreeTest : public test::CatalogueTest
{
};

// The bubble trailing to the left is the other's mirror image: its body takes the other's body
// parts 30, 29, ..., 1, 61, ..., 31 and its oval the other's oval parts 4, 3, 2, 1, 8, 7, 6, 5,
// each part run backward with its control points swapped. Three control points of the body lie
// exactly 0.001 beside the image.
TEST_F(BubbleTreeTest, BubbleTrailingLeftMirrorsTheOther)
{
    const TGPExtPolygons right(esfSprechBlase03), left(esfSprechBlase04);
    std::vector<int32_t> bodyOrder;
    for (int32_t n = 30; n >= 1; --n)
        bodyOrder.push_back(n);
    for (int32_t n = 61; n >= 31; --n)
        bodyOrder.push_back(n);
    struct Mirror
    {
        int32_t Outline, Source;
        std::vector<int32_t> Order;
    };
    for (const Mirror &m : {Mirror {1, 2, bodyOrder}, Mirror {2, 1, {4, 3, 2, 1, 8, 7, 6, 5}}}) {
        SCOPED_TRACE(m.Outline);
        const auto image = PlainParts(*left.Polygon(m.Outline - 1));
        const auto source = PlainParts(*right.Polygon(m.Source - 1));
        ASSERT_EQ(image.size(), m.Order.size());
        for (size_t j = 0; j < image.size(); ++j) {
            const auto &from = source[size_t(m.Order[j] - 1)].Points;
            for (size_t k = 0; k < 4; ++k) {
                double shift = 0;
                if (m.Outline == 1 && ((j + 1 == 8 && k == 1) || (j + 1 == 15 && k == 2)))
                    shift = 0.001;
                if (m.Outline == 1 && j + 1 == 39 && k == 2)
                    shift = -0.001;
                const TGPPointF p = from[3 - k];
                EXPECT_NEAR(image[j].Points[k].X, 1 - double(p.X) + shift, 2e-6)
                    << "part " << j + 1 << ", point " << k;
                EXPECT_EQ(image[j].Points[k].Y, p.Y) << "part " << j + 1 << ", point " << k;
            }
        }
    }
}

// The small oval lies apart from the body, its nearest point by the lobe; it follows its ellipse.
TEST_F(BubbleTreeTest, SmallOvalLiesApartFromTheBody)
{
    for (int32_t kind : {esfSprechBlase03, esfSprechBlase04}) {
        const TGPExtPolygons bubble(kind);
        const int32_t oval = kind == esfSprechBlase03 ? 0 : 1;
        EXPECT_NEAR(test::multi::OutlineDistance(*bubble.Polygon(0), *bubble.Polygon(1)), 0.008,
                    0.004);
        EXPECT_LT(test::multi::FarthestFromEllipse(*bubble.Polygon(oval),
                                                   kind == esfSprechBlase03 ? 0.924 : 0.076, 0.937,
                                                   0.076, 0.063),
                  0.002);
    }
}

// ---- Control points chosen through on-curve points ----

// Each cubic stays in the rectangle of its ends; within a row of the drawing the parts join under
// 20 degrees, at the rows' ends they meet at an angle.
TEST_F(BubbleTreeTest, BodyAndSilhouetteJoinAsDrawn)
{
    const auto body = PlainParts(*TGPExtPolygons(esfSprechBlase03).Polygon(1));
    const std::vector<TGPPointF> scallops {
        {0.971f, 0.408f}, {0.924f, 0.567f}, {0.879f, 0.665f}, {0.709f, 0.771f}, {0.626f, 0.767f},
        {0.516f, 0.773f}, {0.419f, 0.772f}, {0.299f, 0.741f}, {0.188f, 0.680f}, {0.099f, 0.601f},
        {0.054f, 0.489f}, {0.052f, 0.331f}, {0.110f, 0.183f}, {0.201f, 0.107f}, {0.274f, 0.083f},
        {0.389f, 0.051f}, {0.492f, 0.041f}, {0.611f, 0.051f}, {0.724f, 0.082f}, {0.833f, 0.140f},
        {0.923f, 0.240f}};
    size_t offending = 0;
    EXPECT_TRUE(test::multi::ControlPointsWithinEnds(body, offending)) << "part " << offending + 1;
    test::multi::ExpectSmoothButAtCorners(body, scallops, 20, true);

    const auto tree = PlainParts(*TGPExtPolygons(esfBaum02).Polygon(2));
    const std::vector<TGPPointF> rowEnds {
        {0.884f, 0.340f}, {0.898f, 0.492f}, {0.935f, 0.504f}, {0.747f, 0.615f},
        {0.624f, 0.959f}, {0.419f, 0.961f}, {0.441f, 0.746f}, {0.244f, 0.669f},
        {0.175f, 0.471f}, {0.175f, 0.381f}, {0.219f, 0.257f}, {0.278f, 0.208f},
        {0.300f, 0.105f}, {0.404f, 0.070f}, {0.690f, 0.120f}, {0.822f, 0.213f}};
    EXPECT_TRUE(test::multi::ControlPointsWithinEnds(tree, offending)) << "part " << offending + 1;
    test::multi::ExpectSmoothButAtCorners(tree, rowEnds, 20, true);
    // The foot: ten straight parts, the bottom edge part 26 along Y = 1.
    for (size_t part = 22; part <= 31; ++part)
        EXPECT_EQ(tree[part - 1].Type, pptLine) << "part " << part;
    ExpectPoint(tree[25].Points.front(), 0.910, 1.000);
    ExpectPoint(tree[25].Points.back(), 0.113, 1.000);
    for (size_t part : {5u, 34u, 47u, 56u, 65u})
        EXPECT_EQ(tree[part - 1].Type, pptLine) << "part " << part;
}

} // namespace
} // namespace opv
