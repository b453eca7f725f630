/*
 * Tests RunControl, which turns the Run, Step, Pause, Stop and Reset buttons into run states,
 * captions and timer switches. A FakeChip counts the calls it receives, and no real time passes:
 * the tests tick the timers themselves. The usual path is run(), then Timer2 ticks until the
 * start-up is over, then ticks of the animation timer, or of the non-visual timer when the picture
 * is off. Pauses take effect only at an instruction boundary, so tests tick on after asking for
 * one.
 */
#include "AnimationFakeChip.h"

#include "platform/core/Clock.h"
#include "platform/core/Help.h"
#include "platform/testing/FakeDesktop.h"
#include "sim/core/RunControl.h"

#include <gtest/gtest.h>

using namespace kivosim;
using kivosim::testing::FakeChip;
using kivosim::testing::FakeWord;
using kivosim::testing::gotoWord;

namespace {

// Holds one RunControl on a fake chip loaded with a loop of nops. The hooks count how often the
// list window is shown and how often a refresh is asked for.
class RunControlTest : public ::testing::Test {
protected:
    RunControlTest() : control(chip)
    {
        platform::setClock(&clock);
        chip.load(kivosim::testing::nopLoop());
        control.setHooks({[this] { ++listShown; }, {}, [this] { ++refreshes; }, {}});
    }
    // This body runs before the members are destroyed, so the platform never keeps a pointer to
    // the dead clock.
    ~RunControlTest() override { platform::setClock(nullptr); }

    // Ticks Timer2 until the start-up timers have run out; returns the ticks taken.
    int throughStartUp(int limit = 500)
    {
        // The limit keeps a start-up that never finishes from hanging the test; the returned count
        // then equals the limit and the caller's checks fail.
        int ticks = 0;
        while (!control.flags().timersDone && ticks < limit) {
            control.timer2().tick();
            ++ticks;
        }
        return ticks;
    }
    // Ticks the animation clock until the run pauses.
    int untilPaused(int limit = 5000)
    {
        // Ticks only the animation timer, so it suits runs with the picture on. It returns 0 when
        // the run is already paused.
        int ticks = 0;
        while (control.runState() != RunState::Paused && ticks < limit) {
            control.animationTimer().tick();
            ++ticks;
        }
        return ticks;
    }
    void runToRunning()
    {
        control.run();
        throughStartUp();
    }

    // Members are built in this order, and control is constructed from chip, so chip has to stay
    // above it.
    platform::ManualClock clock;
    platform::testing::FakeDesktop desktop;
    FakeChip chip;
    RunControl control;
    int listShown = 0;
    int refreshes = 0;
};

} // namespace

TEST_F(RunControlTest, RunFromStopWithoutStartUpTimersStartsAtTheFirstTimer2Tick)
{
    // run() prepares the chip at once but leaves the state at Stopped. The change to Running
    // belongs to the first Timer2 tick, even when no start-up timers are to be shown.
    control.run();
    EXPECT_EQ(control.caption(), kCaption);
    EXPECT_EQ(control.runState(), RunState::Stopped);
    EXPECT_TRUE(control.timer2().enabled());
    EXPECT_EQ(chip.initialisations, 1);
    EXPECT_EQ(chip.startUps, 1);
    EXPECT_FALSE(control.menus().openList);
    EXPECT_FALSE(control.menus().visual);
    EXPECT_TRUE(control.startUpLook().power);
    EXPECT_EQ(throughStartUp(), 1);
    EXPECT_EQ(control.caption(), kCaptionRunning);
    EXPECT_EQ(control.runState(), RunState::Running);
    EXPECT_TRUE(control.animationTimer().enabled());
    // Works out to 880 with the picture on; the non-visual run further down uses 250.
    EXPECT_EQ(chip.watchdogPeriod, 1000 - 20 * 6);
    EXPECT_FALSE(chip.slowClockOnCycles); // animated, the 100 ms timer is the slow clock
    EXPECT_EQ(control.startUpLook().ostPanel, "1023");
}

