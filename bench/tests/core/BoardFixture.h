/*
 * Builds small boards in code for the solver tests: parts and wires first, then setUp, then level
 * or the solver itself. The netlist and the solver share one board, so a test may change part
 * states or port registers between solves.
 */
#pragma once

#include "bench/core/CircuitSolver.h"
#include "bench/core/Netlist.h"

#include <initializer_list>
#include <utility>

namespace kivobench::testing {

// A breadboard built in code: parts placed left to right, wires between (slot, pin) ends.
struct BoardFixture {
    Breadboard board;
    CircuitSolver solver{board};
    Netlist netlist{board, solver};

    int place(PartKind kind)
    {
        const int slot = board.circuit.addPart(kind, 7 + 7 * board.circuit.ComponentTotal(), 70);
        // Node -1 means no node and reads as Floating, so level is meaningful only after setUp.
        board.circuit.component(slot).PinNode.fill(-1);
        return slot;
    }
    void wire(int fromSlot, int fromPin, int toSlot, int toPin)
    {
        board.circuit.addWire(fromSlot, fromPin, toSlot, toPin);
    }
    bool setUp() { return netlist.SetUpSchematicData(); }
    NodeLevel level(int slot, int pin)
    {
        return solver.TraceNodeToPowerObject(board.circuit.component(slot).PinNode[static_cast<std::size_t>(pin)],
                                             PartKind::And, 0);
    }
    std::int32_t& state(int slot, int word)
    {
        return board.circuit.component(slot).State[static_cast<std::size_t>(word)];
    }
};

} // namespace kivobench::testing
