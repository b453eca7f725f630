/*
 * Builds the script for a lesson about a single latch: bits run up against a closed gate, the gate
 * opens, and the last bit through is then held. After that the same drawing is relabelled three
 * times for the input, output and tristate latches. LoopCount in the engine's state is shared by
 * the travelling bits and the blinking steps, so a step that starts either one sets it first. Most
 * erasing is done by drawing the same words again in black, which ties each label to a later step
 * with identical text and position.
 */
#include "LatchBits.h"
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// Three bits travel in turn to `limit`, the digit of each chosen by LoopCount (3, 2, 1); the first two are erased
// where they arrive and the last stays. `first` launches, the step after it moves.
void travellingBits(tutors::Script& s, PinsTutor& t, int first, int limit, const char* oddDigit, const char* evenDigit,
                    int delay)
{
    // LoopCount must be set by an earlier step. From 3, the digits are odd, even, odd, so oddDigit
    // is also the one that stays: "1" at the closed gate for the first run, "0" inside the latch
    // for the second.
    s.act(first, [&t, oddDigit, evenDigit](LessonEngine& e) {
         launchBit(t, e.state().LoopCount % 2 ? oddDigit : evenDigit);
     }).act(first + 1, [&t, first, limit, delay](LessonEngine& e) {
        // While the sprite is still moving the step repeats. LoopCount therefore drops once per
        // arrival, not once per move.
        if (!e.MoveImage(limit, 20, 30, 6, Direction::Right)) {
            e.stay();
            return;
        }
        // Counting 3, 2, 1: the first two arrivals leave 2 and 1, so the bit is erased and the
        // next one launched. The third leaves 0, and the script goes on with the bit still
        // showing.
        if (--e.state().LoopCount > 0) {
            eraseBitAt(t, limit);
            e.jumpTo(first);
        } else {
            e.setDelay(delay);
        }
    });
}

Act blinkText(PinsTutor& t, int x, int y, int size, platform::Rgb colour, const char* words)
{
    // The dark phase draws the same words in black at the same spot, so nothing around them needs
    // repainting.
    return blink(
        [&t, x, y, size, colour, words](LessonEngine&, bool lit) { t.text(x, y, size, lit ? colour : Black, words); },
        thenWait(20, 100));
}

} // namespace

