/*
 * Plays lessons 14 to 17 tick by tick on fake ports and checks what they write, play and accept
 * from the mouse. Lessons 15 and 16 have an interactive run, steps 122 and 129, that repeats until
 * Stop sends it to a closing scene; lesson 17 ends by waiting for its key with the clock stopped.
 * Presses count only while pictureInput names the matching control, so the tests follow it as it
 * is armed, dropped on a press and armed again. Playing to a step stops before that step runs, so
 * checks placed there see what the earlier steps left.
 */
#include "PinsFixture.h"

#include <algorithm>

using namespace kivopins;
using namespace kivopins::testing;
using namespace platform::colours;

namespace {

constexpr int kPulseX = 50;
constexpr int kPulseY = 340;
constexpr int kKeyX = 535;
// The index is the key's number, counted from the top.
constexpr int kKeyY[4] = {270, 292, 312, 334};

class SpecialFunctionLessons : public PinsFixture {
protected:
    // The texts written at (x, y) from the `from`-th text on.
    std::vector<std::string> textsAt(int x, int y, std::size_t from = 0) const
    {
        // A caller that saves the number of texts written so far and passes it as `from` sees only
        // what was added since.
        std::vector<std::string> texts;
        for (std::size_t i = from; i < m_text.written().size(); ++i) {
            const auto& written = m_text.written()[i];
            if (written.x == x && written.y == y) {
                texts.push_back(written.text);
            }
        }
        return texts;
    }
    // Counts the ticks that begin at `step`, including the one that leaves it. The limit keeps a
    // step that never ends from hanging the test.
    int ticksWhileAt(int step, int limit = 5000)
    {
        int ticks = 0;
        for (; ticks < limit && state().LessonStep == step; ++ticks) {
            tick();
        }
        return ticks;
    }
    void pressPulse() { m_tutor->BgMouseDown(kPulseX, kPulseY); }
    void pressKey(int key) { m_tutor->BgMouseDown(kKeyX, kKeyY[key]); }
    // The lesson pads this text with trailing spaces, so comparisons have to include them.
    std::string counter() const { return textAt(40, 90); }
    // Lessons 15 and 16 through "Skip to interactive" to their run.
    void startRun(int lessonNo, int runStep)
    {
        // Skip is pressed five ticks into the lesson, and the play then stops with the run's first
        // tick still to come.
        start(lessonNo);
        tick(5);
        engine().SkipSBClick();
        playTo(runStep);
    }
};

} // namespace

TEST_F(SpecialFunctionLessons, TheTimerInputCountsThreeRisingEdgesAPassForTwoPasses)
{
    start(14);
    playTo(39);
    EXPECT_EQ(textAt(103, 132), "1"); // T0CS over the "00" the OPTION box came with
    playTo(55);
    EXPECT_EQ(textAt(111, 132), "1");
    EXPECT_EQ(textAt(50, 340), "BSF Option,T0SE");
    playTo(67);
    EXPECT_EQ(textAt(111, 132), "0");
    EXPECT_EQ(textAt(50, 340), "BCF Option,T0SE");
    // Marks the start of the counting, so that earlier texts at the same places are left out
    // below.
    const std::size_t from = m_text.written().size();
    m_sound.clear();
    int ticks = 0;
    int passes = 0;
    std::string countAtFirstPassEnd;
    for (; state().LessonStep >= 67 && state().LessonStep <= 74; ++ticks) {
        // Step 67 opens a pass and takes a single tick, so seeing it counts the passes. At the
        // second sighting the count on show is the one the first pass ended with.
        if (state().LessonStep == 67) {
            ++passes;
            if (passes == 2) {
                countAtFirstPassEnd = textAt(492, 313);
            }
        }
        tick();
    }
    EXPECT_EQ(passes, 2);
    // Each pass is one tick of step 67 and 191 ticks of steps 68 to 74, 384 in all for the two.
    EXPECT_EQ(ticks, 2 * (1 + 191));
    EXPECT_EQ(countAtFirstPassEnd, "00000011");
    // The second pass goes on from 3 to 6 instead of starting again at 1. Two passes of three
    // pulses give twelve level changes, and half of them count.
    EXPECT_EQ(textsAt(492, 313, from),
              (std::vector<std::string>{"00000001", "00000010", "00000011", "00000100", "00000101", "00000110"}));
    // The falling edges change the stage's level but not the count, and only the counted edges tick.
    EXPECT_EQ(textsAt(400, 220, from).size(), 12u);
    EXPECT_EQ(m_sound.playCount("MediaPlayer2"), 6);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    play();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav");
}

