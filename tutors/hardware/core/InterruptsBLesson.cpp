/*
 * Builds an animated lesson as a table of numbered steps, where a step draws, speaks or waits and
 * may jump to another. A hook run ahead of the steps advances two background animations, the TMR0
 * count and the EEPROM dissolve, whose switches and counters sit in the tutor's InterruptModels. A
 * step starts an animation by setting those fields, and a later step waits for its result: step 33
 * polls the count, while the dissolve itself releases step 161. The scenes for the flags share one
 * pair of helpers for the set and cleared pictures, except that TMR0's clearing is drawn out in
 * step 48.
 */
#include "HardwareTutor.h"
#include "InterruptCircuit.h"
#include "InterruptScript.h"
#include "Lessons.h"
#include "tutors/engine/core/TutorNumbers.h"

#include "platform/core/Random.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace irq;

namespace {

// The step that holds the script until the dissolve is over. dissolve() releases exactly this
// number, so the step table has to use the same constant.
constexpr int kDissolveWait = 161;
// Counted in calls of dissolve(): 300 of them may draw and the 301st ends it. At one dot a call,
// up to 300 of the 40 x 16 = 640 pixels can turn black.
constexpr int kDissolveTicks = 300;

// Odd counts give Aqua and even ones Teal, so a blink that counts down to 0 ends on Teal.
unsigned oddAqua(int count)
{
    return count % 2 ? Aqua : Teal;
}

// Shown as eight binary digits, so 240 appears as 11110000. The modulo in runTmr0 keeps the value
// within those eight digits.
void tmr0Value(LessonEngine& e, int value, unsigned colour)
{
    bits(e, 129, 128, tutors::DecToBinary(std::to_string(value), 8), colour);
}

// The digits stand in one column, 22 pixels apart. Step 78 erases that column with a fixed
// rectangle, so a change of position here has to be made there too.
void pins(LessonEngine& e, const char* rb4, const char* rb5, const char* rb6, const char* rb7)
{
    text(e, 97, 170, rb4, White);
    text(e, 97, 192, rb5, White);
    text(e, 97, 214, rb6, White);
    text(e, 97, 236, rb7, White);
}

// The new data appears in the EEPROM cell dot by dot: a pixel a tick at most, only where the data is black and
// the cell still white. Its end moves the script on only from the step that waits for it.
void dissolve(LessonEngine& e, HardwareTutor& tutor)
{
    InterruptModels& m = tutor.interruptModels;
    if (!m.DissolveOn) {
        return;
    }
    // DissolveOn is cleared in the same call, so the end is signalled once. Steps 157 to 160
    // therefore have to be over within the 300 drawing calls, or step 161 would go on holding the
    // script.
    if (++m.DissolveCount > kDissolveTicks) {
        m.DissolveOn = false;
        e.advanceFrom(kDissolveWait);
        return;
    }
    platform::Random& random = platform::Random::program();
    // Twenty random points are tried for one that still needs a dot. Hits grow rarer as the cell
    // fills, so a call may draw nothing and some dots may still be absent at the end.
    for (int tries = 0; tries < 20; ++tries) {
        const int x = random.below(40);
        const int y = random.below(16);
        if (tutor.DatImage.pixel(x, y) == Black && tutor.EepImage.pixel(x, y) == White) {
            tutor.EepImage.setPixel(x, y, Black);
            break;
        }
    }
}

// While the count is off the countdown is not touched, because the first test already returns.
// While it is on, every seventh call adds one, and the modulo turns 255 + 1 into 0, which is the
// overflow that step 33 looks for.
void runTmr0(LessonEngine& e, InterruptModels& m)
{
    if (!m.Tmr0On || --m.Tmr0Countdown > 0) {
        return;
    }
    m.Tmr0Countdown = 7;
    m.Tmr0Value = (m.Tmr0Value + 1) % 256;
    tmr0Value(e, m.Tmr0Value, Aqua);
}

// Black on White is required here: dissolve() compares pixels with exactly these two colours, and
// a dot of another shade would not be copied.
void cellText(LessonEngine& e, platform::Raster& image, const char* words)
{
    e.textPainter().text(image, 2, 2, words, {8, true, Black, White});
}

// A line of the listing on screen. The x position is the same 440 wherever these are drawn, so
// only y is kept.
struct Instruction {
    int y;
    const char* text;
};
// Listed in the order of execution, which step 156 follows by index. That step has the limits 5
// and 6 written out, so an added instruction means changing them as well.
constexpr Instruction kWriteSequence[] = {
    {65, "MOVLW 0x55"}, {80, "MOVWF EECON2"}, {95, "MOVLW 0xAA"}, {110, "MOVWF EECON2"}, {125, "BSF EECON1,WR"}};

void writeSequence(LessonEngine& e, unsigned colour)
{
    for (const Instruction& i : kWriteSequence) {
        text(e, 440, i.y, i.text, colour);
    }
}

// A flag set by its event: the switch closed, the source and flag wires lit, the digit 1.
void flagSet(LessonEngine& e, SwitchPoint flag, int row, int digitX, int digitY)
{
    // The caller passes the digit's y because EEIF is shown in the lower register and the other
    // three flags in INTCON. The delay is set here, so callers only need to jump on to a wait
    // step.
    e.cue();
    closeSwitch(e, flag);
    tmr0::fill(e, sourceWire(row), Olive, Lime);
    bits(e, digitX, digitY, "1", Aqua);
    e.setDelay(50);
}

// The flag cleared by the instruction shown.
void flagCleared(LessonEngine& e, SwitchPoint flag, int row, int digitX, int digitY)
{
    // Takes back what flagSet drew, with the two wire colours swapped: Lime returns to Olive. No
    // delay is set here, so each caller sets its own.
    bits(e, digitX, digitY, "0", Aqua);
    tmr0::fill(e, sourceWire(row), Lime, Olive);
    openSwitch(e, flag);
    e.cue();
}

} // namespace

