/*
 * Builds the script that shows the RAM map, lights its four pages in turn and ties each page to
 * the bits that select it. Small helpers make the acts: one moves a red outline on by a page, one
 * clears the last page, one blinks a page together with its bit, and one writes bit values into
 * the register pictures. The canvas itself is the state they share, so an outline, label or digit
 * that one act leaves changed has to be put back by a later one. The two tables of selecting bits
 * are filled in by a loop at the end.
 */
#include "AddressTutor.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"
#include <string>

namespace kivoaddress {

using namespace tutors::kit;

namespace {

// The corner of the map. RamStreet places its outlines and page numbers from its own 220 and 115,
// so the two pairs must stay equal or the red outline would miss the map.
constexpr int kMapX = 220;
constexpr int kMapY = 115;

// The seeds of the unimplemented lower parts of pages 0 and 1 and of the bars at their tops.
constexpr int kUnimplementedSeeds[4][2] = {{249, 295}, {288, 295}, {249, 131}, {288, 131}};

void recolourUnimplemented(LessonEngine& e, platform::Rgb from, platform::Rgb to)
{
    // Each seed has to lie inside a green area that DrawRAMBox made: 249, 295 is 29 right and 180
    // down from the corner, within the block that spans 1 to 51 and 131 to 227. If the map moves,
    // the seeds must move with it. The fill spreads over the colour `from`, so the caller has to
    // name the colour that is on the screen now.
    for (const auto& seed : kUnimplementedSeeds) {
        e.canvas().floodFillSurface(seed[0], seed[1], from, to);
    }
}

// A yellow pointer from a bit of STATUS down and right to its label.
Act pointer(int x, int bottom, const char* label, int labelY)
{
    return [=](LessonEngine& e) {
        // The digits of STATUS are 8 apart, and x is 4 right of the digit it points at: 93, 85 and
        // 77 for the digits at 89, 81 and 73. Each later pointer ends 15 lower, which keeps the
        // labels apart.
        e.canvas().line(x, 274, x, bottom, Yellow);
        e.canvas().line(x, bottom, 113, bottom, Yellow);
        text(e, 115, labelY, label, Yellow, 8);
        e.cue();
        e.setDelay(40);
    };
}

} // namespace

// Lesson 2: the RAM map, its four pages, and the bits that select a page for direct and indirect addressing.
tutors::Script ramPageScript(AddressTutor& tutor)
{
    RamStreet& street = tutor.street();
    // The page lit red, the page before it yellow again.
    const auto lit = [&street](int page, int mask, int delay, std::function<void(LessonEngine&)> also = {}) {
        return [&street, page, mask, delay, also](LessonEngine& e) {
            // For page 0 this passes -1, which outlinePage ignores. Yellow has to come before red:
            // neighbouring pages share an edge, x 271 for pages 0 and 1, and the later line wins.
            street.outlinePage(page - 1, Yellow);
            street.outlinePage(page, Red);
            // A negative mask leaves the page numbers as they are, which the first tour at steps
            // 27 to 33 uses.
            if (mask >= 0) {
                street.HighlightPage(mask);
            }
            // Calling an empty std::function throws, so the default has to be tested for.
            if (also) {
                also(e);
            }
            e.cue();
            e.setDelay(delay);
        };
    };
    const auto lastPageDone = [&street](int delay, std::function<void(LessonEngine&)> also = {}) {
        return [&street, delay, also](LessonEngine& e) {
            // The act for a page restores only the page before it, so page 3 needs this extra step
            // to lose its red outline.
            street.outlinePage(3, Yellow);
            street.HighlightPage(0);
            if (also) {
                also(e);
            }
            e.setDelay(delay);
        };
    };
    // Loop C: page n and its selecting digit at x.
    const auto loopC = [&tutor, &street](int page, const char* digit, int x) {
        return blink(
            [&street, page, digit, x](LessonEngine& e, bool lit) {
                // A blink ends on a lit change, so this one leaves the outline yellow, no page
                // number lit and the digit in Teal, still showing its value.
                street.outlinePage(page, lit ? Yellow : Red);
                // Bit n of the mask stands for page n: page 1 gives 1 << 1 = 2, and 0 lights none.
                street.HighlightPage(lit ? 0 : 1 << page);
                text(e, x, 253, digit, lit ? Teal : Aqua);
            },
            thenWait(20));
    };
    const auto digits = [](std::initializer_list<std::pair<int, const char*>> places, platform::Rgb colour) {
        // The list is copied because the storage behind an initializer_list ends with the
        // expression that made it, while the act reads the places much later.
        std::vector<std::pair<int, const char*>> all(places);
        return [all, colour](LessonEngine& e) {
            for (const auto& [x, digit] : all) {
                text(e, x, 253, digit, colour);
            }
        };
    };

    tutors::Script s;
    // Acts stand on odd steps up to 161 and on even steps from 164 to 192, so the waits between
    // them change from even to odd numbers at 163.
    s.evenWaits(0, 162)
        .oddWaits(163, 194)
        .waits({194})
        .act(1, box(20))
        .act(3, say(1, 60, "In this module we look at the concept of a RAM Page."))
        .act(5, say(2, 50, "Our programs use RAM to store and manipulate data."))
        .act(7, say(3, 50, "The 16F84 has the capacity to access 256 bytes of Randon Access Memory."))
        .act(9, box(20))
        .act(11, say(1, 60, "This would be a good thing for us, but unfortunately all of that RAM is not implemented."))
        .act(13, say(2, 60, "This is a basic representation of the available RAM."))
        .act(15,
             [&street](LessonEngine& e) {
                 street.DrawRAMBox(kMapX, kMapY);
                 e.cue();
                 e.setDelay(40);
             })
        .act(17, say(3, 50, "It is called a RAM Map."))
        .act(19, box(20))
        .act(21, say(1, 60, "The Black areas represent the RAM that we can use."))
        .act(23, say(2, 50, "The Green areas represent unimplemented RAM."))
        .act(25, say(3, 50, "You can see that there are 4 areas of RAM shown."))
        .act(27, lit(0, -1, 30))
        .act(29, lit(1, -1, 30))
        .act(31, lit(2, -1, 30))
        .act(33, lit(3, -1, 30))
        .act(35,
             [&street](LessonEngine& e) {
                 // Clears the end of the first tour before step 43 starts the next one at page 0.
                 street.outlinePage(3, Yellow);
                 e.setDelay(40);
             })
        .act(37, box(20))
        .act(39, say(1, 60, "These areas are called RAM Pages."))
        .act(41, say(2, 50, "This is RAM Page 0."))
        .act(43, lit(0, 1, 30))
        .act(45, say(2, 50, "This is RAM Page 1."))
        .act(47, lit(1, 2, 30))
        .act(49, say(2, 50, "This is RAM Page 2."))
        .act(51, lit(2, 4, 30))
        .act(53, say(2, 50, "Finally, this is RAM Page 3."))
        .act(55, lit(3, 8, 40))
        .act(57, lastPageDone(20))
        .act(59, sayThenLoop(3, 60, "Notice that the 16F84 only has access to RAM Page 0 and RAM Page 1.", kBlinkFrames,
                             kBlinkPace))
        .act(61, blink(
                     [&street](LessonEngine&, bool lit) {
                         // The wide outline goes round pages 0 and 1 together, and mask 3 = 1 + 2
                         // lights both of their numbers.
                         street.outlinePage(0, lit ? Yellow : Red, true);
                         street.HighlightPage(lit ? 3 : 0);
                     },
                     thenWait(20)))
        .act(63,
             [&street](LessonEngine& e) {
                 // The blink before this ended with both page numbers lit.
                 street.HighlightPage(0);
                 box(20)(e);
             })
        .act(65, sayThenLoop(1, 60, "You can also notice that not all of the RAM is used in each of these Pages.",
                             kBlinkFrames, kBlinkPace))
        .act(67, blink(
                     [](LessonEngine& e, bool lit) {
                         // The last change is a lit one, so the areas stay Lime while steps 69 and
                         // 71 talk about them, and step 73 turns them Green again.
                         if (!lit) {
                             recolourUnimplemented(e, Lime, Green);
                         } else {
                             recolourUnimplemented(e, Green, Lime);
                         }
                     },
                     thenWait(20), [&street](LessonEngine&) { street.HighlightPage(0); }))
        .act(69, say(2, 60, "These RAM locations have not been physically placed in the chip."))
        .act(71, say(3, 60, "Even if you try, you cannot store data there."))
        .act(73,
             [](LessonEngine& e) {
                 recolourUnimplemented(e, Lime, Green);
                 box(20)(e);
             })
        .act(75, say(1, 60, "We cannot simply read or write data to these 2 RAM Pages."))
        .act(77, say(2, 50, "We need to tell the processor which page of RAM we want to access."))
        .act(79, say(3, 50, "There are two ways to access the RAM in each Page."))
        .act(81, box(20))
        .act(83, say(1, 50, "One way is Direct Addressing."))
        .act(85,
             [](LessonEngine& e) {
                 text(e, 45, 190, "Direct Addressing", Lime);
                 e.cue();
                 e.setDelay(40);
             })
        .act(87, say(2, 60, "Direct Addressing uses a special bit in the STATUS register to select the RAM Page."))
        .act(89, pictures({{"status", 65, 230}}, 40))
        .act(91, say(3, 50, "This bit is called RP0."))
        .act(93, pointer(93, 286, "RP0", 280))
        .act(95, box(20))
        .act(97, say(1, 60, "This bit determines the RAM Page where RAM data will be accessed."))
        .act(99, sayThenLoop(2, 60, "If this bit = 0, then we access RAM Page 0.", kBlinkFrames, kBlinkPace))
        .act(101, loopC(0, "0", 89))
        .act(103, sayThenLoop(3, 60, "If this bit = 1, then we access RAM Page 1.", kBlinkFrames, kBlinkPace))
        .act(105, loopC(1, "1", 89))
        .act(107,
             [digits](LessonEngine& e) {
                 // Step 105 leaves RP0 showing 1, so it is set back to 0 before the lesson turns
                 // to the other way of addressing.
                 digits({{89, "0"}}, Teal)(e);
                 box(20)(e);
             })
        .act(109, say(1, 50, "The other way is Indirect Addressing."))
        .act(111,
             [](LessonEngine& e) {
                 text(e, 463, 190, "Indirect Addressing", Lime);
                 e.cue();
                 e.setDelay(40);
             })
        .act(113, say(2, 60, "Indirect Addressing uses the FSR register."))
        .act(115, pictures({{"fsr", 490, 230}}, 40))
        .act(117, sayThenLoop(3, 60, "All 8 bits of this register specify the RAM address for the data.", kBlinkFrames,
                              kBlinkPace))
        .act(119,
             blink([](LessonEngine& e, bool lit) { text(e, 498, 253, "00000000", lit ? Teal : Aqua); }, thenWait(20)))
        .act(121, box(20))
        .act(123, say(1, 60, "Bit 7 of the FSR determines the RAM Page where data will be accessed."))
        .act(125, sayThenLoop(2, 60, "If this bit = 0, then we access RAM Page 0.", kBlinkFrames, kBlinkPace))
        .act(127, loopC(0, "0", 498))
        .act(129, sayThenLoop(3, 60, "If this bit = 1, then we access RAM Page 1.", kBlinkFrames, kBlinkPace))
        .act(131, loopC(1, "1", 498))
        .act(133,
             [digits](LessonEngine& e) {
                 // 498 is where the eight digits of the FSR begin, so this touches bit 7 alone,
                 // which step 131 left at 1.
                 digits({{498, "0"}}, Teal)(e);
                 box(20)(e);
             })
        .act(135, say(1, 60, "The STATUS register has another RAM Page select bit called RP1."))
        .act(137, pointer(85, 301, "RP1", 295))
        .act(139, say(2, 60, "This would allow us to 'Directly' access RAM in Pages 2 and 3."))
        .act(141, say(3, 60, "These are the values of RP0 and RB1 needed to select each page."))
        .act(143, box(20))
        .act(162, sayAfterWait(2, 60, "As RAM Pages 2 and 3 do not exist in the 16F84, the RB1 bit is not used."))
        .act(164, box(20))
        .act(166, say(1, 60, "The STATUS register has a third RAM Page select bit called IRP."))
        .act(168, pointer(77, 316, "IRP", 310))
        .act(170, say(2, 60, "This would allow us to 'Indirectly' access RAM in Pages 2 and 3."))
        .act(172, say(3, 60, "These are the values of IRP and FSR Bit 7 needed to select each page."))
        .act(174, box(20))
        .act(193, sayAfterWait(2, 20, "As RAM Pages 2 and 3 do not exist in the 16F84, the IRP bit is not used."))
        .act(195, stop());

    static const char* const kPageNames[4] = {"RAM Page 0.", "RAM Page 1.", "RAM Page 2.", "RAM Page 3."};
    static const char* const kPairs[4] = {"00", "01", "10", "11"};
    static const char* const kBits[2] = {"0", "1"};
    // Each page takes two steps in either table, a title and then the lit page. Page 2, for
    // example, uses steps 153 and 155 and then 184 and 186, which lie in the gaps 145 to 159 and
    // 176 to 190 of the chain above.
    for (int page = 0; page < 4; ++page) {
        const int delay = page == 3 ? 40 : 30;
        s.act(145 + 4 * page, say(1, 30, kPageNames[page]));
        // Two digits written at 81 cover RP1 at 81 and RP0 at 89, so page 2 shows 10.
        s.act(147 + 4 * page, lit(page, 1 << page, delay, digits({{81, kPairs[page]}}, Lime)));
        s.act(176 + 4 * page, say(1, 30, kPageNames[page]));
        // Here the two bits lie in different registers: page / 2 goes to IRP at 73 and page % 2 to
        // FSR bit 7 at 498, so page 2 shows 1 and 0.
        s.act(178 + 4 * page,
              lit(page, 1 << page, delay, digits({{73, kBits[page / 2]}, {498, kBits[page % 2]}}, Lime)));
    }
    // Both tables end by setting their bits back to 0 in Teal, so the Lime values of page 3 do not
    // stay on the screen.
    s.act(161, lastPageDone(20, digits({{81, "00"}}, Teal)));
    s.act(192, lastPageDone(20, digits({{73, "0"}, {498, "0"}}, Teal)));
    return s;
}

} // namespace kivoaddress
