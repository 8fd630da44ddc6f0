// Writes the shipped graphic font into the folder given as the only argument; run by the build.
#include "fields/GezeichneteGrafikschrift.h"
#include "fields/GraphicFonts.h"

#include "base/Exceptions.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Aufruf: opv_grafikschrift <Ordner>\n");
        return 2;
    }
    QDir().mkpath(arguments[1]);
    opv::SetGraphicFontsFolder(arguments[1]);
    try {
        opv::ZeichneGrafikschrift()->SaveToFile();
    } catch (const opv::Exception &fehler) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler.Message()));
        return 1;
    }
    return 0;
}
