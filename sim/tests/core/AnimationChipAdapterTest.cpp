/*
 * Runs tiny hand-assembled PIC programs through the step player and the adapter, and checks what
 * the engine and the display end up with. The player tests build a PlayedChip, which loads the
 * words and starts the player, then advance it by whole instructions with playInstruction, or by
 * single ticks where a state in the middle of an instruction matters. The last test leaves the
 * player out and drives the adapter directly. Where a program has to be interrupted or woken, the
 * test sets INTCON itself between ticks.
 */
#include "sim/core/AnimationChipAdapter.h"

#include "platform/testing/FakeDesktop.h"
#include "sim/core/StepPlayer.h"
#include "sim/tests/core/AnimationPrograms.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kivosim;
using kivosim::testing::placeWords;
using kivosim::testing::PlayedChip;
using kivosim::testing::playInstruction;

namespace {

// movlw 5; movwf 20h; addwf 20h,F; decfsz 20h,F; goto 3; call 8; movwf 21h; goto 0; retlw 42h
const std::vector<std::uint16_t> kProgram = {0x3005, 0x00A0, 0x07A0, 0x0BA0, 0x2803, 0x2008, 0x00A1, 0x2800, 0x3442};

// What is compared between two chips. Other general registers stay out because their power-on
// values are random, while placeWords clears these two.
struct Snapshot {
    int pc, w, f20, f21, status;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const Chip& chip)
{
    // A file register's row is its address plus one, so 20h is read at row 0x21 and 21h at row
    // 0x22.
    const RegisterFile& r = chip.registers();
    return {chip.pc(), r.value(Row::W), r.value(0x21), r.value(0x22), r.value(Row::STATUS)};
}

// Lets a failed comparison print both snapshots; gtest finds it because it shares Snapshot's
// namespace. The values print in decimal.
std::ostream& operator<<(std::ostream& out, const Snapshot& s)
{
    return out << "pc " << s.pc << " w " << s.w << " 20h " << s.f20 << " 21h " << s.f21 << " status " << s.status;
}

} // namespace

TEST(AnimationChipAdapter, PlayedInstructionsMatchTheEnginesFastStep)
{
    for (bool visual : {false, true}) {
        SCOPED_TRACE(visual ? "visual" : "non-visual");
        platform::testing::FakeDesktop desktop;
        PlayedChip animated(kProgram, visual);
        Chip reference;
        placeWords(reference, kProgram);
        // One pass of the program is 26 instructions: three to bring 20h to 10, ten DECFSZ with
        // nine GOTOs between them, then the call, the return, the store and the jump back. Forty
        // go on into a second pass, which starts from used registers.
        for (int instruction = 0; instruction < 40; ++instruction) {
            ASSERT_TRUE(playInstruction(animated.player)) << "instruction " << instruction << " never ended";
            // One engine step stands against one played instruction, so a skip's forced NOP must
            // belong to the DECFSZ on both sides, or the PCs would differ.
            ASSERT_EQ(reference.core().step(), Pic16F84::Result::Ok);
            ASSERT_EQ(snapshot(animated.chip), snapshot(reference)) << "after instruction " << instruction;
        }
        EXPECT_TRUE(desktop.messages().empty());
    }
}

TEST(AnimationChipAdapter, ADecfszThatSkipsShowsTheForcedNop)
{
    platform::testing::FakeDesktop desktop;
    PlayedChip played({0x3001, 0x00A0, 0x0BA0, 0x2800, 0x2800}, false); // movlw 1; movwf 20h; decfsz 20h,F; goto 0
    for (int instruction = 0; instruction < 3; ++instruction) {
        ASSERT_TRUE(playInstruction(played.player));
    }
    // The DECFSZ at address 2 takes 20h from 1 to 0, so address 3 is skipped and the PC ends at 4.
    EXPECT_EQ(played.chip.pc(), 4);
    EXPECT_EQ(played.player.display().code.text, "Skip test = True - Execute forced NOP");
    EXPECT_EQ(played.player.delayTicks(), 5);
}

TEST(AnimationChipAdapter, AComputedJumpToNowhereCrashesWhenTheWriteHappens)
{
    platform::testing::FakeDesktop desktop;
    PlayedChip played({0x3040, 0x0082}, false); // movlw 40h; movwf PCL
    int stops = 0;
    played.player.setHooks({[&stops] { ++stops; }, {}, {}, {}, {}, {}});
    // Single ticks with a limit, so the loop ends at the first stop without relying on the
    // instruction to complete.
    for (int tick = 0; tick < 40 && stops == 0; ++tick) {
        played.player.tick();
    }
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(played.flags.caption, "ERROR: No code at Target Address - 40h");
}

