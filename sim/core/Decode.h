#pragma once

#include "sim/core/InstructionKind.h"

#include <cstdint>

namespace kivosim {

// What an instruction word carries besides its kind.
enum class Operands : std::uint8_t {
    None,     // operand and destination are left as they were
    File,     // 7-bit file address; destination fixed by the form (MOVWF, CLRF: 1; CLRW: 0)
    FileDest, // 7-bit file address and the d bit
    FileBit,  // 7-bit file address and the mask of a 3-bit bit number
    Address,  // 11-bit target; destination left as it was
    Literal,  // 8-bit literal; destination 0
    Return,   // 8-bit literal (RETLW); destination left as it was
    Refused,  // TRIS and OPTION: the loader refuses them
};

struct Form {
    std::uint16_t mask;
    std::uint16_t match;
    InstructionKind kind;
    Operands operands;
    std::uint8_t fixedDestination;
};

struct Decoded {
    InstructionKind kind = InstructionKind::NOP;
    Operands operands = Operands::None;
    std::int32_t operand = 0;
    std::int32_t destination = 0;
    bool setsOperand() const { return operands != Operands::None && operands != Operands::Refused; }
    bool setsDestination() const
    {
        return operands == Operands::File || operands == Operands::FileDest || operands == Operands::FileBit ||
               operands == Operands::Literal;
    }
};

// Decodes one program word. Words above 3FFFh decode like 3xxxh, their top digit being only checked to be 3 or more.
Decoded decodeWord(std::uint16_t word);

} // namespace kivosim
