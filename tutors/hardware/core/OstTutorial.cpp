/*
 * Builds the sub-tutorial on the Oscillator Start-up Timer as numbered steps, with a hook that
 * runs before each of them to drive the simulated counter. The first part explains and draws the
 * circuit, then the power is switched on and the script holds until the count is done. After that
 * it shows what goes wrong when the voltage rises too slowly. The counter's state lives in the
 * tutor and is set just before the power-up animation, while the loop counter and sprite position
 * sit in the engine's shared state.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "PowerUpTimers.h"
#include "ResetDiagram.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace reset;

namespace {
// The tick hook and the holding step share this number. If they differed, the hook would look for
// another step than the one that holds.
constexpr int kWaitForOst = 52;
}

// The Oscillator Start-up Timer counts 1024 crystal cycles after the Power On Reset before the chip may run.
tutors::Script ostTutorial(HardwareTutor& tutor)
{
    tutors::Script s(tutors::Script::Counter::SubStep);
    // The hook gets the waiting step's number so that it can tell when the script is holding for
    // the count. The wait ranges leave out 52 for the same reason. They change from even to odd
    // after step 61, because from 62 to 74 the acting steps are the even ones.
    s.beforeEachStep([&tutor](LessonEngine& e) { timers::oscillatorTick(tutor, e, kWaitForOst); })
        .evenWaits(2, 50)
        .evenWaits(54, 60)
        .oddWaits(63, 73)
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 60, "This tutorial looks at the Oscillator Start Up Timer, or OST."))
        .act(5, say(2, 60, "The OST is simply a binary counting circuit that is activated after power up."))
        .act(7,
             [](LessonEngine& e) {
                 DrawOST(e, true);
                 e.setDelay(40);
             })
        .act(9, say(3, 50, "The OST will only work in the LP, XT, and HS clock modes."))
        .act(11, box(20))
        .act(13, say(1, 60, "The function of this circuit is to count the oscillator cycles on the OSC1 pin."))
        .act(15,
             [](LessonEngine& e) {
                 timers::showCrystal(e);
                 e.cue();
                 e.setDelay(40);
             })
        .act(17, say(2, 60, "The PIC chip is held in a reset state until the OST counts 1024 of these cycles."))
        .act(19, say(3, 60, "After that, the reset condition is removed and the PIC operates normally."))
        .act(21, box(20))
        .act(23, say({{1, "The reason for this, is to give the external oscillator circuit time to start up and"},
                      {2, "stabilize itself."}},
                     70))
        .act(25, box(20))
        .act(27, say(1, 60, "The OST does not start counting until the POR circuit completes it's reset pulse."))
        .act(29,
             [](LessonEngine& e) {
                 DrawMeter(e, 1, true);
                 e.setDelay(40);
             })
        .act(31, say(2, 50, "Also, the MCLR pin must be connected to the 5 volt rail."))
        .act(33,
             [](LessonEngine& e) {
                 DrawMCLR(e, 1, true);
                 label(e, 59, 149, "MCLR");
                 // Drawn after the MCLR part, in the Olive that marks a wire not yet recoloured.
                 draw(e, PorWire, Olive);
                 e.setDelay(40);
             })
        .act(35, box(20))
        .act(37, say({{1, "On a normal reset such as this, the TO and PD bits in the STATUS register will be set"},
                      {2, "to 1."}},
                     70))
        .act(39,
             [](LessonEngine& e) {
                 DrawStatusRegister(e, true, true);
                 e.setDelay(40);
             })
        .act(41, say(3, 60, "Normally, the OST increments by one, but for the tutorial we'll increment a bit faster."))
        .act(43, box(20))
        .act(45, say(1, 60, "Let's see how this works."))
        .act(47,
             [](LessonEngine& e) {
                 e.WriteText(20, 60, "After power is connected, the voltage will rise and activate the POR circuit.");
                 e.state().LoopCount = 0;
             })
        .act(49,
             [&tutor](LessonEngine& e) {
                 powerOn(e);
                 e.setDelay(5);
                 // LoopCount is shared scratch state, so it is cleared before step 51 animates the
                 // meter; the bug steps later reuse it from 30.
                 e.state().LoopCount = 0;
                 // The count starts one below zero, and phase and divider are cleared with it, so
                 // a repeated run does not carry on from the last one.
                 tutor.TimerCount = -1;
                 tutor.ClockPhase = 0;
                 tutor.TickDivider = 0;
             })
        .act(51, [&tutor](LessonEngine& e) { MovingMeterLine(tutor, e, 0); })
        .act(kWaitForOst, [](LessonEngine& e) { e.stay(); }) // until the OST reaches 1023
        .act(53, say(1, 50, "The PIC chip is now running."))
        .act(55, say(2, 80, "Notice the STATUS bits TO and PD are both set to 1."))
        .act(57,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.setDelay(20);
                 // Loaded one acting step ahead, so step 59 can play it straight away.
                 e.loadIfOn("MediaPlayer1", "bp.wav");
             })
        .act(59,
             [&tutor](LessonEngine& e) {
                 // The supply and the OST are shown off before the bug appears, so the pictures go
                 // over the powered-down diagram.
                 timers::powerOff(tutor, e);
                 DrawOST(e, false);
                 e.PasteNewPicture("bug", 500, 200, Paste::Copy);
                 e.PasteNewPicture("bugal", 480, 170, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 e.DrawTextBox();
                 e.setDelay(10);
                 e.state().LoopCount = 30;
                 // The sprite position repeats the (500, 200) where "bug" was just pasted, so
                 // MoveTheBug starts from the picture on the screen. Change both together.
                 e.state().SpriteX = 500;
                 e.state().SpriteY = 200;
             })
        .act(61, [](LessonEngine& e) { e.MoveTheBug(true); })
        .act(62, say(1, 60, "The Vdd voltage must be high enough for correct operation before the OST times out,"))
        .act(64, say(2, 60, "so, for a slow rising voltage source, use an external Reset circuit on the MCLR pin."))
        .act(66,
             [](LessonEngine& e) {
                 e.PasteNewPicture("extres", 29, 74, Paste::Copy);
                 e.cue();
                 // The label comes after the picture, at the same spot as in step 33, so the paste
                 // cannot cover it.
                 label(e, 59, 149, "MCLR");
                 e.setDelay(40);
             })
        .act(68, say(3, 60, "This keeps the PIC in a reset state longer to allow the power to stabilise."))
        .act(70, box(20))
        .act(72, say(1, 50, "A normal reset also forces these RAM locations to certain values."))
        .act(74,
             [&tutor](LessonEngine& e) {
                 DrawTextForNormalReset(tutor, e);
                 e.setDelay(10);
             })
        .act(75, [](LessonEngine& e) { e.stay(); }); // until OK
    // Step 75 holds until OK, and the shared ending carries on from 76.
    endSubTutorial(tutor, s, 76);
    return s;
}

} // namespace kivohardware
