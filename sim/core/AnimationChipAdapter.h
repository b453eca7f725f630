#pragma once

#include "sim/core/AnimationChip.h"
#include "sim/core/Chip.h"

#include <functional>
#include <utility>

namespace kivosim {

// Plays the engine's instruction phases at the pace of the step player: begin at the instruction start,
// prepare and control when the script is built, the write of a W result at once and of a file result when
// the sprite reaches the register, flags and finish at the end step.
class AnimationChipAdapter final : public AnimationChip {
public:
    explicit AnimationChipAdapter(Chip& chip) : m_chip(chip), m_core(chip.core()) {}

    Chip& chip() { return m_chip; }

    DefinedMarks& marks() override { return m_chip.marks(); }
    RegisterFile& registers() override { return m_core.registers(); }
    const RegisterLabels& labels() const override { return m_chip.labels(); }
    // While an interrupt entry starts, the PC is still the interrupted instruction's, as the code line shows it.
    int pc() const override { return m_enteringFrom >= 0 ? m_enteringFrom : m_core.pc(); }
    // Without a loaded-mark of the window's, any word in program memory counts as a loaded program.
    void setLoadedMark(std::function<bool()> loaded) { m_loaded = std::move(loaded); }
    bool programLoaded() const override { return m_loaded ? m_loaded() : m_chip.program().usedWords() > 0; }
    bool hasCode(int address) const override;
    std::string recordText(int address) const override;
    bool breakpointAt(int address) const override;

    bool takeWatchdogReset() override;
    bool inInterruptRoutine() const override { return m_core.InInterruptRoutine(); }
    std::optional<int> interruptAtStart() override;
    InstructionPlan enterInterrupt(int source) override;
    InstructionPlan beginInstruction() override;
    StoredResult storeResult(int row, int value) override;

    void tmr0Written() override {}
    void optionWritten() override {}
    // The engine completes a read at once, as the chip does; the animation still shows it under way.
    bool eecon1Written() override { return std::exchange(m_readStarted, false); }
    void finishEepromRead() override {}
    bool pushReturn() override { return true; } // CALL pushed when its script was built
    void clearWatchdog() override;
    void enterSleep() override;
    bool asleep() const override { return m_core.Asleep(); }
    WakeSource processSleep() override;
    void randomInputs() override { m_core.registers().setRandomPins(); }
    void recordPortWrite(int, int) override {}
    InstructionEnd endInstruction() override;
    // The instruction just played set the PC itself (a jump, a return, an interrupt entry, a write to PCL).
    bool pcAlreadySet() const { return m_ctx.PcAlreadySet; }
    // Stops before a breakpoint, and after SLEEP (the chip asleep).
    WholeRun runWhole(std::uint64_t maxSteps) override;

    void initialiseAll() override { m_chip.InitialiseAll(); }
    void resetControl(int kind) override { m_chip.reset(static_cast<ResetKind>(kind)); }
    void startUp(bool keepWatchdogCount) override;
    void timer2Tick(bool timersDone) override;
    void setWatchdogPeriod(int ticks) override { m_core.setWatchdogPeriod(ticks); }
    void setSlowClockOnCycles(bool on) override { m_core.setSlowClockOnCycles(on); }
    void runStopped() override {}

private:
    void fillCalculator(InstructionPlan& plan, int w) const;
    bool anyBreakpoint() const;

    Chip& m_chip;
    Pic16F84& m_core; // the instruction phases play on the core itself
    InstructionContext m_ctx;
    Pic16F84::Result m_begin = Pic16F84::Result::Ok;
    bool m_finished = false;
    int m_enteringFrom = -1;
    std::function<bool()> m_loaded;
    bool m_readStarted = false; // the last store set EECON1's RD
};

} // namespace kivosim
