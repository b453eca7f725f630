/*
 * Builds the RB0 interrupt lesson: a lecture that assembles the picture piece by piece, then a
 * small simulated program. Step 121 resets the run, step 122 executes one main-loop line a tick,
 * and a seen pulse sends it to step 123, which executes the interrupt routine line by line and
 * returns to 122. These two steps never go on to 124 by themselves; the warnings start there, and
 * step 139 redraws the scene and rejoins at 121. The run's state lives in one shared object, while
 * the current line and the pulse flag are members of the tutor.
 */
#include "Lessons.h"
#include "PinsTutor.h"
#include "Rb0Program.h"
#include "tutors/engine/core/LessonKit.h"

#include <array>
#include <memory>

namespace kivopins {

using namespace tutors::kit;

namespace {

// The order has to match the lines Rb0Program runs, since the same index picks the text and the
// action. The program counts to 10: at 3 the XOR with 0Ah gives 9, Z stays 0 and BTFSC skips the
// clear; at 10 it gives 0, so CLRF Counter runs.
constexpr std::array<const char*, Rb0Program::kMainLines> kMainProgram{
    "Loop    INCF Counter", "MOVLW 0Ah", "XORWF Counter,W", "BTFSC Status,Z", "CLRF Counter", "GOTO Loop"};
// W and Status are saved first and restored last, so the main loop never notices the interruption.
// SWAPF does the moving because it leaves the Z flag alone: swapping SaveW twice turns 3Ah into
// A3h and back into 3Ah in W. The XOR with 10h flips bit 4 of Data on each pass, from 0 to 16 or
// from 16 to 0. interruptRoutine refers to these lines by index, so moving one means changing its
// cases too.
constexpr std::array<const char*, Rb0Program::kRoutineLines> kRoutine{"Interrupt    MOVWF SaveW",
                                                                      "SWAPF Status,W",
                                                                      "MOVWF SaveStatus",
                                                                      "BCF Intcon,INTF",
                                                                      "MOVLW 10h",
                                                                      "XORWF Data",
                                                                      "MOVF Data,W",
                                                                      "MOVWF PortB",
                                                                      "SWAPF SaveStatus,W",
                                                                      "MOVWF Status",
                                                                      "SWAPF SaveW",
                                                                      "SWAPF SaveW,W",
                                                                      "RETFIE"};

// The on-screen program, the line the run is on and the routine line, all back at 0 when the run starts.
struct Run {
    Rb0Program program;
    int routineLine = 0;
};
using RunState = std::shared_ptr<Run>;

void mainLine(PinsTutor& t, int line, platform::Rgb colour)
{
    t.text(line == 0 ? 40 : 92, 110 + 20 * line, 10, colour, kMainProgram[static_cast<std::size_t>(line)]);
}

void routineLine(PinsTutor& t, int line, platform::Rgb colour)
{
    t.text(line == 0 ? 370 : 443, 110 + 20 * line, 10, colour, kRoutine[static_cast<std::size_t>(line)]);
}

void mainProgram(PinsTutor& t)
{
    for (int line = 0; line < Rb0Program::kMainLines; ++line) {
        mainLine(t, line, Teal);
    }
}

void routine(PinsTutor& t)
{
    for (int line = 0; line < Rb0Program::kRoutineLines; ++line) {
        routineLine(t, line, Purple);
    }
}

void readOut(PinsTutor& t, int x, const std::string& name, int value)
{
    // The trailing spaces cover what is left of a longer value, as when Counter drops from 10 to
    // 0.
    t.text(x, 90, 10, Yellow, name + " = " + std::to_string(value) + "   ");
}

// The switches of "rbowe": the bar in the upper half of its cell is open, in the lower half it joins the wire.
constexpr int kIntfX = 292;
constexpr int kInteX = 255;
constexpr int kGieX = 218;

// Paints both halves of the cell each time, so it can be called whatever state the switch was in.
// The closed bar is olive, the colour of an idle wire.
void setSwitch(PinsTutor& t, int x, bool closed)
{
    t.engine().fillRect(x, 334, x + 13, 337, closed ? Black : Olive);
    t.engine().fillRect(x, 337, x + 13, 340, closed ? Olive : Black);
}

void signalLine(PinsTutor& t)
{
    platform::Raster& canvas = t.engine().canvas();
    canvas.line(280, 228, 280, 289, Olive, 3);
    canvas.line(280, 289, 426, 289, Olive, 3);
    canvas.line(426, 289, 426, 341, Olive, 3);
}

// INTF's short lead from the edge detector: red while the pulse sets the flag, teal once it is served.
void intfLead(PinsTutor& t, platform::Rgb colour)
{
    platform::Raster& canvas = t.engine().canvas();
    canvas.line(298, 320, 298, 329, colour);
    canvas.line(298, 323, 341, 323, colour);
    canvas.line(341, 323, 341, 327, colour);
}

// Two seeds are filled, one on the line from the pin and one on the stretch near the edge symbol.
// The from colour must be the one now showing: olive when first drawn, lime or red once the pin
// has a level.
void rb0Level(PinsTutor& t, platform::Rgb from, platform::Rgb to)
{
    t.recolour(283, 228, from, to);
    t.recolour(362, 341, from, to);
}

void setupBit(PinsTutor& t, int x, const char* digit)
{
    // Digits are 8 pixels apart, with bit 7 at x 87. That puts GIE, bit 7, at 87, INTE, bit 4, at
    // 111 and INTF, bit 1, at 135.
    t.text(x, 112, 10, Silver, digit);
}

void setupIntcon(PinsTutor& t)
{
    t.engine().PasteNewPicture("intcon", 80, 90, Paste::Copy);
    platform::Raster& canvas = t.engine().canvas();
    // Each lead starts 3 pixels right of its digit. The leftmost goes down furthest, so the
    // horizontal parts do not cross the other leads.
    const int leads[3][2] = {{90, 200}, {114, 175}, {138, 150}};
    for (const auto& lead : leads) {
        canvas.line(lead[0], 135, lead[0], lead[1], Lime);
        canvas.line(lead[0], lead[1], 160, lead[1], Lime);
    }
    t.text(163, 143, 10, Lime, "INTF");
    t.text(163, 168, 10, Lime, "INTE");
    t.text(163, 193, 10, Lime, "GIE");
}

// The same register in its place for the run, already showing the result of the set-up: GIE 1,
// INTE 1, INTF 0. The digits keep their offsets from the picture, 7, 31 and 55 across and 22 down,
// and interruptRoutine later rewrites the ones at x 262 and x 310.
void runIntcon(PinsTutor& t)
{
    t.engine().PasteNewPicture("intcon", 255, 113, Paste::Copy);
    t.text(262, 135, 10, Silver, "1");
    t.text(286, 135, 10, Silver, "1");
    t.text(310, 135, 10, Silver, "0");
}

void setupInstruction(PinsTutor& t, int row, const char* words)
{
    // Rows are 20 pixels apart, so the six set-up instructions run from y 220 to y 320.
    t.text(50, 220 + 20 * row, 10, Lime, words);
}

Act setupStep(PinsTutor& t, std::function<void()> draw)
{
    return [&t, draw = std::move(draw)](LessonEngine& e) {
        e.cue();
        draw();
        e.setDelay(30);
    };
}

void edgeSymbol(LessonEngine& e, bool rising)
{
    e.PasteNewPicture(rising ? "trup" : "trdn", 321, 328, Paste::Copy);
}

void ledAndRoutine(PinsTutor& t)
{
    t.engine().PasteNewPicture("led5", 137, 232, Paste::Copy);
    t.engine().canvas().line(120, 371, 137, 371, Silver, 2);
    routine(t);
}

void pulseButton(PinsTutor& t)
{
    // The button is drawn several steps before the program starts, so clicks stay off until step
    // 121 arms it.
    t.pictureInput = PinsTutor::PictureInput::None;
    t.engine().PasteNewPicture("pulse", 40, 328, Paste::Copy);
    // Needs the signal line already drawn in olive, so signalLine has to come before this.
    rb0Level(t, Olive, Lime);
}

// One main-loop line a tick; a pulse seen by then is taken after the line, and the loop later goes on from where
// it got to.
Act mainLoop(PinsTutor& t, RunState run)
{
    return [&t, run](LessonEngine& e) {
        // Repainting the whole listing in teal removes the last highlight without having to
        // remember which line had it.
        mainProgram(t);
        mainLine(t, t.ProgramLine, Aqua);
        const int line = t.ProgramLine;
        // The line number is copied first because this call replaces ProgramLine with the line to
        // run next.
        t.ProgramLine = run->program.runMainLine(line);
        if (line == 0 || line == 4) { // INCF Counter, CLRF Counter
            readOut(t, 40, "Counter", run->program.Counter);
        }
        if (t.PulseSeen) {
            e.jumpTo(123);
        } else {
            e.stay();
        }
    };
}

// The interrupt routine, one line a tick, and on the tick after RETFIE back to the main loop with the Pulse
// button armed again.
Act interruptRoutine(PinsTutor& t, RunState run)
{
    return [&t, run](LessonEngine& e) {
        // A reference into the shared run, so the increment at the end lasts until the next tick.
        // One interrupt takes 14 ticks: 13 for the lines and one for going back.
        int& i = run->routineLine;
        // Comes before the end test so that RETFIE, the last line, also loses its highlight on the
        // way out.
        if (i > 0) {
            routineLine(t, i - 1, Purple);
        }
        if (i == Rb0Program::kRoutineLines) {
            t.pictureInput = PinsTutor::PictureInput::Pulse;
            // Cleared only here, so a pulse flagged while the routine was running is dropped and
            // does not start it a second time.
            t.PulseSeen = false;
            i = 0;
            e.jumpTo(122);
            return;
        }
        routineLine(t, i, Fuchsia);
        run->program.runRoutineLine(i);
        switch (i) {
        case 0: // the interrupt is taken: the chip clears GIE
            e.cue();
            t.FloatGreenOn();
            // Opening the switch comes first and splits the wire in two, which is why the yellow
            // has to be removed from a seed on either side of it.
            setSwitch(t, kGieX, false);
            t.recolour(206, 342, Yellow, Olive);
            t.recolour(242, 342, Yellow, Olive);
            // The pulse is over by now, so the pin's wire goes back to the level of a resting
            // input. The fill expects to find it red.
            rb0Level(t, Red, Lime);
            t.text(262, 135, 10, Silver, "0");
            intfLead(t, Teal);
            break;
        case 3:
            e.cue();
            setSwitch(t, kIntfX, false);
            t.text(310, 135, 10, Silver, "0");
            break;
        case 5:
            readOut(t, 370, "Data", run->program.Data);
            break;
        case 7:
            e.playIfOn("MediaPlayer1");
            if (run->program.ledLit()) {
                t.recolour(154, 285, Maroon, Red);
            } else {
                t.recolour(154, 285, Red, Maroon);
            }
            readOut(t, 450, "PortB Output Latch", run->program.PortB);
            break;
        case 12:
            e.cue();
            // RETFIE sets GIE again, so the switch closes and the next pulse can get through.
            setSwitch(t, kGieX, true);
            t.text(262, 135, 10, Silver, "1");
            break;
        default:
            break;
        }
        ++i;
        e.stay();
    };
}

} // namespace

// Lesson 15: RB0/INT: the pin's path to the interrupt logic through INTF, INTE and GIE, the edge INTEDG picks,
// the set-up instructions, then a program that counts while each press of the Pulse button runs the interrupt
// routine that toggles an LED, until Stop leads to two warnings.
tutors::Script rb0InterruptScript(PinsTutor& t)
{
    // One object shared by the closures of steps 121, 122 and 123; it lives as long as the script
    // holds them.
    const RunState run = std::make_shared<Run>();
    tutors::Script s;
    // The even waits stop at 120 because steps 122 and 124 are actions. After those the talking
    // steps are odd again and their waits are listed one by one.
    s.evenWaits(0, 120)
        .waits({128, 130, 132, 134, 136})
        .act(1, box(20))
        .act(3, say(1, 50, "PortB has an Input that can generate an INTERRUPT."))
        .act(5, say(2, 60, "This can be very useful if external devices need to get the PIC's attention."))
        .act(7, say(3, 50, "The Pin that supports this function is called RB0."))
        .act(9,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("flswit", 255, 170, Paste::Copy);
                 t.text(400, 220, 10, Lime, "0");
                 t.text(251, 200, 8, Yellow, "RB0");
                 e.setDelay(30);
             })
        .act(11, box(20))
        .act(13, say({{1, "The RB0 Pin can also be set to 'Wake the Processor from SLEEP'."},
                      {2, "However, we will not be discussing this feature in this example."}},
                     80))
        .act(15, box(20))
        .act(17, say(1, 60, "The output from this circuit is connected to an Input Latch."))
        .act(19,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("inlat", 415, 204, Paste::Copy);
                 t.text(527, 220, 10, White, "To Data Bus");
                 e.setDelay(30);
             })
        .act(21, say(2, 60, "The Pin also has a connection to the Interrupt Logic via a Schmitt Trigger Buffer."))
        .act(23,
             [&t](LessonEngine& e) {
                 e.cue();
                 // The logic is merged into the picture and not copied over it, so it has to come
                 // after the switch circuit of step 9.
                 e.PasteNewPicture("rbowe", 186, 298, Paste::Or);
                 signalLine(t);
                 e.setDelay(30);
             })
        .act(25, say(3, 50, "Let's have a look at how we can use it."))
        .act(27, box(20))
        .act(29, say({{1, "The idea is that when the logic level on Pin RB0 changes, the PIC stops what it is"},
                      {2, "currently doing so that it can process the Interrupt Code."}},
                     90))
        .act(31, say(3, 60, "There are a number of Control Bits to set to ENABLE the 'RBO INT' Interrupt."))
        .act(33, box(20))
        .act(35, sayThen(1, 20, "You can see 3 switches on the diagram.",
                         [](LessonEngine& e) {
                             // Sets up the loop count and the slower interval for the blinking
                             // arrow of the next step.
                             loop(e, 10);
                             e.setInterval(200);
                         }))
        .act(37, blink(
                     [](LessonEngine& e, bool lit) {
                         if (lit) {
                             e.PasteNewPicture("arrowd", 254, 278, Paste::Copy);
                         } else {
                             e.fillRect(254, 278, 272, 288, Black);
                         }
                     },
                     thenWait(20, 100)))
        .act(39, say(2, 60, "All of these are in series and ALL must be turned on for the Interrupt to occur."))
        .act(41,
             [](LessonEngine& e) {
                 // Removes the arrow whichever phase the blinking ended in.
                 e.fillRect(254, 278, 272, 288, Black);
                 say(3, 60, "The control bits for these switches are located in the INTCON Register.")(e);
             })
        .act(43, setupStep(t, [&t] { setupIntcon(t); }))
        .act(45, box(20))
        .act(47, say(1, 50, "The INTF bit is set to Logic 1 when a 'Valid Input' is detected on the RB0 Pin."))
        .act(49, say(2, 60, "The INTE bit is the 'Enable' bit, and must be set to Logic 1."))
        .act(51, say(3, 60, "The GIE bit is like the Master Switch for ALL Interrupts and must be set to Logic 1."))
        .act(53, box(20))
        .act(55, say(1, 50, "We can set up the Interrupt by using these instructions."))
        .act(57, say(2, 60, "We MUST clear the Int RB0 Flag before we enable the Interrupt."))
        .act(59, setupStep(t,
                           [&t] {
                               setupInstruction(t, 0, "BCF Intcon,INTF");
                               setupBit(t, 135, "0");
                               // An open INTF switch shows the flag at 0. The flag is cleared
                               // before the enable bits are set because one left over from an
                               // earlier edge would interrupt as soon as GIE goes to 1.
                               setSwitch(t, kIntfX, false);
                           }))
        .act(61, say(3, 40, "This next instruction enables the RB0 INT Interrupt."))
        .act(63, setupStep(t,
                           [&t] {
                               setupInstruction(t, 1, "BSF Intcon,INTE");
                               setupBit(t, 111, "1");
                               setSwitch(t, kInteX, true);
                           }))
        .act(65, box(20))
        .act(67, say(1, 70, "Before we Globally Enable all Interrupts, we must decide on the Trigger Edge."))
        .act(69, say(2, 60, "The Interrupt can be triggered by a Rising or Falling Logic level on RB0."))
        .act(71, say(3, 60, "To set the Trigger Edge, we set a control bit in the OPTION Register."))
        .act(73,
             [&t](LessonEngine& e) {
                 e.DrawTextBox();
                 // With its corner at 400, 90 the INTEDG digit falls at 415, 112, the position the
                 // next steps write to. Moving the register means moving those as well.
                 t.DrawOption(400, 90, true);
                 e.setDelay(30);
             })
        .act(75, say(1, 60, "The Interrupt Triggers on a Low to High Transition on RB0 when INTEDG = Logic 1."))
        .act(77, setupStep(t,
                           [&t] {
                               edgeSymbol(t.engine(), true);
                               t.text(415, 112, 10, Aqua, "1");
                           }))
        .act(79, say(2, 60, "The Interrupt Triggers on a High To Low Transition on RB0 when INTEDG = Logic 0."))
        .act(81, setupStep(t,
                           [&t] {
                               edgeSymbol(t.engine(), false);
                               t.text(415, 112, 10, Aqua, "0");
                           }))
        .act(83, say(3, 60, "Let's use the Low to High Transition and set INTEDG to Logic 1."))
        .act(85, setupStep(t, [&t] { setupInstruction(t, 2, "BSF Status,RP0"); }))
        .act(87, setupStep(t,
                           [&t] {
                               // The step for the falling edge left the other symbol and a 0 on
                               // screen, so both are put back before the instruction appears.
                               // Option lies in bank 1, which is why RP0 is set in the row above
                               // and cleared in the row below.
                               edgeSymbol(t.engine(), true);
                               t.text(415, 112, 10, Aqua, "1");
                               setupInstruction(t, 3, "BSF Option,INTEDG");
                           }))
        .act(89, setupStep(t, [&t] { setupInstruction(t, 4, "BCF Status,RP0"); }))
        .act(91, box(20))
        .act(93, say(1, 50, "We can Globally Enable the Interrupts with this instruction."))
        .act(95, setupStep(t,
                           [&t] {
                               setupBit(t, 87, "1");
                               setupInstruction(t, 5, "BSF Intcon,GIE");
                               // The last of the three in series to be set, because from here on a
                               // valid edge interrupts. INTE is already closed and INTF waits for
                               // the pulse.
                               setSwitch(t, kGieX, true);
                           }))
        .act(97, say(2, 60, "Now, an Interrupt will occur when a Low to High Transition occurs on Port Pin RB0."))
        .act(99, say(3, 60, "Let's get the PIC chip running and provide a means of triggering the Interrupt."))
        .act(101,
             [](LessonEngine& e) {
                 // Clears the OPTION register, INTCON with its leads, the instructions and the
                 // input latch, in that order. The two program listings and the run's own INTCON
                 // need this room.
                 e.fillRect(391, 87, 503, 159, Black);
                 e.fillRect(74, 86, 203, 211, Black);
                 e.fillRect(47, 219, 190, 335, Black);
                 e.fillRect(411, 201, 616, 262, Black);
                 box(20)(e);
             })
        .act(103, say(1, 60, "Here is some code for the PIC to run.    It continuously counts to 10."))
        .act(105, setupStep(t,
                            [&t] {
                                t.engine().PasteNewPicture("pic", 75, 255, Paste::Copy);
                                mainProgram(t);
                            }))
        .act(107, say(2, 60, "Here is the Code that is executed if an Interrupt occurs.   It will control a LED."))
        .act(109, setupStep(t, [&t] { ledAndRoutine(t); }))
        .act(111,
             say(3, 60, "This is a means of Triggering the Interrupt. It provides a brief positive pulse for RB0."))
        .act(113, setupStep(t, [&t] { pulseButton(t); }))
        .act(115,
             [&t](LessonEngine& e) {
                 box(20)(e);
                 // Drawn only now, in the space between the two listings.
                 runIntcon(t);
             })
        .act(117, say(1, 60, "After the code is running, you can press the Pulse Button to generate an Interrupt."))
        .act(119, say(2, 30, "Let's start the code running."))
        .act(121,
             [&t, run](LessonEngine& e) {
                 t.pictureInput = PinsTutor::PictureInput::Pulse;
                 t.PulseSeen = false;
                 t.ProgramLine = 0;
                 *run = Run{};
                 e.state().ReturnPoint = true;
                 // Expects the LED dark as pasted; step 139 pastes it again before coming back
                 // here.
                 t.recolour(154, 285, Maroon, Red);
                 e.loadIfOn("MediaPlayer1", "zap2.wav");
                 // A much slower tick than the blinking uses, since each tick runs one program
                 // line that the user should be able to follow.
                 e.setInterval(600);
             })
        .act(122, mainLoop(t, run))
        .act(123, interruptRoutine(t, run))
        .act(124,
             [&t](LessonEngine& e) {
                 // Turns the button off first, so that no pulse can be asked for once the program
                 // has left the screen.
                 t.pictureInput = PinsTutor::PictureInput::None;
                 box(20)(e);
                 e.fillRect(20, 84, 223, 230, Black);
                 bugAlert(e);
             })
        .act(125, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(126, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(127, say({{1, "If RB0 is set as an OUTPUT and you forget the Interrupt is enabled, then you may"},
                       {2, "trigger the Interrupt if you write data to PortB."}},
                      70))
        .act(129, say(3, 60, "Remember, the Output Latch for RB0 is connected to RB0 Input Latch."))
        .act(131, box(30))
        .act(133, say(1, 60, "Make sure you clear the INTF flag when your code services the interrupt."))
        .act(135, say(2, 20, "Failure to clear this will make the interrupt repeat indefinitely."))
        .act(137, stop())
        .act(139, [&t](LessonEngine& e) {
            // Replay: rebuilds in one go the scene the lecture put together step by step. The
            // order still counts: the switch circuit comes before the logic merged over it, and
            // the olive signal line before pulseButton recolours it.
            e.DrawCurrentScreen();
            e.DrawTextBox();
            e.PasteNewPicture("pic", 75, 255, Paste::Copy);
            e.PasteNewPicture("flswit", 255, 170, Paste::Copy);
            e.PasteNewPicture("rbowe", 186, 298, Paste::Or);
            signalLine(t);
            mainProgram(t);
            ledAndRoutine(t);
            pulseButton(t);
            runIntcon(t);
            // The same switch positions that the set-up instructions left behind: flag open, both
            // enables closed.
            setSwitch(t, kIntfX, false);
            setSwitch(t, kInteX, true);
            setSwitch(t, kGieX, true);
            say({{1, "After the code is running, you can press the Pulse Button to generate an Interrupt."},
                 {2, "Let's start the code running."}},
                0)(e);
            // Goes straight to the reset in step 121, so the counter, the listing and the LED
            // start again from the beginning.
            e.jumpTo(121);
        });
    return s;
}

} // namespace kivopins
