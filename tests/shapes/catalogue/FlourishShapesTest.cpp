// The sixteen flourishes: each kind against its row, the variants against their design through
// the orientation maps written here, the control points chosen for the designs (within the ends'
// rectangles, smooth inside a run, corners between runs, the enclosed areas the drawings give)
// and the filled area at the drawings' probe points and their images.
#include "shapes/catalogue/FlourishShapes.h"

#include "MultiOutlineChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace opv {
namespace {

using test::ExpectPoint;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::MultiKindRow;
using test::multi::PlainPart;
using test::multi::PlainParts;

using Map = std::function<TGPPointF(const TGPPointF &)>;

// The orientations: as drawn, mirrored left to right, turned half round, mirrored top to bottom.
Map Orientation(int32_t M)
{
    switch (M) {
    case 1:
        return [](const TGPPointF &p) {
            return TGPPointF {1 - p.X, p.Y};
        };
    case 2:
        return [](const TGPPointF &p) {
            return TGPPointF {1 - p.X, 1 - p.Y};
        };
    case 3:
        return [](const TGPPointF &p) {
            return TGPPointF {p.X, 1 - p.Y};
        };
    default:
        return [](const TGPPointF &p) {
            return p;
        };
    }
}

int32_t DesignOf(int32_t Kind)
{
    return esfSchnoerkel01 + (Kind - esfSchnoerkel01) / 4 * 4;
}

int32_t OrientationOf(int32_t Kind)
{
    return (Kind - esfSchnoerkel01) % 4;
}

// The counter's box in each design: left, top, right, bottom.
TGPRectF CounterBox(int32_t Design)
{
    switch (Design) {
    case esfSchnoerkel01:
        return {0.642f, 0.058f, 0.883f, 0.531f};
    case esfSchnoerkel05:
        return {0.804f, 0.515f, 0.926f, 0.640f};
    case esfSchnoerkel09:
        return {0.640f, 0.084f, 0.847f, 0.449f};
    default:
        return {0.790f, 0.512f, 0.943f, 0.646f};
    }
}

struct Interface
{
    int32_t Kind;
    int32_t Parts1, Straight1;
    double X1, Y1;
    int32_t Parts2, Straight2;
    double X2, Y2;
};

// The row of a kind: the figure fills the square, the counter's box is its design's mapped.
MultiKindRow RowOf(const Interface &I)
{
    const TGPRectF box = CounterBox(DesignOf(I.Kind));
    const Map map = Orientation(OrientationOf(I.Kind));
    const TGPPointF a = map({box.X, box.Y}), b = map({box.Width, box.Height});
    return MultiKindRow {I.Kind,
                         {{I.Parts1, I.Straight1, I.X1, I.Y1, Clockwise, 0, 0, 1, 1},
                          {I.Parts2, I.Straight2, I.X2, I.Y2, Anticlockwise, std::min(a.X, b.X),
                           std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)}},
                         0,
                         0,
                         0,
                         0,
                         false};
}

class FlourishKindTest : public test::CatalogueRowTest<Interface>
{
};

