#pragma once

#include "platform/core/Colours.h"

#include <initializer_list>
#include <utility>

namespace tutors {
class LessonEngine;
}

namespace kivohardware {

class HardwareTutor;

// The reset block diagram of the Reset lesson and its sub-tutorials: the chip's reset parts as pictures, the
// wires between them (olive when idle, recoloured by flood fills from their seeds) and the register tables.
namespace reset {

struct Wire {
    std::initializer_list<std::pair<int, int>> points;
    std::initializer_list<std::pair<int, int>> seeds;
};

extern const Wire MclrWire;
extern const Wire ResetInputWire;
extern const Wire WatchdogWire;
extern const Wire VddWire;
extern const Wire VssWire;
extern const Wire PorWire;
extern const Wire Osc1ClockWire;
extern const Wire OstWire;
extern const Wire PwrtWire;
extern const Wire StatusWire;

void draw(tutors::LessonEngine& e, const Wire& wire, platform::Rgb colour);
// Recolours the wire from each of its seeds, where it has the colour `from`.
void recolour(tutors::LessonEngine& e, const Wire& wire, platform::Rgb from, platform::Rgb to);
void label(tutors::LessonEngine& e, int x, int y, const char* text);
// The STATUS bits TO and PD as two digits at 306, 340 (or one digit at its own column).
void statusBits(tutors::LessonEngine& e, const char* digits, platform::Rgb colour, int x = 306);

void DrawStatusRegister(tutors::LessonEngine& e, bool tick, bool labels);
void DrawMCLR(tutors::LessonEngine& e, int variant, bool tick);
void DrawMeter(tutors::LessonEngine& e, int boxVariant, bool tick);
void DrawOST(tutors::LessonEngine& e, bool tick);
void DrawPWRT(tutors::LessonEngine& e, bool tick);
void DrawWDT(tutors::LessonEngine& e, bool tick, bool wire);
// The whole menu screen; sets `LessonStep` to 102.
void DrawResetScreen(tutors::LessonEngine& e);
// The register tables after a reset, with the OK button that moves the sub-tutorial on.
void DrawTextForMCLR_WDTNormalReset(HardwareTutor& tutor, tutors::LessonEngine& e, int kind);
void DrawTextForNormalReset(HardwareTutor& tutor, tutors::LessonEngine& e);

void DrawMeterLine(tutors::LessonEngine& e, int x1, int y1, int x2, int y2);
// One tick of the power-up ramp (kind 0 OST, 1 POR, 2 PWRT, 3 Watch Dog Timer); advances `SubStep` after 151.
void MovingMeterLine(HardwareTutor& tutor, tutors::LessonEngine& e, int kind);

// Power on in the sub-tutorials: the battery, the MCLR and Vdd wires high and Vss at ground.
void powerOn(tutors::LessonEngine& e);
// Power off: the battery's whole picture blanked, and the Vdd and Vss labels it covered written again.
void removeBattery(tutors::LessonEngine& e);

} // namespace reset
} // namespace kivohardware
