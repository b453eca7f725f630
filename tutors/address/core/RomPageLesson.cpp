/*
 * Builds the ROM page lesson as a script of numbered acts, which run long after the builder has
 * returned. The acts therefore keep their numbers, places and text pointers by copy and refer to
 * the tutor, which must outlive the script. All of them draw on one lasting picture, so a step
 * relies on what earlier steps left there: the map, the PC and PCL digits, the page labels.
 * Helpers make the acts that recur, and a final pass sees to the steps between them, apart from
 * those that jumps pass over.
 */
#include "AddressTutor.h"
#include "Lessons.h"
#include "ProgramActs.h"

#include "tutors/engine/core/LessonKit.h"
#include <string>
#include <vector>

namespace kivoaddress {

using namespace tutors::kit;

namespace {

// Top left corner of the ROM map. The page fills (221 to 271) and the flood fill point (249, 183)
// are fixed numbers inside column 0, so moving the map means changing them too.
constexpr int kMapX = 220;
constexpr int kMapY = 115;
constexpr int kColumn = 51;
constexpr int kOneK = 183; // a point of the 1K words the chip has

void outlineColumn(LessonEngine& e, int column, platform::Rgb colour)
{
    if (column < 0 || column > 3) {
        return;
    }
    const int left = kMapX + kColumn * column;
    const int right = left + kColumn;
    const int bottom = kMapY + 226;
    platform::Raster& bg = e.canvas();
    bg.line(left, kMapY, left, bottom, colour);
    bg.line(left, bottom, right, bottom, colour);
    bg.line(right, bottom, right, kMapY, colour);
    bg.line(right, kMapY, left, kMapY, colour);
}

// The texts at their places, in the colour of the frame: the first colour on odd frames, the second on even.
Act blinkTexts(std::vector<std::pair<int, int>> places, const char* words, platform::Rgb first, platform::Rgb second,
               int after)
{
    // The places are copied because the act outlives this call, but `words` stays a bare pointer,
    // so pass a literal or other text that lives as long as the script.
    return blink(
        [places, words, first, second](LessonEngine& e, bool lit) {
            for (const auto& [x, y] : places) {
                text(e, x, y, words, lit ? second : first);
            }
        },
        thenWait(after));
}

// Runs the act, then starts the blink loop. Each blinking step in this lesson has an earlier step
// that starts a loop, usually through sayThenLoop; this wrapper serves step 85, which also has to
// write digits and jump.
Act withLoop(AddressTutor& tutor, Act act)
{
    return [&tutor, act](LessonEngine& e) {
        act(e);
        loop(e, kBlinkFrames, kBlinkPace);
    };
}

// ROM page n of the 1K words lit, the one before it dark again, its PCLATH bits and its address range.
Act romPage(int page)
{
    // Static, so the act can still read the tables when it runs. The page indexes them unchecked
    // and must be 0..3. The bits are the page number in binary, and a page is 256 words: page 3
    // starts at 3 * 100h = 0300h.
    static const char* const kBits[4] = {"00", "01", "10", "11"};
    static const char* const kRanges[4] = {"0000h - 00FFh", "0100h - 01FFh", "0200h - 02FFh", "0300h - 03FFh"};
    return [page](LessonEngine& e) {
        // Each page is a band 28 pixels high, starting one pixel below the map's top line: page 2
        // runs from 172 to 200. Page 3 is drawn one pixel longer, to 229, and step 121 clears
        // exactly that band.
        const int top = 116 + 28 * page;
        if (page == 0) {
            // Only page 0 slows the tick to 3000 ms, and the other pages inherit it, so page 0 has
            // to play first. Step 121 sets 100 again.
            e.setInterval(3000);
        } else {
            e.fillRect(221, top - 28, 271, top, Black);
        }
        e.fillRect(221, top, 271, page == 3 ? 229 : top + 28, Lime);
        // Digits are 8 pixels apart, so three digits into PCLATH (96 + 24 = 120) and into the PC
        // (487 + 24 = 511) lie PCLATH bits 1 and 0 and PC bits 9 and 8, the pair that selects the
        // page.
        text(e, 120, 300, kBits[page], Aqua);
        text(e, 511, 299, kBits[page], Aqua);
        const std::string label = "ROM Page " + std::to_string(page);
        text(e, 67, 335, label.c_str(), Yellow, 8);
        text(e, 63, 360, kRanges[page], Yellow, 8);
        e.cue();
    };
}

} // namespace

// Lesson 8: the program memory as a ROM map, the 13-bit PC and PCL counting, ROM pages and the PCLATH bits.
tutors::Script romPageScript(AddressTutor& tutor)
{
    const auto lit = [](int column) {
        return [column](LessonEngine& e) {
            // Yellow goes first because the previous column's right edge is this column's left
            // edge; the other way round it would paint over the red. Column 0 passes -1, which
            // outlineColumn ignores.
            outlineColumn(e, column - 1, Yellow);
            outlineColumn(e, column, Red);
            e.cue();
            e.setDelay(30);
        };
    };
    tutors::Script s;
    s.act(1, box(20))
        .act(3, say(1, 60, "In this module we look at the concept of a ROM Page."))
        .act(5, say(2, 50, "Our programs use ROM to store program information."))
        .act(7, say(3, 50, "The 16F84 has the capacity to store 1024 words of Read Only Memory."))
        .act(9, box(20))
        .act(11, say(1, 60, "That does not sound much, but you can do a lot with it."))
        .act(13, say(2, 60, "This is a basic representation of the available ROM."))
        .act(15,
             [&tutor](LessonEngine& e) {
                 tutor.street().DrawROMBox(kMapX, kMapY);
                 e.cue();
                 e.setDelay(40);
             })
        .act(17, say(3, 50, "This is called a ROM Map."))
        .act(19, box(20))
        .act(21, say(1, 60, "The Black area represents the ROM that we can use."))
        .act(23, say(2, 50, "The Green areas represent unimplemented ROM."))
        .act(25, say(3, 60, "There are 4 areas shown, each representing 2048 or 2K words of ROM."))
        .act(27, lit(0))
        .act(29, lit(1))
        .act(31, lit(2))
        .act(33, lit(3))
        .act(35,
             [](LessonEngine& e) {
                 // No further column follows to turn the last one yellow, so this step does it.
                 outlineColumn(e, 3, Yellow);
                 e.setDelay(40);
             })
        .act(37,
             [](LessonEngine& e) {
                 box(20)(e);
                 // Passes over steps 38 and 39, which is why both are in the list of exceptions at
                 // the end.
                 e.jumpTo(40);
             })
        .act(41, sayThenLoop(1, 60, "You can notice that only 1024 or 1K words of ROM are used in the 16F84.",
                             kBlinkFrames, kBlinkPace))
        .act(43, blink(
                     [](LessonEngine& e, bool lit) {
                         if (!lit) {
                             e.canvas().floodFillSurface(249, kOneK, Lime, Black);
                         } else {
                             e.canvas().floodFillSurface(249, kOneK, Black, Lime);
                         }
                     },
                     thenWait(20)))
        .act(45, say(2, 60, "The rest of the ROM locations have not been physically placed in the chip."))
        .act(47,
             [](LessonEngine& e) {
                 // Repeats the unlit frame's fill, so the 1K area ends in the same colour
                 // whichever frame the blink stopped on.
                 e.canvas().floodFillSurface(249, kOneK, Lime, Black);
                 e.setDelay(20);
             })
        .act(49, say(3, 60, "Each ROM location is 14 bits wide and can hold one Instruction."))
        .act(51,
             [](LessonEngine& e) {
                 // The 14 bits of one instruction word: opcode 00 0000 1, then the 7-bit register
                 // address 0000101, which is 05h, PORTA.
                 text(e, 35, 150, "00 0000 1 0000101", Lime);
                 text(e, 40, 180, "MOVWF PORTA", Yellow);
                 e.cue();
                 e.setDelay(50);
             })
        .act(53, box(20))
        .act(55,
             [](LessonEngine& e) {
                 say(1, 0, "The Program Counter, or PC, is 13 bits wide and is used as a pointer to keep track of")(e);
                 say(2, 80, "the instructions as they are being fetched from memory.")(e);
             })
        .act(57, pictures({{"pc", 480, 280}}, 40))
        .act(59,
             [&tutor](LessonEngine& e) {
                 say(3, 60, "Usually the PC is incremented by 1 each time an instruction is processed.")(e);
                 // The count starts from zero here, and step 79 does not reset it before the
                 // second count. Digits written by hand later have to agree with the counts:
                 // 00001001 is 9, one below the limit 10, and 00010011 is 19, one below 20.
                 e.state().LoopCount = 0;
                 tutor.values().pace = kBlinkPace;
                 text(e, 487, 299, "0000000000000", Aqua);
             })
        .act(61, countUp(tutor, {{527, 299}}, 10))
        .act(63, box(20))
        .act(65, say(1, 60, "There are some instructions which change the value of the PC as well."))
        .act(67, say(2, 30, "The GOTO and CALL Instructions."))
        .act(69, say(3, 60, "The RETURN, RETLW and RETFIE Instructions."))
        .act(71, box(20))
        .act(73, say(1, 50, "Our programs can change the PC value as well."))
        .act(75, say(2, 60, "To do this we change the Program Counter Low (PCL) register."))
        .act(77,
             [](LessonEngine& e) {
                 e.PasteNewPicture("pcl", 500, 150, Paste::Copy);
                 text(e, 507, 170, "00001001", Teal);
                 e.cue();
                 e.setDelay(40);
             })
        .act(79,
             [&tutor](LessonEngine& e) {
                 say(3, 50, "Watch the PC value change with the PCL.")(e);
                 tutor.values().pace = kBlinkPace;
             })
        .act(81, countUp(tutor, {{527, 299}, {507, 170}}, 20))
        .act(83, box(20))
        .act(85, withLoop(tutor,
                          [](LessonEngine& e) {
                              say(1, 60, "The PCL register is physically linked to the lower 8 bits of the PC.")(e);
                              // Rewrites just the PC's upper five digits. The low eight begin at
                              // 487 + 5 * 8 = 527 and keep their colour, so the byte linked to PCL
                              // stands apart.
                              text(e, 487, 299, "00000", Teal);
                              e.jumpTo(87);
                          }))
        .act(87, pictures({{"chain", 535, 191}}, 40))
        .act(89, blinkTexts({{527, 299}, {507, 170}}, "00010011", Teal, Aqua, 20))
        .act(91, say(2, 50, "The ROM is broken up into Pages which contain 256 Words."))
        .act(93, say(3, 60, "We must know which ROM page we are accessing when we change the PCL."))
        .act(95, box(20))
        .act(97, say(1, 60, "This is where we use the PCLATH register."))
        .act(99, pictures({{"pclath", 65, 280}}, 40))
        .act(101, sayThenLoop(2, 60, "These PCLATH bits determine the ROM page that is being accessed.", kBlinkFrames,
                              kBlinkPace))
        .act(103, blinkTexts({{96, 300}}, "00000", Aqua, Teal, 20))
        .act(105, sayThenLoop(3, 60, "These bits are linked to the PC only when we change the PCL value.", kBlinkFrames,
                              kBlinkPace))
        .act(107, blinkTexts({{96, 300}, {487, 299}}, "00000", Aqua, Teal, 40))
        .act(109, box(20))
        .act(111, sayThenLoop(1, 60, "There is only 1K of ROM in the 16F84 so only these 2 bits are used.",
                              kBlinkFrames, kBlinkPace))
        .act(113, blinkTexts({{120, 300}, {511, 299}}, "00", Aqua, Teal, 40))
        .act(115, say(2, 60, "These are the bit values the PCLATH must be to access each ROM page."))
        .act(117, romPage(0))
        .act(118, romPage(1))
        .act(119, romPage(2))
        .act(120, romPage(3))
        .act(121,
             [](LessonEngine& e) {
                 // Undoes what romPage(3) left: the lit band, the 11 in both registers and the two
                 // labels, which are blacked out with the same words at the same places and size.
                 // The PC returns to 19, matching PCL.
                 e.fillRect(221, 200, 271, 229, Black);
                 text(e, 120, 300, "00", Teal);
                 text(e, 487, 299, "0000000010011", Teal);
                 text(e, 507, 170, "00010011", Teal);
                 text(e, 67, 335, "ROM Page 3", Black, 8);
                 text(e, 63, 360, "0300h - 03FFh", Black, 8);
                 e.setInterval(100);
                 e.setDelay(20);
             })
        .act(123, say(3, 60, "If we ignore these bits when we change the PCL value then we can run into trouble."))
        .act(125, box(20))
        .act(127, say(1, 60, "The PCLATH register is also used for another purpose."))
        .act(129,
             sayThenLoop(2, 60, "When the PIC executes a GOTO or CALL instruction these two bits are placed in the PC.",
                         kBlinkFrames, kBlinkPace))
        .act(131, blinkTexts({{96, 300}, {487, 299}}, "00", Teal, Aqua, 40))
        .act(133, say(3, 60, "The 16F84 only has 1K of ROM available, so these bits are not used."))
        .act(135, stop());
    // A step that a jump passes over belongs in the braces: 38 and 39 for the jump to 40, 86 for
    // the jump to 87. Change them together with the jumps.
    waitsBetweenActs(s, 0, 134, {38, 39, 86});
    return s;
}

} // namespace kivoaddress
