#pragma once

#include <array>

// The program of the Goto - Call - PCL lesson as its screen shows it: the main program from 0000h, which counts
// 0 to 9 on a 7-segment display on PortB, and the table of segment patterns from 0100h that a computed jump
// (ADDWF PCL) reads.
namespace kivoaddress::pclprogram {

struct ProgramLine {
    const char* label;       // at x 20
    const char* instruction; // at x 70
    int y;
};

constexpr int kLabelX = 20;
constexpr int kInstructionX = 70;

// Addresses 0000h to 000Fh.
constexpr std::array<ProgramLine, 16> kMain{{
    {"", "CLRF PortB", 120},
    {"", "BSF Status,RP0", 135},
    {"", "CLRF TrisB", 150},
    {"", "BCF Status,RP0", 165},
    {"", "MOVLW 0x01", 180},
    {"", "MOVWF PCLATH", 195},
    {"Loop1", "CLRF Count", 225},
    {"Loop2", "MOVF Count,W", 240},
    {"", "CALL Display", 255},
    {"", "MOVWF PortB", 270},
    {"", "INCF Count", 285},
    {"", "MOVLW 0x0A", 300},
    {"", "XORWF Count,W", 315},
    {"", "BTFSS Status,Z", 330},
    {"", "GOTO Loop2", 345},
    {"", "GOTO Loop1", 360},
}};

constexpr int kLoop1 = 6;
constexpr int kLoop2 = 7;
constexpr int kCallDisplay = 8;
constexpr int kMovwfPortB = 9;
constexpr int kGotoLoop2 = 14;
constexpr int kGotoLoop1 = 15;

// 0100h "Display addwf PCL", then the RETLW of digit k at 0101h + k.
constexpr int kTableLabelX = 440;
constexpr int kTableX = 490;
constexpr int kTableTop = 120;
constexpr std::array<const char*, 10> kRetlw{
    "retlw b'00111111'  ; 0", "retlw b'00000110'  ; 1", "retlw b'01011011'  ; 2", "retlw b'01001111'  ; 3",
    "retlw b'01100110'  ; 4", "retlw b'01101101'  ; 5", "retlw b'01111101'  ; 6", "retlw b'00000111'  ; 7",
    "retlw b'01111111'  ; 8", "retlw b'01101111'  ; 9",
};
// The literals of those RETLWs: segment a is bit 0 to segment g bit 6.
constexpr std::array<int, 10> kSegmentPatterns{63, 6, 91, 79, 102, 109, 125, 7, 127, 111};

constexpr int retlwY(int digit)
{
    return kTableTop + 15 + 15 * digit;
}

} // namespace kivoaddress::pclprogram
