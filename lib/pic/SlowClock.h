#pragma once

#include <cstdint>

namespace kivosim {

// The simulator's slow clock, KivoSim's 100 ms timer: an EEPROM write lasts kEepromWriteTicks of its ticks, and
// the watchdog counts them up to its period. Where it runs on the chip's own cycles (simrun, KivoBench, boardemu,
// KivoSim at full speed) a tick lasts kCyclesPerSlowTick instruction cycles: an EEPROM write then takes 10,000
// cycles, the chip's 10 ms at a 4 MHz clock, and a watchdog period of 250 ticks 25 ms, within the chip's 7-33 ms.
inline constexpr std::uint64_t kCyclesPerSlowTick = 100;
inline constexpr int kEepromWriteTicks = 100;

// The slow clock run on the chip's cycles: the cycle count at which its next tick falls due. Off, the program
// running the chip ticks it (KivoSim's 100 ms timer while animated).
class SlowClock {
public:
    void setOnCycles(bool on, std::uint64_t now)
    {
        m_onCycles = on;
        restart(now);
    }
    bool onCycles() const { return m_onCycles; }
    void restart(std::uint64_t now) { m_nextTick = now + kCyclesPerSlowTick; }
    bool due(std::uint64_t now) const { return m_onCycles && now >= m_nextTick; }
    // The cycle count of the tick that many ticks after the next one.
    std::uint64_t tickAt(int later) const
    {
        return m_nextTick + static_cast<std::uint64_t>(later) * kCyclesPerSlowTick;
    }
    void advance() { m_nextTick += kCyclesPerSlowTick; }
    // Passes every tick due by now at once, for a stretch in which nothing counts them.
    void skipTo(std::uint64_t now) { m_nextTick += ((now - m_nextTick) / kCyclesPerSlowTick + 1) * kCyclesPerSlowTick; }

private:
    bool m_onCycles = false;
    std::uint64_t m_nextTick = kCyclesPerSlowTick;
};

} // namespace kivosim
