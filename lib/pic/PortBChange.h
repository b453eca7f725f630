#pragma once

#include "lib/pic/RegisterFile.h"

#include <cstdint>

namespace kivosim {

// Port B's change test at every instruction end: RB7..RB4 inputs against the reference a PORTB access took
// ("MISMATCH", RBIF), and RB0's edge in the sense INTEDG picks (INTF).
class PortBChange {
public:
    // A new start: no reference yet, RB0's level as it stands.
    void startUp(std::uint8_t pins)
    {
        m_reference = 0;
        m_mismatch = false;
        m_accessed = false;
        m_rb0Last = pins & 1;
    }
    // The current instruction reads or writes PORTB: its end takes a new reference (endAccess).
    void accessed() { m_accessed = true; }
    bool accessPending() const { return m_accessed; }
    // The end of an instruction that accessed PORTB: the pins become the reference, the mismatch ends.
    void endAccess(std::uint8_t pins)
    {
        m_accessed = false;
        m_reference = pins & 0xF0;
        m_mismatch = false;
    }
    void endAccessIfPending(std::uint8_t pins)
    {
        if (m_accessed) {
            endAccess(pins);
        }
    }

    // The test: the mismatch as the pins stand, and RBIF and INTF set as they call for.
    void test(RegisterFile& regs)
    {
        const Found found = look(regs);
        m_mismatch = found.mismatch;
        m_rb0Last = regs.PortBPins & 1;
        if (found.flags && (regs.value(Row::INTCON) & found.flags) != found.flags) {
            regs.SetIRQFlag(found.flags);
        }
    }
    // True when the test would change nothing: the pins are those it last saw and their flags are set.
    bool settled(const RegisterFile& regs) const
    {
        const Found found = look(regs);
        return found.mismatch == m_mismatch && (regs.PortBPins & 1) == m_rb0Last &&
               (regs.value(Row::INTCON) & found.flags) == found.flags;
    }
    bool mismatch() const { return m_mismatch; }

private:
    struct Found {
        bool mismatch = false;
        std::uint8_t flags = 0;
    };
    Found look(const RegisterFile& regs) const
    {
        const std::uint8_t pins = regs.PortBPins;
        Found found;
        // Only the inputs among RB7..RB4 take part in the change test.
        found.mismatch = ((pins ^ m_reference) & 0xF0 & regs.TrisBShadow) != 0;
        if (found.mismatch) {
            found.flags |= Intcon::RBIF;
        }
        const std::uint8_t rb0 = pins & 1;
        if (rb0 != m_rb0Last) {
            const bool rising = (regs.value(Row::OPTION) & Option::INTEDG) != 0;
            if (rising == (rb0 == 1)) {
                found.flags |= Intcon::INTF;
            }
        }
        return found;
    }

    bool m_accessed = false;
    bool m_mismatch = false;
    std::uint8_t m_reference = 0;
    std::uint8_t m_rb0Last = 0;
};

} // namespace kivosim
