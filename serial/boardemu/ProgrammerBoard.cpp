/*
 * Plays the programmer board's serial protocol as a state machine. Bytes gather in m_pending until
 * commandLength() finds a whole command for the current mode; execute() then runs it and returns
 * the reply. The mode decides what a letter means, so the same byte can be a command in one mode
 * and an error in another. The fault settings alter replies or refuse writes on the way.
 */
#include "ProgrammerBoard.h"

namespace boardemu {
namespace {

constexpr int kHeaderCommandLength = 22; // "PH" and the 20-character header

} // namespace

// Fills from the right, four bits a digit, and drops what does not fit: 0x1F in two digits is
// "1F", 0x123 is "23".
std::string hexDigits(int value, int count)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(count), '0');
    for (int i = count - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = digits[value & 0xF];
        value >>= 4;
    }
    return text;
}

ProgrammerBoard::ProgrammerBoard(BoardFaults faults) : m_faults(faults) {}

// A set bit in bDriven means the outside drives that port B pin to its level in b; pins() lets the
// other bits follow the pull-ups.
void ProgrammerBoard::setPinInputs(std::uint8_t a, std::uint8_t b, std::uint8_t bDriven)
{
    m_inputA = a;
    m_inputB = b;
    m_drivenB = bDriven;
}

// Takes any split of the stream: an unfinished command stays in m_pending for the next call, and
// several commands in one call give their replies in order.
std::vector<std::string> ProgrammerBoard::receive(std::string_view bytes)
{
    std::vector<std::string> replies;
    for (const char c : bytes) {
        m_pending += c;
        const int length = commandLength(m_pending);
        if (length == 0) {
            continue;
        }
        std::string reply;
        // Rejected input counts as a command too, which matters for the number xReplyAtCommand is
        // compared with.
        ++m_commands;
        if (length < 0) {
            m_log.push_back("?" + m_pending);
            reply = kDataError;
        } else {
            m_log.push_back(m_pending);
            reply = execute(m_pending);
        }
        m_pending.clear();
        // The reply is replaced after the command has run, so its effect on the board stays.
        if (m_faults.xReplyAtCommand && *m_faults.xReplyAtCommand == m_commands) {
            reply = kDataError;
        }
        // A silent board still runs and logs its commands. An empty reply, as for U in idle mode,
        // sends nothing.
        if (!reply.empty() && !m_faults.silent) {
            replies.push_back(reply);
        }
    }
    return replies;
}

std::string ProgrammerBoard::exchange(std::string_view bytes)
{
    std::string joined;
    for (const auto& reply : receive(bytes)) {
        joined += reply;
    }
    return joined;
}

// Returns 0 while more bytes are needed, -1 for input that cannot be a command, otherwise the
// command's length. It is asked after each byte, so p is never empty and a command runs on its
// last byte.
int ProgrammerBoard::commandLength(std::string_view p) const
{
    switch (m_mode) {
    case Mode::Idle:
        return idleLength(p);
    case Mode::Mirror:
        switch (p[0]) {
        case 'S':
        case 'A':
        case 'Q':
            return 1;
        case 'W':
            // W, a register 0 to 3 and two hex digits. A wrong register fails at the second byte,
            // while wrong digits are found only in executeMirror().
            return p.size() < 2 ? 0 : (p[1] >= '0' && p[1] <= '3' ? (p.size() < 4 ? 0 : 4) : -1);
        case 'U':
            return p.size() < 2 ? 0 : (p[1] == '0' || p[1] == '1' ? 2 : -1);
        case 'R':
            return p.size() < 2 ? 0 : (p[1] == 'P' ? 2 : -1);
        default:
            return -1;
        }
    case Mode::Analog:
        switch (p[0]) {
        case 'A':
        case 'Q':
        case 'R':
            return 1;
        case 'S':
            return p.size() < 2 ? 0 : (p[1] == '0' || p[1] == '1' ? 2 : -1);
        default:
            return -1;
        }
    case Mode::Programming:
        return programmingLength(p);
    case Mode::Loader:
        switch (p[0]) {
        case 'L':
        case 'V':
        case 'Q':
        case 'U':
            return 1;
        case 'P':
        case 'F':
            return p.size() < 5 ? 0 : 5;
        default:
            return -1;
        }
    }
    return -1;
}

int ProgrammerBoard::idleLength(std::string_view p) const
{
    switch (p[0]) {
    case 'S':
    case 'A':
    case 'L':
    case 'Q':
    case 'U':
        return 1;
    case 'P':
        // Only "PH" may go on to a full header; "PX" is refused at its second byte instead of
        // swallowing 20 more.
        if (p.size() >= 2 && p[1] != 'H') {
            return -1;
        }
        return static_cast<int>(p.size()) < kHeaderCommandLength ? 0 : kHeaderCommandLength;
    default:
        return -1;
    }
}

