/*
 * Builds the SLEEP lesson: an illustrated explanation, a menu of two sub-tutorials, and a closing
 * scene followed by hints. A blink routine is hooked in ahead of the steps, so the eyes can move
 * while text is being read. The menu step opens the choice, the next one holds, and the
 * sub-tutorial step runs the chosen script while LessonStep stays there. SleepModel is shared by
 * the blinking, the closing scene and the sub-tutorial, so a scene resets the counters it needs
 * before it starts. The last step leads back to the menu.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "SleepScreen.h"
#include "Tmr0Circuit.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace sleep;

namespace {

// Both numbers come from HardwareTutor because the interrupt tutorial's OK button uses them too:
// it checks for the one and jumps to the other.
constexpr int kMenuStep = HardwareTutor::kSleepMenuStep;
constexpr int kSubTutorialStep = HardwareTutor::kSleepSubTutorialStep;

tutors::Act shown(std::function<void(LessonEngine&)> draw, int delay)
{
    // Copies draw into the closure, as the step runs after this call has ended. The cue follows
    // the drawing and comes once, however much was drawn.
    return [=](LessonEngine& e) {
        draw(e);
        e.cue();
        e.setDelay(delay);
    };
}

// The closing scene: the eyes open, look down at the bug, roll their pupils up and close again.
void closingScene(LessonEngine& e, SleepModel& m)
{
    e.MoveTheBug(false);
    // The clock is advanced before the switch, so that a case can set SceneTick itself and decide
    // which tick comes next.
    const int tick = m.SceneTick++;
    switch (tick) {
    case 2:
    case 14:
        BlinkEye(e, kEyeX, kEyeY, 75);
        break;
    case 4:
        e.PasteNewPicture("dogd", 75, 274, Paste::Copy);
        break;
    case 6:
    case 18:
        // White covers the old pupils before the new ones are drawn lower down. Unlike the other
        // shapes, the new pupils are not exactly 330 apart, so the two eyes do not look in
        // parallel.
        e.fillRect(131, 92, 166, 123, White);
        e.fillRect(461, 92, 496, 123, White);
        fillEllipse(e.canvas(), 157, 115, 190, 144, Black);
        fillEllipse(e.canvas(), 471, 117, 504, 146, Black);
        if (tick == 18) {
            m.PupilTop = 83;
        }
        break;
    case 24:
        BlinkEye(e, kEyeX, kEyeY, 75);
        e.fillRect(122, 83, 175, 132, Black);
        e.fillRect(452, 83, 505, 132, Black);
        // The starting height for the roll at tick 29; the value of 83 set at tick 18 is replaced
        // here before it is used for drawing.
        m.PupilTop = 79;
        break;
    case 29:
        // Each frame is rebuilt from the back: black background, white eyeball, then the pupil.
        // Above y 70 the black pupil merges with the black background, so it seems to slide behind
        // the lid.
        e.fillRect(100, 70, 200, 145, Black);
        e.fillRect(430, 70, 530, 145, Black);
        fillEllipse(e.canvas(), 100, 70, 200, 145, White);
        fillEllipse(e.canvas(), 430, 70, 530, 145, White);
        fillEllipse(e.canvas(), 122, m.PupilTop, 175, m.PupilTop + 52, Black);
        fillEllipse(e.canvas(), 452, m.PupilTop, 505, m.PupilTop + 52, Black);
        m.PupilTop -= 4;
        // Repeats tick 29 until the pupils have gone. From 79 in steps of 4, the tops drawn run
        // down to 15, which makes 17 frames; the next value, 11, lets the clock go on. At 15 the
        // pupil ends at y 67, above the eyeball's top edge at 70.
        if (m.PupilTop > 12) {
            m.SceneTick = 29;
        }
        break;
    case 33:
        BlinkEye(e, kNoPupils, kEyeY, 9);
        break;
    case 34:
        BlinkEye(e, kNoPupils, kEyeY, 18);
        break;
    case 35:
        BlinkEye(e, kNoPupils, kEyeY, 25);
        break;
    case 36:
        BlinkEye(e, kNoPupils, kEyeY, 32);
        break;
    case 37:
        BlinkEye(e, kNoPupils, kEyeY, 0);
        // Replaces what is left of the 100 set in step 75, now that the eyes have closed.
        e.state().LoopCount = 2;
        break;
    default:
        break;
    }
}

} // namespace

// Lesson 11: what SLEEP does to the chip and the three ways to wake it, then a menu of two sub-tutorials (the
// watchdog's time-out, an RB0 interrupt) and a closing scene with three hints.
tutors::Script sleepScript(HardwareTutor& tutor)
{
    SleepModel& m = tutor.sleepModel;
    tutors::Script s;
    // Waits have odd numbers up to 69 and even ones from 74. Step 78 is missing from the list
    // because it loads a sound and acts itself.
    s.beforeEachStep([&m](LessonEngine& e) { blinkEyes(e, m); })
        .oddWaits(1, 69)
        .waits({74, 76, 80, 82, 84, 86, 88})
        .act(0, box(20))
        .act(2, say(1, 60, "I hope this module isn't too tiring, because it's all about SLEEP."))
        .act(4, say(2, 60, "Actually, it's to do with the PIC going to sleep, not us."))
        .act(6, box(20))
        .act(8, say(1, 60, "Sometimes our project needs to conserve as much power as possible."))
        .act(10, say(2, 50, "This is usually true when it is powered by batteries."))
        .act(12, say(3, 60, "To lower the power consumption to very low levels, we can put the PIC to SLEEP."))
        .act(14, shown(
                     [](LessonEngine& e) {
                         e.PasteNewPicture("pic", 300, 175, Paste::Or);
                         BlinkEye(e, kEyeX, kEyeY, 0);
                     },
                     20))
        .act(16, box(20))
        .act(18, say(1, 50, "When the SLEEP instruction is executed, a few things happen."))
        .act(20, say(2, 60, "If the Watch Dog Timer is enabled, it's counter is cleared but it keeps running."))
        .act(22, say(3, 60, "If the WDT is not enabled then we don't have to worry about it."))
        .act(24, shown(drawWatchdog, 40))
        .act(26, box(20))
        .act(28, say(1, 60, "The PD bit in the STATUS register is set to 0, and the TO bit is set to 1."))
        .act(30, shown(
                     [](LessonEngine& e) {
                         drawStatus(e);
                         // The digits are in the order TO, PD: 1 and then 0, as the text of step
                         // 28 says.
                         statusBits(e, "10", Aqua);
                     },
                     40))
        .act(32, say(2, 60, "The internal oscillator circuit turns off and ignores the external clock signal."))
        .act(34, shown(drawCrystal, 40))
        .act(36, say(3, 60, "This of course means that no further instructions will be executed."))
        .act(38, box(20))
        .act(40, say(1, 60, "All of the I/O ports stay the way they were before the SLEEP instruction was executed."))
        .act(42, say(2, 60, "Once the PIC has been put to sleep, there are 3 ways to wake it up again."))
        .act(44, say(3, 50, "When the WDT times out."))
        .act(46, box(20))
        .act(48, say(1, 50, "An external Reset signal applied to the MCLR pin."))
        .act(50, shown([](LessonEngine& e) { e.PasteNewPicture("mclrres", 262, 151, Paste::Or); }, 40))
        .act(52, say(2, 50, "This is really a total device reset."))
        .act(54,
             [](LessonEngine& e) {
                 // Wipes the reset picture pasted at step 50, before the lesson turns to
                 // interrupts.
                 e.fillRect(254, 146, 298, 250, Black);
                 e.setDelay(30);
             })
        .act(56, say(3, 50, "The last method of Wakeup is by an Interrupt."))
        .act(58, box(20))
        .act(60, say(1, 60, "These Interrupts are EEPROM Write, PortB Change, and RB0 INT."))
        .act(62, say(2, 60, "The one we will have a look at is the RB0 INT Interrupt."))
        .act(64, shown(drawRb0Circuit, 40))
        .act(66, say(3, 60, "The TMR0 Interrupt can't wake the processor because the oscillator is turned off."))
        .act(68, box(20))
        .act(kMenuStep,
             [&tutor](LessonEngine& e) {
                 // The sub-tutorial shows this button, and its handler jumps to this step, so it
                 // is put away on each return to the menu.
                 tutor.OKButton.hide();
                 e.WriteText(3, 30, "You can now move the mouse around to select a Sleep Tutorial.");
                 tutor.SleepMenuOn = true;
             })
        .act(71, [](LessonEngine& e) { e.stay(); })
        .act(kSubTutorialStep,
             [&tutor](LessonEngine& e) {
                 // Runs again on later ticks while LessonStep stays here; the interrupt tutorial
                 // keeps its own place in SubStep between these calls. A null script runs nothing.
                 if (const tutors::Script* sub = tutor.sleepTutorial(tutor.SubChoice)) {
                     e.runSubTutorial(*sub, tutor.SubChoice == 1 ? "SLEEP - IRQ" : "SLEEP - WDT");
                 }
                 // Holds only if the sub-tutorial has not moved the lesson, for example through
                 // the OK button's jump to the menu.
                 if (e.state().LessonStep == kSubTutorialStep) {
                     e.stay();
                 }
             })
        .act(73,
             [&tutor](LessonEngine& e) {
                 // The closing scene takes no menu choice and no button press.
                 tutor.SleepMenuOn = false;
                 tutor.Rb0ButtonArmed = false;
                 tutor.Rb0ButtonDown = false;
                 e.loadIfOn("MediaPlayer1", "bp.wav");
                 e.setDelay(10);
                 e.DrawCurrentScreen();
                 DrawSleepScreen(tutor, 3);
             })
        .act(75,
             [&m](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 508, 265, Paste::Copy);
                 e.PasteNewPicture("bugal", 488, 235, Paste::Copy); // clear of the crystal's label
                 e.DrawTextBox();
                 e.setDelay(10);
                 e.state().LoopCount = 100;
                 // The same point at which the bug was pasted, so the stored sprite position
                 // agrees with the picture on the screen.
                 e.state().SpriteX = 508;
                 e.state().SpriteY = 265;
                 // The interrupt tutorial uses the same clock and may have left it at another
                 // value; the closing scene's cases count from 0.
                 m.SceneTick = 0;
             })
        .act(77, [&m](LessonEngine& e) { closingScene(e, m); })
        .act(78, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(79, say({{1, "If you are only going to use Interrupts to wake up the PIC, then remember to disable"},
                      {2, "the Watch Dog Timer to stop it from waking the PIC."}},
                     80))
        .act(81, box(20))
        .act(83, say({{1, "If the GIE bit is not set sometime before a SLEEP instruction, then Interrupt code will"},
                      {2, "not execute."}},
                     70))
        .act(85, box(20))
        .act(87, say(1, 60, "Don't forget, TMR0 does not work when the PIC is asleep."))
        .act(89, [](LessonEngine& e) { e.StopAll(); })
        .act(91, [&tutor](LessonEngine& e) {
            // Restores the sleep screen before the jump, since the menu step writes its prompt but
            // does not redraw the picture.
            e.DrawCurrentScreen();
            DrawSleepScreen(tutor, 3);
            e.jumpTo(kMenuStep);
            e.state().ReturnPoint = true;
        });
    return s;
}

} // namespace kivohardware
