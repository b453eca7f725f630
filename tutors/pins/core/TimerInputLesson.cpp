/*
 * Builds the script of a lesson in which a square wave on RA4 clocks TMR0, keeping the drawings in
 * step with a small model of the counter. The acts share one Tmr0ClockInput: the OPTION steps set
 * its two bits, the wave steps drive its pin, and the end of a pass reads its count to choose
 * between a repeat and going on. The wave's position is carried from tick to tick in the engine's
 * SpriteX and SpriteY. T0CS and T0SE have to be set before the wave starts, and the wave has to
 * start on the low rail.
 */
#include "Lessons.h"
#include "PinsTutor.h"
#include "Tmr0ClockInput.h"
#include "tutors/engine/core/LessonKit.h"

#include <memory>

namespace kivopins {

using namespace tutors::kit;

namespace {

using Timer = std::shared_ptr<Tmr0ClockInput>;

void instruction(PinsTutor& t, int y, const char* words)
{
    t.text(50, y, 10, Lime, words);
}

void optionDigit(PinsTutor& t, int x, bool one)
{
    t.text(x, 132, 10, Aqua, one ? "1" : "0");
}
// Both columns belong to the register that step 31 draws at (80, 110); if that moves, these must
// move with it.
constexpr int kT0csX = 103;
constexpr int kT0seX = 111;

// T0CS closes the switch from RA4's stage down to TMR0's edge detector.
void closeTimerSwitch(PinsTutor& t)
{
    t.engine().fillRect(386, 242, 389, 260, Black);
    t.engine().fillRect(383, 242, 386, 260, Lime);
    t.recolour(381, 275, Green, Lime);
}

// T0SE chooses the edge the detector passes on; the detector's symbol and the instruction follow it.
Act chooseEdge(PinsTutor& t, Timer timer, bool fallingEdge, bool symbol)
{
    // The act runs after this call has returned, so it holds the timer by shared pointer. The
    // tutor is held by reference and has to outlive the script.
    return [&t, timer, fallingEdge, symbol](LessonEngine& e) {
        e.cue();
        // Step 49 passes false and leaves the symbol alone; steps 53 and 57 change it to falling
        // and back to rising.
        if (symbol) {
            e.PasteNewPicture(fallingEdge ? "trdn" : "trup", 422, 308, Paste::Copy);
        }
        timer->t0se = fallingEdge;
        optionDigit(t, kT0seX, fallingEdge);
        instruction(t, 340, fallingEdge ? "BSF Option,T0SE" : "BCF Option,T0SE");
        e.setDelay(30);
    };
}

Act instructionStep(PinsTutor& t, int y, const char* words)
{
    // Only the pointer is captured, so `words` must outlive the script, as string literals do. The
    // two uses frame the OPTION writes: RP0 selects the register bank, and OPTION lies in bank 1.
    return [&t, y, words](LessonEngine& e) {
        e.cue();
        instruction(t, y, words);
        e.setDelay(30);
    };
}

// The signal on the graph, one pixel a tick from SpriteX, SpriteY; at `edgeX` the signal steps to the other
// rail, RA4's stage snaps, and TMR0 counts the edge T0SE selects.
Act squareWave(PinsTutor& t, Timer timer, int edgeX, bool rising)
{
    return [&t, timer, edgeX, rising](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        e.canvas().line(s.SpriteX, s.SpriteY, s.SpriteX + 1, s.SpriteY, Black);
        ++s.SpriteX;
        // The test is for equality, so the step must start left of `edgeX`: from 43 to 73 it stays
        // for 29 ticks and takes the edge on the 30th. Started at or beyond `edgeX`, it would
        // never end.
        if (s.SpriteX != edgeX) {
            e.stay();
            return;
        }
        const int level = rising ? 235 : 295;
        e.canvas().line(s.SpriteX, s.SpriteY, s.SpriteX, level, Black);
        // The next wave step draws from here, so it has to begin on the new rail.
        s.SpriteY = level;
        if (rising) {
            t.FloatRedOn();
        } else {
            t.FloatGreenOn();
        }
        // Falling edges go to drive as well, because it remembers the pin's level: without them
        // the next rising edge would look like no change and not count. With T0SE at 0 the digits
        // are redrawn at x 73, 133 and 193.
        if (timer->drive(rising)) {
            e.cue();
            t.text(492, 313, 10, Aqua, eightBits(timer->tmr0));
        }
    };
}

// The end of a pass across the graph: a second pass until TMR0 has counted six edges.
Act endOfPass(PinsTutor& t, Timer timer)
{
    return [&t, timer](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        e.canvas().line(s.SpriteX, s.SpriteY, s.SpriteX + 1, s.SpriteY, Black);
        ++s.SpriteX;
        if (s.SpriteX != 234) {
            e.stay();
            return;
        }
        // Three edges a pass give 3, then 6. The match is exact: four a pass would give 4 and 8
        // and step over it, and with T0CS off the count would stay at 0 and the passes repeat
        // without end.
        if (timer->tmr0 == 6) {
            e.setDelay(30);
            e.loadIfOn("MediaPlayer1", "bp.wav");
            return;
        }
        t.DrawGraph(40, 225, 1);
        // Step 67 takes the position back to the left, while step 65 is not run again, so the
        // count carries over. The target is a plain step number and must follow any renumbering.
        e.jumpTo(67);
    };
}

} // namespace

// Lesson 14: RA4's Schmitt trigger input can clock TMR0: T0CS connects it, T0SE picks the edge, and a square wave
// counts TMR0 up on each rising edge, three a pass, twice across the graph.
tutors::Script timerInputScript(PinsTutor& t)
{
    const Timer timer = std::make_shared<Tmr0ClockInput>();
    // Up to 65 the odd steps act and the even ones wait. No wait is listed between 67 and 74, so
    // the wave runs on from one edge to the next.
    tutors::Script s;
    s.evenWaits(0, 66)
        .waits({75, 80, 82, 84})
        .act(1, box(20))
        .act(3, say(1, 50, "PortA has the abillity to control the TMR0 Timer."))
        .act(5, say(2, 50, "It can do this through the RA4 Pin."))
        .act(7,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("schmitt", 255, 170, Paste::Copy);
                 t.text(400, 220, 10, Lime, "0");
                 t.text(251, 200, 8, Yellow, "RA4");
                 e.setDelay(30);
             })
        .act(9, say(3, 60, "The output from this circuit is connected to an Input Latch."))
        .act(11,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("inlat", 415, 204, Paste::Copy);
                 t.text(527, 220, 10, White, "To Data Bus");
                 e.setDelay(30);
             })
        .act(13, box(20))
        .act(15, say(1, 60, "It is also connected to the TMR0 Timer Input via a switch."))
        .act(17,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("timer", 380, 226, Paste::Or);
                 e.setDelay(30);
             })
        .act(19, say(2, 60, "If an external signal is applied to RA4, it can be used to increment this timer."))
        .act(21, say(3, 60, "A few things must be set in order for this to happen."))
        .act(23, box(20))
        .act(25, sayThen(1, 30, "First off, we need to connect the Timer to the Port Pin through this switch.",
                         [&t](LessonEngine& e) {
                             loop(e, 10);
                             e.setInterval(200);
                             // Steps 27 and 29 erase at this stored position, so it must equal the
                             // (393, 243) at which step 27 draws.
                             t.ArrowX = 393;
                             t.ArrowY = 243;
                         }))
        .act(27, blink(
                     [&t](LessonEngine&, bool lit) {
                         if (lit) {
                             t.Arrow(393, 243, Show::Draw, Direction::Left);
                         } else {
                             t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Left);
                         }
                     },
                     thenWait(20, 100)))
        .act(29,
             [&t](LessonEngine& e) {
                 // Clears the arrow whichever phase the blink ended on. The act that say builds is
                 // then called on the spot, so its delay of 60 serves as this step's wait.
                 t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Left);
                 say(2, 60, "To do this we need to set a special bit in the OPTION Register to Logic 1.")(e);
             })
        .act(31,
             [&t, timer](LessonEngine& e) {
                 e.cue();
                 t.DrawOption(80, 110, false);
                 *timer = Tmr0ClockInput{};
                 e.setDelay(30);
             })
        .act(33, say(3, 60, "It is called T0CS and we can use these instructions to set it."))
        .act(35, instructionStep(t, 300, "BSF Status,RP0"))
        .act(37,
             [&t, timer](LessonEngine& e) {
                 e.cue();
                 instruction(t, 320, "BSF Option,T0CS");
                 optionDigit(t, kT0csX, true);
                 // The digit and the switch change only the screen; this flag is what lets drive
                 // count.
                 timer->t0cs = true;
                 closeTimerSwitch(t);
                 e.setDelay(30);
             })
        .act(39, box(20))
        .act(41, say(1, 60, "Now that the Timer is connected, we need to decide on which signal edge to use."))
        .act(43, say(2, 60, "Another bit in the OPTION Register controls this, called T0SE."))
        .act(45, box(20))
        .act(47, say(1, 60, "If this bit is set to Logic 0, TMR0 will increment on Low to High Transitions from RA4."))
        .act(49, chooseEdge(t, timer, false, false))
        .act(51, say(2, 60, "If this bit is set to Logic 1, TMR0 will increment on High to Low Transitions from RA4."))
        .act(53, chooseEdge(t, timer, true, true))
        .act(55, say(3, 50, "Let's use a Low to High Transition."))
        .act(57, chooseEdge(t, timer, false, true))
        .act(59, instructionStep(t, 360, "BCF Status,RP0"))
        .act(61,
             [](LessonEngine& e) {
                 box(20)(e);
                 // Takes off the instruction lines, written at x 50 from y 300 to y 360.
                 e.fillRect(45, 299, 175, 377, Black);
             })
        .act(63, say(1, 60, "Now let's connect up a signal source and see what happens."))
        .act(65,
             [&t, timer](LessonEngine& e) {
                 e.cue();
                 t.DrawGraph(40, 225, 2);
                 timer->tmr0 = 0;
                 e.setDelay(30);
             })
        .act(67,
             [](LessonEngine& e) {
                 e.state().SpriteX = 43;
                 // The low rail of squareWave. It matches the timer's level, which is low at first
                 // and low again after the falling edge at 223.
                 e.state().SpriteY = 295;
             })
        .act(68, squareWave(t, timer, 73, true))
        .act(69, squareWave(t, timer, 103, false))
        .act(70, squareWave(t, timer, 133, true))
        .act(71, squareWave(t, timer, 163, false))
        .act(72, squareWave(t, timer, 193, true))
        .act(73, squareWave(t, timer, 223, false))
        .act(74, endOfPass(t, timer))
        .act(76,
             [](LessonEngine& e) {
                 box(20)(e);
                 e.fillRect(10, 84, 245, 311, Black);
                 bugAlert(e);
             })
        .act(77, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(78, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(79, say({{1, "If the Timer is connected to RA4, and that Pin is configured as an Output, then the"},
                      {2, "Timer may increment when PortA is written to."}},
                     80))
        .act(81, box(30))
        .act(83, say({{1, "If the Timer is connected to RA4, and that Pin is configured as an Input, then the"},
                      {2, "Timer may increment if the Pin is Floating."}},
                     80))
        .act(85, stop());
    return s;
}

} // namespace kivopins
