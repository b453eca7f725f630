/*
 * Plays the two TMR0 lessons, started as numbers 8 and 9, and checks them by step number, tick
 * count, wire colour and written text. The first stops at pauses that only OK ends, so its tests
 * move on with okUntil, which presses the button whenever a handler is waiting; the second runs to
 * its end without input, and its tests count ticks and read the fields of tmr0Models. Wires are
 * checked by the colour of the canvas at their seed points. The clock's interval changes during
 * the blink and the ratio walk and must return to 100 afterwards.
 */
#include "HardwareFixture.h"

#include "tutors/hardware/core/Tmr0Circuit.h"

#include <algorithm>

using namespace kivohardware;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

constexpr int kTmr0A = 8;
constexpr int kTmr0B = 9;

class Tmr0Lessons : public HardwareFixture {
protected:
    void tickUntil(int step, int limit = 20000)
    {
        for (int i = 0; i < limit && state().LessonStep != step; ++i) {
            tick();
        }
        ASSERT_EQ(state().LessonStep, step);
    }

    // Answers each OK pause as soon as it comes, up to `step`.
    void okUntil(int step)
    {
        // A set onPress marks a pause that waits for an answer. Each turn either presses OK or
        // ticks, so the step is checked again after each press, and the limit counts both.
        for (int i = 0; i < 20000 && state().LessonStep != step; ++i) {
            if (m_tutor->OKButton.onPress) {
                m_tutor->OKButtonClick();
            } else {
                tick();
            }
        }
        ASSERT_EQ(state().LessonStep, step);
    }

    platform::Rgb at(tmr0::Seed seed) { return engine().canvas().pixel(seed.x, seed.y); }

    // Searches from the back, so the style found is that of the latest painting of this text. The
    // pointer leads into the painter's own list and must not be used after a clear; it is null
    // when the text was not written.
    const tutors::testing::FakeTextPainter::Written* lastWrite(const std::string& text) const
    {
        const auto& all = m_text.written();
        const auto it = std::find_if(all.rbegin(), all.rend(), [&](const auto& w) { return w.text == text; });
        return it == all.rend() ? nullptr : &*it;
    }
};

} // namespace

TEST_F(Tmr0Lessons, TheDiagramIsCompleteWithEveryWireOliveOnceConnected)
{
    start(kTmr0A);
    tickUntil(88);
    for (const tmr0::Seed seed :
         {tmr0::kOsc1Wire, tmr0::kFoscWire, tmr0::kRa4Wire, tmr0::kEdgeWire, tmr0::kTmr0InputWire, tmr0::kOverflowWire,
          tmr0::kPrescalerInputWire, tmr0::kPrescalerOutputWire, tmr0::kWdtDirectWire, tmr0::kTimeOutWire}) {
        EXPECT_EQ(at(seed), Olive) << seed.x << ", " << seed.y;
    }
    EXPECT_FALSE(m_tutor->OKButton.visible);
}

// Each setting colours the path its switches make, through the levers, and waits for OK; Skip does not end it.
TEST_F(Tmr0Lessons, EachSettingColoursItsPathAndWaitsForOk)
{
    start(kTmr0A);
    tickUntil(96);
    EXPECT_TRUE(m_tutor->OKButton.visible);
    EXPECT_EQ(at(tmr0::kFoscWire), Aqua);
    // This point lies beyond both switches, so its colour shows that the path is joined through
    // the levers and not merely coloured at its source.
    EXPECT_EQ(engine().canvas().pixel(400, 167), Aqua) << "through the T0CS and PSA switches to SYNC";
    EXPECT_EQ(at(tmr0::kTmr0InputWire), Aqua);
    EXPECT_EQ(at(tmr0::kRa4Wire), Olive);
    engine().NextSBClick();
    tick(50);
    EXPECT_EQ(state().LessonStep, 96);
    m_tutor->OKButtonClick();
    // The tick after OK lets the path go back to Olive; the press alone is not checked for that.
    tick();
    EXPECT_FALSE(m_tutor->OKButton.enabled);
    EXPECT_EQ(at(tmr0::kFoscWire), Olive);

    okUntil(130);
    EXPECT_EQ(at(tmr0::kRa4Wire), Aqua);
    EXPECT_EQ(at(tmr0::kEdgeWire), Aqua);
    EXPECT_EQ(at(tmr0::kPrescalerOutputWire), Aqua) << "PSA 0: the prescaler feeds TMR0";
    EXPECT_EQ(at(tmr0::kWdtDirectWire), Olive);
    // Stops the test here if the text is missing, since the next line dereferences the pointer.
    ASSERT_NE(lastWrite("PRESCALER  "), nullptr);
    EXPECT_EQ(lastWrite("PRESCALER  ")->style.colour, Yellow);

    okUntil(142);
    EXPECT_EQ(at(tmr0::kPrescalerOutputWire), Aqua);
    EXPECT_EQ(at(tmr0::kWdtDirectWire), Aqua);
    EXPECT_EQ(at(tmr0::kTimeOutWire), Aqua);
    okUntil(148);
    EXPECT_EQ(at(tmr0::kRa4Wire), Lime) << "TMR0 still counts RA4 while the watchdog has the postscaler";
    okUntil(156);
    EXPECT_EQ(at(tmr0::kWdtDirectWire), Lime);
    EXPECT_EQ(at(tmr0::kPrescalerOutputWire), Aqua);
}

