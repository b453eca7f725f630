/*
 * Gives runProgram a function that creates the main window and attaches a help window to it.
 */
#include "disasm/ui/DisasmWindow.h"
#include "disasm/ui/HelpWindow.h"
#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoDisasm", {}}, [] {
        auto* window = new kivodisasm::DisasmWindow;
        window->setHelpWindow(new kivodisasm::HelpWindow(window));
        return window;
    });
}
