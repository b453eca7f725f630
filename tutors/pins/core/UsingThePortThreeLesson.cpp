/*
 * Scripts a lesson on an output pin by painting switch states, a short circuit and a static spark
 * onto one latch diagram. The two closed-switch helpers recolour parts from one named colour to
 * another, so they depend on the colours that earlier steps left. For that reason steps that close
 * a switch are followed by ones that paste the open latch again or give the pin lead its teal
 * back. The finger's approach keeps its position in the engine's LoopCount from tick to tick.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// The output latch's switch to 5 volts closed: the latch and the pin lead turn red, both latches read 1.
void fiveVoltsClosed(PinsTutor& t, platform::Rgb pinLeadWas)
{
    LessonEngine& e = t.engine();
    // Blanks the open switch arm before the closed contact is drawn as a line in the same place.
    e.fillRect(254, 141, 261, 160, Black);
    // Teal is the latch's colour once the olatch picture is pasted, so a latch already coloured
    // has to be pasted afresh before this call, as step 53 does.
    t.recolour(262, 175, Teal, Red);
    e.canvas().line(254, 145, 254, 156, Red, 3);
    t.text(225, 130, 14, Lime, "1");
    t.text(225, 284, 14, Aqua, "1");
    // The lead keeps its colour when the latch is pasted again, so the caller has to name it: Teal
    // after a reset, Lime in step 53, because step 47 left it at 0 volts.
    t.recolour(295, 175, pinLeadWas, Red);
}

// The switch to 0 volts closed: the latch and the pin lead turn lime, both latches read 0.
void zeroVoltsClosed(PinsTutor& t)
{
    LessonEngine& e = t.engine();
    // The cue is given here, whereas the callers of fiveVoltsClosed give it themselves; steps 39
    // and 47 therefore have none of their own.
    e.cue();
    e.fillRect(254, 189, 261, 208, Black);
    t.recolour(262, 175, Teal, Lime);
    e.canvas().line(254, 193, 254, 206, Lime, 3);
    t.text(225, 130, 14, Lime, "0");
    t.text(225, 284, 14, Aqua, "0");
    // Works from Teal only, so the lead must have been reset: step 35 does that for step 39, and
    // step 41 for step 47.
    t.recolour(295, 175, Teal, Lime);
}

// An arrow at the switch that blinks so that it ends erased. The lower arrow's cell crosses the TriState box's
// top border, which is drawn again after each blink.
Act switchArrow(PinsTutor& t, int y, std::function<void(LessonEngine&)> done)
{
    return blink(
        [&t, y](LessonEngine& e, bool lit) {
            t.Arrow(221, y, lit ? Show::Erase : Show::Draw, Direction::Right);
            // Has to follow the arrow call, which would otherwise cut the border again. The strip
            // is one pixel high at y 199, and the lower arrow is placed at y 198.
            e.fillRect(221, 199, 241, 200, Yellow);
        },
        std::move(done));
}

} // namespace

// Lesson 6: the output latch's two switches, to 5 volts and to 0 volts, how they light the LED, and what a short
// circuit or a static spark does to an output pin.
tutors::Script usingThePortThreeScript(PinsTutor& t)
{
    // Waits fall on even steps up to 74. Acts 75 and 76 adjoin, which moves the waits to odd
    // steps, and acts 90 and 91 move them back to even, so an added step shifts both the lists and
    // the acts after it.
    tutors::Script s;
    s.evenWaits(0, 74)
        .waits({77})
        .oddWaits(79, 89)
        .waits({92, 94})
        .evenWaits(96, 102)
        .act(1, box(20))
        .act(3, say({{1, "When the Port Pin is set as an output, we must make sure that there is no external"},
                     {2, "voltage on the pin that causes a current to flow, either into the pin or out of it."},
                     {3, "This may destroy the Output Latch circuits or cause the whole chip to fail."}},
                    120))
        .act(5, box(20))
        .act(7, say(1, 60, "Let's see how the Output Latch puts a voltage on the Port Pin."))
        .act(9, [&t](LessonEngine&) { t.DrawMultiLatch(false); })
        .act(11, say(2, 50, "The Port Pin must be set as an output by writing '0' to the TriState Latch."))
        .act(13,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(193, 209, 14, Yellow, "0");
                 // The TriState 0 and the closed switch belong together, as that value is what
                 // joins the output latch to the pin.
                 e.PasteNewPicture("swclos", 298, 157, Paste::Copy);
                 e.setDelay(40);
             })
        .act(15, box(20))
        .act(17, say(1, 30, "The Output Latch has two switches."))
        .act(19,
             [](LessonEngine& e) {
                 e.cue();
                 // Puts the latch with its two switches into the diagram. Later steps paint a
                 // closed switch over it and paste it again to open both.
                 e.PasteNewPicture("olatch", 241, 120, Paste::Copy);
                 e.setDelay(20);
             })
        .act(21, sayThen(2, 15, "One connected from the Port Pin to Five Volts.",
                         [&t](LessonEngine& e) {
                             loop(e, 10);
                             // Set once for both arrows: step 23 ends with thenWait(10), which
                             // names no interval, and step 27 gives the clock back with
                             // thenWait(20, 100).
                             e.setInterval(200);
                             t.ArrowX = 221;
                             t.ArrowY = 135;
                         }))
        .act(23, switchArrow(t, 135, thenWait(10)))
        .act(25, sayThen(3, 20, "And one connected from the Port Pin to Zero Volts.",
                         [&t](LessonEngine& e) {
                             loop(e, 10);
                             t.ArrowX = 221;
                             t.ArrowY = 198;
                         }))
        .act(27, switchArrow(t, 198, thenWait(20, 100)))
        .act(29, box(20))
        .act(31, say(1, 60, "When we write a Logic 1 to the Output Latch the Five Volt switch closes."))
        .act(33,
             [&t](LessonEngine& e) {
                 e.cue();
                 fiveVoltsClosed(t, Teal);
                 t.text(448, 165, 12, Red, "> 5V");
                 e.setDelay(50);
             })
        .act(35,
             [&t](LessonEngine& e) {
                 // Opens the switch by pasting the latch afresh. The digits start at x 225, left
                 // of the picture's edge at 241, so they are blacked out separately.
                 e.PasteNewPicture("olatch", 241, 120, Paste::Copy);
                 t.text(448, 165, 12, Black, "> 5V");
                 t.text(225, 130, 14, Black, "1");
                 t.text(225, 284, 14, Black, "1");
                 // Red is what step 33 left. Without this reset, step 39 would name a teal lead
                 // while the one on screen was red.
                 t.recolour(295, 175, Red, Teal);
                 e.setDelay(20);
             })
        .act(37, say(2, 60, "When we write a Logic 0 to the Output Latch the Zero Volt switch closes."))
        .act(39,
             [&t](LessonEngine& e) {
                 zeroVoltsClosed(t);
                 t.text(448, 165, 12, Lime, "< 0V");
                 e.setDelay(50);
             })
        .act(41,
             [&t](LessonEngine& e) {
                 e.PasteNewPicture("olatch", 241, 120, Paste::Copy);
                 t.text(448, 165, 12, Black, "< 0V");
                 t.text(225, 130, 14, Black, "0");
                 t.text(225, 284, 14, Black, "0");
                 t.recolour(295, 175, Lime, Teal);
                 e.setDelay(20);
             })
        .act(43, box(20))
        .act(45, say(1, 60, "We can now see, a little more clearly, how the LED turns on."))
        .act(47,
             [&t](LessonEngine& e) {
                 // Latch and lead stay lime after this step, and step 53 starts from there.
                 zeroVoltsClosed(t);
                 e.PasteNewPicture("led", 444, 170, Paste::Or);
                 e.setDelay(20);
             })
        .act(49, say(2, 50, "The Output Latch is at Logic 0, so the LED is off."))
        .act(51, say(3, 60, "Now we will write a Logic 1 to the Latch to turn the LED on."))
        .act(53,
             [&t](LessonEngine& e) {
                 e.cue();
                 // Has to come before fiveVoltsClosed: it turns the latch teal again and takes off
                 // the lime contact. The lead is still lime, hence the argument.
                 e.PasteNewPicture("olatch", 241, 120, Paste::Copy);
                 fiveVoltsClosed(t, Lime);
                 // Lights the LED by repainting its maroon part, so the picture from step 47 must
                 // still be on screen.
                 t.recolour(463, 259, Maroon, Red);
                 e.setDelay(50);
             })
        .act(55,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 e.PasteNewPicture("olatch", 241, 120, Paste::Copy);
                 t.text(225, 130, 14, Black, "0");
                 t.text(225, 284, 14, Black, "0");
                 // Removes the LED; with the lead teal again on the next line, step 67 can pass
                 // Teal.
                 e.fillRect(442, 171, 473, 311, Black);
                 t.recolour(295, 175, Red, Teal);
                 e.setDelay(20);
             })
        .act(57, say(1, 60, "Now, imagine what would happen if the Output Latch has a Logic 1 applied..."))
        .act(59, say(2, 40, "and the Port Pin is connected to GROUND."))
        .act(61, say(3, 40, "Let's try it and see."))
        .act(63, box(20))
        .act(65, say(1, 30, "Here 's the Output Latch with Logic 1 applied."))
        .act(67,
             [&t](LessonEngine& e) {
                 e.cue();
                 fiveVoltsClosed(t, Teal);
                 t.text(448, 165, 12, Red, "> 5V");
                 e.setDelay(50);
             })
        .act(69, say(2, 60, "Guess what will happen when we connect the Port Pin to GROUND?"))
        .act(71,
             [&t](LessonEngine& e) {
                 // The caption comes off first because the ground lead drawn next runs through its
                 // place.
                 t.text(448, 165, 12, Black, "> 5V");
                 platform::Raster& c = e.canvas();
                 c.line(445, 175, 490, 175, Lime, 3);
                 c.line(490, 175, 490, 214, Lime, 3);
                 // Three bars centred on x 490, each six pixels lower and six shorter: 480 to 500
                 // at y 214, 483 to 497 at y 220, 486 to 494 at y 226.
                 for (int i = 0; i < 3; ++i) {
                     c.line(480 + 3 * i, 214 + 6 * i, 500 - 3 * i, 214 + 6 * i, Lime, 3);
                 }
                 // Loaded one step ahead, so that step 73 can play it as the burnt pictures
                 // appear.
                 e.loadIfOn("MediaPlayer1", "zap.wav");
                 e.setDelay(5);
             })
        .act(73,
             [&t](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("burnout", 150, 120, Paste::Copy);
                 e.PasteNewPicture("burnlt", 414, 121, Paste::Copy);
                 // The text calls follow the pastes, since a picture put on later could cover what
                 // they write.
                 t.text(225, 284, 14, Black, "1");
                 t.text(193, 209, 14, Yellow, "0");
                 e.setDelay(60);
             })
        .act(75, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(76, say(3, 60, "OUCH!!!  A short circuit.  Be careful when the Port Pins are set as OUTPUTS."))
        .act(78, box(20))
        .act(80, say({{1, "The same thing will happen if the Output Latch is Logic 0 and 5 Volts is applied"},
                      {2, "to the pin."}},
                     60))
        .act(82,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 t.DrawMultiLatch(false);
                 // The TriState digit is written separately after each DrawMultiLatch(false). Here
                 // it is a 1, so the pin is an input during the part on static.
                 t.text(193, 209, 14, Yellow, "1");
                 // Wipes the ground lead and its symbol, which reach to about x 500 and y 226.
                 e.fillRect(443, 173, 513, 270, Black);
             })
        .act(84, say(1, 60, "One other thing to watch out for, is TRY NOT TO TOUCH THE PORT PINS."))
        .act(86, say(2, 60, "You may have 1000's of volts of Static Electricity on your body."))
        .act(88, say(3, 60, "The PIC Port Pins are only happy with a maximum of 5 Volts applied."))
        .act(90,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "zap2.wav");
                 // LoopCount serves here as the finger's x, not as a number of rounds.
                 e.state().LoopCount = 500;
             })
        .act(91,
             [&t](LessonEngine& e) {
                 // A reference, so the move is kept for the next tick. From 500 the finger is
                 // drawn at 498, 496 and so on; at 444 the step still stays, and 442 ends the
                 // approach on the 29th tick.
                 int& x = e.state().LoopCount;
                 x -= 2;
                 e.PasteNewPicture("finger", x, 168, Paste::Copy);
                 if (x > 443) {
                     e.stay();
                     return;
                 }
                 // Reached only when the finger has arrived, so the sound and the spark fall on
                 // the same tick.
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("float", 149, 305, Paste::Copy);
                 e.PasteNewPicture("spark", 396, 160, Paste::Or);
                 t.recolour(435, 175, Silver, Yellow);
                 e.setDelay(60);
             })
        .act(93,
             [&t](LessonEngine& e) {
                 // Loaded only after the wait of 60 that step 91 sets, so zap2.wav is not replaced
                 // in the step that plays it.
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 e.DrawTextBox();
                 e.fillRect(440, 161, 542, 206, Black); // the finger where it stopped, at x 442
                 // Drawn after the wipe, so that any part of the diagram inside the wiped area
                 // comes back.
                 t.DrawMultiLatch(false);
                 t.text(193, 209, 14, Yellow, "1");
             })
        .act(95, say(1, 60, "There are diodes connected to each Port Pin to help protect against overvoltage."))
        .act(97,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("diode", 382, 133, Paste::Copy);
                 e.setDelay(50);
             })
        .act(99, say(2, 60, "These diodes cannot protect against ALL dangerous conditions, so...."))
        .act(101, say(3, 60, "Be extra careful with external connections and try to avoid touching the Port Pins."))
        .act(103, stop());
    return s;
}

} // namespace kivopins
