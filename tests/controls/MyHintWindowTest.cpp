/*
 * Steps a TMyHintWindow by hand through its life: ShowHint notes the control and starts the show
 * timer, TimerExpired first brings the hint up and then, in tmHide mode, takes it down. Beside the
 * timer a watch checks whether the cursor is still over the program, and Cancel forgets the
 * control. The remembered control decides what the next ShowHint does: the same one is ignored, a
 * different one after a shown hint gets the short pause. Most tests build a HintWindowSetting
 * first, because the cursor position is part of the state they check.
 */
#include "controls/MyHintWindow.h"
#include "controls/VisualStyles.h"
#include "gdiplus/MyGDIPAPI.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// A window with two disabled buttons and the cursor over the first; the timers are run out by
// hand, so nothing here waits.
struct HintWindowSetting
{
    // Shows the window before placing the cursor, because mapToGlobal needs the window's final
    // place on the screen. The pauses are set here so that tests can count on 500 for a first hint
    // and 0 for a following one.
    HintWindowSetting()
    {
        window.setGeometry(100, 100, 300, 200);
        first.setObjectName(QStringLiteral("BtnRichtungLinks"));
        second.setObjectName(QStringLiteral("BtnRichtungRechts"));
        first.setGeometry(10, 10, 80, 30);
        second.setGeometry(100, 10, 80, 30);
        first.setEnabled(false);
        second.setEnabled(false);
        window.show();
        (void)QTest::qWaitForWindowActive(&window);
        hint.HintPause = 500;
        hint.HintShortPause = 0;
        hint.HintHidePause = 5 * 2500;
        QCursor::setPos(first.mapToGlobal(QPoint(20, 15)));
    }
    // The order of the members matters: the buttons take the window as parent, so it must be built
    // first. At the end hint goes first, then the buttons, which leave their parent before it is
    // destroyed; otherwise the window would delete members.
    QWidget window;
    QPushButton first {QStringLiteral("links"), &window};
    QPushButton second {QStringLiteral("rechts"), &window};
    TMyHintWindow hint;
};

TEST(MyHintWindow, TakesTheApplicationsTimingWithFiveTimesTheHidePause)
{
    TMyHintWindow hint;
    EXPECT_EQ(hint.HintPause, 500);
    EXPECT_EQ(hint.HintShortPause, 0);
    EXPECT_EQ(hint.HintHidePause, 5 * 2500);
    EXPECT_EQ(hint.HintColor(), clInfoBk);
    EXPECT_FALSE(hint.TimerActive());
    EXPECT_FALSE(hint.WatchActive());
}

TEST(MyHintWindow, SameControlTwiceDoesNotRestartTheTiming)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("Nicht bei senkrechtem Text"), clNone);
    EXPECT_TRUE(s.hint.TimerActive());
    EXPECT_EQ(s.hint.TimerMode(), tmShow);
    EXPECT_EQ(s.hint.TimerInterval(), 500);
    // A restart would show up as 9999, and the second call also brings a new text and colour. All
    // three must stay as the first call set them.
    s.hint.HintPause = 9999;
    s.hint.ShowHint(&s.first, QStringLiteral("anders"), 0x0000FF);
    EXPECT_EQ(s.hint.TimerInterval(), 500);
    EXPECT_EQ(s.hint.HintText(), QStringLiteral("Nicht bei senkrechtem Text"));
    EXPECT_EQ(s.hint.Color(), clInfoBk);
    EXPECT_FALSE(s.hint.isVisible());

    s.hint.TimerExpired();
    ASSERT_TRUE(s.hint.isVisible());
    EXPECT_EQ(s.hint.text(), QStringLiteral("Nicht bei senkrechtem Text"));
    // With the hint already up, a repeat must not fall back to tmShow; the running hide timer goes
    // on.
    s.hint.ShowHint(&s.first, QStringLiteral("anders"), clNone);
    EXPECT_EQ(s.hint.TimerMode(), tmHide);
    EXPECT_TRUE(s.hint.isVisible());
}

