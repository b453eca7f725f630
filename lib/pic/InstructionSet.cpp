/*
 * Translates 14-bit instruction words to kinds and operands and back, with one constant table,
 * kForms, behind both directions. Decoding scans the table from the top and takes the first row
 * whose mask and match fit, then cuts the operand fields out of the word. Encoding finds the row
 * through an index by kind and builds the word from that row's pattern text, not from its mask and
 * match. A row's pattern and its mask and match must therefore be changed together. Everything
 * shared here is built at compile time and never changes.
 */
#include "InstructionSet.h"

#include <array>
#include <cstring>

namespace kivosim {
namespace {

using K = InstructionKind;
using F = OperandForm;

// Exact words come before the groups that contain them.
constexpr std::array kForms{
    InstructionForm{0x3FFF, 0x0008, K::RETURN, F::None, "RETURN", "00 0000 0000 1000"},
    InstructionForm{0x3FFF, 0x0009, K::RETFIE, F::None, "RETFIE", "00 0000 0000 1001"},
    InstructionForm{0x3FFF, 0x0062, K::OPTION, F::None, "OPTION", "00 0000 0110 0010"},
    InstructionForm{0x3FFF, 0x0063, K::SLEEP, F::None, "SLEEP", "00 0000 0110 0011"},
    InstructionForm{0x3FFF, 0x0064, K::CLRWDT, F::None, "CLRWDT", "00 0000 0110 0100"},
    InstructionForm{0x3F9F, 0x0000, K::NOP, F::None, "NOP", "00 0000 0000 0000"}, // 00 0000 0xx0 0000
    InstructionForm{0x3FF0, 0x0000, K::NOP, F::None, nullptr, nullptr},           // 00 0000 0000 xxxx
    InstructionForm{0x3F80, 0x0080, K::MOVWF, F::File, "MOVWF", "00 0000 1fff ffff"},
    InstructionForm{0x3F80, 0x0000, K::TRIS, F::File, "TRIS", "00 0000 0110 0fff"}, // and the unused rest
    InstructionForm{0x3F80, 0x0100, K::CLRW, F::None, "CLRW", "00 0001 0000 0000"}, // 00 0001 0xxx xxxx
    InstructionForm{0x3F80, 0x0180, K::CLRF, F::File, "CLRF", "00 0001 1fff ffff"},
    InstructionForm{0x3F00, 0x0200, K::SUBWF, F::FileDest, "SUBWF", "00 0010 dfff ffff"},
    InstructionForm{0x3F00, 0x0300, K::DECF, F::FileDest, "DECF", "00 0011 dfff ffff"},
    InstructionForm{0x3F00, 0x0400, K::IORWF, F::FileDest, "IORWF", "00 0100 dfff ffff"},
    InstructionForm{0x3F00, 0x0500, K::ANDWF, F::FileDest, "ANDWF", "00 0101 dfff ffff"},
    InstructionForm{0x3F00, 0x0600, K::XORWF, F::FileDest, "XORWF", "00 0110 dfff ffff"},
    InstructionForm{0x3F00, 0x0700, K::ADDWF, F::FileDest, "ADDWF", "00 0111 dfff ffff"},
    InstructionForm{0x3F00, 0x0800, K::MOVF, F::FileDest, "MOVF", "00 1000 dfff ffff"},
    InstructionForm{0x3F00, 0x0900, K::COMF, F::FileDest, "COMF", "00 1001 dfff ffff"},
    InstructionForm{0x3F00, 0x0A00, K::INCF, F::FileDest, "INCF", "00 1010 dfff ffff"},
    InstructionForm{0x3F00, 0x0B00, K::DECFSZ, F::FileDest, "DECFSZ", "00 1011 dfff ffff"},
    InstructionForm{0x3F00, 0x0C00, K::RRF, F::FileDest, "RRF", "00 1100 dfff ffff"},
    InstructionForm{0x3F00, 0x0D00, K::RLF, F::FileDest, "RLF", "00 1101 dfff ffff"},
    InstructionForm{0x3F00, 0x0E00, K::SWAPF, F::FileDest, "SWAPF", "00 1110 dfff ffff"},
    InstructionForm{0x3F00, 0x0F00, K::INCFSZ, F::FileDest, "INCFSZ", "00 1111 dfff ffff"},
    InstructionForm{0x3C00, 0x1000, K::BCF, F::FileBit, "BCF", "01 00bb bfff ffff"},
    InstructionForm{0x3C00, 0x1400, K::BSF, F::FileBit, "BSF", "01 01bb bfff ffff"},
    InstructionForm{0x3C00, 0x1800, K::BTFSC, F::FileBit, "BTFSC", "01 10bb bfff ffff"},
    InstructionForm{0x3C00, 0x1C00, K::BTFSS, F::FileBit, "BTFSS", "01 11bb bfff ffff"},
    InstructionForm{0x3800, 0x2000, K::CALL, F::Address, "CALL", "10 0kkk kkkk kkkk"},
    InstructionForm{0x3800, 0x2800, K::GOTO, F::Address, "GOTO", "10 1kkk kkkk kkkk"},
    InstructionForm{0x3C00, 0x3000, K::MOVLW, F::Literal, "MOVLW", "11 0000 kkkk kkkk"}, // 11 00xx kkkk kkkk
    InstructionForm{0x3C00, 0x3400, K::RETLW, F::Literal, "RETLW", "11 0100 kkkk kkkk"}, // 11 01xx kkkk kkkk
    InstructionForm{0x3F00, 0x3800, K::IORLW, F::Literal, "IORLW", "11 1000 kkkk kkkk"},
    InstructionForm{0x3F00, 0x3900, K::ANDLW, F::Literal, "ANDLW", "11 1001 kkkk kkkk"},
    InstructionForm{0x3F00, 0x3A00, K::XORLW, F::Literal, "XORLW", "11 1010 kkkk kkkk"},
    InstructionForm{0x3F00, 0x3B00, K::NOP, F::None, nullptr, nullptr},                  // 11 1011 xxxx xxxx
    InstructionForm{0x3E00, 0x3C00, K::SUBLW, F::Literal, "SUBLW", "11 1100 kkkk kkkk"}, // 11 110x kkkk kkkk
    InstructionForm{0x3E00, 0x3E00, K::ADDLW, F::Literal, "ADDLW", "11 1110 kkkk kkkk"}, // 11 111x kkkk kkkk
};

// Indexes kForms by kind, keeping the first valid row of each. NOP has three rows, and the two
// without a mnemonic or pattern are passed over, so encoding gets the row that has a pattern. A
// kind with no valid row would leave a null pointer, which formOf would dereference.
constexpr std::array<const InstructionForm*, kInstructionKindCount> makeFormsByKind()
{
    std::array<const InstructionForm*, kInstructionKindCount> byKind{};
    for (const InstructionForm& form : kForms) {
        auto& slot = byKind[static_cast<std::size_t>(form.kind)];
        if (form.valid() && !slot) {
            slot = &form;
        }
    }
    return byKind;
}

constexpr auto kFormsByKind = makeFormsByKind();

// The word's bits that a pattern letter stands for: the letter's rightmost place takes the value's lowest bit.
std::uint16_t fieldBits(const char* pattern, char letter, int value)
{
    std::uint16_t word = 0;
    int position = 0;
    int next = 0;
    // Walks the pattern from its right end, so position counts word bits from bit 0 and next
    // counts the value's bits used so far. For BCF's pattern, letter b and value 5 (101b), the b
    // places are bits 7 to 9, which gives 0280h. Value bits beyond the field are dropped, and a
    // letter the pattern lacks gives 0.
    for (const char* p = pattern + std::strlen(pattern); p-- != pattern;) {
        if (*p == ' ') {
            continue;
        }
        if (*p == letter && ((value >> next++) & 1)) {
            word = static_cast<std::uint16_t>(word | (1u << position));
        }
        ++position;
    }
    return word;
}

// The word with its operand places left at 0: "00 0000 1fff ffff" gives 0080h. Spaces take no bit
// position.
std::uint16_t fixedBits(const char* pattern)
{
    std::uint16_t word = 0;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '0' || *p == '1') {
            word = static_cast<std::uint16_t>((word << 1) | (*p == '1' ? 1 : 0));
        } else if (*p != ' ') {
            word = static_cast<std::uint16_t>(word << 1);
        }
    }
    return word;
}

