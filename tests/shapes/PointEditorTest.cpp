// The point editor on an edit box: selection by mouse, cursors with Shift, the part menu, the
// handles' move and size, free turning, the clipboard and the whole-shape operations.
#include "shapes/GdiPExtDraw.h"

#include "PointEditorSupport.h"
#include "ShapeTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "support/MouseEvents.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace opv;
using namespace opv::test;

namespace {

// The rectangle (50, 50) - (150, 130): part 0 the top edge, 1 the right, 2 the bottom, 3 the left.
constexpr TGPRectF Rect100x80 {50, 50, 100, 80};
// Halfway along part 0 of the fixture's default rectangle: x = 50 + 100 / 2, y = 50. Tests that
// pass another outline to the fixture cannot rely on it.
const QPoint TopEdge(100, 50);
// Beyond the right edge at 150 and the bottom at 130, yet still inside the 320 x 260 window, so
// the edit box receives the event.
const QPoint Empty(250, 200);

// The tolerance is absolute. In pixel coordinates 0.01 is tiny, but for outlines in the unit
// square it already amounts to one percent of the side.
void ExpectBounds(const TGPRectF &b, float x, float y, float w, float h)
{
    EXPECT_NEAR(b.X, x, 0.01);
    EXPECT_NEAR(b.Y, y, 0.01);
    EXPECT_NEAR(b.Width, w, 0.01);
    EXPECT_NEAR(b.Height, h, 0.01);
}

// Left click with a hover before it, as the hand does it: the hover finds the handle.
void HoverAndClick(QWidget &surface, const QPoint &at)
{
    MoveTo(surface, at);
    QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, at);
}

// A left drag from one point to another with the hover before it.
void Drag(QWidget &surface, const QPoint &from, const QPoint &to)
{
    MoveTo(surface, from);
    QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, from);
    // The stop halfway gives the drag two move events. The expected results in the tests depend on
    // the whole way from first to last point, so the editor must not add the steps up twice.
    QTest::mouseMove(&surface, (from + to) / 2);
    QTest::mouseMove(&surface, to);
    QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, to);
}

// Point editing of the top edge: the first click selects the outline as one, the second the part.
void SelectTopEdge(EditorFixture &f)
{
    // Needs a fresh fixture with the whole shape selected; a second call fails here. A failed
    // ASSERT leaves this helper but not the calling test, which then runs on in the wrong mode.
    ASSERT_EQ(f.shape.SelMode(), esmSelAll);
    HoverAndClick(f.Surface(), TopEdge);
    ASSERT_EQ(f.shape.SelMode(), esmSelOne);
    HoverAndClick(f.Surface(), TopEdge);
    ASSERT_EQ(f.shape.SelMode(), esmSelEdit);
    ASSERT_EQ(f.shape.PartIdx(), 0);
}

