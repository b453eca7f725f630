#include "ModuleTestProgram.h"
#include "lib/pic/InstructionSet.h"
#include "platform/testing/FakeDesktop.h"
#include "sim/core/Chip.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kivosim;
using kivosim::testing::placeProgram;

namespace {

// A chip running `words` from 0000h (the rest NOPs) with OPTION, INTCON and STATUS as given.
void setUp(Chip& chip, const std::vector<std::uint16_t>& words, std::uint8_t option, std::uint8_t intcon = 0)
{
    std::map<int, std::uint16_t> program;
    for (int address = 0; address < 64; ++address) {
        program[address] = address < static_cast<int>(words.size()) ? words[address] : 0x0000;
    }
    placeProgram(chip, program);
    chip.InitialiseAll();
    chip.core().SetStartUpVariables();
    chip.registers().setValue(Row::STATUS, 0x18);
    chip.registers().setValue(Row::TMR0, 0);
    chip.registers().setValue(Row::TRISB, 0);
    chip.registers().TrisBShadow = 0;
    chip.registers().setValue(Row::PORTB, 0);
    chip.registers().PortBControl();
    chip.core().NewStartUp();
    chip.registers().setValue(Row::OPTION, option);
    chip.timer0().SetPrescale(option);
    chip.registers().setValue(Row::INTCON, intcon);
}

std::uint8_t tmr0(const Chip& chip)
{
    return chip.registers().value(Row::TMR0);
}

} // namespace

TEST(Timer0, CountsInstructionCycles)
{
    Chip chip;
    setUp(chip, {0x2801, 0x0000}, 0x08); // prescaler on the watchdog: every cycle counts
    chip.core().step();                  // GOTO: two cycles
    EXPECT_EQ(tmr0(chip), 2);
    chip.registers().setValue(Row::TMR0, 255);
    chip.core().step();
    EXPECT_EQ(tmr0(chip), 0);
    EXPECT_TRUE(chip.registers().value(Row::INTCON) & Intcon::T0IF);

    setUp(chip, {}, 0x00); // prescaler on timer 0 at 1:2
    chip.core().step();
    EXPECT_EQ(tmr0(chip), 0);
    EXPECT_EQ(chip.timer0().PrescaleCount, 1);
    chip.core().step();
    EXPECT_EQ(tmr0(chip), 1);

    setUp(chip, {}, 0xFF); // external clock on RA4, falling edge
    chip.core().step();
    EXPECT_EQ(tmr0(chip), 0);
}

TEST(Timer0, WriteHoldsTheCount)
{
    // movwf TMR0, then reads of TMR0 into W (no prescaler): the increment is inhibited in the writing cycle and
    // the two after it, so the first three reads see the value written and the fourth one more.
    Chip chip;
    setUp(chip, {0x0081, 0x0801, 0x0801, 0x0801, 0x0801, 0x0801}, 0x08);
    chip.registers().setValue(Row::W, 0x10);
    chip.core().step();
    const int reads[] = {0x10, 0x10, 0x10, 0x11, 0x12};
    for (int value : reads) {
        chip.core().step();
        EXPECT_EQ(chip.core().w(), value);
    }

    // The write clears the prescaler when timer 0 owns it.
    setUp(chip, {0x0000, 0x0081}, 0x00);
    chip.core().step();
    EXPECT_EQ(chip.timer0().PrescaleCount, 1);
    chip.core().step();
    EXPECT_EQ(chip.timer0().PrescaleCount, 0);
}

TEST(Timer0, PrescalerSettingsFromOption)
{
    struct Case {
        std::uint8_t option;
        const char* target;
        bool external;
        int ratio;
    };
    const Case cases[] = {
        {0xFF, "WDT", true, 128},  {0x08, "WDT", false, 1},   {0x00, "RTCC", false, 2},
        {0x27, "RTCC", true, 256}, {0x03, "RTCC", false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.option));
        Timer0 timer;
        timer.SetPrescale(c.option);
        EXPECT_STREQ(timer.PrescalerTarget(), c.target);
        EXPECT_EQ(timer.externalClock(), c.external);
        EXPECT_EQ(timer.PrescaleRatio(), c.ratio);
    }
}