// Indexed by the enum's value, so the order must follow InstructionKind exactly.
constexpr const char* kMnemonics[kInstructionKindCount] = {
    "NOP",   "RETURN", "RETFIE", "SLEEP", "CLRWDT", "MOVWF", "CLRW",   "CLRF",   "SUBWF", "DECF",
    "IORWF", "ANDWF",  "XORWF",  "ADDWF", "MOVF",   "COMF",  "INCF",   "DECFSZ", "RRF",   "RLF",
    "SWAPF", "INCFSZ", "BCF",    "BSF",   "BTFSC",  "BTFSS", "CALL",   "GOTO",   "MOVLW", "RETLW",
    "IORLW", "ANDLW",  "XORLW",  "SUBLW", "ADDLW",  "TRIS",  "OPTION",
};

} // namespace

const char* mnemonic(InstructionKind kind)
{
    const auto index = static_cast<int>(kind);
    return index >= 0 && index < kInstructionKindCount ? kMnemonics[index] : "?";
}

std::span<const InstructionForm> instructionForms()
{
    return kForms;
}

const InstructionForm* findForm(std::uint16_t word)
{
    for (const InstructionForm& form : kForms) {
        if ((word & form.mask) == form.match) {
            // A row without a mnemonic ends the search too. Going on to later rows would let a
            // word such as 0001h fall through to the wide TRIS row.
            return form.valid() ? &form : nullptr;
        }
    }
    // The rows together cover each 14-bit word, so this is reached only if a row is removed or
    // narrowed.
    return nullptr;
}

