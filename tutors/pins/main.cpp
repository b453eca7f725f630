/*
 * Program entry: runProgram gets the names and a window factory.
 */
#include "tutors/pins/ui/PinsWindow.h"

#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoPins", "Port.hlp"}, [] { return new kivopins::PinsWindow(); });
}
