#pragma once

#include "bench/core/Circuit.h"
#include "bench/core/Levels.h"

#include <array>
#include <optional>
#include <string>

namespace kivobench {

class CircuitSolver;

// The three-wire serial EEPROM of the 93C46 kind in its 8-bit organisation, keeping 8 cells: its bit protocol on
// CS, CLK, DI and DO (state words 0 to 7), the write cycle timed in instruction cycles, and its SEL, WEN and
// BUSY lamps.
class SerialEepromModel {
public:
    using Cells = std::array<int, 8>;

    static constexpr int kWriteCycles = 4000;
    static constexpr int kEraseAllCycles = 8000;
    static constexpr int kWriteAllCycles = 16000;

    // A circuit set-up: the transfer starts afresh with writing disabled and no write cycle; the cells stay.
    void setUp(TComponentData& part);
    // One solver pass; Stable or ModelShort when DO would drive a node another driver holds.
    SolverCode DOSerialEeprom(CircuitSolver& solver, TComponentData& part, Cells& cells);

    enum class TimerEnd { Running, Ended, Short };
    // One instruction cycle of the running write cycle. At its end the BUSY lamp goes dark and DO reports ready;
    // a DO node held by another driver then is a short.
    TimerEnd countDown(CircuitSolver& solver, TComponentData& part);
    // Cycles until countDown() ends the write cycle (0: none runs); fewer pass at once with passCycles().
    int cyclesToEvent() const { return m_timer; }
    // DO is driven (high or low) unless released.
    static bool drivesDataOut(const TComponentData& part);
    static bool dataOutHigh(const TComponentData& part);
    void passCycles(int cycles) { m_timer -= cycles; }

    bool selLamp() const { return m_selLamp; }
    bool wenLamp() const { return m_wenLamp; }
    bool busyLamp() const { return m_busyLamp; }
    int writeCycleLeft() const { return m_timer; }

private:
    std::optional<SolverCode> execute(CircuitSolver& solver, TComponentData& part, Cells& cells);

    int m_pendingTime = 0;
    bool m_writeAll = false;
    bool m_writeDone = false;
    int m_timer = 0;
    bool m_selLamp = false;
    bool m_wenLamp = false;
    bool m_busyLamp = false;
};

// The caption of the Options page's label for cell n: "Memory Location [n] = " and the value.
std::string serialEepromLabel(int cell, int value);

} // namespace kivobench
