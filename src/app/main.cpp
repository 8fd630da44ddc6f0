// The program: sets up the application and shows the main window.
#include "app/OPV_Main.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "document/FeldGruppe.h"
#include "document/ZoomThread.h"
#include "controls/AppInterface.h"
#include "controls/ColorDlg.h"
#include "controls/StartUp.h"
#include "controls/Status.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternTypes.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

#include <csignal>

namespace {

// A request to end (the session logs out, or a service manager stops the program) goes the
// ordinary way out, so that the options reach the disk.
volatile std::sig_atomic_t TerminationRequested = 0;

extern "C" void RequestTermination(int)
{
    TerminationRequested = 1;
}

} // namespace

int main(int argc, char **argv)
{
    opv::GdiplusStartup();
    int result = 0;
    {
        opv::TOrvApplication application(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        application.setApplicationName(opv::ProgTitle());
        std::signal(SIGTERM, RequestTermination);
        std::signal(SIGINT, RequestTermination);
        QTimer terminationWatch;
        QObject::connect(&terminationWatch, &QTimer::timeout, &application, [] {
            if (TerminationRequested)
                QApplication::quit();
        });
        terminationWatch.start(100);
        opv::StartBaseUnits();
        // The catalogue hands in its builders before the shape unit renders the thumbnails.
        opv::RegisterShapeCatalogue();
        opv::ShapeUnitStartUp();
        // The colours chosen last come back from the previous run.
        opv::DlgColorsHelpContexts = {12, 206, 17};
        opv::LoadUsedColors();
        // Before any layout is read, so that every stored pattern finds its kind.
        opv::RegisterPatternKinds();
        // The field kinds of the calendar, before the first layout is read.
        opv::RegisterFeldKalender();
        opv::RegisterFeldText();
        opv::RegisterFeldWochenKal();
        opv::RegisterFeldGruppe();
        {
            opv::TFrmMain window(QApplication::arguments());
            // The one status and progress window, created after the main window, shown on demand.
            opv::TFrmStatus status(&window);
            opv::FrmStatus = &status;
            // The main window shows itself at the end of its second start-up step.
            result = application.exec();
            opv::ZoomThread().Terminate();
            opv::FrmStatus = nullptr;
        }
        opv::SaveUsedColors();
        opv::ShapeUnitShutDown();
        opv::EndBaseUnits();
        opv::FreeSharedPrinter();
    }
    opv::GdiplusShutdown();
    return result;
}
