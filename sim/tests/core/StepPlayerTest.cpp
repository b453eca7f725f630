/*
 * Tests StepPlayer, which plays each instruction as a script of numbered steps, one tick at a
 * time. With the picture on, a step moves a sprite along a path over many ticks; without it a path
 * takes one round, yet the chip ends up with the same values. Pauses, breakpoints, edits,
 * interrupts and the watchdog are looked at between instructions. The player shares its RunFlags
 * with the test and reports outward through hooks, which are counted here. After a test moves the
 * program counter by hand, startUp() must be called to begin afresh.
 */
#include "AnimationFakeChip.h"

#include "platform/testing/FakeDesktop.h"
#include "sim/core/StepPlayer.h"

#include <gtest/gtest.h>

using namespace kivosim;
using kivosim::testing::FakeChip;
using kivosim::testing::FakeWord;

namespace {

// Builds a fake program word. The row is the file address plus one, so 20h is given as 0x21. The
// result is supplied by the test, not computed from the operands: "addlw 3" comes with its answer
// 8.
FakeWord word(int kind, const char* text, int row = 1, bool toFile = false, int result = 0)
{
    FakeWord w;
    w.kind = kind;
    w.text = text;
    w.operandRow = row;
    w.toFile = toFile;
    w.result = result;
    return w;
}

// Runs a StepPlayer without a RunControl around it, so a hook call such as stopAll is only counted
// and does not change the run state.
class StepPlayerTest : public ::testing::Test {
protected:
    StepPlayerTest() : player(chip, flags)
    {
        // The player does nothing while paused, and no run control sets the state here, so the
        // fixture has to start it as running.
        flags.runState = RunState::Running;
        player.setHooks({[this] { ++stopAlls; },
                         [this] { ++watchdogResets; },
                         [this] { ++timer2Stops; },
                         [this] { ++listShown; },
                         [this] { ++editsOpened; },
                         {}});
    }

    // Ticks until the current instruction has ended; returns the ticks taken.
    int untilDone(int limit = 2000)
    {
        // Ticks before it tests, because the previous instruction may still be marked as done when
        // this is called; testing first would then return without playing anything. The limit ends
        // the loop for instructions that never finish, such as a crash.
        int ticks = 0;
        do {
            player.tick();
            ++ticks;
        } while (!player.instructionDone() && ticks < limit);
        return ticks;
    }

    // The player is constructed from chip and flags, so both have to be declared before it.
    platform::testing::FakeDesktop desktop;
    FakeChip chip;
    RunFlags flags;
    StepPlayer player;
    int stopAlls = 0;
    int watchdogResets = 0;
    int timer2Stops = 0;
    int listShown = 0;
    int editsOpened = 0;
};

} // namespace

TEST_F(StepPlayerTest, ANopShowsForThirtyTicks)
{
    flags.visual = false; // without the picture the thirty ticks are loop rounds
    chip.load({{0, word(kindcode::kNop, "nop")}, {1, word(kindcode::kNop, "nop")}});
    EXPECT_EQ(untilDone(), 32);
    flags.visual = true;
    // The first run left the counter at address 1; moving it back and calling startUp() lets the
    // same nop be played again.
    chip.programCounter = 0;
    player.startUp();
    EXPECT_EQ(untilDone(), 32); // start, 30 ticks of delay, the end step
    EXPECT_EQ(chip.pc(), 1);
    EXPECT_EQ(player.display().code.text, "0000  nop");
    EXPECT_EQ(player.display().pc, "0000");
    EXPECT_EQ(player.display().aluIns, "-");
}

TEST_F(StepPlayerTest, NonVisualRunsOneStepPerRound)
{
    flags.visual = false;
    chip.load({{0, word(kindcode::kMovwf, "movwf 20h", 0x21, true)}, {1, word(kindcode::kNop, "nop")}});
    chip.regs.setValue(Row::W, 0x5A);
    // MOVWF 20h plays 57 36 59 72 9 53 56, each path taking one round: the start plus seven rounds.
    FakeWord& w = chip.words[0];
    // The fake word supplies what gets written, so it has to match the value placed in W.
    w.result = 0x5A;
    EXPECT_EQ(untilDone(), 8);
    EXPECT_EQ(chip.regs.value(0x21), 0x5A);
    EXPECT_TRUE(chip.definedMarks.ValueDefined(chip.regs, 0x21));
    // The panel shows decimal by default: 5Ah is 5 * 16 + 10 = 90.
    EXPECT_EQ(player.display().ramData.text, "90");
    EXPECT_EQ(player.display().backgroundSerial, 0u); // nothing is drawn without the picture
}

