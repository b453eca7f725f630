#pragma once

#include "lib/pic/RegisterFile.h"

#include <array>

namespace kivosim {

// Which registers the windows show in black: those the program stored to (read from the register file's journal)
// and those the step player marked. Power-on and reset clear both; a value typed into Enter Data sets neither.
class DefinedMarks {
public:
    bool ValueDefined(const RegisterFile& registers, int row) const
    {
        return m_marked[cell(row)] || registers.stored(row);
    }
    void setValueDefined(RegisterFile& registers, int row, bool defined)
    {
        m_marked[cell(row)] = defined;
        if (!defined) {
            registers.forgetStore(row);
        }
    }
    void clearValueDefined(RegisterFile& registers)
    {
        m_marked.fill(false);
        registers.forgetStores();
    }

private:
    static std::size_t cell(int row) { return static_cast<std::size_t>(RegisterFile::cellOf(row)); }

    std::array<bool, Row::Count> m_marked{};
};

} // namespace kivosim
