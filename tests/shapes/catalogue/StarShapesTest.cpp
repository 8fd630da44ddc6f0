// The generated kinds: regular polygons, stars, gear wheels and saw blades against the catalogue's
// own coordinates, and their recompute from the first value.
#include "shapes/catalogue/StarShapes.h"

#include "../ShapeTestSupport.h"
#include "CatalogueKindSupport.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ChainIsClosed;
using test::EnsureCatalogue;
using test::ExpectPoint;
using test::ExpectRect;

// Builds kinds by number and checks the corners, text rectangles and part types that come out,
// then alters their values and checks what moved and what stayed. A table covers the basic figures
// of many kinds, and single tests follow chosen outlines corner by corner. Where nothing at all
// may differ, the written bytes of two outlines are compared instead of their points. Distances
// are taken from (0.5, 0.5), the middle of the unit square, which is how inner star corners are
// recognised. The last test checks no geometry but writes the outlines to a text file when an
// artifacts folder is set.
double Radius(const TGPPointF &p)
{
    return std::hypot(double(p.X) - 0.5, double(p.Y) - 0.5);
}

// Rows are filled by position, so the order of the fields matters. The rectangle is held as four
// edges, whereas TGPRectF holds a corner with width and height.
struct KindGeometry
{
    int32_t Kind;
    int32_t Parts;
    double Left, Top, Right, Bottom; // the text rectangle
    TGPExtDeformKind Deform;
};

class GeneratedKindTest : public ::testing::TestWithParam<KindGeometry>
{
protected:
    // Runs before each row's test body, so the catalogue is set up before a shape is built by its
    // kind number.
    void SetUp() override { EnsureCatalogue(); }
};

TEST_P(GeneratedKindTest, PartsTextRectAndDeformKindAsTheCatalogueGivesThem)
{
    const KindGeometry &c = GetParam();
    TGPExtPolygons shape(c.Kind);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    EXPECT_EQ(outline.PartCount(), c.Parts);
    EXPECT_TRUE(ChainIsClosed(outline));
    EXPECT_EQ(outline.DeformKind(), c.Deform);
    // The tabled edges are rounded to six decimals and may be off by 0.0000005 before any float
    // rounding, hence the small tolerance.
    ExpectRect(shape.TextRect(), c.Left, c.Top, c.Right, c.Bottom, 2e-6);
    EXPECT_TRUE(shape.TextAllowed());
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const TGPPointF p = outline.Part(i)->Ps();
        // Only start points are looked at. In a closed chain they cover every corner, but control
        // points of curved sides are not checked.
        EXPECT_TRUE(p.X >= 0 && p.X <= 1 && p.Y >= 0 && p.Y <= 1) << i;
    }
}

// Part counts follow from the figure: a polygon has one part per side, a star two per point
// (esfStern12 has 24), and a gear wheel or saw blade four per tooth (esfZahnrad8 has 32). From
// esfStern03 on the text rectangles are squares about the centre; for esfStern04 the half side is
// 0.176777, which is 0.25 divided by the root of 2, so the square fits a circle of radius 0.25.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    GeneratedKindTest,
    ::testing::Values(
        KindGeometry {esfRectangle, 4, 0, 0, 1, 1, edkNone},
        KindGeometry {esfRaute, 4, 0.25, 0.25, 0.75, 0.75, edkHorz},
        KindGeometry {esfSechseckH, 6, 0.25, 0.066987, 0.75, 0.933013, edkVert},
        KindGeometry {esfSechseckV, 6, 0.066987, 0.25, 0.933013, 0.75, edkHorz},
        KindGeometry {esfAchteckR, 8, 0.173359, 0.173359, 0.826641, 0.826641, edkHorz},
        KindGeometry {esfZehneck, 10, 0.206107, 0.095492, 0.793893, 0.904508, edkHorz},
        KindGeometry {esfZwoelfeck, 12, 0.158494, 0.158494, 0.841506, 0.841506, edkHorz},
        KindGeometry {esfStern03, 6, 0.358579, 0.358579, 0.641421, 0.641421, edkNone},
        KindGeometry {esfStern04, 8, 0.323223, 0.323223, 0.676777, 0.676777, edkNone},
        KindGeometry {esfStern12, 24, 0.323223, 0.323223, 0.676777, 0.676777, edkNone},
        KindGeometry {esfStern20, 40, 0.217157, 0.217157, 0.782843, 0.782843, edkNone},
        KindGeometry {esfStern60, 120, 0.217157, 0.217157, 0.782843, 0.782843, edkNone},
        KindGeometry {esfZahnrad8, 32, 0.252513, 0.252513, 0.747487, 0.747487, edkNone},
        KindGeometry {esfZahnrad15, 60, 0.234835, 0.234835, 0.765165, 0.765165, edkNone},
        KindGeometry {esfZahnrad25, 100, 0.19948, 0.19948, 0.80052, 0.80052, edkNone},
        KindGeometry {esfZahnrad30, 120, 0.181802, 0.181802, 0.818198, 0.818198, edkNone},
        KindGeometry {esfSaegeblatt10, 40, 0.217157, 0.217157, 0.782843, 0.782843, edkNone},
        KindGeometry {esfSaegeblatt15, 60, 0.243674, 0.243674, 0.756326, 0.756326, edkNone},
        KindGeometry {esfSaegeblatt25, 100, 0.225996, 0.225996, 0.774004, 0.774004, edkNone},
        KindGeometry {esfSaegeblatt35, 140, 0.208318, 0.208318, 0.791682, 0.791682, edkNone},
        KindGeometry {esfSaegeblatt40, 160, 0.19948, 0.19948, 0.80052, 0.80052, edkNone}));

