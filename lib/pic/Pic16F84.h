#pragma once

#include "lib/pic/CodeWord.h"
#include "lib/pic/Eeprom.h"
#include "lib/pic/InstructionKind.h"
#include "lib/pic/InterruptState.h"
#include "lib/pic/MemorySizes.h"
#include "lib/pic/PortBChange.h"
#include "lib/pic/ReadyProgram.h"
#include "lib/pic/RegisterFile.h"
#include "lib/pic/ReturnStack.h"
#include "lib/pic/SlowClock.h"
#include "lib/pic/Timer0.h"
#include "lib/pic/Watchdog.h"

#include <array>
#include <cstdint>

namespace kivosim {

struct QuickRunState;

// What the current instruction works with: set by prepare(), read and completed by the later phases.
// The names are those the animation's step scripts use.
struct InstructionContext {
    int pc = 0; // address of the instruction
    InstructionKind kind = InstructionKind::NOP;
    int LiteralValue = 0;   // the record's operand field: literal, file address or target
    int DestBits = 0;       // the record's destination field: d bit or bit mask
    char Destination = 'W'; // 'F' when DestBits is non-zero (always for BCF and BSF)
    int OperandRow = 1;     // register row addressed (FSR + 1 after INDF); 1 without a file operand
    bool IndirectAccess = false;
    bool unimplemented = false; // the addressed register is not on the chip (it reads 0)
    int operandValue = 0;       // what the instruction read (a port's pins)
    int oldOperandValue = 0;    // the register's stored value (a port's latch)
    int ResultValue = 0;
    bool writesResult = false;           // ResultValue goes to W or the file register by Destination
    bool FlagsPending = false;           // Z follows ResultValue at the flags phase
    std::uint8_t CarryResult = 255;      // C to write (0 or 1); 255 = C unchanged
    std::uint8_t DigitCarryResult = 255; // DC to write (0 or 2); 255 = DC unchanged
    bool SkipPending = false;
    bool PcAlreadySet = false; // the instruction set the PC itself (jump, return, write to PCL)
    int nextPc = 0;            // the PC it set
    int cycles = 1;            // 1, or 2 for jumps, returns and writes to PCL (a skip adds its forced NOP)
};

// What a circuit on the pins does with a port write in the middle of run()'s quick loop, so that the loop need not
// stop after each one.
class PortWriteFollower {
public:
    // Right after an instruction wrote a port latch or direction (the pins already follow the latch): true when
    // the circuit took the write in and put nothing new on the chip's pins, so the loop may go on; false to stop
    // after the instruction, as run() does without a follower.
    virtual bool followPortWrite() = 0;

protected:
    ~PortWriteFollower() = default;
};

// The simulated PIC16F84: register file, program memory, return stack, data EEPROM, timer 0, watchdog, sleep
// and interrupts. It shows nothing and asks nothing: every step says why it stopped, and the program running
// the chip decides what to show.
//
// Two ways to run it, over the same code:
//  - step(): one whole instruction (or interrupt entry), no allocation, no virtual call, no view update; it
//    shares the instruction results (compute), the writes and the instruction end with the phases.
//  - the phases, for an animation that shows an instruction piece by piece. Call them in this order:
//      begin()          instruction start: PCL shows the PC, a due interrupt is entered in the instruction's
//                       place (the result is Interrupt and nothing else is to be called), a watchdog reset or
//                       sleep stops here;
//      prepare(ctx)     reads the operand and computes ResultValue, the flags to write, the skip and the jump
//                       target; changes nothing in the chip;
//      control(ctx)     EEPROM unlock progress, stack push or pop, PC of a jump/return (CALL, GOTO, RETURN,
//                       RETLW, RETFIE) and its check;
//      writeResult(ctx) ResultValue to W or the file register (write masks, port pins, prescaler, EEPROM
//                       write start, the computed jump of a PCL write), SLEEP's and CLRWDT's STATUS;
//      writeFlags(ctx)  Z, C and DC into STATUS;
//      finish(ctx)      timer 0, prescaler, edge tests, then the PC moves on (and over a skipped word);
//                       after SLEEP the chip is asleep.
//    Any phase returning other than Ok ends the instruction (a crash or a stack fault: stop the run).
//
// Where the chip and older teaching models differ, this follows the chip: DECFSZ and INCFSZ leave Z alone; PCL
// reads as the address of the next instruction while an instruction executes and a write to PCL jumps to
// PCLATH:result; Z is judged on the whole result (also when STATUS is the destination), and an instruction
// that affects Z, DC or C writes none of the three from its result to STATUS, they follow its logic alone; an interrupt
// found due as an instruction starts lets that instruction complete and is then entered (two cycles, GIE cleared): 3
// cycles from the flag to the vector's first instruction, the same after a one- or two-cycle instruction (one made due
// by an edit while paused is entered at the next start); the watchdog's time-out passes its postscaler asleep as awake,
// and any wake-up clears the watchdog; timer 0 does not count in the writing instruction and the cycle after a write;
// an enabled interrupt wakes the chip from SLEEP whatever GIE holds (with GIE = 1 the instruction after SLEEP runs
// before the vector); port B's change test looks only at input pins; a write to TMR0 clears the prescaler only when
// timer 0 owns it; an EEPROM read completes at once; writes to INDF with FSR pointing at INDF do nothing.
class Pic16F84 {
public:
    enum class Result {
        Ok,
        Interrupt,      // an interrupt was entered in place of an instruction
        Asleep,         // nothing ran: the chip sleeps (call ProcessSleepCommand)
        WatchdogReset,  // nothing ran: a watchdog reset is due (show it, then call reset(1))
        Crash,          // a jump, return, skip or PCL write reached a vacant word: crashAddress()
        StackOverflow,  // a ninth return address found the stack full; nothing was pushed
        StackUnderflow, // a return found the stack empty
    };