TEST_F(StepPlayerTest, VisualPathsWalkTheSpriteToEachTarget)
{
    chip.load({{0, word(kindcode::kMovwf, "movwf 20h", 0x21, true, 7)}, {1, word(kindcode::kNop, "nop")}});
    player.tick(); // the handler starts ProgToRAM
    EXPECT_EQ(player.motion().routeCode(), 33);
    EXPECT_EQ(player.motion().x(), 82);
    EXPECT_EQ(player.motion().y(), 145);
    // One tick moves the sprite by 6: y goes from 145 to 151.
    player.tick();
    EXPECT_EQ(player.motion().y(), 151);
    // The same instruction takes 8 rounds without the picture. Here each path is walked, so it
    // must take far longer while writing the same register.
    const int ticks = untilDone();
    EXPECT_GT(ticks, 30);
    EXPECT_EQ(chip.regs.value(0x21), 7);
    EXPECT_EQ(player.motion().routeCode(), 9); // WriteRAMdata was the last path
    EXPECT_EQ(player.motion().x(), 275);
}

TEST_F(StepPlayerTest, ASkipShowsTheForcedNop)
{
    for (bool visual : {true, false}) {
        SCOPED_TRACE(visual);
        flags.visual = visual;
        FakeWord test = word(kindcode::kBtfsc, "btfsc 20h,0", 0x21);
        test.skips = true;
        chip.load({{0, test}, {1, word(kindcode::kNop, "nop")}, {2, word(kindcode::kNop, "nop")}});
        chip.programCounter = 0;
        // The first pass leaves the note at 3, so it goes back to 0 to make both passes start
        // alike.
        player.setSkipNote(0);
        player.startUp();
        untilDone();
        // The counter steps over the word at 1. The skipped word costs an extra cycle, shown as
        // "+1", and is displayed for 40 ticks with the picture or 5 without.
        EXPECT_EQ(chip.pc(), 2);
        EXPECT_EQ(player.delayTicks(), visual ? 40 : 5);
        EXPECT_EQ(player.display().cycles, "+1");
        EXPECT_EQ(player.display().code.text, "Skip test = True - Execute forced NOP");
        EXPECT_EQ(player.display().code.textColour, PanelColour::Black);
        player.setSkipNote(3);
        // Runs one tick more than the delay, 41 or 6 in all: the delay has to run out before the
        // next tick can show the instruction at address 2.
        for (int i = 0; i <= (visual ? 40 : 5); ++i) {
            player.tick();
        }
        EXPECT_EQ(player.display().code.text, "0002  nop");
    }
}

TEST_F(StepPlayerTest, BreakpointPausesBeforeTheInstructionAndRunResumesIt)
{
    FakeWord stopHere = word(kindcode::kNop, "nop");
    stopHere.breakpoint = true;
    chip.load({{0, stopHere}, {1, word(kindcode::kNop, "nop")}});
    player.tick();
    EXPECT_EQ(flags.caption, kCaptionBreakPoint);
    EXPECT_EQ(flags.runState, RunState::Paused);
    EXPECT_EQ(listShown, 1);
    EXPECT_EQ(timer2Stops, 1);
    EXPECT_EQ(chip.ends, 0);
    for (int i = 0; i < 5; ++i) {
        player.tick(); // paused: nothing moves
    }
    EXPECT_EQ(player.display().pc, "0000");
    // The panel still has its initial text, which shows that the pause came before the marked
    // instruction was even displayed.
    EXPECT_EQ(player.display().code.text, "Code space vacant.");
    // Setting the state by hand does the work of Run. The word is executed this time, and the
    // unchanged list count shows that its breakpoint did not stop the run twice.
    flags.runState = RunState::Running;
    untilDone();
    EXPECT_EQ(chip.ends, 1);
    EXPECT_EQ(chip.pc(), 1);
    EXPECT_EQ(listShown, 1);
}

