/*
 * Builds the lesson as numbered steps that the engine plays on one picture, where drawing steps
 * rely on what earlier ones left on screen. The moving pin data comes from a helper that adds a
 * pair of steps, launch and move, which repeat until a countdown in the engine's state falls to a
 * limit. Four such pairs share one countdown, set once, so their limits must keep falling from
 * pair to pair. The steps hold the tutor by reference, so it must outlive the script.
 */
#include "LatchBits.h"
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// Random pin data at the Data In line: a "1" for odd LoopCount, a "0" for even, one bit per launch.
void pinBits(tutors::Script& s, PinsTutor& t, int first, int lastCount, std::function<void(LessonEngine&)> last)
{
    s.act(first, [&t](LessonEngine& e) {
         launchBit(t, e.state().LoopCount % 2 ? "1" : "0");
     }).act(first + 1, [&t, first, lastCount, last](LessonEngine& e) {
        // While the bit is still short of x 275 the step stays and runs again, so the countdown is
        // untouched until the bit arrives.
        if (!e.MoveImage(275, 20, 30, 6, Direction::Right)) {
            e.stay();
            return;
        }
        // The test uses the value before the decrement: starting at 12 with a limit of 9, the
        // counts sent are 12, 11, 10 and 9, that is the bits 0, 1, 0, 1, and the next pair starts
        // at 8.
        const int count = e.state().LoopCount--;
        if (count > lastCount) {
            // Only a bit that another will follow is wiped; the last one stays at x 275 for the
            // steps after it.
            eraseBitAt(t, 275);
            e.jumpTo(first);
        } else {
            last(e);
        }
    });
}

} // namespace

