// A new user's whole job as one process, for timing from outside: the program starts, the wall
// calendar template is opened through "Kalender-Vorlage auswählen ...", "Kalender drucken ..."
// prints the calendar's pages into the default queue, and the window is closed. The dialogs on
// the way are answered as soon as they show: the template's printer as offered, the print dialog
// with "Drucken". Each step's end is written as a moment (ProzessStempel.h): "frame", "vorlage",
// "dialog" (the print dialog shown), "seiten" (the job handed to the print system) and
// "schliessen" (the close request). With --vorbereiten it prepares the home as the start bench's
// program does.
#include "../ErsterFrame.h"
#include "../ProzessStempel.h"
#include "../StartVorbereitung.h"
#include "app/OPV_Main.h"
#include "app/Programm.h"
#include "document/EditorState.h"
#include "output/SelectPrinterDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

int Vorbereiten(int &argc, char **argv)
{
    QCoreApplication application(argc, argv);
    StartVorbereiten();
    return 0;
}

// Answers every dialog of the job once it shows, from within the dialog's own loop.
class TDialogAntwort : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Objekt, QEvent *Ereignis) override
    {
        auto *dialog = qobject_cast<QDialog *>(Objekt);
        if (Ereignis->type() == QEvent::Show && dialog && dialog->isWindow())
            QTimer::singleShot(0, dialog, [dialog] { Antworte(*dialog); });
        return QObject::eventFilter(Objekt, Ereignis);
    }

private:
    static void Antworte(QDialog &Dialog)
    {
        if (qobject_cast<opv::TDlgSelectPrinter *>(&Dialog)) {
            Dialog.accept();
            return;
        }
        if (Dialog.objectName() == QLatin1String("DlgDrucken")) {
            Stempel("dialog");
            if (auto *drucken = Dialog.findChild<QAbstractButton *>(QStringLiteral("BtnDrucken"))) {
                drucken->click();
                return;
            }
        }
        // Nothing else belongs to the job: it is named, so that a changed path shows.
        std::fprintf(stderr, "unexpected dialog: %s \"%s\"\n", Dialog.metaObject()->className(),
                     qPrintable(Dialog.windowTitle()));
        Dialog.reject();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--vorbereiten") == 0)
        return Vorbereiten(argc, argv);
    BeantworteStartfenster();
    return opv::ProgrammLauf(argc, argv, [](opv::TFrmMain &Fenster) {
        qApp->installEventFilter(new TDialogAntwort(&Fenster));
        NachErstemFrame(Fenster, [&Fenster] {
            Stempel("frame");
            Fenster.DateiDialog = [](const opv::TDateiDialogFrage &Frage) {
                return Frage.Ordner + QStringLiteral("Wandkalender A4 quer.pvl");
            };
            Fenster.Action("ACDateiVorlagen")->trigger();
            Stempel("vorlage");
            Fenster.Action("AcDateiDrucken")->trigger();
            Stempel("seiten");
            // The template's printer was chosen, which changes the layout: the user declines to
            // save it.
            opv::SetLayoutGeaendert(false);
            Stempel("schliessen");
            Fenster.close();
        });
    });
}
