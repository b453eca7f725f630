#pragma once

#include <string>

namespace kivosim {

// What the simulator does with the classroom board's program and window; the window layer gives the real one.
class ClassBoard {
public:
    virtual ~ClassBoard() = default;
    virtual bool boardRunning() = 0;
    // Starts the board's program from the simulator's folder, with "kivosim" as its argument.
    virtual void startBoard() = 0;
    virtual void waitMs(int ms) = 0;
    // Delivers a text (sent with its terminating zero) and waits until the board has handled it.
    virtual bool send(const std::string& text) = 0;
    virtual void raiseBoard() = 0;
};

// Lesson requests to the classroom board and the wait for its "done".
class ClassLink {
public:
    // A lesson that the board dropped (busy) or never finished would lock the set-up panel for good: after this
    // long without "done", or as soon as the board has gone, the wait ends.
    static constexpr int kDoneTimeoutMs = 120000;
    static constexpr int kStartWaitMs = 1000;

    explicit ClassLink(ClassBoard& board) : m_board(board) {}

    // Delivers a request, starting the board once when it is not there; true when it was delivered, and the
    // link then waits for "done".
    bool XmitMessage(const std::string& text);
    // A copy-data text from another program: exactly "done" ends the wait.
    void CopyDataReceived(const std::string& text);
    // Called now and then while waiting, with the time since the last call.
    void checkWait(int elapsedMs);
    bool waiting() const { return m_waiting; }

private:
    ClassBoard& m_board;
    bool m_waiting = false;
    int m_waitedMs = 0;
};

} // namespace kivosim
