// The shields 03 to 34: every kind against its table row; the ornate frames built from their
// first quarter by the mirror steps; the brace-edged panels with their side lists, and the two
// with breaks kept through the stream and drawn as closed panels.
#include "shapes/catalogue/ShieldFrameShapes.h"
#include "shapes/catalogue/ShieldPlaqueShapes.h"

#include "SingleOutlineRows.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

using test::ExpectPoint;
using test::rows::SingleOutlineRow;
using namespace test::rows;

class ShieldKindTest : public test::CatalogueRowTest<SingleOutlineRow>
{
};

TEST_P(ShieldKindTest, OutlineAsItsRowGivesIt)
{
    ExpectRow(GetParam());
}

TEST_P(ShieldKindTest, ValuesChangeNothing)
{
    test::outlines::ExpectValuesChangeNothing(GetParam().Kind);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Plaques, ShieldKindTest, ::testing::Values(
SingleOutlineRow {esfSchild03, 3, 12, 0.138, 0.468, false, edkNone, {}, {}, {}, {}, 0.089, 0.47, 0.823, 0.456, StaysInside},
SingleOutlineRow {esfSchild04, 4, 16, 0.107, 0.307, false, edkNone, {}, {}, {}, {}, 0.089, 0.325, 0.823, 0.316, DrawnSpansSquare},
SingleOutlineRow {esfSchild05, 6, 4, 0.086, 0, true, edkNone, {}, {}, {}, {}, 0.08, 0, 0.846, 1},
SingleOutlineRow {esfSchild06, 2, 12, 0.2, 1, true, edkNone, {}, {}, {}, {}, 0.095, 0.056, 0.81, 0.889},
SingleOutlineRow {esfSchild07, 0, 16, 0.874, 0.201, true, edkNone, {}, {}, {}, {}, 0.047, 0.213, 0.906, 0.578},
SingleOutlineRow {esfSchild08, 4, 8, 0.775, 0, false, edkNone, {}, {}, {}, {}, 0, 0.096, 1, 0.763},
SingleOutlineRow {esfSchild09, 4, 8, 0.292, 0, true, edkNone, {}, {}, {}, {}, 0, 0.194, 1, 0.632},
SingleOutlineRow {esfSchild10, 4, 12, 0.792, 0, true, edkNone, {}, {}, {}, {}, 0, 0.106, 1, 0.778},
SingleOutlineRow {esfSchild11, 4, 8, 1, 0.864, false, edkNone, {}, {}, {}, {}, 0, 0.155, 1, 0.683},
SingleOutlineRow {esfSchild12, 8, 8, 0.936, 0.72, true, edkNone, {}, {}, {}, {}, 0, 0.258, 1, 0.463},
SingleOutlineRow {esfSchild13, 12, 0, 0.126, 0, false, edkNone, {}, {}, {}, {}, 0, 0, 1, 1},
SingleOutlineRow {esfSchild14, 20, 0, 0.506, 0, true, edkNone, {}, {}, {}, {}, 0.188, 0.178, 0.64, 0.638},
SingleOutlineRow {esfSchild15, 16, 0, 0.537, 0.112, false, edkNone, {}, {}, {}, {}, 0.049, 0.1, 0.905, 0.8},
SingleOutlineRow {esfSchild16, 21, 0, 0.1, 0, true, edkNone, {}, {}, {}, {}, 0.126, 0.155, 0.757, 0.679},
SingleOutlineRow {esfSchild17, 20, 0, 0.108, 0, true, edkNone, {}, {}, {}, {}, 0.043, 0.088, 0.915, 0.823},
SingleOutlineRow {esfSchild18, 20, 0, 0.998, 0.498, true, edkNone, {}, {}, {}, {}, 0.168, 0.157, 0.664, 0.685}));

