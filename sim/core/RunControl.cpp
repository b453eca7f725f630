/*
 * Controls a simulated run from start-up to stop. run() and step() lead from Stopped through
 * newStartUp() into the start-up counts, which timer2Tick() advances; when they are through, the
 * run becomes Running and processNonVisual() hands it to the animation timer or to the batch
 * timer. Pause, step and list requests are flags set here while the run goes on. stopAll() is the
 * common way back to Stopped, used by the stop button, both kinds of reset and the end of a crash
 * sound.
 */
#include "sim/core/RunControl.h"

#include "platform/core/Clock.h"
#include "platform/core/Desktop.h"
#include "platform/core/Help.h"
#include "platform/core/Random.h"
#include "lib/pic/RegisterFile.h"
#include "lib/pic/Registers.h"

namespace kivosim {

namespace {

constexpr int kPwrtEnd = 60;
constexpr int kOstEnd = 50;
constexpr int kOstSteady = 30;
constexpr int kVisualWatchdogBase = 1000;
constexpr int kNonVisualWatchdogPeriod = 250;
constexpr int kResetPauseMs = 1000;
constexpr int kTutorResetStep = 252;

} // namespace

RunControl::RunControl(AnimationChip& chip) : m_chip(chip), m_player(chip, m_flags)
{
    // The lambdas are matched by position, so their order matters.
    m_player.setHooks({
        [this] {
            stopAll();
            afterTick(); // the caption says Stopped under the message that follows
        },
        [this] { watchdogReset(); },
        [this] { m_timer2.setEnabled(false); },
        [this] {
            if (m_hooks.showListWindow) {
                m_hooks.showListWindow();
            }
        },
        [this] {
            if (m_hooks.openRegisterEdit) {
                m_hooks.openRegisterEdit();
            }
        },
        [this] { m_soundEndTimer.setEnabled(true); },
    });
    m_player.animationTimer().setOnTick([this] { animationTick(); });
    m_player.calculatorTimer().setOnTick([this] {
        m_player.calculatorTick();
        afterTick();
    });
    m_timer2.setOnTick([this] { timer2Tick(); });
    m_batchTimer.setOnTick([this] { nonVisualBatch(); });
    m_soundEndTimer.setOnTick([this] {
        m_soundEndTimer.setEnabled(false);
        soundEnded();
    });
}

void RunControl::animationTick()
{
    m_player.tick();
    afterTick();
}

void RunControl::afterTick()
{
    if (m_hooks.afterTick) {
        m_hooks.afterTick();
    }
}

// Goes on from a pause or starts afresh; a running program is left alone. While the controls are
// locked, only an armed tutorial gets through. The chip is initialised before newStartUp(), and
// only if the menu entry asks for it.
void RunControl::run()
{
    if (m_flags.pauseRequest || m_flags.singleStep || !m_chip.programLoaded()) {
        return;
    }
    if (locked() && m_menus.tutorArmed <= 0) {
        return;
    }
    switch (m_flags.runState) {
    case RunState::Paused:
        m_flags.caption = kCaptionRunning;
        resume(false);
        break;
    case RunState::Stopped:
        if (m_menus.initialise) {
            m_chip.initialiseAll();
        }
        newStartUp();
        break;
    default:
        break;
    }
    afterTick();
}

void RunControl::resume(bool singleStep)
{
    m_flags.runState = RunState::Running;
    m_timer2.setEnabled(true);
    m_flags.nonVisualLoop = true;
    m_flags.singleStep = singleStep;
    processNonVisual();
}

void RunControl::pause()
{
    if (m_flags.pauseRequest || m_flags.singleStep || m_flags.runState != RunState::Running || locked()) {
        return;
    }
    if (m_chip.asleep()) {
        m_flags.nonVisualLoop = false;
        processNonVisual();
        return;
    }
    m_flags.pauseRequest = true;
    m_flags.caption = kCaptionPauseRequest;
    afterTick();
}

void RunControl::step()
{
    if (m_flags.pauseRequest || m_flags.singleStep || locked()) {
        return;
    }
    switch (m_flags.runState) {
    case RunState::Stopped:
        if (!m_chip.programLoaded()) {
            return;
        }
        if (m_menus.initialise) {
            m_chip.initialiseAll();
        }
        newStartUp();
        // This must follow newStartUp(), which clears the flag.
        m_flags.singleStep = true;
        break;
    case RunState::Running:
        m_flags.caption = kCaptionStepRequest;
        m_flags.pauseRequest = true;
        break;
    case RunState::Paused:
        m_flags.caption = kCaptionSingleStep;
        resume(true);
        break;
    default:
        break;
    }
    afterTick();
}

void RunControl::stop()
{
    if (!locked()) {
        stopRun();
    }
}

void RunControl::stopRun()
{
    stopAll();
    showFreshStart();
    afterTick();
}

void RunControl::showFreshStart()
{
    m_flags.crashMark = false;
    m_flags.caption = kCaptionStopped;
    // The PC panel reads 0000, where the next run starts: PCL says the same.
    m_chip.registers().setValue(Row::PCL, 0);
    m_player.showFreshStart();
}

// Reset kind 2 is a reset out of sleep and 3 one while awake; watchdogReset() uses 1. asleep() is
// asked before the chip is reset and stopped. stopAll(true) then holds the stopped state for a
// second, blocking the caller, before the new start-up.
void RunControl::reset()
{
    if (m_flags.runState == RunState::Stopped || (locked() && m_menus.tutorStep != kTutorResetStep)) {
        return;
    }
    platform::desktop().stopSound();
    m_resetKind = m_chip.asleep() ? 2 : 3;
    m_chip.resetControl(m_resetKind);
    stopAll(true);
    newStartUp();
    afterTick();
}

void RunControl::showList()
{
    // During a run the window does not open here: the request is left for the player, whose hook
    // opens it.
    if (m_flags.runState == RunState::Running) {
        m_flags.pauseRequest = true;
        m_flags.listRequest = true;
        m_menus.list = false;
        return;
    }
    if (m_hooks.showListWindow) {
        m_hooks.showListWindow();
    }
}

// The menu entry is off from newStartUp() to stopAll(), so the mode the watchdog period was chosen
// for holds for the whole run.
void RunControl::toggleVisual()
{
    if (m_menus.visual) {
        m_flags.visual = !m_flags.visual;
    }
}

void RunControl::toggleInitialise()
{
    m_menus.initialise = !m_menus.initialise;
}

void RunControl::toggleStartupTimers()
{
    m_menus.startupTimers = !m_menus.startupTimers;
}

void RunControl::togglePwrte()
{
    if (m_menus.pwrte) {
        m_menus.pwrteChecked = !m_menus.pwrteChecked;
    }
}

void RunControl::toggleSound()
{
    if (!m_soundAvailable) {
        return;
    }
    m_flags.soundOn = !m_flags.soundOn;
    if (m_flags.visual || m_flags.runState == RunState::Stopped) {
        platform::playWave("von.wav"); // the click of the switch sounds even when switching off
    }
}

void RunControl::showContents()
{
    if (m_flags.runState == RunState::Stopped) {
        platform::HelpSystem::instance().showContents();
    }
}

// Only a crash makes the end of a sound stop the run. The mark stays set, so stopAll() keeps the
// crash caption.
void RunControl::soundEnded()
{
    if (m_flags.crashMark) {
        stopAll();
        afterTick();
    }
}

void RunControl::setSpeed(int position)
{
    m_player.motion().setBusStep(position);
}

// Brings timers, chip, player, look and menus back to Stopped; calling it when already stopped
// does no more than that. It can be called from inside nonVisualBatch() through a player hook, and
// clearing nonVisualLoop is what ends that loop.
void RunControl::stopAll(bool fromResetButton)
{
    m_timer2.setEnabled(false);
    m_batchTimer.setEnabled(false);
    m_soundEndTimer.setEnabled(false);
    m_player.stopped();
    m_chip.runStopped();
    m_look.oscillatorStrip = false;
    m_look.power = false;
    m_flags.runState = RunState::Stopped;
    m_flags.timersDone = false;
    m_look.pwrtGauge = 0;
    m_look.ostGauge = 0;
    m_menus.project = true;
    if (!m_flags.crashMark) {
        m_flags.caption = kCaptionStopped;
    }
    m_menus.openList = m_menus.visual = m_menus.wdt = m_menus.pwrte = m_menus.tutorials = true;
    m_look.ostPanel.clear();
    m_flags.nonVisualLoop = false;
    m_flags.pauseRequest = false;
    m_flags.singleStep = false;
    if (fromResetButton) {
        platform::sleepMs(kResetPauseMs);
    }
}

// Clears the flags of the last run and sets the two start-up counts. The state stays Stopped until
// startUpTimersTick() finds both counts through. Without start-up timers the counts begin at their
// ends, 50 and 61, so the first Timer2 tick starts the program.
void RunControl::newStartUp()
{
    if (m_hooks.startUp) {
        m_hooks.startUp();
    }
    m_flags.runState = RunState::Stopped;
    m_flags.nonVisualLoop = false;
    m_flags.pauseRequest = false;
    m_flags.singleStep = false;
    m_flags.crashMark = false;
    m_flags.breakpointReported = false;
    m_flags.timersDone = false;
    m_flags.editRequest = false;
    m_chip.startUp(m_menus.keepWdtCount);
    m_player.startUp();
    m_ostCount = kOstEnd;
    m_pwrtCount = kPwrtEnd + 1;
    if (m_menus.startupTimers) {
        m_menus.list = false;
        m_ostCount = 0;
        m_look.ostPanel = "0";
        if (m_menus.pwrteChecked) {
            m_pwrtCount = 0;
            m_look.oscillatorStrip = true;
        } else {
            m_pwrtCount = kPwrtEnd;
        }
        m_flags.caption = kCaptionStartUp;
    }
    m_menus.openList = m_menus.visual = m_menus.wdt = m_menus.pwrte = false;
    m_menus.project = m_menus.tutorials = false;
    m_look.power = true;
    m_timer2.setInterval(kTimer2IntervalMs);
    m_timer2.setEnabled(true);
}

void RunControl::watchdogReset()
{
    m_resetKind = 1;
    m_chip.resetControl(m_resetKind);
    stopAll();
    newStartUp();
    m_player.setWatchdogBanner(false);
}

void RunControl::timer2Tick()
{
    m_chip.timer2Tick(m_flags.timersDone);
    // A stopped run and a start-up both have this state with timersDone false; the enabled timer
    // tells them apart, even if the chip's tick has just stopped the run.
    if (!m_flags.timersDone && m_flags.runState == RunState::Stopped && m_timer2.enabled()) {
        startUpTimersTick();
    }
    afterTick();
}

// Advances one count per tick, the power-up count first and the oscillator count after it. With
// both timers on, the program starts on tick 60 + 50 = 110; without the power-up timer it starts
// on tick 50. Past 60 the power-up count only marks steps done: 61 after the sound, 62 with the
// strip on and 63 once the run has started. One tick can pass through several, so the order of
// these tests matters.
void RunControl::startUpTimersTick()
{
    if (m_pwrtCount <= kPwrtEnd - 1) {
        m_look.pwrtGauge = ++m_pwrtCount;
        // The oscillator flickers while the power-up timer runs.
        if ((m_pwrtCount & 2) && platform::Random::program().below(256) % 2 == 1) {
            m_player.advanceClockPhase(1);
        }
    } else if (m_ostCount >= kOstSteady && m_ostCount < kOstEnd) {
        m_look.ostGauge = ++m_ostCount;
        m_look.ostPanel = std::to_string(m_ostCount * 20);
        m_player.advanceClockPhase(1);
    } else if (m_ostCount < kOstSteady) {
        m_look.ostGauge = ++m_ostCount;
        m_look.ostPanel = std::to_string(m_ostCount * 20);
        if (m_ostCount & 2) { // the oscillator starts unevenly
            m_player.advanceClockPhase(1);
        }
    }
    if (m_pwrtCount == kPwrtEnd) {
        if (m_flags.soundOn) {
            platform::playWave("bust.wav");
        }
        m_pwrtCount = kPwrtEnd + 1;
    }
    if (m_pwrtCount == kPwrtEnd + 1) {
        m_pwrtCount = kPwrtEnd + 2;
        m_look.oscillatorStrip = true;
    }
    if (m_ostCount == kOstEnd && m_pwrtCount == kPwrtEnd + 2) {
        // Moving past 62 keeps this block from running twice.
        m_pwrtCount = kPwrtEnd + 3;
        m_look.ostPanel = "1023";
        m_flags.timersDone = true;
        m_flags.runState = RunState::Running;
        m_menus.list = true;
        m_flags.caption = m_flags.singleStep ? kCaptionSingleStep : kCaptionRunning;
        const int period =
            m_flags.visual ? kVisualWatchdogBase - 20 * m_player.motion().busStep() : kNonVisualWatchdogPeriod;
        m_look.wdtGaugeMaximum = period;
        m_chip.setWatchdogPeriod(period);
        m_chip.setSlowClockOnCycles(!m_flags.visual);
        m_flags.nonVisualLoop = true;
        processNonVisual();
    }
}

void RunControl::processNonVisual()
{
    if (m_flags.visual) {
        m_player.animationTimer().setEnabled(true);
        return;
    }
    if (m_flags.nonVisualLoop) {
        m_batchTimer.setInterval(0);
        m_batchTimer.setEnabled(true);
    }
}

// Runs instructions for one time slice and then returns to the event loop. Whole runs are tried
// first; when runWhole() returns 0 the step player takes one tick instead.
void RunControl::nonVisualBatch()
{
    if (m_inBatch) {
        return; // a modal window opened from inside the loop lets the timer tick again: one loop at a time
    }
    if (!m_flags.nonVisualLoop) {
        m_batchTimer.setEnabled(false);
        return;
    }
    m_inBatch = true;
    const std::uint64_t start = platform::tickCount();
    std::uint64_t instructions = 0;
    int ticks = 0;
    while (m_flags.nonVisualLoop && ticks < kBatchTicks) {
        // A tutorial hears every instruction's end: its runs go through the step player.
        const std::uint64_t whole = locked() ? 0 : m_player.runWhole(kWholeRunSteps);
        if (whole > 0) {
            instructions += whole;
        } else if (m_flags.nonVisualLoop) {
            m_player.tick();
            ++ticks;
        }
        if (m_flags.runState == RunState::Paused || m_chip.asleep()) {
            break;
        }
        // Whole runs do not count as ticks, so the clock must be read after each of them. If it
        // shows no progress, the instruction count ends the slice.
        if (whole > 0 || ticks % kTicksPerClockRead == 0) {
            const std::uint64_t elapsed = platform::tickCount() - start;
            if (elapsed >= kBatchMs || (elapsed == 0 && instructions >= kStillClockInstructions)) {
                break;
            }
        }
    }
    m_inBatch = false;
    // Standing still (paused or asleep) the loop goes on at the animation's pace instead of spinning.
    const bool idle = m_flags.runState == RunState::Paused || m_chip.asleep();
    m_batchTimer.setInterval(idle ? StepPlayer::kAnimationIntervalMs : 0);
    afterTick();
}

} // namespace kivosim
