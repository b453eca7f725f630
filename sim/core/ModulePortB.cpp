/*
 * Computes what port B reads with a display or a key plugged in. pins() combines latch, TRISB and
 * the key's position, and remembers the levels for the display; press() flips a key, calls the
 * register file and then tells the change handler.
 */
#include "ModulePortB.h"

namespace kivosim {

ModulePortB::ModulePortB(RegisterFile& registers) : m_registers(registers) {}

void ModulePortB::notify()
{
    if (m_changed) {
        m_changed();
    }
}

// Only plugging in the display releases the RB7..RB4 key; otherwise a key keeps its position while
// its module is off.
void ModulePortB::choose(PortBModuleKind kind)
{
    m_kind = kind;
    if (kind == PortBModuleKind::SevenSeg) {
        m_rbChangeKey = false;
    }
    notify();
}

std::uint8_t ModulePortB::pins(std::uint8_t latch, std::uint8_t tris)
{
    // Outputs drive their latch; an input reads 0 (C) unless a key pulls it high (D).
    const auto driven = static_cast<std::uint8_t>(latch & ~tris);
    const auto pulled = static_cast<std::uint8_t>(tris | driven);
    std::uint8_t result = driven;
    switch (m_kind) {
    case PortBModuleKind::SevenSeg:
        // Every read of PORTB comes here: the display is drawn again only when its pins changed.
        if (driven != m_displayPins) {
            m_displayPins = driven;
            notify();
        }
        break;
    case PortBModuleKind::RbChange:
        // The key decides the upper four inputs, while the lower four read 1 as inputs. With TRISB
        // F1h and latch 0Fh the result is 0Fh with the key up and FFh with it down.
        result = static_cast<std::uint8_t>(((m_rbChangeKey ? pulled : driven) & 0xF0) | (pulled & 0x0F));
        break;
    case PortBModuleKind::Rb0Int:
        result = static_cast<std::uint8_t>(((m_rb0Key ? pulled : driven) & 0x01) | (driven & 0xFE));
        break;
    case PortBModuleKind::None:
        break;
    }
    return result;
}

bool ModulePortB::press(int x, int y)
{
    if (x < 52 || x > 66 || y < 28 || y > 57) {
        return false;
    }
    if (m_kind == PortBModuleKind::RbChange) {
        m_rbChangeKey = !m_rbChangeKey;
    } else if (m_kind == PortBModuleKind::Rb0Int) {
        m_rb0Key = !m_rb0Key;
    } else {
        return false;
    }
    m_registers.PortBControl();
    notify();
    return true;
}

std::string ModulePortB::picture() const
{
    switch (m_kind) {
    case PortBModuleKind::SevenSeg:
        return "pbm";
    case PortBModuleKind::RbChange:
        return m_rbChangeKey ? "pbiqn" : "pbiqf";
    case PortBModuleKind::Rb0Int:
        return m_rb0Key ? "pbrbn" : "pbrbf";
    case PortBModuleKind::None:
        break;
    }
    return {};
}

} // namespace kivosim