TEST_F(SpecialFunctionLessons, TheTimerLessonsArrowBlinksAtTwoHundredMillisecondsAndSkipEndsIt)
{
    start(14);
    playTo(27);
    EXPECT_EQ(engine().clock().interval(), 200);
    tick();
    // Next cuts the blink short, and the following tick has to bring back the 100 ms interval, or
    // later steps would play at half speed.
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 28);
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(SpecialFunctionLessons, ThePulseButtonTakesPressesOnlyWhileTheMainLoopRuns)
{
    start(15);
    // The walk-through has not reached the run yet, so the button is still dead.
    playTo(115);
    pressPulse();
    EXPECT_FALSE(m_tutor->PulseSeen);
    playTo(122);
    EXPECT_EQ(engine().clock().interval(), 600);
    EXPECT_TRUE(state().ReturnPoint);
    tick(3);
    EXPECT_EQ(counter(), "Counter = 1   ");
    m_tutor->BgMouseDown(kPulseX + 40, kPulseY); // beside the button
    EXPECT_FALSE(m_tutor->PulseSeen);
    // Leaves only the sound of the accepted press to be counted.
    m_sound.clear();
    pressPulse();
    EXPECT_TRUE(m_tutor->PulseSeen);
    // The press disarms the button at once, before the lesson has moved on, so one press gives one
    // interrupt.
    EXPECT_NE(m_tutor->pictureInput, PinsTutor::PictureInput::Pulse);
    EXPECT_EQ(textAt(310, 135), "1"); // INTF
    EXPECT_EQ(m_sound.playCount("MediaPlayer2"), 1);
    // The interrupt waits for a tick: the main loop finishes its current line before the routine
    // starts at step 123.
    tick();
    ASSERT_EQ(state().LessonStep, 123);
    // Two interrupts: the LED goes off, then on again; a press during the routine is dropped.
    for (const char* value : {"16", "0"}) {
        SCOPED_TRACE(value);
        int ticks = 0;
        while (state().LessonStep == 123) {
            // A press in the middle of the routine must neither lengthen it nor stay pending for
            // later, which the 14 ticks and the clear PulseSeen show.
            if (++ticks == 5) {
                pressPulse();
            }
            tick();
        }
        EXPECT_EQ(ticks, 14);
        EXPECT_EQ(textAt(370, 90), std::string("Data = ") + value + "   ");
        EXPECT_EQ(textAt(450, 90), std::string("PortB Output Latch = ") + value + "   ");
        EXPECT_EQ(textAt(262, 135), "1"); // RETFIE set GIE again
        EXPECT_EQ(textAt(310, 135), "0"); // the routine cleared INTF
        EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::Pulse);
        EXPECT_FALSE(m_tutor->PulseSeen);
        // Accepted again now that the main loop is back. The tick after it returns the lesson to
        // step 123, which the next round needs.
        pressPulse();
        tick();
    }
}

TEST_F(SpecialFunctionLessons, APulseSeenAtBtfscWithTheCounterAtTenIsServedBeforeClrf)
{
    startRun(15, 122);
    // The counter reaches 10 after about fifty ticks, so 200 is ample; should the loop run out,
    // the assertion below stops the test.
    for (int i = 0; i < 200 && !(counter() == "Counter = 10   " && m_tutor->ProgramLine == 3); ++i) {
        tick();
    }
    ASSERT_EQ(counter(), "Counter = 10   ");
    pressPulse();
    tick(); // BTFSC Status,Z: the counter is 10, so CLRF is next
    EXPECT_EQ(state().LessonStep, 123);
    EXPECT_EQ(ticksWhileAt(123), 14);
    EXPECT_EQ(m_tutor->ProgramLine, 4);
    tick();
    EXPECT_EQ(counter(), "Counter = 0   ");
    EXPECT_EQ(m_tutor->ProgramLine, 5);
}

