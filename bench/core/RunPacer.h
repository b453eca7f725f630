#pragma once

#include <cstdint>

namespace kivobench {

// Keeps a run to real time: one instruction cycle a microsecond from the run's start. A machine or a window held
// up for longer than kMostOwed loses that time instead of racing after it.
class RunPacer {
public:
    static constexpr std::int64_t kMostOwed = 100000; // cycles: a tenth of a second

    void start(std::int64_t nowMicroseconds)
    {
        m_start = nowMicroseconds;
        m_done = 0;
    }
    // The cycles real time asks for now.
    std::uint64_t cyclesDue(std::int64_t nowMicroseconds)
    {
        std::int64_t owed = nowMicroseconds - m_start - m_done;
        if (owed > kMostOwed) {
            m_start += owed - kMostOwed;
            owed = kMostOwed;
        }
        return owed > 0 ? static_cast<std::uint64_t>(owed) : 0;
    }
    // Cycles run, or waited asleep; a last instruction past the cycles due is owed back.
    void passed(std::uint64_t cycles) { m_done += static_cast<std::int64_t>(cycles); }

private:
    std::int64_t m_start = 0;
    std::int64_t m_done = 0;
};

} // namespace kivobench