TEST_F(StepPlayerTest, APauseRequestHappensAtTheNextBoundary)
{
    chip.load(kivosim::testing::nopLoop());
    // Starts the instruction first, so that the request arrives in the middle of it. The nop must
    // still finish as Running; only the tick after it pauses and clears both requests.
    player.tick();
    flags.pauseRequest = true;
    flags.listRequest = true;
    untilDone();
    EXPECT_EQ(flags.runState, RunState::Running);
    player.tick();
    EXPECT_EQ(flags.runState, RunState::Paused);
    EXPECT_EQ(flags.caption, kCaptionPaused);
    EXPECT_FALSE(flags.pauseRequest);
    EXPECT_FALSE(flags.listRequest);
    EXPECT_EQ(listShown, 1);
    EXPECT_FALSE(player.display().statusLine);
}

TEST_F(StepPlayerTest, ASingleStepRunsOneInstructionThenPauses)
{
    chip.load(kivosim::testing::nopLoop());
    flags.singleStep = true;
    untilDone();
    // At the end of the instruction the single step turns into an ordinary pause request, which
    // the next tick carries out.
    EXPECT_TRUE(flags.pauseRequest);
    EXPECT_FALSE(flags.singleStep);
    player.tick();
    EXPECT_EQ(flags.runState, RunState::Paused);
    EXPECT_EQ(chip.ends, 1);
}

TEST_F(StepPlayerTest, AJumpToNowhereCrashesAndStandsStill)
{
    FakeWord jump = word(kindcode::kGoto, "goto 300h");
    jump.target = 0x300;
    chip.load({{0, jump}});
    player.tick();
    EXPECT_EQ(flags.caption, "ERROR: No code at Target Address - 300h");
    EXPECT_TRUE(flags.crashMark);
    // The crash replaces the script of the goto with its own three steps.
    EXPECT_EQ(player.script().steps(), (std::vector<int>{74, 75, 76}));
    EXPECT_EQ(player.motion().routeCode(), kRouteCrash);
    EXPECT_EQ(desktop.beeps().size(), 1u); // sound off: a warning beep
    // However long it is ticked, a visible crash neither finishes the instruction nor calls the
    // stopAll hook. Ending the run is left to the run control.
    for (int i = 0; i < 300; ++i) {
        player.tick();
    }
    EXPECT_EQ(player.display().aluIns, "ouch");
    EXPECT_FALSE(player.instructionDone());
    EXPECT_EQ(stopAlls, 0);
    EXPECT_EQ(chip.ends, 0);
}

TEST_F(StepPlayerTest, ACrashWithoutAnimationStopsTheRun)
{
    flags.visual = false;
    chip.load({{0, word(kindcode::kNop, "nop")}}); // the PC runs off into vacant words
    // A nop takes 32 rounds, so 40 are enough to finish it and meet the vacant word at address 1.
    untilDone(40);
    EXPECT_EQ(stopAlls, 1);
    EXPECT_EQ(flags.caption, "ERROR: No code at Target Address - 01h");
}

TEST_F(StepPlayerTest, StackFaultsStopTheRunWithTheirMessage)
{
    FakeWord call = word(kindcode::kCall, "call 0");
    call.target = 0;
    chip.load({{0, call}});
    flags.visual = false;
    // Eight entries fill the PIC's hardware stack, so the call has no room for its return address.
    chip.stack.assign(8, 1);
    untilDone(10);
    EXPECT_EQ(stopAlls, 1);
    EXPECT_EQ(desktop.lastMessage(), "Stack Overflow.");
    EXPECT_EQ(desktop.messages().back().type, platform::MessageType::Error);

    chip.load({{0, word(kindcode::kReturn, "return")}});
    chip.stack.clear();
    chip.programCounter = 0;
    player.startUp();
    player.tick();
    // The count carries on from the overflow above: one stop for each fault.
    EXPECT_EQ(stopAlls, 2);
    EXPECT_EQ(desktop.lastMessage(), "Stack Underflow.");
}

TEST_F(StepPlayerTest, AnInterruptTakesTheInstructionsPlace)
{
    flags.visual = false;
    // The interrupt vector is address 4, so it needs a word there; without one the interrupt ends
    // in a crash, as a later test shows.
    chip.load({{0, word(kindcode::kNop, "nop")}, {4, word(kindcode::kNop, "nop")}});
    chip.interruptDue = 36;
    player.tick();
    EXPECT_EQ(player.display().code.text, "RTCC OVERFLOW INTERRUPT");
    EXPECT_TRUE(player.display().code.centred);
    EXPECT_EQ(player.display().code.background, PanelColour::Red);
    EXPECT_EQ(player.display().cycles, "2");
    EXPECT_EQ(player.script().firstPath, 0);
    // The interrupt plays a script of its own in place of the nop at 0, and its instruction ends
    // with the counter at the vector.
    EXPECT_EQ(player.script().steps(), (std::vector<int>{63, 61, 56}));
    untilDone();
    EXPECT_EQ(chip.pc(), 4);
    EXPECT_EQ(player.display().pc, "0004");
}