TEST_F(RunControlTest, StartUpTimersPlayTheirGaugesTickByTick)
{
    struct Case {
        bool pwrte;
        int ticks;
    };
    // The two gauges run one after the other: the PWRT gauge takes 60 ticks and the OST gauge 50.
    // With both the start-up lasts 110 ticks, without the PWRT only 50.
    for (const Case t : {Case{true, 110}, Case{false, 50}}) {
        SCOPED_TRACE(t.pwrte);
        desktop.clear();
        desktop.setWaveOutputs(1);
        control.setSoundAvailable(true);
        // Both passes share one control, so an unconditional toggle would switch the sound off
        // again in the second pass.
        if (!control.flags().soundOn) {
            control.toggleSound();
        }
        // The first pass ends in a live run, which has to be stopped before the second can play a
        // start-up from the beginning.
        control.stop();
        control.menus().startupTimers = true;
        control.menus().pwrteChecked = t.pwrte;
        control.run();
        EXPECT_EQ(control.caption(), kCaptionStartUp);
        EXPECT_FALSE(control.menus().list);
        EXPECT_EQ(control.startUpLook().ostPanel, "0");
        std::vector<std::string> captions;
        // Stops one tick short of the end, so that the last state of the gauges can be checked
        // before the final tick starts the run.
        for (int tick = 1; tick < t.ticks; ++tick) {
            control.timer2().tick();
            if (tick == 60 && t.pwrte) {
                EXPECT_EQ(control.startUpLook().pwrtGauge, 60);
                EXPECT_EQ(control.startUpLook().ostGauge, 0);
            }
            ASSERT_EQ(control.caption(), kCaptionStartUp) << "tick " << tick;
            ASSERT_EQ(control.runState(), RunState::Stopped);
        }
        // The OST panel counts 20 for each gauge tick: 49 * 20 = 980.
        EXPECT_EQ(control.startUpLook().ostGauge, 49);
        EXPECT_EQ(control.startUpLook().ostPanel, "980");
        control.timer2().tick();
        EXPECT_EQ(control.caption(), kCaptionRunning);
        EXPECT_EQ(control.runState(), RunState::Running);
        EXPECT_TRUE(control.menus().list);
        ASSERT_FALSE(desktop.sounds().empty());
        EXPECT_NE(desktop.sounds().back().find("bust.wav"), std::string::npos);
    }
}

TEST_F(RunControlTest, StepFromStopRunsTheStartUpAndOneInstruction)
{
    // The single-step flag has to survive the whole start-up, because the one instruction is
    // executed only after the timers have run out.
    control.menus().startupTimers = true;
    control.step();
    EXPECT_EQ(control.caption(), kCaptionStartUp);
    EXPECT_TRUE(control.flags().singleStep);
    throughStartUp();
    EXPECT_EQ(control.caption(), kCaptionSingleStep);
    untilPaused();
    EXPECT_EQ(control.caption(), kCaptionPaused);
    EXPECT_EQ(chip.ends, 1);
    EXPECT_FALSE(control.timer2().enabled());
}

TEST_F(RunControlTest, PauseAndStepInEachRunState)
{
    control.pause(); // stopped: nothing
    EXPECT_FALSE(control.flags().pauseRequest);
    runToRunning();
    // Puts the run inside an instruction, so the pause below stays a request until that
    // instruction has ended.
    control.animationTimer().tick();
    control.pause();
    EXPECT_EQ(control.caption(), kCaptionPauseRequest);
    control.step(); // a request is pending: the first stands
    EXPECT_EQ(control.caption(), kCaptionPauseRequest);
    untilPaused();
    EXPECT_EQ(control.caption(), kCaptionPaused);
    EXPECT_FALSE(control.timer2().enabled());
    // How many instructions ran before the pause is not fixed here, so the single step is checked
    // against this count.
    const int ends = chip.ends;
    control.pause(); // paused: nothing
    EXPECT_EQ(control.caption(), kCaptionPaused);

    control.step();
    EXPECT_EQ(control.caption(), kCaptionSingleStep);
    EXPECT_EQ(control.runState(), RunState::Running);
    EXPECT_TRUE(control.timer2().enabled());
    untilPaused();
    EXPECT_EQ(chip.ends, ends + 1);

    control.run();
    EXPECT_EQ(control.caption(), kCaptionRunning);
    EXPECT_EQ(control.runState(), RunState::Running);
    // Stepping during a live run does not add an instruction of its own: it is a request to pause
    // at the next boundary, shown with its own caption.
    control.step();
    EXPECT_EQ(control.caption(), kCaptionStepRequest);
    untilPaused();
    EXPECT_EQ(control.caption(), kCaptionPaused);
}

