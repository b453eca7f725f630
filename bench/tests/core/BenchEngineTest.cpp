#include "bench/core/Bench.h"
#include "bench/core/RunControl.h"
#include "bench/tests/core/BenchPrograms.h"
#include "platform/core/Random.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace kivobench;
using kivobench::testing::loadWords;

namespace {

// Runs until a stop or the instruction count.
BenchEngine::Step runSteps(BenchEngine& engine, int count)
{
    BenchEngine::Step step = BenchEngine::Step::Ran;
    for (int i = 0; i < count && step == BenchEngine::Step::Ran; ++i) {
        step = engine.step();
    }
    return step;
}

TEST(BenchEngine, FaultsStopTheRunWithKivoBenchsTexts)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> words;
        std::vector<std::pair<int, std::uint16_t>> placed;
        int steps;
        std::string message;
    };
    const Case cases[] = {
        {"a jump past the program memory", {0x2D00}, {}, 2, "ROM Address Overflow."},
        {"running off the last word", {0x2BFF}, {{0x3FF, 0x0000}}, 3, "ROM Address Overflow."},
        // Every way to 0400h, the word after the last, stops the same way rather than wrapping to 0000h.
        {"a GOTO to 0400h", {0x2C00}, {}, 2, "ROM Address Overflow."},
        {"a PCL write with PCLATH 4", {0x3004, 0x008A, 0x0182}, {}, 4, "ROM Address Overflow."},
        {"a return to 0400h", {0x2BFF}, {{0x3FE, 0x0008}, {0x3FF, 0x23FE}}, 4, "ROM Address Overflow."},
        {"a skip over the last word", {0x2BFE}, {{0x3FE, 0x1A83}, {0x3FF, 0x0000}}, 3, "ROM Address Overflow."},
        {"a jump to an empty word", {0x2805}, {}, 2, "Code location 0005h is invalid."},
        {"a call too many", {0x2000}, {}, 9, "Stack Overflow."},
        {"a return with nothing on the stack", {0x0000, 0x0008}, {}, 2, "Stack Underflow from code line:  2"},
    };
    for (const Case& c : cases) {
        for (const bool batches : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.name << (batches ? ", in batches" : ", step by step"));
            platform::testing::FakeDesktop desktop;
            BenchEngine engine;
            ASSERT_TRUE(loadWords(engine, c.words, c.placed));
            engine.powerOn(true, false);
            EXPECT_EQ(batches ? engine.run(1000) : runSteps(engine, c.steps), BenchEngine::Step::Stopped);
            EXPECT_EQ(desktop.lastMessage(), c.message);
        }
    }
}

TEST(BenchEngine, PowerOnCountsCyclesAndTimerTicksFromZero)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    // A first program runs on for a while: nop; goto 0000h.
    ASSERT_TRUE(loadWords(engine, {0x0000, 0x2800}));
    engine.powerOn(true, false);
    ASSERT_EQ(engine.run(1000050), BenchEngine::Step::Ran);
    // Then an EEPROM write: EEADR = 1, EEDATA = 5Ah, the sequence, then wait.
    ASSERT_TRUE(loadWords(engine, {0x3001, 0x0089, 0x305A, 0x0088, 0x1683, 0x1508, 0x3055, 0x0089, 0x30AA, 0x0089,
                                   0x1488, 0x1283, 0x280C, 0x280D}));
    engine.powerOn(true, false);
    EXPECT_EQ(engine.chip().cycles(), 0u);
    EXPECT_EQ(engine.instructions(), 0u);
    runSteps(engine, 12);
    ASSERT_TRUE(engine.chip().eepromWriting());
    // The timer ticks every 100 cycles from the power-on: the write's 100th tick comes at cycle 10000.
    ASSERT_EQ(engine.run(9998), BenchEngine::Step::Ran);
    EXPECT_TRUE(engine.chip().eepromWriting());
    ASSERT_EQ(engine.run(10000), BenchEngine::Step::Ran);
    EXPECT_FALSE(engine.chip().eepromWriting());
    EXPECT_EQ(engine.chip().eeprom()[1], 0x5A);
}

