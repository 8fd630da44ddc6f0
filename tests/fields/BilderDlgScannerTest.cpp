// The picture dialog takes a picture from SANE's test device through a private configuration.
#include "fields/BilderDlg.h"

#include "controls/ImgButtons.h"
#include "gdiplus/MyGDIPOBJ.h"
#include "pictures/BildInfo.h"
#include "platform/Twain32.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The scanner library reads its configuration folder once per process.
void TestGeraet()
{
    // A static local is initialised once, so later calls leave the folder and the environment as
    // they are. The call has to come before the scanner object is created, or the library would
    // already have read another configuration.
    static const bool eingerichtet = [] {
        const QString ordner = test::TemporaryRoot() + QStringLiteral("/sane-bilderdlg");
        QDir().mkpath(ordner);
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(ordner));
        QFile dll(ordner + QStringLiteral("/dll.conf"));
        dll.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // dll.conf lists the backends SANE loads. With the test backend as the sole entry,
        // scanners attached to the machine stay out of the list.
        dll.write("test\n");
        QFile conf(ordner + QStringLiteral("/test.conf"));
        conf.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The test below needs a second device to switch to.
        conf.write("number_of_devices 2\n");
        return true;
    }();
    (void)eingerichtet;
}

// Clicks "Scannen" once the scan dialog shows.
void ScanneBeimOeffnen()
{
    // Polls, because the scan dialog does not exist yet when this function is called. The
    // application owns the timer until it deletes itself after the first hit.
    auto *timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("DlgScanner") && widget->isVisible()) {
                // Stopped before the click, so that a tick during the scan cannot press the button
                // a second time.
                timer->stop();
                timer->deleteLater();
                auto *knopf = widget->findChild<QPushButton *>(QStringLiteral("BtnScannen"));
                ASSERT_NE(knopf, nullptr);
                knopf->click();
                return;
            }
        }
    });
    timer->start();
}

TEST(DlgBilderScanner, TheSourceMenuNamesTheDevicesAndAScanBecomesTheWorkingPicture)
{
    TestGeraet();
    // Remembers whether the scanner object was created here, since only then may this test free it
    // at the end.
    const bool eigener = Twain32() == nullptr;
    if (eigener)
        CreateTwain32(QStringLiteral("Test"));
    ASSERT_TRUE(Twain32()->Exists());
    ASSERT_GE(Twain32()->Scanners().size(), 2);
    TDlgBilder dialog;
    TBildInfo bild;
    QTimer::singleShot(0, &dialog, [&dialog] {
        ASSERT_TRUE(dialog.BtnScanner->isEnabled());
        const QList<QAction *> quellen = dialog.PMScanner->actions();
        // The menu mirrors the scanner list entry by entry, so a position in one is valid in the
        // other.
        ASSERT_EQ(quellen.size(), Twain32()->Scanners().size());
        EXPECT_TRUE(quellen.at(0)->isChecked());
        EXPECT_EQ(quellen.at(1)->text(), QStringLiteral("Quelle: ") + Twain32()->Scanners().at(1));
        // Choosing the second makes it current and names it in the hint.
        quellen.at(1)->trigger();
        EXPECT_EQ(Twain32()->ScannerIndex(), 1);
        EXPECT_EQ(dialog.BtnScanner->toolTip(),
                  QStringLiteral("Einscannen von\n") + Twain32()->Scanners().at(1));
        // Has to be armed first: the click returns after the scan is done, and the picture is
        // checked right behind it.
        ScanneBeimOeffnen();
        dialog.BtnScanner->click();
        ASSERT_NE(dialog.OrgBitmap(), nullptr);
        EXPECT_GT(dialog.OrgBitmap()->GetWidth(), 0u);
        EXPECT_EQ(dialog.LbDatei->text(), QStringLiteral("(über Scanner/Twain)"));
        EXPECT_EQ(dialog.PCBild->currentWidget(), dialog.TSOriginal);
        dialog.BtnOK->click();
    });
    ASSERT_TRUE(dialog.Execute(bild, true));
    // A scanned picture has no file, so the label takes the place of the name and the folder stays
    // empty.
    EXPECT_EQ(bild.FDatei, QStringLiteral("(über Scanner/Twain)"));
    EXPECT_TRUE(bild.FPfad.isEmpty());
    EXPECT_FALSE(bild.Empty());
    // Closed, the dialog no longer takes the scanner's pictures.
    EXPECT_FALSE(Twain32()->OnTransferReady);
    // The scanner object may outlive this test, so the first source is made current again.
    Twain32()->SetScannerIndex(0);
    if (eigener)
        FreeTwain32();
}

} // namespace
} // namespace opv
