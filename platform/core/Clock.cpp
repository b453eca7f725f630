/*
 * Sends the free time functions through one replaceable clock pointer, falling back to the
 * system's steady clock while that pointer is null. The pointer is borrowed, so an installed clock
 * must stay alive until it is replaced.
 */
#include "Clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

class SystemClock final : public Clock {
public:
    std::uint64_t tickCount() override
    {
        using namespace std::chrono;
        // steady_clock never runs backwards, so a later tick is never smaller than an earlier one.
        return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleep(int milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
};

SystemClock g_system;
Clock* g_clock = nullptr;

Clock& clock()
{
    return g_clock ? *g_clock : g_system;
}

} // namespace

std::uint64_t tickCount()
{
    return clock().tickCount();
}

void sleepMs(int milliseconds)
{
    clock().sleep(milliseconds);
}

void setClock(Clock* clock)
{
    g_clock = clock;
}

} // namespace platform
