/*
 * Draws a short PIC listing and the items beside it at fixed canvas positions. Two tables pair
 * each instruction with its row, the line functions turn a program address into a table index, and
 * the block functions loop over the line functions. No state is kept here, so a line changes
 * colour only when it is drawn again.
 */
#include "InterruptsDListing.h"

#include "InterruptCircuit.h"
#include "tutors/engine/core/TutorNumbers.h"

#include "tutors/engine/core/LessonEngine.h"

namespace kivohardware::irq::wakeListing {

using tutors::Paste;

using namespace platform::colours;
using tutors::LessonEngine;

namespace {

struct Line {
    int y;
    const char* text;
};

// Entries stand in address order from 0x10. A new one also needs the bound in mainLine and the
// loop in mainProgram changed.
constexpr Line kMain[] = {
    {285, "BCF INTCON,INTF"}, {300, "BSF INTCON,INTE"}, {315, "BSF INTCON,GIE"}, {330, "SLEEP"}, {345, "NOP"},
    {360, "GOTO LOOP"}};
constexpr Line kRoutine[] = {
    {115, "BCF INTCON,INTF"}, {130, "MOVLW b'10000000'"}, {145, "XORWF PORTB"}, {160, "RETFIE"}};

} // namespace

void mainLine(LessonEngine& e, int address, unsigned colour)
{
    // Address 0x13 gives index 3, SLEEP at y 330; addresses outside 0x10 to 0x15 draw nothing.
    const int index = address - 0x10;
    if (index < 0 || index > 5) {
        return;
    }
    if (address == 0x13) {
        text(e, 240, 330, "LOOP", colour);
    }
    text(e, 290, kMain[index].y, kMain[index].text, colour);
}

void mainProgram(LessonEngine& e, unsigned colour)
{
    for (int address = 0x10; address <= 0x15; ++address) {
        mainLine(e, address, colour);
    }
}

void routineLine(LessonEngine& e, int address, unsigned colour)
{
    const int index = address - 0x4;
    if (index >= 0 && index <= 3) {
        text(e, 290, kRoutine[index].y, kRoutine[index].text, colour);
    }
}

void routineLabel(LessonEngine& e, unsigned colour)
{
    text(e, 215, 115, "IRQCode", colour);
}

void routine(LessonEngine& e, unsigned colour)
{
    routineLabel(e, colour);
    for (int address = 0x4; address <= 0x7; ++address) {
        routineLine(e, address, colour);
    }
}

void programCounter(LessonEngine& e, int address, unsigned colour)
{
    // The address is handed over as decimal text: 0x15 goes to DecToHex as "21".
    text(e, 50, 360, "Program Counter = " + tutors::DecToHex(std::to_string(address)) + "h", colour);
}

void poppedProgramCounter(LessonEngine& e)
{
    text(e, 50, 360, "Program Counter = 0015h  ", Yellow);
}

void led(LessonEngine& e, bool lit)
{
    // The colours swap places with the state: Maroon then Red to light the LED, Red then Maroon to
    // darken it.
    e.canvas().floodFillSurface(81, 137, lit ? Maroon : Red, lit ? Red : Maroon);
}

void latency(LessonEngine& e, bool shown)
{
    text(e, 245, 254, "RB0/INT Latency Period", shown ? Aqua : Black);
}

void rb0Button(LessonEngine& e)
{
    e.PasteNewPicture("rb0", 2, 203, Paste::Copy);
}

} // namespace kivohardware::irq::wakeListing
