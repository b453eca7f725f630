#pragma once

#include "platform/core/Timer.h"
#include "sim/core/AnimationChip.h"
#include "sim/core/AnimationDisplay.h"
#include "sim/core/MicroStepScript.h"
#include "sim/core/RunControlState.h"
#include "sim/core/ShownRegisters.h"
#include "sim/core/SpriteMotion.h"

#include <functional>

namespace kivosim {

// What the step player hands back to the run control and the window.
struct StepPlayerHooks {
    std::function<void()> stopAll;           // the run ends (crash without animation, stack fault)
    std::function<void()> watchdogReset;     // the watchdog banner has run out
    std::function<void()> stopTimer2;        // a pause or the watchdog banner halts the 100 ms clock
    std::function<void()> showListWindow;    // modal, at a breakpoint or a requested pause
    std::function<void()> openRegisterEdit;  // the Enter Data dialog asked for while running
    std::function<void()> crashSoundPlaying; // the crash sound started; the run stops when it ends
};

// Plays the current instruction one step per tick of the 50 ms animation clock (or per round of the
// non-visual loop): starts instructions, fills their scripts, walks the sprite, obeys the effect steps and
// the end step, and keeps the display panels and the calculator the window shows.
class StepPlayer {
public:
    static constexpr int kAnimationIntervalMs = 50;

    StepPlayer(AnimationChip& chip, RunFlags& flags);

    void setHooks(StepPlayerHooks hooks) { m_hooks = std::move(hooks); }

    // ProcessMove: one animation tick. Timer1 calls it in visual running, the non-visual loop in rounds.
    void tick();
    // Non-visual running at an instruction boundary with nothing to honour there: up to maxSteps whole
    // instructions through the engine, none played, and the panels show where they stopped (a SLEEP shows as
    // when played). Returns how many ran; 0 leaves the next instruction to tick() (a request, a breakpoint, a
    // delay, a watchdog reset, a board mode), or the run ended (a crash or a stack fault stops it as a played
    // instruction would).
    std::uint64_t runWhole(std::uint64_t maxSteps);
    // The per-run state (SetStartUpVariables' share of the player).
    void startUp();
    // StopAll's share: the display goes back to the stopped look.
    void stopped();
    // The picture and panels as a fresh start shows them: no sprite or crash picture, no old PC or register.
    void showFreshStart();
    // RAM ADDR/DATA name the register last addressed (0Ch before any) and show the value it holds now.
    void showAddressedRegister();
    void advanceClockPhase(int pixels);
    // A register got a new label: the address panel shows it from now on when it names that register.
    void registerRenamed(int row, const std::string& name);

    platform::Timer& animationTimer() { return m_animation; }
    platform::Timer& calculatorTimer() { return m_calcTimer; }
    SpriteMotion& motion() { return m_motion; }
    const SpriteMotion& motion() const { return m_motion; }
    const AnimationDisplay& display() const { return m_display; }
    // The register file as the panels show it: in visual running a result waits for the step delivering it.
    const ShownRegisters& shown() const { return m_shown; }
    const MicroStepScript& script() const { return m_script; }
    int stepIndex() const { return m_stepIndex; }
    bool instructionDone() const { return m_instructionDone; }
    int delayTicks() const { return m_delayTicks; }
    int wigglePhase() const { return m_wigglePhase; }
    bool watchdogBanner() const { return m_wdtBanner; }
    void setWatchdogBanner(bool on) { m_wdtBanner = on; }
    // The note shown for a skipped word (0 outside tutorials).
    void setSkipNote(int note) { m_skipNote = note; }
    // The code panel's text in the stopped state, set when a List File is loaded.
    std::string stoppedCodeText() const;

    // CalcTimerTimer: one phase of the calculator panel.
    void calculatorTick();

private:
    void newMove();
    void handle(const InstructionPlan& plan);
    void enterInterrupt(int source);
    void instructionFlow();
    void effect(int code);
    void endStep();
    void crash(int address);
    // The run stops first, so the caption no longer says it is running under the message.
    void stopWithStackFault(const char* message);
    void finishEepromRead();
    void processSleep();
    void showSleep();
    void showWord(int address);
    void pauseAtBoundary();
    void animateBus();
    void doAluDisplay();
    void showRegister(int row);
    void holdDeliveredRows();
    void startPath(int code);
    void changed() { ++m_display.serial; }
    // The PC as the PC panel shows it: four upper-case hex digits.
    static std::string pcText(int pc);
    void drawBackground();
    int resultRow() const { return m_plan.operandRow; }

    AnimationChip& m_chip;
    RunFlags& m_flags;
    StepPlayerHooks m_hooks;
    platform::Timer m_animation{kAnimationIntervalMs};
    platform::Timer m_calcTimer{200};
    SpriteMotion m_motion;
    AnimationDisplay m_display;
    ShownRegisters m_shown;
    MicroStepScript m_script;
    InstructionPlan m_plan;
    bool m_instructionDone = true;
    bool m_stepDone = false;
    int m_stepIndex = 0;
    int m_delayTicks = 0;
    int m_wigglePhase = 0;
    bool m_aluShow = false;
    bool m_eepromReadPending = false;
    bool m_wdtBanner = false;
    int m_skipNote = 0;
    int m_calcPhase = 0;
};

} // namespace kivosim