// Opens the box's popup menu as a right click does; the menu's visible items by object name.
std::set<QString> OpenPopup(EditorFixture &f, const QPoint &at)
{
    QTest::mousePress(&f.Surface(), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(&f.Surface(), Qt::RightButton, Qt::NoModifier, at);
    // QTest's press and release do not produce a context menu event, so it is sent by hand, with
    // the global position that a real one carries.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.Surface().mapToGlobal(at));
    QApplication::sendEvent(&f.Surface(), &event);
    std::set<QString> visible;
    // Asked for after the events because they decide the menu: the part menu with a part selected,
    // the outline menu with the whole shape selected, none on empty space. The set is empty both
    // for no menu and for a hidden one. An opened menu stays open until ClosePopup.
    QMenu *menu = f.Box().PopupMenu();
    if (!menu || !menu->isVisible())
        return visible;
    for (QAction *action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            visible.insert(action->objectName());
    return visible;
}

void ClosePopup(EditorFixture &f)
{
    if (QMenu *menu = f.Box().PopupMenu())
        menu->hide();
}

} // namespace

// Losing the part and leaving point editing are two separate things: the part index falls to -1
// while the mode stays esmSelEdit.
TEST(PointEditor, RightPressOnEmptySpaceShowsNoMenuAndSelectsNoPart)
{
    EditorFixture f;
    SelectTopEdge(f);
    EXPECT_TRUE(OpenPopup(f, Empty).empty());
    EXPECT_EQ(f.Box().PopupMenu(), nullptr);
    EXPECT_EQ(f.shape.PartIdx(), -1);
    EXPECT_EQ(f.shape.SelMode(), esmSelEdit);
}

// Third click on the same edge. The clicks go round in a circle: whole shape, one outline, point
// editing, whole shape.
TEST(PointEditor, PressingTheSelectedPartReturnsToTheWholeShape)
{
    EditorFixture f;
    SelectTopEdge(f);
    HoverAndClick(f.Surface(), TopEdge);
    EXPECT_EQ(f.shape.SelMode(), esmSelAll);
    EXPECT_EQ(f.shape.PartIdx(), -1);
}

TEST(PointEditor, ShiftOverTheSelectedLineShowsTheSplitCursorUntilReleased)
{
    EditorFixture f;
    SelectTopEdge(f);
    MoveTo(f.Surface(), TopEdge);
    EXPECT_EQ(CursorNumber(f.Box()), 0);
    // The key goes to the box while the mouse rests, so the cursor has to change on the key event
    // itself, without another mouse move.
    QTest::keyPress(&f.Box(), Qt::Key_Shift);
    EXPECT_EQ(CursorNumber(f.Box()), 2208);
    QTest::keyRelease(&f.Box(), Qt::Key_Shift);
    EXPECT_EQ(CursorNumber(f.Box()), 0);
    // CursorNumber gives 0 for any cursor outside the editor's own range, so the arrow is checked
    // separately.
    EXPECT_EQ(f.Box().EditCursor().shape(), Qt::ArrowCursor);

    // On an end point of the line Shift does not split: the point can be moved.
    MoveTo(f.Surface(), QPoint(51, 50));
    QTest::keyPress(&f.Box(), Qt::Key_Shift);
    EXPECT_EQ(CursorNumber(f.Box()), 2205);
    QTest::keyRelease(&f.Box(), Qt::Key_Shift);
}

// The top edge made a curve through (100, 50): the cursor by place and key held.
TEST(PointEditor, CursorsOverTheSelectedCurve)
{
    EditorFixture f;
    SelectTopEdge(f);
    f.shape.ChangeCurrentPartTo(pptCurve);
    // The curve now runs through (50, 50), (100, 50) and (150, 50). It still lies on the old edge,
    // which is why the places below can be given with y = 50.
    f.shape.Current()->AddCurvePoint(100, 50, 0, 1);
    const struct
    {
        QPoint At;
        // Qt::Key_unknown stands for no key held.
        Qt::Key Key;
        int32_t Cursor;
    } cases[] = {
        {{75, 50}, Qt::Key_unknown, 0},     {{75, 50}, Qt::Key_Control, 2206},
        {{75, 50}, Qt::Key_Shift, 2208},    {{100, 50}, Qt::Key_unknown, 2205},
        {{100, 50}, Qt::Key_Control, 2207}, {{100, 50}, Qt::Key_Shift, 2208},
        {{51, 50}, Qt::Key_Shift, 2205},    {{150, 90}, Qt::Key_Control, 0},
    };
    // (75, 50) lies between two support points, (100, 50) on the inner one, (51, 50) one pixel
    // from the end point. (150, 90) is on the right edge, which is not the selected part, so Ctrl
    // has no effect there. The check is an EXPECT, so the key is released even after a failure and
    // the next row starts without it.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.At.x() << "," << c.At.y() << " key " << c.Key);
        MoveTo(f.Surface(), c.At);
        if (c.Key != Qt::Key_unknown)
            QTest::keyPress(&f.Box(), c.Key);
        EXPECT_EQ(CursorNumber(f.Box()), c.Cursor);
        if (c.Key != Qt::Key_unknown)
            QTest::keyRelease(&f.Box(), c.Key);
    }
}

