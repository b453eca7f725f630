#include "SerialEepromModel.h"

#include "bench/core/ModelPins.h"

namespace kivobench {
namespace {

// State words of the part.
enum Word : std::size_t { Transfer, WriteEnabled, LastClock, DataOut, Opcode, Counter, Shift, Address };
// Transfer states.
enum : int {
    WaitStart,
    FirstOpcodeBit,
    SecondOpcodeBit,
    AddressBits,
    ReadingOut,
    DataBits,
    IgnoreUntilDeselected = 10
};
// DO: 0 low (busy, or a 0 bit), 1 high, 2 released.
constexpr int kReleased = 2;
constexpr int kDataOutPin = 4;

} // namespace

std::string serialEepromLabel(int cell, int value)
{
    return "Memory Location [" + std::to_string(cell) + "] = " + std::to_string(value);
}

void SerialEepromModel::setUp(TComponentData& part)
{
    auto& w = part.State;
    w = {};
    w[LastClock] = 1;
    w[DataOut] = kReleased;
    m_pendingTime = 0;
    m_writeAll = false;
    m_writeDone = false;
    m_timer = 0;
    m_selLamp = m_wenLamp = m_busyLamp = false;
}

SolverCode SerialEepromModel::DOSerialEeprom(CircuitSolver& solver, TComponentData& part, Cells& cells)
{
    auto& w = part.State;
    const ModelPins pins(solver, part);
    const int cs = pins.logic(1);
    if (cs == 5) {
        return SolverCode::Stable;
    }
    if (cs == 0) {
        w[Transfer] = WaitStart;
        m_selLamp = false;
        if (m_writeDone) {
            m_writeDone = false;
            w[DataOut] = kReleased;
        } else if (m_pendingTime != 0) {
            m_timer = m_pendingTime;
            m_pendingTime = 0;
            m_busyLamp = true;
        }
        return SolverCode::Stable;
    }
    if (m_timer > 0) {
        // A status read while the write cycle runs: DO low for busy.
        if (w[DataOut] != 0) {
            if (pins.heldByAnother(kDataOutPin)) {
                return SolverCode::ModelShort;
            }
            w[DataOut] = 0;
        }
        return SolverCode::Stable;
    }
    const int clock = pins.logic(2);
    if (clock == 5) {
        return SolverCode::Stable;
    }
    const int in = pins.logic(3);
    const int bit = in == 1 ? 1 : 0;
    const bool rising = clock == 1 && w[LastClock] == 0;
    switch (w[Transfer]) {
    case WaitStart:
        if (in == 1) {
            if (rising) {
                w[Transfer] = FirstOpcodeBit;
            }
            m_selLamp = true;
        }
        break;
    case FirstOpcodeBit:
        if (rising) {
            w[Opcode] = in != 0 ? 2 : 0; // a floating first bit counts as 1
            w[Transfer] = SecondOpcodeBit;
        }
        break;
    case SecondOpcodeBit:
        if (rising) {
            w[Opcode] += bit;
            w[Transfer] = AddressBits;
            w[Counter] = 0;
            w[Shift] = 0;
        }
        break;
    case AddressBits:
        // Once an instruction has run, further clocks change nothing until a new one is counted in.
        if (rising && w[Counter] < 7) {
            // Only the 7-bit address field is kept: after an ERASE the next seven clocks address afresh.
            w[Shift] = (2 * w[Shift] + bit) & 0x7F;
            if (++w[Counter] == 7) {
                if (const std::optional<SolverCode> result = execute(solver, part, cells)) {
                    return *result;
                }
            }
        }
        break;
    case ReadingOut:
        if (rising) {
            if (pins.heldByAnother(kDataOutPin)) {
                return SolverCode::ModelShort;
            }
            w[DataOut] = (w[Shift] & w[Counter]) != 0 ? 1 : 0;
            w[Counter] /= 2;
            if (w[Counter] == 0) {
                // The read goes on with the next cell, wrapping after cell 7.
                w[Counter] = 128;
                w[Address] = (w[Address] + 1) & 7;
                w[Shift] = cells[static_cast<std::size_t>(w[Address])];
            }
        }
        break;
    case DataBits:
        if (rising && w[Counter] < 8) {
            w[Shift] = 2 * w[Shift] + bit;
            if (++w[Counter] == 8) {
                if (m_writeAll) {
                    m_pendingTime = kWriteAllCycles;
                    m_writeAll = false;
                    cells.fill(w[Shift]);
                } else {
                    m_pendingTime = kWriteCycles;
                    cells[static_cast<std::size_t>(w[Address])] = w[Shift];
                }
            }
        }
        break;
    default:
        break;
    }
    w[LastClock] = clock;
    return SolverCode::Stable;
}

// The instruction in the opcode and the 7 address bits. Returns nothing to go on with the pass's end (the clock level
// is kept), or the pass's result where the pass ends here.
std::optional<SolverCode> SerialEepromModel::execute(CircuitSolver& solver, TComponentData& part, Cells& cells)
{
    auto& w = part.State;
    const int cell = w[Shift] & 7;
    const bool enabled = w[WriteEnabled] == 1;
    const auto ignore = [&w] {
        w[Transfer] = IgnoreUntilDeselected;
        return SolverCode::Stable;
    };
    switch (w[Opcode]) {
    case 2: // READ
        w[Shift] = cells[static_cast<std::size_t>(cell)];
        w[Transfer] = ReadingOut;
        w[Counter] = 128;
        w[Address] = cell;
        if (ModelPins(solver, part).heldByAnother(kDataOutPin)) {
            return SolverCode::ModelShort;
        }
        w[DataOut] = 0; // the dummy 0 bit
        return std::nullopt;
    case 1: // WRITE
        if (!enabled) {
            return ignore();
        }
        w[Transfer] = DataBits;
        w[Address] = cell;
        w[Shift] = 0;
        w[Counter] = 0;
        return std::nullopt;
    case 3: // ERASE: the state stays, so seven more clocks would erase the cell they address
        if (!enabled) {
            return ignore();
        }
        cells[static_cast<std::size_t>(cell)] = 255;
        m_pendingTime = kWriteCycles;
        w[Counter] = 0;
        return std::nullopt;
    default:
        break;
    }
    switch ((w[Shift] >> 5) & 3) {
    case 3: // EWEN
        w[WriteEnabled] = 1;
        w[Transfer] = IgnoreUntilDeselected;
        m_wenLamp = true;
        return std::nullopt;
    case 0: // EWDS
        w[WriteEnabled] = 0;
        w[Transfer] = IgnoreUntilDeselected;
        m_wenLamp = false;
        return std::nullopt;
    case 2: // ERAL
        if (!enabled) {
            return ignore();
        }
        cells.fill(255);
        m_pendingTime = kEraseAllCycles;
        return std::nullopt;
    default: // WRAL
        if (!enabled) {
            return ignore();
        }
        w[Transfer] = DataBits;
        w[Address] = cell;
        w[Shift] = 0;
        w[Counter] = 0;
        m_writeAll = true;
        return std::nullopt;
    }
}

SerialEepromModel::TimerEnd SerialEepromModel::countDown(CircuitSolver& solver, TComponentData& part)
{
    if (m_timer == 0 || --m_timer > 0) {
        return TimerEnd::Running;
    }
    m_busyLamp = false;
    if (ModelPins(solver, part).heldByAnother(kDataOutPin)) {
        return TimerEnd::Short;
    }
    if (part.State[DataOut] == 0) {
        part.State[DataOut] = 1; // ready
        m_writeDone = true;
    }
    return TimerEnd::Ended;
}

bool SerialEepromModel::drivesDataOut(const TComponentData& part)
{
    return part.State[DataOut] != kReleased;
}

bool SerialEepromModel::dataOutHigh(const TComponentData& part)
{
    return part.State[DataOut] != 0;
}

} // namespace kivobench
