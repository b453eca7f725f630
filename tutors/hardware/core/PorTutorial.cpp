/*
 * Builds the script for the power-on reset lesson as a run of numbered sub-steps. It draws the
 * meter, the MCLR input and the STATUS register, applies power, runs the voltage ramp, takes the
 * power away again and ends on a register table. Two of its sub-steps are left by an event rather
 * than a fixed pause: the ramp moves on at its 151st tick, and the table stays until OK is
 * pressed. The wires keep their state as colours on the canvas, so a part has to be drawn before a
 * later sub-step can recolour it.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "ResetDiagram.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace reset;

// The Power On Reset: the battery switched on, Vdd rising slowly on the meter, and the reset pulse it gives.
tutors::Script porTutorial(HardwareTutor& tutor)
{
    // Some steps hold a reference to tutor, so tutor must outlive the returned script.
    tutors::Script s(tutors::Script::Counter::SubStep);
    // Pauses take the numbers left free between actions. The ramp at 37 and the bug at 48 are
    // followed directly by another action, so the pauses change from even to odd after 37 and back
    // to even after 48. Inserting a sub-step means renumbering the later actions and these ranges
    // together.
    s.evenWaits(2, 36)
        .oddWaits(39, 47)
        .evenWaits(50, 66)
        .evenWaits(68, 72)
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3,
             say(1, 60, "The PIC chip has a special circuit that detects the voltage rise when it is first turned on."))
        .act(5, say(2, 50, "This is called the Power On Reset or POR."))
        .act(7,
             [](LessonEngine& e) {
                 // Variant 1 pastes the clear box and leaves PorWire out; the wire is drawn with
                 // the MCLR parts below.
                 DrawMeter(e, 1, true);
                 e.setDelay(40);
             })
        .act(9, box(20))
        .act(11, say({{1, "This circuit monitors the voltage level on the Vdd pin at switch on and provides a reset"},
                      {2, "pulse to get the chip to operate normally."}},
                     80))
        .act(13, say(3, 60, "To enable this function to work, the MCLR pin must be connected to the 5 volt rail."))
        .act(15,
             [](LessonEngine& e) {
                 // Variant 1 leaves the MCLR wires olive, which is the colour powerOn looks for
                 // when it turns them red.
                 DrawMCLR(e, 1, true);
                 label(e, 59, 149, "MCLR");
                 // The ramp turns this wire from olive to aqua at its tick 60, so it must already
                 // be on the canvas in olive.
                 draw(e, PorWire, Olive);
                 e.setDelay(40);
             })
        .act(17, box(20))
        .act(19, say({{1, "On a normal reset such as this, the TO and PD bits in the STATUS register will be set"},
                      {2, "to 1."}},
                     70))
        .act(21,
             [](LessonEngine& e) {
                 DrawStatusRegister(e, true, true);
                 e.setDelay(40);
             })
        .act(23, box(20))
        .act(25, say(1, 50, "Let's turn the power on and see what happens during the reset."))
        .act(27, say(2, 50, "In real life this would normally occur in an instant."))
        .act(29, say(3, 60, "Here, it is slowed down quite a lot for you to see what is happening."))
        .act(31, box(20))
        .act(33,
             [](LessonEngine& e) {
                 powerOn(e);
                 e.setDelay(40);
                 // MovingMeterLine raises LoopCount before testing it for exact values, so the
                 // ramp must start from 0.
                 e.state().LoopCount = 0;
             })
        .act(35,
             [](LessonEngine& e) {
                 e.WriteText(3, 30, "Now that the power is turned on, the voltage in the PIC will begin to rise.");
                 // This interval holds for the ramp in sub-step 37; sub-step 38 sets it to 100.
                 e.setInterval(200);
             })
        .act(37, [&tutor](LessonEngine& e) { MovingMeterLine(tutor, e, 1); })
        .act(38,
             [](LessonEngine& e) {
                 e.setInterval(100);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(40, say(1, 50, "The PIC chip is now running."))
        .act(42, say(2, 80, "Notice the STATUS bits TO and PD are both set to 1."))
        .act(44,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.setDelay(20);
                 // The sound is loaded here and played in sub-step 46, together with the bug's
                 // appearance.
                 e.loadIfOn("MediaPlayer1", "bp.wav");
             })
        .act(46,
             [](LessonEngine& e) {
                 removeBattery(e);
                 e.fillRect(28, 54, 69, 119, Black);
                 statusBits(e, "00", Teal);
                 // Drawing the MCLR and meter parts again paints their red and lime wires olive
                 // and puts the clear box over the run box. PorWire needs nothing, as the ramp
                 // returned it to olive at tick 130.
                 DrawMCLR(e, 1, false);
                 DrawMeter(e, 1, false);
                 e.PasteNewPicture("bug", 500, 110, Paste::Copy);
                 e.PasteNewPicture("bugal", 480, 80, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 e.DrawTextBox();
                 e.setDelay(10);
                 e.state().LoopCount = 30;
                 // The same position as the bug picture pasted above, 500, 110; change both
                 // together.
                 e.state().SpriteX = 500;
                 e.state().SpriteY = 110;
             })
        .act(48, [](LessonEngine& e) { e.MoveTheBug(true); })
        .act(49, say(1, 60, "The time that the reset pulse is active is NOT dependant on the Vdd voltage."))
        .act(51,
             [](LessonEngine& e) {
                 e.WriteText(20, 0,
                             "During this reset pulse, the Vdd voltage must have reached a value where the PIC can");
                 e.WriteText(37, 80, "operate normally.");
             })
        .act(53, box(20))
        .act(55, say(1, 60, "For a slow rising voltage source, use an external Reset circuit on the MCLR pin."))
        .act(57,
             [](LessonEngine& e) {
                 // DrawMCLR has just put the 5 volt picture back, so its area is blanked before
                 // the external circuit is pasted there.
                 e.fillRect(26, 54, 77, 97, Black);
                 e.PasteNewPicture("extres", 29, 74, Paste::Copy);
                 label(e, 59, 149, "MCLR");
                 e.cue();
                 e.setDelay(40);
             })
        .act(59, say(2, 60, "This keeps the PIC in a reset state longer to allow the power to stabilise."))
        .act(61, box(20))
        .act(63, say({{1, "Also, it is important to note that the power voltage MUST go back to ZERO when the PIC"},
                      {2, "is turned off."}},
                     70))
        .act(65, sayThen(3, 10, "The POR reset will not work unless Vdd was zero at switch on.",
                         [](LessonEngine& e) {
                             loop(e, 10);
                             e.setInterval(400);
                         }))
        // The arrow at the meter flashes and ends erased.
        .act(67, blink([](LessonEngine& e,
                          bool lit) { e.Arrow(93, 305, lit ? Show::Erase : Show::Draw, Direction::Right); },
                       thenWait(20, 100)))
        .act(69,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.fillRect(377, 53, 631, 286, Black);
                 e.setDelay(20);
             })
        .act(71, say(1, 50, "A normal reset also forces these RAM locations to certain values."))
        .act(73,
             [&tutor](LessonEngine& e) {
                 // The table's OK handler adds one to SubStep, which takes the script from the
                 // stay at 74 to 75.
                 DrawTextForNormalReset(tutor, e);
                 e.setDelay(10);
             })
        .act(74, [](LessonEngine& e) { e.stay(); }); // until OK
    endSubTutorial(tutor, s, 75);
    return s;
}

} // namespace kivohardware
