/*
 * Sends a lesson text to the board, starting the board at most once per request, and tracks the
 * wait in m_waiting: XmitMessage sets it, and CopyDataReceived or checkWait clears it.
 */
#include "sim/core/ClassLink.h"

namespace kivosim {

bool ClassLink::XmitMessage(const std::string& text)
{
    const bool foundAtFirstLook = m_board.boardRunning();
    if (!foundAtFirstLook) {
        m_board.startBoard();
        m_board.waitMs(kStartWaitMs);
        if (!m_board.boardRunning()) {
            return false;
        }
    }
    if (!m_board.send(text)) {
        return false;
    }
    if (foundAtFirstLook) {
        m_board.raiseBoard(); // a board just started is already in front
    }
    m_waiting = true;
    // A new request gets the full timeout, even if an earlier wait was still running.
    m_waitedMs = 0;
    return true;
}

void ClassLink::CopyDataReceived(const std::string& text)
{
    if (text == "done") {
        m_waiting = false;
    }
}

void ClassLink::checkWait(int elapsedMs)
{
    if (!m_waiting) {
        return;
    }
    m_waitedMs += elapsedMs;
    if (m_waitedMs >= kDoneTimeoutMs || !m_board.boardRunning()) {
        m_waiting = false;
    }
}

} // namespace kivosim