TEST_F(RunControlTest, StopEndsARunFromAnyState)
{
    // Stop acts even when nothing runs: it sets the caption and reaches the chip. With the stop
    // during the start-up, the one while running and the one while paused, that makes the four
    // stops counted at the end.
    control.stop();
    EXPECT_EQ(control.caption(), kCaptionStopped);
    control.run();
    control.stop(); // during the start-up
    EXPECT_EQ(control.runState(), RunState::Stopped);
    EXPECT_FALSE(control.timer2().enabled());
    runToRunning();
    control.stop();
    EXPECT_FALSE(control.animationTimer().enabled());
    EXPECT_TRUE(control.menus().openList);
    EXPECT_TRUE(control.menus().project);
    runToRunning();
    control.pause();
    untilPaused();
    control.stop();
    EXPECT_EQ(control.caption(), kCaptionStopped);
    EXPECT_EQ(control.player().display().code.text, "0000  nop");
    EXPECT_EQ(control.player().display().cycles, "0");
    EXPECT_EQ(chip.stops, 4);
}

TEST_F(RunControlTest, AfterACrashTheErrorCaptionStaysUntilTheUserStops)
{
    chip.load({{0, gotoWord(0x200, "goto 200h")}}); // no code there: a crash
    runToRunning();
    // A crash leaves the run state at Running until the crash sound has ended. soundEnded() then
    // stops the run but keeps the error caption, unlike a Stop by the user.
    control.animationTimer().tick();
    EXPECT_EQ(control.caption(), "ERROR: No code at Target Address - 200h");
    EXPECT_EQ(control.runState(), RunState::Running);
    control.soundEnded();
    EXPECT_EQ(control.runState(), RunState::Stopped);
    EXPECT_EQ(control.caption(), "ERROR: No code at Target Address - 200h");
    runToRunning();
    control.animationTimer().tick();
    EXPECT_EQ(control.caption(), "ERROR: No code at Target Address - 200h");
    control.stop(); // the user's Stop leaves the picture as a fresh start shows it
    EXPECT_EQ(control.caption(), kCaptionStopped);
}

TEST_F(RunControlTest, TheCrashSoundEndsAfterItsLengthEvenWithoutAPlayerReport)
{
    chip.load({{0, gotoWord(0x200, "goto 200h")}}); // no code there: a crash
    runToRunning();
    control.animationTimer().tick();
    EXPECT_FALSE(control.soundEndTimer().enabled()); // sound off: a beep, and the crash stands until Stop
    control.stop();

    // The fake desktop needs an output device and the control needs sound marked as available
    // before toggleSound() has an effect.
    desktop.setWaveOutputs(1);
    control.setSoundAvailable(true);
    control.toggleSound();
    runToRunning();
    control.animationTimer().tick();
    ASSERT_TRUE(control.soundEndTimer().enabled());
    EXPECT_EQ(control.soundEndTimer().interval(), RunControl::kCrashSoundMs);
    EXPECT_EQ(control.runState(), RunState::Running);
    // The timer stands in for the player's report: its tick stops the run as soundEnded() does,
    // keeps the caption and switches the timer itself off.
    control.soundEndTimer().tick();
    EXPECT_EQ(control.runState(), RunState::Stopped);
    EXPECT_FALSE(control.soundEndTimer().enabled());
    EXPECT_EQ(control.caption(), "ERROR: No code at Target Address - 200h");
}

