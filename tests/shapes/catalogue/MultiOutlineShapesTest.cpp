// The frame of the kinds made of several outlines: the star symbol against its drawing, what all
// these kinds share (how they enter a shape, stream, scale, a shape that already holds outlines)
// and the rules, joins and mirror orders the builders compute with.
#include "shapes/catalogue/MultiOutlineShapes.h"

#include "MultiOutlineChecks.h"
#include "base/ProgIdentity.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace opv {
namespace {

using test::EnsureCatalogue;
using test::ExpectPoint;
using test::ReadBytes;
using test::WrittenBytes;
using test::multi::Anticlockwise;
using test::multi::Clockwise;
using test::multi::MultiKindRow;

// The kinds this catalogue builds from several outlines so far.
std::vector<int32_t> BuiltKinds()
{
    std::vector<int32_t> kinds {esfSternSymbol1, esfSmiley1,  esfAusrufeZchn1, esfAusrufeZchn2,
                                esfSymbol01,     esfSymbol02, esfRadioAktiv};
    for (int32_t kind = esfGlobus; kind <= esfHufeisen; ++kind)
        kinds.push_back(kind);
    for (int32_t kind = esfSchnoerkel01; kind <= esfSchnoerkel16; ++kind)
        kinds.push_back(kind);
    return kinds;
}

bool Built(int32_t Kind)
{
    const std::vector<int32_t> kinds = BuiltKinds();
    return std::find(kinds.begin(), kinds.end(), Kind) != kinds.end();
}

QByteArray ShapeBytes(const TGPExtPolygons &Shape)
{
    return WrittenBytes([&](TWriter &w) { Shape.Write(w); });
}

class MultiOutlineKindTest : public test::CatalogueRowTest<int32_t>
{
};

// Read back, the stored shape writes the same bytes, and so does a copy; no builder touches it.
TEST_P(MultiOutlineKindTest, StreamRoundTripIsByteExact)
{
    const TGPExtPolygons shape(GetParam());
    const QByteArray bytes = ShapeBytes(shape);
    TGPExtPolygons read;
    ReadBytes(bytes, [&](TReader &r) { read.Read(r, MaxFileVersion); });
    EXPECT_EQ(ShapeBytes(read), bytes);
    EXPECT_EQ(ShapeBytes(TGPExtPolygons(read)), bytes);
    EXPECT_EQ(ShapeBytes(TGPExtPolygons(GetParam())), bytes) << "a second build differs";
}

// A shape of a kind with text, given the kind anew through ClipForm, and a shape at another
// scale: the same parts, bounds, inner rectangle and text flag; only the handles differ.
TEST_P(MultiOutlineKindTest, NeitherScaleNorEarlierKindChangesTheGeometry)
{
    const TGPExtPolygons plain(GetParam());
    TGPExtPolygons zoomed(esfRectangle);
    zoomed.ZoomChanged(2);
    zoomed.SetClipForm(GetParam());
    EXPECT_EQ(zoomed.ClipForm(), GetParam());
    ASSERT_EQ(zoomed.Count(), plain.Count());
    EXPECT_EQ(zoomed.TextAllowed(), plain.TextAllowed());
    for (int32_t o = 0; o < plain.Count(); ++o) {
        const TGPExtPolygon &a = *plain.Polygon(o);
        const TGPExtPolygon &b = *zoomed.Polygon(o);
        EXPECT_EQ(WrittenBytes([&](TWriter &w) { a.Write(w); }),
                  WrittenBytes([&](TWriter &w) { b.Write(w); }));
        test::ExpectRect(b.Bounds(), a.Bounds().X, a.Bounds().Y, a.Bounds().X + a.Bounds().Width,
                         a.Bounds().Y + a.Bounds().Height, 0);
        EXPECT_FLOAT_EQ(a.Anchors()[0].Width, 7);
        EXPECT_FLOAT_EQ(b.Anchors()[0].Width, 3.5f);
    }
    // The values of the container do not reach the builder.
    TGPExtPolygons valued;
    valued.SetSymetrisch(false);
    valued.SetAltValue1(3);
    valued.SetAltValue3(77);
    valued.Add(GetParam());
    for (int32_t o = 0; o < plain.Count(); ++o)
        EXPECT_EQ(WrittenBytes([&](TWriter &w) { plain.Polygon(o)->Write(w); }),
                  WrittenBytes([&](TWriter &w) { valued.Polygon(o)->Write(w); }));
}

// Every outline stays inside the unit square, ends where it starts and crosses neither itself
// nor another outline of the kind. (The globe's arcs end at listed points a hair off their
// ellipse's extremes, so the arc rule puts a few control points up to 0.001 outside.)
TEST_P(MultiOutlineKindTest, OutlinesAreClosedAndApart)
{
    const TGPExtPolygons shape(GetParam());
    for (int32_t o = 0; o < shape.Count(); ++o) {
        SCOPED_TRACE(testing::Message() << "outline " << o + 1);
        const TGPExtPolygon &outline = *shape.Polygon(o);
        EXPECT_TRUE(test::ChainIsClosed(outline));
        const TGPRectF box = test::multi::PointBox(outline);
        EXPECT_GE(box.X, -0.0011);
        EXPECT_GE(box.Y, -0.0011);
        EXPECT_LE(box.X + box.Width, 1.0011);
        EXPECT_LE(box.Y + box.Height, 1.0011);
        for (const TGPPointF &p : test::multi::Walk(outline))
            EXPECT_TRUE(p.X >= -2e-4 && p.X <= 1.0002 && p.Y >= -2e-4 && p.Y <= 1.0002)
                << p.X << ", " << p.Y;
        EXPECT_FALSE(test::multi::CrossesItself(outline));
        for (int32_t other = o + 1; other < shape.Count(); ++other)
            EXPECT_GT(test::multi::OutlineDistance(outline, *shape.Polygon(other)), 0.002)
                << "outline " << other + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MultiOutlineKindTest, ::testing::ValuesIn(BuiltKinds()));

class MultiOutlineFrameTest : public test::CatalogueTest
{
};

// The multi-outline kinds not built yet stay a single rectangle.
TEST_F(MultiOutlineFrameTest, OnlyTheBuiltKindsHaveBuildersTheOthersStayRectangles)
{
    for (int32_t kind = 1; kind < esfMaxForm; ++kind) {
        SCOPED_TRACE(kind);
        if (!IsMultiOutlineForm(kind)) {
            EXPECT_FALSE(ShapeBuilder(kind));
            continue;
        }
        EXPECT_EQ(bool(ShapeBuilder(kind)), Built(kind));
        if (!Built(kind)) {
            const TGPExtPolygons shape(kind);
            ASSERT_EQ(shape.Count(), 1);
            EXPECT_EQ(test::multi::PlainParts(*shape.Polygon(0)).size(), 4u);
        }
    }
}

TEST_F(MultiOutlineFrameTest, StarSymbolAsDrawn)
{
    test::multi::ExpectAsTabled(
        MultiKindRow {esfSternSymbol1,
                      {{10, 10, 0.499, 0.010, Anticlockwise, 0.030, 0.010, 0.970, 0.894},
                       {16, 0, 0.000, 0.500, Clockwise, 0, 0, 1, 1}},
                      0,
                      0,
                      0,
                      0,
                      false});
    const TGPExtPolygons shape(esfSternSymbol1);
    const TGPExtPolygon &star = *shape.Polygon(0);
    // Its lower right inner corner is not the mirror image of the lower left one.
    ExpectPoint(star.Part(3)->Ps(), 0.290, 0.557);
    ExpectPoint(star.Part(7)->Ps(), 0.693, 0.557);
    ExpectPoint(star.Part(9)->Pe(), 0.499, 0.010);
    struct Probe
    {
        double X, Y;
        bool Filled;
    };
    for (const Probe &p : {Probe {0.5, 0.5, false}, Probe {0.5, 0.3, false}, Probe {0.1, 0.5, true},
                           Probe {0.5, 0.95, true}, Probe {0.02, 0.02, false}})
        EXPECT_EQ(test::multi::Filled(shape, p.X, p.Y), p.Filled) << p.X << ", " << p.Y;
}

// The rim follows the circle rule of sixteen arcs from the left, clockwise; its table holds the
// values to three decimals, a few of them 0.0033 off.
TEST_F(MultiOutlineFrameTest, StarSymbolRimFollowsTheCircleRule)
{
    const TGPExtPolygons shape(esfSternSymbol1);
    const auto parts = test::multi::PlainParts(*shape.Polygon(1));
    const double k = test::multi::CircleHandle(22.5);
    EXPECT_NEAR(k * 0.5, 0.066, 0.0005);
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        test::multi::ExpectPartNear(
            parts[i], test::multi::RuleArc(0.5, 0.5, 0.5, 0.5, 180 + 22.5 * i, 202.5 + 22.5 * i, k),
            0.0035);
    }
}

// A shape that holds an outline already keeps it first; the kind turns into a user form, which
// is reported once.
TEST_F(MultiOutlineFrameTest, AddingToAShapeWithOutlinesAppendsAndMakesAUserForm)
{
    TGPExtPolygons shape(esfRectangle);
    const QByteArray rectangle = WrittenBytes([&](TWriter &w) { shape.Polygon(0)->Write(w); });
    int reports = 0;
    shape.OnClipFormChanged = [&](TGPExtPolygons *Sender, int32_t Kind) {
        EXPECT_EQ(Sender, &shape);
        EXPECT_EQ(Kind, esfUserForm);
        ++reports;
    };
    shape.Add(esfSternSymbol1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(shape.ClipForm(), esfUserForm);
    ASSERT_EQ(shape.Count(), 3);
    EXPECT_EQ(WrittenBytes([&](TWriter &w) { shape.Polygon(0)->Write(w); }), rectangle);
    EXPECT_EQ(shape.Polygon(1)->PartCount(), 10);
    EXPECT_EQ(shape.Polygon(1)->InnerRect().Width, 0);
    EXPECT_EQ(shape.Polygon(0)->InnerRect().Width, 1);
    EXPECT_FALSE(shape.TextAllowed());
    EXPECT_EQ(shape.Current(), shape.Polygon(2));

    shape.Add(esfAusrufeZchn1);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(shape.Count(), 5);
    EXPECT_TRUE(shape.TextAllowed());
    EXPECT_FLOAT_EQ(shape.Polygon(3)->InnerRect().X, 0.16f);
}

// The text flag is the kind's, whatever the shape allowed before.
TEST_F(MultiOutlineFrameTest, TextFlagIsTheKinds)
{
    TGPExtPolygons shape(esfRectangle);
    ASSERT_TRUE(shape.TextAllowed());
    for (const auto &[kind, text] :
         {std::pair {esfSmiley1, false}, std::pair {esfSymbol01, true},
          std::pair {esfSymbol02, false}, std::pair {esfRadioAktiv, true},
          std::pair {esfWagenrad, false}, std::pair {esfBirne, true}}) {
        shape.SetClipForm(kind);
        EXPECT_EQ(shape.TextAllowed(), text) << kind;
        shape.TextRectStandard();
        const TGPRectF inner = shape.Polygon(0)->InnerRect();
        EXPECT_EQ(shape.TextRect().X, inner.X);
        EXPECT_EQ(shape.TextRect().Width, inner.Width);
    }
}

// A stored star symbol whose outlines are not its builder's reads back with them.
TEST_F(MultiOutlineFrameTest, StoredShapeKeepsItsOutlines)
{
    QByteArray bytes = ShapeBytes(TGPExtPolygons(esfRectangle));
    // The kind comes first, as a one-byte integer.
    ASSERT_EQ(bytes.at(0), 2);
    ASSERT_EQ(bytes.at(1), 1);
    bytes[1] = char(esfSternSymbol1);
    TGPExtPolygons read;
    ReadBytes(bytes, [&](TReader &r) { read.Read(r, MaxFileVersion); });
    EXPECT_EQ(read.ClipForm(), esfSternSymbol1);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Polygon(0)->PartCount(), 4);
    EXPECT_EQ(ShapeBytes(read), bytes);
    EXPECT_EQ(TGPExtPolygons(read).Count(), 1);
}

// ---- The rules ----

TEST(MultiOutlineRulesTest, AnglesRunClockwiseFromTheRight)
{
    const TEllipse e {0.5, 0.4, 0.2, 0.1};
    ExpectPoint(EllipsePoint(e, 0), 0.7, 0.4);
    ExpectPoint(EllipsePoint(e, 90), 0.5, 0.5);
    ExpectPoint(EllipsePoint(e, 270), 0.5, 0.3);
    EXPECT_NEAR(EllipseAngle(e, {0.3f, 0.4f}), 180, 1e-4);
    EXPECT_NEAR(EllipseAngle(e, {0.5f, 0.3f}), -90, 1e-4);
    EXPECT_NEAR(EllipseAngle(e, EllipsePoint(e, 30)), 30, 1e-4);
}

// 0.276 of the half axis for 45 degrees, in proportion for other angles; the circle rule gives
// (4/3) tan(d/4). A negative sweep runs counter-clockwise.
TEST(MultiOutlineRulesTest, ArcRulesPlaceTheControlPoints)
{
    const TEllipse unit {0, 0, 1, 2};
    struct Case
    {
        double A, B;
        TArcRule Rule;
        double K;
    };
    for (const Case &c :
         {Case {0, 45, TArcRule::Proportional, 0.276}, Case {0, 90, TArcRule::Proportional, 0.552},
          Case {90, 45, TArcRule::Proportional, -0.276},
          Case {180, 202.5, TArcRule::Circle, 0.131322},
          Case {0, 90, TArcRule::Circle, 0.552285}}) {
        SCOPED_TRACE(testing::Message() << c.A << " to " << c.B);
        const TNotationPart arc
            = EllipseArc(unit, EllipsePoint(unit, c.A), c.A, EllipsePoint(unit, c.B), c.B, c.Rule);
        const std::vector<TGPPointF> want = test::multi::RuleArc(0, 0, 1, 2, c.A, c.B, c.K);
        ExpectPoint(arc.S1, want[1].X, want[1].Y, 1e-5);
        ExpectPoint(arc.S2, want[2].X, want[2].Y, 1e-5);
    }
}

// A listed point holds where a computed end lies a hair beside it, before or after it and across
// the closing join; parts farther apart are not joined.
TEST(MultiOutlineRulesTest, ListedPointsHoldAtJoins)
{
    constexpr TTablePart rows[] = {
        {1, 'L', {0.600f, 0.900f}, {}, {}, {0.397f, 0.900f}},
        {2, 'L', {0.602f, 0.500f}, {}, {}, {0.602f, 0.900f}},
        {3, 'L', {0.398f, 0.501f}, {}, {}, {0.600f, 0.899f}},
    };
    const TOutlineNotation outline = TOutlineChain()
                                         .Table(rows, 1, 1)
                                         .Mirrored(rows, {2}, MirrorLeftRight)
                                         .Table(rows, 3, 3)
                                         .Finished();
    const std::vector<TNotationPart> &parts = outline.Parts();
    ASSERT_EQ(parts.size(), 3u);
    ExpectPoint(parts[1].Ps, 0.397, 0.900, 1e-7); // the mirror gives 0.398
    ExpectPoint(parts[1].Pe, 0.398, 0.501, 1e-7); // the next part's listed start
    ExpectPoint(parts[2].Ps, 0.398, 0.501, 1e-7);
    ExpectPoint(parts[2].Pe, 0.600, 0.900, 1e-7); // closed onto the first start

    constexpr TTablePart apart[] = {
        {1, 'L', {0.1f, 0.1f}, {}, {}, {0.5f, 0.1f}},
        {2, 'L', {0.51f, 0.1f}, {}, {}, {0.1f, 0.1f}},
    };
    const TOutlineNotation gap = TableOutline(apart);
    ExpectPoint(gap.Parts()[1].Ps, 0.51, 0.1, 1e-7);

    // Computed parts close onto each other.
    const TOutlineNotation circle
        = TOutlineChain().Arcs({0.5, 0.5, 0.3, 0.3}, 0, 45, 8, TArcRule::Circle).Finished();
    EXPECT_EQ(circle.Parts().back().Pe.X, circle.Parts().front().Ps.X);
    EXPECT_EQ(circle.Parts().back().Pe.Y, circle.Parts().front().Ps.Y);
}

// The image of a whole outline that begins with the image of part k takes parts k, k - 1, ...,
// 1, n, ..., k + 1, each run backward.
TEST(MultiOutlineRulesTest, MirroredOutlineBeginsWithTheNamedPart)
{
    const TOutlineNotation source = TOutlineNotation(0.1f, 0.1f)
                                        .L(0.4f, 0.1f)
                                        .C(0.5f, 0.1f, 0.5f, 0.2f, 0.5f, 0.3f)
                                        .L(0.1f, 0.4f)
                                        .L(0.1f, 0.1f);
    const TOutlineNotation image = MirroredOutline(source, MirrorLeftRight, 2);
    const std::vector<TNotationPart> &parts = image.Parts();
    ASSERT_EQ(parts.size(), 4u);
    // The image of part 2, run backward.
    EXPECT_TRUE(parts[0].Curve);
    ExpectPoint(parts[0].Ps, 0.5, 0.3);
    ExpectPoint(parts[0].S1, 0.5, 0.2);
    ExpectPoint(parts[0].S2, 0.5, 0.1);
    ExpectPoint(parts[0].Pe, 0.6, 0.1);
    ExpectPoint(parts[1].Pe, 0.9, 0.1); // part 1
    ExpectPoint(parts[2].Pe, 0.9, 0.4); // part 4
    ExpectPoint(parts[3].Pe, 0.5, 0.3); // part 3
}

// ---- Picture ----

// The built kinds large, filled by the even-odd rule with their outlines and part ends drawn,
// for a reader to compare with the drawings.
TEST_F(MultiOutlineFrameTest, ArtifactMultiOutlineShapes)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    const std::vector<int32_t> kinds = BuiltKinds();
    constexpr int Columns = 7, Cell = 220, Margin = 16;
    QImage sheet(Columns * Cell, int(kinds.size() + Columns - 1) / Columns * Cell,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    auto graphicsOwner = std::make_unique<TGPGraphics>(&painter);
    TGPGraphics &graphics = *graphicsOwner;
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPSolidBrush fill(0xFFB4E4E0);
    TGPPen outlinePen(0xFF206060, 1);
    TGPSolidBrush ends(0xFFC03020);
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float x = float(int(i) % Columns * Cell), y = float(int(i) / Columns * Cell);
        const TGPRectF out {x + Margin, y + Margin, Cell - 2 * Margin, Cell - 2 * Margin};
        const TGPExtPolygons shape(kinds[i]);
        shape.Fill(&graphics, &fill, out);
        shape.Draw(&graphics, &outlinePen, out);
        for (int32_t o = 0; o < shape.Count(); ++o)
            for (const auto &part : test::multi::PlainParts(*shape.Polygon(o))) {
                const TGPPointF p = part.Points.front();
                graphics.FillEllipse(&ends, out.X + p.X * out.Width - 1.5f,
                                     out.Y + p.Y * out.Height - 1.5f, 3.0f, 3.0f);
            }
        painter.setPen(QColor(90, 90, 90));
        painter.drawRect(QRectF(x, y, Cell - 1, Cell - 1));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 3, y + 1, Cell - 6, 14), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(kinds[i]));
    }
    graphicsOwner.reset();
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("shapes-multi-outline.png"))));
}

} // namespace
} // namespace opv
