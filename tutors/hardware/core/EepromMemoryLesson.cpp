/*
 * Runs a long scripted lesson in three parts: two memories shown with the power on and off, a
 * dashboard whose mileage counts up, and a tour of the EEPROM registers bit by bit. The steps
 * paint over one canvas, so later ones rely on what earlier ones left there, above all the wires'
 * colour and the places of the values. LoopCount is shared by two animations and the power-cycle
 * loop, and is set to 0 before each of them. The register part is put together from small
 * functions that return steps, with the drawing done by the eeprom helpers.
 */
#include "EepromPictures.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonEngine.h"

#include "platform/core/Random.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;

namespace {

// Places of the binary values inside the two memory pictures, which are pasted at x 200 and 350, y
// 125; moving a picture means moving its field too.
constexpr int kEepromField = 207;
constexpr int kRamField = 358;
constexpr int kFieldY = 147;

// Two paths join the memories to the power knob and end at x 294 and 338, either side of the knob
// picture pasted at x 300. The first point of each path is also a seed in recolourWires, so the
// two must change together.
void powerWires(LessonEngine& e)
{
    platform::Raster& bg = e.canvas();
    bg.line(238, 170, 238, 234, Red, 3);
    bg.line(238, 234, 294, 234, Red, 3);
    bg.line(338, 234, 389, 234, Red, 3);
    bg.line(389, 234, 389, 170, Red, 3);
}

// Both wires change colour as one: a fill of the connected wire from each seed.
void recolourWires(LessonEngine& e, platform::Rgb from, platform::Rgb to)
{
    // The from colour has to be the wires' present colour. Step 23 turns red to maroon and step 27
    // turns it back, so the jump from step 29 to 23 finds them red again.
    e.canvas().floodFillSurface(238, 170, from, to);
    e.canvas().floodFillSurface(338, 234, from, to);
}

// "On" and "Off" write over each other; the caption's place is cleared first, as our font is narrower.
void switchCaption(LessonEngine& e, int x, const char* text)
{
    e.fillRect(296, 201, 345, 218, Black);
    e.font(8, Yellow);
    e.brush(Black);
    e.write(x, 203, text);
}

// With the power on the values written to both memories show; every 2.5 s one more.
void valueLoop(LessonEngine& e)
{
    // The last EEPROM entry, 10101111, is the value that steps 23 and 27 draw again to show that
    // it survived, so the three must agree.
    static const struct {
        int x;
        const char* digits;
    } kWrites[] = {{kEepromField, "01010101"}, {kRamField, "11100011"},    {kEepromField, "00000000"},
                   {kRamField, "11111111"},    {kEepromField, "10101111"}, {kRamField, "00000110"}};
    int& round = e.state().LoopCount;
    // Rounds 0 to 5 write a value, round 6 only waits and round 7 leaves, so the last write stays
    // up for 5 s.
    if (round < 6) {
        e.cue();
        eeprom::digits(e, kWrites[round].x, kFieldY, kWrites[round].digits, Aqua);
    }
    if (round == 7) {
        // The interval goes back to 100 ms before leaving, or the waits that follow would count
        // ticks of 2.5 s.
        e.setInterval(100);
        e.jumpTo(21);
    } else {
        e.stay();
    }
    ++round;
}

// The needle swings while the mileage's last digit counts 5 to 8, one frame a second.
void speedometerLoop(LessonEngine& e)
{
    static const char* const kFrames[] = {"spd5", "speedo2", "spd6", "speedo3", "spd7", "speedo2", "spd8", "speedo3"};
    int& frame = e.state().LoopCount;
    if (frame < 8) {
        // Even frames change the digit at (331, 266), odd ones the needle at (289, 200): frame 4
        // is spd7, for example, and frame 5 is speedo2.
        const bool digit = frame % 2 == 0;
        e.PasteNewPicture(kFrames[frame], digit ? 331 : 289, digit ? 266 : 200, Paste::Copy);
    }
    // Frames 8 and 9 draw nothing, which holds the final picture for a moment before step 36
    // clears it.
    if (frame == 10) {
        e.setInterval(100);
        e.jumpTo(36);
    } else {
        e.stay();
    }
    ++frame;
}

// An EECON1 bit explained: the digit in its column, its leader and label.
tutors::Act showBit(int bit, const char* narration, int delay, const char* digit)
{
    return [=](LessonEngine& e) {
        // The box is cleared first, since this opens the explanation of a new bit; bitDigit then
        // adds its lines below. The bit, 0 to 4, indexes the shared tables without a check.
        e.DrawTextBox();
        e.WriteText(3, delay, narration);
        eeprom::digits(e, eeprom::kBitColumns[bit], eeprom::kValueY, digit, Lime);
        // The leader starts 3 pixels into the digit's column: 413 + 3 = 416 for RD.
        eeprom::bitLabel(e, bit, eeprom::kBitColumns[bit] + 3);
    };
}

tutors::Act bitDigit(int bit, int offset, const char* narration, const char* digit)
{
    return [=](LessonEngine& e) {
        e.WriteText(offset, 60, narration);
        // Without a digit the step only narrates and the value on screen stands; digits takes a
        // std::string, which must not be built from a null pointer.
        if (digit) {
            eeprom::digits(e, eeprom::kBitColumns[bit], eeprom::kValueY, digit, Lime);
        }
    };
}

tutors::Act freshEecon1()
{
    return [](LessonEngine& e) {
        e.DrawTextBox();
        e.setDelay(20);
        // Pasting the register again wipes the digit that the previous bit left.
        e.PasteNewPicture("eecon1", 350, eeprom::kRowY, Paste::Copy);
    };
}

} // namespace