TEST(Timer0, Ra4Edges)
{
    struct Case {
        std::uint8_t option;
        std::uint8_t from, to;
        bool counts;
    };
    const Case cases[] = {
        {0x28, 0x00, 0x10, true},                             // T0SE = 0: rising edge counts
        {0x28, 0x10, 0x00, false}, {0x38, 0x10, 0x00, true},  // T0SE = 1: falling edge counts
        {0x38, 0x00, 0x10, false}, {0x08, 0x00, 0x10, false}, // internal clock: RA4 is not looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.option) << " " << int(c.from) << "->" << int(c.to));
        Timer0 timer;
        timer.SetPrescale(c.option);
        timer.LastPortAPins = c.from;
        EXPECT_EQ(timer.CheckExternalRA4Clock(c.to), c.counts);
        EXPECT_FALSE(timer.CheckExternalRA4Clock(c.to)); // no change, no edge
    }
}

TEST(Interrupts, PriorityAndEnableBits)
{
    struct Case {
        std::uint8_t intcon;
        bool eeif;
        int source;
    };
    const Case cases[] = {
        {0xE4 | 0x18 | 0x03, true, 64}, // every source pending: the EEPROM write first
        {0xA4 | 0x40, false, 36},       // EEIE without EEIF does not stand in timer 0's way
        {0x90 | 0x08 | 0x03, false, 18}, {0x88 | 0x01, false, 9}, {0x08 | 0x01, false, 0}, // GIE clear
        {0x80 | 0x07, false, 0}, // flags without their enable bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.intcon));
        Chip chip;
        setUp(chip, {0x008B /* movwf INTCON */, 0x0000, 0x0000}, 0xFF);
        chip.registers().setValue(Row::W, c.intcon);
        if (c.eeif) {
            chip.registers().setValue(Row::EECON1, Eecon1::EEIF);
        }
        chip.core().step();
        EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok); // the instruction in execution completes
        const Pic16F84::Result result = chip.core().step();
        if (c.source == 0) {
            EXPECT_EQ(result, Pic16F84::Result::Ok);
            continue;
        }
        EXPECT_EQ(result, Pic16F84::Result::Interrupt);
        EXPECT_EQ(static_cast<int>(chip.core().IrqSource()), c.source);
        EXPECT_EQ(chip.pc(), 4);
        EXPECT_EQ(chip.stack().entry(0), 2); // the address of the instruction not executed
        EXPECT_FALSE(chip.registers().value(Row::INTCON1) & Intcon::GIE);
        EXPECT_TRUE(chip.core().InInterruptRoutine());
    }

    // An interrupt made due by an edit while the run is paused is entered as the next instruction starts.
    Chip chip;
    setUp(chip, {0x0000, 0x0000, 0x0000}, 0xFF);
    chip.core().step();
    chip.registers().setValue(Row::INTCON, Intcon::GIE | Intcon::T0IE | Intcon::T0IF);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Interrupt);
    EXPECT_EQ(chip.stack().entry(0), 1);
}

// The interrupt latency: an interrupt found due as instruction 1 starts lets instruction 1 complete (GIE still
// set while it runs), then the entry takes the place of instruction 2, whose address is pushed; the vector's
// first instruction starts 3 cycles after instruction 1 started, after a one- or a two-cycle instruction 1. An
// edge on RB0 or RB7..RB4 is seen at the end of the instruction during which it came (3 to 4 cycles).
TEST(Interrupts, LatencyTimeline)
{
    struct Case {
        const char* what;
        std::uint16_t first; // instruction 1, at 0001h
        int pushed;          // the address the entry pushes
        int cyclesToVector;  // from the start of instruction 1 to the start of the vector's first instruction
        std::uint8_t intcon; // INTCON from the start (enable bits), and how the flag comes
        int flagBy;          // 0 set before instruction 1, 1 an RB0 rise, 2 an RB4 change, 3 the EEPROM write
    };
    const Case cases[] = {
        {"timer 0 flag, one-cycle instruction", 0x080B /* movf INTCON,W */, 2, 3, 0xA0, 0},
        {"timer 0 flag, two-cycle instruction", 0x2803 /* goto 0003h */, 3, 3, 0xA0, 0},
        {"RB0/INT rising edge", 0x080B, 2, 3, 0x90, 1},
        {"port B change", 0x080B, 2, 3, 0x88, 2},
        {"EEPROM write done", 0x080B, 2, 3, 0xC0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chip chip;
        std::vector<std::uint16_t> words(8, 0x0000);
        words[1] = c.first;
        setUp(chip, words, 0x08, c.intcon); // prescaler on the watchdog, so timer 0 counts every cycle
        RegisterFile& regs = chip.registers();
        regs.TrisBShadow = 0xFF;
        regs.PortBPins = 0x00;
        chip.core().NewStartUp();
        if (c.flagBy == 1) {
            regs.setValue(Row::OPTION, 0xC8); // INTEDG = 1
            chip.timer0().SetPrescale(0xC8);
        }
        if (c.flagBy == 0 || c.flagBy == 3) {
            // Instruction 0, movwf INTCON, sets the timer 0 flag or enables the EEPROM write's flag.
            chip.program()[0].kind = InstructionKind::MOVWF;
            chip.program()[0].operand = 0x0B;
            chip.program()[0].destination = 1;
            chip.programChanged();
            regs.setValue(Row::INTCON, 0);
            regs.setValue(Row::W, c.flagBy == 0 ? c.intcon | Intcon::T0IF : c.intcon);
            regs.setValue(Row::EECON1, c.flagBy == 3 ? Eecon1::EEIF : 0);
        }
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok); // instruction 0; the pins change while it runs
        if (c.flagBy == 1 || c.flagBy == 2) {
            // The edge is seen at the end of instruction 0: rerun it with the pins changed.
            chip.setPc(0);
            regs.PortBPins = c.flagBy == 1 ? 0x01 : 0x10;
            ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
        }
        const std::uint8_t start = tmr0(chip);
        ASSERT_EQ(chip.pc(), 1);
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok); // instruction 1 runs
        if (c.first == 0x080B) {
            EXPECT_TRUE(chip.core().w() & Intcon::GIE); // GIE is cleared only by the entry
        }
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Interrupt);
        EXPECT_EQ(chip.stack().entry(0), c.pushed);
        EXPECT_EQ(chip.pc(), 4);
        EXPECT_FALSE(regs.value(Row::INTCON) & Intcon::GIE);
        EXPECT_EQ(tmr0(chip) - start, c.cyclesToVector);
    }
}

