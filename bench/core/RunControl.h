#pragma once

#include "bench/core/Bench.h"
#include "bench/core/Caption.h"

#include <functional>

namespace kivobench {

// Start, Pause, Single Step and Stop. A run is a loop inside Start that lets the event loop work every 300
// instructions (and while the chip sleeps), so the buttons stay live; they change the flags the loop reads.
class RunControl {
public:
    struct Host {
        std::function<void(bool mayWait)> pumpEvents;   // lets the event loop run once
        std::function<void()> stateChanged;             // caption, buttons
        std::function<void(int address)> breakpointHit; // the List window shows the record
        std::function<void()> stepped;                  // windows refresh after a single step
    };

    static constexpr int kPumpInterval = 300;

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
    // One instruction and, while the chip sleeps, the wait; false when the run must stop.
    bool cycle();
    void setTag(Caption::Tag tag);

    Bench& m_bench;
    Host m_host;
    bool m_running = false;
    bool m_stepping = false;
    bool m_paused = false;
    bool m_resumePastBreakpoint = false;
    bool m_sleeping = false;
    int m_pumpCount = 0;
    Caption::Tag m_tag = Caption::Tag::None;
};

} // namespace kivobench
