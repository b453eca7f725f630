/*
 * Runs the sleep lesson from its explanation to the menu at step 71, through the two sub-tutorials
 * and out by OK or Stop, and also draws the blinking eyes directly. What Stop does at the menu
 * depends on state().ReturnPoint: unset, the lesson goes idle at once; set, by Skip to interactive
 * or by a wake-up seen in a sub-tutorial, it plays the closing scene from step 73. The tests
 * therefore differ mainly in how they reach the menu. They read the model's fields, the canvas and
 * the texts written at fixed positions.
 */
#include "HardwareFixture.h"

#include "tutors/hardware/core/SleepScreen.h"

#include <algorithm>

using namespace kivohardware;
using namespace kivohardware::testing;
using namespace platform::colours;

namespace {

constexpr int kSleep = HardwareTutor::kSleepLesson;
constexpr int kMenuWait = 71;
constexpr int kWdtChoice = 2;
// choose() compares its argument with kWdtChoice only; other values, this one included, take the
// point at x 200.
constexpr int kIrqChoice = 1;

class SleepLesson : public HardwareFixture {
protected:
    // The condition is tested before each tick and once more after the last, so it may hold from
    // the start, and a state that comes and goes within one tick is missed.
    void tickUntil(const std::function<bool()>& done, int limit = 20000)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            tick();
        }
        ASSERT_TRUE(done());
    }
    void tickToMenu()
    {
        tickUntil([this] { return state().LessonStep == kMenuWait; });
    }
    void tickToSubStep(int subStep)
    {
        tickUntil([&] { return state().SubStep == subStep; });
    }
    // Hover first, then release: the hover sets SubChoice and the release moves to the
    // sub-tutorial step without a tick. The point (80, 250) lies in the watchdog box, (200, 250)
    // in the interrupt box.
    void choose(int choice)
    {
        const int x = choice == kWdtChoice ? 80 : 200;
        m_tutor->BgMouseMove(x, 250);
        m_tutor->BgMouseUp(x, 250);
        ASSERT_EQ(state().LessonStep, HardwareTutor::kSleepSubTutorialStep);
    }
    // Returns the texts painted at exactly this position since the last clear, oldest first, so a
    // test can check the whole sequence a box has shown, repeats included.
    std::vector<std::string> textsAt(int x, int y) const
    {
        std::vector<std::string> texts;
        for (const auto& w : m_text.written()) {
            if (w.x == x && w.y == y) {
                texts.push_back(w.text);
            }
        }
        return texts;
    }
    platform::Rgb at(int x, int y) { return engine().canvas().pixel(x, y); }
};

} // namespace

TEST_F(SleepLesson, TheEyesAreDrawnClosedOpenNarrowedAndWithoutPupils)
{
    struct Case {
        int x, openness;
        platform::Rgb lid, wide, pupil;
    };
    // At openness 32 the middle row, 107, is White while row 100 is still Black, so the lids are
    // less than 7 rows from the middle there. kNoPupils goes in the place of x, yet the eyes land
    // on the same pixels.
    const Case cases[] = {
        {sleep::kEyeX, 0, Gray, Black, Black},
        {sleep::kEyeX, 75, White, White, Black},
        {sleep::kEyeX, 32, White, Black, Black},
        {sleep::kNoPupils, 75, White, White, White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " openness " << c.openness);
        // The canvas starts Red, a colour that no case expects, so a pixel the call leaves
        // unpainted fails its check.
        engine().canvas().fill(Red);
        sleep::BlinkEye(engine(), c.x, sleep::kEyeY, c.openness);
        EXPECT_EQ(at(111, 107), c.lid) << "the middle row";
        EXPECT_EQ(at(441, 107), c.lid) << "the right eye, 330 further";
        EXPECT_EQ(at(110, 100), c.wide) << "above the middle row";
        EXPECT_EQ(at(148, 100), c.pupil);
        EXPECT_EQ(at(96, 100), Black) << "the eye's surround";
    }
}