TEST(PointEditor, CtrlClickAddsAndRemovesCurvePoints)
{
    EditorFixture f;
    SelectTopEdge(f);
    f.shape.ChangeCurrentPartTo(pptCurve);
    auto points = [&] {
        // Read anew at each call, since adding or removing a point changes the list. The cast
        // holds only because part 0 has been made a curve just before.
        return static_cast<const TGPPolyCurvePart *>(f.shape.Current()->Part(0))->CtrlPoints();
    };
    // A line turned into a curve starts with nothing but its two end points.
    ASSERT_EQ(points().size(), 2u);
    QTest::mouseClick(&f.Surface(), Qt::LeftButton, Qt::ControlModifier, QPoint(80, 50));
    ASSERT_EQ(points().size(), 3u);
    ExpectPoint(points()[1], 80, 50);
    // One pixel off the point at (80, 50) still counts as hitting it, so this click removes that
    // point instead of adding a neighbour.
    QTest::mouseClick(&f.Surface(), Qt::LeftButton, Qt::ControlModifier, QPoint(81, 51));
    EXPECT_EQ(points().size(), 2u);
}

TEST(PointEditor, ShiftClickSplitsTheSelectedLine)
{
    EditorFixture f;
    SelectTopEdge(f);
    // No hover comes first: the mouse was last at (100, 50), so the split at x = 80 shows that the
    // position of the press counts.
    QTest::mouseClick(&f.Surface(), Qt::LeftButton, Qt::ShiftModifier, QPoint(80, 50));
    TGPExtPolygon *outline = f.shape.Current();
    // Four edges become five parts. The new one takes index 1 and shares (80, 50) with part 0; the
    // former right edge moves up to index 2.
    ASSERT_EQ(outline->PartCount(), 5);
    ExpectPoint(outline->Part(0)->Pe(), 80, 50);
    ExpectPoint(outline->Part(1)->Ps(), 80, 50);
    ExpectPoint(outline->Part(1)->Pe(), 150, 50);
}

TEST(PointEditor, PartMenuShowsTheItemsThatApply)
{
    EditorFixture f;
    SelectTopEdge(f);
    // The selected part is a line, so the change to a line is left out, as are the two items for
    // curve points.
    EXPECT_EQ(OpenPopup(f, TopEdge),
              (std::set<QString> {"ChangeToBezier3", "ChangeToBezier4", "ChangeToCurve",
                                  "SplitPart", "DeletePart"}));
    EXPECT_EQ(f.Box().PopupMenu(), PartMenu());
    EXPECT_EQ(PartMenu()->objectName(), "PartMenu");

    // "Zum Bogen umwandeln" makes a one-support-point part; for it the item is hidden.
    QAction *arc = PartMenu()->findChild<QAction *>("ChangeToBezier3");
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->text(), QString::fromUtf8("Zum Bogen umwandeln"));
    EXPECT_FALSE(arc->icon().isNull());
    // Triggering the action from code does not close the menu, hence the ClosePopup after it.
    arc->trigger();
    ClosePopup(f);
    ASSERT_TRUE(f.shape.CurrentPartTypeIs(pptBezier3));
    EXPECT_EQ(
        OpenPopup(f, TopEdge),
        (std::set<QString> {"ChangeToLine", "ChangeToBezier4", "ChangeToCurve", "DeletePart"}));
    ClosePopup(f);

    // A curve part offers a new support point between its points and removal on one.
    f.shape.ChangeCurrentPartTo(pptCurve);
    f.shape.Current()->AddCurvePoint(100, 50, 0, 1);
    EXPECT_EQ(OpenPopup(f, QPoint(75, 50)),
              (std::set<QString> {"NewCtrlPoint", "ChangeToLine", "ChangeToBezier3",
                                  "ChangeToBezier4", "SplitPart", "DeletePart"}));
    ClosePopup(f);
    EXPECT_EQ(OpenPopup(f, QPoint(100, 50)),
              (std::set<QString> {"DelCtrlPoint", "ChangeToLine", "ChangeToBezier3",
                                  "ChangeToBezier4", "SplitPart", "DeletePart"}));
    ClosePopup(f);
}