INSTANTIATE_TEST_SUITE_P(Frames, ShieldKindTest, ::testing::Values(
SingleOutlineRow {esfSchild19, 0, 28, 1, 0.5, true, edkNone, {}, {}, {}, {}, 0.028, 0.101, 0.945, 0.798},
SingleOutlineRow {esfSchild20, 0, 48, 1, 0.5, true, edkNone, {}, {}, {}, {}, 0.075, 0.068, 0.85, 0.864},
SingleOutlineRow {esfSchild21, 4, 32, 1, 0.5, true, edkNone, {}, {}, {}, {}, 0.06, 0.068, 0.88, 0.864},
SingleOutlineRow {esfSchild22, 0, 48, 0.994, 0.499, true, edkNone, {}, {}, {}, {}, 0.124, 0.12, 0.753, 0.759},
SingleOutlineRow {esfSchild23, 0, 48, 0.934, 0.499, false, edkNone, {}, {}, {}, {}, 0.155, 0.152, 0.69, 0.695, StaysInside},
SingleOutlineRow {esfSchild24, 0, 24, 1, 0.498, true, edkNone, {}, {}, {}, {}, 0.078, 0.231, 0.844, 0.537},
SingleOutlineRow {esfSchild25, 6, 16, 1, 0.987, true, edkNone, {}, {}, {}, {}, 0, 0.095, 1, 0.811},
SingleOutlineRow {esfSchild26, 10, 12, 1, 1, false, edkNone, {}, {}, {}, {}, 0, 0.059, 1, 0.885},
SingleOutlineRow {esfSchild27, 0, 4, 0, 0.2, true, edkHorz, {0, 1}, {}, {2, 3}, {}, 0.016, 0.059, 0.963, 0.885, DrawnSpansSquare, 2},
SingleOutlineRow {esfSchild28, 0, 8, 0.1, 0.2, true, edkBoth, {0, 1}, {2, 3}, {4, 5}, {6, 7}, 0.12, 0.058, 0.761, 0.885, DrawnSpansSquare},
SingleOutlineRow {esfSchild29, 2, 8, 0.1, 0.2, true, edkBoth, {0, 1}, {2, 3, 4}, {5, 6}, {7, 8, 9}, 0.024, 0.22, 0.952, 0.56, DrawnSpansSquare},
SingleOutlineRow {esfSchild30, 4, 12, 0.2, 0.2, true, edkBoth, {0, 1}, {2, 3, 4, 5, 6, 7}, {8, 9}, {10, 11, 12, 13, 14, 15}, 0.115, 0.22, 0.771, 0.56, DrawnSpansSquare},
SingleOutlineRow {esfSchild31, 0, 8, 0.1, 0.1, true, edkBoth, {0, 1}, {2, 3}, {4, 5}, {6, 7}, 0.042, 0.106, 0.917, 0.788, DrawnSpansSquare},
SingleOutlineRow {esfSchild32, 0, 4, 0.8, 0, true, edkVert, {}, {0, 1}, {}, {2, 3}, 0.055, 0, 0.889, 1, DrawnSpansSquare, 2},
SingleOutlineRow {esfSchild33, 0, 8, 0.2, 0.1, true, edkBoth, {0, 1}, {2, 3}, {4, 5}, {6, 7}, 0.055, 0.124, 0.889, 0.751, DrawnSpansSquare},
SingleOutlineRow {esfSchild34, 0, 12, 0.066, 0, true, edkNone, {}, {}, {}, {}, 0.11, 0, 0.779, 0.688}));
// clang-format on

// An ornate frame is four quarters of M parts: the first as given, the second the first mirrored
// about x = 0.5 and run backward, the third the first turned half way round, the fourth the first
// mirrored about y = 0.5 and run backward, each within 0.004.
struct QuarterRow
{
    int32_t Kind;
    size_t M;
    TGPPointF QuarterEnd;
};

std::ostream &operator<<(std::ostream &out, const QuarterRow &row)
{
    return out << "kind " << row.Kind;
}

class FrameQuarterTest : public test::CatalogueRowTest<QuarterRow>
{
};

TEST_P(FrameQuarterTest, QuartersAreTheFirstMirroredAndTurned)
{
    const QuarterRow &row = GetParam();
    const std::vector<PlainPart> parts = KindParts(row.Kind);
    ASSERT_EQ(parts.size(), 4 * row.M);
    const std::vector<PlainPart> first = Slice(parts, 0, row.M);
    ExpectPoint(first.back().Points.back(), row.QuarterEnd.X, row.QuarterEnd.Y);
    using test::outlines::MappedParts;
    ExpectParts(Slice(parts, row.M, row.M),
                MappedParts(first, test::outlines::MirroredLeftRight, true, 0), 0.004);
    ExpectParts(Slice(parts, 2 * row.M, row.M),
                MappedParts(first, test::outlines::TurnedHalf, false, 0), 0.004);
    ExpectParts(Slice(parts, 3 * row.M, row.M), MappedParts(first, MirroredTopBottom, true, 0),
                0.004);
}

