/*
 * Tests a scroll box that derives its range from its child and can be dragged with the right mouse
 * button. The fixture builds a box with one child of a chosen size, so each test decides whether
 * scroll bars are needed. Drags are made either from synthetic mouse events sent to the viewport
 * or by calling StartMoving, Moving and EndMoving in that order. Results are read from the scroll
 * bars, whose values grow as the content is pulled left or up.
 */
#include "controls/OrvScrollBox.h"
#include "support/MouseEvents.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace opv;
using opv::test::SendMouse;

namespace {

// A box of 200 x 150 pixels whose one child is as large as Size.
struct ScrollBoxWith
{
    explicit ScrollBoxWith(QSize Size)
    {
        box.resize(200, 150);
        child->setGeometry(QRect(QPoint(0, 0), Size));
        box.show();
        box.UpdateScrollBars();
        // Lets pending Qt events run, so that the tests read the bars after the layout has
        // settled.
        QCoreApplication::processEvents();
    }
    // Sends a whole drag with a stop halfway. In the moves no button has changed, so the button is
    // NoButton, while the held buttons still name the right one.
    void RightDrag(QPoint From, QPoint To)
    {
        QWidget &viewport = *box.viewport();
        SendMouse(viewport, QEvent::MouseButtonPress, From, Qt::RightButton, Qt::RightButton);
        SendMouse(viewport, QEvent::MouseMove, (From + To) / 2, Qt::NoButton, Qt::RightButton);
        SendMouse(viewport, QEvent::MouseMove, To, Qt::NoButton, Qt::RightButton);
        SendMouse(viewport, QEvent::MouseButtonRelease, To, Qt::RightButton, Qt::NoButton);
    }
    TOrvScrollBox box;
    // The child belongs to the content widget, not to the box itself, and box must be declared
    // first because this initialiser uses it.
    QWidget *child = new QWidget(box.Content());
};

TEST(OrvScrollBox, RangeFollowsTheChildrenAndBarsOnlyShowWhenNeeded)
{
    ScrollBoxWith small(QSize(50, 50));
    EXPECT_FALSE(small.box.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(small.box.verticalScrollBar()->isVisible());

    ScrollBoxWith tall(QSize(100, 600));
    EXPECT_TRUE(tall.box.verticalScrollBar()->isVisible());
    // The range is the part that doesn't fit: with a viewport 150 high, a child of 600 would give
    // a maximum of 450.
    EXPECT_EQ(tall.box.verticalScrollBar()->maximum(), 600 - tall.box.viewport()->height());
    // A child that grows is taken in at the next recomputation.
    tall.child->resize(100, 800);
    tall.box.UpdateScrollBars();
    QCoreApplication::processEvents();
    EXPECT_EQ(tall.box.verticalScrollBar()->maximum(), 800 - tall.box.viewport()->height());
}

TEST(OrvScrollBox, RightDragWithoutScrollBarsDoesNothing)
{
    ScrollBoxWith small(QSize(50, 50));
    QWidget &viewport = *small.box.viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, QPoint(100, 60), Qt::RightButton,
              Qt::RightButton);
    SendMouse(viewport, QEvent::MouseMove, QPoint(60, 20), Qt::NoButton, Qt::RightButton);
    // No picture taken, no hand cursor shown.
    EXPECT_FALSE(small.box.Dragging());
    EXPECT_EQ(viewport.cursor().shape(), Qt::ArrowCursor);
    SendMouse(viewport, QEvent::MouseButtonRelease, QPoint(60, 20), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(small.box.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(small.box.verticalScrollBar()->value(), 0);
}

TEST(OrvScrollBox, DraggingTheContentLeftScrollsRightByAsMuch)
{
    ScrollBoxWith wide(QSize(1000, 600));
    // Starts at -1, a position no scroll bar here reports, so a missing event can't pass for a
    // scroll to 0.
    int32_t lastHorz = -1;
    wide.box.OnScrollHorz = [&lastHorz](TOrvScrollBox *, int32_t, int32_t Pos) {
        lastHorz = Pos;
    };
    // The pointer moves 100 - 60 = 40 pixels to the left, and the bar moves by the same 40 to the
    // right.
    wide.RightDrag(QPoint(100, 60), QPoint(60, 60));
    EXPECT_FALSE(wide.box.Dragging());
    EXPECT_EQ(wide.box.horizontalScrollBar()->value(), 40);
    EXPECT_EQ(wide.box.verticalScrollBar()->value(), 0);
    EXPECT_EQ(lastHorz, 40);
    // Dragging down and right goes back towards the start, and no further than it.
    wide.RightDrag(QPoint(20, 20), QPoint(120, 50));
    // The drag asks for 40 - 100 = -60 across and 0 - 30 = -30 down, and both are held at 0.
    EXPECT_EQ(wide.box.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(wide.box.verticalScrollBar()->value(), 0);
}

TEST(OrvScrollBox, AControlHiddenDuringTheDragComesBack)
{
    ScrollBoxWith wide(QSize(1000, 600));
    // Passing the child makes it the control that is hidden until EndMoving. The scroll is start
    // minus end: 300 - 270 = 30 and 100 - 80 = 20.
    wide.box.StartMoving(wide.child, 300, 100);
    EXPECT_TRUE(wide.box.Dragging());
    EXPECT_TRUE(wide.child->isHidden());
    // The start is taken in the box's coordinates: the child stands at the origin.
    wide.box.Moving(270, 80);
    wide.box.EndMoving(270, 80);
    EXPECT_FALSE(wide.child->isHidden());
    EXPECT_EQ(wide.box.horizontalScrollBar()->value(), 30);
    EXPECT_EQ(wide.box.verticalScrollBar()->value(), 20);
}

} // namespace