TEST(PointEditor, PartMenuHidesDeleteForThreeParts)
{
    EditorFixture f;
    SelectTopEdge(f);
    TGPExtPolygon *outline = f.shape.Current();
    // The deleted part lies behind the selected part 0, so the selection keeps its index. With
    // four parts the item was offered; with three it must go, while splitting stays possible.
    outline->DeletePart(2);
    ASSERT_EQ(outline->PartCount(), 3);
    const std::set<QString> visible = OpenPopup(f, TopEdge);
    ClosePopup(f);
    EXPECT_EQ(visible.count("DeletePart"), 0u);
    EXPECT_EQ(visible.count("SplitPart"), 1u);
}

TEST(PointEditor, OutlineMenuAndItsGermanCaptions)
{
    EditorFixture f;
    const std::set<QString> visible = OpenPopup(f, TopEdge);
    ClosePopup(f);
    EXPECT_EQ(f.Box().PopupMenu(), OutlineMenu());
    // Eleven actions less two separators. The captions below are compared with the separators and
    // in order, so moving an item breaks the test too.
    EXPECT_EQ(visible.size(), 9u);
    const std::vector<QString> captions = [] {
        std::vector<QString> texts;
        for (QAction *action : OutlineMenu()->actions())
            texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }();
    EXPECT_EQ(
        captions,
        (std::vector<QString> {"Horizontal spiegeln", "Vertikal spiegeln", "-", "Linksdrehung",
                               "Rechtsdrehung", "Freies Drehen", "-", "Ausschneiden", "Kopieren",
                               QString::fromUtf8("Einfügen"), QString::fromUtf8("Löschen")}));
}

// The handles of the outline (one selected) and of the whole shape (all selected) follow the
// same model: the top-left corner scales by the smaller factor and keeps the bottom right.
TEST(PointEditor, TopLeftHandleScalesByTheSmallerFactor)
{
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "outline" : "shape");
        // A new fixture for each pass, because the drag changes the shape. Without the click the
        // whole shape stays selected; with it, the one outline.
        EditorFixture f;
        if (one)
            HoverAndClick(f.Surface(), TopEdge);
        MoveTo(f.Surface(), QPoint(43, 43));
        EXPECT_EQ(f.shape.HitAnchor(), 1);
        EXPECT_EQ(CursorNumber(f.Box()), 2204);
        // The handle is gripped 7 pixels outside the corner, and that distance does not count: the
        // corner follows the mouse by (-20, -8). That gives 120 / 100 = 1.2 and 88 / 80 = 1.1.
        // With 1.1 for both the size is 110 x 88, and from the fixed corner (150, 130) the new top
        // left is (40, 42).
        QTest::mousePress(&f.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(43, 43));
        QTest::mouseMove(&f.Surface(), QPoint(23, 35));
        // While dragging only the preview moves.
        EXPECT_TRUE(f.shape.Moving());
        ExpectBounds(f.shape.Current()->Bounds(), 50, 50, 100, 80);
        TGPRectF preview;
        const_cast<TGPGraphicsPath *>(f.shape.Current()->PreviewPath())->GetBounds(preview);
        ExpectBounds(preview, 40, 42, 110, 88);
        QTest::mouseRelease(&f.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(23, 35));
        EXPECT_FALSE(f.shape.Moving());
        // x by 1.2, y by 1.1: both by 1.1.
        ExpectBounds(f.shape.Current()->Bounds(), 40, 42, 110, 88);
    }
}

