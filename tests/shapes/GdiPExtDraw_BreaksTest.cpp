// Outlines with breaks, where a part does not begin where the one before it ends: the point
// editor moves, deletes and hits the points on either side of a break without closing it, the part
// list's edits keep it, and the rebuilt path bridges it.
#include "shapes/GdiPExtDraw.h"

#include "PointEditorSupport.h"
#include "ShapeTestSupport.h"
#include "support/MouseEvents.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// The panel with brace edges at the top and bottom placed on (50, 50) - (150, 130): part 0 runs
// from (50, 66) to the top tip (100, 50), part 1 on to (150, 66); a break to (150, 114), where
// part 2 begins; part 3 ends at (50, 114), and the closing segment goes back up to (50, 66).
void PlaceBracePanel(TGPExtPolygon &Outline)
{
    Outline.StartPreview();
    TMoveOrSize m;
    m.MoveX = 50;
    m.MoveY = 50;
    m.ScaleX = 100;
    m.ScaleY = 80;
    Outline.ApplyMoveAndSize(0, 0, m);
}

class BreaksTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        shape = std::make_unique<TGPExtPolygons>(esfSchild27);
        PlaceBracePanel(outline());
    }

    TGPExtPolygon &outline() { return *shape->Polygon(0); }

    std::unique_ptr<TGPExtPolygons> shape;
};

TEST_F(BreaksTest, AnOutlineKnowsWhereItBreaks)
{
    EXPECT_FALSE(outline().JoinsPrevious(0));
    EXPECT_TRUE(outline().JoinsPrevious(1));
    EXPECT_FALSE(outline().JoinsPrevious(2));
    EXPECT_TRUE(outline().JoinsPrevious(3));
    EXPECT_FALSE(outline().JoinsPrevious(4));
}

// Both ends at a break are points of their own: the start of the part after it and, numbered
// after the parts, the end of the part before it.
TEST_F(BreaksTest, BothEndsOfABreakCanBeGrabbed)
{
    EXPECT_EQ(outline().HitPointIndex(150, 114), 2);
    EXPECT_EQ(outline().HitPointIndex(151, 67), 4 + 1);
    EXPECT_EQ(outline().HitPointIndex(50, 114), 4 + 3);
    EXPECT_EQ(outline().HitPointIndex(100, 50), 1);
    EXPECT_EQ(outline().HitPointIndex(100, 90), -1);
}

// Moving a point at a break moves that end only; a shared point still moves both parts.
TEST_F(BreaksTest, MovingAnEndAtABreakLeavesTheOtherSide)
{
    TGPExtPolygon &o = outline();
    ASSERT_EQ(o.HitPointIndex(150, 114), 2);
    o.MovePointTo(2, 160, 120, 1);
    ExpectPoint(o.Part(2)->Ps(), 160, 120);
    ExpectPoint(o.Part(1)->Pe(), 150, 66);

    ASSERT_EQ(o.HitPointIndex(150, 66), 5);
    o.MovePointTo(5, 140, 70, 1);
    ExpectPoint(o.Part(1)->Pe(), 140, 70);
    ExpectPoint(o.Part(2)->Ps(), 160, 120);

    // The start of part 0 lies after the closing break: the last part keeps its end.
    ASSERT_EQ(o.HitPointIndex(50, 66), 0);
    o.MovePointTo(0, 45, 60, 1);
    ExpectPoint(o.Part(0)->Ps(), 45, 60);
    ExpectPoint(o.Part(3)->Pe(), 50, 114);

    ASSERT_EQ(o.HitPointIndex(100, 50), 1);
    o.MovePointTo(1, 100, 40, 1);
    ExpectPoint(o.Part(0)->Pe(), 100, 40);
    ExpectPoint(o.Part(1)->Ps(), 100, 40);
}

// Deleting a part or a point next to a break leaves the other side of the break where it is; the
// rebuilt path bridges the wider gap.
TEST_F(BreaksTest, DeletingNextToABreakKeepsTheOtherSide)
{
    {
        TGPExtPolygons panel(esfSchild27);
        TGPExtPolygon &o = *panel.Polygon(0);
        PlaceBracePanel(o);
        o.DeletePart(1);
        ASSERT_EQ(o.PartCount(), 3);
        ExpectPoint(o.Part(1)->Ps(), 150, 114);
        ExpectPoint(o.Part(0)->Pe(), 100, 50);
        // The side lists follow: the bottom brace is now parts 1 and 2.
        EXPECT_EQ(o.TLParts(), TIntegerDynArray {0});
        EXPECT_EQ(o.BLParts(), (TIntegerDynArray {1, 2}));
    }
    {
        TGPExtPolygons panel(esfSchild27);
        TGPExtPolygon &o = *panel.Polygon(0);
        PlaceBracePanel(o);
        // Part 3 ends at the closing break: part 0 keeps its start.
        o.DeletePart(3);
        ExpectPoint(o.Part(0)->Ps(), 50, 66);
    }
    {
        // Five parts, one of them split off part 0: delete the point after the break.
        TGPExtPolygons panel(esfSchild27);
        TGPExtPolygon &o = *panel.Polygon(0);
        PlaceBracePanel(o);
        o.AddPoint(0, GpPt(75, 52), 1);
        ASSERT_EQ(o.PartCount(), 5);
        // Now part 3 begins after the break at (150, 114).
        ASSERT_FALSE(o.JoinsPrevious(3));
        o.DelPoint(3, 1);
        ASSERT_EQ(o.PartCount(), 4);
        ExpectPoint(o.Part(2)->Pe(), 150, 66);
        ExpectPoint(o.Part(3)->Ps(), 100, 130);
    }
}

// The drawn outline runs over the breaks: the straight sides are outline for the hit test and
// the panel between them is filled.
TEST_F(BreaksTest, TheRebuiltPathBridgesTheBreaks)
{
    EXPECT_EQ(outline().HitPartIndex(50, 90), -1);
    EXPECT_TRUE(shape->HitPolygon(50, 90));
    EXPECT_TRUE(shape->HitPolygon(150, 90));
    const TGPRectF b = outline().Bounds();
    EXPECT_NEAR(b.X, 50, 0.01);
    EXPECT_NEAR(b.Y, 50, 0.01);
    EXPECT_NEAR(b.Width, 100, 0.01);
    EXPECT_NEAR(b.Height, 80, 0.01);
}

// In the editor, dragging the end of a part before a break moves that end only, and the editor
// shows it as a point.
TEST(BreaksEditor, DraggingTheEndBeforeABreak)
{
    EnsureCatalogue();
    EditorFixture f(TGPRectF {0, 0, 0, 0});
    f.shape.Add(esfSchild27);
    PlaceBracePanel(*f.shape.Polygon(0));
    f.shape.SetEditMode(esmSelEdit, 0);
    f.Box().RepaintAll();
    const TGPExtPolygon *outline = f.shape.Current();
    ASSERT_NE(outline, nullptr);
    QWidget &surface = f.Surface();
    MoveTo(surface, QPoint(150, 66));
    EXPECT_EQ(CursorNumber(f.Box()), 2205);
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(150, 66));
    QTest::mouseMove(&surface, QPoint(155, 62));
    QTest::mouseMove(&surface, QPoint(160, 60));
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(160, 60));
    outline = f.shape.Current();
    ExpectPoint(outline->Part(1)->Pe(), 160, 60);
    ExpectPoint(outline->Part(2)->Ps(), 150, 114);
}

} // namespace
