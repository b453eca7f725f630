/*
 * Plays the lesson on an input with two thresholds, as numbered steps that redraw the screen tick
 * by tick. A slider runs between 0 V and 5 V past three threshold pairs of different spacing, then
 * a random noisy wave goes through the same rule. Steps that last longer than a tick keep their
 * place in the engine's state and call stay() until done, so LoopCount, SpriteX and SpriteY change
 * meaning from step to step and need setting before a new use. Screen y grows downwards, so a
 * higher voltage has a smaller y.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "platform/core/Random.h"
#include "tutors/engine/core/LessonKit.h"

#include <algorithm>

namespace kivopins {

using namespace tutors::kit;

namespace {

// Drawing and erasing share these texts, since a caption is removed by drawing the same letters
// over it in Black.
constexpr const char* kUpper = "Upper Threshold";
constexpr const char* kLower = "Lower Threshold";

// The labels frame the slider's path, which runs from 190 near 5V at the top to 246 near 0V at the
// bottom.
void railLabels(PinsTutor& t)
{
    t.text(215, 270, 10, Lime, "0V");
    t.text(215, 163, 10, Red, "5V");
}

// Yellow shows the label beside the Schmitt circuit; Black removes it when step 39 puts the
// ordinary switch picture there.
void ra4Label(PinsTutor& t, platform::Rgb colour)
{
    t.text(251, 200, 8, colour, "RA4");
}

// The slider runs to the top (or bottom) one pixel a tick; the Schmitt stage snaps once, at `snap`.
Act sliderRun(PinsTutor& t, bool up, int snap, bool snapTicks, std::function<void(LessonEngine&, int p)> each,
              int delay)
{
    return [&t, up, snap, snapTicks, each, delay](LessonEngine& e) {
        // A reference into the state, so the position survives from tick to tick and a run starts
        // where the previous one ended.
        int& p = e.state().LoopCount;
        // The move comes before the drawing and the tests: a run up from 246 first draws 245 and
        // reaches 190 after 56 ticks. The run down then sets out from 190 without a reset.
        p += up ? -1 : 1;
        e.PasteNewPicture("slider", 210, p, Paste::Copy);
        if (p == snap) {
            // The first two runs pass false because nameThreshold cues one pixel further on, at
            // 210 after the snap at 211, and the sound would otherwise be called for on two ticks
            // in a row.
            if (snapTicks) {
                e.cue();
            }
            if (up) {
                t.FloatRedOn();
            } else {
                t.FloatGreenOn();
            }
        }
        if (each) {
            each(e, p);
        }
        // The end is tested for equality, so a run must not start at or beyond its own end: it
        // would step past the mark and keep staying.
        if (p != (up ? 190 : 246)) {
            e.stay();
            return;
        }
        e.setDelay(delay);
    };
}

// The first run names each threshold as the slider reaches it, and takes the name away at the end.
std::function<void(LessonEngine&, int)> nameThreshold(PinsTutor& t, int at, const char* caption, int end)
{
    // The height doubles as the trigger, so the caption appears level with the slider. The value
    // of end must be a position the run still reaches, or the caption is left standing; the
    // callers pass 190 going up and 246 going down.
    return [&t, at, caption, end](LessonEngine& e, int p) {
        if (p == at) {
            e.cue();
            t.text(80, at, 10, Yellow, caption);
        }
        if (p == end) {
            t.text(80, at, 10, Black, caption);
        }
    };
}

// Draws the pair at the given heights, or wipes it when given Black and the same heights. It sets
// no delay, so other steps can call it as part of their own work.
Act captions(PinsTutor& t, int upper, int lower, platform::Rgb colour)
{
    return [&t, upper, lower, colour](LessonEngine&) {
        t.text(80, upper, 10, colour, kUpper);
        t.text(80, lower, 10, colour, kLower);
    };
}

// One sample of the noisy square wave: the phase gives the new input level from a random number; the Schmitt
// stage snaps once per edge as the input crosses a threshold (LoopCount is the edge's snap flag), and the output
// graph follows. SpriteX and SpriteY hold the input trace's last sample.
struct Phase {
    // The kind decides how y moves and what ends the phase: a level for the edges, an x position
    // for the noisy stretches.
    enum Kind { Rising, NoisyHigh, Falling, NoisyLow, LastFall } kind;
    // Selects the random bits used as noise: 15 gives jumps of 0 to 15, 17 gives 0, 1, 16 or 17,
    // and 5 gives 0, 1, 4 or 5. The edge kinds do not read it.
    int mask = 0;
    // The x of the input trace at which a noisy phase ends; the edge kinds leave it at 0 and do
    // not read it.
    int untilX = 0;
};

Act noisySample(PinsTutor& t, Phase phase)
{
    return [&t, phase](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        // Copied before x and y change through the references below, so that the line can join the
        // old sample to the new one.
        const int previousX = s.SpriteX;
        const int previousY = s.SpriteY;
        int& x = s.SpriteX;
        int& y = s.SpriteY;
        ++x;
        const int r = platform::Random::program().below(255);
        // A step of 0 is turned into 1, so an edge advances with each sample and is sure to
        // finish: the first rise of 60 pixels takes 20 to 60 samples.
        const int edge = (r & 3) ? (r & 3) : 1;
        switch (phase.kind) {
        case Phase::Rising:
            // On the graph 195 is logic 1 and 255 is logic 0. The clamp makes the edge land
            // exactly on the level that ends its phase.
            y = std::max(y - edge, 195);
            break;
        case Phase::Falling:
            y = std::min(y + edge, 255);
            break;
        case Phase::LastFall:
            y = std::min(y + ((r & 4) ? 4 : 1), 255);
            break;
        case Phase::NoisyHigh: {
            const int d = r & phase.mask;
            // Noise goes up unless that would pass 195, and then goes down: from 200 a d of 9
            // gives 209, as 191 is too high. With mask 15 the lowest point is 209 + 15 = 224,
            // which does not reach the lower threshold at 235.
            y = y - d >= 195 ? y - d : y + d;
            break;
        }
        case Phase::NoisyLow: {
            const int d = r & phase.mask;
            // The mirror image at the bottom: with mask 17 the highest point is 239 - 17 = 222,
            // which does not reach the upper threshold at 215.
            y = y + d <= 255 ? y + d : y - d;
            break;
        }
        }
        const bool rising = phase.kind == Phase::Rising;
        const bool falling = phase.kind == Phase::Falling || phase.kind == Phase::LastFall;
        // LoopCount is 0 until the edge has snapped, so later samples past the threshold do not
        // cue again. The noisy kinds count as neither rising nor falling and cannot snap.
        if (s.LoopCount == 0 && ((rising && y < 215) || (falling && y > 235))) {
            s.LoopCount = 1;
            e.cue();
            if (rising) {
                t.FloatRedOn();
            } else {
                t.FloatGreenOn();
            }
            t.TraceHigh = rising;
        }
        e.canvas().line(previousX, previousY, x, y, Black);
        // Comes after the snap test, so TraceHigh already holds the output that belongs to this
        // sample.
        t.DrawSquareWave();
        bool ends = false;
        switch (phase.kind) {
        case Phase::Rising:
            ends = y == 195;
            break;
        case Phase::Falling:
            ends = y == 255;
            break;
        case Phase::NoisyHigh:
        case Phase::NoisyLow:
            // Edges have a random length, so x may already be past the limit. The first rise
            // starts at x 43 and can end at 103, beyond the 100 of the next phase, which then
            // lasts a single sample.
            ends = x >= phase.untilX;
            if (ends) {
                // Rearms the snap for the next edge; with the flag still at 1 the output would not
                // follow it.
                s.LoopCount = 0;
            }
            break;
        case Phase::LastFall:
            // Besides reaching the bottom, x 234 ends the last fall, so the trace may stop short
            // of 255. As this phase finishes the whole lesson, it returns here and skips the
            // common ending.
            if (y == 255 || x == 234) {
                e.StopAll();
            } else {
                e.stay();
            }
            return;
        }
        if (!ends) {
            e.stay();
        }
    };
}

} // namespace

// Lesson 12: RA4's Schmitt trigger input snaps to 1 through the upper threshold and to 0 through the lower one and
// ignores what lies between, shown with a slider three times and with a noisy square wave cleaned up.
tutors::Script schmittTriggerScript(PinsTutor& t)
{
    tutors::Script s;
    // Steps 39 and 40 follow each other without a wait, which moves the waits from even to odd
    // numbers. 102 to 108 have none between them, so the phases join into one unbroken trace.
    s.evenWaits(0, 38)
        .oddWaits(41, 101)
        .act(1, box(20))
        .act(3, say(1, 60, "PortA has a special type of Input on one of it's Pins."))
        .act(5, say(2, 60, "On Pin RA4, a SCHMITT TRIGGER is used for the Input Circuitry."))
        .act(7,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("schmitt", 255, 170, Paste::Copy);
                 t.text(400, 220, 10, Lime, "0");
                 ra4Label(t, Yellow);
                 e.setDelay(30);
             })
        .act(9, say(3, 60, "This type of circuit has a special property which can be quite useful."))
        .act(11, box(20))
        .act(13, say(1, 60, "The output from this circuit is connected to an Input Latch."))
        .act(15,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("inlat", 415, 204, Paste::Copy);
                 t.text(527, 220, 10, White, "To Data Bus");
                 e.setDelay(70);
             })
        .act(17,
             [&t](LessonEngine& e) {
                 e.fillRect(415, 204, 524, 261, Black);
                 t.text(527, 220, 10, Black, "To Data Bus");
                 e.setDelay(20);
             })
        .act(19, sayThen(2, 25, "The switches are controlled by the Schmitt Trigger input circuitry here...",
                         [](LessonEngine& e) {
                             loop(e, 10);
                             e.setInterval(200);
                         }))
        .act(21, blink(
                     [](LessonEngine& e, bool lit) {
                         if (lit) {
                             e.PasteNewPicture("arrowd", 300, 200, Paste::Copy);
                         } else {
                             e.fillRect(300, 200, 318, 210, Black);
                         }
                     },
                     thenWait(20, 100)))
        .act(23,
             [](LessonEngine& e) {
                 // Wipes the arrow whichever way the blink left it.
                 e.fillRect(300, 200, 318, 210, Black);
                 box(20)(e);
             })
        .act(25, say(1, 60, "It monitors the input voltage for an UPPER or LOWER Threshold."))
        .act(27, say(2, 60, "OVER the Upper Threshold the 5 Volt switch will operate."))
        .act(29,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.FloatRedOn();
                 e.setDelay(30);
             })
        .act(31, say(3, 60, "UNDER the Lower Threshold the 0 Volt switch operates."))
        .act(33,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.FloatGreenOn();
                 e.setDelay(30);
             })
        .act(35, box(20))
        .act(37, say(1, 60, "On a normal Pin, the input voltage must change rapidly between Logic 0 and Logic 1."))
        .act(39,
             [&t](LessonEngine& e) {
                 // Ten times the usual 100, so that the change between the two levels can be
                 // followed. The end of the blink at step 40 sets 100 again.
                 e.setInterval(1000);
                 loop(e, 10);
                 e.PasteNewPicture("flswit", 255, 170, Paste::Copy);
                 ra4Label(t, Black);
             })
        .act(40, blink(
                     [&t](LessonEngine& e, bool lit) {
                         e.cue();
                         if (lit) {
                             t.FloatGreenOn();
                             t.text(230, 220, 10, Lime, "0V");
                         } else {
                             t.FloatRedOn();
                             t.text(230, 220, 10, Red, "5V");
                         }
                     },
                     thenWait(20, 100)))
        .act(42,
             [&t](LessonEngine& e) {
                 t.text(230, 220, 10, Black, "0V");
                 say(2, 60, "With a Schmitt Trigger Input, the input voltage can rise or fall at any rate.")(e);
             })
        .act(44, say(3, 60, "Let's have a look at this with a slider control to adjust the voltage."))
        .act(46,
             [&t](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("schmitt", 255, 170, Paste::Copy);
                 ra4Label(t, Yellow);
                 t.DrawSlider(246);
                 railLabels(t);
                 e.setDelay(30);
                 // sliderRun takes its start from LoopCount, so this must equal the height the
                 // slider was just drawn at.
                 e.state().LoopCount = 246;
             })
        .act(48, sliderRun(t, true, 211, false, nameThreshold(t, 210, kUpper, 190), 30))
        .act(50, sliderRun(t, false, 225, false, nameThreshold(t, 226, kLower, 246), 20))
        .act(52, box(20))
        .act(54, say({{1, "When the Input voltage passes through the Upper Threshold, the Schmitt Trigger Input"},
                      {2, "causes the switches to 'Snap' to Logic 1."}},
                     80))
        .act(56, box(20))
        .act(58, say({{1, "When the Input voltage passes through the Lower Threshold, the Schmitt Trigger Input"},
                      {2, "causes the switches to 'Snap' to Logic 0."}},
                     80))
        .act(60, sayThen(3, 40, "Let's have a look at this again.", [](LessonEngine& e) { e.state().LoopCount = 246; }))
        .act(62,
             [&t](LessonEngine& e) {
                 // captions returns a step, and the added (e) runs it at once inside this one.
                 captions(t, 205, 231, Yellow)(e);
                 e.setDelay(30);
             })
        .act(64, sliderRun(t, true, 206, true, {}, 30))
        .act(66, sliderRun(t, false, 230, true, {}, 20))
        .act(68, box(20))
        .act(70, sayThen(1, 25, "The space between the Upper and Lower Thresholds is called HYSTERESIS.",
                         [&t](LessonEngine& e) {
                             loop(e, 10);
                             t.ArrowX = 50;
                             t.ArrowY = 220;
                             e.setInterval(200);
                         }))
        .act(72, blink([&t](LessonEngine&,
                            bool lit) { t.Arrow(50, 220, lit ? Show::Draw : Show::Erase, Direction::Right); },
                       thenWait(20, 100)))
        .act(74,
             [&t](LessonEngine& e) {
                 t.Arrow(t.ArrowX, t.ArrowY, Show::Erase, Direction::Right);
                 say(2, 60, "In some electronic circuits, the Hysteresis can be small like it is here.")(e);
                 // The old pair has to be wiped before the new one is drawn. The two sets lie 5
                 // pixels apart and overlap, so the other order would cut into the new captions.
                 captions(t, 205, 231, Black)(e);
                 captions(t, 210, 226, Yellow)(e);
             })
        .act(76, sayThen(3, 40, "Or it can be larger like this...",
                         [](LessonEngine& e) {
                             e.state().SpriteX = 210;
                             e.state().SpriteY = 226;
                         }))
        .act(78,
             [](LessonEngine& e) {
                 // SpriteX and SpriteY serve here as the heights of the two captions. They part by
                 // a pixel a tick, from 210 and 226 to 200 and 236 in ten ticks, and those end
                 // heights are the snap points of the next two runs.
                 tutors::LessonState& st = e.state();
                 e.PasteNewPicture("uppert", 81, --st.SpriteX, Paste::Copy);
                 e.PasteNewPicture("lowert", 81, ++st.SpriteY, Paste::Copy);
                 if (st.SpriteX > 200) {
                     e.stay();
                     return;
                 }
                 e.setDelay(20);
                 st.LoopCount = 246;
             })
        .act(80, sliderRun(t, true, 200, true, {}, 30))
        .act(82, sliderRun(t, false, 236, true, {}, 30))
        .act(84,
             [](LessonEngine& e) {
                 box(20)(e);
                 // Takes in the captions from x 80, the slider at 210 and the voltage labels at
                 // 215, but stops short of the RA4 label at 251.
                 e.fillRect(73, 161, 247, 295, Black);
             })
        .act(86, say({{1, "One use for this type of Pin, is to ensure the Input switches cleanly if the signal"},
                      {2, "coming into the Pin is NOISY."}},
                     70))
        .act(88, say(3, 60, "The input will switch only when the signal is above or below the threshold points."))
        .act(90, box(20))
        .act(92, say(1, 60, "Let's use the Schmitt Trigger to clean up a very noisy square wave."))
        .act(94, say(2, 30, "This is our Input Graph."))
        .act(96,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.DrawGraph(40, 185, 0);
                 e.setDelay(30);
             })
        .act(98, say(3, 30, "This is our Output Graph."))
        .act(100,
             [&t](LessonEngine& e) {
                 e.cue();
                 t.DrawGraph(420, 185, 1);
                 e.setDelay(30);
                 // Both traces start 3 pixels inside their graphs, 40 + 3 and 420 + 3, and at 255,
                 // which is logic 0.
                 e.state().SpriteX = 43;
                 e.state().SpriteY = 255;
                 t.TraceX = 423;
                 t.TraceLevel = 255;
                 t.TraceHigh = false;
                 // The slider runs leave LoopCount at 246. The snap test wants 0, so without this
                 // reset the first rise would not switch the output.
                 e.state().LoopCount = 0;
             })
        .act(102, noisySample(t, {Phase::Rising}))
        .act(103, noisySample(t, {Phase::NoisyHigh, 15, 100}))
        .act(104, noisySample(t, {Phase::Falling}))
        .act(105, noisySample(t, {Phase::NoisyLow, 17, 160}))
        .act(106, noisySample(t, {Phase::Rising}))
        .act(107, noisySample(t, {Phase::NoisyHigh, 5, 214}))
        .act(108, noisySample(t, {Phase::LastFall}));
    return s;
}

} // namespace kivopins