// Lesson 4: RAM and EEPROM through three power cycles, a car's mileage, and the EEPROM registers.
tutors::Script eepromMemoryScript()
{
    // A register introduced: its narration line and its picture in the register row.
    const auto sayWith = [](bool box, const char* text, const char* picture, int x) {
        return [=](LessonEngine& e) {
            // Only step 44 asks for the box to be cleared here; steps 54, 62 and 106 come after a
            // step that has done so.
            if (box) {
                e.DrawTextBox();
            }
            e.WriteText(3, 60, text);
            e.PasteNewPicture(picture, x, eeprom::kRowY, Paste::Copy);
        };
    };
    tutors::Script s;
    // Steps 19 to 21 and 34 to 36 have no waits between them, because the animations in steps 20
    // and 35 time themselves by staying until their count runs out.
    s.evenWaits(2, 18)
        .waits({22, 24, 26, 28, 31, 33})
        .oddWaits(37, 111)
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 50, "The 16F84 has 64 bytes of EEPROM Memory."))
        .act(5, say(2, 60, "EEPROM stands for Electrically Eraseable Programmable Read Only Memory."))
        .act(7, say(3, 60, "This type of memory is very useful in microcontroller applications."))
        .act(9, box(20))
        .act(11,
             [](LessonEngine& e) {
                 e.WriteText(3, 0,
                             "When power is removed, normal RAM will lose it's data. However, the data in EEPROM");
                 e.WriteText(20, 80, "stays intact.");
             })
        .act(13, say(3, 40, "Let's have a look at this..."))
        .act(15,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("eeprom", 200, 125, Paste::Copy);
                 e.PasteNewPicture("ram", 350, 125, Paste::Copy);
                 e.PasteNewPicture("knobon", 300, 220, Paste::Copy);
                 powerWires(e);
                 switchCaption(e, 299, "  On");
                 e.setDelay(40);
             })
        .act(17, box(20))
        .act(19,
             [](LessonEngine& e) {
                 e.WriteText(3, 60, "With the power turned on, we can write data to RAM or EEPROM");
                 // valueLoop in step 20 starts from entry 0 and takes its pace from the 2.5 s
                 // interval set here.
                 e.state().LoopCount = 0;
                 e.font(10, Aqua);
                 e.setInterval(2500);
             })
        .act(20, valueLoop)
        .act(21,
             [](LessonEngine& e) {
                 e.WriteText(20, 70, "When the power is removed the RAM data dissappears but the EEPROM data stays.");
                 // From here on LoopCount counts finished power cycles instead of written values.
                 e.state().LoopCount = 0;
             })
        .act(23,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("knoboff", 300, 220, Paste::Copy);
                 recolourWires(e, Red, Maroon);
                 // The RAM value is blanked while the EEPROM value is redrawn dimmer, so only the
                 // RAM appears to lose its data.
                 e.fillRect(355, 146, 424, 161, Black);
                 eeprom::digits(e, kEepromField, kFieldY, "10101111", Teal);
                 switchCaption(e, 307, "Off");
                 e.setDelay(40);
             })
        .act(25,
             [](LessonEngine& e) {
                 // The sentence belongs to the first cycle only; later ones skip it and its wait
                 // by jumping to step 27.
                 if (e.state().LoopCount == 0) {
                     e.WriteText(37, 70,
                                 "When the power is restored, the RAM data is random and the EEPROM data is intact.");
                 } else {
                     e.jumpTo(27);
                 }
             })
        .act(27,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("knobon", 300, 220, Paste::Copy);
                 recolourWires(e, Maroon, Red);
                 eeprom::digits(e, kEepromField, kFieldY, "10101111", Aqua);
                 eeprom::value(e, kRamField, kFieldY, platform::Random::program().below(255), Aqua);
                 switchCaption(e, 299, "  On");
                 e.setDelay(40);
             })
        .act(29,
             [](LessonEngine& e) {
                 // The count becomes 1, 2 and 3: the first two go back to step 23 and the third
                 // goes on to step 30, which gives three power cycles in all.
                 if (++e.state().LoopCount != 3) {
                     e.jumpTo(23);
                 }
             })
        .act(30,
             [](LessonEngine& e) {
                 e.fillRect(191, 119, 442, 266, Black);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(32,
             [](LessonEngine& e) {
                 e.WriteText(3, 60, "An example of EEPROM use could be to store mileage information in a car.");
                 e.WriteText(20, 60, "That way, the information is not lost when the ignition is turned off.");
             })
        .act(34,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("speedo", 250, 180, Paste::Copy);
                 e.state().LoopCount = 0;
                 e.setInterval(1000);
             })
        .act(35, speedometerLoop)
        .act(36,
             [](LessonEngine& e) {
                 e.fillRect(239, 175, 384, 309, Black);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(38, say(1, 60, "Reading and writing data to the EEPROM is fairly easy and straight forward."))
        .act(40, say(2, 50, "There are a few things we need to know though."))
        .act(42, say(3, 60, "These are the registers inside the PIC that we will be concerned about."))
        .act(44, sayWith(true, "EEADR is the register that holds the 'address' of the EEPROM location.", "eeadr", 50))
        .act(46, say(2, 60, "All EEPROM read and write operations get the address from here."))
        .act(48,
             eeprom::topBitsWarning(3, 20, "As there are only 64 EEPROM locations bits 6 and 7 must always equal 0."))
        .act(50, eeprom::topBitsBlink(Teal, Aqua))
        .act(52, box(20))
        .act(54, sayWith(false, "EEDATA is the register that holds the 'data' for the EEPROM location.", "eedata", 200))
        .act(56, say(2, 60, "A Write operation gets the data from here and stores it in EEPROM."))
        .act(58, say(3, 60, "A Read operation gets the data from the EEPROM and stores it here."))
        .act(60, box(20))
        .act(62,
             sayWith(false, "EECON1 has special control bits to control EEPROM reading and writing.", "eecon1", 350))
        .act(64, say(2, 50, "These are the special bits."))
        .act(66, showBit(0, "RD [bit 0] is used to initiate an EEPROM Read.", 60, "1"))
        .act(68, bitDigit(0, 20, "This bit is cleared to 0 when the read operation is complete.", "0"))
        .act(70, bitDigit(0, 37, "You cannot set this bit to 0 yourself.", nullptr))
        .act(72, freshEecon1())
        .act(74, showBit(1, "WR [bit 1] is used to initiate an EEPROM Write.           ", 50, "1"))
        .act(76, bitDigit(1, 20, "This bit is cleared to 0 when the write operation is complete.", "0"))
        .act(78, bitDigit(1, 37, "You cannot set this bit to 0 yourself.", nullptr))
        .act(80, freshEecon1())
        .act(82, showBit(2, "WREN [bit 2] is used to inhibit any writes to the EEPROM.  ", 60, "1"))
        .act(84, bitDigit(2, 20, "If this bit = 0, then you cannot WRITE data to the EEPROM.", "0"))
        .act(86, bitDigit(2, 37, "You can set this bit to 0 if you want to prevent accidental writes.", nullptr))
        .act(88, freshEecon1())
        .act(90, showBit(3, "WRERR [bit 3] is a flag used to indicate if a write error occurred.", 60, "0"))
        .act(92, bitDigit(3, 20, "If the WRITE cycle was completed successfully, then this bit will equal 0.", nullptr))
        .act(94, bitDigit(3, 37, "Any type of RESET will terminate the WRITE cycle and set this bit to 1.", "1"))
        .act(96, freshEecon1())
        .act(98, showBit(4, "EEIF [bit 4] is a flag used to signal the completion of a write.           ", 60, "0"))
        .act(100, bitDigit(4, 20, "When this happens, this bit will be set to 1.", "1"))
        .act(102,
             bitDigit(4, 37, "This bit can be used to flag an Interrupt when the WRITE cycle is complete.", nullptr))
        .act(104, freshEecon1())
        .act(106, sayWith(false, "EECON2 is used to initiate an EEPROM write.", "eecon2", 500))
        .act(108, say(2, 60, "To do this, two values must be written here in sequence.  55h and AAh"))
        .act(110, say(3, 60, "You cannot read data from this register."))
        .act(112, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
