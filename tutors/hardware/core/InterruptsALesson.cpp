/*
 * Builds the script that introduces the interrupt bits and then plays them as switches. Up to step
 * 88 it adds pictures one by one and highlights register digits; from step 90 it works on the full
 * circuit, where an instruction is shown as text, a changed digit, a moved switch and a flood
 * fill. The screen carries the state from step to step: a fill works only if the wires have the
 * colour and the switches the position that earlier steps left. Steps can't be reordered or
 * dropped without checking the ones after them.
 */
#include "HardwareTutor.h"
#include "InterruptCircuit.h"
#include "InterruptScript.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace irq;

namespace {

// An even count matters: the redraws see 9 down to 0 left, so the digits end in Teal and the
// blinking arrow of step 122 ends erased.
constexpr int kBlinkRounds = 10;

// Odd counts highlight in Aqua and even ones return to Teal, the resting colour, so a loop that
// runs down to 0 leaves the digits unlit.
unsigned blinkColour(int after)
{
    return after % 2 ? Aqua : Teal;
}

// The pair of bits a source has: its arrow, its digits and the two lines naming them.
struct BitPair {
    // The enable digit has no y of its own because all four enable bits are in INTCON. The flag
    // needs flagY since EEIF is in EECON1, lower on the screen.
    int arrowY;
    int enableX;
    int flagX;
    int flagY;
    const char* enable;
    const char* flag;
};

// Redraws the pair's two digits as 0 in the given colour: Aqua to pick them out, Teal to put them
// back.
void explain(LessonEngine& e, const BitPair& pair, unsigned colour)
{
    intcon(e, pair.enableX, "0", colour);
    bits(e, pair.flagX, pair.flagY, "0", colour);
}

// Moves the highlight from one pair to the next; the first call passes null as there is nothing to
// put back. The returned step keeps a reference to the pair, which must therefore outlive the
// script, as the entries of kPairs do.
tutors::Act showPair(const BitPair* previous, const BitPair& pair)
{
    return [previous, &pair](LessonEngine& e) {
        if (previous) {
            e.Arrow(220, previous->arrowY, Show::Erase, Direction::Left);
            explain(e, *previous, Teal);
        }
        e.Arrow(220, pair.arrowY, Show::Draw, Direction::Left);
        explain(e, pair, Aqua);
        // The new names are written straight over the previous pair's without clearing, so a
        // shorter text must bring its own trailing blanks.
        text(e, 280, 200, pair.enable, Aqua);
        text(e, 280, 220, pair.flag, Aqua);
        e.cue();
        e.setDelay(40);
    };
}

// Listed in the order the lesson shows them. The INTE and INTF texts are padded with blanks to
// cover the longer RBIE and RBIF texts written before them at the same place.
const BitPair kPairs[] = {
    {94, kT0ieX, kT0ifX, kIntconY, "T0IE - TMR0 Interrupt Enable", "T0IF - TMR0 Interrupt Flag"},
    {197, kRbieX, kRbifX, kIntconY, "RBIE - RB Port Change Interrupt Enable", "RBIF - RB Port Change Interrupt Flag"},
    {282, kInteX, kIntfX, kIntconY, "INTE - RB0/INT Interrupt Enable                        ",
     "INTF - RB0/INT Interrupt Flag                          "},
    {346, kEeieX, kEeifX, kLowerRegisterY, "EEIE - EEPROM Write Complete Interrupt Enable",
     "EEIF - EEPROM Write Complete Interrupt Flag"},
};

// One source enabled: its instruction under the row, the enable bit set, the switch closed, the path lit.
tutors::Act enable(SwitchPoint enableSwitch, int row, int digitX, const char* instruction, int delay)
{
    return [=](LessonEngine& e) {
        text(e, 258, row + 7, instruction, Aqua);
        intcon(e, digitX, "1", Aqua);
        closeSwitch(e, enableSwitch);
        // The fill starts on the wire between the two switches and must follow the closing. It
        // then runs through the enable switch to the bus and stops at the open flag switch on one
        // side and at the open GIE and SLEEP switches on the other.
        tmr0::fill(e, flagWire(row), Olive, Lime);
        e.cue();
        e.setDelay(delay);
    };
}

// The enable taken back: the path dark again, the switch open, the instruction erased, the bit 0.
tutors::Act undo(SwitchPoint enableSwitch, int row, int bandEnd, int digitX)
{
    return [=](LessonEngine& e) {
        // The path is darkened while the switch is still closed. Opened first, the switch would
        // cut the fill off from the bus, which would stay lime.
        tmr0::fill(e, flagWire(row), Lime, Olive);
        openSwitch(e, enableSwitch);
        // The band starts one pixel above the instruction and ends where the caller says. For
        // TMR0, row 137, the text is at y 144 and the band runs from 143 to 157, clear of the wire
        // above it.
        e.fillRect(253, row + 6, 370, bandEnd, Black);
        intcon(e, digitX, "0", Teal);
        e.setDelay(20);
    };
}

tutors::Act enableLine(const char* line3)
{
    // Clears the box and rewrites the first sentence along with the new one, so each source's
    // instruction is introduced by the same rule. The middle line stays empty.
    return [=](LessonEngine& e) {
        e.DrawTextBox();
        e.WriteText(3, 0, "To Enable any Interrupt, we just set the corresponding enable bit to 1.");
        e.WriteText(37, 60, line3);
    };
}

} // namespace

