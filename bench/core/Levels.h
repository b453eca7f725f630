#pragma once

#include <cstdint>
#include <string>

namespace kivobench {

// Node levels: a larger value wins where two findings meet.
enum class NodeLevel : std::int32_t {
    Floating = 5,
    PulledLow = 6,
    PulledHigh = 7,
    DrivenLow = 8,
    DrivenHigh = 9,
};

// A part's state word that holds the level it drives, and back.
constexpr std::int32_t levelWord(NodeLevel level)
{
    return static_cast<std::int32_t>(level);
}
constexpr NodeLevel wordLevel(std::int32_t word)
{
    return static_cast<NodeLevel>(word);
}

// 1 for a high level, 0 for a low one, 5 for a floating node.
int VoltState(NodeLevel level);

// What a circuit solve can end in; the caller shows the message.
enum class SolverCode : std::int32_t {
    Stable = 0,
    ModelShort = 2,
    LedOverload = 3,
    Feedback = 4,
    PicPinsShorted = 12,
    SwitchShort = 14,
};
std::string solverMessage(SolverCode code);
// Codes after which the short-circuit sound plays.
bool solverCodeSounds(SolverCode code);

} // namespace kivobench
