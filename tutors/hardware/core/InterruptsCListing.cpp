/*
 * Draws the program listing, program counter, stack, LED and TMR0 value of an interrupt lesson at
 * fixed canvas positions. Program lines are looked up by ROM address in tables, so a caller
 * highlights an instruction by drawing the same address again in another colour. The screen state
 * is not tracked here: the caller must know which stack entry the arrow points at and whether the
 * LED is lit. Only the TMR0 count is kept, in the InterruptModels passed in.
 */
#include "InterruptsCListing.h"

#include "InterruptCircuit.h"
#include "tutors/engine/core/TutorNumbers.h"

#include "tutors/engine/core/LessonEngine.h"

namespace kivohardware::irq::listing {

using tutors::Direction;
using tutors::Paste;
using tutors::Show;

using namespace platform::colours;
using tutors::LessonEngine;

namespace {

struct Line {
    int y;
    const char* text;
};

// Indexed by address minus 0x10, so the entries must stay in ROM order. A tenth line would also
// need the bound in mainLine and the loop in mainProgram raised.
constexpr Line kMain[] = {{245, "BSF STATUS,RP0"},
                          {260, "BCF OPTIONReg,T0CS"},
                          {275, "BCF STATUS,RP0"},
                          {290, "BCF INTCON,T0IF"},
                          {305, "BSF INTCON,T0IE"},
                          {320, "BSF INTCON,GIE"},
                          {335, "NOP"},
                          {350, "NOP"},
                          {365, "GOTO LOOP"}};

constexpr Line kRoutine[] = {
    {175, "MOVWF W_Temp"},      {190, "SWAPF STATUS, W"}, {205, "MOVWF S_Temp"},   {220, "BCF INTCON,T0IF"},
    {235, "MOVLW b'10000000'"}, {250, "XORWF PORTB"},     {265, "SWAPF S_Temp,W"}, {280, "MOVWF STATUS"},
    {295, "SWAPF W_Temp,F"},    {310, "SWAPF W_Temp,W"},  {325, "RETFIE"}};

constexpr const char* kStackStart[] = {"01FFh", "0100h", "000Bh", "0012h", "0256h", "003Ah", "01D3h", "032Fh"};

} // namespace

void mainLine(LessonEngine& e, int address, unsigned colour)
{
    const int index = address - 0x10;
    if (index < 0 || index > 8) {
        return;
    }
    // The label belongs to the NOP at 0x16, index 6, whose y is also 335. Both are drawn in one
    // call so that they change colour together.
    if (address == 0x16) {
        text(e, 250, 335, "LOOP", colour);
    }
    text(e, 290, kMain[index].y, kMain[index].text, colour);
}

void mainProgram(LessonEngine& e, unsigned colour)
{
    for (int address = 0x10; address <= 0x18; ++address) {
        mainLine(e, address, colour);
    }
}

void routineLine(LessonEngine& e, int address, unsigned colour)
{
    // Tested first because -1 minus 0x100 is negative, and the range check below would silently
    // drop it like an address outside the routine.
    if (address == kIrqLabel) {
        text(e, 30, 175, "IRQCode", colour);
        return;
    }
    const int index = address - 0x100;
    if (index >= 0 && index <= 10) {
        text(e, 95, kRoutine[index].y, kRoutine[index].text, colour);
    }
}

void routine(LessonEngine& e, unsigned colour)
{
    routineLine(e, kIrqLabel, colour);
    for (int address = 0x100; address <= 0x10A; ++address) {
        routineLine(e, address, colour);
    }
}

void vector(LessonEngine& e, unsigned addressColour, unsigned gotoColour)
{
    text(e, 250, 205, "0004h", addressColour);
    text(e, 290, 205, "GOTO IRQCode", gotoColour);
}

void programCounter(LessonEngine& e, int address, unsigned colour)
{
    text(e, 250, 175, "Program Counter = " + tutors::DecToHex(std::to_string(address)) + "h  ", colour);
}

void stackEntry(LessonEngine& e, int entry, const std::string& value, unsigned colour)
{
    // The trailing space clears the end of a wider value written there before.
    text(e, 455, 260 + 15 * entry, std::to_string(entry) + "  " + value + " ", colour);
}

void stackTable(LessonEngine& e, unsigned captionColour)
{
    for (int entry = 0; entry < 8; ++entry) {
        stackEntry(e, entry, kStackStart[entry], White);
    }
    bits(e, 532, 316, "STACK", captionColour);
}

void pointer(LessonEngine& e, int from, int to)
{
    // A negative from means no arrow is drawn yet, so there is nothing to erase. Rows are 15
    // pixels apart: the arrow for entry 1 is at y 273, two above its text at 275.
    if (from >= 0) {
        e.Arrow(432, 258 + 15 * from, Show::Erase, Direction::Right);
    }
    e.Arrow(432, 258 + 15 * to, Show::Draw, Direction::Right);
}

void ledPictures(LessonEngine& e)
{
    e.PasteNewPicture("pic", 20, 66, Paste::Copy);
    e.PasteNewPicture("pbled", 64, 58, Paste::Copy);
    e.canvas().line(53, 122, 64, 122, Silver);
}

void led(LessonEngine& e, bool lit)
{
    e.canvas().floodFillSurface(72, 116, lit ? Maroon : Red, lit ? Red : Maroon);
}

void latency(LessonEngine& e, bool shown)
{
    text(e, 238, 144, "TMR0 Latency Period", shown ? Aqua : Black);
}

void showTmr0(LessonEngine& e, int value)
{
    bits(e, 129, 128, tutors::DecToBinary(std::to_string(value), 8), Aqua);
}

void tmr0Plus1(LessonEngine& e, InterruptModels& m)
{
    m.Tmr0Value = (m.Tmr0Value + 1) % 256;
    showTmr0(e, m.Tmr0Value);
}

} // namespace kivohardware::irq::listing
