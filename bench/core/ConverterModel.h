#pragma once

#include "bench/core/Circuit.h"
#include "bench/core/Levels.h"

#include <string>

namespace kivobench {

class CircuitSolver;

// The 12-bit serial A/D converter: /CS falling starts a conversion of 9 instruction cycles (DOut low), its end
// shows DOut high, and each falling Clk edge then puts the next bit on DOut: a 1, the 12 bits of the value from
// the top, then 0s. The value is 4095 minus the voltage bar's position (one step a millivolt).
class ConverterModel {
public:
    static constexpr int kConversionCycles = 9;
    static constexpr int kTopPosition = 4095; // the bar's start: 0 volts

    void setUp(TComponentData& part);
    // A run start abandons a conversion in progress.
    void stopTimer() { m_timer = 0; }
    // One solver pass; Stable or ModelShort when DOut is held by another driver as a conversion starts.
    SolverCode DoMAXChip(CircuitSolver& solver, TComponentData& part, int barPosition, bool& outputChanged);
    // One instruction cycle of the conversion; true at its end, when the circuit must be solved to show it.
    bool countDown(TComponentData& part);
    // Cycles until countDown() ends the conversion (0: none runs); fewer pass at once with passCycles().
    int cyclesToEvent() const { return m_timer; }
    void passCycles(int cycles) { m_timer -= cycles; }
    // What the part puts on DOut: floating while /CS is high.
    static NodeLevel dataOut(const TComponentData& part);
    static bool drivesDataOut(const TComponentData& part) { return dataOut(part) != NodeLevel::Floating; }

private:
    int m_timer = 0;
};

// The bar's voltage as the box beside it shows it: 4095 - position millivolts as "0.000V" to "4.095V".
std::string converterVoltage(int barPosition);

} // namespace kivobench