TEST_P(FlourishKindTest, OutlinesAsTabled)
{
    test::multi::ExpectAsTabled(RowOf(GetParam()), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         FlourishKindTest,
                         ::testing::Values(Interface {362, 45, 8, 1.000, 0.000, 6, 2, 0.642, 0.531},
                                           Interface {363, 45, 8, 0.078, 0.000, 6, 2, 0.358, 0.478},
                                           Interface {364, 44, 8, 0.000, 1.000, 6, 2, 0.358, 0.469},
                                           Interface {365, 44, 8, 0.922, 1.000, 6, 2, 0.642, 0.519},
                                           Interface {366, 40, 4, 0.764, 0.686, 6, 0, 0.804, 0.614},
                                           Interface {367, 40, 4, 0.236, 0.686, 6, 0, 0.196, 0.614},
                                           Interface {368, 40, 4, 0.236, 0.314, 6, 0, 0.196, 0.386},
                                           Interface {369, 40, 4, 0.764, 0.314, 6, 0, 0.804, 0.386},
                                           Interface {370, 45, 8, 1.000, 0.000, 4, 1, 0.640, 0.449},
                                           Interface {371, 45, 8, 0.104, 0.000, 4, 1, 0.360, 0.449},
                                           Interface {372, 45, 8, 0.000, 1.000, 4, 1, 0.360, 0.551},
                                           Interface {373, 45, 8, 0.896, 1.000, 4, 1, 0.640, 0.551},
                                           Interface {374, 42, 4, 0.763, 0.659, 6, 0, 0.790, 0.616},
                                           Interface {375, 42, 4, 0.237, 0.659, 6, 0, 0.210, 0.616},
                                           Interface {376, 42, 4, 0.237, 0.341, 6, 0, 0.210, 0.384},
                                           Interface {377, 42, 4, 0.763, 0.341, 6, 0, 0.790,
                                                      0.384}));

// ---- Variants against their design ----

// Design 362 as the upside-down orientations take it: the figure's parts 19 and 20 as the one
// part the drawing gives, part 21 starting where it ends, the counter's point (0.642, 0.478) at
// (0.642, 0.481).
void TurnUpsideDown(std::vector<PlainPart> &Figure, std::vector<PlainPart> &Counter)
{
    const PlainPart single {
        pptBezier4, {{0.595f, 0.683f}, {0.494f, 0.837f}, {0.388f, 0.914f}, {0.278f, 0.914f}}};
    Figure.erase(Figure.begin() + 18, Figure.begin() + 20);
    Figure.insert(Figure.begin() + 18, single);
    Figure[19].Points.front() = single.Points.back();
    Counter[4].Points.back() = {0.642f, 0.481f};
    Counter[5].Points.front() = {0.642f, 0.481f};
}

// The design's parts with every point mapped; for a mirror in one axis the list backward with
// each part run backward, begun one part later where the kind does.
std::vector<PlainPart> Oriented(std::vector<PlainPart> Design, int32_t M, bool OnePartLater)
{
    const Map map = Orientation(M);
    for (PlainPart &part : Design)
        for (TGPPointF &p : part.Points)
            p = map(p);
    if (M == 1 || M == 3) {
        std::reverse(Design.begin(), Design.end());
        for (PlainPart &part : Design)
            std::reverse(part.Points.begin(), part.Points.end());
        if (OnePartLater)
            std::rotate(Design.begin(), Design.begin() + 1, Design.end());
    }
    return Design;
}

void ExpectSameParts(const std::vector<PlainPart> &Actual, const std::vector<PlainPart> &Expected)
{
    ASSERT_EQ(Actual.size(), Expected.size());
    for (size_t i = 0; i < Actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "part " << i + 1);
        ASSERT_EQ(Actual[i].Type, Expected[i].Type);
        for (size_t k = 0; k < Actual[i].Points.size(); ++k)
            ExpectPoint(Actual[i].Points[k], Expected[i].Points[k].X, Expected[i].Points[k].Y,
                        1e-6);
    }
}

class FlourishVariantTest : public test::CatalogueRowTest<int32_t>
{
};

