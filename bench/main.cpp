/*
 * Starts the Qt program, installing the serial event dispatch before the main window is
 * constructed.
 */
#include "bench/ui/MainWindow.h"
#include "platform/qt/ProgramMain.h"
#include "serial/qt/QtEventDispatch.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoBench", "Kivobench.hlp"}, [] {
        serial::installQtDispatch();
        return new kivobench::MainWindow;
    });
}
