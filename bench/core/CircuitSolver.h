#pragma once

#include "bench/core/Breadboard.h"
#include "bench/core/Levels.h"
#include "bench/core/SolveMemo.h"

namespace kivobench {

struct PartBehaviour;

// What the LED and logic state passes leave in word 0 of an LED (the logic state indicator: word 0 the low
// lamp, word 1 the high lamp), for the board's drawing.
enum LedMode : int { kLedOff = 0, kLedLit = 1, kLedOverload = 2 };
// A single seven-segment display keeps one such mode per segment in its words 0 to 7 (a to g, dp).

// Settles the nodes of the breadboard: runs the part models pass after pass until none changes an output,
// and feeds the processor's input pins. The rule "only the first switch on a node is looked at" is the
// breadboard's own and is kept. The solves of a set-up board are remembered (SolveMemo), so a port that toggles
// between the same values settles the board once per distinct state.
class CircuitSolver {
public:
    explicit CircuitSolver(Breadboard& board) : m_board(board) {}

    // The netlist set-up starts: the nodes and slots change, and nothing solved so far holds.
    void forgetSolves() { m_memo.forget(); }
    // The set-up is done: from now on the board's solves are remembered.
    void rememberSolves() { m_memo.learn(m_board); }
    std::uint64_t solvesRecalled() const { return m_memo.recalled(); }

    SolverCode AnalyzeCircuit();
    // What follows a port write: AnalyzeCircuit and, when the board is stable, the direction-write flag cleared
    // and SetPICInputLatchData (whose result lands in inputsChanged). Nothing can change a part between the two,
    // so a remembered settle gives back the input pins too.
    SolverCode settleAndReadInputs(bool& inputsChanged);
    // The same when the solver remembers the settle (then stable), or the board has no wires to settle: whether
    // the input pins changed; none, with the board as it was, when the board must be solved. partsAsLeft: nothing
    // but the solver ran since its last solve, so the parts are as it left them.
    std::optional<bool> recallSettleAndReadInputs(bool partsAsLeft = false);
    // The level of a node as a part asking from (kind, pin) sees it: its own output there is skipped.
    NodeLevel TraceNodeToPowerObject(int node, PartKind kind, int pin);
    // 1 when that pin of a part drives its node now.
    int ComOutPinData(PartKind kind, int pin) const;
    // Finds the first driver on a node other than the asking pin.
    bool ScanForPowerComponentOnNode(int node, PartKind kind, int pin);
    SolverCode CheckPICOutputPinsForShorts();
    // Copies the node levels at the processor's input pins into its pin registers; true when they changed.
    bool SetPICInputLatchData();

private:
    struct Driver {
        PartKind kind = PartKind::And;
        int pin = 0;
        NodeLevel level = NodeLevel::Floating;
    };
    SolverCode settle();
    InputLevels inputLevels();
    // Sets the input pins to these levels; true when they changed.
    bool takeInputs(const InputLevels& levels);
    bool ScanForResistorToPowerObject(int node);
    int ScanForSwitchToPowerObject(int node);
    bool drivesNow(const PartBehaviour& behaviour, int pin) const;
    NodeLevel driverLevel(const PartBehaviour& behaviour, const TComponentData& part, int pin) const;
    NodeLevel drivenLevel() const;
    NodeLevel pulledLevel() const;
    int pinNode(int slot, int pin) const;

    SolverCode SwitchController();
    void GatesController();
    SolverCode LedController();
    void DoBCD7SEG();
    void StoPConverter();
    SolverCode sevenSegment(int slot);
    void Process7Segment(int slot, int code);
    void DoDotMatrix(int slot);
    void UpdateLCDDisplay();
    // The converter, the asynchronous link, the decoder, the serial EEPROM and the maze, in the pass's order.
    SolverCode singlePartModels();
    TComponentData& part(int slot) { return m_board.circuit.component(slot); }
    NodeLevel level(int slot, PartKind kind, int pin) { return TraceNodeToPowerObject(pinNode(slot, pin), kind, pin); }
    int logic(int slot, PartKind kind, int pin) { return VoltState(level(slot, kind, pin)); }

    Breadboard& m_board;
    SolveMemo m_memo;
    Driver m_driver;
    bool m_outputChanged = false;
    bool m_inSwitchPath = false;
    bool m_inResistorPath = false;
};

} // namespace kivobench
