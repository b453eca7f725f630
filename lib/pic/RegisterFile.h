#pragma once

#include "lib/pic/Registers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kivosim {

namespace detail {

constexpr bool sharedRow(int row)
{
    if (row <= 0 || row > 256) {
        return false;
    }
    if (row <= 128) {
        return row != Row::TMR0 && row != Row::PORTA && row != Row::PORTB && row != Row::EEDATA && row != Row::EEADR;
    }
    return row != Row::OPTION && (row < Row::TRISA || row > Row::EECON2);
}

constexpr std::array<std::uint16_t, Row::Count> makeCells()
{
    std::array<std::uint16_t, Row::Count> cells{};
    for (int row = 0; row < Row::Count; ++row) {
        cells[static_cast<std::size_t>(row)] =
            static_cast<std::uint16_t>(row > 128 && sharedRow(row) ? row - 128 : row);
    }
    return cells;
}

inline constexpr std::array<std::uint16_t, Row::Count> kCells = makeCells();

} // namespace detail

// The simulated chip's data memory addressed by register rows (see Registers.h): every row's value, the journal
// of the rows the program stored to, the write masks, power-on and reset values, and the levels of the port pins.
//
// A register that both banks show lives in one cell: row r and its twin r +/- 128 read and write the same value
// and journal entry, so no write can forget a copy.
class RegisterFile {
public:
    // What a port module puts on the pins instead of floating inputs (set by the module code; empty = none).
    // Port A: given (latch OR tris) AND 1Fh, returns the pins. Port B: given the latch and TRISB, returns the pins.
    using PortAModule = std::function<std::uint8_t(std::uint8_t pins)>;
    using PortBModule = std::function<std::uint8_t(std::uint8_t latch, std::uint8_t tris)>;

    // Folds a row onto the cell that holds it: the bank 1 row of a register seen in both banks reaches bank 0's.
    static constexpr int cellOf(int row) { return detail::kCells[static_cast<std::size_t>(row)]; }
    // True for the rows of a register that both banks show; W (258) and row 257 are never such rows.
    static constexpr bool TestForDuplication(int row) { return detail::sharedRow(row); }
    // The other bank's row of a register seen in both banks.
    static int twinRow(int row) { return row <= 128 ? row + 128 : row - 128; }
    // 07h, 87h, 50h..7Fh and D0h..FFh: they read 0 and the Enter Data dialog refuses them.
    static constexpr bool isUnimplemented(int row)
    {
        return (row >= 81 && row <= 128) || (row >= 209 && row <= 256) || row == Row::Unused07 || row == Row::Unused87;
    }
    static bool isValidRow(int row) { return row >= 0 && row < Row::Count; }

    std::uint8_t value(int row) const { return m_value[cellOf(row)]; }
    // Stores a value as it is (no mask) and notes the store in the journal.
    void setValue(int row, std::uint8_t value)
    {
        m_value[cellOf(row)] = value;
        m_stored[cellOf(row)] = true;
    }
    // Stores a value without noting it in the journal (the Enter Data dialog, power-on and reset values).
    void setValueOnly(int row, std::uint8_t value) { m_value[cellOf(row)] = value; }
    // The write masks: what a register keeps of a value written to it.
    std::uint8_t RAMNewDataCheck(std::uint8_t value, int row) const
    {
        switch (row) {
        case Row::STATUS:
        case Row::STATUS1:
            // TO and PD cannot be written.
            return static_cast<std::uint8_t>((value & 0xE7) | (this->value(Row::STATUS) & 0x18));
        case Row::EECON1:
            // RD and WR can be set but not cleared by software; bits 5-7 read 0.
            return static_cast<std::uint8_t>((value & 0x1C) | ((value | this->value(Row::EECON1)) & 0x03));
        default:
            return value & writableBits(row);
        }
    }
    // The bits a write reaches in the registers whose mask does not depend on what they hold.
    static constexpr std::uint8_t writableBits(int row)
    {
        switch (row) {
        case Row::PORTA:
        case Row::TRISA:
        case Row::PCLATH:
        case Row::PCLATH1:
            return 0x1F;
        case Row::EECON2:
            return 0;
        default:
            return isUnimplemented(row) ? 0 : 0xFF;
        }
    }

