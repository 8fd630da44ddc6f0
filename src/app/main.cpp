// The program: sets up the application and shows the main window.
#include "base/ProgIdentity.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    application.setApplicationName(opv::ProgTitle());

    // Until the real main window arrives the program shows an empty window with its title.
    QMainWindow window;
    window.setWindowTitle(opv::ProgTitle());
    window.resize(1024, 700);
    window.show();
    return application.exec();
}
