#pragma once
#include <QList>
#include <QString>

#include <utility>

class QApplication;

namespace opv::test {

// Makes the program's own application object instead of a plain QApplication, for tests of what
// the program's application does; registered before main runs, used only in a child process
// started with the variable below set.
using TApplicationMaker = QApplication *(*)(int &argc, char **argv);
bool RegisterProgramApplication(TApplicationMaker maker);
inline const char *const ProgramApplicationVariable = "OPV_TEST_PROGRAM_APPLICATION";

// The temporary folder that holds the XDG folders of this test run.
QString TemporaryRoot();

// Where pictures worth looking at go (make artifacts); empty when none were asked for.
QString ArtifactsFolder();

// Runs one test case of this test program in a child process with these environment variables
// added (Qt's print support, for one, reads its server once per process); true when the child
// passed exactly one case. The output holds the child's messages either way.
bool RunTestInChild(const QString &gtestFilter,
                    const QList<std::pair<QString, QString>> &variables,
                    QString &output);

} // namespace opv::test
