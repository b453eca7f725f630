/*
 * Builds the script of the watchdog lesson: numbered small actions that write text, paint the
 * diagram and set up the watchdog model. Many steps act and hand over to a wait; a few hold the
 * script until the model, or the OK button, moves it on. The model in the tutor is shared state:
 * steps load its counters and switch it on or off, and it is run from a hook ahead of the steps.
 * The canvas is shared too, so steps depend on what earlier ones drew and their order matters.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "ResetDiagram.h"
#include "Tmr0Circuit.h"
#include "WatchdogModel.h"

#include "tutors/engine/core/LessonKit.h"
#include "tutors/engine/core/TutorNumbers.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace tmr0;

namespace {

// The register picture sits 10 right and 15 up from its place in layout A, so the columns move
// with it: 530, 102 becomes 540, 87. The PS column starts 8 pixels, one digit, after PSA, which
// lets a string written at the PSA column run on into PS2 to PS0.
constexpr int kPsaBX = 540;
constexpr int kPsBX = 548;
constexpr int kBitsBY = 87;

// Half of TMR0's ratio for the same bits, so 2 to the power of PS: 011 gives 1:8 and the pattern
// 00001000, which is 8 in binary. Here 1:128 still fits in eight digits. Step 109 indexes the
// table, so the order from 111 down matters.
const Ratio kPostscalerRatios[8] = {
    {"111", "1:128  ", "10000000"}, {"110", "1:64   ", "01000000"}, {"101", "1:32   ", "00100000"},
    {"100", "1:16   ", "00010000"}, {"011", "1:8   ", "00001000"},  {"010", "1:4    ", "00000100"},
    {"001", "1:2    ", "00000010"}, {"000", "1:1    ", "00000001"},
};

void count(LessonEngine& e, const char* digitsText, unsigned colour)
{
    digits(e, 284, 320, digitsText, colour);
}

void watchdogCount(LessonEngine& e, const char* digitsText, unsigned colour)
{
    digits(e, 70, 357, digitsText, colour);
}

void statusBits(LessonEngine& e, const char* bits, unsigned colour)
{
    // TO comes first, then PD, matching the two leaders drawn under the register: "10" means TO 1
    // and PD 0.
    digits(e, 532, 167, bits, colour);
}

std::string programCounterText(int value)
{
    return "Program Counter =  " + tutors::DecToHex(std::to_string(value)) + "h   ";
}

// The box over the tall dog picture, which reaches 22 rows below it: those rows are blanked down to the count.
void watchdogBox(LessonEngine& e)
{
    e.PasteNewPicture("wdtb", 60, 262, Paste::Copy);
    e.fillRect(60, 344, 142, 357, Black);
}

void fuse(LessonEngine& e, bool set)
{
    // SET starts 11 pixels to the right of CLEAR and is shorter, so CLEAR is blacked out first.
    // The other branch removes nothing and relies on SET not being on the screen, as in step 23.
    if (set) {
        digits(e, 77, 232, "CLEAR", Black);
        digits(e, 88, 232, "SET", Aqua);
    } else {
        digits(e, 77, 232, "CLEAR", Aqua);
    }
}

} // namespace

// Lesson 10: the watchdog's oscillator, fuse and counter on the timer 0 diagram, a time-out reset without and
// with the postscaler, its ratios, and CLRWDT and SLEEP clearing both counters.
tutors::Script watchdogScript(HardwareTutor& tutor)
{
    // Steps keep references to the tutor and this model, so both must outlive the returned script.
    watchdog::WatchdogModel& m = tutor.watchdogModel;
    const auto shown = [](std::function<void(LessonEngine&)> draw, int delay = 40) {
        // Copies the drawing and the delay, because both are locals that are gone by the time the
        // step runs.
        return [=](LessonEngine& e) {
            draw(e);
            e.cue();
            e.setDelay(delay);
        };
    };
    const auto paste = [](const char* name, int x, int y) {
        return [=](LessonEngine& e) { e.PasteNewPicture(name, x, y, Paste::Copy); };
    };
    // Holding the step makes it run again, so it takes a call from elsewhere, such as the model or
    // a button, to end it.
    const auto waitForModel = [](LessonEngine& e) { e.stay(); };

    tutors::Script s;
    // Waits fall on even steps up to 34; step 36 belongs to the model, and after it the parity
    // changes several times. Inserting a step shifts these lists, the 158 in the OK handler and
    // the numbers in the closing loop.
    s.beforeEachStep([&m](LessonEngine& e) { watchdog::runModel(e, m); })
        .evenWaits(2, 34)
        .waits({37, 39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63, 65, 67, 69, 71, 79, 81, 83, 85, 87, 89})
        .waits({91, 93, 95, 97, 99, 101, 103, 105, 108, 111, 113, 115, 117, 119, 126, 128, 130, 132, 134, 136})
        .waits({138, 140, 142, 144, 146, 148, 150, 152, 154, 156, 159, 161, 163, 167})
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 60, "The Watch Dog Timer can be useful if the PIC stops working due to an unforseen fault."))
        .act(5, say(2, 60, "It has it's own on chip oscillator, and requires no external components."))
        .act(7, say(3, 50, "This oscillator starts running when the chip is powered up."))
        .act(9, box(20))
        .act(11, say(1, 50, "Here is the WDT and TMR0 circuitry."))
        .act(13, shown([](LessonEngine& e) { DrawTMR0Circuit(e, Layout::B); }, 50))
        .act(15, say({{2, "The WDT can be enabled or disabled by setting the WDTE fuse when the chip is"},
                      {3, "programmed."}},
                     60))
        .act(17, shown(paste("wdte", 55, 212)))
        .act(19, box(20))
        .act(21, say(1, 50, "When the WDTE Fuse = 0, the WDT is disabled."))
        .act(23, shown([](LessonEngine& e) {
                 e.PasteNewPicture("doge", 85, 290, Paste::Copy);
                 fuse(e, false);
             }))
        .act(25, say(2, 50, "When the WDTE Fuse = 1, the WDT is enabled."))
        .act(27, shown([](LessonEngine& e) {
                 e.PasteNewPicture("dogf", 85, 290, Paste::Copy);
                 fuse(e, true);
             }))
        .act(29, say(3, 50, "The WDT also has it's own counter."))
        .act(31, shown(paste("wdt", 60, 262)))
        .act(33, box(20))
        .act(35,
             [&m](LessonEngine& e) {
                 e.WriteText(3, 50, "The WDT oscillator increments this counter.");
                 // Teal marks a value at rest and aqua the one the text is about; later steps
                 // rewrite the same digits just to change that.
                 statusBits(e, "11", Teal);
                 // Replaces the whole model, so nothing survives from an earlier run. The values
                 // are positional and depend on the field order of WatchdogModel.
                 m = watchdog::WatchdogModel{true, 20, 3, 10, 0, 0, false, false};
             })
        .act(38,
             [&m](LessonEngine& e) {
                 m.WdtRunning = false;
                 e.setInterval(100);
                 watchdogBox(e);
                 e.WriteText(20, 50, "This counter will overflow after approximately 18mS.");
             })
        .act(40, say(3, 60, "The WDT can have the PostScaler connected to lengthen this delay."))
        .act(42, box(20))
        .act(44, say(1, 60, "It is called a Postscaler because it comes AFTER the WDT."))
        .act(46, say(2, 60, "When the WDT overflows, it generates a reset signal."))
        .act(48, say(3, 60, "If the Postscaler is not assigned to the WDT, then the PIC will be Reset."))
        .act(50, box(20))
        .act(52,
             [](LessonEngine& e) {
                 e.WriteText(3, 0,
                             "If the Postscaler is assigned to the WDT, like it is now, then the Postscaler counter");
                 e.WriteText(20, 16, "will be incremented by 1.");
                 taps(e, "10000000", Aqua);
                 count(e, "00000000", Aqua);
                 // The path runs from the watchdog through the switch into the prescaler, then
                 // from its output to the time-out. While PSA is 1 the first seed already reaches
                 // the input wire, so painting that one changes nothing; the output is a separate
                 // wire and needs its own seed.
                 for (const Seed seed : {kWdtDirectWire, kPrescalerInputWire, kPrescalerOutputWire}) {
                     paint(e, seed, Aqua);
                 }
                 loop(e, 10);
                 e.setInterval(400);
             })
        .act(54, blink(
                     [](LessonEngine& e, bool lit) {
                         if (lit) {
                             e.PasteNewPicture("arrow", 249, 320, Paste::Copy);
                         } else {
                             e.fillRect(249, 320, 269, 337, Black);
                         }
                     },
                     thenWait(20, 100)))
        .act(56, box(20))
        .act(58, say(1, 60, "In this case the PIC will Reset after the Postscaler counter matches the set ratio."))
        .act(60,
             [](LessonEngine& e) {
                 e.fillRect(249, 320, 269, 337, Black);
                 e.WriteText(20, 60, "Let's assign the Postscaler to TMR0, which is then called a Prescaler.");
             })
        .act(62, say(3, 60, "We do that by clearing the PSA bit in the OPTION register."))
        .act(64, shown([](LessonEngine& e) {
                 // Moving the switches comes first because it cuts the aqua path of step 52. With
                 // the old levers still in place, painting the prescaler's wires olive would
                 // spread to the watchdog's wires as well.
                 setPsa(e, false);
                 prescalerHeading(e, false);
                 // The PS bits are still 111, but for TMR0 they mean 1:256 instead of 1:128, a
                 // ratio whose taps row is all zeros.
                 ratio(e, "1:256   ");
                 digits(e, kPsaBX, kBitsBY, "0", Aqua);
                 taps(e, "00000000", Teal);
                 count(e, "00000000", Teal);
                 watchdogCount(e, "00000000", Teal);
                 paint(e, kPrescalerInputWire, Olive);
                 paint(e, kPrescalerOutputWire, Olive);
                 paint(e, kTimeOutWire, Aqua);
                 paint(e, kWdtOutputWire, Aqua);
             }))
        .act(66, box(20))
        .act(68, say(1, 60, "Now when the WDT counter overflows, the PIC will Reset."))
        .act(70,
             [](LessonEngine& e) {
                 paint(e, kWdtDirectWire, Olive);
                 e.WriteText(20, 60, "To save time, we will give the WDT counter a high starting value.");
             })
        .act(72,
             [&m](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer2", "bk.wav");
                 m.WdtOscCountdown = 10;
                 // An eight-bit counter at 245 needs eleven more counts to pass 255, so the wait
                 // in step 73 is short.
                 m.WdtCount = 245;
                 m.WdtPhase = 0;
                 // Has to agree with the switches moved in step 64, where the watchdog's overflow
                 // bypasses the prescaler.
                 m.PostscalerAssigned = false;
                 m.WdtRunToOverflow = true;
                 m.ProgramCounter = 20;
                 m.WdtRunning = true;
             })
        .act(74, [](LessonEngine&) {})
        .act(75,
             [](LessonEngine& e) {
                 // Steps 75 to 78 flash the picture twice, one change per step: the box erases it,
                 // rows below included, and it is pasted again. No wait stands between these
                 // steps, which keeps the flash quick.
                 e.PasteNewPicture("dogb", 85, 290, Paste::Copy);
                 e.cue();
             })
        .act(76, watchdogBox)
        .act(77, paste("dogb", 85, 290))
        .act(78,
             [](LessonEngine& e) {
                 watchdogBox(e);
                 // Goes to the same place as wdtto and replaces it while the time-out is shown;
                 // step 84 pastes wdtto back.
                 e.PasteNewPicture("wdttob", 460, 332, Paste::Copy);
                 e.setDelay(10);
             })
        .act(80,
             [](LessonEngine& e) {
                 paint(e, kWdtDirectWire, Olive);
                 paint(e, kTimeOutWire, Olive);
                 e.WriteText(37, 70, "The PIC chip has just been reset.");
             })
        .act(82,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.setDelay(20);
                 e.loadIfOn("MediaPlayer2", "tick.wav");
             })
        .act(84,
             [](LessonEngine& e) {
                 e.PasteNewPicture("wdtto", 460, 332, Paste::Copy);
                 e.WriteText(3, 60, "Notice the TO bit in the STATUS register was set to 0, and PD = 1.");
             })
        .act(86, say(2, 60, "These two bits are set like this when a WDT Reset occurs."))
        .act(88, say(3, 60, "The start of your program can test these bits to determine the type of reset."))
        .act(90,
             [&m](LessonEngine& e) {
                 m.WdtRunning = false;
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(92, say(1, 60, "The Program Counter was also reset to 0000h."))
        .act(94, say(2, 60, "Now let's have a look at how the Postscaler works with the WDT."))
        .act(96,
             [](LessonEngine& e) {
                 digits(e, kPsaBX, kBitsBY, "0", Teal);
                 statusBits(e, "11", Teal);
                 watchdogCount(e, "00000000", Teal);
                 e.setDelay(20);
             })
        .act(98, say(3, 60, "The Postscaler is assigned to the WDT when the PSA bit is set to 1."))
        .act(100, shown(
                      [](LessonEngine& e) {
                          // A full redraw brings back PSA 1 in one go: switches, ratio and olive
                          // wires return together. It pastes wdtb where the counter picture was,
                          // so wdt has to follow, and the fuse picture covers its own text, so SET
                          // is written after it.
                          DrawTMR0Circuit(e, Layout::B);
                          e.PasteNewPicture("wdt", 60, 262, Paste::Copy);
                          e.PasteNewPicture("wdte", 55, 212, Paste::Copy);
                          digits(e, kPsaBX, kBitsBY, "1", Aqua);
                          digits(e, 88, 232, "SET", Aqua);
                          paint(e, kWdtDirectWire, Aqua);
                          paint(e, kPrescalerOutputWire, Aqua);
                      },
                      50))
        .act(102, box(20))
        .act(104,
             [](LessonEngine& e) {
                 e.WriteText(3, 50, "PS0, PS1, PS2 control the Postscaler settings.");
                 paint(e, kWdtDirectWire, Olive);
                 paint(e, kPrescalerOutputWire, Olive);
             })
        .act(106,
             [](LessonEngine& e) {
                 taps(e, "10000000", Aqua);
                 digits(e, kPsBX, kBitsBY, "111", Aqua);
                 digits(e, kPsaBX, kBitsBY, "1", Teal);
                 e.cue();
             })
        .act(107,
             [](LessonEngine& e) {
                 e.WriteText(20, 3, "When assigned to the WDT, the Postscaler has 8 ratios ranging from 1:1 to 1:128.");
                 // Seven frames, because the first of the eight ratios, 111, is already on the
                 // screen.
                 loop(e, 7);
                 e.setInterval(2000);
             })
        // One ratio a frame, from PS 110 down to 000.
        .act(109, blink(
                      [](LessonEngine& e, bool) {
                          // LoopCount falls while the table goes forward: 6 gives entry 1, PS 110
                          // and 1:64, and 0 gives entry 7, PS 000 and 1:1. A LoopCount above 7
                          // would index before the table.
                          const Ratio& r = kPostscalerRatios[7 - e.state().LoopCount];
                          taps(e, r.taps, Aqua);
                          digits(e, kPsBX, kBitsBY, r.ps, Aqua);
                          ratio(e, r.text);
                      },
                      {}))
        .act(110,
             [](LessonEngine& e) {
                 // Ends the 2000 pace of the ratio frames; the bits, taps and ratio then go back
                 // to 111 and 1:128, which step 120 builds on.
                 e.setInterval(100);
                 taps(e, "10000000", Teal);
                 digits(e, kPsBX, kBitsBY, "111", Teal);
                 ratio(e, "1:128  ");
                 e.setDelay(20);
             })
        .act(112, say(3, 60, "Each time the WDT Times Out, it increments the Postscaler counter."))
        .act(114, box(20))
        .act(116, say(1, 60, "Then when the Postscaler count matches the selected ratio, it will reset the PIC."))
        .act(118, say({{2, "Let's leave the Postscaler at 1:128 and set the counters at a high value to watch the"},
                       {3, "PIC reset when they Time Out."}},
                      80))
        .act(120,
             [&m](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer2", "bk.wav");
                 taps(e, "10000000", Aqua);
                 digits(e, kPsaBX, kBitsBY, "1111", Aqua);
                 // 01111111 is 127, one short of the 10000000 tap, so a single watchdog overflow
                 // brings the count to 128 and the reset.
                 count(e, "01111111", Aqua);
                 m.WdtCount = 245;
                 m.WdtPhase = 0;
                 m.PostscalerAssigned = true;
                 m.WdtOscCountdown = 10;
                 m.WdtRunToOverflow = true;
                 m.WdtRunning = true;
             })
        .act(122,
             [](LessonEngine& e) {
                 e.PasteNewPicture("dogb", 85, 290, Paste::Copy);
                 e.cue();
             })
        .act(123, watchdogBox)
        .act(124, paste("dogb", 85, 290))
        .act(125,
             [](LessonEngine& e) {
                 watchdogBox(e);
                 e.PasteNewPicture("wdttob", 460, 332, Paste::Copy);
                 e.setDelay(10);
             })
        .act(127,
             [](LessonEngine& e) {
                 // The reset clears the postscaler too, so its digits return to zero together with
                 // the colour of its wires.
                 count(e, "00000000", Aqua);
                 paint(e, kWdtDirectWire, Olive);
                 paint(e, kPrescalerOutputWire, Olive);
                 e.DrawTextBox();
                 e.setDelay(20);
                 e.loadIfOn("MediaPlayer2", "tick.wav");
             })
        .act(129, say(1, 50, "The PIC chip has just been reset."))
        .act(131,
             [](LessonEngine& e) {
                 e.PasteNewPicture("wdtto", 460, 332, Paste::Copy);
                 e.setDelay(10);
             })
        .act(133, say(2, 60, "Notice the TO bit in the STATUS register was set to 0, and PD = 1."))
        .act(135,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.setDelay(40);
             })
        .act(137, say(1, 60, "With the Postscaler ratio set at 1:128 you can get a WDT delay of up to 2.3 seconds."))
        .act(139, say({{2, "To prevent the WDT from resetting the chip all the time, you must keep clearing the"},
                       {3, "WDT with a CLRWDT instruction in your code before it Times Out."}},
                      90))
        .act(141,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.setDelay(40);
             })
        .act(143,
             [&m](LessonEngine& e) {
                 e.WriteText(3, 60,
                             "The CLRWDT instruction will also clear the PostScaler if it is assigned to the WDT.");
                 // A count other than zero, so that the clearing in step 147 shows.
                 count(e, "00110011", Aqua);
                 statusBits(e, "11", Teal);
                 // Step 145 uses this field as its tick counter, so it starts from 0 here, with
                 // the model switched off.
                 m.PcCountdown = 0;
                 m.WdtRunning = false;
             })
        // Skip has nothing to cut here: the arrow blinks for its 31 ticks.
        .act(145,
             [&m](LessonEngine& e) {
                 const int ticks = ++m.PcCountdown;
                 // Drawn at ticks 3, 11, 19 and 27 and erased at 7, 15, 23 and 31. The step ends
                 // on 31, so the arrow is gone when the script moves on.
                 if (ticks % 8 == 3) {
                     e.PasteNewPicture("arrow", 249, 320, Paste::Copy);
                 } else if (ticks % 8 == 7) {
                     e.fillRect(249, 320, 269, 337, Black);
                 }
                 if (ticks < 31) {
                     e.stay();
                     return;
                 }
                 e.setDelay(20);
             })
        .act(147,
             [&m](LessonEngine& e) {
                 // Writing in black removes the line only if the text is the same as when it was
                 // drawn, so it is built from the model's current value. CLRWDT then takes that
                 // place.
                 label(e, 210, 370, programCounterText(m.ProgramCounter), Black);
                 label(e, 294, 365, "CLRWDT", Lime);
                 count(e, "00000000", Aqua);
                 watchdogCount(e, "00000000", Aqua);
                 e.cue();
                 e.setDelay(60);
                 m.WdtCount = 0;
                 m.WdtOscCountdown = 10;
             })
        .act(149,
             [](LessonEngine& e) {
                 label(e, 294, 365, "CLRWDT", Black);
                 e.setDelay(40);
             })
        .act(151,
             [](LessonEngine& e) {
                 e.WriteText(20, 50, "The SLEEP instruction does the same thing.");
                 count(e, "00111111", Aqua);
             })
        .act(153,
             [&m](LessonEngine& e) {
                 label(e, 294, 365, "SLEEP", Lime);
                 count(e, "00000000", Aqua);
                 watchdogCount(e, "00000000", Aqua);
                 // SLEEP leaves TO at 1 and PD at 0, while the CLRWDT demonstration showed both at
                 // 1.
                 statusBits(e, "10", Teal);
                 e.cue();
                 e.setDelay(60);
                 m.WdtCount = 0;
                 m.WdtOscCountdown = 10;
             })
        .act(155, say(3, 60, "A WDT reset also forces these RAM locations to certain values."))
        .act(157,
             [&tutor](LessonEngine& e) {
                 // The table stays up through step 158, which waits for the OK handler set here;
                 // step 160 takes the handler off, so a later press no longer runs it, and redraws
                 // the screen.
                 reset::DrawTextForMCLR_WDTNormalReset(tutor, e, 1);
                 // OK closes the table where the lesson waits for it.
                 tutor.StopButton.onPress = [](LessonEngine& pressed) { pressed.advanceFrom(158); };
                 e.setDelay(10);
             })
        .act(158, waitForModel)
        .act(160,
             [&tutor](LessonEngine& e) {
                 tutor.StopButton.onPress = nullptr;
                 tutor.StopButton.x = 650;
                 e.DrawCurrentScreen();
                 e.loadIfOn("MediaPlayer1", "bp.wav");
                 e.setDelay(10);
             })
        .act(162,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 260, 190, Paste::Copy);
                 e.PasteNewPicture("bugal", 240, 160, Paste::Copy);
                 e.DrawTextBox();
                 e.setDelay(10);
                 // Start values for the bug that step 164 moves; the position equals where the
                 // picture was just pasted, so the motion begins without a jump.
                 e.state().LoopCount = 30;
                 e.state().SpriteX = 260;
                 e.state().SpriteY = 190;
             })
        .act(164, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(165, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(166,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "If you don't want to use the WDT, make sure the WDTE fuse is CLEAR when the PIC");
                 e.WriteText(20, 30, "is being programmed.");
                 // Pasting the fuse picture covers SET, which fuse() would not remove in this
                 // direction; CLEAR has to be written after it.
                 e.PasteNewPicture("wdte", 55, 212, Paste::Copy);
                 digits(e, 77, 232, "CLEAR", Aqua);
             })
        .act(168, [](LessonEngine& e) { e.StopAll(); });
    // Steps 36, 73 and 121 last until the model's count or overflow moves the script on.
    for (int step : {36, 73, 121}) {
        s.act(step, waitForModel);
    }
    return s;
}

} // namespace kivohardware