TEST(PointEditor, RightHandlePastTheLeftEdgeMirrors)
{
    EditorFixture f;
    HoverAndClick(f.Surface(), TopEdge);
    // The mouse goes 130 to the left, which takes the right edge from 150 to 20, past the fixed
    // left edge at 50. The width becomes -30, a factor of -0.3, so the end point at 150 lands at
    // 50 - 0.3 * 100 = 20. The height does not change.
    Drag(f.Surface(), QPoint(156, 89), QPoint(26, 89));
    const TGPExtPolygon *outline = f.shape.Current();
    ExpectBounds(outline->Bounds(), 20, 50, 30, 80);
    // The top edge now runs from right to left: mirrored, not only moved.
    ExpectPoint(outline->Part(0)->Ps(), 50, 50, 1e-4);
    ExpectPoint(outline->Part(0)->Pe(), 20, 50, 1e-4);
}

TEST(PointEditor, CentreHandleMovesEveryPart)
{
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "outline" : "shape");
        EditorFixture f;
        if (one)
            HoverAndClick(f.Surface(), TopEdge);
        // The start points are noted before the drag so that each part can be compared with its
        // own old place. The grip at (99, 89) is one pixel off the centre (100, 90); the shift is
        // the mouse's way, (10, 5).
        std::vector<TGPPointF> before;
        for (int32_t i = 0; i < f.shape.Current()->PartCount(); ++i)
            before.push_back(f.shape.Current()->Part(i)->Ps());
        Drag(f.Surface(), QPoint(99, 89), QPoint(109, 94));
        for (int32_t i = 0; i < f.shape.Current()->PartCount(); ++i)
            ExpectPoint(f.shape.Current()->Part(i)->Ps(), before[size_t(i)].X + 10,
                        before[size_t(i)].Y + 5, 1e-4);
    }
}

// At 200 % the handles keep their size on screen and the mouse reaches the shape unzoomed.
TEST(PointEditor, CentreHandleAtDoubleZoom)
{
    EditorFixture f;
    HoverAndClick(f.Surface(), TopEdge);
    ASSERT_EQ(f.shape.SelMode(), esmSelOne);
    // Zoomed after the click, because TopEdge is given for 100 %. The centre (100, 90) now shows
    // at (200, 180), and a drag of (20, 10) pixels is (10, 5) in the shape.
    f.Box().SetZoom(200);
    ASSERT_EQ(f.shape.Scale(), 2.0f);
    Drag(f.Surface(), QPoint(200, 180), QPoint(220, 190));
    ExpectBounds(f.shape.Current()->Bounds(), 60, 55, 100, 80);
}

