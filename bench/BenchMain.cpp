// The benchmark main: one application for the whole run (widgets and fonts need one), off screen
// unless told otherwise. It lives in main, so it goes before the program's static objects and
// Qt's own; an application kept in a static outlived Qt's input devices and crashed at exit.
#include "StartBench.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    int kindErgebnis = 0;
    if (StartBenchKind(argc, argv, kindErgebnis))
        return kindErgebnis;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    opv::GdiplusStartup();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    opv::GdiplusShutdown();
    return 0;
}
