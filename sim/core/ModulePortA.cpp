/*
 * Works out which level RA4 reads with a plugged-in circuit, kept as a small state machine.
 * choose() sets the start state, press() and the ticks move it on, and pins() turns it into the
 * port's value. A tick that can move the pin goes through portAControl(), which calls the register
 * file first and the change handler after it; changes of the picture or gauge alone call notify().
 * Charge and bounce share one timer.
 */
#include "ModulePortA.h"

#include "platform/core/Random.h"

namespace kivosim {
namespace {

constexpr std::uint8_t kRa4 = 0x10;
constexpr std::uint8_t kRa0to3 = 0x0F;

bool inside(int x, int y, int left, int right, int top, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

} // namespace

ModulePortA::ModulePortA(RegisterFile& registers) : m_registers(registers)
{
    m_timer3.setOnTick([this] { timer3Tick(); });
}

void ModulePortA::notify()
{
    if (m_changed) {
        m_changed();
    }
}

void ModulePortA::portAControl()
{
    m_registers.PortAControl();
    notify();
}

// Stopping the timer keeps the former module's charge or bounce from running on. The Schmitt
// trigger starts discharged with a pending switch to low (state 1), which pins() delivers later.
void ModulePortA::choose(PortAModuleKind kind)
{
    m_kind = kind;
    m_timer3.setEnabled(false);
    switch (kind) {
    case PortAModuleKind::Ra4Schmitt:
        m_chargeStep = 5;
        m_schmittState = 1;
        m_schmittKey = false;
        m_charge = 0;
        break;
    case PortAModuleKind::Signal:
        m_signalLevel = false;
        break;
    case PortAModuleKind::Switch:
        m_switchClosed = false;
        m_switchPicture = "debff";
        break;
    case PortAModuleKind::Ra4Led:
        m_ledLit = false;
        break;
    case PortAModuleKind::None:
        break;
    }
    notify();
}

// True only for an output at 0: TRISA bit 4 and PORTA bit 4 must both be clear.
bool ModulePortA::ra4DrivenLow() const
{
    return (m_registers.TrisAShadow & kRa4) == 0 && (m_registers.value(Row::PORTA) & kRa4) == 0;
}

std::uint8_t ModulePortA::pins(std::uint8_t pins)
{
    // RA0..RA3 keep what the port gives them (outputs their latch, inputs 1); only RA4 depends on the module.
    const auto low = static_cast<std::uint8_t>(pins & kRa0to3);
    const auto high = static_cast<std::uint8_t>(low | kRa4);
    switch (m_kind) {
    case PortAModuleKind::Ra4Led: {
        const bool lit = ra4DrivenLow();
        // The state is stored before notify(), so a read made by the handler finds no further
        // change.
        if (lit != m_ledLit) {
            m_ledLit = lit;
            notify();
        }
        return pins;
    }
    case PortAModuleKind::Ra4Schmitt:
        if (ra4DrivenLow()) {
            return low;
        }
        // States 1 and 2 are a switch to low or high that is reported once: this read returns it
        // and goes back to 0. While RA4 is driven low the code returns earlier, so the switch
        // stays pending.
        if (m_schmittState == 0) {
            // No switch of the trigger's output to report: RA4 keeps its level.
            return static_cast<std::uint8_t>(low | (m_registers.PortAPins & kRa4));
        }
        {
            const bool toHigh = m_schmittState == 2;
            m_schmittState = 0;
            return toHigh ? high : low;
        }
    case PortAModuleKind::Signal:
        return ra4DrivenLow() || !m_signalLevel ? low : high;
    case PortAModuleKind::Switch:
        if (ra4DrivenLow()) {
            return low;
        }
        // Phases 1 and 3 give the opposite of the key's new position, which is the bounce; a
        // closed switch reads low.
        switch (m_bouncePhase) {
        case 1:
        case 3:
            return m_switchClosed ? high : low;
        case 0:
        case 2:
        case 4:
            return m_switchClosed ? low : high;
        default:
            return pins;
        }
    case PortAModuleKind::None:
        break;
    }
    return pins;
}

bool ModulePortA::press(int x, int y)
{
    if (m_kind == PortAModuleKind::Ra4Schmitt && inside(x, y, 36, 43, 19, 34)) {
        m_schmittKey = !m_schmittKey;
        const int target = m_schmittKey ? 100 : 0;
        if (m_charge != target) {
            m_timer3.setEnabled(true);
        }
        notify();
        return true;
    }
    if (m_kind == PortAModuleKind::Switch && inside(x, y, 68, 78, 48, 66)) {
        m_bouncePhase = 0;
        m_bounceTicks = 30;
        m_bounceRepeat = false;
        m_switchClosed = !m_switchClosed;
        m_switchPicture = m_switchClosed ? "debnn" : "debff";
        m_timer3.setEnabled(true);
        portAControl();
        return true;
    }
    return false;
}

void ModulePortA::timer3Tick()
{
    if (m_kind == PortAModuleKind::Ra4Schmitt) {
        chargeTick();
    } else if (m_kind == PortAModuleKind::Switch) {
        bounceTick();
    }
}

// Moves the charge one step and arms the trigger at a threshold. From 0 it climbs by 5 to 55, by 3
// to 82 (inside 81..82, so state 2), by 2 to 92 and by 1 to 101, where the timer stops. From 101
// down it passes 46, sets state 1 at 19 and ends at 0. A charge can end outside 0..100, so
// gaugeValue() clamps it.
void ModulePortA::chargeTick()
{
    // The RC curve: big steps while far from the rail, smaller ones as the charge nears it.
    if (m_schmittKey) {
        m_charge += m_chargeStep;
        if (m_charge > 50) {
            m_chargeStep = 3;
        }
        if (m_charge > 80) {
            m_chargeStep = 2;
        }
        if (m_charge > 90) {
            m_chargeStep = 1;
        }
        if (m_charge > 100) {
            m_timer3.setEnabled(false);
            m_chargeStep = 5;
        }
        if (m_charge > 80 && m_charge < 83) {
            m_schmittState = 2;
        }
    } else {
        m_charge -= m_chargeStep;
        if (m_charge < 50) {
            m_chargeStep = 3;
        }
        if (m_charge < 20) {
            m_chargeStep = 2;
        }
        if (m_charge < 10) {
            m_chargeStep = 3;
        }
        if (m_charge <= 0) {
            m_timer3.setEnabled(false);
            m_chargeStep = 5;
        }
        if (m_charge > 17 && m_charge < 20) {
            m_schmittState = 1;
        }
    }
    if (m_schmittState != 0) {
        portAControl();
    } else {
        notify();
    }
}

// Ends one phase and sets the length of the next. A press gives 30, 20, 10 and 5 ticks, then 15,
// 20, 10 and 5: 115 ticks, or 5.75 s at 50 ms. The timer stops in phase 4, which pins() reads as
// settled.
void ModulePortA::bounceTick()
{
    if (--m_bounceTicks != 0) {
        return;
    }
    const char* bouncing = m_switchClosed ? "debnf" : "debfn";
    const char* settled = m_switchClosed ? "debnn" : "debff";
    const int phase = m_bouncePhase++;
    switch (phase) {
    case 0:
        m_bounceTicks = 20;
        m_switchPicture = bouncing;
        break;
    case 1:
        m_bounceTicks = 10;
        m_switchPicture = settled;
        break;
    case 2:
        m_bounceTicks = 5;
        m_switchPicture = bouncing;
        break;
    case 3:
        m_switchPicture = settled;
        if (m_bounceRepeat) {
            m_timer3.setEnabled(false);
        } else {
            // The contacts bounce a second time before they settle.
            m_bounceRepeat = true;
            m_bounceTicks = 15;
            m_bouncePhase = 0;
        }
        break;
    default:
        break;
    }
    portAControl();
}

void ModulePortA::signalTick(bool running)
{
    if (m_kind != PortAModuleKind::Signal || !running) {
        return;
    }
    // The count stands still while no program runs, so an interrupted half wave goes on where it
    // stopped.
    if (--m_signalTicks != 0) {
        return;
    }
    // Each half wave lasts 4.0 to 5.9 s.
    m_signalTicks = 40 + platform::Random::program().below(20);
    m_signalLevel = !m_signalLevel;
    portAControl();
}

void ModulePortA::settleSchmitt()
{
    if (!m_schmittKey && m_charge < 20) {
        m_schmittState = 1;
    } else if (m_schmittKey && m_charge > 83) {
        m_schmittState = 2;
    }
}

void ModulePortA::schmittFromCharge()
{
    if (m_kind == PortAModuleKind::Ra4Schmitt) {
        // There is one midpoint here, whatever the key's position: a charge of 50 gives high, 49
        // low.
        m_schmittState = gaugeValue() >= 50 ? 2 : 1;
    }
}

void ModulePortA::runStarted()
{
    if (m_ledLit) {
        m_ledLit = false;
        notify();
    }
}

std::string ModulePortA::picture() const
{
    switch (m_kind) {
    case PortAModuleKind::Ra4Led:
        return m_ledLit ? "pan" : "paf";
    case PortAModuleKind::Ra4Schmitt:
        return m_schmittKey ? "pastn" : "past";
    case PortAModuleKind::Signal:
        return m_signalLevel ? "pasgh" : "pasgl";
    case PortAModuleKind::Switch:
        return m_switchPicture;
    case PortAModuleKind::None:
        break;
    }
    return {};
}

} // namespace kivosim
