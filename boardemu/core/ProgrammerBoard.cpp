/*
 * Collects the bytes from the line into commands, runs them and gives the replies. receive() adds
 * each byte to m_pending and asks commandLength(), which judges by m_mode, whether the command is
 * complete; finish() then logs it, has execute() pass it to the handler of the mode, and applies
 * the configured faults to the reply. Handlers may change the mode, and with it the meaning of the
 * next byte. endBurst() has to be called when the line falls quiet, since it drops a partial
 * command and ends the discarding that follows a data error.
 */
#include "ProgrammerBoard.h"

#include "boardemu/core/HexValue.h"
#include "lib/boardlink/BoardCommands.h"
#include "lib/boardlink/ModeCommands.h"

#include <utility>

namespace boardemu {
namespace {

namespace command = boardlink::command;
namespace idle = boardlink::idle;
namespace mirror = boardlink::mirror;
namespace analog = boardlink::analog;
namespace loader = boardlink::loader;
namespace debug = boardlink::debug;
using command::kOpen;

// The idle board's one-letter commands that a pause after them takes from any mode (endBurst).
constexpr char kIdleLetters[] = {idle::kMirror, idle::kAnalog, idle::kLoader, idle::kQuit, idle::kUnlock};

constexpr int kHeaderCommandLength = 22; // "PH" and the 20-character header

} // namespace

// Fills the text from its last digit backwards, so short values get leading zeros and digits
// beyond count are lost: 5 with count 2 gives "05", 0x123 gives "23".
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

std::string printableBytes(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        // Without the unsigned type, bytes from 0x80 up could be negative and fail the range test
        // for the wrong reason. A space is escaped too, as <20>, so it stays visible.
        const auto byte = static_cast<unsigned char>(c);
        text += byte > 0x20 && byte < 0x7F ? std::string(1, c) : "<" + hexDigits(byte, 2) + ">";
    }
    return text;
}

ProgrammerBoard::ProgrammerBoard(BoardFaults faults) : m_faults(faults) {}

void ProgrammerBoard::setPinInputs(std::uint8_t a, std::uint8_t b, std::uint8_t bDriven)
{
    m_inputA = a;
    m_inputB = b;
    m_drivenB = bDriven;
    // The socket's chip gets the same levels that pins() uses for the mirrored ports, so both see
    // one circuit.
    m_socket.setCircuit(a, b, bDriven);
}

std::vector<std::string> ProgrammerBoard::receive(std::string_view bytes)
{
    std::vector<std::string> replies;
    for (const char c : bytes) {
        if (m_discarding) {
            continue;
        }
        m_pending += c;
        // Asked after each single byte, because a command completed by the previous byte may have
        // changed the mode. A positive length therefore equals the size of m_pending, and finish()
        // can run the whole of it.
        const int length = commandLength(m_pending);
        if (length == 0) {
            continue;
        }
        if (std::string reply = finish(length); !reply.empty()) {
            replies.push_back(std::move(reply));
        }
    }
    return replies;
}

// Runs the pending command (length < 0: no command starts so) and gives its reply as the faults let it out.
std::string ProgrammerBoard::finish(int length)
{
    // Counted before the faults are looked at, so the first command is number 1; unknown commands
    // count too.
    ++m_commands;
    std::string reply;
    if (length < 0) {
        m_log.push_back("?" + m_pending);
        reply = kDataError;
    } else {
        m_log.push_back(m_pending);
        reply = execute(m_pending);
    }
    m_pending.clear();
    // What follows a byte the board cannot read is not read as commands of its own.
    m_discarding = reply == kDataError;
    // Comes after m_discarding is set, so an error reply forced here does not drop the rest of the
    // burst. The command itself has been carried out, as has one whose reply is silenced below.
    if (m_faults.xReplyAtCommand && *m_faults.xReplyAtCommand == m_commands) {
        reply = kDataError;
    }
    return silencedNow() ? std::string{} : reply;
}

