#pragma once

#include "lib/pic/InstructionKind.h"

#include <array>
#include <string>

namespace kivoasm {

// What an instruction takes as operand.
enum class OperandKind { File = 0, Literal = 1, Address = 2, None = 3 };

// One button of the instruction pad: its number (InstructionCode) and the instruction, whose mnemonic, bit
// pattern and operand come from the suite's instruction set.
struct InstructionForm {
    int code; // 1..35
    kivosim::InstructionKind instruction;
};

// The mnemonic as written into the code grid (lower case).
std::string mnemonicOf(const InstructionForm& form);
// Bits 13..0, letters for the bits not yet known.
std::string patternOf(const InstructionForm& form);
OperandKind operandKindOf(const InstructionForm& form);

using K = kivosim::InstructionKind;

// One button per form; codes 19..22 are the bit instructions.
constexpr std::array<InstructionForm, 35> kInstructionForms{{
    {1, K::ADDWF},  {2, K::ANDWF},   {3, K::CLRF},   {4, K::CLRW},    {5, K::COMF},    {6, K::DECF},   {7, K::DECFSZ},
    {8, K::INCF},   {9, K::INCFSZ},  {10, K::IORWF}, {11, K::MOVF},   {12, K::MOVWF},  {13, K::NOP},   {14, K::RLF},
    {15, K::RRF},   {16, K::SUBWF},  {17, K::SWAPF}, {18, K::XORWF},  {19, K::BCF},    {20, K::BSF},   {21, K::BTFSC},
    {22, K::BTFSS}, {23, K::ADDLW},  {24, K::ANDLW}, {25, K::CALL},   {26, K::CLRWDT}, {27, K::GOTO},  {28, K::IORLW},
    {29, K::MOVLW}, {30, K::RETFIE}, {31, K::RETLW}, {32, K::RETURN}, {33, K::SLEEP},  {34, K::SUBLW}, {35, K::XORLW},
}};

constexpr bool isBitInstruction(int code)
{
    return code >= 19 && code <= 22;
}

} // namespace kivoasm