    Pic16F84();

    RegisterFile& registers() { return m_regs; }
    const RegisterFile& registers() const { return m_regs; }
    // Program memory, each word decoded once as it is stored. A vacant word holds no code: reaching it is a crash.
    void loadWord(int address, std::uint16_t word);
    void setInstruction(int address, InstructionKind kind, int operand, int bits);
    void clearWord(int address);
    bool hasCode(int address) const
    {
        return address >= 0 && address < kProgramWords && !m_code[static_cast<std::size_t>(address)].vacant();
    }
    // What the EEPROM holds at power-on (-1: a byte not given, which reads FFh).
    void setEepromImage(const std::array<int, kEepromBytes>& image) { m_eeprom.setImage(image); }
    ReturnStack& stack() { return m_stack; }
    const ReturnStack& stack() const { return m_stack; }
    Timer0& timer0() { return m_timer0; }
    const Timer0& timer0() const { return m_timer0; }

    // The data EEPROM as the chip holds it (the EEPROM window's grid).
    std::array<std::uint8_t, kEepromBytes>& eeprom() { return m_eeprom.bytes(); }
    const std::array<std::uint8_t, kEepromBytes>& eeprom() const { return m_eeprom.bytes(); }

    int pc() const { return m_pc; }
    void setPc(int pc) { m_pc = pc; }
    std::uint8_t w() const { return m_regs.value(Row::W); }
    int crashAddress() const { return m_crashAddress; }
    // True when the instruction at the PC is a GOTO to its own address (a program's usual end).
    bool atJumpToSelf() const
    {
        const CodeWord& code = m_code[static_cast<std::size_t>(m_pc)];
        return code.kind == static_cast<std::uint8_t>(InstructionKind::GOTO) && code.operand == m_pc;
    }
    std::uint64_t cycles() const { return m_cycles; }
    // A power-on reset of a program that counts cycles since power-on: the count and the slow clock's ticks start
    // again from 0.
    void restartCycleCount()
    {
        m_cycles = 0;
        m_slowClock.restart(0);
    }
    // Past the last word lies no code: reaching 0400h, by running on or by a jump, return or PCL write, is a
    // crash there (crashAddress() 0400h) instead of going on at 0000h.
    void setEndAtLastWord(bool end)
    {
        m_endAtLastWord = end;
        m_ready.setEndAtLastWord(end);
    }
    // run() also stops after an instruction that wrote a port latch, a direction register or OPTION
    // (registers().portWrites()) or started an EEPROM write, so that a circuit on the pins follows each write.
    void setStopAfterWatchedWrite(bool stop) { m_stopAfterWatchedWrite = stop; }
    // With a follower the quick loop hands it the port latch and direction writes it would stop after, and goes
    // on when the follower took the write in and the chip is still quiet.
    void setPortWriteFollower(PortWriteFollower* follower) { m_portWriteFollower = follower; }

