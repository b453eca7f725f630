/*
 * Builds a lesson as numbered steps, each a closure that draws one moment of a simulated PIC run:
 * listing lines, register bits, bits in flight between registers, and narration. Steps 15 to 25
 * walk the set-up, 27 to 120 make one pass of the loop, and 120 jumps back to 27 or 29. Step 77
 * branches to a crash sequence when the page is wrong, and that returns through 240 to the PCLATH
 * entry at 118. What one step leaves for a later one sits mainly in the tutor: its values and the
 * text of PCLAEdit. Step numbers work as addresses, so jump targets, waits and the filling loop at
 * the end must agree.
 */
#include "AddressNumbers.h"
#include "AddressTutor.h"
#include "Lessons.h"
#include "PclProgram.h"
#include "ProgramActs.h"

#include "lib/numbers/NumberText.h"

#include <array>
#include <functional>
#include <string>

namespace kivoaddress {

using namespace tutors::kit;
using namespace pclprogram;

namespace {

using Registers = std::function<void(LessonEngine&)>;

const char* const kTwoBits[4] = {"00", "01", "10", "11"};
constexpr int kTablePage = 1; // the RETLW table lies at 0100h-01FFh
// Indexed by the ROM page the computed jump reached, giving the first step of that page's crash
// sequence. The entries must match the step numbers passed to crash() at the end of the script.
// Page 1 is the table's own page, so its -1 is not used as a jump target.
constexpr int kCrashSteps[4] = {150, -1, 180, 210};
// The y coordinate of the page marker for ROM pages 0 to 3, all inside the box that pageBox frames
// from 106 to 221.
constexpr int kPageMarkerTops[4] = {106, 134, 162, 191};
// The flood-fill seeds of the display's segments a to g, bits 0 to 6 of the pattern.
constexpr std::array<std::array<int, 2>, 7> kSegmentSeeds{
    {{544, 314}, {556, 324}, {556, 341}, {544, 350}, {535, 341}, {535, 324}, {544, 332}}};

void mainLine(LessonEngine& e, int n, platform::Rgb colour)
{
    // An index outside the listing draws nothing. Step 240 relies on this: it sets currentLine to
    // -1 for "no line lit", and the next highlight passes that value here.
    if (n < 0 || n >= static_cast<int>(kMain.size())) {
        return;
    }
    const ProgramLine& l = kMain[static_cast<std::size_t>(n)];
    text(e, kLabelX, l.y, l.label, colour, 8);
    text(e, kInstructionX, l.y, l.instruction, colour, 8);
}

void highlight(AddressTutor& tutor, LessonEngine& e, int n)
{
    // The old line goes grey before the new one goes silver, so highlighting the line that is
    // already current leaves it silver. currentLine must be stored last, as it still names the old
    // line until then.
    mainLine(e, tutor.values().currentLine, Gray);
    mainLine(e, n, Silver);
    tutor.values().currentLine = n;
}

void tableHead(LessonEngine& e, platform::Rgb colour)
{
    text(e, kTableLabelX, kTableTop, "Display", colour, 8);
    text(e, kTableX, kTableTop, "addwf PCL", colour, 8);
}

// The RETLW the computed jump lands on: landing value k is the line of digit k - 1.
void retlwLine(LessonEngine& e, int landing, platform::Rgb colour)
{
    // With W = Count, a jump in the table page lands on Count + 1, because the table starts one
    // address after ADDWF. Landing 4 therefore picks the line of digit 3, while landing 0, the
    // ADDWF itself, gives -1 and draws nothing.
    const int digit = landing - 1;
    if (digit >= 0 && digit < static_cast<int>(kRetlw.size())) {
        text(e, kTableX, retlwY(digit), kRetlw[static_cast<std::size_t>(digit)], colour, 8);
    }
}

void allRetlw(LessonEngine& e, platform::Rgb colour)
{
    // Counts in landing values rather than digits, so it starts at 1 and includes the table size.
    for (int landing = 1; landing <= static_cast<int>(kRetlw.size()); ++landing) {
        retlwLine(e, landing, colour);
    }
}

void rp0(LessonEngine& e, const char* bit, platform::Rgb colour)
{
    text(e, 344, 108, bit, colour);
}

void z(LessonEngine& e, bool set, platform::Rgb colour)
{
    text(e, 368, 108, set ? "1" : "0", colour);
}

void pcl(LessonEngine& e, int value, platform::Rgb colour)
{
    text(e, 317, 255, bits(value, 8), colour);
}

void pc(LessonEngine& e, int value, platform::Rgb colour)
{
    // Thirteen digits, 8 pixels apart, from x = 237. Bits 12-11 start at 237, bits 10-0 at 253 and
    // bits 7-0 at 277, and later steps redraw or fly in just those parts by using these x values.
    text(e, 237, 344, bits(value, 13), colour);
}

void erasePcl(LessonEngine& e)
{
    // Covers the eight digits that pcl draws from x = 317, with a few pixels to spare. It is used
    // when the old value must be gone before its replacement arrives.
    e.fillRect(314, 255, 382, 270, Black);
}

void erasePc(LessonEngine& e)
{
    e.fillRect(234, 344, 342, 359, Black);
}

// The caller chooses the trailing blanks so that a shorter text still reaches over a longer one,
// as when Count goes from 10 back to 0.
void count(LessonEngine& e, int value, const std::string& blanks, platform::Rgb colour)
{
    text(e, 300, 145, "Count = " + std::to_string(value) + blanks, colour, 8);
}

void w(LessonEngine& e, int value, const std::string& blanks, platform::Rgb colour)
{
    text(e, 375, 145, "W = " + std::to_string(value) + blanks, colour, 8);
}

int pclath(const AddressTutor& tutor)
{
    // Reads the edit box each time, so its text is the one stored copy of PCLATH. A value the user
    // types takes effect in every later step that asks for the page or the bits.
    return BinaryToDec(tutor.PCLAEdit.text);
}

// PCLATH bits 4-3, which GOTO and CALL take as PC bits 12-11.
std::string bits43(const AddressTutor& tutor)
{
    // For 00011000, which is 24, the shift gives 3 and the result is "11". The mask keeps the
    // index within the four strings whatever the higher bits hold.
    return kTwoBits[(pclath(tutor) >> 3) & 3];
}

// The ROM page that a write to PCL reaches: PCLATH bits 1-0 (the 16F84 decodes PC bits 9-0).
int page(const AddressTutor& tutor)
{
    // Higher PCLATH bits do not change the page: 00000101 is 5, and 5 & 3 is 1, so the jump still
    // reaches the table.
    return pclath(tutor) & 3;
}

void pageBox(LessonEngine& e, int romPage)
{
    // The whole box is cleared first, otherwise the marker of the previous page would stay beside
    // the new one. romPage must be 0 to 3, since it indexes kPageMarkerTops; page() guarantees
    // that through its mask. The pictures are named from 1, so page 1 uses "rp2".
    e.fillRect(228, 106, 270, 221, Black);
    e.canvas().frameRect(228, 106, 270, 221, Green);
    const std::string marker = "rp" + std::to_string(romPage + 1);
    e.PasteNewPicture(marker, 228, kPageMarkerTops[romPage], Paste::Copy);
}

void okEnabled(AddressTutor& tutor)
{
    tutor.OKButt.enabled = true;
}

// A move's last step: OK enabled again, one step a press.
void moveEnded(AddressTutor& tutor)
{
    // OkOnce is set true in the step that prepares a flight and stays true until the last move of
    // that flight clears it here or with the same two assignments written out.
    tutor.ok.OkOnce = false;
    okEnabled(tutor);
}

// An instruction of the set-up and the loop's start: a new page, its line silver, PCL and PC at its address.
// A GOTO's and a CALL's page bits: PCLATH bits 4-3 start their flight into the PC.
Act pclathBitsIntoPc(AddressTutor& tutor)
{
    // The bits are read when the step runs, not when the script is built, so the flight shows what
    // the user last entered. The closure holds a reference, so the tutor must outlive the script.
    return [&tutor](LessonEngine& e) {
        e.DrawTextBox();
        say(1, 0, "These 2 bits from the PCLATH register are also placed into the PC to")(e);
        say(2, 0, "complete the 13 bit value.")(e);
        // PCLATH is drawn from x = 197 with 8 pixels a digit, so bits 4-3, the fourth and fifth
        // digits, begin at 197 + 3 * 8 = 221. The flying image is 17 wide for two digits and
        // starts at the same point, which is why SpriteX and SpriteY repeat these coordinates.
        text(e, 221, 255, bits43(tutor), Aqua);
        e.state().SpriteX = 221;
        e.state().SpriteY = 255;
        e.CreateImage(13, 17, 221, 255);
        okEnabled(tutor);
        e.cue();
        tutor.ok.OkOnce = true;
    };
}

Act instruction(AddressTutor& tutor, int address, const char* line1, const char* line2, Registers registers)
{
    // One number serves as listing index, PCL and PC, so the order of kMain has to match the ROM
    // addresses. The two text pointers are captured as pointers, which works because the callers
    // pass string literals.
    return [&tutor, address, line1, line2, registers](LessonEngine& e) {
        e.DrawTextBox();
        say(1, 0, line1)(e);
        if (line2) {
            say(2, 0, line2)(e);
        }
        highlight(tutor, e, address);
        pcl(e, address, Aqua);
        pc(e, address, Aqua);
        // An empty std::function throws when called, so an instruction without register changes
        // can pass an empty one. The callback runs after PCL and PC are drawn and can draw over
        // them.
        if (registers) {
            registers(e);
        }
        e.cue();
    };
}

// The narration box goes red, the screen flashes red, and the line the jump reached in page 0 (nothing in the
// empty pages 2 and 3) is shown; OK then starts again from the PCLATH entry.
void crash(tutors::Script& s, AddressTutor& tutor, int first, const char* line1, const char* line2, bool codeHere)
{
    // Each sequence takes five consecutive step numbers from first: narration, a timed pause, the
    // flash's end, a wait for OK, and the restart. The ranges of the three calls must not overlap
    // each other or the other steps.
    s.act(first,
          [line1, line2](LessonEngine& e) {
              e.DrawTextBox();
              say(1, 0, line1)(e);
              say(2, 0, line2)(e);
              say(3, 5, "Press OK to start again.")(e);
              e.canvas().floodFillSurface(406, 169, Black, Red);
              // Sets the length of the pause at first + 1, which is registered as a wait below.
              // The red stays on the screen for that time.
              e.setDelay(5);
          })
        .act(first + 2,
             [&tutor, codeHere](LessonEngine& e) {
                 // Exact reverse of the earlier fill, with the same seed and the two colours
                 // swapped.
                 e.canvas().floodFillSurface(406, 169, Red, Black);
                 // Step 77 leaves for the crash before it reaches its own moveEnded, so OkOnce is
                 // still true on arrival and has to be cleared here.
                 moveEnded(tutor);
                 const int count = tutor.values().CountValue;
                 if (codeHere && count >= 0 && count <= 9) {
                     mainLine(e, count + 1, Silver); // the jump reached 0001h + Count
                 } else {
                     text(e, 0, 0, ".", White);
                 }
             })
        .act(first + 3, waitForOk(tutor))
        .act(first + 4, [](LessonEngine& e) {
            e.DrawCurrentScreen();
            e.loadIfOn("MediaPlayer1", "tg.wav");
            // Step 240 redraws the lesson and continues at the PCLATH entry, so the user can
            // correct the value and try again with the same Count.
            e.jumpTo(240);
        });
    s.waits({first + 1});
}

} // namespace

// Lesson 11: a program that counts 0 to 9 on a 7-segment display through a computed jump into a RETLW table,
// stepped with OK; from the second pass the user may set PCLATH, and a wrong page makes the jump crash.
tutors::Script gotoCallPclScript(AddressTutor& tutor)
{
    // The step closures keep this reference and the one to the tutor, and they run long after this
    // function has returned. The tutor must therefore live at least as long as the script.
    LessonValues& v = tutor.values();
    tutors::Script s;
    s.act(1, box(20))
        .act(3,
             [](LessonEngine& e) {
                 // say and box return an Act rather than drawing at once; the trailing (e) runs it
                 // on the spot, which lets one step show several lines.
                 say(1, 0, "We now have a look at an example of using GOTO and CALL instructions as well as")(e);
                 say(2, 70, "modifying the PCL register.")(e);
             })
        .act(5, say(3, 50, "The code will set the PCLATH to the correct value."))
        .act(7, box(20))
        .act(9,
             [](LessonEngine& e) {
                 say(1, 0, "After the first loop is executed, you will be able to change the PCLATH value to see")(e);
                 say(2, 70, "how it affects the code execution.")(e);
             })
        .act(11, say(3, 60, "Use the OK button to progress through the module."))
        .act(13,
             [&tutor](LessonEngine& e) {
                 tutor.DrawPCLGotoCallScreen();
                 tutor.OKButt.top = 407;
                 // From here the lesson advances by OK: the steps from 14 to 119 that have nothing
                 // to do are turned into waits for OK at the end of this function.
                 tutor.ok.press = OkPress::Step;
                 tutor.ok.OkOnce = false;
                 e.cue();
             })
        .act(15, instruction(tutor, 0, "Clear PortB.", "This makes sure all LEDs are off when PortB is set as Outputs.",
                             [](LessonEngine& e) { z(e, true, Aqua); }))
        .act(17, instruction(tutor, 1, "RAM Page 1.", "The TRIS register for PortB is in RAM Page 1.",
                             [](LessonEngine& e) {
                                 // Aqua generally marks a value this step has just produced and
                                 // Teal one that merely still stands; Yellow and Olive do the same
                                 // for Count and W.
                                 rp0(e, "1", Aqua);
                                 z(e, true, Teal);
                             }))
        .act(19, instruction(tutor, 2, "Set all PortB as Outputs.", "This allows us to 'drive' the LEDs.",
                             [](LessonEngine& e) {
                                 rp0(e, "1", Teal);
                                 z(e, true, Aqua);
                             }))
        .act(21, instruction(tutor, 3, "Back to RAM Page 0.", nullptr,
                             [](LessonEngine& e) {
                                 rp0(e, "0", Aqua);
                                 z(e, true, Teal);
                             }))
        .act(23, instruction(tutor, 4, "W Reg = 1.", "This is the data we will write to PCLATH.",
                             [](LessonEngine& e) {
                                 rp0(e, "0", Teal);
                                 text(e, 375, 145, "W = 1   ", Yellow, 8);
                             }))
        .act(25, instruction(tutor, 5, "Set PCLATH so that modifying PCL will access ROM locations 100h to 1FFh.",
                             "This is the ROM Page where the display data is stored.",
                             [&tutor](LessonEngine& e) {
                                 text(e, 197, 255, "00000001", Aqua);
                                 pageBox(e, kTablePage);
                                 // The edit box is filled as well as the screen, because later
                                 // steps take PCLATH from the box. Without this line page() would
                                 // not report page 1 on the first pass.
                                 tutor.PCLAEdit.text = "00000001";
                                 e.state().ReturnPoint = true;
                             }))
        .act(27, instruction(tutor, kLoop1, "Start of Loop1.  Clear 'Count' register.",
                             "Count stores the number we want to display on the LEDs.",
                             [&tutor, &v](LessonEngine& e) {
                                 z(e, true, Aqua);
                                 // Loop1 is the one place that resets Count. Step 120 comes back
                                 // here only when Count has reached 10; otherwise it enters at
                                 // step 29 and keeps the value.
                                 v.CountValue = 0;
                                 count(e, 0, "    ", Yellow);
                                 // Drawn from the box and not from a fixed string, because on
                                 // later passes the user may have changed it.
                                 text(e, 197, 255, tutor.PCLAEdit.text, Teal);
                                 text(e, 375, 145, "W = 1   ", Olive, 8);
                             }))
        .act(29, instruction(tutor, kLoop2, "Start of Loop2.  W Reg = Data stored in Count.",
                             "This value is used to get the LED display information.",
                             [&v](LessonEngine& e) {
                                 // Loading Count into W also sets Z from the value, so Z is 1 only
                                 // in the pass that shows digit 0. The CALL in step 31 leaves Z
                                 // alone and draws the same value in Teal.
                                 z(e, v.CountValue == 0, Aqua);
                                 w(e, v.CountValue, "       ", Yellow);
                             }))
        .act(31, instruction(tutor, kCallDisplay, "CALL the 'Display' subroutine.",
                             "This routine places the display information in the W Reg.",
                             [&v](LessonEngine& e) {
                                 z(e, v.CountValue == 0, Teal);
                                 w(e, v.CountValue, "  ", Olive);
                                 count(e, v.CountValue, "  ", Olive);
                             }))
        .act(33,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 5, "First, the PC is incremented and the new value is placed into the STACK.")(e);
                 tutor.ok.OkOnce = true;
             })
        .act(35,
             [](LessonEngine& e) {
                 // 9 is the address after the CALL, the value that goes on the stack. It appears
                 // again as the literal 0000000001001 in steps 39 and 85 and as the PC after the
                 // return, so adding a line to the listing before the CALL means changing them
                 // together.
                 pcl(e, 9, Aqua);
                 pc(e, 9, Aqua);
                 text(e, 180, 373, "Stack", Yellow, 8);
                 e.cue();
                 e.state().SpriteX = 237;
                 e.state().SpriteY = 344;
                 // Here the height comes before the width: 13 by 105, thirteen digits of 8 pixels
                 // and one more. moveSprite takes the same pair in the opposite order, after the
                 // coordinate at which the flight ends.
                 e.CreateImage(13, 105, 237, 344);
                 // Gives the length of step 36, a timed wait, so the push starts without another
                 // press of OK.
                 e.setDelay(10);
             })
        .act(37, moveSprite(370, 105, 13, 2, Direction::Down,
                            [&tutor](LessonEngine& e) {
                                moveEnded(tutor);
                                e.cue();
                            }))
        .act(39,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "This is the Binary Code for the 'CALL Display' instruction.")(e);
                 say(2, 0, "The address data will be moved into the PC.")(e);
                 // PC and PCL are emptied because the new address arrives in two parts: 11 bits
                 // from the instruction, then 2 from PCLATH.
                 erasePc(e);
                 erasePcl(e);
                 text(e, 221, 295, "100", Aqua);
                 // The operand is 100h in 11 bits. It starts at x = 253, exactly above PC bits
                 // 10-0, so the flight only has to go straight down. The opcode "100" stands apart
                 // at 221 because it does not enter the PC.
                 text(e, 253, 295, "00100000000", Aqua);
                 text(e, 237, 370, "0000000001001", Teal);
                 text(e, 180, 373, "Stack", Olive, 8);
                 e.state().SpriteX = 253;
                 e.state().SpriteY = 295;
                 e.CreateImage(13, 89, 253, 295);
                 e.cue();
                 tutor.ok.OkOnce = true;
             })
        .act(41, moveSprite(344, 89, 13, 3, Direction::Down,
                            [&tutor](LessonEngine& e) {
                                tutor.ok.OkOnce = false;
                                // Drawing a text again in Black at the same place removes it. The
                                // string must be identical to the one shown, which is why later
                                // steps build the same text twice.
                                text(e, 221, 295, "100", Black);
                                text(e, 253, 295, "00100000000", Black);
                                text(e, 253, 344, "00100000000", Aqua);
                                okEnabled(tutor);
                                e.cue();
                            }))
        .act(43, pclathBitsIntoPc(tutor))
        .act(45, moveSprite(344, 17, 13, 4, Direction::Down))
        .act(46, moveSprite(237, 17, 13, 2, Direction::Right,
                            [&tutor](LessonEngine& e) {
                                e.setDelay(10);
                                moveEnded(tutor);
                                e.cue();
                            }))
        .act(48,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "They have no effect on the 16F84 as it only uses 10 bits of the PC value.")(e);
                 text(e, 221, 255, bits43(tutor), Teal);
                 text(e, 223, 295, "New PC Value = 0100h", Aqua, 8);
                 // The low byte of 0100h is 0, so PCL reads zero although the PC does not.
                 pcl(e, 0, Aqua);
                 // Redraws only PC bits 12-10: the two from PCLATH and the 0 that leads the 11-bit
                 // operand.
                 text(e, 237, 344, bits43(tutor) + "0", Teal);
                 okEnabled(tutor);
                 e.cue();
             })
        .act(50,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "Notice the PCL value is the same as the lower 8 bits of the Program Counter.")(e);
                 text(e, 223, 295, "New PC Value = 0100h", Black, 8);
                 text(e, 277, 344, "00000000", Aqua);
                 // Five digits, bits 12-8, go to Teal while the low eight are Aqua, so the part
                 // that equals PCL stands out. The 001 is the table page within the address 0100h.
                 text(e, 237, 344, bits43(tutor) + "001", Teal);
                 e.cue();
             })
        .act(52,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "The PC value = the 1st address of the Display Subroutine.")(e);
                 say(2, 0, "The instruction adds the W Reg value to the PCL value.")(e);
                 say(3, 0, "The result is placed back into the PCL register.")(e);
                 text(e, 237, 344, bits43(tutor) + "001", Aqua);
                 pcl(e, 0, Teal);
                 // Greys the CALL directly instead of through highlight, because the active line
                 // is now in the other listing. currentLine stays on the CALL until step 87 moves
                 // it to the return address.
                 mainLine(e, kCallDisplay, Gray);
                 tableHead(e, Silver);
                 e.cue();
             })
        .act(54,
             [&v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "This is the PCL value.")(e);
                 text(e, 300, 175, "PCL = 0", Yellow, 8);
                 count(e, v.CountValue, "   ", Olive);
                 pcl(e, 0, Aqua);
                 e.cue();
             })
        .act(56,
             [&v](LessonEngine& e) {
                 say(2, 0, "This is the W Reg value.")(e);
                 w(e, v.CountValue, "   ", Yellow);
                 e.cue();
             })
        .act(58,
             [&v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "The ADDWF PCL instruction adds these 2 values together.")(e);
                 say(2, 0, "Remember that the PCL result can only be 8 bits wide.")(e);
                 const std::string n = std::to_string(v.CountValue);
                 // The left operand is always 0 because ADDWF sits at 0100h. For Count = 3 the
                 // text reads 0 + 3 = 3; the extra 1 for the address after ADDWF comes in step 75.
                 text(e, 300, 205, "New PCL (0 + " + n + ") = " + n + "  ", Yellow, 8);
                 // The sum is Count itself, so Z is 1 only for Count = 0.
                 z(e, v.CountValue == 0, Aqua);
                 erasePcl(e);
                 erasePc(e);
                 e.cue();
             })
        .act(60,
             [&v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "The result is placed into the PCL.")(e);
                 pcl(e, v.CountValue, Aqua);
                 w(e, v.CountValue, "  ", Olive);
                 text(e, 300, 175, "PCL = 0", Black, 8);
                 e.cue();
             })
        .act(62,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 5, "We just changed the PCL value.")(e);
                 say(2, 0, "The new data also appears in the lower 8 bits of the PC.")(e);
                 e.state().SpriteX = 317;
                 e.state().SpriteY = 255;
                 // Eight digits of PCL lift off from x = 317. Steps 64 to 66 take them down to
                 // 296, left to 277, where PC bits 7-0 begin, and down again to 344. These steps
                 // have consecutive numbers, so no wait for OK falls between them.
                 e.CreateImage(13, 66, 317, 255);
                 okEnabled(tutor);
                 erasePc(e);
                 tutor.ok.OkOnce = true;
             })
        .act(64, moveSprite(296, 66, 13, 4, Direction::Down))
        .act(65, moveSprite(277, 66, 13, 4, Direction::Left))
        .act(66, moveSprite(344, 66, 13, 4, Direction::Down,
                            [&tutor, &v](LessonEngine& e) {
                                tutor.ok.OkOnce = false;
                                text(e, 277, 344, bits(v.CountValue, 8), Aqua);
                                okEnabled(tutor);
                                e.cue();
                            }))
        .act(68,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "The PIC also gets 5 bits from the PCLATH register to complete the new")(e);
                 say(2, 0, "13 bit PC value.")(e);
                 // A write to PCL takes all five PCLATH bits, where GOTO and CALL take two. They
                 // begin at the same x = 221, and the image is 41 wide for five digits.
                 text(e, 221, 255, bits(pclath(tutor) & 31, 5), Aqua);
                 e.state().SpriteX = 221;
                 e.state().SpriteY = 255;
                 e.CreateImage(13, 41, 221, 255);
                 okEnabled(tutor);
                 tutor.ok.OkOnce = true;
                 e.cue();
             })
        .act(70, moveSprite(344, 41, 13, 4, Direction::Down))
        .act(71, moveSprite(237, 41, 13, 2, Direction::Right,
                            [&tutor](LessonEngine& e) {
                                tutor.ok.OkOnce = false;
                                text(e, 237, 344, bits(pclath(tutor) & 31, 5), Aqua);
                                okEnabled(tutor);
                                e.cue();
                            }))
        .act(73,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 // The chip adds W to PCL as it reads while ADDWF runs: the address after it.
                 say(1, 0, "PCL already read as the next address while ADDWF ran, so add 1 to the result.")(e);
                 say(2, 5, "Watch the PCL and PC values increment.")(e);
             })
        .act(75,
             [&tutor, &v](LessonEngine& e) {
                 const std::string n = std::to_string(v.CountValue);
                 text(e, 300, 205, "New PCL (0 + " + n + ") = " + n + "  ", Black, 8);
                 // LoopTest now holds the low byte of the landing address, Count + 1: for Count =
                 // 3 it is 4, the line of digit 3. Steps 77 to 87 use it in this sense, until step
                 // 97 overwrites it with the XOR result.
                 v.LoopTest = (v.CountValue + 1) & 0xFF; // PCL is 8 bits wide
                 pcl(e, v.LoopTest, Aqua);
                 text(e, 277, 344, bits(v.LoopTest, 8), Aqua);
                 e.cue();
                 tutor.ok.OkOnce = true;
             })
        .act(77,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "The PC value is now equal to the address of a RETLW instruction.")(e);
                 tableHead(e, Gray);
                 const int landed = page(tutor);
                 // One hexadecimal digit is enough, since Count is 0 to 9 here and LoopTest 1 to
                 // 10. In page 1 with Count = 9 the text ends in 010Ah.
                 const std::string newPc = "New PC Value = 0" + std::to_string(landed) + "0" +
                                           std::string(1, kivosim::HexToAscii(v.LoopTest)) + "h";
                 text(e, 223, 295, newPc, Aqua, 8);
                 z(e, v.CountValue == 0, Teal);
                 // Judged by the two page bits alone, so any PCLATH ending in 01 passes. Otherwise
                 // the step leaves before a table line is lit or W is loaded, and page 0, 2 or 3
                 // goes to step 150, 180 or 210.
                 if (landed != kTablePage) {
                     tutor.setTextHighlight(true);
                     e.loadIfOn("MediaPlayer1", "dc.wav");
                     e.jumpTo(kCrashSteps[landed]);
                     return;
                 }
                 moveEnded(tutor);
                 retlwLine(e, v.LoopTest, Silver);
                 // Digits 0 to 8 index the table directly; digit 9 takes the last entry through
                 // the other branch, which also keeps an out-of-range value from reading outside
                 // the table.
                 const int digit = v.LoopTest - 1;
                 v.segmentPattern =
                     digit >= 0 && digit < 9 ? kSegmentPatterns[static_cast<std::size_t>(digit)] : kSegmentPatterns[9];
                 w(e, v.segmentPattern, "   ", Yellow);
                 e.cue();
             })
        .act(79,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "This is a good use we have for changing the PCL value.")(e);
                 say(2, 5, "We can use it as an 'INDEX' to a data lookup table.")(e);
             })
        .act(81,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "A RETLW instruction returns from the Subroutine with a display value in the")(e);
                 say(2, 5, "W Reg.")(e);
                 text(e, 197, 255, tutor.PCLAEdit.text, Teal);
                 // The page can be fixed as 01 here because only a jump into the table page gets
                 // this far. The result equals the text step 77 drew, so the Black copy covers it.
                 const std::string newPc = "New PC Value = 010" + std::string(1, kivosim::HexToAscii(v.LoopTest)) + "h";
                 text(e, 223, 295, newPc, Black, 8);
             })
        .act(83,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 5, "First, the PC value is Popped from the STACK.")(e);
                 tutor.ok.OkOnce = true;
             })
        .act(85,
             [](LessonEngine& e) {
                 text(e, 237, 370, "0000000001001", Aqua);
                 text(e, 180, 373, "Stack", Yellow, 8);
                 erasePc(e);
                 erasePcl(e);
                 e.state().SpriteX = 237;
                 e.state().SpriteY = 370;
                 e.CreateImage(13, 105, 237, 370);
                 e.cue();
                 e.setDelay(10);
             })
        .act(87, moveSprite(344, 105, 13, 2, Direction::Up,
                            [&tutor, &v](LessonEngine& e) {
                                moveEnded(tutor);
                                // Clears the stack's label and its thirteen digits together, as
                                // the return address has now moved up into the PC.
                                e.fillRect(173, 367, 345, 384, Black);
                                pc(e, 9, Aqua);
                                pcl(e, 9, Aqua);
                                highlight(tutor, e, kMovwfPortB);
                                // Works because LoopTest still holds the landing address; after
                                // step 97 it would name the wrong line.
                                retlwLine(e, v.LoopTest, Gray);
                                text(e, 223, 295, "New PC Value = 0009h", Aqua, 8);
                                e.cue();
                            }))
        .act(89,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "The PC value is now set to the address after the CALL instruction.")(e);
                 say(2, 0, "MOVWF PortB sends the data from W Reg to PortB.")(e);
                 say(3, 5, "This will light up the LED display.")(e);
             })
        .act(91,
             [&v](LessonEngine& e) {
                 platform::Raster& bg = e.canvas();
                 // First pass turns whatever the previous digit lit from Lime back to Silver.
                 // Without it, going from 8 to 9 would leave a segment burning that 9 does not
                 // use.
                 for (const auto& [x, y] : kSegmentSeeds) {
                     bg.floodFillSurface(x, y, Lime, Silver);
                 }
                 for (std::size_t segment = 0; segment < kSegmentSeeds.size(); ++segment) {
                     // Bit n of the pattern stands for seed n. A pattern of 6 has bits 1 and 2 set
                     // and lights b and c, the two right-hand segments.
                     if (v.segmentPattern & (1 << segment)) {
                         bg.floodFillSurface(kSegmentSeeds[segment][0], kSegmentSeeds[segment][1], Silver, Lime);
                     }
                 }
                 text(e, 223, 295, "New PC Value = 0009h", Black, 8);
                 e.playIfOn("MediaPlayer4");
             })
        .act(93,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "Add 1 to Count so that we can display the next value.")(e);
                 highlight(tutor, e, kMovwfPortB + 1);
                 // Count was 0 to 9 before the increment, so the result is 1 to 10 and Z cannot be
                 // 1.
                 z(e, false, Aqua);
                 pc(e, 10, Aqua);
                 pcl(e, 10, Aqua);
                 w(e, v.segmentPattern, "   ", Olive);
                 // Updated before it is drawn, so the screen shows the new value. It may be 10
                 // from here until Loop1 clears it.
                 v.CountValue = (v.CountValue + 1) & 0xFF; // Count is an 8-bit register
                 count(e, v.CountValue, "  ", Yellow);
                 e.cue();
             })
        .act(95,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "W Reg = 10.")(e);
                 say(2, 0, "There is enough data supplied to display from 0 to 9.")(e);
                 say(3, 0, "If 'Count' is greater than 9 then we make it zero.")(e);
                 highlight(tutor, e, kMovwfPortB + 2);
                 z(e, false, Teal);
                 pc(e, 11, Teal);
                 pcl(e, 11, Teal);
                 text(e, 375, 145, "W = 10  ", Yellow, 8);
                 count(e, v.CountValue, "  ", Olive);
                 e.cue();
             })
        .act(97,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "XOR the W Reg value with the 'Count' value.")(e);
                 say(2, 0, "If 'Count' = 10, then the result will be zero.")(e);
                 say(3, 0, "This will set the Z flag in the STATUS register.")(e);
                 highlight(tutor, e, kMovwfPortB + 3);
                 // Zero exactly when Count is 10: 4 ^ 10 gives 14, 10 ^ 10 gives 0. From here to
                 // step 120 LoopTest carries the loop decision, nonzero for Loop2 and zero for
                 // Loop1, so steps in between must not change it.
                 v.LoopTest = v.CountValue ^ 10;
                 z(e, v.LoopTest == 0, Aqua);
                 pc(e, 12, Aqua);
                 pcl(e, 12, Aqua);
                 w(e, v.LoopTest, "   ", Yellow);
                 count(e, v.CountValue, "  ", Yellow);
                 e.cue();
             })
        .act(99,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "Skip the next instruction if the Status Z flag = 1.")(e);
                 if (v.LoopTest != 0) {
                     say(2, 0, "Z = 0, so execute GOTO Loop2 instruction.")(e);
                 } else {
                     say(2, 0, "Z = 1, so skip GOTO Loop2 instruction.")(e);
                     say(3, 0, "Execute GOTO Loop1 instruction.")(e);
                 }
                 highlight(tutor, e, kMovwfPortB + 4);
                 w(e, v.LoopTest, "   ", Olive);
                 pc(e, 13, Aqua);
                 pcl(e, 13, Aqua);
                 e.cue();
                 // Both targets are waits for OK, each followed by the step for its own GOTO.
                 e.jumpTo(v.LoopTest != 0 ? 100 : 102);
             })
        .act(100, waitForOk(tutor))
        .act(101,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "Go back to 'Loop2 MOVF Count,W' instruction.")(e);
                 say(2, 0, "Count is not equal to 10 so it is ok to use it.")(e);
                 highlight(tutor, e, kGotoLoop2);
                 z(e, v.LoopTest == 0, Teal);
                 pc(e, 14, Aqua);
                 pcl(e, 14, Aqua);
                 w(e, v.LoopTest, "   ", Olive);
                 count(e, v.CountValue, "  ", Olive);
                 e.cue();
                 // Jumps over steps 102 and 103, which belong to the Loop1 branch. That branch
                 // runs on into 104 by itself, and both share the steps from there.
                 e.jumpTo(104);
             })
        .act(102, waitForOk(tutor))
        .act(103,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0, "Go back to 'Loop1 CLRF Count' instruction.")(e);
                 say(2, 0, "Count is equal to 10 so we must clear it.")(e);
                 highlight(tutor, e, kGotoLoop1);
                 z(e, v.LoopTest == 0, Teal);
                 pc(e, 15, Aqua);
                 pcl(e, 15, Aqua);
                 w(e, v.LoopTest, "   ", Olive);
                 count(e, v.CountValue, "  ", Olive);
                 e.cue();
             })
        .act(105,
             [&tutor, &v](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 0,
                     v.LoopTest != 0 ? "This is the Binary Code for the 'GOTO Loop2' instruction."
                                     : "This is the Binary Code for the 'GOTO Loop1' instruction.")(e);
                 erasePc(e);
                 erasePcl(e);
                 text(e, 221, 295, "101", Aqua);
                 // The same layout as for the CALL, with opcode 101 and the target in 11 bits:
                 // Loop2 is 00000000111, Loop1 is 00000000110.
                 text(e, 253, 295, bits(v.LoopTest != 0 ? kLoop2 : kLoop1, 11), Aqua);
                 say(2, 0, "The address data will be moved into the PC.")(e);
                 e.state().SpriteX = 253;
                 e.state().SpriteY = 295;
                 e.CreateImage(13, 89, 253, 295);
                 e.cue();
                 tutor.ok.OkOnce = true;
             })
        .act(107, moveSprite(344, 89, 13, 3, Direction::Down,
                             [&tutor, &v](LessonEngine& e) {
                                 tutor.ok.OkOnce = false;
                                 const std::string target = bits(v.LoopTest != 0 ? kLoop2 : kLoop1, 11);
                                 text(e, 221, 295, "101", Black);
                                 text(e, 253, 295, target, Black);
                                 text(e, 253, 344, target, Aqua);
                                 okEnabled(tutor);
                                 e.cue();
                             }))
        .act(109, pclathBitsIntoPc(tutor))
        .act(111, moveSprite(344, 17, 13, 4, Direction::Down))
        .act(112, moveSprite(237, 17, 13, 2, Direction::Right,
                             [&tutor](LessonEngine& e) {
                                 moveEnded(tutor);
                                 e.cue();
                             }))
        .act(114,
             [&tutor, &v](LessonEngine& e) {
                 const int target = v.LoopTest != 0 ? kLoop2 : kLoop1;
                 e.DrawTextBox();
                 say(1, 0, "They have no effect on the 16F84 as it only uses 10 bits of the PC value.")(e);
                 text(e, 221, 255, bits43(tutor), Teal);
                 text(e, 223, 295, target == kLoop2 ? "New PC Value = 0007h" : "New PC Value = 0006h", Aqua, 8);
                 pcl(e, target, Aqua);
                 text(e, 237, 344, bits43(tutor) + "0", Teal);
                 okEnabled(tutor);
                 e.cue();
             })
        .act(116,
             [&tutor, &v](LessonEngine& e) {
                 const int target = v.LoopTest != 0 ? kLoop2 : kLoop1;
                 e.DrawTextBox();
                 say(1, 0, "Notice the PCL value is the same as the lower 8 bits of the Program Counter.")(e);
                 text(e, 223, 295, target == kLoop2 ? "New PC Value = 0007h" : "New PC Value = 0006h", Black, 8);
                 // Bits 10-8 are 000 because both loop starts lie in the first 256 addresses; the
                 // CALL showed 001 here.
                 text(e, 237, 344, bits43(tutor) + "000", Teal);
                 e.cue();
             })
        .act(118,
             [&tutor, &v](LessonEngine& e) {
                 const int target = v.LoopTest != 0 ? kLoop2 : kLoop1;
                 e.DrawTextBox();
                 say(1, 0, "You can now change the value in PCLATH if you like.")(e);
                 say(2, 5, "You can then see the effect on the PC values.")(e);
                 pcl(e, target, Teal);
                 text(e, 277, 344, bits(target, 8), Teal);
                 // Brings the edit box onto the PCLATH row. The following step 119 is a wait for
                 // OK, which gives the user time to type before step 120 reads the text.
                 tutor.PCLAEdit.top = 255;
                 okEnabled(tutor);
             })
        .act(120,
             [&tutor, &v](LessonEngine& e) {
                 tutor.PCLAEdit.top = kParkedTop;
                 // Writing the masked value back keeps the box, the drawn register and pclath() in
                 // agreement: 11100010 is 226, 226 & 31 is 2, and the box then holds 00000010.
                 tutor.PCLAEdit.text = bits(BinaryToDec(tutor.PCLAEdit.text) & 31, 8); // PCLATH has 5 bits
                 mainLine(e, tutor.values().currentLine, Gray);
                 text(e, 197, 255, tutor.PCLAEdit.text, Teal);
                 pageBox(e, page(tutor));
                 // After a crash LoopTest still holds Count + 1, which is not zero, so the retry
                 // enters Loop2 with the same Count.
                 e.jumpTo(v.LoopTest != 0 ? 29 : 27);
             })
        .act(240,
             [&tutor](LessonEngine& e) {
                 tutor.DrawPCLGotoCallScreen();
                 // The screen has just been drawn afresh with no line lit, so there is no old line
                 // for the next highlight to grey.
                 tutor.values().currentLine = -1;
                 tutor.OKButt.top = 407;
                 tutor.ok.press = OkPress::Step;
                 tutor.ok.OkOnce = false;
                 e.state().ReturnPoint = true;
                 e.jumpTo(118);
             })
        .act(220,
             [](LessonEngine& e) {
                 e.DrawCurrentScreen();
                 box(20)(e);
             })
        .act(222,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 280, 190, Paste::Copy);
                 e.PasteNewPicture("bugal", 260, 150, Paste::Copy);
                 e.setDelay(10);
                 e.state().LoopCount = 40;
                 // The sprite starts where the bug was pasted; the two pairs of coordinates must
                 // stay the same.
                 e.state().SpriteX = 280;
                 e.state().SpriteY = 190;
             })
        .act(224, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(225,
             [&tutor](LessonEngine& e) {
                 // Wipes the area around both pasted pictures before the lesson screen is drawn
                 // again over it.
                 e.fillRect(251, 145, 404, 294, Black);
                 tutor.DrawPCLGotoCallScreen();
                 e.loadIfOn("MediaPlayer1", "tg.wav");
             })
        .act(226,
             [](LessonEngine& e) {
                 say(1, 0, "The reason we made sure the 'Count' value did not increment above 9, is that we")(e);
                 say(2, 80, "only have 10 display values.")(e);
             })
        .act(228,
             [](LessonEngine& e) {
                 allRetlw(e, Silver);
                 e.cue();
                 e.setDelay(20);
             })
        .act(230, say(3, 60, "If we added 10 to the PCL value, we would have jumped over the data list."))
        .act(232,
             [](LessonEngine& e) {
                 // Returns the table to grey after the timed pause that follows step 228, leaving
                 // the warning below it as the bright text.
                 allRetlw(e, Gray);
                 text(e, 490, 285, "Code error past here.", Yellow, 8);
                 e.cue();
                 e.setDelay(20);
             })
        .act(234, box(20))
        .act(236, say(1, 20, "If this happens the PIC will not execute our program correctly."))
        .act(238, stop());
    crash(s, tutor, 150, "The address in the PC caused the PIC to access ROM Page 0.",
          "Although there is code here, it is not what was intended to execute.", true);
    crash(s, tutor, 180, "The address in the PC caused the PIC to access ROM Page 2.",
          "There is no code there, so your program just crashed.", false);
    crash(s, tutor, 210, "The address in the PC caused the PIC to access ROM Page 3.",
          "There is no code there, so your program just crashed.", false);
    // Steps that pause by time instead of by OK. 36, 47 and 86 lie inside the OK range below, but
    // each follows a step that calls setDelay(10), so the animation or narration carries on
    // without a press.
    s.waits({0, 2, 4, 6, 8, 10, 12, 36, 47, 86, 221, 223, 227, 229, 231, 233, 235, 237});
    // Fills the unused numbers from 14 to 119 with waits for OK, so it must come after the steps
    // above are registered. Leaving a gap between two steps therefore creates a pause, as 44
    // between 43 and 45, and consecutive numbers such as 45 and 46 run on without one.
    for (int step = 14; step <= 119; ++step) {
        if (!s.has(step)) {
            s.act(step, waitForOk(tutor));
        }
    }
    return s;
}

} // namespace kivoaddress
