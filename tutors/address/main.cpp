/*
 * Starts the tutor, handing the program runner a factory for its window.
 */
#include "tutors/address/ui/AddressWindow.h"

#include "platform/qt/ProgramMain.h"

int main(int argc, char** argv)
{
    return platform::runProgram(argc, argv, {"KivoAddress", "Post.hlp"},
                                [] { return new kivoaddress::AddressWindow(); });
}
