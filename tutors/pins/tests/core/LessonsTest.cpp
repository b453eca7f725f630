/*
 * Plays the lessons tick by tick and checks what they leave behind: texts and colours at fixed
 * positions, sounds, the clock and the tutor's state. A test starts a lesson, plays to a step,
 * then ticks or presses a button and looks at the result. playTo stops on arriving at a step,
 * before that step has run, so a further tick is needed to see its effect. Step numbers and
 * coordinates are those of the lesson scripts, so renumbering a script or moving a text means
 * changing the tests with it.
 */
#include "PinsFixture.h"

#include <algorithm>

using namespace kivopins;
using namespace kivopins::testing;
using namespace platform::colours;

namespace {

class Lessons : public PinsFixture {
protected:
    // Every text written at (x, y), in order.
    std::vector<std::string> textsAt(int x, int y) const
    {
        std::vector<std::string> texts;
        for (const auto& written : m_text.written()) {
            if (written.x == x && written.y == y) {
                texts.push_back(written.text);
            }
        }
        return texts;
    }
    // Ticks until the clock stops or the lesson ends.
    int ticksWhileRunning(int limit = 20000)
    {
        int ticks = 0;
        // The conditions are tested before each tick, so a lesson already at rest gives 0. The
        // limit makes a lesson that never rests fail its test instead of hanging it.
        for (; ticks < limit && engine().clock().enabled() && !state().LessonIdle; ++ticks) {
            tick();
        }
        return ticks;
    }
};

} // namespace

TEST_F(Lessons, EachLessonWithoutAHandsOnPartPlaysToItsEndAndLeavesItsPicture)
{
    for (int lessonNo : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(lessonNo);
        start(lessonNo);
        play();
        EXPECT_TRUE(state().LessonIdle);
        EXPECT_EQ(state().LessonStep, 0);
        EXPECT_FALSE(engine().clock().enabled());
        // The clock must be back at 100 even after a lesson that slowed it for a blink, as lesson
        // 5 does with 200.
        EXPECT_EQ(engine().clock().interval(), 100);
    }
}