TEST(BenchEngine, APartsTimerThatChangesAPinIsSeenWithoutAPortWrite)
{
    enum class Part { Converter, Stepper };
    for (const Part kind : {Part::Converter, Part::Stepper}) {
        for (const bool batches : {false, true}) {
            SCOPED_TRACE(::testing::Message() << (kind == Part::Converter ? "converter" : "stepper")
                                              << (batches ? ", in batches" : ", step by step"));
            platform::testing::FakeDesktop desktop;
            BenchEngine engine;
            Circuit& circuit = engine.board().circuit;
            const int pic = circuit.addPart(PartKind::Processor, 7, 49);
            const int part =
                circuit.addPart(kind == Part::Converter ? PartKind::Converter : PartKind::Stepper, 200, 60);
            // clrf PORTB, then RB0 to RB3 outputs
            std::vector<std::uint16_t> words{0x0186, 0x1683, 0x30F0, 0x0086, 0x1283};
            if (kind == Part::Converter) {
                circuit.addWire(pic, 6, part, 3);  // RB0: /CS
                circuit.addWire(pic, 7, part, 2);  // RB1: Clk
                circuit.addWire(part, 1, pic, 10); // DOut on RB4
                // /CS high, then low: a conversion; then wait in btfss PORTB,4 / goto for its end.
                words.insert(words.end(), {0x1406, 0x1006, 0x1E06, 0x2807, 0x2809});
            } else {
                for (int coil = 1; coil <= 4; ++coil) {
                    circuit.addWire(pic, 5 + coil, part, coil); // RB0 to RB3
                }
                // Coils 3 (a move: the motor settles for the step delay), then 2 while it settles, then goto $.
                words.insert(words.end(), {0x3003, 0x0086, 0x3002, 0x0086, 0x2809});
            }
            ASSERT_TRUE(loadWords(engine, words));
            engine.powerOn(true, false);
            ASSERT_TRUE(engine.netlist().SetUpSchematicData()) << desktop.lastMessage();
            if (batches) {
                ASSERT_EQ(engine.run(20000), BenchEngine::Step::Ran);
            } else {
                ASSERT_EQ(runSteps(engine, 15000), BenchEngine::Step::Ran);
            }
            const TComponentData& model = circuit.component(part);
            if (kind == Part::Converter) {
                EXPECT_EQ(engine.chip().pc(), 9); // the end of conversion ended the wait
            } else {
                // Settled, the motor reads its coils again and turns to 2 (pointing right).
                EXPECT_EQ(model.State[1], model.Left + 82);
                EXPECT_EQ(model.State[2], model.Top + 28);
            }
        }
    }
}

TEST(BenchEngine, AProgramThatNeverWritesAPortStillReadsTheBoard)
{
    for (const bool batches : {false, true}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << (batches ? ", in batches" : ", step by step"));
            platform::testing::FakeDesktop desktop;
            BenchEngine engine;
            Circuit& circuit = engine.board().circuit;
            const int pic = circuit.addPart(PartKind::Processor, 7, 49);
            circuit.addWire(pic, 5, circuit.addPart(PartKind::PullDown, 200, 100), 1); // RA4 held low
            circuit.addWire(pic, 1, circuit.addPart(PartKind::PullUp, 250, 100), 1);   // RA0 held high
            // nop (the first instruction's end takes the pins from the board); movf PORTA,W; movwf 20h; goto $
            ASSERT_TRUE(loadWords(engine, {0x0000, 0x0805, 0x00A0, 0x2803}));
            platform::Random::program().setFixedSeed(seed); // the power-on pins at random
            engine.powerOn(true, false);
            ASSERT_TRUE(engine.netlist().SetUpSchematicData()) << desktop.lastMessage();
            ASSERT_EQ(batches ? engine.run(100) : runSteps(engine, 4), BenchEngine::Step::Ran);
            EXPECT_EQ(engine.chip().registers().value(kivosim::Row::ofAddress(0x20)) & 0x11, 0x01);
        }
    }
}

TEST(BenchEngine, EepromAddressesFoldIntoTheSixtyFourBytes)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    // EEADR = 41h, then the write sequence with EEDATA = 5Ah, then wait.
    ASSERT_TRUE(loadWords(engine, {0x3041, 0x0089, 0x305A, 0x0088, 0x1683, 0x1508, 0x3055, 0x0089, 0x30AA, 0x0089,
                                   0x1488, 0x1283, 0x280C, 0x280D}));
    engine.powerOn(true, false);
    runSteps(engine, 12);
    ASSERT_TRUE(engine.chip().eepromWriting());
    const std::uint64_t started = engine.chip().cycles();
    while (engine.chip().eepromWriting() && engine.chip().cycles() < started + 20000) {
        engine.step();
    }
    EXPECT_EQ(engine.chip().eeprom()[1], 0x5A);
    EXPECT_NEAR(static_cast<double>(engine.chip().cycles() - started), 10000.0, 200.0);
}

