// The rectangle, the regular polygons, the ellipse and the ovals as their builders make them, and
// the bulge of the polygon kinds.
#include "shapes/catalogue/BasicShapes.h"

#include "../ShapeTestSupport.h"
#include "CatalogueTextSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ChainIsClosed;
using test::ExpectPoint;
using test::ExpectRect;

// Builds each basic kind and compares its part types, start point, deform sides and inner
// rectangle with a table row, then checks the ellipse and the ovals by coordinates. The later
// tests drive SetAltValue, which moves the supports of polygon sides towards or away from the
// centre. They tie it to HasBuilderParts: an outline whose parts no longer fit its kind has to
// come through a new value unchanged. Registration of the catalogue comes from the fixtures' base
// classes.
struct BasicKind
{
    int32_t Kind;
    const char *Types; // one letter per part, as the catalogue text writes them
    // A closed outline could begin at any corner, so the start fixes which part is number 0, and
    // the side lists below depend on that.
    double StartX, StartY;
    TGPExtDeformKind Deform;
    // Part indexes in running order, which may wrap past the last part, as {3, 0} does for the
    // diamond's bottom. edkHorz rows fill top and bottom, edkVert rows right and left, edkBoth
    // rows all four; the rectangle lists all four although it is edkNone.
    TIntegerDynArray Top, Right, Bottom, Left;
    // These are edge positions, not a width and height; the underscores keep them apart from the
    // side lists.
    double Left_, Top_, Right_, Bottom_; // the inner rectangle
};

class BasicKindTest : public test::CatalogueRowTest<BasicKind>
{
};

TEST_P(BasicKindTest, AsTheCatalogueTablesGiveThem)
{
    const BasicKind &c = GetParam();
    TGPExtPolygons shape(c.Kind);
    // An assertion rather than an expectation, so that a wrong count ends the test before
    // Polygon(0) is dereferenced.
    ASSERT_EQ(shape.Count(), 1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    EXPECT_EQ(test::CatalogueTypes(outline), QLatin1String(c.Types));
    ExpectPoint(outline.Part(0)->Ps(), c.StartX, c.StartY);
    test::ExpectDeformAndSides(outline, c.Deform, c.Top, c.Right, c.Bottom, c.Left);
    ExpectRect(outline.InnerRect(), c.Left_, c.Top_, c.Right_, c.Bottom_);
    // ChainIsClosed compares with no tolerance, so neighbouring parts have to hold equal end
    // points, not merely close ones.
    EXPECT_TRUE(ChainIsClosed(outline));
    // With y growing downwards, a square run (0, 0), (1, 0), (1, 1), (0, 1) is clockwise to the
    // eye and has a shoelace area of +1.
    EXPECT_GT(test::SignedArea(outline), 0) << "clockwise on the screen";
    EXPECT_TRUE(test::PointsInUnitSquare(outline));
    EXPECT_TRUE(shape.TextAllowed());
    EXPECT_EQ(shape.CanDeform(), c.Deform != edkNone);
}

// Several polygons start at the bottom point (0.5, 1) and run clockwise, so the diamond's part 0
// is its lower left side and parts 1 and 2 form the top. The decimals come from a circle of radius
// 0.5: the hexagons' 0.066987 is 0.5 - 0.5 * cos 30°. For esfAchteckU the inner rectangle's corner
// (0.1, 0.1) is the middle of the slanted side between (0, 0.2) and (0.2, 0).
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    BasicKindTest,
    ::testing::Values(
        BasicKind {esfRectangle, "LLLL", 0, 0, edkNone, {0}, {1}, {2}, {3}, 0, 0, 1, 1},
        BasicKind {
            esfRaute, "SSSS", 0.5, 1, edkHorz, {1, 2}, {}, {3, 0}, {}, 0.25, 0.25, 0.75, 0.75},
        BasicKind {esfSechseckH,
                   "SSSSSS",
                   0,
                   0.5,
                   edkVert,
                   {},
                   {2, 3},
                   {},
                   {5, 0},
                   0.25,
                   0.066987,
                   0.75,
                   0.933013},
        BasicKind {esfSechseckV,
                   "SSSSSS",
                   0.5,
                   1,
                   edkHorz,
                   {2, 3},
                   {},
                   {5, 0},
                   {},
                   0.066987,
                   0.25,
                   0.933013,
                   0.75},
        BasicKind {esfAchteckR,
                   "SSSSSSSS",
                   0.308658,
                   0.961940,
                   edkHorz,
                   {2, 3, 4},
                   {},
                   {6, 7, 0},
                   {},
                   0.173359,
                   0.173359,
                   0.826641,
                   0.826641},
        BasicKind {esfAchteckU,
                   "SSSSSSSS",
                   0.2,
                   0,
                   edkHorz,
                   {7, 0, 1},
                   {},
                   {3, 4, 5},
                   {},
                   0.1,
                   0.1,
                   0.9,
                   0.9},
        BasicKind {esfZehneck,
                   "SSSSSSSSSS",
                   0.5,
                   1,
                   edkHorz,
                   {3, 4, 5, 6},
                   {},
                   {8, 9, 0, 1},
                   {},
                   0.206107,
                   0.095492,
                   0.793893,
                   0.904508},
        BasicKind {esfZwoelfeck,
                   "SSSSSSSSSSSS",
                   0.5,
                   1,
                   edkHorz,
                   {3, 4, 5, 6, 7, 8},
                   {},
                   {9, 10, 11, 0, 1, 2},
                   {},
                   0.158494,
                   0.158494,
                   0.841506,
                   0.841506},
        BasicKind {esfEllipse,
                   "CCCC",
                   0.5,
                   0,
                   edkHorz,
                   {3, 0},
                   {},
                   {1, 2},
                   {},
                   0.146447,
                   0.146447,
                   0.853553,
                   0.853553},
        BasicKind {
            esfOvalH, "SCCSCC", 0.25, 0, edkBoth, {0}, {1, 2}, {3}, {4, 5}, 0.25, 0, 0.75, 1},
        BasicKind {
            esfOvalV, "CCSCCS", 0, 0.25, edkBoth, {0, 1}, {2}, {3, 4}, {5}, 0, 0.25, 1, 0.75}));

