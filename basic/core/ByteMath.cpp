// Operators of byte assignments, applied left to right to W.
#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {

// Expects the left operand in W and leaves each result there for the next operator. There is no
// precedence: 2 + 3 * 4 gives 20.
bool CodeGenerator::ExecuteByteSizeMath()
{
    while (m_index < m_program.TokenList.size()) {
        if (CheckForDataEnd(0)) {
            --m_index;
            return true;
        }
        const int op = ExtractTokenNumberPIC();
        ++m_index;
        const Operand operand = readOperand();
        switch (op) {
        case 4:
        case 5:
            ExecuteMulDiv(operand);
            ins("call Do_Mult");
            // Operator 4 keeps the low byte of the product and 5 the high byte: 200 * 2 is 190h,
            // so they give 90h and 01h.
            ins(op == 4 ? "movf NcLo,w" : "movf NcHi,w");
            m_flags.MultiplyNeeded = true;
            break;
        case 6:
        case 7:
            if (operand.type == OperandKind::ConstantByte && operand.value == 0) {
                return refuseStatement("Divide by zero.");
            }
            // Only the low byte of a word takes part in the division, so a constant 0300h would
            // divide by zero as well.
            if (operand.type == OperandKind::ConstantWord && operand.low == 0) {
                return refuseStatement("Divide by zero. [low byte]");
            }
            ExecuteMulDiv(operand);
            ins("call Do_Divn");
            ins(op == 6 ? "movf NaLo,w" : "movf NcLo,w");
            m_flags.DivideNeeded = true;
            break;
        default:
            if (const auto unary = unaryOperator(op)) {
                ExecuteUnary(unary->operation, operand, unary->complement);
            }
            break;
        }
        ++m_index;
    }
    return true;
}

// operation: 0 add, 1 subtract, 2 and, 3 inclusive or, 4 exclusive or.
void CodeGenerator::ExecuteUnary(int operation, const Operand& operand, bool complement)
{
    // Indexed by operation - 2, as add and subtract have no entry here.
    static const char* const kLogical[] = {"and", "ior", "xor"};
    const std::string op = operation >= 2 ? kLogical[operation - 2] : "";
    const std::string sp = portName(operand.value);
    const std::string st = trisName(operand.value);
    const int k = operand.lowByte();
    switch (operand.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        // Adding or subtracting 0 needs no code. Subtraction adds the two's complement, because
        // sublw would compute the constant minus W. For W = 9 and k = 5, addlw FBh gives 104h,
        // which leaves 04h in W. A k of 0 would need 256, which does not fit a byte.
        if (operation == 0 && k != 0) {
            ins("addlw " + hexByte(k));
        } else if (operation == 1 && k != 0) {
            ins("addlw " + hexByte(256 - k));
        } else if (operation >= 2) {
            ins(op + "lw " + hexByte(k));
        }
        break;
    case OperandKind::Byte:
    case OperandKind::Word:
        if (operation == 1) {
            subtractFromW(operand);
        } else {
            ins((operation == 0 ? std::string("add") : op) + "wf " +
                RamValToRamString(12 + operand.value, operand.type == OperandKind::Word) + ",w");
        }
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        // Fetching the bit overwrites W, so the left operand waits in Float.
        ins("movwf Float");
        if (operation <= 1) {
            // Under bank 1 the port names reach the direction registers; subtraction names them plainly.
            const bool byPort = operand.type == OperandKind::DirectionBit && operation == 0;
            loadMaskedBit(operand,
                          byPort ? portName(operand.value < 5 ? 0 : 1) : bitRegister(operand.type, operand.value));
            ins(operation == 0 ? "addwf Float,w" : "subwf Float,w");
        } else {
            loadTestedBit(operand);
            ins(op + "wf Float,w");
        }
        break;
    case OperandKind::Port:
    case OperandKind::Pins:
        if (operation == 1) {
            subtractFromW(operand);
        } else {
            ins((operation == 0 ? std::string("add") : op) + "wf " + sp + ",w");
        }
        break;
    case OperandKind::Directions:
        if (operation == 1) {
            subtractFromW(operand);
        } else {
            // The direction register is read in bank 1, and the bank is restored at once because
            // the operators that follow expect bank 0.
            SetRamPage(1);
            ins((operation == 0 ? std::string("add") : op) + "wf " + st + ",w");
            SetRamPage(0);
        }
        break;
    default:
        break;
    }
    // For a bit-like operand only bit 0 is flipped, so a result of 1 becomes 0 and not FEh.
    // Otherwise all eight bits flip, as from 0Fh to F0h.
    if (complement) {
        ins(isBitLike(operand.type) ? "xorlw 1h" : "xorlw 0xFF");
    }
}

// W = W - operand, through Float.
void CodeGenerator::subtractFromW(const Operand& operand)
{
    // The order matters because subwf computes the register minus W. With W = 9 and an operand of
    // 5, Float holds 9, W becomes 5 and the result is 4; 3 minus 5 wraps to FEh.
    ins("movwf Float");
    loadOperandLow(operand, false);
    ins("subwf Float,w");
}

// Sets up NaLo/NaHi and NbLo/NbHi for the routine the caller then calls. W is saved first, before
// loading the operand can overwrite it, and both high bytes are cleared so that byte values are
// taken as unsigned words.
void CodeGenerator::ExecuteMulDiv(const Operand& operand)
{
    ins("movwf NaLo");
    ins("clrf NaHi");
    loadNbLo(operand);
    ins("clrf NbHi");
}

} // namespace kivolingo