// Without input the explanation ends in the menu, with the eyes shut, and waits there whatever Skip does; Stop
// then ends the lesson, since no return point is set.
TEST_F(SleepLesson, TheMenuWaitsAndStopThereEndsTheLessonWhenReachedByTheExplanation)
{
    start(kSleep);
    tickToMenu();
    EXPECT_EQ(m_tutor->sleepModel.EyeBlinkCount, 0);
    EXPECT_EQ(at(148, 100), Black) << "the eyes stay closed";
    EXPECT_TRUE(m_text.wrote("You can now move the mouse around to select a Sleep Tutorial."));
    engine().NextSBClick();
    engine().SkipSBClick();
    tick(500);
    EXPECT_EQ(state().LessonStep, kMenuWait);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_FALSE(m_tutor->SleepMenuOn);
}

TEST_F(SleepLesson, HoveringWritesEachHintOnceAndAClickWithNoChoiceDoesNothing)
{
    start(kSleep);
    tickToMenu();
    m_tutor->BgMouseUp(400, 100);
    EXPECT_EQ(state().LessonStep, kMenuWait);
    m_text.clear();
    // Four moves give two hints: the second stays in the same box, the third lies outside both
    // boxes, and the fourth enters the other box. The blanks at the end of each hint are part of
    // the comparison.
    m_tutor->BgMouseMove(200, 250);
    m_tutor->BgMouseMove(210, 260);
    m_tutor->BgMouseMove(400, 100);
    m_tutor->BgMouseMove(80, 250);
    std::vector<std::string> hints = textsAt(20, 427);
    ASSERT_EQ(hints.size(), 2U);
    EXPECT_EQ(hints[0], "Click now for an Interrupt Sleep Tutorial." + std::string(15, ' '));
    EXPECT_EQ(hints[1], "Click now for a WDT Sleep Tutorial." + std::string(32, ' '));
    EXPECT_EQ(m_tutor->SubChoice, kWdtChoice);
}

// Skip to interactive goes to the menu with the return point set; Stop there plays the closing scene and the
// hints to the lesson's end.
TEST_F(SleepLesson, StopAfterSkipToInteractivePlaysTheClosingSceneToTheEnd)
{
    start(kSleep);
    tick(5);
    engine().SkipSBClick();
    tick(2);
    EXPECT_EQ(state().LessonStep, kMenuWait);
    EXPECT_TRUE(state().ReturnPoint);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, kMenuWait) << "at the menu Skip does nothing";
    engine().stopSBClick();
    // Stop sets step 73 itself, before any tick, because the return point is set; the lesson is
    // still running at this moment.
    EXPECT_EQ(state().LessonStep, 73);
    EXPECT_FALSE(state().LessonIdle);
    // The length is in milliseconds. The ticks below add up to 20 + 56 + 250 = 326, or 32600 ms at
    // 100 each, and the tolerance of 1000 allows ten ticks either way.
    const long length = playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(m_text.wrote("Don't forget, TMR0 does not work when the PIC is asleep."));
    EXPECT_TRUE(m_text.wrote("the Watch Dog Timer to stop it from waking the PIC."));
    // 10 + 10 ticks of waits, 29 + 17 + 8 scene ticks and two more, then the hints' waits (80, 20, 70, 20, 60).
    EXPECT_NEAR(length, (20 + 56 + 250) * 100, 1000);
    EXPECT_FALSE(m_tutor->SleepMenuOn);
}

