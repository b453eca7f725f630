#include "Pic16F84.h"

#include "lib/pic/InstructionResult.h"

#include <algorithm>

namespace kivosim {

// What the quick loop keeps in locals while it runs; written back when it stops.
struct QuickRunState {
    std::uint8_t* cells;
    bool* stored;
    const ReadyProgram& program;
    int pc;
    std::uint8_t w;
    std::uint8_t status;
    bool wStored;
    bool statusStored;
    std::uint64_t cycles;
    std::uint64_t untilCycle;                       // set to 0 when what an instruction did ends the loop after it
    std::uint64_t portWriteEnd = ~std::uint64_t{0}; // the cycle count after the last port write
};

namespace {

using instruction::K;

constexpr int kLongestInstruction = 2; // cycles
constexpr int kFsrCell = RegisterFile::cellOf(Row::FSR);
constexpr int kPclathCell = RegisterFile::cellOf(Row::PCLATH);

// The cell INDF reaches through FSR when that is a general purpose register of either bank, else 0.
KIVO_HOT int indirectCell(std::uint8_t fsr)
{
    const int address = fsr & 0x7F;
    return address >= 0x0C && address <= 0x4F ? RegisterFile::cellOf(Row::ofAddress(address)) : 0;
}

KIVO_HOT void applyQuickFlags(QuickRunState& s, const instruction::Alu& alu)
{
    if (alu.zero || alu.carry >= 0 || alu.digit >= 0) {
        s.status = instruction::statusWithFlags(s.status, alu.zero, alu.r, alu.carry, alu.digit);
        s.statusStored = true;
    }
}

KIVO_HOT void storeW(QuickRunState& s, int value)
{
    s.w = static_cast<std::uint8_t>(value);
    s.wStored = true;
}

// An instruction without file operand that goes on at the next word.
template <K kind> KIVO_HOT void literalOp(QuickRunState& s, const QuickOp& op)
{
    const instruction::Alu alu = instruction::compute(kind, 0, s.w, op.literal, op.literal, s.status);
    if (alu.writes) {
        storeW(s, alu.r);
    }
    applyQuickFlags(s, alu);
    s.pc = ReadyProgram::after(s.pc);
    s.cycles += 1;
}

} // namespace

// A byte or bit instruction on a file register (a plain cell, or INDF, STATUS, PCL or a banked register). Returns
// false, having changed nothing, when INDF points at a register the full step must handle, a PCL write would jump
// to a vacant word, or a banked write has side effects the full step owns.
template <K kind, bool special> KIVO_HOT bool Pic16F84::quickFileOp(QuickRunState& s, const QuickOp& op)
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
    case QuickOperand::Banked:
        cell = (s.status & Status::RP0) ? cell + 128 : cell; // the banked registers have a cell in each bank
        if (!op.toW && kind != K::BTFSC && kind != K::BTFSS && !quickWritable(cell)) {
            return false;
        }
        v = cell == Row::PORTA ? m_regs.PortAPins : cell == Row::PORTB ? m_regs.PortBPins : s.cells[cell];
        break;
    }
    const instruction::Alu alu = instruction::compute(kind, v, s.w, op.literal, op.literal, s.status);
    int next = ReadyProgram::after(alu.skip ? ReadyProgram::after(s.pc) : s.pc);
    int cycles = alu.skip ? 2 : 1;
    bool wrote = false;
    if (alu.writes) {
        if (op.toW) {
            storeW(s, alu.r);
        } else if (special && op.operand == QuickOperand::Pcl) {
            next = s.program.jumpTarget((s.cells[kPclathCell] << 8) | alu.r);
            if (next < 0) {
                return false;
            }
            cycles = 2;
        } else if (special && op.operand == QuickOperand::Banked) {
            s.cells[cell] = static_cast<std::uint8_t>(alu.r & RegisterFile::writableBits(cell));
            s.stored[cell] = true;
            wrote = true;
        } else {
            s.cells[cell] = static_cast<std::uint8_t>(alu.r & op.keep);
            s.stored[cell] = true;
        }
    }
    applyQuickFlags(s, alu);
    s.pc = next;
    s.cycles += static_cast<std::uint64_t>(cycles);
    if (special && op.operand == QuickOperand::Banked) {
        const PortAccess access = quickPortAccess(cell, wrote);
        if (access != PortAccess::None && wrote) {
            s.portWriteEnd = s.cycles;
        }
        if (access == PortAccess::EndsLoop) {
            s.untilCycle = 0;
        }
    }
    return true;
}

