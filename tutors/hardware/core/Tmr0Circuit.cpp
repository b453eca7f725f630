/*
 * Paints the timer 0 block diagram onto the lesson's canvas and gives lessons small helpers for
 * changing it afterwards. A full draw pastes the component pictures and switches, lays olive wires
 * over them, then adds captions. Later calls work on pixels alone: no object remembers a switch
 * position or a wire colour, so the helpers read or overwrite what is on the canvas. Changing a
 * switch redraws its lever in olive, so switches have to move before the wires they join are
 * coloured.
 */
#include "Tmr0Circuit.h"

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/LessonKit.h"

#include <initializer_list>
#include <utility>

namespace kivohardware::tmr0 {

using tutors::Paste;

using namespace platform::colours;
using tutors::LessonEngine;

// Each ratio is 2 to the power of PS plus 1, and the taps pattern is that number in binary: PS 001
// gives 1:4 and 00000100. 1:256 needs a ninth bit, so its eight digits are zero.
const Ratio kTmr0Ratios[8] = {
    {"111", "1:256  ", "00000000"}, {"110", "1:128 ", "10000000"},  {"101", "1:64   ", "01000000"},
    {"100", "1:32   ", "00100000"}, {"011", "1:16   ", "00010000"}, {"010", "1:8    ", "00001000"},
    {"001", "1:4    ", "00000100"}, {"000", "1:2    ", "00000010"},
};

namespace {

constexpr int kWirePen = 3;

void polyline(LessonEngine& e, std::initializer_list<std::pair<int, int>> points)
{
    // Null only until the first point is seen, so n points give n - 1 segments and a single point
    // draws nothing. It points into the list's own storage, which lives through the call.
    const std::pair<int, int>* previous = nullptr;
    for (const auto& point : points) {
        if (previous) {
            e.canvas().line(previous->first, previous->second, point.first, point.second, Olive, kWirePen);
        }
        previous = &point;
    }
}

void psaLabels(LessonEngine& e)
{
    label(e, 348, 191, "PSA", Yellow);
    label(e, 409, 365, "PSA", Yellow);
    label(e, 208, 313, "PSA", Yellow);
}

void optionLeaders(LessonEngine& e)
{
    psLeaders(e);
    optionLeader(e, 534, 177, "PSA");
    optionLeader(e, 526, 192, "T0SE");
    optionLeader(e, 518, 207, "TOCS");
}

void layoutBRegisters(LessonEngine& e)
{
    e.PasteNewPicture("option", 500, 65, Paste::Copy);
    e.canvas().line(544, 110, 544, 117, Lime);
    e.canvas().line(544, 117, 535, 117, Lime);
    label(e, 507, 112, "PSA", Lime);
    e.PasteNewPicture("PSAS", 552, 109, Paste::Copy);
    e.PasteNewPicture("status", 500, 144, Paste::Copy);
    e.canvas().line(543, 189, 543, 198, Yellow);
    e.canvas().line(543, 198, 553, 198, Yellow);
    e.canvas().line(535, 189, 535, 198, Yellow);
    e.canvas().line(535, 198, 525, 198, Yellow);
    label(e, 558, 193, "PD", Yellow);
    label(e, 504, 193, "TO", Yellow);
}

} // namespace

void setSwitch(LessonEngine& e, int x, int y, bool upper)
{
    // The picture covers the old lever before the new one is drawn. For the switch at 340, 148 the
    // upper lever starts at y 153 and the lower at y 181, the heights of the wires that arrive
    // there; both end at y 167, where the output wire leaves.
    e.PasteNewPicture(upper ? "swc" : "swd", x, y, Paste::Copy);
    e.canvas().line(x, y + (upper ? 5 : 33), x + 39, y + 19, Olive, kWirePen);
}

void setT0cs(LessonEngine& e, bool external)
{
    // Inverted because the upper input, y 139, is the branch from the top clock wire, and the
    // lower, y 167, comes from the edge selector.
    setSwitch(e, 230, 134, !external);
}

void setPsa(LessonEngine& e, bool toWatchdog)
{
    // The three have to move together, since the prescaler's input and output change owner at
    // once. The middle one is inverted: its lower input, y 303, comes from the watchdog and its
    // upper, y 275, from the T0CS switch.
    setSwitch(e, 340, 148, toWatchdog);
    setSwitch(e, 200, 270, !toWatchdog);
    setSwitch(e, 400, 322, toWatchdog);
}

void drawOsc1Wire(LessonEngine& e)
{
    polyline(e, {{82, 102}, {98, 102}});
}

void drawWires(LessonEngine& e)
{
    polyline(e, {{97, 167}, {138, 167}});
    polyline(e, {{191, 167}, {228, 167}});
    polyline(e, {{270, 153}, {339, 153}});
    polyline(e, {{371, 167}, {418, 167}});
    polyline(e, {{449, 199}, {449, 250}, {478, 250}});
    polyline(e, {{520, 263}, {520, 273}});
    polyline(e, {{142, 303}, {205, 303}});
    polyline(e, {{233, 289}, {273, 289}});
    polyline(e, {{358, 327}, {403, 327}});
    polyline(e, {{171, 303}, {171, 355}, {403, 355}});
    polyline(e, {{343, 181}, {319, 181}, {319, 235}, {379, 235}, {379, 327}});
    polyline(e, {{289, 154}, {289, 235}, {171, 235}, {171, 275}, {205, 275}});
    polyline(e, {{429, 341}, {460, 341}});
    polyline(e, {{160, 103}, {449, 103}, {449, 136}});
    polyline(e, {{209, 104}, {209, 139}, {236, 139}});
    drawOsc1Wire(e);
}

void fill(LessonEngine& e, Seed seed, unsigned from, unsigned to)
{
    e.canvas().floodFillSurface(seed.x, seed.y, from, to);
}

void paint(LessonEngine& e, Seed seed, unsigned colour)
{
    // Reading the pixel spares callers from tracking colours, but the seed must lie on the wire:
    // the fill starts from whatever is there.
    const unsigned now = e.canvas().pixel(seed.x, seed.y);
    if (now != colour) {
        fill(e, seed, now, colour);
    }
}

void label(LessonEngine& e, int x, int y, const std::string& text, unsigned colour)
{
    tutors::kit::text(e, x, y, text, colour, 8);
}

void digits(LessonEngine& e, int x, int y, const std::string& text, unsigned colour)
{
    tutors::kit::text(e, x, y, text, colour);
}

void taps(LessonEngine& e, const std::string& pattern, unsigned colour)
{
    digits(e, 284, 282, pattern, colour);
}

void ratio(LessonEngine& e, const std::string& text)
{
    label(e, 298, 261, text, Aqua);
}

void prescalerHeading(LessonEngine& e, bool toWatchdog)
{
    if (toWatchdog) {
        label(e, 274, 246, "POSTSCALER ", Yellow);
    } else {
        // The headings start 5 pixels apart, so the longer one is first redrawn in black to remove
        // it.
        label(e, 274, 246, "POSTSCALER ", Black);
        label(e, 279, 246, "PRESCALER  ", Yellow);
    }
}

void optionLeader(LessonEngine& e, int column, int endY, const char* name)
{
    e.canvas().line(column, 125, column, endY, Lime);
    e.canvas().line(column, endY, 580, endY, Lime);
    label(e, 582, endY - 5, name, Lime);
}

void psLeaders(LessonEngine& e)
{
    optionLeader(e, 558, 132, "PS0");
    optionLeader(e, 550, 147, "PS1");
    optionLeader(e, 542, 162, "PS2");
}

// The reset state, OPTION = 11111111: external clock on the high-to-low edge, the prescaler with the watchdog.
void DrawTMR0Circuit(LessonEngine& e, Layout layout)
{
    const bool a = layout == Layout::A;
    e.PasteNewPicture("pictmr0", 10, 130, Paste::Copy);
    e.PasteNewPicture("pinyl", 85, 162, Paste::Copy);
    e.PasteNewPicture("pinaq", 70, 97, Paste::Copy);
    e.PasteNewPicture("fosc", 100, 93, Paste::Copy);
    e.PasteNewPicture("tmrhl", 140, 143, Paste::Copy);
    setT0cs(e, true);
    setPsa(e, true);
    e.PasteNewPicture("sink", 420, 138, Paste::Copy);
    e.PasteNewPicture("tmr0a", 480, 240, Paste::Copy);
    e.PasteNewPicture("irq", 470, 275, Paste::Copy);
    e.PasteNewPicture("wdtb", 60, a ? 232 : 262, Paste::Copy);
    e.PasteNewPicture("prescaler", 275, 279, Paste::Copy);
    e.PasteNewPicture("wdtto", 460, 332, Paste::Copy);
    if (a) {
        e.PasteNewPicture("option", 490, 80, Paste::Copy);
        optionLeaders(e);
    }
    drawWires(e);
    if (!a) {
        layoutBRegisters(e);
    }
    label(e, 61, 73, "OSC1", Yellow);
    label(e, 150, 198, "T0SE", Yellow);
    label(e, 234, 178, "T0CS", Yellow);
    psaLabels(e);
    label(e, 503, 222, "TMR0", Yellow);
    label(e, 410, 203, "SYNC", Yellow);
    label(e, 78, 143, "RA4", Yellow);
    label(e, 274, 246, "POSTSCALER", Yellow);
    label(e, 24, a ? 266 : 297, "WDT", Yellow);
    label(e, 429, 278, "INTCON", Yellow);
    // PS 111 means 1:128 while the prescaler is with the watchdog; the same bits mean 1:256 for
    // TMR0.
    ratio(e, "1:128 ");
}

} // namespace kivohardware::tmr0