INSTANTIATE_TEST_SUITE_P(Catalogue,
                         FrameQuarterTest,
                         ::testing::Values(QuarterRow {esfSchild19, 7, {0.5f, 1}},
                                           QuarterRow {esfSchild20, 12, {0.5f, 0.99f}},
                                           QuarterRow {esfSchild21, 9, {0.499f, 1}},
                                           QuarterRow {esfSchild22, 12, {0.501f, 0.993f}},
                                           QuarterRow {esfSchild23, 12, {0.501f, 0.066f}},
                                           QuarterRow {esfSchild24, 6, {0.499f, 1}}));

class ShieldShapesTest : public test::CatalogueTest
{
};

// The plaque with a dome and the ornate frame with barbs keep clear of the square's edges.
TEST_F(ShieldShapesTest, SomeOutlinesKeepClearOfTheEdges)
{
    struct Span
    {
        int32_t Kind;
        double Left, Top, Right, Bottom;
    };
    for (const Span &span : {Span {esfSchild03, 0.038, 0.075, 0.962, 0.916},
                             Span {esfSchild22, 0.004, 0.004, 0.996, 0.996},
                             Span {esfSchild23, 0.036, 0.037, 0.964, 0.964}}) {
        SCOPED_TRACE(span.Kind);
        TGPExtPolygons shape(span.Kind);
        double left = 1, top = 1, right = 0, bottom = 0;
        for (const TGPPointF &p : test::FlatPoints(*shape.Polygon(0))) {
            left = std::min(left, double(p.X));
            top = std::min(top, double(p.Y));
            right = std::max(right, double(p.X));
            bottom = std::max(bottom, double(p.Y));
        }
        EXPECT_NEAR(left, span.Left, 0.002);
        EXPECT_NEAR(top, span.Top, 0.002);
        EXPECT_NEAR(right, span.Right, 0.002);
        EXPECT_NEAR(bottom, span.Bottom, 0.002);
    }
}

// The panel with brace edges on the left and right is the one with brace edges at the top and
// bottom turned a quarter clockwise, breaks and all.
TEST_F(ShieldShapesTest, TurnedBracePanelIsTheLevelOneTurned)
{
    test::outlines::ExpectDerived(esfSchild32, esfSchild27, test::outlines::TurnedClockwise, false,
                                  0, 1e-6);
}

// A brace edge: from corner to tip and on to the other corner, coming in close to the side about a
// third of the way and bending back before the tip; the side lists string the braces together in
// outline order, the top from left to right.
TEST_F(ShieldShapesTest, BraceSidesRunBetweenTheirCorners)
{
    TGPExtPolygons shape(esfSchild27);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    const TGPRectF unit {0, 0, 1, 1};
    TPointFDynArray top, bottom;
    outline.GetTopPoints(unit, top);
    outline.GetBottomPoints(unit, bottom);
    ASSERT_GE(top.size(), 3u);
    ExpectPoint(top.front(), 0, 0.2, 1e-4);
    ExpectPoint(top.back(), 1, 0.2, 1e-4);
    ASSERT_GE(bottom.size(), 3u);
    // The bottom side is read backward, from left to right as well.
    ExpectPoint(bottom.front(), 0, 0.8, 1e-4);
    ExpectPoint(bottom.back(), 1, 0.8, 1e-4);
    float highest = 1, tipY = 1;
    for (const TGPPointF &p : top) {
        highest = std::min(highest, p.Y);
        if (std::fabs(p.X - 0.5f) < 0.002f)
            tipY = std::min(tipY, p.Y);
    }
    EXPECT_NEAR(highest, 0, 0.002);
    EXPECT_NEAR(tipY, 0, 0.002);
    // Between a third of the way and the tip the edge bends back in (to y 0.06 for depth 0.2).
    float deepest = 0;
    for (const TGPPointF &p : top)
        if (p.X > 0.3f && p.X < 0.49f)
            deepest = std::max(deepest, p.Y);
    EXPECT_NEAR(deepest, 0.06, 0.005);
}