TEST_F(StepPlayerTest, SleepWaitsForAWakeUpBeforeItEnds)
{
    chip.load({{0, word(kindcode::kSleep, "sleep", 1, false, 0x10)}, {1, word(kindcode::kNop, "nop")}});
    player.tick();
    EXPECT_EQ(player.stepIndex(), 1); // 67 played at once
    EXPECT_EQ(player.delayTicks(), 20);
    // The supplied 10h reaches STATUS already on the first tick: after a sleep the TO bit is set
    // and PD is clear.
    EXPECT_EQ(chip.regs.value(Row::STATUS), 0x10);
    for (int i = 0; i < 22; ++i) {
        player.tick();
    }
    EXPECT_TRUE(chip.asleep());
    EXPECT_EQ(flags.caption, kCaptionAsleep);
    EXPECT_TRUE(player.display().nightcap);
    EXPECT_EQ(player.display().aluIns, "Zzz");
    // Sleep holds the script open: without a wake-up, further ticks never end the instruction.
    for (int i = 0; i < 50; ++i) {
        player.tick();
    }
    EXPECT_EQ(chip.ends, 0);
    chip.wakeOnNextTick = WakeSource::Watchdog;
    // Waking takes two ticks: the first takes off the nightcap and restores the caption, the
    // second ends the sleep instruction and moves the counter on.
    player.tick();
    EXPECT_EQ(flags.caption, kCaptionRunning);
    EXPECT_FALSE(player.display().nightcap);
    player.tick();
    EXPECT_EQ(chip.ends, 1);
    EXPECT_EQ(chip.pc(), 1);
}

TEST_F(StepPlayerTest, AnEepromReadCompletesAfterThirtyTicks)
{
    flags.visual = false;
    chip.load({{0, word(kindcode::kBsf, "bsf EECON1,RD", Row::EECON1, true, 1)}, {1, word(kindcode::kNop, "nop")}});
    chip.readStarts = true;
    // 57 70 59 72 71 51: the read starts at the sixth step.
    for (int i = 0; i < 7; ++i) {
        player.tick();
    }
    EXPECT_TRUE(player.display().eedataReading);
    EXPECT_EQ(player.delayTicks(), 30);
    // The script waits out the delay of 30 before the read is completed and the EEDATA mark goes
    // away.
    for (int i = 0; i < 30; ++i) {
        player.tick();
    }
    EXPECT_EQ(chip.eepromReadsFinished, 1);
    EXPECT_FALSE(player.display().eedataReading);
    untilDone();
    EXPECT_EQ(chip.pc(), 1);
}

TEST_F(StepPlayerTest, TheWatchdogBannerRunsOutIntoAReset)
{
    chip.load(kivosim::testing::nopLoop());
    chip.watchdogResetDue = true;
    player.tick();
    EXPECT_EQ(player.display().code.text, "        WDT RESET");
    EXPECT_EQ(player.display().code.background, PanelColour::Yellow);
    EXPECT_EQ(timer2Stops, 1);
    // With the tick that showed the banner this makes 50; the reset comes only on the 51st.
    for (int i = 0; i < 49; ++i) {
        player.tick();
    }
    EXPECT_EQ(watchdogResets, 0);
    player.tick();
    EXPECT_EQ(watchdogResets, 1);
}

