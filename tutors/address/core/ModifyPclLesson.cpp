/*
 * Builds a lesson on how a write to PCL changes the program counter, as numbered steps in which
 * acts draw and set the delay of the wait that follows. Steps hand values on through the tutor's
 * LessonValues and the engine's LoopCount, so a step that resets a counter must run before the
 * loop that reads it. Loops are made by staying in a step or by jumping back to an earlier one.
 * The screen is shared state too: acts overdraw or blank what earlier ones left, so coordinates
 * and step order belong together.
 */
#include "AddressTutor.h"
#include "Lessons.h"
#include "ProgramActs.h"
#include "StreetScenes.h"

#include "platform/core/Random.h"

#include <algorithm>
#include <array>
#include <string>

namespace kivoaddress {

using namespace tutors::kit;

namespace {

// The first three limits are all compared with the same counter, v.pass, in different parts of the
// lesson. Each part therefore sets v.pass to 0 before its first round.
constexpr int kAdditions = 5;
constexpr int kRandomValues = 5;
constexpr int kPasses = 4;
constexpr int kPages = 32; // that five PCLATH bits could select

// One row of the table below. Only the low two bits of pclath choose the ROM page: 25, 3, 16 and 2
// give pages 1, 3, 0 and 2, so the four passes light each row of the map once.
struct Pass {
    int pclath;
    int add;
};
// PCLATH and the value added to PCL in each pass of the OK part.
constexpr std::array<Pass, kPasses> kPassTable{{{25, 45}, {3, 255}, {16, 88}, {2, 145}}};

const char* const kPageBits[4] = {"00", "01", "10", "11"};
// Page n covers addresses n * 256 to n * 256 + 255; page 2 runs from 512 (0200h) to 767 (02FFh).
const char* const kRanges[4] = {"0000h - 00FFh", "0100h - 01FFh", "0200h - 02FFh", "0300h - 03FFh"};
constexpr int kRowTops[4] = {106, 134, 162, 190};
constexpr int kRowBottom = 219;

// A row ends where the next one starts. Page 3 has no next row, so it takes kRowBottom instead of
// reading past the end of kRowTops. The page must be 0 to 3.
int rowBottom(int page)
{
    return page == 3 ? kRowBottom : kRowTops[page + 1];
}

// Drawing the same label again in Black takes it off the black screen, which is how the callers
// remove it.
void pageLabel(LessonEngine& e, int page, platform::Rgb colour)
{
    text(e, 218, 135, "ROM Page " + std::to_string(page), colour, 8);
    text(e, 214, 160, kRanges[page], colour, 8);
}

// Page `page` of the 1K words lit on the map at (340, 105), the one before it dark again, and its label.
Act litPage(int page, const char* bitsAt95 = nullptr)
{
    // Each act darkens only the page just before its own, so the pages must be lit in the order 0,
    // 1, 2, 3, with lastPageDark() after them to clear page 3. The lambda keeps the bare bitsAt95
    // pointer, so the text must live as long as the script, as string literals do; null leaves the
    // digits alone.
    return [page, bitsAt95](LessonEngine& e) {
        if (page > 0) {
            e.fillRect(341, kRowTops[page - 1], 391, rowBottom(page - 1), Black);
            pageLabel(e, page - 1, Black);
        }
        e.fillRect(341, kRowTops[page], 391, rowBottom(page), Lime);
        pageLabel(e, page, Yellow);
        if (bitsAt95) {
            text(e, 95, 289, bitsAt95, Aqua);
        }
        e.cue();
        e.setDelay(50);
    };
}

Act lastPageDark(const char* bitsAt95 = nullptr)
{
    return [bitsAt95](LessonEngine& e) {
        e.fillRect(341, kRowTops[3], 391, kRowBottom, Black);
        pageLabel(e, 3, Black);
        if (bitsAt95) {
            text(e, 95, 289, bitsAt95, Teal);
        }
        e.setInterval(100);
        e.setDelay(20);
    };
}

int randomByte()
{
    return platform::Random::program().below(255);
}

const Pass& currentPass(const LessonValues& v)
{
    // Passes count from 1 and the table from 0, so pass 3 reads entry 2, which is {16, 88}. The
    // clamp keeps the index inside the table even while v.pass is still 0, when it gives the first
    // entry.
    return kPassTable[static_cast<std::size_t>(std::clamp(v.pass, 1, kPasses) - 1)];
}

// The map cell of ROM page n of the 32 that five PCLATH bits select: eight rows to a column.
void pageCell(LessonEngine& e, int n, platform::Rgb colour)
{
    // Page 13 falls in column 13 / 8 = 1 and row 13 % 8 = 5, so its cell starts at x = 392, y =
    // 246.
    const int x = 341 + 51 * (n / 8);
    const int y = 28 * (n % 8) + 106;
    e.fillRect(x, y, x + 50, y + 29, colour);
}

// Folds the 32 PCLATH values onto the four pages of the chip: 1, 5, 9 and 13 all light the second
// row, because only n % 4 counts.
void chipPageCell(LessonEngine& e, int n, platform::Rgb colour)
{
    const int p = n % 4;
    e.fillRect(341, 28 * p + 106, 391, 28 * p + 135, colour);
}

} // namespace

// Lesson 10: PCL as the PC's lower 8 bits, sums cut to 8 bits, ROM pages, and PCLATH completing the PC when PCL
// changes, stepped with OK through four passes.
tutors::Script modifyPclScript(AddressTutor& tutor)
{
    // The acts keep references to v and the tutor and use them when the steps run, long after this
    // function has returned. The tutor must outlive the script.
    LessonValues& v = tutor.values();
    tutors::Script s;
    s.act(1, box(20))
        .act(3, say(1, 60, "Now we have a look at what happens when we change the PCL value."))
        .act(5, say(2, 50, "PCL is short for Program Counter Low."))
        .act(7, say(3, 60, "The data in the PCL is exactly the same as the lower 8 bits of the PC value."))
        .act(9, pictures({{"pc", 60, 270}}, 40))
        .act(11, box(20))
        .act(13,
             [&v](LessonEngine& e) {
                 // say() only builds an act; the trailing (e) runs it at once, inside this step.
                 // The same form is used wherever a step must speak and also set up values.
                 say(1, 60, "Usually the PC is incremented by 1 each time an instruction is processed.")(e);
                 e.state().LoopCount = 0;
                 v.pace = kBlinkPace;
                 // The digits stand 8 pixels apart, so the low eight of these thirteen begin at 67
                 // + 5 * 8 = 107, the x position used for the PCL half of the PC in the steps that
                 // follow.
                 text(e, 67, 289, "0000000000000", Aqua);
             })
        .act(15, countUp(tutor, {{107, 289}}, 10))
        .act(17,
             [](LessonEngine& e) {
                 e.PasteNewPicture("pcl", 80, 140, Paste::Copy);
                 text(e, 87, 160, "00001001", Teal);
                 e.cue();
                 e.setDelay(40);
             })
        .act(19,
             [&v](LessonEngine& e) {
                 say(2, 50, "Now watch the PCL value change with the PC.")(e);
                 v.pace = kBlinkPace;
             })
        .act(21, countUp(tutor, {{107, 289}, {87, 160}}, 20))
        .act(23,
             [&tutor](LessonEngine& e) {
                 say(3, 60, "The PCL register is physically linked to the lower 8 bits of the PC.")(e);
                 loop(e, kBlinkFrames, kBlinkPace);
                 text(e, 67, 289, "00000", Teal);
                 // Goes straight to the chain picture, so step 24 has neither an act nor a wait.
                 // It is listed as skipped where the waits are filled in at the end.
                 e.jumpTo(25);
             })
        .act(25, pictures({{"chain", 116, 182}}, 40))
        .act(27, blinkTexts({{107, 289, "00010011", Teal, Aqua}, {87, 160, "00010011", Teal, Aqua}}, 20))
        .act(29, box(20))
        .act(31, say(1, 60, "We can also change the PC value ourselves by writing new data to the PCL."))
        .act(33, say(2, 60, "Before we jump in and do this, there are a few things we need to know."))
        .act(35, sayThenLoop(3, 60, "If you look at the PCL, you can see that it is an 8 bit register.", kBlinkFrames,
                             kBlinkPace))
        .act(37, blinkTexts({{87, 160, "00010011", Teal, Aqua}}, 20))
        .act(39, box(20))
        .act(41, say(1, 60, "By changing the PCL value, we can only change the lower 8 bits of the PC."))
        .act(43, sayThenLoop(2, 50, "The upper 5 bits in the PC will not be affected by the change.", kBlinkFrames,
                             kBlinkPace))
        .act(45, blinkTexts({{67, 289, "00000", Teal, Aqua}}, 20))
        .act(47,
             [&v](LessonEngine& e) {
                 say(3, 60, "Let's change the value in the PCL a few times to see this.")(e);
                 v.pass = 0;
                 // A pace of 0 lets the next act draw its first value on its first run instead of
                 // counting down.
                 v.pace = 0;
             })
        .act(49,
             // Its own count of ticks: Skip does not hurry the values.
             [&v](LessonEngine& e) {
                 // The step repeats itself through stay(). After a value is drawn the pace is 49,
                 // so 49 runs only count down and the 50th draws the next value.
                 if (v.pace > 0) {
                     --v.pace;
                     e.stay();
                     return;
                 }
                 v.pclValue = randomByte();
                 e.state().LoopCount = v.pclValue;
                 // The trailing blanks cover digits left over from a longer value, such as when 12
                 // follows 203.
                 const std::string value = std::to_string(v.pclValue) + "   ";
                 text(e, 200, 160, "PCL = " + value, Lime, 8);
                 text(e, 200, 289, "PC = " + value, Lime, 8);
                 text(e, 107, 289, bits(v.pclValue, 8), Aqua);
                 text(e, 87, 160, bits(v.pclValue, 8), Aqua);
                 e.cue();
                 // The fifth value ends the repeat. It stays in v.pclValue and becomes the
                 // starting point of the additions from step 57 on.
                 if (++v.pass < kRandomValues) {
                     v.pace = 49;
                     e.stay();
                     return;
                 }
                 e.setDelay(20);
             })
        .act(51, box(20))
        .act(53, say(1, 60, "Even if we ADD values to the PCL register, only the lower 8 bits of the PC can change."))
        .act(55,
             [&v](LessonEngine& e) {
                 say(2, 60, "Let's add some values to the PCL a few times to see what happens.")(e);
                 e.fillRect(192, 107, 370, 305, Black);
                 v.pass = 0;
             })
        .act(57,
             [&v](LessonEngine& e) {
                 v.previousPcl = v.pclValue;
                 v.addValue = randomByte();
                 e.state().LoopCount = v.addValue;
                 // For example, 200 + 100 = 300 leaves 44. The old value is kept in previousPcl
                 // because step 59 still has to show the whole sum.
                 v.pclValue = (v.previousPcl + v.addValue) % 256; // PCL keeps the sum's low 8 bits
                 ++v.pass;
                 text(e, 200, 110, "PCL = " + std::to_string(v.previousPcl) + "   ", Yellow, 8);
                 text(e, 200, 130, "ADD value = " + std::to_string(v.addValue) + "   ", Yellow, 8);
                 e.cue();
                 e.setDelay(50);
             })
        .act(59,
             [&v](LessonEngine& e) {
                 const std::string sum = "New PCL  (" + std::to_string(v.previousPcl) + " + " +
                                         std::to_string(v.addValue) + ") = " + std::to_string(v.pclValue) + "   ";
                 text(e, 200, 160, sum, Lime, 8);
                 text(e, 200, 289, "New PC = " + std::to_string(v.pclValue) + "   ", Lime, 8);
                 text(e, 107, 289, bits(v.pclValue, 8), Aqua);
                 text(e, 87, 160, bits(v.pclValue, 8), Aqua);
                 e.cue();
                 e.setDelay(50);
             })
        .act(61,
             [&v](LessonEngine& e) {
                 // Set before the branch so that it serves whichever wait comes next: 56 when
                 // another addition follows, 62 after the fifth. The last sum is not cleared here
                 // and stays visible through the narration.
                 e.setDelay(20);
                 if (v.pass < kAdditions) {
                     e.fillRect(192, 107, 370, 305, Black);
                     e.jumpTo(56);
                 }
             })
        .act(63, say(3, 60, "Did you see that any new value over 255 was shortened to fit into the PCL 8 bits?"))
        .act(65, box(20))
        .act(67, say(1, 60, "Each block of 256 addresses that can be changed by the PCL are called ROM Pages."))
        .act(69, say(2, 50, "The 16F84 has 1024 usable PC addresses, so there are 4 ROM Pages available."))
        .act(71, say(3, 50, "Let's have a look at the ROM map for the 16F84."))
        .act(73,
             [&tutor](LessonEngine& e) {
                 // Must come before the map is drawn: this rectangle reaches to x = 370 and would
                 // cut into the map, which starts at 340.
                 e.fillRect(192, 107, 370, 305, Black);
                 tutor.street().DrawROMBox(340, 105);
                 e.cue();
                 e.setDelay(30);
             })
        .act(75, box(20))
        .act(77, say(1, 50, "These are the four ROM Pages that we can use."))
        .act(79, litPage(0))
        .act(81, litPage(1))
        .act(83, litPage(2))
        .act(85, litPage(3))
        .act(87, lastPageDark())
        .act(89,
             [](LessonEngine& e) {
                 say(2, 60, "We cannot access all of the 16F84 memory space just by changing the PCL register.")(e);
                 e.state().ReturnPoint = true;
             })
        .act(91, say(3, 50, "To do that we must use 2 more address bits."))
        .act(93, box(20))
        .act(95, say(1, 50, "The other bits come from the PCLATH register."))
        .act(97,
             [](LessonEngine& e) {
                 // Clears the old layout before the pictures go to new places. The PC moves from x
                 // = 60 to 170, so its digits now start at 177 and the low eight at 217; those of
                 // PCL move from 87 to 47.
                 e.fillRect(50, 129, 187, 320, Black);
                 pictures({{"pc", 170, 270}, {"pcl", 40, 140}, {"pclath", 40, 269}}, 40)(e);
             })
        .act(99, sayThenLoop(2, 60, "These PCLATH bits determine the ROM page that is being accessed.", kBlinkFrames,
                             kBlinkPace))
        .act(101, blinkTexts({{71, 289, "00000", Aqua, Teal}}, 20))
        .act(103, say(3, 60, "They are linked to the PC only when we change the PCL value."))
        .act(105, box(20))
        .act(107, sayThenLoop(1, 60, "Even though all 5 bits are used, only these 2 have any effect.", kBlinkFrames,
                              kBlinkPace))
        .act(109, blinkTexts({{95, 289, "00", Aqua, Teal}}, 20))
        .act(111, litPage(0, "00"))
        .act(113, litPage(1, "01"))
        .act(115, litPage(2, "10"))
        .act(117, litPage(3, "11"))
        .act(119, lastPageDark("00"))
        .act(121, say(2, 50, "Let's add more values to the PCL register."))
        .act(123, say(3, 50, "This time the PCLATH will be included."))
        .act(125,
             [&tutor, &v](LessonEngine& e) {
                 tutor.OKButt.top = 407;
                 tutor.ok.press = OkPress::Step;
                 v.pass = 0;
                 // Starting value for the first pass only. Each later pass adds to the sum left by
                 // the one before: 125, 170, 169, 1 and finally 146.
                 v.pclValue = 125;
                 text(e, 47, 160, bits(v.pclValue, 8), Aqua);
                 e.setDelay(20);
             })
        .act(126, waitForOk(tutor))
        .act(128,
             [&tutor, &v](LessonEngine& e) {
                 // Counted up before the table is read, since currentPass() numbers passes from 1.
                 // Pass 1 gives PCLATH 25, binary 11001, whose last two digits, 01, are drawn
                 // again in Aqua at 71 + 3 * 8 = 95.
                 ++v.pass;
                 const Pass& p = currentPass(v);
                 v.addValue = p.add;
                 text(e, 71, 289, bits(p.pclath, 5), Teal);
                 text(e, 47, 160, bits(v.pclValue, 8), Aqua);
                 text(e, 95, 289, kPageBits[p.pclath & 3], Aqua);
                 text(e, 50, 110, "PCL = " + std::to_string(v.pclValue) + "   ", Lime, 8);
                 text(e, 42, 240, "PCLATH = " + std::to_string(p.pclath) + "   ", Lime, 8);
                 e.cue();
                 tutor.OKButt.enabled = true;
             })
        .act(129, waitForOk(tutor))
        .act(130,
             [&tutor, &v](LessonEngine& e) {
                 // In pass 2, 255 + 170 = 425 is cut to 169. The new value is stored only after
                 // the texts are built, as they show the old PCL beside the result.
                 const int sum = (v.addValue + v.pclValue) % 256;
                 const std::string add = std::to_string(v.addValue);
                 const std::string pcl = std::to_string(v.pclValue);
                 text(e, 150, 135, "New ADD value = " + add, Yellow, 8);
                 text(e, 150, 155, "PCL = " + pcl, Yellow, 8);
                 text(e, 150, 175, "New PCL (" + add + " + " + pcl + ") = " + std::to_string(sum), Yellow, 8);
                 text(e, 50, 110, "PCL = " + std::to_string(sum) + "     ", Lime, 8);
                 text(e, 47, 160, bits(sum, 8), Aqua);
                 v.previousPcl = v.pclValue;
                 v.pclValue = sum;
                 e.cue();
                 tutor.OKButt.enabled = true;
             })
        .act(131, waitForOk(tutor))
        .act(132,
             [](LessonEngine& e) {
                 // The sprite position matches the corner given to CreateImage, so the move starts
                 // on the PCLATH digits. The blanked strip ends at 177 + 13 * 8 = 281 and empties
                 // the PC field for the bits about to arrive.
                 e.state().SpriteX = 71;
                 e.state().SpriteY = 289;
                 e.CreateImage(13, 41, 71, 289);
                 e.fillRect(173, 289, 281, 303, Black);
                 e.setDelay(20);
             })
        .act(134, moveSprite(177, 41, 13, 6, Direction::Right,
                             [&v](LessonEngine& e) {
                                 // The PCLATH bits are written into the PC at the end of their
                                 // move, then the sprite is set up again on the PCL digits. Steps
                                 // 136 to 138 carry these down to y = 220, right to x = 217 and
                                 // down to y = 291.
                                 const Pass& p = currentPass(v);
                                 text(e, 177, 289, bits(p.pclath, 5), Teal);
                                 text(e, 201, 289, kPageBits[p.pclath & 3], Aqua);
                                 e.cue();
                                 e.state().SpriteX = 47;
                                 e.state().SpriteY = 162;
                                 e.CreateImage(13, 66, 47, 162);
                                 e.setDelay(20);
                             }))
        .act(136, moveSprite(220, 66, 13, 6, Direction::Down))
        .act(137, moveSprite(217, 66, 13, 6, Direction::Right))
        .act(138, moveSprite(291, 66, 13, 6, Direction::Down,
                             [&tutor, &v](LessonEngine& e) {
                                 static constexpr int kCellTops[4] = {106, 134, 162, 191};
                                 // In pass 1, 25 & 3 = 1, so the PC shown is 1 * 256 + 170 = 426;
                                 // pass 2 gives 3 * 256 + 169 = 937.
                                 const int page = currentPass(v).pclath & 3; // the 16F84 decodes PC bits 9-0
                                 text(e, 217, 289, bits(v.pclValue, 8), Aqua);
                                 text(e, 200, 240, "PC = " + std::to_string(page * 256 + v.pclValue), Lime, 8);
                                 e.fillRect(341, kCellTops[page], 391, kCellTops[page] + 28, Lime);
                                 e.cue();
                                 tutor.OKButt.enabled = true;
                             }))
        .act(139, waitForOk(tutor))
        .act(140,
             [&v](LessonEngine& e) {
                 // Blanks all four map rows, the lines of the sum and the PC value, so that
                 // nothing from this pass shows in the next.
                 e.fillRect(341, 106, 391, 219, Black);
                 e.fillRect(143, 126, 325, 189, Black);
                 e.fillRect(195, 237, 258, 255, Black);
                 const char* page = kPageBits[currentPass(v).pclath & 3];
                 text(e, 95, 289, page, Teal);
                 text(e, 201, 289, page, Teal);
                 text(e, 217, 289, bits(v.pclValue, 8), Teal);
                 e.setDelay(20);
                 if (v.pass < kPasses) {
                     // Goes to the wait at 127, not to the OK step at 126: the press taken at step
                     // 139 already starts the next pass.
                     e.jumpTo(127);
                 }
             })
        .act(142,
             [&tutor](LessonEngine& e) {
                 box(20)(e);
                 tutor.OKButt.top = kParkedTop;
             })
        .act(144,
             [](LessonEngine& e) {
                 // One sentence spread over two lines. The first call has no delay of its own to
                 // add, and the 80 of the second sets the wait.
                 say(1, 0, "The reason for having 5 bits for ROM Paging is that future 16F84 type processors may")(e);
                 say(2, 80, "have a larger memory space.")(e);
             })
        .act(146,
             [](LessonEngine& e) {
                 say(3, 60, "Then we may need to access these memory areas as well.")(e);
                 e.state().LoopCount = 0;
             })
        .act(148,
             [](LessonEngine& e) {
                 const int n = e.state().LoopCount;
                 pageCell(e, n, Lime);
                 // Eight digits from x = 47 put the low five at 47 + 3 * 8 = 71, in line with the
                 // five-digit PCLATH texts used earlier. Page 13 shows 00001101 here and 01101 in
                 // the PC.
                 text(e, 47, 289, bits(n, 8), Aqua);
                 text(e, 177, 289, bits(n, 5), Aqua);
                 e.cue();
                 e.setDelay(5);
             })
        .act(150,
             [](LessonEngine& e) {
                 const int n = e.state().LoopCount;
                 // Pages 0 to 3 go dark again, while the rest stay Green and mark the area beyond
                 // the four pages of the 16F84.
                 pageCell(e, n, n > 3 ? Green : Black);
                 e.setDelay(1);
             })
        .act(152,
             [](LessonEngine& e) {
                 // Steps 148 to 152 run once for each LoopCount from 0 to 31; the count was set to
                 // 0 in step 146.
                 if (++e.state().LoopCount < kPages) {
                     e.jumpTo(148);
                     return;
                 }
                 e.setDelay(20);
             })
        .act(154,
             [&tutor](LessonEngine& e) {
                 box(20)(e);
                 tutor.OKButt.top = kParkedTop;
             })
        .act(156,
             [](LessonEngine& e) {
                 say(1, 0, "Only 2 bits from the PCLATH are used in the 16F84, so you cannot access memory")(e);
                 say(2, 80, "above 03FFh.")(e);
                 e.state().LoopCount = 0;
             })
        .act(158,
             [](LessonEngine& e) {
                 const int n = e.state().LoopCount;
                 chipPageCell(e, n, Lime);
                 text(e, 177, 289, bits(n, 5), Teal);
                 text(e, 47, 289, bits(n, 8), Aqua);
                 // Drawn after the five digits at 177 because it recolours the last two of them,
                 // which start at 177 + 3 * 8 = 201.
                 text(e, 201, 289, kPageBits[n % 4], Aqua);
                 e.cue();
                 e.setDelay(5);
             })
        .act(160,
             [](LessonEngine& e) {
                 chipPageCell(e, e.state().LoopCount, Black);
                 e.setDelay(1);
             })
        .act(162,
             [](LessonEngine& e) {
                 if (++e.state().LoopCount < kPages) {
                     e.jumpTo(158);
                     return;
                 }
                 e.StopAll();
             })
        .act(176, say(1, 70, "If you change the PCL value, make sure that you have the correct PCLATH bits set."))
        .act(178, say(2, 20, "If you do not, you will have problems with your program."))
        .act(180, stop());
    scenes::bugScene(s, 170, false);
    // Must follow the act() calls, as it turns every step up to 162 that has no act into a wait.
    // Steps such as 127 and 141, which the jumps and delays above rely on, exist only through this
    // call.
    waitsBetweenActs(s, 0, 162, {24});
    // The range above stops at 162, so these waits are named one by one; a step added after 162
    // needs its own entry.
    s.waits({171, 173, 177, 179});
    return s;
}

} // namespace kivoaddress
