#pragma once

#include "lib/boardlink/BoardPort.h"
#include "platform/core/Timer.h"

#include <functional>
#include <optional>
#include <string>

namespace kivoburner {

// KivoBurner's dialogues talk to the board through the suite's one port.
using BoardPort = boardlink::BoardPort;

// The dialogue with the programmer board: the commands sent, the reply gathered, the one step that awaits it and
// the reply time-out. What a reply means is the flows' business; this only says when the awaited reply is whole.
class BoardDialogue {
public:
    using Action = std::function<void(const std::string& reply)>;
    struct Ready {
        Action act;
        std::string reply;
    };
    // 40 ticks of 300 ms without a character end the dialogue.
    static constexpr int kTickMs = 300;
    static constexpr int kTimeoutTicks = 40;

    explicit BoardDialogue(BoardPort& port);

    void send(const std::string& text);
    // Characters from the board: the time-out starts again. The reply holds at most 20; past them each new one
    // overwrites the last.
    void heard(const std::string& received);
    const std::string& reply() const { return m_reply; }
    void setReply(std::string reply) { m_reply = std::move(reply); }
    void clearReply() { m_reply.clear(); }

    // The number of the step awaited, -1 when no dialogue runs.
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    bool idle() const { return m_state == -1; }
    // The next step: `act` runs once `need` characters have arrived.
    void expect(int need, Action act);
    // The next step waits, however long the board takes, until its reply starts with Y.
    void waitY(Action act);
    void end();
    // The awaited step and its reply once the reply is whole; both are taken from the dialogue.
    std::optional<Ready> takeReadyStep();

    platform::Timer& timer() { return m_timer; }
    void startTimeout();
    void stopTimeout();
    bool timing() const { return m_timer.enabled(); }
    void restartTicks() { m_ticks = 0; }
    // One tick of the time-out: true when the board has been silent too long.
    bool tickTimedOut() { return ++m_ticks >= kTimeoutTicks; }

private:
    enum class Judge { Await, YorWait };
    struct Step {
        int need = 0;
        Judge judge = Judge::Await;
        Action act;
    };

    BoardPort& m_port;
    platform::Timer m_timer{kTickMs};
    std::string m_reply;
    int m_ticks = 0;
    int m_state = -1;
    Step m_step;
};

} // namespace kivoburner
