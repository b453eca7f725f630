/*
 * Runs a gated square wave from two state words: the output level and a countdown to its next
 * change. A caller can jump ahead by asking cyclesToEvent() and passing fewer cycles with
 * passCycles(), but the last cycle must go through UpdateSignalGenerator(), since only that flips
 * the level and reloads the countdown.
 */
#include "SquareWaveModel.h"

#include "bench/core/ModelPins.h"

#include <algorithm>

namespace kivobench {

void SquareWaveModel::setUp(TComponentData& part, int spaceCycles)
{
    part.State[0] = levelWord(NodeLevel::DrivenLow);
    part.State[1] = spaceCycles;
}

bool SquareWaveModel::gateOpen(CircuitSolver& solver, const TComponentData& part, BenchOptions::Gate gate)
{
    const ModelPins pins(solver, part);
    if (pins.node(1) < 0 || gate == BenchOptions::Gate::None) {
        return true; // an unwired gate runs the generator whatever is chosen
    }
    return pins.logic(1) == (gate == BenchOptions::Gate::High ? 1 : 0);
}

int SquareWaveModel::cyclesToEvent(const TComponentData& part)
{
    return std::max(part.State[1], 1);
}

void SquareWaveModel::passCycles(TComponentData& part, int cycles)
{
    part.State[1] -= cycles;
}

bool SquareWaveModel::UpdateSignalGenerator(TComponentData& part, const BenchOptions& options)
{
    auto& w = part.State;
    // A countdown of 3 gives two false returns and flips on the third call; 0 or 1 flips at once,
    // which is why cyclesToEvent() reports at least 1.
    if (--w[1] > 0) {
        return false;
    }
    if (w[0] == levelWord(NodeLevel::DrivenLow)) {
        w[1] = boxValue(options.mark, 200);
        w[0] = levelWord(NodeLevel::DrivenHigh);
    } else {
        w[1] = boxValue(options.space, 200);
        w[0] = levelWord(NodeLevel::DrivenLow);
    }
    return true;
}

} // namespace kivobench
