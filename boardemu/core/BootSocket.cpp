/*
 * Plays a chip being programmed serially through modem line changes. setLine turns RTS edges into
 * clockIn calls, which gather bits until finishCommand can interpret a command or a data frame is
 * whole; the results go to the chip model and the command log. One mutex guards the state: clockIn
 * and finishCommand run with setLine's lock held, so they must not call the public readers, which
 * lock it too.
 */
#include "BootSocket.h"

#include "ProgrammerBoard.h"

namespace boardemu {
namespace {

constexpr int kLoadConfiguration = 0x00;
constexpr int kLoadData = 0x02;
constexpr int kIncrementAddress = 0x06;
constexpr int kBeginProgramming = 0x08;
constexpr int kConfigurationSpace = 0x2000;
constexpr int kConfigurationWord = 0x2007;

} // namespace

bool BootSocket::setLine(int, serial::ModemLine line, bool on)
{
    std::lock_guard lock(m_mutex);
    if (line == serial::ModemLine::Dtr) {
        m_dtr = on;
        return true;
    }
    // The first level seen only sets the clock; asserting RTS later drives the clock pin low: a falling edge.
    const bool falling = m_rts && !*m_rts && on;
    m_rts = on;
    if (falling) {
        // DTR is taken as it stands at the edge, so a program must set it before asserting RTS.
        clockIn(!m_dtr);
    }
    return true;
}

void BootSocket::clockIn(bool bit)
{
    m_shift |= static_cast<std::uint32_t>(bit) << m_bits;
    ++m_bits;
    if (m_command < 0 && m_bits == 6) {
        finishCommand();
    } else if (m_command >= 0 && m_bits == 16) {
        // The start bit is bit 0 and the stop bit is bit 15; shift and mask leave the 14 data
        // bits, so 7FF4h gives 3FFAh.
        m_latch = static_cast<std::uint16_t>((m_shift >> 1) & 0x3FFF);
        if (m_command == kLoadConfiguration) {
            // From here, seven Increment Address commands reach the configuration word at 2007h.
            m_address = kConfigurationSpace;
            m_commands.push_back("Load Configuration " + hexDigits(m_latch, 4));
        } else {
            m_commands.push_back("Load Data " + hexDigits(m_latch, 4));
        }
        m_command = -1;
        m_shift = 0;
        m_bits = 0;
    }
}

void BootSocket::finishCommand()
{
    const int command = static_cast<int>(m_shift & 0x3F);
    m_shift = 0;
    m_bits = 0;
    switch (command) {
    case kLoadConfiguration:
    case kLoadData:
        // The command stays pending, which makes clockIn take the next 16 bits as its data.
        m_command = command;
        return;
    case kIncrementAddress:
        m_address = (m_address + 1) & 0x3FFF;
        m_commands.push_back("Increment Address");
        return;
    case kBeginProgramming:
        // At an address that is neither a program word nor the configuration word nothing is
        // stored, yet the command is still logged.
        if (m_address < ChipModel::kProgramWords && m_address < kConfigurationSpace) {
            m_chip.program[static_cast<std::size_t>(m_address)] = m_latch;
        } else if (m_address == kConfigurationWord) {
            m_chip.config = m_latch;
        }
        m_commands.push_back("Begin Programming");
        return;
    default:
        m_commands.push_back("Unknown " + hexDigits(command, 2));
        return;
    }
}

ChipModel BootSocket::chip() const
{
    std::lock_guard lock(m_mutex);
    return m_chip;
}

std::vector<std::string> BootSocket::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

int BootSocket::address() const
{
    std::lock_guard lock(m_mutex);
    return m_address;
}

} // namespace boardemu