std::string ProgrammerBoard::execute(const std::string& command)
{
    switch (m_mode) {
    case Mode::Idle:
        return executeIdle(command);
    case Mode::Mirror:
        return executeMirror(command);
    case Mode::Analog:
        return executeAnalog(command);
    case Mode::Programming:
        return executeProgramming(command);
    case Mode::Loader:
        return executeLoader(command);
    }
    return kDataError;
}

std::string ProgrammerBoard::executeIdle(const std::string& c)
{
    switch (c[0]) {
    case 'S':
        // The chip in the mirror socket starts from reset: all pins inputs, latches clear, pull-ups off.
        m_mode = Mode::Mirror;
        m_latchA = 0;
        m_latchB = 0;
        m_trisA = 0x1F;
        m_trisB = 0xFF;
        m_pullUps = false;
        return "S";
    case 'A':
        m_mode = Mode::Analog;
        m_analogPower = false;
        return "G";
    case 'L':
        m_mode = Mode::Loader;
        // Each entry to the loader starts with no firmware, so its program words count from
        // address 0 again.
        m_firmware.clear();
        m_firmwareConfig.reset();
        return kYes;
    case 'Q':
        return "Q";
    case 'U':
        return {};
    default:
        // idleLength() lets only a complete "PH" command get this far.
        return openSession(c);
    }
}

// A set direction bit makes a pin an input. With m_trisB 0xF0, latch 0xA5 and driven inputs 0x3C,
// the high half comes from the inputs and the low half from the latch: 0x35. The reply is port A,
// then port B, two digits each.
std::string ProgrammerBoard::pins() const
{
    const auto a = static_cast<std::uint8_t>(((~m_trisA & m_latchA) | (m_trisA & m_inputA)) & 0x1F);
    const std::uint8_t floating = m_pullUps ? 0xFF : 0x00;
    // Pins nobody drives read 1 with pull-ups and 0 without: inputs 0x05 driven on 0x0F give 0xF5
    // or 0x05.
    const auto bInputs = static_cast<std::uint8_t>((m_inputB & m_drivenB) | (~m_drivenB & floating));
    const auto b = static_cast<std::uint8_t>((~m_trisB & m_latchB) | (m_trisB & bInputs));
    return hexDigits(a, 2) + hexDigits(b, 2);
}

std::string ProgrammerBoard::executeMirror(const std::string& c)
{
    switch (c[0]) {
    case 'S':
        // Already mirroring, so latches and directions are kept; only S from idle mode resets
        // them.
        return "S";
    case 'A':
        m_mode = Mode::Analog;
        m_analogPower = false;
        return "G";
    case 'Q':
        m_mode = Mode::Idle;
        return "Q";
    case 'U':
        // The simulator sends bit 7 of OPTION, and RBPU is active low.
        m_pullUps = c[1] == '0';
        return pins();
    case 'R':
        return pins();
    default:
        break;
    }
    // Only W commands come here; their two digits follow the register number.
    const auto value = hexValue(std::string_view(c).substr(2));
    if (!value) {
        return kDataError;
    }
    const auto byte = static_cast<std::uint8_t>(*value);
    switch (c[1]) {
    case '0':
        // Port A has five pins, so the upper three bits are dropped.
        m_latchA = byte & 0x1F;
        break;
    case '1':
        m_latchB = byte;
        break;
    case '2':
        m_trisA = byte & 0x1F;
        break;
    default:
        m_trisB = byte;
        break;
    }
    return pins();
}

std::string ProgrammerBoard::executeAnalog(const std::string& c)
{
    switch (c[0]) {
    case 'A':
        // A repeated A leaves the power as it is, whereas entering from another mode switches it
        // off.
        return "G";
    case 'Q':
        m_mode = Mode::Idle;
        m_analogPower = false;
        return "Q";
    case 'R':
        return hexDigits(m_analogValue, 2);
    default:
        m_analogPower = c[1] == '1';
        return kYes;
    }
}

std::string ProgrammerBoard::executeLoader(const std::string& c)
{
    switch (c[0]) {
    case 'L':
    case 'V':
        return kYes;
    case 'Q':
        m_mode = Mode::Idle;
        return "Q";
    case 'U':
        m_mode = Mode::Idle;
        // Leaves the loader as Q does, but without a reply.
        return {};
    default:
        break;
    }
    const auto value = hexValue(std::string_view(c).substr(1));
    if (!value) {
        return kDataError;
    }
    if (c[0] == 'F') {
        m_firmwareConfig = static_cast<std::uint16_t>(*value);
        return kYes;
    }
    // The number of words stored so far is the address of the next one. With refuseWriteAt 2, two
    // words are accepted and the third is refused; as it is not stored, every further try is
    // refused as well.
    if (m_faults.refuseWriteAt && *m_faults.refuseWriteAt == static_cast<int>(m_firmware.size())) {
        return kNo;
    }
    m_firmware.push_back(static_cast<std::uint16_t>(*value));
    return kYes;
}

} // namespace boardemu
