/*
 * Provides the artifacts folder named by the environment, and reruns this same executable for a
 * single test case with a changed environment.
 */
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace opv::test {

QString ArtifactsFolder()
{
    // The folder is created on request, so callers can write into it at once.
    const QString folder = qEnvironmentVariable("OPV_ARTIFACTS_DIR");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

bool RunTestInChild(const QString &gtestFilter,
                    const QList<std::pair<QString, QString>> &variables,
                    QString &output)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child runs the one case it is given, whichever part of the program's cases CTest gave
    // this process, and prints it in full.
    for (const char *name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_BRIEF"})
        environment.remove(QString::fromLatin1(name));
    // Added last, so these values win over inherited ones.
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    child.setProcessEnvironment(environment);
    // Disabled cases are allowed, so a case can be kept out of normal runs and still be started
    // from here.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + gtestFilter});
    if (!child.waitForStarted(5000)) {
        output = QStringLiteral("Kindprozess startet nicht");
        return false;
    }
    const bool finished = child.waitForFinished(60000);
    if (!finished) {
        child.kill();
        child.waitForFinished(2000);
    }
    // Read after a hang too, to keep what the child printed until then.
    output = QString::fromUtf8(child.readAll());
    if (!finished) {
        output.prepend(QStringLiteral("Kindprozess hängt\n"));
        return false;
    }
    // The exit code is not enough: a filter that matches nothing can also end with 0, but then the
    // line counts 0 tests.
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
        && output.contains(QStringLiteral("[  PASSED  ] 1 test"));
}

} // namespace opv::test
