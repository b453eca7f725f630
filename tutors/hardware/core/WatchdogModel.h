#pragma once

namespace tutors {
class LessonEngine;
}

namespace kivohardware::watchdog {

// The Watch Dog Timer lesson's model: a program counter stepping every 3 ticks, the watchdog's oscillator (the
// dog's eyes) with a half-period of 10 ticks, and its counter, whose overflow resets the program counter.
struct WatchdogModel {
    bool WdtRunning = false;
    int ProgramCounter = 0;
    int PcCountdown = 3;
    int WdtOscCountdown = 10;
    int WdtPhase = 0;
    int WdtCount = 0;
    bool PostscalerAssigned = false;
    bool WdtRunToOverflow = false;
};

// One tick of the model; its overflow and the count of 11 move the script only from the steps that wait.
void runModel(tutors::LessonEngine& e, WatchdogModel& m);

} // namespace kivohardware::watchdog
