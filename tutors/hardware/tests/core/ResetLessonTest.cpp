/*
 * Plays the lesson started as number 7 through the fixture and checks what it leaves behind: step
 * numbers, written texts, requested pictures and canvas pixels. The sub-tutorial tests share one
 * path: toMenu brings the lesson to its menu wait at LessonStep 105, choose hovers over a box and
 * releases there, which moves it to 106, and the SubStep helpers then follow the sub-tutorial. The
 * order counts, because a release with no hover before it is ignored. Texts pile up in m_text from
 * step to step, so several tests clear it before they count a text or check that one is absent.
 */
#include "HardwareFixture.h"

#include "platform/testing/Contrast.h"

#include <algorithm>

using namespace kivohardware;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

struct Place {
    int x, y;
};
// Each point has to lie inside its menu box: choose() hovers and releases exactly there, and fails
// if the lesson does not move on.
constexpr Place kMclr{100, 120};
constexpr Place kWdt{150, 200};
constexpr Place kPor{120, 300};
constexpr Place kOst{500, 120};
constexpr Place kPwrt{480, 200};

class ResetLesson : public HardwareFixture {
protected:
    void toMenu()
    {
        start(7);
        tick();
        engine().SkipSBClick();
        tickUntil(105);
    }

    // The hover makes the choice and the release starts it, so the move must come first. The
    // release sets step 106 itself, without a tick. A failed ASSERT leaves only this helper, not
    // the calling test.
    void choose(Place place)
    {
        m_tutor->BgMouseMove(place.x, place.y);
        m_tutor->BgMouseUp(place.x, place.y);
        ASSERT_EQ(state().LessonStep, 106);
    }

    // The step is compared before each tick, so nothing runs if the lesson is already there. A
    // step that is entered and left within one tick is not seen. The limit turns a lesson that
    // never arrives into a failure instead of an endless loop.
    void tickUntil(int step, int limit = 5000)
    {
        for (int i = 0; i < limit && state().LessonStep != step; ++i) {
            tick();
        }
        ASSERT_EQ(state().LessonStep, step);
    }

    // Returns at once when SubStep already has the value; to see the same sub-step a second time,
    // leave it first with tickWhileSub.
    void tickUntilSub(int subStep, int limit = 5000)
    {
        for (int i = 0; i < limit && state().SubStep != subStep; ++i) {
            tick();
        }
        ASSERT_EQ(state().SubStep, subStep);
    }

    // Ticks while the sub-tutorial stands at `subStep`; an event that moves it on may run further steps at once.
    void tickWhileSub(int subStep, int limit = 5000)
    {
        for (int i = 0; i < limit && state().SubStep == subStep; ++i) {
            tick();
        }
        ASSERT_NE(state().SubStep, subStep);
    }

    // Counts exact matches since the last clear, so trailing blanks in a text matter.
    int writes(const std::string& text) const
    {
        return static_cast<int>(std::count_if(m_text.written().begin(), m_text.written().end(),
                                              [&](const auto& w) { return w.text == text; }));
    }

    const platform::Raster& bg() { return engine().canvas(); }
};

} // namespace

TEST_F(ResetLesson, SkipToInteractiveDrawsTheMenuWithBothFusesClear)
{
    start(7);
    tick(3);
    m_text.clear();
    engine().SkipSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 104);
    EXPECT_EQ(writes("CLEAR"), 2);
    const auto& asked = m_pictures.requested();
    // Searching from the back finds the latest request of each picture. The smaller reverse
    // iterator lies nearer the end, so lastReset < lastClear means that resetbox was asked for
    // later; if it was not asked for at all, the search gives rend() and the check fails.
    const auto lastReset = std::find(asked.rbegin(), asked.rend(), "resetbox");
    const auto lastClear = std::find(asked.rbegin(), asked.rend(), "clearbox");
    EXPECT_LT(lastReset, lastClear) << "the reset box shows resetbox, drawn after clearbox";
    tick();
    EXPECT_TRUE(m_tutor->ResetMenuOn);
    EXPECT_TRUE(m_tutor->FlyTimer.enabled());
    EXPECT_EQ(m_tutor->FlyTimer.interval(), 8000);
}

TEST_F(ResetLesson, AClickBeforeAnyHoverIsIgnoredAndTheLastBoxHoveredStaysChosen)
{
    toMenu();
    m_tutor->BgMouseUp(300, 20);
    EXPECT_EQ(state().LessonStep, 105);
    m_text.clear();
    m_tutor->BgMouseMove(kOst.x, kOst.y);
    // This second move stays inside the same box and must not write the hint again, hence the
    // count of 1 below.
    m_tutor->BgMouseMove(kOst.x + 2, kOst.y + 1);
    EXPECT_EQ(writes(std::string("Click now for a Oscillator Start Up Timer Tutorial.") + std::string(11, ' ')), 1);
    m_tutor->BgMouseMove(300, 20); // off every box
    m_tutor->BgMouseUp(300, 20);
    EXPECT_EQ(state().LessonStep, 106);
    EXPECT_EQ(m_tutor->SubChoice, 5);
    EXPECT_TRUE(m_text.wrote("OST"));
    m_tutor->BgMouseUp(300, 20);
    EXPECT_EQ(state().LessonStep, 106) << "a second release cannot push the lesson on";
}