TEST_F(Tmr0Lessons, OkOutsideAPauseDoesNothing)
{
    start(kTmr0A);
    tickUntil(40);
    m_tutor->OKButtonClick();
    EXPECT_EQ(state().LessonStep, 40);
    // Step 97 follows the pause at 96, which okUntil has already answered, so a further press has
    // nothing left to end.
    okUntil(97);
    m_tutor->OKButtonClick();
    EXPECT_EQ(state().LessonStep, 97);
}

// The one step after the time-out picture is a wait, not a step the script never defined.
TEST_F(Tmr0Lessons, TheTimeOutPictureLeadsToItsWait)
{
    std::vector<int> visited;
    engine().setStepTrace([&visited](int, int step) { visited.push_back(step); });
    start(kTmr0A);
    tickUntil(55);
    // The trace lists the steps in the order they run. The entry after 51 must be 54, so 52 and 53
    // are not entered from there, and 54 runs 40 times as the wait.
    const auto at51 = std::find(visited.begin(), visited.end(), 51);
    ASSERT_NE(at51, visited.end());
    EXPECT_EQ(*(at51 + 1), 54);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), 54), 40);
    EXPECT_TRUE(engine().faults().empty());
}

TEST_F(Tmr0Lessons, TheBlinkHidesAndShowsTheLabelsFiveTimesAndEndsVisible)
{
    start(kTmr0A);
    tickUntil(76);
    m_text.clear();
    tick();
    EXPECT_EQ(engine().clock().interval(), 400);
    tickUntil(77, 20);
    int black = 0;
    int yellow = 0;
    for (const auto& w : m_text.written()) {
        // The blink hides a label by painting the same text in Black and shows it in Yellow, so
        // counting the two colours counts the blinks. The x of 150 narrows this to the label at
        // that position.
        if (w.text == "T0SE" && w.x == 150) {
            (w.style.colour == Black ? black : yellow) += 1;
        }
    }
    EXPECT_EQ(black, 5);
    EXPECT_EQ(yellow, 5);
    EXPECT_EQ(lastWrite("T0SE")->style.colour, Yellow);
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(Tmr0Lessons, TheRatioWalkStepsFrom1To128DownTo1To2EveryTwoSeconds)
{
    start(kTmr0A);
    okUntil(136);
    EXPECT_EQ(engine().clock().interval(), 2000);
    // Cleared so that the list holds the walk alone: seven ratios, each half the one before, from
    // 1:128 to 1:2. At 2000 ms a step they take 14 seconds.
    m_text.clear();
    tickUntil(137, 20);
    std::vector<std::string> ratios;
    for (const auto& w : m_text.written()) {
        if (w.x == 298 && w.y == 261) {
            ratios.push_back(w.text);
        }
    }
    EXPECT_EQ(ratios,
              (std::vector<std::string>{"1:128 ", "1:64   ", "1:32   ", "1:16   ", "1:8    ", "1:4    ", "1:2    "}));
    // The interval goes back to 100 in the tick after step 137 is reached, so it is checked only
    // now.
    tick();
    EXPECT_EQ(lastWrite("1:256  ")->style.colour, Aqua);
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(Tmr0Lessons, SkipEndsTheRatioWalkAtTheNextTick)
{
    start(kTmr0A);
    okUntil(136);
    tick(2);
    // Unlike the pauses for OK, the walk gives way to Skip: the next tick leaves the loop at step
    // 137, and the one after it restores the interval.
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 137);
    EXPECT_FALSE(state().InLoop);
    tick();
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(Tmr0Lessons, TheLessonEndsWithTheDiagramBackInItsResetState)
{
    start(kTmr0A);
    okUntil(162);
    // The wires taken here are ones that the settings have coloured on the way; Olive again means
    // that the last setting left nothing behind.
    for (const tmr0::Seed seed : {tmr0::kFoscWire, tmr0::kRa4Wire, tmr0::kEdgeWire, tmr0::kTmr0InputWire,
                                  tmr0::kPrescalerOutputWire, tmr0::kWdtDirectWire, tmr0::kTimeOutWire}) {
        EXPECT_EQ(at(seed), Olive) << seed.x << ", " << seed.y;
    }
    EXPECT_EQ(lastWrite("1:128  ")->style.colour, Aqua);
    EXPECT_EQ(lastWrite("10000000")->style.colour, Teal);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_FALSE(m_tutor->OKButton.visible);
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(Tmr0Lessons, TheOverflowAfterThePresetEndsTheWaitAndSkipDoesNot)
{
    start(kTmr0B);
    tickUntil(32);
    int ticks = 0;
    // ticks runs on through both loops, so the bounds of 97 to 112 are measured from step 32, with
    // 62 of them spent before step 35. The single tick after Skip is not added.
    for (; state().LessonStep != 35; ++ticks) {
        tick();
    }
    EXPECT_EQ(ticks, 62);
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 35) << "only the overflow moves on";
    for (; state().LessonStep == 35 && ticks < 200; ++ticks) {
        tick();
    }
    EXPECT_GE(ticks, 97);
    EXPECT_LE(ticks, 112);
    EXPECT_EQ(m_tutor->tmr0Models.Tmr0Value, 0);
    EXPECT_EQ(lastWrite("1")->x, 528) << "T0IF set";
    EXPECT_EQ(at(tmr0::kOverflowWire), Red);
}

// The interrupt's overflow comes soon after the bits are set, not one whole count of TMR0 later.
TEST_F(Tmr0Lessons, TheInterruptOverflowComesWhileItsStepWaits)
{
    start(kTmr0B);
    tickUntil(51);
    int ticks = 0;
    // The loop runs while the step is 53 or less instead of waiting for 54, because the overflow's
    // step and the next one run within one tick and the lesson is first seen at 55.
    for (; state().LessonStep <= 53 && ticks < 1000; ++ticks) {
        tick();
    }
    EXPECT_EQ(state().LessonStep, 55) << "the overflow's step and the next, in one tick";
    EXPECT_LE(ticks, 120);
}

TEST_F(Tmr0Lessons, AtOneToTwoThePrescaleCountShowsOneTwoThenClears)
{
    start(kTmr0B);
    tickUntil(99);
    m_text.clear();
    tick(64);
    std::vector<std::string> counts;
    for (const auto& w : m_text.written()) {
        if (w.x == 284 && w.y == 320) {
            counts.push_back(w.text);
        }
    }
    ASSERT_GE(counts.size(), 6U);
    const std::vector<std::string> cycle{"00000001", "00000010", "00000000"};
    // The 64 ticks may begin in the middle of a cycle, so the comparison starts at the first
    // 00000001. Three entries later the same three texts must follow again: 1, 2, then cleared to
    // 0.
    const auto first = std::find(counts.begin(), counts.end(), "00000001");
    ASSERT_NE(first, counts.end());
    EXPECT_TRUE(std::equal(cycle.begin(), cycle.end(), first));
    EXPECT_TRUE(std::equal(cycle.begin(), cycle.end(), first + 3));
}

// At 1:4 the demonstration ends by itself once TMR0 has stepped a few times.
TEST_F(Tmr0Lessons, TheOneToFourDemonstrationEndsByItself)
{
    start(kTmr0B);
    tickUntil(112);
    // The progress is measured from the value at step 112. At 1:4, four steps of TMR0 stand for 16
    // counts into the prescaler.
    const int before = m_tutor->tmr0Models.Tmr0Value;
    for (int i = 0; i < 1000 && state().LessonStep <= 116; ++i) {
        tick();
    }
    EXPECT_EQ(state().LessonStep, 118);
    EXPECT_GE(m_tutor->tmr0Models.Tmr0Value - before, 4);
    EXPECT_EQ(m_tutor->tmr0Models.PrescaleRatio, 4);
}

TEST_F(Tmr0Lessons, TheWaveCountsTenEdgesOfTheChosenDirection)
{
    start(kTmr0B);
    tickUntil(150);
    int ticks = 0;
    for (; state().LessonStep == 150 && ticks < 1000; ++ticks) {
        tick();
    }
    EXPECT_EQ(state().LessonStep, 152);
    EXPECT_EQ(m_tutor->tmr0Models.WaveCount, 10);
    // Ten periods of 26 ticks make 260; one period of tolerance covers a wave that starts or ends
    // part of the way through.
    EXPECT_NEAR(ticks, 10 * 26, 26) << "one counted edge per 26-tick period";
    EXPECT_FALSE(m_tutor->tmr0Models.RA4WaveOn);
    // The second run counts with EdgeSelect 0 and must also finish on ten edges.
    tickUntil(159);
    EXPECT_EQ(m_tutor->tmr0Models.EdgeSelect, 0);
    tickUntil(161, 1000);
    EXPECT_EQ(m_tutor->tmr0Models.WaveCount, 10);
}

TEST_F(Tmr0Lessons, TheLessonEndsWithoutInputAndStopsItsModels)
{
    start(kTmr0B);
    // No OK is pressed anywhere here, so a pause that needed one would keep the lesson from going
    // idle.
    const long ms = playToEnd(30000);
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_LT(ms, 10 * 60 * 1000) << "no wait for a second overflow, some 410 s long";
    EXPECT_TRUE(m_text.wrote("When the TMR0 register is written to, it will not increment for 2 cycles."));
    // A second start, stopped at step 30 in mid-lesson, checks that Stop switches the models off
    // as well as the natural end does.
    start(kTmr0B);
    tickUntil(30);
    engine().stopSBClick();
    EXPECT_FALSE(m_tutor->tmr0Models.InternalClockOn);
    EXPECT_FALSE(m_tutor->tmr0Models.WavePanVisible);
}
