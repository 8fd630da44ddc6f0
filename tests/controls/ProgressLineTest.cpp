#include "controls/ProgressLine.h"

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace opv {
namespace {

// A shown host 200 pixels wide with a white background, and a clean progress line around it.
class ProgressLineHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ActiveProgressBar = nullptr;
        host.resize(200, 30);
        QPalette white = host.palette();
        white.setColor(QPalette::Window, Qt::white);
        host.setPalette(white);
        host.setAutoFillBackground(true);
        host.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        ProgressLine.RemoveLine();
        ProgressLine.SetColor(0x000000FF);
        ActiveProgressBar = nullptr;
    }

    // The line as it shows on the host's top edge; transparent where the host shows through.
    QImage Line() const
    {
        QWidget *strip = ProgressLine.LineWidget();
        if (!strip || !strip->isVisible())
            return QImage();
        return strip->grab().toImage();
    }
    static bool IsRed(const QImage &line, int x)
    {
        return line.pixelColor(x, 0) == QColor(255, 0, 0)
            && line.pixelColor(x, 1) == QColor(255, 0, 0);
    }
    static bool IsClear(const QImage &line, int x) { return line.pixelColor(x, 0).alpha() == 0; }

    QWidget host;
};

struct RelPosCase
{
    int32_t max;
    int32_t pos;
    int32_t percent;
};

class ProgressLineRelPos : public ProgressLineHost, public ::testing::WithParamInterface<RelPosCase>
{
};

TEST_P(ProgressLineRelPos, RoundsHalvesToEvenAndCaps)
{
    ProgressLine.InitLine(GetParam().max, &host, false);
    ProgressLine.PaintLine(GetParam().pos);
    EXPECT_EQ(ProgressLine.RelPos(), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Table,
                         ProgressLineRelPos,
                         ::testing::Values(RelPosCase {0, 1, 100}, // maximum 0 counts as 1
                                           RelPosCase {-7, 0, 0}, // and so does a negative one
                                           RelPosCase {3, 1, 33},
                                           RelPosCase {3, 2, 67},
                                           RelPosCase {200, 1, 0}, // 0.5 % to the even 0
                                           RelPosCase {200, 3, 2}, // 1.5 % to the even 2
                                           RelPosCase {8, 1, 12}, // 12.5 % to 12
                                           RelPosCase {10, -5, 0},
                                           RelPosCase {10, 10, 100},
                                           RelPosCase {10, 99, 100}));

TEST_F(ProgressLineHost, DrawsTheShareOfTheWidthAlongTheTopEdge)
{
    ProgressLine.InitLine(100, &host, false);
    ProgressLine.PaintLine(50);
    const QImage line = Line();
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(line.width(), 200);
    EXPECT_TRUE(IsRed(line, 0));
    EXPECT_TRUE(IsRed(line, 99));
    EXPECT_TRUE(IsClear(line, 100));
}

TEST_F(ProgressLineHost, GoingBackErasesBeforeDrawingTheShorterLine)
{
    ProgressLine.InitLine(100, &host, false);
    ProgressLine.PaintLine(75);
    ProgressLine.PaintLine(25);
    const QImage line = Line();
    EXPECT_TRUE(IsRed(line, 49));
    EXPECT_TRUE(IsClear(line, 50));
    EXPECT_TRUE(IsClear(line, 140));
}

TEST_F(ProgressLineHost, OneStepStopsAtTheMaximum)
{
    ProgressLine.InitLine(3, &host, false);
    for (int step = 0; step < 6; ++step)
        ProgressLine.OneStep();
    EXPECT_EQ(ProgressLine.AbsPos(), 3);
    EXPECT_EQ(ProgressLine.RelPos(), 100);
}

TEST_F(ProgressLineHost, PositionBelowOneShowsNothing)
{
    ProgressLine.InitLine(10, &host, false);
    ProgressLine.PaintLine(5);
    ProgressLine.PaintLine(0);
    const QImage line = Line();
    EXPECT_TRUE(IsClear(line, 0));
}

TEST_F(ProgressLineHost, MarqueeSegmentGrowsThenTravels)
{
    // 200 pixels: steps of 4, a segment of 40.
    ProgressLine.InitLine(&host, false);
    for (int step = 0; step < 10; ++step)
        ProgressLine.OneStep();
    EXPECT_EQ(ProgressLine.SegmentStart(), 0);
    EXPECT_EQ(ProgressLine.SegmentEnd(), 40);
    ProgressLine.OneStep();
    EXPECT_EQ(ProgressLine.SegmentStart(), 4);
    EXPECT_EQ(ProgressLine.SegmentEnd(), 44);
    const QImage line = Line();
    EXPECT_TRUE(IsClear(line, 3));
    EXPECT_TRUE(IsRed(line, 4));
    EXPECT_TRUE(IsRed(line, 43));
    EXPECT_TRUE(IsClear(line, 44));
}

TEST_F(ProgressLineHost, MarqueeWrapsAtTheRightEdge)
{
    ProgressLine.InitLine(&host, false);
    for (int step = 0; step < 51; ++step)
        ProgressLine.OneStep();
    // The head came round to the left while the tail is still at the right end.
    EXPECT_EQ(ProgressLine.SegmentEnd(), 4);
    EXPECT_EQ(ProgressLine.SegmentStart(), 164);
    const QImage line = Line();
    EXPECT_TRUE(IsRed(line, 0));
    EXPECT_TRUE(IsClear(line, 4));
    EXPECT_TRUE(IsClear(line, 163));
    EXPECT_TRUE(IsRed(line, 199));
}

TEST_F(ProgressLineHost, NarrowHostGivesAStandingMarquee)
{
    host.resize(40, 30);
    ProgressLine.InitLine(&host, false);
    for (int step = 0; step < 5; ++step)
        ProgressLine.OneStep();
    EXPECT_EQ(ProgressLine.SegmentStart(), 0);
    EXPECT_EQ(ProgressLine.SegmentEnd(), 0);
}

TEST_F(ProgressLineHost, HostRepaintTakesTheLineAway)
{
    ProgressLine.InitLine(10, &host, false);
    ProgressLine.PaintLine(5);
    ASSERT_FALSE(Line().isNull());
    host.repaint();
    QApplication::processEvents();
    EXPECT_TRUE(Line().isNull());
    // The next percent draws it again.
    ProgressLine.PaintLine(6);
    EXPECT_TRUE(IsRed(Line(), 119));
}

TEST_F(ProgressLineHost, ActiveBarTakesPositionTextAndIgnoresColour)
{
    TExtProgressBar bar;
    ActiveProgressBar = &bar;
    ProgressLine.InitLine(4, &host, false);
    ProgressLine.PaintLine(1);
    EXPECT_EQ(bar.Position(), 25);
    ProgressLine.SetColor(0x00FF0000);
    EXPECT_TRUE(Line().isNull());
    ProgressLine.SetText(QStringLiteral("Lade Datei"));
    EXPECT_EQ(bar.Text(), QStringLiteral("Lade Datei"));
    EXPECT_EQ(ProgressLine.Text(), QStringLiteral("Lade Datei"));
    ActiveProgressBar = nullptr;
    EXPECT_EQ(ProgressLine.Text(), QString());
}

TEST_F(ProgressLineHost, ScreenStartWithoutFocusedControlTakesButtonFace)
{
    QWidget form;
    form.resize(100, 50);
    form.show();
    QApplication::setActiveWindow(&form);
    if (QApplication::activeWindow() != &form)
        GTEST_SKIP() << "the platform gives no active window";
    form.setFocus();
    form.clearFocus();
    ASSERT_EQ(form.focusWidget(), nullptr);
    ProgressLine.InitLine(10, false, false);
    EXPECT_EQ(ProgressLine.Host(), nullptr);
    EXPECT_EQ(ProgressLine.OldColor(), uint32_t(ColorToRGB(clBtnFace)));
    ProgressLine.PaintLine(5);
    EXPECT_EQ(ProgressLine.LineWidget(), nullptr);
}

// --- TExtProgressBar ---

TEST(ExtProgressBar, MinAboveMaxIsRefusedAndChangesNothing)
{
    TExtProgressBar bar;
    bar.SetPosition(40);
    try {
        bar.SetMin(150);
        FAIL() << "no exception";
    } catch (const EInvalidOperation &error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Eigenschaft TExtProgressBar außerhalb des zulässigen Bereichs"));
    }
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Position(), 40);
}

