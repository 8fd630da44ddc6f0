// The question mark and the clouds with snow, rain and lightning: each kind against its drawing,
// the filled area at the drawing's probe points, the one cloud at three heights, and the weather
// pieces as moved copies resting on the bottom edge.
#include "shapes/catalogue/WeatherShapes.h"

#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace opv {
namespace {

using test::multi::Clockwise;
using test::multi::FillCase;
using test::multi::MultiKindRow;
using test::multi::OutlineRow;
using test::multi::PlainParts;

class WeatherKindTest : public test::CatalogueRowTest<MultiKindRow>
{
};

TEST_P(WeatherKindTest, OutlinesAsDrawn)
{
    test::multi::ExpectAsTabled(GetParam());
}

OutlineRow CloudRow(double Base)
{
    return OutlineRow {14, 1, 1.000, Base, Clockwise, 0, 0, 1, Base};
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    WeatherKindTest,
    ::testing::Values(MultiKindRow {esfFragezeichen,
                                    {{19, 6, 1.000, 0.222, Clockwise, 0, 0, 1, 0.667},
                                     {8, 0, 0.667, 0.889, Clockwise, 0.333, 0.778, 0.667, 1.000}},
                                    0,
                                    0,
                                    0,
                                    0,
                                    false},
                      MultiKindRow {esfWolkeSchnee,
                                    {CloudRow(0.516),
                                     {15, 15, 0.653, 0.722, Clockwise, 0.531, 0.636, 0.653, 0.811},
                                     {15, 15, 0.400, 0.722, Clockwise, 0.277, 0.636, 0.400, 0.811},
                                     {15, 15, 0.520, 0.911, Clockwise, 0.398, 0.825, 0.520, 1.000},
                                     {15, 15, 0.267, 0.911, Clockwise, 0.144, 0.825, 0.267, 1.000}},
                                    0.170,
                                    0.180,
                                    0.640,
                                    0.334,
                                    true},
                      MultiKindRow {esfWolkeRegen,
                                    {CloudRow(0.525),
                                     {4, 0, 0.631, 0.644, Clockwise, 0.554, 0.644, 0.631, 0.806},
                                     {5, 0, 0.376, 0.644, Clockwise, 0.299, 0.644, 0.376, 0.806},
                                     {4, 0, 0.498, 0.838, Clockwise, 0.420, 0.838, 0.498, 1.000},
                                     {5, 0, 0.242, 0.838, Clockwise, 0.166, 0.838, 0.242, 1.000}},
                                    0.170,
                                    0.180,
                                    0.640,
                                    0.334,
                                    true},
                      // The text rectangle reaches below this cloud's base.
                      MultiKindRow {esfWolkeBlitz,
                                    {CloudRow(0.488),
                                     {7, 7, 0.573, 0.718, Clockwise, 0.350, 0.566, 0.573, 1.000}},
                                    0.170,
                                    0.180,
                                    0.640,
                                    0.334,
                                    true}));

class WeatherFillTest : public test::CatalogueRowTest<FillCase>
{
};

TEST_P(WeatherFillTest, EvenOddFillAtTheProbePoints)
{
    test::multi::ExpectFill(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         WeatherFillTest,
                         ::testing::Values(FillCase {esfFragezeichen, 0.500, 0.889, true},
                                           FillCase {esfFragezeichen, 0.500, 0.500, true},
                                           FillCase {esfFragezeichen, 0.500, 0.700, false},
                                           FillCase {esfFragezeichen, 0.500, 0.200, false},
                                           FillCase {esfWolkeSchnee, 0.500, 0.600, false},
                                           FillCase {esfWolkeSchnee, 0.590, 0.720, true},
                                           FillCase {esfWolkeSchnee, 0.336, 0.720, true},
                                           FillCase {esfWolkeSchnee, 0.460, 0.910, true},
                                           FillCase {esfWolkeSchnee, 0.205, 0.910, true},
                                           FillCase {esfWolkeSchnee, 0.500, 0.300, true},
                                           FillCase {esfWolkeRegen, 0.590, 0.760, true},
                                           FillCase {esfWolkeRegen, 0.500, 0.600, false},
                                           FillCase {esfWolkeBlitz, 0.450, 0.700, true},
                                           FillCase {esfWolkeBlitz, 0.500, 0.520, false}));

class WeatherTest : public test::CatalogueTest
{
};

// The three clouds share every X; their Y values are those of the cloud over snow scaled to
// their base, to within 0.0012. The text rectangle stays where it is whatever the height.
TEST_F(WeatherTest, OneCloudAtThreeHeights)
{
    const auto snow = PlainParts(*TGPExtPolygons(esfWolkeSchnee).Polygon(0));
    struct Height
    {
        int32_t Kind;
        double Base;
        double TextBelowBase;
    };
    for (const Height &h :
         {Height {esfWolkeSchnee, 0.516, 0.002}, Height {esfWolkeRegen, 0.525, 0.011},
          Height {esfWolkeBlitz, 0.488, -0.026}}) {
        SCOPED_TRACE(h.Kind);
        const TGPExtPolygons shape(h.Kind);
        const auto cloud = PlainParts(*shape.Polygon(0));
        ASSERT_EQ(cloud.size(), snow.size());
        for (size_t i = 0; i < cloud.size(); ++i)
            for (size_t k = 0; k < cloud[i].Points.size(); ++k) {
                EXPECT_EQ(cloud[i].Points[k].X, snow[i].Points[k].X);
                EXPECT_NEAR(cloud[i].Points[k].Y, snow[i].Points[k].Y * h.Base / 0.516, 0.0012);
            }
        // The highest puff touches the top edge in all three.
        EXPECT_EQ(cloud[5].Points.back().Y, 0.0f);
        const TGPRectF text = shape.Polygon(0)->InnerRect();
        EXPECT_NEAR(h.Base - (text.Y + text.Height), h.TextBelowBase, 1e-6);
    }
}

// Flakes 2 to 4 are flake 1 moved, drops 3 and 4 are drops 1 and 2 moved, each to within 0.001;
// the lower row, the drops' points and the bolt's tip stand on the bottom edge.
TEST_F(WeatherTest, WeatherPiecesAreMovedCopies)
{
    struct Moved
    {
        int32_t Kind;
        int32_t Copy, Source;
        double DX, DY;
    };
    for (const Moved &m :
         {Moved {esfWolkeSchnee, 3, 2, -0.253, 0}, Moved {esfWolkeSchnee, 4, 2, -0.133, 0.189},
          Moved {esfWolkeSchnee, 5, 2, -0.386, 0.189}, Moved {esfWolkeRegen, 4, 2, -0.133, 0.194},
          Moved {esfWolkeRegen, 5, 3, -0.134, 0.194}}) {
        SCOPED_TRACE(testing::Message() << "kind " << m.Kind << ", outline " << m.Copy);
        const TGPExtPolygons shape(m.Kind);
        const auto copy = PlainParts(*shape.Polygon(m.Copy - 1));
        const auto source = PlainParts(*shape.Polygon(m.Source - 1));
        ASSERT_EQ(copy.size(), source.size());
        for (size_t i = 0; i < copy.size(); ++i)
            for (size_t k = 0; k < copy[i].Points.size(); ++k)
                test::ExpectPoint(copy[i].Points[k], source[i].Points[k].X + m.DX,
                                  source[i].Points[k].Y + m.DY, 0.0011);
    }
    // Each drop: the lowest point (-0.043, +0.162) and the leftmost (-0.077, +0.114) from its
    // point.
    const TGPExtPolygons rain(esfWolkeRegen);
    for (int32_t drop = 1; drop <= 4; ++drop) {
        SCOPED_TRACE(drop);
        const TGPExtPolygon &outline = *rain.Polygon(drop);
        const TGPPointF point = outline.Part(0)->Ps();
        EXPECT_TRUE(test::outlines::HasEndPoint(outline, point.X - 0.043, point.Y + 0.162, 0.0011));
        EXPECT_TRUE(test::outlines::HasEndPoint(outline, point.X - 0.077, point.Y + 0.114, 0.0011));
    }
    for (const auto &[kind, outline] :
         {std::pair {esfWolkeSchnee, 3}, std::pair {esfWolkeSchnee, 4},
          std::pair {esfWolkeRegen, 3}, std::pair {esfWolkeRegen, 4},
          std::pair {esfWolkeBlitz, 1}}) {
        const TGPRectF box = test::multi::PointBox(*TGPExtPolygons(kind).Polygon(outline));
        EXPECT_EQ(box.Y + box.Height, 1.0f) << "kind " << kind << ", outline " << outline + 1;
    }
}

// The question mark's hook follows two ellipses about (0.5, 0.222), its dot the inner one moved
// down by 0.667.
TEST_F(WeatherTest, QuestionMarkFollowsItsEllipses)
{
    const TGPExtPolygons mark(esfFragezeichen);
    const auto hook = PlainParts(*mark.Polygon(0));
    // The largest distance of the parts First to Last (from 1) from the ellipse, measured to its
    // point in the same direction from the centre.
    auto farthest = [&](size_t First, size_t Last, double CX, double CY, double RX, double RY) {
        double most = 0;
        for (size_t i = First; i <= Last; ++i)
            for (const TGPPointF &p : test::multi::Along(hook[i - 1])) {
                const double t = std::atan2((p.Y - CY) / RY, (p.X - CX) / RX);
                most = std::max(
                    most, std::hypot(p.X - CX - RX * std::cos(t), p.Y - CY - RY * std::sin(t)));
            }
        return most;
    };
    EXPECT_LT(farthest(16, 19, 0.5, 0.222, 0.5, 0.222), 0.005);
    EXPECT_LT(farthest(9, 12, 0.5, 0.222, 0.167, 0.111), 0.002);
    EXPECT_LT(test::multi::FarthestFromEllipse(*mark.Polygon(1), 0.5, 0.889, 0.167, 0.111), 0.002);
    const auto dot = PlainParts(*mark.Polygon(1));
    for (size_t i = 0; i < 4; ++i)
        for (size_t k = 0; k < 4; ++k) {
            // The dot's lower half is the inner edge's upper half, mirrored across Y 0.5555.
            const TGPPointF p = hook[8 + i].Points[k];
            test::ExpectPoint(dot[i].Points[k], p.X, 1.111 - p.Y, 0.0011);
        }
}

} // namespace
} // namespace opv
