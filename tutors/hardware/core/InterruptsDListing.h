#pragma once

namespace tutors {
class LessonEngine;
}

// What Interrupts - D shows of its program: the main program at 0010h to 0015h that sleeps in a loop, the routine
// at the vector 0004h itself, the program counter and the LED on RB7.
namespace kivohardware::irq::wakeListing {

// A main program line by its address (0x10 to 0x15); 0x13 is "LOOP" with its "SLEEP".
void mainLine(tutors::LessonEngine& e, int address, unsigned colour);
void mainProgram(tutors::LessonEngine& e, unsigned colour);
// The routine's line by its address (0x4 to 0x7); its label is apart, since the lesson lights it first.
void routineLine(tutors::LessonEngine& e, int address, unsigned colour);
void routineLabel(tutors::LessonEngine& e, unsigned colour);
void routine(tutors::LessonEngine& e, unsigned colour);
void programCounter(tutors::LessonEngine& e, int address, unsigned colour);
// After RETFIE's pop the line carries two blanks more.
void poppedProgramCounter(tutors::LessonEngine& e);
void led(tutors::LessonEngine& e, bool lit);
void latency(tutors::LessonEngine& e, bool shown);
// The drawn RB0 push button on its pull-up.
void rb0Button(tutors::LessonEngine& e);

} // namespace kivohardware::irq::wakeListing