using GeneratorTest = test::CatalogueTest;

TEST_F(GeneratorTest, DiamondCornersRunClockwiseFromTheBottom)
{
    TGPExtPolygons shape(esfRaute);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    const double corners[4][2] = {{0.5, 1}, {0, 0.5}, {0.5, 0}, {1, 0.5}};
    for (int i = 0; i < 4; ++i) {
        ExpectPoint(outline.Part(i)->Ps(), corners[i][0], corners[i][1]);
        // The sides are curves even while they look straight, which lets an altered value bend
        // them without changing the part type.
        EXPECT_EQ(outline.Part(i)->PartType(), pptBezier3);
    }
    // Parts 1 and 2 meet at the top corner: one runs from left to top, the other from top to
    // right. Parts 3 and 0 meet at the bottom, across the point where the chain closes. The order
    // inside each list is compared too.
    EXPECT_EQ(outline.TLParts(), (TIntegerDynArray {1, 2}));
    EXPECT_EQ(outline.BLParts(), (TIntegerDynArray {3, 0}));
}

TEST_F(GeneratorTest, FivePointedStarThroughTheCataloguePoints)
{
    TGPExtPolygons shape(esfStern05);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // Even entries are outer corners at radius 0.5, odd ones inner corners at radius 0.25, 36
    // degrees apart. Entry 1 is (0.5 + 0.25 sin 36°, 0.5 - 0.25 cos 36°), which gives (0.646946,
    // 0.297746).
    const double points[10][2] = {{0.5, 0},
                                  {0.646946, 0.297746},
                                  {0.975528, 0.345491},
                                  {0.737764, 0.577254},
                                  {0.793893, 0.904508},
                                  {0.5, 0.75},
                                  {0.206107, 0.904508},
                                  {0.262236, 0.577254},
                                  {0.024472, 0.345491},
                                  {0.353054, 0.297746}};
    // A wrong count has to stop the test here, since the loop would otherwise ask for parts that
    // do not exist.
    ASSERT_EQ(outline.PartCount(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ExpectPoint(outline.Part(i)->Ps(), points[i][0], points[i][1], 1e-6);
        EXPECT_EQ(outline.Part(i)->PartType(), pptLine);
    }
    EXPECT_NEAR(Radius(outline.Part(0)->Pe()), 0.25, 1e-6);
}

TEST_F(GeneratorTest, GearWheelAndSawBladeCornersAsQuoted)
{
    TGPExtPolygons gear(esfZahnrad8);
    const TGPExtPolygon &g = *gear.Polygon(0);
    ExpectPoint(g.Part(0)->Ps(), 0.435386, 0.004193);
    // One tooth in four parts: along its top at radius 0.5, down to radius 0.35, along the gap,
    // and up to where the next tooth starts, 45 degrees on from the first start point.
    const double ends[4][2]
        = {{0.564614, 0.004193}, {0.591029, 0.162045}, {0.674603, 0.196662}, {0.8049, 0.103722}};
    for (int i = 0; i < 4; ++i)
        ExpectPoint(g.Part(i)->Pe(), ends[i][0], ends[i][1], 1e-6);

    // Teeth reach radius 0.5 and gaps radius 0.4. Part 3 leans back: it starts about 41.9 degrees
    // clockwise from the top and ends at about 30.1, which is 36 degrees past the first start
    // point, one tenth of a turn.
    TGPExtPolygons saw(esfSaegeblatt10);
    const TGPExtPolygon &s = *saw.Polygon(0);
    ExpectPoint(s.Part(0)->Ps(), 0.448257, 0.002685);
    ExpectPoint(s.Part(1)->Pe(), 0.700363, 0.153799, 1e-6);
    ExpectPoint(s.Part(3)->Ps(), 0.767341, 0.202462, 1e-6);
    ExpectPoint(s.Part(3)->Pe(), 0.750453, 0.067249, 1e-6);
}

TEST_F(GeneratorTest, StarDepthMovesOnlyTheInnerCorners)
{
    for (int32_t kind : {int32_t(esfStern03), int32_t(esfStern05), int32_t(esfStern60)}) {
        SCOPED_TRACE(kind);
        TGPExtPolygons shape(kind);
        TGPExtPolygon &outline = *shape.Current();
        const TGPRectF innerBefore = outline.InnerRect();
        std::vector<TGPPointF> outerBefore;
        // Parts with an even index start on an outer corner and end on an inner one, so steps of
        // two collect the outer corners alone.
        for (int32_t i = 0; i < outline.PartCount(); i += 2)
            outerBefore.push_back(outline.Part(i)->Ps());
        // The value is the depth in percent of the outer radius: 50 leaves 0.5 * (1 - 0.5) = 0.25
        // for the inner corners.
        shape.SetAltValue(50);
        for (int32_t i = 0; i < outline.PartCount(); i += 2) {
            EXPECT_NEAR(Radius(outline.Part(i)->Pe()), 0.25, 1e-6);
            // An inner corner is stored twice, as the end of one part and the start of the next.
            // Both have to move together or the chain would open.
            EXPECT_NEAR(Radius(outline.Part(i + 1)->Ps()), 0.25, 1e-6);
            ExpectPoint(outline.Part(i)->Ps(), outerBefore[size_t(i / 2)].X,
                        outerBefore[size_t(i / 2)].Y, 0);
        }
        EXPECT_TRUE(ChainIsClosed(outline));
        // The text rectangle does not follow the inner corners; a tolerance of 0 demands that it
        // stays exactly as it was.
        ExpectRect(outline.InnerRect(), innerBefore.X, innerBefore.Y,
                   innerBefore.X + innerBefore.Width, innerBefore.Y + innerBefore.Height, 0);
    }
}

TEST_F(GeneratorTest, PolygonBulgeBendsTowardsTheCentreAndRectangleStays)
{
    TGPExtPolygons diamond(esfRaute);
    diamond.SetAltValue(30);
    // The cast is valid only because the diamond's sides are pptBezier3 parts. The pointer is read
    // again after the second change of value, so the part must be altered in place.
    const auto *side = static_cast<const TGPPolyBezier3Part *>(diamond.Polygon(0)->Part(0));
    // The side runs from (0.5, 1) to (0, 0.5), with its middle at (0.25, 0.75). A value of 30
    // moves the control point 30 percent of the way from there to the centre: 0.25 + 0.3 * 0.25 =
    // 0.325 and 0.75 - 0.3 * 0.25 = 0.675. A value of 0 puts it back on the middle.
    ExpectPoint(side->SP(), 0.325, 0.675, 1e-6);
    diamond.SetAltValue(0);
    ExpectPoint(side->SP(), 0.25, 0.75, 1e-6);

    TGPExtPolygons rectangle(esfRectangle);
    const QByteArray before = test::WrittenBytes([&](TWriter &w) { rectangle.Write(w); });
    // Here the value is stored on the outline and then applied in a second step. The result must
    // match a newly made rectangle byte for byte.
    rectangle.Current()->SetAlterValues(70);
    rectangle.Current()->AdjustToValues();
    EXPECT_EQ(
        test::WrittenBytes([&](TWriter &w) { rectangle.Current()->Write(w); }),
        test::WrittenBytes([&](TWriter &w) { TGPExtPolygons(esfRectangle).Polygon(0)->Write(w); }));
    (void)before;
}

TEST_F(GeneratorTest, KindsWithoutTheirOwnBuilderGetTheRectangle)
{
    // The four 0.2 arguments are the same as in the loop, so the kind is the only difference
    // between the outlines. Equal bytes also mean that the kind number is not part of what an
    // outline writes.
    const QByteArray rectangle = test::WrittenBytes(
        [](TWriter &w) { TGPExtPolygon(nullptr, esfRectangle, 0.2f, 0.2f, 0.2f, 0.2f).Write(w); });
    for (int32_t kind :
         {int32_t(esfUserForm), int32_t(esfMaxForm), 5000, -3, int32_t(esfSmiley1)}) {
        SCOPED_TRACE(kind);
        TGPExtPolygon outline(nullptr, kind, 0.2f, 0.2f, 0.2f, 0.2f);
        EXPECT_EQ(test::WrittenBytes([&](TWriter &w) { outline.Write(w); }), rectangle);
    }
}

// The seven-pointed star symbols: the left one is the right one mirrored and run backward, with a
// text rectangle of its own.
TEST_F(GeneratorTest, StarSymbolsAsTabled)
{
    test::CheckKindRow(
        {esfSternSymbol2R, std::string(14, 'L'), edkNone, {}, {}, {}, {}, 0.21, 0.41, 0.59, 0.7});
    test::CheckKindRow(
        {esfSternSymbol2L, std::string(14, 'L'), edkNone, {}, {}, {}, {}, 0.4, 0.41, 0.79, 0.7});
    // Mirroring alone would reverse the direction of travel; running the parts backward as well
    // restores it, unlike the mirrored speech bubbles, which keep their part order.
    test::CheckDerivedRow({esfSternSymbol2L, esfSternSymbol2R, test::MirroredLR, true, 0});
    TGPExtPolygons shape(esfSternSymbol2R);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    test::ExpectPoint(outline.Part(0)->Ps(), 1, 0.609);
    test::ExpectPoint(outline.Part(4)->Ps(), 0.255, 1);
    test::ExpectPoint(outline.Part(11)->Pe(), 0.637, 0);
    test::ExpectPoint(outline.Part(13)->Ps(), 0.543, 0.391);
    // Mirroring the right star's 0.21 to 0.59 would give 0.41 to 0.79, a width of 0.38. The left
    // star's own rectangle starts at 0.4 and is 0.39 wide.
    EXPECT_FLOAT_EQ(TGPExtPolygons(esfSternSymbol2L).Polygon(0)->InnerRect().Width, 0.39f);
}

// Generator text of the generated kinds: one line per part, for a reader to check against the
// catalogue's tables.
TEST_F(GeneratorTest, ArtifactShapeOutlines)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    QFile file(QDir(folder).filePath(QStringLiteral("shape-outlines.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QTextStream out(&file);
    // Indexed by the part type's numeric value, so the names must stay in the order of that
    // enumeration.
    static const char *const TypeNames[] = {"line", "bezier3", "bezier4", "curve"};
    // Kinds are given by number: these six, then 113 to 125 and 129 to 142, 33 in all. A new
    // generated kind appears in the file only if it is added here.
    auto kinds = std::vector<int32_t> {12, 13, 14, 15, 17, 18};
    for (int32_t kind = 113; kind <= 125; ++kind)
        kinds.push_back(kind);
    for (int32_t kind = 129; kind <= 142; ++kind)
        kinds.push_back(kind);
    for (int32_t kind : kinds) {
        TGPExtPolygons shape(kind);
        const TGPExtPolygon &outline = *shape.Polygon(0);
        for (int32_t i = 0; i < outline.PartCount(); ++i) {
            const TGPPolyBasisPart &part = *outline.Part(i);
            out << kind << '\t' << i << '\t' << TypeNames[part.PartType()];
            // Only the two end points are written, with six decimals like the figures in the tests
            // above; the control points of curved parts are left out.
            for (float value : {part.Ps().X, part.Ps().Y, part.Pe().X, part.Pe().Y})
                out << '\t' << QString::number(double(value), 'f', 6);
            out << '\n';
        }
    }
}

} // namespace
} // namespace opv
