/*
 * Gathers the board's characters into one reply; a caller arms a step with expect or waitY, passes
 * characters to heard, then calls takeReadyStep and runs the returned action itself.
 */
#include "BoardDialogue.h"

#include <utility>

namespace kivoburner {

namespace {

constexpr std::size_t kReplyLimit = 20;

} // namespace

BoardDialogue::BoardDialogue(BoardPort& port) : m_port(port) {}

void BoardDialogue::send(const std::string& text)
{
    m_port.SendString(text);
}

void BoardDialogue::heard(const std::string& received)
{
    m_ticks = 0;
    for (const char c : received) {
        if (m_reply.size() < kReplyLimit) {
            m_reply += c;
        } else {
            // The size stays at 20, so a need above that is never met.
            m_reply.back() = c;
        }
    }
}

void BoardDialogue::expect(int need, Action act)
{
    m_step = {need, Judge::Await, std::move(act)};
    ++m_state;
}

void BoardDialogue::waitY(Action act)
{
    expect(1, std::move(act));
    // expect resets the judge to Await, so this has to follow it.
    m_step.judge = Judge::YorWait;
}

void BoardDialogue::end()
{
    m_state = -1;
    m_step = {};
}

std::optional<BoardDialogue::Ready> BoardDialogue::takeReadyStep()
{
    if (m_state == -1 || !m_step.act || static_cast<int>(m_reply.size()) < m_step.need) {
        return std::nullopt;
    }
    if (m_step.judge == Judge::YorWait && m_reply[0] != 'Y') {
        return std::nullopt;
    }
    // Both are emptied before the action runs, so it can arm the next step without losing it.
    Ready ready{std::move(m_step.act), std::exchange(m_reply, {})};
    m_step = {};
    return ready;
}

void BoardDialogue::startTimeout()
{
    m_ticks = 0;
    m_timer.setInterval(kTickMs);
    m_timer.setEnabled(true);
}

void BoardDialogue::stopTimeout()
{
    m_timer.setEnabled(false);
}

} // namespace kivoburner
