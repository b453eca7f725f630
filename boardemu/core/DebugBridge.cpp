/*
 * Turns the console's debug commands into codes for the chip's monitor, and what the chip sends
 * back into the console's replies. command() starts a command and returns a reply only when one is
 * due at once; poll() has to be called as the chip runs to collect the others. Two states steer
 * both: m_monitor tells whether the monitor can take a code, and m_awaiting tells how the next
 * pulse or byte from the chip is to be read.
 */
#include "DebugBridge.h"

#include "lib/boardlink/ModeCommands.h"

#include <utility>

namespace boardemu {
namespace {

namespace debug = boardlink::debug;

} // namespace

// Reads p[0], so p must not be empty. A write needs its letter, an address and a value: with one
// or two bytes it gives 0, with three it gives 3.
int DebugBridge::commandLength(std::string_view p)
{
    switch (p[0]) {
    case debug::kRestart:
    case debug::kStep:
    case debug::kRun:
    case debug::kHalt:
    case debug::kPause:
        return 1;
    case debug::kExamine:
    case debug::kBreak:
        return p.size() < 2 ? 0 : 2;
    case debug::kWrite:
        return p.size() < 3 ? 0 : 3;
    default:
        return -1;
    }
}

void DebugBridge::sendCodes(MonitorCode code, std::initializer_list<std::uint8_t> arguments)
{
    m_chip.toChip().send(static_cast<std::uint8_t>(code));
    for (const std::uint8_t byte : arguments) {
        m_chip.toChip().send(byte);
    }
}

void DebugBridge::askToStop(Awaiting why)
{
    m_chip.toChip().setStopRequest(true);
    m_stopAskedAt = m_chip.now();
    m_awaiting = why;
}

std::string DebugBridge::command(std::string_view c)
{
    const auto argument = [&](std::size_t i) { return static_cast<std::uint8_t>(c[i]); };
    const bool waiting = m_monitor == Monitor::Waiting;
    switch (c[0]) {
    case debug::kRestart:
        // end() goes first because it clears m_awaiting, which is set to FirstReport below.
        end();
        m_monitor = Monitor::Busy;
        if (m_chip.powered()) { // a program stopped by a fault starts again too
            m_chip.resetLine();
            m_awaiting = Awaiting::FirstReport;
        }
        return {};
    case debug::kHalt:
        // Only a free run needs a stop request; otherwise, even while a step is in progress, the
        // reply is due at once.
        if (m_monitor != Monitor::Running) {
            return {debug::kHalt};
        }
        askToStop(Awaiting::StopAck);
        return {};
    case debug::kPause:
        if (m_monitor == Monitor::Running) {
            askToStop(Awaiting::PauseAck);
        } else if (waiting) {
            sendCodes(MonitorCode::Paused);
            m_awaiting = Awaiting::Report;
        }
        return {};
    default:
        break;
    }
    if (!waiting) {
        return {};
    }
    switch (c[0]) {
    case debug::kStep:
        sendCodes(MonitorCode::StepOnce);
        m_monitor = Monitor::Busy;
        m_awaiting = Awaiting::Report;
        break;
    case debug::kRun:
        sendCodes(MonitorCode::RunDebug);
        m_monitor = Monitor::Running;
        return {debug::kRun};
    case debug::kBreak:
        // Acknowledged at once, well before the break point's report can follow.
        sendCodes(MonitorCode::SetBreak, {argument(1)});
        // The report is awaited while the monitor counts as running, so a halt or pause still
        // works before the break point and replaces that wait.
        m_monitor = Monitor::Running;
        m_awaiting = Awaiting::Report;
        return {debug::kBreak};
    case debug::kExamine:
        sendCodes(MonitorCode::ReadReg, {argument(1)});
        m_awaiting = Awaiting::Report;
        break;
    default: // debug::kWrite
        sendCodes(MonitorCode::ChangeReg, {argument(1), argument(2)});
        // The monitor sends nothing after a write, so poll() gives this reply once the line to the
        // chip is idle.
        m_replyWhenSent = debug::kWrite;
        break;
    }
    return {};
}

std::vector<std::string> DebugBridge::poll()
{
    std::vector<std::string> replies;
    if (!m_replyWhenSent.empty() && m_chip.toChip().idle()) {
        replies.push_back(std::exchange(m_replyWhenSent, {}));
    }
    for (const LineEvent& event : m_chip.takeEvents()) {
        lineEvent(event, replies);
    }
    // Checked after the events, so an acknowledgement in the same poll wins. Asked at cycle
    // 1,000,000, the stop is given up at 1,500,000. m_monitor stays Running, so a later halt asks
    // again.
    if (m_awaiting == Awaiting::StopAck && m_chip.now() - m_stopAskedAt >= kStopGiveUpCycles) {
        m_chip.toChip().setStopRequest(false);
        m_awaiting = Awaiting::Nothing;
        replies.emplace_back(1, debug::kHalt);
    }
    return replies;
}

void DebugBridge::lineEvent(const LineEvent& event, std::vector<std::string>& replies)
{
    if (event.kind == LineEvent::Kind::Pulse) {
        if (m_awaiting == Awaiting::StopAck) {
            m_monitor = Monitor::Waiting;
            m_awaiting = Awaiting::Nothing;
            replies.emplace_back(1, debug::kHalt);
        } else if (m_awaiting == Awaiting::PauseAck) {
            m_monitor = Monitor::Waiting;
            // A pause takes two exchanges: the pulse shows that the program stopped, then this
            // code fetches the step number.
            sendCodes(MonitorCode::Paused);
            m_awaiting = Awaiting::Report;
        }
        return;
    }
    // A byte nobody asked for (the program's own Serout) and a damaged frame are not passed on.
    if (event.kind != LineEvent::Kind::Byte) {
        return;
    }
    if (m_awaiting == Awaiting::FirstReport) {
        replies.emplace_back(1, debug::kRestart);
    } else if (m_awaiting == Awaiting::Report) {
        // Built as a one-character string, so a reported 00h is still a reply of length 1.
        replies.emplace_back(1, static_cast<char>(event.byte));
    } else {
        return;
    }
    m_monitor = Monitor::Waiting;
    m_awaiting = Awaiting::Nothing;
}

void DebugBridge::end()
{
    m_chip.toChip().clear();
    m_awaiting = Awaiting::Nothing;
    m_replyWhenSent.clear();
}

} // namespace boardemu
