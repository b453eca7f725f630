/*
 * Starts the desktop program, installing the serial port's Qt dispatch before the main window is
 * created.
 */
#include "programmer/ui/BurnerWindow.h"

#include "platform/qt/ProgramMain.h"
#include "serial/qt/QtEventDispatch.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoFlasher", "Program.hlp"}, [] {
        serial::installQtDispatch();
        return new kivoburner::BurnerWindow;
    });
}