TEST(Interrupts, DueWithinATwoCycleInstructionEnteredRightAfterIt)
{
    // RETFIE sets GIE in its first cycle: a flag still set is entered again at once, without a main-line
    // instruction between.
    Chip chip;
    setUp(chip, {0x0000, 0x0000, 0x0000, 0x0000, 0x0009}, 0x08, Intcon::T0IE | Intcon::T0IF);
    chip.stack().push(0x0002);
    chip.setPc(4);
    ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.pc(), 2);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Interrupt);
    EXPECT_EQ(chip.stack().entry(0), 2);

    // A software write that enables a pending interrupt is sampled in the next cycle: one more instruction runs.
    setUp(chip, {0x1780 | 0x0B /* bsf INTCON,GIE */, 0x0000, 0x0000}, 0x08, Intcon::T0IE | Intcon::T0IF);
    ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Interrupt);
    EXPECT_EQ(chip.stack().entry(0), 2);

    // Clearing GIE in the instruction that completes before the entry keeps the interrupt out.
    setUp(chip, {0x008B /* movwf INTCON */, 0x138B /* bcf INTCON,GIE */, 0x0000, 0x0000}, 0x08);
    chip.registers().setValue(Row::W, Intcon::GIE | Intcon::T0IE | Intcon::T0IF);
    ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.pc(), 3);
    EXPECT_EQ(chip.stack().depth(), 0);
}

TEST(Interrupts, OverflowInTheLastCycleWaitsForTheNextInstruction)
{
    // Timer 0 overflows at the end of the NOP at 0000h; the NOP at 0001h still runs, then the vector.
    Chip chip;
    setUp(chip, {0x0000, 0x0000, 0x0000, 0x0000, 0x0009}, 0x08, Intcon::GIE | Intcon::T0IE);
    chip.registers().setValue(Row::TMR0, 0xFF);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.pc(), 2);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Interrupt);
    EXPECT_EQ(chip.stack().entry(0), 2);
    // RETFIE at 0004h returns and sets GIE again.
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    EXPECT_EQ(chip.pc(), 2);
    EXPECT_TRUE(chip.registers().value(Row::INTCON) & Intcon::GIE);
    EXPECT_FALSE(chip.core().InInterruptRoutine());
}

