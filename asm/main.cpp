/*
 * Starts the application: runProgram gets a callback that builds the window, gives it its two
 * dialogs and returns it. The entry dialog's key callback leads to DataEditKeyPress, so the digit
 * rule stays in the assembler.
 */
#include "asm/ui/AssemblerWindow.h"
#include "asm/ui/EditDialog.h"
#include "asm/ui/EntryDialog.h"
#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoAsm Assembler", "COMPILE.HLP"}, [] {
        auto* window = new kivoasm::AssemblerWindow;
        auto* entry =
            new kivoasm::EntryDialog(window, [window](char key) { return window->assembler().DataEditKeyPress(key); });
        window->setEntryDialog(entry);
        window->setEditDialog(new kivoasm::EditDialog(window));
        return window;
    });
}