TEST_P(FlourishVariantTest, IsItsDesignInItsOrientation)
{
    const int32_t kind = GetParam();
    const int32_t m = OrientationOf(kind);
    const TGPExtPolygons design(DesignOf(kind));
    std::vector<PlainPart> figure = PlainParts(*design.Polygon(0));
    std::vector<PlainPart> counter = PlainParts(*design.Polygon(1));
    if (DesignOf(kind) == esfSchnoerkel01 && m >= 2)
        TurnUpsideDown(figure, counter);
    const bool figureLater
        = m % 2 == 1 && (DesignOf(kind) == esfSchnoerkel01 || DesignOf(kind) == esfSchnoerkel09);
    const bool counterLater = m % 2 == 1 && DesignOf(kind) == esfSchnoerkel01;
    const TGPExtPolygons shape(kind);
    {
        SCOPED_TRACE("figure");
        ExpectSameParts(PlainParts(*shape.Polygon(0)), Oriented(figure, m, figureLater));
    }
    {
        SCOPED_TRACE("counter");
        ExpectSameParts(PlainParts(*shape.Polygon(1)), Oriented(counter, m, counterLater));
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         FlourishVariantTest,
                         ::testing::Range(int32_t(esfSchnoerkel01), int32_t(esfSchnoerkel16 + 1)));

// Parts the drawing names in the variants, as it gives them.
struct NamedPart
{
    int32_t Kind, Outline, Part;
    std::vector<TGPPointF> Points;
};

class FlourishNamedPartTest : public test::CatalogueRowTest<NamedPart>
{
};

TEST_P(FlourishNamedPartTest, AsTheDrawingNamesIt)
{
    const NamedPart &c = GetParam();
    const TGPExtPolygons shape(c.Kind);
    const TGPExtPolygon &outline = *shape.Polygon(c.Outline - 1);
    const int32_t index = c.Part > 0 ? c.Part - 1 : outline.PartCount() - 1 + c.Part;
    const PlainPart part = PlainParts(outline)[size_t(index)];
    ASSERT_EQ(part.Points.size(), c.Points.size()) << "kind " << c.Kind << " part " << c.Part;
    for (size_t k = 0; k < c.Points.size(); ++k)
        ExpectPoint(part.Points[k], c.Points[k].X, c.Points[k].Y, 5e-4);
}

// Part numbers from 1; 0 and below count from the last part.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    FlourishNamedPartTest,
    ::testing::Values(
        NamedPart {362, 1, 1, {{1.000f, 0.000f}, {1.000f, 0.057f}}},
        NamedPart {362, 1, 0, {{0.922f, 0.000f}, {1.000f, 0.000f}}},
        NamedPart {362, 2, 0, {{0.642f, 0.478f}, {0.642f, 0.531f}}},
        NamedPart {363, 1, -1, {{0.000f, 0.057f}, {0.000f, 0.000f}}},
        NamedPart {363, 1, 0, {{0.000f, 0.000f}, {0.078f, 0.000f}}},
        NamedPart {363, 2, 0, {{0.358f, 0.531f}, {0.358f, 0.478f}}},
        NamedPart {371, 1, -1, {{0.000f, 0.091f}, {0.000f, 0.000f}}},
        NamedPart {371, 1, 0, {{0.000f, 0.000f}, {0.104f, 0.000f}}},
        NamedPart {367, 1, 0, {{0.270f, 0.749f}, {0.236f, 0.686f}}},
        NamedPart {372, 1, 1, {{0.000f, 1.000f}, {0.000f, 0.909f}}},
        NamedPart {373, 1, -1, {{1.000f, 0.909f}, {1.000f, 1.000f}}},
        NamedPart {373, 1, 0, {{1.000f, 1.000f}, {0.896f, 1.000f}}},
        NamedPart {
            364, 1, 19, {{0.405f, 0.317f}, {0.506f, 0.163f}, {0.612f, 0.086f}, {0.722f, 0.086f}}},
        NamedPart {364, 2, 0, {{0.358f, 0.519f}, {0.358f, 0.469f}}},
        NamedPart {
            365, 1, 25, {{0.278f, 0.086f}, {0.388f, 0.086f}, {0.494f, 0.163f}, {0.595f, 0.317f}}},
        NamedPart {365, 2, 0, {{0.642f, 0.469f}, {0.642f, 0.519f}}}));

class FlourishTest : public test::CatalogueTest
{
};

TEST_F(FlourishTest, NamedBeginningsOfTheVariants)
{
    const TGPExtPolygons k363(esfSchnoerkel02);
    const PlainPart first = PlainParts(*k363.Polygon(0)).front();
    EXPECT_EQ(first.Type, pptBezier4);
    ExpectPoint(first.Points.back(), 0.377, 0.285, 5e-4);
    const PlainPart k367 = PlainParts(*TGPExtPolygons(esfSchnoerkel06).Polygon(0)).front();
    ExpectPoint(k367.Points.back(), 0.116, 0.738, 5e-4);
    ExpectPoint(TGPExtPolygons(esfSchnoerkel03).Polygon(0)->Part(19)->Ps(), 0.722, 0.086, 5e-4);
}

// The single part of the upside-down orientations runs within 0.005 of the two it stands for.
TEST_F(FlourishTest, SinglePartFollowsTheTwoItReplaces)
{
    const auto design = PlainParts(*TGPExtPolygons(esfSchnoerkel01).Polygon(0));
    std::vector<TGPPointF> two = test::multi::Along(design[18]);
    const std::vector<TGPPointF> second = test::multi::Along(design[19]);
    two.insert(two.end(), second.begin(), second.end());
    std::vector<TGPPointF> single
        = test::multi::Along(PlainParts(*TGPExtPolygons(esfSchnoerkel03).Polygon(0))[18]);
    for (TGPPointF &p : single)
        p = TGPPointF {1 - p.X, 1 - p.Y};
    EXPECT_LT(test::multi::FarthestFrom(single, two), 0.005);
    EXPECT_LT(test::multi::FarthestFrom(two, single), 0.005);
}

