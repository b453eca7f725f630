#include "Pic16F84.h"

#include "lib/pic/InstructionResult.h"

namespace kivosim {
namespace {

using instruction::K;

constexpr int kLongestInstruction = 2; // cycles
constexpr int kFsrCell = RegisterFile::cellOf(Row::FSR);
constexpr int kPclathCell = RegisterFile::cellOf(Row::PCLATH);

// What the quick loop keeps in locals while it runs; written back when it stops.
struct QuickState {
    std::uint8_t* cells;
    bool* stored;
    const ReadyProgram& program;
    int pc;
    std::uint8_t w;
    std::uint8_t status;
    bool wStored;
    bool statusStored;
    std::uint64_t cycles;
};

// The cell INDF reaches through FSR when that is a general purpose register of either bank, else 0.
KIVO_HOT int indirectCell(std::uint8_t fsr)
{
    const int address = fsr & 0x7F;
    return address >= 0x0C && address <= 0x4F ? RegisterFile::cellOf(Row::ofAddress(address)) : 0;
}

KIVO_HOT void applyFlags(QuickState& s, const instruction::Alu& alu)
{
    if (alu.zero || alu.carry >= 0 || alu.digit >= 0) {
        s.status = instruction::statusWithFlags(s.status, alu.zero, alu.r, alu.carry, alu.digit);
        s.statusStored = true;
    }
}

KIVO_HOT void storeW(QuickState& s, int value)
{
    s.w = static_cast<std::uint8_t>(value);
    s.wStored = true;
}

// An instruction without file operand that goes on at the next word.
template <K kind> KIVO_HOT void literalOp(QuickState& s, const QuickOp& op)
{
    const instruction::Alu alu = instruction::compute(kind, 0, s.w, op.literal, op.literal, s.status);
    if (alu.writes) {
        storeW(s, alu.r);
    }
    applyFlags(s, alu);
    s.pc = ReadyProgram::after(s.pc);
    s.cycles += 1;
}

// A byte or bit instruction on a file register (a plain cell, or INDF, STATUS or PCL). Returns false, having
// changed nothing, when INDF points at a register the full step must handle or a PCL write would jump to a
// vacant word.
template <K kind, bool special> KIVO_HOT bool fileOp(QuickState& s, const QuickOp& op)
{
    int cell = op.cell;
    int v = 0;
    switch (special ? op.operand : QuickOperand::Cell) {
    case QuickOperand::Cell:
        v = s.cells[cell];
        break;
    case QuickOperand::Indirect:
        cell = indirectCell(s.cells[kFsrCell]);
        if (cell == 0) {
            return false;
        }
        v = s.cells[cell];
        break;
    case QuickOperand::Status:
        v = s.status;
        break;
    case QuickOperand::Pcl:
        v = (s.pc + 1) & 0xFF; // PCL reads as the address of the next instruction while this one executes
        break;
    }
    const instruction::Alu alu = instruction::compute(kind, v, s.w, op.literal, op.literal, s.status);
    int next = ReadyProgram::after(alu.skip ? ReadyProgram::after(s.pc) : s.pc);
    int cycles = alu.skip ? 2 : 1;
    if (alu.writes) {
        if (op.toW) {
            storeW(s, alu.r);
        } else if (special && op.operand == QuickOperand::Pcl) {
            next = s.program.jumpTarget((s.cells[kPclathCell] << 8) | alu.r);
            if (next < 0) {
                return false;
            }
            cycles = 2;
        } else {
            s.cells[cell] = static_cast<std::uint8_t>(alu.r & op.keep);
            s.stored[cell] = true;
        }
    }
    applyFlags(s, alu);
    s.pc = next;
    s.cycles += static_cast<std::uint64_t>(cycles);
    return true;
}

} // namespace

// Everything the full step does at an instruction's start and end, other than the instruction's own work, would
// change nothing now: no interrupt is due, the chip is awake, no watchdog time-out, port B access or edge or
// timer 0 event is pending.
bool Pic16F84::quiet() const
{
    return !m_asleep && !m_wdtResetPending && !m_wdtTimeout && !m_portBAccess &&
           !((m_regs.value(Row::INTCON) & Intcon::GIE) && pendingInterrupt() != InterruptSource::None) &&
           portBSettled() && m_timer0.quiet(m_regs.PortAPins);
}

// The cycle count from which an instruction may be the one whose end overflows timer 0.
std::uint64_t Pic16F84::quietUntil() const
{
    const std::uint64_t toOverflow = m_timer0.cyclesToOverflow(m_regs.value(Row::TMR0));
    if (toOverflow == Timer0::kNever) {
        return Timer0::kNever;
    }
    return toOverflow > kLongestInstruction ? m_cycles + toOverflow - kLongestInstruction : m_cycles;
}

// Runs the ready program's quick words until a word needs the full step, the PC stands at a GOTO to itself, or
// the steps or cycles run out. Only the instructions' own registers, the PC, the stack and the cycle count
// change here; timer 0 catches up with the cycles when the loop stops.
void Pic16F84::runQuietly(std::uint64_t& steps, std::uint64_t maxSteps, std::uint64_t untilCycle)
{
    QuickState s{m_regs.m_value.data(),
                 m_regs.m_stored.data(),
                 m_ready,
                 m_pc,
                 m_regs.value(Row::W),
                 m_regs.value(Row::STATUS),
                 false,
                 false,
                 m_cycles};
    // Runs one word; false, having changed nothing, when the full step must run it.
    auto quickStep = [this, &s](const QuickOp& op) -> bool {
        switch (op.handler) {
        case quick::handler(K::NOP):
            s.pc = ReadyProgram::after(s.pc);
            s.cycles += 1;
            return true;
        case quick::handler(K::MOVLW):
            literalOp<K::MOVLW>(s, op);
            return true;
        case quick::handler(K::IORLW):
            literalOp<K::IORLW>(s, op);
            return true;
        case quick::handler(K::ANDLW):
            literalOp<K::ANDLW>(s, op);
            return true;
        case quick::handler(K::XORLW):
            literalOp<K::XORLW>(s, op);
            return true;
        case quick::handler(K::SUBLW):
            literalOp<K::SUBLW>(s, op);
            return true;
        case quick::handler(K::ADDLW):
            literalOp<K::ADDLW>(s, op);
            return true;
        case quick::handler(K::CLRW):
            literalOp<K::CLRW>(s, op);
            return true;
        case quick::handler(K::GOTO):
            s.pc = op.target;
            s.cycles += 2;
            return true;
        case quick::handler(K::CALL):
            if (!m_stack.push(static_cast<std::uint16_t>(s.pc + 1))) {
                return false;
            }
            s.pc = op.target;
            s.cycles += 2;
            return true;
        case quick::handler(K::RETURN):
        case quick::handler(K::RETLW): {
            const int target = m_stack.empty() ? -1 : m_ready.jumpTarget(m_stack.entry(0));
            if (target < 0) {
                return false; // the full step names the underflow or the crash
            }
            std::uint16_t address = 0;
            m_stack.pop(address);
            if (address == m_interruptReturn) {
                m_inInterruptRoutine = false;
                m_interruptReturn = -1;
            }
            if (op.handler == quick::handler(K::RETLW)) {
                storeW(s, op.literal);
            }
            s.pc = target;
            s.cycles += 2;
            return true;
        }
        case quick::handler(K::MOVWF):
            return fileOp<K::MOVWF, false>(s, op);
        case quick::onSpecialOperand(K::MOVWF):
            return fileOp<K::MOVWF, true>(s, op);
        case quick::handler(K::CLRF):
            return fileOp<K::CLRF, false>(s, op);
        case quick::onSpecialOperand(K::CLRF):
            return fileOp<K::CLRF, true>(s, op);
        case quick::handler(K::SUBWF):
            return fileOp<K::SUBWF, false>(s, op);
        case quick::onSpecialOperand(K::SUBWF):
            return fileOp<K::SUBWF, true>(s, op);
        case quick::handler(K::DECF):
            return fileOp<K::DECF, false>(s, op);
        case quick::onSpecialOperand(K::DECF):
            return fileOp<K::DECF, true>(s, op);
        case quick::handler(K::IORWF):
            return fileOp<K::IORWF, false>(s, op);
        case quick::onSpecialOperand(K::IORWF):
            return fileOp<K::IORWF, true>(s, op);
        case quick::handler(K::ANDWF):
            return fileOp<K::ANDWF, false>(s, op);
        case quick::onSpecialOperand(K::ANDWF):
            return fileOp<K::ANDWF, true>(s, op);
        case quick::handler(K::XORWF):
            return fileOp<K::XORWF, false>(s, op);
        case quick::onSpecialOperand(K::XORWF):
            return fileOp<K::XORWF, true>(s, op);
        case quick::handler(K::ADDWF):
            return fileOp<K::ADDWF, false>(s, op);
        case quick::onSpecialOperand(K::ADDWF):
            return fileOp<K::ADDWF, true>(s, op);
        case quick::handler(K::MOVF):
            return fileOp<K::MOVF, false>(s, op);
        case quick::onSpecialOperand(K::MOVF):
            return fileOp<K::MOVF, true>(s, op);
        case quick::handler(K::COMF):
            return fileOp<K::COMF, false>(s, op);
        case quick::onSpecialOperand(K::COMF):
            return fileOp<K::COMF, true>(s, op);
        case quick::handler(K::INCF):
            return fileOp<K::INCF, false>(s, op);
        case quick::onSpecialOperand(K::INCF):
            return fileOp<K::INCF, true>(s, op);
        case quick::handler(K::DECFSZ):
            return fileOp<K::DECFSZ, false>(s, op);
        case quick::onSpecialOperand(K::DECFSZ):
            return fileOp<K::DECFSZ, true>(s, op);
        case quick::handler(K::RRF):
            return fileOp<K::RRF, false>(s, op);
        case quick::onSpecialOperand(K::RRF):
            return fileOp<K::RRF, true>(s, op);
        case quick::handler(K::RLF):
            return fileOp<K::RLF, false>(s, op);
        case quick::onSpecialOperand(K::RLF):
            return fileOp<K::RLF, true>(s, op);
        case quick::handler(K::SWAPF):
            return fileOp<K::SWAPF, false>(s, op);
        case quick::onSpecialOperand(K::SWAPF):
            return fileOp<K::SWAPF, true>(s, op);
        case quick::handler(K::INCFSZ):
            return fileOp<K::INCFSZ, false>(s, op);
        case quick::onSpecialOperand(K::INCFSZ):
            return fileOp<K::INCFSZ, true>(s, op);
        case quick::handler(K::BCF):
            return fileOp<K::BCF, false>(s, op);
        case quick::onSpecialOperand(K::BCF):
            return fileOp<K::BCF, true>(s, op);
        case quick::handler(K::BSF):
            return fileOp<K::BSF, false>(s, op);
        case quick::onSpecialOperand(K::BSF):
            return fileOp<K::BSF, true>(s, op);
        case quick::handler(K::BTFSC):
            return fileOp<K::BTFSC, false>(s, op);
        case quick::onSpecialOperand(K::BTFSC):
            return fileOp<K::BTFSC, true>(s, op);
        case quick::handler(K::BTFSS):
            return fileOp<K::BTFSS, false>(s, op);
        case quick::onSpecialOperand(K::BTFSS):
            return fileOp<K::BTFSS, true>(s, op);
        default: // kFull, kJumpToSelf
            return false;
        }
    };
    m_regs.clearPortWrites();
    std::uint64_t count = steps;
    while (count < maxSteps && s.cycles < untilCycle && quickStep(m_ready[s.pc])) {
        ++count;
    }
    steps = count;
    m_pc = s.pc;
    if (s.wStored) {
        m_regs.setValue(Row::W, s.w);
    }
    if (s.statusStored) {
        m_regs.setValue(Row::STATUS, s.status);
    }
    if (s.cycles != m_cycles) {
        m_timer0.passCycles(s.cycles - m_cycles, m_regs);
        m_cycles = s.cycles;
        m_regs.setValue(Row::PCL, static_cast<std::uint8_t>(m_pc)); // PCL is the PC's low byte at all times
        // With no interrupt due, an instruction's start and end leave the interrupt marks so.
        m_irqSampled = false;
        m_irqEntryCycles = 2;
        m_irqDueAtEnd = false;
    }
}

} // namespace kivosim
