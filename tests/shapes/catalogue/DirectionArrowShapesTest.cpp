// The cross pattee and the eight-direction arrows against their table: one row per kind, the
// outlines given in full point for point, each turned or mirrored member against its source under
// the test's own map, and the two bold diagonals that point against their names.
#include "shapes/catalogue/DirectionArrowShapes.h"

#include "KindTableChecks.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;
namespace outlines = test::outlines;

class ArrowKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

TEST_P(ArrowKindTest, BuildsItsRow)
{
    ExpectKindTableRow(GetParam());
}

// Every member keeps the whole square for its text and spans it exactly, support points included.
INSTANTIATE_TEST_SUITE_P(Catalogue,
                         ArrowKindTest,
                         ::testing::Values(Row(esfKreuz2, 12, 8, 0.854, 0),
                                           Row(esfPfeil02O, 9, 0, 0.5, 0),
                                           Row(esfPfeil02OR, 9, 0, 1, 0.841),
                                           Row(esfPfeil02R, 9, 0, 0.554, 1),
                                           Row(esfPfeil02UR, 9, 0, 0.158, 1),
                                           Row(esfPfeil02U, 9, 0, 0.5, 1),
                                           Row(esfPfeil02UL, 9, 0, 0, 1),
                                           Row(esfPfeil02L, 9, 0, 0, 0.5),
                                           Row(esfPfeil02OL, 9, 0, 0, 0),
                                           Row(esfPfeil03O, 9, 0, 0.5, 0),
                                           Row(esfPfeil03OR, 9, 0, 0.274, 1),
                                           Row(esfPfeil03R, 9, 0, 0.598, 1),
                                           Row(esfPfeil03UR, 9, 0, 1, 0.726),
                                           Row(esfPfeil03U, 9, 0, 0.5, 1),
                                           Row(esfPfeil03UL, 9, 0, 0, 1),
                                           Row(esfPfeil03L, 9, 0, 0, 0.5),
                                           Row(esfPfeil03OL, 9, 0, 0, 0)),
                         [](const auto &info) { return std::to_string(info.param.Kind); });

class ArrowWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

TEST_P(ArrowWrittenTest, PartForPartAsWritten)
{
    ExpectWrittenCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    ArrowWrittenTest,
    ::testing::Values(
        WrittenCase {
            esfKreuz2,
            "start (0.854, 0); L (0.854, 0.033); C (0.662, 0.107) (0.556, 0.251) (0.534, 0.466); "
            "C (0.749, 0.444) (0.893, 0.338) (0.967, 0.146); L (1, 0.146); L (1, 0.854); "
            "L (0.967, 0.854); C (0.891, 0.663) (0.747, 0.556) (0.534, 0.534); "
            "C (0.556, 0.748) (0.662, 0.892) (0.854, 0.966); L (0.854, 1); L (0.146, 1); "
            "L (0.146, 0.966); C (0.338, 0.893) (0.444, 0.749) (0.466, 0.534); "
            "C (0.251, 0.557) (0.107, 0.663) (0.034, 0.854); L (0, 0.854); L (0, 0.146); "
            "L (0.034, 0.146); C (0.108, 0.338) (0.252, 0.444) (0.466, 0.466); "
            "C (0.444, 0.251) (0.338, 0.106) (0.146, 0.033); L (0.146, 0); L (0.854, 0)"},
        WrittenCase {esfPfeil02O,
                     "start (0.5, 0); L (1, 0.446); L (1, 0.613); L (0.567, 0.227); L (0.567, 1); "
                     "L (0.433, 1); L (0.433, 0.227); L (0, 0.613); L (0, 0.446); L (0.5, 0)"},
        WrittenCase {esfPfeil03O,
                     "start (0.5, 0); L (1, 0.402); L (1, 0.705); L (0.633, 0.41); L (0.633, 1); "
                     "L (0.367, 1); L (0.367, 0.41); L (0, 0.705); L (0, 0.402); L (0.5, 0)"},
        WrittenCase {
            esfPfeil02R,
            "start (0.554, 1); L (0.387, 1); L (0.773, 0.567); L (0, 0.567); L (0, 0.433); "
            "L (0.773, 0.433); L (0.387, 0); L (0.554, 0); L (1, 0.5); L (0.554, 1)",
            WholeOutline, 1e-7},
        WrittenCase {
            esfPfeil02OR,
            "start (1, 0.841); L (0.842, 1); L (0.842, 0.271); L (0.112, 1); L (0, 0.888); "
            "L (0.729, 0.158); L (0, 0.158); L (0.158, 0); L (1, 0); L (1, 0.841)"},
        WrittenCase {
            esfPfeil02UR,
            "start (0.158, 1); L (0, 0.841); L (0.729, 0.841); L (0, 0.112); L (0.112, 0); "
            "L (0.841, 0.729); L (0.842, 0); L (1, 0.158); L (1, 1); L (0.158, 1)"},
        WrittenCase {
            esfPfeil03OR,
            "start (0.274, 1); L (0, 0.726); L (0.533, 0.726); L (0, 0.194); L (0.194, 0); "
            "L (0.726, 0.533); L (0.726, 0); L (1, 0.274); L (1, 1); L (0.274, 1)"},
        WrittenCase {
            esfPfeil03UR,
            "start (1, 0.726); L (0.726, 1); L (0.726, 0.467); L (0.194, 1); L (0, 0.807); "
            "L (0.532, 0.274); L (0, 0.274); L (0.274, 0); L (1, 0); L (1, 0.726)"},
        WrittenCase {esfPfeil02OL,
                     "start (0, 0); L (0.842, 0); L (1, 0.158); L (0.271, 0.158); L (1, 0.888); "
                     "L (0.888, 1); L (0.158, 0.271); L (0.158, 1); L (0, 0.841); L (0, 0)",
                     WholeOutline, 1e-7}));

