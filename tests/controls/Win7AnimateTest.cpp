#include "controls/Win7Animate.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace opv;

namespace {

struct TEventCount
{
    int Open = 0, Close = 0, Start = 0, Stop = 0;
};

void Count(TWin7Animate &animate, TEventCount &count)
{
    animate.OnOpen = [&](QObject *) {
        ++count.Open;
    };
    animate.OnClose = [&](QObject *) {
        ++count.Close;
    };
    animate.OnStart = [&](QObject *) {
        ++count.Start;
    };
    animate.OnStop = [&](QObject *) {
        ++count.Stop;
    };
}

} // namespace

TEST(Win7Animate, CopyFilesPlaysItsThirtyOneFramesEndlessly)
{
    TWin7Animate animate;
    TEventCount count;
    Count(animate, count);
    animate.SetCommonAVI(aviCopyFiles);
    EXPECT_TRUE(animate.Open());
    EXPECT_EQ(count.Open, 1);
    EXPECT_EQ(animate.FrameCount(), 31);
    EXPECT_EQ(animate.size(), QSize(272, 60)); // AutoSize takes the frame size
    animate.SetStopFrame(31);
    animate.SetActive(true);
    EXPECT_TRUE(animate.Playing());
    EXPECT_EQ(count.Start, 1);
    EXPECT_EQ(animate.CurrentFrame(), 1);
    for (int step = 1; step <= 30; ++step)
        animate.AdvanceFrame();
    EXPECT_EQ(animate.CurrentFrame(), 31);
    animate.AdvanceFrame();
    EXPECT_EQ(animate.CurrentFrame(), 1);
    for (int step = 0; step < 31 * 5; ++step)
        animate.AdvanceFrame();
    EXPECT_TRUE(animate.Active());
    EXPECT_EQ(count.Stop, 0);
}

TEST(Win7Animate, StoppingShowsTheStartFrameAndReportsOnce)
{
    TWin7Animate animate;
    TEventCount count;
    Count(animate, count);
    animate.SetCommonAVI(aviCopyFiles);
    animate.SetActive(true);
    for (int step = 0; step < 7; ++step)
        animate.AdvanceFrame();
    EXPECT_EQ(animate.CurrentFrame(), 8);
    animate.SetActive(false);
    EXPECT_FALSE(animate.Active());
    EXPECT_FALSE(animate.Playing());
    EXPECT_EQ(animate.CurrentFrame(), 1);
    EXPECT_EQ(count.Stop, 1);
    // The next play that ends by itself reports its own end again.
    animate.Play(1, 3, 2);
    for (int step = 0; step < 6; ++step)
        animate.AdvanceFrame();
    EXPECT_FALSE(animate.Playing());
    EXPECT_FALSE(animate.Active());
    EXPECT_EQ(count.Stop, 2);
    EXPECT_EQ(count.Start, 2);
}

TEST(Win7Animate, AFileThatCannotBePlayedLeavesTheClipClosed)
{
    TWin7Animate animate;
    EXPECT_THROW(animate.SetFileName(QStringLiteral("/nicht/da.avi")), Exception);
    EXPECT_FALSE(animate.Open());
    EXPECT_TRUE(animate.FileName().isEmpty());
    try {
        animate.Play(1, 1, 1);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("AVI kann nicht geöffnet werden"));
    }
    EXPECT_FALSE(animate.Active());
}

TEST(Win7Animate, AFailedChangeOfSourceKeepsThePreviousClip)
{
    TWin7Animate animate;
    animate.SetCommonAVI(aviFindFile);
    EXPECT_THROW(animate.SetResId(999), Exception);
    EXPECT_EQ(animate.CommonAVI(), aviFindFile);
    animate.SetResName(QStringLiteral("#164"));
    EXPECT_TRUE(animate.Open());
    EXPECT_EQ(animate.CommonAVI(), aviNone);
    animate.SetCommonAVI(aviNone);
    animate.SetResName(QString());
    EXPECT_FALSE(animate.Open());
}

class ProgramClips : public ::testing::TestWithParam<TCommonAVI>
{
};

TEST_P(ProgramClips, EveryClipMovesAndDrawsInsideItsFrame)
{
    TWin7Animate animate;
    animate.SetCommonAVI(GetParam());
    ASSERT_TRUE(animate.Open());
    const QImage first = animate.FrameImage(1);
    const QImage middle = animate.FrameImage(animate.FrameCount() / 2 + 1);
    ASSERT_EQ(first.size(), QSize(animate.FrameWidth(), animate.FrameHeight()));
    EXPECT_NE(first, middle);
    int drawn = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            drawn += qAlpha(first.pixel(x, y)) != 0;
    EXPECT_GT(drawn, 100);
    EXPECT_TRUE(animate.FrameImage(0).isNull());
    EXPECT_TRUE(animate.FrameImage(animate.FrameCount() + 1).isNull());
}

INSTANTIATE_TEST_SUITE_P(All,
                         ProgramClips,
                         ::testing::Values(aviFindFolder,
                                           aviFindFile,
                                           aviFindComputer,
                                           aviCopyFiles,
                                           aviCopyFile,
                                           aviRecycleFile,
                                           aviEmptyRecycle,
                                           aviDeleteFile));

TEST(AnimationArtifacts, ClipContactSheet)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    const int columns = 6;
    QImage sheet(columns * 276, 8 * 64, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int row = 0;
    for (TCommonAVI clip : {aviFindFolder, aviFindFile, aviFindComputer, aviCopyFiles, aviCopyFile,
                            aviRecycleFile, aviEmptyRecycle, aviDeleteFile}) {
        TWin7Animate animate;
        animate.SetCommonAVI(clip);
        for (int column = 0; column < columns; ++column) {
            const int frame = 1 + column * (animate.FrameCount() - 1) / (columns - 1);
            painter.drawImage(column * 276, row * 64, animate.FrameImage(frame));
        }
        ++row;
    }
    painter.end();
    QDir().mkpath(folder);
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("animation-clips.png"))));
}