// Lesson 12: the four interrupt sources, INTCON and EECON1, the enable and flag bit pairs and GIE, then the
// switches of the interrupt circuit closed and opened as the instructions set and clear the bits.
tutors::Script interruptsAScript(HardwareTutor&)
{
    // Joins a narration line with the set-up of the blink that follows it. The loop runs two steps
    // later, after the wait, and needs its count of 10 by then: step 72 prepares step 74.
    const auto setUp = [](tutors::Act line) {
        return [line](LessonEngine& e) {
            line(e);
            blinkSetUp(e, kBlinkRounds);
        };
    };
    tutors::Script s;
    // The odd steps from 1 to 149 are waits, so acts take even numbers. A new act needs an even
    // number and the odd wait after it.
    s.oddWaits(1, 149)
        .act(0, box(20))
        .act(2, say(1, 60, "In this module, we have a look at Interrupts."))
        .act(4, say(2, 60, "An Interrupt temporarily stops the processor from what it is currently doing."))
        .act(6, say(3, 60, "Then some special Interrupt code is executed."))
        .act(8, box(20))
        .act(10, say(1, 60, "After that, the processor continues where it left off before the Interrupt."))
        .act(12, say(2, 60, "An Interrupt can be caused by 4 different events."))
        .act(14, say(3, 40, "When TMR0 overflows."))
        .act(16, shown([](LessonEngine& e) {
                 // These pictures and wires use the same coordinates as the circuit screen, so
                 // they stay in place when step 90 redraws everything. The chip picture is the
                 // exception and shifts from 40, 190 to 20, 180.
                 e.PasteNewPicture("tmrcontrol", 127, 65, Paste::Copy);
                 e.PasteNewPicture("tmr0a", 120, 125, Paste::Copy);
                 e.PasteNewPicture("pinyl", 100, 85, Paste::Copy);
                 e.PasteNewPicture("picirq", 40, 190, Paste::Copy);
                 e.canvas().line(112, 90, 125, 90, Olive, 3);
                 e.canvas().line(161, 116, 161, 123, Olive, 3);
             }))
        .act(18, box(20))
        .act(20, say(1, 60, "When a logic level changes on PortB pins RB4 to RB7."))
        .act(22, shown([](LessonEngine& e) { e.PasteNewPicture("rbchange", 114, 162, Paste::Copy); }))
        .act(24, say(2, 60, "When a logic level changes on PortB pin RB0."))
        .act(26, shown([](LessonEngine& e) {
                 e.PasteNewPicture("pinaq", 100, 285, Paste::Copy);
                 e.PasteNewPicture("rb0control", 135, 265, Paste::Copy);
                 e.canvas().line(112, 290, 133, 290, Olive, 3);
             }))
        .act(28, say(3, 50, "When an EEPROM write has completed."))
        .act(30, shown([](LessonEngine& e) { e.PasteNewPicture("eepcontrol", 135, 330, Paste::Copy); }))
        .act(32, box(20))
        .act(34, say(1, 60, "There are 2 special registers that allow us to control these Interrupts."))
        .act(36, say(2, 60, "One is the Interrupt Control Register - INTCON."))
        .act(38, shown([](LessonEngine& e) { e.PasteNewPicture("intconb", 465, 75, Paste::Copy); }))
        .act(40, say(3, 60, "The other one is the EECON1 register."))
        .act(42, shown([](LessonEngine& e) {
                 e.PasteNewPicture("eecon1", 465, 300, Paste::Copy);
                 e.PasteNewPicture("eeif", 498, 345, Paste::Copy);
             }))
        .act(44, box(20))
        .act(46, say(1, 60, "There is 1 pair of bits available to control each Interrupt."))
        .act(48, say(2, 50, "T0IE and T0IF for TMR0."))
        .act(50, showPair(nullptr, kPairs[0]))
        .act(52, say(3, 50, "RBIE and RBIF for PortB Change."))
        .act(54, showPair(&kPairs[0], kPairs[1]))
        .act(56, box(20))
        .act(58, say(1, 50, "INTE and INTF for PortB RB0 INT."))
        .act(60, showPair(&kPairs[1], kPairs[2]))
        .act(62, say(2, 60, "The last one is EEIE and EEIF for an EEPROM Write completion."))
        .act(64, showPair(&kPairs[2], kPairs[3]))
        .act(66, say(3, 60, "Notice EEIF is in the EECON1 register.  (No room in INTCON)"))
        .act(68,
             [](LessonEngine& e) {
                 e.Arrow(220, kPairs[3].arrowY, Show::Erase, Direction::Left);
                 explain(e, kPairs[3], Teal);
                 // Writing the same words in Black at the same place erases them, so the strings
                 // and positions must match those showPair used.
                 text(e, 280, 200, kPairs[3].enable, Black);
                 text(e, 280, 220, kPairs[3].flag, Black);
                 // box gives back a step function, which is run here at once so that clearing the
                 // highlight and the narration box share one step.
                 box(20)(e);
             })
        .act(70, say(1, 60, "Each bit pair is made up of an ENABLE bit and a FLAG bit."))
        .act(72, setUp(say(2, 60, "The ENABLE bits turn a particular Interrupt ON or OFF.")))
        .act(74, blinkLoop([](LessonEngine& e, int, int after) { intcon(e, kEeieX, "0000", blinkColour(after)); }, 40))
        .act(76, setUp(say(3, 60, "The FLAG bits detect WHEN an Interrupt occurred.")))
        .act(78, blinkLoop(
                     [](LessonEngine& e, int, int after) {
                         // Three zeros from x 512 cover T0IF, INTF and RBIF. EEIF is in the other
                         // register and needs its own write to blink along with them.
                         intcon(e, kT0ifX, "000", blinkColour(after));
                         bits(e, kEeifX, kLowerRegisterY, "0", blinkColour(after));
                     },
                     40))
        .act(80, box(20))
        .act(82, setUp(say(1, 60, "The GIE bit in the INTCON register is like the master switch for ALL Interrupts.")))
        .act(84, blinkLoop(
                     [](LessonEngine& e, int, int after) {
                         intcon(e, kGieX, "0", blinkColour(after));
                         // With 10 rounds the first redraw leaves 9, so the name and the cue come
                         // once, at the start of the blink. The 9 has to follow kBlinkRounds.
                         if (after == 9) {
                             text(e, 280, 200, "GIE - Global Interrupt Enable", Aqua);
                             e.cue();
                         }
                     },
                     40))
        .act(86,
             [](LessonEngine& e) {
                 e.WriteText(20, 50, "Let's have a look at how the Enable bits are used.");
                 // Erases the bit's name before the circuit is drawn.
                 text(e, 280, 200, "GIE - Global Interrupt Enable", Black);
             })
        .act(88, say(3, 60, "To make things easy, we will assume that they control switches like these."))
        .act(90, shown([](LessonEngine& e) { DrawInterruptScreen(e, 0); }))
        .act(92, box(20))
        .act(94, say(1, 60, "To Enable any Interrupt, we just set the corresponding enable bit to 1."))
        .act(96, say(3, 60, "To enable the TMR0 Interrupt we can use this instruction."))
        .act(98, enable(kT0ieSwitch, kTmr0Row, kT0ieX, "BSF INTCON,T0IE", 50))
        .act(100, undo(kT0ieSwitch, kTmr0Row, 157, kT0ieX))
        .act(102, enableLine("To enable the PortB Change Interrupt we can use this instruction."))
        .act(104, enable(kRbieSwitch, kRbChangeRow, kRbieX, "BSF INTCON,RBIE", 50))
        .act(106, undo(kRbieSwitch, kRbChangeRow, 226, kRbieX))
        .act(108, enableLine("To enable the PortB RB0/INT Interrupt we can use this instruction."))
        .act(110, enable(kInteSwitch, kRb0Row, kInteX, "BSF INTCON,INTE", 50))
        .act(112, undo(kInteSwitch, kRb0Row, 310, kInteX))
        .act(114, enableLine("To enable the EEPROM Write Interrupt we can use this instruction."))
        .act(116, enable(kEeieSwitch, kEepromRow, kEeieX, "BSF INTCON,EEIE", 40))
        .act(118, box(20))
        .act(120,
             [](LessonEngine& e) {
                 e.WriteText(3, 0,
                             "You can see that these Interrupts were not completely enabled, because the GIE switch");
                 e.WriteText(20, 70, "is not on.");
                 blinkSetUp(e, kBlinkRounds);
             })
        .act(122, blinkLoop([](LessonEngine& e, int before,
                               int) { e.Arrow(465, 253, before % 2 ? Show::Erase : Show::Draw, Direction::Up); },
                            20))
        .act(124, say(3, 60, "To close the GIE switch and enable all Interrupts, we can use this instruction."))
        .act(126, shown([](LessonEngine& e) {
                 // The bus is still lit, because the EEPROM source enabled in step 116 was not
                 // taken back. The fill starts on GIE's output side, lights the lever and the wire
                 // to the control block, and stops where it meets the lime input lead.
                 closeSwitch(e, kGieSwitch);
                 text(e, 417, 254, "BSF INTCON,GIE", Aqua);
                 intcon(e, kGieX, "1", Aqua);
                 tmr0::fill(e, kGieOutputWire, Olive, Lime);
             }))
        .act(128, box(20))
        .act(130, say(1, 60, "Now the PIC will respond to an EEPROM Write Interrupt if one occurs."))
        .act(132, say(2, 60, "You can enable ALL of the Interrupts if you like."))
        .act(134, shown(
                      [](LessonEngine& e) {
                          // Enables the three remaining sources in one step; EEIE is still on from
                          // step 116. The bus is already lime, so each fill adds just its own flag
                          // wire and switch lever.
                          const struct {
                              SwitchPoint at;
                              int row, digitX;
                              const char* instruction;
                          } sources[] = {{kT0ieSwitch, kTmr0Row, kT0ieX, "BSF INTCON,T0IE"},
                                         {kRbieSwitch, kRbChangeRow, kRbieX, "BSF INTCON,RBIE"},
                                         {kInteSwitch, kRb0Row, kInteX, "BSF INTCON,INTE"}};
                          for (const auto& source : sources) {
                              text(e, 258, source.row + 7, source.instruction, Aqua);
                              intcon(e, source.digitX, "1", Aqua);
                              closeSwitch(e, source.at);
                              tmr0::fill(e, flagWire(source.row), Olive, Lime);
                          }
                      },
                      70))
        .act(136, say(3, 60, "Or you can disable ALL of the Interrupts if you do not need them."))
        .act(138, box(20))
        .act(140, say(1, 50, "This can be done by clearing the GIE bit."))
        .act(142, shown([](LessonEngine& e) {
                 // Opening the switch repaints both its leads olive. The output wire beyond is
                 // still lime and is darkened by the first fill; the input lead belongs to the
                 // live bus and is lit again by the second, seeded at x 463 on that lead.
                 openSwitch(e, kGieSwitch);
                 text(e, 417, 254, "BCF INTCON,GIE", Aqua);
                 intcon(e, kGieX, "0", Aqua);
                 tmr0::fill(e, kGieOutputWire, Lime, Olive);
                 tmr0::fill(e, kBusWire, Olive, Lime);
             }))
        .act(144, say(2, 50, "Or by totally clearing the INTCON register."))
        .act(146, shown(
                      [](LessonEngine& e) {
                          // Redrawing the whole screen opens all the switches and darkens all the
                          // wires at once, which saves undoing the sources one by one.
                          DrawInterruptScreen(e, 0);
                          text(e, 464, 149, "CLRF INTCON", Aqua);
                          // Eight zeros from x 472 reach 528, one for each bit from GIE to RBIF.
                          intcon(e, kGieX, "00000000", Aqua);
                      },
                      50))
        .act(148,
             [](LessonEngine& e) {
                 // Removes the CLRF text, then pastes the register picture again to cover the Aqua
                 // digits before the lesson ends.
                 e.fillRect(461, 148, 548, 162, Black);
                 e.PasteNewPicture("intconb", 465, 75, Paste::Copy);
                 e.setDelay(10);
             })
        .act(150, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
