/*
 * Plays a timed lesson on the oscillator input, drawn step by step onto one canvas. clockingScript
 * builds the whole sequence once, and the engine later runs its numbered steps, which sit on odd
 * numbers up to 45 with waits between them. Small lambdas make the paste and erase steps, while
 * the closing menu demonstration is driven by a table of marker positions and texts. That
 * demonstration keeps its place in the engine's LoopCount, so the step before it has to reset the
 * counter and set the slower interval.
 */
#include "Lessons.h"

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;

namespace {

// The crystal's lead, 38 rows down its picture, continues the OSC1 pin at y 228.
constexpr int kCrystalTop = 190;

// One state of the mock programmer's oscillator menu: where the marker stands and the lines under the names.
struct OscillatorState {
    int markerX;
    const char* frequency;
    // For HS this holds the second frequency limit instead of a name; writeState adds the HS name
    // itself on a third line.
    const char* name;
};

constexpr OscillatorState kHighSpeed{82, "Max Frequency = 4MHz for F84 - 04", "Max Frequency = 10MHz for F84 - 10"};
// The marker walks out and back, x 82, 115, 146, 179, 146, 115, 82. Entry 0 is on screen before
// the cycle starts, and six ticks visit entries 1 to 6.
constexpr OscillatorState kCycle[] = {
    kHighSpeed,
    {115, "Max Frequency = 4MHz", "XT = Crystal"},
    {146, "Max Frequency = 200KHz", "LP = Low Power"},
    {179, "Max Frequency = 4MHz", "RC = Resistor - Capacitor"},
    {146, "Max Frequency = 200KHz", "LP = Low Power"},
    {115, "Max Frequency = 4MHz", "XT = Crystal"},
    kHighSpeed,
};

// Erasing means drawing the same strings again in black, so position, font size and text must
// match what was shown. With texts false only the marker is touched.
void writeState(LessonEngine& e, const OscillatorState& state, bool shown, bool texts)
{
    e.font(8, shown ? Yellow : Black);
    e.write(state.markerX, 275, "^");
    if (!texts) {
        return;
    }
    e.font(8, shown ? Aqua : Black);
    e.write(50, 315, state.frequency);
    // The marker position tells HS from the others, because only HS has two frequency limits and
    // so needs a third line at y 355.
    if (state.markerX == kHighSpeed.markerX) {
        e.write(50, 335, state.name);
        e.font(8, shown ? Yellow : Black);
        e.write(50, 355, "HS = High Speed");
    } else {
        e.font(8, shown ? Yellow : Black);
        e.write(50, 335, state.name);
    }
}

void mockProgrammer(LessonEngine& e)
{
    e.brush(Black);
    e.cue();
    e.font(10, Lime);
    e.write(50, 195, "The Brisko Programmer");
    e.font(8, Yellow);
    e.write(75, 235, "Select oscillator Type");
    e.write(75, 255, " HS    XT    LP    RC");
    writeState(e, kHighSpeed, true, true);
    e.PasteNewPicture("crystal", 315, kCrystalTop, Paste::Copy);
    e.font(8, Yellow);
    e.write(435, 227, "OR");
    e.PasteNewPicture("ext", 465, 222, Paste::Copy);
}

// One state of the menu per 4 s tick; Skip does not cut it short.
void selectionCycle(LessonEngine& e)
{
    int& state = e.state().LoopCount;
    // The count goes up before it is used: starting from 0, the first pass erases entry 0 and
    // draws entry 1.
    ++state;
    e.cue();
    e.brush(Black);
    // At the last state the longer HS lines cover the XT texts, so only the marker is erased.
    writeState(e, kCycle[state - 1], false, state != 6);
    writeState(e, kCycle[state], true, true);
    // Entry 3 is RC, so the crystal, the OR and the external oscillator give way to the RC
    // circuit; entry 4 is back at LP and restores them. The other ticks leave the pictures alone.
    if (state == 3) {
        e.fillRect(315, 197, 514, 280, Black);
        e.PasteNewPicture("rc", 315, 185, Paste::Copy);
    } else if (state == 4) {
        e.fillRect(315, 180, 426, 278, Black);
        e.PasteNewPicture("crystal", 315, kCrystalTop, Paste::Copy);
        e.font(8, Yellow);
        e.write(435, 227, "OR");
        e.PasteNewPicture("ext", 465, 222, Paste::Copy);
    }
    // Entry 6 is the last in kCycle; staying once more would read past its end.
    if (state < 6) {
        e.stay();
        return;
    }
    e.setDelay(40);
    e.setInterval(100);
}

} // namespace

// Lesson 2: the oscillator input, clock cycles, the oscillator sources and the four configurations.
tutors::Script clockingScript()
{
    const auto picture = [](const char* name, int x, int y) {
        return [=](LessonEngine& e) {
            e.cue();
            e.PasteNewPicture(name, x, y, Paste::Copy);
            e.setDelay(50);
        };
    };
    const auto erase = [](int top) {
        return [=](LessonEngine& e) {
            e.fillRect(315, top, 426, 278, Black);
            e.setDelay(20);
        };
    };
    tutors::Script s;
    s.evenWaits(0, 44)
        .act(1, box(20))
        .act(3,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("pclock", 265, 170, Paste::Or);
                 e.setDelay(30);
             })
        .act(5,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "In order for the processor to do anything, it must have a source of positive and");
                 e.WriteText(20, 70, "negative transitions on the Oscillator Input Pin.");
             })
        .act(7, sayThen(3, 4, "These transitions are called Clock Cycles.",
                        [](LessonEngine& e) {
                            // Eight frames at 900 ms, about 7 seconds, for the blink in step 9,
                            // whose thenWait goes back to the 100 ms interval.
                            loop(e, 8);
                            e.setInterval(900);
                        }))
        .act(9, blink(
                    [](LessonEngine& e, bool lit) {
                        e.cue();
                        e.PasteNewPicture(lit ? "clockb" : "clocka", 320, 221, Paste::Copy);
                    },
                    thenWait(40, 100)))
        .act(11,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.fillRect(315, 216, 357, 244, Black);
                 e.setDelay(20);
             })
        .act(13, say(1, 60, "These clock cycles can come from a variety of sources."))
        .act(15, say(2, 40, "We can use a crystal,"))
        .act(17, picture("crystal", 315, kCrystalTop))
        .act(19, erase(197))
        .act(21, say(2, 50, "We can use a crystal, an external oscillator,"))
        .act(23, picture("ext", 315, 215))
        .act(25, erase(197))
        .act(27, say(2, 60, "We can use a crystal, an external oscillator, or a simple RC circuit."))
        .act(29, picture("rc", 315, 185))
        .act(31, erase(180))
        .act(33, say(3, 60, "We also need to set configuration fuses to suit the chosen oscillator type."))
        .act(35, box(20))
        .act(37, say(1, 60, "There are four oscillator configurations we can choose from."))
        .act(39, say(2, 50, "These are RC, LP, XT and HS."))
        .act(41, say(3, 60, "One is usually selected from a menu and the fuse is set when you program the chip."))
        .act(43,
             [](LessonEngine& e) {
                 mockProgrammer(e);
                 e.setInterval(4000);
                 // The interval is already 4 s here, so the wait counts 1 where the steps at 100
                 // ms count in tens.
                 e.setDelay(1);
                 e.state().LoopCount = 0;
             })
        .act(45, selectionCycle)
        .act(46, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
