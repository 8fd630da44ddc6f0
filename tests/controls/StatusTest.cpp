#include "controls/Status.h"

#include "controls/OrvControls.h"
#include "controls/ProgressLine.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace opv {
namespace {

class StatusWindow : public ::testing::Test
{
protected:
    void TearDown() override
    {
        status.Hide(true);
        ProgressLine.RemoveLine();
    }
    TFrmStatus status;
};

TEST_F(StatusWindow, NegativeValueShowsZero)
{
    status.ShowStatus(QStringLiteral("Lese Layout ..."), 10);
    status.SetValue(4);
    status.SetValue(-5);
    EXPECT_EQ(status.MyProgressBar->Position(), 0);
}

TEST_F(StatusWindow, ThreeStepsOfThreeGiveRoundedPercentages)
{
    status.ShowStatus(QStringLiteral("Kopiere Schriften ..."), 3);
    std::vector<int32_t> shown;
    for (int step = 0; step < 3; ++step) {
        status.OneStep();
        shown.push_back(status.MyProgressBar->Position());
    }
    EXPECT_EQ(shown, (std::vector<int32_t> {33, 67, 100}));
}

TEST_F(StatusWindow, StepWithoutMaximumLeavesTheBarAtZero)
{
    status.ShowStatus(QStringLiteral("Drucke ..."), 0);
    status.OneStep();
    EXPECT_EQ(status.MyProgressBar->Position(), 0);
}

TEST_F(StatusWindow, ShowsCaptionAndMessages)
{
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Status ..."));
    status.ShowStatus(QStringLiteral("Lese Layout ..."), 10);
    auto *message = status.findChild<TInfoLabel *>(QStringLiteral("TxtMsg"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Lese Layout ..."));
    status.ChangeText(QStringLiteral("Schreibe Datei ..."));
    EXPECT_EQ(message->text(), QStringLiteral("Schreibe Datei ..."));
}

TEST_F(StatusWindow, MarqueeRunsUntilHidden)
{
    status.ShowStatus(QStringLiteral("Lade herunter ..."), true);
    EXPECT_TRUE(status.MyProgressBar->MarqueeRunning());
    status.Hide();
    EXPECT_FALSE(status.MyProgressBar->MarqueeRunning());
    EXPECT_EQ(ActiveProgressBar, nullptr);
}

TEST_F(StatusWindow, ProgressLineReturnsToItsHostAfterHide)
{
    QWidget host;
    host.resize(200, 30);
    host.show();
    status.ShowStatus(QStringLiteral("Exportiere ..."), 10);
    ASSERT_EQ(ActiveProgressBar, status.MyProgressBar);
    ProgressLine.InitLine(10, &host, false);
    ProgressLine.PaintLine(5);
    EXPECT_EQ(status.MyProgressBar->Position(), 50);
    EXPECT_EQ(ProgressLine.LineWidget(), nullptr);

    status.Hide();
    ProgressLine.InitLine(10, &host, false);
    ProgressLine.PaintLine(5);
    QWidget *line = ProgressLine.LineWidget();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->grab().toImage().pixelColor(50, 0), QColor(255, 0, 0));
    EXPECT_EQ(status.MyProgressBar->Position(), 0);
}

TEST(StatusArtifacts, StatusWindow)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    TFrmStatus status;
    status.ShowStatus(QStringLiteral("Lese Druckpaket ..."), 200);
    status.SetValue(123);
    status.MyProgressBar->SetText(QStringLiteral("62 %"));
    QApplication::processEvents();
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("status-window.png"));
    ASSERT_TRUE(status.grab().save(file));
    status.Hide(true);
}

} // namespace
} // namespace opv
