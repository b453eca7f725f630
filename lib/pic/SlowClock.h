#pragma once

#include <cstdint>

namespace kivosim {

// The simulator's slow clock, KivoSim's 100 ms timer: an EEPROM write lasts kEepromWriteTicks of its ticks, and
// the watchdog counts them up to its period. Where it runs on the chip's own cycles (simrun, KivoBench, boardemu,
// KivoSim at full speed) a tick lasts kCyclesPerSlowTick instruction cycles: an EEPROM write then takes 10,000
// cycles, the chip's 10 ms at a 4 MHz clock, and a watchdog period of 250 ticks 25 ms, within the chip's 7-33 ms.
inline constexpr std::uint64_t kCyclesPerSlowTick = 100;
inline constexpr int kEepromWriteTicks = 100;

} // namespace kivosim