std::vector<std::string> ProgrammerBoard::endBurst()
{
    m_discarding = false;
    const std::string pending = std::exchange(m_pending, {});
    // In debug mode this letter alone may be a step or the start of a device header, so
    // commandLength() kept waiting; the pause settles that it is a step.
    if (m_mode == Mode::Debug && pending.size() == 1 && pending[0] == debug::kStep) {
        m_pending = pending;
        std::string reply = finish(1);
        return reply.empty() ? std::vector<std::string>{} : std::vector<std::string>{reply};
    }
    if (pending.size() != 1 ||
        std::string_view(kIdleLetters, std::size(kIdleLetters)).find(pending[0]) == std::string_view::npos) {
        return {};
    }
    // The mode has to change before finish(), which runs the letter by the current mode. Leaving a
    // debug or programming session this way also does what setMode() does at its end.
    setMode(Mode::Idle);
    m_pending = pending;
    std::string reply = finish(1);
    return reply.empty() ? std::vector<std::string>{} : std::vector<std::string>{reply};
}

void ProgrammerBoard::reset()
{
    // Read before setMode() overwrites the mode, as the socket's chip must be reset below only if
    // it was not just powered on.
    const bool programming = m_mode == Mode::Programming;
    setMode(Mode::Idle);
    m_pending.clear();
    m_discarding = false;
    m_analogPower = false;
    m_verifyLevel = command::kLevelNormal[1];
    resetMirrorChip();
    if (!programming) {
        m_socket.resetLine(); // leaving programming has started it afresh already
    }
}

bool ProgrammerBoard::silencedNow() const
{
    // With silentFromCommand at 3, commands 1 and 2 are answered and the third is the first
    // without a reply.
    return m_faults.silent || (m_faults.silentFromCommand && m_commands >= *m_faults.silentFromCommand);
}

// The chip in the mirror socket starts from reset: all pins inputs, latches clear, pull-ups off.
void ProgrammerBoard::resetMirrorChip()
{
    m_latchA = 0;
    m_latchB = 0;
    m_trisA = 0x1F;
    m_trisB = 0xFF;
    m_pullUps = false;
}

bool ProgrammerBoard::mismatchNow() const
{
    // With no level configured the mismatch applies at each verify level, otherwise only while the
    // last chosen level is the configured one.
    return !m_faults.mismatchLevel || *m_faults.mismatchLevel == m_verifyLevel;
}

std::string ProgrammerBoard::exchange(std::string_view bytes)
{
    std::string joined;
    for (const auto& reply : receive(bytes)) {
        joined += reply;
    }
    return joined;
}

