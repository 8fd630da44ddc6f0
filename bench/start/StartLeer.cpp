// The yardstick of the program's start: an empty Qt main window of the program's size, built
// against the same Qt, that ends as soon as it has painted its first frame.
#include "../ErsterFrame.h"
#include "../ProzessStempel.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow fenster;
    fenster.resize(1100, 780);
    fenster.show();
    NachErstemFrame(fenster, [] {
        Stempel("frame");
        QApplication::quit();
    });
    return application.exec();
}
