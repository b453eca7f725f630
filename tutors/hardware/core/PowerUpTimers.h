#pragma once

namespace tutors {
class LessonEngine;
}

namespace kivohardware {

class HardwareTutor;

// The clock models of the OST and PWRT sub-tutorials: the crystal on OSC1 that clocks the Oscillator Start-up
// Timer and the Power-up Timer's own oscillator, run at the start of each of their ticks.
namespace timers {

void oscillatorTick(HardwareTutor& tutor, tutors::LessonEngine& e, int waitingSubStep);
void pwrtTick(HardwareTutor& tutor, tutors::LessonEngine& e, int waitingSubStep);
void IncrementOST(HardwareTutor& tutor, tutors::LessonEngine& e, int waitingSubStep);
void IncrementPWRT(HardwareTutor& tutor, tutors::LessonEngine& e, int waitingSubStep);
// The crystal drawn on OSC1 with its label moved below it.
void showCrystal(tutors::LessonEngine& e);
// Power off after the timers: the wires back to olive, the battery and crystal gone, the counts erased.
void powerOff(HardwareTutor& tutor, tutors::LessonEngine& e);

} // namespace timers
} // namespace kivohardware
