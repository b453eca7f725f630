#pragma once

#include "bench/core/CircuitSolver.h"

namespace kivobench {

// A part model's view of its own pins: each reading skips the part's own output on that pin, as the solver's
// tracing asks.
class ModelPins {
public:
    ModelPins(CircuitSolver& solver, const TComponentData& part) : m_solver(solver), m_part(part) {}

    int node(int pin) const { return m_part.PinNode[static_cast<std::size_t>(pin)]; }
    // The node level at the pin: 5 (floating) to 9 (driven high).
    NodeLevel level(int pin) const { return m_solver.TraceNodeToPowerObject(node(pin), m_part.Kind, pin); }
    // 1, 0, or 5 for a floating pin.
    int logic(int pin) const { return VoltState(level(pin)); }
    // Another output or a power part holds the pin's node.
    bool heldByAnother(int pin) const
    {
        const NodeLevel l = level(pin);
        return l == NodeLevel::DrivenLow || l == NodeLevel::DrivenHigh;
    }

private:
    CircuitSolver& m_solver;
    const TComponentData& m_part;
};

} // namespace kivobench
