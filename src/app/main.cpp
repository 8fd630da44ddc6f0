// The program: sets up the application and shows the main window.
#include "app/Programm.h"

int main(int argc, char **argv)
{
    return opv::ProgrammLauf(argc, argv);
}
