/*
 * Checks the window that follows a backup or a restore, with three small files in a temporary
 * folder as material. The tests that pack or unpack attach a TYsflCompress to the window before or
 * instead of relying on its own handler alone, then run the archive. Status reports from that run
 * drive the bar and labels which are compared afterwards. The archive's OnStatus handler has to
 * keep working beside the window, and also after the window is gone.
 */
#include "controls/BackupCopy.h"

#include "base/OrvArchive.h"
#include "controls/ProgressLine.h"
#include "controls/Win7Animate.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace opv;

namespace {

class BackupWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        for (int i = 1; i <= 3; ++i) {
            // Datei1 to Datei3 get 20000, 40000 and 60000 bytes of 'b', 'c' and 'd'. The daten
            // folder must be made first, because QFile::open creates no folders.
            const QString name = FDir.filePath(QString("daten/Datei%1.txt").arg(i));
            QDir().mkpath(QFileInfo(name).absolutePath());
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(20000 * i, char('a' + i)));
            FFiles << name;
        }
        FArchive = FDir.filePath("sicherung/backup.qrz");
    }

    void Add(TYsflCompress &archive)
    {
        archive.SetCompressedFile(FArchive);
        archive.SetFilesToProcess(FFiles);
        archive.Add(lzcOverwrite);
    }

    QTemporaryDir FDir;
    QStringList FFiles;
    QString FArchive;
};

} // namespace

TEST_F(BackupWindow, HasItsControlsWhereTheFormPutsThem)
{
    TFrmBackupCopy window;
    EXPECT_EQ(window.size(), QSize(423, 136));
    EXPECT_EQ(window.Animate1->geometry(), QRect(80, 0, 272, 60));
    // The bar and both labels share x 64 and width 345, so they end at 409 of 423; the lower label
    // ends at y 128 of 136.
    EXPECT_EQ(window.ProgressBar1->geometry(), QRect(64, 64, 345, 17));
    EXPECT_EQ(window.LbQuelle->geometry(), QRect(64, 88, 345, 16));
    EXPECT_EQ(window.LbZiel->geometry(), QRect(64, 112, 345, 16));
    EXPECT_EQ(window.Animate1->CommonAVI(), aviCopyFiles);
    EXPECT_EQ(window.Animate1->StopFrame(), 31);
    // pixelSize() gives -1 for a font sized in points, so this also requires a size set in pixels.
    EXPECT_EQ(window.font().pixelSize(), 12);
}

TEST_F(BackupWindow, BackupFollowsTheArchiveAndKeepsItsHandler)
{
    TFrmBackupCopy window;
    window.ZeigeBackup(FArchive);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sichern der Daten ..."));
    EXPECT_EQ(window.LbZiel->text(), FArchive);
    EXPECT_EQ(window.LbZiel->palette().color(QPalette::WindowText), QColor(Qt::gray));
    EXPECT_EQ(window.LbQuelle->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(window.Animate1->Active());

    TYsflCompress archive;
    int reports = 0;
    archive.OnStatus = [&](TYsflCompress &, const TlzhFileStats &) {
        ++reports;
    };
    // The handler is already set at this point, so a positive count after the run shows that
    // attaching did not displace it.
    window.Attach(archive);
    Add(archive);
    EXPECT_GT(reports, 0);
    EXPECT_EQ(window.ProgressBar1->Position(), 100);
    EXPECT_EQ(window.LbQuelle->text(), FFiles.last());
    window.Pause();
    EXPECT_FALSE(window.Animate1->Active());
}

TEST_F(BackupWindow, RestoreShowsTheFileBeingWritten)
{
    {
        // The block destroys the writer before a second object opens the same archive for reading.
        TYsflCompress writer;
        Add(writer);
    }
    TFrmBackupCopy window;
    window.ZeigeRestore(FArchive);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Wiederherstellen der Daten ..."));
    EXPECT_EQ(window.LbQuelle->text(), FArchive);
    EXPECT_EQ(window.LbQuelle->palette().color(QPalette::WindowText), QColor(Qt::gray));
    TYsflCompress archive;
    archive.SetCompressedFile(FArchive);
    archive.ExtractDirectory = FDir.filePath("zurueck");
    window.Attach(archive);
    archive.Extract(0, -1);
    EXPECT_EQ(window.ProgressBar1->Position(), 100);
    // Restoring shows the bare entry name, whereas the backup test expects the full source path.
    EXPECT_EQ(window.LbZiel->text(), QStringLiteral("Datei3.txt"));
    EXPECT_TRUE(QFileInfo::exists(FDir.filePath("zurueck/Datei3.txt")));
}

TEST_F(BackupWindow, AnArchiveOutlivingTheWindowStillReports)
{
    TYsflCompress archive;
    int reports = 0;
    archive.OnStatus = [&](TYsflCompress &, const TlzhFileStats &) {
        ++reports;
    };
    {
        // The window dies at the end of the block while the archive lives on; a report still aimed
        // at the window would reach a destroyed object.
        TFrmBackupCopy window;
        window.Attach(archive);
    }
    Add(archive);
    EXPECT_GT(reports, 0);
}

TEST_F(BackupWindow, BackupWindowArtifact)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";
    TFrmBackupCopy window;
    window.ZeigeBackup(QStringLiteral("/media/usb/OPV-Sicherung.OPV"));
    window.LbQuelle->setText(QStringLiteral("/home/anna/OPV-Daten/Daten/Termine.pvd4"));
    // No archive runs here: bar, label and animation frame are set by hand, so the picture shows a
    // chosen moment.
    window.ProgressBar1->SetPosition(62);
    window.Animate1->Seek(12);
    QDir().mkpath(folder);
    ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QStringLiteral("backup-window.png"))));
}