    // The journal: true once the program stored to the row (same value or not), until its reader forgets it.
    bool stored(int row) const { return m_stored[cellOf(row)]; }
    void forgetStore(int row) { m_stored[cellOf(row)] = false; }
    void forgetStores() { m_stored.fill(false); }

    // Power-on values: random where the chip's are undefined, through the program's random source.
    void SetRAMatClear();
    // The reset values of a running chip. kind 1: watchdog time-out, 2: the Reset button while asleep,
    // 3: the Reset button otherwise. An EEPROM write cut short sets WRERR.
    void ResetControl(int kind, bool eepromWriteInProgress);

    // Flag helpers (INTCON and STATUS are seen in both banks, so one store shows them in both).
    void SetStatusValue(std::uint8_t value) { setValue(Row::STATUS, value); }
    void SetIRQFlag(std::uint8_t mask) { setValue(Row::INTCON, value(Row::INTCON) | mask); }
    void ClearGIEbit() { setValue(Row::INTCON, value(Row::INTCON) & 0x7F); }

    // Pins. While the board drives them (real-world or analog mode) nothing here recomputes them.
    void setBoardMode(bool on) { m_boardMode = on; }
    bool boardMode() const { return m_boardMode; }
    void setPortAModule(PortAModule module) { m_portAModule = std::move(module); }
    void setPortBModule(PortBModule module) { m_portBModule = std::move(module); }
    // Instead of a module: the inputs (and RA4 as an open drain output "high") keep the levels a circuit put on
    // them between two port writes, and the outputs follow their latch.
    void setInputsHeld(bool held) { m_inputsHeld = held; }
    // Something outside the chip has a say on the pins: a module, or the circuit holding the inputs.
    bool pinsDrivenOutside(bool portA) const
    {
        return m_inputsHeld || (portA ? bool(m_portAModule) : bool(m_portBModule));
    }
    // Recomputes and returns port A's pins: outputs follow the latch, floating inputs take random levels,
    // RA4 as an output is open drain (reads 0 when driven low, floats when "high").
    std::uint8_t PortAControl();
    // Recomputes and returns port B's pins; with RBPU = 0 the pull-ups hold the inputs high. The value returned
    // is the one just computed: a view showing PORTB's pins shows this, not the value before the update.
    std::uint8_t PortBControl();
    // The pin part of refreshing the panels: random levels until the next PortAControl/PortBControl.
    void setRandomPins();
    // RBPU = 0: the pull-up mark shows and the port B modules see the pull-ups on.
    bool pullupOn() const { return (value(Row::OPTION) & Option::RBPU) == 0; }

    // Which port registers the current instruction wrote, changed or not (PortWrite bits): a write of the same
    // value is still a write to the board. Only those five writes set it; each step clears it as it begins.
    std::uint8_t portWrites() const { return m_portWrites; }
    void notePortWrite(std::uint8_t bit) { m_portWrites |= bit; }
    void clearPortWrites() { m_portWrites = 0; }

    std::uint8_t PortAPins = 31;
    std::uint8_t PortBPins = 255;
    std::uint8_t TrisAShadow = 31;
    std::uint8_t TrisBShadow = 255;

private:
    friend class Pic16F84; // its quick loop works on the cells directly

    std::array<std::uint8_t, Row::Count> m_value{};
    std::array<bool, Row::Count> m_stored{};
    bool m_boardMode = false;
    bool m_inputsHeld = false;
    std::uint8_t m_portWrites = 0;
    PortAModule m_portAModule;
    PortBModule m_portBModule;
};

} // namespace kivosim