TEST(BenchEngine, AnInterruptAfterATakenSkipReturnsPastTheSkippedWord)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    ASSERT_TRUE(loadWords(engine, {
                                      0x2805, // goto 0005h
                                      0x0000, 0x0000, 0x0000,
                                      0x2804, // 0004h: goto 0004h
                                      0x3090, // movlw 90h: GIE, INTE
                                      0x008B, // movwf INTCON
                                      0x148B, // bsf INTCON,INTF
                                      0x1A83, // btfsc STATUS,RP0: taken
                                      0x0000, // skipped
                                      0x0000, // 000Ah: where the program goes on
                                  }));
    engine.powerOn(true, false);
    runSteps(engine, 6);
    EXPECT_EQ(engine.chip().pc(), 4);
    ASSERT_EQ(engine.chip().stack().depth(), 1);
    EXPECT_EQ(engine.chip().stack().entry(0), 0x0A);
}

TEST(BenchEngine, AWatchdogTimeOutRestartsTheProgram)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    // The prescaler to timer 0 (OPTION = 0), so the watchdog times out without its postscaler.
    ASSERT_TRUE(loadWords(engine, {0x1683, 0x0181, 0x1283, 0x2803}));
    engine.powerOn(true, true);
    runSteps(engine, 3);
    bool restarted = false;
    for (int i = 0; i < 100000 && !restarted; ++i) {
        engine.step();
        restarted = engine.chip().pc() == 0;
    }
    EXPECT_TRUE(restarted);
    EXPECT_EQ(engine.chip().registers().value(kivosim::Row::STATUS) & 0x18, 0x08); // TO = 0, PD = 1
    EXPECT_LT(engine.chip().cycles(), 40000u); // within the chip's longest period at 1 us a cycle
}

// A second run counts its watchdog from its own start: the core's cycles go on from the first run, and their ticks
// are not owed to the new one.
TEST(BenchEngine, ASecondRunsWatchdogCountsFromItsOwnStart)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    ASSERT_TRUE(loadWords(engine, {0x0000, 0x2800})); // nop; goto 0
    engine.powerOn(true, false);
    runSteps(engine, 200000); // 300,000 cycles
    engine.powerOn(true, true);
    runSteps(engine, 2); // 3 cycles: no tick yet
    EXPECT_EQ(engine.chip().WdtCount(), 0);
}

