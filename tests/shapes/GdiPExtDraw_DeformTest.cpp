// Text warped into shapes, dense lines and the inner and outer offset paths.
#include "shapes/GdiPExtDraw.h"

#include "ShapeTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace opv {
namespace {

using test::ExpectPoint;

struct DenseCase
{
    float X1, Y1, X2, Y2;
    std::vector<TGPPointF> Expected;
};

TEST(DenseLineTest, PointsOneUnitApartAlongTheLongerStep)
{
    // The first line spans 3.5 across and 1 down, so x moves by 1 a step and y by 1 / 3.5. The
    // points stop at x = 3, and the end at 3.5 isn't among them. The other two run towards smaller
    // values and end on a whole step, so their end is included.
    const std::vector<DenseCase> cases = {
        {0, 0, 3.5f, 1, {{0, 0}, {1, 1 / 3.5f}, {2, 2 / 3.5f}, {3, 3 / 3.5f}}},
        {2, 0, 2, -2, {{2, 0}, {2, -1}, {2, -2}}},
        {5, 5, 2, 5, {{5, 5}, {4, 5}, {3, 5}, {2, 5}}},
    };
    for (const DenseCase &c : cases) {
        TGPGraphicsPath path;
        AddDenseLine(&path, c.X1, c.Y1, c.X2, c.Y2);
        const std::vector<TGPPointF> &points = path.PathPoints();
        ASSERT_EQ(points.size(), c.Expected.size());
        for (size_t i = 0; i < points.size(); ++i)
            ExpectPoint(points[i], c.Expected[i].X, c.Expected[i].Y, 1e-6);
    }
}

TEST(DenseLineTest, DegenerateAndHugeLinesStayBounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    TGPGraphicsPath none;
    // NaN or an infinite end gives no usable number of steps, so neither call may add a point.
    // Both use one path, and the count of 0 covers them together.
    AddDenseLine(&none, nan, 0, 1, 1);
    AddDenseLine(&none, 0, 0, inf, 1);
    EXPECT_EQ(none.GetPointCount(), 0);
    TGPGraphicsPath huge;
    // Past 2^24 a float no longer changes when 1 is added, so unit steps would never reach 1e30;
    // the line may leave two points at most.
    AddDenseLine(&huge, 0, 0, 1e30f, 3);
    EXPECT_LE(huge.GetPointCount(), 2);
    TGPGraphicsPath dot;
    AddDenseLine(&dot, 1, 1, 1, 1);
    ASSERT_GE(dot.GetPointCount(), 1);
    for (const TGPPointF &p : dot.PathPoints())
        ExpectPoint(p, 1, 1);
}

std::unique_ptr<TGPGraphicsPath> Lines(std::initializer_list<TGPPointF> points)
{
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddLines(points.begin(), int32_t(points.size()));
    return path;
}

TEST(WarpTest, StraightSidesMapOntoThemselvesAndALowerBottomStretches)
{
    const TGPRectF r {0, 0, 100, 100};
    auto source = Lines({{50, 50}, {10, 90}, {100, 0}});
    TGPGraphicsPath same;
    // The two runs are the new top and bottom edges of r. A point keeps its x and its share of the
    // height between the edges, so with edges equal to those of r nothing moves.
    ASSERT_TRUE(WarpHorz(r, source.get(), &same, {{0, 0}, {100, 0}}, {{0, 100}, {100, 100}}));
    ASSERT_EQ(same.PathPoints().size(), 3u);
    ExpectPoint(same.PathPoints()[0], 50, 50, 1e-4);
    ExpectPoint(same.PathPoints()[1], 10, 90, 1e-4);
    ExpectPoint(same.PathPoints()[2], 100, 0, 1e-4);
    TGPGraphicsPath lower;
    // (50, 50) lies at half the height of r; between a top at 0 and a bottom at 200 that half is y
    // = 100.
    ASSERT_TRUE(WarpHorz(r, source.get(), &lower, {{0, 0}, {100, 0}}, {{0, 200}, {100, 200}}));
    ExpectPoint(lower.PathPoints()[0], 50, 100, 1e-4);
    TGPGraphicsPath vertical;
    // Here the runs are the left and right edges: x = 50 of 100 becomes half the way from 0 to
    // 200, and y stays 50.
    ASSERT_TRUE(WarpVert(r, source.get(), &vertical, {{0, 0}, {0, 100}}, {{200, 0}, {200, 100}}));
    ExpectPoint(vertical.PathPoints()[0], 100, 50, 1e-4);
}

TEST(WarpTest, RunsAreReadSegmentBySegment)
{
    // A roof: the top rises to the middle and falls again.
    const TGPRectF r {0, 0, 100, 100};
    // All four points lie on the top of r and so take the height of the run itself: x = 25 is
    // halfway from 50 to 0, which gives 25. A line from the first to the last run point alone
    // would give 50 everywhere.
    auto source = Lines({{25, 0}, {50, 0}, {75, 0}, {100, 0}});
    TGPGraphicsPath dest;
    ASSERT_TRUE(
        WarpHorz(r, source.get(), &dest, {{0, 50}, {50, 0}, {100, 50}}, {{0, 100}, {100, 100}}));
    const std::vector<TGPPointF> &points = dest.PathPoints();
    EXPECT_NEAR(points[0].Y, 25, 1e-4);
    EXPECT_NEAR(points[1].Y, 0, 1e-4);
    EXPECT_NEAR(points[2].Y, 25, 1e-4);
    EXPECT_NEAR(points[3].Y, 50, 1e-4);
}

TEST(WarpTest, FlatRunsOrAreasGiveAnUnwarpedCopyAndFalse)
{
    auto source = Lines({{1, 2}, {3, 4}});
    const TPointFDynArray top {{0, 0}, {100, 0}};
    const TPointFDynArray bottom {{0, 100}, {100, 100}};
    struct Case
    {
        TGPRectF R;
        TPointFDynArray Top, Bottom;
    };
    // The first two areas have no width or no height to divide by. Then come a top run that covers
    // no width, a run of a single point and an empty one. WarpVert also fails on the level runs,
    // since they cover no height.
    const std::vector<Case> cases = {
        {{0, 0, 0, 100}, top, bottom},
        {{0, 0, 100, 0}, top, bottom},
        {{0, 0, 100, 100}, {{5, 0}, {5, 50}}, bottom},
        {{0, 0, 100, 100}, top, {{7, 7}}},
        {{0, 0, 100, 100}, {}, bottom},
    };
    for (const Case &c : cases) {
        TGPGraphicsPath dest;
        EXPECT_FALSE(WarpHorz(c.R, source.get(), &dest, c.Top, c.Bottom));
        EXPECT_FALSE(WarpVert(c.R, source.get(), &dest, c.Top, c.Bottom));
        ASSERT_EQ(dest.PathPoints().size(), 2u);
        ExpectPoint(dest.PathPoints()[1], 3, 4);
    }
}

TEST(WarpTest, EveryMarkerSectionKeepsItsMarker)
{
    TGPGraphicsPath source;
    source.AddRectangle(TGPRectF {10, 10, 20, 20});
    source.SetMarker();
    source.AddRectangle(TGPRectF {50, 10, 20, 20});
    source.SetMarker();
    TGPGraphicsPath dest;
    ASSERT_TRUE(
        WarpHorz({0, 0, 100, 100}, &source, &dest, {{0, 0}, {100, 0}}, {{0, 100}, {100, 100}}));
    int markers = 0;
    for (uint8_t type : dest.PathTypes())
        markers += (type & PathPointTypePathMarker) ? 1 : 0;
    EXPECT_EQ(markers, 2);
    TGPGraphicsPath dense;
    DensifyPath(&source, &dense);
    markers = 0;
    for (uint8_t type : dense.PathTypes())
        markers += (type & PathPointTypePathMarker) ? 1 : 0;
    EXPECT_EQ(markers, 2);
    // Every edge of 20 units in steps of one; the closing edge ends on the start point again.
    EXPECT_EQ(dense.GetPointCount(), 2 * 81);
}

// A shape of the given multi-outline kind: two side by side rectangles stored under that kind.
void ReadStreamOfKind(TGPExtPolygons &shape, int32_t kind)
{
    // Coordinates are fractions of the output rectangle: the outlines cover 0 to 0.4 and 0.6 to 1
    // of the width and leave a gap between.
    TGPExtPolygons user;
    user.Add(TGPRectF {0, 0, 0.4f, 1});
    user.Add(TGPRectF {0.6f, 0, 0.4f, 1});
    // The first two bytes are the kind that user writes for itself. They're cut off and the wanted
    // kind is written in front, which leaves the outlines' bytes as they are.
    const QByteArray body = test::WrittenBytes([&](TWriter &w) { user.Write(w); }).mid(2);
    const QByteArray bytes = test::WrittenBytes([&](TWriter &w) { w.WriteInteger(kind); }) + body;
    test::ReadBytes(bytes, [&](TReader &r) { shape.Read(r, 32); });
    ASSERT_EQ(shape.ClipForm(), kind);
    ASSERT_EQ(shape.Count(), 2);
}

using ShapeDeformTest = test::CatalogueTest;

TEST_F(ShapeDeformTest, RectangleCopiesTheTextAndDiamondWarpsItInside)
{
    const TGPRectF out {100, 200, 400, 300};
    TGPGraphicsPath text;
    text.AddRectangle(TGPRectF {100, 200, 400, 300});
    TGPGraphicsPath result;
    TGPExtPolygons rectangle(esfRectangle);
    EXPECT_FALSE(rectangle.CanDeform());
    EXPECT_FALSE(rectangle.DeformPath(out, &text, &result));
    EXPECT_EQ(result.PathPoints().size(), text.PathPoints().size());

    TGPExtPolygons diamond(esfRaute);
    ASSERT_TRUE(diamond.CanDeform());
    // The result path is used again, so DeformPath must replace what it holds; corners left over
    // from the rectangle would lie outside the diamond and break the check below.
    ASSERT_TRUE(diamond.DeformPath(out, &text, &result));
    ASSERT_GT(result.GetPointCount(), 100); // the straight edges were made dense
    for (const TGPPointF &p : result.PathPoints()) {
        // u and v run from 0 to 1 across out, where the diamond is |u - 0.5| + |v - 0.5| <= 0.5.
        // Its top corner (300, 200) has u = 0.5 and v = 0 and lies right on the limit.
        const double u = (p.X - out.X) / out.Width;
        const double v = (p.Y - out.Y) / out.Height;
        EXPECT_LE(std::fabs(u - 0.5) + std::fabs(v - 0.5), 0.5 + 1e-3) << p.X << "," << p.Y;
    }
    // The top middle of the text lands on the diamond's top corner.
    auto dot = Lines({{300, 200}, {300, 201}});
    diamond.DeformPath(out, dot.get(), &result);
    ExpectPoint(result.PathPoints()[0], 300, 200, 0.05);
}

TEST_F(ShapeDeformTest, MultiOutlineKindsAndLaterKindsAreNotDeformable)
{
    TGPExtPolygons shape;
    ReadStreamOfKind(shape, 163);
    EXPECT_FALSE(shape.CanDeform());
    auto text = Lines({{1, 1}, {2, 2}});
    auto untouched = Lines({{7, 7}, {8, 8}, {9, 9}});
    // Unlike the rectangle above, this shape of several outlines doesn't copy the text: the target
    // keeps the three points it had.
    EXPECT_FALSE(shape.DeformPath({0, 0, 10, 10}, text.get(), untouched.get()));
    EXPECT_EQ(untouched->GetPointCount(), 3);
    TGPExtPolygons later;
    ReadStreamOfKind(later, 428);
    EXPECT_FALSE(later.CanDeform());
}

TEST_F(ShapeDeformTest, OffsetPathsShrinkAndGrowByHalfTheSpace)
{
    const TGPRectF out {0, 0, 100, 100};
    TGPExtPolygons rectangle(esfRectangle);
    TGPGraphicsPath path;
    rectangle.GetPath(&path, out);
    TGPGraphicsPath inner, outer;
    // A space of 10 moves the edge by 5 to either side: the inner path runs from 5 to 95, the
    // outer one from -5 to 105. Both start from the path GetPath has just filled.
    rectangle.GetInnerPath(&path, &inner, out, 10);
    rectangle.GetOuterPath(&path, &outer, out, 10);
    TGPRectF bounds;
    inner.GetBounds(bounds);
    test::ExpectRect(bounds, 5, 5, 95, 95, 0.3);
    outer.GetBounds(bounds);
    test::ExpectRect(bounds, -5, -5, 105, 105, 0.3);
}

TEST_F(ShapeDeformTest, MultiOutlineShapesAreOffsetOutlineByOutline)
{
    TGPExtPolygons shape;
    ReadStreamOfKind(shape, 412);
    const TGPRectF out {0, 0, 100, 100};
    TGPGraphicsPath path, inner;
    shape.GetPath(&path, out);
    // A space of 4 moves the edges in by 2, so the outlines 0 to 40 and 60 to 100 become 2 to 38
    // and 62 to 98. x = 39 is in the shape but not in the inner path, and 50 is in the gap.
    shape.GetInnerPath(&path, &inner, out, 4);
    TGPGraphicsPathIterator figures(&inner);
    EXPECT_EQ(figures.GetSubpathCount(), 2);
    EXPECT_TRUE(inner.IsVisible(20, 50));
    EXPECT_TRUE(inner.IsVisible(80, 50));
    EXPECT_FALSE(inner.IsVisible(39, 50)); // within half the space of an edge
    EXPECT_FALSE(inner.IsVisible(61, 50));
    EXPECT_FALSE(inner.IsVisible(50, 50));
}

// Draws a text warped into kinds 12 and 13 and into an outline warped on all four sides, with the
// shape's outline and its inner and outer offset paths.
TEST_F(ShapeDeformTest, ArtifactShapeWarp)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    TGPExtPolygons concave;
    auto outline = std::make_unique<TGPExtPolygon>(&concave);
    TGPExtPolygon *o = outline.get();
    // Four curves run round the unit square, each starting where the one before it ended. Their
    // middle points lie inside the square, so all sides bend inwards.
    o->Add(std::make_unique<TGPPolyBezier3Part>(GpPt(0, 0), GpPt(0.5, 0.25), GpPt(1, 0), o));
    o->Add(std::make_unique<TGPPolyBezier3Part>(GpPt(1, 0), GpPt(0.85, 0.5), GpPt(1, 1), o));
    o->Add(std::make_unique<TGPPolyBezier3Part>(GpPt(1, 1), GpPt(0.5, 0.75), GpPt(0, 1), o));
    o->Add(std::make_unique<TGPPolyBezier3Part>(GpPt(0, 1), GpPt(0.15, 0.5), GpPt(0, 0), o));
    o->SetDeformKind(edkBoth);
    // The lists hold indexes into the parts in the order they were added: 0 is the curve from (0,
    // 0) to (1, 0), 1 the one at x = 1, 2 the one back to (0, 1) and 3 the one at x = 0.
    o->SetTLParts({0});
    o->SetRLParts({1});
    o->SetBLParts({2});
    o->SetLLParts({3});
    o->RebuildPath(1);
    concave.AppendOutline(std::move(outline));

