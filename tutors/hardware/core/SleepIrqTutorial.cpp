/*
 * Builds the sub-tutorial in which an RB0 interrupt wakes the sleeping PIC. Steps up to 82 explain
 * the set-up code, the service routine and the main code; from 83 the script acts them out with
 * arrows, register digits and an LED. The sleeping scene leads to a held step where the drawn
 * button is armed, and the interrupt sequence from step 200 ends by returning to 83, so the user
 * can repeat it. SleepModel carries the scene tick and the delay count between steps. The OK
 * button leads back to the menu.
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

// Arrow rows lie 2 pixels above the text they point at, and code rows are 15 apart: the first
// set-up line at y 285 has its arrow at 283, the next at 298. Moving a line of code means moving
// its arrow too.
constexpr int kRoutineX = 23; // the arrow beside the set-up code and the service routine
constexpr int kMainX = 548;   // the arrow beside the main code
// Named because a later step jumps back to it: the last step returns here to put the PIC to sleep
// again.
constexpr int kFallAsleep = 83;
// The delay loop's way back. It is also in the list of waits, so each round of the countdown
// starts with a pause.
constexpr int kDelayWait = 222;

// Draws a group of code lines as one event, with a single cue and a single delay however many
// lines are passed.
void shownCode(LessonEngine& e, std::initializer_list<std::tuple<int, int, const char*>> lines)
{
    for (const auto& [x, y, text] : lines) {
        code(e, x, y, text, Yellow);
    }
    e.cue();
    e.setDelay(40);
}

void bit(LessonEngine& e, int x, int y, const char* value, unsigned colour = Aqua)
{
    tmr0::digits(e, x, y, value, colour);
}

// The STATUS box labels only TO and PD below its digits: RP0's digit, left of them, is named beside it.
void rp0(LessonEngine& e, const char* value, unsigned colour = Aqua)
{
    // Label and digit are drawn together because the box has no name for this bit. The font set
    // here is for the label; the digit takes its colour as an argument.
    e.font(7, Yellow);
    e.brush(Black);
    e.write(283, 342, "RP0");
    bit(e, 302, 340, value, colour);
}
void gie(LessonEngine& e, const char* value)
{
    // The INTCON digits stand 8 pixels apart for each bit, all on row 209: GIE is bit 7 at x 57,
    // INTE is bit 4 at 81 and INTF is bit 1 at 105.
    bit(e, 57, 209, value);
}
void inte(LessonEngine& e, const char* value)
{
    bit(e, 81, 209, value);
}
void intf(LessonEngine& e, const char* value)
{
    bit(e, 105, 209, value);
}

void led(LessonEngine& e, bool on)
{
    // The fill works by replacing one colour with another, so the LED must currently have the
    // opposite state's colour. Turning it on looks for Maroon and puts Red; the steps keep to this
    // by switching on at 213 and off at 227.
    e.canvas().floodFillSurface(377, 314, on ? Maroon : Red, on ? Red : Maroon);
}

void countText(LessonEngine& e, int count)
{
    // The trailing spaces cover what a longer number left behind: going from 10 to 9, the text
    // becomes one character shorter.
    code(e, 527, 202, "Count = " + std::to_string(count) + "   ", Aqua);
}

} // namespace

// "SLEEP - IRQ": the RB0 interrupt set up, its service routine lighting an LED, and a main loop that sleeps until
// the user presses the drawn RB0 button, then counts a delay down and sleeps again.
tutors::Script sleepIrqTutorial(HardwareTutor& tutor)
{
    // The closures hold this by reference. It is a member of the tutor and not a local, so it is
    // still there when the steps run after this function returns.
    SleepModel& m = tutor.sleepModel;
    // Counts in SubStep because LessonStep has to stay on the lesson's sub-tutorial step while
    // this script runs.
    tutors::Script s(tutors::Script::Counter::SubStep);
    s.waits({0})
        .evenWaits(2, 82)
        .waits({84, 202, 204, 206, 208, 210, 212, 214, 216, 218, 220, kDelayWait, 224, 226, 228, 230, 232})
        .act(1, say(1, 50, "This part of the Tutorial looks at how an Interrupt wakes the PIC up."))
        .act(3, say(2, 50, "The Interrupt that will be used is RB0 INT."))
        .act(5,
             [&tutor](LessonEngine& e) {
                 DrawSleepScreen(tutor, 2);
                 e.cue();
                 e.setDelay(40);
             })
        .act(7, say(3, 50, "Here is some code that can be used to set up this type of Interrupt."))
        .act(9,
             [](LessonEngine& e) {
                 e.PasteNewPicture("option", 50, 117, Paste::Copy);
                 e.PasteNewPicture("intcon", 50, 187, Paste::Copy);
                 // An elbow from the INTEDG bit of the OPTION picture, down and then right to the
                 // label at x 95.
                 e.canvas().line(69, 161, 69, 170, Lime);
                 e.canvas().line(69, 170, 92, 170, Lime);
                 tmr0::label(e, 95, 165, "INTEDG", Lime);
                 shownCode(e, {{50, 285, "BSF STATUS,rp0"},
                               {50, 300, "BSF OPTIONReg,INTEDG"},
                               {50, 315, "BCF STATUS,rp0"},
                               {50, 330, "BCF INTCON,INTF"},
                               {50, 345, "BSF INTCON,INTE"},
                               {50, 360, "BSF INTCON,GIE"}});
             })
        .act(11, box(20))
        .act(13, say({{1, "With the Trigger circuit shown, we will set the Interrupt to trigger on a Low to High"},
                      {2, "signal edge."}},
                     70))
        .act(15,
             say(3, 60, "Then, when the push button is pressed, an Interrupt will occur as soon as it is released."))
        .act(17, box(20))
        .act(19, say(1, 60, "For a rising trigger edge, we set the INTEDG bit in the OPTION register to 1."))
        .act(21,
             [](LessonEngine& e) {
                 e.Arrow(kRoutineX, 283, Show::Draw, Direction::Right);
                 e.WriteText(20, 60, "Set the STATUS Rp0 bit to 1 so we can access RAM Page 1.");
                 rp0(e, "1");
             })
        .act(23,
             [](LessonEngine& e) {
                 // The second y is where the arrow stands now and the third value is where it
                 // goes. If the first did not match the previous step, the old arrow would stay on
                 // the screen.
                 moveArrow(e, kRoutineX, 283, 298, Direction::Right);
                 e.WriteText(37, 50, "Make sure the INTEDG bit = 1.");
                 bit(e, 66, 139, "1");
             })
        .act(25, box(20))
        .act(27,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 298, 313, Direction::Right);
                 e.WriteText(3, 50, "Back to RAM Page 0.");
                 rp0(e, "0");
             })
        .act(29,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 313, 328, Direction::Right);
                 e.WriteText(20, 60, "This makes sure the RB0 INT flag is clear before we enable the Interrupt.");
                 intf(e, "0");
             })
        .act(31,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 328, 343, Direction::Right);
                 e.WriteText(37, 50, "Now we enable the RB0 INT Interrupt.");
                 inte(e, "1");
             })
        .act(33, box(20))
        .act(35,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 343, 358, Direction::Right);
                 e.WriteText(3, 50, "Finally, we enable ALL Interrupts with this instruction.");
                 gie(e, "1");
             })
        .act(37,
             [](LessonEngine& e) {
                 e.Arrow(kRoutineX, 358, Show::Erase, Direction::Right);
                 e.WriteText(20, 60, "Now when a RISING edge is detected on the RB0 pin, an Interrupt will occur.");
             })
        .act(39,
             [](LessonEngine& e) {
                 e.WriteText(37, 50, "This next piece of code is for the Interrupt Service Routine.");
                 // Repeats the digit in Teal, which ends the highlight now that the explanation
                 // has left RP0.
                 rp0(e, "0", Teal);
             })
        .act(41,
             [&m](LessonEngine& e) {
                 // Clears the OPTION register with its label, then the set-up code, then the
                 // STATUS area with RP0. The INTCON picture at y 187 is left, since the service
                 // routine still changes its INTF and GIE digits. The routine's own code goes into
                 // the space freed by the second rectangle.
                 e.fillRect(41, 113, 144, 178, Black);
                 e.fillRect(40, 283, 210, 378, Black);
                 e.fillRect(270, 315, 359, 378, Black);
                 box(20)(e);
                 m.EyeBlinkCount = 50;
             })
        .act(43,
             [](LessonEngine& e) {
                 shownCode(e, {{50, 300, "BCF INTCON,INTF"}, {50, 315, "BSF PortB,RB7"}, {50, 330, "RETFIE"}});
             })
        .act(45,
             [](LessonEngine& e) {
                 e.Arrow(kRoutineX, 298, Show::Draw, Direction::Right);
                 e.WriteText(
                     3, 0, "The first thing the code does, is clear the INTF Interrupt flag to prevent the Interrupt");
                 e.WriteText(20, 70, "from recurring after the RETFIE instruction.");
             })
        .act(47,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 298, 313, Direction::Right);
                 e.WriteText(37, 60, "Then it turns on a LED connected to PortB pin RB7.");
             })
        .act(49,
             [](LessonEngine& e) {
                 e.PasteNewPicture("led", 358, 226, Paste::Copy);
                 // A wire 2 pixels high that ends at x 358, the left edge of the LED picture.
                 e.fillRect(335, 232, 358, 234, Silver);
                 e.cue();
                 e.setDelay(40);
             })
        .act(51, box(20))
        .act(53,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 313, 328, Direction::Right);
                 e.WriteText(3, 50, "Return from interrupt and continue main code.");
             })
        .act(55, say(2, 50, "Here is the Main Code."))
        .act(57,
             [](LessonEngine& e) {
                 e.Arrow(kRoutineX, 328, Show::Erase, Direction::Right);
                 e.WriteText(37, 50, "The PIC is asleep until an Interrupt occurs,");
             })
        .act(59,
             [](LessonEngine& e) {
                 shownCode(e, {{400, 255, "Loop"}, {450, 255, "SLEEP"}});
             })
        .act(61, say(3, 50, "The PIC is asleep until an Interrupt occurs, then a delay counter is initialised."))
        .act(63,
             [](LessonEngine& e) {
                 shownCode(e, {{450, 270, "MOVLW 0x10"}, {450, 285, "MOVWF Count"}});
             })
        .act(65, box(20))
        .act(67, say(1, 60, "The code then decrements the count value and when it is 0, turns off the LED."))
        .act(69,
             [](LessonEngine& e) {
                 shownCode(e, {{400, 300, "Delay"},
                               {450, 300, "DECFSZ Count"},
                               {450, 315, "GOTO Delay"},
                               {450, 330, "BCF PortB,RB7"}});
             })
        .act(71, say(2, 60, "The code then loops back and puts the PIC back to sleep."))
        .act(73,
             [](LessonEngine& e) {
                 shownCode(e, {{450, 345, "GOTO Loop"}});
             })
        .act(75, box(20))
        .act(77, say({{1, "After the SLEEP instruction has executed, the Program Counter is incremented by 1"},
                      {2, "ready for the next instruction."}},
                     80))
        .act(79, box(20))
        .act(81,
             [&m](LessonEngine& e) {
                 e.WriteText(3, 40, "Let's start off.");
                 // Done here and not in step 83, because 83 is entered again on each later round
                 // while this preparation belongs to the first one.
                 prepareToSleep(e, m);
                 e.Arrow(kMainX, 253, Show::Draw, Direction::Left);
             })
        .act(kFallAsleep,
             [&tutor, &m](LessonEngine& e) {
                 // Holds the step by default, so fallAsleep is called again tick after tick. When
                 // it reports that the scene is finished, the increment at the end moves the
                 // script on.
                 e.stay();
                 if (!fallAsleep(e, m)) {
                     return;
                 }
                 // The arrow moves past SLEEP as soon as the PIC is asleep, matching the text of
                 // step 77: the Program Counter already points at the MOVLW that runs first on
                 // waking.
                 moveArrow(e, kMainX, 253, 268, Direction::Left);
                 tutor.OKButton.visible = true;
                 tutor.OKButton.enabled = true;
                 tutor.OKButton.onPress = [&tutor](LessonEngine& pressed) {
                     // Only a running sub-tutorial goes back to the menu: a late click on the menu does nothing.
                     if (pressed.state().LessonStep != HardwareTutor::kSleepSubTutorialStep) {
                         return;
                     }
                     pressed.DrawCurrentScreen();
                     sleep::DrawSleepScreen(tutor, 3);
                     pressed.jumpTo(HardwareTutor::kSleepMenuStep);
                     // Disarms the drawn button and forgets the choice, so that the menu starts
                     // without a selection and no press can reach a tutorial that has been left.
                     tutor.Rb0ButtonArmed = false;
                     tutor.SubChoice = 0;
                 };
                 ++e.state().SubStep;
             })
        .act(85,
             [&tutor](LessonEngine& e) {
                 e.WriteText(20, 0, "You can now press the RB0 INT button anytime to generate the interrupt.");
                 gie(e, "1");
                 // Armed only now that the PIC is shown asleep with GIE at 1, the state the
                 // interrupt steps start from.
                 tutor.Rb0ButtonArmed = true;
             })
        .act(HardwareTutor::kRb0ButtonWait, [](LessonEngine& e) { e.stay(); })
        .act(200,
             [&m](LessonEngine& e) {
                 e.PasteNewPicture("bloodshot", kEyeX, kEyeY, Paste::Copy);
                 // The second eye is drawn 330 pixels to the right of the first.
                 e.PasteNewPicture("bloodshot", kEyeX + 330, kEyeY, Paste::Copy);
                 e.state().ReturnPoint = true;
                 e.DrawTextBox();
                 e.WriteText(3, 0, "The RB0 INT Interrupt has been generated.");
                 e.fillRect(302, 106, 363, 164, Black);
                 intf(e, "1");
                 // Restarts the scene clock before step 201 hands the model to wakeUp; otherwise
                 // the count left by the previous scene would carry over.
                 m.SceneTick = 0;
                 e.cue();
             })
        .act(201,
             [&m](LessonEngine& e) {
                 e.stay();
                 // The same pattern as in step 83: the step stays put until the scene reports its
                 // end, then SubStep is moved by hand.
                 if (wakeUp(e, m)) {
                     ++e.state().SubStep;
                 }
             })
        .act(203, say(2, 60, "The GIE bit was 1 when the Interrupt occurred, so the Interrupt code executes."))
        .act(205, say(3, 60, "First, the MOVLW 0x10 instruction following SLEEP is executed."))
        .act(207,
             [](LessonEngine& e) {
                 // The instruction after SLEEP is done before the interrupt is serviced, so the
                 // main arrow moves on to MOVWF. It stays there during the service routine and
                 // marks the place where the main code resumes.
                 moveArrow(e, kMainX, 268, 283, Direction::Left);
                 box(20)(e);
             })
        .act(209,
             [](LessonEngine& e) {
                 e.WriteText(3, 50, "Now the Interrupt code is serviced.");
                 // GIE reads 0 while the routine runs and goes back to 1 at step 217, because
                 // RETFIE sets it again.
                 gie(e, "0");
             })
        .act(211,
             [](LessonEngine& e) {
                 e.Arrow(kRoutineX, 298, Show::Draw, Direction::Right);
                 e.WriteText(20, 50, "Clear the RB0 INT Interrupt flag.");
                 intf(e, "0");
             })
        .act(213,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 298, 313, Direction::Right);
                 e.WriteText(37, 50, "Turn on the LED.");
                 led(e, true);
             })
        .act(215, box(20))
        .act(217,
             [](LessonEngine& e) {
                 moveArrow(e, kRoutineX, 313, 328, Direction::Right);
                 e.WriteText(3, 70, "Return from interrupt and continue main code.");
                 gie(e, "1");
             })
        .act(219,
             [&m](LessonEngine& e) {
                 e.Arrow(kRoutineX, 328, Show::Erase, Direction::Right);
                 e.WriteText(20, 50, "Move the hex value 10 from W to the Count register.");
                 code(e, 527, 202, "Count = 16   ", Aqua);
                 // Must match both the text written above and the 0x10 in the displayed code,
                 // since the countdown starts from this value.
                 m.DelayCount = 16;
             })
        .act(221,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.setDelay(1);
             })
        .act(223,
             [](LessonEngine& e) {
                 // Two paths lead here. On the first pass the arrow is still at 283 beside MOVWF;
                 // on later rounds it is at 313 beside GOTO Delay. Erasing both positions covers
                 // either case.
                 e.Arrow(kMainX, 283, Show::Erase, Direction::Left);
                 e.Arrow(kMainX, 313, Show::Erase, Direction::Left);
                 e.Arrow(kMainX, 298, Show::Draw, Direction::Left);
                 e.WriteText(3, 0, "Decrement Count until it = 0.");
                 e.setDelay(5);
             })
        .act(225,
             [&m](LessonEngine& e) {
                 // Decrements before showing, so the first round displays 15. Starting from 16,
                 // the branch below is taken 15 times, and the sixteenth round shows 0 and goes
                 // on.
                 countText(e, --m.DelayCount);
                 if (m.DelayCount != 0) {
                     moveArrow(e, kMainX, 298, 313, Direction::Left);
                     e.setDelay(5);
                     e.state().SubStep = kDelayWait;
                     return;
                 }
                 e.WriteText(3, 50, "Count = 0, skip 'GOTO Delay' instruction.");
             })
        .act(227,
             [](LessonEngine& e) {
                 // Jumps two rows, from 298 to 328, because DECFSZ skips the GOTO at 313 when the
                 // count reaches 0.
                 moveArrow(e, kMainX, 298, 328, Direction::Left);
                 e.WriteText(20, 40, "Turn off the LED.");
                 led(e, false);
             })
        .act(229,
             [](LessonEngine& e) {
                 moveArrow(e, kMainX, 328, 343, Direction::Left);
                 e.WriteText(37, 50, "Loop back to SLEEP instruction.");
             })
        .act(231, box(20))
        .act(233, [&m](LessonEngine& e) {
            e.WriteText(3, 40, "This puts the PIC back to sleep.");
            // Step 83 expects a fresh scene clock and an arrow at 253, so both are restored before
            // SubStep is sent back there.
            m.SceneTick = 0;
            moveArrow(e, kMainX, 343, 253, Direction::Left);
            e.state().SubStep = kFallAsleep;
        });
    return s;
}

} // namespace kivohardware
