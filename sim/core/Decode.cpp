/*
 * Turns a program word into its instruction kind, operand and destination by a walk down kForms,
 * where a form fits when the word's masked bits equal its match value. The fitting form also says
 * how the remaining bits are read, and decodeWord picks the fields out by that. The result depends
 * on the word alone, and a kind with no fields keeps the zeros that Decoded starts with.
 */
#include "Decode.h"

#include <array>

namespace kivosim {
namespace {

using K = InstructionKind;
using O = Operands;

// First matching form wins, so the exact words come before the groups that contain them.
constexpr std::array kForms{
    Form{0x3FFF, 0x0008, K::RETURN, O::None, 0},    // 00 0000 0000 1000
    Form{0x3FFF, 0x0009, K::RETFIE, O::None, 0},    // 00 0000 0000 1001
    Form{0x3FFF, 0x0062, K::OPTION, O::Refused, 0}, // 00 0000 0110 0010
    Form{0x3FFF, 0x0063, K::SLEEP, O::None, 0},     // 00 0000 0110 0011
    Form{0x3FFF, 0x0064, K::CLRWDT, O::None, 0},    // 00 0000 0110 0100
    Form{0x3F9F, 0x0000, K::NOP, O::None, 0},       // 00 0000 0xx0 0000
    Form{0x3FF0, 0x0000, K::NOP, O::None, 0},       // 00 0000 0000 xxxx: no instruction, runs as NOP
    Form{0x3F80, 0x0080, K::MOVWF, O::File, 1},     // 00 0000 1fff ffff
    Form{0x3F80, 0x0000, K::TRIS, O::Refused, 0},   // 00 0000 0xxx xxxx: TRIS and the unused rest
    Form{0x3F80, 0x0100, K::CLRW, O::File, 0},      // 00 0001 0xxx xxxx
    Form{0x3F80, 0x0180, K::CLRF, O::File, 1},      // 00 0001 1fff ffff
    Form{0x3F00, 0x0200, K::SUBWF, O::FileDest, 0}, // 00 0010 dfff ffff
    Form{0x3F00, 0x0300, K::DECF, O::FileDest, 0},   Form{0x3F00, 0x0400, K::IORWF, O::FileDest, 0},
    Form{0x3F00, 0x0500, K::ANDWF, O::FileDest, 0},  Form{0x3F00, 0x0600, K::XORWF, O::FileDest, 0},
    Form{0x3F00, 0x0700, K::ADDWF, O::FileDest, 0},  Form{0x3F00, 0x0800, K::MOVF, O::FileDest, 0},
    Form{0x3F00, 0x0900, K::COMF, O::FileDest, 0},   Form{0x3F00, 0x0A00, K::INCF, O::FileDest, 0},
    Form{0x3F00, 0x0B00, K::DECFSZ, O::FileDest, 0}, Form{0x3F00, 0x0C00, K::RRF, O::FileDest, 0},
    Form{0x3F00, 0x0D00, K::RLF, O::FileDest, 0},    Form{0x3F00, 0x0E00, K::SWAPF, O::FileDest, 0},
    Form{0x3F00, 0x0F00, K::INCFSZ, O::FileDest, 0}, // 00 1111 dfff ffff
    Form{0x3C00, 0x1000, K::BCF, O::FileBit, 0},     // 01 00bb bfff ffff
    Form{0x3C00, 0x1400, K::BSF, O::FileBit, 0},     Form{0x3C00, 0x1800, K::BTFSC, O::FileBit, 0},
    Form{0x3C00, 0x1C00, K::BTFSS, O::FileBit, 0},   Form{0x3800, 0x2000, K::CALL, O::Address, 0}, // 10 0kkk kkkk kkkk
    Form{0x3800, 0x2800, K::GOTO, O::Address, 0},                                                  // 10 1kkk kkkk kkkk
    Form{0x3C00, 0x3000, K::MOVLW, O::Literal, 0},                                                 // 11 00xx kkkk kkkk
    Form{0x3C00, 0x3400, K::RETLW, O::Return, 0},                                                  // 11 01xx kkkk kkkk
    Form{0x3F00, 0x3800, K::IORLW, O::Literal, 0},                                                 // 11 1000 kkkk kkkk
    Form{0x3F00, 0x3900, K::ANDLW, O::Literal, 0},                                                 // 11 1001 kkkk kkkk
    Form{0x3F00, 0x3A00, K::XORLW, O::Literal, 0},                                                 // 11 1010 kkkk kkkk
    Form{0x3F00, 0x3B00, K::NOP, O::None, 0},      // 11 1011 xxxx xxxx: no instruction, runs as NOP
    Form{0x3E00, 0x3C00, K::SUBLW, O::Literal, 0}, // 11 110x kkkk kkkk
    Form{0x3E00, 0x3E00, K::ADDLW, O::Literal, 0}, // 11 111x kkkk kkkk
};

// Indexed by the number of the InstructionKind, so a new kind needs its text at the same place as
// in the enumeration.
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
    // A number cast from outside the enumeration gives "?" instead of a read past the table.
    return index >= 0 && index < kInstructionKindCount ? kMnemonics[index] : "?";
}

Decoded decodeWord(std::uint16_t word)
{
    // Bits 12 and 13 are set and the low 12 bits kept, so 7E05h becomes 3E05h and decodes as ADDLW
    // with literal 5.
    if (word > 0x3FFF) {
        word = static_cast<std::uint16_t>(0x3000 | (word & 0x0FFF));
    }
    // CLRWDT, 0064h, also fits the TRIS group 0000h under mask 3F80h, and only its earlier place
    // keeps it from being refused.
    for (const Form& form : kForms) {
        if ((word & form.mask) != form.match) {
            continue;
        }
        Decoded out;
        out.kind = form.kind;
        out.operands = form.operands;
        switch (form.operands) {
        case O::File:
            // The low seven bits of CLRW mean nothing, so 0103h gives operand 0 and not 3.
            out.operand = form.kind == K::CLRW ? 0 : word & 0x7F;
            out.destination = form.fixedDestination;
            break;
        case O::FileDest:
            out.operand = word & 0x7F;
            // Bit 7 picks the target: 0385h is DECF on file 5 with destination 1, and 0305h the
            // same with 0.
            out.destination = (word >> 7) & 1;
            break;
        case O::FileBit:
            out.operand = word & 0x7F;
            // A mask and not a bit number is stored: 1683h is BSF on file 3, bits 7 to 9 give 5,
            // and the destination becomes 20h.
            out.destination = 1 << ((word >> 7) & 7);
            break;
        case O::Address:
            out.operand = word & 0x7FF;
            break;
        case O::Literal:
        case O::Return:
            // Bits above the low eight are dropped, so 3F05h and 3E05h both add 5.
            out.operand = word & 0xFF;
            break;
        case O::None:
        case O::Refused:
            break;
        }
        return out;
    }
    return {}; // not reached: the forms cover every 14-bit word
}

} // namespace kivosim
