#pragma once

namespace kivopins {

// RA4 as TMR0's clock: with T0CS set, TMR0 counts the edges that T0SE selects (0: low to high, 1: high to low).
struct Tmr0ClockInput {
    bool t0cs = false;
    bool t0se = false;
    bool level = false;
    int tmr0 = 0;

    // The pin goes to `high`; true when TMR0 counted the edge.
    bool drive(bool high)
    {
        if (high == level) {
            return false;
        }
        level = high;
        if (!t0cs || high == t0se) {
            return false;
        }
        tmr0 = (tmr0 + 1) & 0xFF;
        return true;
    }
};

} // namespace kivopins
