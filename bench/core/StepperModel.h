#pragma once

#include "bench/core/BenchOptions.h"
#include "bench/core/Circuit.h"

#include <optional>

namespace kivobench {

class CircuitSolver;

// The stepper motor: its four coils select one of eight pointer directions, 45 degrees apart (the half-step
// sequence 1, 3, 2, 6, 4, 12, 8, 9 turns it clockwise from straight up); after each move it ignores its coils
// for the settable delay, in instruction cycles. Words 1 and 2 hold the pointer's end on the board, word 3 the
// delay still to run.
class StepperModel {
public:
    static constexpr PinPoint kCentre{61, 28};

    static void setUp(TComponentData& part);
    // The pointer's end for a coil pattern (coil 1 = bit 0), from the part's corner; none for a pattern without a
    // direction.
    static std::optional<PinPoint> pointerEnd(int coils);
    // Where on the board the pointer's end was last put.
    static PinPoint pointerAt(const TComponentData& part);
    // Once per solver call, after the last pass.
    static void StepperController(CircuitSolver& solver, TComponentData& part, const BenchOptions& options);
    // One instruction cycle of the settling; true when the motor settled, so that a solve reads its coils again.
    static bool countDown(TComponentData& part);
    // Cycles until countDown() ends the settling (0: settled); fewer pass at once with passCycles().
    static int cyclesToEvent(const TComponentData& part);
    static void passCycles(TComponentData& part, int cycles);
};

} // namespace kivobench
