#pragma once

#include <cstdint>

namespace kivosim {

// The watchdog: with the fuse on and the start-up timers done it counts the slow clock's ticks up to its period,
// and the tick after that times it out. The time-out passes the postscaler at the next instruction end or as the
// sleeping chip looks; one that passes makes a watchdog reset due.
class Watchdog {
public:
    void setEnabled(bool on) { m_enabled = on; }
    bool enabled() const { return m_enabled; }
    void setTimersDone(bool done) { m_timersDone = done; }
    bool counting() const { return m_enabled && m_timersDone; }
    void setPeriod(int ticks) { m_period = ticks; }
    int period() const { return m_period; }
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }
    void clear() { m_count = 0; }

    void tick()
    {
        if (!counting()) {
            return;
        }
        if (m_count < m_period) {
            ++m_count;
        } else {
            m_count = 0;
            m_timeout = true;
        }
    }
    // The ticks that only count before the one that times the watchdog out.
    int ticksBeforeTimeout() const { return m_count < m_period ? m_period - m_count : 0; }

    bool timeoutPending() const { return m_timeout; }
    bool takeTimeout()
    {
        const bool timeout = m_timeout;
        m_timeout = false;
        return timeout;
    }
    bool resetPending() const { return m_resetPending; }
    void setResetPending() { m_resetPending = true; }

    // A new start: no time-out or reset pending, the start-up timers to run.
    void startUp()
    {
        m_timeout = false;
        m_resetPending = false;
        m_timersDone = false;
    }

private:
    bool m_enabled = false;
    bool m_timersDone = false;
    int m_period = 250;
    int m_count = 0;
    bool m_timeout = false;
    bool m_resetPending = false;
};

} // namespace kivosim