TEST(Interrupts, PortBChangeAndRb0Edge)
{
    Chip chip;
    setUp(chip, {}, 0xFF); // INTEDG = 1: rising edge on RB0
    RegisterFile& regs = chip.registers();
    regs.TrisBShadow = 0xF1;
    regs.PortBPins = 0x01;
    chip.core().step();
    EXPECT_EQ(regs.value(Row::INTCON) & (Intcon::INTF | Intcon::RBIF), Intcon::INTF);
    regs.PortBPins = 0x21; // an input among RB7..RB4 changed
    chip.core().step();
    EXPECT_TRUE(regs.value(Row::INTCON) & Intcon::RBIF);
    EXPECT_TRUE(chip.portBMismatch());

    // Output pins of RB7..RB4 take no part in the change test; a PORTB access ends the mismatch.
    setUp(chip, {0x0806}, 0xFF); // movf PORTB,W
    regs.TrisBShadow = 0x0F;
    regs.PortBPins = 0xF0;
    chip.core().step();
    EXPECT_FALSE(regs.value(Row::INTCON) & Intcon::RBIF);
    setUp(chip, {0x0806}, 0xBF); // INTEDG = 0: falling edge on RB0
    regs.TrisBShadow = 0xFF;
    regs.PortBPins = 0x80;
    chip.core().NewStartUp();
    regs.PortBPins = 0x81;
    chip.core().step();
    EXPECT_TRUE(regs.value(Row::INTCON) & Intcon::RBIF);
    EXPECT_FALSE(chip.portBMismatch());                   // the read took the pins as the new reference
    EXPECT_FALSE(regs.value(Row::INTCON) & Intcon::INTF); // RB0 rose; INTEDG = 0 waits for a fall
}

TEST(Sleep, WakeUps)
{
    struct Case {
        const char* what;
        std::uint8_t intcon;
        bool watchdog;
        bool wakes;
        std::uint8_t toPd; // TO and PD after the wake-up
        Pic16F84::Result next;
    };
    const Case cases[] = {
        {"enabled port B change, GIE clear: goes on after SLEEP", 0x08 | 0x01, false, true, 0x10, Pic16F84::Result::Ok},
        {"enabled change, GIE set: the next instruction, then the vector", 0x88 | 0x01, false, true, 0x10,
         Pic16F84::Result::Ok},
        {"flag without its enable bit: sleeps on", 0x01, false, false, 0x10, Pic16F84::Result::Asleep},
        {"watchdog time-out", 0x00, true, true, 0x00, Pic16F84::Result::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chip chip;
        setUp(chip, {0x0063, 0x0000, 0x0000}, 0x08, 0);
        chip.setWatchdogEnabled(true);
        chip.core().setTimersDone(true);
        chip.core().setWatchdogPeriod(3);
        ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
        EXPECT_TRUE(chip.Asleep());
        EXPECT_EQ(chip.registers().value(Row::STATUS) & 0x18, Status::TO); // PD = 0
        EXPECT_EQ(chip.pc(), 1);
        EXPECT_EQ(chip.core().step(), Pic16F84::Result::Asleep);
        chip.core().Timer2Tick();
        chip.registers().setValue(Row::INTCON, c.intcon);
        if (c.watchdog) {
            for (int tick = 0; tick < 4; ++tick) {
                chip.core().Timer2Tick();
            }
        }
        EXPECT_EQ(chip.core().ProcessSleepCommand(), c.wakes);
        EXPECT_EQ(chip.Asleep(), !c.wakes);
        if (!c.wakes) {
            continue;
        }
        EXPECT_EQ(chip.registers().value(Row::STATUS) & 0x18, c.toPd);
        EXPECT_EQ(chip.WdtCount(), 0); // the wake-up clears the watchdog, whatever its source
        EXPECT_EQ(chip.core().step(), c.next);
        EXPECT_EQ(chip.pc(), 2);
        if (c.intcon & Intcon::GIE) {
            EXPECT_EQ(chip.core().step(), Pic16F84::Result::Interrupt);
            EXPECT_EQ(chip.stack().entry(0), 2);
        }
    }
}

TEST(Watchdog, TimeOutResetsThroughThePrescaler)
{
    Chip chip;
    setUp(chip, {}, 0x09); // prescaler on the watchdog at 1:2
    chip.setWatchdogEnabled(true);
    chip.core().setTimersDone(true);
    chip.core().setWatchdogPeriod(2);
    for (int timeout = 0; timeout < 2; ++timeout) {
        for (int tick = 0; tick < 3; ++tick) {
            chip.core().Timer2Tick();
        }
        EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok); // the time-out is taken as this instruction ends
        if (timeout == 0) {
            EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok); // the first one stays in the postscaler
        }
    }
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::WatchdogReset);
    chip.registers().setValue(Row::PORTB, 0x42);
    chip.reset(ResetKind::Watchdog);
    EXPECT_EQ(chip.pc(), 0);
    EXPECT_EQ(chip.registers().value(Row::STATUS) & 0x18, Status::PD); // TO = 0
    EXPECT_EQ(chip.registers().value(Row::OPTION), 0xFF);
    EXPECT_EQ(chip.registers().value(Row::PORTB), 0x42);
    EXPECT_EQ(chip.core().step(), Pic16F84::Result::Ok);

    // CLRWDT clears the count; without the fuse nothing counts.
    setUp(chip, {0x0064}, 0x08);
    chip.setWatchdogEnabled(true);
    chip.core().setTimersDone(true);
    chip.core().Timer2Tick();
    EXPECT_EQ(chip.WdtCount(), 1);
    chip.core().step();
    EXPECT_EQ(chip.WdtCount(), 0);
    EXPECT_EQ(chip.registers().value(Row::STATUS) & 0x18, 0x18);
    chip.setWatchdogEnabled(false);
    chip.core().Timer2Tick();
    EXPECT_EQ(chip.WdtCount(), 0);

    // Asleep, the time-out passes the postscaler too: at 1:2 the second one wakes the chip (TO = 0, PD = 0).
    setUp(chip, {0x0063, 0x0000}, 0x09);
    chip.setWatchdogEnabled(true);
    chip.core().setTimersDone(true);
    chip.core().setWatchdogPeriod(2);
    ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
    for (int timeout = 0; timeout < 2; ++timeout) {
        for (int tick = 0; tick < 3; ++tick) {
            chip.core().Timer2Tick();
        }
        EXPECT_EQ(chip.core().ProcessSleepCommand(), timeout == 1);
    }
    EXPECT_FALSE(chip.Asleep());
    EXPECT_EQ(chip.registers().value(Row::STATUS) & 0x18, 0);
}

