/*
 * Drives a core Timer from a QTimer, whose timeouts call tick(), while update() carries the
 * Timer's settings across.
 */
#include "QtTimerDriver.h"

#include <QTimer>

namespace platform {
namespace {

class QtTimerDriver final : public TimerDriver {
public:
    explicit QtTimerDriver(Timer& timer)
    {
        // The lambda holds a reference, so the Timer must outlive its driver.
        QObject::connect(&m_timer, &QTimer::timeout, [&timer] { timer.tick(); });
    }

    void update(bool enabled, int intervalMs) override
    {
        m_timer.setInterval(intervalMs);
        if (!enabled) {
            // Stopping keeps the interval just set.
            m_timer.stop();
        } else if (!m_timer.isActive()) {
            m_timer.start();
        }
    }

private:
    QTimer m_timer;
};

} // namespace

void useQtTimers()
{
    setTimerDriverFactory([](Timer& timer) { return std::make_unique<QtTimerDriver>(timer); });
}

} // namespace platform