TEST(BenchEngine, AProgramDrivesAnLedAndAGateAndReadsASwitch)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    Breadboard& board = engine.board();
    Circuit& circuit = board.circuit;
    const int pic = circuit.addPart(PartKind::Processor, 0, 0);
    const int led = circuit.addPart(PartKind::Led, 140, 280);
    const int pullDown = circuit.addPart(PartKind::PullDown, 140, 330);
    const int inverter = circuit.addPart(PartKind::Inverter, 160, 180);
    const int button = circuit.addPart(PartKind::PushButton, 160, 380);
    const int ground = circuit.addPart(PartKind::Ground, 200, 380);
    circuit.addWire(pic, 6, led, 1);       // RB0 to the LED's anode
    circuit.addWire(led, 2, pullDown, 1);  // cathode pulled down
    circuit.addWire(pic, 7, inverter, 1);  // RB1 into the inverter
    circuit.addWire(inverter, 2, pic, 1);  // its output on RA0
    circuit.addWire(pic, 13, button, 1);   // RB7 on the button
    circuit.addWire(button, 2, ground, 1); // the button's other side to Ground
    ASSERT_TRUE(loadWords(engine, {
                                      0x0186, // clrf PORTB
                                      0x1683, // bsf STATUS,RP0
                                      0x30FC, // movlw FCh: RB0, RB1 outputs
                                      0x0086, // movwf TRISB
                                      0x1381, // bcf OPTION_REG,7: port B pull-ups on
                                      0x1283, // bcf STATUS,RP0
                                      0x1406, // bsf PORTB,0
                                      0x1486, // bsf PORTB,1
                                      0x0805, // movf PORTA,W
                                      0x00A0, // movwf 20h
                                      0x0806, // movf PORTB,W
                                      0x00A1, // movwf 21h
                                      0x280A, // goto 000Ah
                                  }));
    engine.powerOn(true, false);
    ASSERT_TRUE(engine.netlist().SetUpSchematicData()) << desktop.lastMessage();
    const auto& regs = engine.chip().registers();

    ASSERT_EQ(runSteps(engine, 6), BenchEngine::Step::Ran);
    EXPECT_EQ(circuit.component(led).State[0], kLedOff);
    EXPECT_EQ(regs.PortBPins & 0x80, 0x80);                 // the pull-up holds RB7 high
    ASSERT_EQ(runSteps(engine, 1), BenchEngine::Step::Ran); // bsf PORTB,0
    EXPECT_EQ(circuit.component(led).State[0], kLedLit);
    ASSERT_EQ(runSteps(engine, 1), BenchEngine::Step::Ran); // bsf PORTB,1
    EXPECT_EQ(wordLevel(circuit.component(inverter).State[0]), NodeLevel::DrivenLow);
    EXPECT_EQ(regs.PortAPins & 0x01, 0);
    ASSERT_EQ(runSteps(engine, 4), BenchEngine::Step::Ran);
    EXPECT_EQ(regs.value(kivosim::Row::ofAddress(0x20)) & 0x01, 0);
    EXPECT_EQ(regs.value(kivosim::Row::ofAddress(0x21)) & 0x83, 0x83);

    circuit.component(button).State[0] = 1; // pressed
    circuit.component(button).State[1] = 1;
    ASSERT_TRUE(engine.solveNow());
    EXPECT_EQ(regs.PortBPins & 0x80, 0);
    engine.chip().setPc(10);
    ASSERT_EQ(runSteps(engine, 2), BenchEngine::Step::Ran);
    EXPECT_EQ(regs.PortBPins & 0x80, 0);
    EXPECT_EQ(regs.value(kivosim::Row::ofAddress(0x21)) & 0x80, 0);
}

TEST(BenchEngine, AnOutputAgainstFiveVoltStopsAfterTheDirectionWrite)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    Circuit& circuit = engine.board().circuit;
    const int pic = circuit.addPart(PartKind::Processor, 0, 0);
    circuit.addWire(pic, 6, circuit.addPart(PartKind::FiveVolt, 140, 250), 1);
    ASSERT_TRUE(loadWords(engine, {0x0186, 0x1683, 0x0186, 0x2803})); // clrf PORTB; clrf TRISB
    engine.powerOn(true, false);
    ASSERT_TRUE(engine.netlist().SetUpSchematicData());
    EXPECT_EQ(runSteps(engine, 2), BenchEngine::Step::Ran);
    EXPECT_EQ(engine.step(), BenchEngine::Step::Stopped);
    EXPECT_EQ(desktop.lastMessage(), "Some PIC pins are trying to drive each other or a power source.");
    EXPECT_TRUE(desktop.sounds().empty()); // no sound device
}

TEST(BenchEngine, AShortIsHeardWhenASoundDeviceExists)
{
    platform::testing::FakeDesktop desktop;
    desktop.setWaveOutputs(1);
    BenchEngine engine;
    Circuit& circuit = engine.board().circuit;
    const int led = circuit.addPart(PartKind::Led, 140, 140);
    circuit.addWire(led, 1, circuit.addPart(PartKind::FiveVolt, 200, 100), 1);
    circuit.addWire(led, 2, circuit.addPart(PartKind::Ground, 200, 180), 1);
    EXPECT_FALSE(engine.initialiseCircuit());
    EXPECT_EQ(desktop.lastMessage(), "LED will be damaged by excess voltage.");
    ASSERT_EQ(desktop.sounds().size(), 1u);
    EXPECT_NE(desktop.sounds()[0].find("zap2.wav"), std::string::npos);
}

TEST(RunControl, StopEndsASleepNothingCanWake)
{
    platform::testing::FakeDesktop desktop;
    Bench bench;
    ASSERT_TRUE(loadWords(bench.engine(), {0x0063, 0x2801})); // sleep, watchdog off
    RunControl* control = nullptr;
    int pumps = 0;
    RunControl run(bench, {[&](std::int64_t waitMicroseconds) {
                               EXPECT_GT(waitMicroseconds, 0); // the loop waits for the user, not spinning
                               if (++pumps == 3) {
                                   control->StopSBClick();
                               }
                           },
                           {},
                           {},
                           {},
                           {}});
    control = &run;
    run.RunSBClick();
    EXPECT_TRUE(run.idle());
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(bench.engine().chip().Asleep());
}

