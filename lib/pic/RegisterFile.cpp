/*
 * Gives the register cells their power-on and reset values and works out the levels on the port
 * pins. Values go in through setValueOnly, so none of them shows up in the journal as a program
 * store. The port updates combine the latch row with the TRIS shadow and save the result in
 * PortAPins or PortBPins, which the next update reads back when inputs are held.
 */
#include "RegisterFile.h"

#include "platform/core/Random.h"

namespace kivosim {
namespace {

int randomBelow(int range)
{
    return platform::Random::program().below(range);
}

} // namespace

// The random source is seeded here, once per power-on; the port updates only draw from it.
void RegisterFile::SetRAMatClear()
{
    platform::Random::program().seedFromClock();
    for (int row = 1; row < Row::Count; ++row) {
        m_value[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(randomBelow(255));
    }
    // The bank 1 cells of shared registers are never read (the fold reaches bank 0), so rows 141..208
    // show rows 13..80 and FSR's row 133 shows row 5 without a copy.
    for (int row = 1; row < Row::Count; ++row) {
        // Unimplemented rows read 0, so this pass takes back the random values the first loop gave
        // them.
        if (isUnimplemented(row)) {
            setValueOnly(row, 0);
        }
    }
    setValueOnly(Row::INDF, 0);
    setValueOnly(Row::PCL, 0);
    setValueOnly(Row::STATUS, static_cast<std::uint8_t>(randomBelow(7) | 0x18));
    setValueOnly(Row::PORTA, static_cast<std::uint8_t>(randomBelow(31)));
    setValueOnly(Row::EEADR, static_cast<std::uint8_t>(randomBelow(63)));
    setValueOnly(Row::INTCON, static_cast<std::uint8_t>(randomBelow(2)));
    setValueOnly(Row::OPTION, 255);
    setValueOnly(Row::TRISA, 31);
    // PortAControl reads this shadow, not the TRISA row, so the two must be set together.
    TrisAShadow = 31;
    TrisBShadow = 255;
    setValueOnly(Row::TRISB, 255);
    // The shift puts the draw on WRERR (bit 3) and leaves RD, WR and WREN at 0.
    setValueOnly(Row::EECON1, static_cast<std::uint8_t>(randomBelow(2) << 3));
    setValueOnly(Row::EECON2, 0);
    setValueOnly(Row::PCLATH, 0);
}

void RegisterFile::ResetControl(int kind, bool eepromWriteInProgress)
{
    const std::uint8_t status = value(Row::STATUS);
    if (kind == 1) {
        // Only C, DC and Z survive: 0x3D becomes 0x0D here, and 0x15 for kind 2.
        setValueOnly(Row::STATUS, static_cast<std::uint8_t>((status & 0x07) | Status::PD));
    } else if (kind == 2) {
        setValueOnly(Row::STATUS, static_cast<std::uint8_t>((status & 0x07) | Status::TO));
    }
    setValueOnly(Row::TRISA, 31);
    TrisAShadow = 31;
    setValueOnly(Row::TRISB, 255);
    TrisBShadow = 255;
    setValueOnly(Row::OPTION, 255);
    setValueOnly(Row::EECON1, eepromWriteInProgress ? Eecon1::WRERR : 0);
    setValueOnly(Row::PCLATH, 0);
    setValueOnly(Row::INTCON, kind == 2 ? 0 : (value(Row::INTCON) & Intcon::RBIF));
}

std::uint8_t RegisterFile::PortAControl()
{
    if (m_boardMode) {
        return PortAPins;
    }
    const std::uint8_t latch = value(Row::PORTA);
    const std::uint8_t tris = TrisAShadow & 0x1F;
    std::uint8_t pins = 0;
    // RA4 is open drain: an output "high" lets the pin float.
    const bool ra4Floats = (tris & 0x10) == 0 && (latch & 0x10) != 0;
    if (m_inputsHeld) {
        // Example: latch 0x13 with tris 0x01 lets RA4 float, so held is 0x11; RA1 follows the
        // latch and RA0 and RA4 keep their previous levels.
        const auto held = static_cast<std::uint8_t>(tris | (ra4Floats ? 0x10 : 0));
        pins = static_cast<std::uint8_t>(((latch & ~held) | (PortAPins & held)) & 0x1F);
    } else if (!m_portAModule) {
        pins = static_cast<std::uint8_t>(latch & ~tris & 0x1F);
        if (tris != 0 || ra4Floats) {
            const auto noise = static_cast<std::uint8_t>(randomBelow(255));
            pins = static_cast<std::uint8_t>(pins | (noise & tris));
            if (ra4Floats) {
                // RA4 is an output here, so the tris mask above left its noise bit out; the
                // latch's 1 is replaced by that bit.
                pins = static_cast<std::uint8_t>((pins & ~0x10) | (noise & 0x10));
            }
        }
    } else {
        // Inputs and high outputs both reach the module as 1.
        pins = m_portAModule(static_cast<std::uint8_t>((latch | tris) & 0x1F));
    }
    PortAPins = pins;
    return pins;
}

std::uint8_t RegisterFile::PortBControl()
{
    if (m_boardMode) {
        return PortBPins;
    }
    const std::uint8_t latch = value(Row::PORTB);
    const std::uint8_t tris = TrisBShadow;
    std::uint8_t pins = 0;
    if (m_inputsHeld) {
        pins = static_cast<std::uint8_t>((latch & ~tris) | (PortBPins & tris));
    } else if (!m_portBModule) {
        const auto outputs = static_cast<std::uint8_t>(latch & ~tris);
        // Pulled-up inputs read 1, so no random number is drawn.
        if (pullupOn()) {
            pins = outputs | tris;
        } else if (tris != 0) {
            pins = static_cast<std::uint8_t>(outputs | (randomBelow(255) & tris));
        } else {
            pins = outputs;
        }
    } else {
        pins = m_portBModule(latch, tris);
    }
    PortBPins = pins;
    return pins;
}

void RegisterFile::setRandomPins()
{
    // The board owns the pin levels in this mode, so they must stay as it set them.
    if (m_boardMode) {
        return;
    }
    PortAPins = static_cast<std::uint8_t>(randomBelow(31));
    PortBPins = static_cast<std::uint8_t>(randomBelow(255));
}

} // namespace kivosim
