/*
 * Gives the scan tests a private SANE configuration that loads only its test backend, and acts on
 * the scan dialog through object names and item data. Constructing the device creates the folder,
 * sets the environment variable and writes both files, so it has to come before the process first
 * uses SANE. A dialog action is registered before the dialog opens, because it runs from a timer
 * inside the dialog's own event loop.
 */
#include "Twain32TestSupport.h"

#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace opv::test {

namespace {

QString ConfigFolder()
{
    // The initializer of the static runs once, so the folder and the environment variable are set
    // on the first call and later calls just return the path.
    static const QString folder = [] {
        const QString path = TemporaryRoot() + QStringLiteral("/sane");
        QDir().mkpath(path);
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(path));
        return path;
    }();
    return folder;
}

} // namespace

TScanDevice::TScanDevice()
{
    Configure({});
}

void TScanDevice::Configure(const QList<std::pair<QString, QString>> &options)
{
    QFile dll(ConfigFolder() + QStringLiteral("/dll.conf"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly | QIODevice::Truncate));
    dll.write("test\n");
    dll.close();
    QFile conf(ConfigFolder() + QStringLiteral("/test.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    conf.write("number_of_devices 2\n");
    // Each pair becomes one line: {"resolution", "300"} is written as "resolution 300".
    for (const auto &[key, value] : options)
        conf.write((key + QLatin1Char(' ') + value + QLatin1Char('\n')).toUtf8());
}

QImage TScanDevice::ScanWithCommandLine(const QString &mode, int dpi) const
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("scanimage"));
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program,
                  {QStringLiteral("-d"), QStringLiteral("test:0"), QStringLiteral("--mode"), mode,
                   QStringLiteral("--resolution"), QString::number(dpi),
                   QStringLiteral("--format=pnm")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        ADD_FAILURE() << "scanimage failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    QImage picture = QImage::fromData(process.readAllStandardOutput(), "PNM");
    EXPECT_FALSE(picture.isNull()) << "scanimage gave no readable picture";
    return picture;
}

void TScanDevice::WhenDialogOpens(std::function<void(QDialog &)> action, const QString &name)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, action = std::move(action)] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (dialog && dialog->objectName() == name && dialog->isVisible()) {
                // The timer stops before the action runs: an action that processes events, as
                // WaitForProgress does, would otherwise let the timer fire again and start a
                // second run. The timer is deleted later because this is its own slot.
                timer->stop();
                timer->deleteLater();
                action(*dialog);
                return;
            }
        }
    });
    timer->start();
}

void Click(QDialog &dialog, const char *buttonName)
{
    auto *button = dialog.findChild<QPushButton *>(QString::fromLatin1(buttonName));
    ASSERT_NE(button, nullptr) << buttonName;
    // click() does nothing on a disabled button, so without this check the test would go on as if
    // it had been pressed.
    ASSERT_TRUE(button->isEnabled()) << buttonName;
    button->click();
}

void ChooseScanSettings(QDialog &dialog, const QString &mode, int dpi)
{
    auto *modes = dialog.findChild<QComboBox *>(QStringLiteral("CBModus"));
    auto *resolutions = dialog.findChild<QComboBox *>(QStringLiteral("CBAufloesung"));
    ASSERT_NE(modes, nullptr);
    ASSERT_NE(resolutions, nullptr);
    // findData gives -1 for a missing entry, and setting that index would clear the selection
    // instead of failing.
    ASSERT_GE(modes->findData(mode), 0) << mode.toStdString();
    ASSERT_GE(resolutions->findData(dpi), 0) << dpi;
    modes->setCurrentIndex(modes->findData(mode));
    resolutions->setCurrentIndex(resolutions->findData(dpi));
}

bool WaitForProgress(QDialog &dialog)
{
    auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("PBFortschritt"));
    if (!bar)
        return false;
    // Bounded by rounds, not by a clock: the slow device takes far longer than this to end.
    for (int round = 0; round < 20000 && dialog.isVisible(); ++round) {
        // A maximum of 0 is Qt's busy display and says nothing about progress.
        if (bar->maximum() > 0 && bar->value() > 0)
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return false;
}

} // namespace opv::test
