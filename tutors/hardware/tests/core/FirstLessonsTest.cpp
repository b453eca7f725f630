/*
 * Plays the first three lessons on a clock the test moves by hand and checks their length,
 * narration, sounds, drawn pixels and response to Skip, Stop and Move On. A lesson is started by
 * number, ticked forward and watched through the step in its state. The length adds up the
 * interval in force before each tick, so a wait that changes the interval counts at its own
 * duration. Loops that tick up to a numbered step rely on the script passing through it, so
 * renumbered steps must be changed here too.
 */
#include "HardwareFixture.h"

using namespace kivohardware;
using namespace kivohardware::testing;

namespace {
class FirstLessons : public HardwareFixture {};
} // namespace

TEST_F(FirstLessons, TheIntroductionLastsAboutAMinuteAndBarksAtTheWatchDog)
{
    start(1);
    // Start's one second, 22 drawing steps and their waits, and the stop.
    EXPECT_EQ(playToEnd(), 63300);
    EXPECT_TRUE(m_text.wrote("There are Interrupt sources, a Timer, a Prescaler, EEPROM memory, and Sleep Mode."));
    EXPECT_EQ(m_sound.playCount("MediaPlayer3"), 1);
    // MediaPlayer2 also holds tick.wav, so a play counts as a bark when both the player and the
    // file match.
    int barks = 0;
    for (const auto& [player, file] : m_sound.plays()) {
        barks += player == "MediaPlayer2" && file == "bk.wav";
    }
    EXPECT_EQ(barks, 1);
    EXPECT_EQ(m_sound.file("MediaPlayer2"), "tick.wav");
    EXPECT_EQ(engine().canvas().pixel(60, 226), platform::colours::White) << "the last picture stays";
}

TEST_F(FirstLessons, WithSoundOffTheWatchDogIsDrawnSilently)
{
    engine().SoundSBClick();
    start(1);
    playToEnd();
    EXPECT_TRUE(m_sound.plays().empty());
    // Sound off suppresses the plays but not the choice of file, so the player still ends up
    // holding tick.wav.
    EXPECT_EQ(m_sound.file("MediaPlayer2"), "tick.wav");
}

TEST_F(FirstLessons, ClockTimingRunsItsClockLoopAndTheOscillatorMenu)
{
    start(2);
    const long length = playToEnd();
    // 882 ticks of 100 ms, the 3.6 s wait and eight rounds of 900 ms of the clock loop, and seven 4 s ticks of
    // the oscillator menu (its opening wait and six states).
    EXPECT_EQ(length, 88200 + 3600 + 7200 + 7 * 4000);
    EXPECT_TRUE(m_text.wrote("RC = Resistor - Capacitor"));
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(FirstLessons, SkipEndsTheClockLoopAfterOneMoreRoundButNotTheMenu)
{
    start(2);
    while (state().LessonStep != 9) {
        tick();
    }
    tick(2);
    // Two of the eight rounds are done and six are left; after Skip the next tick leaves the loop
    // instead of playing them.
    EXPECT_EQ(state().LoopCount, 6);
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 10);
    EXPECT_EQ(engine().clock().interval(), 100);
    while (state().LessonStep != 45) {
        tick();
    }
    engine().NextSBClick();
    tick();
    // The same press leaves the menu at its step and its 4 s interval: the tick is played as
    // usual.
    EXPECT_EQ(state().LoopCount, 1);
    EXPECT_EQ(state().LessonStep, 45);
    EXPECT_EQ(engine().clock().interval(), 4000);
}

TEST_F(FirstLessons, StopDuringTheMenuPutsTheIntervalBack)
{
    start(2);
    while (state().LessonStep != 45) {
        tick();
    }
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    // The menu ran at 4000 ms and no later step gets to run, so the stop itself has to restore 100
    // ms.
    EXPECT_EQ(engine().clock().interval(), 100);
}

