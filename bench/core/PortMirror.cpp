/*
 * Keeps the programmer board in step with the simulated ports over the serial link. Register
 * writes queue one command per cycle, endOfCycle sends it or polls the pins, and Serial1RxData
 * takes the reply and passes pin levels to the window. m_AwaitingReply holds back further polls
 * until a reply, a time-out or a stop clears it, and the timer bounds every wait.
 */
#include "bench/core/PortMirror.h"

#include "lib/boardlink/BoardCommands.h"
#include "lib/boardlink/ModeCommands.h"
#include "lib/numbers/NumberText.h"
#include "platform/core/Messages.h"

#include <cstdio>

namespace kivobench {
namespace {

namespace idle = boardlink::idle;
namespace mirror = boardlink::mirror;

} // namespace

PortMirror::PortMirror(boardlink::BoardPort& port, PortMirrorHooks hooks) : m_port(port), m_hooks(std::move(hooks))
{
    // The tick handler captures this, so the object must stay at its address while the timer can
    // fire.
    m_serTimer.setOnTick([this] { SerTimerTimer(); });
}

void PortMirror::restartSerTimer()
{
    m_serTimer.setEnabled(false);
    m_serTimer.setEnabled(true);
}

void PortMirror::showBoard(bool shown)
{
    m_boardShown = shown;
    if (m_hooks.viewChanged) {
        m_hooks.viewChanged();
    }
}

// Mirroring counts as on at once, so writes are queued before the board answers. m_AwaitingReply
// is left alone, which lets a time-out tell a board that never answered from a lost command reply.
void PortMirror::enter()
{
    m_PortInterfacePresent = true;
    m_port.SendChar(idle::kMirror);
    restartSerTimer();
    m_ReplyCount = 0;
    m_PortMirroring = true;
}

void PortMirror::leave(bool byLoader)
{
    m_port.SendChar(idle::kQuit);
    restartSerTimer();
    m_ReplyCount = 0;
    // For the loader the flag stays set until the quit reply arrives in Serial1RxData.
    if (!byLoader) {
        m_PortMirroring = false;
    }
    m_PortInterfacePresent = false;
    m_AwaitingReply = false;
}

void PortMirror::programClosing()
{
    if (m_PortInterfacePresent) {
        m_port.SendChar(idle::kQuit);
    }
}

// A later write in the same cycle replaces the queued command. The prefixes must stand in the
// order of Register, which indexes them.
void PortMirror::recordWrite(Register which, std::uint8_t value)
{
    if (!m_PortInterfacePresent || !m_PortMirroring) {
        return;
    }
    static constexpr const char* kPrefixes[] = {mirror::kWritePortA, mirror::kWritePortB, mirror::kWriteTrisA,
                                                mirror::kWriteTrisB};
    const bool portA = which == Register::PortA || which == Register::TrisA;
    char digits[3];
    // Port A and its direction register have five bits, so 0xFF is sent as 1F; port B sends all
    // eight.
    std::snprintf(digits, sizeof digits, "%02X", portA ? value & 0x1F : value);
    m_PendingPortCommand = std::string(kPrefixes[static_cast<int>(which)]) + digits;
}

void PortMirror::recordOption(std::uint8_t oldValue, std::uint8_t newValue)
{
    // Only bit 7 matters: 0x7F to 0xFF queues pull-ups off, while 0x80 to 0x81 queues nothing.
    if (!m_PortInterfacePresent || !m_PortMirroring || ((oldValue ^ newValue) & 0x80) == 0) {
        return;
    }
    m_PendingPortCommand = (newValue & 0x80) ? mirror::kPullUpsOff : mirror::kPullUpsOn;
}

void PortMirror::recordOptionWrite(std::uint8_t value)
{
    if (!m_PortInterfacePresent || !m_PortMirroring) {
        return;
    }
    m_PendingPortCommand = (value & 0x80) ? mirror::kPullUpsOff : mirror::kPullUpsOn;
}

void PortMirror::send(const std::string& command)
{
    m_port.SendString(command);
    m_AwaitingReply = true;
    m_ReplyCount = 0;
    restartSerTimer();
}

// A queued command goes out even while a reply is outstanding; only the poll waits for it. As send
// marks a reply as awaited, the next poll also waits for the answer to a write.
void PortMirror::endOfCycle()
{
    if (!m_PendingPortCommand.empty()) {
        send(m_PendingPortCommand);
        m_PendingPortCommand.clear();
    } else if (m_PortInterfacePresent && !m_AwaitingReply) {
        m_ReplyBuffer.fill(0);
        send(mirror::kReadPins);
    }
}

std::uint8_t PortMirror::replyByte(std::size_t at) const
{
    return static_cast<std::uint8_t>(16 * kivosim::HxToDc(m_ReplyBuffer[at]) + kivosim::HxToDc(m_ReplyBuffer[at + 1]));
}

// Characters may arrive in pieces, so they collect across calls until the first one names a known
// reply or four pin digits are in. Once the buffer is full, further characters overwrite its last
// slot instead of running past it.
void PortMirror::Serial1RxData()
{
    char c = 0;
    while (m_port.ReceiveChar(c)) {
        m_ReplyBuffer[m_ReplyCount] = c;
        if (m_ReplyCount < kReplyBufferSize - 1) {
            ++m_ReplyCount;
        }
    }
    if (m_ReplyCount == 0) {
        return;
    }
    switch (m_ReplyBuffer[0]) {
    case idle::kMirrorReply:
        m_ReplyCount = 0;
        // A pin reply still awaited keeps its time-out: without it the polls would never start again.
        if (!m_AwaitingReply) {
            stopSerTimer();
        }
        showBoard(true);
        break;
    case boardlink::command::kQuitReply:
        // The board has left mirroring: no pin reply will come.
        m_ReplyCount = 0;
        m_PortMirroring = false;
        m_AwaitingReply = false;
        stopSerTimer();
        showBoard(false);
        break;
    case boardlink::command::kSerialError:
        m_AwaitingReply = false;
        m_ReplyCount = 0;
        stopSerTimer();
        platform::showMessage("Serial stream data error", platform::MessageType::Error, platform::MessageButtons::Ok);
        break;
    default:
        if (m_AwaitingReply && m_ReplyCount >= 4) {
            m_AwaitingReply = false;
            m_ReplyCount = 0;
            stopSerTimer();
            if (m_hooks.pinsArrived) {
                // Two hex digits per port, A first: 1F80 gives port A 0x1F and port B 0x80. The
                // waiting state is already cleared when the hook runs.
                m_hooks.pinsArrived(static_cast<std::uint8_t>(replyByte(0) & 0x1F), replyByte(2));
            }
        }
        break;
    }
}

void PortMirror::SerTimerTimer()
{
    stopSerTimer();
    // Read before the stopAll hook and the reset below, since StopAll clears the flag that chooses
    // the message.
    const bool commandUnanswered = m_AwaitingReply;
    if (m_hooks.runActive && m_hooks.runActive() && m_hooks.stopAll) {
        m_hooks.stopAll();
    }
    // Also without a run: a reply that never came must not hold back the polls of the next run.
    m_AwaitingReply = false;
    showBoard(false);
    platform::showMessage(commandUnanswered ? "ERROR: Serial Timeout" : "ERROR: Project Board not found.",
                          platform::MessageType::Error, platform::MessageButtons::Ok);
}

// With the flag cleared, pin digits that arrive late are no longer passed on as pin levels.
void PortMirror::StopAll()
{
    stopSerTimer();
    m_AwaitingReply = false;
}

} // namespace kivobench
