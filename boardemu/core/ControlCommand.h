#pragma once

#include "ProgrammerBoard.h"

#include <string>

namespace boardemu {

// The commands a person or a test types to a running board, one a line: the reset button, the levels its circuit
// puts on the pins (the mirrored ports' and the socket chip's), the converter's reading.
//   reset               the reset button (the socket's chip restarts too)
//   pin RA0..RA4 0|1    one pin driven by the board's circuit (a PORTB pin so driven no longer follows the pull-ups)
//   inputs HEXA,HEXB    every PORTA level and every PORTB level at once, all driven
//   analog HEXBYTE      the converter reading
//   quit                ends the board
struct ControlResult {
    bool ok = false;
    bool quit = false;
    std::string message; // what was done, or why the line was refused
};

ControlResult applyControl(ProgrammerBoard& board, const std::string& line);
// The help text of the commands, for --help and the "help" command.
const char* controlHelp();

} // namespace boardemu