// ---- The designs' chosen control points ----

struct DesignCase
{
    int32_t Kind;
    // The parts (from 1) after which a run ends at a corner.
    std::vector<int32_t> RunEnds;
    double Area;
};

class FlourishDesignTest : public test::CatalogueRowTest<DesignCase>
{
};

// Corners of 50 degrees or more between runs, under 5 inside them; every cubic within the
// rectangle of its ends; the enclosed area the drawing gives; the counter inside and clear.
TEST_P(FlourishDesignTest, ControlPointsKeepTheDrawingsRules)
{
    const DesignCase &c = GetParam();
    const TGPExtPolygons shape(c.Kind);
    const auto parts = PlainParts(*shape.Polygon(0));
    size_t offending = 0;
    EXPECT_TRUE(test::multi::ControlPointsWithinEnds(parts, offending)) << "part " << offending + 1;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool runEnd
            = std::find(c.RunEnds.begin(), c.RunEnds.end(), int32_t(i + 1)) != c.RunEnds.end();
        const double bend = test::multi::Bend(parts, i);
        if (runEnd) {
            EXPECT_GE(bend, 50) << "after part " << i + 1;
        } else {
            EXPECT_LT(bend, 5) << "after part " << i + 1;
        }
    }
    EXPECT_NEAR(test::multi::EnclosedArea(*shape.Polygon(0)), c.Area, 0.01);
    EXPECT_GT(test::multi::OutlineDistance(*shape.Polygon(0), *shape.Polygon(1)), 0.035);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    FlourishDesignTest,
    ::testing::Values(DesignCase {362, {1, 5, 10, 11, 25, 26, 37, 38, 43, 45}, 0.390},
                      DesignCase {366, {7, 14, 18, 23, 28, 34, 40}, 0.419},
                      DesignCase {370, {1, 5, 10, 11, 24, 25, 36, 37, 42, 45}, 0.520},
                      DesignCase {374, {8, 15, 20, 24, 30, 36, 42}, 0.315}));

// In each design a point inside both outlines, one inside the figure alone and one in an opening;
// every orientation behaves alike at their images.
TEST_F(FlourishTest, EvenOddFillAtTheProbesAndTheirImages)
{
    struct Probe
    {
        double X, Y;
        bool Filled;
    };
    struct DesignProbes
    {
        int32_t Design;
        std::vector<Probe> Probes;
    };
    const DesignProbes designs[] = {
        {362, {{0.700, 0.300, false}, {0.050, 0.475, true}, {0.250, 0.450, false}}},
        {366, {{0.870, 0.575, false}, {0.080, 0.700, true}, {0.300, 0.650, false}}},
        {370, {{0.700, 0.300, false}, {0.070, 0.460, true}, {0.250, 0.450, false}}},
        {374, {{0.880, 0.575, false}, {0.050, 0.700, true}, {0.300, 0.600, false}}},
    };
    for (const DesignProbes &d : designs)
        for (int32_t m = 0; m < 4; ++m) {
            const TGPExtPolygons shape(d.Design + m);
            for (const Probe &p : d.Probes) {
                const TGPPointF at = Orientation(m)({float(p.X), float(p.Y)});
                EXPECT_EQ(test::multi::Filled(shape, at.X, at.Y), p.Filled)
                    << "kind " << d.Design + m << " at " << at.X << ", " << at.Y;
            }
            // The first probe lies inside the counter, so inside both outlines.
            const TGPPointF inner = Orientation(m)({float(d.Probes[0].X), float(d.Probes[0].Y)});
            TGPExtPolygons counterOnly;
            counterOnly.AppendOutline(
                std::make_unique<TGPExtPolygon>(&counterOnly, *shape.Polygon(1)));
            EXPECT_TRUE(test::multi::Filled(counterOnly, inner.X, inner.Y)) << d.Design + m;
        }
}

} // namespace
} // namespace opv
