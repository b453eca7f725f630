#pragma once

#include "bench/core/CircuitSolver.h"
#include "bench/core/Netlist.h"
#include "bench/core/PortMirror.h"
#include "lib/listfile/ProgramMemory.h"
#include "lib/pic/Pic16F84.h"

#include <cstdint>
#include <optional>

namespace kivobench {

// The suite's PIC16F84 core with its port pins wired to the breadboard. After every instruction that changed a
// port latch, a direction or OPTION (or when the board itself changed) the circuit is solved, and the levels at
// the processor's input pins are read back into the chip's pin registers.
class BenchEngine : private kivosim::PortWriteFollower {
public:
    enum class Step {
        Ran,     // an instruction (or an interrupt entry) ran
        Asleep,  // the chip sleeps: call wait() until it wakes
        Stopped, // a fault was shown; the run must stop
    };

    BenchEngine();
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    kivosim::Pic16F84& chip() { return m_chip; }
    const kivosim::Pic16F84& chip() const { return m_chip; }
    kivosim::ProgramMemory& program() { return m_program; }
    const kivosim::ProgramMemory& program() const { return m_program; }
    // Call after changing the program: the chip runs only what was handed on here.
    void programChanged();
    Breadboard& board() { return m_board; }
    CircuitSolver& solver() { return m_solver; }
    Netlist& netlist() { return m_netlist; }

    // The power-on reset of a run start; the EEPROM takes the List File's start values when asked.
    void powerOn(bool initialiseEeprom, bool watchdogEnabled);
    // One instruction with its circuit step; during a run the logic analyser sweeps too (not in a single step).
    Step step(bool sweepAnalyser = false);
    // Instructions with their circuit steps until the cycle count reaches untilCycle (Ran; also, when asked, at a
    // GOTO to its own address), the chip sleeps or a fault stops the run; the same as step() in a loop. Between the
    // events that matter (a port, direction or OPTION write with the processor on the board that the solver does
    // not give back from memory, a part model's timer running out) the core runs its quick batches.
    Step run(std::uint64_t untilCycle, bool sweepAnalyser = false, bool endAtJumpToSelf = false);
    // One turn of the sleep wait (a tick of the core's timer, through which the part models' timers run on); true
    // when the chip woke, or when a part's fault stops the run at the next step.
    bool wait();
    // The run start places the maze game's dog and bone at a random layout.
    void SetMazeDogAndBone();
    // Send on the terminal window: only while a program runs, the terminal's part is on the board and nothing is
    // being sent. A transmit line held by another driver gives false after its message: the run must stop.
    bool sendOnTerminal(const std::string& text);
    // Whether the chip can still wake: an EEPROM write or the watchdog is running.
    bool canWake() const { return m_chip.eepromWriting() || m_chip.watchdogEnabled(); }
    // Instructions run since the power-on (interrupt entries aside).
    std::uint64_t instructions() const { return m_instructions; }
    // A part's fault during the sleep wait: the next step stops the run.
    bool stopPending() const { return m_stopPending; }
    // A part on the board changed (a key, a push button): solves the board now and feeds the input pins; a
    // fault is shown and gives false.
    bool solveNow();
    // Solves the board; a fault is shown and gives false.
    bool CircuitAnalysis();
    // "Initialise Circuit": every processor pin an input, the netlist built and checked, the board solved once.
    // A fault is shown and gives false.
    bool initialiseCircuit();

    // The programmer board's port mirroring: while its part is on the board, port, direction and RBPU changes
    // go to the board instead of the simulated pins, and the pins the board returns come in through boardPins.
    void setPortInterface(PortMirror* link) { m_portInterface = link; }
    void boardPins(std::uint8_t portAPins, std::uint8_t portBPins);
    // A run stopped: the display module's blink and the wait for the board's reply end with it.
    void runStopped();

    // A watch cell's value: a register by its 8-bit address (bank 1 from 80h), or the pins (256, 257).
    int cellValue(int cell) const;

private:
    struct PortRegisters {
        std::uint8_t porta, portb, trisa, trisb, option;
        bool operator==(const PortRegisters&) const = default;
    };
    PortRegisters portRegisters() const;
    // What the part models' timers hold between two solves (the chip's instructions change neither): whether the
    // square wave generator's gate lets it count, and the cycles every model can count down at once before one
    // has something to do.
    struct PartTimers {
        bool generatorRuns;
        std::uint64_t quietCycles;
    };
    // In the core's batches: a port write whose settle the solver remembers is followed at once (the remembered
    // outcome), and the batch goes on unless the input pins change; any other write ends the batch, and the run
    // follows it as after every batch.
    bool followPortWrite() override;
    // What a stop of the core means for the run; empty when it goes on.
    std::optional<Step> takeResult(kivosim::Pic16F84::Result result);
    // After instructions of that many cycles: the part models' count-downs, the port mirroring and the circuit
    // step when a port register or a part changed; false after a fault's message.
    bool followInstructions(std::uint64_t cycles, const PartTimers& timers, const PortRegisters& before,
                            std::uint8_t pinsA, std::uint8_t pinsB);
    // The circuit step after instructions when a port register or a part changed: the board solved and the input
    // pins read; false after a fault's message.
    bool followPorts(const PortRegisters& before, bool circuitChanged);
    // run() steps word by word while the analyser samples every cycle or the board mirrors every write.
    bool stepsOneByOne(bool sweepAnalyser) const;
    // The square wave generator, the converter, the serial EEPROM, the stepper, the maze or the serial link.
    bool hasTimedParts() const;
    PartTimers partTimers();
    bool generatorRuns();
    std::uint64_t quietPartCycles(bool generatorRuns);
    void passQuietCycles(std::uint64_t cycles, bool generatorRuns);
    void copyPortsToBoard();
    void copyPortsToBoard(const PortRegisters& now);
    void readInputPins();
    // The chip's pins take the levels the solver put on the board's.
    void takeInputPins();
    // The board solved for the ports copied to it, then the direction-write flag cleared and the input pins read,
    // as one solver step; false after a fault's message.
    bool solveAndReadInputs();
    // True for a stable solve; a fault is shown (with its sound) and gives false.
    bool solved(SolverCode code);
    bool stopWith(const std::string& text);
    bool mirroring() const { return m_portInterface && m_portInterface->present(); }
    void mirrorPorts(const PortRegisters& before);
    // The part models' count-downs and the square wave for that many instruction cycles; false after a fault's
    // message.
    bool runPartCycles(std::uint64_t cycles, const PartTimers& timers, bool& circuitChanged);
    void sweepLogicAnalyser(std::uint64_t cycles);
    TComponentData& slotPart(int slot) { return m_board.circuit.component(slot); }

    kivosim::Pic16F84 m_chip;
    kivosim::ProgramMemory m_program;
    Breadboard m_board;
    CircuitSolver m_solver{m_board};
    Netlist m_netlist{m_board, m_solver};
    PortMirror* m_portInterface = nullptr;
    bool m_stopPending = false; // a part's fault during the sleep wait
    std::uint64_t m_instructions = 0;
    bool m_pinsToRead = true;      // the board was solved outside an instruction's end: read the input pins at the next
    PortRegisters m_followed{};    // in a run: the port registers the board last followed
    bool m_inputsFollowed = false; // a followed write changed the input pins: the chip takes them after its batch
    bool m_followedInBatch = false; // the solver followed a write in this batch: only the chip ran since
};

} // namespace kivobench
