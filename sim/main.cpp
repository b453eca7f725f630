#include "platform/qt/ProgramMain.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/SimWindows.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoSim", "KIVOSIM.HLP"},
                                [] { return kivosim::createSimWindows().main; });
}
