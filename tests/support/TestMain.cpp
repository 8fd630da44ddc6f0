// The main of every test executable: a Qt application under the offscreen platform, a fixed
// German locale and XDG folders in a temporary folder, so that no test touches the real home.
// The folders serve every case the process runs; CTest runs each program in a few parts.
#include "base/OnlineSettings.h"
#include "support/CaseWatch.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {
QTemporaryDir *Root = nullptr;
opv::test::TApplicationMaker ProgramApplication = nullptr;
} // namespace

bool opv::test::RegisterProgramApplication(TApplicationMaker maker)
{
    ProgramApplication = maker;
    return true;
}

QString opv::test::TemporaryRoot()
{
    return Root ? Root->path() : QString();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    QTemporaryDir root;
    Root = &root;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "HOME"}) {
        const QString folder = root.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, folder.toLocal8Bit());
    }
    qputenv("XDG_DATA_DIRS", (root.path() + QStringLiteral("/shared")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (root.path() + QStringLiteral("/etc")).toLocal8Bit());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Tests never leave the machine: every server address points at a closed port of the own
    // one, and no update check runs unless a test asks for it.
    {
        opv::TOnlineSettings local;
        const QString nowhere = QStringLiteral("https://127.0.0.1:9/");
        local.ServerUrl = nowhere;
        local.GalerieUrl = nowhere + QStringLiteral("galerie/");
        local.UpdateUrl = nowhere + QStringLiteral("update/");
        local.DruckServerUrl = nowhere;
        local.PreislisteUrl = nowhere + QStringLiteral("opv/preise.txt");
        local.UpdateIntervallVorgabe = 4;
        opv::SetDefaultOnlineSettings(local);
        opv::SetOnlineSettings(local);
    }

    const std::unique_ptr<QApplication> application(
        ProgramApplication && qEnvironmentVariableIsSet(opv::test::ProgramApplicationVariable)
            ? ProgramApplication(argc, argv)
            : new QApplication(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    opv::test::WatchRunningCases();
    return RUN_ALL_TESTS();
}
