// The rounded, notched, concave and convex rectangles: what their builders make, how a value change
// re-shapes them, and that an outline with other parts than its builder's keeps them.
#include "shapes/catalogue/RoundedRectShapes.h"

#include "../ShapeTestSupport.h"
#include "CatalogueTextSupport.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "support/TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace opv {
namespace {

using test::ChainIsClosed;
using test::ExpectPoint;
using test::ExpectRect;

// One row per kind. The four lists name parts by index in the order the outline runs through them,
// so a corner arc that belongs to two sides stands last in one list and first in the next: the
// rounded rectangle's part 1 closes Top {7, 0, 1} and opens Right {1, 2, 3}.
struct RectKind
{
    int32_t Kind;
    // L is a straight line, C a curve with two support points, S a curve with one; later tests
    // cast parts to their classes on the strength of these places.
    const char *Types; // one letter per part, as the catalogue text writes them
    TGPExtDeformKind Deform;
    TIntegerDynArray Top, Right, Bottom, Left;
    TGPExtAlterValues Offered;
};

class RoundedRectKindTest : public test::CatalogueRowTest<RectKind>
{
};

TEST_P(RoundedRectKindTest, PartsSideListsAndDirectionAsBuilt)
{
    const RectKind &c = GetParam();
    TGPExtPolygons shape(c.Kind);
    ASSERT_EQ(shape.Count(), 1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    const QString types = test::CatalogueTypes(outline);
    EXPECT_EQ(types, QLatin1String(c.Types));
    test::ExpectDeformAndSides(outline, c.Deform, c.Top, c.Right, c.Bottom, c.Left);
    EXPECT_EQ(shape.GetAlterValues(), c.Offered);
    EXPECT_TRUE(ChainIsClosed(outline));
    // A positive area fixes the direction of travel: along the top to the right, then down the
    // right side. An outline built the other way round would close just as well and pass the check
    // above.
    EXPECT_GT(test::SignedArea(outline), 0);
    EXPECT_TRUE(shape.TextAllowed());
    EXPECT_TRUE(shape.CanDeform());
    EXPECT_TRUE(test::PointsInUnitSquare(outline));

    // Whatever the values, the part classes and the side lists stay the builder's.
    shape.SetSymetrisch(false);
    shape.SetAltValue1(11);
    shape.SetAltValue3(37);
    EXPECT_EQ(test::CatalogueTypes(outline), types);
    EXPECT_EQ(outline.TLParts(), c.Top);
    EXPECT_EQ(outline.LLParts(), c.Left);
    EXPECT_TRUE(ChainIsClosed(outline));
}

// The lists follow from the types. esfRoundRect1 has arcs only at parts 2 and 5: part 5 ends the
// run at the top left corner and so opens Top {5, 0}, part 2 joins Right {1, 2} to Bottom {2, 3},
// and the two square corners share no part. That is the diagonal of eavTL_BR; esfRoundRect2 has
// its arcs at 1 and 4 for the other one.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    RoundedRectKindTest,
    ::testing::Values(
        RectKind {esfRoundRect,
                  "LCLCLCLC",
                  edkBoth,
                  {7, 0, 1},
                  {1, 2, 3},
                  {3, 4, 5},
                  {5, 6, 7},
                  eavCorners},
        RectKind {esfRoundRect1, "LLCLLC", edkBoth, {5, 0}, {1, 2}, {2, 3}, {4, 5}, eavTL_BR},
        RectKind {esfRoundRect2, "LCLLCL", edkBoth, {0, 1}, {1, 2}, {3, 4}, {4, 5}, eavTR_BL},
        RectKind {esfInvRoundRect,
                  "LCLCLCLC",
                  edkBoth,
                  {7, 0, 1},
                  {1, 2, 3},
                  {3, 4, 5},
                  {5, 6, 7},
                  eavCorners},
        RectKind {esfRectHKoncav, "LSLS", edkVert, {}, {1}, {}, {3}, eavLeftRight},
        RectKind {esfRectVKoncav, "SLSL", edkHorz, {0}, {}, {2}, {}, eavTopBottom},
        RectKind {esfRectKoncav, "SSSS", edkBoth, {0}, {1}, {2}, {3}, eavSides},
        RectKind {esfRectHKonvex, "LSLS", edkVert, {}, {1}, {}, {3}, eavLeftRight},
        RectKind {esfRectVKonvex, "SLSL", edkHorz, {0}, {}, {2}, {}, eavTopBottom},
        RectKind {esfRectKonvex, "SSSS", edkBoth, {0}, {1}, {2}, {3}, eavSides}));

// The fixture is computed from the geometry alone (tests/fixtures/shapes/
// make_basic_shapes_table.py): kinds as made, and as 1000 + kind after the values 11, 23, 37, 41.
TEST(BasicShapesFixtureTest, EveryLineAgreesWithTheIndependentGeometry)
{
    test::EnsureCatalogue();
    QFile file(test::FixturePath(QStringLiteral("shapes/basic_shapes.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected
        = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(expected.size(), 150);
    // Lines are grouped by their second tab-separated field, the label. The order within a label
    // is kept, because made and expected lines are matched by position.
    std::map<int32_t, QStringList> byKind;
    for (const QString &line : expected)
        byKind[line.section(QLatin1Char('\t'), 1, 1).toInt()] << line;
    for (const auto &[label, lines] : byKind) {
        SCOPED_TRACE(label);
        // Label 1002 stands for kind 2 after the value change: the shape comes from
        // ChangedShape(2), but its lines are made under 1002 to match the file's.
        const QStringList made = label > 1000
            ? test::CatalogueLines(*test::ChangedShape(label - 1000), label)
            : test::CatalogueLines(TGPExtPolygons(label), label);
        // Has to stop the test on a difference, since the loop below indexes made by the size of
        // lines.
        ASSERT_EQ(made.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(test::SameCatalogueLine(made[i], lines[i], 1.5e-6))
                << "made:     " << made[i].toStdString()
                << "\nexpected: " << lines[i].toStdString();
    }
    // The loop visits only labels found in the file, so a missing label would go unnoticed without
    // this count.
    EXPECT_EQ(byKind.size(), 25u);
}

using RoundedRectTest = test::CatalogueTest;

TEST_F(RoundedRectTest, NewRoundRectHasCornerRadiusOneTenth)
{
    TGPExtPolygons shape(esfRoundRect);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    ASSERT_EQ(outline.PartCount(), 8);
    const auto &arc = static_cast<const TGPPolyBezier4Part &>(*outline.Part(1));
    ExpectPoint(arc.Ps(), 0.9, 0);
    // The support points of a quarter circle lie 0.552285 of the radius from its ends: 0.9 + 0.1 *
    // 0.552285 = 0.955228 here, and 0.1 - 0.055228 = 0.044772 for the next one.
    ExpectPoint(arc.SP1(), 0.955228, 0);
    ExpectPoint(arc.SP2(), 1, 0.044772);
    ExpectPoint(arc.Pe(), 1, 0.1);
    // The rectangle's corners touch the arcs at their middles, 0.1 * (1 - sqrt(0.5)) = 0.029289 in
    // from each side. ExpectRect takes left, top, right and bottom, not a width and height.
    ExpectRect(outline.InnerRect(), 0.029289, 0.029289, 0.970711, 0.970711);
    ExpectRect(shape.TextRect(), 0.029289, 0.029289, 0.970711, 0.970711);
}

TEST_F(RoundedRectTest, InnerRectanglesForTheQuotedValues)
{
    // The constructor takes fractions where SetAlterValues takes percentages. With four different
    // values a mix-up of corners shows: the top edge 0.0337 is 0.23 / 2 * 0.292893, the bottom
    // edge 0.94 is 1 - 0.41 / 2 * 0.292893.
    TGPExtPolygon round(nullptr, esfRoundRect, 0.11f, 0.23f, 0.37f, 0.41f);
    ExpectRect(round.InnerRect(), 0.1237, 0.0337, 0.96, 0.94, 5e-5);

    // Left of the shape, and not clipped.
    TGPExtPolygon round2(nullptr, esfRoundRect2, 0.41f, 0.37f, 0.23f, 0.11f);
    EXPECT_NEAR(round2.InnerRect().X, -0.0758, 5e-5);

    // A notch is an arc about the corner itself, so its middle lies 0.1 * sqrt(0.5) = 0.070711
    // from both sides, further in than a rounded corner of the same radius.
    TGPExtPolygon notched(nullptr, esfInvRoundRect, 0.2f, 0.2f, 0.2f, 0.2f);
    ExpectRect(notched.InnerRect(), 0.070711, 0.070711, 0.929289, 0.929289);
}

// Compares coordinates exactly, without a tolerance. The four-iterator form of std::equal also
// returns false when the lengths differ, instead of reading past the shorter list.
bool SamePoints(const std::vector<TGPPointF> &a, const std::vector<TGPPointF> &b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const TGPPointF &p, const TGPPointF &q) { return p.X == q.X && p.Y == q.Y; });
}

// The builder leaves the path to the outline's constructor; a value change rebuilds it.
TEST_F(RoundedRectTest, RebuildFlagDecidesWhetherThePathFollows)
{
    using TGenerator = void (*)(TGPExtPolygon &, bool);
    for (TGenerator generator : {TGenerator(AdjustRoundRect), TGenerator(AdjustRoundRect1),
                                 TGenerator(AdjustRoundRect2), TGenerator(AdjustInvRoundRect)}) {
        TGPExtPolygon outline(nullptr, esfRoundRect, 0.2f, 0.2f, 0.2f, 0.2f);
        const std::vector<TGPPointF> before = outline.Path()->PathPoints();
        // Without a shape the values are only stored.
        outline.SetAlterValues(80);
        generator(outline, false);
        EXPECT_TRUE(SamePoints(outline.Path()->PathPoints(), before));
        // Read between the two runs: the parts already hold the new geometry while the path still
        // has its old points, and the second run must bring the path's first point here.
        const float left = outline.Part(0)->Ps().X;
        generator(outline, true);
        ASSERT_FALSE(outline.Path()->PathPoints().empty());
        EXPECT_FLOAT_EQ(outline.Path()->PathPoints().front().X, left);
        EXPECT_FALSE(SamePoints(outline.Path()->PathPoints(), before));
    }
}

TEST_F(RoundedRectTest, ValueChangeReachesTheGeneratorThroughTheShape)
{
    TGPExtPolygons shape(esfRoundRect);
    TGPExtPolygon &outline = *shape.Current();
    shape.SetAltValue(50);
    ASSERT_EQ(outline.PartCount(), 8);
    // A corner's radius is half its value: 50 percent gives 0.25, so the top line runs from 0.25
    // to 0.75.
    ExpectPoint(outline.Part(0)->Ps(), 0.25, 0);
    ExpectPoint(outline.Part(0)->Pe(), 0.75, 0);
    ExpectRect(outline.Bounds(), 0, 0, 1, 1, 1e-6);
    EXPECT_NEAR(outline.InnerRect().X, 0.25 - 0.25 * std::sqrt(0.5), 1e-6);
    EXPECT_TRUE(ChainIsClosed(outline));

    // Values whose halves add up to more than one side run the straight parts backward; the
    // outline is still built.
    shape.SetAltValue(150);
    ExpectPoint(outline.Part(0)->Ps(), 0.75, 0);
    ExpectPoint(outline.Part(0)->Pe(), 0.25, 0);
    EXPECT_TRUE(ChainIsClosed(outline));
}

TEST_F(RoundedRectTest, ConcaveSidesMoveOnlyTheirSupportPoints)
{
    TGPExtPolygons shape(esfRectHKoncav);
    TGPExtPolygon &outline = *shape.Current();
    // Both pointers are used again after the values change, so the test relies on the support
    // points being moved within the existing parts; replacing the parts would leave the pointers
    // dangling.
    const auto *right = static_cast<const TGPPolyBezier3Part *>(outline.Part(1));
    const auto *left = static_cast<const TGPPolyBezier3Part *>(outline.Part(3));
    ExpectPoint(right->SP(), 0.9, 0.5);
    ExpectPoint(left->SP(), 0.1, 0.5);
    const TGPRectF inner = outline.InnerRect();
    // The support points start 0.1 inside the sides and the curves reach three quarters of that
    // depth, hence 0.075.
    ExpectRect(inner, 0.075, 0, 0.925, 1, 1e-6);

    shape.SetSymetrisch(false);
    shape.SetAltValue2(60);
    shape.SetAltValue4(10);
    // Half of each value is the depth: 60 gives 1 - 0.3 = 0.7 on the right, 10 gives 0.05 on the
    // left.
    ExpectPoint(right->SP(), 0.7, 0.5);
    ExpectPoint(left->SP(), 0.05, 0.5);
    for (int32_t i = 0; i < 4; ++i)
        ExpectPoint(outline.Part(i)->Ps(), i == 1 || i == 2 ? 1 : 0, i >= 2 ? 1 : 0, 0);
    ExpectRect(outline.InnerRect(), inner.X, inner.Y, inner.X + inner.Width, inner.Y + inner.Height,
               0);
    // The curve's middle lies three quarters of the way from the chord to the support point.
    EXPECT_NEAR(outline.Bounds().X + outline.Bounds().Width, 1, 1e-6);
    EXPECT_NEAR(outline.Bounds().X, 0, 1e-6);
}

TEST_F(RoundedRectTest, ConvexSidesMoveTheirCornersAndKeepTheInnerRectangle)
{
    TGPExtPolygons shape(esfRectKonvex);
    TGPExtPolygon &outline = *shape.Current();
    const TGPRectF inner = outline.InnerRect();
    ExpectRect(inner, 0.1, 0.1, 0.9, 0.9);
    shape.SetSymetrisch(false);
    shape.SetAltValue1(40);
    // Value 40 lowers the two top corners to 0.4 / 2 = 0.2, while the other three sides keep their
    // 0.1. The support points stay at the middles of the unit square's sides.
    const double corners[4][2] = {{0.1, 0.2}, {0.9, 0.2}, {0.9, 0.9}, {0.1, 0.9}};
    const double supports[4][2] = {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}};
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto *side = static_cast<const TGPPolyBezier3Part *>(outline.Part(i));
        ExpectPoint(side->Ps(), corners[i][0], corners[i][1]);
        ExpectPoint(side->SP(), supports[i][0], supports[i][1], 0);
    }
    EXPECT_TRUE(ChainIsClosed(outline));
    ExpectRect(outline.InnerRect(), inner.X, inner.Y, inner.X + inner.Width, inner.Y + inner.Height,
               0);
}

// A file may hold an outline of kind 2, 6 or 11 whose parts are not the builder's: a value change
// leaves every byte of it as stored.
struct ForeignOutline
{
    const char *Name;
    int32_t Kind;
    std::function<void(TGPExtPolygon &)> Fill;
};

// Joins each corner to the next and the last back to the first, so three corners give the closed
// chain 0-1, 1-2, 2-0.
void AddLines(TGPExtPolygon &o, std::initializer_list<TGPPointF> corners)
{
    const std::vector<TGPPointF> c(corners);
    for (size_t i = 0; i < c.size(); ++i)
        o.Add(std::make_unique<TGPPolyLinePart>(c[i], c[(i + 1) % c.size()], &o));
}

// Pairs a kind with parts its builder would not make. The holder writes itself with a copy of the
// outline; the first two bytes, its own kind, are cut off and the wanted kind is written in their
// place, so the cut must match the length of that first integer.
QByteArray StreamOfKind(int32_t kind, const TGPExtPolygon &outline)
{
    TGPExtPolygons holder;
    holder.AppendOutline(std::make_unique<TGPExtPolygon>(&holder, outline));
    const QByteArray body = test::WrittenBytes([&](TWriter &w) { holder.Write(w); }).mid(2);
    return test::WrittenBytes([&](TWriter &w) { w.WriteInteger(kind); }) + body;
}

TEST_F(RoundedRectTest, ValueChangeLeavesAnOutlineWithOtherPartsAsStored)
{
    const std::vector<ForeignOutline> cases = {
        {"kind 6 with three parts", esfRectHKoncav,
         [](TGPExtPolygon &o) {
             AddLines(o, {GpPt(0, 0), GpPt(1, 0), GpPt(0.5, 1)});
             o.SetRLParts({1});
             o.SetLLParts({2});
         }},
        {"kind 6 with a line where the support-point part belongs", esfRectHKoncav,
         [](TGPExtPolygon &o) {
             // Part count and side lists are the builder's here; only the class of parts 1 and 3
             // differs, so comparing counts and lists alone would not tell this outline apart.
             AddLines(o, {GpPt(0, 0), GpPt(1, 0), GpPt(1, 1), GpPt(0, 1)});
             o.SetRLParts({1});
             o.SetLLParts({3});
         }},
        {"kind 11 with two parts", esfRectKonvex,
         [](TGPExtPolygon &o) {
             o.Add(std::make_unique<TGPPolyBezier3Part>(GpPt(0, 0), GpPt(1, 1), &o));
             o.Add(std::make_unique<TGPPolyBezier3Part>(GpPt(1, 1), GpPt(0, 0), &o));
         }},
        {"kind 2 with the rectangle's four lines and side lists", esfRoundRect,
         [](TGPExtPolygon &o) {
             AddLines(o, {GpPt(0, 0), GpPt(1, 0), GpPt(1, 1), GpPt(0, 1)});
             o.SetTLParts({0});
             o.SetRLParts({1});
             o.SetBLParts({2});
             o.SetLLParts({3});
         }},
        {"kind 4 with twelve parts", esfRoundRect2,
         [](TGPExtPolygon &o) {
             std::vector<TGPPointF> corners;
             // Twelve points on a circle, 30 degrees apart, starting at (1, 0.5). The side list
             // set below runs over the end of the chain, from part 11 to parts 0 and 1.
             for (int i = 0; i < 12; ++i)
                 corners.push_back(
                     GpPt(0.5 + 0.5 * std::cos(i * M_PI / 6), 0.5 + 0.5 * std::sin(i * M_PI / 6)));
             for (size_t i = 0; i < 12; ++i)
                 o.Add(std::make_unique<TGPPolyLinePart>(corners[i], corners[(i + 1) % 12], &o));
             o.SetBLParts({11, 0, 1});
         }},
    };
    for (const ForeignOutline &c : cases) {
        SCOPED_TRACE(c.Name);
        TGPExtPolygon stored(nullptr);
        c.Fill(stored);
        stored.RebuildPath(1);
        TGPExtPolygons shape;
        test::ReadBytes(StreamOfKind(c.Kind, stored), [&](TReader &r) { shape.Read(r, 32); });
        // If the kind were lost in reading, the comparison below could pass without testing the
        // kind that the case names.
        ASSERT_EQ(shape.ClipForm(), c.Kind);
        TGPExtPolygon &outline = *shape.Current();
        const QByteArray before = test::WrittenBytes([&](TWriter &w) { outline.Write(w); });
        // Three routes are tried: one value for the whole shape, a single value with symmetry off,
        // and four values set on the outline directly.
        shape.SetAltValue(45);
        shape.SetSymetrisch(false);
        shape.SetAltValue2(70);
        outline.SetAlterValues(5, 15, 25, 35);
        EXPECT_EQ(test::WrittenBytes([&](TWriter &w) { outline.Write(w); }), before);
    }
}

// The stored outline of the builder's own parts is re-shaped as a new one would be.
TEST_F(RoundedRectTest, StoredOutlineWithTheBuildersPartsFollowsTheValues)
{
    const TGPExtPolygons made(esfRectHKoncav);
    TGPExtPolygons shape;
    test::ReadBytes(StreamOfKind(esfRectHKoncav, *made.Polygon(0)),
                    [&](TReader &r) { shape.Read(r, 32); });
    // The counterpart to the foreign outlines: coming from a stream does not by itself freeze an
    // outline. 60 percent puts the right support point at 1 - 0.6 / 2 = 0.7.
    shape.SetAltValue(60);
    ExpectPoint(static_cast<const TGPPolyBezier3Part *>(shape.Current()->Part(1))->SP(), 0.7, 0.5);
}

TEST_F(RoundedRectTest, ValuesOnAKindOutsideTheTableLeaveTheOutline)
{
    TGPExtPolygons ellipse(esfEllipse);
    TGPExtPolygon &outline = *ellipse.Current();
    const QByteArray before = test::WrittenBytes([&](TWriter &w) { outline.Write(w); });
    ellipse.SetAltValue(70);
    // The value itself is taken up as a fraction even though this kind has no use for it; what
    // must not change is what the outline writes.
    EXPECT_FLOAT_EQ(outline.Value1(), 0.7f);
    EXPECT_EQ(test::WrittenBytes([&](TWriter &w) { outline.Write(w); }), before);
}

} // namespace
} // namespace opv
