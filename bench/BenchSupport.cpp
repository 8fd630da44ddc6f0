#include "BenchSupport.h"

#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QApplication>

namespace opv::bench {

void EnsureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "opv_bench";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    GdiplusStartup();
}

} // namespace opv::bench
