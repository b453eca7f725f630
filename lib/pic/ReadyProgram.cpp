#include "ReadyProgram.h"

#include "lib/pic/InstructionResult.h"
#include "lib/pic/RegisterFile.h"

namespace kivosim {
namespace {

using instruction::K;

bool skips(K kind)
{
    return kind == K::DECFSZ || kind == K::INCFSZ || kind == K::BTFSC || kind == K::BTFSS;
}

// The quick operand of a file address, or false when its reads or writes have side effects the full step owns.
bool quickOperand(int address, K kind, bool writes, QuickOp& op)
{
    if (address >= 0x0C && address <= 0x4F) {
        op.cell = static_cast<std::uint8_t>(RegisterFile::cellOf(Row::ofAddress(address)));
        return true;
    }
    switch (address) {
    case 0x00:
        op.operand = QuickOperand::Indirect;
        return true;
    case 0x02:
        op.operand = QuickOperand::Pcl;
        return true;
    case 0x03:
        op.operand = QuickOperand::Status;
        return !writes;
    case 0x05:
    case 0x06:
    case 0x08:
    case 0x09:
        op.operand = QuickOperand::Banked;
        op.cell = static_cast<std::uint8_t>(Row::ofAddress(address));
        return true;
    case 0x04:
    case 0x0A:
    case 0x0B:
        op.cell = static_cast<std::uint8_t>(RegisterFile::cellOf(Row::ofAddress(address)));
        op.keep = RegisterFile::writableBits(Row::ofAddress(address));
        // A write to INTCON may make an interrupt due; clearing a bit never does, but port B's change test at the
        // instruction's end sets RBIF and INTF again while their cause lasts.
        return !writes || address != 0x0B || (kind == K::BCF && (op.literal & (Intcon::RBIF | Intcon::INTF)) == 0);
    default:
        return false;
    }
}

} // namespace

void ReadyProgram::build(const ProgramCode& code)
{
    for (int address = 0; address < kProgramWords; ++address) {
        m_hasCode[static_cast<std::size_t>(address)] = !code[static_cast<std::size_t>(address)].vacant();
    }
    for (int address = 0; address < kProgramWords; ++address) {
        m_ops[static_cast<std::size_t>(address)] = readyForm(address, code[static_cast<std::size_t>(address)]);
    }
    m_stale = false;
}

QuickOp ReadyProgram::readyForm(int address, const CodeWord& word) const
{
    QuickOp op;
    if (word.vacant()) {
        return op;
    }
    const auto kind = static_cast<K>(word.kind);
    const bool goesOn = jumpTarget(address + 1) >= 0;
    const bool skipsOn = goesOn && jumpTarget(after(address) + 1) >= 0;
    op.literal = static_cast<std::uint8_t>(
        kind == K::BCF || kind == K::BSF || kind == K::BTFSC || kind == K::BTFSS ? word.bits : word.operand);
    switch (kind) {
    case K::GOTO:
    case K::CALL: {
        if (kind == K::GOTO && word.operand == address) {
            op.handler = quick::kJumpToSelf;
            return op;
        }
        const int target = jumpTarget(word.operand);
        if (target >= 0) {
            op.handler = quick::handler(kind);
            op.target = static_cast<std::uint16_t>(target);
        }
        return op;
    }
    case K::RETURN:
    case K::RETLW:
    case K::RETFIE: // the quick loop leaves it to the full step when its GIE makes an interrupt due
        op.handler = quick::handler(kind);
        return op;
    case K::SLEEP:
    case K::CLRWDT:
    case K::TRIS:
    case K::OPTION:
        return op;
    default:
        break;
    }
    if (!goesOn || (skips(kind) && !skipsOn)) {
        return op; // the instruction may run into a vacant word: the full step says where it crashed
    }
    if (!instruction::hasFileOperand(kind)) {
        if (kind == K::NOP || kind >= K::MOVLW || (kind == K::CLRW && word.bits == 0)) {
            op.handler = quick::handler(kind);
        }
        return op;
    }
    const bool toW = instruction::writesW(kind, word.bits);
    const bool writes = !toW && kind != K::BTFSC && kind != K::BTFSS;
    if (word.operand <= 0x7F && quickOperand(word.operand, kind, writes, op)) {
        op.handler = quick::handler(kind, op.operand == QuickOperand::Cell && toW ? QuickOperand::CellToW : op.operand);
        op.toW = toW;
    }
    return op;
}

} // namespace kivosim