// Lesson 13: the four flags set by their events whatever the enables and GIE are, and kept until cleared: TMR0
// overflowing, a port B change, an RB0 edge chosen by INTEDG, and the end of an EEPROM write.
tutors::Script interruptsBScript(HardwareTutor& tutor)
{
    InterruptModels& m = tutor.interruptModels;
    tutors::Script s;
    // The animations run before the step does, so step 33 can see the count reach 0 in the very
    // call that made it 0. The tutor is captured by reference and has to outlive the script.
    s.beforeEachStep([&tutor](LessonEngine& e) {
         dissolve(e, tutor);
         runTmr0(e, tutor.interruptModels);
     })
        .oddWaits(1, 31)
        .oddWaits(41, 63)
        .oddWaits(71, 117)
        .waits({121})
        .oddWaits(127, 159)
        .oddWaits(165, 173)
        .act(0, box(20))
        .act(2, say(1, 60, "In this module, we have a further look at using Interrupts."))
        .act(4, say(2, 50, "Here is our simplified Interrupt circuit."))
        .act(6, shown([](LessonEngine& e) { DrawInterruptScreen(e, 1); }))
        .act(8, say(3, 60, "Even if we have an Interrupt enabled, we need to know when it happens."))
        .act(10, box(20))
        .act(12, say(1, 50, "This is the function of the Interrupt Flags."))
        .act(14, sayThenLoop(2, 60, "There are 4 of these Flags which are named, EEIF, T0IF, INTF and RBIF.", 14,
                             kBlinkPace))
        .act(16, blinkLoop(
                     [](LessonEngine& e, int, int after) {
                         // T0IF, INTF and RBIF are neighbouring bits of INTCON, so one string of
                         // three digits starting at T0IF blinks them together. EEIF is in another
                         // register and needs its own call.
                         intcon(e, kT0ifX, "000", oddAqua(after));
                         bits(e, kEeifX, kLowerRegisterY, "0", oddAqua(after));
                         const unsigned label = after % 2 ? Yellow : Olive;
                         text(e, 257, 113, "T0IF", label);
                         text(e, 257, 181, "RBIF", label);
                         text(e, 257, 266, "INTF", label);
                         text(e, 257, 330, "EEIF", label);
                     },
                     4))
        .act(18,
             [](LessonEngine& e) {
                 // Settles the labels on Yellow, whichever colour the last blink left them in.
                 text(e, 257, 113, "T0IF", Yellow);
                 text(e, 257, 181, "RBIF", Yellow);
                 text(e, 257, 266, "INTF", Yellow);
                 text(e, 257, 330, "EEIF", Yellow);
                 e.setDelay(40);
             })
        .act(20, say(3, 60, "These Flags are automatically set to 1 when their respective Interrupts occur."))
        .act(22, box(20))
        .act(24, sayThenLoop(1, 60, "These flags can be set to 1 regardless of the state of the Enable or GIE bits.",
                             10, kBlinkPace))
        .act(26, blinkLoop(
                     [](LessonEngine& e, int, int after) {
                         // The four enable bits are neighbours and blink as one string that starts
                         // at EEIE.
                         intcon(e, kEeieX, "0000", oddAqua(after));
                         intcon(e, kGieX, "0", oddAqua(after));
                     },
                     40))
        .act(28, say(2, 50, "Let's have a look at how this works."))
        .act(30, box(20))
        .act(32,
             [&m](LessonEngine& e) {
                 e.WriteText(3, 60, "T0IF is set to 1 when the TMR0 counter increments from FFh to 00h.");
                 // From 240 the overflow is 256 - 240 = 16 counts away, and at seven calls a count
                 // that makes 112 calls of the hook.
                 m.Tmr0Value = 240;
                 m.Tmr0Countdown = 7;
                 m.Tmr0On = true;
             })
        .act(33,
             [&m](LessonEngine& e) {
                 // As the count started at 240, a 0 can only come from the wrap. It lasts for
                 // seven calls before the count moves on to 1.
                 if (m.Tmr0Value != 0) {
                     e.stay();
                     return;
                 }
                 flagSet(e, kT0ifSwitch, kTmr0Row, kT0ifX, kIntconY);
                 // Steps 34 to 40 do not exist, so the script goes straight to the next wait. TMR0
                 // keeps counting meanwhile, and step 48 stops it.
                 e.jumpTo(41);
             })
        .act(42, box(20))
        .act(44,
             [&m](LessonEngine& e) {
                 e.WriteText(20, 60, "The T0IF Flag will stay at Logic 1 until you clear it.");
                 // These two counters are set up for the counted loop in step 46, which works on
                 // the same model. TickCounter starts at that loop's own pace of 4.
                 m.BlinkCount = 10;
                 m.TickCounter = 4;
             })
        .act(46,
             countedLoop(
                 m, [](LessonEngine& e, int, int after) { intcon(e, kT0ifX, "1", after % 2 ? Teal : Aqua); }, 20, 4))
        .act(48,
             [&m](LessonEngine& e) {
                 // The count is stopped before the 0 is drawn below; otherwise the hook would soon
                 // paint the next value over it.
                 m.Tmr0On = false;
                 tmr0::fill(e, sourceWire(kTmr0Row), Lime, Olive);
                 openSwitch(e, kT0ifSwitch);
                 tmr0Value(e, 0, Teal);
                 intcon(e, kT0ifX, "0", Aqua);
                 text(e, 250, 144, "BCF INTCON, T0IF", Aqua);
                 e.cue();
                 e.setDelay(40);
             })
        .act(50,
             [](LessonEngine& e) {
                 // box(20) only builds an act; the second pair of parentheses runs it at once, as
                 // part of this step.
                 box(20)(e);
                 // Painting the same words at the same place in the background colour erases them,
                 // so text and position must match step 48.
                 text(e, 250, 144, "BCF INTCON, T0IF", Black);
                 intcon(e, kT0ifX, "0", Teal);
             })
        .act(52, say(1, 60, "RBIF is set to 1 when a MissMatch is detected on PortB pins RB4 to RB7."))
        .act(54, say(2, 50, "Suppose PortB pins RB4 to RB7 have these values."))
        .act(56, shown([](LessonEngine& e) { pins(e, "0", "1", "1", "0"); }))
        .act(58, say(3, 60, "If one or all of these values change then a MissMatch occurs."))
        .act(60, box(20))
        .act(62, say(1, 70, "Watch for the change on the Port pins."))
        .act(64,
             [](LessonEngine& e) {
                 e.PasteNewPicture("rbchb", 160, 162, Paste::Copy);
                 // The pins go from 0110 to 1001, so all four differ from the values shown in step
                 // 56.
                 pins(e, "1", "0", "0", "1");
                 flagSet(e, kRbifSwitch, kRbChangeRow, kRbifX, kIntconY);
                 e.jumpTo(71);
             })
        .act(72, box(20))
        .act(74,
             [&m](LessonEngine& e) {
                 e.WriteText(3, 0,
                             "Any further MissMatches do not effect the RBIF Flag and it will stay at Logic 1 until");
                 e.WriteText(20, 70, "you clear it.");
                 e.state().LoopCount = 30;
                 m.TickCounter = 3;
             })
        .act(76,
             [&m](LessonEngine& e) {
                 tutors::LessonState& st = e.state();
                 if (--m.TickCounter <= 0) {
                     m.TickCounter = 3;
                     // c runs from 29 down to 7, one pattern every third call, which makes 23
                     // patterns. RB4 and RB5 show bits 0 and 1 as they are, RB6 and RB7 show bits
                     // 2 and 3 inverted: 29 is 11101 in binary and gives 1, 0, 0, 0.
                     const int c = --st.LoopCount;
                     pins(e, c & 1 ? "1" : "0", c & 2 ? "1" : "0", c & 4 ? "0" : "1", c & 8 ? "0" : "1");
                     if (c <= 7) {
                         e.setDelay(30);
                         // Leaving without stay() is what lets the script go on after the last
                         // pattern.
                         return;
                     }
                 }
                 e.stay();
             })
        .act(78,
             [](LessonEngine& e) {
                 // This rectangle covers the column that pins() draws in, from RB4 at y 170 to RB7
                 // at y 236.
                 e.fillRect(90, 168, 106, 248, Black);
                 text(e, 250, 213, "BCF INTCON, RBIF", Aqua);
                 flagCleared(e, kRbifSwitch, kRbChangeRow, kRbifX, kIntconY);
                 e.setDelay(40);
             })
        .act(80,
             [](LessonEngine& e) {
                 box(20)(e);
                 e.PasteNewPicture("rbchange", 114, 162, Paste::Copy);
                 text(e, 250, 213, "BCF INTCON, RBIF", Black);
                 intcon(e, kRbifX, "0", Teal);
             })
        .act(82, say(1, 60, "INTF is set to 1 when a valid change is detected on PortB pin RB0."))
        .act(84, say(2, 60, "We can set a valid signal edge by writing to the INTEDG bit in the OPTION register."))
        .act(86, shown([](LessonEngine& e) {
                 e.fillRect(454, 296, 547, 371, Black);
                 e.fillRect(452, 69, 552, 150, Black);
                 e.PasteNewPicture("option", 465, 300, Paste::Copy);
                 e.canvas().line(485, 344, 485, 354, Lime);
                 e.canvas().line(485, 354, 500, 354, Lime);
                 text(e, 503, 349, "INTEDG", Lime);
             }))
        .act(88, say(3, 60, "When INTEDG equals 1, an Interrupt can occur on a Rising signal edge."))
        .act(90, shown([](LessonEngine& e) {
                 e.PasteNewPicture("tmrlh", 153, 265, Paste::Copy);
                 bits(e, kIntedgX, kLowerRegisterY, "1", Aqua);
                 e.fillRect(129, 263, 153, 317, Black);
                 e.canvas().line(113, 290, 151, 290, Olive, 3);
             }))
        .act(92, box(20))
        .act(94, say(1, 60, "When INTEDG equals 0, an Interrupt can occur on a Falling signal edge."))
        .act(96, shown([](LessonEngine& e) {
                 e.PasteNewPicture("tmrhl", 153, 265, Paste::Copy);
                 bits(e, kIntedgX, kLowerRegisterY, "0", Aqua);
             }))
        .act(98, say(2, 60, "We will use a Rising signal edge and set INTEDG to 1."))
        .act(100, say(3, 50, "To do that we can use these instructions."))
        .act(102, shown([](LessonEngine& e) { text(e, 450, 95, "BSF STATUS,RP0", Yellow); }))
        .act(104, shown(
                      [](LessonEngine& e) {
                          // Step 96 left the falling edge on screen with INTEDG at 0, so both the
                          // picture and the bit go back to rising before the clock scene that
                          // depends on it.
                          e.PasteNewPicture("tmrlh", 153, 265, Paste::Copy);
                          text(e, 450, 110, "BSF OPTIONReg,INTEDG", Yellow);
                          bits(e, kIntedgX, kLowerRegisterY, "1", Aqua);
                      },
                      60))
        .act(106,
             [](LessonEngine& e) {
                 // Wipes the two instructions of steps 102 and 104, at y 95 and 110, before the
                 // register picture is put back.
                 e.fillRect(443, 92, 602, 127, Black);
                 e.PasteNewPicture("intconb", 465, 75, Paste::Copy);
                 box(20)(e);
             })
        .act(108, say(1, 50, "Let's put a HIGH signal on PortB Pin RB0."))
        .act(110, shown([](LessonEngine& e) { e.PasteNewPicture("clkhi", 56, 283, Paste::Copy); }))
        .act(112, say(2, 60, "When we change that to a LOW signal, nothing will happen."))
        .act(114, shown([](LessonEngine& e) { e.PasteNewPicture("clklow", 56, 283, Paste::Copy); }))
        .act(116, say(3, 60, "When the signal goes HIGH again, the RB0/INT Interrupt occurs and sets the INTF Flag."))
        .act(118,
             [](LessonEngine& e) {
                 // Uses the same picture as step 110; it reads as a rising edge because step 114
                 // showed the low level in between.
                 e.PasteNewPicture("clkhi", 56, 283, Paste::Copy);
                 flagSet(e, kIntfSwitch, kRb0Row, kIntfX, kIntconY);
                 e.jumpTo(121);
             })
        .act(122,
             [](LessonEngine& e) {
                 box(20)(e);
                 e.jumpTo(127);
             })
        .act(128, sayThenLoop(1, 60, "Any further signal changes will not affect the INTF Flag.", 20, 3))
        .act(130, blinkLoop([](LessonEngine& e, int before,
                               int) { e.PasteNewPicture(before % 2 ? "clkhi" : "clklow", 56, 283, Paste::Copy); },
                            30))
        .act(132, say(2, 50, "You must clear the INTF Flag yourself."))
        .act(134,
             [](LessonEngine& e) {
                 // The OPTION picture gives way to EECON1, the register that holds EEIF, the next
                 // flag to be explained.
                 e.fillRect(457, 296, 555, 364, Black);
                 e.PasteNewPicture("eecon1", 465, 300, Paste::Copy);
                 text(e, 250, 298, "BCF INTCON, INTF", Aqua);
                 flagCleared(e, kIntfSwitch, kRb0Row, kIntfX, kIntconY);
                 e.setDelay(50);
             })
        .act(136,
             [](LessonEngine& e) {
                 e.PasteNewPicture("rb0control", 135, 265, Paste::Copy);
                 text(e, 250, 298, "BCF INTCON, INTF", Black);
                 intcon(e, kIntfX, "0", Teal);
                 e.fillRect(50, 277, 94, 310, Black);
                 e.setDelay(20);
             })
        .act(138, box(20))
        .act(140, say(1, 60, "EEIF is set to 1 when an EEPROM Write has completed."))
        .act(142,
             [](LessonEngine& e) {
                 e.WriteText(20, 60, "Let's assume that we have already set up the EEADR and EEDATA registers.");
                 e.setDelay(40);
             })
        .act(144, shown(
                      [](LessonEngine& e) {
                          e.fillRect(452, 69, 552, 150, Black);
                          text(e, 30, 343, "EEDATA = 255", Aqua);
                          text(e, 30, 358, "EEADR = 0", Aqua);
                      },
                      50))
        .act(146, box(20))
        .act(148, say(1, 60, "These are the instructions to initiate the Write Sequence."))
        .act(150, shown(
                      [](LessonEngine& e) {
                          writeSequence(e, Aqua);
                          text(e, 30, 343, "EEDATA = 255", Teal);
                          text(e, 30, 358, "EEADR = 0", Teal);
                      },
                      50))
        .act(152, say(2, 60, "After we execute them all, new data will be written to the EEPROM."))
        .act(154,
             [&tutor, &m](LessonEngine& e) {
                 writeSequence(e, Teal);
                 e.fillRect(563, 72, 618, 98, Red);
                 e.canvas().frameRect(563, 72, 618, 98, Yellow);
                 // DatImage holds the new value and is what dissolve() copies from; EepImage
                 // starts with the old value and is what it copies into.
                 tutor.EepImage.fill(White);
                 tutor.DatImage.fill(White);
                 cellText(e, tutor.DatImage, "255");
                 cellText(e, tutor.EepImage, "0");
                 tutor.EepPanX = 570;
                 tutor.EepromWriting = true;
                 m.InstructionCount = 0;
                 m.TickCounter = 15;
                 e.setDelay(30);
             })
        .act(156,
             [&tutor, &m](LessonEngine& e) {
                 // Staying is the default for this step; the jump at the end replaces it.
                 e.stay();
                 if (--m.TickCounter > 0) {
                     return;
                 }
                 m.TickCounter = 15;
                 // i counts the moves. Move 1 lights the first instruction, moves 2 to 5 dim one
                 // and light the next, and move 6 dims the last and falls through to the write. At
                 // i = 3, entry 1 turns teal and entry 2 aqua.
                 const int i = ++m.InstructionCount;
                 if (i > 1 && i <= 6) {
                     const Instruction& done = kWriteSequence[i - 2];
                     text(e, 440, done.y, done.text, Teal);
                 }
                 if (i <= 5) {
                     const Instruction& next = kWriteSequence[i - 1];
                     text(e, 440, next.y, next.text, Aqua);
                     return;
                 }
                 // dissolve() only adds black dots to white pixels, so the old 0 has to be wiped
                 // first or it would stay visible under the new 255.
                 tutor.EepImage.fill(White);
                 m.DissolveCount = 0;
                 m.DissolveOn = true;
                 e.WriteText(37, 60, "Now the Internal circuitry is writing the new data to EEPROM memory.");
                 e.jumpTo(157);
             })
        .act(158, box(20))
        .act(160, say(1, 20, "This can take around 10mS for the data to be written."))
        .act(kDissolveWait, [](LessonEngine& e) { e.stay(); })
        .act(162,
             [&tutor](LessonEngine& e) {
                 e.WriteText(20, 0, "The EEPROM write is complete.");
                 // Draws the whole value, which fills in the dots that the random choice did not
                 // reach.
                 cellText(e, tutor.EepImage, "255");
                 flagSet(e, kEeifSwitch, kEepromRow, kEeifX, kLowerRegisterY);
                 e.jumpTo(165);
             })
        .act(166, say(3, 50, "You can see that EEIF is now set to 1."))
        .act(168, box(20))
        .act(170, say(1, 50, "It will stay that way until you clear it or a chip reset occurs."))
        .act(172,
             [](LessonEngine& e) {
                 text(e, 250, 359, "BSF STATUS, RP0", Aqua);
                 text(e, 250, 374, "BCF EECON1, EEIF", Aqua);
                 flagCleared(e, kEeifSwitch, kEepromRow, kEeifX, kLowerRegisterY);
                 e.setDelay(50);
             })
        .act(174,
             [&tutor](LessonEngine& e) {
                 DrawInterruptScreen(e, 1);
                 // Takes back the two settings made in step 154, so the write scene is not left on
                 // when the lesson stops.
                 tutor.EepPanX = 650;
                 tutor.EepromWriting = false;
             })
        .act(175, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
