// Writes the shipped templates into the folder given as the only argument; run by the build.
#include "app/VorlagenSchreiber.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Aufruf: opv_vorlagen <Ordner>\n");
        return 2;
    }
    opv::GdiplusStartup();
    QString fehler;
    const bool ok = opv::SchreibeVorlagen(arguments[1], fehler);
    opv::GdiplusShutdown();
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
    return ok ? 0 : 1;
}
