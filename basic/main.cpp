/*
 * Runs the Qt program, installing the serial event dispatch before building the main window that
 * owns the board port.
 */
#include "basic/core/SerialBoardPort.h"
#include "basic/ui/MainWindow.h"
#include "platform/qt/ProgramMain.h"
#include "serial/qt/QtEventDispatch.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoLingo", {}}, [] {
        serial::installQtDispatch();
        return new kivolingo::MainWindow(std::make_unique<kivolingo::SerialBoardPort>());
    });
}