TEST_F(SpecialFunctionLessons, StopDuringTheRunGoesToTheClosingSceneAndASecondStopEndsIt)
{
    for (bool secondStop : {false, true}) {
        SCOPED_TRACE(secondStop);
        startRun(15, 122);
        tick(4);
        // During the run Stop does not end the lesson: the clock goes on, back at 100 ms, for the
        // closing scene.
        engine().stopSBClick();
        EXPECT_EQ(state().LessonStep, 124);
        EXPECT_TRUE(engine().clock().enabled());
        EXPECT_EQ(engine().clock().interval(), 100);
        EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
        // After the closing scene's first step the pulse button takes no more presses.
        tick();
        pressPulse();
        EXPECT_FALSE(m_tutor->PulseSeen);
        // A second Stop ends the lesson at once, while playing on reaches the scene's last
        // message. Both ways must finish idle with the button off.
        if (secondStop) {
            engine().stopSBClick();
        } else {
            play();
            EXPECT_TRUE(m_text.wrote("Failure to clear this will make the interrupt repeat indefinitely."));
        }
        EXPECT_TRUE(state().LessonIdle);
        EXPECT_NE(m_tutor->pictureInput, PinsTutor::PictureInput::Pulse);
    }
}

TEST_F(SpecialFunctionLessons, SkipToInteractiveStartsTheRunAsTheWalkThroughWouldOnlyBeforeIt)
{
    start(15);
    playTo(30);
    engine().SkipSBClick();
    // From step 30 the skip passes through 139 and 121 before the run at 122, so the interval,
    // sound, button and INTE are in place although the steps between were not played.
    EXPECT_EQ(state().LessonStep, 139);
    tick();
    EXPECT_EQ(state().LessonStep, 121);
    tick();
    EXPECT_EQ(state().LessonStep, 122);
    EXPECT_EQ(engine().clock().interval(), 600);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "zap2.wav");
    EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::Pulse);
    EXPECT_EQ(textAt(286, 135), "1"); // INTE
    // Once the run has begun, a second skip leaves it where it is.
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 122);
}

TEST_F(SpecialFunctionLessons, WithSoundOffTheInterruptLessonsRunSilently)
{
    // Switched off before either lesson starts, so the empty play list at the end covers both from
    // their first tick.
    engine().SoundSBClick();
    startRun(15, 122);
    pressPulse();
    tick();
    ticksWhileAt(123);
    EXPECT_EQ(textAt(370, 90), "Data = 16   ");
    engine().stopSBClick();
    play();
    startRun(16, 129);
    pressKey(2);
    // The key is noticed on a later tick: this plays until the lesson leaves step 129, and the
    // next line until the PIC sleeps there again.
    ticksWhileAt(129);
    playTo(129);
    engine().stopSBClick();
    play();
    EXPECT_TRUE(m_sound.plays().empty());
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(SpecialFunctionLessons, EachKeyWakesThePicWhichReadsItThenSleepsWithOldAndNewAlike)
{
    const char* patterns[] = {"0111", "1011", "1101", "1110"};
    startRun(16, 129);
    EXPECT_TRUE(state().ReturnPoint);
    EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::Keypad);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "snore.wav");
    for (int key = 0; key < 4; ++key) {
        SCOPED_TRACE(key);
        // Separates this key's texts from those of the keys before it.
        const std::size_t from = m_text.written().size();
        pressKey(key);
        EXPECT_EQ(m_tutor->PressedKey, key);
        EXPECT_NE(m_tutor->pictureInput, PinsTutor::PictureInput::Keypad);
        // NEW, the mismatch and RBIF are shown by the press itself, before any tick.
        EXPECT_EQ(textAt(300, 121), patterns[key]);
        EXPECT_EQ(textAt(377, 83), "MISSMATCH");
        EXPECT_EQ(colourAt(377, 83), Yellow);
        EXPECT_EQ(textAt(533, 116), "1");
        int ticks = 0;
        // The keypad being armed again marks the return to sleep.
        for (; ticks < 500 && m_tutor->pictureInput != PinsTutor::PictureInput::Keypad; ++ticks) {
            tick();
        }
        // That makes 9 + 68 + 2 = 79 ticks, the same for each key.
        EXPECT_EQ(ticks, 9 + 2 * 34 + 2); // the program's lines, the two copies, back to sleep
        // OLD is written twice: first with the pressed key's pattern, then with 1111 after the
        // release. Both reads are needed for the PIC to sleep without a mismatch.
        EXPECT_EQ(textsAt(235, 121, from), (std::vector<std::string>{patterns[key], "1111"}));
        EXPECT_EQ(textAt(300, 121), "1111");
        EXPECT_EQ(textAt(533, 116), "0");
        // The word is erased by writing it again in black.
        EXPECT_EQ(colourAt(377, 83), Black);
        EXPECT_EQ(state().LessonStep, 129);
    }
}