TEST(ExtProgressBar, PositionStaysInsideTheRange)
{
    TExtProgressBar bar;
    bar.SetPosition(250);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetMin(20);
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position(), 20);
}

TEST(ExtProgressBar, MarqueeRunsExactlyOneTimerWhileOn)
{
    TExtProgressBar bar;
    bar.SetMarquee(true);
    bar.SetMarquee(true);
    bar.SetAnimateMarquee(true);
    EXPECT_TRUE(bar.MarqueeRunning());
    EXPECT_EQ(bar.findChildren<QTimer *>().size(), 1);
    bar.SetMarquee(false);
    EXPECT_FALSE(bar.MarqueeRunning());
    EXPECT_TRUE(bar.findChildren<QTimer *>().isEmpty());
}

TEST(ExtProgressBar, MarqueeBlockEntersFromTheLeft)
{
    TExtProgressBar bar;
    bar.resize(102, 16);
    bar.SetMarquee(true);
    QTimer *timer = bar.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    // Frames are driven by hand: no test waits for the clock.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(bar.MarqueePos(), -25);
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    EXPECT_EQ(bar.MarqueePos(), -24);
    const QImage picture = bar.grab().toImage();
    EXPECT_EQ(picture.pixelColor(1, 8), QColor(0, 128, 0));
    EXPECT_NE(picture.pixelColor(2, 8), QColor(0, 128, 0));
}

TEST(ExtProgressBar, FillFollowsPositionAndState)
{
    TExtProgressBar bar;
    bar.resize(102, 16);
    bar.SetSmooth(true);
    bar.SetPosition(50);
    QImage picture = bar.grab().toImage();
    const QColor normal = picture.pixelColor(40, 8);
    EXPECT_NE(normal, picture.pixelColor(60, 8));
    bar.SetState(pbsError);
    picture = bar.grab().toImage();
    EXPECT_NE(picture.pixelColor(40, 8), normal);
    EXPECT_EQ(picture.pixelColor(60, 8), bar.palette().color(QPalette::Button));
}

} // namespace
} // namespace opv
