#pragma once

#include "lib/pic/RegisterFile.h"
#include "platform/core/Timer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kivosim {

enum class PortAModuleKind { None, Ra4Led, Ra4Schmitt, Signal, Switch };

// The circuits that plug onto RA4. Models: an open-collector LED, a Schmitt-trigger input charged through an RC
// by a key, a slow square wave and a push switch with contact bounce; each decides RA4's level while RA4 is an
// input or an open-drain output left high. Leaves out: currents, and any analog level between the two states.
class ModulePortA {
public:
    static constexpr int kWidth = 92;
    static constexpr int kHeight = 91;

    explicit ModulePortA(RegisterFile& registers);

    // Something that the picture, the gauge or the pins show has changed.
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    PortAModuleKind kind() const { return m_kind; }
    // Plugs a module in (its start state) or, with None, takes the module off.
    void choose(PortAModuleKind kind);

    // The pins with this module, given (latch OR tris) AND 1Fh: the inputs read 1 unless the module pulls RA4.
    std::uint8_t pins(std::uint8_t pins);

    // A press on the picture at (x, y); true when it hit the module's key.
    bool press(int x, int y);
    // Timer3, every 50 ms while a charge or a bounce is under way.
    void timer3Tick();
    platform::Timer& timer3() { return m_timer3; }
    // Timer2's part, every 100 ms: the signal generator moves only while a program runs.
    void signalTick(bool running);
    // After the dialog wrote PORTA or TRISA: a charge past a threshold switches the trigger's output.
    void settleSchmitt();
    // After a reset or a panel refresh: the trigger's output follows the charge shown.
    void schmittFromCharge();
    // Every start of a run puts a lit LED out until RA4 drives it again.
    void runStarted();

    // The picture's name; empty while no module is shown.
    std::string picture() const;
    bool gaugeShown() const { return m_kind == PortAModuleKind::Ra4Schmitt; }
    int gaugeValue() const { return m_charge < 0 ? 0 : (m_charge > 100 ? 100 : m_charge); }

    bool LedLit() const { return m_ledLit; }
    bool SchmittKey() const { return m_schmittKey; }
    int Charge() const { return m_charge; }
    int ChargeStep() const { return m_chargeStep; }
    int SchmittState() const { return m_schmittState; }
    bool SignalLevel() const { return m_signalLevel; }
    int SignalTicks() const { return m_signalTicks; }
    bool SwitchClosed() const { return m_switchClosed; }
    int BouncePhase() const { return m_bouncePhase; }
    int BounceTicks() const { return m_bounceTicks; }

private:
    void portAControl();
    void notify();
    bool ra4DrivenLow() const;
    void chargeTick();
    void bounceTick();

    RegisterFile& m_registers;
    std::function<void()> m_changed;
    platform::Timer m_timer3{50};
    PortAModuleKind m_kind = PortAModuleKind::None;
    bool m_ledLit = false;
    bool m_schmittKey = false;
    int m_charge = 0;
    int m_chargeStep = 5;
    int m_schmittState = 0;
    bool m_signalLevel = false;
    int m_signalTicks = 60;
    bool m_switchClosed = false;
    int m_bouncePhase = 0;
    int m_bounceTicks = 0;
    bool m_bounceRepeat = false;
    std::string m_switchPicture = "debff";
};

} // namespace kivosim
