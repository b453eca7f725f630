#pragma once

#include <array>

namespace kivoasm {

// What an instruction takes as operand.
enum class OperandKind { File = 0, Literal = 1, Address = 2, None = 3 };

struct InstructionForm {
    int code;             // 1..35, InstructionCode
    const char* mnemonic; // as written into the code grid
    const char* pattern;  // bits 13..0, letters for bits not yet known
    OperandKind kind;
};

// One button per form; codes 19..22 are the bit instructions.
constexpr std::array<InstructionForm, 35> kInstructionForms{{
    {1, "addwf", "00 0111 dfff ffff", OperandKind::File},     {2, "andwf", "00 0101 dfff ffff", OperandKind::File},
    {3, "clrf", "00 0001 1fff ffff", OperandKind::File},      {4, "clrw", "00 0001 0000 0000", OperandKind::None},
    {5, "comf", "00 1001 dfff ffff", OperandKind::File},      {6, "decf", "00 0011 dfff ffff", OperandKind::File},
    {7, "decfsz", "00 1011 dfff ffff", OperandKind::File},    {8, "incf", "00 1010 dfff ffff", OperandKind::File},
    {9, "incfsz", "00 1111 dfff ffff", OperandKind::File},    {10, "iorwf", "00 0100 dfff ffff", OperandKind::File},
    {11, "movf", "00 1000 dfff ffff", OperandKind::File},     {12, "movwf", "00 0000 1fff ffff", OperandKind::File},
    {13, "nop", "00 0000 0000 0000", OperandKind::None},      {14, "rlf", "00 1101 dfff ffff", OperandKind::File},
    {15, "rrf", "00 1100 dfff ffff", OperandKind::File},      {16, "subwf", "00 0010 dfff ffff", OperandKind::File},
    {17, "swapf", "00 1110 dfff ffff", OperandKind::File},    {18, "xorwf", "00 0110 dfff ffff", OperandKind::File},
    {19, "bcf", "01 00bb bfff ffff", OperandKind::File},      {20, "bsf", "01 01bb bfff ffff", OperandKind::File},
    {21, "btfsc", "01 10bb bfff ffff", OperandKind::File},    {22, "btfss", "01 11bb bfff ffff", OperandKind::File},
    {23, "addlw", "11 1110 kkkk kkkk", OperandKind::Literal}, {24, "andlw", "11 1001 kkkk kkkk", OperandKind::Literal},
    {25, "call", "10 0kkk kkkk kkkk", OperandKind::Address},  {26, "clrwdt", "00 0000 0110 0100", OperandKind::None},
    {27, "goto", "10 1kkk kkkk kkkk", OperandKind::Address},  {28, "iorlw", "11 1000 kkkk kkkk", OperandKind::Literal},
    {29, "movlw", "11 0000 kkkk kkkk", OperandKind::Literal}, {30, "retfie", "00 0000 0000 1001", OperandKind::None},
    {31, "retlw", "11 0100 kkkk kkkk", OperandKind::Literal}, {32, "return", "00 0000 0000 1000", OperandKind::None},
    {33, "sleep", "00 0000 0110 0011", OperandKind::None},    {34, "sublw", "11 1100 kkkk kkkk", OperandKind::Literal},
    {35, "xorlw", "11 1010 kkkk kkkk", OperandKind::Literal},
}};

constexpr bool isBitInstruction(int code)
{
    return code >= 19 && code <= 22;
}

} // namespace kivoasm
