/*
 * Builds the lesson's steps around one drawn output stage, whose switch, latch digit and pin line
 * are changed together. The two switch routines undo each other by moving a contact and
 * recolouring the line, each starting from the colour the other leaves. A switching demonstration
 * takes two adjacent steps, the first setting the pace and the number of rounds, the second
 * drawing both phases. The LED is joined to the pin line in the line's own colour, so that later
 * recolouring can run through the joint.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// RA4's only switch, to the 0 V rail: closing it pulls the pin line (green when not driven) to lime.
void closeSwitch(PinsTutor& t)
{
    // The contact is a bar 3 pixels wide: its open position at x 344 is blacked out and its closed
    // one at x 347 is drawn.
    t.engine().fillRect(344, 216, 347, 231, Black);
    t.engine().fillRect(347, 216, 350, 231, Lime);
    t.recolour(354, 198, Green, Lime);
}

void openSwitch(PinsTutor& t)
{
    t.engine().fillRect(347, 216, 350, 231, Black);
    t.engine().fillRect(344, 216, 347, 231, Lime);
    t.recolour(354, 198, Lime, Green);
}

void outputLatch(PinsTutor& t, const char* value)
{
    t.text(194, 154, 14, Lime, value);
}

// RA4's line, which ends at x 394, runs on in its present colour to the lead of the LED hung at x 400.
void joinLed(LessonEngine& e)
{
    // The colour is read at the moment of the call: after closeSwitch it is Lime, and with a
    // different colour the connected area that recolour fills would end at x 394.
    e.fillRect(395, 196, 400, 199, e.canvas().pixel(394, 197));
}

// Sets up a loop whose body is the next step: 33 prepares 34, and 46 prepares 47.
Act toggling(PinsTutor& t, int count)
{
    return [&t, count](LessonEngine& e) {
        e.setInterval(1000);
        loop(e, count);
    };
}

} // namespace

// Lesson 13: RA4's open drain output has only a switch to 0 V: it cannot light an LED to ground, but lights
// one hung from the supply whenever its latch holds 0, and takes up to 8.5 V.
tutors::Script openCollectorScript(PinsTutor& t)
{
    tutors::Script s;
    // The waits change from even to odd numbers and back because the pairs 33 and 34, and 46 and
    // 47, have no wait between them. One added step shifts the parity of those after it.
    s.evenWaits(0, 32)
        .oddWaits(35, 45)
        .evenWaits(48, 54)
        .act(1, box(20))
        .act(3, say(1, 60, "PortA has a special type of Output on one of it's Pins."))
        .act(5, say(2, 60, "On Pin RA4, an OPEN COLLECTOR is used for the Output Circuitry."))
        .act(7,
             [&t](LessonEngine& e) {
                 e.cue();
                 // "openc" is 140 wide, so pasted at x 255 it ends at x 394, the column that
                 // joinLed samples.
                 e.PasteNewPicture("openc", 255, 170, Paste::Copy);
                 t.text(377, 174, 8, Yellow, "RA4");
                 e.setDelay(30);
             })
        .act(9, say(3, 60, "This type of circuit has a special property which we shall soon see."))
        .act(11, box(20))
        .act(13, say(1, 60, "The Input to this circuit is connected to an Output Latch."))
        .act(15,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("outlat", 145, 174, Paste::Copy);
                 t.text(30, 228, 10, White, "From Data Bus");
                 outputLatch(t, "0");
                 t.text(194, 234, 14, Aqua, "1");
                 e.setDelay(70);
             })
        .act(17,
             sayThen(2, 30, "One thing to note with this type of circuit, is it only has a switch to the 0 Volt rail.",
                     [&t](LessonEngine& e) {
                         loop(e, 10);
                         e.setInterval(200);
                         // Kept for step 21, which erases the arrow at this place whichever phase
                         // the blinking ended on.
                         t.ArrowX = 314;
                         t.ArrowY = 228;
                     }))
        .act(19, blink([&t](LessonEngine&,
                            bool lit) { t.Arrow(314, 228, lit ? Show::Draw : Show::Erase, Direction::Right); },
                       thenWait(20, 100)))
        .act(21,
             [&t](LessonEngine& e) {
                 t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Right);
                 // say builds an action, which is called at once so that the erasing and the
                 // sentence share one step.
                 say(3, 60, "This means that Pin RA4 cannot supply 5 Volts when it is set as an Output.")(e);
             })
        .act(23, box(20))
        .act(25, say(1, 60, "Let's make the Pin an Output and connect a Led to it."))
        .act(27,
             [&t](LessonEngine& e) {
                 e.cue();
                 // The lower digit drops to 0 as the pin becomes an output; the latch already
                 // shows 0, so the switch to 0 V closes.
                 t.text(194, 234, 14, Aqua, "0");
                 closeSwitch(t);
                 e.setDelay(30);
             })
        .act(29,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("led", 400, 192, Paste::Copy);
                 joinLed(e);
                 e.setDelay(30);
             })
        .act(31, say(2, 60, "We will not be able to turn the led on while it is connected like this."))
        .act(33, toggling(t, 10))
        .act(34, blink(
                     [&t](LessonEngine& e, bool lit) {
                         e.cue();
                         // Latch 1 opens the switch and latch 0 closes it, and neither phase draws
                         // the LED as lit.
                         outputLatch(t, lit ? "1" : "0");
                         if (lit) {
                             openSwitch(t);
                         } else {
                             closeSwitch(t);
                         }
                     },
                     thenWait(20, 100)))
        .act(36, say(3, 50, "That's because the Output can only switch to ground."))
        .act(38, box(20))
        .act(40, say(1, 60, "To make the Led work, we must connect it to the 5 Volt rail like this."))
        .act(42,
             [](LessonEngine& e) {
                 e.cue();
                 // This also cuts the joint from x 397 on, so joinLed has to draw it again. "led5"
                 // is 140 high and starts at y 59, so its foot ends at y 198, level with the pin
                 // line.
                 e.fillRect(397, 193, 428, 331, Black);
                 e.PasteNewPicture("led5", 400, 59, Paste::Copy);
                 joinLed(e);
                 e.setDelay(30);
             })
        .act(44, say(2, 60, "Now each time the Output Latch = Logic 0, the Led will light."))
        .act(46, toggling(t, 11))
        .act(47, blink(
                     [&t](LessonEngine& e, bool lit) {
                         e.cue();
                         // The reverse of step 34: the lit phase is latch 0 with the switch
                         // closed, which lets current flow from the supply through the LED.
                         outputLatch(t, lit ? "0" : "1");
                         if (lit) {
                             closeSwitch(t);
                             t.recolour(416, 110, Maroon, Red);
                         } else {
                             openSwitch(t);
                             t.recolour(416, 110, Red, Maroon);
                         }
                     },
                     thenWait(20, 100)))
        .act(49, box(20))
        .act(51, say(1, 60, "Normally, the voltage on an Output Pin must not exceed 5 Volts."))
        .act(53, sayThen(2, 30, "The Open Drain output can cope with voltages as high as 8.5 Volts.",
                         [](LessonEngine& e) {
                             e.setInterval(200);
                             loop(e, 20);
                         }))
        .act(55, blink([&t](LessonEngine&, bool lit) { t.text(403, 59, 8, lit ? Yellow : Black, "8.5 V"); },
                       [](LessonEngine& e) { e.StopAll(); }));
    return s;
}

} // namespace kivopins
