#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace serial {

// Events of the serial components wait here until the user-interface thread drains them, so every handler runs
// on that thread. Any thread may post; the Qt side installs a wake-up that schedules a drain in its event loop,
// and tests drain by hand.
class EventQueue {
public:
    using Event = std::function<void()>;

    void post(Event event);
    // Runs the queued events in order, also those posted while it runs; returns how many ran.
    int drain();
    // Waits at most timeoutMs for an event to be queued; true when one is.
    bool waitForEvent(int timeoutMs);
    bool empty() const;
    // Called on the posting thread after each post; must not run the event itself.
    void setWakeup(std::function<void()> wakeup);

    // The queue of the program's user-interface thread.
    static EventQueue& userInterface();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Event> m_events;
    std::function<void()> m_wakeup;
};

} // namespace serial