TEST(Phases, PlayAnInstructionLikeStep)
{
    // addwf 20h,F; incfsz 20h,F; goto 5; call 6; movwf PCL ... run phase by phase and by step().
    const std::vector<std::uint16_t> words = {0x07A0, 0x0FA0, 0x0000, 0x2006, 0x0000, 0x0000,
                                              0x3002, 0x0782, 0x0000, 0x0000, 0x0008};
    Chip byStep, byPhase;
    setUp(byStep, words, 0xFF);
    setUp(byPhase, words, 0xFF);
    for (Chip* chip : {&byStep, &byPhase}) {
        chip->registers().setValue(Row::W, 0xFF);
        chip->registers().setValue(Row::ofAddress(0x20), 0x01);
    }
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Pic16F84::Result expected = byStep.core().step();
        ASSERT_EQ(byPhase.core().begin(), Pic16F84::Result::Ok);
        InstructionContext ctx;
        byPhase.core().prepare(ctx);
        ASSERT_EQ(byPhase.core().control(ctx), Pic16F84::Result::Ok);
        ASSERT_EQ(byPhase.core().writeResult(ctx), Pic16F84::Result::Ok);
        byPhase.core().writeFlags(ctx);
        ASSERT_EQ(byPhase.core().finish(ctx), expected);
        EXPECT_EQ(byPhase.pc(), byStep.pc());
        EXPECT_EQ(byPhase.core().w(), byStep.core().w());
        EXPECT_EQ(byPhase.registers().value(Row::STATUS), byStep.registers().value(Row::STATUS));
        EXPECT_EQ(byPhase.registers().value(Row::ofAddress(0x20)), byStep.registers().value(Row::ofAddress(0x20)));
        EXPECT_EQ(byPhase.core().cycles(), byStep.core().cycles());
    }
}

TEST(Phases, ContextForTheAnimation)
{
    Chip chip;
    setUp(chip, {0x0782}, 0xFF); // addwf PCL,F with W = 2 at 0000h
    chip.registers().setValue(Row::W, 2);
    ASSERT_EQ(chip.core().begin(), Pic16F84::Result::Ok);
    InstructionContext ctx;
    chip.core().prepare(ctx);
    EXPECT_EQ(ctx.kind, InstructionKind::ADDWF);
    EXPECT_EQ(ctx.OperandRow, Row::PCL);
    EXPECT_EQ(ctx.Destination, 'F');
    EXPECT_EQ(ctx.operandValue, 1); // PCL reads as the next instruction's address
    EXPECT_EQ(ctx.ResultValue, 3);
    EXPECT_TRUE(ctx.FlagsPending);
    EXPECT_EQ(ctx.CarryResult, 0);
    EXPECT_EQ(ctx.DigitCarryResult, 0);
    EXPECT_EQ(chip.registers().value(Row::PCL), 0); // prepare changes nothing
    chip.core().control(ctx);
    ASSERT_EQ(chip.core().writeResult(ctx), Pic16F84::Result::Ok);
    EXPECT_TRUE(ctx.PcAlreadySet);
    EXPECT_EQ(ctx.nextPc, 3);
    EXPECT_EQ(ctx.cycles, 2);
}

