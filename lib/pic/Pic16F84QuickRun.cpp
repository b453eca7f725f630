#include "Pic16F84.h"

#include "lib/pic/InstructionResult.h"

#include <algorithm>
#include <iterator>

namespace kivosim {

// What the quick loop keeps in locals while it runs; written back when it stops.
struct QuickRunState {
    int pc;
    std::uint8_t w;
    std::uint8_t status;
    bool wStored;
    bool statusStored;
    std::uint64_t cycles;
    std::uint64_t untilCycle; // set to 0 when what an instruction did ends the loop after it
    std::uint64_t bound = 0;  // the cycle count at which the loop looks at its steps and cycles again
    std::uint64_t portWriteEnd = ~std::uint64_t{0}; // the cycle count after the last port write
};

namespace {

using instruction::K;

constexpr int kLongestInstruction = 2; // cycles
constexpr int kFsrCell = RegisterFile::cellOf(Row::FSR);
constexpr int kPclathCell = RegisterFile::cellOf(Row::PCLATH);

// The cell INDF reaches through FSR when that is a general purpose register of either bank, else 0.
KIVO_HOT std::size_t indirectCell(std::uint8_t fsr)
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

// The ports and their directions; the other banked registers (EEDATA, EEADR, reads of EECON1 and EECON2) are
// plain registers in the quick loop.
constexpr bool isPortRow(std::size_t row)
{
    return (row & 0x7E) == Row::PORTA; // 6, 7, 134 and 135, the rows of the banked cells they alone share
}
static_assert(Row::PORTB == Row::PORTA + 1 && Row::TRISA == Row::PORTA + 128 && Row::TRISB == Row::PORTB + 128);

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
template <K kind, QuickOperand place> KIVO_HOT bool Pic16F84::quickFileOp(QuickRunState& s, const QuickOp& op)
{
    std::size_t cell = op.cell;
    int v = 0;
    switch (place) {
    case QuickOperand::Cell:
    case QuickOperand::CellToW:
        v = m_regs.m_value[cell];
        break;
    case QuickOperand::Indirect:
        cell = indirectCell(m_regs.m_value[kFsrCell]);
        if (cell == 0) {
            return false;
        }
        v = m_regs.m_value[cell];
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
        v = cell > Row::PORTB ? m_regs.m_value[cell] : cell == Row::PORTA ? m_regs.PortAPins : m_regs.PortBPins;
        break;
    }
    const instruction::Alu alu = instruction::compute(kind, v, s.w, op.literal, op.literal, s.status);
    int next = ReadyProgram::after(alu.skip ? ReadyProgram::after(s.pc) : s.pc);
    int cycles = alu.skip ? 2 : 1;
    bool wrote = false;
    if (alu.writes) {
        if (place == QuickOperand::CellToW || (place != QuickOperand::Cell && op.toW)) {
            storeW(s, alu.r);
        } else if (place == QuickOperand::Pcl) {
            next = m_ready.jumpTarget((m_regs.m_value[kPclathCell] << 8) | alu.r);
            if (next < 0) {
                return false;
            }
            cycles = 2;
        } else if (place == QuickOperand::Banked) {
            m_regs.m_value[cell] = static_cast<std::uint8_t>(alu.r & RegisterFile::writableBits(cell));
            m_regs.m_stored[cell] = true;
            wrote = true;
        } else {
            m_regs.m_value[cell] = static_cast<std::uint8_t>(alu.r & op.keep);
            m_regs.m_stored[cell] = true;
        }
    }
    applyQuickFlags(s, alu);
    s.pc = next;
    s.cycles += static_cast<std::uint64_t>(cycles);
    if (place == QuickOperand::Banked && isPortRow(cell)) {
        if (wrote) {
            s.portWriteEnd = s.cycles;
        }
        if (!quickPortAccess(cell, wrote)) {
            s.untilCycle = 0;
            s.bound = 0;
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
// written: the pins follow, port B's change test looks at them, and PORTB's access ends a change mismatch. False
// when the loop must end after it: that made an interrupt due, or a module outside the chip put other levels on
// the pins, or run() is to stop after every port write and no follower took this one in.
bool Pic16F84::quickPortAccess(int row, bool wrote)
{
    const bool portA = row == Row::PORTA || row == Row::TRISA;
    bool pinsMoved = false;
    if (wrote) {
        m_regs.clearPortWrites(); // what an earlier instruction wrote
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
            pinsMoved = m_regs.PortAControl() != before && m_regs.pinsDrivenOutside(true);
        } else {
            const std::uint8_t before = m_regs.PortBPins;
            pinsMoved = m_regs.PortBControl() != before && m_regs.pinsDrivenOutside(false);
            m_portBChange.test(m_regs);
        }
    }
    if (row == Row::PORTB) {
        m_portBChange.endAccess(m_regs.PortBPins);
    }
    if (wrote && m_stopAfterWatchedWrite) {
        // What the loop would look at again after stopping for the moved pins, quiet() looks at here.
        return m_portWriteFollower && m_portWriteFollower->followPortWrite() && quiet();
    }
    return !pinsMoved && !interruptDue();
}

// Everything the full step does at an instruction's start and end, other than the instruction's own work, would
// change nothing now: no interrupt is due, the chip is awake, no watchdog time-out, port B access or edge or
// timer 0 event is pending.
bool Pic16F84::quiet() const
{
    return !m_asleep && !m_watchdog.resetPending() && !m_watchdog.timeoutPending() && !m_portBChange.accessPending() &&
           !interruptDue() && m_portBChange.settled(m_regs) && m_timer0.quiet(m_regs.PortAPins);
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
    QuickRunState s{m_pc, m_regs.value(Row::W), m_regs.value(Row::STATUS), false, false, m_cycles, untilCycle};
    // Threaded dispatch (labels as values, a GNU extension of GCC and Clang): every handler ends in a jump of its
    // own to the next word's handler, so the branch predictor learns what follows each handler, where one shared
    // jump through a switch mispredicts at almost every word. The table follows the handler numbers of
    // ReadyProgram.h: kFull, kJumpToSelf, then one handler per kind for each place of the operand.
    static const void* const kHandlers[] = {
        &&stop,           &&stop,           &&nop,           &&ret,           &&retfie,
        &&stop,           &&stop,           &&cellMOVWF,     &&literalCLRW,   &&cellCLRF,
        &&cellSUBWF,      &&cellDECF,       &&cellIORWF,     &&cellANDWF,     &&cellXORWF,
        &&cellADDWF,      &&cellMOVF,       &&cellCOMF,      &&cellINCF,      &&cellDECFSZ,
        &&cellRRF,        &&cellRLF,        &&cellSWAPF,     &&cellINCFSZ,    &&cellBCF,
        &&cellBSF,        &&cellBTFSC,      &&cellBTFSS,     &&call,          &&jump,
        &&literalMOVLW,   &&retlw,          &&literalIORLW,  &&literalANDLW,  &&literalXORLW,
        &&literalSUBLW,   &&literalADDLW,   &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&indirectMOVWF,
        &&stop,           &&indirectCLRF,   &&indirectSUBWF, &&indirectDECF,  &&indirectIORWF,
        &&indirectANDWF,  &&indirectXORWF,  &&indirectADDWF, &&indirectMOVF,  &&indirectCOMF,
        &&indirectINCF,   &&indirectDECFSZ, &&indirectRRF,   &&indirectRLF,   &&indirectSWAPF,
        &&indirectINCFSZ, &&indirectBCF,    &&indirectBSF,   &&indirectBTFSC, &&indirectBTFSS,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&statusMOVWF,    &&stop,          &&statusCLRF,    &&statusSUBWF,
        &&statusDECF,     &&statusIORWF,    &&statusANDWF,   &&statusXORWF,   &&statusADDWF,
        &&statusMOVF,     &&statusCOMF,     &&statusINCF,    &&statusDECFSZ,  &&statusRRF,
        &&statusRLF,      &&statusSWAPF,    &&statusINCFSZ,  &&statusBCF,     &&statusBSF,
        &&statusBTFSC,    &&statusBTFSS,    &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&pclMOVWF,      &&stop,
        &&pclCLRF,        &&pclSUBWF,       &&pclDECF,       &&pclIORWF,      &&pclANDWF,
        &&pclXORWF,       &&pclADDWF,       &&pclMOVF,       &&pclCOMF,       &&pclINCF,
        &&pclDECFSZ,      &&pclRRF,         &&pclRLF,        &&pclSWAPF,      &&pclINCFSZ,
        &&pclBCF,         &&pclBSF,         &&pclBTFSC,      &&pclBTFSS,      &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&bankedMOVWF,    &&stop,           &&bankedCLRF,    &&bankedSUBWF,   &&bankedDECF,
        &&bankedIORWF,    &&bankedANDWF,    &&bankedXORWF,   &&bankedADDWF,   &&bankedMOVF,
        &&bankedCOMF,     &&bankedINCF,     &&bankedDECFSZ,  &&bankedRRF,     &&bankedRLF,
        &&bankedSWAPF,    &&bankedINCFSZ,   &&bankedBCF,     &&bankedBSF,     &&bankedBTFSC,
        &&bankedBTFSS,    &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&celltowSUBWF,   &&celltowDECF,    &&celltowIORWF,  &&celltowANDWF,  &&celltowXORWF,
        &&celltowADDWF,   &&celltowMOVF,    &&celltowCOMF,   &&celltowINCF,   &&celltowDECFSZ,
        &&celltowRRF,     &&celltowRLF,     &&celltowSWAPF,  &&celltowINCFSZ, &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop,          &&stop,
        &&stop,           &&stop,           &&stop,          &&stop};
    static_assert(std::size(kHandlers) == quick::kHandlerCount);
    std::uint64_t count = steps;
    // The loop looks at one bound per word: the cycle count at which the steps may have run out or the cycles
    // have, whichever comes first; there it looks again.
    const QuickOp* op = nullptr;
#define KIVO_QUICK_DISPATCH()                                                                                          \
    do {                                                                                                               \
        op = &m_ready[s.pc];                                                                                           \
        goto* kHandlers[op->handler];                                                                                  \
    } while (false)
#define KIVO_QUICK_NEXT()                                                                                              \
    do {                                                                                                               \
        ++count;                                                                                                       \
        if (s.cycles >= s.bound) {                                                                                     \
            goto look;                                                                                                 \
        }                                                                                                              \
        KIVO_QUICK_DISPATCH();                                                                                         \
    } while (false)

    m_regs.clearPortWrites();
look:
    if (count >= maxSteps || s.cycles >= s.untilCycle) {
        goto stop;
    }
    s.bound = std::min(s.untilCycle, s.cycles + (maxSteps - count));
    KIVO_QUICK_DISPATCH();

nop:
    s.pc = ReadyProgram::after(s.pc);
    s.cycles += 1;
    KIVO_QUICK_NEXT();
jump:
    s.pc = op->target;
    s.cycles += 2;
    KIVO_QUICK_NEXT();
call:
    if (!m_stack.push(static_cast<std::uint16_t>(s.pc + 1))) {
        goto stop;
    }
    s.pc = op->target;
    s.cycles += 2;
    KIVO_QUICK_NEXT();
retfie:
    if (pendingInterrupt() != InterruptSource::None) {
        goto stop; // its GIE makes an interrupt due: the full step times the entry
    }
ret:
retlw : {
    const int target = m_stack.empty() ? -1 : m_ready.jumpTarget(m_stack.entry(0));
    if (target < 0) {
        goto stop; // the full step names the underflow or the crash
    }
    std::uint16_t address = 0;
    m_stack.pop(address);
    m_interrupt.returnedTo(address);
    if (op->handler == quick::handler(K::RETLW)) {
        storeW(s, op->literal);
    } else if (op->handler == quick::handler(K::RETFIE)) {
        m_regs.setValue(Row::INTCON, m_regs.value(Row::INTCON) | Intcon::GIE);
    }
    s.pc = target;
    s.cycles += 2;
    KIVO_QUICK_NEXT();
}
literalMOVLW:
    literalOp<K::MOVLW>(s, *op);
    KIVO_QUICK_NEXT();
literalIORLW:
    literalOp<K::IORLW>(s, *op);
    KIVO_QUICK_NEXT();
literalANDLW:
    literalOp<K::ANDLW>(s, *op);
    KIVO_QUICK_NEXT();
literalXORLW:
    literalOp<K::XORLW>(s, *op);
    KIVO_QUICK_NEXT();
literalSUBLW:
    literalOp<K::SUBLW>(s, *op);
    KIVO_QUICK_NEXT();
literalADDLW:
    literalOp<K::ADDLW>(s, *op);
    KIVO_QUICK_NEXT();
literalCLRW:
    literalOp<K::CLRW>(s, *op);
    KIVO_QUICK_NEXT();
cellMOVWF:
    if (!quickFileOp<K::MOVWF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellCLRF:
    if (!quickFileOp<K::CLRF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellSUBWF:
    if (!quickFileOp<K::SUBWF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellDECF:
    if (!quickFileOp<K::DECF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellIORWF:
    if (!quickFileOp<K::IORWF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellANDWF:
    if (!quickFileOp<K::ANDWF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellXORWF:
    if (!quickFileOp<K::XORWF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellADDWF:
    if (!quickFileOp<K::ADDWF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellMOVF:
    if (!quickFileOp<K::MOVF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellCOMF:
    if (!quickFileOp<K::COMF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellINCF:
    if (!quickFileOp<K::INCF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellDECFSZ:
    if (!quickFileOp<K::DECFSZ, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellRRF:
    if (!quickFileOp<K::RRF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellRLF:
    if (!quickFileOp<K::RLF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellSWAPF:
    if (!quickFileOp<K::SWAPF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellINCFSZ:
    if (!quickFileOp<K::INCFSZ, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellBCF:
    if (!quickFileOp<K::BCF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellBSF:
    if (!quickFileOp<K::BSF, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellBTFSC:
    if (!quickFileOp<K::BTFSC, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
cellBTFSS:
    if (!quickFileOp<K::BTFSS, QuickOperand::Cell>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectMOVWF:
    if (!quickFileOp<K::MOVWF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectCLRF:
    if (!quickFileOp<K::CLRF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectSUBWF:
    if (!quickFileOp<K::SUBWF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectDECF:
    if (!quickFileOp<K::DECF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectIORWF:
    if (!quickFileOp<K::IORWF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectANDWF:
    if (!quickFileOp<K::ANDWF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectXORWF:
    if (!quickFileOp<K::XORWF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectADDWF:
    if (!quickFileOp<K::ADDWF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectMOVF:
    if (!quickFileOp<K::MOVF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectCOMF:
    if (!quickFileOp<K::COMF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectINCF:
    if (!quickFileOp<K::INCF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectDECFSZ:
    if (!quickFileOp<K::DECFSZ, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectRRF:
    if (!quickFileOp<K::RRF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectRLF:
    if (!quickFileOp<K::RLF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectSWAPF:
    if (!quickFileOp<K::SWAPF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectINCFSZ:
    if (!quickFileOp<K::INCFSZ, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectBCF:
    if (!quickFileOp<K::BCF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectBSF:
    if (!quickFileOp<K::BSF, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectBTFSC:
    if (!quickFileOp<K::BTFSC, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
indirectBTFSS:
    if (!quickFileOp<K::BTFSS, QuickOperand::Indirect>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusMOVWF:
    if (!quickFileOp<K::MOVWF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusCLRF:
    if (!quickFileOp<K::CLRF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusSUBWF:
    if (!quickFileOp<K::SUBWF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusDECF:
    if (!quickFileOp<K::DECF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusIORWF:
    if (!quickFileOp<K::IORWF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusANDWF:
    if (!quickFileOp<K::ANDWF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusXORWF:
    if (!quickFileOp<K::XORWF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusADDWF:
    if (!quickFileOp<K::ADDWF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusMOVF:
    if (!quickFileOp<K::MOVF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusCOMF:
    if (!quickFileOp<K::COMF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusINCF:
    if (!quickFileOp<K::INCF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusDECFSZ:
    if (!quickFileOp<K::DECFSZ, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusRRF:
    if (!quickFileOp<K::RRF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusRLF:
    if (!quickFileOp<K::RLF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusSWAPF:
    if (!quickFileOp<K::SWAPF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusINCFSZ:
    if (!quickFileOp<K::INCFSZ, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusBCF:
    if (!quickFileOp<K::BCF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusBSF:
    if (!quickFileOp<K::BSF, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusBTFSC:
    if (!quickFileOp<K::BTFSC, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
statusBTFSS:
    if (!quickFileOp<K::BTFSS, QuickOperand::Status>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclMOVWF:
    if (!quickFileOp<K::MOVWF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclCLRF:
    if (!quickFileOp<K::CLRF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclSUBWF:
    if (!quickFileOp<K::SUBWF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclDECF:
    if (!quickFileOp<K::DECF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclIORWF:
    if (!quickFileOp<K::IORWF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclANDWF:
    if (!quickFileOp<K::ANDWF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclXORWF:
    if (!quickFileOp<K::XORWF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclADDWF:
    if (!quickFileOp<K::ADDWF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclMOVF:
    if (!quickFileOp<K::MOVF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclCOMF:
    if (!quickFileOp<K::COMF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclINCF:
    if (!quickFileOp<K::INCF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclDECFSZ:
    if (!quickFileOp<K::DECFSZ, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclRRF:
    if (!quickFileOp<K::RRF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclRLF:
    if (!quickFileOp<K::RLF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclSWAPF:
    if (!quickFileOp<K::SWAPF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclINCFSZ:
    if (!quickFileOp<K::INCFSZ, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclBCF:
    if (!quickFileOp<K::BCF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclBSF:
    if (!quickFileOp<K::BSF, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclBTFSC:
    if (!quickFileOp<K::BTFSC, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
pclBTFSS:
    if (!quickFileOp<K::BTFSS, QuickOperand::Pcl>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedMOVWF:
    if (!quickFileOp<K::MOVWF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedCLRF:
    if (!quickFileOp<K::CLRF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedSUBWF:
    if (!quickFileOp<K::SUBWF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedDECF:
    if (!quickFileOp<K::DECF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedIORWF:
    if (!quickFileOp<K::IORWF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedANDWF:
    if (!quickFileOp<K::ANDWF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedXORWF:
    if (!quickFileOp<K::XORWF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedADDWF:
    if (!quickFileOp<K::ADDWF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedMOVF:
    if (!quickFileOp<K::MOVF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedCOMF:
    if (!quickFileOp<K::COMF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedINCF:
    if (!quickFileOp<K::INCF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedDECFSZ:
    if (!quickFileOp<K::DECFSZ, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedRRF:
    if (!quickFileOp<K::RRF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedRLF:
    if (!quickFileOp<K::RLF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedSWAPF:
    if (!quickFileOp<K::SWAPF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedINCFSZ:
    if (!quickFileOp<K::INCFSZ, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedBCF:
    if (!quickFileOp<K::BCF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedBSF:
    if (!quickFileOp<K::BSF, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedBTFSC:
    if (!quickFileOp<K::BTFSC, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
bankedBTFSS:
    if (!quickFileOp<K::BTFSS, QuickOperand::Banked>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowSUBWF:
    if (!quickFileOp<K::SUBWF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowDECF:
    if (!quickFileOp<K::DECF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowIORWF:
    if (!quickFileOp<K::IORWF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowANDWF:
    if (!quickFileOp<K::ANDWF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowXORWF:
    if (!quickFileOp<K::XORWF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowADDWF:
    if (!quickFileOp<K::ADDWF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowMOVF:
    if (!quickFileOp<K::MOVF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowCOMF:
    if (!quickFileOp<K::COMF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowINCF:
    if (!quickFileOp<K::INCF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowDECFSZ:
    if (!quickFileOp<K::DECFSZ, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowRRF:
    if (!quickFileOp<K::RRF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowRLF:
    if (!quickFileOp<K::RLF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowSWAPF:
    if (!quickFileOp<K::SWAPF, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
celltowINCFSZ:
    if (!quickFileOp<K::INCFSZ, QuickOperand::CellToW>(s, *op)) {
        goto stop;
    }
    KIVO_QUICK_NEXT();
#undef KIVO_QUICK_NEXT
#undef KIVO_QUICK_DISPATCH

stop: // kFull, kJumpToSelf, or a word the full step must run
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
        m_interrupt.quietEnd(interruptDue());
        takeSlowTicks();
    }
}

} // namespace kivosim
