// Start-up of the program beside an empty Qt main window, each as a child process of its own:
// from exec to a usable main window (both start-up steps done, first frame painted) and out.
#include "StartBench.h"

#include "ErsterFrame.h"
#include "StartVorbereitung.h"

#include "app/OPV_Main.h"
#include "app/Programm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times whole program starts by running this same executable again as a child process. The parent
// names the wanted part in an environment variable, waits for the child and judges its exit code.
// In the child, StartBenchKind finds the variable and runs that part. It has to be called before
// the benchmarks are run, or a child would start children of its own.
const char *const StartVariable = "OPV_BENCH_START";

// The children share one home whose options show no notices, as a user's second start does.
QProcessEnvironment StartUmgebung(const QString &Art)
{
    // Static, so the options written by the preparing child are still there for the timed ones;
    // the folder is removed when the parent exits.
    static QTemporaryDir home;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        umgebung.insert(QString::fromLatin1(name),
                        home.path() + QLatin1Char('/') + QString::fromLatin1(name));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QString::fromLatin1(StartVariable), Art);
    return umgebung;
}

bool StarteKind(const QString &Art)
{
    QProcess kind;
    kind.setProcessEnvironment(StartUmgebung(Art));
    kind.start(QCoreApplication::applicationFilePath(), {});
    // Also false when the child could not be started at all. After a kill, the second wait lets
    // the process end before its QProcess is destroyed.
    if (!kind.waitForFinished(60000)) {
        kind.kill();
        kind.waitForFinished();
        return false;
    }
    return kind.exitStatus() == QProcess::NormalExit && kind.exitCode() == 0;
}

void BM_StartLeeresFenster(benchmark::State &state)
{
    for (auto _ : state)
        if (!StarteKind(QStringLiteral("leer")))
            state.SkipWithError("child failed");
}
// Real time is needed because the work happens in the child, not on the parent's CPU clock.
BENCHMARK(BM_StartLeeresFenster)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_StartHauptfenster(benchmark::State &state)
{
    // Runs ahead of the loop, so writing the options is not timed.
    if (!StarteKind(QStringLiteral("vorbereiten"))) {
        state.SkipWithError("preparing the options failed");
        return;
    }
    for (auto _ : state)
        if (!StarteKind(QStringLiteral("programm")))
            state.SkipWithError("child failed");
}
BENCHMARK(BM_StartHauptfenster)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

bool StartBenchKind(int &argc, char **argv, int &Ergebnis)
{
    const QByteArray art = qgetenv(StartVariable);
    // An unset and an empty variable both mean a normal benchmark run.
    if (art.isEmpty())
        return false;
    if (art == "leer") {
        QApplication application(argc, argv);
        QMainWindow fenster;
        fenster.resize(1100, 780);
        fenster.show();
        NachErstemFrame(fenster, [] { QApplication::quit(); });
        Ergebnis = application.exec();
    } else if (art == "vorbereiten") {
        QCoreApplication application(argc, argv);
        StartVorbereiten();
        Ergebnis = 0;
    } else {
        // The answers must be in place before the program runs, else its modal start window would
        // wait for input.
        BeantworteStartfenster();
        Ergebnis = opv::ProgrammLauf(argc, argv, [](opv::TFrmMain &Fenster) {
            NachErstemFrame(Fenster, [] { QApplication::quit(); });
        });
    }
    return true;
}