TEST(Phases, AgreeWithStepOnRandomPrograms)
{
    // Random words of every kind but SLEEP (and the refused ones), run both ways from the same state.
    std::uint32_t seed = 2024;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    for (int program = 0; program < 40; ++program) {
        SCOPED_TRACE(program);
        std::vector<std::uint16_t> words;
        while (words.size() < 64) {
            const auto word = static_cast<std::uint16_t>(next(0x4000));
            const Decoded d = decodeWord(word);
            const bool jumpsAway =
                (d.kind == InstructionKind::CALL || d.kind == InstructionKind::GOTO) && (word & 0x7FF) >= 64;
            if (d.operands != Operands::Refused && d.kind != InstructionKind::SLEEP && !jumpsAway) {
                words.push_back(word);
            }
        }
        Chip byStep;
        setUp(byStep, words, static_cast<std::uint8_t>(program * 37));
        byStep.registers().setBoardMode(true); // no random pins: both chips must see the same
        byStep.registers().setValue(Row::STATUS, static_cast<std::uint8_t>(0x18 | (program & 0x27)));
        byStep.registers().setValue(Row::FSR, static_cast<std::uint8_t>(0x0C + program));
        Chip byPhase = byStep;
        for (int i = 0; i < 300; ++i) {
            const Pic16F84::Result expected = byStep.core().step();
            Pic16F84::Result actual = byPhase.core().begin();
            if (actual == Pic16F84::Result::Ok) {
                InstructionContext ctx;
                byPhase.core().prepare(ctx);
                if ((actual = byPhase.core().control(ctx)) == Pic16F84::Result::Ok &&
                    (actual = byPhase.core().writeResult(ctx)) == Pic16F84::Result::Ok) {
                    byPhase.core().writeFlags(ctx);
                    actual = byPhase.core().finish(ctx);
                }
            }
            ASSERT_EQ(actual, expected) << "instruction " << i;
            ASSERT_EQ(byPhase.pc(), byStep.pc()) << "instruction " << i;
            ASSERT_EQ(byPhase.core().cycles(), byStep.core().cycles());
            ASSERT_EQ(byPhase.stack().depth(), byStep.stack().depth());
            ASSERT_EQ(byPhase.EepromUnlockState(), byStep.EepromUnlockState());
            for (int row = 1; row < Row::Count; ++row) {
                ASSERT_EQ(byPhase.registers().value(row), byStep.registers().value(row))
                    << "row " << row << " after instruction " << i;
            }
            if (expected != Pic16F84::Result::Ok && expected != Pic16F84::Result::Interrupt) {
                break;
            }
        }
    }
}

TEST(Timer0, ANewRatioOrOwnerMovesTimer0ByOneCountAtMost)
{
    // 1:256 on timer 0 with 200 counts held, TMR0 near overflow; then OPTION gets a lower ratio or gives the
    // prescaler to the watchdog, by an instruction or by an edit. The counts held are no overflow.
    struct Case {
        const char* what;
        std::uint8_t option;
        bool byEdit;
    };
    const Case cases[] = {
        {"1:2 by movwf OPTION", 0x00, false},
        {"1:2 by an edit", 0x00, true},
        {"to the watchdog by movwf OPTION", 0x08, false},
        {"to the watchdog by an edit", 0x08, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chip chip;
        setUp(chip, {static_cast<std::uint16_t>(0x3000 | c.option), 0x0081, 0x0000},
              0x07); // movlw option; movwf OPTION (bank 1)
        chip.registers().setValue(Row::STATUS, 0x38);
        chip.timer0().PrescaleCount = 200;
        chip.registers().setValue(Row::TMR0, 0xFE);
        if (c.byEdit) {
            chip.registers().setValueOnly(Row::OPTION, c.option);
            chip.optionEdited();
        } else {
            ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
            ASSERT_EQ(chip.core().step(), Pic16F84::Result::Ok);
        }
        EXPECT_EQ(chip.registers().value(Row::TMR0), 0xFF);
        EXPECT_EQ(chip.registers().value(Row::INTCON) & Intcon::T0IF, 0);
    }
}
