#pragma once

#include "InterruptModels.h"

#include <string>

namespace tutors {
class LessonEngine;
}

// What Interrupts - C shows of the program it follows: the main program at 0010h to 0018h, the interrupt routine
// at 0100h, the vector, the program counter, the stack and the LED on RB7.
namespace kivohardware::irq::listing {

// A main program line by its address (0x10 to 0x18); 0x16 is "LOOP" with its "NOP".
void mainLine(tutors::LessonEngine& e, int address, unsigned colour);
void mainProgram(tutors::LessonEngine& e, unsigned colour);
// A line of the interrupt routine by its address (0x100 to 0x10A), or the "IRQCode" label for -1.
constexpr int kIrqLabel = -1;
void routineLine(tutors::LessonEngine& e, int address, unsigned colour);
void routine(tutors::LessonEngine& e, unsigned colour);
void vector(tutors::LessonEngine& e, unsigned addressColour, unsigned gotoColour);
void programCounter(tutors::LessonEngine& e, int address, unsigned colour);
void stackTable(tutors::LessonEngine& e, unsigned captionColour);
void stackEntry(tutors::LessonEngine& e, int entry, const std::string& text, unsigned colour);
void pointer(tutors::LessonEngine& e, int from, int to);
void ledPictures(tutors::LessonEngine& e);
void led(tutors::LessonEngine& e, bool lit);
void latency(tutors::LessonEngine& e, bool shown);
// TMR0 + 1: the value counted on (255 wraps to 0) and shown.
void tmr0Plus1(tutors::LessonEngine& e, InterruptModels& m);
void showTmr0(tutors::LessonEngine& e, int value);

} // namespace kivohardware::irq::listing
