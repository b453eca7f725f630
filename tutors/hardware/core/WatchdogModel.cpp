/*
 * Animates a watchdog timer beside a scripted lesson. While the model runs, each call first steps
 * the program counter and then the oscillator, whose every second half-period adds one to the
 * count. The count's two events, reaching 11 and overflowing, go to the lesson through advanceFrom
 * with the steps they may end. The address label is drawn last, so it shows a reset made in the
 * same call.
 */
#include "WatchdogModel.h"

#include "Tmr0Circuit.h"
#include "tutors/engine/core/TutorNumbers.h"

#include "tutors/engine/core/LessonEngine.h"

namespace kivohardware::watchdog {

using tutors::Paste;

using namespace platform::colours;
using tutors::LessonEngine;

namespace {

// The steps the counter's events end: a count of 11 ends the run of step 36 and the wait after it, an
// overflow the runs of steps 73 and 121.
constexpr int kCountWaits[] = {36, 37};
constexpr int kOverflowWaits[] = {73, 121};

void overflow(LessonEngine& e, WatchdogModel& m)
{
    m.WdtCount = 0;
    m.ProgramCounter = 0;
    // A full countdown, so that address 0 stands for three ticks before the first step.
    m.PcCountdown = 3;
    tmr0::digits(e, 532, 167, "01", Aqua);
    tmr0::paint(e, tmr0::kWdtDirectWire, Red);
    if (m.PostscalerAssigned) {
        tmr0::paint(e, tmr0::kPrescalerOutputWire, Red);
        tmr0::digits(e, 284, 320, "10000000", Aqua);
    } else {
        tmr0::paint(e, tmr0::kTimeOutWire, Red);
    }
    for (int step : kOverflowWaits) {
        e.advanceFrom(step);
    }
}

void halfPeriod(LessonEngine& e, WatchdogModel& m)
{
    m.WdtPhase ^= 1;
    if (m.WdtPhase == 0) {
        e.PasteNewPicture("dogc", 85, 290, Paste::Copy);
    } else {
        if (m.WdtCount != 255) {
            e.PasteNewPicture("dogd", 85, 290, Paste::Copy);
        }
        if (++m.WdtCount > 255) {
            overflow(e, m);
        }
        tmr0::digits(e, 70, 357, tutors::DecToBinary(std::to_string(m.WdtCount), 8), Aqua);
    }
    // The count stays 11 for two half-periods, so this test passes twice, 10 ticks apart; the
    // break keeps one pass from ending both waits.
    if (m.WdtCount == 11 && !m.WdtRunToOverflow) {
        for (int step : kCountWaits) {
            if (e.advanceFrom(step)) {
                break;
            }
        }
    }
}

} // namespace

void runModel(LessonEngine& e, WatchdogModel& m)
{
    if (!m.WdtRunning) {
        return;
    }
    if (--m.PcCountdown <= 0) {
        if (++m.ProgramCounter > 60) {
            m.ProgramCounter = 34;
        }
        m.PcCountdown = 3;
    }
    if (--m.WdtOscCountdown <= 0) {
        m.WdtOscCountdown = 10;
        halfPeriod(e, m);
    }
    tmr0::label(e, 210, 370, "Program Counter =  " + tutors::DecToHex(std::to_string(m.ProgramCounter)) + "h   ", Lime);
}

} // namespace kivohardware::watchdog
