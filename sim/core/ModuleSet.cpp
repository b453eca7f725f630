/*
 * Holds one module per port and connects it to the register file. A menu item goes through
 * toggle(), which chooses the module, installs or clears the port's hook and then has the register
 * file work the port. Change reports from both modules come together in notify(), which passes
 * them to the listener if there is one.
 */
#include "ModuleSet.h"

#include "platform/core/Desktop.h"

namespace kivosim {
namespace {

PortAModuleKind portAKindOf(ModuleSet::Item item)
{
    switch (item) {
    case ModuleSet::Item::Ra4Led:
        return PortAModuleKind::Ra4Led;
    case ModuleSet::Item::Ra4Schmitt:
        return PortAModuleKind::Ra4Schmitt;
    case ModuleSet::Item::Signal:
        return PortAModuleKind::Signal;
    case ModuleSet::Item::Switch:
        return PortAModuleKind::Switch;
    default:
        return PortAModuleKind::None;
    }
}

PortBModuleKind portBKindOf(ModuleSet::Item item)
{
    switch (item) {
    case ModuleSet::Item::SevenSeg:
        return PortBModuleKind::SevenSeg;
    case ModuleSet::Item::RbChange:
        return PortBModuleKind::RbChange;
    case ModuleSet::Item::Rb0Int:
        return PortBModuleKind::Rb0Int;
    default:
        return PortBModuleKind::None;
    }
}

} // namespace

ModuleSet::ModuleSet(RegisterFile& registers, ModuleListener* listener)
    : m_registers(registers), m_listener(listener), m_portA(registers), m_portB(registers)
{
    m_portA.setChangeHandler([this] { notify(); });
    m_portB.setChangeHandler([this] { notify(); });
}

// The hooks capture this object, so they must be cleared before it goes; the register file
// outlives it.
ModuleSet::~ModuleSet()
{
    m_registers.setPortAModule({});
    m_registers.setPortBModule({});
}

void ModuleSet::notify()
{
    if (m_listener) {
        m_listener->modulesChanged();
    }
}

// Matches the hooks to the chosen modules and must run after each choose(). A port without a
// module gets an empty hook.
void ModuleSet::installHooks()
{
    if (m_portA.kind() == PortAModuleKind::None) {
        m_registers.setPortAModule({});
    } else {
        m_registers.setPortAModule([this](std::uint8_t pins) { return m_portA.pins(pins); });
    }
    if (m_portB.kind() == PortBModuleKind::None) {
        m_registers.setPortBModule({});
    } else {
        m_registers.setPortBModule([this](std::uint8_t latch, std::uint8_t tris) { return m_portB.pins(latch, tris); });
    }
}

bool ModuleSet::checked(Item item) const
{
    const PortAModuleKind a = portAKindOf(item);
    if (a != PortAModuleKind::None) {
        return m_portA.kind() == a;
    }
    // Items of port B map to None in portAKindOf(), so they end up here.
    return m_portB.kind() == portBKindOf(item);
}

void ModuleSet::toggle(Item item)
{
    if (m_realWorld) {
        return;
    }
    const bool on = !checked(item);
    const PortAModuleKind a = portAKindOf(item);
    if (m_listener && m_listener->soundOn()) {
        platform::playWave("chin.wav");
    }
    if (a != PortAModuleKind::None) {
        // Choosing a module replaces the one on the same port, and choosing the plugged one again
        // removes it. choose() already notifies, but before the hook is in place, so toggle()
        // notifies once more at the end.
        m_portA.choose(on ? a : PortAModuleKind::None);
        installHooks();
        m_registers.PortAControl();
    } else {
        m_portB.choose(on ? portBKindOf(item) : PortBModuleKind::None);
        installHooks();
        m_registers.PortBControl();
    }
    notify();
}

void ModuleSet::uncheckAll()
{
    m_portA.choose(PortAModuleKind::None);
    m_portB.choose(PortBModuleKind::None);
    installHooks();
    notify();
}

void ModuleSet::RandomInputs()
{
    if (m_registers.boardMode()) {
        return;
    }
    // A port with a module is left out, so its pins are not worked again here.
    if (m_portA.kind() == PortAModuleKind::None) {
        m_registers.PortAControl();
    }
    if (m_portB.kind() == PortBModuleKind::None) {
        m_registers.PortBControl();
    }
}

void ModuleSet::timer2Tick(bool running)
{
    m_portA.signalTick(running);
    if (m_pullup.tick(m_registers.pullupOn(), m_listener && m_listener->soundOn())) {
        notify();
    }
}

} // namespace kivosim
