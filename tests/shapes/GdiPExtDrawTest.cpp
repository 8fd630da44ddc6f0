// Outline parts, single outlines and the shape container with its stream.
#include "shapes/GdiPExtDraw.h"

#include "ShapeTestSupport.h"
#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Pen.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace opv {
namespace {

using test::ChainIsClosed;
using test::ExpectPoint;
using test::ExpectRect;
using test::ReadBytes;
using test::WrittenBytes;

// ---- Parts ----

TEST(PolyPartTest, OneSupportPointPartFromTwoPointsIsStraightAndBendsAboutTheCentre)
{
    // Without a support point of its own, the part puts one halfway: (0,0) and (1,0) give (0.5,0),
    // so the drawn Bezier is still a straight line.
    TGPPolyBezier3Part part(GpPt(0, 0), GpPt(1, 0), nullptr);
    ExpectPoint(part.SP(), 0.5, 0);
    for (const TGPPointF &p : part.Path()->PathPoints())
        EXPECT_EQ(p.Y, 0.0f);
    part.ChangeSP(1);
    ExpectPoint(part.SP(), 0.5, 0);
    // The factor scales the distance from the centre (0.5,0.5), where 0 means the centre itself
    // and 1 the starting position.
    part.ChangeSP(0);
    ExpectPoint(part.SP(), 0.5, 0.5);
    // The factor applies to the position the point had at first, not to the last one: 0.5 + 1.2 *
    // (0 - 0.5) = -0.1. Scaling the current point, which now lies in the centre, would leave it
    // there for good.
    part.ChangeSP(1.2f);
    ExpectPoint(part.SP(), 0.5, -0.1);
}

TEST(PolyPartTest, ConversionsKeepTheEndsAndStartStraight)
{
    TGPPolyLinePart line(GpPt(0, 0), GpPt(3, 3), nullptr);
    // A line becomes a four-point Bezier with its support points at one and two thirds, here (1,1)
    // and (2,2), so the drawn shape does not change.
    TGPPolyBezier4Part fromLine(line);
    ExpectPoint(fromLine.SP1(), 1, 1);
    ExpectPoint(fromLine.SP2(), 2, 2);
    // Going down to one support point keeps the first of the two, (1,1), not their middle
    // (1.5,1.5). Going back up uses that one point twice.
    TGPPolyBezier3Part fromFour(fromLine);
    ExpectPoint(fromFour.SP(), 1, 1);
    TGPPolyBezier4Part fromThree(fromFour);
    ExpectPoint(fromThree.SP1(), 1, 1);
    ExpectPoint(fromThree.SP2(), 1, 1);
    TGPPolyCurvePart curve(fromLine);
    ExpectPoint(curve.CtrlPoints().front(), 0, 0);
    ExpectPoint(curve.CtrlPoints().back(), 3, 3);
    EXPECT_EQ(curve.CtrlPoints().size(), 2u); // a straight Bezier flattens to its two ends
    TGPPolyLinePart back(curve);
    ExpectPoint(back.Ps(), 0, 0);
    ExpectPoint(back.Pe(), 3, 3);
}

TEST(PolyPartTest, CurveReportsOnlyInnerControlPoints)
{
    const QByteArray bytes = WrittenBytes([](TWriter &w) {
        TGPPolyCurvePart({GpPt(0, 0), GpPt(20, 10), GpPt(40, 0)}, nullptr).Write(w);
    });
    ReadBytes(bytes, [](TReader &r) {
        // Write puts the part type in front, but the reading constructor starts behind it. The
        // caller has to take the integer off the stream first, or every later field is read from
        // the wrong place.
        ASSERT_EQ(r.ReadInteger(), int32_t(pptCurve));
        TGPPolyCurvePart curve(r, nullptr);
        EXPECT_EQ(curve.HitCtrlPtIndex(20, 10), 1);
        // The curve's own ends are no control points. They belong to the joints with the
        // neighbouring parts, so hitting them yields -1.
        EXPECT_EQ(curve.HitCtrlPtIndex(0, 0), -1);
        EXPECT_EQ(curve.HitCtrlPtIndex(40, 0), -1);
        // (30,5) is the middle of the segment from (20,10) to (40,0), which is the second one and
        // so has index 1. The next position lies 45 below it and hits nothing.
        EXPECT_EQ(curve.HitCurvePartIndex(30, 5), 1);
        EXPECT_EQ(curve.HitCurvePartIndex(30, 50), -1);
    });
}

TEST(PolyPartTest, SecondSupportPointIndexOnlyMovesItsPoint)
{
    TGPPolyBezier4Part part(GpPt(0, 0), GpPt(1, 1), GpPt(2, 2), GpPt(3, 3), nullptr);
    // For this part, index 3 names neither support point, so the call must leave both as they are.
    // Index 2 means SP2.
    part.MoveCtrlPointTo(3, GpPt(9, 9));
    ExpectPoint(part.SP1(), 1, 1);
    ExpectPoint(part.SP2(), 2, 2);
    part.MoveCtrlPointTo(2, GpPt(9, 9));
    ExpectPoint(part.SP2(), 9, 9);
    // The path has to be rebuilt with the move. Its points run start, SP1, SP2, end, so SP2 is
    // found at index 2.
    EXPECT_EQ(part.Path()->PathPoints()[2].X, 9.0f);
}

TEST(PolyPartTest, MirroringTwiceRestoresEveryPointAlsoForFlatBounds)
{
    // The last rectangle has neither width nor height. A mirror that divides by the extent would
    // give infinite or NaN coordinates here, which the finite check after the first pair of
    // mirrorings would catch.
    const std::vector<TGPRectF> boundsList
        = {{0, 0, 1, 1}, {0.2f, 0.1f, 0.6f, 0.5f}, {0.3f, 0.4f, 0, 0}};
    for (const TGPRectF &bounds : boundsList) {
        TGPPolyBezier4Part part(GpPt(0.1, 0.2), GpPt(0.7, 0.1), GpPt(0.9, 0.8), GpPt(0.4, 0.6),
                                nullptr);
        const std::vector<TGPPointF> before = part.AllPoints();
        part.SpiegelnHorz(bounds);
        part.SpiegelnVert(bounds);
        for (const TGPPointF &p : part.AllPoints())
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
        part.SpiegelnHorz(bounds);
        part.SpiegelnVert(bounds);
        const std::vector<TGPPointF> after = part.AllPoints();
        // A mirrored coordinate is rounded to float twice on the way there and back, so the
        // comparison allows 1e-6 instead of asking for equal values.
        for (size_t i = 0; i < before.size(); ++i)
            ExpectPoint(after[i], before[i].X, before[i].Y, 1e-6);
    }
}

TEST(PolyPartTest, MakeRelativeOverFlatBoundsGivesFinitePoints)
{
    TGPPolyLinePart line(GpPt(2, 3), GpPt(4, 3), nullptr);
    // The width of 2 maps x to (2 - 2) / 2 = 0 and (4 - 2) / 2 = 1. The height is 0, so y must
    // become 0 without a division, as 0 / 0 would be NaN.
    line.MakeRelative(2, 3, 2, 0);
    ExpectPoint(line.Ps(), 0, 0);
    ExpectPoint(line.Pe(), 1, 0);
}

TEST(PolyPartTest, RayMovesKeepDirectionAndLeaveTheCentreAlone)
{
    TGPPolyLinePart line(GpPt(1, 0.5), GpPt(0.5, 0.5), nullptr);
    // The start keeps its direction from the centre and gets half the distance: 0.5 + 0.5 * (1 -
    // 0.5) = 0.75.
    line.ChangePS(0.5f);
    ExpectPoint(line.Ps(), 0.75, 0.5);
    // The end lies in the centre and so has no direction to move along. Normalising a vector of
    // length 0 must not happen.
    line.ChangePE(0.5f);
    ExpectPoint(line.Pe(), 0.5, 0.5);
    // Both ends in the centre put the derived support point there too, which gives ChangeSP the
    // same case without a direction.
    TGPPolyBezier3Part bent(GpPt(0.5, 0.5), GpPt(0.5, 0.5), nullptr);
    bent.ChangeSP(0.3f);
    ExpectPoint(bent.SP(), 0.5, 0.5);
}

TEST(PolyPartTest, GeneratorTextIsOneLineWithPointDecimalsButNoneForCurves)
{
    QStringList text;
    TGPPolyLinePart(GpPt(0, 0.5), GpPt(1, 0.25), nullptr).GetProgText(text, QStringLiteral("Self"));
    TGPPolyBezier3Part(GpPt(0, 0), GpPt(0.5, 0.125), GpPt(1, 0), nullptr).GetProgText(text, "X");
    TGPPolyBezier4Part(GpPt(0, 0), GpPt(0.1, 0), GpPt(0.2, 0), GpPt(1, 1), nullptr)
        .GetProgText(text, QStringLiteral("FCurrent"));
    TGPPolyCurvePart(GpPt(0, 0), GpPt(1, 1), nullptr).GetProgText(text, QStringLiteral("Self"));
    // Four parts were asked for their text but only three lines arrive: the curve adds none, not
    // even an empty one.
    ASSERT_EQ(text.size(), 3);
    EXPECT_EQ(text[0],
              "    Add(TGPPolyLinePart.Create(GpPt(0.000,0.500),GpPt(1.000,0.250),Self));");
    EXPECT_EQ(text[1],
              "    Add(TGPPolyBezier3Part.Create(GpPt(0.000,0.000),GpPt(0.500,0.125),"
              "GpPt(1.000,0.000),X));");
    EXPECT_EQ(text[2],
              "    Add(TGPPolyBezier4Part.Create(GpPt(0.000,0.000),GpPt(0.100,0.000),"
              "GpPt(0.200,0.000),GpPt(1.000,1.000),FCurrent));");
}

TEST(PolyPartTest, StreamOfEveryKindReadsBackByteExact)
{
    std::vector<std::unique_ptr<TGPPolyBasisPart>> parts;
    parts.push_back(std::make_unique<TGPPolyLinePart>(GpPt(0.1, 0.2), GpPt(0.3, 0.4), nullptr));
    parts.push_back(
        std::make_unique<TGPPolyBezier3Part>(GpPt(0, 1), GpPt(0.3, 0.7), GpPt(1, 0), nullptr));
    parts.push_back(std::make_unique<TGPPolyBezier4Part>(GpPt(0, 0), GpPt(0.1, 0.9), GpPt(0.5, 0.5),
                                                         GpPt(1, 1), nullptr));
    parts.push_back(std::make_unique<TGPPolyCurvePart>(
        TPointFDynArray {GpPt(0, 0), GpPt(0.2, 0.9), GpPt(1, 0.3)}, nullptr));
    for (const auto &part : parts) {
        const QByteArray bytes = WrittenBytes([&](TWriter &w) { part->Write(w); });
        QByteArray again;
        ReadBytes(bytes, [&](TReader &r) {
            // ReadPolyPart gets the type as an argument and reads only what follows it, so the
            // integer is taken here. Write emits the type again, which makes the two byte arrays
            // comparable as a whole.
            const int32_t type = r.ReadInteger();
            EXPECT_EQ(type, int32_t(part->PartType()));
            std::unique_ptr<TGPPolyBasisPart> read = ReadPolyPart(r, type, nullptr);
            again = WrittenBytes([&](TWriter &w) { read->Write(w); });
        });
        EXPECT_EQ(again, bytes);
    }
}

TEST(PolyPartTest, EditorMarksPointsAndDrawsMovesInRed)
{
    QImage canvas(60, 60, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    {
        // The inner block ends the life of the graphics object before painter.end(), so it never
        // refers to a painter that has already finished.
        TGPGraphics graphics(&painter);
        TGPPolyBezier3Part part(GpPt(10, 10), GpPt(30, 50), GpPt(50, 10), nullptr);
        part.DrawPoints(&graphics, 1, true);
        part.DrawMoveSPoint(&graphics, GpPt(10, 40));
    }
    painter.end();
    EXPECT_EQ(canvas.pixel(8, 8), qRgb(255, 255, 255)); // the start's square
    EXPECT_EQ(canvas.pixel(30, 50), qRgb(255, 255, 255)); // inside the support point's circle
    // A pixel far from the curve and its marks must keep the background, which shows that the
    // drawing did not simply fill the canvas.
    EXPECT_EQ(canvas.pixel(57, 57), qRgb(0, 0, 0));
    int red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            red += qRed(canvas.pixel(x, y)) > 200 && qGreen(canvas.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(red, 30); // the moved part's curve
}

// ---- Single outline ----

using ExtPolygonTest = test::CatalogueTest;

TEST_F(ExtPolygonTest, RectangleHasUnitBoundsAndAnchorsAroundThem)
{
    TGPExtPolygons shape(esfRectangle);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    ExpectRect(outline.Bounds(), 0, 0, 1, 1);
    const TGPRectF a1 = outline.Anchors()[1];
    const TGPRectF a8 = outline.Anchors()[8];
    // ExpectRect takes left, top, right and bottom. Both marks measure 7 by 7 and keep a gap of 3
    // to the bounds: this one ends at 0 - 3 = -3, and number 8 begins at 1 + 3 = 4.
    ExpectRect(a1, -10, -10, -3, -3);
    ExpectRect(a8, 4, -3.5, 11, 3.5);
    // The inner rectangle is stored relative to the unit square and scaled to the target. For a
    // plain rectangle it fills the target, so the right edge is 10 + 300 = 310 and the bottom 20 +
    // 400 = 420.
    ExpectRect(outline.GetInnerRect(TGPRectF {10, 20, 300, 400}), 10, 20, 310, 420);
}

TEST_F(ExtPolygonTest, AddPointAndDelPointKeepTheChainClosed)
{
    TGPExtPolygons shape(esfRectangle);
    TGPExtPolygon &outline = *shape.Current();
    // The top side is cut in two at (0.5,0). Each part behind it moves up one index, so the lists
    // that name parts by index must be shifted in the same step.
    outline.AddPoint(0, GpPt(0.5, 0), 1);
    ASSERT_EQ(outline.PartCount(), 5);
    ExpectPoint(outline.Part(0)->Pe(), 0.5, 0);
    ExpectPoint(outline.Part(1)->Ps(), 0.5, 0);
    EXPECT_TRUE(ChainIsClosed(outline));
    EXPECT_EQ(shape.ClipForm(), esfUserForm);
    EXPECT_EQ(outline.RLParts(), TIntegerDynArray {2}); // the right side moved up by one

    // Point 0 is the start of the first part. That part goes, and the last part, which closed the
    // figure at (0,0), now has to end at (0.5,0) to keep the chain closed.
    outline.DelPoint(0, 1);
    ASSERT_EQ(outline.PartCount(), 4);
    ExpectPoint(outline.Part(3)->Pe(), 0.5, 0);
    EXPECT_TRUE(ChainIsClosed(outline));
    // The first of these calls goes from four parts to three, and the other two must do nothing.
    for (int i = 0; i < 3; ++i)
        outline.DelPoint(0, 1); // three parts or fewer remain: nothing more is removed
    EXPECT_EQ(outline.PartCount(), 3);
    outline.DelPoint(0, 1);
    EXPECT_EQ(outline.PartCount(), 3);
}

TEST_F(ExtPolygonTest, CalcInnerRectWithoutSidesIsTheWholeSquare)
{
    TGPExtPolygons shape;
    auto outline = std::make_unique<TGPExtPolygon>(&shape);
    BuildRectangle(*outline);
    // The four side lists are emptied through pointers to their setters. With no part named as a
    // side there is nothing to limit the text, so CalcInnerRect falls back to 0, 0, 1, 1.
    for (auto setter : {&TGPExtPolygon::SetTLParts, &TGPExtPolygon::SetRLParts,
                        &TGPExtPolygon::SetBLParts, &TGPExtPolygon::SetLLParts})
        ((*outline).*setter)({});
    outline->CalcInnerRect();
    ExpectRect(outline->InnerRect(), 0, 0, 1, 1);
    outline->SetTLParts({0});
    EXPECT_EQ(outline->TLParts().size(), 1u);
}

TEST_F(ExtPolygonTest, StreamRoundTripKeepsGeometryButNotTheValues)
{
    TGPExtPolygons shape(esfStern05);
    TGPExtPolygon &outline = *shape.Current();
    outline.SetValue1(37);
    outline.SetTLParts({0, 1});
    outline.SetDeformKind(edkBoth);
    const QByteArray bytes = WrittenBytes([&](TWriter &w) { outline.Write(w); });
    ReadBytes(bytes, [&](TReader &r) {
        TGPExtPolygon read(&shape, r);
        EXPECT_EQ(read.PartCount(), 10);
        EXPECT_EQ(read.DeformKind(), edkBoth);
        EXPECT_EQ(read.TLParts(), (TIntegerDynArray {0, 1}));
        EXPECT_EQ(read.Dellung(), 0.7f);
        // The value is not in the stream, so the read outline has 0 although the source was set to
        // 37. Reading does not fail over this, and writing again still gives the same bytes.
        EXPECT_EQ(read.Value1(), 0.0f);
        EXPECT_EQ(WrittenBytes([&](TWriter &w) { read.Write(w); }), bytes);
    });
}

// Hand-made outline streams with one fault each: the read fails and no part is invented.
struct BadOutline
{
    const char *Name;
    std::function<void(TWriter &)> Write;
};

// Writes the part of an outline stream that precedes the parts: the floats 0, 0, 0, 1, 1, one
// integer, then four index lists, each a count followed by its entries. Only the first list can be
// filled. The caller must go on with the part count.
void WriteOutlineHead(TWriter &w, std::initializer_list<int32_t> topList)
{
    for (int i = 0; i < 5; ++i)
        w.WriteFloat(i == 3 || i == 4 ? 1.0 : 0.0);
    w.WriteInteger(0);
    w.WriteInteger(int32_t(topList.size()));
    for (int32_t index : topList)
        w.WriteInteger(index);
    for (int i = 0; i < 3; ++i)
        w.WriteInteger(0);
}

// Writes a type and the two end points, both (0.5,0.5). The type is free, so the same bytes can
// also open a part of an unknown type or a curve, whose point count and points the caller then
// adds.
void WriteLinePart(TWriter &w, int32_t type)
{
    w.WriteInteger(type);
    for (int i = 0; i < 4; ++i)
        w.WriteFloat(0.5);
}

TEST_F(ExtPolygonTest, FaultyStreamsAreReadErrorsThatChangeNothing)
{
    const std::vector<BadOutline> cases = {
        {"unknown part type",
         [](TWriter &w) {
             WriteOutlineHead(w, {});
             // The count covers the good first part and the one of type 7. A third part follows so
             // that the failure comes from the type and not from the end of the stream, and the
             // good first part must not be kept either.
             w.WriteInteger(2);
             WriteLinePart(w, 0);
             WriteLinePart(w, 7);
             WriteLinePart(w, 0);
         }},
        {"side index beyond the parts",
         [](TWriter &w) {
             // With a single part only index 0 is valid. The lists come before the part count in
             // the stream, so this can be checked only once the count is known.
             WriteOutlineHead(w, {0, 1});
             w.WriteInteger(1);
             WriteLinePart(w, 0);
         }},
        {"negative side index",
         [](TWriter &w) {
             WriteOutlineHead(w, {-1});
             w.WriteInteger(1);
             WriteLinePart(w, 0);
         }},
        {"curve of one point",
         [](TWriter &w) {
             WriteOutlineHead(w, {});
             w.WriteInteger(1);
             WriteLinePart(w, 3);
             // A curve needs its two ends, so a count of 1 must be refused even though the bytes
             // for that point are there.
             w.WriteInteger(1);
             w.WriteFloat(0);
             w.WriteFloat(0);
         }},
        {"part count beyond the bytes",
         [](TWriter &w) {
             WriteOutlineHead(w, {});
             // The stream holds one part, so this count can't be true. It has to be rejected as a
             // read error: a failed allocation for that many entries would throw another type and
             // fail the test.
             w.WriteInteger(50000000);
             WriteLinePart(w, 0);
         }},
        {"side count beyond the bytes",
         [](TWriter &w) {
             for (int i = 0; i < 5; ++i)
                 w.WriteFloat(0);
             w.WriteInteger(0);
             // This is the largest positive 32-bit integer. Multiplied by the size of an entry it
             // no longer fits 32 bits, so a length check done in that width could wrap and let it
             // pass.
             w.WriteInteger(0x7FFFFFFF);
             w.WriteInteger(0);
         }},
    };
    for (const BadOutline &c : cases) {
        SCOPED_TRACE(c.Name);
        TGPExtPolygons shape(esfRectangle);
        TGPExtPolygon &outline = *shape.Current();
        const QByteArray before = WrittenBytes([&](TWriter &w) { outline.Write(w); });
        ReadBytes(WrittenBytes(c.Write),
                  [&](TReader &r) { EXPECT_THROW(outline.Read(r), EReadError); });
        // Comparing the written bytes covers all stored fields at once. A reader that assigns
        // while it reads would already have changed some of them when the error comes.
        EXPECT_EQ(WrittenBytes([&](TWriter &w) { outline.Write(w); }), before);
    }
}

TEST_F(ExtPolygonTest, CurveSplitsAtAControlPointOrAHitSegment)
{
    TGPExtPolygons shape;
    shape.Add(TGPRectF {0, 0, 100, 100});
    TGPExtPolygon &outline = *shape.Current();
    outline.ChangePartTo(0, pptCurve, 1);
    ASSERT_TRUE(outline.PartTypeIs(0, pptCurve));
    outline.AddCurvePoint(50, 10, 0, 1);
    // The position matches the added inner point, so the curve is divided there: four parts become
    // five, the first ending and the second starting at (50,10).
    outline.SplitPart(0, 50, 10); // on the control point
    ASSERT_EQ(outline.PartCount(), 5);
    ExpectPoint(outline.Part(0)->Pe(), 50, 10);
    ExpectPoint(outline.Part(1)->Ps(), 50, 10);
    ExpectPoint(outline.Part(1)->Pe(), 100, 0);
    EXPECT_TRUE(ChainIsClosed(outline));
    outline.SplitPart(0, 500, 500); // nothing hit: nothing happens
    EXPECT_EQ(outline.PartCount(), 5);
    // After the first split, part 2 is the right side from (100,0) to (100,100). The cut at y = 40
    // makes the new part 3 begin there.
    outline.SplitPart(2, 100, 40); // a line is cut at the position
    ASSERT_EQ(outline.PartCount(), 6);
    ExpectPoint(outline.Part(3)->Ps(), 100, 40);
    EXPECT_TRUE(outline.DelCurvePoint(50, 10, 0) == false); // the split point is now an end
}

TEST_F(ExtPolygonTest, DeletedPartHandsItsStartToTheNextPart)
{
    TGPExtPolygons shape(esfRectangle);
    TGPExtPolygon &outline = *shape.Current();
    // Part 3 is the left side, from (0,1) to (0,0). The part after it is part 0, as the chain is a
    // ring, and it takes over (0,1) as its start. The left list named only the removed part and
    // ends up empty.
    outline.DeletePart(3);
    ASSERT_EQ(outline.PartCount(), 3);
    ExpectPoint(outline.Part(0)->Ps(), 0, 1);
    EXPECT_TRUE(ChainIsClosed(outline));
    EXPECT_TRUE(outline.LLParts().empty());
    // The bottom side moves from index 2 to 1, and its list has to follow.
    outline.DeletePart(1);
    EXPECT_EQ(outline.BLParts(), TIntegerDynArray {1});
}

TEST_F(ExtPolygonTest, DraggedPointsMoveBothJoinedEnds)
{
    TGPExtPolygons shape;
    shape.Add(TGPRectF {0, 0, 100, 100});
    TGPExtPolygon &outline = *shape.Current();
    // The hit test must come before the move, as it remembers how far the mouse was from the
    // corner (100,0), here (2,1). The move subtracts that: 122 - 2 = 120 and 21 - 1 = 20, so the
    // point does not jump under the mouse.
    EXPECT_EQ(outline.HitPointIndex(102, 1), 1);
    outline.MovePointTo(1, 122, 21, 1);
    ExpectPoint(outline.Part(1)->Ps(), 120, 20);
    ExpectPoint(outline.Part(0)->Pe(), 120, 20);
    // The top side now runs from (0,0) to (120,20) and passes (60,10), so a click one unit below
    // still counts.
    EXPECT_EQ(outline.HitPartIndex(60, 11), 0);
    EXPECT_EQ(outline.HitPartIndex(50, 50), -1);
    outline.ChangePartTo(0, pptBezier3, 1);
    // The new support point is the middle of the side, (60,10). The click is off by (2,2), and the
    // move to (62,52) therefore ends at (60,50).
    EXPECT_EQ(outline.HitCtrlPtIndex(62, 12, 0), 0);
    outline.MoveCtrlPointTo(0, 0, 62, 52, 1);
    ExpectPoint(static_cast<TGPPolyBezier3Part *>(outline.Part(0))->SP(), 60, 50);
}

TEST_F(ExtPolygonTest, RotationAndMoveKeepTheShapeAndItsSize)
{
    TGPExtPolygons shape;
    shape.Add(TGPRectF {10, 10, 40, 20});
    TGPExtPolygon &outline = *shape.Current();
    // The turn is about the centre (30,20) of the 40 by 20 rectangle. Width and height change
    // places: x runs from 30 - 10 to 30 + 10, y from 20 - 20 to 20 + 20.
    outline.Rotate(90);
    ExpectRect(outline.Bounds(), 20, 0, 40, 40, 1e-4);
    outline.MoveTo(0, 0);
    ExpectRect(outline.Bounds(), 0, 0, 20, 40, 1e-4);
    // The mirror axis is the middle of the outline's own bounds, so a rectangle stays exactly
    // where it was.
    outline.SpiegelnHorz();
    ExpectRect(outline.Bounds(), 0, 0, 20, 40, 1e-4);
}

// ---- Shape container ----

using ExtPolygonsTest = test::CatalogueTest;

TEST_F(ExtPolygonsTest, NewRectangleHasOneOutlineAndTheWholeTextRect)
{
    TGPExtPolygons shape(esfRectangle);
    EXPECT_EQ(shape.ClipForm(), 1);
    ASSERT_EQ(shape.Count(), 1);
    EXPECT_EQ(shape.Polygon(0)->PartCount(), 4);
    EXPECT_TRUE(shape.TextAllowed());
    ExpectRect(shape.TextRect(), 0, 0, 1, 1);
    EXPECT_EQ(shape.Current(), shape.Polygon(0));
}

TEST_F(ExtPolygonsTest, AddingToABuiltShapeMakesAUserFormOnce)
{
    TGPExtPolygons shape(esfRectangle);
    int fired = 0;
    shape.OnClipFormChanged = [&](TGPExtPolygons *, int32_t kind) {
        ++fired;
        EXPECT_EQ(kind, esfUserForm);
    };
    shape.Add(esfRectangle);
    // The shape is already a user form after the first Add, so the second one changes no kind and
    // must not fire the event again.
    shape.Add(esfRaute);
    EXPECT_EQ(shape.Count(), 3);
    EXPECT_EQ(shape.ClipForm(), esfUserForm);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(shape.Current(), shape.Polygon(2));
}

TEST_F(ExtPolygonsTest, ValuesReachTheCurrentOutlineOnlyWhenTheySwitchApplies)
{
    TGPExtPolygons shape(esfRoundRect);
    TGPExtPolygon &outline = *shape.Current();
    // While the shape is symmetric, one value drives all four of the outline, converted from
    // percent: 30 becomes 0.3.
    shape.SetAltValue(30);
    for (float value : {outline.Value1(), outline.Value2(), outline.Value3(), outline.Value4()})
        EXPECT_FLOAT_EQ(value, 0.3f);
    // A single value is only stored while the shape is symmetric, and it takes effect when
    // symmetry is switched off below. Value2 then falls to 0.2, as SetAltValue had left the
    // container's own second value at 20.
    shape.SetAltValue1(50);
    EXPECT_FLOAT_EQ(outline.Value1(), 0.3f);
    shape.SetSymetrisch(false);
    EXPECT_FLOAT_EQ(outline.Value1(), 0.5f);
    EXPECT_FLOAT_EQ(outline.Value2(), 0.2f);
    EXPECT_EQ(shape.GetAlterValues(), eavCorners);
}

struct EdgeDrag
{
    TGPExtFrameHit Edge;
    float MouseX, MouseY;
    // X, Y, width and height as fractions of the output rectangle, whereas the mouse position is
    // in its absolute coordinates.
    TGPRectF Expected;
};

TEST_F(ExtPolygonsTest, DraggedTextRectEdgesStayInsideAndKeepAMinimumSize)
{
    const TGPRectF out {100, 100, 200, 100};
    const std::vector<EdgeDrag> cases = {
        {efhRight, 500, 150, {0.2f, 0.2f, 0.8f, 0.5f}}, // beyond the right: width 1 - X
        {efhRight, 110, 150, {0.2f, 0.2f, 0.1f, 0.5f}}, // left of X + 0.1: width 0.1
        {efhRight, 200, 150, {0.2f, 0.2f, 0.3f, 0.5f}},
        {efhLeft, 0, 150, {0.0f, 0.2f, 0.8f, 0.5f}}, // not beyond the left edge
        {efhLeft, 300, 150, {0.7f, 0.2f, 0.1f, 0.5f}}, // at most right - 0.1
        {efnBottom, 150, 400, {0.2f, 0.2f, 0.6f, 0.8f}},
        {efhTop, 150, 150, {0.2f, 0.5f, 0.6f, 0.2f}},
    };
    for (const EdgeDrag &c : cases) {
        TGPExtPolygons shape(esfRectangle);
        shape.SetTextRect({0.2f, 0.2f, 0.6f, 0.5f});
        // The frame has to be placed before the mouse is pressed, since hits are tested against
        // it. Here it starts at 100 + 0.2 * 200 = 140 and 100 + 0.2 * 100 = 120, and is 120 wide
        // and 50 high.
        shape.SetFrameRect(shape.GetTextRect(out));
        const TGPRectF f = shape.FrameRect();
        // The click lies on the wanted edge but 10 away from the corner, because a corner would
        // count as the top or bottom edge.
        const float x = c.Edge == efhLeft ? f.X : c.Edge == efhRight ? f.X + f.Width : f.X + 10;
        const float y = c.Edge == efhTop ? f.Y : c.Edge == efnBottom ? f.Y + f.Height : f.Y + 10;
        ASSERT_TRUE(shape.EditTextRectMouseDown(x, y));
        ASSERT_EQ(shape.FrameHit(), c.Edge);
        // The move uses the edge stored by the mouse press. For the right edge at 200 the fraction
        // is (200 - 100) / 200 = 0.5, which leaves a width of 0.5 - 0.2 = 0.3.
        shape.EditTextRectLineMove(c.MouseX, c.MouseY, out);
        const TGPRectF r = shape.TextRect();
        EXPECT_NEAR(r.X, c.Expected.X, 1e-6);
        EXPECT_NEAR(r.Y, c.Expected.Y, 1e-6);
        EXPECT_NEAR(r.Width, c.Expected.Width, 1e-6);
        EXPECT_NEAR(r.Height, c.Expected.Height, 1e-6);
        EXPECT_FALSE(shape.StandardTR());
        // Over an output rectangle without extent nothing moves and nothing becomes NaN.
        shape.EditTextRectLineMove(c.MouseX, c.MouseY, TGPRectF {5, 5, 0, 0});
        EXPECT_EQ(shape.TextRect().Width, r.Width);
        EXPECT_EQ(shape.TextRect().Height, r.Height);
    }
}

TEST_F(ExtPolygonsTest, GeneratorTextNamesTheOwnerByOutlineCount)
{
    QStringList one;
    TGPExtPolygons(esfRectangle).GetProgText(one);
    // Four parts give four lines, and an empty one closes the outline. With two outlines the
    // second block therefore starts at index 5.
    ASSERT_EQ(one.size(), 5);
    EXPECT_TRUE(one[0].endsWith(QStringLiteral(",Self));")));
    EXPECT_TRUE(one[4].isEmpty());
    TGPExtPolygons two(esfRectangle);
    two.Add(esfRectangle);
    QStringList text;
    two.GetProgText(text);
    ASSERT_EQ(text.size(), 10);
    EXPECT_TRUE(text[5].endsWith(QStringLiteral(",FCurrent));")));
}

TEST_F(ExtPolygonsTest, EdgeCursorsAndCornerHits)
{
    TGPExtPolygons shape(esfRectangle);
    shape.SetFrameRect({10, 10, 100, 50});
    // The frame reaches from 10 to 110 and from 10 to 60, so (12,30) is 2 off the left edge and
    // (60,58) is 2 off the bottom one. The hit test allows for that much.
    EXPECT_EQ(shape.EditTextRectMouseMove(12, 30), -14);
    EXPECT_EQ(shape.EditTextRectMouseMove(60, 58), -15);
    EXPECT_EQ(shape.EditTextRectMouseMove(60, 30), 0);
    ASSERT_TRUE(shape.EditTextRectMouseDown(10, 10));
    EXPECT_EQ(shape.FrameHit(), efhTop); // at a corner the top or bottom edge wins
    EXPECT_FALSE(shape.EditTextRectMouseDown(60, 30));
}

// A shape stream written by hand: kind, values, flags, text rectangle and no outline.
QByteArray
HandMadeShape(std::optional<bool> textAllowed, std::optional<bool> standardTR, int32_t kind = 1)
{
    return WrittenBytes([&](TWriter &w) {
        w.WriteInteger(kind);
        for (double value : {25.0, 10.0, 20.0, 30.0, 40.0})
            w.WriteFloat(value);
        w.WriteBoolean(false);
        // An empty optional leaves the byte out altogether instead of writing false, which is how
        // the layouts without that flag are produced.
        if (textAllowed)
            w.WriteBoolean(*textAllowed);
        // These fractions are exact in binary, so they survive storage as float and the byte
        // comparisons can demand equality.
        for (double value : {0.125, 0.25, 0.5, 0.625})
            w.WriteFloat(value);
        if (standardTR)
            w.WriteBoolean(*standardTR);
        // The outline count, followed by the bytes of a real rectangle, so that only the head of
        // the stream is made by hand.
        w.WriteInteger(1);
        TGPExtPolygons rectangle(esfRectangle);
        rectangle.Polygon(0)->Write(w);
    });
}

TEST_F(ExtPolygonsTest, OldStreamsReadByTheirGates)
{
    // Version 24 without the standard flag: the outline count follows, the flag stays true.
    TGPExtPolygons v24;
    ReadBytes(HandMadeShape({}, {}), [&](TReader &r) { v24.Read(r, 24); });
    EXPECT_TRUE(v24.StandardTR());
    EXPECT_EQ(v24.Count(), 1);
    EXPECT_FLOAT_EQ(v24.AltValue(), 25);
    EXPECT_FALSE(v24.Symetrisch());
    // Version 24 that has it after all.
    TGPExtPolygons v24b;
    // Both layouts are read under number 24, so the version alone can't decide. The reader has to
    // see from the stream whether a flag or the outline count comes next.
    ReadBytes(HandMadeShape({}, false), [&](TReader &r) { v24b.Read(r, 24); });
    EXPECT_FALSE(v24b.StandardTR());
    EXPECT_EQ(v24b.Count(), 1);
    // Version 28: no text flag in the stream; written again it is there.
    TGPExtPolygons v28;
    const QByteArray old = HandMadeShape({}, false);
    ReadBytes(old, [&](TReader &r) { v28.Read(r, 28); });
    EXPECT_FALSE(v28.TextAllowed());
    EXPECT_EQ(v28.Current(), v28.Polygon(0));
    const QByteArray current = WrittenBytes([&](TWriter &w) { v28.Write(w); });
    // The flag missing in the old stream is read as false, and Write adds it. The result equals
    // the layout with both flags present.
    EXPECT_EQ(current, HandMadeShape(false, false));
    TGPExtPolygons v29;
    ReadBytes(HandMadeShape(true, false), [&](TReader &r) { v29.Read(r, 29); });
    EXPECT_TRUE(v29.TextAllowed());
    EXPECT_EQ(WrittenBytes([&](TWriter &w) { v29.Write(w); }), HandMadeShape(true, false));
}

TEST_F(ExtPolygonsTest, CurrentVersionRoundTripIsByteExact)
{
    TGPExtPolygons shape(esfZahnrad8);
    shape.Add(esfRaute);
    shape.SetSymetrisch(false);
    shape.SetAltValue3(33.5f);
    shape.TextRectCenter();
    const QByteArray bytes = WrittenBytes([&](TWriter &w) { shape.Write(w); });
    TGPExtPolygons read;
    ReadBytes(bytes, [&](TReader &r) { read.Read(r, 32); });
    EXPECT_EQ(WrittenBytes([&](TWriter &w) { read.Write(w); }), bytes);
    // The current outline is not the one that was first but the last one read.
    EXPECT_EQ(read.Current(), read.Polygon(1));
    TGPExtPolygons copy(read);
    EXPECT_EQ(WrittenBytes([&](TWriter &w) { copy.Write(w); }), bytes);
    // The copy must point to an outline of its own. A copied pointer would still refer to the
    // source's outline and dangle once the source is gone.
    EXPECT_EQ(copy.Current(), copy.Polygon(1));
}

TEST_F(ExtPolygonsTest, ReadingConstructorTakesTheFirstInnerRectOrTheWholeSquare)
{
    const QByteArray star = WrittenBytes([](TWriter &w) {
        TGPExtPolygons shape(esfStern05);
        shape.SetTextRect({0, 0, 0.5f, 0.5f});
        shape.Write(w);
    });
    ReadBytes(star, [](TReader &r) {
        // This constructor replaces the stored text rectangle by the inner rectangle of the first
        // outline, while Read on an existing shape keeps the stored one.
        TGPExtPolygons shape(r, 32);
        ExpectRect(shape.TextRect(), 0.323223, 0.323223, 0.676777, 0.676777);
    });
    const QByteArray empty = WrittenBytes([](TWriter &w) {
        TGPExtPolygons shape;
        shape.SetTextRect({0.2f, 0.2f, 0.5f, 0.5f});
        shape.Write(w);
    });
    ReadBytes(empty, [](TReader &r) {
        TGPExtPolygons shape(r, 32);
        // Without an outline there is no current one, so setting a value must not reach through
        // the null pointer.
        EXPECT_EQ(shape.Current(), nullptr);
        ExpectRect(shape.TextRect(), 0, 0, 1, 1);
        shape.SetAltValue(50); // stored only
        EXPECT_EQ(shape.AltValue(), 50);
    });
}

TEST_F(ExtPolygonsTest, StoredKindOutsideTheTableIsKeptButNeverLookedUp)
{
    TGPExtPolygons shape;
    // The kind is far beyond the known ones. It has to survive reading and writing, but using it
    // as an index into the table would read out of bounds, so the queries answer with none or
    // false.
    const QByteArray bytes = HandMadeShape(true, true, 100000);
    ReadBytes(bytes, [&](TReader &r) { shape.Read(r, 32); });
    EXPECT_EQ(shape.ClipForm(), 100000);
    EXPECT_EQ(shape.GetAlterValues(), eavNone);
    EXPECT_FALSE(shape.CanDeform());
    shape.SetAltValue(40); // the kind's adjust routine is asked for: none
    // Only the start of the stream, where the kind is stored, is compared, because the value
    // behind it has changed from 25 to 40.
    EXPECT_EQ(WrittenBytes([&](TWriter &w) { shape.Write(w); }).left(5), bytes.left(5));
}

TEST_F(ExtPolygonsTest, FaultyShapeStreamLeavesTheShapeAsItWas)
{
    TGPExtPolygons shape(esfStern05);
    const QByteArray before = WrittenBytes([&](TWriter &w) { shape.Write(w); });
    QByteArray broken = HandMadeShape(true, true);
    // The cut is at the very end, so the kind, values and flags have all been read when the error
    // comes. They must not have been assigned to the shape by then.
    broken.chop(3);
    ReadBytes(broken, [&](TReader &r) { EXPECT_THROW(shape.Read(r, 32), EReadError); });
    EXPECT_EQ(WrittenBytes([&](TWriter &w) { shape.Write(w); }), before);
    EXPECT_EQ(shape.Current(), shape.Polygon(0));
}

TEST_F(ExtPolygonsTest, CutOrDamagedStreamsAreRefusedOrReadWhole)
{
    TGPExtPolygons source(esfStern05);
    // A curve and a four-point Bezier among the lines bring further part layouts into the stream,
    // so the cuts and damaged bytes below fall into those as well.
    source.Current()->ChangePartTo(3, pptCurve, 1);
    source.Current()->ChangePartTo(5, pptBezier4, 1);
    const QByteArray bytes = WrittenBytes([&](TWriter &w) { source.Write(w); });
    // Every shorter beginning of the stream, from no byte at all to all but the last, must end in
    // a read error.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        TGPExtPolygons shape(esfRectangle);
        ReadBytes(bytes.left(length),
                  [&](TReader &r) { EXPECT_THROW(shape.Read(r, 32), EReadError) << length; });
        ASSERT_EQ(shape.Count(), 1);
    }
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        QByteArray damaged = bytes;
        // Subtracting from 0xFF flips all eight bits, so the byte is certain to differ. The cast
        // to unsigned keeps the subtraction in range where char is signed.
        damaged[at] = char(0xFF - uchar(damaged[at]));
        TGPExtPolygons shape;
        ReadBytes(damaged, [&](TReader &r) {
            // A changed byte may still form a valid stream, for example inside a coordinate, so
            // success is accepted too. Any other exception type leaves the test body and fails it.
            try {
                shape.Read(r, 32);
            } catch (const EReadError &) {
                EXPECT_EQ(shape.Count(), 0);
            }
        });
    }
}

// An outline's bounds are those of the outline its path fills, as the outline routine finds them,
// for every kind in the unit square and placed on a page, and for a figure with a spike.
TEST_F(ExtPolygonsTest, BoundsAreThoseOfTheFilledOutline)
{
    auto expectOutlineBounds = [](const TGPExtPolygon &outline) {
        TGPRectF expected;
        PathOutlineBounds(outline.Path(), expected);
        const TGPRectF b = outline.Bounds();
        // Equality without tolerance is wanted: both sides should come from the same routine on
        // the same path, so even the last bit has to agree.
        EXPECT_EQ(b.X, expected.X);
        EXPECT_EQ(b.Y, expected.Y);
        EXPECT_EQ(b.Width, expected.Width);
        EXPECT_EQ(b.Height, expected.Height);
    };
    for (int32_t kind = 1; kind < esfMaxForm; ++kind) {
        SCOPED_TRACE(kind);
        TGPExtPolygons shape(kind);
        for (int32_t i = 0; i < shape.Count(); ++i) {
            TGPExtPolygon &outline = *shape.Polygon(i);
            expectOutlineBounds(outline);
            outline.StartPreview();
            // The path is now different, so bounds kept from the unit square would be caught by
            // the second check.
            outline.ApplyMoveAndSize(0, 0, TMoveOrSize {37, 11, 640, 480});
            expectOutlineBounds(outline);
        }
    }
    // A triangle with a spike out of its top: the spike fills nothing.
    TGPExtPolygons shape;
    // The shape takes over the outline and hands back a plain pointer, which is valid only as long
    // as the shape keeps that outline.
    TGPExtPolygon *spiked = shape.AppendOutline(std::make_unique<TGPExtPolygon>(&shape));
    // The line goes from (50,0) up to (50,-40) and back the same way, enclosing no area. Bounds
    // taken from the points alone would begin at -40, those of the filled triangle at 0.
    const TGPPointF points[]
        = {GpPt(0, 100), GpPt(50, 0), GpPt(50, -40), GpPt(50, 0), GpPt(100, 100)};
    spiked->AddLines(points, 5, true);
    spiked->CloseFigure();
    expectOutlineBounds(*spiked);
    EXPECT_NEAR(spiked->Bounds().Y, 0, 1e-4);
}

} // namespace
} // namespace opv
