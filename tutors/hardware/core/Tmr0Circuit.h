#pragma once

#include <string>

namespace tutors {
class LessonEngine;
}

namespace kivohardware::tmr0 {

// The timer 0 block diagram: chip, clock sources, edge selector, the four switches the OPTION bits set, SYNC,
// TMR0, INTCON, the watchdog and the prescaler it shares with TMR0. Lessons colour its paths by flood fill:
// the switch levers are drawn in the wire colour, so one seed colours everything a switch joins to it.
enum class Layout { A, B };

// Seeds of the named wires.
struct Seed {
    int x;
    int y;
};
constexpr Seed kOsc1Wire{90, 102};
constexpr Seed kFoscWire{267, 103};
constexpr Seed kRa4Wire{124, 167};
constexpr Seed kEdgeWire{214, 168};
constexpr Seed kTmr0InputWire{459, 250};
constexpr Seed kOverflowWire{520, 267};
constexpr Seed kPrescalerInputWire{253, 289};
constexpr Seed kPrescalerOutputWire{350, 236};
constexpr Seed kWdtDirectWire{249, 356};
constexpr Seed kWdtOutputWire{190, 303};
constexpr Seed kTimeOutWire{448, 342};

// OPTION's bit columns in layout A, at y 102.
constexpr int kBitsY = 102;
constexpr int kT0csX = 514;
constexpr int kT0seX = 522;
constexpr int kPsaX = 530;
constexpr int kPsX = 538;

struct Ratio {
    const char* ps;
    const char* text;
    const char* taps;
};
// TMR0's prescaler ratios from PS2..PS0 = 111 down to 000.
extern const Ratio kTmr0Ratios[8];

// A switch joining its upper input (`upper`, "swc") or its lower one ("swd") to its output.
void setSwitch(tutors::LessonEngine& e, int x, int y, bool upper);
// T0CS 1: the T0CS switch takes RA4 through the edge selector.
void setT0cs(tutors::LessonEngine& e, bool external);
// PSA 1 gives the prescaler to the watchdog; PSA 0 to TMR0.
void setPsa(tutors::LessonEngine& e, bool toWatchdog);
void drawWires(tutors::LessonEngine& e);
void drawOsc1Wire(tutors::LessonEngine& e);
// Recolours the wire at `seed` from `from` to `to`.
void fill(tutors::LessonEngine& e, Seed seed, unsigned from, unsigned to);
// Paints the wire at `seed` whatever colour it has now.
void paint(tutors::LessonEngine& e, Seed seed, unsigned colour);
void label(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour);
void digits(tutors::LessonEngine& e, int x, int y, const std::string& text, unsigned colour);
void taps(tutors::LessonEngine& e, const std::string& pattern, unsigned colour);
void ratio(tutors::LessonEngine& e, const std::string& text);
// The prescaler's heading: "PRESCALER" when it belongs to TMR0, "POSTSCALER" when to the watchdog.
void prescalerHeading(tutors::LessonEngine& e, bool toWatchdog);
// The lime leader from an OPTION bit column down to its label at x 582 (layout A).
void optionLeader(tutors::LessonEngine& e, int column, int endY, const char* name);
void psLeaders(tutors::LessonEngine& e);

void DrawTMR0Circuit(tutors::LessonEngine& e, Layout layout);

} // namespace kivohardware::tmr0
