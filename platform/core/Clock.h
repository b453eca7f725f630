#pragma once

#include <cstdint>

namespace platform {

// The millisecond tick count and sleeping; tests install a clock that moves only when told.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t tickCount() = 0;
    virtual void sleep(int milliseconds) = 0;
};

std::uint64_t tickCount();
void sleepMs(int milliseconds);

// nullptr restores the system clock.
void setClock(Clock* clock);

// A clock for tests: sleeping advances it, nothing else does unless advance() is called.
class ManualClock final : public Clock {
public:
    std::uint64_t tickCount() override { return m_now; }
    void sleep(int milliseconds) override { m_now += static_cast<std::uint64_t>(milliseconds); }
    void advance(int milliseconds) { sleep(milliseconds); }

private:
    std::uint64_t m_now = 0;
};

} // namespace platform
