/*
 * Plays out how a read-modify-write instruction on a port alters output latch bits that belong to
 * input pins. Small helpers draw the output, tristate and input rows at fixed places, and the
 * script strings them together as numbered steps. Apart from the random traffic of one animation
 * the values are literals, so they must agree from step to step: the input 01001011 goes to the
 * accumulator, bit 0 is cleared, and 01001010 replaces the 00101011 in the output latch.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "platform/core/Random.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// Passing Black wipes the row again, which is how the blinking steps use the colour.
void outputRow(PinsTutor& t, const std::string& digits, platform::Rgb colour = Lime)
{
    t.text(238, 123, 10, colour, digits);
}
void triStateRow(PinsTutor& t, const std::string& digits)
{
    t.text(238, 203, 10, Yellow, digits);
}
void inputRow(PinsTutor& t, const std::string& digits, platform::Rgb colour = Aqua)
{
    t.text(238, 277, 10, colour, digits);
}
// The digits start at (56, 256), where the sprite lands at step 68 and where step 82 lifts it
// again. Move one of these and the others have to follow.
void accumulator(PinsTutor& t, const std::string& digits)
{
    t.text(56, 256, 10, White, digits);
}

// The latches of one port, shown and then blinked together.
Act showPort(PinsTutor& t, const char* name, const char* output, const char* tris, const char* input)
{
    // The lambda stores the pointers and not the text, so the arguments have to be string
    // literals. It also sets up ten rounds at an interval of 200 for the blink step that comes
    // next.
    return [&t, name, output, tris, input](LessonEngine& e) {
        e.cue();
        outputRow(t, output);
        triStateRow(t, tris);
        t.text(236, 100, 10, Yellow, name);
        inputRow(t, input);
        loop(e, 10);
        e.setInterval(200);
        e.setDelay(10);
    };
}

Act blinkRows(PinsTutor& t, const char* output, const char* input, std::function<void(LessonEngine&)> done)
{
    // A null output or input leaves that row alone. The tests are needed because the row helpers
    // take a std::string, which must not be built from a null pointer.
    return blink(
        [&t, output, input](LessonEngine&, bool lit) {
            if (output) {
                outputRow(t, output, lit ? Lime : Black);
            }
            if (input) {
                inputRow(t, input, lit ? Aqua : Black);
            }
        },
        std::move(done));
}

// The PIC drives the equipment on RB0..RB3 while the computer on RB4..RB7 flickers; 80 ticks, not cut short.
Act busyPort(PinsTutor& t)
{
    // Runs once a tick and repeats itself through stay() until LoopCount, which step 47 sets to
    // 80, gets down to 0.
    return [&t](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        // True on the first tick alone, as the count is lowered right after, so the sound is
        // started once and not 80 times. ComputerLoop stays set until the last tick clears it.
        if (s.LoopCount == 80 && s.SoundOn) {
            e.sound().play("Computer");
            t.ComputerLoop = true;
        }
        --s.LoopCount;
        platform::Random& random = platform::Random::program();
        e.PasteNewPicture(random.below(255) % 2 ? "compb" : "compa", 397, 291, Paste::Copy);
        // Odd and even counts swap the same two pairs of colours in opposite directions, so one
        // tick undoes the swap of the tick before and the lights alternate.
        if (s.LoopCount % 2) {
            t.recolour(528, 310, Maroon, Red);
            t.recolour(528, 336, Lime, Green);
        } else {
            t.recolour(528, 310, Red, Maroon);
            t.recolour(528, 336, Green, Lime);
        }
        // One random byte feeds both rows, because a pin set as an output reads back its own
        // latch. The low four bits therefore agree, while the upper half of the latch stays 0010:
        // 155 gives the input 10011011 and the output (155 & 15) + 32 = 43, which is 00101011.
        const int value = random.below(255);
        inputRow(t, eightBits(value));
        outputRow(t, eightBits((value & 15) + 32));
        // Half way through, the line is spoken from inside the loop. The step still stays, so the
        // animation goes on under the words.
        if (s.LoopCount == 40) {
            say(2, 60, "The PIC seems quite happy reading from the Port as well as writing to it.")(e);
        }
        if (s.LoopCount > 0) {
            e.stay();
            return;
        }
        // The last tick replaces the random rows with fixed ones, because the later steps lift
        // this very input row and compare it with this output row.
        e.setDelay(20);
        inputRow(t, "01001011");
        outputRow(t, "00101011");
        e.sound().stop("Computer");
        t.ComputerLoop = false;
    };
}

// The row at (x, y) becomes the sprite.
void lift(LessonEngine& e, int x, int y)
{
    liftSprite(e, x, y, 66, 15);
}

Act move(int limit, Direction direction, Then arrived = {})
{
    // The size has to match what lift cut out. Step 67 passes no arrived callback, so 68 carries
    // on from there and the two make one path with a corner.
    return moveSprite(limit, 66, 15, 6, direction, std::move(arrived));
}

Act loadCue(const char* file)
{
    // Loads a sound ahead of the step that plays it, as 107 does for 108.
    return [file](LessonEngine& e) { e.loadIfOn("MediaPlayer1", file); };
}

} // namespace

// Lesson 10: the output and input latches share one address, so BCF on the port writes the pin levels of its
// inputs into their output latches, and a pin later made an output drives the wrong level.
tutors::Script readModifyWriteScript(PinsTutor& t)
{
    // t is captured by reference in the steps, so the tutor must live as long as the script.
    tutors::Script s;
    // The waits change parity where two moves run back to back: after 67 and 68 they are odd from
    // 69 to 83, and after 84 and 85 they are even again. Inserting a step means renumbering the
    // steps and waits behind it.
    s.evenWaits(0, 66)
        .oddWaits(69, 83)
        .evenWaits(86, 106)
        .waits({109, 111, 114, 118})
        .act(1,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 e.PasteNewPicture("ports", 197, 105, Paste::Or);
                 outputRow(t, "00101011");
                 triStateRow(t, "11111111");
                 inputRow(t, "10010101");
                 e.setDelay(20);
             })
        .act(3, say(1, 70, "This example shows a problem that you should be aware of when you use the Ports."))
        .act(5, box(20))
        .act(7, sayThen(1, 25, "The problem stems from the fact that both the Output Latch...",
                        [](LessonEngine& e) {
                            loop(e, 10);
                            // This interval also serves the second blink at step 13, and step 15
                            // puts it back to 100.
                            e.setInterval(200);
                        }))
        .act(9, blinkRows(t, "00101011", nullptr, thenWait(15)))
        .act(11, sayThen(2, 15, "and the Input Latch...", [](LessonEngine& e) { loop(e, 10); }))
        .act(13, blinkRows(t, nullptr, "10010101", thenWait(15)))
        .act(15, sayThen(3, 60, "share the same RAM address.", [](LessonEngine& e) { e.setInterval(100); }))
        .act(17, box(20))
        .act(19, say(1, 25, "PortA Input and Output Latches are at RAM Address 05h."))
        .act(21, showPort(t, "PortA", "xxx01011", "00011111", "00000111"))
        .act(23, blinkRows(t, "xxx01011", "00000111", thenWait(15)))
        .act(25, say(2, 25, "PortB Input and Output Latches are at RAM Address 06h."))
        .act(27, showPort(t, "PortB", "00101011", "11111111", "10010101"))
        .act(29, blinkRows(t, "00101011", "10010101", thenWait(30, 100)))
        .act(31,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 t.text(236, 100, 10, Black, "PortB");
                 e.setDelay(20);
             })
        .act(33, say(1, 40, "Let's consider this example."))
        .act(35,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("portb", 435, 209, Paste::Copy);
                 e.setDelay(20);
             })
        .act(37, say(2, 60, "Suppose PortB, RB0 to RB3 are set as outputs to control some equipment..."))
        .act(39,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("compa", 397, 291, Paste::Copy);
                 // A 0 in the tristate latch makes its pin an output, so RB0 to RB3 now drive. The
                 // low half of the input row becomes 1011 to match the output latch 00101011,
                 // while the upper half keeps its 1001.
                 triStateRow(t, "11110000");
                 inputRow(t, "10011011");
                 e.setDelay(20);
             })
        .act(41, say(3, 60, "and RB4 to RB7 are set as inputs to monitor some other equipment."))
        .act(43,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("equip", 482, 288, Paste::Copy);
                 e.setDelay(20);
             })
        .act(45, box(20))
        .act(47, sayThen(1, 40, "Everything looks fine working like this.", [](LessonEngine& e) { uncutLoop(e, 80); }))
        .act(49, busyPort(t))
        .act(51, say(3, 50, "But all may not be as it seems....."))
        .act(53, box(20))
        .act(55, say(1, 50, "What if we use this instruction on the Port."))
        .act(57,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(50, 325, 10, Lime, "BCF PortB,0");
                 e.setDelay(50);
             })
        .act(59, say(2, 60, "It seems harmless enough, but let's look at it a little closer."))
        .act(61, box(20))
        .act(63, say(1, 60, "First off, the data from the INPUT Latch is taken to the Accumulator."))
        .act(65,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("accum", 47, 220, Paste::Copy);
                 // The input row is the one lifted, because reading a port takes the pin levels
                 // and not the output latch. The changed bits later on come from this.
                 lift(e, 238, 277);
                 e.setDelay(20);
             })
        .act(67, move(56, Direction::Left))
        .act(68, move(256, Direction::Up,
                      [&t](LessonEngine& e) {
                          e.cue();
                          // The same digits that step 49 left in the input row; reading does not
                          // alter them.
                          accumulator(t, "01001011");
                          e.setDelay(20);
                      }))
        .act(70, say(2, 60, "There the BCF instruction is executed and clears bit 0 of the data."))
        .act(72,
             [&t](LessonEngine& e) {
                 e.cue();
                 // Clearing bit 0 turns 01001011 (75) into 01001010 (74). The other seven bits
                 // stay as they were read from the pins.
                 accumulator(t, "01001010");
                 e.setDelay(30);
             })
        .act(74, box(20))
        .act(76, say(1, 60, "Before the data is written to the port, compare the new data with the Output Latch data."))
        .act(78, sayThen(2, 30, "Besides bit 0, if you look at bits 5 and 6, you will see they are different.",
                         [](LessonEngine& e) {
                             loop(e, 20);
                             e.setInterval(200);
                         }))
        .act(80, blink(
                     [&t](LessonEngine&, bool lit) {
                         // Both pairs are bits 6 and 5, which start one 8-pixel digit into their
                         // rows: 56 + 8 = 64 and 238 + 8 = 246. The accumulator holds 10 there and
                         // the output latch 01.
                         t.text(64, 256, 10, lit ? White : Black, "10");
                         t.text(246, 123, 10, lit ? Lime : Black, "01");
                     },
                     thenWait(20, 100)))
        .act(82,
             [](LessonEngine& e) {
                 say(3, 60, "The instruction will now continue and send the new data to the OUTPUT Latch.")(e);
                 // From here the sprite goes up to y 123 and then right to x 238, the place where
                 // outputRow draws.
                 lift(e, 56, 256);
             })
        .act(84, move(123, Direction::Up))
        .act(85, move(238, Direction::Right,
                      [&t](LessonEngine& e) {
                          e.cue();
                          // The write covers the whole byte, so latch bit 6 goes from 0 to 1 and
                          // bit 5 from 1 to 0, although the instruction named bit 0.
                          outputRow(t, "01001010");
                          // Bit 0 follows the latch because RB0 is an output. RB4 to RB7 are
                          // inputs, so their levels stay 0100.
                          inputRow(t, "01001010");
                          e.setDelay(20);
                      }))
        .act(87, box(20))
        .act(89, say(1, 60, "The result of that instruction was not quite what we expected."))
        .act(91, say(2, 60, "Bits 5 and 6 of the Output Latch changed value, but we may not want that to happen."))
        .act(93, say(3, 60, "If these bits are not changed to outputs, then no harm will be done."))
        .act(95, box(20))
        .act(97, say({{1, "But what if we need one of these pins to be an output sometimes, as well as be an input."},
                      {2, "This does happen, depending on the equipment that is connected to the PIC."}},
                     100))
        .act(99, say(3, 60, "We could get into trouble if we didn't know the Output Latch value changed."))
        .act(101, box(20))
        .act(103, say({{1, "One way around the problem would be to write a KNOWN value to the Output Latch"},
                       {2, "BEFORE changing any of the Port Pins to be an Output."}},
                      80))
        .act(105, say(3, 50, "Or something like this may happen..."))
        .act(107, loadCue("zap.wav"))
        .act(108,
             [&t](LessonEngine& e) {
                 // Step 107 loaded the sound and no wait lies between, so it starts along with the
                 // smoke picture.
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("smoke", 395, 243, Paste::Copy);
                 // Bit 6 changes from 1 to 0 and makes RB6 an output. It now drives the 1 that BCF
                 // left in its latch, where a 0 stood before.
                 triStateRow(t, "10110000");
                 inputRow(t, "01001011");
                 e.setDelay(50);
             })
        .act(110,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 e.setDelay(20);
             })
        .act(112, loadCue("bp.wav"))
        .act(113,
             [](LessonEngine& e) {
                 bugAlert(e);
                 e.setDelay(10);
             })
        .act(115, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(116, loadCue("tg.wav"))
        .act(117, say(1, 60, "A problem like this can be a very frustrating bug to find, so please be careful."))
        .act(119, stop());
    return s;
}

} // namespace kivopins