// The counter steps 1 every 4 ticks awake and 4 every 4 ticks asleep; its time-out wakes the chip from the wait
// after SLEEP, and STATUS shows TO and PD 11, then 10 asleep, then 00 after the time-out; each SLEEP sets TO and
// clears PD again, as the chip does.
TEST_F(SleepLesson, TheWatchdogSubTutorialCountsSleepsAndTimesOut)
{
    start(kSleep);
    tickToMenu();
    m_text.clear();
    choose(kWdtChoice);
    tickToSubStep(35);
    EXPECT_TRUE(m_tutor->OKButton.visible);
    EXPECT_TRUE(m_tutor->sleepModel.SleepWdtRunning);
    // 40 ticks at one count every 4 ticks give 10, so the count must start from 0 at sub-step 35.
    tick(40);
    EXPECT_EQ(m_tutor->sleepModel.WdtCount, 10);
    tickToSubStep(47);
    // Only the difference is checked, since the count on reaching 47 depends on the steps before
    // it: 8 ticks asleep are two steps of 4.
    const int awakeCount = m_tutor->sleepModel.WdtCount;
    tick(8);
    EXPECT_EQ(m_tutor->sleepModel.WdtCount, awakeCount + 8) << "asleep it counts 4 at a time";
    tickToSubStep(52);
    // The return point is still unset here and is set by sub-step 54; the wake-up in between is
    // what later lets Stop play the closing scene.
    EXPECT_FALSE(state().ReturnPoint);
    engine().NextSBClick();
    tickToSubStep(54);
    EXPECT_EQ(m_tutor->sleepModel.WdtCount, 0);
    EXPECT_TRUE(state().ReturnPoint);
    EXPECT_TRUE(m_text.wrote("The WDT has just woken the PIC up."));
    EXPECT_EQ(textsAt(310, 340), (std::vector<std::string>{"11", "10", "00"}));
    // SubStep is already 54, so the test goes by way of 37 to reach it a second time. The second
    // round adds 10 and 00 to the texts but no second 11.
    tickToSubStep(37);
    tickToSubStep(54);
    EXPECT_EQ(textsAt(310, 340), (std::vector<std::string>{"11", "10", "00", "10", "00"}));
}

TEST_F(SleepLesson, OkInTheWatchdogSubTutorialReturnsToTheMenuWithTheModelStopped)
{
    start(kSleep);
    tickToMenu();
    choose(kWdtChoice);
    tickToSubStep(40);
    // Cleared so that the STATUS texts checked below are those written after OK; the sub-tutorial
    // has already used the same position.
    m_text.clear();
    m_tutor->OKButtonClick();
    // A second press before the next tick must not disturb the return to the menu.
    m_tutor->OKButtonClick();
    tick(2);
    EXPECT_EQ(state().LessonStep, kMenuWait);
    EXPECT_EQ(textsAt(310, 340), std::vector<std::string>{"10"}) << "the menu's STATUS box shows TO and PD again";
    EXPECT_FALSE(m_tutor->sleepModel.SleepWdtRunning);
    EXPECT_FALSE(m_tutor->OKButton.visible);
    m_tutor->OKButtonClick();
    tick();
    EXPECT_EQ(state().LessonStep, kMenuWait) << "OK on the menu screen does nothing";
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle) << "no wake-up was seen, so Stop ends the lesson";
}

