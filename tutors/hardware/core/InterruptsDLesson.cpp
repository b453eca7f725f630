/*
 * Builds the step script of a lesson in which an RB0 interrupt wakes a sleeping PIC, with the
 * helpers that draw each stage of it. The guided pass in steps 0 to 198 and the fast repeat share
 * these helpers, so a stage looks alike in both. Two steps hold for the button, while the wake-up
 * and the fast repeat each stay on one step and count ticks in InterruptModels. The helpers
 * recolour wires from the colour an earlier stage left, so they have to run in the order of the
 * story.
 */
#include "HardwareTutor.h"
#include "InterruptCircuit.h"
#include "InterruptScript.h"
#include "InterruptsCListing.h"
#include "InterruptsDListing.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace irq;
using namespace irq::wakeListing;

namespace {

// The hold steps are numbered in HardwareTutor: index 0 is used in the guided pass and index 1 in
// the fast repeat. If those numbers change, the script must still have no other wait or action on
// them.
constexpr int kFirstButtonWait = HardwareTutor::kInterruptButtonWaits[0];
constexpr int kRepeatStart = 200;
// Step kRepeatStart arms the button and zeroes the phase. This step then plays the whole
// interrupt, one phase a tick, and jumps back there.
constexpr int kFastRepeat = 202;

// An odd count gives Aqua and an even one, 0 included, gives Teal, so a count that moves by one
// each time makes the item blink.
unsigned oddAqua(int count)
{
    return count % 2 ? Aqua : Teal;
}

// The processor asleep: the Zs, INTCON with GIE and INTF... as the program left it, the program counter olive.
void asleep(LessonEngine& e)
{
    e.PasteNewPicture("zzz", 92, 55, Paste::Or);
    // One write starting at the GIE position sets all eight digits: GIE and INTE are 1 and the
    // other six, INTF among them, are 0. In that state the next RB0 edge can wake the chip.
    intcon(e, kGieX, "10010000", Teal);
    mainLine(e, 0x14, Teal);
    programCounter(e, 0x14, Olive);
    e.playIfOn("MediaPlayer3");
}

// The button's release: INTF set, and the whole path from the RB0 control block red.
void interruptOccurs(LessonEngine& e)
{
    // The helpers here that move a switch do so before they recolour wires, so that the colours
    // follow from the new switch position.
    closeSwitch(e, kWakeIntfSwitch);
    intcon(e, kIntfX, "1", Aqua);
    latency(e, true);
    tmr0::fill(e, kGieOutputWire, Lime, Red);
    tmr0::fill(e, kWakeSourceWire, Olive, Red);
}

// Shared by the last tick of wakeUp and by phase 1 of fastRepeat; both have erased the Zs before
// they call it. The sleep output goes from Red to Olive here because backToSleep later replaces
// Olive with Lime. If this stage were skipped, that fill would start from the wrong colour.
void wokenUp(LessonEngine& e)
{
    openSwitch(e, kSleepSwitch);
    tmr0::fill(e, kSleepOutputWire, Red, Olive);
    tmr0::fill(e, kSleepInputLead, Olive, Red);
    // Both bits keep the value 1. Writing them again only changes the Teal left by asleep to Aqua.
    intcon(e, kGieX, "1", Aqua);
    intcon(e, kInteX, "1", Aqua);
}

// With the GIE switch open, the picture shows that no further interrupt gets through while this
// one is served. It stays open until gieSet closes it for RETFIE.
void gieCleared(LessonEngine& e)
{
    openSwitch(e, kGieSwitch);
    intcon(e, kGieX, "0", Aqua);
    tmr0::fill(e, kWakeBusWire, Red, Lime);
    tmr0::fill(e, {464, 246}, Olive, Lime);
    tmr0::fill(e, {495, 246}, Red, Olive);
}

// The stored address is 0015h, that of the GOTO which was fetched but not executed, so RETFIE
// comes back to it. The arrow moves to entry 1, and popped has to name 1 as its starting point
// because pointer erases the arrow where it is told to.
void pushed(LessonEngine& e)
{
    listing::stackEntry(e, 0, "0015h ", Lime);
    listing::pointer(e, 0, 1);
}

// This must come before gieSet in both passes. On the PIC, a flag still set when RETFIE restores
// GIE would start the same interrupt again at once.
void flagCleared(LessonEngine& e)
{
    openSwitch(e, kWakeIntfSwitch);
    routineLine(e, 0x4, Lime);
    intcon(e, kIntfX, "0", Aqua);
    tmr0::fill(e, {228, 246}, Lime, Olive);
    tmr0::fill(e, kWakeIntfOutputLead, Olive, Lime);
}

// Reverses pushed. The arrow returns to entry 0, but the value stays in the table in White,
// because a pop moves the pointer and does not wipe the entry. The push of the next pass writes
// the same 0015h over it.
void popped(LessonEngine& e)
{
    listing::pointer(e, 1, 0);
    listing::stackEntry(e, 0, "0015h ", White);
    poppedProgramCounter(e);
}

void gieSet(LessonEngine& e)
{
    closeSwitch(e, kGieSwitch);
    routineLine(e, 0x7, Green);
    intcon(e, kGieX, "1", Aqua);
    tmr0::fill(e, {484, 247}, Olive, Lime);
}

// The GOTO at 0x15 is dimmed and SLEEP at 0x13 is lit, since that is where the jump lands.
void backToSleep(LessonEngine& e)
{
    closeSwitch(e, kSleepSwitch);
    mainLine(e, 0x13, Aqua);
    programCounter(e, 0x13, Yellow);
    mainLine(e, 0x15, Teal);
    tmr0::fill(e, kSleepOutputWire, Olive, Lime);
}

// The PIC fetches the instruction after SLEEP before it stops, so the counter rests at 0x14 and
// the NOP there is the first thing executed on waking. In each use asleep comes next and dims this
// line and the counter.
void nopAfterSleep(LessonEngine& e)
{
    mainLine(e, 0x14, Aqua);
    mainLine(e, 0x13, Teal);
    programCounter(e, 0x14, Yellow);
}

void toggleLed(LessonEngine& e, InterruptModels& m)
{
    // Flips between 0 and 1, so the state must hold no other value. Step 198 leaves it at 1: the
    // first fast pass after it turns the LED off, the second turns it on again.
    m.LedState ^= 1;
    led(e, m.LedState == 1);
}

// The Zs go largest first while the chip wakes, 66 ticks; Skip does not shorten it.
void wakeUp(LessonEngine& e, InterruptModels& m)
{
    // Repeats this step on the next tick. The jump in case 65 comes after this call and so decides
    // where the lesson goes.
    e.stay();
    // The count is the tick number from 0. Step 94 has to zero WakeCounter first: a count that
    // starts past 65 would fall into default on each tick, and the step would never be left.
    const int count = m.WakeCounter++;
    switch (count) {
    // The gaps between the erased Zs shrink, 29, 20 and then 15 ticks, and the chip counts as
    // awake one tick after the last Z has gone.
    case 0:
        e.fillRect(120, 53, 137, 71, Black);
        break;
    case 29:
        e.fillRect(104, 67, 119, 80, Black);
        break;
    case 49:
        e.fillRect(92, 79, 108, 93, Black);
        break;
    case 64:
        e.fillRect(87, 95, 104, 107, Black);
        break;
    case 65:
        wokenUp(e);
        e.cue();
        e.setDelay(40);
        e.jumpTo(e.state().LessonStep + 1);
        break;
    default:
        break;
    }
}

// One phase of the fast repeat, 200 ms a tick: the whole wake-up and interrupt, then back to sleep.
void fastRepeat(LessonEngine& e, InterruptModels& m)
{
    e.stay();
    // Step 200 zeroes RepeatPhase before each pass. This is needed because the value is 33 once
    // the jump back has been made, and no case would match from then on.
    const int phase = m.RepeatPhase++;
    switch (phase) {
    case 0:
        e.DrawTextBox();
        e.WriteText(3, 0, "An Interrupt has just occurred.");
        interruptOccurs(e);
        e.cue();
        break;
    case 1:
        // One rectangle covers the four that wakeUp erases one at a time: x from 87 to 137 and y
        // from 53 to 107.
        e.fillRect(87, 53, 137, 107, Black);
        wokenUp(e);
        break;
    // From here to phase 17 the phases follow steps 100 to 190 of the guided pass without their
    // explanations. A highlight changed there needs the same change here to keep the two passes
    // alike.
    case 2:
        mainLine(e, 0x14, Aqua);
        programCounter(e, 0x14, Yellow);
        break;
    case 3:
        mainLine(e, 0x14, Teal);
        mainLine(e, 0x15, Aqua);
        programCounter(e, 0x15, Yellow);
        break;
    case 4:
        gieCleared(e);
        break;
    case 5:
        pushed(e);
        break;
    case 6:
        programCounter(e, 0x4, Yellow);
        mainLine(e, 0x15, Teal);
        break;
    case 7:
        // The counter stays at 0x4, because the routine starts at the vector itself and no GOTO
        // has to be shown in between. The latency caption goes as soon as the first instruction is
        // there.
        routineLabel(e, Lime);
        latency(e, false);
        break;
    case 8:
        flagCleared(e);
        break;
    case 9:
        routineLabel(e, Green);
        routineLine(e, 0x4, Green);
        break;
    case 10:
        programCounter(e, 0x5, Yellow);
        routineLine(e, 0x5, Lime);
        break;
    case 11:
        e.playIfOn("Zap");
        programCounter(e, 0x6, Yellow);
        routineLine(e, 0x5, Green);
        routineLine(e, 0x6, Lime);
        // The LED changes together with the line at 0x6, as at step 164, but it is toggled here so
        // that each press shows a difference.
        toggleLed(e, m);
        break;
    case 12:
        routineLine(e, 0x6, Green);
        break;
    case 13:
        programCounter(e, 0x7, Yellow);
        routineLine(e, 0x7, Lime);
        break;
    // Joins steps 174 and 182 in one tick, so here the GOTO lights up before gieSet and not after
    // it.
    case 14:
        popped(e);
        mainLine(e, 0x15, Aqua);
        break;
    case 15:
        gieSet(e);
        break;
    case 16:
        backToSleep(e);
        break;
    case 17:
        nopAfterSleep(e);
        break;
    case 18:
        asleep(e);
        break;
    // Phases 19 to 31 match no case, so the sleeping picture is held for 13 ticks, 2.6 seconds at
    // 200 ms, before the button is armed again.
    case 32:
        e.jumpTo(kRepeatStart);
        break;
    default:
        break;
    }
}

} // namespace

