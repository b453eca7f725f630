/*
 * Plays the lesson on reading a port into the W register, as numbered steps that draw on the
 * screen and set the delay for the wait that follows. The steps up to 72 run once in order and
 * build up the latch rows, the switches and the register. From 73 on the user sets the pace: the
 * clock is stopped, and when it ticks again steps 74 and 76 slide a copy of the input row to the
 * register and stop the clock once more. PortAInputs on the tutor carries the switch value between
 * steps.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// Draws the three latch rows in one column from x 238, with 8 pixels to a digit. Later steps
// redraw part of a row on that basis: the lower five digits begin at 238 + 3 * 8 = 262.
void portsScreen(PinsTutor& t)
{
    t.engine().PasteNewPicture("ports", 197, 105, Paste::Or);
    t.text(238, 123, 10, Lime, "xxx01011");
    t.text(238, 203, 10, Yellow, "00011111");
    t.text(238, 277, 10, Aqua, "00000111");
    t.DrawStatus(450, 120);
}

// Flashes words by drawing them in their colour and in Black by turns, so place and digits must
// match the text already shown. The lambda keeps the pointer, so pass a string literal.
Act blinkText(PinsTutor& t, int x, int y, platform::Rgb colour, const char* words,
              std::function<void(LessonEngine&)> done)
{
    return blink([&t, x, y, colour, words](LessonEngine&, bool lit) { t.text(x, y, 10, lit ? colour : Black, words); },
                 std::move(done));
}

// Speaks a line, then sets up ten rounds for the blink step that follows. An interval of 0 leaves
// the tick rate alone, which suits step 13, where the 200 set at step 9 still holds.
Act sayAndLoop(int line, int delay, const char* words, int interval = 0)
{
    return sayThen(line, delay, words, [interval](LessonEngine& e) {
        if (interval) {
            e.setInterval(interval);
        }
        loop(e, 10);
    });
}

// The input row becomes a sprite that a copy of it carries into the W register.
void liftInputRow(LessonEngine& e)
{
    // The height comes first here and the width second, while MoveImage takes them the other way
    // round. A width of 66 holds eight digits of 8 pixels.
    e.CreateImage(15, 66, 238, 277);
    // The slide starts from SpriteX and SpriteY, so they must equal the spot the image was cut
    // from.
    e.state().SpriteX = 238;
    e.state().SpriteY = 277;
}

constexpr const char* kSwitchesLine1 = "The Port switches are now active.";
constexpr const char* kSwitchesLine2 = "To close a switch, just click on it with the mouse.";

} // namespace

// Lesson 9: reading PortA: its upper three bits read 0 and have no latches; MOVF PortA,W carries the switches'
// value into W. Then each switch the user changes is read into W again.
tutors::Script readExampleScript(PinsTutor& t)
{
    // The steps capture the tutor by reference, so t has to outlive the returned script.
    tutors::Script s;
    // Waits take the even numbers up to 72, so the steps that speak or draw sit on odd ones. 73
    // and 74 follow each other directly, and the wait at 75 puts the next step on 76.
    s.evenWaits(0, 72)
        .waits({75})
        .act(1,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 portsScreen(t);
                 e.setDelay(20);
             })
        .act(3, say(1, 50, "This is an example of reading data from PortA."))
        .act(5, box(20))
        .act(7, say(1, 60, "The PIC is an 8 bit microcontroller, but PortA is only 5 bits wide."))
        .act(9, sayAndLoop(2, 25, "When we read from portA the Upper 3 bits will always be '0'.", 200))
        .act(11, blinkText(t, 238, 277, Aqua, "000", thenWait(15)))
        .act(13, sayAndLoop(3, 25, "The X's in the Output Latch mean there are no latches for the Upper 3 bits."))
        .act(15, blinkText(t, 238, 123, Lime, "xxx", thenWait(30, 100)))
        .act(17, box(20))
        .act(19, say(1, 60, "The same goes for the Tristate Latch. We can write any value we like into it..."))
        .act(21, sayAndLoop(2, 25, "but when we read from it, the Upper 3 bits will always be zero.", 200))
        .act(23, blinkText(t, 238, 203, Yellow, "000", thenWait(30, 100)))
        .act(25, say(3, 70, "The 3 Upper bits in ALL the of PortA latches do not physically exist on the chip."))
        .act(27, box(20))
        .act(29, say({{1, "The reason is simple."},
                      {2, "There are not enough pins on the chip to provide PortA with 8 bits."}},
                     60))
        .act(31,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("porta", 70, 90, Paste::Or);
                 e.setDelay(30);
             })
        .act(33, box(20))
        .act(35, say(1, 60, "This is a set of switches that you can alter to give a binary input to PortA,"))
        .act(37,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("pbsw", 380, 240, Paste::Copy);
                 t.text(238, 277, 10, Aqua, "00010101");
                 // 21 is 10101 in binary, the bits just drawn. Change both together, since step 67
                 // prints the register from this value.
                 t.PortAInputs = 21;
                 e.setDelay(50);
             })
        .act(39,
             sayAndLoop(2, 25, "Notice that the Input Latch Data now has the value that is set by the switches.", 200))
        .act(41, blinkText(t, 262, 277, Aqua, "10101", thenWait(15, 100)))
        .act(43, say(3, 60, "Here is the W Register. This is where the data will end up."))
        .act(45,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("wreg", 47, 254, Paste::Copy);
                 e.setDelay(30);
             })
        .act(47, box(20))
        .act(49, sayAndLoop(1, 30, "In order for us to read from PortA, the RP0 bit in STATUS must be '0'.", 200))
        .act(51, blinkText(t, 472, 123, White, "0", thenWait(15)))
        .act(53, sayAndLoop(2, 30, "For our pins to be set as inputs, the TriState Latches must be set to '1'."))
        .act(55, blinkText(t, 262, 203, Yellow, "11111", thenWait(30, 100)))
        .act(57, say(3, 60, "Now that these conditions are set, we can begin to read PortA."))
        .act(59, box(20))
        .act(61, say(1, 40, "We can do that by using this instruction."))
        .act(63,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(30, 320, 10, Lime, "MOVF PortA,W");
                 e.setDelay(30);
             })
        .act(65,
             [](LessonEngine& e) {
                 say(2, 30, "The data from PortA is then placed into the W Register.")(e);
                 liftInputRow(e);
             })
        .act(67,
             [&t](LessonEngine& e) {
                 // The slide takes many ticks: until MoveImage reports arrival the step stays and
                 // runs again, and the register text is written at the end.
                 if (!e.MoveImage(56, 66, 15, 6, Direction::Left)) {
                     e.stay();
                     return;
                 }
                 t.text(56, 277, 10, White, eightBits(t.PortAInputs));
                 e.setDelay(20);
             })
        .act(69, box(20))
        .act(71, say({{1, kSwitchesLine1}, {2, kSwitchesLine2}}, 5))
        .act(73,
             [&t](LessonEngine& e) {
                 // Restores the value that goes with a freshly pasted switch picture, which
                 // matters when step 78 jumps here.
                 t.PortAInputs = 21;
                 t.pictureInput = PinsTutor::PictureInput::Switches;
                 // With the clock off the lesson rests, and the jump makes 74 the step to run when
                 // ticks resume.
                 e.clock().setEnabled(false);
                 e.jumpTo(74);
             })
        .act(74,
             [](LessonEngine& e) {
                 liftInputRow(e);
                 e.setDelay(5);
             })
        .act(76,
             [&t](LessonEngine& e) {
                 if (!e.MoveImage(56, 66, 15, 6, Direction::Left)) {
                     e.stay();
                     return;
                 }
                 e.cue();
                 e.clock().setEnabled(false);
                 t.text(56, 277, 10, White, eightBits(t.PortAInputs));
                 t.text(30, 320, 10, Black, "MOVF PortA,W");
                 // MOVF sets the Z flag from the value it moves, so an input of 0 shows 1 and 21
                 // shows 0. Z is bit 2 of STATUS and RP0 is bit 5, three digits to its left, hence
                 // 472 + 3 * 8 = 496.
                 t.text(496, 123, 10, Green, t.PortAInputs == 0 ? "1" : "0");
                 // Closes the loop: the next run of the clock lifts the row anew, and the register
                 // then shows what PortAInputs holds at that time.
                 e.jumpTo(74);
                 t.pictureInput = PinsTutor::PictureInput::Switches;
             })
        .act(78, [&t](LessonEngine& e) {
            // Step 76 jumps back to 74, so the sequence does not run on into this step. It
            // rebuilds in one go what the earlier steps drew bit by bit, then continues at 73,
            // which resets the switch value and stops the clock.
            e.DrawCurrentScreen();
            e.DrawTextBox();
            e.loadIfOn("MediaPlayer1", "zap2.wav");
            say({{1, kSwitchesLine1}, {2, kSwitchesLine2}}, 0)(e);
            portsScreen(t);
            e.PasteNewPicture("pbsw", 380, 240, Paste::Copy);
            e.PasteNewPicture("wreg", 47, 254, Paste::Copy);
            t.text(30, 320, 10, Lime, "MOVF PortA,W");
            e.jumpTo(73);
        });
    return s;
}

} // namespace kivopins