const InstructionForm& formOf(InstructionKind kind)
{
    // The kind is not range-checked: it must be one of the 37 enumerators.
    return *kFormsByKind[static_cast<std::size_t>(kind)];
}

std::uint16_t encode(InstructionKind kind, int operand, int extra)
{
    const InstructionForm& form = formOf(kind);
    // The pattern can be narrower than the match: TRIS starts from 0060h here, though its row
    // matches from 0000h.
    std::uint16_t word = fixedBits(form.pattern);
    switch (form.operands) {
    case OperandForm::None:
        break;
    case OperandForm::File:
    case OperandForm::FileDest:
    case OperandForm::FileBit:
        // A pattern has d or b but not both, so extra can be offered to each. BSF with operand 6
        // and extra 3 gives 1400h | 0006h | 0180h = 1586h. A file address above 7Fh loses its high
        // bits: 86h is encoded as 06h.
        word = static_cast<std::uint16_t>(word | fieldBits(form.pattern, 'f', operand) |
                                          fieldBits(form.pattern, 'd', extra) | fieldBits(form.pattern, 'b', extra));
        break;
    case OperandForm::Literal:
    case OperandForm::Address:
        word = static_cast<std::uint16_t>(word | fieldBits(form.pattern, 'k', operand));
        break;
    }
    return word;
}

Decoded decodeWord(std::uint16_t word)
{
    if (word > 0x3FFF) {
        // The masks ignore bits 14 and 15, so without this 4123h would be taken for 0123h, a CLRW.
        // It becomes 3123h, a MOVLW.
        word = static_cast<std::uint16_t>(0x3000 | (word & 0x0FFF));
    }
    Decoded out;
    const InstructionForm* form = findForm(word);
    if (!form) {
        return out; // no instruction: runs as NOP
    }
    out.kind = form->kind;
    // These kinds report something other than their table form says, so they return before the
    // general switch below.
    switch (form->kind) {
    case K::TRIS:
    case K::OPTION:
        out.operands = Operands::Refused;
        return out;
    case K::CLRW:
        // CLRW has no operand bits, but reporting File makes setsDestination true, and the
        // destination of 0 selects W.
        out.operands = Operands::File;
        return out;
    case K::RETLW:
        // Return rather than Literal, so that setsDestination stays false.
        out.operands = Operands::Return;
        out.operand = word & 0xFF;
        return out;
    default:
        break;
    }
    switch (form->operands) {
    case OperandForm::None:
        break;
    case OperandForm::File:
        out.operands = Operands::File;
        out.operand = word & 0x7F;
        // MOVWF and CLRF have no d bit. The core takes a destination of 0 as W, so 1 is needed to
        // send their result to the file register.
        out.destination = 1;
        break;
    case OperandForm::FileDest:
        out.operands = Operands::FileDest;
        out.operand = word & 0x7F;
        out.destination = (word >> 7) & 1;
        break;
    case OperandForm::FileBit:
        out.operands = Operands::FileBit;
        out.operand = word & 0x7F;
        // The destination is a mask here, whereas encode takes the bit number: 1586h holds bit 3
        // and gives 8.
        out.destination = 1 << ((word >> 7) & 7);
        break;
    case OperandForm::Address:
        out.operands = Operands::Address;
        // Targets up to 7FFh pass through, beyond the 1024 program words; the range is checked
        // when the jump is executed.
        out.operand = word & 0x7FF;
        break;
    case OperandForm::Literal:
        out.operands = Operands::Literal;
        // Bits 8 and 9, which MOVLW ignores, are dropped here: 3155h loads 55h.
        out.operand = word & 0xFF;
        break;
    }
    return out;
}

} // namespace kivosim