TEST_F(StepPlayerTest, TheCalculatorHoldsTheAnimationForTwentyOnePhases)
{
    flags.alu = true;
    chip.load({{0, word(kindcode::kAddlw, "addlw 3", 1, false, 8)}, {1, word(kindcode::kNop, "nop")}});
    // Nothing else starts this timer here, and it has to be on for the test to see the calculator
    // switch it off and on again.
    player.animationTimer().setEnabled(true);
    player.tick(); // ProgToALU
    while (!player.display().calculator.visible) {
        player.tick();
    }
    EXPECT_FALSE(player.animationTimer().enabled());
    EXPECT_TRUE(player.calculatorTimer().enabled());
    EXPECT_EQ(player.display().calculator.top, "1");
    EXPECT_EQ(player.display().calculator.function, "ADD");
    // The answer appears in the 20th phase. The 21st hides the calculator and hands control back
    // to the animation timer.
    for (int phase = 0; phase < 20; ++phase) {
        player.calculatorTick();
    }
    EXPECT_TRUE(player.display().calculator.answerVisible);
    EXPECT_EQ(player.display().calculator.answer, "8");
    EXPECT_EQ(player.display().calculator.picture, 7);
    player.calculatorTick();
    EXPECT_FALSE(player.display().calculator.visible);
    EXPECT_TRUE(player.animationTimer().enabled());

    flags.visual = false; // without the picture, no calculator and no wait
    chip.programCounter = 0;
    player.startUp();
    untilDone();
    EXPECT_FALSE(player.display().calculator.visible);
}

TEST_F(StepPlayerTest, AnEditAskedForWhileRunningOpensAtTheBoundary)
{
    chip.load(kivosim::testing::nopLoop());
    flags.editRequest = true;
    player.animationTimer().setEnabled(true);
    // The edit opens before the next instruction starts, so no instruction ends, and the animation
    // timer is off while the edit is open.
    player.tick();
    EXPECT_EQ(editsOpened, 1);
    EXPECT_FALSE(flags.editRequest);
    EXPECT_FALSE(player.animationTimer().enabled());
    EXPECT_EQ(chip.ends, 0);
}

TEST_F(StepPlayerTest, StoppingShowsTheFirstLineAgainUnlessItCrashed)
{
    chip.load({{0, word(kindcode::kNop, "nop")}});
    player.tick();
    player.stopped();
    EXPECT_EQ(player.display().code.text, "0000  nop");
    EXPECT_EQ(player.display().cycles, "0");
    flags.crashMark = true;
    player.startUp();
    player.tick();
    player.stopped();
    EXPECT_EQ(player.display().code.text, "0000  nop");
    // With no word at address 0 there is no first line to show, so the panel falls back to its
    // vacant text.
    chip.load({});
    flags.crashMark = false;
    player.stopped();
    EXPECT_EQ(player.display().code.text, "Code space vacant.");
}

TEST_F(StepPlayerTest, AnInterruptVectorWithoutCodeCrashes)
{
    chip.load({{0, word(kindcode::kNop, "nop")}});
    chip.interruptDue = 9;
    player.tick();
    EXPECT_EQ(flags.caption, "ERROR: No code at Target Address - 04h");
    EXPECT_TRUE(flags.crashMark);
    EXPECT_EQ(player.script().steps(), (std::vector<int>{74, 75, 76}));
    // The panel keeps the name of the interrupt although its script was replaced by the crash, so
    // the user can see what led there.
    EXPECT_EQ(player.display().code.text, "PORT B CHANGE INTERRUPT");
}

TEST_F(StepPlayerTest, EveryEffectStepOfEveryScriptPlaysToTheEnd)
{
    // Each kind on a plain register, a special one and through FSR, played without the picture.
    flags.visual = false;
    const int rows[] = {0x21, Row::STATUS, Row::PCLATH, Row::TRISB, Row::OPTION, Row::EECON1, Row::PORTA, Row::FSR};
    for (int kind = 0; kind < kindcode::kTris; ++kind) {
        for (int operandRow : rows) {
            SCOPED_TRACE(::testing::Message() << kindScript(kind).handler << " row " << operandRow);
            FakeWord w = word(kind, "x", operandRow, true, 0x12);
            // Jumps and calls land on the nop at address 1; a target without code would crash and
            // never finish.
            w.target = 1;
            chip.load({{0, w}, {1, word(kindcode::kNop, "nop")}});
            chip.programCounter = 0;
            // One entry serves both directions: returns have an address to pop, which holds code,
            // and calls still have room to push.
            chip.stack.assign(1, 1);
            chip.sleeping = false;
            // Without a wake-up at hand, the sleep instruction would run into the limit of rounds.
            chip.wakeOnNextTick = WakeSource::Watchdog;
            chip.ends = 0;
            player.startUp();
            ASSERT_LT(untilDone(200), 200);
            EXPECT_EQ(chip.ends, 1);
            // Reaching the count proves that the whole script was played and no step was left out
            // at the end.
            EXPECT_EQ(player.stepIndex(), player.script().count);
        }
    }
    EXPECT_EQ(stopAlls, 0);
}
