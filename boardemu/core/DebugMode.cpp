#include "ProgrammerBoard.h"

#include "lib/boardlink/BoardCommands.h"
#include "lib/boardlink/ModeCommands.h"

#include <utility>

// The chip in the socket and the debug session: when the chip runs, and the commands of the debug mode.
namespace boardemu {

// The socket's chip is held while it is programmed and runs from power-on when that ends; a debug session ends
// with its mode.
void ProgrammerBoard::setMode(Mode next)
{
    const Mode before = std::exchange(m_mode, next);
    if (before == Mode::Debug && next != Mode::Debug) {
        m_debug.end();
    }
    if (next == Mode::Programming && before != Mode::Programming) {
        m_socket.powerOff(m_chip);
    }
    if (before == Mode::Programming && next != Mode::Programming) {
        powerOnChip();
    }
}

// Only a PIC with data EEPROM and a 14-bit configuration runs, as the PIC16F84 the core is, and only once it
// holds a program word.
void ProgrammerBoard::powerOnChip()
{
    if (m_header.mode != 1 || m_header.configKind != boardlink::DeviceHeader::ConfigKind::FourteenBit) {
        return;
    }
    const auto blank = m_header.blankWord();
    for (int address = 0; address < kivosim::kProgramWords; ++address) {
        if ((m_chip.program[static_cast<std::size_t>(address)] & blank) != blank) {
            m_socket.powerOn(m_chip);
            return;
        }
    }
}

void ProgrammerBoard::powerOff()
{
    m_socket.powerOff(m_chip);
}

std::vector<std::string> ProgrammerBoard::runChip(std::uint64_t cycles)
{
    m_socket.run(cycles);
    if (m_mode != Mode::Debug) {
        m_socket.takeEvents();
        return {};
    }
    std::vector<std::string> replies;
    for (std::string& reply : m_debug.poll()) {
        if (!silencedNow()) {
            replies.push_back(std::move(reply));
        }
    }
    return replies;
}

std::string ProgrammerBoard::executeDebug(const std::string& c)
{
    switch (c[0]) {
    case boardlink::idle::kQuit:
        setMode(Mode::Idle);
        return {boardlink::command::kQuitReply};
    case boardlink::idle::kUnlock:
        reset();
        return {};
    case boardlink::debug::kStep:
        if (c.size() > 1) {
            return openSession(c);
        }
        return m_debug.command(c);
    default:
        return m_debug.command(c);
    }
}

} // namespace boardemu