// The brace edges and the straight sides that the rebuilt path makes over the breaks bound a
// closed panel: its middle and the strips along the straight sides are filled, the corners
// above the braces are not.
TEST_F(ShieldShapesTest, PanelsWithBreaksFillAsClosedPanels)
{
    struct Probe
    {
        int X, Y;
        bool Filled;
    };
    struct Panel
    {
        int32_t Kind;
        std::vector<Probe> Probes;
    };
    const Panel panels[] = {
        {esfSchild27,
         {{50, 50, true},
          {1, 50, true},
          {98, 50, true},
          {50, 2, true},
          {50, 97, true},
          {25, 1, false},
          {75, 98, false},
          {25, 12, true}}},
        {esfSchild32,
         {{50, 50, true},
          {50, 1, true},
          {50, 98, true},
          {2, 50, true},
          {97, 50, true},
          {1, 25, false},
          {98, 75, false},
          {12, 25, true}}},
    };
    for (const Panel &panel : panels) {
        SCOPED_TRACE(panel.Kind);
        const TGPExtPolygons shape(panel.Kind);
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            auto graphics = std::make_unique<TGPGraphics>(&painter);
            TGPSolidBrush brush(0xFF000000);
            shape.Fill(graphics.get(), &brush, TGPRectF {0, 0, 100, 100});
        }
        for (const Probe &probe : panel.Probes) {
            EXPECT_EQ(qGray(image.pixel(probe.X, probe.Y)) < 128, probe.Filled)
                << "at " << probe.X << ", " << probe.Y;
        }
    }
}

// The breaks are the parts' own points: a stream round trip keeps them, byte for byte.
TEST_F(ShieldShapesTest, BreaksSurviveTheStream)
{
    for (int32_t kind : {esfSchild27, esfSchild32}) {
        SCOPED_TRACE(kind);
        const TGPExtPolygons shape(kind);
        const QByteArray written = test::WrittenBytes([&](TWriter &w) { shape.Write(w); });
        TGPExtPolygons read;
        test::ReadBytes(written, [&](TReader &r) { read.Read(r, 29); });
        ASSERT_EQ(read.Count(), 1);
        const TGPExtPolygon &outline = *read.Polygon(0);
        EXPECT_EQ(BreakCount(outline), 2);
        EXPECT_FALSE(outline.JoinsPrevious(2));
        EXPECT_FALSE(outline.JoinsPrevious(0));
        EXPECT_EQ(test::WrittenBytes([&](TWriter &w) { read.Write(w); }), written);
        const TGPRectF b = outline.Bounds();
        EXPECT_NEAR(b.X, 0, 1e-4);
        EXPECT_NEAR(b.Y, 0, 1e-4);
        EXPECT_NEAR(b.Width, 1, 1e-4);
        EXPECT_NEAR(b.Height, 1, 1e-4);
    }
}

// Text is warped between the braces: a box over the whole output comes out with its top and bottom
// edges on the braces, reaching their tips.
TEST_F(ShieldShapesTest, TextWarpsBetweenTheBraces)
{
    const TGPExtPolygons shape(esfSchild27);
    ASSERT_TRUE(shape.CanDeform());
    const TGPRectF out {0, 0, 100, 100};
    TGPGraphicsPath box(FillModeAlternate);
    box.AddRectangle(TGPRectF {0, 0, 100, 100});
    TGPGraphicsPath warped(FillModeAlternate);
    ASSERT_TRUE(shape.DeformPath(out, &box, &warped));
    TGPRectF b;
    warped.GetBounds(b);
    EXPECT_NEAR(b.Y, 0, 1.5);
    EXPECT_NEAR(b.Y + b.Height, 100, 1.5);
    EXPECT_NEAR(b.X, 0, 1.5);
    EXPECT_NEAR(b.X + b.Width, 100, 1.5);
}

} // namespace
} // namespace opv
