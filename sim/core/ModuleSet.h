#pragma once

#include "lib/pic/RegisterFile.h"
#include "sim/core/ModulePortA.h"
#include "sim/core/ModulePortB.h"
#include "sim/core/ModulePullup.h"

namespace kivosim {

// What the port modules ask of the main window.
class ModuleListener {
public:
    virtual ~ModuleListener() = default;
    // A module picture, the charge gauge or the pins changed: the views and the port panels refresh.
    virtual void modulesChanged() {}
    // Sound is on (the sound entry reads "&Off").
    virtual bool soundOn() const { return false; }
};

// The "&Modules" menu's seven items: one module per port, plugged into the register file's pin computation.
class ModuleSet {
public:
    enum class Item { Ra4Led, Ra4Schmitt, Signal, Switch, SevenSeg, RbChange, Rb0Int };

    explicit ModuleSet(RegisterFile& registers, ModuleListener* listener = nullptr);
    ~ModuleSet();
    ModuleSet(const ModuleSet&) = delete;
    ModuleSet& operator=(const ModuleSet&) = delete;

    void setListener(ModuleListener* listener) { m_listener = listener; }
    // While "Real &World" is checked the board's pictures take the module places and the items do nothing.
    void setRealWorld(bool on) { m_realWorld = on; }
    // Entering a board mode takes every module off.
    void uncheckAll();

    // The menu items: each toggles its module.
    void RA4LED1Click() { toggle(Item::Ra4Led); }
    void RA4In1Click() { toggle(Item::Ra4Schmitt); }
    void Signal1Click() { toggle(Item::Signal); }
    void Switch1Click() { toggle(Item::Switch); }
    void N7Seg1Click() { toggle(Item::SevenSeg); }
    void PortBIRQ1Click() { toggle(Item::RbChange); }
    void RB0Int1Click() { toggle(Item::Rb0Int); }
    void toggle(Item item);
    bool checked(Item item) const;

    void PAImageMouseDown(int x, int y) { m_portA.press(x, y); }
    void Seg7MouseDown(int x, int y) { m_portB.press(x, y); }

    // Timer2's parts of the modules: the signal generator (only while running) and the pull-up mark.
    void timer2Tick(bool running);
    // Every start of a run.
    void runStarted() { m_portA.runStarted(); }
    // "&Float": floating inputs take new random levels; a port with a module keeps what the module gives it,
    // and while the board drives the pins nothing changes.
    void RandomInputs();

    ModulePortA& portA() { return m_portA; }
    const ModulePortA& portA() const { return m_portA; }
    ModulePortB& portB() { return m_portB; }
    const ModulePortB& portB() const { return m_portB; }
    const ModulePullup& pullup() const { return m_pullup; }
    // The pull-up mark shows while OPTION's RBPU is 0.
    bool pullupOn() const { return m_registers.pullupOn(); }

private:
    void notify();
    void installHooks();

    RegisterFile& m_registers;
    ModuleListener* m_listener;
    ModulePortA m_portA;
    ModulePortB m_portB;
    ModulePullup m_pullup;
    bool m_realWorld = false;
};

} // namespace kivosim