// Needs at least one byte in p. Digits are not checked here but when the command is executed; only
// the length and the letters that select a command count.
int ProgrammerBoard::commandLength(std::string_view p) const
{
    switch (m_mode) {
    case Mode::Idle:
        return idleLength(p);
    case Mode::Mirror:
        switch (p[0]) {
        case mirror::kRestart:
        case idle::kAnalog:
        case idle::kQuit:
            return 1;
        case kOpen[0]:
            return idleLength(p);
        case mirror::kWrite:
            // Four bytes: the letter, a register digit from 0 to 3 and two hex digits. A wrong
            // register digit is refused as soon as it arrives, without waiting for the value.
            return p.size() < 2 ? 0 : (p[1] >= '0' && p[1] <= '3' ? (p.size() < 4 ? 0 : 4) : -1);
        case mirror::kPullUps:
            return p.size() < 2 ? 0 : (p[1] == '0' || p[1] == '1' ? 2 : -1);
        case mirror::kRead:
            return p.size() < 2 ? 0 : (p[1] == mirror::kReadPins[1] ? 2 : -1);
        default:
            return -1;
        }
    case Mode::Analog:
        switch (p[0]) {
        case analog::kAgain:
        case idle::kQuit:
        case analog::kRead:
        case idle::kUnlock:
            return 1;
        case kOpen[0]:
            return idleLength(p);
        case analog::kPower:
            return p.size() < 2 ? 0 : (p[1] == '0' || p[1] == '1' ? 2 : -1);
        default:
            return -1;
        }
    case Mode::Programming:
        return programmingLength(p);
    case Mode::Debug:
        switch (p[0]) {
        case idle::kQuit:
        case idle::kUnlock:
            return 1;
        case debug::kStep:
            // A step is a "P" alone: one followed by "H" opens a device header.
            return p.size() < 2 ? 0 : (p[1] == kOpen[1] ? idleLength(p) : -1);
        default:
            return DebugBridge::commandLength(p);
        }
    case Mode::Loader:
        switch (p[0]) {
        case loader::kLoad:
        case loader::kVerify:
        case idle::kQuit:
        case idle::kUnlock:
            return 1;
        case loader::kWord:
            // A firmware word and a device header share their first letter. The second byte
            // decides, since "H" is not a hex digit and so cannot begin a word's value.
            if (p.size() >= 2 && p[1] == kOpen[1]) {
                return idleLength(p);
            }
            return p.size() < 5 ? 0 : 5;
        case loader::kConfig:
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
    case idle::kMirror:
    case idle::kAnalog:
    case idle::kLoader:
    case idle::kQuit:
    case idle::kUnlock:
    case idle::kDebug:
        return 1;
    case kOpen[0]:
        // A lone first letter passes this test and gives 0; a wrong second byte is refused at once
        // instead of after 22 bytes.
        if (p.size() >= 2 && p[1] != kOpen[1]) {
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
    case Mode::Debug:
        return executeDebug(command);
    }
    return kDataError;
}

std::string ProgrammerBoard::executeIdle(const std::string& c)
{
    switch (c[0]) {
    case idle::kMirror:
        setMode(Mode::Mirror);
        resetMirrorChip();
        return {idle::kMirrorReply};
    case idle::kAnalog:
        return enterAnalog();
    case idle::kLoader:
        setMode(Mode::Loader);
        // The number of words stored is also the position of the next one, so each loader session
        // has to start from an empty list.
        m_firmware.clear();
        m_firmwareConfig.reset();
        return kYes;
    case idle::kQuit:
        return {command::kQuitReply};
    case idle::kUnlock:
        reset();
        return {};
    case idle::kDebug:
        setMode(Mode::Debug);
        // The letter that enters the mode is passed on as the session's first command.
        return m_debug.command(c);
    default:
        // Only a complete device header gets here, because idleLength() accepts nothing else
        // besides the letters above.
        return openSession(c);
    }
}

// The converter starts switched off.
std::string ProgrammerBoard::enterAnalog()
{
    setMode(Mode::Analog);
    m_analogPower = false;
    return {idle::kAnalogReply};
}

std::string ProgrammerBoard::pins() const
{
    // RA4 is open-drain: as an output it can only pull low, so with its latch at 1 it reads the outside level.
    constexpr std::uint8_t ra4 = 0x10;
    // A TRIS bit of 1 makes the pin an input and 0 an output, hence the inversion; the mask keeps
    // PORTA's five pins.
    const auto outputs = static_cast<std::uint8_t>(~m_trisA & 0x1F);
    const auto pushPull = static_cast<std::uint8_t>(outputs & ~ra4);
    // With m_trisA 0x0F and m_latchA 0x10, RA4 is an output released to the outside: it reads 1 if
    // m_inputA has bit 4 set and 0 if not. With the latch at 0 it reads 0 either way.
    const auto a =
        static_cast<std::uint8_t>((pushPull & m_latchA) | (m_trisA & m_inputA) | (outputs & ra4 & m_latchA & m_inputA));
    const std::uint8_t floating = m_pullUps ? 0xFF : 0x00;
    // Inputs that the circuit does not drive take the pull-up level. With m_drivenB 0x01, m_inputB
    // 0x00, pull-ups on and all pins inputs, PORTB reads FE.
    const auto bInputs = static_cast<std::uint8_t>((m_inputB & m_drivenB) | (~m_drivenB & floating));
    const auto b = static_cast<std::uint8_t>((~m_trisB & m_latchB) | (m_trisB & bInputs));
    return hexDigits(a, 2) + hexDigits(b, 2);
}

std::string ProgrammerBoard::executeMirror(const std::string& c)
{
    switch (c[0]) {
    case mirror::kRestart:
        resetMirrorChip();
        return {idle::kMirrorReply};
    case idle::kAnalog:
        return enterAnalog();
    case idle::kQuit:
        setMode(Mode::Idle);
        return {command::kQuitReply};
    case mirror::kPullUps:
        // The simulator sends bit 7 of OPTION, and RBPU is active low.
        m_pullUps = c[1] == mirror::kPullUpsOn[1];
        return pins();
    case mirror::kRead:
        return pins();
    case kOpen[0]:
        return openSession(c);
    default:
        break;
    }
    // Only register writes reach this point, so c has four characters and the value is the last
    // two.
    const auto value = hexValue(std::string_view(c).substr(2));
    if (!value) {
        return kDataError;
    }
    const auto byte = static_cast<std::uint8_t>(*value);
    switch (c[1]) {
    case mirror::kWritePortA[1]:
        m_latchA = byte & 0x1F;
        break;
    case mirror::kWritePortB[1]:
        m_latchB = byte;
        break;
    case mirror::kWriteTrisA[1]:
        m_trisA = byte & 0x1F;
        break;
    // The register digit was limited to 0 to 3 by commandLength(), so the one left over is TRISB.
    default:
        m_trisB = byte;
        break;
    }
    // The reply shows the pin levels after the write, so a latch written under an input pin does
    // not show until that pin becomes an output.
    return pins();
}

std::string ProgrammerBoard::executeAnalog(const std::string& c)
{
    switch (c[0]) {
    case analog::kAgain:
        return {idle::kAnalogReply};
    case idle::kQuit:
        setMode(Mode::Idle);
        m_analogPower = false;
        return {command::kQuitReply};
    case analog::kRead:
        return hexDigits(m_analogValue, 2);
    case idle::kUnlock:
        reset();
        return {};
    case kOpen[0]:
        // The converter is switched off before the session opens, as it is on quitting the mode.
        m_analogPower = false;
        return openSession(c);
    default: // analog::kPower
        m_analogPower = c[1] == analog::kPowerOn[1];
        return kYes;
    }
}

std::string ProgrammerBoard::executeLoader(const std::string& c)
{
    switch (c[0]) {
    case loader::kLoad:
    case loader::kVerify:
        return kYes;
    case idle::kQuit:
        setMode(Mode::Idle);
        return {command::kQuitReply};
    case idle::kUnlock:
        reset();
        return {};
    default:
        break;
    }
    if (c[1] == kOpen[1]) {
        return openSession(c);
    }
    const auto value = hexValue(std::string_view(c).substr(1));
    if (!value) {
        // This reply also makes finish() drop the rest of the burst, so later words do not move
        // into the place of the unreadable one.
        return kDataError;
    }
    if (c[0] == loader::kConfig) {
        if (m_faults.refuseConfig) {
            // A refused configuration word leaves the one stored before, if any, unchanged.
            return kNo;
        }
        m_firmwareConfig = static_cast<std::uint16_t>(*value);
        return kYes;
    }
    // Words carry no address: the next one goes to position m_firmware.size(). With refuseWriteAt
    // at 2 the third word is refused and not stored, so the size stays 2 and sending it again is
    // refused too.
    if (m_faults.refuseWriteAt && *m_faults.refuseWriteAt == static_cast<int>(m_firmware.size())) {
        return kNo;
    }
    m_firmware.push_back(static_cast<std::uint16_t>(*value));
    return kYes;
}

} // namespace boardemu