TEST(PointEditor, FreeTurnFromTopToRightTurnsBy90Degrees)
{
    for (const bool one : {false, true}) {
        SCOPED_TRACE(one ? "outline" : "shape");
        EditorFixture f;
        if (one)
            HoverAndClick(f.Surface(), TopEdge);
        // Opening the menu first ties it to this box's shape. What is selected then decides
        // whether the outline or the shape becomes the target; the other target must be null.
        OpenPopup(f, TopEdge);
        ClosePopup(f);
        OutlineMenu()->findChild<QAction *>("Drehen")->trigger();
        if (one) {
            EXPECT_EQ(RotatingOutline(), f.shape.Current());
            EXPECT_EQ(RotatingShape(), nullptr);
        } else {
            EXPECT_EQ(RotatingShape(), &f.shape);
            EXPECT_EQ(RotatingOutline(), nullptr);
        }
        MoveTo(f.Surface(), QPoint(100, 60));
        EXPECT_EQ(CursorNumber(f.Box()), 2209);
        // The turn is about the centre (100, 90): from 30 above it to 30 right of it is a quarter
        // turn. The 100 x 80 bounds become 80 x 100 about the same centre, so they start at (60,
        // 40). The corner at (-50, -40) from the centre goes to (40, -50), which is (140, 40).
        QTest::mousePress(&f.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
        EXPECT_EQ(CursorNumber(f.Box()), 2210);
        QTest::mouseMove(&f.Surface(), QPoint(130, 90));
        QTest::mouseRelease(&f.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(130, 90));
        const TGPExtPolygon *outline = f.shape.Current();
        ExpectBounds(outline->Bounds(), 60, 40, 80, 100);
        // Clockwise on the sheet: the top-left corner comes to the top right.
        ExpectPoint(outline->Part(0)->Ps(), 140, 40, 1e-3);
        EXPECT_EQ(CursorNumber(f.Box()), 0);
        // A press outside the outline leaves free turning.
        QTest::mouseClick(&f.Surface(), Qt::LeftButton, Qt::NoModifier, Empty);
        EXPECT_EQ(RotatingOutline(), nullptr);
        EXPECT_EQ(RotatingShape(), nullptr);
    }
}

TEST(PointEditor, DraggingAStartPointMovesBothPartsThatMeetThere)
{
    EditorFixture f;
    SelectTopEdge(f);
    // The corner (150, 50) is gripped one pixel off and moves by the mouse's way (20, -10) to
    // (170, 40); it does not jump to the mouse at (171, 41). It is the end of the selected part 0
    // and the start of part 1, and both must follow or the outline tears open.
    Drag(f.Surface(), QPoint(151, 51), QPoint(171, 41));
    const TGPExtPolygon *outline = f.shape.Current();
    ExpectPoint(outline->Part(1)->Ps(), 170, 40);
    ExpectPoint(outline->Part(0)->Pe(), 170, 40);
}

// ---- Faults mended ----

// Sizing an outline without height used to divide by zero and leave NaN points.
TEST(PointEditorFaults, SizingWithoutExtentKeepsScaleOne)
{
    const TGPRectF flat {10, 20, 100, 0};
    // From x = 60 it is 50 to either end of the line, half its width of 100, so ScaleX is 0.5. A
    // height of 0 allows no quotient, so ScaleY stays 1.
    const TMoveOrSize corner = CalcAnchorDrag(flat, 6, 60, 90, {0, 0}, {0, 0});
    EXPECT_FLOAT_EQ(corner.ScaleX, 0.5f);
    EXPECT_FLOAT_EQ(corner.ScaleY, 1.0f);
    // The mouse is 15 above the line, yet without height there is neither a stretch nor a shift in
    // y.
    const TMoveOrSize top = CalcAnchorDrag(flat, 2, 60, 5, {60, 20}, {0, 0});
    EXPECT_FLOAT_EQ(top.ScaleY, 1.0f);
    EXPECT_FLOAT_EQ(top.MoveY, 0.0f);

    TGPExtPolygons shape;
    // The shape takes ownership and hands back a plain pointer, which is good only while the
    // outline stays in the shape.
    TGPExtPolygon *line = shape.AppendOutline(std::make_unique<TGPExtPolygon>(&shape));
    line->AddLine(GpPt(10, 20), GpPt(110, 20));
    // Out and back along the same line: the figure is closed but encloses no area.
    line->AddLine(GpPt(110, 20), GpPt(10, 20));
    line->CloseFigure();
    // The outline of a path without area has no bounds: neither direction can be stretched.
    ExpectBounds(line->Bounds(), 0, 0, 0, 0);
    line->StartMoveOrSize(6, 0, 0);
    line->EndMoveOrSize(6, 60, 90);
    for (int32_t i = 0; i < line->PartCount(); ++i)
        for (const TGPPointF &p : line->Part(i)->AllPoints())
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y)) << i;
    ExpectPoint(line->Part(0)->Ps(), 10, 20);
    ExpectPoint(line->Part(0)->Pe(), 110, 20);
}