TEST_F(FirstLessons, ThePlainTimingDiagramDrawsItsColumnsAndTicksSevenTimes)
{
    start(3);
    while (state().LessonStep != 8) {
        tick();
    }
    // Plays from the earlier steps would otherwise be added to the seven counted below.
    m_sound.clear();
    int ticks = 0;
    while (state().LessonStep == 8) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 365);
    EXPECT_EQ(m_sound.playCount("MediaPlayer2"), 7);
    const platform::Raster& bg = engine().canvas();
    // The sample points follow the diagram's columns: x 160 and 200 fall in successive phases, x
    // 160 and 180 in the two halves of one OSC1 period.
    EXPECT_EQ(bg.pixel(160, 155), platform::colours::Lime) << "Q1 high in the first phase";
    EXPECT_EQ(bg.pixel(200, 185), platform::colours::Fuchsia) << "Q2 high in the second";
    EXPECT_EQ(bg.pixel(160, 125), platform::colours::White) << "OSC1 high in a first half";
    EXPECT_EQ(bg.pixel(180, 145), platform::colours::White) << "OSC1 low in a second half";
}

TEST_F(FirstLessons, TheDemonstrationFetchesThenExecutesAndBranchesTakeTwoCycles)
{
    start(3);
    while (state().LessonStep != 39) {
        tick();
    }
    EXPECT_TRUE(m_tutor->StopButton.visible);
    EXPECT_EQ(m_tutor->StopButton.caption, "Move On");
    // Clearing here keeps text from the steps before the demonstration from satisfying the checks
    // below.
    m_text.clear();
    // The first instruction cycle only fetches.
    tick(364);
    EXPECT_TRUE(m_text.wrote("Q4 > Fetch Instruction: CLRF Count"));
    EXPECT_TRUE(m_text.wrote("Q1 > Latch Instruction CLRF Count"));
    EXPECT_TRUE(m_text.wrote("Q4 > Write 0 to Count"));
    // Run long enough for both branches of the loop.
    tick(364 * 8);
    // When the test is false the GOTO runs; 2 xor 2 = 0 makes it true and skips. Either way an
    // instruction already fetched is discarded, which costs the second cycle. The checks ask
    // whether a line was written, not in which order.
    EXPECT_TRUE(m_text.wrote("Q4 > Test = False - EXECUTE next instruction."));
    EXPECT_TRUE(m_text.wrote("Q1 > Goto Sets Program Counter = 0001"));
    EXPECT_TRUE(m_text.wrote("Q1 > Discard Instruction GOTO Loop1"));
    EXPECT_TRUE(m_text.wrote("Q3 > XOR - 2 xor 2 = 0"));
    EXPECT_TRUE(m_text.wrote("Q4 > Test = True - SKIP next instruction."));
    EXPECT_TRUE(m_text.wrote("Q1 > Discard Instruction GOTO Loop2"));
    EXPECT_TRUE(m_text.wrote("Q1 > Goto Sets Program Counter = 0000"));
    EXPECT_TRUE(m_text.wrote("Q1 > Discard Instruction CLRF OtherReg"));
    EXPECT_EQ(state().LessonStep, 39) << "only Move On or Stop leave the demonstration";
    m_tutor->StopButtonClick();
    // The press changes the step at once, but the button stays up until the next tick runs step
    // 40.
    EXPECT_EQ(state().LessonStep, 40);
    tick();
    EXPECT_FALSE(m_tutor->StopButton.visible);
    playToEnd();
    EXPECT_TRUE(m_text.wrote("GOTO, CALL, RETURN, RETLW, ADDWF PCL all take 2."));
}

TEST_F(FirstLessons, MoveOnDuringTheDemonstrationsSetUpWaitJumpsAhead)
{
    start(3);
    while (state().LessonStep != 38) {
        tick();
    }
    m_tutor->StopButtonClick();
    EXPECT_EQ(state().LessonStep, 40);
}

TEST_F(FirstLessons, StopDuringTheDemonstrationStopsFullyAndHidesMoveOn)
{
    start(3);
    while (state().LessonStep != 39) {
        tick();
    }
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    // Unlike Move On, a full stop hides the button without another tick and also drops its
    // handler.
    EXPECT_FALSE(m_tutor->StopButton.visible);
    EXPECT_FALSE(m_tutor->StopButton.onPress);
}