TEST_F(Lessons, ALessonChosenWithTheKeyboardAtOnceRunsAtTheLessonClock)
{
    start(1);
    tick();
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(Lessons, TheLatchHoldsItsBitUntilEnableOpensItAndThenLatchesTheLastBit)
{
    start(2);
    playTo(27);
    EXPECT_EQ(textAt(350, 190), "1");
    playTo(52);
    // Step 52 has only been reached; this tick runs it and lets the new bit through.
    tick();
    EXPECT_EQ(textAt(350, 190), "0");
    EXPECT_EQ(colourAt(350, 190), Aqua);
    play();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(Lessons, ThePinBitsKeepArrivingWhileTheReadLatchesAOne)
{
    start(3);
    playTo(25);
    tick();
    EXPECT_EQ(textAt(350, 190), "1");
    EXPECT_EQ(colourAt(350, 190), Aqua);
    playTo(32);
    EXPECT_EQ(state().LoopCount, 0);
    play();
    EXPECT_TRUE(m_text.wrote("RA4"));
    EXPECT_TRUE(m_text.wrote("RB7"));
}

TEST_F(Lessons, SkipEndsTheFloatingInputAtZeroButNotTheArrow)
{
    start(4);
    playTo(23);
    // One tick after Skip the count is down by just one, which shows that the press did not end
    // the arrow's loop. At step 46 the same press does end the loop, and the next tick moves on to
    // step 47.
    const int before = state().LoopCount;
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LoopCount, before - 1); // the arrow's 16 rounds are not cut short
    playTo(46);
    tick(3);
    engine().NextSBClick();
    tick();
    EXPECT_EQ(textAt(225, 284), "0");
    EXPECT_EQ(state().LessonStep, 47);
}

TEST_F(Lessons, TheWriteLightsTheLedAtTheEndOfItsPath)
{
    start(5);
    playTo(23);
    // Two ticks put the blink in mid-run before Skip. It must still finish on its 0 phase in both
    // latches, or the later write of a 1 would have nothing to change.
    tick(2);
    engine().NextSBClick();
    tick();
    EXPECT_EQ(textAt(225, 130), "0");
    EXPECT_EQ(textAt(225, 284), "0");
    playTo(68);
    EXPECT_EQ(textAt(225, 130), "1");
    EXPECT_EQ(textAt(225, 284), "1");
    // The end point of the last leg, to the LED, and not that of the branch to the input latch.
    EXPECT_EQ(m_tutor->PenX, 426);
    EXPECT_EQ(m_tutor->PenY, 175);
}

TEST_F(Lessons, TheFingerTakesTwentyEightTicksToTheSpark)
{
    start(6);
    playTo(91);
    int ticks = 0;
    while (state().LessonStep == 91) {
        // Skip is pressed before every tick to prove that it cannot shorten this step. The count
        // includes the tick that leaves step 91.
        engine().NextSBClick();
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 29); // 500 down by 2 to 442
}

TEST_F(Lessons, WithoutSoundNothingPlaysAndTheCueStays)
{
    engine().SoundSBClick();
    // The button toggles, so this guards against a fixture that starts with the sound off. The
    // setting has to survive the start of each lesson in the loop.
    ASSERT_FALSE(state().SoundOn);
    for (int lessonNo : {4, 6, 7}) {
        m_sound.clear();
        start(lessonNo);
        play();
        EXPECT_TRUE(m_sound.plays().empty());
        EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav");
    }
}

TEST_F(Lessons, TheBugJittersItsFortyTicksAndTheCueComesBack)
{
    start(7);
    playTo(57);
    int ticks = 0;
    while (state().LessonStep == 57) {
        // Pressing Skip every time shows that the jitter keeps its full length. Afterwards the
        // player must hold the cue file again, ready for the next narration.
        engine().NextSBClick();
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 40);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav");
}

TEST_F(Lessons, TheWriteExampleRotatesABitThenWaitsForTheUser)
{
    start(8);
    playTo(87);
    // Step 71 wrote its own MOVLW line at (20, 210), and textsAt returns the whole history, so the
    // record is emptied before the rotation.
    m_text.clear();
    // In step order: 8 runs of step 87, 20 ticks of wait 88, 1 for the box, 20 of wait 90, 1 for
    // the narration, 60 of wait 92 and 1 for step 93, 111 in all.
    EXPECT_EQ(ticksWhileRunning(), 8 + 20 + 1 + 20 + 1 + 60 + 1); // rotation, waits and lines to step 94
    std::vector<std::string> rotated = textsAt(20, 210);
    EXPECT_EQ(rotated, (std::vector<std::string>{"MOVLW b'00000001'", "MOVLW b'00000010'", "MOVLW b'00000100'",
                                                 "MOVLW b'00001000'", "MOVLW b'00010000'", "MOVLW b'00100000'",
                                                 "MOVLW b'01000000'", "MOVLW b'10000000'"}));
    EXPECT_EQ(state().LessonStep, 94);
    EXPECT_TRUE(m_tutor->controls.visible);
    EXPECT_EQ(m_tutor->controls.PortEdit, "128");
    EXPECT_EQ(engine().clock().interval(), 100);
    // Skip to interactive has no effect once the lesson is resting there; the controls' own stop
    // button ends it.
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 94);
    m_tutor->ExWriteSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_FALSE(m_tutor->controls.visible);
}

TEST_F(Lessons, TheZeroFlagFollowsTheWriteExamplesProgram)
{
    start(8);
    playTo(40);
    EXPECT_EQ(textAt(496, 123), "1"); // after CLRF PortB
    playTo(74);
    EXPECT_EQ(textAt(496, 123), "1"); // MOVLW and MOVWF leave Z as CLRF set it
    EXPECT_EQ(textAt(238, 277), "00000110");
}

TEST_F(Lessons, SkipToInteractiveDrawsTheHandsOnScreenFromAnyStepButTheWaitingOne)
{
    // Step 1 has not drawn anything yet, 30 is a wait amid the narration, and 87 is the rotation,
    // so the screen is built from three different starting points.
    for (int at : {1, 30, 87}) {
        SCOPED_TRACE(at);
        start(8);
        playTo(at);
        engine().SkipSBClick();
        EXPECT_EQ(state().LessonStep, 95);
        ticksWhileRunning();
        EXPECT_EQ(state().LessonStep, 94);
        EXPECT_TRUE(m_tutor->controls.visible);
        EXPECT_EQ(textAt(496, 123), "1"); // Z as the listing's CLRF left it
        EXPECT_EQ(m_sound.file("MediaPlayer1"), "zap2.wav");
        engine().stopSBClick();
        EXPECT_FALSE(m_tutor->controls.visible);
    }
}