using BasicShapesTest = test::CatalogueTest;

// The arcs start at the top, right, bottom and left points in turn. Their ends are not read here;
// the closed chain checked for the esfEllipse row covers them.
TEST_F(BasicShapesTest, EllipseIsFourQuarterArcs)
{
    TGPExtPolygons shape(esfEllipse);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // Each row holds the start, the first support and the second support; 0.223858 and 0.776142
    // are 0.5 minus and plus 0.5 * 0.552285.
    const double points[4][6] = {
        {0.5, 0, 0.776142, 0, 1, 0.223858},
        {1, 0.5, 1, 0.776142, 0.776142, 1},
        {0.5, 1, 0.223858, 1, 0, 0.776142},
        {0, 0.5, 0, 0.223858, 0.223858, 0},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The cast is unchecked and relies on the part being a four-point curve, which the "CCCC"
        // of the kind table asserts.
        const auto &arc = static_cast<const TGPPolyBezier4Part &>(*outline.Part(i));
        ExpectPoint(arc.Ps(), points[i][0], points[i][1]);
        ExpectPoint(arc.SP1(), points[i][2], points[i][3]);
        ExpectPoint(arc.SP2(), points[i][4], points[i][5]);
    }
}

// The arc is a quarter ellipse 0.5 wide and 0.25 high, so the supports differ per axis: 0.25 -
// 0.25 * 0.552285 = 0.111929 upwards and 0.5 - 0.5 * 0.552285 = 0.223858 across.
TEST_F(BasicShapesTest, StandingOvalStartsWithItsTopLeftArc)
{
    TGPExtPolygons shape(esfOvalV);
    const auto &first = static_cast<const TGPPolyBezier4Part &>(*shape.Polygon(0)->Part(0));
    ExpectPoint(first.Ps(), 0, 0.25);
    ExpectPoint(first.SP1(), 0, 0.111929);
    ExpectPoint(first.SP2(), 0.223858, 0);
    ExpectPoint(first.Pe(), 0.5, 0);
}

// Kind 21 is kind 20 turned a quarter clockwise, from its part 4 on.
TEST_F(BasicShapesTest, StandingOvalIsTheLyingOneTurnedClockwise)
{
    const TGPExtPolygons lying(esfOvalH);
    const TGPExtPolygons standing(esfOvalV);
    const TGPExtPolygon &source = *lying.Polygon(0);
    const TGPExtPolygon &derived = *standing.Polygon(0);
    ASSERT_EQ(derived.PartCount(), source.PartCount());
    for (int32_t i = 0; i < derived.PartCount(); ++i) {
        SCOPED_TRACE(i);
        // Of six parts, derived part 0 comes from source part 4, part 1 from 5 and part 2 from 0,
        // which turns "SCCSCC" into "CCSCCS".
        const TGPPolyBasisPart &from = *source.Part((i + 4) % source.PartCount());
        const TGPPolyBasisPart &to = *derived.Part(i);
        ASSERT_EQ(to.PartType(), from.PartType());
        const std::vector<TGPPointF> a = test::CataloguePoints(from);
        const std::vector<TGPPointF> b = test::CataloguePoints(to);
        ASSERT_EQ(a.size(), b.size());
        // The turn takes (x, y) to (1 - y, x): the lying oval's start (0.25, 0) becomes (1, 0.25),
        // where the right side begins. Subtracting in double adds no float rounding of its own to
        // the tight tolerance.
        for (size_t k = 0; k < a.size(); ++k)
            ExpectPoint(b[k], 1 - double(a[k].Y), a[k].X, 1e-7);
    }
}

