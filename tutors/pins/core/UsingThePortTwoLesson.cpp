/*
 * Builds the step table of a lesson and returns it; drawing happens later, when the engine runs
 * the steps. Up to step 59 the odd steps narrate or change the picture, and the even steps between
 * them wait out the delay just set. Steps 61 to 67 follow one another without waits, because they
 * draw one path with a pen whose position is shared through the tutor. Many lambdas hold a
 * reference to the tutor, so it must outlive the returned script.
 */
#include "Lessons.h"
#include "PathLeg.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

// Lesson 5: PortB pin 0 as an output: a TriState 0 closes the switch, the input latch follows the output latch,
// and MOVWF PORTB writes a 1 that lights an LED on the pin.
tutors::Script usingThePortTwoScript(PinsTutor& t)
{
    tutors::Script s;
    // The even waits stop at 60 because 62, 64 and 66 are path legs. Step 68 is listed by itself
    // so that the lit LED stays on screen for the 50 ticks set at the end of step 67.
    s.evenWaits(0, 60)
        .waits({68})
        .act(1,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 t.DrawMultiLatch(true);
             })
        .act(3, say(1, 60, "Sometimes we need to control external devices with our microcontrollers."))
        .act(5, say(2, 60, "To do this we need to set the Port Pin as an OUTPUT."))
        .act(7, say(3, 60, "To make the Pin an output, we place a value of ZERO into the TriState Latch."))
        .act(9, box(20))
        .act(11, say(1, 80, "Before we do this, take note of the INPUT latch value and the switch position."))
        .act(13,
             [&t](LessonEngine& e) {
                 e.cue();
                 // With the switch drawn closed, the input latch digit at y 284 has to match the
                 // output latch digit at y 130. Both are 1 here, while the TriState digit between
                 // them becomes 0.
                 t.text(225, 130, 14, Lime, "1");
                 t.text(225, 209, 14, Yellow, "0");
                 t.text(225, 284, 14, Aqua, "1");
                 e.PasteNewPicture("swclos", 298, 157, Paste::Copy);
                 e.setDelay(80);
             })
        .act(15, say(2, 60, "Notice that the Output Latch is now connected to the Input Latch via the switch."))
        .act(17, say(3, 60, "This means that the data from the Output Latch also appears on the Input Latch."))
        .act(19, box(20))
        .act(21, sayThen(1, 25, "Let 's change the Output Latch value to see this more clearly.",
                         [](LessonEngine& e) {
                             // Prepares the blink of step 23: its loop count, and a slower clock
                             // that also stretches the 25 ticks of wait step 24.
                             loop(e, 19);
                             e.setInterval(200);
                         }))
        .act(23, blink(
                     [&t](LessonEngine&, bool lit) {
                         // Both latches get the same digit in one call, so the closed switch shows
                         // them changing together. The lit phase is the 0, and a skipped blink
                         // ends on it too, which leaves the 0 that steps 62 and 66 later turn into
                         // 1.
                         t.text(225, 130, 14, Lime, lit ? "0" : "1");
                         t.text(225, 284, 14, Aqua, lit ? "0" : "1");
                     },
                     thenWait(20, 100)))
        .act(25, box(20))
        .act(27, say(1, 60, "The latch values are LOGIC LEVELS. Logic 0 = Zero Volts. Logic 1 = Five Volts."))
        .act(29, say(2, 60, "Five Volts will appear at a Port Pin when it is set as an Output at Logic 1."))
        .act(31, say(3, 60, "Let's connect a LED to the Port Pin to see what happens."))
        .act(33, box(20))
        .act(35,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("led", 444, 170, Paste::Or);
                 e.setDelay(20);
             })
        .act(37, say(1, 60, "The Output Latch value is Logic 0, so the LED is OFF."))
        .act(39, say(2, 60, "To change to Output Latch value we WRITE new data to PortB."))
        .act(41, say(3, 60, "To light the LED we need to place a Logic 1 into the Output Latch."))
        .act(43, box(20))
        .act(45, say(1, 60, "One way to do this is to use the instruction - MOVWF PORTB."))
        .act(47, say(2, 60, "This instruction moves the contents of the W Register to PortB."))
        .act(49, say(3, 70, "The data that is in the W Register is 255 decimal, or FF hex, or 11111111 binary."))
        .act(51, box(20))
        .act(53, say(1, 60, "Bit 0 of the W Reg data will be placed into the latch on PortB pin 0."))
        .act(55, say(2, 60, "This means the Output Latch data will change to a logic 1. So will the Input Latch data."))
        .act(57, say(3, 50, "Watch the screen as the data is written."))
        .act(59,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(440, 355, 10, Aqua, "MOVWF PORTB");
                 // The legs name just their end points, so the pen must be placed first: leg 61
                 // then runs straight down from (130, 122) to (130, 175).
                 t.PenX = 130;
                 t.PenY = 122;
                 e.setDelay(20);
             })
        .act(61, pathLeg(t, 130, 175, Green))
        .act(62, pathLeg(t, 200, 175, Green,
                         [&t](LessonEngine&) {
                             // The digit changes when the line reaches the latch, not before. The
                             // pen is then set to the latch's edge, where the leg to x 243 begins.
                             t.text(225, 130, 14, Lime, "1");
                             t.PenX = 200;
                             t.PenY = 175;
                         }))
        .act(63, pathLeg(t, 243, 175, Green))
        .act(64, pathLeg(t, 355, 175, Yellow))
        .act(65, pathLeg(t, 355, 329, Yellow))
        .act(66, pathLeg(t, 241, 329, Yellow,
                         [&t](LessonEngine&) {
                             t.text(225, 284, 14, Aqua, "1");
                             // The yellow path forks at (355, 175). The branch to the input latch
                             // has ended at (241, 329), so the pen goes back to the fork;
                             // otherwise the LED leg would start at the latch.
                             t.PenX = 355;
                             t.PenY = 175;
                         }))
        .act(67, pathLeg(t, 426, 175, Yellow,
                         [&t](LessonEngine& e) {
                             t.recolour(463, 259, Maroon, Red);
                             e.setDelay(50);
                         }))
        .act(69, stop());
    return s;
}

} // namespace kivopins
