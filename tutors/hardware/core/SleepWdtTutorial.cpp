/*
 * Builds the script of the watchdog sub-tutorial, whose steps are numbered by SubStep. Steps 0 to
 * 34 show and explain a small program, steps 36 to 64 act it out again and again, and step 65
 * returns to the menu. Before each step runWatchdog may advance the on-screen counter, which
 * shares the SleepModel with the steps: they choose its speed and pause it, and its overflow
 * releases the step that waits for the time-out. The eye scenes come from the sleep screen's
 * functions and use SceneTick of the same model.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "SleepScreen.h"
#include "Tmr0Circuit.h"

#include "tutors/engine/core/LessonKit.h"
#include "tutors/engine/core/TutorNumbers.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace sleep;

namespace {

constexpr int kArrowX = 575;
// This step does nothing but stay; runWatchdog moves the script past it when the counter
// overflows.
constexpr int kTimeOutWait = 52;
// Step 64 jumps back here, so a repeat leaves out the introduction and the counter's set-up.
constexpr int kLoopStart = 36;

// The arrow stands two pixels above the text row it marks, for instance 268 for the row at 270,
// and rows are 15 apart. fromY must be where the arrow was last drawn, or the old one stays on the
// screen.
void arrowTo(LessonEngine& e, int fromY, int toY)
{
    moveArrow(e, kArrowX, fromY, toY, Direction::Left);
}

// Redraws the three rows that are not subroutine calls. Step 6 dims them to make the two Call rows
// stand out, and step 8 restores them.
void keyboardLoop(LessonEngine& e, unsigned middleColour)
{
    code(e, 450, 285, "MOVWF KeyData", middleColour);
    code(e, 450, 315, "SLEEP", middleColour);
    code(e, 450, 330, "GOTO Loop", middleColour);
}

// The watchdog counts 1 every 4 ticks while the chip is awake and 4 while it sleeps, so that the tutorial does
// not wait long; its time-out ends the wait of the sleeping program, and only that wait.
void runWatchdog(LessonEngine& e, SleepModel& m)
{
    // The countdown falls only while the watchdog runs, because the first test ends the condition
    // early. Set to 4, it lets every fourth call through.
    if (!m.SleepWdtRunning || --m.WdtTickCountdown > 0) {
        return;
    }
    e.PasteNewPicture(m.DogPhase == 1 ? "dogc" : "dogd", 75, 274, Paste::Copy);
    m.DogPhase ^= 1;
    m.WdtTickCountdown = 4;
    m.WdtCount += m.WdtIncrement;
    // The count restarts at 0 and drops any excess: 254 + 4 = 258 becomes 0, not 2. From 0 an
    // overflow takes 256 * 4 = 1024 ticks at increment 1, but 64 * 4 = 256 ticks at increment 4.
    if (m.WdtCount > 255) {
        m.WdtCount = 0;
        // An overflow during any other step only restarts the count. If it comes while the texts
        // before the wait are still showing, the wait lasts until the next overflow.
        if (e.state().SubStep == kTimeOutWait) {
            ++e.state().SubStep;
        }
    }
    tmr0::digits(e, 60, 341, tutors::DecToBinary(std::to_string(m.WdtCount), 8), Aqua);
}

} // namespace

// "SLEEP - WDT": a keyboard-polling loop sleeps after each key and the watchdog's time-out wakes it.
tutors::Script sleepWdtTutorial(HardwareTutor& tutor)
{
    // The steps keep references to the tutor and its model and run after this function has
    // returned, so the tutor must outlive the script.
    SleepModel& m = tutor.sleepModel;
    tutors::Script s(tutors::Script::Counter::SubStep);
    // From 47 on the waits are listed one by one, because the odd steps 49, 51, 53 and 65 have
    // actions of their own.
    s.beforeEachStep([&m](LessonEngine& e) { runWatchdog(e, m); })
        .oddWaits(1, 45)
        .waits({47, 50, 55, 57, 59, 61, 63})
        .act(0, say(1, 50, "This part of the Tutorial looks at how the WDT wakes the PIC up."))
        .act(2, say(2, 50, "Let's put some code on the screen and see how this works."))
        .act(4,
             [](LessonEngine& e) {
                 code(e, 400, 270, "Loop", Yellow);
                 code(e, 450, 270, "Call ReadKeyBoard", Yellow);
                 code(e, 450, 300, "Call ProcessNewKey", Yellow);
                 keyboardLoop(e, Yellow);
                 e.cue();
                 e.setDelay(40);
             })
        .act(6,
             [](LessonEngine& e) {
                 e.WriteText(37, 60, "The code is very simple, because we won't worry about the subroutines here.");
                 keyboardLoop(e, Olive);
             })
        .act(8,
             [](LessonEngine& e) {
                 // box() returns a step action, so inside another action it has to be called with
                 // the engine.
                 box(20)(e);
                 keyboardLoop(e, Yellow);
             })
        .act(10,
             [](LessonEngine& e) {
                 e.WriteText(3, 60, "The idea of the code is to read the keyboard when the WDT times out.");
                 e.Arrow(kArrowX, 268, Show::Draw, Direction::Left);
             })
        .act(12,
             [](LessonEngine& e) {
                 e.WriteText(20, 50, "If a key is pressed, the key data is saved.");
                 arrowTo(e, 268, 283);
             })
        .act(14,
             [](LessonEngine& e) {
                 e.WriteText(37, 60, "Then some action is taken to process the keypress.");
                 arrowTo(e, 283, 298);
             })
        .act(16, box(20))
        .act(18,
             [](LessonEngine& e) {
                 e.WriteText(3, 60, "After that, the PIC is put to sleep because it is no longer needed.");
                 arrowTo(e, 298, 313);
             })
        .act(20,
             [](LessonEngine& e) {
                 e.WriteText(20, 0,
                             "When the PIC goes to sleep, the Program Counter is incremented by 1 to point to the");
                 e.WriteText(37, 60, "next instruction.");
                 arrowTo(e, 313, 328);
             })
        .act(22, box(20))
        .act(24, say(1, 60, "This line tells the PIC to loop back and read the keypad after it wakes up."))
        .act(26,
             [](LessonEngine& e) {
                 e.Arrow(kArrowX, 328, Show::Erase, Direction::Left);
                 e.WriteText(20, 50, "Let's execute the code.");
             })
        .act(28, say(3, 60, "At times, the WDT counter will be speeded up for the tutorial."))
        .act(30,
             [&m](LessonEngine& e) {
                 box(20)(e);
                 // Starts the blinking; the eyes, shut since the screen was drawn, first open when
                 // this count gets down to 1.
                 m.EyeBlinkCount = 50;
             })
        .act(32, say(1, 30, "Here we go..."))
        .act(34,
             [&tutor, &m](LessonEngine& e) {
                 statusBits(e, "11", Teal);
                 // The model outlives a run. If the button ended the last one during the sleep,
                 // WdtIncrement is still 4, so every counter value is set again before the
                 // watchdog starts.
                 m.WdtCount = 0;
                 m.WdtTickCountdown = 4;
                 m.WdtIncrement = 1;
                 m.DogPhase = 0;
                 m.SleepWdtRunning = true;
                 tutor.OKButton.visible = true;
                 tutor.OKButton.enabled = true;
                 tutor.OKButton.onPress = [](LessonEngine& pressed) {
                     // Only a running sub-tutorial ends: a late click on the menu does nothing.
                     if (pressed.state().LessonStep == HardwareTutor::kSleepSubTutorialStep) {
                         // Step 65 is the way out from any step, including those that hold the
                         // script with stay().
                         pressed.state().SubStep = 65;
                     }
                 };
                 e.setDelay(40);
             })
        .act(kLoopStart,
             [](LessonEngine& e) {
                 e.WriteText(20, 50, "Execute key read subroutine.");
                 // On the first pass step 26 has already erased the arrow at 328; on later passes
                 // it still stands there from step 48.
                 arrowTo(e, 328, 268);
             })
        .act(38,
             [](LessonEngine& e) {
                 e.WriteText(37, 40, "Save key data.");
                 arrowTo(e, 268, 283);
             })
        .act(40, box(20))
        .act(42,
             [](LessonEngine& e) {
                 e.WriteText(3, 40, "Process the new data.");
                 arrowTo(e, 283, 298);
             })
        .act(44,
             [&m](LessonEngine& e) {
                 arrowTo(e, 298, 313);
                 e.WriteText(20, 20, "The PIC is now put to sleep until a WDT timeout occurs.");
                 // Sets SceneTick to 0 and stops the blinking, which step 46 needs before its
                 // first fallAsleep call.
                 prepareToSleep(e, m);
             })
        .act(46,
             [&m](LessonEngine& e) {
                 // Holds the script here while the eyes close, one stage at a time. The step
                 // raises SubStep itself once fallAsleep reports its last tick.
                 e.stay();
                 if (!fallAsleep(e, m)) {
                     return;
                 }
                 // SLEEP sets TO and clears PD every time it runs.
                 statusBits(e, "10", Aqua);
                 m.WdtIncrement = 4;
                 e.DrawTextBox();
                 ++e.state().SubStep;
             })
        .act(48,
             [](LessonEngine& e) {
                 // The arrow moves on while the chip is still asleep, because the program counter
                 // already points past SLEEP.
                 arrowTo(e, 313, 328);
                 e.loadIfOn("MediaPlayer2", "bk.wav");
             })
        .act(49, say(1, 50, "Notice the Oscillator is not used anymore and the PD bit is set to 0."))
        .act(51, say(2, 50, "The Program Counter is now Pointing to the 'GOTO Loop' instruction."))
        .act(kTimeOutWait, [](LessonEngine& e) { e.stay(); })
        .act(53,
             [&m](LessonEngine& e) {
                 e.PasteNewPicture("bloodshot", kEyeX, kEyeY, Paste::Copy);
                 e.PasteNewPicture("bloodshot", kEyeX + 330, kEyeY, Paste::Copy);
                 e.state().ReturnPoint = true;
                 e.DrawTextBox();
                 // Back to the waking speed, which ends the quick count that step 46 set.
                 m.WdtIncrement = 1;
                 // The time-out clears TO, while PD is still 0 from SLEEP.
                 statusBits(e, "00", Aqua);
                 // Wipes the "zzz" that fallAsleep pasted at (312, 110).
                 e.fillRect(305, 105, 361, 164, Black);
                 e.WriteText(3, 0, "The WDT has just woken the PIC up.");
                 // fallAsleep leaves SceneTick at 20; without this reset wakeUp would start in the
                 // middle of its scene.
                 m.SceneTick = 0;
             })
        .act(54,
             [&m](LessonEngine& e) {
                 e.stay();
                 // Read before wakeUp raises it, so that the dog and the eyes work from the same
                 // tick.
                 const int tick = m.SceneTick;
                 if (tick <= 3) {
                     // The counter stands still for ticks 0 to 2 and runs again from tick 3.
                     // Meanwhile runWatchdog does not paste its own dog over the two pictures
                     // shown here in turn.
                     m.SleepWdtRunning = tick == 3;
                     e.PasteNewPicture(tick % 2 ? "dogf" : "dogb", 75, 274, Paste::Copy);
                     if (tick == 0) {
                         e.cue();
                     }
                 }
                 if (wakeUp(e, m)) {
                     e.loadIfOn("MediaPlayer2", "tick.wav");
                     ++e.state().SubStep;
                 }
             })
        .act(56, say(2, 60, "Notice the state of the TO and PD bits in the STATUS register."))
        .act(58, say(3, 60, "These bits stay that way until SLEEP, CLRWDT or a reset changes them."))
        .act(60, box(20))
        .act(62, say(1, 50, "The Oscillator is working again, so the 'GOTO Loop' instruction is executed."))
        .act(64,
             [&m](LessonEngine& e) {
                 // The loop has no end of its own; only the button's jump to step 65 leaves it.
                 // The watchdog's count carries over into the next round.
                 e.state().SubStep = kLoopStart;
                 // prepareToSleep stopped the blinking, so each round has to start it again.
                 m.EyeBlinkCount = 50;
             })
        .act(65, [&tutor](LessonEngine& e) {
            e.DrawCurrentScreen();
            // This also hides the button, stops the watchdog and ends the blinking, so the exit
            // needs no clean-up of its own.
            DrawSleepScreen(tutor, 3);
            e.jumpTo(HardwareTutor::kSleepMenuStep);
        });
    return s;
}

} // namespace kivohardware