TEST(MyHintWindow, ShownHintHidesAfterFiveTimesTheHidePauseAndKeepsItsControl)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    s.hint.TimerExpired();
    ASSERT_TRUE(s.hint.isVisible());
    EXPECT_TRUE(s.hint.HintActive());
    EXPECT_EQ(s.hint.TimerMode(), tmHide);
    EXPECT_EQ(s.hint.TimerInterval(), 12500);
    // In tmHide mode expiry only hides. HintActive and HintControl survive, which is what keeps
    // the same control from showing its hint again while the cursor rests on it.
    s.hint.TimerExpired();
    EXPECT_FALSE(s.hint.isVisible());
    EXPECT_FALSE(s.hint.TimerActive());
    EXPECT_TRUE(s.hint.HintActive());
    EXPECT_EQ(s.hint.HintControl(), &s.first);
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone); // no second showing
    EXPECT_FALSE(s.hint.isVisible());
    EXPECT_FALSE(s.hint.TimerActive());
}

TEST(MyHintWindow, NextControlAfterAShownHintComesAfterTheShortPauseOrAtOnce)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("erster"), clNone);
    s.hint.TimerExpired();
    // The cursor moves first, so that it lies over the control the next hint belongs to.
    QCursor::setPos(s.second.mapToGlobal(QPoint(20, 15)));
    s.hint.ShowHint(&s.second, QStringLiteral("zweiter"), clNone);
    EXPECT_TRUE(s.hint.isVisible()); // short pause 0: at once
    EXPECT_EQ(s.hint.text(), QStringLiteral("zweiter"));
    EXPECT_EQ(s.hint.HintControl(), &s.second);
    EXPECT_EQ(s.hint.TimerMode(), tmHide);

    // With a pause of 50 the old hint vanishes at once and the new one waits in tmShow. The
    // interval is 50, not the full 500, since a hint had been shown just before.
    s.hint.HintShortPause = 50;
    s.hint.ShowHint(&s.first, QStringLiteral("wieder erster"), clNone);
    EXPECT_FALSE(s.hint.isVisible());
    EXPECT_EQ(s.hint.TimerMode(), tmShow);
    EXPECT_EQ(s.hint.TimerInterval(), 50);
    s.hint.TimerExpired();
    EXPECT_TRUE(s.hint.isVisible());
    EXPECT_EQ(s.hint.text(), QStringLiteral("wieder erster"));
}

TEST(MyHintWindow, BackgroundIsTheGivenPlatformColourOrTheDefault)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("rot"), 0xA6A6FF); // blue A6, green A6, red FF
    s.hint.TimerExpired();
    EXPECT_EQ(s.hint.palette().color(QPalette::Window), QColor(0xFF, 0xA6, 0xA6));
    // Samples a spot near the top right corner, the fourth column from the right, where neither
    // frame nor text covers the background. This checks the painted result, not just the palette.
    EXPECT_EQ(s.hint.grab().toImage().pixelColor(s.hint.width() - 4, 3), QColor(0xFF, 0xA6, 0xA6));
    // No TimerExpired is needed, as the short pause is 0. The red of the first hint must not carry
    // over to a call with clNone.
    s.hint.ShowHint(&s.second, QStringLiteral("normal"), clNone);
    EXPECT_EQ(s.hint.palette().color(QPalette::Window), SysColor(clInfoBk));
}

TEST(MyHintWindow, AppearsBelowTheCursorAndRemembersTheControlsBounds)
{
    HintWindowSetting s;
    const QPoint cursor = s.first.mapToGlobal(QPoint(20, 15));
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    // Activate shows the pending hint directly at a given point, so the position can be checked
    // without going through the timer.
    s.hint.Activate(cursor);
    ASSERT_TRUE(s.hint.isVisible());
    EXPECT_EQ(s.hint.x(), cursor.x());
    EXPECT_GT(s.hint.y(), cursor.y());
    EXPECT_EQ(s.hint.HintCursorRect(),
              TRect::FromQRect(QRect(s.first.mapToGlobal(QPoint(0, 0)), s.first.size())));
}

TEST(MyHintWindow, NothingIsShownWhileTheProgramIsNotInFront)
{
    HintWindowSetting s;
    // The check is a static member shared by all hint windows. It is put back before the
    // expectations, or later tests would show nothing.
    const auto saved = TMyHintWindow::IsForegroundTask;
    TMyHintWindow::IsForegroundTask = [] {
        return false;
    };
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    s.hint.TimerExpired();
    TMyHintWindow::IsForegroundTask = saved;
    EXPECT_FALSE(s.hint.isVisible());
    EXPECT_FALSE(s.hint.HintActive());
}

