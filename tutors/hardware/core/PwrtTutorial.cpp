/*
 * Builds the Power-up Timer lesson, in which two clock models run beside the numbered script. The
 * first part draws the reset parts and explains the PWRTE fuse; then power is applied and the
 * meter ramp starts the oscillators and the PWRT count. From there the models lead: the end of the
 * PWRT count moves the script from 64 to 65 and starts the OST, whose end moves it from 65 to 66.
 * Afterwards the power is removed, the external reset circuit is shown and the register table
 * waits for OK.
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
// These must match the sub-steps that wait for the two counts. The models compare SubStep with
// them and move on only from an equal value, so renumbering the script means changing them too.
constexpr int kWaitForPwrt = 64;
constexpr int kWaitForOst = 65;
} // namespace

// The Power-up Timer's 72 ms, on its own oscillator, before the Oscillator Start-up Timer starts.
tutors::Script pwrtTutorial(HardwareTutor& tutor)
{
    // Turns a drawing function that takes just the engine and a tick flag into a step that draws
    // with the tick and then pauses. The inner lambda copies the function pointer, because the
    // parameter is gone by the time the step runs.
    const auto drawn = [](void (*draw)(LessonEngine&, bool)) {
        return [=](LessonEngine& e) {
            draw(e, true);
            e.setDelay(40);
        };
    };
    tutors::Script s(tutors::Script::Counter::SubStep);
    s.beforeEachStep([&tutor](LessonEngine& e) {
         // The OST clock goes first. In the tick where the PWRT fills up and sets OstCounting,
         // this call has already been made, so the OST starts counting in a later tick. Both calls
         // do nothing until the ramp switches the oscillator on at its tick 90.
         timers::oscillatorTick(tutor, e, kWaitForOst);
         timers::pwrtTick(tutor, e, kWaitForPwrt);
     })
        .evenWaits(2, 62)
        .waits({kWaitForOst})
        .oddWaits(67, 69)
        .waits({72})
        .oddWaits(75, 83)
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 60, "This module looks at the Power Up Timer or PWRT."))
        .act(5,
             [](LessonEngine& e) {
                 // DrawPWRT pastes the timer alone, unlike DrawOST and DrawMeter, so the chip and
                 // its clear box are put down here first.
                 e.PasteNewPicture("picrst", 300, 100, Paste::Copy);
                 e.PasteNewPicture("clearbox", 275, 225, Paste::Copy);
                 DrawPWRT(e, true);
                 e.setDelay(40);
             })
        .act(7, say(2, 60, "The PWRT is used to give a 72mS reset delay when the chip is initially powered up."))
        .act(9, say(3, 60, "This timer is available on all oscillator modes - HS, XT, LP and RC."))
        .act(11, box(20))
        .act(13, say({{1, "The PWRT can be enabled or disabled by setting the PWRTE fuse when the chip is"},
                      {2, "being programmed."}},
                     70))
        .act(15,
             [](LessonEngine& e) {
                 e.PasteNewPicture("fuse", 425, 315, Paste::Copy);
                 e.cue();
                 e.setDelay(40);
             })
        .act(17, box(20))
        .act(19, say(1, 60, "The PWRT does not start counting until the POR circuit completes it's reset pulse."))
        .act(21,
             [](LessonEngine& e) {
                 DrawMeter(e, 1, true);
                 e.setDelay(40);
             })
        .act(23, say(2, 50, "Then, after the PWRT has timed out, the OST is activated."))
        .act(25, drawn(DrawOST))
        .act(27, say(3, 50, "The MCLR pin must be connected to the 5 volt rail."))
        .act(29,
             [](LessonEngine& e) {
                 DrawMCLR(e, 1, true);
                 label(e, 59, 149, "MCLR");
                 // DrawMeter with variant 1 does not draw this wire, and the ramp needs it in
                 // olive to show the reset pulse.
                 draw(e, PorWire, Olive);
                 e.setDelay(40);
             })
        .act(31, box(20))
        .act(33, say({{1, "On a normal reset such as this, the TO and PD bits in the STATUS register will be set"},
                      {2, "to 1."}},
                     70))
        .act(35,
             [](LessonEngine& e) {
                 DrawStatusRegister(e, true, true);
                 e.setDelay(40);
             })
        .act(37, box(20))
        .act(39, say(1, 60, "If the PWRT is Disabled then the OST will start counting after the POR times out."))
        .act(41,
             [](LessonEngine& e) {
                 e.cue();
                 e.font(10, Aqua);
                 e.brush(Black);
                 e.write(453, 339, "CLEAR");
                 e.setDelay(40);
             })
        .act(43, say(2, 60, "If the PWRT is Enabled then the OST will start counting after the PWRT times out."))
        .act(45,
             [](LessonEngine& e) {
                 e.cue();
                 e.brush(Black);
                 e.font(10, Black);
                 // Writing CLEAR again in black at the same place and size removes it before SET
                 // is written.
                 e.write(453, 339, "CLEAR");
                 e.font(10, Aqua);
                 e.write(464, 339, "SET");
                 // This sub-tutorial's PWRT wire runs to the timer's output.
                 platform::Raster& bg = e.canvas();
                 // The first stretch, 358 to 409 at height 265, is the same as in PwrtWire. That
                 // wire's seed at 392, 265 therefore lies on this line too, and recolour with
                 // PwrtWire works for both routes.
                 bg.line(358, 265, 409, 265, Olive, 3);
                 bg.line(409, 265, 409, 275, Olive, 3);
                 bg.line(409, 275, 428, 275, Olive, 3);
                 e.setDelay(60);
             })
        .act(47, box(20))
        .act(49, say(1, 50, "The PWRT has it's own on chip oscillator."))
        .act(51, say(2, 50, "Normally this oscillator would increment the PWRT counter by one."))
        .act(53, say(3, 50, "During the tutorial, we will speed the counter up a little."))
        .act(55, box(20))
        .act(57, say(1, 50, "Let's see how this works."))
        .act(59,
             [](LessonEngine& e) {
                 e.WriteText(20, 50, "After power is connected, the voltage will rise and activate the POR circuit.");
                 e.state().LoopCount = 0;
             })
        .act(61,
             [&tutor](LessonEngine& e) {
                 // Turns olive wires red or lime, so the meter and MCLR parts must have been drawn
                 // by now.
                 powerOn(e);
                 timers::showCrystal(e);
                 e.setDelay(5);
                 e.state().LoopCount = 0;
                 // Both counters need -1 to reach 1023 as planned. The dividers and phases are
                 // cleared as well, so a repeated run starts the same way as the first.
                 tutor.TimerCount = -1;
                 tutor.ClockPhase = 0;
                 tutor.TickDivider = 0;
                 tutor.PwrtTickCount = 0;
                 tutor.PwrtClockPhase = 0;
             })
        .act(63, [&tutor](LessonEngine& e) { MovingMeterLine(tutor, e, 2); })
        .act(kWaitForPwrt, [](LessonEngine& e) { e.stay(); }) // until the PWRT reaches 1023
        .act(66, say(1, 50, "The PIC chip is now running."))
        .act(68, say(2, 80, "Notice the STATUS bits TO and PD are both set to 1."))
        .act(70, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "bp.wav"); })
        .act(71,
             [&tutor](LessonEngine& e) {
                 // Stops the oscillator, and with it both models, before the timers are drawn
                 // afresh below.
                 timers::powerOff(tutor, e);
                 e.font(8, Black);
                 // powerOff erases the OST's decimal count; the PWRT's last label, 72mS, is erased
                 // here in the same way, by writing it in black.
                 e.write(463, 290, "72mS");
                 // Besides the timer, this puts the clear box back over the run box and paints the
                 // OSC1 and OST wires olive.
                 DrawOST(e, false);
                 DrawPWRT(e, false);
                 e.PasteNewPicture("bug", 123, 164, Paste::Copy);
                 e.PasteNewPicture("bugal", 103, 134, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 e.DrawTextBox();
                 e.setDelay(10);
                 e.state().LoopCount = 30;
                 // Matches the place where the bug was pasted above, 123, 164.
                 e.state().SpriteX = 123;
                 e.state().SpriteY = 164;
             })
        .act(73, [](LessonEngine& e) { e.MoveTheBug(true); })
        .act(74, say({{1, "Even after all these power up reset delays, the Vdd voltage still must be high enough"},
                      {2, "so that the PIC can operate normally."}},
                     80))
        .act(76, say(3, 60, "So, for a slow rising voltage source, use an external Reset circuit on the MCLR pin."))
        .act(78,
             [](LessonEngine& e) {
                 // powerOff has already blanked the 5 volt picture in this area, and nothing since
                 // has drawn it again.
                 e.PasteNewPicture("extres", 29, 74, Paste::Copy);
                 e.cue();
                 label(e, 59, 149, "MCLR");
                 e.setDelay(40);
             })
        .act(80, box(20))
        .act(82, say(1, 50, "A normal reset also forces these RAM locations to certain values."))
        .act(84,
             [&tutor](LessonEngine& e) {
                 // Pressing the table's OK button adds one to SubStep, from the stay at 85 to the
                 // end at 86.
                 DrawTextForNormalReset(tutor, e);
                 e.setDelay(10);
             })
        .act(85, [](LessonEngine& e) { e.stay(); }); // until OK
    endSubTutorial(tutor, s, 86);
    return s;
}

} // namespace kivohardware
