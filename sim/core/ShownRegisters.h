#pragma once

#include "lib/pic/Registers.h"

#include <array>
#include <cstdint>

namespace kivosim {

class DefinedMarks;
class RegisterFile;

// What the register panels and the RAM window show of the register file. In visual running the engine writes an
// instruction's results before its sprite carries them there: the rows the script is still to deliver keep the
// value and mark they had as the instruction began, until the effect step that delivers them.
class ShownRegisters {
public:
    // The look of every row and of the pins, taken before the instruction's results reach the register file.
    void takeBefore(const RegisterFile& registers, const DefinedMarks& marks);
    // The row keeps the look taken until released (a register seen in both banks in both rows; the port
    // latches, directions and OPTION with the pins they drive). Row 0 is no row.
    void hold(int row);
    void release(int row);
    void releaseAll();

    bool held(int row) const { return m_held[static_cast<std::size_t>(row)]; }
    std::uint8_t value(const RegisterFile& registers, int row) const;
    bool defined(const RegisterFile& registers, const DefinedMarks& marks, int row) const;
    std::uint8_t portAPins(const RegisterFile& registers) const;
    std::uint8_t portBPins(const RegisterFile& registers) const;

    // The register row an effect step delivers its value to; 0 when it delivers none.
    static int rowDeliveredBy(int code, int resultRow);

private:
    void setHeld(int row, bool held);

    std::array<std::uint8_t, Row::Count> m_value{};
    std::array<bool, Row::Count> m_defined{};
    std::array<bool, Row::Count> m_held{};
    std::uint8_t m_portAPins = 0;
    std::uint8_t m_portBPins = 0;
};

} // namespace kivosim
