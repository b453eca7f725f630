/*
 * Builds the pull-ups lesson as a script of numbered steps, each a closure that talks, draws or
 * does both. The picture of the pin is kept in step with t.pullupPin: changePin updates the flags,
 * moves the switch bars and refills the wires from the old colours to the new ones. That works
 * only while the model matches the screen, so the step that pastes the picture also resets the
 * model. The last step stops the clock and hands over to the user's key clicks.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

void trisLatch(PinsTutor& t, const char* value)
{
    t.text(174, 130, 14, Yellow, value);
}

void rbpuDigit(PinsTutor& t, platform::Rgb colour, const char* value)
{
    t.text(124, 95, 10, colour, value);
}

// A switch bar of the picture at its open or closed place; the other place goes black.
struct SwitchBar {
    // Both places share one size and lie exactly one bar thickness apart, so the black and the
    // teal rectangle sit side by side without overlapping.
    int openLeft, openTop, closedLeft, closedTop, width, height;
};
constexpr SwitchBar kRbpuSwitch{306, 123, 309, 123, 3, 13};
constexpr SwitchBar kPullupSwitch{306, 168, 309, 168, 3, 13};
constexpr SwitchBar kOutputSwitch{257, 251, 257, 254, 13, 3};

// Closing kPullupSwitch, for example, blanks the 3 by 13 bar at x 306 and paints it at x 309. The
// new bar starts teal, whatever the wires carry; the fills in changePin then give it its colour.
void setSwitch(PinsTutor& t, const SwitchBar& bar, bool closed)
{
    const int offLeft = closed ? bar.openLeft : bar.closedLeft;
    const int offTop = closed ? bar.openTop : bar.closedTop;
    const int onLeft = closed ? bar.closedLeft : bar.openLeft;
    const int onTop = closed ? bar.closedTop : bar.openTop;
    t.engine().fillRect(offLeft, offTop, offLeft + bar.width, offTop + bar.height, Black);
    t.engine().fillRect(onLeft, onTop, onLeft + bar.width, onTop + bar.height, Teal);
}

// The pin's switches follow RBPU and the TRIS latch first, then its lines take the colours of their new levels:
// the pin line, whose colour spreads through the switches now joined to it, then the pull-up segment.
void changePin(PinsTutor& t, bool rbpu, bool input)
{
    // A copy taken before the flags change, because the fills below need the old colours as well
    // as the new.
    const PullupPin before = t.pullupPin;
    t.pullupPin.rbpu = rbpu;
    t.pullupPin.input = input;
    // A bar is repainted only when its own flag changes, since setSwitch would turn a coloured bar
    // back to teal. The two TRIS switches work in opposition: an input closes the pull-up path and
    // opens the output path.
    if (before.input != input) {
        setSwitch(t, kPullupSwitch, input);
        setSwitch(t, kOutputSwitch, !input);
    }
    if (before.rbpu != rbpu) {
        setSwitch(t, kRbpuSwitch, !rbpu);
    }
    // With RBPU going from 1 to 0 on an input pin, this takes the pin line from teal to red; on an
    // output pin it stays lime and only the segment below changes, from teal to red.
    t.recolour(278, 258, before.pinLine(), t.pullupPin.pinLine());
    t.recolour(313, 151, before.pullupSegment(), t.pullupPin.pullupSegment());
}

Act pinStep(PinsTutor& t, std::function<void()> draw, int delay)
{
    // The closure owns the drawing function but holds the tutor by reference, so the tutor must
    // outlive the script.
    return [&t, draw = std::move(draw), delay](LessonEngine& e) {
        e.cue();
        draw();
        e.setDelay(delay);
    };
}

void instruction(PinsTutor& t, int row, const char* words)
{
    t.text(410, 110 + 20 * row, 10, Lime, words);
}

Act blinkFor(int delay)
{
    return [delay](LessonEngine& e) {
        // Sets the wait for after the blinking and brings the interval down from the 200 that
        // startBlink chose.
        e.setDelay(delay);
        e.setInterval(100);
    };
}

Act startBlink()
{
    // Goes at the end of the step before a blink step, as 25 does for 27 and 39 for 41, so that
    // the slower interval and the loop count are in place when the blinking begins.
    return [](LessonEngine& e) {
        e.setInterval(200);
        loop(e, 10);
    };
}

} // namespace

// Lesson 17: the weak pull-up of a PortB pin reaches it through a switch RBPU closes and one the TRIS latch
// closes while the pin is an input; with them a keypad needs no resistors, and the user's key 0 pulls RB4 to 0, as the
// keypad is wired.
tutors::Script pullupsScript(PinsTutor& t)
{
    tutors::Script s;
    // Actions sit on the odd steps, and the even ones from 0 to 88 are left to the waits.
    s.evenWaits(0, 88)
        .act(1, box(20))
        .act(3, say(1, 50, "PortB has a special feature called   'PULLUPS'."))
        .act(5, say(2, 60, "This can be very useful for reducing the need for certain external components."))
        .act(7, say(3, 50, "Every Pin on PortB has a Pullup circuit."))
        .act(9, box(20))
        .act(11, say(1, 60, "This drawing represents one PortB Pin showing how the Pullup is connected."))
        .act(13, pinStep(
                     t,
                     [&t] {
                         t.engine().PasteNewPicture("pullup", 70, 70, Paste::Or);
                         // A fresh model has RBPU 1 and the pin as an output, which is what the
                         // picture shows. Without this reset a second run would start from the
                         // flags of the last one, and changePin would refill from the wrong
                         // colours.
                         t.pullupPin = PullupPin{};
                         trisLatch(t, "0");
                         t.text(174, 213, 14, Lime, "0");
                     },
                     30))
        .act(15, say(2, 60, "When active, these Pullups hold a Pin in a Logic 1 state."))
        .act(17, say(3, 40, "Let's look at an example."))
        .act(19, box(20))
        .act(21, say(1, 40, "Here is the PIC with a Keypad connected."))
        .act(23, pinStep(
                     t, [&t] { t.engine().PasteNewPicture("keyp", 417, 234, Paste::Copy); }, 30))
        .act(25,
             [](LessonEngine& e) {
                 say(2, 30, "As you can see, there are external resistors used to 'Tie the Port Pins High'.")(e);
                 // Comes after the text, so the loop for the next step's arrow is set up last.
                 startBlink()(e);
             })
        .act(27, blink(
                     [](LessonEngine& e, bool lit) {
                         if (lit) {
                             e.PasteNewPicture("arrowd", 483, 218, Paste::Copy);
                         } else {
                             e.fillRect(483, 218, 502, 229, Black);
                         }
                     },
                     blinkFor(40)))
        .act(29,
             [](LessonEngine& e) {
                 // Wipes the arrow again, so that it does not matter whether the blink ended lit
                 // or dark.
                 e.fillRect(483, 218, 502, 229, Black);
                 say(3, 60, "If we use the Pullup Feature, we can dispense with these components.")(e);
             })
        .act(31, pinStep(
                     t,
                     [&t] {
                         LessonEngine& e = t.engine();
                         // The blanked block takes the resistors and the row wires running through
                         // it, so the four wires have to be drawn again afterwards, 21 pixels
                         // apart from y 271 to y 334.
                         e.fillRect(471, 231, 511, 340, Black);
                         e.fillRect(507, 227, 544, 249, Black);
                         e.fillRect(455, 231, 471, 250, Black); // the rail's "5V"
                         e.canvas().line(465, 271, 515, 271, Olive);
                         for (int y : {292, 313, 334}) {
                             e.canvas().line(471, y, 515, y, Olive);
                         }
                     },
                     30))
        .act(33, box(20))
        .act(35, say(1, 60, "Components that we can eliminate, lead to cost savings for projects."))
        .act(37, say(2, 50, "To enable the Pullups, we have to set a Control Bit."))
        .act(39,
             [](LessonEngine& e) {
                 say(3, 30, "This bit is called RBPU, and is located in the Option Register.")(e);
                 startBlink()(e);
             })
        .act(41, blink([&t](LessonEngine&, bool lit) { rbpuDigit(t, lit ? Lime : Black, "1"); }, blinkFor(40)))
        .act(43, box(20))
        .act(45, say(1, 50, "The Pullups are ENABLED when RBPU = Logic 0."))
        .act(47, pinStep(
                     t,
                     [&t] {
                         rbpuDigit(t, Lime, "0");
                         // Passing the current TRIS value back in changes RBPU alone. The pin is
                         // still an output here, so only the pull-up segment turns red and the pin
                         // line stays lime.
                         changePin(t, false, t.pullupPin.input);
                     },
                     30))
        .act(49, say(2, 50, "The Pullups are DISABLED when RBPU = Logic 1."))
        .act(51, pinStep(
                     t,
                     [&t] {
                         rbpuDigit(t, Lime, "1");
                         changePin(t, true, t.pullupPin.input);
                     },
                     30))
        .act(53, box(20))
        .act(55, say(1, 60, "The Pullup circuit is CONNECTED to a Port Pin when it is set as an INPUT."))
        .act(57, pinStep(
                     t,
                     [&t] {
                         trisLatch(t, "1");
                         // RBPU is back at 1 by now, so the pin goes from lime to teal: it is
                         // joined to the pull-up path, but nothing drives it yet.
                         changePin(t, t.pullupPin.rbpu, true);
                     },
                     30))
        .act(59, say(2, 60, "The Pullup circuit is DISCONNECTED from a Port Pin when it is set as an OUTPUT."))
        .act(61, pinStep(
                     t,
                     [&t] {
                         trisLatch(t, "0");
                         // As an output the pin follows its latch again, which holds 0, so the
                         // line returns to lime.
                         changePin(t, t.pullupPin.rbpu, false);
                     },
                     30))
        .act(63, box(20))
        .act(65, say(1, 50, "We can enable the Pullups using these instructions."))
        .act(67, say(2, 50, "These set ALL Port Pins as INPUTS...."))
        .act(69, pinStep(
                     t, [&t] { instruction(t, 0, "BSF Status,RP0"); }, 40))
        .act(71, pinStep(
                     t, [&t] { instruction(t, 1, "MOVLW 0xFF"); }, 40))
        .act(73, pinStep(
                     t,
                     [&t] {
                         // While RP0 is 1 this address selects TRISB, not the port, so 0xFF makes
                         // all eight pins inputs. That is why the TRIS digit changes here and the
                         // pin only goes teal.
                         instruction(t, 2, "MOVWF PortB");
                         trisLatch(t, "1");
                         changePin(t, t.pullupPin.rbpu, true);
                     },
                     40))
        .act(75, say(3, 50, "and this ENABLES the Pullups."))
        .act(77, pinStep(
                     t,
                     [&t] {
                         instruction(t, 3, "BCF Option,RBPU");
                         rbpuDigit(t, Lime, "0");
                         // The pin is already an input, so clearing RBPU completes the path and
                         // both the pin line and the segment turn red.
                         changePin(t, false, true);
                     },
                     40))
        .act(79, pinStep(
                     t, [&t] { instruction(t, 4, "BCF Status,RP0"); }, 40))
        .act(81, box(20))
        .act(83, say(1, 60, "If we look at the Input Latch, the data value is Logic 1."))
        .act(85, pinStep(
                     t,
                     [&t] {
                         t.engine().PasteNewPicture("pullin", 66, 300, Paste::Copy);
                         t.text(174, 287, 14, Aqua, "1");
                         // Red agrees with inputLine() for the model as step 77 left it: RBPU 0,
                         // input, key up, so level 1.
                         t.engine().canvas().line(207, 332, 313, 332, Red, 3);
                         t.engine().canvas().line(313, 332, 313, 261, Red, 3);
                     },
                     40))
        .act(87,
             [&t](LessonEngine& e) {
                 say(2, 50, "Let's consider this Pin as RB4.")(e);
                 t.text(350, 235, 8, Yellow, "RB4");
             })
        .act(89, [&t](LessonEngine& e) {
            say(3, 60, "Now if you click on key '0', the Input Value will change to Logic 0.")(e);
            // From here the picture answers clicks on the key. The model starts with the key up to
            // match the red lines, and with the clock stopped the script stays on this step.
            t.pictureInput = PinsTutor::PictureInput::PullupKey;
            t.pullupPin.keyDown = false;
            e.clock().setEnabled(false);
            e.stay();
        });
    return s;
}

} // namespace kivopins
