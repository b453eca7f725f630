#pragma once

#include "BitReceiver.h"
#include "BitSender.h"
#include "ChipModel.h"
#include "lib/pic/Pic16F84.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace boardemu {

// The PIC16F84 in the board's socket, running what was programmed into it on the suite's core with a 4 MHz clock
// (one instruction cycle a microsecond). RA0 is the board's line into the chip and RA1 the chip's line back, as the
// debug monitor uses them; the other input pins carry the levels of the board's circuit.
// Models: the program, data EEPROM and watchdog fuse of the image, the reset line, sleep, the watchdog. Leaves out:
// the start-up timers, code protection, and what the real chip does after a stack overflow or underflow (the core
// reports those as faults; the chip then stops until it is reset).
class SocketChip {
public:
    SocketChip();
    SocketChip(const SocketChip&) = delete;
    SocketChip& operator=(const SocketChip&) = delete;

    // Power comes on with this image in the chip; it runs from its reset address.
    void powerOn(const ChipModel& image);
    // The chip stops (power off, or held for programming); what its program wrote into its data EEPROM goes back
    // into the image.
    void powerOff(ChipModel& image);
    // A pulse on the reset line: the program starts again, RAM and EEPROM keep their contents.
    void resetLine();
    bool powered() const { return m_powered; }
    bool running() const { return m_powered && m_fault.empty(); }
    // Why a running program stopped ("stack overflow at 0012h"), or empty.
    const std::string& fault() const { return m_fault; }

    void setCircuit(std::uint8_t portA, std::uint8_t portB, std::uint8_t drivenB);
    // Runs this many instruction cycles (asleep or stopped, the time passes all the same).
    void run(std::uint64_t cycles);
    std::uint64_t now() const { return m_now; }

    BitSender& toChip() { return m_toChip; }
    // What came back on RA1 since the last call.
    std::vector<LineEvent> takeEvents() { return m_fromChip.takeEvents(); }
    kivosim::Pic16F84& core() { return m_core; }

private:
    void start();
    void stepOnce();
    void answerLine(LineEvent::Kind kind);
    void sleepUntil(std::uint64_t target);
    void tickTimers();
    std::uint8_t portAPins() const;
    std::uint8_t portBPins(std::uint8_t latch, std::uint8_t tris) const;
    bool ra1Level() const;
    void stopWith(const std::string& fault);

    kivosim::Pic16F84 m_core;
    std::array<std::uint8_t, kivosim::kEepromBytes> m_eepromAtPowerOn{};
    BitSender m_toChip;
    BitReceiver m_fromChip;
    bool m_powered = false;
    std::string m_fault;
    std::uint64_t m_now = 0;
    std::uint64_t m_nextTick = 0;
    bool m_ra0 = true;
    std::uint8_t m_circuitA = 0;
    std::uint8_t m_circuitB = 0;
    std::uint8_t m_drivenB = 0;
};

} // namespace boardemu
