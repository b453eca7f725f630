#pragma once

#include "lib/pic/Registers.h"

#include <cstdint>

namespace kivosim {

// What the chip knows of interrupts between instructions: the source entered last, the return address of the
// routine the program was interrupted into (the return to it ends the routine), and how the chip sampled the
// interrupt around the last instruction.
class InterruptState {
public:
    void startUp()
    {
        m_source = InterruptSource::None;
        m_inRoutine = false;
        m_returnAddress = -1;
        m_sampled = false;
        m_dueAtEnd = false;
        m_entryCycles = 2;
    }

    InterruptSource source() const { return m_source; }
    // An entry: the routine starts with the first entry from the program (an entry inside it nests).
    void entered(InterruptSource source)
    {
        m_source = source;
        m_sampled = false;
        m_dueAtEnd = false;
    }
    void pushed(std::uint16_t returnAddress)
    {
        if (!m_inRoutine) {
            m_inRoutine = true;
            m_returnAddress = returnAddress;
        }
    }
    void returnedTo(std::uint16_t address)
    {
        if (address == m_returnAddress) {
            m_inRoutine = false;
            m_returnAddress = -1;
        }
    }
    bool inRoutine() const { return m_inRoutine; }

    // Found due as an instruction started: entered after it (or in its second cycle).
    bool sampled() const { return m_sampled; }
    void setSampled(bool sampled) { m_sampled = sampled; }
    // The chip itself made one due (an instruction's end, a wake-up, an EEPROM write's end).
    bool dueAtEnd() const { return m_dueAtEnd; }
    void setDueAtEnd(bool due) { m_dueAtEnd = due; }
    // The entry's cycles not already spent in the instruction before it: 2, or 1 after a two-cycle instruction
    // that started with the interrupt sampled.
    void setEntryCycles(int cycles) { m_entryCycles = cycles; }
    int takeEntryCycles()
    {
        const int cycles = m_entryCycles;
        m_entryCycles = 2;
        return cycles;
    }
    // Instructions that started and ended with no interrupt due leave the marks so.
    void quietEnd(bool dueNow)
    {
        m_sampled = false;
        m_entryCycles = 2;
        m_dueAtEnd = dueNow;
    }

private:
    InterruptSource m_source = InterruptSource::None;
    bool m_inRoutine = false;
    int m_returnAddress = -1;
    bool m_sampled = false;
    bool m_dueAtEnd = false;
    int m_entryCycles = 2;
};

} // namespace kivosim
