#pragma once

#include "lib/pic/InstructionKind.h"

#include <cstdint>
#include <span>

namespace kivosim {

// What the operand bits of a 14-bit instruction word hold.
enum class OperandForm : std::uint8_t {
    None,     // no operand
    File,     // f: 7-bit file address (TRIS: the port in its low 3 bits)
    FileDest, // f and d: 7-bit file address, d = 1 stores back to f
    FileBit,  // f and b: 7-bit file address, 3-bit bit number
    Literal,  // k: 8-bit literal
    Address,  // k: 11-bit program address
};

// One instruction form of the PIC16F84: how a word is recognised, what it is called and how it is written.
struct InstructionForm {
    std::uint16_t mask;  // the bits that identify the form
    std::uint16_t match; // their values
    InstructionKind kind;
    OperandForm operands;
    const char* mnemonic; // upper case; nullptr for a group of words that is no instruction
    const char* pattern;  // bits 13..0 as an assembler writes them, operand bits as letters
    constexpr bool valid() const { return mnemonic != nullptr; }
};

// The 14-bit instruction set in decoding order: the first form whose mask and match fit a word is that word's.
std::span<const InstructionForm> instructionForms();
// The form of a 14-bit word, or nullptr for a word that is no instruction (it runs as NOP on the chip).
const InstructionForm* findForm(std::uint16_t word);
// The form an assembler writes for a kind.
const InstructionForm& formOf(InstructionKind kind);
// The word of an instruction: file address, literal or target in `operand`, the d bit or the bit number in `extra`.
std::uint16_t encode(InstructionKind kind, int operand = 0, int extra = 0);

// What the simulator's loader takes from a word besides its kind.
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

// Decodes one program word for the simulator. Words above 3FFFh decode like 3xxxh, their top digit being only
// checked to be 3 or more.
Decoded decodeWord(std::uint16_t word);

} // namespace kivosim
