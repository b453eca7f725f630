/*
 * Builds the reset lesson as numbered steps that write text, draw one part of the circuit at a
 * time and set the delay for the wait that follows. Once the diagram is complete, step 104 opens
 * the mouse menu and arms the fly, step 105 holds the lesson, and step 106 runs the sub-tutorial
 * chosen by SubChoice. Step 110 redraws the diagram and returns to 104, so the menu can be used
 * again. The closures refer to the tutor, which therefore has to outlive the script. The closing
 * steps that sub-tutorials share are appended to their scripts here too.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "ResetDiagram.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace reset;

namespace {

void paste(LessonEngine& e, const char* name, int x, int y)
{
    e.PasteNewPicture(name, x, y, Paste::Copy);
}

tutors::Act picture(const char* name, int x, int y)
{
    // The closure runs after this function has returned, so it copies its arguments. Of name only
    // the pointer is copied: pass a literal or other text that lives as long as the script.
    return [=](LessonEngine& e) {
        paste(e, name, x, y);
        e.cue();
        e.setDelay(40);
    };
}

// A step that draws and goes on to the next at the next tick, with no wait between.
tutors::Act flash(const char* name, int x, int y)
{
    return [=](LessonEngine& e) { paste(e, name, x, y); };
}

} // namespace

// Lesson 7: the reset block diagram built part by part, then a mouse menu of five sub-tutorials.
tutors::Script resetScript(HardwareTutor& tutor)
{
    const auto boxSay = [](int delay, const char* text) {
        return [=](LessonEngine& e) {
            e.DrawTextBox();
            e.WriteText(3, delay, text);
        };
    };
    // Serves both status bits: x is 306 for TO and 314 for PD. Passing the same x again puts the
    // new digit where the old one stood, as steps 74 and 78 do with 1 and then 0.
    const auto statusDigit = [](int x, const char* digit, int delay) {
        return [=](LessonEngine& e) {
            e.cue();
            statusBits(e, digit, Aqua, x);
            e.setDelay(delay);
        };
    };

    tutors::Script s;
    // Waits sit on even numbers up to 36 and on odd numbers from 43. Steps 37 to 42 have none
    // because they must follow each other tick by tick, so after them the acting steps have even
    // numbers. Adding a step means renumbering the acts and these ranges together.
    s.evenWaits(2, 36)
        .oddWaits(43, 103)
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 60, "When the PIC chip is activated, it must have a way of starting off in a known state."))
        .act(5, say(2, 60, "If this does not happen, the program can start operating in an erratic manner."))
        .act(7, say(3, 60, "The RESET circuit initialises the chip to get things going in an orderly fashion."))
        .act(9, box(20))
        .act(11, say(1, 60, "Let's have a look at the components that make up the reset circuit."))
        .act(13,
             [](LessonEngine& e) {
                 // The sentence fills two rows. The first passes a delay of 0 and the second 80,
                 // so the pause comes once the whole sentence is shown.
                 e.WriteText(20, 0,
                             "These are all built into the chip, so all we have to do is know what they do and how");
                 e.WriteText(37, 80, "to use them.");
             })
        .act(15, box(20))
        .act(17, say(1, 50, "Here is the PIC chip with the appropriate pins highlighted."))
        .act(19, picture("picrst", 300, 100))
        .act(21, say(2, 50, "This is a basic representation of the Reset Control Circuit inside the chip."))
        .act(23, picture("resetbox", 275, 225))
        .act(25, say(3, 60, "It resets the chip when certain internal and external chip conditions are met."))
        .act(27, box(20))
        .act(29, say({{1, "The Master Clear [MCLR] is the yellow pin and is connected to the reset circuit via a"},
                      {2, "Schmitt Trigger Buffer circuit."}},
                     60))
        .act(31,
             [](LessonEngine& e) {
                 paste(e, "pinyl", 70, 112);
                 paste(e, "schmitt", 132, 108);
                 e.cue();
                 label(e, 25, 119, "MCLR");
                 label(e, 107, 85, "External Reset");
                 draw(e, MclrWire, Olive);
                 draw(e, ResetInputWire, Olive);
                 e.setDelay(40);
             })
        .act(33, boxSay(60, "The Watch Dog Timer [WDT] can cause a reset when it 'Times Out'."))
        .act(35,
             [](LessonEngine& e) {
                 DrawWDT(e, true, true);
                 e.setDelay(20);
             })
        // The dog flashes twice with one bark, a tick apart.
        .act(37, [](LessonEngine& e) { e.loadIfOn("MediaPlayer2", "bk.wav"); })
        .act(38,
             [](LessonEngine& e) {
                 // The dog lies inside the wdt picture, 25 pixels right and 28 down from its
                 // corner at 110,143. Pasting wdt in the next step therefore removes the dog
                 // without a separate erase.
                 paste(e, "dogb", 135, 171);
                 e.cue();
             })
        .act(39, flash("wdt", 110, 143))
        .act(40, flash("dogb", 135, 171))
        .act(41, flash("wdt", 110, 143))
        .act(42,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer2", "tick.wav");
                 e.setDelay(20);
             })
        .act(44, say(2, 60, "It can be enabled or disabled by the WDTE fuse when the chip is programmed."))
        .act(46,
             [](LessonEngine& e) {
                 paste(e, "wdte", 10, 200);
                 // The word goes on top of the picture just pasted, 33 pixels in and 20 down, so
                 // the paste has to come first. Font and brush are set beforehand because write
                 // takes no colours itself.
                 e.font(10, Aqua);
                 e.brush(Black);
                 e.write(43, 220, "SET");
                 e.cue();
                 e.setDelay(40);
             })
        .act(48, boxSay(60, "A Power On Reset [POR] circuit monitors the 5 Volt power at switch on."))
        .act(50,
             [](LessonEngine& e) {
                 paste(e, "pinrd", 70, 268);
                 paste(e, "pingn", 70, 350);
                 paste(e, "meter", 117, 290);
                 e.cue();
                 label(e, 25, 277, "Vdd");
                 label(e, 25, 357, "Vss");
                 label(e, 102, 366, "Power On Reset");
                 draw(e, VddWire, Olive);
                 draw(e, VssWire, Olive);
                 draw(e, PorWire, Olive);
                 e.setDelay(40);
             })
        .act(52, boxSay(60, "This is the Oscillator Startup Timer [OST] and is connected to the aqua OSC1 pin."))
        .act(54,
             [](LessonEngine& e) {
                 DrawOST(e, true);
                 e.setDelay(40);
             })
        .act(56, boxSay(50, "A Power Up Timer [PWRT] is used to provide a fixed 72mS delay at switch on."))
        .act(58,
             [](LessonEngine& e) {
                 DrawPWRT(e, true);
                 e.setDelay(40);
             })
        .act(60,
             [](LessonEngine& e) {
                 e.WriteText(20, 0, "It can be enabled with the PWRTE fuse and this can be set when the chip is");
                 e.WriteText(37, 60, "programmed.");
             })
        .act(62,
             [](LessonEngine& e) {
                 paste(e, "fuse", 425, 315);
                 e.cue();
                 e.font(10, Aqua);
                 e.brush(Black);
                 e.write(453, 339, "CLEAR");
                 e.setDelay(40);
             })
        .act(64, boxSay(60, "The Status register has some special bits ascociated with the reset functions."))
        .act(66,
             [](LessonEngine& e) {
                 DrawStatusRegister(e, true, false);
                 e.setDelay(40);
             })
        .act(68, boxSay(50, "The Time Out bit."))
        .act(70,
             [](LessonEngine& e) {
                 e.cue();
                 // The two strokes form an elbow from the TO digit's column, down to y 371 and
                 // then left to x 299, beside the label.
                 e.canvas().line(309, 362, 309, 371, Yellow);
                 e.canvas().line(309, 371, 299, 371, Yellow);
                 label(e, 278, 366, "TO");
                 e.setDelay(40);
             })
        .act(72, say(2, 60, "This bit is set to 1 at Power Up, and by the CLRWDT and SLEEP commands."))
        .act(74, statusDigit(306, "1", 30))
        .act(76, say(3, 50, "It is cleared to 0 by a WDT Timeout."))
        .act(78, statusDigit(306, "0", 30))
        .act(80,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 DrawStatusRegister(e, false, false);
                 e.setDelay(40);
             })
        .act(82, say(1, 50, "The other bit is the Power Down bit."))
        .act(84,
             [](LessonEngine& e) {
                 DrawStatusRegister(e, true, true);
                 e.setDelay(40);
             })
        .act(86, say(2, 60, "This bit is set to 1 during Power Up or by a CLRWDT command."))
        .act(88, statusDigit(314, "1", 30))
        .act(90, say(3, 50, "It is cleared to 0 by a SLEEP instruction."))
        .act(92, statusDigit(314, "0", 30))
        .act(94,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 DrawStatusRegister(e, false, false);
                 e.setDelay(20);
             })
        .act(96, say(1, 60, "You cannot change the values of these bits by writing to the Status register."))
        .act(98, say(2, 60, "You can only READ the bit values that are set there by the internal reset circuitry."))
        .act(100, say(3, 60, "These bits can be used by your program to determine the type of reset that occurred."))
        .act(102, box(20))
        .act(104,
             [&tutor](LessonEngine& e) {
                 e.WriteText(3, 60, "You can now move the mouse around the screen to select a Reset Tutorial.");
                 // Step 110 jumps back to this step, so the menu flag and the fly are set afresh
                 // on each return to the menu.
                 tutor.ResetMenuOn = true;
                 tutor.armFly();
             })
        .act(105, [](LessonEngine& e) { e.stay(); }) // until a menu click
        .act(106,
             [&tutor](LessonEngine& e) {
                 // The timer is stopped before the fly is parked, since a later tick could copy
                 // FlyX back into FlyImageX and bring the fly into the sub-tutorial's screen.
                 tutor.FlyTimer.setEnabled(false);
                 tutor.FlyImageX = HardwareTutor::kFlyParkedX;
                 if (e.state().SoundOn) {
                     e.sound().stop("Moz");
                 }
                 if (const tutors::Script* sub = tutor.subTutorial(tutor.SubChoice)) {
                     e.runSubTutorial(*sub, "Reset sub-tutorial " + std::to_string(tutor.SubChoice));
                 }
                 // The step is held only while LessonStep still says 106. If the sub-tutorial has
                 // moved the lesson elsewhere, that jump must stand.
                 if (e.state().LessonStep == 106) {
                     e.stay();
                 }
             })
        .act(110, [](LessonEngine& e) {
            DrawResetScreen(e);
            e.jumpTo(104);
        });
    return s;
}

// The ending every Reset sub-tutorial shares: back to black, then to the menu.
void endSubTutorial(HardwareTutor& tutor, tutors::Script& script, int step)
{
    // Takes three step numbers that must be free in the given script: with step 40 it clears the
    // screen at 40, waits at 41 and redraws the diagram at 42.
    script
        .act(step,
             [&tutor](LessonEngine& e) {
                 e.setOstrelVisible(true);
                 tutor.StopButton.hide();
                 e.canvas().fill(Black);
                 e.setDelay(5);
             })
        .waits({step + 1})
        .act(step + 2, [](LessonEngine& e) { DrawResetScreen(e); });
}

} // namespace kivohardware