// Lesson 15: an RB0 interrupt wakes the sleeping chip: the set-up, SLEEP, the button, the wake-up, the
// instruction after SLEEP, the interrupt at the vector itself, RETFIE and sleep again; then the whole of it again,
// faster, at each press of the button until OK or Stop, and a closing scene with two hints.
tutors::Script interruptsDScript(HardwareTutor& tutor)
{
    // The lambdas below run after this function has returned. What they capture by reference is
    // tutor and its member interruptModels, not a local object, so tutor has to outlive the
    // returned script.
    InterruptModels& m = tutor.interruptModels;
    // It does nothing but stay, so the script cannot leave a hold step by itself. The button has
    // to move the lesson on.
    const auto waitForButton = [](LessonEngine& e) { e.stay(); };
    tutors::Script s;
    // Up to step 199 the even steps act and the odd ones wait. The ranges leave out 61 to 66,
    // which step 60 jumps over, and 83, which lies between arming the button and the interrupt.
    // From 203 the pattern turns round: the actions are on odd steps, apart from 208, and the
    // waits on the even steps listed.
    s.oddWaits(1, 59)
        .oddWaits(67, 81)
        .oddWaits(85, 199)
        .waits({204, 206, 210, 212})
        .act(0, box(20))
        .act(2, say(1, 60, "In this module we see how an Interrupt wakes the PIC from SLEEP."))
        .act(4, say(2, 50, "We will use the RB0 INT Interrupt as an example."))
        .act(6, shown(DrawSleepInterruptScreen))
        .act(8, say(3, 60, "We want this Interrupt to occur when a Rising Edge is detected on pin RB0."))
        .act(10, shown([](LessonEngine& e) { e.PasteNewPicture("tmrlh", 143, 277, Paste::Or); }))
        .act(12, box(20))
        .act(14, say(1, 60, "A Rising Edge means the INTEDG bit in OPTION must be 1."))
        .act(16,
             sayThenLoop(2, 60, "It is already set that way, so we do not have to change anything.", 10, kBlinkPace))
        .act(18, blinkLoop(
                     [](LessonEngine& e, int before, int) { bits(e, kIntedgX, kLowerRegisterY, "1", oddAqua(before)); },
                     40))
        .act(20, say(3, 60, "Here is the code to set up the Interrupt."))
        .act(22, shown([](LessonEngine& e) {
                 mainProgram(e, Teal);
                 programCounter(e, 0x10, Olive);
             }))
        .act(24, box(20))
        .act(26, say(1, 60, "The INTF Flag must be cleared before this Interrupt is enabled."))
        .act(28, shown([](LessonEngine& e) {
                 // Shown before INTE is enabled at step 32, because a flag left over from earlier
                 // would otherwise raise an interrupt straight away.
                 openSwitch(e, kWakeIntfSwitch);
                 intcon(e, kIntfX, "0", Aqua);
                 mainLine(e, 0x10, Aqua);
                 programCounter(e, 0x10, Yellow);
             }))
        .act(30, say(2, 60, "Now we can enable the Interrupt by setting the INTE bit."))
        .act(32, shown([](LessonEngine& e) {
                 closeSwitch(e, kWakeInteSwitch);
                 intcon(e, kInteX, "1", Aqua);
                 mainLine(e, 0x11, Aqua);
                 mainLine(e, 0x10, Teal);
                 programCounter(e, 0x11, Yellow);
             }))
        .act(34, say(3, 60, "Then we enable all Interrupts by setting the GIE bit."))
        .act(36, shown([](LessonEngine& e) {
                 closeSwitch(e, kGieSwitch);
                 intcon(e, kGieX, "1", Aqua);
                 mainLine(e, 0x12, Aqua);
                 mainLine(e, 0x11, Teal);
                 programCounter(e, 0x12, Yellow);
                 // Leaves the wire Lime, which is the colour interruptOccurs later replaces with
                 // Red.
                 tmr0::fill(e, kGieOutputWire, Olive, Lime);
             }))
        .act(38, box(20))
        .act(40, say(1, 60, "There is nothing more to do now, so we can put the PIC to Sleep."))
        .act(42, shown([](LessonEngine& e) {
                 closeSwitch(e, kSleepSwitch);
                 mainLine(e, 0x13, Aqua);
                 mainLine(e, 0x12, Teal);
                 programCounter(e, 0x13, Yellow);
                 tmr0::fill(e, kSleepOutputWire, Olive, Lime);
             }))
        .act(44, say({{2, "After a SLEEP instruction has executed, the Program Counter is incremented and the"},
                      {3, "next instruction is fetched from memory."}},
                     80))
        .act(46, shown(nopAfterSleep))
        .act(48, box(20))
        .act(50, say(1, 50, "The processor now powers itself down."))
        .act(52,
             [](LessonEngine& e) {
                 asleep(e);
                 e.setDelay(40);
             })
        .act(54, sayThenLoop(2, 50, "Notice the SLEEP Control is activated.", 10, kBlinkPace))
        .act(56, blinkLoop([](LessonEngine& e, int before,
                              int) { e.Arrow(465, 162, before % 2 ? Show::Erase : Show::Draw, Direction::Down); },
                           40))
        .act(58, say(3, 60, "Here is a button connected to RB0 so you can trigger the interrupt."))
        .act(60,
             [](LessonEngine& e) {
                 rb0Button(e);
                 e.cue();
                 e.setDelay(40);
                 e.jumpTo(67);
             })
        .act(68, box(20))
        .act(70, say(1, 60, "The Interrupt will occur when the button is released."))
        .act(72, say(2, 60, "This is the Interrupt code that will be executed."))
        .act(74, shown([](LessonEngine& e) { routine(e, Green); }))
        .act(76, say(3, 60, "Here is the Stack and Stack Pointer."))
        .act(78, shown([](LessonEngine& e) {
                 // The -1 says that no arrow is on screen yet; later moves name the entry they
                 // leave.
                 listing::pointer(e, -1, 0);
                 // Blackened before the table is drawn. In the other order it would wipe rows such
                 // as entry 7, which is written at 455, 365.
                 e.fillRect(454, 294, 549, 384, Black);
                 listing::stackTable(e, White);
             }))
        .act(80, box(20))
        .act(82,
             [&tutor](LessonEngine& e) {
                 e.WriteText(3, 40, "The button is now active.");
                 // This script arms the button here and again at step 200, and takes it away only
                 // at step 203.
                 tutor.InterruptButtonArmed = true;
             })
        .act(kFirstButtonWait, waitForButton)
        .act(84,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.WriteText(3, 0, "The RB0 INT Interrupt has just occurred.");
                 interruptOccurs(e);
                 e.cue();
                 e.setDelay(50);
             })
        .act(86, say(2, 60, "Let's have a look at how it is processed."))
        .act(88, sayThenLoop(3, 60, "First off, you can see that the INTF Flag has been set to 1.", 8, kBlinkPace))
        .act(90,
             blinkLoop([](LessonEngine& e, int, int after) { intcon(e, kIntfX, "1", after % 2 ? Teal : Aqua); }, 40))
        .act(92, box(20))
        .act(94,
             [&m](LessonEngine& e) {
                 e.WriteText(3, 60, "Now the PIC wakes up, after 1024 oscillator cycles in XT, LP or HS mode.");
                 m.WakeCounter = 0;
             })
        .act(96, [&m](LessonEngine& e) { wakeUp(e, m); })
        .act(98, say(2, 60, "Now that it is awake, the 'NOP' instruction is executed."))
        .act(100, shown([](LessonEngine& e) {
                 mainLine(e, 0x14, Aqua);
                 programCounter(e, 0x14, Yellow);
             }))
        .act(102, say(3, 60, "Then the Program Counter is incremented and the 'GOTO' instruction is fetched."))
        .act(104, shown([](LessonEngine& e) {
                 mainLine(e, 0x14, Teal);
                 mainLine(e, 0x15, Aqua);
                 programCounter(e, 0x15, Yellow);
             }))
        .act(106, box(20))
        .act(108, say(1, 50, "Normally this instruction would be executed."))
        .act(110, sayThenLoop(2, 50, "It won't this time because the GIE bit is set.", 8, kBlinkPace))
        .act(112, blinkLoop([](LessonEngine& e, int before, int) { intcon(e, kGieX, "1", oddAqua(before)); }, 40))
        .act(114, say(3, 60, "The PIC will start to service the Interrupt instead."))
        .act(116, box(20))
        .act(118, say(1, 60, "To stop any more interrupts from occurring, the GIE bit is automatically cleared."))
        .act(120, shown(gieCleared))
        .act(122, say(2, 60, "The current Program Counter Value is now Pushed onto the Stack."))
        .act(124, shown(pushed))
        .act(126, say(3, 60, "Address value 0004h is placed into the Program Counter."))
        .act(128, shown([](LessonEngine& e) {
                 programCounter(e, 0x4, Yellow);
                 mainLine(e, 0x15, Teal);
             }))
        .act(130, box(20))
        .act(132, say(1, 60, "The instruction at address 0004h is fetched from memory."))
        .act(134, shown([](LessonEngine& e) {
                 routineLabel(e, Lime);
                 latency(e, false);
             }))
        .act(136, say(2, 60, "We have not put a 'GOTO' instruction at ROM address 0004h."))
        .act(138, say(3, 60, "The Interrupt code will execute directly from this address."))
        .act(140, box(20))
        .act(142, say(1, 60, "You can see that we do not save any registers in this code."))
        .act(144,
             sayThenLoop(2, 60, "The Interrupt code corrupts the values in the STATUS and W Register.", 8, kBlinkPace))
        .act(146, blinkLoop(
                      [](LessonEngine& e, int, int after) {
                          // On an even count both lines are Green, the colour in which step 74
                          // drew the routine.
                          routineLine(e, 0x5, after % 2 ? Lime : Green);
                          routineLine(e, 0x6, after % 2 ? Lime : Green);
                      },
                      40))
        .act(148, sayThenLoop(3, 50, "It does not matter, because the main section of code does not use them.", 8,
                              kBlinkPace))
        .act(150, blinkLoop(
                      [](LessonEngine& e, int, int after) {
                          // These are SLEEP, NOP and GOTO, the loop around the interrupt. None of
                          // them reads W or STATUS, which is why the routine can do without saving
                          // them.
                          for (int address : {0x13, 0x14, 0x15}) {
                              mainLine(e, address, oddAqua(after));
                          }
                      },
                      40))
        .act(152, box(20))
        .act(154, say(1, 50, "In this case no harm will be done."))
        .act(156, say(2, 60, "Now the Interrupt code clears the Flag that caused the Interrupt."))
        .act(158, shown(flagCleared))
        .act(160,
             [](LessonEngine& e) {
                 e.WriteText(37, 60, "The Port Pin is toggled to turn the LED on or OFF.");
                 routineLabel(e, Green);
                 routineLine(e, 0x4, Green);
             })
        .act(162, shown([](LessonEngine& e) {
                 programCounter(e, 0x5, Yellow);
                 routineLine(e, 0x5, Lime);
             }))
        .act(164, shown([&m](LessonEngine& e) {
                 programCounter(e, 0x6, Yellow);
                 routineLine(e, 0x5, Green);
                 routineLine(e, 0x6, Lime);
                 // Set outright and not toggled, so the guided pass lights the LED whatever state
                 // an earlier run left behind.
                 m.LedState = 1;
                 led(e, true);
             }))
        .act(166, box(20))
        .act(168,
             [](LessonEngine& e) {
                 e.WriteText(3, 60,
                             "Finally, the RETFIE instruction completes the Interrupt by doing the following...");
                 routineLine(e, 0x6, Green);
             })
        .act(170, shown([](LessonEngine& e) {
                 programCounter(e, 0x7, Yellow);
                 routineLine(e, 0x7, Lime);
             }))
        .act(172, say(2, 60, "The return address is 'Popped' from the Stack and put into the Program Counter."))
        .act(174, shown(popped))
        .act(176, say(3, 50, "Then the GIE bit is set back to 1."))
        .act(178, shown(gieSet))
        .act(180, box(20))
        .act(182,
             [](LessonEngine& e) {
                 e.WriteText(3, 60, "Now the 'GOTO' instruction is fetched and normal code execution continues.");
                 mainLine(e, 0x15, Aqua);
             })
        .act(184, say(2, 60, "The program now jumps back to the SLEEP instruction."))
        .act(186, shown(backToSleep))
        .act(188, say(3, 50, "This puts the PIC back to sleep."))
        .act(190, shown(nopAfterSleep))
        .act(192,
             [](LessonEngine& e) {
                 asleep(e);
                 e.setDelay(40);
             })
        .act(194, box(20))
        .act(196, say(1, 60, "Notice that the LED is still active even though the PIC is asleep."))
        .act(198,
             [&m](LessonEngine& e) {
                 e.WriteText(20, 30, "If you like, you can now watch the RB0/INT Interrupt process a bit faster.");
                 m.LedState = 1;
                 e.state().ReturnPoint = true;
                 // A phase of fastRepeat lasts one tick, so this sets the pace of the repeat. Step
                 // 203 sets 100 for the closing scene.
                 e.setInterval(200);
             })
        .act(kRepeatStart,
             [&tutor, &m](LessonEngine& e) {
                 e.DrawTextBox();
                 tutor.OKButton.visible = true;
                 tutor.OKButton.enabled = true;
                 // The handler removes itself, so it acts once, and each pass through step 200
                 // installs it again. After the removal it uses only its parameter, not its
                 // capture.
                 tutor.OKButton.onPress = [&tutor](LessonEngine& pressed) {
                     tutor.OKButton.onPress = nullptr;
                     pressed.StopAll();
                 };
                 e.WriteText(3, 50, "The Interrupt Button is now active.");
                 tutor.InterruptButtonArmed = true;
                 m.RepeatPhase = 0;
             })
        .act(HardwareTutor::kInterruptButtonWaits[1], waitForButton)
        .act(kFastRepeat, [&m](LessonEngine& e) { fastRepeat(e, m); })
        .act(203,
             [&tutor](LessonEngine& e) {
                 // The closing part takes no button press.
                 tutor.InterruptButtonArmed = false;
                 // Playing on does not lead here, since fastRepeat only stays or jumps back to
                 // step 200. The repeat can therefore be left at a moment when the button is still
                 // down, and that press is dropped.
                 tutor.InterruptButtonDown = false;
                 tutor.OKButton.hide();
                 e.setInterval(100);
                 // The whole circuit is drawn afresh, so the button has to be put on top of it
                 // afterwards.
                 DrawSleepInterruptScreen(e);
                 rb0Button(e);
                 e.loadIfOn("MediaPlayer1", "bp.wav");
                 e.setDelay(10);
             })
        .act(205,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 268, 120, Paste::Copy);
                 e.PasteNewPicture("bugal", 248, 90, Paste::Copy);
                 e.DrawTextBox();
                 e.state().LoopCount = 30;
                 // The same position at which the bug was pasted above; the two must be changed
                 // together so that the movement at step 207 starts from the picture.
                 e.state().SpriteX = 268;
                 e.state().SpriteY = 120;
                 e.setDelay(10);
             })
        .act(207, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(208, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(209, say({{1, "If you use a switch like this, make sure you debounce it or multiple Interrupts may"},
                       {2, "occur."}},
                      70))
        .act(211, say(3, 50, "The instruction following the SLEEP instruction is always executed on wake up."))
        .act(213, [](LessonEngine& e) { e.StopAll(); })
        .act(215, [](LessonEngine& e) {
            // Rebuilds in one step the picture that the guided pass builds up by the time the chip
            // sleeps, so that the repeat can start without it. The circuit is drawn first because
            // the button, switches, listing and stack are placed over it.
            DrawSleepInterruptScreen(e);
            rb0Button(e);
            e.PasteNewPicture("tmrlh", 143, 277, Paste::Or);
            e.PasteNewPicture("zzz", 92, 55, Paste::Or);
            closeSwitch(e, kWakeInteSwitch);
            closeSwitch(e, kGieSwitch);
            closeSwitch(e, kSleepSwitch);
            openSwitch(e, kWakeIntfSwitch);
            mainProgram(e, Teal);
            programCounter(e, 0x14, Olive);
            routine(e, Green);
            e.fillRect(454, 294, 549, 384, Black);
            listing::stackTable(e, White);
            intcon(e, kInteX, "1", Teal);
            intcon(e, kGieX, "1", Teal);
            intcon(e, kIntfX, "0", Teal);
            // As at step 36, this follows the closing of the GIE switch and gives interruptOccurs
            // the Lime wire it expects.
            tmr0::fill(e, kGieOutputWire, Olive, Lime);
            e.state().ReturnPoint = true;
            // Enters at the arming step and not at kFastRepeat, so that the OK button, the armed
            // button and the zeroed phase are in place for the first press.
            e.jumpTo(kRepeatStart);
        });
    return s;
}

} // namespace kivohardware