TEST_F(SpecialFunctionLessons, TheKeypadTakesOnlyAKeyAndOnlyWhileThePicSleeps)
{
    startRun(16, 129);
    // A miss leaves the keypad armed, and twenty more ticks keep the PIC asleep at step 129.
    m_tutor->BgMouseDown(kKeyX, 282); // between keys 0 and 1
    EXPECT_EQ(m_tutor->PressedKey, -1);
    EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::Keypad);
    EXPECT_FALSE(m_text.wrote("MISSMATCH"));
    tick(20);
    EXPECT_EQ(state().LessonStep, 129);
    pressKey(1);
    tick(2);
    // The first key is still being served, so this press changes neither PressedKey nor the
    // pattern on show.
    pressKey(3);
    EXPECT_EQ(m_tutor->PressedKey, 1);
    EXPECT_EQ(textAt(300, 121), "1011");
}

TEST_F(SpecialFunctionLessons, StopWhileThePicSleepsGoesToTheClosingSceneWithTheKeypadOff)
{
    startRun(16, 129);
    tick(10);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 130);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    // The keypad is checked after the closing scene's first step has run.
    tick();
    EXPECT_NE(m_tutor->pictureInput, PinsTutor::PictureInput::Keypad);
    pressKey(0);
    EXPECT_NE(m_tutor->PressedKey, 0);
    play();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(m_text.wrote("Make sure you clear the RBIF flag when your code has read the Port."));
}

TEST_F(SpecialFunctionLessons, ThePullupKeyShowsZeroWhilePressedAndOneOnEveryRelease)
{
    start(17);
    playTo(27);
    EXPECT_EQ(engine().clock().interval(), 200);
    playTo(41);
    EXPECT_EQ(engine().clock().interval(), 200);
    playTo(42);
    EXPECT_EQ(colourAt(124, 95), Lime); // the RBPU blink ends lit
    EXPECT_EQ(engine().clock().interval(), 100);
    playTo(89);
    // The last step stops the clock without ending the lesson; from here on only the mouse changes
    // the picture.
    tick();
    EXPECT_FALSE(engine().clock().enabled());
    EXPECT_FALSE(state().LessonIdle);
    EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::PullupKey);
    EXPECT_EQ(textAt(174, 287), "1");
    // The digit already reads 1, so the number of texts, not the digit, tells whether a miss wrote
    // anything.
    const std::size_t before = textsAt(174, 287).size();
    m_tutor->BgMouseDown(kKeyX, kKeyY[1]); // beside key 0
    EXPECT_EQ(m_tutor->PressedKey, 0);
    EXPECT_EQ(textsAt(174, 287).size(), before);
    m_tutor->BgMouseUp(kKeyX, kKeyY[1]);
    EXPECT_EQ(textAt(174, 287), "1");
    // Repeated because the key has to stay armed after each release, unlike the pulse button,
    // which is disarmed by a press.
    for (int press = 0; press < 3; ++press) {
        pressKey(0);
        EXPECT_EQ(textAt(174, 287), "0");
        m_tutor->BgMouseUp(kKeyX, kKeyY[0]);
        EXPECT_EQ(textAt(174, 287), "1");
    }
    EXPECT_EQ(state().LessonStep, 89);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    // After Stop, neither a press nor a release may write anything more.
    const std::size_t after = m_text.written().size();
    pressKey(0);
    m_tutor->BgMouseUp(kKeyX, kKeyY[0]);
    EXPECT_EQ(m_text.written().size(), after);
}

// The Pullups lesson waits at its last step with its clock stopped; a refused close leaves it waiting there
// instead of running that step again.
TEST_F(SpecialFunctionLessons, ARefusedCloseLeavesThePullupsLessonWaitingAtItsLastStep)
{
    start(17);
    playTo(89);
    tick();
    ASSERT_FALSE(engine().clock().enabled());
    // Running the last step again would show as added texts or plays, so both totals are taken
    // before the close is tried.
    const std::size_t written = m_text.written().size();
    const std::size_t plays = m_sound.plays().size();
    EXPECT_FALSE(engine().FormCloseQuery());
    EXPECT_EQ(m_desktop.lastMessage(), "Please stop the animation before closing.");
    // The refusal must not restart a clock that was already stopped.
    EXPECT_FALSE(engine().clock().enabled());
    EXPECT_EQ(m_text.written().size(), written);
    EXPECT_EQ(m_sound.plays().size(), plays);
    EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::PullupKey);
    // Stopping ends the wait, and the same request to close is then granted.
    engine().stopSBClick();
    EXPECT_TRUE(engine().FormCloseQuery());
}