TEST(AnimationChipAdapter, AnInterruptShowsItsBannerAndPushesTheInterruptedAddress)
{
    platform::testing::FakeDesktop desktop;
    // nop; goto 0; nop; nop; retfie
    PlayedChip played({0x0000, 0x2800, 0x0000, 0x0000, 0x0009}, false);
    ASSERT_TRUE(playInstruction(played.player));
    played.chip.registers().setValue(Row::INTCON, Intcon::GIE | Intcon::T0IE | Intcon::T0IF);
    played.player.tick(); // the instruction start takes the interrupt instead
    EXPECT_EQ(played.player.display().code.text, "RTCC OVERFLOW INTERRUPT");
    EXPECT_EQ(played.player.display().pc, "0001");
    EXPECT_EQ(played.player.script().steps(), (std::vector<int>{63, 61, 56}));
    // This only finishes the interrupt entry; the RETFIE at address 4 has not run yet.
    ASSERT_TRUE(playInstruction(played.player));
    EXPECT_EQ(played.chip.pc(), 4);
    EXPECT_EQ(played.player.display().pc, "0004");
    ASSERT_EQ(played.chip.stack().depth(), 1);
    EXPECT_EQ(played.chip.stack().entry(0), 1); // the interrupted word runs after RETFIE
    EXPECT_TRUE(played.chip.core().InInterruptRoutine());
}

TEST(AnimationChipAdapter, SleepEndsWhenAnEnabledInterruptWakesTheChip)
{
    platform::testing::FakeDesktop desktop;
    PlayedChip played({0x0063, 0x0000, 0x2801}, false); // sleep; nop; goto 1
    // A fixed number of ticks, because a sleeping instruction does not end and playInstruction
    // would run to its limit.
    for (int tick = 0; tick < 40; ++tick) {
        played.player.tick();
    }
    EXPECT_TRUE(played.chip.Asleep());
    EXPECT_EQ(played.flags.caption, kCaptionAsleep);
    EXPECT_FALSE(played.player.instructionDone());
    EXPECT_EQ(played.chip.registers().value(Row::STATUS) & (Status::TO | Status::PD), Status::TO);
    played.chip.registers().setValue(Row::INTCON, Intcon::T0IE | Intcon::T0IF); // GIE clear: wakes, no vector
    played.player.tick();
    EXPECT_FALSE(played.chip.Asleep());
    EXPECT_EQ(played.flags.caption, kCaptionRunning);
    // Ends the SLEEP itself, which takes the PC from 0 to 1; the next call plays the NOP there.
    ASSERT_TRUE(playInstruction(played.player));
    EXPECT_EQ(played.chip.pc(), 1);
    ASSERT_TRUE(playInstruction(played.player));
    EXPECT_EQ(played.chip.pc(), 2);
}

// At full speed the watchdog counts the chip's own cycles, kCyclesPerSlowTick to a tick, and the 100 ms timer
// counts only while the chip sleeps; animated, the 100 ms timer counts.
TEST(AnimationChipAdapter, AtFullSpeedTheSlowClockFollowsTheChipsCycles)
{
    Chip chip;
    placeWords(chip, {0x0000, 0x0000, 0x0000, 0x2800, 0x0063, 0x2804}); // nop; nop; nop; goto 0; sleep; goto 4
    AnimationChipAdapter adapter{chip};
    chip.core().setWatchdogEnabled(true);
    adapter.setWatchdogPeriod(250);
    adapter.setSlowClockOnCycles(true);
    for (int tick = 0; tick < 10; ++tick) {
        adapter.timer2Tick(true);
    }
    EXPECT_EQ(chip.core().WdtCount(), 0);
    // A pass of the loop is four steps but five cycles, as GOTO takes two, hence the 4/5. The
    // exact cycle count expected below needs three ticks' cycles to be a multiple of five.
    const std::uint64_t steps = 4 * kCyclesPerSlowTick * 3 / 5; // three ticks' cycles
    EXPECT_EQ(adapter.runWhole(steps).steps, steps);
    EXPECT_EQ(chip.core().cycles(), 3 * kCyclesPerSlowTick);
    EXPECT_EQ(chip.core().WdtCount(), 3);

    chip.core().setPc(4);
    chip.core().step(); // SLEEP clears the watchdog
    ASSERT_TRUE(chip.core().Asleep());
    adapter.timer2Tick(true);
    EXPECT_EQ(chip.core().WdtCount(), 1);

    adapter.setSlowClockOnCycles(false);
    // The chip was left asleep, so it has to be restarted before it can run the loop again.
    chip.core().SetStartUpVariables();
    chip.core().NewStartUp();
    EXPECT_EQ(adapter.runWhole(steps).steps, steps);
    EXPECT_EQ(chip.core().WdtCount(), 0);
    adapter.timer2Tick(true);
    EXPECT_EQ(chip.core().WdtCount(), 1);
}
