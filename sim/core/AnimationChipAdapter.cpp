/*
 * Plays one PIC16F84 instruction on the core in phases that a step player can show one after
 * another. takeWatchdogReset runs the core's begin and keeps its result, which interruptAtStart
 * and enterInterrupt read. Otherwise beginInstruction prepares m_ctx, copies it into a plan and
 * runs control; storeResult writes a file result, and endInstruction writes the flags and
 * finishes. The phases share m_ctx and m_finished, so they must come in this order. runWhole
 * bypasses them and drives the core directly.
 */
#include "sim/core/AnimationChipAdapter.h"

#include "sim/core/MicroStepScript.h"

namespace kivosim {

namespace {

using K = InstructionKind;

bool usesW(K kind)
{
    switch (kind) {
    case K::SUBWF:
    case K::IORWF:
    case K::ANDWF:
    case K::XORWF:
    case K::ADDWF:
        return true;
    default:
        return false;
    }
}

bool setsZ(K kind)
{
    // Both tests rely on the order of the enumerators: CLRW to INCF and IORLW to ADDLW must stay
    // unbroken runs. A kind inserted inside either run counts as setting Z.
    const int k = static_cast<int>(kind);
    return (k >= static_cast<int>(K::CLRW) && k <= static_cast<int>(K::INCF)) ||
           (k >= static_cast<int>(K::IORLW) && k <= static_cast<int>(K::ADDLW));
}

bool addsOrSubtracts(K kind)
{
    return kind == K::ADDWF || kind == K::SUBWF || kind == K::ADDLW || kind == K::SUBLW;
}

} // namespace

bool AnimationChipAdapter::hasCode(int address) const
{
    // The range test stands first, so program() is not indexed outside 0 to kProgramWords - 1.
    return address >= 0 && address < kProgramWords && !m_chip.program()[address].vacant();
}

std::string AnimationChipAdapter::recordText(int address) const
{
    return hasCode(address) ? m_chip.program()[address].text : std::string{};
}

bool AnimationChipAdapter::breakpointAt(int address) const
{
    return hasCode(address) && m_chip.program()[address].breakpoint != 0;
}

bool AnimationChipAdapter::takeWatchdogReset()
{
    m_finished = false;
    // The PC is read before begin, which may move it to the interrupt entry. pc() reports this
    // saved address until enterInterrupt sets m_enteringFrom back to -1.
    const int before = m_core.pc();
    m_begin = m_core.begin();
    const bool entering = m_begin == Pic16F84::Result::Interrupt || m_begin == Pic16F84::Result::Crash ||
                          m_begin == Pic16F84::Result::StackOverflow;
    m_enteringFrom = entering ? before : -1;
    return m_begin == Pic16F84::Result::WatchdogReset;
}

std::optional<int> AnimationChipAdapter::interruptAtStart()
{
    // Reads the result takeWatchdogReset stored, so that call must come first. A crash or stack
    // overflow in begin also counts as an entry, and enterInterrupt reports it in the plan.
    if (m_begin == Pic16F84::Result::Interrupt || m_begin == Pic16F84::Result::Crash ||
        m_begin == Pic16F84::Result::StackOverflow) {
        return static_cast<int>(m_core.IrqSource());
    }
    return std::nullopt;
}

InstructionPlan AnimationChipAdapter::enterInterrupt(int)
{
    InstructionPlan plan;
    m_enteringFrom = -1;
    m_ctx = InstructionContext{};
    m_ctx.PcAlreadySet = true;
    m_ctx.cycles = 2;
    m_finished = true; // the entry is the whole of it: nothing advances at its end step
    if (m_begin == Pic16F84::Result::Crash) {
        plan.crashAddress = m_core.crashAddress();
    }
    plan.stackOverflow = m_begin == Pic16F84::Result::StackOverflow;
    return plan;
}

void AnimationChipAdapter::fillCalculator(InstructionPlan& plan, int w) const
{
    const K kind = m_ctx.kind;
    const int k = static_cast<int>(kind);
    // BCF and BSF show DestBits as the lower operand, so they overwrite this choice below: with
    // DestBits 0 it would say >w although the result goes to the file.
    plan.destinationMark = m_ctx.DestBits != 0 ? ">f" : ">w";
    if (kind == K::CLRW || kind == K::CLRF) {
        plan.calcTop = 0;
        plan.calcAnswer = 0;
    } else if (k >= static_cast<int>(K::SUBWF) && k <= static_cast<int>(K::INCFSZ)) {
        plan.calcTop = m_ctx.operandValue;
        plan.calcBottom = usesW(kind) ? w : -1;
        plan.calcAnswer = m_ctx.ResultValue;
    } else if (kind == K::BCF || kind == K::BSF) {
        plan.calcTop = m_ctx.operandValue;
        plan.calcBottom = m_ctx.DestBits;
        plan.calcAnswer = m_ctx.ResultValue;
        plan.destinationMark = ">f";
    } else if (k >= static_cast<int>(K::IORLW) && k <= static_cast<int>(K::ADDLW)) {
        plan.calcTop = m_ctx.LiteralValue;
        plan.calcBottom = w;
        plan.calcAnswer = m_ctx.ResultValue;
        plan.destinationMark = ">w";
    }
    if (setsZ(kind)) {
        // The mask keeps the low eight bits: a ResultValue of 256 has a low byte of 0 and shows
        // Z=1.
        plan.zCaption = (m_ctx.ResultValue & 0xFF) == 0 ? "Z=1" : "Z=0";
    }
    if (addsOrSubtracts(kind)) {
        plan.dcCaption = m_ctx.DigitCarryResult != 0 ? "DC=1" : "DC=0";
        plan.cCaption = m_ctx.CarryResult != 0 ? "C=1" : "C=0";
    }
    // 255 means that no carry was produced; endInstruction makes the same test before it writes
    // flags.
    if ((kind == K::RRF || kind == K::RLF) && m_ctx.CarryResult != 255) {
        plan.cCaption = m_ctx.CarryResult ? "C=1" : "C=0";
    }
}

InstructionPlan AnimationChipAdapter::beginInstruction()
{
    InstructionPlan plan;
    m_core.prepare(m_ctx);
    // W is read before writeResult below can replace it, so the calculator shows the operand and
    // not the result.
    const int w = m_core.w();
    plan.kind = static_cast<int>(m_ctx.kind);
    plan.operandRow = m_ctx.OperandRow;
    plan.indirect = m_ctx.IndirectAccess;
    plan.toFile = m_ctx.Destination == 'F';
    plan.resultValue = m_ctx.ResultValue;
    plan.literalValue = m_ctx.LiteralValue;
    plan.oldOperandValue = m_ctx.oldOperandValue;
    plan.unimplementedOperand = m_ctx.unimplemented;
    fillCalculator(plan, w);

    // A failure returns before the write below, so no W result is stored and the plan carries the
    // reason.
    switch (m_core.control(m_ctx)) {
    case Pic16F84::Result::Crash:
        plan.crashAddress = m_core.crashAddress();
        return plan;
    case Pic16F84::Result::StackOverflow:
        plan.stackOverflow = true;
        return plan;
    case Pic16F84::Result::StackUnderflow:
        plan.stackUnderflow = true;
        return plan;
    default:
        break;
    }
    if (m_ctx.PcAlreadySet) {
        plan.cycleText = "2";
    }
    // A result for W is written when the script is built; a file register waits for its sprite.
    if (m_ctx.writesResult && m_ctx.Destination == 'W') {
        m_core.writeResult(m_ctx);
    }
    return plan;
}

StoredResult AnimationChipAdapter::storeResult(int row, int value)
{
    StoredResult stored;
    // The caller's value replaces the computed one. What goes back is read from the register after
    // the write, so it shows what the register holds then.
    m_ctx.ResultValue = value;
    if (m_core.writeResult(m_ctx) == Pic16F84::Result::Crash) {
        stored.crashAddress = m_core.crashAddress();
    }
    stored.value = m_core.registers().value(row);
    // Set anew by each store, so a store to another row clears it. Writing 0x09 to EECON1 sets it,
    // 0x08 does not; eecon1Written hands it out once.
    m_readStarted = row == Row::EECON1 && (value & 0x01) != 0;
    return stored;
}

void AnimationChipAdapter::clearWatchdog()
{
    m_core.writeResult(m_ctx); // SLEEP's and CLRWDT's STATUS, and the watchdog cleared
}

void AnimationChipAdapter::enterSleep()
{
    // The chip falls asleep at the end of SLEEP; the wake-up then lets the script's end step run.
    if (m_core.finish(m_ctx) == Pic16F84::Result::Ok) {
        m_finished = true;
    }
}

WakeSource AnimationChipAdapter::processSleep()
{
    return m_core.ProcessSleepCommand() ? WakeSource::PortBChange : WakeSource::None;
}

InstructionEnd AnimationChipAdapter::endInstruction()
{
    InstructionEnd end;
    // An interrupt entry or a completed SLEEP has already done its work, so finish must not run
    // again.
    if (m_finished) {
        return end;
    }
    m_finished = true;
    // Z, and the carries of an addition, subtraction or rotate, all go to STATUS here.
    if (m_ctx.FlagsPending || m_ctx.CarryResult != 255 || m_ctx.DigitCarryResult != 255) {
        m_core.writeFlags(m_ctx);
        end.flagsWritten = true;
    }
    const int before = m_core.pc();
    if (m_core.finish(m_ctx) == Pic16F84::Result::Crash) {
        end.crashAddress = m_core.crashAddress();
        return end;
    }
    // From address 5, a PC of 6 after finish means no skip and 7 means a skipped word. The modulo
    // makes 0 the normal successor of the last word, and PcAlreadySet rules out jumps.
    end.skipped = m_ctx.SkipPending && !m_ctx.PcAlreadySet && m_core.pc() != (before + 1) % kProgramWords;
    return end;
}

bool AnimationChipAdapter::anyBreakpoint() const
{
    for (int address = 0; address < kProgramWords; ++address) {
        if (m_chip.program()[address].breakpoint != 0) {
            return true;
        }
    }
    return false;
}

WholeRun AnimationChipAdapter::runWhole(std::uint64_t maxSteps)
{
    WholeRun run;
    // Without a breakpoint the core runs its batches itself; it hands back a GOTO to itself, which the window
    // keeps running (timer 0, an interrupt or an edit may still end the wait).
    const bool watchEachWord = anyBreakpoint();
    Pic16F84::Result result = Pic16F84::Result::Ok;
    while (run.steps < maxSteps && result == Pic16F84::Result::Ok) {
        if (!watchEachWord && !m_core.atJumpToSelf()) {
            result = m_core.run(run.steps, maxSteps, ~std::uint64_t{0});
            continue;
        }
        // Tested before the step, so a run that starts on a marked word ends with 0 steps taken.
        if (watchEachWord && m_chip.program()[m_core.pc()].breakpoint != 0) {
            break;
        }
        result = m_core.step();
        if (result == Pic16F84::Result::Ok) {
            ++run.steps;
        } else if (result == Pic16F84::Result::Interrupt) {
            // An interrupt entry is not counted as a step, and Ok keeps the loop going into the
            // routine.
            result = Pic16F84::Result::Ok;
        }
    }
    switch (result) {
    case Pic16F84::Result::Crash:
        run.crashAddress = m_core.crashAddress();
        break;
    case Pic16F84::Result::StackOverflow:
        run.stackOverflow = true;
        break;
    case Pic16F84::Result::StackUnderflow:
        run.stackUnderflow = true;
        break;
    default:
        break; // asleep or a watchdog reset due: the step player takes the next round
    }
    return run;
}

void AnimationChipAdapter::startUp(bool keepWatchdogCount)
{
    m_core.SetStartUpVariables();
    m_core.NewStartUp(keepWatchdogCount);
    m_finished = false;
}

void AnimationChipAdapter::timer2Tick(bool timersDone)
{
    m_core.setTimersDone(timersDone);
    // With the slow clock counted in cycles, a tick passes through here only while the chip sleeps
    // and executes no instructions.
    if (!m_core.slowClockOnCycles() || m_core.Asleep()) {
        m_core.Timer2Tick();
    }
}

} // namespace kivosim
