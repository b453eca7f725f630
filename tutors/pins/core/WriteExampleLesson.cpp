/*
 * Builds the script of a lesson that shows a small program one instruction at a time, together
 * with the latch rows, STATUS bits and display that each instruction affects. Nothing here
 * executes PIC code: the rows are fixed texts that must be kept in step with the listing by hand.
 * The normal path runs from step 1 to 93, which stops the clock and shows the user's controls.
 * Skip to interactive enters at step 95 instead, which redraws the screen and then joins the
 * normal path at 93.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// The rows of the "ports" picture: output latches, TriState latches, input latches (the pins).
void outputRow(PinsTutor& t, const std::string& digits, platform::Rgb colour = Lime)
{
    t.text(238, 123, 10, colour, digits);
}
void triStateRow(PinsTutor& t, const std::string& digits, platform::Rgb colour = Yellow)
{
    t.text(238, 203, 10, colour, digits);
}
void inputRow(PinsTutor& t, const std::string& digits, platform::Rgb colour = Aqua)
{
    t.text(238, 277, 10, colour, digits);
}

// The picture goes down first and the digits are written over it. A null input leaves the input
// row undrawn.
void portsScreen(PinsTutor& t, const char* input)
{
    t.engine().PasteNewPicture("ports", 197, 105, Paste::Or);
    outputRow(t, "00101011");
    triStateRow(t, "11111111");
    if (input) {
        inputRow(t, input);
    }
    t.DrawStatus(450, 120);
}

// A program line of the listing: tick, then the line in lime.
Act listing(PinsTutor& t, int y, const char* line, std::function<void(LessonEngine&)> then)
{
    // The lambda runs long after this call returns. It keeps the line as a bare pointer, so pass a
    // string literal, and it holds the tutor by reference. The callback runs after the line is
    // written and has to set the delay for the wait step that follows.
    return [&t, y, line, then](LessonEngine& e) {
        e.cue();
        t.text(20, y, 10, Lime, line);
        then(e);
    };
}

Act sayAndBlink(int line, int delay, const char* words)
{
    // Pairs with a blink two steps later, which uses the loop count of 10 and sets the clock back
    // to 100. The wait step between them already runs at 200, so a delay of 30 lasts as long as 60
    // ticks at the normal rate.
    return sayThen(line, delay, words, [](LessonEngine& e) {
        e.setInterval(200);
        loop(e, 10);
    });
}

// While the all-zero input row blinks, an arrow just right of the "ports" picture points back at it.
constexpr int kInputArrowX = 366;
constexpr int kInputArrowY = 276;

} // namespace

// Lesson 8: a program drives a 7-segment display from PortB: clear the port, make it all outputs through RAM page 1,
// write "1" and "2", rotate a bit across it; then the user writes values of their own.
tutors::Script writeExampleScript(PinsTutor& t)
{
    tutors::Script s;
    // The waits end at 92. Step 94 needs none, because step 93 stops the clock and the lesson
    // rests there.
    s.evenWaits(0, 92)
        .act(1,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 portsScreen(t, "10010101");
                 e.setDelay(20);
             })
        .act(3, say(1, 60, "This is an example of writing data to PortB to control a display."))
        .act(5, say(2, 60, "You will see each line of code written as it is executed."))
        .act(7, say(3, 60, "Then you will get a chance to write your own data to PortB."))
        .act(9, box(20))
        .act(11, sayAndBlink(1, 25, "PortB is 8 bits wide so we have 8 bit values displayed for the PortB Latches."))
        .act(13, blink(
                     [&t](LessonEngine&, bool lit) {
                         // Writing the same digits in black hides them against the background, so
                         // the texts here must equal those on screen or remnants would show.
                         outputRow(t, "00101011", lit ? Lime : Black);
                         triStateRow(t, "11111111", lit ? Yellow : Black);
                         inputRow(t, "10010101", lit ? Aqua : Black);
                     },
                     thenWait(30, 100)))
        .act(15, box(20))
        .act(17, say(1, 60, "Here is a PIC chip with PortB connected to a 7 Segment Display."))
        .act(19,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("seg7", 400, 200, Paste::Or);
                 inputRow(t, "00000000");
                 e.setDelay(20);
             })
        .act(21,
             [&t](LessonEngine& e) {
                 // Does by hand what sayAndBlink does, because two narration lines are written at
                 // once and the arrow position has to be stored as well.
                 say({{2, "Notice the Input Latch data changed to all zero's. That's because all of the Port Pins"},
                      {3, "are connected to ground through the external components."}},
                     45)(e);
                 e.setInterval(200);
                 loop(e, 10);
                 t.ArrowX = kInputArrowX;
                 t.ArrowY = kInputArrowY;
             })
        .act(23, blink(
                     [&t](LessonEngine&, bool lit) {
                         inputRow(t, "00000000", lit ? Aqua : Black);
                         t.Arrow(kInputArrowX, kInputArrowY, lit ? Show::Draw : Show::Erase, Direction::Left);
                     },
                     thenWait(30, 100)))
        .act(25,
             [&t](LessonEngine& e) {
                 // The blink ends in its lit phase with the arrow still drawn, so it is erased
                 // here at the stored position before the lesson moves on.
                 t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Left);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(27,
             sayAndBlink(1, 30,
                         "Notice also, that some of the bits in the Output Latch are 1, but none of the LEDs are on."))
        .act(29,
             blink([&t](LessonEngine&, bool lit) { outputRow(t, "00101011", lit ? Lime : Black); }, thenWait(30, 100)))
        .act(31,
             sayAndBlink(2, 30, "Remember, we haven't set the Port Pins as outputs yet, so they can't drive anything."))
        .act(33, blink([&t](LessonEngine&, bool lit) { triStateRow(t, "11111111", lit ? Yellow : Black); },
                       thenWait(30, 100)))
        .act(35, box(20))
        .act(37, say(1, 60, "The first thing we will do is clear PortB by writing ZERO to it."))
        .act(39, listing(t, 130, "CLRF PortB",
                         [&t](LessonEngine& e) {
                             // RP0 is still 0, so CLRF reaches the output latches and sets the Z
                             // digit at x 496. The TriState row is still all ones, so the input
                             // row does not change.
                             outputRow(t, "00000000");
                             t.text(496, 123, 10, Green, "1");
                             e.setDelay(50);
                         }))
        .act(41, say(2, 60, "The next thing we will do is set all of PortB Pins as outputs."))
        .act(43, say(3, 70, "The TriState register is in RAM page 1, so we must set the RP0 bit in STATUS to '1'."))
        .act(45, listing(t, 150, "BSF STATUS,RP0",
                         [&t](LessonEngine& e) {
                             t.text(472, 123, 10, White, "1");
                             e.setDelay(40);
                         }))
        .act(47, box(20))
        .act(49, say(1, 60, "Now we can set all PortB Pins as outputs by clearing the TriState register."))
        .act(51, listing(t, 170, "CLRF PortB",
                         [&t](LessonEngine& e) {
                             // The same instruction now clears the TriState row because step 45
                             // set RP0. The pins become outputs of latches that already hold 0, so
                             // the input row of zeros stays correct without a redraw.
                             triStateRow(t, "00000000");
                             e.setDelay(40);
                         }))
        .act(53, say(2, 60, "Notice that we used the same CLRF PortB instruction."))
        .act(55, say(3, 60, "We can do this because we are now in RAM Page 1, not RAM Page 0."))
        .act(57, box(20))
        .act(59, say(1, 60, "OK.    We are just about ready to start sending data to the Port."))
        .act(61, say(2, 60, "We must first change back to RAM Page 0 by setting the RP0 bit in STATUS to '0'."))
        .act(63, listing(t, 190, "BCF STATUS,RP0",
                         [&t](LessonEngine& e) {
                             t.text(472, 123, 10, White, "0");
                             e.setDelay(40);
                         }))
        .act(65, say(3, 50, "Now we can start writing data to PortB."))
        .act(67, box(20))
        .act(69, say(1, 50, "Let's display the number '1'."))
        .act(71, listing(t, 210, "MOVLW b'00000110'", thenWait(40)))
        .act(73, listing(t, 230, "MOVWF PortB",
                         [&t](LessonEngine& e) {
                             // With the TriState row at 0 the pins follow the latches, so both
                             // rows take the new value. The number given to the display must be
                             // the same bits in decimal: 00000110 is 4 + 2 = 6.
                             outputRow(t, "00000110");
                             inputRow(t, "00000110");
                             t.Draw7Segment(6, 0);
                             e.setDelay(40);
                         }))
        .act(75, say(2, 50, "How about '2'."))
        .act(77, listing(t, 250, "MOVLW b'01011011'", thenWait(40)))
        .act(79, listing(t, 270, "MOVWF PortB",
                         [&t](LessonEngine& e) {
                             outputRow(t, "01011011");
                             inputRow(t, "01011011");
                             // 01011011 is 64 + 16 + 8 + 2 + 1 = 91.
                             t.Draw7Segment(91, 0);
                             e.setDelay(40);
                         }))
        .act(81, say(3, 70, "You can see if a Port Bit = 1, then the corresponding display segment will light."))
        .act(83,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 // Blanks the listing from y 208 down, which removes the lines at 210 to 270 and
                 // keeps the four set-up lines at 130 to 190.
                 e.fillRect(15, 208, 197, 318, Black);
                 e.setDelay(20);
             })
        .act(85, sayThen(1, 60, "Watch this example as a bit is rotated left across the Port.",
                         [](LessonEngine& e) { e.state().LoopCount = 1; }))
        .act(87,
             [&t](LessonEngine& e) {
                 // LoopCount serves here as the port value itself, not as a number of rounds. Step
                 // 85 starts it at 1, and the reference lets the doubling below last until the
                 // next run of this step.
                 int& value = e.state().LoopCount;
                 const std::string digits = eightBits(value);
                 e.cue();
                 e.fillRect(18, 208, 197, 250, Black);
                 t.text(20, 210, 10, Lime, "MOVLW b'" + digits + "'");
                 t.text(20, 230, 10, Lime, "MOVWF PortB");
                 outputRow(t, digits);
                 inputRow(t, digits);
                 t.Draw7Segment(value, 0);
                 // Doubling moves the single 1 bit one place left. The step runs eight times,
                 // showing 1, 2, 4 and so on to 128; after 64 the value is 128 and the step stays,
                 // after 128 it is 256 and the step ends.
                 value *= 2;
                 e.setInterval(3000);
                 if (value <= 128) {
                     e.stay();
                     return;
                 }
                 // Replaces the slow 3000 just set, so that the waits and narration after the
                 // rotation run at the normal rate.
                 e.setInterval(100);
                 // Offers the last value shown, 128, as the first entry in the user's edit field.
                 t.controls.PortEdit = "128";
                 e.setDelay(20);
             })
        .act(89, box(20))
        .act(91, say(1, 60, "Now you can experiment with the data yourself using these controls."))
        .act(93,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.clock().setEnabled(false); // the lesson rests on step 94 while the student experiments
                 t.controls.visible = true;
             })
        .act(95, [&t](LessonEngine& e) {
            // Skip can come from an early step with little drawn or a late one with much on
            // screen, so the whole hands-on screen is built again: box before narration, pictures
            // before the digits on them.
            e.DrawCurrentScreen();
            e.DrawTextBox();
            e.loadIfOn("MediaPlayer1", "zap2.wav");
            e.WriteText(LessonEngine::kLineOffsets[0], 0,
                        "Now you can experiment with the data yourself using these controls.");
            e.PasteNewPicture("ports", 197, 105, Paste::Or);
            outputRow(t, "00101011");
            triStateRow(t, "11111111");
            t.DrawStatus(450, 120);
            t.text(496, 123, 10, Green, "1"); // as CLRF left it: MOVLW and MOVWF change no STATUS bit
            e.PasteNewPicture("seg7", 400, 200, Paste::Or);
            inputRow(t, "00000000");
            // Puts the six lines where the listing steps wrote them, 20 apart: 130 for the first
            // CLRF, 230 for MOVWF.
            int y = 130;
            for (const char* line :
                 {"CLRF PortB", "BSF STATUS,RP0", "CLRF PortB", "BCF STATUS,RP0", "MOVLW b'00000110'", "MOVWF PortB"}) {
                t.text(20, y, 10, Lime, line);
                y += 20;
            }
            // Step 93 stops the clock and shows the controls, so both ways into the hands-on part
            // end in the same state.
            e.jumpTo(93);
        });
    return s;
}

} // namespace kivopins
