/*
 * Builds the step script for a lesson that runs a live model of the timer under its narration.
 * Acts switch the shared tmr0Models on and off and preset its counters, while a hook that comes
 * before the steps lets the models run. Five steps hold without a delay until the models have got
 * far enough, so what one act writes into the models decides when a later step ends. Acts that
 * stop a clock or wave also turn its wires olive again, because later fills start from that
 * colour.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "Tmr0Circuit.h"
#include "Tmr0Models.h"

#include "platform/core/Random.h"

#include "tutors/engine/core/LessonKit.h"
#include <vector>

namespace kivohardware {

using namespace tutors::kit;
using namespace tmr0;

namespace {

constexpr int kBlinkInterval = 400;

void instructions(LessonEngine& e, std::initializer_list<const char*> lines)
{
    // Lines start at 345, 360 and 375. Three is the limit: a fourth would start at 390, the lowest
    // edge that clearInstructions is asked to wipe here.
    int y = 345;
    for (const char* line : lines) {
        label(e, 20, y, line, Aqua);
        y += 15;
    }
}

void clearInstructions(LessonEngine& e, int bottom = 385)
{
    // The third line of a listing starts at 375 and lines are 15 apart, so it needs the bottom of
    // 390 that step 117 passes.
    e.fillRect(10, 335, 167, bottom, Black);
}

void startLoop(LessonEngine& e)
{
    loop(e, 10);
    e.setInterval(kBlinkInterval);
}

// An OPTION bit and its label on the diagram flash, ending lit.
tutors::Act blinkBit(int digitX, const char* name, int labelX, int labelY)
{
    return blink(
        [=](LessonEngine& e, bool lit) {
            // The digit is drawn as 1 in both states, so this suits only a bit that is 1 at that
            // moment, as the narration says of T0SE and T0CS. An unlit frame keeps the digit in
            // Teal but hides the label in Black.
            digits(e, digitX, kBitsY, "1", lit ? Aqua : Teal);
            label(e, labelX, labelY, name, lit ? Yellow : Black);
        },
        thenWait(20, 100));
}

// Starts a fresh count: the model's counters and levels go to zero before the clock is switched
// on. The digits on the diagram are not touched, so steps 56 and 86 draw the zeros themselves. The
// ratio is 0 only where throughPrescaler is 0 too, when TMR0 is clocked directly.
void startClock(Tmr0Models& m, int throughPrescaler, int ratio)
{
    m.Tmr0Value = 0;
    m.OscTickCount = 0;
    m.Fosc4Level = 0;
    m.Osc1Level = 0;
    m.PrescaleCount = 0;
    m.ClockThroughPrescaler = throughPrescaler;
    m.PrescaleRatio = ratio;
    m.InternalClockOn = true;
}

// Tmr0Value is left as it is. The waitStep argument is the number of the step that holds while the
// wave is counted, 150 or 159, and has to agree with the list at the end of the script. Both fills
// start from Olive, so the OSC1 and RA4 wires must be idle on entry.
void startWave(LessonEngine& e, Tmr0Models& m, int edgeSelect, int waitStep)
{
    m.WaveLeft = 0;
    m.WaveCount = 0;
    m.EdgeHighlight = 0;
    m.Fosc4Phase = 0;
    m.EdgeSelect = edgeSelect;
    m.WaveWaitStep = waitStep;
    m.RA4WaveOn = true;
    fill(e, kOsc1Wire, Olive, Lime);
    fill(e, kRa4Wire, Olive, Lime);
}

// Whatever colour a wire has, olive again.
void idle(LessonEngine& e, std::initializer_list<Seed> seeds)
{
    for (const Seed seed : seeds) {
        // At most one of the three colours can match a wire, so the other passes must change
        // nothing. This relies on fill leaving a wire alone when its colour is not the one named.
        for (const unsigned colour : {Red, Lime, Aqua}) {
            fill(e, seed, colour, Olive);
        }
    }
}

void dogBlink(HardwareTutor& tutor, LessonEngine& e)
{
    // The count is lowered first and then compared. With 4 on entry this call pastes doge, the
    // next two paste nothing and the one after them pastes dogf. The count has to start above 0,
    // because from 0 it would go negative and match neither case.
    if (--tutor.DogBlinkCount == 3) {
        e.PasteNewPicture("doge", 85, 260, Paste::Copy);
    } else if (tutor.DogBlinkCount == 0) {
        e.PasteNewPicture("dogf", 85, 260, Paste::Copy);
        tutor.DogBlinkCount = 200 + platform::Random::program().below(200);
    }
}

} // namespace

// Lesson 9: TMR0 counting Fosc/4 directly and through the prescaler, overflowing into T0IF, then counting the
// edges of a signal on RA4; a bug's hints at the end.
tutors::Script tmr0BScript(HardwareTutor& tutor)
{
    Tmr0Models& m = tutor.tmr0Models;
    const auto shown = [](std::function<void(LessonEngine&)> draw, int delay = 40) {
        return [=](LessonEngine& e) {
            draw(e);
            e.cue();
            e.setDelay(delay);
        };
    };
    // Holds the step with no delay. No act in this script moves such a step on; that is left to
    // the models run by the hook below.
    const auto waitForModel = [](LessonEngine& e) { e.stay(); };

    tutors::Script s;
    s.beforeEachStep([&tutor, &m](LessonEngine& e) {
        e.write(0, 0, "X");
        // Runs ahead of whatever the step does, waits and holds included. That keeps TMR0 counting
        // while text is read, and it is what lets a holding step come to an end.
        runModels(e, m);
        dogBlink(tutor, e);
    });
    // The waits are odd up to 45. Steps 46 and 47 are acts back to back, so waits turn even from
    // 48, and the hold at 53 makes them odd again from 55. Later breaks, such as the hold at 116,
    // shift them in the same way.
    s.oddWaits(1, 45)
        .waits({48, 50, 52, 55, 57, 59, 61, 63, 65, 67, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 89, 91, 93, 95})
        .waits({97, 99, 101, 103, 105, 107, 109, 111, 113, 115, 118, 120, 122, 124, 128, 130, 132, 134, 136, 138})
        .waits({140, 142, 144, 146, 148, 152, 154, 156, 158, 161, 163, 165, 167, 169, 173, 175, 177, 179, 181})
        .act(0, box(20))
        .act(2, say(1, 60, "In this module we will delve a bit deeper into the TMR0 counter."))
        .act(4, say(2, 60, "We also have a look at the Prescaler and how to use it."))
        .act(6, say(3, 30, "Here is the TMR0 circuit again."))
        .act(8, shown([](LessonEngine& e) { DrawTMR0Circuit(e, Layout::A); }, 20))
        .act(10, box(20))
        .act(12, say(1, 60, "TMR0 is an 8 bit counter, which means it can count from 0 to 255."))
        .act(14, say(2, 60, "TMR0 increments each time a clock cycle is fed to it."))
        .act(16, say(3, 60, "Let's connect TMR0 so that it is clocked Internally without the Prescaler."))
        .act(18, shown([](LessonEngine& e) {
                 setT0cs(e, false);
                 digits(e, kT0csX, kBitsY, "0", Aqua);
                 digits(e, kPsaX, kBitsY, "1", Aqua);
             }))
        .act(20, box(20))
        .act(22, say(1, 20, "TMR0 will now increment at the Fosc / 4 speed."))
        .act(24,
             [&m](LessonEngine& e) {
                 startClock(m, 0, 0);
                 e.setDelay(30);
             })
        .act(26, say(2, 50, "Fosc / 4 is the Oscillator speed on the OSC1 pin divided by 4."))
        .act(28, say(3, 60, "If OSC1 = 4MHz, then Fosc / 4 = 1MHz, and TMR0 increments 1 million times a second."))
        .act(30, box(20))
        .act(32,
             [&m](LessonEngine& e) {
                 // From 249 TMR0 needs seven increments to overflow, six to reach 255 and one more
                 // to return to 0. Step 35 holds for that overflow, so that step 38 can ask about
                 // T0IF.
                 m.Tmr0Value = 249;
                 e.WriteText(3, 60, "Watch the T0IF bit in the INTCON register when an overflow occurs.");
             })
        .act(34, say(2, 60, "An overflow is when the 8 bit TMR0 counter increments from 255 back to 0."))
        .act(36, box(20))
        .act(38, say(1, 50, "Did you notice the T0IF bit has changed to 1?"))
        .act(40, say(2, 50, "It is up to you to clear the T0IF bit yourself."))
        .act(42, say(3, 50, "You can use this instruction to clear it."))
        .act(44, shown([](LessonEngine& e) {
                 // The eight INTCON digits start at x 488 and are 8 apart, so 528 is the sixth
                 // from the left, bit 2, which is T0IF. By the same count 488 and 504 in step 51
                 // are bits 7 and 5, GIE and T0IE.
                 digits(e, 528, 277, "0", Aqua);
                 instructions(e, {"BCF INTCON,T0IF"});
             }))
        .act(46,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 clearInstructions(e);
             })
        .act(47,
             [](LessonEngine& e) {
                 e.WriteText(
                     3, 0, "If both the T0IE bit and the GIE bit are set to 1, then a TMR0 Interrupt will occur when");
                 e.WriteText(20, 70, "TMR0 overflows.");
             })
        .act(49, say(3, 50, "Let's set these bits to 1."))
        // The count is preset here, not before the narration, so that the overflow comes while step 53 waits.
        .act(51, shown(
                     [&m](LessonEngine& e) {
                         digits(e, 488, 277, "1", Aqua);
                         digits(e, 504, 277, "1", Aqua);
                         instructions(e, {"BSF INTCON,T0IE", "BSF INTCON,GIE"});
                         m.Tmr0Value = 249;
                     },
                     50))
        .act(54, shown(
                     [](LessonEngine& e) {
                         clearInstructions(e);
                         label(e, 578, 254, "TMR0", Yellow);
                         label(e, 572, 269, "Interrupt", Yellow);
                     },
                     80))
        .act(56,
             [&m](LessonEngine& e) {
                 // The clock goes off before the digits are cleared, because the models run again
                 // ahead of the next step and would count over the zeros.
                 m.InternalClockOn = false;
                 digits(e, 488, 277, "0", Teal);
                 digits(e, 504, 277, "0", Teal);
                 clearInstructions(e);
                 e.fillRect(567, 250, 625, 286, Black);
                 digits(e, 489, 243, "00000000", Teal);
                 digits(e, 488, 277, "00000000", Teal);
                 idle(e, {kFoscWire, kTmr0InputWire, kOsc1Wire, kOverflowWire});
                 e.setDelay(10);
             })
        .act(58, box(20))
        .act(60, say(1, 60, "Now we will connect the Prescaler to TMR0 by using these instructions."))
        .act(62, shown([](LessonEngine& e) {
                 setT0cs(e, false);
                 setPsa(e, false);
                 prescalerHeading(e, false);
                 // RP0 comes first because OPTION lies in the other register bank. Clearing PSA
                 // then hands the prescaler to TMR0, which the switch, heading, ratio and taps
                 // have to show as well.
                 instructions(e, {"BSF STATUS,RP0", "BCF OPTIONReg,PSA"});
                 ratio(e, "1:256  ");
                 digits(e, kPsaX, kBitsY, "0", Aqua);
                 taps(e, "00000000", Aqua);
                 fill(e, kFoscWire, Olive, Red);
             }))
        .act(64, say(2, 60, "Notice we used OPTIONReg instead of OPTION in our instruction."))
        .act(66, say(3, 60, "OPTION is a reserved word and a code assembler would generate an error."))
        .act(68,
             [](LessonEngine& e) {
                 clearInstructions(e);
                 e.setDelay(20);
             })
        .act(70, box(20))
        .act(72, say(1, 30, "Let's see what happens with the Prescaler connected."))
        .act(74,
             [&m](LessonEngine& e) {
                 startClock(m, 1, 256);
                 e.setDelay(50);
             })
        .act(76, say(2, 50, "Notice that TMR0 is not incrementing."))
        .act(78, say(3, 50, "That's because the Prescaler is set to 1:256."))
        .act(80, box(20))
        .act(82, say(1, 60, "TMR0 will increment only when the Prescaler has received 256 clock cycles."))
        .act(84, say(2, 60, "Let's change the Prescaler value."))
        .act(86,
             [&m](LessonEngine& e) {
                 m.InternalClockOn = false;
                 idle(e, {kFoscWire, kOsc1Wire});
                 digits(e, 489, 243, "00000000", Teal);
                 digits(e, 488, 277, "00000000", Teal);
                 digits(e, 284, 320, "00000000", Teal);
                 e.setDelay(40);
             })
        .act(88, say(3, 60, "To do that, we change the PS0, PS1 and PS2 bits in the OPTION register."))
        .act(90, box(20))
        .act(92, say(1, 60, "To change the Prescaler ratio to 1:2 we can use these instructions."))
        .act(94, shown([](LessonEngine& e) {
                 // The value 11010000 splits into 11010 and 000. In the first part T0CS is 0, T0SE
                 // is 1 and PSA is 0, so the internal clock goes through the prescaler. PS 000
                 // gives 1:2 and each step up doubles it, so 001 in step 112 gives 1:4. The taps
                 // show the same number in binary, 00000010 for 2.
                 instructions(e, {"BSF STATUS,RP0", "MOVLW b'11010000'", "MOVWF OPTIONReg"});
                 ratio(e, "1:2    ");
                 digits(e, kPsX, kBitsY, "000", Aqua);
                 taps(e, "00000010", Aqua);
                 digits(e, 498, kBitsY, "11010", Teal);
             }))
        .act(96, say(2, 20, "Let's see what happens now."))
        .act(98,
             [&m](LessonEngine& e) {
                 startClock(m, 1, 2);
                 e.setDelay(60);
             })
        .act(100, say(3, 130, "Notice that TMR0 increments after the Prescaler has incremented twice."))
        .act(102, box(20))
        .act(104,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "The Prescaler compares the two values in it's registers and outputs a clock cycle");
                 e.WriteText(20, 70, "when the two values match");
             })
        .act(106, say(3, 60, "The bottom register then clears to start a new prescale count."))
        .act(108, box(20))
        .act(110, say(1, 60, "Changing the prescaler to 1:4 makes TMR0 increment after 4 Prescale increments."))
        .act(112, shown([&m](LessonEngine& e) {
                 instructions(e, {"BSF STATUS,RP0", "MOVLW b'11010001'", "MOVWF OPTIONReg"});
                 ratio(e, "1:4    ");
                 digits(e, kPsX, kBitsY, "001", Aqua);
                 taps(e, "00000100", Aqua);
                 // The clock is still running from step 98, so only the ratio changes and this act
                 // leaves Tmr0Value alone. StepsAtRatio4 starts from 0 here so that step 116 waits
                 // for increments made at the new ratio.
                 m.PrescaleRatio = 4;
                 m.StepsAtRatio4 = 0;
             }))
        .act(114, say(2, 60, "As the Presaler ratio increases, so does the delay between each TMR0 overflow."))
        .act(117,
             [&m](LessonEngine& e) {
                 m.InternalClockOn = false;
                 e.DrawTextBox();
                 e.setDelay(30);
                 idle(e, {kFoscWire, kPrescalerOutputWire, kTmr0InputWire, kOverflowWire, kOsc1Wire});
                 clearInstructions(e, 390);
             })
        .act(119,
             [](LessonEngine& e) {
                 e.WriteText(3, 0,
                             "When the Prescaler is assigned to TMR0 and we write a value to the TMR0 register, the");
                 e.WriteText(20, 20, "Prescaler value will be cleared.");
                 startLoop(e);
             })
        .act(121, blink(
                      [](LessonEngine& e, bool lit) {
                          if (lit) {
                              e.PasteNewPicture("arrow", 249, 320, Paste::Copy);
                              e.PasteNewPicture("arrowl", 567, 244, Paste::Copy);
                          } else {
                              e.fillRect(249, 320, 269, 337, Black);
                              e.fillRect(567, 244, 587, 261, Black);
                          }
                      },
                      thenWait(20, 100)))
        .act(123, shown(
                      [](LessonEngine& e) {
                          digits(e, 284, 320, "00000000", Aqua);
                          digits(e, 489, 243, "11010001", Aqua);
                          instructions(e, {"MOVLW b'11010001'", "MOVWF TMR0"});
                      },
                      70))
        .act(125,
             [](LessonEngine& e) {
                 e.fillRect(249, 320, 269, 337, Black);
                 e.fillRect(567, 244, 587, 261, Black);
                 // The whole circuit is drawn again after the prescaler examples, because the
                 // coming steps take T0SE and T0CS as already 1.
                 DrawTMR0Circuit(e, Layout::A);
                 e.DrawTextBox();
                 clearInstructions(e, 390);
                 // There is no step 126, so the narration goes on directly at 127.
                 e.jumpTo(127);
             })
        .act(127, say(1, 60, "We can also clock TMR0 by connecting a signal source to the RA4 pin."))
        .act(129, shown([&m](LessonEngine& e) {
                 m.WaveLeft = 0;
                 m.WavePanVisible = true;
                 drawWavePanel(e, m);
             }))
        .act(131,
             [](LessonEngine& e) {
                 e.WriteText(20, 0,
                             "The T0SE bit is already 1, so TMR0 will increment on the High to Low transitions of");
                 e.WriteText(37, 17, "the signal source.");
                 startLoop(e);
             })
        .act(133, blinkBit(kT0seX, "T0SE", 150, 198))
        .act(135, box(20))
        .act(137,
             [](LessonEngine& e) {
                 e.WriteText(3, 15, "To connect TMR0 to this signal source, T0CS must be 1, which it is already.");
                 startLoop(e);
             })
        .act(139, blinkBit(kT0csX, "T0CS", 234, 178))
        .act(141,
             [](LessonEngine& e) {
                 e.WriteText(20, 0,
                             "The SYNC circuit is used to syncronize the external signal to the internal Q clock");
                 e.WriteText(37, 80, "so that TMR0 can be incremented correctly.");
             })
        .act(143, box(20))
        .act(145,
             [](LessonEngine& e) {
                 e.WriteText(3, 0,
                             "The SYNC circuit can only work if the external clock cycles are LONGER than 2 of the");
                 e.WriteText(20, 70, "Fosc / 4 cycles.");
             })
        .act(147, say(3, 60, "Otherwise TMR0 may not increment."))
        .act(149, [&m](LessonEngine& e) { startWave(e, m, 1, 150); })
        .act(151,
             [&m](LessonEngine& e) {
                 // Step 150 has held until ten edges were counted, so the wave can stop. Its wires
                 // must be Olive again for the second startWave in step 157.
                 m.RA4WaveOn = false;
                 digits(e, 489, 243, "00000000", Teal);
                 idle(e, {kOsc1Wire, kFoscWire, kEdgeWire, kRa4Wire, kTmr0InputWire});
                 e.DrawTextBox();
                 e.setDelay(40);
             })
        .act(153,
             [](LessonEngine& e) {
                 e.WriteText(3, 0,
                             "When we change the T0SE bit to 0, TMR0 will increment on the Low to High transitions");
                 e.WriteText(20, 70, "of the external signal source.");
             })
        .act(155, shown([](LessonEngine& e) {
                 e.PasteNewPicture("tmrlh", 140, 143, Paste::Copy);
                 // The full row of ones goes down first and the T0SE digit over it, which leaves
                 // 11101111. In the other order the zero would be overwritten.
                 digits(e, 498, kBitsY, "11111111", Teal);
                 digits(e, kT0seX, kBitsY, "0", Aqua);
                 instructions(e, {"BSF STATUS,RP0", "BCF OPTIONReg,T0SE"});
             }))
        .act(157,
             [&m](LessonEngine& e) {
                 e.WriteText(37, 40, "Let's see how this works.");
                 // Edge select 0 goes with T0SE 0 and counts low to high, as 1 did in step 149 for
                 // high to low. The hold is 159 and not the next number, because 158 is a wait.
                 startWave(e, m, 0, 159);
             })
        .act(160,
             [&m](LessonEngine& e) {
                 m.RA4WaveOn = false;
                 idle(e, {kOsc1Wire, kFoscWire, kEdgeWire, kRa4Wire, kTmr0InputWire});
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(162, say(1, 80, "The Prescaler works exactly the same when connected to the external signal source."))
        .act(164,
             [&m](LessonEngine& e) {
                 hideWavePanel(e, m);
                 e.setDelay(10);
             })
        .act(166,
             [&tutor](LessonEngine& e) {
                 // Puts off the dog pictures for the closing scene: the count would need 9997 more
                 // calls to come down to 3.
                 tutor.DogBlinkCount = 10000;
                 tutor.StopButton.x = 650;
                 e.DrawCurrentScreen();
                 e.loadIfOn("MediaPlayer1", "bp.wav");
                 e.setDelay(10);
             })
        .act(168,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 272, 190, Paste::Copy);
                 e.PasteNewPicture("bugal", 252, 160, Paste::Copy);
                 e.DrawTextBox();
                 e.setDelay(10);
                 e.state().LoopCount = 30;
                 e.state().SpriteX = 272;
                 e.state().SpriteY = 190;
             })
        .act(170, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(171, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(172, say(1, 60, "If the RA4 pin is left unconnected and floating then TMR0 may increment."))
        .act(174, say(2, 50, "Always clear the T0IF flag if it caused an Interrupt."))
        .act(176, say(3, 60, "This stops the Interrupt from repeating continuously."))
        .act(178,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.setDelay(40);
             })
        .act(180, say(1, 30, "When the TMR0 register is written to, it will not increment for 2 cycles."))
        .act(182, [](LessonEngine& e) { e.StopAll(); });
    // Steps 35 and 53 wait for an overflow, 116 for TMR0 steps at 1:4, 150 and 159 for ten counted edges.
    for (int step : {35, 53, 116, 150, 159}) {
        // Step 35 is also inside oddWaits(1, 45), so it is registered twice and must end up with
        // this hold. The other four are in no wait list.
        s.act(step, waitForModel);
    }
    return s;
}

} // namespace kivohardware
