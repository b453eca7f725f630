/*
 * Starts the program, giving runProgram a lambda that creates the board window.
 */
#include "classroom/ui/BoardWindow.h"
#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoClass", "CLASS.HLP"}, [] { return new kivoclass::BoardWindow; });
}
