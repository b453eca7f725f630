#include "DebugBridge.h"

#include <utility>

namespace boardemu {

int DebugBridge::commandLength(std::string_view p)
{
    switch (p[0]) {
    case 'D':
    case 'P':
    case 'R':
    case 'H':
    case 'Z':
        return 1;
    case 'E':
    case 'B':
        return p.size() < 2 ? 0 : 2;
    case 'W':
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
    case 'D':
        end();
        m_monitor = Monitor::Busy;
        if (m_chip.powered()) { // a program stopped by a fault starts again too
            m_chip.resetLine();
            m_awaiting = Awaiting::FirstReport;
        }
        return {};
    case 'H':
        if (m_monitor != Monitor::Running) {
            return "H";
        }
        askToStop(Awaiting::StopAck);
        return {};
    case 'Z':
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
    case 'P':
        sendCodes(MonitorCode::StepOnce);
        m_monitor = Monitor::Busy;
        m_awaiting = Awaiting::Report;
        break;
    case 'R':
        sendCodes(MonitorCode::RunDebug);
        m_monitor = Monitor::Running;
        return "R";
    case 'B':
        // Acknowledged at once, well before the break point's report can follow.
        sendCodes(MonitorCode::SetBreak, {argument(1)});
        m_monitor = Monitor::Running;
        m_awaiting = Awaiting::Report;
        return "B";
    case 'E':
        sendCodes(MonitorCode::ReadReg, {argument(1)});
        m_awaiting = Awaiting::Report;
        break;
    default: // 'W'
        sendCodes(MonitorCode::ChangeReg, {argument(1), argument(2)});
        m_replyWhenSent = "W";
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
    if (m_awaiting == Awaiting::StopAck && m_chip.now() - m_stopAskedAt >= kStopGiveUpCycles) {
        m_chip.toChip().setStopRequest(false);
        m_awaiting = Awaiting::Nothing;
        replies.emplace_back("H");
    }
    return replies;
}

void DebugBridge::lineEvent(const LineEvent& event, std::vector<std::string>& replies)
{
    if (event.kind == LineEvent::Kind::Pulse) {
        if (m_awaiting == Awaiting::StopAck) {
            m_monitor = Monitor::Waiting;
            m_awaiting = Awaiting::Nothing;
            replies.emplace_back("H");
        } else if (m_awaiting == Awaiting::PauseAck) {
            m_monitor = Monitor::Waiting;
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
        replies.emplace_back("D");
    } else if (m_awaiting == Awaiting::Report) {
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
