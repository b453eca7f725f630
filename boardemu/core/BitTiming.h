#pragma once

#include <cstdint>

namespace boardemu {

// The debug monitor's line: 2400 baud, true levels (idle high), one start bit, eight data bits from bit 0, one stop
// bit, timed in the 1 us instruction cycles of the socket chip's 4 MHz clock.
constexpr std::uint64_t kCyclesPerSecond = 1'000'000;
constexpr std::uint64_t kMonitorBaud = 2400;
constexpr int kFrameBits = 10;

// Where bit k of a frame starting at `start` begins: 416 2/3 cycles a bit, counted from the frame's start so that
// no rounding adds up.
constexpr std::uint64_t bitEdge(std::uint64_t start, std::uint64_t k)
{
    return start + k * kCyclesPerSecond / kMonitorBaud;
}

// The middle of bit k, where a receiver samples it.
constexpr std::uint64_t bitMiddle(std::uint64_t start, std::uint64_t k)
{
    return start + (2 * k + 1) * kCyclesPerSecond / (2 * kMonitorBaud);
}

constexpr std::uint64_t bitCycles(std::uint64_t bits)
{
    return bits * kCyclesPerSecond / kMonitorBaud;
}

} // namespace boardemu