TEST_F(Lessons, TheReadExampleCarriesTheSwitchesIntoW)
{
    start(9);
    playTo(69);
    EXPECT_EQ(textAt(56, 277), "00010101");
    EXPECT_EQ(state().SpriteX, 56);
    ticksWhileRunning();
    EXPECT_EQ(state().LessonStep, 74);
    EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::Switches);
    // All five switches to ground, one read each.
    for (int row = 0; row < 5; ++row) {
        // Each pin has two positions, 2 * pin for ground and 2 * pin + 1 for high. The loop uses
        // 0, 2, 4, 6 and 8; position 9 below is pin 4 high, which reads as 00010000.
        m_tutor->SetSwitchPosition(2 * row);
        ticksWhileRunning();
        // The lesson must arm the switches again after each read, or the next change would not be
        // taken.
        EXPECT_EQ(m_tutor->pictureInput, PinsTutor::PictureInput::Switches);
    }
    EXPECT_EQ(m_tutor->PortAInputs, 0);
    EXPECT_EQ(textAt(56, 277), "00000000");
    // Z follows the value read: 1 for the all-zero port, 0 once RA4 is high.
    EXPECT_EQ(textAt(496, 123), "1");
    m_tutor->SetSwitchPosition(9); // RA4 high
    ticksWhileRunning();
    EXPECT_EQ(textAt(56, 277), "00010000");
    EXPECT_EQ(textAt(496, 123), "0");
    engine().stopSBClick();
    EXPECT_NE(m_tutor->pictureInput, PinsTutor::PictureInput::Switches);
}

TEST_F(Lessons, SkipToInteractiveInTheReadExampleOnlyBeforeTheSwitchesAreArmed)
{
    start(9);
    playTo(20);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 78);
    ticksWhileRunning();
    EXPECT_EQ(state().LessonStep, 74);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "zap2.wav");
    m_tutor->SetSwitchPosition(0);
    EXPECT_EQ(m_sound.plays().back(), (std::pair<std::string, std::string>{"MediaPlayer1", "zap2.wav"}));
    engine().stopSBClick();
    start(9);
    playTo(72);
    // By step 72 Skip to interactive is no longer accepted and the step stays put, whereas from
    // step 20 it went to 78.
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 72);
}

