/*
 * Follows one TMR0 interrupt on a drawn PIC, first at reading pace and then as a fast loop. A hook
 * run ahead of the steps moves the highlighted line of the main loop and, through Tmr0Step, the
 * TMR0 count; a wrap to 0 releases a waiting step or is kept in OverflowPending. The slow steps
 * and the fast phases share helpers for switches, bits, wires and listing lines. Those helpers
 * rely on the colours left by the one before, in the order taken, GIE cleared, flag cleared, GIE
 * set. The OK button breaks the fast loop and leads to the closing steps.
 */
#include "HardwareTutor.h"
#include "InterruptCircuit.h"
#include "InterruptScript.h"
#include "InterruptsCListing.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace irq;
using namespace irq::listing;

namespace {

// The two waits that an overflow can release. A release leads to the next number, so steps 52 and
// 204 have to follow directly on 51 and 203.
constexpr int kFirstOverflowWait = 51;
constexpr int kRepeatOverflowWait = 203;
constexpr int kFastRepeat = 204;
constexpr int kClosing = 205;

// The main loop LOOP / NOP / GOTO LOOP, one place every `LoopPace` ticks; TMR0 counts twice in three places.
void runProgramLoop(LessonEngine& e, InterruptModels& m)
{
    // The first test returns while the loop is off, so LoopPace keeps its value then. With a
    // reload of 6 the loop moves on every sixth call, with a reload of 1 on every call.
    if (!m.ProgramLoopOn || --m.LoopPace > 0) {
        return;
    }
    m.LoopPace = m.LoopPaceReload;
    programCounter(e, 0x10 + m.LoopPlace, Yellow);
    switch (m.LoopPlace) {
    case 16:
        mainLine(e, 0x16, Aqua);
        mainLine(e, 0x18, Teal);
        m.LoopPlace = 17;
        // Only a request: runTmr0 carries it out later in the same call of the hook.
        m.Tmr0Step = true;
        break;
    case 17:
        mainLine(e, 0x16, Teal);
        mainLine(e, 0x17, Aqua);
        m.LoopPlace = 18;
        break;
    default:
        mainLine(e, 0x17, Teal);
        mainLine(e, 0x18, Aqua);
        m.LoopPlace = 16;
        m.Tmr0Step = true;
        break;
    }
}

// An overflow ends the wait for it in the same tick; one that comes before that wait is kept for it, so that it
// neither pushes another step on nor leaves the wait for the next overflow, 256 counts later.
void runTmr0(LessonEngine& e, InterruptModels& m)
{
    if (!m.Tmr0Step) {
        return;
    }
    // The request is used up here, so one place of the loop gives one count at most.
    m.Tmr0Step = false;
    tmr0Plus1(e, m);
    // The two waits are tried in turn, and the overflow is kept only if the script stood at
    // neither of them.
    if (m.Tmr0Value == 0 && !e.advanceFrom(kFirstOverflowWait) && !e.advanceFrom(kRepeatOverflowWait)) {
        m.OverflowPending = true;
    }
}

// OK ends the fast repeat: the lesson goes on to its closing part, past the return point.
tutors::Act okToClosing(HardwareTutor& tutor)
{
    // The handler takes itself off the button first, so the jump is made once for each time it is
    // set. Both step 202 and step 249 set it.
    return [&tutor](LessonEngine& e) {
        tutor.OKButton.onPress = nullptr;
        e.jumpTo(kClosing);
        e.state().ReturnPoint = false;
    };
}

tutors::Act waitForOverflow(InterruptModels& m)
{
    // There are two ways out of this wait. Normally runTmr0 moves the script on at the overflow;
    // if the overflow came earlier, the act finds it in OverflowPending, clears it and jumps by
    // itself.
    return [&m](LessonEngine& e) {
        if (!m.OverflowPending) {
            e.stay();
            return;
        }
        m.OverflowPending = false;
        // Reading the current step lets the same act serve both step 51 and step 203.
        e.jumpTo(e.state().LessonStep + 1);
    };
}

// The main program runs one more instruction: the one before teal, this one aqua, the program counter on.
tutors::Act executes(int address, std::function<void(LessonEngine&)> also = nullptr)
{
    // The address and the extra action are captured by value, because the act runs long after this
    // function has returned.
    return shown([=](LessonEngine& e) {
        // 0x10 is the first instruction of the listing, so there is no line before it to dim.
        if (address > 0x10) {
            mainLine(e, address - 1, Teal);
        }
        mainLine(e, address, Aqua);
        programCounter(e, address, Yellow);
        if (also) {
            also(e);
        }
    });
}

// The interrupt routine runs one instruction: the one before green, this one lime.
void serviceStep(LessonEngine& e, int address)
{
    // The routine starts at 0x100; the line before it does not belong to the routine, so nothing
    // is dimmed there.
    if (address > 0x100) {
        routineLine(e, address - 1, Green);
    }
    routineLine(e, address, Lime);
    programCounter(e, address, Yellow);
}

void interruptTaken(LessonEngine& e)
{
    // The two wires start from different colours: the source wire is still Olive, while the flag
    // wire has been Lime since T0IE and GIE were both on.
    closeSwitch(e, kT0ifSwitch);
    intcon(e, kT0ifX, "1", Aqua);
    latency(e, true);
    tmr0::fill(e, sourceWire(kTmr0Row), Olive, Red);
    tmr0::fill(e, flagWire(kTmr0Row), Lime, Red);
}

// GIE cleared by the chip: the request stays lit up to the open GIE switch, its output goes dark.
void gieCleared(LessonEngine& e)
{
    // Has to follow interruptTaken, since the fills look for the Red that it leaves. The flag wire
    // becomes Lime again, which is the colour flagCleared starts from.
    openSwitch(e, kGieSwitch);
    intcon(e, kGieX, "0", Aqua);
    tmr0::fill(e, flagWire(kTmr0Row), Red, Lime);
    tmr0::fill(e, {464, 246}, Olive, Lime);
    tmr0::fill(e, kGieOutputWire, Red, Olive);
}

void flagCleared(LessonEngine& e)
{
    // Both fills expect Lime, so this comes after gieCleared; with the wires still Red there would
    // be nothing to turn back to Olive.
    openSwitch(e, kT0ifSwitch);
    intcon(e, kT0ifX, "0", Aqua);
    tmr0::fill(e, sourceWire(kTmr0Row), Lime, Olive);
    tmr0::fill(e, flagWire(kTmr0Row), Lime, Olive);
}

void gieSet(LessonEngine& e)
{
    closeSwitch(e, kGieSwitch);
    // The RETFIE line at 0x10A is dimmed here because setting GIE is the last thing that
    // instruction does. Step 190 and phase 18 of the fast repeat both use this.
    routineLine(e, 0x10A, Green);
    intcon(e, kGieX, "1", Aqua);
    tmr0::fill(e, {484, 247}, Olive, Lime);
}

void toggleLed(LessonEngine& e, InterruptModels& m)
{
    e.playIfOn("Zap");
    // The exclusive or flips the state between 1 and 0, so the LED changes once for each pass of
    // the routine.
    m.LedState ^= 1;
    led(e, m.LedState == 1);
}

// One phase of the fast repeat: the whole interrupt, 20 ticks of 200 ms.
void fastRepeat(LessonEngine& e, InterruptModels& m)
{
    // Keeps the script on this step through the phases; the jump in phase 19 replaces it.
    e.stay();
    // The main loop is off during the interrupt and asks for no counts, so TMR0 is moved here
    // instead, once a phase.
    tmr0Plus1(e, m);
    // The phase is read before it is raised, so the first call after an overflow gets 0.
    const int phase = m.RepeatPhase++;
    switch (phase) {
    case 0:
        // Stops the hook's loop first, so that it does not move the highlight while the phases
        // below set the lines themselves.
        m.ProgramLoopOn = false;
        interruptTaken(e);
        e.cue();
        break;
    case 1:
        programCounter(e, 0x17, Yellow);
        mainLine(e, 0x16, Teal);
        mainLine(e, 0x17, Aqua);
        break;
    case 2:
        gieCleared(e);
        break;
    case 3:
        // The return address goes into entry 0 and the pointer moves from 0 to 1. Phase 17
        // reverses exactly this, which leaves the stack ready for the next round.
        stackEntry(e, 0, "0017h ", Lime);
        pointer(e, 0, 1);
        break;
    case 4:
        programCounter(e, 0x4, Yellow);
        mainLine(e, 0x17, Teal);
        break;
    case 5:
        text(e, 290, 205, "GOTO IRQCode", Yellow);
        break;
    case 6:
        programCounter(e, 0x100, Yellow);
        mainLine(e, 0x17, Teal);
        routineLine(e, kIrqLabel, Lime);
        routineLine(e, 0x100, Lime);
        vector(e, Olive, Olive);
        latency(e, false);
        break;
    case 7:
        routineLine(e, kIrqLabel, Green);
        serviceStep(e, 0x101);
        break;
    case 9:
        flagCleared(e);
        serviceStep(e, 0x103);
        break;
    case 11:
        serviceStep(e, 0x105);
        toggleLed(e, m);
        break;
    case 17:
        pointer(e, 1, 0);
        stackEntry(e, 0, "0017h ", White);
        programCounter(e, 0x17, Yellow);
        mainLine(e, 0x17, Aqua);
        break;
    case 18:
        gieSet(e);
        break;
    case 19:
        // Sets up the next round: phases from 0, the loop running again, and the wait at step 203.
        // LoopPlace is not set because the last overflow left it at 17.
        m.RepeatPhase = 0;
        m.ProgramLoopOn = true;
        // From 230 there are 26 counts to the overflow. At two counts in three places that is 13
        // rounds or 39 calls, about 7.8 seconds at 200 ms.
        m.Tmr0Value = 230;
        e.jumpTo(kRepeatOverflowWait);
        break;
    default:
        // The offset of 6 ties the phase to the address: phase 8 gives 0x102, phase 12 gives 0x106
        // and phase 16 gives 0x10A, the RETFIE line.
        serviceStep(e, 0x100 + phase - 6); // phases 8, 10, 12 to 16 step through the routine
        break;
    }
}

} // namespace

