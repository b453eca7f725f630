/*
 * Builds the step script for a lesson on the TMR0 block diagram. The blocks are pasted one after
 * another, then the bits that set the switches blink and the wires are joined, and after that one
 * setting at a time is lit up. Such a setting takes three neighbouring steps: draw it and arm OK,
 * hold, and go on once OK is pressed. Wire colours and switch positions carry over between steps,
 * so a later step has to know what an earlier one left behind. Step numbers are written by hand,
 * and the lists of waits and holds have to agree with the acts.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "Tmr0Circuit.h"

#include "tutors/engine/core/LessonKit.h"
#include <vector>

namespace kivohardware {

using namespace tutors::kit;
using namespace tmr0;

namespace {

constexpr int kBlinkTicks = 10;
constexpr int kBlinkInterval = 400;
constexpr int kRatioInterval = 2000;

struct Text {
    int x;
    int y;
    const char* text;
};

void startLoop(LessonEngine& e, int count, int interval)
{
    // The count and interval are for the blink step that follows, so this has to run in an earlier
    // step. The interval stays in force after the loop until something sets it again: blinkLabels
    // passes 100 to thenWait, and step 137 calls setInterval(100) itself.
    loop(e, count);
    e.setInterval(interval);
}

// Hides and shows the labels five times, ending visible; Next cuts it to one more frame.
tutors::Act blinkLabels(std::vector<Text> labels, tutors::kit::Frame extra = nullptr)
{
    // The frame captures labels and extra by value because it runs after blinkLabels has returned.
    // Hiding means writing the same text again in Black, so a label has to sit on a black
    // background.
    return blink(
        [=](LessonEngine& e, bool lit) {
            for (const Text& t : labels) {
                label(e, t.x, t.y, t.text, lit ? Yellow : Black);
            }
            if (extra) {
                extra(e, lit);
            }
        },
        thenWait(20, 100));
}

// The clock path from RA4 through the edge selector to TMR0.
void externalPath(LessonEngine& e, unsigned from, unsigned to)
{
    // The route is three separate wires, each with its own seed. The same call with the two
    // colours swapped takes the highlight back.
    fill(e, kRa4Wire, from, to);
    fill(e, kEdgeWire, from, to);
    fill(e, kTmr0InputWire, from, to);
}

void psaToTmr0(LessonEngine& e)
{
    // Shared by steps 129 and 155. The fills start from Olive, so the RA4 route must be idle on
    // entry: step 117 sees to that for the first call and step 149 for the second.
    setPsa(e, false);
    // The taps read as the ratio in binary: 128 is 10000000, while 256 needs a ninth bit and
    // leaves 00000000 in the eight shown. That is why 1:256 goes with all zeros here and 1:128
    // with a single leading one in step 141.
    taps(e, "00000000", Teal);
    digits(e, kPsaX, kBitsY, "0", Aqua);
    ratio(e, "1:256  ");
    prescalerHeading(e, false);
    externalPath(e, Olive, Aqua);
    fill(e, kPrescalerOutputWire, Olive, Aqua);
}

} // namespace

// Lesson 8: the timer 0 block diagram built piece by piece, the OPTION bits that set its switches, then each
// setting shown on the diagram, waiting for OK after each.
tutors::Script tmr0AScript(HardwareTutor& tutor)
{
    const auto shown = [](std::function<void(LessonEngine&)> draw, int delay = 40) {
        return [=](LessonEngine& e) {
            draw(e);
            e.cue();
            e.setDelay(delay);
        };
    };
    // The setting stays on the diagram until the user presses OK.
    const auto askOk = [&tutor](std::function<void(LessonEngine&)> draw) {
        // The draw function is copied but tutor is kept by reference, so tutor has to outlive the
        // script. An act made here must be followed directly by one of the pause steps, which hold
        // the lesson until the button handler raises LessonStep.
        return [=, &tutor](LessonEngine& e) {
            draw(e);
            e.cue();
            tutor.OKButton.visible = true;
            tutor.OKButton.enabled = true;
            tutor.OKButton.onPress = [&tutor](LessonEngine& pressed) {
                // The handler removes itself first, so a second press can't add another step and
                // jump past the act after the hold. Removing it may destroy this closure, and
                // therefore the next line uses only the pressed parameter and not the captured
                // tutor.
                tutor.OKButton.onPress = nullptr;
                ++pressed.state().LessonStep;
            };
        };
    };
    const auto pause = [](LessonEngine& e) { e.stay(); };
    const auto afterOk = [&tutor](std::function<void(LessonEngine&)> undo, int delay = 20) {
        return [=, &tutor](LessonEngine& e) {
            // Only enabled is turned off, so the button stays in view between settings. The undo
            // has to name the colours that the earlier steps left on the wires.
            tutor.OKButton.enabled = false;
            undo(e);
            e.setDelay(delay);
        };
    };

    tutors::Script s;
    // Each of these numbers is one more than an askOk step, such as 96 after 95, and none of them
    // is in the wait lists below. A new askOk step needs its own entry here.
    for (int step : {96, 102, 110, 116, 130, 142, 148, 156, 160}) {
        s.act(step, pause);
    }
    // Up to step 51 the acts are odd and the waits even. Later some acts follow each other with no
    // wait, as 67 and 68 or 70 and 71 do, so the remaining waits are listed one by one.
    s.evenWaits(2, 50)
        .evenWaits(54, 66)
        .waits({69, 72, 74, 77, 79, 81, 84, 86, 88, 90, 92, 94, 98, 100, 104, 106, 108, 112, 114, 118, 120, 122})
        .waits({124, 126, 128, 132, 134, 138, 140, 144, 146, 150, 152, 154, 158, 162})
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 60, "There is a single Timer available for us to use in the 16F84."))
        .act(5, say(2, 50, "This is called TMR0, and it has a number of features."))
        .act(7, say(3, 50, "Let's have a look at them."))
        .act(9, box(20))
        .act(11, say(1, 60, "First there is the 8 bit counter, which is a readable and writable register."))
        .act(13, shown([](LessonEngine& e) {
                 e.PasteNewPicture("tmr0a", 480, 240, Paste::Copy);
                 label(e, 503, 222, "TMR0", Yellow);
             }))
        .act(15, say(2, 60, "To increase the effective size of TMR0 there is a Prescaler available."))
        .act(17, shown([](LessonEngine& e) {
                 e.PasteNewPicture("prescaler", 275, 279, Paste::Copy);
                 taps(e, "00000000", Teal);
                 label(e, 279, 246, "PRESCALER", Yellow);
                 ratio(e, "1:256   ");
             }))
        .act(19, say(3, 50, "When assigned to the WDT it is called a PostScaler."))
        .act(21, shown([](LessonEngine& e) {
                 e.PasteNewPicture("wdtb", 60, 232, Paste::Copy);
                 taps(e, "10000000", Teal);
                 prescalerHeading(e, true);
                 ratio(e, "1:128   ");
             }))
        .act(23, box(20))
        .act(25, say(1, 50, "An Interrupt can be generated when TMR0 overflows."))
        .act(27, shown([](LessonEngine& e) {
                 e.PasteNewPicture("irq", 470, 275, Paste::Copy);
                 label(e, 429, 278, "INTCON", Yellow);
             }))
        .act(29, say(2, 50, "We can select either Internal Clocking to increment TMR0,"))
        .act(31, shown([](LessonEngine& e) {
                 e.PasteNewPicture("fosc", 100, 93, Paste::Copy);
                 e.PasteNewPicture("pinaq", 70, 97, Paste::Copy);
                 drawOsc1Wire(e);
                 // The divider's output stub stays hidden until the wires join it.
                 e.fillRect(152, 96, 163, 109, Black);
             }))
        .act(33, say(3, 50, "or we can select External Clocking via the RA4 pin."))
        .act(35, shown([](LessonEngine& e) {
                 e.PasteNewPicture("pinyl", 85, 162, Paste::Copy);
                 e.PasteNewPicture("pictmr0", 30, 130, Paste::Copy);
                 label(e, 78, 143, "RA4", Yellow);
             }))
        .act(37, box(20))
        .act(39, say(1, 60, "There is a circuit to sychronize the external clock to the internal clock."))
        .act(41, shown([](LessonEngine& e) {
                 e.PasteNewPicture("sink", 420, 138, Paste::Copy);
                 label(e, 410, 203, "SYNC", Yellow);
             }))
        .act(43, say(2, 60, "We can even select which external clock edge that TMR0 will increment on."))
        .act(45, shown([](LessonEngine& e) { e.PasteNewPicture("tmrhl", 140, 143, Paste::Copy); }))
        .act(47, box(20))
        .act(49, say(1, 60, "The Watch Dog Timer can Reset the micro when it Times Out."))
        .act(51,
             [](LessonEngine& e) {
                 e.PasteNewPicture("wdtto", 460, 332, Paste::Copy);
                 // Blacks out the left end of the picture just pasted, until step 87 joins the
                 // wires and pastes it whole again.
                 e.fillRect(456, 334, 470, 348, Black);
                 e.cue();
                 e.setDelay(40);
                 // Steps 52 and 53 have no entry in the script, so the lesson goes straight to the
                 // wait at 54.
                 e.jumpTo(54);
             })
        .act(55, say(2, 60, "The TMR0 functions are controlled by switches that are set by the OPTION Register."))
        .act(57, shown([](LessonEngine& e) { e.PasteNewPicture("option", 490, 80, Paste::Copy); }))
        .act(59, say(3, 50, "Let's look at the bits that do the controlling functions."))
        .act(61, box(20))
        .act(63, say(1, 50, "PS0, PS1, PS2 control the Prescaler / Postscaler settings."))
        .act(65, shown(
                     [](LessonEngine& e) {
                         digits(e, kPsX, kBitsY, "111", Aqua);
                         psLeaders(e);
                     },
                     50))
        .act(67, [](LessonEngine& e) { digits(e, kPsX, kBitsY, "111", Teal); })
        .act(68, say(2, 60, "PSA can assign TMR0 with a Prescaler or the WDT with a Postscaler."))
        .act(70,
             [](LessonEngine& e) {
                 setPsa(e, true);
                 optionLeader(e, 534, 177, "PSA");
                 e.cue();
                 startLoop(e, kBlinkTicks, kBlinkInterval);
             })
        .act(71, blinkLabels({{348, 191, "PSA"}, {409, 365, "PSA"}, {208, 313, "PSA"}}))
        .act(73, say(3, 50, "T0SE sets the external signal edge."))
        .act(75,
             [](LessonEngine& e) {
                 optionLeader(e, 526, 192, "T0SE");
                 e.cue();
                 startLoop(e, kBlinkTicks, kBlinkInterval);
             })
        .act(76, blinkLabels({{150, 198, "T0SE"}}))
        .act(78, box(20))
        .act(80, say(1, 60, "Finally, T0CS determines if External or Internal clocking is to be used."))
        .act(82,
             [](LessonEngine& e) {
                 setT0cs(e, true);
                 optionLeader(e, 518, 207, "TOCS");
                 e.cue();
                 startLoop(e, kBlinkTicks, kBlinkInterval);
             })
        .act(83, blinkLabels({{234, 178, "T0CS"}}))
        .act(85, say(2, 60, "This looks a bit of a mess, so let's connect it all up."))
        .act(87, shown([](LessonEngine& e) {
                 // The wires go in first, then the two pictures are pasted again over them. That
                 // brings back the parts blacked out in steps 31 and 51, whose stubs now have
                 // wires to join.
                 drawWires(e);
                 e.PasteNewPicture("wdtto", 460, 332, Paste::Copy);
                 e.PasteNewPicture("fosc", 100, 93, Paste::Copy);
             }))
        .act(89, say(3, 50, "That's better, now we can explain how these switches work."))
        .act(91, box(20))
        .act(93, say(1, 60, "To increment TMR0 by the Internal Clock, the T0CS bit must be 0."))
        .act(95, askOk([](LessonEngine& e) {
                 setT0cs(e, false);
                 digits(e, kT0csX, kBitsY, "0", Aqua);
                 fill(e, kFoscWire, Olive, Aqua);
                 fill(e, kTmr0InputWire, Olive, Aqua);
             }))
        .act(97, afterOk([](LessonEngine& e) {
                 digits(e, kT0csX, kBitsY, "0", Teal);
                 fill(e, kFoscWire, Aqua, Olive);
                 fill(e, kTmr0InputWire, Aqua, Olive);
             }))
        .act(99, say(2, 60, "To increment TMR0 by the External Clock, the T0CS bit must be 1."))
        .act(101, askOk([](LessonEngine& e) {
                 setT0cs(e, true);
                 digits(e, kT0csX, kBitsY, "1", Aqua);
                 externalPath(e, Olive, Aqua);
             }))
        .act(103, afterOk([](LessonEngine& e) {
                 digits(e, kT0csX, kBitsY, "1", Teal);
                 externalPath(e, Aqua, Olive);
             }))
        .act(105, box(20))
        .act(107, say(1, 60, "To increment on a Low to High Transition from RA4, the T0SE bit must be 0."))
        .act(109, askOk([](LessonEngine& e) {
                 e.PasteNewPicture("tmrlh", 140, 143, Paste::Copy);
                 digits(e, kT0seX, kBitsY, "0", Aqua);
                 externalPath(e, Olive, Aqua);
             }))
        .act(111, afterOk([](LessonEngine& e) {
                 digits(e, kT0seX, kBitsY, "0", Teal);
                 externalPath(e, Aqua, Olive);
             }))
        .act(113, say(2, 60, "To increment on a High to Low Transition from RA4, the T0SE bit must be 1."))
        .act(115, askOk([](LessonEngine& e) {
                 e.PasteNewPicture("tmrhl", 140, 143, Paste::Copy);
                 digits(e, kT0seX, kBitsY, "1", Aqua);
                 externalPath(e, Olive, Aqua);
             }))
        .act(117, afterOk([](LessonEngine& e) {
                 digits(e, kT0seX, kBitsY, "1", Teal);
                 externalPath(e, Aqua, Olive);
             }))
        .act(119,
             [](LessonEngine& e) {
                 e.WriteText(37, 15, "Remember to use the External Clock for the Edge Detect to have any effect.");
                 // Arms the frames for step 121. There the T0CS digit is Teal while its label is
                 // lit, so the last lit frame leaves the digit in its resting colour.
                 startLoop(e, kBlinkTicks, kBlinkInterval);
             })
        .act(121, blinkLabels({{234, 178, "T0CS"}},
                              [](LessonEngine& e, bool lit) { digits(e, kT0csX, kBitsY, "1", lit ? Teal : Aqua); }))
        .act(123, box(20))
        .act(125, say(1, 60, "If you need a Prescaler for TMR0, then PSA must be set to 0."))
        .act(127, say(2, 60, "When the PSA bit is changed watch the Scale Ratio change to 1:256."))
        .act(129, askOk(psaToTmr0))
        .act(131, afterOk([](LessonEngine& e) {
                 digits(e, kPsaX, kBitsY, "0", Teal);
                 externalPath(e, Aqua, Olive);
                 fill(e, kPrescalerOutputWire, Aqua, Olive);
             }))
        .act(133, say(3, 60, "When assigned to TMR0, the Prescaler has 8 ratios ranging from 1:2 to 1:256."))
        .act(135,
             [](LessonEngine& e) {
                 digits(e, kPsaX, kBitsY, "0", Teal);
                 taps(e, "00000000", Aqua);
                 digits(e, kPsX, kBitsY, "111", Aqua);
                 // There are eight ratios and 1:256 with PS 111 is already on the diagram, so
                 // seven frames are left for the others.
                 startLoop(e, 7, kRatioInterval);
             })
        // One ratio a frame, from PS 110 down to 000.
        .act(136, blink(
                      [](LessonEngine& e, bool) {
                          // The count runs down while the table is read upwards: a LoopCount of 7
                          // gives entry 0 and a LoopCount of 1 gives entry 6.
                          const Ratio& r = kTmr0Ratios[7 - e.state().LoopCount];
                          taps(e, r.taps, Aqua);
                          digits(e, kPsX, kBitsY, r.ps, Aqua);
                          ratio(e, r.text);
                      },
                      {}))
        .act(137,
             [](LessonEngine& e) {
                 // The ratio blink has no closing action, unlike blinkLabels, so the long interval
                 // of 2000 has to be replaced here.
                 e.setInterval(100);
                 taps(e, "00000000", Teal);
                 digits(e, kPsX, kBitsY, "111", Teal);
                 digits(e, kPsaX, kBitsY, "0", Teal);
                 ratio(e, "1:256  ");
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(139, say(1, 60, "If you need the Postscaler for the WDT, then PSA must be set to 1."))
        .act(141, askOk([](LessonEngine& e) {
                 setPsa(e, true);
                 taps(e, "10000000", Teal);
                 digits(e, kPsaX, kBitsY, "1", Aqua);
                 ratio(e, "1:128  ");
                 prescalerHeading(e, true);
                 // These three wires stay lit past the next OK: step 143 passes an empty undo, so
                 // they are still Aqua in step 147 and go back to Olive in step 149.
                 fill(e, kPrescalerOutputWire, Olive, Aqua);
                 fill(e, kWdtDirectWire, Olive, Aqua);
                 fill(e, kTimeOutWire, Olive, Aqua);
             }))
        .act(143, afterOk([](LessonEngine&) {}))
        .act(145,
             [](LessonEngine& e) {
                 e.WriteText(20, 0, "Notice that TMR0 can still be used when the WDT has the use of the");
                 e.WriteText(37, 60, "Postscaler.");
             })
        .act(147, askOk([](LessonEngine& e) {
                 digits(e, kPsaX, kBitsY, "1", Aqua);
                 // Lime sets the TMR0 route apart from the WDT route, which is still Aqua. The
                 // undo in step 149 has to name Lime for this route, since a fill starts from the
                 // colour given.
                 externalPath(e, Olive, Lime);
             }))
        .act(149, afterOk([](LessonEngine& e) {
                 digits(e, kPsaX, kBitsY, "1", Teal);
                 fill(e, kPrescalerOutputWire, Aqua, Olive);
                 fill(e, kWdtDirectWire, Aqua, Olive);
                 fill(e, kTimeOutWire, Aqua, Olive);
                 externalPath(e, Lime, Olive);
             }))
        .act(151, box(20))
        .act(153, say(1, 60, "If TMR0 has the Prescaler, the WDT can still function."))
        .act(155, askOk([](LessonEngine& e) {
                 psaToTmr0(e);
                 fill(e, kWdtDirectWire, Olive, Lime);
             }))
        .act(157,
             [&tutor](LessonEngine& e) {
                 tutor.OKButton.enabled = false;
                 e.WriteText(20, 60, "This is also true when Internal Clocking is selected.");
             })
        .act(159, askOk([](LessonEngine& e) {
                 digits(e, kT0csX, kBitsY, "0", Aqua);
                 // Just the RA4 and edge wires go dark. The TMR0 input wire is still Aqua from
                 // step 155 and stays so, because Fosc now feeds it.
                 fill(e, kRa4Wire, Aqua, Olive);
                 fill(e, kEdgeWire, Aqua, Olive);
                 setT0cs(e, false);
                 fill(e, kFoscWire, Olive, Aqua);
             }))
        .act(161,
             [](LessonEngine& e) {
                 digits(e, kPsaX, kBitsY, "1", Teal);
                 digits(e, kT0csX, kBitsY, "1", Teal);
                 taps(e, "10000000", Teal);
                 ratio(e, "1:128  ");
                 prescalerHeading(e, true);
                 // By now the direct WDT wire is Lime and the other three are Aqua, so both
                 // colours are tried on each seed. This relies on fill leaving a wire alone when
                 // its colour is not the one named.
                 for (const Seed seed : {kFoscWire, kTmr0InputWire, kPrescalerOutputWire, kWdtDirectWire}) {
                     fill(e, seed, Aqua, Olive);
                     fill(e, seed, Lime, Olive);
                 }
                 setT0cs(e, true);
                 setPsa(e, true);
                 e.setDelay(20);
             })
        .act(163, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