TEST(MyHintWindow, CursorLeavingTheProgramsWindowsCancels)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    s.hint.TimerExpired();
    ASSERT_TRUE(s.hint.isVisible());
    EXPECT_TRUE(s.hint.WatchActive());
    // Stands in for one tick of the watch, which makes the outcome independent of timing.
    s.hint.CheckCursor();
    EXPECT_TRUE(s.hint.isVisible()); // still over the window
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight() - QPoint(2, 2));
    // If a window of the program lay under this corner, the cursor would not have left and the
    // cancelling below would prove nothing.
    ASSERT_EQ(QApplication::topLevelAt(QCursor::pos()), nullptr);
    s.hint.CheckCursor();
    EXPECT_FALSE(s.hint.isVisible());
    EXPECT_EQ(s.hint.HintControl(), nullptr);
    EXPECT_FALSE(s.hint.TimerActive());
    EXPECT_FALSE(s.hint.WatchActive());
}

TEST(MyHintWindow, PendingHintIsCancelledByTheWatchToo)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    // TimerExpired has not been called, so the hint is still waiting. The wait below runs the
    // event loop; its 2000 ms leave room for some twenty checks, of which one is enough.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(2, 2));
    // The watch runs on its own ten times a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.hint.HintControl(); }, 2000));
    EXPECT_FALSE(s.hint.TimerActive());
}

TEST(MyHintWindow, KeyOrClickEndsTheHintButKeepsItsControl)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    s.hint.TimerExpired();
    ASSERT_TRUE(s.hint.isVisible());
    // The key goes to the window and not to the hint, so the hint must notice input meant for
    // other widgets.
    QTest::keyClick(&s.window, Qt::Key_A);
    EXPECT_FALSE(s.hint.isVisible());
    EXPECT_FALSE(s.hint.TimerActive());
    EXPECT_EQ(s.hint.HintControl(), &s.first);

    // Comes up without TimerExpired: a hint ended by a key still counts as shown, so the short
    // pause of 0 applies.
    s.hint.ShowHint(&s.second, QStringLiteral("zweiter"), clNone);
    ASSERT_TRUE(s.hint.isVisible());
    // The point is clear of both buttons, which end at x 179 and y 39.
    test::ClickAt(s.window, QPoint(250, 150));
    EXPECT_FALSE(s.hint.isVisible());
}

TEST(MyHintWindow, CancelForgetsTheControlSoTheSameOneShowsAgain)
{
    HintWindowSetting s;
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    // Without forgetting the control here, the next ShowHint would be taken for a repeat and start
    // no timer.
    s.hint.Cancel();
    EXPECT_EQ(s.hint.HintControl(), nullptr);
    EXPECT_FALSE(s.hint.TimerActive());
    s.hint.ShowHint(&s.first, QStringLiteral("Hinweis"), clNone);
    EXPECT_TRUE(s.hint.TimerActive());
}

TEST(MyHintWindow, ControlDestroyedWhilePendingShowsNothing)
{
    HintWindowSetting s;
    auto *gone = new QPushButton(&s.window);
    s.hint.ShowHint(gone, QStringLiteral("Hinweis"), clNone);
    // Deleting the button also takes it out of the window's children. The expiry that follows must
    // cope with a control that no longer exists.
    delete gone;
    s.hint.TimerExpired();
    EXPECT_FALSE(s.hint.isVisible());
}

TEST(MyHintWindow, OneProgramWideWindow)
{
    EXPECT_EQ(&MyHintWindow(), &MyHintWindow());
    EXPECT_EQ(MyHintWindow().objectName(), QStringLiteral("MyHintWindow"));
}

TEST(CursorHeightBelowHotSpot, CountsTheVisibleRowsBelowTheHotSpot)
{
    // Only rows 0 to 19 are opaque. From a hot spot at y 0 that gives 20 rows, from y 5 rows 5 to
    // 19 and so 15; the transparent rows 20 to 31 must not count.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(0, 0, 12, 20, Qt::black);
    EXPECT_EQ(CursorHeightBelowHotSpot(QCursor(QPixmap::fromImage(picture), 0, 0)), 20);
    EXPECT_EQ(CursorHeightBelowHotSpot(QCursor(QPixmap::fromImage(picture), 5, 5)), 15);
    // The arrow's size depends on the platform, so only a positive height can be expected.
    EXPECT_GT(CursorHeightBelowHotSpot(QCursor(Qt::ArrowCursor)), 0);
}

} // namespace
