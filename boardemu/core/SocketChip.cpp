#include "SocketChip.h"

#include "BitTiming.h"
#include "ProgrammerBoard.h"

#include <algorithm>

namespace boardemu {
namespace {

namespace Row = kivosim::Row;
using Result = kivosim::Pic16F84::Result;

constexpr std::uint8_t kRa0 = 0x01;
constexpr std::uint8_t kRa1 = 0x02;
constexpr std::uint8_t kRa4 = 0x10;
constexpr std::uint16_t kWatchdogFuse = 0x0004; // WDTE in the configuration word

} // namespace

SocketChip::SocketChip()
{
    kivosim::RegisterFile& regs = m_core.registers();
    regs.setPortAModule([this](std::uint8_t) { return portAPins(); });
    regs.setPortBModule([this](std::uint8_t latch, std::uint8_t tris) { return portBPins(latch, tris); });
}

void SocketChip::powerOn(const ChipModel& image)
{
    std::array<int, kivosim::kEepromBytes> eeprom{};
    for (int address = 0; address < kivosim::kEepromBytes; ++address) {
        eeprom[static_cast<std::size_t>(address)] = image.data[static_cast<std::size_t>(address)];
    }
    for (int address = 0; address < kivosim::kProgramWords; ++address) {
        m_core.loadWord(address, image.program[static_cast<std::size_t>(address)] & 0x3FFF);
    }
    m_core.setEepromImage(eeprom);
    m_core.InitialiseAll();
    m_eepromAtPowerOn = m_core.eeprom();
    m_core.setWatchdogEnabled((image.config & kWatchdogFuse) != 0);
    m_core.SetStartUpVariables();
    m_ra0 = m_toChip.levelAt(m_now);
    m_core.registers().PortAControl();
    m_core.registers().PortBControl();
    m_core.NewStartUp();
    start();
}

void SocketChip::powerOff(ChipModel& image)
{
    if (!m_powered) {
        return;
    }
    // Only the bytes the program wrote: the image may have been changed from outside in the meantime.
    for (std::size_t address = 0; address < m_eepromAtPowerOn.size(); ++address) {
        if (m_core.eeprom()[address] != m_eepromAtPowerOn[address]) {
            image.data[address] = m_core.eeprom()[address];
        }
    }
    m_powered = false;
    m_fault.clear();
}

void SocketChip::resetLine()
{
    if (!m_powered) {
        return;
    }
    m_core.reset(m_core.Asleep() ? kivosim::ResetKind::ButtonAsleep : kivosim::ResetKind::Button);
    start();
}

void SocketChip::start()
{
    m_core.setTimersDone(true);
    m_powered = true;
    m_fault.clear();
    m_fromChip.reset(); // a frame cut off by the reset is no byte
    m_nextTick = m_now + kivosim::kCyclesPerSlowTick;
}

void SocketChip::setCircuit(std::uint8_t portA, std::uint8_t portB, std::uint8_t drivenB)
{
    m_circuitA = portA;
    m_circuitB = portB;
    m_drivenB = drivenB;
}

// Outputs follow their latch (RA4 only pulls low); RA0 is the board's line, RA1 read as an input finds the board's
// receiver idling high, RA2 to RA4 the circuit.
std::uint8_t SocketChip::portAPins() const
{
    const kivosim::RegisterFile& regs = m_core.registers();
    const std::uint8_t tris = regs.TrisAShadow & 0x1F;
    const std::uint8_t latch = regs.value(Row::PORTA) & 0x1F;
    const auto outside = static_cast<std::uint8_t>((m_circuitA & ~(kRa0 | kRa1)) | (m_ra0 ? kRa0 : 0) | kRa1);
    auto pins = static_cast<std::uint8_t>((latch & ~tris) | (outside & tris));
    if (!(tris & kRa4) && (latch & kRa4)) {
        pins = static_cast<std::uint8_t>((pins & ~kRa4) | (outside & kRa4));
    }
    return static_cast<std::uint8_t>(pins & 0x1F);
}

// Inputs the circuit does not drive follow the pull-ups.
std::uint8_t SocketChip::portBPins(std::uint8_t latch, std::uint8_t tris) const
{
    const std::uint8_t floating = m_core.registers().pullupOn() ? 0xFF : 0x00;
    const auto outside = static_cast<std::uint8_t>((m_circuitB & m_drivenB) | (floating & ~m_drivenB));
    return static_cast<std::uint8_t>((latch & ~tris) | (outside & tris));
}

bool SocketChip::ra1Level() const
{
    const kivosim::RegisterFile& regs = m_core.registers();
    return (regs.TrisAShadow & kRa1) || (regs.value(Row::PORTA) & kRa1);
}

void SocketChip::run(std::uint64_t cycles)
{
    const std::uint64_t target = m_now + cycles;
    while (m_now < target) {
        if (!running()) {
            m_now = target;
        } else if (m_core.Asleep()) {
            sleepUntil(target);
        } else {
            stepOnce();
        }
    }
    m_ra0 = m_toChip.levelAt(m_now);
    m_fromChip.observe(m_now, !running() || ra1Level());
}

void SocketChip::stepOnce()
{
    kivosim::RegisterFile& regs = m_core.registers();
    m_ra0 = m_toChip.levelAt(m_now);
    regs.PortAPins = portAPins();
    regs.PortBPins = portBPins(regs.value(Row::PORTB), regs.TrisBShadow);
    const std::uint64_t before = m_core.cycles();
    switch (m_core.step()) {
    case Result::Ok:
    case Result::Interrupt:
    case Result::Asleep:
        break;
    case Result::WatchdogReset:
        m_core.reset(kivosim::ResetKind::Watchdog);
        m_core.setTimersDone(true);
        break;
    case Result::Crash:
        stopWith("jump to " + hexDigits(m_core.crashAddress(), 4) + "h");
        return;
    case Result::StackOverflow:
        stopWith("stack overflow at " + hexDigits(m_core.pc(), 4) + "h");
        return;
    case Result::StackUnderflow:
        stopWith("stack underflow at " + hexDigits(m_core.pc(), 4) + "h");
        return;
    }
    m_now += m_core.cycles() - before;
    tickTimers();
    if (const auto event = m_fromChip.observe(m_now, ra1Level())) {
        answerLine(*event);
    }
}

// What the board does on the line at once, in the chip's time: a pulse while it asks to stop is the monitor's
// acknowledgement, so the request ends before the monitor looks for its next command; after a byte from the chip
// it waits before sending, as the monitor first finishes its stop bit.
void SocketChip::answerLine(LineEvent::Kind kind)
{
    const std::uint64_t gapEnd = m_now + bitCycles(BitSender::kGapBits);
    if (kind == LineEvent::Kind::Pulse && m_toChip.stopRequest()) {
        m_toChip.setStopRequest(false);
        m_toChip.holdOff(gapEnd);
    } else if (kind == LineEvent::Kind::Byte) {
        m_toChip.holdOff(gapEnd);
    }
}

// Asleep, the oscillator is off but the watchdog and an EEPROM write go on; the pins are looked at every tick.
void SocketChip::sleepUntil(std::uint64_t target)
{
    kivosim::RegisterFile& regs = m_core.registers();
    while (m_now < target && m_core.Asleep()) {
        m_now = std::min(target, m_nextTick);
        tickTimers();
        m_ra0 = m_toChip.levelAt(m_now);
        regs.PortAPins = portAPins();
        regs.PortBPins = portBPins(regs.value(Row::PORTB), regs.TrisBShadow);
        m_core.ProcessSleepCommand();
    }
}

void SocketChip::tickTimers()
{
    while (m_now >= m_nextTick) {
        m_core.Timer2Tick();
        m_nextTick += kivosim::kCyclesPerSlowTick;
    }
}

void SocketChip::stopWith(const std::string& fault)
{
    m_fault = fault;
}

} // namespace boardemu