TEST_F(BasicShapesTest, BulgeBendsEverySideAndZeroStraightensThem)
{
    for (int32_t kind : {int32_t(esfAchteckU), int32_t(esfZwoelfeck)}) {
        SCOPED_TRACE(kind);
        TGPExtPolygons shape(kind);
        // Taken once and read after both SetAltValue calls, so the test counts on the outline
        // being changed in place, not replaced.
        TGPExtPolygon &outline = *shape.Current();
        shape.SetAltValue(40);
        for (int32_t i = 0; i < outline.PartCount(); ++i) {
            const auto &side = static_cast<const TGPPolyBezier3Part &>(*outline.Part(i));
            const TGPPointF m = PartMidPoint(side);
            // A value of 40 leaves 1 - 40 / 100 = 0.6 of the distance from the centre: a midpoint
            // of (0.5, 0) puts the support at (0.5, 0.2).
            ExpectPoint(side.SP(), 0.5 + 0.6 * (m.X - 0.5), 0.5 + 0.6 * (m.Y - 0.5), 1e-6);
        }
        // Going back to 0 after 40 shows that the supports are worked out afresh; had the bulge
        // been applied on top of the previous one, they would not return to the midpoints.
        shape.SetAltValue(0);
        for (int32_t i = 0; i < outline.PartCount(); ++i) {
            const auto &side = static_cast<const TGPPolyBezier3Part &>(*outline.Part(i));
            const TGPPointF m = PartMidPoint(side);
            ExpectPoint(side.SP(), m.X, m.Y, 1e-7);
        }
    }
}

// A diamond read from a file with a line among its parts keeps its stored geometry.
TEST_F(BasicShapesTest, BulgeLeavesAnOutlineWithOtherPartsAsStored)
{
    TGPExtPolygons read;
    const TGPExtPolygons diamond(esfRaute);
    EXPECT_TRUE(HasBuilderParts(*diamond.Polygon(0)));
    TGPExtPolygon stored(nullptr, *diamond.Polygon(0));
    // Changes the copy alone; the builder's diamond keeps its four one-support parts.
    stored.ChangePartTo(2, pptLine, 1);
    TGPExtPolygons holder;
    // The holder takes ownership of a second copy that names it as owner, so the outline can be
    // written as part of a whole shape.
    holder.AppendOutline(std::make_unique<TGPExtPolygon>(&holder, stored));
    // Cuts off the integer that leads the holder's stream, two bytes here; the next statement puts
    // esfRaute in its place, so the altered outline is read back as a diamond.
    const QByteArray body = test::WrittenBytes([&](TWriter &w) { holder.Write(w); }).mid(2);
    test::ReadBytes(test::WrittenBytes([](TWriter &w) { w.WriteInteger(esfRaute); }) + body,
                    [&](TReader &r) { read.Read(r, 32); });
    // Without the right kind the next check would prove nothing, as the parts would then be judged
    // against some other shape.
    ASSERT_EQ(read.ClipForm(), esfRaute);
    EXPECT_FALSE(HasBuilderParts(*read.Current()));
    // Comparing the written bytes covers whatever the outline stores, not just the supports that a
    // bulge would move.
    const QByteArray before = test::WrittenBytes([&](TWriter &w) { read.Current()->Write(w); });
    read.SetAltValue(60);
    EXPECT_EQ(test::WrittenBytes([&](TWriter &w) { read.Current()->Write(w); }), before);
}

TEST_F(BasicShapesTest, BuilderPartsAreKnownOnlyForAShapesOwnKind)
{
    const TGPExtPolygons octagon(esfAchteckU);
    EXPECT_TRUE(HasBuilderParts(*octagon.Polygon(0)));
    // Both octagons consist of eight one-support parts, so one passes for the other; the diamond
    // has four and does not.
    EXPECT_TRUE(HasBuilderParts(*octagon.Polygon(0), esfAchteckR));
    EXPECT_FALSE(HasBuilderParts(*octagon.Polygon(0), esfRaute));
    EXPECT_FALSE(HasBuilderParts(*octagon.Polygon(0), esfUserForm));
    EXPECT_FALSE(HasBuilderParts(*octagon.Polygon(0), esfMaxForm));
    // The outline is given an octagon's kind but a null owner, and that alone has to make the
    // check without an explicit kind fail.
    const TGPExtPolygon orphan(nullptr, esfAchteckU, 0.2f, 0.2f, 0.2f, 0.2f);
    EXPECT_FALSE(HasBuilderParts(orphan));
}

} // namespace
} // namespace opv
