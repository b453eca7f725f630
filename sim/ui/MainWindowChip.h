#pragma once

#include "platform/core/Timer.h"
#include "sim/core/AnimationChip.h"
#include "sim/core/AnimationChipAdapter.h"
#include "sim/core/BoardSession.h"
#include "sim/core/RunControlState.h"

#include <functional>

namespace kivosim {

class Chip;
class ModuleSet;

// The chip as the main window's run control plays it: the engine's instruction phases, with what the window
// adds around them. Run waits for a loaded List File (a refused load leaves words behind but no loaded mark),
// Timer2 also drives the port modules' timed parts, and a stop halts the modules' own timer.
class MainWindowChip final : public AnimationChip {
public:
    MainWindowChip(Chip& chip, ModuleSet& modules);

    // The run's flags, read to know whether a program is running (the signal generator moves only then).
    void setRunFlags(const RunFlags* flags) { m_flags = flags; }
    void setLoaded(bool loaded) { m_loaded = loaded; }
    // The board session hears each instruction's start, its port writes and its end.
    void setBoardSession(BoardSession* session) { m_boardSession = session; }
    // The barking dog of a watchdog time-out (with sound on, in visual running): shown, and which picture.
    bool dogShown() const { return m_dogShown; }
    bool dogBarking() const { return m_dogBarking; }
    platform::Timer& dogTimer() { return m_dogTimer; }
    void setOnDogChange(std::function<void()> changed) { m_dogChanged = std::move(changed); }
    // Asked at the end of every instruction, with the address after it and whether it set the PC itself; true
    // ends the run there (a tutorial's example has run its course).
    void setRunEndTest(std::function<bool(int nextAddress, bool pcSet)> test) { m_runEndTest = std::move(test); }

    RegisterFile& registers() override { return m_engine.registers(); }
    DefinedMarks& marks() override { return m_engine.marks(); }
    const RegisterLabels& labels() const override { return m_engine.labels(); }
    int pc() const override { return m_engine.pc(); }
    bool programLoaded() const override { return m_loaded; }
    bool hasCode(int address) const override { return m_engine.hasCode(address); }
    std::string recordText(int address) const override { return m_engine.recordText(address); }
    bool breakpointAt(int address) const override { return m_engine.breakpointAt(address); }

    bool takeWatchdogReset() override { return m_engine.takeWatchdogReset(); }
    bool inInterruptRoutine() const override { return m_engine.inInterruptRoutine(); }
    std::optional<int> interruptAtStart() override { return m_engine.interruptAtStart(); }
    InstructionPlan enterInterrupt(int source) override;
    InstructionPlan beginInstruction() override;
    StoredResult storeResult(int row, int value) override { return m_engine.storeResult(row, value); }

    void tmr0Written() override { m_engine.tmr0Written(); }
    void optionWritten() override { m_engine.optionWritten(); }
    bool eecon1Written() override { return m_engine.eecon1Written(); }
    void finishEepromRead() override { m_engine.finishEepromRead(); }
    bool pushReturn() override { return m_engine.pushReturn(); }
    void clearWatchdog() override { m_engine.clearWatchdog(); }
    void enterSleep() override { m_engine.enterSleep(); }
    bool asleep() const override { return m_engine.asleep(); }
    WakeSource processSleep() override { return m_engine.processSleep(); }
    void randomInputs() override;
    void recordPortWrite(int row, int value) override;
    InstructionEnd endInstruction() override;
    // The board hears every instruction of a board mode: then each one goes through the step player.
    WholeRun runWhole(std::uint64_t maxSteps) override;

    void initialiseAll() override;
    void resetControl(int kind) override;
    void startUp(bool keepWatchdogCount) override;
    void timer2Tick(bool timersDone) override;
    void setWatchdogPeriod(int ticks) override { m_engine.setWatchdogPeriod(ticks); }
    void setSlowClockOnCycles(bool on) override { m_engine.setSlowClockOnCycles(on); }
    void runStopped() override;

private:
    bool soundOn() const { return m_flags && m_flags->soundOn; }
    void snore();
    void resetAnalogModule();
    void DogTimerTimer();
    void showDog(bool shown, bool barking);

    Chip& m_chip;
    AnimationChipAdapter m_engine;
    ModuleSet& m_modules;
    const RunFlags* m_flags = nullptr;
    BoardSession* m_boardSession = nullptr;
    bool m_loaded = false;
    int m_snoreTicks = 0;
    int m_dogStep = 0;
    bool m_dogShown = false;
    bool m_dogBarking = false;
    platform::Timer m_dogTimer{100};
    std::function<void()> m_dogChanged;
    std::function<bool(int, bool)> m_runEndTest;
};

} // namespace kivosim
