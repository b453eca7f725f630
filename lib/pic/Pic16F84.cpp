#include "Pic16F84.h"

#include "lib/pic/InstructionResult.h"
#include "lib/pic/InstructionSet.h"

#include <algorithm>

namespace kivosim {

using instruction::K;

Pic16F84::Pic16F84()
{
    m_timer0.SetPrescale(0xFF);
}

void Pic16F84::loadWord(int address, std::uint16_t word)
{
    const Decoded decoded = decodeWord(word);
    setInstruction(address, decoded.kind, decoded.operand, decoded.destination);
}

void Pic16F84::setInstruction(int address, InstructionKind kind, int operand, int bits)
{
    CodeWord& code = m_code[static_cast<std::size_t>(address)];
    code.kind = static_cast<std::uint8_t>(kind);
    code.bits = static_cast<std::uint8_t>(bits);
    code.operand = static_cast<std::uint16_t>(operand);
    m_ready.programChanged();
}

void Pic16F84::clearWord(int address)
{
    m_code[static_cast<std::size_t>(address)] = CodeWord{};
    m_ready.programChanged();
}

void Pic16F84::InitialiseAll()
{
    m_regs.SetRAMatClear();
    m_eeprom.powerOn();
    m_stack.clear();
    m_regs.TrisAShadow = 31;
    m_regs.TrisBShadow = 255;
    m_timer0.SetPrescale(m_regs.value(Row::OPTION));
}

void Pic16F84::SetStartUpVariables()
{
    m_pc = 0;
    m_eeprom.startUp();
    m_interrupt.startUp();
    m_slowClock.restart(m_cycles);
    m_timer0.reset();
    m_watchdog.startUp();
    m_asleep = false;
}

void Pic16F84::NewStartUp(bool keepWdtCount)
{
    m_portBChange.startUp(m_regs.PortBPins);
    m_timer0.LastPortAPins = m_regs.PortAPins;
    if (!keepWdtCount) {
        m_watchdog.clear();
    }
    m_stack.clear();
}

void Pic16F84::reset(ResetKind kind)
{
    m_regs.ResetControl(static_cast<int>(kind), eepromWriting());
    m_timer0.SetPrescale(m_regs.value(Row::OPTION));
    SetStartUpVariables();
    NewStartUp();
    m_regs.PortAControl();
    m_regs.PortBControl();
}

Pic16F84::Result Pic16F84::crashAt(int pc)
{
    m_crashAddress = pc;
    return Result::Crash;
}

KIVO_HOT bool Pic16F84::jump(int target)
{
    if (!validTarget(target)) {
        m_crashAddress = target;
        return false;
    }
    m_pc = target;
    return true;
}

KIVO_HOT bool Pic16F84::jumpTo(int target, InstructionContext& ctx)
{
    ctx.PcAlreadySet = true;
    ctx.cycles = 2;
    if (!jump(target)) {
        return false;
    }
    ctx.nextPc = m_pc;
    return true;
}

bool Pic16F84::pushReturn(std::uint16_t address, bool interrupt)
{
    if (!m_stack.push(address)) {
        return false;
    }
    if (interrupt) {
        m_interrupt.pushed(address);
    }
    return true;
}

KIVO_HOT Pic16F84::Result Pic16F84::popAndReturn(K kind)
{
    std::uint16_t address = 0;
    if (!m_stack.pop(address)) {
        return Result::StackUnderflow;
    }
    m_interrupt.returnedTo(address);
    if (!jump(address)) {
        return Result::Crash;
    }
    if (kind == K::RETFIE) {
        m_regs.setValue(Row::INTCON, m_regs.value(Row::INTCON) | Intcon::GIE);
    }
    return Result::Ok;
}

KIVO_HOT Pic16F84::Result Pic16F84::callTo(int target)
{
    if (!pushReturn(static_cast<std::uint16_t>(m_pc + 1), false)) {
        return Result::StackOverflow;
    }
    return jump(target) ? Result::Ok : Result::Crash;
}

Pic16F84::Result Pic16F84::INTERUPT(InterruptSource source)
{
    m_interrupt.entered(source);
    m_eeprom.lock();
    m_regs.ClearGIEbit();
    int target = 4;
    if (!validTarget(target)) {
        return crashAt(target);
    }
    if (!pushReturn(static_cast<std::uint16_t>(m_pc), true)) {
        return Result::StackOverflow;
    }
    m_pc = target;
    RTCCWDTAdjust(m_interrupt.takeEntryCycles());
    m_regs.setValue(Row::PCL, static_cast<std::uint8_t>(m_pc));
    takeSlowTicks();
    return Result::Interrupt;
}

// The row an instruction's file address reaches: RP0 picks the bank, INDF goes through FSR to either bank.
KIVO_HOT int Pic16F84::fileRow(int address) const
{
    if (address == 0) {
        return m_regs.value(Row::FSR) + 1;
    }
    return address + 1 + ((m_regs.value(Row::STATUS) & Status::RP0) ? 128 : 0);
}

// A file register as an instruction reads it: ports give their pins, not their latches.
KIVO_HOT int Pic16F84::readFile(int row) const
{
    switch (row) {
    case Row::PORTA:
        return m_regs.PortAPins;
    case Row::PORTB:
        return m_regs.PortBPins;
    case Row::PCL:
    case Row::PCL1:
        // PCL reads as the address of the next instruction while this one executes.
        return (m_pc + 1) & 0xFF;
    default:
        return m_regs.value(row);
    }
}

KIVO_HOT Pic16F84::Result Pic16F84::beginImpl()
{
    m_regs.clearPortWrites();
    if (m_watchdog.resetPending()) {
        return Result::WatchdogReset;
    }
    if (m_asleep) {
        return Result::Asleep;
    }
    m_regs.setValue(Row::PCL, static_cast<std::uint8_t>(m_pc));
    // The chip samples its interrupt at the start of every cycle and lets the instruction then in execution
    // (fetched already) complete: an interrupt found due as an instruction starts is entered at the next start,
    // if it is still due then; one that became due inside a two-cycle instruction is entered right after it.
    if (m_regs.value(Row::INTCON) & Intcon::GIE) {
        if (const InterruptSource source = pendingInterruptImpl(); source != InterruptSource::None) {
            // Made due from outside the run (an edit while paused), no instruction was in execution to finish.
            if (m_interrupt.sampled() || !m_interrupt.dueAtEnd()) {
                return INTERUPT(source);
            }
            m_interrupt.setSampled(true);
            return Result::Ok;
        }
    }
    m_interrupt.setSampled(false);
    return Result::Ok;
}

KIVO_HOT void Pic16F84::prepareImpl(InstructionContext& ctx) const
{
    const CodeWord& code = m_code[static_cast<std::size_t>(m_pc)];
    ctx = InstructionContext{};
    ctx.pc = m_pc;
    ctx.kind = static_cast<K>(code.kind);
    ctx.LiteralValue = code.operand;
    ctx.DestBits = code.bits;
    ctx.Destination = code.bits != 0 || ctx.kind == K::BCF || ctx.kind == K::BSF ? 'F' : 'W';

    const std::uint8_t w = m_regs.value(Row::W);
    int v = 0;
    if (instruction::hasFileOperand(ctx.kind)) {
        const int row = fileRow(code.operand);
        ctx.IndirectAccess = (code.operand & 0x7F) == 0;
        ctx.OperandRow = row;
        ctx.unimplemented = RegisterFile::isUnimplemented(row);
        ctx.oldOperandValue = m_regs.value(row);
        v = readFile(row);
    } else {
        ctx.OperandRow = 1;
    }
    ctx.operandValue = v;

    const instruction::Alu alu =
        instruction::compute(ctx.kind, v, w, code.operand, code.bits, m_regs.value(Row::STATUS));
    ctx.ResultValue = alu.r;
    ctx.writesResult = alu.writes;
    ctx.FlagsPending = alu.zero;
    ctx.CarryResult = alu.carry < 0 ? 255 : static_cast<std::uint8_t>(alu.carry);
    ctx.DigitCarryResult = alu.digit < 0 ? 255 : static_cast<std::uint8_t>(alu.digit ? 2 : 0);
    ctx.SkipPending = alu.skip;
    ctx.cycles = instruction::cyclesOf(ctx.kind);
    if (ctx.kind == K::CALL || ctx.kind == K::GOTO) {
        ctx.nextPc = code.operand;
    }
    ctx.Destination = instruction::writesW(ctx.kind, code.bits) ? 'W' : 'F';
}

KIVO_HOT Pic16F84::Result Pic16F84::controlImpl(InstructionContext& ctx)
{
    if (ctx.OperandRow == Row::PORTB) {
        m_portBChange.accessed(); // reading or writing PORTB ends a change mismatch
    }
    Result result = Result::Ok;
    switch (ctx.kind) {
    case K::CALL:
        result = callTo(ctx.LiteralValue);
        break;
    case K::GOTO:
        result = jump(ctx.LiteralValue) ? Result::Ok : Result::Crash;
        break;
    case K::RETURN:
    case K::RETLW:
    case K::RETFIE:
        result = popAndReturn(ctx.kind);
        break;
    default:
        return Result::Ok;
    }
    ctx.PcAlreadySet = true;
    ctx.nextPc = m_pc;
    return result;
}

KIVO_HOT Pic16F84::Write Pic16F84::writeRegister(int row, std::uint8_t value)
{
    if (row >= Row::FirstGeneral && row <= Row::LastGeneral) {
        m_regs.setValue(row, value);
        return Write::Stored;
    }
    if (RegisterFile::isUnimplemented(row)) {
        return Write::Stored;
    }
    const std::uint8_t stored = m_regs.RAMNewDataCheck(value, row);
    switch (row) {
    case Row::INDF:
    case Row::INDF1:
        return Write::Stored; // INDF through FSR = 0 or 80h: no register
    case Row::PCL:
    case Row::PCL1:
        m_regs.setValue(row, stored);
        return jump((m_regs.value(Row::PCLATH) << 8) | stored) ? Write::Jumped : Write::Crashed;
    case Row::TMR0:
        m_regs.setValue(row, stored);
        m_timer0.written();
        return Write::Stored;
    case Row::PORTA:
        m_regs.setValue(row, stored);
        m_regs.notePortWrite(PortWrite::PORTA);
        m_regs.PortAControl();
        return Write::Stored;
    case Row::PORTB:
        m_regs.setValue(row, stored);
        m_regs.notePortWrite(PortWrite::PORTB);
        m_regs.PortBControl();
        return Write::Stored;
    case Row::TRISA:
        m_regs.setValue(row, stored);
        m_regs.notePortWrite(PortWrite::TRISA);
        m_regs.TrisAShadow = stored;
        m_regs.PortAControl();
        return Write::Stored;
    case Row::TRISB:
        m_regs.setValue(row, stored);
        m_regs.notePortWrite(PortWrite::TRISB);
        m_regs.TrisBShadow = stored;
        m_regs.PortBControl();
        return Write::Stored;
    case Row::OPTION:
        m_regs.setValue(row, stored);
        m_regs.notePortWrite(PortWrite::OPTION);
        m_timer0.optionWritten(stored);
        m_regs.PortBControl();
        return Write::Stored;
    case Row::EECON2:
        // The unlock is judged by the values written, whichever instruction wrote them.
        m_eeprom.eecon2Written(value);
        m_regs.setValue(row, stored);
        return Write::Stored;
    case Row::EECON1: {
        const std::uint8_t before = m_regs.value(row);
        m_regs.setValue(row, stored);
        m_eeprom.eecon1Written(before, stored, m_regs);
        return Write::Stored;
    }
    default:
        m_regs.setValue(row, stored);
        return Write::Stored;
    }
}

// SLEEP and CLRWDT: TO and PD as computed, the watchdog (and its prescaler) cleared.
void Pic16F84::writeSleepStatus(int status)
{
    m_regs.SetStatusValue(static_cast<std::uint8_t>(status));
    clearWatchdog();
}

void Pic16F84::clearWatchdog()
{
    m_watchdog.clear();
    if (m_timer0.prescalerOnWatchdog()) {
        m_timer0.PrescaleCount = 0;
    }
}

// With STATUS the destination of an instruction that affects Z, DC or C, those three bits are not written: they
// follow the instruction's logic alone (CLRF STATUS leaves 000u u1uu).
KIVO_HOT std::uint8_t Pic16F84::resultForRow(int row, int result, bool affectsFlags) const
{
    if (affectsFlags && (row == Row::STATUS || row == Row::STATUS1)) {
        return static_cast<std::uint8_t>((result & ~0x07) | (m_regs.value(Row::STATUS) & 0x07));
    }
    return static_cast<std::uint8_t>(result);
}

KIVO_HOT Pic16F84::Result Pic16F84::writeResultImpl(InstructionContext& ctx)
{
    if (ctx.kind == K::SLEEP || ctx.kind == K::CLRWDT) {
        writeSleepStatus(ctx.ResultValue);
        return Result::Ok;
    }
    if (!ctx.writesResult) {
        return Result::Ok;
    }
    if (ctx.Destination == 'W') {
        m_regs.setValue(Row::W, static_cast<std::uint8_t>(ctx.ResultValue));
        return Result::Ok;
    }
    const bool affectsFlags = ctx.FlagsPending || ctx.CarryResult != 255 || ctx.DigitCarryResult != 255;
    const Write written = writeRegister(ctx.OperandRow, resultForRow(ctx.OperandRow, ctx.ResultValue, affectsFlags));
    if (written != Write::Stored) {
        ctx.PcAlreadySet = true;
        ctx.cycles = 2;
        ctx.nextPc = m_pc;
    }
    return written == Write::Crashed ? Result::Crash : Result::Ok;
}

KIVO_HOT void Pic16F84::writeFlagsImpl(const InstructionContext& ctx)
{
    applyFlags(ctx.FlagsPending, ctx.ResultValue, ctx.CarryResult == 255 ? -1 : ctx.CarryResult,
               ctx.DigitCarryResult == 255 ? -1 : ctx.DigitCarryResult);
}

// The flags go in after the result, so they win when the result went to STATUS.
KIVO_HOT void Pic16F84::applyFlags(bool zero, int result, int carry, int digit)
{
    if (!zero && carry < 0 && digit < 0) {
        return;
    }
    m_regs.setValue(Row::STATUS, instruction::statusWithFlags(m_regs.value(Row::STATUS), zero, result, carry, digit));
}

KIVO_HOT void Pic16F84::RTCCWDTAdjust(int cycles)
{
    m_cycles += static_cast<std::uint64_t>(cycles);
    m_portBChange.test(m_regs);
    const std::uint8_t tmr0Before = m_regs.value(Row::TMR0);
    // An overflow in an instruction's last cycle sets T0IF as the next instruction begins: the chip completes
    // that instruction before it takes the interrupt.
    if (m_timer0.externalClock()) {
        if (m_timer0.CheckExternalRA4Clock(m_regs.PortAPins)) {
            m_timer0.UpDateRTCC(1, m_regs);
        }
    } else if (const int counted = m_timer0.countedCycles(cycles)) {
        const bool flagBefore = (m_regs.value(Row::INTCON) & Intcon::T0IF) != 0;
        const bool inLastCycle = m_timer0.UpDateRTCC(counted, m_regs);
        // An overflow before the instruction's last cycle was sampled within it: no further instruction runs.
        if (!flagBefore && !inLastCycle && (m_regs.value(Row::INTCON) & Intcon::T0IF)) {
            m_interrupt.setSampled(true);
        }
    }
    // The fall of timer 0's input as OPTION switched it passes the synchroniser as one count, merged with a
    // count of this instruction's own cycles.
    if (m_timer0.takeSwitchEdge() && m_regs.value(Row::TMR0) == tmr0Before) {
        Timer0::countOnce(m_regs);
    }
    if (m_watchdog.takeTimeout() && m_timer0.watchdogPostscaled()) {
        m_watchdog.setResetPending();
    }
}

KIVO_HOT Pic16F84::Result Pic16F84::finishImpl(InstructionContext& ctx)
{
    return endInstruction(ctx.kind, ctx.cycles, ctx.PcAlreadySet, ctx.SkipPending);
}

KIVO_HOT Pic16F84::Result Pic16F84::endInstruction(K kind, int cycles, bool pcSet, bool skip)
{
    if (!pcSet) {
        int next = m_pc + 1;
        if (!validTarget(next)) {
            RTCCWDTAdjust(cycles);
            return crashAt(next);
        }
        if (skip) {
            ++next;
            ++cycles; // the skipped word runs as a forced NOP
            if (!validTarget(next)) {
                RTCCWDTAdjust(cycles);
                return crashAt(next);
            }
        }
        m_pc = next;
    }
    m_regs.setValue(Row::PCL, static_cast<std::uint8_t>(m_pc)); // PCL is the PC's low byte at all times
    // A two-cycle instruction that started with the interrupt sampled spends its second cycle as the entry's
    // first. What it wrote in its first cycle (RETFIE's GIE, a write to INTCON before a skip) was sampled in its
    // second, and the entry follows it.
    m_interrupt.setEntryCycles(m_interrupt.sampled() && cycles > 1 ? 1 : 2);
    if (cycles > 1 && interruptDue()) {
        m_interrupt.setSampled(true);
    }
    RTCCWDTAdjust(cycles);
    m_interrupt.setDueAtEnd(interruptDue());
    m_portBChange.endAccessIfPending(m_regs.PortBPins);
    if (kind == K::SLEEP) {
        m_asleep = true;
    }
    takeSlowTicks();
    return Result::Ok;
}

void Pic16F84::optionEdited()
{
    m_timer0.optionWritten(m_regs.value(Row::OPTION));
    if (m_timer0.takeSwitchEdge()) {
        Timer0::countOnce(m_regs); // no instruction runs: the count arrives now
    }
    m_regs.PortBControl();
}

InterruptSource Pic16F84::pendingInterrupt() const
{
    return pendingInterruptImpl();
}

Pic16F84::Result Pic16F84::begin()
{
    return beginImpl();
}

void Pic16F84::prepare(InstructionContext& ctx) const
{
    prepareImpl(ctx);
}

Pic16F84::Result Pic16F84::control(InstructionContext& ctx)
{
    return controlImpl(ctx);
}

Pic16F84::Result Pic16F84::writeResult(InstructionContext& ctx)
{
    return writeResultImpl(ctx);
}

void Pic16F84::writeFlags(const InstructionContext& ctx)
{
    writeFlagsImpl(ctx);
}

Pic16F84::Result Pic16F84::finish(InstructionContext& ctx)
{
    return finishImpl(ctx);
}

// The whole instruction in one pass: the same rules as the phases, without the context they hand on.
KIVO_HOT Pic16F84::Result Pic16F84::stepImpl()
{
    Result result = beginImpl();
    if (result != Result::Ok) {
        return result;
    }
    const CodeWord code = m_code[static_cast<std::size_t>(m_pc)];
    const auto kind = static_cast<K>(code.kind);
    const int literal = code.operand;
    const std::uint8_t w = m_regs.value(Row::W);

    int row = Row::INDF;
    int v = 0;
    if (instruction::hasFileOperand(kind)) {
        row = fileRow(code.operand);
        v = readFile(row);
        if (row == Row::PORTB) {
            m_portBChange.accessed();
        }
    }

    int cycles = 1;
    switch (kind) {
    case K::RETURN:
    case K::RETFIE:
    case K::RETLW:
        if ((result = popAndReturn(kind)) != Result::Ok) {
            return result;
        }
        cycles = 2;
        if (kind != K::RETLW) {
            return endInstruction(kind, cycles, true, false);
        }
        break;
    case K::CALL:
    case K::GOTO:
        result = kind == K::CALL ? callTo(literal) : (jump(literal) ? Result::Ok : Result::Crash);
        if (result != Result::Ok) {
            return result;
        }
        return endInstruction(kind, 2, true, false);
    default:
        break;
    }
    const instruction::Alu alu = instruction::compute(kind, v, w, literal, code.bits, m_regs.value(Row::STATUS));
    if (kind == K::SLEEP || kind == K::CLRWDT) {
        writeSleepStatus(alu.r);
    }
    bool pcSet = kind == K::RETLW;
    if (alu.writes) {
        if (instruction::writesW(kind, code.bits)) {
            m_regs.setValue(Row::W, static_cast<std::uint8_t>(alu.r));
        } else {
            const bool affectsFlags = alu.zero || alu.carry >= 0 || alu.digit >= 0;
            const Write written = writeRegister(row, resultForRow(row, alu.r, affectsFlags));
            if (written == Write::Crashed) {
                return Result::Crash;
            }
            if (written == Write::Jumped) {
                pcSet = true;
                cycles = 2;
            }
        }
    }
    applyFlags(alu.zero, alu.r, alu.carry, alu.digit);
    return endInstruction(kind, cycles, pcSet, alu.skip);
}

Pic16F84::Result Pic16F84::step()
{
    return stepImpl();
}

Pic16F84::Result Pic16F84::run(std::uint64_t& steps, std::uint64_t maxSteps, std::uint64_t untilCycle)
{
    m_ready.refresh(m_code);
    while (steps < maxSteps && m_cycles < untilCycle && !atJumpToSelf()) {
        if (quiet()) {
            runQuietly(steps, maxSteps, std::min(untilCycle, quietUntil()));
            // The watched write first: with a circuit on the pins it ends almost every batch.
            if ((m_stopAfterWatchedWrite && m_regs.portWrites() != 0) || steps >= maxSteps || m_cycles >= untilCycle ||
                atJumpToSelf()) {
                break;
            }
        }
        const bool writing = eepromWriting();
        const Result result = stepImpl();
        if (result == Result::Ok) {
            ++steps;
            if (m_stopAfterWatchedWrite && (m_regs.portWrites() != 0 || eepromWriting() != writing)) {
                break;
            }
        } else if (result != Result::Interrupt) {
            return result;
        }
    }
    return Result::Ok;
}

bool Pic16F84::ProcessSleepCommand()
{
    if (!m_asleep) {
        return false;
    }
    m_portBChange.test(m_regs);
    const bool interrupt = pendingInterruptImpl() != InterruptSource::None;
    // Asleep as awake, the watchdog's time-out passes its postscaler.
    const bool timedOut = m_watchdog.takeTimeout() && m_timer0.watchdogPostscaled();
    if (!interrupt && !timedOut) {
        return false;
    }
    m_asleep = false;
    clearWatchdog(); // whatever woke the chip
    std::uint8_t status = m_regs.value(Row::STATUS) & ~Status::PD;
    if (timedOut) {
        status &= ~Status::TO;
    } else {
        status |= Status::TO;
        // With GIE set the instruction after SLEEP (fetched already) runs before the vector.
        m_interrupt.setSampled(false);
    }
    m_regs.SetStatusValue(status);
    m_interrupt.setDueAtEnd(interruptDue());
    return true;
}

void Pic16F84::setSlowClockOnCycles(bool on)
{
    m_slowClock.setOnCycles(on, m_cycles);
}

void Pic16F84::passSlowTicks()
{
    if (!eepromWriting() && !m_watchdog.counting()) {
        m_slowClock.skipTo(m_cycles); // nothing counts the ticks
        return;
    }
    while (m_slowClock.due(m_cycles)) {
        Timer2Tick();
        m_slowClock.advance();
    }
}

std::uint64_t Pic16F84::slowTickEventAt() const
{
    std::uint64_t at = Timer0::kNever;
    if (!m_slowClock.onCycles()) {
        return at;
    }
    if (eepromWriting()) {
        at = m_slowClock.tickAt(m_eeprom.writeTicks() - 1);
    }
    if (m_watchdog.counting()) {
        at = std::min(at, m_slowClock.tickAt(m_watchdog.ticksBeforeTimeout()));
    }
    return at;
}

void Pic16F84::Timer2Tick()
{
    if (m_eeprom.tick(m_regs)) {
        m_interrupt.setDueAtEnd(m_interrupt.dueAtEnd() || interruptDue()); // set by the chip: sampled like any flag
    }
    m_watchdog.tick();
}

} // namespace kivosim
