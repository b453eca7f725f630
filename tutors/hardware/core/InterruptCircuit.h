#pragma once

#include "Tmr0Circuit.h"

#include <string>

namespace tutors {
class LessonEngine;
}

namespace kivohardware::irq {

using tmr0::Seed;

// The interrupt lessons' circuit: each source feeds its flag switch and its enable switch in series, the enable
// switches join on one bus, and the bus reaches the interrupt control block through GIE and the sleep control
// block through SLEEP. A switch stands for a bit, closed when it is 1; its closed lever touches both leads and its
// open one neither, so a flood fill runs through every closed switch and stops at the first open one.
struct SwitchPoint {
    int x;
    int y;
};

// The interrupt circuit (lessons A to C).
constexpr SwitchPoint kT0ifSwitch{255, 131};
constexpr SwitchPoint kT0ieSwitch{345, 131};
constexpr SwitchPoint kRbifSwitch{255, 199};
constexpr SwitchPoint kRbieSwitch{345, 199};
constexpr SwitchPoint kIntfSwitch{255, 284};
constexpr SwitchPoint kInteSwitch{345, 284};
constexpr SwitchPoint kEeifSwitch{255, 348};
constexpr SwitchPoint kEeieSwitch{345, 348};
constexpr SwitchPoint kGieSwitch{459, 240};
constexpr SwitchPoint kSleepSwitch{459, 199};
// The sleep-wake circuit (lesson D) keeps GIE and SLEEP where they are.
constexpr SwitchPoint kWakeIntfSwitch{255, 240};
constexpr SwitchPoint kWakeInteSwitch{345, 240};

// Rows of the four sources' wires.
constexpr int kTmr0Row = 137;
constexpr int kRbChangeRow = 205;
constexpr int kRb0Row = 290;
constexpr int kEepromRow = 354;

constexpr Seed sourceWire(int row)
{
    return {225, row};
}
constexpr Seed flagWire(int row)
{
    return {312, row};
}
constexpr Seed kBusWire{463, 246};
constexpr Seed kGieOutputWire{495, 247};
constexpr Seed kSleepOutputWire{500, 206};
constexpr Seed kSleepInputLead{464, 206};
// The sleep-wake circuit's own.
constexpr Seed kWakeSourceWire{233, 246};
constexpr Seed kWakeIntfOutputLead{281, 246};
constexpr Seed kWakeBusWire{423, 246};

// INTCON's digits at y 97, one per bit from GIE at x 472 down to RBIF at 528.
constexpr int kIntconY = 97;
constexpr int kGieX = 472;
constexpr int kEeieX = 480;
constexpr int kT0ieX = 488;
constexpr int kInteX = 496;
constexpr int kRbieX = 504;
constexpr int kT0ifX = 512;
constexpr int kIntfX = 520;
constexpr int kRbifX = 528;
// EECON1 or OPTION below it, at y 322.
constexpr int kLowerRegisterY = 322;
constexpr int kEeifX = 496;
constexpr int kIntedgX = 481;
constexpr int kT0csX = 489;

// The switch drawings: open (lever up, leads repainted olive) and closed (lever down on the leads).
void DrawASwitch(tutors::LessonEngine& e, int x, int y);
void CloseASwitch(tutors::LessonEngine& e, int x, int y);
void openSwitch(tutors::LessonEngine& e, SwitchPoint at);
void closeSwitch(tutors::LessonEngine& e, SwitchPoint at);

// Variant 0 titles "Interrupts - A", 1 "Interrupts - B", 2 and 3 "Interrupts - C"; variant 3 has only the TMR0
// source, its flag shown set, and OPTION in place of EECON1.
void DrawInterruptScreen(tutors::LessonEngine& e, int variant);
void DrawSleepInterruptScreen(tutors::LessonEngine& e);

// A register digit or digits (10 pt on black) and a text of the listings (8 pt on black).
void bits(tutors::LessonEngine& e, int x, int y, const std::string& digits, unsigned colour);
void intcon(tutors::LessonEngine& e, int x, const std::string& digits, unsigned colour);
void text(tutors::LessonEngine& e, int x, int y, const std::string& words, unsigned colour);

} // namespace kivohardware::irq
