#pragma once

#include "lib/pic/InstructionSet.h"
#include "sim/core/Chip.h"

#include <cstdint>
#include <map>

namespace kivosim::testing {

// Puts program words at their addresses; every other word is vacant.
inline void placeProgram(Chip& chip, const std::map<int, std::uint16_t>& words)
{
    chip.program().clear();
    for (const auto& [address, word] : words) {
        ProgramRecord& record = chip.program()[address];
        const Decoded decoded = decodeWord(word);
        record.text = "    word";
        record.kind = decoded.kind;
        record.operand = decoded.operand;
        record.destination = decoded.destination;
    }
    chip.programChanged();
}

// Puts program words at their addresses and brings the chip to a fresh start, as loading a List File and pressing
// Run do.
inline void loadProgram(Chip& chip, const std::map<int, std::uint16_t>& words)
{
    placeProgram(chip, words);
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.core().NewStartUp();
}

inline void run(Chip& chip, int instructions)
{
    for (int i = 0; i < instructions; ++i) {
        chip.core().step();
    }
}

// Runs until the PC reaches an address (at most `limit` instructions); false when it never does.
inline bool runTo(Chip& chip, int address, int limit = 1000)
{
    for (int i = 0; i < limit; ++i) {
        if (chip.pc() == address) {
            return true;
        }
        chip.core().step();
    }
    return chip.pc() == address;
}

// The count on port B as seven-segment digits 0..3: a table read through a computed jump.
inline const std::map<int, std::uint16_t> kCountingProgram = {
    {0, 0x1683},  // bsf STATUS,RP0
    {1, 0x0186},  // clrf TRISB: every pin an output
    {2, 0x1283},  // bcf STATUS,RP0
    {3, 0x01A0},  // clrf 20h
    {4, 0x0820},  // loop: movf 20h,W
    {5, 0x200C},  // call digit
    {6, 0x0086},  // movwf PORTB
    {7, 0x0AA0},  // incf 20h,F
    {8, 0x3003},  // movlw 3
    {9, 0x05A0},  // andwf 20h,F: count 0..3
    {10, 0x2804}, // goto loop
    {11, 0x0000}, // nop (the table starts at 12)
    {12, 0x0782}, // digit: addwf PCL,F
    {13, 0x343F}, // retlw 3Fh: "0"
    {14, 0x3406}, // retlw 06h: "1"
    {15, 0x345B}, // retlw 5Bh: "2"
    {16, 0x344F}, // retlw 4Fh: "3"
};
// The address of `movwf PORTB` in the counting program: the digit is on the pins once it has run.
constexpr int kCountShownAt = 7;

// RB0 an input with its interrupt enabled, then a wait loop; the interrupt stores 55h in 20h and stops.
inline const std::map<int, std::uint16_t> kRb0InterruptProgram = {
    {0, 0x2805},  // goto main
    {4, 0x2814},  // goto isr
    {5, 0x1683},  // main: bsf STATUS,RP0
    {6, 0x3001},  // movlw 01h
    {7, 0x0086},  // movwf TRISB: RB0 an input
    {8, 0x1283},  // bcf STATUS,RP0
    {9, 0x3090},  // movlw 90h
    {10, 0x008B}, // movwf INTCON: GIE and INTE
    {11, 0x280B}, // wait: goto wait
    {20, 0x3055}, // isr: movlw 55h
    {21, 0x00A0}, // movwf 20h
    {22, 0x2816}, // goto $
};
constexpr int kRb0WaitAt = 11;
constexpr int kRb0IsrDoneAt = 22;

} // namespace kivosim::testing
