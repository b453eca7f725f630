#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kivosim {

class DefinedMarks;
class RegisterFile;
class RegisterLabels;

// An instruction as its handler prepared it: the operand fetched, the result and flags worked out, jumps and
// returns done. What the step player then shows and plays.
struct InstructionPlan {
    int kind = 0;
    int operandRow = 1;    // after INDF was replaced by FSR + 1
    bool indirect = false; // the operand came through FSR
    bool toFile = false;   // Destination 'F'
    int resultValue = 0;
    int literalValue = 0;
    int oldOperandValue = 0; // the register's stored value before the instruction (a port's latch)
    bool unimplementedOperand = false;
    std::optional<int> crashAddress; // the handler sent the PC where no code is
    std::string cycleText = "1";
    // The calculator panel: operands and answer (-1 blank), the captions and the destination mark.
    int calcTop = -1;
    int calcBottom = -1;
    int calcAnswer = -1;
    std::string zCaption;
    std::string dcCaption;
    std::string cCaption;
    std::string destinationMark; // ">w" or ">f"
    bool rotateChangedCarry = false;
    bool stackOverflow = false;  // a call or an interrupt entry found the stack full; the run stops with the message
    bool stackUnderflow = false; // a return found the stack empty; the run stops with the message
};

// A result written into its register: what the register kept, and where a write to PCL sent the PC if no code
// is there.
struct StoredResult {
    int value = 0;
    std::optional<int> crashAddress;
};

// What the end of an instruction did to the PC.
struct InstructionEnd {
    bool flagsWritten = false;
    bool skipped = false;
    std::optional<int> crashAddress;
    bool tutorialStopped = false;
};

// Whole instructions run straight through the engine (non-visual running): how many, and why they stopped
// early. With none of the reasons set they stopped at the count asked for, asleep after SLEEP, or before an
// instruction the step player must play itself (a breakpoint, a watchdog reset, an engine that cannot run so).
struct WholeRun {
    std::uint64_t steps = 0;
    std::optional<int> crashAddress; // a jump, return, skip or PCL write reached a vacant word
    bool stackOverflow = false;
    bool stackUnderflow = false;
};

// How a wake-up from SLEEP came about.
enum class WakeSource { None, PortBChange, Rb0, EepromWrite, Watchdog };

// What the step player asks of the instruction engine, phase by phase. The engine owns the results, flags,
// stack, timer 0, watchdog, sleep, interrupts and EEPROM; the player owns the pace and the display.
class AnimationChip {
public:
    virtual ~AnimationChip() = default;

    virtual RegisterFile& registers() = 0;
    virtual DefinedMarks& marks() = 0;                // which registers the panels show in black
    virtual const RegisterLabels& labels() const = 0; // the names and radixes the panels show
    virtual int pc() const = 0;
    virtual bool programLoaded() const = 0;
    virtual bool hasCode(int address) const = 0;
    virtual std::string recordText(int address) const = 0;
    virtual bool breakpointAt(int address) const = 0;

    // Instruction start. A due watchdog reset is taken (and forgotten) here.
    virtual bool takeWatchdogReset() = 0;
    virtual bool inInterruptRoutine() const = 0;
    // The interrupt hooks of an instruction start: GIE cleared, or an interrupt source to enter now (9, 18, 36
    // or 64), or a fresh look for pending interrupts.
    virtual std::optional<int> interruptAtStart() = 0;
    // INTERUPT: push pending, PC := 4 (crashAddress when 0004h is vacant).
    virtual InstructionPlan enterInterrupt(int source) = 0;
    // SetInstructionData, ProcessNewInstruction and the handler's values for the record at the PC.
    virtual InstructionPlan beginInstruction() = 0;

    // Step 72: the result into the file register, with its write mask and side effects.
    virtual StoredResult storeResult(int row, int value) = 0;
    // Effect steps that reach beyond the register file.
    virtual void tmr0Written() = 0;   // prescaler cleared, counting inhibited
    virtual void optionWritten() = 0; // SetPrescale
    virtual bool eecon1Written() = 0; // true: an EEPROM read began
    virtual void finishEepromRead() = 0;
    virtual bool pushReturn() = 0;    // false: the stack was full
    virtual void clearWatchdog() = 0; // CLRWDT and SLEEP
    virtual void enterSleep() = 0;
    virtual bool asleep() const = 0;
    virtual WakeSource processSleep() = 0;                // one tick asleep
    virtual void randomInputs() = 0;                      // floating pins take random levels
    virtual void recordPortWrite(int row, int value) = 0; // the board hand-off of a port write
    // Step 56: flags, timer 0 and latency, PC advance and the skip.
    virtual InstructionEnd endInstruction() = 0;
    // Up to maxSteps whole instructions at an instruction boundary, none of them played. An engine that has
    // no such run leaves every instruction to the step player.
    virtual WholeRun runWhole(std::uint64_t /*maxSteps*/) { return {}; }

    // Run control.
    virtual void initialiseAll() = 0;                 // the register file's power-on values
    virtual void resetControl(int kind) = 0;          // reset values: 1 watchdog, 2 Reset while asleep, 3 Reset
    virtual void startUp(bool keepWatchdogCount) = 0; // per-run state, PC 0, stack emptied, pins, prescaler
    virtual void timer2Tick(bool timersDone) = 0;     // modules, snore, EEPROM write, watchdog (once timers done)
    virtual void setWatchdogPeriod(int ticks) = 0;
    // Running at full speed the chip's slow clock (EEPROM write, watchdog) follows its own cycles, and the 100 ms
    // timer ticks it only while it sleeps; animated, the 100 ms timer ticks it.
    virtual void setSlowClockOnCycles(bool /*on*/) {}
    virtual void runStopped() = 0; // the barking dog and the board's reply state go quiet
};

} // namespace kivosim
