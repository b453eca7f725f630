#pragma once

#include "TokenClasses.h"

#include <span>

namespace kivolingo {

// The code of an assignment: one table per kind of target (targets whose code is alike share one), one row per kind
// of source. A form's lines are separated by " / " and written with these names:
// - K, KL, KH: a constant byte, and the low and high byte of a constant word, in two-digit hex;
// - S, SL, SH: the byte source's register, the word source's low and high half; SP, ST: the source's port and
//   direction register;
// - T, TL, TH, TP, TT: the same for the target; TBIT: the target's bit operand (B0,bit3, PortA,ra1, TrisB,rb0);
// - SBIT: the test that skips when the source bit is clear; BITLOAD: clrw / SBIT / movlw 1h, the bit as 0 or 1;
// - [bank1], [bank0]: switch the bank when it is not already selected;
// - store K,T: clrf T for 0, else movlw K / movwf T.
struct AssignmentForm {
    // When the other lines replace a form's usual ones.
    enum class When {
        Never,
        SameRegister, // the source names the register (or the bit) the target writes
        Zero,         // a constant source is 0
        PortA,        // a port or pins source is port A
    };

    unsigned sources; // a set of source kinds, see `sourceSet`
    const char* lines;
    When when = When::Never;
    const char* otherLines = "";
};

constexpr unsigned sourceSet(OperandKind kind)
{
    return 1u << typeNumber(kind);
}

// The left operand of an expression, loaded into W (byte-sized targets) or NaLo/NaHi (word and port targets).
std::span<const AssignmentForm> firstOperandForms(OperandKind target);

// The source stored straight into the target, when no operator follows.
std::span<const AssignmentForm> directForms(OperandKind target);

} // namespace kivolingo
