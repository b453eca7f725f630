/*
 * Plays the watchdog lesson tick by tick and checks what it leaves in the recorded text, on the
 * canvas and in the tutor's watchdog model. Each test starts the lesson anew, runs it with
 * tickPast to the step under test and goes on from there. Where ticks are counted, the step is
 * asserted first, because a count means nothing from an unknown start.
 */
#include "HardwareFixture.h"

#include "tutors/hardware/core/Tmr0Circuit.h"

#include <algorithm>

using namespace kivohardware;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

constexpr int kWatchDog = 10;

class WatchdogLesson : public HardwareFixture {
protected:
    // Ticks until the lesson is past `step`; returns the ticks taken.
    int tickPast(int step, int limit = 5000)
    {
        int ticks = 0;
        for (; ticks < limit && state().LessonStep <= step; ++ticks) {
            tick();
        }
        // A missed step is recorded as a failure but does not end the test, since the ASSERT
        // macros need a function that returns void.
        EXPECT_GT(state().LessonStep, step);
        return ticks;
    }

    const tutors::testing::FakeTextPainter::Written* lastAt(int x, int y) const
    {
        const auto& all = m_text.written();
        // Searches from the newest write back, so a place that was written several times yields
        // its latest text.
        const auto it = std::find_if(all.rbegin(), all.rend(), [&](const auto& w) { return w.x == x && w.y == y; });
        return it == all.rend() ? nullptr : &*it;
    }

    platform::Rgb at(tmr0::Seed seed) { return engine().canvas().pixel(seed.x, seed.y); }
};

} // namespace

// The counter steps once every 20 ticks; its count of 11 ends the run and the wait after it, 10 ticks apart.
TEST_F(WatchdogLesson, TheCounterRunsToElevenWhateverSkipDoes)
{
    start(kWatchDog);
    tickPast(35);
    ASSERT_EQ(state().LessonStep, 36);
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 36);
    const int ticks = tickPast(37);
    EXPECT_NEAR(ticks, 11 * 20, 12);
    EXPECT_EQ(m_tutor->watchdogModel.WdtCount, 11);
    // Binary 00001011 is 8 + 2 + 1 = 11, the model's count as the lesson draws it.
    EXPECT_EQ(lastAt(70, 357)->text, "00001011");
    tick();
    EXPECT_FALSE(m_tutor->watchdogModel.WdtRunning);
}

TEST_F(WatchdogLesson, TheOverflowResetsTheProgramCounterAndShowsAWatchdogReset)
{
    start(kWatchDog);
    tickPast(72);
    ASSERT_EQ(state().LessonStep, 73);
    engine().NextSBClick();
    const int ticks = tickPast(73);
    EXPECT_NEAR(ticks, 11 * 20, 21);
    EXPECT_EQ(lastAt(532, 167)->text, "01") << "TO 0, PD 1";
    EXPECT_EQ(lastAt(70, 357)->text, "00000000");
    EXPECT_EQ(at(tmr0::kTimeOutWire), Red) << "without the postscaler the time-out resets at once";
    EXPECT_EQ(at(tmr0::kWdtDirectWire), Red);
    EXPECT_TRUE(m_text.wrote("Program Counter =  0000h   "));
}

TEST_F(WatchdogLesson, WithThePostscalerTheOverflowReachesItsMatch)
{
    start(kWatchDog);
    tickPast(120);
    ASSERT_EQ(state().LessonStep, 121);
    tickPast(121);
    EXPECT_EQ(at(tmr0::kPrescalerOutputWire), Red);
    EXPECT_EQ(lastAt(284, 320)->text, "10000000");
}

TEST_F(WatchdogLesson, ThePostscalerRatiosRunFrom1To64DownTo1To1)
{
    start(kWatchDog);
    tickPast(108);
    // Drops everything written so far, so the ratios gathered below come from step 109 alone.
    m_text.clear();
    tickPast(109);
    std::vector<std::string> ratios;
    for (const auto& w : m_text.written()) {
        if (w.x == 298 && w.y == 261) {
            ratios.push_back(w.text);
        }
    }
    EXPECT_EQ(ratios,
              (std::vector<std::string>{"1:64   ", "1:32   ", "1:16   ", "1:8   ", "1:4    ", "1:2    ", "1:1    "}));
}

TEST_F(WatchdogLesson, TheClearArrowBlinksItsThirtyOneTicksAndTheTableWaitsForOk)
{
    start(kWatchDog);
    tickPast(144);
    ASSERT_EQ(state().LessonStep, 145);
    engine().NextSBClick();
    EXPECT_EQ(tickPast(145), 31);
    tickPast(157);
    ASSERT_EQ(state().LessonStep, 158);
    EXPECT_TRUE(m_tutor->StopButton.visible);
    // A hundred ticks without leaving step 158 show that the lesson waits for the button and not
    // for time to pass.
    tick(100);
    EXPECT_EQ(state().LessonStep, 158);
    m_tutor->StopButtonClick();
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(m_text.wrote("is being programmed."));
    EXPECT_FALSE(m_tutor->watchdogModel.WdtRunning);
}