TEST_F(Lessons, TheReadModifyWriteCopiesThePinLevelsIntoTheOutputLatch)
{
    start(10);
    playTo(49);
    // Empties the record so that the play count below covers step 49 alone.
    m_sound.clear();
    int ticks = 0;
    while (state().LessonStep == 49) {
        engine().NextSBClick(); // Skip leaves the computer loop its 80 ticks
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 80);
    EXPECT_EQ(m_sound.playCount("Computer"), 1);
    EXPECT_FALSE(m_tutor->ComputerLoop);
    EXPECT_EQ(textAt(238, 277), "01001011");
    playTo(69);
    EXPECT_EQ(state().SpriteX, 56);
    EXPECT_EQ(state().SpriteY, 256);
    EXPECT_EQ(textAt(56, 256), "01001011");
    playTo(86);
    EXPECT_EQ(state().SpriteX, 238);
    EXPECT_EQ(state().SpriteY, 123);
    // The pins read 01001011, that value is carried to (56, 256), bit 0 is cleared there, and
    // 01001010 is written back to the output latches.
    EXPECT_EQ(textAt(238, 123), "01001010"); // bits 5 and 6 took the pin levels
    playTo(109);
    EXPECT_EQ(textAt(238, 203), "10110000");
    play();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(Lessons, StopDuringTheComputerLoopEndsItsSound)
{
    start(10);
    playTo(49);
    tick(5);
    ASSERT_TRUE(m_tutor->ComputerLoop);
    engine().stopSBClick();
    EXPECT_FALSE(m_tutor->ComputerLoop);
    // The sound running out after Stop must not start another round, so the count stays at 1.
    m_sound.finish("Computer");
    EXPECT_EQ(m_sound.playCount("Computer"), 1);
}

TEST_F(Lessons, WithoutSoundTheComputerLoopRunsSilently)
{
    engine().SoundSBClick();
    start(10);
    // Passing step 49 with the sound off must neither play the file nor leave the loop flag set.
    playTo(50);
    EXPECT_EQ(m_sound.playCount("Computer"), 0);
    EXPECT_FALSE(m_tutor->ComputerLoop);
}

TEST_F(Lessons, TheFloatingInputsSliderRunsEndOnTheRightSwitch)
{
    start(11);
    playTo(60);
    EXPECT_EQ(textAt(400, 220), "1");
    EXPECT_EQ(state().LoopCount, 190);
    playTo(62);
    EXPECT_EQ(textAt(400, 220), "0");
    playTo(71);
    EXPECT_EQ(textAt(400, 220), "0"); // after the chatter
    playTo(76);
    tick();
    // The first tick gets the square wave going, so Skip lands in the middle of it. The clock must
    // also return to 100 from the wave's fast rate.
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 77); // Skip ends the fast square wave after its next tick
    EXPECT_EQ(engine().clock().interval(), 100);
    play();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(Lessons, TheFloatingInputsArrowsEndDrawnAndErased)
{
    start(11);
    playTo(32);
    EXPECT_EQ(m_pictures.requested().back(), "arrow");
    playTo(56);
    // By step 56 the arrow's place is background again, so erasing has left no pixel here.
    EXPECT_EQ(pixel(187, 245), Black);
}

TEST_F(Lessons, TheSchmittTriggerSnapsOnceAtEachThreshold)
{
    start(12);
    playTo(48);
    // Pairs the slider position with the output digit written there. Steps 48, 64 and 80 snap to
    // 1, the others to 0, and the gap between the two thresholds widens: 211 to 225, 206 to 230,
    // 200 to 236.
    std::vector<std::pair<int, std::string>> snaps;
    for (int step : {48, 50, 64, 66, 80, 82}) {
        playTo(step);
        while (state().LessonStep == step) {
            // Remembering the size first limits the search to texts written by this tick, so the
            // position stored is the one that caused the snap. A second snap within a step would
            // add a pair and fail the comparison.
            const std::size_t before = m_text.written().size();
            tick();
            for (std::size_t i = before; i < m_text.written().size(); ++i) {
                const auto& w = m_text.written()[i];
                if (w.x == 400 && w.y == 220) {
                    snaps.emplace_back(state().LoopCount, w.text);
                }
            }
        }
    }
    EXPECT_EQ(snaps, (std::vector<std::pair<int, std::string>>{
                         {211, "1"}, {225, "0"}, {206, "1"}, {230, "0"}, {200, "1"}, {236, "0"}}));
}

TEST_F(Lessons, TheNoisyInputStaysBetweenTheRailsAndTheOutputTraceFollowsEverySample)
{
    start(12);
    playTo(102);
    int samples = 0;
    while (!state().LessonIdle && samples < 1000) {
        tick();
        ++samples;
        EXPECT_GE(state().SpriteY, 195);
        EXPECT_LE(state().SpriteY, 255);
    }
    // Both traces advance one pixel per tick, the output 380 to the right of the input (423
    // against 43). A sample missed by either would leave its x behind the count.
    EXPECT_EQ(m_tutor->TraceX, 423 + samples);
    EXPECT_EQ(state().SpriteX, 43 + samples);
    EXPECT_FALSE(m_tutor->TraceHigh);
}

TEST_F(Lessons, TheOpenCollectorEndsWithItsLatchOneThenItsLedLit)
{
    start(13);
    playTo(35);
    EXPECT_EQ(textAt(194, 154), "1");
    playTo(48);
    EXPECT_EQ(textAt(194, 154), "0");
    playTo(55);
    tick();
    // Skip in the middle of the last blink must end the lesson with the LED in its lit colour, not
    // in the dark phase.
    engine().NextSBClick();
    tick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(colourAt(403, 59), Yellow);
}
