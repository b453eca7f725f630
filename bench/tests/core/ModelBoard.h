#pragma once

#include "bench/tests/core/BoardFixture.h"

#include <cstdint>

namespace kivobench::testing {

// One part model on a board with the processor, whose port B pins drive the part's inputs as a program would.
struct ModelBoard : BoardFixture {
    int pic = place(PartKind::Processor);
    int part;

    explicit ModelBoard(PartKind kind) : part(place(kind)) {}

    // Wires RB`bit` to the part's pin.
    void fromPortB(int bit, int pin) { wire(pic, 6 + bit, part, pin); }
    // Wires the part's pin to RB`bit`, an input of the processor.
    void toPortB(int pin, int bit) { wire(part, pin, pic, 6 + bit); }
    // The netlist set-up, then RB0 to RB3 outputs, RB4 to RB7 inputs.
    bool start()
    {
        if (!setUp()) {
            return false;
        }
        board.ports.TRISB = 0xF0;
        return true;
    }
    // Port B's outputs at these levels, then the circuit solved.
    SolverCode drive(std::uint8_t portB)
    {
        board.ports.PORTB = portB;
        return solver.AnalyzeCircuit();
    }
    // The logic level at one of the part's pins: 1, 0 or 5 (floating or released).
    int at(int pin) { return VoltState(level(part, pin)); }
    TComponentData& model() { return board.circuit.component(part); }
};

} // namespace kivobench::testing