    // Three areas of 360 start at x = 40, 450 and 860. The last ends at 1220, which leaves a
    // margin of 40 for the outer paths.
    QImage picture(1260, 440, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TGPGraphics graphics(&painter);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    TGPPen outlinePen(0xFF303030, 2);
    TGPPen innerPen(0xFF2060D0, 1.5f);
    TGPPen outerPen(0xFFD06020, 1.5f);
    TGPSolidBrush textBrush(0xFF20B2AA);
    const TGPExtPolygons diamond(esfRaute);
    const TGPExtPolygons hexagon(esfSechseckH);
    const TGPExtPolygons *shapes[] = {&diamond, &hexagon, &concave};
    for (int i = 0; i < 3; ++i) {
        const TGPRectF out {float(40 + i * 410), 40, 360, 360};
        TGPGraphicsPath text;
        text.AddString(QStringLiteral("Orvak's Plenvo\nFormen mit Text"), -1, &family,
                       FontStyleBold, 64, TGPRectF {out.X, out.Y, 1000, 400}, nullptr);
        TGPRectF bounds;
        text.GetBounds(bounds);
        // The text fills the shape's rectangle, as the shape field lays it out.
        TGPGraphicsPath fitted(&text);
        TGPMatrix fit;
        // Each call puts its step in front of the earlier ones, so a point goes through them from
        // the last to the first: the text's corner moves to the origin, is scaled to the size of
        // out and only then moved to its place.
        fit.Translate(out.X, out.Y);
        fit.Scale(out.Width / bounds.Width, out.Height / bounds.Height);
        fit.Translate(-bounds.X, -bounds.Y);
        fitted.Transform(&fit);
        TGPGraphicsPath warped;
        ASSERT_TRUE(shapes[i]->DeformPath(out, &fitted, &warped));
        TGPGraphicsPath shapePath, inner, outer;
        shapes[i]->GetPath(&shapePath, out);
        shapes[i]->GetInnerPath(&shapePath, &inner, out, 24);
        shapes[i]->GetOuterPath(&shapePath, &outer, out, 24);
        graphics.FillPath(&textBrush, &warped);
        graphics.DrawPath(&outerPen, &outer);
        graphics.DrawPath(&innerPen, &inner);
        graphics.DrawPath(&outlinePen, &shapePath);
    }
    // The painter has to let go of picture before it's saved; graphics draws through it, so
    // nothing may be drawn from here on.
    painter.end();
    ASSERT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("shape-warp.png"))));
}

} // namespace
} // namespace opv
