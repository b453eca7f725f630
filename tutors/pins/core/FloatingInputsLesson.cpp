/*
 * Builds the script of a lesson in which a slider stands for a pin's voltage and a pair of
 * switches reacts to it. Numbered steps alternate narration and waits with acts that move the
 * slider, flip the switches or blink an arrow. An act can repeat itself by calling stay, and keeps
 * its progress in the engine's state between ticks. LoopCount and SpriteX are reused there for
 * different purposes, so a step sets them up before the act that reads them. The tutor is captured
 * by reference and must outlive the script.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "platform/core/Random.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

namespace {

// The same constants draw the labels and erase them in black, which keeps both texts identical.
constexpr const char* kUpper = "Upper Threshold";
constexpr const char* kLower = "Lower Threshold";

// The labels mark the ends of the slider's travel: 5V at the top and 0V at the bottom. They are
// drawn again after steps that clear this area.
void railLabels(PinsTutor& t)
{
    t.text(215, 270, 10, Lime, "0V");
    t.text(215, 163, 10, Red, "5V");
}

// The slider moves one pixel a tick; between the thresholds the switches chatter.
Act sliderRun(PinsTutor& t, bool up)
{
    return [&t, up](LessonEngine& e) {
        // LoopCount holds the slider's row here, not a number of repeats. Rows grow downwards, so
        // moving up subtracts: the first run goes from 246 to 190 in 56 ticks, and the second
        // returns from there.
        int& p = e.state().LoopCount;
        p += up ? -1 : 1;
        e.PasteNewPicture("slider", 210, p, Paste::Copy);
        // The label appears as the slider reaches the threshold of its direction, 210 going up and
        // 226 going down, and takes the slider's row. The erasing calls below name those same
        // rows.
        if (p == (up ? 210 : 226)) {
            e.cue();
            t.text(80, p, 10, Yellow, up ? kUpper : kLower);
        }
        if (p > 210 && p < 226) {
            // Odd and even rows alternate the switches, and comparing with up makes the last one
            // right for both directions. Going up, the last row inside the band is 211, odd, which
            // gives red, the 5 Volt switch. Going down it is 225, also odd, which gives green, the
            // 0 Volt switch.
            if ((p % 2 != 0) == up) {
                t.FloatRedOn();
            } else {
                t.FloatGreenOn();
            }
        }
        // Short of the end row the act asks to run again and returns, so the label stays up and
        // the delay is set once, on the last tick.
        if (p != (up ? 190 : 246)) {
            e.stay();
            return;
        }
        if (up) {
            t.text(80, 210, 10, Black, kUpper);
            e.setDelay(30);
        } else {
            e.setDelay(20);
            t.text(80, 226, 10, Black, kLower);
        }
    };
}

// These rows, 205 and 231, differ from the 210 and 226 of sliderRun, so labels drawn here must
// also be erased here or by a fill over the area.
Act thresholds(PinsTutor& t, platform::Rgb colour)
{
    return [&t, colour](LessonEngine&) {
        t.text(80, 205, 10, colour, kUpper);
        t.text(80, 231, 10, colour, kLower);
    };
}

Act arrowBlink(PinsTutor& t, int x, int y, bool endsDrawn)
{
    return blink(
        [&t, x, y, endsDrawn](LessonEngine&, bool lit) {
            // endsDrawn chooses the phase that shows the arrow: with true the lit phase draws it,
            // with false the lit phase erases it. The first arrow uses true and is removed by a
            // later step; the second uses false and has no such step.
            t.Arrow(x, y, lit == endsDrawn ? Show::Draw : Show::Erase, Direction::Right);
        },
        thenWait(20, 100));
}

// Loading is a step of its own, and the step that follows plays the sound.
Act loadCue(const char* file)
{
    return [file](LessonEngine& e) { e.loadIfOn("MediaPlayer1", file); };
}

} // namespace

// Lesson 11: the input stage's two complementary switches and its thresholds; a slow or floating pin voltage
// makes them chatter, and a voltage between the thresholds can close both and short the rails.
tutors::Script floatingInputsScript(PinsTutor& t)
{
    tutors::Script s;
    // The lists of waits fill the step numbers that have no act, so each step from 0 to 124 is
    // used once. Waits are even up to 74 and again from 100 to 114. Where two acts follow each
    // other directly, such as 75 and 76 or 84 and 85, the parity changes.
    s.evenWaits(0, 74)
        .waits({77, 79, 81, 83, 86, 88, 90, 92, 95, 98, 117, 119, 121, 123})
        .evenWaits(100, 114)
        .act(1, box(20))
        .act(3, say(1, 70, "Let's look at some damage that Floating Inputs can cause."))
        .act(5,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("flswit", 255, 170, Paste::Copy);
                 t.text(400, 220, 10, Lime, "0");
                 e.setDelay(30);
             })
        .act(7, say(2, 70, "This is a representation of a circuit that detects the voltage level on a Port Pin."))
        .act(9, say(3, 60, "The drawing has a few parts involved, so we will have a brief look at them."))
        .act(11, box(20))
        .act(13, say(1, 60, "One thing that should be mentioned is that binary switches are complimentary."))
        .act(15, say(2, 60, "That means they are in either at a logic 0 state as shown..."))
        .act(17,
             [&t](LessonEngine& e) {
                 t.FloatRedOn();
                 // say returns an act, and the trailing (e) runs it at once, so the switch and the
                 // words change in the same step. box and thresholds are used this way too.
                 say(3, 60, "or at logic 1. Both switches can't be ON or OFF at the same time.")(e);
             })
        .act(19,
             [&t](LessonEngine& e) {
                 box(20)(e);
                 t.FloatGreenOn();
             })
        .act(21, say(1, 50, "The switches connect the power rails to an output."))
        .act(23, say(2, 60, "The output from this circuit is connected to an Input Latch."))
        .act(25,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("inlat", 415, 204, Paste::Copy);
                 t.text(527, 220, 10, White, "To Data Bus");
                 e.setDelay(70);
             })
        .act(27,
             [&t](LessonEngine& e) {
                 // The rectangle starts where the latch picture was pasted and ends at x 524. The
                 // caption begins at 527, outside it, so it needs its own erasing in black.
                 e.fillRect(415, 204, 524, 261, Black);
                 t.text(527, 220, 10, Black, "To Data Bus");
                 e.setDelay(20);
             })
        .act(29, sayThen(3, 25, "The switches are controlled by the input circuitry here...",
                         [&t](LessonEngine& e) {
                             loop(e, 10);
                             // Step 33 erases the arrow at this stored position, so it must equal
                             // the (291, 230) given to arrowBlink in step 31.
                             t.ArrowX = 291;
                             t.ArrowY = 230;
                             e.setInterval(200);
                         }))
        .act(31, arrowBlink(t, 291, 230, true))
        .act(33,
             [&t](LessonEngine& e) {
                 t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Right);
                 box(20)(e);
             })
        .act(35, say(1, 60, "It monitors the input voltage for an UPPER or LOWER Threshold."))
        .act(37, say(2, 60, "OVER the Upper Threshold the 5 Volt switch will operate."))
        .act(39,
             [&t](LessonEngine& e) {
                 e.cue();
                 // Red stands for the 5 Volt switch being closed and green for the 0 Volt one,
                 // here and in the steps that follow.
                 t.FloatRedOn();
                 e.setDelay(30);
             })
        .act(41, say(3, 60, "UNDER the Lower Threshold the 0 Volt switch operates."))
        .act(43,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.FloatGreenOn();
                 e.setDelay(30);
             })
        .act(45, box(20))
        .act(47, say(1, 60, "We are going to use a slider control to adjust the Input Voltage on the Pin."))
        .act(49,
             [&t](LessonEngine& e) {
                 e.cue();
                 // Row 246 is the bottom of the travel and also the value step 57 hands to
                 // uncutLoop, so the first sliderRun starts from the slider on the screen.
                 t.DrawSlider(246);
                 railLabels(t);
                 e.setDelay(30);
             })
        .act(51, box(20))
        .act(53, sayThen(1, 25, "Let's use the slider control to adjust the voltage on the Port Pin.",
                         [&t](LessonEngine& e) {
                             loop(e, 10);
                             e.setInterval(200);
                             t.ArrowX = 187;
                             t.ArrowY = 245;
                         }))
        .act(55, arrowBlink(t, 187, 245, false))
        .act(57, sayThen(2, 60, "Watch the switches as the slider gets close to the middle of it's travel.",
                         [](LessonEngine& e) { uncutLoop(e, 246); }))
        .act(59, sliderRun(t, true))
        .act(61, sliderRun(t, false))
        .act(63, box(20))
        .act(65, say({{1, "The Input Circuit cannot decide which switch to operate when the Pin voltage is"},
                      {2, "close to the changeover point."}},
                     70))
        .act(67,
             [&t](LessonEngine& e) {
                 e.cue();
                 thresholds(t, Yellow)(e);
                 // Row 218 is halfway between the ends 190 and 246, and also between the threshold
                 // labels at 205 and 231.
                 t.DrawSlider(218);
                 e.setDelay(5);
                 // The count must be set again for the blink in step 69, since sliderRun left a
                 // slider row in it.
                 e.state().LoopCount = 40;
             })
        .act(69, blink(
                     [&t](LessonEngine&, bool lit) {
                         if (lit) {
                             t.FloatGreenOn();
                         } else {
                             t.FloatRedOn();
                         }
                     },
                     thenWait(20)))
        .act(71,
             [&t](LessonEngine& e) {
                 // Erasing through thresholds again hits the rows used in step 67.
                 thresholds(t, Black)(e);
                 t.DrawSlider(246);
                 e.setDelay(30);
             })
        .act(73, sayThen(3, 60, "To keep the Input Circuit happy, the voltages on the Pin MUST change rapidly.",
                         [](LessonEngine& e) { loop(e, 8); }))
        .act(75, [](LessonEngine& e) { e.setInterval(1000); })
        .act(76, blink(
                     [&t](LessonEngine& e, bool lit) {
                         e.cue();
                         // The slider jumps from end to end without passing the rows between, so
                         // the switches change over once per jump instead of chattering as in
                         // sliderRun. Step 75 slows the ticks for this.
                         t.DrawSlider(lit ? 246 : 190);
                         if (lit) {
                             t.FloatGreenOn();
                         } else {
                             t.FloatRedOn();
                         }
                     },
                     thenWait(20, 100)))
        .act(78, box(20))
        .act(80, say({{1, "When a Pin is left unconnected, and is set as an Input, the voltage on the pin can"},
                      {2, "change depending on nearby external electrical fields."}},
                     70))
        .act(82, say(3, 50, "Here is a Floating Input."))
        .act(84,
             [](LessonEngine& e) {
                 // This clears the slider and both rail labels to make room for the wave. SpriteX
                 // then serves as a counter for the wave pictures, not as a position.
                 e.fillRect(198, 160, 245, 289, Black);
                 e.state().LoopCount = 75;
                 e.state().SpriteX = 0;
             })
        .act(85,
             [&t](LessonEngine& e) {
                 tutors::LessonState& st = e.state();
                 // The act repeats for 75 ticks, counting LoopCount down to 0 while SpriteX runs
                 // from 1 to 6 and starts over.
                 --st.LoopCount;
                 ++st.SpriteX;
                 // The parity of a random number picks the switch, so the same one may come up
                 // several times in a row, unlike the regular chatter of sliderRun.
                 if (platform::Random::program().below(255) % 2) {
                     t.FloatGreenOn();
                 } else {
                     t.FloatRedOn();
                 }
                 // The wave picture changes on every third tick: wave1 on ticks 3, 9 and so on,
                 // wave2 on 6, 12 and so on. The last tick, 75, shows wave1.
                 if (st.SpriteX == 3) {
                     e.PasteNewPicture("wave1", 200, 210, Paste::Copy);
                 } else if (st.SpriteX == 6) {
                     e.PasteNewPicture("wave2", 200, 210, Paste::Copy);
                     st.SpriteX = 0;
                 }
                 if (st.LoopCount > 0) {
                     e.stay();
                     return;
                 }
                 e.setDelay(20);
                 // The random run can stop on either switch, so the act ends by closing the 0 Volt
                 // one, the state in which the later steps find the drawing.
                 t.FloatGreenOn();
             })
        .act(87,
             [](LessonEngine& e) {
                 box(20)(e);
                 e.fillRect(194, 203, 252, 261, Black);
             })
        .act(89, say({{1, "It doesn't look very fast here, but in a real chip, the switches can oscillate at speeds"},
                      {2, "of many millions of times per second."}},
                     80))
        .act(91, say(3, 60, "If this happens, the PIC may have problems running software, and bugs may appear."))
        .act(93, loadCue("bp.wav"))
        .act(94,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 70, 110, Paste::Copy);
                 // These coordinates match the paste above, so the moving bug continues from the
                 // one on the screen.
                 e.state().SpriteX = 70;
                 e.state().SpriteY = 110;
                 e.state().LoopCount = 40;
                 e.setDelay(10);
             })
        .act(96, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(97,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 box(20)(e);
                 e.fillRect(0, 53, 252, 264, Black);
             })
        .act(99, say(1, 60, "There's another problem with floating inputs and this can be destructive to the chip."))
        .act(101,
             [&t](LessonEngine& e) {
                 // The fills of steps 84 and 97 have cleared the left side, so slider, thresholds
                 // and rail labels are drawn afresh, with the voltage in the middle again.
                 t.DrawSlider(218);
                 thresholds(t, Yellow)(e);
                 railLabels(t);
                 e.setDelay(30);
             })
        .act(103, say({{2, "If the voltage on the Pin is hovering between the Upper and Lower Thresholds, then the"},
                       {3, "Input Circuit may turn BOTH switches ON or OFF at the SAME time."}},
                      90))
        .act(105, box(20))
        .act(107, say(1, 60, "Imagine what happens when BOTH switches are on."))
        .act(109,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.text(400, 220, 10, Black, "0");
                 // The state with both switches closed is painted by hand, because the two Float
                 // methods are used for one closed switch at a time. Black goes first and red
                 // second: both rectangles name column 361, and there red has to win.
                 e.fillRect(358, 197, 361, 211, Black);
                 e.fillRect(361, 197, 364, 211, Red);
                 // This looks for lime at (365, 227), so it counts on the 0 Volt state that step
                 // 85 leaves behind.
                 t.recolour(365, 227, Lime, Red);
                 e.setDelay(20);
             })
        .act(111, say(2, 60, "As you can see it creates a short circuit across the power rails."))
        .act(113, say(3, 60, "The switches close for a very short time, but the circuit may overheat and get damaged."))
        .act(115, loadCue("zap2.wav"))
        .act(116,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("flburn", 335, 170, Paste::Copy);
                 e.setDelay(60);
             })
        .act(118,
             [&t](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 box(20)(e);
                 // The burnt picture was pasted at x 335, inside the circuit, so pasting the
                 // circuit again at its first position restores it whole.
                 e.PasteNewPicture("flswit", 255, 170, Paste::Copy);
                 // The fill has to come before the slider and rail labels, since it covers part of
                 // the area where they are drawn.
                 e.fillRect(0, 53, 252, 261, Black);
                 t.DrawSlider(246);
                 railLabels(t);
                 e.setDelay(20);
             })
        .act(120, say(1, 60, "The best defense against this is to tie unused inputs to one of the supply rails."))
        .act(122, say(2, 60, "Another way is to configure the unused Pins as Outputs and leave them unconnected."))
        .act(124, stop());
    return s;
}

} // namespace kivopins
