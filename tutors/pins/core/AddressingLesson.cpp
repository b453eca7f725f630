/*
 * Builds the script of a lesson that ties four register addresses to two RAM pages and to the bit
 * that selects between them. The script is a run of numbered steps, in which waits alternate with
 * acts that narrate, paste pictures or draw labels. Small factories return those acts as lambdas
 * holding the tutor by reference, so the tutor must outlive the script. Port pictures share one
 * place on the screen, and labels are erased by drawing them again in black.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// These constants serve both as the words on the screen and as the keys by which addressLabel
// finds a row.
constexpr const char* kPortA = "PortA = RAM Address 5h";
constexpr const char* kPortB = "PortB = RAM Address 6h";
constexpr const char* kTrisA = "TrisA = RAM Address 85h";
constexpr const char* kTrisB = "TrisB = RAM Address 86h";

void addressLabel(PinsTutor& t, const char* label, platform::Rgb colour)
{
    // This compares pointers, not text, so callers must pass one of the four constants. What
    // matches none of the first three lands on row 130, the row of kTrisB.
    const int y = label == kPortA ? 70 : label == kPortB ? 90 : label == kTrisA ? 110 : 130;
    t.text(20, y, 10, colour, label);
}

// A narration line with the address label it names and the port picture it shows.
Act sayAddress(PinsTutor& t, int line, int delay, const char* words, const char* label, const char* picture)
{
    // Label and picture are both optional: a null pointer skips that part, as in the steps that
    // show a port without repeating its address.
    return sayThen(line, delay, words, [&t, label, picture](LessonEngine& e) {
        if (label) {
            addressLabel(t, label, Yellow);
        }
        if (picture) {
            e.PasteNewPicture(picture, 370, 164, Paste::Copy);
        }
    });
}

// The chip alone, without the port picture below it.
Act chipOnly(int delay)
{
    return [delay](LessonEngine& e) {
        e.DrawTextBox();
        // This is the spot where sayAddress pastes its port pictures, so the bare chip replaces
        // the last one.
        e.PasteNewPicture("pic", 370, 164, Paste::Copy);
        e.fillRect(375, 289, 421, 310, Black);
        e.setDelay(delay);
    };
}

// The RP0 digit and the two labels of a page blink together.
Act pageBlink(PinsTutor& t, const char* digit, const char* first, const char* second, int delay, int interval)
{
    return blink(
        [&t, digit, first, second](LessonEngine&, bool lit) {
            // The digit's place belongs to the STATUS drawing put at (470, 265) in step 42: 22
            // pixels right of it and 3 below. Move both together. The dark phase paints the same
            // words in black, so position, size and text must match the lit phase.
            t.text(492, 268, 10, lit ? White : Black, digit);
            addressLabel(t, first, lit ? Yellow : Black);
            addressLabel(t, second, lit ? Yellow : Black);
        },
        thenWait(delay, interval));
}

} // namespace

// Lesson 7: where the port and TriState registers lie, and the RP0 bit that selects their RAM page.
tutors::Script addressingScript(PinsTutor& t)
{
    tutors::Script s;
    // Waits and acts together take each step from 0 to 61 once. Steps 9 and 10 are both acts, so
    // the waits change from even to odd numbers at 11; 54 and 55 do the same, which makes the next
    // wait 56. An act added in between shifts the numbers after it.
    s.evenWaits(0, 8)
        .oddWaits(11, 53)
        .waits({56})
        .act(1, box(20))
        .act(3, say({{1, "When we wish to communicate with the Ports, or set the Port Pins as Inputs or Outputs,"},
                     {2, "we must make sure we are addressing the correct RAM Page."}},
                    70))
        .act(5, say(3, 60, "If we don't take note of this, then we can get into a bit of bother."))
        .act(7, box(20))
        .act(9,
             [](LessonEngine& e) {
                 e.PasteNewPicture("ports", 197, 105, Paste::Or);
                 e.setDelay(20);
             })
        .act(10, say(1, 60, "This drawing is a representation of a complete Port."))
        .act(12, sayAddress(t, 2, 40, "PortA is RAM Address 5h and is 5 Bits wide.", kPortA, nullptr))
        .act(14,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("porta", 370, 164, Paste::Or);
                 e.setDelay(30);
             })
        .act(16, sayAddress(t, 3, 40, "PortB is RAM Address 6h and is 8 Bits wide.", kPortB, nullptr))
        .act(18,
             [](LessonEngine& e) {
                 e.cue();
                 // Copy replaces the PortA picture that step 14 left at this place.
                 e.PasteNewPicture("portb", 370, 164, Paste::Copy);
                 e.setDelay(30);
             })
        .act(20, chipOnly(20))
        .act(22, say(1, 60, "These are the addresses of the Input Latches and the Output Latches."))
        .act(24, sayAddress(t, 2, 60, "For example, if we wish to Read or Write to PortA we use RAM Address 5h.",
                            nullptr, "porta"))
        .act(26, sayAddress(t, 3, 60, "If we wish to Read or Write to PortB we use RAM Address 6h.", nullptr, "portb"))
        .act(28, chipOnly(20))
        .act(30, sayAddress(t, 1, 40, "The TriState Address for PortA is 85h.", kTrisA, "porta"))
        .act(32, sayAddress(t, 2, 40, "The TriState Address for PortB is 86h.", kTrisB, "portb"))
        .act(34, chipOnly(20))
        .act(36, say(1, 60, "The Input and Output Latch Addresses are in RAM Page 0."))
        .act(38, say(2, 50, "The TriState Addresses are in RAM Page 1."))
        .act(40, say(3, 60, "To set the correct RAM Page, we need to set a special bit in the STATUS register."))
        .act(42,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.DrawStatus(470, 265);
                 e.setDelay(30);
             })
        .act(44, box(20))
        .act(46, sayThen(1, 25, "To address the Input and Output Latches in RAM Page 0, the RP0 bit must be set to '0'",
                         [](LessonEngine& e) {
                             // Interval and loop count are set here for the blink in step 48. Step
                             // 50 sets up the count again for the second blink but no interval, so
                             // that blink takes the one then in force.
                             e.setInterval(200);
                             loop(e, 10);
                         }))
        .act(48, pageBlink(t, "0", kPortA, kPortB, 10, 0))
        .act(50, sayThen(2, 25, "To address the TriState Latches in RAM Page 1, the RP0 bit must be set to '1'",
                         [](LessonEngine& e) { loop(e, 10); }))
        .act(52, pageBlink(t, "1", kTrisA, kTrisB, 30, 100))
        .act(54, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "bp.wav"); })
        .act(55,
             [](LessonEngine& e) {
                 // The sound was loaded one step earlier, so 54 has to come before this step.
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 60, 250, Paste::Copy);
                 e.PasteNewPicture("bugal", 40, 200, Paste::Copy);
                 e.DrawTextBox();
                 e.state().LoopCount = 40;
                 // The sprite position repeats the place where the bug was just pasted, so that
                 // MoveTheBug starts from the visible bug.
                 e.state().SpriteX = 60;
                 e.state().SpriteY = 250;
                 e.setDelay(10);
             })
        .act(57, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(58, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(59, say({{1, "Wierd or damaging things can happen if the state of the RP0 bit is"},
                      {2, "not checked before writing to a Port or a TriState Register."}},
                     30))
        .waits({60})
        .act(61, stop());
    return s;
}

} // namespace kivopins
