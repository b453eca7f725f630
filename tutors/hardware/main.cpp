/*
 * Passes the program's name, zarv.hlp and a window factory to platform::runProgram, and returns
 * its result.
 */
#include "tutors/hardware/ui/HardwareWindow.h"

#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoHardware", "zarv.hlp"},
                                [] { return new kivohardware::HardwareWindow(); });
}
