#pragma once

#include "lib/pic/RegisterFile.h"

#include <cstdint>
#include <utility>

namespace kivosim {

// Timer 0 (RTCC on screen) with the prescaler it shares with the watchdog, counted at instruction ends.
//
// The prescaler is an 8-bit counter whose outputs a multiplexer picks by PS; timer 0 counts as the picked
// output falls. A new ratio or owner therefore never releases the counts the counter holds: timer 0 moves by at
// most one count as its input switches.
class Timer0 {
public:
    // Takes the prescaler's owner, ratio and clock source from OPTION.
    void SetPrescale(std::uint8_t option)
    {
        m_ratio = 2 << (option & Option::PS);
        m_onWatchdog = (option & Option::PSA) != 0;
        if (m_onWatchdog) {
            m_ratio /= 2;
        }
        m_external = (option & Option::T0CS) != 0;
        m_fallingEdge = (option & Option::T0SE) != 0;
    }
    // OPTION written by the program or an edit. When timer 0's input falls as it switches, timer 0 is owed one
    // count (takeSwitchEdge).
    void optionWritten(std::uint8_t option)
    {
        const bool before = tmr0InputHigh();
        SetPrescale(option);
        m_switchEdge = m_switchEdge || (before && !tmr0InputHigh());
    }
    bool takeSwitchEdge() { return std::exchange(m_switchEdge, false); }
    // One count of timer 0 itself, past the prescaler; 255 -> 0 sets T0IF.
    static void countOnce(RegisterFile& regs)
    {
        const int count = regs.value(Row::TMR0) + 1;
        regs.setValue(Row::TMR0, static_cast<std::uint8_t>(count));
        if (count > 0xFF) {
            regs.SetIRQFlag(Intcon::T0IF);
        }
    }
    // The prescaler's count towards its next output pulse, as the window shows it.
    int prescalerCount() const { return PrescaleCount & (m_ratio - 1); }
    void reset()
    {
        PrescaleCount = 0;
        Tmr0Inhibit = 0;
        m_justWritten = false;
        m_switchEdge = false;
    }

    bool prescalerOnWatchdog() const { return m_onWatchdog; }
    const char* PrescalerTarget() const { return m_onWatchdog ? "WDT" : "RTCC"; }
    bool externalClock() const { return m_external; }
    int PrescaleRatio() const { return m_ratio; }

    // Counts timer 0 by n clock pulses, through the prescaler when timer 0 owns it; 255 -> 0 sets T0IF.
    // Returns true when the overflow came with the last of the n pulses.
    bool UpDateRTCC(int n, RegisterFile& regs)
    {
        int steps = n;
        int lastStepAt = n; // pulse (1..n) that made the last increment
        if (!m_onWatchdog) {
            const int held = prescalerCount();
            lastStepAt = m_ratio - held;
            steps = (held + n) / m_ratio;
            PrescaleCount = (PrescaleCount + n) & 0xFF;
        }
        if (steps == 0) {
            return false;
        }
        const int count = regs.value(Row::TMR0) + steps;
        regs.setValue(Row::TMR0, static_cast<std::uint8_t>(count));
        if (count <= 0xFF) {
            return false;
        }
        regs.SetIRQFlag(Intcon::T0IF);
        return m_onWatchdog ? count == 0x100 : (steps == 1 && lastStepAt == n);
    }
    // True when RA4 showed the counting edge since the last test (rising with T0SE = 0, falling with T0SE = 1).
    bool CheckExternalRA4Clock(std::uint8_t pins)
    {
        if (!m_external || pins == LastPortAPins) {
            return false;
        }
        const bool was = (LastPortAPins & 0x10) != 0;
        const bool now = (pins & 0x10) != 0;
        LastPortAPins = pins;
        return m_fallingEdge ? (was && !now) : (!was && now);
    }
    // A write to TMR0: the increment is inhibited in the writing instruction and the two cycles after it (the
    // first three reads after the write see the value written); the prescaler restarts if it is timer 0's.
    void written()
    {
        if (!m_onWatchdog) {
            PrescaleCount = 0;
        }
        if (!m_external) {
            Tmr0Inhibit = 2;
            m_justWritten = true;
        }
    }
    // Of the cycles an instruction end counts, those timer 0 counts with the internal clock.
    int countedCycles(int cycles)
    {
        if (m_justWritten) {
            m_justWritten = false;
            return 0;
        }
        const int held = cycles < Tmr0Inhibit ? cycles : Tmr0Inhibit;
        Tmr0Inhibit -= held;
        return cycles - held;
    }

    // True when the next instruction end has nothing of timer 0's to do but count its cycles: no TMR0 write or
    // OPTION switch waits for it, and the T0CKI pin (when it is the clock) shows what the last test saw.
    bool quiet(std::uint8_t portAPins) const
    {
        return !m_justWritten && !m_switchEdge && (!m_external || portAPins == LastPortAPins);
    }
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    // The cycles until the count that overflows TMR0 (after the inhibit, through the prescaler); kNever on T0CKI,
    // whose edges come only from port writes.
    std::uint64_t cyclesToOverflow(std::uint8_t tmr0) const
    {
        if (m_external) {
            return kNever;
        }
        const std::uint64_t counts = 256 - tmr0;
        return static_cast<std::uint64_t>(Tmr0Inhibit) +
               (m_onWatchdog ? counts : counts * static_cast<std::uint64_t>(m_ratio) - prescalerCount());
    }
    // Counts cycles that instructions ran without counting them at their ends, as those ends would have (the
    // inhibit first, then the prescaler); the caller stopped short of the overflow.
    void passCycles(std::uint64_t cycles, RegisterFile& regs)
    {
        if (m_external) {
            return;
        }
        const auto held = static_cast<int>(cycles < static_cast<std::uint64_t>(Tmr0Inhibit) ? cycles : Tmr0Inhibit);
        Tmr0Inhibit -= held;
        const auto counted = static_cast<int>(cycles) - held; // fewer than 256 * 256 short of an overflow
        if (counted > 0) {
            UpDateRTCC(counted, regs);
        }
    }

    // A watchdog time-out passes the postscaler when the prescaler is the watchdog's (always when it is not).
    bool watchdogPostscaled()
    {
        if (!m_onWatchdog) {
            return true;
        }
        const bool out = prescalerCount() + 1 >= m_ratio;
        PrescaleCount = (PrescaleCount + 1) & 0xFF;
        return out;
    }

    int PrescaleCount = 0; // the 8-bit prescaler counter
    int Tmr0Inhibit = 0;
    std::uint8_t LastPortAPins = 0;

private:
    // The multiplexer's output that timer 0 counts on; the direct clock (prescaler on the watchdog) reads low.
    bool tmr0InputHigh() const { return !m_onWatchdog && (PrescaleCount & (m_ratio >> 1)) != 0; }

    int m_ratio = 256;
    bool m_onWatchdog = true;
    bool m_external = true;
    bool m_fallingEdge = true;
    bool m_justWritten = false;
    bool m_switchEdge = false;
};

} // namespace kivosim