TEST_F(RunControlTest, ResetRestartsTheRunAfterASecond)
{
    control.reset(); // stopped: nothing
    EXPECT_TRUE(chip.resets.empty());
    runToRunning();
    // reset() spends its second on the ManualClock, so the wait can be measured without slowing
    // the test.
    const auto before = clock.tickCount();
    control.reset();
    EXPECT_EQ(chip.resets, (std::vector<int>{3}));
    EXPECT_EQ(clock.tickCount() - before, 1000u);
    EXPECT_EQ(control.runState(), RunState::Stopped);
    EXPECT_TRUE(control.timer2().enabled());
    EXPECT_EQ(chip.startUps, 2);
    throughStartUp();
    // The argument given to the chip depends on its state: 3 for a reset while it is awake, 2
    // while it sleeps.
    chip.sleeping = true;
    control.reset();
    EXPECT_EQ(chip.resets, (std::vector<int>{3, 2}));
}

TEST_F(RunControlTest, RunIsIgnoredWithoutAProgramAndRestartsTheStartUpWhenClickedTwice)
{
    chip.load({});
    control.run();
    control.step();
    EXPECT_EQ(chip.startUps, 0);
    chip.load(kivosim::testing::nopLoop());
    control.menus().startupTimers = true;
    control.run();
    // Thirty ticks end halfway through the 60 of the PWRT gauge. The second run() must drop that
    // progress, so the full 110 ticks are needed again.
    for (int i = 0; i < 30; ++i) {
        control.timer2().tick();
    }
    control.run();
    EXPECT_EQ(chip.startUps, 2);
    EXPECT_EQ(control.pwrtCount(), 0);
    EXPECT_EQ(throughStartUp(), 110);
}

TEST_F(RunControlTest, ListWhileRunningPausesAndShowsTheListWindow)
{
    runToRunning();
    // While running, the request only greys the menu item and asks for a pause. The window is
    // shown at the boundary where the run pauses, and the item stays disabled after that.
    control.showList();
    EXPECT_FALSE(control.menus().list);
    EXPECT_EQ(listShown, 0);
    untilPaused();
    EXPECT_EQ(listShown, 1);
    EXPECT_FALSE(control.menus().list);
    control.showList(); // paused: at once
    EXPECT_EQ(listShown, 2);
}

TEST_F(RunControlTest, AWatchdogResetRestartsTheStartUp)
{
    runToRunning();
    chip.watchdogResetDue = true;
    // The watchdog banner takes 51 ticks: one to appear, 49 to stand and a last one that triggers
    // the reset and a new start-up.
    for (int i = 0; i < 51; ++i) {
        control.animationTimer().tick();
    }
    EXPECT_EQ(chip.resets, (std::vector<int>{1}));
    EXPECT_EQ(chip.startUps, 2);
    EXPECT_FALSE(control.player().watchdogBanner());
    EXPECT_TRUE(control.timer2().enabled());
}

TEST_F(RunControlTest, NonVisualRunningWorksInBatchesThatYieldToTheEventLoop)
{
    control.toggleVisual();
    runToRunning();
    EXPECT_FALSE(control.animationTimer().enabled());
    ASSERT_TRUE(control.nonVisualTimer().enabled());
    EXPECT_EQ(chip.watchdogPeriod, 250);
    EXPECT_TRUE(chip.slowClockOnCycles); // at full speed the chip's cycles are
    // The start-up has asked for refreshes too, so the counter is cleared to measure a single
    // batch.
    refreshes = 0;
    control.nonVisualTimer().tick();
    EXPECT_EQ(refreshes, 1); // one refresh per batch, not per instruction
    const int firstBatch = chip.ends;
    EXPECT_GT(firstBatch, 10);
    EXPECT_TRUE(control.nonVisualTimer().enabled()); // the loop goes on at the next turn

    control.pause(); // a button served between batches
    control.nonVisualTimer().tick();
    EXPECT_EQ(control.runState(), RunState::Paused);
    // A paused loop falls back to the slower animation interval, and its ticks execute nothing
    // until run() is called again.
    EXPECT_EQ(control.nonVisualTimer().interval(), StepPlayer::kAnimationIntervalMs);
    const int ends = chip.ends;
    control.nonVisualTimer().tick();
    EXPECT_EQ(chip.ends, ends);
    control.run();
    control.nonVisualTimer().tick();
    EXPECT_GT(chip.ends, ends);
    control.stop();
    EXPECT_FALSE(control.nonVisualTimer().enabled());
}