// Whether the quick loop may write a banked register: not EECON1 or EECON2 (the EEPROM's unlock and writes), not
// port A while timer 0 counts on T0CKI (its edges are the full step's).
bool Pic16F84::quickWritable(int row) const
{
    switch (row) {
    case Row::EECON1:
    case Row::EECON2:
        return false;
    case Row::PORTA:
    case Row::TRISA:
        return !m_timer0.externalClock();
    default:
        return true;
    }
}

// What the full step's instruction end does after a port's latch or direction was written or PORTB was read or
// written: the pins follow, port B's change test looks at them, and PORTB's access ends a change mismatch. The
// loop ends after it when that made an interrupt due, where a module outside the chip put other levels on the
// pins, or after any write when run() is to stop there. The other banked registers (EEDATA, EEADR, a read of EECON1 or
// EECON2) are plain registers here.
Pic16F84::PortAccess Pic16F84::quickPortAccess(int row, bool wrote)
{
    const bool portA = row == Row::PORTA || row == Row::TRISA;
    if (!portA && row != Row::PORTB && row != Row::TRISB) {
        return PortAccess::None;
    }
    bool pinsMoved = false;
    if (wrote) {
        switch (row) {
        case Row::PORTA:
            m_regs.notePortWrite(PortWrite::PORTA);
            break;
        case Row::PORTB:
            m_regs.notePortWrite(PortWrite::PORTB);
            break;
        case Row::TRISA:
            m_regs.notePortWrite(PortWrite::TRISA);
            m_regs.TrisAShadow = m_regs.m_value[Row::TRISA];
            break;
        default:
            m_regs.notePortWrite(PortWrite::TRISB);
            m_regs.TrisBShadow = m_regs.m_value[Row::TRISB];
            break;
        }
        if (portA) {
            const std::uint8_t before = m_regs.PortAPins;
            pinsMoved = m_regs.PortAControl() != before && m_regs.m_portAModule;
        } else {
            const std::uint8_t before = m_regs.PortBPins;
            pinsMoved = m_regs.PortBControl() != before && m_regs.m_portBModule;
            m_portBChange.test(m_regs);
        }
    }
    if (row == Row::PORTB) {
        m_portBChange.endAccess(m_regs.PortBPins);
    }
    return pinsMoved || interruptDue() || (wrote && m_stopAfterWatchedWrite) ? PortAccess::EndsLoop : PortAccess::Done;
}

// Everything the full step does at an instruction's start and end, other than the instruction's own work, would
// change nothing now: no interrupt is due, the chip is awake, no watchdog time-out, port B access or edge or
// timer 0 event is pending.
bool Pic16F84::quiet() const
{
    return !m_asleep && !m_wdtResetPending && !m_wdtTimeout && !m_portBChange.accessPending() && !interruptDue() &&
           m_portBChange.settled(m_regs) && m_timer0.quiet(m_regs.PortAPins);
}

// The cycle count from which an instruction may be the one whose end overflows timer 0, or after which the slow
// clock's tick ends an EEPROM write or times the watchdog out.
std::uint64_t Pic16F84::quietUntil() const
{
    const std::uint64_t toOverflow = m_timer0.cyclesToOverflow(m_regs.value(Row::TMR0));
    std::uint64_t until = Timer0::kNever;
    if (toOverflow != Timer0::kNever) {
        until = toOverflow > kLongestInstruction ? m_cycles + toOverflow - kLongestInstruction : m_cycles;
    }
    return std::min(until, slowTickEventAt());
}

