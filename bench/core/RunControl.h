#pragma once

#include "bench/core/Bench.h"
#include "bench/core/Caption.h"
#include "bench/core/RunPacer.h"

#include <cstdint>
#include <functional>

namespace kivobench {

// Start, Pause, Single Step and Stop. A run is a loop inside Start that lets the event loop work between its
// turns (and while the chip sleeps), so the buttons stay live; they change the flags the loop reads. With a clock
// a turn is a frame: the cycles real time asks for, one a microsecond, then the event loop until the frame's end.
// Without one a turn is kPumpInterval cycles.
class RunControl {
public:
    struct Host {
        // Lets the event loop run: once, or serving events for that many microseconds.
        std::function<void(std::int64_t waitMicroseconds)> pumpEvents;
        std::function<void()> stateChanged;             // caption, buttons
        std::function<void(int address)> breakpointHit; // the List window shows the record
        std::function<void()> stepped;                  // windows refresh after a single step
        std::function<std::int64_t()> clock;            // microseconds of a steady clock; empty: no real time
    };

    static constexpr int kPumpInterval = 300;                 // cycles a turn without a clock
    static constexpr std::int64_t kFrameMicroseconds = 16667; // a turn with a clock

    RunControl(Bench& bench, Host host) : m_bench(bench), m_host(std::move(host)) {}

    bool running() const { return m_running; }
    bool stepping() const { return m_stepping; }
    bool paused() const { return m_paused; }
    bool idle() const { return !m_running && !m_stepping && !m_paused; }
    bool sleeping() const { return m_sleeping; }
    Caption::Tag tag() const { return m_tag; }

    // Start: a new run from idle (power-on reset, circuit set-up), or on from a pause or a step. Returns when the
    // run loop ends.
    void RunSBClick();
    void PauseSBClick();
    void StepSBClick();
    void StopSBClick();
    // Ends every run state: the loop (and a sleep wait) ends at its next turn.
    void StopAll();

private:
    bool InitialiseAllBeforeCodeStart();
    // One instruction (a single step) and, when it went to sleep, one turn of the wait; false when the run must
    // stop.
    bool cycle();
    // One turn of a run: that many cycles of instructions or sleep; false when the run must stop.
    bool runTurn(std::uint64_t cycles);
    // Word by word up to the cycle count, stopping before a record with a breakpoint.
    BenchEngine::Step runToBreakpoint(std::uint64_t untilCycle);
    bool anyBreakpoint() const;
    void setSleeping(bool sleeping);
    void setTag(Caption::Tag tag);

    Bench& m_bench;
    Host m_host;
    bool m_running = false;
    bool m_stepping = false;
    bool m_paused = false;
    bool m_resumePastBreakpoint = false;
    bool m_sleeping = false;
    RunPacer m_pacer;
    Caption::Tag m_tag = Caption::Tag::None;
};

} // namespace kivobench