TEST(RunControl, ASleepKeepsToRealTimeAndWaitsOutEveryFrame)
{
    platform::testing::FakeDesktop desktop;
    Bench bench;
    bench.options().enableWdt = true;
    // bsf STATUS,RP0; clrf OPTION_REG (the prescaler to timer 0: the watchdog times out in 25 ms); bcf STATUS,RP0;
    // sleep; goto $
    ASSERT_TRUE(loadWords(bench.engine(), {0x1683, 0x0181, 0x1283, 0x0063, 0x2804}));
    // The clock moves only while the loop waits: a loop that spun would never see time pass.
    std::int64_t now = 0;
    std::int64_t wokeAt = -1;
    bool slept = false;
    int pumps = 0;
    RunControl* control = nullptr;
    RunControl run(bench, {[&](std::int64_t waitMicroseconds) {
                               EXPECT_GT(waitMicroseconds, 0);
                               now += waitMicroseconds;
                               slept = slept || bench.engine().chip().Asleep();
                               if (slept && wokeAt < 0 && !bench.engine().chip().Asleep()) {
                                   wokeAt = now;
                               }
                               if (++pumps == 20) {
                                   control->StopSBClick();
                               }
                           },
                           {},
                           {},
                           {},
                           [&] { return now; }});
    control = &run;
    run.RunSBClick();
    EXPECT_EQ(bench.engine().chip().pc(), 4);
    // 25 ms of 100-cycle ticks asleep, woken in the frame after the time-out.
    EXPECT_GE(wokeAt, 25000);
    EXPECT_LE(wokeAt, 25000 + 2 * RunControl::kFrameMicroseconds);
}

TEST(RunControl, AStepAfterAStopStartsTheCycleCountAgain)
{
    platform::testing::FakeDesktop desktop;
    Bench bench;
    ASSERT_TRUE(loadWords(bench.engine(), {0x0000, 0x2800}));
    RunControl* control = nullptr;
    RunControl run(bench, {[&](std::int64_t) { control->StopSBClick(); }, {}, {}, {}, {}});
    control = &run;
    run.RunSBClick();
    ASSERT_GE(bench.engine().chip().cycles(), 300u);
    run.StepSBClick();
    EXPECT_EQ(bench.engine().chip().cycles(), 1u);
    run.StopSBClick();
}

TEST(RunControl, ABreakpointStopsBeforeItsRecordAndStartGoesOnPastIt)
{
    platform::testing::FakeDesktop desktop;
    Bench bench;
    ASSERT_TRUE(loadWords(bench.engine(), {0x0000, 0x0000, 0x2800}));
    bench.program()[0].breakpoint = 1;
    int hits = 0;
    RunControl run(bench, {[](std::int64_t) {},
                           {},
                           [&](int address) {
                               EXPECT_EQ(address, 0);
                               ++hits;
                           },
                           {},
                           {}});
    run.RunSBClick();
    EXPECT_TRUE(run.paused());
    EXPECT_EQ(bench.engine().chip().cycles(), 0u);
    run.RunSBClick(); // runs the record, loops back to it and stops there again
    EXPECT_TRUE(run.paused());
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(bench.engine().chip().cycles(), 4u);
}

TEST(RunControl, PauseWhileIdleOnlyTagsTheCaptionAndASkippedBreakpointDoesNotStop)
{
    platform::testing::FakeDesktop desktop;
    Bench bench;
    // btfsc STATUS,RP0: RP0 is clear after power-on, so the word after it is always skipped.
    ASSERT_TRUE(loadWords(bench.engine(), {0x1A83, 0x0000, 0x2800}));
    bench.program()[1].breakpoint = 1;
    RunControl* control = nullptr;
    RunControl run(bench, {[&](std::int64_t) { control->StopSBClick(); }, {}, {}, {}, {}});
    control = &run;
    run.PauseSBClick();
    EXPECT_EQ(run.tag(), Caption::Tag::Paused);
    EXPECT_TRUE(run.idle());
    run.RunSBClick(); // a new run; the breakpoint on the skipped word never stops it
    EXPECT_TRUE(run.idle());
    EXPECT_GE(bench.engine().chip().cycles(), 300u);
}

} // namespace
