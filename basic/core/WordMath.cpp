// Operators of word and port assignments, applied left to right to the 16-bit accumulator NaHi:NaLo.
#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {

// Emits code for operator and operand pairs until the data ends; NaHi:NaLo must already hold the
// first value. There is no precedence: 2 + 3 * 4 is worked out as 20.
bool CodeGenerator::ExecuteWordSizeMath()
{
    while (m_index < m_program.TokenList.size()) {
        if (CheckForDataEnd(0)) {
            // Leaves the index one token before the place where the end was found.
            --m_index;
            return true;
        }
        const int op = ExtractTokenNumberPIC();
        m_lastWordOperator = op;
        ++m_index;
        const Operand operand = readOperand();
        // A product or quotient is copied back to the accumulator only if another operator will
        // use it. Otherwise it stays where the routine left it, and m_lastWordOperator tells which
        // operator came last.
        const bool anotherFollows = !CheckForDataEnd(1);
        switch (op) {
        case 4:
        case 5:
            ExecuteWordMulDiv(operand);
            ins("call Do_Mult");
            // translate passes the flags on to appendRuntimeRoutines; the emitted call needs its
            // routine there.
            m_flags.MultiplyNeeded = true;
            if (anotherFollows) {
                // Operators 4 and 5 share one routine and differ in the register pair they go on
                // with.
                const std::string from = op == 4 ? "Nc" : "Nb";
                ins("movf " + from + "Lo,w");
                ins("movwf NaLo");
                ins("movf " + from + "Hi,w");
                ins("movwf NaHi");
            }
            break;
        case 6:
        case 7:
            // Only a constant divisor can be checked here, since a variable's value is not known
            // until the program runs.
            if (operand.type == OperandKind::ConstantByte && operand.value == 0) {
                return refuseStatement("Divide by zero.");
            }
            ExecuteWordMulDiv(operand);
            ins("call Do_Divn");
            m_flags.DivideNeeded = true;
            // Operator 6 goes on with what the division leaves in NaHi:NaLo, so only 7 needs the
            // copy.
            if (anotherFollows && op == 7) {
                ins("movf NcLo,w");
                ins("movwf NaLo");
                ins("movf NcHi,w");
                ins("movwf NaHi");
            }
            break;
        default:
            if (const auto unary = unaryOperator(op)) {
                ExecuteWUnary(unary->operation, operand, unary->complement);
            }
            break;
        }
        ++m_index;
    }
    return true;
}

// Expects the low byte in W. When NaLo overflows, the carry is set and the increment is not
// skipped: FFh + 2 leaves 01h and adds 1 to NaHi.
void CodeGenerator::WordAddition()
{
    ins("addwf NaLo");
    ins("btfsc Status,C");
    ins("incf NaHi");
}

// On the PIC a clear carry after subwf means a borrow, so the test is the reverse of the
// addition's: 0100h - 1 leaves FFh in NaLo and takes 1 from NaHi.
void CodeGenerator::WordSubtraction()
{
    ins("subwf NaLo");
    ins("btfss Status,C");
    ins("decf NaHi");
}

// A port counts as 16 bits wide, with its direction register as the high byte.
bool CodeGenerator::hasHighByte(const Operand& o)
{
    return o.type == OperandKind::ConstantWord || o.type == OperandKind::Word || o.type == OperandKind::Port;
}

// Call only when hasHighByte is true, because every other kind ends up in the port branch. The
// direction register is on page 1, and page 0 is selected again for the code that follows.
void CodeGenerator::loadHighByte(const Operand& o)
{
    if (o.type == OperandKind::ConstantWord) {
        ins("movlw " + hexByte(o.value));
    } else if (o.type == OperandKind::Word) {
        ins("movf " + highName(o.value) + ",w");
    } else {
        SetRamPage(1);
        ins("movf " + trisName(o.value) + ",w");
        SetRamPage(0);
    }
}

// operation: 0 add, 1 subtract, 2 and, 3 inclusive or, 4 exclusive or.
void CodeGenerator::ExecuteWUnary(int operation, const Operand& o, bool complement)
{
    static const char* const kLogical[] = {"and", "ior", "xor"};
    const bool high = hasHighByte(o);
    if (operation <= 1) {
        const std::string hi = operation == 0 ? "addwf NaHi" : "subwf NaHi";
        const bool constant = o.type == OperandKind::ConstantByte || o.type == OperandKind::ConstantWord;
        // A zero low byte changes nothing and gives no carry, so adding 0200h needs only the
        // high-byte step.
        if (!constant || o.lowByte() != 0) {
            loadOperandLow(o, true);
            if (operation == 0) {
                WordAddition();
            } else {
                WordSubtraction();
            }
        }
        if (high) {
            loadHighByte(o);
            ins(hi);
        }
        return;
    }
    const std::string op = kLogical[operation - 2];
    if (!complement) {
        loadOperandLow(o, false);
        ins(op + "wf NaLo");
        if (high) {
            loadHighByte(o);
            ins(op + "wf NaHi");
        } else if (operation == 2) {
            // A missing high byte counts as 0: "and" clears NaHi, while the two "or" forms leave
            // it as it is.
            ins("clrf NaHi");
        }
        return;
    }
    const bool constant = o.type == OperandKind::ConstantByte || o.type == OperandKind::ConstantWord;
    if (constant) {
        ins("movf NaLo,w");
        ins(op + "lw " + hexByte(o.lowByte()));
    } else {
        loadOperandLow(o, false);
        ins(op + "wf NaLo,w");
    }
    // The inversion follows the operation, and for a bit operand it flips only bit 0 of the low
    // byte.
    ins(isBitLike(o.type) ? "xorlw 1h" : "xorlw 0xFF");
    ins("movwf NaLo");
    if (!high) {
        ins("movlw 0xFF");
        // With a high byte of 0, an inverted "and" is always FFh, and the other two come down to
        // inverting NaHi.
        ins(operation == 2 ? "movwf NaHi" : "xorwf NaHi");
        return;
    }
    if (constant) {
        ins("movf NaHi,w");
        ins(op + "lw " + hexByte(o.value));
    } else {
        loadHighByte(o);
        ins(op + "wf NaHi,w");
    }
    ins("xorlw 0xFF");
    ins("movwf NaHi");
}

void CodeGenerator::ExecuteWordMulDiv(const Operand& o)
{
    loadNbLo(o);
    if (hasHighByte(o)) {
        loadHighByte(o);
        ins("movwf NbHi");
    } else {
        // Without this, NbHi would keep a value from an earlier operation and distort the result.
        ins("clrf NbHi");
    }
}

} // namespace kivolingo