TEST_F(ResetLesson, TheFlyComesEightSecondsLaterAndStopsWhenASubTutorialStarts)
{
    toMenu();
    tick();
    platform::Timer& fly = m_tutor->FlyTimer;
    // The test fires the timer by hand, so the first interval of 8000 ms needs no waiting. This
    // firing shortens the interval to 100 and places the image; at that pace the 85 firings below
    // stand for 8.5 seconds.
    fly.tick();
    EXPECT_EQ(fly.interval(), 100);
    EXPECT_EQ(m_tutor->FlyImageX, 133);
    for (int i = 0; i < 85; ++i) {
        fly.tick();
    }
    EXPECT_FALSE(fly.enabled()) << "the scene ends after 85 ticks";
    EXPECT_FALSE(m_tutor->FlyVisible);
    EXPECT_GE(m_tutor->FlyImageX, tutors::LessonEngine::kClientWidth);
    engine().SkipSBClick(); // nothing: the menu is already interactive
    // Arms the fly again so that it is under way when the sub-tutorial is chosen; the scene above
    // had already switched its timer off.
    m_tutor->armFly();
    fly.tick();
    choose(kMclr);
    tick();
    EXPECT_FALSE(fly.enabled());
    EXPECT_GE(m_tutor->FlyImageX, tutors::LessonEngine::kClientWidth) << "out of the sub-tutorial's sight";
}

TEST_F(ResetLesson, StopDuringTheFlySceneStopsTheFlyAndTakesItOutOfSight)
{
    toMenu();
    // Two firings bring the image inside the client width, so the check after Stop shows that Stop
    // moved it out.
    m_tutor->FlyTimer.tick();
    m_tutor->FlyTimer.tick();
    EXPECT_LT(m_tutor->FlyImageX, tutors::LessonEngine::kClientWidth);
    engine().stopSBClick();
    EXPECT_FALSE(m_tutor->FlyTimer.enabled());
    EXPECT_GE(m_tutor->FlyImageX, tutors::LessonEngine::kClientWidth) << "left behind, it stays on every later screen";
    EXPECT_FALSE(m_tutor->ResetMenuOn);
}

TEST_F(ResetLesson, MclrClosingTheSwitchPullsThePinLowAndResets)
{
    toMenu();
    choose(kMclr);
    tickUntilSub(14);
    EXPECT_EQ(bg().pixel(48, 133), Lime) << "the closed switch passes ground";
    EXPECT_EQ(bg().pixel(105, 117), Lime) << "the MCLR wire is low";
    EXPECT_EQ(bg().pixel(213, 117), Aqua) << "the reset input is active";
    EXPECT_EQ(bg().pixel(119, 274), Red) << "Vdd is high";
    // The pixel at (105, 117) is read at sub-steps 14 and 32, Lime and then Red, which follows the
    // wire through low and back to high.
    tickUntilSub(32);
    EXPECT_EQ(bg().pixel(105, 117), Red) << "the pin is high again";
    tickUntilSub(42);
    EXPECT_TRUE(m_text.wrote("MCLR RESET"));
    EXPECT_TRUE(m_text.wrote("88h"));
    EXPECT_FALSE(m_text.wrote("88hh"));
    // As the data sheet has it: a reset by MCLR while running leaves TO and PD as they were.
    EXPECT_TRUE(m_text.wrote("t, p unchanged. If MCLR reset occurred during SLEEP then t = 1, p = 0."));
    for (const auto& written : m_text.written()) {
        // A ratio of 4.5 is the WCAG AA minimum for text of normal size; only texts painted on
        // Silver are measured.
        if (written.style.brush == Silver) {
            EXPECT_GE(platform::testing::contrastRatio(written.style.colour, Silver), 4.5) << written.text;
        }
    }
    EXPECT_EQ(m_tutor->StopButton.caption, "OK");
    EXPECT_EQ(m_tutor->StopButton.x, 463);
    engine().NextSBClick();
    tick(20);
    EXPECT_EQ(state().SubStep, 42) << "Skip does not pass the table";
    m_tutor->StopButtonClick();
    tickUntil(105);
}

