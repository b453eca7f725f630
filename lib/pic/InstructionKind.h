#pragma once

#include <cstdint>

namespace kivosim {

// The instruction kinds in the order every program of the suite numbers them.
enum class InstructionKind : std::int32_t {
    NOP = 0,
    RETURN,
    RETFIE,
    SLEEP,
    CLRWDT,
    MOVWF,
    CLRW,
    CLRF,
    SUBWF,
    DECF,
    IORWF,
    ANDWF,
    XORWF,
    ADDWF,
    MOVF,
    COMF,
    INCF,
    DECFSZ,
    RRF,
    RLF,
    SWAPF,
    INCFSZ,
    BCF,
    BSF,
    BTFSC,
    BTFSS,
    CALL,
    GOTO,
    MOVLW,
    RETLW,
    IORLW,
    ANDLW,
    XORLW,
    SUBLW,
    ADDLW,
    TRIS,
    OPTION,
};

constexpr int kInstructionKindCount = 37;

// The mnemonic of a kind, upper case ("?" for a value outside 0..36).
const char* mnemonic(InstructionKind kind);

} // namespace kivosim
