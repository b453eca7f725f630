/*
 * Scripts a walk through PortB pin 0 as an input, painting each state on one latch diagram. A read
 * is traced from the pin to the data bus in legs that go on from a shared pen position, and a
 * floating pin is shown as a flicker of the input latch's digit. No model of the pin stands behind
 * this: the digits are written by hand beside the pictures they belong to. Steps depend on what
 * earlier ones left on screen, and several redraw the whole diagram to start afresh.
 */
#include "Lessons.h"
#include "PathLeg.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// A pin left floating: the input latch reads a different value on every tick.
Act floatingInput(PinsTutor& t, std::function<void(LessonEngine&)> done)
{
    // The digit follows blink's `lit`; the rounds come from the loop(e, 30) that the act before
    // sets up in both uses.
    return blink([&t](LessonEngine&, bool lit) { t.text(225, 284, 14, Aqua, lit ? "0" : "1"); },
                 [&t, done](LessonEngine& e) {
                     // `done` is called without a test, so it must hold a function. The 0 is
                     // written after it, so the digit ends at 0 whichever phase came last, as step
                     // 66 needs for a pin tied to ground.
                     done(e);
                     t.text(225, 284, 14, Aqua, "0");
                 });
}

} // namespace

// Lesson 4: the three latches of PortB pin 0 as an input: the TriState 1, a READ through the input latch, a
// floating pin, and the pin tied low and high.
tutors::Script usingThePortOneScript(PinsTutor& t)
{
    // A step number is either a wait or an act, and adjoining acts, such as 33 to 36, have no wait
    // listed between them. Adding a step means renumbering the acts after it and these lists
    // together.
    tutors::Script s;
    s.evenWaits(0, 16)
        .evenWaits(20, 32)
        .waits({37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 58, 61, 63, 65, 67, 69, 71, 73, 75})
        .act(1, box(20))
        .act(3, say(1, 60, "Let's see how the three latches are connected to a Port Pin."))
        .act(5,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.DrawMultiLatch(true);
                 e.setDelay(50);
             })
        .act(7, say(2, 60, "This is a fairly basic diagram, but it shows the relevant points."))
        .act(9, say(3, 30, "We will now see how a general port pin works, and we will be using PortB, Pin 0."))
        .act(11,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(420, 140, 10, Lime, "RB0");
                 e.setDelay(30);
             })
        .act(13, box(20))
        .act(15, say(1, 30, "Notice the value stored in the TriState Latch."))
        .act(17,
             [](LessonEngine& e) {
                 e.setInterval(200);
                 loop(e, 10);
             })
        .act(18, blink([&t](LessonEngine&, bool lit) { t.text(225, 209, 14, lit ? Yellow : Black, "1"); },
                       thenWait(0, 100)))
        .act(19, say(2, 60, "A value of '1' means that the port pin is set as an input."))
        .act(21, sayThen(3, 10, "You can see that the switch next to the output latch is open.",
                         [&t](LessonEngine& e) {
                             uncutLoop(e, 16);
                             e.setInterval(200);
                             // Step 25 erases at this stored position, while the blink draws at a
                             // literal (288, 179); the two have to agree.
                             t.ArrowX = 288;
                             t.ArrowY = 179;
                         }))
        .act(23, blink([&t](LessonEngine&,
                            bool lit) { t.Arrow(288, 179, lit ? Show::Draw : Show::Erase, Direction::Right); },
                       thenWait(20, 100)))
        .act(25,
             [&t](LessonEngine& e) {
                 t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(27, say(1, 30, "We can issue a READ command, such as MOVF PORTB,W."))
        .act(29, say(2, 60, "The data that is on the Port Pin is transferred to the data bus via the Input Latch."))
        .act(31,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(440, 355, 10, Aqua, "MOVF PORTB,W");
                 // The first leg starts here, at the y it keeps. The legs name only their ends:
                 // left to x 355, down to y 329, left to x 241 and then, in green, on to x 131.
                 t.PenX = 425;
                 t.PenY = 175;
                 e.setDelay(20);
             })
        .act(33, pathLeg(t, 355, 175, Yellow))
        .act(34, pathLeg(t, 355, 329, Yellow))
        .act(35, pathLeg(t, 241, 329, Yellow))
        .act(36, pathLeg(t, 131, 329, Green, thenWait(30)))
        .act(38,
             [&t](LessonEngine& e) {
                 // Redrawing the diagram removes the traced path; the caption is taken off by
                 // writing the same words over it in black.
                 t.DrawMultiLatch(true);
                 e.DrawTextBox();
                 t.text(440, 355, 10, Black, "MOVF PORTB,W");
             })
        .act(40, say(1, 60, "There is one problem when we use the Port Pin like this."))
        .act(42, say(2, 60, "The Pin itself is not connected to anything. We say that the Pin is FLOATING."))
        .act(44, sayThen(3, 60, "When a Pin floats, the input data can be anything. Floating pins MUST be avoided",
                         [](LessonEngine& e) { loop(e, 30); }))
        .act(46, floatingInput(t, thenWait(20)))
        .act(48, box(20))
        .act(50, say(1, 30, "If pins are left floating, the Input Circuits may be damaged."))
        .act(52,
             [](LessonEngine& e) {
                 // Step 54 plays this sound and step 56 loads tg.wav in its place, so the three
                 // have to keep their order.
                 e.loadIfOn("MediaPlayer1", "zap.wav");
                 e.setDelay(20);
             })
        .act(54,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("float", 149, 305, Paste::Copy);
                 e.setDelay(30);
             })
        .act(56, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(57, say(2, 60, "To avoid this happening, we can TIE the pin to GROUND or 5 Volts."))
        .act(59, [&t](LessonEngine&) { t.DrawMultiLatch(true); })
        .act(60, say(3, 50, "We will tie RB0 to GROUND."))
        .act(62, box(20))
        .act(64, sayThen(1, 60, "Watch the changing input value stop when the Pin is TIED LOW.",
                         [](LessonEngine& e) { loop(e, 30); }))
        .act(66, floatingInput(t,
                               [](LessonEngine& e) {
                                   // Runs when the flicker ends, so the ground tie appears
                                   // together with the 0 that floatingInput writes last.
                                   e.cue();
                                   e.PasteNewPicture("tieg", 444, 170, Paste::Or);
                                   e.setDelay(20);
                               }))
        .act(68, say(2, 50, "We can also TIE the Pin HIGH if we like."))
        .act(70,
             [](LessonEngine& e) {
                 // Takes off the ground tie before step 72 adds the one to 5 volts; otherwise the
                 // pin would show both.
                 e.fillRect(443, 173, 471, 270, Black);
                 e.setDelay(20);
             })
        .act(72,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("tief", 444, 81, Paste::Or);
                 // Pasting the tie does not change the digit, which has stood at 0 since step 66,
                 // so it is written here.
                 t.text(225, 284, 14, Aqua, "1");
                 e.setDelay(20);
             })
        .act(74, say(3, 60, "Notice the value in the Input Latch changed with the new input level."))
        .act(76, stop());
    return s;
}

} // namespace kivopins