// The drawn button does nothing until the sleeping program waits for it; its release wakes the chip with the
// buzzer, the service routine lights the LED and the delay counts 15 down to 0.
TEST_F(SleepLesson, TheRb0ButtonWakesTheSleepingChipAndTheDelayCountsDown)
{
    start(kSleep);
    tickToMenu();
    choose(kIrqChoice);
    tickToSubStep(60);
    // The point is inside the button, but the program has not reached its wait, so the press and
    // release leave the sub-step alone.
    m_tutor->BgMouseDown(200, 260);
    m_tutor->BgMouseUp(200, 260);
    EXPECT_EQ(state().SubStep, 60);
    tickToSubStep(HardwareTutor::kRb0ButtonWait);
    tick(300);
    EXPECT_EQ(state().SubStep, HardwareTutor::kRb0ButtonWait) << "asleep until the button";
    EXPECT_TRUE(m_tutor->OKButton.visible);
    m_tutor->BgMouseDown(300, 300);
    EXPECT_FALSE(m_tutor->Rb0ButtonDown) << "a press beside the button";
    m_tutor->BgMouseDown(200, 260);
    EXPECT_TRUE(m_tutor->Rb0ButtonDown);
    // The release counts wherever it happens, here far from the button, because the press has
    // already set Rb0ButtonDown. It moves to sub-step 200 without a tick.
    m_tutor->BgMouseUp(10, 10);
    EXPECT_EQ(state().SubStep, 200);
    EXPECT_EQ(m_sound.playCount("Buzzer"), 1);
    EXPECT_FALSE(m_tutor->Rb0ButtonArmed);
    m_text.clear();
    tickToSubStep(233);
    std::vector<std::string> counts = textsAt(527, 202);
    // 17 texts: the starting value 16, then 15 down to 0.
    ASSERT_EQ(counts.size(), 17U);
    EXPECT_EQ(counts.front(), "Count = 16   ");
    EXPECT_EQ(counts[1], "Count = 15   ");
    EXPECT_EQ(counts.back(), "Count = 0   ");
    // The program loops back to its wait for the button, and OK is pressed there. OK puts the step
    // two before the sub-tutorial's, and one tick then reaches the menu wait.
    tickToSubStep(HardwareTutor::kRb0ButtonWait);
    m_tutor->OKButtonClick();
    EXPECT_EQ(state().LessonStep, HardwareTutor::kSleepSubTutorialStep - 2);
    EXPECT_EQ(m_tutor->SubChoice, 0);
    EXPECT_FALSE(m_tutor->Rb0ButtonArmed);
    tick();
    EXPECT_EQ(state().LessonStep, kMenuWait);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 73) << "after the wake-up Stop plays the closing scene";
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(SleepLesson, AFullStopClearsTheMenuTheEyesAndTheModels)
{
    start(kSleep);
    tickToMenu();
    choose(kWdtChoice);
    tickToSubStep(40);
    // No wake-up has been seen at sub-step 40, so this Stop ends the lesson instead of playing the
    // closing scene.
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_FALSE(m_tutor->SleepMenuOn);
    EXPECT_FALSE(m_tutor->sleepModel.SleepWdtRunning);
    EXPECT_EQ(m_tutor->sleepModel.EyeBlinkCount, 0);
    EXPECT_EQ(m_tutor->SubChoice, 0);
    // Started again on the same tutor, so anything left over from the first run would show on the
    // way to the menu.
    start(kSleep);
    tickToMenu();
    EXPECT_EQ(state().LessonStep, kMenuWait) << "a second run plays the explanation again";
}

TEST_F(SleepLesson, TheInterruptSetUpNamesTheRp0DigitItShowsInTheStatusBox)
{
    start(kSleep);
    tickToMenu();
    choose(kIrqChoice);
    // Each list below must hold exactly one text, so what was painted at these positions before
    // the choice is dropped.
    m_text.clear();
    tickToSubStep(23);
    EXPECT_EQ(textsAt(302, 340), std::vector<std::string>{"1"});
    EXPECT_EQ(textsAt(283, 342), std::vector<std::string>{"RP0"});
}

// The closing scene's eyes, rolling their pupils up, are round as the lesson's other eyes: the corners of their box
// stay black.
TEST_F(SleepLesson, TheClosingScenesEyesAndPupilsAreRound)
{
    start(kSleep);
    tick(5);
    engine().SkipSBClick();
    tick(2);
    engine().stopSBClick(); // from the menu reached by Skip, Stop plays the closing scene
    tickUntil([this] { return m_tutor->sleepModel.PupilTop == 59; }); // the pupils drawn from 63 down
    // The two eyes lie 330 pixels apart, as in the blinking test. The first two points are near
    // opposite corners of an eye's box, which a round shape leaves Black and a filled box would
    // paint White.
    for (const int left : {100, 430}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(at(left + 1, 71), Black) << "the white's corner";
        EXPECT_EQ(at(left + 99, 144), Black);
        EXPECT_EQ(at(left + 50, 140), White) << "the white under the pupil";
    }
    // The same idea for the pupil: its corner shows the white of the eye, while its middle is
    // Black.
    EXPECT_EQ(at(123, 113), White) << "the pupil's lower corner";
    EXPECT_EQ(at(148, 89), Black) << "the pupil's middle";
}