TEST_F(ResetLesson, ThePowerOnRampTakes151TicksWithTheResetPulseFrom60To130)
{
    toMenu();
    choose(kPor);
    tickUntilSub(37);
    EXPECT_EQ(engine().clock().interval(), 200);
    int count = 0;
    bool pulseAt60 = false;
    bool pulseAt129 = false;
    // The count includes the tick that leaves sub-step 37. At an interval of 200 ms, 151 ticks
    // last 30.2 seconds. The same pixel is sampled at ticks 60 and 129, the two ends of the pulse,
    // and again after the loop.
    while (state().SubStep == 37) {
        tick();
        ++count;
        if (count == 60) {
            pulseAt60 = bg().pixel(205, 313) == Aqua;
        }
        if (count == 129) {
            pulseAt129 = bg().pixel(205, 313) == Aqua;
        }
    }
    EXPECT_EQ(count, 151);
    EXPECT_TRUE(pulseAt60);
    EXPECT_TRUE(pulseAt129);
    EXPECT_EQ(bg().pixel(205, 313), Olive) << "the pulse has ended";
    EXPECT_TRUE(m_text.wrote("11"));
    tick();
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(ResetLesson, TheOstCountsByThirtyTwoTo1023AndSkipCannotShortenIt)
{
    toMenu();
    choose(kOst);
    tickUntilSub(51, 10000);
    // The crystal toggles every 4 ticks and each toggle counts 32: from 31 to 1023 takes 31 toggles.
    int firstCount = -1;
    int ticks = 0;
    while (state().SubStep <= 52 && ticks < 2000) {
        if (state().SubStep == 52 && ticks % 50 == 0) {
            engine().NextSBClick(); // no effect on the count
        }
        tick();
        ++ticks;
        // The measure starts at the tick where TimerCount first shows 31, so the lead-in is left
        // out: (1023 - 31) / 32 = 31 toggles of 4 ticks, 124 in all, whatever Skip was pressed
        // meanwhile.
        if (firstCount < 0 && m_tutor->TimerCount == 31) {
            firstCount = ticks;
        }
    }
    EXPECT_EQ(ticks - firstCount, 31 * 4);
    EXPECT_TRUE(m_text.wrote("0000011111"));
    // 31, 63, 95 and so on up to 1023 are 32 texts, each of which must have been written;
    // 0000011111 and 1111111111 are the first and last of them as ten bits.
    for (int n = 31; n <= 1023; n += 32) {
        EXPECT_TRUE(m_text.wrote(std::to_string(n))) << n;
    }
    EXPECT_TRUE(m_text.wrote("1111111111"));
    EXPECT_EQ(bg().pixel(376, 240), Olive) << "the OST's path is idle again";
}

TEST_F(ResetLesson, ThePwrtCountsItsSeventyTwoMillisecondsThenTheOstStarts)
{
    toMenu();
    choose(kPwrt);
    tickUntilSub(65, 10000);
    // Samples the two ends of the count, where neighbouring values lie 3 ms apart.
    for (const char* shown : {"3mS", "6mS", "69mS", "72mS"}) {
        EXPECT_TRUE(m_text.wrote(shown)) << shown;
    }
    EXPECT_TRUE(m_tutor->OstCounting);
    EXPECT_EQ(bg().pixel(376, 240), Aqua) << "the OST's path is active";
    tickWhileSub(65);
    EXPECT_TRUE(m_text.wrote("1111111111"));
}

TEST_F(ResetLesson, TheWatchdogResetsTheRunningChipEvery222TicksUntilMoveOn)
{
    toMenu();
    choose(kWdt);
    tickUntilSub(41, 10000);
    EXPECT_TRUE(m_text.wrote("Program Counter =  0001h   "));
    // The limit of 300 leaves room for one whole period of 222 ticks. The bits read TO first, then
    // PD, so 01 is a time-out while running: TO = 0, PD = 1.
    tickWhileSub(41, 300);
    EXPECT_TRUE(m_text.wrote("01"));
    EXPECT_EQ(bg().pixel(230, 265), Aqua);
    tickUntilSub(41);
    int ticks = 0;
    while (state().SubStep == 41 && ticks < 1000) {
        tick();
        ++ticks;
    }
    // The stay in 41 is shorter than 222 ticks because the period also covers the sub-steps
    // between one visit and the next.
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, 222);
    EXPECT_TRUE(m_tutor->StopButton.visible);
    m_tutor->StopButtonClick();
    EXPECT_EQ(state().SubStep, 54);
    tickUntilSub(60);
    EXPECT_TRUE(m_text.wrote("WDT RESET"));
    EXPECT_TRUE(m_text.wrote("A WDT reset also forces some RAM locations to certain values."));
    m_tutor->StopButtonClick();
    // From here only the sleep scene's texts count; the earlier screens would spoil the checks for
    // absent texts.
    m_text.clear();
    tickUntilSub(66);
    EXPECT_TRUE(m_text.wrote("Program Counter =  0037h   "));
    EXPECT_TRUE(m_text.wrote("10")) << "asleep: TO = 1, PD = 0";
    EXPECT_FALSE(m_text.wrote("11"));
    // Cleared again, so that the absence of 0038h speaks for the time asleep. After the wake-up
    // the program goes on from 0037h to 0038h, which must be written by sub-step 81.
    m_text.clear();
    tickWhileSub(66, 300);
    EXPECT_TRUE(m_text.wrote("00")) << "a time-out during sleep";
    EXPECT_FALSE(m_text.wrote("Program Counter =  0038h   ")) << "asleep, the counter stood still";
    tickUntilSub(81);
    EXPECT_TRUE(m_text.wrote("Program Counter =  0038h   "));
    tickUntil(105, 2000);
}