    // Power-on values of the register file, the EEPROM from its image, an empty stack (InitialiseAll).
    void InitialiseAll();
    // The per-run variables at every start of a run (PC 0, unlock, timers, sleep, interrupt marks).
    void SetStartUpVariables();
    // The timing state of a new start: port B references, watchdog count (unless kept).
    void NewStartUp(bool keepWdtCount = false);
    // A reset while running: kind 1 watchdog, 2 Reset button asleep, 3 Reset button. Restarts at 0000h.
    void reset(ResetKind kind);

    Result step();
    // Runs whole instructions, counting in `steps` those that ran (interrupt entries aside), until one stops
    // with other than Ok or Interrupt (returned), `steps` reaches maxSteps, the cycle count reaches untilCycle,
    // the PC stands at a GOTO to itself or (when asked) a watched write was made (Ok). Leaves the chip as calling
    // step() in a loop would, but runs the stretches where only the instructions have work to do in a quick loop
    // (Pic16F84QuickRun.cpp).
    Result run(std::uint64_t& steps, std::uint64_t maxSteps, std::uint64_t untilCycle);

    Result begin();
    void prepare(InstructionContext& ctx) const;
    Result control(InstructionContext& ctx);
    Result writeResult(InstructionContext& ctx);
    void writeFlags(const InstructionContext& ctx);
    Result finish(InstructionContext& ctx);

    // The side effects of an edit from outside the program (Enter Data), the same as an instruction's write:
    // OPTION retunes the prescaler (timer 0 counts at most once as its input switches), a TMR0 write clears
    // timer 0's prescaler and holds the count for two cycles.
    void optionEdited();
    void tmr0Edited() { m_timer0.written(); }

    // Interrupt entry: push the PC, GIE cleared, PC := 4. The source is what the banner names.
    Result INTERUPT(InterruptSource source);
    InterruptSource IrqSource() const { return m_interrupt.source(); }
    // The source that would be entered now, by the chip's priority: EEPROM, timer 0, RB0, port B.
    InterruptSource pendingInterrupt() const;
    bool InInterruptRoutine() const { return m_interrupt.inRoutine(); }

    EepromUnlock EepromUnlockState() const { return m_eeprom.unlock(); }
    int EepromWriteTicks() const { return m_eeprom.writeTicks(); }
    bool eepromWriting() const { return m_eeprom.writing(); }

    // Sleep: woken by any enabled interrupt flag or a watchdog time-out; returns true when the chip woke.
    bool Asleep() const { return m_asleep; }
    bool ProcessSleepCommand();

    // The 100 ms timer's part: the EEPROM write countdown and, with the fuse on and the start-up timers done,
    // the watchdog count. A time-out is taken by the next instruction end or by ProcessSleepCommand.
    void Timer2Tick();
    // The slow clock run on the chip's cycles: the instruction that reaches each kCyclesPerSlowTick-th cycle (from
    // now, and from every start of a run) takes a Timer2Tick at its end, in step(), run() and the phases alike, so
    // EEPROM writes and the watchdog take chip time. The caller ticks only while the chip sleeps: its oscillator
    // stands, the watchdog's runs on.
    void setSlowClockOnCycles(bool on);
    bool slowClockOnCycles() const { return m_slowClock.onCycles(); }
    void setWatchdogEnabled(bool on) { m_watchdog.setEnabled(on); }
    bool watchdogEnabled() const { return m_watchdog.enabled(); }
    void setTimersDone(bool done) { m_watchdog.setTimersDone(done); }
    void setWatchdogPeriod(int ticks) { m_watchdog.setPeriod(ticks); }
    int watchdogPeriod() const { return m_watchdog.period(); }
    int WdtCount() const { return m_watchdog.count(); }
    void setWdtCount(int count) { m_watchdog.setCount(count); }

