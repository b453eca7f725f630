/*
 * Runs the two clocks of the power-up lessons and the counters they drive. Each tick function
 * divides the lesson's ticks, flips its clock picture and, while its counting flag is set, passes
 * the flip on to its counter. Both counters use the same TimerCount and finish at 1023, so the
 * Power-up Timer resets it before handing over to the Oscillator Start-up Timer. OscillatorOn
 * gates both clocks, and powerOff clears it.
 */
#include "PowerUpTimers.h"

#include "HardwareTutor.h"
#include "ResetDiagram.h"
#include "tutors/engine/core/TutorNumbers.h"

namespace kivohardware::timers {

using tutors::Paste;

using tutors::LessonEngine;
using namespace platform::colours;
using namespace reset;

namespace {
// The largest ten-bit value, 1111111111 in binary.
constexpr int kFullCount = 1023;

// A model's event moves the sub-tutorial on only from the sub-step that waits for it.
void advanceFrom(LessonEngine& e, int waitingSubStep)
{
    // The clocks run beside the script, so a count may end while another sub-step is current;
    // SubStep is then left alone.
    if (e.state().SubStep == waitingSubStep) {
        ++e.state().SubStep;
    }
}
} // namespace

void IncrementOST(HardwareTutor& tutor, LessonEngine& e, int waitingSubStep)
{
    // Counting must start from -1: 32 steps of 32 give -1 + 1024 = 1023 exactly. From 0 the count
    // would go from 992 to 1024 and miss the equality test below.
    tutor.TimerCount += 32;
    e.font(10, Aqua);
    e.brush(Black);
    e.write(437, 110, tutors::DecToBinary(std::to_string(tutor.TimerCount), 10));
    label(e, 463, 132, std::to_string(tutor.TimerCount).c_str());
    if (tutor.TimerCount != kFullCount) {
        return;
    }
    e.PasteNewPicture("runbox", 275, 225, Paste::Copy);
    e.cue();
    statusBits(e, "11", Aqua);
    // Works only if the wire was turned aqua when counting began, by the ramp or by IncrementPWRT.
    recolour(e, OstWire, Aqua, Olive);
    advanceFrom(e, waitingSubStep);
    e.DrawTextBox();
    e.setDelay(20);
    tutor.OstCounting = false;
}

void IncrementPWRT(HardwareTutor& tutor, LessonEngine& e, int waitingSubStep)
{
    // Steps of 45 from -1 do not land on 1023: the 22nd gives 989 and the 23rd would give 1034, so
    // the cap makes the test below succeed.
    tutor.TimerCount = std::min(tutor.TimerCount + 45, kFullCount);
    e.font(10, Aqua);
    e.brush(Black);
    e.write(437, 268, tutors::DecToBinary(std::to_string(tutor.TimerCount), 10));
    // Scales the count to 72 ms in whole numbers: the first count, 44, gives 3168 / 1023 = 3, and
    // 1023 gives 72.
    label(e, 463, 290, (std::to_string(tutor.TimerCount * 72 / kFullCount) + "mS").c_str());
    if (tutor.TimerCount != kFullCount) {
        return;
    }
    e.cue();
    recolour(e, OstWire, Olive, Aqua);
    recolour(e, PwrtWire, Aqua, Olive);
    advanceFrom(e, waitingSubStep);
    e.state().LoopCount = 0;
    // The OST takes over the shared count from -1, with its clock divider restarted, so its first
    // step comes on the fourth tick from here.
    tutor.TimerCount = -1;
    tutor.ClockPhase = 0;
    tutor.TickDivider = 0;
    e.DrawTextBox();
    e.WriteText(3, 0, "Now the OST will begin to count the cycles from the oscillator on the OSC1 pin.");
    tutor.PwrtCounting = false;
    tutor.OstCounting = true;
}

void oscillatorTick(HardwareTutor& tutor, LessonEngine& e, int waitingSubStep)
{
    // The divider stands still while the oscillator is off. Otherwise every fourth tick flips the
    // clock, and both flips count, so a full OST count takes 32 * 4 = 128 ticks.
    if (!tutor.OscillatorOn || ++tutor.TickDivider < 4) {
        return;
    }
    tutor.TickDivider = 0;
    tutor.ClockPhase = 1 - tutor.ClockPhase;
    if (tutor.ClockPhase == 0) {
        e.PasteNewPicture("ext", 564, 107, Paste::Copy);
        recolour(e, Osc1ClockWire, Red, Olive);
    } else {
        e.PasteNewPicture("ext2", 564, 108, Paste::Copy);
        recolour(e, Osc1ClockWire, Olive, Red);
    }
    if (tutor.OstCounting) {
        IncrementOST(tutor, e, waitingSubStep);
    }
}

void pwrtTick(HardwareTutor& tutor, LessonEngine& e, int waitingSubStep)
{
    // Every sixth tick flips this clock, so the 23 steps of the PWRT span about 138 ticks.
    if (!tutor.OscillatorOn || ++tutor.PwrtTickCount < 6) {
        return;
    }
    tutor.PwrtTickCount = 0;
    tutor.PwrtClockPhase = 1 - tutor.PwrtClockPhase;
    if (tutor.PwrtClockPhase == 0) {
        e.PasteNewPicture("pwrta", 461, 196, Paste::Copy);
        e.canvas().floodFillSurface(476, 258, Red, Olive);
    } else {
        e.PasteNewPicture("pwrtb", 461, 196, Paste::Copy);
        e.canvas().floodFillSurface(476, 258, Olive, Red);
    }
    if (tutor.PwrtCounting) {
        IncrementPWRT(tutor, e, waitingSubStep);
    }
}

void showCrystal(LessonEngine& e)
{
    label(e, 575, 132, "OSC1");
    e.fillRect(569, 111, 611, 133, Black);
    e.PasteNewPicture("ext", 564, 107, Paste::Copy);
}

void powerOff(HardwareTutor& tutor, LessonEngine& e)
{
    // A fresh meter picture removes the needle that the ramp left at its last position.
    e.PasteNewPicture("meter", 117, 290, Paste::Copy);
    recolour(e, MclrWire, Red, Olive);
    recolour(e, ResetInputWire, Red, Olive);
    recolour(e, VddWire, Red, Olive);
    recolour(e, VssWire, Lime, Olive);
    removeBattery(e);
    e.fillRect(28, 54, 69, 119, Black);
    e.fillRect(562, 104, 626, 159, Black);
    statusBits(e, "00", Teal);
    // Writing the final count again in black, at the label's size and place, erases it.
    e.font(8, Black);
    e.write(463, 132, "1023");
    tutor.OscillatorOn = false;
}

} // namespace kivohardware::timers