TEST(PointEditorFaults, BlowUpWithoutExtentChangesNothing)
{
    TGPExtPolygons shape;
    TGPExtPolygon *outline = shape.AppendOutline(std::make_unique<TGPExtPolygon>(&shape));
    outline->AddLine(GpPt(0.5f, 0.2f), GpPt(0.5f, 0.7f));
    outline->AddLine(GpPt(0.5f, 0.7f), GpPt(0.5f, 0.2f));
    outline->CloseFigure();
    // The width is 0, so even the height of 0.5, which could be stretched, is left alone.
    shape.BlowUp();
    ExpectPoint(outline->Part(0)->Ps(), 0.5, 0.2);
    ExpectPoint(outline->Part(0)->Pe(), 0.5, 0.7);

    // With extent the end points fill the unit square.
    TGPExtPolygons box;
    box.Add(TGPRectF {0.25f, 0.5f, 0.5f, 0.25f});
    // Each direction has its own factor here: the width 0.5 doubles and the height 0.25 is
    // multiplied by four.
    box.BlowUp();
    ExpectBounds(box.Current()->Bounds(), 0, 0, 1, 1);
}

TEST(PointEditorFaults, AClickDrawsNoRectangle)
{
    EditorFixture f;
    // While this flag is set, a drag on empty space draws a new rectangle. A drag that encloses
    // nothing leaves it set, so the next one can still draw; a finished rectangle clears it.
    f.shape.SetNewObject(true);
    // A click on empty space selects nothing; a drag without height encloses nothing.
    HoverAndClick(f.Surface(), Empty);
    ASSERT_EQ(f.shape.SelMode(), esmSelNone);
    Drag(f.Surface(), Empty, Empty + QPoint(30, 0));
    EXPECT_EQ(f.shape.Count(), 1);
    EXPECT_TRUE(f.shape.NewObject());
    Drag(f.Surface(), QPoint(200, 150), QPoint(240, 180));
    ASSERT_EQ(f.shape.Count(), 2);
    EXPECT_FALSE(f.shape.NewObject());
    ExpectBounds(f.shape.Polygon(1)->Bounds(), 200, 150, 40, 30);
}

// The targets are plain pointers that outlive any one shape, so they must be null once their
// object is gone, or the next use would reach freed memory. The blocks cover an outline removed by
// Clear, an outline destroyed with its shape, a turning shape destroyed, and the shape that
// receives the keys.
TEST(PointEditorFaults, RotationTargetsAreClearedWhenTheyGo)
{
    {
        TGPExtPolygons shape;
        shape.Add(Rect100x80);
        shape.Current()->Drehen();
        ASSERT_EQ(RotatingOutline(), shape.Current());
        shape.Clear();
        EXPECT_EQ(RotatingOutline(), nullptr);
    }
    {
        auto shape = std::make_unique<TGPExtPolygons>();
        shape->Add(Rect100x80);
        shape->Current()->Drehen();
        shape.reset();
        EXPECT_EQ(RotatingOutline(), nullptr);
    }
    {
        auto shape = std::make_unique<TGPExtPolygons>();
        shape->Add(Rect100x80);
        shape->StartRotation();
        ASSERT_EQ(RotatingShape(), shape.get());
        shape.reset();
        EXPECT_EQ(RotatingShape(), nullptr);
    }
    {
        EditorFixture f;
        // Moving the mouse over the box is enough to make its shape the one being edited; no click
        // is needed.
        MoveTo(f.Surface(), TopEdge);
        ASSERT_EQ(EditingShape(), &f.shape);
    }
    EXPECT_EQ(EditingShape(), nullptr);
}

// ---- Clipboard and whole-shape operations ----