struct ArrowDerivedCase
{
    int32_t Kind;
    int32_t Source;
    TGPPointF (*Map)(const TGPPointF &);
    bool Reversed;
    int32_t From;
};

class ArrowDerivedTest : public test::CatalogueRowTest<ArrowDerivedCase>
{
};

TEST_P(ArrowDerivedTest, IsItsSourceMapped)
{
    const ArrowDerivedCase &c = GetParam();
    outlines::ExpectDerived(c.Kind, c.Source, c.Map, c.Reversed, c.From, 0);
}

// The right arrows begin one part later than the turned up arrow; the left-hand diagonals are
// the right-hand ones of the same vertical sense mirrored and run backwards from the tip.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    ArrowDerivedTest,
    ::testing::Values(
        ArrowDerivedCase {esfPfeil02R, esfPfeil02O, outlines::TurnedClockwise, false, 1},
        ArrowDerivedCase {esfPfeil02U, esfPfeil02O, outlines::TurnedHalf, false, 0},
        ArrowDerivedCase {esfPfeil02L, esfPfeil02O, outlines::TurnedCounterClockwise, false, 0},
        ArrowDerivedCase {esfPfeil02UL, esfPfeil02UR, outlines::MirroredLeftRight, true, 1},
        ArrowDerivedCase {esfPfeil02OL, esfPfeil02OR, outlines::MirroredLeftRight, true, 1},
        ArrowDerivedCase {esfPfeil03R, esfPfeil03O, outlines::TurnedClockwise, false, 1},
        ArrowDerivedCase {esfPfeil03U, esfPfeil03O, outlines::TurnedHalf, false, 0},
        ArrowDerivedCase {esfPfeil03L, esfPfeil03O, outlines::TurnedCounterClockwise, false, 0},
        ArrowDerivedCase {esfPfeil03UL, esfPfeil03OR, outlines::MirroredLeftRight, true, 1},
        ArrowDerivedCase {esfPfeil03OL, esfPfeil03UR, outlines::MirroredLeftRight, true, 1}),
    [](const auto &info) { return std::to_string(info.param.Kind); });

using ArrowShapesTest = test::CatalogueTest;

// The tip of a diagonal is the corner where two part ends meet the two sides; kinds 246 and 248
// point the other way from their slim namesakes.
TEST_F(ArrowShapesTest, DiagonalTipsAreTheCornersTheTableNames)
{
    struct Tip
    {
        int32_t Kind;
        float X, Y;
    };
    for (const Tip &tip :
         {Tip {esfPfeil02OR, 1, 0}, Tip {esfPfeil02UR, 1, 1}, Tip {esfPfeil02UL, 0, 1},
          Tip {esfPfeil02OL, 0, 0}, Tip {esfPfeil03OR, 1, 1}, Tip {esfPfeil03UR, 1, 0},
          Tip {esfPfeil03UL, 0, 1}, Tip {esfPfeil03OL, 0, 0}}) {
        SCOPED_TRACE(tip.Kind);
        const TGPExtPolygons arrowShape(tip.Kind);
        const TGPExtPolygon &arrow = *arrowShape.Polygon(0);
        EXPECT_EQ(PartsEndingAt(arrow, tip.X, tip.Y).size(), 1u);
        // The opposite corner is cut off by the shaft's end.
        EXPECT_TRUE(PartsEndingAt(arrow, 1 - tip.X, 1 - tip.Y).empty());
    }
}

// Each down-right arrow is its family's up-right arrow turned a quarter clockwise to within 0.001.
TEST_F(ArrowShapesTest, DownRightIsNearlyTheUpRightTurned)
{
    for (auto [downRight, upRight] :
         {std::pair {esfPfeil02UR, esfPfeil02OR}, std::pair {esfPfeil03OR, esfPfeil03UR}}) {
        SCOPED_TRACE(downRight);
        outlines::ExpectDerived(downRight, upRight, outlines::TurnedClockwise, false, 0, 0.0011);
    }
}

// The arms of the cross pattee are quarter turns of one another to within 0.002.
TEST_F(ArrowShapesTest, CrossPatteeArmsAreNearlyQuarterTurns)
{
    const TGPExtPolygons crossShape(esfKreuz2);
    const TGPExtPolygon &cross = *crossShape.Polygon(0);
    // Part 0 is the top arm's right shoulder; each arm is five parts.
    ExpectRunsTurned(cross, 5, 0, 5, 3, 90, 90, 0.0021);
    for (auto [x, y] : {std::pair {0.534, 0.466}, {0.534, 0.534}, {0.466, 0.534}, {0.466, 0.466}})
        EXPECT_EQ(PartsEndingAt(cross, x, y).size(), 1u);
}

} // namespace
} // namespace opv
