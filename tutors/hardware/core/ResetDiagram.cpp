/*
 * Draws the reset block diagram, animates the power-up ramp and shows the register tables. The
 * Draw functions paste pictures, then write labels and draw wires over them. A wire's state is its
 * colour on the canvas: draw lays it down, and recolour later floods it from one known colour to
 * another, so each change depends on the one before. MovingMeterLine is called once a tick, with
 * its position kept in LoopCount, and it sets the tutor flags that start the timer models. The
 * tables hand control to StopButton, whose press moves the script on.
 */
#include "ResetDiagram.h"

#include "HardwareTutor.h"

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware::reset {

using tutors::Paste;

using tutors::LessonEngine;
using namespace platform::colours;

// Points are the corners of the line and seeds are where flood fills start. The seed at 58 lies
// left of the line's start at 82, on the far side of the pin picture, which the fill from 105 need
// not reach. The lists refer to arrays that live as long as these namespace-scope objects.
const Wire MclrWire{{{82, 117}, {130, 117}}, {{58, 117}, {105, 117}}};
const Wire ResetInputWire{{{169, 117}, {242, 117}, {242, 240}, {273, 240}}, {{213, 117}}};
const Wire WatchdogWire{{{193, 203}, {215, 203}, {215, 265}, {273, 265}}, {{230, 265}}};
// The seed is one pixel below the line's centre at 273, still within its width of 3.
const Wire VddWire{{{82, 273}, {149, 273}, {149, 288}}, {{119, 274}}};
const Wire VssWire{{{82, 354}, {149, 354}, {149, 339}}, {{119, 355}}};
const Wire PorWire{{{183, 313}, {242, 313}, {242, 291}, {273, 291}}, {{205, 313}}};
const Wire Osc1ClockWire{{{525, 117}, {548, 117}}, {{535, 117}}};
const Wire OstWire{{{358, 240}, {389, 240}, {389, 117}, {428, 117}}, {{376, 240}}};
const Wire PwrtWire{{{358, 265}, {409, 265}, {409, 211}, {434, 211}}, {{392, 265}}};
// Without seeds, recolour has no effect on this wire; it can only be drawn again.
const Wire StatusWire{{{354, 347}, {391, 347}, {391, 291}, {358, 291}}, {}};

void draw(LessonEngine& e, const Wire& wire, platform::Rgb colour)
{
    // Joins neighbouring points, so four points give three lines. The list must hold at least one
    // point, since the loop starts from the one after the first.
    const auto* previous = wire.points.begin();
    for (const auto* point = previous + 1; point != wire.points.end(); ++point) {
        e.canvas().line(previous->first, previous->second, point->first, point->second, colour, 3);
        previous = point;
    }
}

void recolour(LessonEngine& e, const Wire& wire, platform::Rgb from, platform::Rgb to)
{
    // One seed is enough for an unbroken line, because the fill follows its corners. If `from` is
    // not the wire's present colour, the wire stays as it is.
    for (const auto& [x, y] : wire.seeds) {
        e.canvas().floodFillSurface(x, y, from, to);
    }
}

void label(LessonEngine& e, int x, int y, const char* text)
{
    tutors::kit::text(e, x, y, text, Yellow, 8);
}

void statusBits(LessonEngine& e, const char* digits, platform::Rgb colour, int x)
{
    tutors::kit::text(e, x, 340, digits, colour);
}

namespace {

void paste(LessonEngine& e, const char* name, int x, int y)
{
    e.PasteNewPicture(name, x, y, Paste::Copy);
}

void tickIf(LessonEngine& e, bool tick)
{
    // Screens made of several parts pass false, so that the parts do not each give a cue.
    if (tick) {
        e.cue();
    }
}

void statusLeaders(LessonEngine& e, platform::Rgb colour, int pen)
{
    platform::Raster& bg = e.canvas();
    bg.line(309, 362, 309, 371, colour, pen);
    bg.line(309, 371, 299, 371, colour, pen);
    bg.line(317, 362, 317, 371, colour, pen);
    bg.line(317, 371, 327, 371, colour, pen);
}

} // namespace

void DrawStatusRegister(LessonEngine& e, bool tick, bool labels)
{
    paste(e, "status", 274, 317);
    // The cue comes after the picture but before the wire and labels, as in the other Draw
    // functions.
    tickIf(e, tick);
    draw(e, StatusWire, Olive);
    if (labels) {
        statusLeaders(e, Yellow, 1);
        label(e, 332, 366, "PD");
        label(e, 278, 366, "TO");
    }
}

void DrawMCLR(LessonEngine& e, int variant, bool tick)
{
    // Variant 0 shows the reset input with the run box and red wires, and variant 1 the 5 volt
    // connection with olive wires. Any other value, such as the 2 used by DrawResetScreen, adds
    // just the pin, the Schmitt trigger, the label and olive wires.
    if (variant == 0) {
        paste(e, "mclrres", 33, 57);
        paste(e, "runbox", 275, 225);
    } else if (variant == 1) {
        paste(e, "mclr5v", 33, 57);
    }
    if (variant == 0 || variant == 1) {
        paste(e, "picrst", 300, 100);
    }
    paste(e, "pinyl", 70, 112);
    paste(e, "schmitt", 132, 108);
    tickIf(e, tick);
    label(e, 107, 85, "External Reset");
    const platform::Rgb colour = variant == 0 ? Red : Olive;
    draw(e, MclrWire, colour);
    draw(e, ResetInputWire, colour);
}

void DrawMeter(LessonEngine& e, int boxVariant, bool tick)
{
    paste(e, "picrst", 300, 100);
    if (boxVariant == 0) {
        paste(e, "resetbox", 275, 225);
    } else if (boxVariant == 1) {
        paste(e, "clearbox", 275, 225);
    }
    paste(e, "pinrd", 70, 268);
    paste(e, "pingn", 70, 350);
    paste(e, "meter", 117, 290);
    tickIf(e, tick);
    label(e, 25, 277, "Vdd");
    label(e, 25, 357, "Vss");
    label(e, 102, 366, "Power On Reset");
    draw(e, VddWire, Olive);
    draw(e, VssWire, Olive);
    // With variant 1 the caller draws PorWire when its lesson reaches it.
    if (boxVariant == 0) {
        draw(e, PorWire, Olive);
    }
}

void DrawOST(LessonEngine& e, bool tick)
{
    paste(e, "pinaq", 550, 112);
    paste(e, "ost", 430, 107);
    paste(e, "picrst", 300, 100);
    // Replaces whatever box was showing, so a chip shown as running goes back to clear.
    paste(e, "clearbox", 275, 225);
    tickIf(e, tick);
    label(e, 575, 119, "OSC1");
    label(e, 408, 85, "Oscillator Start Up Timer");
    draw(e, Osc1ClockWire, Olive);
    draw(e, OstWire, Olive);
}

void DrawPWRT(LessonEngine& e, bool tick)
{
    paste(e, "pwrt", 430, 170);
    tickIf(e, tick);
    // The timer's output wire is left to the caller, as its route differs between the menu screen
    // and the PWRT lesson.
    label(e, 432, 150, "Power Up Timer");
}

void DrawWDT(LessonEngine& e, bool tick, bool wire)
{
    paste(e, "wdt", 110, 143);
    paste(e, "picrst", 300, 100);
    paste(e, "clearbox", 275, 225);
    tickIf(e, tick);
    label(e, 5, 166, "Watch Dog Timer");
    if (wire) {
        draw(e, WatchdogWire, Olive);
    }
}

void DrawResetScreen(LessonEngine& e)
{
    e.DrawTextBox();
    paste(e, "wdt", 110, 143);
    paste(e, "wdte", 10, 200);
    paste(e, "pwrt", 430, 170);
    paste(e, "picrst", 300, 100);
    paste(e, "pinaq", 550, 112);
    paste(e, "ost", 430, 107);
    paste(e, "pinyl", 70, 112);
    paste(e, "schmitt", 132, 108);
    paste(e, "clearbox", 275, 225);
    paste(e, "status", 274, 317);
    paste(e, "fuse", 425, 315);
    DrawStatusRegister(e, false, true);
    DrawMCLR(e, 2, false);
    // Variant 0 puts the reset box over the clear box pasted above and also draws PorWire.
    DrawMeter(e, 0, false);
    label(e, 5, 166, "Watch Dog Timer");
    label(e, 575, 119, "OSC1");
    label(e, 408, 85, "Oscillator Start Up Timer");
    label(e, 432, 150, "Power Up Timer");
    label(e, 25, 119, "MCLR");
    // Olive at width 3 covers the thin yellow leaders that DrawStatusRegister has just drawn.
    statusLeaders(e, Olive, 3);
    draw(e, Osc1ClockWire, Olive);
    draw(e, OstWire, Olive);
    draw(e, PwrtWire, Olive);
    draw(e, WatchdogWire, Olive);
    e.brush(Black);
    e.font(10, Black);
    e.write(43, 220, "SET");
    e.font(10, Aqua);
    e.write(32, 220, "CLEAR");
    e.write(464, 339, "SET");
    e.write(453, 339, "CLEAR");
    e.jumpTo(102);
}

namespace {

// One register with its two value columns; table picks the column by its afterPowerOn flag.
struct TableRow {
    const char* name;
    const char* address;
    const char* afterReset;
    const char* afterPowerOn;
};

constexpr TableRow kTable[] = {
    {"W", "-", "uuuu uuuu", "xxxx xxxx"},          {"INDF", "00h", "---- ----", "---- ----"},
    {"TMR0", "01h", "uuuu uuuu", "xxxx xxxx"},     {"PCL", "02h", "0000 0000", "0000 0000"},
    {"STATUS", "03h", "000t p uuu", "0001 1 xxx"}, {"FSR", "04h", "uuuu uuuu", "xxxx xxxx"},
    {"PORTA", "05h", "---u uuuu", "---x xxxx"},    {"PORTB", "06h", "uuuu uuuu", "xxxx xxxx"},
    {"EEDATA", "08h", "uuuu uuuu", "xxxx xxxx"},   {"EEADR", "09h", "uuuu uuuu", "xxxx xxxx"},
    {"PCLATH", "0Ah", "---0 0000", "---0 0000"},   {"INTCON", "0Bh", "0000 000u", "0000 000x"},
    {"OPTION", "81h", "1111 1111", "1111 1111"},   {"TRISA", "85h", "---1 1111", "---1 1111"},
    {"TRISB", "86h", "1111 1111", "1111 1111"},    {"EECON1", "88h", "---0 e000", "---0 x000"},
    {"EECON2", "89h", "---- ----", "---- ----"},
};

void cell(LessonEngine& e, int x, int y, const char* text)
{
    e.write(x, y, text);
}

void table(HardwareTutor& tutor, LessonEngine& e, const char* heading, bool afterPowerOn)
{
    e.playIfOn("MediaPlayer1");
    e.setOstrelVisible(false);
    // OK closes the table: the sub-tutorial goes on once.
    tutor.StopButton.caption = "OK";
    tutor.StopButton.x = 463;
    tutor.StopButton.y = 409;
    tutor.StopButton.onPress = [&tutor](LessonEngine& pressed) {
        // Clearing the handler first takes the increment away from later presses. The next line
        // uses the parameter rather than the captured tutor, because the capture goes with the
        // handler.
        tutor.StopButton.onPress = nullptr;
        ++pressed.state().SubStep;
    };
    e.canvas().fill(Silver);
    e.brush(Silver);
    e.font(10, Black);
    e.write(20, 55, heading);
    // Black, not the grey of a disabled label: the table is read, and grey on silver is too faint for that.
    e.font(8, Black);
    cell(e, 20, 75, "REGISTER");
    cell(e, 220, 75, "ADDRESS");
    cell(e, 420, 75, "VALUE");
    // The 17 rows run from 90 to 90 + 16 * 15 = 330, and the notes start at 360. One more row fits
    // at 345; a second would run into the notes.
    int y = 90;
    for (const TableRow& row : kTable) {
        cell(e, 25, y, row.name);
        cell(e, 225, y, row.address);
        cell(e, 425, y, afterPowerOn ? row.afterPowerOn : row.afterReset);
        y += 15;
    }
}

} // namespace

void DrawTextForMCLR_WDTNormalReset(HardwareTutor& tutor, LessonEngine& e, int kind)
{
    // Kind 0 is the MCLR reset and any other value the watchdog reset; both use the afterReset
    // column.
    table(tutor, e, kind == 0 ? "MCLR RESET" : "WDT RESET", false);
    cell(e, 25, 360, "u = Unchanged");
    cell(e, 225, 360, "x = Unknown");
    cell(e, 425, 360, "- = Unimplemented bit");
    cell(e, 25, 380, "e = 0 if EEPROM was not writing a value, else e = 1.");
    cell(e, 25, 400, "The program Counter = 0000h");
    cell(e, 25, 420,
         kind == 0 ? "t, p unchanged. If MCLR reset occurred during SLEEP then t = 1, p = 0." : "t = 0. p = 1.");
    // The button is shown last, when the page is complete.
    tutor.StopButton.visible = true;
}

void DrawTextForNormalReset(HardwareTutor& tutor, LessonEngine& e)
{
    table(tutor, e, "NORMAL RESET", true);
    cell(e, 25, 360, "x = Unknown");
    cell(e, 225, 360, "- = Unimplemented bit");
    cell(e, 25, 400, "The program Counter = 0000h");
    tutor.StopButton.visible = true;
}

void DrawMeterLine(LessonEngine& e, int x1, int y1, int x2, int y2)
{
    // Pasting the meter removes the previous needle. The fixed white line goes with it and is
    // drawn again. Needle coordinates are relative to the picture's corner at 117, 290.
    paste(e, "meter", 117, 290);
    e.canvas().line(137, 319, 127, 309, White);
    e.canvas().line(117 + x1, 290 + y1, 117 + x2, 290 + y2, Red);
}

namespace {
// The needle's foot x1 and its tip x2, y2, relative to the meter picture; the foot's height is
// always 29.
struct Needle {
    int x1, x2, y2;
};
// One entry for every tenth tick. The tip moves right from 13 to 53, rising from 19 to 14 and
// sinking to 20, which makes the swing an arc.
constexpr Needle kNeedle[] = {{22, 13, 19}, {23, 15, 18}, {25, 17, 17}, {26, 20, 16}, {28, 23, 15},
                              {29, 26, 14}, {31, 30, 14}, {33, 34, 14}, {35, 38, 14}, {36, 41, 15},
                              {38, 44, 16}, {39, 47, 17}, {41, 49, 18}, {42, 51, 19}, {44, 53, 20}};
} // namespace

void MovingMeterLine(HardwareTutor& tutor, LessonEngine& e, int kind)
{
    // LoopCount must be 0 before the first call. The events below test for exact counts, so a ramp
    // that started later would miss them.
    const int count = ++e.state().LoopCount;
    // Tick 10 uses entry 0 and tick 150 entry 14, the last. The limit must change with the length
    // of kNeedle.
    if (count % 10 == 0 && count <= 150) {
        const Needle& n = kNeedle[count / 10 - 1];
        DrawMeterLine(e, n.x1, 29, n.x2, n.y2);
    }
    if (count == 20 && kind == 1) {
        e.DrawTextBox();
        e.WriteText(3, 30, "When the voltage gets to a certain level the PIC will begin the reset pulse.");
    }
    // The reset pulse lasts from tick 60 to tick 130, shown by the box and by PorWire in aqua.
    if (count == 60) {
        e.cue();
        paste(e, "resetbox", 275, 225);
        recolour(e, PorWire, Olive, Aqua);
    }
    if (count == 90) {
        if (kind == 1) {
            e.DrawTextBox();
            e.WriteText(3, 30, "The reset pulse only lasts a short time, after which, the reset condition clears.");
        } else if (kind == 0 || kind == 2) {
            // The clocks run from here, but counting waits for the flag set at tick 130.
            tutor.OscillatorOn = true;
        }
    }
    if (count == 130) {
        // For kinds 1 and 3 the chip runs as soon as the pulse ends. For kinds 0 and 2 it stays in
        // reset until IncrementOST reaches 1023 and shows the run box itself.
        if (kind == 1 || kind == 3) {
            paste(e, "runbox", 275, 225);
            statusBits(e, "11", Aqua);
        }
        recolour(e, PorWire, Aqua, Olive);
        if (kind == 0) {
            e.WriteText(37, 0, "Now the OST will begin to count the cycles from the oscillator on the OSC1 pin.");
            recolour(e, OstWire, Olive, Aqua);
            tutor.OstCounting = true;
        } else if (kind == 2) {
            e.WriteText(37, 0, "Now the PWRT will begin to increment.");
            recolour(e, PwrtWire, Olive, Aqua);
            // The PWRT count starts while the ramp still has 21 ticks to go. Its 23 steps, six
            // ticks apart, end well after the ramp, so the script is already at the waiting
            // sub-step.
            tutor.PwrtCounting = true;
        } else if (kind == 3) {
            e.DrawTextBox();
            e.WriteText(3, 0, "Now the chip is running and the WDT Oscillator will start up.");
            tutor.WdtRunning = true;
        }
        e.cue();
    }
    // The tick after the last needle position leaves the sub-step; until then stay keeps the
    // script on it.
    if (count == 151) {
        ++e.state().SubStep;
    } else {
        e.stay();
    }
}

void powerOn(LessonEngine& e)
{
    paste(e, "battery", 15, 272);
    e.cue();
    // These fills need the wires in olive, so the MCLR and meter parts must be drawn before power
    // is applied.
    recolour(e, MclrWire, Olive, Red);
    recolour(e, ResetInputWire, Olive, Red);
    recolour(e, VddWire, Olive, Red);
    recolour(e, VssWire, Olive, Lime);
}

void removeBattery(LessonEngine& e)
{
    // The wires are not touched here: callers either draw the parts again or recolour the wires to
    // olive.
    e.fillRect(15, 264, 70, 387, Black);
    label(e, 25, 277, "Vdd");
    label(e, 25, 357, "Vss");
}

} // namespace kivohardware::reset
