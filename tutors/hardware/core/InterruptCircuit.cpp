/*
 * Paints the interrupt circuit on the lesson canvas and redraws single switches and register
 * digits on it. Nothing here remembers whether a switch is open or a wire lit: the pixels are the
 * state, and the lessons change it by redrawing a switch and then flood filling from a seed point.
 * A screen function therefore comes first, clearing the area and laying down pictures, olive wires
 * and open switches. Switches that start closed are closed after that.
 */
#include "InterruptCircuit.h"

#include "tutors/engine/core/LessonEngine.h"

#include <initializer_list>
#include <utility>

namespace kivohardware::irq {

using tutors::Paste;

using namespace platform::colours;
using tutors::LessonEngine;

namespace {

// The lever offsets depend on this width: a closed lever lies 3 above the leads and touches them,
// an open one lies 6 above and leaves a gap.
constexpr int kPen = 3;

// Olive is the unlit colour that the lessons' fills start from, so a wire in another colour would
// not light with the rest.
void wire(LessonEngine& e, int x1, int y1, int x2, int y2)
{
    e.canvas().line(x1, y1, x2, y2, Olive, kPen);
}

struct Labelled {
    SwitchPoint at;
    const char* name;
    int labelX;
    int labelY;
};

void labelledSwitch(LessonEngine& e, const Labelled& s)
{
    DrawASwitch(e, s.at.x, s.at.y);
    text(e, s.labelX, s.labelY, s.name, Yellow);
}

// A source's row: its wire to the flag switch, both switches open and the wires on to the bus at x 410.
void sourceRow(LessonEngine& e, int row, const Labelled& flag, const Labelled& enable)
{
    // The switches' leads lie 6 below their y, so a switch must sit at row - 6: T0IF at y 131 for
    // row 137. The pieces overlap by a pixel or two, as the wire ending at x 257 does with the
    // lead starting at 255, which leaves no gap to stop a fill.
    wire(e, 203, row, 257, row);
    labelledSwitch(e, flag);
    labelledSwitch(e, enable);
    wire(e, 282, row, 346, row);
    wire(e, 372, row, 410, row);
}

// GIE to the interrupt control block, and the SLEEP branch from the bus to the sleep control block.
void controlBlocks(LessonEngine& e)
{
    wire(e, 410, 246, 460, 246);
    labelledSwitch(e, {kGieSwitch, "GIE", 463, 222});
    wire(e, 484, 246, 520, 246);
    e.PasteNewPicture("irqcontrol", 520, 232, Paste::Copy);
    // The branch leaves the bus at x 438, before the GIE switch at 459, so a lit bus reaches the
    // SLEEP switch even while GIE is open.
    wire(e, 438, 246, 438, 205);
    wire(e, 438, 205, 460, 205);
    labelledSwitch(e, {kSleepSwitch, "SLEEP", 455, 181});
    wire(e, 484, 205, 520, 205);
    e.PasteNewPicture("slpcontrol", 520, 170, Paste::Copy);
    e.PasteNewPicture("intconb", 465, 75, Paste::Copy);
}

void title(LessonEngine& e, const char* words)
{
    e.fillRect(16, 56, 625, 387, Black);
    e.font(14, Fuchsia);
    e.brush(Black);
    e.write(250, 60, words);
}

} // namespace

void DrawASwitch(LessonEngine& e, int x, int y)
{
    platform::Raster& bg = e.canvas();
    // The closed lever is blacked out before the raised one is drawn. The leads turn olive even if
    // they were lit, so a caller that wants one lit has to fill it again.
    bg.line(x + 8, y + 3, x + 21, y + 3, Black, kPen);
    bg.line(x + 8, y, x + 21, y, Olive, kPen);
    bg.line(x, y + 6, x + 8, y + 6, Olive, kPen);
    bg.line(x + 21, y + 6, x + 29, y + 6, Olive, kPen);
}

void CloseASwitch(LessonEngine& e, int x, int y)
{
    platform::Raster& bg = e.canvas();
    // Only the lever is redrawn; the leads keep their colour. The lever starts olive, so the path
    // through it lights up with the next fill and not by closing alone.
    bg.line(x + 8, y, x + 21, y, Black, kPen);
    bg.line(x + 8, y + 3, x + 21, y + 3, Olive, kPen);
}

void openSwitch(LessonEngine& e, SwitchPoint at)
{
    DrawASwitch(e, at.x, at.y);
}

void closeSwitch(LessonEngine& e, SwitchPoint at)
{
    CloseASwitch(e, at.x, at.y);
}

void DrawInterruptScreen(LessonEngine& e, int variant)
{
    static const char* const kTitles[] = {"Interrupts - A", "Interrupts - B", "Interrupts - C", "Interrupts - C"};
    // A variant outside 0 to 3 falls back to the first title and, not being 3, draws all four
    // sources.
    title(e, kTitles[variant < 0 || variant > 3 ? 0 : variant]);
    const bool allSources = variant != 3;
    e.PasteNewPicture("tmrcontrol", 127, 65, Paste::Copy);
    e.PasteNewPicture("tmr0a", 120, 125, Paste::Copy);
    e.PasteNewPicture("pinyl", 100, 85, Paste::Copy);
    if (allSources) {
        e.PasteNewPicture("picirq", 20, 180, Paste::Copy);
        e.PasteNewPicture("rbchange", 114, 162, Paste::Copy);
        e.PasteNewPicture("pinaq", 100, 285, Paste::Copy);
        e.PasteNewPicture("rb0control", 135, 265, Paste::Copy);
        e.PasteNewPicture("eepcontrol", 135, 330, Paste::Copy);
    }
    wire(e, 112, 90, 125, 90);
    wire(e, 161, 116, 161, 123);
    sourceRow(e, kTmr0Row, {kT0ifSwitch, "T0IF", 257, 113}, {kT0ieSwitch, "T0IE", 346, 113});
    if (allSources) {
        wire(e, 112, 290, 133, 290);
        sourceRow(e, kRbChangeRow, {kRbifSwitch, "RBIF", 257, 181}, {kRbieSwitch, "RBIE", 345, 181});
        sourceRow(e, kRb0Row, {kIntfSwitch, "INTF", 257, 266}, {kInteSwitch, "INTE", 345, 266});
        sourceRow(e, kEepromRow, {kEeifSwitch, "EEIF", 257, 330}, {kEeieSwitch, "EEIE", 345, 330});
        wire(e, 410, 137, 410, 354);
    }
    controlBlocks(e);
    if (allSources) {
        e.PasteNewPicture("eecon1", 465, 300, Paste::Copy);
        e.PasteNewPicture("eeif", 498, 345, Paste::Copy);
        return;
    }
    // With a single source the bus need only run from its row down to y 246, where the control
    // blocks' wire joins.
    wire(e, 410, 137, 410, 246);
    closeSwitch(e, kT0ifSwitch);
    bits(e, kT0ifX, kIntconY, "1", Teal);
    e.PasteNewPicture("option", 465, 300, Paste::Copy);
    bits(e, 513, kLowerRegisterY, "000", Teal);
    e.PasteNewPicture("t0cs", 490, 345, Paste::Copy);
}

void DrawSleepInterruptScreen(LessonEngine& e)
{
    e.fillRect(16, 56, 625, 383, Black);
    e.font(14, Fuchsia);
    e.brush(Black);
    e.write(250, 60, "Interrupts - D");
    e.PasteNewPicture("pic", 27, 88, Paste::Copy);
    e.PasteNewPicture("pbled", 71, 80, Paste::Copy);
    e.PasteNewPicture("pinaq", 100, 241, Paste::Copy);
    e.PasteNewPicture("rb0control", 135, 221, Paste::Copy);
    e.canvas().line(59, 144, 72, 144, Silver);
    wire(e, 112, 246, 133, 246);
    wire(e, 203, 246, 257, 246);
    wire(e, 282, 246, 346, 246);
    wire(e, 372, 246, 410, 246);
    labelledSwitch(e, {kWakeIntfSwitch, "INTF", 257, 222});
    // labelledSwitch has just drawn it open, so closing comes after; the INTF digit is set to 1
    // below to agree.
    closeSwitch(e, kWakeIntfSwitch);
    labelledSwitch(e, {kWakeInteSwitch, "INTE", 345, 222});
    controlBlocks(e);
    bits(e, kIntfX, kIntconY, "1", Teal);
    e.fillRect(28, 142, 31, 148, Aqua);
    e.PasteNewPicture("option", 465, 300, Paste::Copy);
    e.PasteNewPicture("intedg", 482, 345, Paste::Copy);
}

void bits(LessonEngine& e, int x, int y, const std::string& digits, unsigned colour)
{
    tmr0::digits(e, x, y, digits, colour);
}

void intcon(LessonEngine& e, int x, const std::string& digits, unsigned colour)
{
    bits(e, x, kIntconY, digits, colour);
}

void text(LessonEngine& e, int x, int y, const std::string& words, unsigned colour)
{
    tmr0::label(e, x, y, words, colour);
}

} // namespace kivohardware::irq
