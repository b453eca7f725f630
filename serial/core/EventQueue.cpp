/*
 * Passes callables from posting threads to the draining one through a deque, with the mutex
 * released before a callable or the wake-up runs.
 */
#include "EventQueue.h"

#include <chrono>

namespace serial {

void EventQueue::post(Event event)
{
    // Copied under the lock and called after it, so setWakeup can replace the member meanwhile and
    // the wake-up may itself use the queue.
    std::function<void()> wakeup;
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        wakeup = m_wakeup;
    }
    m_posted.notify_all();
    if (wakeup) {
        wakeup();
    }
}

int EventQueue::drain()
{
    int count = 0;
    for (;;) {
        Event event;
        {
            std::lock_guard lock(m_mutex);
            if (m_events.empty()) {
                return count;
            }
            event = std::move(m_events.front());
            m_events.pop_front();
        }
        // Already off the queue and run unlocked, so the event may post more or call drain itself
        // without deadlock.
        event();
        ++count;
    }
}

bool EventQueue::waitForEvent(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_posted.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_events.empty(); });
}

bool EventQueue::empty() const
{
    std::lock_guard lock(m_mutex);
    return m_events.empty();
}

void EventQueue::setWakeup(std::function<void()> wakeup)
{
    std::lock_guard lock(m_mutex);
    m_wakeup = std::move(wakeup);
}

EventQueue& EventQueue::userInterface()
{
    static EventQueue queue;
    return queue;
}

} // namespace serial