TEST(PointEditor, PasteFromAnEmptyClipDoesNothingAndACopyLandsAtTheMouse)
{
    // The clips live outside the fixture and would carry over from test to test, so they are
    // emptied here and again at the end.
    ClearEditClips();
    EditorFixture f;
    HoverAndClick(f.Surface(), TopEdge);
    ASSERT_EQ(f.shape.SelMode(), esmSelOne);
    f.shape.EditPaste();
    EXPECT_EQ(f.shape.Count(), 1);

    f.shape.EditCopy();
    ASSERT_NE(OutlineClip(), nullptr);
    // The pasted outline keeps its size and puts the top left of its bounds where the mouse was
    // last, so this move decides the expected (170, 20).
    MoveTo(f.Surface(), QPoint(170, 20));
    f.shape.EditPaste();
    ASSERT_EQ(f.shape.Count(), 2);
    EXPECT_EQ(f.shape.Current(), f.shape.Polygon(1));
    ExpectBounds(f.shape.Current()->Bounds(), 170, 20, 100, 80);

    // With the whole shape selected the outline clip is not pasted.
    TGPExtPolygons other;
    other.Add(Rect100x80);
    ASSERT_EQ(other.SelMode(), esmSelAll);
    other.EditPaste();
    EXPECT_EQ(other.Count(), 1);
    // With the whole shape selected, copying fills the shape clip, not the outline clip.
    other.EditCopy();
    ASSERT_NE(ShapeClip(), nullptr);
    EXPECT_EQ(ShapeClip()->Count(), 1);
    ClearEditClips();
}

TEST(PointEditor, AddFromPathMakesAnOutlinePerClosedFigure)
{
    TGPExtPolygons shape(esfRectangle);
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {10, 10, 40, 20});
    path.StartFigure();
    // Although it gives no outline, this line stretches the path from (0, 0) to (50, 50). The
    // expected values below are the path's coordinates divided by 50: the rectangle's 10, 10, 40,
    // 20 become 0.2, 0.2, 0.8, 0.4.
    path.AddLine(0.0f, 0.0f, 50.0f, 50.0f); // open: no outline
    path.StartFigure();
    path.AddBezier(GpPt(10, 30), GpPt(20, 20), GpPt(30, 20), GpPt(40, 30));
    path.CloseFigure();
    shape.AddFromPath(&path);
    EXPECT_EQ(shape.ClipForm(), esfUserForm);
    // The rectangle the shape began with stays at index 0; the two closed figures follow it.
    ASSERT_EQ(shape.Count(), 3);
    const TGPExtPolygon *rect = shape.Polygon(1);
    EXPECT_EQ(rect->PartCount(), 4);
    ExpectBounds(rect->Bounds(), 0.2f, 0.2f, 0.8f, 0.4f);
    const TGPExtPolygon *arc = shape.Polygon(2);
    // Closing the figure adds a line from (40, 30) back to the start (10, 30), which is (0.2, 0.6)
    // in the unit square.
    ASSERT_EQ(arc->PartCount(), 2);
    EXPECT_EQ(arc->Part(0)->PartType(), pptBezier4);
    EXPECT_EQ(arc->Part(1)->PartType(), pptLine);
    ExpectPoint(arc->Part(1)->Pe(), 0.2, 0.6);
}

// Keys reach the shape the mouse last moved over, not the box that has them.
TEST(PointEditor, KeysGoToTheShapeTheMouseLastMovedOver)
{
    EditorFixture f;
    SelectTopEdge(f);
    MoveTo(f.Surface(), TopEdge);
    // Declared after the fixture, so it is destroyed before the shape it is connected to below.
    TGPEditBox other;
    QTest::keyPress(&other, Qt::Key_Shift);
    EXPECT_EQ(CursorNumber(f.Box()), 0) << "a box without hook passes nothing";
    ConnectEditBox(&other, &f.shape);
    QTest::keyPress(&other, Qt::Key_Shift);
    // The key went to the other box, but the cursor changes on the box under the mouse.
    EXPECT_EQ(CursorNumber(f.Box()), 2208);
    QTest::keyRelease(&other, Qt::Key_Shift);
}
