#pragma once

#include "bench/core/Breadboard.h"
#include "bench/core/CircuitSolver.h"

#include <functional>

namespace kivobench {

// Turns the wires into nodes, gives every pin its node, registers the single parts and checks the circuit for
// faults found without simulation. Each failure shows one message (error box) and ends the set-up.
class Netlist {
public:
    Netlist(Breadboard& board, CircuitSolver& solver) : m_board(board), m_solver(solver) {}

    // Played before or after a power short's message, when sound is available.
    void setShortSound(std::function<void()> play) { m_shortSound = std::move(play); }

    // The part models start afresh with the board's options (the logic window, the space time, the serial
    // EEPROM's "Randomise").
    bool SetUpSchematicData();
    void CheckForDuplicateWires();
    bool CreateNodeData();
    bool TestForPowerShorts();
    bool TestForOutPutShorts();
    int TestForMissingInputs();

private:
    // Adds the far ends of untaken wires that meet a member; -1 or the slot of a member that met one wire too many.
    int ScanWiringListForMatch(int node, int member, std::array<bool, kWireSlots>& taken);
    bool addMember(TNodeData& node, int slot, int pin);
    void startParts(bool& ok);

    Breadboard& m_board;
    CircuitSolver& m_solver;
    std::function<void()> m_shortSound;
};

} // namespace kivobench