    // Port B change state: true while RB7..RB4 inputs differ from their reference ("MISMATCH").
    bool portBMismatch() const { return m_portBChange.mismatch(); }

private:
    enum class Write { Stored, Jumped, Crashed };
    // The phases' bodies, inlined into step() so that a whole instruction runs without calls.
    Result stepImpl();
    Result beginImpl();
    void prepareImpl(InstructionContext& ctx) const;
    Result controlImpl(InstructionContext& ctx);
    Result writeResultImpl(InstructionContext& ctx);
    void writeFlagsImpl(const InstructionContext& ctx);
    Result finishImpl(InstructionContext& ctx);
    InterruptSource pendingInterruptImpl() const
    {
        const std::uint8_t intcon = m_regs.value(Row::INTCON);
        if ((intcon & Intcon::EEIE) && (m_regs.value(Row::EECON1) & Eecon1::EEIF)) {
            return InterruptSource::EepromWrite;
        }
        const std::uint8_t due = intcon & (intcon >> 3) & 0x07;
        if (due & Intcon::T0IF) {
            return InterruptSource::Timer0;
        }
        if (due & Intcon::INTF) {
            return InterruptSource::Rb0;
        }
        if (due & Intcon::RBIF) {
            return InterruptSource::PortBChange;
        }
        return InterruptSource::None;
    }
    bool interruptDue() const
    {
        return (m_regs.value(Row::INTCON) & Intcon::GIE) && pendingInterruptImpl() != InterruptSource::None;
    }
    Write writeRegister(int row, std::uint8_t value);
    std::uint8_t resultForRow(int row, int result, bool affectsFlags) const;

    bool jump(int target);
    int fileRow(int address) const;
    int readFile(int row) const;
    bool jumpTo(int target, InstructionContext& ctx);
    Result callTo(int target);
    Result popAndReturn(InstructionKind kind);
    Result endInstruction(InstructionKind kind, int cycles, bool pcSet, bool skip);
    bool validTarget(int& pc) const
    {
        if (pc == kProgramWords && !m_endAtLastWord) {
            pc = 0;
        }
        return pc >= 0 && pc < kProgramWords && !m_code[static_cast<std::size_t>(pc)].vacant();
    }
    Result crashAt(int pc);
    bool pushReturn(std::uint16_t address, bool interrupt);
    void RTCCWDTAdjust(int cycles);

    // The quick loop: while nothing but the instructions themselves has work to do, run() executes the ready
    // program's words with W, STATUS and the PC held in locals, and leaves the rest to the full step.
    bool quiet() const;
    std::uint64_t quietUntil() const;
    void runQuietly(std::uint64_t& steps, std::uint64_t maxSteps, std::uint64_t untilCycle);
    template <InstructionKind kind, QuickOperand place> bool quickFileOp(QuickRunState& s, const QuickOp& op);
    bool quickWritable(int row) const;
    bool quickPortAccess(int row, bool wrote);
    // The slow clock on cycles: the ticks due by now, and the cycle after which the next tick that does more than
    // count (an EEPROM write's end, a watchdog time-out) falls due.
    void takeSlowTicks()
    {
        if (m_slowClock.due(m_cycles)) {
            passSlowTicks();
        }
    }
    void passSlowTicks();
    std::uint64_t slowTickEventAt() const;
    void clearWatchdog();
    void writeSleepStatus(int status);
    void applyFlags(bool zero, int result, int carry, int digit);

    RegisterFile m_regs;
    ProgramCode m_code{};
    ReadyProgram m_ready;
    ReturnStack m_stack;
    Timer0 m_timer0;
    PortBChange m_portBChange;
    Eeprom m_eeprom;
    Watchdog m_watchdog;
    InterruptState m_interrupt;
    SlowClock m_slowClock;

    int m_pc = 0;
    int m_crashAddress = 0;
    std::uint64_t m_cycles = 0;
    bool m_endAtLastWord = false;
    bool m_stopAfterWatchedWrite = false;
    PortWriteFollower* m_portWriteFollower = nullptr;
    bool m_asleep = false;
};

} // namespace kivosim
