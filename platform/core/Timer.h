#pragma once

#include <functional>
#include <memory>

namespace platform {

class Timer;

// Makes a timer tick in real time; without one a timer ticks only when tick() is called.
class TimerDriver {
public:
    virtual ~TimerDriver() = default;
    virtual void update(bool enabled, int intervalMs) = 0;
};

using TimerDriverFactory = std::function<std::unique_ptr<TimerDriver>(Timer&)>;

// The platform's timer component: an interval, an enabled switch and a tick handler.
class Timer {
public:
    explicit Timer(int intervalMs = 1000);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setInterval(int intervalMs);
    int interval() const { return m_interval; }
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    void setOnTick(std::function<void()> handler) { m_onTick = std::move(handler); }

    // One expiry: runs the handler when enabled. The driver calls it; tests call it to advance time.
    void tick();

private:
    int m_interval;
    bool m_enabled = false;
    std::function<void()> m_onTick;
    std::unique_ptr<TimerDriver> m_driver;
};

// Installed by the Qt layer at program start; tests leave it empty so that time moves only by hand.
void setTimerDriverFactory(TimerDriverFactory factory);

} // namespace platform