// Runs the ready program's quick words until a word needs the full step, the PC stands at a GOTO to itself, or
// the steps or cycles run out. Only the instructions' own registers, the port pins and port B's change test, the
// PC, the stack and the cycle count change here; timer 0 and the slow clock catch up with the cycles when the
// loop stops.
void Pic16F84::runQuietly(std::uint64_t& steps, std::uint64_t maxSteps, std::uint64_t untilCycle)
{
    QuickRunState s{m_regs.m_value.data(),
                    m_regs.m_stored.data(),
                    m_ready,
                    m_pc,
                    m_regs.value(Row::W),
                    m_regs.value(Row::STATUS),
                    false,
                    false,
                    m_cycles,
                    untilCycle};
    // Runs one word; false, having changed nothing, when the full step must run it.
    auto quickStep = [ this, &s ](const QuickOp& op) __attribute__((always_inline))->bool
    {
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
            return quickFileOp<K::MOVWF, false>(s, op);
        case quick::onSpecialOperand(K::MOVWF):
            return quickFileOp<K::MOVWF, true>(s, op);
        case quick::handler(K::CLRF):
            return quickFileOp<K::CLRF, false>(s, op);
        case quick::onSpecialOperand(K::CLRF):
            return quickFileOp<K::CLRF, true>(s, op);
        case quick::handler(K::SUBWF):
            return quickFileOp<K::SUBWF, false>(s, op);
        case quick::onSpecialOperand(K::SUBWF):
            return quickFileOp<K::SUBWF, true>(s, op);
        case quick::handler(K::DECF):
            return quickFileOp<K::DECF, false>(s, op);
        case quick::onSpecialOperand(K::DECF):
            return quickFileOp<K::DECF, true>(s, op);
        case quick::handler(K::IORWF):
            return quickFileOp<K::IORWF, false>(s, op);
        case quick::onSpecialOperand(K::IORWF):
            return quickFileOp<K::IORWF, true>(s, op);
        case quick::handler(K::ANDWF):
            return quickFileOp<K::ANDWF, false>(s, op);
        case quick::onSpecialOperand(K::ANDWF):
            return quickFileOp<K::ANDWF, true>(s, op);
        case quick::handler(K::XORWF):
            return quickFileOp<K::XORWF, false>(s, op);
        case quick::onSpecialOperand(K::XORWF):
            return quickFileOp<K::XORWF, true>(s, op);
        case quick::handler(K::ADDWF):
            return quickFileOp<K::ADDWF, false>(s, op);
        case quick::onSpecialOperand(K::ADDWF):
            return quickFileOp<K::ADDWF, true>(s, op);
        case quick::handler(K::MOVF):
            return quickFileOp<K::MOVF, false>(s, op);
        case quick::onSpecialOperand(K::MOVF):
            return quickFileOp<K::MOVF, true>(s, op);
        case quick::handler(K::COMF):
            return quickFileOp<K::COMF, false>(s, op);
        case quick::onSpecialOperand(K::COMF):
            return quickFileOp<K::COMF, true>(s, op);
        case quick::handler(K::INCF):
            return quickFileOp<K::INCF, false>(s, op);
        case quick::onSpecialOperand(K::INCF):
            return quickFileOp<K::INCF, true>(s, op);
        case quick::handler(K::DECFSZ):
            return quickFileOp<K::DECFSZ, false>(s, op);
        case quick::onSpecialOperand(K::DECFSZ):
            return quickFileOp<K::DECFSZ, true>(s, op);
        case quick::handler(K::RRF):
            return quickFileOp<K::RRF, false>(s, op);
        case quick::onSpecialOperand(K::RRF):
            return quickFileOp<K::RRF, true>(s, op);
        case quick::handler(K::RLF):
            return quickFileOp<K::RLF, false>(s, op);
        case quick::onSpecialOperand(K::RLF):
            return quickFileOp<K::RLF, true>(s, op);
        case quick::handler(K::SWAPF):
            return quickFileOp<K::SWAPF, false>(s, op);
        case quick::onSpecialOperand(K::SWAPF):
            return quickFileOp<K::SWAPF, true>(s, op);
        case quick::handler(K::INCFSZ):
            return quickFileOp<K::INCFSZ, false>(s, op);
        case quick::onSpecialOperand(K::INCFSZ):
            return quickFileOp<K::INCFSZ, true>(s, op);
        case quick::handler(K::BCF):
            return quickFileOp<K::BCF, false>(s, op);
        case quick::onSpecialOperand(K::BCF):
            return quickFileOp<K::BCF, true>(s, op);
        case quick::handler(K::BSF):
            return quickFileOp<K::BSF, false>(s, op);
        case quick::onSpecialOperand(K::BSF):
            return quickFileOp<K::BSF, true>(s, op);
        case quick::handler(K::BTFSC):
            return quickFileOp<K::BTFSC, false>(s, op);
        case quick::onSpecialOperand(K::BTFSC):
            return quickFileOp<K::BTFSC, true>(s, op);
        case quick::handler(K::BTFSS):
            return quickFileOp<K::BTFSS, false>(s, op);
        case quick::onSpecialOperand(K::BTFSS):
            return quickFileOp<K::BTFSS, true>(s, op);
        default: // kFull, kJumpToSelf
            return false;
        }
    };
    m_regs.clearPortWrites();
    std::uint64_t count = steps;
    while (count < maxSteps && s.cycles < s.untilCycle && quickStep(m_ready[s.pc])) {
        ++count;
    }
    steps = count;
    m_pc = s.pc;
    if (s.portWriteEnd != s.cycles) {
        m_regs.clearPortWrites(); // the next instruction began after the port write: it wrote no port
    }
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
        // An instruction's start with no interrupt due, and its end, leave the interrupt marks so; only the last
        // instruction (a port access) can have made one due.
        m_irqSampled = false;
        m_irqEntryCycles = 2;
        m_irqDueAtEnd = interruptDue();
        takeSlowTicks();
    }
}

} // namespace kivosim
