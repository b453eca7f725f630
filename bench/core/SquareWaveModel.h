#pragma once

#include "bench/core/BenchOptions.h"
#include "bench/core/Circuit.h"

namespace kivobench {

class CircuitSolver;

// The square wave generator: its output starts low for the space time, then alternates high for the mark time
// and low for the space time, optionally gated by the level on its pin 1. Word 0 is the output's level, word 1
// the cycles left until the next change.
class SquareWaveModel {
public:
    static void setUp(TComponentData& part, int spaceCycles);
    // Whether the gate lets the generator run in this cycle.
    static bool gateOpen(CircuitSolver& solver, const TComponentData& part, BenchOptions::Gate gate);
    // One cycle; true when the output changed.
    static bool UpdateSignalGenerator(TComponentData& part, const BenchOptions& options);
    // Cycles of an open gate until the output changes; fewer pass at once with passCycles().
    static int cyclesToEvent(const TComponentData& part);
    static void passCycles(TComponentData& part, int cycles);
};

} // namespace kivobench
