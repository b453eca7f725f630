#pragma once

#include "bench/core/BenchOptions.h"
#include "bench/core/Circuit.h"
#include "platform/core/Raster.h"

namespace kivobench {

class CircuitSolver;

// The logic analyser: the levels of two nodes drawn against simulated time across its 160 x 55 trace area,
// free-running or one sweep after each chosen edge on its trigger pin. Word 0 is the window in cycles, words 1 to
// 3 the last levels of the two channels and the trigger.
class LogicAnalyserModel {
public:
    static constexpr int kTraceWidth = 160;
    static constexpr int kTraceHeight = 55;
    static constexpr PinPoint kTraceCorner{18, 10}; // in the part's picture

    LogicAnalyserModel();
    void setUp(TComponentData& part, int windowCycles);
    // One instruction cycle of a run.
    void DrawLogicAnalyzerWaveForm(CircuitSolver& solver, TComponentData& part, const BenchOptions& options);

    const platform::Raster& trace() const { return m_trace; }
    double position() const { return m_position; }
    bool triggered() const { return m_triggered; }

private:
    void startSweep(int level1, int level2, TComponentData& part);
    void followEdge(int level, std::int32_t& last, int& y, int high, int low, int x);

    platform::Raster m_trace;
    bool m_triggered = false;
    double m_position = 0;
    int m_lastX = 1;
    int m_y1 = 25;
    int m_y2 = 50;
};

} // namespace kivobench