// Lesson 14: one TMR0 interrupt followed instruction by instruction: the set-up, the overflow, the latency, GIE
// cleared, the stack (with a side scene of pushes and pops), the vector, the routine and RETFIE; then the whole
// interrupt repeated quickly at each overflow until OK or Stop, and a closing scene with three hints.
tutors::Script interruptsCScript(HardwareTutor& tutor)
{
    InterruptModels& m = tutor.interruptModels;
    tutors::Script s;
    s.beforeEachStep([&m](LessonEngine& e) {
         // The loop has to come first, so that a count it asks for is made in the same call and
         // not one later.
         runProgramLoop(e, m);
         runTmr0(e, m);
     })
        .oddWaits(1, 49)
        .oddWaits(53, 135)
        .oddWaits(137, 201)
        .waits({206, 208, 240, 242, 244, 246})
        .oddWaits(211, 225)
        .act(0,
             [](LessonEngine& e) {
                 box(20)(e);
                 DrawInterruptScreen(e, 2);
             })
        .act(2, say(1, 60, "A few things happen inside the PIC when an Interrupt occurs."))
        .act(4, say(2, 60, "Let's have a look at the TMR0 Interrupt as an example."))
        .act(6, shown([](LessonEngine& e) { DrawInterruptScreen(e, 3); }))
        .act(8, say(3, 60, "The same internal events happen for all Interrupts, except different Flags are used."))
        .act(10, box(20))
        .act(12, say(1, 60, "Before we start, we will set the correct bits to enable the TMR0 Interrupt."))
        .act(14, say(2, 60, "We want TMR0 to increment from an Internal Instruction Cycle Clock."))
        .act(16, say(3, 60, "Therefore, The T0CS bit in OPTION must be cleared to 0."))
        .act(18, executes(0x10, [](LessonEngine& e) { showTmr0(e, 226); }))
        .act(20, executes(0x11,
                          [](LessonEngine& e) {
                              e.fillRect(92, 80, 127, 117, Black);
                              bits(e, kT0csX, kLowerRegisterY, "0", Aqua);
                          }))
        .act(22, executes(0x12, [](LessonEngine& e) { showTmr0(e, 227); }))
        .act(24, box(20))
        .act(26, say(1, 50, "Now, we make sure that the T0IF Flag is clear."))
        .act(28, executes(0x13,
                          [](LessonEngine& e) {
                              openSwitch(e, kT0ifSwitch);
                              intcon(e, kT0ifX, "0", Aqua);
                          }))
        .act(30, say(2, 60, "That's because we do not want the Interrupt to occur as soon as we enable it."))
        .act(32, say(3, 60, "Next we enable the TMR0 Interrupt by setting the T0IE bit."))
        .act(34, executes(0x14,
                          [](LessonEngine& e) {
                              closeSwitch(e, kT0ieSwitch);
                              intcon(e, kT0ieX, "1", Aqua);
                              showTmr0(e, 228);
                          }))
        .act(36, box(20))
        .act(38, say(1, 60, "Now we turn all Interrupts on by setting the GIE bit."))
        .act(40, executes(0x15,
                          [](LessonEngine& e) {
                              closeSwitch(e, kGieSwitch);
                              intcon(e, kGieX, "1", Aqua);
                              // The lit flag wire is more than decoration: interruptTaken later
                              // looks for this Lime to turn it Red.
                              tmr0::fill(e, flagWire(kTmr0Row), Olive, Lime);
                          }))
        .act(42,
             [&m](LessonEngine& e) {
                 e.WriteText(20, 60,
                             "That's all there is to it. The next time TMR0 overflows, an Interrupt will occur.");
                 mainLine(e, 0x15, Teal);
                 mainLine(e, 0x16, Aqua);
                 showTmr0(e, 229);
                 programCounter(e, 0x16, Yellow);
                 m.Tmr0Value = 238;
                 m.LoopPace = 6;
                 m.LoopPaceReload = 6;
                 m.LoopPlace = 17;
             })
        .act(44,
             [&m](LessonEngine& e) {
                 m.ProgramLoopOn = true;
                 e.setDelay(20);
             })
        .act(46, say(3, 60, "You can see TMR0 incrementing while the code is executed."))
        .act(48, box(20))
        .act(50, say(1, 60, "When TMR0 overflows, the T0IF Flag will be set to 1."))
        .act(kFirstOverflowWait, waitForOverflow(m))
        .act(52,
             [&m](LessonEngine& e) {
                 e.WriteText(20, 0, "The TMR0 Interrupt has just occurred.");
                 // With the loop off the hook adds no more counts. Until step 202 starts it again,
                 // TMR0 moves only where a step calls tmr0Plus1.
                 m.ProgramLoopOn = false;
                 interruptTaken(e);
                 e.cue();
                 e.setDelay(50);
             })
        .act(54, say(3, 50, "Let's stop everything and see what happens from here."))
        .act(56, box(20))
        .act(58, say({{1, "First, the PIC completes the current 'NOP' instruction, and while it does this, the"},
                      {2, "Program Counter is incremented and the next instruction is fetched."}},
                     100))
        .act(60, shown([](LessonEngine& e) {
                 // Moves the highlight from 0x16 to 0x17 with fixed addresses, which fits because
                 // the overflow comes at place 16.
                 programCounter(e, 0x17, Yellow);
                 mainLine(e, 0x16, Teal);
                 mainLine(e, 0x17, Aqua);
             }))
        .act(62, say(3, 50, "Now, the PIC prepares to service the Interrupt."))
        .act(64, box(20))
        .act(66, say(1, 60, "To stop any more interrupts from occurring, the GIE bit is automatically cleared."))
        .act(68, shown(gieCleared))
        .act(70, say({{1, "To get the PIC to do something useful after an Interrupt occurs, it must have some"},
                      {2, "special code to execute."}},
                     80))
        .act(72, box(20))
        .act(74, say(1, 60, "This Interrupt code makes a LED connected to PortB Pin RB7 turn on and off."))
        .act(76, shown([](LessonEngine& e) {
                 ledPictures(e);
                 routine(e, Green);
             }))
        .act(78, say(2, 70, "The PIC cannot do a thing with this code unless it knows where it is located in memory."))
        .act(80, say(3, 70, "There is a special ROM address where the PIC goes to start the Interrupt code."))
        .act(82, box(20))
        .act(84, say(1, 60, "This is called an Interrupt Vector and it is at ROM Address 0004h."))
        .act(86, shown([](LessonEngine& e) { vector(e, Yellow, Olive); }))
        .act(88, say({{2, "Before the Program Counter is changed to 0004h, the PIC must remember where it"},
                      {3, "is right now."}},
                     70))
        .act(90, box(20))
        .act(92,
             [&m](LessonEngine& e) {
                 e.WriteText(3, 60, "It takes care of this by saving the Program Counter value.");
                 // Prepares the counted loop of step 94, which uses the same model; the first
                 // change comes after its normal pace of 4.
                 m.BlinkCount = 9;
                 m.TickCounter = 4;
             })
        .act(94, countedLoop(
                     m,
                     [](LessonEngine& e, int, int after) {
                         // Even counts show the lit colours, so a countdown that reaches 0 leaves
                         // both the counter and the line lit.
                         const bool even = after % 2 == 0;
                         programCounter(e, 0x17, even ? Yellow : Olive);
                         mainLine(e, 0x17, even ? Aqua : Teal);
                     },
                     20, 4))
        .act(96, say(2, 60, "The place where this value is saved is called the Stack."))
        .act(98, shown([](LessonEngine& e) {
                 e.fillRect(454, 294, 549, 372, Black);
                 stackTable(e, White);
             }))
        .act(100, say(3, 60, "There are 8 special memory locations used for the Stack."))
        .act(102, box(20))
        .act(104, say(1, 60, "There is also a Stack Pointer to let the PIC know the current Stack location."))
        .act(106, shown([](LessonEngine& e) { pointer(e, -1, 0); }))
        .act(108,
             [&m](LessonEngine& e) {
                 e.WriteText(20, 60, "Each time an address is 'Pushed' onto the stack, the Pointer increments by one.");
                 // Push number and pace for step 110, which raises the one and counts down the
                 // other.
                 m.InstructionCount = 0;
                 m.TickCounter = 10;
             })
        .act(110,
             [&m](LessonEngine& e) {
                 static const char* const kPushed[] = {"0099h", "0000h", "0005h", "01FFh"};
                 static const int kCounter[] = {0x99, 0x0, 0x5, 0x1FF};
                 e.stay();
                 if (--m.TickCounter > 0) {
                     return;
                 }
                 m.TickCounter = 10;
                 const int entry = m.InstructionCount++;
                 // The value goes into the entry the pointer stood at, and the pointer moves one
                 // further. The second push, for example, writes 0000h into entry 1 and moves the
                 // pointer from 1 to 2.
                 pointer(e, entry, entry + 1);
                 stackEntry(e, entry, kPushed[entry], Lime);
                 programCounter(e, kCounter[entry], Yellow);
                 if (entry == 0) {
                     mainLine(e, 0x17, Teal);
                 }
                 e.cue();
                 // The tables hold four values, so the step has to be left at entry 3, before the
                 // index can run past them. The jump replaces the stay() above.
                 if (entry == 3) {
                     e.setDelay(40);
                     e.jumpTo(111);
                 }
             })
        .act(112,
             [&m](LessonEngine& e) {
                 e.WriteText(37, 60, "Each time an address is 'Popped' off the stack, the Pointer decrements by one.");
                 programCounter(e, 0xAA, Yellow);
                 m.InstructionCount = 0;
                 m.TickCounter = 10;
             })
        .act(114,
             [&m](LessonEngine& e) {
                 static const char* const kPopped[] = {"01FFh", "0005h", "0000h", "0099h"};
                 static const int kCounter[] = {0x1FF, 0x5, 0x0, 0x99};
                 e.stay();
                 if (--m.TickCounter > 0) {
                     return;
                 }
                 m.TickCounter = 10;
                 const int pop = m.InstructionCount++;
                 // Popping runs backwards: pop 0 takes 01FFh from entry 3 and moves the pointer
                 // from 4 to 3, and pop 3 takes 0099h from entry 0.
                 const int entry = 3 - pop;
                 pointer(e, entry + 1, entry);
                 stackEntry(e, entry, kPopped[pop], White);
                 programCounter(e, kCounter[pop], Yellow);
                 e.cue();
                 if (pop == 3) {
                     e.setDelay(40);
                     // The pointer is back at 0 and the four entries are cleared by now, which
                     // step 122 needs to push the real return address into entry 0.
                     e.jumpTo(115);
                 }
             })
        .act(116, box(20))
        .act(118, say(1, 60, "The Stack 'Pushing' and 'Popping' is completely automatic."))
        .act(120,
             [](LessonEngine& e) {
                 e.WriteText(20, 60, "The current Program Counter value is now pushed onto the Stack.");
                 // The stack demonstration left other addresses in the counter, so the interrupted
                 // position 0x17 is put back before it is pushed.
                 programCounter(e, 0x17, Yellow);
                 mainLine(e, 0x17, Aqua);
             })
        .act(122, shown([](LessonEngine& e) {
                 stackEntry(e, 0, "0017h ", Lime);
                 pointer(e, 0, 1);
             }))
        .act(124, say(3, 60, "Address value 0004h is placed into the Program Counter."))
        .act(126, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 programCounter(e, 0x4, Yellow);
                 mainLine(e, 0x17, Teal);
             }))
        .act(128, box(20))
        .act(130, say(1, 60, "The instruction at address 0004h is fetched from memory."))
        .act(132, shown([](LessonEngine& e) { text(e, 290, 205, "GOTO IRQCode", Yellow); }))
        .act(134, say(2, 60, "By placing a GOTO instruction here, we can put our Interrupt code anywhere in memory."))
        .act(136,
             [](LessonEngine& e) {
                 e.WriteText(37, 60, "This instruction will now execute and GOTO our Interrupt Code.");
                 // Makes a detour through steps 240 to 247, which explain the latency, and step
                 // 247 comes back to 137. In the detour the even numbers are the waits and the odd
                 // ones act.
                 e.jumpTo(240);
             })
        .act(241, box(20))
        .act(243, say(1, 60, "Notice the Interrupt Latency Period while the PIC prepares for the Interrupt."))
        .act(245, say(2, 50, "This can take around 2 instruction cycles to complete."))
        .act(247,
             [](LessonEngine& e) {
                 e.WriteText(37, 50, "Be aware of this delay. Sometimes it is critical in your applications.");
                 e.jumpTo(137);
             })
        .act(138, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 programCounter(e, 0x100, Yellow);
                 mainLine(e, 0x17, Teal);
                 routineLine(e, kIrqLabel, Lime);
                 vector(e, Olive, Olive);
                 latency(e, false);
             }))
        .act(140, box(20))
        .act(142,
             [](LessonEngine& e) {
                 e.WriteText(3, 60, "This Interrupt routine changes the value of the W and STATUS registers.");
                 // Marks the two lines that toggle the LED, ahead of their turn; step 150 turns
                 // them green again when execution starts.
                 routineLine(e, 0x104, Yellow);
                 routineLine(e, 0x105, Yellow);
             })
        .act(144, say({{2, "We must save these values before the Interrupt code is executed, and then we must"},
                       {3, "restore them after it has completed."}},
                      80))
        .act(146, box(20))
        .act(148, say({{1, "This makes sure that these values stay the same for the main part of our code."},
                       {2, "To preserve these values we temporarily save them using these instructions."}},
                      80))
        .act(150, shown([](LessonEngine& e) {
                 mainLine(e, 0x17, Teal);
                 routineLine(e, 0x100, Lime);
                 routineLine(e, 0x104, Green);
                 routineLine(e, 0x105, Green);
             }))
        .act(152, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 // The label line was lit together with 0x100 and has no address of its own for
                 // serviceStep to dim, so it is dimmed separately.
                 routineLine(e, kIrqLabel, Green);
                 serviceStep(e, 0x101);
             }))
        .act(154, shown([](LessonEngine& e) { serviceStep(e, 0x102); }))
        .act(156,
             [](LessonEngine& e) {
                 e.DrawTextBox();
                 e.WriteText(20, 60, "The T0IF Flag caused the Interrupt, so now we clear it.");
                 // The finished line is dimmed while the text is shown, so step 158 lights 0x103
                 // directly and does not go through serviceStep.
                 routineLine(e, 0x102, Green);
             })
        .act(158, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 flagCleared(e);
                 routineLine(e, 0x103, Lime);
                 programCounter(e, 0x103, Yellow);
             }))
        .act(160,
             [](LessonEngine& e) {
                 e.WriteText(37, 60, "Now the Port Pin is toggled to turn the LED on or off.");
                 routineLine(e, 0x103, Green);
             })
        .act(162, shown([](LessonEngine& e) { serviceStep(e, 0x104); }))
        .act(164, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 serviceStep(e, 0x105);
                 e.playIfOn("Zap");
                 // Drawn on directly, without LedState; step 202 sets that field to 1 to match
                 // before the fast repeat starts toggling.
                 led(e, true);
             }))
        .act(166, box(20))
        .act(168,
             [](LessonEngine& e) {
                 e.WriteText(3, 60, "These instructions restore the original STATUS and W Reg values.");
                 routineLine(e, 0x105, Green);
             })
        .act(170, shown([](LessonEngine& e) { serviceStep(e, 0x106); }))
        .act(172, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 serviceStep(e, 0x107);
             }))
        .act(174, shown([](LessonEngine& e) { serviceStep(e, 0x108); }))
        .act(176, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 serviceStep(e, 0x109);
             }))
        .act(178,
             [](LessonEngine& e) {
                 e.WriteText(20, 60,
                             "Finally, the RETFIE instruction completes the Interrupt by doing the following...");
                 routineLine(e, 0x109, Green);
             })
        .act(180, shown([&m](LessonEngine& e) {
                 tmr0Plus1(e, m);
                 routineLine(e, 0x10A, Lime);
                 programCounter(e, 0x10A, Yellow);
             }))
        .act(182, say(3, 60, "The return address is 'Popped' from the Stack and put into the Program Counter."))
        .act(184, shown([](LessonEngine& e) {
                 // Reverses the push of step 122: pointer from 1 to 0, the entry back to White,
                 // and the saved 0017h into the counter.
                 pointer(e, 1, 0);
                 stackEntry(e, 0, "0017h ", White);
                 programCounter(e, 0x17, Yellow);
             }))
        .act(186, box(20))
        .act(188, say(1, 50, "Then the GIE bit is set back to 1."))
        .act(190, shown(gieSet))
        .act(192,
             [](LessonEngine& e) {
                 e.WriteText(20, 60, "Now the 'NOP' instruction is fetched and normal code execution continues.");
                 // The line is lit only now, after GIE is back on; the fast repeat lights it
                 // together with the pop.
                 mainLine(e, 0x17, Aqua);
             })
        .act(194, say(3, 60, "We can now watch this process run a bit faster."))
        .act(196, box(20))
        .act(198, say(1, 50, "Just for the tutorial, we will add a large value to TMR0 when it overflows."))
        .act(200, say(2, 50, "Here we go..."))
        .act(202,
             [&tutor, &m](LessonEngine& e) {
                 tutor.OKButton.visible = true;
                 tutor.OKButton.enabled = true;
                 tutor.OKButton.onPress = okToClosing(tutor);
                 m.RepeatPhase = 0;
                 // The LED was left on by step 164, so the first toggle of the repeat turns it
                 // off.
                 m.LedState = 1;
                 m.Tmr0Value = 230;
                 m.LoopPlace = 17;
                 // A pace of 1 moves the loop on at every tick, and with the interval below a tick
                 // is 200 ms. Step 205 sets the interval to 100.
                 m.LoopPace = 1;
                 m.LoopPaceReload = 1;
                 m.ProgramLoopOn = true;
                 e.setInterval(200);
             })
        .act(kRepeatOverflowWait, waitForOverflow(m))
        .act(kFastRepeat, [&m](LessonEngine& e) { fastRepeat(e, m); })
        .act(kClosing,
             [&tutor, &m](LessonEngine& e) {
                 // OK may be pressed in any phase of the repeat, so the screen is drawn afresh
                 // instead of undoing single lines and wires.
                 DrawInterruptScreen(e, 3);
                 e.setInterval(100);
                 tutor.OKButton.hide();
                 // Stops the loop and drops a kept overflow, so neither the highlight nor an old
                 // request carries on into the closing scene.
                 m.ProgramLoopOn = false;
                 m.OverflowPending = false;
                 box(20)(e);
                 e.loadIfOn("MediaPlayer1", "bp.wav");
             })
        .act(207,
             [](LessonEngine& e) {
                 e.PasteNewPicture("bug", 100, 205, Paste::Copy);
                 e.PasteNewPicture("bugal", 80, 175, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 e.DrawTextBox();
                 e.state().LoopCount = 30;
                 // The sprite position is the same 100, 205 at which the bug has just been pasted,
                 // so a change to one needs the other.
                 e.state().SpriteX = 100;
                 e.state().SpriteY = 205;
                 e.setDelay(10);
             })
        .act(209, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(210, say(1, 60, "Remember to clear the Flag that caused the Interrupt."))
        .act(212, shown([](LessonEngine& e) {
                 // Shows the flag as cleared in the freshly drawn circuit, to go with the hint
                 // given just before.
                 openSwitch(e, kT0ifSwitch);
                 intcon(e, kT0ifX, "0", Teal);
             }))
        .act(214, say(2, 60, "If you do not do this, the Interrupt will occur again after the RETFIE instruction."))
        .act(216, say(3, 60, "The GIE bit will not be set if you use a RETURN instruction instead of RETFIE."))
        .act(218, box(20))
        .act(220, say(1, 60, "Do not 'Push' or 'Pop' more than 8 addresses into or out of the stack."))
        .act(222, say(2, 60, "If you do without knowing it, your program may crash."))
        .act(224, say(3, 60, "Remember to save any register values if your Interrupt code changes them."))
        .act(226, [](LessonEngine& e) { e.StopAll(); })
        .act(249, [&tutor](LessonEngine& e) {
            // Draws at once what the steps before 198 build up piece by piece: LED, both listings,
            // stack, vector and an enabled TMR0 interrupt, with 0x17 as the current line. It then
            // joins the lesson at the introduction to the fast repeat.
            DrawInterruptScreen(e, 3);
            e.DrawTextBox();
            ledPictures(e);
            routine(e, Green);
            mainProgram(e, Teal);
            mainLine(e, 0x17, Aqua);
            e.fillRect(454, 294, 549, 372, Black);
            stackTable(e, Yellow);
            vector(e, Olive, Olive);
            programCounter(e, 0x17, Yellow);
            closeSwitch(e, kT0ieSwitch);
            intcon(e, kT0ieX, "1", Aqua);
            tutor.OKButton.onPress = okToClosing(tutor);
            // Marks that the lesson was entered at its return point; okToClosing sets this back to
            // false.
            e.state().ReturnPoint = true;
            e.jumpTo(198);
        });
    return s;
}

} // namespace kivohardware
