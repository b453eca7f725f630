#pragma once

#include "bench/core/Breadboard.h"

#include <string>

namespace kivobench {

// Node levels: a larger value wins where two findings meet.
enum NodeLevel : int {
    Floating = 5,
    PulledLow = 6,
    PulledHigh = 7,
    DrivenLow = 8,
    DrivenHigh = 9,
};

// 1 for a high level, 0 for a low one, 5 for a floating node.
int VoltState(int level);

// What a circuit solve can end in; the caller shows the message.
enum SolverCode : int {
    Stable = 0,
    ModelShort = 2,
    LedOverload = 3,
    Feedback = 4,
    PicPinsShorted = 12,
    SwitchShort = 14,
};
std::string solverMessage(int code);
// Codes after which the short-circuit sound plays.
bool solverCodeSounds(int code);

// What the LED and logic state passes leave in word 0 of an LED (the logic state indicator: word 0 the low
// lamp, word 1 the high lamp), for the board's drawing.
enum LedMode : int { kLedOff = 0, kLedLit = 1, kLedOverload = 2 };
// A single seven-segment display keeps one such mode per segment in its words 0 to 7 (a to g, dp).

// Settles the nodes of the breadboard: runs the part models pass after pass until none changes an output,
// and feeds the processor's input pins. The rule "only the first switch on a node is looked at" is the
// breadboard's own and is kept.
class CircuitSolver {
public:
    explicit CircuitSolver(Breadboard& board) : m_board(board) {}

    int AnalyzeCircuit();
    // The level of a node as a part asking from (kind, pin) sees it: its own output there is skipped.
    int TraceNodeToPowerObject(int node, int kind, int pin);
    // 1 when that pin of a part drives its node now.
    int ComOutPinData(int kind, int pin) const;
    // Finds the first driver on a node other than the asking pin.
    bool ScanForPowerComponentOnNode(int node, int kind, int pin);
    int CheckPICOutputPinsForShorts();
    // Copies the node levels at the processor's input pins into its pin registers; true when they changed.
    bool SetPICInputLatchData();

private:
    struct Driver {
        int kind = 0;
        int pin = 0;
        int level = 0;
    };
    bool ScanForResistorToPowerObject(int node);
    int ScanForSwitchToPowerObject(int node);
    int driverLevel(int slot, int pin) const;
    int drivenLevel() const;
    int pulledLevel() const;
    int pinNode(int slot, int pin) const;

    int SwitchController();
    void GatesController();
    int LedController();
    void DoBCD7SEG();
    void StoPConverter();
    int sevenSegment(int slot);
    void Process7Segment(int slot, int code);
    void DoDotMatrix(int slot);
    void UpdateLCDDisplay();
    // The converter, the asynchronous link, the decoder, the serial EEPROM and the maze, in the pass's order.
    int singlePartModels();
    TComponentData& part(int slot) { return m_board.circuit.component(slot); }
    int level(int slot, int kind, int pin) { return TraceNodeToPowerObject(pinNode(slot, pin), kind, pin); }
    int logic(int slot, int kind, int pin) { return VoltState(level(slot, kind, pin)); }

    Breadboard& m_board;
    Driver m_driver;
    bool m_outputChanged = false;
    bool m_inSwitchPath = false;
    bool m_inResistorPath = false;
};

} // namespace kivobench
