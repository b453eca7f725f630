/*
 * Keeps an interval and a switch and passes each change to the driver, which a timer gets only if
 * a factory is installed when it is constructed.
 */
#include "Timer.h"

namespace platform {
namespace {
TimerDriverFactory& driverFactory()
{
    // Built on first use, so timers constructed during static initialisation find it ready.
    static TimerDriverFactory factory;
    return factory;
}
} // namespace

Timer::Timer(int intervalMs) : m_interval(intervalMs)
{
    if (driverFactory()) {
        m_driver = driverFactory()(*this);
    }
}

Timer::~Timer() = default;

void Timer::setInterval(int intervalMs)
{
    m_interval = intervalMs;
    if (m_driver) {
        m_driver->update(m_enabled, m_interval);
    }
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_driver) {
        m_driver->update(m_enabled, m_interval);
    }
}

void Timer::tick()
{
    if (m_enabled && m_onTick) {
        m_onTick();
    }
}

void setTimerDriverFactory(TimerDriverFactory factory)
{
    driverFactory() = std::move(factory);
}

} // namespace platform
