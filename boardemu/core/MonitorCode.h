#pragma once

#include <cstdint>

namespace boardemu {

// The bytes the on-chip debug monitor takes while it waits for a command: their low three bits choose its action.
// Its code 2 (start again from Init) is not used: the board restarts the chip through its reset line, which also
// reaches a chip that is not waiting.
enum class MonitorCode : std::uint8_t {
    StepOnce = 0,  // run one statement; the next hook reports its step number
    RunDebug = 1,  // run freely until a stop request
    ReadReg = 3,   // then an address: the monitor sends the register's value
    ChangeReg = 4, // then an address and a value: written, nothing sent
    SetBreak = 5,  // then a step number: run freely until that step, which is reported (as 00h)
    Paused = 6,    // the monitor sends the step at which a stop request stopped it
};

} // namespace boardemu
