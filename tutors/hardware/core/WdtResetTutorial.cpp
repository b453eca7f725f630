/*
 * Builds the script of a lesson in which a simulated watchdog times out first on a running chip
 * and then on a sleeping one. The script counts in SubStep, and watchdogModel is hooked in ahead
 * of its steps, so counting and drawing go on while the narration plays. Two steps hold the script
 * until IncrementWDT reaches a time-out and raises SubStep itself. The tutor object carries the
 * state both sides share: WdtRunning switches the model on and off, and ChipAsleep decides what a
 * time-out shows.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "ResetDiagram.h"

#include "tutors/engine/core/LessonKit.h"
#include "tutors/engine/core/TutorNumbers.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace reset;

namespace {

// The acts of these two steps just call stay(). The time-out in IncrementWDT adds one to SubStep,
// taking 41 to 42 and 66 to 67, so the scenes that answer it must keep the numbers directly after.
constexpr int kWaitForTimeOutRunning = 41;
constexpr int kWaitForTimeOutAsleep = 66;

void programCounter(LessonEngine& e, int value, platform::Rgb colour)
{
    text(e, 420, 220, "Program Counter =  " + tutors::DecToHex(std::to_string(value)) + "h   ", colour);
}

// One watchdog count; at the time-out it resets the running chip, or wakes the sleeping one.
void IncrementWDT(HardwareTutor& tutor, LessonEngine& e)
{
    // ClockPhase flips on every count, and the two branches pass Red and Olive in opposite order,
    // so that one fill undoes the other.
    const int phase = tutor.ClockPhase;
    tutor.ClockPhase = 1 - tutor.ClockPhase;
    if (phase == 1) {
        e.PasteNewPicture("dogc", 135, 171, Paste::Copy);
        e.canvas().floodFillSurface(150, 229, Red, Olive);
    } else {
        e.PasteNewPicture("dogd", 135, 171, Paste::Copy);
        e.canvas().floodFillSurface(150, 229, Olive, Red);
    }
    // Steps of 7 shorten the run: after 36 counts from zero the value is 252, and the 37th makes
    // 259, which becomes 0. The remainder is dropped instead of carried over, because exactly zero
    // marks the time-out below.
    tutor.TimerCount += 7;
    if (tutor.TimerCount > 255) {
        tutor.TimerCount = 0;
    }
    e.font(10, Aqua);
    e.brush(Black);
    e.write(120, 238, tutors::DecToBinary(std::to_string(tutor.TimerCount), 8));
    // As 7 has just been added, zero here comes from the wrap and not from a scene that cleared
    // the count. The digits are written before this test so that a time-out shows 00000000.
    if (tutor.TimerCount != 0) {
        return;
    }
    // The pair is TO, then PD. Both cases show TO = 0; PD is 1 for the running chip and 0 for the
    // sleeping one.
    statusBits(e, tutor.ChipAsleep ? "00" : "01", Aqua);
    recolour(e, WatchdogWire, Olive, Aqua);
    e.PasteNewPicture(tutor.ChipAsleep ? "runbox" : "resetbox", 275, 225, Paste::Copy);
    e.loadIfOn("MediaPlayer2", "bk.wav");
    // The time-out moves the script on only where it waits for one.
    int& subStep = e.state().SubStep;
    if (subStep == kWaitForTimeOutRunning || subStep == kWaitForTimeOutAsleep) {
        ++subStep;
    }
}

void watchdogModel(HardwareTutor& tutor, LessonEngine& e)
{
    if (!tutor.WdtRunning) {
        return;
    }
    // One watchdog count takes six calls, so a time-out counted from zero takes 37 x 6 = 222
    // calls.
    if (++tutor.TickDivider == 6) {
        IncrementWDT(tutor, e);
        tutor.TickDivider = 0;
    }
    // Tested after the divider's return to 0, so this holds at 2, 4 and 0: three program counter
    // steps to one watchdog count. A sleeping chip keeps its address while the watchdog goes on
    // counting.
    if (tutor.TickDivider % 2 == 0 && !tutor.ChipAsleep) {
        ++tutor.PcValue;
        programCounter(e, tutor.PcValue, Yellow);
    }
}

tutors::Act bark(const char* picture, bool tick)
{
    // Captured by value, because the act runs after bark has returned. The picture's name is held
    // as a pointer, so it must be a literal or live as long as the script.
    return [=](LessonEngine& e) {
        e.PasteNewPicture(picture, 135, 171, Paste::Copy);
        if (tick) {
            e.cue();
        }
    };
}

} // namespace

// The watchdog times out and resets the running chip again and again; during SLEEP its time-out wakes the chip.
tutors::Script wdtResetTutorial(HardwareTutor& tutor)
{
    const auto fuseWord = [](const char* word, int x) {
        return [=](LessonEngine& e) {
            e.font(10, Aqua);
            e.brush(Black);
            e.write(x, 220, word);
        };
    };
    // Acts below hold tutor by reference, so it must outlive the returned script. Because the
    // steps are numbered by SubStep, a time-out or a button press can steer the script by writing
    // that field.
    tutors::Script s(tutors::Script::Counter::SubStep);
    // The holds at 41 and 66 can end only because this hook still runs there. It costs nothing in
    // scenes without a watchdog, as it returns at once while WdtRunning is false.
    s.beforeEachStep([&tutor](LessonEngine& e) { watchdogModel(tutor, e); })
        .evenWaits(2, 38)
        .evenWaits(46, 52)
        .waits({54})
        .evenWaits(56, 58)
        .evenWaits(62, 64)
        .oddWaits(71, 81)
        .waits({83, 85, 87})
        .evenWaits(90, 94)
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 50, "This module explains the Watch Dog Timer Reset."))
        .act(5, say(2, 50, "If the WDT is enabled, it can generate a Reset when it Times Out."))
        .act(7,
             [](LessonEngine& e) {
                 DrawWDT(e, false, false);
                 e.PasteNewPicture("doge", 135, 171, Paste::Copy);
                 e.cue();
                 e.setDelay(40);
             })
        .act(9, box(20))
        .act(11, say({{1, "To enable the WDT to generate the reset, we can set the WDTE fuse when the chip is"},
                      {2, "being programmed."}},
                     70))
        .act(13,
             [fuseWord](LessonEngine& e) {
                 e.PasteNewPicture("wdte", 10, 200, Paste::Copy);
                 e.cue();
                 fuseWord("CLEAR", 32)(e);
                 e.setDelay(40);
             })
        .act(15,
             [fuseWord](LessonEngine& e) {
                 // SET starts at x 43 and CLEAR started at 32, so the new word alone would leave
                 // the beginning of the old one; the fuse picture is pasted again first.
                 e.PasteNewPicture("wdte", 10, 200, Paste::Copy);
                 DrawWDT(e, true, true);
                 fuseWord("SET", 43)(e);
                 e.setDelay(40);
             })
        .act(17, box(20))
        .act(19, say(1, 50, "When the chip is running, the WDT will begin to increment."))
        .act(21,
             [](LessonEngine& e) {
                 e.WriteText(20, 60, "When the WDT times out, ie. the counter = 0, a reset condition is generated.");
                 e.font(10, Aqua);
                 e.brush(Black);
                 e.write(120, 238, "00000000");
             })
        .act(23, box(20))
        .act(25, say({{1, "On a WDT reset such as this, the TO bit in the STATUS register will be set to 0,"},
                      {2, "and the PD bit will be set to 1."}},
                     70))
        .act(27,
             [](LessonEngine& e) {
                 DrawStatusRegister(e, true, true);
                 e.setDelay(40);
             })
        .act(29, say(3, 50, "For this tutorial we will speed up the WDT counting."))
        .act(31, box(20))
        .act(33, say(1, 50, "The MCLR pin must be connected to the 5 volt rail."))
        .act(35,
             [](LessonEngine& e) {
                 DrawMCLR(e, 1, false);
                 DrawMeter(e, 1, true);
                 label(e, 59, 149, "MCLR");
                 draw(e, PorWire, Olive);
                 e.setDelay(40);
             })
        .act(37, say(2, 50, "Let's turn the power on and have a look."))
        .act(39,
             [&tutor](LessonEngine& e) {
                 powerOn(e);
                 // Clearing both the count and the divider gives the first time-out its full
                 // length. The button just gets its caption and place here; step 53 makes it
                 // visible.
                 tutor.TimerCount = 0;
                 e.state().LoopCount = 0;
                 tutor.ClockPhase = 0;
                 tutor.TickDivider = 0;
                 tutor.PcValue = 0;
                 tutor.StopButton.caption = "Move On";
                 tutor.StopButton.x = 524;
                 tutor.StopButton.y = 340;
             })
        .act(40, [&tutor](LessonEngine& e) { MovingMeterLine(tutor, e, 3); })
        .act(kWaitForTimeOutRunning, [](LessonEngine& e) { e.stay(); })
        .act(42,
             [&tutor](LessonEngine& e) {
                 bark("dogb", true)(e);
                 tutor.PcValue = -1; // the program counter's next step shows 0000h
             })
        .act(43, bark("dogf", false))
        .act(44, bark("dogb", false))
        .act(45,
             [](LessonEngine& e) {
                 bark("dogf", false)(e);
                 e.setDelay(10);
             })
        .act(47,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer2", "tick.wav");
                 e.PasteNewPicture("runbox", 275, 225, Paste::Copy);
                 // Back to Olive, since the next time-out recolours this wire from Olive to Aqua
                 // again.
                 recolour(e, WatchdogWire, Aqua, Olive);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(49, say(1, 40, "The WDT has just reset the chip."))
        .act(51, say(2, 40, "Notice the TO bit = 0, the PD bit = 1, and the PC was reset to 0000h."))
        .act(53,
             [&tutor](LessonEngine& e) {
                 e.WriteText(37, 40, "Also, the WDT continues incrementing.");
                 // Closes a loop: the scenes from 42 to 53 play again after the next time-out
                 // caught at 41, until Move On sets SubStep to 54 and the script goes on to 55.
                 e.state().SubStep = kWaitForTimeOutRunning;
                 // Move On leaves the running watchdog for the next scene.
                 tutor.StopButton.visible = true;
                 // The button remains on later rounds, so a press can come in the middle of a
                 // scene; setting SubStep directly leaves the loop from any of its steps.
                 tutor.StopButton.onPress = [](LessonEngine& pressed) { pressed.state().SubStep = 54; };
             })
        .act(55, box(20))
        .act(57,
             [&tutor](LessonEngine& e) {
                 tutor.WdtRunning = false;
                 // With the old handler in place, a press from here on would throw the script back
                 // to 54.
                 tutor.StopButton.onPress = nullptr;
                 DrawWDT(e, false, true);
                 // Copied after the redraw and before the RAM text of step 59, so that step 61 can
                 // bring the plain diagram back.
                 tutor.SavedScreen = e.canvas().copy(0, 0, 398, 384);
                 e.WriteText(3, 60, "A WDT reset also forces some RAM locations to certain values.");
             })
        .act(59,
             [&tutor](LessonEngine& e) {
                 DrawTextForMCLR_WDTNormalReset(tutor, e, 1);
                 e.setDelay(20);
             })
        .act(60, [](LessonEngine& e) { e.stay(); }) // until OK
        .act(61,
             [&tutor](LessonEngine& e) {
                 tutor.StopButton.hide();
                 // The saved copy covers just the upper left 398 by 384 pixels. Everything else
                 // stays black after this fill, which is why the narration box is drawn anew.
                 e.canvas().fill(Black);
                 e.canvas().draw(tutor.SavedScreen, 0, 0, platform::CopyMode::Copy);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(63, say(1, 50, "A WDT reset can also wake the processor from sleep."))
        .act(65,
             [&tutor](LessonEngine& e) {
                 e.PasteNewPicture("zzz", 360, 60, Paste::Or);
                 e.PasteNewPicture("clearbox", 275, 225, Paste::Copy);
                 e.playIfOn("MediaPlayer3");
                 tutor.TimerCount = 0;
                 e.state().LoopCount = 0;
                 tutor.ClockPhase = 0;
                 tutor.TickDivider = 0;
                 // The address stands still at 55, shown as 37h, because the model does not step
                 // the program counter while ChipAsleep is set.
                 tutor.PcValue = 55;
                 statusBits(e, "10", Teal); // asleep: TO = 1, PD = 0
                 programCounter(e, tutor.PcValue, Olive);
                 // Step 57 switched the model off; without this the hold at step 66 would get no
                 // time-out.
                 tutor.WdtRunning = true;
                 tutor.ChipAsleep = true;
             })
        .act(kWaitForTimeOutAsleep, [](LessonEngine& e) { e.stay(); })
        .act(67, bark("dogb", true))
        .act(68, bark("dogf", false))
        .act(69, bark("dogb", false))
        .act(70,
             [](LessonEngine& e) {
                 bark("dogf", false)(e);
                 e.setDelay(10);
             })
        .act(72,
             [&tutor](LessonEngine& e) {
                 // Stopping the model keeps the picture still for the narration. ChipAsleep is
                 // cleared here so that the program counter moves again once step 82 restarts the
                 // model.
                 tutor.WdtRunning = false;
                 tutor.ChipAsleep = false;
                 e.loadIfOn("MediaPlayer2", "tick.wav");
                 statusBits(e, "00", Aqua);
                 e.font(10, Aqua);
                 e.write(120, 238, "00000000");
                 e.fillRect(349, 55, 410, 114, Black);
                 e.font(14, Fuchsia);
                 e.write(264, 60, "WDT Reset");
                 recolour(e, WatchdogWire, Aqua, Olive);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(74, say(1, 40, "The WDT has just awakened the chip."))
        .act(76, say(2, 50, "In this case the TO and the PD bit were both set to 0."))
        .act(78, say(3, 60, "The PC is incremented to the next address and code execution continues from there."))
        .act(80,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 // Shows 56, or 38h, without storing it. PcValue stays 55, so the model's first
                 // step after the restart in step 82 shows 38h too, and no address is skipped.
                 programCounter(e, tutor.PcValue + 1, Yellow);
                 e.setDelay(30);
             })
        .act(82,
             [&tutor](LessonEngine& e) {
                 tutor.WdtRunning = true;
                 e.setDelay(100);
             })
        .act(84,
             [&tutor](LessonEngine& e) {
                 // Stopped before the power-off picture is drawn, or the next count would paint
                 // the dog and its digits over it.
                 tutor.WdtRunning = false;
                 e.PasteNewPicture("clearbox", 275, 225, Paste::Copy);
                 e.PasteNewPicture("meter", 117, 290, Paste::Copy);
                 recolour(e, MclrWire, Red, Olive);
                 recolour(e, ResetInputWire, Red, Olive);
                 recolour(e, VddWire, Red, Olive);
                 recolour(e, VssWire, Lime, Olive);
                 e.canvas().floodFillSurface(150, 229, Red, Olive);
                 recolour(e, WatchdogWire, Aqua, Olive);
                 removeBattery(e);
                 e.fillRect(28, 54, 69, 119, Black);
                 e.fillRect(562, 104, 626, 159, Black);
                 e.fillRect(410, 211, 617, 259, Black);
                 statusBits(e, "00", Teal);
                 e.font(10, Teal);
                 e.write(120, 238, "00000000");
                 e.loadIfOn("MediaPlayer1", "bp.wav");
                 e.setDelay(40);
             })
        .act(86,
             [](LessonEngine& e) {
                 e.PasteNewPicture("bug", 450, 200, Paste::Copy);
                 e.PasteNewPicture("bugal", 430, 170, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 e.DrawTextBox();
                 e.setDelay(10);
                 // The sprite position repeats the place where the bug was just pasted, 450 by
                 // 200, so that MoveTheBug at step 88 starts from the picture on the screen.
                 // Change them together.
                 e.state().LoopCount = 30;
                 e.state().SpriteX = 450;
                 e.state().SpriteY = 200;
             })
        .act(88, [](LessonEngine& e) { e.MoveTheBug(true); })
        .act(89, say(1, 50, "If the WDT is enabled it will continually reset the chip."))
        .act(91, say(2, 50, "Make sure it is disabled if you do not need it."))
        .act(93, say(3, 60, "If it is enabled, then make sure it gets cleared during program execution."));
    // The closing steps are numbered from 95, directly after the last wait at 94.
    endSubTutorial(tutor, s, 95);
    return s;
}

} // namespace kivohardware
