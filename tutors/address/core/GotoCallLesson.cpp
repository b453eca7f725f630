/*
 * Builds the lesson on how GOTO and CALL form the program counter: a narrated part, then two small
 * programs that the user steps through with OK. The first is a real loop from step 83 to 127,
 * which goes back to 83 or 87 by the value of Count; the second starts at 140 and goes back to 153
 * after each round. A plain instruction is narrated, then lights its row, sets the PC digits and
 * calls okAgain, and a waitForOk step holds the lesson. Both programs share currentLine,
 * CountValue and pclathBits in LessonValues, and moveAnAddress plays the flight for GOTO and CALL
 * alike.
 */
#include "AddressTutor.h"
#include "Lessons.h"
#include "ProgramActs.h"

#include "platform/core/Random.h"

#include <array>
#include <string>

namespace kivoaddress {

using namespace tutors::kit;

namespace {

// One row of a program listing. The height is stored with the row, so a listing can have gaps, as
// the CALL one has between 230 and 290, where the subroutine stands apart.
struct ListingLine {
    const char* address;
    const char* label;
    const char* instruction;
    int y;
};

// The counting loop closed by GOTO, and the subroutine reached by CALL.
const std::array<ListingLine, 7> kGotoListing{{
    {"0000", "Start", "CLRF Count", 200},
    {"0001", "Loop", "INCF Count", 215},
    {"0002", "", "MOVLW 0x03", 230},
    {"0003", "", "XORWF Count,w", 245},
    {"0004", "", "BTFSS Status,z", 260},
    {"0005", "", "GOTO Loop", 275},
    {"0006", "", "GOTO Start", 290},
}};
// An index into this table is not a ROM address: the row at 0100 has index 3. A step therefore
// passes 3 to highlight but 00100000000 to setPc.
const std::array<ListingLine, 5> kCallListing{{
    {"0000", "Start", "NOP", 200},
    {"0001", "", "CALL Plus", 215},
    {"0002", "", "GOTO Start", 230},
    {"0100", "Plus", "INCF Count", 290},
    {"0101", "", "RETURN", 305},
}};

constexpr int kGotoRow = 141; // the GOTO word's address field
constexpr int kCallRow = 251; // the CALL word's

// An n outside the listing draws nothing. This is what lets currentLine be -1 while no row is lit,
// as step 146 sets it, so that the first highlight has nothing to turn grey.
template <std::size_t N>
void writeLine(LessonEngine& e, const std::array<ListingLine, N>& listing, int n, platform::Rgb colour)
{
    if (n < 0 || n >= static_cast<int>(N)) {
        return;
    }
    const ListingLine& l = listing[static_cast<std::size_t>(n)];
    text(e, 400, l.y, l.address, colour, 8);
    text(e, 440, l.y, l.label, colour, 8);
    text(e, 480, l.y, l.instruction, colour, 8);
}

// Does not touch currentLine, so a step that changes to another listing has to reset it, as step
// 146 does.
template <std::size_t N> void writeListing(LessonEngine& e, const std::array<ListingLine, N>& listing)
{
    for (int n = 0; n < static_cast<int>(N); ++n) {
        writeLine(e, listing, n, Gray);
    }
}

// The current line back to grey and line n silver.
template <std::size_t N>
void highlight(AddressTutor& tutor, LessonEngine& e, const std::array<ListingLine, N>& listing, int n)
{
    // Grey comes before silver, so that a call for the row already lit leaves it lit; in the other
    // order it would end up grey.
    writeLine(e, listing, tutor.values().currentLine, Gray);
    writeLine(e, listing, n, Silver);
    tutor.values().currentLine = n;
}

// Writes only the lower 11 digits of the PC. The two from PCLATH stand before them at x = 167, and
// two digits of 8 pixels bring the rest to 183. The text has to be a full 11 digits long, or the
// end of the old one would stay on screen.
void setPc(LessonEngine& e, const char* eleven)
{
    text(e, 183, 339, eleven, Aqua);
}

// The two texts differ only in bit 2, the Z flag, and have the same length, so one covers the
// other.
void status(LessonEngine& e, bool z)
{
    text(e, 400, 130, z ? "STATUS 00011100" : "STATUS 00011000", Yellow, 8);
}

// `blanks` follows the number to cover what a longer one has left. When step 85 writes 0 over the
// 34 of step 67, the 4 would stay without them.
void count(AddressTutor& tutor, LessonEngine& e, const std::string& blanks)
{
    text(e, 400, 150, "Count = " + std::to_string(tutor.values().CountValue) + blanks, Yellow, 8);
}

void eraseNewPc(LessonEngine& e)
{
    e.fillRect(322, 338, 473, 359, Black);
}

// The step after an instruction's act: OK again, and the lesson waits for it.
void okAgain(AddressTutor& tutor, LessonEngine& e)
{
    e.cue();
    tutor.OKButt.enabled = true;
}

// A GOTO or CALL from step `first`: random PCLATH bits fly into the PC's top bits, then the instruction's address
// field from `row` down to `drop`, across and into the PC's lower bits, and the result is shown; then OK is
// awaited at the next step, or at `okStep`.
void moveAnAddress(tutors::Script& s, AddressTutor& tutor, int first, int row, int drop,
                   std::function<std::pair<const char*, const char*>()> result, int okStep = -1)
{
    // Static because the act below runs after this function has returned. pclathBits points at one
    // of these texts, and later steps read it, step 127 among them.
    static const char* const kPclathBits[4] = {"00", "01", "10", "11"};
    s.act(first,
          [&tutor](LessonEngine& e) {
              // The remainder keeps the index within 0 to 3. The value is for show only: `result`
              // takes no account of it, just as the 16F84 does not use these bits.
              tutor.values().pclathBits = kPclathBits[platform::Random::program().below(255) % 4];
              text(e, 71, 339, tutor.values().pclathBits, Aqua);
              // Empties the whole PC, 13 digits of 8 pixels from 167 to 271, so that no old digit
              // shows while the new ones fly in.
              e.fillRect(163, 338, 271, 353, Black);
              e.cue();
              e.state().SpriteX = 71;
              e.state().SpriteY = 341;
              e.CreateImage(13, 15, 71, 341);
              e.setDelay(40);
          })
        .act(first + 2, moveSprite(167, 15, 13, 6, Direction::Right,
                                   [&tutor, row](LessonEngine& e) {
                                       // The two bits are written where their sprite has landed,
                                       // because the sprite is then made anew from the
                                       // instruction's address field. 90 pixels hold its 11 digits
                                       // of 8, and `row` is one below the height at which the
                                       // field's text is written, 141 for 140.
                                       text(e, 167, 339, tutor.values().pclathBits, Aqua);
                                       e.cue();
                                       e.state().SpriteX = 122;
                                       e.state().SpriteY = row;
                                       e.CreateImage(13, 90, 122, row);
                                       e.setDelay(20);
                                   }))
        .act(first + 4, moveSprite(drop, 90, 13, 6, Direction::Down))
        .act(first + 5, moveSprite(182, 90, 13, 6, Direction::Right))
        .act(first + 6, moveSprite(340, 90, 13, 6, Direction::Down, [&tutor, result, okStep](LessonEngine& e) {
                 // Asked for on arrival and not when the script is built, so that a GOTO in the
                 // loop can answer by the Count of this round.
                 const auto [eleven, line] = result();
                 text(e, 183, 339, eleven, Yellow);
                 text(e, 331, 341, line, Lime, 8);
                 okAgain(tutor, e);
                 // Without okStep the lesson goes on to first + 7, so the caller has to put a
                 // waitForOk there, as at 126 and 175.
                 if (okStep >= 0) {
                     e.jumpTo(okStep);
                 }
             }));
    // These waits use up the 40 and 20 ticks set by the steps before them. The moves at first + 4
    // to first + 6 follow one another with no wait.
    s.waits({first + 1, first + 3});
}

} // namespace

// Lesson 9: how GOTO and CALL form the program counter, then a GOTO loop and a CALL stepped with OK.
tutors::Script gotoCallScript(AddressTutor& tutor)
{
    // A reference into the tutor, so acts that capture it by reference still reach the tutor's own
    // values after this function has returned.
    LessonValues& v = tutor.values();
    const auto zero = std::string(11, '0');
    tutors::Script s;
    s.act(1, box(20))
        .act(3, say(1, 60, "In this module we look at the GOTO and CALL instructions."))
        .act(5, say(2, 50, "Both of these instructions change the value of the Program Counter."))
        .act(7, pictures({{"pc", 160, 320}}, 30))
        .act(9, say(3, 50, "They enable our code to use Subroutines and provide Jumps and Loops."))
        .act(11, box(20))
        .act(13, say(1, 50, "This is how the PIC sees the GOTO instruction."))
        .act(15,
             [](LessonEngine& e) {
                 text(e, 130, 100, "GOTO", Aqua, 12);
                 // Written whole here, but later steps write over its two parts separately, three
                 // bits at x = 95 and eleven at x = 123, so those places have to fit this text.
                 text(e, 95, 140, "101 00000000000", Yellow);
                 e.cue();
                 e.setDelay(30);
             })
        .act(17, say(2, 50, "This is how the PIC sees the CALL instruction."))
        .act(19,
             [](LessonEngine& e) {
                 text(e, 130, 210, "CALL", Aqua, 12);
                 text(e, 95, 250, "100 00000000000", Yellow);
                 e.cue();
                 e.setDelay(30);
             })
        .act(21, sayThenLoop(3, 60, "You can see there is not much difference between them.", kBlinkFrames, kBlinkPace))
        .act(23, blinkTexts({{95, 140, "101", Olive, Yellow}, {95, 250, "100", Olive, Yellow}}, 40))
        .act(25, box(20))
        .act(27, sayThenLoop(1, 60, "There are 11 bits included with each instruction for the new ROM Address.",
                             kBlinkFrames, kBlinkPace))
        .act(29, blinkTexts({{123, 140, zero, Olive, Yellow}, {123, 250, zero, Olive, Yellow}}, 40))
        .act(31, say(2, 60, "When either instruction executes these bits are placed in the Program Counter."))
        .act(33, sayThenLoop(3, 50, "The 16F84 Program Counter is actually 13 bits wide.", kBlinkFrames, kBlinkPace))
        .act(35, blinkTexts({{167, 339, "0000000000000", Aqua, Teal}}, 40))
        .act(37, box(20))
        .act(39, say(1, 60, "The PCLATH register supplies the other 2 bits needed to complete the new Address."))
        .act(41,
             [&tutor](LessonEngine& e) {
                 pictures({{"pclath", 40, 319}}, 30)(e);
                 // Sets up the blink of step 43, which sayThenLoop does where a narration line
                 // comes first; here a picture takes the line's place.
                 loop(e, kBlinkFrames, kBlinkPace);
             })
        .act(43, blinkTexts({{71, 339, "00", Aqua, Teal}}, 40))
        .act(45,
             [](LessonEngine& e) {
                 say(2, 60, "A 13 bit Program Counter can generate 8192 different memory addresses.")(e);
                 text(e, 167, 339, "0000000000000", Aqua);
             })
        .act(47,
             [&tutor](LessonEngine& e) {
                 say(3, 60, "However, the 16F84 only has 1024 memory addresses available for us to use.")(e);
                 // These frames are for the blink at 51, not for the next act: step 49 only draws
                 // the ROM box that will blink.
                 loop(e, kBlinkFrames, kBlinkPace);
                 text(e, 167, 339, "0000000000000", Teal);
             })
        .act(49,
             [&tutor](LessonEngine& e) {
                 tutor.street().DrawROMBox(340, 105);
                 e.cue();
                 e.setDelay(30);
             })
        .act(51, blink(
                     [](LessonEngine& e, bool lit) {
                         if (!lit) {
                             // The two frames swap the same pair of colours from the same point,
                             // so each undoes the other. The point has to lie inside the box that
                             // step 49 draws at 340, 105.
                             e.canvas().floodFillSurface(367, 166, Black, Lime);
                         } else {
                             e.canvas().floodFillSurface(367, 166, Lime, Black);
                         }
                     },
                     thenWait(20)))
        .act(53, box(20))
        .act(55, say(1, 60, "That means only 10 bits of information are needed for a GOTO or CALL instruction."))
        .act(57, sayThenLoop(2, 60, "All of the GOTO or CALL address information comes from the instructions.",
                             kBlinkFrames, kBlinkPace))
        .act(59,
             blinkTexts(
                 {{123, 140, zero, Yellow, Olive}, {123, 250, zero, Yellow, Olive}, {183, 339, zero, Aqua, Teal}}, 40))
        .act(61, say(3, 60, "The PIC always includes the 2 bits from the PCLATH, but they are not used."))
        .act(63, box(20))
        .act(65, say(1, 60, "Let's have a look at some code with the GOTO instruction included."))
        .act(67,
             [](LessonEngine& e) {
                 // The two rectangles take off the ROM box and the CALL word to make room for the
                 // listing, but miss the GOTO word at 95, 140, which the program still uses.
                 e.fillRect(300, 97, 585, 372, Black);
                 e.fillRect(85, 209, 220, 271, Black);
                 writeListing(e, kGotoListing);
                 status(e, false);
                 // Only a text; CountValue gets its first value when step 85 plays CLRF.
                 text(e, 400, 150, "Count = 34", Yellow, 8);
                 text(e, 463, 95, "Z Flag", Lime, 8);
                 e.Arrow(469, 111, Show::Draw, Direction::Down); // over STATUS's Z digit
                 text(e, 167, 339, "0000000000000", Aqua);
                 text(e, 123, 140, "00000000000", Olive);
                 e.cue();
                 e.setDelay(30);
             })
        .act(69, say(2, 60, "The code increments the value in Count, and when it equals 3, sets it to 0."))
        .act(71, [&tutor](LessonEngine& e) {
            say(3, 60, "You can see each line of code has it's own ROM address.")(e);
            loop(e, kBlinkFrames, kBlinkPace);
        });
    // The chain of acts breaks off here so that the blinking texts can be taken from the listing
    // itself, and their heights follow if a row is moved.
    std::vector<Blinking> addresses;
    for (const ListingLine& l : kGotoListing) {
        addresses.push_back({400, l.y, l.address, Silver, Gray});
    }
    s.act(73, blinkTexts(addresses, 40, 8))
        .act(75, box(20))
        .act(77, say(1, 40, "Let's begin."))
        .act(79, say(2, 60, "You can use this OK button to execute each instruction. Press Stop to finish."))
        .act(81,
             [&tutor](LessonEngine& e) {
                 e.DrawTextBox();
                 tutor.OKButt.top = 407;
                 e.state().ReturnPoint = true;
                 // Set before the first waitForOk, at 82. Step 152 sets it again, so the CALL
                 // program does not depend on this step having run.
                 tutor.ok.press = OkPress::Advance;
             })
        .act(82, waitForOk(tutor))
        .act(83, say(1, 40, "This line clears the Count register."))
        .act(85,
             [&tutor, &v](LessonEngine& e) {
                 highlight(tutor, e, kGotoListing, 0);
                 // CLRF leaves a zero and so sets Z, which stays 1 on screen until the INCF of
                 // step 89.
                 status(e, true);
                 v.CountValue = 0;
                 count(tutor, e, "  ");
                 setPc(e, "00000000000");
                 okAgain(tutor, e);
             })
        .act(86, waitForOk(tutor))
        .act(87, say(2, 40, "Add 1 to the Count value."))
        .act(89,
             [&tutor, &v](LessonEngine& e) {
                 // Rows 0 and 5 are the two ways to this instruction, from CLRF just above it or
                 // from GOTO Loop, so both are put back to grey.
                 writeLine(e, kGotoListing, 0, Gray);
                 writeLine(e, kGotoListing, 5, Gray);
                 highlight(tutor, e, kGotoListing, 1);
                 status(e, false);
                 // Runs through 1, 2 and 3 only: at 3 step 127 goes back to 83, and step 85 sets 0
                 // again. The number therefore keeps one digit, needs no blanks after it, and is
                 // never zero here, which is why Z is shown as 0.
                 ++v.CountValue;
                 count(tutor, e, "");
                 setPc(e, "00000000001");
                 okAgain(tutor, e);
             })
        .act(90, waitForOk(tutor))
        .act(91, say(3, 30, "W Reg = 3."))
        .act(93,
             [&tutor](LessonEngine& e) {
                 highlight(tutor, e, kGotoListing, 2);
                 setPc(e, "00000000010");
                 okAgain(tutor, e);
             })
        .act(94, waitForOk(tutor))
        .act(95,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 50, "Compare W Reg with Count value to see if it equals 3.")(e);
             })
        .act(97,
             [&tutor, &v](LessonEngine& e) {
                 highlight(tutor, e, kGotoListing, 3);
                 // XORWF gives zero, and so Z = 1, only when Count equals the 3 in W: 3 xor 3 is
                 // 0, but 2 xor 3 is 1. Otherwise the 0 that step 89 has shown is still right.
                 if (v.CountValue == 3) {
                     status(e, true);
                 }
                 setPc(e, "00000000011");
                 okAgain(tutor, e);
             })
        .act(98, waitForOk(tutor))
        .act(99, say(2, 40, "Test if Status Z = 1."))
        .act(101,
             [&tutor](LessonEngine& e) {
                 highlight(tutor, e, kGotoListing, 4);
                 setPc(e, "00000000100");
                 okAgain(tutor, e);
             })
        .act(102, waitForOk(tutor))
        .act(103,
             [&v](LessonEngine& e) {
                 if (v.CountValue == 3) {
                     say(3, 50, "Status Z = 1 therefore Count = 3, skip next instruction.")(e);
                     // BTFSS skips the next instruction when the bit is 1, so the lesson passes
                     // over steps 105 and 107, which play GOTO Loop, to the wait before GOTO
                     // Start.
                     e.jumpTo(108);
                     return;
                 }
                 say(3, 50, "Status Z = 0 therefore Count is not equal to 3.")(e);
             })
        .act(105,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 60, "Execute GOTO Loop.")(e);
             })
        .act(107,
             [&tutor](LessonEngine& e) {
                 highlight(tutor, e, kGotoListing, 5);
                 setPc(e, "00000000101");
                 // Loop stands at address 0001, so the instruction carries a 1. The digits have to
                 // be in place before step 121 makes its sprite from them; yellow marks them as in
                 // use until step 127 turns them olive.
                 text(e, 123, 140, "00000000001", Yellow);
                 e.cue();
                 e.setDelay(50);
                 // Passes over GOTO Start in 109 and 111. The wait at 112 serves both branches and
                 // uses up the 50 ticks set here.
                 e.jumpTo(112);
             })
        .act(109,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 60, "Execute GOTO Start.")(e);
             })
        .act(111,
             [&tutor](LessonEngine& e) {
                 writeLine(e, kGotoListing, 4, Gray);
                 highlight(tutor, e, kGotoListing, 6);
                 setPc(e, "00000000110");
                 text(e, 123, 140, "00000000000", Yellow);
                 e.cue();
                 e.setDelay(40);
             })
        .act(113,
             [](LessonEngine& e) {
                 say(2, 0, "The GOTO address is made up from the data in the GOTO instruction and")(e);
                 say(3, 70, "the 2 bits of data in the PCLATH register.")(e);
             })
        .act(115, box(20))
        .act(117, say(1, 60, "The PCLATH bits can be any value because the 16F84 will not use them."));
    moveAnAddress(s, tutor, 119, kGotoRow, 252, [&v] {
        // Has to make the same choice as step 103, so that the result agrees with the digits that
        // step 107 or 111 has written into the instruction.
        return v.CountValue == 3 ? std::pair{"00000000000", "New PC Address = 0  "}
                                 : std::pair{"00000000001", "New PC Address = 1  "};
    });
    s.act(126, waitForOk(tutor))
        .act(127,
             [&tutor, &v](LessonEngine& e) {
                 // Count has not changed since step 89, so this is still the branch that was
                 // played.
                 const bool toStart = v.CountValue == 3;
                 eraseNewPc(e);
                 text(e, 71, 339, tutor.values().pclathBits, Teal);
                 text(e, 123, 140, toStart ? "00000000000" : "00000000001", Olive);
                 if (toStart) {
                     e.DrawTextBox();
                 }
                 // Both targets lie inside the loop and no step in it leads on to 140, so the
                 // program goes round until it is ended from outside the script.
                 e.jumpTo(toStart ? 83 : 87);
             })
        .act(140, box(20))
        .act(142, say(1, 60, "The ROM address for the CALL instruction is generated the same way."))
        .act(144, say(2, 60, "Here is a small piece of code to see what happens."))
        .act(146,
             [&v](LessonEngine& e) {
                 e.fillRect(377, 89, 590, 320, Black);
                 writeListing(e, kCallListing);
                 // An index left from the GOTO listing would mean another row in this one.
                 v.currentLine = -1;
                 text(e, 400, 150, "Count = 85", Yellow, 8);
                 // Has to match the text above, because step 180 counts on from this value.
                 v.CountValue = 85;
                 // The GOTO program can be left at different points of its round, so the words and
                 // the PC are all written afresh. The CALL word and its title have been gone since
                 // step 67.
                 text(e, 95, 250, "100", Yellow);
                 text(e, 123, 140, "00000000000", Olive);
                 text(e, 123, 250, "00000000000", Olive);
                 text(e, 167, 339, "0000000000000", Aqua);
                 text(e, 130, 210, "CALL", Aqua, 12);
                 e.cue();
                 e.setDelay(30);
             })
        .act(148, say(2, 60, "The code uses a Subroutine to increment the value in Count."))
        .act(150, say(3, 60, "You can use this OK button to execute each instruction. Press Stop to finish."))
        .act(152,
             [&tutor](LessonEngine&) {
                 tutor.OKButt.top = 407;
                 tutor.ok.press = OkPress::Advance;
             })
        .act(153, waitForOk(tutor))
        .act(154,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 // A round ends by going straight to the wait at 153, so the result line of its
                 // last flight is still on screen here.
                 eraseNewPc(e);
                 say(1, 30, "This line does nothing.")(e);
             })
        .act(156,
             [&tutor](LessonEngine& e) {
                 writeLine(e, kCallListing, 2, Gray);
                 highlight(tutor, e, kCallListing, 0);
                 setPc(e, "00000000000");
                 okAgain(tutor, e);
             })
        .act(157, waitForOk(tutor))
        .act(158, say(2, 40, "CALL the Add Subroutine."))
        .act(160,
             [&tutor](LessonEngine& e) {
                 highlight(tutor, e, kCallListing, 1);
                 setPc(e, "00000000001");
                 // 00100000000 is 100h, or 256, where the listing has Plus. The flight from 168
                 // makes its sprite from these digits.
                 text(e, 123, 250, "00100000000", Yellow);
                 e.cue();
                 e.setDelay(30);
             })
        .act(162, box(20))
        .act(164,
             [](LessonEngine& e) {
                 say(1, 0, "The CALL address is made up from the data in the CALL instruction and")(e);
                 say(2, 70, "the 2 bits of data in the PCLATH register.")(e);
             })
        .act(166, say(3, 60, "The PCLATH bits can be any value because the 16F84 will not use them."));
    moveAnAddress(s, tutor, 168, kCallRow, 292, [] { return std::pair{"00100000000", "New PC Address = 256  "}; });
    s.act(175, waitForOk(tutor))
        .act(176,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 eraseNewPc(e);
                 text(e, 123, 250, "00100000000", Olive);
                 say(1, 40, "Add 1 to the Count value.")(e);
                 // 179 is the wait that uses up the 40 ticks of the line above.
                 e.jumpTo(179);
             })
        .act(180,
             [&tutor, &v](LessonEngine& e) {
                 writeLine(e, kCallListing, 1, Gray);
                 highlight(tutor, e, kCallListing, 3);
                 v.CountValue = (v.CountValue + 1) & 0xFF; // Count is an 8-bit register
                 // Count grows by one each round from 85 and goes from 255 to 0, where the blanks
                 // cover the two digits left over.
                 count(tutor, e, "     ");
                 setPc(e, "00100000000");
                 okAgain(tutor, e);
             })
        .act(181, waitForOk(tutor))
        .act(182, say(2, 40, "Return from Subroutine."))
        .act(184,
             [&tutor](LessonEngine& e) {
                 highlight(tutor, e, kCallListing, 4);
                 // 101h is 257, the address of RETURN, written as 00100000001. The string made
                 // here lasts only until the call ends, so setPc may draw from the pointer but
                 // must not keep it.
                 setPc(e, bits(0x101, 11).c_str());
                 e.cue();
                 e.setDelay(30);
             })
        .act(186, say(3, 50, "The PC value is popped from the stack."))
        .act(188,
             [&tutor](LessonEngine& e) {
                 // CALL stands at address 1, so the address popped from the stack is the one after
                 // it, 2. It comes from the stack and not from an instruction's bits, so no flight
                 // is played.
                 text(e, 183, 339, "00000000010", Aqua);
                 text(e, 331, 341, "New PC Address = 2     ", Lime, 8);
                 okAgain(tutor, e);
             })
        .act(189, waitForOk(tutor))
        .act(190,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 say(1, 30, "Execute GOTO Start.")(e);
             })
        .act(192,
             [&tutor](LessonEngine& e) {
                 eraseNewPc(e);
                 writeLine(e, kCallListing, 4, Gray);
                 highlight(tutor, e, kCallListing, 2);
                 setPc(e, "00000000010");
                 text(e, 123, 140, "00000000000", Yellow);
                 e.cue();
                 e.setDelay(40);
             })
        .act(194,
             [](LessonEngine& e) {
                 say(2, 0, "The GOTO address is made up from the data in the GOTO instruction and")(e);
                 say(3, 70, "the 2 bits of data in the PCLATH register.")(e);
             })
        .act(196, box(20))
        .act(198, say(1, 60, "The PCLATH bits can be any value because the 16F84 will not use them."));
    // Drops only to 178, where step 123 goes down to 252: the CALL title now stands at 210, and a
    // sprite 13 high passes above it.
    moveAnAddress(
        s, tutor, 200, kGotoRow, 178,
        [] {
            // This program has a single GOTO, to Start at address 0, so Count plays no part in the
            // result.
            return std::pair{"00000000000", "New PC Address = 0  "};
        },
        153);
    // 125 is the last step of the flight that begins at 119; the two steps after it wait for OK
    // and jump back.
    waitsBetweenActs(s, 0, 125);
    // 177 and 178 are left out because step 176 jumps over them to 179. The range ends at 206, the
    // last step of the flight from 200, which goes on to 153.
    waitsBetweenActs(s, 140, 206, {177, 178});
    return s;
}

} // namespace kivoaddress
