/*
 * Turns the levels on four coil pins into a pointer position and holds it for a delay.
 * StepperController() reads the coils only while the delay word is zero, and a move loads that
 * word. countDown() or passCycles() then runs it down, and the true from countDown() is the cue to
 * solve again, as coil changes during the delay were ignored.
 */
#include "StepperModel.h"

#include "bench/core/ModelPins.h"

#include <array>

namespace kivobench {
namespace {

enum Word : std::size_t { EndX = 1, EndY, Delay };

struct Direction {
    int coils;
    PinPoint end;
};
// Ends are offsets from the part's corner. Two neighbouring coils together point between their
// single directions: coils 1 and 2 give 3, at (76, 13), between (61, 7) and (82, 28).
constexpr std::array<Direction, 8> kDirections{{{1, {61, 7}},
                                                {3, {76, 13}},
                                                {2, {82, 28}},
                                                {6, {76, 43}},
                                                {4, {61, 49}},
                                                {12, {46, 43}},
                                                {8, {40, 28}},
                                                {9, {46, 13}}}};

} // namespace

void StepperModel::setUp(TComponentData& part)
{
    part.State = {};
    part.State[EndX] = part.Left + 61;
    part.State[EndY] = part.Top + 7; // pointing up
}

std::optional<PinPoint> StepperModel::pointerEnd(int coils)
{
    for (const Direction& d : kDirections) {
        if (d.coils == coils) {
            return d.end;
        }
    }
    return std::nullopt;
}

void StepperModel::StepperController(CircuitSolver& solver, TComponentData& part, const BenchOptions& options)
{
    auto& w = part.State;
    if (w[Delay] != 0) {
        return; // still settling
    }
    const ModelPins pins(solver, part);
    // A floating coil counts five times its weight, which selects no direction.
    const int coils = pins.logic(1) + 2 * pins.logic(2) + 4 * pins.logic(3) + 8 * pins.logic(4);
    const std::optional<PinPoint> end = pointerEnd(coils);
    // Patterns such as 0 or 5 leave the pointer where it is. An unchanged direction must return
    // here too, or every solve with steady coils would start the delay again.
    if (!end || (part.Left + end->x == w[EndX] && part.Top + end->y == w[EndY])) {
        return;
    }
    w[EndX] = part.Left + end->x;
    w[EndY] = part.Top + end->y;
    w[Delay] = boxValue(options.stepDelay, 500); // read as the pointer moves, not at every solve
}

bool StepperModel::countDown(TComponentData& part)
{
    return part.State[Delay] > 0 && --part.State[Delay] == 0;
}

int StepperModel::cyclesToEvent(const TComponentData& part)
{
    return part.State[Delay] > 0 ? part.State[Delay] : 0;
}

void StepperModel::passCycles(TComponentData& part, int cycles)
{
    // Passing the full count would reach zero without countDown() reporting it, and passing more
    // would leave a negative word, which StepperController() takes as still settling and
    // countDown() never changes.
    part.State[Delay] -= cycles;
}

PinPoint StepperModel::pointerAt(const TComponentData& part)
{
    return {part.State[EndX], part.State[EndY]};
}

} // namespace kivobench
