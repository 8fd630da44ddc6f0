// The program's start as a whole process, for timing from outside: the real program run, which
// ends as soon as the main window has painted its first frame. With --vorbereiten it instead
// writes, into the home the environment names, options that show no notices at start (as a
// user's second start does) and the name days a first start finds in the shared folder, and ends.
// With --leerlauf the run goes on until the work left for after the first frame is done too.
// With --schliessen the window is closed after its first frame, as the user closes it, so that the
// way out is timed: the moment of the request is written as "schliessen".
#include "../ErsterFrame.h"
#include "../ProzessStempel.h"
#include "../StartVorbereitung.h"
#include "app/OPV_Main.h"
#include "app/Programm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstring>

namespace {

int Vorbereiten(int &argc, char **argv)
{
    QCoreApplication application(argc, argv);
    StartVorbereiten();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--vorbereiten") == 0)
        return Vorbereiten(argc, argv);
    const bool leerlauf = argc > 1 && std::strcmp(argv[1], "--leerlauf") == 0;
    const bool schliessen = argc > 1 && std::strcmp(argv[1], "--schliessen") == 0;
    // The switches are the bench's own: the program sees no argument.
    if (leerlauf || schliessen)
        argc = 1;
    BeantworteStartfenster();
    return opv::ProgrammLauf(argc, argv, [leerlauf, schliessen](opv::TFrmMain &Fenster) {
        NachErstemFrame(Fenster, [leerlauf, schliessen, &Fenster] {
            Stempel("frame");
            if (schliessen) {
                Stempel("schliessen");
                Fenster.close();
                return;
            }
            if (!leerlauf) {
                QApplication::quit();
                return;
            }
            // Timers of no delay run once the queue is empty: this one comes after the work
            // queued before it.
            QTimer::singleShot(0, qApp, [] { QTimer::singleShot(0, qApp, &QApplication::quit); });
        });
    });
}
