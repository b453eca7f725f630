/*
 * Starts the desktop program with a callback that creates the windows, gives the main one its
 * serial board port and returns it.
 */
#include "platform/qt/ProgramMain.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/SerialBoardPort.h"
#include "sim/ui/SimWindows.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoSim", "KIVOSIM.HLP"}, [] {
        kivosim::MainWindow* main = kivosim::createSimWindows().main;
        main->setBoardPort(kivosim::makeSerialBoardPort());
        return main;
    });
}