TEST_F(RunControlTest, SoundSwitchClicksAndFlipsItsCaption)
{
    desktop.setWaveOutputs(1);
    // The caption names what a click would do, so "&On" means that the sound is off. This call is
    // ignored and plays no click, which leaves two sounds for the two real switches below.
    control.toggleSound(); // no device: the item is disabled
    EXPECT_EQ(control.soundCaption(), "&On");
    control.setSoundAvailable(true);
    control.toggleSound();
    EXPECT_EQ(control.soundCaption(), "&Off");
    control.toggleSound();
    EXPECT_EQ(control.soundCaption(), "&On");
    ASSERT_EQ(desktop.sounds().size(), 2u);
    EXPECT_NE(desktop.sounds().back().find("von.wav"), std::string::npos);
}

TEST_F(RunControlTest, TheTutorialLockKeepsTheButtonsStill)
{
    control.menus().tutorialLock = true;
    control.run();
    control.step();
    EXPECT_EQ(chip.startUps, 0);
    // An armed tutorial lets Run through the lock, while Pause, Stop and Reset stay blocked. At
    // step 252 Reset is let through as well.
    control.menus().tutorArmed = 1;
    control.run();
    EXPECT_EQ(chip.startUps, 1);
    throughStartUp();
    control.pause();
    control.stop();
    control.reset();
    EXPECT_EQ(control.runState(), RunState::Running);
    control.menus().tutorStep = 252;
    control.reset();
    EXPECT_EQ(chip.resets, (std::vector<int>{3}));
}

TEST_F(RunControlTest, PauseWhileAsleepLetsTheSleepGoOn)
{
    runToRunning();
    chip.sleeping = true;
    control.pause();
    EXPECT_FALSE(control.flags().pauseRequest);
    EXPECT_EQ(control.caption(), kCaptionRunning);
    EXPECT_TRUE(control.animationTimer().enabled()); // visual: Timer1 keeps the sleep going
    EXPECT_FALSE(control.flags().nonVisualLoop);

    control.stop();
    control.toggleVisual();
    runToRunning();
    chip.sleeping = true;
    // In this mode the state remains Running although the loop's timer is off after the next tick;
    // with the picture on, the animation timer goes on ticking instead.
    control.pause(); // without the picture the loop ends and the run stands still
    control.nonVisualTimer().tick();
    EXPECT_FALSE(control.nonVisualTimer().enabled());
    EXPECT_EQ(control.runState(), RunState::Running);
}

TEST_F(RunControlTest, ContentsOpenOnlyWhileStopped)
{
    // Contents are refused during a run: neither a document nor the help system may open.
    runToRunning();
    control.showContents();
    EXPECT_TRUE(desktop.documents().empty());
    EXPECT_FALSE(platform::HelpSystem::instance().isOpen());
}

TEST_F(RunControlTest, ABreakpointInTheNonVisualLoopPausesAndTheLoopIdles)
{
    chip.words[2].breakpoint = true;
    control.toggleVisual();
    runToRunning();
    control.nonVisualTimer().tick();
    EXPECT_EQ(control.caption(), kCaptionBreakPoint);
    EXPECT_EQ(control.runState(), RunState::Paused);
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(chip.pc(), 2);
    EXPECT_EQ(control.nonVisualTimer().interval(), StepPlayer::kAnimationIntervalMs);
    control.run(); // executes the word under the breakpoint without stopping again
    control.nonVisualTimer().tick();
    EXPECT_EQ(control.runState(), RunState::Paused); // the next round of the loop meets it again
    EXPECT_EQ(listShown, 2);
    // A resumed run that stopped on the same word at once would also show the list twice, so the
    // count of ended instructions proves that the loop really went round.
    EXPECT_GT(chip.ends, 3);
}