// Lesson 2: one latch drawn large; bits on Data In are ignored until Enable opens the latch, and a second signal
// latches the last one. Then what the three latches of a pin connect to.
tutors::Script latchesOneScript(PinsTutor& t)
{
    // The returned Act copies the position, words and delay and refers only to the tutor, so it
    // remains usable after this function has returned.
    const auto label = [&t](int x, int y, const char* words, int delay) {
        return [&t, x, y, words, delay](LessonEngine& e) {
            e.cue();
            t.text(x, y, 12, White, words);
            e.setDelay(delay);
        };
    };
    tutors::Script s;
    // Step 0 goes straight to 8, as steps 1 to 7 are not defined. Acts fall on odd steps until the
    // second run of bits takes both 45 and 46; from 47 on the waits are odd and the acts even.
    s.act(0, [](LessonEngine& e) { e.jumpTo(8); })
        .evenWaits(8, 22)
        .waits({26})
        .evenWaits(28, 44)
        .oddWaits(47, 109)
        .act(9, box(20))
        .act(11, say(1, 50, "Each Port Pin has three types of Latches."))
        .act(13, say(2, 60, "An Input Latch.   An Output Latch.   And a TriState Latch"))
        .act(15, say(3, 70, "A Latch is an electronic circuit that can remember the data that is put into it."))
        .act(17, box(20))
        .act(19,
             [&t](LessonEngine& e) {
                 t.DrawALatch();
                 e.setDelay(20);
             })
        .act(21, say(1, 50, "New data comes into the latch via the DATA IN line."))
        .act(23, [](LessonEngine& e) { e.state().LoopCount = 3; });
    // Fills steps 24 and 25. The limit of 275 stops each bit short of the gate, and since its cell
    // ends at 295, eraseBitAt restores the line under the first two.
    travellingBits(s, t, 24, 275, "1", "0", 20);
    s.act(27, sayThen(2, 60, "Notice the Data that is already in the latch remains unchanged.",
                      [](LessonEngine& e) { loop(e, 10); }))
        .act(29,
             [&t](LessonEngine& e) {
                 e.setInterval(200);
                 tutors::LessonState& st = e.state();
                 // An odd count paints the stored digit and an even one hides it. The last run has
                 // count 1, so the digit is left visible when the loop ends.
                 t.text(350, 190, 14, st.LoopCount % 2 ? Aqua : Black, "1");
                 if (--st.LoopCount <= 0) {
                     st.InLoop = false;
                     e.setInterval(100);
                     e.setDelay(20);
                 } else {
                     e.stay();
                 }
             })
        .act(31,
             sayThen(3, 30, "To put new data into the Latch we need to place the proper signals on the ENABLE line.",
                     [&t](LessonEngine& e) {
                         // The faster interval is set here because step 33 is a bare blink with no
                         // place to set it. The arrow's position is stored for step 35, which
                         // erases the arrow there.
                         e.setInterval(200);
                         loop(e, 10);
                         t.ArrowX = 227;
                         t.ArrowY = 312;
                     }))
        .act(33, blink([&t](LessonEngine&,
                            bool lit) { t.Arrow(227, 312, lit ? Show::Draw : Show::Erase, Direction::Right); },
                       thenWait(40, 100)))
        .act(35,
             [&t](LessonEngine& e) {
                 t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(37, sayThen(1, 20, "First we signal it to let the new data in.", [](LessonEngine& e) { loop(e, 10); }))
        .act(39,
             [&t](LessonEngine& e) {
                 e.setInterval(200);
                 // A new blink is built on each run, so its progress can't be kept in the Act
                 // itself; the count comes from the loop call in the step before.
                 blinkText(t, 180, 312, 10, Lime, "Enable >")(e);
             })
        .act(41, say(2, 30, "This opens a path to put the new data into the Latch."))
        .act(43, [&t](LessonEngine& e) {
            e.cue();
            // The closed gate is blacked out first because the open one is pasted with Or, which
            // would otherwise leave both visible.
            e.fillRect(315, 185, 330, 220, Black);
            e.PasteNewPicture("copen", 318, 184, Paste::Or);
            t.text(350, 190, 14, Black, "1");
            // Removes the last bit of the first run, which travellingBits left waiting at the
            // gate, before new ones are launched.
            eraseBitAt(t, 275);
            e.state().LoopCount = 3;
            e.setDelay(20);
        });
    // Fills steps 45 and 46. With the limit at 350 the bits now pass the gate and stop where the
    // stored digit was; that cell is beyond the Data In line, so erasing there draws no line.
    travellingBits(s, t, 45, 350, "0", "1", 20);
    s.act(48, sayThen(3, 60, "To LATCH or MEMORISE the new data we send another signal on the ENABLE line.",
                      [&t](LessonEngine& e) {
                          loop(e, 10);
                          // The word stays on screen while the bits travel and is removed only
                          // now, before "Latch >" blinks in the same area.
                          t.text(180, 312, 10, Black, "Enable >");
                      }))
        .act(50,
             [&t](LessonEngine& e) {
                 e.setInterval(200);
                 blinkText(t, 195, 312, 10, Lime, "Latch >")(e);
             })
        .act(52,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.fillRect(329, 216, 344, 259, Black);
                 e.PasteNewPicture("mclosd", 318, 184, Paste::Or);
                 // Drawn over the lime bit that arrived at this very position, turning it into the
                 // colour used for stored data.
                 t.text(350, 190, 14, Aqua, "0");
                 e.setDelay(20);
             })
        .act(54,
             [&t](LessonEngine& e) {
                 t.text(195, 312, 10, Black, "Latch >");
                 e.setDelay(10);
             })
        .act(56, box(10))
        .act(58, say(1, 60, "On the INPUT latch on the PIC, the Data In line is connected to the external port PIN."))
        .act(60,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(20, 192, 12, White, "From External PIN >");
                 e.PasteNewPicture("chip", 60, 150, Paste::Or);
                 e.setDelay(20);
             })
        .act(62, say(2, 60, "The Data Out line is connected to the Data Bus inside the PIC."))
        .act(64, label(450, 192, "> To Data Bus", 20))
        .act(66, say(3, 60, "The Enable Line is connected to a Read Control signal."))
        .act(68, label(20, 310, "From Read Control Signal >", 30))
        .act(70, box(10))
        .act(72, say(2, 60, "This is the mechanism by which we can READ data from the Port pins."))
        .act(74,
             [&t](LessonEngine& e) {
                 // Each label is drawn again in black with the same words, size and position. A
                 // change to a label in the steps above has to be repeated here, or parts of it
                 // will remain.
                 t.text(20, 192, 12, Black, "From External PIN >");
                 t.text(450, 192, 12, Black, "> To Data Bus");
                 t.text(20, 310, 12, Black, "From Read Control Signal >");
                 // The chip picture has no text to redraw, so its whole area is filled.
                 e.fillRect(55, 145, 150, 180, Black);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(76, say(1, 60, "On the OUTPUT latch on the PIC, the Data In line is connected to the Data Bus."))
        .act(78, label(40, 192, "From Data Bus >", 20))
        .act(80, say(2, 60, "The Data Out line is connected to the external Port Pin."))
        .act(82,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(450, 192, 12, White, "> To External Pin");
                 e.PasteNewPicture("chip", 485, 150, Paste::Or);
                 e.setDelay(20);
             })
        .act(84, say(3, 60, "The Enable Line is connected to a Write Control signal."))
        .act(86, label(20, 310, "From Write Control Signal >", 30))
        .act(88, box(10))
        .act(90, say(2, 60, "This is the mechanism by which we can Write data to the Port pins."))
        .act(92,
             [&t](LessonEngine& e) {
                 t.text(40, 192, 12, Black, "From Data Bus >");
                 t.text(450, 192, 12, Black, "> To External Pin");
                 t.text(20, 310, 12, Black, "From Write Control Signal >");
                 // This time the chip was on the output side, so a different area is cleared from
                 // the one in step 74.
                 e.fillRect(475, 140, 575, 180, Black);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(94, say(1, 60, "On the TRISTATE latch on the PIC, the Data In line is connected to the Data Bus."))
        .act(96, label(40, 192, "From Data Bus >", 20))
        .act(98, say(2, 60, "The Data Out line is connected to the Pin TriState Control."))
        .act(100, label(450, 192, "> To TriState Control", 20))
        .act(102, say(3, 60, "The Enable Line is connected to a TriState Control signal."))
        .act(104, label(20, 310, "From TriState Control Signal > ", 30))
        .act(106, box(10))
        .act(108, say(2, 60, "This is the mechanism by which we can set the Port Pins as INPUTS or OUTPUTS."))
        .act(110, [&t](LessonEngine& e) {
            // The last labels are cleared the same way, including the trailing space in the third,
            // and the lesson then ends through StopAll.
            t.text(40, 192, 12, Black, "From Data Bus >");
            t.text(450, 192, 12, Black, "> To TriState Control");
            t.text(20, 310, 12, Black, "From TriState Control Signal > ");
            e.StopAll();
        });
    return s;
}

} // namespace kivopins