// Lesson 3: a READ of PortB on one latch: the pin data keeps changing, the instruction opens the latch for one bit
// and latches it, and the latched bit goes over the data bus into W. Then the latches of PortA and PortB.
tutors::Script latchesTwoScript(PinsTutor& t)
{
    tutors::Script s;
    // Waits and actions share one run of step numbers and must not overlap. Here they fill 0 to 59
    // apart from 33, which step 32 jumps over, so inserting a step means renumbering the later
    // ones in both, pinBits pairs included.
    s.act(0, box(10))
        .waits({1, 3, 6, 8, 10, 12, 14, 16, 22, 24, 26, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58})
        .act(2,
             [&t](LessonEngine& e) {
                 t.DrawALatch();
                 e.setDelay(20);
             })
        .act(4, [](LessonEngine&) {})
        .act(5, say(1, 60, "Let's look at an example of how a READ operation would work."))
        .act(7, say(2, 60, "We want to read data from Port B. To do it we can use this instruction."))
        .act(9, say(3, 60, "MOVF PORTB,W  -  This reads the data from PortB Input Latch into the W Register."))
        .act(11,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 e.cue();
                 t.text(440, 355, 10, Aqua, "MOVF PORTB,W");
                 e.setDelay(20);
             })
        .act(13, say(1, 20, "Data on a Port Pin is considered random and can change at any time."))
        .act(15, [&t](LessonEngine& e) {
            e.cue();
            t.text(10, 192, 12, White, "From PortB PIN >");
            e.PasteNewPicture("chip", 30, 150, Paste::Or);
            // The pinBits runs below carry on from this count. Their limits 9, 5, 3 and 1 are odd,
            // so each run ends on a "1", the digit that the later steps latch and send to the W
            // box.
            e.state().LoopCount = 12;
            e.setDelay(20);
        });
    pinBits(s, t, 17, 9, say(2, 1, "When the instruction is executed the Pin data is loaded into the Latch."));
    pinBits(s, t, 19, 5, [&t](LessonEngine& e) {
        e.cue();
        t.text(40, 310, 12, White, "Read Control Signal >");
        // The old contact is blacked out first, because an Or paste adds to what is there and
        // would leave it showing. The black "1" wipes the digit at the latch output, so that the
        // pin's bit can arrive there.
        e.fillRect(315, 185, 330, 220, Black);
        e.PasteNewPicture("copen", 318, 184, Paste::Or);
        t.text(350, 190, 14, Black, "1");
    });
    s.act(21,
          [](LessonEngine& e) {
              // Carries the "1" left at x 275 on through the opened latch to x 350, where step 25
              // writes the latched digit.
              if (e.MoveImage(350, 20, 30, 6, Direction::Right)) {
                  e.setDelay(5);
              } else {
                  e.stay();
              }
          })
        .act(23,
             [&t](LessonEngine& e) {
                 t.text(40, 310, 12, Black, "Read Control Signal >");
                 e.setDelay(10);
             })
        .act(25,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(40, 310, 12, White, "Latch Control Signal >");
                 // "copen" is 25 by 74 and was pasted at (318, 184), so it reaches x 342 and y
                 // 257; this clears its lower right part before the closed contact is added.
                 e.fillRect(329, 216, 344, 259, Black);
                 e.PasteNewPicture("mclosd", 318, 184, Paste::Or);
                 t.text(350, 190, 14, Aqua, "1");
                 e.setDelay(20);
             })
        .act(27, [&t](LessonEngine&) { t.text(40, 310, 12, Black, "Latch Control Signal >"); });
    // New bits still come up to x 275 but go no further, while the aqua digit stays as it was,
    // which shows the latch holding its value.
    pinBits(s, t, 28, 3,
            say(3, 1, "Then the latched data is placed onto the PIC Data Bus, which takes it to the W Reg."));
    pinBits(s, t, 30, 1, [](LessonEngine& e) { e.setDelay(20); });
    s.act(32,
          [&t](LessonEngine& e) {
              e.cue();
              // The image and the sprite position both use the latched digit's place, so the
              // following moves carry that digit, right to x 532 and then down to y 311, inside
              // the W box.
              e.CreateImage(30, 20, 350, 190);
              e.state().SpriteX = 350;
              e.state().SpriteY = 190;
              t.text(505, 90, 10, Yellow, "Data Bus");
              e.fillRect(387, 191, 404, 215, Black);
              e.PasteNewPicture("dbopen", 378, 215, Paste::Or);
              t.text(40, 310, 12, White, "Data Out Signal >");
              for (int x = 520; x <= 555; x += 5) {
                  e.canvas().line(x, 110, x, 280, Olive);
              }
              t.text(515, 290, 10, Yellow, "W Reg");
              e.canvas().frameRect(510, 310, 570, 337, Yellow);
              e.jumpTo(34);
          })
        .act(34,
             [&t](LessonEngine& e) {
                 if (!e.MoveImage(532, 20, 30, 6, Direction::Right)) {
                     e.stay();
                     return;
                 }
                 e.cue();
                 e.fillRect(377, 215, 390, 242, Black);
                 e.PasteNewPicture("dclosd", 390, 190, Paste::Or);
                 t.text(40, 310, 12, Black, "Data Out Signal >");
             })
        .act(35,
             [](LessonEngine& e) {
                 if (e.MoveImage(311, 20, 30, 6, Direction::Down)) {
                     e.setDelay(20);
                 } else {
                     e.stay();
                 }
             })
        .act(37, box(20))
        .act(39, say({{1, "The reason for the Input latch is to keep the data isolated from the data bus"},
                      {2, "until it is needed. The data is also transferred cleanly from the pin, which may have"},
                      {3, "unstable data levels on it."}},
                     90))
        .act(41, box(20))
        .act(43,
             say({{1, "The Port WRITE Latch and the Port TRISTATE Latch work on exactly the same"}, {2, "principle."}},
                 70))
        .act(45, say(3, 60, "All of the latch signals are generated from the instructions."))
        .act(47,
             [](LessonEngine& e) {
                 e.fillRect(0, 85, LessonEngine::kClientWidth, LessonEngine::kClientHeight, Black);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(49, say(1, 60, "So far we have considered only one Pin or one Bit of data."))
        .act(51, say(2, 60, "PortA is 5 bits wide so it has 5 sets of these latches on the chip."))
        .act(53,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(115, 110, 10, White, "PORT A");
                 for (int n = 0; n <= 4; ++n) {
                     // Boxes are 30 high but 29 apart, so that neighbours share a border: RA0
                     // starts at 180 and RA1 at 209.
                     const int top = 180 + 29 * n;
                     e.canvas().frameRect(120, top, 160, top + 30, Yellow);
                     t.text(125, 187 + 29 * n, 10, Lime, "RA" + std::to_string(n));
                     e.canvas().line(100, top + 15, 120, top + 15, Yellow);
                     e.canvas().line(160, top + 15, 180, top + 15, Yellow);
                 }
                 e.PasteNewPicture("porta", 290, 175, Paste::Copy);
                 e.setDelay(20);
             })
        .act(55, say(3, 60, "PortB is 8 bits wide, therefore it has 8 sets of these latches."))
        .act(57,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(465, 110, 10, White, "PORT B");
                 for (int n = 0; n <= 7; ++n) {
                     const int top = 130 + 29 * n;
                     e.canvas().frameRect(475, top, 515, top + 30, Yellow);
                     t.text(480, 137 + 29 * n, 10, Lime, "RB" + std::to_string(n));
                     e.canvas().line(455, top + 15, 475, top + 15, Yellow);
                     e.canvas().line(515, top + 15, 535, top + 15, Yellow);
                 }
                 // Same size and place as "porta", so the Copy paste replaces it entirely.
                 e.PasteNewPicture("portb", 290, 175, Paste::Copy);
                 e.setDelay(20);
             })
        .act(59, stop());
    return s;
}

} // namespace kivopins
