#pragma once

#include "lib/pic/InstructionKind.h"
#include "lib/pic/Registers.h"

#include <cstdint>

// Every function here is inlined into its caller, so a call with a constant kind keeps only that kind's case.
#define KIVO_HOT [[gnu::always_inline]] inline

namespace kivosim::instruction {

using K = InstructionKind;

constexpr bool hasFileOperand(InstructionKind kind)
{
    return kind == K::MOVWF || (kind >= K::CLRF && kind <= K::BTFSS);
}

inline void setBit(std::uint8_t& value, std::uint8_t mask, bool on)
{
    value = static_cast<std::uint8_t>(on ? value | mask : value & ~mask);
}

// What an instruction computes from its operand v, W, the literal or bit mask and STATUS (the flags it sets and
// whether it skips); jumps, returns, SLEEP and CLRWDT are the callers' own.
struct Alu {
    int r = 0;
    bool writes = false; // r goes to W or the file register
    bool zero = false;   // Z follows r
    int carry = -1;      // C to write, -1 = unchanged
    int digit = -1;      // DC to write, -1 = unchanged
    bool skip = false;
};

KIVO_HOT Alu compute(InstructionKind kind, int v, int w, int literal, int bits, std::uint8_t status)
{
    Alu out;
    out.writes = true;
    switch (kind) {
    case K::MOVWF:
        out.r = w;
        break;
    case K::CLRW:
    case K::CLRF:
        out.zero = true;
        break;
    case K::SUBWF:
    case K::SUBLW: {
        const int a = kind == K::SUBWF ? v : literal;
        out.r = (a - w) & 0xFF;
        out.carry = a >= w; // C and DC are set when no borrow occurs
        out.digit = (a & 0x0F) >= (w & 0x0F);
        out.zero = true;
        break;
    }
    case K::ADDWF:
    case K::ADDLW: {
        const int a = kind == K::ADDWF ? v : literal;
        out.r = (a + w) & 0xFF;
        out.carry = a + w > 0xFF;
        out.digit = (a & 0x0F) + (w & 0x0F) > 0x0F;
        out.zero = true;
        break;
    }
    case K::DECF:
    case K::DECFSZ:
        out.r = (v - 1) & 0xFF;
        out.zero = kind == K::DECF; // DECFSZ leaves Z alone
        out.skip = kind == K::DECFSZ && out.r == 0;
        break;
    case K::INCF:
    case K::INCFSZ:
        out.r = (v + 1) & 0xFF;
        out.zero = kind == K::INCF; // INCFSZ leaves Z alone
        out.skip = kind == K::INCFSZ && out.r == 0;
        break;
    case K::IORWF:
        out.r = v | w;
        out.zero = true;
        break;
    case K::ANDWF:
        out.r = v & w;
        out.zero = true;
        break;
    case K::XORWF:
        out.r = v ^ w;
        out.zero = true;
        break;
    case K::MOVF:
        out.r = v;
        out.zero = true;
        break;
    case K::COMF:
        out.r = 255 - v;
        out.zero = true;
        break;
    case K::RRF:
        out.r = (v >> 1) | ((status & Status::C) ? 0x80 : 0);
        out.carry = v & 1;
        break;
    case K::RLF:
        out.r = ((v << 1) & 0xFF) | (status & Status::C);
        out.carry = (v >> 7) & 1;
        break;
    case K::SWAPF:
        out.r = ((v << 4) & 0xF0) | (v >> 4);
        break;
    case K::BCF:
        out.r = v & ~bits & 0xFF;
        break;
    case K::BSF:
        out.r = v | bits;
        break;
    case K::BTFSC:
        out.r = v;
        out.writes = false;
        out.skip = (v & bits) == 0;
        break;
    case K::BTFSS:
        out.r = v;
        out.writes = false;
        out.skip = (v & bits) == bits;
        break;
    case K::MOVLW:
    case K::RETLW:
        out.r = literal;
        break;
    case K::IORLW:
        out.r = w | literal;
        out.zero = true;
        break;
    case K::ANDLW:
        out.r = w & literal;
        out.zero = true;
        break;
    case K::XORLW:
        out.r = w ^ literal;
        out.zero = true;
        break;
    case K::SLEEP:
        out.r = (status & 0xF7) | Status::TO; // PD = 0, TO = 1
        out.writes = false;
        break;
    case K::CLRWDT:
        out.r = status | Status::TO | Status::PD;
        out.writes = false;
        break;
    case K::NOP:
    case K::RETURN:
    case K::RETFIE:
    case K::CALL:
    case K::GOTO:
    case K::TRIS:
    case K::OPTION:
        out.writes = false;
        break;
    }
    return out;
}

// Literal instructions and d = 0 write W; MOVWF, CLRF, BCF and BSF always write the file register.
constexpr bool writesW(InstructionKind kind, int bits)
{
    return kind >= K::MOVLW || bits == 0;
}

constexpr int cyclesOf(InstructionKind kind)
{
    return kind == K::RETURN || kind == K::RETFIE || kind == K::RETLW || kind == K::CALL || kind == K::GOTO ? 2 : 1;
}

// STATUS after an instruction's flags: Z from the result, C and DC as computed (the flags go in after the result,
// so they win when the result went to STATUS).
KIVO_HOT std::uint8_t statusWithFlags(std::uint8_t status, bool zero, int result, int carry, int digit)
{
    if (zero) {
        setBit(status, Status::Z, result == 0);
    }
    if (carry >= 0) {
        setBit(status, Status::C, carry != 0);
    }
    if (digit >= 0) {
        setBit(status, Status::DC, digit != 0);
    }
    return status;
}

} // namespace kivosim::instruction
