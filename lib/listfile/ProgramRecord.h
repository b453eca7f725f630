#pragma once

#include "lib/pic/InstructionKind.h"
#include "lib/pic/MemorySizes.h"

#include <cstdint>
#include <string>

namespace kivosim {

// One program-memory word as the simulators hold it. A record is vacant while its text is empty; the other
// fields of a vacant record may hold old values and are never read.
struct ProgramRecord {
    std::string text; // four blanks, label, mnemonic and operands (at most 49 characters), or a substitute's name
    InstructionKind kind = InstructionKind::NOP;
    std::int32_t operand = 0;     // file address 0..127, literal 0..255 or target 0..2047
    std::int32_t destination = 0; // d bit (1 = file), or the bit mask of a bit instruction
    std::string opcode;           // the word as four upper-case hex digits
    std::uint8_t breakpoint = 0;  // 1 = stop before this word

    bool vacant() const { return text.empty(); }
};

} // namespace kivosim
