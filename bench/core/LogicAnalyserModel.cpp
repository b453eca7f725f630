/*
 * Plots two pin levels against simulated cycles as black lines on a white raster. Each call of
 * DrawLogicAnalyzerWaveForm() waits for a trigger edge or moves the sweep on by one cycle's share
 * of the width, extends both lines and adds a vertical stroke where a level changed. The part's
 * words hold the last levels and the members the pen position, so the two must change together.
 * setUp() comes first, as it stores the window that divides the width.
 */
#include "LogicAnalyserModel.h"

#include "bench/core/ModelPins.h"

namespace kivobench {
namespace {

namespace colours = platform::colours;
enum Word : std::size_t { Window, Channel1, Channel2, Trigger };
constexpr int kHigh1 = 5, kLow1 = 25, kHigh2 = 30, kLow2 = 50;

} // namespace

LogicAnalyserModel::LogicAnalyserModel() : m_trace(kTraceWidth, kTraceHeight, colours::White) {}

void LogicAnalyserModel::setUp(TComponentData& part, int windowCycles)
{
    part.State = {};
    part.State[Window] = windowCycles;
    m_triggered = false;
    m_position = 0;
    m_lastX = 1;
    // The channel words were just cleared to 0, so both pens start on their low lines to agree
    // with them.
    m_y1 = kLow1;
    m_y2 = kLow2;
    m_trace.fill(colours::White);
}

void LogicAnalyserModel::startSweep(int level1, int level2, TComponentData& part)
{
    m_triggered = true;
    m_trace.fill(colours::White);
    m_position = 0;
    m_lastX = 0;
    // A floating channel starts high.
    part.State[Channel1] = level1 != 0 ? 1 : 0;
    m_y1 = level1 != 0 ? kHigh1 : kLow1;
    part.State[Channel2] = level2 != 0 ? 1 : 0;
    m_y2 = level2 != 0 ? kHigh2 : kLow2;
}

void LogicAnalyserModel::followEdge(int level, std::int32_t& last, int& y, int high, int low, int x)
{
    // A floating level (5) matches neither case, so the line runs on at its last height.
    if (last == 1 && level == 0) {
        m_trace.line(x, y, x, low, colours::Black);
        y = low;
        last = 0;
    } else if (last == 0 && level == 1) {
        m_trace.line(x, y, x, high, colours::Black);
        y = high;
        last = 1;
    }
}

void LogicAnalyserModel::DrawLogicAnalyzerWaveForm(CircuitSolver& solver, TComponentData& part,
                                                   const BenchOptions& options)
{
    auto& w = part.State;
    const ModelPins pins(solver, part);
    if (!options.triggerAuto && !m_triggered) {
        const int level = pins.logic(3);
        const bool starts = options.triggerPositive ? w[Trigger] == 0 && level == 1 : w[Trigger] == 1 && level == 0;
        // A floating level is stored too, so 0, 5, 1 on the trigger pin is no rising edge; 0 must
        // be followed directly by 1.
        w[Trigger] = level;
        if (!starts) {
            return;
        }
        startSweep(pins.logic(1), pins.logic(2), part);
    }
    // The fraction is kept between calls: a window of 320 adds 0.5 a cycle, so x moves on every
    // second cycle.
    const double next = m_position + static_cast<double>(kTraceWidth) / w[Window];
    int x = static_cast<int>(next);
    if (x < kTraceWidth) {
        m_position = next;
    } else if (m_triggered) {
        m_triggered = false; // the trace stays until the next trigger
        return;
    } else {
        m_trace.fill(colours::White);
        m_position = 0;
        m_lastX = 0;
        x = 0;
    }
    // Both lines are drawn at their old heights up to x before the edges are followed, so a change
    // shows as a vertical stroke at x.
    m_trace.line(m_lastX, m_y1, x, m_y1, colours::Black);
    m_trace.line(m_lastX, m_y2, x, m_y2, colours::Black);
    m_lastX = x;
    followEdge(pins.logic(1), w[Channel1], m_y1, kHigh1, kLow1, x);
    followEdge(pins.logic(2), w[Channel2], m_y2, kHigh2, kLow2, x);
}

} // namespace kivobench
