#pragma once

#include "lib/pic/MemorySizes.h"
#include "lib/pic/RegisterFile.h"
#include "lib/pic/SlowClock.h"

#include <array>
#include <cstdint>

namespace kivosim {

// The data EEPROM: its bytes, what they hold at power-on, the write unlock (55h then AAh into EECON2) and a write
// under way, which lasts kEepromWriteTicks ticks of the slow clock. A read completes at once.
class Eeprom {
public:
    Eeprom() { m_image.fill(-1); }

    // What the EEPROM holds at power-on (-1: a byte not given, which reads FFh).
    void setImage(const std::array<int, kEepromBytes>& image) { m_image = image; }
    void powerOn()
    {
        for (std::size_t i = 0; i < m_bytes.size(); ++i) {
            m_bytes[i] = static_cast<std::uint8_t>(m_image[i] < 0 ? 255 : m_image[i]);
        }
    }
    std::array<std::uint8_t, kEepromBytes>& bytes() { return m_bytes; }
    const std::array<std::uint8_t, kEepromBytes>& bytes() const { return m_bytes; }

    EepromUnlock unlock() const { return m_unlock; }
    void lock() { m_unlock = EepromUnlock::Locked; }
    // The unlock is judged by the values written to EECON2, whichever instruction wrote them.
    void eecon2Written(std::uint8_t value)
    {
        m_unlock = value == 0x55                                        ? EepromUnlock::Wrote55
                   : value == 0xAA && m_unlock == EepromUnlock::Wrote55 ? EepromUnlock::Unlocked
                                                                        : EepromUnlock::Locked;
    }
    // EECON1 written (before: what it held): RD reads EEADR's byte into EEDATA; WR set with WREN right after the
    // unlock starts a write of EEDATA to EEADR. The unlock is spent either way.
    void eecon1Written(std::uint8_t before, std::uint8_t after, RegisterFile& regs)
    {
        if (after & Eecon1::RD) {
            regs.setValue(Row::EEDATA, m_bytes[regs.value(Row::EEADR) & 0x3F]);
            regs.setValue(Row::EECON1, regs.value(Row::EECON1) & ~Eecon1::RD);
        }
        if ((after & Eecon1::WREN) && !(before & Eecon1::WR) && (after & Eecon1::WR) &&
            m_unlock == EepromUnlock::Unlocked) {
            m_writeData = regs.value(Row::EEDATA);
            m_writeAddress = regs.value(Row::EEADR) & 0x3F;
            m_writeTicks = kEepromWriteTicks;
        }
        m_unlock = EepromUnlock::Locked;
    }

    bool writing() const { return m_writeTicks > 0; }
    int writeTicks() const { return m_writeTicks; }
    // A new start: no unlock, and a write under way is dropped (the reset values show it cut short).
    void startUp()
    {
        m_unlock = EepromUnlock::Locked;
        m_writeTicks = 0;
    }
    // One tick of the slow clock; true when it ended a write: the byte is stored, WR clears and EEIF is set.
    bool tick(RegisterFile& regs)
    {
        if (m_writeTicks == 0 || --m_writeTicks > 0) {
            return false;
        }
        regs.setValue(Row::EECON1, static_cast<std::uint8_t>((regs.value(Row::EECON1) & ~Eecon1::WR) | Eecon1::EEIF));
        m_bytes[static_cast<std::size_t>(m_writeAddress)] = m_writeData;
        return true;
    }

private:
    std::array<int, kEepromBytes> m_image{};
    std::array<std::uint8_t, kEepromBytes> m_bytes{};
    EepromUnlock m_unlock = EepromUnlock::Locked;
    int m_writeTicks = 0;
    int m_writeAddress = 0;
    std::uint8_t m_writeData = 0;
};

} // namespace kivosim
